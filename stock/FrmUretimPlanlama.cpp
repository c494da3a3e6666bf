/*
 * Checks whether the stock on hand covers a planned production quantity and shows the answer row
 * by row in a grid. A recipe chosen in the picker window is loaded into AdoRecete, whose header
 * supplies the recipe quantity; sorgula() then checks the typed quantity and opens AdoPlan from
 * the two numbers. The shortage, result word and sentence of a row do not come from the query:
 * onCalcFields works them out from the row and m_planlanan. Printing runs the same query again
 * first, so the report follows the quantity box. A recipe has to be loaded before a query can run.
 */
#include "stock/FrmUretimPlanlama.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "stock/FrmUrunReceteSec.h"
#include "stock/ReceteKurali.h"
#include "stock/StokPencereYardimci.h"
#include "stock/UretimListeKurali.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUretimPlanlama* FrmUretimPlanlama = nullptr;

using vn::db::Dataset;
using vn::db::DataType;
using vn::ui::GridColumn;

// Both datasets start without a connection; ReceteYukle and sorgula() give them the one of the
// active context whenever they open them. The calculated fields and their handler are put in place
// here, before AdoPlan is first opened.
TFrmUretimPlanlama::TFrmUretimPlanlama(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUretimPlanlama"));
    setWindowTitle(QStringLiteral("Üretim Planlaması"));
    resize(1150, 600);
    AdoRecete = new Dataset(nullptr, this);
    AdoRecete->setName(QStringLiteral("AdoRecete"));
    AdoRecete->setReadOnly(true);
    AdoPlan = new Dataset(nullptr, this);
    AdoPlan->setName(QStringLiteral("AdoPlan"));
    AdoPlan->setReadOnly(true);
    AdoPlan->addCalculatedField(QStringLiteral("HSBIslemTuru"), DataType::String, 30);
    AdoPlan->addCalculatedField(QStringLiteral("HSBEksikStokMiktar"), DataType::Float);
    AdoPlan->addCalculatedField(QStringLiteral("HSBMiktarSonucu"), DataType::String, 30);
    AdoPlan->addCalculatedField(QStringLiteral("HSBUzunAciklama"), DataType::String, 400);
    // One UretimPlanSonucu call yields the shortage, the word and the sentence of a row, so the
    // three cannot disagree. m_planlanan is read through the captured this at calculation time,
    // which gives the text of the current query and not the one from construction.
    AdoPlan->onCalcFields = [this](Dataset& ds) {
        const int islem = ds.field(QStringLiteral("IslemKodu")).asInteger();
        const TPlanSonucu s = UretimPlanSonucu(islem, ds.field(QStringLiteral("XMiktar")).asFloat(),
                                               ds.field(QStringLiteral("HSB_MikKalanStok")).asFloat(),
                                               ds.field(QStringLiteral("StokAdi")).asString(),
                                               ds.field(QStringLiteral("StokBirim")).asString(), m_planlanan);
        ds.field(QStringLiteral("HSBIslemTuru")).setValue(PlanIslemTuru(islem));
        ds.field(QStringLiteral("HSBEksikStokMiktar")).setValue(s.HSBEksikStokMiktar);
        ds.field(QStringLiteral("HSBMiktarSonucu")).setValue(s.HSBMiktarSonucu);
        ds.field(QStringLiteral("HSBUzunAciklama")).setValue(s.HSBUzunAciklama);
    };

    auto* baslik = new QLabel(QStringLiteral("   ÜRETİM PLANLAMASI"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 4);
    baslik->setFont(kalin);
    EdtReceteAdi = vn::ui::named<QLineEdit>(this, "EdtReceteAdi");
    EdtReceteAdi->setReadOnly(true);
    BTNReceteSec = vn::ui::named<QPushButton>(this, "BTNReceteSec", QStringLiteral("Üretim Reçetesi Seçin"));
    LblUrun = vn::ui::named<QLabel>(this, "LblUrun");
    EdtPlanlananMiktar = vn::ui::named<QLineEdit>(this, "EdtPlanlananMiktar");
    EdtPlanlananMiktar->setText(QStringLiteral("1"));
    EdtPlanlananMiktar->setMaximumWidth(140);
    BTNSorgula = vn::ui::named<QPushButton>(this, "BTNSorgula", QStringLiteral("  ÜRETİM DURUMUNU SORGULA   "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  Kapat  "));
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));

    cxUretimPlanlama = vn::ui::named<vn::ui::DataGrid>(this, "cxUretimPlanlama");
    cxUretimPlanlama->setDataset(AdoPlan);
    GridColumn islem = GridColumn::field(QStringLiteral("IslemKodu"), QStringLiteral("İşlem Kodu"), 100);
    // The cell texts for codes 0 and 1 are taken from PlanIslemKoduTXT, so a change of wording
    // there reaches this column too.
    islem.choices = {{0, PlanIslemKoduTXT(0)}, {1, PlanIslemKoduTXT(1)}};
    cxUretimPlanlama->setColumns(
        {GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200), islem,
         GridColumn::field(QStringLiteral("XMiktar"), QStringLiteral("Kullanılan Miktar"), 110),
         GridColumn::field(QStringLiteral("HSB_MikKalanStok"), QStringLiteral("Stokta Ne Kadar Var ?"), 130),
         GridColumn::field(QStringLiteral("HSBEksikStokMiktar"), QStringLiteral("Eksik Stok Miktarı"), 120),
         GridColumn::field(QStringLiteral("StokBirim"), QStringLiteral("Br."), 50),
         GridColumn::field(QStringLiteral("HSBMiktarSonucu"), QStringLiteral("Sonuç"), 100),
         GridColumn::field(QStringLiteral("HSBUzunAciklama"), QStringLiteral("Ayrıntılı Açıklama"), 420)});
    // The sentence may take two lines.
    cxUretimPlanlama->view()->setWordWrap(true);
    cxUretimPlanlama->setRowHeight(36);

    auto* ust = new QHBoxLayout;
    ust->addWidget(baslik, 1);
    ust->addWidget(BTNYardim);
    auto* recete = new QHBoxLayout;
    recete->addWidget(new QLabel(QStringLiteral("Reçete Adı :"), this));
    recete->addWidget(EdtReceteAdi, 1);
    recete->addWidget(BTNReceteSec);
    recete->addWidget(LblUrun, 1);
    auto* miktar = new QHBoxLayout;
    miktar->addWidget(new QLabel(QStringLiteral("Planlanan Miktar :"), this));
    miktar->addWidget(EdtPlanlananMiktar);
    miktar->addWidget(BTNSorgula);
    miktar->addStretch();
    miktar->addWidget(BTNYazdir);
    miktar->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addLayout(recete);
    l->addLayout(miktar);
    l->addWidget(cxUretimPlanlama, 1);

    // A read-only field: Tab passes it by, but a click still focuses it so that its text can be
    // selected and copied.
    EdtReceteAdi->setFocusPolicy(Qt::ClickFocus);
    StokPencere::sekmeSirasi({BTNReceteSec, EdtPlanlananMiktar, BTNSorgula, cxUretimPlanlama, BTNYazdir, BTNKapat,
                              BTNYardim});

    connect(BTNReceteSec, &QPushButton::clicked, this, &TFrmUretimPlanlama::BTNReceteSecClick);
    connect(BTNSorgula, &QPushButton::clicked, this, &TFrmUretimPlanlama::BTNSorgulaClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmUretimPlanlama::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUretimPlanlama::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(59); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Gives 0 when no recipe is loaded, whether nothing was opened yet or the id matched no row;
// sorgula() takes 0 as its sign to stop.
int TFrmUretimPlanlama::receteID() const
{
    if (!AdoRecete->isOpen() || AdoRecete->isEmpty())
        return 0;
    return AdoRecete->value(QStringLiteral("ReceteID")).toInt();
}

// The saved layout is loaded first, then the read-only mode and the quantity format are applied.
// The format is read from the program settings at this point and not in the constructor, so a
// change made in between is picked up. FormClose writes the layout back under the same
// LayoutDosyasi() name.
void TFrmUretimPlanlama::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretimPlanlama, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxUretimPlanlama, ITSaltOkunur);
    for (const char* a : {"XMiktar", "HSB_MikKalanStok", "HSBEksikStokMiktar"})
        cxUretimPlanlama->setColumnFormat(QLatin1String(a), ProgramAyari().EdtSayiFormatMiktar);
}

void TFrmUretimPlanlama::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretimPlanlama, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// The flag is read after the modal run has ended, and the id comes from the picker's current row.
// Leaving the picker without a choice keeps the recipe that was loaded before.
void TFrmUretimPlanlama::BTNReceteSecClick()
{
    TFrmUrunReceteSec* secici = FormGetir(FrmUrunReceteSec);
    secici->showModal();
    if (secici->CBSecimOK)
        ReceteYukle(secici->AdoReceteSec->field(QStringLiteral("ReceteID")).asInteger());
}

void TFrmUretimPlanlama::ReceteYukle(int id)
{
    const TBaglam b = AktifBaglam();
    AdoRecete->close();
    AdoRecete->setConnection(b.baglanti);
    AdoRecete->setQuery(TReceteSQL::BaslikSQL(b.onEk, id));
    // A failed open and an id without a row end alike: the name and the product are blanked, so
    // they cannot go on describing the previous recipe. The planned quantity is left as typed.
    if (!SonucGoster(TFonkDB::Ac(b, *AdoRecete)) || AdoRecete->isEmpty()) {
        EdtReceteAdi->clear();
        LblUrun->clear();
        return;
    }
    EdtReceteAdi->setText(AdoRecete->value(QStringLiteral("ReceteAdi")).toString());
    LblUrun->setText(AdoRecete->value(QStringLiteral("StokAdi")).toString() + QStringLiteral("  (") +
                     AdoRecete->value(QStringLiteral("StokBirim")).toString() + u')');
    // The recipe's own quantity is offered as the starting plan, written the way a user would type
    // it: with a Turkish locale 1250.5 becomes 1250,5 and not 1.250,5, and the shortest form adds
    // no trailing zeros.
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    EdtPlanlananMiktar->setText(
        yerel.toString(AdoRecete->value(QStringLiteral("Miktar")).toDouble(), 'f', QLocale::FloatingPointShortest));
}

// True only when AdoPlan was opened for the quantity now in the box. A missing recipe or a refused
// quantity returns before AdoPlan is closed, so the earlier rows stay on screen.
bool TFrmUretimPlanlama::sorgula()
{
    if (receteID() == 0) {
        vn::ui::Dialogs::message(QStringLiteral("Önce Bir ürün reçetesi seçin."));
        return false;
    }
    const double receteMiktari = AdoRecete->value(QStringLiteral("Miktar")).toDouble();
    const TDegerSonuc<double> planlanan = PlanMiktari(EdtPlanlananMiktar->text(), receteMiktari);
    if (!SonucGoster(planlanan))
        return false;
    // Must be set before the open below, because onCalcFields passes this text on for the new
    // rows. It is set only after the quantity was accepted, so a refused entry does not change the
    // text that belongs to the rows still shown.
    m_planlanan = EdtPlanlananMiktar->text().trimmed();
    const TBaglam b = AktifBaglam();
    AdoPlan->close();
    AdoPlan->setConnection(b.baglanti);
    AdoPlan->setQuery(UretimPlanSQL(receteID(), planlanan.deger, receteMiktari, b.onEk, b.tur));
    return SonucGoster(TFonkDB::Ac(b, *AdoPlan));
}

void TFrmUretimPlanlama::BTNSorgulaClick()
{
    // A local object, so it lives until sorgula() has returned.
    vn::ui::WaitCursor imlec;
    sorgula();
}

// Queries again and does not print the rows on screen, since the quantity box may have been
// changed after the last query. If the query fails, nothing is printed.
void TFrmUretimPlanlama::BTNYazdirClick()
{
    if (!sorgula() || !FrmYazdirDizayn)
        return;
    // Paired with the same call with false at the end. A layout that does not load still reaches
    // that second call; an early return added in between would skip it.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimPlanlama, *AdoPlan, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QStringLiteral("Uretim-PlanlamaDokum1.fr3"))) {
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("UretimPlanDokum"), AdoPlan);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("UretimPlanReceteBilgi"), AdoRecete);
        // The report takes an expression here, so the text goes in as a quoted literal with a
        // blank before the closing quote: 10 is passed as '10 '.
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("iUretimMiktar"),
                                                          u'\'' + m_planlanan + QStringLiteral(" '"));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimPlanlama, *AdoPlan, QString(), false);
}

void TFrmUretimPlanlama::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
