#pragma once

// The three salary entry windows, one design: a salary accrual for a month
// (TFrmPersMaasEkle), a payment or advance from a cash box or a bank
// (TFrmPersOdemeAvans), and any staff movement opened for editing
// (TFrmPersMaasEkleDuzelt). Each records one CariHareket row of kind 50.

#include "platform/ui/Form.h"

#include <QDate>

class QLabel;
class QPushButton;
class QGroupBox;
class QFrame;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
}  // namespace vn::ui

enum TPersMaasEkleForm { PMEFSaltOkunur = 0, PMEFSilKayit = 1, PMEFDuzelt = 2, PMEFYeniEkle = 3 };
enum TPersOdemeYapForm { POFSaltOkunur = 0, POFSilKayit = 1, POFDuzelt = 2, POFYeniEkle = 3 };
enum TPersMaasOdemeForm { PMOSaltOkunur = 0, PMOSilKayit = 1, PMODuzelt = 2, PMOYeniEkle = 3 };

class TFrmPersMaasGiris : public vn::ui::Form {
    Q_OBJECT
public:
    vn::db::Dataset* AdoHareketCH = nullptr;
    vn::db::Dataset* AdoCariBul = nullptr;
    vn::db::Dataset* AdoKasaBankaList = nullptr;

    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    vn::ui::DbAmountEdit* EdtTutar = nullptr;
    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;
    vn::ui::DbRadioGroup* RDOdemeSekli = nullptr;
    QGroupBox* PNLKasaBanka = nullptr;
    QLabel* LblBaslikIslemTuru = nullptr;
    vn::ui::DbLookupCombo* LSTKasaBankaSecim = nullptr;
    vn::ui::DbDateEdit* EdtOdemeTarihi = nullptr;
    vn::ui::DbDateEdit* EdtVadeTarihi = nullptr;  // the editing window only
    QLabel* LblUnvan = nullptr;
    QLabel* IMGResim = nullptr;                   // the member's picture
    QLabel* LblBilgi = nullptr;                   // the payment window's card details
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNIptal = nullptr;
    // "CARİ HESAP HAREKET SİLME": shown over the read-only row when it is
    // opened for deleting; its buttons carry no action.
    QGroupBox* PNLSilmeUyarisi = nullptr;
    QPushButton* BTNSilmeSil = nullptr;           // "Borç/Alacak Hareketini SİL"
    QPushButton* BTNSilmeIptal = nullptr;         // "İptal"

    void BTNAcKasaBankaListClick();
    void RDOdemeSekliClick();
    void RDIslemTuruClick();
    void BTNOtoKodVerClick();
    // Saves and closes; false when refused (the window stays open).
    bool BTNKaydetClick();
    void BTNIptalClick();

protected:
    enum class Tur { MaasEkle, OdemeAvans, EkleDuzelt };
    TFrmPersMaasGiris(Tur tur, const char* ad, QWidget* parent);

    // Rights, the row and the card; false when nothing may be shown.
    bool hazirla(int iHareketID, int& iCariID, bool seciciyle);
    void yeniSatir(int iCariID);
    void FormShow() override;
    // Closing while the row is being edited asks whether to save it.
    bool FormCloseQuery() override;
    void FormClose() override;
    // The checks and the post of "KAYDET"; false when refused.
    bool kaydet();

    Tur m_tur;
};

class TFrmPersMaasEkle : public TFrmPersMaasGiris {
    Q_OBJECT
public:
    explicit TFrmPersMaasEkle(QWidget* parent = nullptr);
    // The date of the accrual: today's day in month iAy, see PersTahakkukTarihi.
    int fnkPersMaasEkleForm(int iHareketID, int iCariID, int iAy, double iMaasTutari,
                            TPersMaasEkleForm iTPersMaasEkleForm, const QDate& bugun = QDate::currentDate());
};

class TFrmPersOdemeAvans : public TFrmPersMaasGiris {
    Q_OBJECT
public:
    explicit TFrmPersOdemeAvans(QWidget* parent = nullptr);
    int fnkPersMaasOdeForm(int iHareketID, int iCariID, double iKalanMaas, TPersOdemeYapForm iTPersOdemeYapForm);
};

class TFrmPersMaasEkleDuzelt : public TFrmPersMaasGiris {
    Q_OBJECT
public:
    explicit TFrmPersMaasEkleDuzelt(QWidget* parent = nullptr);
    bool fnkPersMaasOdemeForm(int iHareketID, int iCariID, TPersMaasOdemeForm iTPersMaasOdemeForm);
};

extern TFrmPersMaasEkle* FrmPersMaasEkle;
extern TFrmPersOdemeAvans* FrmPersOdemeAvans;
extern TFrmPersMaasEkleDuzelt* FrmPersMaasEkleDuzelt;
