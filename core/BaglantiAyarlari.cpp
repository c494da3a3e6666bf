#include "core/BaglantiAyarlari.h"

#include "core/AyarDepo.h"
#include "core/Fonk.h"

namespace {

QString ayarDosyasindanOku(const QString& ad, const QString& varsayilan, bool sifreli)
{
    if (!Fonk)
        return varsayilan;
    return Fonk->fnkAyarAlKaydetAccess(ad, varsayilan, AIGeriYukle, sifreli).toString();
}

bool ayarDosyasinaYaz(const QString& ad, const QString& deger, bool sifreli)
{
    bool tamam = false;
    if (Fonk)
        Fonk->fnkAyarAlKaydetAccess(ad, deger, AIKaydet, sifreli, &tamam);
    return tamam;
}

}  // namespace

TAyarOkuyucu AyarDosyasiOkuyucu()
{
    return &ayarDosyasindanOku;
}

TAyarYazici AyarDosyasiYazici()
{
    return [](const QList<TAyarDegeri>& degerler, QString* hata) {
        if (hata)
            hata->clear();
        if (!Fonk)
            return false;
        // The error window has told the reason; nothing more to show.
        return TAyarDepo::AyarDosyasinaKaydet(degerler);
    };
}

// ---------------------------------------------------------------- terminal

TTerminalAyarlari TTerminalAyarlari::Yukle(const TTerminalAyarlari& varsayilan)
{
    TTerminalAyarlari a = varsayilan;
    a.edtDBYoluServer = ayarDosyasindanOku(QStringLiteral("AccessServerYolu"), varsayilan.edtDBYoluServer, false);
    a.CBAnaMakineyeBaglan = AyarMantiksal(ayarDosyasindanOku(
        QStringLiteral("AnaMakineyeBaglan"), AyarMantiksalMetin(varsayilan.CBAnaMakineyeBaglan), false));
    return a;
}

void TTerminalAyarlari::Kaydet() const
{
    ayarDosyasinaYaz(QStringLiteral("AnaMakineyeBaglan"), AyarMantiksalMetin(CBAnaMakineyeBaglan), false);
    ayarDosyasinaYaz(QStringLiteral("AccessServerYolu"), edtDBYoluServer, false);
}

// ---------------------------------------------------------------- live values

TMSSQLAyarlari& MSSQLAyari()
{
    static TMSSQLAyarlari a;
    return a;
}

TMySQLAyarlari& MySQLAyari()
{
    static TMySQLAyarlari a;
    return a;
}

TTerminalAyarlari& TerminalAyari()
{
    static TTerminalAyarlari a;
    return a;
}
