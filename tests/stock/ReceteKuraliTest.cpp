// The recipe rules: a line's figures and the recipe's unit cost as tables;
// on both engines, with the session removed and no dialog scripted: a line
// saved with its figures and the header's cost in one transaction (a cost
// that cannot be written takes the line back), the header's code rule, the
// line delete, the recipe delete that only flags, and the read-only right.
#include "UretimFixture.h"

#include "core/Baglam.h"
#include "core/ProgramAyarlari.h"
#include "stock/ReceteKurali.h"

#include <QDate>

namespace {

using uretim_test::kUP;

// Plain calls with plain numbers, so these cases need no engine and run once. A failure here
// points at the arithmetic itself, not at the saving path the later tests take.
TEST(ReceteHesap, LineFiguresAndUnitCost)
{
    // An empty optional means "no figure" and is kept apart from 0.0: price 0 leaves VAT and net
    // empty, while a 0 % rate gives a VAT of 0.0. The net figure holds the VAT in both modes.
    // Included: 2 x 59 = 118, of which 118 x 18 / 118 = 18 is VAT. Added: 2 x 50 = 100, plus 18,
    // again 118.
    const struct {
        const char* ad;
        double miktar, fiyat;
        bool dahil;
        double kdv;
        std::optional<double> kdvTutar, net;
    } satirlar[] = {
        {"price 0: empty", 3, 0, false, 18, {}, {}},
        {"10 x 2 at 0 %", 2, 10, false, 0, 0.0, 20.0},
        {"VAT included 2 x 59 at 18 %", 2, 59, true, 18, 18.0, 118.0},
        {"VAT added 2 x 50 at 18 %", 2, 50, false, 18, 18.0, 118.0},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.ad);
        const TReceteSatirHesap h = ReceteSatirHesapla(s.miktar, s.fiyat, s.dahil, s.kdv);
        EXPECT_EQ(h.HSBKDVTutar.has_value(), s.kdvTutar.has_value());
        EXPECT_EQ(h.HSBNetTutar.has_value(), s.net.has_value());
        if (s.kdvTutar) {
            EXPECT_NEAR(*h.HSBKDVTutar, *s.kdvTutar, 1e-9);
        }
        if (s.net) {
            EXPECT_NEAR(*h.HSBNetTutar, *s.net, 1e-9);
        }
    }
    EXPECT_EQ(ReceteIslemTuru(1), QStringLiteral("ÜRETİM GİRİŞİ"));
    EXPECT_EQ(ReceteIslemTuru(0), QStringLiteral("ÜRETİM ÇIKIŞI"));

    // Each line is quantity, unit price, net total. The nets are 20 and 20, so the recipe totals
    // 40 whatever its yield.
    const QList<TReceteSatirDegeri> iki = {{2, 10, 20}, {4, 5, 20}};
    // The unit cost is the summed net divided by the yield: 40 / 1 = 40, 40 / 2 = 20. Yield 0 must
    // give a unit cost of 0 instead of a division by zero, and still report the net of 40. No
    // lines give 0 for both.
    const struct {
        const char* ad;
        double verim;
        QList<TReceteSatirDegeri> satirlar;
        double birim, net;
    } maliyetler[] = {
        {"lines priced 0", 1, {{2, 0, 0}, {4, 0, 0}}, 0, 0},
        {"10 x 2 and 5 x 4, yield 1", 1, iki, 40, 40},
        {"the same, yield 2", 2, iki, 20, 40},
        {"yield 0", 0, iki, 0, 40},
        {"no lines", 5, {}, 0, 0},
    };
    for (const auto& m : maliyetler) {
        SCOPED_TRACE(m.ad);
        const TReceteMaliyeti r = ReceteMaliyetiHesapla(m.verim, m.satirlar);
        EXPECT_NEAR(r.BFiyat, m.birim, 1e-9);
        EXPECT_NEAR(r.NetTutar, m.net, 1e-9);
    }
}

class ReceteKuraliTest : public uretim_test::UretimFixture<StokKuralTest> {
protected:
    // A new header of the bread, saved by the rule; its id.
    int yeniBaslik(const TBaglam& b, double miktar = 1)
    {
        // The dataset is a member and is used again when a test asks for several headers, so it is
        // closed before it gets a new query.
        baslik.close();
        baslik.setConnection(&db());
        baslik.setQuery(TReceteSQL::BaslikSQL(kUP, 0));
        // EXPECT here and below, not ASSERT: a fatal assertion needs a void function and this one
        // returns the id. A caller that depends on the id checks it itself.
        EXPECT_TRUE(TFonkDB::Ac(b, baslik));
        baslik.append();
        // The defaults go in first, so the product and the yield set afterwards win over them.
        YeniReceteBaslikDegerleri(baslik);
        baslik.field(QStringLiteral("StokID")).setValue(ekmek);
        baslik.field(QStringLiteral("Miktar")).setValue(miktar);
        const TSonuc s = ReceteBaslikKaydet(b, baslik);
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        // Read from the dataset's current row, so the save has to leave the new id there and not
        // only in the table.
        return baslik.field(QStringLiteral("ReceteID")).asInteger();
    }
    // Returns void so that ASSERT can be used. A fatal failure leaves only this helper, which is
    // why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void satirlariAc(const TBaglam& b, int id)
    {
        hareket.close();
        hareket.setConnection(&db());
        hareket.setQuery(TReceteSQL::SatirlarSQL(kUP, id));
        ASSERT_TRUE(TFonkDB::Ac(b, hareket));
    }
    // Needs satirlariAc for the same recipe first, and kayit bound to hareket, because the figures
    // and the header cost are worked out by what Bagla hooks onto the dataset. The values set here
    // are only the ones a user would type.
    bool satirEkle(int id, int stokID, double miktar, double fiyat, bool dahil = false, double kdv = 0)
    {
        hareket.append();
        YeniReceteSatirDegerleri(hareket, id);
        hareket.field(QStringLiteral("StokID")).setValue(stokID);
        hareket.field(QStringLiteral("Miktar")).setValue(miktar);
        hareket.field(QStringLiteral("BFiyat")).setValue(fiyat);
        hareket.field(QStringLiteral("KDVDahil")).setValue(dahil);
        hareket.field(QStringLiteral("KDVOran")).setValue(kdv);
        // This post is the whole save as far as the tests go: none of them calls a calculation
        // afterwards, so whatever they find in the table came from here.
        const bool ok = hareket.post();
        // A refused post is followed by Vazgec before the result goes back, so no other step of a
        // test can run between the two.
        if (!ok)
            kayit.Vazgec();
        return ok;
    }
    // Reads the stored value past the datasets, so a check cannot be satisfied by a field that was
    // never written. Headers and lines share the table, so any ReceteID will do. A row that is
    // gone gives an invalid QVariant, which the delete check uses. The column name is put into the
    // text, so pass literals only.
    QVariant alan(int id, const char* a)
    {
        return db().scalar(QStringLiteral("Select %1 From %2UrunRecete Where ReceteID=?").arg(QLatin1String(a), kUP), {id});
    }

    // kayit is declared after the datasets, so it is destroyed before the hareket it is bound to.
    // Keep that order.
    vn::db::Dataset baslik, hareket;
    TReceteSatirKaydi kayit;
};

TEST_P(ReceteKuraliTest, LineSaveWritesItsFiguresAndTheHeaderCostTogether)
{
    const TBaglam b = baglam(kullanici);
    const int id = yeniBaslik(b);
    ASSERT_GT(id, 0);
    // 0 in AnaReceteID marks a header; a line carries its header's ReceteID there.
    EXPECT_EQ(alan(id, "AnaReceteID").toInt(), 0);
    EXPECT_EQ(alan(id, "IslemKodu").toInt(), 1);
    EXPECT_EQ(alan(id, "ReceteAdi").toString(), QStringLiteral("YENİ REÇETE"));
    EXPECT_FALSE(alan(id, "ReceteKoduTXT").toString().isEmpty());

    ASSERT_NO_FATAL_FAILURE(satirlariAc(b, id));
    // Collects what each save reports. The lambdas hold this list and the context by reference, so
    // lines may be posted only while both are in scope.
    QList<TDegerSonuc<TReceteMaliyeti>> sonuclar;
    kayit.Sonuc = [&](const TDegerSonuc<TReceteMaliyeti>& m) { sonuclar << m; };
    kayit.Bagla(hareket, [&] { return b; }, [id] { return id; });

    // Lines priced 0 cost nothing.
    ASSERT_TRUE(satirEkle(id, un, 2, 0));
    EXPECT_DOUBLE_EQ(alan(id, "BFiyat").toDouble(), 0);
    EXPECT_DOUBLE_EQ(alan(id, "NetTutar").toDouble(), 0);
    // After the post the current row carries the id given to the new line.
    const int sifir = hareket.field(QStringLiteral("ReceteID")).asInteger();
    EXPECT_TRUE(ReceteSatirSil(b, id, sifir).tamam());

    ASSERT_TRUE(satirEkle(id, un, 2, 10));
    ASSERT_TRUE(satirEkle(id, tuz, 4, 5));
    // 2 x 10 + 4 x 5 = 40; the yield is 1, so the unit cost and the net total are the same.
    EXPECT_NEAR(alan(id, "BFiyat").toDouble(), 40, 1e-9);
    EXPECT_NEAR(alan(id, "NetTutar").toDouble(), 40, 1e-9);
    // One result for each of the three posts so far. The delete in between adds none, since it
    // answers through its own return value.
    ASSERT_EQ(sonuclar.size(), 3);
    EXPECT_TRUE(sonuclar.last().tamam());
    EXPECT_NEAR(sonuclar.last().deger.BFiyat, 40, 1e-9);

    // A VAT-included line: its VAT and net total stored.
    ASSERT_TRUE(satirEkle(id, tuz, 2, 59, true, 18));
    const int kdvli = hareket.field(QStringLiteral("ReceteID")).asInteger();
    // 2 x 59 = 118 with the VAT inside: 18 of it is VAT, and the net total stays 118.
    EXPECT_NEAR(alan(kdvli, "KDVTutar").toDouble(), 18, 1e-9);
    EXPECT_NEAR(alan(kdvli, "NetTutar").toDouble(), 118, 1e-9);
    EXPECT_EQ(alan(kdvli, "AnaReceteID").toInt(), id);
    // 40 from the two earlier lines plus 118.
    EXPECT_NEAR(alan(id, "NetTutar").toDouble(), 158, 1e-9);

    // The line deleted: gone, and the cost follows.
    const TSonuc sil = ReceteSatirSil(b, id, kdvli);
    EXPECT_EQ(sil.mesaj, QStringLiteral("Kayıt silindi"));
    // An invalid value means the row itself is gone; a deleted line is not merely flagged, as a
    // deleted recipe is.
    EXPECT_FALSE(alan(kdvli, "ReceteID").isValid());
    EXPECT_NEAR(alan(id, "NetTutar").toDouble(), 40, 1e-9);

    // Yield 2: half the unit cost, the same net total.
    baslik.edit();
    // baslik was filled before any line existed. Saving it must still end with the cost of the
    // stored lines, 40 / 2 = 20 per unit, and not with the figures it was opened with.
    baslik.field(QStringLiteral("Miktar")).setValue(2);
    ASSERT_TRUE(ReceteBaslikKaydet(b, baslik).tamam());
    EXPECT_NEAR(alan(id, "BFiyat").toDouble(), 20, 1e-9);
    EXPECT_NEAR(alan(id, "NetTutar").toDouble(), 40, 1e-9);
}

TEST_P(ReceteKuraliTest, ACostThatCannotBeWrittenTakesTheLineBack)
{
    const TBaglam b = baglam(kullanici);
    const int id = yeniBaslik(b);
    ASSERT_NO_FATAL_FAILURE(satirlariAc(b, id));
    QList<TDegerSonuc<TReceteMaliyeti>> sonuclar;
    kayit.Sonuc = [&](const TDegerSonuc<TReceteMaliyeti>& m) { sonuclar << m; };
    kayit.Bagla(hareket, [&] { return b; }, [id] { return id; });
    ASSERT_TRUE(satirEkle(id, un, 2, 10));
    // Counted after the first line is in, so the header and that line are part of the number the
    // failed save has to return to.
    const int once = satirSayisi(QStringLiteral("UrunRecete"));

    // The trigger refuses updates of rows with AnaReceteID 0, that is of headers. Inserting a line
    // is still allowed, so the failure comes at the cost, after the line has been written.
    ASSERT_NO_FATAL_FAILURE(reddet("recete_red", "UrunRecete", "UPDATE", QStringLiteral("NEW.AnaReceteID=0")));
    // The returned value is left unchecked on purpose: the failure is looked for in the reported
    // result and in the table.
    satirEkle(id, tuz, 4, 5);
    ASSERT_EQ(sonuclar.size(), 2);
    EXPECT_FALSE(sonuclar.last().tamam());
    EXPECT_EQ(satirSayisi(QStringLiteral("UrunRecete")), once);
    // Still 2 x 10 = 20 from the first line; with the second one counted it would be 40.
    EXPECT_NEAR(alan(id, "BFiyat").toDouble(), 20, 1e-9);
    // The connection is free again: a later statement is not inside a lost transaction.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(ReceteKuraliTest, TheHeaderDrawsItsCodeByTheSetting)
{
    TProgramAyarlari ayar;
    TBaglam b = baglam(kullanici);
    // The context holds only a pointer, so ayar has to outlive it, and a change to the setting is
    // seen by the next save without building a new context.
    b.ayar = &ayar;
    // Ticked, a code is drawn only where there is none, so a typed one stays. Unticked, the save
    // draws one even over a typed code.
    const struct {
        const char* ad;
        bool bossaVer;
        const char* mevcut;
        bool yeniKod;
    } durumlar[] = {
        {"ticked, a code there", true, "RC-EL", false},
        {"ticked, empty", true, "", true},
        {"unticked, a code there", false, "RC-EL", true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ayar.CBKodBolumuBossaKodVer = d.bossaVer;
        const int id = yeniBaslik(b);
        // The first save has already given the header a code, so the starting value of the case is
        // put in by an edit and the second save is the one under test.
        baslik.edit();
        baslik.field(QStringLiteral("ReceteKoduTXT")).setValue(QString::fromUtf8(d.mevcut));
        ASSERT_TRUE(ReceteBaslikKaydet(b, baslik).tamam());
        const QString kod = alan(id, "ReceteKoduTXT").toString();
        // Only whether the code changed is checked, not which one was drawn.
        EXPECT_EQ(kod != QString::fromUtf8(d.mevcut), d.yeniKod) << kod.toStdString();
        EXPECT_FALSE(kod.isEmpty());
    }
}

TEST_P(ReceteKuraliTest, DeletingARecipeFlagsHeaderAndLinesAndLeavesItsProduction)
{
    const int id = ekmekRecetesi();
    // A second recipe that must stay untouched; without it a delete that flagged the whole table
    // would pass.
    const int baska = recete(QStringLiteral("BAŞKA"), {tuz, 1, 1, 0}, {{un, 0, 1, 10}});
    // A production movement of the same product. Deleting the recipe must not reach into the
    // ledger.
    const int uretimSatiri = ekle(kUP + QStringLiteral("CariHareket"),
                                  {{QStringLiteral("HareketTurKodu"), 9}, {QStringLiteral("StokID"), ekmek},
                                   {QStringLiteral("GirenStokMik"), 10}, {QStringLiteral("IslemKodu"), 1}});
    // The date is handed to the rule, so the stored SilmeTarih can be compared with a fixed day.
    const QDate bugun(2024, 5, 6);
    const TSonuc s = ReceteSil(baglam(kullanici), id, bugun);
    EXPECT_EQ(s.mesaj, QStringLiteral("Kayıt Başarıyla Silindi."));
    const auto flaglar = satirlar(QStringLiteral("Select ReceteID, AnaReceteID, Silindi, SilmeTarih From %1UrunRecete "
                                                 "Order By ReceteID")
                                      .arg(kUP));
    // All five rows are still there: three of the deleted recipe, two of the other. The delete
    // flags and removes nothing.
    ASSERT_EQ(flaglar.size(), 5);
    for (const QVariantMap& r : flaglar) {
        // The header is matched by its own id, its lines by the header id they carry.
        const bool buRecete = r.value(QStringLiteral("ReceteID")).toInt() == id ||
                              r.value(QStringLiteral("AnaReceteID")).toInt() == id;
        EXPECT_EQ(r.value(QStringLiteral("Silindi")).toBool(), buRecete);
        if (buRecete) {
            EXPECT_EQ(r.value(QStringLiteral("SilmeTarih")).toDateTime().date(), bugun);
        }
    }
    EXPECT_FALSE(alan(baska, "Silindi").toBool());
    EXPECT_FALSE(db().scalar(QStringLiteral("Select Silindi From %1CariHareket Where CariHareketID=?").arg(kUP),
                             {uretimSatiri})
                     .toBool());
    // The list shows the live headers only.
    vn::db::Dataset liste(&db());
    liste.setQuery(TReceteSQL::ListeSQL(kUP));
    ASSERT_TRUE(TFonkDB::Ac(baglam(), liste));
    EXPECT_EQ(sutun(liste, QStringLiteral("ReceteAdi")), QStringList{QStringLiteral("BAŞKA")});
}

TEST_P(ReceteKuraliTest, AReadOnlyUserCannotStartOrDeleteAndEditsReadOnly)
{
    const int id = ekmekRecetesi();
    // For each requested mode: whether a read-only user gets through, and the mode that comes
    // back. With the full right each request returns unchanged, so asking for read-only is not
    // widened to editing.
    const struct {
        TUrunOlusturDuzeltForm istenen;
        bool acik;
        TUrunOlusturDuzeltForm saltOkunurda;
    } modlar[] = {{UODYeniEkle, false, UODSaltOkunur}, {UODDuzeltme, true, UODSaltOkunur},
                  {UODSaltOkunur, true, UODSaltOkunur}};
    for (const auto& m : modlar) {
        const TDegerSonuc<TUrunOlusturDuzeltForm> s = ReceteAcilisModu(baglam(kullanici), m.istenen);
        EXPECT_TRUE(s.tamam());
        EXPECT_EQ(s.deger, m.istenen);
    }
    // The loops build a new context for every call, so those after this line see the reduced
    // right.
    yetkiSaltOkunur("ScrYetkiUretimRecete");
    for (const auto& m : modlar) {
        const TDegerSonuc<TUrunOlusturDuzeltForm> s = ReceteAcilisModu(baglam(kullanici), m.istenen);
        EXPECT_EQ(s.tamam(), m.acik);
        // Even the refused "new" request carries the read-only mode, so the value never offers
        // more than the right allows. Editing is not refused but turned into read-only.
        EXPECT_EQ(s.deger, m.saltOkunurda);
        if (!m.acik) {
            EXPECT_EQ(s.mesaj, QStringLiteral("Yeni reçete ekleme yetkiniz bulunmuyor."));
        }
    }
    const TSonuc sil = ReceteSil(baglam(kullanici), id, QDate::currentDate());
    EXPECT_FALSE(sil.tamam());
    EXPECT_EQ(sil.mesaj, QStringLiteral("Reçete silme yetkiniz bulunmuyor."));
    // Read back from the table: the refusal has to come before anything is flagged.
    EXPECT_FALSE(alan(id, "Silindi").toBool());
}

// TEST_P cases run only once their suite is instantiated; a new fixture needs its own such line.
VN_DB_TEST_SUITE(ReceteKuraliTest);

}  // namespace
