/*
 * Shows accounts on the left and the open order or quote lines of the focused account on the
 * right, both read-only. Listing builds the account query from the filter controls, and every
 * change of the focused row then closes and reopens the line dataset for that one account.
 * Printing borrows the same line and card datasets for all listed accounts at once, so it must end
 * by loading the single account's lines again. Orders and quotes share all the code; a TAyar
 * record supplies captions, templates and report names, and its teklif flag selects the queries
 * and the window opened for a line.
 */
#include "documents/FrmSiparisOlanCariler.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmSiparisGiris.h"
#include "documents/FrmTeklifGiris.h"
#include "documents/SiparisOlanCariKurali.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TfrmSiparisOlanCariler* frmSiparisOlanCariler = nullptr;
TfrmTeklifOlanCariler* frmTeklifOlanCariler = nullptr;

using vn::ui::GridColumn;

namespace {

// The sums of a line that are worked out here and not read from the database. They are registered
// before the first open, and SiparisOlanSatirHesapla fills them for each row; BTNAyarUygula lists
// most of them again to give them the amount format.
const char* const kSocHesapAlanlari[] = {"HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBKdvTutar",
                                         "HSBKdvDahilFiyat", "HSBNetTutar", "HSBOTVTutar", "HSBOTVDahilTopFiyat",
                                         "HSBTevkifatTutar", "HSBOIVTutar"};

QDateEdit* socTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

// "'<dd.mm.yyyy> '": the report shows the text.
QString socRaporTarihi(const QDate& d)
{
    // The value is set as a variable expression, so the quotes belong to it: they make it a string
    // literal, where bare digits and dots would be evaluated. Day and month are padded to two
    // digits, so 5 March starts as 05.03, and the blank before the closing quote is part of the
    // text.
    return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '");
}

// The order of turler fixes the meaning of the kind code, since the radio index becomes IslemKodu
// in the filter: here 0 is received and 1 is given.
TfrmSiparisOlanCariler::TAyar socSiparis()
{
    return {false, "frmSiparisOlanCariler", "Alınan / Verilen Siparişi Olan Firmalar", "Siparişi Olan Firma Listesi",
            "Firmaya İlişkin Sipariş Kalemleri", "Sipariş Tarih Aralığı", " SİPARİŞİ GÖSTER ",
            "cxSiparisOlanCariler1.ini",
            {QStringLiteral("ALINAN SİPARİŞLER"), QStringLiteral("VERİLEN SİPARİŞLER")},
            {QStringLiteral("Siparişi Olan Carileri Yazdır"), QStringLiteral("Siparişi Olan Cariler ve Siparişlerini Yazdır.")},
            {QStringLiteral("Siparis-SiparisOlanCariler.fr3"), QStringLiteral("Siparis-SiparisOlanCariler-Ayrintili.fr3")},
            "SiparisOlanCari_CariList", "SiparisiOlanCari_Siparisler", "SiparisiOlanCari_CariBilgi"};
}

// The kinds stand the other way round from the orders: index 0 is the quotes given and 1 those
// received. Copying the order of socSiparis would list the wrong side.
TfrmSiparisOlanCariler::TAyar socTeklif()
{
    return {true, "frmTeklifOlanCariler", "Teklif Alınan/Verilen Cariler", "Firma Listesi",
            "Firmaya İlişkin Teklif Hareketleri", "Teklif Tarih Aralığı", " TEKLİF GÖSTER ", "cxTeklifOlanCariler1.ini",
            {QStringLiteral("Verilen Teklifler"), QStringLiteral("Alınan Teklifler")},
            {QStringLiteral("Teklif Olan Firmaları Yazdır"), QStringLiteral("Teklif Olan Firmalar ve Siparişlerini Yazdır.")},
            {QStringLiteral("Teklif-TeklifOlanCariler.fr3"), QStringLiteral("Teklif-TeklifOlanCariler-Ayrintili.fr3")},
            "TeklifOlanCari_CariList", "TeklifOlanCari_Siparisler", "TeklifOlanCari_CariBilgi"};
}

}  // namespace

TfrmSiparisOlanCariler::TfrmSiparisOlanCariler(QWidget* parent) : TfrmSiparisOlanCariler(socSiparis(), parent) {}

TfrmTeklifOlanCariler::TfrmTeklifOlanCariler(QWidget* parent) : TfrmSiparisOlanCariler(socTeklif(), parent) {}

// Both public constructors end here with a temporary record, so everything needed after
// construction is read from the copy in m_ayar.
TfrmSiparisOlanCariler::TfrmSiparisOlanCariler(const TAyar& ayar, QWidget* parent)
    : vn::ui::Form(parent), m_ayar(ayar)
{
    setObjectName(QLatin1String(ayar.ad));
    setWindowTitle(QString::fromUtf8(ayar.baslik));
    resize(1150, 650);
    AdoSipCariList.setName(QStringLiteral("AdoSipCariList"));
    ADOStokHareket.setName(QStringLiteral("ADOStokHareket"));
    AdoCariBul.setName(QStringLiteral("AdoCariBul"));
    for (vn::db::Dataset* d : {&AdoSipCariList, &ADOStokHareket, &AdoCariBul})
        d->setReadOnly(true);
    for (const char* a : kSocHesapAlanlari)
        ADOStokHareket.addCalculatedField(QLatin1String(a), vn::db::DataType::Float);
    ADOStokHareket.onCalcFields = [](vn::db::Dataset& ds) { SiparisOlanSatirHesapla(ds); };

    BTNGoster = vn::ui::named<QPushButton>(this, "BTNGoster", QString::fromUtf8(ayar.goster));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    // The index ties the item to its template in sablonlar, and YazdirClick also tests it for the
    // detailed print, so the two lists must keep the same order.
    for (int i = 0; i < ayar.yazdirmalar.size(); ++i)
        PopYazdir->addAction(ayar.yazdirmalar[i], this, [this, i] { YazdirClick(i); })
            ->setObjectName(QStringLiteral("mYazdir%1").arg(i + 1));
    BTNYazdir->setMenu(PopYazdir);
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNGoster);
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(ToolButton1);

    auto* secenek = vn::ui::named<QGroupBox>(this, "PNLSecenek", QStringLiteral("Listeleme Seçenekleri"));
    EDTBaslaTarih = socTarih(secenek, "EDTBaslaTarih");
    EdtBitisTarih = socTarih(secenek, "EdtBitisTarih");
    CBFaturaTarihAralik = vn::ui::named<QGroupBox>(secenek, "CBFaturaTarihAralik", QString::fromUtf8(ayar.tarih));
    CBFaturaTarihAralik->setCheckable(true);
    auto* tl = new QHBoxLayout(CBFaturaTarihAralik);
    tl->addWidget(EDTBaslaTarih);
    tl->addWidget(EdtBitisTarih);
    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(secenek, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems(ayar.turler);
    RDIslemTuru->setItemIndex(0);
    BTNListele = vn::ui::named<QPushButton>(secenek, "BTNListele", QStringLiteral("Listele"));
    auto* sl = new QHBoxLayout(secenek);
    sl->addWidget(CBFaturaTarihAralik);
    sl->addWidget(RDIslemTuru);
    sl->addWidget(BTNListele);
    sl->addStretch();

    // Builds one half of the window. The grid pointer is taken by reference, so the call itself
    // sets the member DBGCxIrsCariList or DBGCxStokHareket; both must have been through here
    // before columns are added below.
    const auto panel = [this](const char* baslik, vn::ui::DataGrid*& grid, const char* ad, vn::db::Dataset& ds) {
        auto* w = new QWidget(this);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* etiket = new QLabel(QString::fromUtf8(baslik), w);
        etiket->setStyleSheet(QStringLiteral("font-weight: bold;"));
        l->addWidget(etiket);
        grid = vn::ui::named<vn::ui::DataGrid>(w, ad);
        grid->setDataset(&ds);
        l->addWidget(grid, 1);
        return w;
    };
    auto* bolucu = new QSplitter(this);
    bolucu->addWidget(panel(ayar.cariPanel, DBGCxIrsCariList, "DBGCxIrsCariList", AdoSipCariList));
    bolucu->addWidget(panel(ayar.satirPanel, DBGCxStokHareket, "DBGCxStokHareket", ADOStokHareket));
    // Extra width is shared 1 to 3, so the lines with their many columns get three quarters of it.
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 3);

    DBGCxIrsCariList->addColumn(GridColumn::field(QStringLiteral("HSB_Unvan"), QStringLiteral("FİRMA ADI / ÜNVANI"), 260));
    DBGCxIrsCariList->addColumn(GridColumn::field(QStringLiteral("CariID"), QStringLiteral("CariID"), 50));
    DBGCxIrsCariList->setColumnVisible(QStringLiteral("CariID"), false);
    const auto sutun = [this](const char* alan, const char* baslik, int en) {
        DBGCxStokHareket->addColumn(GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en));
    };
    sutun("StokKoduTXT", "Stok Kodu", 90);
    sutun("Barkod", "Barkod", 100);
    sutun("StokAdi", "Stok Adı", 200);
    sutun("Miktar", "Miktar", 70);
    sutun("StokBirim", "Br.", 50);
    sutun("BFiyat", "BFiyat", 80);
    sutun("Tutar", "Top Fiyat", 90);
    sutun("KDVOran", "KDV %", 50);
    sutun("KDVTutar", "KDV Tutar", 80);
    sutun("KdvDahil", "KDV Dahil", 60);
    // Only the %1 is replaced and the closing percent sign stays: n = 2 gives the field IskOran2
    // under the caption "2.İsk%".
    for (int n = 1; n <= 5; ++n)
        DBGCxStokHareket->addColumn(
            GridColumn::field(QStringLiteral("IskOran%1").arg(n), QStringLiteral("%1.İsk%").arg(n), 50));
    sutun("IskontoTutar", "İskonto T.", 80);
    sutun("Aciklama", "Aciklama", 180);
    sutun("TevkifatPayOran", "Tevki.PAY", 60);
    sutun("TevkifatPaydaOran", "Tevk.PAYDA", 60);
    sutun("TevkifatTutar", "Tevkifat Tutarı", 80);
    sutun("OIVOran", "OİV %", 50);
    sutun("OIVTutar", "O.İ.V. Tutarı", 80);
    sutun("OTVOran", "OTV %", 50);
    sutun("OTVTutar", "OTV Tutar", 80);
    sutun("FaturaID", "FaturaID", 50);
    // Hidden in the grid only. BTNGosterClick reads FaturaID from the dataset, so it still finds
    // the document of the current line.
    DBGCxStokHareket->setColumnVisible(QStringLiteral("FaturaID"), false);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(secenek);
    ana->addWidget(bolucu, 1);

    connect(BTNListele, &QPushButton::clicked, this, &TfrmSiparisOlanCariler::BTNAcSPliCariler);
    connect(BTNGoster, &QPushButton::clicked, this, &TfrmSiparisOlanCariler::BTNGosterClick);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { close(); });
    // This keeps the right side in step with the left: each move to another account runs a new
    // line query.
    connect(DBGCxIrsCariList, &vn::ui::DataGrid::focusedRowChanged, this, [this] { BTNAcSiparisListe(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// Returns 0 for "no account", both when the list is not open and when it is empty. The callers
// test for 0 before they build a query.
int TfrmSiparisOlanCariler::AktifCariID() const
{
    if (!AdoSipCariList.isOpen() || AdoSipCariList.isEmpty())
        return 0;
    return AdoSipCariList.value(QStringLiteral("CariID")).toInt();
}

// Rebuilds the account list from the controls as they stand now. Without a database helper it
// leaves everything untouched.
void TfrmSiparisOlanCariler::BTNAcSPliCariler()
{
    if (!FonkDB)
        return;
    vn::ui::WaitCursor imlec;
    TSiparisOlanCariFiltresi f;
    f.teklif = m_ayar.teklif;
    f.IslemKodu = RDIslemTuru->itemIndex();
    // Both dates are always passed along, and this flag tells the query whether they count.
    f.TarihAralik = CBFaturaTarihAralik->isChecked();
    f.Basla = EDTBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    // The condition typed into the account grid is collected before the dataset is closed and goes
    // into the new statement.
    f.gridKosulu = TGridYardimci::CxSorguSQLYap(*DBGCxIrsCariList);
    AdoSipCariList.close();
    AdoSipCariList.setQuery(SiparisOlanCariSorgusu(AktifBaglam().onEk, f));
    SonucGoster(FonkDB->fnkAdoAktif(AdoSipCariList));
    // Called directly so that the lines fit the new list in every case: if no account came back,
    // AktifCariID is 0 and the right side stays closed instead of showing an account that is no
    // longer listed.
    BTNAcSiparisListe();
}

// Closing comes first, before the account is even known, so an early return leaves an empty grid
// and not the previous account's lines.
void TfrmSiparisOlanCariler::BTNAcSiparisListe()
{
    ADOStokHareket.close();
    const int cari = AktifCariID();
    if (cari == 0 || !FonkDB)
        return;
    // The query takes a list of accounts; a list of one serves the screen, and YazdirClick passes
    // them all.
    ADOStokHareket.setQuery(SiparisOlanSatirSorgusu(AktifBaglam().onEk, m_ayar.teklif, {cari}));
    SonucGoster(FonkDB->fnkAdoAktif(ADOStokHareket));
    // The formats sit on field objects that are looked up in the opened dataset, so they are
    // applied again after each opening.
    BTNAyarUygula();
}

// Loads the card of the focused account alone. YazdirClick puts the cards of all listed accounts
// into the same dataset, so its content depends on which of the two ran last.
void TfrmSiparisOlanCariler::BTNCariBul()
{
    AdoCariBul.close();
    const int cari = AktifCariID();
    if (cari == 0 || !FonkDB)
        return;
    AdoCariBul.setQuery(SiparisOlanCariKartSorgusu(AktifBaglam().onEk, {cari}));
    SonucGoster(FonkDB->fnkAdoAktif(AdoCariBul));
}

void TfrmSiparisOlanCariler::BTNAyarUygula()
{
    const TProgramAyarlari& a = ProgramAyari();
    // The format is set twice on purpose, on the field and on the grid column. A name the dataset
    // does not have is skipped for the field, so the list below may name more fields than one
    // query returns.
    const auto bicim = [&](const QString& alan, const QString& format) {
        if (vn::db::Field* f = ADOStokHareket.findField(alan))
            f->displayFormat = format;
        DBGCxStokHareket->setColumnFormat(alan, format);
    };
    bicim(QStringLiteral("Miktar"), a.EdtSayiFormatMiktar);
    for (const char* alan : {"Borc", "Alacak", "Tutar", "BFiyat", "KDVTutar", "IskontoTutar", "TutarKDVHaric",
                             "TutarKDVDahil", "HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBKdvTutar",
                             "HSBKdvDahilFiyat", "HSBNetTutar", "HSBOTVTutar", "HSBOTVDahilTopFiyat"})
        bicim(QLatin1String(alan), a.EdtSayiFormatTutar);
}

// Document ID and kind are copied out of the current line before the other window opens.
// Afterwards the accounts are listed afresh too, not just the lines, because the edit may have
// closed the account's last open line.
void TfrmSiparisOlanCariler::BTNGosterClick()
{
    if (!ADOStokHareket.isOpen() || ADOStokHareket.isEmpty())
        return;
    const int id = ADOStokHareket.value(QStringLiteral("FaturaID")).toInt();
    const int islem = ADOStokHareket.value(QStringLiteral("IslemKodu")).toInt();
    if (m_ayar.teklif)
        FormGetir(FrmTeklifGiris)->TeklifGirisForm(id, islem, TIYFrmDuzelt);
    else
        FormGetir(FrmSiparisGiris)->SiparisIslemler(id, islem, SIYDuzelt);
    BTNAcSPliCariler();
}

// The steps must stay in this order: filter the accounts, load the template, open and attach the
// datasets, show, detach, unfilter, reload. The datasets belong to this window while the report
// belongs to FrmYazdirDizayn, which is why they are attached only for the duration of the print.
void TfrmSiparisOlanCariler::YazdirClick(int n)
{
    if (!FrmYazdirDizayn || !AdoSipCariList.isOpen())
        return;
    // Switched on here and off again near the end. The second call stands outside the template
    // check, so it also runs when the template could not be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxIrsCariList, AdoSipCariList, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(m_ayar.sablonlar.value(n))) {
        vn::report::Report& r = FrmYazdirDizayn->frxReport1;
        r.setDataset(QString::fromUtf8(m_ayar.veriCari), &AdoSipCariList);
        // The cards and lines of every printed account at once, matched by
        // CariID: no statement per account while the report walks them.
        QList<int> ids;
        // The column position is looked up once and reused for each row. valueAt reads by row
        // number, so the loop collects the IDs without moving the current account.
        const int idAlan = AdoSipCariList.fieldNames().indexOf(QStringLiteral("CariID"));
        for (int i = 0; i < AdoSipCariList.rowCount(); ++i)
            ids << AdoSipCariList.valueAt(i, idAlan).toInt();
        const QString onEk = AktifBaglam().onEk;
        AdoCariBul.close();
        AdoCariBul.setQuery(SiparisOlanCariKartSorgusu(onEk, ids));
        ADOStokHareket.close();
        ADOStokHareket.setQuery(SiparisOlanSatirSorgusu(onEk, m_ayar.teklif, ids));
        if (FonkDB) {
            SonucGoster(FonkDB->fnkAdoAktif(AdoCariBul));
            SonucGoster(FonkDB->fnkAdoAktif(ADOStokHareket));
        }
        r.setDataset(QString::fromUtf8(m_ayar.veriSatir), &ADOStokHareket);
        r.setDataset(QString::fromUtf8(m_ayar.veriKart), &AdoCariBul);
        // Only the detailed quote template, index 1, is given the two date variables; the other
        // prints leave them unset.
        if (m_ayar.teklif && n == 1) {
            r.setVariableExpression(QStringLiteral("TarihBasla"), socRaporTarihi(EDTBaslaTarih->date()));
            r.setVariableExpression(QStringLiteral("TarihBitis"), socRaporTarihi(EdtBitisTarih->date()));
        }
        FrmYazdirDizayn->ShowReport();
        // Taken off under the same three names they were attached with. ShowReport must be done
        // with the data by now, as the report can no longer reach it.
        for (const char* v : {m_ayar.veriCari, m_ayar.veriSatir, m_ayar.veriKart})
            r.removeDataset(QString::fromUtf8(v));
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxIrsCariList, AdoSipCariList, QString(), false);
    // ADOStokHareket still holds the lines of every printed account; this brings it back to the
    // focused one.
    BTNAcSiparisListe();
}

// The range runs from the first of the month to five days from today, so a window opened on 28
// January offers 1 January to 2 February. The box is then unchecked, so the first listing ignores
// those dates until the user switches them on. The saved grid layout is loaded after that listing.
void TfrmSiparisOlanCariler::FormShow()
{
    const QDate bugun = QDate::currentDate();
    EDTBaslaTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtBitisTarih->setDate(bugun.addDays(5));
    CBFaturaTarihAralik->setChecked(false);
    BTNAcSPliCariler();
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, QString::fromUtf8(m_ayar.ini), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*DBGCxStokHareket, ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*DBGCxIrsCariList, ITSaltOkunur);
}

// Only the line grid's layout is kept, in the file FormShow loads it from; the account grid starts
// from its built-in columns.
void TfrmSiparisOlanCariler::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, QString::fromUtf8(m_ayar.ini), QStringLiteral("KAYDET"));
}
