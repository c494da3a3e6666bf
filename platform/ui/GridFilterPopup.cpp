/*
 * Lets the user pick one column's filter from ticked values and a typed condition, which end up in
 * one ColumnFilter. The constructor builds the widgets and shows the current filter, popupAt puts
 * them on screen, and apply sends out what result reads back. List rows and operators are matched
 * by position, so the fill order and the index sums must agree. The ColumnFilter sent out has no
 * field name; the receiver has to know the column.
 */
#include "platform/ui/GridFilterPopup.h"

#include "platform/ui/Formats.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vn::ui {

namespace {
// Rows of m_list. They hold as long as the constructor adds the two fixed entries first; value i
// then sits in row i + 2.
constexpr int kEmptyRow = 0;
constexpr int kNotEmptyRow = 1;
constexpr int kFirstValueRow = 2;

// m_op is filled in this order, so its current index also picks the entry here. Two entries share
// Like and result tells them apart by index 0, so "içerir" must stay first.
const QList<QPair<QString, FilterOp>>& operators()
{
    static const QList<QPair<QString, FilterOp>> ops = {
        {QStringLiteral("içerir"), FilterOp::Like},
        {QStringLiteral("ile başlar"), FilterOp::Like},
        {QStringLiteral("="), FilterOp::Equal},
        {QStringLiteral("<>"), FilterOp::NotEqual},
        {QStringLiteral("<"), FilterOp::Less},
        {QStringLiteral("<="), FilterOp::LessEqual},
        {QStringLiteral(">"), FilterOp::Greater},
        {QStringLiteral(">="), FilterOp::GreaterEqual},
    };
    return ops;
}

// A typed value in the type of the column's values.
QVariant typedValue(const QString& text, const QVariantList& sample)
{
    // The first value stands for the whole column; with an empty list the text is kept as typed.
    // For a double column "1.234,50" gives 1234.5, and a text parseAmount refuses is returned
    // unchanged.
    const QVariant like = sample.isEmpty() ? QVariant() : sample.first();
    switch (like.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        double d = 0;
        if (parseAmount(text, &d))
            return d;
        return text;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDate d = parseDate(text);
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(text);
    }
    default:
        return text;
    }
}
}  // namespace

GridFilterPopup::GridFilterPopup(const QString& caption, const QVariantList& values, const ColumnFilter* current,
                                 QWidget* parent, const ValueText& valueText)
    : QFrame(parent, Qt::Popup), m_values(values), m_list(new QListWidget(this)), m_op(new QComboBox(this)),
      m_value(new QLineEdit(this))
{
    // close() also deletes the popup, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto* lay = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    lay->addWidget(title);

    auto addItem = [this](const QString& text) {
        auto* it = new QListWidgetItem(text, m_list);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        return it;
    };
    addItem(QStringLiteral("(Boş olanlar)"));
    addItem(QStringLiteral("(Boş olmayanlar)"));
    for (const QVariant& v : values)
        addItem(valueText ? valueText(v, formatValue(v)) : formatValue(v));
    lay->addWidget(m_list, 1);

    auto* row = new QHBoxLayout;
    for (const auto& op : operators())
        m_op->addItem(op.first);
    row->addWidget(m_op);
    row->addWidget(m_value, 1);
    lay->addLayout(row);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    auto* clearBtn = new QPushButton(QStringLiteral("Temizle"), this);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    buttons->addWidget(ok);
    buttons->addWidget(clearBtn);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &GridFilterPopup::apply);
    connect(clearBtn, &QPushButton::clicked, this, [this] {
        // An empty condition list is what GridFilter::setColumn takes as clearing a column.
        emit applied(ColumnFilter());
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // Show the column's current filter.
    if (current) {
        for (const FilterCondition& c : current->conditions) {
            if (c.op == FilterOp::IsNull)
                m_list->item(kEmptyRow)->setCheckState(Qt::Checked);
            else if (c.op == FilterOp::IsNotNull)
                m_list->item(kNotEmptyRow)->setCheckState(Qt::Checked);
            else if (c.op == FilterOp::Equal && current->orJoin) {
                // The place in values is shifted by the two fixed rows. A value that is not in the
                // list gives -1 and ticks nothing.
                const int i = int(values.indexOf(c.value));
                if (i >= 0)
                    m_list->item(kFirstValueRow + i)->setCheckState(Qt::Checked);
            } else {
                m_value->setText(c.value.toString().remove(QLatin1Char('%')));
                for (int i = 0; i < operators().size(); ++i)
                    if (operators().at(i).second == c.op) {
                        m_op->setCurrentIndex(i);
                        break;
                    }
            }
        }
    }
    resize(260, 360);
}

// Ticks and typed text are joined with OR, so each one widens the result. With nothing ticked or
// typed the condition list is empty, which stands for no filter.
ColumnFilter GridFilterPopup::result() const
{
    ColumnFilter f;
    f.orJoin = true;
    if (m_list->item(kEmptyRow)->checkState() == Qt::Checked)
        f.conditions << FilterCondition{FilterOp::IsNull, QVariant()};
    if (m_list->item(kNotEmptyRow)->checkState() == Qt::Checked)
        f.conditions << FilterCondition{FilterOp::IsNotNull, QVariant()};
    for (int i = kFirstValueRow; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            f.conditions << FilterCondition{FilterOp::Equal, m_values.at(i - kFirstValueRow)};
    const QString typed = m_value->text().trimmed();
    if (!typed.isEmpty()) {
        const int opIndex = m_op->currentIndex();
        const FilterOp op = operators().at(opIndex).second;
        QVariant v;
        // Typing ABC gives "%ABC%" for the first entry and "ABC%" for the second. The other
        // operators go through typedValue to match the column's type.
        if (op == FilterOp::Like)
            v = (opIndex == 0 ? QStringLiteral("%") : QString()) + typed + QStringLiteral("%");
        else
            v = typedValue(typed, m_values);
        f.conditions << FilterCondition{op, v};
    }
    return f;
}

void GridFilterPopup::apply()
{
    // Emitted before close(), while the widgets that result reads still exist.
    emit applied(result());
    close();
}

void GridFilterPopup::popupAt(const QPoint& globalPos)
{
    // The popup is a window of its own, so move takes screen coordinates.
    move(globalPos);
    show();
    m_value->setFocus();
}

}  // namespace vn::ui
