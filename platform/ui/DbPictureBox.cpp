/*
 * Shows the picture whose path it is given, directly or from the bound field, and stays hidden
 * when nothing can be loaded.
 */
#include "platform/ui/DbPictureBox.h"

#include "platform/db/Dataset.h"

#include <QFileInfo>
#include <QPixmap>

namespace vn::ui {

DbPictureBox::DbPictureBox(QWidget* parent) : QLabel(parent), m_link(this, [this] { refresh(); })
{
    setScaledContents(true);
    hide();
}

QString DbPictureBox::showFile(const QString& path)
{
    // Everything is cleared first, so each early return leaves no old picture or path behind.
    hide();
    clear();
    m_file.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    QPixmap pm;
    if (!pm.load(path))
        return QString();
    setPixmap(pm);
    m_file = path;
    show();
    return path;
}

void DbPictureBox::refresh()
{
    if (!m_link.isBound())
        return;
    showFile(m_link.value().toString());
}

}  // namespace vn::ui
