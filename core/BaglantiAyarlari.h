#pragma once

// The connection settings of the three database kinds as plain values, kept
// in the settings file (TFonk::fnkAyarAlKaydetAccess; secrets scrambled).
// Each kind has one live instance: its settings window edits it field by
// field, so a value typed and not saved counts until the next Yukle, and
// every other reader (the start-up's connection step, the setup and backup
// windows) reads the instance, never the window.
//
//   MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari());   // restore
//   const QString metin = MSSQLAyari().OdbcMetni(MSSQLAyari().EdtDataBaseName);
//
// Yukle reads every key with the given values as defaults; like the store,
// a missing key is created with its default. Members carry the names of the
// window fields they stand for.

#include "platform/db/Connection.h"

#include <QString>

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

    // A login is chosen when the stored user and password are both set;
    // otherwise rbLoginInfo keeps the default's value.
    static TMSSQLAyarlari Yukle(const TMSSQLAyarlari& varsayilan);
    // Stores the five keys, and AnaMakineyeBaglan "0": a machine with its own
    // SQL Server settings is no terminal of a local-engine main machine.
    // Nothing is stored without a database name, nor when a value kept
    // scrambled (user, password, database) holds a character the scrambler
    // cannot keep (the message in *hata). False when not stored.
    bool Kaydet(QString* hata = nullptr) const;

    // The ODBC string of a database on this server ("master" when empty).
    QString OdbcMetni(const QString& veriTabani) const;
};

struct TMySQLAyarlari {
    QString EdtServerName = QStringLiteral("localhost");
    int EdtPort = 3306;
    QString EdtDataBaseName = QStringLiteral("vnuvestaDB");
    QString EdtUserID = QStringLiteral("root");
    QString EdtPassword;

    // A stored port outside 1..65535 or not a number reads as 3306.
    static TMySQLAyarlari Yukle(const TMySQLAyarlari& varsayilan);
    // Refused (false, with the message in *hata) when server or database
    // is empty or the password holds a character the scrambler cannot keep
    // (SifreKarakterHataMesaji); false too when a write failed (the error
    // window has shown it).
    bool Kaydet(QString* hata = nullptr) const;

    vn::db::ConnectionParams BaglantiParametreleri() const;
    // "DRIVER=MySQL;SERVER=..;PORT=..;DATABASE=..;UID=.." (no password).
    static QString BaglantiTanimi(const vn::db::ConnectionParams& p);
};

// The terminal settings of a local-engine installation.
struct TTerminalAyarlari {
    bool CBAnaMakineyeBaglan = false;  // work on the main machine's data file
    QString edtDBYoluServer = QStringLiteral("\\\\Local\\Velkora\\Nuvesta");

    static TTerminalAyarlari Yukle(const TTerminalAyarlari& varsayilan);
    void Kaydet() const;
};

// The live instances.
TMSSQLAyarlari& MSSQLAyari();
TMySQLAyarlari& MySQLAyari();
TTerminalAyarlari& TerminalAyari();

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
