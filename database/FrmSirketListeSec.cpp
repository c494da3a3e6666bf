/*
 * Lets the user search the companies by name and pick one. Showing the window runs the search
 * once, and the button or Enter in the search box runs it again on the same read-only dataset that
 * feeds the grid. Choosing a row copies nothing: the dataset stays open on its current row, and
 * CBSecimOK tells the caller whether that row may be read.
 */
#include "database/FrmSirketListeSec.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "database/YonetimKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmSirketListeSec* FrmSirketListeSec = nullptr;

TFrmSirketListeSec::TFrmSirketListeSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSirketListeSec"));
    setWindowTitle(QStringLiteral("Şirket Seçimi"));

    ADOSirketSec = new vn::db::Dataset(nullptr, this);
    ADOSirketSec->setName(QStringLiteral("ADOSirketSec"));
    ADOSirketSec->setReadOnly(true);

    auto* baslik = new QLabel(QStringLiteral("ŞİRKET SEÇİN"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    baslik->setFont(kalin);

    EdtAra = vn::ui::named<QLineEdit>(this, "EdtAra");
    EdtAra->setPlaceholderText(QStringLiteral("Şirket adında ara"));
    BTNSirketAra = vn::ui::named<QPushButton>(this, "BTNSirketAra", QStringLiteral("ŞİRKET ARA"));
    grdSirketSec = vn::ui::named<vn::ui::DataGrid>(this, "grdSirketSec");
    grdSirketSec->setDataset(ADOSirketSec);
    grdSirketSec->addColumn(vn::ui::GridColumn::field(QStringLiteral("SirketUnvan"), QStringLiteral("Sirket Ünvanı"), 360));
    grdSirketSec->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("Seçimi Uygula"));

    auto* ara = new QHBoxLayout;
    ara->addWidget(EdtAra, 1);
    ara->addWidget(BTNSirketAra);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNSecimiUygula);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(ara);
    ana->addWidget(grdSirketSec, 1);
    ana->addLayout(alt);
    resize(420, 420);

    connect(BTNSirketAra, &QPushButton::clicked, this, &TFrmSirketListeSec::BTNSirketAraClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmSirketListeSec::BTNSecimiUygulaClick);
    connect(EdtAra, &QLineEdit::returnPressed, this, &TFrmSirketListeSec::BTNSirketAraClick);
    connect(grdSirketSec->view(), &QTableView::doubleClicked, this, &TFrmSirketListeSec::BTNSecimiUygulaClick);
    keepEnter(EdtAra);
    // Escape leaves CBSecimOK as FormShow set it, at false.
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

void TFrmSirketListeSec::FormShow()
{
    // The flag is reset on every showing because the window can be shown again after an earlier
    // choice. EdtAra is not cleared, so text left in it filters the first list too.
    CBSecimOK = false;
    BTNSirketAraClick();
}

void TFrmSirketListeSec::BTNSirketAraClick()
{
    const QString aranan = EdtAra->text().trimmed();
    ADOSirketSec->close();
    ADOSirketSec->setConnection(AnaBaglanti());
    // The same emptiness test picks the SQL and decides whether "Ara" is set, so the two must
    // change together. Typing " abc " searches for "%abc%"; blanks alone list the companies
    // unfiltered.
    ADOSirketSec->setSql(YonetimSQL::SirketListesi(!aranan.isEmpty()));
    if (!aranan.isEmpty())
        ADOSirketSec->setParam(QStringLiteral("Ara"), u'%' + aranan + u'%');
    // Without FonkDB the dataset stays closed, and BTNSecimiUygulaClick then treats the choice as
    // a cancel.
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOSirketSec));
}

void TFrmSirketListeSec::BTNSecimiUygulaClick()
{
    // A search without hits leaves no row to hand over, so applying it closes the window with
    // mrCancel and the flag false.
    CBSecimOK = ADOSirketSec->isOpen() && !ADOSirketSec->isEmpty();
    closeWithResult(CBSecimOK ? vn::ui::mrOk : vn::ui::mrCancel);
}
