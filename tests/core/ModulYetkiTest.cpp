// Module rights that cannot be read close the module; the rights of a
// logged-in user are tested with the menu (tests/shell/MenulerTest.cpp).
#include "core/ui/ModulYetki.h"
#include "support/PaylasilanDurum.h"
#include "support/UiTestSupport.h"

namespace {

class ModulYetkiTest : public vn::test::UiTest {};

TEST_F(ModulYetkiTest, WithoutALoggedInUserEveryModuleIsClosed)
{
    vn::test::PaylasilanDurum durum;
    EXPECT_TRUE(fnkModulAcik(QString()));
    EXPECT_EQ(dialogs().count(), 0);
    for (const char* anahtar : {"ScrMDLStok", "ScrMDLAyarlar", "ScrMDLBilinmeyen"}) {
        dialogs().reset();
        EXPECT_FALSE(fnkModulAcik(QLatin1String(anahtar), false)) << anahtar;
        EXPECT_EQ(dialogs().count(), 0);
        EXPECT_FALSE(fnkModulAcik(QLatin1String(anahtar))) << anahtar;
        EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")});
    }
}

}  // namespace
