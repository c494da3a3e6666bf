/*
 * Turns short texts into printable scrambled strings and back. A text becomes code page 1254
 * bytes, passes through a keyed XOR stream (akis) and is then written in a 64-character alphabet
 * (kodla); reading back runs coz first and akis second, with the same key. The tables are built at
 * compile time and each call keeps its own stream state. The check for typed passwords uses the
 * same conversion as MetinSifrele, so the two agree on which texts can be kept.
 */
#include "common/MetinSifreleme.h"

#include "platform/sys/CodePage1254.h"

#include <QStringList>

#include <array>

namespace {

// Chosen once; values already stored by an installation depend on them.
// The multiplier is odd so that every state step is a permutation.
constexpr quint16 kCarpan = 0x6D2B;
// Keeps the state moving: with key 0 and zero bytes it would otherwise stay 0.
constexpr quint16 kEklenen = 0x1F93;

// The order is part of the stored format: moving a character makes existing values decode
// differently.
constexpr char kAlfabe[] = "vjU3RtqQTXSNs-FuJz0dhfMope84V1bHc6wGgxrL5nPDklIYZyCmiBaW2_OAE9K7";
static_assert(sizeof(kAlfabe) == 64 + 1, "the alphabet holds 64 characters");

// Position of each character code in the alphabet; -1 for characters outside it.
constexpr std::array<int, 256> tersTablo()
{
    // Filled with -1 first, because 0 is a valid position.
    std::array<int, 256> t{};
    for (int& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlfabe[i])] = i;
    return t;
}
constexpr std::array<int, 256> kTers = tersTablo();

// With a repeated character the later position overwrites the earlier one in kTers, so the
// comparison fails at the earlier index.
constexpr bool alfabeTekil()
{
    for (int i = 0; i < 64; ++i)
        if (kTers[static_cast<unsigned char>(kAlfabe[i])] != i)
            return false;
    return true;
}
static_assert(alfabeTekil(), "every alphabet character is distinct");

// The stream step. The state advances with the scrambled byte, so the same
// loop serves both directions.
QByteArray akis(const QByteArray& girdi, quint16 anahtar, bool sifrele)
{
    QByteArray cikti(girdi.size(), Qt::Uninitialized);
    quint16 durum = anahtar;
    for (qsizetype i = 0; i < girdi.size(); ++i) {
        const quint8 b = static_cast<quint8>(girdi[i]);
        const quint8 c = static_cast<quint8>(b ^ (durum >> 8));
        cikti[i] = static_cast<char>(c);
        // Feedback is the scrambled byte in both directions: the output when scrambling, the input
        // when restoring. Otherwise the two state sequences would part after the first byte.
        const quint8 s = sifrele ? c : b;
        // The inner cast wraps the sum to 16 bits, which also keeps the product within int (at
        // most 65535 * 27947).
        durum = static_cast<quint16>((static_cast<quint16>(durum + s)) * kCarpan + kEklenen);
    }
    return cikti;
}

QByteArray kodla(const QByteArray& baytlar)
{
    QByteArray cikti;
    cikti.reserve((baytlar.size() * 4 + 2) / 3);
    for (qsizetype i = 0; i < baytlar.size(); i += 3) {
        const int n = static_cast<int>(qMin<qsizetype>(3, baytlar.size() - i));
        quint32 v = 0;
        for (int j = 0; j < n; ++j)
            v |= quint32(static_cast<quint8>(baytlar[i + j])) << (8 * j);
        // n bytes give n + 1 characters, low bits first: the single byte 0x41 (65) gives positions
        // 1 and 1, "jj".
        for (int k = 0; k <= n; ++k)
            cikti.append(kAlfabe[(v >> (6 * k)) & 63]);
    }
    return cikti;
}

QByteArray coz(const QByteArray& metin)
{
    QByteArray cikti;
    cikti.reserve(metin.size() * 3 / 4 + 2);
    for (qsizetype i = 0; i < metin.size(); i += 4) {
        const int m = static_cast<int>(qMin<qsizetype>(4, metin.size() - i));
        quint32 v = 0;
        for (int k = 0; k < m; ++k) {
            const int p = kTers[static_cast<unsigned char>(metin[i + k])];
            v |= quint32(p < 0 ? 0 : p) << (6 * k);
        }
        // m characters carry m - 1 whole bytes: "jj" gives 1 + (1 << 6) = 65, one byte.
        for (int j = 0; j < m - 1; ++j)
            cikti.append(static_cast<char>((v >> (8 * j)) & 0xFF));
    }
    return cikti;
}

}  // namespace

QByteArray MetinSifreleBayt(const QByteArray& metin, quint16 anahtar)
{
    return kodla(akis(metin, anahtar, true));
}

QByteArray MetinCozBayt(const QByteArray& sifreli, quint16 anahtar)
{
    return akis(coz(sifreli), anahtar, false);
}

QString MetinSifrele(const QString& metin, quint16 anahtar, bool* tamam)
{
    bool kayipsiz = false;
    const QByteArray baytlar = vn::sys::CodePage1254::fromUnicode(metin, &kayipsiz);
    if (tamam)
        *tamam = kayipsiz;
    if (!kayipsiz) {
        qWarning("MetinSifrele: metinde kod sayfası 1254 dışında karakter var; şifrelenmedi");
        return QString();
    }
    return QString::fromLatin1(MetinSifreleBayt(baytlar, anahtar));
}

bool MetinSifrelenebilir(const QString& metin, QString* kullanilamayanlar)
{
    bool kayipsiz = false;
    vn::sys::CodePage1254::fromUnicode(metin, &kayipsiz);
    // Cleared before the early return, so a caller's old list does not survive a good text.
    if (kullanilamayanlar)
        kullanilamayanlar->clear();
    if (kayipsiz || !kullanilamayanlar)
        return kayipsiz;
    QStringList liste;
    // Walks whole code points, so a surrogate pair is tested and listed as one character.
    for (const char32_t c : metin.toUcs4()) {
        const QString karakter = QString::fromUcs4(&c, 1);
        bool tek = false;
        vn::sys::CodePage1254::fromUnicode(karakter, &tek);
        if (tek)
            continue;
        // Spaces are shown as codes too, since a blank separates the entries.
        const bool gorunur = QChar::isPrint(c) && !QChar::isSpace(c);
        const QString yazi = gorunur ? karakter : QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
        if (!liste.contains(yazi))
            liste << yazi;
    }
    *kullanilamayanlar = liste.join(QLatin1Char(' '));
    return false;
}

QString SifreKarakterHataMesaji(const QString& sifre)
{
    QString liste;
    if (MetinSifrelenebilir(sifre, &liste))
        return QString();
    return QStringLiteral("Şifrede kullanılamayan karakter var: ") + liste;
}

QString MetinCoz(const QString& sifreli, quint16 anahtar)
{
    return vn::sys::CodePage1254::toUnicode(MetinCozBayt(vn::sys::CodePage1254::fromUnicode(sifreli), anahtar));
}
