// Parses arbitrary bytes as a settings file, reads every key in every way,
// writes, and checks that the written text reads back the same.
#include "platform/sys/IniFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void sameContent(const vn::sys::IniFile& a, const vn::sys::IniFile& b)
{
    check(a.sections() == b.sections());
    for (const QString& s : a.sections()) {
        check(a.keys(s) == b.keys(s));
        for (const QString& k : a.keys(s))
            check(a.readString(s, k, QStringLiteral("\x01")) == b.readString(s, k, QStringLiteral("\x02")));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vn::sys::IniFile ini = vn::sys::IniFile::fromData(bytes);
    ini.setAutoSave(false);
    for (const QString& s : ini.sections()) {
        for (const QString& k : ini.keys(s)) {
            ini.readInteger(s, k, 0);
            ini.readBool(s, k, false);
            ini.readFloat(s, k, 0.0);
        }
    }
    // What is written reads back as it was parsed.
    sameContent(ini, vn::sys::IniFile::fromData(ini.toData()));

    // A write of a value taken from the input lands under its key and keeps
    // every other key as it was.
    const QString value = QString::fromUtf8(bytes.left(64));
    const QStringList before = ini.sections();
    if (ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("deger"), value)) {
        vn::sys::IniFile again = vn::sys::IniFile::fromData(ini.toData());
        QString expected = value;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        check(again.readString(QStringLiteral("Fuzz"), QStringLiteral("deger")) == expected.trimmed());
        for (const QString& s : before) {
            if (s.compare(QStringLiteral("Fuzz"), Qt::CaseInsensitive) == 0)
                continue;
            for (const QString& k : ini.keys(s))
                check(again.readString(s, k) == ini.readString(s, k));
        }
    }
    ini.removeSection(QStringLiteral("Fuzz"));
    check(!ini.sectionExists(QStringLiteral("Fuzz")));
    return 0;
}
