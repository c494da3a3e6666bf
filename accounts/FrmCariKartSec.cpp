#include "accounts/FrmCariKartSec.h"

#include "core/AktifOturum.h"
#include "core/Fonk.h"
#include "core/FonkDB.h"
#include "core/FrmKategoriSec.h"
#include "core/FrmYazdirDizayn.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFrmCariKartSec* FrmCariKartSec = nullptr;
std::function<int(int, bool)> TFrmCariKartSec::CariProfilGoster;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

struct SecAlani {
    const char* ad;
    DataType tur;
    int boy;
};

// The persistent fields of ADOCariSec: the card columns every caller may
// read (everything of the card but its password), then the computed
// category and balance columns.
constexpr SecAlani kSecAlanlari[] = {
    {"CariID", DataType::Integer, 0},
    {"CariHesapTurID", DataType::Integer, 0},
    {"ChKoduTXT", DataType::String, 70},
    {"Unvan", DataType::String, 200},
    {"Yetkili", DataType::String, 100},
    {"Tel1", DataType::String, 20},
    {"Tel2", DataType::String, 20},
    {"Tel3", DataType::String, 20},
    {"Tel4", DataType::String, 20},
    {"Adres1", DataType::String, 225},
    {"Sehir1", DataType::String, 70},
    {"Ilce1", DataType::String, 70},
    {"Adres2", DataType::String, 225},
    {"Sehir2", DataType::String, 70},
    {"Ilce2", DataType::String, 70},
    {"ResimYolu", DataType::String, 225},
    {"VergiDairesi", DataType::String, 50},
    {"VergiNo", DataType::String, 50},
    {"TCKimlik", DataType::String, 25},
    {"EkAciklama", DataType::Memo, 0},
    {"SikKullanilan", DataType::Boolean, 0},
    {"EskiCari", DataType::Boolean, 0},
    {"WebAdresi", DataType::String, 100},
    {"MailAdresi", DataType::String, 100},
    {"MaxBakiye", DataType::Float, 0},
    {"MinBakiye", DataType::Float, 0},
    {"LimitUyariTXT", DataType::String, 200},
    {"ExceldenGeldi", DataType::Boolean, 0},
    {"DevirCariHesabi", DataType::Boolean, 0},
    {"PerakendeCari", DataType::Boolean, 0},
    {"KullaniciAdi", DataType::String, 100},
    {"DefaultOdemeKodu", DataType::Integer, 0},
    {"DefaultKasaBankaID", DataType::Integer, 0},
    {"DefaultDepoID", DataType::Integer, 0},
    {"SecretID", DataType::String, 225},
    {"DefaultKasaBankaAdi", DataType::String, 225},
    {"DefaultDepoAdi", DataType::String, 225},
    {"PerkDuzeltYetkiID", DataType::Integer, 0},
    {"PerkSilmeYetkiID", DataType::Integer, 0},
    {"KategoriID", DataType::Integer, 0},
    {"KategoriAdi", DataType::String, 225},
    {"LimitUyariAktif", DataType::Boolean, 0},
    {"KesintiOran1", DataType::Float, 0},
    {"KesintiOran2", DataType::Float, 0},
    {"KesintiOran3", DataType::Float, 0},
    {"KesintiOran4", DataType::Float, 0},
    {"KesintiOran5", DataType::Float, 0},
    {"AnaCariID", DataType::Integer, 0},
    {"TTKategoriTreeTXT", DataType::String, 225},
    {"TTKategoriAdiTXT", DataType::String, 200},
    {"TTBorc", DataType::Float, 0},
    {"TTAlacak", DataType::Float, 0},
    {"TTBakiye", DataType::Float, 0},
    {"TBorcBakiyesi", DataType::Float, 0},
    {"TAlacakBakiyesi", DataType::Float, 0},
    {"TBakiyeDurumTXT", DataType::String, 50},
};

// Fields shown with the amount format of the settings.
constexpr const char* kTutarAlanlari[] = {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi"};

const QString kIsaretSutunu = QStringLiteral("TumunuSec");
const QString kTutarToplamFormati = QStringLiteral("###,###,###.00");

QCheckBox* secenek(QWidget* parent, const char* ad, const QString& baslik, bool isaretli = false)
{
    auto* cb = vn::ui::named<QCheckBox>(parent, ad, baslik);
    cb->setChecked(isaretli);
    return cb;
}

}  // namespace

TFrmCariKartSec::TFrmCariKartSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariKartSec"));
    setWindowTitle(QStringLiteral("Cari Hesap Kartı Seçin"));
    resize(1000, 640);

    ADOCariSec = new Dataset(nullptr, this);
    ADOCariSec->setObjectName(QStringLiteral("ADOCariSec"));
    ADOCariSec->setName(QStringLiteral("ADOCariSec"));
    ADOCariSecAlanlari(*ADOCariSec);

    // ---- search options
    EdtAraBul = vn::ui::named<QLineEdit>(this, "EdtAraBul");
    btnCariBul = vn::ui::named<QPushButton>(this, "btnCariBul", QStringLiteral("CARİ HESAP BUL"));
    CbAraUnvan = secenek(this, "CbAraUnvan", QStringLiteral("Ünvan Ara"), true);
    CBAraYetkili = secenek(this, "CBAraYetkili", QStringLiteral("Yetkili Adı Ara"));
    CbAraSehir = secenek(this, "CbAraSehir", QStringLiteral("Şehir Ara"));
    CBAraIlce = secenek(this, "CBAraIlce", QStringLiteral("İlçe Ara"));
    CBAraCariKoduTXT = secenek(this, "CBAraCariKoduTXT", QStringLiteral("Cari Kodu Ara"));
    CBAraAdres = secenek(this, "CBAraAdres", QStringLiteral("Adres Ara"));

    RDKimler = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDKimler", QStringLiteral("Kimler Görüntülensin"));
    RDKimler->setItems({QStringLiteral("Cari Hesap Kartları"), QStringLiteral("Personeller")});
    RDKimler->setColumns(2);
    RDKimler->setItemIndex(0);

    CBSikKullanilan = secenek(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBEskiCarileriGoster =
        secenek(this, "CBEskiCarileriGoster", QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    CBDevirCariHesapGoster = secenek(this, "CBDevirCariHesapGoster", QStringLiteral("Devir Cari Hesabı Göster"));
    CBGruplaHesapTuru = secenek(this, "CBGruplaHesapTuru", QStringLiteral("Hesap Türü Grup Olarak Listele"));
    CBKategoriAraAktif = secenek(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategori = vn::ui::named<QComboBox>(this, "EdtKategori");
    EdtKategori->setMinimumWidth(200);

    GBAraBakiyeDurum =
        vn::ui::named<vn::ui::DbRadioGroup>(this, "GBAraBakiyeDurum", QStringLiteral("Bakiye Durumu Seçenekleri"));
    GBAraBakiyeDurum->setItems({QStringLiteral("Borç Kalanı Verenler"), QStringLiteral("Alacak Kalanı Verenler"),
                                QStringLiteral("Bakiyesi Sıfır Olanlar"), QStringLiteral("Bakiyesi Sıfır OlMAyanlar")});
    GBAraBakiyeDurum->setColumns(2);
    GBAraBakiyeDurum->setCheckable(true);
    GBAraBakiyeDurum->setChecked(false);

    // ---- the list
    cxCariKartSec1 = vn::ui::named<vn::ui::DataGrid>(this, "cxCariKartSec1");
    cxCariKartSec1->setDataset(ADOCariSec);
    GridColumn isaret;
    isaret.name = kIsaretSutunu;
    isaret.caption = QStringLiteral("Tümünü Seç");
    isaret.isCheck = true;
    isaret.width = 95;
    cxCariKartSec1->addColumn(isaret);
    const auto sutun = [this](const char* alan, const QString& baslik, int genislik) {
        cxCariKartSec1->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
    };
    sutun("TTKategoriAdiTXT", QStringLiteral("Kategori "), 120);
    sutun("ChKoduTXT", QStringLiteral("Cari Kodu"), 90);
    sutun("Unvan", QStringLiteral("Firma Adı/Unvan"), 260);
    sutun("TBorcBakiyesi", QStringLiteral("Borç Bakiyesi"), 110);
    sutun("TAlacakBakiyesi", QStringLiteral("Alacak Bakiyesi"), 110);
    sutun("TBakiyeDurumTXT", QStringLiteral("Bakiye Durumu"), 90);
    for (const char* tel : {"Tel1", "Tel2", "Tel3", "Tel4"})
        sutun(tel, QLatin1String(tel), 110);
    cxCariKartSec1->setSummary(QStringLiteral("TBorcBakiyesi"), vn::ui::SummaryKind::Sum, kTutarToplamFormati);
    cxCariKartSec1->setSummary(QStringLiteral("TAlacakBakiyesi"), vn::ui::SummaryKind::Sum, kTutarToplamFormati);
    cxCariKartSec1->setMode(vn::ui::GridEditMode::ReadOnly);
    cxCariKartSec1->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });

    // ---- buttons
    BTNCariEkle = vn::ui::named<QPushButton>(this, "BTNCariEkle", QStringLiteral("  YENİ CARİ EKLE  "));
    BTNCariDuzelt = vn::ui::named<QPushButton>(this, "BTNCariDuzelt", QStringLiteral("  CARİYİ DÜZELT  "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    PMYazdir->addAction(QStringLiteral("Cari Hesap Kartları (Dikey)"), this, &TFrmCariKartSec::mYazdirDikeyClick);
    PMYazdir->addAction(QStringLiteral("Cari Hesap Kartları (Yatay)"), this, &TFrmCariKartSec::mYazdirYatayClick);
    BTNYazdir->setMenu(PMYazdir);
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral(" SEÇİMİ UYGULA "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    // ---- layout
    auto* ara = new QHBoxLayout;
    ara->addWidget(new QLabel(QStringLiteral("Aranacak Kelime :"), this));
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(btnCariBul);
    auto* alanlar = new QHBoxLayout;
    for (QCheckBox* cb : {CbAraUnvan, CBAraYetkili, CbAraSehir, CBAraIlce, CBAraCariKoduTXT, CBAraAdres})
        alanlar->addWidget(cb);
    alanlar->addStretch();
    auto* kategori = new QHBoxLayout;
    kategori->addWidget(CBKategoriAraAktif);
    kategori->addWidget(EdtKategori, 1);
    auto* bayraklar = new QGridLayout;
    bayraklar->addWidget(CBSikKullanilan, 0, 0);
    bayraklar->addWidget(CBEskiCarileriGoster, 1, 0);
    bayraklar->addWidget(CBDevirCariHesapGoster, 0, 1);
    bayraklar->addWidget(CBGruplaHesapTuru, 1, 1);
    bayraklar->addLayout(kategori, 2, 0, 1, 2);
    auto* secenekler = new QHBoxLayout;
    secenekler->addWidget(RDKimler);
    secenekler->addLayout(bayraklar, 1);
    secenekler->addWidget(GBAraBakiyeDurum);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNCariEkle);
    dugmeler->addWidget(BTNCariDuzelt);
    dugmeler->addWidget(BTNYazdir);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ara);
    ana->addLayout(alanlar);
    ana->addLayout(secenekler);
    ana->addWidget(cxCariKartSec1, 1);
    ana->addLayout(dugmeler);

    connect(btnCariBul, &QPushButton::clicked, this, &TFrmCariKartSec::btnCariBulClick);
    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmCariKartSec::BTNSecimiUygulaClick);
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmCariKartSec::BTNCariEkleClick);
    connect(BTNCariDuzelt, &QPushButton::clicked, this, &TFrmCariKartSec::BTNCariDuzeltClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmCariKartSec::BTNKapatClick);
    connect(CBGruplaHesapTuru, &QCheckBox::clicked, this, &TFrmCariKartSec::CBGruplaHesapTuruClick);
    connect(RDKimler, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] { btnCariBulClick(); });

    // Keys: in the search text Enter searches and goes to the list, F6
    // searches; elsewhere F6 goes to the search text.
    const auto araVeListeye = [this] {
        btnCariBulClick();
        cxCariKartSec1->view()->setFocus();
    };
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_F6, [this] { btnCariBulClick(); }, vn::ui::KeyPolicy::AnyModifiers, EdtAraBul);
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); });
    addKey(Qt::Key_F3, [this] {
        if (BTNCariEkle->isEnabled() && !BTNCariEkle->isHidden())
            BTNCariEkleClick();
    });
    addKey(Qt::Key_F4, [this] {
        if (BTNCariDuzelt->isEnabled() && !BTNCariDuzelt->isHidden())
            BTNCariDuzeltClick();
    });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmCariKartSec::~TFrmCariKartSec() = default;

void TFrmCariKartSec::ADOCariSecAlanlari(Dataset& ds)
{
    for (const SecAlani& a : kSecAlanlari)
        ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
}

void TFrmCariKartSec::tekSecimYap()
{
    m_cokluSecim = false;
    cxCariKartSec1->setColumnVisible(kIsaretSutunu, false);
    BTNCariEkle->hide();
    BTNCariDuzelt->hide();
    BTNYazdir->hide();
}

// ---------------------------------------------------------------- showing

void TFrmCariKartSec::FormShow()
{
    {
        // One search below, not one more for the reset of the choice.
        const QSignalBlocker b(RDKimler);
        RDKimler->setItemIndex(0);
    }
    kategorileriDoldur();
    CBKategoriAraAktif->setChecked(false);
    GBAraBakiyeDurum->setChecked(false);
    GBAraBakiyeDurum->setItemIndex(-1);
    CBCariSecimOK = false;
    SiralamaTXT = QStringLiteral(" Unvan");
    // The amount format before the search, so that the list opens with it.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : kTutarAlanlari)
        ADOCariSec->field(QLatin1String(alan)).displayFormat = format;
    btnCariBulClick();
    EdtAraBul->setFocus();
    yetkiUygula();
    if (Fonk)
        Fonk->CxIniKaydetYukleBand(*cxCariKartSec1, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Both pickers share the layout file; the check column is each one's own.
    cxCariKartSec1->setColumnVisible(kIsaretSutunu, m_cokluSecim);
    CBGruplaHesapTuruClick();
}

void TFrmCariKartSec::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukleBand(*cxCariKartSec1, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

void TFrmCariKartSec::yetkiUygula()
{
    const TYetkiAnahtari* anahtar = YetkiAnahtariBul(QStringLiteral("ScrYetkiCari"));
    const int kullanici = AktifOturum && AktifOturum->AdoAktifUser && AktifOturum->AdoAktifUser->isOpen()
                              ? AktifOturum->AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger()
                              : 0;
    const QString yetki = YetkiDeposu ? YetkiDeposu->fnkUserYetkiIslem(
                                            QLatin1String(anahtar->AyarKodu), QLatin1String(anahtar->varsayilan),
                                            QString::fromUtf8(anahtar->baslik), kullanici, 0, UYIGeriYukle, false)
                                      : YetkiRedDegeri(QLatin1String(anahtar->AyarKodu));
    const bool yazabilir = yetki != QLatin1String("SALTOKUNUR");
    const bool editor = static_cast<bool>(CariProfilGoster);
    for (QPushButton* b : {BTNCariEkle, BTNCariDuzelt}) {
        b->setEnabled(yazabilir && editor);
        b->setToolTip(editor ? QString() : QStringLiteral("Bu bölüm henüz kullanılamıyor."));
    }
}

void TFrmCariKartSec::kategorileriDoldur()
{
    const int secili = EdtKategori->currentData().toInt();
    EdtKategori->clear();
    Dataset kat;
    if (!TFrmKategoriSec::fnkAdoOPEN(kat, KatCariKart2))
        return;
    // The tree in order, each name indented by its depth.
    const int katSutun = kat.field(QStringLiteral("KatID")).index();
    const int anaSutun = kat.field(QStringLiteral("AnaKatID")).index();
    const int adSutun = kat.field(QStringLiteral("KategoriAdi")).index();
    QSet<int> idler;
    for (int r = 0; r < kat.rowCount(); ++r)
        idler.insert(kat.valueAt(r, katSutun).toInt());
    QHash<int, QList<QPair<int, QString>>> altlar;
    for (int r = 0; r < kat.rowCount(); ++r) {
        const int id = kat.valueAt(r, katSutun).toInt();
        int ana = kat.valueAt(r, anaSutun).toInt();
        if (!idler.contains(ana) || ana == id)
            ana = 0;  // an orphan is shown at the top
        altlar[ana].append({id, kat.valueAt(r, adSutun).toString()});
    }
    QSet<int> eklenen;
    std::function<void(int, int)> ekle = [&](int ana, int derinlik) {
        for (const auto& [id, ad] : altlar.value(ana)) {
            if (eklenen.contains(id))
                continue;  // a loop in the parents
            eklenen.insert(id);
            EdtKategori->addItem(QString(derinlik * 3, u' ') + ad, id);
            ekle(id, derinlik + 1);
        }
    };
    ekle(0, 0);
    const int i = EdtKategori->findData(secili);
    EdtKategori->setCurrentIndex(i >= 0 ? i : 0);
}

// ---------------------------------------------------------------- search

TCariAramaSecenekleri TFrmCariKartSec::AramaSecenekleri() const
{
    TCariAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    s.AraYetkili = CBAraYetkili->isChecked();
    s.AraUnvan = CbAraUnvan->isChecked();
    s.AraSehir = CbAraSehir->isChecked();
    s.AraIlce = CBAraIlce->isChecked();
    s.AraCariKodu = CBAraCariKoduTXT->isChecked();
    s.AraAdres = CBAraAdres->isChecked();
    s.Kimler = RDKimler->itemIndex() == 1 ? 1 : 0;
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    s.DevirCariHesapGoster = CBDevirCariHesapGoster->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    s.KatID = EdtKategori->currentData().toInt();
    // The box ticked without a choice filters nothing.
    const int durum = GBAraBakiyeDurum->itemIndex();
    s.BakiyeDurumu = GBAraBakiyeDurum->isChecked() && durum >= BDBorcKalani && durum <= BDSifirDegil
                         ? TBakiyeDurumu(durum)
                         : BDYok;
    s.Siralama = SiralamaTXT;
    return s;
}

bool TFrmCariKartSec::ac(const vn::db::Query& q)
{
    const int eskiID = aktifCariID();
    ADOCariSec->setQuery(q);
    if (FonkDB->fnkAdoAktif(*ADOCariSec)) {
        m_sonSorgu = {ADOCariSec->sql(), q.params};  // as rewritten for the engine
        return true;
    }
    // The error window has told; the last list comes back.
    if (!m_sonSorgu.isEmpty()) {
        ADOCariSec->setQuery(m_sonSorgu);
        if (ADOCariSec->open() && eskiID)
            ADOCariSec->locate(QStringLiteral("CariID"), eskiID);
    }
    return false;
}

int TFrmCariKartSec::aktifCariID() const
{
    if (!ADOCariSec->isOpen() || ADOCariSec->isEmpty())
        return 0;
    return ADOCariSec->field(QStringLiteral("CariID")).asInteger();
}

void TFrmCariKartSec::btnCariBulClick()
{
    vn::ui::WaitCursor imlec;
    // Opening replaces the rows, which clears every check.
    ac(TCariKartArama::AramaSQL(AramaSecenekleri(), AdoAlanListesi(*ADOCariSec)));
}

void TFrmCariKartSec::CBGruplaHesapTuruClick()
{
    cxCariKartSec1->setGroupColumn(CBGruplaHesapTuru->isChecked() ? QStringLiteral("TTKategoriAdiTXT") : QString());
}

// ---------------------------------------------------------------- apply and close

void TFrmCariKartSec::BTNSecimiUygulaClick()
{
    lstSelectList.clear();
    if (m_cokluSecim && ADOCariSec->isOpen()) {
        const int cariSutun = ADOCariSec->field(QStringLiteral("CariID")).index();
        const int unvanSutun = ADOCariSec->field(QStringLiteral("Unvan")).index();
        for (int satir : cxCariKartSec1->checkedRows())
            lstSelectList.append({ADOCariSec->valueAt(satir, cariSutun).toString(),
                                  {ADOCariSec->valueAt(satir, unvanSutun).toString()}});
    }
    // The focused row is the choice, checked or not.
    ac(TCariKartArama::TekKartSQL(aktifCariID(), AdoAlanListesi(*ADOCariSec)));
    CBCariSecimOK = ADOCariSec->isOpen() && !ADOCariSec->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmCariKartSec::BTNKapatClick()
{
    CBCariSecimOK = false;
    closeWithResult(vn::ui::mrCancel);
}

// ---------------------------------------------------------------- cards

void TFrmCariKartSec::BTNCariEkleClick()
{
    if (!CariProfilGoster)
        return;
    const int yeni = CariProfilGoster(0, true);
    if (yeni > 0)
        ac(TCariKartArama::TekKartSQL(yeni, AdoAlanListesi(*ADOCariSec)));
}

void TFrmCariKartSec::BTNCariDuzeltClick()
{
    const int id = aktifCariID();
    if (!CariProfilGoster || id == 0)
        return;
    CariProfilGoster(id, false);
    btnCariBulClick();
    if (ADOCariSec->isOpen() && !ADOCariSec->locate(QStringLiteral("CariID"), id))
        ADOCariSec->first();
}

// ---------------------------------------------------------------- printing

void TFrmCariKartSec::yazdir(const QString& sablon)
{
    if (!FrmYazdirDizayn || !FrmYazdirDizayn->LoadFromFile(sablon))
        return;
    FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("CariHesapSec"), ADOCariSec);
    FrmYazdirDizayn->ShowReport();
}

void TFrmCariKartSec::mYazdirDikeyClick()
{
    yazdir(QStringLiteral("CariSec-Liste1.fr3"));
}

void TFrmCariKartSec::mYazdirYatayClick()
{
    yazdir(QStringLiteral("CariSec-Liste1-yatay.fr3"));
}
