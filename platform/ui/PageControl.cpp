/*
 * Keeps a tab bar and a stack of pages in step by index, and lets a tree of captions drive the
 * same pages. A click on a tab or on a side bar item ends in PageControl::setCurrentIndex(), whose
 * currentChanged signal makes an attached SideBar highlight the matching item. A SideBar needs
 * attach() before its clicks have any effect.
 */
#include "platform/ui/PageControl.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace vn::ui {

namespace {
// Holds an item's page index. Group rows have no value under this role, so isValid() tells items
// from groups.
constexpr int kPageRole = Qt::UserRole + 1;
}

PageControl::PageControl(QWidget* parent) : QWidget(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_tabs);
    lay->addWidget(m_stack, 1);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i != m_stack->currentIndex())
            setCurrentIndex(i);
    });
}

int PageControl::addPage(QWidget* page, const QString& caption)
{
    // The stack gets the page before the tab exists. The first tab makes the tab bar report index
    // 0, which the stack already shows, so the constructor's handler does nothing.
    const int i = m_stack->addWidget(page);
    m_tabs->addTab(caption);
    return i;
}

int PageControl::count() const
{
    return m_stack->count();
}

QWidget* PageControl::page(int index) const
{
    return m_stack->widget(index);
}

int PageControl::indexOf(QWidget* page) const
{
    return m_stack->indexOf(page);
}

int PageControl::currentIndex() const
{
    return m_stack->currentIndex();
}

void PageControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_stack->currentIndex())
        return;
    m_stack->setCurrentIndex(index);
    // The tab bar only follows here. Blocking its signals keeps a switch made from code from
    // coming back as if a tab had been clicked.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
    emit currentChanged(index);
}

void PageControl::setTabsVisible(bool on)
{
    m_tabs->setVisible(on);
}

bool PageControl::tabsVisible() const
{
    return !m_tabs->isHidden();
}

void PageControl::setTabVisible(int index, bool on)
{
    m_tabs->setTabVisible(index, on);
}

bool PageControl::isTabVisible(int index) const
{
    return m_tabs->isTabVisible(index);
}

void PageControl::setCaption(int index, const QString& caption)
{
    m_tabs->setTabText(index, caption);
}

SideBar::SideBar(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (m_pages && item && item->data(0, kPageRole).isValid())
            m_pages->setCurrentIndex(item->data(0, kPageRole).toInt());
    });
}

void SideBar::attach(PageControl* pages)
{
    m_pages = pages;
    connect(pages, &PageControl::currentChanged, this, &SideBar::pageShown);
}

void SideBar::addGroup(const QString& caption)
{
    m_group = new QTreeWidgetItem(this, {caption});
    QFont f = m_group->font(0);
    f.setBold(true);
    m_group->setFont(0, f);
    m_group->setFlags(Qt::ItemIsEnabled);
    m_group->setExpanded(true);
}

void SideBar::addItem(const QString& caption, int pageIndex)
{
    auto* it = m_group ? new QTreeWidgetItem(m_group, {caption}) : new QTreeWidgetItem(this, {caption});
    it->setData(0, kPageRole, pageIndex);
    if (m_group)
        m_group->setExpanded(true);
}

bool SideBar::activate(const QString& caption)
{
    // A group may have the same caption as an item, so the matches are searched for the first one
    // with a page index.
    const QList<QTreeWidgetItem*> found = findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* it : found) {
        if (it->data(0, kPageRole).isValid()) {
            setCurrentItem(it);
            emit itemClicked(it, 0);
            return true;
        }
    }
    return false;
}

void SideBar::pageShown(int index)
{
    QTreeWidgetItemIterator it(this);
    for (; *it; ++it)
        if ((*it)->data(0, kPageRole).isValid() && (*it)->data(0, kPageRole).toInt() == index) {
            // The highlight mirrors a page already shown, so listeners of the tree must not take
            // it for a choice of the user.
            const QSignalBlocker block(this);
            setCurrentItem(*it);
            return;
        }
}

}  // namespace vn::ui
