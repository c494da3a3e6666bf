#include "platform/db/AccessSql.h"

namespace vn::db {

QStringList mysqlCompatFunctionSql()
{
    return {};
}

}  // namespace vn::db
