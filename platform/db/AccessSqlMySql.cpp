// Functions of the base dialect that MariaDB lacks, created in the database
// itself so that the program's SQL runs there unchanged.
#include "platform/db/AccessSql.h"

namespace vn::db {

namespace {

// Interval codes: the Access ones and the T-SQL names of the same parts.
#define VN_UNIT_CASES(yearExpr, quarterExpr, monthExpr, dayOfYearExpr, dayExpr, weekdayExpr, weekExpr, hourExpr, \
                      minuteExpr, secondExpr, fn)                                                                      \
    "  CASE\n"                                                                                                         \
    "    WHEN k IN ('yyyy','yy','year') THEN RETURN " yearExpr ";\n"                                                  \
    "    WHEN k IN ('q','qq','quarter') THEN RETURN " quarterExpr ";\n"                                               \
    "    WHEN k IN ('m','mm','month') THEN RETURN " monthExpr ";\n"                                                   \
    "    WHEN k IN ('y','dy','dayofyear') THEN RETURN " dayOfYearExpr ";\n"                                           \
    "    WHEN k IN ('d','dd','day') THEN RETURN " dayExpr ";\n"                                                       \
    "    WHEN k IN ('w','dw','weekday') THEN RETURN " weekdayExpr ";\n"                                               \
    "    WHEN k IN ('ww','wk','week') THEN RETURN " weekExpr ";\n"                                                    \
    "    WHEN k IN ('h','hh','hour') THEN RETURN " hourExpr ";\n"                                                     \
    "    WHEN k IN ('n','mi','minute') THEN RETURN " minuteExpr ";\n"                                                 \
    "    WHEN k IN ('s','ss','second') THEN RETURN " secondExpr ";\n"                                                 \
    "    ELSE SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Geçersiz tarih aralığı kodu (" fn ")';\n"                    \
    "  END CASE;\n"

}  // namespace

// Each CREATE body is one string, joined from literals around the shared CASE of VN_UNIT_CASES, so
// a new interval code goes into the macro once and serves all three functions that take one. The
// bodies hold semicolons of their own: run each list entry whole as one statement, never split at
// ';', and in list order, since every DROP clears the name for the CREATE after it. The code is
// lower-cased and stripped of spaces into k first, so ' YYYY ' matches 'yyyy'. The NULL test
// precedes the CASE: a NULL argument gives NULL even beside an unknown code, which otherwise
// raises SQLSTATE 45000.
QStringList mysqlCompatFunctionSql()
{
    // 'y' is day of year and 'n' minute; 'yyyy' and 'm' are year and month. DateAdd drops the
    // fraction of its number (1.9 adds 1, -1.9 takes 1 away), and 'y', 'd' and 'w' all add days.
    // DATEPART weeks start on Sunday, with 1 January in week 1: in 2022, when it was a Saturday,
    // it gives (0 + 6) DIV 7 + 1 = 1 and 2 January (1 + 6) DIV 7 + 1 = 2. vn_DateDiff is p_d2 less
    // p_d1, negative when reversed: 10:59 to 11:00 is 1 hour; Saturday to the next day is 1 for
    // 'ww' (a Sunday reached) but 0 for 'w' (full seven days).
    return {
        QStringLiteral("DROP FUNCTION IF EXISTS DateAdd"),
        QString::fromUtf8(
            "CREATE FUNCTION DateAdd(p_interval VARCHAR(20), p_number DOUBLE, p_date DATETIME) RETURNS DATETIME\n"
            "DETERMINISTIC\n"
            "BEGIN\n"
            "  DECLARE k VARCHAR(20) DEFAULT LOWER(REPLACE(p_interval, ' ', ''));\n"
            "  DECLARE n BIGINT DEFAULT TRUNCATE(p_number, 0);\n"
            "  IF p_interval IS NULL OR p_number IS NULL OR p_date IS NULL THEN RETURN NULL; END IF;\n"
            VN_UNIT_CASES("p_date + INTERVAL n YEAR", "p_date + INTERVAL n * 3 MONTH",
                          "p_date + INTERVAL n MONTH", "p_date + INTERVAL n DAY", "p_date + INTERVAL n DAY",
                          "p_date + INTERVAL n DAY", "p_date + INTERVAL n * 7 DAY", "p_date + INTERVAL n HOUR",
                          "p_date + INTERVAL n MINUTE", "p_date + INTERVAL n SECOND", "DateAdd")
            "END"),
        QStringLiteral("DROP FUNCTION IF EXISTS DATEPART"),
        QString::fromUtf8(
            "CREATE FUNCTION DATEPART(p_interval VARCHAR(20), p_date DATETIME) RETURNS INT\n"
            "DETERMINISTIC\n"
            "BEGIN\n"
            "  DECLARE k VARCHAR(20) DEFAULT LOWER(REPLACE(p_interval, ' ', ''));\n"
            "  IF p_interval IS NULL OR p_date IS NULL THEN RETURN NULL; END IF;\n"
            VN_UNIT_CASES("YEAR(p_date)", "QUARTER(p_date)", "MONTH(p_date)", "DAYOFYEAR(p_date)",
                          "DAYOFMONTH(p_date)", "DAYOFWEEK(p_date)",
                          "(DAYOFYEAR(p_date) - 1 + DAYOFWEEK(MAKEDATE(YEAR(p_date), 1)) - 1) DIV 7 + 1",
                          "HOUR(p_date)", "MINUTE(p_date)", "SECOND(p_date)", "DATEPART")
            "END"),
        QStringLiteral("DROP FUNCTION IF EXISTS GETDATE"),
        QStringLiteral("CREATE FUNCTION GETDATE() RETURNS DATETIME NOT DETERMINISTIC RETURN NOW()"),
        // MariaDB's DATEDIFF(a, b) cannot be replaced: the translator sends
        // the three-argument Access form here. Counts boundaries, as Jet.
        QStringLiteral("DROP FUNCTION IF EXISTS vn_DateDiff"),
        QString::fromUtf8(
            "CREATE FUNCTION vn_DateDiff(p_interval VARCHAR(20), p_d1 DATETIME, p_d2 DATETIME) RETURNS BIGINT\n"
            "DETERMINISTIC\n"
            "BEGIN\n"
            "  DECLARE k VARCHAR(20) DEFAULT LOWER(REPLACE(p_interval, ' ', ''));\n"
            "  IF p_interval IS NULL OR p_d1 IS NULL OR p_d2 IS NULL THEN RETURN NULL; END IF;\n"
            VN_UNIT_CASES(
                "YEAR(p_d2) - YEAR(p_d1)",
                "(YEAR(p_d2) * 4 + QUARTER(p_d2)) - (YEAR(p_d1) * 4 + QUARTER(p_d1))",
                "(YEAR(p_d2) * 12 + MONTH(p_d2)) - (YEAR(p_d1) * 12 + MONTH(p_d1))", "DATEDIFF(p_d2, p_d1)",
                "DATEDIFF(p_d2, p_d1)", "TRUNCATE(DATEDIFF(p_d2, p_d1) / 7, 0)",
                "((TO_DAYS(p_d2) - DAYOFWEEK(p_d2)) - (TO_DAYS(p_d1) - DAYOFWEEK(p_d1))) DIV 7",
                "(TO_DAYS(p_d2) * 24 + HOUR(p_d2)) - (TO_DAYS(p_d1) * 24 + HOUR(p_d1))",
                "(TO_DAYS(p_d2) * 1440 + HOUR(p_d2) * 60 + MINUTE(p_d2)) - "
                "(TO_DAYS(p_d1) * 1440 + HOUR(p_d1) * 60 + MINUTE(p_d1))",
                "TO_SECONDS(p_d2) - TO_SECONDS(p_d1)", "DateDiff")
            "END"),
    };
}

#undef VN_UNIT_CASES

}  // namespace vn::db
