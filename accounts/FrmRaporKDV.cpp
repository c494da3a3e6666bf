/*
 * Runs one query into one dataset and shows it in a read-only grid with two print layouts. The
 * constructor declares the dataset's fields and binds the grid; showing the window then loads the
 * saved grid layout, sets the number formats and builds the report once. The build button repeats
 * that last step with the scope chosen in the radio group. Printing hands over the same dataset
 * without a new query, so a print holds the rows of the latest build, even if the scope was
 * changed since.
 */
#include "accounts/FrmRaporKDV.h"

#include "accounts/RaporSQL.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/sys/WaitCursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRaporKDV* frmRaporKDV = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// One grid column: the dataset field, the caption, the width and whether it shows. Field names are
// read as Latin-1 and captions as UTF-8, so Turkish letters belong in the caption alone.
struct KdvKolon {
    const char* alan;
    const char* baslik;
    int en;
    bool gorunur;
};

// The order here is the order handed to the grid; a saved layout is loaded over it in FormShow.
// The last four columns start hidden.
constexpr KdvKolon kKdvKolonlar[] = {
    {"KDVYili", "YILI", 50, true},
    {"HSBKDVAyi", "AY", 70, true},
    {"HSBAciklama", "AÇIKLAMA", 250, true},
    {"HesaplananKDV", "HESAPLANAN KDV (SATIŞ FAT) (391)", 150, true},
    {"IndirilecekKDV", "İNDİRİLECEK KDV (ALIŞ FAT.) (191)", 150, true},
    {"HSBOdenecekKDV", "ÖDENECEK KDV (360)", 110, true},
    {"HSBMahsubEdilenKDV", "DEVREDEN KDV (190)", 110, true},
    {"HSBDurum", "DURUM", 250, true},
    {"KDVAyi", "KDVAyi", 50, false},
    {"TopKDVTutar", "TopKDVTutar", 90, false},
    {"OncekiAyKDVMahsub", "OncekiAyKDVMahsub", 90, false},
    {"HSBTopDevredenKDV", "HSBTopDevredenKDV", 90, false},
};

// A row is one print: menu caption, then layout file. The row number is the baski given to Yazdir,
// so a third row also needs the menu loop in the constructor and the range check in Yazdir
// widened.
const char* const kKdvBaskilar[2][2] = {{"Aylık KDV Raporu 1", "KDVAylikRapor.fr3"},
                                        {"Aylık KDV Raporu 2", "KDVAylikRapor2.fr3"}};

}  // namespace

TfrmRaporKDV::TfrmRaporKDV(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmRaporKDV"));
    setWindowTitle(QStringLiteral("KDV Raporu"));
    setWindowFlags(Qt::Window);
    resize(1150, 600);

    fKDVRapor = new Dataset(nullptr, this);
    fKDVRapor->setName(QStringLiteral("fKDVRapor"));
    // Declared before the first open, because FormShow sets display formats on these fields before
    // it runs the query.
    TRaporSQL::KDVAlanlariTanimla(*fKDVRapor);

    RGRaporlamaSekli = vn::ui::named<vn::ui::DbRadioGroup>(this, "RGRaporlamaSekli", QStringLiteral("Raporlama Şekli"));
    RGRaporlamaSekli->setItems(
        {QStringLiteral("Tümünü Göster"), QStringLiteral("Fatura Hareketleri"), QStringLiteral("Stok Hareketleri")});
    RGRaporlamaSekli->setColumns(3);
    // The item index goes to KDVSQL as the scope, so the order of the three items is part of the
    // query's contract.
    RGRaporlamaSekli->setItemIndex(KDVTumu);
    BTNRaporOlustur = vn::ui::named<QPushButton>(this, "BTNRaporOlustur", QStringLiteral("KDV Raporu Oluştur"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   Raporu Yazdır   "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // i is captured by value: the action fires long after the loop has ended.
    for (int i = 0; i < 2; ++i)
        PMYazdir->addAction(QString::fromUtf8(kKdvBaskilar[i][0]), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("      KAPAT      "));

    cxKDV = vn::ui::named<vn::ui::DataGrid>(this, "cxKDV");
    cxKDV->setDataset(fKDVRapor);
    QList<GridColumn> kolonlar;
    for (const KdvKolon& k : kKdvKolonlar) {
        GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.en);
        c.visible = k.gorunur;
        kolonlar << c;
    }
    cxKDV->setColumns(kolonlar);
    cxKDV->setMode(vn::ui::GridEditMode::ReadOnly);

    auto* ust = new QHBoxLayout;
    ust->addWidget(RGRaporlamaSekli);
    ust->addWidget(BTNRaporOlustur);
    ust->addStretch();
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(cxKDV, 1);
    ana->addLayout(arac);

    // Keys: build, print, close, then the scope and the list.
    setTabOrder(BTNRaporOlustur, BTNYazdir);
    setTabOrder(BTNYazdir, BTNKapat);
    setTabOrder(BTNKapat, RGRaporlamaSekli);
    setTabOrder(RGRaporlamaSekli, cxKDV);
    connect(BTNRaporOlustur, &QPushButton::clicked, this, &TfrmRaporKDV::BTNRaporOlusturClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    addKey(Qt::Key_Escape, [this] { close(); }, vn::ui::KeyPolicy::NoCtrlShift);
}

// The order matters: layout first, then the read-only mode so that this setting has the last word
// over the layout, and the formats before the rows arrive.
void TfrmRaporKDV::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*cxKDV, LayoutDosyasi(), QStringLiteral("YUKLE"));
    cxKDV->setMode(vn::ui::GridEditMode::ReadOnly);
    const QString tutar = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : {"HesaplananKDV", "IndirilecekKDV", "HSBOdenecekKDV", "HSBMahsubEdilenKDV"})
        fKDVRapor->field(QLatin1String(a)).displayFormat = tutar;
    BTNRaporOlusturClick();
    BTNRaporOlustur->setFocus();
}

void TfrmRaporKDV::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxKDV, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// The context is read anew on each build, so connection, database kind and table prefix belong
// together. The dataset is closed before its connection and query are replaced. The wait cursor
// lasts until the function returns.
void TfrmRaporKDV::BTNRaporOlusturClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    fKDVRapor->close();
    fKDVRapor->setConnection(b.baglanti);
    fKDVRapor->setQuery(TRaporSQL::KDVSQL(RGRaporlamaSekli->itemIndex(), b.tur, b.onEk));
    SonucGoster(TFonkDB::Ac(b, *fKDVRapor));
}

void TfrmRaporKDV::Yazdir(int baski)
{
    // Without the print window, or with a number other than 0 or 1, nothing happens.
    if (baski < 0 || baski > 1 || !FrmYazdirDizayn)
        return;
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(kKdvBaskilar[baski][1])))
        return;
    // The layout is loaded first; if that fails, neither the dataset is attached nor the report
    // shown.
    FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), fKDVRapor);
    FrmYazdirDizayn->ShowReport();
}
