// The installation's own key for the secrets kept on this machine.
#include "common/AyarDeposu.h"
#include "common/KurulumAnahtari.h"
#include "common/KurulumAyar.h"
#include "common/MetinSifreleme.h"
#include "platform/db/Connection.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

class KurulumAnahtariTest : public vn::test::HomeTest {
protected:
    static quint16 eskiAnahtar() { return KurulumAyar().sifrelemeAnahtari(); }
    QString ayarDosyasi() const { return QDir(home()).filePath(AyarDeposu::DosyaAdi()); }
    static int kip(const QString& yol)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    QString saklanan(const QString& ad)
    {
        vn::db::ConnectionParams p;
        p.path = ayarDosyasi();
        auto c = vn::db::Connection::open(p);
        return c ? c->scalar(QStringLiteral("SELECT DegerTXT FROM VNuvestaAyar WHERE AyarKodu=?"), QVariantList{ad}).toString() : QString();
    }
};

// A settings file of an older program: its values were scrambled with the
// shared key. Each is read with it once and sealed anew; from then on the
// shared key no longer reads it, and the key file is the owner's only.
TEST_F(KurulumAnahtariTest, SettingsFileOfAnOlderProgramIsReadOnceAndSealedAnew)
{
    ASSERT_TRUE(AyarDeposu::DosyaHazirla(ayarDosyasi()));
    {
        vn::db::ConnectionParams p;
        p.path = ayarDosyasi();
        auto c = vn::db::Connection::open(p);
        ASSERT_TRUE(c);
        for (const auto& [ad, deger] : {std::pair{"SQLUserID", "muhasebe"}, std::pair{"SQLPassword", "Eski;Şifre}"}})
            ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO VNuvestaAyar (AyarKodu, DegerTXT, Sifreli) VALUES (?, ?, 1)"),
                                QVariantList{QString::fromLatin1(ad), MetinSifrele(QString::fromUtf8(deger), eskiAnahtar())}));
    }
    const QString eski = saklanan(QStringLiteral("SQLPassword"));
    ASSERT_FALSE(QFile::exists(KurulumAnahtari::DosyaYolu()));
    // What the process's mask would give is not enough for a key.
    struct Maske {
        mode_t onceki = umask(022);
        ~Maske() { umask(onceki); }
    } maske;

    const TAyarSonucu r = AyarDeposu::DosyaAyari(ayarDosyasi(), QStringLiteral("SQLPassword"), QString(), AIGeriYukle,
                                                 true, eskiAnahtar());
    ASSERT_TRUE(r.tamam()) << r.mesaj.toStdString();
    EXPECT_EQ(r.deger, QStringLiteral("Eski;Şifre}"));
    EXPECT_EQ(kip(KurulumAnahtari::DosyaYolu()), 0600);
    const QString yeni = saklanan(QStringLiteral("SQLPassword"));
    EXPECT_NE(yeni, eski);
    EXPECT_FALSE(yeni.contains(QStringLiteral("Şifre")));
    EXPECT_NE(MetinCoz(yeni, eskiAnahtar()), QStringLiteral("Eski;Şifre}"));
    EXPECT_EQ(YerelCoz(yeni, eskiAnahtar()).deger, QStringLiteral("Eski;Şifre}"));

    // Read again: the same value, and the row is left as it is.
    EXPECT_EQ(AyarDeposu::DosyaAyari(ayarDosyasi(), QStringLiteral("SQLPassword"), QString(), AIGeriYukle, true,
                                     eskiAnahtar())
                  .deger,
              QStringLiteral("Eski;Şifre}"));
    EXPECT_EQ(saklanan(QStringLiteral("SQLPassword")), yeni);
    // A value not read yet is still in the old form; a save seals it too.
    EXPECT_EQ(MetinCoz(saklanan(QStringLiteral("SQLUserID")), eskiAnahtar()), QStringLiteral("muhasebe"));
    ASSERT_TRUE(AyarDeposu::DosyaAyarlariKaydet(ayarDosyasi(), {{QStringLiteral("SQLUserID"), QStringLiteral("sa"), true}},
                                               eskiAnahtar())
                    .tamam());
    EXPECT_EQ(YerelCoz(saklanan(QStringLiteral("SQLUserID")), eskiAnahtar()).deger, QStringLiteral("sa"));
    EXPECT_FALSE(YerelCoz(saklanan(QStringLiteral("SQLUserID")), eskiAnahtar()).eskiBicim);
}

// Programs starting at once make one key between them; a value sealed by one
// installation is nothing to another, and a damaged one reads empty.
TEST_F(KurulumAnahtariTest, OneKeyPerInstallationMadeOnceAndOwnerOnly)
{
    std::vector<QString> muhurlu(8);
    std::vector<std::thread> is;
    for (size_t i = 0; i < muhurlu.size(); ++i)
        is.emplace_back([&muhurlu, i] { YerelSifrele(QStringLiteral("gizli %1").arg(i), &muhurlu[i]); });
    for (auto& t : is)
        t.join();
    for (size_t i = 0; i < muhurlu.size(); ++i)
        EXPECT_EQ(YerelCoz(muhurlu[i], 0).deger, QStringLiteral("gizli %1").arg(i));
    EXPECT_EQ(kip(KurulumAnahtari::DosyaYolu()), 0600);
    EXPECT_EQ(QDir(home()).entryList({QStringLiteral("VNuvestaAnahtar*")}, QDir::Files | QDir::Hidden).size(), 1);

    // Two sealings of one value differ; the empty value stays empty.
    QString a, b, bos = QStringLiteral("x");
    ASSERT_TRUE(YerelSifrele(QStringLiteral("aynı"), &a));
    ASSERT_TRUE(YerelSifrele(QStringLiteral("aynı"), &b));
    EXPECT_NE(a, b);
    ASSERT_TRUE(YerelSifrele(QString(), &bos));
    EXPECT_TRUE(bos.isEmpty());
    QString hata;
    EXPECT_FALSE(YerelSifrele(QStringLiteral("✓"), &a, &hata));
    EXPECT_TRUE(hata.contains(QStringLiteral("✓"))) << hata.toStdString();

    QString bozuk = b;
    bozuk[bozuk.size() - 3] = bozuk[bozuk.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(YerelCoz(bozuk, 0).okunamadi);
    EXPECT_TRUE(YerelCoz(bozuk, 0).deger.isEmpty());

    // Another installation (another program folder) has another key.
    QTemporaryDir baska;
    qputenv("VNUVESTA_HOME", baska.path().toUtf8());
    const TYerelDeger d = YerelCoz(b, 0);
    EXPECT_TRUE(d.okunamadi);
    EXPECT_TRUE(d.deger.isEmpty());
}

}  // namespace
