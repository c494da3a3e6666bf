/*
 * Moves stock between two warehouses through staging lines kept in the database under a token,
 * m_oturum. DepoTransferAc creates the token first, since the list query and the calls that add,
 * delete, empty or read lines are all given it. EdtBarkodKeyPress and BTNYeniStokSecClick add a
 * line in the database and then reopen the list with listeAc. Reopening closes the dataset, so
 * satiriKaydet has to store a pending edit beforehand. BTNTransferBaslatClick hands the stored
 * lines, with the warehouses and slip number from baslik, to TDepoTransferi. FormClose empties the
 * staging lines.
 */
#include "stock/FrmDepoStokTransfer.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/TutarKurali.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/FrmStokSecListe.h"
#include "stock/StokPencereYardimci.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmDepoStokTransfer* FrmDepoStokTransfer = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;
using vn::ui::GridColumn;

namespace {

// These keys name the two button columns of the grid. The buttonClicked handler compares against
// the same constants, so a column and its action stay paired.
const QString kDstBFiyatSec = QStringLiteral("BFiyatSec");
const QString kDstSil = QStringLiteral("Sil");

// The names of the live warehouses into a drop-down, on the dataset's current row.
void dstDepoDoldur(QComboBox* cmb, Dataset& ds)
{
    // Keeps the clearing, adding and selecting below from being reported as index changes while
    // the box is half filled.
    const QSignalBlocker sessiz(cmb);
    cmb->clear();
    // A dataset that could not be opened leaves the box empty, without stale names.
    if (!ds.isOpen())
        return;
    // The column is looked up once, and valueAt then reads the rows without moving the current
    // record, which is the user's chosen warehouse.
    const int ad = ds.field(QStringLiteral("DepoAdi")).index();
    for (int r = 0; r < ds.recordCount(); ++r)
        cmb->addItem(ds.valueAt(r, ad).toString());
    // Records count from 1 and combo items from 0, so record 3 selects item 2. With no rows the
    // index is -1, nothing selected.
    cmb->setCurrentIndex(ds.isEmpty() ? -1 : ds.recNo() - 1);
}

}  // namespace

TFrmDepoStokTransfer::TFrmDepoStokTransfer(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmDepoStokTransfer"));
    setWindowTitle(QStringLiteral("Depo Stok Transferi"));
    resize(1000, 620);
    // Source and target load the same warehouse list into two datasets, because the choice is kept
    // as the current row of each. One shared dataset could not hold two choices.
    AdoKaynakDepo = new Dataset(nullptr, this);
    AdoKaynakDepo->setName(QStringLiteral("AdoKaynakDepo"));
    AdoHedefDepo = new Dataset(nullptr, this);
    AdoHedefDepo->setName(QStringLiteral("AdoHedefDepo"));
    AdoTransferList = new Dataset(nullptr, this);
    AdoTransferList->setName(QStringLiteral("AdoTransferList"));
    AdoTransferList->addCalculatedField(QStringLiteral("HSBNetFiyat"), vn::db::DataType::Float);
    // The line total is worked out in the dataset and not stored: a quantity of 3 at a price of
    // 2.5 gives 7.5. The grid shows it and sums it in the footer.
    AdoTransferList->onCalcFields = [](Dataset& ds) {
        ds.field(QStringLiteral("HSBNetFiyat"))
            .setValue(ds.field(QStringLiteral("Miktar")).asFloat() * ds.field(QStringLiteral("BFiyat")).asFloat());
    };
    // A typed quantity or price passes the amount guard before it is stored.
    AdoTransferList->beforePost = [](Dataset& ds) {
        // Each pair is a column and the name the user sees in the message, so BFiyat is reported
        // as "Fiyat". The quantity is tested first, and the first refusal shows its message and
        // throws Abort, which makes post() fail with the line still unsaved.
        for (const auto& [alan, ad] : {std::pair{"Miktar", "Miktar"}, std::pair{"BFiyat", "Fiyat"}})
            if (!SonucGoster(TutarDenetle(ds.field(QLatin1String(alan)).asFloat(), {QLatin1String(ad)})))
                throw vn::db::Abort();
    };

    CmbKaynakDepo = vn::ui::named<QComboBox>(this, "CmbKaynakDepo");
    CmbHedefDepo = vn::ui::named<QComboBox>(this, "CmbHedefDepo");
    EdtTarih = vn::ui::named<QDateEdit>(this, "EdtTarih");
    EdtTarih->setCalendarPopup(true);
    EdtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EdtTransferFisNo = vn::ui::named<QLineEdit>(this, "EdtTransferFisNo");
    EdtTransferFisNo->setMaxLength(100);
    // A starting slip number only. DepoTransferAc does not set it again, so a number typed by the
    // user stays for the next opening of the same form object.
    EdtTransferFisNo->setText(QStringLiteral("01"));
    EdtBarkod = vn::ui::named<QLineEdit>(this, "EdtBarkod");
    EdtBarkod->setMaxLength(100);
    // Enter has to stay in this box: its returnPressed signal is what adds the scanned line.
    vn::ui::Form::keepEnter(EdtBarkod);
    BTNYeniStokSec = vn::ui::named<QPushButton>(this, "BTNYeniStokSec", QStringLiteral("Yeni Stok Seç "));

    cxTransferList = vn::ui::named<vn::ui::DataGrid>(this, "cxTransferList");
    cxTransferList->setDataset(AdoTransferList);
    {
        // Builds a read-only column. Quantity and unit price are made without it, so they are the
        // two data columns the user can type in; the rest is copied from the stock card or
        // calculated.
        const auto salt = [](const char* alan, const char* baslik, int en) {
            GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
            c.readOnly = true;
            return c;
        };
        // The footer adds up the calculated totals: lines of 7.5 and 10 show 17.50.
        GridColumn toplam = salt("HSBNetFiyat", "Top.Fiyat", 100);
        toplam.summary = vn::ui::SummaryKind::Sum;
        toplam.summaryFormat = QStringLiteral("###,###,##0.00");
        cxTransferList->setColumns({salt("StokKoduTXT", "Stok Kodu", 100), salt("Barkod", "Barkod", 120),
                                    salt("StokAdi", "Stok Adı", 240),
                                    GridColumn::field(QStringLiteral("Miktar"), QStringLiteral("Miktar"), 80),
                                    salt("StokBirim", "Birim", 60),
                                    GridColumn::field(QStringLiteral("BFiyat"), QStringLiteral("B.Fiyat"), 90),
                                    GridColumn::button(kDstBFiyatSec, QStringLiteral("..."), 30), toplam,
                                    GridColumn::button(kDstSil, QStringLiteral("Sil"), 50)});
    }

    LblDepoAdi = vn::ui::named<QLabel>(this, "LblDepoAdi");
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    LblGiren = vn::ui::named<QLabel>(this, "LblGiren");
    LblCikan = vn::ui::named<QLabel>(this, "LblCikan");
    LblKalan = vn::ui::named<QLabel>(this, "LblKalan");
    BTNTemizle = vn::ui::named<QPushButton>(this, "BTNTemizle", QStringLiteral(" Temizle "));
    BTNTransferBaslat =
        vn::ui::named<QPushButton>(this, "BTNTransferBaslat", QStringLiteral(" TRANSFER İŞLEMİ BAŞLAT "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral(" Yazdır "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  Kapat  "));

    // ---- layout: the warehouses, date and number; the barcode; the lines;
    // the quantities of the current line; the commands.
    auto* depolar = new QFormLayout;
    depolar->addRow(QStringLiteral("Kaynak Depo :"), CmbKaynakDepo);
    depolar->addRow(QStringLiteral("Hedef Depo :"), CmbHedefDepo);
    auto* fis = new QFormLayout;
    fis->addRow(QStringLiteral("Tarih :"), EdtTarih);
    fis->addRow(QStringLiteral("Transfer Fiş No :"), EdtTransferFisNo);
    auto* ust = new QHBoxLayout;
    ust->addLayout(depolar, 2);
    ust->addSpacing(20);
    ust->addLayout(fis, 1);
    auto* barkod = new QHBoxLayout;
    barkod->addWidget(new QLabel(QStringLiteral("Barkod Girin :"), this));
    barkod->addWidget(EdtBarkod, 1);
    barkod->addWidget(BTNYeniStokSec);
    barkod->addStretch(1);

    auto* miktar = vn::ui::named<QGroupBox>(this, "GBMiktar", QStringLiteral("Depodaki Miktar"));
    {
        QFont kalin = LblStokAdi->font();
        kalin.setBold(true);
        LblDepoAdi->setFont(kalin);
        LblStokAdi->setFont(kalin);
        auto* m = new QHBoxLayout(miktar);
        m->addWidget(LblDepoAdi);
        m->addWidget(LblStokAdi, 1);
        // The captions are plain char literals with Turkish letters, hence fromUtf8 below.
        for (auto [etiket, l] : {std::pair{"Giren :", LblGiren}, std::pair{"Çıkan :", LblCikan},
                                 std::pair{"Kalan :", LblKalan}}) {
            m->addWidget(new QLabel(QString::fromUtf8(etiket), miktar));
            l->setMinimumWidth(80);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setFont(kalin);
            m->addWidget(l);
        }
    }
    auto* komut = new QHBoxLayout;
    komut->addWidget(BTNTemizle);
    komut->addStretch();
    komut->addWidget(BTNTransferBaslat);
    komut->addWidget(BTNYazdir);
    komut->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addLayout(barkod);
    l->addWidget(cxTransferList, 1);
    l->addWidget(miktar);
    l->addLayout(komut);
    // The barcode box comes first and the warehouses, date and slip number last, since those are
    // set once while barcodes are entered again and again.
    StokPencere::sekmeSirasi({EdtBarkod, BTNYeniStokSec, cxTransferList, BTNTransferBaslat, BTNYazdir, BTNKapat,
                              BTNTemizle, CmbKaynakDepo, CmbHedefDepo, EdtTarih, EdtTransferFisNo});

    connect(EdtBarkod, &QLineEdit::returnPressed, this, &TFrmDepoStokTransfer::EdtBarkodKeyPress);
    connect(BTNYeniStokSec, &QPushButton::clicked, this, &TFrmDepoStokTransfer::BTNYeniStokSecClick);
    connect(BTNTemizle, &QPushButton::clicked, this, &TFrmDepoStokTransfer::BTNTemizleClick);
    connect(BTNTransferBaslat, &QPushButton::clicked, this, &TFrmDepoStokTransfer::BTNTransferBaslatClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmDepoStokTransfer::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmDepoStokTransfer::BTNKapatClick);
    // The row argument is ignored: both actions work on the dataset's current row.
    connect(cxTransferList, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& sutun, int) {
        if (sutun == kDstBFiyatSec)
            BFiyatSecClick();
        else if (sutun == kDstSil)
            SilClick();
    });
    // Moving to another line refreshes the quantities panel, because the stock asked about is that
    // of the current line.
    connect(AdoTransferList, &Dataset::currentRowChanged, this, [this](int) { MiktarHesapla(); });
    // activated comes from a choice by the user, not from dstDepoDoldur filling the box. Item 0 is
    // record 1, so the items must stay in the order of the dataset rows.
    connect(CmbKaynakDepo, &QComboBox::activated, this, [this](int i) {
        if (AdoKaynakDepo->isOpen() && i >= 0)
            AdoKaynakDepo->setRecNo(i + 1);
        MiktarHesapla();
    });
    // No recalculation here: the panel shows the source warehouse, which a new target does not
    // change.
    connect(CmbHedefDepo, &QComboBox::activated, this, [this](int i) {
        if (AdoHedefDepo->isOpen() && i >= 0)
            AdoHedefDepo->setRecNo(i + 1);
    });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// The right is checked before anything is created, so a refused user leaves no token or list
// behind. The token must exist before listeAc, whose query is built from it. The date is reset to
// today and the barcode cleared, as the form object may have been opened before.
void TFrmDepoStokTransfer::DepoTransferAc()
{
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(DepoTransferYetkisi(b)))
        return;
    // A staging list of this opening only: another user's lines stay theirs.
    m_oturum = YeniTransferOturumu();
    EdtTarih->setDate(QDate::currentDate());
    EdtBarkod->clear();
    depolariAc();
    listeAc();
    MiktarHesapla();
    // A window already on the screen is just refilled and not shown modally a second time.
    if (!isVisible())
        showModal();
}

// The stored column layout is loaded first; the edit mode and the number formats from the program
// settings are applied on top of it. The focus ends in the barcode box, ready for the first scan.
void TFrmDepoStokTransfer::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*cxTransferList, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxTransferList, ITSadeceDuzelt);
    const TProgramAyarlari& ayar = ProgramAyari();
    cxTransferList->setColumnFormat(QStringLiteral("Miktar"), ayar.EdtSayiFormatMiktar);
    for (const char* a : {"BFiyat", "HSBNetFiyat"})
        cxTransferList->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    EdtBarkod->setFocus();
}

// Order matters: the layout is saved while the grid still has its dataset open, a half-typed edit
// is dropped, and then the staging lines are emptied, whether the window ends by a transfer or by
// cancelling. Without a token there is nothing to empty, so the call is skipped.
void TFrmDepoStokTransfer::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxTransferList, LayoutDosyasi(), QStringLiteral("KAYDET"));
    if (AdoTransferList->isEditing())
        AdoTransferList->cancel();
    // The lines belong to this opening: nobody reads them after it.
    if (!m_oturum.isEmpty())
        SonucGoster(DepoTransferBosalt(AktifBaglam(), m_oturum));
    AdoTransferList->close();
}

void TFrmDepoStokTransfer::depolariAc()
{
    if (KontrolData) {
        KontrolData->fnkAcDepoListele(*AdoKaynakDepo);
        KontrolData->fnkAcDepoListele(*AdoHedefDepo);
    }
    dstDepoDoldur(CmbKaynakDepo, *AdoKaynakDepo);
    dstDepoDoldur(CmbHedefDepo, *AdoHedefDepo);
}

// Reads the warehouses from the current rows of the two datasets, not from the combo texts. When a
// list is closed or empty its ID keeps the default of TDepoTransferBaslik, and the rules that
// receive the header have to judge it.
TDepoTransferBaslik TFrmDepoStokTransfer::baslik() const
{
    TDepoTransferBaslik t;
    if (AdoKaynakDepo->isOpen() && !AdoKaynakDepo->isEmpty())
        t.KaynakDepoID = AdoKaynakDepo->value(QStringLiteral("DepoID")).toInt();
    if (AdoHedefDepo->isOpen() && !AdoHedefDepo->isEmpty())
        t.HedefDepoID = AdoHedefDepo->value(QStringLiteral("DepoID")).toInt();
    t.TransferFisNo = EdtTransferFisNo->text();
    return t;
}

// Reopens the list from the database, so unsaved edits must be posted or cancelled by the caller
// first. The query is rebuilt with the current connection, table prefix and token. A transferID
// above 0 puts the cursor on that line; 0 leaves it where opening puts it.
void TFrmDepoStokTransfer::listeAc(int transferID)
{
    const TBaglam b = AktifBaglam();
    AdoTransferList->close();
    AdoTransferList->setConnection(b.baglanti);
    AdoTransferList->setQuery(TDepoTransferSQL::ListeSQL(b.onEk, m_oturum));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoTransferList)))
        return;
    if (transferID > 0)
        AdoTransferList->locate(QStringLiteral("TransferID"), transferID);
}

// Gate for actions that reopen, print or transfer the list. With no edit pending it returns true
// at once; otherwise post() runs the beforePost guard, and a false result tells the caller to stop
// with the typed value still in the line.
bool TFrmDepoStokTransfer::satiriKaydet()
{
    if (!AdoTransferList->isEditing())
        return true;
    if (AdoTransferList->post())
        return true;
    // The guard told its refusal already; a database refusal is told here.
    if (!AdoTransferList->lastError().isEmpty())
        Dialogs::error(windowTitle(), AdoTransferList->lastError());
    return false;
}

// An empty box does nothing, and a refused pending edit stops the scan with the barcode left in
// place. An unknown barcode opens the stock picker; otherwise the list is reopened on the line the
// rule returned. After that the box is cleared even when the rule failed, ready for the next scan.
void TFrmDepoStokTransfer::EdtBarkodKeyPress()
{
    const QString metin = EdtBarkod->text();
    if (metin.isEmpty() || !satiriKaydet())
        return;
    const TDegerSonuc<TBarkodEklendi> s = DepoTransferBarkod(AktifBaglam(), m_oturum, metin, baslik());
    if (SonucGoster(s)) {
        if (s.deger.sonuc == TBarkodSonucu::Bulunamadi)
            BTNYeniStokSecClick();
        else
            listeAc(s.deger.TransferID);
    }
    EdtBarkod->clear();
    MiktarHesapla();
    // After the list has settled: the reopened grid takes the focus of its own.
    EdtBarkod->setFocus();
    QTimer::singleShot(0, EdtBarkod, [this] { EdtBarkod->setFocus(); });
}

// The picker starts with the text already in its own search box. The chosen card is copied into a
// TDepoTransferKarti, so the staging line does not depend on the picker's dataset afterwards.
void TFrmDepoStokTransfer::BTNYeniStokSecClick()
{
    if (!satiriKaydet())
        return;
    TFrmStokSecListe* sec = FormGetir(FrmStokSecListe);
    if (sec->fnkStokBulSec(sec->EdtAraBul->text(), QString()) && sec->AdoStokSec->isOpen() &&
        !sec->AdoStokSec->isEmpty()) {
        Dataset& k = *sec->AdoStokSec;
        TDepoTransferKarti kart;
        kart.StokID = k.value(QStringLiteral("StokID")).toInt();
        kart.StokKoduTXT = k.value(QStringLiteral("StokKoduTXT")).toString();
        kart.Barkod = k.value(QStringLiteral("Barkod")).toString();
        kart.StokAdi = k.value(QStringLiteral("StokAdi")).toString();
        kart.StokBirim = k.value(QStringLiteral("StokBirim")).toString();
        // The proposed unit price is the average purchase price with VAT; the user can overwrite
        // it in the grid or through the price button.
        kart.BFiyat = k.value(QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil")).toDouble();
        const TDegerSonuc<int> id = DepoTransferKartEkle(AktifBaglam(), m_oturum, baslik(), kart);
        if (SonucGoster(id))
            listeAc(id.deger);
    }
    MiktarHesapla();
}

// Puts a price chosen from the stock's price list into the current line. The line is left in edit
// mode, so the value goes through the beforePost guard when the line is posted. A price of 0 or
// less counts as no choice and changes nothing.
void TFrmDepoStokTransfer::BFiyatSecClick()
{
    if (!AdoTransferList->isOpen() || AdoTransferList->isEmpty())
        return;
    const int stokID = AdoTransferList->value(QStringLiteral("StokID")).toInt();
    if (stokID <= 0) {
        Dialogs::message(QStringLiteral("Seçilmiş bir stok bulunamadı. Öncelikle Stok Seçin"));
        return;
    }
    const double fiyat = Servis::fnkStokFiyatSec(stokID);
    if (fiyat <= 0)
        return;
    if (!AdoTransferList->isEditing())
        AdoTransferList->edit();
    AdoTransferList->field(QStringLiteral("BFiyat")).setValue(fiyat);
}

// A pending edit is cancelled before the question, so the row is back at its stored values when
// its TransferID is read. The list is reopened only after a successful delete.
void TFrmDepoStokTransfer::SilClick()
{
    if (!AdoTransferList->isOpen() || AdoTransferList->isEmpty())
        return;
    if (AdoTransferList->isEditing())
        AdoTransferList->cancel();
    const int id = AdoTransferList->value(QStringLiteral("TransferID")).toInt();
    if (!Dialogs::yesNo(QString(), QStringLiteral("Seçili kaydı silecekmisiniz?")))
        return;
    if (SonucGoster(DepoTransferSatirSil(AktifBaglam(), m_oturum, id)))
        listeAc();
    MiktarHesapla();
}

// The pending edit is cancelled and not posted, because its line is about to be removed with the
// others under this token.
void TFrmDepoStokTransfer::BTNTemizleClick()
{
    if (AdoTransferList->isEditing())
        AdoTransferList->cancel();
    SonucGoster(DepoTransferBosalt(AktifBaglam(), m_oturum));
    listeAc();
    MiktarHesapla();
}

// With no current line the stock ID is 0 and the stock name blank, but the question is still put
// and the labels rewritten. This keeps the figures of a deleted line from staying on the screen.
void TFrmDepoStokTransfer::MiktarHesapla()
{
    const bool satir = AdoTransferList->isOpen() && !AdoTransferList->isEmpty();
    const int stokID = satir ? AdoTransferList->value(QStringLiteral("StokID")).toInt() : 0;
    const TDepoTransferBaslik t = baslik();
    LblDepoAdi->setText(AdoKaynakDepo->isOpen() && !AdoKaynakDepo->isEmpty()
                            ? AdoKaynakDepo->value(QStringLiteral("DepoAdi")).toString()
                            : QString());
    LblStokAdi->setText(satir ? AdoTransferList->value(QStringLiteral("StokAdi")).toString() : QString());
    const TDegerSonuc<TDepoMiktar> m = DepoStokMiktari(AktifBaglam(), t.KaynakDepoID, stokID);
    SonucGoster(m);
    const QString bicim = ProgramAyari().EdtSayiFormatMiktar;
    LblGiren->setText(vn::ui::formatFloat(bicim, m.deger.TopGiren));
    LblCikan->setText(vn::ui::formatFloat(bicim, m.deger.TopCikan));
    LblKalan->setText(vn::ui::formatFloat(bicim, m.deger.TopKalan));
}

// The lines are read back from the database and not from the grid, so a typed quantity counts only
// once satiriKaydet has stored it; a refused edit stops the transfer.
void TFrmDepoStokTransfer::BTNTransferBaslatClick()
{
    if (!satiriKaydet())
        return;
    MiktarHesapla();
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<QList<TDepoTransferSatiri>> satirlar = DepoTransferSatirlari(b, m_oturum);
    if (!SonucGoster(satirlar))
        return;
    const TDepoTransferBaslik t = baslik();
    TDepoTransferi transfer;
    transfer.satirlar = satirlar.deger;
    transfer.kaynakDepoID = t.KaynakDepoID;
    transfer.hedefDepoID = t.HedefDepoID;
    transfer.tarih = EdtTarih->date();
    transfer.fisNo = t.TransferFisNo;
    transfer.oturum = m_oturum;
    // The rule class asks its questions through this callback, which keeps dialogs out of it.
    transfer.sor = [](const QString& soru) { return Dialogs::yesNo(kDepoTransferBasligi, soru); };
    const TDegerSonuc<int> s = transfer.Calistir(b);
    SonucGoster(s);
    // Closes only on success with a result above 0. On an error or a result of 0 the window stays,
    // and the list is read again because some lines may already have been moved.
    if (s.tamam() && s.deger > 0) {
        closeWithResult(vn::ui::mrOk);
        return;
    }
    // Stopped part-way: the lines written are moved; the rest stay to be corrected.
    listeAc();
    MiktarHesapla();
}

// The pending line is posted first so that the report prints the stored values.
void TFrmDepoStokTransfer::BTNYazdirClick()
{
    if (!FrmYazdirDizayn || !AdoTransferList->isOpen() || !satiriKaydet())
        return;
    // Switched on for the report and off again at the end. The last call stands outside the if, so
    // it also runs when the report file cannot be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxTransferList, *AdoTransferList, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QStringLiteral("DepoTrans-Listesi1.fr3"))) {
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("DepoTransList"), AdoTransferList);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("DepoTransList_KaynakD"), AdoKaynakDepo);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("DepoTransList_HedefD"), AdoHedefDepo);
        // This variable is an expression, so the date is wrapped in single quotes to be read as
        // text. The slip number below is passed as a plain value and needs none.
        FrmYazdirDizayn->frxReport1.setVariableExpression(
            QStringLiteral("TransferTarih"), u'\'' + EdtTarih->date().toString(QStringLiteral("dd.MM.yyyy")) + u'\'');
        FrmYazdirDizayn->frxReport1.setVariable(QStringLiteral("TransferFisNo"), EdtTransferFisNo->text());
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxTransferList, *AdoTransferList, QString(), false);
}

void TFrmDepoStokTransfer::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
