// A received cheque collected through a bank on a virtual X display, on the
// local engine and on MariaDB: "Çek" > "ÇEk Ödeme / Tahsilat", the cheque
// in the list, " ÖDE / TAHSİL ET ", "BANKA", the bank and today's date,
// "KAYDET": the cheque leaves the list, and "Banka" > "Bankalar" shows the
// bank higher by its amount.
// Screenshots: <build>/screenshots/cektahsil-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class CekTahsilXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    CekTahsilXvfbTest() : ProgramXvfbTest({}, QStringLiteral("cektahsil")) {}

    QString tablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // The menu bar's menu at x, its entry `sira` (1 the first).
    void menu(const QString& ana, int x, int sira)
    {
        tikla(ana, x, 8);
        QThread::msleep(300);
        QStringList t;
        for (int i = 0; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
    double bankada(int banka)
    {
        kontrolAc();
        const double b = sayi(QStringLiteral("select coalesce(sum(Alacak-Borc),0) from %1CariHareket where OdemeKodu=2 "
                                             "and KasaBankaID=? and Silindi=0 and HareketTurKodu<100")
                                  .arg(tablo()),
                              {banka});
        m_kontrol.reset();
        return b;
    }
};

TEST_P(CekTahsilXvfbTest, AReceivedChequeCollectedThroughTheBank)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // The company's first bank is the one the window offers.
    QSqlQuery y = m_kontrol->query(
        QStringLiteral("select KasaBankaID from %1KasaBankaTanim where KasaBankaTuru=2 and Silindi=0 order by KasaBankaID")
            .arg(tablo()));
    ASSERT_TRUE(y.next()) << "the company has no bank";
    const int banka = y.value(0).toInt();
    y.finish();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1ChKart (Unvan, Silindi) values ('CAGLAR GIDA', 0)").arg(tablo())));
    const int cari = m_kontrol->lastInsertId().toInt();
    const QDate bugun = QDate::currentDate();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1CariHareket (CariID, HareketTurKodu, HareketTurAdi, IslemKodu, "
                                               "IslemTuru, OdemeKodu, OdemeSekli, Tutar, Alacak, Borc, Tarih, VadeTarihi, "
                                               "EvrakNo, Aciklama, Silindi) values (?, 5, 'CEK-ISLEMI', 1, "
                                               "'Alınan Çekler (ALACAK)', 0, 'PORTFÖY', 1234.56, 1234.56, 0, ?, ?, "
                                               "'CEK-77', 'Alınan Çek', 0)")
                                    .arg(tablo()),
                                {cari, QDateTime(bugun, QTime(10, 0)), bugun.addMonths(2)}))
        << m_kontrol->lastError().toStdString();
    const int cek = m_kontrol->lastInsertId().toInt();
    m_kontrol.reset();
    const double once = bankada(banka);

    menu(ana, 381, 3);  // "Çek" > "ÇEk Ödeme / Tahsilat"
    const QString liste = pencere(QStringLiteral("^ÇEK TAHSİLAT / ÖDEME İŞLEMLERİ$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("1-liste"));
    tikla(liste, 212, 21);  // " ÖDE / TAHSİL ET " on the only cheque
    const QString odeme = pencere(QStringLiteral("^ÇEK TAHSİLAT / ÖDEME İŞLEMİ$"));
    ASSERT_FALSE(odeme.isEmpty());
    QThread::msleep(500);
    tikla(odeme, 438, 178);  // "BANKA": the first bank, today
    QThread::msleep(300);
    resim(QStringLiteral("2-banka"));
    tikla(odeme, 502, 497);  // "KAYDET"
    ASSERT_TRUE(kapandi(QStringLiteral("^ÇEK TAHSİLAT / ÖDEME İŞLEMİ$")));
    QThread::msleep(800);
    resim(QStringLiteral("3-liste-sonra"));
    kontrolAc();
    EXPECT_EQ(sayi(QStringLiteral("select OdemeKodu from %1CariHareket where CariHareketID=?").arg(tablo()), {cek}), 2);
    EXPECT_EQ(sayi(QStringLiteral("select KasaBankaID from %1CariHareket where CariHareketID=?").arg(tablo()), {cek}), banka);
    m_kontrol.reset();
    EXPECT_NEAR(bankada(banka) - once, 1234.56, 0.001);
    tikla(liste, -45, 21);  // "   KAPAT   "
    ASSERT_TRUE(kapandi(QStringLiteral("^ÇEK TAHSİLAT / ÖDEME İŞLEMLERİ$")));

    menu(ana, 28, 1);  // "Banka" > "Bankalar"
    const QString bankalar = pencere(QStringLiteral("^BANKALAR$"));
    ASSERT_FALSE(bankalar.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("4-bankalar"));
    programiKapat();
}

VN_DB_TEST_SUITE(CekTahsilXvfbTest);

}  // namespace
