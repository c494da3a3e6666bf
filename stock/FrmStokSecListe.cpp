/*
 * Runs a modal, paged stock list that ends with just the chosen card in its data set. The widgets
 * are gathered into one options record, which becomes a query, and a page of its rows is loaded
 * into AdoStokSec; the page buttons change iSayfaNo and run the same search again. Choosing a row
 * replaces the page by a query for that single card, and CBStokDegistirOnay tells the caller
 * whether a card came back. FormShow resets the page, the order and that flag before the first
 * search, so the caller's text and field have to be in the widgets before the window is shown.
 */
#include "stock/FrmStokSecListe.h"
#include "core/ui/SonucGoster.h"
#include "core/Baglam.h"

#include "core/ui/FAktarGridForm.h"
#include "core/FonkDB.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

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

TFrmStokSecListe* FrmStokSecListe = nullptr;
// The hook is static, so one installation serves all instances of the window. It starts empty, and
// calling an empty std::function throws, which is why the handlers test it before they use it.
std::function<int(int, int)> TFrmStokSecListe::StokKartIslem;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The mode values of the card dialog.
constexpr int kKartDuzeltme = 1;
constexpr int kKartYeniEkle = 2;

QCheckBox* stokSecenegi(QWidget* parent, const char* ad, const QString& baslik)
{
    return vn::ui::named<QCheckBox>(parent, ad, baslik);
}

// Prices, quantities and balances shown with the amount format.
constexpr const char* kTutarSutunlari[] = {"HSB_MikKalanStok", "SatisFiyat1", "AlisFiyat1", "SatisFiyatPerakende"};

}  // namespace

// Builds the widgets, the layout, the signals and the keys, but loads no rows; the first query
// runs in FormShow. The data set is created first because the grid is attached to it further down.
TFrmStokSecListe::TFrmStokSecListe(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokSecListe"));
    setWindowTitle(QStringLiteral("LİSTEDEN STOK SEÇ"));
    resize(1100, 680);

    AdoStokSec = new Dataset(nullptr, this);
    AdoStokSec->setObjectName(QStringLiteral("AdoStokSec"));
    AdoStokSec->setName(QStringLiteral("AdoStokSec"));

    // ---- search
    EdtAraBul = vn::ui::named<QLineEdit>(this, "EdtAraBul");
    BTNStokBul = vn::ui::named<QPushButton>(this, "BTNStokBul", QStringLiteral("STOK BUL"));
    RBStokAdi = vn::ui::named<QRadioButton>(this, "RBStokAdi", QStringLiteral("Stok Adı Ara"));
    RBBarkod = vn::ui::named<QRadioButton>(this, "RBBarkod", QStringLiteral("Barkod Ara"));
    RBStokKodu = vn::ui::named<QRadioButton>(this, "RBStokKodu", QStringLiteral("Stok Kodu Ara"));
    RBStokAdi->setChecked(true);
    BTNGeri = vn::ui::named<QPushButton>(this, "BTNGeri", QStringLiteral("<<"));
    BTNIleri = vn::ui::named<QPushButton>(this, "BTNIleri", QStringLiteral(">>"));
    LblSayfa = vn::ui::named<QLabel>(this, "LblSayfa");

    CBEskiStoklariGoster = stokSecenegi(this, "CBEskiStoklariGoster", QStringLiteral("Eski Stokları Göster"));
    CBSikKullanilan = stokSecenegi(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Stok Kartlarını Listele"));
    CBKategoriAraAktif = stokSecenegi(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriList = vn::ui::named<QComboBox>(this, "EdtKategoriList");
    EdtKategoriList->setMinimumWidth(200);
    CBKategoriGrupla = stokSecenegi(this, "CBKategoriGrupla", QStringLiteral("Kategorileri Gruplandır"));
    CBMiktarAraAktif = stokSecenegi(this, "CBMiktarAraAktif", QStringLiteral("Stok Miktarı"));
    EdtBulStkMikBK = vn::ui::named<QComboBox>(this, "EdtBulStkMikBK");
    // The item data is the comparison operator itself and the visible word is only its label.
    // Choosing "Büyüktür" with 10 in the spin box gives AramaSecenekleri the operator ">" and the
    // amount 10.
    EdtBulStkMikBK->addItem(QStringLiteral("Eşittir"), QStringLiteral("="));
    EdtBulStkMikBK->addItem(QStringLiteral("Büyüktür"), QStringLiteral(">"));
    EdtBulStkMikBK->addItem(QStringLiteral("Küçüktür"), QStringLiteral("<"));
    EdtBulStokMiktar = vn::ui::named<QSpinBox>(this, "EdtBulStokMiktar");
    // A QSpinBox goes from 0 to 99 unless told otherwise, so without this line larger amounts and
    // negative balances could not be typed.
    EdtBulStokMiktar->setRange(-999999999, 999999999);

    // ---- the list
    cxStokSecListe1 = vn::ui::named<vn::ui::DataGrid>(this, "cxStokSecListe1");
    cxStokSecListe1->setDataset(AdoStokSec);
    // Adds a column by field name. The name has to match a field of the query result, and some of
    // these names are used again as plain strings: kTutarSutunlari formats by them and
    // gruplamaUygula groups by TTKategoriTreeTXT.
    const auto sutun = [this](const char* alan, const QString& baslik, int genislik) {
        cxStokSecListe1->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
    };
    sutun("TTKategoriTreeTXT", QStringLiteral("Kategori"), 120);
    sutun("StokKoduTXT", QStringLiteral("Stok Kodu"), 100);
    sutun("Barkod", QStringLiteral("Barkod"), 120);
    sutun("StokAdi", QStringLiteral("Stok Adı"), 280);
    sutun("StokBirim", QStringLiteral("Birim"), 60);
    sutun("HSB_MikKalanStok", QStringLiteral("Kalan Miktar"), 90);
    sutun("SatisFiyat1", QStringLiteral("Satış Fiyatı"), 90);
    sutun("AlisFiyat1", QStringLiteral("Alış Fiyatı"), 90);
    sutun("SatisFiyatPerakende", QStringLiteral("Perakende Fiyatı"), 100);
    sutun("KDVOran", QStringLiteral("KDV %"), 50);
    sutun("TTLimitDurumTXT", QStringLiteral("Limit Durumu"), 100);
    cxStokSecListe1->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter in the list does the same as the button and the double click, so the three ways of
    // choosing share one method.
    cxStokSecListe1->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });

    // ---- buttons
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("  SEÇİMİ UYGULA  "));
    BTNYeniStok = vn::ui::named<QPushButton>(this, "BTNYeniStok", QStringLiteral("YENİ STOK"));
    BTNStokDuzelt = vn::ui::named<QPushButton>(this, "BTNStokDuzelt", QStringLiteral("STOK DÜZELT"));
    BTNStokSil = vn::ui::named<QPushButton>(this, "BTNStokSil", QStringLiteral(" STOK SİL "));
    BTNDisaAktar = vn::ui::named<QPushButton>(this, "BTNDisaAktar", QStringLiteral(" DIŞA AKTAR "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("    KAPAT    "));

    // ---- layout
    auto* ara = new QHBoxLayout;
    ara->addWidget(new QLabel(QStringLiteral("Aranacak Kelime :"), this));
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(BTNStokBul);
    ara->addWidget(BTNGeri);
    ara->addWidget(LblSayfa);
    ara->addWidget(BTNIleri);
    auto* alanlar = new QHBoxLayout;
    // The three buttons share the window as parent, and Qt keeps radio buttons with the same
    // parent exclusive, so no button group is needed. Moving one to another parent would take it
    // out of that set.
    for (QRadioButton* rb : {RBStokAdi, RBBarkod, RBStokKodu})
        alanlar->addWidget(rb);
    alanlar->addStretch();
    auto* secenekler = new QGridLayout;
    secenekler->addWidget(CBEskiStoklariGoster, 0, 0);
    secenekler->addWidget(CBSikKullanilan, 1, 0);
    secenekler->addWidget(CBKategoriAraAktif, 0, 1);
    secenekler->addWidget(EdtKategoriList, 0, 2);
    secenekler->addWidget(CBKategoriGrupla, 1, 1);
    secenekler->addWidget(CBMiktarAraAktif, 0, 3);
    secenekler->addWidget(EdtBulStkMikBK, 0, 4);
    secenekler->addWidget(EdtBulStokMiktar, 0, 5);
    secenekler->setColumnStretch(6, 1);
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniStok, BTNStokDuzelt, BTNStokSil, BTNDisaAktar})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ara);
    ana->addLayout(alanlar);
    ana->addLayout(secenekler);
    ana->addWidget(cxStokSecListe1, 1);
    ana->addLayout(dugmeler);

    connect(BTNStokBul, &QPushButton::clicked, this, &TFrmStokSecListe::BTNStokBulClick);
    connect(BTNGeri, &QPushButton::clicked, this, &TFrmStokSecListe::BTNGeriClick);
    connect(BTNIleri, &QPushButton::clicked, this, &TFrmStokSecListe::BTNIleriClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmStokSecListe::BTNSecimiUygulaClick);
    connect(BTNYeniStok, &QPushButton::clicked, this, &TFrmStokSecListe::BTNYeniStokClick);
    connect(BTNStokDuzelt, &QPushButton::clicked, this, &TFrmStokSecListe::BTNStokDuzeltClick);
    connect(BTNStokSil, &QPushButton::clicked, this, &TFrmStokSecListe::BTNStokSilClick);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmStokSecListe::BTNDisaAktarClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokSecListe::BTNKapatClick);
    // Grouping only rearranges the rows already loaded, so this switch goes to gruplamaUygula
    // directly and starts no search.
    connect(CBKategoriGrupla, &QCheckBox::clicked, this, &TFrmStokSecListe::gruplamaUygula);
    // Choosing another category searches again, as closing the tree did.
    connect(EdtKategoriList, &QComboBox::activated, this, [this] { BTNStokBulClick(); });
    // The index that comes with the double click is dropped; the card is taken from the current
    // row of AdoStokSec.
    connect(cxStokSecListe1->view(), &QAbstractItemView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });

    // Keys: Enter in the search box searches and goes to the list, F6
    // searches there; elsewhere F6 goes to the search box and searches.
    const auto araVeListeye = [this] {
        // The search comes first and the focus second, so that the next Enter reaches the list and
        // chooses a card instead of searching again.
        BTNStokBulClick();
        cxStokSecListe1->view()->setFocus();
    };
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so
    // both are registered.
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_F6, [this] {
        EdtAraBul->setFocus();
        BTNStokBulClick();
    });
    // A key does not pass through the button, so the handler checks the enabled state itself. F3
    // and F4 therefore do nothing while the card dialog is not installed.
    addKey(Qt::Key_F3, [this] {
        if (BTNYeniStok->isEnabled())
            BTNYeniStokClick();
    });
    addKey(Qt::Key_F4, [this] {
        if (BTNStokDuzelt->isEnabled())
            BTNStokDuzeltClick();
    });
    // Esc in the list goes back to the search box; elsewhere it closes.
    addKey(Qt::Key_Escape, [this] { EdtAraBul->setFocus(); }, vn::ui::KeyPolicy::Exact, cxStokSecListe1->view());
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmStokSecListe::~TFrmStokSecListe() = default;

// The text and the field are set before showModal because FormShow searches with whatever the
// widgets hold. If the window is already visible, only the widgets are changed here and no search
// is started. The result is the flag that BTNSecimiUygulaClick sets, not the modal result.
bool TFrmStokSecListe::fnkStokBulSec(const QString& AramaTXT, const QString& iFieldName)
{
    EdtAraBul->setText(AramaTXT);
    if (iFieldName == QLatin1String("StokAdi"))
        RBStokAdi->setChecked(true);
    else if (iFieldName == QLatin1String("Barkod"))
        RBBarkod->setChecked(true);
    else if (iFieldName == QLatin1String("StokKoduTXT"))
        RBStokKodu->setChecked(true);
    if (!isVisible())
        showModal();
    return CBStokDegistirOnay;
}

// ---------------------------------------------------------------- showing

void TFrmStokSecListe::FormShow()
{
    // Each showing starts at page 1, by name, without the category and amount conditions. The
    // search text, the chosen field, the page size and the other check boxes keep their state from
    // the last time.
    iSayfaNo = 1;
    // A page size below 5, zero and negative values included, falls back to 50: 4 becomes 50,
    // while 5 is kept.
    if (iSayfaListeSayisi < 5)
        iSayfaListeSayisi = 50;
    SiralamaTXT = QStringLiteral(" StokAdi ASC");
    CBKategoriAraAktif->setChecked(false);
    CBMiktarAraAktif->setChecked(false);
    // Cleared before the user can act, so leaving the window without choosing returns false.
    CBStokDegistirOnay = false;
    // Refilling the combo box starts no search, because the search hangs on its activated signal,
    // which Qt emits only when the user picks an item.
    TFrmKategoriSec::KategoriComboDoldur(EdtKategoriList, KatStokKart1);
    // The hook is tested on each showing and not once in the constructor, so a dialog installed
    // later enables the two buttons the next time the window opens.
    const bool editor = static_cast<bool>(StokKartIslem);
    for (QPushButton* b : {BTNYeniStok, BTNStokDuzelt}) {
        b->setEnabled(editor);
        b->setToolTip(editor ? QString() : QStringLiteral("Bu bölüm henüz kullanılamıyor."));
    }
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxStokSecListe1, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // The mode and the formats are set after the stored layout is loaded, so these calls have the
    // last word. The format is read from the settings each time, and a changed setting shows at
    // the next opening.
    cxStokSecListe1->setMode(vn::ui::GridEditMode::ReadOnly);
    for (const char* sutun : kTutarSutunlari)
        cxStokSecListe1->setColumnFormat(QLatin1String(sutun), ProgramAyari().EdtSayiFormatTutar);
    // The search has to follow the resets and the layout above, since it reads the page number,
    // the order, the check boxes and the grid.
    BTNStokBulClick();
    EdtAraBul->setFocus();
}

// Writes the grid layout under the same file name that FormShow reads, so both have to go on using
// LayoutDosyasi.
void TFrmStokSecListe::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxStokSecListe1, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// ---------------------------------------------------------------- search

TStokAramaSecenekleri TFrmStokSecListe::AramaSecenekleri()
{
    // Copies the state of the widgets and the paging fields into one record and checks nothing.
    // Conditions that are switched off are filled in as well; their Aktif flag says whether they
    // count.
    TStokAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    // The stock name is the fallback, so a field is named even if no radio button were checked.
    s.AramaAlani = RBBarkod->isChecked()     ? QStringLiteral("Barkod")
                   : RBStokKodu->isChecked() ? QStringLiteral("StokKoduTXT")
                                             : QStringLiteral("StokAdi");
    s.EskiStoklariGoster = CBEskiStoklariGoster->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    // Without a current item the data is an invalid QVariant and toInt gives 0.
    s.KatID = EdtKategoriList->currentData().toInt();
    s.MiktarAraAktif = CBMiktarAraAktif->isChecked();
    s.MiktarKarsilastirma = EdtBulStkMikBK->currentData().toString();
    s.Miktar = EdtBulStokMiktar->value();
    s.Siralama = SiralamaTXT;
    s.SayfaNo = iSayfaNo;
    s.SayfaBoyu = iSayfaListeSayisi;
    // The grid contributes a condition of its own, so the result depends on the state of the grid
    // as well as on the search widgets.
    if (Fonk)
        s.EkKosul = Fonk->CxSorguSQLYap(*cxStokSecListe1);
    return s;
}

// Page searches and single-card queries both go through here, so their errors are shown in one
// place. The callers in this class ignore the returned value and look at isOpen and isEmpty
// instead.
bool TFrmStokSecListe::ac(const vn::db::Query& q)
{
    return SonucGoster(FonkDB->fnkListeAc(*AdoStokSec, q, m_sonSorgu, QStringLiteral("StokID")));
}

// Gives 0 when there is no current row. Editing and deleting stop at 0, while BTNYeniStokClick
// passes it on to the dialog.
int TFrmStokSecListe::aktifStokID() const
{
    if (!AdoStokSec->isOpen() || AdoStokSec->isEmpty())
        return 0;
    return AdoStokSec->field(QStringLiteral("StokID")).asInteger();
}

void TFrmStokSecListe::BTNStokBulClick()
{
    // Searches with the present iSayfaNo and does not go back to page 1 by itself, which lets the
    // two page buttons reuse this method after changing the number.
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    const TStokAramaSecenekleri s = AramaSecenekleri();
    // The category condition is built only when its check box is set; otherwise an empty string is
    // passed and the selection in the combo box has no effect.
    const QString kategori = s.KategoriAraAktif ? TFrmKategoriSec::fnkKategoriSQL_ID_Query(s.KatID) : QString();
    ac(TStokSecArama::AramaSQL(s, b.tur, b.onEk, kategori));
    // Past the last page: the next search starts again at the first.
    if (AdoStokSec->isOpen() && AdoStokSec->isEmpty())
        iSayfaNo = 1;
    gruplamaUygula();
    sayfaGoster();
}

void TFrmStokSecListe::BTNGeriClick()
{
    // Page 3 becomes 2, and page 1 stays 1 because qMax stops the 0. The search runs in both
    // cases.
    iSayfaNo = qMax(1, iSayfaNo - 1);
    BTNStokBulClick();
}

void TFrmStokSecListe::BTNIleriClick()
{
    // There is no upper limit, since the number of pages is not known here. Going past the end
    // shows itself as an empty result in BTNStokBulClick.
    ++iSayfaNo;
    BTNStokBulClick();
}

void TFrmStokSecListe::gruplamaUygula()
{
    // An empty column name stands for no grouping.
    cxStokSecListe1->setGroupColumn(CBKategoriGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
}

void TFrmStokSecListe::sayfaGoster()
{
    LblSayfa->setText(QStringLiteral("Sayfa: ") + QString::number(iSayfaNo));
}

// ---------------------------------------------------------------- choose and close

void TFrmStokSecListe::BTNSecimiUygulaClick()
{
    const TBaglam b = AktifBaglam();
    // The id is read from the current row before ac replaces the rows, so the two must not be
    // swapped. Afterwards AdoStokSec holds the chosen card alone, and the flag depends on whether
    // the query returned a row.
    ac(TStokSecArama::TekKartSQL(aktifStokID(), b.tur, b.onEk));
    CBStokDegistirOnay = AdoStokSec->isOpen() && !AdoStokSec->isEmpty();
    // The window closes with mrOk even if no card was found, so a caller has to go by
    // CBStokDegistirOnay.
    closeWithResult(vn::ui::mrOk);
}

void TFrmStokSecListe::BTNKapatClick()
{
    // AdoStokSec keeps the rows of the list here, so its current row is not a choice. The flag is
    // still false from FormShow.
    closeWithResult(vn::ui::mrCancel);
}

// ---------------------------------------------------------------- cards

void TFrmStokSecListe::BTNYeniStokClick()
{
    if (!StokKartIslem)
        return;
    // The current card goes along as the first argument, or 0 if the list is empty. The dialog
    // returns the new id, or 0 when nothing was saved.
    const int yeni = StokKartIslem(aktifStokID(), kKartYeniEkle);
    FonkDB->AdoReLoadID(*AdoStokSec, QStringLiteral("StokID"), yeni);
    // Off the page: the new card alone, so that Enter chooses it.
    if (yeni > 0 && aktifStokID() != yeni) {
        // A new card may sort onto a page that is not loaded. With page 1 on screen and the card
        // belonging on page 7, the reload cannot stand on it, so the list is replaced by that one
        // card. The test for yeni > 0 keeps the list when the dialog was cancelled.
        iSayfaNo = 1;
        const TBaglam b = AktifBaglam();
        ac(TStokSecArama::TekKartSQL(yeni, b.tur, b.onEk));
        sayfaGoster();
    }
}

void TFrmStokSecListe::BTNStokDuzeltClick()
{
    const int id = aktifStokID();
    if (!StokKartIslem || id == 0)
        return;
    // The returned id is not looked at, so the list is reloaded whether or not the dialog saved
    // something.
    StokKartIslem(id, kKartDuzeltme);
    FonkDB->AdoReLoad(*AdoStokSec);
}

void TFrmStokSecListe::BTNStokSilClick()
{
    const int id = aktifStokID();
    if (id == 0 || !KontrolData)
        return;
    // The rows are read again only after a successful delete; otherwise the list stays as it is.
    if (KontrolData->SilStokKart(id))
        FonkDB->AdoReLoad(*AdoStokSec);
}

void TFrmStokSecListe::BTNDisaAktarClick()
{
    // The export gets the grid and not the data set, so it can work from the columns as they are
    // shown.
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxStokSecListe1);
}
