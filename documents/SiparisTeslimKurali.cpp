/*
 * Sums the item quantities of chosen invoices and turns them into a table with a row per account
 * and a column per item name. The database does the grouping; SiparisTeslimTablosu checks the
 * choice, runs the statement and pivots its rows in memory. All rows are read before a column is
 * laid out, because the full set of names is known only then.
 */
#include "documents/SiparisTeslimKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/DatasetFilter.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <map>

using vn::db::Query;

Query SiparisTeslimSorgusu(const QString& p, const QList<int>& faturaIDler)
{
    Query q;
    QStringList yerler;
    // Each id gets its own placeholder: ids 12 and 30 give "IN (:F0, :F1)" with F0=12 and F1=30.
    // An empty list would leave the brackets empty, so the caller has to rule it out.
    for (qsizetype i = 0; i < faturaIDler.size(); ++i) {
        const QString ad = QStringLiteral("F%1").arg(i);
        yerler << u':' + ad;
        q.bind(ad, faturaIDler[i]);
    }
    // The kind and the item are tested as expressions: an index on them
    // would walk every line of the ledger, the invoices' ids find theirs.
    q.sql = QStringLiteral("Select tblMain.CariID, tblCari.Unvan, tblCari.Yetkili, tblMain.StokAdi, "
                           "Sum(tblMain.Miktar) as Miktar From ") +
            p + QStringLiteral("CariHareket tblMain INNER JOIN ") + p +
            QStringLiteral("ChKart tblCari ON tblMain.CariID=tblCari.CariID "
                           "Where tblMain.StokID+0>0 and tblMain.HareketTurKodu+0=3 and tblMain.Silindi<>True "
                           "and tblMain.FaturaID IN (") +
            yerler.join(QStringLiteral(", ")) +
            QStringLiteral(") Group By tblMain.CariID, tblCari.Unvan, tblCari.Yetkili, tblMain.StokAdi "
                           "Order By tblCari.Unvan, tblMain.CariID");
    return q;
}

TDegerSonuc<TSiparisTeslimTablosu> SiparisTeslimTablosu(const TBaglam& b, const QList<int>& faturaIDler)
{
    // Without a choice the statement would pivot every item line of the
    // period: thousands of columns on a large company.
    if (faturaIDler.isEmpty())
        return TSonuc::Reddet(QStringLiteral("Listelenecek fatura seçilmedi."));
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // IN matches a line once however often its invoice is named, so a repeated id would not double
    // a sum; dropping it saves placeholders.
    QList<int> ids;
    for (const int id : faturaIDler)
        if (!ids.contains(id))
            ids << id;
    Query q = SiparisTeslimSorgusu(b.onEk, ids);
    q.sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(q);
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), q.sql);

    struct Hesap {
        QVariant id, unvan, yetkili;
        QHash<QString, double> miktar;
    };
    // Accounts stay in the order the statement returned them, by name. sira maps a CariID to its
    // index here; an index stays valid when the list grows, which a pointer to an element might
    // not.
    QList<Hesap> hesaplar;
    QHash<int, qsizetype> sira;
    QStringList adlar;
    while (s.next()) {
        const int cariID = s.value(0).toInt();
        auto it = sira.constFind(cariID);
        if (it == sira.cend()) {
            // The size is taken before the append, so it is the index the new account is about to
            // get: 0 for the first.
            it = sira.insert(cariID, hesaplar.size());
            hesaplar.append({s.value(0), s.value(1), s.value(2), {}});
        }
        const QString ad = s.value(3).toString();
        if (!adlar.contains(ad))
            adlar << ad;
        // Adds instead of assigning, because two groups can share a key: a NULL and an empty item
        // name are distinct in SQL but equal as QString. Quantities 3 and 2 then give 5.
        hesaplar[*it].miktar[ad] += s.value(4).toDouble();
    }
    std::sort(adlar.begin(), adlar.end(), [](const QString& x, const QString& y) {
        const int k = vn::db::detail::turkishSortKey(x).compare(vn::db::detail::turkishSortKey(y));
        // Different names can have the same sort key; comparing the plain text then keeps the
        // column order independent of the order in which the rows arrived.
        return k != 0 ? k < 0 : x < y;
    });

    TSiparisTeslimTablosu t;
    t.alanlar = {QStringLiteral("CariID"), QStringLiteral("Unvan"), QStringLiteral("Yetkili")};
    // Columns count from 1 and the names from 0, so the caption of S1 is stokAdlari[0].
    for (qsizetype i = 0; i < adlar.size(); ++i)
        t.alanlar << QStringLiteral("S%1").arg(i + 1);
    t.stokAdlari = adlar;
    for (const Hesap& h : hesaplar) {
        QVariantList satir{h.id, h.unvan, h.yetkili};
        // Walks the sorted names, not the account's own hash, so each value lands under its column
        // and all rows are equally long: with 4 items, 7 values. An item the account never got
        // becomes NULL, while a sum of 0 stays 0.
        for (const QString& ad : adlar) {
            const auto m = h.miktar.constFind(ad);
            satir << (m == h.miktar.cend() ? QVariant() : QVariant(*m));
        }
        t.satirlar << satir;
    }
    return t;
}
