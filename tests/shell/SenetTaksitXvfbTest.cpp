// An instalment series made from the note workspace on a virtual X display,
// on the local engine and on MariaDB: "Senet" > "Senet İşlemleri" on the
// account, F3 > "Taksitli Senet Ekle", 3000 in three notes; the three notes
// in the series colour, "Senet Taksit Listeni Göster" on them, and
// "Senet" > "Aylık Vadeli Senet Raporu" listed. The window's fields are
// reached by keys; the create button and the report menu by a click.
// Screenshots: <build>/screenshots/senettaksit-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class SenetTaksitXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    SenetTaksitXvfbTest() : ProgramXvfbTest({}, QStringLiteral("senettaksit")) {}

    QString stTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // "Senet" in the menu bar, opened from its neighbour "Çek": its entry `sira` (1 the first).
    void senetMenusu(const QString& ana, int sira)
    {
        tikla(ana, 381, 8);
        QThread::msleep(300);
        QStringList t{QStringLiteral("Left")};
        for (int i = 1; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
    void tus(const QString& w, const QStringList& t)
    {
        tuslar(w, t);
        QThread::msleep(200);
    }
};

TEST_P(SenetTaksitXvfbTest, ThreeNotesOfOneSeriesListedAndReported)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // The account first in the workspace's list (frequently used).
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1ChKart (Unvan, ChKoduTXT, SikKullanilan, CariHesapTurID, "
                                               "PerakendeCari, EskiCari, DevirCariHesabi, Silindi) values "
                                               "('AAA TICARET', 'C-AAA', 1, 0, 0, 0, 0, 0)")
                                    .arg(stTablo())))
        << m_kontrol->lastError().toStdString();
    const int cari = m_kontrol->lastInsertId().toInt();
    m_kontrol.reset();

    senetMenusu(ana, 1);
    const QString masa = pencere(QStringLiteral("^SENET İŞLEMLERİ$"));
    ASSERT_FALSE(masa.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("1-masa"));
    // F3 opens the add menu; its second entry.
    tus(masa, {QStringLiteral("F3")});
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    const QString taksit = pencere(QStringLiteral("^Taksitli Senet Ekle$"));
    ASSERT_FALSE(taksit.isEmpty());
    QThread::msleep(600);
    // From "Kayıt Tarihi :" Enter moves on to the amount, then to the count.
    const QString enter = QStringLiteral("Return");
    tus(taksit, {enter, enter, enter, enter, enter, QStringLiteral("ctrl+a")});
    yaz(taksit, QStringLiteral("3000"));
    tus(taksit, {enter, enter, QStringLiteral("ctrl+a")});
    yaz(taksit, QStringLiteral("3"));
    tus(taksit, {enter});
    QThread::msleep(300);
    resim(QStringLiteral("2-taksit"));
    tikla(taksit, 541, 497);  // "TAKSİTLİ SENET OLUŞTUR"
    QThread::msleep(500);
    mesajiGec();  // "Taksitli Senetler Başarıyla Eklendi."
    ASSERT_TRUE(kapandi(QStringLiteral("^Taksitli Senet Ekle$")));
    QThread::msleep(800);
    resim(QStringLiteral("3-uc-senet"));

    kontrolAc();
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where CariID=? and HareketTurKodu=4 and Silindi=0")
                       .arg(stTablo()),
                   {cari}),
              3);
    EXPECT_EQ(sayi(QStringLiteral("select count(distinct TaksitTakipID) from %1CariHareket where CariID=? and "
                                  "TaksitTakipID>1")
                       .arg(stTablo()),
                   {cari}),
              1);
    EXPECT_NEAR(sayi(QStringLiteral("select sum(Borc) from %1CariHareket where CariID=? and HareketTurKodu=4").arg(stTablo()),
                     {cari}),
                3000, 0.001);
    m_kontrol.reset();

    // "  RAPOR  " > "Senet Taksit Listeni Göster".
    tikla(masa, 460, 21);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString liste = pencere(QStringLiteral("^TAKSİTLİ SENET LİSTESİ$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(600);
    resim(QStringLiteral("4-taksit-listesi"));
    tus(liste, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^TAKSİTLİ SENET LİSTESİ$")));
    tus(masa, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^SENET İŞLEMLERİ$")));

    // "Aylık Vadeli Senet Raporu": "TEKRAR LİSTELE", the given notes' page: 1.000 in three months.
    senetMenusu(ana, 5);
    const QString rapor = pencere(QStringLiteral("^Aylık Vadeli Senet Dökümü$"));
    ASSERT_FALSE(rapor.isEmpty());
    QThread::msleep(600);
    tikla(rapor, 64, 21);
    QThread::msleep(600);
    tikla(rapor, 250, 52);  // the page "BORÇ SENETLERİ   "
    QThread::msleep(400);
    resim(QStringLiteral("5-aylik"));
    tus(rapor, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Aylık Vadeli Senet Dökümü$")));
    programiKapat();
}

VN_DB_TEST_SUITE(SenetTaksitXvfbTest);

}  // namespace
