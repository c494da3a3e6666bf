#pragma once

// The event log of the active company and period (TabloOnEki +
// "userLog_sirket"): the staff windows and the staff-card delete write their
// events through fnkLogKaydet; "Log Listele" lists the table, newest first.
// No menu shows the window.
//
//   TfrmLogIslem::fnkLogKaydet(kullaniciID, QStringLiteral("PERS_SIL"), metin, QStringLiteral("chKart"), cariID);
//
// Writing needs no window: the table is the one of the prefix at the time of
// the call, so after a change of company or period the events go to the new
// table. A failure shows the error window; the caller's own change stays.

#include "platform/ui/Form.h"

#include <QString>

class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TfrmLogIslem : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmLogIslem(QWidget* parent = nullptr);

    QPushButton* btnLogListele = nullptr;  // "Log Listele"
    vn::ui::DataGrid* cxGridLog = nullptr;
    vn::db::Dataset* AdoLogList = nullptr;  // read only

    // Fills the grid from the active prefix's table, newest first.
    void btnLogListeleClick();

    // Appends one event with the local date and time; returns its logID, 0
    // when it could not be written. Aciklama is cut to the column's 225
    // characters rather than losing the event.
    static int fnkLogKaydet(int userID, const QString& OlayKodu, const QString& Aciklama, const QString& TabloAdi,
                            int TabloKayitID);

};

extern TfrmLogIslem* frmLogIslem;
