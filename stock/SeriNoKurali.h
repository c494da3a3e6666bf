#pragma once

// Serial numbers of document lines (StokSeriNoHareket): the checks that guard
// a new serial row, the in-stock list of a card, the sold-serial list of the
// search combos, the lookups by serial number and the clean-up of serial rows
// whose movement was deleted. Every typed value is bound.

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace vn::db {
class Connection;
}

// The document line a serial row belongs to.
struct TSeriNoSatir {
    int StokID = 0;
    int CariHareketID = 0;
    int IslemKodu = 0;  // 1 bought, 0 sold, other: no check
    int FaturaID = 0;
    int CariID = 0;
    double Miktar = 0;
};

inline const QString kSeriNoFazlaMesaji = QStringLiteral("Alınan miktardan fazla Seri numarası girişi yaptınız.");

struct TSeriNoSQL {
    using Sorgu = vn::db::Query;
    // In stock for card S: the serials written on live purchase rows, then
    // the purchase serial rows, each without those sold in either source.
    static QList<Sorgu> StoktakiSQL(const QString& onEk, int stokID);
    // Up to 15 sold serials containing the text (TOP or LIMIT by kind).
    static Sorgu SatilanListeSQL(int tur, const QString& onEk, const QString& aranan);
    // Rows of a serial for a card and direction.
    static Sorgu VarMiSQL(const QString& onEk, const QString& seriNo, int stokID, int islemKodu);
    // The movement row of the first sale of the serial: its CariID and StokID.
    static Sorgu SatisHareketiSQL(const QString& onEk, const QString& seriNo);
    // The serial rows of a movement row.
    static Sorgu SatirSeriNolariSQL(const QString& onEk, int cariHareketID);
    // Serial rows whose movement row is deleted (direct entries stay).
    static Sorgu SilinmisHareketSQL(const QString& onEk);
};

// The in-stock serials of a card, in the order of the two sources.
QStringList StoktakiSeriNolar(vn::db::Connection& c, int stokID);
QStringList SatilanSeriNolar(vn::db::Connection& c, const QString& aranan);

// Empty when the serial may be added to the line that has `mevcut` serial
// rows already; otherwise the message to show. Used by the button and by a
// row typed into the grid alike.
QString SeriNoEklenebilir(vn::db::Connection& c, const TSeriNoSatir& satir, int mevcut, const QString& seriNo);

// The CariID (kart=false) or StokID (kart=true) of the movement of the
// serial's first sale; 0 when it was never sold on a document.
int SeriNoSatisKimlik(vn::db::Connection& c, const QString& seriNo, bool stokKimlik);

// The clean-up DELETE; false on a database failure.
bool SilinmisHareketSeriNolariniSil(vn::db::Connection& c);
