/*
 * Edits one account card in a modal dialog whose card tabs share the dataset ADOCariKart. The
 * entry methods load the card through kartiAc, start a new record where asked, and wait in
 * gosterVeBekle, which returns the card's id. Kaydet stores the card, its special prices and the
 * password in one call to CariKartKaydet. Special prices and sub-accounts hang on a stored card,
 * so pending card changes are saved before either is added to. A sub-account is an ordinary card
 * whose AnaCariID holds the id of the card shown here.
 */
#include "accounts/FrmCariEkleDuzelt.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariKartKurali.h"
#include "accounts/CariKartPaneli.h"
#include "accounts/FrmCariAltHesapSec.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/KategoriKutusu.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmCariEkleDuzelt* FrmCariEkleDuzelt = nullptr;
// Both hooks are set from outside and may stay empty; BTNKaydetBorcAlacakClick skips an empty one.
// When both are set, both run, CariHareketEkle first.
std::function<void(int)> TFrmCariEkleDuzelt::CariHareketEkle;
std::function<void(int)> TFrmCariEkleDuzelt::CariHareketTek;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::named;

namespace {

// The title a new card starts with. FnkCariEkleParam writes iUnvan over it, even when iUnvan is
// empty.
const QString kYeniUnvan = QStringLiteral("YENİ KİŞİ/FİRMA ");

}  // namespace

TFrmCariEkleDuzelt::TFrmCariEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariEkleDuzelt"));
    setWindowTitle(QStringLiteral("Firma / Kişi Hesap Ekle / Düzelt"));
    resize(860, 600);

    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setObjectName(QStringLiteral("ADOCariKart"));
    ADOCariKart->setName(QStringLiteral("ADOCariKart"));
    KartAlanlari(*ADOCariKart);
    // Runs for each record that append() starts, so a new card has definite flags and amounts
    // before the user or FnkCariEkleParam fills in the rest.
    ADOCariKart->onNewRecord = [](Dataset& ds) {
        for (const char* alan : {"SikKullanilan", "EskiCari", "LimitUyariAktif"})
            ds.field(QLatin1String(alan)).setValue(false);
        ds.field(QStringLiteral("Unvan")).setValue(kYeniUnvan);
        for (const char* alan : {"MaxBakiye", "MinBakiye", "KesintiOran1", "KesintiOran2", "KesintiOran3",
                                 "KesintiOran4", "KesintiOran5"})
            ds.field(QLatin1String(alan)).setValue(0.0);
    };

    adoAltCariler = new Dataset(nullptr, this);
    adoAltCariler->setObjectName(QStringLiteral("adoAltCariler"));
    adoAltCariler->setName(QStringLiteral("adoAltCariler"));
    TCariKartArama::AlanlariTanimla(*adoAltCariler, CAAnaCari);

    Sayfalar = named<QTabWidget>(this, "Sayfalar");
    Bilgi = new TCariKartBilgiPaneli(TCariPanelTuru::Editor, Sayfalar);
    Bilgi->bagla(ADOCariKart);
    Ayarlar = new TCariAyarPaneli(TCariPanelTuru::Editor, Sayfalar);
    Ayarlar->bagla(ADOCariKart);
    OzelFiyat = new TCariOzelFiyatPaneli(Sayfalar);
    // Passed as a function, not a value: the panel outlives the card, and a new card has no id
    // until it is stored.
    OzelFiyat->CariID = [this] { return aktifCariID(); };
    OzelFiyat->CariUnvan = [this] {
        return ADOCariKart->isOpen() && !ADOCariKart->isEmpty() ? ADOCariKart->field(QStringLiteral("Unvan")).asString()
                                                                 : QString();
    };
    // The rows belong to a stored card: a card with changes is stored first.
    OzelFiyat->Oncesi = [this] { return !ADOCariKart->isEditing() || Kaydet(); };
    OzelFiyat->YeniEkleYuklesin = true;

    TabWeb = new QWidget(Sayfalar);
    TabWeb->setObjectName(QStringLiteral("TabWebAyarlari"));
    EdtKullaniciAdi = named<vn::ui::DbEdit>(TabWeb, "EdtKullaniciAdi");
    EdtKullaniciAdi->bind(ADOCariKart, QStringLiteral("KullaniciAdi"));
    // Not bound to the dataset, unlike the user name: Kaydet passes the text on as a separate
    // argument. It is cleared on loading, after a save and on closing, so that text typed for one
    // card cannot reach the next.
    EdtSifre = named<QLineEdit>(TabWeb, "EdtSifre");
    EdtSifre->setEchoMode(QLineEdit::Password);
    auto* web = new QGridLayout(TabWeb);
    web->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı :"), TabWeb), 0, 0);
    web->addWidget(EdtKullaniciAdi, 0, 1);
    web->addWidget(new QLabel(QStringLiteral("Şifre :"), TabWeb), 1, 0);
    web->addWidget(EdtSifre, 1, 1);
    web->setRowStretch(2, 1);

    TabAltCariler = new QWidget(Sayfalar);
    TabAltCariler->setObjectName(QStringLiteral("TabAltCariler"));
    auto* altKutu = new QGroupBox(QStringLiteral("Cari Hesaba Bağlı Alt Cari Hesaplar"), TabAltCariler);
    cxAltCariler = named<vn::ui::DataGrid>(altKutu, "cxAltCariler");
    cxAltCariler->setDataset(adoAltCariler);
    cxAltCariler->addColumn(vn::ui::GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("Firma Adı / Ünvanı"), 300));
    cxAltCariler->addColumn(vn::ui::GridColumn::field(QStringLiteral("TBorcBakiyesi"), QStringLiteral("Borç B."), 100));
    cxAltCariler->addColumn(
        vn::ui::GridColumn::field(QStringLiteral("TAlacakBakiyesi"), QStringLiteral("Alacak B."), 100));
    cxAltCariler->addColumn(
        vn::ui::GridColumn::field(QStringLiteral("TBakiyeDurumTXT"), QStringLiteral("Bakiye Durumu"), 100));
    cxAltCariler->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNAltHesapEkle = named<QPushButton>(TabAltCariler, "BTNAltHesapEkle", QStringLiteral("Alt Hesap Ekle"));
    BTNAltHesapIptal =
        named<QPushButton>(TabAltCariler, "BTNAltHesapIptal", QStringLiteral("Seçili Alt Hesabı İptal Et"));
    auto* altDuzen = new QVBoxLayout(altKutu);
    altDuzen->addWidget(cxAltCariler);
    auto* altDugmeler = new QHBoxLayout;
    altDugmeler->addWidget(BTNAltHesapEkle);
    altDugmeler->addWidget(BTNAltHesapIptal);
    altDugmeler->addStretch();
    auto* altAna = new QVBoxLayout(TabAltCariler);
    altAna->addWidget(altKutu, 1);
    altAna->addLayout(altDugmeler);

    // The order matters: kartiAc and the read-only mode address the first two tabs by the numbers
    // 0 and 1.
    Sayfalar->addTab(Bilgi, QStringLiteral("Kişi/Firma Bilgileri "));
    Sayfalar->addTab(Ayarlar, QStringLiteral("Ayarlar"));
    Sayfalar->addTab(OzelFiyat, QStringLiteral("Ozel Isk."));
    Sayfalar->addTab(TabWeb, QStringLiteral("Web Ayarları"));
    Sayfalar->addTab(TabAltCariler, QStringLiteral("Alt Cariler"));

    BTNKaydet = named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    BTNYardim = named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    BTNKaydetBorcAlacak =
        named<QPushButton>(this, "BTNKaydetBorcAlacak", QStringLiteral("KAYDET > BORÇ ALACAK EKLE"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNYardim);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydetBorcAlacak);
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Sayfalar, 1);
    ana->addLayout(dugmeler);

    // These stay usable under the read-only overlay; otherwise the user could neither change tabs
    // nor leave with the button.
    allowThroughOverlay(Sayfalar->tabBar());
    allowThroughOverlay(BTNKapat);
    allowThroughOverlay(BTNYardim);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmCariEkleDuzelt::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmCariEkleDuzelt::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, &TFrmCariEkleDuzelt::BTNYardimClick);
    connect(BTNKaydetBorcAlacak, &QPushButton::clicked, this, &TFrmCariEkleDuzelt::BTNKaydetBorcAlacakClick);
    connect(BTNAltHesapEkle, &QPushButton::clicked, this, &TFrmCariEkleDuzelt::BTNAltHesapEkleClick);
    connect(BTNAltHesapIptal, &QPushButton::clicked, this, &TFrmCariEkleDuzelt::BTNAltHesapIptalClick);
    connect(Bilgi->BTNKodVer, &QPushButton::clicked, this, [this] { Bilgi->KodVer(); });
    connect(Bilgi->BTNAdresAktar, &QPushButton::clicked, this, [this] { Bilgi->AdresAktar(); });
    connect(Bilgi->BTNKategoriIslemleri, &QPushButton::clicked, this, [this] { Bilgi->KategoriIslemleri(); });
    connect(Bilgi->BTNResimSec, &QPushButton::clicked, this, [this] { Bilgi->ResimSec(); });
    // "Resmi Temizle" and the camera do nothing here.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int) {
        // The list is read on each arrival at the tab, so an unopened tab costs no query and a
        // return to it shows fresh rows.
        if (Sayfalar->currentWidget() == TabAltCariler)
            AltCarileriYukle();
    });

    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
    addKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] { Bilgi->KodVer(); });
}

TFrmCariEkleDuzelt::~TFrmCariEkleDuzelt() = default;

void TFrmCariEkleDuzelt::KartAlanlari(Dataset& ds)
{
    // The field list also shapes the query: kartiAc builds its SQL from the fields defined here,
    // so a field added to the dataset is asked for by the query too.
    TCariKartArama::AlanlariTanimla(ds, CAKategoriAgaci | CAAnaCari);
    ds.addDataField(QStringLiteral("HSB_AnaCariUnvan"), DataType::String, 200);
}

// ---------------------------------------------------------------- entry methods

bool TFrmCariEkleDuzelt::kartiAc(int CariID)
{
    // Without the right nothing is loaded or shown, in every mode.
    if (TFrmCariKartSec::CariSaltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return false;
    }
    // The form object is used again for the next card. Without these resets the overlay and the
    // disabled tabs of a read-only showing would carry over to a card opened for editing.
    setReadOnlyOverlay(false);
    Sayfalar->setTabEnabled(0, true);
    Sayfalar->setTabEnabled(1, true);
    Sayfalar->setCurrentIndex(0);
    EdtSifre->clear();
    Bilgi->EdtKategori->doldur(KatCariKart2);
    // An edit still open belongs to the card shown before and has to end before the query is
    // replaced.
    if (ADOCariKart->isEditing())
        ADOCariKart->cancel();
    const TBaglam b = AktifBaglam();
    // The entry methods pass 0 for a new card. The query must be opened even then, because
    // yeniKart appends only to an open dataset.
    ADOCariKart->setQuery(TCariKartSQL::EditorKartSQL(CariID, AdoAlanListesi(*ADOCariKart), b.tur, b.onEk));
    ADOCariKart->setBaseTable(CariKartTablosu(b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
    // Only closed here, so that no rows of the card before remain; AltCarileriYukle fills it when
    // its tab is chosen.
    adoAltCariler->close();
    // True means that the right was there, not that a card was found. With no card open or an
    // empty result, aktifCariID gives 0.
    return true;
}

// With PrfYeniEkle the CariID passed in is ignored. FnkCariProfilGoster(25, PrfDuzeltme) loads
// card 25 and returns 25 once the dialog has closed, while a refused right returns 0 with nothing
// shown.
int TFrmCariEkleDuzelt::FnkCariProfilGoster(int CariID, TProfilGosterTuru PrflGostermeTuru)
{
    if (!kartiAc(PrflGostermeTuru == PrfYeniEkle ? 0 : CariID))
        return 0;
    // Follows kartiAc because the price rows are chosen by the id of the card just loaded, and
    // precedes yeniKart so that a new card starts with the rows of id 0.
    OzelFiyat->Yukle(aktifCariID());
    switch (PrflGostermeTuru) {
    case PrfSaltOkunur:
        // The overlay lets the tab bar through, so the card and settings tabs are disabled as
        // well; kartiAc enables them again.
        setReadOnlyOverlay(true);
        Sayfalar->setTabEnabled(0, false);
        Sayfalar->setTabEnabled(1, false);
        break;
    case PrfYeniEkle:
        yeniKart();
        break;
    case PrfDuzeltme:
        break;
    }
    raise();
    return gosterVeBekle();
}

int TFrmCariEkleDuzelt::FnkCariEkleParam(const QString& iUnvan, const QString& iYetkili, const QString& iTel1,
                                          const QString& iTel2, const QString& iTel3)
{
    if (!kartiAc(0))
        return 0;
    OzelFiyat->Yukle(0);
    yeniKart();
    // Without a record in edit, as after a failed load, the values are left out and the dialog
    // still opens. The fields are written after append(), so they replace the defaults set by
    // onNewRecord.
    if (ADOCariKart->isEditing()) {
        const std::pair<const char*, QString> alanlar[] = {
            {"Unvan", iUnvan}, {"Yetkili", iYetkili}, {"Tel1", iTel1}, {"Tel2", iTel2}, {"Tel3", iTel3}};
        for (const auto& [alan, deger] : alanlar)
            ADOCariKart->field(QLatin1String(alan)).setValue(deger);
    }
    return gosterVeBekle();
}

void TFrmCariEkleDuzelt::yeniKart()
{
    if (ADOCariKart->isOpen())
        ADOCariKart->append();
}

// showModal waits until the dialog closes, so sonuc sees the state that the save or the cancel
// left behind. When an entry method is called with the dialog already open, the second showModal
// is skipped and the method returns at once.
int TFrmCariEkleDuzelt::gosterVeBekle()
{
    Bilgi->ResimGoster();
    if (!isShowingModal())
        showModal();
    return sonuc();
}

// Gives 0 when no card is open or the result is empty; the callers take any id of 0 or less as no
// stored card.
int TFrmCariEkleDuzelt::aktifCariID() const
{
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty())
        return 0;
    return ADOCariKart->field(QStringLiteral("CariID")).asInteger();
}

int TFrmCariEkleDuzelt::sonuc() const
{
    // A new card still being started has no id.
    if (ADOCariKart->isEditing())
        return 0;
    return aktifCariID();
}

// ---------------------------------------------------------------- showing and closing

void TFrmCariEkleDuzelt::FormShow()
{
    Ayarlar->KesintiEtiketleriniYaz();
    // Found by indexOf, not by number, so this line does not depend on the tab order. The page
    // keeps its boxes while hidden, and Kaydet still reads EdtSifre.
    Sayfalar->setTabVisible(Sayfalar->indexOf(TabWeb), false);
    Sayfalar->setCurrentIndex(0);
    Bilgi->EdtChKoduTXT->setFocus();
}

bool TFrmCariEkleDuzelt::FormCloseQuery()
{
    // Special prices are edited in a dataset of their own, so an unfinished price row raises the
    // question even when the card itself is unchanged.
    if (ADOCariKart->isEditing() || OzelFiyat->AdoCariOzelFiyat->isEditing()) {
        // A save that failed keeps the dialog open: nothing typed is lost.
        if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")) &&
            !Kaydet())
            return false;
        // Either answer closes; what was not stored is dropped.
        if (OzelFiyat->AdoCariOzelFiyat->isEditing())
            OzelFiyat->AdoCariOzelFiyat->cancel();
        if (ADOCariKart->isEditing())
            ADOCariKart->cancel();
    }
    return true;
}

void TFrmCariEkleDuzelt::FormClose()
{
    // Clearing here as well as in kartiAc means that the hidden form keeps neither the overlay nor
    // a typed password.
    setReadOnlyOverlay(false);
    EdtSifre->clear();
}

// ---------------------------------------------------------------- saving

bool TFrmCariEkleDuzelt::Kaydet()
{
    const TBaglam b = AktifBaglam();
    // Returns false without a message when no card is open or there is no connection; the callers
    // then leave the dialog open.
    if (!ADOCariKart->isOpen() || !b.baglanti)
        return false;
    // The id and the edit state are taken before the save, because the save can change both.
    const int eskiID = aktifCariID();
    const bool kartDegisti = ADOCariKart->isEditing();
    if (SonucGoster(CariKartKaydet(b, *ADOCariKart, OzelFiyat->AdoCariOzelFiyat, EdtSifre->text()))) {
        EdtSifre->clear();
        return true;
    }
    // Nothing was stored: what had posted before the failure is read again.
    if (kartDegisti && !ADOCariKart->isEditing()) {
        // Reached when the card was in edit before the save and is not any more: the dataset then
        // shows values that were not kept. Card 25 is read again with id 25, and a new card with
        // the 0 it had before. A card still in edit is left alone, so the user can correct it and
        // try again.
        ADOCariKart->setParam(QStringLiteral("CariID"), eskiID);
        ADOCariKart->close();
        ADOCariKart->open();
        // The price rows are reloaded too, so that they match the card just read.
        OzelFiyat->Yukle(aktifCariID());
    }
    return false;
}

void TFrmCariEkleDuzelt::BTNKaydetClick()
{
    // F5 calls this method without the button, so the overlay alone would not stop a save in
    // read-only mode.
    if (readOnlyOverlay())
        return;
    // Puts an unchanged card into edit as well, so that KAYDET stores it in the same way as a
    // changed one.
    if (ADOCariKart->isOpen() && !ADOCariKart->isEmpty() && !ADOCariKart->isEditing())
        ADOCariKart->edit();
    if (Kaydet())
        closeWithResult(vn::ui::mrOk);
}

void TFrmCariEkleDuzelt::BTNKapatClick()
{
    // Goes through FormCloseQuery, so KAPAT and Escape both ask about unsaved changes first.
    close();
}

void TFrmCariEkleDuzelt::BTNKaydetBorcAlacakClick()
{
    if (readOnlyOverlay() || !Kaydet())
        return;
    // Read only after the save, because a new card gets its id by being stored. The hooks run
    // while this dialog is still open, and it closes when they have returned.
    const int id = aktifCariID();
    if (id > 0) {
        if (CariHareketEkle)
            CariHareketEkle(id);
        if (CariHareketTek)
            CariHareketTek(id);
    }
    closeWithResult(vn::ui::mrOk);
}

void TFrmCariEkleDuzelt::BTNYardimClick()
{
    WebSayfa::YardimAc(YardimSayfasi);
}

// ---------------------------------------------------------------- sub-accounts

void TFrmCariEkleDuzelt::AltCarileriYukle()
{
    const int id = aktifCariID();
    // Closed before the test, so that a card without an id shows an empty list and not the rows of
    // the card before.
    adoAltCariler->close();
    if (id <= 0 || !FonkDB)
        return;
    const TBaglam b = AktifBaglam();
    adoAltCariler->setQuery(TCariKartSQL::AltCarilerSQL(id, AdoAlanListesi(*adoAltCariler), b.tur, b.onEk));
    // BTNAltHesapIptalClick posts through this dataset, so it is given the card table that its
    // changes belong to.
    adoAltCariler->setBaseTable(CariKartTablosu(b.onEk));
    SonucGoster(FonkDB->fnkAdoAktif(*adoAltCariler));
}

void TFrmCariEkleDuzelt::BTNAltHesapEkleClick()
{
    // A sub-account hangs on a stored card.
    if (ADOCariKart->isEditing() && !Kaydet())
        return;
    // Taken after the save above, since a new card has no id before it. A save that failed has
    // already returned.
    const int id = aktifCariID();
    if (id <= 0)
        return;
    TfrmCariAltHesapSec* sec = FormGetir(frmCariAltHesapSec);
    sec->showModal();
    if (!sec->CBCariSecimOK)
        return;
    Dataset& secilen = *sec->ADOCariSec;
    // An account cannot be its own parent: choosing card 25 while card 25 is open is refused
    // before anything is written.
    if (secilen.field(QStringLiteral("CariID")).asInteger() == id) {
        vn::ui::Dialogs::message(QStringLiteral("Aynı Cari Hesabı seçtiniz"));
        return;
    }
    // The link is one field on the chosen card: with card 25 open and 40 chosen, AnaCariID of 40
    // becomes 25, replacing any parent it had. The steps stop at the first failure, and the error
    // text is read before cancel() ends the edit.
    if (!secilen.edit() || !secilen.field(QStringLiteral("AnaCariID")).setValue(id) || !secilen.post()) {
        vn::ui::Dialogs::error(QString(), secilen.lastError());
        secilen.cancel();
    }
    // The picker has its own dataset, so the list here learns of the new link only by being read
    // again.
    AltCarileriYukle();
}

void TFrmCariEkleDuzelt::BTNAltHesapIptalClick()
{
    if (!adoAltCariler->isOpen() || adoAltCariler->isEmpty())
        return;
    // Acts on the current row of the list. Writing 0 to AnaCariID only removes the link; the card
    // itself stays.
    if (!adoAltCariler->edit() || !adoAltCariler->field(QStringLiteral("AnaCariID")).setValue(0) ||
        !adoAltCariler->post()) {
        vn::ui::Dialogs::error(QString(), adoAltCariler->lastError());
        adoAltCariler->cancel();
    }
    // The detached card remains in the open rows until this reload leaves it out; after a failure
    // the reload shows the stored state.
    AltCarileriYukle();
}
