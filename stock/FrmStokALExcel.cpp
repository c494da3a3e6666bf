/*
 * Imports stock cards, and optionally their opening quantities, from an Excel sheet. The content
 * panel supplies the sheet and its listed rows, and the form turns its boxes into one mapping
 * value and one options value. TStokExcelAktarim receives all of these, does the transfer and
 * calls back for messages, progress and questions. Because progress lets window events run,
 * m_aktariliyor and the locked buttons keep the file, the sheet and the window in place until the
 * transfer ends. The usual order is file, sheet, mapping, transfer, after which the list of
 * imported cards is read again.
 */
#include "stock/FrmStokALExcel.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "core/ui/ExcelIcerikPaneli.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "stock/StokDevirKurali.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cstring>

TFrmStokALExcel* FrmStokALExcel = nullptr;

TFrmStokALExcel::TFrmStokALExcel(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokALExcel"));
    setWindowTitle(QStringLiteral("Excel den Stok AL"));

    BTNDosyaAL = vn::ui::named<QPushButton>(this, "BTNDosyaAL", QStringLiteral("   Dosya AL   "));
    CmbSayfa = vn::ui::named<QComboBox>(this, "CmbSayfa");
    CmbSayfa->setMinimumWidth(180);
    BTNTumunuAktar = vn::ui::named<QPushButton>(this, "BTNTumunuAktar", QStringLiteral(" Tüm Kayıtları Aktar "));
    BTNStokKartlari = vn::ui::named<QPushButton>(this, "BTNStokKartlari", QStringLiteral("  Stok Kartları  "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("    Kapat    "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNDosyaAL);
    arac->addWidget(new QLabel(QStringLiteral("Excel Sayfa Adı Seçin"), this));
    arac->addWidget(CmbSayfa);
    arac->addStretch();
    for (QPushButton* b : {BTNTumunuAktar, BTNStokKartlari, BTNKapat}) {
        b->setMinimumHeight(32);
        arac->addWidget(b);
    }

    PCExcel = vn::ui::named<vn::ui::PageControl>(this, "PCExcel");

    // The mapping page.
    TabEslestirme = vn::ui::named<QWidget>(PCExcel, "TabEslestirme");
    auto* kartAlanlari = new QGroupBox(QStringLiteral("Stok Kartı Alanları"), TabEslestirme);
    auto* kartDuzen = new QGridLayout(kartAlanlari);
    int satir = 0;
    // Builds one box per transferable field, in the order of StokAktarAlanlari. The position in
    // CmbAlanlar serves as the field number in Eslesme and AlanEsle, so do not insert other boxes
    // into that list.
    for (const TStokAktarAlani& a : StokAktarAlanlari()) {
        const QByteArray ad = QByteArray("Cmb") + a.alan;
        auto* k = vn::ui::named<QComboBox>(kartAlanlari, ad.constData());
        k->setMinimumWidth(150);
        CmbAlanlar << k;
        QString etiket = QString::fromUtf8(a.etiket);
        // The star is label text only; the mapping itself is checked by AktarimKontrol before a
        // transfer.
        if (std::strcmp(a.alan, "StokAdi") == 0)
            etiket += QStringLiteral(" *");
        kartDuzen->addWidget(new QLabel(etiket, kartAlanlari), satir, 0);
        // The row number advances only here, so label and box share a row. After the loop it
        // points one past the last row, which takes the stretch and keeps the fields at the top.
        kartDuzen->addWidget(k, satir++, 1);
    }
    kartDuzen->setColumnStretch(1, 1);
    kartDuzen->setRowStretch(satir, 1);

    auto* devir = new QGroupBox(QStringLiteral("Devirlerin Aktarılması"), TabEslestirme);
    CBDevirAktar = vn::ui::named<QCheckBox>(devir, "CBDevirAktar", QStringLiteral("Kalan Stok Miktarını Devir Olarak Aktar"));
    CmbMiktar = vn::ui::named<QComboBox>(devir, "CmbMiktar");
    CmbTutar = vn::ui::named<QComboBox>(devir, "CmbTutar");
    EdtDevirTarihi = vn::ui::named<QDateEdit>(devir, "EdtDevirTarihi");
    EdtDevirTarihi->setCalendarPopup(true);
    EdtDevirTarihi->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    CmbDepo = vn::ui::named<QComboBox>(devir, "CmbDepo");
    LBLDevirCari = vn::ui::named<QLabel>(devir, "LBLDevirCari");
    auto* devirDuzen = new QGridLayout(devir);
    devirDuzen->addWidget(CBDevirAktar, 0, 0, 1, 2);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Stok Miktarı Alanı :"), devir), 1, 0);
    devirDuzen->addWidget(CmbMiktar, 1, 1);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Kalan Stok Tutar Alanı"), devir), 2, 0);
    devirDuzen->addWidget(CmbTutar, 2, 1);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Devir Tarihi :"), devir), 3, 0);
    devirDuzen->addWidget(EdtDevirTarihi, 3, 1);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Giriş Deposu :"), devir), 4, 0);
    devirDuzen->addWidget(CmbDepo, 4, 1);
    devirDuzen->addWidget(new QLabel(QStringLiteral("Devirlerin Aktarılacağı Cari Hesap"), devir), 5, 0);
    devirDuzen->addWidget(LBLDevirCari, 5, 1);

    CbAktarOnay = vn::ui::named<QCheckBox>(TabEslestirme, "CbAktarOnay", QStringLiteral("Her Aktarmada Onay İste"));
    CBVarsaSor = vn::ui::named<QCheckBox>(TabEslestirme, "CBVarsaSor", QStringLiteral("Üzerine Yazmadan Önce Sor"));
    CBVarsaSor->setChecked(true);
    auto* ayni = new QGroupBox(QStringLiteral("  Aynı Kayıt Sorgulama Seçenekleri  "), TabEslestirme);
    CBAyniStokAdi = vn::ui::named<QCheckBox>(ayni, "CBAyniStokAdi", QStringLiteral("Stok Adı Aynı İse"));
    CBAyniStokKodu = vn::ui::named<QCheckBox>(ayni, "CBAyniStokKodu", QStringLiteral("Stok Kodu Aynı İse"));
    CBAyniBarkod = vn::ui::named<QCheckBox>(ayni, "CBAyniBarkod", QStringLiteral("Barkod Aynı İse"));
    RDSorguKesinlik = vn::ui::named<QGroupBox>(ayni, "RDSorguKesinlik", QStringLiteral("Sorgu Kesinliği"));
    // The ids follow the loop order: 0 is VE, 1 is VEYA. Secenek and SorguKesinlikAyarla depend on
    // these numbers, so the two texts must not be swapped.
    m_kesinlik = new QButtonGroup(this);
    auto* kesinlik = new QHBoxLayout(RDSorguKesinlik);
    int no = 0;
    for (const char* s : {"VE", "VEYA"}) {
        auto* r = new QRadioButton(QString::fromLatin1(s), RDSorguKesinlik);
        m_kesinlik->addButton(r, no++);
        kesinlik->addWidget(r);
    }
    m_kesinlik->button(0)->setChecked(true);
    auto* ayniDuzen = new QVBoxLayout(ayni);
    for (QCheckBox* c : {CBAyniStokAdi, CBAyniStokKodu, CBAyniBarkod}) {
        // The starting state is all three comparisons ticked, joined by VE.
        c->setChecked(true);
        ayniDuzen->addWidget(c);
    }
    ayniDuzen->addWidget(RDSorguKesinlik);

    auto* sag = new QVBoxLayout;
    sag->addWidget(devir);
    sag->addWidget(CbAktarOnay);
    sag->addWidget(CBVarsaSor);
    sag->addWidget(ayni);
    sag->addStretch();
    auto* eslestirme = new QHBoxLayout(TabEslestirme);
    eslestirme->addWidget(kartAlanlari, 1);
    eslestirme->addLayout(sag, 1);

    // The sheet's rows.
    TabIcerik = vn::ui::named<QWidget>(PCExcel, "TabIcerik");
    // The panel works on the sheet box of the toolbar, so CmbSayfa has to exist before this point.
    m_icerik = new TExcelIcerikPaneli(QStringLiteral("Stok Ara"), CmbSayfa, TabIcerik);
    // These members point at widgets the panel made; the form keeps them only to reach them under
    // its own names.
    EdtAranacak = m_icerik->EdtAranacak;
    CmbAramaAlani = m_icerik->CmbAramaAlani;
    CBAramaHaric = m_icerik->CBAramaHaric;
    BTNStokAra = m_icerik->BTNAra;
    BTNStokAra->setObjectName(QStringLiteral("BTNStokAra"));
    GrdExcel = m_icerik->GrdExcel;
    // The handlers use the status labels, AdoStokListe and MMBilgi, which are made further down.
    // Nothing between here and there may set them off.
    m_icerik->Degisti = [this] { sayilariGoster(); };
    m_icerik->Bilgi = [this](const QString& s) { bilgi(s); };
    (new QVBoxLayout(TabIcerik))->addWidget(m_icerik);

    // The cards that came from Excel.
    TabStokListe = vn::ui::named<QWidget>(PCExcel, "TabStokListe");
    // Made without a connection; BTNStokKartlariClick sets the active one each time before it
    // opens the list.
    AdoStokListe = new vn::db::Dataset(nullptr, this);
    AdoStokListe->setName(QStringLiteral("AdoStokListe"));
    AdoStokListe->setReadOnly(true);
    AdoDepo = new vn::db::Dataset(nullptr, this);
    AdoDepo->setName(QStringLiteral("AdoDepo"));
    GrdStokListe = vn::ui::named<vn::ui::DataGrid>(TabStokListe, "GrdStokListe");
    GrdStokListe->setDataset(AdoStokListe);
    GrdStokListe->addColumn(vn::ui::GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("EXCELDEN AKTARILAN STOKLAR"), 420));
    GrdStokListe->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNTumunuSil = vn::ui::named<QPushButton>(TabStokListe, "BTNTumunuSil", QStringLiteral("  Tümünü Sil  "));
    auto* liste = new QVBoxLayout(TabStokListe);
    liste->addWidget(GrdStokListe, 1);
    auto* sil = new QHBoxLayout;
    sil->addStretch();
    sil->addWidget(BTNTumunuSil);
    liste->addLayout(sil);

    PCExcel->addPage(TabEslestirme, QStringLiteral("Excel Stok Alan Eşleştirme"));
    PCExcel->addPage(TabIcerik, QStringLiteral("Excel Dosya İçeriği"));
    PCExcel->addPage(TabStokListe, QStringLiteral("Stok Listesi"));

    MMBilgi = vn::ui::named<QPlainTextEdit>(this, "MMBilgi");
    MMBilgi->setReadOnly(true);
    MMBilgi->setFixedWidth(300);
    auto* orta = new QHBoxLayout;
    orta->addWidget(PCExcel, 1);
    orta->addWidget(MMBilgi);
    PrgAktarim = vn::ui::named<QProgressBar>(this, "PrgAktarim");

    auto* durum = new QStatusBar(this);
    LBLExcelKayit = vn::ui::named<QLabel>(durum, "LBLExcelKayit");
    LBLStokKayit = vn::ui::named<QLabel>(durum, "LBLStokKayit");
    durum->addWidget(LBLExcelKayit, 1);
    durum->addWidget(LBLStokKayit, 1);
    durum->setSizeGripEnabled(false);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(orta, 1);
    ana->addWidget(PrgAktarim);
    ana->addWidget(durum);
    resize(1100, 680);
    // Both calls must come last among the building steps: the first fills the mapping boxes, the
    // second writes to the status labels and asks AdoStokListe whether it is open.
    sutunlariDoldur();
    sayilariGoster();

    // Held as a replaceable function, so a path can be supplied without the dialog. A cancelled
    // dialog gives an empty string, which BTNDosyaALClick takes as no file.
    dosyaSec = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seçin"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    connect(BTNDosyaAL, &QPushButton::clicked, this, &TFrmStokALExcel::BTNDosyaALClick);
    // The activated signal comes only from a choice by the user, so filling the box from code does
    // not load a sheet.
    connect(CmbSayfa, &QComboBox::activated, this, &TFrmStokALExcel::CmbSayfaChange);
    connect(BTNTumunuAktar, &QPushButton::clicked, this, &TFrmStokALExcel::BTNTumunuAktarClick);
    connect(BTNStokKartlari, &QPushButton::clicked, this, &TFrmStokALExcel::BTNStokKartlariClick);
    connect(BTNTumunuSil, &QPushButton::clicked, this, &TFrmStokALExcel::BTNTumunuSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokALExcel::BTNKapatClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmStokALExcel::~TFrmStokALExcel() = default;

// Refuses when the right reads exactly SALTOKUNUR. A window already on screen is closed as well; a
// caller that asks before showing it just gets false.
bool TFrmStokALExcel::YetkiDenetle()
{
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStoklar")) != QLatin1String("SALTOKUNUR"))
        return true;
    vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    if (isVisible())
        closeWithResult(vn::ui::mrCancel);
    return false;
}

void TFrmStokALExcel::FormShow()
{
    EdtDevirTarihi->setDate(QDate::currentDate());
    CmbDepo->clear();
    // If the warehouses cannot be read, the box stays empty and Secenek leaves the warehouse
    // unset. The id travels as item data beside the name, and Secenek reads it back from there.
    if (KontrolData && KontrolData->fnkAcDepoListele(*AdoDepo)) {
        const int i = AdoDepo->field(QStringLiteral("DepoAdi")).index();
        for (int r = 0; r < AdoDepo->rowCount(); ++r)
            CmbDepo->addItem(AdoDepo->valueAt(r, i).toString(),
                             AdoDepo->valueAt(r, AdoDepo->field(QStringLiteral("DepoID")).index()));
    }
    // Looked up only: the account is made with the first opening row.
    LBLDevirCari->setText(kDevirCariUnvan);
    // Reading the cards also switches to the list page, so the mapping page has to be selected
    // after it.
    BTNStokKartlariClick();
    PCExcel->setCurrentPage(TabEslestirme);
}

// Progress calls process window events, so a close request can arrive in the middle of a transfer;
// it is refused until the flag drops.
bool TFrmStokALExcel::FormCloseQuery()
{
    return !m_aktariliyor;
}

void TFrmStokALExcel::bilgi(const QString& s)
{
    MMBilgi->appendPlainText(s);
}

void TFrmStokALExcel::sayilariGoster()
{
    // Without a sheet the count is 0 and the row list is not asked.
    LBLExcelKayit->setText(QStringLiteral("Excel Kayit Sayisi:") + QString::number(Sayfa() ? Satirlar().size() : 0));
    LBLStokKayit->setText(QStringLiteral("Stok Kartı Sayisi:") +
                          QString::number(AdoStokListe->isOpen() ? AdoStokListe->recordCount() : 0));
}

// ---------------------------------------------------------------- file and sheet

void TFrmStokALExcel::BTNDosyaALClick()
{
    if (m_aktariliyor)
        return;
    const QString yol = dosyaSec ? dosyaSec() : QString();
    if (!yol.isEmpty())
        DosyaAc(yol);
    // The mapping page comes forward even when no file was chosen.
    PCExcel->setCurrentPage(TabEslestirme);
}

// Boxes and counts are refreshed after a failed opening too, so that they follow whatever the
// panel holds now; the caller learns of the failure from the return value.
bool TFrmStokALExcel::DosyaAc(const QString& yol)
{
    const bool tamam = m_icerik->DosyaAc(yol);
    sutunlariDoldur();
    sayilariGoster();
    return tamam;
}

void TFrmStokALExcel::CmbSayfaChange()
{
    if (m_aktariliyor)
        return;
    m_icerik->SayfaSec();
    sutunlariDoldur();
    sayilariGoster();
}

// The quantity and amount boxes sit outside CmbAlanlar but need the same column list. This has to
// run after each change of file or sheet, because the mapping is stored as box positions, which
// mean nothing for another sheet.
void TFrmStokALExcel::sutunlariDoldur()
{
    QList<QComboBox*> kutular = CmbAlanlar;
    kutular << CmbMiktar << CmbTutar;
    m_icerik->SutunlariDoldur(kutular);
}

// Selects a column by its heading from code. Miktar and Tutar have boxes of their own; other names
// go through their field number, and a number outside the list gives a null box. The heading must
// match exactly, including case. A false result leaves the earlier choice in place.
bool TFrmStokALExcel::AlanEsle(const char* alan, const QString& baslik)
{
    QComboBox* k = std::strcmp(alan, "Miktar") == 0   ? CmbMiktar
                   : std::strcmp(alan, "Tutar") == 0  ? CmbTutar
                                                      : CmbAlanlar.value(StokAktarAlanNo(alan));
    const int i = k ? k->findText(baslik) : -1;
    if (i < 0)
        return false;
    k->setCurrentIndex(i);
    return true;
}

TStokExcelEslesme TFrmStokALExcel::Eslesme() const
{
    // Entry 0 is the empty choice.
    TStokExcelEslesme e;
    // Box positions are one ahead of sheet columns: entry 3 gives column 2, and the empty choice
    // gives -1.
    for (int i = 0; i < CmbAlanlar.size(); ++i)
        e.sutunlar[i] = CmbAlanlar.at(i)->currentIndex() - 1;
    e.miktarSutunu = CmbMiktar->currentIndex() - 1;
    e.tutarSutunu = CmbTutar->currentIndex() - 1;
    return e;
}

void TFrmStokALExcel::SorguKesinlikAyarla(bool ve)
{
    m_kesinlik->button(ve ? 0 : 1)->setChecked(true);
}

TStokExcelSecenek TFrmStokALExcel::Secenek() const
{
    TStokExcelSecenek s;
    s.CbAktarOnay = CbAktarOnay->isChecked();
    s.CBVarsaSor = CBVarsaSor->isChecked();
    s.CBAyniStokAdi = CBAyniStokAdi->isChecked();
    s.CBAyniStokKodu = CBAyniStokKodu->isChecked();
    s.CBAyniBarkod = CBAyniBarkod->isChecked();
    // Compared with VEYA rather than VE, so that no checked button, which gives -1, also counts as
    // VE.
    s.ve = m_kesinlik->checkedId() != 1;
    s.DevirAktar = CBDevirAktar->isChecked();
    s.DevirTarihi = EdtDevirTarihi->date();
    // Without a choice the first warehouse of the list.
    const int d = qMax(0, CmbDepo->currentIndex());
    // With no choice the index -1 has become 0, the first warehouse. In an empty list 0 < 0 fails,
    // and the id and name keep their initial values.
    if (d < CmbDepo->count()) {
        s.DepoID = CmbDepo->itemData(d).toInt();
        s.DepoAdi = CmbDepo->itemText(d);
    }
    return s;
}

// ---------------------------------------------------------------- rows

const vn::sys::Sheet* TFrmStokALExcel::Sayfa() const
{
    return m_icerik->Sayfa();
}

// Passes on the panel's own list, not a copy. It must not change while a transfer walks through
// it, which is why the panel is locked for that time.
const QList<int>& TFrmStokALExcel::Satirlar() const
{
    return m_icerik->Satirlar();
}

void TFrmStokALExcel::BTNStokAraClick()
{
    m_icerik->Ara();
}

void TFrmStokALExcel::GrdExcelBaslikClick(int sutun)
{
    m_icerik->BaslikClick(sutun);
}

// ---------------------------------------------------------------- transfer

void TFrmStokALExcel::BTNTumunuAktarClick()
{
    if (m_aktariliyor || !YetkiDenetle())
        return;
    // Read once, so the mapping that is checked is the same one the transfer uses. Nothing is
    // locked or written before the right, the mapping and the user's answer have all passed.
    const TStokExcelEslesme eslesme = Eslesme();
    if (!SonucGoster(TStokExcelAktarim::AktarimKontrol(Sayfa(), eslesme)))
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), TStokExcelAktarim::BaslatmaSorusu(int(Satirlar().size()))))
        return;
    TStokExcelAktarim a(AktifBaglam());
    int yapilan = 0;
    a.Bilgi = [this](const QString& s) { bilgi(s); };
    // Moves the bar one step and lets waiting events run, so the window repaints during the long
    // call. The same step lets clicks and keys through, hence the locking below.
    a.OlayIsle = [&] {
        PrgAktarim->setValue(++yapilan);
        QCoreApplication::processEvents();
    };
    // Only the wording of the two questions is decided here: this one is about adding a card, the
    // next about updating one that exists. The answer goes back to the transfer.
    a.AktarmaOnayi = [](const QString& ad) {
        return vn::ui::Dialogs::yesNo(QString(), ad + QStringLiteral(" İsimli Kaydı Stok Kartlarına Aktarmak İstiyor musunuz?"));
    };
    a.GuncellemeOnayi = [](const QString& ad) {
        return vn::ui::Dialogs::yesNo(QStringLiteral("UYARI"),
                                      ad + QStringLiteral(" İsimli Stok Zaten Mevcut. Kaydı Güncellemek İster misiniz."));
    };
    // The mapping and option boxes are not locked: their values are read before the transfer
    // starts, so changing them meanwhile has no effect on it.
    const QList<QWidget*> kilitli{BTNTumunuAktar, BTNDosyaAL, CmbSayfa, BTNStokAra, BTNKapat, BTNTumunuSil};
    // Keeps the form's flag, the panel's lock and the buttons in step. A new control that could
    // change the file or its rows belongs in the list above.
    const auto kilitle = [&](bool evet) {
        m_aktariliyor = evet;
        m_icerik->kilitli = evet;
        for (QWidget* w : kilitli)
            w->setEnabled(!evet);
    };
    // At least 1, because a range of 0 to 0 turns the bar into a busy indicator.
    PrgAktarim->setRange(0, qMax(1, int(Satirlar().size())));
    PrgAktarim->setValue(0);
    kilitle(true);
    // Handles the rows the panel lists at this moment, the same list whose size was named in the
    // question.
    const TStokExcelAktarimSonuc r = a.TumunuAktar(Sayfa(), Satirlar(), eslesme, Secenek());
    // Unlocked before the result is shown and the list is read again, so the form is usable
    // whatever the outcome.
    kilitle(false);
    SonucGoster(r);
    BTNStokKartlariClick();
}

// Also the refresh step after a transfer, after a deletion and on showing the window. The dataset
// is closed before it gets its connection and query. If opening fails, the card count falls to 0,
// since the dataset is not open.
void TFrmStokALExcel::BTNStokKartlariClick()
{
    PCExcel->setCurrentPage(TabStokListe);
    AdoStokListe->close();
    const TBaglam b = AktifBaglam();
    AdoStokListe->setConnection(b.baglanti);
    AdoStokListe->setQuery(TStokExcelAktarim::ExceldenGelenlerSQL(b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoStokListe));
    sayilariGoster();
}

void TFrmStokALExcel::BTNTumunuSilClick()
{
    if (m_aktariliyor)
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"),
                                QStringLiteral("EXCELDEN AKTARILAN TÜM STOK KARTLARI SİLİNECEK.\rBU İŞLEME DAHA ÖNCEDEN "
                                               "EKLEMİŞ OLDUĞUNUZ EXCEL KAYITLARIDA DAHİLDİR.\rEĞER CARİ HESAPLA İLGİLİ "
                                               "HAREKET İŞLEMİ YAPILMIŞSA SİLİNMEYECEKTİR.")))
        return;
    // The result carries the number of cards deleted. On failure SonucGoster reports it and no
    // count is logged; the list is read again either way.
    const TDegerSonuc<int> s = ExceldenGelenleriSil(AktifBaglam(), QDateTime::currentDateTime());
    if (SonucGoster(s))
        bilgi(QString::number(s.deger) + QStringLiteral(" stok kartı silindi."));
    BTNStokKartlariClick();
}

void TFrmStokALExcel::BTNKapatClick()
{
    // Escape leads here too and is not disabled along with the buttons, so this check is what
    // stops it during a transfer.
    if (m_aktariliyor)
        return;
    m_icerik->Kapat();
    closeWithResult(vn::ui::mrCancel);
}
