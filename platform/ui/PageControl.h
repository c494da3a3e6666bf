#pragma once

// Pages with tabs. The tabs can be hidden (all of them, or one page's) and
// the pages driven from code or from a SideBar.
//   pages->addPage(TabGenel, QStringLiteral("Genel"));
//   pages->setTabsVisible(false);
//   sideBar->attach(pages);
//   sideBar->addGroup(QStringLiteral("Genel"));
//   sideBar->addItem(QStringLiteral("Genel Ayarlar"), 0);

#include <QTreeWidget>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace vn::ui {

class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int addPage(QWidget* page, const QString& caption);
    int count() const;
    QWidget* page(int index) const;
    int indexOf(QWidget* page) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    void setCurrentPage(QWidget* page) { setCurrentIndex(indexOf(page)); }

    void setTabsVisible(bool on);
    bool tabsVisible() const;
    // A page whose tab is hidden stays reachable from code and the side bar.
    void setTabVisible(int index, bool on);
    bool isTabVisible(int index) const;
    void setCaption(int index, const QString& caption);
    QTabBar* tabBar() const { return m_tabs; }

signals:
    void currentChanged(int index);

private:
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
};

// A navigation list: groups with items, each item showing one page.
class SideBar : public QTreeWidget {
    Q_OBJECT
public:
    explicit SideBar(QWidget* parent = nullptr);
    void attach(PageControl* pages);
    void addGroup(const QString& caption);
    void addItem(const QString& caption, int pageIndex);
    // The item's click as the user makes it.
    bool activate(const QString& caption);

private:
    void pageShown(int index);
    PageControl* m_pages = nullptr;
    QTreeWidgetItem* m_group = nullptr;
};

}  // namespace vn::ui
