#include "platform/sys/IniFile.h"

#include "platform/sys/CodePage1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace vn::sys {

namespace {

QString fold(const QString& s)
{
    return s.trimmed().toCaseFolded();
}

// Delphi-style integer text: optional sign, decimal digits or "$"/"0x" hex.
bool parseInteger(const QString& text, qint64& out)
{
    QStringView s(text);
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
        if (value > (std::numeric_limits<qint64>::max() - d) / base)
            return false;
        value = value * base + d;
    }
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
    m_blocks.push_back(Block{});
}

IniFile IniFile::fromData(const QByteArray& data)
{
    IniFile ini{QString()};
    ini.parse(CodePage1254::decodeUtf8Or1254(data));
    ini.m_loaded = true;
    return ini;
}

bool IniFile::exists() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isFile();
}

void IniFile::parse(const QString& text)
{
    m_blocks.clear();
    m_blocks.push_back(Block{});
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& raw : lines) {
        const QString t = raw.trimmed();
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            Block b;
            b.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            b.header = raw;
            m_blocks.push_back(std::move(b));
            continue;
        }
        Line line;
        line.raw = raw;
        const qsizetype eq = t.indexOf(u'=');
        if (!t.startsWith(u';') && eq > 0) {
            line.key = t.left(eq).trimmed();
            if (!line.key.isEmpty()) {
                line.kind = Line::Key;
                line.value = t.mid(eq + 1).trimmed();
            }
        }
        m_blocks.back().lines.push_back(std::move(line));
    }
    reindex();
}

void IniFile::reindexBlock(Block& b)
{
    b.index.clear();
    for (int i = 0; i < int(b.lines.size()); ++i) {
        const Line& l = b.lines[size_t(i)];
        if (l.kind == Line::Key) {
            const QString k = fold(l.key);
            if (!b.index.contains(k))
                b.index.insert(k, i);
        }
    }
}

void IniFile::reindex()
{
    m_sectionIndex.clear();
    for (int i = 0; i < int(m_blocks.size()); ++i) {
        Block& b = m_blocks[size_t(i)];
        reindexBlock(b);
        if (i > 0 && !b.name.isEmpty()) {
            const QString k = fold(b.name);
            if (!m_sectionIndex.contains(k))
                m_sectionIndex.insert(k, i);
        }
    }
}

QByteArray IniFile::toData() const
{
    QString out;
    for (const Block& b : m_blocks) {
        if (!b.header.isNull()) {
            out += b.header;
            out += u'\n';
        }
        for (const Line& l : b.lines) {
            out += l.raw;
            out += u'\n';
        }
    }
    return out.toUtf8();
}

void IniFile::refresh() const
{
    if (m_path.isEmpty() || m_modified)
        return;
    auto* self = const_cast<IniFile*>(this);
    // Device, inode, size and time in nanoseconds: a save by rename always
    // shows as a change.
    Stamp now;
    struct stat st {};
    const QByteArray native = QFile::encodeName(m_path);
    if (::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        now.exists = true;
        now.dev = quint64(st.st_dev);
        now.ino = quint64(st.st_ino);
        now.size = qint64(st.st_size);
        now.sec = qint64(st.st_mtim.tv_sec);
        now.nsec = qint64(st.st_mtim.tv_nsec);
    }
    if (m_loaded && now == m_stamp)
        return;
    QByteArray data;
    if (now.exists) {
        QFile f(m_path);
        if (f.open(QIODevice::ReadOnly))
            data = f.readAll();
    }
    self->parse(CodePage1254::decodeUtf8Or1254(data));
    self->m_stamp = now;
    self->m_loaded = true;
}

const IniFile::Line* IniFile::find(const QString& section, const QString& key) const
{
    refresh();
    const int bi = m_sectionIndex.value(fold(section), -1);
    if (bi < 0)
        return nullptr;
    const Block& b = m_blocks[size_t(bi)];
    const int li = b.index.value(fold(key), -1);
    return li < 0 ? nullptr : &b.lines[size_t(li)];
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const Line* l = find(section, key);
    return l ? l->value : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const Line* l = find(section, key);
    qint64 v = 0;
    if (!l || !parseInteger(l->value, v) || v < std::numeric_limits<int>::min()
        || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const Line* l = find(section, key);
    if (!l)
        return def;
    qint64 v = 0;
    if (parseInteger(l->value, v))
        return v != 0;
    for (const QString& w : m_trueWords) {
        if (l->value.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QString& w : m_falseWords) {
        if (l->value.compare(w, Qt::CaseInsensitive) == 0)
            return false;
    }
    return def;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    const Line* l = find(section, key);
    if (!l)
        return def;
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(l->value).hasMatch())
        return def;
    QString s = l->value;
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

bool IniFile::validName(const QString& name, bool isSection)
{
    const QString t = name.trimmed();
    bool ok = !t.isEmpty() && !t.contains(u'\n') && !t.contains(u'\r');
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
    int bi = m_sectionIndex.value(fold(section), -1);
    if (bi < 0) {
        Block b;
        b.name = section.trimmed();
        b.header = u'[' + b.name + u']';
        m_blocks.push_back(std::move(b));
        bi = int(m_blocks.size()) - 1;
        m_sectionIndex.insert(fold(section), bi);
    }
    Block& b = m_blocks[size_t(bi)];
    const QString v = sanitizeValue(value);
    const int li = b.index.value(fold(key), -1);
    if (li >= 0) {
        Line& l = b.lines[size_t(li)];
        l.raw = l.key + u'=' + v;
        l.value = v.trimmed();
    } else {
        Line l;
        l.kind = Line::Key;
        l.key = key.trimmed();
        l.value = v.trimmed();
        l.raw = l.key + u'=' + v;
        // After the section's last key, so trailing comments stay at the end.
        size_t pos = 0;
        for (size_t i = 0; i < b.lines.size(); ++i) {
            if (b.lines[i].kind == Line::Key)
                pos = i + 1;
        }
        b.lines.insert(b.lines.begin() + qsizetype(pos), std::move(l));
        reindexBlock(b);
    }
    m_modified = true;
    return commit();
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
    text.replace(u'.', QLocale().decimalPoint());
    return write(section, key, text);
}

QStringList IniFile::sections() const
{
    refresh();
    QStringList out;
    for (size_t i = 1; i < m_blocks.size(); ++i) {
        const Block& b = m_blocks[i];
        if (!b.name.isEmpty() && m_sectionIndex.value(fold(b.name), -1) == int(i))
            out << b.name;
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    refresh();
    QStringList out;
    const int bi = m_sectionIndex.value(fold(section), -1);
    if (bi < 0)
        return out;
    const Block& b = m_blocks[size_t(bi)];
    for (int i = 0; i < int(b.lines.size()); ++i) {
        const Line& l = b.lines[size_t(i)];
        if (l.kind == Line::Key && b.index.value(fold(l.key), -1) == i)
            out << l.key;
    }
    return out;
}

bool IniFile::sectionExists(const QString& section) const
{
    refresh();
    return m_sectionIndex.contains(fold(section));
}

bool IniFile::keyExists(const QString& section, const QString& key) const
{
    return find(section, key) != nullptr;
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    refresh();
    const QString s = fold(section);
    const QString k = fold(key);
    bool changed = false;
    for (size_t i = 1; i < m_blocks.size(); ++i) {
        Block& b = m_blocks[i];
        if (fold(b.name) != s)
            continue;
        const auto before = b.lines.size();
        std::erase_if(b.lines, [&](const Line& l) { return l.kind == Line::Key && fold(l.key) == k; });
        changed = changed || b.lines.size() != before;
    }
    if (!changed)
        return true;
    reindex();
    m_modified = true;
    return commit();
}

bool IniFile::removeSection(const QString& section)
{
    refresh();
    const QString s = fold(section);
    const auto before = m_blocks.size();
    std::erase_if(m_blocks, [&](const Block& b) { return !b.header.isNull() && !b.name.isEmpty() && fold(b.name) == s; });
    if (m_blocks.size() == before)
        return true;
    reindex();
    m_modified = true;
    return commit();
}

void IniFile::setBoolWords(const QStringList& trueWords, const QStringList& falseWords)
{
    m_trueWords = trueWords;
    m_falseWords = falseWords;
}

bool IniFile::save()
{
    m_error.clear();
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("Dosya adı verilmemiş.");
        return false;
    }
    const QFileInfo fi(m_path);
    // The write bits stand for the read-only attribute; access() alone
    // would let root write anyway.
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup
                               | QFileDevice::WriteOther;
    if (fi.exists() && (!fi.isWritable() || !(fi.permissions() & writeBits))) {
        m_error = QStringLiteral("%1 dosyasına yazılamıyor: dosya salt okunur.").arg(m_path);
        return false;
    }
    if (!QDir().mkpath(fi.absolutePath())) {
        m_error = QStringLiteral("%1 klasörü oluşturulamadı.").arg(fi.absolutePath());
        return false;
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toData()) < 0 || !f.commit()) {
        m_error = QStringLiteral("%1 dosyasına yazılamadı: %2").arg(m_path, f.errorString());
        return false;
    }
    m_modified = false;
    // Take the new file's stamp without parsing it again.
    m_loaded = false;
    refresh();
    return true;
}

}  // namespace vn::sys
