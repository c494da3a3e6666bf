#pragma once

// The book of a cash box ("Kasa Defteri", TfrmKasaDefteri) and of a bank
// account ("BANKA DEFTERİ", TFrmBankaDefteri): one place's money in (left)
// and out (right) for a period, its balance, and rows typed straight into
// the two grids. The bank's differences are KasaDefterTanimi
// (cashbank/KasaDefterKurali.h).
//
//   FormGetir(FrmKasaDefteri)->RDKasaBankaTuru = 1;
//   FrmKasaDefteri->showModeless();
//
// A row appended for typing and left untouched is dropped, never stored.

#include "cashbank/KasaDefterKurali.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TfrmKasaDefteri : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmKasaDefteri(QWidget* parent = nullptr);
    ~TfrmKasaDefteri() override;

    const TKasaDefterTanimi& Tanim() const { return m_t; }

    // The hidden kind selector: 1 boxes; set back to 1 on close.
    int RDKasaBankaTuru = 1;

    vn::db::Dataset* AdoKasaList = nullptr;   // the place list; its row is the place shown
    vn::db::Dataset* AdoGiren = nullptr;      // incoming grid
    vn::db::Dataset* AdoCikan = nullptr;      // outgoing grid
    vn::db::Dataset* HSBKasaBakiye = nullptr; // the balance row

    QLabel* LblKasaAdi = nullptr;
    QPushButton* BTNOnceki = nullptr;
    QPushButton* BTNSonraki = nullptr;
    QPushButton* BTNKasaSec = nullptr;
    QGroupBox* CBTarihAraligi = nullptr;  // "Tarih Aralığı"
    QDateEdit* EdtBaslaT = nullptr;       // "Başla T."
    QDateEdit* EdtBitisT = nullptr;       // "Bitiş T."
    QLabel* LblBakiyeGiren = nullptr;     // HSBBakiyeGiren
    QLabel* LblBakiyeCikan = nullptr;     // HSBBakiyeCikan
    QLabel* LblBakiyeDurum = nullptr;     // HSBBakiyeDurum
    QLabel* LblGirenTutar = nullptr;      // "Giren Tutar :"
    QLabel* LblCikanTutar = nullptr;      // "Çıkan Tutar:"

    QPushButton* BTNListele = nullptr;
    QPushButton* BTNEkle = nullptr;
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;
    QMenu* PMYazdir = nullptr;

    vn::ui::DataGrid* cxGiren = nullptr;
    vn::ui::DataGrid* cxCikan = nullptr;

    void BTNListeleClick();
    void BakiyeHesapla();
    void BTNOncekiClick();
    void BTNSonrakiClick();
    void BTNKasaSecClick();
    void BTNEkleClick();
    void BTNKaydetClick();
    // The grid's buttons, for the grid of IslemKodu (1 incoming, 0 outgoing).
    void DuzeltClick(int IslemKodu);
    void SilClick(int IslemKodu);
    void CariSecClick(int IslemKodu);
    void Yazdir(int baski);

    int AktifKasaID() const;

protected:
    TfrmKasaDefteri(TKasaBankaTurID tur, QWidget* parent);
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Izgara {
        vn::db::Dataset* ds = nullptr;
        vn::ui::DataGrid* grid = nullptr;
        int IslemKodu = 1;
        bool kuruluyor = false;
        bool dokunuldu = false;
    };
    Izgara& izgara(int IslemKodu) { return IslemKodu == 1 ? m_giren : m_cikan; }
    void izgaraKur(Izgara& g, const char* dsAdi, const char* gridAdi);
    void izgaraAc(Izgara& g, bool yerinde);
    bool yeniSatiriBirak(Izgara& g);
    void bosIzgara(Izgara& g);
    void yerListesiAc(int gidilecekID, bool tekYer);
    void kasaAdiGoster();
    bool saltOkunur() const;

    const TKasaDefterTanimi& m_t;
    Izgara m_giren, m_cikan;
    bool m_yukleniyor = false;
};

class TFrmBankaDefteri : public TfrmKasaDefteri {
    Q_OBJECT
public:
    explicit TFrmBankaDefteri(QWidget* parent = nullptr) : TfrmKasaDefteri(KBTBanka, parent) {}
};

extern TfrmKasaDefteri* FrmKasaDefteri;
extern TFrmBankaDefteri* FrmBankaDefteri;
