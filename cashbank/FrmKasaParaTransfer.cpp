/*
 * Asks for a source, a target, a date and an amount and has the money moved between two boxes or
 * banks. The caller sets the two kind numbers before showing the window; FormShow loads a place
 * list for each side from them and checks the user's rights. The transfer button gathers the input
 * into one TParaTransferi, has it checked, asks for confirmation and passes it on to be booked.
 * FormClose puts the kinds back, so they have to be set again before each showing.
 */
#include "cashbank/FrmKasaParaTransfer.h"
#include "core/ui/SonucGoster.h"

#include "cashbank/FrmKasaBankaTanim.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/ModulYetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmKasaParaTransfer* FrmKasaParaTransfer = nullptr;

TFrmKasaParaTransfer::TFrmKasaParaTransfer(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("PARA TRANSFERİ"));
    resize(560, 420);
    AdoKaynakList = new vn::db::Dataset(nullptr, this);
    AdoKaynakList->setName(QStringLiteral("AdoKaynakList"));
    AdoHedefList = new vn::db::Dataset(nullptr, this);
    AdoHedefList->setName(QStringLiteral("AdoHedefList"));

    // Builds one side of the window. The combo and the description box come in as references to
    // member pointers, so the call itself fills LCBKaynak or LCBHedef and the matching edit;
    // source and target cannot drift apart in layout.
    const auto grup = [this](const char* ad, const QString& baslik, const QString& secim, vn::ui::DbLookupCombo*& lcb,
                             const char* lcbAd, vn::db::Dataset* liste, QLineEdit*& aciklama, const char* aciklamaAd,
                             const QString& aciklamaEtiket) {
        auto* g = vn::ui::named<QGroupBox>(this, ad, baslik);
        lcb = vn::ui::named<vn::ui::DbLookupCombo>(this, lcbAd);
        // The key is the id that goes into the transfer, the name is what the user sees and what
        // the descriptions are made of.
        lcb->setListSource(liste, QStringLiteral("KasaBankaID"), QStringLiteral("KasaBankaAdi"));
        aciklama = vn::ui::named<QLineEdit>(this, aciklamaAd);
        auto* l = new QFormLayout(g);
        l->addRow(new QLabel(secim, g));
        l->addRow(lcb);
        l->addRow(aciklamaEtiket, aciklama);
        return g;
    };
    auto* kaynak = grup("GBKaynak", QStringLiteral("KAYNAK"), QStringLiteral("KAYNAK - Paranın alınacağı Kasa/Bankayı seçin"),
                        LCBKaynak, "LCBKaynak", AdoKaynakList, EdtKaynakAciklama, "EdtKaynakAciklama",
                        QStringLiteral("Gönderen Kasa AÇıklaması"));
    auto* hedef = grup("GBHedef", QStringLiteral("HEDEF"), QStringLiteral("HEDEF Paranın Gönderileceği Kasa/Bankayı seçin"),
                       LCBHedef, "LCBHedef", AdoHedefList, EdtHedefAciklama, "EdtHedefAciklama",
                       QStringLiteral("Alan Kasa Açıklaması"));
    EdtTransferTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTransferTarihi");
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    BTNTransferEt = vn::ui::named<QPushButton>(this, "BTNTransferEt", QStringLiteral("TRANSFER ET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* alt = new QFormLayout;
    alt->addRow(QStringLiteral("Transfer Tarihi"), EdtTransferTarihi);
    alt->addRow(QStringLiteral("TRANSFER TUTARI"), EdtTutar);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNTransferEt);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(kaynak);
    ana->addWidget(hedef);
    ana->addLayout(alt);
    ana->addStretch();
    ana->addLayout(dugmeler);

    connect(BTNTransferEt, &QPushButton::clicked, this, &TFrmKasaParaTransfer::BTNTransferEtClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmKasaParaTransfer::BTNKapatClick);
    // Closing either drop-down writes both descriptions again.
    for (vn::ui::DbLookupCombo* lcb : {LCBKaynak, LCBHedef})
        connect(lcb, &QComboBox::activated, this, &TFrmKasaParaTransfer::AciklamalariYap);
}

TFrmKasaParaTransfer::~TFrmKasaParaTransfer() = default;

void TFrmKasaParaTransfer::FormShow()
{
    EdtTransferTarihi->setDate(QDate::currentDate());
    const TBaglam b = AktifBaglam();
    // Loads the places of one kind and preselects the first. If the query fails or finds none, the
    // key is cleared, so a choice from an earlier showing cannot linger.
    const auto yukle = [&](vn::db::Dataset* liste, vn::ui::DbLookupCombo* lcb, int tur) {
        liste->close();
        liste->setQuery(KasaBankaListeSQL(tur, QString(), b.onEk));
        if (SonucGoster(TFonkDB::Ac(b, *liste)) && !liste->isEmpty())
            lcb->setKeyValue(liste->field(QStringLiteral("KasaBankaID")).value());
        else
            lcb->setKeyValue(QVariant());
    };
    yukle(AdoKaynakList, LCBKaynak, RDKaynakKasaBankaTurKodu);
    yukle(AdoHedefList, LCBHedef, RDHedefKasaBankaTurKodu);
    // Needed here because QComboBox::activated fires for a choice by the user, not for a key set
    // in code.
    AciklamalariYap();
    // True when the kind is on either side. A transfer from box to bank thus needs both rights,
    // while one between two boxes needs the box right alone.
    const auto var = [this](int tur) { return RDKaynakKasaBankaTurKodu == tur || RDHedefKasaBankaTurKodu == tur; };
    m_reddedildi = (var(KBTKasa) && KasaYetkiSaltOkunur("ScrYetkiKasaHareket")) ||
                   (var(KBTBanka) && KasaYetkiSaltOkunur("ScrYetkiBankaHareket"));
    if (m_reddedildi) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        // Closed once the window's loop runs: a modal window closed while it
        // is being shown would leave that loop waiting.
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
    }
}

// Both kinds return to the cash box, so a caller that forgets to set them gets a transfer from box
// to box, not the kinds of the last showing.
void TFrmKasaParaTransfer::FormClose()
{
    RDKaynakKasaBankaTurKodu = KBTKasa;
    RDHedefKasaBankaTurKodu = KBTKasa;
}

// The names go crosswise: each side's text names the other place. From Kasa A to Banka B, the
// source gets "Banka B - Para Gönderildi-Transfer" and the target "Kasa A - Para Alındı -
// Transfer". Text typed by hand is overwritten.
void TFrmKasaParaTransfer::AciklamalariYap()
{
    EdtKaynakAciklama->setText(LCBHedef->currentText() + QStringLiteral(" - Para Gönderildi-Transfer"));
    EdtHedefAciklama->setText(LCBKaynak->currentText() + QStringLiteral(" - Para Alındı - Transfer"));
}

void TFrmKasaParaTransfer::BTNTransferEtClick()
{
    // The refused window closes by a timer, so a click could still arrive before that.
    if (m_reddedildi)
        return;
    // Text that is not a number leaves the box its last value: never transfer that.
    if (!EdtTutar->isInputValid()) {
        SonucGoster(TSonuc::Reddet(EdtTutar->inputError()));
        EdtTutar->setFocus();
        return;
    }
    TParaTransferi t;
    t.KaynakTuru = RDKaynakKasaBankaTurKodu;
    t.HedefTuru = RDHedefKasaBankaTurKodu;
    // A combo without a choice has an invalid key, which toInt() turns into 0. ParaTransferKontrol
    // gets to see that value before anything is booked.
    t.KaynakID = LCBKaynak->keyValue().toInt();
    t.HedefID = LCBHedef->keyValue().toInt();
    t.Tarih = EdtTransferTarihi->date();
    t.Tutar = EdtTutar->valueOr(0);
    t.KaynakAciklama = EdtKaynakAciklama->text();
    t.HedefAciklama = EdtHedefAciklama->text();
    if (!SonucGoster(ParaTransferKontrol(t)))
        return;
    // Built after the check, from the texts on screen, so the user confirms the names and the
    // amount as displayed.
    const QString soru = LCBKaynak->currentText() + QStringLiteral(" kaynağından \r") + LCBHedef->currentText() +
                         QStringLiteral(" hedefine \r") + EdtTutar->text() + QStringLiteral(" Tutarında \r") +
                         QStringLiteral("para transferi yapmak istiyor musunuz? ");
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("TRANSFER"), soru))
        return;
    // On failure the window stays open with its input, so the user can correct it and try again.
    // mrOk is returned only after a successful transfer.
    if (!SonucGoster(ParaTransferEt(AktifBaglam(), t)))
        return;
    closeWithResult(vn::ui::mrOk);
}

void TFrmKasaParaTransfer::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
