/*
 * Turns worksheet rows into account cards: the user opens a workbook, pairs its columns with card
 * columns, and the rows listed go to TExcelCariAktarim. The content panel m_icerik holds the
 * sheet, the row list and the search, and this form refreshes its column combos and counters from
 * it. Eslesme and Secenek turn the widgets into plain values just before a transfer. While one
 * runs, window events are still processed, so m_aktariliyor blocks the file, sheet and close
 * commands. Afterwards the list of cards that came from Excel is read again.
 */
#include "accounts/FrmCariALExcel.h"
#include "core/ui/ExcelIcerikPaneli.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariKartKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "database/YonetimKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cstring>
#include <tuple>

TFrmCariALExcel* FrmCariALExcel = nullptr;

TFrmCariALExcel::TFrmCariALExcel(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariALExcel"));
    setWindowTitle(QStringLiteral("Excel den Cari Al"));

    BTNDosyaAL = vn::ui::named<QPushButton>(this, "BTNDosyaAL", QStringLiteral("   Dosya AL   "));
    CmbSayfa = vn::ui::named<QComboBox>(this, "CmbSayfa");
    CmbSayfa->setMinimumWidth(180);
    BTNTumunuAktar = vn::ui::named<QPushButton>(this, "BTNTumunuAktar", QStringLiteral(" Tüm Kayıtları Aktar "));
    BTNCariKartlariAc = vn::ui::named<QPushButton>(this, "BTNCariKartlariAc", QStringLiteral("  Cari Kartları Aç "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("    Kapat    "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNDosyaAL);
    arac->addWidget(new QLabel(QStringLiteral("Sayfa Seçin"), this));
    arac->addWidget(CmbSayfa);
    arac->addStretch();
    for (QPushButton* b : {BTNTumunuAktar, BTNCariKartlariAc, BTNKapat}) {
        b->setMinimumHeight(32);
        arac->addWidget(b);
    }

    PCExcel = vn::ui::named<vn::ui::PageControl>(this, "PCExcel");

    // The mapping tab.
    TabEslestirme = vn::ui::named<QWidget>(PCExcel, "TabEslestirme");
    auto* kartAlanlari = new QGroupBox(QStringLiteral("Cari Kart Alanları"), TabEslestirme);
    auto* kartDuzen = new QGridLayout(kartAlanlari);
    const auto tablo = ExcelCariAlanlari();
    // Half the table, rounded up, so that two label and combo pairs share a row. With 15 entries
    // yari is 8: entry 7 goes to row 7, grid column 0, and entry 8 to row 0, grid column 2.
    const int yari = int(tablo.size() + 1) / 2;
    for (int i = 0; i < int(tablo.size()); ++i) {
        const QByteArray ad = QByteArray("Cmb") + tablo[size_t(i)].alan;
        auto* k = vn::ui::named<QComboBox>(kartAlanlari, ad.constData());
        k->setMinimumWidth(150);
        // The position in CmbAlanlar is the key that Eslesme and AlanEsle work with, so the combos
        // must be appended in table order and none may be skipped.
        CmbAlanlar << k;
        const int satir = i % yari, sutun = (i / yari) * 2;
        QString etiket = QString::fromUtf8(tablo[size_t(i)].etiket);
        if (std::strcmp(tablo[size_t(i)].alan, "Unvan") == 0)
            etiket += QStringLiteral(" *");
        kartDuzen->addWidget(new QLabel(etiket, kartAlanlari), satir, sutun);
        kartDuzen->addWidget(k, satir, sutun + 1);
    }
    kartDuzen->setColumnStretch(1, 1);
    kartDuzen->setColumnStretch(3, 1);

    auto* devir = new QGroupBox(QStringLiteral("Devirlerin Aktarılması"), TabEslestirme);
    CmbBorcBakiye = vn::ui::named<QComboBox>(devir, "CmbBorcBakiye");
    CmbAlacakBakiye = vn::ui::named<QComboBox>(devir, "CmbAlacakBakiye");
    EdtDevirTarihi = vn::ui::named<QDateEdit>(devir, "EdtDevirTarihi");
    EdtDevirTarihi->setCalendarPopup(true);
    EdtDevirTarihi->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto* devirDuzen = new QGridLayout(devir);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Borç Bakiyesi Alanı"), devir), 0, 0);
    devirDuzen->addWidget(CmbBorcBakiye, 0, 1);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Alacak Bakiyesi Alanı"), devir), 1, 0);
    devirDuzen->addWidget(CmbAlacakBakiye, 1, 1);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Devir Tarihi :"), devir), 2, 0);
    devirDuzen->addWidget(EdtDevirTarihi, 2, 1);

    CbAktarOnay = vn::ui::named<QCheckBox>(TabEslestirme, "CbAktarOnay", QStringLiteral("Her Aktarmada Onay İste"));
    CBVarsaSor = vn::ui::named<QCheckBox>(TabEslestirme, "CBVarsaSor", QStringLiteral("Üzerine Yazmadan Önce Sor"));
    CBVarsaSor->setChecked(true);
    auto* ayni = new QGroupBox(QStringLiteral("  Aynı Kayıt Sorgulama Seçenekleri  "), TabEslestirme);
    CBAyniKayitCariKodu = vn::ui::named<QCheckBox>(ayni, "CBAyniKayitCariKodu", QStringLiteral("Cari Kodu Aynı İse"));
    CBAyniKayitCariKodu->setChecked(true);
    RDSorguKesinlik = vn::ui::named<QGroupBox>(ayni, "RDSorguKesinlik", QStringLiteral("Sorgu Kesinliği"));
    m_kesinlik = new QButtonGroup(this);
    auto* kesinlik = new QHBoxLayout(RDSorguKesinlik);
    int no = 0;
    // The button ids come from the loop order, so swapping the two texts would reverse what
    // SorguKesinlik reports.
    for (const char* s : {"VEYA", "VE"}) {
        auto* r = new QRadioButton(QString::fromLatin1(s), RDSorguKesinlik);
        m_kesinlik->addButton(r, no++);
        kesinlik->addWidget(r);
    }
    m_kesinlik->button(0)->setChecked(true);
    auto* ayniDuzen = new QVBoxLayout(ayni);
    ayniDuzen->addWidget(CBAyniKayitCariKodu);
    ayniDuzen->addWidget(RDSorguKesinlik);

    auto* sag = new QVBoxLayout;
    sag->addWidget(devir);
    sag->addWidget(CbAktarOnay);
    sag->addWidget(CBVarsaSor);
    sag->addWidget(ayni);
    sag->addStretch();
    auto* eslestirme = new QHBoxLayout(TabEslestirme);
    eslestirme->addWidget(kartAlanlari, 3);
    eslestirme->addLayout(sag, 2);

    // The sheet's rows.
    TabIcerik = vn::ui::named<QWidget>(PCExcel, "TabIcerik");
    // The panel takes the sheet combo of the tool bar, so CmbSayfa has to exist before this line.
    // The members assigned below are only second names for widgets the panel has made.
    m_icerik = new TExcelIcerikPaneli(QStringLiteral("Cari Hesap Ara"), CmbSayfa, TabIcerik);
    EdtAranacak = m_icerik->EdtAranacak;
    CmbAramaAlani = m_icerik->CmbAramaAlani;
    CBAramaHaric = m_icerik->CBAramaHaric;
    BTNCariAra = m_icerik->BTNAra;
    BTNCariAra->setObjectName(QStringLiteral("BTNCariAra"));
    GrdExcel = m_icerik->GrdExcel;
    // The counters and the log belong to this form, so the panel reaches them through these two
    // callbacks.
    m_icerik->Degisti = [this] { sayilariGoster(); };
    m_icerik->Bilgi = [this](const QString& s) { bilgi(s); };
    (new QVBoxLayout(TabIcerik))->addWidget(m_icerik);

    // The cards that came from Excel.
    TabCariListe = vn::ui::named<QWidget>(PCExcel, "TabCariListe");
    AdoCariListe = new vn::db::Dataset(nullptr, this);
    AdoCariListe->setName(QStringLiteral("AdoCariListe"));
    AdoCariListe->setReadOnly(true);
    GrdCariListe = vn::ui::named<vn::ui::DataGrid>(TabCariListe, "GrdCariListe");
    GrdCariListe->setDataset(AdoCariListe);
    for (const auto& [alan, baslik, en] : {std::tuple{"ChKoduTXT", "Cari Kodu", 100}, {"Unvan", "Cari Ünvan", 260},
                                           {"Yetkili", "Cari Yetkili", 150}, {"Sehir1", "İli", 100},
                                           {"Tel1", "Telefon 1", 110}, {"VergiNo", "Vergi No", 110}})
        GrdCariListe->addColumn(vn::ui::GridColumn::field(QString::fromLatin1(alan), QString::fromUtf8(baslik), en));
    GrdCariListe->setMode(vn::ui::GridEditMode::ReadOnly);
    (new QVBoxLayout(TabCariListe))->addWidget(GrdCariListe);

    PCExcel->addPage(TabEslestirme, QStringLiteral("Excel Stok Alan Eşleştirme"));
    PCExcel->addPage(TabIcerik, QStringLiteral("Excel Dosya İçeriği"));
    PCExcel->addPage(TabCariListe, QStringLiteral("Cari Hesap Listesi"));

    MMBilgi = vn::ui::named<QPlainTextEdit>(this, "MMBilgi");
    MMBilgi->setReadOnly(true);
    MMBilgi->setFixedWidth(300);
    auto* orta = new QHBoxLayout;
    orta->addWidget(PCExcel, 1);
    orta->addWidget(MMBilgi);

    auto* durum = new QStatusBar(this);
    LBLExcelKayit = vn::ui::named<QLabel>(durum, "LBLExcelKayit");
    LBLCariKayit = vn::ui::named<QLabel>(durum, "LBLCariKayit");
    durum->addWidget(LBLExcelKayit, 1);
    durum->addWidget(LBLCariKayit, 1);
    durum->setSizeGripEnabled(false);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(orta, 1);
    ana->addWidget(durum);
    resize(1100, 640);
    // Must come after everything above: it reads the panel and the card list and writes to both
    // status labels.
    sayilariGoster();

    // A cancelled dialog returns an empty path, which BTNDosyaALClick takes as no file chosen.
    dosyaSec = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seçin"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    connect(BTNDosyaAL, &QPushButton::clicked, this, &TFrmCariALExcel::BTNDosyaALClick);
    // The activated signal comes only from a choice by the user, so filling the combo from code
    // does not run CmbSayfaChange.
    connect(CmbSayfa, &QComboBox::activated, this, &TFrmCariALExcel::CmbSayfaChange);
    connect(BTNTumunuAktar, &QPushButton::clicked, this, &TFrmCariALExcel::BTNTumunuAktarClick);
    connect(BTNCariKartlariAc, &QPushButton::clicked, this, &TFrmCariALExcel::BTNCariKartlariAcClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmCariALExcel::BTNKapatClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmCariALExcel::~TFrmCariALExcel() = default;

// Reads the right at the moment of the call and refuses only on the exact text SALTOKUNUR. Without
// a YetkiDeposu the value comes from YetkiRedDegeri for the same key, so the test below is the
// same in both cases.
bool TFrmCariALExcel::YetkiDenetle()
{
    const QString anahtar = QStringLiteral("ScrYetkiCari");
    const TDegerSonuc<QString> yetki =
        YetkiDeposu ? YetkiDeposu->fnkUserYetkiIslem(anahtar, QStringLiteral("ACIK"),
                                                     QStringLiteral("Cari Hesap Menüsü Kullanabilir"),
                                                     AktifKullaniciID(), 0, UYIGeriYukle, false)
                    : TDegerSonuc<QString>(YetkiRedDegeri(anahtar));
    SonucGoster(yetki);
    if (yetki.deger != QLatin1String("SALTOKUNUR"))
        return true;
    vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    // The menu command asks before the window is shown, and then there is nothing to close. A
    // transfer click asks with the window open, and a refusal closes it.
    if (isVisible())
        closeWithResult(vn::ui::mrCancel);
    return false;
}

void TFrmCariALExcel::FormShow()
{
    // This call brings the card list tab to the front, so the mapping tab has to be chosen after
    // it.
    BTNCariKartlariAcClick();
    PCExcel->setCurrentPage(TabEslestirme);
    EdtDevirTarihi->setDate(QDate::currentDate());
}

void TFrmCariALExcel::bilgi(const QString& s)
{
    MMBilgi->appendPlainText(s);
}

void TFrmCariALExcel::sayilariGoster()
{
    // Both counts fall back to 0: the rows are counted only with a sheet open, and the cards only
    // while their dataset is open.
    LBLExcelKayit->setText(QStringLiteral("Excel Kayit Sayisi:") + QString::number(Sayfa() ? Satirlar().size() : 0));
    LBLCariKayit->setText(QStringLiteral("Cari Hesap Kartı Sayisi:") +
                          QString::number(AdoCariListe->isOpen() ? AdoCariListe->recordCount() : 0));
}

// ---------------------------------------------------------------- file and sheet

bool TFrmCariALExcel::FormCloseQuery()
{
    // The transfer lets window events through, so a close request can arrive in the middle of it,
    // while the sheet and its rows are still being read.
    return !m_aktariliyor;
}

void TFrmCariALExcel::BTNDosyaALClick()
{
    if (m_aktariliyor)
        return;
    const QString yol = dosyaSec ? dosyaSec() : QString();
    if (!yol.isEmpty())
        DosyaAc(yol);
    // The mapping tab comes to the front after a cancelled dialog or a failed open as well.
    PCExcel->setCurrentPage(TabEslestirme);
}

bool TFrmCariALExcel::DosyaAc(const QString& yol)
{
    // The combos and counters are refreshed whatever the result, so they match what the panel
    // holds afterwards. The result itself is only passed on to the caller.
    const bool tamam = m_icerik->DosyaAc(yol);
    sutunlariDoldur();
    sayilariGoster();
    return tamam;
}

void TFrmCariALExcel::CmbSayfaChange()
{
    if (m_aktariliyor)
        return;
    // The panel has to change the sheet first, because the column combos are then filled from the
    // sheet it holds.
    m_icerik->SayfaSec();
    sutunlariDoldur();
    sayilariGoster();
}

void TFrmCariALExcel::sutunlariDoldur()
{
    // Works on a copy: the two balance combos need the same column titles, but adding them to
    // CmbAlanlar itself would break its match with the card table.
    QList<QComboBox*> kutular = CmbAlanlar;
    kutular << CmbBorcBakiye << CmbAlacakBakiye;
    m_icerik->SutunlariDoldur(kutular);
}

const vn::sys::Sheet* TFrmCariALExcel::Sayfa() const
{
    return m_icerik->Sayfa();
}

const QList<int>& TFrmCariALExcel::Satirlar() const
{
    return m_icerik->Satirlar();
}

// The two balance names are tested first because their combos are not in CmbAlanlar. Any other
// name goes through ExcelCariAlanNo, and an index outside the list makes value() return null,
// which ends in false. A title the combo does not have also returns false and leaves the earlier
// choice as it was.
bool TFrmCariALExcel::AlanEsle(const char* alan, const QString& baslik)
{
    QComboBox* k = nullptr;
    if (std::strcmp(alan, "BorcBakiye") == 0)
        k = CmbBorcBakiye;
    else if (std::strcmp(alan, "AlacakBakiye") == 0)
        k = CmbAlacakBakiye;
    else
        k = CmbAlanlar.value(ExcelCariAlanNo(alan));
    const int i = k ? k->findText(baslik) : -1;
    if (i < 0)
        return false;
    k->setCurrentIndex(i);
    return true;
}

TExcelEslesme TFrmCariALExcel::Eslesme() const
{
    // Entry 0 is the empty choice.
    TExcelEslesme e;
    // The combo index is one above the sheet column: entry 3 means column 2, and the empty choice
    // becomes -1. A combo that has not been filled has index -1 and gives -2, so a column is
    // mapped only when the number is 0 or more.
    for (int i = 0; i < CmbAlanlar.size(); ++i)
        e.sutunlar[i] = CmbAlanlar.at(i)->currentIndex() - 1;
    e.borcSutunu = CmbBorcBakiye->currentIndex() - 1;
    e.alacakSutunu = CmbAlacakBakiye->currentIndex() - 1;
    return e;
}

int TFrmCariALExcel::SorguKesinlik() const
{
    // With no button checked checkedId() is -1, which counts as 0 (VEYA).
    return m_kesinlik->checkedId() == 1 ? 1 : 0;
}

void TFrmCariALExcel::SorguKesinlikAyarla(int i)
{
    // Any number other than 1 selects VEYA, so SorguKesinlik reads back 0 or 1 whatever was
    // passed.
    m_kesinlik->button(i == 1 ? 1 : 0)->setChecked(true);
}

// Returns a copy of the settings. The check boxes are not among the locked controls, but a change
// made during a transfer does not reach the one already running.
TExcelAktarimSecenek TFrmCariALExcel::Secenek() const
{
    TExcelAktarimSecenek s;
    s.CbAktarOnay = CbAktarOnay->isChecked();
    s.CBVarsaSor = CBVarsaSor->isChecked();
    s.CBAyniKayitCariKodu = CBAyniKayitCariKodu->isChecked();
    s.RDSorguKesinlik = SorguKesinlik();
    s.DevirTarihi = EdtDevirTarihi->date();
    return s;
}

// ---------------------------------------------------------------- rows

void TFrmCariALExcel::BTNCariAraClick()
{
    m_icerik->Ara();
}

void TFrmCariALExcel::GrdExcelBaslikClick(int sutun)
{
    m_icerik->BaslikClick(sutun);
}

// ---------------------------------------------------------------- transfer

void TFrmCariALExcel::BTNTumunuAktarClick()
{
    // The flag is tested before the right, so a second call during a transfer returns before
    // YetkiDenetle can show its message or close the window.
    if (m_aktariliyor || !YetkiDenetle())
        return;
    // This is a pointer to the sheet the panel holds, not a copy, so the panel must keep that
    // sheet until TumunuAktar returns. The lock below sees to that.
    const vn::sys::Sheet* sayfa = Sayfa();
    const TExcelEslesme eslesme = Eslesme();
    // The mapping is checked before the user is asked anything, and a failed check ends here with
    // its own message.
    if (!SonucGoster(TExcelCariAktarim::AktarimKontrol(sayfa, eslesme)))
        return;
    // The number in the question is that of the rows listed, so a search narrows both the question
    // and the transfer.
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), TExcelCariAktarim::BaslatmaSorusu(int(Satirlar().size()))))
        return;
    TExcelCariAktarim a(AktifBaglam());
    a.Bilgi = [this](const QString& s) { bilgi(s); };
    // Lets the window repaint and the log scroll while rows are transferred. It also lets clicks
    // and keys through, which is why the controls are locked.
    a.OlayIsle = [] { QCoreApplication::processEvents(); };
    a.AktarmaOnayi = [](const QString& ad) {
        return vn::ui::Dialogs::yesNo(QString(),
                                      ad + QStringLiteral(" İsimli Kaydı Cari Hasap Kartlarına Aktarmak İstiyor musunuz?"));
    };
    a.GuncellemeOnayi = [](const QString& ad) {
        return vn::ui::Dialogs::yesNo(
            QStringLiteral("UYARI"),
            ad + QStringLiteral(" İsimli Cari Hesap Zaten Mevcut. Kaydı Güncellemek İster misiniz."));
    };
    const QList<QWidget*> kilitli{BTNTumunuAktar, BTNDosyaAL, CmbSayfa, BTNCariAra, BTNKapat};
    // Sets three things together: the flag behind the guards and FormCloseQuery, the panel's own
    // lock, and the state of the buttons. Disabled buttons alone would not do, because Escape
    // calls BTNKapatClick directly.
    const auto kilitle = [&](bool evet) {
        m_aktariliyor = evet;
        m_icerik->kilitli = evet;
        for (QWidget* w : kilitli)
            w->setEnabled(!evet);
    };
    kilitle(true);
    const TExcelAktarimSonuc r = a.TumunuAktar(sayfa, Satirlar(), eslesme, Secenek());
    // Unlocked before the result is shown, so the window is back in its normal state when the
    // message and the reload below run.
    kilitle(false);
    SonucGoster(r);
    BTNCariKartlariAcClick();
}

// Closes the list, gives it the connection and prefix of the current context, and reads it again,
// so each call shows what is stored now. Without FonkDB the list stays closed and the counter
// shows 0.
void TFrmCariALExcel::BTNCariKartlariAcClick()
{
    PCExcel->setCurrentPage(TabCariListe);
    AdoCariListe->close();
    const TBaglam b = AktifBaglam();
    AdoCariListe->setConnection(b.baglanti);
    AdoCariListe->setQuery(TCariKartSQL::ExceldenGelenlerSQL(b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoCariListe));
    sayilariGoster();
}

void TFrmCariALExcel::BTNKapatClick()
{
    // Escape arrives here even while the button is disabled, so the flag has to be tested.
    if (m_aktariliyor)
        return;
    m_icerik->Kapat();
    closeWithResult(vn::ui::mrCancel);
}
