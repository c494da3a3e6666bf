// Production on both engines, with the session removed and no dialog
// scripted: a production's rows as a table (the bread case, scaled lines,
// produced lines, a consumed product, quantity 0 refused); the order opened,
// produced, produced again, moved to another warehouse and closed after a
// date change, with the stock on hand after each step; a failure inside the
// production leaves nothing; the read-only right. Then the lists against
// totals worked out by hand, the order delete, and the plan of the bread
// recipe against the flour on hand.
#include "UretimFixture.h"

#include "core/Baglam.h"
#include "core/FonkStok.h"
#include "stock/ReceteKurali.h"
#include "stock/UretimBelge.h"
#include "stock/UretimListeKurali.h"

#include <QLocale>

namespace {

using uretim_test::kUP;

// Builds a recipe row in memory, without a database. islem is 1 for produced and 0 for consumed;
// the names are decoded as UTF-8 so Turkish letters survive.
TReceteKaydi rk(int islem, int stok, const char* ad, const char* birim, double miktar, double fiyat, bool dahil = false,
                double kdv = 0)
{
    TReceteKaydi r;
    r.IslemKodu = islem;
    r.StokID = stok;
    r.StokAdi = QString::fromUtf8(ad);
    r.StokBirim = QString::fromUtf8(birim);
    r.Miktar = miktar;
    r.BFiyat = fiyat;
    r.KDVDahil = dahil;
    r.KDVOran = kdv;
    return r;
}

// Needs no database: the recipe rows go in as values and the order's rows come back as a list.
// Each quantity is multiplied by order quantity / recipe quantity, and the amount is the scaled
// quantity times the unit price, plus VAT where the price lacks it.
TEST(UretimSatirlari, ARecipeScaledToTheOrder)
{
    const TReceteKaydi ekmek = rk(1, 1, "EKMEK", "ADET", 10, 5.05);
    const QList<TReceteKaydi> satirlar = {rk(0, 2, "UN", "KG", 5, 10), rk(0, 3, "TUZ", "KG", 0.1, 5)};
    // The four values that differ from row to row; the warehouse is the same for all rows and is
    // checked apart.
    struct Beklenen {
        int islem, stok;
        double miktar, tutar;
    };
    // Expected rows start with the header's product, then follow the recipe's lines. For 25 from
    // 10 the factor is 2.5: flour 5 becomes 12.5 and costs 125, salt 0.1 becomes 0.25 and costs
    // 1.25, bread costs 25 * 5.05 = 126.25. In the VAT case 2 * 50 = 100 grows by 18 percent to
    // 118. The consumed product keeps code 0 in the first row, so the header is not taken as
    // produced by its position.
    const struct {
        const char* ad;
        TReceteKaydi baslik;
        QList<TReceteKaydi> satirlar;
        double miktar;
        QList<Beklenen> beklenen;
    } durumlar[] = {
        {"bread: 25 from 10", ekmek, satirlar, 25, {{1, 1, 25, 126.25}, {0, 2, 12.5, 125}, {0, 3, 0.25, 1.25}}},
        {"a produced line", ekmek, {rk(0, 2, "UN", "KG", 5, 10), rk(1, 4, "KEPEK", "KG", 1, 0)}, 10,
         {{1, 1, 10, 50.5}, {0, 2, 5, 50}, {1, 4, 1, 0}}},
        {"a consumed product", rk(0, 1, "EKMEK", "ADET", 2, 15), {rk(0, 2, "UN", "KG", 1, 10)}, 2,
         {{0, 1, 2, 30}, {0, 2, 1, 10}}},
        {"VAT added on a line", rk(1, 1, "EKMEK", "ADET", 1, 0), {rk(0, 2, "UN", "KG", 2, 50, false, 18)}, 1,
         {{1, 1, 1, 0}, {0, 2, 2, 118}}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // 7 and "D" are arbitrary warehouse values that have to reach each row unchanged.
        const TDegerSonuc<QList<TUretimSatiri>> r = UretimSatirlari(d.baslik, d.satirlar, d.miktar, 7, QStringLiteral("D"));
        ASSERT_TRUE(r.tamam());
        // Fatal on purpose: the loop below indexes both lists with the same i.
        ASSERT_EQ(r.deger.size(), d.beklenen.size());
        for (int i = 0; i < d.beklenen.size(); ++i) {
            const TUretimSatiri& s = r.deger[i];
            EXPECT_EQ(s.IslemKodu, d.beklenen[i].islem) << i;
            EXPECT_EQ(s.StokID, d.beklenen[i].stok) << i;
            // Compared with a tolerance, since values such as 0.1 have no exact binary form.
            EXPECT_NEAR(s.Miktar, d.beklenen[i].miktar, 1e-9) << i;
            EXPECT_NEAR(s.Tutar, d.beklenen[i].tutar, 1e-9) << i;
            EXPECT_EQ(s.DepoID, 7);
            EXPECT_EQ(s.DepoAdi, QStringLiteral("D"));
        }
    }
    // The recipe quantity is the divisor of the factor, so 0 has to be refused with a message and
    // an empty list, even though the lines themselves are usable.
    const TDegerSonuc<QList<TUretimSatiri>> sifir = UretimSatirlari(rk(1, 1, "EKMEK", "ADET", 0, 0), satirlar, 25, 7, {});
    EXPECT_FALSE(sifir.tamam());
    EXPECT_EQ(sifir.mesaj, QStringLiteral("Reçete miktarı sıfır olamaz."));
    EXPECT_TRUE(sifir.deger.isEmpty());
}

// Checks the wording and the shortage for one plan row, from plain numbers. A shortage is needed
// minus on hand, for a consumed row that has too little; in all other cases it is 0.
TEST(UretimPlanSonucu, ResultWordAndSentence)
{
    // Passed in explicitly, so the decimal comma in "2,9" does not depend on the default locale.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // 10 needed and 7 on hand lacks 3, while exactly 10 is already enough. 10 - 7.1 is not exactly
    // 2.9 in binary, so that case also holds the sentence to a rounded number. The row with code 1
    // has nothing on hand for 20 and still reports no shortage, because a produced row uses up no
    // stock.
    const struct {
        int islem;
        double gereken, eldeki;
        double eksik;
        const char* sonuc;
        const char* aciklama;
    } durumlar[] = {
        {0, 10, 7, 3, "EKSİK STOK",
         "UN ürününden 20-KG üretmek için yeteri kadar stoğunuz yok. En az 3-KG daha satın almanız gerekiyor."},
        {0, 10, 10, 0, "Yeteri Stok", "UN ürününden 20-KG üretmek için elinizde varolan stoklar yeterli."},
        {0, 10, 12, 0, "Yeteri Stok", "UN ürününden 20-KG üretmek için elinizde varolan stoklar yeterli."},
        {0, 10, 7.1, 2.9, "EKSİK STOK",
         "UN ürününden 20-KG üretmek için yeteri kadar stoğunuz yok. En az 2,9-KG daha satın almanız gerekiyor."},
        {1, 20, 0, 0, "--", "Ürün harcanmıyor."},
    };
    for (const auto& d : durumlar) {
        // The "20" is the planned quantity as text and goes into the sentence; gereken is what
        // this row needs, here 10. The two must not be mixed up.
        const TPlanSonucu s = UretimPlanSonucu(d.islem, d.gereken, d.eldeki, QStringLiteral("UN"),
                                               d.islem ? QStringLiteral("ADET") : QStringLiteral("KG"),
                                               QStringLiteral("20"), tr);
        // The sentence writes the planned quantity with the row's own unit.
        const QString aciklama = QString::fromUtf8(d.aciklama);
        EXPECT_NEAR(s.HSBEksikStokMiktar, d.eksik, 1e-9);
        EXPECT_EQ(s.HSBMiktarSonucu, QString::fromUtf8(d.sonuc));
        EXPECT_EQ(s.HSBUzunAciklama, aciklama);
    }
    // The codes are those of the recipe rows: 0 consumed, 1 produced.
    EXPECT_EQ(PlanIslemKoduTXT(0), QStringLiteral("Harcanan Stok"));
    EXPECT_EQ(PlanIslemKoduTXT(1), QStringLiteral("Üretilen Stok"));
    // The typed quantity: a number, through the amount guard; a recipe of 0 refused.
    EXPECT_DOUBLE_EQ(PlanMiktari(QStringLiteral("20"), 10).deger, 20);
    // The comma is read as the decimal sign, as a Turkish user types it.
    EXPECT_DOUBLE_EQ(PlanMiktari(QStringLiteral("12,5"), 10).deger, 12.5);
    // Text that is no number is an error, not a quantity of 0.
    EXPECT_FALSE(PlanMiktari(QStringLiteral("yirmi"), 10).tamam());
    // The second argument is the recipe's quantity, so it is the recipe and not the typed 20 that
    // is refused, with the same message as UretimSatirlari gives.
    const TDegerSonuc<double> sifir = PlanMiktari(QStringLiteral("20"), 0);
    EXPECT_FALSE(sifir.tamam());
    EXPECT_EQ(sifir.mesaj, QStringLiteral("Reçete miktarı sıfır olamaz."));
}

// Binds the fixture to the stock rule tests and adds the two steps most of what follows is built
// on: opening a new order and producing it. The base is a concrete type here, so inherited names
// need no this->.
class UretimKuraliTest : public uretim_test::UretimFixture<StokKuralTest> {
protected:
    void SetUp() override
    {
        // The cards are inserted first; the Turkish default locale comes after and is what the row
        // descriptions with "12,5" rely on.
        UretimFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back for the tests that
        // run next. GoogleTest calls TearDown even when SetUp failed or skipped.
        QLocale::setDefault(QLocale::c());
        UretimFixture::TearDown();
    }
    // A new order of the recipe, quantity and warehouse, opened by the rule.
    void yeniUretim(TUretimBelge& b, int receteID, double miktar, int depoID = 0)
    {
        // Id 0 together with UYFEkle asks for a new order; an existing one is opened with its id
        // and UYFDuzelt.
        const TDegerSonuc<TUretimBelge::TAcilis> a = b.Ac(baglam(kullanici), 0, UYFEkle);
        ASSERT_EQ(a.deger, TUretimBelge::TAcilis::Acik) << a.mesaj.toStdString();
        // With no warehouse chosen, a new order starts in the first one created.
        EXPECT_EQ(b.AdoUretim.value(QStringLiteral("DepoID")).toInt(), depo1);
        // The recipe as it would be picked, with bread and quantity 10 whatever receteID is. A
        // test whose stored recipe differs, such as one of quantity 0, therefore shows that the
        // rule goes by the stored rows.
        TReceteKaydi r;
        r.ReceteID = receteID;
        r.ReceteAdi = db().scalar(QStringLiteral("Select ReceteAdi From %1UrunRecete Where ReceteID=?").arg(kUP), {receteID})
                          .toString();
        r.StokID = ekmek;
        r.StokAdi = QStringLiteral("EKMEK");
        r.StokBirim = QStringLiteral("ADET");
        r.Miktar = 10;
        ASSERT_TRUE(b.ReceteAta(r).tamam());
        // Set after the recipe is assigned, so the test's quantity is the one that stands.
        b.AdoUretim.field(QStringLiteral("Miktar")).setValue(miktar);
        // 0 leaves the order in its default warehouse.
        if (depoID)
            b.AdoUretim.field(QStringLiteral("DepoID")).setValue(depoID);
    }
    // Asks for the state first and then produces, and returns the count UretimYap reports: the
    // rows of an earlier run that it flagged, so 0 the first time and 3 on a second run of the
    // bread order.
    int uret(TUretimBelge& b, TUretimBelge::TUretimDurumu beklenen = TUretimBelge::Yapilabilir)
    {
        const TDegerSonuc<TUretimBelge::TUretimDurumu> k = b.UretimKontrol();
        EXPECT_TRUE(k.tamam()) << k.mesaj.toStdString();
        EXPECT_EQ(k.deger, beklenen);
        // A fixed moment, not the order's date: the rows take their Tarih from the header.
        const TDegerSonuc<int> s = b.UretimYap(QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        return s.deger;
    }
};

// One order taken through its life, each step starting from what the last one left in the
// database. The steps cannot be reordered: the second run needs the rows of the first, and the
// final reopening checks both the move and the date change.
TEST_P(UretimKuraliTest, TheBreadOrderProducesAndTheStockFollowsEveryStep)
{
    const int recete = ekmekRecetesi();
    TUretimBelge b;
    ASSERT_NO_FATAL_FAILURE(yeniUretim(b, recete, 25));
    // Nothing was produced before, so no earlier rows were flagged.
    EXPECT_EQ(uret(b), 0);
    // The id is 0 until the production writes the header, so it can be read only from here on.
    const int id = b.BaslikID();
    ASSERT_GT(id, 0);
    // Kept for the end, where the rows' number is compared with it.
    const QString no = b.AdoUretim.value(QStringLiteral("EvrakNo")).toString();
    EXPECT_FALSE(no.isEmpty());
    const auto h = satirlar(QStringLiteral("Select * From %1CariHareket Where CariHareketID=?").arg(kUP), {id});
    ASSERT_EQ(h.size(), 1);
    // The header is a ledger row of its own kind, 250, which eldeki() leaves out; so it cannot be
    // counted as stock.
    EXPECT_EQ(h[0].value(QStringLiteral("HareketTurKodu")).toInt(), 250);
    EXPECT_EQ(h[0].value(QStringLiteral("IslemKodu")).toInt(), 0);
    EXPECT_EQ(h[0].value(QStringLiteral("ReceteIDUretim")).toInt(), recete);
    EXPECT_EQ(h[0].value(QStringLiteral("Aciklama")).toString(), QStringLiteral("ÜRETİM AÇIKLAMASI GİRİN"));

    // +25 bread, -12.5 kg flour, -0.25 kg salt, in the header's warehouse.
    const auto r = uretimSatirlari(id);
    // Fatal, as the loop below reads three rows by index.
    ASSERT_EQ(r.size(), 3);
    // Product first, then the recipe's lines, with quantities scaled by 2.5. The product's text
    // has a blank after the dash and the lines' text has none; quantities are written with a
    // decimal comma.
    const struct {
        int stok, islem;
        double giren, cikan, tutar;
        const char* islemTuru;
        QString aciklama;
    } beklenen[] = {
        {ekmek, 1, 25, 0, 126.25, "ÜRETİM-GİRİŞ", QStringLiteral("Üretim - EKMEK 25-ADET")},
        {un, 0, 0, 12.5, 125, "ÜRETİM-ÇIKIŞ", QStringLiteral("Üretim -UN 12,5-KG")},
        {tuz, 0, 0, 0.25, 1.25, "ÜRETİM-ÇIKIŞ", QStringLiteral("Üretim -TUZ 0,25-KG")},
    };
    double giren = 0, cikan = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap& s = r[i];
        EXPECT_EQ(s.value(QStringLiteral("StokID")).toInt(), beklenen[i].stok);
        EXPECT_EQ(s.value(QStringLiteral("IslemKodu")).toInt(), beklenen[i].islem);
        EXPECT_EQ(s.value(QStringLiteral("HareketTurKodu")).toInt(), 9);
        EXPECT_EQ(s.value(QStringLiteral("HareketTurAdi")).toString(), QStringLiteral("ÜRETİM-HAREKET"));
        EXPECT_EQ(s.value(QStringLiteral("DepoID")).toInt(), depo1);
        EXPECT_EQ(s.value(QStringLiteral("DepoAdi")).toString(), QStringLiteral("MERKEZ DEPO"));
        EXPECT_NEAR(s.value(QStringLiteral("GirenStokMik")).toDouble(), beklenen[i].giren, 1e-9);
        EXPECT_NEAR(s.value(QStringLiteral("CikanStokMik")).toDouble(), beklenen[i].cikan, 1e-9);
        EXPECT_NEAR(s.value(QStringLiteral("NetTutar")).toDouble(), beklenen[i].tutar, 1e-9);
        // The amount of a produced row stands in Alacak, that of a consumed row in Borc.
        EXPECT_NEAR(s.value(beklenen[i].islem ? QStringLiteral("Alacak") : QStringLiteral("Borc")).toDouble(),
                    beklenen[i].tutar, 1e-9);
        EXPECT_EQ(s.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(beklenen[i].islemTuru));
        EXPECT_EQ(s.value(QStringLiteral("Aciklama")).toString(), beklenen[i].aciklama);
        EXPECT_EQ(s.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("AÇIK HESAP"));
        // Equal to the header's date, although uret() passed a moment in May 2024.
        EXPECT_EQ(s.value(QStringLiteral("Tarih")).toDateTime(), h[0].value(QStringLiteral("Tarih")).toDateTime());
        giren += s.value(QStringLiteral("GirenStokTutar")).toDouble();
        cikan += s.value(QStringLiteral("CikanStokTutar")).toDouble();
    }
    // What leaves is what enters: the product is priced at the recipe's unit cost.
    EXPECT_NEAR(giren, cikan, 0.005);
    // The order's own balance says the same: 126.25 in, 125 + 1.25 out, 0 left.
    EXPECT_NEAR(b.AdoUretBakiye.field(QStringLiteral("TTKalanStokTutar")).asFloat(), 0, 0.005);
    EXPECT_NEAR(eldeki(ekmek, depo1), 25, 1e-9);
    // No flour was ever bought in this test, so the stock goes below zero; the production does not
    // refuse that.
    EXPECT_NEAR(eldeki(un, depo1), -12.5, 1e-9);
    EXPECT_NEAR(eldeki(tuz, depo1), -0.25, 1e-9);

    // Produced again: the first run's rows flagged, the stock the same.
    EXPECT_EQ(uret(b, TUretimBelge::OncedenYapilmis), 3);
    // A second run replaces the rows instead of adding to them: three live ones again, and the
    // three old ones kept with their flag.
    EXPECT_EQ(canliSatir(id), 3);
    EXPECT_EQ(satirlar(QStringLiteral("Select * From %1CariHareket Where FaturaID=? and Silindi=1").arg(kUP), {id}).size(), 3);
    EXPECT_NEAR(eldeki(un), -12.5, 1e-9);

    // Another warehouse: asked for, moved at once with every row.
    ASSERT_TRUE(b.DepoDegistir(depo2, QStringLiteral("FIRIN DEPOSU")).tamam());
    // Bread is checked in both warehouses, since a move that copied the rows would leave 25 in the
    // old one too.
    EXPECT_NEAR(eldeki(ekmek, depo2), 25, 1e-9);
    EXPECT_NEAR(eldeki(ekmek, depo1), 0, 1e-9);
    // The header is read by its own key, because the rows' FaturaID condition does not reach it.
    EXPECT_EQ(db().scalar(QStringLiteral("Select DepoID From %1CariHareket Where CariHareketID=?").arg(kUP), {id}).toInt(),
              depo2);

    // A new date reaches the rows when the order closes.
    b.AdoUretim.edit();
    b.AdoUretim.field(QStringLiteral("Tarih")).setValue(QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    // The new date is so far held in the open order; the stored rows still carry the day the order
    // was made.
    EXPECT_EQ(uretimSatirlari(id)[0].value(QStringLiteral("Tarih")).toDateTime().date(), QDate::currentDate());
    ASSERT_TRUE(b.Kapat().tamam());
    for (const QVariantMap& s : uretimSatirlari(id)) {
        EXPECT_EQ(s.value(QStringLiteral("Tarih")).toDateTime().date(), QDate(2024, 2, 3));
        // The rows hold the order's number followed by one blank, so a search for the exact number
        // has to allow for it.
        EXPECT_EQ(s.value(QStringLiteral("EvrakNo")).toString(), no + u' ');
    }

    // Opened again by its id.
    TUretimBelge yine;
    // A second object, so what it shows comes from the database and not from the values b still
    // holds.
    ASSERT_EQ(yine.Ac(baglam(kullanici), id, UYFDuzelt).deger, TUretimBelge::TAcilis::Acik);
    EXPECT_EQ(yine.AdoUretHareket.recordCount(), 3);
    // The warehouse name follows the move in the rows and in the header alike.
    EXPECT_EQ(yine.AdoUretHareket.field(QStringLiteral("HSB_DepoAdi")).asString(), QStringLiteral("FIRIN DEPOSU"));
    EXPECT_EQ(yine.AdoUretim.field(QStringLiteral("HSB_DepoAdi")).asString(), QStringLiteral("FIRIN DEPOSU"));
    // An id with no order gives its own result, distinct from a refusal.
    EXPECT_EQ(yine.Ac(baglam(kullanici), id + 1000, UYFDuzelt).deger, TUretimBelge::TAcilis::Bulunamadi);
}

// Turns the bread case round: the header's product is consumed and one line is produced. The
// direction has to come from each recipe row's code, not from being header or line.
TEST_P(UretimKuraliTest, AProducedLineAndAConsumedProductFollowTheirRecipeRows)
{
    const int kepek = kart(QStringLiteral("KEPEK"), QStringLiteral("KG"), QStringLiteral("KP-1"), 1);
    // Recipe for 10, ordered 20, so the factor is 2: 20 bread and 10 flour go out, 2 bran come in.
    const int karisik = recete(QStringLiteral("KARIŞIK"), {ekmek, 0, 10, 0}, {{un, 0, 5, 10}, {kepek, 1, 1, 1}});
    TUretimBelge b;
    ASSERT_NO_FATAL_FAILURE(yeniUretim(b, karisik, 20));
    uret(b);
    const auto r = uretimSatirlari(b.BaslikID());
    ASSERT_EQ(r.size(), 3);
    // Still the first row, although it is consumed.
    EXPECT_EQ(r[0].value(QStringLiteral("IslemKodu")).toInt(), 0);
    EXPECT_NEAR(r[0].value(QStringLiteral("CikanStokMik")).toDouble(), 20, 1e-9);
    EXPECT_EQ(r[0].value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("ÜRETİM-ÇIKIŞ"));
    // Index 2 because the lines keep the recipe's order: flour, then bran.
    EXPECT_EQ(r[2].value(QStringLiteral("IslemKodu")).toInt(), 1);
    EXPECT_NEAR(r[2].value(QStringLiteral("GirenStokMik")).toDouble(), 2, 1e-9);
    EXPECT_NEAR(eldeki(ekmek), -20, 1e-9);
    EXPECT_NEAR(eldeki(kepek), 2, 1e-9);
}

// Covers refusals that come before any write and a failure in the middle of the writes. In both
// the ledger has to hold the same rows as before, and the open order has to stay usable.
TEST_P(UretimKuraliTest, NothingIsWrittenWhenTheProductionCannotBeMade)
{
    // Stored with quantity 0, while yeniUretim() hands over a record that says 10.
    const int sifir = recete(QStringLiteral("SIFIR"), {ekmek, 1, 0, 0}, {{un, 0, 5, 10}});
    const int ekmekID = ekmekRecetesi();
    // Taken after the recipes are made; they go to another table, so they would not change this
    // count anyway.
    const int once = satirSayisi();
    {
        // No recipe, and a recipe of quantity 0: refused before anything is written.
        TUretimBelge b;
        // Opening a new order writes no row, as the count further down confirms.
        ASSERT_EQ(b.Ac(baglam(kullanici), 0, UYFEkle).deger, TUretimBelge::TAcilis::Acik);
        const auto yok = b.UretimKontrol();
        EXPECT_EQ(yok.mesaj, QStringLiteral("Üretim yapmak için bir ürün reçetesi seçin."));
        ASSERT_NO_FATAL_FAILURE(yeniUretim(b, sifir, 25));
        const auto k = b.UretimKontrol();
        EXPECT_FALSE(k.tamam());
        EXPECT_EQ(k.mesaj, QStringLiteral("Reçete miktarı sıfır olamaz."));
        // UretimYap refuses by itself too, so a caller that skips UretimKontrol gets no partial
        // order.
        EXPECT_FALSE(b.UretimYap(QDateTime::currentDateTime()).tamam());
        EXPECT_EQ(satirSayisi(), once);
        EXPECT_EQ(b.BaslikID(), 0);
    }

    // A failure after the product row: no header, no row; the order still new with its values.
    ASSERT_NO_FATAL_FAILURE(
        reddet("uretim_red", "CariHareket", "INSERT", QStringLiteral("NEW.HareketTurKodu=9 AND NEW.IslemKodu=0")));
    // The trigger asks for kind 9 as well as code 0, because the header also has code 0 and would
    // otherwise be refused first. As it is, header and bread row go in and the flour row fails,
    // which leaves something to roll back.
    TUretimBelge b;
    ASSERT_NO_FATAL_FAILURE(yeniUretim(b, ekmekID, 25));
    const TDegerSonuc<int> s = b.UretimYap(QDateTime::currentDateTime());
    EXPECT_FALSE(s.tamam());
    EXPECT_EQ(satirSayisi(), once);
    // Back to 0: an id kept from the rolled-back header would point to a row that does not exist.
    EXPECT_EQ(b.BaslikID(), 0);
    // The user's entries survive the failure, so the same order can be tried again without typing
    // it anew.
    EXPECT_TRUE(b.AdoUretim.isEditing());
    EXPECT_EQ(b.ReceteID(), ekmekID);
    EXPECT_DOUBLE_EQ(b.AdoUretim.value(QStringLiteral("Miktar")).toDouble(), 25);
    // A transaction left open would take in the writes that follow.
    EXPECT_EQ(db().transactionDepth(), 0);

    // The same for an order produced before: its first rows stay live.
    db().exec(QStringLiteral("DROP TRIGGER uretim_red"));
    // The same object is used again, which shows that the kept values are enough for a complete
    // production.
    const TDegerSonuc<int> ikinci = b.UretimYap(QDateTime::currentDateTime());
    ASSERT_TRUE(ikinci.tamam()) << ikinci.mesaj.toStdString();
    const int id = b.BaslikID();
    ASSERT_NO_FATAL_FAILURE(
        reddet("uretim_red", "CariHareket", "INSERT", QStringLiteral("NEW.HareketTurKodu=9 AND NEW.IslemKodu=0")));
    // Here the run also has to flag the old rows, so the rollback must bring those back as well as
    // drop the new ones.
    EXPECT_FALSE(b.UretimYap(QDateTime::currentDateTime()).tamam());
    EXPECT_EQ(canliSatir(id), 3);
    // Unlike the first failure, the order existed before, so its id stays.
    EXPECT_EQ(b.BaslikID(), id);
    EXPECT_NEAR(eldeki(un), -12.5, 1e-9);
}

// The right has two effects: a new order is refused at opening, an existing one opens but cannot
// be changed.
TEST_P(UretimKuraliTest, AReadOnlyUserCannotStartAndSeesOrdersReadOnly)
{
    const int recete = ekmekRecetesi();
    TUretimBelge b;
    ASSERT_NO_FATAL_FAILURE(yeniUretim(b, recete, 10));
    uret(b);
    const int id = b.BaslikID();
    // Granted after the production, since the user could not have made the order with it in place.
    yetkiSaltOkunur("ScrYetkiUretimIslem");
    TUretimBelge yeni;
    const auto red = yeni.Ac(baglam(kullanici), 0, UYFEkle);
    EXPECT_EQ(red.deger, TUretimBelge::TAcilis::Reddedildi);
    EXPECT_EQ(red.mesaj, QStringLiteral("Yeni üretim yapma yetkiniz bulunmuyor"));
    // The existing order opens normally; the restriction shows in SaltOkunur and in the refusals
    // below.
    TUretimBelge duzelt;
    ASSERT_EQ(duzelt.Ac(baglam(kullanici), id, UYFDuzelt).deger, TUretimBelge::TAcilis::Acik);
    EXPECT_TRUE(duzelt.SaltOkunur());
    // Both calls refuse on their own, so the protection does not hang on a disabled button.
    EXPECT_FALSE(duzelt.UretimYap(QDateTime::currentDateTime()).tamam());
    EXPECT_FALSE(duzelt.DepoDegistir(depo2, QStringLiteral("FIRIN DEPOSU")).tamam());
    EXPECT_EQ(canliSatir(id), 3);
    // Deleting needs no open order, so this function has to look up the right itself.
    const TSonuc sil = UretimSil(baglam(kullanici), id, QDateTime::currentDateTime());
    EXPECT_EQ(sil.mesaj, QStringLiteral("Üretim işlemi silme yetkiniz bulunmuyor"));
    EXPECT_EQ(canliSatir(id), 3);
}

// ---------------------------------------------------------------- lists

class UretimListeTest : public UretimKuraliTest {
protected:
    // An order header with its rows (islem, stok, miktar, net), written directly.
    int siparis(const QString& no, const QDate& tarih, const QList<std::tuple<int, int, double, double>>& satirlar,
                int islemKodu = 0, bool silindi = false)
    {
        // Written past the production rule, so the lists are checked against figures chosen by the
        // test. islemKodu and silindi serve to make headers that a list has to leave out.
        const int id = ekle(kUP + QStringLiteral("CariHareket"),
                            {{QStringLiteral("HareketTurKodu"), 250}, {QStringLiteral("IslemKodu"), islemKodu},
                             {QStringLiteral("EvrakNo"), no}, {QStringLiteral("Tarih"), QDateTime(tarih, QTime(9, 0))},
                             {QStringLiteral("DepoID"), depo1}, {QStringLiteral("StokID"), ekmek},
                             {QStringLiteral("Silindi"), silindi}});
        // The code chooses the side: with 1, quantity and amount go to the Giren columns and the
        // Cikan columns are 0; with 0 the other way round. The rows share the header's flag.
        for (const auto& [islem, stok, miktar, net] : satirlar)
            ekle(kUP + QStringLiteral("CariHareket"),
                 {{QStringLiteral("HareketTurKodu"), 9}, {QStringLiteral("FaturaID"), id},
                  {QStringLiteral("IslemKodu"), islem}, {QStringLiteral("StokID"), stok},
                  {QStringLiteral("Tarih"), QDateTime(tarih, QTime(9, 0))}, {QStringLiteral("DepoID"), depo1},
                  {QStringLiteral("GirenStokMik"), islem ? miktar : 0.0}, {QStringLiteral("CikanStokMik"), islem ? 0.0 : miktar},
                  {QStringLiteral("GirenStokTutar"), islem ? net : 0.0}, {QStringLiteral("CikanStokTutar"), islem ? 0.0 : net},
                  {QStringLiteral("NetTutar"), net}, {QStringLiteral("Silindi"), silindi}});
        return id;
    }
    QList<QVariantMap> ac(const vn::db::Query& q)
    {
        // The list functions return a query, not rows. It is opened here through the application's
        // own dataset, and each record is copied out under its field names.
        vn::db::Dataset ds(&db());
        ds.setQuery(q);
        EXPECT_TRUE(TFonkDB::Ac(baglam(), ds)) << ds.lastError().toStdString();
        QList<QVariantMap> l;
        for (ds.first(); !ds.eof(); ds.next()) {
            QVariantMap m;
            for (const QString& a : ds.fieldNames())
                m.insert(a, ds.field(a).value());
            l << m;
        }
        return l;
    }
};

// Two headers in the data have to stay out of all results: one with another IslemKodu and one that
// is flagged. The filter cases compare ids, the part after them compares the sums per order.
TEST_P(UretimListeTest, OrdersWithWhatTheyProducedAndConsumed)
{
    const QDate mart(2024, 3, 10);
    const int a = siparis(QStringLiteral("UR-001"), mart, {{1, ekmek, 25, 126.25}, {0, un, 12.5, 125}, {0, tuz, 0.25, 1.25}});
    // Dated 15 March and numbered with a percent sign, for the date cases and the wildcard cases
    // below.
    const int yalniz = siparis(QStringLiteral("UR-100%"), mart.addDays(5), {{1, ekmek, 10, 50}});
    siparis(QStringLiteral("UR-002"), mart, {{1, ekmek, 1, 1}}, 1);                     // IslemKodu 1: not an order
    siparis(QStringLiteral("UR-003"), mart, {{1, ekmek, 1, 1}, {0, un, 1, 1}}, 0, true);  // deleted
    const int nisan = siparis(QStringLiteral("UR-004"), QDate(2024, 4, 2), {{0, un, 3, 30}});
    // A flagged row of an earlier run does not count.
    ekle(kUP + QStringLiteral("CariHareket"), {{QStringLiteral("HareketTurKodu"), 9}, {QStringLiteral("FaturaID"), a},
                                               {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("NetTutar"), 999},
                                               {QStringLiteral("Silindi"), true}});

    // A filter with the ids it should give, in the order the list gives them.
    struct Durum {
        const char* ad;
        TUretimListeFiltresi f;
        QList<int> ids;
    };
    // The orders are entered at 09:00, so a range ending on 10 March must run to the end of that
    // day to find UR-001. "-00" is in UR-001 and UR-004 but not in "UR-100%". Taken as wildcards,
    // "0%" would match any number with a 0 in it and "UR_0" would match "UR-001"; escaped, the
    // first finds one order and the second none.
    const Durum durumlar[] = {
        {"March", {true, QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {}}, {a, yalniz}},
        {"the last day whole", {true, QDate(2024, 3, 1), QDate(2024, 3, 10), {}, {}}, {a}},
        {"every date", {false, {}, {}, {}, {}}, {a, yalniz, nisan}},
        {"a part of the number", {false, {}, {}, QStringLiteral("-00"), {}}, {a, nisan}},
        {"% is a character", {false, {}, {}, QStringLiteral("0%"), {}}, {yalniz}},
        {"_ is a character", {false, {}, {}, QStringLiteral("UR_0"), {}}, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QList<int> ids;
        // The engine is passed along, since the SQL text is built for a given one.
        for (const QVariantMap& r : ac(UretimListeSQL(d.f, kUP, int(kind()))))
            ids << r.value(QStringLiteral("CariHareketID")).toInt();
        // Comparing lists checks the order of the rows as well as their number.
        EXPECT_EQ(ids, d.ids);
    }
    const auto l = ac(UretimListeSQL({false, {}, {}, {}, {}}, kUP, int(kind())));
    ASSERT_EQ(l.size(), 3);
    EXPECT_NEAR(l[0].value(QStringLiteral("TTUretimMaliyetGirenT")).toDouble(), 126.25, 1e-9);
    // 125 + 1.25; the flagged row of 999 would show here if it were summed.
    EXPECT_NEAR(l[0].value(QStringLiteral("TTUretimMaliyetCikanT")).toDouble(), 126.25, 1e-9);
    EXPECT_EQ(l[0].value(QStringLiteral("RcCount")).toInt(), 3);
    EXPECT_EQ(l[0].value(QStringLiteral("HSB_DepoAdi")).toString(), QStringLiteral("MERKEZ DEPO"));
    EXPECT_NEAR(l[1].value(QStringLiteral("TTUretimMaliyetCikanT")).toDouble(), 0, 1e-9);  // only produced rows
    // An order with rows of one direction has to give 0 for the other side and still appear in the
    // list.
    EXPECT_NEAR(l[1].value(QStringLiteral("TTUretimMaliyetGirenT")).toDouble(), 50, 1e-9);
    EXPECT_NEAR(l[2].value(QStringLiteral("TTUretimMaliyetGirenT")).toDouble(), 0, 1e-9);
    EXPECT_EQ(l[2].value(QStringLiteral("RcFaturalandi")).toInt(), 0);
}

// Deletion keeps the rows and flags them, with date and time. The order is produced twice first,
// so that it owns live and flagged rows when it is deleted.
TEST_P(UretimListeTest, DeletingAnOrderFlagsItsRowsThenItsHeader)
{
    const int recete = ekmekRecetesi();
    TUretimBelge b;
    ASSERT_NO_FATAL_FAILURE(yeniUretim(b, recete, 25));
    uret(b);
    uret(b, TUretimBelge::OncedenYapilmis);  // three rows flagged already
    const int id = b.BaslikID();
    // A second order, which the delete must not touch.
    const int baska = siparis(QStringLiteral("UR-9"), QDate(2024, 3, 1), {{1, ekmek, 5, 5}});
    // 25 from the order's live run and 5 from the other; the flagged first run adds nothing.
    EXPECT_NEAR(eldeki(ekmek), 30, 1e-9);
    // A fixed moment, so the stamps can be compared exactly; the single-digit hour shows that the
    // time is written as "08:09:10".
    const QDateTime simdi(QDate(2024, 6, 7), QTime(8, 9, 10));
    const TSonuc s = UretimSil(baglam(kullanici), id, simdi);
    EXPECT_EQ(s.mesaj, QStringLiteral("Kayıt başarıyla silindi"));
    const auto r = satirlar(QStringLiteral("Select Silindi, SilmeTarih, SilmeSaat From %1CariHareket Where FaturaID=? or "
                                           "CariHareketID=?")
                                .arg(kUP),
                            {id, id});
    // Three rows flagged by the second run, three live ones and the header.
    ASSERT_EQ(r.size(), 7);
    for (const QVariantMap& x : r) {
        EXPECT_TRUE(x.value(QStringLiteral("Silindi")).toBool());
        // Holds for the rows that were flagged earlier too: they also end up with the moment of
        // this delete.
        EXPECT_EQ(x.value(QStringLiteral("SilmeTarih")).toDateTime().date(), simdi.date());
        EXPECT_EQ(x.value(QStringLiteral("SilmeSaat")).toString(), QStringLiteral("08:09:10"));
    }
    // The other order's 5 remain, and the flour returns to 0.
    EXPECT_NEAR(eldeki(ekmek), 5, 1e-9);
    EXPECT_NEAR(eldeki(un), 0, 1e-9);
    EXPECT_EQ(canliSatir(baska), 1);
    const auto l = ac(UretimListeSQL({false, {}, {}, {}, {}}, kUP, int(kind())));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(QStringLiteral("CariHareketID")).toInt(), baska);
}

// The list and its totals come from two queries built from one filter, so each case checks that
// both select the same rows.
TEST_P(UretimListeTest, ProductionRowsByDirectionAndDateWithTheirTotals)
{
    const QDate mart(2024, 3, 10);
    siparis(QStringLiteral("UR-1"), mart, {{1, ekmek, 25, 126.25}, {0, un, 12.5, 125}, {0, tuz, 0.25, 1.25}});
    // One month later, 10 April, so the March cases leave it out.
    siparis(QStringLiteral("UR-2"), mart.addMonths(1), {{1, ekmek, 10, 50}, {0, un, 5, 50}});
    siparis(QStringLiteral("UR-3"), mart, {{1, ekmek, 100, 100}, {0, un, 100, 100}}, 0, true);  // deleted
    // A stock row that is no production row.
    hareket(un, 1, 1, {{QStringLiteral("GirenStokMik"), 50}, {QStringLiteral("Tarih"), QDateTime(mart, QTime(9, 0))}});
    // satir is the expected number of rows; the sums are quantities and amounts, in and out.
    struct Durum {
        const char* ad;
        TUretimHarFiltresi f;
        int satir;
        double girMik, cikMik, girTutar, cikTutar;
    };
    // March has the three rows of UR-1: 25 in, 12.5 + 0.25 = 12.75 out. Over all dates UR-2 adds
    // 10 in and 5 out, giving 35 and 17.75, with amounts 126.25 + 50 = 176.25 on both sides. The
    // flagged order of 100 and the purchase of 50 flour would show in any of these sums they
    // slipped into.
    const Durum durumlar[] = {
        {"all of March", {UHTumu, true, QDate(2024, 3, 1), QDate(2024, 3, 31)}, 3, 25, 12.75, 126.25, 126.25},
        {"consumed in March", {UHHarcanan, true, QDate(2024, 3, 1), QDate(2024, 3, 31)}, 2, 0, 12.75, 0, 126.25},
        {"produced, every date", {UHUretilen, false, {}, {}}, 2, 35, 0, 176.25, 0},
        {"everything", {UHTumu, false, {}, {}}, 5, 35, 17.75, 176.25, 176.25},
        {"a month without production", {UHTumu, true, QDate(2024, 1, 1), QDate(2024, 1, 31)}, 0, 0, 0, 0, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto l = ac(UretimHarListeSQL(d.f, kUP, int(kind())));
        EXPECT_EQ(l.size(), d.satir);
        for (const QVariantMap& r : l) {
            // Kind 9 is what separates production rows from the purchase, which has kind 1 and the
            // same date.
            EXPECT_EQ(r.value(QStringLiteral("HareketTurKodu")).toInt(), 9);
            EXPECT_FALSE(r.value(QStringLiteral("HSB_StokAdi")).toString().isEmpty());
            EXPECT_FALSE(r.value(QStringLiteral("TTIslemTuruTXT")).toString().isEmpty());
        }
        const auto t = ac(UretimHarToplamSQL(d.f, kUP, int(kind())));
        // The totals come as one row even when nothing matches; the case without production
        // expects zeros in it.
        ASSERT_EQ(t.size(), 1);
        EXPECT_NEAR(t[0].value(QStringLiteral("GirStokMik")).toDouble(), d.girMik, 1e-9);
        EXPECT_NEAR(t[0].value(QStringLiteral("CikStokMik")).toDouble(), d.cikMik, 1e-9);
        // Goes below zero when consumed rows are listed alone: 0 - 12.75.
        EXPECT_NEAR(t[0].value(QStringLiteral("KalanStokMik")).toDouble(), d.girMik - d.cikMik, 1e-9);
        EXPECT_NEAR(t[0].value(QStringLiteral("GirStokTutar")).toDouble(), d.girTutar, 1e-9);
        EXPECT_NEAR(t[0].value(QStringLiteral("CikStokTutar")).toDouble(), d.cikTutar, 1e-9);
        EXPECT_NEAR(t[0].value(QStringLiteral("KalanStokTutar")).toDouble(), d.girTutar - d.cikTutar, 1e-9);
    }
}

// Joins the two halves of the plan: the query gives the needed and the available quantity per
// recipe row, and UretimPlanSonucu turns them into word and shortage.
TEST_P(UretimListeTest, ThePlanOfTheBreadRecipeAgainstTheFlourOnHand)
{
    const int recete = ekmekRecetesi();
    // Salt: rows of every counted kind and of kinds that do not count.
    hareket(tuz, 1, 1, {{QStringLiteral("GirenStokMik"), 3}, {QStringLiteral("DepoID"), depo1}});
    // Booked in the other warehouse, because the plan takes the stock of all warehouses together.
    hareket(tuz, 3, 0, {{QStringLiteral("CikanStokMik"), 1}, {QStringLiteral("DepoID"), depo2}});
    hareket(tuz, 9, 1, {{QStringLiteral("GirenStokMik"), 0.5}});
    // Kinds 201 and 2 and the flagged row below carry 100 each, so one counted by mistake would be
    // plain to see in the salt's 2.5.
    hareket(tuz, 201, 1, {{QStringLiteral("GirenStokMik"), 100}});
    hareket(tuz, 2, 1, {{QStringLiteral("GirenStokMik"), 100}});
    hareket(tuz, 1, 1, {{QStringLiteral("GirenStokMik"), 100}, {QStringLiteral("Silindi"), true}});
    // The id is kept because the loop changes this one row instead of adding movements.
    const int unSatiri = hareket(un, 1, 1, {{QStringLiteral("GirenStokMik"), 7}});
    // Flour on hand below, at and above the 10 that are needed; at exactly 10 nothing is lacking.
    for (const auto& [eldekiUn, sonuc, eksik] :
         {std::tuple{7.0, "EKSİK STOK", 3.0}, std::tuple{10.0, "Yeteri Stok", 0.0}, std::tuple{12.0, "Yeteri Stok", 0.0}}) {
        SCOPED_TRACE(eldekiUn);
        db().exec(QStringLiteral("Update %1CariHareket Set GirenStokMik=? Where CariHareketID=?").arg(kUP),
                  {eldekiUn, unSatiri});
        // 20 planned from a recipe for 10 doubles the rows: flour 10, salt 0.2, bread 20.
        const auto l = ac(UretimPlanSQL(recete, 20, 10, kUP, int(kind())));
        ASSERT_EQ(l.size(), 3);
        // Consumed rows first, then the product.
        EXPECT_EQ(l[0].value(QStringLiteral("StokID")).toInt(), un);
        EXPECT_EQ(l[1].value(QStringLiteral("StokID")).toInt(), tuz);
        EXPECT_EQ(l[2].value(QStringLiteral("StokID")).toInt(), ekmek);
        EXPECT_NEAR(l[0].value(QStringLiteral("XMiktar")).toDouble(), 10, 1e-9);
        EXPECT_NEAR(l[1].value(QStringLiteral("XMiktar")).toDouble(), 0.2, 1e-9);
        EXPECT_NEAR(l[2].value(QStringLiteral("XMiktar")).toDouble(), 20, 1e-9);
        EXPECT_NEAR(l[0].value(QStringLiteral("HSB_MikKalanStok")).toDouble(), eldekiUn, 1e-9);
        // 3 bought plus 0.5 from a production row, against 1 sent out: 2.5 left.
        EXPECT_NEAR(l[1].value(QStringLiteral("HSB_MikGirenStok")).toDouble(), 3.5, 1e-9);
        EXPECT_NEAR(l[1].value(QStringLiteral("HSB_MikCikanStok")).toDouble(), 1, 1e-9);
        EXPECT_NEAR(l[1].value(QStringLiteral("HSB_MikKalanStok")).toDouble(), 2.5, 1e-9);
        // No movements at all: 0 on hand.
        EXPECT_NEAR(l[2].value(QStringLiteral("HSB_MikKalanStok")).toDouble(), 0, 1e-9);
        // Feeds a row of the query to the text rule unchanged, so a wrong column or sign in the
        // query would reach the result.
        const auto satir = [&](int i) {
            return UretimPlanSonucu(l[i].value(QStringLiteral("IslemKodu")).toInt(),
                                    l[i].value(QStringLiteral("XMiktar")).toDouble(),
                                    l[i].value(QStringLiteral("HSB_MikKalanStok")).toDouble(),
                                    l[i].value(QStringLiteral("StokAdi")).toString(),
                                    l[i].value(QStringLiteral("StokBirim")).toString(), QStringLiteral("20"));
        };
        EXPECT_EQ(satir(0).HSBMiktarSonucu, QString::fromUtf8(sonuc));
        EXPECT_NEAR(satir(0).HSBEksikStokMiktar, eksik, 1e-9);
        // 0.2 needed against 2.5 on hand, the same in each round, as only the flour changes.
        EXPECT_EQ(satir(1).HSBMiktarSonucu, QStringLiteral("Yeteri Stok"));
        // None of the 20 bread is on hand, but the row is produced, so it is not judged as a
        // shortage.
        EXPECT_EQ(satir(2).HSBMiktarSonucu, QStringLiteral("--"));
        EXPECT_EQ(satir(2).HSBUzunAciklama, QStringLiteral("Ürün harcanmıyor."));
    }
}

// TEST_P bodies run only once their suite is given parameters. A derived suite does not take over
// its parent's, so each has its own line.
VN_DB_TEST_SUITE(UretimKuraliTest);
VN_DB_TEST_SUITE(UretimListeTest);

}  // namespace
