/*
 * Shows income and expense lines side by side for a date range, with overall totals above them and
 * three printed layouts. FormShow sets the range to the current month, restores the grid settings
 * and starts the listing; BTNFiltreleClick then refreshes both line queries, the totals and the
 * number formats in that order. The line queries depend on the date controls, but the totals query
 * takes no dates, so the labels at the top can differ from the grids' footer sums. Yazdir sends
 * the same three datasets to the report, so a print shows what was last listed.
 */
#include "documents/FrmGelGidDefteri.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/GelGidListeKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGelGidDefteri* frmGelGidDefteri = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// Each grid has its own settings file, so saving one side doesn't overwrite the other. FormShow
// loads and FormClose saves under these names.
const QString kGirenIni = QStringLiteral("cxGelGidDeftGiren.ini");
const QString kCikanIni = QStringLiteral("cxGelGidDeftCikan.ini");

struct GgdBaski {
    const char* menu;
    const char* sablon;
};
// A row's position is its print number: the menu action captures it and Yazdir uses it to find the
// template. A new row gets its menu entry without further change.
constexpr GgdBaski kGgdBaskilar[] = {
    {"Gelir / Gider Defteri 1", "gelgid_Defter1.fr3"},
    {"Gelir / Gider Defteri 2", "gelgid_Defter2.fr3"},
    {"Gelir / Gider Defteri 3", "gelgid_Defter3.fr3"},
};

// Both date boxes get the same fixed day-first display, whatever the locale would choose.
QDateEdit* ggdTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

}  // namespace

// Creates datasets, widgets and connections; no query runs before FormShow.
TfrmGelGidDefteri::TfrmGelGidDefteri(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmGelGidDefteri"));
    setWindowTitle(QStringLiteral("Gelir Gider Defteri"));
    // Makes the form a top-level window even when it has a parent; without the flag it would be
    // embedded in that parent.
    setWindowFlag(Qt::Window);
    resize(1200, 720);
    // The pairs hold the addresses of the members, so the loop assigns the members themselves and
    // not copies. This must come before the grids are built, because izgara takes the dataset
    // pointers as they are at that moment. The form is the parent and deletes the datasets.
    for (auto [ds, ad] : {std::pair{&adoGelir, "adoGelir"}, std::pair{&AdoGider, "AdoGider"},
                          std::pair{&HSBKasaBakiye, "HSBKasaBakiye"}}) {
        *ds = new Dataset(nullptr, this);
        (*ds)->setName(QLatin1String(ad));
        (*ds)->setReadOnly(true);
    }

    // ---- tool bar
    BTNFiltrele = vn::ui::named<QPushButton>(this, "BTNFiltrele", QStringLiteral("LİSTELE"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    Kapat = vn::ui::named<QPushButton>(this, "Kapat", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    // The number is captured by value: the action fires long after the loop has ended, when a
    // reference to it would no longer be valid.
    for (int i = 0; i < int(std::size(kGgdBaskilar)); ++i)
        PopYazdir->addAction(QString::fromUtf8(kGgdBaskilar[i].menu), this, [this, i] { Yazdir(i); });
    // With a menu attached, pressing the button opens the menu, so there is no clicked connection
    // for it.
    BTNYazdir->setMenu(PopYazdir);
    auto* arac = new QHBoxLayout;
    arac->setContentsMargins(6, 0, 6, 0);
    arac->addWidget(BTNFiltrele);
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(Kapat);

    // ---- top panel
    auto* baslik = new QLabel(QStringLiteral("GELİR / GİDER DEFTERİ"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    // Three points above the default, 9 becoming 12 for instance; the same font is used for the
    // totals below.
    kalin.setPointSize(kalin.pointSize() + 3);
    baslik->setFont(kalin);
    CBFiltreKayitTarih = vn::ui::named<QGroupBox>(this, "CBFiltreKayitTarih", QStringLiteral("Tarih Aralığı"));
    // Unticking the group disables the date boxes inside it, and its state goes to the line query
    // as the switch for the date range.
    CBFiltreKayitTarih->setCheckable(true);
    EDTBaslaTarih = ggdTarih(CBFiltreKayitTarih, "EDTBaslaTarih");
    EdtBitisTarih = ggdTarih(CBFiltreKayitTarih, "EdtBitisTarih");
    {
        auto* l = new QHBoxLayout(CBFiltreKayitTarih);
        l->addWidget(new QLabel(QStringLiteral("Başla T."), CBFiltreKayitTarih));
        l->addWidget(EDTBaslaTarih);
        l->addWidget(new QLabel(QStringLiteral("Bitiş T."), CBFiltreKayitTarih));
        l->addWidget(EdtBitisTarih);
    }
    LblGelirTutar = vn::ui::named<QLabel>(this, "LblGelirTutar");
    LblGiderTutar = vn::ui::named<QLabel>(this, "LblGiderTutar");
    auto* ust = new QHBoxLayout;
    ust->setContentsMargins(6, 0, 6, 0);
    ust->addWidget(baslik);
    ust->addWidget(CBFiltreKayitTarih);
    ust->addStretch();
    for (auto [metin, l] : {std::pair{"T.GELİR :", LblGelirTutar}, std::pair{"T.GİDER :", LblGiderTutar}}) {
        auto* e = new QLabel(QString::fromUtf8(metin), this);
        e->setFont(kalin);
        l->setFont(kalin);
        l->setMinimumWidth(120);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ust->addSpacing(16);
        ust->addWidget(e);
        ust->addWidget(l);
    }

    // ---- the two grids, half the width each
    struct Sutun {
        const char* alan;
        const char* baslik;
        int genislik;
    };
    // Builds one half of the window. The panel and grid come in as references because the lambda
    // fills the form's own members; toplam names the column to be summed and has to be one of the
    // listed fields.
    const auto izgara = [this](QWidget*& panel, vn::ui::DataGrid*& grid, const char* panelAdi, const char* ad,
                               Dataset* ds, const QList<Sutun>& sutunlar, const char* toplam) {
        panel = vn::ui::named<QWidget>(this, panelAdi);
        grid = vn::ui::named<vn::ui::DataGrid>(panel, ad);
        grid->setDataset(ds);
        for (const Sutun& s : sutunlar)
            grid->addColumn(GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.genislik));
        grid->setColumnFormat(QStringLiteral("Tarih"), QStringLiteral("dd.mm.yyyy"));
        grid->setSummary(QLatin1String(toplam), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
        grid->setFilterValueText(&TGridYardimci::cxFilterFieldEdit);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
    };
    // Income is shown and summed from Borc, expense below from Alacak; the rest of the columns use
    // the same fields on both sides.
    izgara(PnlGelir, DBGCxKasaGiren, "PnlGelir", "DBGCxKasaGiren", adoGelir,
           {{"Tarih", "K.Tarihi", 85}, {"HSB_StokAdi", "GELİR ADI", 150}, {"Borc", "GELİR T.", 90},
            {"EvrakNo", "Evrak No", 80}, {"HSB_Unvan", "Firma / Kişi Adı", 150}},
           "Borc");
    izgara(PnlGider, DBGCxKasaCikan, "PnlGider", "DBGCxKasaCikan", AdoGider,
           {{"Tarih", "K.Tarih", 85}, {"HSB_StokAdi", "GİDER ADI", 150}, {"Alacak", "ÇIKAN T.", 90},
            {"EvrakNo", "Evrak No", 80}, {"HSB_Unvan", "Firma / Kişi Adı", 150}},
           "Alacak");
    auto* govde = new QHBoxLayout;
    govde->setContentsMargins(0, 0, 0, 0);
    govde->setSpacing(0);
    // Equal stretches and no side margins: each half of the window's width,
    // whatever its size.
    govde->addWidget(PnlGelir, 1);
    govde->addWidget(PnlGider, 1);

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 4, 0, 0);
    ana->addLayout(arac);
    ana->addLayout(ust);
    ana->addLayout(govde, 1);

    connect(BTNFiltrele, &QPushButton::clicked, this, &TfrmGelGidDefteri::BTNFiltreleClick);
    connect(Kapat, &QPushButton::clicked, this, [this] { close(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// The order matters: the dates are set before the listing reads them, and the saved grid settings
// are loaded before BTNAyarlariUygula, so read-only mode and number formats are applied on top of
// whatever the files contain.
void TfrmGelGidDefteri::FormShow()
{
    // Ticks the range again if it was switched off during an earlier showing.
    CBFiltreKayitTarih->setChecked(true);
    // The month's last day as a date, whatever the locale writes.
    const auto [ilk, son] = GelGidDefterAyi(QDate::currentDate());
    EDTBaslaTarih->setDate(ilk);
    EdtBitisTarih->setDate(son);
    TGridYardimci::CxIniKaydetYukle(*DBGCxKasaGiren, kGirenIni, QStringLiteral("YUKLE"));
    TGridYardimci::CxIniKaydetYukle(*DBGCxKasaCikan, kCikanIni, QStringLiteral("YUKLE"));
    BTNAyarlariUygula();
    BTNFiltreleClick();
}

void TfrmGelGidDefteri::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxKasaGiren, kGirenIni, QStringLiteral("KAYDET"));
    TGridYardimci::CxIniKaydetYukle(*DBGCxKasaCikan, kCikanIni, QStringLiteral("KAYDET"));
}

// Makes the grids read-only and applies the amount format to dataset fields and grid columns
// alike. It can run at any time, because fields that don't exist are skipped.
void TfrmGelGidDefteri::BTNAyarlariUygula()
{
    TGridYardimci::CxDuzenleme(*DBGCxKasaGiren, ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*DBGCxKasaCikan, ITSaltOkunur);
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (auto [ds, grid] : {std::pair{adoGelir, DBGCxKasaGiren}, std::pair{AdoGider, DBGCxKasaCikan}}) {
        // One list serves both sides although the income grid has just Borc of these columns and
        // the expense grid just Alacak; findField returns null for a field the dataset lacks.
        for (const char* alan : {"Borc", "Alacak", "Tutar"}) {
            if (vn::db::Field* f = ds->findField(QLatin1String(alan)))
                f->displayFormat = format;
            grid->setColumnFormat(QLatin1String(alan), format);
        }
    }
    for (const char* alan : {"GelirTutar", "GiderTutar", "KalanTutar"})
        if (vn::db::Field* f = HSBKasaBakiye->findField(QLatin1String(alan)))
            f->displayFormat = format;
}

// Shared by both sides; islemKodu is the sole difference, 0 for income and 1 for expense.
void TfrmGelGidDefteri::satirlariAc(Dataset& ds, int islemKodu)
{
    // Lasts until the method returns, by whichever path.
    vn::ui::WaitCursor imlec;
    ds.close();
    const TBaglam b = AktifBaglam();
    // The dates are passed even when the group is unticked; the first value tells the query rule
    // whether to use them.
    ds.setQuery(GelGidDefterSorgusu(
        b.onEk, islemKodu, {CBFiltreKayitTarih->isChecked(), EDTBaslaTarih->date(), EdtBitisTarih->date()}));
    // Without the database helper the dataset keeps its new query but stays closed, and the grid
    // is empty.
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(ds));
}

void TfrmGelGidDefteri::btnAcGelirler()
{
    satirlariAc(*adoGelir, 0);
}

void TfrmGelGidDefteri::btnAcGiderler()
{
    satirlariAc(*AdoGider, 1);
}

void TfrmGelGidDefteri::BTNHsbKasaBakiye()
{
    HSBKasaBakiye->close();
    HSBKasaBakiye->setQuery(GelGidDefterToplamSorgusu(AktifBaglam().onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*HSBKasaBakiye));
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    const auto tutar = [&](const char* a) {
        // A closed or empty totals query counts as 0.0, so the labels show a formatted zero and
        // not the figures of an earlier listing.
        const bool var = HSBKasaBakiye->isOpen() && !HSBKasaBakiye->isEmpty();
        return vn::ui::formatFloat(format, var ? HSBKasaBakiye->field(QLatin1String(a)).asFloat() : 0.0);
    };
    LblGelirTutar->setText(tutar("GelirTutar"));
    LblGiderTutar->setText(tutar("GiderTutar"));
}

// The formats come last, so that they reach the fields of the queries just opened.
void TfrmGelGidDefteri::BTNFiltreleClick()
{
    btnAcGelirler();
    btnAcGiderler();
    BTNHsbKasaBakiye();
    BTNAyarlariUygula();
}

void TfrmGelGidDefteri::Yazdir(int baski)
{
    // With three rows in the table 0, 1 and 2 are accepted, while -1 and 3 return at once. The
    // template size comes from the table, so this test follows when a row is added.
    if (baski < 0 || baski >= int(std::size(kGgdBaskilar)) || !FrmYazdirDizayn)
        return;
    // Switched on for the print so that the datasets follow the grids' filters; the calls with
    // false at the end undo it.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxKasaGiren, *adoGelir, QString(), true);
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxKasaCikan, *AdoGider, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(kGgdBaskilar[baski].sablon))) {
        auto& r = FrmYazdirDizayn->frxReport1;
        // The report templates find their data under these names, so a name can't be changed here
        // alone.
        r.setDataset(QStringLiteral("GGDef_Gelir"), adoGelir);
        r.setDataset(QStringLiteral("GGDef_Gider"), AdoGider);
        r.setDataset(QStringLiteral("ggDef_Bakiye"), HSBKasaBakiye);
        // The values are report expressions, so a date has to arrive as quoted text: 01.03.2024
        // becomes '01.03.2024 ', with the blank inside the quotes. With the range unticked neither
        // variable is set here.
        if (CBFiltreKayitTarih->isChecked()) {
            r.setVariableExpression(QStringLiteral("TarihBasla"),
                                    u'\'' + vn::ui::formatDate(EDTBaslaTarih->date()) + QStringLiteral(" '"));
            r.setVariableExpression(QStringLiteral("TarihBitis"),
                                    u'\'' + vn::ui::formatDate(EdtBitisTarih->date()) + QStringLiteral(" '"));
        }
        FrmYazdirDizayn->ShowReport();
    }
    // Placed outside the condition, so the filters are released even when the template could not
    // be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxKasaGiren, *adoGelir, QString(), false);
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxKasaCikan, *AdoGider, QString(), false);
}
