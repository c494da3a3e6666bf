#include "stock/StokPencereYardimci.h"

#include "core/FonkDB.h"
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

namespace {

class DepoListesiIzleyici : public QObject {
public:
    DepoListesiIzleyici(vn::ui::DataGrid* liste, std::function<void()> degisti)
        : QObject(liste), m_liste(liste), m_degisti(std::move(degisti))
    {
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat() && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
                m_degisti();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_degisti();
            break;
        case QEvent::Wheel: {
            // One warehouse per turn of the wheel, as the list's rows are few.
            const int dy = static_cast<QWheelEvent*>(e)->angleDelta().y();
            vn::db::Dataset* ds = m_liste->dataset();
            if (dy != 0 && ds && ds->isOpen() && !ds->isEmpty()) {
                const int hedef = ds->recNo() + (dy > 0 ? -1 : 1);
                if (hedef >= 1 && hedef <= ds->recordCount()) {
                    ds->setRecNo(hedef);
                    m_degisti();
                }
            }
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    vn::ui::DataGrid* m_liste;
    std::function<void()> m_degisti;
};

}  // namespace

void depoListesiIzle(vn::ui::DataGrid* liste, std::function<void()> degisti)
{
    auto* izleyici = new DepoListesiIzleyici(liste, std::move(degisti));
    liste->view()->installEventFilter(izleyici);
    liste->view()->viewport()->installEventFilter(izleyici);
}

}  // namespace StokPencere
