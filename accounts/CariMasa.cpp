/*
 * Builds and runs the window for one account: movements in the first tab, order headers in the
 * second, a totals strip under both. The constructor regroups the widgets made by
 * TFrmCariHareketTek and adds those that MasaDuzen asks for. masaGir resets the filters, opens the
 * account and shows the window; FormShow restores grid layouts and number formats, and FormClose
 * saves the layouts. The flag m_siparisEski links the tabs: listelendi sets it while the orders
 * are hidden, and the next switch to their tab reads them through SiparisListele. Order entry goes
 * through Servis::fnkSiparisForm, deletion through CariMasaSiparisSil.
 */
#include "accounts/CariMasa.h"

#include "accounts/CariMasaKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

namespace {

// The constructor and cariBilgisiGoster index this list and EdtCariBilgi with the same i, so a new
// field means raising the 7 in the list, the array and both loops.
constexpr const char* kCariBilgiAlanlari[7] = {"Tel1", "Tel2", "Tel3", "Tel4", "Adres1", "Sehir1", "Ilce1"};

// Null entries are skipped, so callers can list buttons that MasaDuzen left uncreated. The
// returned layout has no parent until the caller adds it to another layout, which then owns it.
QHBoxLayout* masaCubugu(std::initializer_list<QWidget*> dugmeler)
{
    auto* l = new QHBoxLayout;
    for (QWidget* w : dugmeler)
        if (w)
            l->addWidget(w);
    l->addStretch();
    return l;
}

}  // namespace

TCariMasa::TCariMasa(const TCariMasaDuzen& duzen, QWidget* parent) : TFrmCariHareketTek(parent), MasaDuzen(duzen)
{
    m_yeniFaturaCarili = false;
    adoSiparis = new Dataset(nullptr, this);
    adoSiparis->setObjectName(QStringLiteral("adoSiparis"));
    adoSiparis->setName(QStringLiteral("adoSiparis"));
    // The fields have to be declared before FormShow sets display formats on them by name.
    CariMasaSiparisAlanlari(*adoSiparis);
    adoSiparis->setReadOnly(true);
    adoSiparis->setBackgroundFetch(500);

    // The statement's parts a desk has no use for.
    BTNYazdir->hide();
    PCBakiye->hide();
    LblKimlik->hide();
    for (QLabel* l : LblKimlik->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QStringLiteral("Kimlik"))
            l->hide();
    BTNEkle->setText(QStringLiteral("  İŞLEMLER  "));
    // The desk reads the kind of each row first.
    cxHareket->moveColumn(QStringLiteral("TTIslemTuruTXT"), 0);
    btnCariDegistir->setText(MasaDuzen.DegistirBaslik);

    // The base window's main column is reached from LblUnvan: its parent's parent must carry a
    // QVBoxLayout, otherwise the cast gives null and the inserts further down have nothing to work
    // on.
    auto* sol = qobject_cast<QVBoxLayout*>(LblUnvan->parentWidget()->parentWidget()->layout());
    QWidget* solW = LblUnvan->parentWidget()->parentWidget();

    PCAna = named<QTabWidget>(solW, "PCAna");
    // With SiparislerDugmesi off these three pointers stay null; masaCubugu leaves them out of
    // both bars.
    if (MasaDuzen.SiparislerDugmesi) {
        BTNSiparisler = named<QPushButton>(solW, "BTNSiparisler", QStringLiteral("SİPARİŞLER"));
        BTNAltIslemler = named<QPushButton>(solW, "BTNAltIslemler", QStringLiteral("  İŞLEMLER  "));
        BTNAltSiparisler = named<QPushButton>(solW, "BTNAltSiparisler", QStringLiteral("SİPARİŞLER"));
        connect(BTNSiparisler, &QPushButton::clicked, this, [this] { SiparisSekmesi(); });
        connect(BTNAltSiparisler, &QPushButton::clicked, this, [this] { SiparisSekmesi(); });
        connect(BTNAltIslemler, &QPushButton::clicked, this, [this] { HareketSekmesi(); });
    }
    auto* hareketSayfa = new QWidget(PCAna);
    {
        auto* l = new QVBoxLayout(hareketSayfa);
        // The buttons, the grid and PnlOdemeYeri come from the base class. Adding them to this
        // layout moves them under hareketSayfa, while the inherited pointers and connections stay
        // valid.
        l->addLayout(masaCubugu({BTNEkle, BTNSiparisler, BTNDuzelt, BTNKaydet, BTNHarSil}));
        l->addWidget(cxHareket, 1);
        l->addWidget(PnlOdemeYeri);
    }
    PCAna->addTab(hareketSayfa, QStringLiteral("CARİ HAREKETLER"));

    auto* siparisSayfa = new QWidget(PCAna);
    BTNSiparisAl = named<QPushButton>(siparisSayfa, "BTNSiparisAl", QStringLiteral("SİPARİŞ AL"));
    BTNSiparisDuzelt = named<QPushButton>(siparisSayfa, "BTNSiparisDuzelt", QStringLiteral("SİPARİŞ DÜZELT"));
    BTNSiparisSil = named<QPushButton>(siparisSayfa, "BTNSiparisSil", QStringLiteral(" SİPARİŞ SİL"));
    connect(BTNSiparisAl, &QPushButton::clicked, this, [this] { SiparisAlClick(); });
    connect(BTNSiparisDuzelt, &QPushButton::clicked, this, [this] { SiparisDuzeltClick(); });
    connect(BTNSiparisSil, &QPushButton::clicked, this, [this] { SiparisSilClick(); });
    cxSiparis = named<vn::ui::DataGrid>(siparisSayfa, "cxSiparis");
    cxSiparis->setDataset(adoSiparis);
    {
        auto kolon = [this](const char* alan, const char* baslik, int en) {
            cxSiparis->addColumn(GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en));
        };
        kolon("HSBFtrldirmaDurumTXT", "DURUMU", 150);
        kolon("TTIslemTuruTXT", "İşlm Türü", 110);
        kolon("EvrakNo", "Sipariş No", 90);
        kolon("Tarih", "Tarih", 85);
        kolon("HSB_Unvan", "Cari Adı / Ünvanı", 200);
        kolon("Tutar", "NET TUTAR", 90);
        kolon("KDVTutar", "KDV T.", 80);
        kolon("IskontoTutar", "Top. Isk.", 80);
        kolon("Aciklama", "Aciklama", 160);
        kolon("FaturaAdresi", "FaturaAdresi", 160);
        kolon("FaturaIli", "İli", 80);
        kolon("FaturaIlce", "İlçe", 80);
        kolon("FaturaVergiNo", "Vergi No", 80);
        kolon("FaturaVergiDairesi", "Vergi Dairesi", 90);
        kolon("RcCount", "RcCount", 60);
        kolon("RcFaturalandi", "RcFaturalandi", 60);
        for (const char* s : {"Tutar", "KDVTutar"})
            cxSiparis->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    }
    cxSiparis->setMode(vn::ui::GridEditMode::ReadOnly);
    PMSiparis = new QMenu(this);
    // Bringing the orders tab forward already reads the list when it is stale; the false then
    // skips the listing that SiparisAlClick does by default after the order form.
    PMSiparis->addAction(QStringLiteral("Yeni Sipariş AL"), this, [this] {
        SiparisSekmesi();
        SiparisAlClick(false);
    });
    cxSiparis->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxSiparis->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PMSiparis->popup(cxSiparis->view()->viewport()->mapToGlobal(p)); });
    {
        auto* l = new QVBoxLayout(siparisSayfa);
        l->addLayout(masaCubugu({BTNSiparisAl, BTNSiparisDuzelt, BTNSiparisSil}));
        l->addWidget(cxSiparis, 1);
    }
    PCAna->addTab(siparisSayfa, QStringLiteral("SİPARİŞLER"));
    // Connected after both addTab calls, so building the tabs triggers no listing. Index 1 means
    // the orders only because that page is added second; HareketSekmesi, SiparisSekmesi and
    // listelendi count on the same order.
    connect(PCAna, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && m_siparisEski)
            SiparisListele();
    });

    // The totals strip.
    auto* toplam = new QFrame(solW);
    LblTopBorc = named<QLabel>(toplam, "LblTopBorc");
    LblTopAlacak = named<QLabel>(toplam, "LblTopAlacak");
    LblTopBakiye = named<QLabel>(toplam, "LblTopBakiye");
    {
        auto* l = new QHBoxLayout(toplam);
        for (const auto& [baslik, etiket] : {std::pair{"TOP. BORÇ", LblTopBorc}, std::pair{"TOP. ALACAK", LblTopAlacak},
                                             std::pair{"KALAN B.", LblTopBakiye}}) {
            l->addWidget(new QLabel(QString::fromUtf8(baslik), toplam));
            etiket->setMinimumWidth(110);
            etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            etiket->setFrameShape(QFrame::StyledPanel);
            l->addWidget(etiket);
        }
        l->addStretch();
    }
    // The labels must exist before this connection, since each state change of the balance dataset
    // writes to all three.
    connect(HSBCariBakiye, &Dataset::stateChanged, this, [this] { toplamlariGoster(); });

    // The tabs go directly under the search panel and the strip under the tabs. The stretch of 1
    // lets the tabs take the spare height.
    const int arama = sol->indexOf(PnlArama);
    sol->insertWidget(arama + 1, PCAna, 1);
    sol->insertWidget(arama + 2, toplam);
    sol->addLayout(masaCubugu({BTNAltIslemler, BTNAltSiparisler, MasaDuzen.DegistirAltta ? btnCariDegistir : nullptr,
                               BTNArama, BTNKapat}));

    if (MasaDuzen.CariBilgisi) {
        // Title, then the balance and the account's boxes in two tabs.
        for (QLabel* l : LblUnvan->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l != LblUnvan)
                l->hide();
        QWidget* kutu = LblBorcB->parentWidget();
        // The tab widget takes the balance box's place in the header layout first, and then takes
        // in the box itself as its first page.
        PCCariBilgi = named<QTabWidget>(LblUnvan->parentWidget(), "PCCariBilgi");
        LblUnvan->parentWidget()->layout()->replaceWidget(kutu, PCCariBilgi);
        PCCariBilgi->addTab(kutu, QStringLiteral("BAKİYE DURUMU "));
        for (QLabel* l : kutu->findChildren<QLabel*>())
            l->show();
        auto* bilgi = new QWidget(PCCariBilgi);
        auto* g = new QGridLayout(bilgi);
        for (int i = 0; i < 7; ++i) {
            EdtCariBilgi[i] = new QLineEdit(bilgi);
            EdtCariBilgi[i]->setObjectName(QStringLiteral("Edt") + QLatin1String(kCariBilgiAlanlari[i]));
            // Nothing here is ever stored: the boxes only show the card.
            EdtCariBilgi[i]->setReadOnly(true);
            // Four boxes to a column, each with its label on the left. For i = 5 (Sehir1) the row
            // is 5 % 4 = 1, the label column (5 / 4) * 2 = 2 and the box column 3.
            g->addWidget(new QLabel(QLatin1String(kCariBilgiAlanlari[i]), bilgi), i % 4, (i / 4) * 2);
            g->addWidget(EdtCariBilgi[i], i % 4, (i / 4) * 2 + 1);
        }
        PCCariBilgi->addTab(bilgi, QStringLiteral("Cari Bilgisi"));
    }
}

bool TCariMasa::masaGir(int CariID)
{
    const QDate bugun = QDate::currentDate();
    for (QDateEdit* d : {EdtKayitBasla, EdtVadeBasla})
        d->setDate(QDate(bugun.year(), bugun.month(), 1));
    // daysInMonth gives the last day whatever the month's length, so a leap-year February ends on
    // the 29th.
    for (QDateEdit* d : {EdtKayitBitis, EdtVadeBitis})
        d->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    // The due dates are set to this month as well, but with the box unchecked they stay a mere
    // proposal until the user turns the range on.
    CBFiltreVadeTarih->setChecked(false);
    HareketSiralama = QStringLiteral("Tarih");
    fnkAcCariKart(CariID);
    // fnkAcCariKart's outcome is read from the active id: if it is not the one asked for, the card
    // was not opened and the window is not shown. Ids of 0 or less are refused even if they equal
    // the active id.
    if (CariID <= 0 || AktifCariID() != CariID)
        return false;
    cariBilgisiGoster();
    // A window already on screen must not be shown modally a second time, so a new call only
    // brings the loaded account into the existing one.
    if (isVisible())
        showMaximized();
    else
        showModal();
    return true;
}

// The result of masaGir is dropped here, so this route does not tell its caller about a missing
// card.
void TCariMasa::hesapGir(int CariID)
{
    masaGir(CariID);
}

void TCariMasa::cariBilgisiGoster()
{
    // Without CariBilgisi the constructor creates no boxes and the EdtCariBilgi pointers are null,
    // so the loop must not run.
    if (!MasaDuzen.CariBilgisi)
        return;
    // A closed or empty card clears the boxes, which keeps the previous account's phone and
    // address from staying on screen.
    for (int i = 0; i < 7; ++i)
        EdtCariBilgi[i]->setText(AdoCariKart->isOpen() && !AdoCariKart->isEmpty()
                                     ? AdoCariKart->field(QLatin1String(kCariBilgiAlanlari[i])).asString()
                                     : QString());
}

// Shows blanks, not zeros, while the balance dataset is closed or empty, so a missing balance is
// not taken for a settled account. The format is read from the settings at each call.
void TCariMasa::toplamlariGoster()
{
    const bool acik = HSBCariBakiye->isOpen() && !HSBCariBakiye->isEmpty();
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (const auto& [etiket, alan] : {std::pair{LblTopBorc, "TopBorc"}, std::pair{LblTopAlacak, "TopAlacak"},
                                       std::pair{LblTopBakiye, "TopBakiye"}})
        etiket->setText(acik ? vn::ui::formatFloat(bicim, HSBCariBakiye->field(QLatin1String(alan)).asFloat())
                             : QString());
}

void TCariMasa::listelendi()
{
    // The orders of every account are read when their tab shows: the
    // movements come first.
    if (PCAna->currentIndex() == 1)
        SiparisListele();
    else
        m_siparisEski = true;
}

// Lists orders within the registration date range only; neither the due-date range nor the active
// account narrows them. Clearing the flag first marks the list as current, so changing tabs does
// not read again until listelendi sets it. Without FonkDB the query is set but not opened.
void TCariMasa::SiparisListele()
{
    m_siparisEski = false;
    TCariMasaSiparisSecenekleri s;
    s.KayitTarihi = CBFiltreKayitTarih->isChecked();
    s.KayitBasla = EdtKayitBasla->date();
    s.KayitBitis = EdtKayitBitis->date();
    const TBaglam b = AktifBaglam();
    adoSiparis->setQuery(CariMasaSiparisSQL(s, b.tur, b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*adoSiparis));
}

void TCariMasa::HareketSekmesi()
{
    PCAna->setCurrentIndex(0);
}

void TCariMasa::SiparisSekmesi()
{
    PCAna->setCurrentIndex(1);
}

void TCariMasa::BTNKaydetClick()
{
    // The grid's post is a store like any other: a read-only user stores nothing.
    if (saltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    TFrmCariHareketTek::BTNKaydetClick();
}

// The guard has to run before the base method, which would otherwise start the edit.
void TCariMasa::BTNDuzeltClick()
{
    if (saltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    TFrmCariHareketTek::BTNDuzeltClick();
}

// The two zeros stand where SiparisDuzeltClick passes the order's CariHareketID and IslemKodu: a
// new order has neither yet. Pass yenile as false when the caller does not want the orders read
// again.
void TCariMasa::SiparisAlClick(bool yenile)
{
    if (!Servis::fnkSiparisForm.kurulu())
        return kullanilamaz();
    Servis::fnkSiparisForm(0, 0, AktifCariID(), SIYYeniEkle);
    if (yenile)
        SiparisListele();
}

void TCariMasa::SiparisDuzeltClick()
{
    if (!Servis::fnkSiparisForm.kurulu())
        return kullanilamaz();
    if (!adoSiparis->isOpen() || adoSiparis->isEmpty())
        return;
    // The shown account goes with it, as the order window expects its caller's.
    Servis::fnkSiparisForm(adoSiparis->field(QStringLiteral("CariHareketID")).asInteger(),
                           adoSiparis->field(QStringLiteral("IslemKodu")).asInteger(), AktifCariID(), SIYDuzelt);
    SiparisListele();
}

void TCariMasa::SiparisSilClick()
{
    // Deleting has its own permission key, apart from the saltOkunur check that guards the
    // movements.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiSiparisler")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Sipariş silme yetkiniz yok"));
        return;
    }
    if (!adoSiparis->isOpen() || adoSiparis->isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    // Answering no deletes nothing but still refreshes the lists.
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Kaydı Silmek İstiyor musunuz?"))) {
        BTNListeleClick();
        return;
    }
    const TDegerSonuc<int> n =
        CariMasaSiparisSil(AktifBaglam(), adoSiparis->field(QStringLiteral("CariHareketID")).asInteger());
    if (!SonucGoster(n))
        return;
    // A count of 0 means the order was already gone, for instance deleted at another desk. No
    // success is reported then, but the lists are still refreshed so that the stale row can go.
    if (n.deger > 0)
        vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    // The tab is switched before the refresh, because listelendi decides by the visible tab
    // whether to read the orders at once or only mark them stale.
    if (MasaDuzen.SilinceSiparisSekmesi)
        SiparisSekmesi();
    BTNListeleClick();
}

// Does not call the base FormShow, so a step added there has to be repeated here if the desk needs
// it. Starting on tab 0 leaves the orders unread until someone opens their tab.
void TCariMasa::FormShow()
{
    vn::ui::WaitCursor imlec;
    PCAna->setCurrentIndex(0);
    if (PCCariBilgi)
        PCCariBilgi->setCurrentIndex(0);
    // FormClose saves under these same names. They belong to this class and not to a single desk,
    // so both desks share one saved layout for each grid.
    TGridYardimci::CxIniKaydetYukle(*cxHareket, LayoutHareket(), QStringLiteral("YUKLE"));
    TGridYardimci::CxIniKaydetYukle(*cxSiparis, LayoutSiparis(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxHareket, ITDuzelEkle);
    TGridYardimci::CxDuzenleme(*cxSiparis, ITSaltOkunur);
    BTNAyarlarUygulaClick();
    const TProgramAyarlari& a = ProgramAyari();
    AdoHareketCH->field(QStringLiteral("BFiyat")).displayFormat = a.EdtSayiFormatTutar;
    AdoHareketCH->field(QStringLiteral("Miktar")).displayFormat = a.EdtSayiFormatMiktar;
    for (const char* ad : {"Tutar", "TutarKDVHaric", "KDVTutar", "NetTutar", "IskontoTutar"})
        adoSiparis->field(QLatin1String(ad)).displayFormat = a.EdtSayiFormatTutar;
    TekYetkiler();
    const bool siparis = Servis::fnkSiparisForm.kurulu();
    // Only the actions that open the order form depend on it. BTNSiparisSil is left alone, since a
    // delete goes straight to the database.
    for (QPushButton* b : {BTNSiparisAl, BTNSiparisDuzelt})
        b->setEnabled(siparis);
    for (QAction* act : PMSiparis->actions())
        act->setEnabled(siparis);
    toplamlariGoster();
    cxHareket->setFocus();
}

void TCariMasa::FormClose()
{
    // The timer is stopped first so that it does not fire for a closed window.
    TMRBakiye->stop();
    TGridYardimci::CxIniKaydetYukle(*cxHareket, LayoutHareket(), QStringLiteral("KAYDET"));
    TGridYardimci::CxIniKaydetYukle(*cxSiparis, LayoutSiparis(), QStringLiteral("KAYDET"));
}
