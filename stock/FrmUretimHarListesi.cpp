/*
 * Shows production stock rows filtered by direction and date range, with two money totals under
 * the grid. A listing turns the widgets into one filter, from which both the totals query and the
 * rows query are built, so the two describe the same selection. Showing the form sets the current
 * month, restores the grid layout and lists at once; closing it saves the layout. The current row
 * leads to its order, opened read only, and the rows can be printed through the shared report
 * window.
 */
#include "stock/FrmUretimHarListesi.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"
#include "stock/FrmUretEkleDuzelt.h"
#include "stock/StokPencereYardimci.h"
#include "stock/UretimListeKurali.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmUretimHarListesi* FrmUretimHarListesi = nullptr;

using vn::db::Dataset;
using vn::db::DataType;
using vn::ui::GridColumn;

namespace {

// One print choice: the menu caption, and the report template that Yazdir loads for it.
struct TUhlBaski {
    const char* menu;
    const char* sablon;
};
// The position in this table is the number Yazdir receives. The menu loop in the constructor and
// the range check in Yazdir both count two entries, so a new entry means changing both.
const TUhlBaski kUhlBaskilar[] = {{"Üretim Giriş Çıkış Listesi -1", "UretimHar-Listele1.fr3"},
                                  {"Üretim Giriş Çıkış Listesi -2", "UretimHar-Listele2.fr3"}};

// Per-row money fields, registered as calculated Float fields on the row dataset in the
// constructor.
const char* const kUhlHesapAlanlari[] = {"HSBAraToplam", "HSBIskontoTutar", "HSBKdvTutar",
                                         "HSBKdvDahilFiyat", "HSBIskontoHaric", "HSBNetTutar"};

// Makes a date field with a calendar popup that shows 5 March 2024 as 05.03.2024. The format
// affects the display only, as the filter takes the QDate itself.
QDateEdit* uhlTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

}  // namespace

// Builds the window without running a query. The radio buttons and dates have no connection to a
// listing, so a changed filter takes effect at the next LİSTELE press or other reload.
TFrmUretimHarListesi::TFrmUretimHarListesi(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUretimHarListesi"));
    setWindowTitle(QStringLiteral("ÜRETİM GİRİŞ ÇIKIŞLARI LİSTESİ"));
    resize(1150, 680);
    // No connection is given yet: BTNListeleClick sets that of the active context before each
    // open.
    AdoUretimHar = new Dataset(nullptr, this);
    AdoUretimHar->setName(QStringLiteral("AdoUretimHar"));
    AdoUretimHar->setReadOnly(true);
    for (const char* a : kUhlHesapAlanlari)
        AdoUretimHar->addCalculatedField(QLatin1String(a), DataType::Float);
    // fonkStok is read when a row is calculated, not when this is set up, so it must exist by the
    // time the first rows load.
    AdoUretimHar->onCalcFields = [](Dataset& ds) { fonkStok->StokSatirHesapla(ds, TStokSatirSecenek::ListeBicimi()); };
    AdoToplam = new Dataset(nullptr, this);
    AdoToplam->setName(QStringLiteral("AdoToplam"));
    AdoToplam->setReadOnly(true);

    GBIslemTuru = vn::ui::named<QGroupBox>(this, "GBIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RBTumu = vn::ui::named<QRadioButton>(GBIslemTuru, "RBTumu", QStringLiteral("Tüm Kayıtlar"));
    RBHarcanan = vn::ui::named<QRadioButton>(GBIslemTuru, "RBHarcanan", QStringLiteral("Üretime Harcananlar"));
    RBUretilen = vn::ui::named<QRadioButton>(GBIslemTuru, "RBUretilen", QStringLiteral("Üretilenler (Giriş)"));
    // Chosen here and not in FormShow, so showing the same form again keeps the last direction,
    // while the dates return to the current month.
    RBTumu->setChecked(true);
    auto* il = new QVBoxLayout(GBIslemTuru);
    for (QRadioButton* r : {RBTumu, RBHarcanan, RBUretilen})
        il->addWidget(r);
    CBTarihAralik = vn::ui::named<QGroupBox>(this, "CBTarihAralik", QStringLiteral("Kayıt Tarih Aralığı"));
    // Unchecking a checkable group box disables its children, so the dates can be edited only
    // while the range is in use.
    CBTarihAralik->setCheckable(true);
    EdtBaslaTarih = uhlTarih(CBTarihAralik, "EdtBaslaTarih");
    EdtBitisTarih = uhlTarih(CBTarihAralik, "EdtBitisTarih");
    auto* tl = new QVBoxLayout(CBTarihAralik);
    for (auto [etiket, e] : {std::pair{"Başlangıç T.", EdtBaslaTarih}, std::pair{"Bitiş Tarihi", EdtBitisTarih}}) {
        auto* s = new QHBoxLayout;
        s->addWidget(new QLabel(QString::fromUtf8(etiket), CBTarihAralik));
        s->addWidget(e, 1);
        tl->addLayout(s);
    }
    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("LİSTELE"));

    cxUretimHarListesi = vn::ui::named<vn::ui::DataGrid>(this, "cxUretimHarListesi");
    cxUretimHarListesi->setDataset(AdoUretimHar);
    cxUretimHarListesi->setColumns({GridColumn::field(QStringLiteral("TTIslemTuruTXT"), QStringLiteral("İşlem Türü"), 110),
                                    GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 90),
                                    GridColumn::field(QStringLiteral("HSB_StokAdi"), QStringLiteral("Stok Adı"), 240),
                                    GridColumn::field(QStringLiteral("GirenStokMik"), QStringLiteral("Giren Mik."), 90),
                                    GridColumn::field(QStringLiteral("GirenStokTutar"), QStringLiteral("Giren Tutar"), 100),
                                    GridColumn::field(QStringLiteral("CikanStokMik"), QStringLiteral("Çıkan Mik."), 90),
                                    GridColumn::field(QStringLiteral("CikanStokTutar"), QStringLiteral("Çıkan Tutar"), 100),
                                    GridColumn::field(QStringLiteral("StokKoduTXT"), QStringLiteral("Stok Kodu"), 90),
                                    GridColumn::field(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 110)});

    LblUretilen = vn::ui::named<QLabel>(this, "LblUretilen");
    LblHarcanan = vn::ui::named<QLabel>(this, "LblHarcanan");
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // i is captured by value, so each action keeps its own table index after the loop has ended.
    for (int i = 0; i < 2; ++i)
        PMYazdir->addAction(QString::fromUtf8(kUhlBaskilar[i].menu), this, [this, i] { Yazdir(i); });
    // A button with a menu opens it when pressed, so BTNYazdir needs no clicked connection below.
    BTNYazdir->setMenu(PMYazdir);
    BTNUretimeGit = vn::ui::named<QPushButton>(this, "BTNUretimeGit", QStringLiteral(" Üretim İşlemine Git "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    auto* ust = new QHBoxLayout;
    ust->addWidget(GBIslemTuru);
    ust->addWidget(CBTarihAralik);
    ust->addWidget(BTNListele);
    ust->addStretch();
    auto* toplam = new QVBoxLayout;
    toplam->addWidget(LblUretilen);
    toplam->addWidget(LblHarcanan);
    auto* alt = new QHBoxLayout;
    alt->addLayout(toplam);
    alt->addStretch();
    alt->addWidget(BTNUretimeGit);
    alt->addWidget(BTNYazdir);
    alt->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(cxUretimHarListesi, 1);
    l->addLayout(alt);

    StokPencere::sekmeSirasi({RBTumu, CBTarihAralik, EdtBaslaTarih, EdtBitisTarih, BTNListele, cxUretimHarListesi,
                              BTNUretimeGit, BTNYazdir, BTNKapat});

    connect(BTNListele, &QPushButton::clicked, this, &TFrmUretimHarListesi::BTNListeleClick);
    connect(BTNUretimeGit, &QPushButton::clicked, this, &TFrmUretimHarListesi::BTNUretimeGitClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUretimHarListesi::BTNKapatClick);
    // A new sort order runs the whole listing again, totals included.
    TGridYardimci::SiralamaDegisince(*cxUretimHarListesi, this, [this] { BTNListeleClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// The first listing comes last because it reads the dates set here.
void TFrmUretimHarListesi::FormShow()
{
    const TProgramAyarlari& ayar = ProgramAyari();
    for (const char* a : {"Miktar", "GirenStokMik", "CikanStokMik"})
        cxUretimHarListesi->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatMiktar);
    for (const char* a : {"GirenStokTutar", "CikanStokTutar", "BFiyat", "NetTutar", "Tutar"})
        cxUretimHarListesi->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    CBTarihAralik->setChecked(true);
    const QDate bugun = QDate::currentDate();
    // Covers the whole month, future days included: on 10 February 2024 the range runs from
    // 01.02.2024 to 29.02.2024.
    EdtBaslaTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtBitisTarih->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    TGridYardimci::CxIniKaydetYukle(*cxUretimHarListesi, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxUretimHarListesi, ITSaltOkunur);
    BTNListeleClick();
}

// Writes the layout under the same file name that FormShow loads, so both must go on using
// LayoutDosyasi.
void TFrmUretimHarListesi::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretimHarListesi, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Reloads totals and rows from the current widgets. A failed open does not stop the method: its
// result goes to SonucGoster, and the labels and buttons are then set from whatever is open.
void TFrmUretimHarListesi::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    TUretimHarFiltresi f;
    f.Tur = RBHarcanan->isChecked() ? UHHarcanan : RBUretilen->isChecked() ? UHUretilen : UHTumu;
    // The dates are filled in even when the box is unchecked; TarihAralik carries that choice to
    // the SQL builders.
    f.TarihAralik = CBTarihAralik->isChecked();
    f.Basla = EdtBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    // Fetched at every listing, so the connection and the query's prefix and type belong to the
    // context active now.
    const TBaglam b = AktifBaglam();
    AdoToplam->close();
    AdoToplam->setConnection(b.baglanti);
    AdoToplam->setQuery(UretimHarToplamSQL(f, b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoToplam));
    AdoUretimHar->close();
    AdoUretimHar->setConnection(b.baglanti);
    AdoUretimHar->setQuery(UretimHarListeSQL(f, b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoUretimHar));
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    // Reads one total from the current row of AdoToplam. A closed or empty dataset counts as 0, so
    // the label shows a formatted zero instead of reading a row that isn't there.
    const auto toplam = [&](const char* a) {
        const double v = AdoToplam->isOpen() && !AdoToplam->isEmpty() ? AdoToplam->value(QLatin1String(a)).toDouble() : 0.0;
        return vn::ui::formatFloat(format, v);
    };
    LblUretilen->setText(QStringLiteral("ÜRETİLEN ÜRÜNLERİN TOPLAMI : ") + toplam("GirStokTutar"));
    LblHarcanan->setText(QStringLiteral("ÜRETİM İÇİN HARCANAN  TUTAR : ") + toplam("CikStokTutar"));
    // Printing and going to the order depend on the rows alone, not on whether the totals could be
    // read.
    const bool dolu = AdoUretimHar->isOpen() && !AdoUretimHar->isEmpty();
    BTNYazdir->setEnabled(dolu);
    BTNUretimeGit->setEnabled(dolu);
}

// Opens the current row's order read only and lists again afterwards, since the order window
// leaves reloading to its callers.
void TFrmUretimHarListesi::BTNUretimeGitClick()
{
    if (!AdoUretimHar->isOpen() || AdoUretimHar->isEmpty())
        return;
    // An id of 0 is what a call for a new order passes, so a row without a positive FaturaID opens
    // nothing.
    const int id = AdoUretimHar->value(QStringLiteral("FaturaID")).toInt();
    if (id <= 0)
        return;
    FormGetir(FrmUretEkleDuzelt)->fnkUretimYapForm(id, UYFSaltOkunur);
    BTNListeleClick();
}

// Prints the loaded rows with template 0 or 1. All the checks come before the grid filter call, so
// a refused print changes nothing.
void TFrmUretimHarListesi::Yazdir(int baski)
{
    if (baski < 0 || baski > 1 || !FrmYazdirDizayn || !AdoUretimHar->isOpen())
        return;
    // The report variable takes an expression, so the date is wrapped in quotes as text: 5 March
    // 2024 gives '05.03.2024 ', with a space before the closing quote.
    const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
    // Paired with the same call with false at the end. A return added between the two would skip
    // the second one.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimHarListesi, *AdoUretimHar, QString(), true);
    // When the template can't be loaded no report is shown, but the closing filter call still
    // runs.
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(kUhlBaskilar[baski].sablon))) {
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("UretimHar_GirisCikis"), AdoUretimHar);
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtBaslaTarih->date()));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtBitisTarih->date()));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimHarListesi, *AdoUretimHar, QString(), false);
}

// Shared by the button and Escape, so both close the window with the same result.
void TFrmUretimHarListesi::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
