// The stock card rules on both engines, on a context with the session of the
// program removed and no dialog scripted: the card saved with the special
// price row being edited in one transaction (both or neither), a new card's
// values, the special prices added, refused and deleted, and the price
// prompt's update of one price column only.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "stock/StokKartKurali.h"

#include <QSqlQuery>

#include <functional>
#include <memory>

namespace {

// Runs the stock card rules against a test database and checks what ends up in the tables. Each
// test seeds rows through the fixture, opens datasets on them, changes those in memory, calls the
// rule and then reads the result back with separate queries. Refusals by the database are made
// with temporary triggers, so these must be created after the seeding and dropped before more rows
// are seeded. The card and its special price rows live in two datasets that the save rule takes
// together.
const QString kSK = QStringLiteral("Kx_1_1_");

class StokKartKuraliTest : public StokKuralTest {
protected:
    // The card as the dialog opens it (0: no row, to add one).
    std::unique_ptr<vn::db::Dataset> kartAc(int StokID)
    {
        auto ds = std::make_unique<vn::db::Dataset>();
        // The card query depends on the engine, so kind() goes in; the special price query below
        // takes no engine.
        ds->setQuery(TStokKartSQL::KartSQL(int(kind()), kSK, StokID));
        ds->setBaseTable(kSK + QStringLiteral("StokKart"));
        const TSonuc s = TFonkDB::Ac(baglam(), *ds);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one. After a failed open the dataset is still handed
        // back.
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        return ds;
    }
    std::unique_ptr<vn::db::Dataset> ozelAc(int StokID)
    {
        auto ds = std::make_unique<vn::db::Dataset>();
        ds->setQuery(TStokKartSQL::OzelFiyatSQL(kSK, StokID));
        const TSonuc s = TFonkDB::Ac(baglam(), *ds);
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        return ds;
    }
    // A trigger that refuses every insert or update of a table.
    void reddet(const QString& tablo)
    {
        // Both dialects raise an error with the text 'red', which the save test looks for in the
        // message. RAISE(ABORT) is the SQLite form; MySQL uses SIGNAL with 45000, its state for
        // user-defined errors.
        const bool yerel = kind() == vn::db::Kind::Local;
        // Each event gets its own trigger, named red_insert and red_update. The names do not
        // contain the table, so a second table cannot be refused until tetikleriKaldir has run.
        for (const char* olay : {"INSERT", "UPDATE"}) {
            const QString ad = QStringLiteral("red_%1").arg(QLatin1String(olay).toString().toLower());
            const QString sql =
                yerel ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'red'); END")
                            .arg(ad, QLatin1String(olay), tablo)
                      : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                       "SET MESSAGE_TEXT = 'red'")
                            .arg(ad, QLatin1String(olay), tablo);
            ASSERT_TRUE(db().exec(sql)) << db().lastError().toStdString();
            // Noted only after the trigger exists, so that the removal drops nothing that was not
            // created.
            m_tetikler << ad;
        }
    }
    void tetikleriKaldir()
    {
        // as_const keeps the loop from detaching the shared list. With no triggers noted the loop
        // does nothing, so the method can be called after every case.
        for (const QString& ad : std::as_const(m_tetikler))
            db().exec(QStringLiteral("DROP TRIGGER ") + ad);
        m_tetikler.clear();
    }
    // Names of the triggers that exist now, filled by reddet and emptied by tetikleriKaldir.
    QStringList m_tetikler;
};

TEST_P(StokKartKuraliTest, CardAndSpecialPriceRowSavedTogetherOrNeither)
{
    const int cari = ekle(kSK + "ChKart", {{QStringLiteral("Unvan"), QStringLiteral("ÖZ KIRTASİYE")}});
    struct Durum {
        const char* ad;
        const char* reddedilen;  // table whose writes a trigger refuses, nullptr none
        bool kartDuzenle, ozelDuzenle;
        TSonuc::Tur tur;
        bool kartHalaDuzenleniyor;  // the card's own post failed
        const char* kayitliAd;      // the card's name in the database after
        double kayitliSatis;        // the special row's sale price after
    };
    // In the third case the card's own post succeeds and the refused row then undoes it, so the
    // card is out of edit state while the table still says KALEM. In the fourth the card's post
    // itself fails: it stays in edit state and the row keeps 4.5.
    const Durum durumlar[] = {
        {"both saved", nullptr, true, true, TSonuc::Tamam, false, "KALEM YENİ", 7.25},
        {"only the row", nullptr, false, true, TSonuc::Tamam, false, "KALEM", 7.25},
        {"row refused: card not stored", "OzelFiyatIskonto", true, true, TSonuc::Hata, false, "KALEM", 4.5},
        {"card refused: row not stored", "StokKart", true, true, TSonuc::Hata, true, "KALEM", 4.5},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new card for each case, since the first case leaves a changed name and price behind.
        // The queries at the end look up this card's id only.
        const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("AlisFiyat1"), 4.5}});
        ekle(kSK + "OzelFiyatIskonto", {{QStringLiteral("CariID"), cari}, {QStringLiteral("StokID"), kart},
                                        {QStringLiteral("Alis1"), 4.5}, {QStringLiteral("Satis1"), 4.5}});
        auto k = kartAc(kart);
        auto o = ozelAc(kart);
        ASSERT_EQ(k->rowCount(), 1);
        ASSERT_EQ(o->rowCount(), 1);
        // The edits stay in the datasets until StokKartKaydet. A dataset that is not in edit state
        // is passed along all the same, as in the case that changes only the row.
        if (d.kartDuzenle) {
            ASSERT_TRUE(k->edit());
            k->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("KALEM YENİ"));
        }
        if (d.ozelDuzenle) {
            ASSERT_TRUE(o->edit());
            o->field(QStringLiteral("Satis1")).setValue(7.25);
        }
        // Has to come after the seeding, because the same triggers would refuse those inserts too.
        if (d.reddedilen)
            reddet(kSK + QLatin1String(d.reddedilen));
        const TSonuc s = StokKartKaydet(baglam(), *k, o.get());
        tetikleriKaldir();
        EXPECT_EQ(s.tur, d.tur) << s.mesaj.toStdString();
        if (d.tur == TSonuc::Hata) {
            EXPECT_EQ(s.baslik, QStringLiteral("Hata"));
            EXPECT_TRUE(s.mesaj.contains(QStringLiteral("red"))) << s.mesaj.toStdString();
        }
        EXPECT_EQ(k->isEditing(), d.kartHalaDuzenleniyor);
        EXPECT_EQ(deger(QStringLiteral("Select StokAdi From ") + kSK + "StokKart Where StokID=?", {kart}).toString(),
                  QString::fromUtf8(d.kayitliAd));
        EXPECT_DOUBLE_EQ(
            deger(QStringLiteral("Select Satis1 From ") + kSK + "OzelFiyatIskonto Where StokID=?", {kart}).toDouble(),
            d.kayitliSatis);
    }
}

TEST_P(StokKartKuraliTest, NewCardValuesAndSave)
{
    // The VAT setting is text. " 8 " is read as 8 despite its spaces, while a word and an empty
    // setting both end up as 18.
    const struct {
        const char* kdvAyari;
        int kdv;
    } ayarlar[] = {{"yirmi", 18}, {" 8 ", 8}, {"", 18}};
    for (const auto& a : ayarlar) {
        SCOPED_TRACE(a.kdvAyari);
        TProgramAyarlari ayar;
        ayar.EdtKDVOran = QString::fromUtf8(a.kdvAyari);
        // The two flags get opposite values, so swapping the purchase and sale columns would fail
        // the checks on columns 5 and 6.
        ayar.cbSTKAlisKDVDahil = false;
        ayar.cbSTKSatisKDVDahil = true;
        // Id 0 matches no card, which gives an open dataset with the columns but no row, ready for
        // append.
        auto k = kartAc(0);
        ASSERT_TRUE(k->append());
        YeniStokKartDegerleri(*k, ayar);
        k->field(QStringLiteral("Barkod")).setValue(QStringLiteral("8690000000123"));
        // A null second dataset means there is no special price row to store, and the card is
        // saved alone.
        const TSonuc s = StokKartKaydet(baglam(), *k, nullptr);
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        // Read from the dataset and not from the table: the save must leave the generated key in
        // the row.
        const int id = k->field(QStringLiteral("StokID")).asInteger();
        ASSERT_GT(id, 0);
        // The table prefix is written out here, so this query has to change together with kSK.
        QSqlQuery q = db().query(QStringLiteral("Select StokAdi, KDVOran, BarkodUzunluk, GarantiSureGun, StokTurKodu, "
                                                "KdvDahilAlisFiyat, KDVDahilSatisFiyat From Kx_1_1_StokKart Where StokID=?"),
                                 {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("YENİ STOK ADI"));
        EXPECT_EQ(q.value(1).toInt(), a.kdv);
        EXPECT_EQ(q.value(2).toInt(), 13);
        EXPECT_EQ(q.value(3).toInt(), 360);
        EXPECT_EQ(q.value(4).toInt(), 0);
        EXPECT_FALSE(q.value(5).toBool());
        EXPECT_TRUE(q.value(6).toBool());
    }
    // No card: refused, nothing to tell.
    vn::db::Dataset kapali;
    const TSonuc s = StokKartKaydet(baglam(), kapali, nullptr);
    EXPECT_FALSE(s.tamam());
    EXPECT_TRUE(s.mesaj.isEmpty());
}

TEST_P(StokKartKuraliTest, SpecialPricesAddedOncePerAccountAndDeleted)
{
    // The purchase and sale prices differ on purpose. A special sale price of 4.5 can then only
    // have come from the purchase price, not from the 9.
    const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("AlisFiyat1"), 4.5}, {QStringLiteral("SatisFiyat1"), 9}});
    const int oz = ekle(kSK + "ChKart", {{QStringLiteral("Unvan"), QStringLiteral("ÖZ KIRTASİYE")}});
    const int ay = ekle(kSK + "ChKart", {{QStringLiteral("Unvan"), QStringLiteral("AY KİTAP")}});
    auto k = kartAc(kart);
    auto o = ozelAc(kart);
    const auto sayi = [&] {
        return deger(QStringLiteral("Select Count(*) From ") + kSK + "OzelFiyatIskonto Where StokID=?", {kart}).toInt();
    };
    // The order matters: the second step repeats the account of the first and is refused for that
    // reason, while the third shows that another account can still be added to the same card.
    const struct {
        int cari;
        const char* unvan;
        bool eklenir;
    } adimlar[] = {{oz, "ÖZ KIRTASİYE", true}, {oz, "ÖZ KIRTASİYE", false}, {ay, "AY KİTAP", true}};
    for (const auto& a : adimlar) {
        SCOPED_TRACE(a.unvan);
        const TDegerSonuc<int> s = OzelFiyatEkle(baglam(), *o, *k, a.cari, QString::fromUtf8(a.unvan));
        if (!a.eklenir) {
            EXPECT_EQ(s.tur, TSonuc::Red);
            EXPECT_EQ(s.mesaj, QStringLiteral("Bu STOK,  Cari için önceden özel iskonto belirlenmiş.  "));
            // A refusal carries 0 in place of a row id; a success carries the new row's CIskID,
            // used for the query below.
            EXPECT_EQ(s.deger, 0);
            continue;
        }
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        ASSERT_GT(s.deger, 0);
        QSqlQuery q = db().query(QStringLiteral("Select CariID, CariUnvan, StokID, StokAdi, Alis1, Satis1 From "
                                                "Kx_1_1_OzelFiyatIskonto Where CIskID=?"),
                                 {s.deger});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), a.cari);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(a.unvan));
        EXPECT_EQ(q.value(2).toInt(), kart);
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("KALEM"));
        // Both start at the purchase price.
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 4.5);
        EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 4.5);
    }
    EXPECT_EQ(sayi(), 2);

    // A row being edited is stored before the next is added.
    ASSERT_TRUE(o->edit());
    o->field(QStringLiteral("Satis1")).setValue(6.0);
    const int uc = ekle(kSK + "ChKart", {{QStringLiteral("Unvan"), QStringLiteral("ÜÇ")}});
    ASSERT_TRUE(OzelFiyatEkle(baglam(), *o, *k, uc, QStringLiteral("ÜÇ")).tamam());
    // The test never posts the edit itself, so a stored 6 shows that OzelFiyatEkle did. The new
    // row cannot account for it, as it starts at 4.5.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From ") + kSK + "OzelFiyatIskonto Where Satis1=6").toInt(), 1);

    ASSERT_TRUE(OzelFiyatSil(*o).tamam());
    // Two rows from the loop and one for the third account make three; the delete takes one, the
    // current row of the dataset.
    EXPECT_EQ(sayi(), 2);
    vn::db::Dataset bos;
    // A dataset that was never opened has no row to delete, and nothing is told.
    EXPECT_TRUE(OzelFiyatSil(bos).mesaj.isEmpty());
}

TEST_P(StokKartKuraliTest, PricePromptWritesOnlyAPriceColumn)
{
    const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("AlisFiyat1"), 4.5}, {QStringLiteral("SatisFiyat1"), 9}});
    // A second card, to show at the end that the update is limited to the card asked for.
    const int diger = stok(QStringLiteral("SİLGİ"), {{QStringLiteral("SatisFiyat1"), 2}});
    // A column name cannot be bound as a parameter, so the rule has to compare it with the names
    // it accepts. "SatisFiyat1=0, StokAdi" starts with a valid price column and is still refused,
    // so the whole name must match.
    const struct {
        const char* alan;
        bool yazilir;
    } alanlar[] = {{"SatisFiyat1", true},  {"AlisFiyat1", true},        {"SatisFiyatPerakende", true},
                   {"StokAdi", false},     {"SatisFiyat1=0, StokAdi", false}, {"", false}};
    double fiyat = 10;
    for (const auto& a : alanlar) {
        SCOPED_TRACE(a.alan);
        const QString alan = QString::fromLatin1(a.alan);
        // A new price for each step, 11.25, then 12.5, then 13.75, so that a value left by an
        // earlier step cannot pass for the one just written.
        fiyat += 1.25;
        const TSonuc s = StokFiyatGuncelle(baglam(), kart, alan, fiyat);
        EXPECT_EQ(s.tamam(), a.yazilir);
        // A refused column gives no message; for an accepted one the message is not checked.
        EXPECT_TRUE(a.yazilir || s.mesaj.isEmpty());
        if (a.yazilir) {
            EXPECT_DOUBLE_EQ(
                deger(QStringLiteral("Select ") + alan + QStringLiteral(" From ") + kSK + "StokKart Where StokID=?", {kart})
                    .toDouble(),
                fiyat);
        }
    }
    EXPECT_EQ(deger(QStringLiteral("Select StokAdi From ") + kSK + "StokKart Where StokID=?", {kart}).toString(),
              QStringLiteral("KALEM"));
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select SatisFiyat1 From ") + kSK + "StokKart Where StokID=?", {diger}).toDouble(), 2);
    // The column is valid here, so the refusal comes from the card id 0.
    EXPECT_FALSE(StokFiyatGuncelle(baglam(), 0, QStringLiteral("SatisFiyat1"), 1).tamam());
}

// TEST_P only defines test patterns; gtest runs them once the suite is instantiated with its
// parameters.
VN_DB_TEST_SUITE(StokKartKuraliTest);

}  // namespace
