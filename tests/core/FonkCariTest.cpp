// The account lookup by one column: live cards only, the lowest CariID when
// the value repeats, values always bound (quotes in titles), on both engines;
// and the statement per database kind.
#include "core/FonkCari.h"
#include "core/ui/SonucGoster.h"
#include "core/FonkDB.h"
#include "core/Globals.h"

#include "support/CoreFixture.h"

using vn::db::Dataset;
using vn::db::DataType;

namespace {

TEST(FonkCariSql, OneRowOfLiveCardsByLowestIdOnEveryKind)
{
    struct Durum {
        int tur;
        const char* sql;
    };
    const Durum durumlar[] = {
        {VT_ACCESS, "Select Top 1 * from Kx_2_3_ChKart Where Unvan=:Aranan and Silindi<>True Order by CariID"},
        {VT_MSSQL, "Select Top 1 * from Kx_2_3_ChKart Where Unvan=:Aranan and Silindi<>True Order by CariID"},
        {VT_MYSQL, "Select * from Kx_2_3_ChKart Where Unvan=:Aranan and Silindi<>True Order by CariID LIMIT 1"},
    };
    for (const Durum& d : durumlar) {
        const auto s = TfonkCari::CariBulSorgusu(d.tur, QStringLiteral("Kx_2_3_"), QStringLiteral("Unvan"),
                                                 DataType::String, QStringLiteral("A'B"));
        EXPECT_EQ(s.sql, QLatin1String(d.sql)) << d.tur;
        EXPECT_EQ(s.param(QStringLiteral("Aranan")), QVariant(QStringLiteral("A'B")));
        EXPECT_TRUE(TFonkDB::KuralTehlikeleri(s.sql, d.tur).isEmpty());
    }
    // Only a plain identifier becomes a column; an integer search needs an integer.
    for (const char* alan : {"Unvan; DROP TABLE x", "Unvan=Unvan or 1", "", "[Unvan]"})
        EXPECT_TRUE(TfonkCari::CariBulSorgusu(VT_ACCESS, QStringLiteral("Kx_1_1_"), QLatin1String(alan),
                                              DataType::String, QStringLiteral("x"))
                        .sql.isEmpty())
            << alan;
    EXPECT_TRUE(
        TfonkCari::CariBulSorgusu(VT_ACCESS, QStringLiteral("Kx_1_1_"), QStringLiteral("CariID"), DataType::Integer,
                                  QStringLiteral("12a"))
            .sql.isEmpty());
    EXPECT_EQ(TfonkCari::CariBulSorgusu(VT_ACCESS, QStringLiteral("Kx_1_1_"), QStringLiteral("CariID"),
                                        DataType::Integer, QStringLiteral(" 12 "))
                  .param(QStringLiteral("Aranan")),
              QVariant(qlonglong(12)));
}

class FonkCariTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("Kx_1_1_ChKart"), QStringLiteral("CariID:id, Unvan:text, Silindi:bool"));
        createTable(QStringLiteral("Kx_1_1_CariHareket"),
                    QStringLiteral("CariHareketID:id, CariID:int, ChUnvan:text, Aciklama:text"));
        // Ids in the order inserted; the same title on a lower id is inserted
        // later through an explicit id, so that the storage order differs
        // from the id order.
        const QList<QPair<int, QVariantList>> kartlar = {
            {10, {QStringLiteral("ORTAK ÜNVAN"), false}},
            {11, {QStringLiteral("SİLİNMİŞ CARİ"), true}},
            {12, {QStringLiteral("SİLİNMİŞ CARİ"), false}},
            {13, {QStringLiteral("O'NEİL \"DIŞ\" TİC."), false}},
            {14, {QStringLiteral("YALNIZ SİLİNMİŞ"), true}},
            {3, {QStringLiteral("ORTAK ÜNVAN"), false}},
        };
        for (const auto& k : kartlar)
            ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_ChKart (CariID, Unvan, Silindi) VALUES (?, ?, ?)"),
                                  {k.first, k.second[0], k.second[1]}))
                << db().lastError().toStdString();
        execAll({QStringLiteral("INSERT INTO Kx_1_1_CariHareket (CariID, ChUnvan, Aciklama) VALUES (77, 'ESKİ', 'a')")});
        hareket.setSql(QStringLiteral("Select * from Kx_1_1_CariHareket"));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(hareket));
    }
    Dataset hareket;
};

struct AramaDurumu {
    const char* aranan;
    DataType tur;
    int cariID;  // 0: none
    const char* unvan;
};

const AramaDurumu kAramalar[] = {
    {"YOK BÖYLE", DataType::String, 0, ""},
    {"ORTAK ÜNVAN", DataType::String, 3, "ORTAK ÜNVAN"},          // shared title: the lowest id
    {"SİLİNMİŞ CARİ", DataType::String, 12, "SİLİNMİŞ CARİ"},      // the deleted card is passed over
    {"YALNIZ SİLİNMİŞ", DataType::String, 0, ""},                  // only a deleted card: none
    {"O'NEİL \"DIŞ\" TİC.", DataType::String, 13, "O'NEİL \"DIŞ\" TİC."},
    {"13", DataType::Integer, 13, "O'NEİL \"DIŞ\" TİC."},
};

TEST_P(FonkCariTest, FillsTheMovementRowFromTheLiveCardWithTheLowestId)
{
    scriptErrorWindow();
    for (const AramaDurumu& d : kAramalar) {
        SCOPED_TRACE(d.aranan);
        const QString alan = d.tur == DataType::Integer ? QStringLiteral("CariID") : QStringLiteral("Unvan");
        EXPECT_EQ(fonkCari->fnkCariBulHrk(alan, QString::fromUtf8(d.aranan), hareket, d.tur).deger, d.cariID);
        EXPECT_TRUE(hareket.isEditing());
        EXPECT_EQ(hareket.field(QStringLiteral("CariID")).asInteger(), d.cariID);
        EXPECT_EQ(hareket.field(QStringLiteral("ChUnvan")).asString(), QString::fromUtf8(d.unvan));
        ASSERT_TRUE(hareket.post());
    }
    // The row was written back with the last card.
    Dataset geri;
    geri.setSql(QStringLiteral("Select CariID, ChUnvan from Kx_1_1_CariHareket"));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(geri));
    EXPECT_EQ(geri.field(QStringLiteral("CariID")).asInteger(), 13);

    // A lookup that cannot run changes nothing; a failed query says why, and
    // shown, reads in the error window.
    const TDegerSonuc<int> adDegil =
        fonkCari->fnkCariBulHrk(QStringLiteral("Unvan; x"), QStringLiteral("ORTAK ÜNVAN"), hareket);
    EXPECT_TRUE(adDegil);
    EXPECT_EQ(adDegil.deger, 0);
    const TDegerSonuc<int> kolonYok =
        fonkCari->fnkCariBulHrk(QStringLiteral("YokBoyleAlan"), QStringLiteral("ORTAK ÜNVAN"), hareket);
    EXPECT_EQ(kolonYok.deger, 0);
    EXPECT_EQ(kolonYok.tur, TSonuc::VeriHatasi);
    EXPECT_EQ(hareket.field(QStringLiteral("CariID")).asInteger(), 13);
    EXPECT_TRUE(errorTexts().isEmpty());
    SonucGoster(kolonYok);
    EXPECT_EQ(errorTexts().size(), 1);  // the missing column, in the error window
    EXPECT_TRUE(errorTexts().join(u' ').contains(QStringLiteral("HATA")));
}

TEST_P(FonkCariTest, OpensTheCallersQueryOnTheSameCard)
{
    for (const AramaDurumu& d : kAramalar) {
        SCOPED_TRACE(d.aranan);
        const QString alan = d.tur == DataType::Integer ? QStringLiteral("CariID") : QStringLiteral("Unvan");
        Dataset bul;
        EXPECT_EQ(fonkCari->fnkCariBulADO(bul, alan, d.tur, QString::fromUtf8(d.aranan)).deger, d.cariID != 0);
        EXPECT_TRUE(bul.isOpen());
        EXPECT_EQ(bul.recordCount(), d.cariID != 0 ? 1 : 0);
        if (d.cariID) {
            EXPECT_EQ(bul.field(QStringLiteral("CariID")).asInteger(), d.cariID);
        }
    }
}

VN_DB_TEST_SUITE(FonkCariTest);

}  // namespace
