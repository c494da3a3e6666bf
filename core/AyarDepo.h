#pragma once

// The settings stores: machine-wide settings in the table VNuvestaAyar
// (AyarID, AyarKodu, DegerTXT, Sifreli), once in the settings file
// VNuvesta.fdb of the program folder and once in the data database;
// per-company settings in TabloOnEki + "Ayarlar" (AyarID, AyarKodu, DegerTXT);
// and single values of ini files (IniAyarOkuYaz).

#include <QString>
#include <QVariant>

namespace vn::db {
class Connection;
}

// Mode of the settings stores.
enum TAyarIslemTuru : int { AIKaydet = 0, AIGeriYukle = 1 };

class TAyarDepo {
public:
    // Read (AIGeriYukle): the value of the first row with the name (by AyarID),
    // unscrambled when Sifrele is set. The machine-wide stores create a missing
    // row with the given value (scrambled when Sifrele is set) and return that
    // value; the per-company store returns an empty text and creates nothing.
    // Save (AIKaydet): updates the first row with the name, or inserts one;
    // returns an empty text.
    //
    // The name and value are always bound. Read-then-write runs under a lock
    // of the database (a write transaction on the local engine and SQL Server,
    // a named lock on MySQL), so two programs or connections never create two
    // rows for one name. Scrambling uses the process-wide key SifrelemeAnahtari.
    //
    // On failure (the file or database cannot be opened, a statement fails, a
    // value to scramble holds a character the scrambler cannot keep, see
    // common/MetinSifreleme.h) nothing is stored, the error window shows the
    // message and SQL, *basarili is set false and the result is empty.

    // The settings file. The local engine has no file passwords: the file is
    // protected by its folder's permissions (the installation setting
    // KurulumAyar::ayarDosyasiSifresi is kept for the day the engine has one).
    static QVariant fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT,
                                          TAyarIslemTuru AyarIslemTuru, bool Sifrele, bool* basarili = nullptr);
    // VNuvestaAyar of the data database, on the main connection.
    static QString fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                      bool Sifrele, bool* basarili = nullptr);
    // TabloOnEki + "Ayarlar" on the main connection. With Sifrele the value is
    // stored scrambled and unscrambled on read (the table has no flag column).
    static QString FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                 bool Sifrele, bool* basarili = nullptr);

    // ProgramDizini + "VNuvesta.fdb" (the writable program folder when
    // ProgramDizini is not set yet).
    static QString AyarDosyaYolu();
    // Creates the settings file and its table VNuvestaAyar when missing.
    static bool AyarDosyasiHazirla(const QString& yol, QString* hata = nullptr);

    // The stores' work on a given connection, without the error window: for
    // callers that hold their own connection (and for tests, threads among
    // them). Table: "VNuvestaAyar" (with its Sifreli column) or a per-company
    // "<prefix>Ayarlar".
    struct AyarSonucu {
        bool tamam = false;
        QString deger;
        QString hata;
        QString sql;  // the statement that failed
    };
    static AyarSonucu MakineAyari(vn::db::Connection& c, const QString& AyarKodu, const QString& DegerTXT,
                                  TAyarIslemTuru AyarIslemTuru, bool Sifrele);
    static AyarSonucu SirketAyari(vn::db::Connection& c, const QString& tabloOnEki, const QString& AyarKodu,
                                  const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru, bool Sifrele);

    // Statements of the stores in the program's dialect for a database kind
    // (VT_ACCESS, VT_MSSQL, VT_MYSQL), before the dialect rewrite.
    struct AyarSqlleri {
        QString bul;       // first row with :AyarKodu, under the lock on SQL Server
        QString ekle;      // :AyarKodu, :DegerTXT (, :Sifreli)
        QString guncelle;  // :AyarID, :AyarKodu, :DegerTXT (, :Sifreli)
    };
    static AyarSqlleri AyarSqlMetinleri(const QString& tablo, bool sifreliKolonu, int tur);
};

// Reads or writes one value of an ini file. Arguments in this order: the
// value is scrambled (MetinSifrele with SifrelemeAnahtari); read (true) or
// write (false); value kind (0 text, 1 integer, 2 Boolean, 3 floating
// point); file, section, key; the value to write or the default to read.
// Returns the value read (QString, int, bool or double by kind), or on write
// the value written; a value to scramble that holds a character the scrambler
// cannot keep is not written, and an invalid QVariant is returned. A missing
// file or key reads as the default (returned as given, never unscrambled).
// Booleans are written "1"/"0", floats with the locale's decimal separator;
// both separators are read. Scrambled values of every kind are kept as the
// scrambled text of their written form.
QVariant IniAyarOkuYaz(bool Sifreli, bool Oku, int DegerTuru, const QString& DosyaAdi, const QString& Bolum,
                       const QString& Anahtar, const QVariant& Deger);
