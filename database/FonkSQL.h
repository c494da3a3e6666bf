#pragma once

// The SQL Server service of the setup windows. Its installer download is a
// Windows installer and is left out; SQL Server is installed apart.

#include <QString>

class TFonkSQL {
public:
    // Whether the named instance ("SQLVelkora" for a name shorter than three
    // characters) is installed on this machine. Linux has no machine
    // registry of SQL Server instances: always false.
    static bool SQLYuklu(const QString& INSTANCENAME);
};
