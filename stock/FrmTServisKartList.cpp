/*
 * Lists the labour cards in a single grid and lets the caller take the current row. Each showing
 * clears CBOKSecimUygula, loads the cards again and puts the focus in the grid, so Enter can
 * choose at once. Choosing only sets the flag and closes the window; the caller then reads the id
 * from the row on which AdoStokKart stands.
 */
#include "stock/FrmTServisKartList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "stock/HizmetKartiKurali.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmTServisKartList* FrmTServisKartList = nullptr;

TFrmTServisKartList::TFrmTServisKartList(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmTServisKartList"));
    setWindowTitle(QStringLiteral("Servis Hizmet Kartları"));
    resize(520, 560);

    AdoStokKart = new vn::db::Dataset(nullptr, this);
    AdoStokKart->setObjectName(QStringLiteral("AdoStokKart"));
    AdoStokKart->setName(QStringLiteral("AdoStokKart"));
    AdoStokKart->setReadOnly(true);

    cxTServisKartList = vn::ui::named<vn::ui::DataGrid>(this, "cxTServisKartList");
    cxTServisKartList->setDataset(AdoStokKart);
    cxTServisKartList->addColumn(vn::ui::GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral(" STOK ADI"), 420));
    cxTServisKartList->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("SEÇİMİ UYGULA"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(cxTServisKartList, 1);
    ana->addLayout(dugmeler);

    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmTServisKartList::BTNSecimiUygulaClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmTServisKartList::BTNKapatClick);
    connect(cxTServisKartList->view(), &QAbstractItemView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });
}

TFrmTServisKartList::~TFrmTServisKartList() = default;

void TFrmTServisKartList::FormShow()
{
    TGridYardimci::CxDuzenleme(*cxTServisKartList, ITSaltOkunur);
    // Cleared before loading, so closing without a choice leaves it false.
    CBOKSecimUygula = false;
    BTNStokBulClick();
    cxTServisKartList->view()->setFocus();
}

void TFrmTServisKartList::BTNStokBulClick()
{
    // The context is read at each load and not kept from the constructor, so the query follows the
    // context active at that moment.
    const TBaglam b = AktifBaglam();
    SonucGoster(FonkDB->fnkListeAc(*AdoStokKart, HizmetListeSQL(THizmetListesi::ServisSecim, {}, b.tur, b.onEk),
                                   m_sonSorgu, QStringLiteral("StokID")));
}

void TFrmTServisKartList::BTNSecimiUygulaClick()
{
    // An empty or unopened list leaves the flag false although the window still closes with mrOk,
    // so callers have to test the flag and not the modal result.
    CBOKSecimUygula = AdoStokKart->isOpen() && !AdoStokKart->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmTServisKartList::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
