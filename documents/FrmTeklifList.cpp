/*
 * Sets up the shared order list for quotes and adds one more filter to it. The constructor hands
 * the base a settings block and puts the state radio group into the base's filter row; a click
 * there runs BTNAcFaturalarClick, and FiltreDoldur puts the chosen index into the filter. Adding
 * and editing go through the quote window, and the list is refreshed once that call returns.
 */
#include "documents/FrmTeklifList.h"

#include "documents/FrmTeklifGiris.h"
#include "documents/TeklifKurali.h"
#include "core/ui/FormGetir.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>

TFrmTeklifList* FrmTeklifList = nullptr;

namespace {

TFrmSiparisList::TAyar tlAyar()
{
    // The values go into TAyar by position, so their order must follow that type's fields.
    return {true,
            "FrmTeklifList",
            "Teklif Listesi",
            "cxTeklifListesi1.ini",
            "ScrYetkiTeklifler",
            "Teklif Silme yetkiniz bulunmuyor",
            {QStringLiteral("VERİLEN TEKLİFLER"), QStringLiteral("ALINAN TEKLİFLER")},
            {QStringLiteral(" Yeni Teklif Oluştur "), QStringLiteral(" Teklif Düzelt "), QStringLiteral(" Teklif Sil ")},
            {QStringLiteral("Teklif Listesi -1"), QStringLiteral("Teklif Listesi -2")},
            {QStringLiteral("TeklifList-TeklifListesi1.fr3"), QStringLiteral("TeklifList-TeklifListesi2.fr3")},
            "Teklif_TeklifList"};
}

}  // namespace

TFrmTeklifList::TFrmTeklifList(QWidget* parent) : TFrmSiparisList(tlAyar(), parent)
{
    RDTeklifDurumu =
        vn::ui::named<vn::ui::DbRadioGroup>(this, "RDTeklifDurumu", QStringLiteral("Teklif Durumu Filtresi"));
    RDTeklifDurumu->setItems({QStringLiteral("Filtre Yok (Tümü)"), QStringLiteral("Henüz tamamlanmamış teklifler"),
                              QStringLiteral("Tamamlanmış Teklifler")});
    RDTeklifDurumu->setItemIndex(1);
    filtreDuzeni()->addWidget(RDTeklifDurumu);
    connect(RDTeklifDurumu, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
}

void TFrmTeklifList::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    TFrmSiparisList::FiltreDoldur(f);
    // The index goes on unchanged as 0, 1 or 2, so reordering the items set in the constructor
    // changes what is filtered.
    f.TeklifDurumu = RDTeklifDurumu->itemIndex();
}

void TFrmTeklifList::BTNEkleClick()
{
    FormGetir(FrmTeklifGiris)->TeklifGirisForm(0, RDIslemTuru->itemIndex(), TIYFrmYeniEkle);
    yeniden();
}

void TFrmTeklifList::BTNDuzeltClick()
{
    const int id = AktifID();
    if (id == 0)
        return;
    // The direction comes from the selected row, not from the RDIslemTuru filter that a new quote
    // uses.
    FormGetir(FrmTeklifGiris)
        ->TeklifGirisForm(id, AdoFatura->value(QStringLiteral("IslemKodu")).toInt(), TIYFrmDuzelt);
    yeniden();
}

void TFrmTeklifList::silmeUyarisi()
{
    // This only informs: the method returns nothing, so it cannot stop the delete.
    if (AdoFatura->value(QStringLiteral("TeklifDurumu")).toInt() == kTeklifSipariseAktarildi)
        vn::ui::Dialogs::message(QStringLiteral("Bu Siparişe aktarılmış Bir teklif. \rKaydı Silerseniz SİPARİŞ "
                                                "FORMUNUZda SİLİNİR - Unutmayın!!!"));
}
