// Balances to the cent on both engines: accounts whose movements sum to a
// residue of the doubles (a settled invoice at -1.1e-13, 706,13 that sums to
// 706,1299999999999, a limit reached at 800,6500000000001, 0.004) read in
// every list, filter and rule as they read at the cent.
#include "CariKartSecFixture.h"

#include "accounts/CariBakiyeDolgusu.h"
#include "accounts/CariBakiyeListesi.h"
#include "accounts/CariHareketKurali.h"
#include "accounts/CariLimitKurali.h"
#include "accounts/CariVirmanKurali.h"
#include "core/CariKartArama.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/TutarKurali.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <functional>

#include <map>
#include <set>

namespace {

using vn::db::Dataset;

struct Ornek {
    const char* ad;
    std::vector<std::pair<double, double>> hareketler;  // Borc, Alacak
    const char* durum;                                   // TBakiyeDurumTXT
    double borcBakiyesi, alacakBakiyesi;
    // The lists of "Bakiye Durumu Seçenekleri" the card is in: borç kalanı,
    // alacak kalanı, sıfır, sıfır değil.
    bool borcKalani, alacakKalani, sifir;
};

const Ornek kOrnekler[] = {
    // An invoice of 1.147,05 paid with 400,10 + 746,95: the sum is -1.1e-13.
    {"SETTLED", {{1147.05, 0}, {0, 400.10}, {0, 746.95}}, "-", 0, 0, false, false, true},
    // 100,07 + 606,06 sums to 706,1299999999999.
    {"WHOLE TRANSFER", {{100.07, 0}, {606.06, 0}}, "BORÇLU", 706.13, 0, true, false, false},
    // 200,05 + 600,60 sums to 800,6500000000001: the limit 800,65 is reached, not passed.
    {"AT THE LIMIT", {{200.05, 0}, {600.60, 0}}, "BORÇLU", 800.65, 0, true, false, false},
    {"0.004", {{0.004, 0}}, "-", 0, 0, false, false, true},
    {"0.005", {{0.005, 0}}, "BORÇLU", 0.01, 0, false, false, false},
    {"CREDIT 0.10", {{0, 0.10}}, "ALACAKLI", 0, 0.10, false, true, false},
    {"DEBIT 0.05", {{0.05, 0}}, "BORÇLU", 0.05, 0, false, false, false},
    {"NO MOVEMENT", {}, "-", 0, 0, false, false, true},
};

class KurusBakiyeTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const Ornek& o : kOrnekler) {
            const int id = kart(QString::fromUtf8(o.ad));
            kartlar[id] = &o;
            for (const auto& [borc, alacak] : o.hareketler)
                hareket(id, borc, alacak);
        }
    }

    // The ids a statement lists (column CariID).
    std::set<int> idler(const vn::db::Query& q)
    {
        Dataset ds(&db());
        ds.setQuery(q);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString() << "\n" << q.sql.toStdString();
        std::set<int> l;
        for (const QString& s : sutun(ds, QStringLiteral("CariID")))
            l.insert(s.toInt());
        return l;
    }
    // The cards of the examples the flag selects.
    std::set<int> beklenen(bool Ornek::*bayrak, bool tersi = false)
    {
        std::set<int> l;
        for (const auto& [id, o] : kartlar)
            if ((o->*bayrak) != tersi)
                l.insert(id);
        return l;
    }
    // The six balance columns of every card, read by the statement.
    void kolonlariDenetle(const vn::db::Query& q, const char* nereden)
    {
        Dataset ds(&db());
        ds.setQuery(q);
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        int okunan = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            const auto it = kartlar.find(ds.field(QStringLiteral("CariID")).asInteger());
            if (it == kartlar.end())
                continue;
            ++okunan;
            const Ornek& o = *it->second;
            SCOPED_TRACE(std::string(nereden) + ": " + o.ad);
            EXPECT_EQ(ds.field(QStringLiteral("TBakiyeDurumTXT")).asString(), QString::fromUtf8(o.durum));
            EXPECT_NEAR(ds.field(QStringLiteral("TBorcBakiyesi")).asFloat(), o.borcBakiyesi, 1e-9);
            EXPECT_NEAR(ds.field(QStringLiteral("TAlacakBakiyesi")).asFloat(), o.alacakBakiyesi, 1e-9);
        }
        EXPECT_EQ(okunan, int(std::size(kOrnekler))) << nereden;
    }

    std::map<int, const Ornek*> kartlar;
};

TEST_P(KurusBakiyeTest, BalanceColumnsReadAtTheCent)
{
    const TBaglam b = baglam();
    // The sums themselves keep their residues: the cases are real ones.
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT SUM(Borc-Alacak) FROM Kx_1_1_CariHareket WHERE CariID=?"),
                                 {kartlar.begin()->first});
        ASSERT_TRUE(q.next());
        EXPECT_NE(q.value(0).toDouble(), 0.0);
        EXPECT_NEAR(q.value(0).toDouble(), 0.0, 1e-9);
    }
    // One card at a time (six sub-selects) and a whole list (one grouped pass).
    kolonlariDenetle({QStringLiteral("Select ") + ekSQLCariBakiye(b.onEk, b.tur) + QStringLiteral(", CariID From ") +
                          b.onEk + QStringLiteral("ChKart"),
                      {}},
                     "ekSQLCariBakiye");
    TCariAramaSecenekleri s;
    kolonlariDenetle(TCariKartArama::AramaSQL(b, s, QStringLiteral("CariID")).deger, "picker");
    TCariBakiyeListeSecenekleri l;
    kolonlariDenetle(TCariBakiyeListesi::ListeSQL(b, l, QStringLiteral("CariID")).deger, "balances list");

    // The rule that reads one card for a transfer or the limit check.
    for (const auto& [id, o] : kartlar) {
        SCOPED_TRACE(o->ad);
        const TDegerSonuc<TCariBakiyeKarti> k = CariBakiyeKartiOku(b, id);
        ASSERT_TRUE(k) << k.mesaj.toStdString();
        EXPECT_EQ(k.deger.HSBBakiyeDurum(),
                  QString::fromUtf8(o->durum) == QLatin1String("-") ? QStringLiteral("---") : QString::fromUtf8(o->durum));
        EXPECT_NEAR(k.deger.TBorcBakiyesi, o->borcBakiyesi, 1e-9);
        EXPECT_NEAR(k.deger.TAlacakBakiyesi, o->alacakBakiyesi, 1e-9);

        // The statement totals of the movements window.
        Dataset t(&db());
        CariBakiyeAlanlari(t);
        t.setQuery(CariBakiyeSQL({id, false, {}, {}}, b.tur, b.onEk));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(t)) << t.lastError().toStdString();
        EXPECT_EQ(t.field(QStringLiteral("HSBBakiyeDurum")).asString(), k.deger.HSBBakiyeDurum());
        EXPECT_NEAR(t.field(QStringLiteral("HSBBorcBakiye")).asFloat(), o->borcBakiyesi, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("HSBAlacakBakiye")).asFloat(), o->alacakBakiyesi, 1e-9);
    }
}

TEST_P(KurusBakiyeTest, BalancesReadAfterTheRowsEqualTheWholeList)
{
    const TBaglam b = baglam();
    TCariAramaSecenekleri s;
    // Every balance in the statement: what each card must show.
    Dataset tam(&db());
    TCariKartArama::AlanlariTanimla(tam, 0);
    tam.setQuery(TCariKartArama::AramaSQL(b, s, AdoAlanListesi(tam)).deger);
    ASSERT_TRUE(FonkDB->fnkAdoAktif(tam)) << tam.lastError().toStdString();
    const QStringList& alanlar = TCariKartArama::BakiyeAlanlari();
    std::map<int, QVariantList> beklenen;
    for (tam.first(); !tam.eof(); tam.next())
        for (const QString& a : alanlar)
            beklenen[tam.field(QStringLiteral("CariID")).asInteger()] << tam.value(a);
    ASSERT_EQ(beklenen.size(), std::size(kOrnekler));

    // The same search with its balances read after the rows, three at
    // once, then two a slice; the rest in slices, or in one pass over the
    // whole ledger.
    Dataset ds(&db());
    TCariKartArama::AlanlariTanimla(ds, 0);
    TCariBakiyeDolgusu dolgu(ds, [&b] { return b; });
    const int durum = ds.field(QStringLiteral("TBakiyeDurumTXT")).index();
    const auto okunan = [&] {
        int n = 0;
        for (int r = 0; r < ds.rowCount(); ++r)
            n += ds.valueAt(r, durum).isNull() ? 0 : 1;
        return n;
    };
    for (const int tekGecis : {1000, 2}) {
        SCOPED_TRACE(tekGecis);
        dolgu.setDilimler(3, 2, tekGecis);
        s.BakiyeSonra = true;
        ds.setQuery(TCariKartArama::AramaSQL(b, s, AdoAlanListesi(ds)).deger);
        ASSERT_TRUE(ds.sql().contains(QStringLiteral("NULL as TTBorc")));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        ASSERT_EQ(ds.rowCount(), int(beklenen.size()));
        EXPECT_EQ(okunan(), 3);
        EXPECT_TRUE(dolgu.Calisiyor());
        EXPECT_TRUE(ds.fetching());
        QCoreApplication::processEvents();
        EXPECT_GE(okunan(), 5);
        // A walk over every row reads the rest first.
        EXPECT_EQ(ds.recordCount(), int(beklenen.size()));
        EXPECT_EQ(okunan(), int(beklenen.size()));
        EXPECT_FALSE(dolgu.Calisiyor());
        EXPECT_FALSE(ds.fetching());
        EXPECT_TRUE(dolgu.Hata().isEmpty()) << dolgu.Hata().toStdString();
        for (ds.first(); !ds.eof(); ds.next()) {
            const int id = ds.field(QStringLiteral("CariID")).asInteger();
            SCOPED_TRACE(kartlar.at(id)->ad);
            const QVariantList& bek = beklenen.at(id);
            for (int i = 0; i < alanlar.size(); ++i) {
                if (i == alanlar.size() - 1)
                    EXPECT_EQ(ds.value(alanlar[i]).toString(), bek[i].toString());
                else
                    EXPECT_NEAR(ds.value(alanlar[i]).toDouble(), bek[i].toDouble(), 1e-9) << alanlar[i].toStdString();
            }
        }
        // Nothing to post: the balances are no edit.
        EXPECT_EQ(ds.state(), vn::db::DatasetState::Browse);
    }

    // A balance filter or an order by a balance column needs every balance in the statement.
    for (const auto& ayar : {std::function<void(TCariAramaSecenekleri&)>([](auto& o) { o.BakiyeDurumu = BDSifir; }),
                             std::function<void(TCariAramaSecenekleri&)>([](auto& o) { o.Siralama = QStringLiteral(" TTBakiye DESC"); })}) {
        TCariAramaSecenekleri o;
        o.BakiyeSonra = true;
        ayar(o);
        ds.setQuery(TCariKartArama::AramaSQL(b, o, AdoAlanListesi(ds)).deger);
        EXPECT_FALSE(ds.sql().contains(QStringLiteral("NULL as")));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        EXPECT_FALSE(dolgu.Calisiyor());
        for (int r = 0; r < ds.rowCount(); ++r)
            EXPECT_FALSE(ds.valueAt(r, durum).isNull());
    }
}

TEST_P(KurusBakiyeTest, BalanceFiltersListTheCardsOfTheirCentValue)
{
    const TBaglam b = baglam();
    const struct {
        TBakiyeDurumu durum;
        bool Ornek::*bayrak;
        bool tersi;
    } secimler[] = {{BDBorcKalani, &Ornek::borcKalani, false},
                    {BDAlacakKalani, &Ornek::alacakKalani, false},
                    {BDSifir, &Ornek::sifir, false},
                    {BDSifirDegil, &Ornek::sifir, true}};
    for (const auto& c : secimler) {
        SCOPED_TRACE(int(c.durum));
        TCariAramaSecenekleri s;
        s.BakiyeDurumu = c.durum;
        // The picker and the cards window (the staff lists take the same
        // condition), the movements window's list and the balances list (its
        // own limits, the same rounding), all on the cent.
        EXPECT_EQ(idler(TCariKartArama::AramaSQL(b, s, QStringLiteral("CariID")).deger), beklenen(c.bayrak, c.tersi));
        TCariListeSecenekleri hl;
        hl.Arama = s;
        hl.EnFazla = 1000;
        EXPECT_EQ(idler(CariListeSQL(hl, QStringLiteral("CariID"), b.tur, b.onEk)), beklenen(c.bayrak, c.tersi));
        TCariBakiyeListeSecenekleri l;
        l.Arama = s;
        EXPECT_EQ(idler(TCariBakiyeListesi::ListeSQL(b, l, QStringLiteral("CariID")).deger),
                  beklenen(c.bayrak, c.tersi));
        // With a date range the balances list compares the all-time balance in a pass of its own.
        l.TarihAraligi = true;
        l.TarihBitis = QDate(2000, 1, 1);
        EXPECT_EQ(idler(TCariBakiyeListesi::ListeSQL(b, l, QStringLiteral("CariID")).deger),
                  beklenen(c.bayrak, c.tersi));
    }
}

TEST_P(KurusBakiyeTest, TransferAndLimitWeighTheBalanceAtTheCent)
{
    const TBaglam b = baglam();
    auto id = [this](const char* ad) {
        for (const auto& [i, o] : kartlar)
            if (QLatin1String(o->ad) == QLatin1String(ad))
                return i;
        return 0;
    };
    const TCariBakiyeKarti kaynak = CariBakiyeKartiOku(b, id("WHOLE TRANSFER")).deger;
    const TCariBakiyeKarti hedef = CariBakiyeKartiOku(b, id("NO MOVEMENT")).deger;
    const TVirmanTuru vt = VirmanTuruBul(kaynak.TBorcBakiyesi);
    EXPECT_EQ(vt, TVirmanTuru::BorcAktarimi);
    // The whole balance as shown goes; a cent more does not.
    EXPECT_EQ(CariVirmanKontrol(kaynak, &hedef, 706.13, vt), QString());
    EXPECT_EQ(CariVirmanKontrol(kaynak, &hedef, 706.14, vt),
              QStringLiteral("Kaynak Cari Hesabın BORCU Virman Edilecek tutarı karşılamıyor"));
    // A settled account owes nothing: its kind is a credit transfer with nothing to move.
    const TCariBakiyeKarti kapali = CariBakiyeKartiOku(b, id("SETTLED")).deger;
    EXPECT_EQ(VirmanTuruBul(kapali.TBorcBakiyesi), TVirmanTuru::AlacakAktarimi);
    EXPECT_EQ(CariVirmanKontrol(kapali, &hedef, 0.01, TVirmanTuru::AlacakAktarimi),
              QStringLiteral("Kaynak Cari Hesabın ALACAĞI Virman Edilecek tutarı karşılamıyor"));
    // After the whole transfer the source reads settled.
    TCariVirman v;
    v.KaynakID = kaynak.CariID;
    v.HedefID = hedef.CariID;
    v.Tutar = 706.13;
    v.Tarih = QDate(2026, 3, 14);
    ASSERT_TRUE(CariVirmanKaydet(b, v, vt));
    EXPECT_EQ(CariBakiyeKartiOku(b, kaynak.CariID).deger.HSBBakiyeDurum(), QStringLiteral("---"));

    // The limit: equal to the cent is not over; a cent more warns.
    const int limitli = id("AT THE LIMIT");
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET LimitUyariAktif=1, MaxBakiye=800.65, MinBakiye=100 "
                                         "WHERE CariID=?"),
                          {limitli}));
    EXPECT_TRUE(CariLimitAsimlari(CariBakiyeKartiOku(b, limitli).deger).empty());
    hareket(limitli, 0.01, 0);
    EXPECT_EQ(CariLimitAsimlari(CariBakiyeKartiOku(b, limitli).deger),
              std::vector<TCariLimitAsimi>{TCariLimitAsimi::Borc});
}

TEST_P(KurusBakiyeTest, RunningBalancesWrittenToTheRowsTakeTheirSideAtTheCent)
{
    const TBaglam b = baglam();
    const int kapali = kartlar.begin()->first;  // SETTLED
    TCariHareketListeSecenekleri s;
    s.CariID = kapali;
    s.Siralama = QStringLiteral("CariHareketID");
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Tarih=?"), {QDateTime(QDate(2026, 3, 1), QTime())}));
    const TDegerSonuc<int> yazilan = CariBakiyeYaz(b, s, 0);
    ASSERT_TRUE(yazilan) << yazilan.mesaj.toStdString();
    QSqlQuery q = db().query(QStringLiteral("SELECT Bakiye, BakiyeBorc, BakiyeAlacak FROM Kx_1_1_CariHareket WHERE "
                                            "CariID=? ORDER BY CariHareketID"),
                             {kapali});
    QList<std::tuple<double, double, double>> satirlar;
    while (q.next())
        satirlar.append({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()});
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_NEAR(std::get<1>(satirlar[0]), 1147.05, 1e-9);
    EXPECT_NEAR(std::get<1>(satirlar[1]), 746.95, 1e-9);
    // The last row: the sum keeps its residue, neither side has it.
    EXPECT_NEAR(std::get<0>(satirlar[2]), 0.0, 1e-9);
    EXPECT_EQ(std::get<1>(satirlar[2]), 0.0);
    EXPECT_EQ(std::get<2>(satirlar[2]), 0.0);

    // The grid's running balance over the same amounts.
    const std::vector<TYuruyenBakiye> g = YuruyenBakiye({{1147.05, 0}, {0, 400.10}, {0, 746.95}}, 0);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[2].Borc, 0.0);
    EXPECT_EQ(g[2].Alacak, 0.0);
}

VN_DB_TEST_SUITE(KurusBakiyeTest);

}  // namespace
