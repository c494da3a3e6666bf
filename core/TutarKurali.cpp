#include "core/TutarKurali.h"

#include "platform/sys/AmountText.h"

#include <cmath>

namespace {

TDegerSonuc<double> reddet(const QString& mesaj)
{
    return TSonuc::Reddet(mesaj);
}

}  // namespace

TDegerSonuc<double> TutarDenetle(double tutar, const TutarKosulu& kosul)
{
    if (!std::isfinite(tutar))
        return reddet(QStringLiteral("%1 geçerli bir sayı değil.").arg(kosul.ad));
    if (std::fabs(tutar) > kEnBuyukTutar)
        return reddet(QStringLiteral("%1 çok büyük; en çok 10.000.000.000.000 olabilir.").arg(kosul.ad));
    if (tutar < 0 && !kosul.eksiOlabilir)
        return reddet(QStringLiteral("%1 eksi olamaz.").arg(kosul.ad));
    return tutar;
}

TDegerSonuc<double> TutarDenetle(const QString& yazilan, const TutarKosulu& kosul)
{
    const vn::sys::AmountText a = vn::sys::parseAmountText(yazilan);
    if (a.kind == vn::sys::AmountText::NotANumber)
        return reddet(QStringLiteral("%1 geçerli bir sayı değil (örnek: 1.234,56).").arg(kosul.ad));
    return TutarDenetle(a.value, kosul);
}

double KurusaYuvarla(double tutar)
{
    // Beyond any amount (and NaN, inf) there is no cent to round to.
    if (!(std::fabs(tutar) < 1e15))
        return tutar;
    // The steps of ekSQLKurus (core/CariSQL.h), so that a statement and a
    // rule put a balance on the same cent: |x| * 100 + 0,5, its floor, the
    // sign, / 100.
    const double isaret = tutar < 0 ? -1.0 : 1.0;
    return isaret * std::floor(std::fabs(tutar) * 100.0 + 0.5) / 100.0 + 0.0;
}

int KurusIsaret(double tutar)
{
    const double k = KurusaYuvarla(tutar);
    return (k > 0) - (k < 0);
}

int KurusKarsilastir(double a, double b)
{
    const double x = KurusaYuvarla(a), y = KurusaYuvarla(b);
    return (x > y) - (x < y);
}
