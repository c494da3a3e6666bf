#pragma once

// The rights store: every read and write of a user's right goes through
// YetkiDeposu->fnkUserYetkiIslem (the users window forwards to it). A
// module's check is
//
//   const QString v = YetkiDeposu->fnkUserYetkiIslem(
//       QStringLiteral("ScrYetkiStoklar"), QStringLiteral("ACIK"), QStringLiteral("Acıklama"),
//       AktifOturum->AdoAktifUser->field("KullaniciID").asInteger(), 0, UYIGeriYukle, false);
//   if (v == QLatin1String("SALTOKUNUR")) ...   // module keys: "KAPALI"
//
// Rights are rows (AyarKodu, DegerTXT, UserID) of the shared table UserYetki.
// A key without a row grants the right: the read returns the default given
// ("ACIK"); on the local engine and MySQL it also stores that default as the
// user's row. On SQL Server reads come from the rights cache
// AktifOturum->adoAktifUserYetki and insert nothing; stores run the catalog
// procedure Nvs_SPUser_YetkiKaydet.
//
// A right that cannot be read grants nothing: with no user (id 0), no
// connection or a failed statement a read returns the refusing value of the
// key (YetkiRedDegeri: "SALTOKUNUR", "KAPALI", or an empty text for the
// company keys, which the login does not take as a company number) and sets
// *basarili false; the error window has shown the statement. Values that are
// not one of the known words are returned unchanged.
//
// Created with the core services (CoreServices::init); works on the main
// connection.

#include <QString>

#include <memory>
#include <span>

namespace vn::db {
class Dataset;
}

// Mode of the accessor.
enum iTUserYetkiIslem { UYIKaydet = 0, UYIGeriYukle = 1 };

// Kinds of rights keys.
enum class TYetkiTuru {
    Modul,   // "ScrMDL...": "ACIK" or "KAPALI" (the menu hides the module)
    Sirket,  // ScrSirketID (company number, "0" all) and ScrSirketAdi (its name)
    Ekran,   // "ScrYetki...": "ACIK" or "SALTOKUNUR" (read only)
};

struct TYetkiAnahtari {
    const char* AyarKodu;
    TYetkiTuru tur;
    const char* varsayilan;  // what a user without a row has
    const char* baslik;      // the users window's label, also the title passed as iYetkiBaslik
};

// Every rights key, in the order the users window loads and stores them: the
// 16 module keys, ScrSirketAdi, ScrSirketID, then the 23 screen keys.
std::span<const TYetkiAnahtari> YetkiAnahtarlari();
// The key's entry (exact name), or null for a name that is not a rights key.
const TYetkiAnahtari* YetkiAnahtariBul(const QString& AyarKodu);
// The value that grants nothing: "SALTOKUNUR" for screen keys, "KAPALI" for
// module keys, an empty text for the company keys and unknown names. A name
// that is not in the table is judged by its prefix ("ScrYetki", "ScrMDL").
QString YetkiRedDegeri(const QString& AyarKodu);
// The key's value for a user who may only look (the demonstration user):
// "SALTOKUNUR" for screen keys; "KAPALI" for the modules that no screen key
// can make read only (the till and the settings, which only change things);
// the default for the other modules and the company keys.
QString SaltOkurYetkiDegeri(const TYetkiAnahtari& anahtar);

class TYetkiDeposu {
public:
    TYetkiDeposu();
    ~TYetkiDeposu();
    TYetkiDeposu(const TYetkiDeposu&) = delete;
    TYetkiDeposu& operator=(const TYetkiDeposu&) = delete;

    // Reads (UYIGeriYukle) or stores (UYIKaydet) one right of a user.
    // Read: the stored value, or DegerTXT as the default when the user has
    // no row. Store: the value stored. iYetkiBaslik is the right's
    // description; iSirketID and Sifrele (store the value scrambled) count on
    // SQL Server only. User 0 stores nothing, nor does a scrambled store of a
    // value with a character the scrambler cannot keep. basarili, when given,
    // tells whether the right could be read or stored.
    QString fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT, const QString& iYetkiBaslik,
                              int iUserID, int iSirketID, iTUserYetkiIslem iUserYetkiIslem, bool Sifrele,
                              bool* basarili = nullptr);

    // Statements of the store in the program's dialect (before the dialect
    // rewrite). Named parameters :AyarKodu, :DegerTXT, :UserID, :YetkiBaslik
    // (and on SQL Server :Sifreli, :SirketID).
    static QString YetkiBulSQL();       // the first row of a key and user
    static QString YetkiEkleSQL();      // a new row
    static QString YetkiGuncelleSQL();  // the value of a key and user
    static QString YetkiKaydetSQL();    // SQL Server: the catalog procedure
    static QString YetkiCacheSQL();     // SQL Server: all rows of a user (the cache)

private:
    std::unique_ptr<vn::db::Dataset> AdoScrYetki;  // one right (local engine and MySQL)
};

extern TYetkiDeposu* YetkiDeposu;
