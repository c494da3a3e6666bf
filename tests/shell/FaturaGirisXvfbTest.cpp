// A sales invoice typed in by keys on a virtual X display, on the local
// engine and on MariaDB: the account picked with Ctrl+F6, one line by code
// and one through the barcode box, F5, closed; opened again for editing
// from "Fatura İşlemleri" and closed, which changes nothing; then, for a
// user whose invoice right is read only, "Satış Faturası Ekle" refused and
// the invoice opened read only, where keys that would change it (a scanned
// barcode, F8, a typed number, closing) write nothing.
// Screenshots: <build>/screenshots/faturagiris-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class FaturaGirisXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    // The prefix of the company the program's first start seeded.
    QString fgTablo() { return vn::test::tohumOnEki(*m_kontrol); }

    FaturaGirisXvfbTest() : ProgramXvfbTest({}, QStringLiteral("faturagiris")) {}

    // Every row of the movements and stock cards, as text: what a read-only
    // opening must leave as it found.
    QStringList tablolar()
    {
        QStringList satirlar;
        for (const QString& sql :
             {QStringLiteral("select * from %1CariHareket order by CariHareketID").arg(fgTablo()),
              QStringLiteral("select * from %1StokKart order by StokID").arg(fgTablo()),
              QStringLiteral("select * from %1ChKart order by CariID").arg(fgTablo())}) {
            QSqlQuery q = m_kontrol->query(sql);
            EXPECT_TRUE(q.isActive()) << m_kontrol->lastError().toStdString();
            while (q.next()) {
                QStringList alanlar;
                for (int i = 0; i < q.record().count(); ++i)
                    alanlar << q.value(i).toString();
                satirlar << alanlar.join(u'|');
            }
        }
        return satirlar;
    }

    // The invoice's header, its live lines, stock on hand and the balance,
    // as the program stored them.
    void faturaDenetle(int faturaID, const QString& evrakNo)
    {
        QSqlQuery b = m_kontrol->query(
            QStringLiteral("select EvrakNo, TutarKDVHaric, KDVTutar, NetTutar, Borc, TutarYaziIle, CariID from "
                           "%1CariHareket where CariHareketID=?")
                .arg(fgTablo()),
            {faturaID});
        ASSERT_TRUE(b.next());
        EXPECT_EQ(b.value(0).toString(), evrakNo);
        EXPECT_DOUBLE_EQ(b.value(1).toDouble(), 150.0);
        EXPECT_DOUBLE_EQ(b.value(2).toDouble(), 27.0);
        EXPECT_DOUBLE_EQ(b.value(3).toDouble(), 177.0);
        EXPECT_DOUBLE_EQ(b.value(4).toDouble(), 177.0);
        EXPECT_EQ(b.value(5).toString(), QStringLiteral("YÜZYETMİŞYEDİ -TL"));
        const int cariID = b.value(6).toInt();
        EXPECT_EQ(m_kontrol
                      ->scalar(QStringLiteral("select ChKoduTXT from %1ChKart where CariID=?").arg(fgTablo()), {cariID})
                      .toString(),
                  QStringLiteral("C001"));
        QSqlQuery s = m_kontrol->query(QStringLiteral("select StokKoduTXT, GirenStokMik, CikanStokMik, TutarKDVHaric from "
                                                      "%1CariHareket where FaturaID=? and Silindi=0 order by "
                                                      "CariHareketID")
                                           .arg(fgTablo()),
                                       {faturaID});
        QStringList satirlar;
        while (s.next())
            satirlar << QStringLiteral("%1 %2 %3 %4")
                            .arg(s.value(0).toString())
                            .arg(s.value(1).toDouble())
                            .arg(s.value(2).toDouble())
                            .arg(s.value(3).toDouble());
        EXPECT_EQ(satirlar, (QStringList{QStringLiteral("STK-1 0 1 100"), QStringLiteral("STK-2 0 1 50")}));
        for (const QString& kod : {QStringLiteral("STK-1"), QStringLiteral("STK-2")})
            EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(h.GirenStokMik-h.CikanStokMik) from %1CariHareket h join "
                                                 "%1StokKart k on k.StokID=h.StokID where k.StokKoduTXT=? and "
                                                 "h.Silindi=0")
                                      .arg(fgTablo()),
                                  {kod}),
                             -1.0)
                << kod.toStdString();
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where CariID=? and Silindi=0 "
                                             "and HareketTurKodu<>3 and HareketTurKodu<100")
                                  .arg(fgTablo()),
                              {cariID}),
                         177.0);
    }

    // "Fatura İşlemleri", the invoice's row double-clicked.
    QString listedenAc(const QString& ana)
    {
        faturaMenusu(ana, 1);
        const QString liste = pencere(QStringLiteral("Faturalar Listesi$"));
        if (liste.isEmpty())
            return {};
        QThread::msleep(300);
        ciftTikla(liste, 270, 186);
        const QString w = pencere(QStringLiteral("^FATURA G"));
        // No window manager here raises a window made before the list was.
        if (!w.isEmpty())
            m_ekran.calistir(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), w});
        return w;
    }
};

TEST_P(FaturaGirisXvfbTest, AnInvoiceTypedInOpensAgainForEditingAndReadOnly)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Akdal Kirtasiye Ltd")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-1"),
                                          QStringLiteral("Kalem kutusu"), QStringLiteral("100")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-2"),
                                          QStringLiteral("Defter"), QStringLiteral("50")));

    // "Satış Faturası Ekle"; Ctrl+F6 in the account box brings the picker.
    faturaMenusu(ana, 3);
    QString fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    tikla(fatura, 105, 83);
    resim(QStringLiteral("0-yeni"));
    tuslar(fatura, {QStringLiteral("ctrl+F6")});
    const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
    ASSERT_FALSE(secim.isEmpty());
    yaz(secim, QStringLiteral("Kirtasiye"));
    tuslar(secim, {QStringLiteral("Return")});
    QThread::msleep(300);
    tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
    // The header is written with the account: its number is the one shown from now on.
    // The window writes it once the picker has closed: a moment after.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    int faturaID = 0;
    QElapsedTimer beklenen;
    beklenen.start();
    while (faturaID == 0 && beklenen.elapsed() < 10000) {
        faturaID = m_kontrol
                       ->scalar(QStringLiteral("select max(CariHareketID) from %1CariHareket where "
                                               "HareketTurKodu=2 and Silindi=0")
                                    .arg(fgTablo()))
                       .toInt();
        if (faturaID == 0)
            QThread::msleep(100);
    }
    ASSERT_GT(faturaID, 0);
    const QString evrakNo =
        m_kontrol->scalar(QStringLiteral("select EvrakNo from %1CariHareket where CariHareketID=?").arg(fgTablo()),
                          {faturaID})
            .toString();
    EXPECT_FALSE(evrakNo.isEmpty());
    m_kontrol.reset();

    // One line by its code (the window fills its empty line after the picker
    // closed), one through the barcode box, which saves the invoice.
    QThread::msleep(800);
    tikla(fatura, 55, 363);
    // F2 opens the cell's editor first: a typed first letter that opens it
    // is now and then lost on a loaded machine.
    tuslar(fatura, {QStringLiteral("F2")});
    QThread::msleep(300);
    yaz(fatura, QStringLiteral("STK-1"));
    tuslar(fatura, {QStringLiteral("Return")});
    tikla(fatura, 525, 317);
    yaz(fatura, QStringLiteral("8690001000032"));
    tuslar(fatura, {QStringLiteral("Return")});
    mesajiGec();  // "Fatura başarıyla kaydedildi!"
    resim(QStringLiteral("1-satirlar"));  // "Net Tutar :" 177,00
    tuslar(fatura, {QStringLiteral("F5")});
    mesajiGec();
    tikla(fatura, 999, 47);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    ASSERT_NO_FATAL_FAILURE(faturaDenetle(faturaID, evrakNo));
    const QStringList kayitli = tablolar();
    m_kontrol.reset();

    // Opened again for editing and closed: the write-back on closing finds
    // nothing to change.
    fatura = listedenAc(ana);
    ASSERT_FALSE(fatura.isEmpty());
    resim(QStringLiteral("2-duzelt"));
    tikla(fatura, 999, 47);
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    programiKapat();
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_EQ(tablolar(), kayitli);

    // The invoice right read only for admin, then a new start.
    const int admin = m_kontrol
                          ->scalar(QStringLiteral("select KullaniciID from Kullanici where KullaniciAdi=? and Silindi=0"),
                                   {QStringLiteral("admin")})
                          .toInt();
    ASSERT_GT(admin, 0);
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("delete from UserYetki where AyarKodu=? and UserID=?"),
                                {QStringLiteral("ScrYetkiFaturalar"), admin}));
    ASSERT_TRUE(m_kontrol->exec(
        QStringLiteral("insert into UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) values (?, ?, ?, ?)"),
        {QStringLiteral("ScrYetkiFaturalar"), QStringLiteral("SALTOKUNUR"), admin, QStringLiteral("Faturalar")}));
    m_kontrol.reset();
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    ana = giris();
    ASSERT_FALSE(ana.isEmpty());

    // No new invoice: "Yeni Fatura Ekleme yetkiniz yok!"
    faturaMenusu(ana, 3);
    mesajiGec();
    EXPECT_FALSE(m_ekran.gorunur(QStringLiteral("^FATURA G")));

    // Read only: a scanned barcode, F8 on a line, a typed number and closing
    // write nothing.
    fatura = listedenAc(ana);
    ASSERT_FALSE(fatura.isEmpty());
    resim(QStringLiteral("3-saltokunur"));
    tikla(fatura, 525, 317);
    yaz(fatura, QStringLiteral("8690001000025"));
    tuslar(fatura, {QStringLiteral("Return")});
    tikla(fatura, 55, 363);
    tuslar(fatura, {QStringLiteral("F8")});
    tikla(fatura, 200, 110);  // "Fatura No :"
    tuslar(fatura, {QStringLiteral("ctrl+a")});
    yaz(fatura, QStringLiteral("X-99"));
    tuslar(fatura, {QStringLiteral("F5")});
    QThread::msleep(500);
    EXPECT_FALSE(m_ekran.gorunur(QStringLiteral("^Velkora Nuvesta$")));  // nothing asked, nothing saved
    resim(QStringLiteral("4-saltokunur-tuslar"));
    tikla(fatura, 999, 47);
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    programiKapat();
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_EQ(tablolar(), kayitli);
}

VN_DB_TEST_SUITE(FaturaGirisXvfbTest);

}  // namespace
