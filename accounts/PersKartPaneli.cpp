/*
 * Builds the three tabs of a staff card over one card dataset and moves values between the boxes
 * and the card. Bound boxes follow their field by themselves; the position and cash/bank combos
 * are unbound, so they are filled from lists, selected from the card by KartiGoster and written
 * back through persKartaYaz when the user picks an entry. The position list has to be loaded with
 * KategorileriYukle before KartiGoster can find the card's entry in it. A change of the payment
 * way reloads the cash/bank box, except while KartiGoster is at work. Two free functions at the
 * end read a right of the active user and show the outcome of a save.
 */
#include "accounts/PersKartPaneli.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariKartKurali.h"
#include "accounts/KartResmi.h"
#include "accounts/PersKartKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vn::ui::named;

namespace {

// Writes a box's choice into the card, starting an edit when browsing.
void persKartaYaz(vn::db::Dataset* kart, const char* alan, const QVariant& deger)
{
    // Without a row there is nothing to write to. An empty dataset that is being edited passes,
    // because it holds a new card that is not posted yet.
    if (!kart || !kart->isOpen() || (kart->isEmpty() && !kart->isEditing()))
        return;
    vn::db::Field& f = kart->field(QLatin1String(alan));
    // Picking the entry the card already has stops here, before edit(), so a browsed card does not
    // go into editing without a change.
    if (f.value() == deger)
        return;
    // When the edit cannot be started the value is dropped and the card stays as it was.
    if (!kart->isEditing() && !kart->edit())
        return;
    f.setValue(deger);
}

// Creates a named box and binds it to one field of the card. It suits box types that need no
// caption; the check boxes and radio groups take one, so they are created and bound by hand in the
// constructor.
template <class W>
W* persBagla(QWidget* parent, const char* ad, vn::db::Dataset* kart, const char* alan)
{
    W* w = named<W>(parent, ad);
    w->bind(kart, QLatin1String(alan));
    return w;
}

}  // namespace

// Creates, binds and lays out the boxes, but loads no data: both combos stay empty until
// KategorileriYukle and KartiGoster are called. The dataset is kept as a plain pointer that the
// panel does not delete, so it has to stay alive while the panel is in use.
TPersKartPaneli::TPersKartPaneli(vn::db::Dataset* kart, QWidget* parent) : QTabWidget(parent), m_kart(kart)
{
    setObjectName(QStringLiteral("PCPersKart"));
    using vn::ui::DbEdit;

    // ---- "Kişi Kartı Bilgileri "
    auto* kisi = new QWidget(this);
    EdtChKoduTXT = persBagla<DbEdit>(kisi, "EdtChKoduTXT", kart, "ChKoduTXT");
    BTNKodVer = named<QPushButton>(kisi, "BTNKodVer", QStringLiteral("..."));
    BTNKodVer->setToolTip(QStringLiteral("Personel Kodu Ver (Ctrl+F6)"));
    EdtUnvan = persBagla<DbEdit>(kisi, "EdtUnvan", kart, "Unvan");
    EdtAdres1 = persBagla<DbEdit>(kisi, "EdtAdres1", kart, "Adres1");
    EdtSehir1 = persBagla<DbEdit>(kisi, "EdtSehir1", kart, "Sehir1");
    EdtIlce1 = persBagla<DbEdit>(kisi, "EdtIlce1", kart, "Ilce1");
    const char* telAdlari[] = {"EdtTel1", "EdtTel2", "EdtTel3", "EdtTel4"};
    const char* telAlanlari[] = {"Tel1", "Tel2", "Tel3", "Tel4"};
    // The two name arrays run in step with EdtTel: index 0 creates the box EdtTel1 on the field
    // Tel1, index 3 the box EdtTel4 on Tel4.
    for (int i = 0; i < 4; ++i)
        EdtTel[i] = persBagla<DbEdit>(kisi, telAdlari[i], kart, telAlanlari[i]);
    // Left unbound because it shows position names while the card stores the number in KategoriID;
    // pozisyonGoster reads the card and the activated handler below writes it.
    EdtKategori = named<QComboBox>(kisi, "EdtKategori");
    BTNKategoriIslemleri = named<QPushButton>(kisi, "BTNKategoriIslemleri", QStringLiteral("Kategori İşlemleri"));
    EdtPrs_Maas = persBagla<vn::ui::DbAmountEdit>(kisi, "EdtPrs_Maas", kart, "Prs_Maas");
    EdtPrs_MaasGunu = persBagla<DbEdit>(kisi, "EdtPrs_MaasGunu", kart, "Prs_MaasGunu");
    EdtIseBaslama = persBagla<vn::ui::DbDateEdit>(kisi, "EdtIseBaslama", kart, "Prs_IseBaslamaTarihi");
    EdtIstenCikis = persBagla<vn::ui::DbDateEdit>(kisi, "EdtIstenCikis", kart, "Prs_IstenCikisTarihi");
    CBIsiBirakti = named<vn::ui::DbCheckBox>(kisi, "CBIsiBirakti", QStringLiteral("Personel işten ayrıldı"));
    CBIsiBirakti->bind(kart, QStringLiteral("Prs_IsiBirakti"));
    KartResmi = new TKartResmi(kisi);
    KartResmi->bagla(kart);

    // The row layouts are created without a parent; adding them to an outer layout gives them
    // their owner.
    auto* kod = new QHBoxLayout;
    kod->addWidget(EdtChKoduTXT, 1);
    kod->addWidget(BTNKodVer);
    auto* ilIlce = new QHBoxLayout;
    ilIlce->addWidget(EdtSehir1);
    ilIlce->addWidget(EdtIlce1);
    auto* teller = new QHBoxLayout;
    for (DbEdit* t : EdtTel)
        teller->addWidget(t);
    auto* pozisyon = new QHBoxLayout;
    pozisyon->addWidget(EdtKategori, 1);
    pozisyon->addWidget(BTNKategoriIslemleri);
    auto* kisiForm = new QFormLayout;
    kisiForm->addRow(QStringLiteral("Personel Kodu :"), kod);
    kisiForm->addRow(QStringLiteral("Personel Adı :"), EdtUnvan);
    kisiForm->addRow(QStringLiteral("Asıl Adresi :"), EdtAdres1);
    kisiForm->addRow(QStringLiteral("İl / İlçe :"), ilIlce);
    kisiForm->addRow(QStringLiteral("Telefon :"), teller);
    kisiForm->addRow(QStringLiteral("Pozisyon :"), pozisyon);
    auto* maas = new QGroupBox(QStringLiteral("Maaş İşlemleri"), kisi);
    auto* maasForm = new QFormLayout(maas);
    maasForm->addRow(QStringLiteral("Aylık Maaşı"), EdtPrs_Maas);
    maasForm->addRow(QStringLiteral("Maaşın tahakkuk günü"), EdtPrs_MaasGunu);
    maasForm->addRow(QStringLiteral("İşe Başlama T.:"), EdtIseBaslama);
    maasForm->addRow(QStringLiteral("İşe Cikis T.:"), EdtIstenCikis);
    maasForm->addRow(QString(), CBIsiBirakti);
    auto* kisiSol = new QVBoxLayout;
    kisiSol->addLayout(kisiForm);
    kisiSol->addWidget(maas);
    kisiSol->addStretch();
    auto* kisiSag = new QVBoxLayout;
    kisiSag->addWidget(KartResmi);
    kisiSag->addStretch();
    auto* kisiDuzen = new QHBoxLayout(kisi);
    kisiDuzen->addLayout(kisiSol, 1);
    kisiDuzen->addLayout(kisiSag);
    addTab(kisi, QStringLiteral("Kişi Kartı Bilgileri "));

    // ---- "Ek Bilgiler"
    auto* ek = new QWidget(this);
    EdtAdres2 = persBagla<DbEdit>(ek, "EdtAdres2", kart, "Adres2");
    EdtSehir2 = persBagla<DbEdit>(ek, "EdtSehir2", kart, "Sehir2");
    EdtIlce2 = persBagla<DbEdit>(ek, "EdtIlce2", kart, "Ilce2");
    EdtVergiDairesi = persBagla<DbEdit>(ek, "EdtVergiDairesi", kart, "VergiDairesi");
    EdtVergiNo = persBagla<DbEdit>(ek, "EdtVergiNo", kart, "VergiNo");
    EdtTCKimlik = persBagla<DbEdit>(ek, "EdtTCKimlik", kart, "TCKimlik");
    EdtEkAciklama = persBagla<vn::ui::DbMemo>(ek, "EdtEkAciklama", kart, "EkAciklama");
    CBSikKullanilan = named<vn::ui::DbCheckBox>(ek, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Personel Yap"));
    CBSikKullanilan->bind(kart, QStringLiteral("SikKullanilan"));
    CBEskiCari = named<vn::ui::DbCheckBox>(ek, "CBEskiCari", QStringLiteral("Eski personel yap"));
    CBEskiCari->bind(kart, QStringLiteral("EskiCari"));
    EdtBankadan = persBagla<vn::ui::DbAmountEdit>(ek, "EdtBankadan", kart, "Prs_MaasBankadanOdenecek");
    EdtKasadan = persBagla<vn::ui::DbAmountEdit>(ek, "EdtKasadan", kart, "Prs_MaasKasadanOdenecek");
    BTNIlkAdresiAktar = named<QPushButton>(ek, "BTNIlkAdresiAktar", QStringLiteral("İlk Adresi Aktar"));
    auto* ilIlce2 = new QHBoxLayout;
    ilIlce2->addWidget(EdtSehir2);
    ilIlce2->addWidget(EdtIlce2);
    ilIlce2->addWidget(BTNIlkAdresiAktar);
    auto* ekForm = new QFormLayout(ek);
    ekForm->addRow(QStringLiteral("Diğer Adr. :"), EdtAdres2);
    ekForm->addRow(QStringLiteral("İl / İlçe :"), ilIlce2);
    ekForm->addRow(QStringLiteral("Vergi Dairesi :"), EdtVergiDairesi);
    ekForm->addRow(QStringLiteral("Vergi No :"), EdtVergiNo);
    ekForm->addRow(QStringLiteral("T.C. Kimlik :"), EdtTCKimlik);
    ekForm->addRow(QStringLiteral("Açıklama :"), EdtEkAciklama);
    ekForm->addRow(QString(), CBSikKullanilan);
    ekForm->addRow(QString(), CBEskiCari);
    ekForm->addRow(QStringLiteral("Bankadan Ödenecek Maaş :"), EdtBankadan);
    ekForm->addRow(QStringLiteral("Kasadan Ödenecek Maaş :"), EdtKasadan);
    addTab(ek, QStringLiteral("Ek Bilgiler"));

    // ---- "Kasiyer"
    auto* kasiyer = new QWidget(this);
    CBPerakendeCari = named<vn::ui::DbCheckBox>(kasiyer, "CBPerakendeCari",
                                                QStringLiteral("Perakende Satışta Kasiyer olarak görevlendir"));
    CBPerakendeCari->bind(kart, QStringLiteral("PerakendeCari"));
    EdtKullaniciAdi = persBagla<DbEdit>(kasiyer, "EdtKullaniciAdi", kart, "KullaniciAdi");
    EdtSifre = named<QLineEdit>(kasiyer, "EdtSifre");
    EdtSifre->setEchoMode(QLineEdit::Password);
    EdtSifre->setPlaceholderText(QStringLiteral("Boş bırakılırsa kayıtlı şifre korunur"));
    RGDuzeltYetki = named<vn::ui::DbRadioGroup>(kasiyer, "RGDuzeltYetki", QStringLiteral("Satış Düzeltme Yetkisi"));
    RGDuzeltYetki->bind(kart, QStringLiteral("PerkDuzeltYetkiID"));
    RGDuzeltYetki->setItems({QStringLiteral("Satışı Yaptıktan Sonra Düzeltemez."),
                             QStringLiteral("Sadece Kendi Satışlarını Düzeltebilir"),
                             QStringLiteral("Tüm Satışları Düzeltebilir")});
    // Captions and stored values pair up by position, so the two lists must keep the same length
    // and order: the second caption, own sales only, stores 1 in PerkDuzeltYetkiID.
    RGDuzeltYetki->setValues({0, 1, 2});
    RGSilmeYetki = named<vn::ui::DbRadioGroup>(kasiyer, "RGSilmeYetki", QStringLiteral("Satış Silme Yetkisi"));
    RGSilmeYetki->bind(kart, QStringLiteral("PerkSilmeYetkiID"));
    RGSilmeYetki->setItems({QStringLiteral("Satış Silemez"), QStringLiteral("Kendi Satışlarını Silebilir"),
                            QStringLiteral("Tüm Satışları Silebilir")});
    RGSilmeYetki->setValues({0, 1, 2});
    RGOdemeKodu = named<vn::ui::DbRadioGroup>(kasiyer, "RGOdemeKodu", QStringLiteral(" Ödeme Şekli "));
    RGOdemeKodu->bind(kart, QStringLiteral("DefaultOdemeKodu"));
    RGOdemeKodu->setItems({QStringLiteral("AÇIK HESAP"), QStringLiteral("KASA - PEŞİN"), QStringLiteral("BANKA")});
    // KasaBankaYukle works on these numbers: 0 has no list, while 1 and 2 load the cash boxes or
    // banks of that way.
    RGOdemeKodu->setValues({0, 1, 2});
    RGOdemeKodu->setColumns(3);
    EdtKasaBanka = named<QComboBox>(kasiyer, "EdtKasaBanka");
    auto* giris = new QGroupBox(QStringLiteral("Kasiyer Kullanıcı Girişi"), kasiyer);
    auto* girisForm = new QFormLayout(giris);
    girisForm->addRow(QStringLiteral("Kullanıcı Adı :"), EdtKullaniciAdi);
    girisForm->addRow(QStringLiteral("Şifre :"), EdtSifre);
    auto* yetki = new QGroupBox(QStringLiteral("Kasiyer Yetkilendirme"), kasiyer);
    auto* yetkiDuzen = new QHBoxLayout(yetki);
    yetkiDuzen->addWidget(RGDuzeltYetki);
    yetkiDuzen->addWidget(RGSilmeYetki);
    auto* varsayilan = new QGroupBox(QStringLiteral("Varsayılan Giriş Seçenekleri"), kasiyer);
    auto* varsayilanDuzen = new QVBoxLayout(varsayilan);
    varsayilanDuzen->addWidget(RGOdemeKodu);
    varsayilanDuzen->addWidget(EdtKasaBanka);
    auto* kasiyerDuzen = new QVBoxLayout(kasiyer);
    kasiyerDuzen->addWidget(CBPerakendeCari);
    kasiyerDuzen->addWidget(giris);
    kasiyerDuzen->addWidget(yetki);
    kasiyerDuzen->addWidget(varsayilan);
    kasiyerDuzen->addStretch();
    addTab(kasiyer, QStringLiteral("Kasiyer"));

    // QComboBox emits activated only for a choice made by the user, so filling the combos or
    // selecting an entry from code does not write to the card.
    connect(EdtKategori, &QComboBox::activated, this,
            [this] { persKartaYaz(m_kart, "KategoriID", EdtKategori->currentData().toInt()); });
    connect(EdtKasaBanka, &QComboBox::activated, this,
            [this] { persKartaYaz(m_kart, "DefaultKasaBankaID", EdtKasaBanka->currentData().toInt()); });
    // KartiGoster loads the cash/bank list itself, so a signal raised meanwhile is ignored.
    // KasaBankaYukle reads the way from the card, not from the group, so the field must hold the
    // new value before this signal comes. If its reset of the way to 0 leads back here, the second
    // pass ends at once, since 0 neither lists nor writes.
    connect(RGOdemeKodu, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] {
        if (!m_yukleniyor)
            KasaBankaYukle();
    });
    connect(BTNIlkAdresiAktar, &QPushButton::clicked, this, &TPersKartPaneli::BTNIlkAdresiAktarClick);
}

// Refills the box from scratch, which loses the selection, so pozisyonGoster has to follow when a
// card is on show. The first entry is blank with data 0 and stands for no position; it is the only
// one left when the list cannot be opened.
void TPersKartPaneli::KategorileriYukle()
{
    const QSignalBlocker b(EdtKategori);
    EdtKategori->clear();
    EdtKategori->addItem(QString(), 0);
    vn::db::Dataset kat;
    if (!TFrmKategoriSec::fnkAdoOPEN(kat, KatPersPozisyon4))
        return;
    // The column positions are looked up once, ahead of the loop, instead of by name for each row.
    const int id = kat.field(QStringLiteral("KatID")).index();
    const int ad = kat.field(QStringLiteral("KategoriAdi")).index();
    for (int r = 0; r < kat.rowCount(); ++r)
        EdtKategori->addItem(kat.valueAt(r, ad).toString(), kat.valueAt(r, id).toInt());
}

void TPersKartPaneli::KartiGoster()
{
    // The flag is cleared by hand at the end, so a return put in between would leave the cash/bank
    // box no longer following the payment way.
    m_yukleniyor = true;
    // The save takes the password from this box, so text typed for one card must not stay there
    // when another is shown.
    EdtSifre->clear();
    pozisyonGoster();
    KartResmi->ResimGoster();
    KasaBankaYukle();
    m_yukleniyor = false;
}

void TPersKartPaneli::pozisyonGoster()
{
    const bool var = m_kart && m_kart->isOpen() && (!m_kart->isEmpty() || m_kart->isEditing());
    const QSignalBlocker b(EdtKategori);
    // findData gives -1 for a position that is not in the list, and no usable card gives -1 as
    // well. The next line turns that into 0, the blank entry. Only the box changes: a card whose
    // KategoriID is not listed keeps its number.
    const int i = var ? EdtKategori->findData(m_kart->field(QStringLiteral("KategoriID")).asInteger()) : -1;
    EdtKategori->setCurrentIndex(qMax(i, 0));
}

void TPersKartPaneli::KodVer()
{
    if (!m_kart)
        return;
    const TDegerSonuc<bool> s = KartKoduVer(AktifBaglam(), *m_kart, QStringLiteral("PersonelKoduTXT"));
    // A refusal or an error is shown and the focus stays; it moves to the name only when the call
    // succeeded and its value is true.
    if (SonucGoster(s) && s.deger)
        EdtUnvan->setFocus();
}

void TPersKartPaneli::KategoriIslemleri()
{
    // The picker opens on the card's own position and its choice goes into the card, so without a
    // card there is no point in opening it.
    if (!m_kart || !m_kart->isOpen() || (m_kart->isEmpty() && !m_kart->isEditing()))
        return;
    const int secilen = FormGetir(FrmKategoriSec)->fnkKategoriSecBul(
        m_kart->field(QStringLiteral("KategoriID")).asInteger(), KatPersPozisyon4);
    // Positions made or renamed in the picker show at once; a typed
    // password stays in its box.
    KategorileriYukle();
    // Zero or less counts as no choice and leaves the card's position alone.
    if (secilen > 0)
        persKartaYaz(m_kart, "KategoriID", secilen);
    // The reload above dropped the selection, so it is taken from the card again, also when
    // nothing was chosen or the write did not take place.
    pozisyonGoster();
}

// Rebuilds the box from the card's payment way. Way 0 leaves it empty and hidden; a way with live
// entries fills it and selects the card's own; a way that yields no entries is set back to 0 in
// the card.
void TPersKartPaneli::KasaBankaYukle()
{
    const QSignalBlocker b(EdtKasaBanka);
    EdtKasaBanka->clear();
    if (!m_kart || !m_kart->isOpen() || (m_kart->isEmpty() && !m_kart->isEditing()))
        return;
    const int yol = m_kart->field(QStringLiteral("DefaultOdemeKodu")).asInteger();
    vn::db::Dataset liste;
    liste.setQuery(PersKasaBankaSQL(yol, AktifBaglam().onEk));
    // The test for yol comes first, so open account never runs the query.
    if (yol > 0 && SonucGoster(FonkDB->fnkAdoAktif(liste)) && !liste.isEmpty()) {
        const int id = liste.field(QStringLiteral("KasaBankaID")).index();
        const int ad = liste.field(QStringLiteral("KasaBankaAdi")).index();
        for (int r = 0; r < liste.rowCount(); ++r)
            EdtKasaBanka->addItem(liste.valueAt(r, ad).toString(), liste.valueAt(r, id).toInt());
        // The card's DefaultKasaBankaID may not be among the entries, for example after the way
        // changed from cash to bank; the -1 then becomes 0, the first entry.
        const int i = EdtKasaBanka->findData(m_kart->field(QStringLiteral("DefaultKasaBankaID")).asInteger());
        EdtKasaBanka->setCurrentIndex(qMax(i, 0));
    } else if (yol != 0) {
        // No cash box or bank of that way: back to the open account.
        persKartaYaz(m_kart, "DefaultOdemeKodu", 0);
    }
    // Visibility follows the number of entries, so the box disappears for open account and after a
    // reset of the way.
    EdtKasaBanka->setVisible(EdtKasaBanka->count() > 0);
}

void TPersKartPaneli::BTNIlkAdresiAktarClick()
{
    // The first pair is spelled out as std::pair because the element type of the braced list is
    // deduced from it. Each differing value overwrites the second address, blank ones included,
    // and the first write starts the edit if the card is only browsed.
    for (auto [kaynak, hedef] : {std::pair{"Adres1", "Adres2"}, {"Sehir1", "Sehir2"}, {"Ilce1", "Ilce2"}})
        persKartaYaz(m_kart, hedef, m_kart->field(QLatin1String(kaynak)).value());
}

// ---------------------------------------------------------------- the staff windows

QString PersYetkiOku(const QString& anahtar)
{
    const TYetkiAnahtari* a = YetkiAnahtariBul(anahtar);
    // A key missing from the table of rights gets the refusal value, not a default that might
    // allow something.
    if (!a)
        return YetkiRedDegeri(anahtar);
    // Without a rights store nothing can be looked up, so this refuses too, now under the setting
    // code found for the key.
    if (!YetkiDeposu)
        return YetkiRedDegeri(QLatin1String(a->AyarKodu));
    return YetkiDeposu
        ->fnkUserYetkiIslem(QLatin1String(a->AyarKodu), QLatin1String(a->varsayilan), QStringLiteral("Acıklama"),
                            AktifBaglam().kullaniciID, 0, UYIGeriYukle, false)
        .deger;
}

bool PersKayitGoster(const TPersKayitSonucu& sonuc)
{
    if (!SonucGoster(sonuc))
        return false;
    // The result is left unused because the card is already stored: a failed event write is
    // reported but must not make the caller believe the save failed.
    SonucGoster(sonuc.Log);
    // Only the hash is stored, so this message is the one chance to read a generated password.
    if (!sonuc.UretilenSifre.isEmpty())
        vn::ui::Dialogs::message(QStringLiteral("Kasiyer Şifresi"),
                                 QStringLiteral("Kasiyerin giriş şifresi: ") + sonuc.UretilenSifre +
                                     QStringLiteral("\nBu şifre bir daha gösterilmeyecek; lütfen not edin."));
    return true;
}
