/*
 * Drives a three-page wizard that copies one company and period from another program's files into
 * a new company. Choosing a file fills the companies, then the periods, then the data folder,
 * which VeriKlasoru() derives afresh from both combo indexes. The copying is done by m_aktarim,
 * whose callbacks queue lines that gunlukleriYaz() moves into the two logs. ErisimKoduSor() has to
 * succeed before a step or the import will run, and m_calisiyor holds back closing, page changes
 * and a second start during an import.
 */
#include "database/AktarPelmiraVeri.h"

#include "common/KurulumAyar.h"
#include "core/Baglam.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/YonetimKurali.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wizard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmPelmiraVeriAktar* FrmPelmiraVeriAktar = nullptr;

namespace {

// Lines kept in the progress log: one per copied row would grow without end.
constexpr int kBilgiSatirSiniri = 20000;

}  // namespace

TFrmPelmiraVeriAktar::TFrmPelmiraVeriAktar(QWidget* parent)
    : vn::ui::Form(parent), m_kaynak(std::make_unique<TMdbAraclari>())
{
    setObjectName(QStringLiteral("FrmPelmiraVeriAktar"));
    setWindowTitle(QStringLiteral("V-Pelmira Data Aktar"));
    // m_aktarim gets a plain pointer; m_kaynak stays the owner. m_kaynak is declared first in the
    // class, so it is destroyed after m_aktarim.
    m_aktarim.KaynakAyarla(m_kaynak.get());
    // The two callbacks just queue; the text boxes are touched in gunlukleriYaz(), many lines at a
    // time.
    m_aktarim.Bilgi = [this](const QString& s) { m_bilgi << s; };
    m_aktarim.Hata = [this](const QString& s) { m_hata << s; };
    // Lets the window repaint and show its logs during the import. Clicks and keys get through
    // here as well, which is why the handlers test m_calisiyor.
    m_aktarim.OlayIsle = [this] {
        gunlukleriYaz();
        QCoreApplication::processEvents();
    };

    Sihirbaz = vn::ui::named<vn::ui::Wizard>(this, "Sihirbaz");

    // The source.
    PnlKaynak = vn::ui::named<QWidget>(this, "PnlKaynak");
    EdtKaynakDosya = vn::ui::named<QLineEdit>(PnlKaynak, "EdtKaynakDosya");
    EdtKaynakDosya->setReadOnly(true);
    BTNKaynakDosyaSec = vn::ui::named<QToolButton>(PnlKaynak, "BTNKaynakDosyaSec");
    BTNKaynakDosyaSec->setText(QStringLiteral("..."));
    CmbSirket = vn::ui::named<QComboBox>(PnlKaynak, "CmbSirket");
    CmbDonem = vn::ui::named<QComboBox>(PnlKaynak, "CmbDonem");
    LBLVeriYolu = vn::ui::named<QLabel>(PnlKaynak, "LBLVeriYolu");
    LBLVeriYolu->setWordWrap(true);
    LBLVeriYolu->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LBLKaynakDurum = vn::ui::named<QLabel>(PnlKaynak, "LBLKaynakDurum");
    LBLKaynakDurum->setWordWrap(true);
    auto* dosya = new QHBoxLayout;
    dosya->addWidget(EdtKaynakDosya, 1);
    dosya->addWidget(BTNKaynakDosyaSec);
    auto* kaynak = new QFormLayout(PnlKaynak);
    kaynak->addRow(QStringLiteral("Şirket Listesi (Sirket.Data) :"), dosya);
    kaynak->addRow(QStringLiteral("Şirket :"), CmbSirket);
    kaynak->addRow(QStringLiteral("Dönem :"), CmbDonem);
    kaynak->addRow(QStringLiteral("Veri Klasörü :"), LBLVeriYolu);
    kaynak->addRow(QString(), LBLKaynakDurum);

    // The new company.
    PnlSirket = vn::ui::named<QWidget>(this, "PnlSirket");
    EdtYeniSirketAdi = vn::ui::named<QLineEdit>(PnlSirket, "EdtYeniSirketAdi");
    EdtYeniSirketAdi->setMaxLength(kSirketAdiEnCok);
    EdtYeniSirketAdi->setText(QStringLiteral("YENİ AKTARMA ŞİRKET ADI"));
    auto* sirket = new QFormLayout(PnlSirket);
    sirket->addRow(QStringLiteral("Yeni Şirket Adı :"), EdtYeniSirketAdi);

    // The start page.
    PnlAktar = vn::ui::named<QWidget>(this, "PnlAktar");
    BTNAktarmayiBaslat = vn::ui::named<QPushButton>(PnlAktar, "BTNAktarmayiBaslat", QStringLiteral("AKTARMAYI BAŞLAT"));
    BTNAktarmayiDenetle = vn::ui::named<QPushButton>(PnlAktar, "BTNAktarmayiDenetle", QStringLiteral("AKTARMAYI DENETLE"));
    for (QPushButton* b : {BTNAktarmayiBaslat, BTNAktarmayiDenetle})
        b->setMinimumSize(b->sizeHint().width() + 24, 34);
    MMBilgi = vn::ui::named<QPlainTextEdit>(PnlAktar, "MMBilgi");
    MMBilgiHata = vn::ui::named<QPlainTextEdit>(PnlAktar, "MMBilgiHata");
    for (QPlainTextEdit* m : {MMBilgi, MMBilgiHata}) {
        m->setReadOnly(true);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    // Past the limit the oldest lines drop out. The error log has no limit, so its early entries
    // stay readable.
    MMBilgi->setMaximumBlockCount(kBilgiSatirSiniri);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNAktarmayiBaslat);
    dugmeler->addWidget(BTNAktarmayiDenetle);
    dugmeler->addStretch();
    auto* durum = new QGroupBox(QStringLiteral("Aktarma Durumu"), PnlAktar);
    (new QVBoxLayout(durum))->addWidget(MMBilgi);
    auto* hatalar = new QGroupBox(QStringLiteral("Aktarma Hataları"), PnlAktar);
    (new QVBoxLayout(hatalar))->addWidget(MMBilgiHata);
    auto* gunlukler = new QHBoxLayout;
    gunlukler->addWidget(durum, 1);
    gunlukler->addWidget(hatalar, 1);
    auto* aktar = new QVBoxLayout(PnlAktar);
    aktar->addLayout(dugmeler);
    aktar->addLayout(gunlukler, 1);

    Sihirbaz->addPage(PnlKaynak, QStringLiteral("Aktarılacak Şirket ve Dönem"),
                      QStringLiteral("V-Pelmira'nın Sirket.Data dosyasını seçin, aktarılacak şirketi ve dönemi belirleyin."));
    Sihirbaz->addPage(PnlSirket, QStringLiteral("Yeni Şirket"),
                      QStringLiteral("Aktarılan veriler bu adla açılacak yeni bir şirkete yazılır."));
    Sihirbaz->addPage(PnlAktar, QStringLiteral("Aktarma"),
                      QStringLiteral("AKTARMAYI BAŞLAT ile aktarın; AKTARMAYI DENETLE cari bakiyelerini karşılaştırır."));
    Sihirbaz->setFinishText(QStringLiteral("Kapat"));
    // Returning false keeps the current page. Leaving the first page forwards needs an existing
    // file; going back does not. During an import both directions are refused.
    Sihirbaz->setPageChanging([this](int from, int to) {
        if (from == 0 && to > from && !QFileInfo(EdtKaynakDosya->text()).isFile()) {
            vn::ui::Dialogs::message(QStringLiteral("Şirket. Data dosyası bulunamadı."));
            return false;
        }
        return !m_calisiyor;
    });
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Sihirbaz);
    resize(900, 600);

    dosyaSec = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Şirket Listesi Seçin"), QString(),
                                            QStringLiteral("Sirket.Data (Sirket.Data sirket.data SIRKET.DATA);;*.Data (*.Data *.data)"));
    };

    connect(BTNKaynakDosyaSec, &QToolButton::clicked, this, &TFrmPelmiraVeriAktar::BTNKaynakDosyaSecClick);
    // activated comes from a choice by the user, not from clear() or addItem(), so filling the
    // combos in code does not open the data files. A new company needs its periods first, since
    // the folder depends on both.
    connect(CmbSirket, &QComboBox::activated, this, [this] {
        ConnDonem();
        ConnPelmiraData();
    });
    connect(CmbDonem, &QComboBox::activated, this, [this] {
        BTNKaynakDBYolu();
        ConnPelmiraData();
    });
    connect(BTNAktarmayiBaslat, &QPushButton::clicked, this, &TFrmPelmiraVeriAktar::BTNAktarmayiBaslatClick);
    connect(BTNAktarmayiDenetle, &QPushButton::clicked, this, &TFrmPelmiraVeriAktar::BTNAktarmayiDenetleClick);
    connect(Sihirbaz, &vn::ui::Wizard::finishClicked, this, [this] { closeWithResult(vn::ui::mrOk); });
    connect(Sihirbaz, &vn::ui::Wizard::cancelClicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

TFrmPelmiraVeriAktar::~TFrmPelmiraVeriAktar() = default;

void TFrmPelmiraVeriAktar::KaynakDegistir(std::unique_ptr<TPelmiraKaynak> kaynak)
{
    // The assignment destroys the old source while m_aktarim still points to it, so the next line
    // has to follow at once.
    m_kaynak = std::move(kaynak);
    m_aktarim.KaynakAyarla(m_kaynak.get());
}

bool TFrmPelmiraVeriAktar::ErisimKoduSor()
{
    const QString girilen =
        vn::ui::Dialogs::inputBox(QStringLiteral("Yönetici"), QStringLiteral("Yönetici :"), QStringLiteral("şifre girin"));
    // Each attempt overwrites the flag: a wrong code after a right one takes the access away
    // again.
    m_erisim = KurulumAyar::kodDogru(KurulumAyar::ortak().aktarimErisimKodu(), girilen);
    if (!m_erisim)
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    return m_erisim;
}

void TFrmPelmiraVeriAktar::FormShow()
{
    // The same window object is shown again later, and would otherwise open on the page where it
    // was left.
    Sihirbaz->setCurrentIndex(0);
}

bool TFrmPelmiraVeriAktar::FormCloseQuery()
{
    // The import runs in the window's own loop; it cannot be left halfway.
    return !m_calisiyor;
}

void TFrmPelmiraVeriAktar::FormClose()
{
    // Access lasts for one showing; the steps refuse again until the code is given anew.
    m_erisim = false;
}

// ---------------------------------------------------------------- the source

void TFrmPelmiraVeriAktar::BTNKaynakDosyaSecClick()
{
    // A cancelled dialog gives an empty path, and the earlier file, company and period stay
    // chosen.
    const QString yol = dosyaSec ? dosyaSec() : QString();
    if (yol.isEmpty())
        return;
    EdtKaynakDosya->setText(yol);
    ConnSirket();
}

void TFrmPelmiraVeriAktar::ConnSirket()
{
    CmbSirket->clear();
    m_sirketler.clear();
    SonucGoster(m_aktarim.SirketleriOku(EdtKaynakDosya->text(), &m_sirketler));
    // Combo and list are filled in the same order, so the combo's index is also the index into
    // m_sirketler. ConnDonem() and VeriKlasoru() depend on this, and m_donemler follows the same
    // rule.
    for (const TPelmiraSirket& s : m_sirketler)
        CmbSirket->addItem(s.SirketUnvan);
    // Called for an empty list too, so that the periods and folder of the former file disappear.
    ConnDonem();
}

void TFrmPelmiraVeriAktar::ConnDonem()
{
    CmbDonem->clear();
    m_donemler.clear();
    // An empty combo gives -1. The periods then stay empty, and the folder label below is emptied
    // as well.
    const int i = CmbSirket->currentIndex();
    if (i >= 0 && i < m_sirketler.size()) {
        SonucGoster(m_aktarim.DonemleriOku(EdtKaynakDosya->text(), m_sirketler.at(i).SirketKodu, &m_donemler));
        for (const TPelmiraDonem& d : m_donemler)
            CmbDonem->addItem(d.Donem);
    }
    BTNKaynakDBYolu();
}

QString TFrmPelmiraVeriAktar::VeriKlasoru() const
{
    const int s = CmbSirket->currentIndex();
    const int d = CmbDonem->currentIndex();
    // Without a company or a period there is no folder, and callers get an empty string. The upper
    // bounds guard the two at() calls below.
    if (s < 0 || s >= m_sirketler.size() || d < 0 || d >= m_donemler.size())
        return {};
    return TPelmiraAktarim::VeriKlasoru(EdtKaynakDosya->text(), m_sirketler.at(s).Dizin, m_donemler.at(d).Donem);
}

void TFrmPelmiraVeriAktar::BTNKaynakDBYolu()
{
    LBLVeriYolu->setText(QDir::toNativeSeparators(VeriKlasoru()));
    // The old status was about another folder; it stays blank until ConnPelmiraData() has tried
    // the new one.
    LBLKaynakDurum->clear();
}

bool TFrmPelmiraVeriAktar::ConnPelmiraData()
{
    const TSonuc s = m_aktarim.KaynakAc(VeriKlasoru());
    const bool tamam = s.tamam();
    // Told beside the choice: the user may still pick another period.
    LBLKaynakDurum->setText(tamam ? QStringLiteral("Veri dosyaları okunabiliyor.") : s.mesaj);
    LBLKaynakDurum->setStyleSheet(tamam ? QString() : QStringLiteral("color: #b00000;"));
    return tamam;
}

// ---------------------------------------------------------------- the import

void TFrmPelmiraVeriAktar::gunlukleriYaz()
{
    // An empty queue is skipped because appending an empty text would still add a blank line.
    // Several waiting lines go in with one call.
    if (!m_bilgi.isEmpty()) {
        MMBilgi->appendPlainText(m_bilgi.join(u'\n'));
        m_bilgi.clear();
    }
    if (!m_hata.isEmpty()) {
        MMBilgiHata->appendPlainText(m_hata.join(u'\n'));
        m_hata.clear();
    }
}

void TFrmPelmiraVeriAktar::calisiyor(bool evet)
{
    m_calisiyor = evet;
    // The disabled buttons show the state, but they are not the sole barrier: the page hook and
    // FormCloseQuery() refuse on m_calisiyor themselves.
    for (QWidget* w : {static_cast<QWidget*>(BTNAktarmayiBaslat), static_cast<QWidget*>(BTNAktarmayiDenetle),
                       static_cast<QWidget*>(Sihirbaz->backButton()), static_cast<QWidget*>(Sihirbaz->finishButton()),
                       static_cast<QWidget*>(Sihirbaz->cancelButton())})
        w->setEnabled(!evet);
}

// Makes up to three attempts: a full scan, a second full scan, then building the prefix directly.
// After each one HedefTablolarVar() decides, so the result tells whether the tables exist and not
// whether a scan reported success.
bool TFrmPelmiraVeriAktar::tablolariKur(const QString& onEk)
{
    TFSetupLocalM* kurulum = nullptr;
    if (AktifBaglam().tur == VT_ACCESS)
        kurulum = FormGetir(FSetupLocalMAccess);
    else
        kurulum = FormGetir(FSetupLocalM);
    vn::ui::Dialogs::message(QStringLiteral("Şimdi DB TAraması Gerçekleştirilecek."));
    kurulum->BTNFullDBTarama();
    if (m_aktarim.HedefTablolarVar())
        return true;
    vn::ui::Dialogs::message(QStringLiteral("Ek Bir Tarama Daha yapılacak."));
    kurulum->BTNFullDBTarama();
    // SQL Server's scan passes over companies marked deleted, as the new one
    // is until the import ends: its prefix is built on its own.
    if (!m_aktarim.HedefTablolarVar())
        kurulum->TabloOlustur(onEk, false);
    return m_aktarim.HedefTablolarVar();
}

bool TFrmPelmiraVeriAktar::BTNSirketYeni()
{
    if (!m_erisim)
        return false;
    // The prefix becomes known inside SirketYeni(), so the table building goes in as a callback
    // that receives it.
    const TSonuc s = m_aktarim.SirketYeni(AktifBaglam(), EdtYeniSirketAdi->text(),
                                          [this](const QString& onEk) { return tablolariKur(onEk); });
    if (!s)
        vn::ui::Dialogs::message(QStringLiteral("Bir Hata Oluştu\r") + s.mesaj);
    return s.tamam();
}

// The common frame of the single steps: islem names the member function to run. Without the access
// code, or without a target prefix because no new company has been made yet, it returns false and
// shows nothing.
bool TFrmPelmiraVeriAktar::adim(TSonuc (TPelmiraAktarim::*islem)())
{
    if (!m_erisim || m_aktarim.OnEk().isEmpty())
        return false;
    const TSonuc s = (m_aktarim.*islem)();
    // This and the log update come before the message, so they happen after a failed step too, and
    // the logs are complete when the box appears.
    m_aktarim.HazirlariBirak();
    gunlukleriYaz();
    return SonucGoster(s);
}

// The steps differ in the function they pass on; access check, log update and message come from
// adim() for each of them.
bool TFrmPelmiraVeriAktar::BTNAktarCariKart() { return adim(&TPelmiraAktarim::CariKartAktar); }
bool TFrmPelmiraVeriAktar::BTNAktarStokKart() { return adim(&TPelmiraAktarim::StokKartAktar); }
bool TFrmPelmiraVeriAktar::BTNAktarDepo() { return adim(&TPelmiraAktarim::DepoAktar); }
bool TFrmPelmiraVeriAktar::btnAktarKasaBankaKart() { return adim(&TPelmiraAktarim::KasaBankaKartAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_CariHareket() { return adim(&TPelmiraAktarim::CariHareketAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_StokHareket() { return adim(&TPelmiraAktarim::StokHareketAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_Fatura() { return adim(&TPelmiraAktarim::FaturaAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_Cek() { return adim(&TPelmiraAktarim::CekAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_Senet() { return adim(&TPelmiraAktarim::SenetAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_KasaHareket() { return adim(&TPelmiraAktarim::KasaHareketAktar); }
bool TFrmPelmiraVeriAktar::BTNAkt_BankaHareket() { return adim(&TPelmiraAktarim::BankaHareketAktar); }
bool TFrmPelmiraVeriAktar::BTNAktGelirGider() { return adim(&TPelmiraAktarim::GelirGiderAktar); }
bool TFrmPelmiraVeriAktar::BtnAkt_Personel() { return adim(&TPelmiraAktarim::PersonelAktar); }
bool TFrmPelmiraVeriAktar::UpDateTempID() { return adim(&TPelmiraAktarim::TempIDGuncelle); }
bool TFrmPelmiraVeriAktar::BTNAktarHesapTuruSQL() { return adim(&TPelmiraAktarim::HesapTuruAktar); }

void TFrmPelmiraVeriAktar::BTNAktarmayiBaslatClick()
{
    // The import handles events while it runs, so a click can arrive here in the middle of it; the
    // flag turns it away.
    if (!m_erisim || m_calisiyor)
        return;
    calisiyor(true);
    // Ends the running state on each way out, an exception included. Being destroyed at the end of
    // the function, it keeps the buttons disabled until the result message below has been closed.
    struct Bitir {
        TFrmPelmiraVeriAktar* f;
        ~Bitir() { f->calisiyor(false); }
    } bitir{this};
    // Folder and name are read at the moment of the start. The result is kept in m_sonuc for
    // SonAktarma().
    m_sonuc = m_aktarim.Aktar(AktifBaglam(), VeriKlasoru(), EdtYeniSirketAdi->text(),
                              [this](const QString& onEk) { return tablolariKur(onEk); });
    // The summary joins the queue behind the lines still waiting, so it ends the log. A failure
    // gets no summary, just the message below.
    if (m_sonuc.tamam())
        m_aktarim.Bilgi(QStringLiteral("Aktarma tamamlandı: %1 kayıt aktarıldı, %2 kayıt aktarılamadı.")
                            .arg(m_aktarim.YazilanSatir())
                            .arg(m_aktarim.ReddedilenSatir()));
    gunlukleriYaz();
    SonucGoster(m_sonuc);
}

void TFrmPelmiraVeriAktar::BTNAktarmayiDenetleClick()
{
    if (!m_erisim || m_calisiyor)
        return;
    QList<TDenetimSatiri> satirlar;
    if (!SonucGoster(m_aktarim.Denetle(&satirlar)))
        return;
    int farklar = 0;
    for (const TDenetimSatiri& d : satirlar) {
        // Accounts whose balances agree pass silently; each difference gets a box of its own, and
        // Cancel ends the round.
        if (d.Esit())
            continue;
        ++farklar;
        if (!vn::ui::Dialogs::okCancel(d.Unvan, d.Mesaj()))
            break;
    }
    // The second number counts the differences shown: with 200 accounts and Cancel on the second
    // box, the line reads 200 and 2.
    m_aktarim.Bilgi(QStringLiteral("Denetim: %1 cari hesap, %2 uyuşmazlık.").arg(satirlar.size()).arg(farklar));
    gunlukleriYaz();
}
