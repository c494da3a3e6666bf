#pragma once

// The settings stores both programs share: the machine-wide table
// VNuvestaAyar (AyarID, AyarKodu, DegerTXT, Sifreli), kept in the settings
// file VNuvesta.fdb of the program folder and again in the data database,
// and the per-company table <prefix>Ayarlar (AyarID, AyarKodu, DegerTXT).
// The main program's stores (core/AyarDepo.h) add the error window; the
// control panel reads and writes the settings file through here too, so
// both programs store every value in one way.
//
//   const TAyarSonucu r = AyarDeposu::DosyaAyari(yol, "SQLUserID", "sa", AIGeriYukle, true, anahtar);
//
// Read (AIGeriYukle): the value of the first row with the name (by AyarID),
// unscrambled when Sifrele is set. The machine-wide store creates a missing
// row with the given value (scrambled when Sifrele is set) and returns that
// value; the per-company store returns an empty text and creates nothing.
// Save (AIKaydet): updates the first row with the name, or inserts one;
// returns an empty text.
//
// The name and value are always bound. Read-then-write runs under a lock of
// the database (a write transaction on the local engine and SQL Server, a
// named lock on MySQL), so two programs or connections never create two
// rows for one name. On a cluster, where each node has its own named locks,
// the name's unique index keeps it to one row: a row another node created
// first is taken as found, and a write the cluster refuses for a conflict is
// run again a few times (a warning with kCakismaMesaji, common/Kilit.h,
// when it is still refused). A value to scramble that holds a character the
// scrambler cannot keep (common/MetinSifreleme.h) is never stored.

#include "platform/db/Connection.h"

#include <QList>
#include "common/Sonuc.h"

#include <QString>
#include <QtGlobal>

// Mode of the settings stores.
enum TAyarIslemTuru : int { AIKaydet = 0, AIGeriYukle = 1 };

// One value as a store keeps it.
struct TAyarDegeri {
    QString AyarKodu;
    QString DegerTXT;
    bool Sifreli = false;
};

// The value read (deger), or why the store failed (mesaj, sql).
using TAyarSonucu = TDegerSonuc<QString>;

// Statements of a store for a database kind (VT_ACCESS, VT_MSSQL, VT_MYSQL),
// ready to run: named parameters :AyarKodu, :DegerTXT, :AyarID (and :Sifreli).
struct TAyarSqlleri {
    QString bul;       // first row with :AyarKodu, under the lock on SQL Server
    QString kilitle;   // the same locking the row (MySQL: FOR UPDATE), for read-then-write
    QString ekle;      // :AyarKodu, :DegerTXT (, :Sifreli)
    QString guncelle;  // :AyarID, :AyarKodu, :DegerTXT (, :Sifreli)
};

namespace AyarDeposu {

TAyarSqlleri SqlMetinleri(const QString& tablo, bool sifreliKolonu, int tur);

// VNuvestaAyar on a connection; `anahtar` is the scrambler's key.
TAyarSonucu MakineAyari(vn::db::Connection& c, const QString& AyarKodu, const QString& DegerTXT,
                        TAyarIslemTuru AyarIslemTuru, bool Sifrele, quint16 anahtar);
// Several values of VNuvestaAyar saved together: every row or none.
TAyarSonucu MakineAyarlariKaydet(vn::db::Connection& c, const QList<TAyarDegeri>& degerler, quint16 anahtar);
// <prefix>Ayarlar on a connection (the table has no Sifreli column).
TAyarSonucu SirketAyari(vn::db::Connection& c, const QString& tabloOnEki, const QString& AyarKodu,
                        const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru, bool Sifrele, quint16 anahtar);

// The settings file: "VNuvesta.fdb" in the program folder. Its flagged values
// are sealed with the installation's own key (common/KurulumAnahtari.h);
// `anahtar` is the shared key they were scrambled with before: such a value
// is read with it once and sealed anew.
inline QString DosyaAdi() { return QStringLiteral("VNuvesta.fdb"); }
// Creates the settings file with its table VNuvestaAyar when missing, and
// the table in a file that lost it (every setting would fail without it).
bool DosyaHazirla(const QString& yol, QString* hata = nullptr);
// The machine-wide store on the settings file at `yol` (prepared first).
TAyarSonucu DosyaAyari(const QString& yol, const QString& AyarKodu, const QString& DegerTXT,
                       TAyarIslemTuru AyarIslemTuru, bool Sifrele, quint16 anahtar);
TAyarSonucu DosyaAyarlariKaydet(const QString& yol, const QList<TAyarDegeri>& degerler, quint16 anahtar);

}  // namespace AyarDeposu
