/*
 * Edits the warehouses in place on a single dataset, AdoDepo: the grid picks the current row, and
 * the two edits and the memo are bound to that same row. A new or changed row stays pending in the
 * dataset until BTNKaydetClick posts it, while closing and deleting cancel it first. Deleting is
 * handed to the window of stock/FrmDepoSil.h, after which the list is loaded again. New, save and
 * delete do nothing while the dataset is closed.
 */
#include "stock/FrmDepoListesi.h"

#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"
#include "stock/FrmDepoSil.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmDepoListesi* FrmDepoListesi = nullptr;

using vn::ui::Dialogs;

TFrmDepoListesi::TFrmDepoListesi(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmDepoListesi"));
    setWindowTitle(QStringLiteral("Depolar"));
    AdoDepo = new vn::db::Dataset(AnaBaglanti(), this);
    GrdDepo = vn::ui::named<vn::ui::DataGrid>(this, "GrdDepo");
    GrdDepo->setDataset(AdoDepo);
    vn::ui::GridColumn ad;
    ad.fieldName = QStringLiteral("DepoAdi");
    ad.caption = QStringLiteral("Depo Adı");
    ad.width = 220;
    GrdDepo->setColumns({ad});
    GrdDepo->view()->horizontalHeader()->hide();
    EdtDepoAdi = vn::ui::named<vn::ui::DbEdit>(this, "EdtDepoAdi");
    EdtDepoAdi->bind(AdoDepo, QStringLiteral("DepoAdi"));
    EdtDepoAdi->setMaxLength(225);
    EdtAdres = vn::ui::named<vn::ui::DbEdit>(this, "EdtAdres");
    EdtAdres->bind(AdoDepo, QStringLiteral("Adres1"));
    EdtAdres->setMaxLength(500);
    MemAciklama = vn::ui::named<vn::ui::DbMemo>(this, "MemAciklama");
    MemAciklama->bind(AdoDepo, QStringLiteral("Aciklama"));
    BTNYeniDepo = vn::ui::named<QPushButton>(this, "BTNYeniDepo", QStringLiteral("YENİ DEPO"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("&KAYDET"));
    BTNDepoSil = vn::ui::named<QPushButton>(this, "BTNDepoSil", QStringLiteral("  DEPO SİL  "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* bilgi = new QWidget(this);
    auto* form = new QFormLayout(bilgi);
    form->addRow(QStringLiteral("DEPO ADI :"), EdtDepoAdi);
    form->addRow(QStringLiteral("Adres :"), EdtAdres);
    form->addRow(QStringLiteral("Açıklama :"), MemAciklama);
    auto* sekme = new QTabWidget(this);
    sekme->addTab(bilgi, QStringLiteral("DEPO BİLGİLERİ"));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYeniDepo);
    arac->addWidget(BTNKaydet);
    arac->addWidget(BTNDepoSil);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* govde = new QHBoxLayout;
    govde->addWidget(sekme, 3);
    govde->addWidget(GrdDepo, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addLayout(govde, 1);
    resize(720, 360);
    connect(BTNYeniDepo, &QPushButton::clicked, this, &TFrmDepoListesi::BTNYeniDepoClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmDepoListesi::BTNKaydetClick);
    connect(BTNDepoSil, &QPushButton::clicked, this, &TFrmDepoListesi::BTNDepoSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmDepoListesi::BTNKapatClick);
    // Escape takes the same route as the KAPAT button, so a pending edit is cancelled that way
    // too.
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmDepoListesi::FormShow()
{
    DepoListele();
}

void TFrmDepoListesi::DepoListele()
{
    // Runs on every show and again after the delete window, so the grid follows what the database
    // holds by then.
    KontrolData->fnkAcDepoListele(*AdoDepo);
    TGridYardimci::CxDuzenleme(*GrdDepo, ITSaltOkunur);
}

void TFrmDepoListesi::BTNYeniDepoClick()
{
    // The open test comes first, so with no list loaded the question is not even asked.
    if (!AdoDepo->isOpen() || !Dialogs::yesNo(QString(), QStringLiteral("Yeni Depo Açmak İstiyor musunuz?")))
        return;
    AdoDepo->append();
    // The placeholder name lets BTNKaydetClick accept the row as it stands, since that refuses a
    // blank name. Nothing is stored before that post.
    AdoDepo->field(QStringLiteral("DepoAdi")).setValue(QStringLiteral("YENİ DEPO"));
}

void TFrmDepoListesi::BTNKaydetClick()
{
    // The emptiness test must precede the field read. A name of spaces only, such as "   ", trims
    // to nothing and is refused without a message.
    if (!AdoDepo->isOpen() || AdoDepo->isEmpty() ||
        AdoDepo->field(QStringLiteral("DepoAdi")).asString().trimmed().isEmpty())
        return;
    // A row that is only being browsed is put into edit state so that post() has something to
    // write; one already being edited keeps what was typed.
    if (!AdoDepo->isEditing())
        AdoDepo->edit();
    // A failed post is not cancelled here, so the user can correct the row and save again.
    if (AdoDepo->post())
        Dialogs::message(QStringLiteral("Başarıyla kaydedildi!"));
    else
        Dialogs::error(QStringLiteral("Depolar"), AdoDepo->lastError());
}

void TFrmDepoListesi::BTNDepoSilClick()
{
    if (!AdoDepo->isOpen() || AdoDepo->isEmpty())
        return;
    // The pending edit is dropped before DepoID is read, so the id comes from the row that is
    // current after the cancel.
    if (AdoDepo->isEditing())
        AdoDepo->cancel();
    // fnkDepoSil returns 0 on every path and so does not tell whether the warehouse was deleted;
    // the list is therefore reloaded in either case.
    FormGetir(frmDepoSil)->fnkDepoSil(AdoDepo->field(QStringLiteral("DepoID")).asInteger());
    DepoListele();
}

void TFrmDepoListesi::BTNKapatClick()
{
    if (AdoDepo->isEditing())
        AdoDepo->cancel();
    closeWithResult(vn::ui::mrCancel);
}
