/*
 * Checks IniFile, a settings file of sections and keys, and LineListFile, a plain list of lines.
 * Most tests put bytes on disk with writeRaw() or through the class, then compare the values read
 * with the exact bytes that readRaw() finds. IniFile saves on each write unless auto save is off,
 * so the disk can be checked right after a call. Names are matched without regard to case, and a
 * refused write returns false and leaves a text in errorString().
 */
#include "platform/sys/IniFile.h"
#include "platform/sys/LineListFile.h"
#include "support/DbFixture.h"
#include "support/MemoryUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

using vn::sys::IniFile;
using vn::sys::LineListFile;

namespace {

class IniFileTest : public vn::test::HomeTest {
protected:
    QString path(const QString& name = QStringLiteral("ayar.ini")) const { return home() + u'/' + name; }
    // Replaces any earlier content and makes the folder first, as opening a file does not create
    // it. The file is closed on return, so the code under test sees all bytes. A failed ASSERT
    // leaves only this helper, not the calling test.
    void writeRaw(const QString& p, const QByteArray& data) const
    {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // A missing file and an empty one both give an empty array; use QFileInfo::exists() to tell
    // them apart.
    static QByteArray readRaw(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndCreatesNothing)
{
    const QString p = path(QStringLiteral("yok/alt/ayar.ini"));
    IniFile ini(p);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("A", "k", "def"), "def");
    EXPECT_EQ(ini.readInteger("A", "k", 42), 42);
    EXPECT_TRUE(ini.readBool("A", "k", true));
    EXPECT_DOUBLE_EQ(ini.readFloat("A", "k", 2.5), 2.5);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(p));
    // Reading must not even create the folder; that is left to the first write.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(p).absolutePath()));
}

TEST_F(IniFileTest, FirstWriteCreatesFileAndFolder)
{
    const QString p = path(QStringLiteral("ini/alt/FAnaAyarlar.ini"));
    IniFile ini(p);
    ASSERT_TRUE(ini.writeString("GenelAyarlar", "EdtTLBirim", "-TL")) << ini.errorString().toStdString();
    // Pins the exact format: LF line ends, no byte order mark and no spaces around the equals
    // sign.
    EXPECT_EQ(readRaw(p), "[GenelAyarlar]\nEdtTLBirim=-TL\n");
}

TEST_F(IniFileTest, RoundTripOfEveryKindThroughASecondObject)
{
    const QString p = path();
    {
        // The inner scope ends the first object, so the values below can only come from the file.
        IniFile ini(p);
        ASSERT_TRUE(ini.writeString("S", "metin", "ÇAĞDAŞ İnşaat ğüşıöç"));
        ASSERT_TRUE(ini.writeInteger("S", "sayi", -123456));
        ASSERT_TRUE(ini.writeBool("S", "evet", true));
        ASSERT_TRUE(ini.writeBool("S", "hayir", false));
        ASSERT_TRUE(ini.writeFloat("S", "ondalik", 1234.5));
    }
    IniFile ini(p);
    EXPECT_EQ(ini.readString("S", "metin"), "ÇAĞDAŞ İnşaat ğüşıöç");
    EXPECT_EQ(ini.readInteger("S", "sayi", 0), -123456);
    EXPECT_TRUE(ini.readBool("S", "evet", false));
    EXPECT_FALSE(ini.readBool("S", "hayir", true));
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "ondalik", 0), 1234.5);
    // Booleans are stored as 1 and 0 unless setWriteBoolAsWords() is on.
    EXPECT_EQ(ini.readString("S", "evet"), "1");
    EXPECT_EQ(ini.readString("S", "hayir"), "0");
    EXPECT_EQ(ini.keys("S"), QStringList({"metin", "sayi", "evet", "hayir", "ondalik"}));
}

TEST_F(IniFileTest, ValueIsTakenVerbatimAfterTheFirstEquals)
{
    const QString p = path();
    // A line is split at its first equals sign and blanks around key and value are dropped. Quotes
    // stay part of the value, and a semicolon starts a comment only at the start of a line, so
    // connection strings need no escaping.
    writeRaw(p,
             "; yorum satırı\n"
             "[Bağlantı]\n"
             "  Str =  Provider=X;Data Source=c:\\a b\\v.data;Password=\"p;w=1\"  \n"
             "Yorumlu=değer ; bu da değerin parçası\n"
             "Bos=\n"
             ";Gizli=1\n"
             "tirnak=\"tırnaklı\"\n");
    IniFile ini(p);
    EXPECT_EQ(ini.readString("bağlantı", "STR"), "Provider=X;Data Source=c:\\a b\\v.data;Password=\"p;w=1\"");
    EXPECT_EQ(ini.readString("Bağlantı", "Yorumlu"), "değer ; bu da değerin parçası");
    // A key that is present but empty gives the empty string, not the default.
    EXPECT_EQ(ini.readString("Bağlantı", "Bos", "def"), "");
    EXPECT_EQ(ini.readString("Bağlantı", "Gizli", "def"), "def");
    EXPECT_EQ(ini.readString("Bağlantı", "tirnak"), "\"tırnaklı\"");

    // Writing a value with '=' and ';' stores it as it is and reads it back.
    EXPECT_FALSE(ini.writeString("Yeni", "a=b", "x"));
    // Only the value may hold an equals sign. The key a=b is refused above because its line,
    // a=b=x, would read back as key a with value b=x.
    ASSERT_TRUE(ini.writeString("Yeni", "ab", "x=1;y=2 ; z"));
    EXPECT_EQ(IniFile(p).readString("YENI", "AB"), "x=1;y=2 ; z");
    EXPECT_TRUE(readRaw(p).endsWith("[Yeni]\nab=x=1;y=2 ; z\n"));
}

TEST_F(IniFileTest, BooleanWordsAndIntegers)
{
    const QString p = path();
    // Besides words, whole numbers count: non-zero is true, also when negative or in hex with $ or
    // 0x.
    writeRaw(p, "[B]\nt1=TRUE\nt2=yes\nt3=y\nt4=5\nt5=-1\nt6=$1\nf1=False\nf2=NO\nf3=n\nf4=0\nf5=0x0\n"
                "x1=belki\nx2=\nx3=1.5\n");
    IniFile ini(p);
    // Each word is asked for with the opposite default, so falling back to the default would fail
    // the test.
    for (const char* k : {"t1", "t2", "t3", "t4", "t5", "t6"})
        EXPECT_TRUE(ini.readBool("B", k, false)) << k;
    for (const char* k : {"f1", "f2", "f3", "f4", "f5"})
        EXPECT_FALSE(ini.readBool("B", k, true)) << k;
    // Asking with both defaults shows that an unknown word, an empty value, a fraction and a
    // missing key all give the default back.
    for (const char* k : {"x1", "x2", "x3", "missing"}) {
        EXPECT_TRUE(ini.readBool("B", k, true)) << k;
        EXPECT_FALSE(ini.readBool("B", k, false)) << k;
    }

    // A file with its own word lists, written as words.
    ini.setBoolWords({"EVET"}, {"HAYIR"});
    ini.setWriteBoolAsWords(true);
    EXPECT_FALSE(ini.readBool("B", "t2", false));  // "yes" is no longer a word
    ASSERT_TRUE(ini.writeBool("B", "w", false));
    EXPECT_EQ(ini.readString("B", "w"), "HAYIR");
    EXPECT_FALSE(ini.readBool("B", "w", true));
}

TEST_F(IniFileTest, IntegerAndFloatParsing)
{
    const QString p = path();
    // A number must be valid as a whole: 12abc does not become 12, and 2147483648, one more than
    // an int can hold, is not wrapped or cut. Hex may carry a sign, so -$10 is -16.
    writeRaw(p, "[N]\ni1=17\ni2=+8\ni3=-$10\ni4=0x1f\ni5=12abc\ni6=2147483648\ni7= 3 \n"
                "f1=1234,5\nf2=1234.5\nf3=-.5\nf4=1e3\nf5=1.234,5\nf6=abc\nf7=inf\n");
    IniFile ini(p);
    struct IntCase {
        const char* key;
        int expected;
    };
    // -9 is the default passed in, so it marks the values that must be refused.
    for (const IntCase& c : {IntCase{"i1", 17}, {"i2", 8}, {"i3", -16}, {"i4", 31}, {"i5", -9}, {"i6", -9},
                             {"i7", 3}, {"missing", -9}})
        EXPECT_EQ(ini.readInteger("N", c.key, -9), c.expected) << c.key;
    struct FloatCase {
        const char* key;
        double expected;
    };
    // Comma and point both work as the decimal sign, but not together: 1.234,5 is refused, not
    // guessed at. Refused values, inf among them, show as the default 7.0.
    for (const FloatCase& c : {FloatCase{"f1", 1234.5}, {"f2", 1234.5}, {"f3", -0.5}, {"f4", 1000},
                               {"f5", 7.0}, {"f6", 7.0}, {"f7", 7.0}})
        EXPECT_DOUBLE_EQ(ini.readFloat("N", c.key, 7.0), c.expected) << c.key;
}

TEST_F(IniFileTest, FloatIsWrittenWithTheLocalesSeparator)
{
    // The default locale is shared by the whole process, so it is kept here and put back for the
    // tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    IniFile ini(path());
    // The sum is 0.30000000000000004 as a double; the writer must round it to 0,3 and not print
    // the noise.
    ASSERT_TRUE(ini.writeFloat("N", "tr", 0.1 + 0.2));
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(ini.writeFloat("N", "c", 2.25));
    QLocale::setDefault(saved);
    EXPECT_EQ(ini.readString("N", "tr"), "0,3");
    EXPECT_EQ(ini.readString("N", "c"), "2.25");
    // The comma is still understood after the locale has changed back, so a file does not depend
    // on the locale that wrote it.
    EXPECT_DOUBLE_EQ(ini.readFloat("N", "tr", 0), 0.3);
}

TEST_F(IniFileTest, OrderCommentsAndUnknownLinesSurviveWrites)
{
    const QString p = path();
    // Starts with a byte order mark and CRLF line ends; the first write drops the mark and turns
    // the ends into LF, but keeps comments, blank lines and the line without an equals sign.
    writeRaw(p, "\xEF\xBB\xBF; baş\r\n[Bir]\r\na=1\r\n; a'nın yorumu\r\n\r\n[iki]\r\nb=2\r\nsatır eşittirsiz\r\n");
    IniFile ini(p);
    // An existing key keeps its place and spelling: writing A changes the line a=1 to a=10.
    ASSERT_TRUE(ini.writeString("BIR", "A", "10"));
    // A new key goes right after the last key of its section, ahead of the comment and the blank
    // line that follow; a new section goes to the end of the file.
    ASSERT_TRUE(ini.writeString("Bir", "c", "3"));
    ASSERT_TRUE(ini.writeString("Üç", "d", "4"));
    EXPECT_EQ(readRaw(p), "; baş\n[Bir]\na=10\nc=3\n; a'nın yorumu\n\n[iki]\nb=2\nsatır eşittirsiz\n[Üç]\nd=4\n");
    EXPECT_EQ(ini.sections(), QStringList({"Bir", "iki", "Üç"}));
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysWins)
{
    // A repeated section is hidden as a whole, not merged: z exists only in the second [s], so it
    // is not found.
    IniFile ini = IniFile::fromData("[S]\nk=1\nk=2\n[s]\nk=3\nz=9\n");
    EXPECT_EQ(ini.readString("S", "k"), "1");
    EXPECT_EQ(ini.readString("S", "z", "yok"), "yok");
    EXPECT_EQ(ini.sections(), QStringList({"S"}));
    EXPECT_EQ(ini.keys("s"), QStringList({"k"}));
    EXPECT_FALSE(ini.save());  // no file behind it
}

TEST_F(IniFileTest, RemoveKeyAndSection)
{
    const QString p = path();
    IniFile ini(p);
    ASSERT_TRUE(ini.writeString("A", "x", "1"));
    ASSERT_TRUE(ini.writeString("A", "y", "2"));
    ASSERT_TRUE(ini.writeString("B", "z", "3"));
    // Removal ignores case like the lookups do, and takes the header along when a whole section
    // goes.
    ASSERT_TRUE(ini.removeKey("a", "X"));
    EXPECT_FALSE(ini.keyExists("A", "x"));
    EXPECT_TRUE(ini.keyExists("A", "y"));
    ASSERT_TRUE(ini.removeSection("b"));
    EXPECT_FALSE(ini.sectionExists("B"));
    EXPECT_EQ(readRaw(p), "[A]\ny=2\n");
    // Removing what is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(ini.removeKey("Yok", "yok"));
}

TEST_F(IniFileTest, LineBreaksCannotInjectLinesAndBadNamesAreRefused)
{
    const QString p = path();
    IniFile ini(p);
    // Each line break in a value becomes one space, CRLF counting as a single break, so the text
    // stays on its own line and cannot open section B.
    ASSERT_TRUE(ini.writeString("A", "k", "bir\r\n[B]\nsifre=x"));
    EXPECT_EQ(ini.readString("A", "k"), "bir [B] sifre=x");
    EXPECT_FALSE(ini.sectionExists("B"));
    // Names are refused rather than repaired, because a changed name would not be found again. A
    // closing bracket would end the header early, and a key starting with a semicolon or bracket
    // would read back as a comment or a header.
    for (const auto& [section, key] : std::initializer_list<std::pair<QString, QString>>{
             {"", "k"}, {"A]", "k"}, {"A", ""}, {"A", "a=b"}, {"A", ";k"}, {"A", "[k"}, {"A\nB", "k"}}) {
        EXPECT_FALSE(ini.writeString(section, key, "v")) << section.toStdString() << "/" << key.toStdString();
        EXPECT_FALSE(ini.errorString().isEmpty());
    }
}

TEST_F(IniFileTest, SeesWritesOfAnotherObjectOnTheSameFile)
{
    const QString p = path();
    IniFile a(p);
    IniFile b(p);
    // This read comes first on purpose: a has already seen the missing file and must notice that b
    // creates it afterwards.
    EXPECT_EQ(a.readString("S", "k", "yok"), "yok");
    ASSERT_TRUE(b.writeString("S", "k", "b"));
    EXPECT_EQ(a.readString("S", "k"), "b");
    ASSERT_TRUE(a.writeString("S", "j", "a"));  // must not drop b's key
    EXPECT_EQ(b.readString("S", "k"), "b");
    EXPECT_EQ(b.readString("S", "j"), "a");
}

TEST_F(IniFileTest, BatchWritesWithoutAutoSave)
{
    const QString p = path();
    IniFile ini(p);
    // Writes now change only the object's memory. They still return true and are visible to its
    // own reads, but nothing reaches the disk until save().
    ini.setAutoSave(false);
    ASSERT_TRUE(ini.writeString("S", "a", "1"));
    ASSERT_TRUE(ini.writeString("S", "b", "2"));
    EXPECT_FALSE(QFileInfo::exists(p));
    EXPECT_EQ(ini.readString("S", "b"), "2");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readRaw(p), "[S]\na=1\nb=2\n");
}

TEST_F(IniFileTest, ReadOnlyFileFailsWithAnErrorAndKeepsItsContent)
{
    const QString p = path();
    writeRaw(p, "[S]\na=1\n");
    QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    IniFile ini(p);
    EXPECT_FALSE(ini.writeString("S", "a", "2"));
    EXPECT_TRUE(ini.errorString().contains("salt okunur"));
    // The failed write is not kept in memory either, so the object goes on agreeing with the file.
    EXPECT_EQ(ini.readString("S", "a"), "1");
    EXPECT_EQ(readRaw(p), "[S]\na=1\n");
}

TEST_F(IniFileTest, LegacyCodePageFileIsReadAsTurkish)
{
    const QString p = path();
    // These bytes are not valid UTF-8, which is what sets such a file apart. E and e are written
    // as hex because a hex escape would otherwise swallow them as further digits.
    writeRaw(p, "[S]\nad=\xDE\x45K\xDDR \xFE\x65ker\n");  // ŞEKİR şeker in Windows-1254
    EXPECT_EQ(IniFile(p).readString("S", "ad"), "ŞEKİR şeker");
}

// A file of a few megabytes of short lines took about 250 times its size.
TEST_F(IniFileTest, LargeFileIsHeldInLittleMoreThanItsText)
{
    struct Shape {
        const char* what;
        std::function<QByteArray(int)> line;
    };
    // Each shape loads a different part of the structure: many keys, many sections, lines that
    // hold nothing, lines without an equals sign, and longer lines of ordinary settings.
    const Shape shapes[] = {
        {"short keys", [](int i) { return "k" + QByteArray::number(i) + "=1\n"; }},
        {"sections", [](int i) { return "[b" + QByteArray::number(i) + "]\n"; }},
        {"blank lines", [](int) { return QByteArray("\n"); }},
        {"one-letter lines", [](int) { return QByteArray("x\n"); }},
        {"settings", [](int i) { return "Anahtar" + QByteArray::number(i) + "=C:\\Program Files\\VNuvesta\\Yazdir\\rapor.fr3\r\n"; }},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        QByteArray data = "[Bolum]\n";
        for (int i = 0; data.size() < 4 * 1024 * 1024; ++i)
            data += s.line(i);
        // The key asked for stands at the very end, so the lookup has to get through the whole
        // text.
        data += "[Son]\nanahtar=değer\n";
        const QString p = path();
        writeRaw(p, data);
        const vn::test::PeakResident peak;
        // Taken after data is built and written, so the difference is what the IniFile holds. The
        // peak counter must likewise exist before the load.
        const size_t before = vn::test::heapInUse();
        IniFile ini(p);
        EXPECT_EQ(ini.readString("son", "ANAHTAR"), QStringLiteral("değer"));
        // Heap bytes per byte of file. Plain UTF-16 text already costs about 2 for ASCII content,
        // so the limit of 8 leaves little room for per-line objects.
        const double held = double(vn::test::heapInUse() - before) / double(data.size());
        RecordProperty(std::string(s.what) + " held", QString::number(held, 'f', 1).toStdString());
        EXPECT_LT(held, 8.0);
        if (peak.known()) {
            const double factor = double(peak.growthBytes()) / double(data.size());
            RecordProperty(std::string(s.what) + " peak", QString::number(factor, 'f', 1).toStdString());
            // The limit is higher than for held memory, as the peak also counts what is needed
            // only during loading.
            EXPECT_LT(factor, 12.0);
        }
        // Still a settings file: a write keeps every line.
        ASSERT_TRUE(ini.writeString("Son", "yeni", "1"));
        // Son is the last section, so the new key lands at the end and the rest must match apart
        // from CRLF turned into LF.
        EXPECT_EQ(readRaw(p), QString::fromUtf8(data).replace(QLatin1String("\r\n"), QLatin1String("\n")).toUtf8() + "yeni=1\n");
    }
}

// Beyond any settings file: read as empty, never overwritten.
TEST_F(IniFileTest, HugeFileIsNotReadNorOverwritten)
{
    const QString p = path();
    // The file starts with a valid key, so a partial read would give 1 and be noticed.
    writeRaw(p, "[S]\nk=1\n");
    QFile f(p);
    ASSERT_TRUE(f.resize(300LL * 1024 * 1024));  // sparse: takes no disk
    IniFile ini(p);
    EXPECT_EQ(ini.readString("S", "k", "yok"), "yok");
    // The object looks empty here, and saving that view would wipe the file; writes and removals
    // must both fail.
    EXPECT_FALSE(ini.writeString("S", "k", "2"));
    EXPECT_TRUE(ini.errorString().contains("çok büyük")) << ini.errorString().toStdString();
    EXPECT_FALSE(ini.removeSection("S"));
    EXPECT_EQ(QFileInfo(p).size(), 300LL * 1024 * 1024);
}

// ---- line list ----------------------------------------------------------

TEST_F(IniFileTest, LineListMissingFileIsCreatedWithDefaults)
{
    const QString p = path(QStringLiteral("DBAyar.ini"));
    QString err;
    // load() reports a missing file as no value plus an error; only loadOrCreate() makes one.
    EXPECT_FALSE(LineListFile::load(p, &err).has_value());
    EXPECT_FALSE(err.isEmpty());
    QStringList defaults{"Access", "\\Veri"};
    // Two named lines and 23 zeros give the 25 lines checked below.
    for (int i = 0; i < 23; ++i)
        defaults << "0";
    const auto lines = LineListFile::loadOrCreate(p, defaults);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 25);
    EXPECT_EQ(*lines, defaults);
    EXPECT_TRUE(readRaw(p).startsWith("Access\n\\Veri\n0\n"));

    // An existing file is read, not overwritten.
    writeRaw(p, "mySQL\n");
    // A short file comes back as it is, one line here, without being filled up from the defaults.
    EXPECT_EQ(*LineListFile::loadOrCreate(p, defaults), QStringList{"mySQL"});
}

TEST_F(IniFileTest, LineListBreaksAndEmptyLines)
{
    const QString p = path(QStringLiteral("liste.ini"));
    struct Case {
        QByteArray data;
        QStringList lines;
    };
    // LF, CRLF and a lone CR each end a line. A final break closes the last line instead of
    // opening another, so a\n\nb\n\n gives four lines, a single break gives one empty line, and an
    // empty file gives none.
    for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\r\nb\r\n", {"a", "b"}}, Case{"a\rb", {"a", "b"}},
                          Case{"a\n\nb\n\n", {"a", "", "b", ""}}, Case{"\n", {""}}}) {
        writeRaw(p, c.data);
        EXPECT_EQ(*LineListFile::load(p), c.lines) << c.data.toStdString();
    }
    // A break inside an entry becomes a space; otherwise the four entries would read back as five
    // and later ones would shift.
    ASSERT_TRUE(LineListFile::save(p, {"Adet", "iki\nsatır", "", "Kg"}));
    EXPECT_EQ(*LineListFile::load(p), QStringList({"Adet", "iki satır", "", "Kg"}));
}

TEST_F(IniFileTest, LineListWriteFailuresAreReported)
{
    const QString p = path(QStringLiteral("salt.ini"));
    writeRaw(p, "Access\n");
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    QString err;
    EXPECT_FALSE(LineListFile::save(p, {"msSQL"}, &err));
    EXPECT_TRUE(err.contains("salt okunur"));
    // The refused save must leave the old content whole, not truncated.
    EXPECT_EQ(readRaw(p), "Access\n");
    // A folder that cannot be made (a file is in the way).
    EXPECT_FALSE(LineListFile::save(p + "/alt/x.ini", {"a"}, &err));
    EXPECT_FALSE(err.isEmpty());
}

}  // namespace
