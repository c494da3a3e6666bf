/*
 * Exercises the start-up code against files in a test home folder: loading or creating DBAyar.ini,
 * preparing the program's folders, renaming an old data file and setting the start values. The
 * functions under test leave their results in state reached through Klasor(), Oturum() and
 * ProgramBilgi(), which outlives a single call. The tests therefore plant a known value or file
 * first, make the call, then compare both that state and what is on disk. The two file helpers
 * work on untranslated bytes, so line ends are seen as written.
 */
#include "core/Globals.h"

#include "common/KurulumAyar.h"

#include "support/PaylasilanDurum.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QStringList satirlariOku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
    // Text ending in a line feed splits into one extra empty element: "a\nb\n" gives "a", "b" and
    // "". Dropping it makes the size equal the number of lines, and an empty file gives an empty
    // list.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

void dosyaYaz(const QString& yol, const QByteArray& icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    // A fatal assertion needs a void function and leaves just this helper; the calling test
    // carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

class DBAyarTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        Klasor().ProgramDizini.clear();
        // A marker value, so that the kind found after loading must have been set by the load.
        Oturum().VeriTabaniTuru = -1;
    }
    vn::test::PaylasilanDurum m_durum;
};

}  // namespace

TEST_F(DBAyarTest, MissingFileIsCreatedWithTheDefaultLines)
{
    const QStringList okunan = DBAyarIniYukle();
    EXPECT_EQ(Oturum().VeriTabaniTuru, VT_ACCESS);
    EXPECT_EQ(Klasor().DBAyarIniYolu, QDir(home()).filePath("DBAyar.ini"));
    const QStringList dosya = satirlariOku(Klasor().DBAyarIniYolu);
    // Fatal, because the indexing below needs 25 elements: the kind, the folder and 23 zeros.
    ASSERT_EQ(dosya.size(), 25);
    EXPECT_EQ(dosya[0], "Access");
    EXPECT_EQ(dosya[1], "\\Veri");
    for (int i = 2; i < 25; ++i)
        EXPECT_EQ(dosya[i], "0") << i;
    EXPECT_EQ(okunan, dosya);
}

TEST_F(DBAyarTest, KindComesFromLineZeroCaseSensitively)
{
    struct Durum {
        QByteArray icerik;
        int tur;
    };
    // Kinds are matched exactly: other case, a space on either side or an empty line zero gives
    // Access, even when line one holds "mySQL".
    const Durum durumlar[] = {
        {"Access\n\\Veri\n0\n", VT_ACCESS},
        {"msSQL\n\\Veri\n0\n", VT_MSSQL},
        {"mySQL\n\\Veri\n0\n", VT_MYSQL},
        {"mySQL\r\n\\Veri\r\n0\r\n", VT_MYSQL},  // written on Windows
        {"mySQL", VT_MYSQL},                     // no line end at all
        {"MySQL\n", VT_ACCESS},
        {"MSSQL\n", VT_ACCESS},
        {"mssql\n", VT_ACCESS},
        {" mySQL\n", VT_ACCESS},
        {"mySQL \n", VT_ACCESS},
        {"\nmySQL\n", VT_ACCESS},
        {"", VT_ACCESS},
        {"SQLite\n", VT_ACCESS},
    };
    const QString yol = QDir(home()).filePath("DBAyar.ini");
    for (const Durum& d : durumlar) {
        dosyaYaz(yol, d.icerik);
        // Cleared for each case, otherwise the kind left by the previous one could satisfy the
        // check.
        Oturum().VeriTabaniTuru = -1;
        DBAyarIniYukle();
        EXPECT_EQ(Oturum().VeriTabaniTuru, d.tur) << d.icerik.toStdString();
        // An existing file is never rewritten.
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), d.icerik);
    }
}

TEST(DBAyarKelimeTest, WordsAndKindsRoundTrip)
{
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL})
        EXPECT_EQ(DBAyarTuru(DBAyarKelimesi(tur)), tur);
    EXPECT_EQ(DBAyarVarsayilan().size(), 25);
    EXPECT_EQ(NuvestaMainIniVarsayilan().value(1), "2.9.4");
}

class KlasorTest : public vn::test::HomeTest {
protected:
    vn::test::PaylasilanDurum m_durum;
};

TEST_F(KlasorTest, FolderStepCreatesTheFoldersBelowTheProgramFolder)
{
    KlasorleriHazirla();
    // absolutePath() gives no closing slash here, while ProgramDizini is expected to carry one.
    const QString kok = QDir(home()).absolutePath() + u'/';
    EXPECT_EQ(Klasor().ProgramDizini, kok);
    EXPECT_EQ(Klasor().VeriDizini, kok + "Veri");
    EXPECT_EQ(Klasor().VeriDosyaYolu, kok + "Veri/VNuvestaDB.data");
    EXPECT_EQ(Klasor().IniDizini, kok + "ini");
    EXPECT_EQ(Klasor().AnaAyarIniYolu, kok + "ini/FAnaAyarlar.ini");
    EXPECT_EQ(Klasor().YazdirYedekDizini, kok + "Yazdir/Yedek");
    EXPECT_EQ(Klasor().VersiyonIniYolu, kok + "VNuvesta.ini");
    EXPECT_EQ(Klasor().LibraryDizini, kok + "Library");
    for (const QString& k : {Klasor().VeriDizini, Klasor().IniDizini, Klasor().YazdirDizini, Klasor().YazdirYedekDizini, Klasor().ResimDizini, Klasor().IconDizini,
                             Klasor().BelgelerimDizini, Klasor().SQLVeriDizini, Klasor().SQLYedekDizini})
        EXPECT_TRUE(QFileInfo(k).isDir()) << k.toStdString();
    // Nothing creates the library folder; paths have no doubled separators.
    EXPECT_FALSE(QFileInfo::exists(Klasor().LibraryDizini));
    EXPECT_FALSE(Klasor().ResimDizini.contains("//"));
}

TEST_F(KlasorTest, OldDataFileIsRenamedOnlyWhenTheNewOneIsMissing)
{
    struct Durum {
        bool eskiVar;
        bool yeniVar;
        QByteArray beklenenYeni;  // content of VNuvestaDB.data afterwards, empty when missing
        bool eskiKalir;
    };
    // With the old file alone, its content "eski" turns up under the new name and the old name is
    // gone. With both present neither is touched.
    const Durum durumlar[] = {
        {true, false, "eski", false},
        {true, true, "yeni", true},
        {false, true, "yeni", false},
        {false, false, "", false},
    };
    for (const Durum& d : durumlar) {
        const QString veri = QDir(home()).filePath("Veri");
        // Removes what the previous case left, so each case starts with just the files it writes.
        QDir(veri).removeRecursively();
        if (d.eskiVar)
            dosyaYaz(veri + "/vCariStokdb.data", "eski");
        if (d.yeniVar)
            dosyaYaz(veri + "/VNuvestaDB.data", "yeni");
        KlasorleriHazirla();
        QFile yeni(Klasor().VeriDosyaYolu);
        if (d.beklenenYeni.isEmpty()) {
            EXPECT_FALSE(yeni.exists());
        } else {
            ASSERT_TRUE(yeni.open(QIODevice::ReadOnly));
            EXPECT_EQ(yeni.readAll(), d.beklenenYeni);
        }
        EXPECT_EQ(QFileInfo::exists(veri + "/vCariStokdb.data"), d.eskiKalir);
    }
}

TEST(ProgramDegerleriTest, StartUpValues)
{
    // Any value but zero will do; it shows that the call resets the cashier.
    Oturum().AktifKasiyerID = 5;
    ProgramDegerleriniKur();
    EXPECT_EQ(ProgramBilgi().SurumTXT, "2.9.4");
    EXPECT_EQ(ProgramBilgi().VeriDosyaAdi, "VNuvestaDB.data");
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    EXPECT_EQ(ProgramBilgi().SifrelemeAnahtari, KurulumAyar::ortak().sifrelemeAnahtari());
    EXPECT_FALSE(ProgramBilgi().WinVersiyonTXT.isEmpty());
}
