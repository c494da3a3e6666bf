#pragma once

// Display formats of report texts: Delphi-style number patterns
// ("###,###,##0.00", "#,##0.00 TL", "0.00;-0.00;''") and date patterns
// ("dd.mm.yyyy", "dd mmmm yyyy hh:nn"), with the Turkish separators. The
// formatting itself is the program's one formatter (platform/ui/Formats.h).

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vn::report {

QString formatFloat(const QString& pattern, double value);
QString formatDateTime(const QString& pattern, const QDateTime& value);

// How a value prints when its text object has no display format:
// 1234.5 -> "1234,5", a date -> "dd.mm.yyyy" (with the time when it has one).
QString defaultText(const QVariant& value);

// Reads a number or a date from a value that may be text in either the
// Turkish or the C form; false when it is neither.
bool toNumber(const QVariant& v, double* out);
bool toDateTime(const QVariant& v, QDateTime* out);

}  // namespace vn::report
