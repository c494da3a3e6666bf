#pragma once

// The database kind as both programs keep it: the process-wide number and
// the file DBAyar.ini of the program folder, whose line 0 names the kind
// ("Access", "msSQL" or "mySQL"), line 1 the data folder ("\Veri"); the
// other lines are "0". The control panel writes it, the main program reads
// it at every start.

#include <QString>
#include <QStringList>

// Database kinds as the programs number them (same numbers as vn::db::Kind).
enum : int { VT_ACCESS = 0, VT_MSSQL = 1, VT_MYSQL = 2 };

inline QString DBAyarDosyaAdi() { return QStringLiteral("DBAyar.ini"); }
// The 25 default lines of DBAyar.ini: "Access", "\Veri", then 23 times "0".
QStringList DBAyarVarsayilan();
// Kind from line 0 of DBAyar.ini, compared case-sensitively: "Access" 0,
// "msSQL" 1, "mySQL" 2, anything else 0.
int DBAyarTuru(const QString& satir0);
// The DBAyar.ini word of a kind ("Access", "msSQL", "mySQL").
QString DBAyarKelimesi(int tur);
