// The rules of the cash and bank books, movement windows and daily lists on
// both engines: which rows the book's grids and the movement lists show,
// the values of a row typed into a book, the account of a book row, and
// deleting a movement (papers refused, transfer legs in pairs).
#include "KasaBankaFixture.h"

#include "cashbank/CekSenet.h"
#include "cashbank/KasaDefterKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace {

// The tests' range is 10 to 20 March 2024 with both days included. SetUp places rows on the 5th,
// 10th, 15th, 20th and 21st around these limits, so moving either date changes the expected lists.
const QDate kDefBas(2024, 3, 10);
const QDate kDefBit(2024, 3, 20);

// SetUp stores the same ten movements for each test, and the tests then read them through the SQL
// builders or add their own. Expected lists name rows by EvrakNo, so a row added to SetUp has to
// be worked into every table of cases it matches.
class KasaDefterKuralTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        merkez = kasa(QStringLiteral("MERKEZ"));
        sube = kasa(QStringLiteral("ŞUBE"));
        ziraat = banka(QStringLiteral("ZİRAAT"));
        ali = kart(QStringLiteral("ALİ"));
        veli = kart(QStringLiteral("VELİ"));
        // The direction comes from the debit: ORTA with borc 30 gets IslemKodu 0, ONCE with alacak
        // 100 gets 1. The extra fields are taken by value, so the inserts leave the shared cAli
        // and cVeli maps as they were.
        const auto h = [this](const char* no, int odeme, int yer, double borc, double alacak, const QDateTime& gun,
                              QVariantMap ek = {}) {
            ek.insert(QStringLiteral("EvrakNo"), QString::fromUtf8(no));
            ek.insert(QStringLiteral("IslemKodu"), borc > 0 ? 0 : 1);
            ek.insert(QStringLiteral("OdemeTarihi"), gun);
            const int id = hareket(odeme, yer, borc, alacak, gun.date(), ek);
            // hareket is given the day alone as its date, so the full moment is written
            // afterwards. SON depends on it: its 15:00 shows whether the range reaches the end of
            // its last day or stops at midnight.
            EXPECT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET OdemeTarihi=? WHERE CariHareketID=?"),
                                  {gun, id}));
            return id;
        };
        // Without an hour the moment is midnight, which puts BAS on the very first instant of the
        // range.
        const auto gun = [](int d, int saat = 0) { return QDateTime(QDate(2024, 3, d), QTime(saat, 0)); };
        // ALİ is on ONCE, ORTA and SUBE, VELİ on BAS and ZRT. The other rows are given no account
        // here, so a filter by account has to drop them.
        const QVariantMap cAli{{QStringLiteral("CariID"), ali}};
        const QVariantMap cVeli{{QStringLiteral("CariID"), veli}};
        h("ONCE", 1, merkez, 0, 100, gun(5), cAli);                                  // before the range
        h("BAS", 1, merkez, 0, 50, gun(10), cVeli);                                  // on the start day
        h("ORTA", 1, merkez, 30, 0, gun(15), cAli);
        h("SON", 1, merkez, 20, 0, gun(20, 15));                                     // 15:00 on the end day
        h("SONRA", 1, merkez, 0, 40, gun(21));                                       // after the range
        h("SIL", 1, merkez, 0, 1000, gun(12), {{QStringLiteral("Silindi"), true}});  // deleted
        h("BELGE", 1, merkez, 0, 500, gun(14), {{QStringLiteral("HareketTurKodu"), 100}});  // listed, not counted
        h("BANKA", 2, merkez, 0, 999, gun(12));                                      // a bank row naming the box
        h("SUBE", 1, sube, 7, 0, gun(12), cAli);
        h("ZRT", 2, ziraat, 0, 300, gun(12), cVeli);
    }

    QStringList evraklar(vn::db::Dataset& ds) { return sutun(ds, QStringLiteral("EvrakNo")); }
    static QStringList sirali(QStringList l)
    {
        l.sort();
        return l;
    }
    // Skipping empty parts makes a text without names an empty list. Otherwise it would be a list
    // of one empty name and would not equal an empty result.
    static QStringList liste(const char* s) { return QString::fromUtf8(s).split(u' ', Qt::SkipEmptyParts); }

    // The checks here are EXPECT because a function returning bool cannot use ASSERT. Callers wrap
    // the call in ASSERT_TRUE, so a query that fails to open ends the test before its rows are
    // read.
    bool ac(vn::db::Dataset& ds, const vn::db::Query& q)
    {
        ds.setConnection(&db());
        ds.setQuery(q);
        const TSonuc s = TFonkDB::Ac(baglam(kullanici), ds);
        EXPECT_TRUE(s) << s.mesaj.toStdString() << "\n" << s.sql.toStdString();
        return s.tamam();
    }

    // The fixture's own movements are already in this balance, so the tests read it before and
    // after a step and compare the difference, not the absolute amount.
    double bakiye(TKasaBankaTurID tur, int yer)
    {
        vn::db::Dataset b;
        b.setConnection(&db());
        const TSonuc s = fnkHesaplaKasaBakiye(baglam(kullanici), b, tur, yer, false, {}, {});
        EXPECT_TRUE(s) << s.mesaj.toStdString();
        return b.field(QStringLiteral("KalanTutar")).asFloat();
    }

    // This is the context's tur, which the SQL builders take as their last argument beside the
    // cash or bank kind. The loop over papers in the delete test has a local tur that hides this
    // method.
    int tur() { return baglam().tur; }

    // The ids stay 0 if SetUp returns early. A place of 0 means every place in the movement list
    // options, so a filter by one box needs the real id.
    int merkez = 0, sube = 0, ziraat = 0, ali = 0, veli = 0;
};

TEST_P(KasaDefterKuralTest, BookGridsListTheWholeRangeOfOnePlaceAndKind)
{
    struct Durum {
        const char* ad;
        TKasaBankaTurID tur;
        int islem;
        bool aralik;
        const char* beklenen;  // in the order listed (boxes) or any order (banks)
    };
    // For incoming rows from the 10th to the 20th, BAS and BELGE remain: ONCE and SONRA lie
    // outside, SIL is deleted and BANKA has the bank's OdemeKodu although it carries the same
    // place id.
    const Durum durumlar[] = {
        {"incoming, range: start day in, kind 100 listed", KBTKasa, 1, true, "BAS BELGE"},
        {"outgoing, range: 15:00 on the end day in", KBTKasa, 0, true, "ORTA SON"},
        {"incoming, no range", KBTKasa, 1, false, "ONCE BAS BELGE SONRA"},
        {"bank book of the same id lists the bank row only", KBTBanka, 1, false, "BANKA"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        vn::db::Dataset ds;
        ASSERT_TRUE(ac(ds, KasaDefterSQL(d.tur, d.islem, merkez, d.aralik, kDefBas, kDefBit, QStringLiteral("*"),
                                         QStringLiteral("Kx_1_1_"), tur())));
        // The cash book's order is part of the rule. SetUp stores SONRA before BELGE, yet the list
        // without a range expects BELGE (14th) before SONRA (21st), so the order of insertion
        // would fail. For banks both sides are sorted and the order is left open.
        if (d.tur == KBTKasa)
            EXPECT_EQ(evraklar(ds), liste(d.beklenen));
        else
            EXPECT_EQ(sirali(evraklar(ds)), sirali(liste(d.beklenen)));
    }
    // The account's name comes with the row.
    vn::db::Dataset ds;
    // Only EvrakNo is asked for, so the account's name has to be added by the builder itself.
    ASSERT_TRUE(ac(ds, KasaDefterSQL(KBTKasa, 1, merkez, true, kDefBas, kDefBit, QStringLiteral("EvrakNo"),
                                     QStringLiteral("Kx_1_1_"), tur())));
    // The first row is BAS, which belongs to VELİ. If no row came back, value(0) would give an
    // empty string and the comparison would fail without reading past the end.
    EXPECT_EQ(sutun(ds, QStringLiteral("HSB_Unvan")).value(0), QStringLiteral("VELİ"));
}

TEST_P(KasaDefterKuralTest, MovementListsNarrowByPlaceDirectionRangeAccountsAndPlaces)
{
    struct Durum {
        const char* ad;
        TKasaListeSecenekleri s;
        const char* beklenen;
    };
    // The place is an id, 0 for every place or -1 for none, and a direction of -1 takes both. The
    // two dates are filled in even when aralik is false, so the cases without a range also show
    // that the dates are then ignored.
    const auto sec = [](TKasaBankaTurID tur, int yer, int islem, bool aralik, QList<int> cariler = {},
                        QList<int> yerler = {}) {
        TKasaListeSecenekleri s;
        s.tur = tur;
        s.KasaBankaID = yer;
        s.IslemKodu = islem;
        s.TarihFiltreOK = aralik;
        s.BaslaTarih = kDefBas;
        s.BitisTarih = kDefBit;
        s.Cariler = cariler;
        s.Yerler = yerler;
        return s;
    };
    // Naming ALİ twice must not double the rows: ONCE, ORTA and SUBE come once each. Account and
    // box filters narrow together, so adding merkez to that account drops SUBE.
    const Durum durumlar[] = {
        {"one box, every row, range", sec(KBTKasa, merkez, -1, true), "BAS BELGE ORTA SON"},
        {"one box, out only", sec(KBTKasa, merkez, 0, false), "ORTA SON"},
        {"one box, no range", sec(KBTKasa, merkez, 1, false), "ONCE BAS BELGE SONRA"},
        {"no box at all", sec(KBTKasa, -1, -1, false), ""},
        {"every box of a day range", sec(KBTKasa, 0, -1, true), "BAS BELGE ORTA SON SUBE"},
        {"chosen box", sec(KBTKasa, 0, -1, true, {}, {sube}), "SUBE"},
        {"chosen account twice", sec(KBTKasa, 0, -1, false, {ali, ali}), "ONCE ORTA SUBE"},
        {"account and box", sec(KBTKasa, 0, -1, false, {ali}, {merkez}), "ONCE ORTA"},
        {"banks", sec(KBTBanka, 0, -1, true), "BANKA ZRT"},
        {"banks in", sec(KBTBanka, 0, 1, true, {veli}), "ZRT"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        vn::db::Dataset ds;
        ASSERT_TRUE(ac(ds, KasaHareketListeSQL(d.s, QStringLiteral("EvrakNo, Alacak, Borc"), QStringLiteral("Kx_1_1_"),
                                               tur())));
        // Both sides are sorted, so this test fixes which rows are listed and says nothing about
        // their order.
        EXPECT_EQ(sirali(evraklar(ds)), sirali(liste(d.beklenen)));
    }
    // The names and the kind text come with the rows.
    vn::db::Dataset ds;
    ASSERT_TRUE(ac(ds, KasaHareketListeSQL(sec(KBTKasa, 0, -1, true, {}, {sube}), QStringLiteral("EvrakNo"),
                                           QStringLiteral("Kx_1_1_"), tur())));
    EXPECT_EQ(sutun(ds, QStringLiteral("HSB_Unvan")), QStringList{QStringLiteral("ALİ")});
    EXPECT_EQ(sutun(ds, QStringLiteral("HSB_KasaBankaAdi")), QStringList{QStringLiteral("ŞUBE")});
    // The kind text is checked for being filled, not for its wording. A missing row would also
    // fail, since value(0) is then empty.
    EXPECT_FALSE(sutun(ds, QStringLiteral("TTIslemTuruTXT")).value(0).isEmpty());
}

// A row typed into a grid: its defaults, its amount, its number, and that
// it is stored as a plain live movement, which the balance then counts.
TEST_P(KasaDefterKuralTest, ATypedRowIsStoredAsAPlainLiveMovementOfItsGrid)
{
    struct Durum {
        const char* ad;
        TKasaBankaTurID tur;
        int islem;
        int yer;
        const char* odemeSekli;
        const char* islemTuru;
        const char* aciklama;
    };
    // The direction decides the words as well as the side: incoming rows are ALACAK, outgoing ones
    // BORC. The cash rows get a ready description and the bank rows get none.
    const Durum durumlar[] = {
        {"cash in", KBTKasa, 1, 0, "PEŞİN-KASA", "ALACAK", "Nakit Tahsilat"},
        {"cash out", KBTKasa, 0, 0, "PEŞİN-KASA", "BORC", "Kasadan Ödeme"},
        {"bank in", KBTBanka, 1, 0, "BANKA", "ALACAK", ""},
        {"bank out", KBTBanka, 0, 0, "BANKA", "BORC", ""},
    };
    const QDate bugun(2024, 4, 2);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int yer = d.tur == KBTKasa ? merkez : ziraat;
        // The balance is read before the row exists. Each pass stores a movement that stays, so
        // the value has to be taken anew for every case.
        const double once = bakiye(d.tur, yer);
        vn::db::Dataset ds(&db());
        // An id of 0 matches no stored movement, so the dataset opens with the table's columns and
        // no rows, ready for append.
        ds.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=0"));
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
        ds.append();
        // The defaults go into the row that append has just begun, so this call has to come after
        // append and before the amount is typed.
        KasaDefterYeniSatir(ds, d.tur, d.islem, yer, QStringLiteral("YER"), bugun);
        const auto f = [&ds](const char* a) { return ds.field(QLatin1String(a)).value(); };
        EXPECT_EQ(f("OdemeKodu").toInt(), int(d.tur));
        EXPECT_EQ(f("OdemeSekli").toString(), QString::fromUtf8(d.odemeSekli));
        EXPECT_EQ(f("IslemTuru").toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(f("Aciklama").toString(), QString::fromUtf8(d.aciklama));
        EXPECT_EQ(f("IslemKodu").toInt(), d.islem);
        EXPECT_EQ(f("KasaBankaID").toInt(), yer);
        EXPECT_EQ(f("OdemeTarihi").toDate(), bugun);
        EXPECT_EQ(f("CariID").toInt(), 0);
        // The user types the amount only.
        ds.field(QLatin1String(d.islem == 1 ? "Alacak" : "Borc")).setValue(150.0);
        // The preparation has to stand between typing and post. It works on the row in memory, and
        // the test then finds Tutar at 150 and EvrakNo filled although neither was typed.
        const TSonuc s = KasaDefterSatirKaydetHazirla(baglam(kullanici), ds, d.tur, d.islem);
        ASSERT_TRUE(s) << s.mesaj.toStdString();
        ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
        // The id is read straight after post, before another insert on the same connection can
        // replace it. The checks below read the table itself, not the dataset's copy.
        const QVariant id = db().lastInsertId();
        const QVariantList satir{id};
        EXPECT_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), satir).toDouble(), 150.0);
        EXPECT_EQ(deger(QStringLiteral("Select HareketTurKodu From Kx_1_1_CariHareket Where CariHareketID=?"), satir).toInt(), 0);
        EXPECT_EQ(deger(QStringLiteral("Select Silindi From Kx_1_1_CariHareket Where CariHareketID=?"), satir).toInt(), 0);
        EXPECT_FALSE(deger(QStringLiteral("Select EvrakNo From Kx_1_1_CariHareket Where CariHareketID=?"), satir)
                         .toString()
                         .isEmpty());
        // An amount of 150 raises the balance by 150 when incoming and lowers it by 150 when
        // outgoing, which shows that the stored row is one the balance counts.
        EXPECT_NEAR(bakiye(d.tur, yer) - once, d.islem == 1 ? 150.0 : -150.0, 0.001);
    }
}

TEST_P(KasaDefterKuralTest, ReadOnlyUsersAndBadAmountsAreRefusedBeforeAnythingIsStored)
{
    vn::db::Dataset ds(&db());
    ds.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=0"));
    ASSERT_TRUE(ds.open());
    ds.append();
    KasaDefterYeniSatir(ds, KBTKasa, 1, merkez, QStringLiteral("MERKEZ"), QDate(2024, 4, 2));
    ds.field(QStringLiteral("Alacak")).setValue(1e15);
    const TSonuc buyuk = KasaDefterSatirKaydetHazirla(baglam(kullanici), ds, KBTKasa, 1);
    EXPECT_FALSE(buyuk);
    // The amount is made acceptable again, so the next refusal can come only from the missing
    // right and not from the size of the number.
    ds.field(QStringLiteral("Alacak")).setValue(10.0);
    yetki(QStringLiteral("ScrYetkiKasaHareket"), QStringLiteral("SALTOKUNUR"));
    const TSonuc salt = KasaDefterSatirKaydetHazirla(baglam(kullanici), ds, KBTKasa, 1);
    EXPECT_FALSE(salt);
    EXPECT_EQ(salt.mesaj, QStringLiteral("kullanma yetkiniz yok!"));
    // The number is still empty after both refusals, so a refused row has not been given one.
    EXPECT_TRUE(ds.field(QStringLiteral("EvrakNo")).asString().isEmpty());
    EXPECT_FALSE(KasaHareketYetkisi(baglam(kullanici), KBTKasa));
    EXPECT_TRUE(KasaHareketYetkisi(baglam(kullanici), KBTBanka));  // the bank's right is its own
    const int id = hareket(1, merkez, 0, 5, QDate(2024, 3, 12));
    const TDegerSonuc<TKasaSilme> sil = KasaHareketSil(baglam(kullanici), KBTKasa, id, QDateTime::currentDateTime());
    EXPECT_FALSE(sil);
    // The refusal is checked in the table too: the row must still be live, not merely reported as
    // refused.
    EXPECT_EQ(deger(QStringLiteral("Select Silindi From Kx_1_1_CariHareket Where CariHareketID=?"), {id}).toInt(), 0);
}

TEST_P(KasaDefterKuralTest, TheEllipsisPicksByTheRowAndAStaffCardMakesACashRowAStaffRow)
{
    struct Secim {
        int odenen, tur;
        bool tamam;
        TKasaCariSecimi secim;
    };
    // A non-zero odenen refuses the choice. Otherwise the row's kind decides: 50 opens the staff
    // picker, 20 and 100 open none, and 0 and 5 open the account picker.
    const Secim secimler[] = {
        {12, 0, false, TKasaCariSecimi::Yok},  // a payment tied to a document
        {0, 50, true, TKasaCariSecimi::Personel},
        {0, 20, true, TKasaCariSecimi::Yok},
        {0, 100, true, TKasaCariSecimi::Yok},
        {0, 0, true, TKasaCariSecimi::Cari},
        {0, 5, true, TKasaCariSecimi::Cari},
    };
    for (const Secim& s : secimler) {
        SCOPED_TRACE(s.tur);
        const TDegerSonuc<TKasaCariSecimi> r = KasaDefterCariSecimi(s.odenen, s.tur);
        EXPECT_EQ(r.tamam(), s.tamam);
        // Yok comes back both for a refusal and for a permitted row without a picker, so callers
        // need tamam() to tell the two apart.
        EXPECT_EQ(r.deger, s.secim);
        if (!s.tamam) {
            EXPECT_EQ(r.mesaj, QStringLiteral("Bu işlem için cari değiştiremezsiniz."));
        }
    }
    struct Ata {
        TKasaBankaTurID tur;
        TKasaCariSecimi secim;
        int hesapTuru;
        int beklenenTur;
    };
    // A cash row given a staff card (hesapTuru 1) through the account picker changes from kind 0
    // to 50, the kind for which KasaDefterCariSecimi offers the staff picker. The same card
    // through the staff picker leaves the kind at 0.
    const Ata atamalar[] = {
        {KBTKasa, TKasaCariSecimi::Cari, 1, 50},  // a staff card through the account picker
        {KBTKasa, TKasaCariSecimi::Cari, 0, 0},
        {KBTKasa, TKasaCariSecimi::Personel, 1, 0},
        {KBTBanka, TKasaCariSecimi::Cari, 1, 0},  // the bank sets the account only
    };
    for (const Ata& a : atamalar) {
        vn::db::Dataset ds(&db());
        ds.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=0"));
        ASSERT_TRUE(ds.open());
        ds.append();
        KasaDefterYeniSatir(ds, a.tur, 1, merkez, QString(), QDate(2024, 4, 2));
        KasaDefterCariAta(ds, a.tur, a.secim, veli, a.hesapTuru);
        EXPECT_EQ(ds.field(QStringLiteral("CariID")).asInteger(), veli);
        EXPECT_EQ(ds.field(QStringLiteral("HareketTurKodu")).asInteger(), a.beklenenTur);
    }
}

TEST_P(KasaDefterKuralTest, DeleteFlagsARowAndATransferPairButNeverAPaper)
{
    // The time is fixed so that the stored SilmeSaat can be compared exactly; its single-digit
    // hour and second also show that the text is padded to 09:30:05.
    const QDateTime simdi(QDate(2024, 4, 2), QTime(9, 30, 5));
    const TBaglam b = baglam(kullanici);
    const auto silindi = [this](int id) {
        return deger(QStringLiteral("Select Silindi From Kx_1_1_CariHareket Where CariHareketID=?"), {id}).toInt() != 0;
    };

    // A plain cash entry leaves every list and the balance.
    const double once = bakiye(KBTKasa, merkez);
    // The 80 is first seen to raise the balance. Without that step, a balance equal to the old one
    // after deletion would prove nothing.
    const int giris = hareket(1, merkez, 0, 80, QDate(2024, 3, 12), {{QStringLiteral("IslemKodu"), 1}});
    EXPECT_NEAR(bakiye(KBTKasa, merkez) - once, 80, 0.001);
    const TDegerSonuc<TKasaSilme> s = KasaHareketSil(b, KBTKasa, giris, simdi);
    ASSERT_TRUE(s) << s.mesaj.toStdString();
    EXPECT_EQ(s.deger, TKasaSilme::Silindi);
    EXPECT_TRUE(silindi(giris));
    EXPECT_EQ(deger(QStringLiteral("Select SilmeSaat From Kx_1_1_CariHareket Where CariHareketID=?"), {giris}).toString(),
              QStringLiteral("09:30:05"));
    EXPECT_NEAR(bakiye(KBTKasa, merkez), once, 0.001);
    TKasaListeSecenekleri l;
    l.tur = KBTKasa;
    vn::db::Dataset ds;
    ASSERT_TRUE(ac(ds, KasaHareketListeSQL(l, QStringLiteral("CariHareketID"), QStringLiteral("Kx_1_1_"), tur())));
    EXPECT_FALSE(sutun(ds, QStringLiteral("CariHareketID")).contains(QString::number(giris)));
    // Deleting it again finds nothing.
    EXPECT_EQ(KasaHareketSil(b, KBTKasa, giris, simdi).deger, TKasaSilme::Yok);

    // A collected cheque or note stays on its account.
    for (int tur : {int(ETCek), int(ETSenet)}) {
        SCOPED_TRACE(tur);
        const int kagit = hareket(1, merkez, 0, 70, QDate(2024, 3, 12),
                                  {{QStringLiteral("HareketTurKodu"), tur}, {QStringLiteral("CariID"), ali}});
        const TDegerSonuc<TKasaSilme> k = KasaHareketSil(b, KBTKasa, kagit, simdi);
        EXPECT_FALSE(k);
        // A refusal still carries a value: Cek or Senet tells the caller which kind of paper stood
        // in the way.
        EXPECT_EQ(k.deger, tur == ETCek ? TKasaSilme::Cek : TKasaSilme::Senet);
        EXPECT_FALSE(silindi(kagit));
    }

    // A transfer leg takes its twin, whichever leg is chosen.
    for (int bacak : {0, 1}) {
        SCOPED_TRACE(bacak);
        // Each pass makes a transfer of its own, because deleting one leg removes both and leaves
        // nothing for the second pass.
        TParaTransferi t;
        t.KaynakTuru = KBTKasa;
        t.KaynakID = merkez;
        t.HedefTuru = KBTBanka;
        t.HedefID = ziraat;
        t.Tarih = QDate(2024, 3, 12);
        t.Tutar = 25;
        const TDegerSonuc<TTransferKaydi> k = ParaTransferEt(b, t);
        ASSERT_TRUE(k) << k.mesaj.toStdString();
        // The balances are taken after the transfer and before the deletion, so the deletion must
        // give 25 back to the box and take 25 from the bank.
        const double kasaOnce = bakiye(KBTKasa, merkez), bankaOnce = bakiye(KBTBanka, ziraat);
        const int sec = bacak == 0 ? k.deger.kaynakHareketID : k.deger.hedefHareketID;
        // The kind has to match the chosen leg: the source leg is deleted as a cash movement, the
        // target leg as a bank movement.
        const TDegerSonuc<TKasaSilme> r = KasaHareketSil(b, bacak == 0 ? KBTKasa : KBTBanka, sec, simdi);
        ASSERT_TRUE(r) << r.mesaj.toStdString();
        EXPECT_TRUE(silindi(k.deger.kaynakHareketID));
        EXPECT_TRUE(silindi(k.deger.hedefHareketID));
        EXPECT_NEAR(bakiye(KBTKasa, merkez) - kasaOnce, 25, 0.001);
        EXPECT_NEAR(bakiye(KBTBanka, ziraat) - bankaOnce, -25, 0.001);
    }
}

}  // namespace

VN_DB_TEST_SUITE(KasaDefterKuralTest);
