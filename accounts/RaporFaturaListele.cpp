/*
 * Shows invoices in a grid, narrowed by type, date range, invoice number and chosen accounts, and
 * prints them. Secenekler reads the option widgets, TRaporSQL turns them into a query, and
 * BTNListeleClick opens it in the read-only dataset that both the grid and the report use.
 * Changing the type, dates or invoice number searches again at once, except while FormShow fills
 * in its defaults under m_gosteriliyor. Adding or clearing accounts does not search by itself; it
 * counts from the next search. The grid layout is loaded on showing and saved on closing.
 */
#include "accounts/RaporFaturaListele.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/sys/WaitCursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbRadioGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TRaporFaturaListele* RaporFaturaListele = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// One grid column: the dataset field, caption, width, whether it starts visible, and whether it
// gets a sum. Captions are UTF-8 text and must be read with fromUtf8.
struct FlKolon {
    const char* alan;
    const char* baslik;
    int en;
    bool gorunur;
    bool toplam;
};

// The order here is the column order the grid is given before FormShow loads the saved layout.
// Field names must match the columns of the opened query, and those formatted in FormShow are
// named there again.
constexpr FlKolon kFlKolonlar[] = {
    {"TTIslemTuruTXT", "İşlm Türü", 110, true, false},
    {"EvrakNo", "Fatura No", 80, true, false},
    {"Tarih", "Tarih", 130, true, false},
    {"ChUnvan", "Cari Adı / Ünvanı", 180, true, false},
    {"Tutar", "NET TUTAR", 90, true, true},
    {"KDVTutar", "KDV T.", 80, true, true},
    {"IskontoTutar", "Top. Isk.", 70, true, false},
    // What the report is for: paid and remaining per invoice.
    {"HSB_OdenenTutar", "ÖDENEN", 90, true, true},
    {"HSB_KalanOdeme", "KALAN", 90, true, true},
    {"Aciklama", "Aciklama", 140, true, false},
    {"FaturaAdresi", "FaturaAdresi", 160, true, false},
    {"FaturaIli", "İli", 80, true, false},
    {"FaturaIlce", "İlçe", 80, true, false},
    {"FaturaVergiNo", "Vergi No", 80, true, false},
    {"FaturaVergiDairesi", "Vergi Dairesi", 100, true, false},
    {"HSB_Unvan", "Cari Ünvan", 160, false, false},
    {"HSB_DepoAdi", "Depo Adı", 100, false, false},
    {"TutarKDVHaric", "KDV Hariç", 90, false, false},
    {"NetTutar", "Net", 90, false, false},
};

}  // namespace

// Signals are connected only after the widgets have their first values, so building the window
// starts no search. The dataset has no connection yet; BTNListeleClick gives it one.
TRaporFaturaListele::TRaporFaturaListele(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("RaporFaturaListele"));
    setWindowTitle(QStringLiteral("Tüm Faturalar Listesi"));
    // Keeps this a window of its own even when it has a parent.
    setWindowFlags(Qt::Window);
    resize(1200, 700);
    setWindowState(Qt::WindowMaximized);

    AdoFaturalar = new Dataset(nullptr, this);
    AdoFaturalar->setName(QStringLiteral("AdoFaturalar"));
    AdoFaturalar->setReadOnly(true);

    // ---- "ARAMA"
    auto* arama = vn::ui::named<QGroupBox>(this, "PnlArama", QStringLiteral("ARAMA"));
    RGIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(arama, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    // The position of each caption is the value Secenekler passes on as Tur, so reordering or
    // inserting captions changes what is searched.
    RGIslemTuru->setItems({QStringLiteral("SATIŞ FATURASI"), QStringLiteral("ALIŞ FATURASI"), QStringLiteral("TÜM FATURALAR")});
    RGIslemTuru->setItemIndex(FLSatis);
    CBTarihAraligi = vn::ui::named<QGroupBox>(arama, "CBTarihAraligi", QStringLiteral("Fatura Tarih Aralığı"));
    // Unchecking the box disables the date fields inside it. Their dates still reach Secenekler,
    // with TarihAraligi false beside them.
    CBTarihAraligi->setCheckable(true);
    CBTarihAraligi->setChecked(true);
    EdtTarihBasla = vn::ui::named<vn::ui::DbDateEdit>(CBTarihAraligi, "EdtTarihBasla");
    EdtTarihBitis = vn::ui::named<vn::ui::DbDateEdit>(CBTarihAraligi, "EdtTarihBitis");
    {
        auto* tl = new QVBoxLayout(CBTarihAraligi);
        for (auto [etiket, e] : {std::pair{"Başlangıç T.", EdtTarihBasla}, std::pair{"Bitiş T.", EdtTarihBitis}}) {
            auto* s = new QHBoxLayout;
            s->addWidget(new QLabel(QString::fromUtf8(etiket), CBTarihAraligi));
            s->addWidget(e, 1);
            tl->addLayout(s);
        }
    }
    EdtFaturaNo = vn::ui::named<QLineEdit>(arama, "EdtFaturaNo");
    auto* cariler = vn::ui::named<QGroupBox>(arama, "GBCariler", QStringLiteral("LİSTELENECEK CARİLER"));
    lstCariler = vn::ui::named<QListWidget>(cariler, "lstCariler");
    lstCariler->setMaximumHeight(70);
    BTNCariEkle = vn::ui::named<QPushButton>(cariler, "BTNCariEkle", QStringLiteral("Ekle"));
    BTNCariTemizle = vn::ui::named<QPushButton>(cariler, "BTNCariTemizle", QStringLiteral("Temizle"));
    {
        auto* cl = new QHBoxLayout(cariler);
        cl->addWidget(lstCariler, 1);
        auto* bl = new QVBoxLayout;
        bl->addWidget(BTNCariEkle);
        bl->addWidget(BTNCariTemizle);
        bl->addStretch();
        cl->addLayout(bl);
    }
    BTNListele = vn::ui::named<QPushButton>(arama, "BTNListele", QStringLiteral("LİSTELE"));
    {
        auto* no = new QVBoxLayout;
        no->addWidget(new QLabel(QStringLiteral("Fatura No"), arama));
        no->addWidget(EdtFaturaNo);
        no->addStretch();
        auto* al = new QHBoxLayout(arama);
        al->addWidget(RGIslemTuru);
        al->addWidget(CBTarihAraligi);
        al->addLayout(no);
        al->addWidget(cariler, 1);
        al->addWidget(BTNListele);
    }

    // ---- the list
    cxFaturalar = vn::ui::named<vn::ui::DataGrid>(this, "cxFaturalar");
    cxFaturalar->setDataset(AdoFaturalar);
    cxFaturalar->setFilterValueText(&TGridYardimci::cxFilterFieldEdit);
    {
        QList<GridColumn> kolonlar;
        for (const FlKolon& k : kFlKolonlar) {
            GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.en);
            // Hidden columns are added too, so they are part of the grid and can be shown without
            // a change to the query.
            c.visible = k.gorunur;
            if (k.toplam) {
                c.summary = vn::ui::SummaryKind::Sum;
                c.summaryFormat = QStringLiteral("###,###,###.00");
            }
            kolonlar << c;
        }
        cxFaturalar->setColumns(kolonlar);
    }

    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(arama);
    ana->addWidget(cxFaturalar, 1);
    ana->addLayout(arac);

    // Shared by the option widgets: the setDate calls in FormShow also fire dateChanged, and
    // without this test each could run a query with the options half set.
    const auto listele = [this] {
        if (!m_gosteriliyor)
            BTNListeleClick();
    };
    connect(BTNListele, &QPushButton::clicked, this, &TRaporFaturaListele::BTNListeleClick);
    connect(RGIslemTuru, &vn::ui::DbRadioGroup::itemIndexChanged, this, listele);
    connect(CBTarihAraligi, &QGroupBox::toggled, this, listele);
    connect(EdtTarihBasla, &vn::ui::DbDateEdit::dateChanged, this, listele);
    connect(EdtTarihBitis, &vn::ui::DbDateEdit::dateChanged, this, listele);
    // textChanged fires on each keystroke, so the list is queried again as the number is typed.
    connect(EdtFaturaNo, &QLineEdit::textChanged, this, listele);
    connect(BTNCariEkle, &QPushButton::clicked, this, &TRaporFaturaListele::BTNCariEkleClick);
    connect(BTNCariTemizle, &QPushButton::clicked, lstCariler, &QListWidget::clear);
    connect(BTNYazdir, &QPushButton::clicked, this, &TRaporFaturaListele::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    TGridYardimci::SiralamaDegisince(*cxFaturalar, this, [this] { BTNListeleClick(); });
    addKey(Qt::Key_Escape, [this] { close(); }, vn::ui::KeyPolicy::NoCtrlShift);
}

// The flag goes up before the dates are set and comes down before the one search at the end; left
// up, later option changes would no longer search.
void TRaporFaturaListele::FormShow()
{
    m_gosteriliyor = true;
    TGridYardimci::CxIniKaydetYukle(*cxFaturalar, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxFaturalar, ITSaltOkunur);
    const QDate bugun = QDate::currentDate();
    // Each showing starts from the current month: opened on 17.05, the range is 01.05 to 17.05,
    // whatever was chosen before.
    EdtTarihBasla->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtTarihBitis->setDate(bugun);
    // Read at each showing, so a changed amount format applies the next time the window is shown.
    const QString tutar = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : {"Tutar", "KDVTutar", "TutarKDVHaric", "NetTutar", "HSB_OdenenTutar", "HSB_KalanOdeme"})
        cxFaturalar->setColumnFormat(QLatin1String(a), tutar);
    m_gosteriliyor = false;
    BTNListeleClick();
}

// Must use the same file as the load in FormShow, or the saved layout would not come back.
void TRaporFaturaListele::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxFaturalar, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Takes the options as they stand now. Account ids come from the item data that BTNCariEkleClick
// stores, not from the names shown; with no account chosen the list is empty.
TFaturaListeSecenekleri TRaporFaturaListele::Secenekler() const
{
    TFaturaListeSecenekleri s;
    s.Tur = RGIslemTuru->itemIndex();
    s.TarihAraligi = CBTarihAraligi->isChecked();
    s.TarihBasla = EdtTarihBasla->date();
    s.TarihBitis = EdtTarihBitis->date();
    s.FaturaNo = EdtFaturaNo->text();
    for (int i = 0; i < lstCariler->count(); ++i)
        s.Cariler << lstCariler->item(i)->data(Qt::UserRole).toInt();
    return s;
}

void TRaporFaturaListele::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // The dataset is closed before its connection and query are replaced. The context is taken
    // anew for each search, so connection, database kind and table prefix belong together.
    AdoFaturalar->close();
    AdoFaturalar->setConnection(b.baglanti);
    AdoFaturalar->setQuery(TRaporSQL::FaturaListeSQL(Secenekler(), b.tur, b.onEk));
    AdoFaturalar->setBackgroundFetch(500);
    // A query that cannot be opened is reported to the user here; nothing is passed back to the
    // caller.
    SonucGoster(TFonkDB::Ac(b, *AdoFaturalar));
}

void TRaporFaturaListele::BTNCariEkleClick()
{
    // If the choice is cancelled or brings no dataset, the list stays as it was.
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec)
        return;
    // Passing lstCariler to the constructor appends the item and gives the list ownership of it,
    // so clear also deletes it. An account picked twice is listed twice.
    auto* oge = new QListWidgetItem(s.ADOCariSec->value(QStringLiteral("Unvan")).toString(), lstCariler);
    oge->setData(Qt::UserRole, s.ADOCariSec->value(QStringLiteral("CariID")).toInt());
    lstCariler->setCurrentItem(oge);
}

void TRaporFaturaListele::BTNYazdirClick()
{
    // Leaves before the filter call below, so a missing template needs nothing undone.
    if (!FrmYazdirDizayn || !FrmYazdirDizayn->LoadFromFile(QStringLiteral("Rapor-FaturaListesi1.fr3")))
        return;
    // Paired with the call with false after ShowReport; a return added between the two would leave
    // the dataset in its print state.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxFaturalar, *AdoFaturalar, QString(), true);
    // The report takes an expression, so the date is wrapped in quotes to be read as text: 1 May
    // 2024 becomes '01.05.2024 ', with a space before the closing quote.
    const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
    FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), AdoFaturalar);
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtTarihBasla->date()));
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtTarihBitis->date()));
    FrmYazdirDizayn->ShowReport();
    TGridYardimci::cxFilterToDateSetAcKapa(*cxFaturalar, *AdoFaturalar, QString(), false);
}
