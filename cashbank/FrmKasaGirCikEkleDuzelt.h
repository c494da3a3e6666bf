#pragma once

// The cash entry window ("Kasa Giriş/Çıkış İşlemleri") and the bank entry
// window ("BANKA Giriş/Çıkış İşlemleri"): one wizard that writes or rewrites
// one CariHareket row of money into or out of a box (a bank), on behalf of
// an account or a staff member or of nobody. The bank window is the cash
// window with the differences of KasaBankaTanimi(KBTBanka).
//
//   FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(0, kasaID, KSHarYeniEkle);
//   FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(hareketID, 0, BNKHarDuzeltme);
//
// Both return when the window closed, always false; the caller reloads its
// lists.

#include "cashbank/KasaBanka.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
class Wizard;
}  // namespace vn::ui

class TFrmKasaGirCikEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKasaGirCikEkleDuzelt(QWidget* parent = nullptr) : TFrmKasaGirCikEkleDuzelt(KBTKasa, parent) {}
    ~TFrmKasaGirCikEkleDuzelt() override;

    bool FnkGirenCikanIslem(int CariHareketID, int KasaBankaID, THareketIslemTuru HareketGosterTuru);

    const TKasaBankaTanimi& Tanim() const { return m_t; }

    vn::db::Dataset* AdoHareketCH = nullptr;  // the row, with HSB_CHUnvan
    vn::db::Dataset* AdoKasaList = nullptr;   // the live places of the kind

    vn::ui::Wizard* Wizard1 = nullptr;
    QLabel* LblKasaAdi = nullptr;  // the chosen place's name beside the header
    // page 1
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbDateEdit* EdtOdemeTarihi = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    vn::ui::DbAmountEdit* EdtTutar = nullptr;
    vn::ui::DbLookupCombo* LCBKasaBanka = nullptr;  // "ÖDEME YERİ SEÇİN"
    vn::ui::DbRadioGroup* RDIslemKodu = nullptr;    // "İşlem Türü"
    // page 2
    vn::ui::DbRadioGroup* RDHareketTurKodu = nullptr;  // "Hareket Türü"
    QGroupBox* PnlCari = nullptr;                     // "Kişi / Firma Seçin"
    vn::ui::DbEdit* EdtCariUnvan = nullptr;
    QPushButton* BTNCariSec = nullptr;                // "Cari Seçin..."
    QGroupBox* PnlPersonel = nullptr;                 // "Personel Seçin"
    vn::ui::DbEdit* EdtPersonelUnvan = nullptr;
    QPushButton* BTNPersonelSec = nullptr;            // "Personel Seç"
    vn::ui::DbEdit* EdtAciklama2 = nullptr;           // boxes only

    void BTNOtoKodVerClick();
    bool BTNIleriClick();  // "&İleri >": false when page 1 refused
    void RDHareketTurKoduClick();
    void BTNCariSecClick();
    void BTNPersonelSecClick();
    void BTNKaydetClick();
    void BTNIptalClick();

protected:
    TFrmKasaGirCikEkleDuzelt(TKasaBankaTurID tur, QWidget* parent);
    void FormShow() override;

private:
    void panelleriGoster();
    void yeniSatir(int KasaBankaID);
    void kartYaz(int CariID, const QString& Unvan);
    bool duzenle();

    const TKasaBankaTanimi& m_t;
};

class TFrmBANKAGirCikEkleDuzelt : public TFrmKasaGirCikEkleDuzelt {
    Q_OBJECT
public:
    explicit TFrmBANKAGirCikEkleDuzelt(QWidget* parent = nullptr) : TFrmKasaGirCikEkleDuzelt(KBTBanka, parent) {}
    bool FnkBankaGirenCikanIslem(int CariHareketID, int KasaBankaID, THareketIslemTuru HareketGosterTuru)
    {
        return FnkGirenCikanIslem(CariHareketID, KasaBankaID, HareketGosterTuru);
    }
};

extern TFrmKasaGirCikEkleDuzelt* FrmKasaGirCikEkleDuzelt;
extern TFrmBANKAGirCikEkleDuzelt* FrmBANKAGirCikEkleDuzelt;
