/*
 * Supplies what is particular to the invoice for the general document class TBelge: a definition
 * record handed to its constructor, the checks of a line and of the header number, and the release
 * of dispatch notes. The definition carries the totals statement and the write-back as function
 * pointers, so code that holds only the record reaches the invoice's rules. Each step answers with
 * a TSonuc instead of showing anything itself.
 */
#include "documents/FaturaBelge.h"

#include "core/FonkStok.h"

namespace {

// Oku leaves the amount in words unset, so it is made here from the net total before the write.
TSonuc fbGeriYaz(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t)
{
    TFaturaGeriYazim v = TFaturaGeriYazim::Oku(baslik, t);
    v.TutarYaziIle = FaturaTutarYazisi(b, v.NetTutar);
    return FaturaGeriYaz(b, v);
}

}  // namespace

const TBelgeTanim& TFaturaBelge::Tanimi()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TBelgeTanim t{TBelgeTuru::Fatura,
                               QStringLiteral("ScrYetkiFaturalar"),
                               QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!"),
                               true,
                               true,
                               &FaturaBaslikToplamSorgusu,
                               &fbGeriYaz};
    return t;
}

TFaturaBelge::TFaturaBelge() : TBelge(Tanimi()) {}

TSonuc TFaturaBelge::satirDenetle(vn::db::Dataset& ds)
{
    const QString seri = ds.field(QStringLiteral("SeriNoTXT")).asString().trimmed();
    // A row being inserted has no stored values to compare with, so there each field counts as
    // changed.
    const auto degisti = [&ds](const char* alan) {
        const vn::db::Field& f = ds.field(QLatin1String(alan));
        return ds.state() == vn::db::DatasetState::Insert || f.oldValue() != f.value();
    };
    // Editing only a price, for example, runs no serial number check.
    if (seri.isEmpty() || ds.field(QStringLiteral("StokID")).asInteger() <= 0 ||
        !(degisti("SeriNoTXT") || degisti("StokID") || degisti("IslemKodu")))
        return TSonuc::Basarili();
    const int id = ds.field(QStringLiteral("CariHareketID")).asInteger();
    return SeriNoHareketUygun(Baglam(), seri, ds.field(QStringLiteral("StokID")).asInteger(),
                              ds.field(QStringLiteral("IslemKodu")).asInteger(), id, id);
}

TSonuc TFaturaBelge::baslikDenetle(bool yeni)
{
    // A number already stored was checked when typed.
    vn::db::Field& f = AdoFatura.field(QStringLiteral("EvrakNo"));
    if (!yeni && f.oldValue() == f.value())
        return TSonuc::Basarili();
    const QString no = f.asString();
    // The header's own id goes along so that the invoice does not find itself.
    const TDegerSonuc<int> var =
        fnkEvrakNoCTRL(Baglam(), no, BaslikID(), AdoFatura.field(QStringLiteral("IslemKodu")).asInteger());
    if (!var)
        return var;
    if (var.deger == 0)
        return TSonuc::Basarili();
    // The duplicate is emptied and the result is still a success, one that carries the message.
    f.setValue(QString());
    return TSonuc::Basarili(no + QStringLiteral(" nolu Fatura Zaten Mevcut"));
}

TSonuc TFaturaBelge::IrsaliyeCikar()
{
    if (SaltOkunur() || !Yazildi())
        return TSonuc::Reddet({});
    TSonuc sonuc = FaturaIrsaliyeCikar(Baglam(), BaslikID());
    TSonuc acildi = SatirlariAc();
    // The lines are opened again even after a failure, and the first failure is the one returned.
    return sonuc ? acildi : sonuc;
}

TDegerSonuc<int> TFaturaBelge::fnkEvrakNoCTRL(const TBaglam& b, const QString& iFaturaNo, int iCariHareketID,
                                              int IslemKodu)
{
    return FaturaEvrakNoBul(b, iFaturaNo, iCariHareketID, IslemKodu);
}
