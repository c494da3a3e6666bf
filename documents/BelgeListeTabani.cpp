/*
 * Builds the filter bar and grid, turns the bar's values into a statement, lists the headers and
 * prints them. A listing goes from BTNAcFaturalarClick through ListeSorgusu and Filtre to
 * AdoFatura, after which BTNAyarUygula puts the amount formats back. FormShow prepares layout,
 * dates and order before it lists once. ADOStokHareket is shared: BTNAcFtHareket fills it with the
 * lines of one header, yazdir with those of all printed headers, each replacing what was there.
 */
#include "documents/BelgeListeTabani.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using vn::db::Dataset;

namespace {

QDateEdit* bltTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

// The expression "'<dd.mm.yyyy> '": the report shows the text.
QString bltRaporTarihi(const QDate& d)
{
    // The quotes belong to the value: 5 March 2024 becomes '05.03.2024 ' with its quotes, a text
    // literal for setVariableExpression.
    return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '");
}

}  // namespace

// No listing may start in here: while the base constructor runs, a call to FiltreDoldur or
// ListeSorgusu reaches the base version, not the list's own. The signals are therefore connected
// only after the widgets have their starting values, and the first listing is left to FormShow.
TBelgeListeTabani::TBelgeListeTabani(TBelgeListeTanimi tanim, const QString& iniDosyasi, QWidget* parent)
    : vn::ui::Form(parent), m_tanim(std::move(tanim)), m_ini(iniDosyasi)
{
    // With this flag the form is a window of its own even when it has a parent.
    setWindowFlag(Qt::Window);
    resize(1200, 720);
    AdoFatura = new Dataset(nullptr, this);
    AdoFatura->setName(QStringLiteral("AdoFatura"));
    AdoFatura->setReadOnly(true);
    ADOStokHareket = new Dataset(nullptr, this);
    ADOStokHareket->setName(QStringLiteral("ADOStokHareket"));
    ADOStokHareket->setReadOnly(true);

    // These three rows stay empty here; a derived list fills them through aracDuzeni, filtreDuzeni
    // and altDuzeni. They get their owner when they are added to the outer layouts below.
    m_arac = new QHBoxLayout;
    m_filtre = new QHBoxLayout;
    m_alt = new QHBoxLayout;

    EDTBaslaTarih = bltTarih(this, "EDTBaslaTarih");
    EdtBitisTarih = bltTarih(this, "EdtBitisTarih");
    CBFaturaTarihAralik = vn::ui::named<QGroupBox>(this, "CBFaturaTarihAralik", QStringLiteral("Fatura Tarih Aralığı"));
    // While the group is unticked Qt disables the date boxes inside it. Filtre still reads both
    // dates, and TarihAralik tells whether the range counts.
    CBFaturaTarihAralik->setCheckable(true);
    CBFaturaTarihAralik->setChecked(false);
    auto* tl = new QVBoxLayout(CBFaturaTarihAralik);
    for (auto [etiket, e] : {std::pair{"Başlangıç T.", EDTBaslaTarih}, std::pair{"Bitiş T.", EdtBitisTarih}}) {
        auto* satir = new QHBoxLayout;
        satir->addWidget(new QLabel(QString::fromUtf8(etiket), CBFaturaTarihAralik));
        satir->addWidget(e, 1);
        tl->addLayout(satir);
    }

    auto* noKutusu = new QWidget(this);
    auto* nl = new QVBoxLayout(noKutusu);
    nl->setContentsMargins(0, 0, 0, 0);
    EdtFaturaNo = vn::ui::named<QLineEdit>(noKutusu, "EdtFaturaNo");
    EdtIrsaliyeNo = vn::ui::named<QLineEdit>(noKutusu, "EdtIrsaliyeNo");
    auto* irsEtiket = new QLabel(QStringLiteral("İrsaliye No"), noKutusu);
    nl->addWidget(new QLabel(QStringLiteral("Fatura No"), noKutusu));
    nl->addWidget(EdtFaturaNo);
    nl->addWidget(irsEtiket);
    nl->addWidget(EdtIrsaliyeNo);
    nl->addStretch();
    // The box is only hidden: it stays connected to the listing and Filtre reads it like the
    // visible one.
    irsEtiket->hide();
    EdtIrsaliyeNo->hide();

    auto* cariler = vn::ui::named<QGroupBox>(this, "GBCariler", QStringLiteral("LİSTELENECEK CARİLER"));
    EdtChAdi = vn::ui::named<QListWidget>(cariler, "EdtChAdi");
    // Row i here is the id of the name in row i of EdtChAdi, so entries must be added to and
    // cleared from both lists together.
    EdtChKodu = vn::ui::named<QListWidget>(cariler, "EdtChKodu");
    EdtChKodu->hide();
    EdtChAdi->setMaximumHeight(70);
    BTNCariSec = vn::ui::named<QPushButton>(cariler, "BTNCariSec", QStringLiteral("..."));
    BTNCariSec->setToolTip(QStringLiteral("Seçtiğiniz Cari Karta Ait Kayıtları Listeler"));
    BTNCariTemizle = vn::ui::named<QPushButton>(cariler, "BTNCariTemizle", QStringLiteral("X"));
    auto* cl = new QHBoxLayout(cariler);
    cl->addWidget(EdtChAdi, 1);
    cl->addWidget(EdtChKodu);
    auto* cb = new QVBoxLayout;
    cb->addWidget(BTNCariSec);
    cb->addWidget(BTNCariTemizle);
    cb->addStretch();
    cl->addLayout(cb);

    BTNAcFaturalar = vn::ui::named<QPushButton>(this, "BTNAcFaturalar", QStringLiteral("TEKRAR LİSTELE"));

    // One widget holds all the common filters, so that ortakFiltreleriTasi can move them with a
    // single pointer.
    m_ortak = new QWidget(this);
    auto* ortak = new QHBoxLayout(m_ortak);
    ortak->setContentsMargins(0, 0, 0, 0);
    ortak->addWidget(CBFaturaTarihAralik);
    ortak->addWidget(noKutusu);
    ortak->addWidget(cariler, 1);
    ortak->addWidget(BTNAcFaturalar);
    auto* ust = new QHBoxLayout;
    m_ust = ust;
    ust->addLayout(m_filtre);
    ust->addWidget(m_ortak, 1);

    DBGCxStokHareket = vn::ui::named<vn::ui::DataGrid>(this, "DBGCxStokHareket");
    DBGCxStokHareket->setDataset(AdoFatura);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(m_arac);
    ana->addLayout(ust);
    ana->addWidget(DBGCxStokHareket, 1);
    ana->addLayout(m_alt);

    connect(BTNAcFaturalar, &QPushButton::clicked, this, &TBelgeListeTabani::BTNAcFaturalarClick);
    connect(BTNCariSec, &QPushButton::clicked, this, &TBelgeListeTabani::BTNCariSecClick);
    connect(BTNCariTemizle, &QPushButton::clicked, this, &TBelgeListeTabani::BTNCariTemizleClick);
    // The dates and each keystroke in a number box list again; ticking the
    // date group and choosing accounts wait for "TEKRAR LİSTELE".
    for (QDateEdit* e : {EDTBaslaTarih, EdtBitisTarih})
        connect(e, &QDateEdit::dateChanged, this, [this] { BTNAcFaturalarClick(); });
    for (QLineEdit* e : {EdtFaturaNo, EdtIrsaliyeNo})
        connect(e, &QLineEdit::textChanged, this, [this] { BTNAcFaturalarClick(); });
    // Each list moves the other's current row. This does not run in circles, because the signal
    // comes only when the row really changes.
    connect(EdtChKodu, &QListWidget::currentRowChanged, EdtChAdi, [this](int i) { EdtChAdi->setCurrentRow(i); });
    connect(EdtChAdi, &QListWidget::currentRowChanged, EdtChKodu, [this](int i) { EdtChKodu->setCurrentRow(i); });
    // A header click: the order is the grid's own from then on.
    TGridYardimci::SiralamaDegisince(*DBGCxStokHareket, this, [this] {
        // The grid's order text replaces SiralamaTXT and the statement runs again with it, so the
        // sorting is done by the query. It lasts until the next FormShow.
        SiralamaTXT = TGridYardimci::CxSirala(*DBGCxStokHareket);
        BTNAcFaturalarClick();
    });
    SiralamaTXT = QStringLiteral(" Tarih Desc");
}

// Collects the common values first. Fields that neither this method nor the list sets keep the
// struct's defaults, such as -1 for TeklifDurumu.
TBelgeListeFiltresi TBelgeListeTabani::Filtre() const
{
    TBelgeListeFiltresi f;
    f.TarihAralik = CBFaturaTarihAralik->isChecked();
    f.Basla = EDTBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    f.EvrakNo = EdtFaturaNo->text();
    f.IrsaliyeNo = EdtIrsaliyeNo->text();
    for (int i = 0; i < EdtChKodu->count(); ++i)
        f.Cariler << EdtChKodu->item(i)->text().toInt();
    f.Siralama = SiralamaTXT;
    // Comes last, so a list can also replace a common value read above.
    FiltreDoldur(f);
    return f;
}

void TBelgeListeTabani::BTNAcFaturalarClick()
{
    if (!FonkDB)
        return;
    vn::ui::WaitCursor imlec;
    // The prefix and tur are read at each listing, so a change of the active context takes effect
    // with the next one.
    const TBaglam b = AktifBaglam();
    SonucGoster(FonkDB->fnkListeAc(*AdoFatura, ListeSorgusu(b.onEk, b.tur), m_sonSorgu, m_tanim.anahtar));
    // Has to follow the opening, since the formats are set on the fields of an open dataset; after
    // a failed opening that left it closed, this does nothing.
    BTNAyarUygula();
}

// A list's own statement takes precedence over the ledger's. The test is needed because calling an
// unset std::function throws.
vn::db::Query TBelgeListeTabani::ListeSorgusu(const QString& onEk, int tur) const
{
    const TBelgeListeFiltresi f = Filtre();
    return m_tanim.sorgu ? m_tanim.sorgu(f, onEk, tur) : BelgeListeSorgusu(m_tanim, f, onEk, tur);
}

void TBelgeListeTabani::sutun(const char* alan, const QString& baslik, int genislik, bool gorunur)
{
    DBGCxStokHareket->addColumn(vn::ui::GridColumn::field(QLatin1String(alan), baslik, genislik));
    // The column stays in the grid and is only hidden; it must have been added before it can be
    // named here.
    if (!gorunur)
        DBGCxStokHareket->setColumnVisible(QLatin1String(alan), false);
}

// The names may go beyond what a statement reads, as BTNAyarUygula looks each field up first. An
// override replaces this list, so it has to repeat the names it still wants.
QStringList TBelgeListeTabani::TutarAlanlari() const
{
    return {QStringLiteral("Borc"),          QStringLiteral("Alacak"),          QStringLiteral("Tutar"),
            QStringLiteral("TutarKDVHaric"), QStringLiteral("TutarKDVDahil"),   QStringLiteral("KDVTutar"),
            QStringLiteral("NetTutar"),      QStringLiteral("IskontoTutar"),    QStringLiteral("HSB_OdenenTutar"),
            QStringLiteral("HSB_KalanOdeme")};
}

void TBelgeListeTabani::BTNAyarUygula()
{
    if (!AdoFatura->isOpen())
        return;
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const QString& alan : TutarAlanlari()) {
        if (vn::db::Field* f = AdoFatura->findField(alan))
            f->displayFormat = format;
        // The grid read the fields' formats when the rows came.
        DBGCxStokHareket->setColumnFormat(alan, format);
    }
}

// Reads the key column named by the definition, so for a list of another table's rows this is that
// table's key and not a CariHareketID.
int TBelgeListeTabani::AktifID() const
{
    if (!AdoFatura->isOpen() || AdoFatura->isEmpty())
        return 0;
    return AdoFatura->value(m_tanim.anahtar).toInt();
}

void TBelgeListeTabani::BTNAcFtHareket()
{
    // Closed before anything else, so that the former header's lines do not remain when there is
    // no FonkDB to open the new statement.
    ADOStokHareket->close();
    const TBaglam b = AktifBaglam();
    ADOStokHareket->setQuery(BelgeSatirSorgusu(b.onEk, b.tur, {AktifID()}));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOStokHareket));
}

void TBelgeListeTabani::BTNCariSecClick()
{
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    if (!secim.CBCariSecimOK)
        return;
    // Without a multi-selection, or when the list takes one account a choice, the picker's current
    // row is used; a closed or empty picker dataset adds nothing.
    if (secim.lstSelectList.isEmpty() || tekCariSecimi) {
        if (!secim.ADOCariSec || !secim.ADOCariSec->isOpen() || secim.ADOCariSec->isEmpty())
            return;
        EdtChKodu->addItem(QString::number(secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger()));
        EdtChAdi->addItem(secim.ADOCariSec->field(QStringLiteral("Unvan")).asString());
        // Selects the new entry, for example row 2 as the third account. The name must already be
        // in EdtChAdi, because the row change is passed on to it at once.
        EdtChKodu->setCurrentRow(EdtChKodu->count() - 1);
        return;
    }
    // Caption carries the id as text, which Filtre turns into a number. An entry is added to both
    // lists even when it has no name, which keeps their rows aligned. Accounts already chosen are
    // not filtered out.
    for (const TListeOgesi& o : secim.lstSelectList) {
        EdtChKodu->addItem(o.Caption);
        EdtChAdi->addItem(o.SubItems.value(0));
    }
}

void TBelgeListeTabani::BTNCariTemizleClick()
{
    EdtChKodu->clear();
    EdtChAdi->clear();
}

void TBelgeListeTabani::FormShow()
{
    // A list without a layout file neither restores nor stores one.
    if (!m_ini.isEmpty())
        TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, m_ini, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*DBGCxStokHareket, ITSaltOkunur);
    {
        // One listing below, not one per date.
        const QSignalBlocker a(EDTBaslaTarih), b(EdtBitisTarih);
        AcilisTarihleri(QDate::currentDate());
    }
    // A header click of an earlier showing is dropped here: each showing starts with the newest
    // date first.
    SiralamaTXT = QStringLiteral(" Tarih Desc");
    BTNAcFaturalarClick();
}

// The tick is not connected to a listing, but the two dates are, so a caller that wants a single
// listing blocks their signals as FormShow does.
void TBelgeListeTabani::AcilisTarihleri(const QDate& bugun)
{
    const TProgramAyarlari& ayar = ProgramAyari();
    if (!m_tanim.ayBasindan)
        CBFaturaTarihAralik->setChecked(ayar.CBKayitTarihAralik);
    // The setting counts whole months before the current one, plus one. On 15 May a cbTarihFarkAy
    // of 0 gives 1 April and 2 gives 1 February; with ayBasindan it is 1 May.
    EDTBaslaTarih->setDate(ListeBaslangicTarihi(bugun, m_tanim.ayBasindan ? 0 : ayar.cbTarihFarkAy + 1));
    EdtBitisTarih->setDate(bugun);
}

void TBelgeListeTabani::ortakFiltreleriTasi(QLayout* hedef)
{
    // Taking the widget out of the layout does not delete it; addWidget then places it under the
    // widget that hedef belongs to.
    m_ust->removeWidget(m_ortak);
    hedef->addWidget(m_ortak);
}

void TBelgeListeTabani::FormClose()
{
    if (!m_ini.isEmpty())
        TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, m_ini, QStringLiteral("KAYDET"));
}

void TBelgeListeTabani::aciklamaAdresSutunlari()
{
    sutun("Aciklama", QStringLiteral("Aciklama"), 160);
    sutun("FaturaAdresi", QStringLiteral("FaturaAdresi"), 160);
    sutun("FaturaIli", QStringLiteral("İli"), 80);
    sutun("FaturaIlce", QStringLiteral("İlçe"), 80);
    sutun("FaturaVergiNo", QStringLiteral("Vergi No"), 90);
    sutun("FaturaVergiDairesi", QStringLiteral("Vergi Dairesi"), 100);
}

void TBelgeListeTabani::yazdir(const QString& sablon, const QString& baslikVeri, const QString& satirVeri)
{
    if (!FrmYazdirDizayn || !AdoFatura->isOpen())
        return;
    // From here AdoFatura follows the grid's filter and order until the matching call at the end.
    // No return may come between the two, or the dataset would stay filtered.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, *AdoFatura, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(sablon)) {
        FrmYazdirDizayn->frxReport1.setDataset(baslikVeri, AdoFatura);
        if (!satirVeri.isEmpty()) {
            // The lines of every printed header at once, matched by FaturaID.
            QList<int> ids;
            // The lines are joined by CariHareketID whatever the definition's key is, so a list
            // that passes satirVeri must read that column.
            const int idAlan = AdoFatura->fieldNames().indexOf(QStringLiteral("CariHareketID"));
            for (int i = 0; i < AdoFatura->rowCount(); ++i)
                ids << AdoFatura->valueAt(i, idAlan).toInt();
            ADOStokHareket->close();
            const TBaglam b = AktifBaglam();
            // This replaces the current header's lines; whoever needs them after a print calls
            // BTNAcFtHareket again.
            ADOStokHareket->setQuery(BelgeSatirSorgusu(b.onEk, b.tur, ids));
            if (FonkDB)
                SonucGoster(FonkDB->fnkAdoAktif(*ADOStokHareket));
            FrmYazdirDizayn->frxReport1.setDataset(satirVeri, ADOStokHareket);
        }
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), bltRaporTarihi(EDTBaslaTarih->date()));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), bltRaporTarihi(EdtBitisTarih->date()));
        FrmYazdirDizayn->ShowReport();
    }
    // Also reached when the template could not be loaded, so the filter is taken off in that case
    // too.
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, *AdoFatura, QString(), false);
}
