/*
 * Enters salary movements of one staff member through a common dialog with three variants:
 * accrual, payment, and adding or editing. A variant's entry function calls hazirla to load the
 * movement and the card, fills a new row with yeniSatir where needed, loads the cash box and bank
 * list, and only then shows the window. The controls are bound to AdoHareketCH, so the handlers
 * read and change that row rather than the widgets. Saving from the button, F5 or the closing
 * question goes through kaydet, which checks, completes and posts the row.
 */
#include "accounts/FrmPersMaasGiris.h"
#include "core/ui/Fonk.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariHareketGirisKurali.h"
#include "accounts/CariHareketKurali.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "accounts/PersMaasKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FrmLogIslem.h"
#include "core/ui/FrmUyariVer.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/ResimYardimci.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPersMaasEkle* FrmPersMaasEkle = nullptr;
TFrmPersOdemeAvans* FrmPersOdemeAvans = nullptr;
TFrmPersMaasEkleDuzelt* FrmPersMaasEkleDuzelt = nullptr;

using vn::db::Dataset;

namespace {

// These fields are created in the constructor, before any query runs. The controls bind to them by
// name, and hazirla passes the dataset to AdoAlanListesi to build its query, so a newly bound
// column has to be added here.
constexpr const char* kPersGirisAlanlari[] = {
    "CariHareketID", "CariID", "Tarih", "Aciklama", "Borc", "Alacak", "IslemKodu", "IslemTuru", "OdemeKodu",
    "OdemeSekli", "VadeTarihi", "KasaBankaID", "KasaBankaAdi", "EvrakNo", "HareketTurKodu", "HareketTurAdi",
    "Tutar", "Silindi", "OdemeTarihi",
};

}  // namespace

TFrmPersMaasGiris::TFrmPersMaasGiris(Tur tur, const char* ad, QWidget* parent)
    : vn::ui::Form(parent), m_tur(tur)
{
    setObjectName(QLatin1String(ad));
    resize(560, 460);
    // The three datasets have the form as parent and are destroyed with it. AdoHareketCH holds the
    // movement being entered, AdoCariBul the staff card, and AdoKasaBankaList the places a payment
    // can come from.
    AdoHareketCH = new Dataset(nullptr, this);
    AdoHareketCH->setName(QStringLiteral("AdoHareketCH"));
    for (const char* a : kPersGirisAlanlari)
        AdoHareketCH->addDataField(QLatin1String(a));
    AdoHareketCH->addDataField(QStringLiteral("HSB_Unvan"), vn::db::DataType::String, 200);
    AdoCariBul = new Dataset(nullptr, this);
    AdoCariBul->setName(QStringLiteral("AdoCariBul"));
    AdoKasaBankaList = new Dataset(nullptr, this);
    AdoKasaBankaList->setName(QStringLiteral("AdoKasaBankaList"));

    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LblUnvan->setFont(kalin);
    IMGResim = vn::ui::named<QLabel>(this, "IMGResim");
    IMGResim->setFixedSize(72, 72);
    IMGResim->setScaledContents(true);
    IMGResim->hide();
    LblBilgi = vn::ui::named<QLabel>(this, "LblBilgi");
    // Only the payment variant shows the salary details; hazirla fills them for that variant
    // alone.
    LblBilgi->setVisible(tur == Tur::OdemeAvans);

    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(AdoHareketCH, QStringLiteral("Tarih"));
    EdtEvrakNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->bind(AdoHareketCH, QStringLiteral("EvrakNo"));
    BTNOtoKodVer = vn::ui::named<QPushButton>(this, "BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    BTNOtoKodVer->setToolTip(QStringLiteral("Ctrl+F6 Otomatik Kod ver"));
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(AdoHareketCH, QStringLiteral("Aciklama"));
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    EdtTutar->bind(AdoHareketCH, QStringLiteral("Tutar"));
    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İşlem Türü"));
    RDIslemTuru->setItems({PersIslemTuru(0), PersIslemTuru(1)});
    // The stored IslemKodu is 0 for the debit side and 1 for the credit side. RDIslemTuruClick and
    // the repair in fnkPersMaasOdemeForm depend on this.
    RDIslemTuru->setValues({0, 1});
    RDIslemTuru->setColumns(2);
    RDIslemTuru->bind(AdoHareketCH, QStringLiteral("IslemKodu"));
    RDIslemTuru->setVisible(tur == Tur::EkleDuzelt);
    RDOdemeSekli = vn::ui::named<vn::ui::DbRadioGroup>(
        this, "RDOdemeSekli",
        tur == Tur::EkleDuzelt ? QStringLiteral(" Ödeme Şekli ") : QStringLiteral("Ödeme Ne Şekilde Gerçekleşiyor"));
    RDOdemeSekli->setItems({PersOdemeSekli(0), PersOdemeSekli(1), PersOdemeSekli(2)});
    // 0 is the open account and needs no place; 1 and 2 need one from LSTKasaBankaSecim. The
    // values must stay equal to the item positions, because BTNAcKasaBankaListClick passes
    // OdemeKodu to itemText as an index.
    RDOdemeSekli->setValues({0, 1, 2});
    RDOdemeSekli->setColumns(3);
    RDOdemeSekli->bind(AdoHareketCH, QStringLiteral("OdemeKodu"));
    RDOdemeSekli->setVisible(tur != Tur::MaasEkle);

    PNLKasaBanka = vn::ui::named<QGroupBox>(this, "PNLKasaBanka");
    LblBaslikIslemTuru = vn::ui::named<QLabel>(this, "LblBaslikIslemTuru", QStringLiteral("ÖDEME YERİ SEÇİN"));
    LSTKasaBankaSecim = vn::ui::named<vn::ui::DbLookupCombo>(this, "LSTKasaBankaSecim");
    // The combo lists the rows of AdoKasaBankaList but writes the chosen key into AdoHareketCH, so
    // reloading the list does not by itself change the movement.
    LSTKasaBankaSecim->setListSource(AdoKasaBankaList, QStringLiteral("KasaBankaID"), QStringLiteral("KasaBankaAdi"));
    LSTKasaBankaSecim->bind(AdoHareketCH, QStringLiteral("KasaBankaID"));
    EdtOdemeTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtOdemeTarihi");
    EdtOdemeTarihi->bind(AdoHareketCH, QStringLiteral("OdemeTarihi"));
    auto* kb = new QFormLayout(PNLKasaBanka);
    kb->addRow(LblBaslikIslemTuru);
    kb->addRow(LSTKasaBankaSecim);
    kb->addRow(QStringLiteral("Ödeme Tarihi :"), EdtOdemeTarihi);

    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İPTAL (Esc)"));
    PNLSilmeUyarisi = vn::ui::named<QGroupBox>(this, "PNLSilmeUyarisi", QStringLiteral("CARİ HESAP HAREKET SİLME"));
    BTNSilmeSil = vn::ui::named<QPushButton>(PNLSilmeUyarisi, "BTNSilmeSil", QStringLiteral("Borç/Alacak Hareketini SİL"));
    BTNSilmeIptal = vn::ui::named<QPushButton>(PNLSilmeUyarisi, "BTNSilmeIptal", QStringLiteral("İptal"));
    {
        auto* l = new QVBoxLayout(PNLSilmeUyarisi);
        l->addWidget(new QLabel(QStringLiteral("Cari Hesap Hareketini silmek istiyor musunuz?"), PNLSilmeUyarisi));
        auto* d = new QHBoxLayout;
        d->addWidget(BTNSilmeSil);
        d->addWidget(BTNSilmeIptal);
        l->addLayout(d);
    }
    PNLSilmeUyarisi->hide();

    auto* evrak = new QHBoxLayout;
    evrak->addWidget(EdtEvrakNo, 1);
    evrak->addWidget(BTNOtoKodVer);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Tarih"), EdtTarih);
    f->addRow(QStringLiteral("Evrak No"), evrak);
    f->addRow(QStringLiteral("Açıklama"), EdtAciklama);
    f->addRow(tur == Tur::MaasEkle     ? QStringLiteral("MAAŞ TUTARI")
              : tur == Tur::OdemeAvans ? QStringLiteral("Ödeme Tutarı")
                                       : QStringLiteral("TUTAR"),
              EdtTutar);
    // The due date box is created for this variant alone, so code shared by the variants must not
    // use EdtVadeTarihi without checking m_tur.
    if (tur == Tur::EkleDuzelt) {
        EdtVadeTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtVadeTarihi");
        EdtVadeTarihi->bind(AdoHareketCH, QStringLiteral("VadeTarihi"));
        f->addRow(QStringLiteral("Vade Tarihi"), EdtVadeTarihi);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNIptal);
    auto* ana = new QVBoxLayout(this);
    if (tur != Tur::OdemeAvans) {
        auto* ust = new QLabel(tur == Tur::MaasEkle ? QStringLiteral("MAAŞ TAHAKKUK ETTİR")
                                                    : QStringLiteral("PERSONEL MAAŞ ÖDEME GİRİŞİ"),
                               this);
        ust->setFont(kalin);
        ana->addWidget(ust);
    }
    auto* kart = new QHBoxLayout;
    kart->addWidget(IMGResim);
    kart->addWidget(LblUnvan, 1);
    ana->addLayout(kart);
    ana->addWidget(LblBilgi);
    ana->addLayout(f);
    ana->addWidget(RDIslemTuru);
    ana->addWidget(RDOdemeSekli);
    ana->addWidget(PNLKasaBanka);
    ana->addWidget(PNLSilmeUyarisi);
    ana->addStretch();
    ana->addLayout(dugmeler);

    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmPersMaasGiris::BTNOtoKodVerClick);
    connect(BTNKaydet, &QPushButton::clicked, this, [this] { BTNKaydetClick(); });
    connect(BTNIptal, &QPushButton::clicked, this, &TFrmPersMaasGiris::BTNIptalClick);
    connect(RDOdemeSekli, &vn::ui::DbRadioGroup::clicked, this, &TFrmPersMaasGiris::RDOdemeSekliClick);
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::clicked, this, &TFrmPersMaasGiris::RDIslemTuruClick);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
    addKey(Qt::CTRL | Qt::Key_F6, [this] { BTNOtoKodVerClick(); });
    setEnterMovesFocus(true);
}

// Loads the movement and the card, and returns false when the window must not be opened. iCariID
// is passed by reference: a person found through the movement or the picker is handed back for
// yeniSatir. With seciciyle false the caller must already have a person; with true the movement's
// own CariID is tried first, then the picker.
bool TFrmPersMaasGiris::hazirla(int iHareketID, int& iCariID, bool seciciyle)
{
    if (PersYetkiOku(QStringLiteral("ScrYetkiPersonelHareket")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return false;
    }
    const QString p = AktifBaglam().onEk;
    AdoHareketCH->close();
    // The query is opened for a new entry too, where the staff list passes 0 as the movement id,
    // because yeniSatir needs an open dataset to append to.
    AdoHareketCH->setQuery(PersMaasHareketSQL(iHareketID, AdoAlanListesi(*AdoHareketCH), p));
    AdoHareketCH->setBaseTable(CariHareketTablosu(p));
    SonucGoster(FonkDB->fnkAdoAktif(*AdoHareketCH));
    if (iCariID == 0 && seciciyle && AdoHareketCH->isOpen() && !AdoHareketCH->isEmpty())
        iCariID = AdoHareketCH->field(QStringLiteral("CariID")).asInteger();
    if (iCariID == 0 && !seciciyle) {
        vn::ui::Dialogs::message(QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Kişi (Personel Kartı)nı seçin"));
        return false;
    }
    if (iCariID == 0) {
        vn::ui::Dialogs::message(
            QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Firma (Cari Hesap Kartı)nı seçin"));
        // The picker is a service that may not be installed; without it there is no way to find a
        // person, so the opening ends here.
        if (!Servis::FrmCariKartSecGoster.kurulu())
            return false;
        const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
        // The picker's row counts only when the choice was confirmed and the row exists. Otherwise
        // iCariID stays 0 and the window is not opened.
        if (s.CBCariSecimOK && s.ADOCariSec && s.ADOCariSec->isOpen() && !s.ADOCariSec->isEmpty())
            iCariID = s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
        if (iCariID == 0)
            return false;
    }
    AdoCariBul->close();
    AdoCariBul->setQuery(CariGirisKartSQL(iCariID, p));
    SonucGoster(FonkDB->fnkAdoAktif(*AdoCariBul));
    const bool kartVar = AdoCariBul->isOpen() && !AdoCariBul->isEmpty();
    // A card that is not found does not stop the opening. The name and picture path are emptied,
    // so that those of the person shown last do not remain.
    LblUnvan->setText(kartVar ? AdoCariBul->field(QStringLiteral("Unvan")).asString() : QString());
    TResimYardimci::ResimGoster(kartVar ? AdoCariBul->field(QStringLiteral("ResimYolu")).asString() : QString(), IMGResim);
    if (kartVar && m_tur == Tur::OdemeAvans) {
        auto d = [this](const char* ad) { return AdoCariBul->field(QLatin1String(ad)); };
        const QString format = ProgramAyari().EdtSayiFormatTutar;
        // All six texts go into one arg call, which Qt replaces in a single pass, so a percent
        // sign inside a value is not taken for a placeholder. A missing starting date comes out as
        // empty text.
        LblBilgi->setText(QStringLiteral("Maaşı : %1   Bankadan Ö. : %2   Kasadan Ö. : %3\nMaaş Günü : %4   İse Baslama : %5   Telefon : %6")
                              .arg(vn::ui::formatFloat(format, d("Prs_Maas").asFloat()),
                                   vn::ui::formatFloat(format, d("Prs_MaasBankadanOdenecek").asFloat()),
                                   vn::ui::formatFloat(format, d("Prs_MaasKasadanOdenecek").asFloat()),
                                   d("Prs_MaasGunu").asString(),
                                   d("Prs_IseBaslamaTarihi").asDateTime().date().toString(QStringLiteral("dd.MM.yyyy")),
                                   d("Tel1").asString()));
    }
    return true;
}

// Appends a row with neutral defaults; needs hazirla to have opened the dataset. The entry
// functions then overwrite what differs in their variant, so they must set their values after this
// call.
void TFrmPersMaasGiris::yeniSatir(int iCariID)
{
    Dataset& h = *AdoHareketCH;
    h.append();
    // Dates are stored at midnight, without a time of day; the accrual date is written the same
    // way.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    const std::pair<const char*, QVariant> degerler[] = {
        {"CariID", iCariID},
        {"Tarih", bugun},
        {"OdemeTarihi", bugun},
        {"Borc", 0.0},
        {"Alacak", 0.0},
        {"Tutar", 0.0},
        {"OdemeKodu", 0},
        {"IslemKodu", 0},
        {"KasaBankaID", 0},
        {"HareketTurKodu", 50},
        {"HareketTurAdi", TMetinYardimci::HareketTuruIDtoTXT(50)},
        {"OdemeSekli", PersOdemeSekli(0)},
        {"Silindi", false},
    };
    for (const auto& [ad, deger] : degerler)
        h.field(QLatin1String(ad)).setValue(deger);
}

// The formats are read from the settings on each showing, so a changed setting takes effect
// without creating the window again. The entry functions have filled the row by now, and the
// visible parts are chosen from its values.
void TFrmPersMaasGiris::FormShow()
{
    const TProgramAyarlari& a = ProgramAyari();
    for (const char* ad : {"Borc", "Alacak"})
        AdoHareketCH->field(QLatin1String(ad)).displayFormat = a.EdtSayiFormatTutar;
    // Two variants add the currency text to the number format: "0.00" and " TL" would give "0.00
    // TL". The box gets the same format as the field, so both show the amount alike.
    const QString tutar = m_tur == Tur::EkleDuzelt ? a.EdtSayiFormatTutar : a.EdtSayiFormatTutar + a.EdtTLBirim;
    AdoHareketCH->field(QStringLiteral("Tutar")).displayFormat = tutar;
    EdtTutar->setDisplayFormat(tutar);
    PNLKasaBanka->setVisible(AdoHareketCH->isOpen() &&
                             AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger() != 0);
    // The payment variant shows the payment choice in every case, the accrual never, and the
    // editing variant unless the movement is on the credit side.
    RDOdemeSekli->setVisible(m_tur == Tur::OdemeAvans ||
                             (m_tur == Tur::EkleDuzelt && AdoHareketCH->isOpen() &&
                              AdoHareketCH->field(QStringLiteral("IslemKodu")).asInteger() != 1));
    EdtTarih->setFocus();
}

// Reloads the places that fit the row's OdemeKodu and brings the row and controls into line with
// them. It has to run after each change of OdemeKodu, and before the window is shown.
void TFrmPersMaasGiris::BTNAcKasaBankaListClick()
{
    if (!AdoHareketCH->isOpen())
        return;
    const int yol = AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger();
    AdoKasaBankaList->close();
    AdoKasaBankaList->setQuery(CariGirisKasaBankaSQL(yol, AktifBaglam().onEk));
    SonucGoster(FonkDB->fnkAdoAktif(*AdoKasaBankaList));
    const bool bos = !AdoKasaBankaList->isOpen() || AdoKasaBankaList->isEmpty();
    // With OdemeKodu 2 and no matching place, the code is set to 0 and the method calls itself
    // once more. The second pass has yol 0 and cannot enter this branch again, so the recursion
    // ends there. If the row cannot be edited, the code is left as it is.
    if (bos && yol != 0 && (AdoHareketCH->isEditing() || AdoHareketCH->edit())) {
        // No cash box or bank of that kind: the open account.
        AdoHareketCH->field(QStringLiteral("OdemeKodu")).setValue(0);
        BTNAcKasaBankaListClick();
        return;
    }
    if (!bos && (AdoHareketCH->isEditing() || AdoHareketCH->edit())) {
        const QVariant secili = AdoHareketCH->field(QStringLiteral("KasaBankaID")).value();
        // A place that is not in the new list, such as a cash box after switching to bank, is
        // replaced by the first row. A place that is in the list is kept, so opening an existing
        // movement does not change it.
        if (LSTKasaBankaSecim->rowOfKey(secili) < 0) {
            AdoKasaBankaList->first();
            LSTKasaBankaSecim->setKeyValue(AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).value());
        }
    }
    // The list and OdemeKodu may have changed beneath the controls, so both are refreshed before
    // the heading and the panel are derived from them.
    LSTKasaBankaSecim->refresh();
    RDOdemeSekli->refresh();
    LblBaslikIslemTuru->setText(RDOdemeSekli->itemText(AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger()));
    PNLKasaBanka->setVisible(AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger() != 0);
}

// Works from the field, not the button, so the radio group must have written its value before this
// runs. In the payment variant the open account only brings a message; the choice stands.
void TFrmPersMaasGiris::RDOdemeSekliClick()
{
    if (!AdoHareketCH->isOpen() || !(AdoHareketCH->isEditing() || AdoHareketCH->edit()))
        return;
    vn::db::Field& yol = AdoHareketCH->field(QStringLiteral("OdemeKodu"));
    if (m_tur == Tur::MaasEkle && yol.asInteger() != 0)
        yol.setValue(0);  // an accrual is always on open account
    if (m_tur == Tur::OdemeAvans && yol.asInteger() == 0)
        vn::ui::Dialogs::message(QStringLiteral("Ödemeyi Kasa veya Bankadan yapıyorsanız Açık Hesap Seçmeyin."));
    // The balloon points at the payment date, which starts as today and so would easily go
    // unnoticed when the payment was made on another day.
    if (yol.asInteger() != 0 && FrmUyariVer)
        FrmUyariVer->UyariVerBalon(EdtOdemeTarihi, QStringLiteral("Tarihi seçmeyi unutmayın!"), 5000,
                                   QStringLiteral("Ödeme Tarihi"));
    BTNAcKasaBankaListClick();
}

void TFrmPersMaasGiris::RDIslemTuruClick()
{
    if (!AdoHareketCH->isOpen() || !(AdoHareketCH->isEditing() || AdoHareketCH->edit()))
        return;
    const bool alacak = AdoHareketCH->field(QStringLiteral("IslemKodu")).asInteger() == 1;
    // A credit is no payment, so it goes back to the open account. This must come before the
    // reload at the end, which then reads 0 and hides the place panel.
    if (alacak)
        AdoHareketCH->field(QStringLiteral("OdemeKodu")).setValue(0);
    RDOdemeSekli->setVisible(!alacak);
    BTNAcKasaBankaListClick();
}

void TFrmPersMaasGiris::BTNOtoKodVerClick()
{
    if (!AdoHareketCH->isOpen())
        return;
    // With this setting a number already typed is kept. Without it, the button replaces the
    // existing number.
    if (ProgramAyari().CBKodBolumuBossaKodVer && !AdoHareketCH->field(QStringLiteral("EvrakNo")).asString().isEmpty())
        return;
    if (!(AdoHareketCH->isEditing() || AdoHareketCH->edit()))
        return;
    // The number is requested only after the row is known to accept it.
    AdoHareketCH->field(QStringLiteral("EvrakNo"))
        .setValue(Fonk->OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true));
}

bool TFrmPersMaasGiris::BTNKaydetClick()
{
    // A failed save leaves the window open with the entry in it. After a successful one the row is
    // no longer being edited, so FormCloseQuery has nothing to ask.
    if (!kaydet())
        return false;
    closeWithResult(vn::ui::mrOk);
    return true;
}

// Saves without closing, because FormCloseQuery calls it while the window is already closing. It
// returns true only when the row has been posted; each refusal leaves the entry for the user to
// correct.
bool TFrmPersMaasGiris::kaydet()
{
    if (!AdoHareketCH->isOpen())
        return false;
    if (const QString m = PersMaasKayitKontrol(*AdoHareketCH); !m.isEmpty()) {
        vn::ui::Dialogs::message(m);
        return false;
    }
    // Text in the amount box that is no amount ("1.2.3") is told before anything is numbered.
    if (!EdtTutar->isInputValid()) {
        vn::ui::Dialogs::message(EdtTutar->inputError());
        return false;
    }
    if (!(AdoHareketCH->isEditing() || AdoHareketCH->edit()))
        return false;
    const QVariant yer = LSTKasaBankaSecim->keyValue();
    // An empty choice is stored as 0, not as null.
    const int kasaID = yer.isValid() && !yer.isNull() ? yer.toInt() : 0;
    AdoHareketCH->field(QStringLiteral("KasaBankaID")).setValue(kasaID);
    // The name is stored beside the id, taken from the list currently loaded. With the list closed
    // it is stored empty.
    AdoHareketCH->field(QStringLiteral("KasaBankaAdi"))
        .setValue(AdoKasaBankaList->isOpen() ? AdoKasaBankaList
                                                   ->lookup(QStringLiteral("KasaBankaID"), kasaID,
                                                            QStringLiteral("KasaBankaAdi"))
                                                   .toString()
                                             : QString());
    // The context is taken once, so the rule and the log entry work with the same user and prefix.
    const TBaglam b = AktifBaglam();
    // Runs after the place has been written, so the rule sees the row as it will be posted.
    PersMaasKayitKurali(b, *AdoHareketCH);
    if (!AdoHareketCH->post()) {
        vn::ui::Dialogs::error(QString(), AdoHareketCH->lastError());
        return false;
    }
    // Only accruals are logged here, and only after the post, so a failed save leaves no log entry
    // and the row's own id can be recorded. The month comes from the date in the row: if an
    // accrual opened for April is moved to 31 May, month 5 is logged.
    if (m_tur == Tur::MaasEkle) {
        const int ay = AdoHareketCH->field(QStringLiteral("Tarih")).asDateTime().date().month();
        TfrmLogIslem::fnkLogKaydet(b.kullaniciID, QStringLiteral("PERSONEL_MAAS_EKLE"),
                                   LblUnvan->text() + QStringLiteral(" adlı personel ") + PersTahakkukAciklamasi(ay),
                                   QStringLiteral("cariHareket"),
                                   AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger());
    }
    return true;
}

void TFrmPersMaasGiris::BTNIptalClick()
{
    // Does not discard the entry itself; what happens to a row still being edited is decided in
    // FormCloseQuery.
    closeWithResult(vn::ui::mrCancel);
}

// Decides whether the window may close. Answering yes closes it only if kaydet succeeds; answering
// no drops the changes.
bool TFrmPersMaasGiris::FormCloseQuery()
{
    if (!AdoHareketCH->isEditing())
        return true;
    // Shown read only or for deleting: nothing could be changed.
    if (readOnlyOverlay()) {
        AdoHareketCH->cancel();
        return true;
    }
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")))
        return kaydet();
    AdoHareketCH->cancel();
    return true;
}

void TFrmPersMaasGiris::FormClose()
{
    // The same window can be opened again for another purpose, so the delete panel and the read
    // only state are taken back. This must not happen before FormCloseQuery, which still reads the
    // overlay.
    PNLSilmeUyarisi->hide();
    setReadOnlyOverlay(false);
}

// ---------------------------------------------------------------- the three variants

TFrmPersMaasEkle::TFrmPersMaasEkle(QWidget* parent) : TFrmPersMaasGiris(Tur::MaasEkle, "FrmPersMaasEkle", parent)
{
    setWindowTitle(QStringLiteral("Maaş Tahakkuku Gir"));
}

int TFrmPersMaasEkle::fnkPersMaasEkleForm(int iHareketID, int iCariID, int iAy, double iMaasTutari,
                                          TPersMaasEkleForm iTPersMaasEkleForm, const QDate& bugun)
{
    // hazirla runs first, so its permission and selection messages appear whatever form kind was
    // asked for. A result of 0 tells the staff list to stay on its current card.
    if (!hazirla(iHareketID, iCariID, false) || iTPersMaasEkleForm != PMEFYeniEkle)
        return 0;
    yeniSatir(iCariID);
    auto yaz = [this](const char* ad, const QVariant& v) { AdoHareketCH->field(QLatin1String(ad)).setValue(v); };
    // An accrual is a credit to the staff member on the open account, so both codes are set here
    // and this variant does not show their radio groups.
    yaz("IslemKodu", 1);
    yaz("OdemeKodu", 0);
    yaz("Tutar", iMaasTutari);
    yaz("Aciklama", PersTahakkukAciklamasi(iAy));
    // Description and date both come from the same month argument, so the text matches the
    // proposed date. The user may still change either one.
    yaz("Tarih", QDateTime(PersTahakkukTarihi(iAy, bugun), QTime(0, 0)));
    BTNAcKasaBankaListClick();
    showModal();
    return AdoHareketCH->isOpen() ? AdoHareketCH->field(QStringLiteral("CariID")).asInteger() : 0;
}

TFrmPersOdemeAvans::TFrmPersOdemeAvans(QWidget* parent)
    : TFrmPersMaasGiris(Tur::OdemeAvans, "FrmPersOdemeAvans", parent)
{
    setWindowTitle(QStringLiteral("Maaş Ödemesi"));
}

int TFrmPersOdemeAvans::fnkPersMaasOdeForm(int iHareketID, int iCariID, double iKalanMaas,
                                           TPersOdemeYapForm iTPersOdemeYapForm)
{
    if (!hazirla(iHareketID, iCariID, false) || iTPersOdemeYapForm != POFYeniEkle)
        return 0;
    yeniSatir(iCariID);
    AdoHareketCH->field(QStringLiteral("IslemKodu")).setValue(0);
    // Starts as a payment from a real place, unlike the default of yeniSatir. If no place of kind
    // 1 exists, the list call below turns it back into the open account.
    AdoHareketCH->field(QStringLiteral("OdemeKodu")).setValue(1);
    AdoHareketCH->field(QStringLiteral("Tutar")).setValue(iKalanMaas);
    BTNAcKasaBankaListClick();
    showModal();
    return AdoHareketCH->isOpen() ? AdoHareketCH->field(QStringLiteral("CariID")).asInteger() : 0;
}

TFrmPersMaasEkleDuzelt::TFrmPersMaasEkleDuzelt(QWidget* parent)
    : TFrmPersMaasGiris(Tur::EkleDuzelt, "FrmPersMaasEkleDuzelt", parent)
{
    setWindowTitle(QStringLiteral("MAAŞ ÖDEMESİ"));
}

bool TFrmPersMaasEkleDuzelt::fnkPersMaasOdemeForm(int iHareketID, int iCariID, TPersMaasOdemeForm iTPersMaasOdemeForm)
{
    if (!hazirla(iHareketID, iCariID, true))
        return false;
    // A movement to be deleted is shown under the same overlay as a read only one, so it can be
    // looked at but not changed.
    setReadOnlyOverlay(iTPersMaasOdemeForm == PMOSaltOkunur || iTPersMaasOdemeForm == PMOSilKayit);
    PNLSilmeUyarisi->setVisible(iTPersMaasOdemeForm == PMOSilKayit);
    if (iTPersMaasOdemeForm == PMOYeniEkle)
        yeniSatir(iCariID);
    // A row stored without its amount (written elsewhere) would lose its
    // debit or credit on saving: the amount comes from the side it is on.
    Dataset& h = *AdoHareketCH;
    if (iTPersMaasOdemeForm == PMODuzelt && h.isOpen() && !h.isEmpty() &&
        h.field(QStringLiteral("Tutar")).asFloat() == 0) {
        const double borc = h.field(QStringLiteral("Borc")).asFloat();
        const double alacak = h.field(QStringLiteral("Alacak")).asFloat();
        // With Borc 0 and Alacak 1500 the row gets IslemKodu 1 and Tutar 1500; with Borc 800 and
        // Alacak 0 it gets 0 and 800. If both are 0 nothing is touched. It has to be done before
        // showModal, because FormShow uses IslemKodu to decide whether the payment choice is
        // visible.
        if ((borc > 0 || alacak > 0) && h.edit()) {
            h.field(QStringLiteral("IslemKodu")).setValue(alacak > 0 ? 1 : 0);
            h.field(QStringLiteral("Tutar")).setValue(alacak > 0 ? alacak : borc);
        }
    }
    BTNAcKasaBankaListClick();
    showModal();
    setReadOnlyOverlay(false);
    return false;
}
