#pragma once

// The scheduler's export: events written one after the other (not as a
// table), each under the heading "Event n", as a spreadsheet (xlsx), text,
// a web page (texts escaped) or XML.
//
//   QString hata;
//   if (!vn::ui::exportSchedulerEvents(olaylar, yol, vn::ui::SchedulerExportFormat::Html, &hata)) ...

#include "platform/ui/SchedulerTypes.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vn::ui {

enum class SchedulerExportFormat { Xlsx, Text, Html, Xml };

// The lines of one event: (label, value) pairs, dates as dd.MM.yyyy HH:mm.
QList<QPair<QString, QString>> schedulerEventLines(const SchedulerEvent& e);
// The heading of the n-th event (1-based).
QString schedulerEventHeading(int n);

// Writes the file whole (never half written); false with the reason.
bool exportSchedulerEvents(const QList<SchedulerEvent>& events, const QString& path, SchedulerExportFormat format,
                           QString* error);

}  // namespace vn::ui
