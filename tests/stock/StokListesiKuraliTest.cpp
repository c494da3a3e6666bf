// The stock list's and the stock status list's rules on both engines: the
// card search with its ticked fields and pages, a card off the page alone,
// the earlier purchases and sales, the label sheet, the bulk price update
// (its rights, its table of changes, its one transaction) and the status
// list's limits and open orders.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "stock/StokBakiyeSQL.h"
#include "stock/StokListesiKurali.h"
#include "stock/StokSecArama.h"

#include <QSqlRecord>

#include <memory>

namespace {

// Goes in front of StokKart and CariHareket in the raw SQL below and is handed to each list
// builder. The raw statement on UserYetki is written without it.
const QString kSlkOnEk = QStringLiteral("Kx_1_1_");

// Each TEST_P body runs once per engine. The builders get the engine as int(kind()), and the
// helpers here hold what the tests share: opening a query, seeding cards and reading a card back.
class StokListesiKuraliTest : public StokKuralTest {
protected:
    // A failed open is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The dataset is returned even then, so a test that reads rows by index
    // should first assert the row count.
    std::unique_ptr<vn::db::Dataset> ac(const vn::db::Query& q)
    {
        auto ds = std::make_unique<vn::db::Dataset>();
        ds->setQuery(q);
        const TSonuc r = TFonkDB::Ac(baglam(), *ds);
        EXPECT_TRUE(r.tamam()) << r.mesaj.toStdString() << "\n" << r.sql.toStdString();
        return ds;
    }
    // 120 cards "K001".."K120", inserted in reverse so that StokID order is
    // not the name order; barcodes "B001".., every tenth with an X in both.
    QList<int> yuzYirmiKart()
    {
        QList<int> l;
        for (int i = 120; i >= 1; --i) {
            // Padding to three digits makes text order equal number order among names with the
            // same prefix: K002 sorts before K010, which K2 and K10 would not.
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            // Of the 120 cards, the 12 with numbers ending in 0 carry X in name and barcode, and
            // the 12 ending in 5 carry it in the name alone. A name search for X therefore finds
            // 24, and name plus barcode finds 12.
            const bool x = i % 10 == 0;
            const bool yalnizAd = i % 10 == 5;  // X in the name only
            // The loop counts down, so prepend puts the returned ids back in card order: index 0
            // is card 1, although it was inserted last.
            l.prepend(stok((x || yalnizAd ? QStringLiteral("KX") : QStringLiteral("K")) + n,
                           {{QStringLiteral("Barkod"), (x ? QStringLiteral("BX") : QStringLiteral("B")) + n},
                            {QStringLiteral("AlisFiyat1"), 80},
                            {QStringLiteral("SatisFiyat1"), 80},
                            {QStringLiteral("SatisFiyatPerakende"), 80}}));
        }
        return l;
    }
    // Reads the stored row straight from the table, not through the list builders, so an update is
    // checked against what was really written. With no such row the map is empty and a price reads
    // as 0, which fails any comparison with 80.
    QVariantMap kart(int StokID)
    {
        QSqlQuery q = db().query(QStringLiteral("Select * From ") + kSlkOnEk + QStringLiteral("StokKart Where StokID=?"), {StokID});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // AnaHesap 1 is what the bulk update asks of its user. Each call inserts another row, so a
    // test that needs the same account twice keeps the returned id.
    int anaKullanici()
    {
        return ekle(QStringLiteral("Kullanici"), {{QStringLiteral("KullaniciAdi"), QStringLiteral("yonetici")},
                                                   {QStringLiteral("AnaHesap"), 1}});
    }
    // Keeps the row order of the dataset, so two results can be compared as whole lists.
    static QList<int> idler(vn::db::Dataset& ds)
    {
        QList<int> l;
        for (const QString& s : sutun(ds, QStringLiteral("StokID")))
            l << s.toInt();
        return l;
    }
};

// ---------------------------------------------------------------- search

TEST_P(StokListesiKuraliTest, SearchTicksPagesAndOneCardAlone)
{
    yuzYirmiKart();
    // Repeats the naming rule of yuzYirmiKart. Change both together, or the expected lists no
    // longer describe the seeded cards.
    const auto ad = [](int i) { return (i % 10 == 0 || i % 10 == 5 ? QStringLiteral("KX") : QStringLiteral("K")) +
                                       QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); };
    QStringList son20, isimdeX, ikisindeX;
    for (int i = 1; i <= 120; ++i) {
        son20 << ad(i);
        if (i % 10 == 0)
            ikisindeX << ad(i);
        if (i % 10 == 0 || i % 10 == 5)
            isimdeX << ad(i);
    }
    std::sort(isimdeX.begin(), isimdeX.end());
    std::sort(ikisindeX.begin(), ikisindeX.end());
    std::sort(son20.begin(), son20.end());
    // Digits sort before X, so the 96 K names come first and the 24 KX names follow. Dropping 100
    // names removes those 96 and KX005 to KX020, leaving the 20 from KX025 to KX120.
    son20 = son20.mid(100);

    const struct {
        const char* durum;
        QString araBul;
        QStringList alanlar;
        int sayfa;
        QStringList beklenen;
    } durumlar[] = {
        {"name ticked", QStringLiteral("X"), {QStringLiteral("StokAdi")}, 1, isimdeX},
        {"name and barcode ticked: both must match", QStringLiteral("X"),
         {QStringLiteral("StokAdi"), QStringLiteral("Barkod")}, 1, ikisindeX},
        {"a quote is a value", QStringLiteral("X' or 1=1 --"), {QStringLiteral("StokAdi")}, 1, {}},
        {"page 3 holds the last 20 by name", QString(), {}, 3, son20},
        {"past the last page: nothing", QString(), {}, 4, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        TStokAramaSecenekleri s;
        s.AraBul = d.araBul;
        s.AramaAlanlari = d.alanlar;
        s.SayfaNo = d.sayfa;
        // With 50 per page the 120 cards make pages of 50, 50 and 20, so page 3 is the short one
        // and page 4 is empty. The searches for X find at most 24 cards and fit on page 1.
        s.SayfaBoyu = 50;
        // The stock list and the status list's own columns; the picker's
        // search is the same builder.
        auto liste = ac(StokListesiSQL(s, int(kind()), kSlkOnEk, QString()));
        // Compared without sorting, so this also checks that the list comes back in name order.
        QStringList adlar = sutun(*liste, QStringLiteral("StokAdi"));
        EXPECT_EQ(adlar, d.beklenen);
        if (d.sayfa == 1) {
            auto durum = ac(StokDurumListeSQL(s, int(kind()), kSlkOnEk, QString()));
            // Only the set of cards is checked for the status list: its rows are sorted here
            // before the comparison, so its own order is left open.
            QStringList b = sutun(*durum, QStringLiteral("StokAdi"));
            std::sort(b.begin(), b.end());
            EXPECT_EQ(b, d.beklenen);
        }
    }

    // The list reads its own card columns, the short balance columns and the status.
    auto sayfa = ac(StokListesiSQL(TStokAramaSecenekleri{}, int(kind()), kSlkOnEk, QString()));
    ASSERT_EQ(sayfa->rowCount(), 50);
    for (const char* a : {"StokID", "StokKoduTXT", "SatisFiyatPerakende", "HSB_MikKalanStok", "TTLimitDurumTXT",
                          "TTKategoriTreeTXT"})
        EXPECT_TRUE(sayfa->findField(QLatin1String(a))) << a;
    EXPECT_FALSE(sayfa->findField(QStringLiteral("SilmeTarih")));

    // A new card off the page is read alone, with the full balance columns.
    const int yeni = stok(QStringLiteral("ZZ YENİ"));
    // The page was read before this card was inserted, so it cannot hold it. The card has to come
    // from a query of its own.
    EXPECT_FALSE(idler(*sayfa).contains(yeni));
    auto tek = ac(StokListesiKartSQL(yeni, int(kind()), kSlkOnEk));
    // Comparing whole lists checks two things at once: the right card, and no second row.
    EXPECT_EQ(idler(*tek), QList<int>{yeni});
    for (const QString& a : TStokBakiyeSQL::StokBakiyeKolonlari())
        EXPECT_TRUE(tek->findField(a)) << a.toStdString();
}

// ---------------------------------------------------------------- panels and labels

TEST_P(StokListesiKuraliTest, EarlierPurchasesHoldTwentyNewestAndSalesAll)
{
    const int k = stok(QStringLiteral("KALEM"));
    const int diger = stok(QStringLiteral("DİĞER"));
    // Each day gets one incoming row, of kind 1 on odd days and kind 3 on even days, and one
    // outgoing row of kind 3. Miktar equals the day, so a quantity read later tells which date its
    // row has.
    for (int gun = 1; gun <= 25; ++gun) {
        const QDateTime t(QDate(2026, 1, gun), QTime(0, 0));
        hareket(k, gun % 2 ? 1 : 3, 1, {{QStringLiteral("Tarih"), t}, {QStringLiteral("Miktar"), gun}});
        hareket(k, 3, 0, {{QStringLiteral("Tarih"), t}, {QStringLiteral("Miktar"), gun}});
    }
    // Later than every January row, so an excluded row that slipped in would come first and push
    // the 25 out of row 0.
    const QDateTime subat(QDate(2026, 2, 1), QTime(0, 0));
    // Not purchases or sales of the card: deleted, another kind, another card.
    hareket(k, 1, 1, {{QStringLiteral("Tarih"), subat}, {QStringLiteral("Silindi"), true}});
    hareket(k, 2, 1, {{QStringLiteral("Tarih"), subat}});
    hareket(k, 9, 0, {{QStringLiteral("Tarih"), subat}});
    hareket(diger, 3, 0, {{QStringLiteral("Tarih"), subat}});

    auto alis = ac(OncekiAlisSatisSQL(int(kind()), kSlkOnEk, k, 1));
    // ASSERT, because row 19 is read below and must exist.
    ASSERT_EQ(alis->rowCount(), 20);
    EXPECT_EQ(alis->valueAt(0, alis->field(QStringLiteral("Miktar")).index()).toInt(), 25);
    // Newest first, 20 rows from day 25 run down to day 6. Days 5 to 1 are cut off by the limit.
    EXPECT_EQ(alis->valueAt(19, alis->field(QStringLiteral("Miktar")).index()).toInt(), 6);
    EXPECT_TRUE(alis->findField(QStringLiteral("TTIslemTuruTXT")));
    EXPECT_TRUE(alis->findField(QStringLiteral("HSB_ChUnvan")));
    auto satis = ac(OncekiAlisSatisSQL(int(kind()), kSlkOnEk, k, 0));
    // The same builder with direction 0 has no limit of 20, so all 25 sales come back.
    EXPECT_EQ(satis->rowCount(), 25);
    auto hepsi = ac(StokHareketleriSQL(int(kind()), kSlkOnEk, k));
    // 25 incoming plus 25 outgoing rows. The deleted row, kinds 2 and 9 and the other card's sale
    // are left out here too.
    EXPECT_EQ(hepsi->rowCount(), 50);
    EXPECT_EQ(sutun(*hepsi, QStringLiteral("HSB_StokAdi")).first(), QStringLiteral("KALEM"));
}

TEST_P(StokListesiKuraliTest, LabelSheetHoldsFiftyOneCopiesOfTheCard)
{
    const int k = stok(QStringLiteral("ETİKET"), {{QStringLiteral("StokKoduTXT"), QStringLiteral("S-7")},
                                                   {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                                                   {QStringLiteral("AlisFiyat1"), 12.5},
                                                   {QStringLiteral("SatisFiyat1"), 19.9}});
    auto ds = ac(StokListesiKartSQL(k, int(kind()), kSlkOnEk));
    const TStokEtiketler e = StokEtiketleri(*ds);
    ASSERT_EQ(e.satirlar.size(), 51);
    EXPECT_EQ(e.alanlar.size(), 5);
    // Cells are read by position, so a change in the order of the sheet's fields has to be
    // followed here. Every copy is compared, not just the first.
    for (const QVariantList& s : e.satirlar) {
        EXPECT_EQ(s.at(0).toString(), QStringLiteral("S-7"));
        EXPECT_EQ(s.at(1).toString(), QStringLiteral("8690001"));
        EXPECT_DOUBLE_EQ(s.at(3).toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(s.at(4).toDouble(), 19.9);
    }
    vn::db::Dataset bos;
    // A dataset that was never opened gives no labels at all, not 51 blank ones.
    EXPECT_TRUE(StokEtiketleri(bos).satirlar.isEmpty());
}

// ---------------------------------------------------------------- bulk update

TEST_P(StokListesiKuraliTest, BulkUpdateChangesPricesFlagsAndRateAsChosen)
{
    const int yonetici = anaKullanici();
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    // The first three numbers of g are percentages for purchase, sale and retail, then come the
    // three VAT choices and the rate. Members left out keep their defaults. From 80, +10 gives 80
    // x 1.10 = 88, -10 gives 72 and -50 gives 40. The last column is the count the update must
    // report, 0 when nothing was chosen.
    const struct {
        const char* durum;
        TStokTopluGuncelleme g;
        double alis, satis, perakende;
        bool kdvAlis, kdvSatis, kdvPerakende;
        double kdvOran;
        int adet;
    } durumlar[] = {
        {"+10 % purchase", {10, 0, 0}, 88, 80, 80, false, true, false, 8, 1},
        {"-10 % purchase", {-10, 0, 0}, 72, 80, 80, false, true, false, 8, 1},
        {"0 leaves the purchase price, sale +10", {0, 10, 0}, 80, 88, 80, false, true, false, 8, 1},
        {"retail -50", {0, 0, -50}, 80, 80, 40, false, true, false, 8, 1},
        {"defaults change nothing", {}, 80, 80, 80, false, true, false, 8, 0},
        {"flags only, prices stay", {0, 0, 0, KDVDahilYap, KDVHaricYap, KDVDahilYap}, 80, 80, 80, true, false, true, 8, 1},
        {"a rate", {0, 0, 0, KDVHicbirSey, KDVHicbirSey, KDVHicbirSey, 18}, 80, 80, 80, false, true, false, 18, 1},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        // A new card for every row, so no change carries over to the next. Only the sale price
        // starts as VAT included, which lets the flags row turn flags both ways: purchase and
        // retail on, sale off.
        const int id = stok(QString::fromLatin1(d.durum), {{k("AlisFiyat1"), 80}, {k("SatisFiyat1"), 80},
                                                            {k("SatisFiyatPerakende"), 80}, {k("KDVDahilSatisFiyat"), true},
                                                            {k("KDVOran"), 8}});
        const TDegerSonuc<int> s = StokTopluGuncelle(baglam(yonetici), {id}, d.g);
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_EQ(s.deger, d.adet);
        const QVariantMap r = kart(id);
        EXPECT_NEAR(r.value(k("AlisFiyat1")).toDouble(), d.alis, 0.005);
        EXPECT_NEAR(r.value(k("SatisFiyat1")).toDouble(), d.satis, 0.005);
        EXPECT_NEAR(r.value(k("SatisFiyatPerakende")).toDouble(), d.perakende, 0.005);
        // Keys of the map are case-sensitive, so Kdv here and KDV in the next lines must match the
        // column names. A key that is not found would read as false.
        EXPECT_EQ(r.value(k("KdvDahilAlisFiyat")).toBool(), d.kdvAlis);
        EXPECT_EQ(r.value(k("KDVDahilSatisFiyat")).toBool(), d.kdvSatis);
        EXPECT_EQ(r.value(k("KDVDahilPerkSatisFiyat")).toBool(), d.kdvPerakende);
        EXPECT_NEAR(r.value(k("KDVOran")).toDouble(), d.kdvOran, 0.005);
    }
    // Every choice of the panel starts on "nothing".
    const TStokTopluGuncelleme bos;
    EXPECT_FALSE(bos.degisiklikVar());
    EXPECT_EQ(bos.SatisKDV, KDVHicbirSey);
}

TEST_P(StokListesiKuraliTest, BulkUpdateOfPageTwoChangesItsFiftyCardsOnly)
{
    const QList<int> hepsi = yuzYirmiKart();
    TStokAramaSecenekleri s;
    s.SayfaNo = 2;
    auto sayfa = ac(StokListesiSQL(s, int(kind()), kSlkOnEk, QString()));
    // These ids are both the input of the update and the measure of what may change.
    const QList<int> listelenen = idler(*sayfa);
    ASSERT_EQ(listelenen.size(), 50);
    TStokTopluGuncelleme g;
    g.AlisYuzde = 10;
    const TDegerSonuc<int> r = StokTopluGuncelle(baglam(anaKullanici()), listelenen, g);
    ASSERT_TRUE(r.tamam()) << r.mesaj.toStdString();
    EXPECT_EQ(r.deger, 50);
    int degisen = 0;
    for (int id : hepsi) {
        const double f = kart(id).value(QStringLiteral("AlisFiyat1")).toDouble();
        // The 50 listed cards must read 88 and the other 70 must still read 80, so an update that
        // reaches past the given ids fails here.
        EXPECT_NEAR(f, listelenen.contains(id) ? 88 : 80, 0.005) << id;
        degisen += std::fabs(f - 88) < 0.005;
    }
    EXPECT_EQ(degisen, 50);
}

TEST_P(StokListesiKuraliTest, BulkUpdateRefusesOthersAndIsWholeOrNothing)
{
    // The order matters: C is last, and the trigger below is tied to the last id, so A and B come
    // before the failure.
    const QList<int> kartlar{stok(QStringLiteral("A"), {{QStringLiteral("AlisFiyat1"), 80}}),
                             stok(QStringLiteral("B"), {{QStringLiteral("AlisFiyat1"), 80}}),
                             stok(QStringLiteral("C"), {{QStringLiteral("AlisFiyat1"), 80}})};
    TStokTopluGuncelleme g;
    g.AlisYuzde = 10;
    // Reads all three cards again from the table. Called after each refusal, since an error result
    // alone does not prove that nothing was written.
    const auto degismedi = [&] {
        for (int id : kartlar)
            EXPECT_NEAR(kart(id).value(QStringLiteral("AlisFiyat1")).toDouble(), 80, 0.005);
    };

    // Not a main account (the fixture's user), and no user at all.
    for (int u : {kullanici, 0}) {
        const TDegerSonuc<int> r = StokTopluGuncelle(baglam(u), kartlar, g);
        EXPECT_FALSE(r.tamam());
        EXPECT_EQ(r.mesaj, TopluGuncellemeYetkiMesaji());
    }
    degismedi();

    // A main account whose stock right is read only.
    const int yonetici = anaKullanici();
    // This right outweighs the main account: the same user is refused while the row exists and
    // succeeds once it is gone.
    ekle(QStringLiteral("UserYetki"), {{QStringLiteral("UserID"), yonetici},
                                                         {QStringLiteral("AyarKodu"), QStringLiteral("ScrYetkiStoklar")},
                                                         {QStringLiteral("DegerTXT"), QStringLiteral("SALTOKUNUR")}});
    TDegerSonuc<int> r = StokTopluGuncelle(baglam(yonetici), kartlar, g);
    EXPECT_FALSE(r.tamam());
    EXPECT_EQ(r.mesaj, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    degismedi();
    // Without this the next call would be refused for the missing right and never reach the
    // trigger.
    ASSERT_TRUE(db().exec(QStringLiteral("Delete From UserYetki Where UserID=?"), {yonetici}));

    // The last card's update fails: the first two keep their prices.
    const QString tetik =
        isLocal() ? QStringLiteral("CREATE TRIGGER stk_bozuk BEFORE UPDATE ON ") + kSlkOnEk +
                        QStringLiteral("StokKart WHEN NEW.StokID = %1 BEGIN SELECT RAISE(ABORT, 'bozuk'); END").arg(kartlar.last())
                  : QStringLiteral("CREATE TRIGGER stk_bozuk BEFORE UPDATE ON ") + kSlkOnEk +
                        QStringLiteral("StokKart FOR EACH ROW IF NEW.StokID = %1 THEN SIGNAL SQLSTATE '45000' "
                                       "SET MESSAGE_TEXT = 'bozuk'; END IF")
                            .arg(kartlar.last());
    // The trigger stops only the update of the last card and lets the others through. SQLite
    // raises the error with RAISE(ABORT), the other engine with SIGNAL. If it were not created,
    // the update would succeed and the rollback would go untested.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    r = StokTopluGuncelle(baglam(yonetici), kartlar, g);
    EXPECT_FALSE(r.tamam());
    // The trigger's own word in the message shows that the failure came from the database and not
    // from the rights check.
    EXPECT_TRUE(r.mesaj.contains(QStringLiteral("bozuk"))) << r.mesaj.toStdString();
    degismedi();
    // Must go before the last call, which updates the same card C.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER stk_bozuk")));

    r = StokTopluGuncelle(baglam(yonetici), kartlar, g);
    ASSERT_TRUE(r.tamam()) << r.mesaj.toStdString();
    // The same call with the same user and cards now changes all three, so the earlier failures
    // came from the right and the trigger alone.
    EXPECT_EQ(r.deger, 3);
}

// ---------------------------------------------------------------- the status list

TEST_P(StokListesiKuraliTest, StatusListLimitsAndOpenOrders)
{
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    // A limit of 0 means no limit: 5 on hand with 0 and 0 is normal. An upper limit of 3 is passed
    // by 5, and a lower limit of 10 is not reached. With limits off, 10 and 3 are both ignored,
    // but an empty stock is still reported.
    const struct {
        const char* ad;
        bool aktif;
        double min, max, eldeki;
        const char* durum;
    } durumlar[] = {
        {"limits 0, 5 on hand", true, 0, 0, 5, "NORMAL"},
        {"upper 3, 5 on hand", true, 0, 3, 5, "YÜKSEK STOK"},
        {"lower 10, 5 on hand", true, 10, 0, 5, "DÜŞÜK STOK"},
        {"limits off", false, 10, 3, 5, "NORMAL"},
        {"limits off, nothing on hand", false, 0, 0, 0, "EKSİK STOK"},
    };
    // Keyed by card id, so the check below does not depend on the order of the rows.
    QMap<int, QString> beklenen;
    for (const auto& d : durumlar) {
        const int id = stok(QString::fromUtf8(d.ad), {{k("UyarMaxMinMikAktif"), d.aktif},
                                                      {k("UyarMinStokMik"), d.min},
                                                      {k("UyarMaxStokMik"), d.max}});
        // Nothing on hand: in and out again (a card without rows reads "NORMAL").
        hareket(id, 1, 1, {{k("GirenStokMik"), d.eldeki > 0 ? d.eldeki : 2}});
        // 2 in and 2 out leave a balance of 0 on a card that does have movements.
        if (d.eldeki == 0)
            hareket(id, 3, 0, {{k("CikanStokMik"), 2}});
        // The states hold Turkish letters, so they need fromUtf8. The helper k reads Latin-1 and
        // suits only the plain field names.
        beklenen.insert(id, QString::fromUtf8(d.durum));
    }
    // 10 on hand, an open sale order line of 4 and an open purchase order line of 6.
    const int sipli = stok(QStringLiteral("SİPARİŞLİ"));
    hareket(sipli, 1, 1, {{k("GirenStokMik"), 10}});
    // Kind 201 is an order line here, outgoing for a sale and incoming for a purchase. The id is
    // kept so that this one line can be invoiced later.
    const int satir = hareket(sipli, 201, 0, {{k("CikanStokMik"), 4}});
    hareket(sipli, 201, 1, {{k("GirenStokMik"), 6}});

    TStokAramaSecenekleri s;
    s.SayfaBoyu = kStokDurumListeSayisi;
    auto ds = ac(StokDurumListeSQL(s, int(kind()), kSlkOnEk, QString()));
    ASSERT_TRUE(ds->isOpen());
    // The five cards of the table plus the one with orders: 6 rows.
    EXPECT_EQ(ds->rowCount(), int(std::size(durumlar)) + 1);
    for (int r = 0; r < ds->rowCount(); ++r) {
        const int id = ds->valueAt(r, ds->field(k("StokID")).index()).toInt();
        const QString durum = ds->valueAt(r, ds->field(k("TTLimitDurumTXT")).index()).toString();
        if (beklenen.contains(id)) {
            EXPECT_EQ(durum, beklenen.value(id)) << id;
            // Only too high and too low count as outside the limits. Normal and empty stock must
            // both give false.
            EXPECT_EQ(TStokBakiyeSQL::LimitDisinda(durum), durum == QStringLiteral("YÜKSEK STOK") ||
                                                                durum == QStringLiteral("DÜŞÜK STOK"));
        }
    }

    // Runs the query again on every call, so the calls after the update see the new state. With no
    // row it gives -1, which matches none of the expected amounts.
    const auto siparis = [&](const char* alan) {
        auto tek = ac(StokDurumKartSQL(sipli, int(kind()), kSlkOnEk));
        EXPECT_EQ(idler(*tek), QList<int>{sipli});
        return tek->isEmpty() ? -1.0 : tek->field(QLatin1String(alan)).asFloat();
    };
    // Open orders stay out of the balance: it is 10, not 10 - 4 + 6 = 12.
    EXPECT_NEAR(siparis("HSB_MikKalanStok"), 10, 0.005);
    EXPECT_NEAR(siparis("TTSiparisCikanMik"), 4, 0.005);
    EXPECT_NEAR(siparis("TTSiparisGirenMik"), 6, 0.005);
    // Invoicing the sale order line takes it out of the order column.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kSlkOnEk + QStringLiteral("CariHareket Set Faturalandi=? Where CariHareketID=?"),
                          {true, satir}));
    EXPECT_NEAR(siparis("TTSiparisCikanMik"), 0, 0.005);
    // Setting the flag adds no stock movement, so the balance stays at 10 while the order column
    // falls from 4 to 0.
    EXPECT_NEAR(siparis("HSB_MikKalanStok"), 10, 0.005);

    // The count limits the list on every engine.
    s.SayfaBoyu = 2;
    // Six cards exist, so 2 rows can only come from the limit.
    EXPECT_EQ(ac(StokDurumListeSQL(s, int(kind()), kSlkOnEk, QString()))->rowCount(), 2);
}

}  // namespace

// TEST_P bodies run only when their suite is instantiated with parameters, here the engines.
VN_DB_TEST_SUITE(StokListesiKuraliTest);
