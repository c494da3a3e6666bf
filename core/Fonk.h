#pragma once

// TFonk: the general services of the main program that are not the dialect
// layer (core/FonkDB.h). A plain class with one instance, Fonk, created with
// the other services of the main window. Each group of services lives in its
// own .cpp file (FonkAyar.cpp: the settings stores).

#include "platform/db/Connection.h"
#include "platform/ui/GridFilter.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QLabel;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

// Mode of the settings stores.
enum TAyarIslemTuru { AIKaydet = 0, AIGeriYukle = 1 };

// Mode of a grid for CxDuzenleme: read only; edit and add; edit only.
enum TCxIslemTipi { ITSaltOkunur = 0, ITDuzelEkle = 1, ITSadeceDuzelt = 2 };

class TFonk {
public:
    TFonk() = default;
    TFonk(const TFonk&) = delete;
    TFonk& operator=(const TFonk&) = delete;

    // ================================================================ settings stores
    //
    // Machine-wide settings live in the table VNuvestaAyar (AyarID, AyarKodu,
    // DegerTXT, Sifreli), once in the settings file VNuvesta.fdb of the program
    // folder and once in the data database; per-company settings in
    // TabloOnEki + "Ayarlar" (AyarID, AyarKodu, DegerTXT).
    //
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
    // On failure (the file or database cannot be opened, a statement fails) the
    // error window shows the message and SQL, *basarili is set false and the
    // result is empty.

    // The settings file. The local engine has no file passwords: the file is
    // protected by its folder's permissions (the installation setting
    // KurulumAyar::ayarDosyasiSifresi is kept for the day the engine has one).
    QVariant fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                   bool Sifrele, bool* basarili = nullptr);
    // VNuvestaAyar of the data database, on the main connection.
    QString fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                               bool Sifrele, bool* basarili = nullptr);
    // TabloOnEki + "Ayarlar" on the main connection. With Sifrele the value is
    // stored scrambled and unscrambled on read (the table has no flag column).
    QString FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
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

    // ================================================================ numbering (FonkKod.cpp)
    //
    // Named counters of TabloOnEki + "Kodlar" (KodAdi, Metin, Sayi,
    // ArtisSayi, KodHanesiUzunluk). The next code is Metin followed by
    // Sayi + ArtisSayi (an increment of 0 or NULL counts as 1), zero-filled to
    // KodHanesiUzunluk digits when the zero-fill setting is on.
    //
    // Kaydet false only proposes: nothing is reserved. Kaydet true reads and
    // advances the counter in one transaction under a lock (BEGIN IMMEDIATE on
    // the local engine, SELECT ... FOR UPDATE on MySQL, UPDLOCK on SQL
    // Server), so two workstations never take the same number. A missing
    // counter is created (KodAdi and KodAciklama the key, Metin empty, Sayi 0)
    // and gives its first number in the same call.
    //
    // On failure the error window shows the message and SQL, *basarili is set
    // false and the result is empty.
    QString OtoKodVer(const QString& KodAdi, bool Kaydet, bool* basarili = nullptr);
    // The number with leading zeros up to HaneSayisi characters; never cut.
    static QString FncOneSifirKoy(qint64 Sayiint, int HaneSayisi);

    // The numbering on a given connection, without the error window.
    struct KodSonucu {
        bool tamam = false;
        QString kod;
        QString hata;
        QString sql;  // the statement that failed
    };
    static KodSonucu KodVer(vn::db::Connection& c, const QString& tabloOnEki, const QString& KodAdi, bool Kaydet,
                            bool oneSifirKoy);
    // Statements of the numbering for a database kind, before the dialect rewrite.
    struct KodSqlleri {
        QString oku;       // first row with :KodAdi, no lock
        QString kilitle;   // the same, locking the row for the transaction
        QString ekle;      // :KodAdi, :KodAciklama, :Metin
        QString ilerlet;   // :Sayi, :KodID
    };
    static KodSqlleri KodSqlMetinleri(const QString& tabloOnEki, int tur);

    // The numbering settings "Eksik haneyi sıfırla doldur" and "Kod bölümü
    // boşsa otomatik kodu aktar." (both on by default). Read from the main
    // settings file until the settings window exists; then these two read
    // its check boxes instead, and nothing else changes.
    static bool KodOneSifirKoyAyari();
    static bool KodBolumuBossaKodVerAyari();

    // ================================================================ grid helpers (FonkGrid.cpp)

    // The common setup of a grid: navigation, Enter to the next cell, no
    // sorting, no filter, row indicator, and the mode's editing rights.
    void CxDuzenleme(vn::ui::DataGrid& grid, TCxIslemTipi IslemTipi);
    // Restores ("YUKLE") or stores ("KAYDET") the grid's layout in IniDizini
    // + "/" + IniDosyaAdi; a missing file first receives the design layout.
    // The grid's sorting is cleared afterwards. The banded form is the same
    // call (a DataGrid keeps its bands with its columns).
    void CxIniKaydetYukle(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem);
    void CxIniKaydetYukleBand(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem);
    // On: hands the grid's filter ("IS NOT NULL" as "<>NULL", "IS NULL" as
    // "=NULL") and sort onto the dataset and returns the filter text. Off:
    // clears the dataset's filter and returns an empty text. A calculated or
    // lookup column never reaches the sort; sorting by one clears the grid's
    // sorting. EkFilterText is not used.
    QString cxFilterToDateSetAcKapa(vn::ui::DataGrid& KaynakCxGrid, vn::db::Dataset& HedefAdoQ,
                                    const QString& EkFilterText, bool FiltreleACKapat);
    // The same without the sort.
    QString cxFilterAcKapaDS(vn::ui::DataGrid& grid, vn::db::Dataset& iDateSource, const QString& EkFilterText,
                             bool FiltreleACKapat);
    // The grid's filter as an additional WHERE condition " AND (...) " whose
    // values are bound parameters ":<paramOnEki>1"…; empty without a filter.
    //   sql += Fonk->CxSorguSQLYap(*grid).sql;  then bind every params entry.
    vn::ui::BoundCondition CxSorguSQLYap(vn::ui::DataGrid& grid, const QString& paramOnEki = QStringLiteral("gf"));
    // Always empty; changes nothing.
    QString CxSirala(vn::ui::DataGrid& grid);
    // The display text of a filter value: numbers with "." as separator.
    static QString cxFilterFieldEdit(const QVariant& AValue, const QString& ADisplayValue);

    // Text helpers.
    static QString AylarTXTAyGir(int Ay);             // "OCAK" … "ARALIK", otherwise "-"
    static QString AylarTXT(const QDate& Tarih);
    static QString HareketTuruIDtoTXT(int HareketTurID);  // unknown kinds: empty
    static QString SQLMetinDuzelt(const QString& Metin);  // ' and " become "-"
    static bool IsNumeric(const QString& Metin);

    // Lets the user choose a picture for the record (field ResimYolu); the
    // caller posts. Nothing happens while the dataset is closed.
    void ResimYukle(vn::db::Dataset& AdoKayit);
    // Shows the picture stretched in the label and returns the path; a
    // missing or unreadable file leaves the label hidden and returns "".
    QString ResimGoster(const QString& ResimYolu, QLabel* Resim);
    // Plays a wave file in the background when it exists (and a player is
    // installed).
    void fnkPlaySes(const QString& iFileName);

    // The open-picture dialog of ResimYukle (tests replace it).
    std::function<QString()> ResimDosyasiSec;
};

extern TFonk* Fonk;

// Reads or writes one value of an ini file. Arguments in this order: the
// value is scrambled (MetinSifrele with SifrelemeAnahtari); read (true) or
// write (false); value kind (0 text, 1 integer, 2 Boolean, 3 floating
// point); file, section, key; the value to write or the default to read.
// Returns the value read (QString, int, bool or double by kind), or on write
// the value written. A missing file or key reads as the default (returned as
// given, never unscrambled). Booleans are written "1"/"0", floats with the
// locale's decimal separator; both separators are read. Scrambled values of
// every kind are kept as the scrambled text of their written form.
QVariant IniAyarOkuYaz(bool Sifreli, bool Oku, int DegerTuru, const QString& DosyaAdi, const QString& Bolum,
                       const QString& Anahtar, const QVariant& Deger);
