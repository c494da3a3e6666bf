/*
 * Lets the user pick one service or expense card from a searchable list and reports to the caller
 * whether a card was picked. fnkStokBulSec fills the search controls and shows the window modally;
 * FormShow then clears the result flag and runs the first search. Each search turns the controls
 * into options, the options into a query, and loads the rows into AdoStokSec, which the grid
 * displays. Applying the choice reloads AdoStokSec with just the chosen card and sets
 * CBStokDegistirOnay, the value fnkStokBulSec returns once the window has closed.
 */
#include "stock/FrmHizmetSecListe.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/KategoriKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/HizmetKartiKurali.h"
#include "stock/StokBakiyeSQL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmHizmetSecListe* FrmHizmetSecListe = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

// Builds the widgets, columns, layout and key bindings but runs no query; the first rows arrive
// with FormShow.
TFrmHizmetSecListe::TFrmHizmetSecListe(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmHizmetSecListe"));
    setWindowTitle(QStringLiteral("HİZMET / MASRAF LİSTESİ (Gelir Gider Kartları)"));
    resize(1000, 600);

    // Parented to the form, so Qt deletes it with the form. It is read-only because cards are
    // added and changed through FrmStokKartEkleDuzelt, after which the list is reloaded.
    AdoStokSec = new Dataset(nullptr, this);
    AdoStokSec->setObjectName(QStringLiteral("AdoStokSec"));
    AdoStokSec->setName(QStringLiteral("AdoStokSec"));
    AdoStokSec->setReadOnly(true);

    // ---- search
    cbIslemKodu = vn::ui::named<QComboBox>(this, "cbIslemKodu");
    // The order of these two items matters: the index itself serves as the IslemKodu value, 0 for
    // income and 1 for expense, in both fnkStokBulSec and AramaSecenekleri.
    cbIslemKodu->addItem(QStringLiteral("Verilen Hizmet (Gelir)"));
    cbIslemKodu->addItem(QStringLiteral("Alınan Hizmet (Gider)"));
    EdtAraBul = vn::ui::named<QLineEdit>(this, "EdtAraBul");
    BTNStokBul = vn::ui::named<QPushButton>(this, "BTNStokBul", QStringLiteral("H/M BUL"));
    RBStokAdi = vn::ui::named<QRadioButton>(this, "RBStokAdi", QStringLiteral("Stok Adı Ara"));
    RBBarkod = vn::ui::named<QRadioButton>(this, "RBBarkod", QStringLiteral("Barkod Ara"));
    RBStokKodu = vn::ui::named<QRadioButton>(this, "RBStokKodu", QStringLiteral("Stok Kodu Ara"));
    // Radio buttons with the same parent exclude each other in Qt, so with one ticked at the start
    // exactly one search field is chosen from then on.
    RBStokAdi->setChecked(true);
    EdtListeSayisi = vn::ui::named<QLineEdit>(this, "EdtListeSayisi");
    EdtListeSayisi->setText(QString::number(kHizmetSecListeSayisi));
    EdtListeSayisi->setMaximumWidth(60);
    CBMiktarAraAktif = vn::ui::namedCheck(this, "CBMiktarAraAktif", QStringLiteral("Stok Miktarı"));
    EdtBulStkMikBK = vn::ui::named<QComboBox>(this, "EdtBulStkMikBK");
    // The operator travels as item data and AramaSecenekleri reads only that, so the visible words
    // can change without affecting the query.
    EdtBulStkMikBK->addItem(QStringLiteral("Eşittir"), QStringLiteral("="));
    EdtBulStkMikBK->addItem(QStringLiteral("Büyüktür"), QStringLiteral(">"));
    EdtBulStkMikBK->addItem(QStringLiteral("Küçüktür"), QStringLiteral("<"));
    EdtBulStokMiktar = vn::ui::named<QLineEdit>(this, "EdtBulStokMiktar");
    EdtBulStokMiktar->setMaximumWidth(80);
    CBKategoriGrupla = vn::ui::namedCheck(this, "CBKategoriGrupla", QStringLiteral("Kategorileri Gruplandır"));
    CBEskiStoklariGoster = vn::ui::namedCheck(this, "CBEskiStoklariGoster", QStringLiteral("Eski Stokları Göster"));
    CBKategoriAraAktif = vn::ui::namedCheck(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriList = vn::ui::named<QComboBox>(this, "EdtKategoriList");
    EdtKategoriList->setMinimumWidth(180);
    CBSikKullanilan =
        vn::ui::namedCheck(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Stok Kartlarını Listele"));

    // ---- the list: code, kind, name, unit and barcode; the rest through the layout
    cxStokListeBul1 = vn::ui::named<vn::ui::DataGrid>(this, "cxStokListeBul1");
    cxStokListeBul1->setDataset(AdoStokSec);
    // Adds one column bound to a dataset field. Columns passed with false start hidden but still
    // exist in the grid, so a stored layout can bring them into view.
    const auto sutun = [this](const char* alan, const QString& baslik, int genislik, bool gorunur = true) {
        GridColumn c = GridColumn::field(QLatin1String(alan), baslik, genislik);
        c.visible = gorunur;
        cxStokListeBul1->addColumn(c);
    };
    sutun("StokKoduTXT", QStringLiteral("Hizmet Kodu"), 110);
    sutun("IslemTuruTXT", QStringLiteral("Hizmet Türü"), 110);
    sutun("StokAdi", QStringLiteral("Hizmet Adı"), 320);
    sutun("StokBirim", QStringLiteral("Br."), 60);
    sutun("Barkod", QStringLiteral("Barkod"), 130);
    sutun("HSB_MikGirenStok", QStringLiteral("Giren Miktar"), 90, false);
    sutun("HSB_MikCikanStok", QStringLiteral("Çıkan Miktar"), 90, false);
    sutun("HSB_MikKalanStok", QStringLiteral("Kalan Miktar"), 90, false);
    sutun("SatisFiyat1", QStringLiteral("Satış Fiyatı"), 90, false);
    sutun("SatisFiyatPerakende", QStringLiteral("Perakende Fiyatı"), 100, false);
    sutun("AlisFiyat1", QStringLiteral("Alış Fiyatı"), 90, false);
    // BTNStokBulClick names this column when it groups the list by category, so the field name
    // here and there must stay the same.
    sutun("TTKategoriTreeTXT", QStringLiteral("Kategori Ağacı"), 140, false);
    cxStokListeBul1->setMode(vn::ui::GridEditMode::ReadOnly);
    cxStokListeBul1->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });

    // ---- buttons
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("  SEÇİMİ UYGULA  "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("    KAPAT    "));
    BTNYeniHizmet = vn::ui::named<QPushButton>(this, "BTNYeniHizmet", QStringLiteral("YENİ HİZMET"));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral("  DÜZELT "));
    // Only the buttons are hidden; F3 and F4 below still run the same two handlers.
    BTNYeniHizmet->hide();
    BTNDuzelt->hide();

    // ---- layout
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Kart İşlem Türü :"), this));
    ust->addWidget(cbIslemKodu);
    ust->addSpacing(12);
    ust->addWidget(new QLabel(QStringLiteral("Aranacak Kelime :"), this));
    ust->addWidget(EdtAraBul, 1);
    ust->addWidget(BTNStokBul);
    auto* alanlar = new QHBoxLayout;
    for (QRadioButton* rb : {RBStokAdi, RBBarkod, RBStokKodu})
        alanlar->addWidget(rb);
    alanlar->addSpacing(12);
    alanlar->addWidget(new QLabel(QStringLiteral("Listelenecek Kayıt Sayısı"), this));
    alanlar->addWidget(EdtListeSayisi);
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
    dugmeler->addWidget(BTNYeniHizmet);
    dugmeler->addWidget(BTNDuzelt);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(alanlar);
    ana->addLayout(secenekler);
    ana->addWidget(cxStokListeBul1, 1);
    ana->addLayout(dugmeler);

    connect(BTNStokBul, &QPushButton::clicked, this, &TFrmHizmetSecListe::BTNStokBulClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmHizmetSecListe::BTNSecimiUygulaClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmHizmetSecListe::BTNKapatClick);
    connect(BTNYeniHizmet, &QPushButton::clicked, this, &TFrmHizmetSecListe::BTNYeniHizmetClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmHizmetSecListe::BTNDuzeltClick);
    // The clicked and activated signals come from the user's own action, not from setChecked or
    // from filling the combo in code, so the setup in FormShow does not set off extra searches.
    connect(CBKategoriGrupla, &QCheckBox::clicked, this, [this] { BTNStokBulClick(); });
    // Choosing another category searches again, as closing the tree did.
    connect(EdtKategoriList, &QComboBox::activated, this, [this] { BTNStokBulClick(); });
    connect(cxStokListeBul1->view(), &QAbstractItemView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });

    // Both keys are bound to the search box only, which leaves Enter in the grid free to apply the
    // choice. The keypad's Enter arrives in Qt with a keypad modifier set, so an exact match would
    // miss it; hence AnyModifiers on the next binding.
    addKey(Qt::Key_Return, [this] { BTNStokBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, [this] { BTNStokBulClick(); }, vn::ui::KeyPolicy::AnyModifiers, EdtAraBul);
    addKey(Qt::Key_F6, [this] { BTNStokBulClick(); });
    addKey(Qt::Key_F3, [this] { BTNYeniHizmetClick(); });
    addKey(Qt::Key_F4, [this] { BTNDuzeltClick(); });
    // Esc in the list goes back to the search box; elsewhere it closes.
    addKey(Qt::Key_Escape, [this] { EdtAraBul->setFocus(); }, vn::ui::KeyPolicy::Exact, cxStokListeBul1->view());
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmHizmetSecListe::~TFrmHizmetSecListe() = default;

// Everything is set before showModal because FormShow searches with these values. For example,
// ("123", "Barkod", 1, 42) selects expense cards, ticks the barcode button and searches for 123
// with customer 42. An IslemKodu other than 1 means income, and an unlisted field name leaves the
// ticked button as it was.
bool TFrmHizmetSecListe::fnkStokBulSec(const QString& AramaTXT, const QString& iFieldName, int IslemKodu, int CariID)
{
    cbIslemKodu->setCurrentIndex(IslemKodu == 1 ? 1 : 0);
    edtBagliCariID = CariID;
    EdtAraBul->setText(AramaTXT);
    if (iFieldName == QLatin1String("StokAdi"))
        RBStokAdi->setChecked(true);
    else if (iFieldName == QLatin1String("Barkod"))
        RBBarkod->setChecked(true);
    else if (iFieldName == QLatin1String("StokKoduTXT"))
        RBStokKodu->setChecked(true);
    if (!isVisible())
        showModal();
    // True only after a choice was applied; closing with KAPAT or Esc leaves the false set by
    // FormShow.
    return CBStokDegistirOnay;
}

// ---------------------------------------------------------------- showing

void TFrmHizmetSecListe::FormShow()
{
    // The formats are read at each showing, so changed program settings take effect the next time
    // the window opens.
    const TProgramAyarlari& a = ProgramAyari();
    cxStokListeBul1->setColumnFormat(QStringLiteral("AlisFiyat1"), a.EdtSayiFormatTutar);
    cxStokListeBul1->setColumnFormat(QStringLiteral("SatisFiyat1"), a.EdtSayiFormatTutar);
    cxStokListeBul1->setColumnFormat(QStringLiteral("SatisFiyatPerakende"), a.EdtSayiFormatTutar);
    // The balance names come from a shared list, and those without a column in this grid are
    // skipped.
    for (const QString& s : TStokBakiyeSQL::StokBakiyeKolonlari())
        if (cxStokListeBul1->columnIndex(s) >= 0)
            cxStokListeBul1->setColumnFormat(s, a.EdtSayiFormatTutar);
    // These two filters start off at each showing, while the other tick boxes and the record count
    // are not touched here and keep their state for as long as the form lives.
    CBKategoriAraAktif->setChecked(false);
    CBMiktarAraAktif->setChecked(false);
    EdtAraBul->setFocus();
    TFrmKategoriSec::KategoriComboDoldur(EdtKategoriList, KatStokKart1);
    // Restores the column layout that FormClose stores under the same file name.
    TGridYardimci::CxIniKaydetYukle(*cxStokListeBul1, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxStokListeBul1, ITSaltOkunur);
    // Cleared before the user can act, so a choice from an earlier showing is not reported again.
    CBStokDegistirOnay = false;
    BTNStokBulClick();
}

// The customer is reset so that it does not narrow a later showing. CBStokDegistirOnay is left
// alone because fnkStokBulSec reads it after the window has closed.
void TFrmHizmetSecListe::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxStokListeBul1, LayoutDosyasi(), QStringLiteral("KAYDET"));
    edtBagliCariID = 0;
}

// ---------------------------------------------------------------- search

TStokAramaSecenekleri TFrmHizmetSecListe::AramaSecenekleri()
{
    TStokAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    // Gives the same three field names that fnkStokBulSec accepts, with the card name as the
    // fallback.
    s.AramaAlani = RBBarkod->isChecked()     ? QStringLiteral("Barkod")
                   : RBStokKodu->isChecked() ? QStringLiteral("StokKoduTXT")
                                             : QStringLiteral("StokAdi");
    s.IslemKodu = cbIslemKodu->currentIndex() == 1 ? 1 : 0;
    s.BagliCariID = edtBagliCariID;
    s.EskiStoklariGoster = CBEskiStoklariGoster->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    s.KatID = EdtKategoriList->currentData().toInt();
    // The quantity filter needs both the tick and a readable number. With "25" and Büyüktür the
    // options hold 25 and ">"; with unreadable text the filter is off, so the substitute 0 is not
    // searched for as a real quantity.
    const std::optional<int> miktar = MiktarOku(EdtBulStokMiktar->text());
    s.MiktarAraAktif = CBMiktarAraAktif->isChecked() && miktar.has_value();
    s.Miktar = miktar.value_or(0);
    s.MiktarKarsilastirma = EdtBulStkMikBK->currentData().toString();
    // The page number is fixed at the first, so the record count box limits how many cards can be
    // listed; its default applies when the text gives no usable number.
    s.SayfaNo = 1;
    s.SayfaBoyu = KayitSayisiOku(EdtListeSayisi->text(), kHizmetSecListeSayisi);
    s.EkKosul = TGridYardimci::CxSorguSQLYap(*cxStokListeBul1);
    return s;
}

// Both the search and the single-card query load the list through here. A failure is shown to the
// user and comes back as false.
bool TFrmHizmetSecListe::ac(const vn::db::Query& q)
{
    return SonucGoster(FonkDB->fnkListeAc(*AdoStokSec, q, m_sonSorgu, QStringLiteral("StokID")));
}

// Returns 0 when the list is closed or empty, which callers treat as no current card.
int TFrmHizmetSecListe::aktifStokID() const
{
    if (!AdoStokSec->isOpen() || AdoStokSec->isEmpty())
        return 0;
    return AdoStokSec->field(QStringLiteral("StokID")).asInteger();
}

void TFrmHizmetSecListe::BTNStokBulClick()
{
    // Needs a named variable: the wait cursor lasts until the method returns, whereas a temporary
    // would end on this line.
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    const TStokAramaSecenekleri s = AramaSecenekleri();
    // Stays an empty query unless the category box is ticked.
    vn::db::Query kategori;
    if (s.KategoriAraAktif) {
        const TDegerSonuc<vn::db::Query> k = KategoriAltKosulu(b, s.KatID);
        SonucGoster(k);
        kategori = k.deger;
    }
    ac(HizmetListeSQL(THizmetListesi::Secim, s, b.tur, b.onEk, kategori));
    // Set after each search, so ticking or clearing the box takes effect with the new rows.
    cxStokListeBul1->setGroupColumn(CBKategoriGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
}

// ---------------------------------------------------------------- choose and close

void TFrmHizmetSecListe::BTNSecimiUygulaClick()
{
    const TBaglam b = AktifBaglam();
    // The ID is read first because the next query replaces the rows it comes from.
    const int id = aktifStokID();
    if (id > 0)
        ac(TStokSecArama::TekKartSQL(id, b.tur, b.onEk, true));
    // With ID 57 the list is reloaded to card 57 and the flag becomes true; with no current row,
    // or if the card's query returns nothing, it is false. The window closes with mrOk in both
    // cases, so callers must go by the flag and not by the modal result.
    CBStokDegistirOnay = id > 0 && AdoStokSec->isOpen() && !AdoStokSec->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmHizmetSecListe::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

// ---------------------------------------------------------------- cards

void TFrmHizmetSecListe::BTNYeniHizmetClick()
{
    // The current card's ID goes along, or 0 when there is none, so this also works on an empty
    // list. The reload afterwards lets the list pick up the new card.
    FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(aktifStokID(), StKartYeniEkle);
    FonkDB->AdoReLoad(*AdoStokSec);
}

void TFrmHizmetSecListe::BTNDuzeltClick()
{
    const int id = aktifStokID();
    // Editing needs an existing card, unlike adding, so nothing happens without a current row.
    if (id == 0)
        return;
    FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(id, StKartDuzeltme);
    FonkDB->AdoReLoad(*AdoStokSec);
}
