/*
 * Shows deleted movements and deleted account cards on two pages, each with its own read-only
 * dataset and grid. A listing reads the filter widgets into a criteria object, has GeriDonusumSQL
 * build the query for the active context, then opens the dataset through FonkDB and shows the
 * result with SonucGoster. FormShow sets the dates, the grid layout and the starting order before
 * it runs the first listing, because the queries read those widgets and SiralamaTXT. The toolbar
 * button and a header click refresh both lists, while the LİSTELE button of a page refreshes just
 * its own. Export and print work on the movement grid.
 */
#include "accounts/FrmGeriDonusumKutusu.h"
#include "core/ui/SonucGoster.h"

#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFrmGeriDonusumKutusu* FrmGeriDonusumKutusu = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// Layout of the movement grid: FormShow loads it and FormClose writes it back. The card grid has
// no stored layout.
const QString kGeriDonusumIni = QStringLiteral("cxGeriDonusumList.ini");

QDateEdit* gdTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

// The check box of the group tells whether the range counts. Unticking it greys out both dates but
// leaves their values, so a reader has to look at isChecked() and not at the dates alone. Adding
// the edits to the layout also makes them children of the group.
QGroupBox* gdTarihGrubu(QWidget* parent, const char* ad, const QString& baslik, QDateEdit* a, QDateEdit* b)
{
    auto* g = vn::ui::named<QGroupBox>(parent, ad, baslik);
    g->setCheckable(true);
    g->setChecked(false);
    auto* l = new QHBoxLayout(g);
    l->addWidget(a);
    l->addWidget(b);
    return g;
}

}  // namespace

// ---------------------------------------------------------------- the window

TFrmGeriDonusumKutusu::TFrmGeriDonusumKutusu(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmGeriDonusumKutusu"));
    setWindowTitle(QStringLiteral("SİLİNEN KAYITLAR"));
    resize(1100, 680);

    // Both datasets start without a query and belong to the window, which deletes them.
    // HareketListele and CariListele give them their SQL on each run.
    AdoHareketCH = new Dataset(nullptr, this);
    AdoHareketCH->setName(QStringLiteral("AdoHareketCH"));
    AdoHareketCH->setReadOnly(true);
    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setName(QStringLiteral("ADOCariKart"));
    ADOCariKart->setReadOnly(true);

    // ---- toolbar
    BTNKayitListele = vn::ui::named<QPushButton>(this, "BTNKayitListele", QStringLiteral(" KAYITLARI  LİSTELE   "));
    BTNKayitListele->setToolTip(QStringLiteral("Seçtiğiniz Filtereleme Seçeneklerine \ngöre ilgili kayıtları tekrar listeler"));
    BTNDisaAktar = vn::ui::named<QPushButton>(this, "BTNDisaAktar", QStringLiteral(" DIŞA AKTAR "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNKayitListele, BTNDisaAktar})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    PCSayfalar = vn::ui::named<vn::ui::PageControl>(this, "PCSayfalar");

    // ---- deleted movements
    TabHareketler = vn::ui::named<QWidget>(PCSayfalar, "TabHareketler");
    DBGCxCariHareket = vn::ui::named<vn::ui::DataGrid>(TabHareketler, "DBGCxCariHareket");
    DBGCxCariHareket->setDataset(AdoHareketCH);
    // Adds one column showing the named dataset field; used for both grids, so the field names
    // must match what the two queries return.
    const auto sutun = [](vn::ui::DataGrid* g, const char* alan, const QString& baslik, int genislik) {
        g->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
    };
    sutun(DBGCxCariHareket, "TTIslemTuruTXT", QStringLiteral("İŞLEM TÜRÜ"), 110);
    sutun(DBGCxCariHareket, "SilmeTarih", QStringLiteral("Silme Tarihi"), 130);
    sutun(DBGCxCariHareket, "Tarih", QStringLiteral("TARİH"), 130);
    sutun(DBGCxCariHareket, "Aciklama", QStringLiteral("AÇIKLAMA"), 160);
    sutun(DBGCxCariHareket, "HSB_Unvan", QStringLiteral(" CARİ HESAP ÜNVANI"), 160);
    sutun(DBGCxCariHareket, "Borc", QStringLiteral("BORÇ"), 90);
    sutun(DBGCxCariHareket, "Alacak", QStringLiteral("ALACAK"), 90);
    sutun(DBGCxCariHareket, "EvrakNo", QStringLiteral("EVRAK NO"), 80);
    sutun(DBGCxCariHareket, "OdemeSekli", QStringLiteral("ÖDEME ŞEKLİ"), 90);
    sutun(DBGCxCariHareket, "VadeTarihi", QStringLiteral("VADE T."), 90);
    sutun(DBGCxCariHareket, "HareketTurAdi", QStringLiteral("HAREKET TÜRÜ"), 100);
    sutun(DBGCxCariHareket, "HSB_KasaBankaAdi", QStringLiteral("KASA - BANKA ADI"), 120);

    auto* kriter = vn::ui::named<QGroupBox>(TabHareketler, "GBKriterler", QStringLiteral("Listeleme Kriterleri"));
    kriter->setFixedWidth(270);
    CBOdemeSekli = vn::ui::named<QComboBox>(kriter, "CBOdemeSekli");
    // The position is the value handed to the query through Kriterler: 0 is TÜMÜ, 3 is BANKA.
    // Reordering or inserting entries changes what the SQL builder receives.
    CBOdemeSekli->addItems({QStringLiteral("TÜMÜ"), QStringLiteral("AÇIK HESAP"), QStringLiteral("KASA - PEŞİN"),
                            QStringLiteral("BANKA")});
    RGIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(kriter, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    // Here too the position is passed on as the criterion, 0 standing for all records, so the
    // order of the texts has to stay in step with GeriDonusumSQL.
    RGIslemTuru->setItems({QStringLiteral("TÜM KAYITLAR"), QStringLiteral("BORÇ HAREKETLERİ"),
                           QStringLiteral("ALACAK HAREKETLERİ")});
    RGIslemTuru->setItemIndex(0);
    CBFaturaGoster = vn::ui::named<QCheckBox>(kriter, "CBFaturaGoster", QStringLiteral("Fatura Hareketlerini Göster"));
    CBFaturaGoster->setChecked(true);
    EDTBaslaTarih = gdTarih(kriter, "EDTBaslaTarih");
    EdtBitisTarih = gdTarih(kriter, "EdtBitisTarih");
    GBKayitTarih = gdTarihGrubu(kriter, "GBKayitTarih", QStringLiteral("Kayıt Tarih Aralığı"), EDTBaslaTarih, EdtBitisTarih);
    // Despite "Vade" in their names, these two edits hold the range of deletion dates: they sit in
    // GBSilmeTarih and Kriterler copies them to SilmeBasla and SilmeBitis.
    EDTBaslaVadeTarih = gdTarih(kriter, "EDTBaslaVadeTarih");
    EdtBitisVadeTarih = gdTarih(kriter, "EdtBitisVadeTarih");
    GBSilmeTarih =
        gdTarihGrubu(kriter, "GBSilmeTarih", QStringLiteral("Silme Tarih Aralığı"), EDTBaslaVadeTarih, EdtBitisVadeTarih);
    EdtAciklama = vn::ui::named<QLineEdit>(kriter, "EdtAciklama");
    // Row i of the id list and row i of the name list describe the same account, so rows must be
    // added to and removed from both together.
    EdtChKodu = vn::ui::named<QListWidget>(kriter, "EdtChKodu");
    EdtChAdi = vn::ui::named<QListWidget>(kriter, "EdtChAdi");
    EdtChKodu->setFixedWidth(60);
    BTNCariEkle = vn::ui::named<QPushButton>(kriter, "BTNCariEkle", QStringLiteral("Cari Ekle"));
    BTNCariTemizle = vn::ui::named<QPushButton>(kriter, "BTNCariTemizle", QStringLiteral("Temizle"));
    BTNListele = vn::ui::named<QPushButton>(kriter, "BTNListele", QStringLiteral("LİSTELE"));

    auto* kl = new QVBoxLayout(kriter);
    auto* odeme = new QFormLayout;
    odeme->addRow(QStringLiteral("ÖDEME ŞEKLİ"), CBOdemeSekli);
    kl->addLayout(odeme);
    kl->addWidget(RGIslemTuru);
    kl->addWidget(CBFaturaGoster);
    kl->addWidget(GBKayitTarih);
    kl->addWidget(GBSilmeTarih);
    kl->addWidget(new QLabel(QStringLiteral("AÇIKLAMA"), kriter));
    kl->addWidget(EdtAciklama);
    kl->addWidget(new QLabel(QStringLiteral("LİSTELENECEK CARİLER"), kriter));
    auto* cariBaslik = new QHBoxLayout;
    cariBaslik->addWidget(BTNCariEkle);
    cariBaslik->addWidget(BTNCariTemizle);
    kl->addLayout(cariBaslik);
    auto* cariListe = new QHBoxLayout;
    cariListe->addWidget(EdtChKodu);
    cariListe->addWidget(EdtChAdi, 1);
    kl->addLayout(cariListe, 1);
    kl->addWidget(BTNListele);
    auto* hl = new QHBoxLayout(TabHareketler);
    hl->addWidget(kriter);
    hl->addWidget(DBGCxCariHareket, 1);

    // ---- deleted cards
    TabCariler = vn::ui::named<QWidget>(PCSayfalar, "TabCariler");
    DBGCxCariListe = vn::ui::named<vn::ui::DataGrid>(TabCariler, "DBGCxCariListe");
    DBGCxCariListe->setDataset(ADOCariKart);
    // A header click of either grid: the order the grid routine gives (an
    // empty text: the lists come unordered), both lists again.
    for (vn::ui::DataGrid* g : {DBGCxCariHareket, DBGCxCariListe})
        TGridYardimci::SiralamaDegisince(*g, this, [this] {
            SiralamaTXT = TGridYardimci::CxSirala(*DBGCxCariHareket);
            BTNKayitListeleClick();
        });
    sutun(DBGCxCariListe, "SilmeTarih", QStringLiteral("Silme Tarihi"), 130);
    sutun(DBGCxCariListe, "TTKategoriAdiTXT", QStringLiteral("Kategori "), 110);
    sutun(DBGCxCariListe, "ChKoduTXT", QStringLiteral("Cari Kodu"), 90);
    sutun(DBGCxCariListe, "Unvan", QStringLiteral("Firma Adı/Unvan"), 240);
    sutun(DBGCxCariListe, "TBorcBakiyesi", QStringLiteral("Borç Bakiyesi"), 100);
    sutun(DBGCxCariListe, "TAlacakBakiyesi", QStringLiteral("Alacak Bakiyesi"), 100);
    sutun(DBGCxCariListe, "TBakiyeDurumTXT", QStringLiteral("Bakiye Durumu"), 90);
    sutun(DBGCxCariListe, "Tel1", QStringLiteral("Tel1"), 100);
    EdtCariBaslaTarih = gdTarih(TabCariler, "EdtCariBaslaTarih");
    EdtCariBitisTarih = gdTarih(TabCariler, "EdtCariBitisTarih");
    GBCariSilmeTarih = gdTarihGrubu(TabCariler, "GBCariSilmeTarih", QStringLiteral("Silme Tarih Aralığı"),
                                    EdtCariBaslaTarih, EdtCariBitisTarih);
    BTNCariListele = vn::ui::named<QPushButton>(TabCariler, "BTNCariListele", QStringLiteral("LİSTELE"));
    auto* cu = new QHBoxLayout;
    cu->addWidget(GBCariSilmeTarih);
    cu->addWidget(BTNCariListele);
    cu->addStretch();
    auto* cl = new QVBoxLayout(TabCariler);
    cl->addLayout(cu);
    cl->addWidget(DBGCxCariListe, 1);

    // FormShow opens page 0, so the movements have to be added first.
    PCSayfalar->addPage(TabHareketler, QStringLiteral("Silinen Hareketler"));
    PCSayfalar->addPage(TabCariler, QStringLiteral("Silinen Firma/Kişiler"));

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(PCSayfalar, 1);

    connect(BTNKayitListele, &QPushButton::clicked, this, &TFrmGeriDonusumKutusu::BTNKayitListeleClick);
    connect(BTNListele, &QPushButton::clicked, this, &TFrmGeriDonusumKutusu::HareketListele);
    connect(BTNCariListele, &QPushButton::clicked, this, &TFrmGeriDonusumKutusu::CariListele);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmGeriDonusumKutusu::BTNDisaAktarClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { close(); });
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmGeriDonusumKutusu::BTNCariEkleClick);
    connect(BTNCariTemizle, &QPushButton::clicked, this, &TFrmGeriDonusumKutusu::BTNCariTemizleClick);
    // The two lists go line by line together.
    connect(EdtChKodu, &QListWidget::currentRowChanged, EdtChAdi, [this](int i) { EdtChAdi->setCurrentRow(i); });
    // The two connections call each other, but the round ends at once: setting a row that is
    // already current emits no further currentRowChanged.
    connect(EdtChAdi, &QListWidget::currentRowChanged, EdtChKodu, [this](int i) { EdtChKodu->setCurrentRow(i); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// Resets the filters' dates and ticks on each showing, then loads the layout and lists both pages.
// Other criteria, such as the description and the chosen accounts, stay as they were.
void TFrmGeriDonusumKutusu::FormShow()
{
    const QDate bugun = QDate::currentDate();
    const QDate once = bugun.addDays(-15);
    // The record range starts on the first day of the month that held the date 15 days ago, so
    // early in a month the previous one is included. On 10 May that date is 25 April and the range
    // is 1 April to 31 May; on 20 May it is 5 May and the range starts on 1 May.
    EDTBaslaTarih->setDate(QDate(once.year(), once.month(), 1));
    EdtBitisTarih->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    EDTBaslaVadeTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtBitisVadeTarih->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    EdtCariBaslaTarih->setDate(EDTBaslaVadeTarih->date());
    EdtCariBitisTarih->setDate(EdtBitisVadeTarih->date());
    // With the groups unticked the dates above are just suggestions; the first listing is not
    // limited by them.
    for (QGroupBox* g : {GBKayitTarih, GBSilmeTarih, GBCariSilmeTarih})
        g->setChecked(false);
    TGridYardimci::CxIniKaydetYukle(*DBGCxCariHareket, kGeriDonusumIni, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*DBGCxCariHareket, ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*DBGCxCariListe, ITSaltOkunur);
    PCSayfalar->setCurrentIndex(0);
    // Has to be set before the listing below, since Kriterler copies it into the query. It also
    // replaces an order picked by a header click during an earlier showing.
    SiralamaTXT = QStringLiteral(" SilmeTarih");
    BTNKayitListeleClick();
}

void TFrmGeriDonusumKutusu::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxCariHareket, kGeriDonusumIni, QStringLiteral("KAYDET"));
}

// Takes a snapshot of the movement page's filters. Dates are copied even when their group is
// unticked; the two Aktif flags tell the SQL builder whether to use them.
TGeriDonusumKriteri TFrmGeriDonusumKutusu::Kriterler() const
{
    TGeriDonusumKriteri k;
    k.OdemeSekli = CBOdemeSekli->currentIndex();
    k.IslemTuru = RGIslemTuru->itemIndex();
    k.FaturaGoster = CBFaturaGoster->isChecked();
    k.KayitTarihAktif = GBKayitTarih->isChecked();
    k.KayitBasla = EDTBaslaTarih->date();
    k.KayitBitis = EdtBitisTarih->date();
    k.SilmeTarihAktif = GBSilmeTarih->isChecked();
    k.SilmeBasla = EDTBaslaVadeTarih->date();
    k.SilmeBitis = EdtBitisVadeTarih->date();
    k.Aciklama = EdtAciklama->text();
    // The ids were written as decimal text by BTNCariEkleClick, so toInt gives them back. With no
    // account chosen Cariler stays empty, and an account added twice is passed on twice.
    for (int i = 0; i < EdtChKodu->count(); ++i)
        k.Cariler << EdtChKodu->item(i)->text().toInt();
    k.Siralama = SiralamaTXT;
    return k;
}

void TFrmGeriDonusumKutusu::BTNKayitListeleClick()
{
    HareketListele();
    CariListele();
}

// Rebuilds the query from the current filters and context on each call, so a changed period or
// prefix is taken up by the next listing.
void TFrmGeriDonusumKutusu::HareketListele()
{
    const TBaglam b = AktifBaglam();
    // The old result is closed before its SQL is replaced. If the opening below fails, the grid
    // therefore doesn't go on showing rows of the earlier filters.
    AdoHareketCH->close();
    AdoHareketCH->setQuery(GeriDonusumSQL::Hareketler(Kriterler(), b.onEk, b.tur));
    if (!FonkDB || !SonucGoster(FonkDB->fnkAdoAktif(*AdoHareketCH)))
        return;
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    // Set after each successful opening, so a changed amount format in the program settings shows
    // up with the next listing.
    for (const char* alan : {"Borc", "Alacak", "Tutar"})
        AdoHareketCH->field(QLatin1String(alan)).displayFormat = format;
}

// Depends on the card page's own date group and the active context alone; the movement page's
// criteria and SiralamaTXT play no part here.
void TFrmGeriDonusumKutusu::CariListele()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    ADOCariKart->close();
    ADOCariKart->setQuery(GeriDonusumSQL::Cariler(GBCariSilmeTarih->isChecked(), EdtCariBaslaTarih->date(),
                                                  EdtCariBitisTarih->date(), b.onEk, b.tur));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
}

void TFrmGeriDonusumKutusu::BTNCariEkleClick()
{
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    // A cancelled choice, or a selection dataset that is missing, closed or empty, leaves both
    // lists untouched.
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || !secim.ADOCariSec->isOpen() || secim.ADOCariSec->isEmpty())
        return;
    EdtChKodu->addItem(QString::number(secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger()));
    EdtChAdi->addItem(secim.ADOCariSec->field(QStringLiteral("Unvan")).asString());
    // Done after both rows exist, because the change of row is mirrored into the name list, which
    // must already have a line at that index.
    EdtChKodu->setCurrentRow(EdtChKodu->count() - 1);
}

// Clears both lists together to keep them line by line. The grid keeps its rows until the next
// listing reads the now empty choice.
void TFrmGeriDonusumKutusu::BTNCariTemizleClick()
{
    EdtChKodu->clear();
    EdtChAdi->clear();
}

void TFrmGeriDonusumKutusu::BTNDisaAktarClick()
{
    // Exports the movement grid whichever page is open.
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*DBGCxCariHareket);
}

// The grid's filter goes onto the dataset while the report reads it.
void TFrmGeriDonusumKutusu::yazdir(const QString& sablon)
{
    if (!FrmYazdirDizayn)
        return;
    // Switched on before the template is loaded and off again below on both outcomes, so a
    // template that fails to load doesn't leave the dataset filtered.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxCariHareket, *AdoHareketCH, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(sablon)) {
        // The report template finds its rows under this name, so it must match the name used
        // inside the .fr3 files.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("CariHarToplu_Hareketler"), AdoHareketCH);
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxCariHareket, *AdoHareketCH, QString(), false);
}

void TFrmGeriDonusumKutusu::mCariHareketListesi1Click()
{
    // The three print entries differ in the template alone; all of them print the same filtered
    // movement rows.
    yazdir(QStringLiteral("Cari-CariTopluHareket1.fr3"));
}

void TFrmGeriDonusumKutusu::mCariHareketListesi2Click()
{
    yazdir(QStringLiteral("Cari-CariTopluHareket2.fr3"));
}

void TFrmGeriDonusumKutusu::mCariHareketListesi3Click()
{
    yazdir(QStringLiteral("Cari-CariTopluHareket3.fr3"));
}
