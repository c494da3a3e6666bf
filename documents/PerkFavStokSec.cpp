/*
 * Searches the goods cards and lets the user tick favourites in a grid. Typing and the "Ara"
 * button both run Listele, which points the dataset at the active connection and reopens it with
 * the search text. A tick is posted from the dataset's field-change hook by way of the event loop.
 * Clearing all flags does not go through the dataset, so the grid shows the old ticks until the
 * delayed relist.
 */
#include "documents/PerkFavStokSec.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/PerakendeKurali.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TPerkFavStokSec* PerkFavStokSec = nullptr;

TPerkFavStokSec::TPerkFavStokSec(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Favori Stok Seç"));
    resize(640, 520);
    AdoStokList.setName(QStringLiteral("AdoStokList"));
    EdtAra = vn::ui::named<QLineEdit>(this, "EdtAra");
    EdtAra->setPlaceholderText(QStringLiteral("Stok Adı veya Barkod Girin"));
    BTNAra = vn::ui::named<QPushButton>(this, "BTNAra", QStringLiteral("Ara"));
    BTNSifirla = vn::ui::named<QPushButton>(this, "BTNSifirla", QStringLiteral("Sıfırla"));
    DBGStokList = vn::ui::named<vn::ui::DataGrid>(this, "DBGStokList");
    DBGStokList->setDataset(&AdoStokList);
    using vn::ui::GridColumn;
    // The flag is the column left editable; the two after it are made read-only, so the grid
    // offers no way to change a card's name or barcode.
    DBGStokList->addColumn(GridColumn::field(QStringLiteral("PerakendeFavoriYap"), QStringLiteral("SEÇ"), 50));
    GridColumn barkod = GridColumn::field(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 140);
    barkod.readOnly = true;
    DBGStokList->addColumn(barkod);
    GridColumn ad = GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 360);
    ad.readOnly = true;
    DBGStokList->addColumn(ad);
    auto* ust = new QHBoxLayout;
    ust->addWidget(EdtAra, 1);
    ust->addWidget(BTNAra);
    ust->addWidget(BTNSifirla);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(DBGStokList, 1);
    connect(EdtAra, &QLineEdit::textChanged, this, &TPerkFavStokSec::Listele);
    connect(BTNAra, &QPushButton::clicked, this, &TPerkFavStokSec::Listele);
    connect(BTNSifirla, &QPushButton::clicked, this, &TPerkFavStokSec::BTNSifirlaClick);
    // A tick is stored at once, once the grid's edit is over.
    AdoStokList.onFieldChange = [this](vn::db::Field& f) {
        // Only a change of the flag schedules a post; a change in another field passes through
        // untouched.
        if (f.name() == QLatin1String("PerakendeFavoriYap"))
            QTimer::singleShot(0, this, [this] {
                // When the timer fires the row may already be posted or the dataset closed by a
                // relist, so the edit state is asked again instead of assumed.
                if (AdoStokList.isEditing() && !AdoStokList.post())
                    vn::ui::Dialogs::error(QString(), AdoStokList.lastError());
            });
    };
}

void TPerkFavStokSec::FormShow()
{
    TGridYardimci::CxDuzenleme(*DBGStokList, ITSadeceDuzelt);
    Listele();
}

void TPerkFavStokSec::Listele()
{
    const TBaglam b = AktifBaglam();
    // Closed before the connection and the statement are replaced, since both belong to the result
    // that is still open.
    AdoStokList.close();
    AdoStokList.setConnection(b.baglanti);
    AdoStokList.setQuery(PerkFavStokSecSorgusu(b.onEk, EdtAra->text()));
    SonucGoster(TFonkDB::Ac(b, AdoStokList));
}

void TPerkFavStokSec::BTNSifirlaClick()
{
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Tüm Favori Stoklar sıfırlanacak.\rDevam etmek istiyormusunuz..")))
        return;
    // The relist below is scheduled whatever the outcome here, so after a failure the grid is read
    // again from the stored flags.
    SonucGoster(PerkFavoriSifirla(AktifBaglam()));
    // The wait runs on a timer so the window stays live; a chooser closed
    // meanwhile relists when it is shown again.
    QTimer::singleShot(SifirlaBekleme, this, [this] {
        if (isVisible())
            Listele();
    });
}
