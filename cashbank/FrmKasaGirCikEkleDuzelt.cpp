/*
 * Records or corrects a single cash box or bank movement in a two-page wizard: number, dates,
 * amount and place first, then the account or staff card. FnkGirenCikanIslem opens the movement by
 * id or appends a new row with defaults, and then shows the window modally. The controls are bound
 * to AdoHareketCH, so what the user enters lands in that one row. BTNIleriClick guards the way to
 * the second page, and BTNKaydetClick prepares and posts the row. Handlers that write to the row
 * call duzenle first.
 */
#include "cashbank/FrmKasaGirCikEkleDuzelt.h"
#include "core/ui/SonucGoster.h"

#include "cashbank/FrmKasaBankaTanim.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/ModulYetki.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wizard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmKasaGirCikEkleDuzelt* FrmKasaGirCikEkleDuzelt = nullptr;
TFrmBANKAGirCikEkleDuzelt* FrmBANKAGirCikEkleDuzelt = nullptr;

using vn::db::Dataset;

namespace {

// Decodes the definition's UTF-8 texts, which give the cash and the bank window their different
// wording.
QString kgMetin(const char* s)
{
    return QString::fromUtf8(s);
}

// The row's columns the window reads and writes.
constexpr const char* kHareketAlanlari[] = {
    "CariHareketID", "CariID", "ChUnvan", "Tarih", "OdemeTarihi", "Aciklama", "Tutar", "IslemKodu", "IslemTuru",
    "Borc", "Alacak", "OdemeKodu", "OdemeSekli", "KasaBankaID", "KasaBankaAdi", "EvrakNo", "HareketTurKodu",
    "HareketTurAdi", "Silindi", "OdemeYapilanHareketID",
};

// Shared by both card pickers for the case that their service is not installed.
const QString kHenuzYok = QStringLiteral("Bu bölüm henüz kullanılamıyor.");

}  // namespace

// Builds both pages once. The definition for the kind decides the titles, the second description
// box and the save and cancel keys, so cash and bank share this code.
TFrmKasaGirCikEkleDuzelt::TFrmKasaGirCikEkleDuzelt(TKasaBankaTurID tur, QWidget* parent)
    : vn::ui::Form(parent), m_t(KasaBankaTanimi(tur))
{
    setWindowTitle(kgMetin(m_t.girisBaslik));
    resize(620, 480);

    AdoHareketCH = new Dataset(nullptr, this);
    AdoHareketCH->setName(QStringLiteral("AdoHareketCH"));
    // AdoAlanListesi later builds the query's column list from these fields, so a column the
    // window should read or write has to be added to the array first.
    for (const char* a : kHareketAlanlari)
        AdoHareketCH->addDataField(QLatin1String(a));
    AdoHareketCH->addDataField(QStringLiteral("HSB_CHUnvan"), vn::db::DataType::String, 225);
    AdoKasaList = new Dataset(nullptr, this);
    AdoKasaList->setName(QStringLiteral("AdoKasaList"));

    // ---- header
    auto* ust = new QLabel(kgMetin(m_t.girisUstBaslik), this);
    QFont kalin = ust->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    ust->setFont(kalin);
    LblKasaAdi = vn::ui::named<QLabel>(this, "LblKasaAdi");
    LblKasaAdi->setFont(kalin);

    // ---- page 1
    auto* sayfa1 = new QWidget(this);
    // Creates a named text box and binds it to a column. The optional description box on the
    // second page uses it too.
    const auto alan = [this](const char* ad, const char* alanAdi) {
        auto* e = vn::ui::named<vn::ui::DbEdit>(this, ad);
        e->bind(AdoHareketCH, QLatin1String(alanAdi));
        return e;
    };
    EdtEvrakNo = alan("EdtEvrakNo", "EvrakNo");
    BTNOtoKodVer = vn::ui::named<QPushButton>(this, "BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(AdoHareketCH, QStringLiteral("Tarih"));
    EdtOdemeTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtOdemeTarihi");
    EdtOdemeTarihi->bind(AdoHareketCH, QStringLiteral("OdemeTarihi"));
    EdtAciklama = alan("EdtAciklama", "Aciklama");
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    EdtTutar->bind(AdoHareketCH, QStringLiteral("Tutar"));
    LCBKasaBanka = vn::ui::named<vn::ui::DbLookupCombo>(this, "LCBKasaBanka");
    // The combo shows the place's name but stores its id in the movement, so the list has to be
    // open for the name to appear.
    LCBKasaBanka->setListSource(AdoKasaList, QStringLiteral("KasaBankaID"), QStringLiteral("KasaBankaAdi"));
    LCBKasaBanka->bind(AdoHareketCH, QStringLiteral("KasaBankaID"));
    RDIslemKodu = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemKodu", QStringLiteral("İşlem Türü"));
    // Items and values are matched by position: the first choice stores 1 for money in, the second
    // 0 for money out.
    RDIslemKodu->setItems({KasaIslemTuruAdi(1), KasaIslemTuruAdi(0)});
    RDIslemKodu->setValues({1, 0});
    RDIslemKodu->setColumns(2);
    RDIslemKodu->bind(AdoHareketCH, QStringLiteral("IslemKodu"));
    auto* evrak = new QHBoxLayout;
    evrak->addWidget(EdtEvrakNo, 1);
    evrak->addWidget(BTNOtoKodVer);
    auto* f1 = new QFormLayout(sayfa1);
    f1->addRow(QStringLiteral("Evrak No"), evrak);
    f1->addRow(QStringLiteral("Kayıt T."), EdtTarih);
    f1->addRow(QStringLiteral("Ödeme Tarihi"), EdtOdemeTarihi);
    f1->addRow(QStringLiteral("AÇIKLAMA"), EdtAciklama);
    f1->addRow(QStringLiteral("TUTAR"), EdtTutar);
    f1->addRow(QStringLiteral("ÖDEME YERİ SEÇİN"), LCBKasaBanka);
    f1->addRow(RDIslemKodu);

    // ---- page 2
    auto* sayfa2 = new QWidget(this);
    RDHareketTurKodu = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDHareketTurKodu", QStringLiteral("Hareket Türü"));
    RDHareketTurKodu->setItems({QStringLiteral("Cari işlemler"), QStringLiteral("Personel Maaş/Ödeme")});
    // "Cari işlemler" stores 0 and "Personel Maaş/Ödeme" stores 50. panelleriGoster and
    // BTNCariSecClick test for the same 50, so the number must be changed in all of them together.
    RDHareketTurKodu->setValues({0, 50});
    RDHareketTurKodu->setColumns(2);
    RDHareketTurKodu->bind(AdoHareketCH, QStringLiteral("HareketTurKodu"));
    // Builds one card panel and hands its controls back through the two reference parameters. Both
    // panels show the same HSB_CHUnvan field, read-only, because the name may only change together
    // with the card's id in kartYaz.
    const auto panel = [this](const char* ad, const QString& baslik, const QString& metin, vn::ui::DbEdit*& unvan,
                              const char* unvanAd, QPushButton*& dugme, const char* dugmeAd, const QString& dugmeMetni) {
        auto* p = vn::ui::named<QGroupBox>(this, ad, baslik);
        auto* aciklama = new QLabel(metin, p);
        aciklama->setWordWrap(true);
        unvan = vn::ui::named<vn::ui::DbEdit>(this, unvanAd);
        unvan->bind(AdoHareketCH, QStringLiteral("HSB_CHUnvan"));
        unvan->setReadOnly(true);
        dugme = vn::ui::named<QPushButton>(this, dugmeAd, dugmeMetni);
        auto* satir = new QHBoxLayout;
        satir->addWidget(unvan, 1);
        satir->addWidget(dugme);
        auto* l = new QVBoxLayout(p);
        l->addWidget(aciklama);
        l->addLayout(satir);
        return p;
    };
    PnlCari = panel("PnlCari", QStringLiteral("Kişi / Firma Seçin"),
                    QStringLiteral("Ödeme / Tahsilat yapmak istediğiniz cari hesap kartını seçin."), EdtCariUnvan,
                    "EdtCariUnvan", BTNCariSec, "BTNCariSec", QStringLiteral("Cari Seçin..."));
    PnlPersonel = panel("PnlPersonel", QStringLiteral("Personel Seçin"),
                        QStringLiteral("Ödeme yapmak istediğiniz veya Para Almak istediğiniz personel kartını seçin"),
                        EdtPersonelUnvan, "EdtPersonelUnvan", BTNPersonelSec, "BTNPersonelSec",
                        QStringLiteral("Personel Seç"));
    auto* f2 = new QVBoxLayout(sayfa2);
    f2->addWidget(RDHareketTurKodu);
    f2->addWidget(PnlCari);
    f2->addWidget(PnlPersonel);
    // This box is bound to the same Aciklama column as the one on the first page, so both edit one
    // text, and a default filled in by BTNIleriClick shows up here.
    if (m_t.ikinciAciklama) {
        EdtAciklama2 = alan("EdtAciklama2", "Aciklama");
        auto* a = new QFormLayout;
        a->addRow(QStringLiteral("AÇIKLAMA"), EdtAciklama2);
        f2->addLayout(a);
    }
    f2->addStretch();

    Wizard1 = vn::ui::named<vn::ui::Wizard>(this, "Wizard1");
    Wizard1->addPage(sayfa1, QString());
    Wizard1->addPage(sayfa2, QString());
    Wizard1->setBackText(QStringLiteral("< &Geri"));
    Wizard1->setNextText(QStringLiteral("&İleri >"));
    Wizard1->setFinishText(QStringLiteral("Kaydet (F5)"));
    Wizard1->setCancelText(QStringLiteral("İptal"));
    // Only the step from page 0 to page 1 runs the checks. Going back from 1 to 0 makes the first
    // half true and passes at once, so the user can return to correct something.
    Wizard1->setPageChanging([this](int from, int to) { return !(from == 0 && to == 1) || BTNIleriClick(); });

    auto* baslik = new QHBoxLayout;
    baslik->addWidget(ust);
    baslik->addWidget(LblKasaAdi, 1);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(baslik);
    ana->addWidget(Wizard1, 1);

    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmKasaGirCikEkleDuzelt::BTNOtoKodVerClick);
    connect(RDHareketTurKodu, &vn::ui::DbRadioGroup::clicked, this, &TFrmKasaGirCikEkleDuzelt::RDHareketTurKoduClick);
    // A click clears the chosen card, while this signal only swaps the panels. A value that
    // changes in another way therefore keeps its card.
    connect(RDHareketTurKodu, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] { panelleriGoster(); });
    connect(BTNCariSec, &QPushButton::clicked, this, &TFrmKasaGirCikEkleDuzelt::BTNCariSecClick);
    connect(BTNPersonelSec, &QPushButton::clicked, this, &TFrmKasaGirCikEkleDuzelt::BTNPersonelSecClick);
    connect(Wizard1, &vn::ui::Wizard::finishClicked, this, &TFrmKasaGirCikEkleDuzelt::BTNKaydetClick);
    connect(Wizard1, &vn::ui::Wizard::cancelClicked, this, &TFrmKasaGirCikEkleDuzelt::BTNIptalClick);
    // The first page starts in the document number box; the second has its panels matched to the
    // movement type, which may have changed since it was last shown.
    connect(Wizard1, &vn::ui::Wizard::currentChanged, this, [this](int i) {
        if (i == 0)
            EdtEvrakNo->setFocus();
        else
            panelleriGoster();
    });
    // Keeps the place name in the header equal to the combo's choice.
    connect(LCBKasaBanka, &vn::ui::DbLookupCombo::keyChanged, this,
            [this] { LblKasaAdi->setText(LCBKasaBanka->currentText()); });

    addKey(Qt::Key_F6, [this] { BTNOtoKodVerClick(); }, vn::ui::KeyPolicy::NoCtrlShift, EdtEvrakNo);
    // F5 and Escape work as save and cancel only where the definition allows it; the wizard's
    // buttons do the same for both kinds.
    if (m_t.kaydetIptalTuslari) {
        addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
        addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
    }
}

TFrmKasaGirCikEkleDuzelt::~TFrmKasaGirCikEkleDuzelt() = default;

// ---------------------------------------------------------------- entry

bool TFrmKasaGirCikEkleDuzelt::FnkGirenCikanIslem(int CariHareketID, int KasaBankaID,
                                                  THareketIslemTuru HareketGosterTuru)
{
    // The window object is reused, so it goes back to the first page whatever page the last call
    // ended on. Every path below returns false, saved or not, which is why the books reload
    // without looking at the result.
    Wizard1->setCurrentIndex(0);
    // Callers outside the menu (the bottom tabs, the books) come in here.
    if (!fnkModulAcik(m_t.tur == KBTBanka ? QStringLiteral("ScrMDLBanka") : QStringLiteral("ScrMDLKasa")))
        return false;
    // Without the right to write there is nothing to do in this window, so the user gets a message
    // and it does not open.
    if (KasaYetkiSaltOkunur(m_t.hareketYetki)) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        return false;
    }
    const TBaglam b = AktifBaglam();
    AdoKasaList->close();
    AdoKasaList->setQuery(KasaBankaListeSQL(m_t.tur, QString(), b.onEk));
    // A place list that fails to open does not stop the call; FormShow and BTNKaydetClick test
    // isOpen() before they read from it.
    SonucGoster(TFonkDB::Ac(b, *AdoKasaList));

    // Each call drops what an earlier one left unsaved.
    AdoHareketCH->close();
    AdoHareketCH->setQuery(KasaHareketSQL(AdoAlanListesi(*AdoHareketCH), m_t.tur, CariHareketID, b.onEk));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoHareketCH)))
        return false;

    // True only for a positive id whose row was found. With KSHarDuzeltme such a row is opened for
    // editing, and with KSHarSaltOkunur the call ends. Id 0, or an id without a row, leads to a
    // new row.
    const bool var = CariHareketID > 0 && !AdoHareketCH->isEmpty();
    if (var && HareketGosterTuru == KSHarSaltOkunur)
        return false;
    if (var && HareketGosterTuru == KSHarDuzeltme)
        AdoHareketCH->edit();
    else
        yeniSatir(KasaBankaID);
    // Blocks until the window is closed, so a caller that reloads its grids afterwards already
    // sees the saved movement.
    showModal();
    return false;
}

// Appends a row and gives its columns a starting value. The amount starts at 0, which
// BTNIleriClick refuses, so the user has to enter one. The direction comes from the program
// settings, separately for cash and bank.
void TFrmKasaGirCikEkleDuzelt::yeniSatir(int KasaBankaID)
{
    Dataset& h = *AdoHareketCH;
    h.append();
    // Midnight is set on purpose, so the two dates hold a plain day without the time of entry.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    const TProgramAyarlari& a = ProgramAyari();
    const std::pair<const char*, QVariant> degerler[] = {
        {"CariID", 0},
        {"ChUnvan", QString()},
        {"HSB_CHUnvan", QString()},
        {"Tarih", bugun},
        {"OdemeTarihi", bugun},
        {"Aciklama", QString()},
        {"Tutar", 0.0},
        {"IslemKodu", m_t.tur == KBTBanka ? a.RDIslemTuruBankaDefault : a.RDIslemTuruKasaDefault},
        {"Borc", 0.0},
        {"Alacak", 0.0},
        {"OdemeKodu", int(m_t.tur)},
        {"OdemeSekli", kgMetin(m_t.yeniOdemeSekli)},
        {"EvrakNo", QString()},
        {"HareketTurKodu", 0},
        {"HareketTurAdi", QStringLiteral("CARİ HESAP")},
        {"Silindi", false},
        {"KasaBankaID", KasaBankaID},
    };
    // KasaBankaID may be 0 here when the caller named no place; FormShow then chooses the first
    // one of the list.
    for (const auto& [ad, deger] : degerler)
        h.field(QLatin1String(ad)).setValue(deger);
}

// Runs once the row is open, since it sets formats on its fields and reads its place to fill the
// combo and the header.
void TFrmKasaGirCikEkleDuzelt::FormShow()
{
    if (m_t.tutarFormati) {
        const QString format = ProgramAyari().EdtSayiFormatTutar;
        for (const char* a : {"Tutar", "Borc", "Alacak"})
            AdoHareketCH->field(QLatin1String(a)).displayFormat = format;
        EdtTutar->setDisplayFormat(format);
    }
    // The row's place; none given: the first place of the list.
    const int yer = AdoHareketCH->field(QStringLiteral("KasaBankaID")).asInteger();
    // The first place is chosen only if the row's own is not in the list and the row is new or has
    // none. An existing movement with place 7 missing from the list keeps 7, while a new row with
    // 0 gets the first place.
    if (LCBKasaBanka->rowOfKey(yer) < 0 && AdoKasaList->isOpen() && !AdoKasaList->isEmpty() &&
        (yer == 0 || AdoHareketCH->state() == vn::db::DatasetState::Insert)) {
        AdoKasaList->first();
        LCBKasaBanka->setKeyValue(AdoKasaList->field(QStringLiteral("KasaBankaID")).value());
    }
    LCBKasaBanka->refresh();
    LblKasaAdi->setText(LCBKasaBanka->currentText());
    Wizard1->setCurrentIndex(0);
    EdtEvrakNo->setFocus();
}

// Makes sure the row can be written to. A row already being edited or added passes at once,
// otherwise editing is started; a closed dataset gives false and the calling handler stops.
bool TFrmKasaGirCikEkleDuzelt::duzenle()
{
    if (!AdoHareketCH->isOpen())
        return false;
    return AdoHareketCH->isEditing() || AdoHareketCH->edit();
}

// ---------------------------------------------------------------- page 1

void TFrmKasaGirCikEkleDuzelt::BTNOtoKodVerClick()
{
    if (!duzenle())
        return;
    vn::db::Field& f = AdoHareketCH->field(QStringLiteral("EvrakNo"));
    // The present number goes in along with the counter's name, and the returned value is written
    // back whatever SonucGoster reports.
    const TDegerSonuc<QString> kod = KasaKodVer(AktifBaglam(), f.asString(), QStringLiteral("CariHareketEvrakNo"));
    SonucGoster(kod);
    f.setValue(kod.deger);
}

// Gate between the pages: returning false keeps the wizard on the first one, with the focus on the
// amount if that is the cause.
bool TFrmKasaGirCikEkleDuzelt::BTNIleriClick()
{
    if (!duzenle())
        return false;
    // The typed text is checked before the field is read, because input that is not a number
    // cannot be judged by the field's value.
    if (!EdtTutar->isInputValid()) {
        vn::ui::Dialogs::message(EdtTutar->inputError());
        EdtTutar->setFocus();
        return false;
    }
    if (AdoHareketCH->field(QStringLiteral("Tutar")).asFloat() == 0) {
        vn::ui::Dialogs::message(QStringLiteral("Tutar 0 (sıfır) girilmiş"));
        EdtTutar->setFocus();
        return false;
    }
    vn::db::Field& aciklama = AdoHareketCH->field(QStringLiteral("Aciklama"));
    // An empty description gets the standard text for the direction: girisAciklama for IslemKodu
    // 1, cikisAciklama otherwise. Text the user has typed is kept.
    if (aciklama.asString().isEmpty())
        aciklama.setValue(kgMetin(AdoHareketCH->field(QStringLiteral("IslemKodu")).asInteger() == 1 ? m_t.girisAciklama
                                                                                                     : m_t.cikisAciklama));
    return true;
}

// ---------------------------------------------------------------- page 2

void TFrmKasaGirCikEkleDuzelt::panelleriGoster()
{
    // Type 50 shows the staff panel. Other types, and a closed dataset, show the account panel, so
    // exactly one of the two is visible.
    const bool personel = AdoHareketCH->isOpen() && AdoHareketCH->field(QStringLiteral("HareketTurKodu")).asInteger() == 50;
    PnlCari->setVisible(!personel);
    PnlPersonel->setVisible(personel);
}

// Writes the card's id and both name columns together, so the stored name, the displayed name and
// the id cannot drift apart. An id of 0 with an empty name clears the card.
void TFrmKasaGirCikEkleDuzelt::kartYaz(int CariID, const QString& Unvan)
{
    if (!duzenle())
        return;
    AdoHareketCH->field(QStringLiteral("CariID")).setValue(CariID);
    AdoHareketCH->field(QStringLiteral("ChUnvan")).setValue(Unvan);
    AdoHareketCH->field(QStringLiteral("HSB_CHUnvan")).setValue(Unvan);
}

void TFrmKasaGirCikEkleDuzelt::RDHareketTurKoduClick()
{
    // A card chosen for one type does not fit the other, so switching the type clears it and the
    // user has to choose again.
    kartYaz(0, QString());
    panelleriGoster();
}

void TFrmKasaGirCikEkleDuzelt::BTNCariSecClick()
{
    if (!duzenle())
        return;
    // A movement that pays another one is tied to that movement's account, so its card may not be
    // changed here.
    if (AdoHareketCH->field(QStringLiteral("OdemeYapilanHareketID")).asInteger() > 0) {
        vn::ui::Dialogs::message(QStringLiteral("Bu işlem için cari değiştiremezsiniz."));
        return;
    }
    const int tur = AdoHareketCH->field(QStringLiteral("HareketTurKodu")).asInteger();
    // This test must come before the next one, which would otherwise stop staff payments as well:
    // 0 goes on to the account picker, 20 ends here without one, and 50 goes to the staff picker.
    if (tur == 50) {
        BTNPersonelSecClick();
        return;
    }
    if (tur >= 20)
        return;
    if (!Servis::FrmCariKartSecGoster.kurulu()) {
        vn::ui::Dialogs::message(kHenuzYok);
        return;
    }
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || !s.ADOCariSec->isOpen() || s.ADOCariSec->isEmpty())
        return;
    kartYaz(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger(),
            s.ADOCariSec->field(QStringLiteral("Unvan")).asString());
    // Where the definition allows it, choosing a card with CariHesapTurID 1 turns the movement
    // into a staff payment. The field is set directly, because RDHareketTurKoduClick would clear
    // the card just written.
    if (m_t.personelKarti50 && s.ADOCariSec->field(QStringLiteral("CariHesapTurID")).asInteger() == 1) {
        AdoHareketCH->field(QStringLiteral("HareketTurKodu")).setValue(50);
        panelleriGoster();
    }
}

void TFrmKasaGirCikEkleDuzelt::BTNPersonelSecClick()
{
    // Reached from its own button and from BTNCariSecClick for type 50. It writes only the card
    // and leaves the movement type alone.
    if (!duzenle())
        return;
    if (!Servis::FrmPersKartSecGoster.kurulu()) {
        vn::ui::Dialogs::message(kHenuzYok);
        return;
    }
    const TCariKartSecimi s = Servis::FrmPersKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || !s.ADOCariSec->isOpen() || s.ADOCariSec->isEmpty())
        return;
    kartYaz(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger(),
            s.ADOCariSec->field(QStringLiteral("Unvan")).asString());
}

// ---------------------------------------------------------------- save and cancel

void TFrmKasaGirCikEkleDuzelt::BTNKaydetClick()
{
    if (!duzenle())
        return;
    // A movement without a card is allowed, but only after the user confirms it.
    if (AdoHareketCH->field(QStringLiteral("CariID")).asInteger() <= 0 &&
        !vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Cari Seçmeden Kaydetmek istiyor musunuz?")))
        return;
    // The combo's choice comes first; the row's own place is used only when the combo has no valid
    // key.
    const QVariant yer = LCBKasaBanka->keyValue();
    const int kasaID = yer.isValid() ? yer.toInt() : AdoHareketCH->field(QStringLiteral("KasaBankaID")).asInteger();
    // The name is looked up by id so that id and name go into the preparation as a pair. It is
    // empty while the list is closed.
    const QString kasaAdi =
        AdoKasaList->isOpen()
            ? AdoKasaList->lookup(QStringLiteral("KasaBankaID"), kasaID, QStringLiteral("KasaBankaAdi")).toString()
            : QString();
    // If the preparation or the post fails, the window stays open with the values still in place.
    // Only a stored row closes it with mrOk.
    if (!SonucGoster(KasaHareketKaydetHazirla(AktifBaglam(), *AdoHareketCH, m_t, kasaID, kasaAdi)))
        return;
    if (!AdoHareketCH->post()) {
        vn::ui::Dialogs::error(QString(), AdoHareketCH->lastError());
        return;
    }
    closeWithResult(vn::ui::mrOk);
}

void TFrmKasaGirCikEkleDuzelt::BTNIptalClick()
{
    // The row is released before the window closes, so no half-finished edit remains in the
    // dataset, which outlives the dialog.
    if (AdoHareketCH->isEditing())
        AdoHareketCH->cancel();
    closeWithResult(vn::ui::mrCancel);
}
