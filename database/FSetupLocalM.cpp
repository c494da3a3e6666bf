/*
 * Drives a schema scan from a window: it loads the catalog, creates the database if needed, opens
 * a connection to it and hands that to a SchemaBuild which does the work. The button, the timer
 * and closing the window all lead to taramaCalistir, which wraps the virtual taramaYap with the
 * setup, the clean-up and the log file. The build and its connection are made on demand by insaci
 * and dropped by baglantiyiKapat. Failure counts live partly in the build and partly in m_ekRapor,
 * and m_rapor is their sum. Statements let the event loop run, so m_taramada guards against a
 * second scan or a close in the middle of one.
 */
#include "database/FSetupLocalM.h"

#include "core/AyarDepo.h"
#include "core/ui/Fonk.h"
#include "core/Globals.h"
#include "core/BaglantiAyarlari.h"
#include "common/SQLServerDosyalari.h"
#include "database/VeriTabaniSQL.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using vn::database::SchemaBuild;
using vn::database::SchemaBuildReport;
using vn::db::Kind;

TFSetupLocalM* FSetupLocalM = nullptr;

namespace {

// Callers append file names directly, so the result has to end in a separator; the fallback adds
// its own, and a configured ProgramDizini must bring one.
QString programDizini()
{
    return Klasor().ProgramDizini.isEmpty() ? vn::sys::ProgramFolders::writableRoot() + u'/' : Klasor().ProgramDizini;
}

// The scan's counters as its last status line says them.
QString sonSatir(const SchemaBuildReport& r)
{
    return QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, %2 komut hatalı.")
        .arg(r.statements)
        .arg(r.failed);
}

}  // namespace

TFSetupLocalM::TFSetupLocalM(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FSetupLocalM"));
    setWindowTitle(QStringLiteral("Kurulum Yapılandırması"));
    resize(560, 420);

    PNLLoading = vn::ui::named<QFrame>(this, "PNLLoading");
    PNLLoading->setFrameShape(QFrame::StyledPanel);
    PNLLoadBaslikTXT = vn::ui::named<QLabel>(PNLLoading, "PNLLoadBaslikTXT");
    QFont kalin = PNLLoadBaslikTXT->font();
    kalin.setBold(true);
    PNLLoadBaslikTXT->setFont(kalin);
    BTNLoadKapat = vn::ui::named<QToolButton>(PNLLoading, "BTNLoadKapat");
    BTNLoadKapat->setText(QStringLiteral("X"));
    BTNLoadKapat->setVisible(false);
    PNLLoadIcerikTXT = vn::ui::named<QPlainTextEdit>(PNLLoading, "PNLLoadIcerikTXT");
    PNLLoadIcerikTXT->setReadOnly(true);
    PNLLoadIcerikTXT->setMaximumBlockCount(20000);
    DownSayac = vn::ui::named<QProgressBar>(PNLLoading, "DownSayac");
    DownSayac->setValue(0);
    LBLByteBilgi = vn::ui::named<QLabel>(PNLLoading, "LBLByteBilgi");

    auto* baslik = new QHBoxLayout;
    baslik->addWidget(PNLLoadBaslikTXT, 1);
    baslik->addWidget(BTNLoadKapat);
    auto* panel = new QVBoxLayout(PNLLoading);
    panel->addLayout(baslik);
    panel->addWidget(PNLLoadIcerikTXT, 1);
    panel->addWidget(DownSayac);
    panel->addWidget(LBLByteBilgi);

    MMBilgi = vn::ui::named<QPlainTextEdit>(this, "MMBilgi");
    MMBilgi->setReadOnly(true);
    MMBilgi->setMaximumBlockCount(20000);
    MMBilgi->setVisible(false);

    BTNTaramaBaslat = vn::ui::named<QPushButton>(this, "BTNTaramaBaslat", QStringLiteral("Kurulum Ayarlarını Denetle"));

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(PNLLoading, 1);
    ana->addWidget(MMBilgi);
    ana->addWidget(BTNTaramaBaslat, 0, Qt::AlignRight);

    TMROtoFullTaramaBasla = vn::ui::named<QTimer>(this, "TMROtoFullTaramaBasla");
    TMROtoFullTaramaBasla->setInterval(1000);

    connect(BTNTaramaBaslat, &QPushButton::clicked, this, &TFSetupLocalM::BTNTaramaBaslatClick);
    connect(TMROtoFullTaramaBasla, &QTimer::timeout, this, &TFSetupLocalM::TMROtoFullTaramaBaslaTimer);
}

TFSetupLocalM::~TFSetupLocalM()
{
    // Another instance may own the global by now, so it is cleared for this object alone.
    if (FSetupLocalM == this)
        FSetupLocalM = nullptr;
}

// Any kind other than MySQL counts as SQL Server here; a derived window for another kind has to
// override this.
Kind TFSetupLocalM::turu() const
{
    return Oturum().VeriTabaniTuru == VT_MYSQL ? Kind::MySql : Kind::SqlServer;
}

QString TFSetupLocalM::logDosyasi()
{
    return programDizini() + QStringLiteral("KurulumDenetimi.log");
}

// ---------------------------------------------------------------- window events

void TFSetupLocalM::FormCreate()
{
    // The setup folder and the maker's folder (the local copies go below it).
    QDir().mkpath(programDizini() + QStringLiteral("SetupDir"));
    QDir().mkpath(Klasor().SQLVeriDizini.isEmpty() ? vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB"))
                                          : Klasor().SQLVeriDizini);
    // Loaded early; the result can be ignored because taramaYap tries again and stops the scan if
    // there is still no catalog.
    BTNBaglaAyarDB();
}

void TFSetupLocalM::FormShow()
{
    // Resetting the flag makes FormClose owe a scan again for this showing.
    CbYapilandirmaYapildi = false;
    MMBilgi->setVisible(false);
    LoadingPNL(QStringLiteral("Kurulum Yapılandırması"),
               QStringLiteral("Denetleme Başlatı tıklayarak Kurulum ayarlarının kontrolünü başlatın "), LTOpen);
}

bool TFSetupLocalM::FormCloseQuery()
{
    // A scan under way finishes first; it closes the window itself.
    return !m_taramada;
}

void TFSetupLocalM::FormClose()
{
    // Stopped first, so the timer cannot start a scan on a window that has already closed.
    TMROtoFullTaramaBasla->stop();
    // The window never closes without one scan per showing.
    if (!CbYapilandirmaYapildi)
        taramaCalistir();
}

// ---------------------------------------------------------------- named procedures

bool TFSetupLocalM::BTNBaglaAyarDB()
{
    const QString yol = vn::database::SchemaCatalog::defaultPath();
    QString hata;
    if (yol.isEmpty()) {
        hata = QStringLiteral("Şema kataloğu bulunamadı: %1").arg(vn::database::SchemaCatalog::fileName());
    } else {
        // Read into a separate object and moved over on success, so a failed load cannot damage
        // the catalog in use.
        vn::database::SchemaCatalog yeni;
        if (yeni.load(yol, &hata)) {
            m_katalog = std::move(yeni);
            m_katalogYuklu = true;
            return true;
        }
    }
    // A catalog read before stays in use.
    if (m_katalogYuklu)
        return true;
    hataEkle(QStringLiteral("Şema kataloğu"), hata);
    return false;
}

void TFSetupLocalM::BTNDBCreate()
{
    const TKurulumBaglantisi d = baglantiDegerleri();
    // The result is dropped on purpose of the flow: failures reach the scan's total through
    // m_ekRapor, and the scan goes on to try the connection, as the database may exist already.
    DBSQLOlustur(d.serverName, d.dataBaseName, d.dbFileDir, d.dbFileName);
}

bool TFSetupLocalM::BTNFullDBTarama()
{
    // Armed before showModal, which blocks until the window closes; the timer then fires inside
    // the modal loop, and m_rapor is read after it.
    TMROtoFullTaramaBasla->start();
    if (!isShowingModal())
        showModal();
    return m_rapor.ok();
}

void TFSetupLocalM::BTNTaramaBaslatClick()
{
    // The disabled button does not hold back the timer, which can still fire while a running scan
    // processes events.
    if (m_taramada)
        return;
    taramaCalistir();
    if (!m_rapor.ok()) {
        // The user reads what failed before closing the window.
        MMBilgi->setVisible(true);
        return;
    }
    // The count stays in sight for a moment before the window closes.
    LoadingPNL(QString(), sonSatir(m_rapor), LTClose);
    // Checked after the closing pause, which processes events: if the user closed the window
    // meanwhile, neither branch has anything to do.
    if (isShowingModal())
        setModalResult(vn::ui::mrOk);
    else if (isVisible())
        close();
}

void TFSetupLocalM::TMROtoFullTaramaBaslaTimer()
{
    // The timer repeats every second, so it is stopped before the scan; otherwise it would fire
    // again during it.
    TMROtoFullTaramaBasla->stop();
    BTNTaramaBaslatClick();
}

// ---------------------------------------------------------------- the scan

void TFSetupLocalM::taramaCalistir()
{
    // While this is set, FormCloseQuery refuses to close, a second start returns at once, and
    // TabloOlustur and fnkStoredProcCreate leave the shared connection open.
    m_taramada = true;
    m_taramaOnEki = QStringLiteral("Kx_1_1_");
    CbYapilandirmaYapildi = true;
    BTNTaramaBaslat->setEnabled(false);
    // Must come before the reports are cleared: closing copies an old build's counts into
    // m_ekRapor, and they would otherwise leak into this scan.
    baglantiyiKapat();
    m_ekRapor = {};
    m_rapor = {};
    m_taramaSatirlari.clear();
    m_sonSatirYazildi = false;
    // An exception becomes a counted failure, so the steps below still run; without them
    // m_taramada would stay set and the window could not be closed.
    try {
        taramaYap();
    } catch (const std::exception& e) {
        hataEkle(QStringLiteral("Kurulum denetimi"), QString::fromLocal8Bit(e.what()));
    }
    raporuGuncelle();
    // Covers the scans that stopped early or threw, where the build did not get to write its
    // closing line.
    if (!m_sonSatirYazildi)
        durum(sonSatir(m_rapor));
    baglantiyiKapat();
    // The program's own connection learns of the new tables and columns.
    if (AnaBaglanti())
        AnaBaglanti()->invalidateMetadata();

    // The status log of this scan, for whoever has to find out what failed.
    QSaveFile log(logDosyasi());
    // QSaveFile replaces the old log on commit, so a failed write leaves the earlier file in
    // place. The lines come from m_taramaSatirlari, not MMBilgi, which drops old lines past its
    // cap and also holds those of earlier scans.
    if (log.open(QIODevice::WriteOnly | QIODevice::Text)) {
        log.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\n').toUtf8());
        log.write((m_taramaSatirlari.join(u'\n') + u'\n').toUtf8());
        log.commit();
    }
    // A clean scan's summary is left to BTNTaramaBaslatClick, which shows it during the closing
    // pause.
    if (!m_rapor.ok()) {
        ilerleme(sonSatir(m_rapor));
        ilerleme(QStringLiteral("Kurulum denetiminde %1 komut hatalı. Ayrıntılar: %2")
                     .arg(m_rapor.failed)
                     .arg(QDir::toNativeSeparators(logDosyasi())));
    }

    BTNTaramaBaslat->setEnabled(true);
    m_taramada = false;
}

// The order is fixed: database creation needs the catalog, and insaci connects to the database
// that BTNDBCreate may just have made. Each early return has already counted its failure through
// hataEkle.
void TFSetupLocalM::taramaYap()
{
    if (!BTNBaglaAyarDB())
        return;
    BTNDBCreate();
    SchemaBuild* b = insaci();
    if (!b)
        return;
    b->TaramaBaslat();
    // Set after the build returns, so an exception leaves it false and taramaCalistir writes the
    // closing line instead.
    m_sonSatirYazildi = true;
}

bool TFSetupLocalM::KurulumEksik(vn::db::Connection& c)
{
    if (!m_katalogYuklu && !BTNBaglaAyarDB())
        return false;
    return SchemaBuild::needsScan(c, m_katalog);
}

// Works inside a scan or alone. Alone, it opens its own connection and adds to the earlier counts:
// after a scan with 2 failures, a call with 1 more leaves report().failed at 3, since insaci seeds
// the new build from m_ekRapor.
bool TFSetupLocalM::TabloOlustur(const QString& SQLTableNameEki, bool AnaTablo)
{
    SchemaBuild* b = m_katalogYuklu || BTNBaglaAyarDB() ? insaci() : nullptr;
    const bool tamam = b && b->TabloOlustur(SQLTableNameEki, AnaTablo);
    raporuGuncelle();
    // Called on its own, the connection is not kept.
    if (!m_taramada)
        baglantiyiKapat();
    return tamam;
}

// Shares the build, the counting and the closing rule of TabloOlustur.
bool TFSetupLocalM::fnkStoredProcCreate(const QString& SQLTableNameEki, bool AnaTablo)
{
    SchemaBuild* b = m_katalogYuklu || BTNBaglaAyarDB() ? insaci() : nullptr;
    const bool tamam = b && b->fnkStoredProcCreate(SQLTableNameEki, AnaTablo);
    raporuGuncelle();
    // Called on its own, the connection is not kept.
    if (!m_taramada)
        baglantiyiKapat();
    return tamam;
}

bool TFSetupLocalM::DBSQLOlustur(const QString& iServerName, const QString& iDBName, const QString& iFileDir,
                                 const QString& iFileName)
{
    const Kind tur = turu();
    if (tur == Kind::Local)
        return true;
    if (tur == Kind::SqlServer && terminalMakine()) {
        vn::ui::Dialogs::message(QStringLiteral("Terminal Makinede DB oluşturma işlemi yapılamaz."));
        return false;
    }
    // A build of its own rather than insaci, because that one connects to the main database, which
    // may not exist yet.
    SchemaBuild yapici(m_katalog, tur);
    yapici.setStatusLog([this](const QString& s) { durum(s); });
    SchemaBuild::Executor sunucuda = KomutYurutucu;
    SQLServerDosyalari::Okuyucu oku = SatirOkuyucu;
    std::function<bool()> varMi;
    std::unique_ptr<vn::db::Connection> sunucu;
    // With KomutYurutucu set no connection is opened: varMi stays empty, and the reader is
    // whatever SatirOkuyucu holds.
    if (!sunucuda) {
        const TKurulumBaglantisi d = baglantiDegerleri();
        if (!d.parametreler) {
            hataEkle(QStringLiteral("CREATE DATABASE"), QStringLiteral("Veritabanı bağlantı ayarları bulunamadı."));
            return false;
        }
        // SQL Server creates databases from "Master"; MySQL from the server itself.
        const vn::db::ConnectionParams p =
            d.parametreler(iServerName, tur == Kind::SqlServer ? QStringLiteral("Master") : QString());
        QString hata;
        sunucu = vn::db::Connection::open(p, &hata);
        if (!sunucu) {
            hataEkle(QStringLiteral("CREATE DATABASE"), hata);
            return false;
        }
        // The lambdas below borrow this pointer. The connection belongs to sunucu and ends with
        // this method, so they must not be kept beyond it.
        vn::db::Connection* c = sunucu.get();
        sunucuda = [c](const QString& sql, QString* hata) {
            const bool tamam = c->exec(sql);
            if (!tamam && hata)
                *hata = c->lastError();
            return tamam;
        };
        const vn::db::Query sorgu = VeriTabaniSQL::VeriTabaniVarMi(tur, iDBName);
        varMi = [c, sorgu] { return c->scalar(sorgu).toInt() > 0; };
        oku = SQLServerDosyalari::BaglantiOkuyucusu(*c);
    }
    // The files are the server's: a folder given is the server's own, none
    // means the server's default folders.
    QString veriKlasoru = iFileDir.trimmed();
    QString logKlasoru;
    std::function<bool(const QString&)> dosyaVar;
    if (tur == Kind::SqlServer) {
        // The log folder is filled in only here; with a folder given by the caller it is passed on
        // empty.
        if (veriKlasoru.isEmpty()) {
            const SQLServerDosyalari::TSunucuKlasorleri k = SQLServerDosyalari::Klasorler(oku);
            veriKlasoru = k.veri;
            logKlasoru = k.log;
        }
        // Asked through the server's connection, since a check on this machine's disk would look
        // in the wrong place when the server is elsewhere.
        dosyaVar = [oku](const QString& yol) { return SQLServerDosyalari::DosyaVar(oku, yol); };
    }
    const bool tamam = yapici.DBSQLOlustur(iDBName, veriKlasoru, iFileName, sunucuda, varMi, dosyaVar, logKlasoru);
    // This build is local, so its counts are saved in m_ekRapor before it goes; during a scan,
    // insaci then takes them over.
    m_ekRapor.add(yapici.report());
    raporuGuncelle();
    return tamam;
}

// ---------------------------------------------------------------- connection and build

bool TFSetupLocalM::anaParametreler(vn::db::ConnectionParams* p, QString* hata) const
{
    const TKurulumBaglantisi d = baglantiDegerleri();
    // Written without a null check, so hata must point to a string, and p likewise to a parameter
    // set.
    if (!d.parametreler) {
        *hata = QStringLiteral("Veritabanı bağlantı ayarları bulunamadı.");
        return false;
    }
    *p = d.parametreler(d.serverName, d.dataBaseName);
    return true;
}

// Repeated calls share one build and one connection until baglantiyiKapat drops them; callers
// borrow the pointer and must not keep it past that.
SchemaBuild* TFSetupLocalM::insaci()
{
    if (m_insaci)
        return m_insaci.get();
    if (KomutYurutucu) {
        m_insaci = std::make_unique<SchemaBuild>(m_katalog, turu());
        m_insaci->setExecutor(KomutYurutucu);
    } else {
        vn::db::ConnectionParams p;
        QString hata;
        if (anaParametreler(&p, &hata))
            m_baglanti = vn::db::Connection::open(p, &hata);
        // One check for both failures: without parameters m_baglanti is still null from the last
        // close, and hata holds the reason in either case.
        if (!m_baglanti) {
            hataEkle(QStringLiteral("Bağlantı"), hata);
            return nullptr;
        }
        m_insaci = std::make_unique<SchemaBuild>(m_katalog, *m_baglanti);
        vn::db::Connection* c = m_baglanti.get();
        // Each statement lets the window repaint and take its clicks.
        m_insaci->setExecutor([c](const QString& sql, QString* hata) {
            // Clicks and timers can run here, between two statements, which is why the scan needs
            // its m_taramada guard.
            QCoreApplication::processEvents();
            const bool tamam = c->exec(sql);
            if (!tamam && hata)
                *hata = c->lastError();
            return tamam;
        });
    }
    m_insaci->setStatusLog([this](const QString& s) { durum(s); });
    m_insaci->setProgressLog([this](const QString& s) {
        // Drops a single trailing carriage return, so "abc\r" reaches the panel and the watcher as
        // "abc".
        const QString satir = s.endsWith(u'\r') ? s.chopped(1) : s;
        ilerleme(satir);
    });
    m_insaci->setSeedPassword(&SchemaBuild::demoSeedPassword);
    // What failed before the build (catalog, database creation) counts in its total.
    m_insaci->addToReport(m_ekRapor);
    // The build holds these counts now; left here they would be added twice, and 1 early failure
    // would be reported as 2.
    m_ekRapor = {};
    return m_insaci.get();
}

// Carries the build's counts over before dropping it, so report() stays right after the close.
// With no build, m_ekRapor is left as it is.
void TFSetupLocalM::baglantiyiKapat()
{
    if (m_insaci) {
        raporuGuncelle();
        m_ekRapor = m_rapor;
    }
    // The build goes first because it works on the connection.
    m_insaci.reset();
    m_baglanti.reset();
}

// m_rapor is rebuilt from its two sources each time, so a count added to it directly would be lost
// at the next call; add to m_ekRapor instead.
void TFSetupLocalM::raporuGuncelle()
{
    m_rapor = m_ekRapor;
    if (m_insaci)
        m_rapor.add(m_insaci->report());
}

void TFSetupLocalM::hataEkle(const QString& ne, const QString& hata)
{
    // Raises the failures but not the statements run: a scan without a catalog ends with 0 run and
    // 1 failed, and ok() must not be read from the statement count.
    ++m_ekRapor.failed;
    m_ekRapor.failures << ne + QStringLiteral(" >> ") + hata;
    raporuGuncelle();
    durum(QStringLiteral("Hata:") + hata);
    ilerleme(QStringLiteral("Hata:") + hata);
}

// Goes to the memo, to the lines of the log file and to the watcher, but not to the progress
// panel.
void TFSetupLocalM::durum(const QString& satir)
{
    MMBilgi->appendPlainText(satir);
    m_taramaSatirlari << satir;
    if (SatirIzleyici)
        SatirIzleyici(satir, true);
}

// Reaches the panel and the watcher only; these lines are not part of the log file.
void TFSetupLocalM::ilerleme(const QString& satir)
{
    LoadingPNL(QString(), satir, LTEkle);
    if (SatirIzleyici)
        SatirIzleyici(satir, false);
}

// BaglantiKaynagi, when set, replaces the settings entirely. An empty parametreler in the result
// means there is nothing to connect with, and callers must test it before calling.
TKurulumBaglantisi TFSetupLocalM::baglantiDegerleri() const
{
    if (BaglantiKaynagi)
        return BaglantiKaynagi();
    TKurulumBaglantisi d;
    d.dbFileName = QStringLiteral("VNuvestaDB");
    if (turu() == Kind::SqlServer) {
        // The live settings, saved or not.
        const TMSSQLAyarlari& a = MSSQLAyari();
        d.serverName = a.EdtServerName;
        d.dataBaseName = a.EdtDataBaseName;
        d.dbFileDir = a.EdtDBFileDir;
        d.dbFileName = a.EdtDBFileName;
        d.parametreler = [](const QString& sunucu, const QString& veriTabani) {
            // Read again at the time of the call, so the log-in is the current one even if the
            // settings changed after this struct was made.
            const TMSSQLAyarlari& a = MSSQLAyari();
            return OdbcBaglanti::Parametreler(
                OdbcBaglanti::Metin(sunucu, veriTabani, a.rbLoginInfo, a.EdtUserID, a.EdtPassword));
        };
        return d;
    }
    if (turu() != Kind::MySql)
        return d;
    // The connection in use, else the live settings.
    const vn::db::ConnectionParams p = AnaBaglanti() && AnaBaglanti()->kind() == Kind::MySql
                                           ? AnaBaglanti()->params()
                                           : MySQLAyari().BaglantiParametreleri();
    // Without a host parametreler stays empty, which callers report as missing settings.
    if (p.host.isEmpty())
        return d;
    d.serverName = p.host;
    d.dataBaseName = p.database;
    d.parametreler = [p](const QString& sunucu, const QString& veriTabani) {
        vn::db::ConnectionParams q = p;
        if (!sunucu.isEmpty())
            q.host = sunucu;
        // Replaced even when empty: DBSQLOlustur passes no database for MySQL to reach the server
        // itself, and keeping the old name would ask for a database that may not exist yet.
        q.database = veriTabani;
        return q;
    };
    return d;
}

bool TFSetupLocalM::terminalMakine() const
{
    // Without Fonk the setting cannot be read, and the machine counts as not being a terminal.
    if (!Fonk)
        return false;
    return AyarMantiksal(
        Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("0"), AIGeriYukle, false)
            .toString());
}

// ---------------------------------------------------------------- progress panel

void TFSetupLocalM::LoadingPNL(const QString& Baslik, const QString& Icerik, TLoadTipi LoadTipi)
{
    // LTOpen replaces the text while the other modes append to it. An empty Baslik keeps the title
    // that is there.
    switch (LoadTipi) {
    case LTOpen:
        PNLLoading->setVisible(true);
        if (!Baslik.isEmpty())
            PNLLoadBaslikTXT->setText(Baslik);
        PNLLoadIcerikTXT->setPlainText(Icerik);
        break;
    case LTEkle:
        PNLLoading->setVisible(true);
        PNLLoadIcerikTXT->appendPlainText(Icerik);
        break;
    case LTClose: {
        PNLLoading->raise();
        if (!Baslik.isEmpty())
            PNLLoadBaslikTXT->setText(Baslik);
        PNLLoadIcerikTXT->appendPlainText(Icerik);
        // Nobody looks at a window a test script plays.
        const int ms = vn::ui::ModalRunner::scripted() ? 0 : PNLKapanisBeklemeMs;
        QElapsedTimer bekle;
        bekle.start();
        // Keeps the window painting while it waits, handling events for up to about 50 ms a round.
        // In a scripted run ms is 0 and the loop is not entered.
        while (bekle.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        PNLLoading->lower();
        PNLLoading->setVisible(false);
        break;
    }
    }
}
