/*
 * Declares the modal dialog that takes a PageSetup, shows it in its fields and hands back the
 * edited one through pageSetup().
 */
#pragma once

// Paper, orientation and margins of the previewed report.

#include "platform/report/Template.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace vn::report {

class PageSetupDialog : public vn::ui::Form {
    Q_OBJECT
public:
    explicit PageSetupDialog(const PageSetup& page, QWidget* parent = nullptr);

    PageSetup pageSetup() const;

    QComboBox* cbKagit = nullptr;
    QRadioButton* rbDikey = nullptr;
    QRadioButton* rbYatay = nullptr;
    QDoubleSpinBox* edSol = nullptr;
    QDoubleSpinBox* edUst = nullptr;
    QDoubleSpinBox* edSag = nullptr;
    QDoubleSpinBox* edAlt = nullptr;

private:
    // The setup as given; pageSetup() starts from it and leaves it unchanged.
    PageSetup m_page;
};

}  // namespace vn::report
