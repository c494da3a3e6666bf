#pragma once

// The logging category of the database layer. Its warnings point at program
// faults (a field name that does not exist, a calculated field hidden by a
// column); the tests turn each into a failure.

#include <QLoggingCategory>

namespace vn::db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

}  // namespace vn::db
