/*
 * Edits one staff card in a modal dialog, either a new one or a stored one. FnkCariProfilGoster()
 * is the entry: it checks the user's right, loads the card into AdoCariKart, shows the dialog and
 * works out the returned id from the state the dataset is left in. The buttons, F5 and the
 * question on closing all save through kaydet(), which checks the salary and hands the dataset and
 * the separate password box to the card rules. The form is reused between calls, so m_tur and the
 * first salary button are set per showing.
 */
#include "accounts/FrmPersEkleDuzelt.h"
#include "core/ui/SonucGoster.h"

#include "accounts/FrmPersMaasGiris.h"
#include "accounts/KartResmi.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "accounts/CariKartKurali.h"
#include "core/Baglam.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPersEkleDuzelt* FrmPersEkleDuzelt = nullptr;

using vn::db::DataType;

namespace {

// A field name with its dataset type, one row of the table below.
struct PersKartAlani {
    const char* ad;
    DataType tur;
};

// What the dialog and the staff cards window edit of a card.
constexpr PersKartAlani kPersDuzenAlanlari[] = {
    {"CariID", DataType::Integer},        {"CariHesapTurID", DataType::Integer},
    {"ChKoduTXT", DataType::String},      {"Unvan", DataType::String},
    {"Yetkili", DataType::String},        {"Adres1", DataType::String},
    {"Sehir1", DataType::String},         {"Ilce1", DataType::String},
    {"Adres2", DataType::String},         {"Sehir2", DataType::String},
    {"Ilce2", DataType::String},          {"Tel1", DataType::String},
    {"Tel2", DataType::String},           {"Tel3", DataType::String},
    {"Tel4", DataType::String},           {"ResimYolu", DataType::String},
    {"VergiDairesi", DataType::String},   {"VergiNo", DataType::String},
    {"TCKimlik", DataType::String},       {"EkAciklama", DataType::Memo},
    {"SikKullanilan", DataType::Boolean}, {"EskiCari", DataType::Boolean},
    {"LimitUyariAktif", DataType::Boolean}, {"MaxBakiye", DataType::Float},
    {"MinBakiye", DataType::Float},       {"KategoriID", DataType::Integer},
    {"PerakendeCari", DataType::Boolean}, {"KullaniciAdi", DataType::String},
    {"PerkDuzeltYetkiID", DataType::Integer}, {"PerkSilmeYetkiID", DataType::Integer},
    {"DefaultOdemeKodu", DataType::Integer}, {"DefaultKasaBankaID", DataType::Integer},
    {"Prs_Maas", DataType::Float},        {"Prs_MaasGunu", DataType::Integer},
    {"Prs_IseBaslamaTarihi", DataType::DateTime}, {"Prs_IstenCikisTarihi", DataType::DateTime},
    {"Prs_IsiBirakti", DataType::Boolean}, {"Prs_MaasBankadanOdenecek", DataType::Float},
    {"Prs_MaasKasadanOdenecek", DataType::Float}, {"TTKategoriTreeTXT", DataType::String},
    {"TTKategoriAdiTXT", DataType::String}, {"TTBorc", DataType::Float},
    {"TTAlacak", DataType::Float},        {"TTBakiye", DataType::Float},
    {"TBorcBakiyesi", DataType::Float},   {"TAlacakBakiyesi", DataType::Float},
    {"TBakiyeDurumTXT", DataType::String},
};

}  // namespace

void TFrmPersEkleDuzelt::AdoCariKartAlanlari(vn::db::Dataset& ds)
{
    // The declared fields are also the select list of the card query, so a name added to the table
    // must be one that TekKartSQL() can deliver.
    for (const PersKartAlani& a : kPersDuzenAlanlari)
        ds.addDataField(QLatin1String(a.ad), a.tur);
}

TFrmPersEkleDuzelt::TFrmPersEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmPersEkleDuzelt"));
    setWindowTitle(QStringLiteral("Personel EKLE / DÜZELT"));
    resize(720, 560);
    AdoCariKart = new vn::db::Dataset(nullptr, this);
    AdoCariKart->setObjectName(QStringLiteral("AdoCariKart"));
    AdoCariKart->setName(QStringLiteral("AdoCariKart"));
    // The fields are declared before the panel receives the dataset, so it never meets it without
    // them.
    AdoCariKartAlanlari(*AdoCariKart);

    PCPersKart = new TPersKartPaneli(AdoCariKart, this);
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNKaydetIlkMaas = vn::ui::named<QPushButton>(this, "BTNKaydetIlkMaas", QStringLiteral("KAYDET>İLK MAAŞI EKLE"));
    // Enabled only while a new card is shown: FnkCariProfilGoster() turns it on and FormClose()
    // off again.
    BTNKaydetIlkMaas->setEnabled(false);
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNYardim);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydetIlkMaas);
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(PCPersKart, 1);
    ana->addLayout(dugmeler);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmPersEkleDuzelt::BTNKaydetClick);
    connect(BTNKaydetIlkMaas, &QPushButton::clicked, this, &TFrmPersEkleDuzelt::BTNKaydetIlkMaasClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmPersEkleDuzelt::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(86); });
    // The picture's other two buttons do nothing here.
    connect(PCPersKart->BTNKodVer, &QPushButton::clicked, this, [this] { PCPersKart->KodVer(); });
    connect(PCPersKart->BTNKategoriIslemleri, &QPushButton::clicked, this, [this] { PCPersKart->KategoriIslemleri(); });
    connect(PCPersKart->KartResmi->BTNResimSec, &QPushButton::clicked, this,
            [this] { PCPersKart->KartResmi->ResimSec(); });
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
    addKey(Qt::CTRL | Qt::Key_F6, [this] { PCPersKart->KodVer(); });
}

// Loads the card and, for a new or an edited one, runs the dialog until it closes. With any other
// mode neither branch below applies, so the card is loaded and its id returned without a window. A
// non-zero result does not mean that something was changed: closing an edited card without saving
// gives its id as well.
int TFrmPersEkleDuzelt::FnkCariProfilGoster(int CariID, TProfilGosterTuru PrflGostermeTuru)
{
    // Comes before the mode is looked at, so this right also refuses the call that would only load
    // the card.
    if (PersYetkiOku(QStringLiteral("ScrYetkiPersoneller")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Personel Ekle/Düzelt yetkiniz bulunmuyor."));
        return 0;
    }
    m_tur = PrflGostermeTuru;
    PCPersKart->KategorileriYukle();
    const TBaglam b = AktifBaglam();
    // A new card is asked for with id 0: the dataset opens with its fields but without a stored
    // card, ready for append().
    AdoCariKart->setQuery(TCariKartArama::TekKartSQL(PrflGostermeTuru == PrfYeniEkle ? 0 : CariID,
                                                     AdoAlanListesi(*AdoCariKart), b.tur, b.onEk));
    // The query is the source of the rows; the base table names the table that edits are written
    // to.
    AdoCariKart->setBaseTable(CariKartTablosu(b.onEk));
    if (!SonucGoster(FonkDB->fnkAdoAktif(*AdoCariKart)))
        return 0;
    // The defaults go into the appended row before KartiGoster(), so the panel already shows them.
    if (PrflGostermeTuru == PrfYeniEkle) {
        AdoCariKart->append();
        PersYeniKartDegerleri(*AdoCariKart);
        PCPersKart->KartiGoster();
        BTNKaydetIlkMaas->setEnabled(true);
        showModal();
    } else if (PrflGostermeTuru == PrfDuzeltme && !AdoCariKart->isEmpty()) {
        PCPersKart->KartiGoster();
        showModal();
    }
    // Tells a stored card from an abandoned one after closing. A new card that was given up is
    // either cancelled, which leaves the dataset empty, or still in Insert state; both give 0.
    if (!AdoCariKart->isOpen() || AdoCariKart->isEmpty() || AdoCariKart->state() == vn::db::DatasetState::Insert)
        return 0;
    return AdoCariKart->field(QStringLiteral("CariID")).asInteger();
}

void TFrmPersEkleDuzelt::FormShow()
{
    PCPersKart->setCurrentIndex(0);
    PCPersKart->EdtChKoduTXT->setFocus();
    raise();
}

bool TFrmPersEkleDuzelt::kaydet(const QString& logKodu)
{
    // An empty dataset is accepted while it is editing, because that is a new card not yet posted;
    // empty and not editing means there is nothing to save.
    if (!AdoCariKart->isOpen() || (AdoCariKart->isEmpty() && !AdoCariKart->isEditing()))
        return false;
    // The password box is not a field of the dataset, so typing only a password does not start an
    // edit. Starting it here lets such a change be saved too.
    if (!AdoCariKart->isEditing())
        AdoCariKart->edit();
    // Checked before anything is written; a refused salary leaves the card in edit with the user's
    // values.
    if (!PersMaasGecerli(*AdoCariKart)) {
        vn::ui::Dialogs::message(kPersMaasMesaji);
        return false;
    }
    if (!PersKayitGoster(PersKartKaydet(AktifBaglam(), *AdoCariKart, PCPersKart->EdtSifre->text(), logKodu)))
        return false;
    // Emptied only after a successful save: after a refusal the typed password is still there for
    // the next try, and after a success it is not sent a second time.
    PCPersKart->EdtSifre->clear();
    return true;
}

void TFrmPersEkleDuzelt::BTNKaydetClick()
{
    // The log code follows the way the dialog was opened. After a refused save the dialog stays
    // open.
    if (kaydet(m_tur == PrfYeniEkle ? QStringLiteral("PERS_EKLE") : QStringLiteral("PERS_DUZELT")))
        closeWithResult(vn::ui::mrOk);
}

void TFrmPersEkleDuzelt::BTNKaydetIlkMaasClick()
{
    // The enabled state is tested here as well, so a direct call on a stored card does nothing. An
    // empty log code is passed to the save.
    if (!BTNKaydetIlkMaas->isEnabled() || !kaydet(QString()))
        return;
    // The dialog stays open on the saved card.
    FormGetir(FrmPersMaasEkle)
        ->fnkPersMaasEkleForm(0, AdoCariKart->field(QStringLiteral("CariID")).asInteger(), QDate::currentDate().month(),
                              AdoCariKart->field(QStringLiteral("Prs_Maas")).asFloat(), PMEFYeniEkle);
}

void TFrmPersEkleDuzelt::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

// Asks only while an edit is open. With yes, a refused save returns false and keeps the dialog
// open; with no, the edit is cancelled, which drops the appended row of a new card and makes
// FnkCariProfilGoster() return 0.
bool TFrmPersEkleDuzelt::FormCloseQuery()
{
    if (!AdoCariKart->isEditing())
        return true;
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")))
        return kaydet(m_tur == PrfYeniEkle ? QStringLiteral("PERS_EKLE") : QStringLiteral("PERS_DUZELT"));
    AdoCariKart->cancel();
    return true;
}

void TFrmPersEkleDuzelt::FormClose()
{
    // The next showing may be for a stored card, which must not find the button enabled.
    BTNKaydetIlkMaas->setEnabled(false);
}
