/*
 * Extends a test base class with ready-made cards, recipe rows and queries that read the ledger
 * back. SetUp runs the base first, then inserts the warehouses and cards and keeps their ids in
 * fields, which the recipe helpers and the tests use as foreign keys. Writes go through the base's
 * ekle() and stok(), reads through its db(), so Taban has to supply these together with isLocal()
 * and kullanici. Triggers made by reddet() stay in the database until TearDown drops them by name,
 * before the base is torn down.
 */
#pragma once

// Recipes and production orders for the production tests, on the built
// schema (prefix Kx_1_1_): the bakery's cards (bread, flour, salt), two
// warehouses, the bread recipe (10 bread from 5 kg flour and 0.1 kg salt)
// written as the recipe editor writes it, triggers that refuse a write, and
// the stock on hand as the ledger sums it.

#include "StokFixture.h"

#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace uretim_test {

// Put in front of each table name built here except UserYetki, which has no prefix. Inline, so the
// header can be included by several sources.
inline const QString kUP = QStringLiteral("Kx_1_1_");

// One recipe row: header (ana 0) or line.
struct ReceteSatiri {
    // Id of the card; name and unit are looked up from it when the row is written.
    int stok;
    // 1 for a produced row, 0 for a consumed one; it decides the direction of the stock later.
    int islemKodu;
    double miktar, fiyat;
    // True when fiyat already contains the VAT. Left out of a braced list, as in {un, 0, 5, 10},
    // the row carries no VAT.
    bool kdvDahil = false;
    double kdv = 0;
};

// The base is a template parameter, so its members are found only through this-> or Taban::.
template <class Taban>
class UretimFixture : public Taban {
protected:
    void SetUp() override
    {
        Taban::SetUp();
        // A fatal failure or a skip in the base returns only from the base's SetUp, so it is asked
        // for here before anything is inserted.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        depo1 = depo(QStringLiteral("MERKEZ DEPO"));
        depo2 = depo(QStringLiteral("FIRIN DEPOSU"));
        // The last argument is the purchase price. Bread's 2 differs from its recipe cost of 5.05,
        // so a row priced from the card would show.
        ekmek = kart(QStringLiteral("EKMEK"), QStringLiteral("ADET"), QStringLiteral("EK-1"), 2);
        un = kart(QStringLiteral("UN"), QStringLiteral("KG"), QStringLiteral("UN-1"), 10);
        tuz = kart(QStringLiteral("TUZ"), QStringLiteral("KG"), QStringLiteral("TZ-1"), 5);
    }
    void TearDown() override
    {
        // IF EXISTS, because a test may have created neither. A trigger under another name would
        // not be dropped here.
        for (const char* t : {"uretim_red", "recete_red"})
            this->db().exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        Taban::TearDown();
    }

    int depo(const QString& ad)
    {
        return this->ekle(kUP + QStringLiteral("DepoTanim"),
                          {{QStringLiteral("DepoAdi"), ad}, {QStringLiteral("Silindi"), false}});
    }
    int kart(const QString& ad, const QString& birim, const QString& kod, double alis)
    {
        // The barcode is derived from the code: "UN-1" gives "UN-1-B".
        return this->stok(ad, {{QStringLiteral("StokBirim"), birim},
                               {QStringLiteral("StokKoduTXT"), kod},
                               {QStringLiteral("Barkod"), kod + QStringLiteral("-B")},
                               {QStringLiteral("AlisFiyat1"), alis}});
    }
    QString stokAdi(int id)
    {
        return this->db().scalar(QStringLiteral("Select StokAdi From %1StokKart Where StokID=?").arg(kUP), {id}).toString();
    }
    // A recipe: its header row first, then its lines; the header's unit
    // cost and net total as the editor leaves them. The header's id.
    int recete(const QString& ad, const ReceteSatiri& baslik, const QList<ReceteSatiri>& satirlar, bool silindi = false)
    {
        // Writes one row. With ana 0 it is the header and carries name and code; otherwise ana is
        // the header's id and both stay null.
        const auto satir = [&](const ReceteSatiri& r, int ana) {
            const QString birim = this->db()
                                      .scalar(QStringLiteral("Select StokBirim From %1StokKart Where StokID=?").arg(kUP),
                                              {r.stok})
                                      .toString();
            const double tutar = r.miktar * r.fiyat;
            // A price with VAT inside holds rate/(100+rate) of it: 118 at 18 gives 18. Without,
            // 100 at 18 gives 18 on top.
            const double kdv = r.kdvDahil ? tutar * r.kdv / (100 + r.kdv) : tutar * r.kdv / 100;
            return this->ekle(kUP + QStringLiteral("UrunRecete"),
                              {{QStringLiteral("AnaReceteID"), ana},
                               {QStringLiteral("ReceteAdi"), ana == 0 ? QVariant(ad) : QVariant()},
                               {QStringLiteral("ReceteKoduTXT"), ana == 0 ? QVariant(QStringLiteral("RC-") + ad) : QVariant()},
                               {QStringLiteral("IslemKodu"), r.islemKodu},
                               {QStringLiteral("StokID"), r.stok},
                               {QStringLiteral("StokAdi"), stokAdi(r.stok)},
                               {QStringLiteral("StokBirim"), birim},
                               {QStringLiteral("StokKoduTXT"), QStringLiteral("K%1").arg(r.stok)},
                               {QStringLiteral("Barkod"), QStringLiteral("B%1").arg(r.stok)},
                               {QStringLiteral("Miktar"), r.miktar},
                               {QStringLiteral("BFiyat"), r.fiyat},
                               {QStringLiteral("KDVDahil"), r.kdvDahil},
                               {QStringLiteral("KDVOran"), r.kdv},
                               {QStringLiteral("KDVTutar"), ana == 0 ? 0.0 : kdv},
                               {QStringLiteral("NetTutar"), ana == 0 ? 0.0 : (r.kdvDahil ? tutar : tutar + kdv)},
                               {QStringLiteral("Silindi"), silindi}});
        };
        // The header goes first because its generated id is what ties the lines to it.
        const int id = satir(baslik, 0);
        // toplam sums the prices as typed, net adds VAT where the price lacks it. For the bread
        // recipe both are 50 + 0.5 = 50.5.
        double toplam = 0, net = 0;
        for (const ReceteSatiri& r : satirlar) {
            satir(r, id);
            toplam += r.miktar * r.fiyat;
            net += r.kdvDahil ? r.miktar * r.fiyat : r.miktar * r.fiyat * (1 + r.kdv / 100);
        }
        // Replaces the price given in baslik: 50.5 / 10 = 5.05 per bread. A header of quantity 0
        // gets price 0 instead of a division by zero.
        this->db().exec(QStringLiteral("Update %1UrunRecete Set BFiyat=?, NetTutar=? Where ReceteID=?").arg(kUP),
                        {baslik.miktar != 0 ? toplam / baslik.miktar : 0.0, net, id});
        return id;
    }
    // 10 bread from 5 kg flour at 10 and 0.1 kg salt at 5.
    int ekmekRecetesi(double verim = 10)
    {
        // verim changes the header's quantity and not the lines, so a yield of 20 halves the unit
        // cost to 2.525.
        return recete(QStringLiteral("EKMEK REÇETESİ"), {ekmek, 1, verim, 0},
                      {{un, 0, 5, 10}, {tuz, 0, 0.1, 5}});
    }

    // Stock on hand of a card (in a warehouse, or all): live rows of kinds 1, 3, 9.
    double eldeki(int stokID, int depoID = 0)
    {
        // With depoID 0 the warehouse condition is left out. A card without matching rows sums to
        // NULL, which reads as 0.
        return this->db()
            .scalar(QStringLiteral("Select Sum(GirenStokMik-CikanStokMik) From %1CariHareket Where StokID=? and "
                                   "Silindi=0 and HareketTurKodu In (1, 3, 9)%2")
                        .arg(kUP, depoID ? QStringLiteral(" and DepoID=%1").arg(depoID) : QString()),
                    {stokID})
            .toDouble();
    }
    int canliSatir(int uretimID)
    {
        // Counts the rows that point to the order; the header itself is not among them.
        return this->db()
            .scalar(QStringLiteral("Select Count(*) From %1CariHareket Where FaturaID=? and Silindi=0").arg(kUP), {uretimID})
            .toInt();
    }
    int satirSayisi(const QString& tablo = QStringLiteral("CariHareket"))
    {
        // Flagged rows count too, so comparing this before and after an action shows any insert
        // that stayed.
        return this->db().scalar(QStringLiteral("Select Count(*) From %1%2").arg(kUP, tablo)).toInt();
    }
    QList<QVariantMap> satirlar(const QString& sql, const QVariantList& p = {})
    {
        QList<QVariantMap> l;
        QSqlQuery q = this->db().query(sql, p);
        // Not fatal, as the function returns a value; a failed query is reported and gives an
        // empty list.
        EXPECT_TRUE(q.isActive()) << this->db().lastError().toStdString();
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
            l << m;
        }
        return l;
    }
    // The live rows of an order, in their order.
    QList<QVariantMap> uretimSatirlari(int uretimID)
    {
        // Ordering by key gives the order of insertion, so tests can expect the product at index 0
        // and the lines after it.
        return satirlar(QStringLiteral("Select * From %1CariHareket Where FaturaID=? and Silindi=0 Order By "
                                       "CariHareketID")
                            .arg(kUP),
                        {uretimID});
    }
    // A trigger refusing the writes of a table that match the condition
    // (on NEW): "uretim_red" on CariHareket inserts, "recete_red" on
    // UrunRecete updates.
    void reddet(const char* ad, const char* tablo, const char* olay, const QString& kosul)
    {
        const QString t = kUP + QLatin1String(tablo);
        // SQLite takes the condition in WHEN and aborts with RAISE; MySQL has no WHEN on triggers,
        // so the condition moves into an IF that signals an error.
        const QString sql =
            this->isLocal()
                ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'red'); END")
                      .arg(QLatin1String(ad), QLatin1String(olay), t, kosul)
                : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN IF %4 THEN SIGNAL SQLSTATE "
                                 "'45000' SET MESSAGE_TEXT = 'red'; END IF; END")
                      .arg(QLatin1String(ad), QLatin1String(olay), t, kosul);
        // Returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(this->db().exec(sql)) << this->db().lastError().toStdString();
    }
    void yetkiSaltOkunur(const char* anahtar)
    {
        // Gives the test's own user the read-only value for one right. Call it after creating
        // whatever that right would refuse.
        this->ekle(QStringLiteral("UserYetki"), {{QStringLiteral("UserID"), this->kullanici},
                                                 {QStringLiteral("AyarKodu"), QLatin1String(anahtar)},
                                                 {QStringLiteral("DegerTXT"), QStringLiteral("SALTOKUNUR")}});
    }

    int depo1 = 0, depo2 = 0, ekmek = 0, un = 0, tuz = 0;
};

}  // namespace uretim_test
