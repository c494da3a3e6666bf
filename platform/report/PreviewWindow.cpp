/*
 * Shows a prepared report page by page and runs its print, page setup, export and mail commands.
 * The pages belong to the Report: PageView, ThumbnailModel and m_match only point into them, so
 * preparing the report anew must be followed by rebuild(), which drops the match and rebinds the
 * thumbnails. Navigation, zoom and search change m_page, m_zoom or m_match and then go through
 * updatePageView(), which passes that state to the view, the page label and the thumbnail list.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/MailExportDialog.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QAbstractListModel>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vn::report {

namespace {
// Zoom 1 takes the screen as 96 dpi, about 3.78 px per mm, so a 210 mm page is some 794 px wide.
constexpr double kScreenPxPerMm = 96.0 / 25.4;
}

// The page at the current zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    // Keeps plain pointers to the report and the highlight, so it must be called again before the
    // pages they point into are freed. A null report leaves a 100 x 100 px widget on which only
    // the grey ground is painted.
    void show(const PreparedReport* r, int page, double zoom, const PreparedItem* highlight)
    {
        m_r = r;
        m_page = page;
        m_zoom = zoom;
        m_highlight = highlight;
        const double s = kScreenPxPerMm * zoom;
        const QSize sz = r ? QSize(int(r->page.pageWidth() * s) + 2 * kMargin, int(r->page.pageHeight() * s) + 2 * kMargin)
                           : QSize(100, 100);
        setFixedSize(sz);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (!m_r || m_page < 0 || m_page >= m_r->pageCount())
            return;
        const double s = kScreenPxPerMm * m_zoom;
        const QRectF page(kMargin, kMargin, m_r->page.pageWidth() * s, m_r->page.pageHeight() * s);
        p.fillRect(page.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(page, Qt::white);
        // Items that reach past the paper are cut off here instead of running into the grey
        // margin.
        p.setClipRect(page);
        paintPage(p, *m_r, m_page, s, page.topLeft(), m_highlight);
    }

private:
    static constexpr int kMargin = 12;
    const PreparedReport* m_r = nullptr;
    int m_page = 0;
    double m_zoom = 1;
    const PreparedItem* m_highlight = nullptr;
};

// Page thumbnails, drawn when first shown.
class ThumbnailModel : public QAbstractListModel {
public:
    explicit ThumbnailModel(QObject* parent) : QAbstractListModel(parent) {}

    void setReport(const PreparedReport* r)
    {
        // The cache is keyed by row alone, so it has to be emptied whenever the pages change, even
        // when the pointer is the same. The reset makes the list view ask for the row count and
        // pictures again.
        beginResetModel();
        m_r = r;
        m_cache.clear();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !m_r ? 0 : m_r->pageCount(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_r || !index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) {
            auto it = m_cache.find(index.row());
            if (it != m_cache.end())
                return *it;
            // Thumbnails are about 110 px wide whatever the paper: a 210 x 297 mm page gets a
            // scale of about 0.524 and a height of 155 px.
            const double s = 110.0 / m_r->page.pageWidth();
            QImage img(int(m_r->page.pageWidth() * s), int(m_r->page.pageHeight() * s), QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                // The inner block ends the painter before fromImage reads the image.
                QPainter p(&img);
                paintPage(p, *m_r, index.row(), s);
                p.setPen(Qt::gray);
                p.drawRect(img.rect().adjusted(0, 0, -1, -1));
            }
            const QPixmap pm = QPixmap::fromImage(img);
            m_cache.insert(index.row(), pm);
            return pm;
        }
        return {};
    }

private:
    const PreparedReport* m_r = nullptr;
    mutable QHash<int, QPixmap> m_cache;
};

PreviewWindow::PreviewWindow(Report* report, QWidget* parent) : vn::ui::Form(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("Önizleme"));
    setModalName(QStringLiteral("PreviewWindow"));
    resize(1100, 800);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    m_toolBar->addAction(QStringLiteral("Yazdır"), this, [this] { BTNYazdirClick(); });
    m_toolBar->addAction(QStringLiteral("Sayfa Yapısı"), this, [this] { BTNSayfaYapisiClick(); });

    auto* exportButton = new QToolButton(m_toolBar);
    exportButton->setText(QStringLiteral("Dışa Aktar"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    const std::pair<const char*, const char*> kinds[] = {
        {"PDF Dosyası", "pdf"},  {"Excel Dosyası (xlsx)", "xlsx"}, {"CSV Dosyası", "csv"},
        {"HTML Sayfası", "html"}, {"ODT Belgesi", "odt"},          {"PNG Resim", "png"},
        {"JPEG Resim", "jpeg"},  {"Nokta Vuruşlu Yazıcı Metni", "txt"}};
    for (const auto& k : kinds) {
        const QString kind = QLatin1String(k.second);
        menu->addAction(QString::fromUtf8(k.first), this, [this, kind] { exportClicked(kind); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("E-posta ile Gönder"), this, [this] { BTNEpostaClick(); });
    exportButton->setMenu(menu);
    m_toolBar->addWidget(exportButton);
    m_toolBar->addSeparator();

    m_toolBar->addAction(QStringLiteral("|<"), this, [this] { goToPage(0); });
    m_toolBar->addAction(QStringLiteral("<"), this, [this] { goToPage(m_page - 1); });
    m_pageLabel = new QLabel(m_toolBar);
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_toolBar->addWidget(m_pageLabel);
    m_toolBar->addAction(QStringLiteral(">"), this, [this] { goToPage(m_page + 1); });
    m_toolBar->addAction(QStringLiteral(">|"), this, [this] { goToPage(pageCount() - 1); });
    m_toolBar->addSeparator();

    m_zoomBox = new QComboBox(m_toolBar);
    // Negative data marks a fit mode, -1 for page width and -2 for the whole page; positive data
    // is a zoom factor, so 75 is stored as 0.75.
    m_zoomBox->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Tüm Sayfa"), -2.0);
    // In "%%1" only the %1 is replaced, so 75 reads "%75", the Turkish way of writing it.
    for (int z : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double v = m_zoomBox->itemData(i).toDouble();
        if (v == -1.0)
            setFit(Fit::Width);
        else if (v == -2.0)
            setFit(Fit::Page);
        else
            setZoom(v);
    });
    m_toolBar->addWidget(m_zoomBox);
    m_toolBar->addSeparator();

    m_findEdit = new QLineEdit(m_toolBar);
    m_findEdit->setPlaceholderText(QStringLiteral("Metin ara"));
    m_findEdit->setMaximumWidth(180);
    vn::ui::Form::keepEnter(m_findEdit);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text()); });
    m_toolBar->addWidget(m_findEdit);
    m_toolBar->addAction(QStringLiteral("Bul"), this, [this] { find(m_findEdit->text()); });

    for (const Report::PreviewButton& b : m_report->previewButtons()) {
        m_toolBar->addSeparator();
        // Copied, since the action's lambda is called long after the loop's b is gone.
        auto handler = b.handler;
        QAction* a = m_toolBar->addAction(b.caption, this, [this, handler] {
            // The handler may reload the report, which frees the pages shown:
            // nothing paints them meanwhile, and the preview shows the pages
            // the report has afterwards.
            m_view->show(nullptr, 0, m_zoom, nullptr);
            m_thumbModel->setReport(nullptr);
            if (handler)
                handler();
            // A handler that left the report unprepared needs the pages built again; otherwise
            // rebuild() just binds to those the report has now. Either way the pointers cleared
            // above are set again.
            if (!m_report->isPrepared())
                refresh();
            else
                rebuild();
        });
        a->setEnabled(b.enabled);
    }
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("Kapat"), this, [this] { setModalResult(vn::ui::mrClose); });

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_thumbs = new QListView(split);
    m_thumbs->setViewMode(QListView::IconMode);
    m_thumbs->setFlow(QListView::TopToBottom);
    m_thumbs->setWrapping(false);
    m_thumbs->setMovement(QListView::Static);
    m_thumbs->setIconSize(QSize(110, 160));
    m_thumbs->setSpacing(6);
    m_thumbs->setUniformItemSizes(true);
    m_thumbs->setMinimumWidth(150);
    m_thumbs->setMaximumWidth(180);
    m_thumbModel = new ThumbnailModel(m_thumbs);
    m_thumbs->setModel(m_thumbModel);
    // clicked comes from the user alone. updatePageView() also moves the current index, and a
    // signal for that would call back into goToPage.
    connect(m_thumbs, &QListView::clicked, this, [this](const QModelIndex& i) { goToPage(i.row()); });

    m_scroll = new QScrollArea(split);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    split->addWidget(m_thumbs);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    addKey(Qt::Key_Escape, [this] { setModalResult(vn::ui::mrClose); });
    addKey(Qt::Key_PageDown, [this] { goToPage(m_page + 1); });
    addKey(Qt::Key_PageUp, [this] { goToPage(m_page - 1); });
    addKey(Qt::CTRL | Qt::Key_F, [this] { m_findEdit->setFocus(); });

    askSavePath = [this](const QString& caption, const QString& filter, const QString& suggested) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };
    printHook = [this](Report& r) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QSizeF(r.prepared().page.pageWidth(), r.prepared().page.pageHeight()),
                                      QPageSize::Millimeter));
        printer.setFromTo(1, r.pageCount());
        QPrintDialog dlg(&printer, this);
        dlg.setMinMax(1, r.pageCount());
        // A cancelled dialog counts as success; false would make BTNYazdirClick report an error.
        if (dlg.exec() != QDialog::Accepted)
            return true;
        return r.print(&printer);
    };
    // Last, because it reaches through applyFit() and updatePageView() to the view, label,
    // thumbnails and scroll area made above.
    rebuild();
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::pageCount() const { return m_report->prepared().pageCount(); }

void PreviewWindow::FormShow() { applyFit(); }

void PreviewWindow::resizeEvent(QResizeEvent* e)
{
    vn::ui::Form::resizeEvent(e);
    // A fitted zoom depends on the viewport, so it is worked out again on each resize; with
    // Fit::None the zoom stays as it was.
    applyFit();
}

void PreviewWindow::rebuild()
{
    // The match points into the earlier pages and must go before the view is drawn again. Clearing
    // m_matchPage also makes the next find() start from the shown page.
    m_match = nullptr;
    m_matchPage = -1;
    m_matchIndex = -1;
    m_thumbModel->setReport(&m_report->prepared());
    // Keeps the reader's place where it can: index 7 in a report that now has 3 pages becomes 2.
    // The inner max keeps the bounds in order for an empty report.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    applyFit();
}

void PreviewWindow::applyFit()
{
    const PreparedReport& r = m_report->prepared();
    if (m_fit != Fit::None && m_scroll) {
        const QSize avail = m_scroll->viewport()->size() - QSize(30, 30);
        const double zw = avail.width() / (r.page.pageWidth() * kScreenPxPerMm);
        const double zh = avail.height() / (r.page.pageHeight() * kScreenPxPerMm);
        // Fitting the whole page takes the tighter side: with 0.9 by width and 0.6 by height the
        // zoom is 0.6. The lower limit also catches a viewport under 30 px, whose ratio is
        // negative.
        m_zoom = std::clamp(m_fit == Fit::Width ? zw : std::min(zw, zh), 0.1, 8.0);
    }
    updatePageView();
}

void PreviewWindow::updatePageView()
{
    // The highlight goes along only while its own page is shown; the match itself survives paging
    // away and is marked again on return.
    m_view->show(&m_report->prepared(), m_page, m_zoom, m_matchPage == m_page ? m_match : nullptr);
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(pageCount() ? m_page + 1 : 0).arg(pageCount()));
    if (m_thumbs->model() && m_page < m_thumbModel->rowCount())
        m_thumbs->setCurrentIndex(m_thumbModel->index(m_page));
}

void PreviewWindow::setZoom(double factor)
{
    // Without this the next resize would fit the page again and undo the chosen zoom.
    m_fit = Fit::None;
    m_zoom = std::clamp(factor, 0.1, 8.0);
    updatePageView();
}

void PreviewWindow::setFit(Fit fit)
{
    m_fit = fit;
    applyFit();
}

void PreviewWindow::goToPage(int page)
{
    // An empty report has no valid index, and clamping to an upper bound of -1 is not allowed.
    // Otherwise the callers need no check of their own: the buttons pass m_page - 1 or m_page + 1
    // and stop at the ends.
    if (pageCount() == 0)
        return;
    m_page = std::clamp(page, 0, pageCount() - 1);
    updatePageView();
}

bool PreviewWindow::find(const QString& text)
{
    // Needle and item text are folded the same way, so they compare in one form; a blank needle
    // ends the search without touching the current match.
    const QString needle = vn::ui::turkishFold(text.trimmed());
    if (needle.isEmpty())
        return false;
    const PreparedReport& r = m_report->prepared();
    // Start after the current match, or at the top of the current page.
    int page = m_matchPage >= 0 ? m_matchPage : m_page;
    int index = m_matchPage >= 0 ? m_matchIndex + 1 : 0;
    const int total = r.pageCount();
    // The loop allows one step more than there are pages, so the first page can be visited twice:
    // from index on, and at the end from its top. With 3 pages and a start at page 1, item 4, the
    // order is page 1 from item 4, page 2, page 0, page 1 from item 0. A sole match is thus found
    // again on repeat.
    for (int step = 0; step <= total; ++step) {
        const int p = (page + step) % std::max(1, total);
        const auto& items = r.pages[p].items;
        for (int i = step == 0 ? index : 0; i < items.size(); ++i) {
            if (!items[i].text.isEmpty() && vn::ui::turkishFold(items[i].text).contains(needle)) {
                m_match = &items[i];
                m_matchPage = p;
                m_matchIndex = i;
                m_page = p;
                updatePageView();
                return true;
            }
        }
    }
    // m_matchIndex may keep its old value, as it is read only while m_matchPage is not negative.
    // The next search starts at the top of the current page.
    m_match = nullptr;
    m_matchPage = -1;
    updatePageView();
    vn::ui::Dialogs::message(QStringLiteral("Aranan metin bulunamadı: %1").arg(text.trimmed()));
    return false;
}

void PreviewWindow::refresh()
{
    m_report->invalidate();
    m_report->prepare();
    // Has to come last, as it takes the page count and pointers from the newly prepared report.
    rebuild();
}

bool PreviewWindow::exportTo(const QString& kind, const QString& path)
{
    vn::ui::WaitCursor wait;
    // Kinds are matched in lower case, so "PDF" works too; an unknown one gives false without any
    // export.
    const QString k = kind.toLower();
    if (k == QLatin1String("pdf"))
        return m_report->exportPdf(path, m_report->pdfInfo());
    if (k == QLatin1String("xlsx"))
        return m_report->exportXlsx(path);
    if (k == QLatin1String("csv"))
        return m_report->exportCsv(path);
    if (k == QLatin1String("html"))
        return m_report->exportHtml(path);
    if (k == QLatin1String("odt"))
        return m_report->exportOdt(path);
    if (k == QLatin1String("png"))
        return m_report->exportImages(path, "PNG");
    if (k == QLatin1String("jpeg"))
        return m_report->exportImages(path, "JPEG");
    if (k == QLatin1String("txt"))
        return m_report->exportText(path);
    return false;
}

void PreviewWindow::exportClicked(const QString& kind)
{
    static const QHash<QString, QString> filters = {
        {QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)")},       {QStringLiteral("xlsx"), QStringLiteral("Excel (*.xlsx)")},
        {QStringLiteral("csv"), QStringLiteral("CSV (*.csv)")},       {QStringLiteral("html"), QStringLiteral("HTML (*.html)")},
        {QStringLiteral("odt"), QStringLiteral("ODT (*.odt)")},       {QStringLiteral("png"), QStringLiteral("PNG (*.png)")},
        {QStringLiteral("jpeg"), QStringLiteral("JPEG (*.jpg)")},     {QStringLiteral("txt"), QStringLiteral("Metin (*.txt)")}};
    const QString ext = kind == QLatin1String("jpeg") ? QStringLiteral("jpg") : kind;
    // completeBaseName cuts just the last suffix: a report file "stok.liste.x" suggests
    // "stok.liste" plus the new one, and an unnamed report suggests "rapor".
    const QString base = m_report->fileName().isEmpty() ? QStringLiteral("rapor") : QFileInfo(m_report->fileName()).completeBaseName();
    const QString path = askSavePath ? askSavePath(QStringLiteral("Dışa Aktar"), filters.value(kind), base + QLatin1Char('.') + ext) : QString();
    if (path.isEmpty())
        return;
    if (!exportTo(kind, path))
        vn::ui::Dialogs::error(QStringLiteral("Dışa Aktar"), m_report->errorString());
}

void PreviewWindow::BTNYazdirClick()
{
    if (printHook && !printHook(*m_report))
        vn::ui::Dialogs::error(QStringLiteral("Yazdır"), m_report->errorString());
}

void PreviewWindow::BTNSayfaYapisiClick()
{
    auto* dlg = vn::ui::Form::create<PageSetupDialog>(m_report->templ().page, this);
    if (dlg->showModal() == vn::ui::mrOk) {
        // The page setup applies to this preview; the template file is the designer's.
        m_report->setPageSetup(dlg->pageSetup());
        refresh();
    }
    // The dialog's fields are read before it goes. It is deleted by hand since, as a child of this
    // window, it would otherwise stay until the window is destroyed.
    delete dlg;
}

void PreviewWindow::BTNEpostaClick()
{
    auto* dlg = vn::ui::Form::create<MailExportDialog>(m_report->mailSettings(), this);
    if (dlg->showModal() == vn::ui::mrOk) {
        vn::ui::WaitCursor wait;
        // settings() is the copy handed to the dialog, unchanged; only the message comes from the
        // user's input.
        if (m_report->exportMail(dlg->settings(), dlg->message(), m_report->pdfInfo()))
            vn::ui::Dialogs::message(QStringLiteral("E-posta gönderildi."));
        else
            vn::ui::Dialogs::error(QStringLiteral("E-posta"), m_report->errorString());
    }
    delete dlg;
}

}  // namespace vn::report
