#pragma once

// Database tests that start from the built schema: every table of the
// shipped catalog, the shared ones and those of company 1, period 1
// (prefix "Kx_1_1_"), with the seed company "YENİ ŞİRKET" and its period, as
// the setup windows leave a new installation (no user: the tests'
// installation names no demonstration password).
//
//   class MyWindowTest : public vn::test::SchemaDbTest {};
//   TEST_P(MyWindowTest, Something) {
//       ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (Unvan) VALUES (?)", {u"ABC"_s}));
//       ...
//   }
//   VN_DB_TEST_SUITE(MyWindowTest);
//
// Everything of CoreDbTest holds (services, TabloOnEki "Kx_1_1_", scripted
// dialogs). The schema is built once per test process into a template and
// copied into each test's fresh database: a file copy on the local engine,
// CREATE TABLE ... LIKE plus the rows on MariaDB. Link vn_database.

#include "CoreFixture.h"

namespace vn::test {

class SchemaDbTest : public CoreDbTest {
protected:
    void SetUp() override;
};

}  // namespace vn::test
