/*
 * Shows the stock purchase and sale rows of one account or one stock card next to a searchable
 * list of those accounts or cards, with m_taraf choosing the side when the window is built. The
 * row current in AdoSol gives solID(), Filtre() joins it with the filter controls, and
 * BTNListeleClick runs the totals and row queries from that one filter. On the account side rows
 * can also be typed, scanned, picked, changed and deleted. Kaydet() stores the pending row, and
 * the beforePost and afterPost handlers check it and refresh the figures. m_ariyor must be true
 * while code fills card fields, or onFieldChange would start another lookup.
 */
#include "stock/FrmStokHareketCari.h"

#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/CtrlStokLimitUyar.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/StokHareketKurali.h"
#include "stock/StokPencereYardimci.h"
#include "stock/StokSecArama.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

TFrmStokHareketCari* FrmStokHareketCari = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;
using vn::ui::GridColumn;

// Indexed by the number that the print menu passes to Yazdir, so entry i must be the template for
// caption i of kShpBaskiAdlari.
const char* const TFrmStokHareketCari::CariBaskilar[3] = {"StokHarCari-StokHareketleriCari1.fr3",
                                                          "StokHarCari-StokHareketleriCari2.fr3",
                                                          "StokHarCari-StokHareketleriCari-Ayrintili-1.fr3"};
// The stock card counterparts of CariBaskilar, in the same order, because both sides share one
// print menu.
const char* const TFrmStokHareketCari::StokBaskilar[3] = {"StokHarStok-Hareketler1.fr3", "StokHarStok-Hareketler2.fr3",
                                                          "StokHarStok-Hareketler1-Ayrintili-1.fr3"};

namespace {

// The position of a caption in this list is the argument of Yazdir: the third caption calls
// Yazdir(2), which loads entry 2 of CariBaskilar or StokBaskilar.
const char* const kShpBaskiAdlari[3] = {"Stok Hareket Listesi -1", "Stok Hareket Listesi -2",
                                        "Stok Hareketleri -Ayrıntılı -1"};
// The same module key goes to the card lookup, the card transfer and the stock limit check, so a
// change here reaches all three.
const QString kShpModul = QStringLiteral("STOKHAREKET");

QDateEdit* shpTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setMinimumWidth(110);
    return e;
}

QLabel* shpKalin(QWidget* parent, const char* ad, const QString& metin = QString())
{
    auto* l = vn::ui::named<QLabel>(parent, ad, metin);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// Delegates to the constructor with a side, so kur() has already built the whole window when the
// object name is set.
TFrmStokHareketCari::TFrmStokHareketCari(QWidget* parent) : TFrmStokHareketCari(SHTCari, parent)
{
    setObjectName(QStringLiteral("FrmStokHareketCari"));
}

// m_taraf is set in the initialiser list because kur(), solKur() and gridKur() read it to decide
// which widgets, columns and handlers to create.
TFrmStokHareketCari::TFrmStokHareketCari(TStokHareketTaraf taraf, QWidget* parent)
    : vn::ui::Form(parent), m_taraf(taraf)
{
    kur();
}

// Builds the window once for either side. The datasets come first because solKur() and gridKur()
// bind grids and handlers to them. No query runs here; FormShow starts the first search, by which
// time the buttons that the dataset handlers use also exist.
void TFrmStokHareketCari::kur()
{
    const bool cari = m_taraf == SHTCari;
    setWindowTitle(QStringLiteral("STOK HAREKETLERİ"));
    resize(1250, 720);
    setMinimumSize(1100, 620);
    // Created without a connection: BTNSolBulClick takes the one of the active context before each
    // search, so the list follows a change of that context.
    AdoSol = new Dataset(nullptr, this);
    AdoSol->setName(cari ? QStringLiteral("ADOCariBul") : QStringLiteral("AdoStokBul"));
    AdoSol->setReadOnly(true);
    // The account fields are defined up front because BTNSolBulClick hands the field list of
    // AdoSol to AramaSQL, and the first search does so before any query has been opened.
    if (cari)
        TCariKartArama::AlanlariTanimla(*AdoSol, 0);
    AdoHareket = new Dataset(nullptr, this);
    AdoHareket->setName(QStringLiteral("AdoHareket"));
    // Rows can be changed from the account side alone; the stock side only lists them.
    AdoHareket->setReadOnly(!cari);
    StokHareketCariHesapKur(*AdoHareket);
    AdoToplam = new Dataset(nullptr, this);
    AdoToplam->setName(QStringLiteral("AdoToplam"));
    AdoToplam->setReadOnly(true);
    AdoBakiye = new Dataset(nullptr, this);
    AdoBakiye->setName(QStringLiteral("AdoBakiye"));
    AdoBakiye->setReadOnly(true);
    AdoDepo = new Dataset(nullptr, this);
    AdoDepo->setName(QStringLiteral("AdoDepo"));

    // ---- left
    auto* sol = new QWidget(this);
    solKur(sol);

    // ---- right: header and balance (accounts)
    auto* sag = new QWidget(this);
    LblUnvan = shpKalin(sag, "LblUnvan");
    LblYetkili = vn::ui::named<QLabel>(sag, "LblYetkili");
    LblAdres = vn::ui::named<QLabel>(sag, "LblAdres");
    LblBorcB = shpKalin(sag, "LblBorcB");
    LblAlacakB = shpKalin(sag, "LblAlacakB");
    LblBakiyeDurum = shpKalin(sag, "LblBakiyeDurum");
    auto* baslik = new QGridLayout;
    baslik->addWidget(LblUnvan, 0, 0, 1, 2);
    baslik->addWidget(LblYetkili, 1, 0, 1, 2);
    baslik->addWidget(LblAdres, 2, 0, 1, 2);
    baslik->addWidget(new QLabel(QStringLiteral("BORÇ B."), sag), 0, 2);
    baslik->addWidget(LblBorcB, 0, 3);
    baslik->addWidget(new QLabel(QStringLiteral("ALACAK B."), sag), 1, 2);
    baslik->addWidget(LblAlacakB, 1, 3);
    baslik->addWidget(LblBakiyeDurum, 2, 3);
    baslik->setColumnStretch(1, 1);
    auto* baslikKutu = new QWidget(sag);
    baslikKutu->setLayout(baslik);
    // The header is built on both sides and merely hidden for stock cards, so the label pointers
    // are valid whichever side is shown.
    baslikKutu->setVisible(cari);

    // ---- the filters
    PnlArama = vn::ui::named<QGroupBox>(sag, "PnlArama", QStringLiteral("ARAMA"));
    CBFaturaHareketleri = vn::ui::namedCheck(PnlArama, "CBFaturaHareketleri", QStringLiteral("Fatura Hareketlerini Göster"), false);
    CBTarihAralik = vn::ui::named<QGroupBox>(PnlArama, "CBTarihAralik", QStringLiteral("Kayıt Tarih Aralığı"));
    CBTarihAralik->setCheckable(true);
    EdtBaslaTarih = shpTarih(CBTarihAralik, "EdtBaslaTarih");
    EdtBitisTarih = shpTarih(CBTarihAralik, "EdtBitisTarih");
    {
        auto* t = new QHBoxLayout(CBTarihAralik);
        t->addWidget(EdtBaslaTarih);
        t->addWidget(EdtBitisTarih);
    }
    auto* islem = vn::ui::named<QGroupBox>(PnlArama, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    {
        auto* il = new QHBoxLayout(islem);
        static const char* const metinler[3] = {"Tüm Kayıtlar", "SATIŞLAR", "ALIŞLAR"};
        // The index carries the meaning: Filtre() reads button 1 as sales and button 2 as
        // purchases, and takes anything else as all rows.
        for (int i = 0; i < 3; ++i) {
            RBIslemTuru[i] = vn::ui::named<QRadioButton>(islem, QStringLiteral("RBIslemTuru%1").arg(i).toLatin1().constData(),
                                                         QString::fromUtf8(metinler[i]));
            il->addWidget(RBIslemTuru[i]);
        }
        RBIslemTuru[0]->setChecked(true);
    }
    BTNListele = vn::ui::named<QPushButton>(PnlArama, "BTNListele", QStringLiteral("LİSTELE"));
    {
        auto* al = new QHBoxLayout(PnlArama);
        al->addWidget(CBFaturaHareketleri);
        al->addWidget(CBTarihAralik);
        al->addWidget(islem);
        al->addWidget(BTNListele);
        al->addStretch();
    }
    // The panel starts hidden, yet its controls already count: Filtre() reads them whether or not
    // the user has opened it.
    PnlArama->setVisible(false);

    // ---- the settings of the typing flow (accounts)
    PnlAyarlar = vn::ui::named<QGroupBox>(sag, "PnlAyarlar", QStringLiteral("AYARLAR"));
    CBBarkodMiktar = vn::ui::namedCheck(PnlAyarlar, "CBBarkodMiktar", QStringLiteral("Barkod girdikten sonra Miktar'a GEÇ"), false);
    CBKodMiktar = vn::ui::namedCheck(PnlAyarlar, "CBKodMiktar", QStringLiteral("Stok Kodu girdikten sonra miktara GEÇ"), false);
    CmbAltSatir = vn::ui::named<QComboBox>(PnlAyarlar, "CmbAltSatir");
    // The second argument is the column name that GridEnter compares with the column where Enter
    // was pressed; the caption is for display only. A further choice needs a real column name
    // here.
    CmbAltSatir->addItem(QStringLiteral("Birim Fiyatta"), QStringLiteral("BFiyat"));
    CmbBaslaKolon = vn::ui::named<QComboBox>(PnlAyarlar, "CmbBaslaKolon");
    // The data of each entry is handed to focusColumn after the step to the next row, so it must
    // name a column that gridKur() creates.
    for (auto [metin, kolon] : {std::pair{"Barkod", "Barkod"}, std::pair{"Stok Kodu", "StokKoduTXT"},
                                std::pair{"Miktar", "Miktar"}, std::pair{"Stok Adı", "StokAdi"}})
        CmbBaslaKolon->addItem(QString::fromUtf8(metin), QLatin1String(kolon));
    {
        auto* a = new QHBoxLayout(PnlAyarlar);
        a->addWidget(CBBarkodMiktar);
        a->addWidget(CBKodMiktar);
        a->addWidget(new QLabel(QStringLiteral("alt satıra geç"), PnlAyarlar));
        a->addWidget(CmbAltSatir);
        a->addWidget(new QLabel(QStringLiteral("alt satıra geçtiğinde bu satırdan başla"), PnlAyarlar));
        a->addWidget(CmbBaslaKolon);
        a->addStretch();
    }
    PnlAyarlar->setVisible(false);

    // ---- the quick barcode box (accounts)
    EdtBarkod = vn::ui::named<QLineEdit>(sag, "EdtBarkod");
    // The index doubles as the IslemKodu of a new row: 0 is a sale and 1 a purchase, so the order
    // of the two items must not change.
    CmbIslemYonu = vn::ui::named<QComboBox>(sag, "CmbIslemYonu");
    CmbIslemYonu->addItems({QStringLiteral("SATIŞ İŞLEMİ"), QStringLiteral("ALIŞ İŞLEMİ")});
    auto* barkod = new QWidget(sag);
    {
        auto* b = new QHBoxLayout(barkod);
        b->setContentsMargins(0, 0, 0, 0);
        b->addWidget(shpKalin(barkod, "LblBarkod", QStringLiteral("Barkod Girin :")));
        b->addWidget(EdtBarkod, 1);
        b->addWidget(CmbIslemYonu);
    }
    // Hidden rather than left out on the stock side, because the signal connections and the event
    // filter below use EdtBarkod on both sides.
    barkod->setVisible(cari);
    // Enter in this box has work of its own: returnPressed starts EdtBarkodEnter, which adds the
    // scanned row.
    keepEnter(EdtBarkod);

    // ---- the rows
    cxStokHareket = vn::ui::named<vn::ui::DataGrid>(sag, "cxStokHareket");
    cxStokHareket->setDataset(AdoHareket);
    gridKur();

    LblAlisToplami = shpKalin(sag, "LblAlisToplami");
    LblSatisToplami = shpKalin(sag, "LblSatisToplami");
    auto* toplam = new QHBoxLayout;
    toplam->addStretch();
    toplam->addWidget(new QLabel(QStringLiteral("ALIŞ TOPLAMI :"), sag));
    toplam->addWidget(LblAlisToplami);
    toplam->addSpacing(30);
    toplam->addWidget(new QLabel(QStringLiteral("SATIŞ TOPLAMI :"), sag));
    toplam->addWidget(LblSatisToplami);

    auto* sl = new QVBoxLayout(sag);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(baslikKutu);
    sl->addWidget(PnlArama);
    sl->addWidget(PnlAyarlar);
    sl->addWidget(barkod);
    sl->addWidget(cxStokHareket, 1);
    sl->addLayout(toplam);

    // ---- the toolbar
    BTNYeni = vn::ui::named<QPushButton>(this, "BTNYeni", QStringLiteral("YEN ALIŞ/SATIŞ "));
    PMYeni = new QMenu(BTNYeni);
    PMYeni->setObjectName(QStringLiteral("PMYeni"));
    PMYeni->addAction(QStringLiteral("Yeni Hareket Ekle"), this, [this] { YeniHareketEkle(); });
    PMYeni->addAction(QStringLiteral("Stok Satışı Yap"), this, [this] { StokSatisiYap(); });
    PMYeni->addAction(QStringLiteral("Stok Alış Yap"), this, [this] { StokAlisYap(); });
    BTNYeni->setMenu(PMYeni);
    BTNStokDegistir = vn::ui::named<QPushButton>(this, "BTNStokDegistir", QStringLiteral(" STOK DEĞİŞTİR "));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("  KAYDET (F5)  "));
    BTNArama = vn::ui::named<QPushButton>(this, "BTNArama", QStringLiteral("  ARAMA (F6)  "));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral("     SİL (F8)     "));
    BTNAyarlar = vn::ui::named<QPushButton>(this, "BTNAyarlar", QStringLiteral(" AYARLAR "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The index is captured by value because the loop variable is gone by the time a menu entry is
    // chosen.
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QString::fromUtf8(kShpBaskiAdlari[i]), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    // These buttons change rows, so the stock side hides them; search, print and close remain on
    // both sides.
    for (QPushButton* b : {BTNYeni, BTNStokDegistir, BTNKaydet, BTNSil, BTNAyarlar})
        b->setVisible(cari);
    // There is nothing to store at the start. The stateChanged handler of AdoHareket in gridKur()
    // enables the button once a row enters Edit or Insert.
    BTNKaydet->setEnabled(false);
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeni, BTNStokDegistir, BTNKaydet, BTNArama, BTNSil, BTNAyarlar, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    auto* bolme = new QSplitter(this);
    bolme->addWidget(sol);
    bolme->addWidget(sag);
    bolme->setStretchFactor(1, 1);
    bolme->setSizes({300, 950});
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    l->addWidget(bolme, 1);

    // A new search starts on page 1. The paging buttons call BTNSolBulClick without this reset,
    // because they have just set the page themselves.
    connect(BTNSolBul, &QPushButton::clicked, this, [this] {
        SayfaNo = 1;
        BTNSolBulClick();
    });
    connect(EdtAraBul, &QLineEdit::returnPressed, this, [this] {
        SayfaNo = 1;
        BTNSolBulClick();
    });
    connect(BTNListele, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNListeleClick);
    connect(BTNStokDegistir, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNStokDegistirClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNKaydetClick);
    connect(BTNArama, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNAramaClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNSilClick);
    connect(BTNAyarlar, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNAyarlarClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNKapatClick);
    connect(EdtBarkod, &QLineEdit::returnPressed, this, &TFrmStokHareketCari::EdtBarkodEnter);
    EdtBarkod->installEventFilter(this);
    TGridYardimci::SiralamaDegisince(*cxStokHareket, this, [this] { BTNListeleClick(); });
    // Lists again only when the current key differs from the one last listed. Without the test, a
    // notice about the row already shown would repeat the queries and cancel a row being typed.
    StokPencere::depoListesiIzle(cxSol, [this] {
        if (solID() != m_listelenen) {
            BTNListeleClick();
            BakiyeYenile();
        }
    });
    // The header labels follow each row change at once, since baslikGoster() only reads fields of
    // AdoSol and runs no query.
    connect(AdoSol, &Dataset::currentRowChanged, this, [this] { baslikGoster(); });
    connect(cxStokHareket->view(), &QAbstractItemView::doubleClicked, this, [this] { FaturayaGit(); });
    // The function keys belong to the account side; Escape below is registered for both.
    if (cari) {
        addKey(Qt::Key_F3, [this] { YeniHareketEkle(); });
        addKey(Qt::Key_F4, [this] { BTNStokDegistirClick(); });
        addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
        addKey(Qt::Key_F6, [this] { BTNAramaClick(); });
        addKey(Qt::Key_F8, [this] { BTNSilClick(); });
    }
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Builds the search box, its options and the left list. The order in which the check boxes enter
// CBAraAlanlari is a contract with BTNSolBulClick, which reads them by position. The paging
// widgets are created on the stock side only, so code that touches them must test the side first,
// as BTNSolBulClick does.
void TFrmStokHareketCari::solKur(QWidget* sol)
{
    const bool cari = m_taraf == SHTCari;
    EdtAraBul = vn::ui::named<QLineEdit>(sol, "EdtAraBul");
    BTNSolBul = vn::ui::named<QPushButton>(sol, "BTNSolBul", cari ? QStringLiteral("CARİ BUL") : QStringLiteral("STOK BUL"));
    CBAramaGenislet = vn::ui::namedCheck(sol, "CBAramaGenislet", QStringLiteral("Arama Seçeneklerini Genişlet"), false);
    PnlAramaSecenek = new QWidget(sol);
    PnlAramaSecenek->setObjectName(QStringLiteral("PnlAramaSecenek"));
    auto* sl = new QVBoxLayout(PnlAramaSecenek);
    sl->setContentsMargins(0, 0, 0, 0);
    // Creates one option box, places it in the options panel and returns it, so the caller can
    // either append it to CBAraAlanlari or keep it in its own member.
    const auto kutu = [&](const char* ad, const char* metin, bool secili) {
        QCheckBox* c = vn::ui::namedCheck(PnlAramaSecenek, ad, QString::fromUtf8(metin), secili);
        sl->addWidget(c);
        return c;
    };
    if (cari) {
        // Six boxes in the order of the alanlar array in BTNSolBulClick. Unvan is at index 1 and
        // is ticked from the start, so a plain search looks in AraUnvan. A box inserted here needs
        // its counterpart at the same index there.
        for (auto [ad, metin, secili] : {std::tuple{"CBAraYetkili", "Yetkili Adı Ara", false},
                                        std::tuple{"CBAraUnvan", "Ünvan Ara", true},
                                        std::tuple{"CBAraSehir", "Şehir Ara", false}, std::tuple{"CBAraIlce", "İlçe Ara", false},
                                        std::tuple{"CBAraCariKodu", "Cari Kodu Ara", false},
                                        std::tuple{"CBAraAdres", "Adres Ara", false}})
            CBAraAlanlari << kutu(ad, metin, secili);
        CBSikKullanilan = kutu("CBSikKullanilan", "Sık Kullanılan Cari Kartları Listele", false);
        CBEski = kutu("CBEski", "Eski Olarak işaretlenmiş carileri göster", false);
        GBBakiyeDurumu = vn::ui::named<QGroupBox>(PnlAramaSecenek, "GBBakiyeDurumu", QStringLiteral("Bakiye Durumu Seçenekleri"));
        GBBakiyeDurumu->setCheckable(true);
        // While the group is unticked, BTNSolBulClick leaves BakiyeDurumu at its default, although
        // one of the radio buttons below is always preselected.
        GBBakiyeDurumu->setChecked(false);
        auto* bl = new QVBoxLayout(GBBakiyeDurumu);
        static const char* const bakiyeler[4] = {"Borç Kalanı Verenler", "Alacak Kalanı Verenler", "Bakiyesi Sıfır Olanlar",
                                                 "Bakiyesi Sıfır OlMAyanlar"};
        // The index is cast straight to TBakiyeDurumu in BTNSolBulClick, so these captions have to
        // stay in the order of that enumeration.
        for (int i = 0; i < 4; ++i) {
            RBBakiye[i] = vn::ui::named<QRadioButton>(GBBakiyeDurumu, QStringLiteral("RBBakiye%1").arg(i).toLatin1().constData(),
                                                      QString::fromUtf8(bakiyeler[i]));
            bl->addWidget(RBBakiye[i]);
        }
        RBBakiye[0]->setChecked(true);
        sl->addWidget(GBBakiyeDurumu);
    } else {
        // Same order as the field names in the stock branch of BTNSolBulClick: StokAdi, Barkod,
        // StokKoduTXT.
        for (auto [ad, metin, secili] : {std::tuple{"CBAraStokAdi", "Stok Adı Ara", true},
                                        std::tuple{"CBAraBarkod", "Barkod Ara", false},
                                        std::tuple{"CBAraStokKodu", "Stok Kodu Ara", false}})
            CBAraAlanlari << kutu(ad, metin, secili);
        CBSikKullanilan = kutu("CBSikKullanilan", "Sık Kullanılan Stok Kartlarını Listele", false);
        CBEski = kutu("CBEski", "Eski Stokları Göster", false);
    }
    PnlAramaSecenek->setVisible(false);
    connect(CBAramaGenislet, &QCheckBox::toggled, PnlAramaSecenek, &QWidget::setVisible);

    cxSol = vn::ui::named<vn::ui::DataGrid>(sol, "cxSol");
    cxSol->setDataset(AdoSol);
    if (cari) {
        GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("FİRMA ADI / ÜNVANI"), 200);
        unvan.summary = vn::ui::SummaryKind::Count;
        unvan.summaryFormat = QStringLiteral("Kayit Sayisi ###");
        cxSol->setColumns({unvan, GridColumn::field(QStringLiteral("Yetkili"), QStringLiteral("  Yetkili adı"), 120)});
    } else {
        GridColumn ad = GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral(" STOK ADI"), 250);
        GridColumn kat = GridColumn::field(QStringLiteral("TTKategoriTreeTXT"), QStringLiteral("Kategori"), 100);
        kat.visible = false;
        cxSol->setColumns({ad, kat});
    }

    auto* l = new QVBoxLayout(sol);
    l->setContentsMargins(0, 0, 0, 0);
    auto* ara = new QHBoxLayout;
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(BTNSolBul);
    l->addLayout(ara);
    l->addWidget(CBAramaGenislet);
    l->addWidget(PnlAramaSecenek);
    if (!cari) {
        EdtSayfaBoyu = vn::ui::named<QSpinBox>(sol, "EdtSayfaBoyu");
        // The lower limit of 1 keeps a page size of zero or less out of the search query.
        EdtSayfaBoyu->setRange(1, 100000);
        EdtSayfaBoyu->setValue(20);
        LblSayfa = vn::ui::named<QLabel>(sol, "LblSayfa", QStringLiteral("1 Sayfa"));
        BTNGeri = vn::ui::named<QPushButton>(sol, "BTNGeri", QStringLiteral("<<"));
        BTNIleri = vn::ui::named<QPushButton>(sol, "BTNIleri", QStringLiteral(">>"));
        auto* s = new QHBoxLayout;
        s->addWidget(new QLabel(QStringLiteral("Listeleme Kayıt Sayısı :"), sol));
        s->addWidget(EdtSayfaBoyu);
        l->addLayout(s);
        auto* sayfa = new QHBoxLayout;
        sayfa->addWidget(BTNGeri);
        sayfa->addWidget(LblSayfa, 1, Qt::AlignCenter);
        sayfa->addWidget(BTNIleri);
        l->addLayout(sayfa);
        connect(BTNGeri, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNGeriClick);
        connect(BTNIleri, &QPushButton::clicked, this, &TFrmStokHareketCari::BTNIleriClick);
    }
    l->addWidget(cxSol, 1);
}

// Defines the row columns for both sides and then, for accounts only, the editing rules and the
// dataset handlers. The handlers are what tie typing, lookup, posting and refreshing together, so
// they take effect for every way a row is changed, be it the grid, the barcode box or a button.
void TFrmStokHareketCari::gridKur()
{
    const bool cari = m_taraf == SHTCari;
    QList<GridColumn> k;
    GridColumn islem = GridColumn::field(QStringLiteral("IslemKodu"), QStringLiteral("İşlem Türü"), 85);
    // The stored codes are 0 for a sale and 1 for a purchase, the same values that CmbIslemYonu
    // and stokSecVeEkle use.
    islem.choices = {{0, QStringLiteral("MAL-SATIŞ ")}, {1, QStringLiteral("MAL-ALIŞ")}};
    k << islem;
    if (!cari)
        k << GridColumn::field(QStringLiteral("HSB_ChUnvan"), QStringLiteral("Cari Adı / Ünvanı"), 170);
    k << GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 110)
      << GridColumn::field(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 110)
      << GridColumn::field(QStringLiteral("StokKoduTXT"), QStringLiteral("Stok Kodu"), 90);
    GridColumn ad = GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 180);
    // The drop-down is filled on demand from the text typed so far. KontrolData may be null, in
    // which case the list is left as it is.
    if (cari)
        ad.pickList = [](QComboBox* cb) {
            if (KontrolData)
                KontrolData->fnkComboBoxStokKart(cb, QStringLiteral("StokAdi"), vn::db::DataType::String,
                                                 QStringLiteral("StokID"), cb->currentText());
        };
    k << ad;
    // These names are no dataset fields; the buttonClicked handler below compares against them, so
    // both places must change together.
    if (cari)
        k << GridColumn::button(QStringLiteral("BTNStokDegistirKolon"), QStringLiteral("Stok Değiştir "), 90)
          << GridColumn::button(QStringLiteral("BTNStokBilgi"), QStringLiteral("Stok Bilgisini Göster"), 135);
    GridColumn miktar = GridColumn::field(QStringLiteral("Miktar"), QStringLiteral("Miktar"), 70);
    miktar.summary = vn::ui::SummaryKind::Sum;
    miktar.summaryFormat = QStringLiteral("###,###,##0.00");
    GridColumn fiyat = GridColumn::field(QStringLiteral("BFiyat"), QStringLiteral("Birim Fiyat"), 85);
    fiyat.summary = vn::ui::SummaryKind::Sum;
    fiyat.summaryFormat = QStringLiteral("###,###,##0.00");
    k << miktar << GridColumn::field(QStringLiteral("StokBirim"), QStringLiteral("Birim"), 50) << fiyat;
    if (cari)
        k << GridColumn::button(QStringLiteral("BTNFiyatSec"), QStringLiteral("..."), 25);
    for (int i = 1; i <= 5; ++i)
        k << GridColumn::field(QStringLiteral("IskOran%1").arg(i), QStringLiteral("%1.İsk%").arg(i), 45);
    GridColumn ara = GridColumn::field(QStringLiteral("HSBAraToplam"), QStringLiteral("Ara Toplam"), 90);
    GridColumn kdv = GridColumn::field(QStringLiteral("HSBKdvTutar"), QStringLiteral("KDV Tutar"), 80);
    GridColumn net = GridColumn::field(QStringLiteral("HSBNetTutar"), QStringLiteral("Top Fiyat"), 90);
    // The three amounts cannot be typed into; each shows its sum in the footer.
    for (GridColumn* c : {&ara, &kdv, &net}) {
        c->readOnly = true;
        c->summary = vn::ui::SummaryKind::Sum;
        c->summaryFormat = QStringLiteral("###,###,##0.00");
    }
    k << ara << GridColumn::field(QStringLiteral("KDVOran"), QStringLiteral("KDV %"), 50) << kdv
      << GridColumn::field(QStringLiteral("KdvDahil"), QStringLiteral("KDV Dahil"), 60) << net;
    GridColumn depo = GridColumn::field(QStringLiteral("HSB_DepoAdi"), cari ? QStringLiteral("Depo Adı") : QStringLiteral("DEPO ADI"), 120);
    // The names come from the already open AdoDepo, so dropping the list down runs no query. Only
    // the name is chosen here; onFieldChange then finds the matching DepoID.
    if (cari)
        depo.pickList = [this](QComboBox* cb) {
            cb->clear();
            if (!AdoDepo->isOpen())
                return;
            for (int r = 0; r < AdoDepo->recordCount(); ++r)
                cb->addItem(AdoDepo->valueAt(r, AdoDepo->field(QStringLiteral("DepoAdi")).index()).toString());
        };
    k << depo << GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 180);
    const TProgramAyarlari& ayar = ProgramAyari();
    const QString ekAlan[5] = {ayar.edtStok_EkAlan1, ayar.edtStok_EkAlan2, ayar.edtStok_EkAlan3, ayar.edtStok_EkAlan4,
                               ayar.edtStok_EkAlan5};
    // The title comes from the program settings, and an empty setting falls back to a numbered
    // one: with edtStok_EkAlan3 empty, the third column reads "Ek Alan 3". The array is indexed
    // from 0 and the fields from 1, hence i - 1. The columns start hidden.
    for (int i = 1; i <= 5; ++i) {
        GridColumn e = GridColumn::field(QStringLiteral("stok_ekalan%1").arg(i),
                                         ekAlan[i - 1].isEmpty() ? QStringLiteral("Ek Alan %1").arg(i) : ekAlan[i - 1], 80);
        e.visible = false;
        k << e;
    }
    cxStokHareket->setColumns(k);
    // Everything below serves editing, so the stock side ends here without any of the dataset
    // handlers.
    if (!cari)
        return;

    // Only rows whose HareketTurKodu is 1 can be edited in the grid. Others can be listed too,
    // such as the rows of kind 3 that FaturayaGit opens through their invoice. If the field is
    // absent the row counts as not editable.
    cxStokHareket->setRowEditable([this](int satir) {
        vn::db::Field* f = AdoHareket->findField(QStringLiteral("HareketTurKodu"));
        return f && AdoHareket->valueAt(satir, f->index()).toInt() == 1;
    });
    cxStokHareket->setEnterHandler([this](const QString& kolon) { return GridEnter(kolon); });
    connect(cxStokHareket, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& kolon, int) {
        if (kolon == QLatin1String("BTNStokDegistirKolon"))
            BTNStokDegistirClick();
        else if (kolon == QLatin1String("BTNStokBilgi"))
            StokBilgisiniGoster();
        else if (kolon == QLatin1String("BTNFiyatSec"))
            FiyatSec();
    });
    // Lets eventFilter see the focus entering the list, which is how an empty list gets its first
    // row.
    cxStokHareket->view()->installEventFilter(this);

    // Runs for each appended row, whoever appends it. The general defaults, with the account from
    // solID() and the depots of AdoDepo, are set first, so the values below win where both write
    // the same field. Callers that want another direction must set IslemKodu after append().
    AdoHareket->onNewRecord = [this](Dataset& ds) {
        YeniStokHareketDegerleri(ds, solID(), AdoDepo);
        ds.field(QStringLiteral("IslemKodu")).setValue(CmbIslemYonu->currentIndex() == 1 ? 1 : 0);
        ds.field(QStringLiteral("KDVOran")).setValue(18);
        for (int i = 1; i <= 5; ++i)
            ds.field(QStringLiteral("IskOran%1").arg(i)).setValue(0);
        ds.field(QStringLiteral("IskontoTutar")).setValue(0);
    };
    // The last check before a row is stored, reached by every post. On refusal the reason is shown
    // here and Abort stops the post, so Kaydet() gets false and its caller does not move on to
    // another row.
    AdoHareket->beforePost = [this](Dataset& ds) {
        const TSonuc s = StokHareketCariHazirla(AktifBaglam(), ds);
        if (!s) {
            SonucGoster(s);
            throw vn::db::Abort();
        }
    };
    AdoHareket->afterPost = [this](Dataset&) { kaydedildi(); };
    // Enables the save button as soon as a row is edited or added, however that began. With a
    // read-only right it stays disabled. Disabling after a save is the work of kaydedildi().
    connect(AdoHareket, &Dataset::stateChanged, this, [this](vn::db::DatasetState s) {
        if (s == vn::db::DatasetState::Edit || s == vn::db::DatasetState::Insert)
            BTNKaydet->setEnabled(!m_saltOkunur);
    });
    // Turns a typed value into a full selection: a barcode, code or name looks up the card, and a
    // depot name sets its ID. While m_ariyor is true, the change comes from code that is already
    // filling the row and must not start this again.
    AdoHareket->onFieldChange = [this](vn::db::Field& f) {
        if (m_ariyor)
            return;
        const QString ad = f.name();
        if (ad == QLatin1String("Barkod") || ad == QLatin1String("StokKoduTXT") || ad == QLatin1String("StokAdi"))
            stokAra(ad, f.value().toString());
        else if (ad == QLatin1String("HSB_DepoAdi") && AdoDepo->isOpen() &&
                 AdoDepo->locate(QStringLiteral("DepoAdi"), f.value())) {
            // The two assignments below raise onFieldChange themselves, so the flag is held around
            // them. DepoID is taken from the AdoDepo row that locate has just made current; a name
            // not found there leaves DepoID unchanged.
            m_ariyor = true;
            AdoHareket->field(QStringLiteral("DepoID")).setValue(AdoDepo->value(QStringLiteral("DepoID")));
            AdoHareket->field(QStringLiteral("DepoAdi")).setValue(f.value());
            m_ariyor = false;
        }
    };
}

// Looks up a card by one field and lets the result fill the current row. The flag covers the whole
// call because a card field written by the lookup would otherwise arrive in onFieldChange and
// start a second lookup. Cleared text starts no search and leaves the rest of the row as it was.
void TFrmStokHareketCari::stokAra(const QString& alan, const QString& metin)
{
    if (metin.isEmpty())
        return;
    m_ariyor = true;
    StokBulVeyaSec(alan, metin, kShpModul, *AdoHareket);
    m_ariyor = false;
}

// Prepares and fills the window in a fixed order. The depots are opened first because new rows and
// the depot list read them, and the dates are set before the listing because Filtre() reads them.
// The left search must come before BTNListeleClick, which does nothing while AdoSol is closed.
void TFrmStokHareketCari::FormShow()
{
    if (KontrolData)
        KontrolData->fnkAcDepoListele(*AdoDepo);
    const TStokHareketCariFiltresi f = StokHareketCariVarsayilan(m_taraf, QDate::currentDate());
    CBTarihAralik->setChecked(true);
    EdtBaslaTarih->setDate(f.Basla);
    EdtBitisTarih->setDate(f.Bitis);
    // Each side has its own layout file because the column sets differ. FormClose must write to
    // the same names that are read here.
    const QString ini = Duzenlenebilir() ? QStringLiteral("cxStokHareketCari1.ini") : QStringLiteral("cxStokHareketStok1.ini");
    TGridYardimci::CxIniKaydetYukle(*cxStokHareket, ini, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxStokHareket, Duzenlenebilir() ? ITDuzelEkle : ITSaltOkunur);
    TGridYardimci::CxDuzenleme(*cxSol, ITSaltOkunur);
    const TProgramAyarlari& ayar = ProgramAyari();
    cxStokHareket->setColumnFormat(QStringLiteral("Miktar"), ayar.EdtSayiFormatMiktar);
    for (const char* a : {"BFiyat", "HSBAraToplam", "HSBKdvTutar", "HSBNetTutar"})
        cxStokHareket->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    SayfaNo = 1;
    BTNSolBulClick();
    BTNListeleClick();
    // Has to follow the CxDuzenleme call above, which makes the grid editable; in the other order
    // that call would undo the read-only state.
    yetkiUygula();
    cxSol->setFocus();
}

// Settles a pending row before closing. Yes tries to store it; a row still being edited after
// that, because the answer was No or the save was refused, is cancelled. The result is true in
// each case, so this method does not hold the window open.
bool TFrmStokHareketCari::FormCloseQuery()
{
    if (Duzenlenebilir() && AdoHareket->isOpen() && AdoHareket->isEditing()) {
        if (Dialogs::yesNo(QString(), QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?")))
            Kaydet();
        if (AdoHareket->isEditing())
            AdoHareket->cancel();
    }
    return true;
}

void TFrmStokHareketCari::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxStokHareket,
                                    Duzenlenebilir() ? QStringLiteral("cxStokHareketCari1.ini")
                                                     : QStringLiteral("cxStokHareketStok1.ini"),
                                    QStringLiteral("KAYDET"));
}

// The key of the current left row, CariID or StokID by side. 0 means that the list is closed or
// empty, which is why callers that add rows test for a value above 0.
int TFrmStokHareketCari::solID() const
{
    if (!AdoSol->isOpen() || AdoSol->isEmpty())
        return 0;
    return AdoSol->value(m_taraf == SHTCari ? QStringLiteral("CariID") : QStringLiteral("StokID")).toInt();
}

// Reads the user's right once, when the window is shown, and keeps it in m_saltOkunur for the
// buttons, the grid and the quick checks. The writing paths ask again through yazilabilir().
void TFrmStokHareketCari::yetkiUygula()
{
    if (!Duzenlenebilir())
        return;
    m_saltOkunur = AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStokHareket")) == QLatin1String("SALTOKUNUR");
    for (QPushButton* b : {BTNYeni, BTNStokDegistir, BTNSil, BTNKaydet})
        b->setEnabled(!m_saltOkunur);
    // Narrows what the loop has just done for this button: the right alone is not enough, a row
    // must also be under edit.
    BTNKaydet->setEnabled(!m_saltOkunur && AdoHareket->isEditing());
    if (m_saltOkunur)
        TGridYardimci::CxDuzenleme(*cxStokHareket, ITSaltOkunur);
}

// Asks for the right at the moment of writing and shows the reason when it is refused. Unlike
// m_saltOkunur, the answer is not remembered, so a right changed while the window is open takes
// effect here.
bool TFrmStokHareketCari::yazilabilir()
{
    return SonucGoster(StokHareketYazilabilir(AktifBaglam()));
}

// Runs the left search from the option boxes, then refreshes the header and the balance. It uses
// SayfaNo as it finds it, so callers set the page first. The movement rows are not listed here:
// that follows from the row watcher set in kur() or, at the start, from FormShow.
void TFrmStokHareketCari::BTNSolBulClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    AdoSol->close();
    AdoSol->setConnection(b.baglanti);
    if (m_taraf == SHTCari) {
        TCariAramaSecenekleri s;
        s.AraBul = EdtAraBul->text();
        // Pairs each option with a check box by position, in the order in which solKur() created
        // them; a ticked box 4, for example, sets AraCariKodu.
        bool* alanlar[6] = {&s.AraYetkili, &s.AraUnvan, &s.AraSehir, &s.AraIlce, &s.AraCariKodu, &s.AraAdres};
        for (int i = 0; i < 6; ++i)
            *alanlar[i] = CBAraAlanlari[i]->isChecked();
        s.SikKullanilan = CBSikKullanilan->isChecked();
        s.EskiCarileriGoster = CBEski->isChecked();
        s.DevirCariHesapGoster = true;
        // Of the four buttons one is checked at a time, and its index becomes the state: the
        // third, index 2, gives TBakiyeDurumu(2).
        if (GBBakiyeDurumu->isChecked())
            for (int i = 0; i < 4; ++i)
                if (RBBakiye[i]->isChecked())
                    s.BakiyeDurumu = TBakiyeDurumu(i);
        s.EkKosul = TGridYardimci::CxSorguSQLYap(*cxSol);
        const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(b, s, AdoAlanListesi(*AdoSol));
        SonucGoster(q);
        AdoSol->setQuery(q.deger);
    } else {
        TStokAramaSecenekleri s;
        s.AraBul = EdtAraBul->text();
        // Field names by check box position. Only ticked ones are passed on, so AramaAlanlari
        // stays empty when no box is ticked.
        static const char* const alanlar[3] = {"StokAdi", "Barkod", "StokKoduTXT"};
        for (int i = 0; i < 3; ++i)
            if (CBAraAlanlari[i]->isChecked())
                s.AramaAlanlari << QLatin1String(alanlar[i]);
        s.EskiStoklariGoster = CBEski->isChecked();
        s.SikKullanilan = CBSikKullanilan->isChecked();
        s.SayfaBoyu = EdtSayfaBoyu->value();
        s.SayfaNo = SayfaNo;
        s.MiniBakiye = true;
        s.EkKosul = TGridYardimci::CxSorguSQLYap(*cxSol);
        AdoSol->setQuery(TStokSecArama::AramaSQL(s, b.tur, b.onEk, QString()));
    }
    SonucGoster(TFonkDB::Ac(b, *AdoSol));
    if (m_taraf == SHTStok) {
        // Past the last page: back to the first.
        if (AdoSol->isOpen() && AdoSol->isEmpty())
            SayfaNo = 1;
        LblSayfa->setText(QStringLiteral("%1 Sayfa").arg(SayfaNo));
    }
    // Called directly so that a search without results also blanks the labels of the account shown
    // before.
    baslikGoster();
    // Opening the accounts refreshes the balance of the one they show.
    BakiyeYenile();
}

// On page 1 the subtraction gives 0 and max brings it back to 1, so the first page is simply
// listed again.
void TFrmStokHareketCari::BTNGeriClick()
{
    SayfaNo = std::max(1, SayfaNo - 1);
    BTNSolBulClick();
}

// The last page number is not known here, so there is no upper limit; BTNSolBulClick resets
// SayfaNo when the requested page turns out empty.
void TFrmStokHareketCari::BTNIleriClick()
{
    ++SayfaNo;
    BTNSolBulClick();
}

// Fills the header from the current account. Without a row the v helper returns empty text, so the
// labels keep their captions but show no old values.
void TFrmStokHareketCari::baslikGoster()
{
    if (m_taraf != SHTCari)
        return;
    const bool var = AdoSol->isOpen() && !AdoSol->isEmpty();
    const auto v = [&](const char* a) { return var ? AdoSol->value(QLatin1String(a)).toString() : QString(); };
    LblUnvan->setText(v("Unvan"));
    LblYetkili->setText(QStringLiteral("Yetkili Adı : ") + v("Yetkili"));
    LblAdres->setText(QStringLiteral("Adres : ") + v("Adres1") + u' ' + v("Sehir1") + u' ' + v("Ilce1"));
}

// Collects the current selection and filter controls into one value. The dates are passed even
// when the range is unticked; TarihAralik says whether they apply. ID is 0 when nothing is
// selected on the left.
TStokHareketCariFiltresi TFrmStokHareketCari::Filtre() const
{
    TStokHareketCariFiltresi f;
    f.Taraf = m_taraf;
    f.ID = solID();
    f.FaturaHareketleri = CBFaturaHareketleri->isChecked();
    f.IslemTuru = RBIslemTuru[1]->isChecked() ? SHISatis : RBIslemTuru[2]->isChecked() ? SHIAlis : SHITumu;
    f.TarihAralik = CBTarihAralik->isChecked();
    f.Basla = EdtBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    return f;
}

// Reloads the totals and the rows for the current selection. Both queries are built from the same
// copy of the filter, so the totals describe the rows shown. A row still under edit is cancelled,
// not stored, so a caller that wants to keep it must run Kaydet() first.
void TFrmStokHareketCari::BTNListeleClick()
{
    if (!AdoSol->isOpen())
        return;
    vn::ui::WaitCursor imlec;
    if (AdoHareket->isEditing())
        AdoHareket->cancel();
    const TStokHareketCariFiltresi f = Filtre();
    const TBaglam b = AktifBaglam();
    AdoToplam->close();
    AdoToplam->setConnection(b.baglanti);
    AdoToplam->setQuery(StokHareketCariToplamSQL(f, b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoToplam));
    AdoHareket->close();
    AdoHareket->setConnection(b.baglanti);
    AdoHareket->setQuery(StokHareketCariSQL(f, b.onEk, b.tur));
    AdoHareket->setBackgroundFetch(500);
    SonucGoster(TFonkDB::Ac(b, *AdoHareket));
    // Remembered whether or not the query succeeded, so the row watcher in kur() does not repeat
    // the listing for the same key.
    m_listelenen = f.ID;
    toplamGoster();
    // An account without rows is ready for typing at once.
    if (Duzenlenebilir() && !m_saltOkunur && f.ID > 0 && AdoHareket->isOpen() && AdoHareket->isEmpty())
        AdoHareket->append();
}

// Writes the totals in the amount format of the settings, showing zero when AdoToplam is closed or
// empty. Incoming stock (GirStokTutar) is the purchase total and outgoing stock (CikStokTutar) the
// sale total.
void TFrmStokHareketCari::toplamGoster()
{
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    const auto toplam = [&](const char* a) {
        const double v = AdoToplam->isOpen() && !AdoToplam->isEmpty() ? AdoToplam->value(QLatin1String(a)).toDouble() : 0.0;
        return vn::ui::formatFloat(bicim, v);
    };
    LblAlisToplami->setText(toplam("GirStokTutar"));
    LblSatisToplami->setText(toplam("CikStokTutar"));
}

// Reads the balance of the current account under the current filter. It does so twice on purpose:
// once as a value for the labels and once into AdoBakiye, which Yazdir hands to the report. Both
// use the same ID and filter, so screen and print agree. Stock cards have no balance here.
void TFrmStokHareketCari::BakiyeYenile()
{
    if (m_taraf != SHTCari)
        return;
    const TBaglam b = AktifBaglam();
    const TStokHareketCariFiltresi f = Filtre();
    const TDegerSonuc<TStokHareketBakiye> k = StokHareketBakiyeOku(b, f.ID, f);
    SonucGoster(k);
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    LblBorcB->setText(vn::ui::formatFloat(bicim, k.deger.BorcBakiye()));
    LblAlacakB->setText(vn::ui::formatFloat(bicim, k.deger.AlacakBakiye()));
    LblBakiyeDurum->setText(k.deger.Durum());
    // The prints read the same values as a dataset.
    AdoBakiye->close();
    AdoBakiye->setConnection(b.baglanti);
    AdoBakiye->setQuery(StokHareketBakiyeSQL(f.ID, f, b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoBakiye));
}

// Called through afterPost, so it follows every successful save, whatever caused it. Only the
// totals, the stock limit check and the balance are refreshed. The rows are not queried again,
// which keeps the current position for the user who goes on typing.
void TFrmStokHareketCari::kaydedildi()
{
    BTNKaydet->setEnabled(false);
    const TBaglam b = AktifBaglam();
    AdoToplam->close();
    AdoToplam->setQuery(StokHareketCariToplamSQL(Filtre(), b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoToplam));
    toplamGoster();
    FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(*AdoHareket, kShpModul, this);
    BakiyeYenile();
}

// Stores the pending row if there is one. True means that no pending row stands in the way, which
// includes having nothing to store and having dropped an empty new row; it does not prove that
// something was written. False means that the right or the post refused, and callers must then not
// append or move.
bool TFrmStokHareketCari::Kaydet()
{
    if (!Duzenlenebilir() || !AdoHareket->isOpen() || !AdoHareket->isEditing())
        return true;
    // The empty row the desk offers for typing is no row to store.
    if (AdoHareket->state() == vn::db::DatasetState::Insert && AdoHareket->value(QStringLiteral("StokID")).toInt() <= 0) {
        AdoHareket->cancel();
        return true;
    }
    if (!yazilabilir())
        return false;
    // The posting rule runs in beforePost, whatever stores the row.
    if (!AdoHareket->post()) {
        // A post can fail without an error text, for instance after beforePost has already shown
        // its own message, so an empty text is not reported.
        if (!AdoHareket->lastError().isEmpty())
            SonucGoster(TSonuc::Hatali(AdoHareket->lastError()));
        return false;
    }
    return true;
}

// Adds an empty row for typing. The pending row is stored first, and if that is refused nothing is
// added and the user stays on it.
void TFrmStokHareketCari::YeniHareketEkle()
{
    if (!Duzenlenebilir() || m_saltOkunur || !AdoHareket->isOpen() || solID() <= 0)
        return;
    if (!Kaydet())
        return;
    AdoHareket->append();
    cxStokHareket->setFocus();
}

// Adds a complete row from a chosen card, with islemKodu 0 for a sale and 1 for a purchase. It
// asks for confirmation, lets the user pick a card, fills the new row from it and stores it at
// once.
void TFrmStokHareketCari::stokSecVeEkle(int islemKodu)
{
    if (!Duzenlenebilir() || !AdoHareket->isOpen() || solID() <= 0 || !yazilabilir())
        return;
    const QString soru = islemKodu == 0 ? QStringLiteral("STOK SATIŞ HAREKETİ  Eklemek Üzeresiniz.\r Eklemek İstediğinizden Emin misiniz?")
                                        : QStringLiteral("STOK ALIŞ HAREKETİ  Eklemek Üzeresiniz.\r Eklemek İstediğinizden Emin misiniz?");
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), soru))
        return;
    Dataset* sec = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    // Kaydet() stands last in the condition, so the pending row is stored only after a card has
    // really been chosen; when it returns false, no new row is appended.
    if (sec && sec->isOpen() && !sec->isEmpty() && Kaydet()) {
        AdoHareket->append();
        // Set after append() and held until the last field is written, so that filling in the
        // card's barcode, code and name starts no lookup.
        m_ariyor = true;
        // Replaces the direction that onNewRecord took from CmbIslemYonu, since the menu entry
        // decides here.
        AdoHareket->field(QStringLiteral("IslemKodu")).setValue(islemKodu);
        AdoHareket->field(QStringLiteral("IslemTuru")).setValue(islemKodu == 0 ? QStringLiteral("STOK SATIŞ") : QStringLiteral("STOK ALIŞ"));
        SonucGoster(TfonkStok::SecilenStokAktar(*sec, kShpModul, *AdoHareket));
        // Runs after the card transfer, so the price and discounts it writes for this account and
        // card replace anything the transfer put into the same fields.
        SonucGoster(fonkStok->FnkAktarBFiyatIskonto(solID(), sec->value(QStringLiteral("StokID")).toInt(), *AdoHareket));
        m_ariyor = false;
        Kaydet();
    }
    cxStokHareket->setFocus();
}

void TFrmStokHareketCari::StokSatisiYap()
{
    stokSecVeEkle(0);
}

void TFrmStokHareketCari::StokAlisYap()
{
    stokSecVeEkle(1);
}

// Puts another card into the current row. It is limited to rows with HareketTurKodu 1, as in the
// grid. The row is left under edit with the new card; storing it is up to the user or to the next
// action that calls Kaydet().
void TFrmStokHareketCari::BTNStokDegistirClick()
{
    if (!Duzenlenebilir() || m_saltOkunur || !AdoHareket->isOpen() || AdoHareket->isEmpty() ||
        AdoHareket->value(QStringLiteral("HareketTurKodu")).toInt() != 1)
        return;
    Dataset* sec = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    if (!sec || !sec->isOpen() || sec->isEmpty())
        return;
    // edit() is called only from the browsing state, so a row that is still being inserted stays
    // an insert.
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    m_ariyor = true;
    SonucGoster(TfonkStok::SecilenStokAktar(*sec, kShpModul, *AdoHareket));
    // The account is read from the row itself and not from solID(), so the price belongs to the
    // account the row is stored under.
    SonucGoster(fonkStok->FnkAktarBFiyatIskonto(AdoHareket->value(QStringLiteral("CariID")).toInt(),
                                                sec->value(QStringLiteral("StokID")).toInt(), *AdoHareket));
    m_ariyor = false;
}

// Opens the card of the current row and then copies its names back, so that a correction made in
// the card shows in the row. The card opens for any row with a stock, but the copy back needs an
// editable row of kind 1.
void TFrmStokHareketCari::StokBilgisiniGoster()
{
    if (!AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    const int stok = AdoHareket->value(QStringLiteral("StokID")).toInt();
    if (stok <= 0)
        return;
    Dataset* kart = Servis::FnkStokKartIslem(stok, StKartDuzeltme);
    if (!kart || !kart->isOpen() || kart->isEmpty() || !Duzenlenebilir() || m_saltOkunur ||
        AdoHareket->value(QStringLiteral("HareketTurKodu")).toInt() != 1)
        return;
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    m_ariyor = true;
    // Only the descriptive fields are taken over. Price, discounts and quantity stay as entered,
    // because the card is still the same one.
    for (const char* a : {"Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
        AdoHareket->field(QLatin1String(a)).setValue(kart->value(QLatin1String(a)));
    AdoHareket->field(QStringLiteral("HSB_StokAdi")).setValue(kart->value(QStringLiteral("StokAdi")));
    // The card calls these fields EkAlan1 to EkAlan5 and the row stok_ekalan1 to stok_ekalan5. A
    // field that the card dataset does not have is skipped.
    for (int i = 1; i <= 5; ++i)
        if (kart->findField(QStringLiteral("EkAlan%1").arg(i)))
            AdoHareket->field(QStringLiteral("stok_ekalan%1").arg(i)).setValue(kart->value(QStringLiteral("EkAlan%1").arg(i)));
    m_ariyor = false;
}

void TFrmStokHareketCari::FiyatSec()
{
    if (!AdoHareket->isOpen() || AdoHareket->isEmpty() || m_saltOkunur)
        return;
    const int stok = AdoHareket->value(QStringLiteral("StokID")).toInt();
    if (stok <= 0) {
        Dialogs::message(QStringLiteral("Seçilmiş bir stok bulunamadı. Öncelikle Stok Seçin"));
        return;
    }
    const double fiyat = Servis::fnkStokFiyatSec(stok);
    // A result of zero or less counts as no price chosen and leaves the row untouched and out of
    // edit.
    if (fiyat <= 0)
        return;
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    AdoHareket->field(QStringLiteral("BFiyat")).setValue(fiyat);
}

// Saves from the button or F5. The right is asked before the button is disabled, so a refusal
// leaves the button as it was. Rows of a kind other than 1 are not passed to Kaydet().
void TFrmStokHareketCari::BTNKaydetClick()
{
    if (!Duzenlenebilir())
        return;
    if (!yazilabilir())
        return;
    BTNKaydet->setEnabled(false);
    if (AdoHareket->isOpen() && !AdoHareket->isEmpty() && AdoHareket->value(QStringLiteral("HareketTurKodu")).toInt() == 1)
        Kaydet();
}

void TFrmStokHareketCari::BTNAramaClick()
{
    PnlArama->setVisible(!PnlArama->isVisible());
}

void TFrmStokHareketCari::BTNAyarlarClick()
{
    PnlAyarlar->setVisible(!PnlAyarlar->isVisible());
}

// Deletes the current row. A row that was never stored is just cancelled, without a question, as
// there is nothing in the database yet. A stored one needs an ID, kind 1, the right and a
// confirmation, and is removed by its ID through StokHareketCariSil.
void TFrmStokHareketCari::BTNSilClick()
{
    if (!Duzenlenebilir() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    if (AdoHareket->state() == vn::db::DatasetState::Insert) {
        AdoHareket->cancel();
        return;
    }
    const int id = AdoHareket->value(QStringLiteral("CariHareketID")).toInt();
    if (id <= 0 || AdoHareket->value(QStringLiteral("HareketTurKodu")).toInt() != 1)
        return;
    if (!yazilabilir())
        return;
    // The delete acts on the database, not on AdoHareket, so the row disappears from the grid only
    // through the new listing below. That listing also runs when the answer is No.
    if (Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?")))
        SonucGoster(StokHareketCariSil(AktifBaglam(), id, QDateTime::currentDateTime()));
    BTNListeleClick();
    BakiyeYenile();
}

// Turns one scan into one stored row. The sequence is to store the pending row, append, look up
// the barcode, store again and return the focus for the next scan. Blank input or a missing
// account ends it at once.
void TFrmStokHareketCari::EdtBarkodEnter()
{
    const QString metin = EdtBarkod->text().trimmed();
    if (metin.isEmpty() || !AdoHareket->isOpen() || solID() <= 0)
        return;
    // When the pending row cannot be stored, the method leaves before the box is cleared, so the
    // scanned code is still there for another try.
    if (!Kaydet())
        return;
    AdoHareket->append();
    AdoHareket->field(QStringLiteral("IslemKodu")).setValue(CmbIslemYonu->currentIndex() == 1 ? 1 : 0);
    EdtBarkod->clear();
    m_ariyor = true;
    const bool bulundu = StokBulVeyaSec(QStringLiteral("Barkod"), metin, kShpModul, *AdoHareket);
    m_ariyor = false;
    // Stored at once only when a card was found. Otherwise the new row stays open with its
    // defaults, so that the user can complete it by hand.
    if (bulundu && AdoHareket->value(QStringLiteral("StokID")).toInt() > 0)
        Kaydet();
    // The grid takes the focus for the row it shows: the next scan goes here.
    EdtBarkod->setFocus();
    // A zero timer runs after the events already waiting, so this second call wins over a focus
    // change the grid has queued. EdtBarkod is the context object, so the call is dropped if the
    // box is destroyed first.
    QTimer::singleShot(0, EdtBarkod, [this] { EdtBarkod->setFocus(); });
}

// Decides where Enter leads from the given column. The jumps to the quantity are tested first,
// then the column that ends a row, then the plain step to the next cell. Every path returns true,
// telling the grid that Enter has been dealt with.
bool TFrmStokHareketCari::GridEnter(const QString& kolon)
{
    if (CBBarkodMiktar->isChecked() && kolon == QLatin1String("Barkod")) {
        cxStokHareket->focusColumn(QStringLiteral("Miktar"));
        return true;
    }
    if (CBKodMiktar->isChecked() && kolon == QLatin1String("StokKoduTXT")) {
        cxStokHareket->focusColumn(QStringLiteral("Miktar"));
        return true;
    }
    // This is the end of a row: it has to be stored before leaving it, and a refused save keeps
    // the cursor where it is.
    if (kolon == CmbAltSatir->currentData().toString()) {
        if (!Kaydet())
            return true;
        // On the last row a new one is appended, otherwise the cursor moves down: record 5 of 5
        // appends, record 3 of 5 goes on to the next.
        if (AdoHareket->recNo() >= AdoHareket->recordCount())
            AdoHareket->append();
        else
            AdoHareket->next();
        // Set after the row change, so that the starting column is focused in the new row and not
        // in the one just stored.
        cxStokHareket->focusColumn(CmbBaslaKolon->currentData().toString());
        return true;
    }
    cxStokHareket->moveToNextCell();
    return true;
}

// Watches two widgets: the barcode box for keys and the list view for focus. Everything not
// swallowed goes on to the base class, which has to see it for its own key handling.
bool TFrmStokHareketCari::eventFilter(QObject* o, QEvent* e)
{
    // The barcode box reads the right at every key.
    if (o == EdtBarkod && e->type() == QEvent::KeyPress && Duzenlenebilir()) {
        // Calls the rule directly instead of yazilabilir(), because only an outright refusal
        // should block typing; a result of another type lets the key through. Returning true
        // swallows the key, so the character does not reach the box.
        if (StokHareketYazilabilir(AktifBaglam()).tur == TSonuc::Red) {
            Dialogs::message(kStokHareketYetkiYok);
            return true;
        }
    }
    // Entering an empty list adds a row.
    if (o == cxStokHareket->view() && e->type() == QEvent::FocusIn && Duzenlenebilir() && !m_saltOkunur &&
        AdoHareket->isOpen() && AdoHareket->isEmpty() && solID() > 0)
        AdoHareket->append();
    return vn::ui::Form::eventFilter(o, e);
}

// Opens the invoice behind a row on double click. Only rows with HareketTurKodu 3 and a FaturaID
// of at least 1 have one. A row under edit is left alone, since the new listing afterwards would
// cancel the edit.
void TFrmStokHareketCari::FaturayaGit()
{
    if (!AdoHareket->isOpen() || AdoHareket->isEmpty() || AdoHareket->isEditing())
        return;
    const int fatura = AdoHareket->value(QStringLiteral("FaturaID")).toInt();
    if (fatura < 1 || AdoHareket->value(QStringLiteral("HareketTurKodu")).toInt() != 3)
        return;
    // Kept before the invoice opens, because BTNListeleClick rebuilds the rows and loses the
    // position; locate then returns to the same row if it is still listed.
    const int id = AdoHareket->value(QStringLiteral("CariHareketID")).toInt();
    Servis::faturaEkleDuzelt(fatura, 0, AdoHareket->value(QStringLiteral("IslemKodu")).toInt(), FIYDuzelt);
    BTNListeleClick();
    AdoHareket->locate(QStringLiteral("CariHareketID"), id);
}

// Prints template baski, 0 to 2, for the current side. Nothing happens when the number is out of
// range, the report window does not exist or the rows are closed.
void TFrmStokHareketCari::Yazdir(int baski)
{
    if (baski < 0 || baski > 2 || !FrmYazdirDizayn || !AdoHareket->isOpen())
        return;
    const bool cari = m_taraf == SHTCari;
    // Switched on here and off again at the end. The second call stands outside the LoadFromFile
    // test, so the dataset is restored even when the template cannot be loaded.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokHareket, *AdoHareket, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(cari ? CariBaskilar[baski] : StokBaskilar[baski]))) {
        // The report takes an expression, so the date must arrive as a quoted text: 5 March 2024
        // becomes '05.03.2024 ', including the blank before the closing quote.
        const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
        if (cari) {
            // The templates address their data by these names, and the two sides use different
            // ones, so a renamed entry no longer matches its template.
            FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokHar_StHarList"), AdoHareket);
            FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokHar_CariList"), AdoSol);
            FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokHar_CariBakiye"), AdoBakiye);
            FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("StokHar_StokBakiye"), AdoToplam);
        } else {
            FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("stharst_StokKart"), AdoSol);
            FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("stharst_stokHareket"), AdoHareket);
        }
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtBaslaTarih->date()));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtBitisTarih->date()));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokHareket, *AdoHareket, QString(), false);
}

void TFrmStokHareketCari::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
