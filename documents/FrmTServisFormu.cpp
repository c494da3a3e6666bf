/*
 * Edits one technical service form: a header record and its service and stock lines, each in its
 * own dataset bound to the controls. fnkTServisFormFrm settles the mode, opens depots, header and
 * lines in that order and blocks until the form closes. The line query and new lines need the
 * header's ids, so line commands go through satirKomutuOncesi, which saves a changed header first.
 * BaslikKaydet is the shared way to store the header and reopens both sets afterwards. Closing
 * ends in BTNUpdateTServis, which posts what is pending and runs the closing write-back.
 */
#include "documents/FrmTServisFormu.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmTServisFormu* FrmTServisFormu = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;
using vn::ui::GridColumn;

namespace {

// Added to the line dataset as calculated Float fields and filled by fnkStokHarCALC. Grid columns
// such as HSBNetTutar find them by these names, so a renamed entry needs its column and format
// entries renamed too.
const char* const kTsfHesapAlanlari[] = {
    "HSBAraToplam", "HSBKdvTutar", "HSBKdvDahilFiyat", "HSBIskontoTutar", "HSBIskontoHaric", "HSBOTVTutar",
    "HSBOTVDahilTopFiyat", "HSBOIVTutar", "HSBTevkifatTutar", "HSBNetTutar", "HSBKesinti1Tutar", "HSBKesinti2Tutar",
    "HSBKesinti3Tutar", "HSBKesinti4Tutar", "HSBKesinti5Tutar", "hsbKesintiTOPLAMTutar"};

// The captions are narrow literals with Turkish letters, so they are decoded as UTF-8 here.
QPushButton* tsfDugme(QWidget* p, const char* ad, const char* metin)
{
    return vn::ui::named<QPushButton>(p, ad, QString::fromUtf8(metin));
}

}  // namespace

TFrmTServisFormu::TFrmTServisFormu(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmTServisFormu"));
    setWindowTitle(QStringLiteral("TEKNİK SERVİS FORMU"));
    resize(1000, 720);
    AdoTServisFormu = new Dataset(nullptr, this);
    AdoTServisFormu->setName(QStringLiteral("AdoTServisFormu"));
    // The form is the parent of the datasets and so frees them; they live through all openings and
    // are only closed and reopened with new queries.
    ADOStokHareket = new Dataset(nullptr, this);
    ADOStokHareket->setName(QStringLiteral("ADOStokHareket"));
    AdoDepoList = new Dataset(nullptr, this);
    AdoDepoList->setReadOnly(true);
    AdoCariBul = new Dataset(nullptr, this);
    AdoCariBul->setReadOnly(true);
    AdoStokBul = new Dataset(nullptr, this);
    AdoStokBul->setReadOnly(true);

    for (const char* alan : kTsfHesapAlanlari)
        ADOStokHareket->addCalculatedField(QLatin1String(alan), vn::db::DataType::Float);
    // fonkStok is tested on every call, because it is a global pointer that may be null; the
    // calculated fields are then left unfilled.
    ADOStokHareket->onCalcFields = [](Dataset& ds) {
        if (fonkStok)
            fonkStok->fnkStokHarCALC(ds);
    };
    ADOStokHareket->onNewRecord = [this](Dataset& ds) {
        // The calculation handler is taken off while the defaults are written, so it doesn't run
        // on a half-filled line. It goes back before TServisSatirYeni adds the account, form and
        // depot.
        const Dataset::Handler hesap = std::exchange(ds.onCalcFields, nullptr);
        TfonkStok::fnkStokHarOnNew(ds, ProgramAyari());
        ds.onCalcFields = hesap;
        // The line commands saved the header first.
        const bool depo = AdoDepoList->isOpen() && !AdoDepoList->isEmpty();
        // The depot is the current record of the depot list. With the list closed or empty the
        // line gets depot 0 and an empty name.
        TServisSatirYeni(ds, cariID(), servisID(), depo ? AdoDepoList->field(QStringLiteral("DepoID")).asInteger() : 0,
                         depo ? AdoDepoList->field(QStringLiteral("DepoAdi")).asString() : QString());
    };
    // Runs on every post, whichever button or step caused it, so the line is completed with the
    // header's ids and the rounding setting of that moment.
    ADOStokHareket->beforePost = [this](Dataset& ds) {
        TServisSatirIsle(ds, cariID(), servisID(), ProgramAyari().cbFTRKesinYuvarla);
    };
    // The counterpart of the stateChanged handler below: editing a line enables the save button, a
    // successful post disables it and refreshes the total.
    ADOStokHareket->afterPost = [this](Dataset&) {
        BTNHarKaydet->setEnabled(false);
        BTNBakiyeHesapla();
    };

    // The header.
    auto* ust = new QGroupBox(this);
    auto* uf = new QFormLayout(ust);
    EdtCariSec = vn::ui::named<vn::ui::DbEdit>(ust, "EdtCariSec");
    EdtCariSec->bind(AdoTServisFormu, QStringLiteral("Unvan"));
    // Read only because the name belongs to an account id: the account changes through
    // BTNCariDegistir or the serial number lookup, which write the header as a whole.
    EdtCariSec->setReadOnly(true);
    BTNCariDegistir = tsfDugme(ust, "BTNCariDegistir", "Firma Seç");
    auto* cariSatir = new QHBoxLayout;
    cariSatir->addWidget(EdtCariSec, 1);
    cariSatir->addWidget(BTNCariDegistir);
    uf->addRow(QStringLiteral("Kişi/Firma :"), cariSatir);
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(ust, "EdtTarih");
    EdtTarih->bind(AdoTServisFormu, QStringLiteral("Tarih"));
    CBTeslimEdildi = new vn::ui::DbCheckBox(QStringLiteral("Teslim Edildi"), ust);
    CBTeslimEdildi->setObjectName(QStringLiteral("CBTeslimEdildi"));
    CBTeslimEdildi->bind(AdoTServisFormu, QStringLiteral("TeslimEdildi"));
    EdtTeslimTarihi = vn::ui::named<vn::ui::DbDateEdit>(ust, "EdtTeslimTarihi");
    EdtTeslimTarihi->bind(AdoTServisFormu, QStringLiteral("TeslimTarihi"));
    auto* tarihSatir = new QHBoxLayout;
    tarihSatir->addWidget(EdtTarih);
    tarihSatir->addWidget(CBTeslimEdildi);
    tarihSatir->addWidget(new QLabel(QStringLiteral("Teslim T :"), ust));
    tarihSatir->addWidget(EdtTeslimTarihi);
    uf->addRow(QStringLiteral("Kayıt Tarihi :"), tarihSatir);
    EdtEvrakNo = vn::ui::named<vn::ui::DbEdit>(ust, "EdtEvrakNo");
    EdtEvrakNo->bind(AdoTServisFormu, QStringLiteral("EvrakNo"));
    BTNOtoKodVer = tsfDugme(ust, "BTNOtoKodVer", "Oto.Kod Ver");
    auto* noSatir = new QHBoxLayout;
    noSatir->addWidget(EdtEvrakNo, 1);
    noSatir->addWidget(BTNOtoKodVer);
    uf->addRow(QStringLiteral("Evrak No :"), noSatir);
    EdtServisParcaAdi = vn::ui::named<vn::ui::DbEdit>(ust, "EdtServisParcaAdi");
    EdtServisParcaAdi->bind(AdoTServisFormu, QStringLiteral("ServisParcaAdi"));
    BTNParcaSec = tsfDugme(ust, "BTNParcaSec", "...");
    auto* parcaSatir = new QHBoxLayout;
    parcaSatir->addWidget(EdtServisParcaAdi, 1);
    parcaSatir->addWidget(BTNParcaSec);
    uf->addRow(QStringLiteral("Ürün Adı :"), parcaSatir);
    EdtServisParcaUrunNo = vn::ui::named<vn::ui::DbEdit>(ust, "EdtServisParcaUrunNo");
    EdtServisParcaUrunNo->bind(AdoTServisFormu, QStringLiteral("ServisParcaUrunNo"));
    uf->addRow(QStringLiteral("Ürün No :"), EdtServisParcaUrunNo);
    CBSeriNoSec = vn::ui::named<QComboBox>(ust, "CBSeriNoSec");
    CBSeriNoSec->setEditable(true);
    // Typed serial numbers stay plain text and don't enter the list. The box isn't bound to the
    // header; fnkTServisFormFrm fills it and CBSeriNoSecValidate writes it back.
    CBSeriNoSec->setInsertPolicy(QComboBox::NoInsert);
    uf->addRow(QStringLiteral("Ürün Seri No :"), CBSeriNoSec);

    auto* ariza = new QTabWidget(this);
    auto* arizaSayfa = new QWidget(ariza);
    auto* af = new QFormLayout(arizaSayfa);
    // Builds one memo bound to a header field and adds its row. It captures the constructor's
    // locals by reference, so it must not be kept beyond the constructor.
    const auto memo = [&](const char* ad, const char* alan, const char* etiket) {
        auto* m = vn::ui::named<vn::ui::DbMemo>(arizaSayfa, ad);
        m->bind(AdoTServisFormu, QLatin1String(alan));
        m->setMaximumHeight(60);
        af->addRow(QString::fromUtf8(etiket), m);
        return m;
    };
    MemoAyrinti = memo("MemoAyrinti", "ServisParcaAyrinti", "Parça Hakkında Ayrıntı");
    MemoEkParcalar = memo("MemoEkParcalar", "ServisEkParcalar", "Servis Ek Parçalar");
    MemoAriza = memo("MemoAriza", "TanimAriza", "Arızanın Tanımı :");
    MemoCozum = memo("MemoCozum", "TanimCozum", "Çözüm Açıklaması :");
    ariza->addTab(arizaSayfa, QStringLiteral("Arıza Bilgisi"));

    // The pages below.
    PgcAlt = vn::ui::named<QTabWidget>(this, "PgcAlt");
    TBServisHareket = vn::ui::named<QWidget>(PgcAlt, "TBServisHareket");
    auto* hl = new QVBoxLayout(TBServisHareket);
    PNLAnaButton = vn::ui::named<QWidget>(TBServisHareket, "PNLAnaButton");
    auto* bl = new QHBoxLayout(PNLAnaButton);
    bl->setContentsMargins(0, 0, 0, 0);
    BTNServisEkle = tsfDugme(PNLAnaButton, "BTNServisEkle", "Servis Hizmeti Ekle ");
    BTNStokEkle = tsfDugme(PNLAnaButton, "BTNStokEkle", " Stok Ekle ");
    BTNHarKaydet = tsfDugme(PNLAnaButton, "BTNHarKaydet", "   Kaydet   ");
    BTNHarSil = tsfDugme(PNLAnaButton, "BTNHarSil", "   Sil   ");
    // These four sit on PNLAnaButton, so duzenlemeAcik can switch them together through the panel.
    // BTNHarKaydet also has its own state, off until a line is being edited.
    for (QPushButton* b : {BTNServisEkle, BTNStokEkle, BTNHarKaydet, BTNHarSil})
        bl->addWidget(b);
    bl->addStretch();
    BTNHarKaydet->setEnabled(false);
    DBGCxStokHareket = vn::ui::named<vn::ui::DataGrid>(TBServisHareket, "DBGCxStokHareket");
    DBGCxStokHareket->setDataset(ADOStokHareket);
    hl->addWidget(PNLAnaButton);
    hl->addWidget(DBGCxStokHareket, 1);
    // gorunur is whether the column shows at first, secilir whether the column chooser may offer
    // it, salt whether it is read only. IslemKodu passes false, false: it is hidden and can't be
    // brought back from the chooser. HSBNetTutar passes true, true, true: shown, choosable and not
    // typed into, because it is calculated.
    const auto sutun = [this](const char* alan, const char* baslik, int en, bool gorunur, bool secilir = true,
                              bool salt = false) {
        GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
        c.visible = gorunur;
        c.chooserAllowed = secilir;
        c.readOnly = salt;
        DBGCxStokHareket->addColumn(c);
    };
    sutun("StokAdi", "Hizmet Veya Stok adı", 320, true);
    sutun("Miktar", "Miktar", 80, true);
    sutun("StokBirim", "Br.", 60, true);
    sutun("BFiyat", "BFiyat", 100, true);
    sutun("HSBNetTutar", "Top Fiyat", 110, true, true, true);
    sutun("StokKoduTXT", "Stok Kodu", 100, false);
    sutun("Barkod", "Barkod", 100, false);
    sutun("HSBAraToplam", "Ara Toplam", 90, false, true, true);
    sutun("KDVOran", "KDV %", 60, false);
    sutun("HSBKdvTutar", "KDV Tutar", 90, false, true, true);
    sutun("KdvDahil", "KDV Dahil", 60, false);
    sutun("KDVTutar", "KDV Tutarı", 90, false, true, true);
    sutun("HSB_DepoAdi", "Depo Adı", 100, false, true, true);
    sutun("Aciklama", "Aciklama", 160, false);
    sutun("IskOran1", "1.İsk%", 60, false);
    sutun("IskOran2", "2.İsk%", 60, false);
    sutun("IskOran3", "3.İsk%", 60, false);
    sutun("IskOran4", "4.İsk%", 60, false);
    sutun("IskOran5", "5.İsk%", 60, false);
    sutun("HSBIskontoTutar", "İskonto T.", 90, false, true, true);
    sutun("HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false, true, true);
    sutun("HSBIskontoHaric", "İskonto Hariç Fiyat", 90, false, true, true);
    sutun("IslemKodu", "İşlem Türü", 60, false, false);
    sutun("Tarih", "Tarih", 90, false, false);
    // The footer adds up the calculated HSBNetTutar, while LblNetTutar under the pages is summed
    // by BTNBakiyeHesapla from the Tutar field.
    DBGCxStokHareket->setSummary(QStringLiteral("HSBNetTutar"), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,##0.00"));
    PgcAlt->addTab(TBServisHareket, QStringLiteral("Servis Hareketleri"));

    TBEkler = vn::ui::named<QWidget>(PgcAlt, "TBEkler");
    auto* el = new QHBoxLayout(TBEkler);
    auto* periyod = vn::ui::named<QGroupBox>(TBEkler, "PNLPeriyod", QStringLiteral(" Periyodik Bakım"));
    PNLPeriyod = periyod;
    auto* pl = new QVBoxLayout(periyod);
    LblPeriyod = new QLabel(periyod);
    BTNPeriyodSec = tsfDugme(periyod, "BTNPeriyodSec", "Periyodik Bakım Seç/Değiştir");
    pl->addWidget(LblPeriyod);
    pl->addWidget(BTNPeriyodSec);
    pl->addStretch();
    auto* pers = vn::ui::named<QGroupBox>(TBEkler, "PNLSorumluPersonel", QStringLiteral(" Sorumlu Personel"));
    PNLSorumluPersonel = pers;
    auto* prl = new QVBoxLayout(pers);
    LblPersAdi = vn::ui::named<QLabel>(pers, "LblPersAdi");
    BTNPersonelSec = tsfDugme(pers, "BTNPersonelSec", " Personel Seç");
    prl->addWidget(LblPersAdi);
    prl->addWidget(BTNPersonelSec);
    prl->addStretch();
    el->addWidget(periyod, 1);
    el->addWidget(pers, 1);
    PgcAlt->addTab(TBEkler, QStringLiteral("Ek Bilgiler"));

    LblNetTutar = vn::ui::named<QLabel>(this, "LblNetTutar");
    LblNetTutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblNetTutar->setMinimumWidth(140);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(new QLabel(QStringLiteral("Servis T. Tutarı :"), this));
    alt->addWidget(LblNetTutar);

    BTNKaydetForm = tsfDugme(this, "BTNKaydetForm", " FORMU KAYDET ");
    BTNKapat = tsfDugme(this, "BTNKapat", "   KAPAT   ");
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNKaydetForm);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    auto* ustSatir = new QHBoxLayout;
    ustSatir->addWidget(ust, 1);
    ustSatir->addWidget(ariza, 1);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(ustSatir);
    ana->addWidget(PgcAlt, 1);
    ana->addLayout(alt);

    connect(BTNCariDegistir, &QPushButton::clicked, this, &TFrmTServisFormu::BTNCariDegistirClick);
    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmTServisFormu::BTNOtoKodVerClick);
    connect(BTNParcaSec, &QPushButton::clicked, this, &TFrmTServisFormu::BTNParcaSecClick);
    connect(BTNPersonelSec, &QPushButton::clicked, this, &TFrmTServisFormu::BTNPersonelSecClick);
    connect(BTNPeriyodSec, &QPushButton::clicked, this, &TFrmTServisFormu::BTNPeriyodSecClick);
    connect(BTNServisEkle, &QPushButton::clicked, this, &TFrmTServisFormu::BTNServisEkleClick);
    connect(BTNStokEkle, &QPushButton::clicked, this, &TFrmTServisFormu::BTNStokEkleClick);
    connect(BTNHarKaydet, &QPushButton::clicked, this, &TFrmTServisFormu::BTNHarKaydetClick);
    connect(BTNHarSil, &QPushButton::clicked, this, &TFrmTServisFormu::BTNHarSilClick);
    connect(BTNKaydetForm, &QPushButton::clicked, this, &TFrmTServisFormu::BTNKaydetFormClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmTServisFormu::BTNKapatClick);
    // Two paths lead to the same check: leaving the box or pressing Enter, and picking an entry.
    // Neither signal comes from setEditText, so loading a form doesn't start a lookup.
    connect(CBSeriNoSec->lineEdit(), &QLineEdit::editingFinished, this, &TFrmTServisFormu::CBSeriNoSecValidate);
    connect(CBSeriNoSec, &QComboBox::textActivated, this, [this] { CBSeriNoSecValidate(); });
    // textEdited reports only what the user types, so filling the box from code doesn't ask for a
    // new list.
    connect(CBSeriNoSec->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (Servis::fnkComboBoxSeriNoList.kurulu())
            Servis::fnkComboBoxSeriNoList(CBSeriNoSec);
    });
    // Reminds the user to choose an account when the line page comes up without one; a hidden form
    // shows no balloon.
    connect(PgcAlt, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0 && isVisible() && cariID() <= 0 && FrmUyariVer)
            FrmUyariVer->UyariVerBalon(BTNCariDegistir, QStringLiteral("Servis Formunun Düzenleneceği Kişi/Firma yı seçin"),
                                       2000, QStringLiteral("Cari Hesap Seçin"));
    });
    // Any change to a line, also one typed straight into the grid, makes it savable. On a read
    // only form the button stays off.
    connect(ADOStokHareket, &Dataset::stateChanged, this, [this](vn::db::DatasetState s) {
        if (!saltOkunur() && (s == vn::db::DatasetState::Edit || s == vn::db::DatasetState::Insert))
            BTNHarKaydet->setEnabled(true);
    });
    addKey(Qt::Key_F6, [this] { BTNOtoKodVerClick(); });
    // Escape takes the same way as the button, so a header being edited is cancelled before the
    // form closes.
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

int TFrmTServisFormu::servisID() const
{
    // Gives 0 for a closed or empty header, and also for a new record whose id is still null,
    // since a null value converts to 0.
    return AdoTServisFormu->isOpen() && !AdoTServisFormu->isEmpty()
               ? AdoTServisFormu->value(QStringLiteral("ServisID")).toInt()
               : 0;
}

int TFrmTServisFormu::cariID() const
{
    // Callers test this for being above 0 to decide whether the pages open and whether lines may
    // be added or the form saved.
    return AdoTServisFormu->isOpen() && !AdoTServisFormu->isEmpty()
               ? AdoTServisFormu->value(QStringLiteral("CariID")).toInt()
               : 0;
}

const std::optional<TServisIscilikKarti>& TFrmTServisFormu::iscilikKarti()
{
    // Read once per program run.
    if (!m_iscilikOkundu) {
        const auto k = TServisIscilikKartiOku(AktifBaglam());
        // The flag is set only after a successful read, so a reported failure is tried again at
        // the next header save.
        if (SonucGoster(k)) {
            m_iscilik = k.deger;
            m_iscilikOkundu = true;
        }
    }
    return m_iscilik;
}

void TFrmTServisFormu::baslikAc(int id)
{
    // The table prefix comes from the active context on each call, so query and base table are set
    // again together. A new form passes id 0 and appends its record afterwards.
    const TBaglam b = AktifBaglam();
    AdoTServisFormu->close();
    AdoTServisFormu->setQuery(TServisFormuSorgusu(b.onEk, id));
    AdoTServisFormu->setBaseTable(b.onEk + QStringLiteral("TServisFormu"));
    SonucGoster(TFonkDB::Ac(b, *AdoTServisFormu));
    // The plan label isn't bound to the header, so each reload has to refresh it.
    BTNPeriyodBul();
}

void TFrmTServisFormu::sayfalar(bool acik)
{
    // Both pages depend on an account: the lines are queried and stored under its id. They stay
    // disabled until the header has one.
    TBServisHareket->setEnabled(acik);
    TBEkler->setEnabled(acik);
}

void TFrmTServisFormu::duzenlemeAcik(bool acik)
{
    // Switches only these controls; for a read only opening fnkTServisFormFrm also sets both
    // datasets read only.
    BTNCariDegistir->setEnabled(acik);
    PNLAnaButton->setEnabled(acik);
    BTNKaydetForm->setEnabled(acik);
}

int TFrmTServisFormu::fnkTServisFormFrm(int iTServisID, int iCariID, int iPersonelID, int iPeriyodID,
                                        TTServisFormuFrm ServisFormuFrm)
{
    // Deleting isn't done here, so this mode returns before anything is opened or shown.
    if (ServisFormuFrm == TSFSilKayit)
        return 0;
    // The same form object can be opened again, and an earlier read only opening may have left
    // these controls disabled.
    duzenlemeAcik(true);
    // A form opened from a periodic plan doesn't offer the choice of account, plan or personnel.
    // FormClose shows the three again for the next opening.
    if (iPeriyodID > 0) {
        BTNCariDegistir->hide();
        PNLPeriyod->hide();
        PNLSorumluPersonel->hide();
    }
    const TBaglam b = AktifBaglam();
    // The mode asked for isn't necessarily the mode used: TServisModu decides from the context,
    // and everything below goes by m_mod. A failure ends the opening with 0.
    const auto mod = TServisModu(b, ServisFormuFrm);
    if (!SonucGoster(mod))
        return 0;
    m_mod = mod.deger;
    // Opened before any line can be added, because the new-line handler takes its depot from this
    // list.
    BTNAcDepoList();
    baslikAc(m_mod == TSFYeniEkle ? 0 : iTServisID);
    // A stored form with an account gets its pages at once. A new one has no record yet, so
    // cariID() is 0 and they stay off until an account is written.
    sayfalar(cariID() > 0);
    if (m_mod == TSFSaltOkunur) {
        duzenlemeAcik(false);
        AdoTServisFormu->setReadOnly(true);
        ADOStokHareket->setReadOnly(true);
    } else {
        // Set back explicitly, since the flags of a former read only opening would otherwise stay
        // on the datasets.
        AdoTServisFormu->setReadOnly(false);
        ADOStokHareket->setReadOnly(false);
    }
    if (m_mod == TSFYeniEkle) {
        AdoTServisFormu->append();
        TServisFormuYeni(*AdoTServisFormu, QDate::currentDate());
        // Ids of 0 or less mean that the caller gave none, and the field keeps what
        // TServisFormuYeni left in it.
        if (iPersonelID > 0)
            AdoTServisFormu->field(QStringLiteral("PersonelID")).setValue(iPersonelID);
        if (iPeriyodID > 0)
            AdoTServisFormu->field(QStringLiteral("BagliPeriyodID")).setValue(iPeriyodID);
        // The pages open only if the account could be written. With iCariID 0, or after a reported
        // failure, the user still has to choose one.
        if (iCariID > 0 && SonucGoster(TServisCariYaz(b, *AdoTServisFormu, iCariID)))
            sayfalar(true);
    }
    CBSeriNoSec->setEditText(AdoTServisFormu->value(QStringLiteral("ServisParcaSeriNo")).toString());
    LblPersAdi->setText(AdoTServisFormu->value(QStringLiteral("TTPersAdi")).toString());
    // Comes after the header is settled, because the line query is built from its account and form
    // ids.
    BTNAcStokHareket();
    showModal();
    // Read after the modal loop, so a form that was new on opening returns the id it got when
    // saved; an empty header returns 0.
    return servisID();
}

void TFrmTServisFormu::BTNAcDepoList()
{
    // Without KontrolData the list isn't opened here, and the new-line handler then has to manage
    // without a depot.
    if (KontrolData)
        KontrolData->fnkAcDepoListele(*AdoDepoList);
}

void TFrmTServisFormu::BTNAcStokHareket()
{
    const TBaglam b = AktifBaglam();
    ADOStokHareket->close();
    // Takes the ids the header has now. After a first save or a change of account the old query no
    // longer fits, which is why BaslikKaydet calls this again.
    ADOStokHareket->setQuery(TServisSatirSorgusu(b.onEk, b.tur, cariID(), servisID()));
    ADOStokHareket->setBaseTable(b.onEk + QStringLiteral("CariHareket"));
    SonucGoster(TFonkDB::Ac(b, *ADOStokHareket));
    // Called even when the opening failed; a set that isn't open gives a total of 0 and clears the
    // former form's amount.
    BTNBakiyeHesapla();
}

void TFrmTServisFormu::BTNBakiyeHesapla()
{
    // The stored lines' total, as the closing write-back stores it.
    double toplam = 0;
    if (ADOStokHareket->isOpen()) {
        // A missing Tutar column gives index -1, the loop then doesn't run and the total is 0.
        // Lines of 100 and 50.5 give 150.5, shown with two decimals in the user's locale.
        const int i = ADOStokHareket->fieldNames().indexOf(QStringLiteral("Tutar"));
        const int n = ADOStokHareket->recordCount();
        // Reading by row number leaves the grid's current line where it is, which matters because
        // this also runs right after a post.
        for (int r = 0; r < n && i >= 0; ++r)
            toplam += ADOStokHareket->valueAt(r, i).toDouble();
    }
    TT_NetTutar = toplam;
    LblNetTutar->setText(QLocale().toString(toplam, 'f', 2));
}

void TFrmTServisFormu::BTNAyarlariUygula()
{
    // Read on each show, so changed number formats take effect the next time the form opens.
    // Miktar has its own format; the amounts share one.
    const TProgramAyarlari& a = ProgramAyari();
    DBGCxStokHareket->setColumnFormat(QStringLiteral("Miktar"), a.EdtSayiFormatMiktar);
    for (const char* alan : {"BFiyat", "KDVTutar", "HSBAraToplam", "HSBKdvTutar", "HSBKdvDahilFiyat", "HSBIskontoTutar",
                             "HSBIskontoHaric", "HSBNetTutar", "HSBOTVTutar", "HSBOTVDahilTopFiyat"})
        DBGCxStokHareket->setColumnFormat(QLatin1String(alan), a.EdtSayiFormatTutar);
}

void TFrmTServisFormu::BTNPeriyodBul()
{
    // The plan's status comes with the periodic maintenance plans; the
    // panel shows the link meanwhile.
    const int plan = AdoTServisFormu->isOpen() && !AdoTServisFormu->isEmpty()
                         ? AdoTServisFormu->value(QStringLiteral("BagliPeriyodID")).toInt()
                         : 0;
    // Plan 12 shows as "Plan No : 12"; without a plan the text is emptied, so the number from a
    // former form doesn't remain.
    LblPeriyod->setText(plan > 0 ? QStringLiteral("Plan No : %1").arg(plan) : QString());
}

void TFrmTServisFormu::BTNPeriyodSecClick()
{
    BTNPeriyodBul();
}

bool TFrmTServisFormu::BaslikKaydet()
{
    if (saltOkunur() || !AdoTServisFormu->isOpen() || AdoTServisFormu->isEmpty())
        return false;
    // Taken before saving, to tell a stored form (id above 0) from a new one (0) if the save
    // fails.
    const int onceki = servisID();
    const TSonuc s = TServisFormuKaydet(AktifBaglam(), *AdoTServisFormu, iscilikKarti());
    if (!SonucGoster(s)) {
        // Nothing was written: the stored form comes back.
        if (onceki > 0)
            baslikAc(onceki);
        return false;
    }
    // Read again after the save, because a new form gets its id there, and before baslikAc closes
    // the set that holds it.
    const int id = servisID();
    baslikAc(id);
    sayfalar(cariID() > 0);
    // The lines are queried by account and form id, and both may have changed with the save: a new
    // form goes from 0 to its real id.
    BTNAcStokHareket();
    return true;
}

// Brings the form into a state where a line can be appended: account chosen, open line posted,
// header stored, lines reopened under the current ids. False stops the command; the reason was
// then a missing account, a refused post or a failed save.
bool TFrmTServisFormu::satirKomutuOncesi()
{
    if (cariID() <= 0) {
        Dialogs::message(QStringLiteral("Cari Seçilmemiş"));
        return false;
    }
    // Must come before the header save, since BaslikKaydet closes and reopens the line set and a
    // line still being typed would be lost.
    if (ADOStokHareket->isEditing() && !ADOStokHareket->post())
        return false;
    if (AdoTServisFormu->isEditing() && !BaslikKaydet())
        return false;
    BTNAcStokHareket();
    return true;
}

void TFrmTServisFormu::BTNCariDegistirClick()
{
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    // The selection counts only if it was confirmed and its dataset is there, open and not empty;
    // the calls below read its current record.
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || !secim.ADOCariSec->isOpen() || secim.ADOCariSec->isEmpty())
        return;
    if (!SonucGoster(TServisCariYaz(AktifBaglam(), *AdoTServisFormu, secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger())))
        return;
    // The header already carries the new account here, so beforePost hands that id to the line.
    // Posting comes first because BaslikKaydet reopens the lines.
    if (ADOStokHareket->isEditing())
        ADOStokHareket->post();
    if (BaslikKaydet())
        sayfalar(true);
}

void TFrmTServisFormu::BTNOtoKodVerClick()
{
    if (saltOkunur())
        return;
    // With this setting on, a number is given only to an empty field and an existing one is kept;
    // with it off, the button replaces the number each time.
    if (ProgramAyari().CBKodBolumuBossaKodVer && !AdoTServisFormu->value(QStringLiteral("EvrakNo")).toString().isEmpty())
        return;
    const TNumaralama::KodSonucu k = TNumaralama::KodVer(AktifBaglam(), QStringLiteral("TServisFormu"), true);
    if (!SonucGoster(k))
        return;
    // A record already in edit or insert goes on as it is; edit() is needed only when the header
    // is just being browsed.
    if (!AdoTServisFormu->isEditing())
        AdoTServisFormu->edit();
    AdoTServisFormu->field(QStringLiteral("EvrakNo")).setValue(k.deger);
    focusNextChild();
}

void TFrmTServisFormu::BTNParcaSecClick()
{
    Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    // The dataset belongs to the selection service and isn't freed here. Null, closed or empty all
    // count as nothing chosen.
    if (!kart || !kart->isOpen() || kart->isEmpty())
        return;
    if (!AdoTServisFormu->isEditing())
        AdoTServisFormu->edit();
    AdoTServisFormu->field(QStringLiteral("ServisParcaAdi")).setValue(kart->field(QStringLiteral("StokAdi")).value());
    AdoTServisFormu->field(QStringLiteral("ServisParcaUrunNo")).setValue(kart->field(QStringLiteral("StokKoduTXT")).value());
    // The chosen card may come without this column, so it is looked up first; if it is absent, the
    // detail memo keeps its text.
    if (vn::db::Field* f = kart->findField(QStringLiteral("Aciklama")))
        AdoTServisFormu->field(QStringLiteral("ServisParcaAyrinti")).setValue(f->value());
}

void TFrmTServisFormu::BTNPersonelSecClick()
{
    const TCariKartSecimi secim = Servis::FrmPersKartSecGoster();
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || !secim.ADOCariSec->isOpen() || secim.ADOCariSec->isEmpty())
        return;
    if (!AdoTServisFormu->isEditing())
        AdoTServisFormu->edit();
    const QString ad = secim.ADOCariSec->field(QStringLiteral("Unvan")).asString();
    // The personnel selection returns the same structure as the account selection, so the person's
    // id is read from its CariID field.
    AdoTServisFormu->field(QStringLiteral("PersonelID")).setValue(secim.ADOCariSec->field(QStringLiteral("CariID")).value());
    AdoTServisFormu->field(QStringLiteral("PersAdi")).setValue(ad);
    // A plain label, not bound to the header, so it has to follow the field by hand.
    LblPersAdi->setText(ad);
}

void TFrmTServisFormu::CBSeriNoSecValidate()
{
    const QString seri = CBSeriNoSec->currentText().trimmed();
    // Blank text isn't written to the header. The test also covers the signal that comes when
    // focus leaves the box on a read only or closed form.
    if (seri.isEmpty() || saltOkunur() || !AdoTServisFormu->isOpen() || AdoTServisFormu->isEmpty())
        return;
    if (!AdoTServisFormu->isEditing())
        AdoTServisFormu->edit();
    AdoTServisFormu->field(QStringLiteral("ServisParcaSeriNo")).setValue(seri);
    // The serial number is stored by now, so without both lookups it is still kept and only the
    // search for its part and account is left out.
    if (!Servis::fnkSeriNoStokKartBul.kurulu() || !Servis::fnkSeriNoCariKartBul.kurulu())
        return;
    Servis::fnkSeriNoStokKartBul(seri, *AdoStokBul);
    Servis::fnkSeriNoCariKartBul(seri, *AdoCariBul);
    // True opens the pages, as after choosing an account by hand; the header itself is still in
    // edit and is stored later.
    if (TServisSeriNoYaz(*AdoTServisFormu, *AdoStokBul, *AdoCariBul))
        sayfalar(true);
}

void TFrmTServisFormu::BTNServisEkleClick()
{
    // Runs before the selection window, so a changed header is saved even if the user then chooses
    // nothing.
    if (!satirKomutuOncesi())
        return;
    Dataset* kart = Servis::fnkTServisKartSec();
    if (!kart || !kart->isOpen() || kart->isEmpty())
        return;
    if (!ADOStokHareket->append())
        return;
    // append() has already run the new-line handler, so the card's values go over the defaults.
    // Price, VAT flag and VAT rate are taken from the same card so that they fit together. The
    // line stays unposted for the user to complete.
    ADOStokHareket->field(QStringLiteral("StokID")).setValue(kart->field(QStringLiteral("StokID")).value());
    ADOStokHareket->field(QStringLiteral("StokAdi")).setValue(kart->field(QStringLiteral("StokAdi")).value());
    ADOStokHareket->field(QStringLiteral("BFiyat")).setValue(kart->field(QStringLiteral("SatisFiyat1")).value());
    ADOStokHareket->field(QStringLiteral("KdvDahil")).setValue(kart->field(QStringLiteral("KDVDahilSatisFiyat")).value());
    ADOStokHareket->field(QStringLiteral("KDVOran")).setValue(kart->field(QStringLiteral("KDVOran")).value());
}

void TFrmTServisFormu::BTNStokEkleClick()
{
    if (!satirKomutuOncesi())
        return;
    Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    if (!kart || !kart->isOpen() || kart->isEmpty())
        return;
    if (!ADOStokHareket->append())
        return;
    const int stokID = kart->field(QStringLiteral("StokID")).asInteger();
    for (const char* alan : {"StokID", "Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
        if (vn::db::Field* f = kart->findField(QLatin1String(alan)))
            ADOStokHareket->field(QLatin1String(alan)).setValue(f->value());
    // The price isn't copied from the card here, unlike for a service: it is filled in from
    // account and stock id together. A failure is reported, but the line stays open for editing.
    if (fonkStok)
        SonucGoster(fonkStok->FnkAktarBFiyatIskonto(cariID(), stokID, *ADOStokHareket));
}

void TFrmTServisFormu::BTNHarKaydetClick()
{
    if (!ADOStokHareket->isOpen() || ADOStokHareket->isEmpty())
        return;
    // Put into edit even if nothing was typed, so that post goes through beforePost and the line
    // is worked out again with the present header and settings.
    if (!ADOStokHareket->isEditing())
        ADOStokHareket->edit();
    ADOStokHareket->post();
}

void TFrmTServisFormu::BTNHarSilClick()
{
    if (!ADOStokHareket->isOpen() || ADOStokHareket->isEmpty())
        return;
    if (!Dialogs::yesNo(QString(), QStringLiteral("Hareket silinsin mi?")))
        return;
    // A line still being inserted isn't stored yet, so cancelling it is enough; a stored one, also
    // when in edit, is removed.
    if (ADOStokHareket->state() == vn::db::DatasetState::Insert) {
        ADOStokHareket->cancel();
    } else {
        ADOStokHareket->remove();
    }
    // The afterPost handler doesn't cover a cancel or a removal, so the total is refreshed here.
    BTNBakiyeHesapla();
}

void TFrmTServisFormu::BTNKaydetFormClick()
{
    if (saltOkunur())
        return;
    // The facts for the check are collected before anything is posted, so a refusal leaves the
    // typed line and the header as they were.
    const bool teslim = AdoTServisFormu->value(QStringLiteral("TeslimEdildi")).toBool();
    const bool tarihBos = AdoTServisFormu->field(QStringLiteral("TeslimTarihi")).isNull();
    const int satir = ADOStokHareket->isOpen() ? ADOStokHareket->recordCount() : 0;
    const TServisKaydetDurumu d = TServisKaydetDenetle(cariID(), satir, teslim, tarihBos);
    switch (d) {
    case TServisKaydetDurumu::CariYok:
        Dialogs::message(TServisKaydetMesaji(d));
        return;
    case TServisKaydetDurumu::SatirYok:
        Dialogs::message(TServisKaydetMesaji(d));
        // Turns to the line page, so the user lands where the missing line is added.
        PgcAlt->setCurrentWidget(TBServisHareket);
        return;
    case TServisKaydetDurumu::TeslimTarihiYok:
        if (FrmUyariVer)
            FrmUyariVer->UyariVerBalon(EdtTeslimTarihi, TServisKaydetMesaji(d), 5000, QStringLiteral("Uyarı"));
        return;
    case TServisKaydetDurumu::Tamam:
        break;
    }
    // The line goes first because BaslikKaydet reopens the line set. If either step fails, the
    // form stays open with the message already shown.
    if (ADOStokHareket->isEditing() && !ADOStokHareket->post())
        return;
    if (!BaslikKaydet())
        return;
    close();
}

void TFrmTServisFormu::BTNKapatClick()
{
    // Closing this way drops unsaved header changes. A new form that was never saved loses its
    // record, and with no account left BTNUpdateTServis returns at once.
    if (AdoTServisFormu->isEditing())
        AdoTServisFormu->cancel();
    // A line being typed (a part just added) is kept: the close steps post it
    // with the total. Read only, nothing is written, so it is dropped.
    if (saltOkunur() && ADOStokHareket->isEditing())
        ADOStokHareket->cancel();
    close();
}

void TFrmTServisFormu::BTNUpdateTServis()
{
    // Read only: nothing is written, on closing neither.
    if (saltOkunur() || cariID() <= 0)
        return;
    // The line is posted before the header is saved, as in BTNKaydetFormClick, because the save
    // reopens the lines.
    if (ADOStokHareket->isEditing())
        ADOStokHareket->post();
    // BTNKapatClick has already cancelled header edits, so this is for a form closed in another
    // way. If the save fails, the closing write-back is left out.
    if (AdoTServisFormu->isEditing() && !BaslikKaydet())
        return;
    // Comes last, so the write-back sees the line and header just stored.
    SonucGoster(TServisFormuKapat(AktifBaglam(), servisID()));
}

void TFrmTServisFormu::FormShow()
{
    PgcAlt->setCurrentWidget(TBServisHareket);
    BTNAyarlariUygula();
    // The saved layout is loaded after the number formats are set and before the edit mode is
    // chosen. FormClose saves under the same file name, and the two names must stay equal.
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, QStringLiteral("cxTServisFormu1.ini"), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*DBGCxStokHareket, saltOkunur() ? ITSaltOkunur : ITSadeceDuzelt);
}

void TFrmTServisFormu::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, QStringLiteral("cxTServisFormu1.ini"), QStringLiteral("KAYDET"));
    // Undoes the hiding done for a form opened from a periodic plan; otherwise the next ordinary
    // opening would lack these controls.
    BTNCariDegistir->show();
    PNLPeriyod->show();
    PNLSorumluPersonel->show();
    BTNUpdateTServis();
}
