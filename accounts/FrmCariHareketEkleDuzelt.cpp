/*
 * Runs a two-page entry window for one account movement: the account is picked on the first page,
 * and the document number, dates, amount and payment on the second. CariHareketGirForm opens the
 * movement dataset, loads the account card and the payment places, and shows the window. The bound
 * controls write into the movement row, while cariYukle and kasaBankaListele keep the header and
 * the payment list in step with it. Handlers call duzenle before they change the row, and kaydet
 * checks and posts it. The m_kaydedildi flag tells the close query that nothing is left to ask
 * about.
 */
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "core/ui/Fonk.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariHareketGirisKurali.h"
#include "accounts/CariHareketKurali.h"
#include "core/FonkCari.h"
#include "core/FonkDB.h"
#include "core/ui/FrmUyariVer.h"
#include "core/Baglam.h"
#include "core/ui/KontrolData.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/ResimYardimci.h"
#include "core/Servisler.h"
#include "core/ui/WebSayfa.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Null until something assigns the window; nothing in this unit creates it.
TFrmCariHareketEkleDuzelt* FrmCariHareketEkleDuzelt = nullptr;

using vn::db::Dataset;

namespace {

// The columns of a movement this window works with. The declared fields are handed to
// AdoAlanListesi for the query's column list, so a new bound control needs its column named here
// as well.
constexpr const char* kGirisAlanlari[] = {
    "CariHareketID", "CariID",      "Tarih",        "Aciklama",   "Borc",           "Alacak",
    "IslemKodu",     "IslemTuru",   "OdemeKodu",    "OdemeSekli", "VadeTarihi",     "KasaBankaID",
    "KasaBankaAdi",  "EvrakNo",     "HareketTurKodu", "HareketTurAdi", "Tutar",      "Silindi",
    "SilmeTarih",    "SilmeSaat",   "OdemeTarihi",  "ChUnvan",    "VadeUyariVer",   "GunOnceUyar",
};

}  // namespace

// Builds the controls once and binds them to datasets that are still closed; no query runs here.
// Data arrives with CariHareketGirForm, so nothing in the constructor may count on a current row.
TFrmCariHareketEkleDuzelt::TFrmCariHareketEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Borç Alacak Girişi"));
    resize(640, 520);
    AdoHareketCH = new Dataset(nullptr, this);
    AdoHareketCH->setName(QStringLiteral("AdoHareketCH"));
    HareketAlanlari(*AdoHareketCH);
    AdoCariBul = new Dataset(nullptr, this);
    AdoCariBul->setName(QStringLiteral("AdoCariBul"));
    AdoKasaBankaList = new Dataset(nullptr, this);
    AdoKasaBankaList->setName(QStringLiteral("AdoKasaBankaList"));

    // ---- header: the account
    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LblUnvan->setFont(kalin);
    LblAdres = vn::ui::named<QLabel>(this, "LblAdres");
    LblIlIlce = vn::ui::named<QLabel>(this, "LblIlIlce");
    LblTelefon = vn::ui::named<QLabel>(this, "LblTelefon");
    BTNCariSec = vn::ui::named<QPushButton>(this, "BTNCariSec", QStringLiteral("Cari Seç"));
    ImgCariResim = vn::ui::named<QLabel>(this, "ImgCariResim");
    ImgCariResim->setFixedSize(72, 72);
    ImgCariResim->hide();
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    BTNResimYukle = vn::ui::named<QPushButton>(this, "BTNResimYukle", QStringLiteral("Resim Yükle"));
    BTNYardim->hide();
    BTNResimYukle->hide();
    auto* ust = new QGridLayout;
    ust->addWidget(LblUnvan, 0, 0, 1, 2);
    ust->addWidget(BTNCariSec, 0, 2);
    ust->addWidget(ImgCariResim, 0, 3, 4, 1);
    ust->addWidget(BTNYardim, 4, 0);
    ust->addWidget(BTNResimYukle, 4, 1);
    ust->addWidget(new QLabel(QStringLiteral("Adres :"), this), 1, 0);
    ust->addWidget(LblAdres, 1, 1, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("İl / İlçe :"), this), 2, 0);
    ust->addWidget(LblIlIlce, 2, 1, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("Telefon :"), this), 3, 0);
    ust->addWidget(LblTelefon, 3, 1, 1, 2);
    ust->setColumnStretch(1, 1);

    // ---- first page: the account
    auto* PnlwBasla = vn::ui::named<QWidget>(this, "PnlwBasla");
    CmbCari = vn::ui::named<QComboBox>(this, "CmbCari");
    CmbCari->setEditable(true);
    // With the default policy Enter would add the typed text to the drop-down as a new item; here
    // the typed text is only something to look up.
    CmbCari->setInsertPolicy(QComboBox::NoInsert);
    CBSilindi = vn::ui::named<QCheckBox>(this, "CBSilindi", QStringLiteral("Silindi"));
    CBEskiCari = vn::ui::named<QCheckBox>(this, "CBEskiCari", QStringLiteral("EskiCari"));
    // The two marks show the card's state and can't be changed by the user: mouse and keyboard
    // focus are both kept away. They are more than display, since the page check and kaydet read
    // the flags from them, and cariYukle is what sets them.
    for (QCheckBox* c : {CBSilindi, CBEskiCari}) {
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }
    auto* l1 = new QVBoxLayout(PnlwBasla);
    l1->addWidget(CmbCari);
    auto* isaret = new QHBoxLayout;
    isaret->addWidget(CBSilindi);
    isaret->addWidget(CBEskiCari);
    isaret->addStretch();
    l1->addLayout(isaret);
    l1->addStretch();

    // ---- second page: the movement
    auto* PnlwEkBilgi = vn::ui::named<QWidget>(this, "PnlwEkBilgi");
    EdtEvrakNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->bind(AdoHareketCH, QStringLiteral("EvrakNo"));
    EdtEvrakNo->setToolTip(QStringLiteral("Ctrl+F6 Otomatik Kod ver"));
    BTNOtoKodVer = vn::ui::named<QPushButton>(this, "BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    BTNOtoKodVer->setToolTip(QStringLiteral("Otomatik Kod Ver"));
    // Makes a named date box bound to the given movement field, so the three dates are set up
    // alike.
    const auto tarih = [this](const char* ad, const char* alan) {
        auto* e = vn::ui::named<vn::ui::DbDateEdit>(this, ad);
        e->bind(AdoHareketCH, QLatin1String(alan));
        return e;
    };
    EdtTarih = tarih("EdtTarih", "Tarih");
    EdtVadeTarihi = tarih("EdtVadeTarihi", "VadeTarihi");
    EdtOdemeTarihi = tarih("EdtOdemeTarihi", "OdemeTarihi");
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(AdoHareketCH, QStringLiteral("Aciklama"));
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    EdtTutar->bind(AdoHareketCH, QStringLiteral("Tutar"));
    // The values 0 and 1 are stored in IslemKodu, and item i stands for value i. RDOdemeKoduChange
    // counts on that order when it rewords the items. The first captions are asked for with -1,
    // which is none of the payment values 0 to 2.
    RDIslemKodu = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemKodu", QStringLiteral("İşlem Türü"));
    RDIslemKodu->setItems({CariGirisIslemEtiketi(-1, 0), CariGirisIslemEtiketi(-1, 1)});
    RDIslemKodu->setValues({0, 1});
    RDIslemKodu->setColumns(2);
    RDIslemKodu->bind(AdoHareketCH, QStringLiteral("IslemKodu"));
    // The stored OdemeKodu equals the item's position. Value 0 means no payment, and the rest of
    // the window tests for it to hide the payment box and to choose the payment place.
    RDOdemeKodu = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDOdemeKodu", QStringLiteral(" Ödeme Şekli "));
    RDOdemeKodu->setItems({CariGirisOdemeEtiketi(0), CariGirisOdemeEtiketi(1), CariGirisOdemeEtiketi(2)});
    RDOdemeKodu->setValues({0, 1, 2});
    RDOdemeKodu->setColumns(3);
    RDOdemeKodu->bind(AdoHareketCH, QStringLiteral("OdemeKodu"));
    CBVadeUyariVer = vn::ui::named<vn::ui::DbCheckBox>(this, "CBVadeUyariVer", QStringLiteral("Vade Tarihinde Uyarı Ver"));
    CBVadeUyariVer->bind(AdoHareketCH, QStringLiteral("VadeUyariVer"));
    LCBKasaBanka = vn::ui::named<vn::ui::DbLookupCombo>(this, "LCBKasaBanka");
    // The combo stores KasaBankaID in the movement and shows KasaBankaAdi. Its rows depend on the
    // payment way and are loaded by kasaBankaListele.
    LCBKasaBanka->setListSource(AdoKasaBankaList, QStringLiteral("KasaBankaID"), QStringLiteral("KasaBankaAdi"));
    LCBKasaBanka->bind(AdoHareketCH, QStringLiteral("KasaBankaID"));
    PnlKasaBanka = vn::ui::named<QGroupBox>(this, "PnlKasaBanka");
    auto* kb = new QFormLayout(PnlKasaBanka);
    kb->addRow(QStringLiteral("BANKA SEÇİN"), LCBKasaBanka);
    kb->addRow(QStringLiteral("Ödeme Tarihi :"), EdtOdemeTarihi);
    auto* evrak = new QHBoxLayout;
    evrak->addWidget(EdtEvrakNo, 1);
    evrak->addWidget(BTNOtoKodVer);
    auto* l2 = new QFormLayout(PnlwEkBilgi);
    l2->addRow(QStringLiteral("Evrak No"), evrak);
    l2->addRow(QStringLiteral("Tarih"), EdtTarih);
    l2->addRow(QStringLiteral("Vade Tarihi"), EdtVadeTarihi);
    l2->addRow(QStringLiteral("AÇIKLAMA"), EdtAciklama);
    l2->addRow(QStringLiteral("TUTAR"), EdtTutar);
    l2->addRow(RDIslemKodu);
    l2->addRow(RDOdemeKodu);
    l2->addRow(CBVadeUyariVer);
    l2->addRow(PnlKasaBanka);

    // The delete panel: shown in CHGSilKayit; its buttons have no action,
    // rows are deleted by the movement windows' soft delete.
    PnlSil = vn::ui::named<QGroupBox>(this, "PnlSil", QStringLiteral("CARİ HESAP HAREKET SİLME"));
    auto* sl = new QVBoxLayout(PnlSil);
    sl->addWidget(new QLabel(QStringLiteral("Cari Hesap Hareketini silmek istiyor musunuz?"), PnlSil));
    auto* sd = new QHBoxLayout;
    sd->addWidget(new QPushButton(QStringLiteral("Borç/Alacak Hareketini SİL"), PnlSil));
    sd->addWidget(new QPushButton(QStringLiteral("İptal"), PnlSil));
    sl->addLayout(sd);
    PnlSil->hide();

    Wizard = vn::ui::named<vn::ui::Wizard>(this, "Wizard");
    Wizard->addPage(PnlwBasla, QStringLiteral("Kişi / Firma Seçin"),
                    QStringLiteral("İşlem yapmak istediğiniz firmayı seçin, İLERİ butonunu tıklayın"));
    Wizard->addPage(PnlwEkBilgi, QString());
    Wizard->setBackText(QStringLiteral("< &Geri"));
    Wizard->setNextText(QStringLiteral("&İleri >"));
    Wizard->setFinishText(QStringLiteral("Kaydet (F5)"));
    Wizard->setCancelText(QStringLiteral("İptal"));
    // Only the step from the account page to the movement page is guarded; going back is free. A
    // message from CariGirisHesapKontrol, which gets the row's CariID and the two marks, keeps the
    // user on the first page with the account box focused.
    Wizard->setPageChanging([this](int from, int to) {
        if (from != 0 || to != 1)
            return true;
        const QString m = CariGirisHesapKontrol(AdoHareketCH->field(QStringLiteral("CariID")).asInteger(),
                                                CBSilindi->isChecked(), CBEskiCari->isChecked());
        if (!m.isEmpty()) {
            vn::ui::Dialogs::message(m);
            CmbCari->setFocus();
            return false;
        }
        return true;
    });

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(PnlSil);
    ana->addWidget(Wizard, 1);

    connect(Wizard, &vn::ui::Wizard::finishClicked, this, &TFrmCariHareketEkleDuzelt::BTNKaydetClick);
    connect(Wizard, &vn::ui::Wizard::cancelClicked, this, &TFrmCariHareketEkleDuzelt::BTNIptalClick);
    connect(Wizard, &vn::ui::Wizard::currentChanged, this, [this](int i) {
        if (i == 1)
            EdtTarih->setFocus();
    });
    connect(BTNCariSec, &QPushButton::clicked, this, &TFrmCariHareketEkleDuzelt::BTNCariSecClick);
    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmCariHareketEkleDuzelt::BTNOtoKodVerClick);
    connect(BTNYardim, &QPushButton::clicked, this, &TFrmCariHareketEkleDuzelt::BTNYardimClick);
    connect(BTNResimYukle, &QPushButton::clicked, this, &TFrmCariHareketEkleDuzelt::ResimYukle);
    connect(RDOdemeKodu, &vn::ui::DbRadioGroup::clicked, this, &TFrmCariHareketEkleDuzelt::RDOdemeKoduChange);
    // textEdited fires for the user's typing only, so the title that cariYukle puts into the box
    // does not start another look-up. Each edit passes the text typed so far to the card search
    // that fills the list.
    connect(CmbCari->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& metin) {
        KontrolData->fnkComboBoxCariKart(CmbCari, QStringLiteral("Unvan"), CLTCari, vn::db::DataType::String,
                                         QStringLiteral("CariID"), metin);
    });
    // Choosing from the list and pressing Enter in the box end in the same method, so a picked
    // title and a typed one are resolved to an account in the same way.
    connect(CmbCari, &QComboBox::activated, this, &TFrmCariHareketEkleDuzelt::CmbCariKabul);
    connect(CmbCari->lineEdit(), &QLineEdit::returnPressed, this, &TFrmCariHareketEkleDuzelt::CmbCariKabul);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
    addKey(Qt::CTRL | Qt::Key_F6, [this] { BTNOtoKodVerClick(); });
    // Enter on "Cari Seç" moves on instead of pressing it; in the account box
    // it accepts the typed title first.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        addKey(enter, [this] { focusNextChild(); }, vn::ui::KeyPolicy::Exact, BTNCariSec);
        addKey(enter, [this] {
            CmbCariKabul();
            focusNextChild();
        }, vn::ui::KeyPolicy::Exact, CmbCari);
    }
}

TFrmCariHareketEkleDuzelt::~TFrmCariHareketEkleDuzelt() = default;

// Declares the fields on the given dataset. HSB_Unvan, a text of 200 characters, is added apart
// from the list; the methods that change the account write it together with ChUnvan.
void TFrmCariHareketEkleDuzelt::HareketAlanlari(Dataset& ds)
{
    for (const char* a : kGirisAlanlari)
        ds.addDataField(QLatin1String(a));
    ds.addDataField(QStringLiteral("HSB_Unvan"), vn::db::DataType::String, 200);
}

// Opens the window on a movement or for a new one. The order matters: the row is read first
// because it names the account, the card is loaded next because a new row takes its account from
// it, and the append comes last.
bool TFrmCariHareketEkleDuzelt::CariHareketGirForm(int iHareketID, int iCariID, TCariHareketGirForm mod)
{
    // An entry begins on the movement page, since the caller normally brings the account; the
    // account page is reached with the back button.
    Wizard->setCurrentIndex(1);
    // A user with the read-only right is turned away before any query runs, even when the window
    // is asked for in its read-only mode.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiCariHareket")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return false;
    }
    const QString onEk = AktifBaglam().onEk;
    AdoHareketCH->close();
    // The column list is built from the fields declared in the constructor, so the query and the
    // bound controls stay in step.
    AdoHareketCH->setQuery(CariGirisHareketSQL(iHareketID, AdoAlanListesi(*AdoHareketCH), onEk));
    AdoHareketCH->setBaseTable(CariHareketTablosu(onEk));
    if (!SonucGoster(FonkDB->fnkAdoAktif(*AdoHareketCH)))
        return false;
    // The flag may still be set from the last entry saved in this window. Left true, it would make
    // FormCloseQuery drop the question about unsaved changes.
    m_kaydedildi = false;
    // Runs when a row is appended and fills it from the card in AdoCariBul at that moment. With no
    // card loaded, the row starts with account 0 and an empty title.
    AdoHareketCH->onNewRecord = [this](Dataset& d) {
        const bool var = AdoCariBul->isOpen() && !AdoCariBul->isEmpty();
        CariGirisYeniSatir(d, var ? AdoCariBul->field(QStringLiteral("CariID")).asInteger() : 0,
                           var ? AdoCariBul->field(QStringLiteral("Unvan")).asString() : QString());
    };
    // A movement that can't be found is handled as a new one. For example, an edit call whose
    // query returns no row loads the card of iCariID and, unless the mode is read-only or delete,
    // appends a row.
    const bool yeni = mod == CHGYeniEkle || AdoHareketCH->isEmpty();
    cariYukle(yeni ? iCariID : AdoHareketCH->field(QStringLiteral("CariID")).asInteger());
    kasaBankaListele();
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : {"Tutar", "Borc", "Alacak"})
        AdoHareketCH->field(QLatin1String(a)).displayFormat = bicim;
    EdtTutar->setDisplayFormat(bicim);
    // Read-only and delete modes share the overlay; the delete mode also shows its panel.
    // FormClose takes both away, so the next opening starts from a plain window.
    setReadOnlyOverlay(mod == CHGSaltOkunur || mod == CHGSilKayit);
    PnlSil->setVisible(mod == CHGSilKayit);
    // Must stay after cariYukle, because the new-row handler reads the loaded card. The two
    // viewing modes never append, even when no movement was found.
    if (yeni && mod != CHGSaltOkunur && mod != CHGSilKayit)
        AdoHareketCH->append();
    // A call while the window is already on screen only changes its contents and does not start a
    // second modal run.
    if (!isVisible())
        showModal();
    return false;
}

// Shows the card of the account in the header, the marks and the account box. It does not touch
// the movement row: a caller that changes the account must set CariID itself. When the query fails
// or finds no card, the texts are emptied and both marks cleared, so nothing of the former account
// stays.
void TFrmCariHareketEkleDuzelt::cariYukle(int CariID)
{
    AdoCariBul->close();
    AdoCariBul->setQuery(CariGirisKartSQL(CariID, AktifBaglam().onEk));
    const bool var = SonucGoster(FonkDB->fnkAdoAktif(*AdoCariBul)) && !AdoCariBul->isEmpty();
    const auto s = [&](const char* ad) { return var ? AdoCariBul->field(QLatin1String(ad)).asString() : QString(); };
    LblUnvan->setText(s("Unvan"));
    LblAdres->setText(s("Adres1"));
    // Trimming drops the space between the two names when either is empty, so a city without a
    // district shows without a trailing blank.
    LblIlIlce->setText((s("Sehir1") + u' ' + s("Ilce1")).trimmed());
    // Empty numbers leave no gap: "111", "" and "333" join to "111  333" with two spaces, and
    // simplified() makes it "111 333".
    LblTelefon->setText(QStringList{s("Tel1"), s("Tel2"), s("Tel3")}.join(u' ').simplified());
    CBSilindi->setChecked(var && AdoCariBul->field(QStringLiteral("Silindi")).asBoolean());
    CBEskiCari->setChecked(var && AdoCariBul->field(QStringLiteral("EskiCari")).asBoolean());
    CmbCari->setEditText(s("Unvan"));
    ResimYukle();
}

// Shows the picture of the loaded card, or passes an empty path when there is none. cariYukle
// calls it after each load, so the picture follows the account.
void TFrmCariHareketEkleDuzelt::ResimYukle()
{
    const bool var = AdoCariBul->isOpen() && !AdoCariBul->isEmpty();
    TResimYardimci::ResimGoster(var ? AdoCariBul->field(QStringLiteral("ResimYolu")).asString() : QString(),
                                ImgCariResim);
}

void TFrmCariHareketEkleDuzelt::BTNYardimClick()
{
    WebSayfa::YardimAc(81);
}

// Loads the payment places that fit the row's payment way and brings the row, the combo and the
// box around it in line. It runs when the window opens and after each change of the payment way.
void TFrmCariHareketEkleDuzelt::kasaBankaListele()
{
    if (!AdoHareketCH->isOpen())
        return;
    // An empty dataset has no row to read, so the payment way counts as 0. The editing test lets a
    // newly appended row be read all the same.
    const int odeme = AdoHareketCH->isEmpty() && !AdoHareketCH->isEditing()
                          ? 0
                          : AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger();
    AdoKasaBankaList->close();
    AdoKasaBankaList->setQuery(CariGirisKasaBankaSQL(odeme, AktifBaglam().onEk));
    const bool dolu = SonucGoster(FonkDB->fnkAdoAktif(*AdoKasaBankaList)) && !AdoKasaBankaList->isEmpty();
    if (!dolu && odeme != 0 && AdoHareketCH->isEditing()) {
        // No box or bank of that kind: back to no payment.
        AdoHareketCH->field(QStringLiteral("OdemeKodu")).setValue(0);
        // Ends after one more round: with payment way 2 and no rows, the field becomes 0, the
        // labels are reworded and the list is loaded for 0, where this branch can't be entered
        // again. Returning here matters, because odeme still holds the old value and would show
        // the box again.
        return RDOdemeKoduChange();
    }
    // A place chosen for another payment way may be absent from the new list. If the row holds 5
    // and the list has 8 and 9 in that order, 8 is taken; had 5 been in the list, it would stay.
    // This is done only while the row is being edited, so merely viewing a movement does not
    // change its payment place.
    if (dolu && AdoHareketCH->isEditing() &&
        LCBKasaBanka->rowOfKey(AdoHareketCH->field(QStringLiteral("KasaBankaID")).asInteger()) < 0) {
        AdoKasaBankaList->first();
        LCBKasaBanka->setKeyValue(AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).value());
    }
    LCBKasaBanka->refresh();
    PnlKasaBanka->setTitle(CariGirisOdemeEtiketi(odeme));
    // The box is hidden for payment way 0, but the list is loaded for it too: kaydet takes the
    // first row of that list.
    PnlKasaBanka->setVisible(odeme != 0);
}

// Follows a change of the payment way: rewords the debit and credit choices, reminds of the
// payment date when there is a payment, then reloads the places. kasaBankaListele also calls it
// after putting the way back to 0.
void TFrmCariHareketEkleDuzelt::RDOdemeKoduChange()
{
    const int odeme = AdoHareketCH->isOpen() ? AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger() : 0;
    // The labels keep this wording until the payment way changes again.
    for (int i : {0, 1})
        RDIslemKodu->setItemText(i, CariGirisIslemEtiketi(odeme, i));
    if (odeme != 0)
        FrmUyariVer->UyariVerBalon(EdtOdemeTarihi, QStringLiteral("Tarihi seçmeyi unutmayın!"), 5000,
                                   QStringLiteral("Ödeme Tarihi"));
    kasaBankaListele();
}

// Makes sure the row can be written to. A row already being edited or appended is left as it is,
// so earlier typing is kept. False means that the dataset is closed or the edit was refused, and
// the caller must then leave the fields alone.
bool TFrmCariHareketEkleDuzelt::duzenle()
{
    if (!AdoHareketCH->isOpen())
        return false;
    return AdoHareketCH->isEditing() || AdoHareketCH->edit();
}

// Puts an automatic number into the document number. When the setting asks for empty fields only,
// a number already there is kept. If the numbering reports no success, the field is not touched.
void TFrmCariHareketEkleDuzelt::BTNOtoKodVerClick()
{
    if (!duzenle())
        return;
    vn::db::Field& f = AdoHareketCH->field(QStringLiteral("EvrakNo"));
    if (ProgramAyari().CBKodBolumuBossaKodVer && !f.asString().isEmpty())
        return;
    bool tamam = false;
    const QString kod = Fonk->OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true, &tamam);
    if (tamam)
        f.setValue(kod);
}

// Changes the account through the selection window, after a question. The movement gets the chosen
// ID and title first, and then the card is loaded for the header.
void TFrmCariHareketEkleDuzelt::BTNCariSecClick()
{
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("CARİ Seç/ DEĞİŞTİR"),
                                QStringLiteral("Firma (Cari Hesap Kartı)nı Seçmek/Değiştirmek İstiyor musunuz? ")))
        return;
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    // duzenle stands last on purpose: a cancelled or empty selection ends the test before it, so
    // the row is not put into edit mode for nothing.
    if (!s.CBCariSecimOK || !s.ADOCariSec || !s.ADOCariSec->isOpen() || s.ADOCariSec->isEmpty() || !duzenle())
        return;
    const int id = s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
    const QString unvan = s.ADOCariSec->field(QStringLiteral("Unvan")).asString();
    AdoHareketCH->field(QStringLiteral("CariID")).setValue(id);
    AdoHareketCH->field(QStringLiteral("HSB_Unvan")).setValue(unvan);
    AdoHareketCH->field(QStringLiteral("ChUnvan")).setValue(unvan);
    cariYukle(id);
}

// Resolves the title in the account box to an account. The look-up is handed the movement row, and
// CariID and ChUnvan are read back from that row afterwards to load the card.
void TFrmCariHareketEkleDuzelt::CmbCariKabul()
{
    if (!duzenle())
        return;
    // A deleted card chosen from the drop-down carries its mark before the name.
    QString unvan = CmbCari->currentText();
    // The mark is cut off so that the search sees the bare title: "[SİLİNDİ] ABC" becomes "ABC".
    if (const QString isaret = QStringLiteral("[SİLİNDİ] "); unvan.startsWith(isaret))
        unvan = unvan.mid(isaret.size());
    const TDegerSonuc<int> bulunan = fonkCari->fnkCariBulHrk(QStringLiteral("Unvan"), unvan, *AdoHareketCH);
    SonucGoster(bulunan);
    // Only a look-up that worked and returned 0 leads to the search among deleted cards; one that
    // failed has been reported and goes no further.
    if (bulunan && bulunan.deger == 0) {
        // The live look-up skips deleted cards: one of that name is taken
        // as it is, so that the page says it is deleted rather than that no
        // account was chosen.
        const TDegerSonuc<int> silinmis = CariGirisSilinmisKart(AktifBaglam(), unvan);
        SonucGoster(silinmis);
        if (silinmis.deger > 0) {
            AdoHareketCH->field(QStringLiteral("CariID")).setValue(silinmis.deger);
            AdoHareketCH->field(QStringLiteral("ChUnvan")).setValue(unvan);
        }
    }
    // The title is copied from the row and not from the typed text, so both title fields agree
    // whichever search filled them.
    AdoHareketCH->field(QStringLiteral("HSB_Unvan")).setValue(AdoHareketCH->field(QStringLiteral("ChUnvan")).value());
    cariYukle(AdoHareketCH->field(QStringLiteral("CariID")).asInteger());
}

// The window closes only after a successful save. After a refusal it stays open with the entry.
void TFrmCariHareketEkleDuzelt::BTNKaydetClick()
{
    if (kaydet())
        closeWithResult(vn::ui::mrOk);
}

// Checks the entry, settles the payment place and posts the row; true only when the post
// succeeded. It serves both the save command and the close question. Each refusal returns before
// CariGirisKayitKurali has changed the row.
bool TFrmCariHareketEkleDuzelt::kaydet()
{
    if (!duzenle())
        return false;
    Dataset& h = *AdoHareketCH;
    const int odeme = h.field(QStringLiteral("OdemeKodu")).asInteger();
    const int cari = h.field(QStringLiteral("CariID")).asInteger();
    // The card's flags are read again: the account may have come from anywhere.
    const bool kartBu = AdoCariBul->isOpen() && !AdoCariBul->isEmpty() &&
                        AdoCariBul->field(QStringLiteral("CariID")).asInteger() == cari;
    // The marks on screen belong to the card in AdoCariBul. If that is another account than the
    // row's, the check below would judge the wrong flags, so the right card is loaded first.
    if (!kartBu)
        cariYukle(cari);
    const TCariGirisRed r = CariGirisKontrol(odeme, h.field(QStringLiteral("OdemeTarihi")).asDateTime().date(), cari,
                                             CBSilindi->isChecked(), CBEskiCari->isChecked(),
                                             h.field(QStringLiteral("Tutar")).asFloat());
    // A missing account is told by a balloon at the button that chooses one; the other refusals
    // come as a message box.
    if (r.tur == TCariGirisRed::CariYok) {
        FrmUyariVer->UyariVerBalon(BTNCariSec, r.mesaj, 8000, r.baslik);
        return false;
    }
    if (r.tur != TCariGirisRed::Yok) {
        vn::ui::Dialogs::message(r.mesaj);
        return false;
    }
    // Text in the amount box that is no amount ("1.2.3") is told before anything is numbered.
    if (!EdtTutar->isInputValid()) {
        vn::ui::Dialogs::message(EdtTutar->inputError());
        return false;
    }
    // Left invalid without a payment, which sends payment way 0 to the second branch below. There
    // the first row of the list is taken: with rows 7 and 9 the ID is 7. With payment way 2 and 12
    // chosen, the ID is 12. If neither branch applies, the ID stays 0 and the name empty.
    const QVariant kasa = odeme != 0 ? LCBKasaBanka->keyValue() : QVariant();
    int kasaID = 0;
    QString kasaAdi;
    if (kasa.isValid() && AdoKasaBankaList->isOpen()) {
        kasaID = kasa.toInt();
        kasaAdi = AdoKasaBankaList->lookup(QStringLiteral("KasaBankaID"), kasaID, QStringLiteral("KasaBankaAdi")).toString();
    } else if (odeme == 0 && AdoKasaBankaList->isOpen() && !AdoKasaBankaList->isEmpty()) {
        AdoKasaBankaList->first();
        kasaID = AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).asInteger();
        kasaAdi = AdoKasaBankaList->field(QStringLiteral("KasaBankaAdi")).asString();
    }
    // Runs last before the post, when every check has passed, and gets the payment place settled
    // above.
    CariGirisKayitKurali(AktifBaglam(), h, kasaID, kasaAdi);
    if (!h.post()) {
        vn::ui::Dialogs::error(QString(), h.lastError());
        return false;
    }
    // Must be set before the window closes, as FormCloseQuery looks at it.
    m_kaydedildi = true;
    return true;
}

// Asks nothing itself; the question about unsaved changes belongs to FormCloseQuery.
void TFrmCariHareketEkleDuzelt::BTNIptalClick()
{
    close();
}

// Asks about saving only when a row is still being edited and was not saved. A "no" cancels the
// edit, which also drops a row appended for a new movement.
bool TFrmCariHareketEkleDuzelt::FormCloseQuery()
{
    if (m_kaydedildi || !AdoHareketCH->isEditing())
        return true;
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")) &&
        kaydet())
        return true;
    if (AdoHareketCH->isEditing())
        AdoHareketCH->cancel();
    return true;
}

// Undoes what the read-only and delete modes put on the window, so that it can be opened again in
// another mode.
void TFrmCariHareketEkleDuzelt::FormClose()
{
    setReadOnlyOverlay(false);
    PnlSil->hide();
}
