#include "common/DBAyar.h"

QStringList DBAyarVarsayilan()
{
    QStringList l{QStringLiteral("Access"), QStringLiteral("\\Veri")};
    for (int i = 0; i < 23; ++i)
        l << QStringLiteral("0");
    return l;
}

int DBAyarTuru(const QString& satir0)
{
    if (satir0 == QLatin1String("msSQL"))
        return VT_MSSQL;
    if (satir0 == QLatin1String("mySQL"))
        return VT_MYSQL;
    return VT_ACCESS;  // "Access" and anything else
}

QString DBAyarKelimesi(int tur)
{
    switch (tur) {
    case VT_MSSQL:
        return QStringLiteral("msSQL");
    case VT_MYSQL:
        return QStringLiteral("mySQL");
    default:
        return QStringLiteral("Access");
    }
}
