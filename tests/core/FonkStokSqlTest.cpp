// The statements of the stock lookups as texts: the SQL Server calls (which
// cannot run here) against the catalog's procedures, the refusal of names
// that are no identifiers, and the columns the lookups read against the
// catalog's tables.
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

using vn::db::DataType;
using Sorgu = TfonkStok::Sorgu;

// Table prefix handed to each builder. It stands directly before table names (Kx_3_7_StokKart) and
// after Nvs_ in procedure names.
const QString P = QStringLiteral("Kx_3_7_");

// Gives an empty text when the file cannot be opened, so callers see a missing file and an empty
// one alike and have to test for emptiness themselves.
QString oku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

TEST(FonkStokSql, SqlServerCallsTheCatalogProcedures)
{
    // sorgu is what the builder returned; sql and params are the text and the bound values it must
    // consist of.
    struct Durum {
        Sorgu sorgu;
        QString sql;
        Sorgu::Params params;
    };
    // value(0) gives a default Sorgu when the list is empty, so a refused search shows up as a
    // text mismatch and not as an out-of-range access. The quote in "A'1" must appear in the
    // parameter only, and " 15 " must arrive as the number 15.
    const Durum durumlar[] = {
        {TfonkStok::StokBulSorgulari(VT_MSSQL, P, "Barkod", DataType::String, "8690001").value(0),
         "EXEC Nvs_Kx_3_7_SPStokBul @Barkod=:Barkod", {{"Barkod", "8690001"}}},
        {TfonkStok::StokBulSorgulari(VT_MSSQL, P, "StokKoduTXT", DataType::String, "A'1").value(0),
         "EXEC Nvs_Kx_3_7_SPStokBul @StokKoduTXT=:StokKoduTXT", {{"StokKoduTXT", "A'1"}}},
        {TfonkStok::StokBulSorgulari(VT_MSSQL, P, "StokAdi", DataType::String, "VİDA").value(0),
         "EXEC Nvs_Kx_3_7_SPStokBul @StokAdi=:StokAdi", {{"StokAdi", "VİDA"}}},
        {TfonkStok::StokBulSorgulari(VT_MSSQL, P, "StokID", DataType::Integer, " 15 ").value(0),
         "EXEC Nvs_Kx_3_7_SPStokBul @StokID=:StokID", {{"StokID", 15LL}}},
        {TfonkStok::StokKartSorgusu(VT_MSSQL, P, 15), "EXEC Nvs_Kx_3_7_SPStokBul @StokID=:StokID", {{"StokID", 15}}},
        {TfonkStok::OzelFiyatSorgusu(VT_MSSQL, P, 4, 15),
         "EXEC Nvs_Kx_3_7_SP_OzelFiyatIskBul @CariID=:CariID, @StokID=:StokID", {{"CariID", 4}, {"StokID", 15}}},
        {TfonkStok::BirimFiyatSorgusu(VT_MSSQL, P, 15), "EXEC Nvs_Kx_3_7_SP_BirimFiyatBul @StokID=:StokID",
         {{"StokID", 15}}},
        {TfonkStok::FtBakiyeSorgusu(VT_MSSQL, P, 99), "EXEC Nvs_Kx_3_7_SP_FtBakiye  @FaturaID=:FaturaID",
         {{"FaturaID", 99}}},
    };
    // Captures the procedure name without Nvs_ and the prefix, which is also the name of its
    // catalog file.
    const QRegularExpression execRe(QStringLiteral("^EXEC Nvs_Kx_3_7_(\\w+)\\s"));
    // Captures the name before the equals sign, the procedure's own parameter; the placeholder
    // after the colon is not matched.
    const QRegularExpression paramRe(QStringLiteral("@(\\w+)="));
    for (const Durum& d : durumlar) {
        EXPECT_EQ(d.sorgu.sql, d.sql);
        EXPECT_EQ(d.sorgu.params, d.params) << d.sql.toStdString();
        // The dialect rewrite leaves the call as it is.
        EXPECT_EQ(TFonkDB::MSSQLSorgu(d.sorgu.sql, VT_MSSQL), d.sorgu.sql);

        // The procedure exists in the catalog and declares every parameter.
        const QString ad = execRe.match(d.sql).captured(1);
        const QString kaynak = oku(QStringLiteral(VN_SOURCE_DIR "/catalog/procedures/") + ad + QStringLiteral(".sql"));
        // The checks below search this text, so with an empty one they would all fail without
        // pointing at the missing file.
        ASSERT_FALSE(kaynak.isEmpty()) << "no catalog procedure " << ad.toStdString();
        // The catalog text has a placeholder where the finished call has the prefix, so the header
        // is compared with the placeholder in place.
        EXPECT_TRUE(kaynak.contains(QStringLiteral("CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]") + ad)) << ad.toStdString();
        for (auto it = paramRe.globalMatch(d.sql); it.hasNext();) {
            const QString p = it.next().captured(1);
            // The trailing space makes the match end at the full name: @StokID must not be
            // satisfied by a longer name that merely starts with it.
            EXPECT_TRUE(kaynak.contains(u'@' + p + u' ')) << ad.toStdString() << " lacks @" << p.toStdString();
        }
    }
}

TEST(FonkStokSql, LocalAndMySqlSearchExactMatchFirstThenScaleBarcode)
{
    // Both database types must give identical texts, still in the Select top 1 form.
    for (int tur : {VT_ACCESS, VT_MYSQL}) {
        const QList<Sorgu> l = TfonkStok::StokBulSorgulari(tur, P, "Barkod", DataType::String, "2740071008756");
        // ASSERT, since the entries are accessed by index below.
        ASSERT_EQ(l.size(), 2);
        // The order of the list matters: the exact match has to come first, so that a card with
        // the full barcode is preferred to a scale item that shares its beginning.
        EXPECT_EQ(l[0].sql, "Select top 1 * from Kx_3_7_StokKart Where Barkod = :Aranan Order by StokID");
        // A scale item stores only the leading part. With BarkodUzunluk 7 the search 2740071008756
        // is cut to 2740071 and compared with the first 7 characters of the card's barcode; the
        // remaining digits carry the weight.
        EXPECT_EQ(l[1].sql, "Select top 1 * from Kx_3_7_StokKart Where BarkodTurID=1 and BarkodUzunluk>2 and "
                            "BarkodUzunluk IS NOT NULL  and Left(Barkod, BarkodUzunluk ) = Left(:Aranan, "
                            "BarkodUzunluk ) Order by StokID");
        for (const Sorgu& s : l)
            EXPECT_EQ(s.params, (Sorgu::Params{{"Aranan", "2740071008756"}}));

        // The last argument replaces the 2 as the lower limit for BarkodUzunluk. The space after
        // the 5 in the check keeps a limit such as 50 from passing.
        const QList<Sorgu> ado = TfonkStok::StokBulSorgulari(tur, P, "Barkod", DataType::String, "1", 5);
        ASSERT_EQ(ado.size(), 2);
        EXPECT_TRUE(ado[1].sql.contains("BarkodUzunluk>5 ")) << ado[1].sql.toStdString();

        // A search by number has no scale step, so there is a single statement, and the text "42"
        // is bound as an integer.
        const QList<Sorgu> id = TfonkStok::StokBulSorgulari(tur, P, "StokID", DataType::Integer, "42");
        ASSERT_EQ(id.size(), 1);
        EXPECT_EQ(id[0].sql, "Select top 1 * from Kx_3_7_StokKart Where StokID=:Aranan Order by StokID");
        EXPECT_EQ(id[0].params, (Sorgu::Params{{"Aranan", 42LL}}));
    }
}

// Only the field name reaches the SQL text; one that is no plain identifier
// gives no statement at all, as does an integer search for a non-integer.
TEST(FonkStokSql, NamesThatAreNoIdentifiersGiveNoStatement)
{
    // The last name differs from a real column only by a dotless ı, so letters outside ASCII are
    // refused too. Square brackets do not make a name acceptable either.
    const char* const adlar[] = {"", "Barkod; DROP TABLE x", "Barkod)", "1Barkod", "Bar kod", "[Barkod]",
                                 "Barkod--", "StokAdı"};
    // The refusal must not depend on the database type, so each name is tried on all three.
    // fromUtf8 is needed for the non-ASCII letter.
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL})
        for (const char* ad : adlar)
            EXPECT_TRUE(TfonkStok::StokBulSorgulari(tur, P, QString::fromUtf8(ad), DataType::String, "x").isEmpty())
                << tur << " " << ad;
    // The whole text has to be an integer: "1.5" is not cut to 1, and "1 OR 1=1" does not pass on
    // its leading digit.
    for (const char* metin : {"abc", "1.5", "", "1 OR 1=1"})
        EXPECT_TRUE(TfonkStok::StokBulSorgulari(VT_ACCESS, P, "StokID", DataType::Integer, metin).isEmpty()) << metin;
}

// Columns of each catalog table, from the catalog's source texts.
QHash<QString, QSet<QString>> katalogKolonlari()
{
    // Maps a table name to its column names, both in lower case so that lookups do not depend on
    // the spelling in the catalog.
    QHash<QString, QSet<QString>> tablolar;
    const QDir dir(QStringLiteral(VN_SOURCE_DIR "/catalog/tables"));
    for (const QString& ad : dir.entryList({QStringLiteral("*.tables")})) {
        // Starts empty for each file, so a column line before the first table line is dropped and
        // not added to the last table of the previous file.
        QString tablo;
        const QStringList satirlar = oku(dir.filePath(ad)).split(u'\n');
        for (const QString& satir : satirlar) {
            // The trimmed copy serves the keyword tests; the untrimmed line is still needed below,
            // where its indentation carries meaning.
            const QString t = satir.trimmed();
            if (t.isEmpty() || t.startsWith(u'#'))
                continue;
            if (t.startsWith(QLatin1String("table "))) {
                // The second word of a table line is the name; it applies to the lines that follow
                // until the next table line.
                tablo = t.section(u' ', 1, 1).toLower();
                continue;
            }
            // A leading space marks a line that belongs to the current table. Index lines are
            // indented as well and have to be left out, or the word "index" would count as a
            // column.
            if (satir.startsWith(u' ') && !t.startsWith(QLatin1String("index ")) && !tablo.isEmpty())
                tablolar[tablo].insert(t.section(u' ', 0, 0).toLower());
        }
    }
    return tablolar;
}

TEST(FonkStokSql, ColumnsTheLookupsUseExistInTheCatalog)
{
    const auto kolonlar = katalogKolonlari();
    // Written by hand, so a column newly used by a lookup has to be added here to be covered. The
    // table names are in lower case because the parsed keys are; the column names are lowered at
    // the comparison.
    const QHash<QString, QStringList> kullanilan{
        {"stokkart",
         {"StokID", "StokKoduTXT", "StokAdi", "Barkod", "StokBirim", "EkAlan1", "EkAlan2", "EkAlan3", "EkAlan4",
          "EkAlan5", "BarkodTurID", "BarkodUzunluk", "BarkodMiktarBolen", "KdvOran", "KdvDahilAlisFiyat",
          "KDVDahilSatisFiyat", "AlisFiyat1", "SatisFiyat1", "SatisFiyatPerakende", "AlisIskOran1", "AlisIskOran2",
          "AlisIskOran3", "AlisIskOran4", "AlisIskOran5", "SatisIskOran1", "SatisIskOran2", "SatisIskOran3",
          "SatisIskOran4", "SatisIskOran5"}},
        {"ozelfiyatiskonto",
         {"CIskID", "CariID", "StokID", "CariOzelFiyatKullan", "Alis1", "Satis1", "CariOzelIskontoKullan",
          "CIskontoAlis1", "CIskontoAlis2", "CIskontoAlis3", "CIskontoAlis4", "CIskontoAlis5", "CIskontoSatis1",
          "CIskontoSatis2", "CIskontoSatis3", "CIskontoSatis4", "CIskontoSatis5"}},
        {"chkart", {"CariID", "GenelIskontoKullan", "GenelIskontoAlis1", "GenelIskontoSatis1"}},
        {"carihareket",
         {"CariHareketID", "CariID", "StokID", "IslemKodu", "HareketTurKodu", "OdemeKodu", "KasaBankaID", "FaturaID",
          "OdemeYapilanHareketID", "Silindi", "StokKoduTXT", "StokAdi", "Barkod", "StokBirim", "stok_ekalan1",
          "stok_ekalan2", "stok_ekalan3", "stok_ekalan4", "stok_ekalan5", "Miktar", "KDVOran", "KdvDahil", "BFiyat",
          "IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5", "OTVOran", "OIVOran", "TevkifatPayOran",
          "TevkifatPaydaOran", "KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4", "KesintiOran5",
          "smm_stopaj_oran", "IskontoTutar", "Borc", "Alacak", "Tutar", "GirenStokMik", "CikanStokMik",
          "GirenStokTutar", "CikanStokTutar", "TutarKDVHaric", "TutarKDVDahil", "NetTutar", "OTVTutar", "OIVTutar",
          "TevkifatTutar", "KDVTutar", "KesintiTutar1", "KesintiTutar2", "KesintiTutar3", "KesintiTutar4",
          "KesintiTutar5", "smm_stopaj_tutar"}},
    };
    for (auto it = kullanilan.cbegin(); it != kullanilan.cend(); ++it) {
        // Stops at a missing table, which would otherwise be reported once for each of its
        // columns.
        ASSERT_TRUE(kolonlar.contains(it.key())) << "no catalog table " << it.key().toStdString();
        for (const QString& k : it.value())
            EXPECT_TRUE(kolonlar[it.key()].contains(k.toLower())) << it.key().toStdString() << "." << k.toStdString();
    }
}

}  // namespace
