/*
 * Configures the document base for income and expense documents. The definition from Tanimi gives
 * TBelge two functions of this unit, one for the totals statement and one for the write-back; both
 * pass on to the invoice rules but put a single blank in place of the amount in words.
 */
#include "documents/GelGidBelge.h"

namespace {

// These documents carry no amount in words: the column holds one blank.
const QString kGgTutarYazisi = QStringLiteral(" ");

TSonuc ggGeriYaz(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t)
{
    TFaturaGeriYazim v = TFaturaGeriYazim::Oku(baslik, t);
    // This must follow Oku, which fills the whole record, so that the blank is what gets written.
    v.TutarYaziIle = kGgTutarYazisi;
    return FaturaGeriYaz(b, v, true);
}

vn::db::Query ggToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t)
{
    return FaturaToplamSorgusu(b.onEk, faturaID, islemKodu, t, kGgTutarYazisi);
}

}  // namespace

QString GelGidIslemTuru(int islemKodu)
{
    return islemKodu != 0 ? QStringLiteral("Alınan Hizmet (Gider)") : QStringLiteral("Verilen Hizmet (Gelir)");
}

const TBelgeTanim& TGelGidBelge::Tanimi()
{
    static const TBelgeTanim t{TBelgeTuru::GelirGider,
                               QStringLiteral("ScrYetkiGelirGiderIslem"),
                               QStringLiteral("Yeni Gelir Gider Fatura Ekleme yetkiniz yok!"),
                               false,
                               false,
                               &ggToplamSorgusu,
                               &ggGeriYaz,
                               false};
    return t;
}

TGelGidBelge::TGelGidBelge() : TBelge(Tanimi())
{
    AdoFatura.addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String);
    // The text is worked out from the row's IslemKodu and is not stored: 0 gives the income text,
    // 1 the expense text.
    AdoFatura.onCalcFields = [](vn::db::Dataset& ds) {
        ds.field(QStringLiteral("HSBIslemTuru")).setValue(GelGidIslemTuru(ds.field(QStringLiteral("IslemKodu")).asInteger()));
    };
}
