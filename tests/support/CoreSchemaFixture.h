#pragma once

// Tests of the main program's windows on the built schema (SchemaFixture.h)
// with everything of CoreDbTest (services, TabloOnEki "Kx_1_1_", scripted
// dialogs):
//
//   class MyWindowTest : public vn::test::SchemaDbTest {};
//   VN_DB_TEST_SUITE(MyWindowTest);
//
// Link vn_test_support_database.

#include "CoreFixture.h"

#include <QVariantMap>

namespace vn::test {

class SchemaDbTest : public CoreDbTest {
protected:
    void SetUp() override;
    // Inserts a row with the given columns (bound values); its id, 0 on a
    // failure (reported).
    int ekleSatir(const QString& tablo, const QVariantMap& alanlar);
};

}  // namespace vn::test
