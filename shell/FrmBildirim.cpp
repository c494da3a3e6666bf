/*
 * Runs two small floating search panels, one that finds an account and one that finds a stock item
 * and works out a sale amount. A search turns the typed text and the chosen search type into SQL,
 * opens that panel's dataset, sizes the panel for a hit or a miss and then fills the labels from
 * the current row. The labels are only a copy of that row, so cariSatiriGoster or StokSatiriGoster
 * has to run after each change to its dataset. The panels are built as children of this form, and
 * PanelleriTasi moves them to another widget while the form keeps handling their signals and mouse
 * events. Their places are kept in an ini file, their visibility in the program settings.
 */
#include "shell/FrmBildirim.h"

#include "accounts/FrmCariHizliIslem.h"
#include "core/AyarDepo.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "shell/HizliBulKurali.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null, and the constructor does not assign it.
TfrmBildirim* frmBildirim = nullptr;

using vn::db::Dataset;
using vn::ui::named;

namespace {

// The move cursor only hints at dragging; the dragging itself is done in eventFilter, which
// watches the two captions.
QLabel* baslikEtiketi(QWidget* panel, const char* ad, const QString& metin)
{
    auto* l = named<QLabel>(panel, ad, metin);
    l->setStyleSheet(QStringLiteral("background:#2f5f8f;color:white;font-weight:bold;padding:3px;"));
    l->setCursor(Qt::SizeAllCursor);
    return l;
}

QPushButton* kucukDugme(QWidget* panel, const char* ad, const QString& metin)
{
    auto* b = named<QPushButton>(panel, ad, metin);
    b->setFixedSize(22, 20);
    return b;
}

// A floating panel: a frame that clips a page of the grown size (a shrunk
// panel shows its top), the caption to drag it by, grow/shrink and close.
struct TPanelParcalari {
    QFrame* panel;
    // Parent of all the controls, so they are clipped together when the panel is lower than this
    // page.
    QWidget* ic;
    QLabel* baslik;
    QPushButton* buyut;
    QPushButton* kapat;
};

// The page gets its full size at once and is in no layout, so resizing the panel never squeezes
// the controls, it only uncovers or hides them. The page is 248 high at offset 1, so a panel 250
// high shows all of it and the starting height of 100 shows just the upper rows.
TPanelParcalari yeniPanel(QWidget* sahip, const char* ad, const char* baslikAdi, const char* buyutAdi,
                          const char* kapatAdi, const QString& baslik)
{
    TPanelParcalari p;
    p.panel = named<QFrame>(sahip, ad);
    p.panel->setFrameShape(QFrame::Box);
    p.panel->setAutoFillBackground(true);
    p.ic = new QWidget(p.panel);
    p.baslik = baslikEtiketi(p.ic, baslikAdi, baslik);
    p.buyut = kucukDugme(p.ic, buyutAdi, QStringLiteral("↕"));
    p.kapat = kucukDugme(p.ic, kapatAdi, QStringLiteral("X"));
    p.ic->setGeometry(1, 1, 298, 248);
    p.panel->setGeometry(0, 0, 300, 100);
    return p;
}

// The rows every panel starts with: caption and buttons, "Arama Türü :",
// the text and its find button; the caller adds its own below.
QGridLayout* panelDuzeni(const TPanelParcalari& p, QComboBox* tur, QLineEdit* metin, QPushButton* bul)
{
    // Three columns; rows 0 to 2 are taken here, so callers must start at row 3.
    auto* g = new QGridLayout(p.ic);
    g->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    ust->addWidget(p.baslik, 1);
    ust->addWidget(p.buyut);
    ust->addWidget(p.kapat);
    g->addLayout(ust, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Arama Türü :"), p.ic), 1, 0);
    g->addWidget(tur, 1, 1, 1, 2);
    g->addWidget(metin, 2, 0, 1, 2);
    g->addWidget(bul, 2, 2);
    return g;
}

// Returns the row as one widget so that caption and value can be shown or hidden together; the
// value label comes back through deger for the caller to fill.
QWidget* fiyatSatiri(QWidget* ust, const QString& etiket, QLabel*& deger)
{
    auto* w = new QWidget(ust);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(etiket, w));
    deger = new QLabel(w);
    h->addWidget(deger, 1);
    return w;
}

QString tutarMetni(const QVariant& v, const QString& bicim)
{
    return vn::ui::formatValue(v, bicim);
}

}  // namespace

// Builds the datasets and both panels first and connects the signals last, so filling the combo
// boxes triggers none of the handlers below.
TfrmBildirim::TfrmBildirim(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmBildirim"));
    // The datasets get no connection of their own; the form is their parent and deletes them.
    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setName(QStringLiteral("ADOCariKart"));
    // BTNCariBulClick builds its SQL from this dataset's field list, so the fields must be defined
    // before the first search.
    TCariKartArama::AlanlariTanimla(*ADOCariKart, CAKategoriAgaci);
    AdoStokBul = new Dataset(nullptr, this);
    AdoStokBul->setName(QStringLiteral("AdoStokBul"));

    // ---- account panel
    const TPanelParcalari cari = yeniPanel(this, "PNLCariBul", "LblCariBaslik", "BTNCariBuyut", "BTNCariKapat",
                                           QStringLiteral("HIZLI FİRMA/KİŞİ BUL"));
    PNLCariBul = cari.panel;
    LblCariBaslik = cari.baslik;
    BTNCariBuyut = cari.buyut;
    BTNCariKapat = cari.kapat;
    QWidget* cariIc = cari.ic;
    edtCariBul = named<QLineEdit>(cariIc, "edtCariBul");
    edtCariBul->setPlaceholderText(QStringLiteral("Adı / Ünvan Girin"));
    CBCariAramaTuru = named<QComboBox>(cariIc, "CBCariAramaTuru");
    // The position of an entry is the search type handed to HizliCariBulSQL, so the order here
    // must match what that function expects.
    CBCariAramaTuru->addItems({QStringLiteral("Adı / Ünvan Ara"), QStringLiteral("Cari Kodu Ara"),
                               QStringLiteral("Stok Kodu Ara")});
    BTNCariBul = named<QPushButton>(cariIc, "BTNCariBul", QStringLiteral("CARİ BUL"));
    LblUnvan = named<QLabel>(cariIc, "LblUnvan");
    LblBorcToplami = named<QLabel>(cariIc, "LblBorcToplami");
    LblAlacakToplami = named<QLabel>(cariIc, "LblAlacakToplami");
    LblBakiyeDurum = named<QLabel>(cariIc, "LblBakiyeDurum");
    BTNCariIslemler = named<QPushButton>(cariIc, "BTNCariIslemler", QStringLiteral("CARİ İŞLEMLER"));
    {
        QGridLayout* g = panelDuzeni(cari, CBCariAramaTuru, edtCariBul, BTNCariBul);
        g->addWidget(LblUnvan, 3, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Borç Toplamı"), cariIc), 4, 0);
        g->addWidget(LblBorcToplami, 4, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Alacak Toplamı"), cariIc), 5, 0);
        g->addWidget(LblAlacakToplami, 5, 1, 1, 2);
        g->addWidget(LblBakiyeDurum, 6, 0, 1, 2);
        g->addWidget(BTNCariIslemler, 6, 2);
        // The empty last row takes up the spare height and keeps the real rows packed at the top,
        // the part that a shrunk panel still shows.
        g->setRowStretch(7, 1);
    }

    // ---- stock panel
    const TPanelParcalari stok = yeniPanel(this, "PNLStokBul", "LblStokBaslik", "BTNStokBuyut", "BTNStokKapat",
                                           QStringLiteral("HIZLI STOK BUL"));
    PNLStokBul = stok.panel;
    LblStokBaslik = stok.baslik;
    BTNStokBuyut = stok.buyut;
    BTNStokKapat = stok.kapat;
    QWidget* stokIc = stok.ic;
    EdtStokAraBulTXT = named<QLineEdit>(stokIc, "EdtStokAraBulTXT");
    EdtStokAraBulTXT->setPlaceholderText(QStringLiteral("Barkod girin veya okutun"));
    CBStokAramaTuru = named<QComboBox>(stokIc, "CBStokAramaTuru");
    // The index goes to HizliStokBulSQL as the search type and also picks the hint text below, so
    // a new or moved entry touches all three places.
    CBStokAramaTuru->addItems({QStringLiteral("Barkod Ara"), QStringLiteral("Stok Adı Ara"), QStringLiteral("Stok Kodu Ara")});
    BTNStokBul = named<QPushButton>(stokIc, "BTNStokBul", QStringLiteral("STOK BUL"));
    LblStokAdi = named<QLabel>(stokIc, "LblStokAdi");
    LblStokDurum = named<QLabel>(stokIc, "LblStokDurum");
    BTNStokKart = named<QPushButton>(stokIc, "BTNStokKart", QStringLiteral("Stok Kartı"));
    GBSatisHesaplama = named<QGroupBox>(stokIc, "GBSatisHesaplama", QStringLiteral("Satış Hesaplama"));
    SatirSatisF = fiyatSatiri(GBSatisHesaplama, QStringLiteral("Satış F :"), LblSatisF);
    SatirPerkSF = fiyatSatiri(GBSatisHesaplama, QStringLiteral("Perk. S.F :"), LblPerkSF);
    SatirAlisF = fiyatSatiri(GBSatisHesaplama, QStringLiteral("Alış F :"), LblAlisF);
    EdtMiktar = named<QLineEdit>(GBSatisHesaplama, "EdtMiktar");
    EdtMiktar->setPlaceholderText(QStringLiteral("Miktar Girin"));
    BTNHesapla = named<QPushButton>(GBSatisHesaplama, "BTNHesapla", QStringLiteral("="));
    LblTutar = named<QLabel>(GBSatisHesaplama, "LblTutar");
    {
        auto* s = new QGridLayout(GBSatisHesaplama);
        s->addWidget(SatirSatisF, 0, 0, 1, 3);
        s->addWidget(SatirPerkSF, 1, 0, 1, 3);
        s->addWidget(SatirAlisF, 2, 0, 1, 3);
        s->addWidget(EdtMiktar, 3, 0);
        s->addWidget(BTNHesapla, 3, 1);
        s->addWidget(LblTutar, 3, 2);
        QGridLayout* g = panelDuzeni(stok, CBStokAramaTuru, EdtStokAraBulTXT, BTNStokBul);
        g->addWidget(LblStokAdi, 3, 0, 1, 3);
        g->addWidget(LblStokDurum, 4, 0, 1, 2);
        g->addWidget(BTNStokKart, 4, 2);
        g->addWidget(GBSatisHesaplama, 5, 0, 1, 3);
        g->setRowStretch(6, 1);
    }

    // Gets no content here and stays hidden, yet it is moved with the other panels and its place
    // and height are stored.
    pnlKasaBankaDurum1 = named<QFrame>(this, "pnlKasaBankaDurum1");
    pnlKasaBankaDurum1->hide();

    // eventFilter recognises these four by address; the captions are for dragging, the boxes for
    // emptying on focus.
    for (QWidget* w : std::initializer_list<QWidget*>{LblCariBaslik, LblStokBaslik, edtCariBul, EdtStokAraBulTXT})
        w->installEventFilter(this);

    connect(BTNCariBul, &QPushButton::clicked, this, &TfrmBildirim::BTNCariBulClick);
    connect(BTNCariIslemler, &QPushButton::clicked, this, &TfrmBildirim::BTNCariIslemlerClick);
    connect(BTNStokBul, &QPushButton::clicked, this, &TfrmBildirim::BTNStokBulClick);
    connect(BTNStokKart, &QPushButton::clicked, this, &TfrmBildirim::BTNStokKartClick);
    connect(BTNHesapla, &QPushButton::clicked, this, &TfrmBildirim::StokSatiriGoster);
    // Fires on Enter and also when the box loses focus, so the amount follows the quantity without
    // a press of the button.
    connect(EdtMiktar, &QLineEdit::editingFinished, this, &TfrmBildirim::StokSatiriGoster);
    connect(BTNCariBuyut, &QPushButton::clicked, this, [this] { PNLCariBul->resize(PNLCariBul->width(), Buyut(PNLCariBul->height())); });
    connect(BTNStokBuyut, &QPushButton::clicked, this, [this] { PNLStokBul->resize(PNLStokBul->width(), Buyut(PNLStokBul->height())); });
    connect(BTNCariKapat, &QPushButton::clicked, this, [this] { PanelKapat(PNLCariBul); });
    connect(BTNStokKapat, &QPushButton::clicked, this, [this] { PanelKapat(PNLStokBul); });
    connect(CBStokAramaTuru, &QComboBox::currentIndexChanged, this, [this](int i) {
        static const char* const ipuclari[] = {"Barkod okutun veya girin.", "Stok İsmini yazın", "Stok kodunu girin"};
        // The index is -1 when nothing is selected, and the table has just three hints.
        if (i >= 0 && i <= 2)
            EdtStokAraBulTXT->setPlaceholderText(QString::fromUtf8(ipuclari[i]));
    });
    // Enter on a text runs the search and empties the box.
    connect(edtCariBul, &QLineEdit::returnPressed, this, [this] {
        if (edtCariBul->text().isEmpty())
            return;
        // The search reads the box itself, so it must run before the box is emptied.
        BTNCariBulClick();
        edtCariBul->clear();
    });
    connect(EdtStokAraBulTXT, &QLineEdit::returnPressed, this, [this] {
        if (EdtStokAraBulTXT->text().isEmpty())
            return;
        BTNStokBulClick();
        EdtStokAraBulTXT->clear();
    });
}

// ---------------------------------------------------------------- placing

void TfrmBildirim::PanelleriTasi(QWidget* hedef)
{
    for (QFrame* p : {PNLStokBul, PNLCariBul, pnlKasaBankaDurum1}) {
        if (p->parentWidget() == hedef)
            continue;
        // A new parent hides the panel: it keeps the visibility the settings gave it.
        const bool gizli = p->isHidden();
        // isHidden tells whether the panel itself was hidden; isVisible would also be false when
        // merely the parent window is not shown yet, and the panel would then stay hidden for
        // good.
        p->setParent(hedef);
        p->setVisible(!gizli);
    }
    pnlKasaBankaDurum1->hide();
}

// Sets the built-in places first and then lets iniYukle put the stored ones over them. The account
// panel is placed from the stock panel's current height: with a height of 100 it lands at 225 +
// 100 + 10 = 335, with 250 at 485.
void TfrmBildirim::BTNFormdaYerlestir()
{
    PNLStokBul->move(PNLStokBul->x(), 225);
    PNLCariBul->move(PNLStokBul->x(), PNLStokBul->y() + PNLStokBul->height() + 10);
    PNLCariBul->resize(PNLCariBul->width(), Buyut(PNLCariBul->height()));
    iniYukle();
}

// The keys are made from the object names, for example PNLStokBul_Left, so renaming a panel object
// loses its stored place. The height is stored for pnlKasaBankaDurum1 alone, since the searches
// set the height of the other two anew.
void TfrmBildirim::iniKaydet()
{
    const QString ini = Klasor().AnaAyarIniYolu;
    for (QFrame* p : {PNLCariBul, PNLStokBul, pnlKasaBankaDurum1}) {
        IniAyarOkuYaz(false, false, 1, ini, Bolum(), p->objectName() + QStringLiteral("_Left"), p->x());
        IniAyarOkuYaz(false, false, 1, ini, Bolum(), p->objectName() + QStringLiteral("_Top"), p->y());
    }
    IniAyarOkuYaz(false, false, 1, ini, Bolum(), QStringLiteral("pnlKasaBankaDurum1_Height"),
                  pnlKasaBankaDurum1->height());
}

// Reads the keys iniKaydet writes; the second argument is what tells reading from storing. The
// panel's present place goes into each read, so the built-in places must be set before this runs.
void TfrmBildirim::iniYukle()
{
    const QString ini = Klasor().AnaAyarIniYolu;
    for (QFrame* p : {PNLCariBul, PNLStokBul, pnlKasaBankaDurum1}) {
        const int x = IniAyarOkuYaz(false, true, 1, ini, Bolum(), p->objectName() + QStringLiteral("_Left"), p->x()).toInt();
        const int y = IniAyarOkuYaz(false, true, 1, ini, Bolum(), p->objectName() + QStringLiteral("_Top"), p->y()).toInt();
        p->move(x, y);
    }
    const int h = IniAyarOkuYaz(false, true, 1, ini, Bolum(), QStringLiteral("pnlKasaBankaDurum1_Height"),
                                pnlKasaBankaDurum1->height())
                      .toInt();
    pnlKasaBankaDurum1->resize(pnlKasaBankaDurum1->width(), h);
}

// Shows one price row at most: 0 the sale price, 1 the retail one, 2 the purchase price, and no
// row for another value.
void TfrmBildirim::BTNAyarlarUygula()
{
    const TProgramAyarlari& a = ProgramAyari();
    PNLStokBul->setVisible(a.CBHomeStokBulGoster);
    PNLCariBul->setVisible(a.CBHomeCariBulGoster);
    SatirSatisF->setVisible(a.CBHomeStokBulFiyatGoster == 0);
    SatirPerkSF->setVisible(a.CBHomeStokBulFiyatGoster == 1);
    SatirAlisF->setVisible(a.CBHomeStokBulFiyatGoster == 2);
    // True only when the panel is really on screen, so a panel inside a window not shown yet is
    // not raised.
    if (PNLStokBul->isVisible())
        PNLStokBul->raise();
    if (PNLCariBul->isVisible())
        PNLCariBul->raise();
    // The same price setting goes into the amount calculation, so the amount has to be worked out
    // again.
    StokSatiriGoster();
}

// Closing a panel also switches off its setting, so the next BTNAyarlarUygula does not bring it
// back. When saving fails the error is shown, but the panel stays hidden and the setting stays off
// in memory.
void TfrmBildirim::PanelKapat(QFrame* panel)
{
    panel->hide();
    TProgramAyarlari& a = ProgramAyari();
    if (panel == PNLStokBul)
        a.CBHomeStokBulGoster = false;
    else
        a.CBHomeCariBulGoster = false;
    QString hata;
    if (!a.Kaydet(&hata))
        vn::ui::Dialogs::error(QString(), hata);
}

// Focus events go on to the base class, so the box still takes the focus; the handled mouse events
// return true and stop here.
bool TfrmBildirim::eventFilter(QObject* obj, QEvent* e)
{
    // Entering a search box empties it for the next text.
    if ((obj == edtCariBul || obj == EdtStokAraBulTXT) && e->type() == QEvent::FocusIn)
        static_cast<QLineEdit*>(obj)->clear();
    // Dragging by the caption: the panel follows the mouse.
    if (obj == LblCariBaslik || obj == LblStokBaslik) {
        QFrame* panel = obj == LblCariBaslik ? PNLCariBul : PNLStokBul;
        // The pointer is read only after the event type has been tested, because other kinds of
        // event arrive here too.
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            panel->raise();
            m_surukle = panel;
            // Keeps the distance between mouse and panel corner, so the panel does not jump to the
            // mouse. Pressed at global (500, 300) with the panel at (20, 225) the distance is
            // (480, 75); moving the mouse to (510, 320) puts the panel at (30, 245).
            m_fark = m->globalPosition().toPoint() - panel->pos();
            return true;
        }
        if (e->type() == QEvent::MouseMove && m_surukle == panel) {
            panel->move(m->globalPosition().toPoint() - m_fark);
            return true;
        }
        // The release of any mouse button ends the drag.
        if (e->type() == QEvent::MouseButtonRelease && m_surukle == panel) {
            m_surukle = nullptr;
            return true;
        }
    }
    return vn::ui::Form::eventFilter(obj, e);
}

// ---------------------------------------------------------------- account find

void TfrmBildirim::BTNCariBulClick()
{
    // Has to be a named local: it lasts until the method returns and so covers the whole search.
    vn::ui::WaitCursor imlec;
    vn::ui::Dialogs::cancelBalloon();
    const TBaglam b = AktifBaglam();
    ADOCariKart->close();
    const TDegerSonuc<vn::db::Query> q =
        HizliCariBulSQL(edtCariBul->text(), CBCariAramaTuru->currentIndex(), AdoAlanListesi(*ADOCariKart), b);
    SonucGoster(q);
    ADOCariKart->setQuery(q.deger);
    // A null FonkDB, a failed opening and a result without rows all end in the small panel with
    // emptied labels.
    const bool acik = FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
    if (acik && !ADOCariKart->isEmpty()) {
        // 190 is less than the full page, so its lowest part stays clipped; a miss goes back to
        // the starting height of 100.
        PNLCariBul->resize(PNLCariBul->width(), 190);
        ADOCariKart->first();
    } else {
        PNLCariBul->resize(PNLCariBul->width(), 100);
        if (FrmUyariVer)
            FrmUyariVer->UyariVerBalon(BTNCariBul, QStringLiteral("Aranan kriterde cari hesap yok."), 5000,
                                       QStringLiteral("CARİ BULUNAMADI"));
    }
    cariSatiriGoster();
    PNLCariBul->raise();
}

// Without a current row every label is emptied, so the figures of an earlier account never stay
// beside a failed search.
void TfrmBildirim::cariSatiriGoster()
{
    const bool var = ADOCariKart->isOpen() && !ADOCariKart->isEmpty();
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    LblUnvan->setText(var ? ADOCariKart->field(QStringLiteral("Unvan")).asString() : QString());
    LblBorcToplami->setText(var ? tutarMetni(ADOCariKart->field(QStringLiteral("TBorcBakiyesi")).value(), bicim) : QString());
    LblAlacakToplami->setText(
        var ? tutarMetni(ADOCariKart->field(QStringLiteral("TAlacakBakiyesi")).value(), bicim) : QString());
    LblBakiyeDurum->setText(var ? ADOCariKart->field(QStringLiteral("TBakiyeDurumTXT")).asString() : QString());
}

void TfrmBildirim::BTNCariIslemlerClick()
{
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty())
        return;
    // The window may change the account's figures, so afterwards the dataset is activated again
    // with the query of the last search, and the row is looked up by the returned id because its
    // old position may no longer fit. An id of 0 or less skips the lookup.
    const int id = FormGetir(FrmCariHizliIslem)
                       ->fnkCariIslemForm(ADOCariKart->field(QStringLiteral("CariID")).asInteger(), 0, CIFDuzelt);
    if (FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart)) && id > 0)
        ADOCariKart->locate(QStringLiteral("CariID"), id);
    cariSatiriGoster();
}

// ---------------------------------------------------------------- stock find

void TfrmBildirim::BTNStokBulClick()
{
    AdoStokBul->close();
    // With an empty box no query runs: the dataset stays closed, the panel shrinks and the labels
    // are emptied. Enter on an empty box never gets here, but the button does.
    if (EdtStokAraBulTXT->text().isEmpty()) {
        PNLStokBul->resize(PNLStokBul->width(), 100);
        StokSatiriGoster();
        return;
    }
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    AdoStokBul->setQuery(HizliStokBulSQL(EdtStokAraBulTXT->text(), CBStokAramaTuru->currentIndex(), b.tur, b.onEk));
    const bool acik = FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*AdoStokBul));
    // The condition is both tests together: 250 shows the whole page including the sale
    // calculation, 100 just the top.
    PNLStokBul->resize(PNLStokBul->width(), acik && !AdoStokBul->isEmpty() ? 250 : 100);
    StokSatiriGoster();
    PNLStokBul->raise();
}

// Also runs when the quantity or the price setting changes, so it must cope with a closed or empty
// dataset; each field is read only after var has proved that there is a row.
void TfrmBildirim::StokSatiriGoster()
{
    const bool var = AdoStokBul->isOpen() && !AdoStokBul->isEmpty();
    const TProgramAyarlari& a = ProgramAyari();
    const auto deger = [this](const char* alan) { return AdoStokBul->field(QLatin1String(alan)).asFloat(); };
    LblStokAdi->setText(var ? AdoStokBul->field(QStringLiteral("StokAdi")).asString() : QString());
    LblStokDurum->setText(
        var ? StokDurumuMetni(AdoStokBul->field(QStringLiteral("StokBirim")).asString(), deger("HSB_KalanMiktar"))
            : QString());
    LblSatisF->setText(var ? tutarMetni(deger("HSB_SatisFiyatBul"), a.EdtSayiFormatMiktar) : QString());
    LblPerkSF->setText(var ? tutarMetni(deger("HSB_SatisFiyatBulPerk"), a.EdtSayiFormatMiktar) : QString());
    LblAlisF->setText(var ? tutarMetni(deger("AlisFiyat1"), a.EdtSayiFormatMiktar) : QString());
    bool sayi = false;
    const double miktar = QLocale().toDouble(EdtMiktar->text(), &sayi);
    // The user's locale is tried first, then the plain form with a decimal point. With a comma as
    // decimal sign "2,5" gives 2.5 and "1.500" gives 1500, both in the first try. The second try
    // overwrites sayi, so from here on it tells whether either one worked; an empty box fails
    // both.
    const double miktar2 = sayi ? miktar : EdtMiktar->text().toDouble(&sayi);
    // Stays without a value when there is no row or no valid quantity, and HizliSatisTutari may
    // return none as well; the label is then blank instead of showing zero.
    const std::optional<double> tutar =
        var && sayi ? HizliSatisTutari(miktar2, a.CBHomeStokBulFiyatGoster, deger("HSB_SatisFiyatBul"),
                                       deger("HSB_SatisFiyatBulPerk"), deger("AlisFiyat1"))
                    : std::nullopt;
    LblTutar->setText(tutar ? tutarMetni(*tutar, a.EdtSayiFormatTutar) : QString());
}

void TfrmBildirim::BTNStokKartClick()
{
    // The stock card is opened through a service that another part of the program installs; until
    // then the button does nothing.
    if (!AdoStokBul->isOpen() || AdoStokBul->isEmpty() || !Servis::FnkStokKartIslem.kurulu())
        return;
    Servis::FnkStokKartIslem(AdoStokBul->field(QStringLiteral("StokID")).asInteger(), 1);
}
