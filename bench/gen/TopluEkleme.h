#pragma once

// Bulk inserts: rows collect in a buffer and go to the database as one
// prepared multi-row INSERT per batch, the values always bound.

#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace vn::gen {

class TopluEkleme {
public:
    TopluEkleme(vn::db::Connection& c, const QString& tablo, const QStringList& kolonlar);
    ~TopluEkleme();
    TopluEkleme(const TopluEkleme&) = delete;
    TopluEkleme& operator=(const TopluEkleme&) = delete;

    // The slots of the next row, one per column in column order, all null;
    // a full buffer is written first.
    QVariant* satir();
    // One whole row at once.
    void ekle(const QVariantList& degerler);
    // Writes what is buffered. False after any failed batch (error()).
    bool bosalt();

    bool ok() const { return m_hata.isEmpty(); }
    QString hata() const { return m_hata; }
    qint64 yazilan() const { return m_yazilan; }
    int kolonSayisi() const { return int(m_kolonlar.size()); }

private:
    QString komut(int satirSayisi) const;
    bool yerelYaz(int satirSayisi);

    vn::db::Connection& m_c;
    QString m_tablo;
    QStringList m_kolonlar;
    int m_partiSatir;  // rows per statement
    QVector<QVariant> m_tampon;
    int m_dolu = 0;
    QSqlQuery m_tam;  // prepared for a full batch
    bool m_tamHazir = false;
    // The local engine is written through its own interface: the driver's
    // binding costs more than the engine's insert.
    sqlite3* m_sqlite = nullptr;
    sqlite3_stmt* m_tamYerel = nullptr;
    qint64 m_yazilan = 0;
    QString m_hata;
};

}  // namespace vn::gen
