/*
 * Builds the main window's four lower tabs (cash boxes, movements falling due, agenda, today's
 * cash flow) and fills each when it is opened. The constructor only makes widgets, datasets and
 * connections; btnAltTabBaslat() then moves the tab control into the main window and runs the
 * first listings. After that a tab change goes through tabDegisti() to that tab's listing, which
 * sets a fresh query and opens it through FonkDB, if there is one, for the bound grid. A news
 * request waits in a flag until the cash tab shows, and ends in haberBitti().
 */
#include "shell/AltTablar.h"
#include "core/ui/SonucGoster.h"

#include "accounts/FAjandaMain.h"
#include "accounts/VadeliHareketler.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "shell/AltTablarKurali.h"
#include "shell/FrmAnaForm.h"
#include "shell/HaberTarayici.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateNavigator.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shared pointer to this window; the destructor clears it when it still points to the object being
// destroyed.
TfrmAltTablar* frmAltTablar = nullptr;

namespace {

// The grid cell of one tile. The view lays tiles out by it, the column count divides by it, and
// the delegate's size hint stays 6 pixels below it so that neighbours do not touch.
constexpr int kKutuGenislik = 250;
constexpr int kKutuYukseklik = 80;
constexpr int kKutuResim = 50;
constexpr int kKutuKimlik = Qt::UserRole;       // the box id ("location text")
constexpr int kKutuDurum = Qt::UserRole + 1;    // DurumTXT

const QString kKasaSekmesi = QStringLiteral(" Kasa Durumu  ");
const QString kVadeSekmesi = QStringLiteral(" Vadesi Gelen Borç/Alacaklar ");
const QString kAjandaSekmesi = QStringLiteral(" Ajanda  ");
const QString kNakitSekmesi = QStringLiteral(" Nakit Akışı (Bugün) ");

// A cash box tile: a picture of the state on the left, the box's name and balance beside it.
class TKasaKutusuCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kKutuGenislik - 6, kKutuYukseklik - 6};
    }

    // Draws one tile from two model roles: the state text picks the colour and the display text
    // holds the caption. EKSİK is red, BOŞ grey and any other text green, so a new state would
    // show as green until it is added here.
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = opt.rect.adjusted(2, 2, -2, -2);
        const bool secili = opt.state & QStyle::State_Selected;
        const bool ustunde = opt.state & QStyle::State_MouseOver;
        p->setPen(QPen(secili ? QColor(0x31, 0x6A, 0xC5) : QColor(0x9C, 0xB4, 0xD8), secili ? 2 : 1));
        p->setBrush(ustunde || secili ? QColor(0xEA, 0xF1, 0xFB) : QColor(0xF7, 0xF9, 0xFC));
        p->drawRoundedRect(r, 6, 6);
        const QString durum = index.data(kKutuDurum).toString();
        const QColor renk = durum == QLatin1String("EKSİK")  ? QColor(0xC0, 0x39, 0x2B)
                            : durum == QLatin1String("BOŞ") ? QColor(0x95, 0xA5, 0xA6)
                                                              : QColor(0x27, 0xAE, 0x60);
        // The circle is 50 - 12 = 38 pixels wide and centred in height: in a frame 70 pixels high,
        // (70 - 50 + 12) / 2 leaves 16 above and 16 below.
        const QRect resim(r.left() + 6, r.top() + (r.height() - kKutuResim + 12) / 2, kKutuResim - 12, kKutuResim - 12);
        p->setPen(Qt::NoPen);
        p->setBrush(renk);
        p->drawEllipse(resim);
        QFont f = opt.font;
        f.setBold(true);
        f.setPointSize(13);
        p->setFont(f);
        p->setPen(Qt::white);
        p->drawText(resim, Qt::AlignCenter, QStringLiteral("₺"));
        // A text document is used because the caption mixes two font sizes, which a plain drawText
        // cannot do.
        QTextDocument metin;
        QFont yazi = opt.font;
        yazi.setPointSize(10);
        metin.setDefaultFont(yazi);
        // The caption's font sizes are points, not the 1..7 steps of HTML.
        static const QRegularExpression boy(QStringLiteral("<font size=\"(\\d+)\">"));
        // Turns a size of 15 in the caption's font tag into a style of 15pt. The pattern matches
        // only the exact form that KasaKutusuMetni() writes, so the two must be changed together.
        metin.setHtml(index.data(Qt::DisplayRole).toString().replace(boy, QStringLiteral("<font style=\"font-size:\\1pt\">")));
        metin.setTextWidth(r.width() - kKutuResim - 6);
        // Moves the origin to the right of the picture and centres the caption by its laid-out
        // height, which is known only after the text width is set. The restore() below undoes the
        // shift for the next tile.
        p->translate(r.left() + kKutuResim, r.top() + (r.height() - metin.size().height()) / 2);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The document paints with its context's palette and not with the painter's pen, so the
        // state's colour, darkened, has to be set here.
        ctx.palette.setColor(QPalette::Text, renk.darker(150));
        metin.documentLayout()->draw(p, ctx);
        p->restore();
    }
};

// Auto-default is off so that Enter pressed elsewhere in a dialog does not press one of these
// buttons.
QPushButton* altTabDugmesi(QWidget* ebeveyn, const char* ad, const QString& metin)
{
    auto* b = vn::ui::named<QPushButton>(ebeveyn, ad, metin);
    b->setAutoDefault(false);
    return b;
}

// Called at the start of a listing and not in the constructor, so a changed amount format in the
// settings takes effect the next time the tab is listed.
void altTabTutarBicimi(vn::ui::DataGrid* grid, const QStringList& alanlar)
{
    for (const QString& a : alanlar)
        grid->setColumnFormat(a, ProgramAyari().EdtSayiFormatTutar);
}

// Without bicim the column keeps the display format it was made with; the amount columns rely on
// that and get theirs from altTabTutarBicimi().
vn::ui::GridColumn altTabSutun(const char* alan, const QString& baslik, int genislik = 100, const char* bicim = nullptr)
{
    vn::ui::GridColumn c = vn::ui::GridColumn::field(QString::fromLatin1(alan), baslik, genislik);
    if (bicim)
        c.displayFormat = QString::fromLatin1(bicim);
    return c;
}

}  // namespace

TfrmAltTablar::TfrmAltTablar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmAltTablar"));
    // The store asks for the context on each call instead of keeping the one of this moment,
    // because this window may be built before there is a connection.
    AjandaDepo.Baglam = [] { return AktifBaglam(); };
    AjandaDepo.HataBildir = [](const TSonuc& s) { SonucGoster(s); };
    setWindowTitle(QStringLiteral("Alt Tablar"));
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    AltTablarNew = vn::ui::named<QTabWidget>(this, "AltTablarNew");
    // A second handle to the tab control for the destructor, needed because btnAltTabBaslat()
    // gives the control another parent.
    m_sayfalar = AltTablarNew;
    // One height for every tab, whatever each holds.
    AltTablarNew->setFixedHeight(300);
    ana->addWidget(AltTablarNew);

    // ------------------------------------------------------------ cash status
    TabKasaDurumu = vn::ui::named<QWidget>(AltTablarNew, "TabKasaDurumu");
    {
        auto* h = new QHBoxLayout(TabKasaDurumu);
        h->setContentsMargins(2, 2, 2, 2);
        auto* sol = new QVBoxLayout;
        auto* arac = new QHBoxLayout;
        BTNOdemeTahsilatEkle = altTabDugmesi(TabKasaDurumu, "BTNOdemeTahsilatEkle", QStringLiteral(" ÖDEME TAHSİLAT EKLE   "));
        BTNKasaDefteri = altTabDugmesi(TabKasaDurumu, "BTNKasaDefteri", QStringLiteral(" GÜNLÜK KASA DEFTERİ  "));
        BTNKasaYenile = altTabDugmesi(TabKasaDurumu, "BTNKasaYenile", QStringLiteral(" YENİLE    "));
        arac->addWidget(BTNOdemeTahsilatEkle);
        arac->addWidget(BTNKasaDefteri);
        arac->addWidget(BTNKasaYenile);
        arac->addStretch();
        sol->addLayout(arac);
        LVKasalar = vn::ui::named<QListView>(TabKasaDurumu, "LVKasalar");
        KasaKutulari = new QStandardItemModel(this);
        LVKasalar->setModel(KasaKutulari);
        // A view does not take ownership of its delegate, so the list is made its parent.
        LVKasalar->setItemDelegate(new TKasaKutusuCizici(LVKasalar));
        LVKasalar->setViewMode(QListView::IconMode);
        LVKasalar->setFlow(QListView::LeftToRight);
        LVKasalar->setWrapping(true);
        LVKasalar->setResizeMode(QListView::Adjust);
        LVKasalar->setMovement(QListView::Static);
        LVKasalar->setGridSize(QSize(kKutuGenislik, kKutuYukseklik));
        LVKasalar->setUniformItemSizes(true);
        // Without tracking, entered() would come only while a mouse button is held, and the tile
        // under the pointer would not become the active one.
        LVKasalar->setMouseTracking(true);
        LVKasalar->setEditTriggers(QAbstractItemView::NoEditTriggers);
        LVKasalar->setMinimumHeight(kKutuYukseklik + 8);
        // Room for two rows of tiles, 2 * 80 + 8 = 168 pixels; with more boxes the list scrolls
        // and the grid below keeps its space.
        LVKasalar->setMaximumHeight(2 * kKutuYukseklik + 8);
        // Resizes of the list reach eventFilter(), which widens the cells to fill the row.
        LVKasalar->installEventFilter(this);
        sol->addWidget(LVKasalar);
        adoKasaBakiye = new vn::db::Dataset(nullptr, this);
        adoKasaBakiye->setName(QStringLiteral("adoKasaBakiye"));
        // Worked out for each record from its balance and not read from the database. The tiles
        // use the same KasaDurumTXT(), so grid and tile cannot disagree about a box.
        adoKasaBakiye->addCalculatedField(QStringLiteral("DurumTXT"), vn::db::DataType::String, 10);
        adoKasaBakiye->onCalcFields = [](vn::db::Dataset& ds) {
            ds.field(QStringLiteral("DurumTXT")).setValue(KasaDurumTXT(ds.field(QStringLiteral("TT_KalanTutar")).asFloat()));
        };
        GridKasaBakiye = vn::ui::named<vn::ui::DataGrid>(TabKasaDurumu, "GridKasaBakiye");
        GridKasaBakiye->setColumns({altTabSutun("KasaBankaAdi", QStringLiteral("Kasa Adı"), 220),
                                    altTabSutun("TT_AlacakGiren", QStringLiteral("Giren"), 120),
                                    altTabSutun("TT_BorcCikan", QStringLiteral("Çıkan"), 120),
                                    altTabSutun("TT_KalanTutar", QStringLiteral("Kalan"), 120),
                                    altTabSutun("DurumTXT", QStringLiteral("Durum"), 80)});
        GridKasaBakiye->setDataset(adoKasaBakiye);
        TGridYardimci::CxDuzenleme(*GridKasaBakiye, ITSaltOkunur);
        GridKasaBakiye->setNavigatorVisible(false);
        sol->addWidget(GridKasaBakiye, 1);
        h->addLayout(sol, 1);

        PNLWebHaber = vn::ui::named<QFrame>(TabKasaDurumu, "PNLWebHaber");
        PNLWebHaber->setFrameShape(QFrame::StyledPanel);
        PNLWebHaber->setMinimumWidth(320);
        auto* hv = new QVBoxLayout(PNLWebHaber);
        hv->setContentsMargins(2, 2, 2, 2);
        auto* hust = new QHBoxLayout;
        LBLHaberDurum = vn::ui::named<QLabel>(PNLWebHaber, "LBLHaberDurum");
        LBLHaberDurum->setWordWrap(true);
        BTNWebHaberKapat = altTabDugmesi(PNLWebHaber, "BTNWebHaberKapat", QStringLiteral("X"));
        BTNWebHaberKapat->setFixedWidth(24);
        hust->addWidget(LBLHaberDurum, 1);
        hust->addWidget(BTNWebHaberKapat);
        hv->addLayout(hust);
        hv->addStretch();
        PNLWebHaber->setVisible(false);
        h->addWidget(PNLWebHaber);
    }
    // The tabs must be added in this order: tabDegisti() tells them apart by index, and the start
    // and news code take index 0 for the cash tab.
    AltTablarNew->addTab(TabKasaDurumu, kKasaSekmesi);

    // ------------------------------------------------------------ movements falling due
    TabVadeliHareketler = vn::ui::named<QWidget>(AltTablarNew, "TabVadeliHareketler");
    {
        auto* h = new QHBoxLayout(TabVadeliHareketler);
        h->setContentsMargins(2, 2, 2, 2);
        auto* yan = new QVBoxLayout;
        auto* bilgi1 = new QLabel(QStringLiteral("Bugün vadesi gelen borç/alacak kayıtlarını gösterir."), TabVadeliHareketler);
        auto* bilgi2 = new QLabel(QStringLiteral("Borc/Alacak eklerken vade tarihi belirterek veya senet düzenleyerek burayı "
                                                 "aktif edebilirsiniz. Vade tarihinde uyarı alabilirsiniz."),
                                  TabVadeliHareketler);
        for (QLabel* l : {bilgi1, bilgi2}) {
            l->setWordWrap(true);
            l->setMaximumWidth(200);
            yan->addWidget(l);
        }
        BTNUyariAcKapa = altTabDugmesi(TabVadeliHareketler, "BTNUyariAcKapa", QStringLiteral("Uyarı Aç/Kapa"));
        BTNVadeTekrarListele = altTabDugmesi(TabVadeliHareketler, "BTNVadeTekrarListele", QStringLiteral("TEKRAR LİSTELE"));
        BTNVadeYenile = altTabDugmesi(TabVadeliHareketler, "BTNVadeYenile", QStringLiteral("Yenile"));
        yan->addWidget(BTNUyariAcKapa);
        yan->addWidget(BTNVadeTekrarListele);
        yan->addWidget(BTNVadeYenile);
        yan->addStretch();
        h->addLayout(yan);
        AdoVadeliHareketCH = new vn::db::Dataset(nullptr, this);
        AdoVadeliHareketCH->setName(QStringLiteral("AdoVadeliHareketCH"));
        GridVadeliHareket = vn::ui::named<vn::ui::DataGrid>(TabVadeliHareketler, "GridVadeliHareket");
        GridVadeliHareket->setColumns({altTabSutun("VadeUyariVer", QStringLiteral("UYARI"), 60),
                                       altTabSutun("Tarih", QStringLiteral("Kayıt T."), 90, "dd.MM.yyyy"),
                                       altTabSutun("VadeTarihi", QStringLiteral("Vade T."), 90, "dd.MM.yyyy"),
                                       altTabSutun("HSB_Unvan", QStringLiteral("Firma Adı/Ünvan"), 220),
                                       altTabSutun("Borc", QStringLiteral("Borc"), 110),
                                       altTabSutun("Alacak", QStringLiteral("Alacak"), 110),
                                       altTabSutun("EvrakNo", QStringLiteral("EvrakNo"), 90),
                                       altTabSutun("Aciklama", QStringLiteral("Aciklama"), 240)});
        GridVadeliHareket->setDataset(AdoVadeliHareketCH);
        // Only the warning changes here, through its button: amounts typed
        // into this list would go round the posting rules of the movements.
        TGridYardimci::CxDuzenleme(*GridVadeliHareket, ITSaltOkunur);
        GridVadeliHareket->setNavigatorVisible(false);
        h->addWidget(GridVadeliHareket, 1);
    }
    AltTablarNew->addTab(TabVadeliHareketler, kVadeSekmesi);

    // ------------------------------------------------------------ agenda
    TabAjanda = vn::ui::named<QWidget>(AltTablarNew, "TabAjanda");
    {
        auto* h = new QHBoxLayout(TabAjanda);
        h->setContentsMargins(2, 2, 2, 2);
        auto* yan = new QVBoxLayout;
        // Made without a storage, so it reads no notes yet; btnAcAjanda() connects it on the first
        // listing.
        DateNavigatorAjanda = vn::ui::named<vn::ui::DateNavigator>(TabAjanda, "DateNavigatorAjanda");
        DateNavigatorAjanda->setMaximumWidth(280);
        BTNAjandayaGit = altTabDugmesi(TabAjanda, "BTNAjandayaGit", QStringLiteral("AJANDAYA GİT"));
        yan->addWidget(DateNavigatorAjanda);
        yan->addWidget(BTNAjandayaGit);
        yan->addStretch();
        h->addLayout(yan);
        auto* liste = new QVBoxLayout;
        auto* baslik = new QLabel(QStringLiteral("Ajanda Bugüne Ait Notlar"), TabAjanda);
        QFont f = baslik->font();
        f.setBold(true);
        baslik->setFont(f);
        liste->addWidget(baslik);
        LstAjanda = vn::ui::named<QTreeWidget>(TabAjanda, "LstAjanda");
        LstAjanda->setHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Başlık"), QStringLiteral("Açıklama")});
        LstAjanda->setRootIsDecorated(false);
        LstAjanda->setColumnWidth(0, 150);
        LstAjanda->setColumnWidth(1, 260);
        liste->addWidget(LstAjanda, 1);
        h->addLayout(liste, 1);
    }
    AltTablarNew->addTab(TabAjanda, kAjandaSekmesi);

    // ------------------------------------------------------------ today's cash flow
    TabKasaGunluk = vn::ui::named<QWidget>(AltTablarNew, "TabKasaGunluk");
    {
        auto* v = new QVBoxLayout(TabKasaGunluk);
        v->setContentsMargins(2, 2, 2, 2);
        auto* ust = new QHBoxLayout;
        GRPTarihAraligi = vn::ui::named<QGroupBox>(TabKasaGunluk, "GRPTarihAraligi", QStringLiteral("Tarih Aralığı"));
        // The check box of the group is the date filter's switch: unticked, btnAcKasaGunluk()
        // passes no range at all.
        GRPTarihAraligi->setCheckable(true);
        GRPTarihAraligi->setChecked(true);
        auto* g = new QHBoxLayout(GRPTarihAraligi);
        edtGunlukBas = vn::ui::named<vn::ui::DbDateEdit>(GRPTarihAraligi, "edtGunlukBas");
        edtGunlukBit = vn::ui::named<vn::ui::DbDateEdit>(GRPTarihAraligi, "edtGunlukBit");
        g->addWidget(edtGunlukBas);
        g->addWidget(new QLabel(QStringLiteral("-"), GRPTarihAraligi));
        g->addWidget(edtGunlukBit);
        BTNGunlukTekrarListele = altTabDugmesi(TabKasaGunluk, "BTNGunlukTekrarListele", QStringLiteral("TEKRAR LİSTELE"));
        ust->addWidget(GRPTarihAraligi);
        ust->addWidget(BTNGunlukTekrarListele);
        ust->addStretch();
        v->addLayout(ust);
        AdoKasaGunlukHareket = new vn::db::Dataset(nullptr, this);
        AdoKasaGunlukHareket->setName(QStringLiteral("AdoKasaGunlukHareket"));
        // Holds the readable name of the numeric IslemKodu, so the query has to deliver that field
        // for each record.
        AdoKasaGunlukHareket->addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String, 30);
        AdoKasaGunlukHareket->onCalcFields = [](vn::db::Dataset& ds) {
            ds.field(QStringLiteral("HSBIslemTuru")).setValue(KasaIslemTuruTXT(ds.field(QStringLiteral("IslemKodu")).asInteger()));
        };
        GridKasaGunluk = vn::ui::named<vn::ui::DataGrid>(TabKasaGunluk, "GridKasaGunluk");
        // Alacak stands under GİREN and Borc under ÇIKAN, the same pairing that TT_AlacakGiren and
        // TT_BorcCikan have in the cash status grid. Swapping the two captions would turn the flow
        // round.
        GridKasaGunluk->setColumns({altTabSutun("HSBIslemTuru", QStringLiteral("İŞLEM TÜRÜ"), 130),
                                    altTabSutun("EvrakNo", QStringLiteral("Evrak No"), 90),
                                    altTabSutun("HSB_KasaBankaAdi", QStringLiteral("KASA / BANKA ADI"), 160),
                                    altTabSutun("OdemeTarihi", QStringLiteral("Ödeme T."), 120, "dd.MM.yyyy HH:mm"),
                                    altTabSutun("Aciklama", QStringLiteral("Aciklama"), 220),
                                    altTabSutun("HSB_Unvan", QStringLiteral("CARİ ADI/ÜNVANI"), 200),
                                    altTabSutun("Alacak", QStringLiteral("GİREN"), 110),
                                    altTabSutun("Borc", QStringLiteral("ÇIKAN"), 110)});
        GridKasaGunluk->setDataset(AdoKasaGunlukHareket);
        TGridYardimci::CxDuzenleme(*GridKasaGunluk, ITSaltOkunur);
        GridKasaGunluk->setNavigatorVisible(false);
        v->addWidget(GridKasaGunluk, 1);
    }
    AltTablarNew->addTab(TabKasaGunluk, kNakitSekmesi);

    // Creation: the cash flow's two dates are today.
    edtGunlukBas->setDate(QDate::currentDate());
    edtGunlukBit->setDate(QDate::currentDate());

    // Connected after the tabs were added: adding the first tab already changes the current index,
    // and a listing started there would run before the rest of the window is ready.
    connect(AltTablarNew, &QTabWidget::currentChanged, this, [this](int i) { tabDegisti(i); });
    connect(BTNOdemeTahsilatEkle, &QPushButton::clicked, this, [this] { BTNOdemeTahsilatEkleClick(); });
    connect(BTNKasaDefteri, &QPushButton::clicked, this, [this] { BTNKasaDefteriClick(); });
    connect(BTNKasaYenile, &QPushButton::clicked, this, [this] { btnAcKasaDurumIslem(); });
    connect(BTNWebHaberKapat, &QPushButton::clicked, this, [this] { BTNWebHaberKapatClick(); });
    connect(BTNUyariAcKapa, &QPushButton::clicked, this, [this] { BTNUyariAcKapaClick(); });
    // This button and the next run the same full listing.
    connect(BTNVadeTekrarListele, &QPushButton::clicked, this, [this] { btnAcVadeliHareketlerTab(); });
    connect(BTNVadeYenile, &QPushButton::clicked, this, [this] { btnAcVadeliHareketlerTab(); });
    connect(BTNAjandayaGit, &QPushButton::clicked, this, [this] { BTNAjandayaGitClick(); });
    // activated() comes on a double click and also on Enter, so the keyboard opens the agenda too.
    connect(DateNavigatorAjanda, &QCalendarWidget::activated, this, [this] { DateNavigatorAjandaDblClick(); });
    connect(BTNGunlukTekrarListele, &QPushButton::clicked, this, [this] { btnAcKasaGunluk(); });
    // Pointing at a tile is enough to make its box the active one for BTNOdemeTahsilatEkle;
    // clicking it does the same. Leaving the tiles keeps the last one.
    connect(LVKasalar, &QListView::entered, this, [this](const QModelIndex& i) { edtItemIndexAktif = i.row(); });
    connect(LVKasalar, &QListView::clicked, this, [this](const QModelIndex& i) { edtItemIndexAktif = i.row(); });

    // A replaceable function and not a stored text: the setting is read anew each time an address
    // is built, and is empty when nothing is set.
    HaberSunucusu = [] { return CoreAyarOku(QStringLiteral("HaberSunucusu"), QString()); };
    // Limits one page load. When it runs out, the browser is stopped and the load ends as a
    // failure, by the same path as a failed page.
    m_haberSure.setSingleShot(true);
    connect(&m_haberSure, &QTimer::timeout, this, [this] {
        if (m_haber)
            m_haber->durdur();
        haberBitti(false);
    });
    // Sets the buttons' first state; btnAcKasaDurumIslem() repeats it for services that are
    // installed later.
    servisDugmeleri();
}

TfrmAltTablar::~TfrmAltTablar()
{
    // The browser's widget sits in PNLWebHaber, inside the tab control, so the browser goes first
    // while its parent still exists.
    m_haber.reset();
    // The page control lives in the main window once placed; it goes with this window.
    delete m_sayfalar.data();
    if (frmAltTablar == this)
        frmAltTablar = nullptr;
}

// Integer division with a floor of one: a width of 1040 gives 1020 / 250 = 4 columns, while 200
// gives 0 and is raised to 1, which also keeps the caller from dividing by zero.
int TfrmAltTablar::KasaSutunSayisi(int genislik)
{
    return std::max(1, (genislik - 20) / kKutuGenislik);
}

// Returns 0 when there is no tile at that index, for example while no box is listed.
int TfrmAltTablar::KasaKutusuID(int index) const
{
    const QStandardItem* i = KasaKutulari->item(index);
    return i ? i->data(kKutuKimlik).toInt() : 0;
}

bool TfrmAltTablar::eventFilter(QObject* o, QEvent* e)
{
    // On every resize the tiles take (width - 20) div 250 columns.
    if (o == LVKasalar && e->type() == QEvent::Resize) {
        const int sutun = KasaSutunSayisi(LVKasalar->width());
        // Shares the leftover width among the columns: at 1040 pixels the 4 cells become 1020 / 4
        // = 255 wide. A list narrower than one tile keeps the 250.
        LVKasalar->setGridSize(QSize(std::max(kKutuGenislik, (LVKasalar->width() - 20) / sutun), kKutuYukseklik));
    }
    // The resize is only watched, not consumed, so the list still lays itself out.
    return vn::ui::Form::eventFilter(o, e);
}

void TfrmAltTablar::servisDugmeleri()
{
    // A window of another subsystem that is not installed: the button says so.
    const std::pair<QPushButton*, bool> l[] = {{BTNOdemeTahsilatEkle, Servis::FnkGirenCikanIslem.kurulu()},
                                               {BTNKasaDefteri, Servis::KasaDefteriGoster.kurulu()}};
    // An uninstalled service leaves its button visible but disabled, with the reason as its
    // tooltip.
    for (const auto& [b, var] : l) {
        b->setEnabled(var);
        b->setToolTip(var ? QString() : kServisYok);
    }
}

// Runs the listing of the tab that was opened, so its data is queried again on each visit. The
// indexes are the order of the addTab() calls in the constructor.
void TfrmAltTablar::tabDegisti(int index)
{
    switch (index) {
    case 0:
        btnAcKasaDurumIslem();
        break;
    case 1:
        btnAcVadeliHareketlerTab();
        break;
    case 2:
        btnAcAjanda();
        break;
    case 3:
        btnAcKasaGunluk();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- start

void TfrmAltTablar::btnAltTabBaslat()
{
    // Setting an index that is already current emits nothing, so the listing is called directly in
    // that case. Otherwise the change itself leads to it through tabDegisti(), and the cash status
    // is listed once either way.
    if (AltTablarNew->currentIndex() == 0)
        btnAcKasaDurumIslem();
    else
        AltTablarNew->setCurrentIndex(0);
    if (FrmAnaForm && FrmAnaForm->pnlAltTablar) {
        QWidget* panel = FrmAnaForm->pnlAltTablar;
        // addWidget() gives the control its new parent, so a repeated start finds it in place and
        // does not add it again. The panel must already have a layout.
        if (AltTablarNew->parentWidget() != panel) {
            panel->layout()->setContentsMargins(0, 0, 0, 0);
            panel->layout()->addWidget(AltTablarNew);
        }
        panel->setVisible(true);
    }
    // The agenda is listed even though its tab is closed, so that the note count on the tab and
    // the balloon are there from the start.
    btnAcAjanda();
}

// ---------------------------------------------------------------- cash status

void TfrmAltTablar::btnAcKasaDurumIslem()
{
    servisDugmeleri();
    altTabTutarBicimi(GridKasaBakiye, {QStringLiteral("TT_BorcCikan"), QStringLiteral("TT_AlacakGiren"), QStringLiteral("TT_KalanTutar")});
    // The query is built again each time because the table prefix belongs to the current session.
    adoKasaBakiye->setQuery(KasaDurumuSorgusu(Oturum().TabloOnEki));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*adoKasaBakiye));
    // Comes after the opening because the tiles are read from the same dataset as the grid.
    kasaKutulariniKur();
    if (m_haberBekliyor)
        haberYukle();
}

QString TfrmAltTablar::KasaKutusuMetni(const QString& kasaAdi, double kalan)
{
    // The name is escaped so that characters such as < or & in it stay text and cannot break the
    // caption. Sizes 9 and 15 are points, which the delegate puts into effect.
    return QStringLiteral("<b><font size=\"9\">") + kasaAdi.toHtmlEscaped() + QStringLiteral("</font></b><br>") +
           QStringLiteral("<b><font size=\"15\">") + vn::ui::formatFloat(QStringLiteral("###,###,##0.00"), kalan) +
           QStringLiteral("</font></b>");
}

// Rebuilds the tiles from the records of adoKasaBakiye. A closed dataset, as after a failed query,
// gives no tiles and hides the list.
void TfrmAltTablar::kasaKutulariniKur()
{
    KasaKutulari->clear();
    if (adoKasaBakiye->isOpen()) {
        for (int r = 0; r < adoKasaBakiye->recordCount(); ++r) {
            // Record numbers start at 1 while the loop counts from 0. Moving the record also moves
            // the grid's dataset, which is why first() follows the loop.
            adoKasaBakiye->setRecNo(r + 1);
            const double kalan = adoKasaBakiye->field(QStringLiteral("TT_KalanTutar")).asFloat();
            auto* i = new QStandardItem(KasaKutusuMetni(adoKasaBakiye->field(QStringLiteral("KasaBankaAdi")).asString(), kalan));
            i->setData(adoKasaBakiye->field(QStringLiteral("KasaBankaID")).asInteger(), kKutuKimlik);
            i->setData(KasaDurumTXT(kalan), kKutuDurum);
            i->setEditable(false);
            KasaKutulari->appendRow(i);
        }
        if (adoKasaBakiye->recordCount() > 0)
            adoKasaBakiye->first();
    }
    // Keeps the active tile valid when boxes disappear: index 4 with three tiles left becomes 2.
    // With none left the upper bound would be -1, so it is raised to 0.
    edtItemIndexAktif = std::clamp(edtItemIndexAktif, 0, std::max(0, KasaKutulari->rowCount() - 1));
    LVKasalar->setVisible(KasaKutulari->rowCount() > 0);
}

// Opens the payment window for the active tile's box, or with 0 when there is none, and then lists
// again so that the balances include a new entry. A missing service ends in a message and skips
// the listing.
void TfrmAltTablar::BTNOdemeTahsilatEkleClick()
{
    try {
        Servis::FnkGirenCikanIslem(0, KasaKutusuID(edtItemIndexAktif), KSHarYeniEkle);
    } catch (const TServisYok&) {
        vn::ui::Dialogs::message(kServisYok);
        return;
    }
    btnAcKasaDurumIslem();
}

void TfrmAltTablar::BTNKasaDefteriClick()
{
    // The button is normally disabled without the service; the catch covers a call that gets here
    // all the same.
    try {
        Servis::KasaDefteriGoster(1);
    } catch (const TServisYok&) {
        vn::ui::Dialogs::message(kServisYok);
    }
}

// ---------------------------------------------------------------- news

bool TfrmAltTablar::HaberAdresiVar() const
{
    return !HaberAdresi(HaberSunucusu(), Oturum().VeriTabaniTuru, ProgramBilgi().SurumTXT).isEmpty();
}

// Asks for the news without necessarily loading it. If the cash tab is hidden, the flag stays set
// and the next btnAcKasaDurumIslem() loads the page.
void TfrmAltTablar::btnacWebHaber()
{
    if (!HaberAdresiVar())
        return;  // no address, no fetch
    m_haberBekliyor = true;
    // The page (and the browser with it) loads only while the cash tab shows.
    if (AltTablarNew->currentIndex() == 0 && AltTablarNew->isVisible())
        haberYukle();
}

void TfrmAltTablar::haberYukle()
{
    const QUrl adres = HaberAdresi(HaberSunucusu(), Oturum().VeriTabaniTuru, ProgramBilgi().SurumTXT);
    // Cleared before the checks, so one request leads to one attempt even when there is no address
    // or no browser.
    m_haberBekliyor = false;
    if (adres.isEmpty() || !HaberTarayiciYap)
        return;
    // The browser is made on the first load and used again for later ones. If making it fails,
    // m_haber stays empty and the next request tries again.
    if (!m_haber) {
        m_haber = HaberTarayiciYap(PNLWebHaber);
        if (!m_haber)
            return;
        // Above the panel's stretch, taking the height the stretch had.
        static_cast<QBoxLayout*>(PNLWebHaber->layout())->insertWidget(1, m_haber->widget(), 1);
        m_haber->yuklendi = [this](bool tamam) { haberBitti(tamam); };
    }
    LBLHaberDurum->clear();
    m_haber->widget()->setVisible(true);
    // Started before the page is opened, so that an answer arriving during ac() finds the timer
    // running and can stop it.
    m_haberSure.start(HaberSuresiMs);
    m_haber->ac(adres);
    m_haber->widget()->raise();
}

// The common end of a load, reached from the browser's callback and from the timer. Stopping the
// timer keeps it from reporting a failure after an answer has come. On failure the browser is
// hidden and the error text stands alone; haberYukle() shows it again.
void TfrmAltTablar::haberBitti(bool tamam)
{
    m_haberSure.stop();
    LBLHaberDurum->setText(tamam ? QString() : kHaberHatasi);
    if (m_haber && !tamam)
        m_haber->widget()->setVisible(false);
}

void TfrmAltTablar::BTNWebHaberKapatClick()
{
    // Hidden until the next timer run.
    PNLWebHaber->setVisible(false);
}

// ---------------------------------------------------------------- movements falling due

void TfrmAltTablar::btnAcVadeliHareketlerTab()
{
    altTabTutarBicimi(GridVadeliHareket, {QStringLiteral("Borc"), QStringLiteral("Alacak")});
    const TBaglam b = AktifBaglam();
    // Both the database kind and the table prefix come from one context read, so they belong
    // together, and today's date is taken at each listing, so a program left open overnight moves
    // on to the new day.
    AdoVadeliHareketCH->setQuery(VadeliHareketSorgusu(b.tur, b.onEk, VadeliHareketAlanlari(), QDate::currentDate()));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoVadeliHareketCH));
}

void TfrmAltTablar::BTNUyariAcKapaClick()
{
    // The dataset behind the grid is handed over instead of a record id, and the outcome is shown
    // by SonucGoster() like that of a listing.
    SonucGoster(VadeUyarisiniDegistir(*AdoVadeliHareketCH));
}

// ---------------------------------------------------------------- agenda

void TfrmAltTablar::btnAcAjanda()
{
    // The window is made before the connection: the navigator reads only from the first listing on.
    if (!m_navigatorBagli) {
        m_navigatorBagli = true;
        DateNavigatorAjanda->setStorage(&AjandaDepo);
    } else {
        DateNavigatorAjanda->refresh();
    }
    // The day selected in the navigator decides which notes are listed; the range below runs from
    // its midnight to the next one.
    const QDate gun = DateNavigatorAjanda->selectedDate();
    // Every note touching the day: timed, all-day, over several days, repetitions.
    const QList<vn::ui::SchedulerEvent> notlar =
        AjandaDepo.events(QDateTime(gun, QTime(0, 0)), QDateTime(gun.addDays(1), QTime(0, 0)));
    LstAjanda->clear();
    for (const vn::ui::SchedulerEvent& e : notlar) {
        // An all-day note shows its day without a time, since its midnight start would read like
        // an appointment.
        const QString tarih = e.allDay ? e.start.toString(QStringLiteral("dd.MM.yyyy"))
                                       : e.start.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        auto* i = new QTreeWidgetItem(LstAjanda, {tarih, e.caption, e.message});
        // The tooltip gives the whole message when the column is too narrow for it.
        i->setToolTip(2, e.message);
    }
    AjandaNotSayisi = int(notlar.size());
    // The tab is found by its page and not by a fixed number. This replaces the caption set in the
    // constructor, and an empty day shows as (0).
    AltTablarNew->setTabText(AltTablarNew->indexOf(TabAjanda), QStringLiteral("Ajanda (%1)").arg(AjandaNotSayisi));
    // Comes with each listing that finds notes, not just the first; without FrmUyariVer only the
    // count on the tab tells of them.
    if (AjandaNotSayisi > 0 && FrmUyariVer)
        FrmUyariVer->UyariVerBalon(AltTablarNew->tabBar(),
                                   QStringLiteral("Bugune Ait Notlar Var\rBu Notları Görmek İçin Bugüne Ait Notlar sekmesini "
                                                  "tıklayın\rToplam.:%1 not kaydı mevcut")
                                       .arg(AjandaNotSayisi),
                                   3000, QStringLiteral("NOTLAR"));
}

void TfrmAltTablar::BTNAjandayaGitClick()
{
    FormGetir(FrmAjandaAtl)->showModal();
    // The agenda window is modal, so this runs once it is closed and picks up notes that were
    // added, changed or deleted there.
    btnAcAjanda();
}

void TfrmAltTablar::DateNavigatorAjandaDblClick()
{
    FormGetir(FrmAjandaAtl)->showModal();
}

// ---------------------------------------------------------------- cash flow

void TfrmAltTablar::btnAcKasaGunluk()
{
    altTabTutarBicimi(GridKasaGunluk, {QStringLiteral("Borc"), QStringLiteral("Alacak")});
    // Stays empty when the group is unticked, which tells the query builder that there is no date
    // range; ticked, both dates are read at this moment, so edits to them count from the next
    // listing.
    std::optional<QPair<QDate, QDate>> aralik;
    if (GRPTarihAraligi->isChecked())
        aralik = qMakePair(edtGunlukBas->date(), edtGunlukBit->date());
    AdoKasaGunlukHareket->setQuery(KasaGunlukSorgusu(Oturum().TabloOnEki, RDOdemeKodu, aralik));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoKasaGunlukHareket));
}
