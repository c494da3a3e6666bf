/*
 * Turns scheduler events into a spreadsheet, text, web page or XML file. schedulerEventLines()
 * reduces an event to label and value pairs, with exportTime() giving its dates, and
 * exportSchedulerEvents() walks these pairs in each format, so the formats share one order and one
 * wording. Text, HTML and XML are built in memory and handed to saveWhole(), while the spreadsheet
 * goes through XlsxWriter, which is given the path itself. A failure returns false and, when error
 * is not null, a message with the path and the reason.
 */
#include "platform/ui/SchedulerExport.h"

#include "platform/sys/Recurrence.h"
#include "platform/sys/XlsxWriter.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace vn::ui {

namespace {

// An all-day event from 01.05.2024 00:00 to 03.05.2024 00:00 gives 01.05.2024 as its start and
// 02.05.2024 as its end. The test against e.start keeps an event of no length on its own day;
// without it the end would come out a day before the start.
QString exportTime(const SchedulerEvent& e, const QDateTime& t, bool end)
{
    // An all-day event is shown by its days; its end is the last day, not the midnight after it.
    if (e.allDay)
        return (end && t > e.start ? t.addDays(-1) : t).date().toString(QStringLiteral("dd.MM.yyyy"));
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The XML element of a label.
QString xmlName(const QString& label)
{
    // The keys must match the labels of schedulerEventLines() letter for letter. A label added
    // there without a pair here is written as "Alan", so two such labels could not be told apart
    // in the XML.
    static const QList<QPair<QString, QString>> names{
        {QStringLiteral("Konu"), QStringLiteral("Konu")},       {QStringLiteral("Başlangıç"), QStringLiteral("Baslangic")},
        {QStringLiteral("Bitiş"), QStringLiteral("Bitis")},     {QStringLiteral("Tüm Gün"), QStringLiteral("TumGun")},
        {QStringLiteral("Yer"), QStringLiteral("Yer")},         {QStringLiteral("Açıklama"), QStringLiteral("Aciklama")},
        {QStringLiteral("Tekrar"), QStringLiteral("Tekrar")},   {QStringLiteral("Etiket"), QStringLiteral("Etiket")},
        {QStringLiteral("Durum"), QStringLiteral("Durum")},     {QStringLiteral("Hatırlatıcı"), QStringLiteral("Hatirlatici")},
    };
    for (const auto& n : names)
        if (n.first == label)
            return n.second;
    return QStringLiteral("Alan");
}

// QSaveFile writes to a temporary file and puts it in the place of the target only in commit(). If
// opening, writing or committing fails, a file already at the path keeps its old content.
// Comparing the written size with data.size() makes a short write count as a failure.
bool saveWhole(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
        return true;
    if (error)
        *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, f.errorString());
    return false;
}

}  // namespace

QString schedulerEventHeading(int n)
{
    return QStringLiteral("Event %1").arg(n);
}

// The order of the pairs is the order of the lines in every format. Values are plain text here;
// each format does its own escaping and its own handling of line breaks.
QList<QPair<QString, QString>> schedulerEventLines(const SchedulerEvent& e)
{
    const QList<SchedulerLabel>& labels = schedulerLabels();
    QString repeat;
    if (e.type == SchedulerEventType::Pattern) {
        const auto r = vn::sys::RecurrenceRule::parse(e.recurrence);
        // A rule that cannot be parsed is exported as its stored text, so the reader still sees
        // that the event repeats.
        repeat = r ? r->description() : e.recurrence;
    } else if (e.isOccurrence()) {
        repeat = QStringLiteral("Tekrarlanan olayın değiştirilmiş tekrarı");
    }
    // A label index outside the list falls back to the first label, and a state outside the list
    // gives an empty text, so odd stored numbers do not stop the export.
    return {
        {QStringLiteral("Konu"), e.caption},
        {QStringLiteral("Başlangıç"), exportTime(e, e.start, false)},
        {QStringLiteral("Bitiş"), exportTime(e, e.finish, true)},
        {QStringLiteral("Tüm Gün"), e.allDay ? QStringLiteral("Evet") : QStringLiteral("Hayır")},
        {QStringLiteral("Yer"), e.location},
        {QStringLiteral("Açıklama"), e.message},
        {QStringLiteral("Tekrar"), repeat},
        {QStringLiteral("Etiket"), labels.value(e.labelColor, labels.first()).name},
        {QStringLiteral("Durum"), schedulerStates().value(e.state)},
        {QStringLiteral("Hatırlatıcı"), e.reminder ? QStringLiteral("%1 dakika önce").arg(e.reminderMinutes) : QStringLiteral("Yok")},
    };
}

bool exportSchedulerEvents(const QList<SchedulerEvent>& events, const QString& path, SchedulerExportFormat format,
                           QString* error)
{
    switch (format) {
    case SchedulerExportFormat::Xlsx: {
        vn::sys::XlsxWriter x(path);
        // An event takes twelve rows: the heading, ten lines and an empty one. The first heading
        // is therefore at row 0 and the second at row 12.
        int row = 0;
        bool ok = x.addSheet(QStringLiteral("Ajanda")) && x.setColumnWidth(0, 14) && x.setColumnWidth(1, 60);
        for (int i = 0; ok && i < events.size(); ++i) {
            ok = x.write(row++, 0, schedulerEventHeading(i + 1));
            for (const auto& [label, value] : schedulerEventLines(events[i]))
                ok = ok && x.writeRow(row++, {label, value});
            ++row;
        }
        // After a failed write close() is not called, and the message takes the writer's error
        // from that point.
        if (ok && x.close())
            return true;
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, x.errorString());
        return false;
    }
    case SchedulerExportFormat::Text: {
        QString t;
        for (int i = 0; i < events.size(); ++i) {
            t += schedulerEventHeading(i + 1) + QStringLiteral("\r\n");
            for (const auto& [label, value] : schedulerEventLines(events[i])) {
                QString v = value;
                // The pair is replaced first so that a Windows line break becomes one space and
                // not two. Each value stays on one line, which keeps "label: value" readable line
                // by line.
                v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
                t += label + QStringLiteral(": ") + v + QStringLiteral("\r\n");
            }
            t += QStringLiteral("\r\n");
        }
        return saveWhole(path, t.toUtf8(), error);
    }
    case SchedulerExportFormat::Html: {
        QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Ajanda</title></head><body>\n");
        for (int i = 0; i < events.size(); ++i) {
            h += QStringLiteral("<h3>") + schedulerEventHeading(i + 1).toHtmlEscaped() + QStringLiteral("</h3>\n<table>\n");
            for (const auto& [label, value] : schedulerEventLines(events[i])) {
                // Escaping comes before the line breaks are turned into tags. The other way round,
                // the <br> would itself be escaped and shown as text.
                QString v = value.toHtmlEscaped();
                v.replace(u'\n', QStringLiteral("<br>"));
                h += QStringLiteral("<tr><th align=\"left\">") + label.toHtmlEscaped() + QStringLiteral("</th><td>") + v +
                     QStringLiteral("</td></tr>\n");
            }
            h += QStringLiteral("</table>\n");
        }
        h += QStringLiteral("</body></html>\n");
        return saveWhole(path, h.toUtf8(), error);
    }
    case SchedulerExportFormat::Xml: {
        QByteArray data;
        // The writer appends to data, and the file is touched only in saveWhole(), after the
        // closing elements are written.
        QXmlStreamWriter w(&data);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("Olaylar"));
        for (int i = 0; i < events.size(); ++i) {
            w.writeStartElement(QStringLiteral("Olay"));
            w.writeAttribute(QStringLiteral("Baslik"), schedulerEventHeading(i + 1));
            for (const auto& [label, value] : schedulerEventLines(events[i])) {
                // Characters XML cannot hold are left out.
                QString v;
                for (QChar c : value)
                    if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t' || c == u'\r')
                        v += c;
                w.writeTextElement(xmlName(label), v);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndDocument();
        return saveWhole(path, data, error);
    }
    }
    // Reached only with a value outside the enum, since each case above returns; error is then
    // left as it was.
    return false;
}

}  // namespace vn::ui
