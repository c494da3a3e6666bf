#pragma once

// Reads the table rows of an ODF text document's content.xml in tests.

#include "ZipEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace vn::test {

struct OdtCell {
    QString type;   // office:value-type
    QString value;  // office:value, office:date-value or office:boolean-value
    QString text;   // the paragraph's text, a line break as '\n'
};

struct OdtTable {
    QList<QList<OdtCell>> rows;  // the header row first
    QStringList otherElements;   // elements inside the table that are not table or paragraph ones
    QString error;               // XML error, empty when well formed
};

inline OdtTable odtTable(const QString& path)
{
    OdtTable t;
    QXmlStreamReader r(zipEntry(path, QStringLiteral("content.xml")));
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    bool inTable = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.qualifiedName().toString();
            if (name == QLatin1String("table:table")) {
                inTable = true;
            } else if (name == QLatin1String("table:table-row")) {
                t.rows.append(QList<OdtCell>());
            } else if (name == QLatin1String("table:table-cell") && !t.rows.isEmpty()) {
                OdtCell c;
                c.type = r.attributes().value(office, QStringLiteral("value-type")).toString();
                for (const char* a : {"value", "date-value", "boolean-value"})
                    if (r.attributes().hasAttribute(office, QLatin1String(a)))
                        c.value = r.attributes().value(office, QLatin1String(a)).toString();
                t.rows.last().append(c);
            } else if (name == QLatin1String("text:line-break") && !t.rows.isEmpty() && !t.rows.last().isEmpty()) {
                t.rows.last().last().text += u'\n';
            } else if (inTable && !name.startsWith(QLatin1String("table:")) && name != QLatin1String("text:p")) {
                t.otherElements << name;
            }
        } else if (r.isCharacters() && !t.rows.isEmpty() && !t.rows.last().isEmpty()) {
            t.rows.last().last().text += r.text();
        }
    }
    if (r.hasError())
        t.error = r.errorString();
    return t;
}

}  // namespace vn::test
