/*
 * Runs the control panel from start to exit: ProgramBlogu prepares the folders, creates the
 * windows, lets Baslat show the main one and enters the message loop. The constructor builds the
 * widgets through kur and settles Kip from the arguments and the tray, but shows nothing yet.
 * Clicks on the links lead to the database window, the backup window or the updater. The windows
 * reach each other through global pointers, which are null before ProgramBlogu sets them and again
 * after the loop, so the click handlers test them first. fnkConnString is static and works without
 * a main window.
 */
#include "controlpanel/FrmAnaForm.h"

#include "common/DBAyar.h"
#include "common/GenelFonk.h"
#include "common/SunucuAyarlari.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "controlpanel/YedekleDB.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/LineListFile.h"
#include "platform/ui/Click.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace KontrolPanel {

TFrmAnaForm* FrmAnaForm = nullptr;

namespace {

const QString kBaslik = QStringLiteral("Velkora Nuvesta Kontrol Paneli");

}  // namespace

TBaslangicKipi BaslangicKipi(const QStringList& argumanlar, bool tepsiVar)
{
    // The whole argument must match: " SLIENT " starts hidden, while "-slient" or "slient=1" opens
    // the window. The first match decides, and later arguments are not looked at.
    for (const QString& a : argumanlar)
        if (a.trimmed().compare(QLatin1String("slient"), Qt::CaseInsensitive) == 0)
            return tepsiVar ? TBaslangicKipi::Tepsi : TBaslangicKipi::Simge;
    return TBaslangicKipi::Pencere;
}

TFrmAnaForm::TFrmAnaForm(const QStringList& argumanlar, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmAnaForm"));
    setWindowTitle(kBaslik);
    // A replaceable function, so that the close command can be run without ending the process. The
    // code given here becomes the return value of exec in ProgramBlogu.
    Cikis = [](int kod) { QCoreApplication::exit(kod); };
    kur();
    // Asking for the tray needs a running QApplication, so the application object must exist
    // before this window is made. The answer is taken once; a tray that appears later does not
    // change Kip.
    Kip = BaslangicKipi(argumanlar, QSystemTrayIcon::isSystemTrayAvailable());
}

TFrmAnaForm::~TFrmAnaForm()
{
    // Only the window the global points to may clear it; destroying a second instance leaves the
    // running one reachable.
    if (FrmAnaForm == this)
        FrmAnaForm = nullptr;
}

void TFrmAnaForm::kur()
{
    auto* orta = new QFrame(this);
    auto* duzen = new QVBoxLayout(orta);
    duzen->setContentsMargins(24, 18, 24, 18);
    duzen->setSpacing(2);
    auto* baslik = new QLabel(kBaslik, orta);
    QFont bf = baslik->font();
    bf.setPointSizeF(bf.pointSizeF() * 1.4);
    bf.setBold(true);
    baslik->setFont(bf);
    duzen->addWidget(baslik);
    duzen->addSpacing(12);

    // Makes one link and hands its two labels back through ust and alt. The click handlers further
    // down use those members, so the calls to this helper must come before them.
    const auto baglanti = [&](const char* ad, const QString& metin, const char* altAd, const QString& aciklama,
                              QLabel** ust, QLabel** alt) {
        *ust = vn::ui::named<QLabel>(orta, ad, metin);
        QPalette renk = (*ust)->palette();
        // The title takes the theme's own link colour, so it follows light and dark palettes. The
        // disabled group keeps its usual text colour.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            renk.setColor(g, QPalette::WindowText, renk.color(g, QPalette::Link));
        (*ust)->setPalette(renk);
        QFont f = (*ust)->font();
        f.setBold(true);
        // Scaled from the current font rather than fixed: a 10 point font gives 11.5 here and 14
        // for the heading above.
        f.setPointSizeF(f.pointSizeF() * 1.15);
        (*ust)->setFont(f);
        *alt = vn::ui::named<QLabel>(orta, altAd, aciklama);
        (*alt)->setWordWrap(true);
        for (QLabel* l : {*ust, *alt})
            l->setCursor(Qt::PointingHandCursor);
        duzen->addWidget(*ust);
        duzen->addWidget(*alt);
        duzen->addSpacing(12);
    };
    baglanti("LBLDBKontrol", QStringLiteral("Database Kontrolü "), "LBLDBKontrolAlt",
             QStringLiteral("Veri tabanınız kontrol eder, eksik alanları düzeltir."), &LBLDBKontrol, &LBLDBKontrolAlt);
    baglanti("LBLSQLYedekleme", QStringLiteral("SQL Yedekleme"), "LBLSQLYedeklemeAlt",
             QStringLiteral("Verilerinizi yedeklemenizi ve geri yüklemenizi sağlar"), &LBLSQLYedekleme,
             &LBLSQLYedeklemeAlt);
    baglanti("LBLGuncelleme", QStringLiteral("Güncelleme"), "LBLGuncellemeAlt",
             QStringLiteral("Programınızın güncelliğini kontrol ederek yeni sürümün yüklenmesini sağlar."),
             &LBLGuncelleme, &LBLGuncellemeAlt);
    baglanti("LBLOnlineYardim", QStringLiteral("ONLINE YARDIM İSTEYİN"), "LBLOnlineYardimAlt",
             QStringLiteral("İnternet üzerinden teknik servisimizle sohbet penceresi açarak yardım isteyin."),
             &LBLOnlineYardim, &LBLOnlineYardimAlt);
    duzen->addStretch(1);
    setCentralWidget(orta);
    resize(520, 400);

    // Title and description are separate widgets, so both get the handler; otherwise a click on
    // the lower line would do nothing.
    for (QLabel* l : {LBLDBKontrol, LBLDBKontrolAlt})
        vn::ui::onClick(l, [this] { LBLDBKontrolClick(); }, this);
    for (QLabel* l : {LBLGuncelleme, LBLGuncellemeAlt})
        vn::ui::onClick(l, [this] { LBLGuncellemeClick(); }, this);
    for (QLabel* l : {LBLSQLYedekleme, LBLSQLYedeklemeAlt})
        vn::ui::onClick(l, [this] { LBLSQLYedeklemeClick(); }, this);
    // The online help has no action.
    for (QLabel* l : {LBLOnlineYardim, LBLOnlineYardimAlt})
        l->setCursor(Qt::ArrowCursor);

    TrayMenu = new QMenu(this);
    mTamEkranYap = TrayMenu->addAction(QStringLiteral("Tam Ekran Yap"));
    TrayMenu->addSeparator();
    mKontrolPaneliniKapat = TrayMenu->addAction(QStringLiteral("Kontrol Panelini Kapat"));
    connect(mTamEkranYap, &QAction::triggered, this, [this] { mTamEkranYapClick(); });
    connect(mKontrolPaneliniKapat, &QAction::triggered, this, [this] { mKontrolPaneliniKapatClick(); });
    TrayIcon = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
    TrayIcon->setToolTip(kBaslik);
    // QSystemTrayIcon does not take ownership of its menu; the menu lives and dies with the
    // window, its parent.
    TrayIcon->setContextMenu(TrayMenu);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick)
            mTamEkranYapClick();
    });
    setWindowIcon(TrayIcon->icon());
}

void TFrmAnaForm::Baslat()
{
    // In the tray case the window itself stays hidden, and mTamEkranYapClick is what brings it up
    // later. The icon is shown in that case only.
    switch (Kip) {
    case TBaslangicKipi::Tepsi:
        TrayIcon->show();
        break;
    case TBaslangicKipi::Simge:
        showMinimized();
        break;
    case TBaslangicKipi::Pencere:
        show();
        break;
    }
}

void TFrmAnaForm::mTamEkranYapClick()
{
    // Despite the name, showNormal gives the window its normal size, not the full screen. The icon
    // goes away because the window now stands in for it; raise and activateWindow then ask for the
    // front place and the focus.
    TrayIcon->hide();
    showNormal();
    raise();
    activateWindow();
}

void TFrmAnaForm::mKontrolPaneliniKapatClick()
{
    // At once, whatever window is open: nothing is closed one by one.
    Cikis(0);
}

void TFrmAnaForm::LBLDBKontrolClick()
{
    if (FrmDBIslem)
        FrmDBIslem->fnkDBIslemFormAc(0);
}

void TFrmAnaForm::LBLSQLYedeklemeClick()
{
    // The form is a single shared object, so a second click while it is already open modally must
    // not start it again.
    if (frmYedekleDB && !frmYedekleDB->isShowingModal())
        frmYedekleDB->showModal();
}

QString TFrmAnaForm::GuncelleyiciYolu(const QString& programKlasoru)
{
    // Only joins the path, "/opt/p" giving "/opt/p/NuvestaGuncelle.exe"; whether the file exists
    // is not checked here.
    return QDir(programKlasoru).filePath(QStringLiteral("NuvestaGuncelle.exe"));
}

bool TFrmAnaForm::GuncelleyiciBaslat(const QString& programKlasoru)
{
    // Two folders are in play: programKlasoru is where the updater lies, while ProgramDizini, the
    // data folder, is what it receives as its argument.
    return ProgramYenidenBaslat(GuncelleyiciYolu(programKlasoru), QStringList{ProgramDizini()});
}

void TFrmAnaForm::LBLGuncellemeClick()
{
    // An updater that cannot be started is not reported.
    GuncelleyiciBaslat(QCoreApplication::applicationDirPath());
}

std::optional<vn::db::ConnectionParams> TFrmAnaForm::fnkConnString(QString* hata)
{
    // Cleared first because the text carries meaning on nullopt: empty says the file was read but
    // names no known database kind, filled says it could not be read.
    if (hata)
        hata->clear();
    const std::optional<QStringList> satirlar = vn::sys::LineListFile::load(DBAyarYolu(), hata);
    if (!satirlar) {
        if (hata && hata->isEmpty())
            *hata = DBAyarYolu() + QStringLiteral(" okunamadı.");
        return std::nullopt;
    }
    // An empty file gives an empty text here instead of an index error, and then falls through the
    // comparisons like an unknown word.
    const QString tur = satirlar->value(0);
    if (tur == DBAyarKelimesi(VT_ACCESS)) {
        vn::db::ConnectionParams p;
        p.kind = vn::db::Kind::Local;
        p.path = VeriDosyasi();
        return p;
    }
    // With the database window present its current settings are used; without it they are read
    // from the store, starting from default values.
    if (tur == DBAyarKelimesi(VT_MSSQL)) {
        const TMSSQLAyarlari a =
            FrmDBIslem ? FrmDBIslem->Ayarlar() : TMSSQLAyarlari::Yukle(TMSSQLAyarlari{}, TFonkCtrlPanel::Okuyucu());
        return OdbcBaglanti::Parametreler(TFrmDBIslem::ConnSQLStrTXT(
            a.EdtServerName, a.EdtDataBaseName, a.EdtUserID, a.EdtPassword, a.rbLoginInfo, a.CBInternetSQLAcik));
    }
    if (tur == DBAyarKelimesi(VT_MYSQL))
        return TMySQLAyarlari::Yukle(TMySQLAyarlari{}, TFonkCtrlPanel::Okuyucu()).BaglantiParametreleri();
    return std::nullopt;
}

// ---------------------------------------------------------------- the program

int ProgramBlogu(const QStringList& argumanlar)
{
    // Every file the panel makes holds business data or secrets: the owner's only.
    vn::sys::restrictNewFilesToOwner();
    // Comes after the line above so that the new folder gets the restricted rights too. mkpath
    // also creates missing parents, and with them the program folder itself.
    QDir().mkpath(GuncellemeDizini());

    // The main window comes first because the next two forms take it as their parent.
    FrmAnaForm = new TFrmAnaForm(argumanlar);
    FrmDBIslem = vn::ui::Form::create<TFrmDBIslem>(FrmAnaForm);
    frmYedekleDB = vn::ui::Form::create<TfrmYedekleDB>(FrmAnaForm);
    FonkCtrlPanel = new TFonkCtrlPanel;
    FrmAnaForm->Baslat();
    const int kod = QApplication::exec();

    // The pointers to the child forms are cleared before the main window is deleted, since that
    // deletion destroys the forms too. FrmAnaForm needs no such line: its destructor resets it.
    delete FonkCtrlPanel;
    FonkCtrlPanel = nullptr;
    FrmDBIslem = nullptr;  // children of the main window
    frmYedekleDB = nullptr;
    delete FrmAnaForm;
    return kod;
}

}  // namespace KontrolPanel
