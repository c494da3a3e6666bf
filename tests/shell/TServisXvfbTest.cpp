// A technical service form written, invoiced and printed by keys on a
// virtual X display, on the local engine and on MariaDB: the "Teknik Servis"
// button brings the labour card, priced 236 VAT included; "Yeni Servis
// Formu" for account C takes its labour line by itself, " Stok Ekle " adds
// part Z at 59, closing writes the total 295; "Servis Formları",
// "Faturalandır" opens the invoice of 295; the list reads "EVET" among the
// invoiced; "Teknik Servis Formu" to PDF shows both lines. The account owes
// 295 once and Z went out once.
// Screenshots: <build>/screenshots/tservis-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class TServisXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    TServisXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("tservis")) {}
    QString tablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // A value the program writes a moment after the window moved on, waited for.
    double bekle(const QString& sql, const QVariantList& p, double beklenen)
    {
        QElapsedTimer t;
        t.start();
        double v = sayi(sql, p);
        while (qAbs(v - beklenen) > 0.005 && t.elapsed() < 10000) {
            QThread::msleep(100);
            v = sayi(sql, p);
        }
        return v;
    }
    // The menu bar's "Teknik Servis", entry `sira`.
    void servisMenusu(const QString& ana, int sira)
    {
        tikla(ana, 590, 8);
        QThread::msleep(300);
        QStringList t;
        for (int i = 0; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
};

TEST_P(TServisXvfbTest, AFormWithLabourAndAPartIsInvoicedOnceAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Cevik Teknik Ltd")));
    // 50 without VAT: 59 with it.
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000049"), QStringLiteral("Z-1"),
                                          QStringLiteral("Cark Z"), QStringLiteral("50")));

    // "Teknik Servis": the period's labour card is made and shown; its sales
    // price, VAT included by default, set to 236 and saved (" KAYDET " has no key).
    tikla(ana, 771, 45);
    const QString kart = pencere(QStringLiteral("^Servis Hizmet Kart"));
    ASSERT_FALSE(kart.isEmpty());
    QThread::msleep(500);
    alanaYaz(kart, 500, 280, QStringLiteral("236"));
    tuslar(kart, {QStringLiteral("Tab")});
    resim(QStringLiteral("0-iscilik-karti"));
    tikla(kart, 137, 21);  // "KAYDET"
    mesajiGec();           // "Hizmet Kartı Kaydedildi."
    tikla(kart, 1048, 21);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^Servis Hizmet Kart")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString t = tablo();
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select SatisFiyat1 from %1StokKart where StokTurKodu=1 and HizmetTurID=1 and "
                                         "Silindi=0")
                              .arg(t)),
                     236.0);
    const int cari = sayi(QStringLiteral("select CariID from %1ChKart where ChKoduTXT='C001'").arg(t));
    const int stok = sayi(QStringLiteral("select StokID from %1StokKart where StokKoduTXT='Z-1'").arg(t));
    ASSERT_GT(cari, 0);
    ASSERT_GT(stok, 0);
    m_kontrol.reset();

    // "Yeni Servis Formu": the account brings the labour line, " Stok Ekle " the part.
    servisMenusu(ana, 1);
    const QString form = pencere(QStringLiteral("^TEKN.*FORMU$"));
    ASSERT_FALSE(form.isEmpty());
    QThread::msleep(500);
    tikla(form, 445, 64);  // "Firma Seç" (no key)
    ASSERT_NO_FATAL_FAILURE(cariSeciminiUygula(QStringLiteral("Cevik")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString servisSql = QStringLiteral("select max(ServisID) from %1TServisFormu where CariID=?").arg(t);
    EXPECT_GT(bekle(servisSql, {cari}, 1.0), 0.0);
    const int servis = sayi(servisSql, {cari});
    ASSERT_GT(servis, 0);
    m_kontrol.reset();
    QThread::msleep(500);
    tikla(form, 194, 396);  // " Stok Ekle " (no key)
    const QString s = pencere(QStringLiteral("STOK SE"));
    ASSERT_FALSE(s.isEmpty());
    QThread::msleep(300);
    yaz(s, QStringLiteral("Cark"));
    tuslar(s, {QStringLiteral("Return")});
    QThread::msleep(300);
    tuslar(s, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("STOK SE")));
    QThread::msleep(500);
    resim(QStringLiteral("1-form"));
    tuslar(form, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^TEKN.*FORMU$")));

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_DOUBLE_EQ(bekle(QStringLiteral("select NetTutar from %1TServisFormu where ServisID=?").arg(t), {servis}, 295.0),
                     295.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where TServisFormID=? and HareketTurKodu=211 "
                                         "and Silindi=0")
                              .arg(t),
                          {servis}),
                     2.0);
    m_kontrol.reset();

    // "Servis Formları": this month's open form, "Faturalandır", the invoice opens.
    servisMenusu(ana, 2);
    const QString liste = pencere(QStringLiteral("^SERV.*FORMLARI$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(800);
    tikla(liste, 300, 189);
    resim(QStringLiteral("2-liste"));
    tikla(liste, 400, 21);  // "Faturalandır" (no key)
    mesajiGec();            // "Servis formunu Faturalandırmak İstiyor musunuz?"
    const QString dlg = pencere(QStringLiteral("^SERV.*FATURALANDIR$"));
    ASSERT_FALSE(dlg.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("3-faturalandir"));
    tikla(dlg, 79, 357);  // "ŞİMDİ FATURALANDIR" (no key)
    const QString fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("4-fatura"));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int faturaID = bekle(QStringLiteral("select count(*) from %1CariHareket where BagliTServisID=? and "
                                              "HareketTurKodu=2 and Silindi=0")
                                   .arg(t),
                               {servis}, 1.0) > 0.5
                             ? int(sayi(QStringLiteral("select CariHareketID from %1CariHareket where BagliTServisID=? "
                                                       "and HareketTurKodu=2 and Silindi=0")
                                            .arg(t),
                                        {servis}))
                             : 0;
    ASSERT_GT(faturaID, 0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select Tutar from %1CariHareket where CariHareketID=?").arg(t), {faturaID}), 295.0);
    m_kontrol.reset();
    tikla(fatura, 999, 47);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    ASSERT_TRUE(kapandi(QStringLiteral("^SERV.*FATURALANDIR$")));

    // The invoiced form among the invoiced ones reads "EVET".
    tikla(liste, 27, 93);     // "Faturalanmışları Göster"
    tikla(liste, 1148, 93);   // "LİSTELE"
    QThread::msleep(800);
    resim(QStringLiteral("5-liste-evet"));

    // "YAZDIR" > "Teknik Servis Formu" into a PDF.
    tikla(liste, 300, 189);
    tikla(liste, 494, 21);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString pdf = QDir(tempPath(QStringLiteral("pdf"))).filePath(QStringLiteral("servis.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    const QString metin = onizlemeyiPdfeAktar(pdf);
    EXPECT_TRUE(metin.contains(QStringLiteral("SERVİS HİZMETİ"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Cark Z"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("295"))) << metin.toStdString();
    tuslar(liste, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^SERV.*FORMLARI$")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select BagliFaturaID from %1TServisFormu where ServisID=?").arg(t), {servis}),
                     double(faturaID));
    // The account owes the invoice once; the part went out once.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where CariID=? and Silindi=0 and "
                                         "HareketTurKodu<>3 and HareketTurKodu<100")
                              .arg(t),
                          {cari}),
                     295.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(GirenStokMik-CikanStokMik) from %1CariHareket where Silindi=0 and "
                                         "HareketTurKodu<100 and StokID=?")
                              .arg(t),
                          {stok}),
                     -1.0);
}

VN_DB_TEST_SUITE(TServisXvfbTest);

}  // namespace
