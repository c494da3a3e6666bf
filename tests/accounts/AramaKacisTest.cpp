// The search boxes of the accounts windows on both engines: a typed "\",
// "%", "_", "'", "!" or "[" is a letter of the text, never a wildcard or an
// escape, so each search finds exactly the names and descriptions that
// contain it.
#include "CariKartSecFixture.h"

#include "accounts/CariHareketKurali.h"
#include "accounts/CariTopluHareketKurali.h"
#include "accounts/GeriDonusumSQL.h"
#include "accounts/PersKartArama.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/KontrolKurali.h"

#include <algorithm>

namespace {

// AXB, AB and A!B are decoys: a typed A_B with a live underscore would also bring AXB and A!B, and
// a typed A%B with a live percent would bring AB as well. The last name puts a backslash right
// before a percent, where a backslash taken as an escape would change what is found.
const char* const kAdlar[] = {"A\\B", "A%B", "A_B", "O'NEIL", "AXB", "AB", "A!B", "A[B]", "A\\%B"};

class AramaKacisTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // asked for here before the cards are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* ad : kAdlar) {
            const QString a = QString::fromUtf8(ad);
            kart(a);
            // A second card of the same name with CariHesapTurID 1, for the staff lists. The
            // expected lists hold a name once, so a search that mixed the two kinds would show it
            // twice.
            kart(a, {{QStringLiteral("CariHesapTurID"), 1}});
        }
        // Every description on one account, live and deleted.
        hesap = kart(QStringLiteral("HAREKETLER"));
        for (const char* ad : kAdlar)
            for (bool silindi : {false, true})
                ekle(QStringLiteral("Kx_1_1_CariHareket"),
                     {{QStringLiteral("CariID"), hesap}, {QStringLiteral("Aciklama"), QString::fromUtf8(ad)},
                      {QStringLiteral("Borc"), 1}, {QStringLiteral("Silindi"), silindi},
                      {QStringLiteral("Tarih"), QDateTime(QDate(2026, 3, 1), QTime())}});
    }
    // The column's values the statement lists, sorted.
    QStringList liste(const vn::db::Query& q, const QString& alan)
    {
        vn::db::Dataset ds(&db());
        ds.setQuery(q);
        // A function that returns a value cannot use ASSERT, so a failed open is recorded with its
        // SQL and the reading goes on.
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString() << "\n" << q.sql.toStdString();
        QStringList l = sutun(ds, alan);
        l.removeAll(QStringLiteral("HAREKETLER"));
        // Engines may order punctuation differently; sorting here leaves just the contents to
        // compare.
        l.sort();
        return l;
    }
    int hesap = 0;
};

TEST_P(AramaKacisTest, TypedWildcardsAndQuotesFindExactlyTheirRows)
{
    const TBaglam b = baglam();
    const struct {
        const char* yazilan;
        // The names that contain the text, once each: A%B does not find A\%B, because a backslash
        // stands between the A and the percent there, while a single backslash finds both A\B and
        // A\%B.
        QStringList bulunan;
    } durumlar[] = {
        {"\\", {QStringLiteral("A\\%B"), QStringLiteral("A\\B")}},
        {"%", {QStringLiteral("A%B"), QStringLiteral("A\\%B")}},
        {"_", {QStringLiteral("A_B")}},
        {"'", {QStringLiteral("O'NEIL")}},
        {"!", {QStringLiteral("A!B")}},
        {"[B]", {QStringLiteral("A[B]")}},
        {"A_B", {QStringLiteral("A_B")}},
        {"A%B", {QStringLiteral("A%B")}},
        {"\\%", {QStringLiteral("A\\%B")}},
        {"XB", {QStringLiteral("AXB")}},
    };
    for (const auto& d : durumlar) {
        const QString yazilan = QString::fromUtf8(d.yazilan);
        SCOPED_TRACE(d.yazilan);
        QStringList beklenen = d.bulunan;
        beklenen.sort();

        // The account picker and cards window, the staff lists.
        TCariAramaSecenekleri s;
        s.AraBul = yazilan;
        EXPECT_EQ(liste(TCariKartArama::AramaSQL(b, s, QStringLiteral("CariID, Unvan")).deger, QStringLiteral("Unvan")),
                  beklenen);
        TPersAramaSecenekleri p;
        p.AraBul = yazilan;
        EXPECT_EQ(liste(TPersKartArama::AramaSQL(b, p, TPersPencere::Kartlar, QStringLiteral("CariID, Unvan")).deger,
                        QStringLiteral("Unvan")),
                  beklenen);
        // The movements window's account list.
        TCariListeSecenekleri l;
        l.Arama.AraBul = yazilan;
        EXPECT_EQ(liste(CariListeSQL(l, QStringLiteral("CariID, Unvan"), b.tur, b.onEk), QStringLiteral("Unvan")),
                  beklenen);
        // The account combo boxes.
        const auto satirlar = TKontrolKurali::ComboSatirlari(b, TKontrolKurali::TComboTuru::Cari, CLTCari,
                                                             QStringLiteral("Unvan"), vn::db::DataType::String,
                                                             QStringLiteral("CariID"), yazilan, 50);
        // A failed result has no rows to compare, so the whole test stops here instead of going on
        // to the next search.
        ASSERT_TRUE(satirlar) << satirlar.mesaj.toStdString();
        QStringList combo;
        for (const auto& r : satirlar.deger)
            combo << r.metin;
        combo.sort();
        EXPECT_EQ(combo, beklenen);

        // The descriptions: one account's movements, many accounts', the deleted ones.
        TCariHareketListeSecenekleri h;
        h.CariID = hesap;
        h.AciklamaAra = yazilan;
        EXPECT_EQ(liste(CariHareketListeSQL(h, QStringLiteral("Aciklama"), b.tur, b.onEk), QStringLiteral("Aciklama")),
                  beklenen);
        TCariTopluHareketSecenekleri t;
        t.Aciklama = yazilan;
        EXPECT_EQ(liste(CariTopluHareketSQL(t, QStringLiteral("Aciklama"), b.tur, b.onEk), QStringLiteral("Aciklama")),
                  beklenen);
        TGeriDonusumKriteri g;
        g.Aciklama = yazilan;
        EXPECT_EQ(liste(GeriDonusumSQL::Hareketler(g, b.onEk, b.tur), QStringLiteral("Aciklama")), beklenen);
    }
}

VN_DB_TEST_SUITE(AramaKacisTest);

}  // namespace
