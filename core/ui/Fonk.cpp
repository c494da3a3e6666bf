/*
 * Gives the windows one object through which they reach settings, numbering, grid, text, picture
 * and sound helpers. Calls that return a TDegerSonuc pass through goster(), which splits the
 * result into a plain value and an optional success flag; the others hand over their arguments and
 * return the helper's answer unchanged. The object holds no state of its own.
 */
#include "core/ui/Fonk.h"

#include "core/AyarDepo.h"
#include "core/ui/GridYardimci.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/ui/ResimYardimci.h"
#include "core/ui/SonucGoster.h"

// Null until the services are created and again after they are removed, so code that can run
// outside that time has to test it.
TFonk* Fonk = nullptr;

namespace {

// The window's form of a store or numbering call: a failure is shown and
// gives an empty value.
QString goster(const TDegerSonuc<QString>& r, bool* basarili)
{
    // Called for successes too: its return value is what tells the two apart.
    const bool tamam = SonucGoster(r);
    // Written in both cases, so a caller's flag needs no starting value; callers that do not care
    // pass null.
    if (basarili)
        *basarili = tamam;
    // A value that came with a failure is dropped. An empty string may also be a genuine stored
    // value, so only *basarili tells an empty setting from a failed read.
    return tamam ? r.deger : QString();
}

}  // namespace

QVariant TFonk::fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT,
                                      TAyarIslemTuru AyarIslemTuru, bool Sifrele, bool* basarili)
{
    // The text is wrapped in a QVariant, so isValid() is true even after a failure and cannot be
    // used to detect one.
    return goster(TAyarDepo::fnkAyarAlKaydetAccess(AyarKodu, DegerTXT, AyarIslemTuru, Sifrele), basarili);
}

QString TFonk::fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                  bool Sifrele, bool* basarili)
{
    // The same contract as the call above, but the default and the result are plain text.
    return goster(TAyarDepo::fnkAyarAlKaydetSQL(AyarKodu, DegerTXT, AyarIslemTuru, Sifrele), basarili);
}

QString TFonk::FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                             bool Sifrele, bool* basarili)
{
    return goster(TAyarDepo::FAyarAlKaydet(AyarKodu, DegerTXT, AyarIslemTuru, Sifrele), basarili);
}

QString TFonk::OtoKodVer(const QString& KodAdi, bool Kaydet, bool* basarili)
{
    // A failure gives an empty code, so a caller has to check *basarili before it stores the
    // result as a record's number.
    return goster(TNumaralama::OtoKodVer(KodAdi, Kaydet), basarili);
}

QString TFonk::FncOneSifirKoy(qint64 Sayiint, int HaneSayisi)
{
    // Works from its arguments alone and reports no failure, so it does not go through goster().
    return TNumaralama::FncOneSifirKoy(Sayiint, HaneSayisi);
}

void TFonk::CxDuzenleme(vn::ui::DataGrid& grid, TCxIslemTipi IslemTipi)
{
    TGridYardimci::CxDuzenleme(grid, IslemTipi);
}

void TFonk::CxIniKaydetYukle(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    TGridYardimci::CxIniKaydetYukle(grid, IniDosyaAdi, Islem);
}

void TFonk::CxIniKaydetYukleBand(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    TGridYardimci::CxIniKaydetYukleBand(grid, IniDosyaAdi, Islem);
}

QString TFonk::cxFilterToDateSetAcKapa(vn::ui::DataGrid& KaynakCxGrid, vn::db::Dataset& HedefAdoQ,
                                       const QString& EkFilterText, bool FiltreleACKapat)
{
    // The source grid and the target dataset are separate arguments; the dataset need not be the
    // one the grid shows.
    return TGridYardimci::cxFilterToDateSetAcKapa(KaynakCxGrid, HedefAdoQ, EkFilterText, FiltreleACKapat);
}

QString TFonk::cxFilterAcKapaDS(vn::ui::DataGrid& grid, vn::db::Dataset& iDateSource, const QString& EkFilterText,
                                bool FiltreleACKapat)
{
    return TGridYardimci::cxFilterAcKapaDS(grid, iDateSource, EkFilterText, FiltreleACKapat);
}

vn::ui::BoundCondition TFonk::CxSorguSQLYap(vn::ui::DataGrid& grid, const QString& paramOnEki)
{
    // paramOnEki starts the parameter names. Two conditions joined in one query need different
    // prefixes, or their names could collide.
    return TGridYardimci::CxSorguSQLYap(grid, paramOnEki);
}

QString TFonk::CxSirala(vn::ui::DataGrid& grid)
{
    return TGridYardimci::CxSirala(grid);
}

QString TFonk::cxFilterFieldEdit(const QVariant& AValue, const QString& ADisplayValue)
{
    return TGridYardimci::cxFilterFieldEdit(AValue, ADisplayValue);
}

QString TFonk::AylarTXTAyGir(int Ay)
{
    // Takes the month as a number, while AylarTXT() below takes a whole date.
    return TMetinYardimci::AylarTXTAyGir(Ay);
}

QString TFonk::AylarTXT(const QDate& Tarih)
{
    return TMetinYardimci::AylarTXT(Tarih);
}

QString TFonk::HareketTuruIDtoTXT(int HareketTurID)
{
    return TMetinYardimci::HareketTuruIDtoTXT(HareketTurID);
}

QString TFonk::SQLMetinDuzelt(const QString& Metin)
{
    return TMetinYardimci::SQLMetinDuzelt(Metin);
}

bool TFonk::IsNumeric(const QString& Metin)
{
    return TMetinYardimci::IsNumeric(Metin);
}

void TFonk::ResimYukle(vn::db::Dataset& AdoKayit)
{
    TResimYardimci::ResimYukle(AdoKayit);
}

QString TFonk::ResimGoster(const QString& ResimYolu, QLabel* Resim)
{
    // The label is passed on as a pointer and stays the caller's.
    return TResimYardimci::ResimGoster(ResimYolu, Resim);
}

void TFonk::fnkPlaySes(const QString& iFileName)
{
    TResimYardimci::fnkPlaySes(iFileName);
}
