// The bottom tabs of the main window: the rules without the window, the
// tabs on a built schema on both engines, the news panel, and the whole
// program as a user meets the tabs after the login.
#include "accounts/AjandaDepo.h"
#include "accounts/FAjandaMain.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "shell/AltTablar.h"
#include "shell/AltTablarKurali.h"
#include "shell/FrmAnaForm.h"
#include "shell/HaberTarayici.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateNavigator.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Scheduler.h"
#include "platform/ui/SchedulerDialogs.h"
#include "platform/ui/WebBrowser.h"
#include "support/CoreSchemaFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/SchedulerEvents.h"
#include "support/UiTestSupport.h"
#include "ProgramBaslangici.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QUrlQuery>

namespace {

using vn::ui::ModalRunner;

// The tiles hold HTML. Converting to plain text drops the tags, decodes the entities and turns the
// line break between name and balance into a newline, written here as a bar: "MERKEZ KASA|749,75".
QStringList kutuMetinleri(const TfrmAltTablar& t)
{
    QStringList l;
    for (int i = 0; i < t.KasaKutulari->rowCount(); ++i)
        l << QTextDocumentFragment::fromHtml(t.KasaKutulari->item(i)->text()).toPlainText().replace(u'\n', u'|');
    return l;
}

// Column 1 holds the subject of a note. The rows come in the order of the widget, so a caller that
// does not care about order sorts them.
QStringList ajandaSatirlari(const TfrmAltTablar& t)
{
    QStringList l;
    for (int i = 0; i < t.LstAjanda->topLevelItemCount(); ++i)
        l << t.LstAjanda->topLevelItem(i)->text(1);
    return l;
}

// A browser that only records what it was asked to open.
class KayitTarayici : public THaberTarayici {
public:
    // The widget belongs to its Qt parent. The list of addresses belongs to the test and has to
    // live as long as addresses are opened.
    explicit KayitTarayici(QWidget* ebeveyn, QList<QUrl>* acilan) : m_w(new QWidget(ebeveyn)), m_acilan(acilan) {}
    QWidget* widget() override { return m_w; }
    void ac(const QUrl& adres) override { m_acilan->append(adres); }
    void durdur() override { ++durdurulan; }
    // Counts the stops, which is how a test sees that a time-out ended the loading.
    int durdurulan = 0;

private:
    QWidget* m_w;
    QList<QUrl>* m_acilan;
};

}  // namespace

// ================================================================ rules

TEST(AltTablarKuraliTest, CashStateCountsTheBalanceToTheKurus)
{
    // 0.1 + 0.2 - 0.3 leaves a tiny remainder in binary and -0.004 is less than half a kuruş, so
    // both count as empty. -0.01 is a whole kuruş missing and already gives EKSİK.
    const std::pair<double, const char*> cases[] = {
        {0, "BOŞ"}, {0.1 + 0.2 - 0.3, "BOŞ"}, {-0.004, "BOŞ"}, {0.01, "NORMAL"}, {1250.5, "NORMAL"}, {-0.01, "EKSİK"}, {-3, "EKSİK"}};
    for (const auto& [kalan, durum] : cases)
        EXPECT_EQ(KasaDurumTXT(kalan), QString::fromUtf8(durum)) << kalan;
    EXPECT_EQ(KasaIslemTuruTXT(0), QStringLiteral("ÖDEME (ÇIKIŞ)"));
    EXPECT_EQ(KasaIslemTuruTXT(1), QStringLiteral("TAHSİLAT (GİRİŞ)"));
    // The name is escaped so that "<Kasa>" is shown and not taken for a tag. The amount has a dot
    // for thousands and a comma with two decimals.
    EXPECT_EQ(TfrmAltTablar::KasaKutusuMetni(QStringLiteral("A&B <Kasa>"), -1234.5),
              QStringLiteral("<b><font size=\"9\">A&amp;B &lt;Kasa&gt;</font></b><br><b><font size=\"15\">-1.234,50</font></b>"));
    // There is at least one column, even at width 0 before the window has its size.
    const std::pair<int, int> sutunlar[] = {{0, 1}, {269, 1}, {520, 2}, {1020, 4}};
    for (const auto& [genislik, sutun] : sutunlar)
        EXPECT_EQ(TfrmAltTablar::KasaSutunSayisi(genislik), sutun) << genislik;
}

TEST(AltTablarKuraliTest, TheNewsAddressCarriesItsValuesAsQueryItems)
{
    // Without an address, or with a scheme such as ftp, the result is an empty URL, which tells
    // the caller to load nothing.
    EXPECT_TRUE(HaberAdresi(QString(), VT_ACCESS, QStringLiteral("2.9.4")).isEmpty());
    EXPECT_TRUE(HaberAdresi(QStringLiteral("ftp://haber.example"), VT_ACCESS, QStringLiteral("2.9.4")).isEmpty());
    const std::pair<int, const char*> turler[] = {{VT_ACCESS, "Access"}, {VT_MSSQL, "MSSql"}, {VT_MYSQL, "mySQL"}};
    for (const auto& [tur, ad] : turler) {
        const QUrl u = HaberAdresi(QStringLiteral("https://haber.example/"), tur, QStringLiteral("2.9.4 &x=1"));
        // The base address ends with a slash here, and the path must still not contain a double
        // one.
        EXPECT_EQ(u.path(), QStringLiteral("/online/nuvesta/nuvesta-html.php"));
        const QUrlQuery q(u);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("padi")), QStringLiteral("VNuvesta"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("DbType")), QString::fromLatin1(ad));
        // A value with a separator in it stays one value.
        EXPECT_EQ(q.queryItemValue(QStringLiteral("surum"), QUrl::FullyDecoded), QStringLiteral("2.9.4 &x=1"));
        EXPECT_FALSE(q.hasQueryItem(QStringLiteral("x")));
    }
}

// ================================================================ the tabs on both engines

namespace {

// Holds the tabs window over a built schema without the main window around it. Each test gets its
// window from FormGetir in SetUp, and TearDown removes it again.
class AltTablarTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from that function, so it has
        // to be asked for here before a window is made without a schema.
        if (IsSkipped() || HasFatalFailure())
            return;
        t = FormGetir(frmAltTablar);
    }
    void TearDown() override
    {
        // The service hooks are global. They are emptied so that a lambda holding references to
        // one test's locals is not called from another.
        Servis::FnkGirenCikanIslem = nullptr;
        Servis::KasaDefteriGoster = nullptr;
        ModalRunner::clearScripts();
        // The windows go before the base class takes down the database their datasets work on.
        FormlariKaldir();
        SchemaDbTest::TearDown();
        vn::test::verifyDialogsUsed();
    }
    // Adds a row to the cash and bank table and returns its id. Type 1 is a cash box, type 2 a
    // bank; the last argument marks the row as deleted.
    int kasa(const char* ad, int tur = 1, int silindi = 0)
    {
        EXPECT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_KasaBankaTanim (KasaBankaAdi, KasaBankaTuru, Silindi) VALUES (?, ?, ?)"),
                              {QString::fromUtf8(ad), tur, silindi}));
        return db().lastInsertId().toInt();
    }
    // Adds a movement. An amount in alacak is money coming in and gets IslemKodu 1, otherwise it
    // is a payment with 0. The date goes into both date columns, so a test need not care which one
    // a list filters by.
    void hareket(int kasaID, int odemeKodu, double borc, double alacak, int silindi = 0,
                 const QDateTime& odemeTarihi = QDateTime::currentDateTime(), const QString& aciklama = QString())
    {
        EXPECT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (KasaBankaID, OdemeKodu, Borc, Alacak, Silindi, "
                                             "IslemKodu, OdemeTarihi, Tarih, Aciklama) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {kasaID, odemeKodu, borc, alacak, silindi, alacak > 0 ? 1 : 0, odemeTarihi, odemeTarihi, aciklama}))
            << db().lastError().toStdString();
    }

    TfrmAltTablar* t = nullptr;
};

}  // namespace

TEST_P(AltTablarTest, CashBoxesOnlyWithTheirOwnPaymentWay)
{
    // No cash box: no tiles, an empty grid.
    kasa("XXX BANKASI", 2);
    t->btnAltTabBaslat();
    // The bank added above is in the same table, so an empty list shows that the type is filtered.
    EXPECT_EQ(t->adoKasaBakiye->recordCount(), 0);
    EXPECT_TRUE(t->LVKasalar->isHidden());

    const int merkez = kasa("MERKEZ KASA");
    const int bos = kasa("BOŞ KASA");
    const int eksik = kasa("EKSİK KASA");
    const int banka = kasa("İŞ BANKASI", 2);
    kasa("SİLİNMİŞ KASA", 1, 1);
    hareket(merkez, 1, 0, 1000);
    hareket(merkez, 1, 250.25, 0);
    hareket(merkez, 1, 0, 5000, 1);  // deleted
    hareket(merkez, 2, 0, 7000);     // paid through a bank on the box's row: not the box's way
    hareket(bos, 1, 0, 100.10);
    hareket(bos, 1, 100.10, 0);
    hareket(eksik, 1, 40, 0);
    hareket(banka, 2, 0, 900);
    t->btnAcKasaDurumIslem();
    EXPECT_FALSE(t->LVKasalar->isHidden());
    // The balance is money in less money out: 1000 - 250,25 = 749,75, then 100,10 - 100,10 = 0 and
    // 0 - 40 = -40. The deleted 5000 and the 7000 with payment code 2 are left out, and neither
    // the bank nor the deleted box has a tile.
    EXPECT_EQ(kutuMetinleri(*t), (QStringList{QStringLiteral("MERKEZ KASA|749,75"), QStringLiteral("BOŞ KASA|0,00"),
                                              QStringLiteral("EKSİK KASA|-40,00")}));
    QStringList durumlar;
    for (t->adoKasaBakiye->first(); !t->adoKasaBakiye->eof(); t->adoKasaBakiye->next())
        durumlar << t->adoKasaBakiye->field(QStringLiteral("DurumTXT")).asString();
    EXPECT_EQ(durumlar, (QStringList{QStringLiteral("NORMAL"), QStringLiteral("BOŞ"), QStringLiteral("EKSİK")}));
    // Maps the position of a tile, counted from 0, to the id of its box. The buttons work with
    // that id and not with the position.
    EXPECT_EQ(t->KasaKutusuID(1), bos);
    // Without the cash entry window its buttons say why they are off.
    EXPECT_FALSE(t->BTNOdemeTahsilatEkle->isEnabled());
    EXPECT_EQ(t->BTNOdemeTahsilatEkle->toolTip(), TfrmAltTablar::kServisYok);
    EXPECT_FALSE(t->BTNKasaDefteri->isEnabled());
    EXPECT_EQ(t->BTNKasaDefteri->toolTip(), TfrmAltTablar::kServisYok);
}

TEST_P(AltTablarTest, TheDueListOnlySwitchesWarnings)
{
    // Fell due three days ago, with no days of advance warning and the warning switched on.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (Aciklama, VadeTarihi, GunOnceUyar, VadeUyariVer, Borc) "
                                         "VALUES ('vadesi geçmiş', ?, 0, 1, 300)"),
                          {QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0))}));
    // Switching to the tab is what fills the list; no button is pressed for it.
    t->AltTablarNew->setCurrentIndex(1);
    ASSERT_EQ(t->AdoVadeliHareketCH->recordCount(), 1);
    // The grid can't be edited, so the warning changes through the button alone.
    EXPECT_EQ(t->GridVadeliHareket->mode(), vn::ui::GridEditMode::ReadOnly);
    t->BTNUyariAcKapaClick();
    // Read back from the table itself, to show that the click stored the value and did not just
    // change the display.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VadeUyariVer FROM Kx_1_1_CariHareket")).toInt(), 0);
    // Still in the list until the next listing, then gone.
    EXPECT_EQ(t->AdoVadeliHareketCH->recordCount(), 1);
    t->BTNUyariAcKapaClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VadeUyariVer FROM Kx_1_1_CariHareket")).toInt(), 1);
    // Off for the second time. The refresh then finds nothing, because the listing takes rows with
    // the warning switched on.
    t->BTNUyariAcKapaClick();
    t->BTNVadeTekrarListele->click();
    EXPECT_EQ(t->AdoVadeliHareketCH->recordCount(), 0);
    t->BTNUyariAcKapaClick();  // an empty list: nothing
}

TEST_P(AltTablarTest, TodaysCashFlowTakesTheWholeEndDay)
{
    const int merkez = kasa("MERKEZ KASA");
    const QDate bugun = QDate::currentDate();
    hareket(merkez, 1, 0, 10, 0, QDateTime(bugun, QTime(0, 0)), QStringLiteral("gece yarısı"));
    // The row that tests the end of the range: comparing with today at 00:00 as the last moment
    // would lose it.
    hareket(merkez, 1, 20, 0, 0, QDateTime(bugun, QTime(23, 59, 30)), QStringLiteral("gün sonu"));
    // The first moment outside. The range ends before the next midnight and does not include it.
    hareket(merkez, 1, 0, 30, 0, QDateTime(bugun.addDays(1), QTime(0, 0)), QStringLiteral("yarın"));
    hareket(merkez, 1, 0, 40, 0, QDateTime(bugun.addDays(-1), QTime(23, 0)), QStringLiteral("dün"));
    hareket(merkez, 2, 0, 50, 0, QDateTime(bugun, QTime(12, 0)), QStringLiteral("banka"));
    hareket(merkez, 1, 0, 60, 1, QDateTime(bugun, QTime(12, 0)), QStringLiteral("silinmiş"));
    // Walks the dataset from its first row on every call, so it can be used again after a refresh.
    // Text and kind are joined, which checks the worked-out HSBIslemTuru column along with the
    // row.
    auto liste = [&] {
        QStringList l;
        for (t->AdoKasaGunlukHareket->first(); !t->AdoKasaGunlukHareket->eof(); t->AdoKasaGunlukHareket->next())
            l << t->AdoKasaGunlukHareket->field(QStringLiteral("Aciklama")).asString() + u'/' +
                     t->AdoKasaGunlukHareket->field(QStringLiteral("HSBIslemTuru")).asString();
        return l;
    };
    t->AltTablarNew->setCurrentIndex(3);
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("gece yarısı/TAHSİLAT (GİRİŞ)"), QStringLiteral("gün sonu/ÖDEME (ÇIKIŞ)")}));
    // Without the range: every cash movement.
    t->GRPTarihAraligi->setChecked(false);
    t->BTNGunlukTekrarListele->click();
    // Yesterday and tomorrow join the two rows of today. The bank movement and the deleted one
    // stay out, with or without a range.
    EXPECT_EQ(liste().size(), 4);
}

TEST_P(AltTablarTest, TheDaysNotesAreEveryEventTouchingTheDay)
{
    const QDate bugun = QDate::currentDate();
    TAjandaDepo depo;
    // The test writes notes through a store of its own, which needs the database context before
    // the first post. The window then reads them from the same tables.
    depo.Baglam = [this] { return baglam(); };
    // The underscore is needed because "not" is a reserved operator word in C++. ASSERT_TRUE
    // inside returns from the lambda only, so the test itself goes on after a failed post.
    auto not_ = [&](const QString& konu, const QDateTime& a, const QDateTime& b, bool tumGun = false,
                    const QString& kural = QString()) {
        vn::ui::SchedulerEvent e = vn::test::schedulerEvent(konu, a, b, tumGun, kural);
        ASSERT_TRUE(depo.post(e)) << depo.lastError().toStdString();
    };
    // None yet: "Ajanda (0)" and no balloon.
    t->btnAltTabBaslat();
    EXPECT_EQ(t->AltTablarNew->tabText(2), QStringLiteral("Ajanda (0)"));
    EXPECT_TRUE(vn::test::dialogs().calls(vn::ui::DialogKind::Balloon).isEmpty());

    not_(QStringLiteral("Saat 10"), QDateTime(bugun, QTime(10, 0)), QDateTime(bugun, QTime(10, 30)));
    not_(QStringLiteral("Tüm gün"), QDateTime(bugun, QTime(0, 0)), QDateTime(bugun.addDays(1), QTime(0, 0)), true);
    not_(QStringLiteral("Üç gün"), QDateTime(bugun.addDays(-1), QTime(15, 0)), QDateTime(bugun.addDays(1), QTime(9, 0)));
    // The row itself lies ten days back, but its rule has no end, so it has a repetition today
    // that must be counted.
    not_(QStringLiteral("Her gün"), QDateTime(bugun.addDays(-10), QTime(8, 0)), QDateTime(bugun.addDays(-10), QTime(8, 15)),
         false, QStringLiteral("FREQ=DAILY"));
    // This note starts at tomorrow's midnight and the next one ends at today's. Both just touch
    // the day from outside and do not belong to it.
    not_(QStringLiteral("Yarın"), QDateTime(bugun.addDays(1), QTime(0, 0)), QDateTime(bugun.addDays(1), QTime(1, 0)));
    not_(QStringLiteral("Dün bitti"), QDateTime(bugun.addDays(-1), QTime(22, 0)), QDateTime(bugun, QTime(0, 0)));
    t->btnAcAjanda();
    QStringList l = ajandaSatirlari(*t);
    // Sorted so that the test depends on which notes are listed and not on their order.
    std::sort(l.begin(), l.end());
    EXPECT_EQ(l, (QStringList{QStringLiteral("Her gün"), QStringLiteral("Saat 10"), QStringLiteral("Tüm gün"), QStringLiteral("Üç gün")}));
    EXPECT_EQ(t->AltTablarNew->tabText(2), QStringLiteral("Ajanda (4)"));
    const auto balonlar = vn::test::dialogs().calls(vn::ui::DialogKind::Balloon);
    // One balloon in spite of two listings: the first one found no notes and stayed silent.
    ASSERT_EQ(balonlar.size(), 1);
    EXPECT_EQ(balonlar[0].title, QStringLiteral("NOTLAR"));
    EXPECT_EQ(balonlar[0].ms, 3000);
    // The balloon points at the tab bar, where the tab named in its text can be clicked.
    EXPECT_EQ(balonlar[0].at, t->AltTablarNew->tabBar());
    EXPECT_EQ(balonlar[0].text, QStringLiteral("Bugune Ait Notlar Var\rBu Notları Görmek İçin Bugüne Ait Notlar sekmesini "
                                               "tıklayın\rToplam.:4 not kaydı mevcut"));
    // The navigator marks the days with notes.
    EXPECT_TRUE(t->DateNavigatorAjanda->boldDays().contains(bugun));
}

TEST_P(AltTablarTest, TheNewsLoadsOnlyWithAnAddressAndWhenTheCashTabShows)
{
    QList<QUrl> acilan;
    KayitTarayici* son = nullptr;
    // The function that makes the browser is a global variable. The replacement below holds
    // references to locals of this test, so the old one must come back at the end.
    const auto eski = HaberTarayiciYap;
    HaberTarayiciYap = [&](QWidget* e) {
        auto p = std::make_unique<KayitTarayici>(e, &acilan);
        // The window gets the ownership through the returned unique_ptr. The raw pointer stays
        // behind so that the test can play the engine's answers.
        son = p.get();
        return std::unique_ptr<THaberTarayici>(std::move(p));
    };
    // Puts the old function back in its destructor, which also runs when an ASSERT leaves the test
    // early.
    struct Geri {
        std::function<std::unique_ptr<THaberTarayici>(QWidget*)> f;
        ~Geri() { HaberTarayiciYap = f; }
    } geri{eski};

    t->show();
    t->btnAltTabBaslat();
    // No address: nothing is fetched, no browser is made.
    t->btnacWebHaber();
    EXPECT_EQ(t->haberTarayici(), nullptr);
    EXPECT_FALSE(t->HaberAdresiVar());

    t->HaberSunucusu = [] { return QStringLiteral("https://haber.example"); };
    // Another tab showing: the page waits for the cash tab.
    t->AltTablarNew->setCurrentIndex(1);
    t->btnacWebHaber();
    // The request is kept and not dropped: showing the cash tab opens the page without another
    // call.
    EXPECT_TRUE(acilan.isEmpty());
    t->AltTablarNew->setCurrentIndex(0);
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].host(), QStringLiteral("haber.example"));
    // The database kind in the address follows the engine the test runs on.
    EXPECT_EQ(QUrlQuery(acilan[0]).queryItemValue(QStringLiteral("DbType")), isLocal() ? QStringLiteral("Access") : QStringLiteral("mySQL"));
    // A failure and a time-out both leave one Turkish line.
    son->yuklendi(false);
    EXPECT_EQ(t->LBLHaberDurum->text(), TfrmAltTablar::kHaberHatasi);
    // Short enough for the time-out to strike during the 200 ms wait below, as the recording
    // browser never answers by itself.
    t->HaberSuresiMs = 50;
    t->btnacWebHaber();
    // A new attempt first clears the line of the failed one.
    EXPECT_TRUE(t->LBLHaberDurum->text().isEmpty());
    vn::test::processEvents(200);
    // The time-out also stops the loading, so a late page can't come in behind the error line.
    EXPECT_EQ(son->durdurulan, 1);
    EXPECT_EQ(t->LBLHaberDurum->text(), TfrmAltTablar::kHaberHatasi);
    t->btnacWebHaber();
    son->yuklendi(true);
    EXPECT_TRUE(t->LBLHaberDurum->text().isEmpty());
    // One opening from the tab change and two from the calls after it. The request without an
    // address and the waiting one opened nothing by themselves.
    EXPECT_EQ(acilan.size(), 3);
}

TEST_P(AltTablarTest, TheBrowserShowsThePageOrOneLine)
{
    if (!isLocal())
        GTEST_SKIP() << "the page does not depend on the engine";
    vn::test::LoopbackHttpServer sunucu;
    vn::test::LoopbackHttpServer::Resource sayfa;
    sayfa.body = QByteArray("<html><head><meta charset=\"utf-8\"><title>Şubat güncellemesi</title></head>"
                            "<body><h2>Yeni sürüm: Şubat güncellemesi</h2></body></html>");
    sayfa.contentType = "text/html; charset=utf-8";
    sunucu.setResource(QStringLiteral("/online/nuvesta/nuvesta-html.php"), sayfa);
    t->show();
    // The server's base address; the window adds the path under which the page was registered
    // above.
    t->HaberSunucusu = [&] { return sunucu.url(QString()).toString(); };
    // A real engine can take long to start, so the window's own time-out must not strike first.
    t->HaberSuresiMs = 30000;
    t->btnAltTabBaslat();
    t->btnacWebHaber();
    auto* web = qobject_cast<vn::ui::WebBrowser*>(t->haberTarayici()->widget());
    ASSERT_NE(web, nullptr);
    // Waits up to 30 seconds, 1500 times 20 ms, and goes on as soon as the title has arrived.
    for (int i = 0; i < 1500 && web->title() != QStringLiteral("Şubat güncellemesi"); ++i)
        vn::test::processEvents(20);
    EXPECT_EQ(web->title(), QStringLiteral("Şubat güncellemesi"));
    EXPECT_FALSE(web->isHidden());
    EXPECT_TRUE(t->LBLHaberDurum->text().isEmpty());
    // A picture for the eye. The size is set and events run for a while so that the page is
    // painted before it is saved.
    t->PNLWebHaber->setVisible(true);
    t->AltTablarNew->resize(1100, 320);
    vn::test::processEvents(300);
    EXPECT_TRUE(t->AltTablarNew->grab().save(vn::test::screenshotPath(QStringLiteral("alt-tab-haber.png"))));
    // No server at the address: one line instead of the page.
    t->HaberSunucusu = [] { return QStringLiteral("http://127.0.0.1:1"); };
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without any outside network.
    t->btnacWebHaber();
    for (int i = 0; i < 1500 && t->LBLHaberDurum->text().isEmpty(); ++i)
        vn::test::processEvents(20);
    EXPECT_EQ(t->LBLHaberDurum->text(), TfrmAltTablar::kHaberHatasi);
    // The same widget as before: it is kept for the next attempt and hidden while the line stands
    // in its place.
    EXPECT_TRUE(web->isHidden());
}

VN_DB_TEST_SUITE(AltTablarTest);

// ================================================================ as a user

namespace {

// Runs the program from its start and login on, where the suite above makes the tabs window alone.
// The object b holds the started program for the length of one test.
class AltTablarKullaniciTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<vn::test::ProgramBaslangici>(tempPath(QStringLiteral("kayit")));
        if (!isLocal())
            vn::test::mysqlKurulumu(db(), params());
    }
    void TearDown() override
    {
        Servis::FnkGirenCikanIslem = nullptr;
        ModalRunner::clearScripts();
        // The program has to end before the base class removes the database it is connected to.
        b.reset();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }
    std::unique_ptr<vn::test::ProgramBaslangici> b;
};

}  // namespace

TEST_P(AltTablarKullaniciTest, ACashEntryAndANoteShowOnTheTabsAfterTheLogin)
{
    // The login is scripted before the start, because baslat runs into the login window and
    // returns after it.
    b->girisBetigi(QStringLiteral("admin"), vn::test::ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    // The work of the one-time start timer is called directly, so the test need not wait for it.
    // After it the tabs must exist and sit in the panel of the main window.
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    ASSERT_NE(frmAltTablar, nullptr);
    TfrmAltTablar& t = *frmAltTablar;
    EXPECT_EQ(t.AltTablarNew->parentWidget(), FrmAnaForm->pnlAltTablar);
    EXPECT_TRUE(FrmAnaForm->pnlAltTablar->isVisibleTo(FrmAnaForm));
    EXPECT_EQ(t.AltTablarNew->currentIndex(), 0);
    // A new database comes with one cash box that has no movements.
    EXPECT_EQ(kutuMetinleri(t), QStringList{QStringLiteral("MERKEZ KASA|0,00")});

    // The cash entry window as its subsystem will install it: a new cash movement for the box.
    int verilenKasa = -1;
    // Stands in for the cash entry window. Id 0 means a new entry, and the box id must be that of
    // the tile. The table name is put together from the session's prefix, as the program itself
    // does not work with a fixed one.
    Servis::FnkGirenCikanIslem = [&](int id, int kasaID, THareketIslemTuru tur) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(tur, KSHarYeniEkle);
        verilenKasa = kasaID;
        EXPECT_TRUE(AnaBaglanti()->exec(QStringLiteral("INSERT INTO ") + Oturum().TabloOnEki +
                                            QStringLiteral("CariHareket (KasaBankaID, OdemeKodu, IslemKodu, Alacak, Tarih, "
                                                           "OdemeTarihi, Aciklama) VALUES (?, 1, 1, 1500, ?, ?, 'TAHSİLAT')"),
                                        {kasaID, QDateTime::currentDateTime(), QDateTime::currentDateTime()}));
        // Even though the hook answers false, the tile must show 1.500,00 right after the click.
        return false;
    };
    // The button was switched off while there was no hook. The refresh looks again and switches it
    // on.
    t.BTNKasaYenile->click();
    ASSERT_TRUE(t.BTNOdemeTahsilatEkle->isEnabled());
    t.BTNOdemeTahsilatEkle->click();
    EXPECT_EQ(verilenKasa, t.KasaKutusuID(0));
    EXPECT_EQ(kutuMetinleri(t), QStringList{QStringLiteral("MERKEZ KASA|1.500,00")});

    // "AJANDAYA GİT": an appointment at 10:00 today, then the window closes.
    vn::test::dialogs().reset();
    ModalRunner::script(QStringLiteral("TFrmAjandaAtl"), [](vn::ui::Form& f) {
        auto& w = static_cast<TFrmAjandaAtl&>(f);
        // Registered inside the outer script, because YeniNotEkle opens the event dialog while the
        // agenda window is still running.
        ModalRunner::script(QStringLiteral("vn::ui::SchedulerEventDialog"), [](vn::ui::Form& d) {
            auto& o = static_cast<vn::ui::SchedulerEventDialog&>(d);
            EXPECT_EQ(o.edtStartTime->time(), QTime(10, 0));
            o.edtSubject->setText(QStringLiteral("Müşteri görüşmesi"));
            o.btnOkClick();
            return vn::ui::mrOk;
        });
        EXPECT_TRUE(w.YeniNotEkle(QDateTime(QDate::currentDate(), QTime(10, 0))));
        return vn::ui::mrClose;
    });
    t.AltTablarNew->setCurrentIndex(2);
    // Returns once the script has closed the agenda window. The tab must then show the new note
    // without a click on any refresh.
    t.BTNAjandayaGit->click();
    EXPECT_EQ(t.AltTablarNew->tabText(2), QStringLiteral("Ajanda (1)"));
    EXPECT_EQ(ajandaSatirlari(t), QStringList{QStringLiteral("Müşteri görüşmesi")});
    const auto balonlar = vn::test::dialogs().calls(vn::ui::DialogKind::Balloon);
    ASSERT_FALSE(balonlar.isEmpty());
    EXPECT_EQ(balonlar.last().title, QStringLiteral("NOTLAR"));
    // The end of the text is compared, as that is where the count stands.
    EXPECT_TRUE(balonlar.last().text.endsWith(QStringLiteral("Toplam.:1 not kaydı mevcut")));

    if (isLocal()) {
        // Pictures of every tab in the main window, with a movement falling due.
        ASSERT_TRUE(AnaBaglanti()->exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (CariID, Tarih, VadeTarihi, GunOnceUyar, "
                                                       "VadeUyariVer, Borc, EvrakNo, Aciklama) VALUES ((SELECT MIN(CariID) FROM "
                                                       "Kx_1_1_ChKart), ?, ?, 3, 1, 12500, 'CH-0042', 'Ödeme sözü: çek ile')"),
                                        {QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0)),
                                         QDateTime(QDate::currentDate().addDays(2), QTime(0, 0))}));
        // On a real X server the picture is taken from the screen, so it shows the window as
        // displayed; on other platforms the widget draws itself into a picture. The file name
        // tells the two apart.
        const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
        FrmAnaForm->showNormal();
        FrmAnaForm->resize(1280, 800);
        const char* adlar[] = {"alt-tab-kasa", "alt-tab-vade", "alt-tab-ajanda", "alt-tab-nakit"};
        // The names follow the order of the tabs: cash, due list, notes, daily cash flow. A new
        // tab or another order needs the same change in adlar.
        for (int i = 0; i < 4; ++i) {
            t.AltTablarNew->setCurrentIndex(i);
            // Lets the chosen tab load and paint before the picture is taken.
            vn::test::processEvents(150);
            const QString yol = vn::test::screenshotPath(QString::fromLatin1(adlar[i]) +
                                                         (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
            EXPECT_TRUE((ekran ? FrmAnaForm->screen()->grabWindow(FrmAnaForm->winId()) : FrmAnaForm->grab()).save(yol));
        }
    }
}

VN_DB_TEST_SUITE(AltTablarKullaniciTest);
