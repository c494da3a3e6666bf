/*
 * Shows the book of one cash box or bank account: money in and money out in two grids, with the
 * balance of the chosen period. The current row of the place list decides which place is shown;
 * after it moves, BTNListeleClick reopens both grids and recalculates the totals. Rows typed into
 * a grid pass through the dataset hooks set up in izgaraKur, which fill defaults, check the row
 * before it is stored and refresh the balance afterwards. Handlers that change place, print or
 * open the entry window first settle pending rows with yeniSatiriBirak. Kind-dependent texts and
 * switches come from m_t.
 */
#include "cashbank/FrmKasaDefteri.h"
#include "core/ui/SonucGoster.h"

#include "cashbank/FrmCekSenetOdeme.h"
#include "cashbank/FrmKasaBankaSec.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/FrmKasaGirCikEkleDuzelt.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The two books are separate objects, so each keeps its own place, period and pending rows.
TfrmKasaDefteri* FrmKasaDefteri = nullptr;
TFrmBankaDefteri* FrmBankaDefteri = nullptr;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The definition's texts are narrow UTF-8 strings. Decoding them explicitly keeps the Turkish
// letters whatever the platform's local encoding is.
QString kdfMetin(const char* s)
{
    return QString::fromUtf8(s);
}

// The grid rows' columns the book reads and writes.
constexpr const char* kDefterAlanlari[] = {
    "CariHareketID", "CariID", "Tarih", "OdemeTarihi", "Aciklama", "Borc", "Alacak", "Tutar", "IslemKodu",
    "IslemTuru", "OdemeKodu", "OdemeSekli", "KasaBankaID", "KasaBankaAdi", "EvrakNo", "HareketTurKodu",
    "HareketTurAdi", "Silindi", "OdemeYapilanHareketID", "TransferKarsiHareketID",
};

// Ids of the button columns. The grid hands them back in buttonClicked, where izgaraKur's handler
// compares them to choose the action, so a new button needs both a column and a branch there.
const QString kDuzeltKolon = QStringLiteral("BTNDuzelt");
const QString kSilKolon = QStringLiteral("BTNSil");
const QString kCariKolon = QStringLiteral("BTNCariSec");

QDateEdit* kdfTarihKutusu(QWidget* parent, const char* ad)
{
    auto* d = vn::ui::named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

}  // namespace

TfrmKasaDefteri::TfrmKasaDefteri(QWidget* parent) : TfrmKasaDefteri(KBTKasa, parent) {}

// m_t is a reference, so the definition that KasaDefterTanimi returns must live at least as long
// as the window.
TfrmKasaDefteri::TfrmKasaDefteri(TKasaBankaTurID tur, QWidget* parent)
    : vn::ui::Form(parent), m_t(KasaDefterTanimi(tur))
{
    setWindowTitle(kdfMetin(m_t.defterBaslik));
    resize(1100, 640);
    RDKasaBankaTuru = int(tur);

    // The form owns both datasets as their parent. They are read-only because the place list and
    // the balance row are only displayed here; the grids have datasets of their own.
    AdoKasaList = new Dataset(nullptr, this);
    AdoKasaList->setName(QStringLiteral("AdoKasaList"));
    AdoKasaList->setReadOnly(true);
    HSBKasaBakiye = new Dataset(nullptr, this);
    HSBKasaBakiye->setName(QStringLiteral("HSBKasaBakiye"));
    HSBKasaBakiye->setReadOnly(true);
    HSBKasaBakiyeAlanlari(*HSBKasaBakiye);

    // ---- top panel
    LblKasaAdi = vn::ui::named<QLabel>(this, "LblKasaAdi");
    // The enlarged font is kept in a variable because the three balance labels further down use it
    // as well.
    QFont kalin = LblKasaAdi->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblKasaAdi->setFont(kalin);
    BTNOnceki = vn::ui::named<QPushButton>(this, "BTNOnceki", QStringLiteral("<"));
    BTNSonraki = vn::ui::named<QPushButton>(this, "BTNSonraki", QStringLiteral(">"));
    BTNKasaSec = vn::ui::named<QPushButton>(this, "BTNKasaSec", QStringLiteral("..."));
    for (QPushButton* b : {BTNOnceki, BTNSonraki, BTNKasaSec})
        b->setFixedWidth(32);
    CBTarihAraligi = vn::ui::named<QGroupBox>(this, "CBTarihAraligi", QStringLiteral("Tarih Aralığı"));
    // The tick is the period switch. Its state is passed to the grid queries and to the balance
    // calculation, and Qt disables the date boxes inside the group while it is off.
    CBTarihAraligi->setCheckable(true);
    EdtBaslaT = kdfTarihKutusu(this, "EdtBaslaT");
    EdtBitisT = kdfTarihKutusu(this, "EdtBitisT");
    {
        auto* l = new QHBoxLayout(CBTarihAraligi);
        l->addWidget(new QLabel(QStringLiteral("Başla T."), CBTarihAraligi));
        l->addWidget(EdtBaslaT);
        l->addWidget(new QLabel(QStringLiteral("Bitiş T."), CBTarihAraligi));
        l->addWidget(EdtBitisT);
    }
    auto* toplamlar = vn::ui::named<QGroupBox>(this, "PnlToplamlar");
    LblBakiyeGiren = vn::ui::named<QLabel>(this, "LblBakiyeGiren");
    LblBakiyeCikan = vn::ui::named<QLabel>(this, "LblBakiyeCikan");
    LblBakiyeDurum = vn::ui::named<QLabel>(this, "LblBakiyeDurum");
    for (QLabel* l : {LblBakiyeGiren, LblBakiyeCikan, LblBakiyeDurum}) {
        l->setFont(kalin);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    {
        auto* l = new QHBoxLayout(toplamlar);
        l->addWidget(new QLabel(kdfMetin(m_t.defterGiren), toplamlar));
        l->addWidget(LblBakiyeGiren);
        l->addWidget(new QLabel(kdfMetin(m_t.defterCikan), toplamlar));
        l->addWidget(LblBakiyeCikan);
        l->addWidget(LblBakiyeDurum);
    }
    auto* ust = new QHBoxLayout;
    ust->addWidget(BTNOnceki);
    ust->addWidget(LblKasaAdi, 1);
    ust->addWidget(BTNSonraki);
    ust->addWidget(BTNKasaSec);
    ust->addWidget(CBTarihAraligi);
    ust->addWidget(toplamlar);

    // ---- tool bar
    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("LİSTELE"));
    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", QStringLiteral("EKLE"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    PMYazdir = new QMenu(this);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The index is captured by value, so each menu entry keeps its own number after the loop has
    // ended. Yazdir uses it to find the template in the same array.
    for (int i = 0; i < m_t.defterBaskiSayisi; ++i)
        PMYazdir->addAction(kdfMetin(m_t.defterBaskilari[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNListele, BTNEkle, BTNKaydet, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    // ---- the two grids
    m_giren.IslemKodu = 1;
    // The codes must be set before izgaraKur runs, because it picks the amount column and the code
    // for the button handler from them. Both structs start with 1, so without this line the
    // outgoing side would be built as a second incoming grid.
    m_cikan.IslemKodu = 0;
    izgaraKur(m_giren, "AdoGiren", "cxGiren");
    izgaraKur(m_cikan, "AdoCikan", "cxCikan");
    // These public pointers name the same objects as the two structs. Replacing one without the
    // other would split the window's state.
    AdoGiren = m_giren.ds;
    AdoCikan = m_cikan.ds;
    cxGiren = m_giren.grid;
    cxCikan = m_cikan.grid;
    LblGirenTutar = vn::ui::named<QLabel>(this, "LblGirenTutar");
    LblCikanTutar = vn::ui::named<QLabel>(this, "LblCikanTutar");
    auto* sol = new QVBoxLayout;
    sol->addWidget(LblGirenTutar);
    sol->addWidget(cxGiren, 1);
    auto* sag = new QVBoxLayout;
    sag->addWidget(LblCikanTutar);
    sag->addWidget(cxCikan, 1);
    auto* govde = new QHBoxLayout;
    govde->addLayout(sol, 1);
    govde->addLayout(sag, 1);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(arac);
    ana->addLayout(govde, 1);

    connect(BTNListele, &QPushButton::clicked, this, &TfrmKasaDefteri::BTNListeleClick);
    connect(BTNEkle, &QPushButton::clicked, this, &TfrmKasaDefteri::BTNEkleClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TfrmKasaDefteri::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    connect(BTNOnceki, &QPushButton::clicked, this, &TfrmKasaDefteri::BTNOncekiClick);
    connect(BTNSonraki, &QPushButton::clicked, this, &TfrmKasaDefteri::BTNSonrakiClick);
    connect(BTNKasaSec, &QPushButton::clicked, this, &TfrmKasaDefteri::BTNKasaSecClick);
}

TfrmKasaDefteri::~TfrmKasaDefteri() = default;

// Builds one side of the book: a dataset with its hooks and the grid on top of it. The hooks keep
// a pointer to the Izgara, which works because both structs are members of the form. Its two flags
// tell the user's typing from values written by code.
void TfrmKasaDefteri::izgaraKur(Izgara& g, const char* dsAdi, const char* gridAdi)
{
    const bool giris = g.IslemKodu == 1;
    g.ds = new Dataset(nullptr, this);
    g.ds->setName(QLatin1String(dsAdi));
    // These fields also shape the query: izgaraAc builds its column list from this dataset through
    // AdoAlanListesi. A column the book should read has to be added to the array first.
    for (const char* a : kDefterAlanlari)
        g.ds->addDataField(QLatin1String(a));
    g.ds->addDataField(QStringLiteral("HSB_Unvan"), DataType::String, 225);
    Izgara* p = &g;
    // Fills a new row's defaults. kuruluyor is raised meanwhile so that onFieldChange ignores
    // these writes; otherwise a blank row would count as typed and be stored when it is left. The
    // place name is empty while the list is closed or has no row.
    g.ds->onNewRecord = [this, p](Dataset& d) {
        p->kuruluyor = true;
        KasaDefterYeniSatir(d, m_t.tur, p->IslemKodu, AktifKasaID(),
                            AdoKasaList->isOpen() && !AdoKasaList->isEmpty()
                                ? AdoKasaList->field(QStringLiteral("KasaBankaAdi")).asString()
                                : QString(),
                            QDate::currentDate());
        p->kuruluyor = false;
        p->dokunuldu = false;
    };
    // A change outside the default filling marks the row as touched. From then on, leaving the row
    // stores it instead of dropping it.
    g.ds->onFieldChange = [p](vn::db::Field&) {
        if (!p->kuruluyor)
            p->dokunuldu = true;
    };
    // Last gate before a row is stored. An untouched new row is cancelled, and a row refused by
    // KasaDefterSatirKaydetHazirla stops the post through the Abort exception, so it is not
    // written.
    g.ds->beforePost = [this, p](Dataset& d) {
        // An appended row nobody typed into is no movement.
        if (d.state() == vn::db::DatasetState::Insert && !p->dokunuldu) {
            d.cancel();
            return;
        }
        if (!SonucGoster(KasaDefterSatirKaydetHazirla(AktifBaglam(), d, m_t.tur, p->IslemKodu)))
            throw vn::db::Abort();
    };
    // The stored row changes the totals, so they are calculated again at once. The flag is cleared
    // so that the next row starts as untouched.
    g.ds->afterPost = [this, p](Dataset&) {
        p->dokunuldu = false;
        BakiyeHesapla();
    };
    // The blank row is queued instead of appended here, because the dataset is still inside its
    // cancel when this hook runs. m_yukleniyor holds it back during reloads and deliberate drops.
    // bosIzgara checks the conditions again when the queued call arrives.
    g.ds->afterCancel = [this, p](Dataset&) {
        p->dokunuldu = false;
        // The last row gone: a fresh one to type into.
        if (!m_yukleniyor && p->ds->isEmpty())
            QMetaObject::invokeMethod(this, [this, p] { bosIzgara(*p); }, Qt::QueuedConnection);
    };
    // Counterpart of BTNKaydetClick, which switches the button off after saving: the next edit or
    // new row switches it on again, except for users who may only read.
    connect(g.ds, &Dataset::stateChanged, this, [this](vn::db::DatasetState s) {
        if (s == vn::db::DatasetState::Edit || s == vn::db::DatasetState::Insert)
            BTNKaydet->setEnabled(!saltOkunur());
    });

    g.grid = vn::ui::named<vn::ui::DataGrid>(this, gridAdi);
    g.grid->setDataset(g.ds);
    g.grid->addColumn(GridColumn::button(kDuzeltKolon, QStringLiteral("Düzelt"), 52));
    g.grid->addColumn(GridColumn::button(kSilKolon, QStringLiteral("SİL"), 40));
    g.grid->addColumn(GridColumn::field(QStringLiteral("OdemeTarihi"), kdfMetin(m_t.defterOdemeT), 85));
    g.grid->addColumn(GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("AÇIKLAMA"), 130));
    // The side decides the amount column. With IslemKodu 1 the grid shows and sums Alacak under
    // "GİREN T."; with 0 it shows and sums Borc under "ÇIKAN T.".
    const QString tutar = giris ? QStringLiteral("Alacak") : QStringLiteral("Borc");
    g.grid->addColumn(GridColumn::field(tutar, giris ? QStringLiteral("GİREN T.") : QStringLiteral("ÇIKAN T."), 90));
    g.grid->addColumn(GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("Evrak No"), 80));
    // The account title is read-only because CariSecClick sets it together with the card's id.
    // Typing over it would leave a name that does not belong to the stored card.
    GridColumn unvan = GridColumn::field(QStringLiteral("HSB_Unvan"), kdfMetin(m_t.defterUnvan), 150);
    unvan.readOnly = true;
    g.grid->addColumn(unvan);
    g.grid->addColumn(GridColumn::button(kCariKolon, QStringLiteral("..."), 26));
    g.grid->setSummary(tutar, vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    g.grid->setMode(vn::ui::GridEditMode::EditAppend);
    const int islem = g.IslemKodu;
    connect(g.grid, &vn::ui::DataGrid::buttonClicked, this, [this, islem](const QString& kolon, int satir) {
        Izgara& iz = izgara(islem);
        // The grid counts rows from 0 and setRecNo from 1, so a click on row 0 becomes
        // setRecNo(1). The record has to move first, because the handlers below work on the
        // dataset's current row and not on the clicked one.
        if (satir >= 0 && satir < iz.ds->rowCount() && iz.ds->currentRow() != satir)
            iz.ds->setRecNo(satir + 1);
        if (kolon == kDuzeltKolon)
            DuzeltClick(islem);
        else if (kolon == kSilKolon)
            SilClick(islem);
        else if (kolon == kCariKolon)
            CariSecClick(islem);
    });
    // Focus events arrive at the grid's inner view, so the filter sits there and eventFilter
    // compares against the same object.
    g.grid->view()->installEventFilter(this);
}

// Where the definition asks for it, an empty grid gets a blank row to type into as soon as it
// receives the focus. The event is still passed on, so normal focus handling goes on.
bool TfrmKasaDefteri::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && m_t.defterBosGirisSatiri) {
        for (Izgara* g : {&m_giren, &m_cikan})
            if (o == g->grid->view() && g->ds->isOpen() && g->ds->isEmpty() && !g->ds->isEditing())
                bosIzgara(*g);
    }
    return vn::ui::Form::eventFilter(o, e);
}

// Opens a blank row only in an open, empty grid that is not being edited, and only if the user may
// write. The checks are repeated here because the queued call from afterCancel may arrive after
// the grid has been filled again.
void TfrmKasaDefteri::bosIzgara(Izgara& g)
{
    if (!g.ds->isOpen() || !g.ds->isEmpty() || g.ds->isEditing() || saltOkunur())
        return;
    g.grid->appendRecord(false);
}

// Settles the grid's pending row and tells the caller whether to go on. No edit gives true, an
// untouched new row is cancelled and gives true, and anything else is posted and gives the result
// of that post. Callers stop on false, since the typed values would otherwise be lost.
bool TfrmKasaDefteri::yeniSatiriBirak(Izgara& g)
{
    if (!g.ds->isEditing())
        return true;
    if (g.ds->state() == vn::db::DatasetState::Insert && !g.dokunuldu) {
        // The flag keeps afterCancel from queueing a fresh blank row in place of the one being
        // dropped. The old value is put back rather than false, because izgaraAc calls this method
        // with the flag already raised.
        const bool y = std::exchange(m_yukleniyor, true);
        g.ds->cancel();
        m_yukleniyor = y;
        return true;
    }
    return g.ds->post();
}

// Id of the place being shown, or 0 when the list is closed or empty. The grids, the balance and
// the entry windows all take their place from here.
int TfrmKasaDefteri::AktifKasaID() const
{
    if (!AdoKasaList->isOpen() || AdoKasaList->isEmpty())
        return 0;
    return AdoKasaList->field(QStringLiteral("KasaBankaID")).asInteger();
}

bool TfrmKasaDefteri::saltOkunur() const
{
    return KasaYetkiSaltOkunur(m_t.hareketYetki);
}

// Prepares the window in a fixed order: period, grid layouts, number formats, place list, rights,
// and the listing last. BTNListeleClick reads the period and the current place, so both must be
// set before it.
void TfrmKasaDefteri::FormShow()
{
    const QDate bugun = QDate::currentDate();
    CBTarihAraligi->setChecked(true);
    EdtBaslaT->setDate(QDate(bugun.year(), bugun.month(), 1));
    // daysInMonth gives the true last day, leap years included: opened on 14 February 2024, the
    // period runs from 01.02.2024 to 29.02.2024.
    EdtBitisT->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxGiren, kdfMetin(m_t.defterGirenIni), QStringLiteral("YUKLE"));
        Fonk->CxIniKaydetYukle(*cxCikan, kdfMetin(m_t.defterCikanIni), QStringLiteral("YUKLE"));
        Fonk->CxDuzenleme(*cxGiren, ITDuzelEkle);
        Fonk->CxDuzenleme(*cxCikan, ITDuzelEkle);
    }
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (Dataset* d : {AdoGiren, AdoCikan})
        for (const char* a : {"Borc", "Alacak", "Tutar"})
            d->field(QLatin1String(a)).displayFormat = bicim;
    // The 0 means there is no particular place to return to, so the jump inside yerListesiAc is
    // skipped.
    yerListesiAc(0, false);
    BTNEkle->setEnabled(true);
    BTNKaydet->setEnabled(true);
    // The buttons are switched on above and off here, so showing the same window again follows the
    // right as it stands now. The grids change to their read-only arrangement as well.
    if (saltOkunur()) {
        BTNEkle->setEnabled(false);
        BTNKaydet->setEnabled(false);
        if (Fonk) {
            Fonk->CxDuzenleme(*cxGiren, ITSaltOkunur);
            Fonk->CxDuzenleme(*cxCikan, ITSaltOkunur);
        }
    }
    BTNListeleClick();
    cxGiren->setFocus();  // typing starts in the incoming grid
}

// Both grids must settle before the window may close. If the incoming row cannot be stored, the
// outgoing one is not tried and the window stays open.
bool TfrmKasaDefteri::FormCloseQuery()
{
    return yeniSatiriBirak(m_giren) && yeniSatiriBirak(m_cikan);
}

// Stores the grid layouts under the same names from which FormShow loads them, so the two methods
// must stay in step.
void TfrmKasaDefteri::FormClose()
{
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxGiren, kdfMetin(m_t.defterGirenIni), QStringLiteral("KAYDET"));
        Fonk->CxIniKaydetYukle(*cxCikan, kdfMetin(m_t.defterCikanIni), QStringLiteral("KAYDET"));
    }
    // Puts back the window's own kind, in case a caller changed the public number while the window
    // was open.
    RDKasaBankaTuru = int(m_t.tur);
}

// The live places of the kind, or (for a print) the one place, deleted or not.
void TfrmKasaDefteri::yerListesiAc(int gidilecekID, bool tekYer)
{
    const TBaglam b = AktifBaglam();
    AdoKasaList->close();
    // A single place is looked up by its id alone, while the normal list depends on the book's
    // kind.
    AdoKasaList->setQuery(tekYer ? KasaBankaTekYerSQL(gidilecekID, b.onEk) : KasaBankaListeSQL(m_t.tur, QString(), b.onEk));
    // Reopening the list loses its current row, so the wanted place is looked up again by id. A
    // list that failed to open, or an id of 0, skips the jump.
    if (SonucGoster(TFonkDB::Ac(b, *AdoKasaList)) && gidilecekID > 0 && FonkDB)
        FonkDB->AdoGoToIdNo(*AdoKasaList, QStringLiteral("KasaBankaID"), gidilecekID);
    kasaAdiGoster();
}

void TfrmKasaDefteri::kasaAdiGoster()
{
    LblKasaAdi->setText(AdoKasaList->isOpen() && !AdoKasaList->isEmpty()
                            ? AdoKasaList->field(QStringLiteral("KasaBankaAdi")).asString()
                            : QString());
}

// Reloads one grid for the current place and period. A pending row is settled first, and if that
// fails the grid stays as it is, so the typing is not lost. With yerinde set, the cursor returns
// to the movement that was current before.
void TfrmKasaDefteri::izgaraAc(Izgara& g, bool yerinde)
{
    const bool y = std::exchange(m_yukleniyor, true);
    if (!yeniSatiriBirak(g)) {
        m_yukleniyor = y;
        return;
    }
    // The id has to be read before the dataset is closed. 0 means there was no row, and the jump
    // after reopening is then skipped.
    const int id = g.ds->isOpen() && !g.ds->isEmpty() ? g.ds->field(QStringLiteral("CariHareketID")).asInteger() : 0;
    const TBaglam b = AktifBaglam();
    g.ds->close();
    g.ds->setQuery(KasaDefterSQL(m_t.tur, g.IslemKodu, AktifKasaID(), CBTarihAraligi->isChecked(),
                                 EdtBaslaT->date(), EdtBitisT->date(), AdoAlanListesi(*g.ds), b.onEk, b.tur));
    g.ds->setBaseTable(KasaDefterTablosu(b.onEk));
    if (SonucGoster(TFonkDB::Ac(b, *g.ds)) && yerinde && id && FonkDB)
        FonkDB->AdoGoToIdNo(*g.ds, QStringLiteral("CariHareketID"), id);
    m_yukleniyor = y;
    bosIzgara(g);
}

// Full refresh after a change of place or period. The grids do not try to return to the old row,
// since it may not belong to the new selection.
void TfrmKasaDefteri::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    kasaAdiGoster();
    izgaraAc(m_giren, false);
    izgaraAc(m_cikan, false);
    BakiyeHesapla();
}

// Calculates the totals through fnkHesaplaKasaBakiye for the same place and period as the grids,
// instead of adding up the grid rows. If that fails, the labels keep their earlier values.
void TfrmKasaDefteri::BakiyeHesapla()
{
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(fnkHesaplaKasaBakiye(b, *HSBKasaBakiye, m_t.tur, AktifKasaID(), CBTarihAraligi->isChecked(),
                                          EdtBaslaT->date(), EdtBitisT->date())))
        return;
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    const auto tutar = [&](const char* a) {
        return vn::ui::formatFloat(bicim, HSBKasaBakiye->field(QLatin1String(a)).asFloat());
    };
    LblBakiyeGiren->setText(tutar("HSBBakiyeGiren"));
    LblBakiyeCikan->setText(tutar("HSBBakiyeCikan"));
    LblBakiyeDurum->setText(HSBKasaBakiye->field(QStringLiteral("HSBBakiyeDurum")).asString());
    LblGirenTutar->setText(QStringLiteral("Giren Tutar : ") + tutar("GirenTutar"));
    LblCikanTutar->setText(QStringLiteral("Çıkan Tutar: ") + tutar("CikanTutar"));
    // Half a hundredth of tolerance keeps tiny floating-point remainders from being reported as a
    // deficit: -0.004 passes, -0.01 gives the message. The notification is added only if the
    // definition asks for it; the message box appears either way.
    if (HSBKasaBakiye->field(QStringLiteral("KalanTutar")).asFloat() < -0.005) {
        if (m_t.defterBildirim && FonkDB)
            SonucGoster(FonkDB->fnkAndroid_BildirimEkle(
                QStringLiteral("KASA-Eksi Bakiye"),
                AdoKasaList->field(QStringLiteral("KasaBankaAdi")).asString() +
                    QStringLiteral(" - Kasanız eksi kalan veriyor")));
        vn::ui::Dialogs::message(KasaEksiMesaji());
    }
}

// Pending rows belong to the place being left, so they are settled before the list moves.
// Otherwise they would be posted while another place is current.
void TfrmKasaDefteri::BTNOncekiClick()
{
    if (!AdoKasaList->isOpen() || !yeniSatiriBirak(m_giren) || !yeniSatiriBirak(m_cikan))
        return;
    AdoKasaList->prior();
    BTNListeleClick();
}

// Keeps the same order as BTNOncekiClick: settle both grids, move, list again.
void TfrmKasaDefteri::BTNSonrakiClick()
{
    if (!AdoKasaList->isOpen() || !yeniSatiriBirak(m_giren) || !yeniSatiriBirak(m_cikan))
        return;
    AdoKasaList->next();
    BTNListeleClick();
}

// The choice counts only if it was confirmed and the picker's list has a row. The grids are listed
// again in either case, so a cancelled choice also acts as a refresh.
void TfrmKasaDefteri::BTNKasaSecClick()
{
    if (!yeniSatiriBirak(m_giren) || !yeniSatiriBirak(m_cikan))
        return;
    TFrmKasaBankaSec* s = FormGetir(FrmKasaBankaSec);
    s->fnkAcKasaBankaListForm(m_t.tur);
    if (s->CBSecimOK && s->AdoKasaBankaList->isOpen() && !s->AdoKasaBankaList->isEmpty())
        yerListesiAc(s->AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).asInteger(), false);
    BTNListeleClick();
}

// FnkGirenCikanIslem shows its window modally, so the reload below runs after it has closed. Both
// grids are reloaded because the new movement may be on either side.
void TfrmKasaDefteri::BTNEkleClick()
{
    if (!yeniSatiriBirak(m_giren) || !yeniSatiriBirak(m_cikan))
        return;
    if (m_t.tur == KBTBanka)
        FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(0, AktifKasaID(), BNKHarYeniEkle);
    else
        FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(0, AktifKasaID(), KSHarYeniEkle);
    izgaraAc(m_giren, true);
    izgaraAc(m_cikan, true);
    BakiyeHesapla();
}

// A row still being added has no stored movement to open, so it is left alone. Changes to an
// existing row are posted first, because the entry window reads the movement from the database by
// its id.
void TfrmKasaDefteri::DuzeltClick(int IslemKodu)
{
    Izgara& g = izgara(IslemKodu);
    if (!g.ds->isOpen() || g.ds->isEmpty() || g.ds->state() == vn::db::DatasetState::Insert)
        return;
    if (!yeniSatiriBirak(g))
        return;
    const int id = g.ds->field(QStringLiteral("CariHareketID")).asInteger();
    if (m_t.tur == KBTBanka)
        FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(id, AktifKasaID(), BNKHarDuzeltme);
    else
        FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(id, AktifKasaID(), KSHarDuzeltme);
    izgaraAc(g, true);
    BakiyeHesapla();
}

// Deletes the clicked movement. A stored row passes the rights check and the question before
// KasaHareketSil decides what happens; cheques and promissory notes are not deleted here but
// handed to their payment window.
void TfrmKasaDefteri::SilClick(int IslemKodu)
{
    Izgara& g = izgara(IslemKodu);
    if (!g.ds->isOpen() || g.ds->isEmpty())
        return;
    if (g.ds->state() == vn::db::DatasetState::Insert) {
        yeniSatiriBirak(g);  // never stored: nothing to delete
        if (g.ds->isEditing())
            g.ds->cancel();
        return;
    }
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(KasaHareketYetkisi(b, m_t.tur)))
        return;
    const int id = g.ds->field(QStringLiteral("CariHareketID")).asInteger();
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"),
                                kdfMetin(IslemKodu == 1 ? m_t.girisSoru : m_t.cikisSoru)))
        return;
    const TDegerSonuc<TKasaSilme> s = KasaHareketSil(b, m_t.tur, id, QDateTime::currentDateTime());
    // For a cheque or note the result carries the title and text of a second question. Only a yes
    // opens the payment window with the movement's id.
    if (s.deger == TKasaSilme::Cek || s.deger == TKasaSilme::Senet) {
        // A paper leaves the box only by going back into portfolio.
        if (vn::ui::Dialogs::yesNo(s.baslik, s.mesaj))
            EvrakOdemePenceresi(s.deger == TKasaSilme::Cek ? ETCek : ETSenet, id);
    } else if (SonucGoster(s) && s.deger == TKasaSilme::Silindi)
        vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    // A transfer's other leg may be in the other grid.
    izgaraAc(m_giren, true);
    izgaraAc(m_cikan, true);
    BakiyeHesapla();
}

// Gives the row an account or staff card. KasaDefterCariSecimi decides from the paid movement and
// the movement type which picker applies, and with Yok the row stays unchanged.
void TfrmKasaDefteri::CariSecClick(int IslemKodu)
{
    Izgara& g = izgara(IslemKodu);
    if (!g.ds->isOpen() || g.ds->isEmpty())
        return;
    if (!SonucGoster(KasaHareketYetkisi(AktifBaglam(), m_t.tur)))
        return;
    const TDegerSonuc<TKasaCariSecimi> secim =
        KasaDefterCariSecimi(g.ds->field(QStringLiteral("OdemeYapilanHareketID")).asInteger(),
                             g.ds->field(QStringLiteral("HareketTurKodu")).asInteger());
    if (!SonucGoster(secim) || secim.deger == TKasaCariSecimi::Yok)
        return;
    const bool personel = secim.deger == TKasaCariSecimi::Personel;
    auto& servis = personel ? Servis::FrmPersKartSecGoster : Servis::FrmCariKartSecGoster;
    // The pickers are services that may not be installed, so this is tested before the call.
    if (!servis.kurulu()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
        return;
    }
    const TCariKartSecimi s = servis();
    if (!s.CBCariSecimOK || !s.ADOCariSec || !s.ADOCariSec->isOpen() || s.ADOCariSec->isEmpty())
        return;
    const QString unvan = s.ADOCariSec->field(QStringLiteral("Unvan")).asString();
    const TKasaCariSecimi tur = personel ? TKasaCariSecimi::Personel : TKasaCariSecimi::Cari;
    KasaDefterCariAta(*g.ds, m_t.tur, tur, s.ADOCariSec->field(QStringLiteral("CariID")).asInteger(),
                      s.ADOCariSec->field(QStringLiteral("CariHesapTurID")).asInteger());
    // Marked by hand so that a new row in which only a card was chosen counts as typed and is
    // stored, without relying on the field hook.
    g.dokunuldu = true;
    g.ds->field(QStringLiteral("HSB_Unvan")).setValue(unvan);
    if (!m_t.defterCariKaydet)
        return;  // the bank stores it with "KAYDET" or when the row is left
    // An error box appears only if there is a text to show. The row is reloaded after a successful
    // post only, so a refused one stays available for correction.
    if (!g.ds->post()) {
        if (!g.ds->lastError().isEmpty())
            vn::ui::Dialogs::error(QString(), g.ds->lastError());
        return;
    }
    izgaraAc(g, true);
}

// Stores the pending rows of both grids, incoming first. A failure stops the loop with KAYDET
// still on, so the user can correct the row and try again.
void TfrmKasaDefteri::BTNKaydetClick()
{
    if (!SonucGoster(KasaHareketYetkisi(AktifBaglam(), m_t.tur)))
        return;
    for (Izgara* g : {&m_giren, &m_cikan})
        if (!yeniSatiriBirak(*g)) {
            if (!g->ds->lastError().isEmpty())
                vn::ui::Dialogs::error(QString(), g->ds->lastError());
            return;
        }
    // Nothing is pending any more. The stateChanged handler from izgaraKur switches the button on
    // at the next edit.
    BTNKaydet->setEnabled(false);
}

// Prints one of the definition's reports. Rows are settled first so the report matches what is
// stored, and an index outside the definition's range is ignored.
void TfrmKasaDefteri::Yazdir(int baski)
{
    if (baski < 0 || baski >= m_t.defterBaskiSayisi || !FrmYazdirDizayn)
        return;
    if (!yeniSatiriBirak(m_giren) || !yeniSatiriBirak(m_cikan))
        return;
    // The id is kept because the list is reopened twice: once narrowed to this place, so the
    // report sees only its row, and once in full at the end, returning to the same place.
    const int kasaID = AktifKasaID();
    if (m_t.defterYerDaralt)
        yerListesiAc(kasaID, true);
    if (Fonk) {
        Fonk->cxFilterToDateSetAcKapa(*cxGiren, *AdoGiren, QString(), true);
        Fonk->cxFilterToDateSetAcKapa(*cxCikan, *AdoCikan, QString(), true);
    }
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(m_t.defterBaskilari[baski].sablon))) {
        auto& r = FrmYazdirDizayn->frxReport1;
        // The template refers to its datasets by these names, so the prefix from the definition
        // must match the template: a prefix of "X" gives X_Giren, X_Cikan, X_KasaAdi and X_Bakiye.
        const QString on = QLatin1String(m_t.defterVeriOnEki);
        r.setDataset(on + QStringLiteral("_Giren"), AdoGiren);
        r.setDataset(on + QStringLiteral("_Cikan"), AdoCikan);
        r.setDataset(on + QStringLiteral("_KasaAdi"), AdoKasaList);
        r.setDataset(on + QStringLiteral("_Bakiye"), HSBKasaBakiye);
        // The dates are passed as expressions, so each needs quotes of its own to be read as text.
        // With the period switched off, neither variable is set.
        if (CBTarihAraligi->isChecked()) {
            r.setVariableExpression(QStringLiteral("TarihBasla"),
                                    u'\'' + vn::ui::formatDate(EdtBaslaT->date()) + QStringLiteral(" '"));
            r.setVariableExpression(QStringLiteral("TarihBitis"),
                                    u'\'' + vn::ui::formatDate(EdtBitisT->date()) + QStringLiteral(" '"));
        }
        FrmYazdirDizayn->ShowReport();
    }
    // These steps stand outside the template test, so the filter call and the narrowed list are
    // reversed even when the template does not load.
    if (Fonk) {
        Fonk->cxFilterToDateSetAcKapa(*cxGiren, *AdoGiren, QString(), false);
        Fonk->cxFilterToDateSetAcKapa(*cxCikan, *AdoCikan, QString(), false);
    }
    if (m_t.defterYerDaralt)
        yerListesiAc(kasaID, false);
}
