/*
 * Reads and saves the terminal settings through the reader and writer passed in, and holds the one
 * live instance of each kind's settings. Each instance is made with its defaults on first use;
 * stored values arrive when a caller assigns the result of Yukle.
 */
#include "core/BaglantiAyarlari.h"

// ---------------------------------------------------------------- terminal

TTerminalAyarlari TTerminalAyarlari::Yukle(const TTerminalAyarlari& varsayilan, const TAyarOkuyucu& oku)
{
    TTerminalAyarlari a = varsayilan;
    a.edtDBYoluServer = oku(QStringLiteral("AccessServerYolu"), varsayilan.edtDBYoluServer, false);
    // The store keeps text, so the Boolean default goes out as text and the answer is converted
    // back.
    a.CBAnaMakineyeBaglan = AyarMantiksal(
        oku(QStringLiteral("AnaMakineyeBaglan"), AyarMantiksalMetin(varsayilan.CBAnaMakineyeBaglan), false));
    return a;
}

bool TTerminalAyarlari::Kaydet(const TAyarYazici& yaz, QString* hata) const
{
    return yaz({{QStringLiteral("AnaMakineyeBaglan"), AyarMantiksalMetin(CBAnaMakineyeBaglan), false},
                {QStringLiteral("AccessServerYolu"), edtDBYoluServer, false}},
               hata);
}

// ---------------------------------------------------------------- live values

TMSSQLAyarlari& MSSQLAyari()
{
    static TMSSQLAyarlari a;
    return a;
}

TMySQLAyarlari& MySQLAyari()
{
    static TMySQLAyarlari a;
    return a;
}

TTerminalAyarlari& TerminalAyari()
{
    static TTerminalAyarlari a;
    return a;
}
