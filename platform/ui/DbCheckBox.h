#pragma once

// A check box bound to a Boolean (0/1) field.
//   CBVadeUyariVer->bind(AdoHareketCH, QStringLiteral("VadeUyariVer"));

#include "platform/ui/FieldLink.h"

#include <QCheckBox>

namespace vn::ui {

class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }
    void refresh();

protected:
    void nextCheckState() override;

private:
    FieldLink m_link;
};

}  // namespace vn::ui
