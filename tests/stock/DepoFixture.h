/*
 * Prepares the data a warehouse test starts from and reads back what the rules under test have
 * stored. The fixture is laid over a base fixture, whose insert helpers it calls; SetUp keeps the
 * new ids in members, which the tests pass on to the row helpers and to the stock sum. Stock rows
 * go in through satir, and kalan adds up the same columns. A trigger made by tetik is remembered
 * by name, and TearDown drops it while the base's connection is still there.
 */
#pragma once

// Warehouses, cards and stock rows for the warehouse tests, on the built
// schema (prefix Kx_1_1_): two live warehouses and a deleted one, two cards
// with barcodes, rows of any kind in a warehouse, triggers that refuse a
// write, the stock on hand as the ledger sums it.

#include "StokFixture.h"

#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

namespace depo_test {

inline const QString kDP = QStringLiteral("Kx_1_1_");

// Taban must bring ekle, stok, hareket, db, isLocal and kullanici. It is a dependent base, so its
// members are found only through this->.
template <class Taban>
class DepoFixture : public Taban {
protected:
    void SetUp() override
    {
        Taban::SetUp();
        // After a skip or a failure in the base nothing is inserted, and the ids keep their 0.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        merkez = depo(QStringLiteral("MERKEZ DEPO"));
        sube = depo(QStringLiteral("ŞUBE DEPOSU"));
        eski = depo(QStringLiteral("ESKİ DEPO"), true);
        vida = kart(QStringLiteral("VİDA M6"), QStringLiteral("ADET"), QStringLiteral("VD-6"),
                    QStringLiteral("8690001000016"));
        somun = kart(QStringLiteral("SOMUN M6"), QStringLiteral("KUTU"), QStringLiteral("SM-6"),
                     QStringLiteral("8690001000023"));
    }
    void TearDown() override
    {
        // Dropped before the base is torn down, so that no later write meets them. IF EXISTS lets
        // a trigger that is already gone pass.
        for (const QString& t : m_tetikler)
            this->db().exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t));
        Taban::TearDown();
    }

    int depo(const QString& ad, bool silindi = false)
    {
        return this->ekle(kDP + QStringLiteral("DepoTanim"),
                          {{QStringLiteral("DepoAdi"), ad}, {QStringLiteral("Silindi"), silindi}});
    }
    int kart(const QString& ad, const QString& birim, const QString& kod, const QString& barkod)
    {
        return this->stok(ad, {{QStringLiteral("StokBirim"), birim},
                               {QStringLiteral("StokKoduTXT"), kod},
                               {QStringLiteral("Barkod"), barkod},
                               {QStringLiteral("Silindi"), false}});
    }
    // A stock row of the card in the warehouse: in (IslemKodu 1) or out (0).
    int satir(int stok, int depoID, int islemKodu, double miktar, double tutar = 0, int tur = 1,
              QVariantMap diger = {})
    {
        // Any code other than 1 counts as out. It decides which pair of columns gets the quantity
        // and the amount.
        const bool giris = islemKodu == 1;
        // The arguments overwrite the same keys in diger, while Tarih and Silindi are defaults
        // only: a date or a deleted flag given by the caller stays.
        diger.insert(QStringLiteral("DepoID"), depoID);
        diger.insert(QStringLiteral("Tarih"), diger.value(QStringLiteral("Tarih"), QDateTime(QDate::currentDate(), QTime(0, 0))));
        diger.insert(giris ? QStringLiteral("GirenStokMik") : QStringLiteral("CikanStokMik"), miktar);
        diger.insert(giris ? QStringLiteral("GirenStokTutar") : QStringLiteral("CikanStokTutar"), tutar);
        diger.insert(QStringLiteral("Miktar"), miktar);
        if (!diger.contains(QStringLiteral("Silindi")))
            diger.insert(QStringLiteral("Silindi"), false);
        return this->hareket(stok, tur, islemKodu, diger);
    }
    int alis(int stok, int depoID, double miktar, double tutar = 0) { return satir(stok, depoID, 1, miktar, tutar); }
    // Stock on hand of a card in a warehouse: live rows of kinds below 100.
    double kalan(int stok, int depoID)
    {
        return this->db()
            .scalar(QStringLiteral("Select Sum(GirenStokMik-CikanStokMik) From %1CariHareket Where StokID=? and "
                                   "DepoID=? and Silindi=0 and HareketTurKodu<100")
                        .arg(kDP),
                    {stok, depoID})
            .toDouble();
    }
    int transferSatiri()
    {
        // Counts rows and not transfers, in whichever warehouse and with the deleted ones
        // included.
        return this->db()
            .scalar(QStringLiteral("Select Count(*) From %1CariHareket Where HareketTurAdi='TRANSFER'").arg(kDP))
            .toInt();
    }
    // A trigger that refuses the write when the condition holds (NEW.*).
    void tetik(const char* ad, const char* olay, const char* tablo, const QString& kosul)
    {
        const QString t = kDP + QLatin1String(tablo);
        // SQLite takes the condition in WHEN and aborts with RAISE; MariaDB tests it in the body
        // and signals an error. The condition goes in as plain SQL, so it must be valid on both
        // engines.
        const QString sql =
            this->isLocal()
                ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'red'); END")
                      .arg(QLatin1String(ad), QLatin1String(olay), t, kosul)
                : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN IF %4 THEN SIGNAL SQLSTATE "
                                 "'45000' SET MESSAGE_TEXT = 'red'; END IF; END")
                      .arg(QLatin1String(ad), QLatin1String(olay), t, kosul);
        // A fatal failure leaves only this helper, before the name is noted; the calling test goes
        // on unless it checks for it.
        ASSERT_TRUE(this->db().exec(sql)) << this->db().lastError().toStdString();
        m_tetikler << QLatin1String(ad);
    }
    void yetkiSaltOkunur(const char* anahtar)
    {
        // The right is stored for the fixture's own user, so it governs later calls made in that
        // user's context.
        this->ekle(QStringLiteral("UserYetki"), {{QStringLiteral("UserID"), this->kullanici},
                                                 {QStringLiteral("AyarKodu"), QLatin1String(anahtar)},
                                                 {QStringLiteral("DegerTXT"), QStringLiteral("SALTOKUNUR")}});
    }

    int merkez = 0, sube = 0, eski = 0, vida = 0, somun = 0;

private:
    QStringList m_tetikler;
};

}  // namespace depo_test
