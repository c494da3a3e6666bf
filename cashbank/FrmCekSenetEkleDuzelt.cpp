/*
 * Runs the modal window that adds, edits, endorses or deletes one cheque or note row. EvrakIslem
 * is the entry: it reads or creates the row, hands it to m_e, fills the widgets and blocks until a
 * button closes the window. While it is open the row is split: texts, dates and the amount live in
 * the widgets until satiriOku copies them back, while the direction, payment way and account ids
 * are changed in m_e by the click handlers. The handlers for direction, payment way, endorsee and
 * save therefore call satiriOku before they pass m_e to a rule function. What a cheque and a note
 * differ in comes from m_t.
 */
#include "cashbank/FrmCekSenetEkleDuzelt.h"

#include "cashbank/CekSenetAlanlari.h"

#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/KasaBanka.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/ModulYetki.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/ResimYardimci.h"
#include "core/Servisler.h"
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
#include <QVBoxLayout>

#include <optional>

// Both start out null; callers pass them to FormGetir instead of using them directly.
TFrmCekEkleDuzelt* FrmCekEkleDuzelt = nullptr;
TFrmSenetEkleDuzelt* FrmSenetEkleDuzelt = nullptr;

namespace {

// The definition tables keep their texts as UTF-8 bytes, so a Latin-1 conversion would spoil the
// Turkish letters.
QString ceMetin(const char* s) { return QString::fromUtf8(s); }

// A failed statement as this window's error box tells it: the engine's
// message, then the statement.
QString ceHataMetni(const TSonuc& s)
{
    // Without a statement the message stands alone, so the box gets no empty second line.
    return s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql;
}

}  // namespace

// m_t is a reference, so the definition EvrakTanimi returns has to outlive the window. The widgets
// are created first, then laid out, then connected; the button groups used by the connects exist
// only after the ceSecenekler calls.
TFrmEvrakEkleDuzelt::TFrmEvrakEkleDuzelt(TEvrakTuru tur, QWidget* parent)
    : vn::ui::Form(parent), m_t(EvrakTanimi(tur))
{
    setWindowTitle(ceMetin(m_t.baslik));
    resize(720, 620);
    setEnterMovesFocus(true);

    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LblUnvan->setFont(kalin);
    BTNCariDegistir = vn::ui::named<QPushButton>(this, "BTNCariDegistir", QStringLiteral("Cari Değiştir"));
    ImgCariResim = vn::ui::named<QLabel>(this, "ImgCariResim");
    ImgCariResim->setFixedSize(64, 64);
    ImgCariResim->hide();

    // The same pointer holds a titled group box or a plain widget, depending on whether the
    // definition names a page. EvrakIslem tests the same field in read-only mode.
    PnlEvrak = m_t.sayfa ? vn::ui::named<QGroupBox>(this, "PnlEvrak", ceMetin(m_t.sayfa))
                         : vn::ui::named<QWidget>(this, "PnlEvrak");
    EdtEvrakNo = vn::ui::named<QLineEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->setMaxLength(70);
    BTNOtoKodVer = vn::ui::named<QPushButton>(this, "BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    BTNOtoKodVer->setToolTip(QStringLiteral("Otomatik Kod Ver"));
    EdtTarih = ceTarihAlani(this, "EdtTarih");
    EdtVadeTarihi = ceTarihAlani(this, "EdtVadeTarihi");
    EdtAciklama = vn::ui::named<QLineEdit>(this, "EdtAciklama");
    EdtAciklama->setMaxLength(225);
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    // The call also fills IslemKodlari. satiriGoster looks the buttons up by the ids 0 and 1, with
    // 1 for EYAlinan, so the order of the two captions matters.
    RDIslemKodu = ceSecenekler(this, "RDIslemKodu", QStringLiteral("İŞLEM TÜRÜ"),
                               {ceMetin(m_t.yonAdi[0]), ceMetin(m_t.yonAdi[1])}, IslemKodlari);
    // The button id is used as the payment code itself: RDOdemeKoduClick stores the clicked id in
    // m_e.OdemeKodu and yerleriDoldur finds the button by that code. The captions must stay in
    // code order.
    RDOdemeKodu = ceSecenekler(this, "RDOdemeKodu", QStringLiteral("ÖDEME ŞEKLİ"),
                               {EvrakOdemeSekliAdi(0), EvrakOdemeSekliAdi(1), EvrakOdemeSekliAdi(2),
                                EvrakOdemeSekliAdi(3)},
                               OdemeKodlari);

    PnlKasaBanka = vn::ui::named<QGroupBox>(this, "PnlKasaBanka", QStringLiteral("ÖDEME YERİ SEÇİN"));
    LCBKasaBanka = vn::ui::named<QComboBox>(this, "LCBKasaBanka");
    EdtOdemeTarihi = ceTarihAlani(this, "EdtOdemeTarihi");
    auto* fk = new QFormLayout(PnlKasaBanka);
    fk->addRow(QStringLiteral("ÖDEME YERİ SEÇİN"), LCBKasaBanka);
    fk->addRow(QStringLiteral("Ödeme Tarihi :"), EdtOdemeTarihi);

    PnlCiro = vn::ui::named<QGroupBox>(this, "PnlCiro", QStringLiteral("Ciro Edilecek Cariyi Seçin"));
    EdtCiroUnvan = vn::ui::named<QLineEdit>(this, "EdtCiroUnvan");
    EdtCiroUnvan->setReadOnly(true);
    BTNCiroCariSec = vn::ui::named<QPushButton>(this, "BTNCiroCariSec", QStringLiteral("..."));
    BTNCiroCariSec->setToolTip(QStringLiteral("F6- Cari Hesap Seçin."));
    EdtCiroTarihi = ceTarihAlani(this, "EdtCiroTarihi");
    auto* ciroSatiri = new QHBoxLayout;
    ciroSatiri->addWidget(EdtCiroUnvan, 1);
    ciroSatiri->addWidget(BTNCiroCariSec);
    auto* fc = new QFormLayout(PnlCiro);
    fc->addRow(QStringLiteral("Ciro Edilecek Cari :"), ciroSatiri);
    fc->addRow(QStringLiteral("Ciro Edilme Tarihi :"), EdtCiroTarihi);

    // QLineEdit applies the length limit to setText as well as to typing, so satiriOku never gets
    // a longer text back than the number given here.
    const auto metin = [this](const char* ad, int uzunluk) {
        auto* e = vn::ui::named<QLineEdit>(this, ad);
        e->setMaxLength(uzunluk);
        return e;
    };
    EdtKesideYeri = metin("EdtKesideYeri", 150);
    EdtBankaBilgisi = metin("EdtBankaBilgisi", 150);
    EdtKefilAdi = metin("EdtKefilAdi", 150);
    EdtKefilAdresi = metin("EdtKefilAdresi", 150);
    auto* kefil = vn::ui::named<QGroupBox>(this, "PnlKefil", QStringLiteral("[ Kefil Bilgileri ]"));
    auto* fkf = new QFormLayout(kefil);
    fkf->addRow(QStringLiteral("Kefil Adı :"), EdtKefilAdi);
    fkf->addRow(QStringLiteral("Kefil Adresi :"), EdtKefilAdresi);
    CBVadeUyariVer = vn::ui::named<QCheckBox>(this, "CBVadeUyariVer", QStringLiteral("Vade Tarihinde Uyar"));
    EdtGunOnceUyar = vn::ui::named<QSpinBox>(this, "EdtGunOnceUyar");
    // A spin box clamps what setValue gives it, so the row comes back with 0 to 365 days; a stored
    // 400 would show, and be read back, as 365.
    EdtGunOnceUyar->setRange(0, 365);
    auto* uyari = new QHBoxLayout;
    uyari->addWidget(CBVadeUyariVer);
    uyari->addWidget(EdtGunOnceUyar);
    uyari->addWidget(new QLabel(QStringLiteral("Gün önce uyarı ver"), this));
    uyari->addStretch();

    auto* evrakNo = new QHBoxLayout;
    evrakNo->addWidget(EdtEvrakNo, 1);
    evrakNo->addWidget(BTNOtoKodVer);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Evrak No :"), evrakNo);
    f->addRow(QStringLiteral("Kayıt Tarihi :"), EdtTarih);
    f->addRow(QStringLiteral("Vade Tarihi :"), EdtVadeTarihi);
    f->addRow(QStringLiteral("Tutar :"), EdtTutar);
    f->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    f->addRow(QStringLiteral("Keşide Yeri :"), EdtKesideYeri);
    f->addRow(QStringLiteral("Banka Bilgisi"), EdtBankaBilgisi);
    auto* ev = new QVBoxLayout(PnlEvrak);
    ev->addWidget(RDIslemKodu);
    ev->addLayout(f);
    ev->addWidget(RDOdemeKodu);
    // Both panels have a fixed place in the layout; yerleriDoldur hides the two and then shows at
    // most one of them.
    ev->addWidget(PnlKasaBanka);
    ev->addWidget(PnlCiro);
    ev->addWidget(kefil);
    ev->addLayout(uyari);

    // The delete panel stands beside PnlEvrak and not inside it, so EvrakIslem can let it through
    // the overlay while the paper stays locked.
    PnlSil = vn::ui::named<QGroupBox>(this, "PnlSil", ceMetin(m_t.silPaneli));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", ceMetin(m_t.silDugmesi));
    BTNSilKapat = vn::ui::named<QPushButton>(this, "BTNSilKapat", QStringLiteral("Kapat"));
    auto* sl = new QVBoxLayout(PnlSil);
    sl->addWidget(new QLabel(ceMetin(m_t.silPanelMetni), PnlSil));
    auto* sd = new QHBoxLayout;
    sd->addStretch();
    sd->addWidget(BTNSil);
    sd->addWidget(BTNSilKapat);
    sl->addLayout(sd);

    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* ust = new QHBoxLayout;
    ust->addWidget(ImgCariResim);
    ust->addWidget(LblUnvan, 1);
    ust->addWidget(BTNCariDegistir);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNKaydet);
    alt->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(PnlSil);
    ana->addWidget(PnlEvrak, 1);
    ana->addLayout(alt);

    // idClicked comes from a click and not from setChecked, so satiriGoster and yerleriDoldur can
    // check a button without starting these handlers.
    connect(IslemKodlari, &QButtonGroup::idClicked, this, &TFrmEvrakEkleDuzelt::RDIslemKoduClick);
    connect(OdemeKodlari, &QButtonGroup::idClicked, this, &TFrmEvrakEkleDuzelt::RDOdemeKoduClick);
    connect(BTNCiroCariSec, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNCiroCariSecClick);
    connect(BTNCariDegistir, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNCariDegistirClick);
    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNOtoKodVerClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNKapatClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNSilClick);
    connect(BTNSilKapat, &QPushButton::clicked, this, &TFrmEvrakEkleDuzelt::BTNKapatClick);
    addKey(Qt::Key_F6, [this] { BTNCiroCariSecClick(); }, vn::ui::KeyPolicy::NoCtrlShift, EdtCiroUnvan);
}

TFrmEvrakEkleDuzelt::~TFrmEvrakEkleDuzelt() = default;

// ---------------------------------------------------------------- entry

QString TFrmEvrakEkleDuzelt::unvan(int CariID, QString* ResimYolu) const
{
    // Gives the account's title (first column) and, when asked, its picture path (second column).
    // Without a connection, for an id of 0 or less and for a missing account the result is empty
    // and *ResimYolu keeps its value, so the caller must start it empty.
    const TBaglam b = AktifBaglam();
    if (!b.baglanti || CariID <= 0)
        return {};
    vn::db::Query sorgu = EvrakCariSQL(b.onEk, CariID);
    sorgu.sql = TFonkDB::MSSQLSorgu(sorgu.sql, b.tur);
    QSqlQuery q = b.baglanti->query(sorgu);
    if (!q.next())
        return {};
    if (ResimYolu)
        *ResimYolu = q.value(1).toString();
    return q.value(0).toString();
}

// Lets the user pick an account and returns its id from the picker's current row. 0 stands for
// every way of not getting one: no picker installed, cancelled, or a list that is closed or empty.
int TFrmEvrakEkleDuzelt::secilenCari(const QString& mesaj)
{
    if (!mesaj.isEmpty())
        vn::ui::Dialogs::message(mesaj);
    if (!Servis::FrmCariKartSecGoster.kurulu())
        return 0;
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || !s.ADOCariSec->isOpen() || s.ADOCariSec->isEmpty())
        return 0;
    return s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
}

bool TFrmEvrakEkleDuzelt::EvrakIslem(int iCariHareketID, int iCariID, int mod, bool onAyar, int defaultIslemKodu,
                                     int defaultOdemeKodu, double defaultTutar)
{
    // The right is checked before the mode is looked at, so a user with the read-only right is
    // turned away from every mode here.
    if (KasaYetkiSaltOkunur(m_t.yetki)) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        return false;
    }
    const TBaglam b = AktifBaglam();
    if (!b.baglanti)
        return false;
    // One window object serves many calls. An earlier read-only call returns with the overlay on
    // and perhaps PnlEvrak disabled, and without this reset the next edit would open locked.
    PnlSil->setVisible(false);
    setReadOnlyOverlay(false);
    PnlEvrak->setEnabled(true);

    // All checks work on this local row; m_e is replaced only once they have passed, so a refused
    // call leaves the former row in place.
    TEvrakSatiri e;
    // A paper that could not be read is told, not taken for a missing one.
    const auto oku = [&](int id) {
        // Three outcomes: empty after a failed query, which SonucGoster has reported, otherwise
        // whether the row was found. The row itself lands in e.
        const TDegerSonuc<bool> s = EvrakOku(b, id, e);
        return SonucGoster(s) ? std::optional<bool>(s.deger) : std::nullopt;
    };
    // Id 0 needs no query and counts as not found, which is the normal start of a new paper.
    std::optional<bool> var = iCariHareketID > 0 ? oku(iCariHareketID) : std::optional<bool>(false);
    if (!var)
        return false;
    if (*var && e.CiroAnaHareketID > 0) {
        // The copy only mirrors its paper: work on the paper.
        if (!vn::ui::Dialogs::yesNo(QString(), ceMetin(m_t.kopyaSoru)))
            return false;
        // Both ids must be taken from the copy before the second read overwrites e. A copy with
        // CiroAnaHareketID 41 and CiroCariID 7 opens paper 41 for account 7; the account has to
        // change too, because e.CariID is set from it below.
        iCariHareketID = e.CiroAnaHareketID;
        iCariID = e.CiroCariID;
        var = oku(iCariHareketID);
        if (!var)
            return false;
    }
    if (iCariID == 0)
        iCariID = secilenCari(
            QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Firma (Cari Hesap Kartı)nı seçin"));
    // Still 0 means the user picked nothing, and the call ends without a window.
    if (iCariID == 0)
        return false;

    // A new row needs id 0; with an id given, the next branch ends the call. The note window
    // passes its SED values through the same int, so they must keep the numbers of the CED
    // constants.
    if (mod == CEDYeniEkle && iCariHareketID == 0) {
        e = onAyar ? YeniEvrak(iCariID, QDate::currentDate(), defaultIslemKodu, defaultOdemeKodu, defaultTutar)
                   : YeniEvrak(iCariID, QDate::currentDate());
    } else if (!((mod == CEDDuzeltme || mod == CEDSilKayit) && iCariHareketID > 0 && *var)) {
        // Read-only and the combinations no caller makes show nothing.
        if (mod == CEDSaltOkunur) {
            setReadOnlyOverlay(true);
            PnlEvrak->setEnabled(m_t.sayfa == nullptr);
        }
        return false;
    }
    // The caller's account overrides the one read with the row, and m_e carries it into the save.
    e.CariID = iCariID;
    m_e = e;
    satiriGoster();
    if (mod == CEDSilKayit) {
        // In delete mode the whole row is shown but locked, and only the delete panel takes
        // clicks.
        setReadOnlyOverlay(true);
        allowThroughOverlay(PnlSil);
        PnlSil->setVisible(true);
    }
    // showModal blocks until closeWithResult. If the window is already modal, only its row is
    // replaced and no second loop starts.
    if (!isShowingModal())
        showModal();
    PnlSil->setVisible(false);
    setReadOnlyOverlay(false);
    return false;
}

void TFrmEvrakEkleDuzelt::FormShow()
{
    // Read on each showing and not once in the constructor, so a changed setting reaches a window
    // that is used again.
    EdtTutar->setDisplayFormat(ProgramAyari().EdtSayiFormatTutar);
    EdtEvrakNo->setFocus();
}

void TFrmEvrakEkleDuzelt::kartGoster()
{
    // Kept apart from satiriGoster so that a change of account renews the title and picture
    // without overwriting what the user has typed.
    QString resim;
    LblUnvan->setText(unvan(m_e.CariID, &resim));
    TResimYardimci::ResimGoster(resim, ImgCariResim);
}

void TFrmEvrakEkleDuzelt::satiriGoster()
{
    // While this is set the radio handlers return at once; otherwise one could run satiriOku on
    // half-filled widgets and write blanks over m_e.
    m_dolduruluyor = true;
    kartGoster();
    EdtEvrakNo->setText(m_e.EvrakNo);
    ceTarihYaz(EdtTarih, m_e.Tarih);
    ceTarihYaz(EdtVadeTarihi, m_e.VadeTarihi);
    EdtAciklama->setText(m_e.Aciklama);
    EdtTutar->setValue(m_e.Tutar);
    // Any direction other than EYAlinan is shown with the first button.
    if (auto* b = IslemKodlari->button(m_e.IslemKodu == EYAlinan ? 1 : 0))
        b->setChecked(true);
    ceTarihYaz(EdtOdemeTarihi, m_e.OdemeTarihi);
    EdtCiroUnvan->setText(unvan(m_e.CiroCariID));
    ceTarihYaz(EdtCiroTarihi, m_e.CiroTarihi);
    EdtKesideYeri->setText(m_e.CS_KesideYeri);
    EdtBankaBilgisi->setText(m_e.CS_BankaBilgisi);
    EdtKefilAdi->setText(m_e.CS_KefilAdi);
    EdtKefilAdresi->setText(m_e.CS_KefilAdresi);
    CBVadeUyariVer->setChecked(m_e.VadeUyariVer);
    EdtGunOnceUyar->setValue(m_e.GunOnceUyar);
    m_dolduruluyor = false;
    // Comes last and also checks the payment button, which is why that button is not set above.
    yerleriDoldur();
}

void TFrmEvrakEkleDuzelt::satiriOku()
{
    // Copies back only what the widgets alone hold. Direction, payment way and account ids are
    // already current in m_e, and the chosen place is passed on by BTNKaydetClick.
    m_e.EvrakNo = EdtEvrakNo->text();
    m_e.Tarih = ceTarihOku(EdtTarih);
    m_e.VadeTarihi = ceTarihOku(EdtVadeTarihi);
    m_e.Aciklama = EdtAciklama->text();
    // An amount without a value becomes 0, so BTNKaydetClick tests isInputValid before it calls
    // this.
    m_e.Tutar = EdtTutar->valueOr(0);
    m_e.OdemeTarihi = ceTarihOku(EdtOdemeTarihi);
    m_e.CiroTarihi = ceTarihOku(EdtCiroTarihi);
    m_e.CS_KesideYeri = EdtKesideYeri->text();
    m_e.CS_BankaBilgisi = EdtBankaBilgisi->text();
    m_e.CS_KefilAdi = EdtKefilAdi->text();
    m_e.CS_KefilAdresi = EdtKefilAdresi->text();
    m_e.VadeUyariVer = CBVadeUyariVer->isChecked();
    m_e.GunOnceUyar = EdtGunOnceUyar->value();
}

// The places of the payment way's kind; the panels of the way.
void TFrmEvrakEkleDuzelt::yerleriDoldur()
{
    const TBaglam b = AktifBaglam();
    // An endorsement has no kind of place of its own and lists kind 0; the other ways use their
    // code as the kind.
    const int yerTuru = m_e.OdemeKodu == EOCiro ? 0 : m_e.OdemeKodu;
    // Remembered before EvrakOdemeSekliSec gets m_e, since that call may change the row.
    const int onceki = m_e.KasaBankaID;
    LCBKasaBanka->clear();
    if (b.baglanti) {
        vn::db::Query q = KasaBankaListeSQL(yerTuru, QString(), b.onEk);
        q.sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
        QSqlQuery s = b.baglanti->query(q);
        while (s.next())
            LCBKasaBanka->addItem(s.value(QStringLiteral("KasaBankaAdi")).toString(),
                                  s.value(QStringLiteral("KasaBankaID")).toInt());
    }
    PnlKasaBanka->setVisible(false);
    PnlCiro->setVisible(false);
    QString mesaj;
    // The rule gets the number of places found and may put another way into m_e.OdemeKodu, so the
    // panels below test the code afresh and not the one that was asked for.
    if (m_e.OdemeKodu != EOCiro)
        mesaj = EvrakOdemeSekliSec(m_t, m_e, m_e.OdemeKodu, LCBKasaBanka->count());
    if (m_e.OdemeKodu == EOKasa || m_e.OdemeKodu == EOBanka) {
        PnlKasaBanka->setVisible(true);
        PnlKasaBanka->setTitle(EvrakOdemeSekliAdi(m_e.OdemeKodu));
        // A place missing from the new list falls back to the first entry. With an empty list the
        // index stays -1, which BTNKaydetClick handles.
        const int i = LCBKasaBanka->findData(onceki);
        LCBKasaBanka->setCurrentIndex(i >= 0 ? i : 0);
    } else if (m_e.OdemeKodu == EOCiro) {
        mesaj = EvrakOdemeSekliSec(m_t, m_e, EOCiro, LCBKasaBanka->count());
        // Tested again because the rule may just have refused the endorsement; then neither the
        // panel nor the hint appears.
        if (m_e.OdemeKodu == EOCiro) {
            PnlCiro->setVisible(true);
            if (FrmUyariVer)
                FrmUyariVer->UyariVerBalon(EdtCiroUnvan, QStringLiteral("Ciro Edilecek Cariyi Seçin"), 5000,
                                           QStringLiteral("CARİ SEÇİN"));
            else
                vn::ui::Dialogs::balloon(EdtCiroUnvan, QStringLiteral("CARİ SEÇİN"),
                                         QStringLiteral("Ciro Edilecek Cariyi Seçin"), vn::ui::BalloonIcon::None, 5000);
        }
    }
    if (!mesaj.isEmpty())
        vn::ui::Dialogs::message(mesaj);
    // Set from m_e, so after a refused choice the mark moves from the clicked button to the way
    // that holds.
    if (auto* b = OdemeKodlari->button(m_e.OdemeKodu))
        b->setChecked(true);
}

// ---------------------------------------------------------------- choices

void TFrmEvrakEkleDuzelt::RDIslemKoduClick(int IslemKodu)
{
    if (m_dolduruluyor)
        return;
    // The typed values go into m_e first, because the rule may rewrite the description and the
    // payment way and the text box is then refilled from m_e.
    satiriOku();
    const int odeme = m_e.OdemeKodu;
    EvrakYonDegistir(m_t, m_e, IslemKodu);
    EdtAciklama->setText(m_e.Aciklama);
    // Refilled only when the way really changed, as the refill selects by m_e.KasaBankaID and not
    // by the entry now picked in the combo.
    if (odeme != m_e.OdemeKodu)
        yerleriDoldur();
}

void TFrmEvrakEkleDuzelt::RDOdemeKoduClick(int OdemeKodu)
{
    if (m_dolduruluyor)
        return;
    satiriOku();
    // The wish is stored unchecked; yerleriDoldur applies the rule and may replace it.
    m_e.OdemeKodu = OdemeKodu;
    yerleriDoldur();
}

void TFrmEvrakEkleDuzelt::BTNCiroCariSecClick()
{
    const int id = secilenCari(QString());
    if (id == 0)
        return;
    satiriOku();
    // The dates typed so far were read first, so the rule sees the endorsement date on screen;
    // only title and date are written back.
    EvrakCiroCariSec(m_e, id, QDate::currentDate());
    EdtCiroUnvan->setText(unvan(id));
    ceTarihYaz(EdtCiroTarihi, m_e.CiroTarihi);
}

void TFrmEvrakEkleDuzelt::BTNCariDegistirClick()
{
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("CARİ DEĞİŞTİR"),
                                QStringLiteral("Firma (Cari Hesap Kartı)nı Değiştirmek İstiyor musunuz? ")))
        return;
    const int id = secilenCari(QString());
    if (id == 0)
        return;
    // Changes m_e and the header only; the database learns of it when the user saves.
    m_e.CariID = id;
    kartGoster();
}

void TFrmEvrakEkleDuzelt::BTNOtoKodVerClick()
{
    // The series depends on m_e.IslemKodu as the direction handler left it. The number goes into
    // the text box, and m_e gets it from satiriOku on saving.
    const TDegerSonuc<QString> kod = KasaKodVer(AktifBaglam(), EdtEvrakNo->text(), EvrakNoSerisi(m_t, m_e.IslemKodu));
    SonucGoster(kod);
    EdtEvrakNo->setText(kod.deger);
    if (m_t.numaraSonrasiOdak)
        focusNextChild();
}

// ---------------------------------------------------------------- save, close, delete

void TFrmEvrakEkleDuzelt::BTNKaydetClick()
{
    if (!EdtTutar->isInputValid()) {
        vn::ui::Dialogs::message(EdtTutar->inputError());
        return;
    }
    satiriOku();
    const QString m = EvrakKaydetKontrol(m_t, m_e);
    if (!m.isEmpty()) {
        vn::ui::Dialogs::message(m);
        return;
    }
    const TBaglam b = AktifBaglam();
    // Asked after satiriOku, because the new number goes straight into m_e and a later read would
    // overwrite it with the empty box. A no saves the paper without a number.
    if (m_e.EvrakNo.isEmpty() &&
        vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Senet Evrak Numarası yok. Şimdi Eklensin mi?"))) {
        const TDegerSonuc<QString> kod = KasaKodVer(b, QString(), EvrakNoSerisi(m_t, m_e.IslemKodu));
        SonucGoster(kod);
        m_e.EvrakNo = kod.deger;
    }
    // With no place selected the index is -1 and the save gets place 0 with an empty name.
    const int i = LCBKasaBanka->currentIndex();
    EvrakKaydetHazirla(m_t, m_e, i >= 0 ? LCBKasaBanka->itemData(i).toInt() : 0,
                       i >= 0 ? LCBKasaBanka->itemText(i) : QString(), QDate::currentDate());
    const TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(b, m_t, m_e);
    // A failed save leaves the window open with all entries, so the user can correct them and try
    // again.
    if (!s) {
        vn::ui::Dialogs::error(QString(), ceHataMetni(s));
        return;
    }
    // After the commit: the copy is really gone.
    if (s.deger.kopya == TKopyaIslemi::Silindi)
        vn::ui::Dialogs::message(ceMetin(m_t.kopyaSilindi));
    closeWithResult(vn::ui::mrOk);
}

void TFrmEvrakEkleDuzelt::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmEvrakEkleDuzelt::BTNSilClick()
{
    // A row without a stored id has nothing to delete, and the window stays open.
    if (m_e.CariHareketID <= 0)
        return;
    if (m_e.OdemeKodu == EOCiro) {
        vn::ui::Dialogs::message(ceMetin(m_t.ciroluSilinemez));
    } else if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), ceMetin(m_t.silSoru))) {
        const TSonuc s = EvrakSil(AktifBaglam(), m_t, m_e.CariHareketID, QDateTime::currentDateTime());
        // A data error is shown together with its statement; every other result, success included,
        // goes to SonucGoster.
        if (s.tur == TSonuc::VeriHatasi)
            vn::ui::Dialogs::error(QString(), ceHataMetni(s));
        else
            SonucGoster(s);
    }
    // Reached after the refusal, after a no and after the deletion alike, so the window closes in
    // all three cases.
    closeWithResult(vn::ui::mrCancel);
}
