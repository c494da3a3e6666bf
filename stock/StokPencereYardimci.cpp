#include "stock/StokPencereYardimci.h"

#include "core/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QScreen>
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

}  // namespace StokPencere
