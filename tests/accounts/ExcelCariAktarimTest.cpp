// The Excel import's rules without a database: amounts, the opening rows'
// posting rule, cell texts, and the in-memory search and sort of the rows.
#include "accounts/ExcelCariAktarim.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vn::sys::Cell;

// A comma is the decimal sign. A single point is ambiguous and the digits after it decide: three
// make it a thousands sign, so 12.345 reads as 12345, while 1234.5 stays 1234.5. An empty or blank
// cell is a valid 0, unlike text that can't be read, which is refused.
TEST(ExcelCariKurallari, AmountsFromCells)
{
    const struct {
        const char* ad;
        Cell hucre;
        bool okundu;
        double tutar;
    } durumlar[] = {
        {"Turkish notation", Cell::string(QStringLiteral("1.234,56")), true, 1234.56},
        {"point as decimal", Cell::string(QStringLiteral("1234.5")), true, 1234.5},
        {"point groups thousands", Cell::string(QStringLiteral("12.345")), true, 12345},
        {"several groups", Cell::string(QStringLiteral("1.234.567")), true, 1234567},
        {"number cell", Cell::number(1234.5), true, 1234.5},
        {"blanks and sign", Cell::string(QStringLiteral("  -0,75 ")), true, -0.75},
        {"currency", Cell::string(QStringLiteral("1.500,00 TL")), true, 1500},
        {"empty cell", Cell(), true, 0},
        {"blank text", Cell::string(QStringLiteral("   ")), true, 0},
        {"letters", Cell::string(QStringLiteral("abc")), false, 0},
        {"two commas", Cell::string(QStringLiteral("1,2,3")), false, 0},
        {"a date", Cell::dateTime(vn::sys::sheetDateTime(QDate(2021, 3, 14))), false, 0},
        {"a Boolean", Cell::boolean(true), false, 0},
        // What the amount guard refuses; a negative amount stays.
        {"exponent text", Cell::string(QStringLiteral("1e5")), false, 0},
        {"number beyond any amount", Cell::number(1e308), false, 0},
        {"text beyond any amount", Cell::string(QStringLiteral("99999999999999")), false, 0},
        {"not a number", Cell::number(std::numeric_limits<double>::quiet_NaN()), false, 0},
        {"negative number", Cell::number(-5), true, -5},
    };
    for (const auto& d : durumlar) {
        const TDegerSonuc<double> t = TExcelSayfa::TutarOku(d.hucre);
        EXPECT_EQ(bool(t), d.okundu) << d.ad;
        // A refusal comes with a message and a success without one. The value is compared only on
        // success, as a refused cell has no amount to rely on.
        EXPECT_EQ(t.mesaj.isEmpty(), d.okundu) << d.ad;
        if (d.okundu) {
            EXPECT_DOUBLE_EQ(t.deger, d.tutar) << d.ad;
        }
    }
}

// A pair of balances gives a row on one side only. With 100 and 40 it is a debit of 100 and the 40
// is dropped. A debit of -0.75 isn't above 0, so Tutar is 0, yet Borc keeps the -0.75.
TEST(ExcelCariKurallari, OpeningRowsPostingRule)
{
    const struct {
        double borc, alacak;
        int islem;
        const char* tur;
        double tutar, tBorc, tAlacak;
    } durumlar[] = {
        {100, 0, 0, "BORC", 100, 100, 0},
        {0, 40, 1, "ALACAK", 40, 0, 40},
        {100, 40, 0, "BORC", 100, 100, 0},  // a debit wins
        {0, 0, 0, "BORC", 0, 0, 0},
        {-0.75, 0, 0, "BORC", 0, -0.75, 0},  // only amounts above 0 count
    };
    for (const auto& d : durumlar) {
        const TExcelDevirSatiri s = TExcelCariAktarim::DevirSatiri(d.borc, d.alacak);
        EXPECT_EQ(s.IslemKodu, d.islem) << d.borc << "/" << d.alacak;
        EXPECT_EQ(s.IslemTuru, QLatin1String(d.tur));
        EXPECT_DOUBLE_EQ(s.Tutar, d.tutar);
        EXPECT_DOUBLE_EQ(s.Borc, d.tBorc);
        EXPECT_DOUBLE_EQ(s.Alacak, d.tAlacak);
    }
}

TEST(ExcelCariKurallari, CellTextsKeepNoQuotes)
{
    EXPECT_EQ(TExcelSayfa::HucreMetni(Cell::string(QStringLiteral("O'Neil \"Ltd\""))), QStringLiteral("O-Neil -Ltd-"));
    // A long number must come back with all its digits: 5321234567 is beyond a 32-bit integer and
    // must not turn into exponent notation.
    EXPECT_EQ(TExcelSayfa::HucreMetni(Cell::number(5321234567.0)), QStringLiteral("5321234567"));
    EXPECT_EQ(TExcelSayfa::HucreMetni(Cell::number(0.5)), QStringLiteral("0,5"));
    EXPECT_EQ(TExcelSayfa::HucreMetni(Cell::boolean(false)), QStringLiteral("YANLIŞ"));
}

// Row 0 holds the headings, so the searches and sorts work with the indexes 1 to 5. The gaps
// matter to the tests: row 3 has no name, row 5 no amount, and row 4 has text where an amount
// belongs.
vn::sys::Sheet ornekSayfa()
{
    vn::sys::Sheet s;
    s.name = QStringLiteral("Sayfa1");
    const auto m = [](const char* t) { return Cell::string(QString::fromUtf8(t)); };
    s.rows = {
        {m("Kod"), m("Ünvan"), m("Tutar")},
        {m("C1"), m("IŞIK GIDA"), Cell::number(10)},
        {m("C2"), m("İnci Tekstil"), Cell::number(2)},
        {m("C3"), Cell(), Cell::number(-5)},
        {m("C4"), m("ışıklar"), m("abc")},
        {m("C5"), m("Çınar"), Cell()},
    };
    return s;
}

TEST(ExcelCariKurallari, SearchFoldsTurkishLettersAndLeavesEmptyCellsOut)
{
    const vn::sys::Sheet s = ornekSayfa();
    const struct {
        int sutun;
        const char* aranan;
        bool haric;
        QList<int> satirlar;
    } durumlar[] = {
        {1, "ışık", false, {1, 4}},
        {1, "IŞIK", false, {1, 4}},
        {1, "inci", false, {2}},
        {1, "İNCİ", false, {2}},
        {1, "ışık", true, {2, 5}},  // the empty cell matches neither
        {1, "%k%", false, {1, 2, 4}},
        {1, "", false, {1, 2, 3, 4, 5}},
        {-1, "ışık", false, {1, 2, 3, 4, 5}},
        {0, "c", true, {}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(TExcelSayfa::Suz(s, d.sutun, QString::fromUtf8(d.aranan), d.haric), d.satirlar)
            << d.sutun << " " << d.aranan << " " << d.haric;
}

TEST(ExcelCariKurallari, SortsByTurkishOrderAndNumbers)
{
    const vn::sys::Sheet s = ornekSayfa();
    QList<int> r = TExcelSayfa::Suz(s, -1, {}, false);
    // Sirala reorders the row indexes in place and leaves the sheet alone. The order ignores case,
    // with ı before i: IŞIK GIDA precedes ışıklar because the blank after the shared letters sorts
    // before the l.
    TExcelSayfa::Sirala(s, r, 1, false);
    EXPECT_EQ(r, (QList<int>{3, 5, 1, 4, 2}));  // empty, Çınar, IŞIK, ışıklar, İnci
    TExcelSayfa::Sirala(s, r, 1, true);
    EXPECT_EQ(r, (QList<int>{2, 4, 1, 5, 3}));
    // By value 2 comes before 10; compared as text, 10 would come first.
    TExcelSayfa::Sirala(s, r, 2, false);
    // The empty cell first, then the numbers by value, then the text.
    EXPECT_EQ(r, (QList<int>{5, 3, 2, 1, 4}));
}

TEST(ExcelCariKurallari, MappingTableAndStatements)
{
    const auto t = ExcelCariAlanlari();
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(ExcelCariAlanNo("Unvan"), 2);
    EXPECT_EQ(QString::fromUtf8(t[2].etiket), QStringLiteral("Cari Ünvan"));
    TExcelEslesme e;
    // A field not mapped yet answers -1, the same value that stands for no column in the search.
    EXPECT_EQ(e.sutun("Unvan"), -1);
    e.ayarla("Unvan", 3);
    EXPECT_EQ(e.sutun("Unvan"), 3);
    // The last argument chooses between OR and AND for name and code. Values go in as placeholders
    // and have to be bound in the order written, in the update the fields as listed and CariID
    // last.
    EXPECT_EQ(TExcelCariAktarim::KartBulSQL(QStringLiteral("Kx_1_1_"), true, false),
              QStringLiteral("Select CariID From Kx_1_1_ChKart Where Silindi=False and (Unvan=? OR ChKoduTXT=?) Order By CariID"));
    EXPECT_EQ(TExcelCariAktarim::KartBulSQL(QStringLiteral("Kx_1_1_"), true, true),
              QStringLiteral("Select CariID From Kx_1_1_ChKart Where Silindi=False and (Unvan=? AND ChKoduTXT=?) Order By CariID"));
    EXPECT_EQ(TExcelCariAktarim::KartGuncelleSQL(QStringLiteral("Kx_1_1_"), {QStringLiteral("Unvan"), QStringLiteral("Tel1")}),
              QStringLiteral("Update Kx_1_1_ChKart Set Unvan=?, Tel1=?, ExceldenGeldi=True Where CariID=?"));
}

}  // namespace
