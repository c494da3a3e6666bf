#include "cashbank/CekSenetAlanlari.h"

#include "platform/ui/Form.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {
// An empty date is the earliest one the box allows, shown blank.
const QDate kBosTarih(1900, 1, 1);
}  // namespace

QDateEdit* ceTarihAlani(QWidget* parent, const char* ad)
{
    auto* d = vn::ui::named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setMinimumDate(kBosTarih);
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

void ceTarihYaz(QDateEdit* d, const QDate& t)
{
    d->setDate(t.isValid() ? t : kBosTarih);
}

QDate ceTarihOku(const QDateEdit* d)
{
    return d->date() == kBosTarih ? QDate() : d->date();
}

QGroupBox* ceSecenekler(QWidget* parent, const char* ad, const QString& baslik, const QStringList& secenekler,
                        QButtonGroup*& grup)
{
    auto* g = vn::ui::named<QGroupBox>(parent, ad, baslik);
    grup = new QButtonGroup(g);
    auto* l = new QHBoxLayout(g);
    for (int i = 0; i < secenekler.size(); ++i) {
        auto* r = new QRadioButton(secenekler.at(i), g);
        grup->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}
