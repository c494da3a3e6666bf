/*
 * Collects rows in a buffer of fixed size and writes them as multi-row INSERT statements. A caller
 * takes slots with satir or hands over a list with ekle; a full buffer is flushed by the next
 * satir, the rest by bosalt or the destructor. The flush takes one of two ways: yerelYaz through
 * the SQLite interface when the connection gives up its handle, otherwise a QSqlQuery. Both keep
 * the statement for a full batch prepared and build one for a shorter batch. An error text, once
 * set, stays, so ok remains false.
 */
#include "bench/gen/TopluEkleme.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>

namespace vn::gen {

namespace {
// Values per statement: below MariaDB's limit (65535); on the local engine
// far below, because the driver looks up every parameter's name by a scan
// over all of them, which grows with the square of their number.
int degiskenSiniri(vn::db::Kind k)
{
    return k == vn::db::Kind::Local ? 1000 : 30000;
}

// Returns the driver's own SQLite handle, or null, which sends the rows through QSqlQuery. The
// type name is compared first, because the cast below reads the variant's raw data as exactly that
// pointer type.
sqlite3* yerelTutamac(vn::db::Connection& c)
{
    if (c.kind() != vn::db::Kind::Local)
        return nullptr;
    const QVariant h = c.database().driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}
constexpr int kEnCokSatir = 500;
}  // namespace

TopluEkleme::TopluEkleme(vn::db::Connection& c, const QString& tablo, const QStringList& kolonlar)
    : m_c(c), m_tablo(tablo), m_kolonlar(kolonlar)
{
    m_sqlite = yerelTutamac(c);
    // Rows per statement are the value limit divided by the columns, between 1 and 500. With 82
    // columns 30000 gives 365 rows; with 6 columns the 5000 is cut to 500.
    const int sinir = m_sqlite ? 30000 : degiskenSiniri(c.kind());
    m_partiSatir = std::clamp(sinir / std::max<int>(1, int(kolonlar.size())), 1, kEnCokSatir);
    m_tampon.resize(qsizetype(m_partiSatir) * kolonlar.size());
}

// Writes the rows still waiting, but an error here can no longer be read, so a caller that cares
// calls bosalt first.
TopluEkleme::~TopluEkleme()
{
    bosalt();
    if (m_tamYerel)
        sqlite3_finalize(m_tamYerel);
}

bool TopluEkleme::yerelYaz(int satirSayisi)
{
    sqlite3_stmt* st = nullptr;
    if (satirSayisi == m_partiSatir && m_tamYerel) {
        st = m_tamYerel;
    } else {
        const QByteArray sql = komut(satirSayisi).toUtf8();
        if (sqlite3_prepare_v2(m_sqlite, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            m_hata = m_tablo + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_sqlite));
            sqlite3_finalize(st);
            return false;
        }
        if (satirSayisi == m_partiSatir)
            m_tamYerel = st;
    }
    const qsizetype n = qsizetype(satirSayisi) * m_kolonlar.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant& v = m_tampon[i];
        // SQLite numbers parameters from 1, the buffer from 0.
        const int k = int(i) + 1;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(st, k, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(st, k, v.toDouble());
            break;
        case QMetaType::QString: {
            // The value lives in the buffer until the statement has run.
            const QString* t = static_cast<const QString*>(v.constData());
            if (t->isNull())
                sqlite3_bind_null(st, k);
            else
                sqlite3_bind_text16(st, k, t->utf16(), int(t->size() * 2), SQLITE_STATIC);
            break;
        }
        default:
            if (v.isNull()) {
                sqlite3_bind_null(st, k);
            } else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, k, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    // The texts were bound without a copy, so the bindings are dropped before the buffer slots
    // they point to are filled with new rows.
    sqlite3_clear_bindings(st);
    if (st != m_tamYerel)
        sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        m_hata = m_tablo + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_sqlite));
        return false;
    }
    return true;
}

QString TopluEkleme::komut(int satirSayisi) const
{
    QString tek = QStringLiteral("(?");
    for (qsizetype i = 1; i < m_kolonlar.size(); ++i)
        tek += QStringLiteral(",?");
    tek += u')';
    QString sql = QStringLiteral("INSERT INTO ") + m_tablo + QStringLiteral(" (") + m_kolonlar.join(u',') +
                  QStringLiteral(") VALUES ");
    sql.reserve(sql.size() + satirSayisi * (tek.size() + 1));
    for (int i = 0; i < satirSayisi; ++i) {
        if (i)
            sql += u',';
        sql += tek;
    }
    return sql;
}

QVariant* TopluEkleme::satir()
{
    if (m_dolu == m_partiSatir)
        bosalt();
    // The buffer keeps its size after the constructor, so the pointer stays valid memory; what the
    // slots hold at the next flush is what gets written.
    QVariant* s = m_tampon.data() + qsizetype(m_dolu) * m_kolonlar.size();
    for (qsizetype i = 0; i < m_kolonlar.size(); ++i)
        s[i] = QVariant();
    ++m_dolu;
    return s;
}

void TopluEkleme::ekle(const QVariantList& degerler)
{
    QVariant* s = satir();
    // Values beyond the columns are ignored, and columns without a value stay null.
    for (qsizetype i = 0; i < m_kolonlar.size() && i < degerler.size(); ++i)
        s[i] = degerler[i];
}

bool TopluEkleme::bosalt()
{
    if (m_dolu == 0)
        return ok();
    if (m_sqlite) {
        if (yerelYaz(m_dolu))
            m_yazilan += m_dolu;
        // The rows leave the buffer after a failure too, and only written ones count in m_yazilan.
        m_dolu = 0;
        return ok();
    }
    QSqlQuery kismi;
    QSqlQuery* q = nullptr;
    if (m_dolu == m_partiSatir) {
        if (!m_tamHazir) {
            m_tam = m_c.prepare(komut(m_partiSatir));
            m_tamHazir = true;
        }
        q = &m_tam;
    } else {
        kismi = m_c.prepare(komut(m_dolu));
        q = &kismi;
    }
    const qsizetype n = qsizetype(m_dolu) * m_kolonlar.size();
    for (qsizetype i = 0; i < n; ++i)
        q->bindValue(int(i), m_tampon[i]);
    if (m_c.execPrepared(*q))
        m_yazilan += m_dolu;
    else if (m_hata.isEmpty())
        m_hata = m_tablo + QStringLiteral(": ") + m_c.lastError();
    m_dolu = 0;
    return ok();
}

}  // namespace vn::gen
