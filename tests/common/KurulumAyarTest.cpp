/*
 * Writes real settings files into temporary folders and compares what yukle() makes of them with a
 * default-constructed KurulumAyar. The fixture offers a program folder and a shared one, and their
 * order in the list decides which file is used. The test of ortak() works on state shared by the
 * whole process, so it sets VNUVESTA_HOME, calls yenidenYukle(), and puts both back at the end.
 * The last test needs no file: it gives kodDogru() clear codes and a hash made on the spot with
 * libsodium.
 */
#include "common/KurulumAyar.h"


#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

// WriteOnly truncates, so a second call for the same folder replaces the earlier file. The bytes
// are flushed when f is destroyed on return, before the caller loads the settings.
void yaz(const QString& klasor, const QByteArray& icerik)
{
    // QTemporaryDir creates its own root only; the program and share folders below it come into
    // being here.
    QDir().mkpath(klasor);
    QFile f(QDir(klasor).filePath(KurulumAyar::dosyaAdi()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

class KurulumAyarTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString program() const { return tmp.filePath(QStringLiteral("program")); }
    QString paylasim() const { return tmp.filePath(QStringLiteral("share")); }
    // The order is part of what is tested: the program folder comes before the shared one.
    QStringList klasorler() const { return {program(), paylasim()}; }
};

TEST_F(KurulumAyarTest, DefaultsWithoutFile)
{
    // Neither folder exists yet, so no file is found and kaynak() stays empty.
    const KurulumAyar a = KurulumAyar::yukle(klasorler());
    EXPECT_TRUE(a.kaynak().isEmpty());
    const KurulumAyar v;
    EXPECT_EQ(a.sifrelemeAnahtari(), v.sifrelemeAnahtari());
    EXPECT_EQ(a.ilkYoneticiSifresi(), v.ilkYoneticiSifresi());
    // Secrets that open something must not be empty by default; the shipped
    // catalog and the sibling product's files carry none, and there is no
    // demonstration user unless the installation gives it a password.
    EXPECT_TRUE(v.demoSifresi().isEmpty());
    // The loop keeps addresses of what the getters return, so these getters must return references
    // into v and not temporaries.
    for (const QString* s : {&v.ayarDosyasiSifresi(), &v.veriDosyasiSifresi(),
                             &v.ilkYoneticiSifresi(), &v.ilkKasiyerSifresi(), &v.hataDetayErisimKodu(),
                             &v.aktarimErisimKodu(), &v.yoneticiKodu(), &v.sqlServerKurulumSifresi(),
                             &v.sqlVarsayilanSifre(), &v.sqlSifirlamaSifresi()})
        EXPECT_FALSE(s->isEmpty());
    EXPECT_NE(v.sqlVarsayilanSifre(), v.sqlSifirlamaSifresi());
}

TEST_F(KurulumAyarTest, FileOverridesNamedKeysOnly)
{
    // Covers the parsing rules: blanks around "=" are dropped, only the first "=" splits the line,
    // and a ";" inside a value is no comment, so the first key reads "a;b=c". An empty value still
    // counts as an override, and a key under another section is ignored.
    yaz(program(),
        "; installation of the shop\n"
        "[Kurulum]\n"
        "AyarDosyasiSifresi = a;b=c\n"
        "IlkYoneticiSifresi=şifre\n"
        "KatalogSifresi=\n"
        "SifrelemeAnahtari=0x1234\n"
        "[Baska]\n"
        "DemoSifresi=yanlis bolum\n");
    const KurulumAyar a = KurulumAyar::yukle(klasorler());
    const KurulumAyar v;
    EXPECT_EQ(a.kaynak(), QDir(program()).filePath(KurulumAyar::dosyaAdi()));
    EXPECT_EQ(a.ayarDosyasiSifresi(), QStringLiteral("a;b=c"));
    EXPECT_EQ(a.ilkYoneticiSifresi(), QStringLiteral("şifre"));
    EXPECT_EQ(a.katalogSifresi(), QString());
    EXPECT_EQ(a.sifrelemeAnahtari(), 0x1234);
    EXPECT_EQ(a.demoSifresi(), v.demoSifresi());
    EXPECT_EQ(a.veriDosyasiSifresi(), v.veriDosyasiSifresi());
}

TEST_F(KurulumAyarTest, ProgramFolderFileWinsOverSharedOne)
{
    yaz(paylasim(), "[Kurulum]\nDemoSifresi=paylasim\nVeriDosyasiSifresi=paylasim\n");
    EXPECT_EQ(KurulumAyar::yukle(klasorler()).demoSifresi(), QStringLiteral("paylasim"));

    // The first file found is used alone: no mixing of the two.
    yaz(program(), "[Kurulum]\nDemoSifresi=program\n");
    // The program's file lacks VeriDosyasiSifresi, which must then come from the defaults and not
    // from the shared file still lying there.
    const KurulumAyar a = KurulumAyar::yukle(klasorler());
    EXPECT_EQ(a.demoSifresi(), QStringLiteral("program"));
    EXPECT_EQ(a.veriDosyasiSifresi(), KurulumAyar().veriDosyasiSifresi());
}

TEST_F(KurulumAyarTest, UnusableScramblerKeyKeepsDefault)
{
    const quint16 varsayilan = KurulumAyar().sifrelemeAnahtari();
    // The range has to be checked before narrowing to quint16: a plain cast would turn 65536 into
    // 0 and -1 into 65535, both of which look like valid keys.
    const struct {
        const char* metin;
        quint16 beklenen;
    } durumlar[] = {
        {"100", 100}, {"0", 0}, {"65535", 65535}, {"0xBEEF", 0xBEEF},
        {"65536", varsayilan}, {"-1", varsayilan}, {"abc", varsayilan}, {"", varsayilan}, {"12.5", varsayilan},
    };
    for (const auto& d : durumlar) {
        yaz(program(), QByteArray("[Kurulum]\nSifrelemeAnahtari=") + d.metin + "\n");
        EXPECT_EQ(KurulumAyar::yukle(klasorler()).sifrelemeAnahtari(), d.beklenen) << d.metin;
    }
}

TEST(KurulumAyarOrtak, ReadsTheProgramFolderAgainOnRequest)
{
    QTemporaryDir home;
    const QByteArray eski = qgetenv("VNUVESTA_HOME");
    qputenv("VNUVESTA_HOME", home.path().toUtf8());
    KurulumAyar::yenidenYukle();
    // The reference is taken once, before the file exists, so the later check for 777 shows that
    // holders of it see the reload.
    const KurulumAyar& ortak = KurulumAyar::ortak();
    EXPECT_EQ(ortak.sifrelemeAnahtari(), KurulumAyar().sifrelemeAnahtari());
    EXPECT_EQ(KurulumAyar::aramaKlasorleri().value(0), home.path());

    yaz(home.path(), "[Kurulum]\nSifrelemeAnahtari=777\n");
    KurulumAyar::yenidenYukle();
    EXPECT_EQ(ortak.sifrelemeAnahtari(), 777);  // the same object, read again

    // The environment goes back first, then the reload; the other way round the shared object
    // would keep 777 for later tests in this process.
    qputenv("VNUVESTA_HOME", eski);
    KurulumAyar::yenidenYukle();
}

TEST(KurulumAyarKod, ComparesClearAndHashedCodes)
{
    // sodium_init() gives 0 the first time, 1 when already initialised and -1 on failure, hence
    // "not negative".
    ASSERT_GE(sodium_init(), 0);
    char ozet[crypto_pwhash_STRBYTES];
    const QByteArray kod = QStringLiteral("gizli-ğ").toUtf8();
    // The minimum limits keep the test quick. They are written into the hash string itself, so a
    // check needs only the string and the typed code.
    ASSERT_EQ(crypto_pwhash_str(ozet, kod.constData(), static_cast<unsigned long long>(kod.size()),
                                crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
              0);
    const QString hash = QString::fromLatin1(ozet);

    // Typing the stored hash itself must not open anything. The last row looks like a hash but is
    // malformed: it is refused even though both texts are equal, so there is no falling back to a
    // plain comparison.
    const struct {
        QString kayitli;
        QString girilen;
        bool dogru;
    } durumlar[] = {
        {QStringLiteral("vn-destek"), QStringLiteral("vn-destek"), true},
        {QStringLiteral("vn-destek"), QStringLiteral("VN-DESTEK"), false},
        {QStringLiteral("vn-destek"), QStringLiteral("vn-deste"), false},
        {QStringLiteral("vn-destek"), QString(), false},
        {QString(), QString(), false},  // an empty code opens nothing
        {hash, QStringLiteral("gizli-ğ"), true},
        {hash, QStringLiteral("gizli-g"), false},
        {hash, hash, false},
        {QStringLiteral("$argon2id$bozuk"), QStringLiteral("$argon2id$bozuk"), false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(KurulumAyar::kodDogru(d.kayitli, d.girilen), d.dogru)
            << d.kayitli.toStdString() << " / " << d.girilen.toStdString();
}

}  // namespace
