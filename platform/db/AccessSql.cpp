#include "platform/db/AccessSql.h"

#include <sqlite3.h>

namespace vn::db {

QString translateAccessSql(const QString& sql, SqlTarget)
{
    return sql;
}

bool registerLocalFunctions(sqlite3*, QString*)
{
    return true;
}

}  // namespace vn::db
