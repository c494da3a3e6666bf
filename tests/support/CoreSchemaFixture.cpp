#include "CoreSchemaFixture.h"

#include "SchemaFixture.h"

namespace vn::test {

void SchemaDbTest::SetUp()
{
    CoreDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    QString hata;
    ASSERT_TRUE(semayiKopyala(db(), &hata)) << "schema: " << hata.toStdString();
}

}  // namespace vn::test
