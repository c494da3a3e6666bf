/*
 * Drives the account picker window by scripts registered with ModalRunner, which run when the
 * window is shown. Both selecting calls pass through senaryo: its script gathers the ids it needs,
 * has listele bring them into the grid, ticks and focuses the rows that satir finds, and presses
 * the apply button. Controls are looked up by object name, and a missing one is reported as a test
 * failure.
 */
#include "CariSecimSenaryosu.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vn::test {

namespace {

template <class T>
T* parca(vn::ui::Form& f, const char* ad)
{
    T* w = f.findChild<T*>(QLatin1String(ad));
    if (!w)
        ADD_FAILURE() << "the account picker has no " << ad;
    return w;
}

void dugme(vn::ui::Form& f, const char* ad)
{
    if (QPushButton* b = parca<QPushButton>(f, ad))
        b->click();
}

// The card's row in the list, -1 when the list does not hold it.
int satir(vn::ui::DataGrid& liste, int cariID)
{
    vn::db::Dataset* ds = liste.dataset();
    if (!ds || !ds->isOpen())
        return -1;
    const vn::db::Field* alan = ds->findField(QStringLiteral("CariID"));
    if (!alan)
        return -1;
    for (int r = 0; r < ds->rowCount(); ++r)
        if (ds->valueAt(r, alan->index()).toInt() == cariID)
            return r;
    return -1;
}

// Brings the cards into the list, searching as a user would.
bool listele(vn::ui::Form& f, vn::ui::DataGrid& liste, const QList<int>& kartlar)
{
    // Evaluated again after every search step, since each step can change which rows the grid
    // holds.
    const auto hepsi = [&] {
        for (int id : kartlar)
            if (satir(liste, id) < 0)
                return false;
        return true;
    };
    if (hepsi())
        return true;
    if (QLineEdit* ara = parca<QLineEdit>(f, "EdtAraBul")) {
        ara->clear();
        dugme(f, "btnCariBul");
    }
    if (hepsi())
        return true;
    if (auto* kimler = parca<vn::ui::DbRadioGroup>(f, "RDKimler")) {
        kimler->setItemIndex(1);  // searches again
        if (hepsi())
            return true;
    }
    for (int id : kartlar)
        if (satir(liste, id) < 0)
            ADD_FAILURE() << "the account picker does not list card " << id;
    return false;
}

void senaryo(const QString& pencere, const QList<int>& isaretli, int odak)
{
    // The ids are captured by value because the script runs after senaryo has returned.
    vn::ui::ModalRunner::script(pencere, [isaretli, odak](vn::ui::Form& f) {
        auto* liste = parca<vn::ui::DataGrid>(f, "cxCariKartSec1");
        QList<int> kartlar = isaretli;
        // The focused card must be listed too, so it joins the checked ones; with nothing to check
        // it is the sole card searched for.
        kartlar << odak;
        if (!liste || !listele(f, *liste, kartlar)) {
            dugme(f, "BTNKapat");
            return static_cast<int>(vn::ui::mrCancel);
        }
        for (int id : isaretli)
            liste->setChecked(satir(*liste, id), true);
        // satir counts rows from 0 and setRecNo from 1, so a card in row 0 becomes record 1.
        liste->dataset()->setRecNo(satir(*liste, odak) + 1);
        dugme(f, "BTNSecimiUygula");
        return static_cast<int>(vn::ui::mrOk);
    });
}

}  // namespace

void cariSeciciKapat(const QString& pencere)
{
    vn::ui::ModalRunner::script(pencere, [](vn::ui::Form& f) {
        dugme(f, "BTNKapat");
        return static_cast<int>(vn::ui::mrCancel);
    });
}

void cariSeciciSec(int cariID, const QString& pencere)
{
    senaryo(pencere, {}, cariID);
}

void cariSeciciIsaretle(const QList<int>& isaretli, int odak, const QString& pencere)
{
    senaryo(pencere, isaretli, odak);
}

}  // namespace vn::test
