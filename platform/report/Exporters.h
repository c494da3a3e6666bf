#pragma once

// Writers of a prepared report. Report calls these; they are public for
// callers that keep a PreparedReport of their own.

#include "platform/report/Prepared.h"
#include "platform/report/Report.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vn::report {

bool writePdf(const PreparedReport& r, QIODevice* out, const PdfInfo& info, QString* error);
// Adds the document information (title, author, subject, creator) to a PDF
// as an incremental update; returns the input unchanged when it cannot.
QByteArray addPdfInfo(const QByteArray& pdf, const PdfInfo& info);

bool writeXlsx(const PreparedReport& r, const QString& path, QString* error);
bool writeCsv(const PreparedReport& r, const QString& path, QString* error);
bool writeHtml(const PreparedReport& r, const QString& path, QString* error);
bool writeOdt(const PreparedReport& r, const QString& path, QString* error);
bool writeImages(const PreparedReport& r, const QString& path, const char* format, int dpi, QStringList* written,
                 QString* error);
QString renderText(const PreparedReport& r);
bool writeText(const PreparedReport& r, const QString& path, TextEncoding encoding, QString* error);

// The grid the spreadsheet exports share: distinct left edges (mm, rounded)
// in order; column(item) is the index of the item's left edge.
struct LineGrid {
    QVector<int> lefts;
    int column(const PreparedItem& it) const;
    static LineGrid of(const PreparedReport& r);
};

}  // namespace vn::report
