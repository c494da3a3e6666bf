#pragma once

// The users window. Its rights accessor forwards to the rights store
// (core/Yetki.h), which every module uses. A module's check is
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
// The window itself (user list, rights tabs) grows here.

#include "core/Yetki.h"
#include "platform/ui/Form.h"

#include <QString>

class TFrmKullaniciList : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKullaniciList(QWidget* parent = nullptr);

    // YetkiDeposu->fnkUserYetkiIslem.
    QString fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT, const QString& iYetkiBaslik,
                              int iUserID, int iSirketID, iTUserYetkiIslem iUserYetkiIslem, bool Sifrele,
                              bool* basarili = nullptr);
};

extern TFrmKullaniciList* FrmKullaniciList;
