#include "common/SifreHash.h"

#include <gtest/gtest.h>

namespace {

TEST(SifreHash, HashIsASaltedArgon2idStringThatFitsTheColumn)
{
    const QString sifre = QStringLiteral("Gizli.Şifre-42");
    const QString a = SifreHashle(sifre);
    const QString b = SifreHashle(sifre);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(a.contains(sifre));
    EXPECT_LE(a.size(), 255);  // Kullanici.Sifre is VarChar(255)
    EXPECT_NE(a, b);           // a fresh salt every time
    EXPECT_TRUE(SifreHashMi(a));
    EXPECT_TRUE(SifreDogrula(a, sifre));
    EXPECT_TRUE(SifreDogrula(b, sifre));
}

TEST(SifreHash, VerifyComparesExactlyWhatWasTyped)
{
    struct Durum {
        const char* sifre;
        const char* girilen;
        bool dogru;
    };
    const Durum durumlar[] = {
        {"admin", "admin", true},
        {"admin", "Admin", false},   // case counts
        {"admin", "admin ", false},  // so do blanks
        {"admin", "", false},
        {"", "", true},              // an empty password is still a password
        {"", "x", false},
        {"ığüşöçİĞÜŞÖÇ", "ığüşöçİĞÜŞÖÇ", true},
        {"ığüşöçİĞÜŞÖÇ", "igusocIGUSOC", false},
        {"ı", "i", false},
    };
    for (const Durum& d : durumlar) {
        const QString sifre = QString::fromUtf8(d.sifre);
        const QString ozet = SifreHashle(sifre);
        ASSERT_FALSE(ozet.isEmpty()) << d.sifre;
        EXPECT_EQ(SifreDogrula(ozet, QString::fromUtf8(d.girilen)), d.dogru) << d.sifre << " / " << d.girilen;
    }
}

// Anything stored that is not a whole hash string never lets anyone in, not
// even with the same text typed.
TEST(SifreHash, StoredValuesThatAreNotHashesNeverMatch)
{
    const QString gercek = SifreHashle(QStringLiteral("admin"));
    ASSERT_FALSE(gercek.isEmpty());
    const QString bozuklar[] = {
        QString(),
        QStringLiteral("!"),
        QStringLiteral("admin"),
        QStringLiteral("$argon2id$"),
        gercek.left(gercek.size() - 4),
        gercek + QStringLiteral("AAAA"),
        QStringLiteral("$2y$10$abcdefghijklmnopqrstuuABCDEFGHIJKLMNOPQRSTUVWXYZ01234"),
        QString(300, u'$'),
    };
    for (const QString& saklanan : bozuklar) {
        EXPECT_FALSE(SifreDogrula(saklanan, saklanan)) << saklanan.toStdString();
        EXPECT_FALSE(SifreDogrula(saklanan, QStringLiteral("admin"))) << saklanan.toStdString();
    }
    EXPECT_FALSE(SifreHashMi(QStringLiteral("admin")));
    EXPECT_FALSE(SifreHashMi(QStringLiteral("!")));
}

// The dummy hash of unknown names costs what a user's hash costs: it is a
// whole hash string with the limits of a fresh one.
TEST(SifreHash, DummyHashHasTheLimitsOfANewOne)
{
    const QString sahte = SifreSahteHash();
    const QString yeni = SifreHashle(QStringLiteral("x"));
    ASSERT_TRUE(SifreHashMi(sahte));
    // "$argon2id$v=19$m=...,t=...,p=1$": everything before the salt.
    EXPECT_EQ(sahte.section(u'$', 0, 3), yeni.section(u'$', 0, 3));
    EXPECT_FALSE(SifreDogrula(sahte, QString()));
    EXPECT_FALSE(SifreDogrula(sahte, QStringLiteral("admin")));
}

}  // namespace
