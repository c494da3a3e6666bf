/*
 * Builds the shared part of a trade document's entry window and turns its clicks, keys and cell
 * edits into calls on the TBelge it owns. The controls are bound straight to that object's
 * datasets, so typed values land in the header and line records without copying. Results come back
 * as TSonuc and are shown here, and the sums return through the ToplamlarYenilendi callback into
 * the labels and lists. A concrete window adds its columns and pages, then places everything with
 * yerlesimKur and opens a record with belgeAc followed by durumlariUygula. Stock lookups write to
 * the line under the m_stokYaziliyor flag, so that their own writes start no further lookup.
 */
#include "documents/BelgeGirisTabani.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"
#include "documents/BelgeSatirKurali.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/PageControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using vn::ui::GridColumn;

namespace {

// Runs a step when a watched control takes (or loses) the focus.
class BgOdakBekci : public QObject {
public:
    // The owner becomes the QObject parent, so the filter is freed with it and the step may
    // capture the owner.
    BgOdakBekci(QObject* sahip, QEvent::Type tur, std::function<void()> adim)
        : QObject(sahip), m_tur(tur), m_adim(std::move(adim))
    {
    }

protected:
    // The step runs before the watched control handles the event. The event is then passed on, not
    // swallowed, so the control still gains or loses the focus in the usual way.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == m_tur)
            m_adim();
        return QObject::eventFilter(o, e);
    }

private:
    QEvent::Type m_tur;
    std::function<void()> m_adim;
};

}  // namespace

// Creates and wires the controls but does not place the main areas: the window stays without its
// outer layout until yerlesimKur is called. The document must exist already, because the datasets
// bound here are its members.
TBelgeGirisTabani::TBelgeGirisTabani(std::unique_ptr<TBelge> belge, TBelgeGirisMetinleri metinler, QWidget* parent)
    : vn::ui::Form(parent), m_belge(std::move(belge)), m_metinler(std::move(metinler))
{
    TBelge& b = *m_belge;
    setWindowTitle(m_metinler.pencere);
    setWindowState(Qt::WindowMaximized);

    LblIslemTuru = vn::ui::named<QLabel>(this, "LblIslemTuru");
    // Bold and four points larger than the label's own font; the same font is used again for the
    // net total below.
    QFont kalin = LblIslemTuru->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 4);
    LblIslemTuru->setFont(kalin);

    const auto dugme = [this](const char* ad, const QString& metin) {
        return vn::ui::named<QPushButton>(this, ad, metin);
    };
    BTNEkle = dugme("BTNEkle", QStringLiteral("YENİ HAREKET"));
    BTNStokDegistir = dugme("BTNStokDegistir", QStringLiteral(" STOK DEĞİŞTİR "));
    BTNKaydet = dugme("BTNKaydet", QStringLiteral("KAYDET"));
    BTNHarSil = dugme("BTNHarSil", QStringLiteral("     SİL     "));
    BTNYazdir = dugme("BTNYazdir", QStringLiteral(" YAZDIR "));
    Kapat = dugme("Kapat", QStringLiteral("   KAPAT   "));

    // ---- header
    PNLFaturaBaslik = vn::ui::named<QWidget>(this, "PNLFaturaBaslik");
    EdtCariSec = vn::ui::named<vn::ui::DbEdit>(this, "EdtCariSec");
    EdtCariSec->bind(&b.AdoFatura, QStringLiteral("ChUnvan"));
    EdtCariSec->setReadOnly(true);
    EdtCariSec->setToolTip(QStringLiteral("F6- Cari Hesap Seçin."));
    BTNCariSecDegistir = dugme("BTNCariSecDegistir", QStringLiteral("Firma Seç"));
    EdtEvrakNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->bind(&b.AdoFatura, QStringLiteral("EvrakNo"));
    EdtEvrakNo->setToolTip(QStringLiteral("CTRL+F6- Otomatik Kod verin."));
    // The box's own button, inside it, so the header keeps its layout.
    QAction* otoKod = EdtEvrakNo->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QLineEdit::TrailingPosition);
    // Unlike the buttons made with dugme, this is an action inside the edit box, so it gets its
    // object name by hand.
    otoKod->setObjectName(QStringLiteral("BTNOtoKodVer"));
    otoKod->setText(QStringLiteral("Oto.Kod Ver"));
    otoKod->setToolTip(QStringLiteral("Oto.Kod Ver"));
    connect(otoKod, &QAction::triggered, this, &TBelgeGirisTabani::BTNOtoKodVerClick);
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(&b.AdoFatura, QStringLiteral("Tarih"));
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(&b.AdoFatura, QStringLiteral("Aciklama"));
    auto* cari = new QHBoxLayout;
    cari->addWidget(EdtCariSec, 1);
    cari->addWidget(BTNCariSecDegistir);
    m_baslikFormu = new QFormLayout(PNLFaturaBaslik);
    m_baslikFormu->addRow(QStringLiteral("Cari :"), cari);
    m_baslikFormu->addRow(m_metinler.evrakNo, EdtEvrakNo);
    m_baslikFormu->addRow(QStringLiteral("Tarih :"), EdtTarih);
    m_baslikFormu->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    CBDepoSec = vn::ui::named<vn::ui::DbLookupCombo>(this, "CBDepoSec");
    CBDepoSec->setListSource(&b.AdoDepoList, QStringLiteral("DepoID"), QStringLiteral("DepoAdi"));
    CBDepoSec->bind(&b.AdoFatura, QStringLiteral("DepoID"));
    m_baslikFormu->addRow(m_metinler.depo, CBDepoSec);
    PgcBaslik = vn::ui::named<vn::ui::PageControl>(this, "PgcBaslik");

    // ---- lines
    edtHZ_Barkod = vn::ui::named<QLineEdit>(this, "edtHZ_Barkod");
    keepEnter(edtHZ_Barkod);  // Enter posts the scanned line here
    m_barkodSatiri = new QHBoxLayout;
    m_barkodSatiri->addWidget(new QLabel(QStringLiteral("Barkod Girin :"), this));
    m_barkodSatiri->addWidget(edtHZ_Barkod, 1);
    DBGCxStokHareket = vn::ui::named<vn::ui::DataGrid>(this, "DBGCxStokHareket");
    DBGCxStokHareket->setDataset(&b.ADOStokHareket);
    // One signal serves every button column, told apart by the column name. Names not known here
    // go to sutunDugmesi, where a kind handles the columns it added itself.
    connect(DBGCxStokHareket, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& sutun, int) {
        if (sutun == QLatin1String("Stk"))
            BTNStokDegistirClick();
        else if (sutun == QLatin1String("StkKart"))
            StokKartClick();
        else if (sutun == QLatin1String("BFiyatSec"))
            BFiyatSecClick();
        else
            sutunDugmesi(sutun);
    });
    DBGCxStokHareket->setEnterHandler([this](const QString& s) { return DBGCxStokHareketEnter(s); });
    // A code, barcode or name typed into its cell is looked up once the cell's edit is over.
    b.ADOStokHareket.onFieldChange = [this](vn::db::Field& f) {
        // The lookup fills these same fields from the card it finds. Without the flag each of
        // those writes would queue another lookup.
        if (m_stokYaziliyor || m_belge->SaltOkunur())
            return;
        const QString alan = f.name();
        if (alan != QLatin1String("StokKoduTXT") && alan != QLatin1String("Barkod") && alan != QLatin1String("StokAdi"))
            return;
        // The text is taken now and captured by value, because the field may hold something else
        // by the time the queued call runs.
        const QString metin = f.asString();
        QTimer::singleShot(0, this, [this, alan, metin] { StokHucreBul(alan, metin); });
    };
    satirAyarlariKur();
    fiyatListesiKur();

    // ---- sums
    PNLFaturaAlt = vn::ui::named<QWidget>(this, "PNLFaturaAlt");
    LblToplam = toplamEtiketi("LblToplam");
    LblKDVTutar = toplamEtiketi("LblKDVTutar");
    LblNetTutar = toplamEtiketi("LblNetTutar");
    LblNetTutar->setFont(kalin);
    // toplamEtiketi measured the width with the normal font. The bold, larger font needs more
    // room, so the sample amount is measured again after the font is set.
    LblNetTutar->setMinimumWidth(LblNetTutar->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")));
    LblIskontoTutar = toplamEtiketi("LblIskontoTutar");
    LblOTVTutar = toplamEtiketi("LblOTVTutar");
    LblOIVTutar = toplamEtiketi("LblOIVTutar");
    LblTevkifatTutar = toplamEtiketi("LblTevkifatTutar");
    LblOdenenTutar = toplamEtiketi("LblOdenenTutar");
    LblKalanOdeme = toplamEtiketi("LblKalanOdeme");
    m_toplamFormu = new QFormLayout(PNLFaturaAlt);
    m_toplamFormu->addRow(QStringLiteral("Toplam :"), LblToplam);
    m_toplamFormu->addRow(QStringLiteral("KDV Tutarı :"), LblKDVTutar);
    m_toplamFormu->addRow(QStringLiteral("Net Tutar :"), LblNetTutar);

    connect(BTNCariSecDegistir, &QPushButton::clicked, this, &TBelgeGirisTabani::BTNCariSecDegistirClick);
    connect(BTNEkle, &QPushButton::clicked, this, &TBelgeGirisTabani::BTNEkleClick);
    connect(BTNStokDegistir, &QPushButton::clicked, this, &TBelgeGirisTabani::BTNStokDegistirClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TBelgeGirisTabani::BTNKaydetClick);
    connect(BTNHarSil, &QPushButton::clicked, this, &TBelgeGirisTabani::BTNHarSilClick);
    connect(Kapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    connect(edtHZ_Barkod, &QLineEdit::returnPressed, this, &TBelgeGirisTabani::edtHZ_BarkodEnter);
    // Lines need the account first: the barcode box and the grid send the user to it.
    auto* bekci = new BgOdakBekci(this, QEvent::FocusIn, [this] {
        TBelge& b = *m_belge;
        // The open check comes before the field is read. Once the header carries an account, or
        // when the document is read only, the focus stays where the user put it.
        if (b.SaltOkunur() || !b.AdoFatura.isOpen() || b.AdoFatura.field(QStringLiteral("CariID")).asInteger() != 0)
            return;
        if (FrmUyariVer)
            FrmUyariVer->UyariVerBalon(BTNCariSecDegistir,
                                       QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"), 5000,
                                       QStringLiteral("CARİ SEÇİN"));
        // The balloon alone would leave the cursor in the line area; moving the focus keeps typing
        // out of the lines until an account is chosen.
        EdtCariSec->setFocus();
    });
    edtHZ_Barkod->installEventFilter(bekci);
    // The filter goes on the grid's inner view, since that is the widget that receives the focus
    // events, not the grid around it.
    DBGCxStokHareket->view()->installEventFilter(bekci);
    addKey(Qt::Key_Return, [this] { edtHZ_Barkod->setFocus(); }, vn::ui::KeyPolicy::NoCtrlShift, EdtAciklama);
    // Ctrl+F6 in the account box is its picker button (the balloon names the
    // key), in the number box the number button.
    addKey(Qt::CTRL | Qt::Key_F6, [this] {
        // Going through the button keeps one path for key and mouse, and the key does nothing
        // while the button is disabled.
        if (BTNCariSecDegistir->isEnabled())
            BTNCariSecDegistir->click();
    }, vn::ui::KeyPolicy::AnyModifiers, EdtCariSec);
    addKey(Qt::CTRL | Qt::Key_F6, [this] { BTNOtoKodVerClick(); }, vn::ui::KeyPolicy::AnyModifiers, EdtEvrakNo);
    b.SatirKaydedildi = [this](vn::db::Dataset& ds) {
        // The stock-limit warning comes with the stock subsystem; without it the line is simply saved.
        if (Servis::CTRLStokKontrol.kurulu())
            Servis::CTRLStokKontrol(ds, QStringLiteral("STOKHAREKET"), this);
    };
    // The labels follow the document by this callback, so a line posted by the grid itself updates
    // them without a button being pressed.
    b.ToplamlarYenilendi = [this] { toplamlariGoster(); };
    // Failures of posts made with SatirKaydet are returned to its caller and shown there; this
    // covers the posts the grid makes on leaving a row, which have no caller to tell.
    b.SatirHatasi = [](const TSonuc& s) { SonucGoster(s); };
}

TBelgeGirisTabani::~TBelgeGirisTabani() = default;

// Uses the default locale with two decimals: with a Turkish locale 1234.5 becomes 1.234,50.
QString TBelgeGirisTabani::tutarMetni(double x)
{
    return QLocale().toString(x, 'f', 2);
}

// The minimum width is that of a large sample amount, so the column does not jump as the sums
// grow. Amounts longer than the sample can still widen the label.
QLabel* TBelgeGirisTabani::toplamEtiketi(const char* ad)
{
    auto* e = vn::ui::named<QLabel>(this, ad);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")));
    return e;
}

// Puts the statement on a second line under the message when the result carries one; otherwise the
// message stands alone.
QString TBelgeGirisTabani::hataMetni(const TSonuc& s)
{
    return s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql;
}

// A calculated column (hesap) cannot be typed into and takes the amount format from the program
// settings. Names that begin with HSB_ are left out of the format: HSBNetTutar gets it,
// HSB_StokAdi does not.
void TBelgeGirisTabani::sutunEkle(std::initializer_list<TSatirSutunu> sutunlar)
{
    for (const TSatirSutunu& s : sutunlar) {
        GridColumn c = GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.en);
        c.visible = s.gorunur;
        c.readOnly = s.hesap;
        if (s.hesap && !QByteArray(s.alan).startsWith("HSB_"))
            c.displayFormat = ProgramAyari().EdtSayiFormatTutar;
        DBGCxStokHareket->addColumn(c);
    }
}

void TBelgeGirisTabani::dugmeSutunu(const char* ad, const char* metin, int en)
{
    DBGCxStokHareket->addColumn(GridColumn::button(QLatin1String(ad), QString::fromUtf8(metin), en));
}

// Adds five rate columns, IskOran1 to IskOran5, headed 1.İsk% to 5.İsk%. Only the first starts
// visible. The texts are kept in named locals so that the pointers handed to sutunEkle stay valid
// during the call.
void TBelgeGirisTabani::iskontoSutunlari()
{
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "IskOran" + QByteArray::number(i);
        const QByteArray baslik = QByteArray::number(i) + ".İsk%";
        sutunEkle({{alan.constData(), baslik.constData(), 50, i == 1, false}});
    }
}

void TBelgeGirisTabani::ozelVergiSutunlari()
{
    sutunEkle({{"OIVOran", "OİV %", 50, false, false},
               {"HSBOIVTutar", "O.İ.V. Tutarı", 80, false, true},
               {"OTVOran", "OTV %", 50, false, false},
               {"HSBOTVTutar", "OTV Tutar", 80, false, true},
               {"HSBOTVDahilTopFiyat", "OTV Dahil Fiyat", 90, false, true}});
}

// Brings the stored document up to date before a report reads it. False means there is nothing to
// print, either because the header has never been written or because a pending edit was refused;
// the caller must then not go on to the template.
bool TBelgeGirisTabani::yazdirmaOncesi()
{
    TBelge& b = *m_belge;
    if (!b.Yazildi())
        return false;
    // What is typed but not posted would be lost by the reload.
    if (!b.SaltOkunur() && !(SonucGoster(b.SatirKaydet()) && SonucGoster(b.BaslikKaydet())))
        return false;
    // From here on a failure is shown but does not stop the printing: the result is true whatever
    // these two steps return.
    SonucGoster(b.BakiyeHesapla());
    BTNFaturaKalemGuncelle();
    return true;
}

// Runs the template between two steps of the caller: bagla connects its data to the report before
// it is shown and cikar takes it away afterwards. The report object belongs to the shared print
// window, so what one document binds has to be removed before another uses it.
void TBelgeGirisTabani::sablonGoster(const QString& sablon, const std::function<void(vn::report::Report&)>& bagla,
                                     const std::function<void(vn::report::Report&)>& cikar)
{
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, m_belge->ADOStokHareket, QString(), true);
    vn::report::Report& r = FrmYazdirDizayn->frxReport1;
    if (FrmYazdirDizayn->LoadFromFile(sablon)) {
        bagla(r);
        FrmYazdirDizayn->ShowReport();
        cikar(r);
    }
    // Runs even when the template could not be loaded, because the matching call with true was
    // already made above.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, m_belge->ADOStokHareket, QString(), false);
}

// Called once, after the controls exist, with the window's own button row. The optional alt widget
// goes below the grid, and the grid takes the spare height through its stretch factor.
void TBelgeGirisTabani::yerlesimKur(QHBoxLayout* arac, QWidget* alt)
{
    auto* ust = new QHBoxLayout;
    ust->addWidget(PNLFaturaBaslik, 1);
    ust->addWidget(PgcBaslik, 2);
    ust->addWidget(PNLFaturaAlt);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblIslemTuru);
    l->addLayout(arac);
    l->addLayout(ust);
    // The settings button joins the end of the barcode row, next to the panel it opens below.
    m_barkodSatiri->addWidget(BTNAyarYap);
    l->addLayout(m_barkodSatiri);
    l->addWidget(PNLHareketAyar);
    l->addWidget(DBGCxStokHareket, 1);
    if (alt)
        l->addWidget(alt);
}

// Makes the page with the VAT and discount lists and returns it for the caller to add to its page
// control. A window that never calls this has null list pointers, which listeleriGoster accepts.
QWidget* TBelgeGirisTabani::kdvIskontoSayfasi()
{
    auto* kdvIsk = new QWidget(PgcBaslik);
    // Added up from the lines the document holds: no statement after a post.
    const auto liste = [kdvIsk](const char* ad, const QList<std::pair<QString, int>>& sutunlar) {
        auto* g = vn::ui::named<QTableWidget>(kdvIsk, ad);
        g->setColumnCount(int(sutunlar.size()));
        QStringList basliklar;
        for (int i = 0; i < sutunlar.size(); ++i) {
            basliklar << sutunlar[i].first;
            g->setColumnWidth(i, sutunlar[i].second);
        }
        g->setHorizontalHeaderLabels(basliklar);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        return g;
    };
    DBGKDVListe = liste("DBGKDVListe", {{QStringLiteral("KDV%"), 50}, {QStringLiteral("KDV Tutar"), 90}});
    QList<std::pair<QString, int>> iskSutunlari{{QStringLiteral("İskonto Tutarı"), 90}};
    // Column 0 is the amount, so rate i sits in column i. The argument replaces only the %1 part:
    // for i = 2 the heading reads İsk2%.
    for (int i = 1; i <= 5; ++i)
        iskSutunlari.append({QStringLiteral("İsk%1%").arg(i), 45});
    DBGIskontoListe = liste("DBGIskontoListe", iskSutunlari);
    auto* ki = new QHBoxLayout(kdvIsk);
    ki->addWidget(DBGKDVListe, 1);
    ki->addWidget(DBGIskontoListe, 2);
    return kdvIsk;
}

// Creates the panel that steers the Enter key in the grid. The items carry column names as their
// data, and DBGCxStokHareketEnter compares and focuses by that data, so a new choice must carry
// the name of a grid column and not just a caption.
void TBelgeGirisTabani::satirAyarlariKur()
{
    BTNAyarYap = vn::ui::named<QPushButton>(this, "BTNAyarYap", QStringLiteral(" AYARLAR "));
    PNLHareketAyar = vn::ui::named<QWidget>(this, "PNLHareketAyar");
    CBAtlaBarkod_Miktar = vn::ui::named<QCheckBox>(PNLHareketAyar, "CBAtlaBarkod_Miktar",
                                                   QStringLiteral("Barkod girdikten sonra miktara geç"));
    CBAtlaStokKodu_Miktar = vn::ui::named<QCheckBox>(PNLHareketAyar, "CBAtlaStokKodu_Miktar",
                                                     QStringLiteral("Stok Kodu girdikten sonra miktara GEÇ"));
    CBAltSatiraAtla = vn::ui::named<QComboBox>(PNLHareketAyar, "CBAltSatiraAtla");
    CBAltSatiraAtla->addItem(QStringLiteral("Birim Fiyatta"), QStringLiteral("BFiyat"));
    CBAltSatirBasla = vn::ui::named<QComboBox>(PNLHareketAyar, "CBAltSatirBasla");
    CBAltSatirBasla->addItem(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
    CBAltSatirBasla->addItem(QStringLiteral("Stok Kodu"), QStringLiteral("StokKoduTXT"));
    CBAltSatirBasla->addItem(QStringLiteral("Miktar"), QStringLiteral("Miktar"));
    // Index 1 is the stock code, so a new line starts at StokKoduTXT unless the user chooses
    // otherwise.
    CBAltSatirBasla->setCurrentIndex(1);
    auto* ay = new QHBoxLayout(PNLHareketAyar);
    ay->addWidget(new QLabel(QStringLiteral("[ AYARLAR ]"), PNLHareketAyar));
    ay->addWidget(CBAtlaBarkod_Miktar);
    ay->addWidget(CBAtlaStokKodu_Miktar);
    ay->addWidget(new QLabel(QStringLiteral("alt satıra geç"), PNLHareketAyar));
    ay->addWidget(CBAltSatiraAtla);
    ay->addWidget(new QLabel(QStringLiteral("alt satıra geçtiğinde bu satırdan başla"), PNLHareketAyar));
    ay->addWidget(CBAltSatirBasla);
    ay->addStretch(1);
    PNLHareketAyar->hide();
    connect(BTNAyarYap, &QPushButton::clicked, this, [this] { PNLHareketAyar->setVisible(!PNLHareketAyar->isVisible()); });
}

// The panel is in no layout of the window, which is why it is sized here and moved by
// BFiyatSecClick. It opens its query only when asked, for the stock of the current line.
void TBelgeGirisTabani::fiyatListesiKur()
{
    // A floating panel over the window, placed at the mouse when shown.
    auto* cerceve = vn::ui::named<QFrame>(this, "PNLFiyatList");
    cerceve->setFrameShape(QFrame::Box);
    PNLFiyatList = cerceve;
    PNLFiyatList->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(PNLFiyatList);
    auto* baslik = new QLabel(QStringLiteral("FİYAT SEÇİN"), PNLFiyatList);
    l->addWidget(baslik);
    adoFiyatList.setName(QStringLiteral("adoFiyatList"));
    adoFiyatList.setReadOnly(true);
    DBGFiyatList = vn::ui::named<vn::ui::DataGrid>(PNLFiyatList, "DBGFiyatList");
    DBGFiyatList->setDataset(&adoFiyatList);
    DBGFiyatList->addColumn(GridColumn::field(QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), 120));
    l->addWidget(DBGFiyatList);
    PNLFiyatList->resize(220, 200);
    PNLFiyatList->hide();
    connect(DBGFiyatList->view(), &QAbstractItemView::doubleClicked, this, [this] { FiyatListSecildi(); });
    // A click elsewhere takes the focus from the list and so closes the panel without choosing a
    // price.
    DBGFiyatList->view()->installEventFilter(new BgOdakBekci(this, QEvent::FocusOut, [this] { PNLFiyatList->hide(); }));
}

// Opens the record with the context active now and shows what the document has to tell, for a
// refusal as well as a success. True is returned for Acik only; on false the caller has no open
// document to show.
bool TBelgeGirisTabani::belgeAc(int id, int cariID, int islemTuru, TBelgeMod mod, bool layoutYukle)
{
    // The saved column layout is loaded before the lines open, and is skipped while the window is
    // already showing modally, so the columns on screen keep their present arrangement.
    if (layoutYukle && !isShowingModal())
        TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, m_metinler.layoutDosyasi, QStringLiteral("YUKLE"));
    const auto acilis = m_belge->Ac(AktifBaglam(), id, cariID, islemTuru, mod);
    SonucGoster(acilis);
    return acilis.deger == TBelge::TAcilis::Acik;
}

// Opens the lines again from the database and shows their sums. The labels are refreshed even when
// opening failed, so they show what the document holds at that point.
void TBelgeGirisTabani::BTNAcFtHareket()
{
    SonucGoster(m_belge->SatirlariAc());
    toplamlariGoster();
}

// Line work needs a written header, because the lines hang on its id. On a new document the
// buttons therefore stay off until CariAta has written it.
void TBelgeGirisTabani::ButonAcKapa()
{
    TBelge& b = *m_belge;
    const bool yazildi = b.Yazildi() && !b.SaltOkunur();
    for (QPushButton* d : {BTNEkle, BTNStokDegistir, BTNYazdir, BTNHarSil, BTNKaydet})
        d->setEnabled(yazildi);
    // Set again on its own, since the loop turned it off for read-only documents: a written
    // document can be printed even when it cannot be changed.
    BTNYazdir->setEnabled(b.Yazildi());
    if (!b.SaltOkunur() && !b.Yazildi() && b.AdoFatura.field(QStringLiteral("CariID")).asInteger() == 0 && FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNCariSecDegistir, QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"),
                                   5000, QStringLiteral("CARİ SEÇİN"));
}

// Brings the controls in line with the document's mode and header. Needed after opening and again
// after an account is chosen, as choosing one may write a new header and so enable the line
// buttons.
void TBelgeGirisTabani::durumlariUygula()
{
    TBelge& b = *m_belge;
    const bool acik = !b.SaltOkunur();
    PNLFaturaBaslik->setEnabled(acik);
    PNLFaturaAlt->setEnabled(acik);
    BTNCariSecDegistir->setEnabled(acik);
    DBGCxStokHareket->setMode(acik ? vn::ui::GridEditMode::EditAppend : vn::ui::GridEditMode::ReadOnly);
    LblIslemTuru->setText(islemTuruMetni(b.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger()));
    ButonAcKapa();
    toplamlariGoster();
}

void TBelgeGirisTabani::BTNBakiyeHesapla()
{
    SonucGoster(m_belge->BakiyeHesapla());
    toplamlariGoster();
}

void TBelgeGirisTabani::BTNFaturaKalemGuncelle()
{
    SonucGoster(m_belge->KalemGuncelle());
}

// Only reads the sums the document already holds and runs no statement, so it is cheap enough to
// run after every change.
void TBelgeGirisTabani::toplamlariGoster()
{
    const TFaturaToplami& t = m_belge->Toplam();
    const auto deger = [&](const char* alan) { return t.deger(QString::fromLatin1(alan)); };
    LblToplam->setText(tutarMetni(deger("TT_TutarKDVHaric")));
    // The flag picks the VAT figure with or without the withheld part; listeleriGoster uses the
    // same flag, so that the label and the list agree.
    LblKDVTutar->setText(tutarMetni(deger(m_kdvTevkifatDahil ? "TT_KDVTutar_TevkDahil" : "TT_KDVTutar")));
    LblNetTutar->setText(tutarMetni(deger("TT_NetTutar")));
    LblIskontoTutar->setText(tutarMetni(deger("TT_IskontoTutar")));
    LblOTVTutar->setText(tutarMetni(deger("TT_OTVTutar")));
    LblOIVTutar->setText(tutarMetni(deger("TT_OIVTutar")));
    LblTevkifatTutar->setText(tutarMetni(deger("TT_TevkifatTutar")));
    LblOdenenTutar->setText(tutarMetni(deger("TT_OdenenTutar")));
    // The remainder is worked out here from net less paid: with 1.180 net and 500 paid it shows
    // 680,00. It goes negative when more was paid than the net total.
    LblKalanOdeme->setText(tutarMetni(deger("TT_NetTutar") - deger("TT_OdenenTutar")));
    // A kind fills its extra labels through the same reader, so they come from the same set of
    // sums.
    toplamlariGosterEk(deger);
    listeleriGoster();
}

void TBelgeGirisTabani::listeleriGoster()
{
    if (!DBGKDVListe || !DBGIskontoListe)
        return;
    const TFaturaToplami& t = m_belge->Toplam();
    // The table takes ownership of each new item and deletes the one it replaces, so refilling the
    // cells leaks nothing. The row count must be set first, since an item outside the table's
    // range is not taken in.
    const auto hucre = [](QTableWidget* g, int r, int c, const QString& metin) {
        auto* h = new QTableWidgetItem(metin);
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, c, h);
    };
    const QLocale yerel;
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    DBGKDVListe->setRowCount(int(t.KdvListesi.size()));
    for (int r = 0; r < t.KdvListesi.size(); ++r) {
        const TFaturaToplami::Kdv& k = t.KdvListesi[r];
        hucre(DBGKDVListe, r, 0, yerel.toString(k.KDVOran));
        hucre(DBGKDVListe, r, 1, vn::ui::formatFloat(bicim, m_kdvTevkifatDahil ? k.KDVTutar_TevkDahil : k.KDVTutar));
    }
    DBGIskontoListe->setRowCount(int(t.IskontoListesi.size()));
    for (int r = 0; r < t.IskontoListesi.size(); ++r) {
        hucre(DBGIskontoListe, r, 0, vn::ui::formatFloat(bicim, t.IskontoListesi[r].IskontoTutar1));
        // Rates run from 0 to 4 in the array but start at column 1, after the amount: IskOran[0]
        // goes to column 1 and IskOran[4] to column 5.
        for (int i = 0; i < 5; ++i)
            hucre(DBGIskontoListe, r, i + 1, yerel.toString(t.IskontoListesi[r].IskOran[i]));
    }
}

// The kinds have different columns, so the list names the amount columns of several of them and
// those missing from this grid are passed over. Call it after the columns have been added, or
// nothing is formatted.
void TBelgeGirisTabani::sayiBicimleriniUygula(const QString& miktarFormat, const QString& tutarFormat)
{
    vn::ui::DataGrid& grid = *DBGCxStokHareket;
    const auto bicim = [&grid](const QString& id, const QString& b) {
        if (grid.columnIndex(id) >= 0)
            grid.setColumnFormat(id, b);
    };
    bicim(QStringLiteral("Miktar"), miktarFormat);
    for (const char* a : {"Borc", "Alacak", "HSBNetTutar", "Tutar", "BFiyat", "KDVTutar", "IskontoTutar", "TutarKDVHaric",
                          "TutarKDVDahil", "HSBAraToplam", "HSBKdvTutar", "HSBKdvDahilFiyat", "HSBIskontoTutar",
                          "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat"})
        bicim(QLatin1String(a), tutarFormat);
}

// Reached from the button in the number box and from Ctrl+F6, so the read-only check is made here
// and does not rely on a disabled control.
void TBelgeGirisTabani::BTNOtoKodVerClick()
{
    TBelge& b = *m_belge;
    if (b.SaltOkunur())
        return;
    const TBaglam bg = AktifBaglam();
    SonucGoster(BelgeOtoNoVer(bg, b.Tanim().tur, b.AdoFatura, bg.ayarlar().CBKodBolumuBossaKodVer));
    EdtTarih->setFocus();
}

void TBelgeGirisTabani::BTNCariSecDegistirClick()
{
    TBelge& b = *m_belge;
    if (b.SaltOkunur())
        return;
    // Cancelling the picker, or coming back with an empty list, leaves the header as it was.
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || s.ADOCariSec->isEmpty())
        return;
    // The second argument is left at its default, so the tax office and number are asked for
    // together with the account.
    if (SonucGoster(b.CariAta(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger()))) {
        // "CARİ SEÇİN" is answered: its balloon goes rather than outlive the choice.
        if (FrmUyariVer)
            FrmUyariVer->CancelHint();
        durumlariUygula();
        edtHZ_Barkod->setFocus();
    }
}

void TBelgeGirisTabani::BTNEkleClick()
{
    SonucGoster(m_belge->SatirEkle());
}

// Replaces the stock of the current line with a card from the picker, which starts with no search
// text and sorts or searches by name. The line's id field is overwritten too, hence true.
void TBelgeGirisTabani::BTNStokDegistirClick()
{
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    if (!satir.isOpen() || m_belge->SaltOkunur())
        return;
    vn::db::Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    if (!kart || kart->isEmpty())
        return;
    stokKartiniYaz(*kart, true);
}

// The header is posted first and a refusal there stops the rest, so no line is posted while its
// header is rejected. The message appears only for kinds that supply a text.
void TBelgeGirisTabani::BTNKaydetClick()
{
    TBelge& b = *m_belge;
    if (b.SaltOkunur())
        return;
    if (SonucGoster(b.BaslikKaydet()) && SonucGoster(b.SatirKaydet())) {
        toplamlariGoster();
        if (!m_metinler.kaydedildi.isEmpty())
            vn::ui::Dialogs::message(m_metinler.kaydedildi);
    }
}

void TBelgeGirisTabani::BTNHarSilClick()
{
    TBelge& b = *m_belge;
    vn::db::Dataset& satir = b.ADOStokHareket;
    if (b.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    // A kind can take over here: a true answer ends the click before the user is asked anything.
    if (satirSilmeOncesi(satir))
        return;
    const int id = satir.field(QStringLiteral("CariHareketID")).asInteger();
    if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"))) {
        // An id of zero or below means the line was never stored, so cancelling the edit is enough
        // and no statement is run. A stored line, say id 57, goes through SatirSil, which also
        // corrects the header's totals.
        if (id <= 0) {
            satir.cancel();
        } else {
            const TSonuc s = b.SatirSil(id, QDateTime::currentDateTime());
            toplamlariGoster();
            if (s)
                vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
            else
                vn::ui::Dialogs::error(QString(), hataMetni(s));
            // SatirSil has already opened the lines again, so the reload below is skipped. An
            // unwritten line, and the answer No, do reach it.
            return;
        }
    }
    BTNAcFtHareket();
}

// One scan fills and saves one line. Take two scans: the first uses the empty starting line and
// saves it, the second finds a line that is no longer in Insert state and appends its own. A code
// that finds no stock leaves StokID at 0, so nothing is saved and the next scan uses the same
// line.
void TBelgeGirisTabani::edtHZ_BarkodEnter()
{
    TBelge& b = *m_belge;
    const QString metin = edtHZ_Barkod->text().trimmed();
    if (metin.isEmpty() || !b.Yazildi() || b.SaltOkunur())
        return;
    QApplication::beep();
    vn::db::Dataset& satir = b.ADOStokHareket;
    // The empty line an open list starts with takes the first barcode.
    const bool bosSatir = satir.state() == vn::db::DatasetState::Insert &&
                          satir.field(QStringLiteral("StokID")).asInteger() == 0;
    if (!bosSatir && !SonucGoster(b.SatirEkle()))
        return;
    stokYaz([&] { stokBul(QStringLiteral("Barkod"), metin); });
    // Cleared whether or not a stock was found, so the next scan does not run on from the old
    // text.
    edtHZ_Barkod->clear();
    edtHZ_Barkod->setFocus();
    if (satir.field(QStringLiteral("StokID")).asInteger() > 0)
        BTNKaydetClick();
}

// The answer only decides whether the pending edits are posted or dropped; it never keeps the
// window open, as the result is always true. The question is skipped when nothing is pending, and
// the flag then stays true.
bool TBelgeGirisTabani::FormCloseQuery()
{
    TBelge& b = *m_belge;
    m_kapatKaydet = true;
    if (!b.SaltOkunur() && (b.SatirBekliyor() || b.AdoFatura.state() == vn::db::DatasetState::Edit))
        m_kapatKaydet = vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?"));
    return true;
}

void TBelgeGirisTabani::FormClose()
{
    PNLFiyatList->hide();
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, m_metinler.layoutDosyasi, QStringLiteral("KAYDET"));
    // Passes on the answer taken in FormCloseQuery. A failure is shown, but the window closes all
    // the same.
    SonucGoster(m_belge->Kapat(m_kapatKaydet));
    adoFiyatList.close();
    // Back to the default, so a No given this time does not drop the edits of the next document
    // opened in this window.
    m_kapatKaydet = true;
}

// Runs from the event queue, after the cell edit that asked for it. The document may have changed
// in between, so its mode and the open line are checked again and not taken from the moment of
// typing.
void TBelgeGirisTabani::StokHucreBul(const QString& alan, const QString& metin)
{
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    if (m_belge->SaltOkunur() || !satir.isOpen() || satir.isEmpty() || metin.trimmed().isEmpty())
        return;
    stokYaz([&] { stokBul(alan, metin); });
}

// Works as a switch: while the panel is up the call only hides it. Otherwise it is shown for the
// current line and its price query is opened.
void TBelgeGirisTabani::BFiyatSecClick()
{
    DBGFiyatList->setMode(vn::ui::GridEditMode::ReadOnly);
    DBGFiyatList->setNavigatorVisible(false);
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    if (PNLFiyatList->isVisible()) {
        PNLFiyatList->hide();
        return;
    }
    if (m_belge->SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    const QPoint fare = mapFromGlobal(QCursor::pos());
    // Placed 20 to the right of the mouse and 40 above it, but never left of or above the window:
    // a mouse at 100, 30 gives 120, 0.
    PNLFiyatList->move(qMax(0, fare.x() + 20), qMax(0, fare.y() - 40));
    PNLFiyatList->raise();
    PNLFiyatList->show();
    DBGFiyatList->setFocus();
    const TBaglam& bg = m_belge->Baglam();
    // Closed first, because the connection and the query are about to change and the list may
    // still hold the prices of another line's stock.
    adoFiyatList.close();
    adoFiyatList.setConnection(bg.baglanti);
    adoFiyatList.setQuery(StokFiyatListeSorgusu(bg.onEk, satir.field(QStringLiteral("StokID")).asInteger()));
    SonucGoster(TFonkDB::Ac(bg, adoFiyatList));
}

void TBelgeGirisTabani::FiyatListSecildi()
{
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    if (!adoFiyatList.isOpen() || adoFiyatList.isEmpty() || !satir.isOpen())
        return;
    // A field can be set only while the line is being edited; a line already in Edit or Insert
    // state keeps what was typed. The price is not posted here but waits for the line's next save.
    if (!satir.isEditing())
        satir.edit();
    satir.field(QStringLiteral("BFiyat")).setValue(adoFiyatList.field(QStringLiteral("Fiyat")).value());
    PNLFiyatList->hide();
}

// Returns true when the key has been dealt with here and false to leave it to the grid. The jump
// to the quantity is tested first and needs no save, so it also works when the line is not
// finished.
bool TBelgeGirisTabani::DBGCxStokHareketEnter(const QString& sutun)
{
    if ((CBAtlaBarkod_Miktar->isChecked() && sutun == QLatin1String("Barkod")) ||
        (CBAtlaStokKodu_Miktar->isChecked() && sutun == QLatin1String("StokKoduTXT"))) {
        DBGCxStokHareket->focusColumn(QStringLiteral("Miktar"));
        return true;
    }
    TBelge& b = *m_belge;
    if (b.SaltOkunur() || sutun != CBAltSatiraAtla->currentData().toString())
        return false;
    vn::db::Dataset& satir = b.ADOStokHareket;
    // Answering true after a refused save keeps the cursor on the cell, so the line can be
    // corrected where it stands.
    if (!SonucGoster(b.SatirKaydet()))
        return true;
    if (satir.recNo() >= satir.recordCount())
        SonucGoster(b.SatirEkle());
    else
        satir.setRecNo(satir.recNo() + 1);
    DBGCxStokHareket->focusColumn(CBAltSatirBasla->currentData().toString());
    return true;
}

// Shared body of the kinds' stokBul. The first step looks the typed text up directly, the second
// copies a card the user picked from the list; both write to the same current line, in the form
// given by bicim. Run it inside stokYaz, as the callers here do, or the writes start new lookups.
void TBelgeGirisTabani::bicimliStokBul(TBelgeSatirBicimi bicim, const QString& alan, const QString& metin)
{
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    const TBaglam& b = m_belge->Baglam();
    StokBulVeyaSec(
        alan, metin, [&] { return BelgeStokKartBul(b, bicim, alan, metin, satir); },
        [&](vn::db::Dataset& secilen) { return BelgeSecilenStokAktar(b, bicim, secilen, satir); });
}

TSonuc TBelgeGirisTabani::bicimliFiyatIskontoAktar(TBelgeSatirBicimi bicim, int cariID, int stokID,
                                                   vn::db::Dataset& satir)
{
    return BelgeFiyatIskontoAktar(m_belge->Baglam(), bicim, cariID, stokID, satir);
}

// The form starts with total, VAT and net in rows 0 to 2. The four inserts go in at 2 to 5 and
// push the net total from row 2 to row 6, and the paid and remaining amounts follow it.
void TBelgeGirisTabani::tumToplamlariYerlestir()
{
    QFormLayout* fa = m_toplamFormu;
    fa->insertRow(2, QStringLiteral("Top.İsk :"), LblIskontoTutar);
    fa->insertRow(3, QStringLiteral("OTV Tutarı :"), LblOTVTutar);
    fa->insertRow(4, QStringLiteral("OIV Tutarı :"), LblOIVTutar);
    fa->insertRow(5, QStringLiteral("Tevkifat Tutarı :"), LblTevkifatTutar);
    fa->addRow(QStringLiteral("Top.Ödeme :"), LblOdenenTutar);
    fa->addRow(QStringLiteral("Kalan B/A :"), LblKalanOdeme);
}

// Each entry is a pair of object name and caption. The choice is reported by position, so the
// second entry calls sec(1); changing the order of the list changes what each number means to the
// caller.
void TBelgeGirisTabani::yazdirMenusuKur(const QList<QPair<const char*, const char*>>& ogeler,
                                        const std::function<void(int)>& sec)
{
    PopYazdir = new QMenu(BTNYazdir);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    for (int i = 0; i < int(ogeler.size()); ++i) {
        QAction* a = PopYazdir->addAction(QString::fromUtf8(ogeler[i].second));
        a->setObjectName(QLatin1String(ogeler[i].first));
        // The function is captured by copy, since the menu outlives the caller's argument.
        connect(a, &QAction::triggered, this, [sec, i] { sec(i); });
    }
    BTNYazdir->setMenu(PopYazdir);
}

// The earlier value is put back rather than false, so a nested call does not lift the guard while
// the outer one is still writing.
void TBelgeGirisTabani::stokYaz(const std::function<void()>& f)
{
    const bool onceki = m_stokYaziliyor;
    m_stokYaziliyor = true;
    f();
    m_stokYaziliyor = onceki;
}

// Copies a card onto the current line and then applies the account's price and discounts.
// kimlikDahil is true when the card may be another stock, and false when the line's own card was
// opened and its id should stay. The changes stay in the edit buffer until the line is saved.
void TBelgeGirisTabani::stokKartiniYaz(vn::db::Dataset& kart, bool kimlikDahil)
{
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    stokYaz([&] {
        if (!satir.isEditing())
            satir.edit();
        if (kimlikDahil)
            satir.field(QStringLiteral("StokID")).setValue(kart.field(QStringLiteral("StokID")).value());
        for (const char* a : {"Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
            satir.field(QLatin1String(a)).setValue(kart.field(QLatin1String(a)).value());
        // Not every kind's line query has this display field, so it is looked up with findField
        // and skipped when absent.
        if (vn::db::Field* ad = satir.findField(QStringLiteral("HSB_StokAdi")))
            ad->setValue(kart.field(QStringLiteral("StokAdi")).value());
        // Only for kinds whose lines carry the extra fields: EkAlan1 goes to stok_ekalan1, and so
        // on up to 5. A field the card lacks leaves the line's value alone.
        if (m_stokEkAlanlari)
            for (int i = 1; i <= 5; ++i)
                if (vn::db::Field* f = kart.findField(QStringLiteral("EkAlan%1").arg(i)))
                    satir.field(QStringLiteral("stok_ekalan%1").arg(i)).setValue(f->value());
        // Comes last, when the line already carries its stock, so that the prices are worked out
        // for the new card and not for the one before it.
        SonucGoster(fiyatIskontoAktar(satir.field(QStringLiteral("CariID")).asInteger(),
                                      kart.field(QStringLiteral("StokID")).asInteger(), satir));
    });
}

// Opens the line's stock card and takes its values back onto the line, so changes made to the card
// show at once. Nothing happens when the card service is not installed.
void TBelgeGirisTabani::StokKartClick()
{
    vn::db::Dataset& satir = m_belge->ADOStokHareket;
    if (m_belge->SaltOkunur() || !satir.isOpen() || satir.isEmpty() || !Servis::FnkStokKartIslem.kurulu())
        return;
    // The dialog itself says so when the line has no card yet.
    vn::db::Dataset* kart = Servis::FnkStokKartIslem(satir.field(QStringLiteral("StokID")).asInteger(), 1);
    if (!kart || !kart->isOpen() || kart->isEmpty())
        return;
    stokKartiniYaz(*kart, false);
}
