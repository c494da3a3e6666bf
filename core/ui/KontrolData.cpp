/*
 * Runs the rules of TKontrolKurali for the windows: methods take the active context from
 * AktifBaglam(), call a rule and hand its result to SonucGoster, whose answer tells whether to go
 * on. The three card deletes share kartSil, which puts a question before each write. The combo
 * fillers share comboDoldur and differ in the kind of card, the list type, the source of the
 * search text and whether an empty search may give a result. No state is kept between calls.
 */
#include "core/ui/KontrolData.h"

#include "core/Baglam.h"
#include "core/ui/SonucGoster.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QSignalBlocker>

// Null until an instance is assigned, so code that may run before that has to test it.
TKontrolData* KontrolData = nullptr;

using vn::db::DataType;
using Kural = TKontrolKurali;

// ---------------------------------------------------------------- default records

void TKontrolData::CtrlIlkKayitlar()
{
    SonucGoster(Kural::CtrlIlkKayitlar(AktifBaglam()));
}

void TKontrolData::BTNKasaBankaVarMi()
{
    SonucGoster(Kural::BTNKasaBankaVarMi(AktifBaglam()));
}

void TKontrolData::BTNHesapTuruKontrol()
{
    SonucGoster(Kural::BTNHesapTuruKontrol(AktifBaglam()));
}

// ---------------------------------------------------------------- deletes

bool TKontrolData::kartSil(Kural::TKartTuru tur, int id)
{
    // Taken once, so the state check and the write after the question work with the same context.
    const TBaglam b = AktifBaglam();
    const auto durum = Kural::KartSilDurumu(b, tur, id);
    // A check that failed ends here, before any question is asked.
    if (!SonucGoster(durum))
        return false;
    const Kural::TKartSilTanim& t = Kural::KartSilTanimi(tur);
    // The state picks the question, and only the Silinebilir branch can return true.
    switch (durum.deger) {
    case Kural::TKartSilDurum::Yok:
    case Kural::TKartSilDurum::YetkiYok:
        return false;
    case Kural::TKartSilDurum::Silinebilir:
        if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QString::fromUtf8(t.silSoru)))
            return false;
        return SonucGoster(Kural::KartSil(b, tur, id));
    case Kural::TKartSilDurum::HareketVar:
        // The card is marked old, not deleted, so the answer stays false even when this succeeds.
        if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QString::fromUtf8(t.eskiSoru)))
            SonucGoster(Kural::KartEskiYap(b, tur, id));
        return false;
    }
    // Every case above returns; a value outside them counts as a refusal.
    return false;
}

bool TKontrolData::SilCariKart(int CariID)
{
    return kartSil(Kural::TKartTuru::Cari, CariID);
}

bool TKontrolData::SilPersonelKart(int TabloKayitID)
{
    return kartSil(Kural::TKartTuru::Personel, TabloKayitID);
}

bool TKontrolData::SilStokKart(int StokID)
{
    return kartSil(Kural::TKartTuru::Stok, StokID);
}

bool TKontrolData::KasaSilmeKontrol(int KasaBankaID)
{
    const TDegerSonuc<bool> s = Kural::KasaSilinebilir(AktifBaglam(), KasaBankaID);
    // The value counts only when the check itself succeeded, hence the order of the two tests.
    return SonucGoster(s) && s.deger;
}

bool TKontrolData::fnkAcDepoListele(vn::db::Dataset& iAdoDepo)
{
    return SonucGoster(Kural::DepoListele(AktifBaglam(), iAdoDepo));
}

// ---------------------------------------------------------------- combos

QVariant TKontrolData::comboDoldur(QComboBox* combo, Kural::TComboTuru tur, TCariListTipi listeTipi,
                                   const QString& alan, DataType alanTuru, const QString& donus,
                                   const QString& aranan, bool sonucAramayla)
{
    if (!combo)
        return 0;
    const auto satirlar =
        Kural::ComboSatirlari(AktifBaglam(), tur, listeTipi, alan, alanTuru, donus, aranan, combo->maxVisibleItems());
    // A failure is shown but does not stop the filling; without rows the combo gets the
    // "Bulunamadı!" item.
    SonucGoster(satirlar);
    QStringList ogeler;
    for (const Kural::TComboSatiri& s : satirlar.deger)
        ogeler << s.metin;
    // The items change without the combo's change events, and an editable
    // combo keeps what the user typed.
    const QString yazilan = combo->currentText();
    {
        // Blocks the combo's signals to the end of this block, so a change handler that searches
        // again cannot re-enter while the list is rebuilt.
        const QSignalBlocker sessiz(combo);
        combo->clear();
        if (ogeler.isEmpty())
            combo->addItem(QStringLiteral("Bulunamadı!"));
        else
            combo->addItems(ogeler);
        // Refilling an empty combo makes its first item current and overwrites the edit text: "ab"
        // would turn into "Abc" while the user is still typing.
        if (combo->isEditable())
            combo->setEditText(yazilan);
    }
    // The "Bulunamadı!" item stands for no row. With three rows and an empty search text,
    // sonucAramayla true gives 0, false gives the first row's value.
    if (ogeler.isEmpty() || (sonucAramayla && aranan.isEmpty()))
        return 0;
    return satirlar.deger.first().deger;
}

QVariant TKontrolData::fnkComboBoxCariKart(QComboBox* iComboBox, const QString& iSearchFieldName,
                                           TCariListTipi iCariListTipi, DataType iFieldType,
                                           const QString& returnField, const QString& iAraFieldTXT)
{
    return comboDoldur(iComboBox, Kural::TComboTuru::Cari, iCariListTipi, iSearchFieldName, iFieldType, returnField,
                       iAraFieldTXT, true);
}

QVariant TKontrolData::fnkAraCariCombo(QComboBox* iComboBox, const QString& iSearchFieldName, DataType iFieldType,
                                       const QString& returnField)
{
    // The text is read before comboDoldur tests the pointer, so null is handled here as well.
    const QString aranan = iComboBox ? iComboBox->currentText() : QString();
    return comboDoldur(iComboBox, Kural::TComboTuru::CariAra, CLTTumu, iSearchFieldName, iFieldType, returnField,
                       aranan, false);
}

QVariant TKontrolData::fnkComboBoxStokKart(QComboBox* iComboBox, const QString& iSearchFieldName, DataType iFieldType,
                                           const QString& returnField, const QString& iAraFieldTXT)
{
    return comboDoldur(iComboBox, Kural::TComboTuru::Stok, CLTTumu, iSearchFieldName, iFieldType, returnField,
                       iAraFieldTXT, false);
}

QVariant TKontrolData::fnkComboBoxGelGidKart(QComboBox* iComboBox, const QString& iSearchFieldName,
                                             DataType iFieldType, const QString& returnField,
                                             const QString& iAraFieldTXT)
{
    return comboDoldur(iComboBox, Kural::TComboTuru::GelGid, CLTTumu, iSearchFieldName, iFieldType, returnField,
                       iAraFieldTXT, false);
}
