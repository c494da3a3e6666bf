#pragma once

// "Tamir Bakım": the window that makes the settings file VNuvesta.fdb of the
// program folder with its table VNuvestaAyar. The main window creates it,
// never shows it, and presses btnCreateACC at every start; an existing file
// is not opened or changed.

#include "platform/ui/Form.h"

#include <QString>

class TfrmDBCreateACC : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmDBCreateACC(QWidget* parent = nullptr);
    ~TfrmDBCreateACC() override;

    // Creates the settings file when it is missing (the program folder too).
    // True when the file exists afterwards; the reason of a failure is in
    // sonHata().
    bool btnCreateACC();
    const QString& sonHata() const { return m_sonHata; }

private:
    QString m_sonHata;
};

extern TfrmDBCreateACC* frmDBCreateACC;
