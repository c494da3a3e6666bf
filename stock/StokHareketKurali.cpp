#include "stock/StokHareketKurali.h"

#include "core/FonkStok.h"
#include "core/Numaralama.h"


using vn::db::Dataset;

TStokIsleSecenek TStokIsleSecenek::Devir(int devirCariID)
{
    TStokIsleSecenek s;
    s.CariID = devirCariID;
    return s;
}

TStokIsleSecenek TStokIsleSecenek::HareketCari()
{
    TStokIsleSecenek s;
    s.VarsayilanAciklama = false;
    s.AciklamaStokAdi = true;
    s.KasaBankaAdiYaz = false;
    s.EvrakNoVer = false;
    return s;
}

TStokIsleSecenek TStokIsleSecenek::TransferVeExcel()
{
    TStokIsleSecenek s;
    s.KasaBankaAdiYaz = false;
    s.EvrakNoVer = false;
    return s;
}

TStokIsleSecenek TStokIsleSecenek::UretimSatiri(const Uretim& baslik)
{
    TStokIsleSecenek s = TransferVeExcel();
    s.UretimBaslik = baslik;
    return s;
}

namespace {

void stkYaz(Dataset& ds, const char* alan, const QVariant& deger)
{
    if (vn::db::Field* f = ds.findField(QString::fromLatin1(alan)))
        f->setValue(deger);
}

QString stkMetin(Dataset& ds, const char* alan)
{
    vn::db::Field* f = ds.findField(QString::fromLatin1(alan));
    return f ? f->asString() : QString();
}

}  // namespace

bool StokHareketIsle(Dataset& satir, const TStokIsleSecenek& secenek)
{
    if (!satir.isEditing())
        satir.edit();
    const auto& u = secenek.UretimBaslik;
    if (secenek.CariID)
        stkYaz(satir, "CariID", *secenek.CariID);
    if (u) {
        stkYaz(satir, "FaturaID", u->FaturaID);
        stkYaz(satir, "Tarih", u->Tarih);
        stkYaz(satir, "HareketTurKodu", 9);
        stkYaz(satir, "HareketTurAdi", QStringLiteral("ÜRETİM-HAREKET"));
    }

    // Step 1: the full form's figures.
    const TStokSatirGirdi g = TfonkStok::SatirGirdisi(satir);
    const TStokSatirSonuc r =
        StokSatirHesapla(g, TStokSatirSecenek::TamBicim(u ? u->IskGenelOran1 : 0.0));
    const double net = r.HSBNetTutar.value_or(0);
    stkYaz(satir, "Tutar", net);
    stkYaz(satir, "NetTutar", net);
    stkYaz(satir, "TutarKDVHaric", r.HSBAraToplam.value_or(0));
    stkYaz(satir, "TutarKDVDahil", r.HSBKdvDahilFiyat.value_or(0));
    stkYaz(satir, "KDVTutar", r.HSBKdvTutar.value_or(0));
    stkYaz(satir, "IskontoTutar", r.HSBIskontoTutar.value_or(0));
    stkYaz(satir, "OIVTutar", r.HSBOIVTutar.value_or(0));
    stkYaz(satir, "OTVTutar", r.HSBOTVTutar.value_or(0));
    stkYaz(satir, "TevkifatTutar", r.HSBTevkifatTutar.value_or(0));
    if (u)
        stkYaz(satir, "DepoID", u->DepoID);

    // Steps 2 and 3: the direction's side.
    const int islem = satir.field(QStringLiteral("IslemKodu")).asInteger();
    const double miktar = g.Miktar;
    const auto aciklama = [&](const QString& onTxt) {
        if (u) {
            stkYaz(satir, "Aciklama", onTxt + stkMetin(satir, "StokAdi") + u' ' + StokMiktarMetni(miktar) + u'-' +
                                          stkMetin(satir, "StokBirim"));
        } else if (secenek.VarsayilanAciklama && stkMetin(satir, "Aciklama").isEmpty()) {
            stkYaz(satir, "Aciklama", onTxt + stkMetin(satir, "StokAdi") + u' ' + StokMiktarMetni(miktar) + u'-' +
                                          stkMetin(satir, "StokBirim"));
        }
    };
    if (islem == 0 || islem == 1) {
        const bool satis = islem == 0;
        stkYaz(satir, "Borc", satis ? net : 0.0);
        stkYaz(satir, "Alacak", satis ? 0.0 : net);
        stkYaz(satir, "GirenStokMik", satis ? 0.0 : miktar);
        stkYaz(satir, "CikanStokMik", satis ? miktar : 0.0);
        stkYaz(satir, "GirenStokTutar", satis ? 0.0 : net);
        stkYaz(satir, "CikanStokTutar", satis ? net : 0.0);
        if (u) {
            stkYaz(satir, "IslemTuru", satis ? QStringLiteral("ÜRETİM-ÇIKIŞ") : QStringLiteral("ÜRETİM-GİRİŞ"));
            aciklama(satis ? QStringLiteral("Üretim -") : QStringLiteral("Üretim - "));
        } else {
            stkYaz(satir, "IslemTuru", satis ? QStringLiteral("MAL SATIŞ (B)") : QStringLiteral("MAL ALIŞ (A)"));
            aciklama(satis ? QStringLiteral("SATIŞ- ") : QStringLiteral("ALIŞ- "));
        }
    }

    // Step 4: a stock row is an open-account posting.
    stkYaz(satir, "OdemeKodu", 0);
    stkYaz(satir, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    if (secenek.KasaBankaAdiYaz)
        stkYaz(satir, "KasaBankaAdi", QString());
    if (secenek.AciklamaStokAdi && stkMetin(satir, "Aciklama").isEmpty())
        stkYaz(satir, "Aciklama", stkMetin(satir, "StokAdi"));

    // Step 5.
    if (secenek.EvrakNoVer && stkMetin(satir, "EvrakNo").isEmpty()) {
        const TNumaralama::KodSonucu noSonuc = TNumaralama::OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true);
        const bool tamam = noSonuc.tamam();
        const QString no = noSonuc.deger;
        if (!tamam)
            return false;
        stkYaz(satir, "EvrakNo", no);
    }
    return true;
}
