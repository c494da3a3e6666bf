/*
 * Answers every SQL Server instance query with false, whatever the name.
 */
#include "database/FonkSQL.h"

bool TFonkSQL::SQLYuklu(const QString& INSTANCENAME)
{
    Q_UNUSED(INSTANCENAME);
    return false;
}
