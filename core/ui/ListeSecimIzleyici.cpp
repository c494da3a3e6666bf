/*
 * Event filter that reports a possible change of a list's current row through a callback. Keys and
 * clicks are passed on to the view after the callback; wheel events are consumed and move the
 * dataset directly.
 */
#include "core/ui/ListeSecimIzleyici.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableView>
#include <QWheelEvent>

namespace {

class ListeSecimIzleyici : public QObject {
public:
    ListeSecimIzleyici(vn::ui::DataGrid* liste, std::function<void()> degisti)
        : QObject(liste), m_liste(liste), m_degisti(std::move(degisti))
    {
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            // A held key sends repeated releases; only the final one reports, so the callback does
            // not run for every row passed.
            if (!k->isAutoRepeat() && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
                m_degisti();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_degisti();
            break;
        case QEvent::Wheel: {
            // One row per turn of the wheel.
            const int dy = static_cast<QWheelEvent*>(e)->angleDelta().y();
            vn::db::Dataset* ds = m_liste->dataset();
            if (dy != 0 && ds && ds->isOpen() && !ds->isEmpty()) {
                // Record numbers start at 1: on row 1 a positive turn gives 0, which is refused
                // without a callback.
                const int hedef = ds->recNo() + (dy > 0 ? -1 : 1);
                if (hedef >= 1 && hedef <= ds->recordCount()) {
                    ds->setRecNo(hedef);
                    m_degisti();
                }
            }
            // Consumed even when no row moved, otherwise the view would scroll too.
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

void ListeSecimiIzle(vn::ui::DataGrid* liste, std::function<void()> degisti)
{
    // The list is the parent and deletes the filter with itself.
    auto* izleyici = new ListeSecimIzleyici(liste, std::move(degisti));
    // Key events arrive at the view, mouse and wheel events at its viewport, so both are watched.
    liste->view()->installEventFilter(izleyici);
    liste->view()->viewport()->installEventFilter(izleyici);
}

