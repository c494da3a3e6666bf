#include "stock/StokPencereYardimci.h"

#include "core/FonkDB.h"
#include "core/ui/ListeSecimIzleyici.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QScreen>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>

namespace StokPencere {

TSonuc kartAc(const TBaglam& b, vn::db::Dataset& ds, const vn::db::Query& q)
{
    ds.close();
    ds.setReadOnly(true);
    ds.setQuery(q);
    return TFonkDB::Ac(b, ds);
}

void sagAltaYerlestir(QWidget* w, int sagdan, int alttan)
{
    const QScreen* ekran = w->screen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    w->adjustSize();
    w->move(alan.right() - w->frameGeometry().width() - sagdan, alan.bottom() - w->frameGeometry().height() - alttan);
}

void sekmeSirasi(std::initializer_list<QWidget*> sira)
{
    // A compound control by the control that takes its focus (a grid's view,
    // a date box's edit), a group of buttons by its buttons: the order is
    // set between the widgets that receive Tab.
    QList<QWidget*> duz;
    for (QWidget* w : sira) {
        if (QWidget* vekil = w->focusProxy())
            duz << vekil;
        else if (w->focusPolicy() == Qt::NoFocus) {
            for (QWidget* c : w->findChildren<QWidget*>())
                if (c->focusPolicy() & Qt::TabFocus)
                    duz << c;
        } else
            duz << w;
    }
    for (int i = 1; i < duz.size(); ++i)
        QWidget::setTabOrder(duz[i - 1], duz[i]);
}

void depoListesiIzle(vn::ui::DataGrid* liste, std::function<void()> degisti)
{
    ListeSecimiIzle(liste, std::move(degisti));
}

}  // namespace StokPencere
