/*
 * Runs the order document as a quote: the constructor sets its own new-row handlers on the header
 * and line datasets that TSiparisBelge provides, and Tanimi gives the base the quote's permission
 * name, refusal text and write-back. The state starts on the header, is copied to each new line,
 * and tbGeriYaz reads it from the header again at every write-back. SipariseAktar saves line and
 * header first, because the transfer works on the stored rows.
 */
#include "documents/TeklifBelge.h"

#include "documents/TeklifKurali.h"

#include <utility>

using vn::db::Dataset;

namespace {

// When BelgeAlan gives false for the approval date, a null QVariant goes on and ends as 1899-12-30
// in the lines.
TSonuc tbGeriYaz(const TBaglam& b, Dataset& baslik, const TFaturaToplami& t)
{
    return TeklifGeriYaz(b, TFaturaGeriYazim::Oku(baslik, t), BelgeTamsayi(baslik, "TeklifDurumu"),
                         BelgeAlan(baslik, "TeklifOnayTarihi") ? baslik.field(QStringLiteral("TeklifOnayTarihi")).value()
                                                               : QVariant());
}

}  // namespace

const TBelgeTanim& TTeklifBelge::Tanimi()
{
    static const TBelgeTanim t{TBelgeTuru::Siparis,
                               QStringLiteral("ScrYetkiTeklifler"),
                               QStringLiteral("Yeni Teklif Ekleme yetkiniz yok!"),
                               false,
                               false,
                               &BelgeBaslikToplamSorgusu,
                               &tbGeriYaz};
    return t;
}

TTeklifBelge::TTeklifBelge() : TSiparisBelge(Tanimi())
{
    // The handler already in place is captured and run first, so the quote state is written last
    // and wins.
    Dataset::Handler yeniBaslik = AdoFatura.onNewRecord;
    AdoFatura.onNewRecord = [yeniBaslik](Dataset& ds) {
        if (yeniBaslik)
            yeniBaslik(ds);
        BelgeYaz(ds, "TeklifDurumu", kTeklifAcik);
    };
    // Not the stock module's new-line defaults: the VAT, discount and tax
    // rates stay empty until the price lookup or the user fills them.
    ADOStokHareket.onNewRecord = [this](Dataset& ds) {
        // Calculation is taken off while the fields are filled one by one, so it does not run on a
        // half-filled line; it goes back at the end.
        const Dataset::Handler hesap = std::exchange(ds.onCalcFields, nullptr);
        BelgeYaz(ds, "TeklifDurumu", BelgeTamsayi(AdoFatura, "TeklifDurumu"));
        BelgeSatirYeni(TBelgeTuru::Siparis, ds, AdoFatura);
        BelgeYaz(ds, "TevkifatPayOran", QVariant());
        BelgeYaz(ds, "TevkifatPaydaOran", QVariant());
        BelgeYaz(ds, "Borc", 0.0);
        BelgeYaz(ds, "Alacak", 0.0);
        BelgeYaz(ds, "Silindi", false);
        BelgeYaz(ds, "KdvDahil", true);
        BelgeYaz(ds, "Miktar", 1.0);
        BelgeYaz(ds, "BFiyat", 0.0);
        BelgeYaz(ds, "Tutar", 0.0);
        ds.onCalcFields = hesap;
    };
}

int TTeklifBelge::TeklifDurumu()
{
    return AdoFatura.isOpen() ? BelgeTamsayi(AdoFatura, "TeklifDurumu") : 0;
}

TSonuc TTeklifBelge::SipariseAktar(const QDate& bugun)
{
    if (SaltOkunur() || !Yazildi())
        return TSonuc::Reddet({});
    TSonuc s = SatirKaydet();
    if (!s)
        return s;
    s = BaslikKaydet();
    if (!s)
        return s;
    s = KalemGuncelle();
    if (!s)
        return s;
    s = TeklifSipariseAktar(Baglam(), TFaturaGeriYazim::Oku(AdoFatura, Toplam()), bugun);
    // The header as stored, whatever happened.
    const TSonuc okundu = baslikAc(BaslikID());
    // A failed transfer is reported even if the reread succeeded; otherwise the reread's own
    // result counts.
    return s ? okundu : s;
}
