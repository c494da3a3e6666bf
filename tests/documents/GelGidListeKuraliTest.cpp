// The income and expense list's and book's statements on both engines: what
// each direction lists, the delete of lines and header in one transaction
// (payments left, a failure leaving both live), the book's month, its range
// and the lines it never shows, and its totals over every date.
#include "documents/GelGidListeKurali.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <functional>

namespace {

const QString kGglHareket = QStringLiteral("Kx_1_1_CariHareket");

// Decodes UTF-8 because it is used for values as well as column names: document numbers such as
// "İLK" would be broken by a Latin-1 conversion.
QString gg(const char* a)
{
    return QString::fromUtf8(a);
}

// The tests share one dataset, d. The helper ac fills it and leaves it open, so a test can read
// more columns of the last query before the next call replaces it.
class GelGidListeKuraliTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{gg("Unvan"), QStringLiteral("BÜŞRA ÇİÇEK")}});
        cariC = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{gg("Unvan"), QStringLiteral("IŞIL ĞÜNER")}});
        // An account flagged PerakendeCari. A document on it must not appear in the income list,
        // although it is an income document in everything else.
        perakende = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{gg("Unvan"), QStringLiteral("PERAKENDE")},
                                                               {gg("PerakendeCari"), true}});
        hizmet = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{gg("StokAdi"), QStringLiteral("Danışmanlık")},
                                                              {gg("StokTurKodu"), 1}});
    }
    // A header of kind 2 (FaturaTurID 1 income/expense, 0 trade invoice).
    int baslik(const char* no, int islem, int cari, const QDateTime& tarih, double tutar, int faturaTur = 1)
    {
        // The amount goes to Borc for direction 0 and to Alacak otherwise, as in a posted
        // document. Header and lines are inserted independently, so a header's amount need not
        // match its lines.
        return ekleSatir(kGglHareket, {{gg("HareketTurKodu"), 2}, {gg("FaturaTurID"), faturaTur},
                                      {gg("IslemKodu"), islem}, {gg("CariID"), cari}, {gg("EvrakNo"), gg(no)},
                                      {gg("Tarih"), tarih}, {gg("Tutar"), tutar},
                                      {gg(islem == 0 ? "Borc" : "Alacak"), tutar}});
    }
    // A line (kind 3 unless given) of a header.
    int satir(int fatura, int islem, const QDateTime& tarih, double tutar, int tur = 3, const char* no = "")
    {
        // The account is cariB whatever the header's account is, and a fatura of 0 makes a line
        // that belongs to no document. The book tests rely on both.
        return ekleSatir(kGglHareket, {{gg("HareketTurKodu"), tur}, {gg("FaturaTurID"), 2}, {gg("FaturaID"), fatura},
                                      {gg("IslemKodu"), islem}, {gg("StokID"), hizmet}, {gg("CariID"), cariB},
                                      {gg("EvrakNo"), gg(no)}, {gg("Tarih"), tarih}, {gg("Tutar"), tutar},
                                      {gg(islem == 0 ? "Borc" : "Alacak"), tutar}});
    }
    // Returns one column of the rows in the query's order, so callers that do not care about order
    // have to sort. The dataset is closed first because it may still hold the previous query.
    QStringList ac(const vn::db::Query& q, const char* sutun = "EvrakNo")
    {
        d.close();
        d.setQuery(q);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(d)) << d.lastError().toStdString();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.field(gg(sutun)).asString();
        return l;
    }
    bool silindi(int id)
    {
        return db().scalar(QStringLiteral("Select Silindi From Kx_1_1_CariHareket Where CariHareketID=?"), {id}).toBool();
    }
    vn::db::Dataset d;
    int cariB = 0, cariC = 0, perakende = 0, hizmet = 0;
};

// Each header that must stay out differs from the listed ones in one respect: direction, kind,
// account type or the deleted flag. A condition missing from the query therefore shows up as one
// extra number.
TEST_P(GelGidListeKuraliTest, EachDirectionListsOnlyItsDocuments)
{
    // The time of 10:00 matters for the range case: its ends are bare dates, and a document of the
    // last day must still be found although it lies after that day's midnight. GL-2, a day later,
    // must not be.
    const QDateTime gun(QDate(2026, 3, 10), QTime(10, 0));
    baslik("GL-1", 0, cariB, gun, 100);
    baslik("GL-2", 0, cariC, gun.addDays(1), 40);
    baslik("GD-1", 1, cariC, gun, 30);
    baslik("SF-1", 0, cariB, gun, 500, 0);        // a trade invoice
    baslik("GL-P", 0, perakende, gun, 70);        // a retail account's
    const int silinen = baslik("GL-9", 0, cariB, gun, 5);
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Silindi=? Where CariHareketID=?"), {true, silinen}));

    struct Durum {
        const char* ad;
        std::function<void(TBelgeListeFiltresi&)> ayar;
        QStringList beklenen;
    };
    // The first case changes nothing in the filter and gets the income documents, so direction 0
    // is the filter's default; expense has to be asked for.
    const Durum durumlar[] = {
        {"income, newest first", [](TBelgeListeFiltresi&) {}, {"GL-2", "GL-1"}},
        {"expense", [](TBelgeListeFiltresi& f) { f.IslemKodu = 1; }, {"GD-1"}},
        {"a part of the number", [](TBelgeListeFiltresi& f) { f.EvrakNo = QStringLiteral("L-2"); }, {"GL-2"}},
        {"one account", [this](TBelgeListeFiltresi& f) { f.Cariler = {cariB}; }, {"GL-1"}},
        {"the range's ends included",
         [&](TBelgeListeFiltresi& f) { f.TarihAralik = true; f.Basla = gun.date(); f.Bitis = gun.date(); }, {"GL-1"}},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        TBelgeListeFiltresi f;
        // The expected lists are compared in order, and this order is what puts GL-2, a day
        // younger, before GL-1.
        f.Siralama = QStringLiteral(" Tarih Desc");
        c.ayar(f);
        EXPECT_EQ(ac(BelgeListeSorgusu(GelGidListeTanimi(), f, QStringLiteral("Kx_1_1_"), Oturum().VeriTabaniTuru)),
                  c.beklenen);
    }
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    ac(BelgeListeSorgusu(GelGidListeTanimi(), f, QStringLiteral("Kx_1_1_"), Oturum().VeriTabaniTuru));
    // The helper has walked to the end, so the dataset is moved back to the newest document, GL-2
    // of the second account.
    d.first();
    EXPECT_EQ(d.field(gg("HSB_Unvan")).asString(), QStringLiteral("IŞIL ĞÜNER"));
    EXPECT_FALSE(d.field(gg("TTIslemTuruTXT")).asString().isEmpty());
}

TEST_P(GelGidListeKuraliTest, DeleteFlagsLinesAndHeaderAndKeepsPayments)
{
    const QDateTime gun(QDate(2026, 3, 10), QTime(10, 0));
    const int belge = baslik("GL-1", 0, cariB, gun, 100);
    const int s1 = satir(belge, 0, gun, 60), s2 = satir(belge, 0, gun, 40);
    // A payment names its document in OdemeYapilanHareketID and not in FaturaID, so a delete that
    // goes by FaturaID passes it by.
    const int odeme = ekleSatir(kGglHareket, {{gg("OdemeYapilanHareketID"), belge}, {gg("CariID"), cariB},
                                             {gg("IslemKodu"), 1}, {gg("Tutar"), 60}, {gg("Alacak"), 60}});
    // A second document of the same account, with a line of its own, would reveal a delete whose
    // condition is too wide.
    const int baska = baslik("GL-2", 0, cariB, gun, 10);
    const int baskaSatir = satir(baska, 0, gun, 10);

    // Id 0 has to give no statements at all. Lines without a document hold FaturaID 0, and a
    // delete for 0 would flag them all.
    EXPECT_TRUE(GelGidFaturaSilSorgulari(QStringLiteral("Kx_1_1_"), 0, QDateTime::currentDateTime()).isEmpty());
    // A fixed moment is handed in so that the stored time of deletion can be compared as the text
    // 09:30:00.
    ASSERT_TRUE(GelGidFaturaSil(baglam(), belge, QDateTime(QDate(2026, 4, 2), QTime(9, 30))));
    for (int id : {belge, s1, s2})
        EXPECT_TRUE(silindi(id)) << id;
    for (int id : {odeme, baska, baskaSatir})
        EXPECT_FALSE(silindi(id)) << id;
    EXPECT_EQ(db().scalar(QStringLiteral("Select SilmeSaat From Kx_1_1_CariHareket Where CariHareketID=?"), {belge})
                  .toString(),
              QStringLiteral("09:30:00"));
}

TEST_P(GelGidListeKuraliTest, AFailedHeaderStatementLeavesLinesAndHeaderLive)
{
    const QDateTime gun(QDate(2026, 3, 10), QTime(10, 0));
    const int belge = baslik("GL-1", 0, cariB, gun, 100);
    const int s1 = satir(belge, 0, gun, 100);
    // The condition names the header's row alone, and just when its flag is being set, so the
    // statement for the line is not refused. That the line is live afterwards shows that the two
    // stand or fall together.
    refuseUpdates(kGglHareket, QStringLiteral("NEW.CariHareketID=%1 AND NEW.Silindi<>0").arg(belge));
    const TSonuc s = GelGidFaturaSil(baglam(), belge, QDateTime::currentDateTime());
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir reddedildi"))) << s.mesaj.toStdString();
    EXPECT_FALSE(silindi(belge));
    EXPECT_FALSE(silindi(s1));
}

TEST_P(GelGidListeKuraliTest, TheBookMonthRangeAndTheLinesItNeverShows)
{
    struct Ay {
        QDate bugun, ilk, son;
    };
    // The three months cover the cases where a last day is easily wrong: a February of 28 days,
    // one of 29 and a December, whose following month lies in another year.
    const Ay aylar[] = {
        {QDate(2026, 2, 14), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {QDate(2028, 2, 29), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2026, 12, 31)},
    };
    for (const Ay& a : aylar) {
        const auto [ilk, son] = GelGidDefterAyi(a.bugun);
        EXPECT_EQ(ilk, a.ilk);
        EXPECT_EQ(son, a.son);
    }

    const QDate subat1(2028, 2, 1), subat29(2028, 2, 29);
    // The document's own amount is 0, so whatever the book shows or sums can only have come from
    // the lines.
    const int gelir = baslik("GL-1", 0, cariB, QDateTime(subat1, QTime()), 0);
    // The lines sit around the edges of February 2028: its first moment, the evening of its last
    // day, the first moment of March and an hour before February begins.
    satir(gelir, 0, QDateTime(subat1, QTime(0, 0)), 10, 3, "İLK");
    satir(gelir, 0, QDateTime(subat29, QTime(17, 45)), 20, 3, "SON");  // the last day, late
    satir(gelir, 0, QDateTime(QDate(2028, 3, 1), QTime(0, 0)), 40, 3, "MART");
    satir(gelir, 0, QDateTime(QDate(2028, 1, 31), QTime(23, 0)), 80, 3, "OCAK");
    const int gider = baslik("GD-1", 1, cariC, QDateTime(subat1, QTime()), 0);
    satir(gider, 1, QDateTime(subat1, QTime(12, 0)), 7, 3, "GİDER");
    // Never: a deleted document's line, a trade invoice's, an order's, a
    // dispatch note's line without an invoice, all on the service card.
    const int silinen = baslik("GL-9", 0, cariB, QDateTime(subat1, QTime()), 0);
    const int silinenSatir = satir(silinen, 0, QDateTime(subat1, QTime()), 1000, 3, "SİLİNEN");
    ASSERT_TRUE(GelGidFaturaSil(baglam(), silinen, QDateTime::currentDateTime()));
    Q_UNUSED(silinenSatir);
    // The lines that must not appear carry 1000 to 4000, far above the real ones, so a single one
    // getting into the book would spoil the totals at once.
    satir(baslik("SF-1", 0, cariB, QDateTime(subat1, QTime()), 0, 0), 0, QDateTime(subat1, QTime()), 2000, 3, "FATURA");
    const int siparis = ekleSatir(kGglHareket, {{gg("HareketTurKodu"), 200}, {gg("IslemKodu"), 0}, {gg("CariID"), cariB}});
    satir(siparis, 0, QDateTime(subat1, QTime()), 3000, 201, "SİPARİŞ");
    satir(0, 0, QDateTime(subat1, QTime()), 4000, 3, "İRSALİYE");

    struct Durum {
        const char* ad;
        int islem;
        // The flag in front switches the date limits on; with false the two dates are empty and
        // not used.
        TGelGidDefterAraligi aralik;
        QStringList beklenen;
    };
    const Durum durumlar[] = {
        {"income of the month, both ends", 0, {true, subat1, subat29}, {"İLK", "SON"}},
        {"income of every date", 0, {false, {}, {}}, {"İLK", "SON", "MART", "OCAK"}},
        {"expense of the month", 1, {true, subat1, subat29}, {"GİDER"}},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        QStringList l = ac(GelGidDefterSorgusu(QStringLiteral("Kx_1_1_"), c.islem, c.aralik));
        // Both sides are sorted because the book's order is not the subject here.
        l.sort();
        QStringList beklenen = c.beklenen;
        beklenen.sort();
        EXPECT_EQ(l, beklenen);
    }
    // A range of one day leaves a single row, İLK, so the names can be read without searching.
    // They come from the service card and from the line's account.
    ac(GelGidDefterSorgusu(QStringLiteral("Kx_1_1_"), 0, {true, subat1, subat1}));
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(gg("HSB_StokAdi")).asString(), QStringLiteral("Danışmanlık"));
    EXPECT_EQ(d.field(gg("HSB_Unvan")).asString(), QStringLiteral("BÜŞRA ÇİÇEK"));

    // The totals: every date, never the excluded lines.
    ac(GelGidDefterToplamSorgusu(QStringLiteral("Kx_1_1_")), "GelirTutar");
    ASSERT_EQ(d.recordCount(), 1);
    // Income is 10 + 20 + 40 + 80 = 150, March and January included, because the totals take no
    // range. Less the expense of 7 that leaves 143.
    EXPECT_NEAR(d.field(gg("GelirTutar")).asFloat(), 150, 0.001);
    EXPECT_NEAR(d.field(gg("GiderTutar")).asFloat(), 7, 0.001);
    EXPECT_NEAR(d.field(gg("KalanTutar")).asFloat(), 143, 0.001);
}

}  // namespace

VN_DB_TEST_SUITE(GelGidListeKuraliTest);
