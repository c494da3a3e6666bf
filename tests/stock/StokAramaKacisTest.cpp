// The stock picker's search box on both engines: a typed "\", "%", "_", "'"
// or "!" is a letter of the name, never a wildcard or an escape.
#include "StokFixture.h"

#include "stock/StokSecArama.h"

namespace {

// Adds nothing to its base; it only gives these cases a suite name of their own.
class StokAramaKacisTest : public StokKuralTest {};

TEST_P(StokAramaKacisTest, TypedWildcardsAndQuotesFindExactlyTheirCards)
{
    // Each special letter has its own card, next to look-alikes: if "%" or "_" worked as a
    // wildcard, AXB or AB would turn up too.
    for (const char* ad : {"A\\B", "A%B", "A_B", "O'NEIL", "AXB", "AB", "A!B", "A\\%B"})
        stok(QString::fromUtf8(ad));
    // Expected names are in sorted order, since the found ones are sorted before the comparison.
    // "A%B" must find one card only: "A\%B" has a backslash between the letters, so the typed text
    // does not occur in it.
    const struct {
        const char* yazilan;
        QStringList bulunan;
    } durumlar[] = {
        {"\\", {QStringLiteral("A\\%B"), QStringLiteral("A\\B")}},
        {"%", {QStringLiteral("A%B"), QStringLiteral("A\\%B")}},
        {"_", {QStringLiteral("A_B")}},
        {"'", {QStringLiteral("O'NEIL")}},
        {"!", {QStringLiteral("A!B")}},
        {"A%B", {QStringLiteral("A%B")}},
        {"XB", {QStringLiteral("AXB")}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        TStokAramaSecenekleri s;
        s.AraBul = QString::fromUtf8(d.yazilan);
        s.TumKayitlar = true;
        vn::db::Dataset ds;
        ds.setQuery(TStokSecArama::AramaSQL(s, int(kind()), QStringLiteral("Kx_1_1_"), QString()));
        const TSonuc r = TFonkDB::Ac(baglam(), ds);
        // The statement is printed on failure because the escaping differs by engine.
        ASSERT_TRUE(r.tamam()) << r.mesaj.toStdString() << "\n" << r.sql.toStdString();
        QStringList adlar = sutun(ds, QStringLiteral("StokAdi"));
        adlar.sort();
        EXPECT_EQ(adlar, d.bulunan);
    }
}

VN_DB_TEST_SUITE(StokAramaKacisTest);

}  // namespace
