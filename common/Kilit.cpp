#include "common/Kilit.h"

#include "common/DBAyar.h"
#include "platform/db/Connection.h"
#include "platform/db/Log.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QThread>

#include <memory>

using vn::db::Connection;

const QString kCakismaMesaji = QStringLiteral("Kayıt başka bir kullanıcının işlemiyle çakıştı; lütfen tekrar deneyin.");

const QString kKorumaTablosu = QStringLiteral("IslemKilitleri");

namespace {

// RELEASE_LOCK: 1 when released. A lock taken on a connection that the
// server has since dropped went with it: nothing is left to release.
bool kilidiBirak(Connection& c, const QString& ad, int baglanti, QString* hata)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {ad});
    if (v.toInt() == 1 || c.reconnects() != baglanti)
        return true;
    *hata = !c.lastError().isEmpty() ? c.lastError()
                                     : QStringLiteral("Kayıt kilidi bırakılamadı: sunucu kilidi bu bağlantıda bulmadı.");
    return false;
}

// The step's row of IslemKilitleri, written inside the step's transaction.
// A named lock holds on one server only; two nodes of a cluster running the
// step at once both write this row, and the cluster refuses one commit as
// a conflict (the step is then run again and finds what the other wrote).
// The value changes on every run: an unchanged row is no write for the
// cluster. A database without the table (not yet scanned) has no guard.
bool korumaSatiriYaz(Connection& c, const QString& kapsam, const QString& ad)
{
    if (c.kind() != vn::db::Kind::MySql || !c.hasTable(kKorumaTablosu))
        return true;
    QString anahtar = kapsam.toLower() + u'/' + ad;
    if (anahtar.size() > 150)
        anahtar = QString::fromLatin1(QCryptographicHash::hash(anahtar.toUtf8(), QCryptographicHash::Sha1).toHex());
    return c.exec(QStringLiteral("INSERT INTO ") + kKorumaTablosu
                      + QStringLiteral(" (KilitAdi, Sayac) VALUES (?, 1) ON DUPLICATE KEY UPDATE Sayac=Sayac+1"),
                  {anahtar});
}

}  // namespace

TAdKilidi::TAdKilidi(Connection& c, const QString& kapsam, const QString& ad) : m_c(c)
{
    // GET_LOCK names are server-wide and at most 64 characters long.
    const QByteArray kimlik = (c.params().database + u'\x1f' + kapsam.toLower() + u'\x1f' + ad).toUtf8();
    m_ad = QStringLiteral("vnkilit_")
           + QString::fromLatin1(QCryptographicHash::hash(kimlik, QCryptographicHash::Sha1).toHex());
    m_tamam = c.scalar(QStringLiteral("SELECT GET_LOCK(?, 30)"), {m_ad}).toInt() == 1;
    m_baglanti = c.reconnects();
    if (!m_tamam)
        m_hata = c.lastError().isEmpty() ? QStringLiteral("Kayıt kilidi alınamadı (zaman aşımı).") : c.lastError();
}

TAdKilidi::~TAdKilidi()
{
    birak();
}

bool TAdKilidi::birak()
{
    if (!m_tamam)
        return true;
    m_tamam = false;
    if (m_c.transactionDepth() > 0) {
        m_c.afterTransaction([ad = m_ad, baglanti = m_baglanti](Connection& c) {
            QString hata;
            if (!kilidiBirak(c, ad, baglanti, &hata))
                qCWarning(vn::db::lcDb) << "named lock" << ad << "not released after the transaction:" << hata;
        });
        return true;
    }
    return kilidiBirak(m_c, m_ad, m_baglanti, &m_hata);
}

QString KilitIpucu(int tur)
{
    // HOLDLOCK keeps the key range locked too, so that a missing row is
    // created once.
    return tur == VT_MSSQL ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK, ROWLOCK)") : QString();
}

bool CakismaHatasi(const Connection& c)
{
    return c.lastErrorIsConflict();
}

bool CakismadaTekrarla(Connection& c, const std::function<bool()>& birim, QString* hata, bool* cakisma, int deneme)
{
    if (cakisma)
        *cakisma = false;
    const bool tekrarlanabilir = c.transactionDepth() == 0;
    for (int n = 1;; ++n) {
        const int once = c.conflicts();
        if (birim())
            return true;
        if (c.conflicts() == once)
            return false;  // not a conflict: the unit's own failure
        if (!tekrarlanabilir || n >= qMax(1, deneme)) {
            if (hata)
                *hata = kCakismaMesaji;
            if (cakisma)
                *cakisma = true;
            return false;
        }
        // The other session usually finishes within a few milliseconds; a
        // random wait keeps two rejected units from meeting again.
        QThread::msleep(10 + QRandomGenerator::global()->bounded(40 * n));
    }
}

bool KilitliIslem(Connection& c, const QString& kapsam, const QString& ad, const std::function<bool()>& is,
                  QString* hata, QString* sql, int deneme)
{
    const auto basarisiz = [&](const QString& h, const QString& s) {
        if (hata)
            *hata = h;
        if (sql)
            *sql = s;
        return false;
    };
    const auto birim = [&] {
        std::unique_ptr<TAdKilidi> kilit;
        if (c.kind() == vn::db::Kind::MySql) {
            kilit = std::make_unique<TAdKilidi>(c, kapsam, ad);
            if (!kilit->tamam())
                return basarisiz(kilit->hata(), QStringLiteral("GET_LOCK"));
        }
        vn::db::Transaction t(c);
        if (!t.ok())
            return basarisiz(c.lastError(), c.lastSql());
        if (!korumaSatiriYaz(c, kapsam, ad))
            return basarisiz(c.lastError(), c.lastSql());
        if (!is())
            return false;
        if (!t.commit())
            return basarisiz(c.lastError(), c.lastSql());
        if (kilit && !kilit->birak())
            qCWarning(vn::db::lcDb) << "named lock of" << kapsam << ad << "not released:" << kilit->hata();
        return true;
    };
    bool cakisma = false;
    const bool tamam = CakismadaTekrarla(c, birim, hata, &cakisma, deneme);
    if (cakisma && sql)
        *sql = c.lastSql();
    return tamam;
}
