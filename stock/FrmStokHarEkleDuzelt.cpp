/*
 * Adds, edits, shows or deletes one stock movement in a modal form. FnkStokHareketIslem() opens
 * the row in AdoHareket for the mode in Mod, and the bound boxes edit that dataset directly while
 * its calculated fields keep the totals. Card, account, depot, unit and document number are put
 * into the same row by their own handlers, which first ask kayitMumkun() and switch the row to
 * edit state where needed. Saving goes through kaydet(), from the button or from the question in
 * FormCloseQuery(), and closing with changes left over cancels them.
 */
#include "stock/FrmStokHarEkleDuzelt.h"
#include "core/Baglam.h"
#include "core/ui/Fonk.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"

#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "core/ui/KontrolData.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/StokBirimKutusu.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIncrementalCombo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "stock/StokHareketKurali.h"

#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmStokHarEkleDuzelt* FrmStokHarEkleDuzelt = nullptr;

using vn::db::Dataset;
using vn::db::DataType;
using vn::ui::Dialogs;

namespace {

// Calculated columns, filled by StokSatirHesapla() through onCalcFields. The read-only boxes for
// net total, VAT and discount are bound to three of them.
const char* const kShdHesapAlanlari[] = {"HSBAraToplam",   "HSBKdvTutar",  "HSBKdvDahilFiyat",    "HSBIskontoTutar",
                                         "HSBIskontoHaric", "HSBNetTutar", "HSBOTVTutar", "HSBOTVDahilTopFiyat",
                                         "HSBTevkifatTutar", "HSBOIVTutar"};

}  // namespace

// Builds in a fixed order: datasets, bound boxes, pages, signals. The boxes bind to AdoHareket and
// the pages take in the boxes, so each part needs the one before it.
TFrmStokHarEkleDuzelt::TFrmStokHarEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokHarEkleDuzelt"));
    setWindowTitle(QStringLiteral("Stok Alış / Satış"));
    AdoHareket = new Dataset(AnaBaglanti(), this);
    AdoDepo = new Dataset(AnaBaglanti(), this);
    AdoCari = new Dataset(AnaBaglanti(), this);
    // The calculated fields are declared before any query is opened on the dataset and stay for
    // the life of the form, while the query changes with each call.
    for (const char* alan : kShdHesapAlanlari)
        AdoHareket->addCalculatedField(QLatin1String(alan), DataType::Float);
    AdoHareket->onCalcFields = [](Dataset& ds) { fonkStok->StokSatirHesapla(ds, TStokSatirSecenek::TamBicim()); };

    const auto metin = [this](const char* ad, const char* alan, int uzunluk) {
        auto* e = vn::ui::named<vn::ui::DbEdit>(this, ad);
        e->bind(AdoHareket, QLatin1String(alan));
        e->setMaxLength(uzunluk);
        return e;
    };
    // Quantities and money use separate display formats from the settings; miktar selects the
    // quantity one. EdtMiktar alone asks for it.
    const auto tutar = [this](const char* ad, const char* alan, bool miktar = false) {
        auto* e = vn::ui::named<vn::ui::DbAmountEdit>(this, ad);
        e->bind(AdoHareket, QLatin1String(alan));
        e->setDisplayFormat(miktar ? ProgramAyari().EdtSayiFormatMiktar : ProgramAyari().EdtSayiFormatTutar);
        return e;
    };

    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblUnvan->setFont(kalin);
    RGIslemKodu = vn::ui::named<vn::ui::DbRadioGroup>(this, "RGIslemKodu", QStringLiteral("İŞLEM TÜRÜ"));
    // The order matters: sale first and purchase second match IslemKodu 0 and 1, as the price
    // prompt in stock/FrmStokFiyatGuncelleSor.cpp reads them.
    RGIslemKodu->setItems({QStringLiteral("STOK SATIŞI"), QStringLiteral("STOK ALIŞI")});
    RGIslemKodu->setColumns(2);
    RGIslemKodu->bind(AdoHareket, QStringLiteral("IslemKodu"));
    EdtEvrakNo = metin("EdtEvrakNo", "EvrakNo", 70);
    BTNOtoKod = vn::ui::named<QPushButton>(this, "BTNOtoKod", QStringLiteral("Oto.Kod Ver"));
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(AdoHareket, QStringLiteral("Tarih"));
    EdtStokKodu = metin("EdtStokKodu", "StokKoduTXT", 100);
    EdtBarkod = metin("EdtBarkod", "Barkod", 100);
    EdtStokAdi = vn::ui::named<vn::ui::DbIncrementalCombo>(this, "EdtStokAdi");
    EdtStokAdi->bind(AdoHareket, QStringLiteral("StokAdi"));
    EdtStokAdi->lineEdit()->setMaxLength(225);
    BTNStokSec = vn::ui::named<QPushButton>(this, "BTNStokSec", QStringLiteral("Stok Seçin"));
    BTNCariDegistir = vn::ui::named<QPushButton>(this, "BTNCariDegistir", QStringLiteral("Cari Değiştir"));
    CmbDepo = vn::ui::named<QComboBox>(this, "CmbDepo");
    // Not bound to the dataset, unlike the other boxes around it. The depot and unit boxes are set
    // by hand in FnkStokHareketIslem(), and their choices are written to the row by the handlers
    // connected below.
    CmbBirim = vn::ui::named<QComboBox>(this, "CmbBirim");
    CmbBirim->setEditable(true);
    EdtMiktar = tutar("EdtMiktar", "Miktar", true);
    EdtBFiyat = tutar("EdtBFiyat", "BFiyat");
    EdtNetTutar = tutar("EdtNetTutar", "HSBNetTutar");
    EdtNetTutar->setReadOnly(true);
    EdtAciklama = metin("EdtAciklama", "Aciklama", 225);
    CBKdvDahil = vn::ui::named<vn::ui::DbCheckBox>(this, "CBKdvDahil", QStringLiteral("Birim Fiyata KDV Dahil"));
    CBKdvDahil->bind(AdoHareket, QStringLiteral("KdvDahil"));
    EdtKDVOran = tutar("EdtKDVOran", "KDVOran");
    EdtKdvTutar = tutar("EdtKdvTutar", "HSBKdvTutar");
    EdtKdvTutar->setReadOnly(true);
    for (int i = 0; i < 5; ++i) {
        // Box and column numbers start at 1, the array at 0: EdtIskOran[0] is the box EdtIskOran1
        // on the column IskOran1.
        const QByteArray ad = "EdtIskOran" + QByteArray::number(i + 1);
        const QByteArray alan = "IskOran" + QByteArray::number(i + 1);
        EdtIskOran[i] = tutar(ad.constData(), alan.constData());
    }
    EdtIskontoTutar = tutar("EdtIskontoTutar", "HSBIskontoTutar");
    EdtIskontoTutar->setReadOnly(true);
    EdtEkAciklama1 = metin("EdtEkAciklama1", "EkAciklama1", 225);
    EdtEkAciklama2 = metin("EdtEkAciklama2", "EkAciklama2", 225);
    EdtVadeTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtVadeTarihi");
    EdtVadeTarihi->bind(AdoHareket, QStringLiteral("VadeTarihi"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İPTAL (Esc)"));

    // ---- "STOK Alış / Satış Bilgileri"
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    // Adding a box to a page's layout makes the page its parent. Disabling PageControl1 therefore
    // locks the boxes on both pages in one step.
    auto* bilgi = new QWidget(PageControl1);
    auto* g = new QGridLayout(bilgi);
    int r = 0;
    g->addWidget(RGIslemKodu, r++, 0, 1, 4);
    // Places one labelled row and moves r on. The box spans columns 1 to 3, or 1 and 2 when an
    // extra widget takes column 3.
    const auto satir = [&](const QString& etiket, QWidget* w, QWidget* ek = nullptr) {
        g->addWidget(new QLabel(etiket, bilgi), r, 0);
        g->addWidget(w, r, 1, 1, ek ? 2 : 3);
        if (ek)
            g->addWidget(ek, r, 3);
        ++r;
    };
    satir(QStringLiteral("Evrak No :"), EdtEvrakNo, BTNOtoKod);
    satir(QStringLiteral("Tarih :"), EdtTarih);
    satir(QStringLiteral("Stok Kodu :"), EdtStokKodu, BTNStokSec);
    satir(QStringLiteral("Barkod :"), EdtBarkod);
    satir(QStringLiteral("Stok Adı :"), EdtStokAdi);
    satir(QStringLiteral("Depo Seçin :"), CmbDepo);
    satir(QStringLiteral("Miktar :"), EdtMiktar, CmbBirim);
    satir(QStringLiteral("Birim Fiyat :"), EdtBFiyat);
    satir(QStringLiteral("Toplam Tutar :"), EdtNetTutar);
    satir(QStringLiteral("Açıklama :"), EdtAciklama);
    // The radio group takes row 0 and the ten calls above rows 1 to 10, so r is 11 here. That
    // empty row absorbs the spare height and keeps the boxes together at the top.
    g->setRowStretch(r, 1);
    PageControl1->addTab(bilgi, QStringLiteral("STOK Alış / Satış Bilgileri"));

    // ---- "Ek Seçenekler"
    auto* ek = new QWidget(PageControl1);
    auto* f = new QFormLayout(ek);
    f->addRow(QString(), CBKdvDahil);
    f->addRow(QStringLiteral("KDV % :"), EdtKDVOran);
    f->addRow(QStringLiteral("KDV Tutarı :"), EdtKdvTutar);
    for (int i = 0; i < 5; ++i)
        f->addRow(QStringLiteral("%1.İskonto % :").arg(i + 1), EdtIskOran[i]);
    f->addRow(QStringLiteral("İskonto Tutarı :"), EdtIskontoTutar);
    f->addRow(QStringLiteral("1.Ek Açıklama :"), EdtEkAciklama1);
    f->addRow(QStringLiteral("2.Ek Açıklama :"), EdtEkAciklama2);
    f->addRow(QStringLiteral("Vade Tarihi :"), EdtVadeTarihi);
    PageControl1->addTab(ek, QStringLiteral("Ek Seçenekler"));

    // ---- the delete panel
    PnlSilme = vn::ui::named<QFrame>(this, "PnlSilme");
    PnlSilme->setFrameShape(QFrame::StyledPanel);
    auto* sl = new QVBoxLayout(PnlSilme);
    auto* silBaslik = new QLabel(QStringLiteral("STOK HAREKETİ SİLME İŞLEMİ"), PnlSilme);
    silBaslik->setFont(kalin);
    sl->addWidget(silBaslik);
    sl->addWidget(new QLabel(QStringLiteral("Stok Hareket işlemini silmek istediğinizden emin misiniz?"), PnlSilme));
    BTNSil = vn::ui::named<QPushButton>(PnlSilme, "BTNSil", QStringLiteral("Stok Alış/Satış SİL"));
    BTNSilIptal = vn::ui::named<QPushButton>(PnlSilme, "BTNSilIptal", QStringLiteral("İptal"));
    auto* sd = new QHBoxLayout;
    sd->addStretch();
    sd->addWidget(BTNSil);
    sd->addWidget(BTNSilIptal);
    sl->addLayout(sd);
    PnlSilme->hide();

    auto* ust = new QHBoxLayout;
    ust->addWidget(LblUnvan, 1);
    ust->addWidget(BTNCariDegistir);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNIptal);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(PnlSilme);
    l->addWidget(PageControl1, 1);
    l->addLayout(dugmeler);
    resize(620, 520);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNKaydetClick);
    connect(BTNIptal, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNIptalClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNSilClick);
    connect(BTNSilIptal, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNIptalClick);
    connect(BTNStokSec, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNStokSecClick);
    connect(BTNCariDegistir, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNCariDegistirClick);
    connect(BTNOtoKod, &QPushButton::clicked, this, &TFrmStokHarEkleDuzelt::BTNOtoKodClick);
    connect(CmbDepo, &QComboBox::activated, this, &TFrmStokHarEkleDuzelt::CmbDepoSecildi);
    // textActivated and activated come from the user's choice only, so filling the boxes and
    // setting their start values in FnkStokHareketIslem() does not put the row into edit state.
    connect(CmbBirim, &QComboBox::textActivated, this, [this](const QString& birim) {
        if (!kayitMumkun() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
            return;
        if (!AdoHareket->isEditing())
            AdoHareket->edit();
        AdoHareket->field(QStringLiteral("StokBirim")).setValue(birim);
    });
    // Looks up a code or barcode once the user has finished typing it. isModified() is true only
    // after typing, not after the dataset filled the box, and clearing it afterwards keeps a later
    // editingFinished from searching the same text again. alan is a string literal, so the
    // captured pointer stays valid after the constructor.
    const auto bul = [this](vn::ui::DbEdit* e, const char* alan) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, alan] {
            if (e->isModified())
                StokAlaniBul(QLatin1String(alan), e->text());
            e->setModified(false);
        });
    };
    bul(EdtStokKodu, "StokKoduTXT");
    bul(EdtBarkod, "Barkod");
    // Typing or opening the list shows the matching card names; a chosen or
    // typed name is looked up as the code and barcode are.
    connect(EdtStokAdi, &vn::ui::DbIncrementalCombo::rowsWanted, this, [this](const QString& metin) {
        // The cursor position is taken before the list is refilled and put back after it, so that
        // the user can go on typing in the middle of a name.
        const int imlec = EdtStokAdi->lineEdit()->cursorPosition();
        KontrolData->fnkComboBoxStokKart(EdtStokAdi, QStringLiteral("StokAdi"), DataType::String,
                                         QStringLiteral("StokID"), metin);
        EdtStokAdi->lineEdit()->setCursorPosition(imlec);
    });
    connect(EdtStokAdi, &vn::ui::DbIncrementalCombo::accepted, this, [this](const QString& metin) {
        // Accepting the name the row already has starts no new search, which could otherwise
        // replace the line's card data.
        if (metin != AdoHareket->field(QStringLiteral("StokAdi")).asString())
            StokAlaniBul(QStringLiteral("StokAdi"), metin);
    });
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
    // The keys work whatever buttons are disabled, so the handlers behind them check the mode
    // themselves.
    addKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] { BTNOtoKodClick(); });
}

// Runs the whole dialog and returns CariHareketID, or 0 when the user lacks the right, no account
// is chosen, the query fails or no stored row is left. An existing row gives its id even if it was
// closed unchanged, so a nonzero result does not prove a save. The depot argument is not used.
int TFrmStokHarEkleDuzelt::FnkStokHareketIslem(int iHareketID, int iCariID, int iStokID, int /*iDepoID*/,
                                               TStokHareketGirForm StokHareketGirForm)
{
    // A user with this right set to read-only is turned away entirely, also from the modes that
    // only show a row.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStokHareket")) == QLatin1String("SALTOKUNUR")) {
        Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return 0;
    }
    Mod = StokHareketGirForm;
    const bool yeni = Mod == SHGYeniEkle;
    KontrolData->fnkAcDepoListele(*AdoDepo);
    CmbDepo->clear();
    // The entries follow the row order of AdoDepo, which CmbDepoSecildi() relies on to find the
    // record. If the list could not be opened, the box stays empty.
    for (int r = 0; AdoDepo->isOpen() && r < AdoDepo->rowCount(); ++r)
        CmbDepo->addItem(AdoDepo->valueAt(r, AdoDepo->field(QStringLiteral("DepoAdi")).index()).toString());
    if (AdoDepo->isOpen())
        AdoDepo->first();

    int cariID = iCariID;
    // Without an account from the caller the user must pick one, whatever the mode. Cancelling the
    // picker leaves 0 and ends the call before the movement is opened.
    if (cariID == 0) {
        Dialogs::message(QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Firma (Cari Hesap Kartı)nı seçin"));
        const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
        if (s.CBCariSecimOK && s.ADOCariSec)
            cariID = s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
    }
    if (cariID == 0)
        return 0;

    const TBaglam b = AktifBaglam();
    AdoHareket->close();
    AdoHareket->setQuery(TStokHareketSQL::HareketSQL(b.onEk, iHareketID, cariID, iStokID, yeni));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoHareket)))
        return 0;
    // An existing row shows its own account, a new one the chosen account.
    cariYukle(yeni || AdoHareket->isEmpty() ? cariID : AdoHareket->field(QStringLiteral("CariID")).asInteger());

    // Title and buttons stand outside the pages, so the account and save buttons are locked one by
    // one. Cancel stays usable in every mode.
    const bool kilitli = Mod == SHGSaltOkunur || Mod == SHGSilKayit;
    PageControl1->setEnabled(!kilitli);
    BTNCariDegistir->setEnabled(!kilitli);
    BTNKaydet->setEnabled(!kilitli);
    PnlSilme->setVisible(Mod == SHGSilKayit);

    if (yeni) {
        // The defaults go in before the card, because kartKoy() reads CariID from the row.
        AdoHareket->append();
        YeniStokHareketDegerleri(*AdoHareket, cariID, AdoDepo);
        if (iStokID > 0) {
            // The dataset lives only for this block; kartKoy() has copied what the row needs by
            // the time it is destroyed. A missing card leaves the new row with its defaults.
            Dataset kart;
            kart.setQuery(TfonkStok::StokKartSorgusu(b.tur, b.onEk, iStokID));
            if (SonucGoster(TFonkDB::Ac(b, kart)) && !kart.isEmpty())
                kartKoy(kart);
        }
    }
    // A depot name that is not in the list gives index -1, which shows the box without a
    // selection.
    CmbDepo->setCurrentIndex(CmbDepo->findText(AdoHareket->isEmpty()
                                                   ? QString()
                                                   : AdoHareket->field(QStringLiteral("DepoAdi")).asString()));
    StokBirimListesiDoldur(CmbBirim);
    CmbBirim->setCurrentText(AdoHareket->isEmpty() ? QString() : AdoHareket->field(QStringLiteral("StokBirim")).asString());
    PageControl1->setCurrentIndex(0);
    // The form is reused, and a successful save left this true. Without the reset the next closing
    // would skip the question about unsaved changes.
    m_kapatiliyor = false;
    showModal();
    // A row still in edit state has not been stored, so its id is not handed out.
    return AdoHareket->isOpen() && !AdoHareket->isEmpty() && !AdoHareket->isEditing()
               ? AdoHareket->field(QStringLiteral("CariHareketID")).asInteger()
               : 0;
}

// Loads the account into AdoCari and shows its title. If the account cannot be read the label is
// emptied, so that the former title does not stand over another row.
void TFrmStokHarEkleDuzelt::cariYukle(int cariID)
{
    const TBaglam b = AktifBaglam();
    AdoCari->close();
    AdoCari->setQuery(TStokHareketSQL::CariSQL(b.onEk, cariID));
    SonucGoster(TFonkDB::Ac(b, *AdoCari));
    LblUnvan->setText(AdoCari->isOpen() && !AdoCari->isEmpty() ? AdoCari->field(QStringLiteral("Unvan")).asString()
                                                               : QString());
}

// Puts a card into the current row, then passes the row with its account and the card's id to
// FnkAktarBFiyatIskonto(). The account must be in the row before this is called. An error in the
// second step is shown, but the card data stays in the row.
void TFrmStokHarEkleDuzelt::kartKoy(Dataset& kart)
{
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    StokKartiniSatiraKoy(*AdoHareket, kart);
    SonucGoster(fonkStok->FnkAktarBFiyatIskonto(AdoHareket->field(QStringLiteral("CariID")).asInteger(),
                                    kart.field(QStringLiteral("StokID")).asInteger(), *AdoHareket));
}

// Common end of the code, barcode and name searches; alan names the card column to match. Blank
// text is ignored, so emptying a box does not open a search.
void TFrmStokHarEkleDuzelt::StokAlaniBul(const QString& alan, const QString& metin)
{
    if (!kayitMumkun() || !AdoHareket->isOpen() || AdoHareket->isEmpty() || metin.trimmed().isEmpty())
        return;
    StokBulVeyaSec(alan, metin, QStringLiteral("STOKHAREKET"), *AdoHareket);
}

void TFrmStokHarEkleDuzelt::BTNStokSecClick()
{
    if (!kayitMumkun() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    // No card returned means the picker was left without a choice, and the row stays as it is.
    if (Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi")))
        kartKoy(*kart);
}

void TFrmStokHarEkleDuzelt::BTNCariDegistirClick()
{
    if (!kayitMumkun() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    if (!Dialogs::yesNo(QStringLiteral("CARİ DEĞİŞTİR"),
                        QStringLiteral("Firma (Cari Hesap Kartı)nı Değiştirmek İstiyor musunuz? ")))
        return;
    // The edit state begins only after an account was really chosen, so a cancelled picker leaves
    // the row unchanged and closing asks nothing.
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec)
        return;
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    const int cariID = s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
    AdoHareket->field(QStringLiteral("CariID")).setValue(cariID);
    AdoHareket->field(QStringLiteral("HSB_Unvan")).setValue(s.ADOCariSec->field(QStringLiteral("Unvan")).value());
    // The row now has the new id, but AdoCari and the title label still show the old account until
    // this call.
    cariYukle(cariID);
}

void TFrmStokHarEkleDuzelt::CmbDepoSecildi(int index)
{
    if (!kayitMumkun() || index < 0 || !AdoDepo->isOpen() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    // Box entries count from 0 and records from 1: the third depot has index 2 and is record 3.
    // This holds only while the box and AdoDepo are filled together.
    AdoDepo->setRecNo(index + 1);
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    const QVariant ad = AdoDepo->field(QStringLiteral("DepoAdi")).value();
    // Id and names are written together from the same record, so that the row cannot show one
    // depot and store another.
    AdoHareket->field(QStringLiteral("DepoID")).setValue(AdoDepo->field(QStringLiteral("DepoID")).value());
    AdoHareket->field(QStringLiteral("DepoAdi")).setValue(ad);
    AdoHareket->field(QStringLiteral("HSB_DepoAdi")).setValue(ad);
}

void TFrmStokHarEkleDuzelt::BTNOtoKodClick()
{
    if (!kayitMumkun() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    // With this setting on, a code is given only to an empty box; a number already typed is kept.
    // With it off, each call replaces the number.
    if (ProgramAyari().CBKodBolumuBossaKodVer && !EdtEvrakNo->text().trimmed().isEmpty())
        return;
    bool tamam = false;
    const QString kod = Fonk->OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true, &tamam);
    // The row is touched only after a code was really obtained, so a failure keeps the old number
    // and starts no edit.
    if (!tamam)
        return;
    if (!AdoHareket->isEditing())
        AdoHareket->edit();
    AdoHareket->field(QStringLiteral("EvrakNo")).setValue(kod);
}

bool TFrmStokHarEkleDuzelt::kaydet()
{
    // Read-only and delete modes store nothing, whatever the keyboard did.
    if (!kayitMumkun() || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return false;
    // An error is shown by SonucGoster() and gives false, which keeps the form open when the save
    // came from BTNKaydetClick().
    return SonucGoster(StokHareketKaydet(AktifBaglam(), *AdoHareket));
}

void TFrmStokHarEkleDuzelt::BTNKaydetClick()
{
    if (kaydet()) {
        // Set before closing, because the close itself asks FormCloseQuery(), which would
        // otherwise look at the edit state again.
        m_kapatiliyor = true;
        closeWithResult(vn::ui::mrOk);
    }
}

void TFrmStokHarEkleDuzelt::BTNIptalClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmStokHarEkleDuzelt::BTNSilClick()
{
    // Checked here as well as by the panel's visibility: only delete mode may remove a row.
    if (Mod != SHGSilKayit || !AdoHareket->isOpen() || AdoHareket->isEmpty())
        return;
    const int id = AdoHareket->field(QStringLiteral("CariHareketID")).asInteger();
    const TDegerSonuc<int> s = StokHareketSil(AktifBaglam(), id, QDateTime::currentDateTime());
    // A call that succeeds with 0 as its result leaves the form open, like an error does; only a
    // positive result counts as done.
    if (SonucGoster(s) && s.deger > 0)
        closeWithResult(vn::ui::mrOk);
}

// Lets the form close in every case but first settles a pending edit. After "yes" the row is
// saved; whatever is still in edit state after that, including an answer of "no", is cancelled so
// that the next call does not start on a half-edited row.
bool TFrmStokHarEkleDuzelt::FormCloseQuery()
{
    if (m_kapatiliyor || !AdoHareket->isEditing())
        return true;
    if (kayitMumkun() &&
        Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")))
        kaydet();
    if (AdoHareket->isEditing())
        AdoHareket->cancel();
    return true;
}

void TFrmStokHarEkleDuzelt::FormClose()
{
    // Undoes the locks of delete and read-only mode on the reused form; the next call sets them
    // again for its own mode.
    PnlSilme->hide();
    PageControl1->setEnabled(true);
}
