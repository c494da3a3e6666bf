/*
 * Guards the first-use creation of windows: basla puts the class name into one shared set and
 * refuses a name already there, bitir takes it out, and olusturuldu adds the trace line.
 */
#include "core/FormGetir.h"

#include "core/Globals.h"

#include <QSet>

namespace {

QSet<QString>& olusanlar()
{
    static QSet<QString> s;
    return s;
}

}  // namespace

namespace FormGetirIc {

bool basla(const char* sinif)
{
    const QString ad = QString::fromLatin1(sinif);
    if (olusanlar().contains(ad))
        return false;
    olusanlar().insert(ad);
    return true;
}

void bitir(const char* sinif)
{
    olusanlar().remove(QString::fromLatin1(sinif));
}

void olusturuldu(const char* sinif)
{
    ProgramBilgi().mmInfo << QString::fromLatin1(sinif) + QStringLiteral(" Form Create");
}

}  // namespace FormGetirIc
