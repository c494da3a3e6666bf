/*
 * Pushes a wait cursor onto Qt's override stack and pops it on destruction, if a QGuiApplication
 * existed at construction.
 */
#include "platform/sys/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vn::sys {

WaitCursor::WaitCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace vn::sys
