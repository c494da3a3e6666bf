#include "bench/gen/TopluEkleme.h"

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
constexpr int kEnCokSatir = 500;
}  // namespace

TopluEkleme::TopluEkleme(vn::db::Connection& c, const QString& tablo, const QStringList& kolonlar)
    : m_c(c), m_tablo(tablo), m_kolonlar(kolonlar)
{
    m_partiSatir = std::clamp(degiskenSiniri(c.kind()) / std::max<int>(1, int(kolonlar.size())), 1, kEnCokSatir);
    m_tampon.resize(qsizetype(m_partiSatir) * kolonlar.size());
}

TopluEkleme::~TopluEkleme()
{
    bosalt();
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
    QVariant* s = m_tampon.data() + qsizetype(m_dolu) * m_kolonlar.size();
    for (qsizetype i = 0; i < m_kolonlar.size(); ++i)
        s[i] = QVariant();
    ++m_dolu;
    return s;
}

void TopluEkleme::ekle(const QVariantList& degerler)
{
    QVariant* s = satir();
    for (qsizetype i = 0; i < m_kolonlar.size() && i < degerler.size(); ++i)
        s[i] = degerler[i];
}

bool TopluEkleme::bosalt()
{
    if (m_dolu == 0)
        return ok();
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
