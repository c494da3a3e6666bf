// The card search as text: the conditions of the options in their order,
// the typed text only as bound values, the sort.
#include "core/CariKartArama.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Prepended to the table names, so the card table appears as K_ChKart in the expected texts below.
const QString P = QStringLiteral("K_");
const QString kAlanlar = QStringLiteral("CariID,Unvan");

// The statement's condition: what follows the select part built for it.
QString kosulu(const vn::db::Query& q, int tur)
{
    // The select part ends with the balance join, whose last text is the 30 characters searched
    // for here; adding 30 moves from the start of that match to the first character of the
    // condition.
    const int bas = q.sql.indexOf(QStringLiteral("BKY.BKYCariID=K_ChKart.CariID ")) + 30;
    QString kosul = q.sql.mid(bas);
    const int sira = kosul.indexOf(QStringLiteral(" Order BY"));
    const int bakiye = kosul.indexOf(QStringLiteral(" and  (select"));
    // The balance sums are limited by the card condition alone, so the text is cut before the
    // balance subquery, else before the sort, else not at all. The two blanks in the searched "
    // and  (select" matter: with one, the cut would miss the subquery.
    const QString kartKosulu = kosul.left(bakiye >= 0 ? bakiye : sira >= 0 ? sira : kosul.size());
    // Rebuilding the select part from the cut condition checks it on each call, so callers need to
    // compare only the returned tail, sort included.
    EXPECT_EQ(q.sql.left(bas), TCariKartArama::SecimMetni(kAlanlar, tur, P, kartKosulu));
    return kosul;
}

TEST(CariKartArama, SelectListAndTable)
{
    // The leading blank and the where are part of the condition; the text is reused unchanged
    // inside the subquery that picks the cards to sum.
    const QString kosul = QStringLiteral(" where X ");
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        // The balances are summed over the cards the condition lists.
        const TCariBakiyeToplu b =
            ekSQLCariBakiyeToplu(P, tur, QStringLiteral(" and CariID IN (select CariID from K_ChKart where X )"));
        EXPECT_EQ(TCariKartArama::SecimMetni(kAlanlar, tur, P, kosul),
                  TFrmKategoriSec::KatTreeSQL(tur) + QStringLiteral(" SELECT ") +
                      TFrmKategoriSec::KatLevelSQL(QStringLiteral("CariKart"), tur, P) + b.kolonlar +
                      QStringLiteral(",CariID,Unvan From K_ChKart") + b.birlesim);
    }
    // This statement has neither balance condition nor sort, so the helper returns its whole tail.
    const vn::db::Query tek = TCariKartArama::TekKartSQL(42, kAlanlar, VT_ACCESS, P);
    EXPECT_EQ(kosulu(tek, VT_ACCESS), QStringLiteral(" Where CariID=:CariID"));
    EXPECT_EQ(tek.param(QStringLiteral("CariID")), QVariant(42));
}

TEST(CariKartArama, ConditionsOfTheOptions)
{
    // The category condition " and X " is passed in but must not show up, because the category
    // search is off by default. With no typed text there are no LIKE conditions and nothing is
    // bound.
    const vn::db::Query varsayilan = TCariKartArama::AramaSQL({}, kAlanlar, VT_ACCESS, P, vn::db::Query{QStringLiteral(" and X "), {}});
    EXPECT_EQ(kosulu(varsayilan, VT_ACCESS),
              QStringLiteral(" where Silindi<>True  and PerakendeCari<>True and CariHesapTurID=0  and (EskiCari<>True)  "
                             "and (DevirCariHesabi<>True)  Order BY SikKullanilan DESC, Unvan"));
    EXPECT_TRUE(varsayilan.params.isEmpty());

    // Showing old and carry-over accounts removes their two exclusions, and Kimler=1 replaces the
    // retail and type 0 pair with CariHesapTurID=1. The Unvan condition appears without being
    // switched on here, so it is on by default. An empty sort still leaves SikKullanilan DESC.
    TCariAramaSecenekleri s;
    s.AraBul = QStringLiteral("A'B\"%");
    s.AraYetkili = s.AraSehir = s.AraIlce = s.AraCariKodu = s.AraAdres = true;
    s.Kimler = 1;
    s.SikKullanilan = s.EskiCarileriGoster = s.DevirCariHesapGoster = s.KategoriAraAktif = true;
    s.BakiyeDurumu = BDAlacakKalani;
    s.Siralama.clear();
    const vn::db::Query q = TCariKartArama::AramaSQL(s, kAlanlar, VT_MYSQL, P, vn::db::Query{QStringLiteral(" and KategoriID IN (4,5) "), {}});
    EXPECT_EQ(kosulu(q, VT_MYSQL),
              QStringLiteral(" where Silindi<>True  and CariHesapTurID=1  and (SikKullanilan=True)  and KategoriID IN (4,5)  "
                             "and Yetkili LIKE :AraYetkili ESCAPE \"!\"  and Unvan LIKE :AraUnvan ESCAPE \"!\"  and Sehir1 "
                             "LIKE :AraSehir1 ESCAPE \"!\"  and Ilce1 LIKE :AraIlce1 ESCAPE \"!\"  and ChKoduTXT LIKE "
                             ":AraChKoduTXT ESCAPE \"!\"  and Adres1 LIKE :AraAdres1 ESCAPE \"!\"  and ") +
                  TFonkDB::SQLBakiyeKalanSorgu(P, VT_MYSQL) + QStringLiteral("<=-0.1  Order BY SikKullanilan DESC"));
    // The text is never part of the statement.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("A'B")));
    // Six values for six searched columns: Yetkili, Unvan, Sehir1, Ilce1, ChKoduTXT and Adres1.
    ASSERT_EQ(q.params.size(), 6);
    // The typed percent sign is escaped to !% and the whole is wrapped in wildcards, so A'B"%
    // becomes %A'B"!%%; the quotes stay as typed because the value is bound.
    for (const auto& [ad, deger] : q.params)
        EXPECT_EQ(deger, QVariant(QStringLiteral("%A'B\"!%%"))) << ad.toStdString();

    const struct {
        TBakiyeDurumu durum;
        const char* karsilastirma;
    } bakiyeler[] = {{BDBorcKalani, " >=0.1 "}, {BDAlacakKalani, "<=-0.1 "}, {BDSifir, "=0 "}, {BDSifirDegil, "<>0 "}};
    for (const auto& b : bakiyeler) {
        TCariAramaSecenekleri d;
        d.BakiyeDurumu = b.durum;
        // Including the start of the sort in the searched text proves that the comparison is the
        // last condition and that nothing follows its number.
        EXPECT_TRUE(TCariKartArama::AramaSQL(d, kAlanlar, VT_ACCESS, P, {})
                        .sql.contains(TFonkDB::SQLBakiyeKalanSorgu(P, VT_ACCESS) + QLatin1String(b.karsilastirma) +
                                      QStringLiteral(" Order BY")))
            << b.karsilastirma;
    }
}

TEST(CariKartArama, BalancesReadAfterTheRows)
{
    // Without a balance filter or order the six columns are NULL and no balance pass runs.
    TCariAramaSecenekleri s;
    s.BakiyeSonra = true;
    const vn::db::Query q = TCariKartArama::AramaSQL(s, kAlanlar, VT_MYSQL, P, {});
    EXPECT_TRUE(q.sql.contains(QStringLiteral(" NULL as TTBorc, NULL as TTAlacak, NULL as TTBakiye, NULL as TBorcBakiyesi, "
                                              "NULL as TAlacakBakiyesi, NULL as TBakiyeDurumTXT,CariID,Unvan From K_ChKart")));
    // BKY is the alias of the balance join, so its absence shows that the join is gone too, not
    // just its columns.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("BKY")));
    // A balance in the filter, the order or the column filter keeps them in the statement.
    const struct {
        const char* ad;
        // Changes one option per case. The column filter writes ttbakiye in lower case while the
        // column is TTBakiye, so the balance columns must be recognised regardless of case.
        std::function<void(TCariAramaSecenekleri&)> ayar;
    } tamlar[] = {
        {"filter", [](TCariAramaSecenekleri& o) { o.BakiyeDurumu = BDBorcKalani; }},
        {"order", [](TCariAramaSecenekleri& o) { o.Siralama = QStringLiteral(" TBakiyeDurumTXT"); }},
        {"column filter", [](TCariAramaSecenekleri& o) { o.EkKosul = {QStringLiteral(" AND (ttbakiye > :gf1) "), {}}; }},
    };
    for (const auto& t : tamlar) {
        TCariAramaSecenekleri o;
        o.BakiyeSonra = true;
        t.ayar(o);
        EXPECT_FALSE(TCariKartArama::BakiyeSonraOkunur(o)) << t.ad;
        // The statement built with the flag off is the reference; switching the flag on must then
        // give the same text, because a balance is needed inside the statement.
        o.BakiyeSonra = false;
        const QString tam = TCariKartArama::AramaSQL(o, kAlanlar, VT_MYSQL, P, {}).sql;
        o.BakiyeSonra = true;
        EXPECT_EQ(TCariKartArama::AramaSQL(o, kAlanlar, VT_MYSQL, P, {}).sql, tam) << t.ad;
    }
    // The balances of given cards: the ids bound, twice (movements and cards).
    const vn::db::Query b = TCariKartArama::BakiyeSQL({7, 9}, VT_ACCESS, P);
    EXPECT_TRUE(b.sql.startsWith(QStringLiteral("SELECT CariID,") + ekSQLCariBakiyeToplu(P, VT_ACCESS).kolonlar));
    EXPECT_TRUE(b.sql.contains(QStringLiteral(" and CariID IN (:BkH0,:BkH1) group by CariID")));
    EXPECT_TRUE(b.sql.endsWith(QStringLiteral(" Where CariID IN (:BkK0,:BkK1)")));
    EXPECT_EQ(b.param(QStringLiteral("BkH1")), QVariant(9));
    EXPECT_EQ(b.param(QStringLiteral("BkK0")), QVariant(7));
}

}  // namespace
