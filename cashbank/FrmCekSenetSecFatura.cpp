/*
 * Lets the user tie a cheque or note to one invoice, either from the papers already entered or
 * after entering a new one. fnkCekSenetSecim loads the invoice into AdoFatura and keeps its id in
 * m_faturaID before anything else runs. The account, the direction and the open amount are read
 * from that row, so AdoFatura must stay open on it while the buttons are in use. The list in
 * AdoCekSenetList is read again after a new paper or a failed link, and a successful link closes
 * the window.
 */
#include "cashbank/FrmCekSenetSecFatura.h"
#include "core/ui/SonucGoster.h"

#include "cashbank/CekSenet.h"
#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "core/FaturaOdenen.h"
#include "core/ui/CekSenetSutunlari.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Baglam.h"
#include "core/MetinYardimci.h"
#include "core/ui/ModulYetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCekSenetSecFatura* frmCekSenetSecFatura = nullptr;

using vn::db::Dataset;

namespace {

QString csfTutar(double d) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, 'f', 2); }

}  // namespace

// Builds widgets and datasets only; no statement is set here, so the window has nothing to show
// until fnkCekSenetSecim fills it.
TfrmCekSenetSecFatura::TfrmCekSenetSecFatura(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("ÇEK / SENET SEÇİN"));
    resize(1000, 560);

    AdoFatura = new Dataset(nullptr, this);
    AdoFatura->setName(QStringLiteral("AdoFatura"));
    AdoCekSenetList = new Dataset(nullptr, this);
    AdoCekSenetList->setName(QStringLiteral("AdoCekSenetList"));
    AdoCekSenetList->addCalculatedField(QStringLiteral("HSBTaksitDurum"), vn::db::DataType::String, 20);
    AdoCekSenetList->addCalculatedField(QStringLiteral("HSBTaksitAyTXT"), vn::db::DataType::String, 20);
    // Both texts are worked out per row from TaksitTakipID and VadeTarihi, so the list statement
    // has to return these two columns. A row without a valid due date gets an empty month text, as
    // month() of an invalid date is 0 and names no month.
    AdoCekSenetList->onCalcFields = [](Dataset& d) {
        d.field(QStringLiteral("HSBTaksitDurum")).setValue(HSBTaksitDurum(d.field(QStringLiteral("TaksitTakipID")).asInteger()));
        const QDate vade = d.field(QStringLiteral("VadeTarihi")).asDateTime().date();
        d.field(QStringLiteral("HSBTaksitAyTXT"))
            .setValue(vade.isValid() ? TMetinYardimci::AylarTXTAyGir(vade.month()) : QString());
    };

    auto* baslik = vn::ui::named<QGroupBox>(this, "GrpFatura", QStringLiteral("FATURA BİLGİLERİ"));
    LblFaturaNo = vn::ui::named<QLabel>(this, "LblFaturaNo");
    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    LblFaturaBedeli = vn::ui::named<QLabel>(this, "LblFaturaBedeli");
    LblOdenenTutar = vn::ui::named<QLabel>(this, "LblOdenenTutar");
    auto* fb = new QFormLayout;
    fb->addRow(QStringLiteral("Fatura NO :"), LblFaturaNo);
    fb->addRow(QStringLiteral("Cari Ünvanı :"), LblUnvan);
    fb->addRow(QStringLiteral("Fatura Bedeli"), LblFaturaBedeli);
    fb->addRow(QStringLiteral("Ödenen Tutar"), LblOdenenTutar);
    // Rows tall enough for the dots of "Ö" and "İ".
    for (QLabel* l : {LblFaturaNo, LblUnvan, LblFaturaBedeli, LblOdenenTutar}) {
        l->setMinimumHeight(l->fontMetrics().height() + 6);
        if (QWidget* etiket = fb->labelForField(l))
            etiket->setMinimumHeight(l->fontMetrics().height() + 6);
    }
    auto* okuyun = new QLabel(QStringLiteral("OKUYUN! Faturayla ilişkilendirilecek bir çek/senet seçin veya ekleyin. "
                                             "Listeden seçtikten sonra [Seçimi Uygula] butonunu tıklayın"),
                              baslik);
    okuyun->setWordWrap(true);
    auto* bl = new QHBoxLayout(baslik);
    bl->addLayout(fb, 1);
    bl->addWidget(okuyun, 1);

    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral(" SEÇİMİ UYGULA "));
    BTNCekEkle = vn::ui::named<QPushButton>(this, "BTNCekEkle", QStringLiteral("ÇEK EKLE"));
    BTNSenetEkle = vn::ui::named<QPushButton>(this, "BTNSenetEkle", QStringLiteral("SENET EKLE"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNSecimiUygula, BTNCekEkle, BTNSenetEkle, BTNKapat})
        arac->addWidget(b);
    arac->addStretch();

    Grid = vn::ui::named<vn::ui::DataGrid>(this, "Grid");
    Grid->setDataset(AdoCekSenetList);
    CekSenetListeSutunlari(*Grid);
    Grid->setSummary("Borc", vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    Grid->setSummary("Alacak", vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    Grid->setMode(vn::ui::GridEditMode::ReadOnly);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(baslik);
    ana->addWidget(Grid, 1);

    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TfrmCekSenetSecFatura::BTNSecimiUygulaClick);
    connect(BTNCekEkle, &QPushButton::clicked, this, &TfrmCekSenetSecFatura::BTNCekEkleClick);
    connect(BTNSenetEkle, &QPushButton::clicked, this, &TfrmCekSenetSecFatura::BTNSenetEkleClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
}

TfrmCekSenetSecFatura::~TfrmCekSenetSecFatura() = default;

// The checks run in order (rights, invoice statement, invoice row, account) and each one returns
// before the window is shown. CariID is only tested for zero; the list and the new papers take the
// account from the invoice row.
int TfrmCekSenetSecFatura::fnkCekSenetSecim(int CariID, int IslemKodu, int FaturaID)
{
    Q_UNUSED(IslemKodu);  // the direction comes from the invoice row
    // One read-only right of the two is enough to refuse, since the window offers both kinds of
    // paper.
    if (KasaYetkiSaltOkunur("ScrYetkiSenetler") || KasaYetkiSaltOkunur("ScrYetkiCekler")) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        return 0;
    }
    const TBaglam b = AktifBaglam();
    AdoFatura->close();
    vn::db::Query q{CekSenetFaturaSQL(b.onEk, b.tur), {{QStringLiteral("FaturaID"), FaturaID}}};
    AdoFatura->setQuery(q);
    if (!SonucGoster(TFonkDB::Ac(b, *AdoFatura)))
        return 0;
    if (AdoFatura->isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("İlişkilendirilecek Bir fatura bulunamadı!"));
        return 0;
    }
    if (CariID == 0) {
        vn::ui::Dialogs::message(QStringLiteral("İlişkilendirilecek Bir Cari Hesap Bulunamadı!"));
        return 0;
    }
    // Set before odenenGoster(), which asks the paid total by this id; kalan() and the link use it
    // later too.
    m_faturaID = FaturaID;
    LblFaturaNo->setText(AdoFatura->field(QStringLiteral("EvrakNo")).asString());
    LblUnvan->setText(AdoFatura->field(QStringLiteral("HSB_Unvan")).asString());
    LblFaturaBedeli->setText(csfTutar(AdoFatura->field(QStringLiteral("Tutar")).asFloat()));
    listele();
    odenenGoster();
    // When the window is already modal, the call only refreshes its contents and does not enter a
    // second modal loop.
    if (!isShowingModal())
        showModal();
    return 0;
}

// Turns the invoice's IslemKodu into the direction of the papers that can pay it. The list filter
// and the new papers both use it, so a paper added here has the direction the list asks for.
int TfrmCekSenetSecFatura::yon() const
{
    return CekSenetFaturaYonu(AdoFatura->field(QStringLiteral("IslemKodu")).asInteger());
}

// The invoice amount less what is paid, asked anew and not taken from the label: 1000 with 400
// paid proposes 600 for the new paper.
double TfrmCekSenetSecFatura::kalan() const
{
    return AdoFatura->field(QStringLiteral("Tutar")).asFloat() - FnFaturaOdenenTutar(m_faturaID);
}

void TfrmCekSenetSecFatura::odenenGoster()
{
    LblOdenenTutar->setText(csfTutar(FnFaturaOdenenTutar(m_faturaID)));
}

// Reads the papers again for the invoice's direction and account. A failed open is reported here
// and goes no further, so callers need not test anything.
void TfrmCekSenetSecFatura::listele()
{
    AdoCekSenetList->close();
    const TBaglam b = AktifBaglam();
    vn::db::Query q{CekSenetListeSQL(b.onEk, b.tur),
                    {{QStringLiteral("IslemKodu"), yon()},
                     {QStringLiteral("CariID"), AdoFatura->field(QStringLiteral("CariID")).asInteger()}}};
    AdoCekSenetList->setQuery(q);
    SonucGoster(TFonkDB::Ac(b, *AdoCekSenetList));
}

void TfrmCekSenetSecFatura::BTNSecimiUygulaClick()
{
    // With a closed or empty list the id is 0. It is still passed on, and the result of
    // CekSenetFaturayaBagla decides what the user sees.
    const int id = AdoCekSenetList->isOpen() && !AdoCekSenetList->isEmpty()
                       ? AdoCekSenetList->field(QStringLiteral("CariHareketID")).asInteger()
                       : 0;
    const TSonuc s = CekSenetFaturayaBagla(AktifBaglam(), id, m_faturaID);
    if (s) {
        closeWithResult(vn::ui::mrOk);
        return;
    }
    // A failed statement in this window's error box: the engine's message, then the statement.
    if (s.tur == TSonuc::VeriHatasi)
        vn::ui::Dialogs::error(QString(), s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql);
    else
        SonucGoster(s);
    // After a failure the window stays open and the rows are read again, so the next choice is
    // made from the current state.
    listele();
}

// Opens the cheque window with id 0 for a new portfolio paper, filled with the account, direction
// and open amount. This handler does not link it: the list is read again, whatever the window
// returned, and the user picks the paper there.
void TfrmCekSenetSecFatura::BTNCekEkleClick()
{
    FormGetir(FrmCekEkleDuzelt)
        ->fnkCekIslemFormEx(0, AdoFatura->field(QStringLiteral("CariID")).asInteger(), yon(), EOPortfoy, kalan(),
                            CEDYeniEkle);
    listele();
}

// The same steps as for a cheque, through the note window and its own new-record mode.
void TfrmCekSenetSecFatura::BTNSenetEkleClick()
{
    FormGetir(FrmSenetEkleDuzelt)
        ->fnkSenetIslemEx(0, AdoFatura->field(QStringLiteral("CariID")).asInteger(), yon(), EOPortfoy, kalan(),
                          SEDYeniEkle);
    listele();
}
