#include "common/Kilit.h"

#include "common/DBAyar.h"
#include "platform/db/Connection.h"

#include <QCryptographicHash>

#include <memory>

using vn::db::Connection;

TAdKilidi::TAdKilidi(Connection& c, const QString& kapsam, const QString& ad) : m_c(c)
{
    // GET_LOCK names are server-wide and at most 64 characters long.
    const QByteArray kimlik = (c.params().database + u'\x1f' + kapsam.toLower() + u'\x1f' + ad).toUtf8();
    m_ad = QStringLiteral("vnkilit_")
           + QString::fromLatin1(QCryptographicHash::hash(kimlik, QCryptographicHash::Sha1).toHex());
    m_tamam = c.scalar(QStringLiteral("SELECT GET_LOCK(?, 30)"), {m_ad}).toInt() == 1;
    if (!m_tamam)
        m_hata = c.lastError().isEmpty() ? QStringLiteral("Kayıt kilidi alınamadı (zaman aşımı).") : c.lastError();
}

TAdKilidi::~TAdKilidi()
{
    if (m_tamam)
        m_c.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {m_ad});
}

QString KilitIpucu(int tur)
{
    // HOLDLOCK keeps the key range locked too, so that a missing row is
    // created once.
    return tur == VT_MSSQL ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK, ROWLOCK)") : QString();
}

bool KilitliIslem(Connection& c, const QString& kapsam, const QString& ad, const std::function<bool()>& is,
                  QString* hata, QString* sql)
{
    const auto basarisiz = [&](const QString& h, const QString& s) {
        if (hata)
            *hata = h;
        if (sql)
            *sql = s;
        return false;
    };
    std::unique_ptr<TAdKilidi> kilit;
    if (c.kind() == vn::db::Kind::MySql) {
        kilit = std::make_unique<TAdKilidi>(c, kapsam, ad);
        if (!kilit->tamam())
            return basarisiz(kilit->hata(), QStringLiteral("GET_LOCK"));
    }
    vn::db::Transaction t(c);
    if (!t.ok())
        return basarisiz(c.lastError(), c.lastSql());
    if (!is())
        return false;
    if (!t.commit())
        return basarisiz(c.lastError(), QStringLiteral("COMMIT"));
    return true;
}
