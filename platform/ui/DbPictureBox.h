#pragma once

// A picture shown stretched from a file; hidden when the file is missing or
// not a picture. Bound, the field holds the file's path.
//   QString shown = ImgResim->showFile(path);   // path, or empty when hidden
//   ImgResim->bind(AdoKayit, QStringLiteral("ResimYolu"));

#include "platform/ui/FieldLink.h"

#include <QLabel>

namespace vn::ui {

class DbPictureBox : public QLabel {
    Q_OBJECT
public:
    explicit DbPictureBox(QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }

    QString showFile(const QString& path);
    QString file() const { return m_file; }
    void refresh();

private:
    FieldLink m_link;
    QString m_file;
};

}  // namespace vn::ui
