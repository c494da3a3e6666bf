/*
 * Turns one order or dispatch note into an invoice through a single dialog whose source kind is
 * fixed at construction. FnkFaturalandirFormAc loads the source header, fills the labels, proposes
 * a number and shows the dialog. BTNKaydetClick gathers the inputs, calls Faturalandir and, on
 * success, opens the new invoice before closing. The header dataset stays open throughout, because
 * the number series, the source id and the invoice window's kind are all read from it. Callers
 * learn the outcome from YeniFaturaID, as the return value is always false.
 */
#include "documents/FrmFaturalandir.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaGiris.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Formats.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmFaturalandir* FrmFaturalandir = nullptr;
TFrmIrsFaturalandir* FrmIrsFaturalandir = nullptr;

// The public constructors only pick the source kind; the protected one builds the whole window for
// both.
TFrmFaturalandir::TFrmFaturalandir(QWidget* parent) : TFrmFaturalandir(TFaturalandirKaynak::Siparis, parent) {}

TFrmIrsFaturalandir::TFrmIrsFaturalandir(QWidget* parent) : TFrmFaturalandir(TFaturalandirKaynak::Irsaliye, parent) {}

TFrmFaturalandir::TFrmFaturalandir(TFaturalandirKaynak kaynak, QWidget* parent)
    : vn::ui::Form(parent), m_kaynak(kaynak)
{
    const bool siparis = kaynak == TFaturalandirKaynak::Siparis;
    const QString baslik = siparis ? QStringLiteral("SİPARİŞ FATURALANDIR") : QStringLiteral("İRSALİYEYİ FATURALANDIR");
    setWindowTitle(baslik);
    resize(520, siparis ? 420 : 380);
    AdoFaturaKAYNAK.setName(QStringLiteral("AdoFaturaKAYNAK"));
    AdoFaturaKAYNAK.setReadOnly(true);

    PNLBaslik = vn::ui::named<QGroupBox>(this, "PNLBaslik", baslik);
    LblCariHesap = vn::ui::named<QLabel>(PNLBaslik, "LblCariHesap");
    LblTarih = vn::ui::named<QLabel>(PNLBaslik, "LblTarih");
    LblEvrakNo = vn::ui::named<QLabel>(PNLBaslik, "LblEvrakNo");
    LblTutar = vn::ui::named<QLabel>(PNLBaslik, "LblTutar");
    auto* kf = new QFormLayout(PNLBaslik);
    kf->addRow(QStringLiteral("Cari Hesap :"), LblCariHesap);
    kf->addRow(QStringLiteral("Tarih  :"), LblTarih);
    kf->addRow(QStringLiteral("Evrak No :"), LblEvrakNo);
    // The amount label exists in both configurations because opening fills it regardless of the
    // source; an order merely hides it.
    if (!siparis)
        kf->addRow(QStringLiteral("Tutar"), LblTutar);
    else
        LblTutar->hide();

    auto* fatura = vn::ui::named<QGroupBox>(this, "PNLFatura", QStringLiteral("FATURA BİLGİLERİ"));
    EdtTarih = vn::ui::named<QDateEdit>(fatura, "EdtTarih");
    EdtTarih->setCalendarPopup(true);
    EdtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EdtEvrakNo = vn::ui::named<QLineEdit>(fatura, "EdtEvrakNo");
    EdtEvrakNo->setMaxLength(70);
    BTNEvrakNo = vn::ui::named<QPushButton>(fatura, "BTNEvrakNo", QStringLiteral("..."));
    BTNEvrakNo->setToolTip(QStringLiteral("Otomatik Kod verin."));
    EdtAciklama = vn::ui::named<QLineEdit>(fatura, "EdtAciklama");
    EdtAciklama->setMaxLength(225);
    // Set once at construction and not on opening, so a text the user typed is still there the
    // next time the dialog is shown.
    EdtAciklama->setText(QStringLiteral("Fatura Açıklaması"));
    auto* no = new QHBoxLayout;
    no->addWidget(EdtEvrakNo, 1);
    no->addWidget(BTNEvrakNo);
    auto* ff = new QFormLayout(fatura);
    ff->addRow(QStringLiteral("Tarih :"), EdtTarih);
    ff->addRow(QStringLiteral("Fatura No :"), no);
    ff->addRow(QStringLiteral("Açıklama :"), EdtAciklama);

    RDFaturalandirmaSekli =
        vn::ui::named<vn::ui::DbRadioGroup>(this, "RDFaturalandirmaSekli", QStringLiteral("Faturalandırma Şekli"));
    RDFaturalandirmaSekli->setItems({QStringLiteral("Tüm Hareketleri Faturalandır"),
                                     QStringLiteral("Sadece Faturalandırılacak Olarak İşaretlenmiş Hareketler")});
    // For a dispatch note the hidden group stays at 0, which makes SadeceIsaretli false when the
    // input is gathered.
    RDFaturalandirmaSekli->setItemIndex(0);
    // A note's lines go whole: the choice plays no part there.
    RDFaturalandirmaSekli->setVisible(siparis);

    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("ŞİMDİ FATURALANDIR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNKapat);

    auto* l = new QVBoxLayout(this);
    l->addWidget(PNLBaslik);
    l->addWidget(fatura);
    l->addWidget(RDFaturalandirmaSekli);
    l->addStretch();
    l->addLayout(dugmeler);

    connect(BTNEvrakNo, &QPushButton::clicked, this, &TFrmFaturalandir::BTNEvrakNoClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmFaturalandir::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

bool TFrmFaturalandir::FnkFaturalandirFormAc(int iFaturaID, TFtrLandirFormTuru FtrLandirFormTuru)
{
    if (FtrLandirFormTuru != FFTSiparisFtrlandir)
        return false;
    // Reset before anything can fail, so a cancelled or failed opening does not leave the previous
    // invoice's id behind.
    YeniFaturaID = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EdtTarih->setDate(QDate::currentDate());
    AdoFaturaKAYNAK.close();
    AdoFaturaKAYNAK.setQuery(FaturalandirKaynakSorgusu(AktifBaglam().onEk, iFaturaID));
    // The emptiness test runs only after a successful open. A failed query is reported by
    // SonucGoster; a source that is not found simply shows no dialog.
    const bool acik = SonucGoster(FonkDB->fnkAdoAktif(AdoFaturaKAYNAK)) && !AdoFaturaKAYNAK.isEmpty();
    if (acik) {
        LblCariHesap->setText(AdoFaturaKAYNAK.field(QStringLiteral("ChUnvan")).asString());
        LblTarih->setText(vn::ui::formatDate(AdoFaturaKAYNAK.field(QStringLiteral("Tarih")).value().toDate()));
        LblEvrakNo->setText(AdoFaturaKAYNAK.field(QStringLiteral("EvrakNo")).asString());
        LblTutar->setText(vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar,
                                              AdoFaturaKAYNAK.field(QStringLiteral("Tutar")).asFloat()));
        // Proposed, not stored: the conversion draws it, the next free one if it was taken meanwhile.
        m_onerilen = Fonk->OtoKodVer(FaturalandirNumaraSerisi(islemKodu()), false);
        // The same text is kept in m_onerilen and in the box. Both are sent on saving, so a number
        // typed over the proposal can be told from the proposal itself.
        EdtEvrakNo->setText(m_onerilen);
    }
    // The wait cursor has to go before showModal, which would otherwise keep it for as long as the
    // dialog is open.
    QApplication::restoreOverrideCursor();
    if (acik)
        showModal();
    return false;
}

void TFrmFaturalandir::FormShow()
{
    // Each showing starts from today, whatever date was picked last time.
    EdtTarih->setDate(QDate::currentDate());
}

// The source's kind code, or 0 when no header is loaded. It selects the number series and is
// passed on to the invoice window.
int TFrmFaturalandir::islemKodu()
{
    return AdoFaturaKAYNAK.isOpen() && !AdoFaturaKAYNAK.isEmpty()
               ? AdoFaturaKAYNAK.field(QStringLiteral("IslemKodu")).asInteger()
               : 0;
}

// Draws a number and stores it at once, unlike the proposal made on opening. When the draw does
// not succeed, the box and the proposal are left as they were.
void TFrmFaturalandir::BTNEvrakNoClick()
{
    if (!AdoFaturaKAYNAK.isOpen() || AdoFaturaKAYNAK.isEmpty())
        return;
    bool tamam = false;
    const QString no = Fonk->OtoKodVer(FaturalandirNumaraSerisi(islemKodu()), true, &tamam);
    if (!tamam)
        return;
    // Stored already: the conversion keeps it.
    m_onerilen.clear();
    EdtEvrakNo->setText(no);
}

void TFrmFaturalandir::BTNKaydetClick()
{
    if (!AdoFaturaKAYNAK.isOpen() || AdoFaturaKAYNAK.isEmpty())
        return;
    TFaturalandirGirdi g;
    g.Kaynak = m_kaynak;
    g.KaynakID = AdoFaturaKAYNAK.field(QStringLiteral("CariHareketID")).asInteger();
    // Index 1 means marked lines only; 0, or no selection at all, takes every line.
    g.SadeceIsaretli = RDFaturalandirmaSekli->itemIndex() == 1;
    // The time is fixed at midnight: choosing 5 March gives 5 March 00:00, not the moment of
    // saving.
    g.Tarih = QDateTime(EdtTarih->date(), QTime(0, 0));
    g.EvrakNo = EdtEvrakNo->text().trimmed();
    g.OnerilenNo = m_onerilen;
    g.Aciklama = EdtAciklama->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDegerSonuc<int> s = Faturalandir(AktifBaglam(), g);
    // Restored before the result is examined, so a message box does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // A refusal or a failure is told; the dialog stays open, no invoice opens.
    if (!SonucGoster(s))
        return;
    // Recorded before the invoice window opens, so the id is already set while that window is in
    // use. The dialog closes with mrOk only once that call has returned.
    YeniFaturaID = s.deger;
    FormGetir(FrmFaturaGiris)->FaturaIslemler(s.deger, islemKodu(), FIYDuzelt);
    closeWithResult(vn::ui::mrOk);
}
