/*
 * Reads and edits section, key and value text by keeping the whole text in memory and looking up
 * positions in it. parse() splits the text into lines and blocks and builds two sorted hash
 * indexes; findBlock() and findLine() search these, and the readers convert the view that value()
 * returns. Before looking anything up, the public calls run refresh(), which parses again when the
 * file's stamp has changed. Edits build a new text and pass it to edited(), which parses it and
 * goes on through commit() to save(). Views and line numbers refer to the current text, so they
 * hold only until the next parse().
 */
#include "platform/sys/IniFile.h"

#include "platform/sys/CodePage1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vn::sys {

namespace {

// Files larger than this are no settings files; offsets stay in 32 bits.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

// Sections and keys compare ignoring case: case-folded code points, hashed
// and compared without building folded copies.
class Folded {
public:
    explicit Folded(QStringView s) : m_s(s) {}
    bool atEnd() const { return m_i >= m_s.size(); }
    // Takes a surrogate pair as one code point and moves on by two units; a lone surrogate passes
    // as it is. Callers check atEnd() first, since nothing here stops a read past the end.
    char32_t next()
    {
        char32_t c = m_s[m_i++].unicode();
        if (QChar::isHighSurrogate(c) && m_i < m_s.size() && m_s[m_i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), m_s[m_i++].unicode());
        // Folding follows no Turkish rule: 'I' folds to 'i' while 'ı' stays itself, so the key
        // "KAPI" is not found as "kapı".
        return QChar::toCaseFolded(c);
    }

private:
    QStringView m_s;
    qsizetype m_i = 0;
};

// The seed keeps equal names in different places apart: sections hash with 0, keys with the number
// of their block, so "renk" in block 1 and in block 2 normally get different hashes. Collisions
// remain possible, which is why lookups confirm with foldEqual().
quint32 foldHash(QStringView s, quint32 seed)
{
    quint32 h = 2166136261u ^ seed;
    for (Folded f(s); !f.atEnd();)
        h = (h ^ quint32(f.next())) * 16777619u;
    return h;
}

bool foldEqual(QStringView a, QStringView b)
{
    Folded fa(a), fb(b);
    while (!fa.atEnd() && !fb.atEnd())
        if (fa.next() != fb.next())
            return false;
    // Both must end together, otherwise "Renk" would match "Renkler".
    return fa.atEnd() && fb.atEnd();
}

// Section name of a header line ("[Name]"), or null when the line is none.
QStringView headerName(QStringView line)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    // Without a ']' the rest of the line is the name, and text after the first ']' is ignored: "[
    // Genel ] x" and "[Genel" both give "Genel".
    const QStringView name = (close < 0 ? t.sliced(1) : t.sliced(1, close - 1)).trimmed();
    // Null means "no header", so "[]" must give an empty but non-null name; it still opens a block
    // in parse().
    return name.isNull() ? QStringView(u"") : name;
}

// Key and value of a "key=value" line; false for headers, comments and
// other lines.
bool keyLine(QStringView line, QStringView* key, QStringView* value = nullptr)
{
    const QStringView t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    const QStringView k = t.left(eq).trimmed();
    if (k.isEmpty())
        return false;
    *key = k;
    // Only the first '=' separates: "yol = a=b" gives the key "yol" and the value "a=b". Both are
    // views into the caller's line.
    if (value)
        *value = t.sliced(eq + 1).trimmed();
    return true;
}

// Delphi-style integer text: optional sign, decimal digits or "$"/"0x" hex.
bool parseInteger(QStringView s, qint64& out)
{
    s = s.trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.sliced(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.sliced(1);
    } else if (s.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        s = s.sliced(2);
    }
    // Counted after sign and prefix, so a bare "-" or "$" is refused, and leading zeros use up the
    // 20 places too.
    if (s.isEmpty() || s.size() > 20)
        return false;
    qint64 value = 0;
    for (QChar c : s) {
        int d;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        else
            return false;
        // Tests before multiplying, so value never overflows. With 922337203685477580 in base 10 a
        // further 7 still fits and gives the largest qint64; a further 8 lowers the bound to
        // ...579 and is refused.
        if (value > (std::numeric_limits<qint64>::max() - d) / base)
            return false;
        value = value * base + d;
    }
    // The magnitude is at most the largest qint64, so the negation cannot overflow. On failure out
    // keeps its old value.
    out = negative ? -value : value;
    return true;
}

QString sanitizeValue(const QString& value)
{
    // A line break would end the value and start a line of its own, which
    // could set any other key: keep the value on its line.
    if (!value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString v = value;
    // The pair goes first so that it becomes a single blank: "a\r\nb" turns into "a b".
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

}  // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
    , m_trueWords{QStringLiteral("TRUE"), QStringLiteral("YES"), QStringLiteral("Y")}
    , m_falseWords{QStringLiteral("FALSE"), QStringLiteral("NO"), QStringLiteral("N")}
{
}

IniFile IniFile::fromData(const QByteArray& data)
{
    // With an empty path refresh() returns at once, so the parsed data is not replaced from disk.
    IniFile ini{QString()};
    if (data.size() > kMaxFileBytes)
        ini.m_tooLarge = true;
    else
        ini.parse(CodePage1254::decodeUtf8Or1254(data));
    ini.m_loaded = true;
    return ini;
}

bool IniFile::exists() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isFile();
}

void IniFile::parse(QString text)
{
    m_text = std::move(text);
    m_lines.clear();
    m_headers.clear();
    m_sectionIndex.clear();
    m_keyIndex.clear();
    const char16_t* d = reinterpret_cast<const char16_t*>(m_text.constData());
    const qsizetype n = m_text.size();
    qsizetype breaks = 0;
    // A '\r' right before '\n' is not counted, so a pair adds one: "a\r\nb" has one break and two
    // lines, starting at 0 and 3.
    for (qsizetype i = 0; i < n; ++i)
        breaks += d[i] == u'\n' || (d[i] == u'\r' && (i + 1 == n || d[i + 1] != u'\n'));
    m_lines.reserve(size_t(breaks + 1));
    // "\r\n", "\n" or "\r" end a line; a break at the very end starts none.
    for (qsizetype i = 0; i < n;) {
        m_lines.push_back(qint32(i));
        while (i < n && d[i] != u'\n' && d[i] != u'\r')
            ++i;
        if (i < n)
            i += (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n') ? 2 : 1;
    }
    // Counted first, so that no list grows by doubling.
    size_t headers = 0, named = 0, keys = 0;
    for (int i = 0; i < lineCount(); ++i) {
        const QStringView name = headerName(line(i));
        QStringView key;
        if (!name.isNull()) {
            ++headers;
            named += !name.isEmpty();
        } else if (keyLine(line(i), &key)) {
            ++keys;
        }
    }
    m_headers.reserve(headers);
    m_sectionIndex.reserve(named);
    m_keyIndex.reserve(keys);
    // Block 0 holds the lines before the first header, and each header opens the next block, even
    // a repeated or nameless one. Nameless blocks stay out of m_sectionIndex, so findBlock() does
    // not return them.
    int block = 0;
    for (int i = 0; i < lineCount(); ++i) {
        const QStringView l = line(i);
        const QStringView name = headerName(l);
        if (!name.isNull()) {
            m_headers.push_back(i);
            block = int(m_headers.size());
            if (!name.isEmpty())
                m_sectionIndex.push_back({foldHash(name, 0), block});
            continue;
        }
        QStringView key;
        if (keyLine(l, &key))
            m_keyIndex.push_back({foldHash(key, quint32(block)), i});
    }
    // Entries with equal hashes sort by position, so a search meets the earliest block or line
    // first. The rule that the first occurrence wins rests on this order.
    std::sort(m_sectionIndex.begin(), m_sectionIndex.end());
    std::sort(m_keyIndex.begin(), m_keyIndex.end());
}

QStringView IniFile::line(int i) const
{
    const qsizetype start = m_lines[size_t(i)];
    qsizetype end = i + 1 < lineCount() ? m_lines[size_t(i) + 1] : m_text.size();
    // Step back over this line's break.
    if (end > start && m_text[end - 1] == u'\n')
        --end;
    // Removes the '\r' of a pair or a lone one. The bound keeps an empty line from reaching back
    // into the break of the line before it.
    if (end > start && m_text[end - 1] == u'\r')
        --end;
    return QStringView(m_text).sliced(start, end - start);
}

qsizetype IniFile::lineEndWithBreak(int i) const
{
    return i + 1 < lineCount() ? m_lines[size_t(i) + 1] : m_text.size();
}

QStringView IniFile::blockName(int b) const
{
    return b == 0 ? QStringView() : headerName(line(m_headers[size_t(b - 1)]));
}

// The first block of that name, or -1.
int IniFile::findBlock(QStringView section) const
{
    const QStringView name = section.trimmed();
    const quint32 h = foldHash(name, 0);
    // Positions are not negative, so Entry{h, 0} sorts before no smaller entry of hash h and the
    // loop starts at the first candidate.
    for (auto it = std::lower_bound(m_sectionIndex.begin(), m_sectionIndex.end(), Entry{h, 0});
         it != m_sectionIndex.end() && it->hash == h; ++it) {
        if (foldEqual(blockName(it->at), name))
            return it->at;
    }
    return -1;
}

// The first line of the block with that key, or -1.
int IniFile::findLine(int block, QStringView key) const
{
    const QStringView k = key.trimmed();
    const quint32 h = foldHash(k, quint32(block));
    const int first = blockFirstLine(block);
    const int end = blockEndLine(block);
    for (auto it = std::lower_bound(m_keyIndex.begin(), m_keyIndex.end(), Entry{h, 0});
         it != m_keyIndex.end() && it->hash == h; ++it) {
        QStringView lineKey;
        // The block is only mixed into the hash, so a key of another block may collide with this
        // one; the line range rules it out before the names are compared.
        if (it->at >= first && it->at < end && keyLine(line(it->at), &lineKey) && foldEqual(lineKey, k))
            return it->at;
    }
    return -1;
}

// Breaks of any kind come out as "\n", the last line gets one too, and the bytes are UTF-8 even
// when the text was read as Windows-1254.
QByteArray IniFile::toData() const
{
    QString out;
    out.reserve(m_text.size() + 1);
    for (int i = 0; i < lineCount(); ++i) {
        out += line(i);
        out += u'\n';
    }
    return out.toUtf8();
}

void IniFile::refresh() const
{
    // Unsaved edits hold back the reload, which would overwrite them.
    if (m_path.isEmpty() || m_modified)
        return;
    auto* self = const_cast<IniFile*>(this);
    // Device, inode, size and time in nanoseconds: a save by rename always
    // shows as a change.
    Stamp now;
    struct stat st {};
    const QByteArray native = QFile::encodeName(m_path);
    // The stamp is taken before the content is read. If the file changes in between, the older
    // stamp is stored and the next call reads again.
    if (::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        now.exists = true;
        now.dev = quint64(st.st_dev);
        now.ino = quint64(st.st_ino);
        now.size = qint64(st.st_size);
        now.sec = qint64(st.st_mtim.tv_sec);
        now.nsec = qint64(st.st_mtim.tv_nsec);
    }
    // The stamp alone is not enough: a new object's default stamp equals that of a missing file.
    // Clearing m_loaded is also how save() and commit() force a reload.
    if (m_loaded && now == m_stamp)
        return;
    QByteArray data;
    self->m_tooLarge = now.exists && now.size > kMaxFileBytes;
    if (now.exists && !m_tooLarge) {
        QFile f(m_path);
        if (f.open(QIODevice::ReadOnly))
            data = f.read(kMaxFileBytes + 1);
        // The read asks for one byte beyond the limit, so a file that grew after stat() is still
        // noticed.
        self->m_tooLarge = data.size() > kMaxFileBytes;
    }
    self->parse(m_tooLarge ? QString() : CodePage1254::decodeUtf8Or1254(data));
    self->m_stamp = now;
    self->m_loaded = true;
}

// Guards edits and saves: a file over the limit is held as empty text, and saving that would
// replace its real content.
bool IniFile::refuseWhenTooLarge()
{
    if (!m_tooLarge)
        return false;
    m_error = QStringLiteral("%1 dosyası çok büyük (%2 MB'tan fazla); ayar dosyası olarak kullanılamaz.")
                  .arg(m_path)
                  .arg(kMaxFileBytes / (1024 * 1024));
    return true;
}

// The value of a key, null when there is none.
QStringView IniFile::value(const QString& section, const QString& key) const
{
    refresh();
    const int b = findBlock(section);
    const int i = b < 0 ? -1 : findLine(b, key);
    QStringView k, v;
    if (i < 0 || !keyLine(line(i), &k, &v))
        return {};
    // "key=" must give an empty, non-null view: readString() then returns "" instead of def, and
    // keyExists() reports the key as present.
    return v.isNull() ? QStringView(u"") : v;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const QStringView v = value(section, key);
    return v.isNull() ? def : v.toString();
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QStringView l = value(section, key);
    qint64 v = 0;
    // Text that parses but does not fit an int gives def as well: "$FFFFFFFF" is 4294967295, above
    // 2147483647.
    if (l.isNull() || !parseInteger(l, v) || v < std::numeric_limits<int>::min()
        || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const QStringView l = value(section, key);
    if (l.isNull())
        return def;
    qint64 v = 0;
    // Numbers are tried before the words, so a configured word that is itself a number has no
    // effect on reading.
    if (parseInteger(l, v))
        return v != 0;
    for (const QString& w : m_trueWords) {
        if (l.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QString& w : m_falseWords) {
        if (l.compare(w, Qt::CaseInsensitive) == 0)
            return false;
    }
    return def;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    const QStringView l = value(section, key);
    if (l.isNull())
        return def;
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    // Only one separator is accepted, so a grouped number such as "1.234,5" gives def rather than
    // a wrong value.
    if (!number.match(l).hasMatch())
        return def;
    QString s = l.toString();
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

bool IniFile::validName(const QString& name, bool isSection)
{
    const QString t = name.trimmed();
    bool ok = !t.isEmpty() && !t.contains(u'\n') && !t.contains(u'\r');
    // Refuses names that would not read back: headerName() cuts at the first ']', and keyLine()
    // splits at the first '=' and takes a leading ';' or '[' for a comment or header.
    if (isSection)
        ok = ok && !t.contains(u']');
    else
        ok = ok && !t.contains(u'=') && !t.startsWith(u';') && !t.startsWith(u'[');
    if (!ok)
        m_error = QStringLiteral("Geçersiz %1 adı: \"%2\"")
                      .arg(isSection ? QStringLiteral("bölüm") : QStringLiteral("anahtar"), name);
    return ok;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    if (!validName(section, true) || !validName(key, false))
        return false;
    refresh();
    if (refuseWhenTooLarge())
        return false;
    const QString v = sanitizeValue(value);
    // Edits go to a copy, so the positions in m_lines fit it until the first change, while line()
    // and keyLine() still read the untouched m_text.
    QString text = m_text;
    auto appendLine = [&](qsizetype at, const QString& l) {
        // At the end, the last line may lack its break.
        if (at == text.size() && at > 0 && text[at - 1] != u'\n' && text[at - 1] != u'\r')
            text.insert(at++, u'\n');
        text.insert(at, l + u'\n');
    };
    const int b = findBlock(section);
    if (b < 0) {
        appendLine(text.size(), u'[' + section.trimmed() + u']');
        appendLine(text.size(), key.trimmed() + u'=' + v);
        return edited(std::move(text));
    }
    const int li = findLine(b, key);
    if (li >= 0) {
        QStringView k;
        keyLine(line(li), &k);
        const qsizetype start = m_lines[size_t(li)];
        // Replaces the line up to its break and keeps the key's spelling from the file, though not
        // the blanks around it: " Renk = mavi" becomes "Renk=yeşil" even when the caller wrote
        // "RENK".
        text.replace(start, line(li).size(), k.toString() + u'=' + v);
        return edited(std::move(text));
    }
    // After the section's last key, so trailing comments stay at the end.
    int after = blockFirstLine(b);
    for (int i = blockFirstLine(b); i < blockEndLine(b); ++i) {
        QStringView k;
        if (keyLine(line(i), &k))
            after = i + 1;
    }
    // Adding y=2 to "[A]\nx=1" gives after = 2, equal to lineCount(), so the position is the
    // text's end, 7. appendLine() first supplies the missing break, and the result is
    // "[A]\nx=1\ny=2\n".
    appendLine(after < lineCount() ? m_lines[size_t(after)] : text.size(), key.trimmed() + u'=' + v);
    return edited(std::move(text));
}

// Takes the changed text as the file's.
bool IniFile::edited(QString text)
{
    parse(std::move(text));
    m_modified = true;
    return commit();
}

// Removes whole lines, breaks included.
bool IniFile::removeLines(const std::vector<int>& lines)
{
    // Nothing to remove counts as success and does not touch the file.
    if (lines.empty())
        return true;
    QString text;
    text.reserve(m_text.size());
    qsizetype from = 0;
    for (int i : lines) {
        text += QStringView(m_text).sliced(from, m_lines[size_t(i)] - from);
        from = lineEndWithBreak(i);
    }
    text += QStringView(m_text).sliced(from);
    return edited(std::move(text));
}

bool IniFile::commit()
{
    if (!m_autoSave)
        return true;
    if (save())
        return true;
    // Keep memory equal to the file: a value that was not stored must not be
    // read back as if it had been.
    m_modified = false;
    // Both flags must be cleared, or refresh() would return early and keep the failed edit. For a
    // file on disk this also drops earlier edits collected while auto-save was off.
    m_loaded = false;
    refresh();
    return false;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    return write(section, key, value);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return write(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    if (m_boolAsWords) {
        const QStringList& words = value ? m_trueWords : m_falseWords;
        if (!words.isEmpty())
            return write(section, key, words.first());
    }
    return write(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    QString text = QString::number(value, 'g', 15);
    // A locale with a decimal comma stores 2.5 as "2,5"; readFloat() takes both forms.
    text.replace(u'.', QLocale().decimalPoint());
    return write(section, key, text);
}

QStringList IniFile::sections() const
{
    refresh();
    QStringList out;
    for (int b = 1; b < blockCount(); ++b) {
        const QStringView name = blockName(b);
        // Lists a repeated section once, at its first block, the one lookups use.
        if (!name.isEmpty() && findBlock(name) == b)
            out << name.toString();
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    refresh();
    QStringList out;
    const int b = findBlock(section);
    if (b < 0)
        return out;
    for (int i = blockFirstLine(b); i < blockEndLine(b); ++i) {
        QStringView k;
        if (keyLine(line(i), &k) && findLine(b, k) == i)
            out << k.toString();
    }
    return out;
}

bool IniFile::sectionExists(const QString& section) const
{
    refresh();
    return findBlock(section) >= 0;
}

bool IniFile::keyExists(const QString& section, const QString& key) const
{
    return !value(section, key).isNull();
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    refresh();
    if (refuseWhenTooLarge())
        return false;
    const QStringView s = QStringView(section).trimmed();
    const QStringView k = QStringView(key).trimmed();
    std::vector<int> lines;
    // Goes through every block and line instead of using the index: were only the first match
    // removed, a duplicate further down the section would become the key's value.
    for (int b = 1; b < blockCount(); ++b) {
        if (!foldEqual(blockName(b), s))
            continue;
        for (int i = blockFirstLine(b); i < blockEndLine(b); ++i) {
            QStringView lk;
            if (keyLine(line(i), &lk) && foldEqual(lk, k))
                lines.push_back(i);
        }
    }
    return removeLines(lines);
}

bool IniFile::removeSection(const QString& section)
{
    refresh();
    if (refuseWhenTooLarge())
        return false;
    const QStringView s = QStringView(section).trimmed();
    std::vector<int> lines;
    for (int b = 1; b < blockCount(); ++b) {
        const QStringView name = blockName(b);
        if (name.isEmpty() || !foldEqual(name, s))
            continue;
        for (int i = blockFirstLine(b) - 1; i < blockEndLine(b); ++i)
            lines.push_back(i);
    }
    return removeLines(lines);
}

void IniFile::setBoolWords(const QStringList& trueWords, const QStringList& falseWords)
{
    m_trueWords = trueWords;
    m_falseWords = falseWords;
}

bool IniFile::save()
{
    m_error.clear();
    if (refuseWhenTooLarge())
        return false;
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("Dosya adı verilmemiş.");
        return false;
    }
    const QFileInfo fi(m_path);
    // The write bits stand for the read-only attribute; access() alone
    // would let root write anyway.
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup
                               | QFileDevice::WriteOther;
    // A file that does not exist yet skips this test; for an existing one a single write bit of
    // any class is enough for the second part.
    if (fi.exists() && (!fi.isWritable() || !(fi.permissions() & writeBits))) {
        m_error = QStringLiteral("%1 dosyasına yazılamıyor: dosya salt okunur.").arg(m_path);
        return false;
    }
    if (!QDir().mkpath(fi.absolutePath())) {
        m_error = QStringLiteral("%1 klasörü oluşturulamadı.").arg(fi.absolutePath());
        return false;
    }
    QSaveFile f(m_path);
    // The chain stops at the first failure, so commit() is not reached after a failed write and
    // the old file stays in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(toData()) < 0 || !f.commit()) {
        m_error = QStringLiteral("%1 dosyasına yazılamadı: %2").arg(m_path, f.errorString());
        return false;
    }
    m_modified = false;
    // Take the new file's stamp without parsing it again.
    m_loaded = false;
    // With both flags cleared, refresh() reads the new file back, so text and stamp both come from
    // what is now on disk.
    refresh();
    return true;
}

}  // namespace vn::sys
