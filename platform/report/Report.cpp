/*
 * Keeps a template, named data sources and variables together and turns them into laid-out pages
 * on demand. The methods here that change the template, the data or the variables drop m_prepared;
 * the exports, print() and showPreview() call ensurePrepared(), which runs the engine again when
 * the pages are gone. The pages then go to a writer, a printer or the preview window. Failures
 * meet in m_error: fail() stores the text and returns false, and several writers receive the
 * address of m_error directly.
 */
#include "platform/report/Report.h"

#include "platform/report/DesignerWindow.h"
#include "platform/report/Engine.h"
#include "platform/report/Exporters.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/SmtpClient.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace vn::report {

Report::Report() : m_template(std::make_shared<Template>()) {}

Report::~Report() = default;

bool Report::fail(const QString& msg)
{
    m_error = msg;
    return false;
}

// The old pages go first, so a failed load leaves neither pages nor a file name. The absolute path
// is kept so that reload(), design() and the base directory in prepare() do not depend on the
// working directory of a later moment.
bool Report::load(const QString& path)
{
    auto t = std::make_shared<Template>();
    QString err;
    m_prepared.reset();
    if (!t->load(path, &err)) {
        // A failed load leaves no half-read template behind.
        m_template = std::make_shared<Template>();
        m_fileName.clear();
        return fail(err);
    }
    m_template = std::move(t);
    m_fileName = QFileInfo(path).absoluteFilePath();
    m_error.clear();
    return true;
}

// load() receives m_fileName itself by reference, so it has to be done with path before it clears
// or assigns that member.
bool Report::reload() { return m_fileName.isEmpty() ? fail(QStringLiteral("Rapor şablonu yüklenmemiş")) : load(m_fileName); }

void Report::setTemplate(const Template& t)
{
    m_template = std::make_shared<Template>(t);
    m_fileName.clear();
    m_prepared.reset();
}

// Unlike setTemplate() this keeps m_fileName, so reload() still returns to the file and prepare()
// still takes its directory as the base.
void Report::changeTemplate(const Template& t)
{
    m_template = std::make_shared<Template>(t);
    m_prepared.reset();
}

// Changes a copy and swaps it in: design() may hold the old template through its shared pointer
// and must get it back unchanged.
void Report::setPageSetup(const PageSetup& page)
{
    auto t = std::make_shared<Template>(*m_template);
    t->page = page;
    m_template = std::move(t);
    m_prepared.reset();
}

// The lower-case key makes names case-insensitive: setting "Cari" and then "CARI" leaves one
// source, the second, and datasetNames() gives "CARI".
void Report::setDataSource(const QString& name, std::shared_ptr<DataSource> source)
{
    m_sources.insert(name.toLower(), std::move(source));
    m_sourceNames.insert(name.toLower(), name);
    m_prepared.reset();
}

void Report::removeDataset(const QString& name)
{
    m_sources.remove(name.toLower());
    m_sourceNames.remove(name.toLower());
    m_prepared.reset();
}

void Report::clearDatasets()
{
    m_sources.clear();
    m_sourceNames.clear();
    m_prepared.reset();
}

// The order is that of a QHash, so callers must not rely on it.
QStringList Report::datasetNames() const { return m_sourceNames.values(); }

// A name is either a plain value or an expression. Each of the two setters removes it from the
// other hash, so the last call decides.
void Report::setVariable(const QString& name, const QVariant& value)
{
    m_variableExprs.remove(name.toLower());
    m_variables.insert(name.toLower(), value);
    m_prepared.reset();
}

void Report::setVariableExpression(const QString& name, const QString& expression)
{
    m_variables.remove(name.toLower());
    m_variableExprs.insert(name.toLower(), expression);
    m_prepared.reset();
}

void Report::removeVariable(const QString& name)
{
    m_variables.remove(name.toLower());
    m_variableExprs.remove(name.toLower());
    m_prepared.reset();
}

void Report::clearVariables()
{
    m_variables.clear();
    m_variableExprs.clear();
    m_prepared.reset();
}

bool Report::prepare()
{
    EngineInput in;
    // The prepared pages keep their own copy, so later edits of the
    // template (the designer) cannot pull styles from under them.
    in.tmpl = std::make_shared<const Template>(*m_template);
    // The engine gets bare pointers; the shared pointers in m_sources keep the sources alive
    // during the run.
    for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it)
        in.sources.insert(it.key(), it.value().get());
    in.variables = m_variables;
    in.variableExprs = m_variableExprs;
    in.baseDir = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    in.now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    m_prepared = std::make_unique<PreparedReport>(runEngine(in));
    return true;
}

// The reference is valid until the pages are dropped or prepared again, so do not hold it across a
// setter call.
const PreparedReport& Report::prepared()
{
    if (!m_prepared)
        prepare();
    return *m_prepared;
}

bool Report::ensurePrepared()
{
    if (!m_prepared)
        prepare();
    return true;
}

// An empty array means failure, with the reason in m_error; exportPdf() and exportMail() test for
// exactly that.
QByteArray Report::pdfData(const PdfInfo& info)
{
    ensurePrepared();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QString err;
    if (!writePdf(*m_prepared, &buf, info, &err)) {
        fail(err);
        return {};
    }
    buf.close();
    return addPdfInfo(bytes, info);
}

bool Report::exportPdf(const QString& path, const PdfInfo& info)
{
    const QByteArray data = pdfData(info);
    if (data.isEmpty())
        return false;
    // QSaveFile writes beside the target and replaces it at commit(), so a failed or short write
    // leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        return fail(QStringLiteral("PDF dosyası yazılamadı: %1 (%2)").arg(path, f.errorString()));
    return true;
}

bool Report::exportXlsx(const QString& path)
{
    ensurePrepared();
    return writeXlsx(*m_prepared, path, &m_error);
}

bool Report::exportCsv(const QString& path)
{
    ensurePrepared();
    return writeCsv(*m_prepared, path, &m_error);
}

bool Report::exportHtml(const QString& path)
{
    ensurePrepared();
    return writeHtml(*m_prepared, path, &m_error);
}

bool Report::exportOdt(const QString& path)
{
    ensurePrepared();
    return writeOdt(*m_prepared, path, &m_error);
}

bool Report::exportImages(const QString& path, const char* format, int dpi, QStringList* written)
{
    ensurePrepared();
    return writeImages(*m_prepared, path, format, qBound(30, dpi, 600), written, &m_error);
}

bool Report::exportText(const QString& path, TextEncoding encoding)
{
    ensurePrepared();
    return writeText(*m_prepared, path, encoding, &m_error);
}

bool Report::exportMail(const MailSettings& settings, const MailMessage& message, const PdfInfo& info)
{
    const QByteArray pdf = pdfData(info);
    if (pdf.isEmpty())
        return false;
    SmtpClient client(settings);
    QString err;
    if (!client.send(message, pdf, &err))
        return fail(err);
    return true;
}

bool Report::print(QPrinter* printer)
{
    ensurePrepared();
    const PreparedReport& r = *m_prepared;
    printer->setFullPage(true);
    QPainter p;
    if (!p.begin(printer))
        return fail(QStringLiteral("Yazıcı başlatılamadı"));
    const double pxPerMm = printer->resolution() / 25.4;
    // Printer pages count from 1 and 0 means not set. With a range of 2 to 9 on a report of 5
    // pages, pages 2 to 5 print, which are the indexes 1 to 4.
    int from = printer->fromPage() > 0 ? printer->fromPage() : 1;
    int to = printer->toPage() > 0 ? printer->toPage() : r.pageCount();
    to = std::min(to, r.pageCount());
    for (int i = from; i <= to; ++i) {
        // The painter already starts on a fresh page, so a new one is needed only between pages.
        if (i > from)
            printer->newPage();
        paintPage(p, r, i - 1, pxPerMm);
    }
    p.end();
    return true;
}

int Report::showPreview(QWidget* parent)
{
    ensurePrepared();
    PreviewWindow* w = vn::ui::Form::create<PreviewWindow>(this, parent);
    const int rc = w->showModal();
    delete w;
    return rc;
}

bool Report::design(QWidget* parent)
{
    if (m_fileName.isEmpty())
        return fail(QStringLiteral("Tasarlanacak rapor şablonu dosyası yok"));
    // A copy is needed because a failing load() clears m_fileName, which is restored from it
    // below.
    const QString file = m_fileName;
    const std::shared_ptr<Template> before = m_template;
    DesignerWindow* w = vn::ui::Form::create<DesignerWindow>(this, file, parent);
    w->showModal();
    const bool saved = w->savedOnce();
    delete w;
    // The designer's preview put its unsaved canvas into the report; the
    // report goes on with what the file holds.
    if (!saved || !load(file)) {
        // Reached without a save, or when the saved file cannot be read back; load() has emptied
        // the template in the second case.
        m_template = before;
        m_fileName = file;
    }
    m_prepared.reset();
    return saved;
}

}  // namespace vn::report
