/*
 * Lets the user pick one order or dispatch note of an account and load it into an open invoice.
 * Control starts in FnkFaturalandirSecYukleFormAc, which opens the host invoice; the host's CariID
 * and IslemKodu then select the candidates, and the focused candidate's CariHareketID selects the
 * lines shown below. The three datasets form a chain, so each step checks the one before it and a
 * new candidate means the lines are read again. The add button hands the host's and the
 * candidate's ids to FaturayaYukle, which does the loading. m_kaynak, set at construction, decides
 * between orders and dispatch notes in the queries, captions and windows opened.
 */
#include "documents/FrmFaturalandirSecYukle.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/ModulYetki.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmIrsaliyeGiris.h"
#include "documents/FrmSiparisGiris.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmFaturalandirSecYukle* FrmFaturalandirSecYukle = nullptr;
TFrmIrsFaturalandirSecYukle* FrmIrsFaturalandirSecYukle = nullptr;

using vn::ui::GridColumn;

// Fixes the source to orders, so whoever creates the dialog passes just a parent; the derived
// class does the same with dispatch notes.
TFrmFaturalandirSecYukle::TFrmFaturalandirSecYukle(QWidget* parent)
    : TFrmFaturalandirSecYukle(TFaturalandirKaynak::Siparis, parent)
{
}

TFrmIrsFaturalandirSecYukle::TFrmIrsFaturalandirSecYukle(QWidget* parent)
    : TFrmFaturalandirSecYukle(TFaturalandirKaynak::Irsaliye, parent)
{
}

// Builds the widgets for both configurations and runs no query. The grids stay empty until a host
// invoice has been opened.
TFrmFaturalandirSecYukle::TFrmFaturalandirSecYukle(TFaturalandirKaynak kaynak, QWidget* parent)
    : vn::ui::Form(parent), m_kaynak(kaynak)
{
    const bool siparis = kaynak == TFaturalandirKaynak::Siparis;
    setWindowTitle(siparis ? QStringLiteral("Sipariş Faturaya Aktar") : QStringLiteral("İrsaliyeyi Faturaya Aktar"));
    resize(1100, 680);
    // The datasets here just feed the display; the change to the invoice goes through
    // FaturayaYukle, not through these rows.
    for (vn::db::Dataset* ds : {&AdoFaturaHedef, &AdoFaturaKAYNAK, &ADOStokHareketKAYNAK})
        ds->setReadOnly(true);
    AdoFaturaHedef.setName(QStringLiteral("AdoFaturaHedef"));
    AdoFaturaKAYNAK.setName(QStringLiteral("AdoFaturaKAYNAK"));
    ADOStokHareketKAYNAK.setName(QStringLiteral("ADOStokHareketKAYNAK"));

    PNLBaslik = vn::ui::named<QGroupBox>(this, "PNLBaslik", QStringLiteral("Aktif Fatura Bilgileri"));
    LblFaturaNo = vn::ui::named<QLabel>(PNLBaslik, "LblFaturaNo");
    LblTarih = vn::ui::named<QLabel>(PNLBaslik, "LblTarih");
    LblIslemTuru = vn::ui::named<QLabel>(PNLBaslik, "LblIslemTuru");
    LblUnvan = vn::ui::named<QLabel>(PNLBaslik, "LblUnvan");
    auto* ozet = new QHBoxLayout(PNLBaslik);
    // The captions are narrow literals with Turkish letters, so they go through fromUtf8; a
    // Latin-1 conversion would garble them.
    for (const auto& [baslik, etiket] : {std::pair{"Fatura No", LblFaturaNo}, std::pair{"Tarih", LblTarih},
                                         std::pair{"İşlem Türü", LblIslemTuru}, std::pair{"Cari Hesap Ünvanı", LblUnvan}}) {
        auto* f = new QFormLayout;
        QFont kalin = etiket->font();
        kalin.setBold(true);
        etiket->setFont(kalin);
        f->addRow(QString::fromUtf8(baslik) + QStringLiteral(" :"), etiket);
        ozet->addLayout(f);
    }
    ozet->addStretch();

    RDFaturalandirmaDurum =
        vn::ui::named<vn::ui::DbRadioGroup>(this, "RDFaturalandirmaDurum", QStringLiteral("Faturalandırma Durumu"));
    // The order of the items is part of the filter: BTNListele passes positions 0 to 2 on as the
    // state and turns position 3, "Tümü", into -1. Moving an item would change what it lists.
    RDFaturalandirmaDurum->setItems({QStringLiteral("Bekleyenler"), QStringLiteral("Faturalandı"),
                                     QStringLiteral("Bir Kısmı Faturalandırılmış"), QStringLiteral("Tümü")});
    RDFaturalandirmaDurum->setColumns(4);
    // Set before the signal is connected further down, so choosing the starting item doesn't start
    // a listing.
    RDFaturalandirmaDurum->setItemIndex(3);
    RDFaturalandirmaDurum->setVisible(siparis);

    DBGKaynak = vn::ui::named<vn::ui::DataGrid>(this, "DBGKaynak");
    DBGKaynak->setDataset(&AdoFaturaKAYNAK);
    struct Sutun {
        const char* alan;
        const char* baslik;
        int en;
    };
    // The first value of each row is a field name and has to match a column of the candidate
    // query; the second is the heading.
    static const Sutun adaySutunlari[] = {
        {"IslemTuru", "İşlm Türü", 110},       {"EvrakNo", "Evrak No", 90},
        {"Tarih", "Tarih", 90},                {"HSB_Unvan", "Cari Adı / Ünvanı", 200},
        {"Tutar", "NET TUTAR", 90},            {"KDVTutar", "KDV T.", 80},
        {"IskontoTutar", "Top. Isk.", 80},     {"TutarKDVHaric", "TutarKDVHaric", 90},
        {"TutarKDVDahil", "TutarKDVDahil", 90}, {"Aciklama", "Aciklama", 180},
        {"FaturaAdresi", "FaturaAdresi", 150}, {"FaturaIli", "FaturaIli", 80},
        {"FaturaIlce", "FaturaIlce", 80},      {"FaturaVergiDairesi", "FaturaVergiDairesi", 100},
        {"FaturaVergiNo", "FaturaVergiNo", 90}, {"RcCount", "RcCount", 60},
        {"FtLanmaDurumKodu", "FtLanmaDurumKodu", 60}, {"RcFaturalandi", "RcFaturalandi", 60},
    };
    for (const Sutun& s : adaySutunlari)
        DBGKaynak->addColumn(GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.en));
    // The invoicing state is shown for orders alone, just like the radio group that filters by it.
    DBGKaynak->setColumnVisible(QStringLiteral("FtLanmaDurumKodu"), siparis);
    const QString tutar = ProgramAyari().EdtSayiFormatTutar;
    // The column and its footer sum get the same amount format, so a total reads like the figures
    // above it.
    for (const char* a : {"Tutar", "KDVTutar", "IskontoTutar", "TutarKDVHaric", "TutarKDVDahil"}) {
        DBGKaynak->setColumnFormat(QLatin1String(a), tutar);
        DBGKaynak->setSummary(QLatin1String(a), vn::ui::SummaryKind::Sum, tutar);
    }

    DBGHareket = vn::ui::named<vn::ui::DataGrid>(this, "DBGHareket");
    DBGHareket->setDataset(&ADOStokHareketKAYNAK);
    static const Sutun satirSutunlari[] = {
        {"StokKoduTXT", "Stok Kodu", 90}, {"Barkod", "Barkod", 100},         {"StokAdi", "Stok Adı", 200},
        {"Miktar", "Miktar", 70},         {"StokBirim", "Br.", 50},          {"BFiyat", "BFiyat", 80},
        {"Tutar", "Net Tutar", 90},       {"KDVOran", "KDV %", 50},          {"KDVTutar", "KDV Tutarı", 80},
        {"IskOran1", "1.İsk%", 50},       {"IskontoTutar", "İskonto T.", 80}, {"Faturalanacak", "Faturalanacak", 80},
        {"Faturalandi", "Faturalandi", 70}, {"HSB_DepoAdi", "Depo Adı", 100}, {"Aciklama", "Aciklama", 200},
        {"Tarih", "Tarih", 90},
    };
    for (const Sutun& s : satirSutunlari)
        DBGHareket->addColumn(GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.en));
    // The line grid gets formats but no footer sums, and the quantity has a format setting of its
    // own.
    for (const char* a : {"BFiyat", "Tutar", "KDVTutar", "IskontoTutar"})
        DBGHareket->setColumnFormat(QLatin1String(a), tutar);
    DBGHareket->setColumnFormat(QStringLiteral("Miktar"), ProgramAyari().EdtSayiFormatMiktar);

    BTNFaturayaEkle = vn::ui::named<QPushButton>(this, "BTNFaturayaEkle", QStringLiteral(" FATURAYA EKLE "));
    BTNSiparisGoster = vn::ui::named<QPushButton>(
        this, "BTNSiparisGoster", siparis ? QStringLiteral("  SİPARİŞİ GÖSTER  ") : QStringLiteral("  İRSALİYE GÖSTER  "));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("KAPAT"));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNFaturayaEkle);
    arac->addWidget(BTNSiparisGoster);
    arac->addStretch();
    arac->addWidget(ToolButton1);

    auto* bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(DBGKaynak);
    bolme->addWidget(DBGHareket);
    // When the dialog grows, the extra height is shared 3 to 2: of 100 more pixels the candidates
    // get about 60 and the lines about 40.
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addWidget(PNLBaslik);
    l->addWidget(RDFaturalandirmaDurum);
    l->addWidget(bolme, 1);

    // Clicks and arrow keys move the candidate; its lines follow it.
    connect(DBGKaynak, &vn::ui::DataGrid::focusedRowChanged, this, [this] { BTNAcKaynakFtHareket(); });
    // Wheel events of a scroll area are delivered to its viewport, so the filter sits there and
    // eventFilter compares against that same object.
    DBGKaynak->view()->viewport()->installEventFilter(this);
    connect(RDFaturalandirmaDurum, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] { BTNListele(); });
    connect(BTNFaturayaEkle, &QPushButton::clicked, this, &TFrmFaturalandirSecYukle::BTNFaturayaEkleClick);
    connect(BTNSiparisGoster, &QPushButton::clicked, this, &TFrmFaturalandirSecYukle::BTNSiparisGosterClick);
    // Closing by button or Escape gives mrCancel; mrOk comes solely from a successful load in
    // BTNFaturayaEkleClick.
    connect(ToolButton1, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

bool TFrmFaturalandirSecYukle::eventFilter(QObject* o, QEvent* e)
{
    // The wheel moves one candidate a notch instead of scrolling the list.
    if (e->type() == QEvent::Wheel && o == DBGKaynak->view()->viewport()) {
        // Without an open list that has rows there is nothing to step through, and the wheel does
        // nothing.
        if (AdoFaturaKAYNAK.isOpen() && !AdoFaturaKAYNAK.isEmpty()) {
            // A positive angle means the wheel was turned away from the user: a notch of 120 goes
            // to the previous candidate, one of -120 to the next.
            if (static_cast<QWheelEvent*>(e)->angleDelta().y() > 0)
                AdoFaturaKAYNAK.prior();
            else
                AdoFaturaKAYNAK.next();
            // The lines are read again here, so they follow the wheel without depending on the
            // grid's own signal.
            BTNAcKaynakFtHareket();
        }
        // The event counts as handled even when the list is empty; passing it on would let the
        // grid scroll as well.
        return true;
    }
    return vn::ui::Form::eventFilter(o, e);
}

// Opens the host, copies its header into the labels, opens the candidates and, if there are some,
// their lines, then runs the dialog modally. Everything is loaded before the window appears.
bool TFrmFaturalandirSecYukle::FnkFaturalandirSecYukleFormAc(int iFaturaID,
                                                              TFtrLandirSecYukleFormTuru FtrLandirSecYukleFormTuru)
{
    const bool siparis = m_kaynak == TFaturalandirKaynak::Siparis;
    // Checked before anything is closed or queried. The dispatch note configuration skips the
    // test, and the kind given to it has no further effect.
    if (siparis && FtrLandirSecYukleFormTuru != FFTSiparisSYFtrlandir)
        return false;
    const QString baslik = siparis ? QStringLiteral("SİPARİŞ FATURALANDIR") : QStringLiteral("İRSALİYE FATURALANDIR");
    PNLBaslik->setTitle(baslik);
    setWindowTitle(baslik);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TBaglam b = AktifBaglam();
    AdoFaturaHedef.close();
    AdoFaturaHedef.setQuery(YukleHedefSorgusu(b.onEk, b.tur, iFaturaID));
    // True only if the query succeeded and the host row exists; the field reads below and in
    // adaylariAc need that row.
    bool acik = SonucGoster(FonkDB->fnkAdoAktif(AdoFaturaHedef)) && !AdoFaturaHedef.isEmpty();
    if (acik) {
        LblFaturaNo->setText(AdoFaturaHedef.field(QStringLiteral("EvrakNo")).asString());
        LblTarih->setText(vn::ui::formatDate(AdoFaturaHedef.field(QStringLiteral("Tarih")).value().toDate()));
        LblIslemTuru->setText(AdoFaturaHedef.field(QStringLiteral("IslemTuru")).asString());
        LblUnvan->setText(AdoFaturaHedef.field(QStringLiteral("HSB_Unvan")).asString());
        // Every opening lists every state; the filter keeps its choice.
        acik = adaylariAc(-1);
    }
    // The two flags separate three endings: both true shows the dialog, acik alone means the
    // queries ran but found no candidate and gives the message, and neither true ends without
    // either.
    const bool var = acik && !AdoFaturaKAYNAK.isEmpty();
    if (var)
        BTNAcKaynakFtHareket();
    // Restored before showModal or the message; otherwise the wait cursor would stay for as long
    // as the user works in the window.
    QApplication::restoreOverrideCursor();
    if (var) {
        TGridYardimci::CxDuzenleme(*DBGKaynak, ITSaltOkunur);
        TGridYardimci::CxDuzenleme(*DBGHareket, ITSaltOkunur);
        DBGHareket->setNavigatorVisible(false);
        showModal();
    } else if (acik) {
        vn::ui::Dialogs::message(baslik + QStringLiteral(" \n") + AdoFaturaHedef.field(QStringLiteral("HSB_Unvan")).asString() +
                                 (siparis ? QStringLiteral(" için herhangi bir sipariş kaydı bulunmuyor")
                                          : QStringLiteral(" ait Faturalanmamış İrsaliye kaydına rastlanmadı.")));
    }
    return false;
}

// Opens the candidates for the host's account and transaction code. The host must be open with a
// row, which both callers check first. durum is 0 to 2 for one state.
bool TFrmFaturalandirSecYukle::adaylariAc(int durum)
{
    const TBaglam b = AktifBaglam();
    AdoFaturaKAYNAK.close();
    AdoFaturaKAYNAK.setQuery(YukleAdaySorgusu(b.onEk, b.tur, m_kaynak,
                                              AdoFaturaHedef.field(QStringLiteral("CariID")).asInteger(),
                                              AdoFaturaHedef.field(QStringLiteral("IslemKodu")).asInteger(), durum));
    // Tells whether the query opened, not whether it found rows; the opening method tests isEmpty
    // separately.
    return SonucGoster(FonkDB->fnkAdoAktif(AdoFaturaKAYNAK));
}

void TFrmFaturalandirSecYukle::BTNListele()
{
    // The radio group can change while no host is loaded, and then there is no account to list
    // for.
    if (!AdoFaturaHedef.isOpen() || AdoFaturaHedef.isEmpty())
        return;
    const int i = RDFaturalandirmaDurum->itemIndex();
    // Position 1 is passed on as state 1, while 3 ("Tümü") and -1 (nothing chosen) both become -1,
    // every state.
    adaylariAc(i >= 0 && i <= 2 ? i : -1);
    // Also needed when the new list is empty: the call then closes the lines, so those of an
    // earlier candidate don't stay on screen.
    BTNAcKaynakFtHareket();
}

void TFrmFaturalandirSecYukle::BTNAcKaynakFtHareket()
{
    // Closed before the test below, so leaving early still clears the previous candidate's lines.
    ADOStokHareketKAYNAK.close();
    if (!AdoFaturaKAYNAK.isOpen() || AdoFaturaKAYNAK.isEmpty())
        return;
    ADOStokHareketKAYNAK.setQuery(FaturalandirSatirSorgusu(
        AktifBaglam().onEk, m_kaynak, AdoFaturaKAYNAK.field(QStringLiteral("CariHareketID")).asInteger()));
    SonucGoster(FonkDB->fnkAdoAktif(ADOStokHareketKAYNAK));
}

void TFrmFaturalandirSecYukle::BTNFaturayaEkleClick()
{
    // Both rows are required because the load takes an id from each.
    if (!AdoFaturaKAYNAK.isOpen() || AdoFaturaKAYNAK.isEmpty() || !AdoFaturaHedef.isOpen() || AdoFaturaHedef.isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("FATURALANDIR"),
                                QStringLiteral("Seçili kaydı FATURALANDIRMAK istediğinize Emin misiniz?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The host's id comes first and the candidate's second; swapping them would exchange target
    // and source. The result is kept so that the cursor is restored before SonucGoster deals with
    // it.
    const TSonuc s = FaturayaYukle(AktifBaglam(), m_kaynak, AdoFaturaHedef.field(QStringLiteral("CariHareketID")).asInteger(),
                                   AdoFaturaKAYNAK.field(QStringLiteral("CariHareketID")).asInteger());
    QApplication::restoreOverrideCursor();
    // After a failure the dialog stays open on the same candidate, so the user can try again or
    // pick another.
    if (!SonucGoster(s))
        return;
    vn::ui::Dialogs::message(QStringLiteral("İşlem Başarıyla Faturalandırıldı.!"));
    closeWithResult(vn::ui::mrOk);
}

// Opens the selected order or dispatch note for editing in its own window. Each kind has its own
// module check, and if the module isn't open no window appears. Afterwards the lines are read
// again but the candidate list isn't, so the row above keeps its values until the next listing.
void TFrmFaturalandirSecYukle::BTNSiparisGosterClick()
{
    if (!AdoFaturaKAYNAK.isOpen() || AdoFaturaKAYNAK.isEmpty())
        return;
    const int id = AdoFaturaKAYNAK.field(QStringLiteral("CariHareketID")).asInteger();
    const int islem = AdoFaturaKAYNAK.field(QStringLiteral("IslemKodu")).asInteger();
    if (m_kaynak == TFaturalandirKaynak::Siparis) {
        if (fnkModulAcik(QStringLiteral("ScrMDLSiparis")))
            FormGetir(FrmSiparisGiris)->SiparisIslemler(id, islem, SIYDuzelt);
    } else if (fnkModulAcik(QStringLiteral("ScrMDLIrsaliye"))) {
        FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(id, islem, IrsIYDuzelt);
    }
    // What the window changed shows in the lines.
    BTNAcKaynakFtHareket();
}
