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
// it appears under its name only when complete. A copy that fails is
// reported.
//
// SQL Server: the statements and their order are the shared ones of
// common/SQLYedek.h, run on the server's master database with the saved
// SQL Server settings (MSSQLAyari()). The folder is the server's: the one
// given, else the server's default backup folder (asked of it). The daily
// backup asks the server's backup history whether the day's file already
// holds a backup. The restore mode (no command of the program uses it;
// restores are the control panel's) closes the program's own connection
// first, restores the file's newest backup set and opens the connection
// again. A failure shows the message of the backup and the maker's contact
// page; the start-up goes on.

#include "common/SQLServerDosyalari.h"
#include "common/SQLYedek.h"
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

    // Copies the local data file once a day; false (and a message) when the
    // day's copy was due and could not be made.
    bool DBYedekleAccess();
    // Backs up (or restores) the SQL Server database into (from) iFileDir +
    // separator + iFileName + ".bak" on the server; an empty iFileDir is the
    // server's default backup folder. A backup the server already holds in
    // that file is not taken again. True on success (and when the day's
    // backup existed).
    bool DBYedekle(const QString& iFileName, const QString& iFileDir, TDBBackupRestore DBislem);

    // The day's copy of the local data file.
    static QString AccessYedekDosyasi(const QDate& gun);
    // The folder of the local copies.
    static QString YedekKlasoru();
    // The newest day's copy in the folder that is a database file (its
    // header says so); empty when there is none.
    static QString EnYeniAccessYedegi();

    // Runs the statements on the server's master database, and reads the
    // server's answers about its folders; unset, an ODBC connection with the
    // saved settings. Tests replace them.
    SQLYedek::Yurutucu KomutYurutucu;
    SQLServerDosyalari::Okuyucu SatirOkuyucu;
    // Close and reopen the program's own connection around a restore; unset,
    // the main connection (when it is a SQL Server one) is closed and opened
    // again in place, so the datasets keep it.
    std::function<void()> AnaBaglantiyiKapat;
    std::function<bool()> AnaBaglantiyiAc;
};

extern TfrmYedekle* frmYedekle;
