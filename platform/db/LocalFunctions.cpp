#include "platform/db/AccessSql.h"

#include <sqlite3.h>

namespace vn::db {

bool registerLocalFunctions(sqlite3*, QString*)
{
    return true;
}

}  // namespace vn::db
