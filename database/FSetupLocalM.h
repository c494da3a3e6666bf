#pragma once

// The setup window "Kurulum Yapılandırması" of the server kinds: it creates
// (or attaches) the main database and then builds and upgrades every table,
// column, index, seed row and stored procedure from the schema catalog
// KxmSQLAyar.data, for the shared tables and once per company and period.
// The work itself is the schema build (database/SchemaBuild.h); this window
// gives it its connection, its progress panel and its status log.
//
// It serves SQL Server (ODBC) and MySQL (MariaDB), by VeriTabaniTuru; the
// local data file has its own form, TFSetupLocalMAccess, which derives from
// this window. Company, period and import creation run the build of the
// active kind unattended:
//
//   bool tamam = (VeriTabaniTuru == VT_ACCESS ? FSetupLocalMAccess : FSetupLocalM)->BTNFullDBTarama();
//   // false: some statements failed; FSetupLocalM->report() tells which.
//
// Every failed statement is counted; the scan's last status line says how
// many ran and how many failed, and report() keeps them for the caller. The
// user sees that line in the progress panel: after a clean scan for a moment
// (PNLKapanisBeklemeMs) before the window closes; after a failed one the
// window stays open and shows its status log MMBilgi (hidden otherwise).
// Each scan also writes the log to the file KurulumDenetimi.log in the
// program folder.

#include "common/SchemaBuild.h"
#include "common/SQLServerDosyalari.h"
#include "common/SchemaCatalog.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

// Modes of the progress panel.
enum TLoadTipi { LTOpen = 0, LTClose = 1, LTEkle = 2 };

// The live connection values of the scan: the connection dialog's fields.
struct TKurulumBaglantisi {
    QString serverName;    // EdtServerName
    QString dataBaseName;  // EdtDataBaseName
    QString dbFileDir;     // EdtDBFileDir: the server's folder of the data files; empty: its default
    QString dbFileName;    // EdtDBFileName: their base name
    // Parameters of a connection to a database of a server with the dialog's
    // log-in; an empty database (MySQL) or "Master" (SQL Server) is the
    // server itself.
    std::function<vn::db::ConnectionParams(const QString& sunucu, const QString& veriTabani)> parametreler;
};

class TFSetupLocalM : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFSetupLocalM(QWidget* parent = nullptr);
    ~TFSetupLocalM() override;

    // The progress panel.
    QFrame* PNLLoading = nullptr;
    QLabel* PNLLoadBaslikTXT = nullptr;
    QPlainTextEdit* PNLLoadIcerikTXT = nullptr;
    QProgressBar* DownSayac = nullptr;
    QLabel* LBLByteBilgi = nullptr;
    QToolButton* BTNLoadKapat = nullptr;  // "X": shown by the local form only
    // The status log: failures and key events, one a line; never shown.
    QPlainTextEdit* MMBilgi = nullptr;
    QPushButton* BTNTaramaBaslat = nullptr;  // "Kurulum Ayarlarını Denetle"
    // Set when the scan has run during this showing.
    bool CbYapilandirmaYapildi = false;
    // Starts the scan one second after an unattended showing.
    QTimer* TMROtoFullTaramaBasla = nullptr;

    // Named procedures.
    // Opens the schema catalog; false (and a status line) when it cannot be read.
    bool BTNBaglaAyarDB();
    // Creates or attaches the database with the connection values.
    void BTNDBCreate();
    // Arms the timer and shows the window modally unless it is showing
    // already; the scan runs after one second and closes the window (a
    // failed one leaves it to the user). True when that scan ran without a
    // failed statement.
    bool BTNFullDBTarama();
    // The scan: database creation, the shared tables and seeds, the shared
    // procedures, then every company and period; then the window closes
    // unless a statement failed.
    void BTNTaramaBaslatClick();
    void TMROtoFullTaramaBaslaTimer();

    // One table pass for one prefix (empty: the shared tables and the seeds).
    bool TabloOlustur(const QString& SQLTableNameEki, bool AnaTablo);
    // Drops and re-creates the catalog's procedures of one kind for a prefix.
    bool fnkStoredProcCreate(const QString& SQLTableNameEki, bool AnaTablo);
    // Creates or attaches the database on the server (SQL Server: refused on
    // a terminal machine; MySQL: created when missing). SQL Server: the
    // folder is the server's; without one the server's default data and
    // log folders are asked of it, and whether earlier data files are there
    // to attach too. An existing database is left alone.
    bool DBSQLOlustur(const QString& iServerName, const QString& iDBName, const QString& iFileDir,
                      const QString& iFileName);
    void LoadingPNL(const QString& Baslik, const QString& Icerik, TLoadTipi LoadTipi);
    // True when the database holds no complete scan of the catalog (a first
    // setup that was killed or failed, a catalog of another version): the
    // start-up then runs the scan. False when the catalog cannot be read.
    bool KurulumEksik(vn::db::Connection& c);

    // The prefix the scan is working on; the program's TabloOnEki is never touched.
    const QString& TaramaOnEki() const { return m_taramaOnEki; }
    // Failed statements of the last scan (or of the procedures called since).
    const vn::database::SchemaBuildReport& report() const { return m_rapor; }
    const vn::database::SchemaCatalog& katalog() const { return m_katalog; }

    // Where the connection values come from; unset, the live connection
    // settings (core/BaglantiAyarlari.h; on MySQL the connection in use first).
    std::function<TKurulumBaglantisi()> BaglantiKaynagi;
    // When set, statements go here instead of a database (texts for review
    // and tests); nothing is read from a database then but what
    // SatirOkuyucu answers (the server's folders and files).
    vn::database::SchemaBuild::Executor KomutYurutucu;
    SQLServerDosyalari::Okuyucu SatirOkuyucu;
    // Sees every line of the status log (durumSatiri true) and of the
    // progress panel as it is written (the setup wizard's memo).
    std::function<void(const QString& satir, bool durumSatiri)> SatirIzleyici;
    // How long LTClose keeps the panel up (not while a test script plays the window).
    int PNLKapanisBeklemeMs = 1000;

    // The database kind this window builds.
    virtual vn::db::Kind turu() const;
    // The status log's file.
    static QString logDosyasi();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    // The scan's own steps after the prefix, the check box and the button.
    virtual void taramaYap();
    // Parameters of the main database; false (with the reason) when there are none.
    virtual bool anaParametreler(vn::db::ConnectionParams* p, QString* hata) const;
    // The build on the main database (or on KomutYurutucu) with the window's
    // sinks, made on first use in a scan; null (and a counted failure) when
    // the database cannot be opened.
    vn::database::SchemaBuild* insaci();
    // Counts a failure that is not a statement (no catalog, no connection)
    // and writes "Hata:" + the text to the status log and the panel.
    void hataEkle(const QString& ne, const QString& hata);
    void durum(const QString& satir);
    void ilerleme(const QString& satir);

    vn::database::SchemaCatalog m_katalog;
    bool m_katalogYuklu = false;
    vn::database::SchemaBuildReport m_rapor;
    QString m_taramaOnEki;
    bool m_taramada = false;
    bool m_sonSatirYazildi = false;  // the build wrote the scan's last line

private:
    void taramaCalistir();
    void raporuGuncelle();
    void baglantiyiKapat();
    TKurulumBaglantisi baglantiDegerleri() const;
    bool terminalMakine() const;

    std::unique_ptr<vn::db::Connection> m_baglanti;
    std::unique_ptr<vn::database::SchemaBuild> m_insaci;
    vn::database::SchemaBuildReport m_ekRapor;  // failures outside m_insaci
    QStringList m_taramaSatirlari;             // status lines of this scan
};

extern TFSetupLocalM* FSetupLocalM;
