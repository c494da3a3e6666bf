// The computed columns of the movement and account lists: the SQL Server
// texts as written out, and every case run on the local engine and on
// MariaDB (which runs the SQL Server text after the dialect rewrite).
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"

#include "support/CoreFixture.h"

#include <QHash>

#include <optional>
#include <tuple>
#include <utility>

using vn::db::Dataset;

namespace {

// ---------------------------------------------------------------- texts

TEST(CariSQLText, SqlServerKindText)
{
    // Ends in "=", and the callers add "False " or "True ". It reads the retail flag of the row's
    // card in a sub-select, and the text has to match to the blank.
    const QString r = QStringLiteral("(select PerakendeCari from K_ChKart where K_ChKart.CariID =K_CariHareket.CariID)=");
    // Builds one WHEN of the outer CASE: kosul picks the kind, and the inner CASE picks the
    // direction, a for IslemKodu 0 and b for other values.
    const auto d = [](const char* kosul, const char* a, const char* b) {
        return QStringLiteral(" WHEN ") + QString::fromUtf8(kosul) + QStringLiteral(" THEN CASE WHEN IslemKodu=0 THEN \"") +
               QString::fromUtf8(a) + QStringLiteral("\" ELSE \"") + QString::fromUtf8(b) + QStringLiteral("\" END");
    };
    // The order of the conditions is part of the rule, as CASE stops at the first match. The
    // TRANSFER condition has to come before the plain HareketTurKodu=1 and OdemeKodu=0; the other
    // way round a transfer would read MAL-SATIŞ. The byte arrays behind constData() live until the
    // end of this whole statement, so the pointers are good while d reads them.
    const QString beklenen =
        QStringLiteral(" (select CASE") + d("HareketTurKodu=0 and OdemeKodu=0", "BORÇ", "ALACAK") +
        d("HareketTurKodu=0 and OdemeKodu=1", "NAKİT-ÇIKIŞ", "NAKİT-GİRİŞ") +
        d("HareketTurKodu=0 and OdemeKodu=2", "BANKA-ÇIKIŞ", "BANKA-TAHSİL") +
        d("HareketTurKodu=1 and OdemeKodu=0 and HareketTurAdi=\"TRANSFER\"", "TRANSFER(Ç)", "TRANSFER(G)") +
        d("HareketTurKodu=1 and OdemeKodu=0", "MAL-SATIŞ", "MAL-ALIŞ") +
        d(("HareketTurKodu=2 and OdemeKodu=0 and " + r + "False ").toUtf8().constData(), "SATIŞ-FATURASI",
          "ALIŞ-FATURASI") +
        d(("HareketTurKodu=2 and " + r + "True ").toUtf8().constData(), "PERAKENDE SATIŞ", "P.SATIŞ İADE") +
        d("(HareketTurKodu=3 and IrsBaslikID=0) or (HareketTurKodu=3 and IrsBaslikID>0 and Faturalandi=1)",
          "SATIŞ-FATURASI(k)", "ALIŞ-FATURASI(k)") +
        d("(HareketTurKodu=3 and IrsBaslikID>0 and Faturalandi=0)", "GİDEN-İRSALİYE(k)", "GELEN-İRSALİYE(k)") +
        d("HareketTurKodu=4", "BORÇ-SENETLERİ", "ALACAK-SENETLERİ") +
        d("HareketTurKodu=5", "VERİLEN-ÇEKLER", "ALINAN-ÇEKLER") +
        d("HareketTurKodu=200 and TeklifDurumu<>1", "ALINAN-SİPARİŞLER", "VERİLEN-SİPARİŞLER") +
        d("HareketTurKodu=201 AND TeklifDurumu<>1", "ALINAN-SİPARİŞ(k)", "VERİLEN-SİPARİŞ(k)") +
        d("HareketTurKodu=200 and TeklifDurumu=1", "VERİLEN-TEKLİF", "ALINAN-TEKLİF") +
        d("HareketTurKodu=201 AND TeklifDurumu=1", "VERİLEN-TEKLİF(k)", "ALINAN-TEKLİF(k)") +
        d("HareketTurKodu=50", "ÖDEME/AVANS", "MAAŞ/PRİM") + d("HareketTurKodu=9", "ÜRETİM-ÇIKIŞI", "ÜRETİM-GİRİŞİ") +
        d("HareketTurKodu=300", "GİDEN-İRSALİYE", "GELEN-İRSALİYE") +
        QStringLiteral(" ELSE \"--------\" END from K_CariHareket TBLHareket where "
                       "K_CariHareket.CariHareketID=TBLHareket.CariHareketID  ) as TTIslemTuruTXT, ");
    EXPECT_EQ(FnkSQLIslemTuruTT(QStringLiteral("K_"), VT_MSSQL), beklenen);
}

TEST(CariSQLText, SqlServerPaymentText)
{
    // Differs from the kind text in its inner CASE, which asks for CariHareketID>0 and not for the
    // direction; a row with id 0 gets "--" although its pair matched.
    const auto d = [](const char* kosul, const char* metin) {
        return QStringLiteral(" WHEN ") + QString::fromUtf8(kosul) +
               QStringLiteral("  THEN CASE WHEN CariHareketID>0 THEN \"") + QString::fromUtf8(metin) +
               QStringLiteral("\" ELSE \"--\" END");
    };
    // The comparison is character by character, so the literal 01 in the last pair belongs to the
    // expected text; as a number it equals 1.
    const QString beklenen =
        QStringLiteral(" (select CASE") + d("IslemKodu=0 and OdemeKodu=0", "BORÇ-ODENMEDİ") +
        d("IslemKodu=0 and OdemeKodu=1", "KASADAN ÖDENDİ") + d("IslemKodu=0 and OdemeKodu=2", "BANKADAN ÖDENDİ") +
        d("IslemKodu=1 and OdemeKodu=0", "TAHSİL EDİLMEDİ") + d("IslemKodu=1 and OdemeKodu=1", "KASA TAHSİLATI") +
        d("IslemKodu=01 and OdemeKodu=2", "BANKA TAHSİLATI") +
        QStringLiteral(" ELSE \"----\" END from K_CariHareket TBLHareket where "
                       "K_CariHareket.CariHareketID=TBLHareket.CariHareketID  ) as TTOdemeKoduTXT, ");
    EXPECT_EQ(fnkSQLOdemeTuruTXT(QStringLiteral("K_"), VT_MSSQL), beklenen);
}

// Puts together the six balance columns. They share one FROM and WHERE, and ekKosul is added to
// the end of it, so a date range narrows the six alike.
QString sqlServerBakiye(const QString& ekKosul)
{
    const QString c = QStringLiteral(" from K_CariHareket where K_CariHareket.CariID=K_ChKart.CariID and Silindi<>True "
                                     "and HareketTurKodu<>3 and (HareketTurKodu < 100)") +
                      ekKosul;
    // The state and its amounts to the cent.
    const QString b = QStringLiteral("(CASE WHEN sum(Borc-Alacak)<0 THEN -1 ELSE 1 END*FLOOR(ABS(sum(Borc-Alacak))*100+0.5)/100)");
    // Rounds half away from zero through the absolute value. A difference of 0.004 gives
    // FLOOR(0.4+0.5) = 0, so such a card is neither debtor nor creditor and its state is "-".
    // TTBakiye is left unrounded.
    const QString a = QStringLiteral("(CASE WHEN sum(Alacak-Borc)<0 THEN -1 ELSE 1 END*FLOOR(ABS(sum(Alacak-Borc))*100+0.5)/100)");
    // SUM over no rows is NULL, which the IS NOT NULL tests turn into 0. In the later columns a
    // NULL passes neither >0 nor <0, so those fall to ELSE as well: 0 for the amounts and "-" for
    // the state.
    return QStringLiteral(" (select CASE WHEN sum(Borc) IS NOT NULL THEN sum(Borc) ELSE 0 END") + c +
           QStringLiteral(" ) as TTBorc,  (select CASE WHEN sum(Alacak) IS NOT NULL THEN sum(Alacak) ELSE 0 END") + c +
           QStringLiteral(") as TTAlacak,  (select CASE WHEN sum(Borc-Alacak) IS NOT NULL THEN sum(Borc-Alacak) ELSE 0 "
                          "END") +
           c + QStringLiteral(") as TTBakiye, (select CASE WHEN ") + b + QStringLiteral(">0 THEN ") + b +
           QStringLiteral(" ELSE 0 END") + c + QStringLiteral(") as TBorcBakiyesi, (select CASE WHEN ") + a +
           QStringLiteral(">0 THEN ") + a + QStringLiteral(" ELSE 0 END") + c +
           QStringLiteral(") as TAlacakBakiyesi, (select CASE WHEN ") + b + QStringLiteral(">0 THEN \"BORÇLU\" WHEN ") +
           b + QStringLiteral("<0 THEN \"ALACAKLI\" ELSE \"-\" END") +
           c + QStringLiteral(") as TBakiyeDurumTXT");
}

TEST(CariSQLText, SqlServerBalanceTexts)
{
    EXPECT_EQ(ekSQLCariBakiye(QStringLiteral("K_"), VT_MSSQL), sqlServerBakiye(QString()));
    // The whole end day: the end literal is 23:59:59.
    EXPECT_EQ(ekSQLCariBakiyeParam(QDate(2024, 3, 1), QDate(2024, 3, 31), true, QStringLiteral("K_"), VT_MSSQL),
              sqlServerBakiye(QStringLiteral("and (K_CariHareket.Tarih Between '2024-03-01' And '2024-03-31 23:59:59') ")));
}

TEST(CariSQLText, DateFlagOffIsThePlainBalanceTextOnEveryKind)
{
    // Both dates are valid, so it is the false flag alone that keeps the range out of the text.
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL})
        EXPECT_EQ(ekSQLCariBakiyeParam(QDate(2024, 1, 1), QDate(2024, 2, 1), false, QStringLiteral("K_"), tur),
                  ekSQLCariBakiye(QStringLiteral("K_"), tur));
}

TEST(CariSQLText, MySqlGetsTheSqlServerTextsAndAccessItsOwn)
{
    const QString p = QStringLiteral("K_");
    // MySQL: the SQL Server CASE on the outer row, without the sub-select
    // that reads the same row again.
    const QString satir = QStringLiteral("from K_CariHareket TBLHareket where "
                                         "K_CariHareket.CariHareketID=TBLHareket.CariHareketID  ) as ");
    // The expected SQL Server text is rebuilt from the MySQL one, so the two cannot drift apart in
    // a condition or a label without failing here.
    for (const auto& [my, ms, ad] : {std::tuple{FnkSQLIslemTuruTT(p, VT_MYSQL), FnkSQLIslemTuruTT(p, VT_MSSQL),
                                                QStringLiteral("TTIslemTuruTXT, ")},
                                     std::tuple{fnkSQLOdemeTuruTXT(p, VT_MYSQL), fnkSQLOdemeTuruTXT(p, VT_MSSQL),
                                                QStringLiteral("TTOdemeKoduTXT, ")}}) {
        // Fatal, because the cut on the next line takes this ending for granted.
        ASSERT_TRUE(my.endsWith(QStringLiteral("END as ") + ad)) << my.toStdString();
        // ad.size() + 3 cuts the column name and the "as " before it. What stays ends in "END ",
        // and wrapping it in "(select" and the sub-select's FROM must give the SQL Server text
        // exactly.
        EXPECT_EQ(QStringLiteral(" (select") + my.chopped(ad.size() + 3) + satir + ad, ms);
    }
    EXPECT_EQ(ekSQLCariBakiye(p, VT_MYSQL), ekSQLCariBakiye(p, VT_MSSQL));
    // Access: the first stage stands twice, on the outer row (no sub-select
    // reading the row again); the balance leans on "0 END".
    const QString tur = FnkSQLIslemTuruTT(p, VT_ACCESS);
    EXPECT_TRUE(tur.startsWith(QStringLiteral("IIF(  (IIF(HareketTurKodu=0 and OdemeKodu=0, "
                                              "IIF(IslemKodu=0,\"BORÇ\",\"ALACAK\"), ")));
    // TBLHareket is the alias of the inner copy of the row, so its absence shows that the row is
    // not read a second time.
    EXPECT_FALSE(tur.contains(QStringLiteral("TBLHareket")));
    // The label is part of the first stage, so two occurrences mean that the stage is written
    // twice.
    EXPECT_EQ(tur.count(QStringLiteral("\"BORÇ\"")), 2);
    EXPECT_TRUE(tur.endsWith(QStringLiteral(", \"-\")))))) as TTIslemTuruTXT,")));
    EXPECT_EQ(ekSQLCariBakiye(p, VT_ACCESS).count(QStringLiteral(" , 0 END")), 2);
    // Table names as the catalog spells them.
    for (int k : {VT_ACCESS, VT_MSSQL, VT_MYSQL})
        for (const QString& t : {FnkSQLIslemTuruTT(p, k), fnkSQLOdemeTuruTXT(p, k), ekSQLCariBakiye(p, k)}) {
            // The search is case-sensitive: K_ChKart passes and CHKart is caught. MariaDB tells
            // table names apart by case on a case-sensitive file system, where a wrong spelling
            // would be a missing table.
            EXPECT_FALSE(t.contains(QStringLiteral("CHKart")));
            EXPECT_FALSE(t.contains(QStringLiteral("Carihareket")));
        }
}

// ---------------------------------------------------------------- on both engines

const char* const kHic = "\x01";  // no case matched: "-" on the local engine, "--------" on MariaDB

// One kind of movement with the two texts expected for it. The fields up to teklifDurumu are
// stored in the row; cikis and giris are compared with what the query returns.
struct TurDurumu {
    const char* ad;
    int hareketTurKodu;
    int odemeKodu;
    const char* hareketTurAdi;
    int cari;  // 0 none, 1 trade account, 2 retail account
    int irsBaslikID;
    bool faturalandi;
    // nullopt stores NULL. Neither TeklifDurumu<>1 nor TeklifDurumu=1 is true for NULL, so an
    // order with an empty flag is no order and no quote, and gets the text for no match.
    std::optional<int> teklifDurumu;
    const char* cikis;  // IslemKodu 0
    const char* giris;  // IslemKodu 1
};

// Several rows stand at the edge of a condition. A paid TRANSFER matches nothing, since both stock
// conditions ask for OdemeKodu=0. A paid retail invoice still matches, as the retail condition
// does not look at OdemeKodu. An invoice without a card has no retail flag to compare, so neither
// "=False" nor "=True" holds.
const TurDurumu kTurDurumlari[] = {
    {"account open", 0, 0, "", 1, 0, false, 0, "BORÇ", "ALACAK"},
    {"account cash", 0, 1, "", 1, 0, false, 0, "NAKİT-ÇIKIŞ", "NAKİT-GİRİŞ"},
    {"account bank", 0, 2, "", 1, 0, false, 0, "BANKA-ÇIKIŞ", "BANKA-TAHSİL"},
    {"warehouse transfer", 1, 0, "TRANSFER", 1, 0, false, 0, "TRANSFER(Ç)", "TRANSFER(G)"},
    {"stock row", 1, 0, "SATIŞ", 1, 0, false, 0, "MAL-SATIŞ", "MAL-ALIŞ"},
    {"stock row, paid", 1, 1, "TRANSFER", 1, 0, false, 0, kHic, kHic},
    {"trade invoice", 2, 0, "", 1, 0, false, 0, "SATIŞ-FATURASI", "ALIŞ-FATURASI"},
    {"trade invoice, paid", 2, 1, "", 1, 0, false, 0, kHic, kHic},
    {"retail invoice", 2, 1, "", 2, 0, false, 0, "PERAKENDE SATIŞ", "P.SATIŞ İADE"},
    {"invoice without a card", 2, 0, "", 0, 0, false, 0, kHic, kHic},
    {"invoice line", 3, 0, "", 1, 0, false, 0, "SATIŞ-FATURASI(k)", "ALIŞ-FATURASI(k)"},
    {"invoiced dispatch line", 3, 0, "", 1, 7, true, 0, "SATIŞ-FATURASI(k)", "ALIŞ-FATURASI(k)"},
    {"dispatch line", 3, 0, "", 1, 7, false, 0, "GİDEN-İRSALİYE(k)", "GELEN-İRSALİYE(k)"},
    {"note", 4, 0, "", 1, 0, false, 0, "BORÇ-SENETLERİ", "ALACAK-SENETLERİ"},
    {"cheque", 5, 0, "", 1, 0, false, 0, "VERİLEN-ÇEKLER", "ALINAN-ÇEKLER"},
    {"order", 200, 0, "", 1, 0, false, 0, "ALINAN-SİPARİŞLER", "VERİLEN-SİPARİŞLER"},
    {"order line", 201, 0, "", 1, 0, false, 0, "ALINAN-SİPARİŞ(k)", "VERİLEN-SİPARİŞ(k)"},
    {"quote", 200, 0, "", 1, 0, false, 1, "VERİLEN-TEKLİF", "ALINAN-TEKLİF"},
    {"quote line", 201, 0, "", 1, 0, false, 1, "VERİLEN-TEKLİF(k)", "ALINAN-TEKLİF(k)"},
    {"order, empty quote flag", 200, 0, "", 1, 0, false, std::nullopt, kHic, kHic},
    {"order line, empty quote flag", 201, 0, "", 1, 0, false, std::nullopt, kHic, kHic},
    {"staff", 50, 0, "", 1, 0, false, 0, "ÖDEME/AVANS", "MAAŞ/PRİM"},
    {"production", 9, 0, "", 1, 0, false, 0, "ÜRETİM-ÇIKIŞI", "ÜRETİM-GİRİŞİ"},
    {"dispatch note", 300, 0, "", 1, 0, false, 0, "GİDEN-İRSALİYE", "GELEN-İRSALİYE"},
    {"none", 7, 0, "", 1, 0, false, 0, kHic, kHic},
};

class CariSQLDbTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // The tables are created only when the base fixture is ready; a skip or failure there does
        // not end this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables hold just the columns the built texts read. Their prefix is written out here,
        // while the tests pass Oturum().TabloOnEki to the builders, so the two must be equal or a
        // query would look for other tables.
        createTable(QStringLiteral("Kx_1_1_ChKart"), QStringLiteral("CariID:id, Unvan:text, PerakendeCari:bool"));
        createTable(QStringLiteral("Kx_1_1_CariHareket"),
                    QStringLiteral("CariHareketID:id, CariID:int, HareketTurKodu:int, HareketTurAdi:text, IslemKodu:int, "
                                   "OdemeKodu:int, IrsBaslikID:int, Faturalandi:bool, TeklifDurumu:int, Borc:float, "
                                   "Alacak:float, Silindi:bool, Tarih:date"));
    }

    bool yerel() const { return isLocal(); }

    // Returns the new CariID. A failed insert is reported with EXPECT, because GoogleTest's ASSERT
    // macros cannot be used in a function that returns a value.
    int kart(const QString& unvan, bool perakende = false)
    {
        EXPECT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_ChKart (Unvan, PerakendeCari) VALUES (?, ?)"),
                              {unvan, perakende}))
            << db().lastError().toStdString();
        return db().lastInsertId().toInt();
    }

    // Inserts just the fields given; the other columns are left to the table's defaults. A null
    // QVariant is bound as NULL, which is not the same as leaving the field out.
    int hareket(const QVariantMap& alanlar)
    {
        QStringList adlar, yerler;
        QVariantList degerler;
        // Names, placeholders and values are collected in one pass, so the order the map hands
        // them out in does not matter: the nth name belongs to the nth value.
        for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
            adlar << it.key();
            yerler << QStringLiteral("?");
            degerler << it.value();
        }
        EXPECT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (%1) VALUES (%2)")
                                  .arg(adlar.join(u','), yerler.join(u',')),
                              degerler))
            << db().lastError().toStdString();
        return db().lastInsertId().toInt();
    }

    // id -> the row's values of the columns asked for, through the dialect layer.
    QHash<int, QVariantList> oku(const QString& sql, const QString& idAlani, const QStringList& alanlar)
    {
        Dataset ds;
        ds.setSql(sql);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        // Keyed by id, so two rows with the same id would fold into one. The callers compare the
        // size with the number of rows they inserted, which shows a lost row.
        QHash<int, QVariantList> sonuc;
        for (ds.first(); !ds.eof(); ds.next()) {
            QVariantList l;
            // The values are stored in the order of alanlar, and the callers read them back by
            // that position.
            for (const QString& a : alanlar)
                l << ds.field(a).value();
            sonuc.insert(ds.field(idAlani).asInteger(), l);
        }
        return sonuc;
    }

    // The local engine and MariaDB use different texts when no kind matches; the table marks such
    // cases with kHic and the engine's own text is filled in here.
    QVariant hicbiri() const { return yerel() ? QStringLiteral("-") : QStringLiteral("--------"); }
};

TEST_P(CariSQLDbTest, KindTextOfEveryCaseInBothDirections)
{
    const int ticari = kart(QStringLiteral("TİCARİ"));
    const int perakende = kart(QStringLiteral("KASİYER"), true);
    // Points into the case table, which lives as long as the program, so the pointers stay good in
    // the hash.
    struct Satir {
        const TurDurumu* d;
        int islemKodu;
    };
    QHash<int, Satir> satirlar;
    for (const TurDurumu& d : kTurDurumlari)
        for (int islem : {0, 1}) {
            // Each case is stored twice, for IslemKodu 0 and 1, and the returned id is the key
            // under which its expectation is found again. CariID 0 is used for a row without a
            // card.
            QVariantMap m{{QStringLiteral("HareketTurKodu"), d.hareketTurKodu},
                          {QStringLiteral("OdemeKodu"), d.odemeKodu},
                          {QStringLiteral("HareketTurAdi"), QString::fromUtf8(d.hareketTurAdi)},
                          {QStringLiteral("CariID"), d.cari == 0 ? 0 : d.cari == 1 ? ticari : perakende},
                          {QStringLiteral("IrsBaslikID"), d.irsBaslikID},
                          {QStringLiteral("Faturalandi"), d.faturalandi},
                          {QStringLiteral("TeklifDurumu"), d.teklifDurumu ? QVariant(*d.teklifDurumu) : QVariant()},
                          {QStringLiteral("IslemKodu"), islem}};
            satirlar.insert(hareket(m), {&d, islem});
        }
    // The retail flag read by a sub-select per row, and from the joined card
    // (the many-accounts list), with the card's name beside it.
    const int tur = Oturum().VeriTabaniTuru;
    const THareketAdlari adlar = ekSQLHareketAdlari(QStringLiteral("Kx_1_1_"), HAUnvan, tur);
    // The built column text ends in a comma, so another column, IslemKodu, has to follow before
    // From. The first form selects an empty HSB_Unvan so that both can be read with the same list
    // of fields.
    const QString bicimler[] = {
        QStringLiteral("Select CariHareketID, '' as HSB_Unvan, ") + FnkSQLIslemTuruTT(Oturum().TabloOnEki, Oturum().VeriTabaniTuru) +
            QStringLiteral(" IslemKodu From Kx_1_1_CariHareket"),
        QStringLiteral("Select CariHareketID, ") + adlar.kolonlar +
            FnkSQLIslemTuruTT(QStringLiteral("Kx_1_1_"), tur, adlar.perakende) +
            QStringLiteral(" IslemKodu From Kx_1_1_CariHareket") + adlar.birlesim,
    };
    for (const QString& sql : bicimler) {
        // Tells the forms apart by address, which works because sql is a reference to the array
        // element; a copy would never be equal.
        const bool birlesik = &sql != &bicimler[0];
        const auto sonuc = oku(sql, QStringLiteral("CariHareketID"),
                               {QStringLiteral("TTIslemTuruTXT"), QStringLiteral("HSB_Unvan")});
        // In the joined form this also shows that a movement without a card is not dropped and
        // that none is doubled by the join.
        ASSERT_EQ(sonuc.size(), satirlar.size());
        for (auto it = satirlar.cbegin(); it != satirlar.cend(); ++it) {
            const char* metin = it->islemKodu == 0 ? it->d->cikis : it->d->giris;
            // Compares pointers, not text: a case counts as unmatched when it was given the
            // constant kHic itself.
            const QVariant beklenen = metin == kHic ? hicbiri() : QVariant(QString::fromUtf8(metin));
            EXPECT_EQ(sonuc.value(it.key()).value(0).toString(), beklenen.toString())
                << it->d->ad << ", IslemKodu " << it->islemKodu << (birlesik ? ", joined" : "");
            if (birlesik) {
                // A movement without a card has an empty name; a NULL from the join reads as an
                // empty string here.
                EXPECT_EQ(sonuc.value(it.key()).value(1).toString(),
                          it->d->cari == 0 ? QString() : it->d->cari == 1 ? QStringLiteral("TİCARİ") : QStringLiteral("KASİYER"))
                    << it->d->ad;
            }
        }
    }
}

TEST_P(CariSQLDbTest, PaymentTextOfEveryPair)
{
    struct OdemeDurumu {
        int islemKodu;
        int odemeKodu;
        bool sifirID;
        const char* metin;  // nullptr: no pair matched
    };
    // The six known pairs, two pairs that match no condition, and a known pair on a row with id 0,
    // where the inner test on CariHareketID fails and "--" is expected.
    const OdemeDurumu durumlar[] = {
        {0, 0, false, "BORÇ-ODENMEDİ"},  {0, 1, false, "KASADAN ÖDENDİ"},  {0, 2, false, "BANKADAN ÖDENDİ"},
        {1, 0, false, "TAHSİL EDİLMEDİ"}, {1, 1, false, "KASA TAHSİLATI"}, {1, 2, false, "BANKA TAHSİLATI"},
        {0, 3, false, nullptr},           {2, 1, false, nullptr},           {1, 2, true, "--"},
    };
    QHash<int, const OdemeDurumu*> satirlar;
    for (const OdemeDurumu& d : durumlar) {
        int id = hareket({{QStringLiteral("IslemKodu"), d.islemKodu}, {QStringLiteral("OdemeKodu"), d.odemeKodu}});
        if (d.sifirID) {
            // The id is changed after the insert, because on MariaDB a 0 inserted into an
            // auto-increment column normally asks for the next number. One such row is all the
            // table can take, as the results are kept by id.
            ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET CariHareketID=0 WHERE CariHareketID=?"),
                                  {id}));
            id = 0;
        }
        satirlar.insert(id, &d);
    }
    const auto sonuc = oku(QStringLiteral("Select CariHareketID, ") + fnkSQLOdemeTuruTXT(Oturum().TabloOnEki, Oturum().VeriTabaniTuru) +
                               QStringLiteral(" IslemKodu From Kx_1_1_CariHareket"),
                           QStringLiteral("CariHareketID"), {QStringLiteral("TTOdemeKoduTXT")});
    ASSERT_EQ(sonuc.size(), satirlar.size());
    for (auto it = satirlar.cbegin(); it != satirlar.cend(); ++it) {
        const QVariant deger = sonuc.value(it.key()).value(0);
        // The first star gives the stored pointer, the second the case it points to.
        const OdemeDurumu& d = **it;
        // The engines part ways when no pair matches: the local engine gives NULL and MariaDB
        // "----". Checking isNull() keeps a real empty string from passing for NULL.
        if (d.metin)
            EXPECT_EQ(deger.toString(), QString::fromUtf8(d.metin)) << d.islemKodu << "/" << d.odemeKodu;
        else if (yerel())
            EXPECT_TRUE(deger.isNull()) << d.islemKodu << "/" << d.odemeKodu << ": " << deger.toString().toStdString();
        else
            EXPECT_EQ(deger.toString(), QStringLiteral("----"));
    }
}

TEST_P(CariSQLDbTest, BalanceColumns)
{
    const int bos = kart(QStringLiteral("HAREKETSİZ"));
    const int borclu = kart(QStringLiteral("BORÇLU"));
    const int alacakli = kart(QStringLiteral("ALACAKLI"));
    const int eksik = kart(QStringLiteral("BOŞ BORÇ"));
    // borc and alacak are QVariants so that an empty one can be stored as NULL.
    const auto h = [&](int cari, int tur, QVariant borc, QVariant alacak, bool silindi = false) {
        hareket({{QStringLiteral("CariID"), cari}, {QStringLiteral("HareketTurKodu"), tur},
                 {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak}, {QStringLiteral("Silindi"), silindi}});
    };
    // Counted: 0, 1, 2, 4, 5, 9, 50; not: lines (3), documents (100 and up), deleted rows.
    for (int tur : {0, 1, 2, 4, 5, 9, 50})
        h(borclu, tur, 100.0, 10.0);
    // Rows that must not count carry 5000, far above the expected sums, so a single one let
    // through is plain to see. Kind 100 lies on the limit, as the condition is HareketTurKodu <
    // 100.
    h(borclu, 3, 5000.0, 0.0);
    h(borclu, 100, 5000.0, 0.0);
    h(borclu, 200, 5000.0, 0.0);
    h(borclu, 0, 5000.0, 0.0, true);
    h(alacakli, 0, 20.0, 250.5);
    // An empty Borc counts in TTAlacak only, not in the differences.
    h(eksik, 0, QVariant(), 40.0);
    // For this card NULL - 40 is NULL and SUM passes over it, which leaves 10 - 0 = 10. Its
    // balance is therefore 10 and not TTBorc - TTAlacak = 10 - 40 = -30.
    h(eksik, 0, 10.0, 0.0);

    // The first five columns are amounts and the last is a text; the conversion below counts on
    // that order.
    const QStringList kolonlar{QStringLiteral("TTBorc"),        QStringLiteral("TTAlacak"),
                               QStringLiteral("TTBakiye"),      QStringLiteral("TBorcBakiyesi"),
                               QStringLiteral("TAlacakBakiyesi"), QStringLiteral("TBakiyeDurumTXT")};
    // The sub-selects, and the grouped pass of long card lists: the same values.
    const TCariBakiyeToplu toplu = ekSQLCariBakiyeToplu(Oturum().TabloOnEki, Oturum().VeriTabaniTuru);
    // The second query adds a Where after birlesim, so the join text must leave room for a
    // condition of the list itself.
    for (const QString& sql :
         {QStringLiteral("Select ") + ekSQLCariBakiye(Oturum().TabloOnEki, Oturum().VeriTabaniTuru) + QStringLiteral(", CariID From Kx_1_1_ChKart"),
          QStringLiteral("Select ") + toplu.kolonlar + QStringLiteral(", CariID From Kx_1_1_ChKart") + toplu.birlesim +
              QStringLiteral(" Where Unvan<>''")}) {
        SCOPED_TRACE(sql.toStdString());
        const auto sonuc = oku(sql, QStringLiteral("CariID"), kolonlar);
        // Four cards, the one without movements among them: the grouped form must not lose a card
        // that has nothing to group.
        EXPECT_EQ(sonuc.size(), 4);
        const auto satir = [&](int id) {
            // The engines may hand the amounts back in different number types, an integer 0 from
            // the ELSE branch for instance, so they are turned to double before the lists are
            // compared. The check on l.size() covers a card missing from the result.
            QVariantList l = sonuc.value(id);
            for (int i = 0; i < 5 && i < l.size(); ++i)
                l[i] = l[i].toDouble();
            return l;
        };
        EXPECT_EQ(satir(bos), (QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, QStringLiteral("-")}));
        // Seven counted kinds of 100 and 10 make 700 and 70, and the difference is 630.
        EXPECT_EQ(satir(borclu), (QVariantList{700.0, 70.0, 630.0, 630.0, 0.0, QStringLiteral("BORÇLU")}));
        // 20 - 250.5 = -230.5. The balance keeps its sign, while TAlacakBakiyesi shows the amount
        // as positive and TBorcBakiyesi stays 0.
        EXPECT_EQ(satir(alacakli), (QVariantList{20.0, 250.5, -230.5, 0.0, 230.5, QStringLiteral("ALACAKLI")}));
        EXPECT_EQ(satir(eksik), (QVariantList{10.0, 40.0, 10.0, 10.0, 0.0, QStringLiteral("BORÇLU")}));
    }
}

TEST_P(CariSQLDbTest, DateLimitedBalanceTakesTheWholeEndDay)
{
    const int cari = kart(QStringLiteral("DÖNEM"));
    // The amounts are powers of ten, so the sum tells which rows were counted.
    const auto h = [&](const QDateTime& t, double borc) {
        hareket({{QStringLiteral("CariID"), cari}, {QStringLiteral("Tarih"), t}, {QStringLiteral("Borc"), borc}});
    };
    h(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), 1);     // before
    h(QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 10);           // the first day
    h(QDateTime(QDate(2024, 3, 31), QTime(22, 30)), 100);       // late on the last day
    h(QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 1000);         // after
    const auto borc = [&](bool filtre) {
        return oku(QStringLiteral("Select ") + ekSQLCariBakiyeParam(QDate(2024, 3, 1), QDate(2024, 3, 31), filtre, Oturum().TabloOnEki, Oturum().VeriTabaniTuru) +
                       QStringLiteral(", CariID From Kx_1_1_ChKart"),
                   QStringLiteral("CariID"), {QStringLiteral("TTBorc")})
            .value(cari)
            .value(0)
            .toDouble();
    };
    // 10 + 100: both edge days are inside. The row at 22:30 would be lost if the range stopped at
    // midnight at the start of 31 March.
    EXPECT_EQ(borc(true), 110.0);
    // Without the filter the same dates are passed but the four rows count: 1 + 10 + 100 + 1000.
    EXPECT_EQ(borc(false), 1111.0);
}

TEST_P(CariSQLDbTest, AnEmptyDateLeavesTheRangeOpenOnItsSide)
{
    const int cari = kart(QStringLiteral("AÇIK ARALIK"));
    for (const auto& [t, borc] : {std::pair{QDateTime(QDate(2024, 2, 29), QTime(9, 0)), 1.0},
                                  std::pair{QDateTime(QDate(2024, 3, 31), QTime(22, 30)), 10.0},
                                  std::pair{QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 100.0}})
        hareket({{QStringLiteral("CariID"), cari}, {QStringLiteral("Tarih"), t}, {QStringLiteral("Borc"), borc}});
    // An open start takes in 1 + 10, an open end 10 + 100, and with both dates empty the three
    // rows count although the filter is on.
    const struct {
        QDate basla, bitis;
        double borc;
    } araliklar[] = {
        {QDate(), QDate(2024, 3, 31), 11},
        {QDate(2024, 3, 1), QDate(), 110},
        {QDate(), QDate(), 111},
    };
    for (const auto& a : araliklar) {
        // Not an empty date literal that fails the statement.
        const QString sql = QStringLiteral("Select ") + ekSQLCariBakiyeParam(a.basla, a.bitis, true, Oturum().TabloOnEki, Oturum().VeriTabaniTuru) +
                            QStringLiteral(", CariID From Kx_1_1_ChKart");
        // Looked for in the text as built, before the dialect layer has it: ## would be an empty
        // Access date and '' an empty quoted one.
        EXPECT_FALSE(sql.contains(QStringLiteral("##")) || sql.contains(QStringLiteral("''"))) << sql.toStdString();
        EXPECT_EQ(oku(sql, QStringLiteral("CariID"), {QStringLiteral("TTBorc")}).value(cari).value(0).toDouble(), a.borc)
            << sql.toStdString();
    }
}

VN_DB_TEST_SUITE(CariSQLDbTest);

}  // namespace
