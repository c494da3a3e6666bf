#pragma once

// Warehouses: the delete that moves a warehouse's movements to another one.
// The move and the flag run in one transaction under a named lock, after the
// target is checked again to be live (two users deleting the last two
// warehouses at once must not both succeed).

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QString>

#include <functional>

struct TBaglam;

struct TDepoSQL {
    using Sorgu = vn::db::Query;
    // The warehouse row, whatever its Silindi.
    static Sorgu DepoSQL(const QString& onEk, int depoID);
    // Live warehouses other than the one being deleted.
    static Sorgu HedefListeSQL(const QString& onEk, int depoID);
    // The target, only when live and not the deleted one.
    static Sorgu CanliHedefSQL(const QString& onEk, int hedefID, int eskiID);
    // Every row naming the old warehouse, deleted ones and all kinds too.
    static Sorgu HareketTasiSQL(const QString& onEk, int eskiID, int hedefID, const QString& hedefAdi);
    // The same rows with ids from :Bas to :Son (a step of a long move).
    static Sorgu HareketTasiAralikSQL(const QString& onEk, int eskiID, int hedefID, const QString& hedefAdi, qint64 bas,
                                      qint64 son);
    // The count and the first and last id of the rows naming the warehouse.
    static Sorgu HareketAraligiSQL(const QString& onEk, int eskiID);
    static Sorgu DepoSilindiSQL(const QString& onEk, int depoID);
};

inline const QString kDepoTekDepoMesaji = QStringLiteral(
    "Tek Depo Silinemez. \rDepoda mevcut hareketlerin aktarılacağı başka bir deponun olması gerekiyor.");

inline const QString kDepoSilBasligi = QStringLiteral("Depo Sil");

// Moves every movement of eskiID to hedefID and marks eskiID deleted, all or
// nothing, on the context. Told "Depo Başarıyla Silindi" with the movement
// rows moved as the value; a failure is an error titled "Depo Sil" (the
// single-warehouse message when the target is not a live other warehouse).
// A long move (200,000 rows take seconds on MariaDB) runs in steps of one
// transaction from adimliTasima rows on; ilerleme hears the rows moved so
// far and the total after each step, so that the window can show it working.
using TDepoIlerleme = std::function<void(int tasinan, int toplam)>;
inline constexpr int kDepoAdimliTasima = 20000;
TDegerSonuc<int> DepoSil(const TBaglam& b, int eskiID, int hedefID, const TDepoIlerleme& ilerleme = {},
                         int adimliTasima = kDepoAdimliTasima);
