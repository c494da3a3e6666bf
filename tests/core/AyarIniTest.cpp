/*
 * Checks IniAyarOkuYaz, which reads or writes one key of an ini file according to a direction
 * flag, a value kind and a scramble flag. A test prepares the file by hand, through IniFile or
 * through the function itself, then compares the returned value and often the raw file text as
 * well. The fixture switches the default locale to Turkish, since fractions are written with the
 * locale's separator, and puts the old one back afterwards. It also sets the shared key that the
 * scrambled values depend on.
 */
#include "core/AyarDepo.h"

#include "common/KurulumAnahtari.h"
#include "common/KurulumAyar.h"
#include "common/MetinSifreleme.h"
#include "core/Globals.h"
#include "platform/sys/IniFile.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

// The kinds as the plain numbers that IniAyarOkuYaz takes; they have to keep the values the
// function expects.
enum { Metin = 0, Tamsayi = 1, Mantiksal = 2, Ondalik = 3 };
constexpr bool Oku = true, Yaz = false;

class IniAyarTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        ProgramBilgi().SifrelemeAnahtari = KurulumAyar().sifrelemeAnahtari();
        // Has to be saved before the next line, or TearDown would restore Turkish instead of the
        // earlier locale.
        m_eskiYerel = QLocale();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        dosya = QDir(home()).filePath(QStringLiteral("ini/FAnaAyarlar.ini"));
    }
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { QLocale::setDefault(m_eskiYerel); }

    // The raw text of the file as UTF-8. A missing file gives an empty text, the same as an empty
    // file.
    QString icerik() const
    {
        QFile f(dosya);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Replaces the whole content and makes the folder if needed. The ASSERT leaves only this
    // helper, not the test that called it.
    void dosyaYaz(const QByteArray& b)
    {
        QDir().mkpath(QFileInfo(dosya).absolutePath());
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    QString dosya;
    QLocale m_eskiYerel;
};

TEST_F(IniAyarTest, MissingKeysReadAsTheDefaultOfTheirKind)
{
    // The default and the expected value differ where a conversion is due: the text "7" becomes
    // the number 7, and an unset default becomes 0.
    const struct {
        bool sifreli;
        int tur;
        QVariant varsayilan;
        QVariant beklenen;
    } durumlar[] = {
        {false, Metin, QStringLiteral("abc"), QStringLiteral("abc")},
        {false, Tamsayi, 42, 42},
        {false, Tamsayi, QStringLiteral("7"), 7},
        {false, Mantiksal, true, true},
        {false, Mantiksal, false, false},
        {false, Ondalik, 2.5, 2.5},
        {false, Tamsayi, QVariant(), 0},
        // A scrambled key that is missing gives its default as it is, never
        // an unscrambling of it.
        {true, Metin, QStringLiteral("düz şifre"), QStringLiteral("düz şifre")},
        {true, Tamsayi, 9, 9},
    };
    // Once without the file, once with the file but without the key.
    for (bool dosyaVar : {false, true}) {
        if (dosyaVar)
            dosyaYaz("[KullaniciGiris]\nBaska=1\n");
        for (const auto& d : durumlar) {
            const QVariant v = IniAyarOkuYaz(d.sifreli, Oku, d.tur, dosya, QStringLiteral("KullaniciGiris"),
                                             QStringLiteral("Yok"), d.varsayilan);
            EXPECT_EQ(v, d.beklenen) << "kind " << d.tur << " file " << dosyaVar;
            // Numeric variants of different types can compare as equal, so the type is checked
            // separately.
            EXPECT_EQ(v.typeId(), d.beklenen.typeId()) << "kind " << d.tur;
        }
    }
    EXPECT_EQ(icerik(), QStringLiteral("[KullaniciGiris]\nBaska=1\n"));  // reading wrote nothing
}

TEST_F(IniAyarTest, WrittenFormAndReadBack)
{
    const struct {
        int tur;
        QVariant deger;
        const char* satir;  // as the file holds it
    } durumlar[] = {
        {Metin, QStringLiteral("Kullanıcı Adı"), "K0=Kullanıcı Adı"},
        {Tamsayi, -15, "K1=-15"},
        {Mantiksal, true, "K2=1"},
        {Mantiksal, false, "K3=0"},
        {Ondalik, 1.5, "K4=1,5"},  // the locale's decimal separator
        {Ondalik, 1234567.25, "K5=1234567,25"},
    };
    // Numbers the keys K0, K1 and so on in table order, so the key in each expected line must
    // match its position.
    int i = 0;
    for (const auto& d : durumlar) {
        const QString anahtar = QStringLiteral("K%1").arg(i++);
        IniAyarOkuYaz(false, Yaz, d.tur, dosya, QStringLiteral("Genel"), anahtar, d.deger);
        // For 1234567.25 this also shows that no thousands separators are written: the file holds
        // 1234567,25.
        EXPECT_TRUE(icerik().contains(QString::fromUtf8(d.satir))) << d.satir << "\n" << icerik().toStdString();
        // Reads with an unset default, so a key that was not found could not return the fractions
        // or the text.
        EXPECT_EQ(IniAyarOkuYaz(false, Oku, d.tur, dosya, QStringLiteral("Genel"), anahtar, QVariant()), d.deger)
            << d.satir;
    }
}

TEST_F(IniAyarTest, ValuesWrittenByHandAreReadTolerantly)
{
    // Covers both decimal separators, a boolean as a word, a hexadecimal number with '$' ($1F is
    // 1*16+15 = 31) and texts that cannot be read as their kind and so give the default.
    dosyaYaz("[Genel]\nNokta=2.25\nVirgul=2,25\nBozukSayi=on iki\nBoolSoz=true\nBoolBozuk=belki\nHex=$1F\n");
    const struct {
        const char* anahtar;
        int tur;
        QVariant varsayilan;
        QVariant beklenen;
    } durumlar[] = {
        {"Nokta", Ondalik, 0.0, 2.25},
        {"Virgul", Ondalik, 0.0, 2.25},
        {"BozukSayi", Tamsayi, 3, 3},
        {"BozukSayi", Ondalik, 1.5, 1.5},
        {"BoolSoz", Mantiksal, false, true},
        {"BoolBozuk", Mantiksal, true, true},
        {"BoolBozuk", Mantiksal, false, false},
        {"Hex", Tamsayi, 0, 31},
    };
    // "BoolBozuk" is read with both defaults, so a fixed answer for unreadable booleans could not
    // pass.
    for (const auto& d : durumlar)
        EXPECT_EQ(IniAyarOkuYaz(false, Oku, d.tur, dosya, QStringLiteral("Genel"), QString::fromLatin1(d.anahtar),
                                d.varsayilan),
                  d.beklenen)
            << d.anahtar;
}

// The remembered login of an older program, scrambled with the shared key:
// read once with it, then sealed with the installation's key in its place.
TEST_F(IniAyarTest, RememberedPasswordOfAnOlderProgramIsSealedAnewOnFirstRead)
{
    const QString eski = MetinSifrele(QStringLiteral("Eski Şifre"), ProgramBilgi().SifrelemeAnahtari);
    {
        // Writes the old form directly through IniFile, because a scrambled write by IniAyarOkuYaz
        // would already seal it with the new key.
        vn::sys::IniFile ini(dosya);
        ASSERT_TRUE(ini.writeString(QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"), eski));
    }
    auto oku = [this] {
        return IniAyarOkuYaz(true, Oku, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"),
                             QString())
            .toString();
    };
    // This read does two things: it returns the clear text and replaces the stored one.
    EXPECT_EQ(oku(), QStringLiteral("Eski Şifre"));
    const QString yeni = vn::sys::IniFile(dosya).readString(QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"));
    EXPECT_NE(yeni, eski);
    // The shared key alone no longer recovers the password from the file.
    EXPECT_NE(MetinCoz(yeni, ProgramBilgi().SifrelemeAnahtari), QStringLiteral("Eski Şifre"));
    EXPECT_EQ(oku(), QStringLiteral("Eski Şifre"));
    // The second read finds the new form and leaves the file as it is, so the sealing happens
    // once.
    EXPECT_EQ(vn::sys::IniFile(dosya).readString(QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre")), yeni);
}

TEST_F(IniAyarTest, ScrambledValuesRoundTrip)
{
    IniAyarOkuYaz(true, Yaz, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"),
                  QStringLiteral("Şifre 123"));
    // Sealed with the installation's key.
    const QString saklanan = IniAyarOkuYaz(false, Oku, Metin, dosya, QStringLiteral("KullaniciGiris"),
                                           QStringLiteral("EdtSifre"), QString())
                                 .toString();
    EXPECT_TRUE(icerik().contains(QStringLiteral("EdtSifre=") + saklanan)) << icerik().toStdString();
    EXPECT_FALSE(icerik().contains(QStringLiteral("123")));
    const TYerelDeger d = YerelCoz(saklanan, ProgramBilgi().SifrelemeAnahtari);
    EXPECT_EQ(d.deger, QStringLiteral("Şifre 123"));
    EXPECT_FALSE(d.eskiBicim);
    EXPECT_EQ(IniAyarOkuYaz(true, Oku, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"),
                            QString()),
              QStringLiteral("Şifre 123"));

    // Other kinds keep the scrambled text of their written form.
    const struct {
        int tur;
        QVariant deger;
    } durumlar[] = {{Tamsayi, 1907}, {Mantiksal, true}, {Mantiksal, false}, {Ondalik, 0.125}};
    // All cases write the same key, so each save also has to replace the sealed text of the kind
    // before it.
    for (const auto& d : durumlar) {
        IniAyarOkuYaz(true, Yaz, d.tur, dosya, QStringLiteral("Gizli"), QStringLiteral("Deger"), d.deger);
        EXPECT_EQ(IniAyarOkuYaz(true, Oku, d.tur, dosya, QStringLiteral("Gizli"), QStringLiteral("Deger"), QVariant()),
                  d.deger)
            << d.deger.toString().toStdString();
    }
    // A value the scrambler cannot keep is not written: what was there stays.
    IniAyarOkuYaz(true, Yaz, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"),
                  QStringLiteral("Şifre 123"));
    // A snapshot of the whole file, so that a change to any other key by the refused write would
    // show too.
    const QString once = icerik();
    const QVariant v = IniAyarOkuYaz(true, Yaz, Metin, dosya, QStringLiteral("KullaniciGiris"),
                                     QStringLiteral("EdtSifre"), QStringLiteral("Şifre ✓"));
    // The invalid result is how the caller learns that the write was refused.
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(icerik(), once);
    EXPECT_EQ(IniAyarOkuYaz(true, Oku, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"),
                            QString()),
              QStringLiteral("Şifre 123"));

    // An empty scrambled value is an empty text, not the default.
    IniAyarOkuYaz(true, Yaz, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"), QString());
    // The default differs from the expected empty text, so falling back to it would be noticed.
    EXPECT_EQ(IniAyarOkuYaz(true, Oku, Metin, dosya, QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre"),
                            QStringLiteral("varsayılan")),
              QString());
}

}  // namespace
