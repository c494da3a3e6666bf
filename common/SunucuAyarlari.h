#pragma once

// The connection settings of the database servers as both programs keep
// them in the settings file (VNuvestaAyar of VNuvesta.fdb; user, password
// and database scrambled): one mapping of keys and values, so that what one
// program saves the other reads. The store is the caller's: the main program
// reads through TFonk (with its error window), the control panel through its
// own TFonkCtrlPanel.
//
//   TMSSQLAyarlari a = TMSSQLAyarlari::Yukle(varsayilan, okuyucu);   // missing keys get the defaults
//   a.Kaydet(yazici, &hata);                                        // the six keys at once
//   auto p = OdbcBaglanti::Parametreler(a.OdbcMetni(a.EdtDataBaseName));
//
// Members carry the names of the window fields they stand for.

#include "common/AyarDeposu.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

#include <functional>

// Read mode of a store: the stored value of a key, or the default, which the
// store keeps for a missing key.
using TAyarOkuyucu = std::function<QString(const QString& AyarKodu, const QString& varsayilan, bool sifreli)>;
// Save mode of a store for several keys at once: every value or none. False
// when nothing was stored; *hata tells why (empty: the store has shown it).
using TAyarYazici = std::function<bool(const QList<TAyarDegeri>& degerler, QString* hata)>;

// "-1" and "0" of the settings stores as a check box state (any other
// non-zero number, or "True", counts as set).
bool AyarMantiksal(const QString& deger);
inline QString AyarMantiksalMetin(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

struct TMSSQLAyarlari {
    QString EdtServerName;
    QString EdtDataBaseName;
    bool rbLoginInfo = false;  // a SQL Server login instead of integrated security
    QString EdtUserID = QStringLiteral("sa");
    QString EdtPassword;
    bool CBInternetSQLAcik = false;
    // Folder (the server's; empty: the server's default folders) and base
    // name of the database files the SQL Server setup creates; never stored.
    QString EdtDBFileDir;
    QString EdtDBFileName = QStringLiteral("VNuvestaDB");

    // Reads the six keys with the given values as defaults: SQLServerName,
    // SQLUserID, SQLPassword, SQLDataBaseName, SQLCBSifreliGirisAcik (the
    // login), SQLCBInternetSQLAcik. A file without the login key (written by
    // an older program) chooses the login when user and password are both
    // set, and otherwise keeps the default's choice.
    static TMSSQLAyarlari Yukle(const TMSSQLAyarlari& varsayilan, const TAyarOkuyucu& oku);
    // The six keys as they are stored ("-1"/"0" for the check boxes).
    QList<TAyarDegeri> Degerler() const;
    // Stores the six keys, and `ekler` with them, in one go. Nothing is
    // stored without a database name (false, *hata empty), nor when a value
    // kept scrambled holds a character the scrambler cannot keep (the message
    // in *hata). False when not stored.
    bool Kaydet(const TAyarYazici& yaz, QString* hata = nullptr, const QList<TAyarDegeri>& ekler = {}) const;

    // The ODBC string of a database on this server ("master" when empty).
    QString OdbcMetni(const QString& veriTabani) const;
};

struct TMySQLAyarlari {
    QString EdtServerName = QStringLiteral("localhost");
    int EdtPort = 3306;
    QString EdtDataBaseName = QStringLiteral("vnuvestaDB");
    QString EdtUserID = QStringLiteral("root");
    QString EdtPassword;

    // MySQLServerName, MySQLPort, MySQLDataBaseName, MySQLUserID and
    // MySQLPassword (scrambled). A stored port outside 1..65535 or not a
    // number reads as 3306.
    static TMySQLAyarlari Yukle(const TMySQLAyarlari& varsayilan, const TAyarOkuyucu& oku);
    // Refused (false, with the message in *hata) when server or database
    // is empty or the password holds a character the scrambler cannot keep
    // (SifreKarakterHataMesaji); false too when the store failed.
    bool Kaydet(const TAyarYazici& yaz, QString* hata = nullptr) const;

    vn::db::ConnectionParams BaglantiParametreleri() const;
    // "DRIVER=MySQL;SERVER=..;PORT=..;DATABASE=..;UID=.." (no password).
    static QString BaglantiTanimi(const vn::db::ConnectionParams& p);
};

// ODBC strings of SQL Server (FreeTDS).
namespace OdbcBaglanti {
// DRIVER={FreeTDS};SERVER=..;[DATABASE=..;] then Trusted_Connection=Yes or
// UID=..;PWD=.., then TDS_Version=7.4. Values holding ';', '{', '}', '=' or
// blanks at the ends go in braces, so a password cannot add keywords.
QString Metin(const QString& sunucu, const QString& veriTabani, bool sqlGirisi, const QString& kullanici,
              const QString& sifre);
// The string without its password entry, for messages.
QString SifresizMetin(const QString& odbcMetni);
vn::db::ConnectionParams Parametreler(const QString& odbcMetni);
}  // namespace OdbcBaglanti
