/*
 * Appends a fixed set of thirteen columns to the grid in table order, each tied to a dataset
 * field; columns already there are not removed first.
 */
#include "core/ui/CekSenetSutunlari.h"

#include "core/ProgramAyarlari.h"
#include "platform/ui/DataGrid.h"

void CekSenetListeSutunlari(vn::ui::DataGrid& grid)
{
    const std::pair<const char*, const char*> sutunlar[] = {
        {"TTOdemeKoduTXT", "ÖDEME DURUMU"},   {"TTIslemTuruTXT", "İŞLEM TÜRÜ"},   {"HSBTaksitAyTXT", "VADE AYI"},
        {"Tarih", "TARİH"},                   {"VadeTarihi", "VADE T."},          {"Tutar", "TUTAR"},
        {"HSB_Unvan", " CARİ HESAP ÜNVANI"}, {"HSB_KasaBankaAdi", "KASA - BANKA ADI"}, {"EvrakNo", "EVRAK NO"},
        {"Aciklama", "AÇIKLAMA"},             {"OdemeSekli", "ÖDEME ŞEKLİ"},      {"Borc", "BORÇ"},
        {"Alacak", "ALACAK"},
    };
    for (const auto& [alan, baslik] : sutunlar) {
        vn::ui::GridColumn c = vn::ui::GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik));
        // Wrapped in a QByteArray so that == compares the text; on the bare const char* it would
        // compare addresses.
        const QByteArray a(alan);
        // The three amount columns take the display format from the program settings, read when
        // the columns are built.
        if (a == "Tutar" || a == "Borc" || a == "Alacak")
            c.displayFormat = ProgramAyari().EdtSayiFormatTutar;
        grid.addColumn(c);
    }
}
