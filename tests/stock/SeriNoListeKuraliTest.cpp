// The serial list and the direct serial entry without their windows: the
// warranty text at a fixed now, the list's filters, the recompute against
// changed movement rows (direct entries kept, rows of deleted movements
// gone, all or nothing), and how a direct entry counts in the document
// checks. Both engines.
#include "DepoFixture.h"

#include "stock/SeriNoKurali.h"
#include "stock/SeriNoListeKurali.h"

#include <QSet>

namespace {

using depo_test::kDP;

TEST(SeriNoGaranti, WarrantyTextAtAFixedNow)
{
    const QDate bugun(2024, 6, 15);
    // The time of day matters: 14:30 makes most differences below a fraction of a day, which
    // brings out the rounding.
    const QDateTime simdi(bugun, QTime(14, 30));
    // The end is the date plus the days, time of day kept. A running warranty rounds up: from 15
    // June 14:30 to 5 July 00:00 is 19 days and 9.5 hours, shown as 20, and one hour left shows as
    // 1. An ended one rounds down: 5 days and 5.5 hours ago shows as 5. Ending exactly now already
    // counts as ended, with 0 days.
    struct Durum {
        const char* ad;
        QDateTime tarih;
        int gun;
        QDateTime son;
        const char* metin;
    } durumlar[] = {
        {"10 days ago, 30 days", QDateTime(bugun.addDays(-10), QTime(0, 0)), 30, QDateTime(bugun.addDays(20), QTime(0, 0)),
         "20-gün GARANTİLİ."},
        {"ended 5 days and some hours ago", QDateTime(bugun.addDays(-35), QTime(9, 0)), 30,
         QDateTime(bugun.addDays(-5), QTime(9, 0)), "5-gün önce BİTTİ."},
        {"no warranty, dated today", QDateTime(bugun, QTime(0, 0)), 0, QDateTime(bugun, QTime(0, 0)), "0-gün önce BİTTİ."},
        {"ends in an hour", QDateTime(bugun.addDays(-1), QTime(15, 30)), 1, QDateTime(bugun, QTime(15, 30)),
         "1-gün GARANTİLİ."},
        {"ends exactly now", QDateTime(bugun.addDays(-2), QTime(14, 30)), 2, simdi, "0-gün önce BİTTİ."},
        {"across a year", QDateTime(QDate(2023, 6, 15), QTime(0, 0)), 730, QDateTime(QDate(2025, 6, 14), QTime(0, 0)),
         "364-gün GARANTİLİ."},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TGarantiDurumu g = GarantiDurumu(d.tarih, d.gun, simdi);
        // Compared with its time, so an end cut to midnight would fail the 09:00 and 15:30 cases.
        EXPECT_EQ(g.SonTarih, d.son);
        EXPECT_EQ(g.Durum, QString::fromUtf8(d.metin));
    }
    EXPECT_EQ(SeriNoIslemTuru(0), QStringLiteral("SATIŞ"));
    EXPECT_EQ(SeriNoIslemTuru(1), QStringLiteral("ALIŞ"));
    // With the flag set the call is refused even though an invoice number is given; without it the
    // number comes back as it is.
    EXPECT_EQ(SeriNoFaturasi(true, 7).mesaj, QStringLiteral("Faturaya bağlı giriş değil"));
    EXPECT_EQ(SeriNoFaturasi(false, 7).deger, 7);
}

class SeriNoListeKuraliTest : public depo_test::DepoFixture<StokKuralTest> {
protected:
    // A context built anew for each call, so no test depends on the state of an earlier one.
    TBaglam b() { return baglam(kullanici); }
    int cari(const QString& unvan, bool silindi = false)
    {
        return ekle(kDP + QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), unvan}, {QStringLiteral("Silindi"), silindi}});
    }
    // Writes the row straight into the table, past the rule's own checks, so a test can store
    // states the rule would refuse. The map is taken by value because fields are added to it.
    int seri(const QString& no, QVariantMap alanlar)
    {
        alanlar.insert(QStringLiteral("SeriNoTXT"), no);
        // Rows count as document entries unless the test says otherwise; the flag is written in
        // either case instead of being left to a column default.
        if (!alanlar.contains(QStringLiteral("DirektGiris")))
            alanlar.insert(QStringLiteral("DirektGiris"), false);
        return ekle(kDP + QStringLiteral("StokSeriNoHareket"), alanlar);
    }
    // Gives an invalid QVariant when the row no longer exists; the recompute test uses that on
    // SeriNoID to see a removal.
    QVariant kolon(int id, const char* ad)
    {
        return db().scalar(QStringLiteral("Select %1 From %2StokSeriNoHareket Where SeriNoID=?").arg(QLatin1String(ad), kDP),
                           {id});
    }
    // Returns a set, so the filter tests say which rows are listed and nothing about their order.
    QSet<int> liste(const TSeriNoListeFiltresi& f)
    {
        vn::db::Dataset ds(&db());
        // The calculated fields are set up while the dataset is still closed, before the query is
        // given and opened.
        SeriNoListeHesapKur(ds);
        ds.setQuery(SeriNoListeSQL(f, kDP));
        EXPECT_TRUE(TFonkDB::Ac(b(), ds).tamam());
        QSet<int> l;
        for (const QString& id : sutun(ds, QStringLiteral("SeriNoID")))
            l.insert(id.toInt());
        return l;
    }
};

TEST_P(SeriNoListeKuraliTest, ListFilters)
{
    const QDateTime mart(QDate(2024, 3, 31), QTime(16, 0));
    const int a = seri(QStringLiteral("AB-100"), {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tarih"), mart}});
    const int s = seri(QStringLiteral("AB-200"), {{QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Tarih"), mart}});
    const int n = seri(QStringLiteral("ZZ-1"), {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tarih"), mart.addDays(1)}});
    // The default range starts on the first of the given day's month. The two rows of 31 March
    // 16:00 are inside, and the one a day later falls out.
    TSeriNoListeFiltresi f = SeriNoListeVarsayilan(QDate(2024, 3, 5));
    EXPECT_EQ(f.Basla, QDate(2024, 3, 1));
    EXPECT_EQ(liste(f), (QSet<int>{a, s}));  // the end day whole
    f.IslemTuru = SNAlis;
    EXPECT_EQ(liste(f), (QSet<int>{a}));
    f.IslemTuru = SNSatis;
    EXPECT_EQ(liste(f), (QSet<int>{s}));
    // Starts again from the defaults so that the sale filter set above does not carry over.
    f = SeriNoListeVarsayilan(QDate(2024, 3, 5));
    // The dates are switched off, otherwise the April row could not be found by its text.
    f.TarihAralik = false;
    // The text stands in the middle of "ZZ-1", so the search is not tied to the start of the
    // serial.
    f.AraBul = QStringLiteral("Z-");
    EXPECT_EQ(liste(f), (QSet<int>{n}));
    // Looked for as plain letters it matches no serial. If the quote ended the SQL text, the "1=1"
    // would list every row.
    f.AraBul = QStringLiteral("' or 1=1 --");
    EXPECT_TRUE(liste(f).isEmpty());
}

TEST_P(SeriNoListeKuraliTest, RecomputeFollowsChangedMovements)
{
    // The call itself succeeds or fails through tamam(); the value tells whether there was
    // anything to recompute, false here and true further down.
    EXPECT_FALSE(SeriNoDurumHesapla(b()).deger);  // an empty table: nothing to do

    const int acme = cari(QStringLiteral("ACME LTD"));
    const int beta = cari(QStringLiteral("BETA AŞ"));
    // The card now says 365 days while the serial row below was stored with 30, so the warranty
    // shows whether it is read from the card again.
    ASSERT_TRUE(db().exec(QStringLiteral("Update %1StokKart Set GarantiSureGun=365 Where StokID=?").arg(kDP), {vida}));
    const QDateTime t1(QDate(2024, 2, 1), QTime(0, 0));
    // The movement as it stands now: customer BETA, invoice 44, 1 February. These are the values
    // the serial row has to take over.
    const int hareket = satir(vida, merkez, 0, 1, 0, 3,
                              {{QStringLiteral("CariID"), beta}, {QStringLiteral("FaturaID"), 44}, {QStringLiteral("Tarih"), t1}});
    // A movement flagged as deleted; the serials that point to it are the ones to be cleared.
    const int silinen = satir(vida, merkez, 0, 1, 0, 3, {{QStringLiteral("Silindi"), true}});
    // Copied when the line was stored; the line has changed since.
    const int belge = seri(QStringLiteral("SN-1"), {{QStringLiteral("CariHareketID"), hareket},
                                                    {QStringLiteral("StokID"), vida},
                                                    {QStringLiteral("CariID"), acme},
                                                    {QStringLiteral("Unvan"), QStringLiteral("ACME LTD")},
                                                    {QStringLiteral("StokAdi"), QStringLiteral("eski ad")},
                                                    {QStringLiteral("GarantiGun"), 30},
                                                    {QStringLiteral("Tarih"), t1.addDays(-9)}});
    const int eski = seri(QStringLiteral("SN-2"), {{QStringLiteral("CariHareketID"), silinen}, {QStringLiteral("StokID"), vida}});
    // Date, names and warranty of the direct entry differ from those on the cards, so a recompute
    // that touched it would show in each field.
    const QDateTime elle(QDate(2020, 1, 1), QTime(0, 0));
    const int direkt = seri(QStringLiteral("SN-3"), {{QStringLiteral("DirektGiris"), true},
                                                     {QStringLiteral("StokID"), vida},
                                                     {QStringLiteral("CariID"), acme},
                                                     {QStringLiteral("Unvan"), QStringLiteral("elle yazılan")},
                                                     {QStringLiteral("StokAdi"), QStringLiteral("elle stok")},
                                                     {QStringLiteral("GarantiGun"), 5},
                                                     {QStringLiteral("Tarih"), elle}});

    const TDegerSonuc<bool> s = SeriNoDurumHesapla(b());
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    EXPECT_TRUE(s.deger);
    // The sources differ: date, customer and invoice come from the movement, warranty days and
    // stock name from the stock card, and the title from the new customer's card.
    EXPECT_EQ(kolon(belge, "Tarih").toDateTime(), t1);
    EXPECT_EQ(kolon(belge, "CariID").toInt(), beta);
    EXPECT_EQ(kolon(belge, "BagliFaturaID").toInt(), 44);
    EXPECT_EQ(kolon(belge, "GarantiGun").toInt(), 365);
    EXPECT_EQ(kolon(belge, "StokAdi").toString(), QStringLiteral("VİDA M6"));
    EXPECT_EQ(kolon(belge, "Unvan").toString(), QStringLiteral("BETA AŞ"));
    // Its movement is deleted, so the serial row is removed, not just emptied.
    EXPECT_FALSE(kolon(eski, "SeriNoID").isValid());
    EXPECT_EQ(kolon(direkt, "Unvan").toString(), QStringLiteral("elle yazılan"));
    EXPECT_EQ(kolon(direkt, "StokAdi").toString(), QStringLiteral("elle stok"));
    EXPECT_EQ(kolon(direkt, "Tarih").toDateTime(), elle);
    EXPECT_EQ(kolon(direkt, "GarantiGun").toInt(), 5);

    // All or nothing: a refused rewrite keeps the rows of deleted movements too.
    const int eski2 = seri(QStringLiteral("SN-4"), {{QStringLiteral("CariHareketID"), silinen}, {QStringLiteral("StokID"), vida}});
    // Moves the line back to ACME so that the serial row is out of date again and the next run has
    // a rewrite for the trigger to refuse.
    ASSERT_TRUE(db().exec(QStringLiteral("Update %1CariHareket Set CariID=? Where CariHareketID=?").arg(kDP), {acme, hareket}));
    // Refuses the update of this one serial row only; clearing SN-4 is not blocked by it.
    tetik("seri_red", "UPDATE", "StokSeriNoHareket", QStringLiteral("NEW.SeriNoID=%1").arg(belge));
    EXPECT_FALSE(SeriNoDurumHesapla(b()).tamam());
    // A successful run would have removed this row, as it did SN-2. That it is still there shows
    // the removal was taken back together with the refused rewrite.
    EXPECT_TRUE(kolon(eski2, "SeriNoID").isValid());
    // The value of the last successful run, not the ACME the movement holds now.
    EXPECT_EQ(kolon(belge, "CariID").toInt(), beta);
}

TEST_P(SeriNoListeKuraliTest, DirectEntriesCountInTheDocumentChecks)
{
    const int acme = cari(QStringLiteral("ACME LTD"));
    // Its id is not needed: the row only has to be there for the name lookup at the end.
    cari(QStringLiteral("SİLİNMİŞ"), true);
    // A direct "Alınan Ürün" row of the card, as the entry window writes it.
    vn::db::Dataset ds(&db());
    ds.setQuery(SeriNoDirektSQL(1, kDP));
    ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
    ds.append();
    // Fills the new row's kind and date; the serial and the card are what is left for the user to
    // enter.
    SeriNoDirektYeni(ds, 1, QDate(2024, 3, 1));
    ds.field(QStringLiteral("SeriNoTXT")).setValue(QStringLiteral("D-1"));
    ds.field(QStringLiteral("StokID")).setValue(vida);
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    // Opened again so that the id is read from the stored row and not from the appended one.
    ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
    EXPECT_EQ(ds.recordCount(), 1);
    const int direktID = ds.value(QStringLiteral("SeriNoID")).toInt();
    vn::db::Dataset satislar(&db());
    // The same query for kind 0. The purchase must not appear among the sales.
    satislar.setQuery(SeriNoDirektSQL(0, kDP));
    ASSERT_TRUE(TFonkDB::Ac(b(), satislar).tamam());
    EXPECT_EQ(satislar.recordCount(), 0);

    const int satisSatiri = satir(vida, merkez, 0, 2, 0, 3);
    const int alisSatiri = satir(vida, merkez, 1, 2, 0, 3);
    // D-1 is in stock through the direct entry alone. It may therefore be sold on a document line
    // of its card, may not be bought a second time, and is unknown to the other card although the
    // text is the same.
    struct Durum {
        const char* ad;
        int stok, hareket, islem;
        bool uygun;
    } durumlar[] = {
        {"sold on the card's sale line", vida, satisSatiri, 0, true},
        {"bought again on a document", vida, alisSatiri, 1, false},
        {"sold on another card's line", somun, satisSatiri, 0, false},
    };
    // The test stores nothing between the cases, so each one meets the same situation: bought
    // once, not sold.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TSeriNoSatir s;
        s.StokID = d.stok;
        s.CariHareketID = d.hareket;
        s.IslemKodu = d.islem;
        s.Miktar = 2;
        EXPECT_EQ(SeriNoEklenebilir(b(), s, 0, QStringLiteral("D-1")).tamam(), d.uygun);
    }
    // Sold through a line's own column: a second sale is refused.
    satir(vida, merkez, 0, 1, 0, 3, {{QStringLiteral("SeriNoTXT"), QStringLiteral("D-1")}});
    // The sale just stored sits in the ledger line's SeriNoTXT and has no row in
    // StokSeriNoHareket, so the check has to look in both places to refuse this one.
    TSeriNoSatir ikinci;
    ikinci.StokID = vida;
    ikinci.CariHareketID = satisSatiri;
    ikinci.IslemKodu = 0;
    ikinci.Miktar = 1;
    EXPECT_FALSE(SeriNoEklenebilir(b(), ikinci, 0, QStringLiteral("D-1")).tamam());

    // The direct entry's own guard: goods sold before serials were kept pass.
    struct Direkt {
        const char* ad;
        int islem, stok;
        QString no;
        // The row being edited, or 0 for a new entry. A stored row must not be refused because of
        // its own serial, hence the case with direktID.
        int id;
        bool uygun;
    } direktler[] = {
        {"an empty serial", 1, vida, QStringLiteral(" "), 0, false},
        {"a sale never bought", 0, vida, QStringLiteral("ESKİ-SATIŞ"), 0, true},
        {"a sale already sold", 0, vida, QStringLiteral("D-1"), 0, false},
        {"the stored row again", 1, vida, QStringLiteral("D-1"), direktID, true},
        {"a purchase on another card", 1, somun, QStringLiteral("D-1"), 0, true},
    };
    // By now D-1 is bought and sold, both on the first card. A sale without any purchase passes, a
    // second sale does not, the same serial is free on another card, and a serial of blanks counts
    // as empty.
    for (const Direkt& d : direktler) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(SeriNoDirektEklenebilir(b(), d.islem, d.stok, d.no, d.id).tamam(), d.uygun);
    }
    seri(QStringLiteral("D-2"), {{QStringLiteral("DirektGiris"), true}, {QStringLiteral("StokID"), vida}, {QStringLiteral("IslemKodu"), 1}});
    // D-2 is bought and unsold, and id 0 makes this a new entry, so the purchase already stored is
    // what refuses it.
    EXPECT_EQ(SeriNoDirektEklenebilir(b(), 1, vida, QStringLiteral("D-2"), 0).mesaj,
              QStringLiteral("Seri Numarası zaten alış yapılmış.."));
    // The recompute keeps the direct rows.
    ASSERT_TRUE(SeriNoDurumHesapla(b()).tamam());
    // D-1 and D-2. Neither points to a movement, so a recompute that ignored the flag could take
    // them for rows whose movement is gone.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1StokSeriNoHareket Where DirektGiris=?").arg(kDP), {true}).toInt(), 2);

    // The name has to match in full: "ACME" does not find "ACME LTD". A deleted customer and an
    // empty name are not found either.
    struct Bul {
        QString ad;
        int id;
        QString bulunan;
    } bul[] = {
        {QStringLiteral("ACME LTD"), acme, QStringLiteral("ACME LTD")},
        {QStringLiteral("ACME"), 0, QString()},
        {QStringLiteral("SİLİNMİŞ"), 0, QString()},
        {QString(), 0, QString()},
    };
    for (const Bul& c : bul) {
        SCOPED_TRACE(c.ad.toStdString());
        const TDegerSonuc<TSeriNoKart> k = SeriNoCariBul(b(), c.ad);
        // Finding nothing is no error: the call still succeeds, with id 0 and an empty name.
        ASSERT_TRUE(k.tamam()) << k.mesaj.toStdString();
        EXPECT_EQ(k.deger.ID, c.id);
        EXPECT_EQ(k.deger.Ad, c.bulunan);
    }
    EXPECT_EQ(SeriNoStokBul(b(), QStringLiteral("SOMUN M6")).deger.ID, somun);
}

VN_DB_TEST_SUITE(SeriNoListeKuraliTest);

}  // namespace
