#pragma once

// Serial numbers of document lines (StokSeriNoHareket): the checks that guard
// a new serial row, the in-stock list of a card, the sold-serial list of the
// search combos, the lookups by serial number and the clean-up of serial rows
// whose movement was deleted. Every typed value is bound.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

struct TBaglam;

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
    // Up to 15 sold serials containing the text (TOP or LIMIT by kind).
    static Sorgu SatilanListeSQL(int tur, const QString& onEk, const QString& aranan);
    // The movement row of the first sale of the serial: its CariID and StokID.
    static Sorgu SatisHareketiSQL(const QString& onEk, const QString& seriNo);
    // The serial rows of a movement row.
    static Sorgu SatirSeriNolariSQL(const QString& onEk, int cariHareketID);
    // Serial rows whose movement row is deleted (direct entries stay).
    static Sorgu SilinmisHareketSQL(const QString& onEk);
    // The line of the serial window: its row with the warehouse and card
    // names and the kind's text.
    static Sorgu HareketSQL(int tur, const QString& onEk, int cariHareketID);
    // The account (stokKarti false) or the card of the serial lookups.
    static Sorgu KartSQL(const QString& onEk, bool stokKarti, int id);
};

// The in-stock serials of a card, each once (StoktakiSeriNoSorgusu of
// core/FonkStok.h: the one state the invoice line's column reads too); a
// failed statement is the failure.
TDegerSonuc<QStringList> StoktakiSeriNolar(const TBaglam& b, int stokID);
TDegerSonuc<QStringList> SatilanSeriNolar(const TBaglam& b, const QString& aranan);

// Whether the serial may be added to the line that has `mevcut` serial rows
// already: the quantity, then the serial's state (SeriNoHareketUygun of
// core/FonkStok.h), the line's own column left out. A refusal carries the
// message to show. Used by the button and by a row typed into the grid alike.
TSonuc SeriNoEklenebilir(const TBaglam& b, const TSeriNoSatir& satir, int mevcut, const QString& seriNo);

// The CariID (stokKimlik false) or StokID (true) of the movement of the
// serial's first sale; 0 when it was never sold on a document.
TDegerSonuc<int> SeriNoSatisKimlik(const TBaglam& b, const QString& seriNo, bool stokKimlik);

// The clean-up DELETE.
TSonuc SilinmisHareketSeriNolariniSil(const TBaglam& b);
