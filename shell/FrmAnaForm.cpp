/*
 * Carries the program from creation to exit: the constructor lays out the window and prepares
 * folders, settings and services, FormShow connects and logs in, and timers run the work that
 * follows. The connection is owned here in BaglaAnaConnSQL and published through SetAnaBaglanti,
 * while the login datasets are borrowed from AktifOturum. A start-up step that cannot go on calls
 * bitir, whose exit code the program block reads through cikisKodu. BTNGirisAyarlari is the shared
 * set-up after a login, run once after the splash and again after a company change.
 */
#include "shell/FrmAnaForm.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CtrlVadeliHareketList.h"
#include "accounts/FCallerID.h"
#include "core/AktifOturum.h"
#include "core/AyarDepo.h"
#include "core/BaglantiAdimi.h"
#include "core/ui/AyarDosyasiErisimi.h"
#include "core/ui/CoreServices.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmAyarlar.h"
#include "core/ui/WebSayfa.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ui/KontrolData.h"
#include "core/MailAyari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "shell/AltTablar.h"
#include "shell/FrmBildirim.h"
#include "shell/FrmMenuler.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmDBCreateACC.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmHakkinda.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "database/FrmServerClientAyar.h"
#include "database/FrmYedekle.h"
#include "database/VeriTabaniSQL.h"
#include "platform/db/Dataset.h"
#include "platform/report/DataSource.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/HttpClient.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/sys/RegistryStore.h"
#include "platform/ui/Click.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMovie>
#include <QPixmap>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>


TFrmAnaForm* FrmAnaForm = nullptr;

namespace {

// The current row's id; 0 without a row.
int aktifID(vn::db::Dataset* ado, const QString& alan)
{
    if (!ado || !ado->isOpen() || ado->isEmpty())
        return 0;
    return ado->field(alan).asInteger();
}

// Files of business data and secrets made before the program kept them the
// owner's only: the data file with its engine files, the settings file and
// the daily copies.
void dosyaIzinleriniOnar()
{
    vn::sys::makeDatabaseOwnerOnly(TAyarDepo::AyarDosyaYolu());
    vn::sys::makeDatabaseOwnerOnly(Klasor().VeriDosyaYolu);
    const QDir yedekler(Klasor().SQLYedekDizini);
    for (const QString& ad : yedekler.entryList({QStringLiteral("*.data"), QStringLiteral("*.tmp"), QStringLiteral("*.bak")},
                                                QDir::Files | QDir::Hidden))
        vn::sys::makeOwnerOnly(yedekler.filePath(ad));
}

// A local data file whose schema build never completed (cut off, failed,
// or of an older catalog). A file that cannot be opened is left to the
// connection step, which reports it.
bool yerelKurulumEksik(const QString& yol)
{
    // A missing file answers false because veriTabaninaBaglan tests for that case itself.
    if (!FSetupLocalMAccess || !QFileInfo(yol).isFile())
        return false;
    // The probe has its own connection, which ends with this function, before the setup window or
    // DBBaglaAccess opens the file.
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = yol;
    auto c = vn::db::Connection::open(p);
    return c && FSetupLocalMAccess->KurulumEksik(*c);
}

// The same for a server database: the scan runs unattended before the login.
void sunucuKurulumunuTamamla(vn::db::Connection* c)
{
    // Nothing happens without a connection or when the schema is complete, so a normal start pays
    // only for the check.
    if (c && FSetupLocalM && FSetupLocalM->KurulumEksik(*c))
        FSetupLocalM->BTNFullDBTarama();
}

}  // namespace

TFrmAnaForm::TFrmAnaForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmAnaForm"));
    setWindowTitle(QStringLiteral("Velkora Nuvesta"));
    resize(1024, 700);

    auto* merkez = new QWidget(this);
    auto* ana = new QVBoxLayout(merkez);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);

    PNLAnaMenu = vn::ui::named<QFrame>(merkez, "PNLAnaMenu");
    auto* menuSirasi = new QHBoxLayout(PNLAnaMenu);
    menuSirasi->setContentsMargins(0, 0, 0, 0);
    ana->addWidget(PNLAnaMenu);

    auto* ust = new QHBoxLayout;
    imgLogo = vn::ui::named<QLabel>(merkez, "imgLogo");
    imgLogo->setFixedSize(160, 64);
    // The picture is stretched to the fixed 160 x 64, whatever the proportions of the logo file.
    // It stays hidden until fnkBulAktifSirketDonem has loaded one.
    imgLogo->setScaledContents(true);
    imgLogo->setVisible(false);
    LBLNetDBUyari = vn::ui::named<QLabel>(merkez, "LBLNetDBUyari");
    LBLNetDBUyari->setVisible(false);
    img_BizeUlasin = vn::ui::named<QLabel>(merkez, "img_BizeUlasin");
    img_Reklam = vn::ui::named<QLabel>(merkez, "img_Reklam");
    ust->addWidget(imgLogo);
    ust->addWidget(LBLNetDBUyari);
    ust->addStretch();
    ust->addWidget(img_Reklam);
    ust->addWidget(img_BizeUlasin);
    ana->addLayout(ust);

    PNLOrtaPanel1 = vn::ui::named<QFrame>(merkez, "PNLOrtaPanel1");
    // This layout and the one of pnlAltTablar start empty: the panels of frmBildirim and the page
    // control of frmAltTablar are moved in after the login.
    PNLOrtaPanel1->setLayout(new QHBoxLayout);
    ana->addWidget(PNLOrtaPanel1, 1);
    pnlAltTablar = vn::ui::named<QFrame>(merkez, "pnlAltTablar");
    pnlAltTablar->setLayout(new QVBoxLayout);
    ana->addWidget(pnlAltTablar);
    setCentralWidget(merkez);

    for (QLabel* resim : {img_BizeUlasin, img_Reklam})
        resim->setCursor(Qt::PointingHandCursor);
    vn::ui::onClick(img_BizeUlasin, [this] { img_BizeUlasinClick(); }, this);
    vn::ui::onClick(img_Reklam, [this] { img_ReklamClick(); }, this);
    vn::ui::onClick(LBLNetDBUyari, [this] { LBLNetDBUyariClick(); }, this);

    auto zamanlayici = [this](const QString& ad, int ms, bool tekSefer) {
        auto* t = new QTimer(this);
        t->setObjectName(ad);
        t->setInterval(ms);
        t->setSingleShot(tekSefer);
        return t;
    };
    BirKezCalisIlkAyar = zamanlayici(QStringLiteral("BirKezCalisIlkAyar"), 1000, true);
    // The first tick comes after 4 seconds; TmrWebReklamTimer then stretches the interval to 5
    // minutes.
    TmrWebReklam = zamanlayici(QStringLiteral("TmrWebReklam"), 4000, false);
    tmrOnShow = zamanlayici(QStringLiteral("tmrOnShow"), 100, true);
    TMRAjanda = zamanlayici(QStringLiteral("TMRAjanda"), 5000, true);
    connect(BirKezCalisIlkAyar, &QTimer::timeout, this, &TFrmAnaForm::BirKezCalisIlkAyarTimer);
    connect(TmrWebReklam, &QTimer::timeout, this, &TFrmAnaForm::TmrWebReklamTimer);

    // Defaults only, so that both lists are filled before FormCreate runs; it replaces LBDBAyar
    // with the values DBAyarIniYukle returns and takes the version text from LBNuvestaMainIni.
    LBDBAyar = DBAyarVarsayilan();
    LBNuvestaMainIni = NuvestaMainIniVarsayilan();

    // Both slots capture this window, so the destructor has to empty them before the object is
    // gone.
    Servis::SirketDonemDegistir = [this] { return SirketDonemDegistir(); };
    Servis::BTNAyarlarUygula = [this] { BTNAyarlarUygula(); };
    FormCreate();
}

// The order follows who uses whom: slots and timers that could call back, then windows, datasets
// and services, and the connection last. The service windows were created with this window as
// parent; left to Qt, they would be deleted in the base destructor, after the connection had
// closed.
TFrmAnaForm::~TFrmAnaForm()
{
    Servis::SirketDonemDegistir = nullptr;
    // The menu's parts live in this window.
    delete FrmMenuler;
    Servis::BTNAyarlarUygula = nullptr;
    BirKezCalisIlkAyar->stop();
    TmrWebReklam->stop();
    // The service windows end with the main window, their globals with them.
    delete frmYedekle;
    frmYedekle = nullptr;
    delete FrmServerClientAyar;
    FrmServerClientAyar = nullptr;
    delete frmDBCreateACC;
    frmDBCreateACC = nullptr;
    // The report source wraps ADOAktifSirket, so it goes before the services shut down.
    AktifSirket.reset();
    delete AdoMailAyar;
    AdoMailAyar = nullptr;
    // These four are borrowed pointers and are only cleared here; AdoMailAyar above was made by
    // this window and is deleted.
    AdoAktifUser = adoAktifUserYetki = ADOAktifSirket = AdoAktifDonem = nullptr;
    CoreServices::shutdown();
    BaglaAnaConnSQL.reset();
    if (FrmAnaForm == this)
        FrmAnaForm = nullptr;
}

// ---------------------------------------------------------------- creation

void TFrmAnaForm::FormCreate()
{
    // Every file the program makes holds business data or may: the owner's only.
    vn::sys::restrictNewFilesToOwner();
    // Fixed values; the program folder first, the settings file lives in it.
    ProgramDegerleriniKur();
    Klasor().ProgramDizini = vn::sys::ProgramFolders::writableRoot();
    // File names are appended to ProgramDizini without a separator, as in GuncellemeIsaretDosyasi,
    // so it has to end in a slash.
    if (!Klasor().ProgramDizini.endsWith(u'/'))
        Klasor().ProgramDizini += u'/';

    frmDBCreateACC = vn::ui::Form::create<TfrmDBCreateACC>(this);
    frmDBCreateACC->btnCreateACC();

    LBDBAyar = DBAyarIniYukle();

    SetAnaBaglanti(nullptr);
    BaglaAnaConnSQL.reset();
    Oturum().BaglantiMetni.clear();

    // This must precede the next lines, which read AktifOturum. The services start without a
    // connection; a later baglantiyiAc publishes one.
    CoreServices::init(nullptr);
    AdoAktifUser = AktifOturum->AdoAktifUser;
    adoAktifUserYetki = AktifOturum->adoAktifUserYetki;
    ADOAktifSirket = AktifOturum->ADOAktifSirket;
    AdoAktifDonem = AktifOturum->AdoAktifDonem;
    AktifSirket = std::make_unique<vn::report::DatasetSource>(ADOAktifSirket);
    AdoMailAyar = new vn::db::Dataset(nullptr, this);
    AdoMailAyar->setName(QStringLiteral("AdoMailAyar"));
    FrmServerClientAyar = vn::ui::Form::create<TFrmServerClientAyar>(this);
    frmYedekle = vn::ui::Form::create<TfrmYedekle>(this);

    Oturum().AktifKasiyerID = 0;
    ProgramBilgi().SurumTXT = LBNuvestaMainIni.value(1);

    BTNKlasorCTRL();
    dosyaIzinleriniOnar();

    // The library search folders of the original have no counterpart here:
    // Qt finds its plugins and TLS library itself.
    IniFile_ProgAyarlar = std::make_unique<vn::sys::IniFile>(Klasor().ProgramDizini + QStringLiteral("AyarlarP.ini"));
    IniFile_ProgAyarlar->setBoolWords({QStringLiteral("TRUE"), QStringLiteral("YES"), QStringLiteral("Y")},
                                      {QStringLiteral("FALSE"), QStringLiteral("NO"), QStringLiteral("N")});
    IniFile_ProgAyarlar->setWriteBoolAsWords(true);
    IniFile_ProgAyarlar->setAutoSave(true);
}

void TFrmAnaForm::BTNKlasorCTRL()
{
    KlasorleriHazirla();
}

QString TFrmAnaForm::GuncellemeIsaretDosyasi()
{
    // While this file exists, the SQL Server and local branches of veriTabaninaBaglan show their
    // setup window; they remove it afterwards.
    return Klasor().ProgramDizini + QStringLiteral("_update.file");
}

QString TFrmAnaForm::AnaFormBasligi(int veriTabaniTuru)
{
    // The local type is the default, so an unknown number also reads Acc. For SQL Server and a
    // version text 1.0 the title ends in "Sürüm: msSQL- 1.0".
    QString tur = QStringLiteral("Acc");
    if (veriTabaniTuru == VT_MSSQL)
        tur = QStringLiteral("msSQL");
    else if (veriTabaniTuru == VT_MYSQL)
        tur = QStringLiteral("mySQL");
    return QStringLiteral("Velkora Nuvesta -Sürüm: ") + tur + QStringLiteral("- ") + ProgramBilgi().SurumTXT;
}

// A negative m_cikisKodu means the program is still running, so the codes passed in have to be 0
// or above. Calistir tests the same sign to decide whether to enter the message loop. Hiding the
// window sends no close event, so ProgramiBitir is not entered a second time.
void TFrmAnaForm::bitir(int kod)
{
    // The first end counts; the program block returns it from main().
    if (m_cikisKodu < 0)
        m_cikisKodu = kod;
    BirKezCalisIlkAyar->stop();
    TmrWebReklam->stop();
    hide();
    // Inside the event loop (a company change) the loop ends with the code;
    // during the start-up the program block sees cikisKodu() and never runs it.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(m_cikisKodu);
}

// ---------------------------------------------------------------- showing

void TFrmAnaForm::FormShow()
{
    // On false, bitir has already stored the exit code; the window stays hidden and Calistir
    // returns that code.
    if (!btnOnShow())
        return;
    TmrWebReklam->start();
    showMaximized();
}

// Runs the start-up in a fixed order: settings, connection, locale, login, active company and
// user, menus. Every return of false comes after a call of bitir, here or in veriTabaninaBaglan,
// and a new early exit has to keep to that, or Calistir would enter the message loop with no
// window shown.
bool TFrmAnaForm::btnOnShow()
{
    btnAyarYukle();

    if (!veriTabaninaBaglan())
        return false;

    // IniFile_ProgAyarlar needs no reload: it reads its file again whenever
    // the file changed.
    LocalizerYukle();

    // For SQL Server veriTabaninaBaglan answers true even without a connection. This is the second
    // and last try, made after the user has been through the settings and setup windows that the
    // first failure opened.
    if (Oturum().VeriTabaniTuru == VT_MSSQL && !BaglaAnaConnSQL && !DBBaglanSQL()) {
        bitir(CikisBaglantiHatasi);
        return false;
    }

    bool girdi = false;
    // An exception in the login counts as a failed login and takes the same way out, with its
    // message and exit code.
    try {
        girdi = FrmGirisPanel && FrmGirisPanel->fnkUserGiris();
    } catch (...) {
        girdi = false;
    }
    // Giving up is told apart from a wrong login: it ends with CikisNormal, shows no message and
    // leaves the stored AutoGirisOK alone, which the next branch resets to 0.
    if (!girdi && FrmGirisPanel && FrmGirisPanel->CikisIstendi) {
        bitir(CikisNormal);
        return false;
    }
    if (!girdi) {
        if (Fonk)
            Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AutoGirisOK"), QStringLiteral("0"), AIKaydet, false);
        vn::ui::Dialogs::message(QStringLiteral("Hatalı kullanıcı girişi!"));
        bitir(CikisHataliGiris);
        return false;
    }

    // The active user has to be known before MenuleriPasifYap, which applies the module rights.
    aktifGirisiKur();
    MenuleriPasifYap();
    LBLNetDBUyari->setVisible(false);
    setWindowTitle(AnaFormBasligi(Oturum().VeriTabaniTuru));
    // The timer can fire only once an event loop runs, so FormShow gets to show the window before
    // the splash and the slower set-up begin.
    BirKezCalisIlkAyar->start();
    btnFr3Copy();
    btnSaveRegedit();
    return true;
}

// Opens the database of the configured type, running the setup window or the schema scan first
// where needed. False means bitir was already called. True is no proof of a connection for SQL
// Server, so btnOnShow looks at BaglaAnaConnSQL again.
bool TFrmAnaForm::veriTabaninaBaglan()
{
    const QString isaret = GuncellemeIsaretDosyasi();
    switch (Oturum().VeriTabaniTuru) {
    case VT_MSSQL: {
        if (QFileInfo::exists(isaret)) {
            vn::ui::Dialogs::message(
                QStringLiteral("Yeni Bir kurulum tespit edildi!\rMicrosoft SQL kurulu ve yapılanmasının doğru "
                               "olduğunu düşünüyorsanız bu bülümü geçebilirsiniz.\r"));
            if (FSetupLocalM)
                FSetupLocalM->showModal();
            // The marker goes whatever the user did in the setup window, so the question comes
            // once per marker.
            QFile::remove(isaret);
        }
        // The scan needs an open connection and has to finish before the login reads the tables.
        if (DBBaglanSQL())
            sunucuKurulumunuTamamla(BaglaAnaConnSQL.get());
        // The backup name carries only the day, so a second start on the same day asks for the
        // same name again.
        if (frmYedekle)
            frmYedekle->DBYedekle(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                      QStringLiteral("-VNuestaSQLDB"),
                                  QString(), DBiBackup);  // the server's own backup folder
        // A connection still closed is tried once more after the localizer.
        return true;
    }
    case VT_MYSQL:
        // dbBaglanMySQL repeats its tries itself, so false means the user left the settings window
        // without OK or that window does not exist.
        if (dbBaglanMySQL()) {
            sunucuKurulumunuTamamla(BaglaAnaConnSQL.get());
            return true;
        }
        // No login can succeed without the connection.
        bitir(CikisBaglantiHatasi);
        return false;
    default:
        // The copy is taken first, while neither the setup window nor the main connection has
        // touched the data file.
        if (frmYedekle)
            frmYedekle->DBYedekleAccess();
        // Any one reason is enough: no data file, the update marker, or an unfinished schema. The
        // schema test stands last because it has to open the file, which the tests before it
        // avoid.
        if (!QFileInfo::exists(Klasor().VeriDosyaYolu) || QFileInfo::exists(isaret)
            || yerelKurulumEksik(Klasor().VeriDosyaYolu)) {
            vn::ui::Dialogs::message(
                QStringLiteral("Veri Tabanı yapılandırması \rveya Güncelleme Yapılmış denetleme gerekiyor.\r"));
            if (FSetupLocalMAccess)
                FSetupLocalMAccess->showModal();
            QFile::remove(isaret);
        }
        if (DBBaglaAccess())
            return true;
        bitir(CikisBaglantiHatasi);
        return false;
    }
}

// Replaces the shared connection. The published pointer is cleared before the old object is
// destroyed, so nobody can reach a dead connection through it, and the old one is closed before
// the new one opens. After a failure both stay null and hata holds the reason. p must not belong
// to the current connection, which is gone by the time p is used.
bool TFrmAnaForm::baglantiyiAc(const vn::db::ConnectionParams& p, const QString& metin, QString* hata)
{
    Oturum().BaglantiMetni = metin;
    SetAnaBaglanti(nullptr);
    BaglaAnaConnSQL.reset();
    BaglaAnaConnSQL = vn::db::Connection::open(p, hata);
    SetAnaBaglanti(BaglaAnaConnSQL.get());
    return BaglaAnaConnSQL != nullptr;
}

void TFrmAnaForm::baglantiMesaji(const QString& mesaj)
{
    MMLog << BaglantiLogSatiri(mesaj);
}

bool TFrmAnaForm::DBBaglaAccess()
{
    // The settings are loaded again on each call, so a change made in a settings window counts at
    // the next try.
    TerminalAyari() = TTerminalAyarlari::Yukle(TerminalAyari(), AyarDosyasiOkuyucu());
    // Kept because VeriDosyaYolu is overwritten below with the planned path, and the error branch
    // needs to know whether that was this machine's own file.
    const QString kendiDosyasi = Klasor().VeriDosyaYolu;
    const TBaglantiPlani plan = AccessBaglantiPlani(TerminalAyari(), kendiDosyasi);
    // A warning does not stop the connection; only plan.tamam decides whether it is tried.
    if (!plan.uyari.isEmpty()) {
        baglantiMesaji(plan.uyari);
        vn::ui::Dialogs::message(plan.uyari);
    }
    Klasor().VeriDosyaYolu = plan.veriDosyaYolu;
    QString hata = plan.hata;
    // hata starts as the plan's own error and is replaced only when an opening was really tried,
    // so the lines below report the right cause in both cases.
    if (plan.tamam && baglantiyiAc(plan.params, plan.metin, &hata))
        return true;
    Oturum().BaglantiMetni = plan.metin;
    baglantiMesaji(hata);
    // Without a usable plan no file was opened, so the message about an unreadable data file would
    // be wrong here.
    if (!plan.tamam) {
        vn::ui::Dialogs::message(hata);
        return false;
    }
    // The file is there and the engine cannot read it: nothing is touched,
    // the user learns which copy to go back to.
    const bool kendi = plan.veriDosyaYolu == kendiDosyasi;
    // A backup is named only for this machine's own file. When the path leads elsewhere, the
    // copies here belong to another data file, and the name and folder stay empty.
    vn::ui::Dialogs::warning(QString(),
                             BozukVeriDosyasiMesaji(plan.veriDosyaYolu, kendi ? TfrmYedekle::EnYeniAccessYedegi() : QString(),
                                                    kendi ? TfrmYedekle::YedekKlasoru() : QString(), hata));
    return false;
}

// Makes one try. After a failure it leads the user through the settings and setup windows and
// still returns false, even if the cause is now removed: the caller has to call again, and that
// call loads the settings afresh.
bool TFrmAnaForm::DBBaglanSQL()
{
    MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari(), AyarDosyasiOkuyucu());
    const TBaglantiPlani plan = MSSQLBaglantiPlani(MSSQLAyari());
    QString hata;
    if (baglantiyiAc(plan.params, plan.metin, &hata))
        return true;
    baglantiMesaji(hata);
    vn::ui::Dialogs::message(
        QStringLiteral("DB Baglantı Hatası :\rBağlantı Ayarlarınızı Kontrol için Panel Yönlendirileceksiniz\r") + hata);
    if (FrmMSSQLConn)
        FrmMSSQLConn->showModal();
    if (FSetupLocalM)
        FSetupLocalM->showModal();
    return false;
}

bool TFrmAnaForm::dbBaglanMySQL()
{
    // Until it connects or the user gives up: the settings window after
    // every failure, and the setup window when the server has no database
    // of that name yet.
    for (;;) {
        // Loading inside the loop is what lets values saved in the settings window take effect in
        // the next round.
        MySQLAyari() = TMySQLAyarlari::Yukle(MySQLAyari(), AyarDosyasiOkuyucu());
        const TBaglantiPlani plan = MySQLBaglantiPlani(MySQLAyari());
        QString hata;
        if (baglantiyiAc(plan.params, plan.metin, &hata))
            return true;
        baglantiMesaji(hata);
        vn::ui::Dialogs::message(QStringLiteral("MYSQL bağlantı Hatası\r") + hata);
        // Any answer but OK ends the loop, and so does a missing settings window, which would
        // otherwise repeat the same failure forever.
        if (!FrmMySQLConn || FrmMySQLConn->showModal() != vn::ui::mrOk)
            return false;
        // The setup window opens only when the database itself is missing; with any other cause
        // the next round simply tries the new settings.
        if (FSetupLocalM && MySQLVeriTabaniEksik(MySQLAyari().BaglantiParametreleri()))
            FSetupLocalM->showModal();
    }
}

void TFrmAnaForm::LocalizerYukle()
{
    // Our controls carry their Turkish texts and Qt's own texts come from its
    // translation (loaded with the application); what is left is the locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

// ---------------------------------------------------------------- active login

QString TFrmAnaForm::fnkBulAktifSirketDonem(int SirketID, int DonemID)
{
    const TDegerSonuc<QString> onEk = AktifOturum->fnkBulAktifSirketDonem(SirketID, DonemID);
    SonucGoster(onEk);
    // Hidden first, so that the previous company's logo does not stay when the new one has no file
    // or its file cannot be loaded.
    imgLogo->setVisible(false);
    const QString logo = AktifOturum->AktifLogoDosyasi();
    QPixmap resim;
    if (!logo.isEmpty() && resim.load(logo)) {
        imgLogo->setPixmap(resim);
        imgLogo->setVisible(true);
    }
    return onEk.deger;
}

void TFrmAnaForm::fnkBulAktifUser(int iUserID)
{
    SonucGoster(AktifOturum->fnkBulAktifUser(iUserID));
}

// Call this only after fnkUserGiris returned true: FrmGirisPanel is used without a test, and its
// datasets supply the chosen rows. A dataset without a row passes id 0. The prefix stored here
// goes into the table names of later statements.
void TFrmAnaForm::aktifGirisiKur()
{
    Oturum().TabloOnEki = fnkBulAktifSirketDonem(aktifID(FrmGirisPanel->ADOSirket, QStringLiteral("SirketID")),
                                        aktifID(FrmGirisPanel->AdoCalismaYili, QStringLiteral("DonemID")));
    fnkBulAktifUser(aktifID(FrmGirisPanel->AdoUser, QStringLiteral("KullaniciID")));
}

// Runs the login again inside the running program. There is no return to the old company: giving
// up or failing ends the program through bitir. After a success the set-up that follows every
// login is repeated for the new company and period.
bool TFrmAnaForm::SirketDonemDegistir()
{
    bool girdi = false;
    try {
        girdi = FrmGirisPanel && FrmGirisPanel->fnkUserGiris();
    } catch (...) {
        girdi = false;
    }
    if (!girdi) {
        bitir(FrmGirisPanel && FrmGirisPanel->CikisIstendi ? CikisNormal : CikisHataliGiris);
        return false;
    }
    aktifGirisiKur();
    // The new user's module rights count at once, and the till's cashier of
    // the old company (its CariID names another card or none) is logged out.
    if (FrmMenuler)
        FrmMenuler->fnkModulYetkiUygula();
    Oturum().AktifKasiyerID = 0;
    // The slot is tested first because the subsystem behind it may not have filled it.
    if (Servis::KasiyerOturumKapat.kurulu())
        Servis::KasiyerOturumKapat();
    BTNGirisAyarlari();
    return true;
}

// Asks each visible program window to close and stops at the first that refuses, returning false
// with the program still running; windows closed before it stay closed. Modal windows are passed
// over. The main window is no vn::ui::Form, so the loop skips it and bitir hides it.
bool TFrmAnaForm::ProgramiBitir()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<vn::ui::Form*>(w);
        if (!f || !f->isVisible() || f->isShowingModal())
            continue;
        if (!f->close())
            return false;
    }
    bitir(CikisNormal);
    return true;
}

void TFrmAnaForm::closeEvent(QCloseEvent* e)
{
    // Once an exit code is set the close goes through without further questions. Otherwise
    // ProgramiBitir decides, and a refusal by any window keeps the main window open.
    if (m_cikisKodu < 0 && !ProgramiBitir())
        e->ignore();
}

// ---------------------------------------------------------------- registry

void TFrmAnaForm::btnSaveRegedit()
{
    const bool terminal = TerminalAyari().CBAnaMakineyeBaglan;
    const QString kok = TerminalAyari().edtDBYoluServer;

    vn::sys::RegistryStore kayit;
    kayit.setString(QStringLiteral("versiyon"), ProgramBilgi().SurumTXT);
    kayit.setString(QStringLiteral("versiyonTXT"), ProgramBilgi().SurumTXT);
    kayit.setString(QStringLiteral("DBType"), DBAyarKelimesi(Oturum().VeriTabaniTuru));
    kayit.setString(QStringLiteral("AktifDizinExe"), Klasor().ProgramDizini);
    kayit.setBool(QStringLiteral("AnaMakineyeBaglan"), terminal);
    kayit.setString(QStringLiteral("AnaMakineRoot"), kok);

    // The same values are kept in memory for the running program.
    ProgramBilgi().tProgramINFO_Aktif.surumTXT = ProgramBilgi().SurumTXT;
    ProgramBilgi().tProgramINFO_Aktif.aktifDizinExe = Klasor().ProgramDizini;
    ProgramBilgi().tProgramINFO_Aktif.anaMakineBaglan = terminal;
    ProgramBilgi().tProgramINFO_Aktif.anaMakineRoot = kok;

    if (Oturum().VeriTabaniTuru == VT_MSSQL && BaglaAnaConnSQL) {
        // Errors of this part are ignored: the values are for other tools.
        static const char* const kAlanlar[] = {"ServerName",   "MachineName", "InstanceName", "ProductVersion",
                                               "ProductLevel", "Edition",     "EngineEdition"};
        // A second connection with the same parameters keeps this query apart from the main
        // connection; if it cannot be opened, the server values are left as they were.
        if (auto c = vn::db::Connection::open(BaglaAnaConnSQL->params())) {
            QSqlQuery q = c->query(VeriTabaniSQL::SunucuOzellikleri());
            if (q.isActive() && q.next()) {
                vn::sys::RegistryStore sunucu = kayit.subKey(QStringLiteral("msSQL"));
                // Each name serves both as the column of the query's result and as the registry
                // value, so the two have to stay spelled alike.
                for (const char* alan : kAlanlar)
                    sunucu.setString(QLatin1String(alan), q.value(QLatin1String(alan)).toString());
            }
        }
    }
    kayit.sync();
}

// ---------------------------------------------------------------- after the login

void TFrmAnaForm::BirKezCalisIlkAyarTimer()
{
    BirKezCalisIlkAyar->stop();
    BTNAcilisForm();
    BTNGirisAyarlari();
    // Last, because the download holds the window until it ends or runs into its limits. An empty
    // address returns at once.
    fnkImgWebDownload(CoreAyarOku(QStringLiteral("IletisimResmiAdresi"), QString()), img_BizeUlasin);
}

void TFrmAnaForm::BTNAcilisForm()
{
    // The splash keeps its texts and closes; module windows are made on first use.
    auto* acilis = vn::ui::Form::create<TFrmHakkinda>(this);
    acilis->BTNIlkEkranClick();
    // Started before showModal, which comes back only when the splash has closed.
    acilis->Timer2->start();
    acilis->showModal();
    acilis->Timer2->stop();
    acilis->BTNEkranBitisClick();
}

// Every step here has to bear being repeated, since a company change runs the whole list again in
// the same session. The initial records and the cash box and account type checks come before the
// lists and panels, and the bottom tabs are filled last.
void TFrmAnaForm::BTNGirisAyarlari()
{
    vn::ui::WaitCursor bekle;
    CtrlIlkKayitlar();
    BTNKasaBankaVarMi();
    BTNHesapTuruKontrol();
    BTNAcMailList();
    fnkCtrlVadeliHareket1(QDate::currentDate());
    BTNAyarlarUygula();
    BtnCallerIdBaslat();
    BTNFormdaYerlestir();
    // Starting a running timer begins its wait anew, with the interval it has now: 4 seconds
    // before the first tick, 5 minutes after it.
    TmrWebReklam->start();
    btnAltTabBaslat();
}

void TFrmAnaForm::BTNAcMailList()
{
    SonucGoster(MailSatiriHazirla(*AdoMailAyar));
}

void TFrmAnaForm::BTNAyarlarUygula()
{
    FormGetir(frmBildirim)->BTNAyarlarUygula();
}

void TFrmAnaForm::TmrWebReklamTimer()
{
    btnacWebHaber();
    // The panel needs both the user's option and a news address. It is decided on every tick, so a
    // changed option shows at the next one.
    if (frmAltTablar)
        frmAltTablar->PNLWebHaber->setVisible(cbWebHaberGoster() && frmAltTablar->HaberAdresiVar());
    // Only the first tick is early; from here on the news is asked for every 300000 ms, which is 5
    // minutes.
    TmrWebReklam->setInterval(300000);
}

// Loads a GIF and plays it in the label, waiting for the answer. On any failure it returns false
// and the label keeps what it showed before.
bool TFrmAnaForm::fnkImgWebDownload(const QString& imgURL, QLabel* imageSource)
{
    if (imgURL.isEmpty() || !imageSource)
        return false;
    vn::sys::HttpClient http;
    http.setTimeout(10000);
    // The window waits for the picture: a server that sends it drop by drop
    // must not hold the program.
    http.setTimeLimit(WebResimSureSiniriMs);
    // An answer may hold at most 8 x 1024 x 1024 = 8388608 bytes.
    http.setMaxBodySize(8 * 1024 * 1024);
    const vn::sys::HttpResponse cevap = http.get(QUrl(imgURL));
    if (!cevap.ok)
        return false;
    // QMovie reads its frames from the buffer while it plays, so the buffer has to live as long as
    // the film. Both get the label as parent and end with it.
    auto* tampon = new QBuffer(imageSource);
    tampon->setData(cevap.body);
    tampon->open(QIODevice::ReadOnly);
    auto* film = new QMovie(tampon, QByteArrayLiteral("gif"), imageSource);
    // A body that is no GIF, such as an error page, ends here. The film goes before the buffer it
    // reads from.
    if (!film->isValid()) {
        delete film;
        delete tampon;
        return false;
    }
    // The new film is set before the old one is deleted, so the label never points at a deleted
    // film.
    QMovie* eski = imageSource->movie();
    imageSource->setMovie(film);
    film->start();
    // Only a film and buffer owned by the label are deleted, as those of an earlier call are. The
    // device is fetched first because it cannot be asked for once the film is gone.
    if (eski && eski->parent() == imageSource) {
        QIODevice* eskiTampon = eski->device();
        delete eski;
        if (eskiTampon && eskiTampon->parent() == imageSource)
            delete eskiTampon;
    }
    return true;
}

void TFrmAnaForm::img_BizeUlasinClick()
{
    WebSayfa::SayfaAc(WebSayfa::IletisimAdresi());
}

void TFrmAnaForm::img_ReklamClick()
{
    WebSayfa::SayfaAc(WebSayfa::UreticiAdresi());
}

void TFrmAnaForm::LBLNetDBUyariClick()
{
    WebSayfa::YardimAc(94);
}

// ---------------------------------------------------------------- steps of windows not built yet

void TFrmAnaForm::btnAyarYukle()
{
    FormGetir(FrmAyarlar)->btnAyarYukleClick();
}
void TFrmAnaForm::MenuleriPasifYap()
{
    // FormGetir makes the menu window on first use and fills the global, which is why the next
    // line can use FrmMenuler directly. The module rights are applied last, on top of the passive
    // state.
    FormGetir(FrmMenuler)->MenuleriPasifYapClick();
    FrmMenuler->fnkModulYetkiUygula();
}

void TFrmAnaForm::btnFr3Copy()
{
    if (FrmYazdirDizayn)
        FrmYazdirDizayn->btnFr3Copy();
}
// This check and the two after it do nothing while KontrolData does not exist.
void TFrmAnaForm::CtrlIlkKayitlar() { if (KontrolData) KontrolData->CtrlIlkKayitlar(); }
void TFrmAnaForm::BTNKasaBankaVarMi() { if (KontrolData) KontrolData->BTNKasaBankaVarMi(); }
void TFrmAnaForm::BTNHesapTuruKontrol() { if (KontrolData) KontrolData->BTNHesapTuruKontrol(); }
void TFrmAnaForm::fnkCtrlVadeliHareket1(const QDate& Tarih)
{
    FormGetir(CtrlVadeliHareketList)->fnkCtrlVadeliHareket1(Tarih);
}
void TFrmAnaForm::BtnCallerIdBaslat()
{
    TFCallerID::CallerIdBaslat();
}
void TFrmAnaForm::BTNFormdaYerlestir()
{
    TfrmBildirim* b = FormGetir(frmBildirim);
    // The panels have to be in this window before they are arranged there.
    b->PanelleriTasi(PNLOrtaPanel1);
    b->BTNFormdaYerlestir();
}
void TFrmAnaForm::btnAltTabBaslat()
{
    // The bottom tabs are created after the main window and deleted before it, so the pointer can
    // be null while this window lives; the other calls into frmAltTablar test it too.
    if (frmAltTablar)
        frmAltTablar->btnAltTabBaslat();
}
void TFrmAnaForm::btnacWebHaber()
{
    if (frmAltTablar)
        frmAltTablar->btnacWebHaber();
}
void TFrmAnaForm::iniKaydet()
{
    if (frmBildirim)
        frmBildirim->iniKaydet();
}

bool TFrmAnaForm::cbWebHaberGoster() const
{
    return ProgramAyari().cbWebHaberGoster;
}
