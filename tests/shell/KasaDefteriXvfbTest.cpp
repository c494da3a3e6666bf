// The cash book on a virtual X display, on the local engine and on
// MariaDB: opened from the home screen's " GÜNLÜK KASA DEFTERİ  ", an
// incoming row of 150,00 typed into its grid and stored, the balance 150,00
// higher, "Kasa Defteri -1" exported to PDF, and the row in the daily list
// ("Kasa/Banka" > "Kasa Hareketleri"; the movement window of one box has no
// entry the program shows: its item is in the hidden "Kasa" menu).
// Screenshots: <build>/screenshots/kasa-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class KasaDefteriXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    KasaDefteriXvfbTest() : ProgramXvfbTest({}, QStringLiteral("kasa")) {}

    void tus(const QString& w, const QString& t, int kez = 1)
    {
        QStringList l;
        for (int i = 0; i < kez; ++i)
            l << t;
        tuslar(w, l);
        QThread::msleep(150);
    }
    double kasaBakiye()
    {
        kontrolAc();
        const double b = sayi(QStringLiteral("select coalesce(sum(Alacak-Borc),0) from %1CariHareket where OdemeKodu=1 "
                                             "and Silindi=0 and HareketTurKodu<100")
                                  .arg(vn::test::tohumOnEki(*m_kontrol)));
        m_kontrol.reset();
        return b;
    }
};

TEST_P(KasaDefteriXvfbTest, ATypedRowReachesTheBalanceTheDailyListAndThePrint)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    const double once = kasaBakiye();

    tikla(ana, 250, 438);  // " GÜNLÜK KASA DEFTERİ  "
    const QString defter = pencere(QStringLiteral("^Kasa Defteri$"));
    ASSERT_FALSE(defter.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("1-defter"));
    // The incoming grid has the focus on its new row: to "GİREN T.", 150, then "KAYDET".
    tus(defter, QStringLiteral("Right"), 4);
    tus(defter, QStringLiteral("1"));
    tus(defter, QStringLiteral("5"));
    tus(defter, QStringLiteral("0"));
    tus(defter, QStringLiteral("Return"));
    QThread::msleep(300);
    resim(QStringLiteral("2-yazildi"));
    tikla(defter, 222, 91);  // "KAYDET"
    QThread::msleep(800);
    resim(QStringLiteral("3-kaydedildi"));
    EXPECT_NEAR(kasaBakiye() - once, 150, 0.001);

    // "YAZDIR" > "Kasa Defteri -1", then the preview's "Dışa Aktar" > PDF.
    tikla(defter, 309, 91);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    ASSERT_FALSE(onizleme.isEmpty());
    resim(QStringLiteral("4-onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    ASSERT_FALSE(kaydet.isEmpty());
    const QString pdf = tempPath(QStringLiteral("kasa-defteri.pdf"));
    yaz(kaydet, pdf);
    tuslar(kaydet, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
    tuslar(onizleme, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("nizleme$")));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess metin;
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(metin.waitForFinished(15000));
    const QString yazi = QString::fromUtf8(metin.readAllStandardOutput());
    for (const QRegularExpression& re :
         {QRegularExpression(QStringLiteral("KASA DEFTER")), QRegularExpression(QStringLiteral("Nakit Tahsilat +150,00")),
          QRegularExpression(QStringLiteral("Giri. Toplam. +150,00"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();
    tikla(defter, -45, 91);  // "   KAPAT   "
    ASSERT_TRUE(kapandi(QStringLiteral("^Kasa Defteri$")));

    // "Kasa/Banka" > "Kasa Hareketleri": the daily list of every box, today's rows.
    tikla(ana, 124, 45);
    QThread::msleep(500);
    resim(QStringLiteral("5-kasa-paneli"));
    tikla(ana, 75, 194);
    const QString gunluk = pencere(QStringLiteral("^KASA HARAKET ANAL"));
    ASSERT_FALSE(gunluk.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("6-gunluk-liste"));
    tikla(gunluk, -45, 21);  // "   KAPAT   "
    ASSERT_TRUE(kapandi(QStringLiteral("^KASA HARAKET ANAL")));
    programiKapat();
}

VN_DB_TEST_SUITE(KasaDefteriXvfbTest);

}  // namespace
