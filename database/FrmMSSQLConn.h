#pragma once

// The SQL Server connection settings: server, database, integrated or SQL
// login, the internet flag. They are kept in the settings file (store
// TFonk::fnkAyarAlKaydetAccess; user, password and database scrambled) and
// make the ODBC connection string (FreeTDS) that the start-up connects with:
//
//   const QString metin = FrmMSSQLConn->MSSQLBagla(FrmMSSQLConn->EdtDataBaseName->currentText());
//   auto c = vn::db::Connection::open(TFrmMSSQLConn::BaglantiParametreleri(metin), &hata);
//
// The window's fields edit the live settings MSSQLAyari()
// (core/BaglantiAyarlari.h), which the SQL Server setup and the start-up
// read: a value typed and not saved counts until the next restore.
//
// Linux has no SQL Server enumerator: the server list stays empty and the
// server is typed ("host", "host\instance" or "host,port"). FreeTDS always
// connects over TCP/IP, so the internet flag is kept with the settings but
// adds nothing to the string. Values are written into the string in braces
// when they hold ';', '{', '}', '=' or blanks at the ends, so a password
// cannot add keywords of its own.

#include "core/BaglantiAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrmMSSQLConn : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmMSSQLConn(QWidget* parent = nullptr);

    QComboBox* EdtServerName = nullptr;         // editable list of servers
    QComboBox* EdtDataBaseName = nullptr;       // editable list of databases
    QRadioButton* rbTrustedConnection = nullptr;  // integrated security (the default)
    QRadioButton* rbLoginInfo = nullptr;        // a SQL Server login
    QLineEdit* EdtUserID = nullptr;             // "Kullanıcı adı", "sa" at first
    QLineEdit* EdtPassword = nullptr;           // "Şifre", masked
    QCheckBox* CBInternetSQLAcik = nullptr;     // "İnternet Veri Tabanınına Bağlan"
    QPushButton* BTNTamam = nullptr;            // "Tamam": save and close
    QPushButton* BTNKapat = nullptr;            // "Kapat ": close
    QPushButton* BTNDBListele = nullptr;        // "DBListele"
    QPushButton* BTNBaglantiTesti = nullptr;    // "Bağlantı Testi"


    // The database name of the last restore (first entry of the database list).
    QString SonDataBaseAdi;

    // Restores the saved settings, then returns the string for the database
    // ("master" when empty).
    QString MSSQLBagla(const QString& DataBaseName);
    // The string for the server without a database, with the same login.
    QString SQLConnSelf(const QString& ServerName);
    // Adds the last loaded database name, then every database of the server;
    // a failure leaves the list with what was added so far.
    void DatabasesOnServer(QStringList& Databases, const QString& ServerName);

    void BTNGeriYukleConnStrClick();  // restore the saved settings
    // Saves them; true when stored. A value the scrambler cannot keep (the
    // password: SifreKarakterHataMesaji) is shown and nothing is stored.
    bool BTNKaydetConnStrClick();
    // Saves and closes; a refused value keeps the window open.
    void BTNTamamClick();
    void BTNKapatClick();
    void BTNDBListeleClick();
    void BTNBaglantiTestiClick();

    // The ODBC string of a server: DRIVER={FreeTDS};SERVER=..;[DATABASE=..;]
    // then Trusted_Connection=Yes or UID=..;PWD=.., then TDS_Version=7.4.
    static QString OdbcMetni(const QString& sunucu, const QString& veriTabani, bool sqlGirisi,
                             const QString& kullanici, const QString& sifre);
    // The string without its password entry, for messages.
    static QString SifresizMetin(const QString& odbcMetni);
    // Connection parameters of a SQL Server string.
    static vn::db::ConnectionParams BaglantiParametreleri(const QString& odbcMetni);

protected:
    void FormShow() override;

private:
    QString veriTabaniAdi() const;
    void alanlariDoldur();
    bool m_reddedildi = false;  // the last save refused a value
};

extern TFrmMSSQLConn* FrmMSSQLConn;
