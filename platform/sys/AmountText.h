#pragma once

// Amount text as a Turkish user types it, read strictly: "1.234,56" (points
// group thousands, the comma is the decimal point), "1234,56", "-12,5",
// "1.234.567", "12.5" (a single point followed by other than exactly three
// digits is taken as the decimal point), ",5", with an optional currency or
// percent sign ("TL", "₺", "%") and blanks anywhere.
//
// Not amounts: exponent forms ("1e5"), misplaced groups ("1.2.3", "1.23,5"),
// several commas, letters, a lone sign, and anything beyond the range of a
// double. Empty text is told apart from text that is not a number.
//
//   const vn::sys::AmountText a = vn::sys::parseAmountText(edit->text());
//   if (a.kind == vn::sys::AmountText::NotANumber) ...

#include <QString>

namespace vn::sys {

struct AmountText {
    enum Kind { Empty, Number, NotANumber };
    Kind kind = Empty;
    double value = 0;  // the number when kind is Number, else 0

    bool isNumber() const { return kind == Number; }
};

AmountText parseAmountText(const QString& text);

}  // namespace vn::sys
