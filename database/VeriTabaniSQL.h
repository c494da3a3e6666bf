#pragma once

// Statements about a database as a whole rather than its tables, for the
// connection, setup and backup windows and the main window: they ask for
// them here and run them on the connection they hold.
//
//   const vn::db::Query q = VeriTabaniSQL::VeriTabaniVarMi(vn::db::Kind::SqlServer, ad);
//   const bool var = sunucu->scalar(q).toInt() > 0;

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>

namespace VeriTabaniSQL {

// The databases of a SQL Server (column "name").
vn::db::Query SunucuVeriTabanlari();
// The number of databases named ad on the server of the kind (SQL Server or
// MySQL): 0 or 1.
vn::db::Query VeriTabaniVarMi(vn::db::Kind tur, const QString& ad);
// The properties of a SQL Server (ServerName, MachineName, InstanceName,
// ProductVersion, ProductLevel, Edition, SqlCharSet, EngineEdition), in its
// dialect.
vn::db::Query SunucuOzellikleri();
// A consistent copy of the local data file (write-ahead log included) into
// the file hedef.
vn::db::Query YerelKopya(const QString& hedef);

}  // namespace VeriTabaniSQL
