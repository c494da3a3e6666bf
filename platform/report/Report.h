#pragma once

// The report: a template filled from the datasets of the window that prints.
//
//   vn::report::Report r;
//   if (!r.load(printFolder + "/CrHarTek-BorcAlacakListe1.fr3"))
//       Dialogs::error(r.errorString());
//   r.setDataset("ChHarTek_CariKart", &AdoCariKart);     // a vn::db::Dataset, read with its filter and sort
//   r.setDataset("ChHarTek_Hareketler", &AdoHareketCH);
//   r.setVariableExpression("TarihBasla", "'01.03.2024 '"); // the text the window builds, read as an expression
//   r.setVariable("Yazi", amountInWords);                  // a plain value
//   r.showPreview();                                       // prepares, shows the preview window (modal)
//   r.exportPdf(path, pdfInfo);                            // or any other export
//   r.design();                                            // the designer on the loaded template file
//
// Loading a template replaces the previous one and keeps the datasets and
// variables (the printing window reuses one report). Every export and the
// preview prepare the report first when it is not prepared or has changed.
//
// Failures never throw: loading and exports return false and errorString()
// says why in Turkish. An expression that cannot be evaluated prints
// "#HATA!" in its box and is listed in errors(); the rest of the report
// prints.
//
// Template format: see Template.h. Expressions: see Expression.h.

#include "platform/report/DataSource.h"
#include "platform/report/Prepared.h"
#include "platform/report/Template.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace vn::report {

// PDF document information; the caller fills it from its settings.
struct PdfInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;
};

// SMTP settings of the e-mail export, from the caller's mail settings.
struct MailSettings {
    QString host;
    int port = 587;
    QString senderName;
    QString senderAddress;
    QString login;           // empty: no authentication; else sent only over TLS
    QString password;        // never logged
    bool startTls = true;    // use STARTTLS when the server offers it
    bool requireTls = false; // refuse to send even without a login when STARTTLS is not possible
    int timeoutSeconds = 60;
};

struct MailMessage {
    QStringList to;
    QString subject;
    QString body;
    QString attachmentName = QStringLiteral("rapor.pdf");
};

// Text file encodings of the dot-matrix export.
enum class TextEncoding { Utf8, Windows1254 };

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // ---- template ----
    bool load(const QString& path);
    QString fileName() const { return m_fileName; }
    // Uses a template built in code (no file; design() then cannot save).
    void setTemplate(const Template& t);
    const Template& templ() const { return *m_template; }
    // Re-reads the template file (after the designer saved it).
    bool reload();
    // Replaces the loaded template in memory (objects a window lays out at
    // run time); the file and its name stay as they are.
    void changeTemplate(const Template& t);
    // Changes the page of the loaded template in memory (the preview's page
    // setup); the file is not touched.
    void setPageSetup(const PageSetup& page);

    // ---- data ----
    // The dataset is not owned and must outlive the report's use of it.
    void setDataset(const QString& name, vn::db::Dataset* dataset)
    {
        setDataSource(name, std::make_shared<DatasetSource>(dataset));
    }
    void setDataSource(const QString& name, std::shared_ptr<DataSource> source);
    void removeDataset(const QString& name);
    void clearDatasets();
    QStringList datasetNames() const;

    // A plain value: [Name] prints it.
    void setVariable(const QString& name, const QVariant& value);
    // An expression evaluated when the report is prepared, e.g. "'01.03.2024 '"
    // (a quoted text) or "Hareket.\"Borc\" * 2".
    void setVariableExpression(const QString& name, const QString& expression);
    void removeVariable(const QString& name);
    void clearVariables();

    // The moment [Date] and [Time] print; the current time when not set.
    void setNow(const QDateTime& now) { m_now = now; }

    // ---- preparing ----
    // Lays the report out. False only when no template is loaded.
    bool prepare();
    bool isPrepared() const { return m_prepared != nullptr; }
    const PreparedReport& prepared();
    int pageCount() { return prepared().pageCount(); }
    QStringList errors() { return prepared().errors; }
    // Marks the prepared pages stale (data or template changed).
    void invalidate() { m_prepared.reset(); }

    QString errorString() const { return m_error; }

    // ---- exports ----
    bool exportPdf(const QString& path, const PdfInfo& info = {});
    QByteArray pdfData(const PdfInfo& info = {});
    // One row per printed line, a column per distinct left edge.
    bool exportXlsx(const QString& path);
    bool exportCsv(const QString& path);  // ";" separated, UTF-8
    bool exportHtml(const QString& path); // XHTML, positioned text per page
    bool exportOdt(const QString& path);
    // One image per page: "name.png" for one page, "name_1.png", "name_2.png"...
    // for more. format "PNG" or "JPEG"; dpi of the page images.
    bool exportImages(const QString& path, const char* format = "PNG", int dpi = 150, QStringList* written = nullptr);
    // Plain text for dot-matrix printers: 10 characters per inch, 6 lines
    // per inch, form feed between pages.
    bool exportText(const QString& path, TextEncoding encoding = TextEncoding::Utf8);
    // Sends the report as a PDF attachment.
    bool exportMail(const MailSettings& settings, const MailMessage& message, const PdfInfo& info = {});

    // Prints every page on an already set-up printer.
    bool print(QPrinter* printer);

    // ---- windows ----
    // Shows the preview window modally (through Form::showModal()).
    int showPreview(QWidget* parent = nullptr);
    // Settings the preview's e-mail export uses.
    void setMailSettings(const MailSettings& s) { m_mail = s; }
    const MailSettings& mailSettings() const { return m_mail; }
    void setPdfInfo(const PdfInfo& info) { m_pdfInfo = info; }
    const PdfInfo& pdfInfo() const { return m_pdfInfo; }
    // An extra button on the preview's tool bar (the printing window's
    // design button); the handler runs with the preview open. When the
    // handler leaves the report unprepared (a reload, design()), the preview
    // prepares it again and shows the new pages.
    struct PreviewButton {
        QString caption;
        std::function<void()> handler;
        bool enabled = true;
    };
    void setPreviewButtons(const std::vector<PreviewButton>& buttons) { m_previewButtons = buttons; }
    const std::vector<PreviewButton>& previewButtons() const { return m_previewButtons; }

    // Opens the designer modally on the loaded template file; true when the
    // user saved (the report has then reloaded the template).
    bool design(QWidget* parent = nullptr);

private:
    friend class PreviewWindow;
    bool ensurePrepared();
    bool fail(const QString& msg);

    std::shared_ptr<Template> m_template;
    QString m_fileName;
    QHash<QString, std::shared_ptr<DataSource>> m_sources;  // lower-case keys
    QHash<QString, QString> m_sourceNames;                  // lower -> as given
    QHash<QString, QVariant> m_variables;
    QHash<QString, QString> m_variableExprs;
    QDateTime m_now;
    std::unique_ptr<PreparedReport> m_prepared;
    QString m_error;
    MailSettings m_mail;
    PdfInfo m_pdfInfo;
    std::vector<PreviewButton> m_previewButtons;
};

}  // namespace vn::report
