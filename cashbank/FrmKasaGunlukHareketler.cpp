/*
 * Lists the movements of one kind of place, cash box or bank, in a read-only grid, and also prints
 * and exports them. The constructor builds the window from the definition of the kind; FormShow
 * then resets the dates and runs the first listing. BTNListeleClick is the centre: it has the
 * balance computed, turns the option widgets and the two selection lists into one query and opens
 * it. The selection buttons change the lists and redraw their boxes, so the grid keeps its old
 * rows until the next listing. Printing uses the movement and balance datasets as the last listing
 * left them.
 */
#include "cashbank/FrmKasaGunlukHareketler.h"
#include "core/ui/SonucGoster.h"

#include "cashbank/FrmKasaBankaSec.h"
#include "cashbank/FrmKasaHareket.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmKasaGunlukHareketler* FrmKasaGunlukHareketler = nullptr;
TFrmBankaGunlukHareketler* FrmBankaGunlukHareketler = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The definitions keep their texts as UTF-8 bytes; reading them as Latin-1 would break the Turkish
// letters in titles and labels.
QString kgnMetin(const char* s)
{
    return QString::fromUtf8(s);
}

QDateEdit* kgnTarihKutusu(QWidget* parent, const char* ad)
{
    auto* d = vn::ui::named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// Turns the Caption of each entry into a number for the query, keeping order and duplicates:
// captions "12" and "7" give 12, 7. A caption that is no number becomes 0, and an empty list stays
// empty.
QList<int> kgnIdler(const QList<TListeOgesi>& l)
{
    QList<int> idler;
    for (const TListeOgesi& o : l)
        idler << o.Caption.toInt();
    return idler;
}

}  // namespace

TFrmKasaGunlukHareketler::TFrmKasaGunlukHareketler(QWidget* parent) : TFrmKasaGunlukHareketler(KBTKasa, parent) {}

// Both kinds come through here, and what differs between them is read from m_t. That member is a
// reference, so the definition behind it must live at least as long as the window.
TFrmKasaGunlukHareketler::TFrmKasaGunlukHareketler(TKasaBankaTurID tur, QWidget* parent)
    : vn::ui::Form(parent), m_t(KasaDefterTanimi(tur))
{
    setWindowTitle(kgnMetin(m_t.gunlukBaslik));
    resize(1100, 640);

    AdoKasaHareket = new Dataset(nullptr, this);
    AdoKasaHareket->setName(QStringLiteral("AdoKasaHareket"));
    AdoKasaHareket->setReadOnly(true);
    // The fields are defined here, before any query exists, because BTNListeleClick builds the
    // query from this dataset and FormShow sets display formats on fields by name.
    KasaHareketListeAlanlari(*AdoKasaHareket);
    AdoKasaHareket->setBackgroundFetch(500);
    HSBKasaBakiye = new Dataset(nullptr, this);
    HSBKasaBakiye->setName(QStringLiteral("HSBKasaBakiye"));
    HSBKasaBakiye->setReadOnly(true);
    HSBKasaBakiyeAlanlari(*HSBKasaBakiye);

    // ---- options
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* secenek = new QWidget(PageControl1);
    PageControl1->addTab(secenek, QStringLiteral("LİSTELEME SEÇENEKLERİ  "));
    CBTarihAraligi = vn::ui::named<QGroupBox>(this, "CBTarihAraligi", QStringLiteral("Tarih Aralığı"));
    CBTarihAraligi->setCheckable(true);
    CBTarihAraligi->setChecked(true);
    EdtBaslaT = kgnTarihKutusu(this, "EdtBaslaT");
    EdtBitisT = kgnTarihKutusu(this, "EdtBitisT");
    {
        auto* l = new QFormLayout(CBTarihAraligi);
        l->addRow(QStringLiteral("Başlangıç T."), EdtBaslaT);
        l->addRow(QStringLiteral("Bitiş T."), EdtBitisT);
    }
    auto* islem = vn::ui::named<QGroupBox>(this, "GBIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RGIslemTuru = vn::ui::named<QComboBox>(this, "RGIslemTuru");
    // The number beside each text is what BTNListeleClick passes on as IslemKodu: the outgoing
    // entry gives 0, the incoming one 1, and -1 stands for no choice of direction. As the data is
    // read and not the index, entries may be reordered, but the numbers must stay. The first entry
    // added is the one selected at the start.
    RGIslemTuru->addItem(QStringLiteral("TÜM KAYITLAR"), -1);
    RGIslemTuru->addItem(kgnMetin(m_t.hareketCikis), 0);
    RGIslemTuru->addItem(kgnMetin(m_t.gunlukGiris), 1);
    (new QVBoxLayout(islem))->addWidget(RGIslemTuru);

    // Builds one selection box: add and clear buttons above a list. The widgets come back through
    // the reference parameters, so the members are set once the call has returned, and tooltips or
    // connections must follow it. The list's object name is derived from the box: "GBCariler"
    // gives "GBCarilerListe".
    const auto secimGrubu = [this](const char* ad, const QString& baslik, QListWidget*& liste, QPushButton*& ekle,
                                   QPushButton*& temizle, const char* ekleAd, const char* temizleAd) {
        auto* g = vn::ui::named<QGroupBox>(this, ad, baslik);
        liste = vn::ui::named<QListWidget>(this, (QByteArray(ad) + "Liste").constData());
        ekle = vn::ui::named<QPushButton>(this, ekleAd, QStringLiteral("+"));
        temizle = vn::ui::named<QPushButton>(this, temizleAd, QStringLiteral("X"));
        auto* l = new QVBoxLayout(g);
        auto* d = new QHBoxLayout;
        d->addWidget(ekle);
        d->addWidget(temizle);
        d->addStretch();
        l->addLayout(d);
        l->addWidget(liste, 1);
        return g;
    };
    QGroupBox* cariler = secimGrubu("GBCariler", QStringLiteral("CARİ HESAP KARTI SEÇİN  "), LstCariler, BTNCariEkle,
                                    BTNCariTemizle, "BTNCariEkle", "BTNCariTemizle");
    BTNCariEkle->setToolTip(QStringLiteral("Seçtiğiniz Cari Karta Ait Kayıtları Listeler"));
    BTNCariTemizle->setToolTip(QStringLiteral("Seçtiğiniz Cari Karta Ait Kayıtları Listeler"));
    QGroupBox* kasalar = secimGrubu("GBKasalar", kgnMetin(m_t.gunlukYerGrubu), LstKasalar, BTNKasaEkle,
                                    BTNKasaTemizle, "BTNKasaEkle", "BTNKasaTemizle");
    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("LİSTELE"));
    BTNSecenekKapat = vn::ui::named<QPushButton>(this, "BTNSecenekKapat", QStringLiteral("KAPAT"));
    {
        auto* l = new QHBoxLayout(secenek);
        auto* sol = new QVBoxLayout;
        sol->addWidget(CBTarihAraligi);
        sol->addWidget(islem);
        sol->addWidget(BTNListele);
        sol->addWidget(BTNSecenekKapat);
        sol->addStretch();
        l->addLayout(sol);
        l->addWidget(cariler, 1);
        l->addWidget(kasalar, 1);
    }
    PageControl1->setMaximumHeight(300);

    // ---- tool bar
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNDisaAktar = vn::ui::named<QPushButton>(this, "BTNDisaAktar", kgnMetin(m_t.gunlukAktar));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    PMYazdir = new QMenu(this);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The index is captured by value, so each menu entry keeps its own report number. The bound
    // must match the range check in Yazdir and the size of gunlukBaskilari.
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(kgnMetin(m_t.gunlukBaskilari[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYazdir);
    arac->addWidget(BTNDisaAktar);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    // ---- the list
    cxHareket = vn::ui::named<vn::ui::DataGrid>(this, "cxHareket");
    cxHareket->setDataset(AdoKasaHareket);
    cxHareket->addColumn(GridColumn::field(QStringLiteral("TTIslemTuruTXT"), QStringLiteral("İŞLEM TÜRÜ"), 120));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("Evrak No"), 80));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("HSB_KasaBankaAdi"), QStringLiteral("KASA / BANKA ADI"), 130));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("OdemeTarihi"), QStringLiteral("Ödeme T."), 85));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), 190));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("HSB_Unvan"), QStringLiteral("CARİ ADI/ÜNVANI"), 170));
    // Money coming in is held in Alacak and money going out in Borc, so the headings follow the
    // place's view and not the field names.
    cxHareket->addColumn(GridColumn::field(QStringLiteral("Alacak"), QStringLiteral("GİREN"), 90));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("Borc"), QStringLiteral("ÇIKAN"), 90));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("OdemeSekli"), QStringLiteral("OdemeSekli"), 100));
    for (const char* s : {"Alacak", "Borc"})
        cxHareket->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    cxHareket->setMode(vn::ui::GridEditMode::ReadOnly);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(PageControl1);
    ana->addWidget(cxHareket, 1);

    connect(BTNListele, &QPushButton::clicked, this, &TFrmKasaGunlukHareketler::BTNListeleClick);
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmKasaGunlukHareketler::BTNCariEkleClick);
    connect(BTNCariTemizle, &QPushButton::clicked, this, &TFrmKasaGunlukHareketler::BTNCariTemizleClick);
    connect(BTNKasaEkle, &QPushButton::clicked, this, &TFrmKasaGunlukHareketler::BTNKasaEkleClick);
    connect(BTNKasaTemizle, &QPushButton::clicked, this, &TFrmKasaGunlukHareketler::BTNKasaTemizleClick);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmKasaGunlukHareketler::BTNDisaAktarClick);
    // Both buttons close the whole window, the one on the options tab included.
    for (QPushButton* b : {BTNKapat, BTNSecenekKapat})
        connect(b, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // A change of sorting runs the full listing again, balance included, with whatever the options
    // hold at that moment.
    TGridYardimci::SiralamaDegisince(*cxHareket, this, [this] { BTNListeleClick(); });
}

TFrmKasaGunlukHareketler::~TFrmKasaGunlukHareketler() = default;

// Runs at each showing. Dates and tab are reset, while the direction, the date range's check mark
// and the chosen accounts and places stay as they were. The listing comes last because it reads
// the dates set just before.
void TFrmKasaGunlukHareketler::FormShow()
{
    // Read here and not in the constructor, so a changed amount format takes effect at the next
    // showing.
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : {"Borc", "Alacak", "Tutar"})
        AdoKasaHareket->field(QLatin1String(a)).displayFormat = bicim;
    // Without Fonk the stored grid layout is skipped and the window still lists.
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxHareket, kgnMetin(m_t.gunlukIni), QStringLiteral("YUKLE"));
        Fonk->CxDuzenleme(*cxHareket, ITSaltOkunur);
    }
    PageControl1->setCurrentIndex(0);
    EdtBaslaT->setDate(QDate::currentDate());
    EdtBitisT->setDate(QDate::currentDate());
    listeleriGoster();
    BTNListeleClick();
}

// Stores the grid layout under the same gunlukIni key that FormShow loads it from; the two must
// stay equal or the user's layout is lost between showings.
void TFrmKasaGunlukHareketler::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxHareket, kgnMetin(m_t.gunlukIni), QStringLiteral("KAYDET"));
}

void TFrmKasaGunlukHareketler::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    // The balance first: MariaDB takes no statement while the list's rows are still coming.
    BakiyeHesapla();
    TKasaListeSecenekleri s;
    s.tur = m_t.tur;
    s.IslemKodu = RGIslemTuru->currentData().toInt();
    s.TarihFiltreOK = CBTarihAraligi->isChecked();
    s.BaslaTarih = EdtBaslaT->date();
    s.BitisTarih = EdtBitisT->date();
    s.Cariler = kgnIdler(lstSelectList);
    s.Yerler = kgnIdler(lstKasaList);
    const TBaglam b = AktifBaglam();
    // The old result is closed before the query text changes. The select list is taken from the
    // dataset's own fields, so query and fields stay in step when a field is added.
    AdoKasaHareket->close();
    AdoKasaHareket->setQuery(KasaHareketListeSQL(s, AdoAlanListesi(*AdoKasaHareket), b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoKasaHareket));
}

// Fills HSBKasaBakiye for the same period as the list. On failure the error is shown and the
// warning is skipped, but the caller still goes on to list the movements.
void TFrmKasaGunlukHareketler::BakiyeHesapla()
{
    // Every place of the kind, whatever places are chosen.
    if (!SonucGoster(fnkHesaplaKasaBakiye(AktifBaglam(), *HSBKasaBakiye, m_t.tur, 0, CBTarihAraligi->isChecked(),
                                          EdtBaslaT->date(), EdtBitisT->date())))
        return;
    // The warning depends on the kind's gunlukEksiMesaj. The small margin keeps rounding remains
    // of floating point sums quiet: -0.004 gives no message, -0.01 does.
    if (m_t.gunlukEksiMesaj && HSBKasaBakiye->field(QStringLiteral("KalanTutar")).asFloat() < -0.005)
        vn::ui::Dialogs::message(KasaEksiMesaji());
}

// Rebuilds both boxes from lstSelectList and lstKasaList, which are the real selection; the
// widgets just mirror them. Call it after every change to either list.
void TFrmKasaGunlukHareketler::listeleriGoster()
{
    LstCariler->clear();
    for (const TListeOgesi& o : lstSelectList)
        LstCariler->addItem(o.SubItems.value(0));
    LstKasalar->clear();
    for (const TListeOgesi& o : lstKasaList)
        LstKasalar->addItem(o.SubItems.value(0));
    // Selects the newest place: with three entries row 2 becomes current. An empty list has no row
    // to select.
    if (LstKasalar->count() > 0)
        LstKasalar->setCurrentRow(LstKasalar->count() - 1);
}

void TFrmKasaGunlukHareketler::BTNCariEkleClick()
{
    // The account picker is reached through a service that may not be installed, so this is tested
    // before the call.
    if (!Servis::FrmCariKartSecGoster.kurulu()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
        return;
    }
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK)
        return;
    // Several marked accounts take precedence; with none marked, the picker's current row counts
    // as the choice. New entries are added to the earlier ones without comparing, so an account
    // picked twice is listed twice.
    if (!s.lstSelectList.isEmpty()) {
        lstSelectList += s.lstSelectList;
    } else if (s.ADOCariSec && s.ADOCariSec->isOpen() && !s.ADOCariSec->isEmpty()) {
        lstSelectList << TListeOgesi{s.ADOCariSec->field(QStringLiteral("CariID")).asString(),
                                     {s.ADOCariSec->field(QStringLiteral("Unvan")).asString()}};
    }
    listeleriGoster();
}

void TFrmKasaGunlukHareketler::BTNCariTemizleClick()
{
    lstSelectList.clear();
    listeleriGoster();
}

void TFrmKasaGunlukHareketler::BTNKasaEkleClick()
{
    TFrmKasaBankaSec* s = FormGetir(FrmKasaBankaSec);
    s->fnkAcKasaBankaListForm(m_t.tur);
    // The picker's row is used when the choice was confirmed and its dataset is open with a row to
    // read. Each call adds one place.
    if (!s->CBSecimOK || !s->AdoKasaBankaList->isOpen() || s->AdoKasaBankaList->isEmpty())
        return;
    lstKasaList << TListeOgesi{s->AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).asString(),
                               {s->AdoKasaBankaList->field(QStringLiteral("KasaBankaAdi")).asString()}};
    listeleriGoster();
}

void TFrmKasaGunlukHareketler::BTNKasaTemizleClick()
{
    lstKasaList.clear();
    listeleriGoster();
}

void TFrmKasaGunlukHareketler::BTNDisaAktarClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxHareket);
}

void TFrmKasaGunlukHareketler::Yazdir(int baski)
{
    if (baski < 0 || baski >= 3 || !FrmYazdirDizayn)
        return;
    // Paired with the same call passing false at the end. That one also runs when the template
    // does not load, so no return may be put between the two.
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoKasaHareket, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(m_t.gunlukBaskilari[baski].sablon))) {
        auto& r = FrmYazdirDizayn->frxReport1;
        // The datasets are bound after the template is loaded, under the names given by the kind's
        // definition, which the template has to use as well.
        r.setDataset(QLatin1String(m_t.gunlukHareketVeri), AdoKasaHareket);
        r.setDataset(QLatin1String(m_t.gunlukBakiyeVeri), HSBKasaBakiye);
        if (CBTarihAraligi->isChecked()) {
            // The variable takes an expression, so the date must be quoted to be read as text: a
            // date D is passed as 'D ', with the space inside the quotes. With the date range off,
            // neither variable is set here.
            r.setVariableExpression(QStringLiteral("TarihBasla"),
                                    u'\'' + vn::ui::formatDate(EdtBaslaT->date()) + QStringLiteral(" '"));
            r.setVariableExpression(QStringLiteral("TarihBitis"),
                                    u'\'' + vn::ui::formatDate(EdtBitisT->date()) + QStringLiteral(" '"));
        }
        FrmYazdirDizayn->ShowReport();
    }
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoKasaHareket, QString(), false);
}
