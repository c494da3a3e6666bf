/*
 * Builds a stock movement list on top of the warehouse movement form: it swaps the grid columns
 * and print menu, and adds a jump to the invoice and three bulk updates. The movement rows live in
 * AdoDepoHar and the warehouses in AdoDepo, whose current row feeds the two warehouse boxes. Each
 * command calls a service or rule function and then goes through yerindeYenile, which lists again
 * and returns to the same row. Printing hands AdoDepoHar itself to the report, so the list has to
 * be open first.
 */
#include "stock/FrmStokHareketListesi.h"

#include "core/Baglam.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "stock/StokHareketListesiKurali.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Null until something assigns it; the constructor does not set it.
TfrmStokHareketListesi* frmStokHareketListesi = nullptr;

using vn::ui::GridColumn;

// Indexed by the number each print menu action passes to YazdirListe, so the order must match
// kShlBaskiAdlari: index 2 is captioned "-3" and loads "StokHar-StokHareketListesi3.fr3".
const char* const TfrmStokHareketListesi::ListeBaskilari[4] = {
    "StokHar-StokHareketListesi1.fr3", "StokHar-StokHareketListesi2.fr3", "StokHar-StokHareketListesi3.fr3",
    "StokHar-StokHareketListesi4.fr3"};

namespace {

// One grid column: dataset field, heading, width, whether it is shown at first, and whether it
// gets a sum.
struct ShlKolon {
    const char* alan;
    const char* baslik;
    int en;
    bool gorunur;
    bool toplam;
};

// The order here is the column order in the grid. The last twelve start hidden, and only Miktar,
// Tutar and KDVTutar carry a sum.
const ShlKolon kShlKolonlar[] = {
    {"TTIslemTuruTXT", "İşlem Türü", 110, true, false},
    {"Tarih", "Tarih", 85, true, false},
    {"HSB_ChUnvan", "Cari Unvan/Adı", 170, true, false},
    {"Aciklama", "Aciklama", 200, true, false},
    {"HSB_StokAdi", "Stok Adı", 180, true, false},
    {"Miktar", "Miktar", 70, true, true},
    {"StokBirim", "Br.", 45, true, false},
    {"BFiyat", "BFiyat", 80, true, false},
    {"Tutar", "Top Fiyat", 90, true, true},
    {"KDVOran", "KDV %", 50, true, false},
    {"KDVTutar", "KDV Tutar", 80, true, true},
    {"KdvDahil", "KDV Dahil", 60, true, false},
    {"HSB_DepoAdi", "Depo Adı", 120, true, false},
    {"StokKoduTXT", "Stok Kodu", 90, false, false},
    {"Barkod", "Barkod", 110, false, false},
    {"HSBAraToplam", "Ara Toplam", 90, false, false},
    {"IskOran1", "1.İsk%", 45, false, false},
    {"IskOran2", "2.İsk%", 45, false, false},
    {"IskOran3", "3.İsk%", 45, false, false},
    {"IskOran4", "4.İsk%", 45, false, false},
    {"IskOran5", "5.İsk%", 45, false, false},
    {"CariID", "CariID", 60, false, false},
    {"EvrakNo", "EvrakNo", 80, false, false},
    {"StokID", "StokID", 60, false, false},
    {"FaturaID", "FaturaID", 60, false, false},
};

const char* const kShlBaskiAdlari[4] = {"Stok Alış Satış Listesi -1", "Stok Alış Satış Listesi -2",
                                        "Stok Alış Satış Listesi -3", "Stok Alış Satış Listesi -4"};

}  // namespace

// The base constructor runs first with this list's own definition, so the inherited buttons, grid
// and datasets already exist and are only adapted below.
TfrmStokHareketListesi::TfrmStokHareketListesi(QWidget* parent)
    : TFrmDepoHareket(StokHareketListesiTanimi(), parent)
{
    setObjectName(QStringLiteral("frmStokHareketListesi"));
    setWindowTitle(QStringLiteral("STOK HAREKET LİSTESİ"));
    if (auto* baslik = findChild<QLabel*>(QStringLiteral("LblSayfa")))
        baslik->setText(QStringLiteral("STOK HAREKETLERİ LİSTESİ"));
    // Index 0 keeps the caption given by the base form.
    RBIslemTuru[1]->setText(QStringLiteral("SATIŞLAR"));
    RBIslemTuru[2]->setText(QStringLiteral("ALIŞLAR"));
    BTNTransferSil->hide();

    QList<GridColumn> kolonlar;
    for (const ShlKolon& k : kShlKolonlar) {
        // Field names are plain ASCII, but the headings hold Turkish letters and must be read as
        // UTF-8.
        GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.en);
        c.visible = k.gorunur;
        if (k.toplam) {
            c.summary = vn::ui::SummaryKind::Sum;
            c.summaryFormat = QStringLiteral("###,###,##0.00");
        }
        kolonlar << c;
    }
    cxDepoHareket->setColumns(kolonlar);

    // Prints of this list in place of the warehouse prints.
    PMYazdirListe = new QMenu(BTNYazdir);
    PMYazdirListe->setObjectName(QStringLiteral("PMYazdirListe"));
    // The index is captured by value, so each action keeps its own number after the loop ends. The
    // limit 4 goes with both print arrays and with the range check in YazdirListe.
    for (int i = 0; i < 4; ++i)
        PMYazdirListe->addAction(QString::fromUtf8(kShlBaskiAdlari[i]), this, [this, i] { YazdirListe(i); });
    BTNYazdir->setText(QStringLiteral("YAZDIR"));
    BTNYazdir->setMenu(PMYazdirListe);
    BTNYazdir->setVisible(true);

    BTNFaturayaGit = vn::ui::named<QPushButton>(this, "BTNFaturayaGit", QStringLiteral("Faturaya Git"));
    auto* bakim = vn::ui::named<QGroupBox>(this, "PnlBakim", QStringLiteral("Güncelleme"));
    BTNGuncelle = vn::ui::named<QPushButton>(bakim, "BTNGuncelle", QStringLiteral("Güncelle"));
    BTNAciklamaGuncelle =
        vn::ui::named<QPushButton>(bakim, "BTNAciklamaGuncelle", QStringLiteral("Açıklamaları Güncelle"));
    BTNDepoGuncelle = vn::ui::named<QPushButton>(bakim, "BTNDepoGuncelle", QStringLiteral("Depo Güncelle"));
    EdtDepoID = vn::ui::named<QLineEdit>(bakim, "EdtDepoID");
    EdtDepoAdi = vn::ui::named<QLineEdit>(bakim, "EdtDepoAdi");
    // Read-only because depoGoster fills them from the current warehouse row, and
    // BTNDepoGuncelleClick reads the ID back from the box.
    for (QLineEdit* e : {EdtDepoID, EdtDepoAdi})
        e->setReadOnly(true);
    EdtDepoID->setMaximumWidth(60);
    {
        auto* b = new QHBoxLayout(bakim);
        b->addWidget(BTNGuncelle);
        b->addWidget(BTNAciklamaGuncelle);
        b->addWidget(new QLabel(QStringLiteral("DepoID"), bakim));
        b->addWidget(EdtDepoID);
        b->addWidget(new QLabel(QStringLiteral("DepoAdi"), bakim));
        b->addWidget(EdtDepoAdi, 1);
        b->addWidget(BTNDepoGuncelle);
    }
    // The commands row of the list: the jump and the maintenance beside print and close.
    if (auto* ana = qobject_cast<QVBoxLayout*>(layout())) {
        auto* satir = new QHBoxLayout;
        satir->addWidget(BTNFaturayaGit);
        satir->addWidget(bakim, 1);
        ana->insertLayout(1, satir);
    }
    connect(BTNFaturayaGit, &QPushButton::clicked, this, &TfrmStokHareketListesi::BTNFaturayaGitClick);
    connect(BTNGuncelle, &QPushButton::clicked, this, &TfrmStokHareketListesi::BTNGuncelleClick);
    connect(BTNAciklamaGuncelle, &QPushButton::clicked, this, &TfrmStokHareketListesi::BTNAciklamaGuncelleClick);
    connect(BTNDepoGuncelle, &QPushButton::clicked, this, &TfrmStokHareketListesi::BTNDepoGuncelleClick);
    // Keeps the boxes in step whenever another warehouse row becomes current.
    connect(AdoDepo, &vn::db::Dataset::currentRowChanged, this, [this] { depoGoster(); });
}

// Opens the warehouses and fills their boxes before the base form does its own showing work.
void TfrmStokHareketListesi::FormShow()
{
    if (KontrolData)
        KontrolData->fnkAcDepoListele(*AdoDepo);
    depoGoster();
    TFrmDepoHareket::FormShow();
}

// Both boxes are emptied when there is no warehouse row; the empty ID then reads as 0 and stops
// the warehouse update.
void TfrmStokHareketListesi::depoGoster()
{
    const bool var = AdoDepo->isOpen() && !AdoDepo->isEmpty();
    EdtDepoID->setText(var ? AdoDepo->value(QStringLiteral("DepoID")).toString() : QString());
    EdtDepoAdi->setText(var ? AdoDepo->value(QStringLiteral("DepoAdi")).toString() : QString());
}

// Lists again without losing the user's place. The row's CariHareketID has to be read before
// listing, since the current row may change afterwards; 0 means there was no row to return to.
void TfrmStokHareketListesi::yerindeYenile()
{
    const int id = AdoDepoHar->isOpen() && !AdoDepoHar->isEmpty()
                       ? AdoDepoHar->value(QStringLiteral("CariHareketID")).toInt()
                       : 0;
    BTNListeleClick();
    if (id > 0)
        AdoDepoHar->locate(QStringLiteral("CariHareketID"), id);
}

void TfrmStokHareketListesi::BTNFaturayaGitClick()
{
    if (!AdoDepoHar->isOpen() || AdoDepoHar->isEmpty())
        return;
    // A null or empty FaturaID converts to 0, so a row without an invoice is refused by the test
    // below, as is a row whose HareketTurKodu is not 3.
    const int fatura = AdoDepoHar->value(QStringLiteral("FaturaID")).toInt();
    if (fatura < 1 || AdoDepoHar->value(QStringLiteral("HareketTurKodu")).toInt() != 3) {
        vn::ui::Dialogs::message(QStringLiteral("Fatura hareketi değil."));
        return;
    }
    Servis::faturaEkleDuzelt(fatura, 0, AdoDepoHar->value(QStringLiteral("IslemKodu")).toInt(), FIYDuzelt);
    yerindeYenile();
}

// Works on the rows described by Filtre(), not just the current one, hence the question first;
// answering no changes nothing.
void TfrmStokHareketListesi::BTNGuncelleClick()
{
    if (!vn::ui::Dialogs::yesNo(QString(),
                                QStringLiteral("GÜNCELLEME! Stok kartlarının barkod ve stok kodlarını günceller\rİşlem "
                                               "veri yoğunluğuna göre uzun sürebilir.\rDevam etmek istiyor musunuz?")))
        return;
    // Stays in scope to the end of the method, so it spans the update and the new listing.
    vn::ui::WaitCursor imlec;
    SonucGoster(StokHareketKodlariniGuncelle(AktifBaglam(), Filtre()));
    yerindeYenile();
}

// Takes its scope from Filtre() as well, so the filter settings at the moment of the click decide
// what is updated.
void TfrmStokHareketListesi::BTNAciklamaGuncelleClick()
{
    vn::ui::WaitCursor imlec;
    SonucGoster(StokHareketAciklamalariniGuncelle(AktifBaglam(), Filtre()));
    yerindeYenile();
}

// Passes the warehouse ID and name from the boxes and, unlike the other two updates, no filter.
void TfrmStokHareketListesi::BTNDepoGuncelleClick()
{
    // Opens the warehouses here if they are not open yet; depoGoster then refreshes the boxes
    // before the ID is read.
    if (!AdoDepo->isOpen() && KontrolData)
        KontrolData->fnkAcDepoListele(*AdoDepo);
    depoGoster();
    // Empty text converts to 0, so with no warehouse selected the method stops before any update.
    const int depo = EdtDepoID->text().toInt();
    if (depo <= 0)
        return;
    vn::ui::WaitCursor imlec;
    SonucGoster(StokHareketDepoGuncelle(AktifBaglam(), depo, EdtDepoAdi->text()));
    yerindeYenile();
}

void TfrmStokHareketListesi::YazdirListe(int baski)
{
    if (baski < 0 || baski > 3 || !FrmYazdirDizayn || !AdoDepoHar->isOpen())
        return;
    // Paired with the same call passing false at the end. That one sits outside the if, so it also
    // runs when the template fails to load; do not return between the two.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxDepoHareket, *AdoDepoHar, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(ListeBaskilari[baski]))) {
        // The quotes make the value a text literal, because the report evaluates a variable as an
        // expression.
        const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokHarList_Hareketler"), AdoDepoHar);
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtBaslaTarih->date()));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtBitisTarih->date()));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxDepoHareket, *AdoDepoHar, QString(), false);
}
