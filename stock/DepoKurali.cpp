#include "stock/DepoKurali.h"

#include "common/Kilit.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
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

Query TDepoSQL::CanliHedefSQL(const QString& onEk, int hedefID, int eskiID)
{
    Query q{QStringLiteral("Select DepoID, DepoAdi from ") + onEk +
                QStringLiteral("DepoTanim Where DepoID=:Hedef and DepoID<>:Eski and Silindi=False"),
            {}};
    return q.bind(QStringLiteral("Hedef"), hedefID).bind(QStringLiteral("Eski"), eskiID);
}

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

TDepoSilSonucu DepoSil(vn::db::Connection& c, int eskiID, int hedefID)
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString onEk = Oturum().TabloOnEki;
    const auto sql = [tur](const Query& q) { return TFonkDB::MSSQLSorgu(q.sql, tur); };
    TDepoSilSonucu s;
    QString hata;
    const bool ok = KilitliIslem(
        c, onEk + QStringLiteral("DepoTanim"), QStringLiteral("DepoSil"),
        [&] {
            const Query hq = TDepoSQL::CanliHedefSQL(onEk, hedefID, eskiID);
            QSqlQuery h = c.query(sql(hq), hq.paramMap());
            if (!h.isActive()) {
                s.mesaj = c.lastError();
                return false;
            }
            if (!h.next()) {
                s.mesaj = kDepoTekDepoMesaji;
                return false;
            }
            const QString hedefAdi = h.value(1).toString();
            h.finish();
            const Query tq = TDepoSQL::HareketTasiSQL(onEk, eskiID, hedefID, hedefAdi);
            QSqlQuery t = c.query(sql(tq), tq.paramMap());
            if (!t.isActive()) {
                s.mesaj = c.lastError();
                return false;
            }
            s.tasinan = t.numRowsAffected();
            const Query dq = TDepoSQL::DepoSilindiSQL(onEk, eskiID);
            if (!c.exec(sql(dq), dq.paramMap())) {
                s.mesaj = c.lastError();
                return false;
            }
            return true;
        },
        &hata);
    s.tamam = ok;
    if (ok)
        s.mesaj = QStringLiteral("Depo Başarıyla Silindi");
    else if (s.mesaj.isEmpty())
        s.mesaj = hata;
    if (!ok)
        s.tasinan = 0;
    return s;
}
