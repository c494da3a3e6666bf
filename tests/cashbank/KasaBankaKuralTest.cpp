// The rules of boxes and banks on both engines: the balance of a place, the
// card list's sums and search, the place lists, storing a movement, the
// money transfer with its refusals and its rollback, and amounts that could
// break a balance refused by every rule that stores one.
#include "KasaBankaFixture.h"

#include "cashbank/CekSenet.h"
#include "cashbank/KasaBanka.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The range asked for in the balance cases, 10 to 20 March 2024. Rows on either of these two days
// count as inside it.
const QDate kBas(2024, 3, 10);
const QDate kBit(2024, 3, 20);

// Holds the places and movements shared by the rule tests. The expected sums further down are
// added up by hand from these rows, so a row added or changed in SetUp shifts them.
class KasaBankaKuralTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        merkez = kasa(QStringLiteral("MERKEZ KASA TEST"));
        sube = kasa(QStringLiteral("ŞUBE KASASI"));
        sifir = kasa(QStringLiteral("SIFIR KASA"));
        bos = kasa(QStringLiteral("BOŞ KASA"));
        eksik = kasa(QStringLiteral("EKSİK KASA"));
        ziraat = banka(QStringLiteral("ZİRAAT"));
        silinmis = kasa(QStringLiteral("SİLİNMİŞ KASA"), {{QStringLiteral("Silindi"), true}});

        // Writes a movement of kind 1, a box. Borc is money going out and Alacak money coming in,
        // so a row with 30 and 0 lowers the balance by 30.
        const auto h = [this](int id, double borc, double alacak, const QDate& gun, QVariantMap ek = {}) {
            return hareket(1, id, borc, alacak, gun, ek);
        };
        h(merkez, 0, 100, QDate(2024, 3, 5));                 // before the range
        h(merkez, 0, 50, kBas);                               // on the start day
        h(merkez, 30, 0, QDate(2024, 3, 15));
        h(merkez, 20, 0, kBit, {{QStringLiteral("OdemeTarihi"), QDateTime(kBit, QTime(23, 0))}});  // late on the end day
        h(merkez, 0, 40, QDate(2024, 3, 21));                 // after the range
        h(merkez, 5, 0, QDate(2024, 3, 25));
        h(merkez, 0, 1000, QDate(2024, 3, 5), {{QStringLiteral("Silindi"), true}});
        h(merkez, 0, 500, QDate(2024, 3, 15), {{QStringLiteral("HareketTurKodu"), 100}});  // a document naming the box
        h(merkez, 0, 70, QDate(2024, 3, 1), {{QStringLiteral("HareketTurKodu"), 5}});      // a cheque collected into it
        hareket(2, merkez, 0, 999, QDate(2024, 3, 12));       // a bank row with the box's number
        h(sube, 0, 7, QDate(2024, 3, 12));
        // In comes 10 + 0.1 + 0.2 and out goes 10 + 0.3, a balance of 0, although in binary
        // floating point 0.1 + 0.2 is not exactly 0.3. The status must still read "---" and not
        // report a tiny surplus.
        h(sifir, 10, 10, QDate(2024, 3, 12));
        h(sifir, 0, 0.1, QDate(2024, 3, 12));
        h(sifir, 0, 0.2, QDate(2024, 3, 12));
        h(sifir, 0.3, 0, QDate(2024, 3, 12));
        h(eksik, 25, 0, QDate(2024, 3, 12));
        hareket(2, ziraat, 0, 300, QDate(2024, 3, 12));
    }

    int merkez = 0, sube = 0, sifir = 0, bos = 0, eksik = 0, ziraat = 0, silinmis = 0;
};

// Runs the balance rule over a table of cases and reads its single result row: the sums in and
// out, the balance, the parts before and after the range, and a status text. A range does not
// narrow the main sums, so the first box gives 205 with and without one.
TEST_P(KasaBankaKuralTest, BalanceOfAPlace)
{
    using O = std::optional<double>;
    struct Durum {
        const char* ad;
        int tur;
        int KasaBankaID;  // -1: every place of the kind
        bool aralik;
        double giren, cikan, kalan;
        O onceGiren, onceCikan, sonraGiren, sonraCikan;
        const char* durum;
        double bakiyeGiren, bakiyeCikan;
    };
    // Negative keys cannot clash with real row numbers; idler turns each into the number its place
    // got in SetUp. They begin at -2 because -1 already means every place of the kind.
    const int MERKEZ = -2, SUBE = -3, SIFIR = -4, BOS = -5, EKSIK = -6, ZIRAAT = -7;
    // The first box takes in 100 + 50 + 40 + 70 = 260 and pays out 30 + 20 + 5 = 55. Before 10
    // March lie 100 + 70 = 170, after 20 March 40 in and 5 out. Upside down, the range starts on
    // 21 March and ends on 10 March, so the two parts overlap: 220 in and 50 out before the start,
    // 40 in and 55 out after the end. Every box gives 205 + 7 + 0 - 25 = 187. Every bank gives 300
    // + 999 = 1299, since the row with the box's number counts by its kind.
    const Durum durumlar[] = {
        // Deleted rows, kinds of 100 and above and the bank row out; the cheque in; the
        // start and end days neither carried in nor after.
        {"box with a range", 1, MERKEZ, true, 260, 55, 205, 170, 0, 40, 5, "NAKİT VAR", 205, 0},
        {"a range upside down", 1, MERKEZ, true, 260, 55, 205, 220, 50, 40, 55, "NAKİT VAR", 205, 0},
        {"box without a range", 1, MERKEZ, false, 260, 55, 205, O(), O(), O(), O(), "NAKİT VAR", 205, 0},
        {"every box", 1, -1, false, 0, 0, 187, O(), O(), O(), O(), "NAKİT VAR", 187, 0},
        {"another box", 1, SUBE, true, 7, 0, 7, O(), O(), O(), O(), "NAKİT VAR", 7, 0},
        {"a balance of 0", 1, SIFIR, false, 10.3, 10.3, 0, O(), O(), O(), O(), "---", 0, 0},
        {"no movement", 1, BOS, true, 0, 0, 0, O(), O(), O(), O(), "---", 0, 0},
        {"short of money", 1, EKSIK, false, 0, 25, -25, O(), O(), O(), O(), "EKSİK BAKİYE", 0, 25},
        {"a bank", 2, ZIRAAT, true, 300, 0, 300, O(), O(), O(), O(), "NAKİT VAR", 300, 0},
        {"every bank", 2, -1, false, 1299, 0, 1299, O(), O(), O(), O(), "NAKİT VAR", 1299, 0},
    };
    const QHash<int, int> idler{{MERKEZ, merkez}, {SUBE, sube}, {SIFIR, sifir}, {BOS, bos}, {EKSIK, eksik}, {ZIRAAT, ziraat}};
    vn::db::Dataset HSBKasaBakiye;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The rule takes 0 as every place of the kind. For those cases giren and cikan in the
        // table are not read, only the balance and the status columns.
        const int id = d.KasaBankaID == -1 ? 0 : idler.value(d.KasaBankaID);
        // The case is recognised by its text, so the name here and the one in the table must stay
        // equal; otherwise it would run with the usual range.
        const bool ters = QLatin1String(d.ad) == QLatin1String("a range upside down");
        ASSERT_TRUE(fnkHesaplaKasaBakiye(baglam(), HSBKasaBakiye, d.tur, id, d.aralik,
                                         ters ? QDate(2024, 3, 21) : kBas, ters ? kBas : kBit));
        ASSERT_EQ(HSBKasaBakiye.recordCount(), 1);
        const auto f = [&](const char* ad) -> vn::db::Field& { return HSBKasaBakiye.field(QLatin1String(ad)); };
        if (d.KasaBankaID == -1) {
            // Every place of the kind: the balance.
            EXPECT_NEAR(f("KalanTutar").asFloat(), d.kalan, 0.001);
        } else {
            EXPECT_NEAR(f("GirenTutar").asFloat(), d.giren, 0.001);
            EXPECT_NEAR(f("CikanTutar").asFloat(), d.cikan, 0.001);
            EXPECT_NEAR(f("KalanTutar").asFloat(), d.kalan, 0.001);
        }
        const std::pair<const char*, O> tasinan[] = {{"HSB_OncekiBakiyeGiren", d.onceGiren},
                                                     {"HSB_OncekiBakiyeCikan", d.onceCikan},
                                                     {"HSB_SonrakiBakiyeGiren", d.sonraGiren},
                                                     {"HSB_SonrakiBakiyeCikan", d.sonraCikan}};
        for (const auto& [ad, beklenen] : tasinan) {
            SCOPED_TRACE(ad);
            // With a range, an empty optional in the table means that the case does not check that
            // sum, as in the rows for another box and for a bank.
            if (!d.aralik) {
                EXPECT_TRUE(f(ad).isNull());  // not 0
            } else if (beklenen) {
                EXPECT_NEAR(f(ad).asFloat(), *beklenen, 0.001);
            }
        }
        EXPECT_EQ(f("HSBBakiyeDurum").asString(), QString::fromUtf8(d.durum));
        EXPECT_NEAR(f("HSBBakiyeGiren").asFloat(), d.bakiyeGiren, 0.001);
        EXPECT_NEAR(f("HSBBakiyeCikan").asFloat(), d.bakiyeCikan, 0.001);
    }
}

// Checks which places the card list returns for a search text, and the sums it shows for a place.
// These sums are wider than those of the balance rule: documents of kind 100 and above count here
// too.
TEST_P(KasaBankaKuralTest, CardListSumsEveryKindAndFindsByPartOfTheName)
{
    // Created last, so it stands last in the expected lists, even after the deleted box: the order
    // is that of creation, not of the name.
    kasa(QStringLiteral("ŞUBE KASASI"));  // a second box of the same name
    struct Durum {
        const char* ad;
        int tur;
        bool silinmisler;
        const char* ara;
        QStringList adlar;  // in the list, in order (among the test's places)
    };
    const Durum durumlar[] = {
        {"boxes", 1, false, "", {"MERKEZ KASA TEST", "ŞUBE KASASI", "SIFIR KASA", "BOŞ KASA", "EKSİK KASA", "ŞUBE KASASI"}},
        {"with the deleted", 1, true, "KASA",
         {"MERKEZ KASA TEST", "ŞUBE KASASI", "SIFIR KASA", "BOŞ KASA", "EKSİK KASA", "SİLİNMİŞ KASA", "ŞUBE KASASI"}},
        {"same name twice", 1, false, "ŞUBE", {"ŞUBE KASASI", "ŞUBE KASASI"}},
        {"a quote in the text", 1, false, "O'NEIL", {}},
        {"banks", 2, false, "ZİRAAT", {"ZİRAAT"}},
    };
    vn::db::Dataset ds(&db());
    // The fields are declared before any query is built, because AdoAlanListesi is given this
    // dataset to make the column list from.
    for (const char* a : {"KasaBankaID", "KasaBankaAdi", "KasaBankaTuru", "Silindi"})
        ds.addDataField(QLatin1String(a));
    for (const char* a : {"TT_BorcCikan", "TT_AlacakGiren", "TT_KalanTutar"})
        ds.addDataField(QLatin1String(a), vn::db::DataType::Float);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ds.close();
        ds.setQuery(KasaKartListeSQL(d.tur, d.silinmisler, QString::fromUtf8(d.ara), AdoAlanListesi(ds), Oturum().TabloOnEki,
                                     Oturum().VeriTabaniTuru));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        // removeAll compares whole strings, so taking out the seeded MERKEZ KASA leaves MERKEZ
        // KASA TEST in the list.
        QStringList adlar = sutun(ds, QStringLiteral("KasaBankaAdi"));
        // The seeded places of an empty company are no part of the case.
        adlar.removeAll(QStringLiteral("MERKEZ KASA"));
        adlar.removeAll(QStringLiteral("XXX BANKASI"));
        EXPECT_EQ(adlar, d.adlar);
    }
    // Every kind counts in the card sums, deleted movements and other kinds of place do not.
    ds.close();
    // In is the 260 of the balance test plus the 500 of the kind 100 document, 760; out is 55,
    // which leaves 705. The deleted 1000 and the bank row of 999 stay out.
    ds.setQuery(KasaKartListeSQL(1, false, QStringLiteral("MERKEZ KASA TEST"), AdoAlanListesi(ds), Oturum().TabloOnEki,
                                 Oturum().VeriTabaniTuru));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_NEAR(ds.field(QStringLiteral("TT_AlacakGiren")).asFloat(), 760, 0.001);
    EXPECT_NEAR(ds.field(QStringLiteral("TT_BorcCikan")).asFloat(), 55, 0.001);
    EXPECT_NEAR(ds.field(QStringLiteral("TT_KalanTutar")).asFloat(), 705, 0.001);
    // A box without movements shows 0, not nothing.
    ds.close();
    ds.setQuery(KasaKartListeSQL(1, false, QStringLiteral("BOŞ"), AdoAlanListesi(ds), Oturum().TabloOnEki,
                                 Oturum().VeriTabaniTuru));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    ASSERT_EQ(ds.recordCount(), 1);
    // Null is asked for separately, so the case does not depend on what asFloat gives for a null.
    EXPECT_FALSE(ds.field(QStringLiteral("TT_KalanTutar")).isNull());
    EXPECT_EQ(ds.field(QStringLiteral("TT_KalanTutar")).asFloat(), 0.0);
}

// The typed text stands for itself: "%", "_", "[", "!", "\\" and "'" find
// exactly the names holding them.
TEST_P(KasaBankaKuralTest, CardListSearchFindsTheSignsTypedAsThemselves)
{
    // KASAX1 is the near miss for KASA_1: if "_" were read as any one character, the search for
    // A_1 would find both. In the same way an unescaped % would match every name. None of the
    // searches fits a seeded place, so nothing has to be taken out of the results here.
    for (const char* ad : {"A\\B KASA", "100% KASA", "KASA_1", "KASAX1", "O'NEIL KASA", "ÜNLEM! KASA", "[KÖŞE] KASA"})
        kasa(QString::fromUtf8(ad));
    // A doubled backslash in these literals is one character in the text. It needs a case of its
    // own because MySQL uses the backslash as the default escape sign of LIKE.
    const struct {
        const char* ara;
        QStringList adlar;
    } durumlar[] = {
        {"\\", {"A\\B KASA"}},
        {"A\\B", {"A\\B KASA"}},
        {"%", {"100% KASA"}},
        {"_", {"KASA_1"}},
        {"A_1", {"KASA_1"}},
        {"'", {"O'NEIL KASA"}},
        {"!", {"ÜNLEM! KASA"}},
        {"[K", {"[KÖŞE] KASA"}},
    };
    vn::db::Dataset ds(&db());
    for (const char* a : {"KasaBankaID", "KasaBankaAdi"})
        ds.addDataField(QLatin1String(a));
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ara);
        ds.close();
        ds.setQuery(KasaKartListeSQL(1, false, QString::fromUtf8(d.ara), AdoAlanListesi(ds), Oturum().TabloOnEki,
                                     Oturum().VeriTabaniTuru));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        EXPECT_EQ(sutun(ds, QStringLiteral("KasaBankaAdi")), d.adlar);
    }
}

// Unlike the card list search, this query compares the whole name: ŞUBE finds boxes there and
// nothing here.
TEST_P(KasaBankaKuralTest, PlaceListHoldsLivePlacesOfTheKindByExactName)
{
    struct Durum {
        int tur;
        const char* ad;
        QStringList adlar;
    };
    const Durum durumlar[] = {
        {1, "ŞUBE KASASI", {"ŞUBE KASASI"}},
        {1, "ŞUBE", {}},                 // part of a name finds nothing
        {1, "SİLİNMİŞ KASA", {}},        // a deleted box never
        {2, "ZİRAAT", {"ZİRAAT"}},
        {2, "MERKEZ KASA TEST", {}},     // a box is no bank
    };
    vn::db::Dataset ds;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ds.close();
        ds.setQuery(KasaBankaListeSQL(d.tur, QString::fromUtf8(d.ad), Oturum().TabloOnEki));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
        EXPECT_EQ(sutun(ds, QStringLiteral("KasaBankaAdi")), d.adlar);
    }
    ds.close();
    // An empty name lifts the name filter. The seeded places are in the result as well, so the
    // test asks for single names and does not compare the whole list.
    ds.setQuery(KasaBankaListeSQL(1, QString(), Oturum().TabloOnEki));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    const QStringList hepsi = sutun(ds, QStringLiteral("KasaBankaAdi"));
    EXPECT_TRUE(hepsi.contains(QStringLiteral("BOŞ KASA")));
    EXPECT_FALSE(hepsi.contains(QStringLiteral("SİLİNMİŞ KASA")));
    EXPECT_FALSE(hepsi.contains(QStringLiteral("ZİRAAT")));
}

// A code or number that cannot be taken is told, not lost: the field keeps
// its text and the movement is not prepared for storing.
TEST_P(KasaBankaKuralTest, ACodeOrNumberThatCannotBeTakenIsToldAndTheTextStays)
{
    // Blocks inserts for this one code name, so a number of that series cannot be taken while
    // other series still work. The last argument brings its own SQL quotes.
    refuseInserts(QStringLiteral("Kx_1_1_Kodlar"), QStringLiteral("KodAdi"), QStringLiteral("'CariHareketEvrakNo'"));
    TProgramAyarlari ayar;
    ayar.CBKodBolumuBossaKodVer = false;  // a typed code is replaced
    TBaglam b = baglam();
    // The context holds only the address, so ayar has to live at least as long as b.
    b.ayar = &ayar;
    // The first two cases use the blocked series, once with typed text and once with none. The
    // third uses another series and shows that a typed EL-1 is replaced when a code can be taken.
    const struct {
        const char* seri;
        const char* mevcut;
        bool verilir;
    } durumlar[] = {{"CariHareketEvrakNo", "EL-1", false}, {"CariHareketEvrakNo", "", false}, {"KasaKoduTXT", "EL-1", true}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.seri) + " / " + d.mevcut);
        const TDegerSonuc<QString> kod = KasaKodVer(b, QString::fromUtf8(d.mevcut), QString::fromUtf8(d.seri));
        EXPECT_EQ(kod.tamam(), d.verilir);
        if (d.verilir) {
            EXPECT_NE(kod.deger, QString::fromUtf8(d.mevcut));
        } else {
            // A failed attempt still hands back the old text in deger, so a caller that writes it
            // to the field loses nothing.
            EXPECT_EQ(kod.tur, TSonuc::VeriHatasi);
            EXPECT_EQ(kod.deger, QString::fromUtf8(d.mevcut));
        }
    }

    vn::db::Dataset h(&db());
    // No stored row has the number 0, so this opens an empty result that only supplies the columns
    // for append.
    h.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=0"));
    ASSERT_TRUE(h.open()) << h.lastError().toStdString();
    h.append();
    h.field(QStringLiteral("IslemKodu")).setValue(1);
    h.field(QStringLiteral("Tutar")).setValue(50.0);
    // The box is live and the amount is ordinary, so the refusal has to come from the number
    // series, and the message must carry the text of the refused insert.
    const TSonuc s = KasaHareketKaydetHazirla(b, h, KasaBankaTanimi(KBTKasa), merkez, QStringLiteral("MERKEZ KASA TEST"));
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir reddedildi"))) << s.mesaj.toStdString();
    EXPECT_TRUE(h.field(QStringLiteral("EvrakNo")).asString().isEmpty());
}

// A movement goes into a live place of the window's kind, never into none:
// an edited row may keep the place it was stored in, even deleted since.
TEST_P(KasaBankaKuralTest, AMovementIsStoredOnlyInALivePlaceOfItsKind)
{
    // Written straight into the table, since the rule under test refuses a new row in a deleted
    // box. The second deleted box gives this row a place to be moved to that it was not stored in.
    const int eski = hareket(1, silinmis, 0, 20, QDate(2024, 3, 1), {{QStringLiteral("Tutar"), 20}});
    const int baskaSilinmis = kasa(QStringLiteral("ESKİ KASA"), {{QStringLiteral("Silindi"), true}});
    // Choosing nothing (0) gets the message that tells the user to define a place first. A
    // deleted, unknown or wrong-kind place gets the other one, so the text does not tell these
    // three apart.
    const QString yok = QStringLiteral("Ödeme yeri seçilmedi. Seçilen türde tanımlı bir Kasa/Banka yoksa önce "
                                       "Kasa/Banka tanımlayın.");
    const QString silinmisYer = QStringLiteral("Seçilen ödeme yeri bulunamadı ya da silinmiş; listeden yeniden seçin.");
    struct Durum {
        const char* ad;
        int satir;  // 0: a new row
        TKasaBankaTurID tur;
        int yer;
        QString mesaj;  // empty: stored
    };
    const Durum durumlar[] = {
        {"no place (an empty list)", 0, KBTKasa, 0, yok},
        {"a deleted box", 0, KBTKasa, silinmis, silinmisYer},
        {"a bank in the box window", 0, KBTKasa, ziraat, silinmisYer},
        {"a box that is not there", 0, KBTKasa, 999999, silinmisYer},
        {"a live box", 0, KBTKasa, sube, {}},
        {"a live bank", 0, KBTBanka, ziraat, {}},
        {"an edited row moved to another deleted box", eski, KBTKasa, baskaSilinmis, silinmisYer},
        {"an edited row kept in its deleted box", eski, KBTKasa, silinmis, {}},
    };
    TBaglam b = baglam();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int once = deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt();
        vn::db::Dataset h(&db());
        // A new row runs the same query with id 0, which finds nothing, and is then appended; an
        // edited one opens on its stored row.
        h.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=:id"));
        h.setParam(QStringLiteral("id"), d.satir);
        ASSERT_TRUE(h.open()) << h.lastError().toStdString();
        if (d.satir == 0) {
            h.append();
            h.field(QStringLiteral("IslemKodu")).setValue(1);
            h.field(QStringLiteral("Tutar")).setValue(50.0);
        } else {
            ASSERT_TRUE(h.edit());
            h.field(QStringLiteral("Aciklama")).setValue(QStringLiteral("düzeltildi"));
        }
        const TSonuc s = KasaHareketKaydetHazirla(b, h, KasaBankaTanimi(d.tur), d.yer, QStringLiteral("YER"));
        EXPECT_EQ(s.mesaj, d.mesaj);
        EXPECT_EQ(s.tamam(), d.mesaj.isEmpty());
        // The rule prepares the row but does not store it, so the test posts on success and
        // cancels otherwise. The count grows by one only for an accepted new row, as an edit
        // changes its row in place.
        if (s) {
            EXPECT_TRUE(h.post()) << h.lastError().toStdString();
        } else {
            h.cancel();
        }
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(),
                  once + (s && d.satir == 0 ? 1 : 0));
    }
    // One refused move and one accepted edit later, the old row must still be in the deleted box
    // it began in.
    EXPECT_EQ(deger(QStringLiteral("SELECT KasaBankaID FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {eski}).toInt(),
              silinmis);
}

// ---------------------------------------------------------------- transfer

class ParaTransferTest : public KasaBankaKuralTest {
protected:
    // Balance of one place over all its movements, as no range is given. It is read through the
    // balance rule and not by a sum of its own, so a transfer row stored with a wrong kind would
    // show up here as a wrong balance.
    double kalan(int tur, int id)
    {
        vn::db::Dataset b;
        EXPECT_TRUE(fnkHesaplaKasaBakiye(baglam(), b, tur, id, false, {}, {}));
        return b.field(QStringLiteral("KalanTutar")).asFloat();
    }
    // Runs a transfer with a fixed date and fixed texts. The texts hold quotes, a semicolon and
    // two dashes, signs that mean something in SQL, and must come back from the table unchanged.
    TDegerSonuc<TTransferKaydi> transfer(int kTur, int kID, int hTur, int hID, double tutar)
    {
        TParaTransferi t;
        t.KaynakTuru = kTur;
        t.KaynakID = kID;
        t.HedefTuru = hTur;
        t.HedefID = hID;
        t.Tarih = QDate(2024, 4, 2);
        t.Tutar = tutar;
        t.KaynakAciklama = QStringLiteral("O'NEIL \"gönderildi\"");
        t.HedefAciklama = QStringLiteral("alındı; --");
        return ParaTransferEt(baglam(), t);
    }
    int ziraat2 = 0;
};

TEST_P(ParaTransferTest, WritesTwoLinkedRowsThatMoveTheBalances)
{
    struct Durum {
        const char* ad;
        int kTur;
        // A pointer and not a number: the table is built before ziraat2 gets its value, so a copy
        // would hold 0 and the bank to bank case would have no target.
        int* kID;
        int hTur;
        int* hID;
        double tutar;
    };
    // The cases build on each other, so each balance is read just before its own transfer. The
    // first box starts at 205, falls to -45 after 250 and to -145.5 after 100.5: a transfer may
    // take out more than the box holds. The first bank goes from 300 to 400.5, then 360.5, then
    // 348.25.
    const Durum durumlar[] = {
        {"box to box", 1, &merkez, 1, &sube, 250},
        {"box to bank", 1, &merkez, 2, &ziraat, 100.5},
        {"bank to bank", 2, &ziraat, 2, &ziraat2, 40},
        {"bank to box", 2, &ziraat, 1, &bos, 12.25},
    };
    ziraat2 = banka(QStringLiteral("HALK"));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const double kOnce = kalan(d.kTur, *d.kID), hOnce = kalan(d.hTur, *d.hID);
        const TDegerSonuc<TTransferKaydi> sonuc = transfer(d.kTur, *d.kID, d.hTur, *d.hID, d.tutar);
        ASSERT_TRUE(sonuc) << sonuc.mesaj.toStdString();
        EXPECT_EQ(sonuc.mesaj, QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ."));
        const TTransferKaydi& s = sonuc.deger;
        EXPECT_NEAR(kalan(d.kTur, *d.kID), kOnce - d.tutar, 0.001);
        EXPECT_NEAR(kalan(d.hTur, *d.hID), hOnce + d.tutar, 0.001);
        // Sorting by IslemKodu puts the outgoing row (0) before the incoming one (1), the order in
        // which beklenen lists them.
        QSqlQuery q = db().query(QStringLiteral(
                                     "SELECT CariHareketID, IslemKodu, OdemeKodu, KasaBankaID, Borc, Alacak, Tutar, "
                                     "IslemTuru, OdemeSekli, HareketTurKodu, Silindi, TransferKarsiHareketID, Aciklama, "
                                     "CariID, EvrakNo FROM Kx_1_1_CariHareket WHERE CariHareketID IN (?, ?) ORDER BY IslemKodu"),
                                 {s.kaynakHareketID, s.hedefHareketID});
        // The amount stands in Borc on the source row and in Alacak on the target row, while Tutar
        // holds it on both without a direction. Each row names the other's number in
        // TransferKarsiHareketID.
        const std::tuple<int, int, int, double, double, const char*, int, const char*> beklenen[] = {
            {s.kaynakHareketID, 0, d.kTur, d.tutar, 0, "ÇIKIŞ", s.hedefHareketID, "O'NEIL \"gönderildi\""},
            {s.hedefHareketID, 1, d.hTur, 0, d.tutar, "GİRİŞ", s.kaynakHareketID, "alındı; --"},
        };
        for (const auto& [id, islem, odeme, borc, alacak, islemTuru, karsi, aciklama] : beklenen) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), id);
            EXPECT_EQ(q.value(1).toInt(), islem);
            EXPECT_EQ(q.value(2).toInt(), odeme);
            EXPECT_EQ(q.value(3).toInt(), islem == 0 ? *d.kID : *d.hID);
            EXPECT_DOUBLE_EQ(q.value(4).toDouble(), borc);
            EXPECT_DOUBLE_EQ(q.value(5).toDouble(), alacak);
            EXPECT_DOUBLE_EQ(q.value(6).toDouble(), d.tutar);
            EXPECT_EQ(q.value(7).toString(), QString::fromUtf8(islemTuru));
            EXPECT_EQ(q.value(8).toString(), QStringLiteral("KASA/BANKA"));
            // A kind of 0 lies below 100, so the balance rule counts both rows.
            EXPECT_EQ(q.value(9).toInt(), 0);
            EXPECT_EQ(q.value(10).toInt(), 0);
            EXPECT_EQ(q.value(11).toInt(), karsi);
            EXPECT_EQ(q.value(12).toString(), QString::fromUtf8(aciklama));
            EXPECT_EQ(q.value(13).toInt(), 0);  // no account
            EXPECT_TRUE(q.value(14).toString().isEmpty());  // no document number
        }
    }
}

TEST_P(ParaTransferTest, RefusesNoPlaceTheSamePlaceAndBadAmountsAndRollsBackAFailedTarget)
{
    const qint64 satirlar = deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toLongLong();
    const QString tanimlayin = QStringLiteral(" Seçilen türde tanımlı bir Kasa/Banka yoksa önce Kasa/Banka tanımlayın.");
    const QString yeniden = QStringLiteral(" bulunamadı ya da silinmiş; listeden yeniden seçin.");
    // The order of the checks shows in the messages. With both lists empty the two places are
    // equal in kind and number, yet the missing source is told and not the sameness. ZİRAAT given
    // with kind 1 counts as not found, because a number is valid only together with its kind.
    const struct {
        const char* ad;
        int kTur, kaynak, hTur, hedef;
        double tutar;
        QString mesaj;
    } redler[] = {
        {"the same place", 1, merkez, 1, merkez, 10, QStringLiteral("Kaynak ve hedef kasa aynı olamaz.")},
        {"zero", 1, merkez, 1, sube, 0, QStringLiteral("Aktarma tutarı Sıfır (0) olamaz.")},
        {"below zero", 1, merkez, 1, sube, -5, QStringLiteral("Aktarma tutarı eksi olamaz.")},
        // An empty list chooses nothing: no leg may go to place 0.
        {"no target", 1, merkez, 2, 0, 10, QStringLiteral("Paranın gönderileceği Kasa/Banka seçilmedi.") + tanimlayin},
        {"no source", 2, 0, 1, merkez, 10, QStringLiteral("Paranın alınacağı Kasa/Banka seçilmedi.") + tanimlayin},
        {"both lists empty", 2, 0, 2, 0, 10, QStringLiteral("Paranın alınacağı Kasa/Banka seçilmedi.") + tanimlayin},
        {"a deleted target", 1, merkez, 1, silinmis, 10, QStringLiteral("Paranın gönderileceği Kasa/Banka") + yeniden},
        {"a target of another kind", 1, merkez, 1, ziraat, 10, QStringLiteral("Paranın gönderileceği Kasa/Banka") + yeniden},
        {"a deleted source", 1, silinmis, 2, ziraat, 10, QStringLiteral("Paranın alınacağı Kasa/Banka") + yeniden},
    };
    for (const auto& r : redler) {
        SCOPED_TRACE(r.ad);
        const TDegerSonuc<TTransferKaydi> s = transfer(r.kTur, r.kaynak, r.hTur, r.hedef, r.tutar);
        EXPECT_FALSE(s);
        // Red is the result for a request the rule turns down; the overlong text and the failed
        // insert further down give VeriHatasi.
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_EQ(s.mesaj, r.mesaj);
    }
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toLongLong(), satirlar);

    // A description longer than its column: refused alike on every engine, naming it, nothing kept.
    TParaTransferi uzun;
    uzun.KaynakID = merkez;
    uzun.HedefID = sube;
    uzun.Tarih = QDate(2024, 4, 2);
    uzun.Tutar = 10;
    uzun.KaynakAciklama = QStringLiteral("kısa");
    // 300 letters Ş take 600 bytes in UTF-8, so the 300 in the message shows that characters are
    // counted. Only the target's text is too long, so a source row kept on its own would show in
    // the row count.
    uzun.HedefAciklama = QString(300, u'Ş');
    const TDegerSonuc<TTransferKaydi> u = ParaTransferEt(baglam(), uzun);
    EXPECT_EQ(u.tur, TSonuc::VeriHatasi);
    EXPECT_EQ(u.mesaj, QStringLiteral("'Aciklama' alanı en çok 225 karakter olabilir; 300 karakter yazıldı."));
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toLongLong(), satirlar);

    // The target's insert fails: the source row must not stay.
    const auto kaldir = girisYazilamasin();
    const double kOnce = kalan(1, merkez), hOnce = kalan(2, ziraat);
    // The trigger lets the outgoing row through and stops the incoming one, so a source row
    // already written has to be rolled back.
    const TDegerSonuc<TTransferKaydi> s = transfer(1, merkez, 2, ziraat, 75);
    kaldir();
    EXPECT_FALSE(s);
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("hedef yazilamadi"))) << s.mesaj.toStdString();
    EXPECT_TRUE(s.sql.contains(QStringLiteral("Insert Into"), Qt::CaseInsensitive)) << s.sql.toStdString();
    // A number for the source row must not be handed out, as no such row is left in the table.
    EXPECT_EQ(s.deger.kaynakHareketID, 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toLongLong(), satirlar);
    EXPECT_NEAR(kalan(1, merkez), kOnce, 0.001);
    EXPECT_NEAR(kalan(2, ziraat), hOnce, 0.001);
}

// Every rule that stores an amount of a place refuses one that could break a
// balance, and stores nothing for it: the transfer (never below zero), the
// cash movement (below zero allowed) and the cheque or note.
TEST_P(ParaTransferTest, AmountsThatCouldBreakABalanceAreRefusedByEveryRuleAndStoreNothing)
{
    // NaN answers false to every less-than or greater-than comparison, so a check made only of a
    // lower and an upper limit, each refusing on true, would let it pass.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString sayiDegil = QStringLiteral("%1 geçerli bir sayı değil.");
    const QString buyuk = QStringLiteral("%1 çok büyük; en çok 10.000.000.000.000 olabilir.");
    const QString eksi = QStringLiteral("%1 eksi olamaz.");
    struct Durum {
        const char* ad;
        double tutar;
        QString transfer, hareket, evrak;  // the refusal of each rule with its name in %1; empty: stored
    };
    // The limit of 1e13 is itself allowed and applies to the size whatever the sign:
    // -99999999999999 is told as too large, while -5 is told as negative where the rule forbids
    // that. Infinity counts as no valid number and not as one too large. 0.005 shows that an
    // amount is not rounded to two decimals on its way into the table.
    const Durum durumlar[] = {
        {"1e308", 1e308, buyuk, buyuk, buyuk},
        {"NaN", nan, sayiDegil, sayiDegil, sayiDegil},
        {"inf", inf, sayiDegil, sayiDegil, sayiDegil},
        {"-inf", -inf, sayiDegil, sayiDegil, sayiDegil},
        {"-5", -5, eksi, {}, eksi},
        {"99999999999999", 99999999999999.0, buyuk, buyuk, buyuk},
        {"-99999999999999", -99999999999999.0, buyuk, buyuk, buyuk},
        {"0,005", 0.005, {}, {}, {}},
        {"1.234,56", 1234.56, {}, {}, {}},
        {"10.000.000.000.000", 1e13, {}, {}, {}},
    };
    const TBaglam b = baglam();
    const int cari = kart(QStringLiteral("ÇEK SAHİBİ"));
    const auto satirlar = [&] { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); };
    // An empty template stays empty and so equals the empty message of an accepted movement or
    // cheque. A transfer has a success text, which is chosen at its own comparison.
    const auto red = [](const QString& mesaj, const char* ad) {
        return mesaj.isEmpty() ? QString() : mesaj.arg(QString::fromUtf8(ad));
    };
    const auto tutar = [&](int id) {
        return deger(QStringLiteral("SELECT Tutar FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toDouble();
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The transfer.
        int once = satirlar();
        const TDegerSonuc<TTransferKaydi> t = transfer(1, merkez, 1, sube, d.tutar);
        EXPECT_EQ(t.mesaj, d.transfer.isEmpty() ? QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ.")
                                                : red(d.transfer, "Aktarma tutarı"));
        // An accepted transfer adds two rows, while an accepted movement or cheque below adds one.
        EXPECT_EQ(satirlar(), once + (t ? 2 : 0));
        if (t) {
            EXPECT_EQ(tutar(t.deger.hedefHareketID), d.tutar);
        }

        // A cash movement.
        once = satirlar();
        vn::db::Dataset h(&db());
        h.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=0"));
        ASSERT_TRUE(h.open()) << h.lastError().toStdString();
        h.append();
        h.field(QStringLiteral("IslemKodu")).setValue(1);
        h.field(QStringLiteral("Tutar")).setValue(d.tutar);
        const TSonuc k = KasaHareketKaydetHazirla(b, h, KasaBankaTanimi(KBTKasa), merkez, QStringLiteral("MERKEZ"));
        EXPECT_EQ(k.mesaj, red(d.hareket, "Tutar"));
        // This rule accepts -5, and Alacak then holds the amount with its sign, since IslemKodu 1
        // makes the row an incoming one.
        if (k) {
            ASSERT_TRUE(h.post()) << h.lastError().toStdString();
            EXPECT_EQ(tutar(h.field(QStringLiteral("CariHareketID")).asInteger()), d.tutar);
            EXPECT_EQ(h.field(QStringLiteral("Alacak")).asFloat(), d.tutar);
        }
        EXPECT_EQ(satirlar(), once + (k ? 1 : 0));

        // A cheque, through the store rule itself.
        once = satirlar();
        const TEvrakTanimi& ct = EvrakTanimi(ETCek);
        TEvrakSatiri e = YeniEvrak(cari, QDate(2024, 4, 2), EYAlinan, EOPortfoy, d.tutar);
        EvrakKaydetHazirla(ct, e, 0, QString(), QDate(2024, 4, 2));
        // EvrakKaydetKontrol has not been called at this point, so a refusal has to come from the
        // store rule. Its message says Senet Tutarı for a cheque too.
        const TDegerSonuc<TEvrakKaydi> c = EvrakKaydet(b, ct, e);
        EXPECT_EQ(c.mesaj, red(d.evrak, "Senet Tutarı"));
        EXPECT_EQ(satirlar(), once + (c ? 1 : 0));
        if (c) {
            EXPECT_EQ(tutar(c.deger.CariHareketID), d.tutar);
        }
        // The window's checks say the same for an amount above 0.
        if (d.tutar > 0 && !d.evrak.isEmpty()) {
            // Reached for 1e308, inf and 99999999999999. NaN > 0 is false, so NaN is left out
            // along with the negative amounts, and the accepted amounts have no message to
            // compare.
            EXPECT_EQ(EvrakKaydetKontrol(ct, e), red(d.evrak, "Senet Tutarı"));
        }
    }
    // Twice the largest double moved out of a box gives no infinite balance:
    // neither transfer is stored.
    const double kOnce = kalan(1, merkez);
    // The largest double is about 1.8e308, so two stored rows of 1e308 would add up to infinity,
    // and a balance that is infinite cannot be brought back by later movements.
    EXPECT_FALSE(transfer(1, merkez, 1, sube, 1e308));
    EXPECT_FALSE(transfer(1, merkez, 1, sube, 1e308));
    EXPECT_TRUE(std::isfinite(kalan(1, merkez)));
    EXPECT_NEAR(kalan(1, merkez), kOnce, 0.001);
}

// TEST_P only defines the test bodies, so a new suite needs its own line here. ParaTransferTest
// takes over the places and movements of its base class but not the base's tests, which run only
// under KasaBankaKuralTest.
VN_DB_TEST_SUITE(KasaBankaKuralTest);
VN_DB_TEST_SUITE(ParaTransferTest);

}  // namespace
