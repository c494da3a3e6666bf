/*
 * Puts a stock card or a typed amount onto the current document line. The text search and the
 * picker both copy the card with bsKartYaz and then run bsFiyatAdimlari, which reads StokID back
 * from the line, so the copy must come first. Typed totals are turned back into quantity, price or
 * discount rate. The routines that change a line leave it in edit, and posting is up to the
 * caller.
 */
#include "documents/BelgeSatirKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "documents/FaturaKurali.h"

using vn::db::Dataset;

namespace {

// A field the dataset lacks is skipped silently, so the same names serve line tables with
// different columns.
void bsYaz(Dataset& ds, const QString& alan, const QVariant& deger)
{
    if (vn::db::Field* f = ds.findField(alan))
        f->setValue(deger);
}

// A missing field gives an invalid value, which the callers' conversions read as 0, false or empty
// text.
QVariant bsOku(Dataset& ds, const QString& alan)
{
    vn::db::Field* f = ds.findField(alan);
    return f ? f->value() : QVariant();
}

// The card's identity, names and unit onto the line (the quote leaves the
// shown name); the picker's row brings its VAT rate too.
void bsKartYaz(Dataset& kart, TBelgeSatirBicimi bicim, Dataset& satir, bool kdv)
{
    if (!satir.isEditing())
        satir.edit();
    for (const char* a : {"StokID", "StokKoduTXT", "StokAdi", "Barkod", "StokBirim"})
        bsYaz(satir, QLatin1String(a), bsOku(kart, QLatin1String(a)));
    if (bicim != TBelgeSatirBicimi::Teklif)
        bsYaz(satir, QStringLiteral("HSB_StokAdi"), bsOku(kart, QStringLiteral("StokAdi")));
    if (kdv)
        bsYaz(satir, QStringLiteral("KDVOran"), bsOku(kart, QStringLiteral("KDVOran")));
}

// Step 3 after the card is on the line: the price lookup, then the unit
// price when the line still has none.
TSonuc bsFiyatAdimlari(const TBaglam& b, TBelgeSatirBicimi bicim, Dataset& satir)
{
    // Both ids come from the line and not from parameters, so CariID must be on it before a card
    // is chosen.
    const int stokID = bsOku(satir, QStringLiteral("StokID")).toInt();
    TSonuc sonuc = BelgeFiyatIskontoAktar(b, bicim, bsOku(satir, QStringLiteral("CariID")).toInt(), stokID, satir);
    // An empty price also reads as 0 and takes this path. If the lookup left 12.5, that stays and
    // BirimFiyatBul is not asked.
    if (bsOku(satir, QStringLiteral("BFiyat")).toDouble() == 0) {
        const TDegerSonuc<double> fiyat =
            BirimFiyatBul(b, bsOku(satir, QStringLiteral("IslemKodu")).toInt(), stokID, QStringLiteral("STOKHAREKET"));
        bsYaz(satir, QStringLiteral("BFiyat"), fiyat.deger);
        // The first failure is the one reported; the second lookup's result counts only when the
        // first went well.
        if (!fiyat && sonuc)
            sonuc = fiyat;
    }
    return sonuc;
}

}  // namespace

void BelgeSatirHesapla(Dataset& satir, TBelgeSatirBicimi bicim, double baslikIskonto)
{
    // A header discount passed for another variant is ignored and counts as 0.
    TfonkStok::StokSatirHesapla(
        satir, TStokSatirSecenek::TamBicim(bicim == TBelgeSatirBicimi::GelirGider ? baslikIskonto : 0.0));
}

TSonuc BelgeFiyatIskontoAktar(const TBaglam& b, TBelgeSatirBicimi bicim, int CariID, int StokID, Dataset& satir)
{
    TfonkStok::TDevirSecenek s;
    // Only the address of b is kept, so the options must not outlive this call.
    s.baglam = &b;
    s.canliKart = true;
    s.hizmetKarti = bicim == TBelgeSatirBicimi::GelirGider;
    return TfonkStok::DevirFiyatIskontoAktar(CariID, StokID, satir, s);
}

TDegerSonuc<TfonkStok::TStokBul> BelgeStokKartBul(const TBaglam& b, TBelgeSatirBicimi bicim,
                                                  const QString& iFieldName, const QString& ArananKelime,
                                                  Dataset& satir)
{
    using TStokBul = TfonkStok::TStokBul;
    if (iFieldName.isEmpty() || ArananKelime.isEmpty())
        return TStokBul::Aranmadi;
    // Only the columns the grid looks up by go into the text.
    if (iFieldName != QLatin1String("Barkod") && iFieldName != QLatin1String("StokKoduTXT") &&
        iFieldName != QLatin1String("StokAdi"))
        return TStokBul::Aranmadi;
    Dataset kart(b.baglanti);
    kart.setName(QStringLiteral("AdoStokBul"));
    kart.setReadOnly(true);
    const bool gelirGider = bicim == TBelgeSatirBicimi::GelirGider;
    // Ordering by StokID makes the choice repeatable: when cards 7 and 12 share a name, 7 is
    // taken. Only income/expense narrows the search to live cards of one kind. The searched text
    // itself is bound as a parameter.
    kart.setSql(QStringLiteral("Select Top 1 * From ") + b.onEk + QStringLiteral("StokKart Where ") + iFieldName +
                QStringLiteral("=:Aranan") +
                (gelirGider ? QStringLiteral(" and Silindi=False and StokTurKodu=1") : QString()) +
                QStringLiteral(" Order By StokID"));
    kart.setParam(QStringLiteral("Aranan"), ArananKelime);
    TSonuc acildi = TFonkDB::Ac(b, kart);
    // A failed search is kept apart from Bulunamadi, so the caller does not take an error for a
    // missing card.
    if (!acildi)
        return {acildi, TStokBul::Aranmadi};
    if (kart.isEmpty())
        return TStokBul::Bulunamadi;
    bsKartYaz(kart, bicim, satir, false);
    // Bulundu stands even when a price step fails: the card is already on the line, and the result
    // beside it carries the failure.
    return {bsFiyatAdimlari(b, bicim, satir), TStokBul::Bulundu};
}

TDegerSonuc<bool> BelgeSecilenStokAktar(const TBaglam& b, TBelgeSatirBicimi bicim, Dataset& secilen, Dataset& satir)
{
    if (!secilen.isOpen() || secilen.isEmpty())
        return false;
    bsKartYaz(secilen, bicim, satir, true);
    // The value is true as soon as the card is on the line; a failed price step shows only in the
    // result.
    return {bsFiyatAdimlari(b, bicim, satir), true};
}

vn::db::Query StokFiyatListeSorgusu(const QString& onEk, int stokID)
{
    return {QStringLiteral("Select * From ") + onEk + QStringLiteral("StokFiyat Where Silindi=False and StokID=:StokID"),
            {{QStringLiteral("StokID"), stokID}}};
}

bool BelgeAraToplamGir(Dataset& satir, const QString& cevap)
{
    if (!satir.isOpen() || satir.isEmpty())
        return false;
    double tutar = 0;
    // The comparison is exact, so confirming the present value leaves the line out of edit, while
    // a difference in the last decimal counts as a change.
    if (!FaturaSayiOku(cevap, &tutar) || tutar == bsOku(satir, QStringLiteral("HSBAraToplam")).toDouble())
        return false;
    const TAraToplamSonuc r = AraToplamUygula(tutar, bsOku(satir, QStringLiteral("KdvDahil")).toBool(),
                                              bsOku(satir, QStringLiteral("KDVOran")).toDouble(),
                                              bsOku(satir, QStringLiteral("Miktar")).toDouble(),
                                              bsOku(satir, QStringLiteral("BFiyat")).toDouble());
    if (!satir.isEditing())
        satir.edit();
    // Only quantity and price are stored; HSBAraToplam is not written here.
    bsYaz(satir, QStringLiteral("Miktar"), r.Miktar);
    bsYaz(satir, QStringLiteral("BFiyat"), r.BFiyat);
    return true;
}

TDegerSonuc<bool> BelgeIskontoTutariGir(Dataset& satir, const QString& cevap)
{
    if (!satir.isOpen() || satir.isEmpty())
        return false;
    double tutar = 0;
    if (!FaturaSayiOku(cevap, &tutar) || tutar == bsOku(satir, QStringLiteral("IskontoTutar")).toDouble())
        return false;
    double oran = 0;
    // Tested before the line goes into edit, so a refusal leaves no open change behind.
    if (!IskontoOraniHesapla(tutar, bsOku(satir, QStringLiteral("HSBAraToplam")).toDouble(), &oran))
        return {TSonuc::Reddet(QStringLiteral("Iskonto uygulanacak bir tutar yok")), false};
    if (!satir.isEditing())
        satir.edit();
    bsYaz(satir, QStringLiteral("IskOran1"), oran);
    // The typed amount was turned into a single rate, so any rate left in IskOran2 to IskOran5
    // would discount the line further.
    for (int i = 2; i <= 5; ++i)
        bsYaz(satir, QStringLiteral("IskOran%1").arg(i), 0.0);
    return true;
}
