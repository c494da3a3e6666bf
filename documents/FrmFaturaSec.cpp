/*
 * Builds the invoice multi-picker on top of the shared list form: the base gets a list definition
 * and a layout file name, and this code adds two filter groups, a tick column and the apply
 * button. Listing runs through BTNAcFaturalarClick, with FiltreDoldur handing over the two group
 * choices. Applying turns ticked grid rows into memSelectList entries, then closes. The list is
 * emptied before each listing by fnkFormAc, on show and on apply, so an earlier selection cannot
 * leak into a new one.
 */
#include "documents/FrmFaturaSec.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/GridYardimci.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TfrmFaturaSec* frmFaturaSec = nullptr;

using vn::ui::GridColumn;

namespace {

const QString kFaturaSecIni = QStringLiteral("cxFaturaSec.ini");

}  // namespace

// Starts from the plain invoice list's definition and extends a copy. The added text begins with a
// comma because it is appended to an existing field list; ChUnvan must stay in it, since a grid
// column and cxButton1Click read that field.
TBelgeListeTanimi FaturaSecTanimi()
{
    TBelgeListeTanimi t = FaturaListeTanimi();
    t.alanlar += QStringLiteral(", ChUnvan");
    t.islemTuruMetni = true;
    return t;
}

TfrmFaturaSec::TfrmFaturaSec(QWidget* parent) : TBelgeListeTabani(FaturaSecTanimi(), kFaturaSecIni, parent)
{
    setObjectName(QStringLiteral("frmFaturaSec"));
    setWindowTitle(QStringLiteral("Fatura Seç"));
    resize(1100, 640);
    BTNAcFaturalar->setText(QStringLiteral("LİSTELE"));

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("SATIŞ FATURASI"), QStringLiteral("ALIŞ FATURASI")});
    // Set before the signal is connected further down, so building the form does not start a
    // listing.
    RDIslemTuru->setItemIndex(0);
    rdAramaTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "rdAramaTuru", QStringLiteral("ARAMA TÜRÜ"));
    rdAramaTuru->setItems({QStringLiteral("Tüm Faturalar"), QStringLiteral("Sadece İade Edilenler"),
                           QStringLiteral("Sadece İade Faturaları")});
    rdAramaTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);
    filtreDuzeni()->addWidget(rdAramaTuru);

    cxButton1 = vn::ui::named<QPushButton>(this, "cxButton1", QStringLiteral("SEÇİMİ UYGULA"));
    altDuzeni()->addStretch();
    altDuzeni()->addWidget(cxButton1);

    // The tick column comes first; its index is turned into a column id because the width is set
    // by id.
    const int secim = DBGCxStokHareket->addCheckColumn(QStringLiteral("Tümünü Seç"));
    DBGCxStokHareket->setColumnWidth(DBGCxStokHareket->column(secim).id(), 95);
    struct Sutun {
        const char* alan;
        const char* baslik;
        int genislik;
    };
    static const Sutun sutunlar[] = {
        {"EvrakNo", "Fatura No", 110},         {"Tarih", "Tarih", 145},
        {"TTIslemTuruTXT", "İşlem Kodu", 140}, {"ChUnvan", "Ünvan", 260},
        {"TutarKDVDahil", "Fatura Tutarı", 110},
    };
    for (const Sutun& s : sutunlar)
        DBGCxStokHareket->addColumn(GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.genislik));

    // The defaults are the settings' at creation; showing again keeps the
    // filters the user set.
    const TProgramAyarlari& ayar = ProgramAyari();
    CBFaturaTarihAralik->setChecked(ayar.CBKayitTarihAralik);
    {
        // Both editors' signals are held while the range is set, so no slot sees a new start date
        // with an old end date. The month setting goes in plus one: 2 is passed as 3.
        const QSignalBlocker a(EDTBaslaTarih), b(EdtBitisTarih);
        const QDate bugun = QDate::currentDate();
        EDTBaslaTarih->setDate(ListeBaslangicTarihi(bugun, ayar.cbTarihFarkAy + 1));
        EdtBitisTarih->setDate(bugun);
    }

    connect(RDIslemTuru, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] { BTNAcFaturalarClick(); });
    connect(cxButton1, &QPushButton::clicked, this, &TfrmFaturaSec::cxButton1Click);
}

// Item positions are passed on as the filter codes, so reordering the captions changes what is
// listed.
void TfrmFaturaSec::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    f.IslemKodu = RDIslemTuru->itemIndex();
    f.AramaTuru = rdAramaTuru->itemIndex();
}

void TfrmFaturaSec::FormShow()
{
    memSelectList.clear();
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, kFaturaSecIni, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*DBGCxStokHareket, ITSaltOkunur);
}

int TfrmFaturaSec::fnkFormAc()
{
    memSelectList.clear();
    BTNAcFaturalarClick();
    return showModal();
}

void TfrmFaturaSec::cxButton1Click()
{
    memSelectList.clear();
    vn::db::Dataset& ds = *AdoFatura;
    if (ds.isOpen()) {
        // All rows are loaded before grid rows are mapped to dataset rows by index.
        ds.fetchAll();
        const QStringList adlar = ds.fieldNames();
        const int id = adlar.indexOf(QStringLiteral("CariHareketID"));
        const int no = adlar.indexOf(QStringLiteral("EvrakNo"));
        const int unvan = adlar.indexOf(QStringLiteral("ChUnvan"));
        // Walks the rows the grid shows, so a ticked row that is filtered out is not taken. A
        // ticked row whose id is not a number, or is 0 or less, is skipped too.
        for (const int satir : DBGCxStokHareket->visibleDatasetRows()) {
            if (!DBGCxStokHareket->isChecked(satir))
                continue;
            bool ok = false;
            const int faturaID = ds.valueAt(satir, id).toInt(&ok);
            if (!ok || faturaID <= 0)
                continue;
            memSelectList.append({faturaID, ds.valueAt(satir, no).toString(), ds.valueAt(satir, unvan).toString()});
        }
    }
    // Closes with mrOk even when nothing was ticked or the list is not open, so mrOk does not
    // promise a non-empty list.
    closeWithResult(vn::ui::mrOk);
}
