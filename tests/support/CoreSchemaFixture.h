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

namespace vn::test {

class SchemaDbTest : public CoreDbTest {
protected:
    void SetUp() override;
};

}  // namespace vn::test
