/*
 * Runs the list of production orders: it searches by date and order number, opens orders as new,
 * read only or for editing, deletes them and prints them. The actions that can change the list end
 * in BTNListeleClick, which turns the search widgets into a filter, reloads the rows and sets
 * button states by whether there are any. Opening an order goes through ac, which shows the order
 * window, reloads and then puts the cursor back. AktifID supplies the id that viewing, editing,
 * deleting and the single-order report work on, with 0 standing for no row.
 */
#include "stock/FrmUretimIslemleri.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "stock/FrmUretEkleDuzelt.h"
#include "stock/StokPencereYardimci.h"
#include "stock/UretimListeKurali.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUretimIslemleri* FrmUretimIslemleri = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;
using vn::ui::GridColumn;

namespace {

// One print choice: the menu caption, and the report template that Yazdir loads for it.
struct TUrlBaski {
    const char* menu;
    const char* sablon;
};
// The position in this table is the number Yazdir receives, and the last one, 2, has its own
// branch there. Inserting an entry before it would shift that number; adding one also means
// changing the menu loop and the range check.
const TUrlBaski kUrlBaskilar[] = {{"Üretim Listesi -1", "Uretim-Listesi1.fr3"},
                                  {"Üretim Listesi -2", "Uretim-Listesi2.fr3"},
                                  {"Üretim Raporu Yazdır", "Uretim-Listesi-TekRapor1.fr3"}};

// The expression "'<dd.mm.yyyy> '": the report shows the text.
QString urlRaporTarihi(const QDate& d)
{
    // For 5 March 2024 the result is '05.03.2024 ', quotes included, with the space before the
    // closing quote.
    return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '");
}

// Makes a date field with a calendar popup. The format is for display only; the filter and the
// report read the QDate.
QDateEdit* urlTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

}  // namespace

// Builds the window without running a query. Dates and column formats are left to FormShow, which
// then makes the first listing.
TFrmUretimIslemleri::TFrmUretimIslemleri(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUretimIslemleri"));
    setWindowTitle(QStringLiteral("Üretim İşlemleri"));
    resize(1200, 700);
    AdoUretimList = new Dataset(nullptr, this);
    AdoUretimList->setName(QStringLiteral("AdoUretimList"));
    AdoUretimList->setReadOnly(true);
    AdoUretimList->setBackgroundFetch(200);
    // Holds the rows of one order and is opened only by Yazdir for report 2; the grid is bound to
    // AdoUretimList.
    AdoUretimListHareket = new Dataset(nullptr, this);
    AdoUretimListHareket->setName(QStringLiteral("AdoUretimListHareket"));
    AdoUretimListHareket->setReadOnly(true);

    BTNYeniUretim = vn::ui::named<QPushButton>(this, "BTNYeniUretim", QStringLiteral(" YENİ ÜRETİM YAP"));
    BTNUretimeBak = vn::ui::named<QPushButton>(this, "BTNUretimeBak", QStringLiteral("ÜRETİME BAK"));
    BTNUretimDuzelt = vn::ui::named<QPushButton>(this, "BTNUretimDuzelt", QStringLiteral(" ÜRETİM DÜZELT "));
    BTNArama = vn::ui::named<QPushButton>(this, "BTNArama", QStringLiteral("    ARAMA    "));
    BTNUretimSil = vn::ui::named<QPushButton>(this, "BTNUretimSil", QStringLiteral(" ÜRETİM SİL  "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // i is captured by value, so each action keeps its own table index after the loop has ended.
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QString::fromUtf8(kUrlBaskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    PnlArama = vn::ui::named<QWidget>(this, "PnlArama");
    CBTarihAralik = vn::ui::named<QGroupBox>(PnlArama, "CBTarihAralik", QStringLiteral("Üretim Tarih Aralığı"));
    // Unchecking the box disables both date fields inside it. Its toggling is not connected to a
    // listing, so it takes effect at the next reload.
    CBTarihAralik->setCheckable(true);
    CBTarihAralik->setChecked(true);
    EdtBaslaTarih = urlTarih(CBTarihAralik, "EdtBaslaTarih");
    EdtBitisTarih = urlTarih(CBTarihAralik, "EdtBitisTarih");
    auto* tl = new QHBoxLayout(CBTarihAralik);
    tl->addWidget(new QLabel(QStringLiteral("Başlangıç T."), CBTarihAralik));
    tl->addWidget(EdtBaslaTarih);
    tl->addWidget(new QLabel(QStringLiteral("Bitiş T."), CBTarihAralik));
    tl->addWidget(EdtBitisTarih);
    EdtUretimNo = vn::ui::named<QLineEdit>(PnlArama, "EdtUretimNo");
    BTNListele = vn::ui::named<QPushButton>(PnlArama, "BTNListele", QStringLiteral("LİSTELE"));
    auto* al = new QHBoxLayout(PnlArama);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(CBTarihAralik);
    al->addWidget(new QLabel(QStringLiteral("Üretim No :"), PnlArama));
    al->addWidget(EdtUretimNo);
    al->addWidget(BTNListele);
    al->addStretch();

    cxUretimListesi = vn::ui::named<vn::ui::DataGrid>(this, "cxUretimListesi");
    cxUretimListesi->setDataset(AdoUretimList);
    // Columns are addressed by field name, here and in the summaries below and the formats in
    // FormShow, so a renamed field must be changed in all of these places.
    cxUretimListesi->setColumns({GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 90),
                                 GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("Üretim No"), 100),
                                 GridColumn::field(QStringLiteral("ReceteAdi"), QStringLiteral("Recete Adi"), 200),
                                 GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adi"), 200),
                                 GridColumn::field(QStringLiteral("HSB_DepoAdi"), QStringLiteral("İşlem Deposu"), 120),
                                 GridColumn::field(QStringLiteral("TTUretimMaliyetCikanT"), QStringLiteral("Harcama Stok T."), 110),
                                 GridColumn::field(QStringLiteral("TTUretimMaliyetGirenT"), QStringLiteral("Üretilen Stok T."), 110),
                                 GridColumn::field(QStringLiteral("Miktar"), QStringLiteral("Miktar"), 80),
                                 GridColumn::field(QStringLiteral("StokBirim"), QStringLiteral("br"), 50),
                                 GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), 200),
                                 GridColumn::field(QStringLiteral("StokKoduTXT"), QStringLiteral("Stok Kodu"), 90),
                                 GridColumn::field(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 110)});
    cxUretimListesi->setSummary(QStringLiteral("TTUretimMaliyetCikanT"), vn::ui::SummaryKind::Sum);
    cxUretimListesi->setSummary(QStringLiteral("TTUretimMaliyetGirenT"), vn::ui::SummaryKind::Sum);

    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniUretim, BTNUretimeBak, BTNUretimDuzelt, BTNArama, BTNUretimSil, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNYardim);
    arac->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addWidget(PnlArama);
    l->addWidget(cxUretimListesi, 1);

    // The commands first in the Tab order, then the search, then the list.
    StokPencere::sekmeSirasi({BTNYeniUretim, BTNUretimeBak, BTNUretimDuzelt, BTNArama, BTNUretimSil, BTNYazdir,
                              BTNYardim, BTNKapat, CBTarihAralik, EdtBaslaTarih, EdtBitisTarih, EdtUretimNo, BTNListele,
                              cxUretimListesi});

    connect(BTNListele, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNListeleClick);
    connect(BTNYeniUretim, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNYeniUretimClick);
    connect(BTNUretimeBak, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNUretimeBakClick);
    connect(BTNUretimDuzelt, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNUretimDuzeltClick);
    connect(BTNArama, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNAramaClick);
    connect(BTNUretimSil, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNUretimSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUretimIslemleri::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(58); });
    // A changed date lists at once, without LİSTELE. This is why FormShow blocks the signals while
    // it sets both dates.
    for (QDateEdit* e : {EdtBaslaTarih, EdtBitisTarih})
        connect(e, &QDateEdit::dateChanged, this, [this] { BTNListeleClick(); });
    // editingFinished comes on Enter and also when the field loses the focus. The modified flag
    // keeps merely passing through the field from running the query, and clearing it afterwards
    // keeps the same text from being listed twice.
    connect(EdtUretimNo, &QLineEdit::editingFinished, this, [this] {
        if (EdtUretimNo->isModified())
            BTNListeleClick();
        EdtUretimNo->setModified(false);
    });
    // A double click stands in for ÜRETİM DÜZELT, and asks for the button's state because a
    // disabled button would not stop this direct call.
    connect(cxUretimListesi->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (BTNUretimDuzelt->isEnabled())
            BTNUretimDuzeltClick();
    });
    TGridYardimci::SiralamaDegisince(*cxUretimListesi, this, [this] { BTNListeleClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Gives the id of the order under the cursor, or 0 when the list is closed or empty. The handlers
// for viewing, editing and deleting go on only with an id above 0.
int TFrmUretimIslemleri::AktifID() const
{
    if (!AdoUretimList->isOpen() || AdoUretimList->isEmpty())
        return 0;
    return AdoUretimList->value(QStringLiteral("CariHareketID")).toInt();
}

// Restores the layout and sets dates and formats before the first listing, which reads the dates.
void TFrmUretimIslemleri::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretimListesi, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxUretimListesi, ITSaltOkunur);
    const QDate bugun = QDate::currentDate();
    {
        // Without the blockers, each date that changes here would run a listing, the first one
        // with the new start and the old end. They are released at the end of this block, and the
        // explicit listing below then runs once.
        const QSignalBlocker a(EdtBaslaTarih), b(EdtBitisTarih);
        // The range ends today, not at the end of the month: on 17 May 2024 it runs from
        // 01.05.2024 to 17.05.2024.
        EdtBaslaTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
        EdtBitisTarih->setDate(bugun);
    }
    const QString tutar = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : {"Borc", "Alacak", "Tutar", "TutarKDVHaric", "KDVTutar", "NetTutar", "IskontoTutar",
                          "TTUretimMaliyetGirenT", "TTUretimMaliyetCikanT"})
        cxUretimListesi->setColumnFormat(QLatin1String(a), tutar);
    cxUretimListesi->setColumnFormat(QStringLiteral("Miktar"), ProgramAyari().EdtSayiFormatMiktar);
    // ARAMA may have hidden the search panel during an earlier showing of the same form.
    PnlArama->show();
    BTNListeleClick();
    const bool saltOkunur = AktifKullaniciYetkisi(QStringLiteral("ScrYetkiUretimIslem")) == QLatin1String("SALTOKUNUR");
    BTNYeniUretim->setEnabled(!saltOkunur);
    if (saltOkunur) {
        BTNUretimDuzelt->setEnabled(false);
        BTNUretimSil->setEnabled(false);
    }
}

// Writes the layout under the same file name that FormShow loads, so both must go on using
// LayoutDosyasi.
void TFrmUretimIslemleri::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretimListesi, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// The one reload of the list, shared by the search fields, sorting, ac and deletion. It reads the
// widgets afresh each time, so callers pass nothing and only have to set the widgets first.
void TFrmUretimIslemleri::BTNListeleClick()
{
    // Date and sort signals also lead here, so a missing FonkDB ends the reload quietly.
    if (!FonkDB)
        return;
    vn::ui::WaitCursor imlec;
    TUretimListeFiltresi f;
    f.TarihAralik = CBTarihAralik->isChecked();
    f.Basla = EdtBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    f.UretimNo = EdtUretimNo->text();
    const TBaglam b = AktifBaglam();
    SonucGoster(FonkDB->fnkListeAc(*AdoUretimList, UretimListeSQL(f, b.onEk, b.tur), m_sonSorgu,
                                   QStringLiteral("CariHareketID")));
    // BTNUretimeBak is not among these buttons: it stays enabled on an empty list, where its
    // handler finds no id and does nothing.
    const bool dolu = AdoUretimList->isOpen() && !AdoUretimList->isEmpty();
    for (QPushButton* d : {BTNYazdir, BTNUretimDuzelt, BTNUretimSil})
        d->setEnabled(dolu);
}

// Shows one order and brings the list up to date afterwards. An id of 0 is for a new order; mod is
// a plain int cast to TUretimYapForm, so callers must pass one of its UYF values.
void TFrmUretimIslemleri::ac(int id, int mod)
{
    // Taken before the order window opens, because the reload below replaces the rows and with
    // them the cursor position.
    const vn::db::Bookmark yer = AdoUretimList->bookmark();
    FormGetir(FrmUretEkleDuzelt)->fnkUretimYapForm(id, TUretimYapForm(mod));
    BTNListeleClick();
    // An existing order is looked up by its id, so it is found even if the edit moved it to
    // another place: id 42 goes to the row whose CariHareketID is 42. For a new order no id is
    // known here, so the cursor returns to the earlier position.
    if (id > 0)
        FonkDB->AdoGoToIdNo(*AdoUretimList, QStringLiteral("CariHareketID"), id);
    else
        AdoUretimList->gotoBookmark(yer);
}

void TFrmUretimIslemleri::BTNYeniUretimClick()
{
    ac(0, UYFEkle);
}

// Goes through ac like editing does, so the list is reloaded even after a read-only look.
void TFrmUretimIslemleri::BTNUretimeBakClick()
{
    if (AktifID() > 0)
        ac(AktifID(), UYFSaltOkunur);
}

// Also called by a double click on the list. The id check covers a list without a current order.
void TFrmUretimIslemleri::BTNUretimDuzeltClick()
{
    if (AktifID() > 0)
        ac(AktifID(), UYFDuzelt);
}

void TFrmUretimIslemleri::BTNAramaClick()
{
    // Hiding the panel does not clear the search: its dates and number still go into every later
    // listing.
    PnlArama->setVisible(!PnlArama->isVisible());
}

// Asks for the permission first, then for a row, then for the user's consent. Each of these can
// end the method before UretimSil is called, with the list left as it is.
void TFrmUretimIslemleri::BTNUretimSilClick()
{
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(UretimSilmeYetkisi(b)))
        return;
    if (AktifID() <= 0) {
        Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Kaydı Silmek İstiyor musunuz?")))
        return;
    // The list is reloaded only if the deletion succeeded, and the current time is passed along
    // with the id.
    if (SonucGoster(UretimSil(b, AktifID(), QDateTime::currentDateTime())))
        BTNListeleClick();
}

// Prints with template 0, 1 or 2. All the checks come before the grid filter call, so a refused
// print changes nothing.
void TFrmUretimIslemleri::Yazdir(int baski)
{
    if (baski < 0 || baski > 2 || !FrmYazdirDizayn || !AdoUretimList->isOpen())
        return;
    // Paired with the same call with false at the end. A return added between the two would skip
    // the second one.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimListesi, *AdoUretimList, QString(), true);
    // Report 2 is about a single order, so the rows of the order under the cursor are fetched
    // first. The dataset is closed before it gets a new connection and query, as it may still be
    // open from an earlier print.
    if (baski == 2) {
        const TBaglam b = AktifBaglam();
        AdoUretimListHareket->close();
        AdoUretimListHareket->setConnection(b.baglanti);
        AdoUretimListHareket->setQuery(TUretimSQL::SatirlarSQL(b.onEk, b.tur, AktifID()));
        SonucGoster(TFonkDB::Ac(b, *AdoUretimListHareket));
    }
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(kUrlBaskilar[baski].sablon))) {
        // The templates reach the data through these dataset and variable names, so a name changed
        // here must be changed in the .fr3 files too.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Uretim_UretimList"), AdoUretimList);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Uretim_UretimListHareket"), AdoUretimListHareket);
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), urlRaporTarihi(EdtBaslaTarih->date()));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), urlRaporTarihi(EdtBitisTarih->date()));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimListesi, *AdoUretimList, QString(), false);
}

// Shared by the button and Escape, so both close the window with the same result.
void TFrmUretimIslemleri::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
