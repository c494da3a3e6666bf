/*
 * Spells an amount in Turkish words, written together without spaces. The number becomes decimal
 * text first, and all later work is on its digits: the whole part is padded to 18 places and read
 * in groups of three, the two decimals separately. Failures come back as a text starting with
 * "HATA:".
 */
#include "core/SayiYazi.h"

#include <QtNumeric>

namespace {

// Indexed by digit; zero is empty, so it adds no word.
const char* const kBirler[] = {"", "BİR", "İKİ", "ÜÇ", "DÖRT", "BEŞ", "ALTI", "YEDİ", "SEKİZ", "DOKUZ"};
const char* const kOnlar[] = {"", "ON", "YİRMİ", "OTUZ", "KIRK", "ELLİ", "ALTMIŞ", "YETMİŞ", "SEKSEN", "DOKSAN"};
const char* const kGruplar[] = {"KATRİLYON", "TRİLYON", "MİLYAR", "MİLYON", "BİN", ""};

QString birler(QChar c)
{
    // The character must be a decimal digit, as digitValue() gives -1 for others.
    return QString::fromUtf8(kBirler[c.digitValue()]);
}

QString onlar(QChar c)
{
    return QString::fromUtf8(kOnlar[c.digitValue()]);
}

// Words of 18 digits, six groups of three from the highest.
QString tamKisim(const QString& haneler)
{
    QString sonuc;
    for (int g = 0; g < 6; ++g) {
        const QString u = haneler.mid(g * 3, 3);
        QString grup;
        // A hundreds digit of 1 gives "YÜZ" alone, 2 gives "İKİYÜZ".
        if (u[0] == u'1')
            grup += QStringLiteral("YÜZ");
        else if (u[0] > u'1')
            grup += birler(u[0]) + QStringLiteral("YÜZ");
        grup += onlar(u[1]) + birler(u[2]);
        // Skipped before the group name is added, so 1,000,000 is "BİRMİLYON" with no "BİN" after
        // it.
        if (grup.isEmpty())
            continue;
        grup += QString::fromUtf8(kGruplar[g]);
        // One thousand is "BİN", not "BİRBİN" (but 101,000 stays "YÜZBİRBİN").
        if (g == 4 && grup == QStringLiteral("BİRBİN"))
            grup = QStringLiteral("BİN");
        sonuc += grup;
    }
    // Empty for zero, which the caller's sign tests rely on.
    return sonuc;
}

}  // namespace

QString SayiyiYaziyaCevir(const QString& ParaBirimi, const QString& KurusBirimi, int Tip, double Sayi)
{
    if (!qIsFinite(Sayi))
        return QStringLiteral("HATA: Tutar yazıya çevrilemedi.");
    // The decimal text of the amount rounded to two decimals: no binary
    // rounding error reaches the kuruş.
    QString metin = QString::number(Sayi, 'f', 2);
    bool eksi = false;
    if (metin.startsWith(u'-')) {
        metin.remove(0, 1);
        eksi = true;
    }
    const qsizetype nokta = metin.indexOf(u'.');
    const QString tam = metin.left(nokta);
    const QString kurus = metin.mid(nokta + 1, 2);
    // Also keeps the padding count below from going negative.
    if (tam.size() > 18)
        return QStringLiteral("HATA: Tutar 18 haneden büyük, yazıya çevrilemez.");

    const QString tamYazi = tamKisim(QString(18 - tam.size(), u'0') + tam);
    const QString kurusYazi = onlar(kurus[0]) + birler(kurus[1]);
    const QString eksiYazi = QStringLiteral("EKSİ");

    // For -1101.05 with "TL" and "Krş", 0 gives "EKSİBİNYÜZBİR TL-BEŞ Krş", 1 gives "EKSİBİNYÜZBİR
    // TL" and 2 gives "EKSİBEŞ Krş". The sign is written only when the part shown has words, so
    // -0.50 under 1 has none.
    switch (Tip) {
    case 0: {
        QString s = tamYazi + u' ' + ParaBirimi;
        if (!kurusYazi.isEmpty())
            s += u'-' + kurusYazi + u' ' + KurusBirimi;
        return eksi && !(tamYazi.isEmpty() && kurusYazi.isEmpty()) ? eksiYazi + s : s;
    }
    case 1:
        return (eksi && !tamYazi.isEmpty() ? eksiYazi : QString()) + tamYazi + u' ' + ParaBirimi;
    case 2:
        return (eksi && !kurusYazi.isEmpty() ? eksiYazi : QString()) + kurusYazi + u' ' + KurusBirimi;
    default:
        return QString();
    }
}
