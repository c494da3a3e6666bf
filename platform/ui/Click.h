#pragma once

// Clicks on widgets that have no clicked signal of their own (labels,
// pictures): the action runs when the left button is released over the
// widget that it was pressed on, while the widget is enabled.
//
//   vn::ui::onClick(LBLKapat, [this] { LBKapatClick(); }, this);
//
// With a context object the action is dropped once the context is
// destroyed, as a signal connection with a context would be.

#include <functional>

class QObject;
class QWidget;

namespace vn::ui {

void onClick(QWidget* widget, std::function<void()> action, QObject* context = nullptr);

}  // namespace vn::ui
