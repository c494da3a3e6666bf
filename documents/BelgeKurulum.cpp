#include "documents/BelgeKurulum.h"

#include "core/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmFaturaList.h"

void BelgeKur()
{
    // The menu's "Satış Faturası Ekle" (direction 0) and "Alış Faturası Ekle" (1).
    for (const char* komut : {"mFaturaSatisEkle", "mFaturaAlisEkle"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            FormGetir(FrmFaturaGiris)->FaturaIslemler(0, d.yon, FIYYeniFatura);
        });
    MenuKomutlari::KaydetPencere(QStringLiteral("mFaturalar"), [] { return FormGetir(FrmFaturaList); });
    // The account windows delete invoices through the list's delete.
    Servis::fnkFaturaSil = [](int id) { return TFrmFaturaList::fnkFaturaSil(id); };
}
