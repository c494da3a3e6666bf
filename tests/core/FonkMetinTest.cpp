#include "support/DbFixture.h"

#include "core/ui/Fonk.h"
#include "core/SayiYazi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QThread>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(FonkMetinTest, MonthNames)
{
    // The index is the month number. Entries 0 and 13 lie just outside the year and give a dash,
    // so the loop to 13 needs all 14 entries.
    const char* const adlar[] = {"-",      "OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                 "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK", "-"};
    for (int ay = 0; ay <= 13; ++ay)
        EXPECT_EQ(TFonk::AylarTXTAyGir(ay), QString::fromUtf8(adlar[ay])) << ay;
    EXPECT_EQ(TFonk::AylarTXTAyGir(-1), QStringLiteral("-"));
    EXPECT_EQ(TFonk::AylarTXT(QDate(2024, 8, 31)), QStringLiteral("AĞUSTOS"));
    // An invalid QDate has month 0, which is outside the year and so ends in the same dash.
    EXPECT_EQ(TFonk::AylarTXT(QDate()), QStringLiteral("-"));
}

TEST(FonkMetinTest, MovementKindNames)
{
    struct Durum {
        int tur;
        const char* ad;
    };
    // The known ids are 0 to 5 and 50. Those between and around them must give an empty text, not
    // a neighbour's name.
    for (const Durum& d : std::vector<Durum>{{0, "CARİ HESAP"},
                                             {1, "STOK"},
                                             {2, "FATURA-ANA"},
                                             {3, "FATURA-KALEMİ"},
                                             {4, "SENET-İŞLEMİ"},
                                             {5, "ÇEK-İŞLEMİ"},
                                             {50, "PERSONEL"},
                                             {9, ""},
                                             {6, ""},
                                             {-1, ""},
                                             {100, ""}})
        EXPECT_EQ(TFonk::HareketTuruIDtoTXT(d.tur), QString::fromUtf8(d.ad)) << d.tur;
}

TEST(FonkMetinTest, NumericTextAndSqlTextCleaning)
{
    struct Durum {
        const char* metin;
        bool sayisal;
    };
    // Comma and point are both accepted, but not an exponent or a time. A single blank counts as
    // numeric while an empty text does not, so a true result does not promise that there is a
    // digit.
    for (const Durum& d : std::vector<Durum>{{"12,5", true},
                                             {"-3", true},
                                             {"1.000,50", true},
                                             {"0", true},
                                             {" ", true},
                                             {"12a", false},
                                             {"", false},
                                             {"Ş", false},
                                             {"12:30", false},
                                             {"1e5", false}})
        EXPECT_EQ(TFonk::IsNumeric(QString::fromUtf8(d.metin)), d.sayisal) << d.metin;

    // Each single or double quote becomes one dash, so the length stays the same and the other
    // letters are untouched.
    EXPECT_EQ(TFonk::SQLMetinDuzelt(QStringLiteral("O'Neil \"Ltd\" Şti")), QStringLiteral("O-Neil -Ltd- Şti"));
    EXPECT_EQ(TFonk::SQLMetinDuzelt(QString()), QString());
}

TEST(FonkMetinTest, FilterValueDisplayText)
{
    struct Durum {
        QVariant deger;
        const char* gosterilen;
        const char* beklenen;
    };
    // The type of the value decides, not the shown text: the comma of 12,5 becomes a point because
    // the value is a number, while the comma in the string "Demir, Çelik" stays.
    for (const Durum& d : std::vector<Durum>{{12.5, "12,5", "12.5"},
                                             {-0.25, "-0,25", "-0.25"},
                                             {7, "7", "7"},
                                             {QStringLiteral("Demir, Çelik"), "Demir, Çelik", "Demir, Çelik"},
                                             {QVariant(), "NULL", "NULL"},
                                             {QDate(2024, 3, 1), "01.03.2024", "01.03.2024"}})
        EXPECT_EQ(TFonk::cxFilterFieldEdit(d.deger, QString::fromUtf8(d.gosterilen)), QString::fromUtf8(d.beklenen))
            << d.gosterilen;
}

TEST(SayiyiYaziyaCevirTest, AmountsInWords)
{
    const QString tl = QStringLiteral("-TL"), krs = QStringLiteral("-Krş");
    struct Durum {
        double tutar;
        int tip;
        const char* beklenen;
    };
    // The second column selects the parts: 0 both, 1 the whole part, 2 the hundredths, and 3 gives
    // an empty text. 1000 is BİN without a leading BİR, yet 101000 is YÜZBİRBİN. 0.1 + 0.2 lies
    // slightly above 0.30 and must still read as 30. The minus word appears only if the part shown
    // is not zero after rounding: -0.001 has none, nor has -0.5 in mode 1.
    const std::vector<Durum> durumlar = {
        {1234.56, 0, "BİNİKİYÜZOTUZDÖRT -TL-ELLİALTI -Krş"},
        {1000, 0, "BİN -TL"},
        {2001000.05, 0, "İKİMİLYONBİN -TL-BEŞ -Krş"},
        {0.50, 0, " -TL-ELLİ -Krş"},
        {0, 0, " -TL"},
        {1, 0, "BİR -TL"},
        {100, 0, "YÜZ -TL"},
        {1001, 0, "BİNBİR -TL"},
        {101000, 0, "YÜZBİRBİN -TL"},
        {19.99, 0, "ONDOKUZ -TL-DOKSANDOKUZ -Krş"},
        {0.1 + 0.2, 0, " -TL-OTUZ -Krş"},
        {1234567890123.45, 0, "BİRTRİLYONİKİYÜZOTUZDÖRTMİLYARBEŞYÜZALTMIŞYEDİMİLYONSEKİZYÜZDOKSANBİNYÜZYİRMİÜÇ -TL-KIRKBEŞ -Krş"},
        {1e17, 0, "YÜZKATRİLYON -TL"},
        {1234.56, 1, "BİNİKİYÜZOTUZDÖRT -TL"},
        {1234.56, 2, "ELLİALTI -Krş"},
        {5, 2, " -Krş"},
        {-1234.56, 0, "EKSİBİNİKİYÜZOTUZDÖRT -TL-ELLİALTI -Krş"},
        {-0.5, 0, "EKSİ -TL-ELLİ -Krş"},
        {-0.001, 0, " -TL"},
        {-5, 1, "EKSİBEŞ -TL"},
        {-0.5, 1, " -TL"},
        {-0.5, 2, "EKSİELLİ -Krş"},
        {1234.56, 3, ""},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(SayiyiYaziyaCevir(tl, krs, d.tip, d.tutar), QString::fromUtf8(d.beklenen))
            << d.tutar << " mode " << d.tip;

    // More than 18 digits, or no number at all: an error text, never words.
    for (double tutar : {1e18, -1e18, 123456789012345678901.0, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        // 1e18 is the first whole number with 19 digits. NaN is in the list because comparing it
        // with a limit is false either way.
        const QString s = SayiyiYaziyaCevir(tl, krs, 0, tutar);
        EXPECT_TRUE(s.startsWith(QStringLiteral("HATA"))) << tutar << " " << s.toStdString();
        EXPECT_FALSE(s.contains(tl));
    }
}

class FonkResimSesTest : public vn::test::HomeTest {};

TEST_F(FonkResimSesTest, PictureShownOnlyForAReadableFile)
{
    TFonk fonk;
    QLabel resim;
    const QString png = home() + QStringLiteral("/urun.png");
    // The pixels are never filled in, since only the 4 x 3 size is looked at later.
    QImage(4, 3, QImage::Format_RGB32).save(png);
    const QString bozuk = home() + QStringLiteral("/bozuk.png");
    QFile f(bozuk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name says png but the content is text, so this case fails on reading the picture and not
    // on a missing file.
    f.write("resim değil");
    f.close();

    struct Durum {
        QString yol;
        bool gosterilir;
    };
    for (const Durum& d : std::vector<Durum>{{png, true},
                                             {home() + QStringLiteral("/yok.png"), false},
                                             {bozuk, false},
                                             {QString(), false},
                                             {home(), false}}) {
        SCOPED_TRACE(d.yol.toStdString());
        // The label is made visible before each case. Otherwise one hidden by the case before
        // would pass the check without anything being done.
        resim.show();
        EXPECT_EQ(fonk.ResimGoster(d.yol, &resim), d.gosterilir ? d.yol : QString());
        EXPECT_EQ(resim.isVisible(), d.gosterilir);
        if (d.gosterilir) {
            EXPECT_TRUE(resim.hasScaledContents()) << "stretched";
            // The stretching is left to the label: the pixmap itself keeps its own size.
            EXPECT_EQ(resim.pixmap().size(), QSize(4, 3));
        }
    }
    EXPECT_EQ(fonk.ResimGoster(png, nullptr), QString());
}

TEST_F(FonkResimSesTest, SoundHandedToThePlayerOnlyWhenTheFileExists)
{
    // A player of our own in place of the system's.
    const QString kutu = home() + QStringLiteral("/bin");
    QDir().mkpath(kutu);
    const QString iz = home() + QStringLiteral("/calindi.txt");
    const QString calici = kutu + QStringLiteral("/paplay");
    QFile s(calici);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // The script appends its first argument as a line, so a second playback would show as a second
    // line in the file.
    s.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(iz).toUtf8());
    s.close();
    s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray eskiPath = qgetenv("PATH");
    // PATH is cut down to this one directory so that no real player can be found. The script still
    // runs because it names /bin/sh in full and echo is built into the shell. The old value is put
    // back after the calls so that later tests keep it.
    qputenv("PATH", kutu.toUtf8());

    const QString ses = home() + QStringLiteral("/uyari.wav");
    QFile w(ses);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("RIFF");
    w.close();

    TFonk fonk;
    fonk.fnkPlaySes(home() + QStringLiteral("/yok.wav"));
    fonk.fnkPlaySes(QString());
    fonk.fnkPlaySes(ses);
    qputenv("PATH", eskiPath);

    QElapsedTimer t;
    t.start();
    // The player is a process of its own, so the test polls for its file for up to 5 seconds. The
    // short sleep afterwards leaves time for the line to be written and for an unwanted second one
    // to appear.
    while (!QFile::exists(iz) && t.elapsed() < 5000)
        QThread::msleep(20);
    QThread::msleep(100);
    QFile sonuc(iz);
    ASSERT_TRUE(sonuc.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(sonuc.readAll()), ses + u'\n') << "played once, the missing file never";
}

}  // namespace
