/*
 * Searches stock cards, shows their quantities, orders and limits in a read-only grid, and lets
 * the user pick one. A search collects the state of the widgets in AramaSecenekleri, turns it into
 * a query and opens it through ac() in AdoStokKart. Picking a card reopens that same dataset with
 * the card's own query, so the caller reads the choice from AdoStokKart after the window closes
 * and checks CBStokDegistirOnay to know whether there is one. FormShow has to prepare categories
 * and grid layout before the first search, because the search reads both. Movements and card
 * editing are reached through optional services, followed by a reload.
 */
#include "stock/FrmStokDurumListe.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/StokListesiKurali.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmStokDurumListe* FrmStokDurumListe = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {


// Every number of the list takes the amount format.
constexpr const char* kSdSayiSutunlari[] = {"HSB_MikKalanStok", "TTSiparisCikanMik", "TTSiparisGirenMik", "UyarMaxStokMik",
                                          "UyarMinStokMik",   "SatisFiyat1",       "AlisFiyat1",        "SatisFiyatPerakende",
                                          "HSB_TutarKalanStok"};

}  // namespace

// Builds the widgets, columns and key bindings but runs no query; the first search comes from
// FormShow.
TFrmStokDurumListe::TFrmStokDurumListe(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokDurumListe"));
    setWindowTitle(QStringLiteral("STOK DURUMU"));
    setWindowFlag(Qt::Window);
    resize(1100, 680);

    AdoStokKart = new Dataset(nullptr, this);
    AdoStokKart->setObjectName(QStringLiteral("AdoStokKart"));
    AdoStokKart->setName(QStringLiteral("AdoStokKart"));

    EdtAraBul = vn::ui::named<QLineEdit>(this, "EdtAraBul");
    BTNStokBul = vn::ui::named<QPushButton>(this, "BTNStokBul", QStringLiteral("STOK BUL"));
    RBStokAdi = vn::ui::named<QRadioButton>(this, "RBStokAdi", QStringLiteral("Stok Adı Ara"));
    RBBarkod = vn::ui::named<QRadioButton>(this, "RBBarkod", QStringLiteral("Barkod Ara"));
    RBStokKodu = vn::ui::named<QRadioButton>(this, "RBStokKodu", QStringLiteral("Stok Kodu Ara"));
    RBStokAdi->setChecked(true);
    CBEskiStoklariGoster = vn::ui::named<QCheckBox>(this, "CBEskiStoklariGoster", QStringLiteral("Eski Stokları Göster"));
    CBSikKullanilan =
        vn::ui::named<QCheckBox>(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Stok Kartlarını Listele"));
    CBKategoriAraAktif = vn::ui::named<QCheckBox>(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriList = vn::ui::named<QComboBox>(this, "EdtKategoriList");
    EdtKategoriList->setMinimumWidth(200);
    CBMiktarAraAktif = vn::ui::named<QCheckBox>(this, "CBMiktarAraAktif", QStringLiteral("Stok Miktarı"));
    EdtBulStkMikBK = vn::ui::named<QComboBox>(this, "EdtBulStkMikBK");
    // The item data is the comparison sign that AramaSecenekleri passes on, while the text is only
    // for display. A new entry needs its sign as data, otherwise the search would get an empty
    // comparison.
    EdtBulStkMikBK->addItem(QStringLiteral("Eşittir"), QStringLiteral("="));
    EdtBulStkMikBK->addItem(QStringLiteral("Büyüktür"), QStringLiteral(">"));
    EdtBulStkMikBK->addItem(QStringLiteral("Küçüktür"), QStringLiteral("<"));
    EdtBulStokMiktar = vn::ui::named<QSpinBox>(this, "EdtBulStokMiktar");
    // Negative values are allowed, so a search such as "Küçüktür" -5 can find cards whose stock
    // has fallen below zero.
    EdtBulStokMiktar->setRange(-999999999, 999999999);
    EdtListeSayisi = vn::ui::named<QSpinBox>(this, "EdtListeSayisi");
    // The lower limit of 1 keeps the page size from becoming 0.
    EdtListeSayisi->setRange(1, 1000000);
    EdtListeSayisi->setValue(kStokDurumListeSayisi);

    cxStokDurumListe = vn::ui::named<vn::ui::DataGrid>(this, "cxStokDurumListe");
    cxStokDurumListe->setDataset(AdoStokKart);
    // Columns are visible unless the last argument is false. The field names must match columns of
    // the opened query, and those of amounts also belong in kSdSayiSutunlari to get their number
    // format.
    const auto sutun = [this](const char* alan, const QString& baslik, int genislik, bool gorunur = true) {
        GridColumn c = GridColumn::field(QLatin1String(alan), baslik, genislik);
        c.visible = gorunur;
        cxStokDurumListe->addColumn(c);
    };
    sutun("StokAdi", QStringLiteral(" STOK ADI"), 280);
    sutun("HSB_MikKalanStok", QStringLiteral("Kalan Mik."), 90);
    sutun("StokBirim", QStringLiteral("Br."), 50);
    sutun("TTLimitDurumTXT", QStringLiteral("Limit Durumu"), 100);
    sutun("TTSiparisCikanMik", QStringLiteral("Alınan Sip. Mik"), 100);
    sutun("TTSiparisGirenMik", QStringLiteral("Verilen Sip. Mik"), 100);
    sutun("UyarMaxStokMik", QStringLiteral("Max.Stok Mik.Limiti"), 110);
    sutun("UyarMinStokMik", QStringLiteral("Min.Stok Mik. Limiti"), 110);
    sutun("UyarMaxMinMikAktif", QStringLiteral("Limit Aktif"), 70);
    // The rest through the column chooser.
    sutun("StokKoduTXT", QStringLiteral("Stok Kodu"), 100, false);
    sutun("Barkod", QStringLiteral("Barkod"), 120, false);
    sutun("TTKategoriTreeTXT", QStringLiteral("Kategori"), 120, false);
    sutun("SatisFiyat1", QStringLiteral("Satış F."), 90, false);
    sutun("AlisFiyat1", QStringLiteral("Alış F."), 90, false);
    sutun("SatisFiyatPerakende", QStringLiteral("P.Satiş F."), 90, false);
    sutun("HSB_TutarKalanStok", QStringLiteral("Kalan Tutar"), 90, false);
    sutun("StokID", QStringLiteral("Kayıt No"), 70, false);
    cxStokDurumListe->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter in the grid does the same as a double click: it applies the selected card.
    cxStokDurumListe->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });

    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("  SEÇİMİ UYGULA  "));
    BTNAlisSatis = vn::ui::named<QPushButton>(this, "BTNAlisSatis", QStringLiteral("ALIŞ/SATIŞ YAP"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNDisaAktar = vn::ui::named<QPushButton>(this, "BTNDisaAktar", QStringLiteral(" DIŞA AKTAR "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("    KAPAT    "));

    auto* ara = new QHBoxLayout;
    ara->addWidget(new QLabel(QStringLiteral("Aranacak Kelime :"), this));
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(BTNStokBul);
    ara->addWidget(new QLabel(QStringLiteral("Listelenecek Kayıt Sayısı"), this));
    ara->addWidget(EdtListeSayisi);
    auto* secenekler = new QGridLayout;
    secenekler->addWidget(RBStokAdi, 0, 0);
    secenekler->addWidget(RBBarkod, 0, 1);
    secenekler->addWidget(RBStokKodu, 0, 2);
    secenekler->addWidget(CBEskiStoklariGoster, 1, 0);
    secenekler->addWidget(CBSikKullanilan, 1, 1, 1, 2);
    secenekler->addWidget(CBKategoriAraAktif, 0, 3);
    secenekler->addWidget(EdtKategoriList, 0, 4);
    secenekler->addWidget(CBMiktarAraAktif, 1, 3);
    auto* miktar = new QHBoxLayout;
    miktar->addWidget(EdtBulStkMikBK);
    miktar->addWidget(EdtBulStokMiktar);
    secenekler->addLayout(miktar, 1, 4);
    secenekler->setColumnStretch(5, 1);
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BTNAlisSatis, BTNYazdir, BTNDisaAktar})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ara);
    ana->addLayout(secenekler);
    ana->addWidget(cxStokDurumListe, 1);
    ana->addLayout(dugmeler);

    connect(BTNStokBul, &QPushButton::clicked, this, &TFrmStokDurumListe::BTNStokBulClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmStokDurumListe::BTNSecimiUygulaClick);
    connect(BTNAlisSatis, &QPushButton::clicked, this, &TFrmStokDurumListe::BTNAlisSatisClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmStokDurumListe::BTNYazdirClick);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmStokDurumListe::BTNDisaAktarClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokDurumListe::BTNKapatClick);
    // Choosing a category searches at once, but the category narrows the result only while
    // CBKategoriAraAktif is ticked; otherwise BTNStokBulClick passes an empty category condition.
    connect(EdtKategoriList, &QComboBox::activated, this, [this] { BTNStokBulClick(); });
    connect(cxStokDurumListe->view(), &QAbstractItemView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });

    const auto araVeListeye = [this] {
        BTNStokBulClick();
        cxStokDurumListe->view()->setFocus();
    };
    // Qt reports the main Enter key and the one on the keypad as different keys, hence two
    // bindings. Both are tied to EdtAraBul, since Enter in the grid must apply the selection
    // instead of searching again.
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_F6, [this] {
        EdtAraBul->setFocus();
        BTNStokBulClick();
    });
    addKey(Qt::Key_F3, [this] { KartIslem(StKartYeniEkle); });
    addKey(Qt::Key_F4, [this] { KartIslem(StKartDuzeltme); });
    // From the grid, Escape first returns to the search box; a second press there reaches the
    // general binding below and closes the window.
    addKey(Qt::Key_Escape, [this] { EdtAraBul->setFocus(); }, vn::ui::KeyPolicy::Exact, cxStokDurumListe->view());
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmStokDurumListe::~TFrmStokDurumListe() = default;

// Runs its steps in a fixed order: the category combo and the saved layout come first, the search
// last, because AramaSecenekleri reads the current category and takes an extra condition from the
// grid.
void TFrmStokDurumListe::FormShow()
{
    // Clears the answer of an earlier showing, so that cancelling this time cannot look like a
    // choice.
    CBStokDegistirOnay = false;
    TFrmKategoriSec::KategoriComboDoldur(EdtKategoriList, KatStokKart1);
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxStokDurumListe, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Set again after the layout has been loaded, so that the grid is read-only whatever the
    // layout restores.
    cxStokDurumListe->setMode(vn::ui::GridEditMode::ReadOnly);
    // The format is applied at each showing, so a changed program setting takes effect without
    // rebuilding the window.
    for (const char* s : kSdSayiSutunlari)
        cxStokDurumListe->setColumnFormat(QLatin1String(s), ProgramAyari().EdtSayiFormatTutar);
    BTNStokBulClick();
    EdtAraBul->setFocus();
}

// Writes the layout to the same file that FormShow loads it from, so column changes last until the
// next showing.
void TFrmStokDurumListe::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxStokDurumListe, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

TStokAramaSecenekleri TFrmStokDurumListe::AramaSecenekleri()
{
    TStokAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    // The stock name is the fallback when neither of the other two buttons is checked, so the
    // search field is never empty.
    s.AramaAlani = RBBarkod->isChecked()     ? QStringLiteral("Barkod")
                   : RBStokKodu->isChecked() ? QStringLiteral("StokKoduTXT")
                                             : QStringLiteral("StokAdi");
    s.EskiStoklariGoster = CBEskiStoklariGoster->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    // An empty combo has no current data, which converts to 0.
    s.KatID = EdtKategoriList->currentData().toInt();
    s.MiktarAraAktif = CBMiktarAraAktif->isChecked();
    s.MiktarKarsilastirma = EdtBulStkMikBK->currentData().toString();
    s.Miktar = EdtBulStokMiktar->value();
    s.SayfaBoyu = EdtListeSayisi->value();
    // Without Fonk the extra condition keeps its default and the search uses only the widgets
    // above.
    if (Fonk)
        s.EkKosul = Fonk->CxSorguSQLYap(*cxStokDurumListe);
    return s;
}

// Both the list and the single card query are opened here, so they share m_sonSorgu and the key
// field StokID.
bool TFrmStokDurumListe::ac(const vn::db::Query& q)
{
    return SonucGoster(FonkDB->fnkListeAc(*AdoStokKart, q, m_sonSorgu, QStringLiteral("StokID")));
}

// Gives 0 when the list is closed or empty. KartIslem relies on this 0 as the sign that no card is
// selected.
int TFrmStokDurumListe::aktifStokID() const
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return 0;
    return AdoStokKart->field(QStringLiteral("StokID")).asInteger();
}

void TFrmStokDurumListe::BTNStokBulClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // The options are read once, so the category condition and the list query are built from the
    // same state.
    const TStokAramaSecenekleri s = AramaSecenekleri();
    const QString kategori = s.KategoriAraAktif ? TFrmKategoriSec::fnkKategoriSQL_ID_Query(s.KatID) : QString();
    ac(StokDurumListeSQL(s, b.tur, b.onEk, kategori));
}

// The id is read from the list before ac() replaces the list with the card's query; after that
// call the old selection is gone.
void TFrmStokDurumListe::BTNSecimiUygulaClick()
{
    const TBaglam b = AktifBaglam();
    ac(StokDurumKartSQL(aktifStokID(), b.tur, b.onEk));
    // The window closes with mrOk even when no card was found, for example after an empty search.
    // This flag, not the modal result, tells the caller whether AdoStokKart holds a card.
    CBStokDegistirOnay = AdoStokKart->isOpen() && !AdoStokKart->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmStokDurumListe::BTNAlisSatisClick()
{
    // The service is optional; if it is not installed the button does nothing.
    if (!Servis::FnkStokHareketIslem.kurulu())
        return;
    // Kept from before the call, because the reload afterwards needs the id of the card the
    // movement was made for, whose quantities may have changed.
    const int id = aktifStokID();
    Servis::FnkStokHareketIslem(0, 0, id, 0, SHGYeniEkle);
    FonkDB->AdoReLoadID(*AdoStokKart, QStringLiteral("StokID"), id);
}

// Adding a card needs no selection, editing does: on an empty list id is 0, so F3 goes on with
// StKartYeniEkle while F4 returns here without doing anything.
void TFrmStokDurumListe::KartIslem(int mod)
{
    const int id = aktifStokID();
    if (!Servis::FnkStokKartIslem.kurulu() || (mod == StKartDuzeltme && id == 0))
        return;
    Servis::FnkStokKartIslem(id, mod);
    // Brings the added or changed card data into the list.
    FonkDB->AdoReLoad(*AdoStokKart);
}

void TFrmStokDurumListe::BTNYazdirClick()
{
    if (!FrmYazdirDizayn || !AdoStokKart->isOpen())
        return;
    // Paired with the call at the end that passes false. That second call stands outside the
    // condition so that it also runs when the report file cannot be loaded; do not return between
    // the two.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokDurumListe, *AdoStokKart, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QStringLiteral("StokDurum-LimitDurumu.fr3"))) {
        // The dataset must be registered under the name given by RaporVeriAdi before the report is
        // shown.
        FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), AdoStokKart);
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokDurumListe, *AdoStokKart, QString(), false);
}

void TFrmStokDurumListe::BTNDisaAktarClick()
{
    // The export window receives the grid itself rather than the dataset.
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxStokDurumListe);
}

void TFrmStokDurumListe::BTNKapatClick()
{
    // CBStokDegistirOnay is still false from FormShow here, so modal result and flag agree that
    // nothing was chosen.
    closeWithResult(vn::ui::mrCancel);
}
