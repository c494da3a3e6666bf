/*
 * Shows the recipe headers in one grid and, beside it, the fields and lines of the current header,
 * and starts the editor, the delete and the prints from there. BTNListeleClick is the hub: showing
 * the window, a sort change and the return from the editor or the delete question all go through
 * it. It reads the headers again, goes back to the one that was current, then calls SatirlariAc
 * and yetkiUygula. Moving to another header reloads only the lines. aktifID links the two
 * datasets, with 0 standing for no current header.
 */
#include "stock/FrmUrunReceteList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "stock/FrmUrunRecete.h"
#include "stock/ReceteKurali.h"
#include "stock/StokPencereYardimci.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmUrunReceteList* FrmUrunReceteList = nullptr;

using vn::db::Dataset;
using vn::db::DataType;
using vn::ui::GridColumn;

namespace {

// One print: its menu caption and its report template. The caption is decoded as UTF-8, the
// template name as Latin-1, so Turkish letters outside Latin-1 can go in the first but not in the
// second.
struct TRctBaski {
    const char* menu;
    const char* sablon;
};
// The position in this table is the baski that Yazdir takes. The menu loop in the constructor and
// the range check in Yazdir are both fixed at two entries, so a third print needs both changed as
// well.
const TRctBaski kRctBaskilar[] = {{"Üretim Reçete Listesi -1", "UretimReceteListesi1.fr3"},
                                  {"Üretim Reçetesi Yazdır -2", "UretimReceteListesiHareket1.fr3"}};

// Fills the calculated fields of one line from its stored ones; it is hooked to the lines'
// onCalcFields, so it reads and writes the dataset's current record. The arithmetic itself is left
// to ReceteSatirHesapla, from quantity, unit price, the VAT-included flag and the VAT rate.
void rctlHesapla(Dataset& ds)
{
    const TReceteSatirHesap h =
        ReceteSatirHesapla(ds.field(QStringLiteral("Miktar")).asFloat(), ds.field(QStringLiteral("BFiyat")).asFloat(),
                           ds.field(QStringLiteral("KDVDahil")).asBoolean(), ds.field(QStringLiteral("KDVOran")).asFloat());
    ds.field(QStringLiteral("HSBIslemTuru")).setValue(ReceteIslemTuru(ds.field(QStringLiteral("IslemKodu")).asInteger()));
    // An amount the calculation does not give becomes a null value rather than 0, so the two cases
    // stay distinct in the field.
    ds.field(QStringLiteral("HSBKDVTutar")).setValue(h.HSBKDVTutar ? QVariant(*h.HSBKDVTutar) : QVariant());
    ds.field(QStringLiteral("HSBNetTutar")).setValue(h.HSBNetTutar ? QVariant(*h.HSBNetTutar) : QVariant());
}

}  // namespace

TFrmUrunReceteList::TFrmUrunReceteList(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUrunReceteList"));
    setWindowTitle(QStringLiteral("Üretim Reçete Listesi"));
    setWindowFlag(Qt::Window);
    resize(1100, 680);
    // Both datasets start without a connection; BTNListeleClick and SatirlariAc set it from the
    // active context each time they open them. The window is their parent and deletes them.
    AdoReceteListe = new Dataset(nullptr, this);
    AdoReceteListe->setName(QStringLiteral("AdoReceteListe"));
    AdoReceteListe->setReadOnly(true);
    AdoReceteListeHareket = new Dataset(nullptr, this);
    AdoReceteListeHareket->setName(QStringLiteral("AdoReceteListeHareket"));
    AdoReceteListeHareket->setReadOnly(true);
    // These three names must match the ones rctlHesapla writes and the grid columns below show.
    // HSB_StokAdi is not added here despite its prefix, so it has to come from the lines' query.
    AdoReceteListeHareket->addCalculatedField(QStringLiteral("HSBIslemTuru"), DataType::String, 30);
    AdoReceteListeHareket->addCalculatedField(QStringLiteral("HSBKDVTutar"), DataType::Float);
    AdoReceteListeHareket->addCalculatedField(QStringLiteral("HSBNetTutar"), DataType::Float);
    AdoReceteListeHareket->onCalcFields = rctlHesapla;

    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("LİSTELE"));
    BTNYeniRecete = vn::ui::named<QPushButton>(this, "BTNYeniRecete", QStringLiteral("YENİ REÇETE"));
    BTNReceteDuzelt = vn::ui::named<QPushButton>(this, "BTNReceteDuzelt", QStringLiteral(" REÇETE DÜZELT "));
    BTNReceteSil = vn::ui::named<QPushButton>(this, "BTNReceteSil", QStringLiteral("  REÇETE SİL  "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    for (int i = 0; i < 2; ++i)
        PMYazdir->addAction(QString::fromUtf8(kRctBaskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);

    cxUretReceteList = vn::ui::named<vn::ui::DataGrid>(this, "cxUretReceteList");
    cxUretReceteList->setDataset(AdoReceteListe);
    cxUretReceteList->setColumns({GridColumn::field(QStringLiteral("ReceteAdi"), QStringLiteral("Reçete Adı"), 220),
                                  GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200)});
    // Qt delivers the wheel events of a scroll area to its viewport, so the filter sits there and
    // not on the grid itself; eventFilter compares against the same object.
    cxUretReceteList->view()->viewport()->installEventFilter(this);
    cxUretReceteListHareket = vn::ui::named<vn::ui::DataGrid>(this, "cxUretReceteListHareket");
    cxUretReceteListHareket->setDataset(AdoReceteListeHareket);
    cxUretReceteListHareket->setColumns(
        {GridColumn::field(QStringLiteral("HSBIslemTuru"), QStringLiteral("İşlem Türü"), 110),
         GridColumn::field(QStringLiteral("StokKoduTXT"), QStringLiteral("Stok Kodu"), 90),
         GridColumn::field(QStringLiteral("HSB_StokAdi"), QStringLiteral("Stok Adı"), 220),
         GridColumn::field(QStringLiteral("Miktar"), QStringLiteral("Miktar"), 80),
         GridColumn::field(QStringLiteral("StokBirim"), QStringLiteral("Br."), 50),
         GridColumn::field(QStringLiteral("BFiyat"), QStringLiteral("Birim Fiyat"), 90),
         GridColumn::field(QStringLiteral("KDVOran"), QStringLiteral("KDV %"), 60),
         GridColumn::field(QStringLiteral("HSBKDVTutar"), QStringLiteral("KDV Tutarı"), 90),
         GridColumn::field(QStringLiteral("HSBNetTutar"), QStringLiteral("Toplam Tutar"), 100)});

    // Makes a read-only field bound to a header column, so it shows the current header. EdtMiktar
    // is of another type and is set up by hand in the same way.
    const auto alan = [this](const char* ad, const char* kolon) {
        auto* e = vn::ui::named<vn::ui::DbEdit>(this, ad);
        e->bind(AdoReceteListe, QLatin1String(kolon));
        e->setReadOnly(true);
        return e;
    };
    EdtReceteKodu = alan("EdtReceteKodu", "ReceteKoduTXT");
    EdtReceteAdi = alan("EdtReceteAdi", "ReceteAdi");
    EdtStokAdi = alan("EdtStokAdi", "StokAdi");
    EdtMiktar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtMiktar");
    EdtMiktar->bind(AdoReceteListe, QStringLiteral("Miktar"));
    EdtMiktar->setReadOnly(true);
    EdtBirim = alan("EdtBirim", "StokBirim");
    EdtBirim->setMaximumWidth(80);

    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNListele, BTNYeniRecete, BTNReceteDuzelt, BTNReceteSil, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNYardim);
    arac->addWidget(BTNKapat);
    auto* bilgi = new QFormLayout;
    bilgi->addRow(QStringLiteral("Reçete Kodu :"), EdtReceteKodu);
    bilgi->addRow(QStringLiteral("Reçete Adı :"), EdtReceteAdi);
    bilgi->addRow(QStringLiteral("Stok Adı :"), EdtStokAdi);
    auto* miktar = new QHBoxLayout;
    miktar->addWidget(EdtMiktar, 1);
    miktar->addWidget(EdtBirim);
    bilgi->addRow(QStringLiteral("Miktar :"), miktar);
    auto* sag = new QVBoxLayout;
    sag->addLayout(bilgi);
    sag->addWidget(cxUretReceteListHareket, 1);
    auto* govde = new QHBoxLayout;
    govde->addWidget(cxUretReceteList, 2);
    govde->addLayout(sag, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addLayout(govde, 1);

    // The commands first in the Tab order, then the lists; the header's
    // fields are shown only.
    for (QWidget* w : {static_cast<QWidget*>(EdtReceteKodu), static_cast<QWidget*>(EdtReceteAdi),
                       static_cast<QWidget*>(EdtStokAdi), static_cast<QWidget*>(EdtMiktar), static_cast<QWidget*>(EdtBirim)})
        w->setFocusPolicy(Qt::ClickFocus);
    StokPencere::sekmeSirasi({BTNListele, BTNYeniRecete, BTNReceteDuzelt, BTNReceteSil, BTNYazdir, BTNYardim, BTNKapat,
                              cxUretReceteList, cxUretReceteListHareket});

    connect(BTNListele, &QPushButton::clicked, this, &TFrmUrunReceteList::BTNListeleClick);
    connect(BTNYeniRecete, &QPushButton::clicked, this, &TFrmUrunReceteList::BTNYeniReceteClick);
    connect(BTNReceteDuzelt, &QPushButton::clicked, this, &TFrmUrunReceteList::BTNReceteDuzeltClick);
    connect(BTNReceteSil, &QPushButton::clicked, this, &TFrmUrunReceteList::BTNReceteSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUrunReceteList::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(52); });
    // Another header (a click, the arrow keys): its lines.
    connect(AdoReceteListe, &Dataset::currentRowChanged, this, [this] { SatirlariAc(); });
    // A double click opens the editor only while the edit button is enabled. BTNReceteDuzeltClick
    // does not look at the user's right itself, so without this test a read-only user could get in
    // through the grid.
    connect(cxUretReceteList->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (BTNReceteDuzelt->isEnabled())
            BTNReceteDuzeltClick();
    });
    // A sort change reads the list again; the current header is kept because BTNListeleClick goes
    // back to its ReceteID.
    TGridYardimci::SiralamaDegisince(*cxUretReceteList, this, [this] { BTNListeleClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

bool TFrmUrunReceteList::eventFilter(QObject* o, QEvent* e)
{
    // The wheel over the headers moves one header, and only that.
    if (o == cxUretReceteList->view()->viewport() && e->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(e);
        if (AdoReceteListe->isOpen() && !AdoReceteListe->isEmpty()) {
            // Only the sign counts: a delta of -120 or -240 moves one header down, a positive one
            // moves one up, and a purely sideways turn (y of 0) moves nothing.
            if (w->angleDelta().y() < 0)
                AdoReceteListe->next();
            else if (w->angleDelta().y() > 0)
                AdoReceteListe->prior();
        }
        // The event is swallowed even when the list is closed or empty, which keeps the grid from
        // also scrolling by itself.
        return true;
    }
    return vn::ui::Form::eventFilter(o, e);
}

// The ReceteID of the current header, or 0 when the list is closed or empty. Callers use 0 as
// "nothing to act on", so the edit and the delete stop there.
int TFrmUrunReceteList::aktifID() const
{
    if (!AdoReceteListe->isOpen() || AdoReceteListe->isEmpty())
        return 0;
    return AdoReceteListe->value(QStringLiteral("ReceteID")).toInt();
}

// Loads the saved layouts first, then makes both grids read-only and applies the number formats
// from the program settings, so changed formats take effect the next time the window is shown. The
// listing comes last and also sets the buttons.
void TFrmUrunReceteList::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretReceteList, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxIniKaydetYukle(*cxUretReceteListHareket, HareketLayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxUretReceteList, ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*cxUretReceteListHareket, ITSaltOkunur);
    const TProgramAyarlari& ayar = ProgramAyari();
    EdtMiktar->setDisplayFormat(ayar.EdtSayiFormatMiktar);
    cxUretReceteListHareket->setColumnFormat(QStringLiteral("Miktar"), ayar.EdtSayiFormatMiktar);
    for (const char* a : {"BFiyat", "HSBKDVTutar", "HSBNetTutar"})
        cxUretReceteListHareket->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    BTNListeleClick();
}

// Counterpart of the loading in FormShow: the same two layout files, written back when the window
// closes.
void TFrmUrunReceteList::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretReceteList, LayoutDosyasi(), QStringLiteral("KAYDET"));
    TGridYardimci::CxIniKaydetYukle(*cxUretReceteListHareket, HareketLayoutDosyasi(), QStringLiteral("KAYDET"));
}

void TFrmUrunReceteList::BTNListeleClick()
{
    // Booleans are never NULL in this schema: listing writes nothing first.
    const TBaglam b = AktifBaglam();
    // Taken before the close, because aktifID gives 0 on a closed dataset and the current header
    // would be lost.
    const int id = aktifID();
    AdoReceteListe->close();
    AdoReceteListe->setConnection(b.baglanti);
    AdoReceteListe->setQuery(TReceteSQL::ListeSQL(b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoReceteListe));
    // On the first listing there is no earlier header, so the row stays where the opening left it.
    if (id > 0)
        FonkDB->AdoGoToIdNo(*AdoReceteListe, QStringLiteral("ReceteID"), id);
    // Called outright, so the lines match the header reached above without depending on a
    // row-change signal during the reopening.
    SatirlariAc();
    yetkiUygula();
}

// Reopens the lines for the current header. With no header the query is built for ReceteID 0
// instead of being skipped, so the lines of the previous recipe do not stay on screen.
void TFrmUrunReceteList::SatirlariAc()
{
    const TBaglam b = AktifBaglam();
    AdoReceteListeHareket->close();
    AdoReceteListeHareket->setConnection(b.baglanti);
    AdoReceteListeHareket->setQuery(TReceteSQL::SatirlarSQL(b.onEk, aktifID(), true));
    SonucGoster(TFonkDB::Ac(b, *AdoReceteListeHareket));
}

// Sets the buttons from two facts: the user's right and whether there is a header. A read-only
// user with five recipes can only print; a user with full rights and an empty list can only add.
// It runs after each listing, since moving between rows changes neither fact.
void TFrmUrunReceteList::yetkiUygula()
{
    const bool dolu = AdoReceteListe->isOpen() && !AdoReceteListe->isEmpty();
    const bool saltOkunur = AktifKullaniciYetkisi(QStringLiteral("ScrYetkiUretimRecete")) == QLatin1String("SALTOKUNUR");
    BTNYeniRecete->setEnabled(!saltOkunur);
    BTNReceteDuzelt->setEnabled(!saltOkunur && dolu);
    BTNReceteSil->setEnabled(!saltOkunur && dolu);
    BTNYazdir->setEnabled(dolu);
}

void TFrmUrunReceteList::BTNYeniReceteClick()
{
    const int id = FormGetir(FrmUrunRecete)->FnkUrunReceteIslem(0, UODYeniEkle);
    BTNListeleClick();
    // The listing has returned to the header that was current before; this moves on to the one the
    // editor reports, and the lines are then loaded again for it.
    FonkDB->AdoGoToIdNo(*AdoReceteListe, QStringLiteral("ReceteID"), id);
    SatirlariAc();
}

void TFrmUrunReceteList::BTNReceteDuzeltClick()
{
    const int mevcut = aktifID();
    // Passing 0 on would be wrong here, as 0 is the id used to ask the editor for a new recipe.
    if (mevcut == 0)
        return;
    const int id = FormGetir(FrmUrunRecete)->FnkUrunReceteIslem(mevcut, UODDuzeltme);
    BTNListeleClick();
    FonkDB->AdoGoToIdNo(*AdoReceteListe, QStringLiteral("ReceteID"), id);
    SatirlariAc();
}

void TFrmUrunReceteList::BTNReceteSilClick()
{
    const TBaglam b = AktifBaglam();
    // The right to delete is asked before anything else, so a refused user sees the reason and not
    // the confirmation question.
    if (!SonucGoster(ReceteSilmeYetkisi(b)))
        return;
    const int id = aktifID();
    if (id == 0)
        return;
    if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"),
                               QStringLiteral("Üretim Reçetesini Silmek İstiyor musunuz?(Sadece reçete silinir. "
                                              "Reçete kullanılarak yapılan üretimler kalır)"))) {
        const TSonuc s = ReceteSil(b, id, QDate::currentDate());
        // Success shows its message as a balloon at the delete button, while a failure goes
        // through the usual result display.
        if (s.tamam())
            FrmUyariVer->UyariVerBalon(BTNReceteSil, s.mesaj, 5000, QStringLiteral("Kayıt Sil"));
        else
            SonucGoster(s);
    }
    // Runs after a "no" and after a failed delete too, so the list reflects the database in each
    // case.
    BTNListeleClick();
}

void TFrmUrunReceteList::Yazdir(int baski)
{
    if (baski < 0 || baski > 1 || !FrmYazdirDizayn || !AdoReceteListe->isOpen())
        return;
    // Paired with the same call with false at the end. That one stands outside the if, so it also
    // runs when the template could not be loaded; an early return between them would break the
    // pair.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretReceteList, *AdoReceteListe, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(kRctBaskilar[baski].sablon))) {
        // The report templates find their data under these two names, so renaming one here means
        // changing the .fr3 files too. Both prints get both datasets; the second holds the lines
        // of the current header only.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Recete_ReceteListe"), AdoReceteListe);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Recete_ReceteListeHareket"), AdoReceteListeHareket);
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretReceteList, *AdoReceteListe, QString(), false);
}

void TFrmUrunReceteList::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
