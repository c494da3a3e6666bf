#pragma once

// A small window used only by the tests of the window platform: a grid and
// data-aware controls over one table, a lookup over a second one.

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbPictureBox.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Form.h"

namespace vn::test {

// Creates the sample tables (Ornek, Sehir) on either engine.
void createSampleTables(vn::db::Connection& db);
// Adds `count` generated rows to Ornek (bound values, one transaction).
void fillSampleRows(vn::db::Connection& db, int count);

class SampleWindow : public vn::ui::Form {
    Q_OBJECT
public:
    explicit SampleWindow(vn::db::Connection* db, QWidget* parent = nullptr);

    vn::db::Dataset* rows;    // Select * From Ornek
    vn::db::Dataset* cities;  // Select * From Sehir
    vn::ui::DataGrid* grid;
    vn::ui::DbEdit* edtUnvan;
    vn::ui::DbAmountEdit* edtTutar;
    vn::ui::DbDateEdit* edtTarih;
    vn::ui::DbCheckBox* cbAktif;
    vn::ui::DbRadioGroup* rdTur;
    vn::ui::DbLookupCombo* lcbSehir;
    vn::ui::DbMemo* memoNotlar;
    vn::ui::DbPictureBox* imgResim;
    int saves = 0;

    bool openAll(const QString& where = QString());

protected:
    void FormShow() override;
};

}  // namespace vn::test
