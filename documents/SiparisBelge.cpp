#include "documents/SiparisBelge.h"

namespace {

TSonuc sbGeriYaz(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t)
{
    return SiparisGeriYaz(b, TFaturaGeriYazim::Oku(baslik, t));
}

}  // namespace

const TBelgeTanim& TSiparisBelge::Tanimi()
{
    // An order opened from an account window is written with the account's
    // name and address; the tax office and number come with the picker.
    static const TBelgeTanim t{TBelgeTuru::Siparis,
                               QStringLiteral("ScrYetkiSiparisler"),
                               QStringLiteral("Yeni Sipariş Ekleme yetkiniz yok!"),
                               false,
                               false,
                               &BelgeBaslikToplamSorgusu,
                               &sbGeriYaz};
    return t;
}

TSiparisBelge::TSiparisBelge() : TSiparisBelge(Tanimi()) {}

TSiparisBelge::TSiparisBelge(const TBelgeTanim& tanim) : TBelge(tanim)
{
    // The window's title and the templates' heading.
    AdoFatura.addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String);
    AdoFatura.onCalcFields = [](vn::db::Dataset& ds) {
        ds.field(QStringLiteral("HSBIslemTuru")).setValue(SiparisIslemTuru(ds.field(QStringLiteral("IslemKodu")).asInteger()));
    };
}

TDegerSonuc<TSiparisSayim> TSiparisBelge::AcCtrlTablo()
{
    if (!Yazildi())
        return TSiparisSayim{};
    return SiparisSatirSay(Baglam(), BaslikID());
}
