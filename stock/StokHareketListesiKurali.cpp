/*
 * Rewrites stored columns of stock movement rows in bulk: card and account codes, default
 * descriptions, and a missing warehouse. Each of the three updates hands its statements as a
 * lambda to shlCalistir, which checks the right and the connection, opens the transaction, runs
 * the lambda and commits only when it succeeded. The code and description updates pick their rows
 * through DepoHareketKosulu with the list's own definition and the caller's filter, while the
 * warehouse update takes no filter. Counts and failures travel back through the same TDegerSonuc.
 */
#include "stock/StokHareketListesiKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "platform/db/Connection.h"
#include "stock/StokHareketCariKurali.h"

#include <QSqlQuery>

#include <functional>

using vn::db::Query;

namespace {

// Runs the statements of an action in one transaction after the right is
// checked; the value is the rows they rewrote.
TDegerSonuc<int> shlCalistir(const TBaglam& b, const std::function<TDegerSonuc<int>(vn::db::Connection&)>& adim)
{
    // The right is checked before the connection is touched, so a refused user never opens a
    // transaction.
    if (TSonuc y = StokHareketYazilabilir(b); !y)
        return y;
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    vn::db::Connection& c = b.db();
    vn::db::Transaction t(c);
    if (!t.ok())
        return TSonuc::Veri(c.lastError(), QStringLiteral("BEGIN"));
    // The step must do its work on the connection it is handed, because the transaction is open on
    // that one. A failed step returns before the commit, so statements that had already succeeded
    // are left uncommitted.
    TDegerSonuc<int> s = adim(c);
    if (!s)
        return s;
    if (!t.commit())
        return TSonuc::Veri(c.lastError(), QStringLiteral("COMMIT"));
    return s;
}

// One statement: the rows it changed, or its failure.
TDegerSonuc<int> shlYaz(const TBaglam& b, vn::db::Connection& c, const Query& q)
{
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery u = c.query(sql, q.paramMap());
    // A QSqlQuery that failed to execute is not active. The failure carries the statement as
    // translated for b.tur, the text the engine received, not the one the caller built.
    if (!u.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    return u.numRowsAffected();
}

}  // namespace

// Both filtered updates below pass this definition to DepoHareketKosulu, so a change made for the
// list can also change which rows they rewrite.
TDepoHareketTanimi StokHareketListesiTanimi()
{
    return {false, true, 0, TStokSatirSecenek::ListeBicimi(), QStringLiteral("HSB_ChUnvan"),
            QStringLiteral("cxStokHareketListToplu1.ini")};
}

// Any islemKodu other than 0 counts as a purchase. With code 1, name "Kalem", unit "Adet" and a
// quantity that StokMiktarMetni writes as "5", the text is "ALIŞ- Kalem 5-Adet".
QString StokHareketAciklamasi(int islemKodu, const QString& stokAdi, double miktar, const QString& birim)
{
    return (islemKodu != 0 ? QStringLiteral("ALIŞ- ") : QStringLiteral("SATIŞ- ")) + stokAdi + u' ' +
           StokMiktarMetni(miktar) + u'-' + birim;
}

TDegerSonuc<int> StokHareketKodlariniGuncelle(const TBaglam& b, const TDepoHareketFiltresi& f)
{
    return shlCalistir(b, [&](vn::db::Connection& c) -> TDegerSonuc<int> {
        const QString ch = b.onEk + QStringLiteral("CariHareket");
        const QString sk = b.onEk + QStringLiteral("StokKart");
        const QString ck = b.onEk + QStringLiteral("ChKart");
        const TDepoHareketTanimi t = StokHareketListesiTanimi();
        // Builds a correlated sub-select; with an empty prefix the barcode one reads (Select
        // K.Barkod From StokKart K Where K.StokID=CariHareket.StokID). It yields NULL when no card
        // matches, so the row selection has to leave such rows out.
        const auto kart = [&](const QString& tablo, const char* anahtar, const char* kolon) {
            return QStringLiteral("(Select K.") + QLatin1String(kolon) + QStringLiteral(" From ") + tablo +
                   QStringLiteral(" K Where K.") + QLatin1String(anahtar) + u'=' + ch + u'.' + QLatin1String(anahtar) +
                   u')';
        };
        // The rows to rewrite are found in one pass joined to their card (and
        // account); only those take the correlated values. The derived table
        // lets MariaDB read the table it updates.
        const auto secim = [&](Query& q, const QString& birlesim, const QString& fark) {
            // The text continues with " and (", so DepoHareketKosulu has to supply the Where
            // itself. The brackets around fark matter: it can hold an "or", which without them
            // would bring in rows outside the filter.
            return QStringLiteral(" Where CariHareketID In (Select ID From (Select ") + ch +
                   QStringLiteral(".CariHareketID as ID From ") + ch + birlesim + DepoHareketKosulu(q, t, f, b.onEk) +
                   QStringLiteral(" and (") + fark + QStringLiteral(")) X)");
        };
        // NULL and empty text count as equal here, so a NULL code against an empty one is no
        // difference, while NULL against "A1" is. A bare <> would give NULL for the second pair
        // and miss the row.
        const auto esit = [&](const char* tablo, const char* kolon) {
            return QStringLiteral("COALESCE(") + ch + u'.' + QLatin1String(kolon) + QStringLiteral(", \"\")<>COALESCE(") +
                   QLatin1String(tablo) + u'.' + QLatin1String(kolon) + QStringLiteral(", \"\")");
        };
        const QString stokJoin = QStringLiteral(" Inner Join ") + sk + QStringLiteral(" SK On SK.StokID=") + ch + QStringLiteral(".StokID");
        // The card's code and barcode on the rows where either differs.
        Query q1;
        q1.sql = QStringLiteral("Update ") + ch + QStringLiteral(" Set StokKoduTXT=") + kart(sk, "StokID", "StokKoduTXT") +
                 QStringLiteral(", Barkod=") + kart(sk, "StokID", "Barkod");
        q1.sql += secim(q1, stokJoin, esit("SK", "StokKoduTXT") + QStringLiteral(" or ") + esit("SK", "Barkod"));
        const TDegerSonuc<int> s1 = shlYaz(b, c, q1);
        if (!s1)
            return s1;
        // The account's code, on rows with a card only.
        Query q2;
        q2.sql = QStringLiteral("Update ") + ch + QStringLiteral(" Set ChKoduTXT=") + kart(ck, "CariID", "ChKoduTXT");
        // The inner join to the account keeps rows whose account is not found from having their
        // code overwritten with NULL.
        q2.sql += secim(q2, stokJoin + QStringLiteral(" Inner Join ") + ck + QStringLiteral(" CK On CK.CariID=") + ch +
                                QStringLiteral(".CariID"),
                        esit("CK", "ChKoduTXT"));
        const TDegerSonuc<int> s2 = shlYaz(b, c, q2);
        if (!s2)
            return s2;
        // A row changed by both statements counts twice: 3 rows in the first and 2 in the second
        // give 5, even when they overlap.
        return s1.deger + s2.deger;
    });
}

TDegerSonuc<int> StokHareketAciklamalariniGuncelle(const TBaglam& b, const TDepoHareketFiltresi& f)
{
    return shlCalistir(b, [&](vn::db::Connection& c) -> TDegerSonuc<int> {
        const QString ch = b.onEk + QStringLiteral("CariHareket");
        // The text holds the quantity as the user's locale writes it, which
        // no engine's number format gives: the rows are read in one pass and
        // rewritten by one prepared statement, all in the transaction.
        Query q;
        // The columns are read by position below, so their order here must match the value(0) to
        // value(4) calls.
        q.sql = QStringLiteral("Select ") + ch + QStringLiteral(".CariHareketID, ") + ch + QStringLiteral(".IslemKodu, ") +
                ch + QStringLiteral(".StokAdi, ") + ch + QStringLiteral(".Miktar, ") + ch + QStringLiteral(".StokBirim From ") + ch;
        // A NULL HareketTurAdi becomes empty text and passes as no transfer; compared bare, it
        // would drop the row.
        q.sql += DepoHareketKosulu(q, StokHareketListesiTanimi(), f, b.onEk) + QStringLiteral(" and ") + ch +
                 QStringLiteral(".HareketTurKodu=1 and COALESCE(") + ch + QStringLiteral(".HareketTurAdi, \"\")<>:Transfer2");
        q.bind(QStringLiteral("Transfer2"), QStringLiteral("TRANSFER"));
        QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
        QSqlQuery r = c.query(sql, q.paramMap());
        if (!r.isActive())
            return TSonuc::Veri(c.lastError(), sql);
        QList<QPair<int, QString>> metinler;
        while (r.next())
            metinler.append({r.value(0).toInt(), StokHareketAciklamasi(r.value(1).toInt(), r.value(2).toString(),
                                                                       r.value(3).toDouble(), r.value(4).toString())});
        // The result set is released before the updates start on the same connection.
        r.finish();
        sql = TFonkDB::MSSQLSorgu(QStringLiteral("Update ") + ch + QStringLiteral(" Set Aciklama=? Where CariHareketID=?"), b.tur);
        QSqlQuery u = c.prepare(sql);
        for (const auto& [id, metin] : metinler) {
            // Positions count from 0 in the order of the question marks: the text first, then the
            // row's id.
            u.bindValue(0, metin);
            u.bindValue(1, id);
            if (!c.execPrepared(u))
                return TSonuc::Veri(c.lastError(), sql);
        }
        // Counts the rows read, including those whose description already had this text; an empty
        // list gives 0.
        return int(metinler.size());
    });
}

TDegerSonuc<int> StokHareketDepoGuncelle(const TBaglam& b, int depoID, const QString& depoAdi)
{
    return shlCalistir(b, [&](vn::db::Connection& c) {
        Query q;
        // Rows given a non-zero warehouse no longer match, so a second run finds only rows added
        // since without one.
        q.sql = QStringLiteral("Update ") + b.onEk +
                QStringLiteral("CariHareket Set DepoID=:DepoID, DepoAdi=:DepoAdi Where DepoID=0 or DepoID Is Null");
        q.bind(QStringLiteral("DepoID"), depoID);
        q.bind(QStringLiteral("DepoAdi"), depoAdi);
        return shlYaz(b, c, q);
    });
}
