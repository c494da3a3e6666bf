/*
 * Shows the cheques or notes of one account, with its balances, filters and reports, and opens the
 * windows that change them. BTNCariBulClick loads the accounts on the left and then calls
 * BTNListeleClick, which loads the paper list, the account card and the balance for the current
 * account row. Secenekler turns the filter widgets and the grid's own conditions into the options
 * used by the list and balance queries. Adding, editing and deleting are left to other modal
 * windows, after which yenile reloads the list and the balance. m_t holds what sets the cheque
 * window apart from the note window.
 */
#include "cashbank/FrmCekSenetIslem.h"

#include "cashbank/CekSenetAlanlari.h"
#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/FrmSenetTaksitListesi.h"
#include "cashbank/FrmSenetTaksitOlustur.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/ListeSecimIzleyici.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

TFrmCekIslem* FrmCekIslem = nullptr;
TFrmSenetIslem* FrmSenetIslem = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// One grid column: field name, UTF-8 caption, width and whether it is hidden. A hidden column is
// still added to the grid, only not visible.
struct EiKolon {
    const char* alan;
    const char* baslik;
    int genislik;
    bool gizli;
};
// The order is the order in the grid, and each alan must be a field of AdoSenetListe. The payment
// way shows through the OdemeSekli text here, so the bare OdemeKodu stays hidden.
constexpr EiKolon kCekKolonlari[] = {
    {"IslemTuru", "İŞLEM TÜRÜ", 130, false},   {"EvrakNo", "EVRAK NO", 80, false},
    {"Tarih", "TARİH", 110, false},             {"Aciklama", "AÇIKLAMA", 170, false},
    {"Borc", "BORÇ", 90, false},               {"Alacak", "ALACAK", 90, false},
    {"OdemeSekli", "ÖDEME ŞEKLİ", 95, false},  {"VadeTarihi", "VADE T.", 80, false},
    {"HSBTaksitDurum", "Taksit Durumu", 90, false}, {"HSBTaksitAyTXT", "AY", 70, false},
    {"HareketTurKodu", "HareketTurKodu", 40, true}, {"CiroAnaHareketID", "CiroAnaHareketID", 40, true},
    {"TaksitTakipID", "TaksitTakipID", 40, true},   {"OdemeKodu", "OdemeKodu", 40, true},
};
// Here OdemeKodu itself is the visible column; gridKur gives it texts for its codes.
constexpr EiKolon kSenetKolonlari[] = {
    {"TTIslemTuruTXT", "İŞLEM TÜRÜ", 120, false},   {"EvrakNo", "EVRAK NO", 80, false},
    {"Tarih", "TARİH", 110, false},                  {"Aciklama", "AÇIKLAMA", 170, false},
    {"Borc", "BORÇ", 90, false},                    {"Alacak", "ALACAK", 90, false},
    {"OdemeKodu", "ÖDEME ŞEKLİ", 95, false},        {"OdemeTarihi", "Ödeme T.", 80, false},
    {"VadeTarihi", "VADE T.", 80, false},           {"HSBTaksitDurum", "Taksit Durumu", 95, false},
    {"HSBTaksitAyTXT", "AY", 70, false},            {"TTCiroCariUnvan", "Ciro Firma Adı", 140, false},
    {"HSB_Unvan", "Firma/Kişi Adı", 140, false},    {"HSB_KasaBankaAdi", "Kasa Banka Adı", 110, false},
    {"CiroTarihi", "CiroTarihi", 80, false},        {"HareketTurKodu", "HareketTurKodu", 40, true},
    {"TaksitTakipID", "TaksitTakipID", 40, true},
};

QLabel* eiKalin(QWidget* parent, const char* ad, const QString& metin = QString())
{
    auto* l = vn::ui::named<QLabel>(parent, ad, metin);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A whole-number column of a row; 0 while the list has no such column.
int eiDeger(vn::db::Dataset& ds, int satir, const char* alan)
{
    // Takes the row number as an argument because the colour rules ask about rows other than the
    // current one. The 0 for a missing column keeps those rows plain, as the rules test for more
    // than 0.
    const vn::db::Field* f = ds.findField(QLatin1String(alan));
    return f ? ds.valueAt(satir, f->index()).toInt() : 0;
}

}  // namespace

// The datasets come first, since solKur and gridKur bind their grids to them; the connects come
// last, when the widgets of both panes exist.
TFrmEvrakIslem::TFrmEvrakIslem(TEvrakTuru tur, QWidget* parent) : vn::ui::Form(parent), m_t(EvrakIslemTanimi(tur))
{
    const bool senet = m_t.tur == ETSenet;
    setWindowTitle(QString::fromUtf8(m_t.baslik));
    resize(1250, 720);

    // The datasets start without a connection; the load methods set it from AktifBaglam.
    ADOCariBul = new Dataset(nullptr, this);
    ADOCariBul->setName(QStringLiteral("ADOCariBul"));
    ADOCariBul->setReadOnly(true);
    // The fields are defined before any query, because AramaSQL takes its column list from them
    // through AdoAlanListesi. A column the window needs must be defined here to be fetched.
    TCariKartArama::AlanlariTanimla(*ADOCariBul, CAKategoriAgaci);
    AdoSenetListe = new Dataset(nullptr, this);
    AdoSenetListe->setName(QStringLiteral("AdoSenetListe"));
    AdoSenetListe->setReadOnly(true);
    EvrakIslemAlanlari(*AdoSenetListe, m_t, &ProgramAyari());
    // The card of the listed account. No widget here shows it; Yazdir hands it to the reports.
    AdoCHKart = new Dataset(nullptr, this);
    AdoCHKart->setName(QStringLiteral("AdoCHKart"));
    AdoCHKart->setReadOnly(true);
    TCariKartArama::AlanlariTanimla(*AdoCHKart, 0);
    AdoBakiye = new Dataset(nullptr, this);
    AdoBakiye->setName(QStringLiteral("AdoBakiye"));
    AdoBakiye->setReadOnly(true);
    EvrakIslemBakiyeAlanlari(*AdoBakiye);

    auto* sol = new QWidget(this);
    solKur(sol);

    // ---- the account and its balance
    auto* sag = new QWidget(this);
    LblUnvan = eiKalin(sag, "LblUnvan");
    {
        QFont f = LblUnvan->font();
        f.setPointSize(f.pointSize() + 3);
        LblUnvan->setFont(f);
    }
    LblYetkili = vn::ui::named<QLabel>(sag, "LblYetkili");
    LblAdres = vn::ui::named<QLabel>(sag, "LblAdres");
    BTNCariBilgi = vn::ui::named<QPushButton>(sag, "BTNCariBilgi", QStringLiteral("?"));
    BTNCariBilgi->setToolTip(QStringLiteral("Cari Bilgileri"));
    // A click on the button leaves the keyboard focus where it was, and Tab skips it.
    BTNCariBilgi->setFocusPolicy(Qt::NoFocus);
    BTNCariBilgi->setFixedWidth(30);
    LblBorcB = eiKalin(sag, "LblBorcB");
    LblAlacakB = eiKalin(sag, "LblAlacakB");
    LblBakiyeDurum = eiKalin(sag, "LblBakiyeDurum");
    auto* bakiye = vn::ui::named<QGroupBox>(sag, "GBBakiye", senet ? QStringLiteral("SENET BAKİYELERİ")
                                                                   : QStringLiteral("ÇEK BAKİYELERİ"));
    LblTopBorc = eiKalin(bakiye, "LblTopBorc");
    LblTopAlacak = eiKalin(bakiye, "LblTopAlacak");
    LblTopBakiye = eiKalin(bakiye, "LblTopBakiye");
    {
        auto* b = new QGridLayout(bakiye);
        b->addWidget(new QLabel(QStringLiteral("TOP. BORÇ"), bakiye), 0, 0);
        b->addWidget(LblTopBorc, 0, 1);
        b->addWidget(new QLabel(QStringLiteral("TOP. ALACAK"), bakiye), 1, 0);
        b->addWidget(LblTopAlacak, 1, 1);
        b->addWidget(new QLabel(QStringLiteral("KALAN B."), bakiye), 2, 0);
        b->addWidget(LblTopBakiye, 2, 1);
    }
    // One width and right alignment make the amounts stand under each other.
    for (QLabel* l : {LblBorcB, LblAlacakB, LblBakiyeDurum, LblTopBorc, LblTopAlacak, LblTopBakiye}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* baslik = new QGridLayout;
    baslik->addWidget(LblUnvan, 0, 0, 1, 2);
    baslik->addWidget(BTNCariBilgi, 0, 2);
    baslik->addWidget(new QLabel(QStringLiteral("Yetkili Adı :"), sag), 1, 0);
    baslik->addWidget(LblYetkili, 1, 1);
    baslik->addWidget(new QLabel(QStringLiteral("Adres :"), sag), 2, 0);
    baslik->addWidget(LblAdres, 2, 1);
    baslik->addWidget(new QLabel(QStringLiteral("BORÇ B."), sag), 0, 3);
    baslik->addWidget(LblBorcB, 0, 4);
    baslik->addWidget(new QLabel(QStringLiteral("ALACAK B."), sag), 1, 3);
    baslik->addWidget(LblAlacakB, 1, 4);
    baslik->addWidget(LblBakiyeDurum, 2, 4);
    baslik->addWidget(bakiye, 0, 5, 3, 1);
    baslik->setColumnStretch(1, 1);

    // ---- the filters
    PnlArama = vn::ui::named<QGroupBox>(sag, "PnlArama", QStringLiteral("ARAMA"));
    // The call also creates the two date boxes and sets their pointers, which Secenekler and
    // FormShow use.
    CBKayitTarih = ceTarihAraligi(PnlArama, "CBKayitTarih", QStringLiteral("Kayıt Tarih Aralığı"), EdtKayitBasla,
                            EdtKayitBitis, "EdtKayitBasla", "EdtKayitBitis");
    CBVadeTarih = ceTarihAraligi(PnlArama, "CBVadeTarih", QStringLiteral("Vade Tarih Aralığı"), EdtVadeBasla, EdtVadeBitis,
                           "EdtVadeBasla", "EdtVadeBitis");
    RGOdemeSekli = ceSecenekler(PnlArama, "RGOdemeSekli", QStringLiteral("ÖDEME ŞEKLİ"),
                                {QStringLiteral("PORTFÖY"), QStringLiteral("KASA - PEŞİN"), QStringLiteral("BANKA"),
                                 QStringLiteral("HİÇBİRİ")},
                                OdemeSekilleri);
    // One button is checked from the start, as checkedId would otherwise give -1 to Secenekler.
    // The button is used without a test, so the captions above must cover the id EIOdemeHicbiri.
    OdemeSekilleri->button(EIOdemeHicbiri)->setChecked(true);
    BTNListele = vn::ui::named<QPushButton>(PnlArama, "BTNListele", QStringLiteral("LİSTELE"));
    {
        auto* a = new QHBoxLayout(PnlArama);
        a->addWidget(CBKayitTarih);
        a->addWidget(CBVadeTarih);
        a->addWidget(RGOdemeSekli);
        a->addWidget(BTNListele);
        a->addStretch();
    }

    cxSenetList = vn::ui::named<vn::ui::DataGrid>(sag, "cxSenetList");
    cxSenetList->setDataset(AdoSenetListe);
    gridKur();

    auto* sl = new QVBoxLayout(sag);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addLayout(baslik);
    sl->addWidget(PnlArama);
    sl->addWidget(cxSenetList, 1);

    // ---- the toolbar
    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", QString::fromUtf8(m_t.ekleDugmesi));
    // The note button opens a menu with the single and the instalment entry, so its click is not
    // connected below; the cheque button has no menu and acts on the click.
    if (senet) {
        PMEkle = new QMenu(BTNEkle);
        PMEkle->setObjectName(QStringLiteral("PMEkle"));
        PMEkle->addAction(QStringLiteral("Yeni Senet Ekle"), this, [this] { BTNEkleClick(); });
        PMEkle->addAction(QStringLiteral("Taksitli Senet Ekle"), this, [this] { TaksitliSenetEkle(); });
        BTNEkle->setMenu(PMEkle);
    }
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral("DÜZELT (F4)"));
    BTNArama = vn::ui::named<QPushButton>(this, "BTNArama", QStringLiteral("   ARAMA (F6)  "));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral("   SİL (F8)   "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", senet ? QStringLiteral("  RAPOR  ") : QStringLiteral("YAZDIR"));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    if (senet)
        PMYazdir->addAction(QStringLiteral("Senet Taksit Listeni Göster"), this, [this] { SenetTaksitListesi(); });
    // i is captured by value, so each menu entry keeps its own number. Yazdir uses it as the index
    // into the templates, which must stand in the same order as the menu texts.
    for (int i = 0; i < EvrakIslemBaskiSayisi(m_t); ++i)
        PMYazdir->addAction(QString::fromUtf8(m_t.baskiMenusu[i]), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNArama, BTNSil, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    auto* bolme = new QSplitter(this);
    bolme->addWidget(sol);
    bolme->addWidget(sag);
    // Only the right pane grows with the window. The start sizes 300 and 950 add up to the 1250
    // set as the window's width.
    bolme->setStretchFactor(1, 1);
    bolme->setSizes({300, 950});
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addWidget(bolme, 1);

    connect(BTNCariBul, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNCariBulClick);
    // Enter in the search box does the same as the search button.
    connect(EdtAraBul, &QLineEdit::returnPressed, this, &TFrmEvrakIslem::BTNCariBulClick);
    keepEnter(EdtAraBul);
    connect(CBAramaGenislet, &QCheckBox::clicked, this, &TFrmEvrakIslem::CBAramaGenisletClick);
    // Grouping changes only the display and needs no query. BTNCariBulClick sets it again after
    // each load.
    connect(CBHesapTuruGrup, &QCheckBox::clicked, this, [this] {
        cxCariList->setGroupColumn(CBHesapTuruGrup->isChecked() ? QStringLiteral("TTKategoriAdiTXT") : QString());
        cxCariList->setAllGroupsExpanded(true);
    });
    connect(BTNListele, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNListeleClick);
    if (!senet)
        connect(BTNEkle, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNDuzeltClick);
    connect(BTNArama, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNAramaClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNSilClick);
    connect(BTNCariBilgi, &QPushButton::clicked, this, &TFrmEvrakIslem::BTNCariBilgiClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // Two things follow the selected account: this one runs the queries for its papers, while the
    // row signal below only refreshes the header from data already loaded.
    ListeSecimiIzle(cxCariList, [this] { BTNListeleClick(); });
    connect(ADOCariBul, &Dataset::currentRowChanged, this, [this] { baslikGoster(); });
    // Until the first change of sorting the query is ordered by m_siralama, which FormShow sets to
    // Tarih. Clearing it first matters, because BTNListeleClick reads it through Secenekler.
    TGridYardimci::SiralamaDegisince(*cxSenetList, this, [this] {
        // The grid sorts on its own from then on.
        m_siralama.clear();
        BTNListeleClick();
    });
    // The keys act while the buttons are disabled too: the entry windows check the right.
    if (senet)
        addKey(Qt::Key_F3, [this] { BTNEkle->showMenu(); });
    else
        addKey(Qt::Key_F3, [this] { BTNEkleClick(); });
    addKey(Qt::Key_F4, [this] { BTNDuzeltClick(); });
    addKey(Qt::Key_F6, [this] { BTNAramaClick(); });
    addKey(Qt::Key_F8, [this] { BTNSilClick(); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

TFrmEvrakIslem::~TFrmEvrakIslem() = default;

// Builds the account pane: search box, search options and account grid. It must run before the
// constructor connects these widgets, and it expects ADOCariBul to exist.
void TFrmEvrakIslem::solKur(QWidget* sol)
{
    auto* ara = vn::ui::named<QGroupBox>(sol, "PnlCariAra", QStringLiteral("CARİ HESAP ARA"));
    EdtAraBul = vn::ui::named<QLineEdit>(ara, "EdtAraBul");
    BTNCariBul = vn::ui::named<QPushButton>(ara, "BTNCariBul", QStringLiteral("CARİ BUL"));
    CBSikKullanilan = vn::ui::namedCheck(ara, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBHesapTuruGrup = vn::ui::namedCheck(ara, "CBHesapTuruGrup", QStringLiteral("Hesap Türü Grup Olarak Listele"));
    CBAramaGenislet = vn::ui::namedCheck(ara, "CBAramaGenislet", QStringLiteral("Arama Seçeneklerini Genişlet"));
    GBDigerSecenekler = vn::ui::named<QGroupBox>(ara, "GBDigerSecenekler", QStringLiteral("DİĞER ARAMA SEÇENEKLERİ"));
    CBAraUnvan = vn::ui::namedCheck(GBDigerSecenekler, "CBAraUnvan", QStringLiteral("Ünvan Ara"), true);
    CBAraYetkili = vn::ui::namedCheck(GBDigerSecenekler, "CBAraYetkili", QStringLiteral("Yetkili Adı Ara"));
    CBAraSehir = vn::ui::namedCheck(GBDigerSecenekler, "CBAraSehir", QStringLiteral("Şehir Ara"));
    CBAraCariKodu = vn::ui::namedCheck(GBDigerSecenekler, "CBAraCariKodu", QStringLiteral("Cari Kodu Ara"));
    CBAraIlce = vn::ui::namedCheck(GBDigerSecenekler, "CBAraIlce", QStringLiteral("İlçe Ara"));
    CBAraAdres = vn::ui::namedCheck(GBDigerSecenekler, "CBAraAdres", QStringLiteral("Adres Ara"));
    CBEskiCari = vn::ui::namedCheck(GBDigerSecenekler, "CBEskiCari",
                                    QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    GBBakiyeDurumu = vn::ui::named<QGroupBox>(GBDigerSecenekler, "GBBakiyeDurumu",
                                              QStringLiteral("Bakiye Durumu Seçenekleri"));
    // A checkable group: while it is unticked its radio buttons are disabled and CariArama leaves
    // the balance condition alone.
    GBBakiyeDurumu->setCheckable(true);
    GBBakiyeDurumu->setChecked(false);
    {
        auto* bl = new QVBoxLayout(GBBakiyeDurumu);
        // CariArama casts the index of the checked button to TBakiyeDurumu, so the captions must
        // keep the order of that enum.
        static const char* const bakiyeler[4] = {"Borç Kalanı Verenler", "Alacak Kalanı Verenler",
                                                 "Bakiyesi Sıfır Olanlar", "Bakiyesi Sıfır OlMAyanlar"};
        for (int i = 0; i < 4; ++i) {
            RBBakiye[i] = vn::ui::named<QRadioButton>(
                GBBakiyeDurumu, QStringLiteral("RBBakiye%1").arg(i).toLatin1().constData(), QString::fromUtf8(bakiyeler[i]));
            bl->addWidget(RBBakiye[i]);
        }
        // Gives the group a valid choice from the moment it is ticked.
        RBBakiye[0]->setChecked(true);
    }
    {
        auto* g = new QGridLayout(GBDigerSecenekler);
        g->addWidget(CBAraUnvan, 0, 0);
        g->addWidget(CBAraYetkili, 0, 1);
        g->addWidget(CBAraSehir, 1, 0);
        g->addWidget(CBAraCariKodu, 1, 1);
        g->addWidget(CBAraIlce, 2, 0);
        g->addWidget(CBAraAdres, 2, 1);
        g->addWidget(CBEskiCari, 3, 0, 1, 2);
        g->addWidget(GBBakiyeDurumu, 4, 0, 1, 2);
    }
    // Hidden is not the same as off: CariArama reads these boxes whether they are visible or not,
    // so the ticked title search works from the start.
    GBDigerSecenekler->setVisible(false);
    {
        auto* al = new QVBoxLayout(ara);
        auto* satir = new QHBoxLayout;
        satir->addWidget(EdtAraBul, 1);
        satir->addWidget(BTNCariBul);
        al->addLayout(satir);
        al->addWidget(CBSikKullanilan);
        al->addWidget(CBHesapTuruGrup);
        al->addWidget(CBAramaGenislet);
        al->addWidget(GBDigerSecenekler);
    }

    auto* liste = vn::ui::named<QGroupBox>(sol, "PnlCariList", QStringLiteral("CARİ HESAP SEÇİN"));
    cxCariList = vn::ui::named<vn::ui::DataGrid>(liste, "cxCariList");
    cxCariList->setDataset(ADOCariBul);
    GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("FİRMA ADI / ÜNVANI"), 200);
    GridColumn kat = GridColumn::field(QStringLiteral("TTKategoriAdiTXT"), QStringLiteral("Hesap Türü"), 100);
    // The column stays in the grid unseen, for the grouping by account kind that CBHesapTuruGrup
    // switches on.
    kat.visible = false;
    cxCariList->setColumns(
        {unvan, GridColumn::field(QStringLiteral("Yetkili"), QStringLiteral("  Yetkili adı"), 120), kat});
    cxCariList->setMode(vn::ui::GridEditMode::ReadOnly);
    {
        auto* ll = new QVBoxLayout(liste);
        ll->addWidget(cxCariList);
    }
    auto* l = new QVBoxLayout(sol);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ara);
    l->addWidget(liste, 1);
}

void TFrmEvrakIslem::gridKur()
{
    // The parameter is generic because the two tables are arrays of different length, 14 and 17
    // entries, and the loop needs the real array type with its size.
    const auto kolonlar = [this](const auto& tablo) {
        for (const EiKolon& k : tablo) {
            GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.genislik);
            // Only the visible OdemeKodu column, that of the notes, gets texts: a row with code 3
            // reads CİRO Edildi. In the cheque table the column is hidden and keeps its number.
            if (QLatin1String(k.alan) == QLatin1String("OdemeKodu") && !k.gizli)
                c.choices = {{0, QStringLiteral("PORTFÖY'DE")},
                             {1, QStringLiteral("PEŞİN KASA")},
                             {2, QStringLiteral("BANKA")},
                             {3, QStringLiteral("CİRO Edildi")}};
            c.visible = !k.gizli;
            cxSenetList->addColumn(c);
        }
    };
    if (m_t.tur == ETCek)
        kolonlar(kCekKolonlari);
    else
        kolonlar(kSenetKolonlari);
    cxSenetList->setMode(vn::ui::GridEditMode::ReadOnly);
    // Marks the endorsement copies, the rows that name another paper in CiroAnaHareketID, in red
    // and bold. The value is read from the dataset, so it does not matter that the column is
    // hidden; an empty QColor keeps the normal colour.
    if (m_t.kopyaKirmizi) {
        cxSenetList->setRowColor([this](int r) {
            return eiDeger(*AdoSenetListe, r, "CiroAnaHareketID") > 0 ? QColor(Qt::red) : QColor();
        });
        cxSenetList->setRowBold([this](int r) {
            return eiDeger(*AdoSenetListe, r, "CiroAnaHareketID") > 0;
        });
    }
    // TaksitTakipID above 0 marks a note that belongs to an instalment series, the same test by
    // which SenetTaksitListesi accepts a row.
    if (m_t.seriRenkli)
        cxSenetList->setRowColor([this](int r) {
            return eiDeger(*AdoSenetListe, r, "TaksitTakipID") > 0 ? kSeriSenetRengi : QColor();
        });
}

TEvrakIslemSecenekleri TFrmEvrakIslem::Secenekler() const
{
    // Takes the filters as they stand at this moment. The dates are filled in even when their
    // range is switched off; KayitTarihOK and VadeTarihOK tell whether they count.
    TEvrakIslemSecenekleri s;
    s.CariID = AktifCariID();
    s.KayitTarihOK = CBKayitTarih->isChecked();
    s.KayitBasla = EdtKayitBasla->date();
    s.KayitBitis = EdtKayitBitis->date();
    s.VadeTarihOK = CBVadeTarih->isChecked();
    s.VadeBasla = EdtVadeBasla->date();
    s.VadeBitis = EdtVadeBitis->date();
    s.OdemeSekli = OdemeSekilleri->checkedId();
    s.Siralama = m_siralama;
    // Adds the conditions set in the paper grid itself, so the query follows them as well as the
    // boxes above.
    s.EkKosul = TGridYardimci::CxSorguSQLYapTablo(*cxSenetList);
    return s;
}

TEvrakCariArama TFrmEvrakIslem::CariArama() const
{
    TEvrakCariArama a;
    a.AraBul = EdtAraBul->text();
    a.AraUnvan = CBAraUnvan->isChecked();
    a.AraYetkili = CBAraYetkili->isChecked();
    a.AraSehir = CBAraSehir->isChecked();
    a.AraIlce = CBAraIlce->isChecked();
    a.AraCariKodu = CBAraCariKodu->isChecked();
    a.AraAdres = CBAraAdres->isChecked();
    a.SikKullanilan = CBSikKullanilan->isChecked();
    a.EskiCarileriGoster = CBEskiCari->isChecked();
    // Without the tick BakiyeDurumu keeps its default. With it, the third button, Bakiyesi Sıfır
    // Olanlar, has index 2 and gives TBakiyeDurumu(2).
    if (GBBakiyeDurumu->isChecked())
        for (int i = 0; i < 4; ++i)
            if (RBBakiye[i]->isChecked())
                a.BakiyeDurumu = TBakiyeDurumu(i);
    // Fonk may be null; the search then runs without the conditions of the account grid.
    if (Fonk)
        a.EkKosul = Fonk->CxSorguSQLYap(*cxCariList);
    return a;
}

int TFrmEvrakIslem::AktifCariID() const
{
    // 0 means no account. The entry windows answer it by asking the user for one, and
    // BTNCariBilgiClick does nothing.
    if (!ADOCariBul->isOpen() || ADOCariBul->isEmpty())
        return 0;
    return ADOCariBul->field(QStringLiteral("CariID")).asInteger();
}

void TFrmEvrakIslem::FormShow()
{
    // The date boxes must be filled before the search below, because that search ends in
    // BTNListeleClick, which reads them.
    const TEvrakIslemSecenekleri v = EvrakIslemVarsayilan(QDate::currentDate());
    EdtKayitBasla->setDate(v.KayitBasla);
    EdtKayitBitis->setDate(v.KayitBitis);
    EdtVadeBasla->setDate(v.VadeBasla);
    EdtVadeBitis->setDate(v.VadeBitis);
    // On each showing the window starts with the record date range on and the due date range off,
    // whatever was ticked before.
    CBKayitTarih->setChecked(true);
    CBVadeTarih->setChecked(false);
    if (Fonk) {
        // The grid layout is kept under m_t.ini, and FormClose saves it under the same name; the
        // two must agree or the user's columns are not found again.
        Fonk->CxIniKaydetYukle(*cxSenetList, QLatin1String(m_t.ini), QStringLiteral("YUKLE"));
        Fonk->CxDuzenleme(*cxSenetList, ITSaltOkunur);
    }
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : {"Borc", "Alacak"})
        cxSenetList->setColumnFormat(QLatin1String(a), bicim);
    // Set after the layout is loaded, so that a sort change reported during loading cannot leave
    // it empty for the first query.
    m_siralama = QStringLiteral("Tarih");
    // Fills the whole window: accounts first, then papers, card and balance of the first current
    // account.
    BTNCariBulClick();
    yetkiUygula();
    EdtAraBul->setFocus();
}

void TFrmEvrakIslem::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxSenetList, QLatin1String(m_t.ini), QStringLiteral("KAYDET"));
}

bool TFrmEvrakIslem::saltOkunur() const { return KasaYetkiSaltOkunur(m_t.yetki); }

void TFrmEvrakIslem::yetkiUygula()
{
    // The read-only right disables only the three buttons that change papers; searching, listing
    // and printing stay open.
    const bool acik = !saltOkunur();
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNSil})
        b->setEnabled(acik);
    // The grid is read-only with either right, since papers are changed in the entry windows and
    // not in the cells.
    cxSenetList->setMode(vn::ui::GridEditMode::ReadOnly);
}

void TFrmEvrakIslem::CBAramaGenisletClick()
{
    GBDigerSecenekler->setVisible(CBAramaGenislet->isChecked());
}

void TFrmEvrakIslem::BTNCariBulClick()
{
    CBAramaGenisletClick();
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // Closed before connection and query are exchanged; the connection is taken afresh on each
    // search.
    ADOCariBul->close();
    ADOCariBul->setConnection(b.baglanti);
    const TDegerSonuc<vn::db::Query> q =
        TCariKartArama::AramaSQL(b, EvrakCariAramaSecenekleri(CariArama()), AdoAlanListesi(*ADOCariBul));
    // Building the search can fail on its own, before anything is opened, so its result is
    // reported apart from that of the opening.
    SonucGoster(q);
    ADOCariBul->setQuery(q.deger);
    ADOCariBul->setBackgroundFetch(200);
    SonucGoster(TFonkDB::Ac(b, *ADOCariBul));
    // The grouping is applied again after the load, with all groups open, so no account is hidden
    // in a closed group.
    cxCariList->setGroupColumn(CBHesapTuruGrup->isChecked() ? QStringLiteral("TTKategoriAdiTXT") : QString());
    cxCariList->setAllGroupsExpanded(true);
    // If the accounts did not open, BTNListeleClick returns at once, and this call is what clears
    // the old title from the header.
    baslikGoster();
    BTNListeleClick();
}

void TFrmEvrakIslem::baslikGoster()
{
    const bool var = AktifCariID() > 0;
    // Without an account every label is emptied, so the header never keeps the name of the
    // previous one.
    const auto v = [&](const char* a) { return var ? ADOCariBul->field(QLatin1String(a)).asString() : QString(); };
    LblUnvan->setText(v("Unvan"));
    LblYetkili->setText(v("Yetkili"));
    // Empty parts leave blanks when joined, and trimmed removes those at the ends: an empty
    // address, Ankara and an empty district give just Ankara.
    LblAdres->setText(QStringList{v("Adres1"), v("Sehir1"), v("Ilce1")}.join(u' ').trimmed());
}

void TFrmEvrakIslem::BTNListeleClick()
{
    // Stops only when the accounts are not open. An open list without rows goes on with CariID 0,
    // so the queries still run and replace the papers of the previous account.
    if (!ADOCariBul->isOpen())
        return;
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // Taken once and used for all three loads, so that list, card and balance belong to the same
    // account and the same filters.
    const TEvrakIslemSecenekleri s = Secenekler();
    AdoSenetListe->close();
    AdoSenetListe->setConnection(b.baglanti);
    AdoSenetListe->setQuery(EvrakIslemSQL(m_t, s, b.onEk, b.tur));
    // The formats are set on the fields only after a successful opening. Tutar has no column in
    // the grid, so FormShow's column formats do not reach it.
    if (SonucGoster(TFonkDB::Ac(b, *AdoSenetListe))) {
        const QString bicim = ProgramAyari().EdtSayiFormatTutar;
        for (const char* a : {"Borc", "Alacak", "Tutar"})
            AdoSenetListe->field(QLatin1String(a)).displayFormat = bicim;
    }
    AdoCHKart->close();
    AdoCHKart->setConnection(b.baglanti);
    // Loads the card of the same account for the reports.
    AdoCHKart->setQuery(TCariKartArama::TekKartSQL(s.CariID, AdoAlanListesi(*AdoCHKart), b.tur, b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoCHKart));
    AdoBakiye->close();
    AdoBakiye->setConnection(b.baglanti);
    // The balance is asked with the filters of the list, not added up from the rows shown.
    AdoBakiye->setQuery(EvrakIslemBakiyeSQL(m_t, s, b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoBakiye));
    baslikGoster();
    bakiyeGoster();
}

void TFrmEvrakIslem::bakiyeGoster()
{
    // With no balance row the amounts show 0 in the settings' format and the state shows dashes,
    // so no figure of the previous account stays on screen.
    const bool var = AdoBakiye->isOpen() && !AdoBakiye->isEmpty();
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    const auto deger = [&](const char* a) {
        return vn::ui::formatFloat(bicim, var ? AdoBakiye->field(QLatin1String(a)).asFloat() : 0.0);
    };
    // The first three labels are the totals in the cheque or note box; the next two and the state
    // text belong to the account's header.
    LblTopBorc->setText(deger("TopBorc"));
    LblTopAlacak->setText(deger("TopAlacak"));
    LblTopBakiye->setText(deger("TopBakiye"));
    LblBorcB->setText(deger("HSBBorcBakiye"));
    LblAlacakB->setText(deger("HSBAlacakBakiye"));
    LblBakiyeDurum->setText(var ? AdoBakiye->field(QStringLiteral("HSBBakiyeDurum")).asString() : QStringLiteral("---"));
}

void TFrmEvrakIslem::yenile()
{
    // The list is reloaded with the query it already has, while the balance query is built anew
    // from the current filters. The account card and the header are not touched. FonkDB may be
    // null, and then only the balance is renewed.
    if (FonkDB && AdoSenetListe->isOpen())
        FonkDB->AdoReLoad(*AdoSenetListe);
    AdoBakiye->close();
    const TBaglam b = AktifBaglam();
    AdoBakiye->setQuery(EvrakIslemBakiyeSQL(m_t, Secenekler(), b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoBakiye));
    bakiyeGoster();
}

void TFrmEvrakIslem::ekle(bool taksitli)
{
    // An account of 0 is passed on as it is: the cheque and note entry windows then ask for one
    // themselves.
    const int cari = AktifCariID();
    if (taksitli) {
        // Without an account the window's create refuses with its own message.
        TFrmSenetTaksitOlustur* f = FormGetir(FrmSenetTaksitOlustur);
        f->CariAc(cari);
        f->showModal();
    } else if (m_t.tur == ETCek) {
        FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(0, cari, CEDYeniEkle);
    } else {
        FormGetir(FrmSenetEkleDuzelt)->FnkSenetIslem(0, cari, SEDYeniEkle);
    }
    // Reloads after a cancel as well, because the entry windows return false either way and do not
    // tell whether something was saved.
    yenile();
}

void TFrmEvrakIslem::BTNEkleClick() { ekle(false); }
void TFrmEvrakIslem::TaksitliSenetEkle() { ekle(true); }

void TFrmEvrakIslem::BTNDuzeltClick()
{
    // With no paper in the list the call ends without a message.
    if (!AdoSenetListe->isOpen() || AdoSenetListe->isEmpty())
        return;
    // The right is not checked here, although F4 works while the button is disabled: EvrakIslem
    // refuses with a message before it shows anything.
    const int id = AdoSenetListe->field(QStringLiteral("CariHareketID")).asInteger();
    if (m_t.tur == ETCek)
        FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(id, AktifCariID(), CEDDuzeltme);
    else
        FormGetir(FrmSenetEkleDuzelt)->FnkSenetIslem(id, AktifCariID(), SEDDuzeltme);
    yenile();
}

void TFrmEvrakIslem::BTNSilClick()
{
    // The cheque window refuses here, before it looks for a row; for notes the refusal comes from
    // EvrakIslem when the entry window is called.
    if (m_t.tur == ETCek && saltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    if (!AdoSenetListe->isOpen() || AdoSenetListe->isEmpty()) {
        // Only the cheque window says that there is nothing to delete; the note window returns
        // without a word.
        if (m_t.tur == ETCek)
            vn::ui::Dialogs::message(QStringLiteral("Silinecek kayda rastlanmadı!"));
        return;
    }
    const int id = AdoSenetListe->field(QStringLiteral("CariHareketID")).asInteger();
    // Nothing is deleted at this point. The entry window opens in its delete mode, shows the paper
    // locked and asks before it removes it.
    if (m_t.tur == ETCek)
        FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(id, AktifCariID(), CEDSilKayit);
    else
        FormGetir(FrmSenetEkleDuzelt)->FnkSenetIslem(id, AktifCariID(), SEDSilKayit);
    yenile();
}

// Only the panel is hidden; the filters in it keep working, since Secenekler reads them whether
// they are visible or not.
void TFrmEvrakIslem::BTNAramaClick() { PnlArama->setVisible(!PnlArama->isVisible()); }

void TFrmEvrakIslem::BTNCariBilgiClick()
{
    const int cari = AktifCariID();
    if (cari <= 0)
        return;
    // The profile window is a service that may not be installed, so this is tested before the
    // call.
    if (!Servis::FnkCariProfilGoster.kurulu()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
        return;
    }
    Servis::FnkCariProfilGoster(cari, 0);
}

void TFrmEvrakIslem::SenetTaksitListesi()
{
    // A TaksitTakipID below 1 means a single note without a series to show. An empty or closed
    // list gets the same message, and the order of the tests keeps the field from being read then.
    if (!AdoSenetListe->isOpen() || AdoSenetListe->isEmpty() ||
        AdoSenetListe->field(QStringLiteral("TaksitTakipID")).asInteger() < 1) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin"));
        return;
    }
    // Opens the series of the selected note read-only, with the account taken from the row itself.
    FormGetir(FrmSenetTaksitListesi)
        ->FnkSenetTaksitListeForm(AdoSenetListe->field(QStringLiteral("TaksitTakipID")).asInteger(),
                                  AdoSenetListe->field(QStringLiteral("CariID")).asInteger(), STLISaltOkunur);
}

void TFrmEvrakIslem::Yazdir(int baski)
{
    // Guards the template array below against a number outside 0 to the report count less one.
    if (baski < 0 || baski >= EvrakIslemBaskiSayisi(m_t))
        return;
    // Prints from the datasets as they were last loaded, without a new query. The callback binds
    // list, card and balance under the names from m_t, so a template must use those same names.
    ceYazdir(
        *cxSenetList, *AdoSenetListe, QLatin1String(m_t.sablonlar[baski]),
        [this](vn::report::Report& r) {
            r.setDataset(QLatin1String(m_t.veriListe), AdoSenetListe);
            r.setDataset(QLatin1String(m_t.veriCari), AdoCHKart);
            r.setDataset(QLatin1String(m_t.veriBakiye), AdoBakiye);
        },
        CBKayitTarih, EdtKayitBasla, EdtKayitBitis);
}
