/*
 * Lets the user edit the account type names directly in a grid bound to one dataset. Each show
 * closes the dataset and opens it again with the SQL of the active context, so a change of context
 * is picked up by the next show. Additions and edits go through the grid into the dataset, whose
 * afterPost hook rereads the table and returns to the posted row. Deleting and closing both look
 * at the dataset's state first, since a row may still be in the middle of being added or edited.
 */
#include "accounts/FrmCariHesapTurleri.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariKartKurali.h"
#include "core/FonkDB.h"
#include "core/Baglam.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmCariHesapTurleri* FrmCariHesapTurleri = nullptr;

using vn::db::Dataset;

TFrmCariHesapTurleri::TFrmCariHesapTurleri(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariHesapTurleri"));
    setWindowTitle(QStringLiteral("Cari Hesap Türleri"));
    resize(420, 380);

    AdoHesapTurleri = new Dataset(nullptr, this);
    AdoHesapTurleri->setObjectName(QStringLiteral("AdoHesapTurleri"));
    AdoHesapTurleri->setName(QStringLiteral("AdoHesapTurleri"));
    // Each posted row is read back, with its number.
    AdoHesapTurleri->afterPost = [](Dataset& ds) {
        // The number is taken before the requery, which replaces the rows and loses the position;
        // with TurID 7 the list is reread and the cursor put back on 7.
        const int id = ds.field(QStringLiteral("TurID")).asInteger();
        ds.requery();
        if (id > 0)
            ds.locate(QStringLiteral("TurID"), id);
    };

    cxHesapTurleri = vn::ui::named<vn::ui::DataGrid>(this, "cxHesapTurleri");
    cxHesapTurleri->setDataset(AdoHesapTurleri);
    vn::ui::GridColumn no = vn::ui::GridColumn::field(QStringLiteral("TurID"), QStringLiteral("No"), 60);
    // The number is filled in by the reread after a post, so it is not typed.
    no.readOnly = true;
    cxHesapTurleri->addColumn(no);
    cxHesapTurleri->addColumn(
        vn::ui::GridColumn::field(QStringLiteral("HesapTuruAdi"), QStringLiteral("Hesap Türü Adı"), 300));
    cxHesapTurleri->setMode(vn::ui::GridEditMode::EditAppend);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("Kapat"));

    auto* not_ = new QLabel(QStringLiteral("Aşağı Yönlü ok tuşu veya İnsert tuşu  ile yeni hesap türü ekleyin. "), this);
    not_->setWordWrap(true);
    auto* alt = new QHBoxLayout;
    alt->addWidget(not_, 1);
    alt->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(cxHesapTurleri, 1);
    ana->addLayout(alt);

    connect(BTNKapat, &QPushButton::clicked, this, &TFrmCariHesapTurleri::BTNKapatClick);
    // Bound to the grid, so the key deletes a row only from there.
    addKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete),
           [this] { SatirSil(); },
           vn::ui::KeyPolicy::Exact, cxHesapTurleri);
}

void TFrmCariHesapTurleri::FormShow()
{
    AdoHesapTurleri->close();
    // The SQL depends on onEk of the active context, so it is built at each show and not once in
    // the constructor.
    AdoHesapTurleri->setSql(TCariKartSQL::HesapTurleriSQL(AktifBaglam().onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoHesapTurleri));
    cxHesapTurleri->view()->setFocus();
}

void TFrmCariHesapTurleri::SatirSil()
{
    Dataset& ds = *AdoHesapTurleri;
    if (!ds.isOpen() || ds.isEmpty())
        return;
    // A row being added is only dropped.
    if (ds.state() == vn::db::DatasetState::Insert) {
        ds.cancel();
        return;
    }
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kayıt silinsin mi?")))
        return;
    // After a yes, changes still being typed are dropped first, so that the delete works on the
    // stored row.
    if (ds.isEditing())
        ds.cancel();
    if (!ds.remove())
        vn::ui::Dialogs::error(QString(), ds.lastError());
}

void TFrmCariHesapTurleri::BTNKapatClick()
{
    // An empty list has no row to post.
    if (AdoHesapTurleri->isOpen() && !AdoHesapTurleri->isEmpty()) {
        // A row added and left empty is not stored.
        if (AdoHesapTurleri->state() == vn::db::DatasetState::Insert &&
            AdoHesapTurleri->field(QStringLiteral("HesapTuruAdi")).asString().trimmed().isEmpty())
            AdoHesapTurleri->cancel();
        else if (AdoHesapTurleri->isEditing() || AdoHesapTurleri->edit()) {
            // A failed post keeps the window open with the error shown, so the typed name is not
            // lost.
            if (!AdoHesapTurleri->post()) {
                vn::ui::Dialogs::error(QString(), AdoHesapTurleri->lastError());
                return;
            }
        }
    }
    closeWithResult(vn::ui::mrOk);
}
