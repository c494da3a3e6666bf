/*
 * Exports another window's grid to a file and shows a read-only copy of it meanwhile. Both entry
 * points store the source grid in m_kaynak and mirror its columns, filter and sort through
 * sutunlariKopyala(); the buttons and fnkAktarGrid1() then meet in aktar(), which mirrors again,
 * asks for a file name and runs the export. The copy shares the source's dataset, so its row is
 * remembered when the dataset is attached and put back in FormClose(). While m_aktariliyor is set
 * the window refuses to close.
 */
#include "core/ui/FAktarGridForm.h"

#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFAktarGridForm* FAktarGridForm = nullptr;

TFAktarGridForm::TFAktarGridForm(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FAktarGridForm"));
    setWindowTitle(QStringLiteral("Liste Aktarımı"));
    resize(820, 520);

    auto* ana = new QVBoxLayout(this);
    LBBaslik = vn::ui::named<QLabel>(this, "LBBaslik",
                                     QStringLiteral("Listeyi Excel, Word veya HMTL Web Belgesi olarak kaydedin"));
    QFont kalin = LBBaslik->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.2);
    LBBaslik->setFont(kalin);
    ana->addWidget(LBBaslik);

    AktarGridComp = vn::ui::named<vn::ui::DataGrid>(this, "AktarGridComp");
    AktarGridComp->setMode(vn::ui::GridEditMode::ReadOnly);
    ana->addWidget(AktarGridComp, 1);

    PNLButonLar = vn::ui::named<QFrame>(this, "PNLButonLar");
    auto* panel = new QHBoxLayout(PNLButonLar);
    panel->setContentsMargins(0, 0, 0, 0);
    BTNExcelAktar = vn::ui::named<QPushButton>(PNLButonLar, "BTNExcelAktar", QStringLiteral("EXCEL'e AKTAR"));
    BTNWordAktar = vn::ui::named<QPushButton>(PNLButonLar, "BTNWordAktar", QStringLiteral("WORD'e AKTAR"));
    BTNHtmlAktar = vn::ui::named<QPushButton>(PNLButonLar, "BTNHtmlAktar", QStringLiteral("HTML'e AKTAR"));
    BTNKapat = vn::ui::named<QPushButton>(PNLButonLar, "BTNKapat", QStringLiteral("KAPAT"));
    for (QPushButton* b : {BTNExcelAktar, BTNWordAktar, BTNHtmlAktar, BTNKapat}) {
        b->setMinimumHeight(32);
        // Keeps Enter from pressing whichever button has the focus or comes first in the dialog.
        b->setAutoDefault(false);
        panel->addWidget(b);
    }
    ana->addWidget(PNLButonLar);
    ProgressBarX = vn::ui::named<QProgressBar>(this, "ProgressBarX");
    ProgressBarX->setRange(0, 100);
    ProgressBarX->setValue(0);
    ana->addWidget(ProgressBarX);

    connect(BTNExcelAktar, &QPushButton::clicked, this, [this] { BTNExcelAktarClick(); });
    connect(BTNWordAktar, &QPushButton::clicked, this, [this] { BTNWordAktarClick(); });
    connect(BTNHtmlAktar, &QPushButton::clicked, this, [this] { BTNHtmlAktarClick(); });
    connect(BTNKapat, &QPushButton::clicked, this, [this] { BTNKapatClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });

    SaveDialog1 = [this](const QString& uzanti, const QString& filtre) {
        // Suggests Liste.xlsx, for example, in the documents folder, or the bare name when no
        // folder is set.
        const QString oneri = (Klasor().BelgelerimDizini.isEmpty() ? QString() : Klasor().BelgelerimDizini + u'/') +
                              QStringLiteral("Liste.") + uzanti;
        // An empty result means cancelled and must stay empty, so the extension is added only to a
        // real name: Rapor becomes Rapor.xlsx.
        QString yol = QFileDialog::getSaveFileName(this, QStringLiteral("Kaydet"), oneri, filtre);
        // The default extension, when the name has none.
        if (!yol.isEmpty() && QFileInfo(yol).suffix().isEmpty())
            yol += u'.' + uzanti;
        return yol;
    };
}

void TFAktarGridForm::FormShow()
{
    ProgressBarX->setValue(0);
    BTNExcelAktar->setFocus();
}

bool TFAktarGridForm::FormCloseQuery()
{
    // A file half written stays behind no one's back: not while exporting.
    return !m_aktariliyor;
}

void TFAktarGridForm::FormClose()
{
    // The bar would otherwise still show the last export's end when the window opens again.
    ProgressBarX->setValue(0);
    // The list window's dataset is its own: the export grid lets go of it and
    // leaves it on the row it was on (a click here moved it).
    vn::db::Dataset* ds = AktarGridComp->dataset();
    // Detached before the row is restored, so the copy does not follow that move.
    AktarGridComp->setDataset(nullptr);
    AktarGridComp->setColumns({});
    // Row 0 means no row was remembered, and the list may have become shorter since. A dataset
    // being edited is left where it is, because moving it would disturb the unfinished edit.
    if (ds && m_kaynakSatir > 0 && m_kaynakSatir <= ds->recordCount() && ds->recNo() != m_kaynakSatir &&
        !ds->isEditing())
        ds->setRecNo(m_kaynakSatir);
}

bool TFAktarGridForm::sutunlariKopyala()
{
    // m_kaynak is a QPointer, so it turns null by itself once the list window has deleted its
    // grid.
    if (!m_kaynak)
        return false;
    vn::ui::DataGrid& kaynak = *m_kaynak;
    const TAktarIcerik ic = GridAktarIcerigi(kaynak);
    QList<vn::ui::GridColumn> sutunlar;
    // Every column, the ones not exported hidden: the grid's filter and sort
    // may name them.
    for (const QString& id : kaynak.columnOrder()) {
        // columnOrder() gives ids in the order the user sees; the index is needed to match them
        // with the export content, which names columns by source index.
        const int c = kaynak.columnIndex(id);
        // Tick columns are left out, as are ids the grid no longer knows.
        if (c < 0 || kaynak.column(c).isCheck)
            continue;
        vn::ui::GridColumn g = kaynak.column(c);
        g.width = kaynak.columnWidth(id);
        // Visible only if the export content includes this source column, so the copy shows what
        // will be written.
        g.visible = std::any_of(ic.sutunlar.cbegin(), ic.sutunlar.cend(),
                                [c](const TAktarSutun& s) { return s.kaynak == c; });
        g.summary = vn::ui::SummaryKind::None;
        sutunlar << g;
    }
    // Only when the dataset is newly attached. Each export comes through here again, and by then a
    // click in the copy may have moved the row; saving it again would lose the row the list was
    // on.
    if (AktarGridComp->dataset() != kaynak.dataset())
        m_kaynakSatir = kaynak.dataset() ? kaynak.dataset()->recNo() : 0;
    // The old columns go before the dataset changes, and the new ones come before the filter and
    // sort that may name them.
    AktarGridComp->setColumns({});
    AktarGridComp->setDataset(kaynak.dataset());
    AktarGridComp->setColumns(sutunlar);
    AktarGridComp->setFilter(kaynak.activeFilter());
    // A sort left from an earlier source or export would otherwise mix with the one copied now.
    AktarGridComp->clearSort();
    for (const auto& s : kaynak.sortColumns())
        AktarGridComp->setSort(s.first, s.second, true);
    return true;
}

QString TFAktarGridForm::fnkAktarFormAc(vn::ui::DataGrid& KaynakCxGrid)
{
    m_kaynak = &KaynakCxGrid;
    // Filled before showModal(), which does not return until the window closes. If the window is
    // already showing, only its content changes.
    sutunlariKopyala();
    if (!isVisible())
        showModal();
    // Empty whatever was exported; SonDosya() gives the file.
    return QString();
}

QString TFAktarGridForm::fnkAktarGrid1(vn::ui::DataGrid& KaynakCxGrid, int iAktarTuru)
{
    if (!isVisible())
        showModeless();
    m_kaynak = &KaynakCxGrid;
    sutunlariKopyala();
    // Any number other than ATExcel and ATWord falls to ATHtml, so an unknown value still exports.
    const TAktarTuru tur = iAktarTuru == ATExcel ? ATExcel : iAktarTuru == ATWord ? ATWord : ATHtml;
    return aktar(tur, false);
}

void TFAktarGridForm::ilerleme(int konum, int toplam, const QString& metin)
{
    // A QProgressBar with range 0 to 0 shows a busy animation, so the upper end is at least 1.
    // With konum 5 and toplam 0 the bar stands at 1 of 1.
    ProgressBarX->setRange(0, std::max(1, toplam));
    ProgressBarX->setValue(std::min(konum, std::max(1, toplam)));
    // QProgressBar replaces %p with the percentage itself.
    ProgressBarX->setFormat(metin + QStringLiteral(" %p%"));
    // The screen keeps painting; the user's clicks wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TFAktarGridForm::aktar(TAktarTuru tur, bool mesajla)
{
    // Cleared first, so that every early return below leaves SonDosya() empty.
    m_sonDosya.clear();
    // The columns are taken again for every export: they never double, and
    // the rows are the grid's rows of now.
    if (!sutunlariKopyala()) {
        vn::ui::Dialogs::message(QStringLiteral("Aktarılacak liste yok."));
        return QString();
    }
    const TAktarBicimi& b = AktarBicimi(tur);
    const QString dosya = SaveDialog1 ? SaveDialog1(b.uzanti, b.filtre) : QString();
    // Cancelled: nothing has been locked yet, so there is nothing to undo.
    if (dosya.isEmpty())
        return QString();

    // Releases the lock on every way out of the function. It is declared before the other locals
    // and so destroyed after them, which keeps the window from closing until the result message
    // has been dismissed.
    struct Panel {
        TFAktarGridForm* f;
        bool kapat;
        ~Panel()
        {
            f->m_aktariliyor = false;
            if (kapat)
                f->PNLButonLar->setEnabled(true);
        }
    } panel{this, mesajla};
    m_aktariliyor = true;
    // Disabled only for a button export; the one-format call leaves the panel as it is, and Panel
    // restores it under the same condition.
    if (mesajla)
        PNLButonLar->setEnabled(false);

    QString hata;
    vn::ui::WaitCursor bekle;
    // The content comes from the source grid, not from the copy on this window.
    const bool tamam = GridAktar(GridAktarIcerigi(*m_kaynak), tur, dosya,
                                 [this](int konum, int toplam, const QString& metin) { ilerleme(konum, toplam, metin); },
                                 &hata);
    if (!tamam) {
        vn::ui::Dialogs::error(QStringLiteral("Liste Aktarımı"), hata);
        return QString();
    }
    // Set only once the export has reported success.
    m_sonDosya = dosya;
    if (mesajla)
        vn::ui::Dialogs::message(dosya + u'\n' + b.basari);
    return dosya;
}

void TFAktarGridForm::BTNExcelAktarClick()
{
    aktar(ATExcel, true);
}

void TFAktarGridForm::BTNWordAktarClick()
{
    aktar(ATWord, true);
}

void TFAktarGridForm::BTNHtmlAktarClick()
{
    aktar(ATHtml, true);
}

void TFAktarGridForm::BTNKapatClick()
{
    closeWithResult(vn::ui::mrClose);
}
