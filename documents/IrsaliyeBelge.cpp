/*
 * Sets up the shared document base for dispatch notes. One static definition gives the base the
 * note's right, its refusal text and its write-back function, and the constructor adds a computed
 * kind text to the header dataset. The getters read whatever header row is loaded, while the
 * number check and the sums query pass on to the rules in IrsaliyeKurali.
 */
#include "documents/IrsaliyeBelge.h"

namespace {

// Reached through the definition below. The invoiced state and invoice id are read from the header
// dataset itself, since TFaturaGeriYazim does not bring them along.
TSonuc irsGeriYaz(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t)
{
    return IrsaliyeGeriYaz(b, TFaturaGeriYazim::Oku(baslik, t), BelgeTamsayi(baslik, "Faturalandi") != 0,
                           BelgeTamsayi(baslik, "BagliFaturaID"));
}

// A closed or empty dataset gives 0, so before a header is loaded the getters answer "not
// invoiced", no invoice and IslemKodu 0.
int irsAlan(const vn::db::Dataset& ds, const char* alan)
{
    auto& d = const_cast<vn::db::Dataset&>(ds);
    return d.isOpen() && !d.isEmpty() ? BelgeTamsayi(d, alan) : 0;
}

}  // namespace

const TBelgeTanim& TIrsaliyeBelge::Tanimi()
{
    // No header totals statement: the header's stored sums are those of the
    // last write-back; a note never reaches a balance.
    static const TBelgeTanim t{TBelgeTuru::Irsaliye,
                               QStringLiteral("ScrYetkiIrsaliyeler"),
                               QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!"),
                               false,
                               true,
                               nullptr,
                               &irsGeriYaz};
    return t;
}

TIrsaliyeBelge::TIrsaliyeBelge() : TBelge(Tanimi())
{
    AdoFatura.addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String);
    AdoFatura.onCalcFields = [](vn::db::Dataset& ds) {
        ds.field(QStringLiteral("HSBIslemTuru")).setValue(IrsaliyeIslemTuru(ds.field(QStringLiteral("IslemKodu")).asInteger()));
    };
}

bool TIrsaliyeBelge::Faturalandi() const
{
    return irsAlan(AdoFatura, "Faturalandi") != 0;
}

int TIrsaliyeBelge::BagliFaturaID() const
{
    return irsAlan(AdoFatura, "BagliFaturaID");
}

int TIrsaliyeBelge::IslemKodu() const
{
    return irsAlan(AdoFatura, "IslemKodu");
}

TDegerSonuc<int> TIrsaliyeBelge::fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID)
{
    return IrsaliyeEvrakNoBul(Baglam(), iFaturaNo, iCariHareketID, IslemKodu());
}

vn::db::Query TIrsaliyeBelge::raporToplamSorgusu(int id) const
{
    return IrsaliyeTutarSorgusu(Baglam().onEk, id);
}
