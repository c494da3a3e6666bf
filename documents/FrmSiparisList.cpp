/*
 * Lists order headers in a grid and drives the order window from it, with all wording, templates
 * and the order or quote switch taken from one TAyar record. The constructor builds the toolbar
 * and columns and adapts the filter controls inherited from the base. FiltreDoldur then turns the
 * radio group into the listing filter when the base asks for it. New and edit hand over to
 * FrmSiparisGiris and reload once it returns, while delete goes through a chain of checks and then
 * lists again. Calculated fields give each row its state and kind texts, so those never come from
 * the query.
 */
#include "documents/FrmSiparisList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmSiparisGiris.h"
#include "documents/SiparisListKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFrmSiparisList* FrmSiparisList = nullptr;

using vn::ui::Dialogs;

namespace {

// Filled by position, so the values must follow the member order of TAyar. Three lists are also
// read by index: komutlar as new, edit, delete; turler as the kind code in FiltreDoldur; and
// yazdirmalar in step with sablonlar, where item 0 prints the first template.
TFrmSiparisList::TAyar slSiparisAyari()
{
    return {false,
            "FrmSiparisList",
            "Sipariş Listesi",
            "cxSiparisListesi1.ini",
            "ScrYetkiSiparisler",
            "Sipariş silme yetkiniz yok",
            {QStringLiteral("ALINAN SİPARİŞLER"), QStringLiteral("VERİLEN SİPARİŞLER")},
            {QStringLiteral(" YENİ SİPARİŞ EKLE "), QStringLiteral(" SİPARİŞ DÜZELT "), QStringLiteral(" SİPARİŞ SİL  ")},
            {QStringLiteral("Sipariş Listesi -1"), QStringLiteral("Sipariş Listesi -2")},
            {QStringLiteral("SiparisList-SiparisListesi1.fr3"), QStringLiteral("SiparisList-SiparisListesi2.fr3")},
            "Siparis_SiparisList"};
}

}  // namespace

TFrmSiparisList::TFrmSiparisList(QWidget* parent) : TFrmSiparisList(slSiparisAyari(), parent) {}

// The base is constructed before m_ayar exists, so its arguments are taken from the parameter
// ayar. A configuration made as a temporary is gone after construction; whatever runs later has to
// use m_ayar or a copy of its own.
TFrmSiparisList::TFrmSiparisList(const TAyar& ayar, QWidget* parent)
    : TBelgeListeTabani(SiparisListeTanimi(ayar.teklif), QString::fromUtf8(ayar.ini), parent), m_ayar(ayar)
{
    setObjectName(QLatin1String(ayar.ad));
    setWindowTitle(QString::fromUtf8(ayar.baslik));

    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", ayar.komutlar.value(0));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", ayar.komutlar.value(1));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", ayar.komutlar.value(2));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNArama = vn::ui::named<QPushButton>(this, "BTNArama", QStringLiteral("    ARAMA    "));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    // The position of the menu item is the only link to its template: YazdirClick(i) reads
    // sablonlar at the same i. The object names count from 1, so item 0 is mListe1.
    for (int i = 0; i < ayar.yazdirmalar.size(); ++i)
        PopYazdir->addAction(ayar.yazdirmalar[i], this, [this, i] { YazdirClick(i); })
            ->setObjectName(QStringLiteral("mListe%1").arg(i + 1));
    BTNYazdir->setMenu(PopYazdir);
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNSil, BTNYazdir, BTNArama})
        aracDuzeni()->addWidget(b);
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(ToolButton1);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems(ayar.turler);
    RDIslemTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);
    CBFaturaTarihAralik->setTitle(QStringLiteral("Sipariş Tarih Aralığı"));
    // The base keeps no pointer to this label here, so it is found by its present text. If the
    // base's wording changes, nothing matches and the label silently keeps the base's caption.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QLatin1String("Fatura No"))
            l->setText(QStringLiteral("Sipariş No"));
    BTNAcFaturalar->setText(QStringLiteral("LİSTELE"));
    // The number lists again when the box is left, not at each keystroke.
    disconnect(EdtFaturaNo, &QLineEdit::textChanged, this, nullptr);
    // editingFinished comes on Enter as well as on leaving the box, so the number can be searched
    // from the keyboard. The old textChanged connection has to go first, or every typed character
    // would still start a listing.
    connect(EdtFaturaNo, &QLineEdit::editingFinished, this, [this] { BTNAcFaturalarClick(); });
    // The number, the accounts and "LİSTELE" make the search panel, hidden
    // until "ARAMA" shows it.
    PNLArama = EdtFaturaNo->parentWidget();
    QWidget* cariler = findChild<QGroupBox*>(QStringLiteral("GBCariler"));
    // The three widgets are switched together and PNLArama alone is asked for the present state,
    // so a widget added to the search panel belongs in this list too.
    const auto aramaGoster = [this, cariler](bool acik) {
        for (QWidget* w : {PNLArama, cariler, static_cast<QWidget*>(BTNAcFaturalar)})
            w->setVisible(acik);
    };
    aramaGoster(false);
    connect(BTNArama, &QPushButton::clicked, this, [this, aramaGoster] { aramaGoster(!PNLArama->isVisible()); });

    AdoFatura->addCalculatedField(QStringLiteral("HSBFtrldirmaDurumTXT"), vn::db::DataType::String);
    AdoFatura->addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String);
    AdoFatura->addCalculatedField(QStringLiteral("TTIslemTuruTXT"), vn::db::DataType::String);
    // teklif is copied into the lambda because ayar is only a reference to the caller's record,
    // while this function runs for rows long after the constructor has ended. It must write just
    // the three fields registered above and read fields that the query delivers: IslemKodu,
    // RcCount, RcFaturalandi and TeklifDurumu.
    AdoFatura->onCalcFields = [teklif = ayar.teklif](vn::db::Dataset& ds) {
        const int islem = ds.field(QStringLiteral("IslemKodu")).asInteger();
        ds.field(QStringLiteral("HSBFtrldirmaDurumTXT"))
            .setValue(SiparisFtrldirmaDurumTXT(ds.field(QStringLiteral("RcCount")).asInteger(),
                                               ds.field(QStringLiteral("RcFaturalandi")).asInteger()));
        ds.field(QStringLiteral("HSBIslemTuru")).setValue(SiparisListeIslemTuru(teklif, islem));
        ds.field(QStringLiteral("TTIslemTuruTXT"))
            .setValue(SiparisTTIslemTuruTXT(islem, ds.field(QStringLiteral("TeklifDurumu")).asInteger()));
    };

    // The quote list has the state columns hidden, at the end.
    if (!ayar.teklif) {
        // For orders the state leads the grid, as it is the first thing looked for. The raw code
        // is kept as a hidden column beside its text.
        sutun("FtLanmaDurumKodu", QStringLiteral("FtLanmaDurumKodu"), 40, false);
        sutun("HSBFtrldirmaDurumTXT", QStringLiteral("DURUMU"), 150);
    }
    sutun("TTIslemTuruTXT", QStringLiteral("İşlm Türü"), 140);
    sutun("EvrakNo", ayar.teklif ? QStringLiteral("Evrak No") : QStringLiteral("Sipariş No"), 90);
    sutun("Tarih", QStringLiteral("Tarih"), 120);
    sutun("HSB_Unvan", QStringLiteral("Cari Adı / Ünvanı"), 220);
    sutun("Tutar", QStringLiteral("NET TUTAR"), 100);
    sutun("KDVTutar", QStringLiteral("KDV T."), 90);
    sutun("IskontoTutar", QStringLiteral("Top. Isk."), 90);
    sutun("TutarKDVHaric", QStringLiteral("TutarKDVHaric"), 90, false);
    sutun("TutarKDVDahil", QStringLiteral("TutarKDVDahil"), 90, false);
    aciklamaAdresSutunlari();
    sutun("RcCount", QStringLiteral("RcCount"), 60);
    sutun("RcFaturalandi", QStringLiteral("RcFaturalandi"), 60);
    if (ayar.teklif) {
        // The same two fields as in the order list, so each variant adds them exactly once, either
        // here or at the front.
        sutun("HSBFtrldirmaDurumTXT", QStringLiteral("DURUMU"), 150, false);
        sutun("FtLanmaDurumKodu", QStringLiteral("FtLanmaDurumKodu"), 40, false);
    }
    for (const char* alan : {"Tutar", "KDVTutar"})
        DBGCxStokHareket->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));

    connect(BTNEkle, &QPushButton::clicked, this, [this] { BTNEkleClick(); });
    connect(BTNDuzelt, &QPushButton::clicked, this, [this] { BTNDuzeltClick(); });
    connect(BTNSil, &QPushButton::clicked, this, &TFrmSiparisList::BTNSilClick);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGCxStokHareket->view(), &QTableView::doubleClicked, this, [this] { BTNDuzeltClick(); });
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// The radio position is used directly as the kind code: the second choice, index 1, lists rows
// with IslemKodu 1. Reordering turler would therefore change what is listed and not just the
// captions. The waybill number is cleared because this window does not filter by it.
void TFrmSiparisList::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    f.IslemKodu = RDIslemTuru->itemIndex();
    f.IrsaliyeNo.clear();
    // The rows come in the engine's order: the list's size needs no sort.
    f.Siralama.clear();
}

QStringList TFrmSiparisList::TutarAlanlari() const
{
    return {QStringLiteral("Borc"),     QStringLiteral("Alacak"),   QStringLiteral("Tutar"),
            QStringLiteral("TutarKDVHaric"), QStringLiteral("KDVTutar"), QStringLiteral("NetTutar"),
            QStringLiteral("IskontoTutar")};
}

// Runs after the order window has closed, so that changes made there show in the grid. Without a
// FonkDB it does nothing and the rows stay as they were.
void TFrmSiparisList::yeniden()
{
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

// ID 0 goes with SIYYeniEkle, as there is no order yet. The new one takes the kind selected in the
// radio group, so it belongs to the list being looked at.
void TFrmSiparisList::BTNEkleClick()
{
    FormGetir(FrmSiparisGiris)->SiparisIslemler(0, RDIslemTuru->itemIndex(), SIYYeniEkle);
    yeniden();
}

void TFrmSiparisList::BTNDuzeltClick()
{
    const int id = AktifID();
    if (id == 0)
        return;
    // The kind comes from the row and not from the radio group, which may have been switched since
    // the row was listed. With no current row AktifID gives 0 and the order window is not opened
    // at all.
    FormGetir(FrmSiparisGiris)->SiparisIslemler(id, AdoFatura->value(QStringLiteral("IslemKodu")).toInt(), SIYDuzelt);
    yeniden();
}

// The order of the steps matters: the right is checked before anything else, then that a row is
// current, then the variant's own warning, and only after a yes is SiparisSil called. The ID is
// read once, before the dialogs, so the question and the delete concern the same row.
void TFrmSiparisList::BTNSilClick()
{
    if (AktifKullaniciYetkisi(QLatin1String(m_ayar.yetki)) == QStringLiteral("SALTOKUNUR")) {
        Dialogs::message(QString::fromUtf8(m_ayar.yetkiYok));
        return;
    }
    const int id = AktifID();
    if (id == 0) {
        Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    silmeUyarisi();
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Kaydı Silmek İstiyor musunuz?")))
        return;
    // SonucGoster reports a failure and returns false, which leaves before the success message and
    // the new listing; the grid then still shows the row.
    if (!SonucGoster(SiparisSil(AktifBaglam(), id, QDateTime::currentDateTime())))
        return;
    Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    BTNAcFaturalarClick();
}

// value(n) yields an empty name for an index past the list instead of reading beyond it.
void TFrmSiparisList::YazdirClick(int n)
{
    yazdir(m_ayar.sablonlar.value(n), QString::fromUtf8(m_ayar.raporVeri));
}
