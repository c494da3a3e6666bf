/*
 * Shows one invoice in a modal window and has its return built from the date, number and
 * description entered there. fnkIadeFaturaDuzenle loads the invoice into AdoFatura and shows the
 * window; the buttons then work on that loaded row. A successful build stores the new id in
 * m_yeniID and closes the window, and the waiting fnkIadeFaturaDuzenle hands that id to its
 * caller. Closing in another way leaves the id at 0.
 */
#include "documents/FrmiadeFaturaDuzenle.h"
#include "core/ui/Fonk.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/Baglam.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "documents/IadeFaturaKurali.h"
#include "platform/ui/Dialogs.h"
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

TfrmiadeFaturaDuzenle* frmiadeFaturaDuzenle = nullptr;

TfrmiadeFaturaDuzenle::TfrmiadeFaturaDuzenle(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("İade Faturası Oluştur"));
    resize(560, 420);
    AdoFatura.setName(QStringLiteral("AdoFatura"));
    AdoFatura.setReadOnly(true);

    auto* kaynak = new QGroupBox(this);
    LblCariHesap = vn::ui::named<QLabel>(kaynak, "LblCariHesap");
    LblFaturaNo = vn::ui::named<QLabel>(kaynak, "LblFaturaNo");
    LblTarih = vn::ui::named<QLabel>(kaynak, "LblTarih");
    LblTutar = vn::ui::named<QLabel>(kaynak, "LblTutar");
    auto* kf = new QFormLayout(kaynak);
    kf->addRow(QStringLiteral("Cari Hesap :"), LblCariHesap);
    kf->addRow(QStringLiteral("Fatura No :"), LblFaturaNo);
    kf->addRow(QStringLiteral("Tarih :"), LblTarih);
    kf->addRow(QStringLiteral("Tutar"), LblTutar);
    auto* bilgi = new QLabel(QStringLiteral("Bu bölüm seçtiğiniz fatura için iade faturası oluşturmanızı sağlar. Fatura "
                                            "içeriği aynen aktarılacaktır. İşlem sonnda iade faturasına "
                                            "yönlendirileceksiniz"),
                             this);
    bilgi->setWordWrap(true);

    auto* iade = vn::ui::named<QGroupBox>(this, "GrpIade", QStringLiteral("İADE FATURASI BİLGİLERİ"));
    EdtTarih = vn::ui::named<QDateEdit>(iade, "EdtTarih");
    EdtTarih->setCalendarPopup(true);
    EdtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EdtFaturaNo = vn::ui::named<QLineEdit>(iade, "EdtFaturaNo");
    // A number of up to 70 characters can be typed; the rule keeps only the first 30 of them in
    // the link column of the returned invoice.
    EdtFaturaNo->setMaxLength(70);
    BTNOtoKod = vn::ui::named<QPushButton>(iade, "BTNOtoKod", QStringLiteral("..."));
    BTNOtoKod->setToolTip(QStringLiteral("Otomatik Kod verin."));
    EdtAciklama = vn::ui::named<QLineEdit>(iade, "EdtAciklama");
    EdtAciklama->setMaxLength(225);
    auto* no = new QHBoxLayout;
    no->addWidget(EdtFaturaNo, 1);
    no->addWidget(BTNOtoKod);
    auto* iff = new QFormLayout(iade);
    iff->addRow(QStringLiteral("Tarih :"), EdtTarih);
    iff->addRow(QStringLiteral("Fatura No :"), no);
    iff->addRow(QStringLiteral("Açıklama :"), EdtAciklama);

    BTNIadeOlustur = vn::ui::named<QPushButton>(this, "BTNIadeOlustur", QStringLiteral("ŞİMDİ İADE OLUŞTUR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNIadeOlustur);
    dugmeler->addWidget(BTNKapat);

    auto* l = new QVBoxLayout(this);
    l->addWidget(kaynak);
    l->addWidget(bilgi);
    l->addWidget(iade);
    l->addStretch();
    l->addLayout(dugmeler);

    connect(BTNOtoKod, &QPushButton::clicked, this, &TfrmiadeFaturaDuzenle::BTNOtoKodClick);
    connect(BTNIadeOlustur, &QPushButton::clicked, this, &TfrmiadeFaturaDuzenle::BTNIadeOlusturClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // Escape does the same as BTNKapat: nothing is written and m_yeniID stays 0.
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

int TfrmiadeFaturaDuzenle::fnkIadeFaturaDuzenle(int iFaturaID)
{
    // The one instance is reused, so the id of an earlier return must be cleared here; otherwise a
    // cancelled window would report that old return as new.
    m_yeniID = 0;
    AdoFatura.close();
    AdoFatura.setQuery(IadeKaynakSorgusu(AktifBaglam().onEk, iFaturaID));
    // A failed read and an id without a live row both end here with 0, before the window is shown.
    if (!SonucGoster(FonkDB->fnkAdoAktif(AdoFatura)) || AdoFatura.isEmpty())
        return 0;
    LblCariHesap->setText(AdoFatura.field(QStringLiteral("ChUnvan")).asString());
    LblFaturaNo->setText(AdoFatura.field(QStringLiteral("EvrakNo")).asString());
    LblTarih->setText(vn::ui::formatDate(AdoFatura.field(QStringLiteral("Tarih")).value().toDate()));
    // The number starts empty on each call, so one typed for the previous invoice is not carried
    // over; the date and the amount are set in FormShow.
    EdtFaturaNo->clear();
    EdtAciklama->setText(QStringLiteral("Fatura Açıklaması"));
    showModal();
    return m_yeniID;
}

void TfrmiadeFaturaDuzenle::FormShow()
{
    EdtTarih->setDate(QDate::currentDate());
    // The amount falls back to 0 when the window is shown without a loaded invoice, as the field
    // can be read only from an existing row.
    LblTutar->setText(vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar,
                                          AdoFatura.isOpen() && !AdoFatura.isEmpty()
                                              ? AdoFatura.field(QStringLiteral("Tutar")).asFloat()
                                              : 0.0));
}

void TfrmiadeFaturaDuzenle::BTNOtoKodClick()
{
    if (!AdoFatura.isOpen() || AdoFatura.isEmpty())
        return;
    bool tamam = false;
    // The series is chosen by the direction of the invoice being returned. When no number could be
    // given, tamam stays false and the text already in the box is kept.
    const QString no = Fonk->OtoKodVer(IadeNumaraSerisi(AdoFatura.field(QStringLiteral("IslemKodu")).asInteger()), true, &tamam);
    if (tamam)
        EdtFaturaNo->setText(no);
}

void TfrmiadeFaturaDuzenle::BTNIadeOlusturClick()
{
    if (!AdoFatura.isOpen() || AdoFatura.isEmpty())
        return;
    TIadeGirdi g;
    // The id is taken from the loaded row, so the return is built for the invoice whose details
    // are on screen.
    g.KaynakID = AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    // The return is dated at midnight of the chosen day; the time of day is not recorded.
    g.Tarih = QDateTime(EdtTarih->date(), QTime(0, 0));
    // Blanks around the number are dropped before the duplicate check, so " A12 " and "A12" count
    // as the same number.
    g.EvrakNo = EdtFaturaNo->text().trimmed();
    g.Aciklama = EdtAciklama->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDegerSonuc<int> s = IadeFaturaOlustur(AktifBaglam(), g);
    // The cursor is restored before the result is looked at, so the error windows below do not
    // open under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!s) {
        SonucGoster(s);
        // A failed statement is told twice: the error window, then in words.
        if (s.tur == TSonuc::VeriHatasi)
            vn::ui::Dialogs::message(IadeOlusturHataMesaji());
        // The window stays open with its entries, so a refused number can be changed and the build
        // tried again.
        return;
    }
    // The id must be stored before closing, because fnkIadeFaturaDuzenle reads it as soon as
    // showModal returns.
    m_yeniID = s.deger;
    closeWithResult(vn::ui::mrOk);
}
