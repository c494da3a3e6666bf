/*
 * Shows account cards a page at a time with their totals and balances, and starts the work done on
 * a card. Buttons, keys, paging and sorting meet in btnCariBulClick: AramaSecenekleri turns the
 * controls into search options, TCariKartArama builds the query from them, and ADOCariKart is
 * opened again under the grid. SayfaNo and SiralamaTXT carry the page and the order between
 * searches, so a handler sets them before it searches. Actions that may change a card take its
 * CariID from aktifCariID, open the other form, then go through yenidenAc to reload and find the
 * card again.
 */
#include "accounts/FrmCariListesi.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "accounts/FrmCariHareketTek.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmCariNotlar.h"
#include "accounts/KategoriKutusu.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmCariListesi* FrmCariListesi = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

namespace {

// FormShow gives these fields the amount format from the program settings. A name added here must
// also be a declared field of ADOCariKart, because the loop looks it up without a test. The grid
// footers are separate and keep the fixed format set in toplamli.
constexpr const char* kListeTutarAlanlari[] = {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi"};

// Builds a column whose footer adds up the field it shows. The grid's dataset holds one page of
// the search, so the footer is a page total and not a total over all matching cards.
GridColumn toplamli(const QString& alan, const QString& baslik, int genislik)
{
    GridColumn c = GridColumn::field(alan, baslik, genislik);
    c.summary = vn::ui::SummaryKind::Sum;
    c.summaryFormat = QStringLiteral("###,###,###.00");
    return c;
}

}  // namespace

// Builds the dataset and its fields first, then the controls, the grid and the layout, and
// connects signals and keys last because they need the widgets to exist. No query runs here; the
// first one belongs to FormShow. The dataset and the widgets hang under the form, so Qt deletes
// them with it.
TFrmCariListesi::TFrmCariListesi(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariListesi"));
    setWindowTitle(QStringLiteral("Cari Hesap Listesi"));
    setWindowFlags(Qt::Window);
    resize(1200, 720);

    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setObjectName(QStringLiteral("ADOCariKart"));
    ADOCariKart->setName(QStringLiteral("ADOCariKart"));
    // The fields must be declared before a search: btnCariBulClick hands their list to AramaSQL,
    // and FormShow sets display formats on them.
    KartAlanlari(*ADOCariKart);

    // ---- search
    Arama = new TCariAramaPaneli({QStringLiteral("CARİ HESAP BUL"), TCariAramaPaneli::Yerlesim::Izgara}, this);
    // The panel owns the search box and its button. The form keeps these two pointers to connect
    // the click, to give F6 a target and to tie Return and Enter to the box.
    EdtAraBul = Arama->EdtAraBul;
    btnCariBul = Arama->btnCariBul;
    auto* araKutu = named<QGroupBox>(this, "GBCariAra", QStringLiteral("CARİ HESAP ARA"));
    CBSikKullanilan =
        vn::ui::namedCheck(araKutu, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBGrupla = vn::ui::namedCheck(araKutu, "CBGrupla", QStringLiteral("Kategorileri Grup Olarak Listele"));
    CBEskiCarileriGoster = vn::ui::namedCheck(araKutu, "CBEskiCarileriGoster",
                                              QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    auto* ara = new QVBoxLayout(araKutu);
    ara->addWidget(Arama);
    ara->addWidget(CBSikKullanilan);
    ara->addWidget(CBGrupla);
    ara->addWidget(CBEskiCarileriGoster);

    GBDigerSecenekler = named<QGroupBox>(this, "GBDigerSecenekler", QStringLiteral("DİĞER ARAMA SEÇENEKLERİ"));
    GBAraBakiyeDurum = named<vn::ui::DbRadioGroup>(GBDigerSecenekler, "GBAraBakiyeDurum",
                                                   QStringLiteral("Bakiye Durumu Seçenekleri"));
    // The order of these items is part of the logic. AramaSecenekleri casts the chosen index
    // straight to TBakiyeDurumu, so moving or inserting an item needs the same change in that
    // enum.
    GBAraBakiyeDurum->setItems({QStringLiteral("Borç Kalanı Verenler"), QStringLiteral("Alacak Kalanı Verenler"),
                                QStringLiteral("Bakiyesi Sıfır Olanlar"), QStringLiteral("Bakiyesi Sıfır OlMAyanlar")});
    GBAraBakiyeDurum->setCheckable(true);
    GBAraBakiyeDurum->setChecked(false);
    GBKategori = named<QGroupBox>(GBDigerSecenekler, "GBKategori", QStringLiteral("Seçili Kategorilerde Ara"));
    // The check mark of the box is the switch for the category filter. Qt disables the children of
    // an unchecked QGroupBox, so the category can be picked only after the box is ticked.
    GBKategori->setCheckable(true);
    GBKategori->setChecked(false);
    EdtKategori = named<TKategoriKutusu>(GBKategori, "EdtKategori");
    (new QVBoxLayout(GBKategori))->addWidget(EdtKategori);
    CBDevirCariGoster =
        vn::ui::namedCheck(GBDigerSecenekler, "CBDevirCariGoster", QStringLiteral("Devir Cari Hesabı Göster"));
    GBBakiyeTarih = named<QGroupBox>(GBDigerSecenekler, "GBBakiyeTarih", QStringLiteral("Bakiye Kayıt Tarih Aralığı"));
    GBBakiyeTarih->setCheckable(true);
    GBBakiyeTarih->setChecked(false);
    EdtBaslangicT = named<vn::ui::DbDateEdit>(GBBakiyeTarih, "EdtBaslangicT");
    EdtBaslangicT->setDate(QDate(2006, 1, 1));
    EdtBitisT = named<vn::ui::DbDateEdit>(GBBakiyeTarih, "EdtBitisT");
    auto* tarih = new QGridLayout(GBBakiyeTarih);
    tarih->addWidget(new QLabel(QStringLiteral("Başlangıç T."), GBBakiyeTarih), 0, 0);
    tarih->addWidget(EdtBaslangicT, 0, 1);
    tarih->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), GBBakiyeTarih), 1, 0);
    tarih->addWidget(EdtBitisT, 1, 1);
    auto* diger = new QGridLayout(GBDigerSecenekler);
    diger->addWidget(GBAraBakiyeDurum, 0, 0, 3, 1);
    diger->addWidget(GBKategori, 0, 1);
    diger->addWidget(CBDevirCariGoster, 1, 1);
    diger->addWidget(GBBakiyeTarih, 0, 2, 3, 1);

    // ---- pages
    BTNGeri = named<QPushButton>(this, "BTNGeri", QStringLiteral("<<"));
    LblSayfaNo = named<QLabel>(this, "LblSayfaNo", QStringLiteral("1"));
    LblSayfaNo->setAlignment(Qt::AlignCenter);
    LblSayfaNo->setMinimumWidth(40);
    BTNIleri = named<QPushButton>(this, "BTNIleri", QStringLiteral(">>"));
    EdtKayitSayisi = named<QSpinBox>(this, "EdtKayitSayisi");
    // Zero can be entered here. FormShow replaces small values when the window opens, and
    // AramaSecenekleri keeps the page size at 1 or more for values typed later.
    EdtKayitSayisi->setRange(0, 100000);
    EdtKayitSayisi->setValue(20);

    // ---- the list
    DBGCxCariListe = named<vn::ui::DataGrid>(this, "DBGCxCariListe");
    DBGCxCariListe->setDataset(ADOCariKart);
    GridColumn kod = GridColumn::field(QStringLiteral("ChKoduTXT"), QStringLiteral("CH Kodu"), 80);
    DBGCxCariListe->addColumn(kod);
    GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("FİRMA ADI / ÜNVANI"), 240);
    unvan.summary = vn::ui::SummaryKind::Count;
    unvan.summaryFormat = QStringLiteral("Kayit Sayisi ###");
    DBGCxCariListe->addColumn(unvan);
    DBGCxCariListe->addColumn(toplamli(QStringLiteral("TTBorc"), QStringLiteral("Top. Borç"), 95));
    DBGCxCariListe->addColumn(toplamli(QStringLiteral("TTAlacak"), QStringLiteral("Top. Alacak"), 95));
    DBGCxCariListe->addColumn(toplamli(QStringLiteral("TBorcBakiyesi"), QStringLiteral("BORÇ BAKİYESİ"), 105));
    DBGCxCariListe->addColumn(toplamli(QStringLiteral("TAlacakBakiyesi"), QStringLiteral("ALACAK BAKİYESİ"), 105));
    GridColumn durum = GridColumn::field(QStringLiteral("TBakiyeDurumTXT"), QStringLiteral("BAKİYE DURUMU"), 100);
    durum.summary = vn::ui::SummaryKind::Sum;
    // The column shows a text, which cannot be added up, so its footer sums the calculated field
    // HSBBakiyeFark instead. Rows with differences of 1100 and -300 give 800 in the footer.
    durum.summaryField = QStringLiteral("HSBBakiyeFark");
    durum.summaryFormat = QStringLiteral("###,###,###.00");
    DBGCxCariListe->addColumn(durum);
    for (const char* a : {"Adres1", "Sehir1", "Ilce1"})
        DBGCxCariListe->addColumn(GridColumn::field(QLatin1String(a), QLatin1String(a), 110));
    for (int i = 1; i <= 4; ++i)
        DBGCxCariListe->addColumn(
            GridColumn::field(QStringLiteral("Tel%1").arg(i), QStringLiteral("Telefon %1").arg(i), 90));
    DBGCxCariListe->addColumn(GridColumn::field(QStringLiteral("AnaCariID"), QStringLiteral("AnaCariID"), 70));
    const std::pair<const char*, const char*> gizli[] = {
        {"TTKategoriTreeTXT", "Kategori Ağacı"}, {"TTKategoriAdiTXT", "Kategori Adı"}, {"Yetkili", "Yetkili"},
        {"Adres2", "Adres2"}, {"Sehir2", "Sehir2"}, {"Ilce2", "Ilce2"}, {"VergiDairesi", "Vergi Dairesi"},
        {"VergiNo", "Vergi No"}, {"TCKimlik", "TC Kimlik"}, {"EkAciklama", "Ek Açıklama"},
        {"WebAdresi", "Web Adresi"}, {"MailAdresi", "Mail Adresi"}, {"TTBakiye", "Bakiye"}, {"CariID", "CariID"}};
    // These columns start hidden but belong to the grid; TTKategoriTreeTXT among them is the one
    // btnCariBulClick groups by. Headings go through fromUtf8 because some contain Turkish letters
    // outside Latin-1, while the field names are plain ASCII.
    for (const auto& [alan, baslik] : gizli) {
        GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), 100);
        c.visible = false;
        DBGCxCariListe->addColumn(c);
    }
    DBGCxCariListe->setMode(vn::ui::GridEditMode::ReadOnly);
    // A click on a header has to reach the query, since sorting the loaded rows alone would order
    // one page and not the whole result.
    TGridYardimci::SiralamaDegisince(*DBGCxCariListe, this, [this] { SiralamaDegisti(); });

    // ---- tool bar
    BTNCariEkle = named<QPushButton>(this, "BTNCariEkle", QStringLiteral("CARİ EKLE (F3)"));
    BTNCariDuzelt = named<QPushButton>(this, "BTNCariDuzelt", QStringLiteral("CARİ DÜZELT (F4)"));
    BTNCariSil = named<QPushButton>(this, "BTNCariSil", QStringLiteral("  CARİ SİL (F8) "));
    BTNBorcAlacakIslem = named<QPushButton>(this, "BTNBorcAlacakIslem", QStringLiteral("BORÇ/ALACAK İŞLEMLERİ"));
    BTNBorcAlacakEkle = named<QPushButton>(this, "BTNBorcAlacakEkle", QStringLiteral(" BORC/ALACAK EKLE "));
    BTNYazdir = named<QPushButton>(this, "BTNYazdir", QStringLiteral("  YAZDIR  "));
    BTNNotlar = named<QPushButton>(this, "BTNNotlar", QStringLiteral(" NOTLAR "));
    BTNDisaVer = named<QPushButton>(this, "BTNDisaVer", QStringLiteral(" DIŞA VER "));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT (ESC) "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The numbers passed to Yazdir are indexes into Sablonlar, so the menu entries and that array
    // must keep the same order. The button has no click handler of its own; setMenu makes it open
    // the menu.
    PMYazdir->addAction(QStringLiteral("Cari Hesap Listesi 1"), this, [this] { Yazdir(0); });
    PMYazdir->addAction(QStringLiteral("Cari Hesap Listesi 2"), this, [this] { Yazdir(1); });
    BTNYazdir->setMenu(PMYazdir);

    // ---- layout
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNCariEkle, BTNCariDuzelt, BTNCariSil, BTNBorcAlacakIslem, BTNBorcAlacakEkle, BTNYazdir,
                           BTNNotlar, BTNDisaVer})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ust = new QHBoxLayout;
    ust->addWidget(araKutu);
    ust->addWidget(GBDigerSecenekler, 1);
    auto* sayfa = new QHBoxLayout;
    sayfa->addWidget(BTNGeri);
    sayfa->addWidget(LblSayfaNo);
    sayfa->addWidget(BTNIleri);
    sayfa->addSpacing(20);
    sayfa->addWidget(new QLabel(QStringLiteral("Listeleme Kayıt Sayısı :"), this));
    sayfa->addWidget(EdtKayitSayisi);
    sayfa->addStretch();
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(ust);
    ana->addLayout(sayfa);
    ana->addWidget(DBGCxCariListe, 1);

    // ---- commands
    connect(btnCariBul, &QPushButton::clicked, this, &TFrmCariListesi::btnCariBulClick);
    connect(BTNGeri, &QPushButton::clicked, this, &TFrmCariListesi::BTNGeriClick);
    connect(BTNIleri, &QPushButton::clicked, this, &TFrmCariListesi::BTNIleriClick);
    // The activated signal comes from a choice made by the user and not from changes in code, so
    // filling the box in FormShow does not start a search. The check boxes beside it have no
    // handler here and count from the next search on.
    connect(EdtKategori, &QComboBox::activated, this, [this] { btnCariBulClick(); });
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmCariListesi::BTNCariEkleClick);
    connect(BTNCariDuzelt, &QPushButton::clicked, this, &TFrmCariListesi::BTNCariDuzeltClick);
    connect(BTNCariSil, &QPushButton::clicked, this, &TFrmCariListesi::BTNCariSilClick);
    connect(BTNBorcAlacakIslem, &QPushButton::clicked, this, &TFrmCariListesi::BTNBorcAlacakIslemClick);
    connect(BTNBorcAlacakEkle, &QPushButton::clicked, this, &TFrmCariListesi::BTNBorcAlacakEkleClick);
    connect(BTNNotlar, &QPushButton::clicked, this, &TFrmCariListesi::BTNNotlarClick);
    connect(BTNDisaVer, &QPushButton::clicked, this, &TFrmCariListesi::BTNDisaVerClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);

    // Keys on release, not with Ctrl or Shift.
    const auto p = vn::ui::KeyPolicy::NoCtrlShift;
    // The keys call the handlers directly and so pass by the disabled state of the buttons. The
    // isEnabled test keeps F3, F4 and F8 within what YetkiUygula allows.
    addKey(Qt::Key_F3, [this] { if (BTNCariEkle->isEnabled()) BTNCariEkleClick(); }, p);
    addKey(Qt::Key_F4, [this] { if (BTNCariDuzelt->isEnabled()) BTNCariDuzeltClick(); }, p);
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); }, p);
    addKey(Qt::Key_F8, [this] { if (BTNCariSil->isEnabled()) BTNCariSilClick(); }, p);
    addKey(Qt::Key_Escape, [this] { close(); }, p);
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // registered. Passing EdtAraBul ties them to the search box.
    addKey(Qt::Key_Return, [this] { btnCariBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, [this] { btnCariBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
}

// Static, so that another dataset can be given the same fields. It adds the calculated difference
// to the card fields that the shared search declares.
void TFrmCariListesi::KartAlanlari(Dataset& ds)
{
    TCariKartArama::AlanlariTanimla(ds, CAKategoriAgaci | CAAnaCari);
    ds.addCalculatedField(QStringLiteral("HSBBakiyeFark"), vn::db::DataType::Float);
    // Debit minus credit: 1500 against 400 gives 1100, and 400 against 1500 gives -1100, so a
    // positive value is a debit balance. The function reads the dataset it is passed and captures
    // nothing, which lets it work on whichever dataset KartAlanlari was given.
    ds.onCalcFields = [](Dataset& d) {
        d.field(QStringLiteral("HSBBakiyeFark"))
            .setValue(d.field(QStringLiteral("TTBorc")).asFloat() - d.field(QStringLiteral("TTAlacak")).asFloat());
    };
}

// ---------------------------------------------------------------- showing and closing

void TFrmCariListesi::FormShow()
{
    // Opening the window puts the page, the date filter and the category filter back to their
    // starting state. This has to come before the search below, which reads these controls.
    GBBakiyeTarih->setChecked(false);
    // The end date lies ten days ahead, so 1 March gives 11 March and movements dated a little in
    // the future fall inside the range once the filter is ticked.
    EdtBitisT->setDate(QDate::currentDate().addDays(10));
    SayfaNo = 1;
    // A page size of 3 left from earlier becomes 50, while the initial 20 is kept.
    if (EdtKayitSayisi->value() < 5)
        EdtKayitSayisi->setValue(50);
    EdtKategori->doldur(KatCariKart2);
    GBKategori->setChecked(false);
    btnCariBulClick();
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : kListeTutarAlanlari)
        ADOCariKart->field(QLatin1String(alan)).displayFormat = format;
    if (Fonk) {
        Fonk->CxDuzenleme(*DBGCxCariListe, ITSaltOkunur);
        Fonk->CxIniKaydetYukle(*DBGCxCariListe, LayoutDosyasi(), QStringLiteral("YUKLE"));
    }
    // Set again after the shared grid set-up and the stored layout, so the list ends up read-only
    // whatever those two calls did to the mode.
    DBGCxCariListe->setMode(vn::ui::GridEditMode::ReadOnly);
    YetkiUygula();
}

// Stores the grid layout under the same file name that FormShow loads, so column changes come back
// at the next opening.
void TFrmCariListesi::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*DBGCxCariListe, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Switches the five buttons that change cards or their movements according to CariSaltOkunur.
// Notes, print and export are left as they are. It runs at each FormShow, so a changed permission
// takes effect when the window is opened again.
void TFrmCariListesi::YetkiUygula()
{
    const bool acik = !TFrmCariKartSec::CariSaltOkunur();
    for (QPushButton* b : {BTNCariEkle, BTNCariSil, BTNCariDuzelt, BTNBorcAlacakIslem, BTNBorcAlacakEkle})
        b->setEnabled(acik);
}

// ---------------------------------------------------------------- search and pages

TCariAramaSecenekleri TFrmCariListesi::AramaSecenekleri()
{
    TCariAramaSecenekleri s;
    // The panel fills in its part first. The assignments after it come from this form's own
    // controls and win over anything the panel wrote to the same members.
    Arama->Oku(s);
    s.Kimler = 0;
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    s.DevirCariHesapGoster = CBDevirCariGoster->isChecked();
    s.KategoriAraAktif = GBKategori->isChecked();
    s.KatID = EdtKategori->secili();
    const int durum = GBAraBakiyeDurum->itemIndex();
    // The index is cast only when the group is ticked and the index lies between BDBorcKalani and
    // BDSifirDegil. With no item chosen, or the group unticked, the result is BDYok.
    s.BakiyeDurumu = GBAraBakiyeDurum->isChecked() && durum >= BDBorcKalani && durum <= BDSifirDegil
                         ? TBakiyeDurumu(durum)
                         : BDYok;
    s.BakiyeTarihAktif = GBBakiyeTarih->isChecked();
    s.BakiyeTarihBasla = EdtBaslangicT->date();
    s.BakiyeTarihBitis = EdtBitisT->date();
    s.SikKullanilanOnde = false;
    s.Siralama = SiralamaTXT;
    s.SayfaNo = SayfaNo;
    s.SayfaBoyu = qMax(1, EdtKayitSayisi->value());
    return s;
}

// The one place where the list is loaded. It reads the current SayfaNo and SiralamaTXT and does
// not look for the card that was selected before; yenidenAc adds that.
void TFrmCariListesi::btnCariBulClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(b, AramaSecenekleri(), AdoAlanListesi(*ADOCariKart));
    SonucGoster(q);
    ADOCariKart->close();
    ADOCariKart->setQuery(q.deger);
    // The table name is the prefix of the active context followed by ChKart, so a prefix of A_
    // would give A_ChKart.
    ADOCariKart->setBaseTable(b.onEk + QStringLiteral("ChKart"));
    // Without FonkDB the right side is skipped and the list counts as not opened.
    const bool acildi = FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
    // A page past the last (or a failed list) starts again at page 1.
    if (!acildi || ADOCariKart->isEmpty())
        SayfaNo = 1;
    // The label is written after the test above, so it shows the page number as corrected.
    sayfaGoster();
    DBGCxCariListe->setGroupColumn(CBGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
}

void TFrmCariListesi::sayfaGoster()
{
    LblSayfaNo->setText(QString::number(SayfaNo));
}

void TFrmCariListesi::BTNGeriClick()
{
    if (SayfaNo > 1)
        --SayfaNo;
    btnCariBulClick();
}

void TFrmCariListesi::BTNIleriClick()
{
    // The number of pages is not known here, so the step has no upper limit. The search itself
    // notices an empty page and sets the number back.
    ++SayfaNo;
    btnCariBulClick();
}

void TFrmCariListesi::SiralamaDegisti()
{
    // The new order must be stored before the search, because AramaSecenekleri copies SiralamaTXT
    // into the options.
    SiralamaTXT = TGridYardimci::CxSirala(*DBGCxCariListe);
    btnCariBulClick();
}

// Returns 0 when the list is closed or empty, and the handlers treat 0 or less as no card
// selected.
int TFrmCariListesi::aktifCariID() const
{
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty())
        return 0;
    return ADOCariKart->field(QStringLiteral("CariID")).asInteger();
}

// Looks for the card within the page just loaded. If a new order or filter puts it on another
// page, locate does not find it there and the page is not changed.
void TFrmCariListesi::yenidenAc(int CariID)
{
    btnCariBulClick();
    if (CariID > 0 && ADOCariKart->isOpen())
        ADOCariKart->locate(QStringLiteral("CariID"), CariID);
}

// ---------------------------------------------------------------- buttons

void TFrmCariListesi::BTNCariEkleClick()
{
    // The selected card is read before the other form opens. If no card was added, the returned id
    // is not positive and the selection goes back to this one.
    const int onceki = aktifCariID();
    const int id = FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    yenidenAc(id > 0 ? id : onceki);
}

void TFrmCariListesi::BTNCariDuzeltClick()
{
    const int id = aktifCariID();
    if (id <= 0)
        return;
    yenidenAc(FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(id, PrfDuzeltme));
}

void TFrmCariListesi::BTNCariSilClick()
{
    const int id = aktifCariID();
    if (id <= 0 || !KontrolData)
        return;
    KontrolData->SilCariKart(id);
    // Runs whether or not the card was deleted: a card that was kept is selected again, and one
    // that is gone is simply not found.
    yenidenAc(id);
}

void TFrmCariListesi::BTNBorcAlacakIslemClick()
{
    const int id = aktifCariID();
    if (id <= 0)
        return;
    FormGetir(FrmCariHareketTek)->fnkCariHareketTekForm(id, 0, CHTekDuzelt);
    // Reloaded because movements changed in the other form also change the totals and balances
    // shown here.
    yenidenAc(id);
}

void TFrmCariListesi::BTNBorcAlacakEkleClick()
{
    const int id = aktifCariID();
    if (id <= 0)
        return;
    FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, id, CHGYeniEkle);
    yenidenAc(id);
}

void TFrmCariListesi::BTNNotlarClick()
{
    const int id = aktifCariID();
    if (id > 0)
        FormGetir(FrmCariNotlar)->fnkCariNotlarFormAC(CNFListele, id, 0);
}

void TFrmCariListesi::BTNDisaVerClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*DBGCxCariListe);
}

// Prints what ADOCariKart holds, which is the loaded page and not all matches. The index is
// checked first because it selects an entry of the two-element Sablonlar.
void TFrmCariListesi::Yazdir(int baski)
{
    if (baski < 0 || baski > 1 || !FrmYazdirDizayn)
        return;
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(Sablonlar[baski])))
        return;
    // This call with true is paired with the one with false after the report. A new early return
    // between them would leave out the second call.
    if (Fonk)
        Fonk->cxFilterAcKapaDS(*DBGCxCariListe, *ADOCariKart, QString(), true);
    FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), ADOCariKart);
    FrmYazdirDizayn->ShowReport();
    if (Fonk)
        Fonk->cxFilterAcKapaDS(*DBGCxCariListe, *ADOCariKart, QString(), false);
}
