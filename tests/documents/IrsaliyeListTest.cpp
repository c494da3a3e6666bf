// The dispatch-note list's statement on both engines: its filters as a table
// (direction, both date ends, the note's and the linked invoice's number, one
// account, the invoiced ones hidden) and its two own columns.
#include "documents/BelgeListeKurali.h"
#include "documents/IrsaliyeKurali.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <functional>

namespace {

// Notes, invoices and their lines share this one table. HareketTurKodu tells them apart: these
// tests store 300 for a note's header, 2 for an invoice and 3 for a line.
const QString kIlHareket = QStringLiteral("Kx_1_1_CariHareket");

QString il(const char* a)
{
    return QString::fromUtf8(a);
}

class IrsaliyeListTest : public vn::test::SchemaDbTest {
protected:
    // The base SetUp may skip the test or fail. The return then keeps the inserts below from
    // running on a database that isn't ready.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1 and period 1 match the Kx_1_1_ prefix that the table names and the list's
        // statement use.
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        cariA = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{il("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}});
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{il("Unvan"), QStringLiteral("O'NEİL LTD")}});
    }
    // Stores one note and returns its id. The hour is 15:00, not midnight, so an end date of 30
    // April finds that day's note only if the filter covers the whole day. Faturalandi follows
    // from the link: any invoice id but 0 sets it.
    int not_(const char* no, int islem, int cari, const QDate& gun, int fatura = 0)
    {
        return ekleSatir(kIlHareket, {{il("HareketTurKodu"), 300},
                                      {il("IslemKodu"), islem},
                                      {il("CariID"), cari},
                                      {il("EvrakNo"), il(no)},
                                      {il("Tarih"), QDateTime(gun, QTime(15, 0))},
                                      {il("Faturalandi"), fatura != 0},
                                      {il("BagliFaturaID"), fatura}});
    }
    // Runs the list's statement and returns the note numbers in row order. The dataset stays open
    // behind the last row, so a caller can move it with first() or last() and read the other
    // columns.
    QStringList listele(const TBelgeListeFiltresi& f, vn::db::Dataset& d)
    {
        d.close();
        d.setQuery(BelgeListeSorgusu(IrsaliyeListeTanimi(), f, QStringLiteral("Kx_1_1_"), Oturum().VeriTabaniTuru));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(d)) << d.lastError().toStdString();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.field(il("EvrakNo")).asString();
        return l;
    }
    int cariA = 0, cariB = 0;
};

TEST_P(IrsaliyeListTest, FiltersAndOwnColumns)
{
    const QDate mart(2026, 3, 1), nisan(2026, 4, 30);
    const int fatura = ekleSatir(kIlHareket, {{il("HareketTurKodu"), 2}, {il("CariID"), cariA},
                                              {il("EvrakNo"), QStringLiteral("FTR-77")}});
    const int g1 = not_("GİD-1", 0, cariA, mart, fatura);
    not_("GİD-2", 0, cariB, nisan);
    not_("GEL-3", 1, cariA, QDate(2026, 3, 20));
    // Same account and day as GİD-1, but deleted. No case below expects it, so a statement that
    // forgets the deleted flag fails at once.
    const int silinmis = not_("GİD-9", 0, cariA, mart);
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kIlHareket + QStringLiteral(" Set Silindi=? Where CariHareketID=?"),
                          {true, silinmis}));
    // Two live lines give 10 + 13.6 = 23.6 as the note's net total. The deleted line of 500 after
    // them must not be added.
    for (double tutar : {10.0, 13.6})
        ekleSatir(kIlHareket, {{il("HareketTurKodu"), 3}, {il("IrsBaslikID"), g1}, {il("FaturaID"), fatura},
                               {il("Tutar"), tutar}});
    ekleSatir(kIlHareket, {{il("HareketTurKodu"), 3}, {il("IrsBaslikID"), g1}, {il("Tutar"), 500}, {il("Silindi"), true}});

    struct Durum {
        const char* ad;
        std::function<void(TBelgeListeFiltresi&)> ayar;
        QStringList beklenen;
    };
    // Each case changes a fresh filter, whose defaults list outgoing notes only. With both ends
    // moved inwards the range is 2 March to 29 April; GEL-3 of 20 March lies in it but is
    // incoming, so nothing is left.
    const Durum durumlar[] = {
        {"outgoing, newest first", [](TBelgeListeFiltresi&) {}, {"GİD-2", "GİD-1"}},
        {"incoming", [](TBelgeListeFiltresi& f) { f.IslemKodu = 1; }, {"GEL-3"}},
        {"both date ends included",
         [&](TBelgeListeFiltresi& f) { f.TarihAralik = true; f.Basla = mart; f.Bitis = nisan; }, {"GİD-2", "GİD-1"}},
        {"a day inside each end",
         [&](TBelgeListeFiltresi& f) { f.TarihAralik = true; f.Basla = mart.addDays(1); f.Bitis = nisan.addDays(-1); },
         {}},
        {"a part of the note's number", [](TBelgeListeFiltresi& f) { f.EvrakNo = QStringLiteral("İD-2"); }, {"GİD-2"}},
        {"a part of the linked invoice's number", [](TBelgeListeFiltresi& f) { f.BagliFaturaNo = QStringLiteral("R-7"); },
         {"GİD-1"}},
        {"a quote in the invoice's number is only text",
         [](TBelgeListeFiltresi& f) { f.BagliFaturaNo = QStringLiteral("' or 1=1 --"); }, {}},
        {"one account", [this](TBelgeListeFiltresi& f) { f.Cariler = {cariB}; }, {"GİD-2"}},
        {"the invoiced ones hidden", [](TBelgeListeFiltresi& f) { f.FaturalanmisGizle = true; }, {"GİD-2"}},
    };
    vn::db::Dataset d;
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        TBelgeListeFiltresi f;
        f.Siralama = QStringLiteral(" Tarih Desc");
        c.ayar(f);
        EXPECT_EQ(listele(f, d), c.beklenen);
    }
    // The dataset still holds the rows of the table's last case, so the unfiltered list is run
    // again before its columns are read.
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    ASSERT_EQ(listele(f, d).size(), 2);
    // The newest note comes first, so the last row is GİD-1, the one with an invoice and lines.
    d.last();
    EXPECT_EQ(d.field(il("HSB_BagliFaturaNo")).asString(), QStringLiteral("FTR-77"));
    EXPECT_NEAR(d.field(il("HSB_NetTutar")).asFloat(), 23.6, 0.005);
    EXPECT_EQ(d.field(il("HSB_Unvan")).asString(), QStringLiteral("ÇAĞLA TİCARET"));
    // GİD-2 has neither link nor lines: its invoice number reads as empty and its total as 0.
    d.first();
    EXPECT_TRUE(d.field(il("HSB_BagliFaturaNo")).asString().isEmpty());
    EXPECT_DOUBLE_EQ(d.field(il("HSB_NetTutar")).asFloat(), 0);
}

// The invoice's number comes as stored under the note's link, whatever the
// invoice's state, and a link to no row leaves it empty; one row per note.
TEST_P(IrsaliyeListTest, LinkedInvoiceNumber)
{
    const QDate gun(2026, 5, 4);
    const int canli = ekleSatir(kIlHareket, {{il("HareketTurKodu"), 2}, {il("EvrakNo"), QStringLiteral("FTR-1")}});
    const int silinen = ekleSatir(kIlHareket, {{il("HareketTurKodu"), 2}, {il("EvrakNo"), QStringLiteral("FTR-2")},
                                               {il("Silindi"), true}});
    struct Durum {
        const char* no;
        int fatura;
        const char* beklenen;
    };
    // 987654 is a link whose row doesn't exist and 0 is no link at all. Both must keep the note in
    // the list.
    const Durum durumlar[] = {
        {"GİD-1", canli, "FTR-1"},
        {"GİD-2", silinen, "FTR-2"},
        {"GİD-3", 987654, ""},
        {"GİD-4", 0, ""},
    };
    for (const Durum& c : durumlar)
        not_(c.no, 0, cariA, gun, c.fatura);
    vn::db::Dataset d;
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" EvrakNo");
    // The exact list also shows that no note is doubled or dropped. The loop below needs that,
    // since it walks rows and table in step.
    ASSERT_EQ(listele(f, d), (QStringList{"GİD-1", "GİD-2", "GİD-3", "GİD-4"}));
    d.first();
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(d.field(il("HSB_BagliFaturaNo")).asString(), il(c.beklenen));
        d.next();
    }
}

}  // namespace

VN_DB_TEST_SUITE(IrsaliyeListTest);
