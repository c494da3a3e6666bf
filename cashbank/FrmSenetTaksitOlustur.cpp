/*
 * Collects the terms of a series of promissory notes for one account and hands them over to be
 * stored. CariAc must run before the window is shown, since Girdi takes the account id from the
 * dataset it opens. FormShow renews the note number and the two dates, while the other controls
 * keep their content between showings. Changes of amount or count recompute the monthly figure,
 * and a change of direction renews the description and the number. BTNOlusturClick gathers
 * everything through Girdi, passes it to TaksitKaydet and closes with mrOk only when that
 * succeeds.
 */
#include "cashbank/FrmSenetTaksitOlustur.h"

#include "cashbank/FrmKasaBankaTanim.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TFrmSenetTaksitOlustur* FrmSenetTaksitOlustur = nullptr;

namespace {

// One maker for both date fields, so that they share the calendar popup and the day-first format.
QDateEdit* stoTarih(QWidget* parent, const char* ad)
{
    auto* d = vn::ui::named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

}  // namespace

TFrmSenetTaksitOlustur::TFrmSenetTaksitOlustur(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Taksitli Senet Ekle"));
    resize(720, 520);
    AdoCariKart = new vn::db::Dataset(nullptr, this);
    AdoCariKart->setName(QStringLiteral("AdoCariKart"));
    AdoCariKart->setReadOnly(true);

    auto* baslik = vn::ui::named<QLabel>(this, "LblBaslik", QStringLiteral("TAKSİTLİ SENET EKLE"));
    {
        QFont f = baslik->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        baslik->setFont(f);
    }
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* bilgi = new QWidget(PageControl1);
    auto* ek = new QWidget(PageControl1);
    PageControl1->addTab(bilgi, QStringLiteral("Senet Bilgileri"));
    PageControl1->addTab(ek, QStringLiteral("Ek Bilgiler"));

    LblUnvan = vn::ui::named<QLabel>(bilgi, "LblUnvan");
    {
        QFont f = LblUnvan->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 5);
        LblUnvan->setFont(f);
    }
    EdtTarih = stoTarih(bilgi, "EdtTarih");
    EdtIlkVade = stoTarih(bilgi, "EdtIlkVade");
    EdtEvrakNo = vn::ui::named<QLineEdit>(bilgi, "EdtEvrakNo");
    EdtAciklama = vn::ui::named<QLineEdit>(bilgi, "EdtAciklama", QStringLiteral("Borç Senedi"));
    EdtKesideYeri = vn::ui::named<QLineEdit>(bilgi, "EdtKesideYeri");
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(bilgi, "EdtTutar");
    EdtTutar->setValue(0);
    EdtAylikTutar = vn::ui::named<vn::ui::DbAmountEdit>(bilgi, "EdtAylikTutar");
    // The field shows a result of BTNHesaplaClick. It takes no typing, and without a focus policy
    // the Tab key passes over it.
    EdtAylikTutar->setReadOnly(true);
    EdtAylikTutar->setFocusPolicy(Qt::NoFocus);
    EdtAylikTutar->setValue(0);
    BTNHesapla = vn::ui::named<QPushButton>(bilgi, "BTNHesapla", QStringLiteral("Hesapla"));
    // Without focus of its own, a click on the button leaves the cursor in the field being typed
    // in.
    BTNHesapla->setFocusPolicy(Qt::NoFocus);
    CmbIslemTuru = vn::ui::named<QComboBox>(bilgi, "CmbIslemTuru");
    // The order of the items carries meaning: the index is compared with EYAlinan and chooses the
    // number series in seriKodu. A new or moved item needs both places changed.
    CmbIslemTuru->addItems({QStringLiteral("Borç Senetleri (BORÇ)"), QStringLiteral("Alacak Senetleri (ALACAK)")});
    EdtTaksitSayisi = vn::ui::named<QLineEdit>(bilgi, "EdtTaksitSayisi", QStringLiteral("1"));
    EdtFaizOrani = vn::ui::named<QLineEdit>(bilgi, "EdtFaizOrani", QStringLiteral("1"));
    CBFaizEkle = vn::ui::namedCheck(bilgi, "CBFaizEkle", QStringLiteral("Taksitlere Faiz Oranını Ekle"));
    CBGunOlarak = vn::ui::named<QGroupBox>(bilgi, "CBGunOlarak", QStringLiteral("Vadeyi Gün Olarak Ayarla"));
    // The group's own check box is the switch. Qt disables the day field inside while it is off,
    // but the text stays and Girdi still reads it beside the GunOlarak flag.
    CBGunOlarak->setCheckable(true);
    CBGunOlarak->setChecked(false);
    EdtGun = vn::ui::named<QLineEdit>(CBGunOlarak, "EdtGun", QStringLiteral("30"));
    {
        auto* g = new QHBoxLayout(CBGunOlarak);
        g->addWidget(EdtGun);
        g->addWidget(new QLabel(QStringLiteral("Gün"), CBGunOlarak));
    }
    CBVadeUyariVer = vn::ui::namedCheck(bilgi, "CBVadeUyariVer", QStringLiteral("Vade tarihinde uyar"));
    EdtGunOnceUyar = vn::ui::named<QLineEdit>(bilgi, "EdtGunOnceUyar", QStringLiteral("1"));

    auto* sol = new QFormLayout;
    sol->addRow(QStringLiteral("Kayıt Tarihi :"), EdtTarih);
    sol->addRow(QStringLiteral("İlk Vade Tarihi :"), EdtIlkVade);
    sol->addRow(QStringLiteral("Evrak No :"), EdtEvrakNo);
    sol->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    sol->addRow(QStringLiteral("Keşide Yeri :"), EdtKesideYeri);
    sol->addRow(QStringLiteral("İşlem Türü"), CmbIslemTuru);
    auto* sag = new QFormLayout;
    sag->addRow(QStringLiteral("Taksitlendirilecek Tutar"), EdtTutar);
    sag->addRow(QStringLiteral("Taksit Sayısı :"), EdtTaksitSayisi);
    auto* aylik = new QHBoxLayout;
    aylik->addWidget(EdtAylikTutar, 1);
    aylik->addWidget(BTNHesapla);
    sag->addRow(QStringLiteral("Aylık Taksit Tutarı"), aylik);
    sag->addRow(QStringLiteral("Faiz Oranı %"), EdtFaizOrani);
    sag->addRow(CBFaizEkle);
    sag->addRow(CBGunOlarak);
    auto* uyar = new QHBoxLayout;
    uyar->addWidget(CBVadeUyariVer);
    uyar->addWidget(EdtGunOnceUyar);
    uyar->addWidget(new QLabel(QStringLiteral("Gün önceden uyar"), bilgi));
    sag->addRow(uyar);
    {
        auto* bl = new QVBoxLayout(bilgi);
        bl->addWidget(LblUnvan);
        auto* iki = new QHBoxLayout;
        iki->addLayout(sol, 1);
        iki->addLayout(sag, 1);
        bl->addLayout(iki);
        bl->addStretch();
    }

    EdtBankaBilgisi = vn::ui::named<QLineEdit>(ek, "EdtBankaBilgisi");
    auto* kefil = vn::ui::named<QGroupBox>(ek, "GBKefil", QStringLiteral("[ Kefil Bilgileri ]"));
    EdtKefilAdi = vn::ui::named<QLineEdit>(kefil, "EdtKefilAdi");
    EdtKefilAdresi = vn::ui::named<QLineEdit>(kefil, "EdtKefilAdresi");
    {
        auto* kl = new QFormLayout(kefil);
        kl->addRow(QStringLiteral("Adı Soyadı :"), EdtKefilAdi);
        kl->addRow(QStringLiteral("Adresi :"), EdtKefilAdresi);
        auto* el = new QFormLayout(ek);
        el->addRow(QStringLiteral("Banka Bilgisi"), EdtBankaBilgisi);
        el->addRow(kefil);
    }

    BTNOlustur = vn::ui::named<QPushButton>(this, "BTNOlustur", QStringLiteral("TAKSİTLİ SENET OLUŞTUR"));
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İPTAL"));
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNOlustur);
    alt->addWidget(BTNIptal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(baslik);
    l->addWidget(PageControl1, 1);
    l->addLayout(alt);

    connect(BTNOlustur, &QPushButton::clicked, this, &TFrmSenetTaksitOlustur::BTNOlusturClick);
    connect(BTNIptal, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    connect(BTNHesapla, &QPushButton::clicked, this, &TFrmSenetTaksitOlustur::BTNHesaplaClick);
    // The monthly figure follows the amount and the count. The interest fields are not connected,
    // because BTNHesaplaClick does not use them.
    connect(EdtTutar, &vn::ui::DbAmountEdit::valueChanged, this, &TFrmSenetTaksitOlustur::BTNHesaplaClick);
    connect(EdtTaksitSayisi, &QLineEdit::textChanged, this, &TFrmSenetTaksitOlustur::BTNHesaplaClick);
    // Connected after the items were added: the first addItems moves the index from -1 to 0 and
    // would otherwise run the slot while the window is still being built.
    connect(CmbIslemTuru, &QComboBox::currentIndexChanged, this, &TFrmSenetTaksitOlustur::CmbIslemTuruChange);
    // The two fields where eventFilter lets digits alone be typed.
    for (QObject* o : {static_cast<QObject*>(EdtEvrakNo), static_cast<QObject*>(EdtGunOnceUyar)})
        o->installEventFilter(this);
    // Esc is ignored: the window closes only by its buttons.
    addKey(Qt::Key_Escape, [] {});
}

TFrmSenetTaksitOlustur::~TFrmSenetTaksitOlustur() = default;

// Call this before showModal. When the query fails the error is shown, the label is emptied and
// Girdi reports cariAcik false with account 0; when the card is not found, cariAcik is true and
// the account is still 0.
void TFrmSenetTaksitOlustur::CariAc(int CariID)
{
    const TBaglam b = AktifBaglam();
    AdoCariKart->close();
    AdoCariKart->setConnection(b.baglanti);
    AdoCariKart->setQuery(TaksitCariSQL(b.onEk, CariID));
    SonucGoster(TFonkDB::Ac(b, *AdoCariKart));
    LblUnvan->setText(AdoCariKart->isOpen() && !AdoCariKart->isEmpty()
                          ? AdoCariKart->field(QStringLiteral("Unvan")).asString()
                          : QString());
}

// The series depends on the chosen direction, so the code has to be asked again whenever
// CmbIslemTuru changes. If no code can be given the result is an empty string and no message
// appears here.
QString TFrmSenetTaksitOlustur::seriKodu() const
{
    const TNumaralama::KodSonucu k =
        TNumaralama::KodVer(AktifBaglam(), EvrakNoSerisi(EvrakTanimi(ETSenet), CmbIslemTuru->currentIndex()), false);
    return k ? k.deger : QString();
}

void TFrmSenetTaksitOlustur::FormShow()
{
    if (KasaYetkiSaltOkunur("ScrYetkiSenetler")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        // Closing is put off to the event loop, because the window is still in the middle of being
        // shown. The return leaves the fields untouched meanwhile.
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
        return;
    }
    // The first page holds EdtTarih, so it has to be in front for the setFocus at the end to reach
    // a visible field.
    PageControl1->setCurrentIndex(0);
    // The window is kept between uses, so the number and both dates are renewed here; the amounts,
    // texts and switches stay as they were left.
    EdtEvrakNo->setText(seriKodu());
    EdtTarih->setDate(QDate::currentDate());
    EdtIlkVade->setDate(QDate::currentDate());
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    EdtTutar->setDisplayFormat(bicim);
    EdtAylikTutar->setDisplayFormat(bicim);
    EdtTarih->setFocus();
}

// Replaces the description even when the user has typed one, and takes a new number because each
// direction has its own series.
void TFrmSenetTaksitOlustur::CmbIslemTuruChange()
{
    EdtAciklama->setText(CmbIslemTuru->currentIndex() == EYAlinan ? QStringLiteral("Alacak Senedi ")
                                                                  : QStringLiteral("Borç Senedi "));
    EdtEvrakNo->setText(seriKodu());
}

// Runs from the button and from both change signals. An empty amount counts as 0; the count goes
// on as typed text, so TaksitAylikTutar has to deal with an empty or odd one. Interest is not part
// of this figure.
void TFrmSenetTaksitOlustur::BTNHesaplaClick()
{
    EdtAylikTutar->setValue(TaksitAylikTutar(EdtTutar->valueOr(0), EdtTaksitSayisi->text()));
}

// Returning true swallows the key before the field sees it. With 7 the key passes; with a, the
// number field shows a message and the day field beeps, and neither changes. Text set by code,
// such as the number from seriKodu, does not come through here.
bool TFrmSenetTaksitOlustur::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == EdtEvrakNo || o == EdtGunOnceUyar)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Compared with 0 to 9 directly, so digits of other scripts do not count.
        const bool rakam = t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
        // Keys without text, such as the arrows, and Ctrl combinations must get through, or moving
        // and copying in the field would stop working. Escape passes too and meets the empty
        // handler set in the constructor.
        const bool ozel = t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return ||
                          k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Escape ||
                          (k->modifiers() & Qt::ControlModifier);
        if (!rakam && !ozel) {
            if (o == EdtEvrakNo)
                vn::ui::Dialogs::message(QStringLiteral("Sayısal Veri Girin"));
            else
                QApplication::beep();
            return true;
        }
    }
    return vn::ui::Form::eventFilter(o, e);
}

// Counts, rate and days travel as typed text; nothing is parsed or refused here, so that the rule
// behind TaksitKaydet decides on them in one place.
TTaksitGirdisi TFrmSenetTaksitOlustur::Girdi() const
{
    TTaksitGirdisi g;
    g.cariAcik = AdoCariKart->isOpen();
    // The id is read from an open dataset with a row; otherwise 0 stands for no account. The
    // cariAcik flag tells a failed query from a card that was not found.
    g.CariID = g.cariAcik && !AdoCariKart->isEmpty() ? AdoCariKart->field(QStringLiteral("CariID")).asInteger() : 0;
    g.Tarih = EdtTarih->date();
    g.IlkVade = EdtIlkVade->date();
    g.EvrakNo = EdtEvrakNo->text();
    // Asked afresh at this moment, so it may differ from the number in EvrakNo, which was filled
    // earlier or typed by the user.
    g.SeriKodu = seriKodu();
    g.Aciklama = EdtAciklama->text();
    g.KesideYeri = EdtKesideYeri->text();
    g.BankaBilgisi = EdtBankaBilgisi->text();
    g.KefilAdi = EdtKefilAdi->text();
    g.KefilAdresi = EdtKefilAdresi->text();
    // Input that does not parse becomes 0, not the last valid amount.
    g.Tutar = EdtTutar->isInputValid() ? EdtTutar->valueOr(0) : 0;
    // Whatever is not EYAlinan, an index of -1 included, counts as EYVerilen.
    g.IslemKodu = CmbIslemTuru->currentIndex() == EYAlinan ? EYAlinan : EYVerilen;
    g.TaksitSayisi = EdtTaksitSayisi->text();
    g.FaizOrani = EdtFaizOrani->text();
    g.FaizEkle = CBFaizEkle->isChecked();
    g.GunOlarak = CBGunOlarak->isChecked();
    g.Gun = EdtGun->text();
    g.VadeUyariVer = CBVadeUyariVer->isChecked();
    g.GunOnceUyar = EdtGunOnceUyar->text();
    return g;
}

void TFrmSenetTaksitOlustur::BTNOlusturClick()
{
    // The right may have changed since the window opened.
    if (KasaYetkiSaltOkunur("ScrYetkiSenetler")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        // Here the window is already up and running, so it can close at once, unlike in FormShow.
        closeWithResult(vn::ui::mrCancel);
        return;
    }
    // On failure the window stays open with its fields as typed, so that the user can correct them
    // and try again.
    const TDegerSonuc<TTaksitKaydi> k = TaksitKaydet(AktifBaglam(), Girdi());
    if (!SonucGoster(k))
        return;
    closeWithResult(vn::ui::mrOk);
}
