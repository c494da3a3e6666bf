#pragma once

// The browser window "Velkora Web İşlemleri": one page of the maker's web
// site in the embedded browser, with an address row, a history of visited
// addresses, print and preview, status text and progress. Pages are opened
// through WebSayfa (core/ui/WebSayfa.h), which shows the window maximised and
// modally; the help window TFrmExpYardim is the same window.
//
// History: HistoryList with the position HistoryIndex (-1 when empty).
// Before every navigation (a call of Git, a link followed in the page) an
// address already listed only moves HistoryIndex to it; a new one drops the
// entries after HistoryIndex and is appended. UpdateCombo asks the next
// navigation to put its address at the top of the address list URLs.
// Alt+Left and Alt+Right press "Geri" and "İleri" when they are enabled.

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vn::ui {
class WebBrowser;
}

class TFrmExplorer : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmExplorer(QWidget* parent = nullptr);

    QLabel* LBLBaslik = nullptr;         // the header line in capitals
    QFrame* PNLAdres = nullptr;          // the address row, hidden on every showing
    QComboBox* URLs = nullptr;           // the addresses, hint "URL"
    QTabWidget* TBSayfa = nullptr;       // one tab; its caption is the page title
    vn::ui::WebBrowser* WebBrowser1 = nullptr;
    QLabel* LBLStatus = nullptr;
    QProgressBar* SayacWeb = nullptr;
    QFrame* PNLAnaButton = nullptr;      // the toolbar
    QPushButton* BTNOnizleme = nullptr;  // "Önizleme"
    QPushButton* BTNGeri = nullptr;      // "Geri"
    QPushButton* BTNIleri = nullptr;     // "İleri"
    QPushButton* BTNYenile = nullptr;    // "Yenile"
    QPushButton* BTNDurdur = nullptr;    // "Durdur"
    QPushButton* BTNKapat = nullptr;     // "  Kapat  "
    QPushButton* BTNYazdir = nullptr;    // " Yazdır "
    QMenu* PopupWeb = nullptr;           // the page's context menu

    QStringList HistoryList;
    int HistoryIndex = -1;
    bool UpdateCombo = false;

    // Goes to an address: it becomes the text of URLs, then as URLsGit.
    void Git(const QString& adres);
    // Goes to the address in URLs (UpdateCombo := true). Enter in URLs and
    // choosing one of its entries do this.
    void URLsGit();
    // The history step before a navigation to the address.
    void BeforeNavigate(const QString& adres);

    void BTNGeriClick();
    void BTNIleriClick();
    void BTNYenileClick();
    void BTNDurdurClick();
    void BTNYazdirClick();
    void BTNOnizlemeClick();
    void BTNKapatClick();

    // The browser's events.
    void WebBrowser1StatusTextChange(const QString& text);
    void WebBrowser1TitleChange(const QString& title);
    void WebBrowser1ProgressChange(int percent);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void dugmeleriGuncelle();
};

extern TFrmExplorer* FrmExplorer;
