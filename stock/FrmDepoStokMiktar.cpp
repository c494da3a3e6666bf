/*
 * Shows the stock quantities and amounts of the warehouse that is current in the list on the
 * right. FormShow prepares the grids, opens the warehouses in AdoDepo and calls MiktarHesapla,
 * which queries AdoDpStokList for that one warehouse and remembers its id in m_hesaplananDepo.
 * Later moves in the list go through depoDegisti, which queries again only when the id differs
 * from the remembered one. Printing hands both datasets to a report, and the stock grid's layout
 * is loaded on show and saved on close.
 */
#include "stock/FrmDepoStokMiktar.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "stock/DepoStokMiktarKurali.h"
#include "stock/StokPencereYardimci.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmDepoStokMiktar* FrmDepoStokMiktar = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// Field names of the quantity columns, and below them those of the amount columns. FormShow gives
// each group its own number format, so they must match the names in the constructor's column
// table.
const char* const kDsmMiktarKolonlari[] = {"TopGiren", "TopCikan", "TopKalan"};
const char* const kDsmTutarKolonlari[] = {"TopGirenTutar", "TopCikanTutar", "TopKalanStokTutar"};

}  // namespace

TFrmDepoStokMiktar::TFrmDepoStokMiktar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmDepoStokMiktar"));
    setWindowTitle(QStringLiteral("DEPO ENVANTERİ"));
    resize(1100, 640);
    setMinimumSize(1000, 560);
    // The menu shows it as it is: it comes up maximised.
    setWindowFlags(Qt::Window);
    // Maximised applies once the window is shown; the size set above is the one it returns to when
    // restored. Qt::Window makes it a top-level window even when it has a parent.
    setWindowState(Qt::WindowMaximized);
    // Created without a connection: MiktarHesapla sets the one of the active context before every
    // query.
    AdoDpStokList = new Dataset(nullptr, this);
    AdoDpStokList->setName(QStringLiteral("AdoDpStokList"));
    AdoDpStokList->setReadOnly(true);
    AdoDepo = new Dataset(nullptr, this);
    AdoDepo->setName(QStringLiteral("AdoDepo"));

    LblBaslik = vn::ui::named<QLabel>(this, "LblBaslik", QStringLiteral("Depoda Bulunan Stoklar"));
    QFont kalin = LblBaslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblBaslik->setFont(kalin);
    cxDpStokList = vn::ui::named<vn::ui::DataGrid>(this, "cxDpStokList");
    cxDpStokList->setDataset(AdoDpStokList);
    {
        struct K {
            const char* alan;
            const char* baslik;
            int en;
            bool toplam;
        };
        // The last member marks the columns that get a sum in the footer. The barcode, the name,
        // the unit and the stock code have none.
        static const K kolonlar[] = {
            {"HSBBarkod", "Barkod", 120, false},          {"HSBStokAdi", "Stok Adı", 240, false},
            {"TopGiren", "Giren Mik", 85, true},          {"TopCikan", "Çıkan Mik", 85, true},
            {"TopKalan", "Kalan Miktar", 90, true},       {"HSBStokBirim", "Br.", 50, false},
            {"TopGirenTutar", "Giren Stok T.", 100, true}, {"TopCikanTutar", "Çıkan Stok T.", 100, true},
            {"TopKalanStokTutar", "Kalan Stok T.", 100, true}, {"HSBStokKoduTXT", "Stok Kodu", 100, false},
        };
        QList<GridColumn> l;
        for (const K& k : kolonlar) {
            // The captions hold Turkish letters and are read as UTF-8; the field names are plain
            // ASCII, for which Latin-1 is enough.
            GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.en);
            if (k.toplam) {
                c.summary = vn::ui::SummaryKind::Sum;
                c.summaryFormat = QStringLiteral("###,###,##0.00");
            }
            l << c;
        }
        cxDpStokList->setColumns(l);
    }
    cxDepoList = vn::ui::named<vn::ui::DataGrid>(this, "cxDepoList");
    cxDepoList->setDataset(AdoDepo);
    cxDepoList->setColumns({GridColumn::field(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 190)});
    cxDepoList->view()->horizontalHeader()->hide();
    cxDepoList->setFixedWidth(210);
    // Called on the user's moves in the warehouse list. It may come without a real change of
    // warehouse, which depoDegisti filters out.
    StokPencere::depoListesiIzle(cxDepoList, [this] { depoDegisti(); });
    LblAciklama = vn::ui::named<QLabel>(
        this, "LblAciklama",
        QStringLiteral("Açıklama : Bu bölümde Sağ Taraftaki listede seçtiğiniz depodaki Stokların Miktar ve "
                       "tutarlarını görebilirsiniz."));
    LblAciklama->setWordWrap(true);
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("  DEPO STOK DURUMU YAZDIR  "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    auto* arac = new QHBoxLayout;
    arac->addWidget(LblBaslik);
    arac->addStretch();
    arac->addWidget(BTNYazdir);
    arac->addWidget(BTNKapat);
    auto* govde = new QHBoxLayout;
    govde->addWidget(cxDpStokList, 1);
    govde->addWidget(cxDepoList);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addLayout(govde, 1);
    l->addWidget(LblAciklama);
    StokPencere::sekmeSirasi({cxDepoList, cxDpStokList, BTNYazdir, BTNKapat});

    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmDepoStokMiktar::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmDepoStokMiktar::BTNKapatClick);
    // A change of sorting runs the query again for the same warehouse, so it calls MiktarHesapla
    // directly: depoDegisti would see an unchanged id and do nothing.
    TGridYardimci::SiralamaDegisince(*cxDpStokList, this, [this] { MiktarHesapla(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmDepoStokMiktar::FormShow()
{
    // The formats are read from the settings on every show, so a change there is picked up the
    // next time the window is shown.
    const TProgramAyarlari& ayar = ProgramAyari();
    for (const char* a : kDsmMiktarKolonlari)
        cxDpStokList->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatMiktar);
    for (const char* a : kDsmTutarKolonlari)
        cxDpStokList->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    // The last argument chooses the direction: YUKLE loads the layout here and KAYDET saves it in
    // FormClose. Both calls must name the same grid and file.
    TGridYardimci::CxIniKaydetYukle(*cxDpStokList, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxDpStokList, ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*cxDepoList, ITSaltOkunur);
    if (KontrolData)
        KontrolData->fnkAcDepoListele(*AdoDepo);
    // The warehouses have to be opened first, since MiktarHesapla returns at once while AdoDepo is
    // closed.
    MiktarHesapla();
    // The arrow keys walk the warehouses from the start.
    cxDepoList->setFocus();
}

void TFrmDepoStokMiktar::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxDpStokList, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

void TFrmDepoStokMiktar::MiktarHesapla()
{
    if (!AdoDepo->isOpen())
        return;
    vn::ui::WaitCursor imlec;
    // An empty warehouse list gives the id 0, and the query still runs with it, so the grid gets
    // its dataset opened in that case too.
    const int depo = AdoDepo->isEmpty() ? 0 : AdoDepo->value(QStringLiteral("DepoID")).toInt();
    const TBaglam b = AktifBaglam();
    AdoDpStokList->close();
    // The dataset is closed before its connection and query are replaced. Connection, SQL dialect
    // and table prefix all come from the same context b, so they belong together.
    AdoDpStokList->setConnection(b.baglanti);
    AdoDpStokList->setQuery(DepoStokMiktarSQL(b.tur, b.onEk, depo));
    AdoDpStokList->setBackgroundFetch(500);
    SonucGoster(TFonkDB::Ac(b, *AdoDpStokList));
    // Recorded whether or not the open succeeded: depoDegisti does not query this warehouse again
    // until another one has been listed, while a change of sorting or a new show does.
    m_hesaplananDepo = depo;
}

void TFrmDepoStokMiktar::BTNYazdirClick()
{
    if (!FrmYazdirDizayn || !AdoDpStokList->isOpen())
        return;
    // Puts the grid's filter on the dataset for the time of the print, because the report reads
    // the dataset and not the grid.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxDpStokList, *AdoDpStokList, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QStringLiteral("DepoDurumRaporu1.fr3"))) {
        // These two names are how the report file refers to its data, so they must stay as the
        // report has them. The second dataset is the warehouse list, which stands on the chosen
        // warehouse.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("FrDpStokList"), AdoDpStokList);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("FRdepoList"), AdoDepo);
        FrmYazdirDizayn->ShowReport();
    }
    // Stands outside the if so that the filter is taken off the dataset even when the report file
    // could not be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxDpStokList, *AdoDpStokList, QString(), false);
}

void TFrmDepoStokMiktar::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmDepoStokMiktar::depoDegisti()
{
    // With warehouse 3 listed, another click on 3 does nothing; moving to 5 finds 5 != 3, queries
    // again and leaves 5 as the remembered id. The open and empty tests come first because the id
    // is read from the current row.
    if (AdoDepo->isOpen() && !AdoDepo->isEmpty() && AdoDepo->value(QStringLiteral("DepoID")).toInt() != m_hesaplananDepo)
        MiktarHesapla();
}
