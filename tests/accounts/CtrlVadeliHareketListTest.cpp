// The due-date warning list after login, on both engines: the notice and
// the window only when movements fall due, each movement opened in the
// entry window of its kind, the warning switched off, the delete with
// the movement lists' right, and the count of a list read in the background.
#include "CariKartSecFixture.h"

#include "accounts/CtrlVadeliHareketList.h"
#include "accounts/FrmCariHareket.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/ui/DataGrid.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>

namespace {

// The tests share one card, cari, and write movements for it straight into the table through
// vadeli(). The list window is then driven through fnkCtrlVadeliHareket1(), the call that reads
// the list, writes the notice and decides whether to show the window.
class CtrlVadeliHareketListTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cari = kart(QStringLiteral("VADE TİCARET"));
    }
    // The entry windows are reached through function objects that outlive a test, and the edit
    // test fills them with lambdas holding references to its local variables. They are emptied
    // here, before another test could call into a dead stack frame.
    void TearDown() override
    {
        TFrmCariHareket::CariHareketGirForm = nullptr;
        Servis::FnkStokHareketIslem = nullptr;
        Servis::faturaEkleDuzelt = nullptr;
        Servis::FnkSenetIslem = nullptr;
        Servis::FnkCekIslemForm = nullptr;
        CariKartSecTest::TearDown();
    }
    // A movement due in `gun` days with the warning on and a lead of 3 days.
    int vadeli(int tur, int gun, const QString& aciklama, int islemKodu = 0)
    {
        // Due dates are counted from today, so a row keeps its distance whatever day the test
        // runs. With the lead of 3 days a gun of 0 to 3 is due, while 5 or 9 isn't yet. Returns
        // the new CariHareketID.
        return ekle(QStringLiteral("Kx_1_1_CariHareket"),
                    {{QStringLiteral("CariID"), cari}, {QStringLiteral("HareketTurKodu"), tur},
                     {QStringLiteral("IslemKodu"), islemKodu}, {QStringLiteral("Borc"), 125.5},
                     {QStringLiteral("Aciklama"), aciklama}, {QStringLiteral("VadeUyariVer"), 1},
                     {QStringLiteral("GunOnceUyar"), 3},
                     {QStringLiteral("Tarih"), QDateTime(QDate::currentDate(), QTime(9, 0))},
                     {QStringLiteral("VadeTarihi"), QDateTime(QDate::currentDate().addDays(gun), QTime(0, 0))}});
    }
    // Gives one title|text entry per stored notice, so comparing with a one-item list also shows
    // that no second notice was written.
    QStringList bildirimler()
    {
        QStringList l;
        QSqlQuery q = db().query(QStringLiteral("SELECT Baslik, Icerik FROM kx_bildirim"));
        while (q.next())
            l << q.value(0).toString() + u'|' + q.value(1).toString();
        return l;
    }
    int cari = 0;
};

}  // namespace

TEST_P(CtrlVadeliHareketListTest, ShownWithANoticeOnlyWhenMovementsFallDue)
{
    TCtrlVadeliHareketList* f = FormGetir(CtrlVadeliHareketList);
    // Due in 5 days with a lead of 3: not yet.
    vadeli(0, 5, QStringLiteral("sonra"));
    f->fnkCtrlVadeliHareket1(QDate::currentDate());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(bildirimler().isEmpty());

    vadeli(0, 1, QStringLiteral("yarın"));
    vadeli(4, 3, QStringLiteral("senet üç gün sonra"));
    // The rows due in 1 and in 3 days are both listed, as the last day of the lead counts too.
    // With the row due in 5 days left out, the notice says 2.
    f->fnkCtrlVadeliHareket1(QDate::currentDate());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Günü Yaklaşan Vadeli Borç Alacak İşlemleri"));
    EXPECT_EQ(bildirimler(), QStringList{QStringLiteral("VADELİ CARİ HAREKET|2 adet vadeli hareket var")});
    EXPECT_EQ(f->AdoHareketCH->recordCount(), 2);
    EXPECT_FALSE(f->AdoHareketCH->field(QStringLiteral("TTIslemTuruTXT")).asString().isEmpty());
    const QRect ekran = f->screen()->geometry();
    // The window sits 20 pixels from the right edge: on a screen 1920 wide a window of 800 goes to
    // x = 1920 - 800 - 20 = 1100.
    EXPECT_EQ(f->x(), ekran.width() - f->width() - 20);
    if (isLocal()) {
        vn::test::processEvents(20);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("vadeli-hareketler.png"))));
    }

    // The warning switched off stays listed until "Yenile".
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("yarın")));
    // Works on the row the cursor stands on, hence the locate before it. The row stays in the list
    // already read, so the count drops from 2 to 1 only after the reload.
    f->BTNUyariAcKapaClick();
    EXPECT_EQ(f->AdoHareketCH->recordCount(), 2);
    f->BTNYenileClick();
    EXPECT_EQ(f->AdoHareketCH->recordCount(), 1);
    f->BTNKapat->click();
    EXPECT_FALSE(f->isVisible());
}

TEST_P(CtrlVadeliHareketListTest, EditByKindAndDeleteWithTheMovementRight)
{
    QStringList cagrilar;
    TFrmCariHareket::CariHareketGirForm = [&](int id, int c, bool yeni) {
        cagrilar << QStringLiteral("cari %1 %2 %3").arg(id).arg(c).arg(yeni);
    };
    Servis::FnkStokHareketIslem = [&](int id, int c, int s, int d, TStokHareketGirForm m) {
        cagrilar << QStringLiteral("stok %1 %2 %3 %4 %5").arg(id).arg(c).arg(s).arg(d).arg(int(m));
        return 0;
    };
    Servis::faturaEkleDuzelt = [&](int id, int c, int islem, TFaturaIslemYap m) {
        cagrilar << QStringLiteral("fatura %1 %2 %3 %4").arg(id).arg(c).arg(islem).arg(int(m));
        return QString();
    };
    Servis::FnkSenetIslem = [&](int id, int c, TSenetEkleDuzelForm m) {
        cagrilar << QStringLiteral("senet %1 %2 %3").arg(id).arg(c).arg(int(m));
        return true;
    };
    Servis::FnkCekIslemForm = [&](int id, int c, TCekEkleDuzelForm m) {
        cagrilar << QStringLiteral("çek %1 %2 %3").arg(id).arg(c).arg(int(m));
        return true;
    };
    struct Tur {
        int tur;
        QString beklenen;  // ID the row's id, CARI the account
    };
    // Expected calls as templates, one per movement kind. The rows are stored with IslemKodu 1,
    // and the invoice call is expected to bring 1 as its third argument and 0 in place of the
    // account.
    const Tur turler[] = {
        {0, QStringLiteral("cari ID CARI 0")},
        {1, QStringLiteral("stok ID CARI 0 0 %1").arg(int(SHGDuzelt))},
        {2, QStringLiteral("fatura ID 0 1 %1").arg(int(FIYDuzelt))},
        {4, QStringLiteral("senet ID CARI %1").arg(int(SEDDuzeltme))},
        {5, QStringLiteral("çek ID CARI %1").arg(int(CEDDuzeltme))},
    };
    TCtrlVadeliHareketList* f = FormGetir(CtrlVadeliHareketList);
    for (const Tur& t : turler) {
        // Rows of earlier rounds stay due and listed, so the new one is looked up by its ID, and
        // the record of calls is emptied before the click.
        const int id = vadeli(t.tur, 0, QStringLiteral("tür %1").arg(t.tur), 1);
        f->fnkCtrlVadeliHareket1(QDate::currentDate());
        ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), id));
        cagrilar.clear();
        f->BTNDuzeltClick();
        QString beklenen = t.beklenen;
        // The replacement minds upper and lower case, so the leading word cari stays while CARI
        // turns into the account: with row 7 and account 3 the first template becomes cari 7 3 0.
        beklenen.replace(QStringLiteral("ID"), QString::number(id)).replace(QStringLiteral("CARI"), QString::number(cari));
        EXPECT_EQ(cagrilar.join(u';').toStdString(), beklenen.toStdString()) << t.tur;
        // The list is read again on the same row.
        EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger(), id);
    }

    // Delete: refused for a read-only right on movements, then done on Yes.
    auto& dlg = vn::test::dialogs();
    const int id = vadeli(0, 0, QStringLiteral("silinecek"));
    f->fnkCtrlVadeliHareket1(QDate::currentDate());
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), id));
    ASSERT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("SALTOKUNUR"),
                                               QStringLiteral("ScrYetkiCariHareket"), kullanici, 0, UYIKaydet, false));
    f->BTNSilClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toInt(), 0);
    ASSERT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("ACIK"),
                                               QStringLiteral("ScrYetkiCariHareket"), kullanici, 0, UYIKaydet, false));
    dlg.answerYes(QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
    f->BTNSilClick();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Kayıt başarıyla silindi"));
    // Deleting marks the row with Silindi and keeps it in the table; the list then leaves it out.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toInt(), 1);
    EXPECT_FALSE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), id));
    f->hide();
}

TEST_P(CtrlVadeliHareketListTest, NoticeCountsEveryDueRowBeyondTheFirstBatch)
{
    // More due rows than the list reads before it shows: the notice still
    // counts them all, and the list holds them all once read.
    const int adet = TCtrlVadeliHareketList::IlkOkunanSatir + 5;
    ASSERT_TRUE(db().beginTransaction());
    // i % 4 spreads the due days over 0 to 3, all within the lead, and mixes them in the order of
    // storing, so the list has to sort. The row due in 9 days that follows must not be counted.
    for (int i = 0; i < adet; ++i)
        vadeli(0, i % 4, QStringLiteral("satır %1").arg(i));
    vadeli(0, 9, QStringLiteral("sonra"));
    ASSERT_TRUE(db().commit());
    TCtrlVadeliHareketList* f = FormGetir(CtrlVadeliHareketList);
    f->fnkCtrlVadeliHareket1(QDate::currentDate());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(bildirimler(), QStringList{QStringLiteral("VADELİ CARİ HAREKET|%1 adet vadeli hareket var").arg(adet)});
    // rowCount() gives the rows held so far, which may still be just the first batch, and
    // recordCount() the whole list.
    EXPECT_GE(f->AdoHareketCH->rowCount(), TCtrlVadeliHareketList::IlkOkunanSatir);
    EXPECT_EQ(f->AdoHareketCH->recordCount(), adet);
    // In the order of the due day, the last one read last.
    f->AdoHareketCH->last();
    EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("VadeTarihi")).asDateTime().date(), QDate::currentDate().addDays(3));
    f->hide();
}

VN_DB_TEST_SUITE(CtrlVadeliHareketListTest);
