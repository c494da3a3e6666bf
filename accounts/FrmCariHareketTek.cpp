/*
 * Narrows the inherited movements window to the statement of one account. The constructor hides
 * the controls that serve a list of accounts and adds a search row and its own print menu. A typed
 * search and the card picker both end in hesapGir, which by default goes back through
 * fnkCariHareketTekForm, so an account is loaded and checked in one place. FormShow restores
 * layout and settings and FormClose saves them, while printing works on the dataset the grid
 * shows.
 */
#include "accounts/FrmCariHareketTek.h"

#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

TFrmCariHareketTek* FrmCariHareketTek = nullptr;

// Menu order and index at once: the constructor hands the position to TekYazdir, so entry 2 loads
// the third template and, its flag being true, has the running balance computed first. Both places
// count to 4, so a new entry changes them as well as the array size.
const TFrmCariHareketTek::TTekBaski TFrmCariHareketTek::TekBaskilar[4] = {
    {"1. Borç Alacak Listesi 1", "CrHarTek-BorcAlacakListe1.fr3", false},
    {"2. Borç Alacak Listesi 2", "CrHarTek-BorcAlacakliste2.fr3", false},
    {"3. Borç Alacak Ayrıntılı Listesi", "CrHarTek-BorcAlacakliste1-Bakiyeli.fr3", true},
    {"Borç Alacak Dökümü (miktarlı)", "CrHarTek-Miktarli.fr3", true},
};

// Paired by position with the items of EdtxAraCariKriter: "Cari Kodu Ara" is item 2 and searches
// ChKoduTXT. Reordering one list alone would search the wrong column.
const char* const TFrmCariHareketTek::AramaKolonlari[5] = {"Unvan", "Yetkili", "ChKoduTXT", "Tel1", "Tel2"};

TFrmCariHareketTek::TFrmCariHareketTek(QWidget* parent) : TFrmCariHareket(parent)
{
    setObjectName(QStringLiteral("FrmCariHareketTek"));
    setWindowTitle(QStringLiteral("Cari Hereket Listesi"));
    Duzen.OdenenTutar = false;
    Duzen.GridFiltresi = true;
    // Its new invoices leave the account to the invoice window.
    m_yeniFaturaCarili = false;

    // One account: no account list, no description filter, no grid running
    // balance, no transfer menu.
    Splitter1->widget(1)->hide();
    EdtAciklamaAra->hide();
    // The label is found by its caption, so this text must stay equal to the one the base window
    // gives it, or the label stays visible without its box.
    for (QLabel* l : PnlArama->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Açıklama Ara :"))
            l->hide();
    for (const char* k : {"GridBakiye", "GridBorcB", "GridAlacakB"})
        cxHareket->setColumnVisible(QLatin1String(k), false);
    BTNIslemler->hide();
    BTNKartDuzelt->hide();
    // The listed rows' balance, shown under the payment column.
    cxHareket->setSummary(QStringLiteral("OdemeKodu"), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"),
                          QStringLiteral("HSBBakiye"));

    // The header's account commands.
    auto* arama = new QFrame(this);
    EdtxAraCariKriter = vn::ui::named<QComboBox>(arama, "EdtxAraCariKriter");
    EdtxAraCariKriter->addItems({QStringLiteral("Kişi Firma Adı Ara"), QStringLiteral("Yetkili Adı Ara"),
                                 QStringLiteral("Cari Kodu Ara"), QStringLiteral("Telefon 1 Ara"),
                                 QStringLiteral("Telefon 2 Ara")});
    EdtxCariAramaTXT = vn::ui::named<QComboBox>(arama, "EdtxCariAramaTXT");
    EdtxCariAramaTXT->setEditable(true);
    EdtxCariAramaTXT->setInsertPolicy(QComboBox::NoInsert);
    EdtxCariAramaTXT->setMaxVisibleItems(15);
    EdtxCariAramaTXT->setMinimumWidth(260);
    BTNxCariBul = vn::ui::named<QPushButton>(arama, "BTNxCariBul", QStringLiteral("Git"));
    btnCariDegistir = vn::ui::named<QPushButton>(arama, "btnCariDegistir", QStringLiteral("Cari Değiştir"));
    {
        auto* l = new QHBoxLayout(arama);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(btnCariDegistir);
        l->addStretch();
        l->addWidget(EdtxAraCariKriter);
        l->addWidget(EdtxCariAramaTXT);
        l->addWidget(BTNxCariBul);
        // The header layout is reached by climbing two parents from LblUnvan, and the row goes in
        // as its second item. With another nesting the cast gives null and the row is in no
        // layout.
        if (auto* sol = qobject_cast<QVBoxLayout*>(LblUnvan->parentWidget()->parentWidget()->layout()))
            sol->insertWidget(1, arama);
    }
    connect(EdtxCariAramaTXT->lineEdit(), &QLineEdit::textEdited, this, [this] { EdtxCariAramaTXTChange(); });
    // Enter in the box also activates a suggestion of the same text: one search for both.
    auto araBir = [this] {
        if (m_araBekliyor)
            return;
        m_araBekliyor = true;
        // The zero timer fires after the signals of the present key press are handled, so the
        // second one finds the flag set and returns. The flag drops before the search runs, so the
        // next Enter is accepted again.
        QTimer::singleShot(0, this, [this] {
            m_araBekliyor = false;
            BTNxCariBulClick();
        });
    };
    connect(EdtxCariAramaTXT->lineEdit(), &QLineEdit::returnPressed, this, araBir);
    connect(EdtxCariAramaTXT, &QComboBox::activated, this, araBir);
    connect(BTNxCariBul, &QPushButton::clicked, this, [this] { BTNxCariBulClick(); });
    connect(btnCariDegistir, &QPushButton::clicked, this, [this] { btnCariDegistirClick(); });

    PMYazdir->clear();
    for (int i = 0; i < 4; ++i)
        PMYazdir->addAction(QString::fromUtf8(TekBaskilar[i].menu), this, [this, i] { TekYazdir(i); });
}

int TFrmCariHareketTek::fnkCariHareketTekForm(int iCariID, int, TCariHareretTekForm)
{
    ayarTarihleri();
    CBFiltreVadeTarih->setChecked(false);
    HareketSiralama = QStringLiteral("Tarih");
    fnkAcCariKart(iCariID);
    // Both halves are needed: if 25 was asked for and 12 is still active, the ids differ; if 0 was
    // asked for and 0 is active, they agree and only the first test stops it.
    if (AktifCariID() <= 0 || AktifCariID() != iCariID)
        return 0;
    if (isVisible())
        showMaximized();
    else
        showModal();
    return 0;
}

// This override does not call the base FormShow, nor does FormClose its own base, so a step added
// there has to be repeated here if this window needs it.
void TFrmCariHareketTek::FormShow()
{
    vn::ui::WaitCursor imlec;
    PCBakiye->setCurrentIndex(0);
    cxHareket->setFocus();
    TGridYardimci::CxIniKaydetYukle(*cxHareket, TekLayoutDosyasi(), QStringLiteral("YUKLE"));
    // The list stays as the settings gave it; only the box shows the remembered state.
    {
        const QSignalBlocker sessiz(CBFiltreKayitTarih);
        IniFormYukle();
    }
    TGridYardimci::CxDuzenleme(*cxHareket, ITDuzelEkle);
    BTNAyarlarUygulaClick();
    for (const char* ad : {"BFiyat"})
        AdoHareketCH->field(QLatin1String(ad)).displayFormat = ProgramAyari().EdtSayiFormatTutar;
    AdoHareketCH->field(QStringLiteral("Miktar")).displayFormat = ProgramAyari().EdtSayiFormatMiktar;
    TekYetkiler();
}

void TFrmCariHareketTek::FormClose()
{
    TMRBakiye->stop();
    TGridYardimci::CxIniKaydetYukle(*cxHareket, TekLayoutDosyasi(), QStringLiteral("KAYDET"));
    IniFormKaydet();
}

void TFrmCariHareketTek::TekYetkiler()
{
    BTNYetkilerClick();
    btnCariDegistir->setEnabled(!saltOkunur());
}

void TFrmCariHareketTek::EdtxCariAramaTXTChange()
{
    if (!KontrolData)
        return;
    // A combo box without a selection reports -1, which the clamp turns into 0, the name column.
    const int i = qBound(0, EdtxAraCariKriter->currentIndex(), 4);
    KontrolData->fnkAraCariCombo(EdtxCariAramaTXT, QLatin1String(AramaKolonlari[i]), vn::db::DataType::String,
                                 QStringLiteral("CariID"));
}

void TFrmCariHareketTek::BTNxCariBulClick()
{
    if (EdtxCariAramaTXT->currentText().isEmpty() || !KontrolData)
        return;
    const int i = qBound(0, EdtxAraCariKriter->currentIndex(), 4);
    // The same call that fills the suggestions also returns the match; a value that holds no
    // number converts to 0 and falls under the test below.
    const int id = KontrolData
                       ->fnkAraCariCombo(EdtxCariAramaTXT, QLatin1String(AramaKolonlari[i]), vn::db::DataType::String,
                                         QStringLiteral("CariID"))
                       .toInt();
    if (id < 1) {
        vn::ui::Dialogs::message(QStringLiteral("Kişi/Firma Bulunamadı!\nArama kriterini değiştirebilirsiniz.\n"));
        return;
    }
    hesapGir(id);
}

void TFrmCariHareketTek::btnCariDegistirClick()
{
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || !secim.ADOCariSec->isOpen() || secim.ADOCariSec->isEmpty())
        return;
    hesapGir(secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger());
}

void TFrmCariHareketTek::TekYazdir(int baski)
{
    if (baski < 0 || baski >= 4 || !FrmYazdirDizayn)
        return;
    const TTekBaski& b = TekBaskilar[baski];
    if (!YeniSatiriBirak())
        return;
    if (b.bakiyeli)
        BTNBorcAlacakBakiyeHesaplaClick(false);
    // Puts the grid's filter on the dataset for the report; the closing call with false stands
    // outside the template test, so it runs even when loading fails.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(b.sablon))) {
        auto& r = FrmYazdirDizayn->frxReport1;
        r.setDataset(QStringLiteral("ChHarTek_CariKart"), AdoCariKart);
        r.setDataset(QStringLiteral("ChHarTek_Hareketler"), AdoHareketCH);
        r.setDataset(QStringLiteral("CHarTek_Bakiyeler"), HSBCariBakiye);
        // The value is an expression, so the date goes in quotes as a text literal, with a space
        // before the closing one.
        r.setVariableExpression(QStringLiteral("TarihBasla"),
                                u'\'' + vn::ui::formatDate(EdtKayitBasla->date()) + QStringLiteral(" '"));
        r.setVariableExpression(QStringLiteral("TarihBitis"),
                                u'\'' + vn::ui::formatDate(EdtKayitBitis->date()) + QStringLiteral(" '"));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), false);
}
