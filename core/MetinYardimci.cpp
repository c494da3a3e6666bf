/*
 * Turns month numbers and movement kinds into display texts, and prepares texts and names for use
 * in SQL. LikeIceren and LikeBasi build their patterns on LikeKacisli; a statement using them also
 * needs the clause from LikeKacisi, which declares "!" as the escape character.
 */
#include "core/MetinYardimci.h"

#include <QDate>
#include <QRegularExpression>

QString TMetinYardimci::AylarTXTAyGir(int Ay)
{
    static const char* const aylar[] = {"OCAK",  "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    // Also catches the 0 that AylarTXT passes for an invalid date.
    if (Ay < 1 || Ay > 12)
        return QStringLiteral("-");
    return QString::fromUtf8(aylar[Ay - 1]);
}

QString TMetinYardimci::AylarTXT(const QDate& Tarih)
{
    return AylarTXTAyGir(Tarih.isValid() ? Tarih.month() : 0);
}

QString TMetinYardimci::HareketTuruIDtoTXT(int HareketTurID)
{
    switch (HareketTurID) {
    case 0:
        return QStringLiteral("CARİ HESAP");
    case 1:
        return QStringLiteral("STOK");
    case 2:
        return QStringLiteral("FATURA-ANA");
    case 3:
        return QStringLiteral("FATURA-KALEMİ");
    case 4:
        return QStringLiteral("SENET-İŞLEMİ");
    case 5:
        return QStringLiteral("ÇEK-İŞLEMİ");
    case 50:
        return QStringLiteral("PERSONEL");
    default:
        return QString();
    }
}

QString TMetinYardimci::SQLMetinDuzelt(const QString& Metin)
{
    QString s = Metin;
    // Replaced one for one, so the length stays the same but the text changes: 5'li becomes 5-li.
    s.replace(u'\'', u'-');
    s.replace(u'"', u'-');
    return s;
}

bool TMetinYardimci::IsNumeric(const QString& Metin)
{
    if (Metin.isEmpty())
        return false;
    for (const QChar ch : Metin)
        if (ch.unicode() > u'9')
            return false;
    return true;
}

bool TMetinYardimci::SQLAdiGecerli(const QString& Ad)
{
    // The ranges are ASCII, so a name containing Ş is refused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(Ad).hasMatch();
}

QString TMetinYardimci::LikeKacisli(const QString& metin)
{
    QString s;
    s.reserve(metin.size() + 4);
    for (const QChar c : metin) {
        // The escape character is escaped too, or a typed "!" would act on the character after it:
        // a_b! becomes a!_b!!.
        if (c == u'!' || c == u'%' || c == u'_' || c == u'[')
            s += u'!';
        s += c;
    }
    return s;
}

QString TMetinYardimci::LikeIceren(const QString& metin)
{
    // Only the outer signs are wildcards: 5% becomes %5!%%. An empty text gives %%, which matches
    // every non-null value.
    return u'%' + LikeKacisli(metin) + u'%';
}

QString TMetinYardimci::LikeBasi(const QString& metin)
{
    return LikeKacisli(metin) + u'%';
}

QString TMetinYardimci::LikeKacisi()
{
    // The dialect layer turns the double quotes into single ones for the servers.
    return QStringLiteral(" ESCAPE \"!\" ");
}
