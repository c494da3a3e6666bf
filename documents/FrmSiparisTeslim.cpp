/*
 * Collects invoices in a pair of lists and turns them into a delivery table whose columns depend
 * on the items found. The first three columns are fixed and the rest stand for one stock item
 * each, so the grid is rebuilt at every listing. The resulting table is kept in m_tablo, because
 * printing needs its shape again to fit the template, while the rows reach both grid and report
 * through adoSipTeslim. Listing therefore comes before transferring or printing.
 */
#include "documents/FrmSiparisTeslim.h"

#include "core/Baglam.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaSec.h"
#include "documents/SiparisTeslimYazdir.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSiparisTeslim* frmSiparisTeslim = nullptr;

namespace {

const QString kSiparisTeslimIni = QStringLiteral("cxSiparisTeslim.ini");

}  // namespace

TfrmSiparisTeslim::TfrmSiparisTeslim(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmSiparisTeslim"));
    setWindowTitle(QStringLiteral("Sipariş Teslim"));
    resize(1000, 620);
    // Parented to the window, which frees it. It is filled from rows in memory through openRows
    // and not by a query of its own.
    adoSipTeslim = new vn::db::Dataset(nullptr, this);
    adoSipTeslim->setName(QStringLiteral("adoSipTeslim"));
    adoSipTeslim->setReadOnly(true);

    auto* faturalar = vn::ui::named<QGroupBox>(this, "GBFaturalar", QStringLiteral("LİSTELENECEK FATURALAR"));
    EdtFaturaNo = vn::ui::named<QListWidget>(faturalar, "EdtFaturaNo");
    EdtFaturaID = vn::ui::named<QListWidget>(faturalar, "EdtFaturaID");
    // The hidden list carries the IDs and the visible one the text for the user. Row i of one
    // belongs to row i of the other, so they must be added to and cleared together.
    EdtFaturaID->hide();
    EdtFaturaNo->setMaximumHeight(110);
    SpeedButton1 = vn::ui::named<QPushButton>(faturalar, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Fatura Seç"));
    SpeedButton3 = vn::ui::named<QPushButton>(faturalar, "SpeedButton3", QStringLiteral("X"));
    auto* fl = new QHBoxLayout(faturalar);
    fl->addWidget(EdtFaturaNo, 1);
    fl->addWidget(EdtFaturaID);
    auto* fb = new QVBoxLayout;
    fb->addWidget(SpeedButton1);
    fb->addWidget(SpeedButton3);
    fb->addStretch();
    fl->addLayout(fb);

    btnListeleSiparisTeslim = vn::ui::named<QPushButton>(this, "btnListeleSiparisTeslim", QStringLiteral("LİSTE OLUŞTUR"));
    BitBtn2 = vn::ui::named<QPushButton>(this, "BitBtn2", QStringLiteral("AKTAR"));
    BitBtn3 = vn::ui::named<QPushButton>(this, "BitBtn3", QStringLiteral("YAZDIR"));
    auto* komutlar = new QVBoxLayout;
    for (QPushButton* b : {btnListeleSiparisTeslim, BitBtn2, BitBtn3})
        komutlar->addWidget(b);
    komutlar->addStretch();
    auto* ust = new QHBoxLayout;
    ust->addWidget(faturalar, 1);
    ust->addLayout(komutlar);

    DBGCxStokListe = vn::ui::named<vn::ui::DataGrid>(this, "DBGCxStokListe");
    DBGCxStokListe->setDataset(adoSipTeslim);
    DBGCxStokListe->setMode(vn::ui::GridEditMode::ReadOnly);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(DBGCxStokListe, 1);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmSiparisTeslim::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmSiparisTeslim::SpeedButton3Click);
    connect(btnListeleSiparisTeslim, &QPushButton::clicked, this, &TfrmSiparisTeslim::btnListeleSiparisTeslimClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSiparisTeslim::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmSiparisTeslim::BitBtn3Click);
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

void TfrmSiparisTeslim::FormShow()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokListe, kSiparisTeslimIni, QStringLiteral("YUKLE"));
}

void TfrmSiparisTeslim::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokListe, kSiparisTeslimIni, QStringLiteral("KAYDET"));
}

// Reads the IDs back from the hidden list in the order they were chosen. The texts were written by
// QString::number, so toInt recovers them exactly; with nothing chosen the result is an empty
// list.
QList<int> TfrmSiparisTeslim::SeciliFaturalar() const
{
    QList<int> ids;
    for (int i = 0; i < EdtFaturaID->count(); ++i)
        ids << EdtFaturaID->item(i)->text().toInt();
    return ids;
}

// Appends to what is already there, so invoices can be gathered in several rounds.
// SpeedButton3Click is the way to start over.
void TfrmSiparisTeslim::SpeedButton1Click()
{
    TfrmFaturaSec* sec = FormGetir(frmFaturaSec);
    sec->fnkFormAc();
    // Chosen again, an invoice stands twice in the lists and counts once.
    for (const TFaturaSecimi& s : sec->memSelectList) {
        EdtFaturaID->addItem(QString::number(s.CariHareketID));
        EdtFaturaNo->addItem(s.faturaNo + u'-' + s.Unvan);
    }
}

// Empties the choice only. A table already listed stays on screen, and can still be printed, until
// the next listing.
void TfrmSiparisTeslim::SpeedButton3Click()
{
    EdtFaturaID->clear();
    EdtFaturaNo->clear();
}

// The old table, rows and columns are dropped before the new one is computed. If that fails, the
// window is left empty and does not show a result that no longer fits the chosen invoices.
void TfrmSiparisTeslim::btnListeleSiparisTeslimClick()
{
    vn::ui::WaitCursor imlec;
    m_tablo = {};
    adoSipTeslim->close();
    DBGCxStokListe->setColumns({});
    const TDegerSonuc<TSiparisTeslimTablosu> s = SiparisTeslimTablosu(AktifBaglam(), SeciliFaturalar());
    if (!SonucGoster(s))
        return;
    m_tablo = s.deger;
    QList<vn::ui::GridColumn> sutunlar;
    for (qsizetype i = 0; i < m_tablo.alanlar.size(); ++i) {
        const QString& alan = m_tablo.alanlar[i];
        // Columns 0 to 2 use their field name as caption. From 3 on the caption is the item's
        // name, shifted by three: column 5 takes stokAdlari[2]. A missing name gives an empty
        // caption and no out-of-range read.
        const QString baslik = i < 3 ? alan : m_tablo.stokAdlari.value(i - 3);
        sutunlar << vn::ui::GridColumn::field(alan, baslik, 100);
    }
    adoSipTeslim->openRows(m_tablo.alanlar, m_tablo.satirlar);
    // The item names are put on the fields as well as on the grid columns, so users of the dataset
    // see them too. This has to follow openRows, which creates the fields being looked up.
    for (qsizetype i = 3; i < m_tablo.alanlar.size(); ++i)
        adoSipTeslim->field(m_tablo.alanlar[i]).displayLabel = m_tablo.stokAdlari.value(i - 3);
    DBGCxStokListe->setColumns(sutunlar);
}

void TfrmSiparisTeslim::BitBtn2Click()
{
    // The grid itself is handed over, so the transfer works from the columns built by the last
    // listing.
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*DBGCxStokListe);
}

// The template must be loaded first, since SiparisTeslimSablonu works on the report now in
// frxReport1 and fits it to m_tablo. If the file does not load or the fitting fails, nothing is
// shown.
void TfrmSiparisTeslim::BitBtn3Click()
{
    if (!FrmYazdirDizayn || !FrmYazdirDizayn->LoadFromFile(QStringLiteral("siparis-teslim-tutanak.fr3")))
        return;
    FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("siparisTeslim"), adoSipTeslim);
    if (!SonucGoster(SiparisTeslimSablonu(FrmYazdirDizayn->frxReport1, m_tablo)))
        return;
    FrmYazdirDizayn->ShowReport();
}
