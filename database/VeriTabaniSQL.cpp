/*
 * Builds Query objects for server-wide and whole-file operations without running them; the caller
 * chooses the connection. Names and paths that come from the caller are bound as parameters
 * instead of being joined into the SQL text, so quotes in them need no escaping.
 */
#include "database/VeriTabaniSQL.h"

#include "common/DBAyar.h"
#include "core/FonkDB.h"

namespace VeriTabaniSQL {

vn::db::Query SunucuVeriTabanlari()
{
    return {QStringLiteral("select * from sys.databases"), {}};
}

// Any kind other than SqlServer gets the information_schema form, so a new kind without that view
// needs its own branch.
vn::db::Query VeriTabaniVarMi(vn::db::Kind tur, const QString& ad)
{
    vn::db::Query q;
    q.sql = tur == vn::db::Kind::SqlServer
                ? QStringLiteral("SELECT COUNT(*) FROM sys.databases WHERE name = ?")
                : QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?");
    q.bind(QStringLiteral("Ad"), ad);
    return q;
}

vn::db::Query SunucuOzellikleri()
{
    return {TFonkDB::MSSQLSorgu(
                QStringLiteral("SELECT SERVERPROPERTY(\"ServerName\") AS ServerName, SERVERPROPERTY(\"MachineName\") AS "
                               "MachineName, SERVERPROPERTY(\"InstanceName\") AS InstanceName, "
                               "SERVERPROPERTY(\"ProductVersion\") AS ProductVersion,   SERVERPROPERTY(\"ProductLevel\") "
                               "AS ProductLevel, SERVERPROPERTY(\"Edition\") AS Edition, SERVERPROPERTY(\"SqlCharSet\") AS "
                               "SqlCharSet, SERVERPROPERTY(\"EngineEdition\") AS EngineEdition; "),
                VT_MSSQL),
            {}};
}

// VACUUM INTO is SQLite syntax. SQLite refuses it inside an open transaction, or when the target
// file already exists and is not empty.
vn::db::Query YerelKopya(const QString& hedef)
{
    vn::db::Query q;
    q.sql = QStringLiteral("VACUUM INTO ?");
    q.bind(QStringLiteral("Hedef"), hedef);
    return q;
}

}  // namespace VeriTabaniSQL
