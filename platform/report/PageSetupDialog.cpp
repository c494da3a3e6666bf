/*
 * Edits a copy of a page setup: paper, orientation and four margins in millimetres. The
 * constructor fills the widgets from the given page, and pageSetup() writes their values over a
 * fresh copy of it. The caller reads that result after mrOk; on cancel nothing has changed,
 * because neither the given page nor the kept one is written.
 */
#include "platform/report/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vn::report {

PageSetupDialog::PageSetupDialog(const PageSetup& page, QWidget* parent) : vn::ui::Form(parent), m_page(page)
{
    setWindowTitle(QStringLiteral("Sayfa Yapısı"));
    setModalName(QStringLiteral("PageSetupDialog"));
    auto* form = new QFormLayout;
    cbKagit = new QComboBox(this);
    for (const char* p : {"A3", "A4", "A5", "Letter"})
        cbKagit->addItem(QLatin1String(p));
    // Custom is offered only when the page already has it, since the dialog has no fields for a
    // free width and height.
    if (page.paper == QLatin1String("Custom"))
        cbKagit->addItem(QStringLiteral("Custom"));
    cbKagit->setCurrentText(page.paper);
    form->addRow(QStringLiteral("Kağıt :"), cbKagit);

    auto* orient = new QHBoxLayout;
    rbDikey = new QRadioButton(QStringLiteral("Dikey"), this);
    rbYatay = new QRadioButton(QStringLiteral("Yatay"), this);
    (page.landscape ? rbYatay : rbDikey)->setChecked(true);
    orient->addWidget(rbDikey);
    orient->addWidget(rbYatay);
    form->addRow(QStringLiteral("Yön :"), orient);

    auto margin = [this, form](const QString& label, double v) {
        auto* e = new QDoubleSpinBox(this);
        e->setRange(0, 100);
        e->setDecimals(1);
        e->setSuffix(QStringLiteral(" mm"));
        // Range and decimals are set first because setValue clamps and rounds to them: 12.34 is
        // held as 12.3 and 120 as 100.
        e->setValue(v);
        form->addRow(label, e);
        return e;
    };
    edSol = margin(QStringLiteral("Sol kenar :"), page.marginLeft);
    edUst = margin(QStringLiteral("Üst kenar :"), page.marginTop);
    edSag = margin(QStringLiteral("Sağ kenar :"), page.marginRight);
    edAlt = margin(QStringLiteral("Alt kenar :"), page.marginBottom);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { setModalResult(vn::ui::mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { setModalResult(vn::ui::mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    addKey(Qt::Key_Escape, [this] { setModalResult(vn::ui::mrCancel); });
}

PageSetup PageSetupDialog::pageSetup() const
{
    // Starting from the kept page preserves whatever the dialog does not show. Custom skips
    // setPaper so that the page's own size stays.
    PageSetup p = m_page;
    if (cbKagit->currentText() != QLatin1String("Custom"))
        p.setPaper(cbKagit->currentText());
    p.landscape = rbYatay->isChecked();
    p.marginLeft = edSol->value();
    p.marginTop = edUst->value();
    p.marginRight = edSag->value();
    p.marginBottom = edAlt->value();
    return p;
}

}  // namespace vn::report
