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

#include "common/Sonuc.h"
#include "common/YetkiAnahtarlari.h"

#include <QString>

#include <memory>

namespace vn::db {
class Dataset;
}

// Mode of the accessor.
enum iTUserYetkiIslem { UYIKaydet = 0, UYIGeriYukle = 1 };

struct TBaglam;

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
    // value with a character the scrambler cannot keep. A right that could
    // not be read or stored fails, with the refusing value (read) or an
    // empty one (store); a failed statement carries its message.
    TDegerSonuc<QString> fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT,
                                           const QString& iYetkiBaslik, int iUserID, int iSirketID,
                                           iTUserYetkiIslem iUserYetkiIslem, bool Sifrele);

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

// The logged-in user's value of a screen or module key of the catalog
// (common/YetkiAnahtarlari), its default when the user has no row; the
// key's refusing value when it cannot be read.
QString AktifKullaniciYetkisi(const QString& AyarKodu);
// The same for the context's user, read on the context's connection without
// the store's cache (a missing row is the key's default, not written).
TDegerSonuc<QString> KullaniciYetkisi(const TBaglam& b, const QString& AyarKodu);
