/*
 * Runs a report window with two grids side by side, outgoing rows on the left and incoming rows on
 * the right, in a stock and an account variant described by a TAlisSatisTanimi record. The
 * constructor builds the controls and ties each grid to its dataset; FormShow then sets formats,
 * dates and saved layouts and ends with the first listing. Rows arrive through BTNListeleClick,
 * which reads the controls with Secenekler, has TRaporSQL write one statement per direction and
 * opens the two datasets in turn. Yazdir hands those same datasets to the report designer, and
 * FormClose saves the grid layouts for the next showing.
 */
#include "accounts/RaporStokAlisSatis.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/sys/WaitCursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TRaporStokAlisSatis* RaporStokAlisSatis = nullptr;
TRaporCariBorcAlacak* RaporCariBorcAlacak = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

// The values are matched to the members by position. In both the data names and the layout files
// the outgoing entry comes before the incoming one, and swapping a pair would exchange the two
// sides.
const TAlisSatisTanimi TRaporStokAlisSatis::Tanimi = {
    ASStok,
    "RaporStokAlisSatis",
    "STOK GİRİŞ ÇIKIŞLARI",
    "STOK GİRİŞ ÇIKIŞLARI",
    "rpr_StokGC_Satislar",
    "rpr_StokGC_Alislar",
    {"Rapor-StokAlisSatis1.fr3", "Rapor-StokAlisSatis2.fr3", "Rapor-StokAlisSatis3.fr3"},
    "cxRaporStokSatislar.ini",
    "cxRaporStokAlislar.ini",
};

// Debits take the outgoing side here and credits the incoming one. The layout files differ from
// those of the stock report, so the two windows do not overwrite each other's columns.
const TAlisSatisTanimi TRaporCariBorcAlacak::Tanimi = {
    ASCari,
    "RaporCariBorcAlacak",
    "CARİ BORÇ ALACAK",
    "CARİ BORÇ ALACAKLARI",
    "rpr_CariBA_Borclar",
    "rpr_CariBA_Alacaklar",
    {"Rapor-CariBorcAlacak1.fr3", "Rapor-CariBorcAlacak2.fr3", "Rapor-CariBorcAlacak3.fr3"},
    "cxRaporCariBorclar.ini",
    "cxRaporCariAlacaklar.ini",
};

namespace {

// One grid column. alan has to be a column that the statement of TRaporSQL::AlisSatisSQL returns;
// with gorunur false the column is part of the grid but starts hidden.
struct AsKolon {
    const char* alan;
    const char* baslik;
    int en;
    bool gorunur;
};

// The stock report's columns, the visible ones in their order.
constexpr AsKolon kAsStokKolonlari[] = {
    {"TTIslemTuruTXT", "İşlem Türü", 110, true}, {"Tarih", "Tarih", 130, true},
    {"HSB_StokAdi", "Stok Adı", 150, true},      {"Miktar", "Miktar", 60, true},
    {"StokBirim", "Br.", 40, true},              {"BFiyat", "BFiyat", 70, true},
    {"KDVTutar", "KDV Tutar", 70, true},         {"Tutar", "Top Fiyat", 80, true},
    {"HSB_ChUnvan", "Cari Unvan/Adı", 150, true}, {"Aciklama", "Aciklama", 120, true},
    {"HSB_DepoAdi", "Depo Adı", 100, true},      {"StokKoduTXT", "Stok Kodu", 80, false},
    {"Barkod", "Barkod", 90, false},             {"KDVOran", "KDV Oran", 50, false},
    {"KdvDahil", "KDV Dahil", 50, false},        {"IskOran1", "İsk.1", 45, false},
    {"IskOran2", "İsk.2", 45, false},            {"IskOran3", "İsk.3", 45, false},
    {"IskOran4", "İsk.4", 45, false},            {"IskOran5", "İsk.5", 45, false},
};

// The account report leads with the kind, date, text, amount and account.
constexpr AsKolon kAsCariKolonlari[] = {
    {"TTIslemTuruTXT", "İşlem Türü", 110, true}, {"Tarih", "Tarih", 130, true},
    {"Aciklama", "Aciklama", 150, true},         {"Tutar", "Top Fiyat", 90, true},
    {"HSB_ChUnvan", "Cari Unvan/Adı", 170, true}, {"HSB_StokAdi", "Stok Adı", 150, false},
    {"StokKoduTXT", "Stok Kodu", 80, false},     {"Barkod", "Barkod", 90, false},
    {"StokBirim", "Br.", 40, false},             {"Miktar", "Miktar", 60, false},
    {"BFiyat", "BFiyat", 70, false},             {"KDVTutar", "KDV Tutar", 70, false},
    {"HSB_DepoAdi", "Depo Adı", 100, false},
};

// The position in this array is the number passed to Yazdir, which picks the template at the same
// position in sablonlar. Both variants show these captions.
const char* const kAsBaskiAdlari[3] = {"Stok Alış Satış Listesi -1", "Stok Alış Satış Listesi -2",
                                       "Stok Alış Satış Listesi -3"};

// Creates one of the two grids under its object name and fills its columns from the table for the
// report kind. Both sides of a window go through it with the same kind, so they start with the
// same columns.
vn::ui::DataGrid* asGrid(QWidget* parent, const char* ad, Dataset* ds, TAlisSatisTuru tur)
{
    auto* g = vn::ui::named<vn::ui::DataGrid>(parent, ad);
    g->setDataset(ds);
    QList<GridColumn> kolonlar;
    const auto ekle = [&](const AsKolon& k) {
        // Field names are plain ASCII, but the captions hold Turkish letters in UTF-8, which a
        // Latin-1 conversion would garble.
        GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.en);
        c.visible = k.gorunur;
        const QString alan = QLatin1String(k.alan);
        // These four columns get a total. The comparison is by field name, so renaming one in the
        // column tables drops its total without an error.
        if (alan == u"BFiyat" || alan == u"Miktar" || alan == u"Tutar" || alan == u"KDVTutar") {
            c.summary = vn::ui::SummaryKind::Sum;
            c.summaryFormat = QStringLiteral("###,###,##0.00");
        }
        kolonlar << c;
    };
    if (tur == ASStok)
        for (const AsKolon& k : kAsStokKolonlari)
            ekle(k);
    else
        for (const AsKolon& k : kAsCariKolonlari)
            ekle(k);
    // The list is handed over complete, after the loop, because the lambda only collects the
    // columns.
    g->setColumns(kolonlar);
    return g;
}

}  // namespace

TRaporAlisSatis::TRaporAlisSatis(const TAlisSatisTanimi& tanim, QWidget* parent)
    : vn::ui::Form(parent), m_tanim(tanim)
{
    const bool stok = tanim.tur == ASStok;
    setObjectName(QLatin1String(tanim.ad));
    setWindowTitle(QString::fromUtf8(tanim.baslik));
    setWindowFlags(Qt::Window);
    resize(1200, 700);
    setWindowState(Qt::WindowMaximized);

    // The datasets start without a connection; each listing gives them the current one. The form
    // is their parent and deletes them with itself.
    AdoSatislar = new Dataset(nullptr, this);
    AdoSatislar->setName(QStringLiteral("AdoSatislar"));
    AdoSatislar->setReadOnly(true);
    AdoAlislar = new Dataset(nullptr, this);
    AdoAlislar->setName(QStringLiteral("AdoAlislar"));
    AdoAlislar->setReadOnly(true);

    // ---- filters
    auto* tarihFiltre = vn::ui::named<QGroupBox>(this, "GBTarihFiltrele", QStringLiteral("TARİH FİLTRELE"));
    CBTarihAraligi = vn::ui::named<QGroupBox>(tarihFiltre, "CBTarihAraligi", QStringLiteral("Kayıt Tarih Aralığı"));
    // A checkable QGroupBox disables its children when unchecked, so the two date fields go grey
    // with the filter. Secenekler reads the same check as TarihAraligi.
    CBTarihAraligi->setCheckable(true);
    EdtTarihBasla = vn::ui::named<vn::ui::DbDateEdit>(CBTarihAraligi, "EdtTarihBasla");
    EdtTarihBitis = vn::ui::named<vn::ui::DbDateEdit>(CBTarihAraligi, "EdtTarihBitis");
    {
        auto* tl = new QHBoxLayout(CBTarihAraligi);
        tl->addWidget(new QLabel(QStringLiteral("Başlangıç T."), CBTarihAraligi));
        tl->addWidget(EdtTarihBasla);
        tl->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), CBTarihAraligi));
        tl->addWidget(EdtTarihBitis);
        auto* fl = new QVBoxLayout(tarihFiltre);
        fl->addWidget(CBTarihAraligi);
    }
    RGTransferTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RGTransferTuru", QStringLiteral("Depo Transfer Türü"));
    // The item index is passed on unchanged as TransferTuru, so the order of these texts must
    // follow the numbers of the DT constants.
    RGTransferTuru->setItems({QStringLiteral("Tüm Kayıtlar"), QStringLiteral("Sadece Depo Transferleri"),
                              QStringLiteral("Depo Transferlerini Hariç Tut")});
    RGTransferTuru->setItemIndex(DTTransferHaric);
    // In the account report the group is hidden but keeps its index, which AlisSatisSQL does not
    // look at for that kind.
    RGTransferTuru->setVisible(stok);
    CBIslemGrupla = vn::ui::namedCheck(this, "CBIslemGrupla", QStringLiteral("İşlem Türlerini Gruplandır"));
    CBFaturaHareketleri = vn::ui::namedCheck(this, "CBFaturaHareketleri", QStringLiteral("Fatura Hareketlerini Göster"));
    // The stock report keeps it off and out of sight.
    CBFaturaHareketleri->setVisible(!stok);
    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("   KAYITLARI LİSTELE   "));

    // ---- the two grids
    cxSatislar = asGrid(this, "cxSatislar", AdoSatislar, tanim.tur);
    cxAlislar = asGrid(this, "cxAlislar", AdoAlislar, tanim.tur);
    // Puts a bold centred caption above a grid. Adding the grid to this layout also moves it from
    // the form to the new panel widget, and the stretch of 1 gives it the height the caption
    // leaves.
    const auto panel = [this](const char* baslik, vn::ui::DataGrid* g) {
        auto* w = new QWidget(this);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* b = new QLabel(QString::fromUtf8(baslik), w);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setAlignment(Qt::AlignCenter);
        l->addWidget(b);
        l->addWidget(g, 1);
        return w;
    };

    // ---- commands
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("  YAZDIR  "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // i is captured by value because the action runs long after the loop has ended; a reference
    // would point to a variable that no longer exists.
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QString::fromUtf8(kAsBaskiAdlari[i]), this, [this, i] { Yazdir(i); });
    // With a menu set, a press on the button opens it, so printing starts from the three actions
    // and the button needs no click handler.
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    // ---- layout: the two panels half the width each
    auto* baslik = new QLabel(QString::fromUtf8(tanim.ustBaslik), this);
    QFont bf = baslik->font();
    bf.setBold(true);
    bf.setPointSize(bf.pointSize() + 3);
    baslik->setFont(bf);
    auto* kutular = new QVBoxLayout;
    kutular->addWidget(CBFaturaHareketleri);
    kutular->addWidget(CBIslemGrupla);
    kutular->addStretch();
    auto* filtre = new QHBoxLayout;
    filtre->addWidget(tarihFiltre);
    filtre->addWidget(RGTransferTuru);
    filtre->addLayout(kutular);
    filtre->addWidget(BTNListele);
    filtre->addStretch();
    auto* gridler = new QHBoxLayout;
    // The equal stretch factors share the width evenly between the panels. The captions are the
    // same in both variants, in the order that BTNListeleClick fills the datasets.
    gridler->addWidget(panel("SATIŞLAR", cxSatislar), 1);
    gridler->addWidget(panel("ALIŞLAR", cxAlislar), 1);
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(filtre);
    ana->addLayout(gridler, 1);
    ana->addLayout(arac);

    connect(BTNListele, &QPushButton::clicked, this, &TRaporAlisSatis::BTNListeleClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    // A sort click lists again; the statement keeps its order by kind.
    TGridYardimci::SiralamaDegisince(*cxSatislar, this, [this] { BTNListeleClick(); });
    TGridYardimci::SiralamaDegisince(*cxAlislar, this, [this] { BTNListeleClick(); });
    cxSatislar->setFilterValueText(&TGridYardimci::cxFilterFieldEdit);
    cxAlislar->setFilterValueText(&TGridYardimci::cxFilterFieldEdit);
    addKey(Qt::Key_Escape, [this] { close(); }, vn::ui::KeyPolicy::NoCtrlShift);
}

// The variants add nothing but their definition. Inside each class the name Tanimi finds its own
// static record, which the base constructor then uses for titles, columns and visibility.
TRaporStokAlisSatis::TRaporStokAlisSatis(QWidget* parent) : TRaporAlisSatis(Tanimi, parent) {}

TRaporCariBorcAlacak::TRaporCariBorcAlacak(QWidget* parent) : TRaporAlisSatis(Tanimi, parent) {}

void TRaporAlisSatis::FormShow()
{
    const TProgramAyarlari& ayar = ProgramAyari();
    // The number formats come from the program settings and are applied at each showing, so a
    // changed setting takes effect the next time the window opens.
    for (vn::ui::DataGrid* g : {cxSatislar, cxAlislar}) {
        g->setColumnFormat(QStringLiteral("Miktar"), ayar.EdtSayiFormatMiktar);
        for (const char* a : {"Tutar", "BFiyat", "KDVTutar"})
            g->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    }
    const QDate bugun = QDate::currentDate();
    CBTarihAraligi->setChecked(true);
    // Opened on 10 March, the window covers 1 February to 31 March. Dates the user chose in an
    // earlier showing are replaced.
    EdtTarihBasla->setDate(TRaporSQL::AlisSatisBaslangic(bugun));
    EdtTarihBitis->setDate(TRaporSQL::AlisSatisBitis(bugun));
    // The layouts are loaded before the first listing, so the rows appear in columns that are
    // already arranged.
    TGridYardimci::CxIniKaydetYukle(*cxSatislar, QLatin1String(m_tanim.layoutCikis), QStringLiteral("YUKLE"));
    TGridYardimci::CxIniKaydetYukle(*cxAlislar, QLatin1String(m_tanim.layoutGiris), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxSatislar, ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*cxAlislar, ITSaltOkunur);
    // Has to stay last: the listing reads the date fields and the check box set above.
    BTNListeleClick();
}

void TRaporAlisSatis::FormClose()
{
    // The file names must be the ones FormShow loads, one per grid, or an arrangement would not
    // come back at the next showing.
    TGridYardimci::CxIniKaydetYukle(*cxSatislar, QLatin1String(m_tanim.layoutCikis), QStringLiteral("KAYDET"));
    TGridYardimci::CxIniKaydetYukle(*cxAlislar, QLatin1String(m_tanim.layoutGiris), QStringLiteral("KAYDET"));
}

TAlisSatisSecenekleri TRaporAlisSatis::Secenekler() const
{
    TAlisSatisSecenekleri s;
    // The kind comes from the variant's definition and not from a control, so the user cannot
    // change it in the window.
    s.Tur = m_tanim.tur;
    s.FaturaHareketleri = CBFaturaHareketleri->isChecked();
    s.TarihAraligi = CBTarihAraligi->isChecked();
    // The dates are passed even when the range is switched off; AlisSatisSQL looks at them only
    // when TarihAraligi is set.
    s.TarihBasla = EdtTarihBasla->date();
    s.TarihBitis = EdtTarihBitis->date();
    s.TransferTuru = RGTransferTuru->itemIndex();
    return s;
}

void TRaporAlisSatis::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    // The context and the options are read once, before the loop, so both grids show the same
    // database under the same filters.
    const TBaglam b = AktifBaglam();
    const TAlisSatisSecenekleri s = Secenekler();
    int islem = 0;
    // The order of this list decides the direction: islem is 0 for AdoSatislar and 1 for
    // AdoAlislar, since it is raised after each use.
    for (Dataset* ds : {AdoSatislar, AdoAlislar}) {
        // Closed first, so that the connection and the statement are not exchanged under an open
        // list.
        ds->close();
        ds->setConnection(b.baglanti);
        ds->setQuery(TRaporSQL::AlisSatisSQL(s, islem++, b.tur, b.onEk));
        ds->setBackgroundFetch(500);
        if (!SonucGoster(TFonkDB::Ac(b, *ds)))
            break;
    }
    // An empty name stands for no grouping, and the same test below leaves all groups open in that
    // case.
    const QString grup = CBIslemGrupla->isChecked() ? QStringLiteral("TTIslemTuruTXT") : QString();
    for (vn::ui::DataGrid* grid : {cxSatislar, cxAlislar}) {
        grid->setGroupColumn(grup);
        // A fresh list shows the kinds only; the user opens the ones wanted.
        grid->setAllGroupsExpanded(grup.isEmpty());
    }
}

void TRaporAlisSatis::Yazdir(int baski)
{
    // The bounds match the three templates in sablonlar; a fourth menu entry would need a wider
    // check as well as a fourth template. The designer window is a global pointer that may be
    // null.
    if (baski < 0 || baski > 2 || !FrmYazdirDizayn)
        return;
    // A missing template is told for every entry, naming it.
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(m_tanim.sablonlar[baski])))
        return;
    // Switched on here and off again after the report, for each grid with its own dataset. Both
    // early returns stand above this point; a return added further down would have to undo it
    // first.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxSatislar, *AdoSatislar, QString(), true);
    TGridYardimci::cxFilterToDateSetAcKapa(*cxAlislar, *AdoAlislar, QString(), true);
    // The report takes an expression and not a value, so the date is wrapped in quotes to read as
    // text: 5 March 2024 becomes '05.03.2024 ', with a blank before the closing quote.
    const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
    // Each variant registers its rows under names of its own, and the templates must refer to
    // exactly those names.
    FrmYazdirDizayn->frxReport1.setDataset(QLatin1String(m_tanim.veriCikis), AdoSatislar);
    FrmYazdirDizayn->frxReport1.setDataset(QLatin1String(m_tanim.veriGiris), AdoAlislar);
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtTarihBasla->date()));
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtTarihBitis->date()));
    FrmYazdirDizayn->ShowReport();
    TGridYardimci::cxFilterToDateSetAcKapa(*cxSatislar, *AdoSatislar, QString(), false);
    TGridYardimci::cxFilterToDateSetAcKapa(*cxAlislar, *AdoAlislar, QString(), false);
}
