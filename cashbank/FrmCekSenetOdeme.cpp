/*
 * Shows one cheque or note in a two-page window, where its payment way, payment place and details
 * can be changed and saved. OdemeIslem checks the rights, reads the row into m_e, fills the window
 * through satiriGoster and shows it modally. From then on m_e is the working copy: satiriOku
 * brings the edited fields back into it, and yerleriDoldur rebuilds the list of places whenever
 * the payment way changes. Saving works on a copy of m_e, so m_e takes over the prepared row only
 * once EvrakKaydet has succeeded. Cheques and notes share all of this and differ through the two
 * definitions m_o and m_t.
 */
#include "cashbank/FrmCekSenetOdeme.h"

#include "cashbank/CekSenetAlanlari.h"

#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/KasaBanka.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/ModulYetki.h"
#include "core/ui/ResimYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

// Both pointers start null; EvrakOdemePenceresi hands the one for the paper's type to FormGetir.
TFrmCekOdeme* FrmCekOdeme = nullptr;
TFrmSenetOdemeYap* FrmSenetOdemeYap = nullptr;

namespace {

// The definitions hold their texts as plain char strings; reading them as UTF-8 keeps the Turkish
// letters intact.
QString coMetin(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Builds one layout for both paper types; titles, page names and the amount label come from m_o,
// the direction names from m_t. No row is loaded here, so the fields stay without data until
// satiriGoster runs.
TFrmEvrakOdeme::TFrmEvrakOdeme(TEvrakTuru tur, QWidget* parent)
    : vn::ui::Form(parent), m_o(EvrakOdemeTanimi(tur)), m_t(EvrakTanimi(tur))
{
    setWindowTitle(coMetin(m_o.baslik));
    resize(640, 520);
    setEnterMovesFocus(true);

    LblBaslik = vn::ui::named<QLabel>(this, "LblBaslik", coMetin(m_o.ustBaslik));
    QFont kalin = LblBaslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblBaslik->setFont(kalin);
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");

    // ---- the payment page
    auto* odeme = new QWidget(PageControl1);
    PageControl1->addTab(odeme, coMetin(m_o.odemeSayfasi));
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    EdtTutar->setReadOnly(true);
    // Taking no focus keeps the amount out of the Tab order. It is for display only: satiriOku
    // doesn't read it back, so m_e.Tutar stays as loaded.
    EdtTutar->setFocusPolicy(Qt::NoFocus);
    LblIslemTuru = vn::ui::named<QLabel>(this, "LblIslemTuru");
    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont unvanYazisi = LblUnvan->font();
    unvanYazisi.setBold(true);
    LblUnvan->setFont(unvanYazisi);
    LblIslemTuru->setFont(unvanYazisi);
    ImgCariResim = vn::ui::named<QLabel>(this, "ImgCariResim");
    ImgCariResim->setFixedSize(64, 64);
    ImgCariResim->hide();
    RDIslemKodu = ceSecenekler(this, "RDIslemKodu", QStringLiteral("İŞLEM TÜRÜ"),
                               {coMetin(m_t.yonAdi[0]), coMetin(m_t.yonAdi[1])}, IslemKodlari);
    // The direction can't be changed in this window; LblIslemTuru shows it as text, while the
    // hidden buttons are still set by satiriGoster.
    RDIslemKodu->hide();
    // The names are added in the order of their codes, 0 up to kEvrakOdemeYolSayisi - 1.
    // RDOdemeKoduClick takes a button's id as the payment code, so this order and the ids must
    // stay in step.
    QStringList yollar;
    for (int i = 0; i < kEvrakOdemeYolSayisi; ++i)
        yollar << EvrakOdemeSekliAdi(i);
    RDOdemeKodu = ceSecenekler(this, "RDOdemeKodu", QStringLiteral("ÖDEME ŞEKLİ"), yollar, OdemeKodlari);
    PnlKasaBanka = vn::ui::named<QGroupBox>(this, "PnlKasaBanka", QStringLiteral("ÖDEME YERİ SEÇİN"));
    LCBKasaBanka = vn::ui::named<QComboBox>(this, "LCBKasaBanka");
    EdtOdemeTarihi = ceTarihAlani(this, "EdtOdemeTarihi");
    {
        auto* f = new QFormLayout(PnlKasaBanka);
        f->addRow(QStringLiteral("ÖDEME YERİ SEÇİN"), LCBKasaBanka);
        f->addRow(QStringLiteral("Ödeme Tarihi :"), EdtOdemeTarihi);
        auto* cari = new QHBoxLayout;
        cari->addWidget(ImgCariResim);
        cari->addWidget(LblUnvan, 1);
        auto* bilgi = new QFormLayout;
        bilgi->addRow(coMetin(m_o.tutarEtiketi), EdtTutar);
        auto* l = new QVBoxLayout(odeme);
        l->addLayout(cari);
        l->addWidget(LblIslemTuru);
        l->addLayout(bilgi);
        l->addWidget(RDIslemKodu);
        l->addWidget(RDOdemeKodu);
        l->addWidget(PnlKasaBanka);
        l->addStretch();
    }

    // ---- the details page
    auto* bilgiSayfasi = new QWidget(PageControl1);
    PageControl1->addTab(bilgiSayfasi, coMetin(m_o.bilgiSayfasi));
    EdtTarih = ceTarihAlani(this, "EdtTarih");
    EdtVadeTarihi = ceTarihAlani(this, "EdtVadeTarihi");
    EdtEvrakNo = vn::ui::named<QLineEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->setMaxLength(70);
    BTNOtoKodVer = vn::ui::named<QPushButton>(this, "BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    BTNOtoKodVer->setToolTip(QStringLiteral("Otomatik Kod Ver"));
    // The length limit also applies to text set by satiriGoster, not only to typing.
    const auto metin = [this](const char* ad, int uzunluk) {
        auto* e = vn::ui::named<QLineEdit>(this, ad);
        e->setMaxLength(uzunluk);
        return e;
    };
    EdtAciklama = metin("EdtAciklama", 225);
    EdtKesideYeri = metin("EdtKesideYeri", 150);
    EdtBankaBilgisi = metin("EdtBankaBilgisi", 150);
    EdtKefilAdi = metin("EdtKefilAdi", 150);
    EdtKefilAdresi = metin("EdtKefilAdresi", 150);
    CBVadeUyariVer = vn::ui::named<QCheckBox>(this, "CBVadeUyariVer", QStringLiteral("Vade Tarihinde Uyar"));
    EdtGunOnceUyar = vn::ui::named<QSpinBox>(this, "EdtGunOnceUyar");
    // The spin box clamps what it is given: a stored 400 would show as 365, and satiriOku would
    // then read 365.
    EdtGunOnceUyar->setRange(0, 365);
    {
        auto* evrakNo = new QHBoxLayout;
        evrakNo->addWidget(EdtEvrakNo, 1);
        evrakNo->addWidget(BTNOtoKodVer);
        auto* uyari = new QHBoxLayout;
        uyari->addWidget(CBVadeUyariVer);
        uyari->addWidget(EdtGunOnceUyar);
        uyari->addWidget(new QLabel(QStringLiteral("Gün önce uyarı ver"), bilgiSayfasi));
        uyari->addStretch();
        auto* f = new QFormLayout(bilgiSayfasi);
        f->addRow(QStringLiteral("Kayıt Tarihi :"), EdtTarih);
        f->addRow(QStringLiteral("Vade Tarihi :"), EdtVadeTarihi);
        f->addRow(QStringLiteral("Evrak No :"), evrakNo);
        f->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
        f->addRow(uyari);
        f->addRow(QStringLiteral("Keşide Yeri :"), EdtKesideYeri);
        f->addRow(QStringLiteral("Banka Bilgisi"), EdtBankaBilgisi);
        f->addRow(QStringLiteral("Kefil Adı :"), EdtKefilAdi);
        f->addRow(QStringLiteral("Kefil Adresi :"), EdtKefilAdresi);
    }

    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNKaydet);
    alt->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(LblBaslik);
    ana->addWidget(PageControl1, 1);
    ana->addLayout(alt);

    // idClicked comes from a user's click and not from setChecked, so yerleriDoldur can set the
    // buttons without starting RDOdemeKoduClick again.
    connect(OdemeKodlari, &QButtonGroup::idClicked, this, &TFrmEvrakOdeme::RDOdemeKoduClick);
    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmEvrakOdeme::BTNOtoKodVerClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmEvrakOdeme::BTNKaydetClick);
    // Closes without saving; edits already read into m_e are replaced when OdemeIslem next loads a
    // row.
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
}

TFrmEvrakOdeme::~TFrmEvrakOdeme() = default;

// Opens the payment window that fits the paper type, in edit mode. The account is passed as 0
// because the paper's own row is expected to supply it.
void EvrakOdemePenceresi(TEvrakTuru tur, int CariHareketID)
{
    if (tur == ETCek)
        FormGetir(FrmCekOdeme)->FnkCekOdemeForm(CariHareketID, 0, COFDuzeltme);
    else
        FormGetir(FrmSenetOdemeYap)->FnkSenetOdemeIslem(CariHareketID, 0, SOFDuzeltme);
}

// Goes through its refusals in order: read-only rights, no connection, a failed read, a copy, no
// account. The fields are filled only after all of them, so a refused call leaves the window's row
// as it was.
bool TFrmEvrakOdeme::OdemeIslem(int iCariHareketID, int iCariID, bool duzeltme)
{
    if (KasaYetkiSaltOkunur(m_t.yetki)) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        return false;
    }
    const TBaglam b = AktifBaglam();
    if (!b.baglanti)
        return false;
    TEvrakSatiri e;
    const TDegerSonuc<TEvrakOdemeAcilis> a = EvrakOdemeOku(b, m_o, iCariHareketID, e);
    if (!SonucGoster(a))
        return false;
    if (a.deger == TEvrakOdemeAcilis::KopyaReddi) {
        vn::ui::Dialogs::message(QString(), coMetin(m_o.kopyaReddi));
        return false;
    }
    // The paper keeps its own account: the given one only stands in for a
    // row not read.
    int cari = a.deger == TEvrakOdemeAcilis::Goster && e.CariID > 0 ? e.CariID : iCariID;
    // With account 12 in the row and 5 given, cari is 12; with a row that isn't to be shown it is
    // 5. Only when it comes out as 0 is the user asked to choose, and only if the account chooser
    // is installed. Still 0 after that means giving up.
    if (cari == 0) {
        vn::ui::Dialogs::message(
            QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Firma (Cari Hesap Kartı)nı seçin"));
        if (Servis::FrmCariKartSecGoster.kurulu()) {
            const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
            if (s.CBCariSecimOK && s.ADOCariSec && s.ADOCariSec->isOpen() && !s.ADOCariSec->isEmpty())
                cari = s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
        }
        if (cari == 0)
            return false;
    }
    // Only an existing row that was read for showing gets further; this window adds no new papers.
    if (!duzeltme || iCariHareketID <= 0 || a.deger != TEvrakOdemeAcilis::Goster)
        return false;
    // m_e must be replaced before satiriGoster, which takes every value from it.
    m_e = e;
    satiriGoster();
    // Without ilkSayfa the window stays on the page that was last current.
    if (m_o.ilkSayfa)
        PageControl1->setCurrentIndex(0);
    // If the window is already open modally, refilling the fields is enough; a second modal run
    // isn't started on top of it.
    if (!isShowingModal())
        showModal();
    return false;
}

// Applies the amount format from the program settings again at each showing, then sets the value
// anew under that format.
void TFrmEvrakOdeme::FormShow()
{
    EdtTutar->setDisplayFormat(ProgramAyari().EdtSayiFormatTutar);
    EdtTutar->setValue(m_e.Tutar);
}

// Fills the window from m_e. Title and picture come from a separate account query and stay empty
// when there is no connection, no account id or no matching row, so nothing of the previous
// paper's account remains on screen.
void TFrmEvrakOdeme::satiriGoster()
{
    // While this is set, RDOdemeKoduClick returns at once, so half-filled fields can't be read
    // back into m_e.
    m_dolduruluyor = true;
    const TBaglam b = AktifBaglam();
    QString unvan, resim;
    if (b.baglanti && m_e.CariID > 0) {
        vn::db::Query sorgu = EvrakCariSQL(b.onEk, m_e.CariID);
        sorgu.sql = TFonkDB::MSSQLSorgu(sorgu.sql, b.tur);
        QSqlQuery q = b.baglanti->query(sorgu);
        if (q.next()) {
            unvan = q.value(0).toString();
            resim = q.value(1).toString();
        }
    }
    LblUnvan->setText(unvan);
    TResimYardimci::ResimGoster(resim, ImgCariResim);
    LblIslemTuru->setText(HSBSenetIslemTuru(m_o, m_e.IslemKodu));
    EdtTutar->setDisplayFormat(ProgramAyari().EdtSayiFormatTutar);
    EdtTutar->setValue(m_e.Tutar);
    // The received direction is button 1 and anything else button 0, matching the order of yonAdi
    // in the constructor.
    if (auto* r = IslemKodlari->button(m_e.IslemKodu == EYAlinan ? 1 : 0))
        r->setChecked(true);
    ceTarihYaz(EdtTarih, m_e.Tarih);
    ceTarihYaz(EdtVadeTarihi, m_e.VadeTarihi);
    EdtEvrakNo->setText(m_e.EvrakNo);
    EdtAciklama->setText(m_e.Aciklama);
    CBVadeUyariVer->setChecked(m_e.VadeUyariVer);
    EdtGunOnceUyar->setValue(m_e.GunOnceUyar);
    EdtKesideYeri->setText(m_e.CS_KesideYeri);
    EdtBankaBilgisi->setText(m_e.CS_BankaBilgisi);
    EdtKefilAdi->setText(m_e.CS_KefilAdi);
    EdtKefilAdresi->setText(m_e.CS_KefilAdresi);
    ceTarihYaz(EdtOdemeTarihi, m_e.OdemeTarihi);
    m_dolduruluyor = false;
    // Comes last because it chooses the place and the payment button from m_e, with the filling
    // already finished.
    yerleriDoldur();
}

// Copies the editable fields into m_e. Amount, direction, payment way and place are left out: the
// first two can't be edited, the way is set by RDOdemeKoduClick, and the place is taken from the
// list when saving.
void TFrmEvrakOdeme::satiriOku()
{
    m_e.Tarih = ceTarihOku(EdtTarih);
    m_e.VadeTarihi = ceTarihOku(EdtVadeTarihi);
    m_e.EvrakNo = EdtEvrakNo->text();
    m_e.Aciklama = EdtAciklama->text();
    m_e.VadeUyariVer = CBVadeUyariVer->isChecked();
    m_e.GunOnceUyar = EdtGunOnceUyar->value();
    m_e.CS_KesideYeri = EdtKesideYeri->text();
    m_e.CS_BankaBilgisi = EdtBankaBilgisi->text();
    m_e.CS_KefilAdi = EdtKefilAdi->text();
    m_e.CS_KefilAdresi = EdtKefilAdresi->text();
    m_e.OdemeTarihi = ceTarihOku(EdtOdemeTarihi);
}

// The places of the payment way's kind; an endorsed paper has no way here
// and keeps its endorsement until one is chosen.
void TFrmEvrakOdeme::yerleriDoldur()
{
    const bool ciro = m_e.OdemeKodu == EOCiro;
    // Noted before the list is rebuilt and before EvrakOdemeSekliSec is given m_e, so the paper's
    // place can be looked up again below.
    const int onceki = m_e.KasaBankaID;
    LCBKasaBanka->clear();
    const TBaglam b = AktifBaglam();
    if (b.baglanti && !ciro) {
        vn::db::Query q = KasaBankaListeSQL(m_e.OdemeKodu, QString(), b.onEk);
        q.sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
        QSqlQuery s = b.baglanti->query(q);
        while (s.next())
            LCBKasaBanka->addItem(s.value(QStringLiteral("KasaBankaAdi")).toString(),
                                  s.value(QStringLiteral("KasaBankaID")).toInt());
    }
    // Needs the filled list, since the number of places found is passed along with the payment
    // way.
    if (!ciro)
        EvrakOdemeSekliSec(m_t, m_e, m_e.OdemeKodu, LCBKasaBanka->count());
    const bool yer = m_e.OdemeKodu == EOKasa || m_e.OdemeKodu == EOBanka;
    PnlKasaBanka->setVisible(yer);
    if (yer) {
        PnlKasaBanka->setTitle(EvrakOdemeSekliAdi(m_e.OdemeKodu));
        // Looks up the place held in m_e, not the one last picked on screen. An id missing from
        // the new list, such as a cash desk's after switching to bank, gives the first entry; with
        // an empty list the index stays -1.
        const int i = LCBKasaBanka->findData(onceki);
        LCBKasaBanka->setCurrentIndex(i >= 0 ? i : 0);
    }
    // An exclusive group won't let its checked button be cleared. Lifting that for the loop allows
    // no button to be checked at all, as for an endorsed paper.
    OdemeKodlari->setExclusive(false);
    for (QAbstractButton* r : OdemeKodlari->buttons())
        r->setChecked(OdemeKodlari->id(r) == m_e.OdemeKodu);
    OdemeKodlari->setExclusive(true);
}

void TFrmEvrakOdeme::RDOdemeKoduClick(int OdemeKodu)
{
    if (m_dolduruluyor)
        return;
    // Read first, so that the date check below sees the payment date on screen rather than the one
    // loaded with the row.
    satiriOku();
    m_e.OdemeKodu = OdemeKodu;
    // A paper in portfolio has no payment date yet: today, which the user may change.
    if ((OdemeKodu == EOKasa || OdemeKodu == EOBanka) && !m_e.OdemeTarihi.isValid()) {
        m_e.OdemeTarihi = QDate::currentDate();
        ceTarihYaz(EdtOdemeTarihi, m_e.OdemeTarihi);
    }
    yerleriDoldur();
}

void TFrmEvrakOdeme::BTNOtoKodVerClick()
{
    // The number series depends on both the paper type and its direction, and the text already in
    // the field is passed along.
    const TDegerSonuc<QString> kod = KasaKodVer(AktifBaglam(), EdtEvrakNo->text(), EvrakNoSerisi(m_t, m_e.IslemKodu));
    SonucGoster(kod);
    EdtEvrakNo->setText(kod.deger);
    if (m_t.numaraSonrasiOdak)
        focusNextChild();
}

// Saves in a fixed order: read the fields, check them, offer a number, prepare a copy, write it. A
// paper refused by the check never gets as far as asking for a number, and answering no to the
// offer still saves, with the number left empty.
void TFrmEvrakOdeme::BTNKaydetClick()
{
    satiriOku();
    const QString m = EvrakKaydetKontrol(m_t, m_e);
    if (!m.isEmpty()) {
        vn::ui::Dialogs::message(m);
        return;
    }
    const TBaglam b = AktifBaglam();
    if (m_e.EvrakNo.isEmpty() &&
        vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Senet Evrak Numarası yok. Şimdi Eklensin mi?"))) {
        const TDegerSonuc<QString> kod = KasaKodVer(b, QString(), EvrakNoSerisi(m_t, m_e.IslemKodu));
        SonucGoster(kod);
        m_e.EvrakNo = kod.deger;
    }
    // Preparation and saving work on this copy, so after a failed save m_e is without the changes
    // made for writing and the user can correct and try again.
    TEvrakSatiri e = m_e;
    const int i = LCBKasaBanka->currentIndex();
    // With nothing selected in the list, index -1, the place goes in as id 0 with an empty name;
    // this is the case for an endorsed paper, whose list is left empty.
    EvrakOdemeHazirla(m_t, e, i >= 0 ? LCBKasaBanka->itemData(i).toInt() : 0,
                      i >= 0 ? LCBKasaBanka->itemText(i) : QString(), QDate::currentDate());
    const TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(b, m_t, e);
    if (!s) {
        // A data error is shown with its SQL on a line below the message, if there is any; other
        // failures go through the usual SonucGoster. Either way the window stays open.
        if (s.tur == TSonuc::VeriHatasi)
            vn::ui::Dialogs::error(QString(), s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql);
        else
            SonucGoster(s);
        return;
    }
    m_e = e;
    // Saving may also have removed the paper's copy, and the user is told so before the window
    // closes.
    if (s.deger.kopya == TKopyaIslemi::Silindi)
        vn::ui::Dialogs::message(coMetin(m_t.kopyaSilindi));
    closeWithResult(vn::ui::mrOk);
}
