/*
 * Lists the users and edits one at a time: name, password, module rights, screen rights and the
 * one company. A move in the list ends in satirDegisti, which fills the edits and has
 * BTNAcYetkiListeClick reopen the rights cache for that user; saving goes the other way, with
 * YetkiDegerleri collecting what the widgets show for KullaniciKaydet. A new user is an insert row
 * of AdoAktifUser until it is saved. While m_yukleniyor is set satirDegisti does nothing, so code
 * that reopens the list clears the flag and then calls satirDegisti itself. The rights cache is
 * shared with the session, and FormClose reopens it for the active user.
 */
#include "database/FrmKullaniciList.h"
#include "core/ui/SonucGoster.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "database/FrmSirketListeSec.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmKullaniciList* FrmKullaniciList = nullptr;

using vn::db::Dataset;

int AktifKullaniciID()
{
    return AktifBaglam().kullaniciID;
}

namespace {

// Whether the user is a live main account; a failed read is shown.
bool klAnaHesapMi(const TBaglam& b, int KullaniciID)
{
    const TDegerSonuc<bool> a = AnaHesapMi(b, KullaniciID);
    SonucGoster(a);
    return a.deger;
}

// Each text is used both as a field name of the list and as a parameter name of its SQL, so a
// change here must match the statements of YonetimSQL.
const QString kKullaniciID = QStringLiteral("KullaniciID");
const QString kKullaniciAdi = QStringLiteral("KullaniciAdi");

// Two columns of label and choice box, one key a row.
QGroupBox* kullaniciYetkiGrubu(QWidget* sahip, const QString& baslik, TYetkiTuru tur,
                               QHash<QString, QComboBox*>& kutular)
{
    auto* grup = new QGroupBox(baslik, sahip);
    auto* izgara = new QGridLayout(grup);
    izgara->setHorizontalSpacing(12);
    int i = 0;
    // The pointers refer to the entries of YetkiAnahtarlari() and are used after this loop, so
    // that list must outlive it.
    QList<const TYetkiAnahtari*> anahtarlar;
    for (const TYetkiAnahtari& a : YetkiAnahtarlari())
        if (a.tur == tur)
            anahtarlar << &a;
    // Rounded up, so the left column pair takes the odd key: 7 keys give (7 + 1) / 2 = 4 rows, and
    // key 5 lands in row 5 % 4 = 1 of the second pair, grid columns 2 and 3. With no keys this is
    // 0, but the loop that divides by it does not run.
    const int satirSayisi = int(anahtarlar.size() + 1) / 2;
    for (const TYetkiAnahtari* a : anahtarlar) {
        auto* kutu = vn::ui::named<QComboBox>(grup, a->AyarKodu);
        // The first text is only what the user reads; the second is the item data, the word that
        // YetkiDegerleri collects and BTNAcYetkiListeClick looks up. A label can change freely, a
        // data word cannot without losing the match with stored rows.
        if (tur == TYetkiTuru::Modul) {
            kutu->addItem(QStringLiteral("AÇIK"), QStringLiteral("ACIK"));
            kutu->addItem(QStringLiteral("KAPALI"), QStringLiteral("KAPALI"));
        } else {
            kutu->addItem(QStringLiteral("TÜMÜ AÇIK"), QStringLiteral("ACIK"));
            kutu->addItem(QStringLiteral("SADECE OKUMA"), QStringLiteral("SALTOKUNUR"));
        }
        kutu->setMinimumWidth(130);
        auto* etiket = new QLabel(QString::fromUtf8(a->baslik), grup);
        etiket->setBuddy(kutu);
        const int satir = i % satirSayisi;
        const int sutun = (i / satirSayisi) * 2;
        izgara->addWidget(etiket, satir, sutun, Qt::AlignRight);
        izgara->addWidget(kutu, satir, sutun + 1);
        // Both groups fill the same map, so a key finds its box whichever tab it is on.
        kutular.insert(QString::fromLatin1(a->AyarKodu), kutu);
        ++i;
    }
    // The empty row below the last one takes the spare height, which keeps the boxes together at
    // the top.
    izgara->setRowStretch(satirSayisi, 1);
    return grup;
}

QLabel* kullaniciNot(QWidget* sahip, const QString& metin)
{
    auto* l = new QLabel(metin, sahip);
    l->setWordWrap(true);
    return l;
}

}  // namespace

TFrmKullaniciList::TFrmKullaniciList(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmKullaniciList"));
    setWindowTitle(QStringLiteral("Kullanıcı Listesi"));

    // Made without a connection; BTNAramaClick gives it the main connection and the SQL each time
    // the list is loaded.
    AdoAktifUser = new Dataset(nullptr, this);
    AdoAktifUser->setName(QStringLiteral("AdoAktifUser"));
    // Users are written by the rules (one transaction with the rights), never
    // by posting the list.
    AdoAktifUser->beforePost = [](Dataset&) { throw vn::db::Abort(); };

    // Toolbar.
    BTNYeniKullanici = vn::ui::named<QPushButton>(this, "BTNYeniKullanici", QStringLiteral("- YENİ KULLANICI EKLE -"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("  KAYDET  "));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral(" Kullanıcı SİL "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT  "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniKullanici, BTNKaydet, BTNSil, BTNKapat}) {
        b->setMinimumSize(b->sizeHint().width() + 16, 34);
        arac->addWidget(b);
    }
    arac->addStretch();

    // The user list.
    grdKullaniciList = vn::ui::named<vn::ui::DataGrid>(this, "grdKullaniciList");
    grdKullaniciList->setDataset(AdoAktifUser);
    vn::ui::GridColumn ad = vn::ui::GridColumn::field(kKullaniciAdi, QStringLiteral("Kullanıcı Adı"), 190);
    ad.summary = vn::ui::SummaryKind::Count;
    ad.summaryFormat = QStringLiteral("Kayit Sayisi ###");
    grdKullaniciList->addColumn(ad);
    grdKullaniciList->setMode(vn::ui::GridEditMode::ReadOnly);
    grdKullaniciList->setRowHeight(30);
    grdKullaniciList->view()->horizontalHeader()->hide();
    grdKullaniciList->view()->horizontalHeader()->setStretchLastSection(true);
    auto* liste = new QGroupBox(QStringLiteral("Kullanıcı Listesi"), this);
    auto* listeDuzen = new QVBoxLayout(liste);
    listeDuzen->addWidget(grdKullaniciList);
    liste->setFixedWidth(230);

    // Tab "Kullanıcı Bilgileri".
    PCKullanici = vn::ui::named<vn::ui::PageControl>(this, "PCKullanici");
    TabKullaniciBilgileri = vn::ui::named<QWidget>(PCKullanici, "TabKullaniciBilgileri");
    EdtKullaniciAdi = vn::ui::named<QLineEdit>(TabKullaniciBilgileri, "EdtKullaniciAdi");
    EdtKullaniciAdi->setMaxLength(kKullaniciAdiEnCok);
    // eventFilter uses this to keep the focus out of the edit while the admin row is shown.
    EdtKullaniciAdi->installEventFilter(this);
    EdtSifre = vn::ui::named<QLineEdit>(TabKullaniciBilgileri, "EdtSifre");
    EdtSifre->setEchoMode(QLineEdit::Password);
    EdtSifre->setPlaceholderText(QStringLiteral("(değişmeyecekse boş bırakın)"));
    auto* bilgiForm = new QFormLayout;
    bilgiForm->addRow(QStringLiteral("Kullanıcı Adı :"), EdtKullaniciAdi);
    bilgiForm->addRow(QStringLiteral("Giriş Şifresi :"), EdtSifre);
    auto* bilgi = new QVBoxLayout(TabKullaniciBilgileri);
    bilgi->addLayout(bilgiForm);
    bilgi->addSpacing(12);
    for (const char* not_ :
         {"- admin yönetici hesabıdır. Silmeyin. Şifresini değişteribilirsiniz.",
          "- Yeni kulalnıcı hesabı ekleyebilir. kullanıcıların yetkilerini belirleyebilirsiniz.x",
          "- admin yönetici hesabının yetkilerini kısıtlayamazzsınız. Yeni kullanıcı oluşturun, oluşturmuş olduğunuz "
          "kullanıcı için yetkileri ayarlayın.",
          "- admin yönetici hesabınızın şifresini kimseyle paylaşmayın."})
        bilgi->addWidget(kullaniciNot(TabKullaniciBilgileri, QString::fromUtf8(not_)));
    bilgi->addStretch();

    // Tab "Menü Kısıtlama".
    TabMenuKisitlama = vn::ui::named<QWidget>(PCKullanici, "TabMenuKisitlama");
    auto* menu = new QVBoxLayout(TabMenuKisitlama);
    menu->addWidget(
        kullaniciYetkiGrubu(TabMenuKisitlama, QStringLiteral("Menü Kullanımı"), TYetkiTuru::Modul, m_yetkiKutulari));

    // Tab "Yetkiler".
    TabYetkiler = vn::ui::named<QWidget>(PCKullanici, "TabYetkiler");
    ScrSirketAdi = vn::ui::named<QLineEdit>(TabYetkiler, "ScrSirketAdi");
    ScrSirketAdi->setReadOnly(true);
    // Holds the company number that is saved, while ScrSirketAdi holds the name the user sees. The
    // two are set together, by the picker, by the clear button and when a user is shown; setting
    // one alone would store a name and a number that do not belong together.
    ScrSirketID = vn::ui::named<QLineEdit>(TabYetkiler, "ScrSirketID");
    ScrSirketID->setVisible(false);
    BTNSirketSec = vn::ui::named<QPushButton>(TabYetkiler, "BTNSirketSec", QStringLiteral("Şirket Seç"));
    BTNSirketTemizle = vn::ui::named<QPushButton>(TabYetkiler, "BTNSirketTemizle", QStringLiteral("Temizle"));
    auto* sirket = new QHBoxLayout;
    sirket->addWidget(ScrSirketAdi, 1);
    sirket->addWidget(BTNSirketSec);
    sirket->addWidget(BTNSirketTemizle);
    auto* yetki = new QVBoxLayout(TabYetkiler);
    yetki->addWidget(kullaniciNot(TabYetkiler, QStringLiteral("Şirket Seçerek kullanıcın Tek Şirketi kullanmasını Sağlayın :")));
    yetki->addLayout(sirket);
    yetki->addWidget(
        kullaniciYetkiGrubu(TabYetkiler, QStringLiteral("Kullanım Yetkileri"), TYetkiTuru::Ekran, m_yetkiKutulari));

    // The order matters: FormShow and BTNYeniKullaniciClick select page 0 and expect the user's
    // name and password there.
    PCKullanici->addPage(TabKullaniciBilgileri, QStringLiteral("Kullanıcı Bilgileri"));
    PCKullanici->addPage(TabMenuKisitlama, QStringLiteral("Menü Kısıtlama"));
    PCKullanici->addPage(TabYetkiler, QStringLiteral("Yetkiler"));

    auto* orta = new QHBoxLayout;
    orta->addWidget(PCKullanici, 1);
    orta->addWidget(liste);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(orta, 1);
    // Runs after the layouts are filled, because the hint is computed from them. The larger value
    // wins in each direction: a hint of 900 x 500 gives a window of 900 x 560.
    setFixedSize(sizeHint().expandedTo(QSize(860, 560)));

    connect(BTNYeniKullanici, &QPushButton::clicked, this, &TFrmKullaniciList::BTNYeniKullaniciClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmKullaniciList::BTNKaydetClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmKullaniciList::BTNSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmKullaniciList::BTNKapatClick);
    connect(BTNSirketSec, &QPushButton::clicked, this, &TFrmKullaniciList::BTNSirketSecClick);
    connect(BTNSirketTemizle, &QPushButton::clicked, this, &TFrmKullaniciList::BTNSirketTemizleClick);
    // Every move in the list (click, arrow keys, wheel) shows that user.
    connect(AdoAktifUser, &Dataset::currentRowChanged, this, &TFrmKullaniciList::satirDegisti);
    addKey(Qt::Key_Escape, [this] { close(); });
}

QComboBox* TFrmKullaniciList::YetkiKutusu(const QString& AyarKodu) const
{
    return m_yetkiKutulari.value(AyarKodu);
}

// ---------------------------------------------------------------- showing and closing

void TFrmKullaniciList::FormShow()
{
    PCKullanici->setCurrentIndex(0);
    BTNAramaClick();
    // Must come before the test below, since it sets m_anaHesap. The list is already loaded by
    // then, so a locked user sees the content behind the message.
    BTNDenetleClick();
    if (!m_anaHesap)
        vn::ui::Dialogs::message(KullaniciKilitMesaji());
}

void TFrmKullaniciList::FormClose()
{
    // A new user not stored is dropped; the cache is the active user's again.
    if (AdoAktifUser->isEditing())
        AdoAktifUser->cancel();
    // A password typed but not saved does not wait in the edit for the next showing.
    EdtSifre->clear();
    YetkiCacheAc(AktifKullaniciID());
}

void TFrmKullaniciList::YetkiCacheAc(int KullaniciID)
{
    if (!AktifOturum)
        return;
    Dataset& cache = *AktifOturum->adoAktifUserYetki;
    // Closed before anything else, so the previous user's rows are gone even when FonkDB is null.
    // The cache then stays closed and the boxes fall back to the defaults.
    cache.close();
    cache.setConnection(AnaBaglanti());
    cache.setSql(TYetkiDeposu::YetkiCacheSQL());
    cache.setParam(QStringLiteral("UserID"), KullaniciID);
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(cache));
}

// The focus event is still passed on to the base class; the focus is moved to the list, the event
// is not swallowed. A new user's row is not affected, because adminSatiri is false for it.
bool TFrmKullaniciList::eventFilter(QObject* watched, QEvent* event)
{
    // The main account "admin" keeps its name: the edit cannot be entered.
    if (watched == EdtKullaniciAdi && event->type() == QEvent::FocusIn && adminSatiri())
        grdKullaniciList->view()->setFocus();
    return vn::ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the list

bool TFrmKullaniciList::yeniKullanici() const
{
    // The insert state begins with append() in BTNYeniKullaniciClick and ends with cancel(), on
    // saving, deleting or closing; the row itself is never posted, as beforePost aborts.
    return AdoAktifUser->state() == vn::db::DatasetState::Insert;
}

int TFrmKullaniciList::SeciliKullaniciID() const
{
    // isOpen is tested first, so no field is read from a closed or empty list. An unsaved user
    // counts as 0, and with that id BTNKaydetClick hands it to KullaniciKaydet.
    if (!AdoAktifUser->isOpen() || AdoAktifUser->isEmpty() || yeniKullanici())
        return 0;
    return AdoAktifUser->field(kKullaniciID).asInteger();
}

bool TFrmKullaniciList::adminSatiri() const
{
    // Both conditions are needed: another main account may be renamed, and so may an ordinary user
    // called admin. The comparison is case sensitive, so "Admin" does not count.
    return SeciliKullaniciID() > 0 && AdoAktifUser->field(QStringLiteral("AnaHesap")).asBoolean() &&
           AdoAktifUser->field(kKullaniciAdi).asString() == QLatin1String("admin");
}

void TFrmKullaniciList::BTNAramaClick()
{
    // Closing, opening and positioning may each move the current row, and every move would reopen
    // the rights cache. The flag mutes them, and one call of satirDegisti at the end shows the
    // final row.
    m_yukleniyor = true;
    AdoAktifUser->close();
    AdoAktifUser->setConnection(AnaBaglanti());
    AdoAktifUser->setSql(YonetimSQL::KullaniciListesi());
    // The row is positioned only after a successful open. After a failed one satirDegisti still
    // runs and empties the edits.
    if (FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*AdoAktifUser)))
        FonkDB->AdoGoToIdNo(*AdoAktifUser, kKullaniciID, AktifKullaniciID());
    m_yukleniyor = false;
    satirDegisti();
}

void TFrmKullaniciList::BTNDenetleClick()
{
    const TBaglam b = AktifBaglam();
    // The result is kept for FormShow. The page widgets are disabled, not PCKullanici itself, so
    // the tabs can still be switched.
    m_anaHesap = klAnaHesapMi(b, b.kullaniciID);
    // Looking stays possible: the list, the tabs and "  KAPAT  ".
    for (QWidget* w : {TabKullaniciBilgileri, TabMenuKisitlama, TabYetkiler})
        w->setEnabled(m_anaHesap);
    for (QPushButton* b : {BTNYeniKullanici, BTNKaydet, BTNSil})
        b->setEnabled(m_anaHesap);
}

// Asks again at each action instead of trusting m_anaHesap, which dates from the showing of the
// window; an account that has lost its main status meanwhile is stopped here, with the lock
// message.
bool TFrmKullaniciList::yonetici()
{
    const TBaglam b = AktifBaglam();
    if (klAnaHesapMi(b, b.kullaniciID))
        return true;
    vn::ui::Dialogs::message(KullaniciKilitMesaji());
    return false;
}

void TFrmKullaniciList::satirDegisti()
{
    // Callers that set the flag call this method again once it is cleared, so nothing stays
    // unshown.
    if (m_yukleniyor)
        return;
    const bool satirVar = AdoAktifUser->isOpen() && !AdoAktifUser->isEmpty();
    EdtKullaniciAdi->setText(satirVar ? AdoAktifUser->field(kKullaniciAdi).asString() : QString());
    // Without this a password typed for one user would be saved for the next one selected.
    EdtSifre->clear();
    BTNAcYetkiListeClick();
}

void TFrmKullaniciList::BTNAcYetkiListeClick()
{
    // The shown user's rows, read once; a key without a row shows its default.
    const int kullanici = SeciliKullaniciID();
    // Also done for id 0, a new user or no row, so the boxes do not keep the rights of the user
    // shown before.
    YetkiCacheAc(kullanici);
    QHash<QString, QString> degerler;
    if (AktifOturum && AktifOturum->adoAktifUserYetki->isOpen()) {
        Dataset& cache = *AktifOturum->adoAktifUserYetki;
        const vn::db::Field* anahtar = cache.findField(QStringLiteral("AyarKodu"));
        const vn::db::Field* deger = cache.findField(QStringLiteral("DegerTXT"));
        // Rows are read by index, without moving the cache's current row. If either field is not
        // found the loop does not run and every key shows its default.
        for (int r = 0; anahtar && deger && r < cache.rowCount(); ++r) {
            const QString k = cache.valueAt(r, anahtar->index()).toString();
            // The first row of a key wins: with SALTOKUNUR and then ACIK stored for the same key,
            // the box shows SALTOKUNUR.
            if (!degerler.contains(k))
                degerler.insert(k, cache.valueAt(r, deger->index()).toString());
        }
    }
    for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
        const QString kod = QString::fromLatin1(a.AyarKodu);
        const QString deger = degerler.value(kod, QString::fromUtf8(a.varsayilan));
        // The two company keys are shown in line edits, so they are handled before the lookup of a
        // box.
        if (kod == QLatin1String("ScrSirketAdi")) {
            ScrSirketAdi->setText(deger);
        } else if (kod == QLatin1String("ScrSirketID")) {
            ScrSirketID->setText(deger);
        } else if (QComboBox* kutu = YetkiKutusu(kod)) {
            // A value that is no known word grants the right, as the checks read it.
            const int i = kutu->findData(deger);
            // The lookup is exact: "KAPALI" finds its entry in a module box, while "kapali" gives
            // -1 and the box shows ACIK.
            kutu->setCurrentIndex(i >= 0 ? i : kutu->findData(QStringLiteral("ACIK")));
        }
    }
}

// Every key is returned, also one whose box only shows a default because the user has no row for
// it. A save therefore hands over the complete set, not just what was changed.
QList<TYetkiDegeri> TFrmKullaniciList::YetkiDegerleri() const
{
    QList<TYetkiDegeri> l;
    for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
        const QString kod = QString::fromLatin1(a.AyarKodu);
        // Stays empty for a key that has neither an edit nor a box.
        QString deger;
        if (kod == QLatin1String("ScrSirketAdi"))
            deger = ScrSirketAdi->text();
        else if (kod == QLatin1String("ScrSirketID"))
            deger = ScrSirketID->text();
        else if (const QComboBox* kutu = YetkiKutusu(kod))
            deger = kutu->currentData().toString();
        l << TYetkiDegeri{kod, deger};
    }
    return l;
}

// ---------------------------------------------------------------- toolbar

bool TFrmKullaniciList::BTNYetkiKaydetClick()
{
    // Sends the rights alone; BTNKaydetClick sends them together with the name and password.
    return SonucGoster(YetkileriKaydet(AktifBaglam(), SeciliKullaniciID(), YetkiDegerleri()));
}

void TFrmKullaniciList::BTNKaydetClick()
{
    if (!AdoAktifUser->isOpen() || AdoAktifUser->isEmpty())
        return;
    // Decides below how the list is refreshed: a new user has no row to reload by id, so the list
    // is opened anew for it.
    const bool yeni = yeniKullanici();
    TKullaniciKaydi k;
    k.KullaniciID = SeciliKullaniciID();
    k.KullaniciAdi = EdtKullaniciAdi->text();
    k.Sifre = EdtSifre->text();
    k.yetkiler = YetkiDegerleri();
    TDegerSonuc<int> s;
    {
        // The inner block ends the wait cursor before SonucGoster or a message can open a window.
        vn::ui::WaitCursor kum;
        s = KullaniciKaydet(AktifBaglam(), k);
    }
    if (!SonucGoster(s)) {
        // Tied to the wording of the rule's message: a text that no longer begins with this word
        // would leave the focus where it is. On a refusal the typed values stay in the edits for
        // another try.
        if (s.mesaj.startsWith(QStringLiteral("Şifre")))
            EdtSifre->setFocus();
        return;
    }
    m_yukleniyor = true;
    if (yeni) {
        // The list shows the new user alone until the window is shown again.
        AdoAktifUser->cancel();
        AdoAktifUser->setSql(YonetimSQL::KullaniciListesiBir());
        AdoAktifUser->setParam(kKullaniciID, s.deger);
        if (FonkDB)
            SonucGoster(FonkDB->fnkAdoAktif(*AdoAktifUser));
    } else if (FonkDB) {
        // Only the saved row is read again, so the list and its current user stay as they were.
        FonkDB->AdoReLoadID(*AdoAktifUser, kKullaniciID, s.deger);
    }
    m_yukleniyor = false;
    satirDegisti();
    vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla yapıldı."));
}

void TFrmKullaniciList::BTNYeniKullaniciClick()
{
    if (!yonetici())
        return;
    QString ad;
    // A cancelled dialog and a name of blanks both end here, before the list is touched.
    if (!vn::ui::Dialogs::inputQuery(QStringLiteral("Kullanıcı EKLE"), QStringLiteral("Kullanıcı Adı girin"), ad) ||
        ad.trimmed().isEmpty())
        return;
    if (!SonucGoster(YeniKullaniciAdiDenetle(AktifBaglam(), ad)))
        return;
    // The list is reopened for the entered name and an insert row is appended to it. Nothing is
    // stored yet: the row carries the name until BTNKaydetClick, and closing the window drops it.
    m_yukleniyor = true;
    AdoAktifUser->close();
    AdoAktifUser->setSql(YonetimSQL::KullaniciListesiAd());
    AdoAktifUser->setParam(kKullaniciAdi, ad.trimmed());
    // Each step runs only if the one before succeeded, so append() is not called on a list that
    // failed to open.
    const bool acik = FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*AdoAktifUser)) && AdoAktifUser->append();
    if (acik)
        AdoAktifUser->field(kKullaniciAdi).setValue(ad.trimmed());
    m_yukleniyor = false;
    // The name comes back from the new row into the edit, and as the row's id counts as 0 the
    // rights are read for no stored user.
    satirDegisti();
    PCKullanici->setCurrentIndex(0);
    EdtSifre->setFocus();
}

void TFrmKullaniciList::BTNSilClick()
{
    if (!yonetici())
        return;
    // A user not saved yet has nothing to delete in the database, so dropping the insert row is
    // enough and no question is asked.
    if (yeniKullanici()) {
        AdoAktifUser->cancel();
        satirDegisti();
        return;
    }
    const int kullanici = SeciliKullaniciID();
    if (kullanici <= 0)
        return;
    // The selected user is checked here, not the active one as in yonetici(): main accounts cannot
    // be deleted, whoever asks.
    if (klAnaHesapMi(AktifBaglam(), kullanici)) {
        vn::ui::Dialogs::message(QStringLiteral("Ana Yönetici Hesabını Silemezsiniz."));
        return;
    }
    // Both questions must be answered with yes; a no to the first skips the second.
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kullanıcıyı Silmek istiyor musunuz.")) ||
        !vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kullanıcıyı Silmek istiyor musunuz.\r"
                                                          "SİLİNEN KULLANICI GİRİŞ YAPAMAYACAKTIR.")))
        return;
    if (!SonucGoster(KullaniciSil(AktifBaglam(), kullanici)))
        return;
    m_yukleniyor = true;
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoAktifUser);
    m_yukleniyor = false;
    satirDegisti();
}

void TFrmKullaniciList::BTNKapatClick()
{
    close();
}

void TFrmKullaniciList::BTNSirketSecClick()
{
    if (!yonetici())
        return;
    TFrmSirketListeSec* secici = FormGetir(FrmSirketListeSec);
    secici->showModal();
    // The picker's dataset is read only after a confirmed choice; otherwise the company shown
    // before stays.
    if (!secici->CBSecimOK)
        return;
    // Changes only the two edits. The choice is stored with the user's other rights by
    // BTNKaydetClick.
    ScrSirketID->setText(QString::number(secici->ADOSirketSec->field(QStringLiteral("SirketID")).asInteger()));
    ScrSirketAdi->setText(secici->ADOSirketSec->field(QStringLiteral("SirketUnvan")).asString());
}

void TFrmKullaniciList::BTNSirketTemizleClick()
{
    if (!yonetici())
        return;
    // Number 0 goes with the text for all companies, so the user is not tied to one. Like a picked
    // company, it is stored only by a save.
    ScrSirketID->setText(QStringLiteral("0"));
    ScrSirketAdi->setText(QStringLiteral("TÜM ŞİRKETLER"));
}

// ---------------------------------------------------------------- the accessor

QString TFrmKullaniciList::fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT,
                                             const QString& iYetkiBaslik, int iUserID, int iSirketID,
                                             iTUserYetkiIslem iUserYetkiIslem, bool Sifrele, bool* basarili)
{
    // Without a store a read must not look like a granted right, so it returns the refusing value
    // of the key; the other operations return an empty text. basarili may be null.
    if (!YetkiDeposu) {
        if (basarili)
            *basarili = false;
        return iUserYetkiIslem == UYIGeriYukle ? YetkiRedDegeri(AyarKodu) : QString();
    }
    const TDegerSonuc<QString> y = YetkiDeposu->fnkUserYetkiIslem(AyarKodu, DegerTXT, iYetkiBaslik, iUserID,
                                                                  iSirketID, iUserYetkiIslem, Sifrele);
    const bool tamam = SonucGoster(y);
    // The value is returned in either case, so a caller that must tell a refusal from a failed
    // read has to pass basarili.
    if (basarili)
        *basarili = tamam;
    return y.deger;
}
