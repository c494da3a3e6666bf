/*
 * Writes settings through RegistryStore and reads them back from its file, with sub keys standing
 * for the nested keys of the Windows registry. The base path is set for the class and not for one
 * object, so the fixture points it into home() before each test and resets it afterwards.
 */
#include "platform/sys/RegistryStore.h"
#include "support/DbFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using vn::sys::RegistryStore;

namespace {

class RegistryStoreTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        // First, because home() is needed for the path set next.
        HomeTest::SetUp();
        RegistryStore::setBasePath(home() + "/config");
    }
    void TearDown() override { RegistryStore::setBasePath({}); }
};

TEST_F(RegistryStoreTest, ValuesAndSubKeysPersistUnderTheMakersKey)
{
    {
        RegistryStore reg;
        EXPECT_EQ(reg.fileName(), home() + "/config/Velkora/Velkora Nuvesta.conf");
        reg.setString("versiyon", "2.9.4");
        reg.setString("AktifDizinExe", "/home/k/VNuvesta/");
        reg.setBool("AnaMakineyeBaglan", true);
        // Backslashes, a semicolon, an equals sign and Turkish letters can all upset a plain
        // settings file, and must come back unchanged.
        reg.setString("AnaMakineRoot", "\\\\sunucu\\paylaşım\\Veri; x=1");
        // Written with a leading backslash and read below without one: both name the same sub key.
        RegistryStore sql = reg.subKey("\\msSQL");
        sql.setString("ServerName", "SUNUCU\\SQLEXPRESS");
        ASSERT_TRUE(reg.sync()) << reg.errorString().toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(home() + "/config/Velkora/Velkora Nuvesta.conf"));

    // A new object after the first is gone, so the values come from what was saved.
    RegistryStore reg;
    EXPECT_EQ(reg.string("versiyon"), "2.9.4");
    EXPECT_TRUE(reg.boolean("AnaMakineyeBaglan", false));
    EXPECT_EQ(reg.string("AnaMakineRoot"), "\\\\sunucu\\paylaşım\\Veri; x=1");
    EXPECT_EQ(reg.subKey("msSQL").string("ServerName"), "SUNUCU\\SQLEXPRESS");
    EXPECT_EQ(reg.subKeyNames(), QStringList{"msSQL"});
    EXPECT_EQ(reg.subKey("msSQL").valueNames(), QStringList{"ServerName"});
    // A value of a sub key is not visible from the key above.
    EXPECT_FALSE(reg.contains("ServerName"));
    EXPECT_EQ(reg.string("yok", "def"), "def");
    EXPECT_TRUE(reg.boolean("yok", true));

    reg.setBool("AnaMakineyeBaglan", false);
    EXPECT_FALSE(reg.boolean("AnaMakineyeBaglan", true));
    reg.remove("versiyon");
    EXPECT_FALSE(reg.contains("versiyon"));
}

TEST_F(RegistryStoreTest, BooleansWrittenByOtherToolsAreRead)
{
    RegistryStore reg;
    reg.setString("a", "true");
    reg.setString("b", "FALSE");
    reg.setString("c", "0");
    // Not a boolean in any spelling, so the default decides. For the other three the default is
    // the opposite of the expected answer and cannot hide a failed read.
    reg.setString("d", "belki");
    EXPECT_TRUE(reg.boolean("a", false));
    EXPECT_FALSE(reg.boolean("b", true));
    EXPECT_FALSE(reg.boolean("c", true));
    EXPECT_TRUE(reg.boolean("d", true));
}

}  // namespace
