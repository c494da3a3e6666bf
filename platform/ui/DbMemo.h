#pragma once

// A multi-line text bound to a field (Enter makes a new line here).
//   MemoAciklama->bind(AdoKayit, QStringLiteral("Aciklama"));

#include "platform/ui/FieldLink.h"

#include <QPlainTextEdit>

namespace vn::ui {

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }
    void refresh();

private:
    FieldLink m_link;
    bool m_refreshing = false;
};

}  // namespace vn::ui
