/*
 * Moves an amount between two account cards with a two-page wizard. fnkCariVirmanForm reads the
 * source card and derives the direction of the transfer from it, the first page picks the target
 * through HedefYukle, and the second takes amount, date and descriptions. BTNKaydetClick then
 * checks, asks and hands the transfer to CariVirmanKaydet. The steps share m_kaynak, m_hedef and
 * m_tur, so fnkCariVirmanForm has to run before the others have anything to work on.
 */
#include "accounts/FrmCariVirman.h"

#include "core/Baglam.h"
#include "core/ui/FrmError.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Wizard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCariVirman* frmCariVirman = nullptr;

namespace {

// The error window as the transfer shows a failure: the message, then the
// statement when there is one.
void virmanHatasiGoster(const TSonuc& s)
{
    TfrmError::HataGoster({QStringLiteral("HATA : "), s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql}, {});
}

}  // namespace

TfrmCariVirman::TfrmCariVirman(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Cari Hesaplar Arası Borç Alacak Aktarımı (Virman)"));
    resize(620, 440);
    Wizard = vn::ui::named<vn::ui::Wizard>(this, "Wizard");
    // Builds one card box for both source and target. The label pointers are taken by reference,
    // so the call fills the form's own members. Box and layout are both returned because the
    // target box gets one more row, the "Cari Seç" button.
    const auto kart = [this](QWidget* sayfa, const QString& baslik, QLabel*& unvan, const char* unvanAd, QLabel*& borc,
                             const char* borcAd, QLabel*& alacak, const char* alacakAd) {
        auto* g = new QGroupBox(baslik, sayfa);
        unvan = vn::ui::named<QLabel>(this, unvanAd);
        QFont f = unvan->font();
        f.setBold(true);
        unvan->setFont(f);
        borc = vn::ui::named<QLabel>(this, borcAd);
        alacak = vn::ui::named<QLabel>(this, alacakAd);
        auto* l = new QFormLayout(g);
        l->addRow(unvan);
        l->addRow(QStringLiteral("Borç B :"), borc);
        l->addRow(QStringLiteral("Alacak B :"), alacak);
        return std::pair{g, l};
    };
    auto* PnlwBasla = vn::ui::named<QWidget>(this, "PnlwBasla");
    auto* bl = new QVBoxLayout(PnlwBasla);
    bl->addWidget(kart(PnlwBasla, QStringLiteral("Kaynak Cari Hesap Kartı"), LblKaynakUnvan, "LblKaynakUnvan",
                       LblKaynakBorc, "LblKaynakBorc", LblKaynakAlacak, "LblKaynakAlacak")
                      .first);
    auto [hedef, hl] = kart(PnlwBasla, QStringLiteral("HEDEF CARİ HESABI"), LblHedefUnvan, "LblHedefUnvan", LblHedefBorc,
                            "LblHedefBorc", LblHedefAlacak, "LblHedefAlacak");
    BTNCariSec = vn::ui::named<QPushButton>(this, "BTNCariSec", QStringLiteral("Cari Seç"));
    hl->addRow(BTNCariSec);
    bl->addWidget(hedef);
    bl->addStretch();

    auto* PnlwEkBilgi = vn::ui::named<QWidget>(this, "PnlwEkBilgi");
    EdtVirmanTuru = vn::ui::named<QLineEdit>(this, "EdtVirmanTuru");
    // Not for typing: the text follows m_tur, which fnkCariVirmanForm works out from the source
    // card.
    EdtVirmanTuru->setReadOnly(true);
    EdtVirmanTuru->setToolTip(QStringLiteral(
        "Otomatiktir: Kaynak Carinin Borçlu yada Alacaklı olmasına göre otomatik olarak yapılandırılır."));
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    EdtTransferTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTransferTarihi");
    EdtKaynakAciklama = vn::ui::named<QLineEdit>(this, "EdtKaynakAciklama");
    EdtHedefAciklama = vn::ui::named<QLineEdit>(this, "EdtHedefAciklama");
    // Filler text only; AciklamalariYap replaces it once a target is loaded.
    EdtKaynakAciklama->setText(QStringLiteral("Açıklama yazın"));
    EdtHedefAciklama->setText(QStringLiteral("Açıklama yazın"));
    auto* el = new QFormLayout(PnlwEkBilgi);
    el->addRow(QStringLiteral("Virman Türü (Otomatik)"), EdtVirmanTuru);
    el->addRow(QStringLiteral("TRANSFER TUTARI"), EdtTutar);
    el->addRow(QStringLiteral("Transfer Tarihi"), EdtTransferTarihi);
    el->addRow(QStringLiteral("Kaynak Cari Hareket Açıklaması"), EdtKaynakAciklama);
    el->addRow(QStringLiteral("Hedef Cari Hareket Açıklaması"), EdtHedefAciklama);

    Wizard->addPage(PnlwBasla, QStringLiteral("Kaynak ve Hedef Kişi/Firmayı Belirleyin"),
                    QStringLiteral("Kaynak Cariden Borc/Alacak Aktarmak istediğiniz hedef cariyi seçerek İLERİ "
                                   "butonunu tıklayın."));
    Wizard->addPage(PnlwEkBilgi, QStringLiteral("AKTARIMI TAMAMLA"));
    Wizard->setBackText(QStringLiteral("< &Geri"));
    Wizard->setNextText(QStringLiteral("&İleri >"));
    Wizard->setFinishText(QStringLiteral("Kaydet (F5)"));
    Wizard->setCancelText(QStringLiteral("İptal"));
    // Holds back only the step from the first page to the second, which needs a target. Going back
    // is always allowed.
    Wizard->setPageChanging([this](int from, int to) {
        if (from != 0 || to != 1)
            return true;
        if (!m_hedef.bulundu) {
            vn::ui::Dialogs::message(QStringLiteral("Hedeflenen Cari Hesap Kartı seçilmemiş."));
            return false;
        }
        AciklamalariYap();
        return true;
    });
    auto* l = new QVBoxLayout(this);
    l->addWidget(Wizard);
    connect(Wizard, &vn::ui::Wizard::finishClicked, this, &TfrmCariVirman::BTNKaydetClick);
    connect(Wizard, &vn::ui::Wizard::cancelClicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    connect(BTNCariSec, &QPushButton::clicked, this, &TfrmCariVirman::BTNCariSecClick);
    // textEdited fires for the user's typing and not for setText(), so an amount set by code
    // leaves the descriptions alone.
    connect(EdtTutar, &QLineEdit::textEdited, this, &TfrmCariVirman::AciklamalariYap);
    // The key belongs to the whole form and works on the first page too, so BTNKaydetClick cannot
    // count on the page test above having run.
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
}

// Balances are left blank when the card was not found, which tells "no card" apart from a card
// whose balance is zero.
void TfrmCariVirman::kartGoster(const TCariBakiyeKarti& k, QLabel* unvan, QLabel* borc, QLabel* alacak)
{
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    unvan->setText(k.Unvan);
    borc->setText(k.bulundu ? vn::ui::formatFloat(bicim, k.TBorcBakiyesi) : QString());
    alacak->setText(k.bulundu ? vn::ui::formatFloat(bicim, k.TAlacakBakiyesi) : QString());
}

// Prepares the form for a new source card and shows it. A failed read is reported first; then,
// with no card found, the method returns without opening the window.
int TfrmCariVirman::fnkCariVirmanForm(int CariIDKaynak, int CariIDHedef)
{
    Q_UNUSED(CariIDHedef);
    EdtTransferTarihi->setDate(QDate::currentDate());
    const TDegerSonuc<TCariBakiyeKarti> kaynak = CariBakiyeKartiOku(AktifBaglam(), CariIDKaynak);
    m_kaynak = kaynak.deger;
    if (!kaynak)
        virmanHatasiGoster(kaynak);
    if (!m_kaynak.bulundu)
        return 0;
    // The direction depends on the source's debit balance alone, so choosing another target never
    // changes it. It must be known before any description is made.
    m_tur = VirmanTuruBul(m_kaynak.TBorcBakiyesi);
    EdtVirmanTuru->setText(VirmanTuruTXT(m_tur));
    kartGoster(m_kaynak, LblKaynakUnvan, LblKaynakBorc, LblKaynakAlacak);
    // Clears the target of an earlier use before the wizard goes back to its first page.
    HedefYukle(0);
    Wizard->setCurrentIndex(0);
    // A window that is already open is just refilled; showing it modally again would start a
    // second wait on the same form.
    if (!isVisible())
        showModal();
    return 0;
}

// Loads the target card, or clears it when the id is 0 or less, in which case the database is not
// asked. The labels are refreshed in both cases.
void TfrmCariVirman::HedefYukle(int CariID)
{
    m_hedef = {};
    if (CariID > 0) {
        const TDegerSonuc<TCariBakiyeKarti> hedef = CariBakiyeKartiOku(AktifBaglam(), CariID);
        m_hedef = hedef.deger;
        if (!hedef)
            virmanHatasiGoster(hedef);
    }
    kartGoster(m_hedef, LblHedefUnvan, LblHedefBorc, LblHedefAlacak);
    // With no target there is no name to put in the text, so clearing leaves the descriptions as
    // they were.
    if (m_hedef.bulundu)
        AciklamalariYap();
}

void TfrmCariVirman::BTNCariSecClick()
{
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    // The dataset is read directly below, so a confirmed choice without one is treated like a
    // cancelled picker.
    if (!s.CBCariSecimOK || !s.ADOCariSec)
        return;
    const int id = s.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
    // An account cannot be its own target. The test comes before HedefYukle, so a target chosen
    // earlier stays in place.
    if (id == m_kaynak.CariID) {
        vn::ui::Dialogs::message(CariVirmanAyniCariMesaji());
        return;
    }
    HedefYukle(id);
}

// Each side's text is built from the other side's name: the source gets the target's name, the
// target the source's. Whatever is in the two boxes is replaced, so wording typed by hand lasts
// only until the target or the amount is changed or the second page is entered again.
void TfrmCariVirman::AciklamalariYap()
{
    EdtKaynakAciklama->setText(CariVirmanAciklamasi(m_hedef.Unvan, true, m_tur));
    EdtHedefAciklama->setText(CariVirmanAciklamasi(m_kaynak.Unvan, false, m_tur));
}

void TfrmCariVirman::BTNKaydetClick()
{
    // Text that is no amount ("1.2.3") is told, not read as the last number typed.
    if (!EdtTutar->isInputValid()) {
        vn::ui::Dialogs::message(EdtTutar->inputError());
        return;
    }
    // A missing amount becomes 0 and is left for CariVirmanKontrol to judge.
    const double tutar = EdtTutar->valueOr(0);
    // An empty text means that the transfer may go on; otherwise the text is the reason shown to
    // the user. This comes before the question, so nobody is asked to confirm a transfer that
    // would be refused.
    if (const QString m = CariVirmanKontrol(m_kaynak, &m_hedef, tutar, m_tur); !m.isEmpty()) {
        vn::ui::Dialogs::message(m);
        return;
    }
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("TRANSFER"),
                                CariVirmanSorusu(m_kaynak.Unvan, m_hedef.Unvan, EdtTutar->text(), m_tur)))
        return;
    TCariVirman v;
    v.KaynakID = m_kaynak.CariID;
    v.HedefID = m_hedef.CariID;
    v.Tutar = tutar;
    // An empty or invalid date falls back to today.
    v.Tarih = EdtTransferTarihi->date().isValid() ? EdtTransferTarihi->date() : QDate::currentDate();
    v.KaynakAciklama = EdtKaynakAciklama->text();
    v.HedefAciklama = EdtHedefAciklama->text();
    const TCariVirmanSonucu s = CariVirmanKaydet(AktifBaglam(), v, m_tur);
    // On failure the window stays open with all entries kept, so the user can correct them or try
    // again.
    if (!s) {
        virmanHatasiGoster(s);
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("Aktarma işlemi tamamlandı."));
    // mrOk is given only after a successful save; the wizard's cancel button gives mrCancel.
    closeWithResult(vn::ui::mrOk);
}

// Only the target is dropped here; the source card and the direction stay until fnkCariVirmanForm
// reads them anew.
void TfrmCariVirman::FormClose()
{
    // The next opening starts without a target.
    HedefYukle(0);
}
