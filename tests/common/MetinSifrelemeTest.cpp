#include "common/MetinSifreleme.h"

#include <gtest/gtest.h>

#include <random>

namespace {

bool guvenliKarakterler(const QByteArray& s)
{
    for (char c : s) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

TEST(MetinSifreleme, OutputLengthFollowsGroupsOfThree)
{
    struct Durum {
        int girdi;
        int cikti;
    };
    const Durum durumlar[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {7, 10}, {30, 40}};
    for (const auto& d : durumlar) {
        const QByteArray girdi(d.girdi, 'x');
        const QByteArray s = MetinSifreleBayt(girdi, 0x1234);
        EXPECT_EQ(s.size(), d.cikti) << "input length " << d.girdi;
        EXPECT_EQ(MetinCozBayt(s, 0x1234), girdi) << "input length " << d.girdi;
    }
}

// Random byte strings (every byte value, NUL included) and random keys.
TEST(MetinSifreleme, RoundTripForRandomBytesAndKeys)
{
    std::mt19937 rng(20210314);
    std::uniform_int_distribution<int> uzunluk(0, 80);
    std::uniform_int_distribution<int> bayt(0, 255);
    std::uniform_int_distribution<int> anahtar(0, 65535);
    for (int i = 0; i < 5000; ++i) {
        QByteArray t(uzunluk(rng), Qt::Uninitialized);
        for (auto& c : t)
            c = static_cast<char>(bayt(rng));
        const auto k = static_cast<quint16>(anahtar(rng));
        const QByteArray s = MetinSifreleBayt(t, k);
        ASSERT_EQ(s.size(), t.size() + (t.size() + 2) / 3);
        ASSERT_TRUE(guvenliKarakterler(s)) << s.constData();
        ASSERT_EQ(MetinCozBayt(s, k), t) << "case " << i << " key " << k;
    }
}

// The first scrambled byte depends on the key's high byte alone, so keys that
// differ there always give different results; keys that share it still give
// different results for all but the shortest texts.
TEST(MetinSifreleme, DifferentKeysGiveDifferentResults)
{
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> bayt(0, 255);
    std::uniform_int_distribution<int> anahtar(0, 65535);
    for (int i = 0; i < 2000; ++i) {
        QByteArray t(1 + i % 20, Qt::Uninitialized);
        for (auto& c : t)
            c = static_cast<char>(bayt(rng));
        const auto k1 = static_cast<quint16>(anahtar(rng));
        auto k2 = static_cast<quint16>(anahtar(rng));
        if ((k1 >> 8) == (k2 >> 8))
            k2 = static_cast<quint16>(k2 ^ 0x8000);
        ASSERT_NE(MetinSifreleBayt(t, k1), MetinSifreleBayt(t, k2)) << "case " << i;
    }
    const QByteArray uzun("SqlDBVelkora");
    EXPECT_NE(MetinSifreleBayt(uzun, 0x1200), MetinSifreleBayt(uzun, 0x1201));
    EXPECT_EQ(MetinSifreleBayt(QByteArray(), 1), QByteArray());
    EXPECT_EQ(MetinSifreleBayt(QByteArray(), 2), QByteArray());
}

// Installed systems keep scrambled values: the constants must never change.
TEST(MetinSifreleme, KnownValuesStayFixed)
{
    struct Durum {
        const char* acik;
        quint16 anahtar;
        const char* sifreli;
    };
    const Durum durumlar[] = {
        {"sa", 47261, "NWF"},
        {"SqlDBVelkora", 47261, "D3gSW-kiGEIawf66"},
        {"x", 0, "2j"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(MetinSifreleBayt(d.acik, d.anahtar), QByteArray(d.sifreli)) << d.acik;
        EXPECT_EQ(MetinCozBayt(d.sifreli, d.anahtar), QByteArray(d.acik)) << d.acik;
    }
}

TEST(MetinSifreleme, DecodingNeverFailsOnForeignText)
{
    struct Durum {
        QByteArray girdi;
        int baytSayisi;
    };
    const Durum durumlar[] = {
        {"a", 0},          // a lone last character carries no byte
        {"abcde", 3},      // four characters and a lone one
        {"ab", 1},
        {"abc", 2},
        {"== ;'\"", 4},    // characters outside the alphabet
        {QByteArray("\0\0\xff\xfe", 4), 3},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(MetinCozBayt(d.girdi, 4242).size(), d.baytSayisi) << d.girdi.toHex().constData();
}

TEST(MetinSifreleme, TextIsScrambledAsCodePage1254)
{
    const quint16 k = 47261;
    const QString turkce = QStringLiteral("ÇĞİÖŞÜ çğıöşü €");
    const QString s = MetinSifrele(turkce, k);
    // One byte per letter: 15 characters become 20.
    EXPECT_EQ(s.size(), 20);
    EXPECT_EQ(MetinCoz(s, k), turkce);
    // The byte and text forms agree, so both programs read each other's values.
    EXPECT_EQ(s.toLatin1(), MetinSifreleBayt(QByteArray("\xc7\xd0\xdd\xd6\xde\xdc \xe7\xf0\xfd\xf6\xfe\xfc \x80"), k));

    const struct {
        QString acik;
        QString geriGelen;
    } durumlar[] = {
        {QString(), QString()},
        {QStringLiteral("şifre123"), QStringLiteral("şifre123")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(MetinCoz(MetinSifrele(d.acik, k), k), d.geriGelen) << d.acik.toStdString();
}

// A stored password with a character code page 1254 lacks would never match
// again: such a text is refused visibly, never scrambled with a '?'.
TEST(MetinSifreleme, TextsOutsideCodePage1254AreRefusedNotAltered)
{
    const quint16 k = 47261;
    struct Durum {
        QString metin;
        QString kullanilamayan;  // empty: scrambles without loss
    };
    const Durum durumlar[] = {
        {QStringLiteral("Gizli:Şifre!1"), QString()},
        {QStringLiteral("ÇĞİÖŞÜçğıöşü €?"), QString()},
        {QString(), QString()},
        {QStringLiteral("parola\u2713"), QStringLiteral("\u2713")},
        {QStringLiteral("a\U0001F600b\U0001F600c\u20BA"), QStringLiteral("\U0001F600 \u20BA")},  // each once, in order
        {QStringLiteral("gizli\u200Bsifre"), QStringLiteral("U+200B")},  // an invisible one by its code
        {QStringLiteral("\u65E5\u672C"), QStringLiteral("\u65E5 \u672C")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin.toStdString());
        QString liste;
        EXPECT_EQ(MetinSifrelenebilir(d.metin, &liste), d.kullanilamayan.isEmpty());
        EXPECT_EQ(liste, d.kullanilamayan);
        bool tamam = false;
        const QString sifreli = MetinSifrele(d.metin, k, &tamam);
        EXPECT_EQ(tamam, d.kullanilamayan.isEmpty());
        if (tamam)
            EXPECT_EQ(MetinCoz(sifreli, k), d.metin);
        else
            EXPECT_TRUE(sifreli.isEmpty());
        // Callers that do not ask still never get an altered text.
        const QString yine = MetinSifrele(d.metin, k);
        EXPECT_TRUE(yine.isEmpty() || MetinCoz(yine, k) == d.metin);
        const QString mesaj = SifreKarakterHataMesaji(d.metin);
        if (d.kullanilamayan.isEmpty())
            EXPECT_TRUE(mesaj.isEmpty());
        else
            EXPECT_EQ(mesaj, QStringLiteral("Şifrede kullanılamayan karakter var: ") + d.kullanilamayan);
    }
}

}  // namespace
