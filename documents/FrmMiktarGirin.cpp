/*
 * Asks for a quantity in one large number box and returns what it holds when the dialog closes.
 */
#include "documents/FrmMiktarGirin.h"

#include <QDoubleSpinBox>
#include <QFormLayout>

TFrmMiktarGirin* FrmMiktarGirin = nullptr;

TFrmMiktarGirin::TFrmMiktarGirin(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Miktar Girin"));
    EdtMiktar = vn::ui::named<QDoubleSpinBox>(this, "EdtMiktar");
    EdtMiktar->setDecimals(3);
    EdtMiktar->setRange(-999999999.0, 999999999.0);
    EdtMiktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QFont f = EdtMiktar->font();
    f.setPointSize(f.pointSize() + 8);
    EdtMiktar->setFont(f);
    EdtMiktar->setMinimumWidth(220);
    EdtMiktar->setAlignment(Qt::AlignRight);
    keepEnter(EdtMiktar);
    // Qt reports the main Enter key and the keypad one separately.
    addKey(Qt::Key_Return, [this] { closeWithResult(vn::ui::mrOk); });
    addKey(Qt::Key_Enter, [this] { closeWithResult(vn::ui::mrOk); });
    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Miktar Girin :"), EdtMiktar);
}

void TFrmMiktarGirin::FormShow()
{
    EdtMiktar->setFocus();
    // Selecting the kept value lets typing replace it.
    EdtMiktar->selectAll();
}

double TFrmMiktarGirin::fnkMiktarGirin()
{
    if (!isShowingModal())
        showModal();
    // Takes over text still being typed before value() is read.
    EdtMiktar->interpretText();
    return EdtMiktar->value();
}
