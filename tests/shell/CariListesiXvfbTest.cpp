// After a login with a movement due tomorrow (warned 3 days ahead) the due
// list pops up; the quick account panel finds the account and opens its
// "Cari İşlemler"; "CARİ LİSTESİ" lists it and " NOTLAR " keeps a note that
// is found again. On the local engine and on MariaDB. Screenshots:
// <build>/screenshots/cari-listesi-*.png.
#include "ProgramBaslangici.h"
#include "ProgramXvfbTest.h"
#include "platform/db/Connection.h"
#include "platform/sys/IniFile.h"
#include "support/SchemaFixture.h"

#include <QDateTime>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class CariListesiXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    CariListesiXvfbTest() : ProgramXvfbTest({}, QStringLiteral("cari-listesi")) {}
    void tus(const QString& w, const QString& t, int kez = 1)
    {
        QStringList l;
        for (int i = 0; i < kez; ++i)
            l << t;
        tuslar(w, l);
        QThread::msleep(150);
    }
};

TEST_P(CariListesiXvfbTest, TheDueListPanelsListAndNotes)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    programiKapat();
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString onEk = vn::test::tohumOnEki(*m_kontrol);
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("INSERT INTO %1ChKart (Unvan, ChKoduTXT, Silindi) VALUES (?, ?, ?)").arg(onEk),
                                {QStringLiteral("HIZLI TICARET"), QStringLiteral("HZ-1"), false}));
    const int cari = m_kontrol->lastInsertId().toInt();
    ASSERT_TRUE(m_kontrol->exec(
        QStringLiteral("INSERT INTO %1CariHareket (CariID, Borc, Aciklama, HareketTurKodu, OdemeKodu, VadeUyariVer, "
                       "GunOnceUyar, VadeTarihi, Tarih, Silindi) VALUES (?, ?, ?, 0, 0, ?, 3, ?, ?, ?)")
            .arg(onEk),
        {cari, 340.0, QStringLiteral("vadesi yarin"), true, QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)),
         QDateTime(QDate::currentDate(), QTime(9, 0)), false}));
    m_kontrol.reset();
    {
        vn::sys::IniFile ini(vn::test::programKlasoru() + QStringLiteral("/ini/FAnaAyarlar.ini"));
        ini.writeInteger(QStringLiteral("GenelAyarlar"), QStringLiteral("CBHomeCariBulGoster"), 1);
        ini.writeInteger(QStringLiteral("GenelAyarlar"), QStringLiteral("CBHomeStokBulGoster"), 1);
        // The panels where the centre of a small screen shows them.
        for (const auto& [anahtar, deger] : {std::pair{"PNLStokBul_Left", 20}, std::pair{"PNLStokBul_Top", 5},
                                             std::pair{"PNLCariBul_Left", 340}, std::pair{"PNLCariBul_Top", 5}})
            ini.writeInteger(QStringLiteral("FrmAnaForm"), QLatin1String(anahtar), deger);
        ASSERT_TRUE(ini.save());
    }

    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    ana = giris();
    ASSERT_FALSE(ana.isEmpty());
    const QString vade = pencere(QStringLiteral("^Günü Yaklaşan Vadeli"));
    ASSERT_FALSE(vade.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("1-vadeli"));
    // "HIZLI FİRMA/KİŞİ BUL": the title typed, Enter; its balance shows.
    tikla(ana, 438, 157);
    yaz(ana, QStringLiteral("HIZLI"));
    tus(ana, QStringLiteral("Return"));
    QThread::msleep(800);
    resim(QStringLiteral("2-paneller"));
    // "CARİ İŞLEMLER" opens the account's quick operations window.
    tikla(ana, 587, 256);
    const QString islem = pencere(QStringLiteral("^Cari İşlemler$"));
    ASSERT_FALSE(islem.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("3-cari-islemler"));
    tus(islem, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari İşlemler$")));

    // "Cari Hesap" > "CARİ LİSTESİ", then " NOTLAR " on its row.
    tikla(ana, 40, 45);
    tikla(ana, 55, 131);
    const QString liste = pencere(QStringLiteral("^Cari Hesap Listesi$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(1000);
    // F6 to the search box, the title, Enter: the account's row alone.
    tus(liste, QStringLiteral("F6"));
    yaz(liste, QStringLiteral("HIZLI"));
    tus(liste, QStringLiteral("Return"));
    QThread::msleep(800);
    resim(QStringLiteral("4-liste"));
    tikla(liste, 770, 21);
    QString notlar = pencere(QStringLiteral("^Cari Hatırlatmaları$"));
    ASSERT_FALSE(notlar.isEmpty());
    QThread::msleep(500);
    tikla(notlar, 62, 101);  // "Not Ekle": the note's text has the focus
    QThread::msleep(300);
    yaz(notlar, QStringLiteral("ODEME SOZU VERDI"));
    resim(QStringLiteral("5-not"));
    tikla(notlar, 570, 445);  // "KAYDET" stores and closes
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hatırlatmaları$")));
    // Opened again, the note is there.
    tikla(liste, 770, 21);
    notlar = pencere(QStringLiteral("^Cari Hatırlatmaları$"));
    ASSERT_FALSE(notlar.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("6-not-tekrar"));
    tus(notlar, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hatırlatmaları$")));
    tus(liste, QStringLiteral("Escape"));
    EXPECT_TRUE(kapandi(QStringLiteral("^Cari Hesap Listesi$")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from %1CariNotlar where CariID=? and Aciklama=?").arg(onEk),
                   {cari, QStringLiteral("ODEME SOZU VERDI")}),
              1);
}

VN_DB_TEST_SUITE(CariListesiXvfbTest);

}  // namespace
