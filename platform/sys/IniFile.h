#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace vn::sys {

// A settings file with the semantics of Windows profile files:
// "[Section]" headers, "key=value" lines with the value taken verbatim after
// the first '=' (no quoting or escaping; ';' inside a value belongs to it),
// lines starting with ';' are comments, blanks around keys and values are
// trimmed, sections and keys are found ignoring case, the first occurrence
// wins. UTF-8 (files that are not valid UTF-8 are read as Windows-1254).
//
// Reads of a missing file give the defaults and create nothing; the first
// write creates the file and its folder. A file over 256 MB is not a
// settings file: it reads as empty and refuses writes. Every write is saved at once (temp
// file + rename) unless auto-save is switched off. Before each call the file
// is read again when it changed on disk, so two objects (or two programs) on
// one file see each other's writes.
class IniFile {
public:
    explicit IniFile(QString path);

    // Parses text without a file (writes stay in memory; save() fails).
    static IniFile fromData(const QByteArray& data);
    QByteArray toData() const;

    const QString& path() const { return m_path; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Decimal, or hexadecimal with "$" or "0x"; anything else gives def.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Integers (non-zero is true) and the true/false words; else def.
    bool readBool(const QString& section, const QString& key, bool def) const;
    // Either '.' or ',' as decimal separator, optional exponent; else def.
    double readFloat(const QString& section, const QString& key, double def) const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    // "1"/"0", or the first true/false word when words are switched on.
    bool writeBool(const QString& section, const QString& key, bool value);
    // Up to 15 significant digits with the default locale's decimal separator.
    bool writeFloat(const QString& section, const QString& key, double value);

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool sectionExists(const QString& section) const;
    bool keyExists(const QString& section, const QString& key) const;
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

    // Words read as Booleans, compared ignoring case. Default: "TRUE", "YES",
    // "Y" and "FALSE", "NO", "N".
    void setBoolWords(const QStringList& trueWords, const QStringList& falseWords);
    void setWriteBoolAsWords(bool on) { m_boolAsWords = on; }

    // With auto-save off, writes collect in memory until save().
    void setAutoSave(bool on) { m_autoSave = on; }
    bool save();
    bool isModified() const { return m_modified; }

    // Text of the last failed write or save; empty after a success.
    const QString& errorString() const { return m_error; }

private:
    // The file's text is kept whole; lines, sections and keys are positions
    // in it, so a large file costs a few bytes per line beyond its text.
    struct Entry {
        quint32 hash;
        qint32 at;  // block (sections) or line (keys)
        bool operator<(const Entry& o) const { return hash != o.hash ? hash < o.hash : at < o.at; }
    };

    void parse(QString text);
    void refresh() const;
    int lineCount() const { return int(m_lines.size()); }
    QStringView line(int i) const;
    qsizetype lineEndWithBreak(int i) const;
    int blockCount() const { return int(m_headers.size()) + 1; }
    int blockFirstLine(int b) const { return b == 0 ? 0 : m_headers[size_t(b - 1)] + 1; }
    int blockEndLine(int b) const { return b < int(m_headers.size()) ? m_headers[size_t(b)] : lineCount(); }
    QStringView blockName(int b) const;
    QStringView value(const QString& section, const QString& key) const;
    int findBlock(QStringView section) const;
    int findLine(int block, QStringView key) const;
    bool write(const QString& section, const QString& key, const QString& value);
    bool removeLines(const std::vector<int>& lines);
    bool edited(QString text);
    bool commit();
    bool validName(const QString& name, bool isSection);
    bool refuseWhenTooLarge();

    QString m_path;
    QString m_text;
    std::vector<qint32> m_lines;    // start of each line in m_text
    std::vector<qint32> m_headers;  // line of each section header, in file order
    std::vector<Entry> m_sectionIndex;  // sorted: folded name -> block (from 1)
    std::vector<Entry> m_keyIndex;      // sorted: block and folded key -> line
    bool m_tooLarge = false;
    QStringList m_trueWords;
    QStringList m_falseWords;
    bool m_boolAsWords = false;
    bool m_autoSave = true;
    bool m_modified = false;
    bool m_loaded = false;
    struct Stamp {
        bool exists = false;
        quint64 dev = 0, ino = 0;
        qint64 size = 0, sec = 0, nsec = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp m_stamp;
    QString m_error;
};

}  // namespace vn::sys
