#pragma once

// The settings stores of the main program: machine-wide settings in the
// table VNuvestaAyar, once in the settings file VNuvesta.fdb of the program
// folder and once in the data database; per-company settings in
// TabloOnEki + "Ayarlar"; and single values of ini files (IniAyarOkuYaz).
// The stores themselves are the ones both programs share
// (common/AyarDeposu.h); here they get the program's scrambler key, its
// folders and connection. Failures come back as results; the window shows
// them (Fonk's forms of these calls do, core/ui/Fonk.h).

#include "common/AyarDeposu.h"

#include <QString>
#include <QVariant>

namespace vn::db {
class Connection;
}

class TAyarDepo {
public:
    // Read and save as common/AyarDeposu.h says; scrambling uses the
    // process-wide key SifrelemeAnahtari.
    //
    // On failure (the file or database cannot be opened, a statement fails, a
    // value to scramble holds a character the scrambler cannot keep, see
    // common/MetinSifreleme.h) nothing is stored and the result tells why.

    // The settings file. The local engine has no file passwords: the file is
    // protected by its folder's permissions (the installation setting
    // KurulumAyar::ayarDosyasiSifresi is kept for the day the engine has one).
    static TAyarSonucu fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT,
                                             TAyarIslemTuru AyarIslemTuru, bool Sifrele);
    // VNuvestaAyar of the data database, on the main connection.
    static TAyarSonucu fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT,
                                          TAyarIslemTuru AyarIslemTuru, bool Sifrele);
    // TabloOnEki + "Ayarlar" on the main connection. With Sifrele the value is
    // stored scrambled and unscrambled on read (the table has no flag column).
    static TAyarSonucu FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                     bool Sifrele);

    // ProgramDizini + "VNuvesta.fdb" (the writable program folder when
    // ProgramDizini is not set yet).
    static QString AyarDosyaYolu();
    // Creates the settings file and its table VNuvestaAyar when missing.
    static bool AyarDosyasiHazirla(const QString& yol, QString* hata = nullptr);

    // The stores' work on a given connection, without the error window: for
    // callers that hold their own connection (and for tests, threads among
    // them). Table: "VNuvestaAyar" (with its Sifreli column) or a per-company
    // "<prefix>Ayarlar".
    using AyarSonucu = TAyarSonucu;
    static AyarSonucu MakineAyari(vn::db::Connection& c, const QString& AyarKodu, const QString& DegerTXT,
                                  TAyarIslemTuru AyarIslemTuru, bool Sifrele);
    static AyarSonucu SirketAyari(vn::db::Connection& c, const QString& tabloOnEki, const QString& AyarKodu,
                                  const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru, bool Sifrele);

    // Several values of the settings file saved together (all or none).
    static TSonuc AyarDosyasinaKaydet(const QList<TAyarDegeri>& degerler);

    // Statements of the stores for a database kind (VT_ACCESS, VT_MSSQL, VT_MYSQL).
    using AyarSqlleri = TAyarSqlleri;
    static AyarSqlleri AyarSqlMetinleri(const QString& tablo, bool sifreliKolonu, int tur)
    {
        return AyarDeposu::SqlMetinleri(tablo, sifreliKolonu, tur);
    }
};

// Reads or writes one value of an ini file. Arguments in this order: the
// value is scrambled (sealed with the installation's key, YerelSifrele; one
// scrambled with SifrelemeAnahtari by an older program is read and sealed
// anew); read (true) or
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
