/*
 * Loads one staff card together with a month's accrued total, offers the unaccrued part of the
 * salary as an editable amount and posts it as a single accrual. fnkMaasTahakkukSorgu has to run
 * first: it opens AdoCariKart and stores the month and the reference day. The period text and the
 * posting later read the member, the salary and the dates from that same row and those two fields.
 * A posting that is refused leaves the dialog open with its contents.
 */
#include "accounts/FrmPersMaasTahakkuk.h"
#include "core/ui/SonucGoster.h"

#include "accounts/PersKartArama.h"
#include "accounts/PersMaasKurali.h"
#include "core/FonkDB.h"
#include "core/Baglam.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPersMaasTahakkuk* FrmPersMaasTahakkuk = nullptr;

TFrmPersMaasTahakkuk::TFrmPersMaasTahakkuk(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmPersMaasTahakkuk"));
    setWindowTitle(QStringLiteral("Maaş Tahakkuku"));
    resize(520, 380);
    // Created without a connection; the window is its parent and deletes it. The query is set anew
    // for each member.
    AdoCariKart = new vn::db::Dataset(nullptr, this);
    AdoCariKart->setName(QStringLiteral("AdoCariKart"));

    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LblUnvan->setFont(kalin);
    LblAdres = vn::ui::named<QLabel>(this, "LblAdres");
    LblTelefon = vn::ui::named<QLabel>(this, "LblTelefon");
    LblMaas = vn::ui::named<QLabel>(this, "LblMaas");
    LblOncekiTahakkuk = vn::ui::named<QLabel>(this, "LblOncekiTahakkuk");
    LblIseBaslama = vn::ui::named<QLabel>(this, "LblIseBaslama");
    LblMaasGunu = vn::ui::named<QLabel>(this, "LblMaasGunu");
    edtEkleMaasTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "edtEkleMaasTutar");
    edtEkleMaasTutar->setDisplayFormat(QStringLiteral("###,###,##0.00 TL"));
    EdtAciklama = vn::ui::named<QLineEdit>(this, "EdtAciklama");
    LBLBilgi = vn::ui::named<QLabel>(this, "LBLBilgi");
    LBLBilgi->setStyleSheet(QStringLiteral("color: #b00000"));
    BTNMaasEkle = vn::ui::named<QPushButton>(this, "BTNMaasEkle", QStringLiteral("MAAŞI EKLE"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Adres :"), LblAdres);
    f->addRow(QStringLiteral("Telefon :"), LblTelefon);
    f->addRow(QStringLiteral("Aylık Maaşı :"), LblMaas);
    f->addRow(QStringLiteral("Önceden Eklenen Maaş :"), LblOncekiTahakkuk);
    f->addRow(QStringLiteral("İşe Başlama T :"), LblIseBaslama);
    f->addRow(QStringLiteral("Maaş Günü (Her Ayın) :"), LblMaasGunu);
    f->addRow(QStringLiteral("Eklenecek Maaş :"), edtEkleMaasTutar);
    f->addRow(EdtAciklama);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNMaasEkle);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(LblUnvan);
    ana->addLayout(f);
    ana->addWidget(LBLBilgi);
    ana->addStretch();
    ana->addLayout(dugmeler);

    connect(BTNMaasEkle, &QPushButton::clicked, this, [this] { BTNMaasEkleClick(); });
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

// Each call starts over for one member, so the same window can serve a whole run of members. A
// failed open does not end the call: the error is shown, and the fields are then filled with
// blanks and zeros, so nothing of the previous member stays in them.
double TFrmPersMaasTahakkuk::fnkMaasTahakkukSorgu(int iPersonelID, const QString& iAy, bool showForm,
                                                  const QDate& bugun)
{
    LBLBilgi->clear();
    // Text that is not a number converts to 0 and becomes month 1, "13" becomes 12, and "07" gives
    // 7. The code below can therefore count on 1 to 12.
    m_ay = qBound(1, iAy.toInt(), 12);
    m_bugun = bugun;
    const TBaglam b = AktifBaglam();
    AdoCariKart->close();
    AdoCariKart->setQuery(PersTahakkukKartSQL(iPersonelID, PersAyAraligi(m_ay, bugun), b.tur, b.onEk));
    SonucGoster(FonkDB->fnkAdoAktif(*AdoCariKart));
    // Covers both a failed open and a member without a row. The two helpers below test it before
    // touching a field, giving an empty text or 0.0 instead.
    const bool var = AdoCariKart->isOpen() && !AdoCariKart->isEmpty();
    auto d = [this, var](const char* ad) { return var ? AdoCariKart->field(QLatin1String(ad)).asString() : QString(); };
    auto tutar = [this, var](const char* ad) { return var ? AdoCariKart->field(QLatin1String(ad)).asFloat() : 0.0; };
    const QString format = QStringLiteral("###,###,##0.00");
    LblUnvan->setText(d("Unvan"));
    // The trim removes the spaces that empty first or last parts leave behind: with only the city
    // filled, the join gives a space on either side of it.
    LblAdres->setText(QStringList{d("Adres1"), d("Sehir1"), d("Ilce1")}.join(u' ').trimmed());
    LblTelefon->setText(QStringList{d("Tel1"), d("Tel2"), d("Tel3")}.join(u' ').trimmed());
    LblMaas->setText(vn::ui::formatFloat(format, tutar("Prs_Maas")));
    LblOncekiTahakkuk->setText(vn::ui::formatFloat(format, tutar("TTBorcTahakkukTutar")));
    LblIseBaslama->setText(
        var ? AdoCariKart->field(QStringLiteral("Prs_IseBaslamaTarihi")).asDateTime().date().toString(QStringLiteral("dd.MM.yyyy"))
            : QString());
    LblMaasGunu->setText(d("Prs_MaasGunu"));
    // The amount is only a proposal and can be overwritten before posting. The notice below
    // depends on an exact comparison with 0, so even a very small remainder keeps it away.
    const double kalan = PersKalanTahakkuk(tutar("Prs_Maas"), tutar("TTBorcTahakkukTutar"));
    edtEkleMaasTutar->setValue(kalan);
    if (kalan == 0)
        LBLBilgi->setText(kPersTahakkukTamamMesaji);
    // With showForm false the labels and the amount are filled, but the period text is left alone.
    // A call made while the dialog is already showing modally just refreshes it.
    if (showForm) {
        BTNAciklamaOlusturClick();
        if (!isShowingModal())
            showModal();
    }
    return 0;
}

// Works from the reference day, the hire date and the pay day on the card; the chosen month m_ay
// plays no part. The text is not handed to the posting.
void TFrmPersMaasTahakkuk::BTNAciklamaOlusturClick()
{
    const bool var = AdoCariKart->isOpen() && !AdoCariKart->isEmpty();
    EdtAciklama->setText(
        var ? PersMaasDonemAciklamasi(m_bugun, AdoCariKart->field(QStringLiteral("Prs_IseBaslamaTarihi")).asDateTime().date(),
                                      AdoCariKart->field(QStringLiteral("Prs_MaasGunu")).asInteger())
            : kPersDonemYokMetni);
}

// The amount is checked first because valueOr(0) further down would turn unreadable input into a
// plain 0. Without a card row the member id and the salary are passed as 0.
bool TFrmPersMaasTahakkuk::BTNMaasEkleClick()
{
    if (!edtEkleMaasTutar->isInputValid()) {
        vn::ui::Dialogs::message(edtEkleMaasTutar->inputError());
        return false;
    }
    const bool var = AdoCariKart->isOpen() && !AdoCariKart->isEmpty();
    const TDegerSonuc<int> s = PersMaasTahakkukEkle(
        AktifBaglam(), var ? AdoCariKart->field(QStringLiteral("CariID")).asInteger() : 0,
        edtEkleMaasTutar->valueOr(0), var ? AdoCariKart->field(QStringLiteral("Prs_Maas")).asFloat() : 0,
        PersTahakkukTarihi(m_ay, m_bugun));
    // A call without an error can still bring back 0, which counts as nothing added. The dialog
    // then stays open and no success message appears.
    if (!SonucGoster(s) || s.deger == 0)
        return false;
    vn::ui::Dialogs::message(QStringLiteral("Personel Maaşı Eklendi."));
    closeWithResult(vn::ui::mrOk);
    return true;
}
