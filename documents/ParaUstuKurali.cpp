/*
 * Parses each typed amount, subtracts the due from the given and formats the result in the default
 * locale, passing an unreadable or oversized text on as nullopt.
 */
#include "documents/ParaUstuKurali.h"

#include "core/TutarKurali.h"
#include "documents/FaturaKurali.h"

#include <QLocale>

#include <cmath>

std::optional<double> ParaUstuSayi(const QString& metin)
{
    double d = 0;
    if (!FaturaSayiOku(metin, &d) || std::fabs(d) > kEnBuyukTutar)
        return std::nullopt;
    return d;
}

std::optional<double> ParaUstuHesapla(const QString& verilen, const QString& odenecek)
{
    const std::optional<double> v = ParaUstuSayi(verilen);
    const std::optional<double> o = ParaUstuSayi(odenecek);
    if (!v || !o)
        return std::nullopt;
    // Rounding removes binary residue, so 100 minus 99.9 gives 0.10; an underpayment comes back as
    // a negative amount, not as nullopt.
    return KurusaYuvarla(*v - *o);
}

QString ParaUstuMetni(double tutar)
{
    return QLocale().toString(KurusaYuvarla(tutar), 'f', 2);
}

QString ParaUstuMesaji(const QString& verilen, const QString& paraUstu)
{
    return verilen + QStringLiteral(" TL aldığınız paranın Para üstü ") + QStringLiteral("\r") + QStringLiteral(" ") +
           paraUstu + QStringLiteral("-TL dir");
}
