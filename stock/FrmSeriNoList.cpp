/*
 * Runs a read-only search window over serial rows, with the rules left to free functions. The
 * search widgets are read into one filter value, which becomes the query of a single dataset
 * shared by the grid, the prints and the invoice jump. Whether that dataset is open is the state
 * the other actions go by: while closed, the next search recomputes the rows first and printing or
 * jumping does nothing. While open, a changed sort order or a recompute runs the search again.
 * Hiding the window closes the dataset, so the cycle starts over.
 */
#include "stock/FrmSeriNoList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "stock/SeriNoListeKurali.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmSeriNoList* FrmSeriNoList = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

// The print menu passes the index into this array. A fourth print needs the array size, the menu
// loop in the constructor and the range check in Yazdir changed together.
const char* const TFrmSeriNoList::Baskilar[3] = {"SeriNoListesi1.fr3", "SeriNoListesi2.fr3", "SeriNoListesi3.fr3"};

namespace {

// One name for both directions: FormShow loads the grid layout from it and FormClose saves to it.
const QString kSnlLayout = QStringLiteral("cxSeriNoList.ini");

QDateEdit* snlTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setMinimumWidth(110);
    return e;
}

}  // namespace

TFrmSeriNoList::TFrmSeriNoList(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSeriNoList"));
    setWindowTitle(QStringLiteral("Stok Seri No Listesi"));
    resize(1100, 650);
    AdoSeriNo = new Dataset(nullptr, this);
    AdoSeriNo->setName(QStringLiteral("AdoSeriNo"));
    AdoSeriNo->setReadOnly(true);
    // Done once, while the dataset is still closed; later searches replace only its connection and
    // query.
    SeriNoListeHesapKur(*AdoSeriNo);

    auto* ara = vn::ui::named<QGroupBox>(this, "PnlArama", QStringLiteral("ARAMA"));
    EdtAraBul = vn::ui::named<QLineEdit>(ara, "EdtAraBul");
    EdtAraBul->setPlaceholderText(QStringLiteral("Seri No"));
    CBTarihAralik = vn::ui::named<QGroupBox>(ara, "CBTarihAralik", QStringLiteral("Kayıt Tarih Aralığı"));
    CBTarihAralik->setCheckable(true);
    EdtBaslaTarih = snlTarih(CBTarihAralik, "EdtBaslaTarih");
    EdtBitisTarih = snlTarih(CBTarihAralik, "EdtBitisTarih");
    {
        auto* t = new QHBoxLayout(CBTarihAralik);
        t->addWidget(EdtBaslaTarih);
        t->addWidget(EdtBitisTarih);
    }
    auto* islem = vn::ui::named<QGroupBox>(ara, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    {
        auto* il = new QHBoxLayout(islem);
        static const char* const metinler[3] = {"Tüm Kayıtlar", "SATIŞLAR", "ALIŞLAR"};
        for (int i = 0; i < 3; ++i) {
            // The byte array made by toLatin1 lives until the end of the whole statement, so the
            // pointer is good during the call but must not be kept. The three buttons exclude each
            // other because they share the parent islem.
            RBIslemTuru[i] = vn::ui::named<QRadioButton>(islem, QStringLiteral("RBIslemTuru%1").arg(i).toLatin1().constData(),
                                                         QString::fromUtf8(metinler[i]));
            il->addWidget(RBIslemTuru[i]);
        }
        RBIslemTuru[0]->setChecked(true);
    }
    BTNSeriNoBul = vn::ui::named<QPushButton>(ara, "BTNSeriNoBul", QStringLiteral("SERİ NO BUL"));
    {
        auto* al = new QHBoxLayout(ara);
        al->addWidget(new QLabel(QStringLiteral("Seri No :"), ara));
        al->addWidget(EdtAraBul, 1);
        al->addWidget(CBTarihAralik);
        al->addWidget(islem);
        al->addWidget(BTNSeriNoBul);
    }

    cxSeriNo = vn::ui::named<vn::ui::DataGrid>(this, "cxSeriNo");
    cxSeriNo->setDataset(AdoSeriNo);
    {
        QList<GridColumn> k;
        // Field names go through Latin-1 and must stay plain ASCII; captions are read as UTF-8
        // because they hold Turkish letters.
        const auto ekle = [&](const char* alan, const char* baslik, int en, bool gorunur = true) {
            GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
            c.visible = gorunur;
            k << c;
        };
        ekle("HSBIslemTuru", "İşlem Türü", 70);
        ekle("SeriNoTXT", "Seri No", 150);
        ekle("Unvan", "Unvan", 200);
        ekle("StokAdi", "StokAdi", 200);
        ekle("HSBGarantiSonTarih", "Garanti Bitiş T.", 110);
        ekle("DirektGiris", "DirektGiris", 70);
        ekle("TTDurumX", "Açıklama", 150);
        ekle("Tarih", "Tarih", 90);
        ekle("GarantiGun", "GarantiGun", 70);
        // Hidden key columns, captioned with their own field names. The invoice jump reads its
        // keys from the dataset, not from these columns.
        for (const char* gizli : {"SeriNoID", "StokID", "CariHareketID", "IslemKodu", "CariID", "BagliFaturaID"})
            ekle(gizli, gizli, 60, false);
        cxSeriNo->setColumns(k);
    }

    BTNDurumHesapla = vn::ui::named<QPushButton>(this, "BTNDurumHesapla", QStringLiteral("Durumu Yeniden Hesapla"));
    BTNFaturayaGit = vn::ui::named<QPushButton>(this, "BTNFaturayaGit", QStringLiteral("Faturaya Git"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The number is captured by value, so each action keeps its own: i = 2 is captioned "Seri No
    // Listesi 3" and prints Baskilar[2].
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QStringLiteral("Seri No Listesi %1").arg(i + 1), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNDurumHesapla);
    arac->addWidget(BTNFaturayaGit);
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addWidget(ara);
    l->addWidget(cxSeriNo, 1);

    connect(BTNSeriNoBul, &QPushButton::clicked, this, &TFrmSeriNoList::BTNSeriNoBulClick);
    // Enter searches and puts the focus back, so the next serial can be typed at once.
    connect(EdtAraBul, &QLineEdit::returnPressed, this, [this] {
        BTNSeriNoBulClick();
        EdtAraBul->setFocus();
    });
    connect(BTNDurumHesapla, &QPushButton::clicked, this, &TFrmSeriNoList::BTNDurumHesaplaClick);
    connect(BTNFaturayaGit, &QPushButton::clicked, this, &TFrmSeriNoList::BTNFaturayaGitClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmSeriNoList::BTNKapatClick);
    // Without the open check, a sort change before the first search would start the recompute and
    // load the list unasked.
    TGridYardimci::SiralamaDegisince(*cxSeriNo, this, [this] {
        if (AdoSeriNo->isOpen())
            BTNSeriNoBulClick();
    });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// The date range goes back to its default around today at each showing, while the search text and
// the direction stay as they were left. No search is started here.
void TFrmSeriNoList::FormShow()
{
    const TSeriNoListeFiltresi f = SeriNoListeVarsayilan(QDate::currentDate());
    CBTarihAralik->setChecked(true);
    EdtBaslaTarih->setDate(f.Basla);
    EdtBitisTarih->setDate(f.Bitis);
    TGridYardimci::CxIniKaydetYukle(*cxSeriNo, kSnlLayout, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxSeriNo, ITSaltOkunur);
    EdtAraBul->setFocus();
}

void TFrmSeriNoList::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxSeriNo, kSnlLayout, QStringLiteral("KAYDET"));
    // The next first search recomputes again.
    AdoSeriNo->close();
}

TSeriNoListeFiltresi TFrmSeriNoList::Filtre() const
{
    TSeriNoListeFiltresi f;
    f.AraBul = EdtAraBul->text();
    f.TarihAralik = CBTarihAralik->isChecked();
    f.Basla = EdtBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    // The dates are copied even when the range is unticked; TarihAralik tells whether they count.
    // If neither button 1 nor 2 is checked, the filter covers both directions.
    f.IslemTuru = RBIslemTuru[1]->isChecked() ? SNSatis : RBIslemTuru[2]->isChecked() ? SNAlis : SNTumu;
    return f;
}

void TFrmSeriNoList::BTNSeriNoBulClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // Must be tested before the close below, or each search would recompute. A failed recompute is
    // reported but does not stop the search.
    if (!AdoSeriNo->isOpen())
        SonucGoster(SeriNoDurumHesapla(b));
    AdoSeriNo->close();
    AdoSeriNo->setConnection(b.baglanti);
    AdoSeriNo->setQuery(SeriNoListeSQL(Filtre(), b.onEk));
    AdoSeriNo->setBackgroundFetch(500);
    SonucGoster(TFonkDB::Ac(b, *AdoSeriNo));
}

void TFrmSeriNoList::BTNDurumHesaplaClick()
{
    vn::ui::WaitCursor imlec;
    SonucGoster(SeriNoDurumHesapla(AktifBaglam()));
    // The dataset is still open here, so the search skips its own recompute and the work is done
    // once. With no list open only the recompute runs.
    if (AdoSeriNo->isOpen())
        BTNSeriNoBulClick();
}

void TFrmSeriNoList::BTNFaturayaGitClick()
{
    if (!AdoSeriNo->isOpen() || AdoSeriNo->isEmpty())
        return;
    // Yields either the invoice to open or a failure, which SonucGoster reports and which ends the
    // jump.
    const TDegerSonuc<int> fatura = SeriNoFaturasi(AdoSeriNo->value(QStringLiteral("DirektGiris")).toBool(),
                                                   AdoSeriNo->value(QStringLiteral("BagliFaturaID")).toInt());
    if (!SonucGoster(fatura))
        return;
    // Kept before the invoice opens, because the new search closes the dataset and loses the
    // current row; locate uses it to return there.
    const int id = AdoSeriNo->value(QStringLiteral("SeriNoID")).toInt();
    Servis::faturaEkleDuzelt(fatura.deger, 0, AdoSeriNo->value(QStringLiteral("IslemKodu")).toInt(), FIYDuzelt);
    BTNSeriNoBulClick();
    AdoSeriNo->locate(QStringLiteral("SeriNoID"), id);
}

void TFrmSeriNoList::Yazdir(int baski)
{
    if (baski < 0 || baski > 2 || !FrmYazdirDizayn || !AdoSeriNo->isOpen())
        return;
    // Switched on for the print and off again below. The two calls must stay paired, so the second
    // also runs when the report file fails to load; do not return between them.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxSeriNo, *AdoSeriNo, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(Baskilar[baski]))) {
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("SeriNoList"), AdoSeriNo);
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxSeriNo, *AdoSeriNo, QString(), false);
}

void TFrmSeriNoList::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
