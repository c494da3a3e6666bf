/*
 * Runs an embedded browser with a history of its own instead of the browser's. The toolbar,
 * context menu, keys and address box lead to the same slots, and page changes meet in
 * BeforeNavigate, which keeps HistoryList, HistoryIndex, the URLs box and the two step buttons in
 * agreement. A navigation started here passes through it twice: once from URLsGit and again when
 * the browser reports the new address. The second pass finds the address already listed and adds
 * nothing.
 */
#include "core/ui/FrmExplorer.h"

#include "platform/ui/WebBrowser.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmExplorer* FrmExplorer = nullptr;

TFrmExplorer::TFrmExplorer(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmExplorer"));
    setWindowTitle(QStringLiteral("Velkora Web İşlemleri"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(900, 640);

    LBLBaslik = vn::ui::named<QLabel>(this, "LBLBaslik", QStringLiteral("VELKORA WEB İŞLEMLERİ"));
    QFont kalin = LBLBaslik->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.3);
    LBLBaslik->setFont(kalin);

    PNLAdres = vn::ui::named<QFrame>(this, "PNLAdres");
    URLs = vn::ui::named<QComboBox>(PNLAdres, "URLs");
    URLs->setEditable(true);
    // BeforeNavigate maintains the list itself. With another insert policy Enter would also add
    // the text as typed, beside the completed address.
    URLs->setInsertPolicy(QComboBox::NoInsert);
    URLs->setToolTip(QStringLiteral("URL"));
    auto* adres = new QHBoxLayout(PNLAdres);
    adres->setContentsMargins(0, 0, 0, 0);
    adres->addWidget(new QLabel(QStringLiteral("  Adres  :"), PNLAdres));
    adres->addWidget(URLs, 1);

    PNLAnaButton = vn::ui::named<QFrame>(this, "PNLAnaButton");
    BTNOnizleme = vn::ui::named<QPushButton>(PNLAnaButton, "BTNOnizleme", QStringLiteral("Önizleme"));
    BTNGeri = vn::ui::named<QPushButton>(PNLAnaButton, "BTNGeri", QStringLiteral("Geri"));
    BTNIleri = vn::ui::named<QPushButton>(PNLAnaButton, "BTNIleri", QStringLiteral("İleri"));
    BTNYenile = vn::ui::named<QPushButton>(PNLAnaButton, "BTNYenile", QStringLiteral("Yenile"));
    BTNDurdur = vn::ui::named<QPushButton>(PNLAnaButton, "BTNDurdur", QStringLiteral("Durdur"));
    BTNYazdir = vn::ui::named<QPushButton>(PNLAnaButton, "BTNYazdir", QStringLiteral(" Yazdır "));
    BTNKapat = vn::ui::named<QPushButton>(PNLAnaButton, "BTNKapat", QStringLiteral("  Kapat  "));
    auto* arac = new QHBoxLayout(PNLAnaButton);
    arac->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {BTNOnizleme, BTNGeri, BTNIleri, BTNYenile, BTNDurdur, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    TBSayfa = vn::ui::named<QTabWidget>(this, "TBSayfa");
    WebBrowser1 = vn::ui::named<vn::ui::WebBrowser>(TBSayfa, "WebBrowser1");
    TBSayfa->addTab(WebBrowser1, QString());

    LBLStatus = vn::ui::named<QLabel>(this, "LBLStatus");
    SayacWeb = vn::ui::named<QProgressBar>(this, "SayacWeb");
    SayacWeb->setRange(0, 100);
    SayacWeb->setValue(0);
    SayacWeb->setMaximumWidth(200);
    auto* durum = new QHBoxLayout;
    durum->addWidget(LBLStatus, 1);
    durum->addWidget(SayacWeb);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(LBLBaslik);
    ana->addWidget(PNLAnaButton);
    ana->addWidget(PNLAdres);
    ana->addWidget(TBSayfa, 1);
    ana->addLayout(durum);

    PopupWeb = new QMenu(this);
    PopupWeb->setObjectName(QStringLiteral("PopupWeb"));
    PopupWeb->addAction(QStringLiteral("Geri"), this, &TFrmExplorer::BTNGeriClick);
    PopupWeb->addAction(QStringLiteral("İleri"), this, &TFrmExplorer::BTNIleriClick);
    PopupWeb->addAction(QStringLiteral("Yenile"), this, &TFrmExplorer::BTNYenileClick);
    PopupWeb->addAction(QStringLiteral("Yazdır"), this, &TFrmExplorer::BTNYazdirClick);
    PopupWeb->addAction(QStringLiteral("Önizleme"), this, &TFrmExplorer::BTNOnizlemeClick);

    connect(BTNOnizleme, &QPushButton::clicked, this, &TFrmExplorer::BTNOnizlemeClick);
    connect(BTNGeri, &QPushButton::clicked, this, &TFrmExplorer::BTNGeriClick);
    connect(BTNIleri, &QPushButton::clicked, this, &TFrmExplorer::BTNIleriClick);
    connect(BTNYenile, &QPushButton::clicked, this, &TFrmExplorer::BTNYenileClick);
    connect(BTNDurdur, &QPushButton::clicked, this, &TFrmExplorer::BTNDurdurClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmExplorer::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmExplorer::BTNKapatClick);
    connect(URLs->lineEdit(), &QLineEdit::returnPressed, this, &TFrmExplorer::URLsGit);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex call in
    // BeforeNavigate does not start another navigation.
    connect(URLs, &QComboBox::activated, this, [this] { URLsGit(); });
    vn::ui::Form::keepEnter(URLs);

    // UpdateCombo is false for a followed link, so its address enters the history and the edit
    // text but not the drop-down list.
    connect(WebBrowser1, &vn::ui::WebBrowser::urlChanged, this, [this](const QUrl& u) {
        // A link followed in the page is a navigation too.
        if (!u.isEmpty() && u.toString() != QLatin1String("about:blank"))
            BeforeNavigate(u.toString());
    });
    connect(WebBrowser1, &vn::ui::WebBrowser::titleChanged, this, &TFrmExplorer::WebBrowser1TitleChange);
    connect(WebBrowser1, &vn::ui::WebBrowser::statusTextChanged, this, &TFrmExplorer::WebBrowser1StatusTextChange);
    connect(WebBrowser1, &vn::ui::WebBrowser::loadProgress, this, &TFrmExplorer::WebBrowser1ProgressChange);
    // The stop icon is on the button only while a page loads; loadFinished takes it off again.
    connect(WebBrowser1, &vn::ui::WebBrowser::loadStarted, this, [this] {
        BTNDurdur->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    });
    connect(WebBrowser1, &vn::ui::WebBrowser::loadFinished, this, [this] { BTNDurdur->setIcon(QIcon()); });
    connect(WebBrowser1, &vn::ui::WebBrowser::contextMenuRequested, this,
            [this](const QPoint& p) { PopupWeb->popup(p); });

    addKey(QKeyCombination(Qt::AltModifier, Qt::Key_Left), [this] {
        if (BTNGeri->isEnabled())
            BTNGeriClick();
    }, vn::ui::KeyPolicy::Exact);
    addKey(QKeyCombination(Qt::AltModifier, Qt::Key_Right), [this] {
        if (BTNIleri->isEnabled())
            BTNIleriClick();
    }, vn::ui::KeyPolicy::Exact);
    // The history is still empty here, so both step buttons start disabled.
    dugmeleriGuncelle();
}

void TFrmExplorer::FormShow()
{
    // URLs keeps its text while the row is hidden; Git and "Yenile" still work through it.
    PNLAdres->setVisible(false);
}

void TFrmExplorer::FormClose()
{
    WebBrowser1->stop();
}

void TFrmExplorer::Git(const QString& adres)
{
    URLs->setEditText(adres);
    URLsGit();
}

void TFrmExplorer::URLsGit()
{
    // Blank text ends here, before the history or the page is touched.
    const QString metin = URLs->currentText().trimmed();
    if (metin.isEmpty())
        return;
    // Completes typed text to a full URL, for example by adding a missing scheme. The history then
    // holds the same written form that urlChanged later reports, which lets the second pass match
    // it.
    const QUrl url = QUrl::fromUserInput(metin);
    // Must be set before BeforeNavigate, which uses the flag once and clears it.
    UpdateCombo = true;
    BeforeNavigate(url.toString());
    WebBrowser1->navigate(url);
}

void TFrmExplorer::BeforeNavigate(const QString& adres)
{
    // An address has at most one entry. With A, B, C, D and the position on B, going to D only
    // moves HistoryIndex from 1 to 3, and C stays listed.
    const int i = HistoryList.indexOf(adres);
    if (i >= 0) {
        HistoryIndex = i;
    } else {
        // A new address replaces the forward part. With A, B, C, D at index 1, going to E erases C
        // and D, appends E and leaves A, B, E at index 2. At the last entry there is nothing to
        // erase.
        if (HistoryIndex >= 0 && HistoryIndex < HistoryList.size() - 1)
            HistoryList.erase(HistoryList.begin() + HistoryIndex + 1, HistoryList.end());
        HistoryList.append(adres);
        HistoryIndex = int(HistoryList.size()) - 1;
    }
    if (UpdateCombo) {
        UpdateCombo = false;
        // Removing an equal entry before the insert moves the address to the top without listing
        // it twice. Case counts, as the paths of two URLs may differ in nothing else.
        const int j = URLs->findText(adres, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (j >= 0)
            URLs->removeItem(j);
        URLs->insertItem(0, adres);
    }
    // For an address missing from the list findText gives -1, which clears the edit text. The text
    // must therefore be set after the index.
    URLs->setCurrentIndex(URLs->findText(adres, Qt::MatchExactly | Qt::MatchCaseSensitive));
    URLs->setEditText(adres);
    dugmeleriGuncelle();
}

void TFrmExplorer::dugmeleriGuncelle()
{
    // With three entries, index 0 enables only "İleri", index 1 both buttons and index 2 only
    // "Geri".
    BTNGeri->setEnabled(!HistoryList.isEmpty() && HistoryIndex > 0);
    BTNIleri->setEnabled(!HistoryList.isEmpty() && HistoryIndex < HistoryList.size() - 1);
}

void TFrmExplorer::BTNGeriClick()
{
    // The context menu calls this slot without looking at the button's state, so the position is
    // checked here as well.
    if (HistoryIndex <= 0 || HistoryIndex > HistoryList.size())
        return;
    // The entry is already listed, so BeforeNavigate only moves the position back and keeps the
    // forward entries. At index 2, Git gets entry 1 and HistoryIndex becomes 1.
    Git(HistoryList.at(HistoryIndex - 1));
}

void TFrmExplorer::BTNIleriClick()
{
    if (HistoryIndex < 0 || HistoryIndex >= HistoryList.size() - 1)
        return;
    Git(HistoryList.at(HistoryIndex + 1));
}

void TFrmExplorer::BTNYenileClick()
{
    // Navigates again to whatever text URLs holds, rather than asking the browser to reload.
    // BeforeNavigate keeps that text on the page's address.
    URLsGit();
}

void TFrmExplorer::BTNDurdurClick()
{
    WebBrowser1->stop();
}

void TFrmExplorer::BTNYazdirClick()
{
    WebBrowser1->printWithDialog();
}

void TFrmExplorer::BTNOnizlemeClick()
{
    WebBrowser1->printPreview();
}

void TFrmExplorer::BTNKapatClick()
{
    closeWithResult(vn::ui::mrClose);
}

void TFrmExplorer::WebBrowser1StatusTextChange(const QString& text)
{
    // Keeps the end of a long text: of 80 characters the last 50 are shown. The dots are put in
    // front even when nothing was cut.
    LBLStatus->setText(QStringLiteral("..") + text.right(50));
}

void TFrmExplorer::WebBrowser1TitleChange(const QString& title)
{
    // Here the beginning is kept, and the dots always follow: "Ana" becomes "Ana...".
    TBSayfa->setTabText(0, title.left(50) + QStringLiteral("..."));
}

void TFrmExplorer::WebBrowser1ProgressChange(int percent)
{
    // QProgressBar ignores a value outside its range and would keep the old one; bounded, -1 shows
    // as 0.
    SayacWeb->setValue(qBound(0, percent, 100));
}
