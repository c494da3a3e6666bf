/*
 * Shows one page of a stack at a time under its title and hint, with the four buttons below.
 * Changes asked for by the buttons and by code both run through go(), which checks the range, may
 * ask the hook, and then brings header and buttons in line with the page. Titles and hints sit in
 * a list beside the stack; both must keep the same order, since one index reads both.
 */
#include "platform/ui/Wizard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vn::ui {

Wizard::Wizard(QWidget* parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_title(new QLabel(this)), m_hint(new QLabel(this)),
      m_back(new QPushButton(QStringLiteral("< Geri"), this)), m_next(new QPushButton(QStringLiteral("İleri >"), this)),
      m_finish(new QPushButton(QStringLiteral("Bitir"), this)), m_cancel(new QPushButton(QStringLiteral("İptal"), this))
{
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_title->setFont(bold);
    m_hint->setWordWrap(true);
    auto* header = new QVBoxLayout;
    header->addWidget(m_title);
    header->addWidget(m_hint);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_back, m_next, m_finish, m_cancel}) {
        // In a dialog, an auto-default button would take the Enter key pressed in a page's field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(header);
    lay->addWidget(m_stack, 1);
    lay->addWidget(line);
    lay->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, &Wizard::back);
    connect(m_next, &QPushButton::clicked, this, &Wizard::next);
    connect(m_finish, &QPushButton::clicked, this, &Wizard::finishClicked);
    connect(m_cancel, &QPushButton::clicked, this, &Wizard::cancelClicked);
    updateButtons();
}

int Wizard::addPage(QWidget* page, const QString& title, const QString& hint)
{
    // The texts go in first because go(0) below reads them. The stack makes its first page current
    // by itself, so that call only fills the header and emits no currentChanged.
    m_info << PageInfo{title, hint};
    const int i = m_stack->addWidget(page);
    if (i == 0)
        go(0, false);
    updateButtons();
    return i;
}

int Wizard::pageCount() const
{
    return m_stack->count();
}

QWidget* Wizard::page(int index) const
{
    return m_stack->widget(index);
}

int Wizard::currentIndex() const
{
    return m_stack->currentIndex();
}

void Wizard::setCurrentIndex(int index)
{
    go(index, false);
}

bool Wizard::next()
{
    const int from = currentIndex();
    if (from + 1 >= pageCount())
        return false;
    go(from + 1, true);
    // go() returns nothing, so a refusal by the hook shows only as an unchanged index.
    return currentIndex() != from;
}

bool Wizard::back()
{
    const int from = currentIndex();
    if (from <= 0)
        return false;
    go(from - 1, true);
    return currentIndex() != from;
}

void Wizard::go(int to, bool ask)
{
    if (to < 0 || to >= pageCount())
        return;
    const int from = currentIndex();
    // Asked before anything changes, so a refusal leaves page, header and buttons as they were.
    if (ask && to != from && m_hook && !m_hook(from, to))
        return;
    m_stack->setCurrentIndex(to);
    m_title->setText(m_info.value(to).title);
    m_hint->setText(m_info.value(to).hint);
    m_title->setVisible(!m_info.value(to).title.isEmpty());
    m_hint->setVisible(!m_info.value(to).hint.isEmpty());
    updateButtons();
    if (to != from)
        emit currentChanged(to);
}

void Wizard::updateButtons()
{
    const int i = currentIndex();
    m_back->setEnabled(i > 0);
    // Without pages the index is -1 and both buttons are off; on the last of three, 2 + 1 < 3
    // fails.
    m_next->setEnabled(i >= 0 && i + 1 < pageCount());
}

void Wizard::setBackText(const QString& t)
{
    m_back->setText(t);
}

void Wizard::setNextText(const QString& t)
{
    m_next->setText(t);
}

void Wizard::setFinishText(const QString& t)
{
    m_finish->setText(t);
}

void Wizard::setCancelText(const QString& t)
{
    m_cancel->setText(t);
}

}  // namespace vn::ui
