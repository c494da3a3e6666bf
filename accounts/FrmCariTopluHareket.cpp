/*
 * Lists account movements in a read-only grid and lets the user edit, delete, print or export
 * them. A listing starts in BTNFiltreleClick: Secenekler() copies the filter controls into an
 * options struct, CariTopluHareketSQL turns that into a statement, and AdoHareketCH runs it and
 * feeds cxHareket. Row actions get their ids from the dataset's current row through aktifId and
 * leave the work to other windows. The chosen accounts live in two list widgets, ids and names,
 * which the free functions at the end keep line for line in step.
 */
#include "accounts/FrmCariTopluHareket.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariHareketKurali.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareket.h"
#include "core/ui/FAktarGridForm.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TFrmCariTopluHareket* FrmCariTopluHareket = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

// The position in this table is the number given to Yazdir(). The loop that fills the print menu
// and the range test in Yazdir() both use the literal 3, so a new entry needs all three places
// changed. Captions are read as UTF-8, template names as Latin-1.
const TFrmCariTopluHareket::TBaski TFrmCariTopluHareket::Baskilar[3] = {
    {"Cari Hareket Listesi 1", "Cari-CariTopluHareket1.fr3"},
    {"Cari Hareket Listesi 2", "Cari-CariTopluHareket2.fr3"},
    {"Cari hareket Listesi 3", "Cari-CariTopluHareket3.fr3"},
};

namespace {

// Gives the four range boxes one look; the name becomes the object name of the box.
QDateEdit* topluTarihKutusu(QWidget* parent, const char* ad)
{
    auto* d = named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

}  // namespace

TFrmCariTopluHareket::TFrmCariTopluHareket(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariTopluHareket"));
    setWindowTitle(QStringLiteral("TOPLU CARİ HAREKET LİSTESİ"));
    setWindowFlags(Qt::Window);
    resize(1200, 720);

    AdoHareketCH = new Dataset(nullptr, this);
    AdoHareketCH->setObjectName(QStringLiteral("AdoHareketCH"));
    AdoHareketCH->setName(QStringLiteral("AdoHareketCH"));
    // Comes before any listing, because BTNFiltreleClick passes this same dataset to
    // AdoAlanListesi while building the statement, and aktifId reads its fields by name.
    CariTopluHareketAlanlari(*AdoHareketCH);
    AdoHareketCH->setReadOnly(true);

    // ---- tool bar
    BTNFiltrele = named<QPushButton>(this, "BTNFiltrele", QStringLiteral(" KAYITLARI  LİSTELE   "));
    BTNFiltrele->setToolTip(QStringLiteral("Seçtiğiniz Filtereleme Seçeneklerine \ngöre ilgili kayıtları tekrar listeler"));
    BTNDuzelt = named<QPushButton>(this, "BTNDuzelt", QStringLiteral(" DÜZELT "));
    BTNSil = named<QPushButton>(this, "BTNSil", QStringLiteral("   SİL   "));
    BTNCariBilgisi = named<QPushButton>(this, "BTNCariBilgisi", QStringLiteral("Cari Bilgisi"));
    BTNYazdir = named<QToolButton>(this, "BTNYazdir");
    BTNYazdir->setText(QStringLiteral("   YAZDIR   "));
    // Splits the button in two: its main part emits clicked, which prints entry 0, and its arrow
    // opens the menu with all three.
    BTNYazdir->setPopupMode(QToolButton::MenuButtonPopup);
    PMYazdir = new QMenu(this);
    // The index is captured by value; a reference to i would dangle once the loop has ended.
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QString::fromUtf8(Baskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNDisaAktar = named<QPushButton>(this, "BTNDisaAktar", QStringLiteral(" DIŞA AKTAR "));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNFiltrele);
    arac->addWidget(BTNDuzelt);
    arac->addWidget(BTNSil);
    arac->addWidget(BTNCariBilgisi);
    arac->addWidget(BTNYazdir);
    arac->addWidget(BTNDisaAktar);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    // ---- filters
    PCSecenekler = named<QTabWidget>(this, "PCSecenekler");
    TabSecenekler = named<QWidget>(PCSecenekler, "TabSecenekler");
    EdtAciklama = named<QLineEdit>(TabSecenekler, "EdtAciklama");
    CBFaturaHareketleri =
        named<QCheckBox>(TabSecenekler, "CBFaturaHareketleri", QStringLiteral("Fatura Hareketlerini Göster"));
    CBFiltreVadeTarih = named<QCheckBox>(TabSecenekler, "CBFiltreVadeTarih", QStringLiteral("Vade Tarih Aralığı"));
    EdtVadeBasla = topluTarihKutusu(TabSecenekler, "EdtVadeBasla");
    EdtVadeBitis = topluTarihKutusu(TabSecenekler, "EdtVadeBitis");
    CBFiltreKayitTarih = named<QCheckBox>(TabSecenekler, "CBFiltreKayitTarih", QStringLiteral("Kayıt Tarih Aralığı"));
    EdtKayitBasla = topluTarihKutusu(TabSecenekler, "EdtKayitBasla");
    EdtKayitBitis = topluTarihKutusu(TabSecenekler, "EdtKayitBitis");
    RGIslemTuru = named<vn::ui::DbRadioGroup>(TabSecenekler, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    // The order of the items carries meaning: Secenekler() sends the item index less one, so
    // moving or inserting a choice changes what the statement filters on.
    RGIslemTuru->setItems(
        {QStringLiteral("TÜM KAYITLAR"), QStringLiteral("BORÇ HAREKETLERİ"), QStringLiteral("ALACAK HAREKETLERİ")});
    RGIslemTuru->setItemIndex(0);
    RGOdemeSekli = named<vn::ui::DbRadioGroup>(TabSecenekler, "RGOdemeSekli", QStringLiteral("ÖDEME ŞEKLİ"));
    RGOdemeSekli->setItems({QStringLiteral("TÜMÜ"), QStringLiteral("AÇIK HESAP"), QStringLiteral("KASA - PEŞİN"),
                            QStringLiteral("BANKA")});
    RGOdemeSekli->setItemIndex(0);
    GBCariler = named<QGroupBox>(TabSecenekler, "GBCariler", QStringLiteral("LİSTELENECEK CARİLER"));
    BTNCariEkle = named<QPushButton>(GBCariler, "BTNCariEkle", QStringLiteral("Ekle"));
    BTNCariTemizle = named<QPushButton>(GBCariler, "BTNCariTemizle", QStringLiteral("Temizle"));
    for (QPushButton* b : {BTNCariEkle, BTNCariTemizle})
        b->setToolTip(QStringLiteral("Seçtiğiniz Cari Karta Ait Kayıtları Listeler"));
    EdtChAdi = named<QListWidget>(GBCariler, "EdtChAdi");
    EdtChKodu = named<QListWidget>(GBCariler, "EdtChKodu");
    // The ids stay out of sight, yet this list is what Secenekler() reads; the visible names are
    // for the user only.
    EdtChKodu->hide();
    // Tied together once here, so a line chosen in either list is also current in the other from
    // then on.
    CariSecimiBagla(*EdtChKodu, *EdtChAdi);
    {
        auto* c = new QGridLayout(GBCariler);
        c->addWidget(EdtChAdi, 0, 0, 3, 1);
        c->addWidget(BTNCariEkle, 0, 1);
        c->addWidget(BTNCariTemizle, 1, 1);
        c->setRowStretch(2, 1);
        auto* g = new QGridLayout(TabSecenekler);
        g->addWidget(new QLabel(QStringLiteral("AÇIKLAMA :"), TabSecenekler), 0, 0);
        g->addWidget(EdtAciklama, 0, 1, 1, 2);
        g->addWidget(CBFaturaHareketleri, 1, 0, 1, 3);
        g->addWidget(CBFiltreKayitTarih, 2, 0);
        g->addWidget(EdtKayitBasla, 2, 1);
        g->addWidget(EdtKayitBitis, 2, 2);
        g->addWidget(CBFiltreVadeTarih, 3, 0);
        g->addWidget(EdtVadeBasla, 3, 1);
        g->addWidget(EdtVadeBitis, 3, 2);
        g->addWidget(RGIslemTuru, 0, 3, 4, 1);
        g->addWidget(RGOdemeSekli, 0, 4, 4, 1);
        g->addWidget(GBCariler, 0, 5, 4, 1);
        g->setColumnStretch(5, 1);
    }
    PCSecenekler->addTab(TabSecenekler, QStringLiteral("LİSTELEME SEÇENEKLERİ  "));
    // Caps the filter area so that the grid, which has the stretch in the main layout, gets the
    // remaining height.
    PCSecenekler->setMaximumHeight(170);

    // ---- grid
    cxHareket = named<vn::ui::DataGrid>(this, "cxHareket");
    cxHareket->setDataset(AdoHareketCH);
    for (const auto& [alan, baslik, en] :
         {std::tuple{"Tarih", "TARİH", 85}, std::tuple{"Aciklama", "AÇIKLAMA", 220},
          std::tuple{"HSB_Unvan", " CARİ HESAP ÜNVANI", 220}, std::tuple{"Borc", "BORÇ", 95},
          std::tuple{"Alacak", "ALACAK", 95}, std::tuple{"EvrakNo", "EVRAK NO", 80},
          std::tuple{"TTIslemTuruTXT", "İŞLEM TÜRÜ", 110}, std::tuple{"OdemeSekli", "ÖDEME ŞEKLİ", 95},
          std::tuple{"VadeTarihi", "VADE T.", 85}, std::tuple{"CariHareketID", "Kayit No", 65},
          std::tuple{"KasaBankaAdi", "KASA - BANKA ADI", 120}})
        cxHareket->addColumn(GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en));
    // The totals use this fixed format, while the amount fields themselves take theirs from the
    // program settings in BTNAyarlarUygulaClick.
    for (const char* s : {"Borc", "Alacak"})
        cxHareket->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    cxHareket->setMode(vn::ui::GridEditMode::ReadOnly);
    // A sort click lists again without ORDER BY: the grid orders the rows.
    TGridYardimci::SiralamaDegisince(*cxHareket, this, [this] {
        // The new value stays in force for later listings too, until FormShow puts "Tarih" back.
        HareketSiralama = TGridYardimci::CxSirala(*cxHareket);
        BTNFiltreleClick();
    });

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(2, 2, 2, 2);
    ana->addLayout(arac);
    ana->addWidget(PCSecenekler);
    ana->addWidget(cxHareket, 1);

    connect(BTNFiltrele, &QPushButton::clicked, this, [this] { BTNFiltreleClick(); });
    connect(BTNDuzelt, &QPushButton::clicked, this, [this] { BTNDuzeltClick(); });
    connect(BTNSil, &QPushButton::clicked, this, [this] { BTNSilClick(); });
    connect(BTNCariBilgisi, &QPushButton::clicked, this, [this] { BTNCariBilgisiClick(); });
    connect(BTNYazdir, &QToolButton::clicked, this, [this] { Yazdir(0); });
    connect(BTNDisaAktar, &QPushButton::clicked, this, [this] { BTNDisaAktarClick(); });
    connect(BTNKapat, &QPushButton::clicked, this, [this] { close(); });
    connect(BTNCariEkle, &QPushButton::clicked, this, [this] { BTNCariEkleClick(); });
    connect(BTNCariTemizle, &QPushButton::clicked, this, [this] { BTNCariTemizleClick(); });
    // Enter in the description box lists at once, with all the other filters as they stand.
    connect(EdtAciklama, &QLineEdit::returnPressed, this, [this] { BTNFiltreleClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

TFrmCariTopluHareket::~TFrmCariTopluHareket() = default;

// Sets the date ranges from today's date and the program settings. It is virtual, so a derived
// list can start with other dates; FormShow calls it before the first listing.
void TFrmCariTopluHareket::ayarTarihleri()
{
    const TProgramAyarlari& a = ProgramAyari();
    const QDate bugun = QDate::currentDate();
    // Goes back one month more than the setting and then takes the first day. With cbTarihFarkAy =
    // 2 on 15.03.2024 this gives 15.12.2023, so the range starts on 01.12.2023 and ends on
    // 31.03.2024. A setting of 0 starts at the first of the previous month. Shortened days, such
    // as 31 March going to 29 February, do not matter, since only year and month are used.
    const QDate ay = bugun.addMonths(-(a.cbTarihFarkAy + 1));
    EdtKayitBasla->setDate(QDate(ay.year(), ay.month(), 1));
    EdtKayitBitis->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    EdtVadeBasla->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtVadeBitis->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    // The due date range always starts switched off, while the record date range follows the
    // user's setting.
    CBFiltreVadeTarih->setChecked(false);
    CBFiltreKayitTarih->setChecked(a.CBKayitTarihAralik);
}

// The order matters: the dates must be set before the listing reads them, and the sort goes back
// to "Tarih" just before it, so an order clicked in an earlier showing is not carried over. Each
// show runs the query again.
void TFrmCariTopluHareket::FormShow()
{
    ayarTarihleri();
    TGridYardimci::CxIniKaydetYukle(*cxHareket, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxHareket, ITSaltOkunur);
    PCSecenekler->setCurrentIndex(0);
    HareketSiralama = QStringLiteral("Tarih");
    BTNFiltreleClick();
    BTNAyarlarUygulaClick();
}

// Writes the grid layout to the file that FormShow loads from. The name comes from the virtual
// LayoutDosyasi(), so a derived list keeps its own layout.
void TFrmCariTopluHareket::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxHareket, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Takes a snapshot of the filter controls. It is virtual so that a derived list can add or fix
// options without touching the listing code.
TCariTopluHareketSecenekleri TFrmCariTopluHareket::Secenekler() const
{
    TCariTopluHareketSecenekleri s;
    // Turns the choice into a code where -1 stands for no filter: "TÜM KAYITLAR" is item 0 and
    // gives -1, "BORÇ HAREKETLERİ" gives 0, "ALACAK HAREKETLERİ" gives 1. The payment way below
    // works alike, up to 2 for "BANKA".
    s.IslemKodu = RGIslemTuru->itemIndex() - 1;
    s.OdemeKodu = RGOdemeSekli->itemIndex() - 1;
    s.KayitTarihi = CBFiltreKayitTarih->isChecked();
    // Dates are copied even when their box is unchecked; the flag beside each range tells whether
    // it counts.
    s.KayitBasla = EdtKayitBasla->date();
    s.KayitBitis = EdtKayitBitis->date();
    s.VadeTarihi = CBFiltreVadeTarih->isChecked();
    s.VadeBasla = EdtVadeBasla->date();
    s.VadeBitis = EdtVadeBitis->date();
    s.Aciklama = EdtAciklama->text();
    s.Cariler = CariSecimiIdleri(*EdtChKodu);
    s.FaturaSatirlari = CBFaturaHareketleri->isChecked();
    s.Siralama = HareketSiralama;
    return s;
}

// Builds the statement anew from the controls on every call, so filters changed since the last
// listing take effect whoever calls it. The wait cursor lasts until the method returns. Without
// FonkDB the statement is set but not run.
void TFrmCariTopluHareket::BTNFiltreleClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    AdoHareketCH->setQuery(CariTopluHareketSQL(Secenekler(), AdoAlanListesi(*AdoHareketCH), b.tur, b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoHareketCH));
}

// Puts the amount format of the program settings on the amount fields. A field the dataset does
// not have is skipped.
void TFrmCariTopluHareket::BTNAyarlarUygulaClick()
{
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (const char* ad : {"Borc", "Alacak", "Tutar"})
        if (vn::db::Field* f = AdoHareketCH->findField(QLatin1String(ad)))
            f->displayFormat = bicim;
}

// Reads a number from the current row. It gives 0 when the dataset is closed or has no rows, and
// callers take 0 or less as "no row chosen" and do nothing.
int TFrmCariTopluHareket::aktifId(const char* alan) const
{
    if (!AdoHareketCH->isOpen() || AdoHareketCH->isEmpty())
        return 0;
    return AdoHareketCH->field(QLatin1String(alan)).asInteger();
}

void TFrmCariTopluHareket::BTNDuzeltClick()
{
    const int id = aktifId("CariHareketID");
    if (id <= 0)
        return;
    // All four ids are read from the row before the edit window opens. The list is reloaded only
    // if the edit reports success; FonkDB is tested after that, so the edit itself does not depend
    // on it.
    if (TFrmCariHareket::HareketSatiriDuzelt(id, aktifId("CariID"), aktifId("HareketTurKodu"), aktifId("IslemKodu")) &&
        FonkDB)
        FonkDB->AdoReLoad(*AdoHareketCH);
}

void TFrmCariTopluHareket::BTNSilClick()
{
    // The permission is tested before the row is looked at, so a read-only user gets the message
    // even on an empty list.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiCariHareket")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    const int id = aktifId("CariHareketID");
    if (id <= 0)
        return;
    // Lists again only when the row was really deleted; a refused or failed deletion leaves the
    // grid as it is.
    if (TFrmCariHareket::HareketSatiriSil(id, aktifId("CariID"), aktifId("HareketTurKodu")))
        BTNFiltreleClick();
}

void TFrmCariTopluHareket::BTNCariBilgisiClick()
{
    const int cari = aktifId("CariID");
    if (cari <= 0)
        return;
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(cari, PrfDuzeltme);
    // Runs whatever was done in the card window, as the account name shown on the rows may have
    // been changed there.
    BTNFiltreleClick();
}

void TFrmCariTopluHareket::BTNCariEkleClick()
{
    // Only the set changes here; the grid keeps its rows until the next listing.
    CariSecimiEkle(*EdtChKodu, *EdtChAdi, Servis::FrmCariKartSecGoster());
}

void TFrmCariTopluHareket::BTNCariTemizleClick()
{
    // Both lists are emptied together, or names and ids would no longer match by line.
    EdtChKodu->clear();
    EdtChAdi->clear();
}

void TFrmCariTopluHareket::BTNDisaAktarClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxHareket);
}

void TFrmCariTopluHareket::Yazdir(int baski)
{
    // The range is tested first because Baski() uses the number directly as an array index.
    if (baski < 0 || baski >= 3 || !FrmYazdirDizayn)
        return;
    // The grid's filter and order go onto the dataset while the report reads it.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(Baski(baski).sablon))) {
        FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), AdoHareketCH);
        FrmYazdirDizayn->ShowReport();
    }
    // Stands outside the test above, so the filter and order lent to the dataset are taken off
    // again even when the template could not be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), false);
}

// ---------------------------------------------------------------- the account set

int CariSecimiEkle(QListWidget& idler, QListWidget& adlar, const TCariKartSecimi& secim)
{
    // A cancelled picker leaves both lists untouched.
    if (!secim.CBCariSecimOK)
        return 0;
    int eklenen = 0;
    // Adds to both lists or to neither, which keeps the lines parallel. Text that is no number
    // becomes 0 and is dropped: checked cards "12", "abc" and "15" add two lines, and the result
    // is 2.
    auto ekle = [&](int id, const QString& ad) {
        if (id <= 0)
            return;
        idler.addItem(QString::number(id));
        adlar.addItem(ad);
        ++eklenen;
    };
    if (!secim.lstSelectList.isEmpty()) {
        // For a checked card the id is in the caption and the name in the first sub item; value(0)
        // gives an empty name when there is none.
        for (const TListeOgesi& o : secim.lstSelectList)
            ekle(o.Caption.toInt(), o.SubItems.value(0));
    } else if (secim.ADOCariSec && secim.ADOCariSec->isOpen() && !secim.ADOCariSec->isEmpty()) {
        ekle(secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger(),
             secim.ADOCariSec->field(QStringLiteral("Unvan")).asString());
    }
    if (eklenen > 0) {
        // Sets the row in both lists, so it also works for a pair that was not tied with
        // CariSecimiBagla.
        idler.setCurrentRow(idler.count() - 1);
        adlar.setCurrentRow(adlar.count() - 1);
    }
    return eklenen;
}

QList<int> CariSecimiIdleri(const QListWidget& idler)
{
    QList<int> l;
    // Needs no check of its own, since CariSecimiEkle stores only positive numbers. Repeats and
    // order are kept as they stand in the list.
    for (int i = 0; i < idler.count(); ++i)
        l << idler.item(i)->text().toInt();
    return l;
}

void CariSecimiBagla(QListWidget& idler, QListWidget& adlar)
{
    // The other list is the context of the connection, so the connection ends with it and the
    // captured reference is not used afterwards. Its signals are blocked while its row is set,
    // which stops the change from being sent back. Row -1, no current line, is passed on too.
    QObject::connect(&idler, &QListWidget::currentRowChanged, &adlar, [&adlar](int i) {
        const QSignalBlocker b(adlar);
        adlar.setCurrentRow(i);
    });
    QObject::connect(&adlar, &QListWidget::currentRowChanged, &idler, [&idler](int i) {
        const QSignalBlocker b(idler);
        idler.setCurrentRow(i);
    });
}
