#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QTemporaryFile;
class QXmlStreamWriter;

namespace vn::sys {

// Writes an ODF text document (.odt) that holds one table: a header row
// and rows of cells. The rows go to a temporary file as they come, so a
// long table needs little memory; the document appears complete on close()
// (the package is built beside it and renamed), never half written.
//
//   OdtWriter w(path);
//   w.setTitle(QStringLiteral("Cari Listesi"));
//   w.beginTable({QStringLiteral("Ünvan"), QStringLiteral("Bakiye")}, {60, 30});
//   w.writeRow({{QStringLiteral("Şahin Ltd."), QStringLiteral("Şahin Ltd.")}, {1234.5, QStringLiteral("1.234,50")}});
//   if (!w.close()) ... w.errorString()
//
// Cell texts are written as text, never as markup.
class OdtWriter {
public:
    explicit OdtWriter(QString path);
    ~OdtWriter();  // without close() nothing is written
    OdtWriter(const OdtWriter&) = delete;
    OdtWriter& operator=(const OdtWriter&) = delete;

    // The document's title (its metadata); before beginTable().
    void setTitle(const QString& title) { m_title = title; }

    // Starts the table with its header row; column widths in millimetres
    // (missing ones 25 mm).
    bool beginTable(const QStringList& headers, const QList<double>& widthsMm = {});

    // A cell: the value gives its type (numbers, dates and Booleans are
    // typed cells, anything else text), the text is what it shows.
    struct Cell {
        QVariant value;
        QString text;
    };
    bool writeRow(const QList<Cell>& cells);

    bool close();
    const QString& errorString() const { return m_error; }

private:
    bool fail(const QString& error);
    void writeText(const QString& text);

    QString m_path;
    QString m_title;
    QString m_error;
    int m_columns = 0;
    std::unique_ptr<QTemporaryFile> m_content;
    std::unique_ptr<QXmlStreamWriter> m_xml;
};

}  // namespace vn::sys
