/*
 * Checks how old Windows style paths are turned into paths below one writable root, and how shared
 * files are found beside the executable. The root comes from an environment variable, or from the
 * user's data folder when that is unset. The variable belongs to the whole process, so a test that
 * changes it has to put it back.
 */
#include "platform/sys/ProgramFolders.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

#include <gtest/gtest.h>

using vn::sys::ProgramFolders;

namespace {

class ProgramFoldersTest : public vn::test::HomeTest {};

TEST_F(ProgramFoldersTest, WritableRootFollowsTheEnvironment)
{
    EXPECT_EQ(ProgramFolders::writableRoot(), QDir::cleanPath(home()));
    const QByteArray saved = qgetenv("VNUVESTA_HOME");
    qunsetenv("VNUVESTA_HOME");
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(ProgramFolders::writableRoot(), xdg + "/VNuvesta");
    // A value of blanks only counts as unset.
    qputenv("VNUVESTA_HOME", "   ");
    EXPECT_EQ(ProgramFolders::writableRoot(), xdg + "/VNuvesta");
    qputenv("VNUVESTA_HOME", saved);
}

TEST_F(ProgramFoldersTest, PathsBelowTheRoot)
{
    const QString root = ProgramFolders::writableRoot();
    struct Case {
        QString in;
        QString out;
    };
    // Backslashes become slashes and doubled ones shrink to one. Going up stops at the root, so
    // ..\..\etc ends as /etc below it, and an empty path gives the root itself.
    for (const Case& c : {Case{"\\Veri", "/Veri"}, Case{"Yazdir\\Yedek", "/Yazdir/Yedek"},
                          Case{"kullaniciDosyalari\\\\Resimler", "/kullaniciDosyalari/Resimler"},
                          Case{"..\\..\\etc", "/etc"}, Case{"", ""}}) {
        EXPECT_EQ(ProgramFolders::writablePath(c.in), root + c.out) << c.in.toStdString();
    }
    // The drive letter is dropped whatever it is, and so is a trailing backslash.
    for (const Case& c : {Case{"C:\\VelkoraDB", "/VelkoraDB"}, Case{"c:\\VelkoraDB\\Yedek\\", "/VelkoraDB/Yedek"},
                          Case{"c:\\fr.ini", "/fr.ini"}, Case{"C:\\..\\..\\x", "/x"}, Case{"D:", ""}}) {
        EXPECT_EQ(ProgramFolders::mapWindowsPath(c.in), root + c.out) << c.in.toStdString();
    }
}

TEST_F(ProgramFoldersTest, SharedFileBesideTheExecutable)
{
    EXPECT_EQ(ProgramFolders::sharedSearchPaths().first(), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(ProgramFolders::sharedFile("yok-" + QUuid::createUuid().toString(QUuid::WithoutBraces)).isEmpty());
    // An empty name must not match the search folder itself.
    EXPECT_TRUE(ProgramFolders::sharedFile("").isEmpty());

    // The executable's folder is shared and outlasts the test, hence the unique name and the
    // removal at the end.
    const QString name = "vn-sys-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".data";
    const QString file = QCoreApplication::applicationDirPath() + u'/' + name;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ProgramFolders::sharedFile(name), file);
    QFile::remove(file);
}

}  // namespace
