// Production typed in by keys only on a virtual X display, on the local
// engine and on MariaDB: from the menu bar (Alt and the arrows) a recipe of
// two lines in "Üretim Reçeteleri" (the product and the lines chosen in the
// stock picker by their names), a production of 25 from it in "Üretim
// İşlemleri" (the recipe chosen with Ctrl+F6, both questions answered), and
// its rows in "Üretim Giriş Çıkış Listesi"; then the recipe, the order, its
// rows and the stock on hand as stored. The stock cards are written into
// the company before: the road is the production's.
// Window names are matched byte by byte: a Turkish letter is one or two.
// Screenshots: <build>/screenshots/uretim-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {


class UretimXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    UretimXvfbTest() : ProgramXvfbTest({}, QStringLiteral("uretim")) {}

    // The menu bar by keys: Alt, then "Üretim" (the ninth menu shown), its
    // entry `sira` (0 the first).
    void uretimMenusu(const QString& ana, int sira)
    {
        tuslar(ana, {QStringLiteral("alt")});
        QThread::msleep(300);
        QStringList t;
        for (int i = 0; i < 8; ++i)
            t << QStringLiteral("Right");
        t << QStringLiteral("Down");
        for (int i = 0; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
    void tus(const QString& w, const QString& t, int kez = 1)
    {
        QStringList l;
        for (int i = 0; i < kez; ++i)
            l << t;
        tuslar(w, l);
        QThread::msleep(150);
    }
    // The stock picker: a part of the name, Enter to the list, Enter chooses.
    void stokSec(const QString& ad)
    {
        const QString s = pencere(QStringLiteral("STOK SE"));
        ASSERT_FALSE(s.isEmpty());
        QThread::msleep(300);
        yaz(s, ad);
        tus(s, QStringLiteral("Return"));
        QThread::msleep(300);
        tus(s, QStringLiteral("Return"));
        ASSERT_TRUE(kapandi(QStringLiteral("STOK SE")));
        QThread::msleep(300);
    }
    // The tables of the seed company and period (their ids are the server's).
    QString urTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    int kart(const QString& ad, const QString& birim, double alis)
    {
        EXPECT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1StokKart (StokAdi, StokKoduTXT, StokBirim, AlisFiyat1, "
                                                   "Silindi) values (?, ?, ?, ?, 0)")
                                        .arg(urTablo()),
                                    {ad, ad.left(3), birim, alis}))
            << m_kontrol->lastError().toStdString();
        return m_kontrol->lastInsertId().toInt();
    }
};

TEST_P(UretimXvfbTest, ARecipeAProductionOfItAndItsRowsByKeys)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int ekmek = kart(QStringLiteral("EKMEK"), QStringLiteral("ADET"), 0);
    const int un = kart(QStringLiteral("BUGDAY UNU"), QStringLiteral("KG"), 10);
    const int tuz = kart(QStringLiteral("KAYA TUZU"), QStringLiteral("KG"), 5);
    m_kontrol.reset();

    // "Üretim Reçeteleri": "YENİ REÇETE" is the second command.
    uretimMenusu(ana, 0);
    const QString liste = pencere(QStringLiteral("Re.{1,2}ete Listesi"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(500);
    tus(liste, QStringLiteral("Tab"));
    tus(liste, QStringLiteral("space"));
    const QString recete = pencere(QStringLiteral("RE.{1,2}ETES.{1,2}$"));
    ASSERT_FALSE(recete.isEmpty());
    QThread::msleep(500);
    // The name, then F6 away from the code field: the product.
    tus(recete, QStringLiteral("Tab"), 2);
    tus(recete, QStringLiteral("ctrl+a"));
    yaz(recete, QStringLiteral("EKMEK RECETESI"));
    tus(recete, QStringLiteral("F6"));
    ASSERT_NO_FATAL_FAILURE(stokSec(QStringLiteral("EKMEK")));
    // 10 of bread; then "İŞLEM İÇİN STOK EKLE" twice.
    tus(recete, QStringLiteral("Tab"), 2);
    tus(recete, QStringLiteral("ctrl+a"));
    yaz(recete, QStringLiteral("10"));
    resim(QStringLiteral("1-recete-baslik"));
    tus(recete, QStringLiteral("Tab"), 3);
    tus(recete, QStringLiteral("space"));
    ASSERT_NO_FATAL_FAILURE(stokSec(QStringLiteral("BUGDAY")));
    tus(recete, QStringLiteral("space"));
    ASSERT_NO_FATAL_FAILURE(stokSec(QStringLiteral("KAYA")));
    resim(QStringLiteral("2-recete"));
    tus(recete, QStringLiteral("F5"));
    ASSERT_TRUE(kapandi(QStringLiteral("RE.{1,2}ETES.{1,2}$")));
    QThread::msleep(300);
    resim(QStringLiteral("3-recete-listesi"));
    tus(liste, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("Re.{1,2}ete Listesi")));

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QSqlQuery r = m_kontrol->query(
        QStringLiteral("select ReceteID, ReceteAdi, StokID, Miktar from %1UrunRecete where AnaReceteID=0").arg(urTablo()));
    ASSERT_TRUE(r.next()) << "no recipe stored";
    const int receteID = r.value(0).toInt();
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("EKMEK RECETESI"));
    EXPECT_EQ(r.value(2).toInt(), ekmek);
    EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 10);
    EXPECT_FALSE(r.next());
    QSqlQuery s = m_kontrol->query(
        QStringLiteral("select StokID, Miktar from %1UrunRecete where AnaReceteID=? order by ReceteID").arg(urTablo()),
        {receteID});
    QList<int> satirlar;
    while (s.next()) {
        satirlar << s.value(0).toInt();
        EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 1);
    }
    EXPECT_EQ(satirlar, (QList<int>{un, tuz}));
    // The unit cost: (1 × 10 + 1 × 5) / 10.
    EXPECT_NEAR(sayi(QStringLiteral("select BFiyat from %1UrunRecete where ReceteID=?").arg(urTablo()), {receteID}), 1.5,
                1e-9);
    m_kontrol.reset();

    // "Üretim İşlemleri": " YENİ ÜRETİM YAP" is the first command.
    uretimMenusu(ana, 1);
    const QString islemler = pencere(QStringLiteral("lemleri$"));
    ASSERT_FALSE(islemler.isEmpty());
    QThread::msleep(500);
    tus(islemler, QStringLiteral("space"));
    const QString uretim = pencere(QStringLiteral("^.{1,2}RET.{1,2}M YAP$"));
    ASSERT_FALSE(uretim.isEmpty());
    QThread::msleep(500);
    // Ctrl+F6 in the recipe field: the picker, Enter chooses.
    tus(uretim, QStringLiteral("ctrl+F6"));
    const QString secici = pencere(QStringLiteral("Re.{1,2}etesi Se.{1,2}in"));
    ASSERT_FALSE(secici.isEmpty());
    QThread::msleep(300);
    tus(secici, QStringLiteral("Return"));
    ASSERT_TRUE(kapandi(QStringLiteral("Re.{1,2}etesi Se.{1,2}in")));
    QThread::msleep(300);
    tus(uretim, QStringLiteral("Tab"), 4);
    tus(uretim, QStringLiteral("ctrl+a"));
    yaz(uretim, QStringLiteral("25"));
    resim(QStringLiteral("4-uretim"));
    // "  Üretim İşlemini Yap  ": yes, then "Kayıt yapıldı.".
    tus(uretim, QStringLiteral("Tab"), 6);
    tus(uretim, QStringLiteral("space"));
    // The question (Enter is yes), then the same title again with the answer.
    const QString soru = pencere(QStringLiteral("^Velkora Nuvesta$"));
    ASSERT_FALSE(soru.isEmpty());
    tus(soru, QStringLiteral("Return"));
    QThread::msleep(800);
    mesajiGec();
    QThread::msleep(300);
    resim(QStringLiteral("5-uretim-yapildi"));
    tus(uretim, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^.{1,2}RET.{1,2}M YAP$")));
    QThread::msleep(300);
    resim(QStringLiteral("6-uretim-islemleri"));
    tus(islemler, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("lemleri$")));

    // "Üretim Giriş Çıkış Listesi": this month's rows.
    uretimMenusu(ana, 2);
    const QString hareketler = pencere(QStringLiteral("LARI L.{1,2}STES.{1,2}$"));
    ASSERT_FALSE(hareketler.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("7-giris-cikis"));
    tus(hareketler, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("LARI L.{1,2}STES.{1,2}$")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QSqlQuery h = m_kontrol->query(
        QStringLiteral("select CariHareketID, ReceteIDUretim, Miktar, StokID, EvrakNo from %1CariHareket where "
                       "HareketTurKodu=250 and Silindi=0")
            .arg(urTablo()));
    ASSERT_TRUE(h.next()) << "no order stored";
    const int id = h.value(0).toInt();
    EXPECT_EQ(h.value(1).toInt(), receteID);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 25);
    EXPECT_EQ(h.value(3).toInt(), ekmek);
    const QString no = h.value(4).toString();
    EXPECT_FALSE(no.isEmpty());
    EXPECT_FALSE(h.next());
    QSqlQuery u = m_kontrol->query(QStringLiteral("select StokID, IslemKodu, GirenStokMik, CikanStokMik, EvrakNo, DepoID "
                                                  "from %1CariHareket where FaturaID=? and HareketTurKodu=9 and "
                                                  "Silindi=0 order by CariHareketID")
                                       .arg(urTablo()),
                                   {id});
    QStringList rows;
    while (u.next()) {
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(u.value(0).toInt())
                    .arg(u.value(1).toInt())
                    .arg(u.value(2).toDouble())
                    .arg(u.value(3).toDouble());
        EXPECT_EQ(u.value(4).toString(), no + u' ');
        EXPECT_GT(u.value(5).toInt(), 0);
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("%1 1 25 0").arg(ekmek), QStringLiteral("%1 0 0 2.5").arg(un),
                                 QStringLiteral("%1 0 0 2.5").arg(tuz)}));
    const auto eldeki = [&](int stok) {
        return sayi(QStringLiteral("select sum(GirenStokMik-CikanStokMik) from %1CariHareket where StokID=? and "
                                   "Silindi=0 and HareketTurKodu in (1, 3, 9)")
                        .arg(urTablo()),
                    {stok});
    };
    EXPECT_DOUBLE_EQ(eldeki(ekmek), 25);
    EXPECT_DOUBLE_EQ(eldeki(un), -2.5);
    EXPECT_DOUBLE_EQ(eldeki(tuz), -2.5);
}

VN_DB_TEST_SUITE(UretimXvfbTest);

}  // namespace
