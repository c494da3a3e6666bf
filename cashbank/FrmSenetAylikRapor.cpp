/*
 * Lists promissory notes by month of the year in two grids, one for given notes (borç) and one for
 * received notes (alacak), and prints either. A direction number, yon, runs through the code: 0 is
 * the given side, 1 the received side, and it selects column names, dataset and query. Secenekler
 * turns the controls and the chosen parties into one option record, and BTNListeleClick builds
 * both queries from it. FormShow resets dates and layout but lists nothing, so the grids fill on
 * the list button or on a change of sorting.
 */
#include "cashbank/FrmSenetAylikRapor.h"

#include "cashbank/CekSenetAlanlari.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Fonk.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmSenetAylikRapor* FrmSenetAylikRapor = nullptr;

// The menu texts, matched by index with Sablonlar. Yazdir counts on the order: 0 and 1 are for
// given notes, 2 and 3 for received ones.
const char* const TFrmSenetAylikRapor::Baskilar[4] = {"Borç Senet Aylık  Raporları -1", "Borç Senet Aylık  Raporları -2",
                                                      "Alacak Senet Raporları -1", "Alacak Senet Raporları -2"};
// Template files in the order of Baskilar; an entry moved in one array has to move in the other.
const char* const TFrmSenetAylikRapor::Sablonlar[4] = {"SenetRapor-Aylik_Borc1.fr3", "SenetRapor-Aylik_Borc2.fr3",
                                                       "SenetRapor-Aylik_Alacak1.fr3", "SenetRapor-Aylik_Alacak2.fr3"};

namespace {

// The given notes' layout keeps its file; the received notes' grid has its own.
const QString kSarBorcIni = QStringLiteral("cxSenetAylik1RaporListe.ini");
const QString kSarAlacakIni = QStringLiteral("cxSenetAylik2RaporListe.ini");

// Headings by month, index 0 being January. They are paired by position with the field names from
// SenetAylikAylar, so both have to keep calendar order.
const char* const kSarAylar[12] = {"OCAK",   "ŞUBAT",  "MART",  "NİSAN", "MAYIS",  "HAZİRAN",
                                   "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};

// Gives both grids the same column order with the field names of their own direction.
// SenetAylikAylar must supply at least twelve names, as the loop reads indexes 0 to 11.
void sarKolonlar(vn::ui::DataGrid* g, int yon)
{
    using vn::ui::GridColumn;
    QList<GridColumn> k;
    k << GridColumn::field(QStringLiteral("HSB_Unvan"), QStringLiteral("KİŞİ ADI / ÜNVANI"), 200);
    GridColumn cari = GridColumn::field(QStringLiteral("CariID"), QStringLiteral("CariID"), 50);
    // The party's id stays part of the grid but is hidden from the user.
    cari.visible = false;
    k << cari << GridColumn::field(QStringLiteral("Yil"), QStringLiteral("YIL"), 50);
    const QStringList aylar = SenetAylikAylar(yon);
    for (int m = 0; m < 12; ++m)
        k << GridColumn::field(aylar.at(m), QString::fromUtf8(kSarAylar[m]), 72);
    k << GridColumn::field(SenetAylikToplam(yon), yon == 1 ? QStringLiteral("Top.Alacak") : QStringLiteral("Top.Borc"), 90)
      << GridColumn::field(SenetAylikKalan(yon), yon == 1 ? QStringLiteral("Kalan Alacak") : QStringLiteral("Kalan Borç"),
                           90);
    g->setColumns(k);
    g->setMode(vn::ui::GridEditMode::ReadOnly);
}

}  // namespace

TFrmSenetAylikRapor::TFrmSenetAylikRapor(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Aylık Vadeli Senet Dökümü"));
    resize(1200, 650);
    AdoBorc = new vn::db::Dataset(nullptr, this);
    AdoBorc->setName(QStringLiteral("AdoBorc"));
    AdoBorc->setReadOnly(true);
    AdoAlacak = new vn::db::Dataset(nullptr, this);
    AdoAlacak->setName(QStringLiteral("AdoAlacak"));
    AdoAlacak->setReadOnly(true);

    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    // The options go in as the first tab, which FormShow selects by index 0; a tab put before it
    // would be opened instead.
    auto* secenek = new QWidget(PageControl1);
    PageControl1->addTab(secenek, QStringLiteral("LİSTELEME SEÇENEKLERİ  "));
    cxBorcList = vn::ui::named<vn::ui::DataGrid>(PageControl1, "cxBorcList");
    cxBorcList->setDataset(AdoBorc);
    sarKolonlar(cxBorcList, 0);
    PageControl1->addTab(cxBorcList, QStringLiteral("BORÇ SENETLERİ   "));
    cxAlacakList = vn::ui::named<vn::ui::DataGrid>(PageControl1, "cxAlacakList");
    cxAlacakList->setDataset(AdoAlacak);
    sarKolonlar(cxAlacakList, 1);
    PageControl1->addTab(cxAlacakList, QStringLiteral("ALACAK SENETLERİ    "));

    // ceTarihAraligi creates the two date boxes as well and hands them back through the pointer
    // arguments. They are null until this call.
    CBVadeTarih = ceTarihAraligi(secenek, "CBVadeTarih", QStringLiteral("Vade Tarih Aralığı"), EdtVadeBasla, EdtVadeBitis,
                            "EdtVadeBasla", "EdtVadeBitis");
    CBKayitTarih = ceTarihAraligi(secenek, "CBKayitTarih", QStringLiteral("Kayıt Tarih Aralığı"), EdtKayitBasla,
                             EdtKayitBitis, "EdtKayitBasla", "EdtKayitBitis");
    CBYillaraAyir = vn::ui::namedCheck(secenek, "CBYillaraAyir", QStringLiteral("Yıllara Ayır"), true);
    CBSadeceOdemesiOlanlar =
        vn::ui::namedCheck(secenek, "CBSadeceOdemesiOlanlar", QStringLiteral("Sadece Ödemesi Olanları göster"), true);
    auto* cariler = vn::ui::named<QGroupBox>(secenek, "GBCariler", QStringLiteral("LİSTELENECEK CARİLER"));
    LstCariler = vn::ui::named<QListWidget>(cariler, "LstCariler");
    BTNCariEkle = vn::ui::named<QPushButton>(cariler, "BTNCariEkle", QStringLiteral("+"));
    BTNCariTemizle = vn::ui::named<QPushButton>(cariler, "BTNCariTemizle", QStringLiteral("X"));
    {
        auto* l = new QVBoxLayout(cariler);
        auto* d = new QHBoxLayout;
        d->addWidget(BTNCariEkle);
        d->addWidget(BTNCariTemizle);
        d->addStretch();
        l->addLayout(d);
        l->addWidget(LstCariler, 1);
        auto* tarih = new QVBoxLayout;
        tarih->addWidget(CBVadeTarih);
        tarih->addWidget(CBKayitTarih);
        tarih->addWidget(CBYillaraAyir);
        tarih->addWidget(CBSadeceOdemesiOlanlar);
        tarih->addStretch();
        auto* s = new QHBoxLayout;
        s->addLayout(tarih);
        s->addWidget(cariler, 1);
        auto* not_ = vn::ui::named<QLabel>(
            secenek, "LblNot",
            QStringLiteral("NOT : Bu bölüm ödenmemiş Borç/Alacak senetlerinin vade tarihlerine göre aylık ödeme "
                           "dökümünü verir "));
        not_->setWordWrap(true);
        auto* sl = new QVBoxLayout(secenek);
        sl->addLayout(s, 1);
        sl->addWidget(not_);
    }

    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("TEKRAR LİSTELE"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The captured i is the index into Baskilar and Sablonlar that Yazdir receives. The bound 4
    // has to follow the size of those arrays.
    for (int i = 0; i < 4; ++i)
        PMYazdir->addAction(QString::fromUtf8(Baskilar[i]), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNListele);
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addWidget(PageControl1, 1);

    connect(BTNListele, &QPushButton::clicked, this, &TFrmSenetAylikRapor::BTNListeleClick);
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmSenetAylikRapor::BTNCariEkleClick);
    connect(BTNCariTemizle, &QPushButton::clicked, this, &TFrmSenetAylikRapor::BTNCariTemizleClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
    // A change of sorting in either grid runs the whole listing again, so both datasets are
    // reread, not just the one that was sorted.
    for (vn::ui::DataGrid* g : {cxBorcList, cxAlacakList})
        TGridYardimci::SiralamaDegisince(*g, this, [this] { BTNListeleClick(); });
}

TFrmSenetAylikRapor::~TFrmSenetAylikRapor() = default;

// Reads the controls without changing them, so it can be called at any time after construction.
// Dates are filled in even when their range is unticked; the two OK flags say whether they count.
TSenetAylikSecenekleri TFrmSenetAylikRapor::Secenekler() const
{
    TSenetAylikSecenekleri s;
    s.VadeTarihOK = CBVadeTarih->isChecked();
    s.VadeBasla = ceTarihOku(EdtVadeBasla);
    s.VadeBitis = ceTarihOku(EdtVadeBitis);
    s.KayitTarihOK = CBKayitTarih->isChecked();
    s.KayitBasla = ceTarihOku(EdtKayitBasla);
    s.KayitBitis = ceTarihOku(EdtKayitBitis);
    // The party's id is kept as text in Caption. Text that is not a number would become 0 through
    // toInt().
    for (const TListeOgesi& o : lstSelectList)
        s.Cariler << o.Caption.toInt();
    s.YillaraAyir = CBYillaraAyir->isChecked();
    s.SadeceOdemesiOlanlar = CBSadeceOdemesiOlanlar->isChecked();
    return s;
}

// Prepares a new showing. The dates, the ticks of both ranges, the layout and the first tab are
// set again; the chosen parties and the other two check boxes keep what the user left.
void TFrmSenetAylikRapor::FormShow()
{
    // Only the four dates are taken from the defaults. Both ranges are then switched off, so the
    // dates are suggestions until the user ticks a range.
    const TSenetAylikSecenekleri v = SenetAylikVarsayilan(QDate::currentDate());
    ceTarihYaz(EdtVadeBasla, v.VadeBasla);
    ceTarihYaz(EdtVadeBitis, v.VadeBitis);
    ceTarihYaz(EdtKayitBasla, v.KayitBasla);
    ceTarihYaz(EdtKayitBitis, v.KayitBitis);
    CBVadeTarih->setChecked(false);
    CBKayitTarih->setChecked(false);
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxBorcList, kSarBorcIni, QStringLiteral("YUKLE"));
        Fonk->CxIniKaydetYukle(*cxAlacakList, kSarAlacakIni, QStringLiteral("YUKLE"));
        Fonk->CxDuzenleme(*cxBorcList, ITSaltOkunur);
        Fonk->CxDuzenleme(*cxAlacakList, ITSaltOkunur);
    }
    PageControl1->setCurrentIndex(0);
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (int yon : {0, 1}) {
        vn::ui::DataGrid* g = yon ? cxAlacakList : cxBorcList;
        // Names the amount columns of one direction: the months, then total and remainder, which
        // makes 14 with twelve months. Each gets the amount format from the program settings after
        // the layout has been loaded.
        const QStringList tutarlar = SenetAylikAylar(yon) << SenetAylikToplam(yon) << SenetAylikKalan(yon);
        for (const QString& a : tutarlar)
            g->setColumnFormat(a, bicim);
    }
    carileriGoster();
}

// Saves each grid under the file name it was loaded from in FormShow. Without Fonk, layouts are
// neither loaded nor saved.
void TFrmSenetAylikRapor::FormClose()
{
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxBorcList, kSarBorcIni, QStringLiteral("KAYDET"));
        Fonk->CxIniKaydetYukle(*cxAlacakList, kSarAlacakIni, QStringLiteral("KAYDET"));
    }
}

// Refreshes both directions from one snapshot of the options, so the two grids answer the same
// question. If one query fails, its error is shown and the loop goes on with the other.
void TFrmSenetAylikRapor::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    const TSenetAylikSecenekleri s = Secenekler();
    for (int yon : {0, 1}) {
        vn::db::Dataset* ds = yon ? AdoAlacak : AdoBorc;
        ds->close();
        // The datasets are created without a connection, so the current one is set here at each
        // listing, along with the table prefix from the same context.
        ds->setConnection(b.baglanti);
        ds->setQuery(SenetAylikRaporSQL(yon, s, b.onEk, b.tur));
        SonucGoster(TFonkDB::Ac(b, *ds));
    }
}

// Redraws the list box from lstSelectList, which is the real selection. It has to be called after
// each change to that list, or the screen and the next query would differ.
void TFrmSenetAylikRapor::carileriGoster()
{
    ceCarileriGoster(LstCariler, lstSelectList);
}

// Redraws only when ceCariSecEkle reports true. The grids keep their rows until the next listing.
void TFrmSenetAylikRapor::BTNCariEkleClick()
{
    if (ceCariSecEkle(lstSelectList, true))
        carileriGoster();
}

// Empties the selection itself and not just the display, so the next listing is built with no
// party ids.
void TFrmSenetAylikRapor::BTNCariTemizleClick()
{
    lstSelectList.clear();
    carileriGoster();
}

// Prints from the dataset as the last listing left it; no query is built here. An index outside 0
// to 3 is ignored, since it would read past Sablonlar.
void TFrmSenetAylikRapor::Yazdir(int baski)
{
    if (baski < 0 || baski > 3)
        return;
    // The split follows the order of the arrays: index 1 prints the given notes, index 2 the
    // received ones.
    const bool alacak = baski >= 2;
    vn::db::Dataset* ds = alacak ? AdoAlacak : AdoBorc;
    // No report variables: the record range is only a filter here.
    ceYazdir(
        alacak ? *cxAlacakList : *cxBorcList, *ds, QLatin1String(Sablonlar[baski]),
        [alacak, ds](vn::report::Report& r) {
            // The dataset is registered under a different name for each direction, so a template
            // for given notes does not find its data under the name used for received notes.
            r.setDataset(alacak ? QStringLiteral("SenetRap_AylikAlacakSenetList")
                                : QStringLiteral("SenetRap_AylikBorcSenetList"),
                         ds);
        },
        nullptr, nullptr, nullptr);
}
