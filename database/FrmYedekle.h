#pragma once

// The daily backup of the start-up: the service window TfrmYedekle, created
// by the main window and never shown.
//
//   frmYedekle->DBYedekleAccess();   // local data file: one copy a day
//   frmYedekle->DBYedekle(QDate::currentDate().toString("yyyy-MM-dd") + "-VNuestaSQLDB",
//                         QString(), DBiBackup);   // SQL Server, its own backup folder
//
// The local copy goes to SQLYedekDizini + "/yyyy-MM-dd-VNuvestaDB.data" when
// that file does not exist yet; it is taken through the local engine (not a
// file copy), so changes still in the engine's write-ahead log are in it, and
// it appears under its name only when complete. A failed copy is not reported.
//
// The SQL Server backup and restore run on the server with the connection
// saved SQL Server settings (MSSQLAyari()). The folder is the server's: the
// one given, else the server's default backup folder (asked of it); whether
// the file exists is asked of the server too. Database name and file path
// are quoted for the statement (a "]" or "'" in them cannot end the name or
// the text early). A failure shows the message of the backup and the
// maker's contact page; the start-up goes on.

#include "common/SQLServerDosyalari.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

#include <functional>

enum TDBBackupRestore { DBiBackup = 0, DBiRestore = 1 };

class TfrmYedekle : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmYedekle(QWidget* parent = nullptr);
    ~TfrmYedekle() override;

    // Copies the local data file once a day.
    void DBYedekleAccess();
    // Backs up (or restores) the SQL Server database into (from) iFileDir +
    // separator + iFileName + ".bak" on the server; an empty iFileDir is the
    // server's default backup folder. A backup file that exists is not
    // written again; a restore runs only when the file exists. Always false,
    // as the callers expect nothing from it.
    bool DBYedekle(const QString& iFileName, const QString& iFileDir, TDBBackupRestore DBislem);

    // The day's copy of the local data file.
    static QString AccessYedekDosyasi(const QDate& gun);
    // The folder of the local copies.
    static QString YedekKlasoru();
    // The newest day's copy in the folder that is a database file (its
    // header says so); empty when there is none.
    static QString EnYeniAccessYedegi();
    // Statements of DBYedekle.
    static QString YedekleSQL(const QString& veriTabani, const QString& dosya);
    static QString GeriYukleSQL(const QString& veriTabani, const QString& dosya);

    // Runs a statement on the server for DBYedekle, and reads the server's
    // answers (folders, files); unset, an ODBC connection with the
    // connection dialog's string. Tests replace them.
    std::function<bool(const QString& sql, QString* hata)> KomutYurutucu;
    SQLServerDosyalari::Okuyucu SatirOkuyucu;
    // Shows the maker's contact page after a failed backup; unset, the error
    // window's support page opener.
    static std::function<void()> IletisimSayfasiGoster;
};

extern TfrmYedekle* frmYedekle;
