// The order and quote lists, the invoice report list and the accounts with
// open lines on both engines, from their statements: the invoicing state of
// an order, the quote state filter, the delete of a quote turned into an
// order (and a delete that fails half way), every kind of invoice under
// "TÜM FATURALAR", the open lines' accounts with a name filter and their
// display amounts.
#include "documents/SiparisListKurali.h"
#include "documents/SiparisOlanCariKurali.h"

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

// Holds orders and quotes (kind 200), their lines (201) and invoices (2) side by side, so each
// list has to pick its own kind.
const QString kSlHareket = QStringLiteral("Kx_1_1_CariHareket");
const QString kSlOnEk = QStringLiteral("Kx_1_1_");

// Turns a run-time char pointer into a QString as UTF-8, which QStringLiteral cannot do as it
// needs a literal. The Turkish letters in the numbers and names depend on it.
QString sl(const char* a)
{
    return QString::fromUtf8(a);
}

// Fills the table with plain rows and runs the list queries on them. Unlike the order document's
// tests it keeps the session, since liste takes the database type from it.
class SiparisListTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1 and period 1 match the Kx_1_1_ prefix used by the rows and queries here.
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        cariA = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sl("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}});
        // The apostrophe is deliberate: a filter on this name fails if the text is pasted into the
        // SQL.
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sl("Unvan"), QStringLiteral("O'NEİL LTD")}});
    }
    // A header of kind 200 with its lines, each given as invoiced or not;
    // teklif: its TeklifDurumu (an invalid value leaves it empty).
    int siparis(const char* no, int islem, const QVariant& teklif, const QList<bool>& satirlar, int cari = 0)
    {
        // An account of 0 means cariA. An invalid teklif is stored as an empty TeklifDurumu, a
        // case the lists have to treat as an order.
        QVariantMap h{{sl("HareketTurKodu"), 200}, {sl("IslemKodu"), islem}, {sl("CariID"), cari ? cari : cariA},
                      {sl("EvrakNo"), sl(no)}, {sl("Tarih"), QDateTime(QDate(2026, 3, 5), QTime(10, 0))},
                      {sl("TeklifDurumu"), teklif}};
        const int id = ekleSatir(kSlHareket, h);
        // One line for each entry, so an empty list gives a header without lines. StokAdi repeats
        // the header's number, which lets the line queries be checked by name.
        for (const bool f : satirlar)
            ekleSatir(kSlHareket, {{sl("HareketTurKodu"), 201}, {sl("IslemKodu"), islem}, {sl("FaturaID"), id},
                                   {sl("CariID"), cari ? cari : cariA}, {sl("Faturalandi"), f},
                                   {sl("TeklifDurumu"), teklif}, {sl("StokAdi"), sl(no)}});
        return id;
    }
    // Opens the query in the caller's dataset and returns one column, sorted. The dataset stays
    // open, so the caller can walk through the same rows again.
    QStringList ac(vn::db::Dataset& d, const vn::db::Query& q, const char* alan = "EvrakNo")
    {
        d.close();
        d.setQuery(q);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(d)) << d.lastError().toStdString();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.field(sl(alan)).asString();
        // Qt compares by character code and not by Turkish rules, so Ç comes after K:
        // "T-AKTARILDI" stands before "T-AÇIK". Expected lists must be in this order too; it also
        // keeps the result free of each engine's own sorting.
        l.sort();
        return l;
    }
    QStringList liste(const TBelgeListeTanimi& t, const TBelgeListeFiltresi& f, vn::db::Dataset& d)
    {
        return ac(d, BelgeListeSorgusu(t, f, kSlOnEk, Oturum().VeriTabaniTuru));
    }
    // The condition is the whole Where part, with ? for each value in p.
    int say(const QString& kosul, const QVariantList& p = {})
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kSlHareket + QStringLiteral(" Where ") + kosul, p)
            .toInt();
    }
    int cariA = 0, cariB = 0;
};

TEST_P(SiparisListTest, OrderAndQuoteListsWithTheirStates)
{
    // The numbers tell the case: all, some or none invoiced, no lines, no TeklifDurumu, the other
    // direction, an open quote and a converted one.
    siparis("S-HEPSİ", 0, 0, {true, true});
    siparis("S-KISMEN", 0, 0, {true, false});
    siparis("S-HİÇ", 0, 0, {false, false});
    siparis("S-BOŞ", 0, 0, {});
    siparis("S-DURUMSUZ", 0, QVariant(), {false});
    siparis("S-VERİLEN", 1, 0, {false});
    siparis("T-AÇIK", 0, 1, {false});
    // State 2 is a quote turned into an order, so this row belongs in both lists.
    siparis("T-AKTARILDI", 0, 2, {true, false});
    // A deleted line counts nowhere.
    const int silinen = siparis("S-SİLİNEN-SATIR", 0, 0, {true});
    // This line is not invoiced. If it were counted, the order would have 1 of 2 invoiced and show
    // as partly invoiced instead of "FATURALANDI".
    ekleSatir(kSlHareket, {{sl("HareketTurKodu"), 201}, {sl("FaturaID"), silinen}, {sl("Silindi"), true}});

    vn::db::Dataset d;
    TBelgeListeFiltresi f;
    // The untouched filter gives direction 0 only, so S-VERİLEN is missing; T-AÇIK is missing
    // because it is still only a quote.
    EXPECT_EQ(liste(SiparisListeTanimi(false), f, d),
              (QStringList{"S-BOŞ", "S-DURUMSUZ", "S-HEPSİ", "S-HİÇ", "S-KISMEN", "S-SİLİNEN-SATIR", "T-AKTARILDI"}));
    // An order without lines has 0 of 0 invoiced and shows as "FATURALANDI", the same rule as in
    // the order's own write-back.
    const QMap<QString, QString> durum{{"S-HEPSİ", "FATURALANDI"},          {"S-KISMEN", "BİR KISMI FATURALANDI"},
                                       {"S-HİÇ", "BEKLİYOR"},               {"S-BOŞ", "FATURALANDI"},
                                       {"S-DURUMSUZ", "BEKLİYOR"},          {"S-SİLİNEN-SATIR", "FATURALANDI"},
                                       {"T-AKTARILDI", "BİR KISMI FATURALANDI"}};
    for (d.first(); !d.eof(); d.next()) {
        const QString no = d.field(sl("EvrakNo")).asString();
        SCOPED_TRACE(no.toStdString());
        // The query delivers only the two counts and the text is made from them: 2 and 1 give "BİR
        // KISMI FATURALANDI", 2 and 0 give "BEKLİYOR".
        EXPECT_EQ(SiparisFtrldirmaDurumTXT(d.field(sl("RcCount")).asInteger(), d.field(sl("RcFaturalandi")).asInteger()),
                  durum.value(no));
        EXPECT_EQ(d.field(sl("HSB_Unvan")).asString(), QStringLiteral("ÇAĞLA TİCARET"));
    }
    f.IslemKodu = 1;
    EXPECT_EQ(liste(SiparisListeTanimi(false), f, d), QStringList{"S-VERİLEN"});

    // Filter 0 shows open and converted quotes together, 1 only the open and 2 only the converted
    // ones. Plain orders must stay out in all three.
    const struct {
        int filtre;
        QStringList beklenen;
    } teklifler[] = {{0, {"T-AKTARILDI", "T-AÇIK"}}, {1, {"T-AÇIK"}}, {2, {"T-AKTARILDI"}}};
    for (const auto& c : teklifler) {
        SCOPED_TRACE(c.filtre);
        TBelgeListeFiltresi t;
        t.TeklifDurumu = c.filtre;
        QStringList beklenen = c.beklenen;
        // Sorted on a copy, as the table is const, to match the order that ac returns.
        beklenen.sort();
        EXPECT_EQ(liste(SiparisListeTanimi(true), t, d), beklenen);
    }
    // The direction word turns round between the two lists: code 0 is "VERİLEN" for quotes, while
    // for orders it is code 1.
    EXPECT_EQ(SiparisListeIslemTuru(true, 0), QStringLiteral("VERİLEN TEKLİFLER"));
    EXPECT_EQ(SiparisListeIslemTuru(false, 1), QStringLiteral("VERİLEN SİPARİŞLER"));
}

TEST_P(SiparisListTest, DeletingAConvertedQuoteRemovesTheOrder)
{
    // A converted quote is a single header seen by both lists, so deleting it once must empty its
    // place in both.
    const int teklif = siparis("T-AKTARILDI", 0, 2, {false, true});
    // An unrelated order, there to show that the delete keeps to its own rows.
    const int baska = siparis("S-KALAN", 0, 0, {false});
    const TBaglam b = baglam();
    // A failure at the header's statement takes the lines' back.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER sl_bozuk BEFORE UPDATE ON ") + kSlHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 200 AND NEW.Silindi = 1 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER sl_bozuk BEFORE UPDATE ON ") + kSlHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 200 AND NEW.Silindi = 1 THEN SIGNAL SQLSTATE "
                             "'45000' SET MESSAGE_TEXT = 'bozuk'; END IF");
    // Fires only when a header is being marked deleted, so the lines are marked first and the
    // failure comes after them.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    // The time of deletion is passed in and not read from the clock, so the stored SilmeSaat can
    // be compared exactly.
    const TSonuc s = SiparisSil(b, teklif, QDateTime(QDate(2026, 4, 1), QTime(9, 30, 15)));
    EXPECT_FALSE(s);
    // No row at all may be marked, neither the header nor the two lines whose statement had
    // already run.
    EXPECT_EQ(say(QStringLiteral("Silindi=True")), 0);
    // Without the trigger the very same call must succeed, which shows that the trigger alone
    // caused the failure.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER sl_bozuk")));

    ASSERT_TRUE(SiparisSil(b, teklif, QDateTime(QDate(2026, 4, 1), QTime(9, 30, 15))));
    // Three rows: the header by its CariHareketID and the two lines by their FaturaID, all with
    // the same time.
    EXPECT_EQ(say(QStringLiteral("(CariHareketID=? or FaturaID=?) and Silindi=True and SilmeSaat=?"),
                  {teklif, teklif, QStringLiteral("09:30:15")}),
              3);
    EXPECT_EQ(say(QStringLiteral("(CariHareketID=? or FaturaID=?) and Silindi=True"), {baska, baska}), 0);
    vn::db::Dataset d;
    EXPECT_EQ(liste(SiparisListeTanimi(false), {}, d), QStringList{"S-KALAN"});
    TBelgeListeFiltresi t;
    // 0 takes in converted quotes as well, so an empty list shows that the row is gone and not
    // just filtered out.
    t.TeklifDurumu = 0;
    EXPECT_TRUE(liste(SiparisListeTanimi(true), t, d).isEmpty());
}

TEST_P(SiparisListTest, AllInvoicesIncludeIncomeAndExpense)
{
    // The account marked PerakendeCari. Its "FİŞ" row below is a sale of kind 2 like the others,
    // yet no list may show it.
    const int perakende =
        ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sl("Unvan"), QStringLiteral("PERAKENDE")}, {sl("PerakendeCari"), 1}});
    // tur 0 makes a plain sale or purchase, tur 1 an income or expense. Together with islem this
    // gives the four kinds the list has to cover.
    const auto fatura = [&](const char* no, int islem, int tur, int cari) {
        ekleSatir(kSlHareket, {{sl("HareketTurKodu"), 2}, {sl("IslemKodu"), islem}, {sl("FaturaTurID"), tur},
                               {sl("CariID"), cari}, {sl("EvrakNo"), sl(no)}, {sl("ChUnvan"), sl(no)}});
    };
    fatura("SATIŞ", 0, 0, cariA);
    fatura("ALIŞ", 1, 0, cariB);
    fatura("GELİR", 0, 1, cariA);
    fatura("GİDER", 1, 1, cariB);
    fatura("FİŞ", 0, 0, perakende);
    // Same table and account but kind 200, so it must not slip into the invoices, not even without
    // a direction.
    siparis("S-1", 0, 0, {});
    // Direction 0 takes sales and income, 1 purchases and expenses, and -1 drops the condition and
    // returns all four.
    const struct {
        int islem;
        QStringList beklenen;
    } durumlar[] = {{0, {"GELİR", "SATIŞ"}}, {1, {"ALIŞ", "GİDER"}}, {-1, {"ALIŞ", "GELİR", "GİDER", "SATIŞ"}}};
    vn::db::Dataset d;
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.islem);
        TBelgeListeFiltresi f;
        f.IslemKodu = c.islem;
        EXPECT_EQ(liste(FaturaRaporListeTanimi(), f, d), c.beklenen);
    }
}

TEST_P(SiparisListTest, AccountsWithOpenLines)
{
    const int cariC = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sl("Unvan"), QStringLiteral("ÇAĞRI YAPI")}});
    const int cariD = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sl("Unvan"), QStringLiteral("DENİZ AŞ")}});
    // A line is open while it is not invoiced. It counts for the orders with TeklifDurumu 0, 2 or
    // empty, and for the quotes with 1.
    siparis("A-SİPARİŞ", 0, 0, {false}, cariA);
    siparis("B-DURUMSUZ", 0, QVariant(), {false}, cariB);
    siparis("C-AKTARILDI", 0, 2, {false}, cariC);
    siparis("D-TEKLİF", 0, 1, {false}, cariD);
    // DENİZ AŞ also has an order, but its line is invoiced, so the account may appear on the quote
    // side only.
    siparis("D-FATURALI", 0, 0, {true}, cariD);
    siparis("A-VERİLEN", 1, 1, {false}, cariA);
    const QString p = kSlOnEk;
    vn::db::Dataset d;
    // An empty kosul leaves the accounts unfiltered. All calls share d, which ac closes before it
    // sets the next query.
    const auto cariler = [&](bool teklif, int islem, const vn::db::Query& kosul = {}) {
        TSiparisOlanCariFiltresi f;
        f.teklif = teklif;
        f.IslemKodu = islem;
        f.gridKosulu = kosul;
        return ac(d, SiparisOlanCariSorgusu(p, f), "HSB_Unvan");
    };
    QStringList siparisli{"O'NEİL LTD", "ÇAĞLA TİCARET", "ÇAĞRI YAPI"};
    siparisli.sort();
    EXPECT_EQ(cariler(false, 0), siparisli);
    EXPECT_EQ(cariler(true, 0), QStringList{"DENİZ AŞ"});
    EXPECT_EQ(cariler(true, 1), QStringList{"ÇAĞLA TİCARET"});
    // The accounts grid's filter on the name, and a quote in it is only text.
    const vn::db::Query ad{QStringLiteral(" AND ([HSB_Unvan] LIKE :gf1) "), {{QStringLiteral("gf1"), QStringLiteral("ÇAĞ%")}}};
    QStringList cag{"ÇAĞLA TİCARET", "ÇAĞRI YAPI"};
    cag.sort();
    EXPECT_EQ(cariler(false, 0, ad), cag);
    const vn::db::Query tirnak{QStringLiteral(" AND (HSB_Unvan = :gf1) "), {{QStringLiteral("gf1"), QStringLiteral("O'NEİL LTD")}}};
    EXPECT_EQ(cariler(false, 0, tirnak), QStringList{"O'NEİL LTD"});
    // The filter may also use the account's id and not only the name shown.
    const vn::db::Query kimlik{QStringLiteral(" AND (CariID = :gf1) "), {{QStringLiteral("gf1"), cariC}}};
    EXPECT_EQ(cariler(false, 0, kimlik), QStringList{"ÇAĞRI YAPI"});
    // The lines of an account: every open one, whatever its direction.
    EXPECT_EQ(ac(d, SiparisOlanSatirSorgusu(p, false, {cariA}), "StokAdi"), QStringList{"A-SİPARİŞ"});
    // The quote of cariA has direction 1 and is still found, since this query takes no direction,
    // unlike the one for the accounts.
    EXPECT_EQ(ac(d, SiparisOlanSatirSorgusu(p, true, {cariA}), "StokAdi"), QStringList{"A-VERİLEN"});
    // Several accounts can be asked for at once, and the lines of all of them come back together.
    EXPECT_EQ(ac(d, SiparisOlanSatirSorgusu(p, false, {cariA, cariC}), "StokAdi"),
              (QStringList{"A-SİPARİŞ", "C-AKTARILDI"}));
}

TEST_P(SiparisListTest, OpenLineDisplayAmounts)
{
    // The input values come first, then the expected amounts: the subtotal without VAT, the
    // discount, the rest after it, the VAT on that rest and the total.
    struct Durum {
        const char* ad;
        bool dahil;
        double miktar, fiyat, kdv, isk1, isk2;
        double ara, isk, haric, kdvTutar, net;
    };
    // With VAT included, 118 / 1.18 = 100, so two pieces give 200. The discounts follow each
    // other: 200 less 10 % is 180, less 10 % again is 162, so 38 is taken off and not 40. VAT on
    // 162 is 29.16, in total 191.16. A zero price must give plain zeros.
    const Durum durumlar[] = {
        {"VAT included", true, 2, 118, 18, 0, 0, 200, 0, 200, 36, 236},
        {"two cascaded discounts", true, 2, 118, 18, 10, 10, 200, 38, 162, 29.16, 191.16},
        {"VAT excluded", false, 2, 50, 18, 0, 0, 100, 0, 100, 18, 118},
        {"zero price", false, 2, 0, 18, 10, 0, 0, 0, 0, 0, 0},
    };
    // These lines have no header, as the query finds them by account alone. OTVOran is set to 10
    // so that the last check can show it has no effect.
    for (const Durum& c : durumlar)
        ekleSatir(kSlHareket, {{sl("HareketTurKodu"), 201}, {sl("CariID"), cariA}, {sl("StokAdi"), sl(c.ad)},
                               {sl("KdvDahil"), c.dahil}, {sl("Miktar"), c.miktar}, {sl("BFiyat"), c.fiyat},
                               {sl("KDVOran"), c.kdv}, {sl("IskOran1"), c.isk1}, {sl("IskOran2"), c.isk2},
                               {sl("OTVOran"), 10}, {sl("TeklifDurumu"), 0}});
    vn::db::Dataset d;
    // The fields and the handler must be in place before ac opens the dataset, so that the amounts
    // are there for the rows it reads.
    for (const char* a : {"HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBKdvTutar", "HSBKdvDahilFiyat",
                          "HSBNetTutar", "HSBOTVTutar"})
        d.addCalculatedField(sl(a), vn::db::DataType::Float);
    d.onCalcFields = [](vn::db::Dataset& ds) { SiparisOlanSatirHesapla(ds); };
    // Stops here if a line is missing, since the checks below look up all four.
    ASSERT_EQ(ac(d, SiparisOlanSatirSorgusu(kSlOnEk, false, {cariA}), "StokAdi").size(), 4);
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // Looked up by name because the query's row order is not relied on.
        ASSERT_TRUE(d.locate(sl("StokAdi"), sl(c.ad)));
        // A small tolerance is needed because values such as 29.16 have no exact binary form.
        EXPECT_NEAR(d.field(sl("HSBAraToplam")).asFloat(), c.ara, 1e-9);
        EXPECT_NEAR(d.field(sl("HSBIskontoTutar")).asFloat(), c.isk, 1e-9);
        EXPECT_NEAR(d.field(sl("HSBIskontoHaric")).asFloat(), c.haric, 1e-9);
        EXPECT_NEAR(d.field(sl("HSBKdvTutar")).asFloat(), c.kdvTutar, 1e-9);
        // In spite of its name this is the amount of the whole line with VAT, the same as
        // HSBNetTutar: 236 for two pieces at 118.
        EXPECT_NEAR(d.field(sl("HSBKdvDahilFiyat")).asFloat(), c.net, 1e-9);
        EXPECT_NEAR(d.field(sl("HSBNetTutar")).asFloat(), c.net, 1e-9);
        // No special taxes here.
        EXPECT_TRUE(d.field(sl("HSBOTVTutar")).isNull());
    }
}

}  // namespace

// Stands outside the unnamed namespace and instantiates the suite; without it the TEST_P bodies
// would not run.
VN_DB_TEST_SUITE(SiparisListTest);
