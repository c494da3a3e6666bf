/*
 * Drives the built program as a separate process on a virtual X display, with keys and clicks sent
 * by xdotool, and checks what it stored over a database connection of its own. SetUp() starts the
 * display and prepares an installation; a test then calls programiBaslat() and ilkGiris() or
 * giris(), which return the main window's id for the other helpers. Windows are found by patterns
 * on their titles and clicked at fixed positions, so a changed title or layout has to be followed
 * here. kontrolAc() must come before sonBaslik() and sayi(), which use its connection.
 */
#include "ProgramXvfbTest.h"

#include "ProgramBaslangici.h"
#include "platform/sys/RegistryStore.h"
#include "support/SchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace vn::test {

namespace {

// Typed in ASCII, as every text of these roads.
const QString kXvfbYeniSifre = QStringLiteral("Yonetici.Yeni-2024");

}  // namespace

ProgramXvfbTest::ProgramXvfbTest(QStringList araclar, QString resimOneki)
    : m_araclar(std::move(araclar)), m_resimOneki(std::move(resimOneki))
{
}

void ProgramXvfbTest::SetUp()
{
    if (const QString eksik = XvfbEkrani::eksikArac(m_araclar); !eksik.isEmpty()) {
        // On the build server a missing tool fails the test, so that the suite cannot go unrun
        // unnoticed; elsewhere it is only skipped.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << eksik.toStdString();
        GTEST_SKIP() << eksik.toStdString();
    }
    DbTest::SetUp();
    // A skip or fatal failure inside the base SetUp() returns from that call alone, so it has to
    // be checked again here.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvesta");
    ASSERT_TRUE(QFileInfo(m_program).isExecutable()) << m_program.toStdString();
    ASSERT_TRUE(m_ekran.baslat(tempPath(QStringLiteral("ekran"))));
    // A Turkish keyboard: its letters are on keys of their own. Without it
    // xdotool maps a spare key for each and the program may read the key
    // before the new map, losing the letter.
    m_ekran.calistir(QStringLiteral("setxkbmap"), {QStringLiteral("tr")});
    const QString ev = programKlasoru();
    if (isLocal()) {
        // QFile::copy() neither creates folders nor overwrites a file. Each test gets its own
        // copy, which leaves the shared template unchanged.
        QDir().mkpath(ev + QStringLiteral("/Veri"));
        ASSERT_TRUE(QFile::copy(hazirVeriDosyasi(), veriDosyasi()));
    } else {
        // The program's registry stand-in is the display's, not the user's.
        vn::sys::RegistryStore::setBasePath(tempPath(QStringLiteral("ekran/config")));
        mysqlKurulumu(db(), params());
        vn::sys::RegistryStore::setBasePath(QString());
    }
    m_ortam = m_ekran.ortam();
    // The program gets the same home folder that was filled above.
    m_ortam.insert(QStringLiteral("VNUVESTA_HOME"), ev);
}

void ProgramXvfbTest::TearDown()
{
    // Also reached when SetUp() skipped or failed, in which case the process was never started and
    // there is nothing to kill.
    if (m_vnuvesta.state() != QProcess::NotRunning) {
        m_vnuvesta.kill();
        m_vnuvesta.waitForFinished(5000);
    }
    m_kontrol.reset();
    DbTest::TearDown();
}

QString ProgramXvfbTest::veriDosyasi() const
{
    return programKlasoru() + QStringLiteral("/Veri/VNuvestaDB.data");
}

QString ProgramXvfbTest::motor() const
{
    // Goes into the screenshot names, so that the runs on the two engines do not overwrite each
    // other's pictures.
    return isLocal() ? QStringLiteral("yerel") : QStringLiteral("mysql");
}

void ProgramXvfbTest::programiBaslat()
{
    m_vnuvesta.setProcessEnvironment(m_ortam);
    m_vnuvesta.setProgram(m_program);
    // Errors and normal output arrive as one text, which pencere() adds to its failure report.
    m_vnuvesta.setProcessChannelMode(QProcess::MergedChannels);
    m_vnuvesta.start();
    ASSERT_TRUE(m_vnuvesta.waitForStarted(10000));
}

void ProgramXvfbTest::programiKapat()
{
    // Asks the program to end first, so it can close by itself, and kills it only after ten
    // seconds.
    m_vnuvesta.terminate();
    if (!m_vnuvesta.waitForFinished(10000)) {
        m_vnuvesta.kill();
        m_vnuvesta.waitForFinished(5000);
    }
}

// For an installation where "admin" still has the initial password: logs in, sets the new one in
// the window that follows and returns the main window's id. Empty means that a window did not
// appear, so callers check it before clicking.
QString ProgramXvfbTest::ilkGiris()
{
    const QString g = pencere(QStringLiteral("Program Giri"), 120000);
    if (g.isEmpty())
        return {};
    yaz(g, QStringLiteral("admin"));
    tuslar(g, {QStringLiteral("Tab")});
    yaz(g, ilkYoneticiSifresi());
    // Five Tabs lead from the password box to the login button, which Return presses; a control
    // added between them changes the count.
    tuslar(g, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
               QStringLiteral("Tab"), QStringLiteral("Return")});
    const QString yeni = pencere(QStringLiteral("Yeni .*ifre Belirleyin"));
    if (yeni.isEmpty())
        return {};
    yaz(yeni, kXvfbYeniSifre);
    tuslar(yeni, {QStringLiteral("Tab")});
    yaz(yeni, kXvfbYeniSifre);
    tuslar(yeni, {QStringLiteral("F5")});
    const QString ana = pencere(QStringLiteral("Velkora Nuvesta -S"));
    // Without this pause the next check could run before the splash has opened, find no such
    // window and pass too early.
    QThread::msleep(1500);  // the steps one second after the login
    EXPECT_TRUE(kapandi(QStringLiteral("Program Hakk")));
    return ana;
}

// For a program started again after ilkGiris(): it types the password set there and expects no
// window for a new one.
QString ProgramXvfbTest::giris()
{
    const QString g = pencere(QStringLiteral("Program Giri"), 120000);
    if (g.isEmpty())
        return {};
    // The box may hold the last user's name.
    tuslar(g, {QStringLiteral("ctrl+a")});
    yaz(g, QStringLiteral("admin"));
    tuslar(g, {QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    yaz(g, kXvfbYeniSifre);
    tuslar(g, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
               QStringLiteral("Tab"), QStringLiteral("Return")});
    const QString ana = pencere(QStringLiteral("Velkora Nuvesta -S"));
    QThread::msleep(1500);
    EXPECT_TRUE(kapandi(QStringLiteral("Program Hakk")));
    return ana;
}

// Failing to find the window is recorded but does not stop the test, so the caller must check for
// an empty id.
QString ProgramXvfbTest::pencere(const QString& ad, int ms)
{
    const QString w = m_ekran.pencereBekle(ad, ms, &m_vnuvesta);
    if (w.isEmpty()) {
        // What was on the screen instead: the windows' names and a picture.
        QStringList adlar;
        const QString kimlikler = m_ekran.calistir(QStringLiteral("xdotool"),
                                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                    QStringLiteral("--name"), QStringLiteral(".")});
        for (const QString& k : kimlikler.split(u'\n', Qt::SkipEmptyParts))
            adlar << m_ekran.calistir(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), k});
        QString resim = QStringLiteral("bekleme-%1.png")
                            .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Names of parameterised tests contain a slash, which would be taken for a folder:
        // "Name/0" gives "bekleme-Name-0.png".
        resim.replace(u'/', u'-');
        m_ekran.ekranGoruntusu(resim);
        const bool calisiyor = m_vnuvesta.state() != QProcess::NotRunning;
        // A program that runs without its window: where each of its threads waits.
        QString yigin;
        // gdb can attach only to a live process; for one that has ended, the report gives the exit
        // code instead.
        if (calisiyor)
            yigin = m_ekran.calistir(QStringLiteral("gdb"),
                                     {QStringLiteral("-p"), QString::number(m_vnuvesta.processId()),
                                      QStringLiteral("-batch"), QStringLiteral("-ex"),
                                      QStringLiteral("thread apply all bt 25")});
        ADD_FAILURE() << "no window " << ad.toStdString() << "; on the screen: "
                      << adlar.join(QStringLiteral(" | ")).toStdString() << " (" << resim.toStdString() << "); the program "
                      << (calisiyor ? std::string("runs") : "ended with " + std::to_string(m_vnuvesta.exitCode())) << '\n'
                      << m_vnuvesta.readAll().toStdString() << '\n'
                      << yigin.toStdString();
    }
    return w;
}

// Polls every 50 ms until no visible window matches. It is true at once if none was open, so first
// wait for the window with pencere().
bool ProgramXvfbTest::kapandi(const QString& ad, int ms)
{
    QElapsedTimer t;
    t.start();
    while (m_ekran.gorunur(ad)) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

void ProgramXvfbTest::mesajiGec()
{
    // Anchored at both ends, because the main window's title begins with the same words and goes
    // on.
    const QString m = pencere(QStringLiteral("^Velkora Nuvesta$"));
    m_ekran.tuslar(m, {QStringLiteral("Return")});
    EXPECT_TRUE(kapandi(QStringLiteral("^Velkora Nuvesta$")));
}

// Names no window, so the keys go to whatever has the focus; this is how the open menus are
// reached.
void ProgramXvfbTest::tusla(const QStringList& t)
{
    m_ekran.calistir(QStringLiteral("xdotool"),
                     QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + t);
}

void ProgramXvfbTest::resim(const QString& ad)
{
    // With the prefix "perakende" on the local engine, "0-panel" becomes
    // "perakende-yerel-0-panel.png".
    m_ekran.ekranGoruntusu(QStringLiteral("%1-%2-%3.png").arg(m_resimOneki, motor(), ad));
}

void ProgramXvfbTest::alanaYaz(const QString& w, int x, int y, const QString& metin)
{
    tikla(w, x, y);
    // Selects what the field holds, so that the typed text replaces it instead of being added to
    // it.
    tusla({QStringLiteral("ctrl+a")});
    yaz(w, metin);
}

void ProgramXvfbTest::cariKartiEkle(const QString& ana, const QString& kod, const QString& unvan)
{
    // The code box has the focus.
    tikla(ana, 40, 45);
    tikla(ana, 55, 152);
    const QString cari = pencere(QStringLiteral("^Firma / Ki"));
    ASSERT_FALSE(cari.isEmpty());
    yaz(cari, kod);
    tuslar(cari, {QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    yaz(cari, unvan);
    tuslar(cari, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Firma / Ki")));
}

void ProgramXvfbTest::stokKartiEkle(const QString& ana, const QString& barkod, const QString& kod, const QString& ad,
                                    const QString& fiyat)
{
    tikla(ana, 283, 45);  // "Stok"
    tikla(ana, 55, 131);  // "Stok Ekle"
    const QString s = pencere(QStringLiteral("^STOK KARTI$"));
    ASSERT_FALSE(s.isEmpty());
    // The fields are clicked, not reached with Tab, so this depends on their positions but not on
    // the tab order.
    alanaYaz(s, 365, 98, barkod);
    alanaYaz(s, 365, 139, kod);
    alanaYaz(s, 365, 180, ad);
    tikla(s, 566, 344);  // the sales price without VAT
    alanaYaz(s, 365, 344, fiyat);
    tuslar(s, {QStringLiteral("F5")});
    EXPECT_TRUE(kapandi(QStringLiteral("^STOK KARTI$")));
}

// sira counts from 1, as the first Down lands on the first entry: 3 sends three Downs and Return.
void ProgramXvfbTest::faturaMenusu(const QString& ana, int sira)
{
    tikla(ana, 191, 8);
    QThread::msleep(300);
    QStringList t;
    for (int i = 0; i < sira; ++i)
        t << QStringLiteral("Down");
    tusla(t << QStringLiteral("Return"));
}

void ProgramXvfbTest::irsaliyeMenusu(const QString& ana, int sira)
{
    tikla(ana, 191, 8);
    QThread::msleep(300);
    // "İrsaliye" is the last entry: Up reaches it whichever entries above are enabled.
    QStringList t{QStringLiteral("Up"), QStringLiteral("Right")};
    // One Down fewer than in faturaMenusu(), because Right already stands on the submenu's first
    // entry: 3 sends Up, Right, Down, Down, Return.
    for (int i = 1; i < sira; ++i)
        t << QStringLiteral("Down");
    tusla(t << QStringLiteral("Return"));
}

// Waits up to ten seconds, since the program writes in its own process. With no such record max()
// is null and reads as 0, which is also the result on timeout. An older record of the same kind is
// returned at once, without waiting for a newer one.
int ProgramXvfbTest::sonBaslik(int kod)
{
    const QString sql = QStringLiteral("select max(CariHareketID) from %1CariHareket where HareketTurKodu=?")
                            .arg(tohumOnEki(*m_kontrol));
    int id = 0;
    QElapsedTimer beklenen;
    beklenen.start();
    while (id == 0 && beklenen.elapsed() < 10000) {
        id = m_kontrol->scalar(sql, {kod}).toInt();
        if (id == 0)
            QThread::msleep(100);
    }
    return id;
}

void ProgramXvfbTest::belgeCarisiSec(const QString& w, const QString& arama)
{
    // The click puts the focus in the document's field, where the shortcut opens the account
    // selection.
    tikla(w, 115, 83);
    tuslar(w, {QStringLiteral("ctrl+F6")});
    cariSeciminiUygula(arama);
}

void ProgramXvfbTest::cariSeciminiUygula(const QString& arama)
{
    const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
    ASSERT_FALSE(secim.isEmpty());
    yaz(secim, arama);
    tuslar(secim, {QStringLiteral("Return")});
    // Gives the list time to act on the search before the selection is applied.
    QThread::msleep(300);
    tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
}

// Returns the text of the exported PDF, or an empty string if a window does not appear or
// pdftotext takes over 15 seconds. The title patterns leave out the Turkish letters, so matching
// does not depend on them.
QString ProgramXvfbTest::onizlemeyiPdfeAktar(const QString& pdf)
{
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    if (onizleme.isEmpty())
        return {};
    resim(QStringLiteral("onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    if (kaydet.isEmpty())
        return {};
    yaz(kaydet, pdf);
    tuslar(kaydet, {QStringLiteral("Return")});
    EXPECT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
    tuslar(onizleme, {QStringLiteral("Escape")});
    EXPECT_TRUE(kapandi(QStringLiteral("nizleme$")));
    QProcess metin;
    // -layout keeps the columns of a row on one line, so tests can match whole rows; the final
    // dash sends the text to standard output.
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!metin.waitForFinished(15000))
        return {};
    return QString::fromUtf8(metin.readAllStandardOutput());
}

void ProgramXvfbTest::ciftTikla(const QString& w, int x, int y)
{
    // Both clicks are in one command, as two separate xdotool runs could be too far apart to count
    // as a double click.
    m_ekran.calistir(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(x), QString::number(y),
                      QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
}

void ProgramXvfbTest::kontrolAc()
{
    QString hata;
    vn::db::ConnectionParams p = params();
    // On the local engine the program works on the copy under its home folder, so the check has to
    // open that file.
    if (isLocal())
        p.path = veriDosyasi();
    m_kontrol = vn::db::Connection::open(p, &hata);
    ASSERT_TRUE(m_kontrol) << hata.toStdString();
}

double ProgramXvfbTest::sayi(const QString& sql, const QVariantList& p)
{
    // A null result reads as 0, so an expected 0 does not by itself show that a row was found.
    return m_kontrol->scalar(sql, p).toDouble();
}

}  // namespace vn::test
