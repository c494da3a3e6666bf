#pragma once

// The preview of a prepared report: page thumbnails, the page at a zoom,
// find, print, page setup, exports. Shown by Report::showPreview().
//
// The dialogs it opens for a file name or a printer go through the hooks
// below, so that tests (and callers with their own choosers) can replace them.
// Modal name for ModalRunner scripts: "PreviewWindow" (its page setup and
// e-mail dialogs: "PageSetupDialog", "MailExportDialog").

#include "platform/report/Report.h"
#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace vn::report {

class PageView;
class ThumbnailModel;

class PreviewWindow : public vn::ui::Form {
    Q_OBJECT
public:
    explicit PreviewWindow(Report* report, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    Report* report() const { return m_report; }

    // Zoom: a factor (1.0 = 100 %), or fit modes.
    enum class Fit { None, Width, Page };
    void setZoom(double factor);
    void setFit(Fit fit);
    double zoom() const { return m_zoom; }

    int pageCount() const;
    int currentPage() const { return m_page; }  // 0-based
    void goToPage(int page);

    // Finds the next text containing `text` (case-insensitive, Turkish
    // letters folded) after the current match; wraps around. False when none.
    bool find(const QString& text);
    // The item of the current match (null when none).
    const PreparedItem* currentMatch() const { return m_match; }

    // Prepares the report again (after data, template or page setup changed).
    void refresh();

    // Exports by kind: "pdf", "xlsx", "csv", "html", "odt", "png", "jpeg", "txt".
    bool exportTo(const QString& kind, const QString& path);

    // Tool bar actions, public so that a script can press them.
    void BTNYazdirClick();
    void BTNSayfaYapisiClick();
    void exportClicked(const QString& kind);
    void BTNEpostaClick();

    // Hooks: the save-file chooser (filter, suggested name) -> path or empty,
    // and the print step (true when printed or cancelled without error).
    std::function<QString(const QString& caption, const QString& filter, const QString& suggested)> askSavePath;
    std::function<bool(Report&)> printHook;

    QToolBar* toolBar() const { return m_toolBar; }

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    void updatePageView();
    void applyFit();

    Report* m_report;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLabel* m_pageLabel = nullptr;
    QListView* m_thumbs = nullptr;
    ThumbnailModel* m_thumbModel = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    double m_zoom = 1.0;
    Fit m_fit = Fit::Width;
    int m_page = 0;
    const PreparedItem* m_match = nullptr;
    int m_matchPage = -1;
    int m_matchIndex = -1;
};

}  // namespace vn::report
