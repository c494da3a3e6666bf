#include "platform/db/Log.h"

namespace vn::db {

Q_LOGGING_CATEGORY(lcDb, "vn.db")

}  // namespace vn::db
