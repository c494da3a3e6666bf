#pragma once

// The window "Şirket Ve Dönem İşlemleri": companies (SirketKarti) and their
// periods (CalismaYili). A main account edits, adds and deletes companies
// and renames and deletes periods (YonetimKurali.h); others see it locked.
// Opened modally by the menu, which reloads the main window's company and
// period rows after it closes; the window lists the companies in a dataset
// of its own.
// "Yeni Dönem Ekle" shows the carry-over wizard (FrmSirketDonemEkle.h).

#include "platform/ui/Form.h"

class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbCheckBox;
class DbEdit;
class DbMemo;
class PageControl;
}  // namespace vn::ui

class TFrmSirketDonemIslem : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSirketDonemIslem(QWidget* parent = nullptr);

    vn::db::Dataset* ADOAktifSirket = nullptr;   // live companies
    vn::db::Dataset* AdoCalismaYili = nullptr;   // live periods of the current company
    vn::ui::DataGrid* grdSirketList = nullptr;   // "Şirket Listesi"
    vn::ui::DataGrid* grdDonemList = nullptr;    // "Dönem Adı", "Donem-ID"

    QPushButton* BTNYeniSirket = nullptr;  // "- YENİ ŞİRKET EKLE -"
    QPushButton* BTNKaydet = nullptr;      // "   KAYDET   "
    QPushButton* BTNSil = nullptr;         // "  Şirket SİL  "
    QPushButton* BTNKapat = nullptr;       // "  KAPAT  "

    vn::ui::PageControl* PCSirket = nullptr;
    QWidget* TabSirketBilgileri = nullptr;   // "ŞİRKET BİLGİLERİ "
    QWidget* TabCalismaDonemleri = nullptr;  // "Çalışma Dönemleri"
    vn::ui::DbEdit* EdtSirketUnvan = nullptr;  // "Şirket Adınız:"
    vn::ui::DbMemo* EdtAdres = nullptr;        // "Adres :"
    vn::ui::DbEdit* EdtLogoBuyuk = nullptr;    // "Logo Resmi :"
    QPushButton* BTNLogoSec = nullptr;         // "..."
    vn::ui::DbCheckBox* CBVarSayilan = nullptr;  // "Girişte Otomatik Seç (Varsayılan)"
    QPushButton* BTNDonemEkle = nullptr;    // "Yeni Dönem Ekle"
    QPushButton* BTNDonemSil = nullptr;     // "Seçili Dönemi Sil"
    QPushButton* BTNDonemKaydet = nullptr;  // "Dönemi Kaydet"

    // Named procedures.
    void BTNAramaClick();
    void BTNDenetleClick();
    void BTNDonemListeleClick();

    void BTNYeniSirketClick();
    void BTNKaydetClick();
    void BTNSilClick();
    void BTNKapatClick();
    void BTNLogoSecClick();
    void BTNDonemEkleClick();
    void BTNDonemSilClick();
    void BTNDonemKaydetClick();

    // The main window's company and period rows read again (the menu calls
    // it when the window closes: a name or logo may have changed).
    static void AktifSirketDonemYenile();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool yonetici();
    int seciliSirket() const;
    int seciliDonem() const;
    bool m_anaHesap = false;
};

extern TFrmSirketDonemIslem* FrmSirketDonemIslem;
