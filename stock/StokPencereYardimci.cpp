#include "stock/StokPencereYardimci.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QScreen>
#include <QWidget>

namespace StokPencere {

bool kartAc(vn::db::Dataset& ds, const vn::db::Query& q)
{
    ds.close();
    ds.setReadOnly(true);
    ds.setQuery(q);
    return FonkDB && SonucGoster(FonkDB->fnkAdoAktif(ds)) && !ds.isEmpty();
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
