// The stock movement desks of an account and of a card, and the stock
// movement list, without their windows, on both engines: which rows each
// side lists, totals and the balance buckets against sums worked out by
// hand, the store and delete of a row under the right, and the maintenance
// actions of the list (what each rewrites, what it leaves, all or nothing).
#include "DepoFixture.h"

#include "stock/StokHareketCariKurali.h"
#include "stock/StokHareketKurali.h"
#include "stock/StokHareketListesiKurali.h"

#include <QSet>

namespace {

using depo_test::kDP;

// Calls the rules behind the movement desks and the movement list directly and compares their
// results with rows and sums known beforehand. Tests write movements with satirC(), build a filter
// with filtre(), and pass it with the context from b() to the rule or to the SQL it produces.
// kolon(), silindi() and seriSayisi() read the tables themselves, so a stored effect is not judged
// by the rule that made it. The base fixture has removed the session and fails a test in which a
// dialog appears, so a refusal has to arrive as a TSonuc.
class StokHareketCariKuraliTest : public depo_test::DepoFixture<StokKuralTest> {
protected:
    void SetUp() override
    {
        DepoFixture::SetUp();
        // Needed again after the base call, whose own return on a skip or failure does not stop
        // this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two accounts, so that a rule that forgets to filter by account picks up rows of the
        // other and fails.
        acme = cari(QStringLiteral("ACME LTD"), QStringLiteral("C-1"));
        beta = cari(QStringLiteral("BETA AŞ"), QStringLiteral("C-2"));
    }
    TBaglam b() { return baglam(kullanici); }
    int cari(const QString& unvan, const QString& kod)
    {
        return ekle(kDP + QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), unvan},
                                                     {QStringLiteral("ChKoduTXT"), kod},
                                                     {QStringLiteral("Silindi"), false}});
    }
    // Midnight unless an hour is given; the tests use the hours to place rows just inside or
    // outside a date range.
    static QDateTime gun(int y, int m, int d, int saat = 0) { return QDateTime(QDate(y, m, d), QTime(saat, 0)); }
    // A stock row of the account: direction, quantity, amount, day, kind.
    int satirC(int cariID, int stok, int islem, double miktar, double tutar, const QDateTime& tarih, int tur = 1,
               QVariantMap diger = {})
    {
        diger.insert(QStringLiteral("CariID"), cariID);
        diger.insert(QStringLiteral("Tarih"), tarih);
        diger.insert(islem == 1 ? QStringLiteral("Alacak") : QStringLiteral("Borc"), tutar);
        return satir(stok, merkez, islem, miktar, tutar, tur, diger);
    }
    static TStokHareketCariFiltresi filtre(TStokHareketTaraf taraf, int id, bool tarih = false)
    {
        // Starts from the rule's own defaults with a fixed day, 15 March 2024, so that the range
        // is March 2024 whenever the test runs. The range applies only when tarih is true.
        TStokHareketCariFiltresi f = StokHareketCariVarsayilan(taraf, QDate(2024, 3, 15));
        f.ID = id;
        f.TarihAralik = tarih;
        return f;
    }
    // Opens the list as a desk would and returns the ids as a set, so the order of the rows is not
    // compared.
    QSet<int> liste(const TStokHareketCariFiltresi& f, QStringList* unvanlar = nullptr)
    {
        vn::db::Dataset ds(&db());
        StokHareketCariHesapKur(ds);
        ds.setQuery(StokHareketCariSQL(f, kDP, int(kind())));
        const TSonuc s = TFonkDB::Ac(b(), ds);
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        QSet<int> l;
        for (const QString& id : sutun(ds, QStringLiteral("CariHareketID")))
            l.insert(id.toInt());
        if (unvanlar) {
            *unvanlar = sutun(ds, QStringLiteral("HSB_ChUnvan"));
            // Sorted for the same reason: the names are compared without depending on the order of
            // the rows.
            unvanlar->sort();
        }
        return l;
    }
    bool silindi(int id)
    {
        return db().scalar(QStringLiteral("Select Silindi From %1CariHareket Where CariHareketID=?").arg(kDP), {id}).toBool();
    }
    // The column name goes into the statement as text and only the id is bound, so ad has to be a
    // literal column name.
    QVariant kolon(int id, const char* ad)
    {
        return db().scalar(QStringLiteral("Select %1 From %2CariHareket Where CariHareketID=?").arg(QLatin1String(ad), kDP),
                           {id});
    }
    // Serials hang on a movement by its id; direkt marks one entered without a movement, which the
    // tests store with id 0.
    int seriNo(int hareketID, const QString& no, bool direkt = false)
    {
        return ekle(kDP + QStringLiteral("StokSeriNoHareket"), {{QStringLiteral("CariHareketID"), hareketID},
                                                                {QStringLiteral("StokID"), vida},
                                                                {QStringLiteral("SeriNoTXT"), no},
                                                                {QStringLiteral("DirektGiris"), direkt}});
    }
    // Counts the serials of every movement, since a delete removes these rows instead of flagging
    // them.
    int seriSayisi()
    {
        return db().scalar(QStringLiteral("Select Count(*) From %1StokSeriNoHareket").arg(kDP)).toInt();
    }

    int acme = 0, beta = 0;
};

// ---------------------------------------------------------------- the lists

TEST_P(StokHareketCariKuraliTest, WhichRowsEachSideLists)
{
    // The dates sit at the edges of March: alis on the 31st at 15:00 belongs to it, once on 29
    // February at 23:00 and sonra at midnight of 1 April do not. A range that ended at midnight of
    // the last day would lose alis.
    const int satis = satirC(acme, vida, 0, 2, 20, gun(2024, 3, 1));
    const int alis = satirC(acme, somun, 1, 5, 50, gun(2024, 3, 31, 15));  // the end day's afternoon
    const int fatura = satirC(acme, vida, 0, 1, 10, gun(2024, 3, 10), 3);
    const int once = satirC(acme, vida, 1, 1, 10, gun(2024, 2, 29, 23));
    const int sonra = satirC(acme, vida, 1, 1, 10, gun(2024, 4, 1));
    const int baska = satirC(beta, vida, 0, 3, 30, gun(2024, 3, 5));
    // The ids of this deleted row and of the order line after it are not kept: neither belongs in
    // any expected set, so listing one fails the case.
    satirC(acme, vida, 0, 1, 10, gun(2024, 3, 5), 1, {{QStringLiteral("Silindi"), true}});
    satirC(acme, vida, 1, 1, 10, gun(2024, 3, 5), 201);  // an order line

    struct Durum {
        const char* ad;
        TStokHareketTaraf taraf;
        // Changes the base filter for the case; the dates are off until a case turns them on.
        std::function<void(TStokHareketCariFiltresi&)> ayar;
        QSet<int> beklenen;
    };
    // Document lines, kind 3, appear only where FaturaHareketleri is set, which is why the
    // account's sales hold satis without fatura. No account case expects baska, which is BETA's,
    // and no card case expects alis, which is on the other card.
    const QList<Durum> durumlar = {
        {"account, every date", SHTCari, [](auto&) {}, {satis, alis, once, sonra}},
        {"account with document lines", SHTCari, [](auto& f) { f.FaturaHareketleri = true; },
         {satis, alis, fatura, once, sonra}},
        {"account, the month with the end day whole", SHTCari, [](auto& f) { f.TarihAralik = true; }, {satis, alis}},
        {"account, sales", SHTCari, [](auto& f) { f.IslemTuru = SHISatis; }, {satis}},
        {"account, purchases", SHTCari, [](auto& f) { f.IslemTuru = SHIAlis; }, {alis, once, sonra}},
        {"card, every account", SHTStok, [](auto& f) { f.ID = 0; }, {satis, once, sonra, baska}},
        {"card, the month, sales, document lines", SHTStok,
         [](auto& f) {
             f.TarihAralik = true;
             f.IslemTuru = SHISatis;
             f.FaturaHareketleri = true;
         },
         {satis, fatura, baska}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TStokHareketCariFiltresi f = filtre(d.taraf, d.taraf == SHTCari ? acme : vida);
        d.ayar(f);
        if (d.taraf == SHTStok)
            f.ID = vida;
        EXPECT_EQ(liste(f), d.beklenen);
    }
    // The card side names each row's account.
    QStringList unvanlar;
    liste(filtre(SHTStok, vida), &unvanlar);
    // ACME stands three times for satis, once and sonra, and BETA once for baska.
    EXPECT_EQ(unvanlar, (QStringList{QStringLiteral("ACME LTD"), QStringLiteral("ACME LTD"), QStringLiteral("ACME LTD"),
                                     QStringLiteral("BETA AŞ")}));
    // Account 0 means none chosen and lists nothing, not the rows of every account.
    EXPECT_TRUE(liste(filtre(SHTCari, 0)).isEmpty());
}

TEST_P(StokHareketCariKuraliTest, TotalsAgainstHandSums)
{
    satirC(acme, vida, 1, 10, 100, gun(2024, 3, 2));
    satirC(acme, somun, 1, 4, 26.5, gun(2024, 3, 3));
    satirC(acme, vida, 0, 3, 45.25, gun(2024, 3, 31, 12));
    satirC(acme, vida, 0, 7, 70, gun(2024, 4, 1));        // after the range
    satirC(beta, vida, 1, 99, 990, gun(2024, 3, 2));      // another account
    // Returns the six totals in a fixed order: quantity in, out and left, then amount in, out and
    // left. The amounts are whole numbers, halves and quarters, which a double holds exactly, so
    // the lists can be compared with plain equality.
    const auto toplam = [&](const TStokHareketCariFiltresi& f) {
        vn::db::Dataset top(&db());
        top.setQuery(StokHareketCariToplamSQL(f, kDP, int(kind())));
        EXPECT_TRUE(TFonkDB::Ac(b(), top).tamam());
        QList<double> l;
        for (const char* a : {"GirStokMik", "CikStokMik", "KalanStokMik", "GirStokTutar", "CikStokTutar", "KalanStokTutar"})
            l << top.value(QLatin1String(a)).toDouble();
        return l;
    };
    // In March: 10 + 4 in, 3 out, 11 left; 100 + 26.5 less 45.25 leaves 81.25. Without the dates
    // the April sale raises the outgoing side to 10 pieces and 115.25.
    EXPECT_EQ(toplam(filtre(SHTCari, acme, true)), (QList<double>{14, 3, 11, 126.5, 45.25, 81.25}));
    EXPECT_EQ(toplam(filtre(SHTCari, acme)), (QList<double>{14, 10, 4, 126.5, 115.25, 11.25}));
    // The card side adds up both accounts: 10 + 99 pieces in for 100 + 990, less the sale of 3 for
    // 45.25. The somun row is not in it.
    EXPECT_EQ(toplam(filtre(SHTStok, vida, true)), (QList<double>{109, 3, 106, 1090, 45.25, 1044.75}));
}

// ---------------------------------------------------------------- the balance panel

TEST_P(StokHareketCariKuraliTest, BalanceBucketsHoldEveryRowOnce)
{
    satirC(acme, vida, 0, 1, 100, gun(2024, 2, 29, 23));   // before: debt 100
    satirC(acme, vida, 0, 1, 40, gun(2024, 3, 1));         // the first day's midnight: within
    satirC(acme, vida, 1, 1, 15, gun(2024, 3, 31, 18));    // the end day's evening: within
    satirC(acme, vida, 0, 1, 7, gun(2024, 4, 1));          // the next day's midnight: after
    satirC(acme, vida, 0, 1, 1000, gun(2024, 3, 5), 3);    // a document line: never counted
    // A payment (kind 2): in the account's balance, in no stock bucket.
    ekle(kDP + QStringLiteral("CariHareket"), {{QStringLiteral("CariID"), acme},
                                               {QStringLiteral("HareketTurKodu"), 2},
                                               {QStringLiteral("Alacak"), 32},
                                               {QStringLiteral("Tarih"), gun(2024, 3, 10)},
                                               {QStringLiteral("Silindi"), false}});

    // Debt is 100 + 40 + 7 = 147 and credit is 15 + 32 = 47, the payment included. The document
    // line of 1000 would show at once if it were counted.
    const TDegerSonuc<TStokHareketBakiye> s = StokHareketBakiyeOku(b(), acme, filtre(SHTCari, acme, true));
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    const TStokHareketBakiye& k = s.deger;
    EXPECT_DOUBLE_EQ(k.TopBorc, 147);
    EXPECT_DOUBLE_EQ(k.TopAlacak, 47);
    EXPECT_DOUBLE_EQ(k.TopBakiye, 100);
    // The default of -1 makes a missing bucket fail the comparison.
    EXPECT_DOUBLE_EQ(k.Onceki.value_or(-1), 100);
    EXPECT_DOUBLE_EQ(k.Sonraki.value_or(-1), 7);
    EXPECT_DOUBLE_EQ(k.BitisTarih.value_or(-1), 125);  // 100 + 40 - 15
    // 132 is the overall balance of 100 before the payment of 32 is taken off, because the buckets
    // hold stock rows only.
    EXPECT_DOUBLE_EQ(k.BitisTarih.value_or(0) + k.Sonraki.value_or(0), 132);  // every stock row once
    EXPECT_EQ(k.Durum(), QStringLiteral("BORÇLU"));
    EXPECT_DOUBLE_EQ(k.BorcBakiye(), 100);
    EXPECT_DOUBLE_EQ(k.OncekiBorc(), 100);
    EXPECT_DOUBLE_EQ(k.OncekiAlacak(), 0);

    // Without a date range there is no earlier balance, which is reported as absent and not as 0.
    // The overall balance stays at 100 because it does not depend on the dates.
    const TDegerSonuc<TStokHareketBakiye> tarihsiz = StokHareketBakiyeOku(b(), acme, filtre(SHTCari, acme));
    ASSERT_TRUE(tarihsiz.tamam());
    EXPECT_FALSE(tarihsiz.deger.Onceki.has_value());
    EXPECT_DOUBLE_EQ(tarihsiz.deger.TopBakiye, 100);
}

TEST_P(StokHareketCariKuraliTest, BalanceShownValues)
{
    // Fills the structure by hand, so the cases test only how the balance is shown and read no
    // rows.
    struct Durum {
        double bakiye;
        std::optional<double> onceki;
        double borc, alacak;
        const char* durum;
        double oncekiBorc, oncekiAlacak;
    } durumlar[] = {
        {250.5, 10, 250.5, 0, "BORÇLU", 10, 0},
        {-80, -30, 0, 80, "ALACAKLI", 0, -30},  // the earlier credit is not negated
        {0, 0, 0, 0, "---", 0, 0},
        {0.004, std::nullopt, 0.004, 0, "---", 0, 0},  // crumbs below a cent
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.bakiye);
        TStokHareketBakiye k;
        k.TopBakiye = d.bakiye;
        k.Onceki = d.onceki;
        EXPECT_DOUBLE_EQ(k.BorcBakiye(), d.borc);
        EXPECT_DOUBLE_EQ(k.AlacakBakiye(), d.alacak);
        EXPECT_EQ(k.Durum(), QString::fromUtf8(d.durum));
        EXPECT_DOUBLE_EQ(k.OncekiBorc(), d.oncekiBorc);
        EXPECT_DOUBLE_EQ(k.OncekiAlacak(), d.oncekiAlacak);
    }
    // An account whose money movements sum to zero.
    satirC(acme, vida, 0, 1, 60, gun(2024, 3, 2));
    // Cancels the 60 above, so the zero comes from real rows and not from an account without any.
    satirC(acme, vida, 1, 1, 60, gun(2024, 3, 3));
    const TDegerSonuc<TStokHareketBakiye> s = StokHareketBakiyeOku(b(), acme, filtre(SHTCari, acme, true));
    ASSERT_TRUE(s.tamam());
    EXPECT_EQ(s.deger.Durum(), QStringLiteral("---"));
    EXPECT_DOUBLE_EQ(s.deger.BorcBakiye(), 0);
    EXPECT_DOUBLE_EQ(s.deger.AlacakBakiye(), 0);
}

// ---------------------------------------------------------------- store and delete

TEST_P(StokHareketCariKuraliTest, StoringARowPostsItInTheDesksVariant)
{
    vn::db::Dataset ds(&db());
    StokHareketCariHesapKur(ds);
    // The account's list is still empty, but opening it gives the dataset the columns that the new
    // row needs.
    ds.setQuery(StokHareketCariSQL(filtre(SHTCari, acme), kDP, int(kind())));
    ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
    ds.append();
    // The starting values come first, because the fields set below must replace them and not be
    // replaced by them.
    YeniStokHareketDegerleri(ds, acme, nullptr, QDate(2024, 3, 15));
    // What a user would enter: 4 pieces at 12.5 with VAT of 20% not yet in the price. The amounts
    // are left for the rule to work out.
    for (const auto& [ad, deger] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"StokID", vida}, {"StokAdi", QStringLiteral("VİDA M6")}, {"StokBirim", QStringLiteral("ADET")},
             {"IslemKodu", 1}, {"Miktar", 4}, {"BFiyat", 12.5}, {"KdvDahil", false}, {"KDVOran", 20}})
        ds.field(QLatin1String(ad)).setValue(deger);
    const TSonuc s = StokHareketCariKaydet(b(), ds);
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    // Read from the same dataset after the store, so the rule has to leave the new row's id in it.
    const int id = ds.field(QStringLiteral("CariHareketID")).asInteger();
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(kolon(id, "GirenStokMik").toDouble(), 4);
    EXPECT_DOUBLE_EQ(kolon(id, "GirenStokTutar").toDouble(), 60);  // 4 x 12.5 plus 20% VAT
    EXPECT_DOUBLE_EQ(kolon(id, "Alacak").toDouble(), 60);
    // The variant: an empty description becomes the card's name, no number.
    EXPECT_EQ(kolon(id, "Aciklama").toString(), QStringLiteral("VİDA M6"));
    EXPECT_TRUE(kolon(id, "EvrakNo").toString().isEmpty());
    const TDegerSonuc<TStokHareketBakiye> k = StokHareketBakiyeOku(b(), acme, filtre(SHTCari, acme));
    // A purchase is a credit of the account, so the balance goes below zero: 0 - 60.
    EXPECT_DOUBLE_EQ(k.deger.TopBakiye, -60);
    EXPECT_EQ(k.deger.Durum(), QStringLiteral("ALACAKLI"));
}

TEST_P(StokHareketCariKuraliTest, ReadOnlyRightDocumentLinesAndRowsWithoutACardStoreNothing)
{
    {
        // A row without a card: refused with the dialog's message.
        vn::db::Dataset ds(&db());
        ds.setQuery(StokHareketCariSQL(filtre(SHTCari, acme), kDP, int(kind())));
        ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
        ds.append();
        YeniStokHareketDegerleri(ds, acme, nullptr);
        const TSonuc s = StokHareketCariKaydet(b(), ds);
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_EQ(s.mesaj, QStringLiteral("Stok Seçilmemiş. Lüften stok seçin"));
        // The refused row is still pending in the dataset and is dropped before the table is
        // counted.
        ds.cancel();
        // The count of 0 holds only because this block runs before the test stores any movement of
        // its own.
        EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1CariHareket").arg(kDP)).toInt(), 0);
    }
    const int fatura = satirC(acme, vida, 0, 1, 10, gun(2024, 3, 10), 3);
    {
        // A document line shown with the box: refused, unchanged.
        vn::db::Dataset ds(&db());
        TStokHareketCariFiltresi f = filtre(SHTCari, acme);
        // Without this the document line would not be listed, and edit() below would have no row
        // to work on. It is the only movement so far, so it is the row being edited.
        f.FaturaHareketleri = true;
        ds.setQuery(StokHareketCariSQL(f, kDP, int(kind())));
        ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
        ds.edit();
        ds.field(QStringLiteral("Miktar")).setValue(99);
        EXPECT_EQ(StokHareketCariKaydet(b(), ds).tur, TSonuc::Red);
        ds.cancel();
        // The delete reports 0 rows for a document line, and the flag and the quantity are then
        // checked in the table.
        EXPECT_EQ(StokHareketCariSil(b(), fatura, QDateTime::currentDateTime()).deger, 0);
        EXPECT_FALSE(silindi(fatura));
        EXPECT_DOUBLE_EQ(kolon(fatura, "Miktar").toDouble(), 1);
    }
    const int stok = satirC(acme, vida, 0, 1, 10, gun(2024, 3, 10));
    // Taken away only now: the refusals above have to come from the missing card and the document
    // line, not from the right.
    yetkiSaltOkunur("ScrYetkiStokHareket");
    vn::db::Dataset ds(&db());
    ds.setQuery(StokHareketCariSQL(filtre(SHTCari, acme), kDP, int(kind())));
    ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
    ds.append();
    YeniStokHareketDegerleri(ds, acme, nullptr);
    // With a card chosen, the missing right is the only reason left for a refusal, and the message
    // is checked to be that one.
    ds.field(QStringLiteral("StokID")).setValue(vida);
    const TSonuc kaydet = StokHareketCariKaydet(b(), ds);
    EXPECT_EQ(kaydet.tur, TSonuc::Red);
    EXPECT_EQ(kaydet.mesaj, kStokHareketYetkiYok);
    ds.cancel();
    const TDegerSonuc<int> sil = StokHareketCariSil(b(), stok, QDateTime::currentDateTime());
    EXPECT_EQ(sil.mesaj, kStokHareketYetkiYok);
    EXPECT_EQ(sil.tur, TSonuc::Red);
    EXPECT_FALSE(silindi(stok));
    // The two rows are fatura and stok; neither refused store has added a third.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1CariHareket").arg(kDP)).toInt(), 2);
}

TEST_P(StokHareketCariKuraliTest, DeleteFlagsTheRowAndRemovesItsSerials)
{
    const int id = satirC(acme, vida, 1, 2, 20, gun(2024, 3, 10));
    const int diger = satirC(acme, vida, 1, 1, 10, gun(2024, 3, 11));
    seriNo(id, QStringLiteral("SN-1"));
    seriNo(id, QStringLiteral("SN-2"));
    seriNo(diger, QStringLiteral("SN-3"));
    // A serial entered directly belongs to no movement and has to survive the delete of one.
    seriNo(0, QStringLiteral("SN-D"), true);
    // The moment is passed in, so the test can check that SilmeTarih comes from the argument and
    // not from the clock.
    const TDegerSonuc<int> s = StokHareketCariSil(b(), id, QDateTime(QDate(2024, 5, 6), QTime(9, 8, 7)));
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    EXPECT_EQ(s.deger, 1);
    EXPECT_EQ(s.mesaj, QStringLiteral("Kayıt başarıyla silindi"));
    EXPECT_TRUE(silindi(id));
    EXPECT_EQ(kolon(id, "SilmeTarih").toDate(), QDate(2024, 5, 6));
    // Of four serials SN-1 and SN-2 went with their movement; SN-3 and SN-D are left.
    EXPECT_EQ(seriSayisi(), 2);
    // Again: nothing flagged, nothing told.
    const TDegerSonuc<int> tekrar = StokHareketCariSil(b(), id, QDateTime::currentDateTime());
    EXPECT_EQ(tekrar.deger, 0);
    EXPECT_TRUE(tekrar.mesaj.isEmpty());

    // A serial delete that fails leaves the row live.
    tetik("seri_red", "DELETE", "StokSeriNoHareket", QStringLiteral("OLD.CariHareketID=%1").arg(diger));
    const TDegerSonuc<int> red = StokHareketCariSil(b(), diger, QDateTime::currentDateTime());
    EXPECT_FALSE(red.tamam());
    EXPECT_FALSE(silindi(diger));
    EXPECT_EQ(seriSayisi(), 2);
}

// ---------------------------------------------------------------- the movement list

class StokHareketListesiKuraliTest : public StokHareketCariKuraliTest {
protected:
    // The list's filter with the dates off and everything else at its default.
    static TDepoHareketFiltresi tumu()
    {
        TDepoHareketFiltresi f;
        f.TarihAralik = false;
        return f;
    }
    // Hides the base's liste(), so tests of this class can pass only the list's own filter type.
    // The SQL comes from the warehouse movement rule, steered by the definition in t.
    QSet<int> liste(const TDepoHareketFiltresi& f)
    {
        vn::db::Dataset ds(&db());
        const TDepoHareketTanimi t = StokHareketListesiTanimi();
        DepoHareketHesapKur(ds, t);
        ds.setQuery(DepoHareketSQL(t, f, kDP, int(kind())));
        EXPECT_TRUE(TFonkDB::Ac(b(), ds).tamam());
        QSet<int> l;
        for (const QString& id : sutun(ds, QStringLiteral("CariHareketID")))
            l.insert(id.toInt());
        return l;
    }
};

TEST_P(StokHareketListesiKuraliTest, DefaultAndTransferFilters)
{
    // Uses the real day, and the rows are dated from it: buAy is the first of this month at 10:00,
    // and gecen, a month earlier, is always outside the default range.
    const QDate bugun = QDate::currentDate();
    const QDateTime buAy(QDate(bugun.year(), bugun.month(), 1), QTime(10, 0));
    const int stok = satirC(acme, vida, 1, 1, 10, buAy);
    const int fatura = satirC(acme, vida, 0, 1, 10, buAy, 3);
    const int uretim = satirC(0, vida, 1, 1, 0, buAy, 9);
    // Of kind 1 like an ordinary stock row; only the name TRANSFER sets it apart, and the two
    // transfer filters have to go by that.
    const int transfer = satirC(0, vida, 0, 1, 0, buAy, 1, {{QStringLiteral("HareketTurAdi"), QStringLiteral("TRANSFER")}});
    const int gecen = satirC(acme, vida, 1, 1, 10, buAy.addMonths(-1));
    TDepoHareketFiltresi f = DepoHareketVarsayilan(StokHareketListesiTanimi(), bugun);
    EXPECT_EQ(f.Basla, QDate(bugun.year(), bugun.month(), 1));
    // Unlike the account's desk, this list shows document lines and kind 9 rows without being
    // asked.
    EXPECT_EQ(liste(f), (QSet<int>{stok, fatura, uretim, transfer}));
    f.TransferTuru = DTSadeceTransfer;
    EXPECT_EQ(liste(f), (QSet<int>{transfer}));
    f.TransferTuru = DTTransferHaric;
    EXPECT_EQ(liste(f), (QSet<int>{stok, fatura, uretim}));
    // Shows that gecen was missing above because of the dates and for no other reason.
    EXPECT_TRUE(liste(tumu()).contains(gecen));
}

TEST_P(StokHareketListesiKuraliTest, MaintenanceActions)
{
    // Row copies of codes: stale code only, stale barcode only, both fresh.
    const auto kopya = [&](const char* kod, const char* barkod, const char* chKod, QVariantMap diger = {}) {
        diger.insert(QStringLiteral("StokKoduTXT"), QLatin1String(kod));
        diger.insert(QStringLiteral("Barkod"), QLatin1String(barkod));
        diger.insert(QStringLiteral("ChKoduTXT"), QLatin1String(chKod));
        diger.insert(QStringLiteral("StokAdi"), QStringLiteral("VİDA M6"));
        diger.insert(QStringLiteral("StokBirim"), QStringLiteral("ADET"));
        return diger;
    };
    const int kodEski = satirC(acme, vida, 1, 2.5, 10, gun(2024, 3, 1), 1, kopya("ESKI", "8690001000016", "C-1"));
    const int barkodEski = satirC(acme, vida, 0, 3, 10, gun(2024, 3, 1), 1, kopya("VD-6", "000", "C-1"));
    // Its card codes are fresh and only the account's code is stale, so it shows that the
    // account's code is refreshed for its own sake.
    const int guncel = satirC(acme, vida, 1, 1, 10, gun(2024, 3, 1), 1, kopya("VD-6", "8690001000016", "ESKI-C"));
    const int fatura = satirC(acme, vida, 0, 1, 10, gun(2024, 3, 1), 3, kopya("X", "Y", "Z", {{QStringLiteral("Aciklama"), QStringLiteral("fatura")}}));
    const int transfer = satirC(0, vida, 0, 1, 0, gun(2024, 3, 1), 1,
                                kopya("X", "Y", "", {{QStringLiteral("HareketTurAdi"), QStringLiteral("TRANSFER")},
                                                     {QStringLiteral("Aciklama"), QStringLiteral("transfer")}}));
    // Has stale codes like the others but lies before the range, so an action that ignored the
    // filter would change it.
    const int disarida = satirC(acme, vida, 1, 1, 10, gun(2023, 1, 1), 1, kopya("ESKI", "Y", "ESKI-C"));
    TDepoHareketFiltresi f = tumu();
    f.TarihAralik = true;
    f.Basla = QDate(2024, 3, 1);
    f.Bitis = QDate(2024, 3, 31);

    const TDegerSonuc<int> kod = StokHareketKodlariniGuncelle(b(), f);
    ASSERT_TRUE(kod.tamam()) << kod.mesaj.toStdString();
    // One stale value is enough for a row to be put right, and document lines and transfers are
    // included.
    for (int id : {kodEski, barkodEski, fatura, transfer}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(kolon(id, "StokKoduTXT").toString(), QStringLiteral("VD-6"));
        EXPECT_EQ(kolon(id, "Barkod").toString(), QStringLiteral("8690001000016"));
    }
    EXPECT_EQ(kolon(guncel, "ChKoduTXT").toString(), QStringLiteral("C-1"));
    EXPECT_TRUE(kolon(transfer, "ChKoduTXT").toString().isEmpty());  // no account
    EXPECT_EQ(kolon(disarida, "StokKoduTXT").toString(), QStringLiteral("ESKI"));  // outside the filter
    EXPECT_EQ(kolon(disarida, "ChKoduTXT").toString(), QStringLiteral("ESKI-C"));

    const TDegerSonuc<int> aciklama = StokHareketAciklamalariniGuncelle(b(), f);
    ASSERT_TRUE(aciklama.tamam()) << aciklama.mesaj.toStdString();
    // The three are kodEski, barkodEski and guncel. The document line and the transfer lie within
    // the dates too but keep their texts, as checked below.
    EXPECT_EQ(aciklama.deger, 3);
    // The text is made of the direction, the card's name, the quantity and the unit. The expected
    // 2.5 goes through StokMiktarMetni(), so the test does not fix how decimals are written; the
    // whole number 3 has none.
    EXPECT_EQ(kolon(kodEski, "Aciklama").toString(), QStringLiteral("ALIŞ- VİDA M6 ") + StokMiktarMetni(2.5) + QStringLiteral("-ADET"));
    EXPECT_EQ(kolon(barkodEski, "Aciklama").toString(), QStringLiteral("SATIŞ- VİDA M6 3-ADET"));
    EXPECT_EQ(kolon(fatura, "Aciklama").toString(), QStringLiteral("fatura"));
    EXPECT_EQ(kolon(transfer, "Aciklama").toString(), QStringLiteral("transfer"));

    // Every row without a warehouse, in the filter or not.
    ASSERT_TRUE(db().exec(QStringLiteral("Update %1CariHareket Set DepoID=0 Where CariHareketID In (?, ?)").arg(kDP),
                          {disarida, fatura}));
    const TDegerSonuc<int> depoS = StokHareketDepoGuncelle(b(), sube, QStringLiteral("ŞUBE DEPOSU"));
    ASSERT_TRUE(depoS.tamam());
    EXPECT_EQ(depoS.deger, 2);
    EXPECT_EQ(kolon(disarida, "DepoID").toInt(), sube);
    EXPECT_EQ(kolon(fatura, "DepoAdi").toString(), QStringLiteral("ŞUBE DEPOSU"));
    // A row that already has a warehouse keeps it.
    EXPECT_EQ(kolon(guncel, "DepoID").toInt(), merkez);
}

TEST_P(StokHareketListesiKuraliTest, MaintenanceIsAllOrNothingAndNeedsTheRight)
{
    const int a = satirC(acme, vida, 1, 1, 10, gun(2024, 3, 1), 1, {{QStringLiteral("StokKoduTXT"), QStringLiteral("E1")}});
    const int c = satirC(acme, vida, 1, 1, 10, gun(2024, 3, 2), 1, {{QStringLiteral("StokKoduTXT"), QStringLiteral("E2")},
                                                                     {QStringLiteral("Aciklama"), QStringLiteral("el")}});
    // The update of c is refused while a could be changed, so a has to come out as it was: a
    // failure on one row undoes the whole action. c already has a description, and the second
    // action still has to fail on it, so an existing text does not keep a row out.
    tetik("kod_red", "UPDATE", "CariHareket", QStringLiteral("NEW.CariHareketID=%1").arg(c));
    EXPECT_FALSE(StokHareketKodlariniGuncelle(b(), tumu()).tamam());
    EXPECT_FALSE(StokHareketAciklamalariniGuncelle(b(), tumu()).tamam());
    EXPECT_EQ(kolon(a, "StokKoduTXT").toString(), QStringLiteral("E1"));
    EXPECT_TRUE(kolon(a, "Aciklama").toString().isEmpty());

    // The trigger is still in place, so the message checked below also shows that the right is
    // tested before a row is touched.
    yetkiSaltOkunur("ScrYetkiStokHareket");
    // All three actions have run before the first check. Each result is reduced to its TSonuc
    // part, which drops the row count and lets them share one list.
    for (const TSonuc& s : {TSonuc(StokHareketKodlariniGuncelle(b(), tumu())),
                            TSonuc(StokHareketAciklamalariniGuncelle(b(), tumu())),
                            TSonuc(StokHareketDepoGuncelle(b(), sube, QStringLiteral("ŞUBE DEPOSU")))}) {
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_EQ(s.mesaj, kStokHareketYetkiYok);
    }
}

VN_DB_TEST_SUITE(StokHareketCariKuraliTest);
// Registered separately because a parameterised suite runs only the cases that name it; the cases
// of the base class are not repeated here.
VN_DB_TEST_SUITE(StokHareketListesiKuraliTest);

}  // namespace
