/*
 * Scripts a modal picker so that a test can choose a card or close the window. The script is
 * handed to ModalRunner, finds the list and buttons by object name, and ends by clicking a button
 * and returning the matching modal result. A card number of 0 stands for closing without a choice.
 * Missing controls are reported as test failures.
 */
#include "HizmetSecimSenaryosu.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vn::test {

namespace {

void hizmetDugme(vn::ui::Form& f, const char* ad)
{
    if (QPushButton* b = f.findChild<QPushButton*>(QLatin1String(ad)))
        b->click();
    else
        ADD_FAILURE() << "the service picker has no " << ad;
}

vn::ui::DataGrid* hizmetListesi(vn::ui::Form& f)
{
    for (const char* ad : {"cxStokListeBul1", "cxTServisKartList"})
        if (auto* liste = f.findChild<vn::ui::DataGrid*>(QLatin1String(ad)))
            return liste;
    ADD_FAILURE() << "the service picker has no list";
    return nullptr;
}

// Entries keep the dataset's row order, so an index in the result is also a row number. A missing
// or closed dataset, or no StokID column, gives an empty list.
QList<int> listelenen(vn::ui::DataGrid& liste)
{
    QList<int> l;
    vn::db::Dataset* ds = liste.dataset();
    if (!ds || !ds->isOpen())
        return l;
    const vn::db::Field* alan = ds->findField(QStringLiteral("StokID"));
    if (!alan)
        return l;
    for (int r = 0; r < ds->rowCount(); ++r)
        l << ds->valueAt(r, alan->index()).toInt();
    return l;
}

// The script writes through gorulen when the window is shown, so the caller's list must still
// exist then.
void senaryo(const QString& pencere, int stokID, QList<int>* gorulen)
{
    vn::ui::ModalRunner::script(pencere, [stokID, gorulen](vn::ui::Form& f) {
        auto* liste = hizmetListesi(f);
        if (liste && gorulen)
            *gorulen = listelenen(*liste);
        if (!liste || stokID == 0) {
            hizmetDugme(f, "BTNKapat");
            return static_cast<int>(vn::ui::mrCancel);
        }
        int satir = static_cast<int>(listelenen(*liste).indexOf(stokID));
        if (satir < 0) {
            if (auto* ara = f.findChild<QLineEdit*>(QStringLiteral("EdtAraBul"))) {
                ara->clear();
                hizmetDugme(f, "BTNStokBul");
                satir = static_cast<int>(listelenen(*liste).indexOf(stokID));
            }
        }
        if (satir < 0) {
            ADD_FAILURE() << "the service picker does not list card " << stokID;
            hizmetDugme(f, "BTNKapat");
            return static_cast<int>(vn::ui::mrCancel);
        }
        // Indexes start at 0 and record numbers at 1: a card at index 2 is record 3.
        liste->dataset()->setRecNo(satir + 1);
        hizmetDugme(f, "BTNSecimiUygula");
        return static_cast<int>(vn::ui::mrOk);
    });
}

}  // namespace

void hizmetSeciciKapat(QList<int>* gorulen, const QString& pencere)
{
    senaryo(pencere, 0, gorulen);
}

void hizmetSeciciSec(int stokID, QList<int>* gorulen, const QString& pencere)
{
    senaryo(pencere, stokID, gorulen);
}

}  // namespace vn::test
