/*
 * Deletes a warehouse by giving its movements to another one and then flagging it. TDepoSQL only
 * builds statements with bound values; DepoSil runs three of them in a fixed order inside
 * KilitliIslem: read the live target, move the rows, flag the old warehouse. The steps share one
 * reason text, and the result is chosen from it after the lock has ended.
 */
#include "stock/DepoKurali.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

using vn::db::Query;

Query TDepoSQL::DepoSQL(const QString& onEk, int depoID)
{
    Query q{QStringLiteral("Select * from ") + onEk + QStringLiteral("DepoTanim Where DepoID=:DepoID"), {}};
    return q.bind(QStringLiteral("DepoID"), depoID);
}

Query TDepoSQL::HedefListeSQL(const QString& onEk, int depoID)
{
    Query q{QStringLiteral("Select * from ") + onEk +
                QStringLiteral("DepoTanim Where DepoID<>:DepoID and Silindi=False Order by DepoID"),
            {}};
    return q.bind(QStringLiteral("DepoID"), depoID);
}

// No row comes back when the target is missing, deleted or the same as the old warehouse; DepoSil
// treats the three alike.
Query TDepoSQL::CanliHedefSQL(const QString& onEk, int hedefID, int eskiID)
{
    Query q{QStringLiteral("Select DepoID, DepoAdi from ") + onEk +
                QStringLiteral("DepoTanim Where DepoID=:Hedef and DepoID<>:Eski and Silindi=False"),
            {}};
    return q.bind(QStringLiteral("Hedef"), hedefID).bind(QStringLiteral("Eski"), eskiID);
}

// The ledger rows hold the warehouse's name beside its id, so both change together. DepoID>0 keeps
// rows without a warehouse where they are, even if eskiID were 0.
Query TDepoSQL::HareketTasiSQL(const QString& onEk, int eskiID, int hedefID, const QString& hedefAdi)
{
    Query q{QStringLiteral("Update ") + onEk +
                QStringLiteral("CariHareket Set DepoID=:Hedef, DepoAdi=:HedefAdi Where DepoID>0 and DepoID=:Eski"),
            {}};
    return q.bind(QStringLiteral("Hedef"), hedefID)
        .bind(QStringLiteral("HedefAdi"), hedefAdi)
        .bind(QStringLiteral("Eski"), eskiID);
}

Query TDepoSQL::DepoSilindiSQL(const QString& onEk, int depoID)
{
    Query q{QStringLiteral("Update ") + onEk + QStringLiteral("DepoTanim Set Silindi=True Where DepoID=:DepoID"), {}};
    return q.bind(QStringLiteral("DepoID"), depoID);
}

TDegerSonuc<int> DepoSil(const TBaglam& b, int eskiID, int hedefID)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kDepoSilBasligi);
    vn::db::Connection& c = b.db();
    const auto sql = [&b](const Query& q) { return TFonkDB::MSSQLSorgu(q.sql, b.tur); };
    int tasinan = 0;
    QString mesaj, hata;
    // The body returns false to give up the work. It leaves its reason in mesaj, while hata
    // receives what KilitliIslem itself reports.
    const bool ok = KilitliIslem(
        c, b.onEk + QStringLiteral("DepoTanim"), QStringLiteral("DepoSil"),
        [&] {
            const Query hq = TDepoSQL::CanliHedefSQL(b.onEk, hedefID, eskiID);
            QSqlQuery h = c.query(sql(hq), hq.paramMap());
            if (!h.isActive()) {
                mesaj = c.lastError();
                return false;
            }
            if (!h.next()) {
                mesaj = kDepoTekDepoMesaji;
                return false;
            }
            // The name is copied out before finish(), which discards the result it is read from.
            const QString hedefAdi = h.value(1).toString();
            h.finish();
            // The rows move before the flag is set, and a failure here leaves the warehouse
            // unflagged.
            const Query tq = TDepoSQL::HareketTasiSQL(b.onEk, eskiID, hedefID, hedefAdi);
            QSqlQuery t = c.query(sql(tq), tq.paramMap());
            if (!t.isActive()) {
                mesaj = c.lastError();
                return false;
            }
            // Zero is a normal count: a warehouse without movements is deleted as well.
            tasinan = t.numRowsAffected();
            const Query dq = TDepoSQL::DepoSilindiSQL(b.onEk, eskiID);
            if (!c.exec(sql(dq), dq.paramMap())) {
                mesaj = c.lastError();
                return false;
            }
            return true;
        },
        &hata);
    // A lock conflict is only a warning, since the user can try again.
    if (!ok && hata == kCakismaMesaji)
        return TSonuc::Uyar(kCakismaMesaji, kDepoSilBasligi);
    // mesaj is empty when the failure came from outside the body, for example from the lock or the
    // commit; then hata is the text to show.
    if (!ok)
        return TSonuc::Hatali(mesaj.isEmpty() ? hata : mesaj, kDepoSilBasligi);
    return {TSonuc::Basarili(QStringLiteral("Depo Başarıyla Silindi")), tasinan};
}
