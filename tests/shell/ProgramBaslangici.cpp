/*
 * Plays the program's start-up inside the test process, with scripts in place of a user. The
 * constructor redirects the settings store and registers a script for each modal window it
 * expects, girisBetigi() adds the login, baslat() builds the windows and shows the main one, and
 * kaldir() takes them down. The windows live in global pointers shared with the program, so only
 * one start-up can be up at a time. The destructor puts process-wide state back for the next test.
 * The free functions prepare what a start-up finds: passwords, a data file or MySQL settings.
 */
#include "ProgramBaslangici.h"
#include "core/ui/WebSayfa.h"

#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmAyarlar.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servis.h"
#include "accounts/CtrlVadeliHareketList.h"
#include "shell/AltTablar.h"
#include "shell/FrmBildirim.h"
#include "shell/FrmAnaForm.h"
#include "shell/FrmMenuler.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmHakkinda.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "database/FrmYedekle.h"
#include "database/FrmYeniSifre.h"
#include "common/SchemaBuild.h"
#include "platform/sys/RegistryStore.h"
#include "platform/ui/ModalRunner.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

namespace vn::test {

using vn::ui::ModalRunner;

QString ilkYoneticiSifresi()
{
    return KurulumAyar::ortak().ilkYoneticiSifresi();
}

// Holds a non-ASCII letter, which is fine here because the scripts set it with setText() and no
// keyboard map is involved.
QString yeniYoneticiSifresi()
{
    return QStringLiteral("Yönetici.Yeni-2024");
}

// Without an open connection nothing can be looked up and the initial password is returned. The
// same happens when the stored value does not verify against the new one.
QString gecerliYoneticiSifresi()
{
    if (!AnaBaglanti())
        return ilkYoneticiSifresi();
    const QString saklanan =
        AnaBaglanti()->scalar(QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciAdi='admin'")).toString();
    return SifreDogrula(saklanan, yeniYoneticiSifresi()) ? yeniYoneticiSifresi() : ilkYoneticiSifresi();
}

void dosyaYaz(const QString& yol, const QByteArray& icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

QString programKlasoru()
{
    return qEnvironmentVariable("VNUVESTA_HOME");
}

QString hazirVeriDosyasi()
{
    static QTemporaryDir klasor;
    static QString yol;
    // The path is kept only after a successful build, so a failed one returns an empty string and
    // is tried again on the next call.
    if (yol.isEmpty()) {
        const QString aday = klasor.filePath(QStringLiteral("VNuvestaDB.data"));
        vn::db::ConnectionParams p;
        p.kind = vn::db::Kind::Local;
        p.path = aday;
        auto c = vn::db::Connection::open(p);
        QString hata;
        if (c && vn::database::SchemaBuild::buildFromShippedCatalog(*c, nullptr, &hata)) {
            // Closed before the path is handed out, so that callers copy a file this function no
            // longer holds open.
            c.reset();
            yol = aday;
        } else {
            ADD_FAILURE() << "template data file: " << hata.toStdString();
        }
    }
    return yol;
}

void cikisIsteginiTemizle()
{
    // Queued with a zero timer so that it fires inside the loop started below, which would
    // otherwise not return.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void mysqlKurulumu(vn::db::Connection& db, const vn::db::ConnectionParams& p)
{
    QString hata;
    ASSERT_TRUE(vn::database::SchemaBuild::buildFromShippedCatalog(db, nullptr, &hata)) << hata.toStdString();
    mysqlBaglantisiniKaydet(p);
}

// Saves through the program's own connection window, so the settings are written by the code the
// program itself uses. It borrows the global FrmAnaForm and leaves it null, so call it before
// olustur(), not while a start-up is up.
void mysqlBaglantisiniKaydet(const vn::db::ConnectionParams& p)
{
    dosyaYaz(programKlasoru() + QStringLiteral("/DBAyar.ini"), "mySQL\r\n\\Veri\r\n0\r\n");
    FrmAnaForm = new TFrmAnaForm;
    FrmMySQLConn = vn::ui::Form::create<TFrmMySQLConn>();
    FrmMySQLConn->EdtServerName->setText(p.host);
    FrmMySQLConn->EdtPort->setValue(p.port);
    FrmMySQLConn->EdtDataBaseName->setText(p.database);
    FrmMySQLConn->EdtUserID->setText(p.user);
    FrmMySQLConn->EdtPassword->setText(p.password);
    ASSERT_TRUE(FrmMySQLConn->BTNKaydetConnStrClick());
    delete FrmMySQLConn;
    FrmMySQLConn = nullptr;
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
    vn::test::dialogs().reset();
}

// The locale and the service slots are captured in the initialisers, before the start-up can
// change them. The handlers set below capture this, so the destructor has to unhook them.
ProgramBaslangici::ProgramBaslangici(const QString& kayitDefteri)
    : m_yerel(QLocale()), m_servisler(TServisTabani::DurumuSakla())
{
    vn::sys::RegistryStore::setBasePath(kayitDefteri);
    KurulumAyar::yenidenYukle();
    WebSayfa::Acici = [this](TWebPencere, const QString&) { ++iletisimSayfasi; };
    ModalRunner::script(QStringLiteral("TFSetupLocalMAccess"), [this](vn::ui::Form& f) {
        // Each script counts its showings, which lets a test check which windows the start-up
        // opened and how often.
        ++kurulumGosterildi;
        static_cast<TFSetupLocalM&>(f).BTNTaramaBaslatClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    // The unattended scan of a server database (BTNFullDBTarama).
    ModalRunner::script(QStringLiteral("TFSetupLocalM"), [this](vn::ui::Form& f) {
        ++sunucuTaramasi;
        // The timer's handler is called directly, so the scan does not wait for the timer to fire.
        static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
        return static_cast<int>(vn::ui::mrOk);
    });
    // The first login of "admin" replaces the initial password.
    ModalRunner::script(QStringLiteral("TFrmYeniSifre"), [this](vn::ui::Form& f) {
        ++sifreDegisti;
        auto& w = static_cast<TFrmYeniSifre&>(f);
        w.EdtYeniSifre->setText(yeniYoneticiSifresi());
        w.EdtYeniSifreTekrar->setText(yeniYoneticiSifresi());
        w.BTNKaydetClick();
        return static_cast<int>(vn::ui::mrCancel);
    });
    // The splash one second after the login: its loader runs and closes it.
    ModalRunner::script(QStringLiteral("TFrmHakkinda"), [this](vn::ui::Form& f) {
        ++acilisGosterildi;
        static_cast<TFrmHakkinda&>(f).Timer2Timer();
        return static_cast<int>(vn::ui::mrOk);
    });
}

ProgramBaslangici::~ProgramBaslangici()
{
    // The windows go first, while the services and settings they may use are still in place.
    kaldir();
    for (const char* ad : {"TFSetupLocalMAccess", "TFSetupLocalM", "TFrmGirisPanel", "TFrmMSSQLConn", "TFrmHakkinda",
                            "TFrmYeniSifre"})
        ModalRunner::removeScript(QLatin1String(ad));
    WebSayfa::Acici = nullptr;
    vn::sys::RegistryStore::setBasePath(QString());
    // These go back to fixed defaults, whatever they held before, while the locale and the
    // services return to the captured values.
    Oturum().VeriTabaniTuru = VT_ACCESS;
    Oturum().TabloOnEki.clear();
    ProgramAyari() = TProgramAyarlari();
    QLocale::setDefault(m_yerel);
    m_servisler();
}

// Overwrites the global pointers without looking at them, so a second start-up on the same object
// needs kaldir() first.
void ProgramBaslangici::olustur()
{
    FrmAnaForm = new TFrmAnaForm;
    FrmAyarlar = vn::ui::Form::create<TFrmAyarlar>();
    FrmKullaniciList = vn::ui::Form::create<TFrmKullaniciList>();
    FrmMSSQLConn = vn::ui::Form::create<TFrmMSSQLConn>();
    FrmMySQLConn = vn::ui::Form::create<TFrmMySQLConn>();
    FrmGirisPanel = vn::ui::Form::create<TFrmGirisPanel>();
    FSetupLocalM = vn::ui::Form::create<TFSetupLocalM>();
    CtrlVadeliHareketList = vn::ui::Form::create<TCtrlVadeliHareketList>();
    FSetupLocalMAccess = vn::ui::Form::create<TFSetupLocalMAccess>();
    frmBildirim = vn::ui::Form::create<TfrmBildirim>();
    frmAltTablar = vn::ui::Form::create<TfrmAltTablar>();
}

void ProgramBaslangici::kaldir()
{
    // Has to come before the deletes: the exit code is read from the main window, and once that is
    // gone cikisKodu() gives -1.
    if (cikisKodu() >= 0)
        cikisIsteginiTemizle();
    FormlariKaldir();
    delete frmAltTablar;
    frmAltTablar = nullptr;
    delete frmBildirim;
    frmBildirim = nullptr;
    delete CtrlVadeliHareketList;
    CtrlVadeliHareketList = nullptr;
    delete FSetupLocalMAccess;
    FSetupLocalMAccess = nullptr;
    delete FSetupLocalM;
    FSetupLocalM = nullptr;
    delete FrmGirisPanel;
    FrmGirisPanel = nullptr;
    delete FrmMySQLConn;
    FrmMySQLConn = nullptr;
    delete FrmMSSQLConn;
    FrmMSSQLConn = nullptr;
    delete FrmKullaniciList;
    FrmKullaniciList = nullptr;
    delete FrmAyarlar;
    FrmAyarlar = nullptr;
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

void ProgramBaslangici::girisBetigi(const QString& ad, const QString& sifre, const QString& ekranGoruntusu)
{
    ModalRunner::script(QStringLiteral("TFrmGirisPanel"), [=, this](vn::ui::Form& f) {
        ++girisGosterildi;
        // Only the first showing is timed, counted from baslat(); -1 means that no login has
        // appeared yet.
        if (girisSuresiMs < 0)
            girisSuresiMs = saat.elapsed();
        auto& g = static_cast<TFrmGirisPanel&>(f);
        if (!ekranGoruntusu.isEmpty())
            g.grab().save(screenshotPath(ekranGoruntusu));
        g.EdtKullanici->setText(ad);
        // Decided at each showing, so one script serves both logins: given the initial password,
        // it types that the first time and the new one after the change. Another text, such as a
        // wrong password, is typed as it stands.
        g.EdtSifre->setText(sifre == ilkYoneticiSifresi() ? gecerliYoneticiSifresi() : sifre);
        g.BTNGirisClick();
        return static_cast<int>(vn::ui::mrCancel);
    });
}

bool ProgramBaslangici::baslat()
{
    // Started before the windows are built, so girisSuresiMs includes their construction.
    saat.start();
    olustur();
    FrmAnaForm->FormShow();
    return FrmAnaForm->isVisible();
}

int ProgramBaslangici::cikisKodu() const
{
    return FrmAnaForm ? FrmAnaForm->cikisKodu() : -1;
}

}  // namespace vn::test
