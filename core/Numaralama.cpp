// Automatic numbering: the counters of TabloOnEki + "Kodlar".
#include "core/Numaralama.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <map>
#include <memory>

using vn::db::Connection;
using vn::db::Kind;

namespace {


struct Sayac {
    bool var = false;
    QVariant id;
    QString metin;
    qint64 sayi = 0;
    qint64 artis = 1;
    int hane = 0;
};

class Kodlar {
public:
    Kodlar(Connection& c, const QString& onEk)
        : m_c(c), m_tablo(onEk + QStringLiteral("Kodlar")), m_sql(TNumaralama::KodSqlMetinleri(onEk, int(c.kind())))
    {
    }

    // A failure until a code is given.
    TNumaralama::KodSonucu sonuc{TSonuc::Hatali(QStringLiteral("Kod verilemedi."))};

    // Prepares the statements before the transaction starts, so that the
    // counter stays locked only while they run.
    bool hazirla(bool kilitli)
    {
        return kilitli ? hazir(m_sql.kilitle) && hazir(m_sql.ilerlet) : hazir(m_sql.oku) != nullptr;
    }

    bool bul(const QString& kodAdi, bool kilitli, Sayac& s)
    {
        QSqlQuery* q = hazir(kilitli ? m_sql.kilitle : m_sql.oku);
        if (!q || !calistir(*q, {{QStringLiteral("KodAdi"), kodAdi}}))
            return false;
        s = {};
        if (q->next()) {
            s.var = true;
            s.id = q->value(0);
            s.metin = q->value(1).toString();
            s.sayi = q->value(2).toLongLong();
            // A counter without an increment could never move on.
            s.artis = q->value(3).toLongLong();
            if (s.artis == 0)
                s.artis = 1;
            s.hane = q->value(4).toInt();
        }
        q->finish();
        return true;
    }

    bool ekle(const QString& kodAdi)
    {
        QSqlQuery* q = hazir(m_sql.ekle);
        return q && calistir(*q, {{QStringLiteral("KodAdi"), kodAdi},
                                  {QStringLiteral("KodAciklama"), kodAdi},
                                  {QStringLiteral("Metin"), QStringLiteral("")}});
    }

    bool ilerlet(const Sayac& s, qint64 yeni)
    {
        QSqlQuery* q = hazir(m_sql.ilerlet);
        return q && calistir(*q, {{QStringLiteral("Sayi"), yeni}, {QStringLiteral("KodID"), s.id}});
    }

    bool hata(const QString& metin, const QString& sql)
    {
        static_cast<TSonuc&>(sonuc) = TSonuc::Veri(metin, sql);
        return false;
    }

    void basarili() { static_cast<TSonuc&>(sonuc) = TSonuc::Basarili(); }

    Connection& m_c;
    QString m_tablo;
    TNumaralama::KodSqlleri m_sql;

private:
    QSqlQuery* hazir(const QString& metin)
    {
        auto it = m_hazir.find(metin);
        if (it != m_hazir.end())
            return &it->second;
        const QString sql = TFonkDB::MSSQLSorgu(metin, int(m_c.kind()));
        QSqlQuery q = m_c.prepare(sql);
        if (q.lastError().isValid()) {
            hata(q.lastError().text(), sql);
            return nullptr;
        }
        return &m_hazir.emplace(metin, std::move(q)).first->second;
    }

    bool calistir(QSqlQuery& q, const QVariantMap& p)
    {
        m_c.bind(q, p);
        if (!m_c.execPrepared(q))
            return hata(m_c.lastError(), q.lastQuery());
        return true;
    }

    std::map<QString, QSqlQuery> m_hazir;
};

QString kodMetni(const Sayac& s, bool oneSifirKoy)
{
    const qint64 n = s.sayi + s.artis;
    return s.metin + (oneSifirKoy ? TNumaralama::FncOneSifirKoy(n, s.hane) : QString::number(n));
}

// One attempt inside a transaction: find (locked), create when missing,
// advance. `olustur` false leaves a missing row missing (s.var false).
bool kilitliVer(Kodlar& k, const QString& kodAdi, bool kaydet, bool olustur, bool oneSifirKoy, bool* eksik)
{
    *eksik = false;
    Sayac s;
    if (!k.bul(kodAdi, true, s))
        return false;
    if (!s.var) {
        if (!olustur) {
            *eksik = true;
            return true;
        }
        if (!k.ekle(kodAdi) || !k.bul(kodAdi, true, s))
            return false;
        if (!s.var)
            return k.hata(QStringLiteral("Kod sayacı oluşturulamadı: ") + kodAdi, k.m_sql.ekle);
    }
    if (kaydet && !k.ilerlet(s, s.sayi + s.artis))
        return false;
    k.sonuc.deger = kodMetni(s, oneSifirKoy);
    return true;
}

bool bitir(Kodlar& k, vn::db::Transaction& t)
{
    if (!t.commit())
        return k.hata(k.m_c.lastError(), QStringLiteral("COMMIT"));
    k.basarili();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- SQL texts

TNumaralama::KodSqlleri TNumaralama::KodSqlMetinleri(const QString& tabloOnEki, int tur)
{
    const QString tablo = tabloOnEki + QStringLiteral("Kodlar");
    const QString kolonlar = QStringLiteral("KodID, Metin, Sayi, ArtisSayi, KodHanesiUzunluk");
    KodSqlleri s;
    if (tur == VT_MYSQL) {
        const QString bul = QStringLiteral("SELECT ") + kolonlar + QStringLiteral(" FROM ") + tablo
                            + QStringLiteral(" WHERE KodAdi=:KodAdi ORDER BY KodID LIMIT 1");
        s.oku = bul;
        s.kilitle = bul + QStringLiteral(" FOR UPDATE");
    } else {
        const QString bas = QStringLiteral("SELECT Top 1 ") + kolonlar + QStringLiteral(" FROM ") + tablo;
        const QString son = QStringLiteral(" WHERE KodAdi=:KodAdi ORDER BY KodID");
        s.oku = bas + son;
        s.kilitle = bas + KilitIpucu(tur) + son;
    }
    s.ekle = QStringLiteral("INSERT INTO ") + tablo
             + QStringLiteral(" (KodAdi, KodAciklama, Metin, Sayi) VALUES (:KodAdi, :KodAciklama, :Metin, 0)");
    // A row another node has just created is taken as it is (the name is
    // unique); the statement after it reads that row.
    if (tur == VT_MYSQL)
        s.ekle += QStringLiteral(" ON DUPLICATE KEY UPDATE KodAdi=KodAdi");
    s.ilerlet = QStringLiteral("UPDATE ") + tablo + QStringLiteral(" SET Sayi=:Sayi WHERE KodID=:KodID");
    return s;
}

QString TNumaralama::KodListeSQL(const QString& tabloOnEki)
{
    return QStringLiteral("Select * from ") + tabloOnEki + QStringLiteral("Kodlar ");
}

// ---------------------------------------------------------------- numbering on a connection

QString TNumaralama::FncOneSifirKoy(qint64 Sayiint, int HaneSayisi)
{
    const QString s = QString::number(Sayiint);
    if (HaneSayisi > s.size())
        return QString(HaneSayisi - s.size(), u'0') + s;
    return s;
}

TNumaralama::KodSonucu TNumaralama::KodVer(Connection& c, const QString& tabloOnEki, const QString& KodAdi, bool Kaydet,
                                           bool oneSifirKoy)
{
    Kodlar k(c, tabloOnEki);
    if (!Kaydet) {
        // A proposal reads without a lock; only a missing row needs one.
        Sayac s;
        if (!k.bul(KodAdi, false, s))
            return k.sonuc;
        if (s.var) {
            k.basarili();
            k.sonuc.deger = kodMetni(s, oneSifirKoy);
            return k.sonuc;
        }
    }

    if (!k.hazirla(true))
        return k.sonuc;
    const bool mysql = c.kind() == Kind::MySql;
    if (c.transactionDepth() > 0) {
        // Inside the caller's transaction a rollback would undo the caller's
        // work: on MySQL take the creation lock before the row lock instead.
        // It runs once: a conflict fails the caller's transaction, which the
        // caller reports.
        std::unique_ptr<TAdKilidi> kilit;
        if (mysql) {
            kilit = std::make_unique<TAdKilidi>(c, k.m_tablo, KodAdi);
            if (!kilit->tamam()) {
                k.hata(kilit->hata(), QStringLiteral("GET_LOCK"));
                return k.sonuc;
            }
        }
        vn::db::Transaction t(c);
        bool eksik = false;
        if (!t.ok())
            k.hata(c.lastError(), c.lastSql());
        else if (kilitliVer(k, KodAdi, Kaydet, true, oneSifirKoy, &eksik))
            bitir(k, t);
        return k.sonuc;
    }

    // The counter's row is what two workstations meet on: on a cluster, where
    // each node has its own locks, two nodes advancing it at once make the
    // cluster refuse one commit, and the number is drawn again.
    const auto birim = [&] {
        {
            vn::db::Transaction t(c);
            if (!t.ok())
                return k.hata(c.lastError(), c.lastSql());
            bool eksik = false;
            if (!kilitliVer(k, KodAdi, Kaydet, !mysql, oneSifirKoy, &eksik))
                return false;
            if (!eksik)
                return bitir(k, t);
        }
        // MySQL, missing counter: the gap lock is gone with the rollback;
        // create the row under the named lock in a transaction of its own
        // (the named lock keeps one server free of deadlocks between two
        // creators; the unique name keeps a cluster to one row).
        TAdKilidi kilit(c, k.m_tablo, KodAdi);
        if (!kilit.tamam())
            return k.hata(kilit.hata(), QStringLiteral("GET_LOCK"));
        vn::db::Transaction t(c);
        if (!t.ok())
            return k.hata(c.lastError(), c.lastSql());
        bool eksik = false;
        return kilitliVer(k, KodAdi, Kaydet, true, oneSifirKoy, &eksik) && bitir(k, t);
    };
    bool cakisma = false;
    if (!CakismadaTekrarla(c, birim, nullptr, &cakisma) && cakisma)
        static_cast<TSonuc&>(k.sonuc) = TSonuc::Uyar(kCakismaMesaji);
    return k.sonuc;
}

TNumaralama::KodSonucu TNumaralama::KodVer(const TBaglam& b, const QString& KodAdi, bool Kaydet)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    return KodVer(*b.baglanti, b.onEk, KodAdi, Kaydet, b.ayarlar().CBKodVerirkenOneSifirKoy);
}

TNumaralama::KodSonucu TNumaralama::OtoKodVer(const QString& KodAdi, bool Kaydet)
{
    return KodVer(AktifBaglam(), KodAdi, Kaydet);
}
