/*
 * Fills the balance columns of an already opened card list in slices, so that the rows can be
 * shown before their balances are read. Opening the dataset triggers acildi, which fills a first
 * slice and starts a timer for the rest; Tamamla finishes at once when the dataset asks for it.
 * Both go through yaz, which reads balances by card and writes them to the rows. The last balance
 * column doubles as the marker: null means the row is still waiting.
 */
#include "accounts/CariBakiyeDolgusu.h"

#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QSqlQuery>

TCariBakiyeDolgusu::TCariBakiyeDolgusu(vn::db::Dataset& ds, std::function<TBaglam()> baglam, QObject* parent)
    : QObject(parent), m_ds(&ds), m_baglamVer(std::move(baglam))
{
    // A zero interval fires on each pass of the event loop, so input and painting get their turn
    // between slices.
    m_zaman.setInterval(0);
    connect(&m_zaman, &QTimer::timeout, this, [this] { dilim(m_dilim); });
    connect(&ds, &vn::db::Dataset::activeChanged, this, &TCariBakiyeDolgusu::acildi);
}

TCariBakiyeDolgusu::~TCariBakiyeDolgusu()
{
    if (m_calisiyor && m_ds)
        m_ds->setPendingValues(nullptr);
}

void TCariBakiyeDolgusu::acildi(bool acik)
{
    // Reopening during a run drops the old run first, since its row positions no longer apply.
    m_zaman.stop();
    m_calisiyor = false;
    if (!acik || !m_ds || m_ds->rowCount() == 0)
        return;
    const vn::db::Field* cari = m_ds->findField(QStringLiteral("CariID"));
    m_bakiyeAlanlari.clear();
    for (const QString& ad : TCariKartArama::BakiyeAlanlari()) {
        const vn::db::Field* f = m_ds->findField(ad);
        if (!f)
            return;
        m_bakiyeAlanlari << f->index();
    }
    // A statement with its balances: every row has its state.
    if (!cari || !m_ds->valueAt(0, m_bakiyeAlanlari.last()).isNull())
        return;
    m_cariAlani = cari->index();
    // The context is taken once per open, so later slices keep the same connection and prefix even
    // if the active one changes.
    m_baglam = m_baglamVer();
    if (!m_baglam.baglanti)
        return;
    m_sira = 0;
    m_hata.clear();
    m_calisiyor = true;
    m_ds->setPendingValues([self = QPointer<TCariBakiyeDolgusu>(this)] {
        if (self)
            self->Tamamla();
    });
    // dilim also returns true when it has just finished a short list, hence the second test.
    if (dilim(m_ilk) && m_calisiyor)
        m_zaman.start();
}

bool TCariBakiyeDolgusu::Tamamla()
{
    // After a failure this keeps returning false without a retry, until the next run clears
    // m_hata.
    if (!m_calisiyor)
        return m_hata.isEmpty();
    m_zaman.stop();
    // From the top again: rows added or removed meanwhile moved the others.
    m_sira = 0;
    // Many rows left: one pass over the whole ledger costs less than the slices.
    if (m_ds && m_ds->isOpen()) {
        const int durum = m_bakiyeAlanlari.last();
        QList<int> satirlar, idler;
        for (int satir = 0; satir < m_ds->rowCount(); ++satir) {
            const int id = m_ds->valueAt(satir, m_cariAlani).toInt();
            if (id > 0 && m_ds->valueAt(satir, durum).isNull()) {
                satirlar << satir;
                idler << id;
            }
        }
        if (idler.size() >= m_tekGecis) {
            // The empty card list reads every card, but only the waiting rows are written.
            if (!yaz({}, satirlar, idler))
                return bitir(false);
            return bitir(true);
        }
    }
    while (m_calisiyor)
        if (!dilim(qMax(m_dilim, kTekGecis)))
            return false;
    return true;
}

bool TCariBakiyeDolgusu::dilim(int adet)
{
    if (!m_calisiyor || !m_ds || !m_ds->isOpen())
        return bitir(true);
    const int durum = m_bakiyeAlanlari.last();
    const int n = m_ds->rowCount();
    QList<int> satirlar, idler;
    // Only waiting rows count towards adet. With 250 rows and slices of 100, the runs stop at 100,
    // 200 and 250, and the last one ends the work.
    while (m_sira < n && idler.size() < adet) {
        const int satir = m_sira++;
        if (!m_ds->valueAt(satir, durum).isNull())
            continue;
        const int id = m_ds->valueAt(satir, m_cariAlani).toInt();
        if (id <= 0)
            continue;
        satirlar << satir;
        idler << id;
    }
    if (!idler.isEmpty() && !yaz(idler, satirlar, idler))
        return bitir(false);
    if (m_sira >= n)
        return bitir(true);
    return true;
}

bool TCariBakiyeDolgusu::yaz(const QList<int>& sorgu, const QList<int>& satirlar, const QList<int>& idler)
{
    const vn::db::Query q = TCariKartArama::BakiyeSQL(sorgu, m_baglam.tur, m_baglam.onEk);
    QSqlQuery s = m_baglam.db().query(TFonkDB::MSSQLSorgu(q.sql, m_baglam.tur), q.paramMap());
    if (!s.isActive()) {
        m_hata = m_baglam.db().lastError();
        return false;
    }
    QHash<int, QVariantList> bakiyeler;
    const int kolon = int(m_bakiyeAlanlari.size());
    // Column 0 is the card and the following ones must come in the order of m_bakiyeAlanlari.
    while (s.next()) {
        QVariantList v;
        v.reserve(kolon);
        for (int i = 1; i <= kolon; ++i)
            v << s.value(i);
        bakiyeler.insert(s.value(0).toInt(), v);
    }
    s.finish();
    for (qsizetype k = 0; k < idler.size(); ++k) {
        const auto it = bakiyeler.constFind(idler[k]);
        if (it != bakiyeler.cend())
            m_ds->setReadValues(satirlar[k], m_bakiyeAlanlari, *it);
    }
    return true;
}

bool TCariBakiyeDolgusu::bitir(bool tamam)
{
    m_zaman.stop();
    const bool calisiyordu = m_calisiyor;
    m_calisiyor = false;
    if (calisiyordu && m_ds)
        m_ds->setPendingValues(nullptr);
    // The signal goes out last, so a slot already sees Calisiyor() as false.
    if (!tamam)
        emit hataOldu(m_hata);
    return tamam;
}
