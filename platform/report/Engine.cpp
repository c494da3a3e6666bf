/*
 * Lays a report template out over its data sources and yields pages of positioned items, in
 * millimetres. runEngine() builds a Layout, whose run() first compiles the texts and registers
 * their aggregates, then walks the data bands row by row. A row's band is evaluated by
 * layoutBand(), placed by place() or emitColumn(), and moved onto the current page by put(), while
 * startPage() and finishPage() add the headers and footers. The row being printed is shared
 * through m_row, which field() reads whenever an expression asks for a value, so it must be set
 * before a band is emitted. Aggregates are fed by accumulate() after the row's band is out and
 * start again by report, page or group. A template that prints the page count is laid out twice.
 */
#include "platform/report/Engine.h"

#include "platform/report/Barcode.h"
#include "platform/report/Expression.h"
#include "platform/report/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextLayout>
#include <QtDebug>

#include <cmath>
#include <functional>
#include <unordered_map>

namespace vn::report {

namespace {

// Tolerance in millimetres for comparing positions. Heights are added up as doubles, so a band
// that exactly fills a page could come out a hair too tall (0.1 + 0.2 is slightly more than 0.3)
// and would be pushed to a new page without it.
constexpr double kEps = 1e-6;

// Text is measured on a 1000 dpi surface and converted to millimetres.
constexpr double kMeasureDpi = 1000.0;
constexpr double kMmPerMeasurePx = 25.4 / kMeasureDpi;

// Point sizes turn into pixels through the resolution of the paint device, so measuring on this
// image makes line breaks independent of the screen. A 10 pt font is 10 / 72 * 1000, about 139
// pixels, here.
const QImage& measureDevice()
{
    // Built on first use and kept for the life of the process; one pixel is enough because nothing
    // is painted on it, its resolution alone matters.
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        i.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        return i;
    }();
    return img;
}

// Qt alignment and wrapping flags of an object. measureTextHeight() measures with them and
// reportTextFlags() hands them out, so a change here affects both.
int textFlags(const ReportObject& o)
{
    int f = 0;
    switch (o.align) {
    case HAlign::Left:
        f |= Qt::AlignLeft;
        break;
    case HAlign::Center:
        f |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        f |= Qt::AlignRight;
        break;
    case HAlign::Justify:
        f |= Qt::AlignJustify;
        break;
    }
    switch (o.valign) {
    case VAlign::Top:
        f |= Qt::AlignTop;
        break;
    case VAlign::Center:
        f |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        f |= Qt::AlignBottom;
        break;
    }
    if (o.wordWrap)
        f |= Qt::TextWordWrap;
    return f;
}

QString tooDeepVariables()
{
    return QStringLiteral("Değişkenler çok derin iç içe (en çok %1 düzey)").arg(Expression::maxDepth);
}

// Text form of a value for comparing group keys and linking detail rows to master rows. Numbers
// are written with up to 15 significant digits, so an integer 5 and a double 5.0 both give "5" and
// match across column types. Strings are left as they are: "007" stays different from 7.
QString keyOf(const QVariant& v)
{
    double d = 0;
    if (v.typeId() != QMetaType::QString && toNumber(v, &d))
        return QString::number(d, 'g', 15);
    return v.toString();
}

// When an aggregate starts again from zero: Report keeps running for the whole pass, Page is reset
// by startPage(), Group by resetGroup().
enum class Scope { Report, Page, Group };

// Running totals of one aggregate. rows counts the rows of the band, count those whose argument
// gave a value: for 10, null, 20 rows is 3, count 2, sum 30 and the average 15.
struct Acc {
    double sum = 0;
    int rows = 0;
    int count = 0;
    QVariant min, max;
    void reset() { *this = Acc(); }
};

// One aggregate call in a text together with its totals. target is the data band whose rows feed
// it, and may differ from the band it is printed in; scope, groupBand and groupLevel decide when
// it is reset. A null target means that no such data band was found, which aggregate() reports
// when the text is evaluated.
struct Slot {
    const AggregateCall* call = nullptr;
    Scope scope = Scope::Report;
    const Band* target = nullptr;
    const Band* groupBand = nullptr;  // Group scope: the data band owning the group
    int groupLevel = 0;
    Acc acc;
};

// A template object with its text parsed once, so that printing a row costs an evaluation but no
// parsing. Lines and rectangles keep an empty text.
struct Compiled {
    const ReportObject* obj = nullptr;
    TextExpression text;
};

// The lines of a stretched text, laid out once when the text first crosses
// a page end. The pieces on the following pages are cut from these lines,
// so a long text costs one layout, not one for every page it spans.
struct TextFlow {
    // starts and the pieces refer to this unchanged text. With three lines of 100 pixels tops is
    // 0, 100, 200, 300, so the height of lines a up to but not including b is tops[b] - tops[a].
    QString text;
    std::vector<int> starts;  // first character of each line
    std::vector<double> tops; // measuring pixels from the text's top; one more entry than lines

    int lineCount() const { return int(starts.size()); }
    // The line after the last one starts at the end of the text, so piece(n, lineCount()) runs to
    // the end without a special case.
    int startOf(int line) const { return line < lineCount() ? starts[size_t(line)] : int(text.size()); }
    QString piece(int from, int to) const { return text.mid(startOf(from), startOf(to) - startOf(from)).trimmed(); }
};

// An item waiting to be placed. With a null flow item.text is final; otherwise put() or the next
// cut() fills it from the flow.
struct BandItem {
    PreparedItem item;  // rect relative to the band
    // A stretched text continued from an earlier page: its text is the flow
    // from line fromLine on, filled in when it is placed.
    std::shared_ptr<const TextFlow> flow;
    int fromLine = 0;
};

struct BandOut {
    std::vector<BandItem> items;
    double height = 0;
};

// One pass over the report, with the state of that pass. It keeps references to the input and uses
// addresses of the template's bands, groups and objects as keys, so neither may change or go away
// while it runs. run() moves the result out and leaves the totals used up, so an instance serves
// for one run.
class Layout : public EvalContext {
public:
    Layout(const EngineInput& in, int totalPages) : m_in(in), m_t(*in.tmpl), m_totalPages(totalPages) {}

    bool usesTotalPages() const { return m_usesTotalPages; }

    PreparedReport run()
    {
        // Must come before the first page: the headers that startPage() prints already need their
        // parsed texts and aggregate slots.
        compile();
        m_out.source = m_in.tmpl;
        m_out.page = m_t.page;
        const PageSetup& p = m_t.page;
        m_bodyLeft = p.marginLeft;
        m_bodyWidth = p.pageWidth() - p.marginLeft - p.marginRight;
        // Lower limit of the body. The footer's height in the template is reserved: with a page
        // 297 mm high, a bottom margin of 10 and a footer of 15 the body ends at 272.
        m_footerTop = p.pageHeight() - p.marginBottom - (m_t.pageFooter ? m_t.pageFooter->height : 0);
        startPage();
        for (const Band& b : m_t.dataBands)
            runMaster(b);
        if (m_t.reportSummary)
            emitBand(*m_t.reportSummary);
        // The last page is closed here, so a report without rows still yields one page with its
        // headers and footer. The errors are copied afterwards because the footer's texts can add
        // some.
        finishPage();
        m_out.errors = m_errors;
        return std::move(m_out);
    }

    // EvalContext
    bool field(const QString& dataset, const QString& fieldName, QVariant* out, QString* error) override
    {
        // The separator keeps pairs apart that would otherwise join to the same key, such as "ab"
        // + "c" and "a" + "bc". Names are looked up without regard to case.
        const QString key = dataset.toLower() + QChar(0x1f) + fieldName.toLower();
        auto it = m_fieldCache.find(key);
        if (it == m_fieldCache.end()) {
            // The keys of sources must be lower case, since the name is lowered before the lookup.
            // A missing source or field is cached as well, so the search is not repeated for every
            // row.
            DataSource* src = m_in.sources.value(dataset.toLower());
            int idx = -1;
            if (src)
                idx = src->fieldIndex(fieldName);
            it = m_fieldCache.insert(key, qMakePair(src, idx));
        }
        DataSource* src = it->first;
        if (!src) {
            *error = QStringLiteral("Veri kümesi bulunamadı: %1").arg(dataset);
            return false;
        }
        if (it->second < 0) {
            *error = QStringLiteral("Alan bulunamadı: %1.\"%2\"").arg(dataset, fieldName);
            return false;
        }
        // -2 means that no band is walking this source at the moment, and then the source's own
        // current row is used, as in a title or summary. A row below zero gives an empty value,
        // not an error.
        const int row = m_row.value(src, -2);
        const int r = row == -2 ? src->currentRow() : row;
        *out = r < 0 ? QVariant() : src->value(r, it->second);
        return true;
    }

    // Looks a name up in a fixed order: the built-in names, then the plain variables, then those
    // defined by an expression. An earlier one hides a later one of the same name, and the keys of
    // both maps must be lower case.
    bool variable(const QString& name, QVariant* out, QString* error) override
    {
        const QString n = name.toLower();
        if (n == QLatin1String("page#")) {
            *out = double(m_pageNo);
            return true;
        }
        if (n == QLatin1String("totalpages#")) {
            *out = double(m_totalPages);
            return true;
        }
        if (n == QLatin1String("line#")) {
            *out = double(m_line);
            return true;
        }
        if (n == QLatin1String("date")) {
            *out = m_in.now.date();
            return true;
        }
        if (n == QLatin1String("time")) {
            *out = m_in.now.time().toString(QStringLiteral("HH:mm:ss"));
            return true;
        }
        auto v = m_in.variables.constFind(n);
        if (v != m_in.variables.constEnd()) {
            *out = *v;
            return true;
        }
        auto e = m_in.variableExprs.constFind(n);
        if (e != m_in.variableExprs.constEnd()) {
            // A variable is in this set while its expression is evaluated, so meeting it again
            // means that it leads back to itself, directly or through others. Without the check
            // the recursion would not end.
            if (m_evaluatingVars.contains(n)) {
                *error = QStringLiteral("Değişken kendine başvuruyor: %1").arg(name);
                return false;
            }
            // Variables that use variables nest like one expression written
            // out whole: their levels add up under the expressions' limit, so
            // a long chain cannot exhaust the stack.
            auto cached = m_varCache.constFind(n);
            // The first successful value is kept for the rest of the pass. The levels it took are
            // kept with it, so a cached variable counts against the depth limit as if it were
            // evaluated again, and the outcome does not depend on which one was used first.
            if (cached != m_varCache.constEnd()) {
                if (m_varLevel + cached->levels > Expression::maxDepth) {
                    *error = tooDeepVariables();
                    return false;
                }
                // The variable now being evaluated must count the levels of this one too, although
                // nothing is evaluated here.
                m_varPeak = std::max(m_varPeak, m_varLevel + cached->levels);
                *out = cached->value;
                return true;
            }
            const Expression expr = Expression::parse(*e);
            const int outerLevel = m_varLevel;
            if (outerLevel + expr.depth() > Expression::maxDepth) {
                *error = tooDeepVariables();
                return false;
            }
            const int outerPeak = m_varPeak;
            // Example: A has depth 3 and uses B of depth 2. A sets level and peak to 3; B raises
            // both to 5 and gets 5 - 3 = 2 levels; back in A the level is 3 but the peak stays 5,
            // so A is cached with 5 levels.
            m_varLevel = m_varPeak = outerLevel + expr.depth();
            m_evaluatingVars.insert(n);
            const QVariant v2 = expr.evaluate(*this, error);
            m_evaluatingVars.remove(n);
            const int levels = m_varPeak - outerLevel;
            m_varLevel = outerLevel;
            // The peak must not fall back to the level of this variable, because a sibling
            // evaluated earlier may have gone deeper.
            m_varPeak = std::max(outerPeak, outerLevel + levels);
            if (!error->isEmpty()) {
                // Named by the variable that failed and the one the text used,
                // not by every variable between them.
                if (m_failedVar.isEmpty()) {
                    // If A uses B, B uses C and C fails, C puts its name in front here, B adds
                    // nothing, and A, at level 0, puts its own before that. The message names A
                    // and C.
                    m_failedVar = n;
                    *error = QStringLiteral("Değişken %1: %2").arg(name, *error);
                } else if (outerLevel == 0 && m_failedVar != n) {
                    *error = QStringLiteral("Değişken %1: %2").arg(name, *error);
                }
                // Level 0 is the variable the text itself used, so the failure is fully reported
                // and the next one starts with a clean name. Failed values are not cached.
                if (outerLevel == 0)
                    m_failedVar.clear();
                return false;
            }
            m_varCache.insert(n, CachedVariable{v2, levels});
            *out = v2;
            return true;
        }
        *error = QStringLiteral("Bilinmeyen değişken: %1").arg(name);
        return false;
    }

    // Finds the totals by the address of the call, so this works for calls that compileBand()
    // registered. Aggregates in group conditions or in variable expressions have no slot and end
    // in the first error.
    bool aggregate(const AggregateCall& call, QVariant* out, QString* error) override
    {
        auto it = m_slotOf.find(&call);
        if (it == m_slotOf.end()) {
            *error = QStringLiteral("Toplam bu yerde kullanılamaz");
            return false;
        }
        const Slot& s = *it->second;
        if (!s.target) {
            *error = QStringLiteral("Toplamın veri bandı bulunamadı: %1").arg(call.bandName);
            return false;
        }
        const Acc& a = s.acc;
        switch (call.kind) {
        case AggregateKind::Sum:
            *out = a.sum;
            break;
        // A count without an argument counts rows; with one, it counts the rows where the argument
        // had a value.
        case AggregateKind::Count:
            *out = double(call.argument ? a.count : a.rows);
            break;
        // An average over no values is 0, while minimum and maximum stay empty.
        case AggregateKind::Avg:
            *out = a.count ? QVariant(a.sum / a.count) : QVariant(0.0);
            break;
        case AggregateKind::Min:
            *out = a.min;
            break;
        case AggregateKind::Max:
            *out = a.max;
            break;
        }
        return true;
    }

private:
    // ---- compiling -------------------------------------------------------
    void compileBand(const Band& b, Scope scope, const Band* dataOwner, int groupLevel)
    {
        std::vector<Compiled>& list = m_bandObjects[&b];
        for (const ReportObject& o : b.objects) {
            Compiled c;
            c.obj = &o;
            // Here a picture's text gives its file path and a barcode's text its code, so these go
            // through the same expressions as a plain text.
            if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode || o.kind == ObjectKind::Picture)
                c.text = TextExpression::parse(o.text);
            if (c.text.uses(QStringLiteral("TotalPages#")))
                m_usesTotalPages = true;
            for (const auto& part : c.text.parts()) {
                if (!part.isExpr || !part.expr.isValid())
                    continue;
                // The address of the call becomes the key in m_slotOf and must stay valid when the
                // compiled text is moved into the list below.
                for (const AggregateCall& call : part.expr.aggregates())
                    addSlot(&call, scope, dataOwner, groupLevel);
            }
            list.push_back(std::move(c));
        }
    }

    void addSlot(const AggregateCall* call, Scope scope, const Band* dataOwner, int groupLevel)
    {
        auto s = std::make_unique<Slot>();
        s->call = call;
        s->scope = scope;
        s->groupBand = dataOwner;
        s->groupLevel = groupLevel;
        s->target = targetBand(*call, dataOwner);
        if (s->target)
            m_slotsByTarget[s->target].push_back(s.get());
        m_slotOf[call] = s.get();
        m_slots.push_back(std::move(s));
    }

    // Chooses the data band whose rows an aggregate adds up. The owner and its details are
    // searched before the whole template, so when two bands match, the one near the aggregate
    // wins. A sum over a detail dataset in a group footer of the master is thus fed by the detail
    // band.
    const Band* targetBand(const AggregateCall& call, const Band* owner)
    {
        std::vector<const Band*> data;
        std::function<void(const Band&)> walk = [&](const Band& b) {
            data.push_back(&b);
            for (const Band& d : b.details)
                walk(d);
        };
        if (owner)
            walk(*owner);
        for (const Band& b : m_t.dataBands)
            walk(b);
        // A band named in the call is binding: if it does not exist the aggregate fails instead of
        // falling back on another band.
        if (!call.bandName.isEmpty()) {
            for (const Band* b : data)
                if (b->name.compare(call.bandName, Qt::CaseInsensitive) == 0)
                    return b;
            return nullptr;
        }
        // The data band over the dataset the argument reads, nearest first.
        if (!call.datasets.isEmpty())
            for (const Band* b : data)
                if (b->dataset.compare(call.datasets.first(), Qt::CaseInsensitive) == 0)
                    return b;
        // With neither a name nor a matching dataset, as in a plain row count, the owner is taken,
        // or the first data band for titles, page bands and the summary.
        return owner ? owner : (m_t.dataBands.empty() ? nullptr : &m_t.dataBands.front());
    }

    // Registers a data band, its groups and its details. For details the outermost master is
    // passed down as the owner, so their aggregates search that master's whole tree.
    void compileData(const Band& b, const Band* owner)
    {
        compileBand(b, Scope::Report, owner ? owner : &b, 0);
        for (size_t g = 0; g < b.groups.size(); ++g) {
            const Group& grp = b.groups[g];
            m_groupConditions[&grp] = TextExpression::parse(grp.condition);
            if (grp.header)
                compileBand(*grp.header, Scope::Group, &b, int(g));
            if (grp.footer)
                compileBand(*grp.footer, Scope::Group, &b, int(g));
        }
        // The level is the position in b.groups, 0 being the outermost group; resetGroup()
        // compares against it.
        for (const Band& d : b.details)
            compileData(d, owner ? owner : &b);
    }

    void compile()
    {
        if (m_t.reportTitle)
            compileBand(*m_t.reportTitle, Scope::Report, nullptr, 0);
        if (m_t.pageHeader)
            compileBand(*m_t.pageHeader, Scope::Page, nullptr, 0);
        if (m_t.columnHeader)
            compileBand(*m_t.columnHeader, Scope::Page, nullptr, 0);
        for (const Band& b : m_t.dataBands)
            compileData(b, nullptr);
        if (m_t.pageFooter)
            compileBand(*m_t.pageFooter, Scope::Page, nullptr, 0);
        if (m_t.reportSummary)
            compileBand(*m_t.reportSummary, Scope::Report, nullptr, 0);
    }

    // ---- errors ----------------------------------------------------------
    void reportError(const ReportObject& o, const QString& msg)
    {
        const QString e = QStringLiteral("%1: %2").arg(o.name.isEmpty() ? QStringLiteral("(adsız)") : o.name, msg);
        if (m_errors.size() < 200 && !m_errors.contains(e)) {
            m_errors << e;
            qWarning().noquote() << "rapor:" << e;
        }
    }

    // ---- evaluating objects ----------------------------------------------
    static QString display(const QVariant& v, const ReportObject& o)
    {
        const int t = v.typeId();
        if (!o.numberFormat.isEmpty() && t != QMetaType::QString && t != QMetaType::QDate && t != QMetaType::QDateTime) {
            double d = 0;
            if (toNumber(v, &d))
                return formatFloat(o.numberFormat, d);
        }
        if (!o.dateFormat.isEmpty() && (t == QMetaType::QDate || t == QMetaType::QDateTime)) {
            QDateTime dt;
            if (toDateTime(v, &dt))
                return formatDateTime(o.dateFormat, dt);
        }
        return defaultText(v);
    }

    // Joins literals and evaluated expressions. The first failing expression replaces the whole
    // text with the marker, so no half-filled text is printed.
    QString evalText(const Compiled& c, QVariant* single, bool* failed)
    {
        QString out;
        *failed = false;
        const auto& parts = c.text.parts();
        for (const auto& part : parts) {
            if (!part.isExpr) {
                out += part.literal;
                continue;
            }
            QString err;
            const QVariant v = part.expr.evaluate(*this, &err);
            if (!err.isEmpty()) {
                reportError(*c.obj, err);
                *failed = true;
                return errorMarker();
            }
            // The raw value is passed on when the text is a single expression; with a literal
            // beside it the value would not stand for what is printed.
            if (single && parts.size() == 1)
                *single = v;
            out += display(v, *c.obj);
        }
        return out;
    }

    const QImage& picture(const QString& path)
    {
        // An image that cannot be read is cached too, so its file is opened once even if it is
        // used in every row.
        auto it = m_images.find(path);
        if (it == m_images.end())
            it = m_images.insert(path, QImage(path));
        return *it;
    }

    // Evaluates the objects of a band for the current rows and returns them with positions
    // relative to the band. The template's height is a minimum: in a band of 6 mm, a stretched
    // text at 1 mm that needs 12 makes it 13 high. Objects below a stretched text are not moved
    // down.
    BandOut layoutBand(const Band& b)
    {
        BandOut out;
        out.height = b.height;
        for (const Compiled& c : m_bandObjects[&b]) {
            const ReportObject& o = *c.obj;
            PreparedItem it;
            it.kind = o.kind;
            it.rect = o.geometry;
            // The item points to the template's object, so the template must live as long as the
            // prepared pages are used.
            it.style = &o;
            bool failed = false;
            switch (o.kind) {
            case ObjectKind::Text: {
                it.text = evalText(c, &it.value, &failed);
                it.error = failed;
                if (o.stretch && !it.text.isEmpty()) {
                    const double need = measureTextHeight(o, it.text, o.geometry.width());
                    if (need > it.rect.height())
                        it.rect.setHeight(need);
                }
                break;
            }
            case ObjectKind::Line:
            case ObjectKind::Rect:
                break;
            case ObjectKind::Picture: {
                QString path = evalText(c, nullptr, &failed).trimmed();
                // continue leaves the switch and the rest of the loop body: a picture without a
                // path or a readable file adds no item and no height.
                if (failed || path.isEmpty())
                    continue;
                if (QFileInfo(path).isRelative() && !m_in.baseDir.isEmpty())
                    path = QDir(m_in.baseDir).filePath(path);
                it.image = picture(path);
                if (it.image.isNull()) {
                    reportError(o, QStringLiteral("Resim okunamadı: %1").arg(path));
                    continue;
                }
                break;
            }
            case ObjectKind::Barcode: {
                const QString code = evalText(c, nullptr, &failed).trimmed();
                if (!failed) {
                    auto pattern = std::make_shared<BarcodePattern>();
                    QString err;
                    if (encodeBarcode(o.barcodeType, code, pattern.get(), &err)) {
                        it.barcode = pattern;
                        it.text = pattern->text;
                        break;
                    }
                    reportError(o, err);
                }
                // Shown as a text box with the marker.
                it.kind = ObjectKind::Text;
                it.text = errorMarker();
                it.error = true;
                break;
            }
            }
            // Taken after stretching, so the band grows to the lowest edge of its items.
            out.height = std::max(out.height, it.rect.bottom());
            out.items.push_back(BandItem{std::move(it), nullptr, 0});
        }
        return out;
    }

    // ---- pages -------------------------------------------------------------
    void startPage()
    {
        m_page = PreparedPage();
        ++m_pageNo;
        for (auto& s : m_slots)
            if (s->scope == Scope::Page)
                s->acc.reset();
        m_y = m_t.page.marginTop;
        m_bodyTop = m_y;
        m_inPageStart = true;
        if (m_pageNo == 1 && m_t.reportTitle)
            placeFixed(*m_t.reportTitle);
        if (m_t.pageHeader)
            placeFixed(*m_t.pageHeader);
        if (m_t.columnHeader)
            placeFixed(*m_t.columnHeader);
        // Top of the free body. Later code takes m_y above this value as a sign that the page
        // already holds something, and m_y equal to it as a fresh page on which a new break would
        // gain nothing.
        m_bodyTop = m_y;
        m_inPageStart = false;
    }

    // Completes the page. The footer is evaluated now, while the page totals still hold this
    // page's rows, and sits at m_footerTop wherever the body ended.
    void finishPage()
    {
        flushColumns();
        if (m_t.pageFooter) {
            BandOut bo = layoutBand(*m_t.pageFooter);
            put(bo, m_bodyLeft, m_footerTop);
        }
        m_out.pages.push_back(std::move(m_page));
        m_page = PreparedPage();
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Moves the items of a band onto the current page, turning band positions into page positions.
    // Continued texts get their words here, once it is certain that the remainder fits.
    void put(BandOut& bo, double x, double y)
    {
        for (BandItem& b : bo.items) {
            PreparedItem& it = b.item;
            if (b.flow)
                it.text = b.flow->piece(b.fromLine, b.flow->lineCount());
            it.rect.translate(x, y);
            m_page.items.push_back(std::move(it));
        }
        bo.items.clear();
    }

    // Title and headers: placed as they are, clipped by the page if too tall.
    void placeFixed(const Band& b)
    {
        BandOut bo = layoutBand(b);
        const double h = bo.height;
        put(bo, m_bodyLeft, m_y);
        m_y += h;
    }

    // Ends a row of columns that is only partly filled and moves below its tallest cell: with the
    // row at 50 and cells 10 and 14 high, m_y becomes 64. A full row is ended by emitColumn()
    // itself.
    void flushColumns()
    {
        if (m_colIndex > 0) {
            m_y = m_colRowTop + m_colRowHeight;
            m_colIndex = 0;
            m_colBand = nullptr;
        }
    }

    void emitBand(const Band& b)
    {
        if (b.columns > 1 && b.kind == BandKind::MasterData) {
            emitColumn(b);
            return;
        }
        // A band of full width must start below an unfinished row of columns, otherwise a group
        // footer would be printed over its cells.
        flushColumns();
        BandOut bo = layoutBand(b);
        place(bo);
    }

    // Prints a row of data in the next cell, from left to right. With a body of 180 mm and 3
    // columns the cells start at 0, 60 and 120 mm.
    void emitColumn(const Band& b)
    {
        if (m_colBand != &b)
            flushColumns();
        BandOut bo = layoutBand(b);
        const double colWidth = m_bodyWidth / b.columns;
        if (m_colIndex == 0) {
            // The first cell of a row decides on the page break; the others follow at the same
            // height. Cells are not cut, and on a page that is still empty no break is made, since
            // the next one would offer no more room.
            if (m_y + bo.height > m_footerTop + kEps && m_y > m_bodyTop + kEps)
                newPage();
            m_colRowTop = m_y;
            m_colRowHeight = 0;
            m_colBand = &b;
        }
        const double h = bo.height;
        put(bo, m_bodyLeft + m_colIndex * colWidth, m_colRowTop);
        m_colRowHeight = std::max(m_colRowHeight, h);
        if (++m_colIndex >= b.columns) {
            m_colIndex = 0;
            m_y = m_colRowTop + m_colRowHeight;
            m_colBand = nullptr;
        }
    }

    // Places a band, starting a new page when it does not fit. A band taller
    // than a whole page is cut, stretched texts continuing on the next page.
    void place(BandOut& bo)
    {
        // Example with a body from 40 to 270: a band of 30 at 250 has 20 left and moves to a new
        // page, where it fits. A band of 500 on a fresh page is cut at 230, the remaining 270 is
        // cut at 230 again, and 40 goes on the third page. The guard bounds the number of rounds.
        for (int guard = 0; guard < 10000; ++guard) {
            const double avail = m_footerTop - m_y;
            if (bo.height <= avail + kEps) {
                const double h = bo.height;
                put(bo, m_bodyLeft, m_y);
                m_y += h;
                return;
            }
            // Something is already on the page, so try a fresh one before cutting the band.
            if (m_y > m_bodyTop + kEps) {
                newPage();
                continue;
            }
            if (avail <= 1.0) {  // headers fill the page: nothing sensible to do
                const double h = bo.height;
                put(bo, m_bodyLeft, m_y);
                m_y += h;
                return;
            }
            BandOut rest = cut(bo, avail);
            put(bo, m_bodyLeft, m_y);
            m_y += avail;
            bo = std::move(rest);
            // Nothing is left over, so stop before newPage() would add an empty page.
            if (bo.items.empty() && bo.height <= kEps)
                return;
            newPage();
        }
    }

    // Splits a band at a height measured from its top. bo keeps the upper part and becomes exactly
    // that high; the lower part is returned with positions counted from its own top.
    BandOut cut(BandOut& bo, double at)
    {
        BandOut rest;
        rest.height = std::max(0.0, bo.height - at);
        std::vector<BandItem> keep;
        for (BandItem& b : bo.items) {
            PreparedItem& it = b.item;
            if (it.rect.bottom() <= at + kEps) {
                keep.push_back(std::move(b));
                continue;
            }
            if (it.rect.top() >= at - kEps) {
                // An item below the cut moves whole: with the cut at 100, one at 120 comes to 20
                // on the next page.
                it.rect.translate(0, -at);
                rest.items.push_back(std::move(b));
                continue;
            }
            // Crosses the cut.
            if (it.kind == ObjectKind::Text && it.style && it.style->stretch) {
                // The text is broken into lines at its first cut; later cuts find the flow in the
                // tail and continue from fromLine.
                if (!b.flow) {
                    b.flow = layoutFlow(*it.style, it.text, it.rect.width());
                    b.fromLine = 0;
                }
                const TextFlow& flow = *b.flow;
                const double room = at - it.rect.top();
                // The first line stays on this page even when it does not fit.
                const double roomPx = (room - 2 * kTextPadY) / kMmPerMeasurePx;
                const int from = b.fromLine;
                const int lines = flow.lineCount();
                // Taking at least one line makes every piece advance, so a line higher than the
                // room cannot be passed from page to page without end.
                int to = std::min(from + 1, lines);
                // With room for 400 pixels and lines of 150, two lines (300) stay and the third,
                // ending at 450, goes over.
                while (to < lines && flow.tops[size_t(to) + 1] - flow.tops[size_t(from)] <= roomPx)
                    ++to;
                // The copy must be made before the item gets its piece of text and is moved away.
                // It shares the flow instead of copying the lines.
                BandItem tail{it, b.flow, to};
                it.text = flow.piece(from, to);
                it.rect.setHeight(room);
                // The null flow marks the text as final; with a flow left in place put() would
                // overwrite it with everything up to the end.
                keep.push_back(BandItem{std::move(it), nullptr, 0});
                if (to < lines) {
                    tail.item.text.clear();
                    // The value stays with the first piece, so it is not repeated on the following
                    // pages.
                    tail.item.value = QVariant();
                    const double need = (flow.tops.back() - flow.tops[size_t(to)]) * kMmPerMeasurePx + 2 * kTextPadY;
                    tail.item.rect = QRectF(tail.item.rect.left(), 0, tail.item.rect.width(), need);
                    // Lines that did not fit leave unused room above the cut, so the remainder can
                    // need more than the height that was left; the next page has to reserve it.
                    rest.height = std::max(rest.height, need);
                    rest.items.push_back(std::move(tail));
                }
            } else {
                // Other items that cross the cut, fixed texts among them, end at it and are not
                // continued.
                it.rect.setHeight(at - it.rect.top());
                keep.push_back(std::move(b));
            }
        }
        bo.items = std::move(keep);
        bo.height = at;
        return rest;
    }

    // Breaks a text into lines with the same font, width and measuring device as
    // measureTextHeight(); the two must stay in step, or the height of a band would not agree with
    // the pieces cut from it.
    static std::shared_ptr<const TextFlow> layoutFlow(const ReportObject& o, const QString& text, double widthMm)
    {
        auto flow = std::make_shared<TextFlow>();
        flow->text = text;
        // Line breaks as drawText() reads them.
        QString laid = text;
        // One character replaces one character, so the line starts found in this copy are valid
        // positions in the original text.
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laid, fontFor(o), const_cast<QImage*>(&measureDevice()));
        QTextOption opt;
        opt.setWrapMode(o.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(opt);
        // The padding is taken off both sides; the lower limit of 1 pixel keeps a very narrow
        // object from giving a zero or negative width.
        const double widthPx = std::max(1.0, (widthMm - 2 * kTextPadX) / kMmPerMeasurePx);
        layout.beginLayout();
        double y = 0;
        flow->tops.push_back(0);
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(widthPx);
            flow->starts.push_back(line.textStart());
            y += line.height();
            flow->tops.push_back(y);
        }
        layout.endLayout();
        return flow;
    }

    // ---- data --------------------------------------------------------------
    void accumulate(const Band& b)
    {
        auto it = m_slotsByTarget.find(&b);
        if (it == m_slotsByTarget.end())
            return;
        for (Slot* s : it->second) {
            Acc& a = s->acc;
            ++a.rows;
            if (!s->call->argument)
                continue;
            QString err;
            const QVariant v = Expression::evaluateNode(s->call->argument, *this, &err);
            if (!err.isEmpty()) {
                if (!m_errors.contains(err))
                    m_errors << err;
                continue;
            }
            // Empty values count as rows but not as values, so they do not pull an average down.
            if (!v.isValid() || v.isNull())
                continue;
            ++a.count;
            double d = 0;
            if (v.typeId() != QMetaType::QString && toNumber(v, &d))
                a.sum += d;
            // Strings and dates are compared as themselves and other values as doubles, so that
            // integer and floating values of one column compare by size.
            if (s->call->kind == AggregateKind::Min || s->call->kind == AggregateKind::Max) {
                QVariant cmp = v;
                if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QDate && v.typeId() != QMetaType::QDateTime)
                    cmp = d;
                auto less = [](const QVariant& x, const QVariant& y) {
                    return QVariant::compare(x, y) == QPartialOrdering::Less;
                };
                if (!a.min.isValid() || less(cmp, a.min))
                    a.min = cmp;
                if (!a.max.isValid() || less(a.max, cmp))
                    a.max = cmp;
            }
        }
    }

    // Clears the totals of a group and of the groups inside it, since an inner group also begins
    // again when an outer one does.
    void resetGroup(const Band& b, int level)
    {
        for (auto& s : m_slots)
            if (s->scope == Scope::Group && s->groupBand == &b && s->groupLevel >= level)
                s->acc.reset();
    }

    // Text that identifies the group of the current row; a new group starts when it differs from
    // the previous row's. The rows are not sorted here, so equal keys that are not adjacent form
    // separate groups. If the condition fails the key is empty, and neighbouring rows that fail
    // stay together.
    QString groupKey(const Group& g)
    {
        const TextExpression& t = m_groupConditions[&g];
        QString key;
        for (const auto& part : t.parts()) {
            if (!part.isExpr) {
                key += part.literal;
                continue;
            }
            QString err;
            const QVariant v = part.expr.evaluate(*this, &err);
            if (!err.isEmpty()) {
                const QString e = QStringLiteral("Grup koşulu %1: %2").arg(g.condition, err);
                if (!m_errors.contains(e))
                    m_errors << e;
                return QString();
            }
            // The separator keeps values apart, so "1" and "23" do not look like "12" and "3".
            key += keyOf(v) + QChar(0x1f);
        }
        return key;
    }

    DataSource* sourceOf(const Band& b)
    {
        DataSource* src = m_in.sources.value(b.dataset.toLower());
        if (!src) {
            const QString e = QStringLiteral("%1: Veri kümesi bulunamadı: %2").arg(b.name.isEmpty() ? bandKindCaption(b.kind) : b.name, b.dataset);
            if (!m_errors.contains(e)) {
                m_errors << e;
                qWarning().noquote() << "rapor:" << e;
            }
        }
        return src;
    }

    // Walks the rows of a top-level data band. For a row it closes the groups that ended, opens
    // the new ones, prints and accumulates the band, then runs its details.
    void runMaster(const Band& b)
    {
        DataSource* src = sourceOf(b);
        if (!src)
            return;
        const int n = src->rowCount();
        const int levels = int(b.groups.size());
        QStringList keys(levels);
        for (int r = 0; r < n; ++r) {
            m_row[src] = r;
            QStringList now;
            for (const Group& g : b.groups)
                now << groupKey(g);
            // Outermost level that changed, or levels if none did. Everything from it inward
            // starts anew: going from (A, X) to (B, X) gives 0 and restarts both groups, although
            // the inner key is the same. The first row opens them all.
            int changed = r == 0 ? 0 : levels;
            for (int l = 0; r > 0 && l < levels; ++l) {
                if (now[l] != keys[l]) {
                    changed = l;
                    break;
                }
            }
            if (r > 0 && changed < levels) {
                m_row[src] = r - 1;  // footers show the group that ends
                closeGroups(b, changed);
                // Back to the new row before its headers are printed.
                m_row[src] = r;
            }
            for (int l = changed; l < levels; ++l) {
                // Must follow closeGroups(), whose footers still print the old totals, and precede
                // the header, which starts with cleared ones.
                resetGroup(b, l);
                if (b.groups[l].header)
                    emitBand(*b.groups[l].header);
            }
            keys = now;
            m_line = r + 1;
            emitBand(b);
            // After the band, not before: if emitBand() starts a new page, the footer of the old
            // page is printed without this row and the row is counted on the page where it stands.
            // For the same reason an aggregate inside the data band shows the rows before the
            // current one.
            accumulate(b);
            for (const Band& d : b.details)
                runDetail(d, b, src, r);
        }
        if (n > 0) {
            // There is no following row to close the last groups, so they are closed here, with
            // the last row still current for their footers.
            m_row[src] = n - 1;
            closeGroups(b, 0);
        }
        flushColumns();
        // From here on field() falls back on the source's own current row.
        m_row.remove(src);
    }

    // Prints the footers from the innermost level outward: with three groups and downTo 1, level 2
    // and then level 1.
    void closeGroups(const Band& b, int downTo)
    {
        for (int l = int(b.groups.size()) - 1; l >= downTo; --l)
            if (b.groups[l].footer)
                emitBand(*b.groups[l].footer);
    }

    // Prints the rows of a detail band that belong to one master row, and for each of them its own
    // details in the same way.
    void runDetail(const Band& d, const Band& master, DataSource* masterSrc, int masterRow)
    {
        DataSource* src = sourceOf(d);
        if (!src)
            return;
        QVector<int> rows;
        // Without a pair of linking fields every row of the detail is printed under every master
        // row.
        if (d.masterField.isEmpty() || d.detailField.isEmpty()) {
            for (int r = 0; r < src->rowCount(); ++r)
                rows << r;
        } else {
            // The rows are indexed by link value at the first master row, so later ones need a
            // lookup instead of another scan of the detail source.
            auto& index = m_detailIndex[&d];
            if (!m_detailIndexed.contains(&d)) {
                // Marked as indexed even if the field is missing. The index then stays empty, no
                // detail rows are printed, and the message is added once.
                m_detailIndexed.insert(&d);
                const int f = src->fieldIndex(d.detailField);
                if (f < 0)
                    m_errors << QStringLiteral("Alt veri %1: alan bulunamadı: %2").arg(d.dataset, d.detailField);
                else
                    for (int r = 0; r < src->rowCount(); ++r)
                        index[keyOf(src->value(r, f))].append(r);
            }
            const int mf = masterSrc->fieldIndex(d.masterField);
            if (mf < 0) {
                const QString e = QStringLiteral("Ana veri %1: alan bulunamadı: %2").arg(master.dataset, d.masterField);
                if (!m_errors.contains(e))
                    m_errors << e;
                return;
            }
            rows = index.value(keyOf(masterSrc->value(masterRow, mf)));
        }
        // Line# starts again at 1 under each master row, and the master's number is put back
        // afterwards.
        const int savedLine = m_line;
        for (int i = 0; i < rows.size(); ++i) {
            m_row[src] = rows[i];
            m_line = i + 1;
            emitBand(d);
            accumulate(d);
            for (const Band& dd : d.details)
                runDetail(dd, d, src, rows[i]);
        }
        // Removed after the loop, so that outside its band the detail's fields no longer read the
        // last row printed.
        m_row.remove(src);
        m_line = savedLine;
    }

    const EngineInput& m_in;
    const Template& m_t;
    int m_totalPages = 0;
    bool m_usesTotalPages = false;

    std::unordered_map<const Band*, std::vector<Compiled>> m_bandObjects;
    std::unordered_map<const Group*, TextExpression> m_groupConditions;
    // Owns the slots. The two maps below hold plain pointers to them, which stay valid while this
    // vector grows because a slot is allocated on its own.
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::unordered_map<const AggregateCall*, Slot*> m_slotOf;
    std::unordered_map<const Band*, std::vector<Slot*>> m_slotsByTarget;
    std::unordered_map<const Band*, QHash<QString, QVector<int>>> m_detailIndex;
    QSet<const Band*> m_detailIndexed;
    QHash<QString, QPair<DataSource*, int>> m_fieldCache;
    struct CachedVariable {
        QVariant value;
        int levels = 0;  // levels its evaluation took, variables below included
    };
    // By lower-case name, for variables defined by an expression; lives for one pass, so the
    // second pass evaluates them again with the page count known.
    QHash<QString, CachedVariable> m_varCache;
    QSet<QString> m_evaluatingVars;
    int m_varLevel = 0;  // levels of the variables being evaluated
    int m_varPeak = 0;   // deepest level reached below the current variable
    QString m_failedVar; // the variable whose own expression failed
    QHash<QString, QImage> m_images;

    // Row being printed for each source that a band is walking; a source that is absent is not
    // being walked.
    QHash<const DataSource*, int> m_row;
    int m_pageNo = 0;
    int m_line = 0;
    double m_y = 0, m_bodyTop = 0, m_footerTop = 0, m_bodyLeft = 0, m_bodyWidth = 0;
    bool m_inPageStart = false;
    const Band* m_colBand = nullptr;
    int m_colIndex = 0;
    double m_colRowTop = 0, m_colRowHeight = 0;

    PreparedReport m_out;
    PreparedPage m_page;
    QStringList m_errors;
};

}  // namespace

// Font of an object, sized in points, so its pixel size follows the device it is used on.
// Measuring and line breaking both take it from here.
QFont fontFor(const ReportObject& o)
{
    QFont f(o.fontFamily);
    f.setPointSizeF(o.fontSize);
    f.setBold(o.bold);
    f.setItalic(o.italic);
    f.setUnderline(o.underline);
    return f;
}

// Height in millimetres that a text needs at the given width, padding included. layoutBand() uses
// it to stretch objects.
double measureTextHeight(const ReportObject& o, const QString& text, double widthMm)
{
    const QFontMetricsF fm(fontFor(o), &measureDevice());
    const double widthPx = std::max(1.0, (widthMm - 2 * kTextPadX) / kMmPerMeasurePx);
    // The rectangle is practically endless downward so that the height is not limited, and the
    // vertical alignment is left out because it would merely shift the text within it.
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthPx, 1e9), textFlags(o) & ~Qt::AlignVertical_Mask, text);
    return r.height() * kMmPerMeasurePx + 2 * kTextPadY;
}

int reportTextFlags(const ReportObject& o) { return textFlags(o); }

// Runs the report and repeats it when a text uses TotalPages#, which the first pass prints as 0.
// Both passes read the same sources, so these must give the same rows twice, or the page count of
// the first would not suit the second. The result and the errors then come from the second pass
// alone.
PreparedReport runEngine(const EngineInput& in)
{
    Layout first(in, 0);
    PreparedReport r = first.run();
    if (!first.usesTotalPages())
        return r;
    // Second pass, now that the page count is known.
    Layout second(in, r.pageCount());
    return second.run();
}

}  // namespace vn::report
