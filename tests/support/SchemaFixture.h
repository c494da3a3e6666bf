#pragma once

// Database tests that start from the built schema: every table of the
// shipped catalog, the shared ones and those of company 1, period 1
// (prefix "Kx_1_1_"), with the seed company "YENİ ŞİRKET" and its period, as
// the setup windows leave a new installation (no user: the tests'
// installation names no demonstration password).
//
//   class MyTest : public vn::test::SchemaTest {};
//   TEST_P(MyTest, Something) {
//       ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (Unvan) VALUES (?)", {u"ABC"_s}));
//       ...
//   }
//   VN_DB_TEST_SUITE(MyTest);
//
// The schema is built once per test process into a template and copied into
// each test's fresh database: a file copy on the local engine, CREATE TABLE
// ... LIKE plus the rows on MariaDB. This needs the shared library only
// (vn_test_support_schema); tests of the main program's windows that also
// want the core's services use SchemaDbTest (CoreSchemaFixture.h).

#include "DbFixture.h"

#include <QString>

namespace vn::test {

// Copies the built schema into a fresh, empty database of the test (the
// local engine or the test's MariaDB server); false with the reason.
bool semayiKopyala(vn::db::Connection& db, QString* hata);

// The table prefix of the company and period a schema build seeded, from
// their rows as the program takes it: a server may step the ids it gives.
QString tohumOnEki(vn::db::Connection& c);

class SchemaTest : public DbTest {
protected:
    void SetUp() override;
};

}  // namespace vn::test
