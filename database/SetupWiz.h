#pragma once

// The SQL Server setup wizard "Microsoft SQL Kurulum Yardımcısı". Nothing in
// the program shows it (the control panel has its own setup); it is kept
// whole but for the installers, which are Windows programs:
//
//   1 "Kurulum Yapılandırması"  welcome
//   2 "Microsoft SQL Server"    the choice "Zaten Kurulu" only: SQL Server is
//                               installed apart from this program
//   3 "Bağlantı Yapılandır"     server, login, database; "Yapılandırma
//                               ayarlarımı KAYDET" tests the connection to
//                               "master" and saves (a failed test asks first)
//   4 "Veri Tabanı Bakımı"      the setup scan (FSetupLocalM->BTNFullDBTarama)
//                               with the lines of its root pass in the memo
//   5 "Tamamlandı"              the connection settings as saved; Finish closes
//
// Saving writes the connection keys (TMSSQLAyarlari::Kaydet, which also
// turns AnaMakineyeBaglan off) and SQLCBSifreliGirisAcik ("-1"/"0"). A failed
// test shows the driver's error without the password.

#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vn::ui {
class Wizard;
}

class TfrmSetupWiz : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmSetupWiz(QWidget* parent = nullptr);

    enum Sayfa { SyfHosgeldin = 0, SyfSQLServer, SyfBaglanti, SyfBakim, SyfTamam };

    vn::ui::Wizard* Sihirbaz = nullptr;
    // Page 2.
    QComboBox* CBSQLSurum = nullptr;  // "Microsoft SQL Sürümü": "Zaten Kurulu"
    // Page 3.
    QLineEdit* EdtServerName = nullptr;
    QLineEdit* EdtUserID = nullptr;
    QLineEdit* EdtPassword = nullptr;  // masked
    QLineEdit* EdtDataBaseName = nullptr;
    QCheckBox* CBSifreliGirisAcik = nullptr;  // a SQL Server login instead of integrated security
    QCheckBox* CBInternetSQLAcik = nullptr;
    QPushButton* BTNBaglantiKaydet = nullptr;  // "Yapılandırma ayarlarımı KAYDET"
    // Page 4.
    QPlainTextEdit* MMBakim = nullptr;
    QPushButton* BTNVeriTabaniBakim = nullptr;  // "Veri Tabanı Bakımı Yap"
    // Page 5.
    QLabel* LBLTamam = nullptr;

    // The connection string of the page's values on "master".
    QString BaglantiMetni() const;
    // Tests the connection and saves; true when saved.
    bool BTNBaglantiKaydetClick();
    // The setup scan, then the next page; true when no statement failed.
    bool BTNVeriTabaniBakimClick();
    // Loads the connection settings into the page's fields (page 5).
    void AyarlariYukle();

    // Opens and closes a connection with the string; unset, the ODBC
    // driver with the connection's login time-out. Tests replace it.
    std::function<bool(const QString& odbcMetni, QString* hata)> BaglantiDeneyici;

    // A line of the setup scan as the memo of page 4 shows it: a failed
    // column of the root pass reads statement + " >> " + column + " Zaten Var
    // veya Yapılamadı!".
    static QString BakimSatiri(const QString& satir);
    // The error text with the password and the string's secrets left out.
    static QString SifresizHata(const QString& hata, const QString& odbcMetni, const QString& sifre);

protected:
    void FormShow() override;

private:
    bool kaydet();
    void sayfaDegisti(int sayfa);
};

extern TfrmSetupWiz* frmSetupWiz;
