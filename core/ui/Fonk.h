#pragma once

// TFonk: the general services of the main program that are not the dialect
// layer (core/FonkDB.h), in the form the windows call them. A plain class
// with one instance, Fonk, created with the other services of the main
// window. It only forwards: each group of services lives in its own class,
// whose header also has the group's types and its other helpers; include
// that header for them, and this one for Fonk itself. The settings stores
// and the numbering are quiet in the core; here a failure is shown
// (SonucGoster) and gives an empty value, *basarili false. Rules call the
// core's classes with their context instead.
//   core/AyarDepo.h          settings stores, ini values   (TAyarIslemTuru)
//   core/Numaralama.h        automatic numbering
//   core/ui/GridYardimci.h   grid setup, layouts, filters  (TCxIslemTipi)
//   core/MetinYardimci.h     month and movement names, text checks
//   core/ui/ResimYardimci.h  pictures and sounds

// CxSorguSQLYap returns the grid filter's condition by value.
#include "platform/ui/GridFilter.h"

#include <QString>

class QDate;
class QLabel;
class QVariant;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

enum TAyarIslemTuru : int;
enum TCxIslemTipi : int;

class TFonk {
public:
    TFonk() = default;
    TFonk(const TFonk&) = delete;
    TFonk& operator=(const TFonk&) = delete;

    // Settings stores (TAyarDepo).
    QVariant fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                   bool Sifrele, bool* basarili = nullptr);
    QString fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                               bool Sifrele, bool* basarili = nullptr);
    QString FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                          bool Sifrele, bool* basarili = nullptr);

    // Numbering (TNumaralama).
    QString OtoKodVer(const QString& KodAdi, bool Kaydet, bool* basarili = nullptr);
    static QString FncOneSifirKoy(qint64 Sayiint, int HaneSayisi);

    // Grid helpers (TGridYardimci).
    void CxDuzenleme(vn::ui::DataGrid& grid, TCxIslemTipi IslemTipi);
    void CxIniKaydetYukle(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem);
    void CxIniKaydetYukleBand(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem);
    QString cxFilterToDateSetAcKapa(vn::ui::DataGrid& KaynakCxGrid, vn::db::Dataset& HedefAdoQ,
                                    const QString& EkFilterText, bool FiltreleACKapat);
    QString cxFilterAcKapaDS(vn::ui::DataGrid& grid, vn::db::Dataset& iDateSource, const QString& EkFilterText,
                             bool FiltreleACKapat);
    vn::ui::BoundCondition CxSorguSQLYap(vn::ui::DataGrid& grid, const QString& paramOnEki = QStringLiteral("gf"));
    QString CxSirala(vn::ui::DataGrid& grid);
    static QString cxFilterFieldEdit(const QVariant& AValue, const QString& ADisplayValue);

    // Text helpers (TMetinYardimci).
    static QString AylarTXTAyGir(int Ay);
    static QString AylarTXT(const QDate& Tarih);
    static QString HareketTuruIDtoTXT(int HareketTurID);
    static QString SQLMetinDuzelt(const QString& Metin);
    static bool IsNumeric(const QString& Metin);

    // Pictures and sounds (TResimYardimci).
    void ResimYukle(vn::db::Dataset& AdoKayit);
    QString ResimGoster(const QString& ResimYolu, QLabel* Resim);
    void fnkPlaySes(const QString& iFileName);
};

extern TFonk* Fonk;
