/*
 * Runs the account movements window: the account list on the right picks a card, and the left side
 * lists that card's movements with totals and a running balance. Choosing an account goes through
 * fnkAcCariKart, which loads the card and then BTNListeleClick, which reads the totals, the
 * movements and the grid balances in that order. Each step that replaces the card or the list
 * first calls YeniSatiriBirak, because a movement may still be in its edit buffer. The flag
 * m_yukleniyor keeps list reloads from opening cards, and m_yeniDokunuldu tells a prepared empty
 * row from one the user typed in.
 */
#include "accounts/FrmCariHareket.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CtrlCariLimitUyar.h"
#include "accounts/CariAramaPaneli.h"
#include "accounts/CariKartKurali.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "core/CariSQL.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/TutarKurali.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <numeric>
#include <utility>
#include <QWheelEvent>

TFrmCariHareket* FrmCariHareket = nullptr;
// Hooks for the movement entry and transfer windows, which this code calls without including their
// headers. Both start empty, so every caller tests the hook first and shows the message of
// kullanilamaz when nothing is installed.
std::function<void(int, int, bool)> TFrmCariHareket::CariHareketGirForm;
std::function<void(int)> TFrmCariHareket::CariVirmanForm;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

// The position is the command: the constructor passes the index to EkleClick, whose cases 0 to 5
// follow this order, and the "Fatura Ekle" heading goes in before index 4. Reordering the texts
// alone would make a menu entry open another window.
const char* const TFrmCariHareket::EkleMenusu[6] = {
    "Yeni Borç Alacak Girişi", "Stok Alış/Satış İşlemi", "Senet Ekle", "Çek Ekle", "Satış Faturası EKLE",
    "Alış Faturası EKLE"};

// The index is the print command given to Yazdir, and the constants kTahsilMakbuzu and kMutabakat
// below name two of the positions. The size 11 is repeated in the menu loop and in the range test
// of Yazdir, so a new entry means changing those too. The three "Bakiyeli" layouts set both flags:
// they follow the grid's filter and need the stored balance columns written first.
const TFrmCariHareket::TBaski TFrmCariHareket::Baskilar[11] = {
    {"Borç Alacak Dekontu", "CrHar-BorcAlacakDekont1.fr3", false, false},
    {"Tahsil / Tediye Makbuzu", "CrHar-TahsilTediyeMakbuzu.fr3", false, false},
    {"1. Cari Hareketler", "CrHar-CariHareketler1.fr3", true, false},
    {"2. Cari Hereketler", "CrHar-CariHareketler2.fr3", true, false},
    {"3. Cari Hareketler", "CrHar-CariHareketler3.fr3", true, false},
    {"Cari Hareketler - Bakiyeli", "CrHar-CariHareketler-Bakiyeli.fr3", true, true},
    {"Cari Hareketler - Bakiyeli 2", "CrHar-CariHareketler-Bakiyeli2.fr3", true, true},
    {"Cari Hareketler - Bakiyeli - Yatay", "CrHar-CariHareketler-Bakiyeli-Yatay.fr3", true, true},
    {"Cari Hareketler (Miktarlı)", "CrHar-CariHareketMiktarli1.fr3", true, false},
    {"Cari Hareketler (Miktarlı2", "CrHar-CariHareketMiktarli2.fr3", true, false},
    {"Cari Mutabakat Formu", "CrHar-Mutakabat-Formu.fr3", false, false},
};

namespace {

// Position in Baskilar of the receipt that Yazdir refuses for a row not paid in cash.
constexpr int kTahsilMakbuzu = 1;
// Position in Baskilar of the form that gets the date variables although it is not a filtered
// layout.
constexpr int kMutabakat = 10;

// The card columns of the account lists and of the loaded account.
struct HareketAlani {
    const char* ad;
    DataType tur;
    // Length of a text column; the numeric, date, boolean and memo entries carry 0.
    int boy;
};
// Adres1 has to stay the last entry: the sub-account dataset takes this table up to, but not
// including, its final element. A column appended after it would be missing there, and Adres1
// would be declared for the sub-accounts.
constexpr HareketAlani kListeAlanlari[] = {{"CariID", DataType::Integer, 0},  {"Unvan", DataType::String, 200},
                                           {"Yetkili", DataType::String, 100}, {"ChKoduTXT", DataType::String, 70},
                                           {"AnaCariID", DataType::Integer, 0}, {"Adres1", DataType::String, 225}};
// kartGoster and AktifCariID fetch these by name, so a column shown in the header must be declared
// here as well.
constexpr HareketAlani kKartAlanlari[] = {
    {"CariID", DataType::Integer, 0},   {"Unvan", DataType::String, 200},     {"Yetkili", DataType::String, 100},
    {"Adres1", DataType::String, 225},  {"Sehir1", DataType::String, 70},     {"Ilce1", DataType::String, 70},
    {"Adres2", DataType::String, 225},  {"Sehir2", DataType::String, 70},     {"Ilce2", DataType::String, 70},
    {"ChKoduTXT", DataType::String, 70}, {"ResimYolu", DataType::String, 225}, {"Tel1", DataType::String, 50},
    {"Tel2", DataType::String, 50},     {"Tel3", DataType::String, 50},       {"Tel4", DataType::String, 50},
    {"VergiDairesi", DataType::String, 50}, {"VergiNo", DataType::String, 50}, {"TCKimlik", DataType::String, 25},
    {"EkAciklama", DataType::Memo, 0},  {"SikKullanilan", DataType::Boolean, 0}, {"Silindi", DataType::Boolean, 0},
    {"AnaCariID", DataType::Integer, 0}};
// The movement's table columns.
constexpr HareketAlani kHareketAlanlari[] = {
    {"CariHareketID", DataType::Integer, 0}, {"CariID", DataType::Integer, 0},
    {"Tarih", DataType::DateTime, 0},        {"Aciklama", DataType::String, 225},
    {"Borc", DataType::Float, 0},            {"Alacak", DataType::Float, 0},
    {"IslemKodu", DataType::Integer, 0},     {"IslemTuru", DataType::String, 50},
    {"OdemeKodu", DataType::Integer, 0},     {"OdemeSekli", DataType::String, 50},
    {"VadeTarihi", DataType::DateTime, 0},   {"KasaBankaID", DataType::Integer, 0},
    {"KasaBankaAdi", DataType::String, 70},  {"EvrakNo", DataType::String, 70},
    {"HareketTurKodu", DataType::Integer, 0}, {"HareketTurAdi", DataType::String, 70},
    {"Tutar", DataType::Float, 0},           {"Silindi", DataType::Boolean, 0},
    {"OdemeTarihi", DataType::DateTime, 0},  {"CiroAnaHareketID", DataType::Integer, 0},
    {"CiroCariID", DataType::Integer, 0},    {"CiroTarihi", DataType::DateTime, 0},
    {"Miktar", DataType::Float, 0},          {"BFiyat", DataType::Float, 0},
    {"StokKoduTXT", DataType::String, 100},  {"Barkod", DataType::String, 100},
    {"StokBirim", DataType::String, 50},     {"Bakiye", DataType::Float, 0},
    {"BakiyeBorc", DataType::Float, 0},      {"BakiyeAlacak", DataType::Float, 0},
    {"EkAciklama1", DataType::String, 225},  {"EkAciklama2", DataType::String, 225},
    {"GirenStokMik", DataType::Float, 0},    {"CikanStokMik", DataType::Float, 0},
    {"GirenStokTutar", DataType::Float, 0},  {"CikanStokTutar", DataType::Float, 0},
    {"FaturaAdresi", DataType::String, 225}, {"FaturaIli", DataType::String, 100},
    {"FaturaIlce", DataType::String, 100},   {"FaturaVergiNo", DataType::String, 100},
    {"FaturaVergiDairesi", DataType::String, 100}, {"HareketOdenenTutar", DataType::Float, 0}};

// Works on a half-open range, so a caller can pass part of a table. A field the dataset already
// has is left as it is, which lets a caller declare its own version of a column beforehand.
void hareketAlanlari(Dataset& ds, const HareketAlani* bas, const HareketAlani* son)
{
    for (const HareketAlani* a = bas; a != son; ++a)
        if (!ds.findField(QLatin1String(a->ad)))
            ds.addDataField(QLatin1String(a->ad), a->tur, a->boy);
}

// No connection is given at creation; the window's datasets are opened later through
// FonkDB->fnkAdoAktif. The owner passed in is the window, so they are not deleted by hand.
Dataset* hareketDataset(QObject* sahip, const char* ad)
{
    auto* ds = new Dataset(nullptr, sahip);
    ds->setObjectName(QLatin1String(ad));
    ds->setName(QLatin1String(ad));
    return ds;
}

QDateEdit* hareketTarihKutusu(QWidget* parent, const char* ad)
{
    auto* d = named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// Rows of the list shown before the rest are read in the background.
constexpr int kIlkOkunanHareket = 1000;

// Grid-only columns of the running balance.
const QString kGridBakiye = QStringLiteral("GridBakiye");
const QString kGridBorcB = QStringLiteral("GridBorcB");
const QString kGridAlacakB = QStringLiteral("GridAlacakB");
const QString kOdemeYeriButonu = QStringLiteral("OdemeYeriSec");

}  // namespace

// The ordinary account window is the default layout; a caller that wants a variant, such as the
// staff window, passes its own TCariHareketDuzen.
TFrmCariHareket::TFrmCariHareket(QWidget* parent) : TFrmCariHareket(TCariHareketDuzen{}, parent) {}

// Builds the datasets first, then the right side, the left side and the keys. The order matters:
// the grids need their datasets and declared fields, the calculated fields must exist before their
// pointers are taken, and some signals have to be connected after the grid has made its own
// connections. Duzen is copied before the body runs because the balance fields already depend on
// it.
TFrmCariHareket::TFrmCariHareket(const TCariHareketDuzen& duzen, QWidget* parent) : vn::ui::Form(parent), Duzen(duzen)
{
    setObjectName(QStringLiteral("FrmCariHareket"));
    setWindowTitle(QStringLiteral("Cari Hereketler"));
    setWindowFlags(Qt::Window);
    resize(1280, 760);

    adoAnaCariList = hareketDataset(this, "adoAnaCariList");
    hareketAlanlari(*adoAnaCariList, std::begin(kListeAlanlari), std::end(kListeAlanlari));
    adoAnaCariList->setReadOnly(true);
    adoAltCariList = hareketDataset(this, "adoAltCariList");
    // The end pointer is moved back by one to leave out Adres1.
    hareketAlanlari(*adoAltCariList, std::begin(kListeAlanlari), std::end(kListeAlanlari) - 1);
    adoAltCariList->setReadOnly(true);
    AdoCariKart = hareketDataset(this, "AdoCariKart");
    hareketAlanlari(*AdoCariKart, std::begin(kKartAlanlari), std::end(kKartAlanlari));
    AdoHareketCH = hareketDataset(this, "AdoHareketCH");
    HareketAlanlari(*AdoHareketCH);
    // A busy account shows its first rows at once; the rest follow while the user looks.
    AdoHareketCH->setBackgroundFetch(kIlkOkunanHareket);
    // Both calculated fields have to be added before the block below looks them up by name.
    AdoHareketCH->addCalculatedField(QStringLiteral("HSBBakiye"), DataType::Float);
    AdoHareketCH->addCalculatedField(QStringLiteral("HSBBakiyeDurumTXT"), DataType::String, 20);
    {
        // Run for every listed row: the fields are looked up once, not by name per row.
        vn::db::Dataset& d = *AdoHareketCH;
        // The order of this array is what the indexes in onCalcFields mean: 0 is the row balance,
        // 1 debit, 2 credit, 3 and 4 the stored debit and credit balances, 5 the side as text. The
        // pointers are kept for as long as the dataset calculates rows, so these fields must not
        // be removed or replaced later.
        vn::db::Field* const alanlar[] = {&d.field(QStringLiteral("HSBBakiye")), &d.field(QStringLiteral("Borc")),
                                          &d.field(QStringLiteral("Alacak")), &d.field(QStringLiteral("BakiyeBorc")),
                                          &d.field(QStringLiteral("BakiyeAlacak")),
                                          &d.field(QStringLiteral("HSBBakiyeDurumTXT"))};
        // std::to_array copies the pointers into the lambda. Capturing the plain array by
        // reference would leave the handler pointing at a local that is gone after this block.
        AdoHareketCH->onCalcFields = [a = std::to_array(alanlar)](Dataset&) {
            // Static, so the three texts are built once and shared instead of being created again
            // for each calculated row.
            static const QString yok = QStringLiteral("---"), borclu = QStringLiteral("BORÇLU"),
                                 alacakli = QStringLiteral("ALACAKLI");
            // The row's own difference, not the running one: a debit of 100 and a credit of 30
            // give 70, a debit of 30 and a credit of 100 give -70.
            a[0]->setValue(a[1]->asFloat() - a[2]->asFloat());
            // The row's side to the cent, as its running balance was written.
            a[5]->setValue(KurusIsaret(a[4]->asFloat()) > 0 ? alacakli : KurusIsaret(a[3]->asFloat()) > 0 ? borclu : yok);
        };
    }
    // m_yeniKuruluyor is raised while CariHareketYeniSatir fills in the defaults, so that
    // onFieldChange does not take them for typing. The row therefore starts as untouched, and
    // YeniSatiriBirak may drop it without asking. The payment places are read last because they
    // depend on the row's payment code.
    AdoHareketCH->onNewRecord = [this](Dataset& d) {
        m_yeniKuruluyor = true;
        CariHareketYeniSatir(d, AktifCariID(), Duzen);
        m_yeniKuruluyor = false;
        m_yeniDokunuldu = false;
        BTNAcKasaBankaListClick();
    };
    // Anything changed after the defaults were set marks the row as touched, and from then on it
    // is posted rather than dropped when the user moves to another account or closes the window.
    AdoHareketCH->onFieldChange = [this](vn::db::Field& f) {
        if (!m_yeniKuruluyor)
            m_yeniDokunuldu = true;
        // The list of payment places depends on the payment code, so a change by the user reopens
        // the box with the matching places. The defaults of a new row are excluded, or the box
        // would pop up for each appended row.
        if (f.name() == QLatin1String("OdemeKodu") && !m_yeniKuruluyor) {
            PnlOdemeYeri->show();
            BTNAcKasaBankaListClick();
        }
        if (f.name() == QLatin1String("Borc"))
            btnCxBakiyeHesaplaClick();
    };
    // The last check before a movement is written. When the rule rejects the row, SonucGoster
    // reports it and the exception stops the post, so post() fails and callers such as
    // YeniSatiriBirak and enterBasildi stay on the row.
    AdoHareketCH->beforePost = [](Dataset& d) {
        if (!SonucGoster(CariHareketKayitKurali(AktifBaglam(), d)))
            throw vn::db::Abort();
    };
    // The mark is cleared before hareketKaydedildi runs, so nothing called from there can still
    // see the saved row as a pending new one.
    AdoHareketCH->afterPost = [this](Dataset&) {
        m_yeniDokunuldu = false;
        hareketKaydedildi();
    };
    AdoHareketCH->afterCancel = [this](Dataset&) { m_yeniDokunuldu = false; };
    // Save is switched on by the dataset entering edit or insert, whichever way that came about:
    // typing, the payment box or an appended row. The right is asked again here, so a read-only
    // user's button stays off even if the state changes. It is switched off again after saving.
    connect(AdoHareketCH, &Dataset::stateChanged, this, [this](vn::db::DatasetState s) {
        if (s == vn::db::DatasetState::Edit || s == vn::db::DatasetState::Insert)
            BTNKaydet->setEnabled(!saltOkunur());
    });
    HSBCariBakiye = hareketDataset(this, "HSBCariBakiye");
    CariBakiyeAlanlari(*HSBCariBakiye, Duzen.Personel);
    HSBCariBakiye->setReadOnly(true);
    AdoKasaBankaList = hareketDataset(this, "AdoKasaBankaList");
    AdoKasaBankaList->addDataField(QStringLiteral("KasaBankaID"), DataType::Integer);
    AdoKasaBankaList->addDataField(QStringLiteral("KasaBankaAdi"), DataType::String, 100);
    AdoKasaBankaList->addDataField(QStringLiteral("KasaBankaTuru"), DataType::Integer);
    AdoKasaBankaList->setReadOnly(true);

    // ---- right side: the account list
    auto* sag = new QWidget(this);
    GBCariAra = named<QGroupBox>(sag, "GBCariAra", QStringLiteral("CARİ HESAP ARA"));
    Arama = new TCariAramaPaneli({QStringLiteral("CARİ BUL"), TCariAramaPaneli::Yerlesim::Grup}, GBCariAra);
    // These members point at the search panel's own controls so that the window can reach them
    // directly; they are not extra widgets, and the panel remains their parent.
    EdtAraBul = Arama->EdtAraBul;
    btnCariBul = Arama->btnCariBul;
    EdtKayitSayisi = named<QSpinBox>(GBCariAra, "EdtKayitSayisi");
    EdtKayitSayisi->setRange(1, 99999);
    EdtKayitSayisi->setValue(50);
    CbAraUnvan = Arama->CbAraUnvan;
    CBAraYetkili = Arama->CBAraYetkili;
    CbAraSehir = Arama->CbAraSehir;
    CBAraIlce = Arama->CBAraIlce;
    CBAraCariKoduTXT = Arama->CBAraCariKoduTXT;
    CBAraAdres = Arama->CBAraAdres;
    CBAramaGenislet = vn::ui::namedCheck(GBCariAra, "CBAramaGenislet", QStringLiteral("Arama Seçeneklerini Genişlet"));
    GBDigerSecenekler = named<QGroupBox>(GBCariAra, "GBDigerSecenekler");
    CBSilinmisCariler = vn::ui::namedCheck(GBDigerSecenekler, "CBSilinmisCariler", QStringLiteral("SADECE SİLİNMİŞ CARİLER"));
    CBSikKullanilan = vn::ui::namedCheck(GBDigerSecenekler, "CBSikKullanilan",
                                     QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBEskiCarileriGoster = vn::ui::namedCheck(GBDigerSecenekler, "CBEskiCarileriGoster",
                                          QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    CBGruplaHesapTuru = vn::ui::namedCheck(GBDigerSecenekler, "CBGruplaHesapTuru",
                                       QStringLiteral("Hesap Türü Grup Olarak Listele"));
    GBAraBakiyeDurum = named<QGroupBox>(GBDigerSecenekler, "GBAraBakiyeDurum",
                                        QStringLiteral("Bakiye Durumu Seçenekleri"));
    // The group's own check box decides whether the balance choice counts. One radio button is
    // marked at all times, so without looking at the group btnCariBulClick could not tell "no
    // balance filter" from the first choice.
    GBAraBakiyeDurum->setCheckable(true);
    GBAraBakiyeDurum->setChecked(false);
    {
        auto* l = new QVBoxLayout(GBAraBakiyeDurum);
        // The order is fixed by btnCariBulClick, which casts the button's index straight to
        // TBakiyeDurumu.
        const char* const adlar[4] = {"Borç Kalanı Verenler", "Alacak Kalanı Verenler", "Bakiyesi Sıfır Olanlar",
                                      "Bakiyesi Sıfır OlMAyanlar"};
        for (int i = 0; i < 4; ++i) {
            RBBakiye[i] = new QRadioButton(QString::fromUtf8(adlar[i]), GBAraBakiyeDurum);
            l->addWidget(RBBakiye[i]);
        }
        RBBakiye[0]->setChecked(true);
        auto* d = new QVBoxLayout(GBDigerSecenekler);
        // The casts give the braced list one element type; with check boxes and a group box side
        // by side the loop could not deduce it.
        for (QWidget* w : {static_cast<QWidget*>(CBSilinmisCariler), static_cast<QWidget*>(CBSikKullanilan),
                           static_cast<QWidget*>(CBEskiCarileriGoster), static_cast<QWidget*>(CBGruplaHesapTuru),
                           static_cast<QWidget*>(GBAraBakiyeDurum)})
            d->addWidget(w);
        Arama->EkSatir(QStringLiteral("Listeleme Kayıt Sayısı :"), EdtKayitSayisi);
        Arama->AltSatir(CBAramaGenislet);
        Arama->AltSatir(GBDigerSecenekler);
        auto* g = new QVBoxLayout(GBCariAra);
        g->addWidget(Arama);
    }
    GBDigerSecenekler->setVisible(false);
    connect(CBAramaGenislet, &QCheckBox::toggled, GBDigerSecenekler, &QWidget::setVisible);
    connect(btnCariBul, &QPushButton::clicked, this, [this] { btnCariBulClick(); });
    connect(EdtAraBul, &QLineEdit::returnPressed, this, [this] { btnCariBulClick(); });

    BTNYeniCari = named<QPushButton>(sag, "BTNYeniCari", QStringLiteral("Yeni Cari  "));
    BTNCariDuzelt = named<QPushButton>(sag, "BTNCariDuzelt", QStringLiteral("Cari Düzelt "));
    BTNCariSil = named<QPushButton>(sag, "BTNCariSil", QStringLiteral("Cari Sil  "));
    connect(BTNYeniCari, &QPushButton::clicked, this, [this] { BTNYeniCariClick(); });
    connect(BTNCariDuzelt, &QPushButton::clicked, this, [this] { BTNCariDuzeltClick(); });
    connect(BTNCariSil, &QPushButton::clicked, this, [this] { BTNCariSilClick(); });

    cxAnaCariList = named<vn::ui::DataGrid>(sag, "cxAnaCariList");
    cxAnaCariList->setDataset(adoAnaCariList);
    {
        // This column has no dataset field behind it. CariSiraNumarala writes its values under the
        // name "Sira", so the name must match there.
        GridColumn sira;
        sira.name = QStringLiteral("Sira");
        sira.caption = QStringLiteral(" ");
        sira.width = 30;
        cxAnaCariList->addColumn(sira);
        // Hidden as a column, but btnCariBulClick names it as the group column when the user asks
        // for grouping by account type.
        GridColumn hesapTuru;
        hesapTuru.name = QStringLiteral("HesapTuru");
        hesapTuru.caption = QStringLiteral("Hesap Türü");
        hesapTuru.visible = false;
        cxAnaCariList->addColumn(hesapTuru);
        GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("FİRMA ADI / ÜNVANI"), 190);
        unvan.summary = vn::ui::SummaryKind::Count;
        unvan.summaryFormat = QStringLiteral("Kayit Sayisi ###");
        cxAnaCariList->addColumn(unvan);
        cxAnaCariList->addColumn(GridColumn::field(QStringLiteral("Yetkili"), QStringLiteral("  Yetkili adı"), 100));
    }
    cxAnaCariList->setMode(vn::ui::GridEditMode::ReadOnly);
    // Moving the focus opens the card, unless the list is being reloaded or moved by code. Those
    // places raise m_yukleniyor and open the card themselves, once; without the guard each reload
    // would query cards and movements for rows the focus merely passes over.
    connect(cxAnaCariList, &vn::ui::DataGrid::focusedRowChanged, this, [this](int) {
        if (m_yukleniyor || !adoAnaCariList->isOpen() || adoAnaCariList->isEmpty())
            return;
        fnkAcCariKart(adoAnaCariList->field(QStringLiteral("CariID")).asInteger());
    });
    // The sub-accounts, under their main account ("Cari Adı/Unvan").
    cxAnaCariList->setDetail(adoAltCariList, QStringLiteral("AnaCariID"), QStringLiteral("CariID"),
                             QStringLiteral("Unvan"));
    // The id is read from the given row of the sub-account dataset, not from its current record,
    // because focusing a detail row does not by itself promise that the dataset stands on it.
    connect(cxAnaCariList, &vn::ui::DataGrid::detailRowFocused, this, [this](int satir) {
        if (!m_yukleniyor)
            fnkAcCariKart(adoAltCariList->valueAt(satir, adoAltCariList->field(QStringLiteral("CariID")).index()).toInt());
    });
    // The filter sits on the viewport because that is the widget of a scroll area that receives
    // the wheel events.
    cxAnaCariList->view()->viewport()->installEventFilter(this);
    // Sorting, filtering or grouping changes which rows show and in what order, so the numbers are
    // given out again after each rebuild.
    connect(cxAnaCariList->model(), &vn::ui::DatasetModel::viewRebuilt, this, [this] { CariSiraNumarala(); });
    {
        auto* l = new QVBoxLayout(sag);
        auto* arac = new QHBoxLayout;
        arac->addWidget(BTNYeniCari);
        arac->addWidget(BTNCariDuzelt);
        arac->addWidget(BTNCariSil);
        l->addLayout(arac);
        l->addWidget(GBCariAra);
        l->addWidget(cxAnaCariList, 1);
    }

    // ---- left side: header, commands, filter, grid, totals
    auto* sol = new QWidget(this);
    auto* baslik = new QFrame(sol);
    LblUnvan = named<QLabel>(baslik, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblUnvan->setFont(kalin);
    LblYetkili = named<QLabel>(baslik, "LblYetkili");
    LblAdres = named<QLabel>(baslik, "LblAdres");
    LblTelefon = named<QLabel>(baslik, "LblTelefon");
    LblKimlik = named<QLabel>(baslik, "LblKimlik");
    BTNKartDuzelt = named<QPushButton>(baslik, "BTNKartDuzelt", QStringLiteral("..."));
    LblBorcB = named<QLabel>(baslik, "LblBorcB");
    LblAlacakB = named<QLabel>(baslik, "LblAlacakB");
    LblBakiyeDurum = named<QLabel>(baslik, "LblBakiyeDurum");
    connect(BTNKartDuzelt, &QPushButton::clicked, this, [this] { BTNKartDuzeltClick(); });
    // Room above the capitals, so that the dots of "Ö" and "İ" are not cut.
    for (QLabel* l : {LblYetkili, LblAdres, LblTelefon, LblKimlik, LblBorcB, LblAlacakB, LblBakiyeDurum})
        l->setMinimumHeight(l->fontMetrics().height() + 6);
    {
        auto* g = new QGridLayout(baslik);
        g->addWidget(LblUnvan, 0, 0, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("Yetkili :"), baslik), 1, 0);
        g->addWidget(LblYetkili, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Adres :"), baslik), 2, 0);
        g->addWidget(LblAdres, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Telefon :"), baslik), 3, 0);
        g->addWidget(LblTelefon, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Kimlik"), baslik), 1, 2);
        g->addWidget(LblKimlik, 1, 3);
        g->addWidget(BTNKartDuzelt, 2, 3);
        auto* kutu = new QGroupBox(baslik);
        auto* k = new QGridLayout(kutu);
        k->addWidget(new QLabel(QStringLiteral("BORÇ B."), kutu), 0, 0);
        k->addWidget(LblBorcB, 0, 1);
        k->addWidget(new QLabel(QStringLiteral("ALACAK B."), kutu), 1, 0);
        k->addWidget(LblAlacakB, 1, 1);
        k->addWidget(LblBakiyeDurum, 2, 0, 1, 2);
        g->addWidget(kutu, 0, 4, 4, 1);
        g->setColumnStretch(1, 1);
    }

    BTNEkle = named<QPushButton>(sol, "BTNEkle", QStringLiteral("  EKLE (F3)  "));
    BTNDuzelt = named<QPushButton>(sol, "BTNDuzelt", QStringLiteral("DÜZELT (F4)"));
    BTNKaydet = named<QPushButton>(sol, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNArama = named<QPushButton>(sol, "BTNArama", QStringLiteral("   ARAMA (F6)  "));
    BTNHarSil = named<QPushButton>(sol, "BTNHarSil", QStringLiteral("   SİL (F8)   "));
    BTNIslemler = named<QPushButton>(sol, "BTNIslemler", QStringLiteral(" İŞLEMLER "));
    BTNYazdir = named<QPushButton>(sol, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNKapat = named<QPushButton>(sol, "BTNKapat", QStringLiteral("   KAPAT   "));
    PMEkle = new QMenu(this);
    for (int i = 0; i < 6; ++i) {
        if (i == 4)
            PMEkle->addSection(QStringLiteral("Fatura Ekle"));
        PMEkle->addAction(QString::fromUtf8(EkleMenusu[i]), this, [this, i] { EkleClick(i); });
    }
    BTNEkle->setMenu(PMEkle);
    PMIslemler = new QMenu(this);
    PMIslemler->addAction(QStringLiteral("Cari Virman"), this, [this] { CariVirmanClick(); });
    PMIslemler->addAction(QStringLiteral("Dışa ver"), this, [this] { DisaVerClick(); });
    PMIslemler->addAction(QStringLiteral("Bakiye Yeniden Hesaplama"), this, [this] { btnCxBakiyeHesaplaClick(); });
    BTNIslemler->setMenu(PMIslemler);
    PMYazdir = new QMenu(this);
    for (int i = 0; i < 11; ++i)
        PMYazdir->addAction(QString::fromUtf8(Baskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    connect(BTNDuzelt, &QPushButton::clicked, this, [this] { BTNDuzeltClick(); });
    connect(BTNKaydet, &QPushButton::clicked, this, [this] { BTNKaydetClick(); });
    connect(BTNArama, &QPushButton::clicked, this, [this] { BTNAramaClick(); });
    connect(BTNHarSil, &QPushButton::clicked, this, [this] { BTNHarSilClick(); });
    connect(BTNKapat, &QPushButton::clicked, this, [this] { close(); });

    PnlArama = named<QGroupBox>(sol, "PnlArama", QStringLiteral("ARAMA"));
    CBFaturaHareketleri = vn::ui::namedCheck(PnlArama, "CBFaturaHareketleri", QStringLiteral("Fatura Hareketlerini Göster"));
    BTNListele = named<QPushButton>(PnlArama, "BTNListele", QStringLiteral("LİSTELE"));
    auto* tarihGrubu = new QGroupBox(QStringLiteral("TARİH FİLTRELE"), PnlArama);
    CBFiltreKayitTarih = vn::ui::namedCheck(tarihGrubu, "CBFiltreKayitTarih", QStringLiteral("Kayıt Tarih Aralığı"));
    EdtKayitBasla = hareketTarihKutusu(tarihGrubu, "EdtKayitBasla");
    EdtKayitBitis = hareketTarihKutusu(tarihGrubu, "EdtKayitBitis");
    CBFiltreVadeTarih = vn::ui::namedCheck(tarihGrubu, "CBFiltreVadeTarih", QStringLiteral("Vade Tarih Aralığı"));
    EdtVadeBasla = hareketTarihKutusu(tarihGrubu, "EdtVadeBasla");
    EdtVadeBitis = hareketTarihKutusu(tarihGrubu, "EdtVadeBitis");
    {
        auto* t = new QGridLayout(tarihGrubu);
        t->addWidget(CBFiltreKayitTarih, 0, 0);
        t->addWidget(EdtKayitBasla, 0, 1);
        t->addWidget(EdtKayitBitis, 0, 2);
        t->addWidget(CBFiltreVadeTarih, 1, 0);
        t->addWidget(EdtVadeBasla, 1, 1);
        t->addWidget(EdtVadeBitis, 1, 2);
    }
    RGOdemeSekli = named<QGroupBox>(PnlArama, "RGOdemeSekli", QStringLiteral("ÖDEME ŞEKLİ"));
    {
        auto* l = new QHBoxLayout(RGOdemeSekli);
        const char* const adlar[4] = {"AÇIK HESAP", "KASA - PEŞİN", "BANKA", "HİÇBİRİ"};
        for (int i = 0; i < 4; ++i) {
            RBOdeme[i] = new QRadioButton(QString::fromUtf8(adlar[i]), RGOdemeSekli);
            l->addWidget(RBOdeme[i]);
        }
        // The fourth button means no payment filter: listeSecenekleri looks at the first three,
        // and the code stays -1 when none of them is checked.
        RBOdeme[3]->setChecked(true);
    }
    CBOncekiBakiye = vn::ui::namedCheck(PnlArama, "CBOncekiBakiye",
                                    QStringLiteral("Bakiye Hesaplarına Önceki Bakiyeleri Dahil Et"), true);
    CBOncekiBakiye->setToolTip(QStringLiteral("Bakiye hesaplamaları başlangıç tarihinden önceki bakiyedi dahil eder"));
    EdtAciklamaAra = named<QLineEdit>(PnlArama, "EdtAciklamaAra");
    {
        auto* g = new QGridLayout(PnlArama);
        g->addWidget(CBFaturaHareketleri, 0, 0);
        g->addWidget(BTNListele, 0, 1);
        g->addWidget(tarihGrubu, 1, 0, 2, 1);
        g->addWidget(RGOdemeSekli, 1, 1);
        g->addWidget(CBOncekiBakiye, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Açıklama Ara :"), PnlArama), 3, 0);
        g->addWidget(EdtAciklamaAra, 3, 1);
    }
    PnlArama->setVisible(false);
    connect(BTNListele, &QPushButton::clicked, this, [this] { BTNListeleClick(); });
    connect(EdtAciklamaAra, &QLineEdit::returnPressed, this, [this] { BTNListeleClick(); });

    // ---- the movement grid
    cxHareket = named<vn::ui::DataGrid>(sol, "cxHareket");
    cxHareket->setDataset(AdoHareketCH);
    PMGridAktar = new QMenu(this);
    PMGridAktar->setObjectName(QStringLiteral("PMGridAktar"));
    // The export kinds are cast to int so that the three pairs have the same type, which the list
    // needs.
    for (const auto& [baslik, tur] : {std::pair{"Microsoft Excel 'e Aktar", int(ATExcel)},
                                      std::pair{"Microsoft Word 'e Aktar", int(ATWord)},
                                      std::pair{"Web Sayfası (HTML) Kaydet", int(ATHtml)}})
        PMGridAktar->addAction(QString::fromUtf8(baslik), this,
                               [this, tur] { FormGetir(FAktarGridForm)->fnkAktarGrid1(*cxHareket, tur); });
    cxHareket->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position of this signal is in viewport coordinates, so it is mapped
    // through the viewport; mapping it through the view would shift the menu by the size of the
    // headers.
    connect(cxHareket->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PMGridAktar->popup(cxHareket->view()->viewport()->mapToGlobal(p)); });
    {
        auto kolon = [this](const char* alan, const char* baslik, int en, bool gorunur = true) -> int {
            GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
            c.visible = gorunur;
            return cxHareket->addColumn(c);
        };
        // Adds a column that has no dataset field. gridBakiyesi fills it by name, and it is
        // read-only because a typed value would have nowhere to be stored.
        auto gridKolon = [this](const QString& ad, const char* baslik, bool gorunur) {
            GridColumn c;
            c.name = ad;
            c.caption = QString::fromUtf8(baslik);
            c.width = 90;
            c.visible = gorunur;
            c.readOnly = true;
            c.displayFormat = QStringLiteral("###,###,##0.00");
            cxHareket->addColumn(c);
        };
        kolon("EvrakNo", "EVRAK NO", 80);
        kolon("Tarih", "TARİH", 85);
        kolon("Aciklama", "AÇIKLAMA", 220);
        kolon("Borc", "BORÇ", 90);
        kolon("Alacak", "ALACAK", 90);
        gridKolon(kGridBakiye, "BAKİYE", true);
        GridColumn tur = GridColumn::field(QStringLiteral("TTIslemTuruTXT"), QStringLiteral("İŞLEM TÜRÜ"), 110);
        tur.readOnly = true;
        cxHareket->addColumn(tur);
        GridColumn odeme = GridColumn::field(QStringLiteral("OdemeKodu"), QStringLiteral("ÖDEME ŞEKLİ"), 100);
        // The codes are those stored in OdemeKodu, and the payment filter uses the same numbers 0,
        // 1 and 2 through its button positions.
        odeme.choices = {{0, QStringLiteral("---")}, {1, QStringLiteral("KASA İŞLEMİ")}, {2, QStringLiteral("BANKA İŞLEMİ")}};
        cxHareket->addColumn(odeme);
        kolon("VadeTarihi", "VADE T.", 85);
        kolon("OdemeTarihi", "ÖDEME T.", 85);
        GridColumn yer = GridColumn::field(QStringLiteral("HSB_KasaBankaAdi"), QStringLiteral("ÖDEME YERİ"), 110);
        // The name is display text. The user changes the place through CmbOdemeYeri, which writes
        // KasaBankaID instead.
        yer.readOnly = true;
        cxHareket->addColumn(yer);
        kolon("EkAciklama1", "EkAciklama1", 100);
        kolon("EkAciklama2", "EkAciklama2", 100);
        gridKolon(kGridBorcB, "BORÇ B.", false);
        gridKolon(kGridAlacakB, "ALACAK B.", false);
        kolon("HSB_StokAdi", "Stok Adı", 120, false);
        kolon("Miktar", "Miktar", 70, false);
        kolon("BFiyat", "Birim F.", 80, false);
        kolon("Bakiye", "Kalan Bakiye", 90, false);
        kolon("BakiyeBorc", "Borç Bakiyesi", 90, false);
        kolon("BakiyeAlacak", "Alacak Bakiyesi", 90, false);
        kolon("StokBirim", "Birim", 60, false);
        kolon("StokKoduTXT", "Stok Kodu", 80, false);
        kolon("Barkod", "Barkod", 80, false);
        kolon("CariHareketID", "CariHareketID", 60, false);
        kolon("HareketTurKodu", "HareketTurKodu", 60, false);
        // The payment place of the row: a glyph button shown only through the column chooser.
        GridColumn yerSec = GridColumn::button(kOdemeYeriButonu, QStringLiteral("..."), 24);
        yerSec.caption = QStringLiteral("Ödeme Yeri");
        yerSec.visible = false;
        yerSec.chooserAllowed = true;
        cxHareket->addColumn(yerSec);
        for (const char* s : {"Borc", "Alacak", "BFiyat", "Miktar"})
            cxHareket->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    }
    cxHareket->setRowHeight(23);
    // Rows of another kind, such as invoices, notes or cheques, appear in the same list but belong
    // to other windows. Restricting typing to the layout's own movement code makes the user change
    // those through BTNDuzeltClick, which opens the window that knows their related records.
    cxHareket->setRowEditable([this](int r) {
        const int i = AdoHareketCH->field(QStringLiteral("HareketTurKodu")).index();
        return AdoHareketCH->valueAt(r, i).toInt() == Duzen.HareketTurKodu;
    });
    // Colours follow the movement code, the same codes HareketSatiriDuzelt branches on: stock (1)
    // and cheque (5) rows share a green, invoices (2) are blue and notes (4) brown. Any other code
    // returns an invalid colour, meaning no colour of its own.
    cxHareket->setRowColor([this](int r) -> QColor {
        switch (AdoHareketCH->valueAt(r, AdoHareketCH->field(QStringLiteral("HareketTurKodu")).index()).toInt()) {
        case 1:
        case 5:
            return QColor(0, 64, 0);
        case 2:
            return QColor(0, 0, 160);
        case 4:
            return QColor(128, 64, 64);
        default:
            return {};
        }
    });
    // Returns true for every column because enterBasildi deals with the key completely, either by
    // moving on or by saving the row.
    cxHareket->setEnterHandler([this](const QString& kolon) {
        enterBasildi(kolon);
        return true;
    });
    // A running balance depends on the order of the rows, so sorting or filtering the grid makes
    // the earlier figures meaningless and they are worked out again.
    connect(cxHareket->model(), &vn::ui::DatasetModel::viewRebuilt, this, [this] { btnCxBakiyeHesaplaClick(); });
    // After the grid's model (connected when the grid took the dataset): the rows are in the grid by now.
    connect(AdoHareketCH, &Dataset::rowsFetched, this, &TFrmCariHareket::satirlarGeldi);
    connect(AdoHareketCH, &Dataset::fetchFailed, this, [](const QString& hata) {
        vn::ui::Dialogs::warning(QStringLiteral("DİKKAT"),
                                 QStringLiteral("Hareketlerin tamamı okunamadı; liste eksik:\n%1").arg(hata));
    });
    cxHareket->view()->installEventFilter(this);
    // A click hides the payment-place box, except on the button that toggles it.
    connect(cxHareket->view(), &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The button has to be excluded: a click on it also arrives here, and hiding the box first
        // would make the toggle in the button handler show it again each time.
        if (!i.isValid() || cxHareket->column(i.column()).id() != kOdemeYeriButonu)
            PnlOdemeYeri->hide();
    });
    connect(cxHareket, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& kolon, int) {
        if (kolon != kOdemeYeriButonu)
            return;
        BTNAcKasaBankaListClick();
        PnlOdemeYeri->setVisible(!PnlOdemeYeri->isVisible());
    });
    // A sort click lists again without ORDER BY: the grid orders the rows.
    connect(cxHareket->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        HareketSiralama = Fonk ? Fonk->CxSirala(*cxHareket) : QString();
        BTNListeleClick();
    });

    PnlOdemeYeri = named<QFrame>(sol, "PnlOdemeYeri");
    PnlOdemeYeri->setFrameShape(QFrame::Box);
    CmbOdemeYeri = named<QComboBox>(PnlOdemeYeri, "CmbOdemeYeri");
    {
        auto* l = new QHBoxLayout(PnlOdemeYeri);
        l->addWidget(new QLabel(QStringLiteral("ÖDEME YERİ SEÇİN"), PnlOdemeYeri));
        l->addWidget(CmbOdemeYeri, 1);
    }
    PnlOdemeYeri->hide();
    // The activated signal fires on a choice by the user and not when code changes the box.
    // BTNAcKasaBankaListClick can therefore clear and refill the list without writing a place into
    // the row.
    connect(CmbOdemeYeri, &QComboBox::activated, this, [this](int i) {
        if (!AdoHareketCH->isOpen() || AdoHareketCH->isEmpty())
            return;
        // A row that is only being looked at is put into edit mode first; if the dataset refuses,
        // the choice is dropped and nothing is written.
        if (!AdoHareketCH->isEditing() && !AdoHareketCH->edit())
            return;
        AdoHareketCH->field(QStringLiteral("KasaBankaID")).setValue(CmbOdemeYeri->itemData(i));
    });

    // ---- totals
    PCBakiye = named<QTabWidget>(sol, "PCBakiye");
    {
        struct Satir {
            const char* baslik;
            const char* sol;
            const char* sag;
        };
        // Builds one page of totals from rows of a caption and two field names. Each value label
        // is stored with its field name in m_bakiyeEtiketleri, and bakiyeGoster later fills the
        // labels from that list. A field can appear on two pages, as HSB_SenetBorcOdenmedi does,
        // so its object name is not unique and looking a label up by name would reach just one of
        // them.
        auto sayfa = [this](const char* ad, const char* baslikSol, const char* baslikSag,
                            std::initializer_list<Satir> satirlar) {
            auto* w = new QWidget(PCBakiye);
            auto* g = new QGridLayout(w);
            g->addWidget(new QLabel(QString::fromUtf8(baslikSol), w), 0, 1);
            g->addWidget(new QLabel(QString::fromUtf8(baslikSag), w), 0, 2);
            int r = 1;
            for (const Satir& s : satirlar) {
                g->addWidget(new QLabel(QString::fromUtf8(s.baslik), w), r, 0);
                for (const auto& [k, alan] : {std::pair{1, s.sol}, std::pair{2, s.sag}}) {
                    // An empty field name leaves that cell of the page blank.
                    if (!*alan)
                        continue;
                    auto* l = new QLabel(w);
                    l->setObjectName(QLatin1String(alan));
                    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    g->addWidget(l, r, k);
                    m_bakiyeEtiketleri.append({l, QLatin1String(alan)});
                }
                ++r;
            }
            g->setColumnStretch(3, 1);
            PCBakiye->addTab(w, QString::fromUtf8(ad));
        };
        sayfa("Cari Bakiye", "BORÇ BAKİYESİ", "ALACAK BAKİYESİ",
              {{"", "HSBBorcBakiye", "HSBAlacakBakiye"},
               {"Kalan Senet Bakiyesi :", "HSB_SenetBorcOdenmedi", "HSB_SenetAlacakOdenmedi"},
               {"Kalan Çek Bakiyesi :", "hsb_CekBorcOdenmedi", "hsb_CekAlacakOdenmedi"}});
        sayfa("Senet Bakiyesi", "BORÇ SENET...", "ALACAK SENET...",
              {{"PORTFOYDE :", "HSB_SenetBorcOdenmedi", "HSB_SenetAlacakOdenmedi"},
               {"ÖDENEN :", "TTSenetOdenenBorc", "TTSenetOdenenAlacak"},
               {"TOPLAM :", "TTSenetBorc", "TTSenetAlacak"}});
        sayfa("Çek Bakiyesi", "VERİLEN ÇEK..", "ALINAN ÇEK..",
              {{"PORTFOYDE :", "hsb_CekBorcOdenmedi", "hsb_CekAlacakOdenmedi"},
               {"ÖDENEN :", "TTCekOdenenBorc", "TTCekOdenenAlacak"},
               {"TOPLAM :", "TTCekBorc", "TTCekAlacak"}});
    }
    PCBakiye->setMaximumHeight(130);

    // Delays the running balance until 200 ms after a post, when the dataset has finished with it.
    // Being single-shot, it starts over when another row is saved meanwhile, so rows posted
    // quickly one after another cost one calculation.
    TMRBakiye = new QTimer(this);
    TMRBakiye->setObjectName(QStringLiteral("TMRBakiye"));
    TMRBakiye->setSingleShot(true);
    TMRBakiye->setInterval(200);
    connect(TMRBakiye, &QTimer::timeout, this, [this] { btnCxBakiyeHesaplaClick(); });

    {
        auto* l = new QVBoxLayout(sol);
        l->addWidget(baslik);
        auto* komut = new QHBoxLayout;
        for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNKaydet, BTNArama, BTNHarSil, BTNIslemler, BTNYazdir, BTNKapat})
            komut->addWidget(b);
        komut->addStretch();
        l->addLayout(komut);
        l->addWidget(PnlArama);
        l->addWidget(cxHareket, 1);
        l->addWidget(PnlOdemeYeri);
        l->addWidget(PCBakiye);
    }
    Splitter1 = named<QSplitter>(this, "Splitter1");
    Splitter1->addWidget(sol);
    Splitter1->addWidget(sag);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setSizes({940, 341});
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(2, 2, 2, 2);
    ana->addWidget(Splitter1);

    // Opening the menu in code does not look at the button's state, so it is tested here;
    // otherwise F3 would offer the new entries to a user whose button is disabled.
    addKey(Qt::Key_F3, [this] {
        if (BTNEkle->isEnabled())
            PMEkle->popup(BTNEkle->mapToGlobal(QPoint(0, BTNEkle->height())));
    });
    addKey(Qt::Key_F4, [this] { BTNDuzeltClick(); });
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_F6, [this] { BTNAramaClick(); });
    addKey(Qt::Key_F8, [this] { BTNHarSilClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

TFrmCariHareket::~TFrmCariHareket() = default;

bool TFrmCariHareket::eventFilter(QObject* obj, QEvent* e)
{
    // Typing in the grid closes the payment box. The key is not consumed: control falls through to
    // the base class and the grid still gets it.
    if (obj == cxHareket->view() && e->type() == QEvent::KeyPress) {
        PnlOdemeYeri->hide();
    } else if (obj == cxAnaCariList->view()->viewport() && e->type() == QEvent::Wheel) {
        // One account a notch: forward to the previous one, backward to the next.
        const int derece = static_cast<QWheelEvent*>(e)->angleDelta().y();
        // The dataset is moved with m_yukleniyor raised so that the focus change does not open the
        // card, and then the card is opened once by the explicit call. The sign of the angle
        // decides the direction, its size is ignored.
        if (derece != 0 && adoAnaCariList->isOpen() && !adoAnaCariList->isEmpty()) {
            m_yukleniyor = true;
            if (derece > 0)
                adoAnaCariList->prior();
            else
                adoAnaCariList->next();
            m_yukleniyor = false;
            fnkAcCariKart(adoAnaCariList->field(QStringLiteral("CariID")).asInteger());
        }
        // The event is swallowed even when the list is closed or empty, so the wheel never scrolls
        // this grid.
        return true;
    }
    return vn::ui::Form::eventFilter(obj, e);
}

void TFrmCariHareket::HareketAlanlari(Dataset& ds)
{
    // These names and HSB_OdenenTutar are not columns of the movement's own table, so they are
    // declared apart from kHareketAlanlari. They are added without the "already there" test that
    // hareketAlanlari applies to the table columns, so this is meant for a dataset that does not
    // have them yet.
    for (const char* ad : {"HSB_KasaBankaAdi", "HSB_StokAdi", "TTIslemTuruTXT"})
        ds.addDataField(QLatin1String(ad), DataType::String, 225);
    ds.addDataField(QStringLiteral("HSB_OdenenTutar"), DataType::Float);
    hareketAlanlari(ds, std::begin(kHareketAlanlari), std::end(kHareketAlanlari));
}

// ---------------------------------------------------------------- show / close

void TFrmCariHareket::ayarTarihleri()
{
    const TProgramAyarlari& a = ProgramAyari();
    CBFiltreKayitTarih->setChecked(a.CBKayitTarihAralik);
    const QDate bugun = QDate::currentDate();
    // Goes back one month more than the setting and keeps just the year and month. With a setting
    // of 2 on 15 May, three months back is 15 February, so the range runs from 1 February to 31
    // May. Where addMonths shortens a day, such as the 31st going to a shorter month, it does not
    // matter because day 1 is used.
    const QDate ay = bugun.addMonths(-(a.cbTarihFarkAy + 1));
    EdtKayitBasla->setDate(QDate(ay.year(), ay.month(), 1));
    EdtKayitBitis->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    EdtVadeBasla->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtVadeBitis->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
}

// Each step may override the one before it: the program settings give the dates and the filter
// check box, then the ini file replaces the check box with the user's last choice. The sort orders
// must be set before btnCariBulClick, because it lists the accounts and, through the first card,
// the movements. The rights come last so that read-only mode wins over the editing mode set on the
// grid above.
void TFrmCariHareket::FormShow()
{
    vn::ui::WaitCursor imlec;
    PCBakiye->setCurrentIndex(0);
    EdtAciklamaAra->clear();
    cxAnaCariList->setFocus();
    ayarTarihleri();
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxHareket, layoutDosyasi(), QStringLiteral("YUKLE"));
    IniFormYukle();
    if (Fonk)
        Fonk->CxDuzenleme(*cxHareket, ITDuzelEkle);
    BTNAyarlarUygulaClick();
    HareketSiralama = QStringLiteral("Tarih");
    CariSiralama = QStringLiteral("Unvan");
    btnCariBulClick();
    BTNYetkilerClick();
}

bool TFrmCariHareket::FormCloseQuery()
{
    // Closing is refused while a typed row cannot be posted; an untouched new row is dropped and
    // does not hold the window open.
    return YeniSatiriBirak();
}

// The timer is stopped first so that a pending balance calculation does not run on a closed
// window. The grid layout and the ini values saved here are the ones FormShow loads next time.
void TFrmCariHareket::FormClose()
{
    TMRBakiye->stop();
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxHareket, layoutDosyasi(), QStringLiteral("KAYDET"));
    IniFormKaydet();
}

void TFrmCariHareket::IniFormYukle()
{
    vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    const QString bolum = objectName();
    // The present state is the default, so without a stored value the program setting applied by
    // ayarTarihleri stays in force.
    CBFiltreKayitTarih->setChecked(
        ini.readBool(bolum, QStringLiteral("CBFiltreKayitTarih_Checked"), CBFiltreKayitTarih->isChecked()));
    const QList<int> boy = Splitter1->sizes();
    const int sol = ini.readInteger(bolum, QStringLiteral("Splitter1_left"), boy.value(0));
    // Just the left width is stored and the right side gets the rest of the present total. With
    // sizes 940 and 341 and a stored 800, the right side becomes 481. A stored 0 or less is
    // ignored, so a left side saved as collapsed comes back at its normal width.
    if (sol > 0 && boy.size() == 2)
        Splitter1->setSizes({sol, boy[0] + boy[1] - sol});
}

void TFrmCariHareket::IniFormKaydet()
{
    vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    const QString bolum = objectName();
    ini.writeBool(bolum, QStringLiteral("CBFiltreKayitTarih_Checked"), CBFiltreKayitTarih->isChecked());
    ini.writeInteger(bolum, QStringLiteral("Splitter1_left"), Splitter1->sizes().value(0));
}

void TFrmCariHareket::BTNAyarlarUygulaClick()
{
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    // The amount format is set on the dataset's fields, so it has to be applied after the
    // constructor declared them. It runs at each show, which lets a changed program setting take
    // effect when the window is opened again.
    for (const char* ad : {"Borc", "Alacak", "Tutar", "Bakiye", "BakiyeBorc", "BakiyeAlacak"})
        AdoHareketCH->field(QLatin1String(ad)).displayFormat = bicim;
    for (int i = 0; i < HSBCariBakiye->fieldCount(); ++i)
        if (HSBCariBakiye->field(i).dataType() == DataType::Float)
            HSBCariBakiye->field(i).displayFormat = bicim;
}

// The right is looked up at each call under the name yetkiAdi() gives, so a window with its own
// name for the right can reuse all the checks here.
bool TFrmCariHareket::saltOkunur() const
{
    return AktifKullaniciYetkisi(yetkiAdi()) == QLatin1String("SALTOKUNUR");
}

// Sets the four buttons both ways, since the window can be shown again for a user with other
// rights. The grid is only switched to read-only here; its editing mode is set in FormShow, which
// has to come before this.
void TFrmCariHareket::BTNYetkilerClick()
{
    const bool kapali = saltOkunur();
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNKaydet, BTNHarSil})
        b->setEnabled(!kapali);
    if (kapali && Fonk)
        Fonk->CxDuzenleme(*cxHareket, ITSaltOkunur);
}

// ---------------------------------------------------------------- accounts

void TFrmCariHareket::btnAcAltCarilerClick()
{
    // One query for the sub-accounts of every account; the grid matches them to their rows.
    const bool yukleniyor = std::exchange(m_yukleniyor, true);
    const TBaglam b = AktifBaglam();
    adoAltCariList->setSql(AltCariListeSQL(AdoAlanListesi(*adoAltCariList), b.tur, b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*adoAltCariList));
    m_yukleniyor = yukleniyor;
}

// Lists the accounts by the search settings and opens the first one found. A movement still being
// typed is settled first, because opening another card replaces the list it belongs to; if it
// cannot be saved, the search does not start.
void TFrmCariHareket::btnCariBulClick()
{
    if (!YeniSatiriBirak())
        return;
    vn::ui::WaitCursor imlec;
    btnAcAltCarilerClick();
    TCariListeSecenekleri s;
    s.EnFazla = EdtKayitSayisi->value();
    s.SadeceSilinmis = CBSilinmisCariler->isChecked();
    TCariAramaSecenekleri& a = s.Arama;
    Arama->Oku(a);
    a.SikKullanilan = CBSikKullanilan->isChecked();
    a.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    a.BakiyeDurumu = BDYok;
    // The balance filter stays at BDYok unless its group is checked; then the index of the marked
    // button is the enum value.
    if (GBAraBakiyeDurum->isChecked())
        for (int i = 0; i < 4; ++i)
            if (RBBakiye[i]->isChecked())
                a.BakiyeDurumu = TBakiyeDurumu(i);
    if (Fonk)
        a.EkKosul = Fonk->CxSorguSQLYap(*cxAnaCariList);
    a.Siralama = CariSiralama;
    // Opening the list moves the focus, which would load a card on its own. The guard holds that
    // back, and the call at the end opens the card once the list is complete.
    m_yukleniyor = true;
    const TBaglam b = AktifBaglam();
    adoAnaCariList->setQuery(CariListeSQL(s, AdoAlanListesi(*adoAnaCariList), b.tur, b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*adoAnaCariList));
    m_yukleniyor = false;
    cxAnaCariList->setGroupColumn(CBGruplaHesapTuru->isChecked() ? QStringLiteral("HesapTuru") : QString());
    CariSiraNumarala();
    // An empty result asks for card 0 instead of keeping the previous account, so the header and
    // the movements do not go on showing an account that is not in the list.
    fnkAcCariKart(adoAnaCariList->isOpen() && !adoAnaCariList->isEmpty()
                      ? adoAnaCariList->field(QStringLiteral("CariID")).asInteger()
                      : 0);
}

// The loaded card decides the account, not the focused row of the list, because the card may be a
// sub-account or a new account that the list does not hold. 0 means no card is loaded, and callers
// treat it as "do nothing".
int TFrmCariHareket::AktifCariID() const
{
    if (!AdoCariKart->isOpen() || AdoCariKart->isEmpty())
        return 0;
    return AdoCariKart->field(QStringLiteral("CariID")).asInteger();
}

// Loads one card and everything that depends on it. The pending movement must be settled before
// AdoCariKart changes: the save handler asks AktifCariID for the totals and the credit limit
// check, and afterwards it would get the new account instead of the row's own. When the row cannot
// be posted, the old card stays.
int TFrmCariHareket::fnkAcCariKart(int CariID)
{
    if (!YeniSatiriBirak())
        return 0;
    const TBaglam b = AktifBaglam();
    AdoCariKart->setQuery(CariHareketKartSQL(CariID, AdoAlanListesi(*AdoCariKart), Duzen.Personel, b.tur, b.onEk));
    AdoCariKart->setBaseTable(CariKartTablosu(b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoCariKart));
    kartGoster();
    BTNListeleClick();
    return 0;
}

void TFrmCariHareket::kartGoster()
{
    // Gives an empty text when no card is loaded, so the header is cleared rather than left with
    // the last account's data.
    auto f = [this](const char* ad) {
        return AdoCariKart->isOpen() && !AdoCariKart->isEmpty() ? AdoCariKart->field(QLatin1String(ad)).asString()
                                                                 : QString();
    };
    LblUnvan->setText(f("Unvan"));
    LblYetkili->setText(f("Yetkili"));
    // The parts are joined even when some are empty; trimming removes the blanks this leaves at
    // the ends, for example when Adres1 is missing.
    LblAdres->setText(QStringList{f("Adres1"), f("Sehir1"), f("Ilce1")}.join(u' ').trimmed());
    LblTelefon->setText(QStringList{f("Tel1"), f("Tel2"), f("Tel3")}.join(QStringLiteral("  ")).trimmed());
    LblKimlik->setText(f("CariID"));
}

// ---------------------------------------------------------------- movements

TCariHareketListeSecenekleri TFrmCariHareket::listeSecenekleri() const
{
    // Collects the state of the filter controls in one place. The listing and the balance update
    // of BTNBorcAlacakBakiyeHesaplaClick both use it, so the balances are written for the rows the
    // same filters would list.
    TCariHareketListeSecenekleri s;
    s.CariID = AktifCariID();
    s.AciklamaAra = EdtAciklamaAra->text();
    s.KayitTarihi = CBFiltreKayitTarih->isChecked();
    s.KayitBasla = EdtKayitBasla->date();
    s.KayitBitis = EdtKayitBitis->date();
    s.VadeTarihi = CBFiltreVadeTarih->isChecked();
    s.VadeBasla = EdtVadeBasla->date();
    s.VadeBitis = EdtVadeBitis->date();
    s.FaturaSatirlari = CBFaturaHareketleri->isChecked();
    // -1 stands for no payment filter. The loop covers the first three buttons, whose positions
    // are the stored codes, and a checked "HİÇBİRİ" leaves the -1 untouched.
    s.OdemeKodu = -1;
    for (int i = 0; i < 3; ++i)
        if (RBOdeme[i]->isChecked())
            s.OdemeKodu = i;
    s.Siralama = HareketSiralama;
    s.OdenenTutar = Duzen.OdenenTutar;
    // The grid's own filter goes into the statement when the layout asks for it.
    if (Duzen.GridFiltresi)
        s.EkKosul = TGridYardimci::CxSorguSQLYap(*cxHareket);
    return s;
}

// Settles the row being edited before the list or the card changes. With nothing in edit mode it
// just agrees; a new row nobody typed in is cancelled, since listeSonrasi appends such rows by
// itself to empty lists; anything else is posted. False means the row is still open, and the
// caller must stop or the typed data would be lost.
bool TFrmCariHareket::YeniSatiriBirak()
{
    if (!AdoHareketCH->isEditing())
        return true;
    if (AdoHareketCH->state() == vn::db::DatasetState::Insert && !m_yeniDokunuldu) {
        AdoHareketCH->cancel();
        return true;
    }
    return AdoHareketCH->post();
}

// Runs the query anew from the filter controls. The order is fixed: settle the edited row, read
// the totals, open the list, then prepare the list for use. The inner block ends the wait cursor
// before listeSonrasi and the listelendi step run.
void TFrmCariHareket::BTNListeleClick()
{
    if (!AdoCariKart->isOpen())
        return;
    if (!YeniSatiriBirak())
        return;
    {
        vn::ui::WaitCursor imlec;
        listeOncesi();
        const TBaglam b = AktifBaglam();
        AdoHareketCH->setQuery(CariHareketListeSQL(listeSecenekleri(), AdoAlanListesi(*AdoHareketCH), b.tur, b.onEk));
        // The statement also returns columns from elsewhere, such as HSB_KasaBankaAdi, so the
        // dataset is told which table its rows belong to.
        AdoHareketCH->setBaseTable(CariHareketTablosu(b.onEk));
        if (FonkDB)
            SonucGoster(FonkDB->fnkAdoAktif(*AdoHareketCH));
    }
    listeSonrasi();
    listelendi();
}

// Reloads the rows with the statement already in place, ignoring filter controls changed since the
// last listing. BTNDuzeltClick uses it so that the list does not change its selection after a
// single row was edited.
void TFrmCariHareket::yerindeYenile()
{
    if (!AdoHareketCH->isOpen() || !YeniSatiriBirak())
        return;
    listeOncesi();
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoHareketCH);
    listeSonrasi();
}

// The totals come before the list: on MariaDB the connection takes no
// other statement while the list's rows are still coming.
void TFrmCariHareket::listeOncesi()
{
    vn::ui::WaitCursor imlec;
    BTNHsbCariBakiyeClick();
}

void TFrmCariHareket::listeSonrasi()
{
    // The payment places are read when their box shows, for the row it shows them for.
    if (PnlOdemeYeri->isVisible()) {
        vn::ui::WaitCursor imlec;
        BTNAcKasaBankaListClick();
    }
    // An account without listed movements gets an open new row to type into straight away. It
    // needs a real account and the right to write; if the user leaves it alone, YeniSatiriBirak
    // takes it away again.
    if (AdoHareketCH->isOpen() && AdoHareketCH->isEmpty() && !saltOkunur() && AktifCariID() > 0)
        AdoHareketCH->append();
    btnCxBakiyeHesaplaClick();
}

void TFrmCariHareket::BTNHsbCariBakiyeClick()
{
    TCariBakiyeSecenekleri s;
    // Uses the date range of the movement filter, so the totals cover the same period as the list.
    // The description and payment filters are not passed on and do not change the totals.
    s.CariID = AktifCariID();
    s.TarihAraligi = CBFiltreKayitTarih->isChecked();
    s.Basla = EdtKayitBasla->date();
    s.Bitis = EdtKayitBitis->date();
    s.Personel = Duzen.Personel;
    const TBaglam b = AktifBaglam();
    HSBCariBakiye->setQuery(CariBakiyeSQL(s, b.tur, b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*HSBCariBakiye));
    bakiyeGoster();
}

void TFrmCariHareket::bakiyeGoster()
{
    const bool acik = HSBCariBakiye->isOpen() && !HSBCariBakiye->isEmpty();
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    // Gives an empty text when the totals are closed or without a row, which clears the old
    // figures instead of leaving those of another account.
    auto yazi = [&](const QString& alan) {
        return acik ? vn::ui::formatFloat(bicim, HSBCariBakiye->field(alan).asFloat()) : QString();
    };
    // Staff totals have no note or cheque sums.
    if (!Duzen.Personel)
        for (const auto& [etiket, alan] : std::as_const(m_bakiyeEtiketleri))
            etiket->setText(yazi(alan));
    LblBorcB->setText(yazi(QStringLiteral("HSBBorcBakiye")));
    LblAlacakB->setText(yazi(QStringLiteral("HSBAlacakBakiye")));
    LblBakiyeDurum->setText(acik ? HSBCariBakiye->field(QStringLiteral("HSBBakiyeDurum")).asString() : QString());
}

// The account list's row numbers, 1, 2, 3 ... in the order the grid shows.
void TFrmCariHareket::CariSiraNumarala()
{
    if (!adoAnaCariList->isOpen())
        return;
    const std::vector<int> satirlar = cxAnaCariList->visibleDatasetRows();
    vn::ui::DatasetModel* m = cxAnaCariList->model();
    {
        // Setting a value per row would make the model signal each time. The signals are held back
        // while numbering, and for that reason the viewport has to be told to repaint afterwards.
        const QSignalBlocker sessiz(m);
        for (size_t i = 0; i < satirlar.size(); ++i)
            m->setUnboundValue(satirlar[i], QStringLiteral("Sira"), int(i) + 1);
    }
    cxAnaCariList->view()->viewport()->update();
}

void TFrmCariHareket::btnCxBakiyeHesaplaClick()
{
    // The staff window holds no running balance in its grid.
    if (!AdoHareketCH->isOpen() || Duzen.Personel)
        return;
    // Starts from 0 at the first row the grid shows, over the rows in display order, so the
    // figures always read from top to bottom.
    gridBakiyesi(cxHareket->visibleDatasetRows(), 0);
}

// Called for each batch of rows read in the background. As long as the grid shows the rows in
// dataset order, the earlier balances remain valid and the new batch just carries on from the last
// of them, which avoids going through the whole list for each batch.
void TFrmCariHareket::satirlarGeldi(int ilk, int adet)
{
    if (!cxHareket->model()->inDatasetOrder()) {
        btnCxBakiyeHesaplaClick();  // the rows are placed by the grid's order: all again
        return;
    }
    if (!AdoHareketCH->isOpen() || Duzen.Personel)
        return;
    // A negative count is raised to 0 first, because converted to size_t it would become a huge
    // size.
    std::vector<int> satirlar(size_t(std::max(adet, 0)));
    std::iota(satirlar.begin(), satirlar.end(), ilk);
    // With ilk 1000 and adet 500 the rows 1000 to 1499 are filled, starting from the balance shown
    // in row 999. The first batch has no row before it and starts from 0.
    gridBakiyesi(satirlar, ilk > 0 ? cxHareket->model()->unboundValue(ilk - 1, kGridBakiye).toDouble() : 0);
}

// Writes the running balance of the given rows into the three unbound columns. The rows must be in
// the order shown, and baslangic must be the balance just before the first of them, because each
// figure builds on the one above it.
void TFrmCariHareket::gridBakiyesi(const std::vector<int>& satirlar, double baslangic)
{
    const int borc = AdoHareketCH->field(QStringLiteral("Borc")).index();
    const int alacak = AdoHareketCH->field(QStringLiteral("Alacak")).index();
    std::vector<std::pair<double, double>> tutarlar;
    tutarlar.reserve(satirlar.size());
    // The current row is read through its fields and the others by row number, so an amount that
    // is typed but not yet saved already counts in the balance.
    const int aktif = AdoHareketCH->currentRow();
    for (int r : satirlar) {
        // The row being typed counts with what is in its edit buffer.
        if (r == aktif)
            tutarlar.emplace_back(AdoHareketCH->field(borc).asFloat(), AdoHareketCH->field(alacak).asFloat());
        else
            tutarlar.emplace_back(AdoHareketCH->valueAt(r, borc).toDouble(), AdoHareketCH->valueAt(r, alacak).toDouble());
    }
    const std::vector<TYuruyenBakiye> b = YuruyenBakiye(tutarlar, baslangic);
    vn::ui::DatasetModel* m = cxHareket->model();
    // A column at a time, with one repaint each: 100,000 rows stay quick.
    std::vector<QVariant> degerler(b.size());
    // Each grid column is paired with the TYuruyenBakiye member it shows. The values are matched
    // to satirlar by position, so degerler keeps the same order and length as the rows.
    for (const auto& [kolon, parca] : {std::pair{kGridBakiye, &TYuruyenBakiye::Bakiye},
                                       std::pair{kGridBorcB, &TYuruyenBakiye::Borc},
                                       std::pair{kGridAlacakB, &TYuruyenBakiye::Alacak}}) {
        for (size_t i = 0; i < b.size(); ++i)
            degerler[i] = b[i].*parca;
        m->setUnboundValues(kolon, satirlar, degerler);
    }
}

// Stores the balances in the movement table, unlike gridBakiyesi, which only fills the grid.
// Yazdir calls it with sor false before the layouts that print stored balances, so printing does
// not ask the question. The edited row is settled first, so that its amounts are part of the
// calculation and the reload does not lose it.
void TFrmCariHareket::BTNBorcAlacakBakiyeHesaplaClick(bool sor)
{
    if (sor && !vn::ui::Dialogs::yesNo(
                   QString(), QStringLiteral("BAKİYE HESAPLAMA! \nBu işlem Borç Bakiyesi, Alacak Bakiyesi, Kalan "
                                             "bakiye alanlarını günceller\nİşlem Bilgisayarın hızına/ listenenen kayıt "
                                             "sayısına göre zaman alabilir\nİşlemi gerçekleştirmek istiyor musunuz.")))
        return;
    if (!AdoCariKart->isOpen() || !YeniSatiriBirak())
        return;
    vn::ui::WaitCursor imlec;
    double S = 0;
    // The starting balance is what came before the listed period, taken from the totals that the
    // last listing read. When the box is unchecked the stored balances start from 0.
    if (CBOncekiBakiye->isChecked() && HSBCariBakiye->isOpen())
        S = HSBCariBakiye->field(QStringLiteral("HSB_OncekiBakiye")).asFloat();
    if (!SonucGoster(CariBakiyeYaz(AktifBaglam(), listeSecenekleri(), S)))
        return;
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoHareketCH);
}

void TFrmCariHareket::BTNAcKasaBankaListClick()
{
    if (!AdoHareketCH->isOpen())
        return;
    // With no row there is no payment code to read, so 0 is used. The edit state is tested too,
    // because the first new row of an empty list has a code to read although nothing is stored
    // yet.
    const int tur = AdoHareketCH->isEmpty() && !AdoHareketCH->isEditing()
                        ? 0
                        : AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger();
    AdoKasaBankaList->setQuery(CariKasaBankaListeSQL(tur, AktifBaglam().onEk));
    // Cleared before the query runs, so a failure leaves an empty box and not the places of
    // another payment kind.
    CmbOdemeYeri->clear();
    if (!FonkDB || !SonucGoster(FonkDB->fnkAdoAktif(*AdoKasaBankaList)))
        return;
    for (AdoKasaBankaList->first(); !AdoKasaBankaList->eof(); AdoKasaBankaList->next())
        CmbOdemeYeri->addItem(AdoKasaBankaList->field(QStringLiteral("KasaBankaAdi")).asString(),
                              AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).asInteger());
}

int TFrmCariHareket::fnkEvrakNoCtrlHareket(const QString& EvrakNo)
{
    const TBaglam b = AktifBaglam();
    // Without an open connection the answer is 0, the same as for a document number that was not
    // found.
    if (!b.baglanti || !b.baglanti->isOpen())
        return 0;
    // A failed look-up finds nothing, as before.
    return CariHareketEvrakNoBul(b, EvrakNo).deger;
}

// Runs after each successful post. The totals are read again first, then the credit limit of the
// account is checked. The running balance is left to the timer, which fires after control has
// returned to the event loop and so outside the post.
void TFrmCariHareket::hareketKaydedildi()
{
    BTNHsbCariBakiyeClick();
    FormGetir(CtrlCariLimitUyar)->CTRLCariLimit(AktifCariID());
    BTNKaydet->setEnabled(false);
    TMRBakiye->start();
}

void TFrmCariHareket::BTNKaydetClick()
{
    if (AdoHareketCH->isEditing())
        AdoHareketCH->post();
    BTNKaydet->setEnabled(false);
}

// Enter works as a way through the entry line: in most columns it moves to the next cell, and in
// Alacak it saves the row and goes on to the next one. A row that cannot be posted keeps the
// focus.
void TFrmCariHareket::enterBasildi(const QString& kolon)
{
    if (kolon != QLatin1String("Alacak")) {
        cxHareket->moveToNextCell();
        return;
    }
    if (AdoHareketCH->isEditing() && !AdoHareketCH->post())
        return;
    // The next row is the next one the grid shows, not the next in the dataset. Record numbers
    // start at 1 and row numbers at 0: with visible rows 4, 0, 2 and the current row 0, the next
    // is row 2, so setRecNo gets 3. After the last visible row a new one is appended.
    const std::vector<int> satirlar = cxHareket->visibleDatasetRows();
    const int simdiki = AdoHareketCH->currentRow();
    const auto it = std::find(satirlar.begin(), satirlar.end(), simdiki);
    if (it != satirlar.end() && it + 1 != satirlar.end())
        AdoHareketCH->setRecNo(*(it + 1) + 1);
    else if (!cxHareket->appendRecord(false))
        return;
    cxHareket->focusColumn(QStringLiteral("Tarih"));
}

void TFrmCariHareket::BTNAramaClick()
{
    PnlArama->setVisible(!PnlArama->isVisible());
}

void TFrmCariHareket::kullanilamaz()
{
    vn::ui::Dialogs::message(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
}

namespace {

// The invoice of an invoice line (its FaturaID); 0 when the row is gone.
int faturaSatirininFaturasi(int CariHareketID)
{
    if (!FonkDB)
        return 0;
    const TBaglam b = AktifBaglam();
    // A dataset of its own keeps the look-up from moving the movement list, which the caller still
    // needs on its row.
    Dataset q(b.baglanti);
    q.setReadOnly(true);
    q.setQuery(FaturaSatiriSQL(CariHareketID, b.onEk));
    if (!SonucGoster(FonkDB->fnkAdoAktif(q)) || q.isEmpty())
        return 0;
    return q.field(QStringLiteral("FaturaID")).asInteger();
}

}  // namespace

// Opens the window that fits the movement's code. True means a window was opened and the caller
// should refresh, whether or not anything was changed there. A break leads to the "not available"
// message and false, for a window that is not installed; an unknown code gives false without a
// message.
bool TFrmCariHareket::HareketSatiriDuzelt(int CariHareketID, int CariID, int HareketTurKodu, int IslemKodu)
{
    switch (HareketTurKodu) {
    case 0:
        if (!CariHareketGirForm)
            break;
        CariHareketGirForm(CariHareketID, CariID, false);
        return true;
    case 1:
        if (!Servis::FnkStokHareketIslem.kurulu())
            break;
        Servis::FnkStokHareketIslem(CariHareketID, CariID, 0, 0, SHGDuzelt);
        return true;
    case 2:
    case 3: {
        // A line (listed with "Fatura Hareketlerini Göster") opens its invoice.
        if (!Servis::faturaEkleDuzelt.kurulu())
            break;
        // Code 2 is the invoice itself, so its movement id is used directly. Code 3 is a line,
        // whose invoice has to be looked up first; a result of 0 ends here with nothing opened.
        const int fatura = HareketTurKodu == 2 ? CariHareketID : faturaSatirininFaturasi(CariHareketID);
        if (fatura <= 0)
            return false;
        Servis::faturaEkleDuzelt(fatura, 0, IslemKodu, FIYDuzelt);
        return true;
    }
    case 4:
        if (!Servis::FnkSenetIslem.kurulu())
            break;
        Servis::FnkSenetIslem(CariHareketID, CariID, SEDDuzeltme);
        return true;
    case 5:
        if (!Servis::FnkCekIslemForm.kurulu())
            break;
        Servis::FnkCekIslemForm(CariHareketID, CariID, CEDDuzeltme);
        return true;
    default:
        return false;
    }
    kullanilamaz();
    return false;
}

// True tells BTNHarSilClick to list again, not that a record was deleted: it is returned even when
// the user answers no. Plain movements and stock movements are confirmed here, the other kinds are
// handed over without a question.
bool TFrmCariHareket::HareketSatiriSil(int CariHareketID, int CariID, int HareketTurKodu)
{
    switch (HareketTurKodu) {
    case 0:
        // The delete runs only after a yes, and the success message appears only if SonucGoster
        // accepts the result; a failure is reported by SonucGoster itself.
        if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?")) &&
            SonucGoster(CariHareketSil(AktifBaglam(), CariHareketID)))
            vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
        return true;
    case 1:
        if (!Servis::FnkStokHareketIslem.kurulu())
            break;
        if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("STOK Hareket Kaydını Silmek İstiyor musunuz?")))
            Servis::FnkStokHareketIslem(CariHareketID, CariID, 0, 0, SHGSilKayit);
        return true;
    case 2:
        // The invoice list's delete: its right, its payment question, lines,
        // header and serial numbers in one transaction.
        if (!Servis::fnkFaturaSil.kurulu())
            break;
        Servis::fnkFaturaSil(CariHareketID);
        return true;
    // The note and cheque windows ask their own question.
    case 4:
        if (!Servis::FnkSenetIslem.kurulu())
            break;
        Servis::FnkSenetIslem(CariHareketID, CariID, SEDSilKayit);
        return true;
    case 5:
        if (!Servis::FnkCekIslemForm.kurulu())
            break;
        Servis::FnkCekIslemForm(CariHareketID, CariID, CEDSilKayit);
        return true;
    default:
        return true;
    }
    kullanilamaz();
    return false;
}

void TFrmCariHareket::BTNDuzeltClick()
{
    if (!AdoHareketCH->isOpen() || AdoHareketCH->isEmpty())
        return;
    // A new row that was not saved yet has no id, so there is no stored record to open.
    const int id = AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger();
    if (id <= 0)
        return;
    if (HareketSatiriDuzelt(id, AktifCariID(), AdoHareketCH->field(QStringLiteral("HareketTurKodu")).asInteger(),
                            AdoHareketCH->field(QStringLiteral("IslemKodu")).asInteger()))
        yerindeYenile();
}

void TFrmCariHareket::BTNHarSilClick()
{
    // Tested here as well as on the button, because F8 calls this method directly and a disabled
    // button does not stop the key.
    if (saltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    if (!AdoHareketCH->isOpen() || AdoHareketCH->isEmpty())
        return;
    // A new row exists only in the edit buffer, so deleting it means cancelling the insert; no
    // question is asked and the database is not touched.
    if (AdoHareketCH->state() == vn::db::DatasetState::Insert) {
        AdoHareketCH->cancel();
        return;
    }
    const int id = AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger();
    const int tur = AdoHareketCH->field(QStringLiteral("HareketTurKodu")).asInteger();
    // An invoice with a paid amount is not deleted from here; the user is told to cancel the
    // payment inside the invoice first.
    if (tur == 2 && AdoHareketCH->field(QStringLiteral("HSB_OdenenTutar")).asFloat() != 0) {
        vn::ui::Dialogs::message(QStringLiteral("Fatura içerisinde ÖDEME kaydı Mevcut.\n Fatura Düzelterek Ödemeyi İptal edin"));
        return;
    }
    if (HareketSatiriSil(id, AktifCariID(), tur))
        BTNListeleClick();
}

// Opens the window for a new record of the chosen kind, with 0 as the record id. An account must
// be loaded, as the new record is entered for it. The early returns skip the new listing, so the
// list is read again only when a window was really opened.
void TFrmCariHareket::EkleClick(int giris)
{
    const int cari = AktifCariID();
    if (cari <= 0)
        return;
    switch (giris) {
    case 0:
        if (!CariHareketGirForm)
            return kullanilamaz();
        CariHareketGirForm(0, cari, true);
        break;
    case 1:
        if (!Servis::FnkStokHareketIslem.kurulu())
            return kullanilamaz();
        Servis::FnkStokHareketIslem(0, cari, 0, 0, SHGYeniEkle);
        break;
    case 2:
        if (!Servis::FnkSenetIslem.kurulu())
            return kullanilamaz();
        Servis::FnkSenetIslem(0, cari, SEDYeniEkle);
        break;
    case 3:
        if (!Servis::FnkCekIslemForm.kurulu())
            return kullanilamaz();
        Servis::FnkCekIslemForm(0, cari, CEDYeniEkle);
        break;
    case 4:
    case 5:
        // Sale (0) or purchase (1).
        if (!Servis::faturaEkleDuzelt.kurulu())
            return kullanilamaz();
        // Index 4 gives 0 for a sale and index 5 gives 1 for a purchase. The account is handed
        // over only if m_yeniFaturaCarili is set; otherwise the invoice window gets 0 and starts
        // without one.
        Servis::faturaEkleDuzelt(0, m_yeniFaturaCarili ? cari : 0, giris - 4, FIYYeniFatura);
        break;
    default:
        return;
    }
    BTNListeleClick();
}

void TFrmCariHareket::CariVirmanClick()
{
    if (!CariVirmanForm)
        return kullanilamaz();
    CariVirmanForm(AktifCariID());
}

void TFrmCariHareket::DisaVerClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxHareket);
}

// ---------------------------------------------------------------- card commands

void TFrmCariHareket::BTNYeniCariClick()
{
    const int id = FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    // A result of 0 means no card came back from the dialog, so the account that was open is
    // loaded again. A new card is opened by its id without searching the list again, and may
    // therefore not appear there yet.
    fnkAcCariKart(id != 0 ? id : AktifCariID());
}

// The button in the card header reloads the card and its movements but leaves the account list
// alone; BTNCariDuzeltClick edits the same card and also lists the accounts again.
void TFrmCariHareket::BTNKartDuzeltClick()
{
    const int cari = AktifCariID();
    if (cari <= 0)
        return;
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(cari, PrfDuzeltme);
    fnkAcCariKart(cari);
}

void TFrmCariHareket::BTNCariDuzeltClick()
{
    const int cari = AktifCariID();
    if (cari <= 0)
        return;
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(cari, PrfDuzeltme);
    // The list's position and the focused sub-account are noted before btnCariBulClick, which
    // reads both lists anew and goes to the first account. The loaded card can differ from the
    // list's row when a sub-account is chosen, so the two ids are kept apart.
    const int liste = adoAnaCariList->isOpen() && !adoAnaCariList->isEmpty()
                          ? adoAnaCariList->field(QStringLiteral("CariID")).asInteger()
                          : 0;
    // A sub-account row stays the chosen one after the reload.
    const int alt = cxAnaCariList->focusedDetailRow() >= 0 ? cari : 0;
    btnCariBulClick();
    // The search moves the list's row without opening a card, because which card to show is
    // decided below: the sub-account if there was one, else the list's row.
    m_yukleniyor = true;
    adoAnaCariList->locate(QStringLiteral("CariID"), liste);
    m_yukleniyor = false;
    // When the sub-account's row gets the focus, the detailRowFocused handler opens its card, so
    // no second load is needed. If the row is no longer there, the code falls through to the main
    // account.
    if (alt > 0 && adoAltCariList->isOpen() && adoAltCariList->locate(QStringLiteral("CariID"), alt) &&
        cxAnaCariList->focusDetailRow(adoAltCariList->currentRow()))
        return;
    fnkAcCariKart(liste > 0 ? liste : cari);
}

void TFrmCariHareket::BTNCariSilClick()
{
    const int cari = AktifCariID();
    if (cari <= 0 || !KontrolData)
        return;
    // The accounts are listed again whatever the outcome of the delete, and the first account of
    // the result becomes the open one.
    KontrolData->SilCariKart(cari);
    btnCariBulClick();
}

// ---------------------------------------------------------------- print

void TFrmCariHareket::Yazdir(int baski)
{
    // The index comes from the print menu and must be a position in Baskilar; anything else, or a
    // missing report window, ends without a message.
    if (baski < 0 || baski >= 11 || !FrmYazdirDizayn)
        return;
    const TBaski& b = Baskilar[baski];
    // The receipt prints the current row, so there must be one, and its payment code must be 1,
    // the cash desk. An open account (0) or bank (2) row gets the explanation instead.
    if (baski == kTahsilMakbuzu && (!AdoHareketCH->isOpen() || AdoHareketCH->isEmpty() ||
                                    AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger() != 1)) {
        vn::ui::Dialogs::message(QStringLiteral("Bu çıktı Sadece kasadan yapılan Nakit Ödemeler için kullanılabilir.\n"
                                                "Kaydı düzelterek ödeme konumuna geçirebilirsiniz."));
        return;
    }
    // What is printed comes from the dataset, so a typed row is saved first. If that fails,
    // nothing is printed.
    if (!YeniSatiriBirak())
        return;
    // The balance layouts read the stored balance columns, which may be out of date, so they are
    // written again before the report opens.
    if (b.bakiyeli)
        BTNBorcAlacakBakiyeHesaplaClick(false);
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(b.sablon)))
        return;
    auto& r = FrmYazdirDizayn->frxReport1;
    r.setDataset(QStringLiteral("ChHar_CariKart"), AdoCariKart);
    r.setDataset(QStringLiteral("ChHar_Hareketler"), AdoHareketCH);
    r.setDataset(QStringLiteral("CHar_Bakiyeler"), HSBCariBakiye);
    // The reconciliation form needs the date range too, although it does not take over the grid's
    // filter.
    const bool degiskenler = b.filtreli || baski == kMutabakat;
    if (degiskenler) {
        // The variable takes an expression, so the date is wrapped in quotes to be read as text
        // and not calculated.
        r.setVariableExpression(QStringLiteral("TarihBasla"),
                                u'\'' + vn::ui::formatDate(EdtKayitBasla->date()) + QStringLiteral(" '"));
        r.setVariableExpression(QStringLiteral("TarihBitis"),
                                u'\'' + vn::ui::formatDate(EdtKayitBitis->date()) + QStringLiteral(" '"));
    }
    // For these layouts the dataset is brought in line with the grid's filter just for the report.
    // The call with false after ShowReport is its counterpart, so the two must stay paired; an
    // early return between them would leave the dataset filtered.
    if (b.filtreli && Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), true);
    FrmYazdirDizayn->ShowReport();
    if (b.filtreli && Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), false);
}
