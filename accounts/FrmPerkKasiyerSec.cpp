/*
 * Lists the cashier cards with their totals and lets the user pick one. The constructor declares
 * the dataset's fields, and the same fields later supply the column list of both queries.
 * FormShow() resets the outcome and the order and runs the first search; each later search, sort
 * change or visit to the card dialog replaces the query and opens it again. Picking a card narrows
 * ADOCariSec to that single row before the dialog closes, so the caller reads the flag first and
 * then the row.
 */
#include "accounts/FrmPerkKasiyerSec.h"

#include "accounts/FrmCariKartSec.h"
#include "accounts/KasiyerKartKurali.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Fonk.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmPerkKasiyerSec* FrmPerkKasiyerSec = nullptr;

using vn::ui::GridColumn;
using vn::ui::named;

namespace {

// The amount fields that get the user's number format in FormShow(). TTBakiye is formatted as well
// although the grid has no column for it.
constexpr const char* kKasiyerTutarAlanlari[] = {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi"};

}  // namespace

TFrmPerkKasiyerSec::TFrmPerkKasiyerSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmPerkKasiyerSec"));
    setWindowTitle(QStringLiteral("Kasiyer Listesi"));
    resize(1000, 560);
    ADOCariSec = new vn::db::Dataset(nullptr, this);
    ADOCariSec->setObjectName(QStringLiteral("ADOCariSec"));
    ADOCariSec->setName(QStringLiteral("ADOCariSec"));
    ADOCariSec->setReadOnly(true);
    // Has to come before any query is built: AdoAlanListesi() takes the dataset itself, so a field
    // that is not declared here is not asked for.
    ADOCariSecAlanlari(*ADOCariSec);

    EdtAraBul = named<QLineEdit>(this, "EdtAraBul");
    EdtAraBul->setPlaceholderText(QStringLiteral("Kasiyer Ara"));
    BTNKisiBul = named<QPushButton>(this, "BTNKisiBul", QStringLiteral("Kişi Bul"));
    cxKasiyerSec = named<vn::ui::DataGrid>(this, "cxKasiyerSec");
    cxKasiyerSec->setDataset(ADOCariSec);
    GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("Kasiyer Adı "), 220);
    unvan.summary = vn::ui::SummaryKind::Count;
    unvan.summaryFormat = QStringLiteral("Kayit Sayisi ###");
    cxKasiyerSec->addColumn(unvan);
    // Field name and caption of each amount column; all four get a sum in the footer, while the
    // name column above counts the rows.
    const std::pair<const char*, const char*> tutarlar[] = {{"TTBorc", "Toplam Satış"},
                                                            {"TTAlacak", "Toplam Ödeme"},
                                                            {"TBorcBakiyesi", "Satış Bakiyesi"},
                                                            {"TAlacakBakiyesi", "Ödeme Bakiyesi"}};
    for (const auto& [alan, baslik] : tutarlar) {
        GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), 110);
        c.summary = vn::ui::SummaryKind::Sum;
        cxKasiyerSec->addColumn(c);
    }
    cxKasiyerSec->addColumn(GridColumn::field(QStringLiteral("TBakiyeDurumTXT"), QStringLiteral("BAKİYE DURUMU"), 110));
    for (int i = 1; i <= 4; ++i)
        cxKasiyerSec->addColumn(
            GridColumn::field(QStringLiteral("Tel%1").arg(i), QStringLiteral("Telefon %1").arg(i), 90));
    cxKasiyerSec->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter in the list and a double click take the same path as the button, so the reload and the
    // flag are handled in one place.
    cxKasiyerSec->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });
    connect(cxKasiyerSec->view(), &QTableView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });
    // Sorting is done by the query, not in the grid: the new order goes into SiralamaTXT first,
    // because the search that follows reads it. Without Fonk the text is empty and the list has no
    // extra order.
    TGridYardimci::SiralamaDegisince(*cxKasiyerSec, this, [this] {
        SiralamaTXT = Fonk ? Fonk->CxSirala(*cxKasiyerSec) : QString();
        BTNKisiBulClick();
    });

    BTNSecimiUygula = named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral(" SEÇİMİ UYGULA "));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* ara = new QHBoxLayout;
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(BTNKisiBul);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ara);
    ana->addWidget(cxKasiyerSec, 1);
    ana->addLayout(dugmeler);

    connect(BTNKisiBul, &QPushButton::clicked, this, &TFrmPerkKasiyerSec::BTNKisiBulClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmPerkKasiyerSec::BTNSecimiUygulaClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmPerkKasiyerSec::BTNKapatClick);
    // Return and the keypad's Enter are two different keys in Qt, so both are bound. After the
    // search the focus moves to the list, where the next Enter picks the card; F6 searches too but
    // leaves the focus in the box.
    const auto araVeListeye = [this] {
        BTNKisiBulClick();
        cxKasiyerSec->view()->setFocus();
    };
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_F6, [this] { BTNKisiBulClick(); }, vn::ui::KeyPolicy::NoCtrlShift, EdtAraBul);
    addKey(Qt::Key_F3, [this] { CariProfil(true); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F4, [this] { CariProfil(false); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmPerkKasiyerSec::ADOCariSecAlanlari(vn::db::Dataset& ds)
{
    TCariKartArama::AlanlariTanimla(ds, 0);
}

int TFrmPerkKasiyerSec::aktifCariID() const
{
    // 0 stands for "no card" with the callers here, so a closed or empty list needs no test of its
    // own there.
    if (!ADOCariSec->isOpen() || ADOCariSec->isEmpty())
        return 0;
    return ADOCariSec->field(QStringLiteral("CariID")).asInteger();
}

void TFrmPerkKasiyerSec::FormShow()
{
    // The form can be shown again after an earlier choice; without this reset the old true would
    // survive until a button is pressed.
    CBCariSecimOK = false;
    TGridYardimci::CxIniKaydetYukle(*cxKasiyerSec, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Set again after the stored layout has been loaded, so the list is read only whatever the
    // loading did to the grid.
    cxKasiyerSec->setMode(vn::ui::GridEditMode::ReadOnly);
    // The first list of a showing is ordered by name, even if the user sorted by another column
    // last time. It must be set before the search below.
    SiralamaTXT = QStringLiteral(" Unvan");
    // Read at every showing, so a changed number format takes effect the next time the list opens.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : kKasiyerTutarAlanlari)
        ADOCariSec->field(QLatin1String(alan)).displayFormat = format;
    BTNKisiBulClick();
    EdtAraBul->setFocus();
}

void TFrmPerkKasiyerSec::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxKasiyerSec, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

void TFrmPerkKasiyerSec::BTNKisiBulClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // The search text and the order go in as options. The new query only shows its rows once
    // fnkAdoAktif() has opened it.
    ADOCariSec->setQuery(TCariKartArama::AramaSQL(KasiyerAramaSecenekleri(EdtAraBul->text(), {}, SiralamaTXT),
                                                  AdoAlanListesi(*ADOCariSec), b.tur, b.onEk, {}));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOCariSec));
}

// Reloads the chosen card alone, by its id, and reports through CBCariSecimOK. The dialog closes
// with mrOk even when nothing was chosen, so a caller must test the flag and not the dialog
// result.
void TFrmPerkKasiyerSec::BTNSecimiUygulaClick()
{
    const int id = aktifCariID();
    if (id > 0) {
        const TBaglam b = AktifBaglam();
        ADOCariSec->setQuery(TCariKartArama::TekKartSQL(id, AdoAlanListesi(*ADOCariSec), b.tur, b.onEk));
        if (FonkDB)
            SonucGoster(FonkDB->fnkAdoAktif(*ADOCariSec));
    }
    // Tested after the reload: if the card was deleted since it was listed, id is above 0 but the
    // dataset is empty, and the choice does not count.
    CBCariSecimOK = id > 0 && ADOCariSec->isOpen() && !ADOCariSec->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmPerkKasiyerSec::BTNKapatClick()
{
    CBCariSecimOK = false;
    closeWithResult(vn::ui::mrCancel);
}

void TFrmPerkKasiyerSec::CariProfil(bool yeni)
{
    // The card dialog is reached through a static hook; as long as nobody has set it, F3 and F4 do
    // nothing.
    if (!TFrmCariKartSec::CariProfilGoster)
        return;
    // Taken before the dialog and the new search, since the search replaces the rows and loses the
    // position. F4 needs a current card; F3 goes on with 0.
    const int id = aktifCariID();
    if (!yeni && id == 0)
        return;
    TFrmCariKartSec::CariProfilGoster(id, yeni);
    BTNKisiBulClick();
    if (!yeni)
        ADOCariSec->locate(QStringLiteral("CariID"), id);
}
