#pragma once

// The control panel's window "Yedekleme / Geri Yükleme": a full backup of
// the SQL Server database into a file, and its restore from such a file.
//
//   frmYedekleDB->showModal();   // from the main window's link "SQL Yedekleme"
//   frmYedekleDB->fnkDBYedekle("yedek.bak", "D:\\Yedek", DBiYedekle, FrmDBIslem->EdtDataBaseName->text());
//
// Each run first loads the saved connection settings into the database
// window (unsaved edits there are dropped) and works on the saved server's
// master database and the saved database name. The statements and their
// order are the shared ones of common/SQLYedek.h, which the main program's
// backup uses too: the restore takes the file's newest backup set, cuts the
// other users off (offline with rollback) and brings the database online
// again only when RESTORE failed.
//
// A restore asks first and leaves a line in KontrolPanelDenetimi.log. A file the
// server reports missing stops it before any statement. The memo ends with
// "İŞLEMLER TAMAMLANDI!" only when every statement ran; otherwise with an
// error line after the "HATA :" lines.

#include "common/SQLServerDosyalari.h"
#include "common/SQLYedek.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vn::ui {
class PageControl;
}

namespace KontrolPanel {

enum TDBBackupRestore { DBiYedekle = 0, DBiGeriYukle = 1 };

class TfrmYedekleDB : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmYedekleDB(QWidget* parent = nullptr);

    vn::ui::PageControl* PageControl1 = nullptr;
    QWidget* TabYedekle = nullptr;    // "Yedekleme Yap "
    QWidget* TabGeriYukle = nullptr;  // "Yedek Geri Yükleme" (shown first)
    QPushButton* BTNYedekle = nullptr;     // "Şimdi Yedekle"
    QLineEdit* edtBackupFileName = nullptr;
    QPushButton* BTNDosyaSec = nullptr;    // " Dosya Seç"
    QPushButton* BTNGeriYukle = nullptr;   // "ŞİMDİ GERİ YÜKLE"
    QPlainTextEdit* mmOlaylar = nullptr;   // first line "Olaylar"

    // One backup or restore of iFileDir + separator + iFileName. The database
    // is the saved one (iDataBaseName only when none is saved). True when
    // every statement ran.
    bool fnkDBYedekle(const QString& iFileName, const QString& iFileDir, TDBBackupRestore DBislem,
                      const QString& iDataBaseName);

    void BTNYedekleClick();
    void BTNDosyaSecClick();
    void BTNGeriYukleClick();

    // Statements to the server's master database and the server's answers
    // about its files; unset, an ODBC connection with the saved settings.
    // Tests replace them.
    SQLYedek::Yurutucu KomutYurutucu;
    SQLServerDosyalari::Okuyucu SatirOkuyucu;
    // The backup file to write ("Şimdi Yedekle") and the one to restore
    // (" Dosya Seç"); unset, file dialogs. Empty: cancelled.
    std::function<QString()> YedekDosyasiSor;
    std::function<QString()> GeriYuklemeDosyasiSor;

protected:
    void FormShow() override;

private:
    void kur();
    void yaz(const QString& metin);
};

extern TfrmYedekleDB* frmYedekleDB;

}  // namespace KontrolPanel
