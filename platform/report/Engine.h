#pragma once

// Lays a template out over its data sources: bands, groups, master-detail,
// columns, aggregates and pagination. Used through Report.

#include "platform/report/DataSource.h"
#include "platform/report/Prepared.h"
#include "platform/report/Template.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QString>

#include <memory>

namespace vn::report {

struct EngineInput {
    std::shared_ptr<const Template> tmpl;
    QHash<QString, DataSource*> sources;   // keys lower case
    QHash<QString, QVariant> variables;    // keys lower case: plain values
    QHash<QString, QString> variableExprs; // keys lower case: expressions
    QString baseDir;                       // for relative picture paths
    QDateTime now;
};

PreparedReport runEngine(const EngineInput& in);

// Height in mm that a text needs inside a box of the given width (mm).
double measureTextHeight(const ReportObject& style, const QString& text, double widthMm);
QFont fontFor(const ReportObject& style);
// QPainter::drawText flags of a text object.
int reportTextFlags(const ReportObject& style);

}  // namespace vn::report
