#pragma once

// The settings window "Velkora Ayarlar": pages chosen from the side bar
// (general, code definitions, mail, stock, cash and bank, invoice, retail).
// Its controls edit the live settings ProgramAyari() (core/ProgramAyarlari.h)
// as the user changes them; nothing reads the controls. Each control is
// named as its key in FAnaAyarlar.ini.
//
//   FormGetir(FrmAyarlar)->showModal();   // the menu's "Program Ayarları"
//
// "Uygula" stores the settings and closes; "İptal" reloads the stored ones
// and closes; the close box keeps the changes for the run without storing
// them. The code list (Kodlar) and the company's mail row are reopened each
// time the window is shown. The program block creates the window second and
// keeps it for the run.

#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbEdit;
class DbRadioGroup;
class PageControl;
class SideBar;
}  // namespace vn::ui

class TFrmAyarlar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmAyarlar(QWidget* parent = nullptr);

    vn::ui::SideBar* dxNavBar1 = nullptr;
    vn::ui::PageControl* PagesAyarlar = nullptr;
    QWidget* TBGenelAyar = nullptr;
    QWidget* TBKodTanim = nullptr;
    QWidget* TBMailAyarlari = nullptr;
    QWidget* TBStokAyar = nullptr;
    QWidget* TBKasaBanka = nullptr;
    QWidget* TBFaturaModul = nullptr;
    QWidget* tbPerakende = nullptr;

    // ------------------------------------------------------------ general
    QCheckBox* cbGuncellemeDenetle = nullptr;
    QCheckBox* CBYedekleOtomatik = nullptr;         // hidden
    QCheckBox* CBMSNDestekGoster = nullptr;         // hidden
    QCheckBox* CBAltBilgileriAyriGoster = nullptr;  // hidden
    QCheckBox* cbWebHaberGoster = nullptr;
    QCheckBox* cbHomeKasaDurumuGoster = nullptr;
    QCheckBox* CBHomeStokBulGoster = nullptr;
    QCheckBox* CBHomeCariBulGoster = nullptr;
    QComboBox* CBHomeStokBulFiyatGoster = nullptr;
    QLineEdit* EdtYuzdeFormat = nullptr;
    QLineEdit* EdtKurusBirim = nullptr;
    QLineEdit* EdtTLBirim = nullptr;
    QLineEdit* EdtSayiFormatMiktar = nullptr;
    QLineEdit* EdtSayiFormatTutar = nullptr;
    QCheckBox* CBKayitTarihAralik = nullptr;
    QComboBox* cbTarihFarkAy = nullptr;

    // ------------------------------------------------------------ code definitions
    QCheckBox* CBKodVermedeUyariVer = nullptr;
    QCheckBox* CBKodVerirkenOneSifirKoy = nullptr;
    QCheckBox* CBKodBolumuBossaKodVer = nullptr;
    vn::db::Dataset* AdoKodlar = nullptr;
    vn::ui::DataGrid* GridKodlar = nullptr;
    QPushButton* btnAcKodlar = nullptr;  // "YENİLE"
    QPushButton* btnKodSil = nullptr;    // "SİL" (also Ctrl+Del in the grid)

    // ------------------------------------------------------------ mail
    vn::db::Dataset* AdoMailAyar = nullptr;
    vn::ui::DbEdit* EdtUnvan = nullptr;
    vn::ui::DbEdit* EdtstrMail = nullptr;
    QLineEdit* EdtstrSifre = nullptr;  // masked; strSifre is kept scrambled
    vn::ui::DbEdit* EdtSMTPHost = nullptr;
    vn::ui::DbEdit* EdtSMTPPort = nullptr;
    QPushButton* cxButton1 = nullptr;  // "Mail Ayarlarını Kaydet"

    // ------------------------------------------------------------ stock
    QCheckBox* cbStkDusukStokUyarma = nullptr;
    QCheckBox* CBStkFiyatDegislikUyarma = nullptr;
    QCheckBox* cbSTKAlisKDVDahil = nullptr;
    QCheckBox* cbSTKSatisKDVDahil = nullptr;
    QCheckBox* cbSTKPerkSatisKDVDahil = nullptr;
    QLineEdit* EdtKDVOran = nullptr;  // stored under GenelAyarlar
    QPlainTextEdit* LSTStokBirimListesi = nullptr;
    QLineEdit* edtStok_EkAlan1 = nullptr;
    QLineEdit* edtStok_EkAlan2 = nullptr;
    QLineEdit* edtStok_EkAlan3 = nullptr;
    QLineEdit* edtStok_EkAlan4 = nullptr;
    QLineEdit* edtStok_EkAlan5 = nullptr;

    // ------------------------------------------------------------ cash and bank
    vn::ui::DbRadioGroup* RDIslemTuruKasaDefault = nullptr;
    vn::ui::DbRadioGroup* RDIslemTuruBankaDefault = nullptr;

    // ------------------------------------------------------------ retail
    QCheckBox* cbPrk_SatistaIskontoKullan = nullptr;

    // ------------------------------------------------------------ invoice
    QCheckBox* cbFTRKesinYuvarla = nullptr;
    QLabel* LBYuvarlamaNotu = nullptr;
    QCheckBox* cbFTRdefaultKDVDahil = nullptr;
    QLineEdit* edtFTDefaultKDVoran = nullptr;
    // EkBilgiLBL1 ... EkBilgiLBL10, EkBilgiLBL1OK ... EkBilgiLBL10OK and
    // edtKesinti1_LBL ... edtKesinti5_LBL are found by their names.

    QPushButton* BTNUygula = nullptr;  // "Uygula"
    QPushButton* BTNIptal = nullptr;   // "İptal"

    // Loads the stored settings into the live settings and the controls.
    void btnAyarYukleClick();
    // Stores the live settings; on a failure shows the reason and returns false.
    bool btnAyarkaydetClick();
    // Reopens the code list of the active company.
    void btnAcKodlarClick();
    // Deletes the chosen counter after asking.
    void btnKodSilClick();
    // Opens the company's mail row, creating it when missing.
    void BTNAcMailAyarClick();
    // Stores the mail row.
    void cxButton1Click();
    void BTNUygulaClick();
    void BTNIptalClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void alanlariBagla();
    void alanlariDoldur();
};

extern TFrmAyarlar* FrmAyarlar;
