/*
 * Shows the stock cards page by page, lets the user search, edit, delete, bulk-update and print
 * them, and can hand one chosen card back to a caller. Searching, paging, sorting and a category
 * choice all end in BTNStokBulClick, which gathers the options, builds the query and opens it into
 * AdoStokKart through ac. The side panels read the current row of AdoStokKart through aktifStokID,
 * so code that changes the row or the list must call PanelleriYenile afterwards. iSayfaNo and
 * SiralamaTXT live between searches, and FormShow sets both before the first one. The card and
 * movement dialogs are reached through service hooks that may not be installed.
 */
#include "stock/FrmStokListesi.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/report/DataSource.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "stock/StokKartKurali.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/StokExcelGuncellePaneli.h"
#include "stock/StokListesiKurali.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmStokListesi* FrmStokListesi = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {


// One row of the print menu: the caption and the report template it loads. Captions hold Turkish
// letters as UTF-8, so they are read with fromUtf8.
struct TStokListeBaskisi {
    const char* menu;
    const char* sablon;
};
// The position in this table is the report number: the constructor gives menu action i the call
// Yazdir(i), which loads row i. Moving a row means adjusting kAyrintiliRapor and kTekliBarkod
// below as well.
const TStokListeBaskisi kSlBaskilar[] = {
    {"Ayrıntılı Stok Raporu", "StokListesi1-Ayrinti.fr3"},
    {"Stok Kart Listesi -1", "StokListesi1.fr3"},
    {"Stok Kart Listesi -2", "StokListesi2.fr3"},
    {"Stok Listesi -1", "StokListesi-Listele1.fr3"},
    {"Stok Listesi -2", "StokListesi-Listele2.fr3"},
    {"Stok BARKOD çıktısı (toplu)", "StokListesi-Barkod.fr3"},
    {"Stok Barkod Çıktısı (tekli)", "StokListesi-Barkod-tekli.fr3"},
    {"Stok Durum Raporu 1", "StokListesi-DurumRaporu1.fr3"},
    {"Stok Durum Raporu 2", "StokListesi-DurumRaporu2.fr3"},
};
// Row 0; Yazdir loads the movements of the current card for this report alone.
constexpr int kAyrintiliRapor = 0;
// Row 6, the seventh entry, is the single barcode print; Yazdir fills stkBarkodList just for it.
constexpr int kTekliBarkod = 6;

// Columns that FormShow gives the amount format. The names must match the fields the constructor
// adds to cxStokListesi.
constexpr const char* kSlTutarSutunlari[] = {"AlisFiyat1", "SatisFiyat1", "SatisFiyatPerakende", "HSB_TutarGirenStok",
                                           "HSB_TutarCikanStok", "HSB_TutarKalanStok"};
// Columns that get the quantity format instead, matched by field name in the same way.
constexpr const char* kSlMiktarSutunlari[] = {"HSB_MikGirenStok", "HSB_MikCikanStok", "HSB_MikKalanStok"};

// The item data carries the VAT choice and the caption is for display only; BTNListeGuncelleClick
// reads currentData. A combo box selects the first item added to it, so KDVHicbirSey is the
// starting choice and must stay first.
QComboBox* slKdvSecimi(QWidget* parent, const char* ad)
{
    auto* c = vn::ui::named<QComboBox>(parent, ad);
    c->addItem(QStringLiteral("Hiçbirşey Yapma"), KDVHicbirSey);
    c->addItem(QStringLiteral("KDV Dahil Yap"), KDVDahilYap);
    c->addItem(QStringLiteral("KDV Hariç Yap"), KDVHaricYap);
    return c;
}

// A percentage box that starts at 0. Negative values stand for a reduction, and the lower bound of
// -100 keeps a cut from going beyond the whole price.
QDoubleSpinBox* slYuzdeKutusu(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDoubleSpinBox>(parent, ad);
    e->setRange(-100, 10000);
    e->setDecimals(2);
    return e;
}

// Builds the purchases grid and the sales grid with identical columns. FormShow later sets formats
// and totals by these field names, so a renamed field has to be changed there too.
vn::ui::DataGrid* slHareketIzgarasi(QWidget* parent, const char* ad, Dataset* ds)
{
    auto* g = vn::ui::named<vn::ui::DataGrid>(parent, ad);
    g->setDataset(ds);
    const auto sutun = [g](const char* alan, const QString& baslik, int genislik) {
        g->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
    };
    sutun("Tarih", QStringLiteral("Tarih"), 80);
    sutun("HSB_ChUnvan", QStringLiteral("Firma Adı/Unvan"), 180);
    sutun("Miktar", QStringLiteral("Miktar"), 70);
    sutun("BFiyat", QStringLiteral("B. Fiyat"), 80);
    sutun("KDVTutar", QStringLiteral("KDV Tutarı"), 80);
    sutun("NetTutar", QStringLiteral("Top Tutar"), 90);
    sutun("StokBirim", QStringLiteral("Br"), 40);
    sutun("KDVOran", QStringLiteral("KDVOran"), 50);
    g->setMode(vn::ui::GridEditMode::ReadOnly);
    return g;
}

}  // namespace

// Builds the controls, the layout and the wiring but runs no query; data is first loaded in
// FormShow. Signals are connected last, so setting initial values above them starts no search.
TFrmStokListesi::TFrmStokListesi(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokListesi"));
    setWindowTitle(QStringLiteral("STOK LİSTESİ"));
    resize(1200, 760);

    // The form is passed as parent, so the datasets live as long as the form and need no delete.
    const auto veri = [this](const char* ad) {
        auto* ds = new Dataset(nullptr, this);
        ds->setObjectName(QLatin1String(ad));
        ds->setName(QLatin1String(ad));
        return ds;
    };
    AdoStokKart = veri("AdoStokKart");
    AdoDepoDurum = veri("AdoDepoDurum");
    AdoAlislar = veri("AdoAlislar");
    AdoSatislar = veri("AdoSatislar");
    AdoStokHareket = veri("AdoStokHareket");
    // These four only feed panels and reports, so they are marked read-only; AdoStokKart is left
    // out of the loop.
    for (Dataset* ds : {AdoDepoDurum, AdoAlislar, AdoSatislar, AdoStokHareket})
        ds->setReadOnly(true);
    // Created once and shared with the report; Yazdir clears and refills this same object for each
    // label print.
    stkBarkodList = std::make_shared<vn::report::TableSource>();

    // ---- search
    EdtAraBul = vn::ui::named<QLineEdit>(this, "EdtAraBul");
    BTNStokBul = vn::ui::named<QPushButton>(this, "BTNStokBul", QStringLiteral("STOK BUL"));
    RBStokAdi = vn::ui::named<QRadioButton>(this, "RBStokAdi", QStringLiteral("Stok Adı Ara"));
    RBBarkod = vn::ui::named<QRadioButton>(this, "RBBarkod", QStringLiteral("Barkod Ara"));
    RBStokKodu = vn::ui::named<QRadioButton>(this, "RBStokKodu", QStringLiteral("Stok Kodu Ara"));
    // Name search is the default, which agrees with AramaSecenekleri: it falls back to StokAdi
    // when neither of the other two buttons is checked.
    RBStokAdi->setChecked(true);
    BTNGeri = vn::ui::named<QPushButton>(this, "BTNGeri", QStringLiteral("<<"));
    BTNIleri = vn::ui::named<QPushButton>(this, "BTNIleri", QStringLiteral(">>"));
    LblSayfa = vn::ui::named<QLabel>(this, "LblSayfa");
    EdtListeSayisi = vn::ui::named<QSpinBox>(this, "EdtListeSayisi");
    // The box itself accepts 1 to 4, but FormShow replaces a value below 5 with 50.
    EdtListeSayisi->setRange(1, 100000);
    EdtListeSayisi->setValue(50);
    CBEskiStoklariGoster = vn::ui::named<QCheckBox>(this, "CBEskiStoklariGoster", QStringLiteral("Eski Stokları Göster"));
    CBSikKullanilan =
        vn::ui::named<QCheckBox>(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Stok Kartlarını Listele"));
    CBKategoriAraAktif = vn::ui::named<QCheckBox>(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriList = vn::ui::named<QComboBox>(this, "EdtKategoriList");
    EdtKategoriList->setMinimumWidth(180);
    CBMiktarAraAktif = vn::ui::named<QCheckBox>(this, "CBMiktarAraAktif", QStringLiteral("Stok Miktarı"));
    EdtBulStkMikBK = vn::ui::named<QComboBox>(this, "EdtBulStkMikBK");
    // The second argument is the comparison operator that goes into the search options; the first
    // is just the text shown.
    EdtBulStkMikBK->addItem(QStringLiteral("Eşittir"), QStringLiteral("="));
    EdtBulStkMikBK->addItem(QStringLiteral("Büyüktür"), QStringLiteral(">"));
    EdtBulStkMikBK->addItem(QStringLiteral("Küçüktür"), QStringLiteral("<"));
    EdtBulStokMiktar = vn::ui::named<QSpinBox>(this, "EdtBulStokMiktar");
    // The range includes negative numbers, so balances below zero can be searched for as well.
    EdtBulStokMiktar->setRange(-999999999, 999999999);

    // ---- the list
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* listeSekmesi = new QWidget(PageControl1);
    cxStokListesi = vn::ui::named<vn::ui::DataGrid>(listeSekmesi, "cxStokListesi");
    cxStokListesi->setDataset(AdoStokKart);
    const auto sutun = [this](const char* alan, const QString& baslik, int genislik, bool gorunur = true) {
        GridColumn c = GridColumn::field(QLatin1String(alan), baslik, genislik);
        c.visible = gorunur;
        cxStokListesi->addColumn(c);
    };
    sutun("StokKoduTXT", QStringLiteral("Stok Kodu"), 100);
    sutun("Barkod", QStringLiteral("Barkod"), 120);
    sutun("StokAdi", QStringLiteral(" STOK ADI"), 280);
    sutun("HSB_MikKalanStok", QStringLiteral("Kalan Mik."), 80);
    sutun("StokBirim", QStringLiteral("Br."), 45);
    sutun("SatisFiyat1", QStringLiteral("Satış F."), 85);
    sutun("SatisFiyatPerakende", QStringLiteral("P.Satiş F."), 85);
    sutun("AlisFiyat1", QStringLiteral("Alış F."), 85);
    sutun("StokID", QStringLiteral("Kayıt No"), 65);
    // The rest through the column chooser.
    sutun("TTKategoriTreeTXT", QStringLiteral("Kategori"), 120, false);
    sutun("KDVOran", QStringLiteral("KDV %"), 50, false);
    sutun("HSB_MikGirenStok", QStringLiteral("Giren Mik."), 80, false);
    sutun("HSB_MikCikanStok", QStringLiteral("Çıkan Mik."), 80, false);
    sutun("HSB_TutarGirenStok", QStringLiteral("Giren Tutar"), 90, false);
    sutun("HSB_TutarCikanStok", QStringLiteral("Çıkan Tutar"), 90, false);
    sutun("HSB_TutarKalanStok", QStringLiteral("Kalan Tutar"), 90, false);
    sutun("TTLimitDurumTXT", QStringLiteral("Limit Durumu"), 100, false);
    sutun("Marka", QStringLiteral("Marka"), 90, false);
    sutun("Aciklama", QStringLiteral("Açıklama"), 150, false);
    cxStokListesi->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter on a row chooses the card and closes the form, the same path as a double click.
    cxStokListesi->setEnterHandler([this](const QString&) {
        SecimiUygula();
        return true;
    });

    // ---- panels
    PnlDepoDurum = vn::ui::named<QGroupBox>(listeSekmesi, "PnlDepoDurum", QStringLiteral("Seçili Stok Depo Durumu"));
    cxDepoDurum = vn::ui::named<vn::ui::DataGrid>(PnlDepoDurum, "cxDepoDurum");
    cxDepoDurum->setDataset(AdoDepoDurum);
    cxDepoDurum->addColumn(GridColumn::field(QStringLiteral("HSBDepoAdi"), QStringLiteral("Depo Adı"), 140));
    cxDepoDurum->addColumn(GridColumn::field(QStringLiteral("TopGiren"), QStringLiteral("Giren Mik"), 80));
    cxDepoDurum->addColumn(GridColumn::field(QStringLiteral("TopCikan"), QStringLiteral("Çıkan Mik"), 80));
    cxDepoDurum->addColumn(GridColumn::field(QStringLiteral("TopKalan"), QStringLiteral("Kalan Miktar"), 80));
    cxDepoDurum->setMode(vn::ui::GridEditMode::ReadOnly);
    (new QVBoxLayout(PnlDepoDurum))->addWidget(cxDepoDurum);
    // Both side panels start hidden, and PanelleriYenile skips a hidden panel, so no balance or
    // movement query runs until the user opens one.
    PnlDepoDurum->setVisible(false);

    PnlEskiAlisSatis =
        vn::ui::named<QGroupBox>(listeSekmesi, "PnlEskiAlisSatis", QStringLiteral("Önceki Stok Alış Satışları"));
    PCAlisSatis = vn::ui::named<QTabWidget>(PnlEskiAlisSatis, "PCAlisSatis");
    cxAlislar = slHareketIzgarasi(PCAlisSatis, "cxAlislar", AdoAlislar);
    cxSatislar = slHareketIzgarasi(PCAlisSatis, "cxSatislar", AdoSatislar);
    PCAlisSatis->addTab(cxAlislar, QStringLiteral("Giren Stoklar (Alışlar)"));
    PCAlisSatis->addTab(cxSatislar, QStringLiteral("Çıkan Stoklar (Satışar)"));
    (new QVBoxLayout(PnlEskiAlisSatis))->addWidget(PCAlisSatis);
    PnlEskiAlisSatis->setVisible(false);

    // ---- bulk update
    PnlTopluGuncelle =
        vn::ui::named<QGroupBox>(listeSekmesi, "PnlTopluGuncelle", QStringLiteral("Toplu Stok Kartı Güncelleme"));
    EdtAlisYuzde = slYuzdeKutusu(PnlTopluGuncelle, "EdtAlisYuzde");
    EdtSatisYuzde = slYuzdeKutusu(PnlTopluGuncelle, "EdtSatisYuzde");
    EdtPerakendeYuzde = slYuzdeKutusu(PnlTopluGuncelle, "EdtPerakendeYuzde");
    EdtAlisKDV = slKdvSecimi(PnlTopluGuncelle, "EdtAlisKDV");
    // Every choice starts on "nothing": a run meant for prices leaves the VAT flags.
    EdtSatisKDV = slKdvSecimi(PnlTopluGuncelle, "EdtSatisKDV");
    EdtPerakendeKDV = slKdvSecimi(PnlTopluGuncelle, "EdtPerakendeKDV");
    EdtKDVOran = slYuzdeKutusu(PnlTopluGuncelle, "EdtKDVOran");
    // Narrows the general range of slYuzdeKutusu, because a VAT rate cannot be negative or above
    // 100. 0 is the starting value and means that the rates stay as they are.
    EdtKDVOran->setRange(0, 100);
    BTNListeGuncelle =
        vn::ui::named<QPushButton>(PnlTopluGuncelle, "BTNListeGuncelle", QStringLiteral("LİSTEDEKİ STOKLARI GÜNCELLE"));
    BTNTopluKapat = vn::ui::named<QPushButton>(PnlTopluGuncelle, "BTNTopluKapat", QStringLiteral("Kapat"));
    {
        auto* f = new QGridLayout(PnlTopluGuncelle);
        // The row counter is shared by reference with both lambdas, and each call uses one row.
        // Three prices, three VAT choices and the rate fill rows 0 to 6, so the buttons land on
        // row 7 across both columns.
        int r = 0;
        const auto satir = [&](QWidget* w, const QString& metin) {
            f->addWidget(w, r, 0);
            f->addWidget(new QLabel(metin, PnlTopluGuncelle), r++, 1);
        };
        satir(EdtAlisYuzde, QStringLiteral("% = Alış fiyatını bu yüzde oranında arttır."));
        satir(EdtSatisYuzde, QStringLiteral("% = Satış fiyatını bu yüzde oranında arttır."));
        satir(EdtPerakendeYuzde, QStringLiteral("% = Perakende Hızlı Satış fiyatını bu yüzde oranında arttır."));
        const auto kdv = [&](QComboBox* c, const QString& metin) {
            f->addWidget(new QLabel(metin, PnlTopluGuncelle), r, 0);
            f->addWidget(c, r++, 1);
        };
        kdv(EdtAlisKDV, QStringLiteral("Alış Fiyatına KDV Dahil/Hariç :"));
        kdv(EdtSatisKDV, QStringLiteral("Satış Fiyatına KDV Dahil/Hariç :"));
        kdv(EdtPerakendeKDV, QStringLiteral("Perkende Satış F. KDV Dahil/Hariç :"));
        satir(EdtKDVOran, QStringLiteral("% = KDV Oranını Kullan (0) ise KDV oranlarında değişiklik yapılmaz."));
        auto* d = new QHBoxLayout;
        d->addWidget(BTNListeGuncelle);
        d->addStretch();
        d->addWidget(BTNTopluKapat);
        f->addLayout(d, r, 0, 1, 2);
    }
    PnlTopluGuncelle->setVisible(false);
    // The Maximum policy keeps this panel from growing beyond its size hint, which leaves the
    // remaining height to the panels below it.
    PnlTopluGuncelle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* listeDuzen = new QHBoxLayout(listeSekmesi);
    listeDuzen->setContentsMargins(0, 0, 0, 0);
    listeDuzen->addWidget(cxStokListesi, 1);
    auto* sag = new QVBoxLayout;
    sag->addWidget(PnlTopluGuncelle);
    sag->addWidget(PnlDepoDurum, 1);
    sag->addWidget(PnlEskiAlisSatis, 2);
    // The stretch takes up the free height when the two lower panels are hidden, so the update
    // panel stays at the top.
    sag->addStretch();
    listeDuzen->addLayout(sag);
    PageControl1->addTab(listeSekmesi, QStringLiteral("STOK LİSTESİ"));
    TabExcel = new QWidget(PageControl1);
    TabExcel->setObjectName(QStringLiteral("TabExcel"));
    PnlExcel = new TStokExcelGuncellePaneli(TabExcel);
    // When the Excel panel reports an update, the list is searched again. That search also brings
    // the list tab to the front.
    PnlExcel->Guncellendi = [this] { BTNStokBulClick(); };
    (new QVBoxLayout(TabExcel))->addWidget(PnlExcel);
    // addTab returns the index that setTabVisible needs. The tab exists from the start but stays
    // hidden until BTNExcelClick shows it.
    PageControl1->setTabVisible(PageControl1->addTab(TabExcel, QStringLiteral("EXCEL Stok Güncelleme")), false);

    // ---- tool bar
    const auto dugme = [this](const char* ad, const QString& metin) { return vn::ui::named<QPushButton>(this, ad, metin); };
    BTNYeniStok = dugme("BTNYeniStok", QStringLiteral("YENİ STOK"));
    BTNStokDuzelt = dugme("BTNStokDuzelt", QStringLiteral("STOK DÜZELT"));
    BTNStokSil = dugme("BTNStokSil", QStringLiteral(" STOK SİL "));
    BTNAlisSatis = dugme("BTNAlisSatis", QStringLiteral("ALIŞ/SATIŞ YAP"));
    BTNDepoDurumu = dugme("BTNDepoDurumu", QStringLiteral(" DEPO DURUMU "));
    BTNEskiAlisSatis = dugme("BTNEskiAlisSatis", QStringLiteral("Eski Alış Satışlar"));
    BTNGuncelle = dugme("BTNGuncelle", QStringLiteral("GÜNCELLE"));
    BTNDisaAktar = dugme("BTNDisaAktar", QStringLiteral(" DIŞA AKTAR "));
    BTNYazdir = dugme("BTNYazdir", QStringLiteral(" YAZDIR "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The number i is captured by value, because each menu action must keep its own report number
    // after the loop has ended.
    for (int i = 0; i < YazdirSayisi(); ++i)
        PMYazdir->addAction(QString::fromUtf8(kSlBaskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNExcel = dugme("BTNExcel", QStringLiteral("Excel Stok Günelle"));
    BTNKapat = dugme("BTNKapat", QStringLiteral("    KAPAT    "));

    // ---- layout
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniStok, BTNStokDuzelt, BTNStokSil, BTNAlisSatis, BTNDepoDurumu, BTNEskiAlisSatis,
                           BTNGuncelle, BTNDisaAktar, BTNYazdir, BTNExcel})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ara = new QHBoxLayout;
    ara->addWidget(new QLabel(QStringLiteral("Aranacak Kelime :"), this));
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(BTNStokBul);
    ara->addWidget(BTNGeri);
    ara->addWidget(LblSayfa);
    ara->addWidget(BTNIleri);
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
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(ara);
    ana->addLayout(secenekler);
    ana->addWidget(PageControl1, 1);

    // ---- wiring
    connect(BTNStokBul, &QPushButton::clicked, this, &TFrmStokListesi::BTNStokBulClick);
    connect(BTNGeri, &QPushButton::clicked, this, &TFrmStokListesi::BTNGeriClick);
    connect(BTNIleri, &QPushButton::clicked, this, &TFrmStokListesi::BTNIleriClick);
    connect(BTNYeniStok, &QPushButton::clicked, this, &TFrmStokListesi::BTNYeniStokClick);
    connect(BTNStokDuzelt, &QPushButton::clicked, this, &TFrmStokListesi::BTNStokDuzeltClick);
    connect(BTNStokSil, &QPushButton::clicked, this, &TFrmStokListesi::BTNStokSilClick);
    connect(BTNAlisSatis, &QPushButton::clicked, this, &TFrmStokListesi::BTNAlisSatisClick);
    connect(BTNDepoDurumu, &QPushButton::clicked, this, &TFrmStokListesi::BTNDepoDurumuClick);
    connect(BTNEskiAlisSatis, &QPushButton::clicked, this, &TFrmStokListesi::BTNEskiAlisSatisClick);
    connect(BTNGuncelle, &QPushButton::clicked, this, &TFrmStokListesi::BTNGuncelleClick);
    connect(BTNListeGuncelle, &QPushButton::clicked, this, &TFrmStokListesi::BTNListeGuncelleClick);
    // Closing only hides the panel; the percentages and VAT choices entered stay in it for the
    // next time it is opened.
    connect(BTNTopluKapat, &QPushButton::clicked, PnlTopluGuncelle, &QWidget::hide);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmStokListesi::BTNDisaAktarClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokListesi::BTNKapatClick);
    connect(BTNExcel, &QPushButton::clicked, this, &TFrmStokListesi::BTNExcelClick);
    // activated is emitted for a choice made by the user and not for changes from code, so filling
    // the combo in FormShow starts no search.
    connect(EdtKategoriList, &QComboBox::activated, this, [this] { BTNStokBulClick(); });
    // alisSatisHesapla loads just the tab in front, so a change of tab has to load the other one.
    connect(PCAlisSatis, &QTabWidget::currentChanged, this, [this] { alisSatisHesapla(); });
    connect(cxStokListesi->view(), &QAbstractItemView::doubleClicked, this, [this] { SecimiUygula(); });
    connect(cxStokListesi->view(), &QAbstractItemView::clicked, this, [this] { PanelleriYenile(); });
    // The header's sort orders the pages: search again in that order.
    TGridYardimci::SiralamaDegisince(*cxStokListesi, this, [this] {
        // With no sorted column the order falls back to the stock name, the same text FormShow
        // starts with. The order is part of the query, so the sort covers the whole search result
        // and not just the page on screen.
        const QString sira = TGridYardimci::CxSirala(*cxStokListesi);
        SiralamaTXT = sira.isEmpty() ? QStringLiteral(" StokAdi ASC") : u' ' + sira;
        BTNStokBulClick();
    });
    // Key events arrive at the view and wheel events at its viewport, so the filter is needed on
    // both; eventFilter tells them apart by the object.
    cxStokListesi->view()->installEventFilter(this);
    cxStokListesi->view()->viewport()->installEventFilter(this);

    // Enter in the search box searches and then moves the focus to the list, so the arrow keys can
    // pick a row at once. Return and the keypad's Enter are separate key codes, hence the two
    // bindings.
    const auto araVeListeye = [this] {
        BTNStokBulClick();
        cxStokListesi->view()->setFocus();
    };
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    // Unlike Enter, F6 leaves the focus in the search box, ready for the next word.
    addKey(Qt::Key_F6, [this] {
        EdtAraBul->setFocus();
        BTNStokBulClick();
    });
    addKey(Qt::Key_F3, [this] { BTNYeniStokClick(); });
    addKey(Qt::Key_F4, [this] { BTNStokDuzeltClick(); });
    // Bound to the list's view: Escape pressed there goes back to the search box.
    addKey(Qt::Key_Escape, [this] { EdtAraBul->setFocus(); }, vn::ui::KeyPolicy::Exact, cxStokListesi->view());
}

TFrmStokListesi::~TFrmStokListesi() = default;

// The count comes from the table itself, so a row added to kSlBaskilar appears in the menu and
// passes the range check in Yazdir without further changes.
int TFrmStokListesi::YazdirSayisi()
{
    return int(std::size(kSlBaskilar));
}

// ---------------------------------------------------------------- showing

void TFrmStokListesi::FormShow()
{
    // Every showing starts afresh: Excel tab hidden, first page, name order, category and quantity
    // filters off. The search comes after all of this because AramaSecenekleri reads these same
    // values.
    PageControl1->setTabVisible(PageControl1->indexOf(TabExcel), false);
    iSayfaNo = 1;
    // A page size below 5 is replaced: 3 becomes 50, while 5 stays.
    if (EdtListeSayisi->value() < 5)
        EdtListeSayisi->setValue(50);
    SiralamaTXT = QStringLiteral(" StokAdi ASC");
    const QString tutar = ProgramAyari().EdtSayiFormatTutar;
    const QString miktar = ProgramAyari().EdtSayiFormatMiktar;
    for (const char* s : kSlTutarSutunlari)
        cxStokListesi->setColumnFormat(QLatin1String(s), tutar);
    for (const char* s : kSlMiktarSutunlari)
        cxStokListesi->setColumnFormat(QLatin1String(s), miktar);
    // Purchases and sales get the same formats plus a total under the quantity and the amount
    // columns.
    for (vn::ui::DataGrid* g : {cxAlislar, cxSatislar}) {
        for (const char* s : {"BFiyat", "NetTutar", "KDVTutar"}) {
            g->setColumnFormat(QLatin1String(s), tutar);
            g->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, tutar);
        }
        g->setColumnFormat(QStringLiteral("Miktar"), miktar);
        g->setSummary(QStringLiteral("Miktar"), vn::ui::SummaryKind::Sum, miktar);
    }
    for (const char* s : {"TopGiren", "TopCikan", "TopKalan"}) {
        cxDepoDurum->setColumnFormat(QLatin1String(s), miktar);
        cxDepoDurum->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, miktar);
    }
    CBKategoriAraAktif->setChecked(false);
    CBMiktarAraAktif->setChecked(false);
    TFrmKategoriSec::KategoriComboDoldur(EdtKategoriList, KatStokKart1);
    // Loads the saved column layout from the file that FormClose writes. Without Fonk the grid
    // keeps the columns as the constructor set them.
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxStokListesi, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Set again after the layout has been loaded, so the grids end up read-only whatever the
    // stored layout holds.
    for (vn::ui::DataGrid* g : {cxStokListesi, cxAlislar, cxSatislar})
        g->setMode(vn::ui::GridEditMode::ReadOnly);
    EdtAraBul->setFocus();
    BTNStokBulClick();

    // Rights: the card buttons follow the stock right, the movement button its own.
    const bool kartlar = AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStoklar")) != QLatin1String("SALTOKUNUR");
    // Any right other than SALTOKUNUR enables these buttons. Movements have a right of their own,
    // so a user may be barred from editing cards and still enter purchases and sales.
    for (QPushButton* b : {BTNYeniStok, BTNStokDuzelt, BTNStokSil, BTNGuncelle, BTNExcel})
        b->setEnabled(kartlar);
    BTNAlisSatis->setEnabled(AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStokHareket")) != QLatin1String("SALTOKUNUR"));
}

void TFrmStokListesi::FormClose()
{
    // Saves the columns under the same file name FormShow loads from, so the user's arrangement
    // returns at the next showing.
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxStokListesi, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

bool TFrmStokListesi::eventFilter(QObject* o, QEvent* e)
{
    // Up or Down released, or the wheel: the panels follow the new row.
    if (e->type() == QEvent::KeyRelease && o == cxStokListesi->view()) {
        // The release is used and not the press, because by then the view has already moved to the
        // new row and aktifStokID returns the right card.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down)
            PanelleriYenile();
    } else if (e->type() == QEvent::Wheel && o == cxStokListesi->view()->viewport()) {
        // The wheel moves the current row instead of scrolling. recNo and the moves need an open
        // dataset with rows, hence the check first.
        if (AdoStokKart->isOpen() && !AdoStokKart->isEmpty()) {
            const int once = AdoStokKart->recNo();
            // A negative vertical delta means the wheel was turned towards the user, which goes
            // one row down.
            if (static_cast<QWheelEvent*>(e)->angleDelta().y() < 0)
                AdoStokKart->next();
            else
                AdoStokKart->prior();
            // On the first or last row the record number does not change, so the panels are not
            // queried again for the same card.
            if (AdoStokKart->recNo() != once)
                PanelleriYenile();
        }
        // Returning true stops the event here; otherwise the view would scroll as well as change
        // the row.
        return true;
    }
    return vn::ui::Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- search

TStokAramaSecenekleri TFrmStokListesi::AramaSecenekleri()
{
    // Gathers the whole search in one value. Most of it comes from the controls, but the order and
    // the page number come from SiralamaTXT and iSayfaNo, which other handlers change.
    TStokAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    s.AramaAlani = RBBarkod->isChecked()     ? QStringLiteral("Barkod")
                   : RBStokKodu->isChecked() ? QStringLiteral("StokKoduTXT")
                                             : QStringLiteral("StokAdi");
    s.EskiStoklariGoster = CBEskiStoklariGoster->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    // The category and the quantity are copied even when their check boxes are off; the flags next
    // to them say whether they count. An empty combo gives 0.
    s.KatID = EdtKategoriList->currentData().toInt();
    s.MiktarAraAktif = CBMiktarAraAktif->isChecked();
    s.MiktarKarsilastirma = EdtBulStkMikBK->currentData().toString();
    s.Miktar = EdtBulStokMiktar->value();
    s.Siralama = SiralamaTXT;
    s.SayfaNo = iSayfaNo;
    s.SayfaBoyu = EdtListeSayisi->value();
    // Adds the condition derived from the grid itself to the one from the search controls; without
    // Fonk it stays at its default.
    if (Fonk)
        s.EkKosul = Fonk->CxSorguSQLYap(*cxStokListesi);
    return s;
}

bool TFrmStokListesi::ac(const vn::db::Query& q)
{
    // The one way the list gets a new query; an error is shown to the user here, so callers need
    // not do it.
    const bool ok = SonucGoster(FonkDB->fnkListeAc(*AdoStokKart, q, m_sonSorgu, QStringLiteral("StokID")));
    // Runs after a failure too, because the current row may have changed or gone and the panels
    // must not keep the old card's figures.
    PanelleriYenile();
    return ok;
}

int TFrmStokListesi::aktifStokID() const
{
    // 0 stands for "no card": list not open or empty. Editing and deleting stop on 0, while the
    // panel queries are run with it.
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return 0;
    return AdoStokKart->field(QStringLiteral("StokID")).asInteger();
}

void TFrmStokListesi::sayfaGoster()
{
    LblSayfa->setText(QStringLiteral("Sayfa: ") + QString::number(iSayfaNo));
}

void TFrmStokListesi::BTNStokBulClick()
{
    vn::ui::WaitCursor imlec;
    // The list tab is brought forward before the query, since a panel on a tab that is not in
    // front counts as not visible and PanelleriYenile would skip it.
    PageControl1->setCurrentIndex(0);
    const TBaglam b = AktifBaglam();
    const TStokAramaSecenekleri s = AramaSecenekleri();
    // The category condition is built only when its check box is on; otherwise an empty text is
    // passed.
    const QString kategori = s.KategoriAraAktif ? TFrmKategoriSec::fnkKategoriSQL_ID_Query(s.KatID) : QString();
    ac(StokListesiSQL(s, b.tur, b.onEk, kategori));
    // Past the last page: the next search starts again at the first.
    if (AdoStokKart->isOpen() && AdoStokKart->isEmpty())
        iSayfaNo = 1;
    // Comes after the possible reset above, so the label shows the number the next search will
    // use.
    sayfaGoster();
}

void TFrmStokListesi::BTNGeriClick()
{
    // Stops at the first page: from page 1 the result is qMax(1, 0), which is 1.
    iSayfaNo = qMax(1, iSayfaNo - 1);
    BTNStokBulClick();
}

void TFrmStokListesi::BTNIleriClick()
{
    // There is no upper bound here. If the list has four pages, going on from page 4 asks for page
    // 5, gets no rows, and BTNStokBulClick sets the number back to 1.
    ++iSayfaNo;
    BTNStokBulClick();
}

void TFrmStokListesi::SecimiUygula()
{
    const TBaglam b = AktifBaglam();
    // Replaces the list with the chosen card alone, so AdoStokKart holds just that card when the
    // form closes with mrOk. The id is read as an argument, before ac replaces the rows it comes
    // from.
    ac(StokListesiKartSQL(aktifStokID(), b.tur, b.onEk));
    closeWithResult(vn::ui::mrOk);
}

// ---------------------------------------------------------------- panels

void TFrmStokListesi::PanelleriYenile()
{
    // Queries just the panels that are open, so moving through the list costs no extra query while
    // both are closed.
    if (PnlDepoDurum->isVisible())
        depoDurumuHesapla();
    if (PnlEskiAlisSatis->isVisible())
        alisSatisHesapla();
}

void TFrmStokListesi::depoDurumuHesapla()
{
    // Loads the balance per warehouse for the card on the current row. The dataset is closed first
    // because its query text is replaced.
    const TBaglam b = AktifBaglam();
    AdoDepoDurum->close();
    AdoDepoDurum->setQuery(TStokKartSQL::DepoDurumSQL(b.onEk, aktifStokID()));
    SonucGoster(TFonkDB::Ac(b, *AdoDepoDurum));
}

void TFrmStokListesi::alisSatisHesapla()
{
    const TBaglam b = AktifBaglam();
    // Index 0 is the purchases tab because the constructor adds it first; swapping the tabs would
    // swap the data. The tab not in front keeps its earlier rows until it is selected, when
    // currentChanged loads it.
    const bool alis = PCAlisSatis->currentIndex() == 0;
    Dataset* ds = alis ? AdoAlislar : AdoSatislar;
    ds->close();
    // The last argument picks the direction: 1 for purchases, 0 for sales.
    ds->setQuery(OncekiAlisSatisSQL(b.tur, b.onEk, aktifStokID(), alis ? 1 : 0));
    SonucGoster(TFonkDB::Ac(b, *ds));
}

void TFrmStokListesi::BTNDepoDurumuClick()
{
    PnlDepoDurum->setVisible(!PnlDepoDurum->isVisible());
    // The query runs on opening only, because PanelleriYenile did not keep the hidden panel up to
    // date.
    if (PnlDepoDurum->isVisible())
        depoDurumuHesapla();
}

void TFrmStokListesi::BTNEskiAlisSatisClick()
{
    PnlEskiAlisSatis->setVisible(!PnlEskiAlisSatis->isVisible());
    if (!PnlEskiAlisSatis->isVisible())
        return;
    // Going back from the sales tab to tab 0 would emit currentChanged and load the purchases, and
    // the call below would load them a second time. The blocker holds the signal until the
    // function returns.
    const QSignalBlocker sessiz(PCAlisSatis);
    PCAlisSatis->setCurrentIndex(0);
    alisSatisHesapla();
}

// ---------------------------------------------------------------- cards

void TFrmStokListesi::BTNYeniStokClick()
{
    // Without an installed card dialog the button does nothing.
    if (!Servis::FnkStokKartIslem.kurulu())
        return;
    Dataset* kart = Servis::FnkStokKartIslem(aktifStokID(), StKartYeniEkle);
    // The result may be null, closed or empty when no card was saved; yeni is then 0, and the
    // block that shows the new card alone is skipped.
    const int yeni = kart && kart->isOpen() && !kart->isEmpty() ? kart->field(QStringLiteral("StokID")).asInteger() : 0;
    FonkDB->AdoReLoadID(*AdoStokKart, QStringLiteral("StokID"), yeni);
    // Off the page: the new card alone, so that it is the one shown and chosen.
    if (yeni > 0 && aktifStokID() != yeni) {
        // The list now holds a single card and not a page, so the counter goes back to 1 and the
        // next search starts from the beginning.
        iSayfaNo = 1;
        const TBaglam b = AktifBaglam();
        ac(StokListesiKartSQL(yeni, b.tur, b.onEk));
        sayfaGoster();
    }
    PanelleriYenile();
}

void TFrmStokListesi::BTNStokDuzeltClick()
{
    // The id is taken before the dialog opens. The dialog's result is not needed, since the list
    // is reloaded anyway to show what was saved.
    const int id = aktifStokID();
    if (!Servis::FnkStokKartIslem.kurulu() || id == 0)
        return;
    Servis::FnkStokKartIslem(id, StKartDuzeltme);
    FonkDB->AdoReLoad(*AdoStokKart);
    PanelleriYenile();
}

void TFrmStokListesi::BTNStokSilClick()
{
    const int id = aktifStokID();
    if (id == 0 || !KontrolData)
        return;
    // Reloads only when the deletion was carried out; a refusal leaves the list as it is.
    if (KontrolData->SilStokKart(id))
        FonkDB->AdoReLoad(*AdoStokKart);
    PanelleriYenile();
}

void TFrmStokListesi::BTNAlisSatisClick()
{
    if (!Servis::FnkStokHareketIslem.kurulu())
        return;
    // The id is remembered before the movement dialog so that the reload can return to the same
    // card, whose remaining quantity may have changed.
    const int id = aktifStokID();
    Servis::FnkStokHareketIslem(0, 0, id, 0, SHGYeniEkle);
    FonkDB->AdoReLoadID(*AdoStokKart, QStringLiteral("StokID"), id);
    PanelleriYenile();
}

void TFrmStokListesi::BTNDisaAktarClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxStokListesi);
}

void TFrmStokListesi::BTNExcelClick()
{
    // Shows or hides the Excel tab in turn. Its index is looked up from the widget, and hiding it
    // brings the list back to the front.
    const int i = PageControl1->indexOf(TabExcel);
    const bool goster = !PageControl1->isTabVisible(i);
    PageControl1->setTabVisible(i, goster);
    PageControl1->setCurrentIndex(goster ? i : 0);
}

void TFrmStokListesi::BTNKapatClick()
{
    // mrCancel tells the caller that no card was chosen; AdoStokKart still holds the list and not
    // a choice.
    closeWithResult(vn::ui::mrCancel);
}

// ---------------------------------------------------------------- bulk update

void TFrmStokListesi::BTNGuncelleClick()
{
    // Bulk updates are for the main account. Any other account gets the message, and the panel is
    // hidden in case it was still open.
    if (!AktifBaglam().anaHesap) {
        PnlTopluGuncelle->hide();
        vn::ui::Dialogs::message(TopluGuncellemeYetkiMesaji());
        return;
    }
    PnlTopluGuncelle->setVisible(!PnlTopluGuncelle->isVisible());
}

void TFrmStokListesi::BTNListeGuncelleClick()
{
    // Two separate confirmations, because the update cannot be undone. A no to either one leaves
    // before anything is read or written.
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("UYARI"),
                                QStringLiteral("ÖNEMLİ UYARI! Bu yaptığınız işlem listelenen stokları günceller\n"
                                               "Seçilen kriterlere göre fiyatlar, kdv durumları.\n"
                                               "Yapılan değişikliğin geri alınması mümkün değildir.")))
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("UYARI"),
                                QStringLiteral("Listelenen Stok Kartlarını güncellemek istiyor musunuz.\n"
                                               "Seçilen kriterlere göre fiyatlar, kdv durumları.\n"
                                               "Yapılan değişikliğin geri alınması mümkün değildir.")))
        return;
    QList<int> idler;
    if (AdoStokKart->isOpen()) {
        // Rows may not all have been fetched yet, so the rest is read first; otherwise cards
        // further down would be left out. The update covers the cards in the current list, not the
        // whole stock.
        AdoStokKart->fetchAll();
        // The column number is looked up once, and valueAt then reads by row and column, so the
        // loop does not have to step the dataset's current row.
        const int c = AdoStokKart->field(QStringLiteral("StokID")).index();
        for (int r = 0; r < AdoStokKart->rowCount(); ++r)
            idler << AdoStokKart->valueAt(r, c).toInt();
    }
    // Untouched controls give 0 percent, KDVHicbirSey and rate 0, so a setting the user leaves
    // alone asks for no change.
    TStokTopluGuncelleme g;
    g.AlisYuzde = EdtAlisYuzde->value();
    g.SatisYuzde = EdtSatisYuzde->value();
    g.PerakendeYuzde = EdtPerakendeYuzde->value();
    g.AlisKDV = EdtAlisKDV->currentData().toInt();
    g.SatisKDV = EdtSatisKDV->currentData().toInt();
    g.PerakendeKDV = EdtPerakendeKDV->currentData().toInt();
    g.KDVOran = EdtKDVOran->value();
    const TDegerSonuc<int> s = StokTopluGuncelle(AktifBaglam(), idler, g);
    // Success is the list's new values; only a refusal or a failure is told.
    if (!s.tamam())
        SonucGoster(s);
    // The reload follows a failure as well, so the list shows what the database really holds.
    FonkDB->AdoReLoad(*AdoStokKart);
}

// ---------------------------------------------------------------- prints

void TFrmStokListesi::Yazdir(int rapor)
{
    // An unknown report number, no print designer or a list that is not open ends the call before
    // any dataset is touched.
    if (rapor < 0 || rapor >= YazdirSayisi() || !FrmYazdirDizayn || !AdoStokKart->isOpen())
        return;
    const TBaglam b = AktifBaglam();
    // Just the detailed report needs the movements of the current card, so the other prints are
    // spared this query.
    if (rapor == kAyrintiliRapor) {
        AdoStokHareket->close();
        AdoStokHareket->setQuery(StokHareketleriSQL(b.tur, b.onEk, aktifStokID()));
        SonucGoster(TFonkDB::Ac(b, *AdoStokHareket));
        BTNDepoDurumuClick();
    }
    if (rapor == kTekliBarkod) {
        const TStokEtiketler e = StokEtiketleri(*AdoStokKart);
        // The old labels are removed first, or a second print would repeat those of the first. The
        // fields are set before the rows, whose values follow the same order.
        stkBarkodList->clear();
        stkBarkodList->setFields(e.alanlar);
        for (const QVariantList& satir : e.satirlar)
            stkBarkodList->addRow(satir);
    }
    // This call and the one with false at the end are a pair around the print. The second stands
    // outside the if, so it also runs when the template could not be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokListesi, *AdoStokKart, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QString::fromUtf8(kSlBaskilar[rapor].sablon))) {
        // The templates find their data under these names, so a rename here needs the same change
        // in the .fr3 files. Every report gets all four sources, whichever of them it uses.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokListe_StokKart"), AdoStokKart);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokListe_DepoDurum"), AdoDepoDurum);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokListe_StokHareket"), AdoStokHareket);
        FrmYazdirDizayn->frxReport1.setDataSource(QStringLiteral("stk_barkodList"), stkBarkodList);
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokListesi, *AdoStokKart, QString(), false);
}
