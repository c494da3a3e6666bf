// The stock rules on both engines, on a context with the session of the
// program removed and no dialog scripted: the warehouse delete (all or
// nothing), the posting rule of a stock row and its variants, a new row's
// values, the movement delete, the opening row's save, the serial-number
// guards and lists.
#include "StokFixture.h"

#include "common/Kilit.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "platform/db/Connection.h"
#include "stock/DepoKurali.h"
#include "stock/SeriNoKurali.h"
#include "stock/StokBakiyeSQL.h"
#include "stock/StokDevirKurali.h"
#include "stock/StokHareketKurali.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Checks the stock movement, warehouse and serial-number rules by what they leave in the tables.
// The tests seed rows through the fixture, call a rule and read the rows back by the ids the
// helpers returned. One derived fixture sends a movement row through the posting rule and then the
// dataset's post; the other builds movement lines and adds serials to them behind the guard.
// Triggers stand in for failing statements, created after the seeding and dropped right after the
// call. The last test compares SQL text only and needs no database.
const QString kKP = QStringLiteral("Kx_1_1_");

// Holds the warehouse helpers and is the base of the two other fixtures. Those inherit the helpers
// but not the tests, since gtest ties a TEST_P to the fixture it names; each fixture therefore
// needs its own suite line.
class StokKurallariTest : public StokKuralTest {
protected:
    int depo(const QString& ad, bool silindi = false)
    {
        return ekle(kKP + QStringLiteral("DepoTanim"), {{QStringLiteral("DepoAdi"), ad}, {QStringLiteral("Silindi"), silindi}});
    }
    // Remaining quantity of a card in a warehouse, by the balance columns.
    double depoStogu(int stokID, int depoID)
    {
        // The warehouse condition is a fragment beginning with " and", made to continue a
        // condition inside the balance SQL. The card is chosen in the outer query, where its
        // StokID needs the table name in front.
        const TStokBakiyeToplu b = TStokBakiyeSQL::StokBakiyeTopluSQL(
            int(kind()), kKP, QStringLiteral(" and DepoID=%1").arg(depoID));
        const QString sql = QStringLiteral("Select ") + b.kolonlar + QStringLiteral(" From ") + kKP + QStringLiteral("StokKart") + b.birlesim +
                            QStringLiteral(" Where ") + kKP + QStringLiteral("StokKart.StokID=%1").arg(stokID);
        vn::db::Dataset ds;
        ds.setSql(sql);
        EXPECT_TRUE(TFonkDB::Ac(baglam(), ds)) << ds.lastError().toStdString();
        // -1 marks a balance that could not be read, so that it is not mistaken for an empty
        // warehouse with 0.
        return ds.isOpen() && !ds.isEmpty() ? ds.field(QStringLiteral("HSB_MikKalanStok")).asFloat() : -1;
    }
};

// ---------------------------------------------------------------- warehouses

TEST_P(StokKurallariTest, WarehouseDeleteMovesEveryRowThenFlags)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ DEPO"));
    const int hedef = depo(QStringLiteral("YEDEK DEPO"));
    const int baska = depo(QStringLiteral("ÜÇÜNCÜ"));
    // Writes "x" as the warehouse name, which belongs to no warehouse, so the check after the
    // delete can tell that the name was rewritten along with the id.
    const auto satir = [&](int tur, int islem, double giren, double cikan, int depoID, bool silindi = false) {
        return hareket(kart, tur, islem,
                       {{QStringLiteral("DepoID"), depoID}, {QStringLiteral("DepoAdi"), QStringLiteral("x")},
                        {QStringLiteral("GirenStokMik"), giren}, {QStringLiteral("CikanStokMik"), cikan},
                        {QStringLiteral("Silindi"), silindi}});
    };
    // The live rows give 10 - 4 + 2 = 8. The deleted row with 50 stays out of the balance but has
    // to move as well, which is why four rows are expected and not three.
    QList<int> eskiler{satir(1, 1, 10, 0, eski), satir(3, 0, 0, 4, eski), satir(9, 1, 2, 0, eski),
                       satir(1, 1, 50, 0, eski, true)};
    // The target has a stock of its own, 7, so its balance after the delete must be the sum 7 + 8
    // = 15 and not just the 8 moved in.
    satir(1, 1, 7, 0, hedef);
    const int digeri = satir(1, 1, 3, 0, baska);
    // Both balances are read before the delete, as afterwards the rows of the old warehouse count
    // for the target.
    const double onceHedef = depoStogu(kart, hedef), onceEski = depoStogu(kart, eski);
    EXPECT_DOUBLE_EQ(onceEski, 8);

    const TDegerSonuc<int> s = DepoSil(baglam(), eski, hedef);
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    EXPECT_EQ(s.tur, TSonuc::Bilgi);
    EXPECT_EQ(s.mesaj, QStringLiteral("Depo Başarıyla Silindi"));
    EXPECT_EQ(s.deger, 4);
    for (int id : eskiler) {
        EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {id}).toInt(), hedef);
        EXPECT_EQ(deger(QStringLiteral("Select DepoAdi from ") + kKP + "CariHareket Where CariHareketID=?", {id}).toString(),
                  QStringLiteral("YEDEK DEPO"));
    }
    // A row of a third warehouse stays where it is.
    EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {digeri}).toInt(), baska);
    // The warehouse is flagged, not removed; its row can still be read after the delete.
    EXPECT_TRUE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {eski}).toBool());
    EXPECT_FALSE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {hedef}).toBool());
    EXPECT_DOUBLE_EQ(depoStogu(kart, hedef), onceHedef + onceEski);
}

TEST_P(StokKurallariTest, WarehouseDeleteRefusedWithoutALiveTarget)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ"));
    const int silinmis = depo(QStringLiteral("SİLİNMİŞ"), true);
    const int satir = hareket(kart, 1, 1, {{QStringLiteral("DepoID"), eski}, {QStringLiteral("GirenStokMik"), 5}});
    // Four targets that cannot take the rows, all refused with the same title and message. The old
    // warehouse is used for all of them without new seeding, which works because a refusal changes
    // nothing.
    struct Durum {
        const char* ad;
        int hedef;
    } durumlar[] = {{"itself", eski}, {"deleted target", silinmis}, {"no such row", 99999}, {"zero", 0}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TDegerSonuc<int> s = DepoSil(baglam(), eski, d.hedef);
        EXPECT_EQ(s.tur, TSonuc::Hata);
        EXPECT_EQ(s.baslik, QStringLiteral("Depo Sil"));
        EXPECT_EQ(s.mesaj, kDepoTekDepoMesaji);
        EXPECT_EQ(s.deger, 0);
        // Both halves are checked after each refusal: the movement still names the old warehouse,
        // and that warehouse is not flagged.
        EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {satir}).toInt(), eski);
        EXPECT_FALSE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {eski}).toBool());
    }
}

TEST_P(StokKurallariTest, WarehouseDeleteFailingFlagLeavesRowsWhereTheyWere)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ"));
    const int hedef = depo(QStringLiteral("HEDEF"));
    // The movement carries the real warehouse name here, so the checks below can see that the name
    // as well as the id came back.
    const int satir = hareket(kart, 1, 1, {{QStringLiteral("DepoID"), eski}, {QStringLiteral("DepoAdi"), QStringLiteral("ESKİ")}});
    // The second statement fails: a trigger refuses every update of the warehouses.
    const QString tetik = kind() == vn::db::Kind::Local
        ? QStringLiteral("CREATE TRIGGER depo_red BEFORE UPDATE ON Kx_1_1_DepoTanim BEGIN SELECT RAISE(ABORT, 'red'); END")
        : QStringLiteral("CREATE TRIGGER depo_red BEFORE UPDATE ON Kx_1_1_DepoTanim FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'red'");
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TDegerSonuc<int> s = DepoSil(baglam(), eski, hedef);
    // Dropped before the checks, as no later statement of this test needs the refusal.
    db().exec(QStringLiteral("DROP TRIGGER depo_red"));
    EXPECT_EQ(s.tur, TSonuc::Hata);
    EXPECT_FALSE(s.mesaj.isEmpty());
    EXPECT_NE(s.mesaj, QStringLiteral("Depo Başarıyla Silindi"));
    // The rows are moved before the warehouse is flagged. Finding the old id here means that the
    // move was rolled back with the failed flag; without one transaction around both, the row
    // would now name the target.
    EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {satir}).toInt(), eski);
    EXPECT_EQ(deger(QStringLiteral("Select DepoAdi from ") + kKP + "CariHareket Where CariHareketID=?", {satir}).toString(),
              QStringLiteral("ESKİ"));
    EXPECT_FALSE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {eski}).toBool());
}

// Covers the warehouse tests above only. The two derived fixtures are instantiated at the end of
// the file.
VN_DB_TEST_SUITE(StokKurallariTest);

// ---------------------------------------------------------------- posting rule

// A stock row through a dataset on CariHareket, as the stock windows store it.
struct SatirGirdisi {
    // Names the case in a failure message; calls outside a table leave it empty.
    const char* ad;
    int islem;
    double miktar, fiyat;
    bool kdvDahil;
    double kdv, isk1, isk2;
    const char* aciklama;
    const char* evrakNo;
};
// Filled by position, ten numbers in a row, so a field moved or inserted here shifts the expected
// values of each case without a compile error.
struct SatirBeklenen {
    double tutar, borc, alacak, giren, cikan, girenTutar, cikanTutar, kdvHaric, kdvTutar, iskonto;
    const char* islemTuru;
    const char* aciklama;  // nullptr: not checked
};

class StokHareketKuraliTest : public StokKurallariTest {
protected:
    // Id 0 adds a row, any other id edits the stored one. Returns the row's id, so that a later
    // call can edit it again.
    int kaydet(const SatirGirdisi& g, const TStokIsleSecenek& sec, int id = 0)
    {
        vn::db::Dataset ds;
        // With id 0 the query finds no row but still brings the columns, which is what append
        // needs.
        ds.setSql(QStringLiteral("Select * from ") + kKP + QStringLiteral("CariHareket Where CariHareketID=%1").arg(id));
        EXPECT_TRUE(TFonkDB::Ac(baglam(), ds)) << ds.lastError().toStdString();
        if (id == 0) {
            ds.append();
            // Type and account are set on a new row only. The variants may replace them, as the
            // opening and production tests check; an edit leaves the stored values to the rule.
            ds.field(QStringLiteral("HareketTurKodu")).setValue(1);
            ds.field(QStringLiteral("CariID")).setValue(7);
        } else {
            ds.edit();
        }
        const auto yaz = [&](const char* a, const QVariant& v) { ds.field(QString::fromLatin1(a)).setValue(v); };
        yaz("StokID", kart);
        yaz("StokAdi", QStringLiteral("Vida"));
        yaz("StokBirim", QStringLiteral("Adet"));
        yaz("IslemKodu", g.islem);
        yaz("Miktar", g.miktar);
        yaz("BFiyat", g.fiyat);
        yaz("KdvDahil", g.kdvDahil);
        yaz("KDVOran", g.kdv);
        yaz("IskOran1", g.isk1);
        yaz("IskOran2", g.isk2);
        yaz("Aciklama", QString::fromUtf8(g.aciklama));
        yaz("EvrakNo", QString::fromUtf8(g.evrakNo));
        // The rule works on the row in the dataset and the post below stores it. All inputs
        // therefore have to be set before this call, and the post must follow it.
        const TSonuc s = StokHareketIsle(baglam(), ds, sec);
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_TRUE(ds.post()) << ds.lastError().toStdString();
        // Valid only after the post, when a new row has received its generated key.
        return ds.field(QStringLiteral("CariHareketID")).asInteger();
    }
    // Reads the stored row into a map by column name. The keys are case-sensitive, so a name has
    // to be spelled as in the table. An id without a row gives an empty map, whose values read as
    // 0 and empty text.
    QVariantMap oku(int id)
    {
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("Select * from ") + kKP + QStringLiteral("CariHareket Where CariHareketID=?"), {id});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    void beklenen(int id, const SatirBeklenen& b)
    {
        const QVariantMap m = oku(id);
        // Tutar and NetTutar are both compared with the same expected amount.
        const struct {
            const char* alan;
            double deger;
        } sayilar[] = {{"Tutar", b.tutar},           {"NetTutar", b.tutar},     {"Borc", b.borc},
                       {"Alacak", b.alacak},         {"GirenStokMik", b.giren}, {"CikanStokMik", b.cikan},
                       {"GirenStokTutar", b.girenTutar}, {"CikanStokTutar", b.cikanTutar},
                       {"TutarKDVHaric", b.kdvHaric}, {"KDVTutar", b.kdvTutar}, {"IskontoTutar", b.iskonto}};
        // Compared with a small tolerance, because discounts and VAT taken out of a price leave
        // rounding errors in a double.
        for (const auto& s : sayilar)
            EXPECT_NEAR(m.value(QString::fromLatin1(s.alan)).toDouble(), s.deger, 1e-9) << s.alan;
        EXPECT_EQ(m.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(b.islemTuru));
        EXPECT_EQ(m.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("AÇIK HESAP"));
        if (b.aciklama) {
            EXPECT_EQ(m.value(QStringLiteral("Aciklama")).toString(), QString::fromUtf8(b.aciklama));
        }
    }
    void SetUp() override
    {
        // The base comes first, as the card is seeded through the connection it sets up. A skip or
        // fatal failure there returns only from the base method, so it has to be asked for here
        // before the database is touched.
        StokKurallariTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            kart = stok(QStringLiteral("Vida"));
    }
    // Id of the card "Vida", made anew for each test.
    int kart = 0;
};

TEST_P(StokHareketKuraliTest, StoredFiguresByDirection)
{
    // The default text of a row formats its quantity by the default locale. That is a setting of
    // the whole process, so it is put back to C at the end for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // In the sale, 2 x 59 = 118 includes 18% VAT: 118 / 1.18 = 100 without it, and 18 of VAT. A
    // sale (IslemKodu 0) fills Borc and the outgoing columns, a purchase (1) fills Alacak and the
    // incoming ones, and the opposite side stays 0.
    const struct {
        SatirGirdisi g;
        // The two discounts are chained: 200 less 10% is 180, and less 5% of that is 171, a
        // discount of 29. Adding them up to 15% would give 170. TutarKDVHaric keeps the 200 from
        // before the discounts.
        SatirBeklenen b;
    } durumlar[] = {
        {{"sale 2 x 59, 18% included", 0, 2, 59, true, 18, 0, 0, "", "E-1"},
         {118, 118, 0, 0, 2, 0, 118, 100, 18, 0, "MAL SATIŞ (B)", "SATIŞ- Vida 2-Adet"}},
        {{"purchase with two discounts", 1, 1, 200, false, 0, 10, 5, "", "E-2"},
         {171, 0, 171, 1, 0, 171, 0, 200, 0, 29, "MAL ALIŞ (A)", "ALIŞ- Vida 1-Adet"}},
        {{"price 0 still moves stock", 1, 3, 0, true, 18, 0, 0, "", "E-3"},
         {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, "MAL ALIŞ (A)", nullptr}},
        {{"typed description stays, decimal quantity", 0, 2.5, 10, false, 0, 0, 0, "elle", "E-4"},
         {25, 25, 0, 0, 2.5, 0, 25, 25, 0, 0, "MAL SATIŞ (B)", "elle"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.g.ad);
        beklenen(kaydet(d.g, TStokIsleSecenek::Diyalog()), d.b);
    }
    // The locale's decimal separator in the default text.
    const int id = kaydet({"", 0, 2.5, 1, false, 0, 0, 0, "", "E-5"}, TStokIsleSecenek::Diyalog());
    EXPECT_EQ(oku(id).value(QStringLiteral("Aciklama")).toString(), QStringLiteral("SATIŞ- Vida 2,5-Adet"));
    QLocale::setDefault(QLocale::c());
}

TEST_P(StokHareketKuraliTest, SaleSwitchedToPurchaseMovesBothSides)
{
    const int id = kaydet({"", 0, 2, 59, true, 18, 0, 0, "", "E-1"}, TStokIsleSecenek::Diyalog());
    // With the id given, this edits the stored sale, which still holds Borc 118 and 2 outgoing.
    // The rule has to write zeros there and not only fill in the purchase side, or the row would
    // count both ways.
    kaydet({"", 1, 2, 59, true, 18, 0, 0, "ALIŞ", "E-1"}, TStokIsleSecenek::Diyalog(), id);
    beklenen(id, {118, 0, 118, 2, 0, 118, 0, 100, 18, 0, "MAL ALIŞ (A)", "ALIŞ"});
}

TEST_P(StokHareketKuraliTest, DocumentNumberOnlyForAnEmptyOneAndByVariant)
{
    // A typed number is kept. The next two rows come without one and each gets its own, while the
    // account window's variant leaves the number empty.
    const int yazilan = kaydet({"", 1, 1, 5, false, 0, 0, 0, "", "ELLE-9"}, TStokIsleSecenek::Diyalog());
    const int bir = kaydet({"", 1, 1, 5, false, 0, 0, 0, "", ""}, TStokIsleSecenek::Diyalog());
    const int iki = kaydet({"", 1, 1, 5, false, 0, 0, 0, "", ""}, TStokIsleSecenek::Diyalog());
    const int cari = kaydet({"", 1, 1, 5, false, 0, 0, 0, "", ""}, TStokIsleSecenek::HareketCari());
    EXPECT_EQ(oku(yazilan).value(QStringLiteral("EvrakNo")).toString(), QStringLiteral("ELLE-9"));
    const QString n1 = oku(bir).value(QStringLiteral("EvrakNo")).toString();
    const QString n2 = oku(iki).value(QStringLiteral("EvrakNo")).toString();
    EXPECT_FALSE(n1.isEmpty());
    EXPECT_NE(n1, n2);  // each save advances the counter
    EXPECT_TRUE(oku(cari).value(QStringLiteral("EvrakNo")).toString().isEmpty());
    // The account window's variant: the card name alone as description.
    EXPECT_EQ(oku(cari).value(QStringLiteral("Aciklama")).toString(), QStringLiteral("Vida"));
}

TEST_P(StokHareketKuraliTest, OpeningAndProductionVariants)
{
    // The account in the option replaces the 7 that kaydet puts on a new row, while the typed
    // description stays.
    const int devir = kaydet({"", 1, 4, 10, false, 0, 0, 0, "DEVİR ALIŞI", "D-1"}, TStokIsleSecenek::Devir(55));
    EXPECT_EQ(oku(devir).value(QStringLiteral("CariID")).toInt(), 55);
    EXPECT_EQ(oku(devir).value(QStringLiteral("Aciklama")).toString(), QStringLiteral("DEVİR ALIŞI"));

    TStokIsleSecenek::Uretim baslik;
    baslik.FaturaID = 900;
    baslik.Tarih = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    baslik.DepoID = 3;
    // A discount from the header, on top of the row's own, which are 0 here: 5 x 20 = 100, less
    // 10% = 90.
    baslik.IskGenelOran1 = 10;
    // Unlike the dialog's variant, this one replaces a description already there: "eski" gives way
    // to the production text. The row type that kaydet set to 1 likewise becomes 9, and the empty
    // document number stays empty.
    const int uretim =
        kaydet({"", 0, 5, 20, false, 0, 0, 0, "eski", ""}, TStokIsleSecenek::UretimSatiri(baslik));
    const QVariantMap m = oku(uretim);
    EXPECT_EQ(m.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("Üretim -Vida 5-Adet"));
    EXPECT_EQ(m.value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("ÜRETİM-ÇIKIŞ"));
    EXPECT_EQ(m.value(QStringLiteral("HareketTurKodu")).toInt(), 9);
    EXPECT_EQ(m.value(QStringLiteral("FaturaID")).toInt(), 900);
    EXPECT_EQ(m.value(QStringLiteral("DepoID")).toInt(), 3);
    EXPECT_NEAR(m.value(QStringLiteral("Tutar")).toDouble(), 90, 1e-9);  // header discount 10 %
    EXPECT_TRUE(m.value(QStringLiteral("EvrakNo")).toString().isEmpty());
}

TEST_P(StokHareketKuraliTest, NewRowValuesOnTheDialogsAndTheOpeningRow)
{
    const int merkez = depo(QStringLiteral("MERKEZ"));
    // A second warehouse, so that the MERKEZ expected below is a choice: it comes first in the
    // order by DepoID.
    depo(QStringLiteral("ŞUBE"));
    const int cari = ekle(kKP + "ChKart", {{QStringLiteral("Unvan"), QStringLiteral("ALICI")}});
    const TBaglam b = baglam();
    vn::db::Dataset depolar, kartDs;
    depolar.setSql(QStringLiteral("Select * from ") + kKP + QStringLiteral("DepoTanim Order by DepoID"));
    ASSERT_TRUE(TFonkDB::Ac(b, depolar));
    kartDs.setQuery(TfonkStok::StokKartSorgusu(b.tur, b.onEk, kart));
    ASSERT_TRUE(TFonkDB::Ac(b, kartDs));
    // Id 0 gives a row source without rows in both queries; only the dialog's brings the HSB_ name
    // columns along.
    const struct {
        const char* ad;
        vn::db::Query sorgu;
        bool hsb;  // the dialog's row has the name columns
    } satirlar[] = {{"dialog", TStokHareketSQL::HareketSQL(kKP, 0, cari, kart, true), true},
                    {"opening", TStokDevirSQL::BosHareketSQL(kKP), false}};
    const QDate gun(2026, 3, 15);
    for (const auto& d : satirlar) {
        // The cast is needed because a braced list must have one element type, and a bare nullptr
        // has its own. Inside the loop the name depo hides the fixture's method of that name.
        for (vn::db::Dataset* depo : {&depolar, static_cast<vn::db::Dataset*>(nullptr)}) {
            SCOPED_TRACE(std::string(d.ad) + (depo ? " with a warehouse" : " without"));
            vn::db::Dataset ds;
            ds.setQuery(d.sorgu);
            ASSERT_TRUE(TFonkDB::Ac(b, ds)) << ds.lastError().toStdString();
            ASSERT_TRUE(ds.append());
            // The day is handed in, so the result does not depend on the clock. The warehouse may
            // be null, and then DepoID reads 0 and the name is empty.
            YeniStokHareketDegerleri(ds, cari, depo, gun);
            StokKartiniSatiraKoy(ds, kartDs);
            const auto alan = [&ds](const char* a) { return ds.field(QLatin1String(a)).value(); };
            EXPECT_EQ(alan("CariID").toInt(), cari);
            EXPECT_EQ(alan("Tarih").toDateTime(), QDateTime(gun, QTime(0, 0)));
            EXPECT_EQ(alan("IslemKodu").toInt(), 1);
            EXPECT_EQ(alan("HareketTurKodu").toInt(), 1);
            EXPECT_EQ(alan("HareketTurAdi").toString(), QStringLiteral("STOK"));
            EXPECT_EQ(alan("OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
            EXPECT_TRUE(alan("KdvDahil").toBool());
            EXPECT_DOUBLE_EQ(alan("Miktar").toDouble(), 1);
            EXPECT_EQ(alan("StokID").toInt(), kart);
            EXPECT_EQ(alan("StokAdi").toString(), QStringLiteral("Vida"));
            EXPECT_EQ(alan("DepoID").toInt(), depo ? merkez : 0);
            EXPECT_EQ(alan("DepoAdi").toString(), depo ? QStringLiteral("MERKEZ") : QString());
            // findField returns null for a missing column, so this can be asked of both rows; the
            // HSB_ values below are read only where the columns exist.
            EXPECT_EQ(ds.findField(QStringLiteral("HSB_DepoAdi")) != nullptr, d.hsb);
            if (d.hsb) {
                EXPECT_EQ(alan("HSB_DepoAdi").toString(), depo ? QStringLiteral("MERKEZ") : QString());
                EXPECT_EQ(alan("HSB_StokAdi").toString(), QStringLiteral("Vida"));
            }
            // The row is dropped without a post: this part checks only the values in the dataset.
            ds.cancel();
        }
    }
    // A stored row names its own card, account and warehouse.
    const int id = hareket(kart, 1, 0, {{QStringLiteral("CariID"), cari}, {QStringLiteral("DepoID"), merkez}});
    vn::db::Dataset kayitli;
    // Account and card are passed as 0, so the names found below can only come from the ids stored
    // on the row.
    kayitli.setQuery(TStokHareketSQL::HareketSQL(kKP, id, 0, 0, false));
    ASSERT_TRUE(TFonkDB::Ac(b, kayitli));
    ASSERT_EQ(kayitli.rowCount(), 1);
    EXPECT_EQ(kayitli.field(QStringLiteral("HSB_StokAdi")).asString(), QStringLiteral("Vida"));
    EXPECT_EQ(kayitli.field(QStringLiteral("HSB_Unvan")).asString(), QStringLiteral("ALICI"));
    EXPECT_EQ(kayitli.field(QStringLiteral("HSB_DepoAdi")).asString(), QStringLiteral("MERKEZ"));
}

TEST_P(StokHareketKuraliTest, DeleteFlagsALiveRowOnceWithTheDayAndTime)
{
    const int id = hareket(kart, 1, 0);
    // One-digit minutes and seconds, to show that the stored time is padded with zeros: 14:05:09.
    const QDateTime simdi(QDate(2026, 3, 15), QTime(14, 5, 9));
    const TDegerSonuc<int> ilk = StokHareketSil(baglam(), id, simdi);
    EXPECT_EQ(ilk.tur, TSonuc::Bilgi);
    EXPECT_EQ(ilk.mesaj, QStringLiteral("Kayıt başarıyla silindi"));
    EXPECT_EQ(ilk.deger, 1);
    const QVariantMap m = oku(id);
    EXPECT_TRUE(m.value(QStringLiteral("Silindi")).toBool());
    EXPECT_EQ(m.value(QStringLiteral("SilmeTarih")).toDate(), simdi.date());
    EXPECT_EQ(m.value(QStringLiteral("SilmeSaat")).toString(), QStringLiteral("14:05:09"));
    // Deleted already: nothing flagged, nothing told.
    const TDegerSonuc<int> ikinci = StokHareketSil(baglam(), id, simdi.addDays(1));
    EXPECT_EQ(ikinci.tur, TSonuc::Tamam);
    EXPECT_TRUE(ikinci.mesaj.isEmpty());
    EXPECT_EQ(ikinci.deger, 0);
    // The second call came with a date one day later, so an unchanged date shows that the first
    // deletion was not overwritten.
    EXPECT_EQ(oku(id).value(QStringLiteral("SilmeTarih")).toDate(), simdi.date());
}

TEST_P(StokHareketKuraliTest, OpeningRowAndItsAccountTogetherOrNeither)
{
    const TBaglam b = baglam();
    vn::db::Dataset kartDs;
    kartDs.setQuery(TfonkStok::StokKartSorgusu(b.tur, b.onEk, kart));
    ASSERT_TRUE(TFonkDB::Ac(b, kartDs));
    // Hides the fixture's kaydet: here the opening rule does the posting itself, and the row is
    // left unposted for it.
    const auto kaydet = [&](double miktar) {
        vn::db::Dataset ds;
        ds.setQuery(TStokDevirSQL::BosHareketSQL(kKP));
        EXPECT_TRUE(TFonkDB::Ac(b, ds));
        ds.append();
        // With false the opening account is only looked up, which gives 0 while none exists. The
        // first row is therefore saved without an account, and DevirSatiriKaydet has to create it.
        YeniStokHareketDegerleri(ds, DevirCariHesabi(b, false).deger, nullptr);
        StokKartiniSatiraKoy(ds, kartDs);
        ds.field(QStringLiteral("Miktar")).setValue(miktar);
        return DevirSatiriKaydet(b, ds);
    };
    const auto hesaplar = [&] {
        return deger(QStringLiteral("Select Count(*) from ") + kKP + "ChKart Where DevirCariHesabi=True").toInt();
    };
    // Counts every movement row, deleted ones included, so that a refused save must leave the
    // table entirely empty.
    const auto satirlar = [&] { return deger(QStringLiteral("Select Count(*) from ") + kKP + "CariHareket").toInt(); };
    EXPECT_EQ(DevirCariHesabi(b, false).deger, 0);

    // The row refused by the database: the account made for it goes too.
    const QString tetik = kind() == vn::db::Kind::Local
        ? QStringLiteral("CREATE TRIGGER devir_red BEFORE INSERT ON Kx_1_1_CariHareket BEGIN SELECT RAISE(ABORT, 'red'); END")
        : QStringLiteral("CREATE TRIGGER devir_red BEFORE INSERT ON Kx_1_1_CariHareket FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'red'");
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc red = kaydet(3);
    db().exec(QStringLiteral("DROP TRIGGER devir_red"));
    EXPECT_EQ(red.tur, TSonuc::Hata);
    EXPECT_EQ(red.baslik, QStringLiteral("Devir Stok Girişi"));
    // The database's own text reaches the user: 'red' is the message the trigger raised.
    EXPECT_TRUE(red.mesaj.contains(QStringLiteral("red"))) << red.mesaj.toStdString();
    EXPECT_EQ(hesaplar(), 0);
    EXPECT_EQ(satirlar(), 0);

    // Refused for a conflict with another workstation: the posted row cannot
    // be posted again, so it is told at once and nothing is stored.
    if (!isLocal()) {
        // The trigger refuses as many inserts as @vn_red says and then lets them through, with
        // 1213, the MySQL error number of a deadlock. As the countdown stands at 1, a second try
        // would succeed and leave a row behind, so the zero counts below also show that none was
        // made.
        ASSERT_TRUE(db().exec(QStringLiteral(
            "CREATE TRIGGER devir_cakisma BEFORE INSERT ON Kx_1_1_CariHareket FOR EACH ROW "
            "BEGIN IF @vn_red > 0 THEN SET @vn_red = @vn_red - 1; SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213; "
            "END IF; END")))
            << db().lastError().toStdString();
        // A user variable of MySQL belongs to its connection, so it has to be set on the one that
        // the save uses.
        ASSERT_TRUE(db().exec(QStringLiteral("SET @vn_red = 1")));
        const TSonuc cakisma = kaydet(3);
        db().exec(QStringLiteral("DROP TRIGGER devir_cakisma"));
        // A conflict is a warning with its own message, unlike the error reported for the plain
        // refusal above.
        EXPECT_EQ(cakisma.tur, TSonuc::Uyari);
        EXPECT_EQ(cakisma.mesaj, kCakismaMesaji);
        EXPECT_EQ(hesaplar(), 0);
        EXPECT_EQ(satirlar(), 0);
    }

    // The first round creates the opening account and the second has to find it again, which is
    // why one account with two rows is expected.
    for (double miktar : {4.0, 2.0}) {
        const TSonuc s = kaydet(miktar);
        EXPECT_EQ(s.tur, TSonuc::Bilgi) << s.mesaj.toStdString();
        EXPECT_EQ(s.mesaj, QStringLiteral("Devir hareketi kaydedildi."));
    }
    EXPECT_EQ(hesaplar(), 1);
    const int hesap = DevirCariHesabi(b, false).deger;
    EXPECT_GT(hesap, 0);
    // Asking with true returns the account that exists and does not make a second one.
    EXPECT_EQ(DevirCariHesabi(b, true).deger, hesap);
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) from ") + kKP + "CariHareket Where CariID=?", {hesap}).toInt(), 2);
}

// ---------------------------------------------------------------- serials

class SeriNoKuraliTest : public StokKurallariTest {
protected:
    // Stores a movement row and returns the line that the serial rules take, joined by the row's
    // id. Islem is 1 for a purchase and 0 for a sale.
    TSeriNoSatir satir(int stokID, int islem, double miktar, bool silindi = false)
    {
        TSeriNoSatir s;
        s.StokID = stokID;
        s.IslemKodu = islem;
        s.Miktar = miktar;
        s.CariID = 4;
        s.CariHareketID = hareket(stokID, 1, islem, {{QStringLiteral("Miktar"), miktar}, {QStringLiteral("Silindi"), silindi}});
        return s;
    }
    // Number of serials already on the line, the count that the guard compares with the quantity.
    int sayi(const TSeriNoSatir& s)
    {
        return deger(QStringLiteral("Select Count(*) from ") + kKP + "StokSeriNoHareket Where CariHareketID=?",
                     {s.CariHareketID}).toInt();
    }
    // The window's add path: the guard, then the row.
    QString ekleSeri(const TSeriNoSatir& s, const QString& seri)
    {
        // The count is read again for each serial, so the guard sees those added just before. The
        // row is stored only when the guard has no message, and the message goes back to the test.
        const TSonuc r = SeriNoEklenebilir(baglam(), s, sayi(s), seri);
        // A refusal is told in a plain message box; a success tells nothing.
        EXPECT_EQ(r.tur, r.mesaj.isEmpty() ? TSonuc::Tamam : TSonuc::Red) << r.mesaj.toStdString();
        const QString m = r.mesaj;
        if (m.isEmpty())
            ekle(kKP + "StokSeriNoHareket", {{QStringLiteral("SeriNoTXT"), seri}, {QStringLiteral("StokID"), s.StokID},
                                             {QStringLiteral("CariHareketID"), s.CariHareketID},
                                             {QStringLiteral("IslemKodu"), s.IslemKodu},
                                             {QStringLiteral("CariID"), s.CariID}});
        return m;
    }
};

TEST_P(SeriNoKuraliTest, GuardsOfANewSerial)
{
    const int a = stok(QStringLiteral("TELEFON")), b = stok(QStringLiteral("TABLET"));
    // The first line has a quantity of 2 and is full after two serials. The second has room for 5,
    // so its refusal can only come from the serial being bought already.
    const TSeriNoSatir alis = satir(a, 1, 2), alis2 = satir(a, 1, 5), alisB = satir(b, 1, 1);
    const TSeriNoSatir satis = satir(a, 0, 5), satis2 = satir(a, 0, 5);
    const QString alinmis = QStringLiteral("Seri Numarası zaten alış yapılmış..");
    const QString alinmamis = QStringLiteral(
        "Alışı yapılan böyle bir seri no yok. Alış işlemi yapılmayan ürün seri numarası çıkışı yapılamaz.");
    const QString satilmis = QStringLiteral("Bu seri numaralı ürün satış zaten yapılmış.");
    // Each step builds on the rows the earlier ones stored, so the order is part of the test. SN-1
    // is bought in the first step, refused as a second purchase, sold once and then refused as a
    // second sale. SN-2 was bought on the same card in the second step, so its sale goes through.
    const struct {
        const char* ad;
        const TSeriNoSatir& s;
        const char* seri;
        QString beklenen;
    } adimlar[] = {
        {"first of two", alis, "SN-1", {}},
        {"second of two", alis, "SN-2", {}},
        {"third refused by quantity", alis, "SN-3", kSeriNoFazlaMesaji},
        {"bought twice, same card", alis2, "SN-1", alinmis},
        {"same serial, other card", alisB, "SN-1", {}},
        {"never bought not sold", satis, "SN-9", alinmamis},
        {"bought, then sold once", satis, "SN-1", {}},
        {"second sale refused", satis2, "SN-1", satilmis},
        {"bought on the other card only", satis2, "SN-2", {}},
    };
    for (const auto& d : adimlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(ekleSeri(d.s, QString::fromLatin1(d.seri)), d.beklenen);
    }
    // The refused third serial left no row on the line.
    EXPECT_EQ(sayi(alis), 2);
}

TEST_P(SeriNoKuraliTest, InStockListAndCleanUpOfDeletedLines)
{
    const int a = stok(QStringLiteral("TELEFON"));
    // All quantities are 5, so the quantity guard does not come into play here.
    const TSeriNoSatir alis = satir(a, 1, 5), silinecek = satir(a, 1, 5), satis = satir(a, 0, 5);
    for (const char* s : {"S-1", "S-2", "S-3"})
        EXPECT_TRUE(ekleSeri(alis, QString::fromLatin1(s)).isEmpty());
    EXPECT_TRUE(ekleSeri(silinecek, QStringLiteral("S-4")).isEmpty());
    // Sold again, which is why S-2 is missing from both lists below.
    EXPECT_TRUE(ekleSeri(satis, QStringLiteral("S-2")).isEmpty());
    // Serials written on the movement rows: one also a serial row, one sold there.
    hareket(a, 1, 1, {{QStringLiteral("SeriNoTXT"), QStringLiteral("S-3")}});
    // Of these, only H-1 is in stock: H-2 has a sale row next to its purchase, and the row of H-3
    // is deleted. S-3 is known from both sources and is listed once, among the movement serials.
    hareket(a, 1, 1, {{QStringLiteral("SeriNoTXT"), QStringLiteral("H-1")}});
    hareket(a, 1, 1, {{QStringLiteral("SeriNoTXT"), QStringLiteral("H-2")}});
    hareket(a, 1, 0, {{QStringLiteral("SeriNoTXT"), QStringLiteral("H-2")}});
    hareket(a, 1, 1, {{QStringLiteral("SeriNoTXT"), QStringLiteral("H-3")}, {QStringLiteral("Silindi"), true}});
    // A direct entry survives the clean-up.
    ekle(kKP + "StokSeriNoHareket", {{QStringLiteral("SeriNoTXT"), QStringLiteral("D-1")}, {QStringLiteral("StokID"), a},
                                     {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("DirektGiris"), true}});

    // Each once, whichever source holds it: those of the movement rows first.
    EXPECT_EQ(StoktakiSeriNolar(baglam(), a).deger, (QStringList{"S-3", "H-1", "S-1", "S-4", "D-1"}));
    // Only the movement is flagged here; its serial row stays until the clean-up call removes it.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kKP + "CariHareket Set Silindi=1 Where CariHareketID=?",
                          {silinecek.CariHareketID}));
    ASSERT_TRUE(SilinmisHareketSeriNolariniSil(baglam()).tamam());
    EXPECT_EQ(sayi(silinecek), 0);
    // S-4 is gone with its deleted line. D-1 has no movement at all, so the clean-up must not
    // treat a missing movement like a deleted one when DirektGiris is set.
    EXPECT_EQ(StoktakiSeriNolar(baglam(), a).deger, (QStringList{"S-3", "H-1", "S-1", "D-1"}));
    // A purchase line's drop-down stays empty, so only the sale side lists.
    EXPECT_TRUE(StoktakiSeriNolar(baglam(), stok(QStringLiteral("BOŞ"))).deger.isEmpty());
}

TEST_P(SeriNoKuraliTest, SoldListAtMostFifteenAndLookupsThroughTheMovement)
{
    const int a = stok(QStringLiteral("TELEFON"));
    const int cari = ekle(kKP + "ChKart", {{QStringLiteral("Unvan"), QStringLiteral("ALICI")}});
    // The account is written on the movement only, not on the serial rows, so the lookup at the
    // end has to go through CariHareketID to find it.
    const int satisID = hareket(a, 1, 0, {{QStringLiteral("CariID"), cari}});
    // Twenty matches for "X-", five more than the list may return.
    for (int i = 0; i < 20; ++i)
        ekle(kKP + "StokSeriNoHareket", {{QStringLiteral("SeriNoTXT"), QStringLiteral("X-%1").arg(i)},
                                         {QStringLiteral("StokID"), a}, {QStringLiteral("IslemKodu"), 0},
                                         {QStringLiteral("CariHareketID"), satisID}});
    // This serial also matches "X-" but belongs to a purchase, so the sold list must leave it out.
    ekle(kKP + "StokSeriNoHareket", {{QStringLiteral("SeriNoTXT"), QStringLiteral("X-ALIS")},
                                     {QStringLiteral("StokID"), a}, {QStringLiteral("IslemKodu"), 1}});
    EXPECT_EQ(SatilanSeriNolar(baglam(), QStringLiteral("X-")).deger.size(), 15);
    // The search text may stand anywhere in the serial: "-1" finds X-1 and X-10 to X-19, eleven
    // rows and so below the limit. They come in text order, not in the order they were added.
    EXPECT_EQ(SatilanSeriNolar(baglam(), QStringLiteral("-1")).deger, (QStringList{"X-1", "X-10", "X-11", "X-12", "X-13",
                                                                         "X-14", "X-15", "X-16", "X-17", "X-18", "X-19"}));
    EXPECT_TRUE(SatilanSeriNolar(baglam(), QStringLiteral("ALIS")).deger.isEmpty());
    // The quote is part of the search text and does not end the SQL string, so the search finds no
    // serial and returns an empty list.
    EXPECT_TRUE(SatilanSeriNolar(baglam(), QStringLiteral("' or 1=1 --")).deger.isEmpty());
    // The flag chooses what is returned for a sold serial: false gives the account, true the card.
    // A serial without a sale gives 0.
    EXPECT_EQ(SeriNoSatisKimlik(baglam(), QStringLiteral("X-3"), false).deger, cari);
    EXPECT_EQ(SeriNoSatisKimlik(baglam(), QStringLiteral("X-3"), true).deger, a);
    EXPECT_EQ(SeriNoSatisKimlik(baglam(), QStringLiteral("X-ALIS"), false).deger, 0);
}

TEST(SeriNoSQL, FifteenRowsByKind)
{
    // Access and SQL Server limit the rows at the start of the statement, MySQL at its end.
    EXPECT_TRUE(TSeriNoSQL::SatilanListeSQL(VT_ACCESS, kKP, "a").sql.startsWith("Select Top 15 "));
    EXPECT_TRUE(TSeriNoSQL::SatilanListeSQL(VT_MSSQL, kKP, "a").sql.startsWith("Select Top 15 "));
    EXPECT_TRUE(TSeriNoSQL::SatilanListeSQL(VT_MYSQL, kKP, "a").sql.endsWith(" LIMIT 15"));
    // The wildcards are in the bound value and not in the SQL text, one on each side, so a match
    // may stand anywhere in the serial.
    EXPECT_EQ(TSeriNoSQL::SatilanListeSQL(VT_MYSQL, kKP, "a").param("Ara").toString(), QStringLiteral("%a%"));
}

// These run only the tests written for the two derived fixtures; the warehouse tests are not
// repeated for them.
VN_DB_TEST_SUITE(StokHareketKuraliTest);
VN_DB_TEST_SUITE(SeriNoKuraliTest);


}  // namespace
