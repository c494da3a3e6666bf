#include "documents/BelgeKurali.h"

#include "core/Baglam.h"
#include "core/FonkStok.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"

#include <QDateTime>
#include <QTime>

#include <functional>

using vn::db::Dataset;

namespace {

// clang-format off
const TBelgeIsleme kBelgeIslemeleri[] = {
    // kind              dir header                            series           line                                                                side         arithmetic, haric, oto
    {TBelgeTuru::Fatura, 0, 2, "FATURA", "SATIŞ FATURASI", "SatisFaturaNo", 3, "FATURA-HAREKET", "SATIŞ Fat. (borç)", "SATIŞ Fat.- ", true, true, true, true, true},
    {TBelgeTuru::Fatura, 1, 2, "FATURA", "ALIŞ FATURASI", "AlisFaturaNo", 3, "FATURA-HAREKET", "ALIŞ Fat. (alacak)", "ALIŞ Fat.- ", false, false, true, true, true},
    {TBelgeTuru::Siparis, 0, 200, "SİPARİŞ", "ALINAN SİPARİŞ", "SiparisNo", 201, "SİPARİŞ-HAREKET", "Alınan Sip.(borç)", "Alınan Sip.- ", true, true, false, false, false},
    {TBelgeTuru::Siparis, 1, 200, "SİPARİŞ", "VERİLEN SİPARİŞ", "SiparisNo", 201, "SİPARİŞ-HAREKET", "Verilen Sip. (alacak)", "Verilen Sip.- ", false, false, false, false, false},
    {TBelgeTuru::Irsaliye, 0, 300, "İRSALİYE", "GİDEN İRSALİYE", "GidenIrsaliyeNo", 3, "İRSALİYE-HAREKET", "GİDEN İRS. (borç)", "GİDEN İRS.- ", true, true, false, false, false},
    {TBelgeTuru::Irsaliye, 1, 300, "İRSALİYE", "GELEN İRSALİYE", "GelenIrsaliyeNo", 3, "İRSALİYE-HAREKET", "GELEN İRS. (alacak)", "GELEN İRS.- ", false, false, false, false, false},
    // The till's receipt: an invoice of the cashier card, numbered per day (PerakendeKurali), not by a series.
    {TBelgeTuru::Perakende, 0, 2, "P.SATIŞ", "PERAKENDE SATIŞ", "", 3, "FATURA-HAREKET", "SATIŞ Fat. (borç)", "SATIŞ Fat.- ", true, true, true, false, false},
    {TBelgeTuru::Perakende, 1, 2, "P.SATIŞ", "P.Satış-İade", "", 3, "FATURA-HAREKET", "ALIŞ Fat. (alacak)", "ALIŞ Fat.- ", false, false, true, false, false},
    // The expense header's IslemTuru ends in a blank: the stored text the lists and the book match.
    {TBelgeTuru::GelirGider, 0, 2, "FATURA", "Verilen Hizmet (Gelir)", "SatisFaturaNo", 3, "FATURA-HAREKET", "GELİR Fat. (borç)", "GELİR Fat.- ", true, true, false, false, false},
    {TBelgeTuru::GelirGider, 1, 2, "FATURA", "Alınan Hizmet (Gider) ", "AlisFaturaNo", 3, "FATURA-HAREKET", "GİDER Fat. (alacak)", "GİDER Fat.- ", false, false, false, false, false},
};
// clang-format on

void blgKopyala(Dataset& hedef, Dataset& kaynak, const char* alan)
{
    if (vn::db::Field* k = BelgeAlan(kaynak, alan))
        BelgeYaz(hedef, alan, k->value());
}

const char* const kBlgKesintiOranlari[] = {"KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4",
                                           "KesintiOran5"};

// The header's columns a line carries a copy of: those of the line's own
// post, then those the write-back writes, so it is stored with them too.
const char* const kBlgSatirKopyalari[] = {"CariID",    "IslemKodu",  "Tarih",         "autoAciklama",
                                          "DepoID",    "EvrakNo",    "ChUnvan",       "FaturaAdresi",
                                          "FaturaIli", "FaturaIlce", "FaturaVergiNo", "FaturaVergiDairesi"};

// One row read and written by column name: a dataset's current row or a
// line given as values.
struct BlgKayit {
    std::function<QVariant(const char*)> oku;
    std::function<void(const char*, const QVariant&)> yaz;
    double sayi(const char* alan) const { return oku(alan).toDouble(); }
    QString metin(const char* alan) const { return oku(alan).toString(); }
};

TStokSatirGirdi blgGirdi(const BlgKayit& k)
{
    TStokSatirGirdi g;
    g.BFiyat = k.sayi("BFiyat");
    g.Miktar = k.sayi("Miktar");
    g.KdvDahil = k.oku("KdvDahil").toBool();
    g.KDVOran = k.sayi("KDVOran");
    static const char* const isk[] = {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5"};
    for (int n = 0; n < 5; ++n) {
        g.IskOran[n] = k.sayi(isk[n]);
        g.KesintiOran[n] = k.sayi(kBlgKesintiOranlari[n]);
    }
    g.OTVOran = k.sayi("OTVOran");
    g.OIVOran = k.sayi("OIVOran");
    g.TevkifatPayOran = k.sayi("TevkifatPayOran");
    g.TevkifatPaydaOran = k.sayi("TevkifatPaydaOran");
    g.smm_stopaj_oran = k.sayi("smm_stopaj_oran");
    return g;
}

// The posting rule after the header's copies: amounts, side, description.
void blgSatirTutarlari(TBelgeTuru tur, const BlgKayit& satir, const TStokSatirGirdi& g, bool yuvarla,
                       double baslikIskonto = 0)
{
    const bool ortak = BelgeBaslikIslemesi(tur, 0).ortakHesap;
    const TStokSatirSonuc r = StokSatirHesapla(g, ortak ? TStokSatirSecenek::OrtakHesap(yuvarla)
                                                        : TStokSatirSecenek::TamBicim(baslikIskonto));
    const double net = r.HSBNetTutar.value_or(0);
    const double kdvDahil = r.HSBKdvDahilFiyat.value_or(0);
    const double kdv = r.HSBKdvTutar.value_or(0);
    satir.yaz("Tutar", net);
    satir.yaz("NetTutar", net);
    satir.yaz("TutarKDVHaric", BelgeBaslikIslemesi(tur, 0).haricIskontoSonrasi ? kdvDahil - kdv
                                                                               : r.HSBAraToplam.value_or(0));
    satir.yaz("TutarKDVDahil", kdvDahil);
    satir.yaz("KDVTutar", kdv);
    satir.yaz("IskontoTutar", r.HSBIskontoTutar.value_or(0));
    satir.yaz("OIVTutar", r.HSBOIVTutar.value_or(0));
    satir.yaz("OTVTutar", r.HSBOTVTutar.value_or(0));
    satir.yaz("TevkifatTutar", r.HSBTevkifatTutar.value_or(0));
    if (ortak) {
        static const char* const kesintiTutarlari[] = {"KesintiTutar1", "KesintiTutar2", "KesintiTutar3",
                                                        "KesintiTutar4", "KesintiTutar5"};
        for (int i = 0; i < 5; ++i)
            satir.yaz(kesintiTutarlari[i], r.HSBKesintiTutar[i].value_or(0));
        satir.yaz("KesintiTOPLAM", r.hsbKesintiTOPLAMTutar.value_or(0));
        satir.yaz("smm_stopaj_tutar", r.HSBsmm_stopaj_tutar.value_or(0));
    }

    if (const TBelgeIsleme* s = BelgeIslemeBul(tur, satir.oku("IslemKodu").toInt())) {
        satir.yaz("Borc", s->borc ? net : 0.0);
        satir.yaz("Alacak", s->borc ? 0.0 : net);
        satir.yaz("GirenStokMik", s->cikan ? 0.0 : g.Miktar);
        satir.yaz("CikanStokMik", s->cikan ? g.Miktar : 0.0);
        satir.yaz("GirenStokTutar", s->cikan ? 0.0 : net);
        satir.yaz("CikanStokTutar", s->cikan ? net : 0.0);
        satir.yaz("IslemTuru", QString::fromUtf8(s->satirIslemTuru));
        if (!s->otoAciklamaSorulur || satir.oku("autoAciklama").toBool()) {
            satir.yaz("Aciklama", QString::fromUtf8(s->aciklamaOnEki) + satir.metin("StokAdi") + u' ' +
                                      StokMiktarMetni(g.Miktar) + u'-' + satir.metin("StokBirim"));
        }
    }
    if (tur == TBelgeTuru::Fatura || tur == TBelgeTuru::Irsaliye || tur == TBelgeTuru::Perakende ||
        tur == TBelgeTuru::GelirGider) {
        satir.yaz("OdemeKodu", 0);
        satir.yaz("OdemeSekli", QStringLiteral("AÇIK HESAP"));
    }
}

}  // namespace

vn::db::Field* BelgeAlan(Dataset& ds, const char* alan)
{
    return ds.findField(QString::fromLatin1(alan));
}

QString BelgeMetin(Dataset& ds, const char* alan)
{
    vn::db::Field* f = BelgeAlan(ds, alan);
    return f ? f->asString() : QString();
}

int BelgeTamsayi(Dataset& ds, const char* alan)
{
    vn::db::Field* f = BelgeAlan(ds, alan);
    return f ? f->asInteger() : 0;
}

void BelgeYaz(Dataset& ds, const char* alan, const QVariant& deger)
{
    if (vn::db::Field* f = BelgeAlan(ds, alan))
        f->setValue(deger);
}

const TBelgeIsleme* BelgeIslemeBul(TBelgeTuru tur, int islemKodu)
{
    for (const TBelgeIsleme& s : kBelgeIslemeleri)
        if (s.tur == tur && s.islemKodu == islemKodu)
            return &s;
    return nullptr;
}

const char* BelgeSatirBagi(TBelgeTuru tur)
{
    return tur == TBelgeTuru::Irsaliye ? "IrsBaslikID" : "FaturaID";
}

const TBelgeIsleme& BelgeBaslikIslemesi(TBelgeTuru tur, int islemKodu)
{
    return *BelgeIslemeBul(tur, islemKodu != 0 ? 1 : 0);
}

TStokSatirSecenek BelgeSatirSecenegi(TBelgeTuru tur, const TProgramAyarlari& ayar, double baslikIskonto)
{
    return BelgeBaslikIslemesi(tur, 0).ortakHesap ? TStokSatirSecenek::OrtakHesap(ayar.cbFTRKesinYuvarla)
                                                  : TStokSatirSecenek::TamBicim(baslikIskonto);
}

double BelgeBaslikIskontosu(TBelgeTuru tur, Dataset& baslik)
{
    if (tur != TBelgeTuru::GelirGider || !baslik.isOpen() || baslik.isEmpty())
        return 0;
    vn::db::Field* f = BelgeAlan(baslik, "IskGenelOran1");
    return f ? f->asFloat() : 0;
}

void BelgeBaslikYeni(TBelgeTuru tur, Dataset& baslik, int depoID, const QDate& bugun)
{
    const TBelgeIsleme& s = BelgeBaslikIslemesi(tur, 0);
    BelgeYaz(baslik, "HareketTurKodu", s.baslikKodu);
    BelgeYaz(baslik, "HareketTurAdi", QString::fromUtf8(s.baslikAdi));
    BelgeYaz(baslik, "Tarih", QDateTime(bugun, QTime(0, 0)));
    if (tur == TBelgeTuru::Fatura) {
        BelgeYaz(baslik, "FaturaTurID", 0);
        BelgeYaz(baslik, "TevkifatPayOran", 0.0);
        BelgeYaz(baslik, "TevkifatPaydaOran", 0.0);
        for (const char* alan : kBlgKesintiOranlari)
            BelgeYaz(baslik, alan, 0.0);
        BelgeYaz(baslik, "autoAciklama", false);
        BelgeYaz(baslik, "OdemeKodu", 0);
        BelgeYaz(baslik, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    } else if (tur == TBelgeTuru::GelirGider) {
        BelgeYaz(baslik, "FaturaTurID", 1);
        BelgeYaz(baslik, "OdemeKodu", 0);
        BelgeYaz(baslik, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    }
    if (tur == TBelgeTuru::Irsaliye) {
        BelgeYaz(baslik, "Faturalandi", false);
        BelgeYaz(baslik, "BagliFaturaID", 0);
    }
    if (tur == TBelgeTuru::Irsaliye || tur == TBelgeTuru::Perakende) {
        BelgeYaz(baslik, "OdemeKodu", 0);
        BelgeYaz(baslik, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    }
    BelgeYaz(baslik, "Borc", 0.0);
    BelgeYaz(baslik, "Alacak", 0.0);
    BelgeYaz(baslik, "Tutar", 0.0);
    BelgeYaz(baslik, "DepoID", depoID);
}

TSonuc BelgeBaslikIsle(const TBaglam& b, TBelgeTuru tur, Dataset& baslik)
{
    const TBelgeIsleme& s = BelgeBaslikIslemesi(tur, BelgeTamsayi(baslik, "IslemKodu"));
    const QString islemTuru = QString::fromUtf8(s.baslikIslemTuru);
    BelgeYaz(baslik, "IslemTuru", islemTuru);
    if (s.otoAciklamaSorulur)
        if (vn::db::Field* f = BelgeAlan(baslik, "autoAciklama"); f && f->isNull())
            f->setValue(true);
    if (BelgeMetin(baslik, "EvrakNo").isEmpty()) {
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QString::fromLatin1(s.numaraSerisi), true);
        if (!no)
            return no;
        BelgeYaz(baslik, "EvrakNo", no.deger);
    }
    if (BelgeMetin(baslik, "Aciklama").isEmpty())
        BelgeYaz(baslik, "Aciklama", BelgeMetin(baslik, "EvrakNo") + QStringLiteral(" nolu ") + islemTuru);
    return TSonuc::Basarili();
}

TSonuc BelgeOtoNoVer(const TBaglam& b, TBelgeTuru tur, Dataset& baslik, bool kodBossaVer)
{
    if (!baslik.isOpen() || (kodBossaVer && !BelgeMetin(baslik, "EvrakNo").trimmed().isEmpty()))
        return TSonuc::Reddet({});
    if (!baslik.isEditing() && !baslik.edit())
        return TSonuc::Reddet({});
    const TBelgeIsleme& s = BelgeBaslikIslemesi(tur, BelgeTamsayi(baslik, "IslemKodu"));
    const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QString::fromLatin1(s.numaraSerisi), true);
    if (!no)
        return no;
    BelgeYaz(baslik, "EvrakNo", no.deger);
    return TSonuc::Basarili();
}

void BelgeSatirYeni(TBelgeTuru tur, Dataset& satir, Dataset& baslik)
{
    const TBelgeIsleme& s = BelgeBaslikIslemesi(tur, 0);
    blgKopyala(satir, baslik, "CariID");
    BelgeYaz(satir, BelgeSatirBagi(tur), BelgeTamsayi(baslik, "CariHareketID"));
    blgKopyala(satir, baslik, "IslemKodu");
    blgKopyala(satir, baslik, "Tarih");
    if (tur == TBelgeTuru::Fatura) {
        blgKopyala(satir, baslik, "TevkifatPayOran");
        blgKopyala(satir, baslik, "TevkifatPaydaOran");
        for (const char* alan : kBlgKesintiOranlari)
            blgKopyala(satir, baslik, alan);
    } else if (tur == TBelgeTuru::GelirGider) {
        BelgeYaz(satir, "FaturaTurID", 2);
        BelgeYaz(satir, "Borc", 0.0);
        BelgeYaz(satir, "Alacak", 0.0);
        BelgeYaz(satir, "OdemeKodu", 0);
        BelgeYaz(satir, "KasaBankaID", 0);
        BelgeYaz(satir, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
        BelgeYaz(satir, "Silindi", false);
        BelgeYaz(satir, "KdvDahil", true);
        BelgeYaz(satir, "Miktar", 1.0);
        BelgeYaz(satir, "BFiyat", 0.0);
        BelgeYaz(satir, "Tutar", 0.0);
    } else if (tur != TBelgeTuru::Perakende) {
        BelgeYaz(satir, "TevkifatPayOran", 0.0);
        BelgeYaz(satir, "TevkifatPaydaOran", 0.0);
        BelgeYaz(satir, "Faturalandi", false);
        BelgeYaz(satir, "Faturalanacak", true);
        if (tur == TBelgeTuru::Irsaliye)
            BelgeYaz(satir, "BagliFaturaID", 0);
    }
    BelgeYaz(satir, "HareketTurKodu", s.satirKodu);
    BelgeYaz(satir, "HareketTurAdi", QString::fromUtf8(s.satirAdi));
}

void BelgeSatirIsle(TBelgeTuru tur, Dataset& satir, Dataset& baslik, bool yuvarla)
{
    const TBelgeIsleme& s = BelgeBaslikIslemesi(tur, 0);
    if (!satir.isEditing())
        satir.edit();
    for (const char* alan : kBlgSatirKopyalari)
        blgKopyala(satir, baslik, alan);
    BelgeYaz(satir, BelgeSatirBagi(tur), BelgeTamsayi(baslik, "CariHareketID"));
    BelgeYaz(satir, "HareketTurKodu", s.satirKodu);
    BelgeYaz(satir, "HareketTurAdi", QString::fromUtf8(s.satirAdi));
    const BlgKayit k{[&](const char* a) {
                         vn::db::Field* f = BelgeAlan(satir, a);
                         return f ? f->value() : QVariant();
                     },
                     [&](const char* a, const QVariant& v) { BelgeYaz(satir, a, v); }};
    blgSatirTutarlari(tur, k, blgGirdi(k), yuvarla, BelgeBaslikIskontosu(tur, baslik));
}

void BelgeSatirIsle(TBelgeTuru tur, QVariantMap& satir, const QVariantMap& baslik, bool yuvarla)
{
    const TBelgeIsleme& s = BelgeBaslikIslemesi(tur, 0);
    const auto ad = [](const char* a) { return QString::fromLatin1(a); };
    for (const char* alan : kBlgSatirKopyalari)
        if (baslik.contains(ad(alan)))
            satir.insert(ad(alan), baslik.value(ad(alan)));
    // A line's own rates stay; the header's are those of a new line.
    for (const char* alan : {"TevkifatPayOran", "TevkifatPaydaOran", "KesintiOran1", "KesintiOran2", "KesintiOran3",
                             "KesintiOran4", "KesintiOran5"})
        if (!satir.contains(ad(alan)) && baslik.contains(ad(alan)))
            satir.insert(ad(alan), baslik.value(ad(alan)));
    satir.insert(QString::fromLatin1(BelgeSatirBagi(tur)), baslik.value(QStringLiteral("CariHareketID"), 0));
    satir.insert(QStringLiteral("HareketTurKodu"), s.satirKodu);
    satir.insert(QStringLiteral("HareketTurAdi"), QString::fromUtf8(s.satirAdi));
    const BlgKayit k{[&](const char* a) { return satir.value(ad(a)); },
                     [&](const char* a, const QVariant& v) { satir.insert(ad(a), v); }};
    blgSatirTutarlari(tur, k, blgGirdi(k), yuvarla,
                      tur == TBelgeTuru::GelirGider ? baslik.value(QStringLiteral("IskGenelOran1")).toDouble() : 0.0);
}
