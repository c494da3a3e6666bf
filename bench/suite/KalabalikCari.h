#pragma once

// A scratch account with 100,000 movements copied from the generated
// company, for the benchmarks of what one busy account costs (its
// movements window, its balance-limit check, the entry dialog on it). With
// a card, the movements belong to a new ChKart row whose limits are on;
// otherwise to an id no card has. Both are removed on scope exit, so the
// company stays as generated.
//
//   vn::bench::KalabalikCari kc(c, true);
//   if (!kc.ok()) return Result::skip(...);
//   ... kc.id() ...

#include "bench/suite/Bench.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

namespace vn::bench {

class KalabalikCari {
public:
    static constexpr int kCariID = 900000001;
    static constexpr int kHareketSayisi = 100000;

    explicit KalabalikCari(Context& c, bool kartIle = false) : m_c(c), m_kart(kartIle)
    {
        const QString ch = c.prefix + QStringLiteral("CariHareket");
        temizle();
        if (kartIle) {
            // A card of its own id: the company's counters stay as generated.
            if (!c.db->exec(QStringLiteral("INSERT INTO ") + c.prefix +
                                QStringLiteral("ChKart (Unvan, LimitUyariAktif, MaxBakiye, MinBakiye, Silindi, EskiCari) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("KALABALIK CARİ"), true, 1000.0, 1000.0, false, false}))
                return;
            m_id = c.db->lastInsertId().toInt();
        }
        const QString kolonlar = QStringLiteral("Tarih, Aciklama, Borc, Alacak, IslemKodu, OdemeKodu, HareketTurKodu, "
                                                "EvrakNo, Tutar, Silindi, VadeTarihi");
        m_ok = m_id > 0 && c.db->exec(QStringLiteral("INSERT INTO ") + ch + QStringLiteral(" (CariID, ") + kolonlar +
                                          QStringLiteral(") SELECT Top ") + QString::number(kHareketSayisi) +
                                          QStringLiteral(" ") + QString::number(m_id) + u',' + kolonlar +
                                          QStringLiteral(" FROM ") + ch + QStringLiteral(" WHERE HareketTurKodu<3"));
        QSqlQuery q = c.db->query(QStringLiteral("SELECT COUNT(*) FROM ") + ch + QStringLiteral(" WHERE CariID=?"),
                                  {m_id});
        m_sayi = q.next() ? q.value(0).toInt() : 0;
    }
    ~KalabalikCari() { temizle(); }
    KalabalikCari(const KalabalikCari&) = delete;
    KalabalikCari& operator=(const KalabalikCari&) = delete;

    bool ok() const { return m_ok && m_sayi > 0; }
    int sayi() const { return m_sayi; }
    int id() const { return m_id; }

private:
    // Also what an interrupted earlier run left behind.
    void temizle()
    {
        const QString ch = m_c.prefix + QStringLiteral("CariHareket");
        if (m_kart) {
            m_c.db->exec(QStringLiteral("DELETE FROM ") + ch + QStringLiteral(" WHERE CariID IN (SELECT CariID FROM ") +
                             m_c.prefix + QStringLiteral("ChKart WHERE Unvan=?)"),
                         {QStringLiteral("KALABALIK CARİ")});
            m_c.db->exec(QStringLiteral("DELETE FROM ") + m_c.prefix + QStringLiteral("ChKart WHERE Unvan=?"),
                         {QStringLiteral("KALABALIK CARİ")});
        }
        m_c.db->exec(QStringLiteral("DELETE FROM ") + ch + QStringLiteral(" WHERE CariID=?"), {m_id});
    }

    Context& m_c;
    bool m_kart = false;
    int m_id = kCariID;
    bool m_ok = false;
    int m_sayi = 0;
};

}  // namespace vn::bench
