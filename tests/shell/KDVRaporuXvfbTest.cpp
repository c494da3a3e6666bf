// The VAT report on a virtual X display, on the local engine and on
// MariaDB: March's invoice lines with 1.800 output and 1.000 input VAT
// written into the company, "KDV Raporu" opened from "Raporlar" by keys,
// "KDV Raporu Oluştur", and "Aylık KDV Raporu 1" exported to PDF, where
// March reads 800 payable with its status.
// Screenshots: <build>/screenshots/kdv-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class KDVRaporuXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    KDVRaporuXvfbTest() : ProgramXvfbTest({}, QStringLiteral("kdv")) {}

    void kdvSatiri(int islem, double kdv)
    {
        const QString onEk = vn::test::tohumOnEki(*m_kontrol);
        ASSERT_TRUE(m_kontrol->exec(QStringLiteral("INSERT INTO %1CariHareket (Tarih, HareketTurKodu, IslemKodu, KDVTutar, "
                                                   "Silindi) VALUES (?, 3, ?, ?, 0)")
                                        .arg(onEk),
                                    {QDateTime(QDate(2024, 3, 15), QTime(15, 0)), islem, kdv}))
            << m_kontrol->lastError().toStdString();
    }
};

TEST_P(KDVRaporuXvfbTest, MarchPayableOnTheScreenAndInTheMonthlyPrint)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    kontrolAc();
    kdvSatiri(0, 1800);
    kdvSatiri(1, 1000);
    m_kontrol.reset();
    resim(QStringLiteral("0-ana"));

    // "Raporlar" from the menu bar: "Fatura/İrsaliye" opened, then right to "Raporlar" and down to "KDV Raporu".
    tikla(ana, 191, 8);
    QThread::msleep(300);
    QStringList t;
    for (int i = 0; i < 9; ++i)
        t << QStringLiteral("Right");
    tusla(t);
    QThread::msleep(300);
    resim(QStringLiteral("1-raporlar"));
    tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
           QStringLiteral("Return")});
    const QString kdv = pencere(QStringLiteral("^KDV Raporu$"));
    ASSERT_FALSE(kdv.isEmpty());
    QThread::msleep(800);
    // The focus is on "KDV Raporu Oluştur".
    tuslar(kdv, {QStringLiteral("space")});
    QThread::msleep(800);
    resim(QStringLiteral("2-kdv-raporu"));

    // "   Raporu Yazdır   " > "Aylık KDV Raporu 1", then the preview's "Dışa Aktar" > PDF.
    tuslar(kdv, {QStringLiteral("Tab"), QStringLiteral("space")});
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    ASSERT_FALSE(onizleme.isEmpty());
    resim(QStringLiteral("3-onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    ASSERT_FALSE(kaydet.isEmpty());
    const QString pdf = tempPath(QStringLiteral("kdv-aylik.pdf"));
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
         {QRegularExpression(QStringLiteral("MART +1.800,00 +1.000,00 +800,00 +0,00 +800 TL ÖDENECEK KDVniz Var \\(360\\)"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();
    tuslar(kdv, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^KDV Raporu$")));
    programiKapat();
}

VN_DB_TEST_SUITE(KDVRaporuXvfbTest);

}  // namespace
