/*
 * Lets the user pick one recipe from the list, with the editor at hand to add or change one on the
 * way. FormShow clears CBSecimOK and fills the list, and BTNSecimiUygulaClick sets the flag and
 * closes with mrOk. The caller then reads the choice through Secilen, which takes it from the row
 * still current in AdoReceteSec. That works because closing the window saves the layout but leaves
 * the dataset open.
 */
#include "stock/FrmUrunReceteSec.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "stock/FrmUrunRecete.h"
#include "stock/ReceteKurali.h"
#include "stock/UretimBelge.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUrunReceteSec* FrmUrunReceteSec = nullptr;

using vn::ui::GridColumn;

TFrmUrunReceteSec::TFrmUrunReceteSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUrunReceteSec"));
    setWindowTitle(QStringLiteral("Üretim Reçetesi Seçin"));
    resize(860, 520);
    AdoReceteSec = new vn::db::Dataset(nullptr, this);
    AdoReceteSec->setName(QStringLiteral("AdoReceteSec"));
    AdoReceteSec->setReadOnly(true);
    cxReceteSec = vn::ui::named<vn::ui::DataGrid>(this, "cxReceteSec");
    cxReceteSec->setDataset(AdoReceteSec);
    cxReceteSec->setColumns({GridColumn::field(QStringLiteral("ReceteAdi"), QStringLiteral("Reçete Adı"), 240),
                             GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 240),
                             GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 180),
                             GridColumn::field(QStringLiteral("NetTutar"), QStringLiteral("Maliyet"), 100)});
    // Enter, a double click and the button share one path, so the flag and the window's result are
    // set alike for the three.
    cxReceteSec->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("  SEÇİMİ UYGULA  "));
    BTNYenile = vn::ui::named<QPushButton>(this, "BTNYenile", QStringLiteral("LİSTEYİ YENİLE"));
    BTNYeniRecete = vn::ui::named<QPushButton>(this, "BTNYeniRecete", QStringLiteral("YENİ REÇETE EKLE"));
    BTNReceteDuzelt = vn::ui::named<QPushButton>(this, "BTNReceteDuzelt", QStringLiteral("REÇETE DÜZELT"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("    KAPAT    "));
    auto* ust = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniRecete, BTNReceteDuzelt, BTNYenile})
        ust->addWidget(b);
    ust->addStretch();
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNSecimiUygula);
    alt->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(cxReceteSec, 1);
    l->addLayout(alt);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmUrunReceteSec::BTNSecimiUygulaClick);
    connect(BTNYenile, &QPushButton::clicked, this, &TFrmUrunReceteSec::Listele);
    connect(BTNYeniRecete, &QPushButton::clicked, this, &TFrmUrunReceteSec::BTNYeniReceteClick);
    connect(BTNReceteDuzelt, &QPushButton::clicked, this, &TFrmUrunReceteSec::BTNReceteDuzeltClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUrunReceteSec::BTNKapatClick);
    connect(cxReceteSec->view(), &QAbstractItemView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmUrunReceteSec::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*cxReceteSec, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxReceteSec, ITSaltOkunur);
    cxReceteSec->setColumnFormat(QStringLiteral("NetTutar"), ProgramAyari().EdtSayiFormatTutar);
    // Cleared at each showing, because BTNKapatClick does not touch it: a cancel after an earlier
    // successful pick would otherwise still read as chosen.
    CBSecimOK = false;
    Listele();
    // Puts the focus in the grid, so the arrow keys and Enter work at once without the mouse.
    cxReceteSec->view()->setFocus();
}

void TFrmUrunReceteSec::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxReceteSec, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Reads the headers again with the query the recipe list window also uses. It does not restore the
// current row; the add and edit handlers look up their recipe afterwards, and the refresh button
// does not.
void TFrmUrunReceteSec::Listele()
{
    const TBaglam b = AktifBaglam();
    AdoReceteSec->close();
    AdoReceteSec->setConnection(b.baglanti);
    AdoReceteSec->setQuery(TReceteSQL::ListeSQL(b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoReceteSec));
}

void TFrmUrunReceteSec::BTNSecimiUygulaClick()
{
    // With a closed or empty list there is nothing to apply, so the window closes as cancelled and
    // the flag stays false. The flag and the result therefore agree: true with mrOk, false with
    // mrCancel.
    CBSecimOK = AdoReceteSec->isOpen() && !AdoReceteSec->isEmpty();
    closeWithResult(CBSecimOK ? vn::ui::mrOk : vn::ui::mrCancel);
}

void TFrmUrunReceteSec::BTNYeniReceteClick()
{
    const int id = FormGetir(FrmUrunRecete)->FnkUrunReceteIslem(0, UODYeniEkle);
    Listele();
    // The reopened list has lost its position, so the recipe just handled in the editor is looked
    // up by the id the editor returned.
    FonkDB->AdoGoToIdNo(*AdoReceteSec, QStringLiteral("ReceteID"), id);
}

void TFrmUrunReceteSec::BTNReceteDuzeltClick()
{
    if (!AdoReceteSec->isOpen() || AdoReceteSec->isEmpty())
        return;
    // The id is read before Listele closes the dataset. The test above also keeps an empty list
    // from opening the editor without a recipe to edit.
    const int id = FormGetir(FrmUrunRecete)->FnkUrunReceteIslem(
        AdoReceteSec->field(QStringLiteral("ReceteID")).asInteger(), UODDuzeltme);
    Listele();
    FonkDB->AdoGoToIdNo(*AdoReceteSec, QStringLiteral("ReceteID"), id);
}

void TFrmUrunReceteSec::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

// Copies the current row into a record the caller can keep after the list is reopened or moved. It
// does not look at CBSecimOK: after a cancel it still returns the row the cursor was on, so the
// caller must check the flag or the result first. With no row it returns the record as
// constructed.
TReceteKaydi TFrmUrunReceteSec::Secilen() const
{
    TReceteKaydi r;
    if (!AdoReceteSec->isOpen() || AdoReceteSec->isEmpty())
        return r;
    // A NULL column becomes 0 or an empty string through the QVariant conversions below, so the
    // record cannot tell a missing price from a price of 0.
    const auto v = [this](const char* a) { return AdoReceteSec->value(QLatin1String(a)); };
    r.ReceteID = v("ReceteID").toInt();
    r.ReceteAdi = v("ReceteAdi").toString();
    r.IslemKodu = v("IslemKodu").toInt();
    r.StokID = v("StokID").toInt();
    r.StokAdi = v("StokAdi").toString();
    r.StokBirim = v("StokBirim").toString();
    r.Barkod = v("Barkod").toString();
    r.StokKoduTXT = v("StokKoduTXT").toString();
    r.Miktar = v("Miktar").toDouble();
    r.BFiyat = v("BFiyat").toDouble();
    return r;
}
