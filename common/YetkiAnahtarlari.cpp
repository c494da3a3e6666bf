/*
 * Holds the fixed table of rights keys and answers questions about it. YetkiAnahtariBul searches
 * the table by name; YetkiRedDegeri builds on that search and falls back to the name's prefix when
 * it finds nothing. SaltOkurYetkiDegeri works from an entry the caller already has, so it needs no
 * search. The table is constant, so the functions share no changing state and can be called in any
 * order.
 */
#include "common/YetkiAnahtarlari.h"

namespace {

using T = TYetkiTuru;

// The whole vocabulary of rights. Labels are the users window's; the titles
// of the module keys name what the right allows.
constexpr TYetkiAnahtari kAnahtarlar[] = {
    {"ScrMDLCari", T::Modul, "ACIK", "Cari H. Menüsü :"},
    {"ScrMDLKasa", T::Modul, "ACIK", "Kasa Menüsü :"},
    {"ScrMDLBanka", T::Modul, "ACIK", "Banka Menüsü :"},
    {"ScrMDLStok", T::Modul, "ACIK", "Stok Menüsü :"},
    {"ScrMDLFatura", T::Modul, "ACIK", "Fatura Menüsü :"},
    {"ScrMDLIrsaliye", T::Modul, "ACIK", "İrsaliye Menüsü :"},
    {"ScrMDLSiparis", T::Modul, "ACIK", "Sipariş Menüsü :"},
    {"ScrMDLGelirGider", T::Modul, "ACIK", "Gelir Gider Menüsü :"},
    {"ScrMDLCek", T::Modul, "ACIK", "Çek Menüsü :"},
    {"ScrMDLSenet", T::Modul, "ACIK", "Senet Menüsü :"},
    {"ScrMDLPerakende", T::Modul, "ACIK", "Hızlı Satış Menüsü :"},
    {"ScrMDLDepo", T::Modul, "ACIK", "Depo Menüsü :"},
    {"ScrMDLUretim", T::Modul, "ACIK", "Üretim Menüsü :"},
    {"ScrMDLPersonel", T::Modul, "ACIK", "Personel Menüsü :"},
    {"ScrMDLTServis", T::Modul, "ACIK", "Teknik Ser.Menüsü :"},
    {"ScrMDLAyarlar", T::Modul, "ACIK", "Ayarlar Menüsü :"},
    {"ScrSirketAdi", T::Sirket, "TÜM ŞİRKETLER", "Giriş Yapabileceği Şirketin Adı"},
    {"ScrSirketID", T::Sirket, "0", "Giriş Yapabileceği Şirket"},
    {"ScrYetkiCari", T::Ekran, "ACIK", "Cari Hesap Kartları"},
    {"ScrYetkiCariHareket", T::Ekran, "ACIK", "Cari Hareketleri"},
    {"ScrYetkiKasalar", T::Ekran, "ACIK", "Kasalar"},
    {"ScrYetkiKasaHareket", T::Ekran, "ACIK", "Kasa Hareketleri"},
    {"ScrYetkiBankalar", T::Ekran, "ACIK", "Bankalar"},
    {"ScrYetkiBankaHareket", T::Ekran, "ACIK", "Banka Hareketleri"},
    {"ScrYetkiStoklar", T::Ekran, "ACIK", "Stok Kartları"},
    {"ScrYetkiStokHareket", T::Ekran, "ACIK", "Stok Hareketleri"},
    {"ScrYetkiFaturalar", T::Ekran, "ACIK", "Fatular"},
    {"ScrYetkiIrsaliyeler", T::Ekran, "ACIK", "İrsaliyeler"},
    {"ScrYetkiPersoneller", T::Ekran, "ACIK", "Personeller"},
    {"ScrYetkiPersonelHareket", T::Ekran, "ACIK", "Personel İşlemleri"},
    {"ScrYetkiCekler", T::Ekran, "ACIK", "Çek İşlemleri"},
    {"ScrYetkiSenetler", T::Ekran, "ACIK", "Senet İşlemleri"},
    {"ScrYetkiSiparisler", T::Ekran, "ACIK", "Siparişler"},
    {"ScrYetkiTeklifler", T::Ekran, "ACIK", "Teklifler"},
    {"ScrYetkiUretimRecete", T::Ekran, "ACIK", "Üretim Reçeteleri"},
    {"ScrYetkiUretimIslem", T::Ekran, "ACIK", "Üretim İşlemleri"},
    {"ScrYetkiDepoTransfer", T::Ekran, "ACIK", "Depo Transferi"},
    {"ScrYetkiGelirGiderIslem", T::Ekran, "ACIK", "Gel/Gid İşlemleri"},
    {"ScrYetkiHizmetKart", T::Ekran, "ACIK", "Gel/Gid Hizmet Kartları"},
    {"ScrYetkiTeknikServis", T::Ekran, "ACIK", "Teknik Ser.İşlemleri"},
    {"ScrYetkiGarantiTakip", T::Ekran, "ACIK", "Garanti T.İşlemleri"},
};

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and the caller
// frees nothing.
std::span<const TYetkiAnahtari> YetkiAnahtarlari()
{
    return kAnahtarlar;
}

// Compares entry by entry, case included; the pointer leads into the constant table and must not
// be deleted.
const TYetkiAnahtari* YetkiAnahtariBul(const QString& AyarKodu)
{
    for (const TYetkiAnahtari& a : kAnahtarlar)
        if (AyarKodu == QLatin1String(a.AyarKodu))
            return &a;
    return nullptr;
}

QString YetkiRedDegeri(const QString& AyarKodu)
{
    // Starting from the company kind makes a name with neither a table entry nor a known prefix
    // end in the empty text. "ScrMDLYeni", for example, is not in the table but gets "KAPALI" by
    // its prefix, while "Yeni" gets "".
    TYetkiTuru tur = T::Sirket;
    if (const TYetkiAnahtari* a = YetkiAnahtariBul(AyarKodu))
        tur = a->tur;
    else if (AyarKodu.startsWith(QLatin1String("ScrYetki")))
        tur = T::Ekran;
    else if (AyarKodu.startsWith(QLatin1String("ScrMDL")))
        tur = T::Modul;
    switch (tur) {
    case T::Ekran:
        return QStringLiteral("SALTOKUNUR");
    case T::Modul:
        return QStringLiteral("KAPALI");
    case T::Sirket:
        break;
    }
    return {};
}

QString SaltOkurYetkiDegeri(const TYetkiAnahtari& anahtar)
{
    const QLatin1String ad(anahtar.AyarKodu);
    switch (anahtar.tur) {
    case T::Ekran:
        return QStringLiteral("SALTOKUNUR");
    case T::Modul:
        // Other modules stay open because their screens carry the restriction: "ScrMDLStok" keeps
        // "ACIK" while "ScrYetkiStoklar" becomes "SALTOKUNUR".
        if (ad == QLatin1String("ScrMDLPerakende") || ad == QLatin1String("ScrMDLAyarlar"))
            return QStringLiteral("KAPALI");
        break;
    case T::Sirket:
        break;
    }
    // The defaults hold Turkish letters ("TÜM ŞİRKETLER"), so they are decoded as UTF-8; the key
    // names are plain ASCII, which is why Latin-1 is enough for comparing them.
    return QString::fromUtf8(anahtar.varsayilan);
}
