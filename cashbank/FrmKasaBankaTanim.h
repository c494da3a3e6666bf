#pragma once

// The card windows of cash boxes ("KASALAR", TFrmKasalar) and bank accounts
// ("BANKALAR", TFrmBankalar): one window, the differences of the bank window
// taken from KasaBankaTanimi (cashbank/KasaBanka.h). On the left the fields
// of the list's current row, on the right the list with its three sums and
// the search. The list dataset is the editing buffer: a new or changed row
// is stored by "&KAYDET" only.
//
//   FormGetir(FrmKasalar)->showModeless();

#include "cashbank/KasaBanka.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbEdit;
class DbMemo;
}  // namespace vn::ui

class TFrmKasaBankaTanim : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKasaBankaTanim(TKasaBankaTurID tur, QWidget* parent = nullptr);
    ~TFrmKasaBankaTanim() override;

    const TKasaBankaTanimi& Tanim() const { return m_t; }

    vn::db::Dataset* AdoKasaList = nullptr;  // the list and editing buffer

    QTabWidget* PageControl1 = nullptr;
    vn::ui::DbEdit* EdtKasaBankaAdi = nullptr;
    vn::ui::DbEdit* EdtKasaKoduTXT = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;  // "Oto.Kod Ver" (F6)
    vn::ui::DbMemo* EdtAdres1 = nullptr;
    vn::ui::DbMemo* EdtAciklama = nullptr;
    vn::ui::DbEdit* EdtBankaAdi = nullptr;      // banks only
    vn::ui::DbEdit* EdtBankaSube = nullptr;
    vn::ui::DbEdit* EdtBankaHesapNo = nullptr;
    vn::ui::DbEdit* EdtIBANNo = nullptr;
    vn::ui::DbAmountEdit* EdtKalanTutar = nullptr;  // TT_KalanTutar, shown only

    QLineEdit* EdtKasaAra = nullptr;
    QPushButton* BTNKasaAra = nullptr;
    QCheckBox* CBSilinenleriGoster = nullptr;  // "Silinmiş kayıtları göster"
    vn::ui::DataGrid* cxKasaList = nullptr;

    QPushButton* BTNYeniKasa = nullptr;
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNYazdir = nullptr;
    QPushButton* BTNKasaSil = nullptr;
    QPushButton* BTNKapat = nullptr;

    void BTNKasaAraClick();
    void BTNYeniKasaClick();
    void BTNKaydetClick();
    void BTNOtoKodVerClick();
    void BTNKasaSilClick();
    void BTNYazdirClick();
    void BTNKapatClick();

    // Declares the list's fields (its select list is AdoAlanListesi of it).
    static void AdoKasaListAlanlari(vn::db::Dataset& ds);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void tutarFormatlari();
    int aktifID() const;

    const TKasaBankaTanimi& m_t;
};

class TFrmKasalar : public TFrmKasaBankaTanim {
    Q_OBJECT
public:
    explicit TFrmKasalar(QWidget* parent = nullptr) : TFrmKasaBankaTanim(KBTKasa, parent) {}
};

class TFrmBankalar : public TFrmKasaBankaTanim {
    Q_OBJECT
public:
    explicit TFrmBankalar(QWidget* parent = nullptr) : TFrmKasaBankaTanim(KBTBanka, parent) {}
};

extern TFrmKasalar* FrmKasalar;
extern TFrmBankalar* FrmBankalar;

// The active user's right of a window is read-only ("SALTOKUNUR"); a right
// that cannot be read counts as read-only.
bool KasaYetkiSaltOkunur(const char* anahtar);
