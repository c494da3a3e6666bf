#include "stock/DepoKurali.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <limits>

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

Query TDepoSQL::HareketTasiAralikSQL(const QString& onEk, int eskiID, int hedefID, const QString& hedefAdi, qint64 bas,
                                     qint64 son)
{
    Query q = HareketTasiSQL(onEk, eskiID, hedefID, hedefAdi);
    q.sql += QStringLiteral(" and CariHareketID>=:Bas and CariHareketID<=:Son");
    return q.bind(QStringLiteral("Bas"), bas).bind(QStringLiteral("Son"), son);
}

Query TDepoSQL::HareketAraligiSQL(const QString& onEk, int eskiID)
{
    Query q{QStringLiteral("Select Count(*), Min(CariHareketID), Max(CariHareketID) from ") + onEk +
                QStringLiteral("CariHareket Where DepoID>0 and DepoID=:Eski"),
            {}};
    return q.bind(QStringLiteral("Eski"), eskiID);
}

Query TDepoSQL::DepoSilindiSQL(const QString& onEk, int depoID)
{
    Query q{QStringLiteral("Update ") + onEk + QStringLiteral("DepoTanim Set Silindi=True Where DepoID=:DepoID"), {}};
    return q.bind(QStringLiteral("DepoID"), depoID);
}

namespace {
// Steps of a long move: enough for the window to move on every second or so.
constexpr int kTasimaAdimi = 20;
}  // namespace

TDegerSonuc<int> DepoSil(const TBaglam& b, int eskiID, int hedefID, const TDepoIlerleme& ilerleme, int adimliTasima)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kDepoSilBasligi);
    vn::db::Connection& c = b.db();
    const auto sql = [&b](const Query& q) { return TFonkDB::MSSQLSorgu(q.sql, b.tur); };
    int tasinan = 0;
    QString mesaj, hata;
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
            const QString hedefAdi = h.value(1).toString();
            h.finish();
            tasinan = 0;
            const Query aq = TDepoSQL::HareketAraligiSQL(b.onEk, eskiID);
            QSqlQuery a = c.query(sql(aq), aq.paramMap());
            if (!a.isActive() || !a.next()) {
                mesaj = c.lastError();
                return false;
            }
            const int toplam = a.value(0).toInt();
            const qint64 ilk = a.value(1).toLongLong(), son = a.value(2).toLongLong();
            a.finish();
            const auto tasi = [&](const Query& tq) {
                QSqlQuery t = c.query(sql(tq), tq.paramMap());
                if (!t.isActive()) {
                    mesaj = c.lastError();
                    return false;
                }
                tasinan += t.numRowsAffected();
                if (ilerleme)
                    ilerleme(tasinan, toplam);
                return true;
            };
            if (ilerleme)
                ilerleme(0, toplam);
            // A long move in steps over the ids (the warehouse's index holds
            // them in order), all in the one transaction; the last step has
            // no end, for rows written meanwhile.
            if (ilerleme && toplam >= adimliTasima) {
                const qint64 genislik = (son - ilk) / kTasimaAdimi + 1;
                for (qint64 bas = ilk; bas <= son; bas += genislik) {
                    const qint64 sonu = bas + genislik > son ? std::numeric_limits<qint64>::max() : bas + genislik - 1;
                    if (!tasi(TDepoSQL::HareketTasiAralikSQL(b.onEk, eskiID, hedefID, hedefAdi, bas, sonu)))
                        return false;
                }
            } else if (!tasi(TDepoSQL::HareketTasiSQL(b.onEk, eskiID, hedefID, hedefAdi))) {
                return false;
            }
            const Query dq = TDepoSQL::DepoSilindiSQL(b.onEk, eskiID);
            if (!c.exec(sql(dq), dq.paramMap())) {
                mesaj = c.lastError();
                return false;
            }
            return true;
        },
        &hata);
    if (!ok && hata == kCakismaMesaji)
        return TSonuc::Uyar(kCakismaMesaji, kDepoSilBasligi);
    if (!ok)
        return TSonuc::Hatali(mesaj.isEmpty() ? hata : mesaj, kDepoSilBasligi);
    return {TSonuc::Basarili(QStringLiteral("Depo Başarıyla Silindi")), tasinan};
}
