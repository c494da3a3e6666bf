/*
 * Searches the account cards, lets the user pick one or tick several, and leaves the result for
 * the caller. The controls are gathered into search options, turned into a query and opened in
 * ADOCariSec, which feeds the grid, the report and the balance filler m_bakiye. Applying first
 * copies the ticked rows to lstSelectList, then narrows ADOCariSec to the focused card, and
 * CBCariSecimOK tells whether one was found. Adding and editing cards is handed to the
 * CariProfilGoster hook. FormShow resets part of the filters, searches, and only then loads the
 * grid layout.
 */
#include "accounts/FrmCariKartSec.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/CariBakiyeDolgusu.h"
#include "accounts/KategoriKutusu.h"
#include "core/Baglam.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFrmCariKartSec* FrmCariKartSec = nullptr;
// Called with (0, true) to add a card and (CariID, false) to edit one; when adding, the return
// value is the new CariID. While it is empty, the add and edit buttons stay disabled.
std::function<int(int, bool)> TFrmCariKartSec::CariProfilGoster;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// Fields shown with the amount format of the settings.
constexpr const char* kTutarAlanlari[] = {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi"};

// Name of the check column, which is not a dataset field; it is shown or hidden by this name
// according to m_cokluSecim.
const QString kIsaretSutunu = QStringLiteral("TumunuSec");
const QString kTutarToplamFormati = QStringLiteral("###,###,###.00");

}  // namespace

TFrmCariKartSec::TFrmCariKartSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariKartSec"));
    setWindowTitle(QStringLiteral("Cari Hesap Kartı Seçin"));
    resize(1000, 640);

    ADOCariSec = new Dataset(nullptr, this);
    ADOCariSec->setObjectName(QStringLiteral("ADOCariSec"));
    ADOCariSec->setName(QStringLiteral("ADOCariSec"));
    // The fields are defined before any query runs, because FormShow sets their display formats
    // and the search builds its field list from them while the dataset may still be closed.
    ADOCariSecAlanlari(*ADOCariSec);
    // The cards show at once; their balances follow for the rows read.
    m_bakiye = new TCariBakiyeDolgusu(*ADOCariSec, [] { return AktifBaglam(); }, this);
    connect(m_bakiye, &TCariBakiyeDolgusu::hataOldu, this, [](const QString& m) { SonucGoster(TSonuc::Hatali(m)); });

    // ---- search options
    Arama = new TCariAramaPaneli({QStringLiteral("CARİ HESAP BUL")}, this);
    // Shortcuts to controls that belong to the panel; AramaSecenekleri reads them through
    // Arama->Oku.
    EdtAraBul = Arama->EdtAraBul;
    btnCariBul = Arama->btnCariBul;
    CbAraUnvan = Arama->CbAraUnvan;
    CBAraYetkili = Arama->CBAraYetkili;
    CbAraSehir = Arama->CbAraSehir;
    CBAraIlce = Arama->CBAraIlce;
    CBAraCariKoduTXT = Arama->CBAraCariKoduTXT;
    CBAraAdres = Arama->CBAraAdres;

    RDKimler = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDKimler", QStringLiteral("Kimler Görüntülensin"));
    RDKimler->setItems({QStringLiteral("Cari Hesap Kartları"), QStringLiteral("Personeller")});
    RDKimler->setColumns(2);
    RDKimler->setItemIndex(0);

    CBSikKullanilan = vn::ui::namedCheck(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBEskiCarileriGoster =
        vn::ui::namedCheck(this, "CBEskiCarileriGoster", QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    CBDevirCariHesapGoster = vn::ui::namedCheck(this, "CBDevirCariHesapGoster", QStringLiteral("Devir Cari Hesabı Göster"));
    CBGruplaHesapTuru = vn::ui::namedCheck(this, "CBGruplaHesapTuru", QStringLiteral("Hesap Türü Grup Olarak Listele"));
    CBKategoriAraAktif = vn::ui::namedCheck(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategori = vn::ui::named<TKategoriKutusu>(this, "EdtKategori");
    EdtKategori->setMinimumWidth(200);

    GBAraBakiyeDurum =
        vn::ui::named<vn::ui::DbRadioGroup>(this, "GBAraBakiyeDurum", QStringLiteral("Bakiye Durumu Seçenekleri"));
    // The order matters: AramaSecenekleri casts the item index straight to TBakiyeDurumu, so a new
    // or moved item must match the enum.
    GBAraBakiyeDurum->setItems({QStringLiteral("Borç Kalanı Verenler"), QStringLiteral("Alacak Kalanı Verenler"),
                                QStringLiteral("Bakiyesi Sıfır Olanlar"), QStringLiteral("Bakiyesi Sıfır OlMAyanlar")});
    GBAraBakiyeDurum->setColumns(2);
    // The group's own check box switches the balance filter on and off.
    GBAraBakiyeDurum->setCheckable(true);
    GBAraBakiyeDurum->setChecked(false);

    // ---- the list
    cxCariKartSec1 = vn::ui::named<vn::ui::DataGrid>(this, "cxCariKartSec1");
    cxCariKartSec1->setDataset(ADOCariSec);
    // Built by hand and not with GridColumn::field, as no dataset field stands behind it; the grid
    // keeps the ticks and gives them back through checkedRows().
    GridColumn isaret;
    isaret.name = kIsaretSutunu;
    isaret.caption = QStringLiteral("Tümünü Seç");
    isaret.isCheck = true;
    isaret.width = 95;
    cxCariKartSec1->addColumn(isaret);
    const auto sutun = [this](const char* alan, const QString& baslik, int genislik) {
        cxCariKartSec1->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
    };
    sutun("TTKategoriAdiTXT", QStringLiteral("Kategori "), 120);
    sutun("ChKoduTXT", QStringLiteral("Cari Kodu"), 90);
    sutun("Unvan", QStringLiteral("Firma Adı/Unvan"), 260);
    sutun("TBorcBakiyesi", QStringLiteral("Borç Bakiyesi"), 110);
    sutun("TAlacakBakiyesi", QStringLiteral("Alacak Bakiyesi"), 110);
    sutun("TBakiyeDurumTXT", QStringLiteral("Bakiye Durumu"), 90);
    for (const char* tel : {"Tel1", "Tel2", "Tel3", "Tel4"})
        sutun(tel, QLatin1String(tel), 110);
    cxCariKartSec1->setSummary(QStringLiteral("TBorcBakiyesi"), vn::ui::SummaryKind::Sum, kTutarToplamFormati);
    cxCariKartSec1->setSummary(QStringLiteral("TAlacakBakiyesi"), vn::ui::SummaryKind::Sum, kTutarToplamFormati);
    cxCariKartSec1->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter in the list applies the choice whichever column has the focus.
    cxCariKartSec1->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });

    // ---- buttons
    BTNCariEkle = vn::ui::named<QPushButton>(this, "BTNCariEkle", QStringLiteral("  YENİ CARİ EKLE  "));
    BTNCariDuzelt = vn::ui::named<QPushButton>(this, "BTNCariDuzelt", QStringLiteral("  CARİYİ DÜZELT  "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    PMYazdir->addAction(QStringLiteral("Cari Hesap Kartları (Dikey)"), this, &TFrmCariKartSec::mYazdirDikeyClick);
    PMYazdir->addAction(QStringLiteral("Cari Hesap Kartları (Yatay)"), this, &TFrmCariKartSec::mYazdirYatayClick);
    BTNYazdir->setMenu(PMYazdir);
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral(" SEÇİMİ UYGULA "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    // ---- layout
    auto* kategori = new QHBoxLayout;
    kategori->addWidget(CBKategoriAraAktif);
    kategori->addWidget(EdtKategori, 1);
    auto* bayraklar = new QGridLayout;
    bayraklar->addWidget(CBSikKullanilan, 0, 0);
    bayraklar->addWidget(CBEskiCarileriGoster, 1, 0);
    bayraklar->addWidget(CBDevirCariHesapGoster, 0, 1);
    bayraklar->addWidget(CBGruplaHesapTuru, 1, 1);
    bayraklar->addLayout(kategori, 2, 0, 1, 2);
    auto* secenekler = new QHBoxLayout;
    secenekler->addWidget(RDKimler);
    secenekler->addLayout(bayraklar, 1);
    secenekler->addWidget(GBAraBakiyeDurum);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNCariEkle);
    dugmeler->addWidget(BTNCariDuzelt);
    dugmeler->addWidget(BTNYazdir);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Arama);
    ana->addLayout(secenekler);
    ana->addWidget(cxCariKartSec1, 1);
    ana->addLayout(dugmeler);

    connect(btnCariBul, &QPushButton::clicked, this, &TFrmCariKartSec::btnCariBulClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmCariKartSec::BTNSecimiUygulaClick);
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmCariKartSec::BTNCariEkleClick);
    connect(BTNCariDuzelt, &QPushButton::clicked, this, &TFrmCariKartSec::BTNCariDuzeltClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmCariKartSec::BTNKapatClick);
    connect(CBGruplaHesapTuru, &QCheckBox::clicked, this, &TFrmCariKartSec::CBGruplaHesapTuruClick);
    // Connected after the first setItemIndex above, so building the form starts no search.
    connect(RDKimler, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] { btnCariBulClick(); });

    // Keys: in the search text Enter searches and goes to the list, F6
    // searches; elsewhere F6 goes to the search text.
    const auto araVeListeye = [this] {
        btnCariBulClick();
        cxCariKartSec1->view()->setFocus();
    };
    // Return is the main key and Enter the one on the keypad; Qt reports them separately.
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_F6, [this] { btnCariBulClick(); }, vn::ui::KeyPolicy::AnyModifiers, EdtAraBul);
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); });
    // A shortcut would still work with its button hidden, so the handler checks both states:
    // tekSecimYap hides the buttons, yetkiUygula disables them.
    addKey(Qt::Key_F3, [this] {
        if (BTNCariEkle->isEnabled() && !BTNCariEkle->isHidden())
            BTNCariEkleClick();
    });
    addKey(Qt::Key_F4, [this] {
        if (BTNCariDuzelt->isEnabled() && !BTNCariDuzelt->isHidden())
            BTNCariDuzeltClick();
    });
    // Goes through the close button's method, so that CBCariSecimOK is cleared here too.
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmCariKartSec::~TFrmCariKartSec() = default;

// Takes the dataset as a parameter, so another one can be given the same fields as this list. The
// two flags are combined as bits.
void TFrmCariKartSec::ADOCariSecAlanlari(Dataset& ds)
{
    TCariKartArama::AlanlariTanimla(ds, CAKategoriAgaci | CAAnaCari);
}

bool TFrmCariKartSec::CariSaltOkunur()
{
    // Only this exact value means read only; with another value the user may add and edit.
    return AktifKullaniciYetkisi(QStringLiteral("ScrYetkiCari")) == QLatin1String("SALTOKUNUR");
}

// Turns the picker into a single choice one without card editing or printing. The column is hidden
// here, but the saved layout could bring it back, so FormShow applies m_cokluSecim again after
// loading.
void TFrmCariKartSec::tekSecimYap()
{
    m_cokluSecim = false;
    cxCariKartSec1->setColumnVisible(kIsaretSutunu, false);
    BTNCariEkle->hide();
    BTNCariDuzelt->hide();
    BTNYazdir->hide();
}

// ---------------------------------------------------------------- showing

void TFrmCariKartSec::FormShow()
{
    {
        // One search below, not one more for the reset of the choice.
        const QSignalBlocker b(RDKimler);
        RDKimler->setItemIndex(0);
    }
    // The categories are refilled at each show, and the category and balance filters start
    // switched off. The check boxes not reset here, such as CBSikKullanilan, keep their state from
    // the last show.
    EdtKategori->doldur(KatCariKart2);
    CBKategoriAraAktif->setChecked(false);
    GBAraBakiyeDurum->setChecked(false);
    GBAraBakiyeDurum->setItemIndex(-1);
    // Stays false until a choice is applied, so closing the window in another way reads as no
    // choice.
    CBCariSecimOK = false;
    SiralamaTXT = QStringLiteral(" Unvan");
    // The amount format before the search, so that the list opens with it.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : kTutarAlanlari)
        ADOCariSec->field(QLatin1String(alan)).displayFormat = format;
    btnCariBulClick();
    EdtAraBul->setFocus();
    yetkiUygula();
    if (Fonk)
        Fonk->CxIniKaydetYukleBand(*cxCariKartSec1, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Both pickers share the layout file; the check column is each one's own.
    cxCariKartSec1->setColumnVisible(kIsaretSutunu, m_cokluSecim);
    // Grouping is set last, so the check box decides it and not the layout just loaded.
    CBGruplaHesapTuruClick();
}

void TFrmCariKartSec::FormClose()
{
    // A closed picker reads no more balances in the caller's time.
    m_bakiye->Durdur();
    if (Fonk)
        Fonk->CxIniKaydetYukleBand(*cxCariKartSec1, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Run at each show, as both the user's right and the hook may have changed since the form was
// built. The tooltip appears only when the hook is empty; a read only user gets disabled buttons
// without one.
void TFrmCariKartSec::yetkiUygula()
{
    const bool yazabilir = !CariSaltOkunur();
    const bool editor = static_cast<bool>(CariProfilGoster);
    for (QPushButton* b : {BTNCariEkle, BTNCariDuzelt}) {
        b->setEnabled(yazabilir && editor);
        b->setToolTip(editor ? QString() : QStringLiteral("Bu bölüm henüz kullanılamıyor."));
    }
}

// ---------------------------------------------------------------- search

TCariAramaSecenekleri TFrmCariKartSec::AramaSecenekleri() const
{
    TCariAramaSecenekleri s;
    Arama->Oku(s);
    // No selection (-1) counts as the account cards, the same as index 0.
    s.Kimler = RDKimler->itemIndex() == 1 ? 1 : 0;
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    s.DevirCariHesapGoster = CBDevirCariHesapGoster->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    s.KatID = EdtKategori->secili();
    // The box ticked without a choice filters nothing.
    const int durum = GBAraBakiyeDurum->itemIndex();
    // With the box ticked and item 2 chosen, the cast gives the enum value 2 if it lies within the
    // range; an index of -1 or an unticked box gives BDYok.
    s.BakiyeDurumu = GBAraBakiyeDurum->isChecked() && durum >= BDBorcKalani && durum <= BDSifirDegil
                         ? TBakiyeDurumu(durum)
                         : BDYok;
    s.Siralama = SiralamaTXT;
    // Asks for a query that leaves the balances to m_bakiye, so the cards need not wait for them.
    s.BakiyeSonra = true;
    return s;
}

// The one way the list is opened: full searches and single card queries both pass here and share
// m_sonSorgu. A failure is shown to the user by SonucGoster.
bool TFrmCariKartSec::ac(const vn::db::Query& q)
{
    return SonucGoster(FonkDB->fnkListeAc(*ADOCariSec, q, m_sonSorgu, QStringLiteral("CariID")));
}

// Gives 0 when the list is closed or empty, so callers can ask without checking the dataset first.
int TFrmCariKartSec::aktifCariID() const
{
    if (!ADOCariSec->isOpen() || ADOCariSec->isEmpty())
        return 0;
    return ADOCariSec->field(QStringLiteral("CariID")).asInteger();
}

// The full search behind the button, Enter, F6, the change of RDKimler, each show and the return
// from editing a card.
void TFrmCariKartSec::btnCariBulClick()
{
    vn::ui::WaitCursor imlec;
    // Opening replaces the rows, which clears every check.
    const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(AktifBaglam(), AramaSecenekleri(), AdoAlanListesi(*ADOCariSec));
    // A category tree that could not be read is told; the category itself still filters.
    SonucGoster(q);
    ac(q.deger);
}

void TFrmCariKartSec::CBGruplaHesapTuruClick()
{
    // Groups by the category name column; unticked, an empty column name is passed.
    cxCariKartSec1->setGroupColumn(CBGruplaHesapTuru->isChecked() ? QStringLiteral("TTKategoriAdiTXT") : QString());
}

// ---------------------------------------------------------------- apply and close

void TFrmCariKartSec::BTNSecimiUygulaClick()
{
    // The ticks are collected before the query below, which replaces the rows and clears them.
    // Ticked rows with CariID 12 and 40 give two entries, "12" and "40", each with its Unvan as
    // the only extra value. In single choice mode the list stays empty.
    lstSelectList.clear();
    if (m_cokluSecim && ADOCariSec->isOpen()) {
        // Column positions are looked up once, and the values are then read by row number, so the
        // focused row is still the current one for aktifCariID below.
        const int cariSutun = ADOCariSec->field(QStringLiteral("CariID")).index();
        const int unvanSutun = ADOCariSec->field(QStringLiteral("Unvan")).index();
        for (int satir : cxCariKartSec1->checkedRows())
            lstSelectList.append({ADOCariSec->valueAt(satir, cariSutun).toString(),
                                  {ADOCariSec->valueAt(satir, unvanSutun).toString()}});
    }
    // The focused row is the choice, checked or not.
    const TBaglam b = AktifBaglam();
    // Leaves only the chosen card in ADOCariSec, where the caller can read its fields.
    ac(TCariKartArama::TekKartSQL(aktifCariID(), AdoAlanListesi(*ADOCariSec), b.tur, b.onEk));
    // The window closes with mrOk even when no card was found, so a caller has to check this flag
    // as well as the result.
    CBCariSecimOK = ADOCariSec->isOpen() && !ADOCariSec->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmCariKartSec::BTNKapatClick()
{
    CBCariSecimOK = false;
    closeWithResult(vn::ui::mrCancel);
}

// ---------------------------------------------------------------- cards

void TFrmCariKartSec::BTNCariEkleClick()
{
    if (!CariProfilGoster)
        return;
    const int yeni = CariProfilGoster(0, true);
    // The list then holds just the new card, whatever the filters say; the next search brings the
    // others back. A result of 0 or less leaves the list as it was.
    if (yeni > 0) {
        const TBaglam b = AktifBaglam();
        ac(TCariKartArama::TekKartSQL(yeni, AdoAlanListesi(*ADOCariSec), b.tur, b.onEk));
    }
}

void TFrmCariKartSec::BTNCariDuzeltClick()
{
    // Remembered before the search, which replaces the rows. An edited card may no longer match
    // the filters, for instance after a change of category; the cursor then goes to the first row.
    const int id = aktifCariID();
    if (!CariProfilGoster || id == 0)
        return;
    CariProfilGoster(id, false);
    btnCariBulClick();
    if (ADOCariSec->isOpen() && !ADOCariSec->locate(QStringLiteral("CariID"), id))
        ADOCariSec->first();
}

// ---------------------------------------------------------------- printing

void TFrmCariKartSec::yazdir(const QString& sablon)
{
    // Without the designer or the template nothing is fetched, so a failed print does not cost the
    // reading of the whole list.
    if (!FrmYazdirDizayn || !FrmYazdirDizayn->LoadFromFile(sablon))
        return;
    ADOCariSec->fetchAll();  // every balance before the report reads them
    // The report receives the same dataset the grid shows, so it prints the cards of the last
    // search or the single card opened after adding one.
    FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("CariHesapSec"), ADOCariSec);
    FrmYazdirDizayn->ShowReport();
}

void TFrmCariKartSec::mYazdirDikeyClick()
{
    yazdir(QStringLiteral("CariSec-Liste1.fr3"));
}

void TFrmCariKartSec::mYazdirYatayClick()
{
    yazdir(QStringLiteral("CariSec-Liste1-yatay.fr3"));
}
