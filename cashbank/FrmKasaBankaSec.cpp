/*
 * Implements a modal picker built round one dataset, which each search closes, gives a new query
 * and opens again. fnkAcKasaBankaListForm stores the kind, empties the search text and loads the
 * list before the window appears. The apply handler records in CBSecimOK whether there is a row to
 * take and leaves the dataset open, because the caller reads the chosen place from its current row
 * after the window has closed.
 */
#include "cashbank/FrmKasaBankaSec.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/Baglam.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

TFrmKasaBankaSec* FrmKasaBankaSec = nullptr;

TFrmKasaBankaSec::TFrmKasaBankaSec(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Ödeme Yeri Seçimi"));
    resize(420, 460);
    AdoKasaBankaList = new vn::db::Dataset(nullptr, this);
    AdoKasaBankaList->setName(QStringLiteral("AdoKasaBankaList"));

    auto* baslik = new QLabel(QStringLiteral("ÖDEME YERİ SEÇİN"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    baslik->setFont(kalin);
    EdtAra = vn::ui::named<QLineEdit>(this, "EdtAra");
    BTNAra = vn::ui::named<QPushButton>(this, "BTNAra", QStringLiteral("KAYIT ARA"));
    cxKasaBankaList = vn::ui::named<vn::ui::DataGrid>(this, "cxKasaBankaList");
    cxKasaBankaList->setDataset(AdoKasaBankaList);
    cxKasaBankaList->addColumn(
        vn::ui::GridColumn::field(QStringLiteral("KasaBankaAdi"), QStringLiteral("Ödeme Yeri (Kasa/Banka)"), 360));
    cxKasaBankaList->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter in the grid, the button and a double click share one handler, so CBSecimOK is set
    // before closing whichever way is used.
    cxKasaBankaList->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("Seçimi Uygula"));

    auto* ara = new QHBoxLayout;
    ara->addWidget(EdtAra, 1);
    ara->addWidget(BTNAra);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNSecimiUygula);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(ara);
    ana->addWidget(cxKasaBankaList, 1);
    ana->addLayout(alt);

    // textChanged also fires when code changes the text, so each change runs a query.
    connect(EdtAra, &QLineEdit::textChanged, this, &TFrmKasaBankaSec::BTNAraClick);
    connect(BTNAra, &QPushButton::clicked, this, &TFrmKasaBankaSec::BTNAraClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmKasaBankaSec::BTNSecimiUygulaClick);
    connect(cxKasaBankaList->view(), &QTableView::doubleClicked, this, &TFrmKasaBankaSec::BTNSecimiUygulaClick);
}

TFrmKasaBankaSec::~TFrmKasaBankaSec() = default;

int TFrmKasaBankaSec::fnkAcKasaBankaListForm(TKasaBankaTurID iTKasaBankaTurID)
{
    // Must be set before the search below, which builds its query from m_tur.
    m_tur = iTKasaBankaTurID;
    {
        // A search typed at an earlier opening does not survive.
        const QSignalBlocker b(EdtAra);
        // Without the blocker this would run a query of its own just before the one below.
        EdtAra->clear();
    }
    BTNAraClick();
    if (!isShowingModal())
        showModal();
    return 0;
}

void TFrmKasaBankaSec::FormShow()
{
    // Cleared at each opening, so leaving without applying cannot pass on the answer of an earlier
    // opening.
    CBSecimOK = false;
    cxKasaBankaList->view()->setFocus();
}

void TFrmKasaBankaSec::BTNAraClick()
{
    AdoKasaBankaList->close();
    const TBaglam b = AktifBaglam();
    AdoKasaBankaList->setQuery(KasaBankaListeSQL(m_tur, EdtAra->text(), b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoKasaBankaList));
}

void TFrmKasaBankaSec::BTNSecimiUygulaClick()
{
    // An empty or unopened list still closes with mrOk, so callers must test CBSecimOK and not the
    // window's result.
    CBSecimOK = AdoKasaBankaList->isOpen() && !AdoKasaBankaList->isEmpty();
    closeWithResult(vn::ui::mrOk);
}
