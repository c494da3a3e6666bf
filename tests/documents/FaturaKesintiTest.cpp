// An invoice entry killed at random points, on both engines: a helper
// process writes 20-line sales invoices through the invoice document as the
// window does and is killed 30 times. Whatever it had stored, every header
// carries what its stored lines add up to, and the account's balance is the
// sum of its invoices' lines: no sale is missing from the balance.
#include "core/Baglam.h"

#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace {

class FaturaKesintiTest : public vn::test::SchemaDbTest {};

TEST_P(FaturaKesintiTest, KilledInvoiceEntryLeavesEveryHeaderEqualToItsLines)
{
    const QString yardimci = QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci");
    ASSERT_TRUE(QFileInfo(yardimci).isExecutable()) << yardimci.toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
    const int kullanici = db().lastInsertId().toInt();
    ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
    const int cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA")}});
    const QString hedef = isLocal() ? params().path : params().database;
    const quint32 tohum = QRandomGenerator::global()->generate();
    SCOPED_TRACE(tohum);
    QRandomGenerator rastgele(tohum);
    constexpr int kKez = 30;
    int biten = 0;
    // The time of one whole invoice on this machine: the kills fall anywhere
    // in it, header, a line's post, between posts or the closing step.
    qint64 faturaMs = 0;
    for (int k = 0; k <= kKez; ++k) {
        QProcess p;
        p.start(yardimci, {QStringLiteral("fatura"), QString::number(int(kind())), hedef, QStringLiteral("Kx_1_1_"),
                           QString::number(kullanici), QString::number(cari)});
        ASSERT_TRUE(p.waitForStarted(10000));
        QByteArray cikti;
        const auto bekle = [&](const char* ne) {
            while (!cikti.contains(ne) && p.waitForReadyRead(60000))
                cikti += p.readAllStandardOutput();
            return cikti.contains(ne);
        };
        ASSERT_TRUE(bekle("basla\n")) << p.readAllStandardError().toStdString();
        QElapsedTimer sure;
        sure.start();
        if (k == 0) {
            ASSERT_TRUE(bekle("bitti ")) << p.readAllStandardError().toStdString();
            faturaMs = std::max<qint64>(sure.elapsed(), 20);
        } else {
            QThread::msleep(rastgele.bounded(1, int(faturaMs * 6 / 5)));
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        ASSERT_TRUE(p.waitForFinished(10000));
        cikti += p.readAllStandardOutput();
        // Killed, not ended by a failure of its own.
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
        biten += int(cikti.count("bitti "));
    }
    std::printf("[ ölçüm ] %s: %d kesinti, bir fatura %lld ms, %d fatura bitti\n", isLocal() ? "yerel" : "MariaDB",
                kKez, faturaMs, biten);

    // Counted on a connection of its own, as a user starting afresh would.
    std::unique_ptr<vn::db::Connection> taze = openAnother();
    ASSERT_TRUE(taze);
    QSqlQuery q = taze->query(
        QStringLiteral("Select H.CariHareketID, H.Tutar, H.NetTutar, H.Borc, H.Alacak, "
                       "(Select Sum(L.Tutar) From Kx_1_1_CariHareket L Where L.Silindi=0 and L.HareketTurKodu=3 "
                       "and L.FaturaID=H.CariHareketID), "
                       "(Select Count(*) From Kx_1_1_CariHareket L Where L.Silindi=0 and L.HareketTurKodu=3 "
                       "and L.FaturaID=H.CariHareketID) "
                       "From Kx_1_1_CariHareket H Where H.Silindi=0 and H.HareketTurKodu=2"));
    ASSERT_TRUE(q.isActive()) << taze->lastError().toStdString();
    const auto kurus = [](double x) { return std::llround(x * 100); };
    int basliklar = 0, yarim = 0;
    double satirlar = 0;
    while (q.next()) {
        ++basliklar;
        const double toplam = q.value(5).toDouble();
        satirlar += toplam;
        yarim += q.value(6).toInt() < 19;
        SCOPED_TRACE(q.value(0).toInt());
        EXPECT_EQ(kurus(q.value(1).toDouble()), kurus(toplam));
        EXPECT_EQ(kurus(q.value(2).toDouble()), kurus(toplam));
        EXPECT_EQ(kurus(q.value(3).toDouble()), kurus(toplam));
        EXPECT_EQ(q.value(4).toDouble(), 0);
    }
    // Most kills fall inside an invoice, which is left with part of its lines.
    EXPECT_GT(yarim, kKez / 3);
    const double bakiye = taze->scalar(QStringLiteral("Select Sum(Borc-Alacak) From Kx_1_1_CariHareket Where "
                                                      "Silindi=0 and HareketTurKodu<100 and HareketTurKodu<>3 and "
                                                      "CariID=?"),
                                       {cari})
                              .toDouble();
    EXPECT_EQ(kurus(bakiye), kurus(satirlar));
}

VN_DB_TEST_SUITE(FaturaKesintiTest);

}  // namespace
