/*
 * Supplies shared pieces for cheque and note windows: date boxes that can be blank, option groups,
 * a date range box, an account list and the printing step. The date helpers work as a set, with
 * kBosTarih standing for "no date" in the widget, so boxes made by ceTarihAlani should be written
 * with ceTarihYaz and read with ceTarihOku. The account helpers share a list of TListeOgesi in
 * which the first sub-item is the displayed name.
 */
#include "cashbank/CekSenetAlanlari.h"

#include "core/ui/Fonk.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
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
    // Qt shows this text in place of the minimum date. It has to be a blank, because an empty
    // string switches the feature off.
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

void ceTarihYaz(QDateEdit* d, const QDate& t)
{
    // QDateEdit ignores an invalid date and would keep the previous one, so "none" is written as
    // the minimum.
    d->setDate(t.isValid() ? t : kBosTarih);
}

QDate ceTarihOku(const QDateEdit* d)
{
    // 01.01.1900 itself cannot be told apart from an empty box and reads back as a null date.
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
        // The button id is the option's position, so checkedId() on the group gives the index into
        // secenekler, or -1 while nothing is chosen.
        grup->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

QGroupBox* ceTarihAraligi(QWidget* parent, const char* ad, const QString& baslik, QDateEdit*& bas, QDateEdit*& bit,
                          const char* basAd, const char* bitAd)
{
    auto* g = vn::ui::named<QGroupBox>(parent, ad, baslik);
    // The check mark switches the range on or off; ceYazdir reads it to decide whether the dates
    // go to the report.
    g->setCheckable(true);
    bas = ceTarihAlani(g, basAd);
    bit = ceTarihAlani(g, bitAd);
    auto* l = new QFormLayout(g);
    l->addRow(QStringLiteral("Başlangıç T."), bas);
    l->addRow(QStringLiteral("Bitiş Tarihi"), bit);
    return g;
}

void ceCarileriGoster(QListWidget* liste, const QList<TListeOgesi>& cariler)
{
    liste->clear();
    for (const TListeOgesi& o : cariler)
        liste->addItem(o.SubItems.value(0));
    // Selects the last row, which is the newest when accounts are appended as in ceCariSecEkle.
    if (liste->count() > 0)
        liste->setCurrentRow(liste->count() - 1);
}

bool ceCariSecEkle(QList<TListeOgesi>& cariler, bool coklu)
{
    if (!Servis::FrmCariKartSecGoster.kurulu()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
        return false;
    }
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK)
        return false;
    if (coklu && !s.lstSelectList.isEmpty())
        cariler += s.lstSelectList;
    else if (s.ADOCariSec && s.ADOCariSec->isOpen() && !s.ADOCariSec->isEmpty())
        cariler << TListeOgesi{s.ADOCariSec->field(QStringLiteral("CariID")).asString(),
                               {s.ADOCariSec->field(QStringLiteral("Unvan")).asString()}};
    // True means the user confirmed the selection, not that the list grew.
    return true;
}

// When kayitAraligi is given, bas and bit must be given too, as they are read without a null
// check.
void ceYazdir(vn::ui::DataGrid& grid, vn::db::Dataset& liste, const QString& sablon,
              const std::function<void(vn::report::Report&)>& veriler, const QGroupBox* kayitAraligi,
              const QDateEdit* bas, const QDateEdit* bit)
{
    if (!FrmYazdirDizayn)
        return;
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(grid, liste, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(sablon)) {
        auto& r = FrmYazdirDizayn->frxReport1;
        // Runs after the template is loaded and before the report is shown, so the data goes into
        // the loaded report.
        veriler(r);
        if (kayitAraligi && kayitAraligi->isChecked()) {
            r.setVariableExpression(QStringLiteral("TarihBasla"),
                                    u'\'' + vn::ui::formatDate(bas->date()) + QStringLiteral(" '"));
            r.setVariableExpression(QStringLiteral("TarihBitis"),
                                    u'\'' + vn::ui::formatDate(bit->date()) + QStringLiteral(" '"));
        }
        FrmYazdirDizayn->ShowReport();
    }
    // Counterpart of the call with true above; it runs even if the template did not load, so no
    // return may be added between the two.
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(grid, liste, QString(), false);
}
