// An order made an invoice and a dispatch note loaded into another, by keys
// on a virtual X display, on the local engine and on MariaDB: a 2-line
// order typed in, "Faturalandır", "ŞİMDİ FATURALANDIR", the invoice window
// opens on its lines and is closed; "Satış Faturası Ekle" for the same
// account, " YÜKLE " > "İrsaliye Yükle", " FATURAYA EKLE ", the note's lines
// come in, saved. The account owes both invoices; each item's stock moved
// once by the order's invoice and once by the note.
// Screenshots: <build>/screenshots/faturalandir-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QThread>

#include <tuple>

#include <gtest/gtest.h>

namespace {

class FaturalandirXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    FaturalandirXvfbTest() : ProgramXvfbTest({}, QStringLiteral("faturalandir")) {}
    QString flTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // Ctrl+F6 in the account box of a document window, the account chosen.
    void cariSec(const QString& w, int x)
    {
        tikla(w, x, 83);
        tuslar(w, {QStringLiteral("ctrl+F6")});
        const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
        ASSERT_FALSE(secim.isEmpty());
        yaz(secim, QStringLiteral("Kirtasiye"));
        tuslar(secim, {QStringLiteral("Return")});
        QThread::msleep(300);
        tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
        ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
    }
};

TEST_P(FaturalandirXvfbTest, AnOrderInvoicedAndANoteLoadedMoveStockAndBalanceOnce)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Akdal Kirtasiye Ltd")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-1"),
                                          QStringLiteral("Kalem kutusu"), QStringLiteral("100")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-2"),
                                          QStringLiteral("Defter"), QStringLiteral("50")));
    // An outgoing note of the account, not invoiced: one of each item, 177 in all.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString t = flTablo();
    const int cari = m_kontrol->scalar(QStringLiteral("select CariID from %1ChKart where ChKoduTXT='C001'").arg(t)).toInt();
    ASSERT_GT(cari, 0);
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1CariHareket (HareketTurKodu, HareketTurAdi, IslemKodu, "
                                               "CariID, EvrakNo, ChUnvan, IslemTuru, Tarih, Tutar) values (300, "
                                               "'İRSALİYE', 0, ?, 'IR-1', 'Akdal Kirtasiye Ltd', 'GİDEN İRSALİYE', ?, 177)")
                                    .arg(t),
                                {cari, QDateTime(QDate::currentDate(), QTime(0, 0))}));
    const int irs = m_kontrol->lastInsertId().toInt();
    for (const auto& [kod, ad, fiyat] : {std::tuple{"STK-1", "Kalem kutusu", 100.0}, std::tuple{"STK-2", "Defter", 50.0}}) {
        const QString k = QString::fromLatin1(kod);
        const int stok = m_kontrol->scalar(QStringLiteral("select StokID from %1StokKart where StokKoduTXT=?").arg(t), {k}).toInt();
        const double tutar = fiyat * 1.18;
        ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1CariHareket (HareketTurKodu, HareketTurAdi, IrsBaslikID, "
                                                   "IslemKodu, CariID, StokID, StokKoduTXT, StokAdi, Miktar, BFiyat, KDVOran, "
                                                   "KDVTutar, CikanStokMik, Tutar, NetTutar, TutarKDVHaric, TutarKDVDahil, "
                                                   "Borc, Tarih) values (3, 'İRSALİYE-HAREKET', ?, 0, ?, ?, ?, ?, 1, ?, 18, "
                                                   "?, 1, ?, ?, ?, ?, ?, ?)")
                                        .arg(t),
                                    {irs, cari, stok, k, QString::fromLatin1(ad), fiyat, tutar - fiyat, tutar, tutar, fiyat,
                                     tutar, tutar, QDateTime(QDate::currentDate(), QTime(0, 0))}));
    }
    m_kontrol.reset();

    // "Sipariş/Teklif" > "Yeni Sipariş Al": the account, two lines by barcode.
    tikla(ana, 445, 8);
    QThread::msleep(300);
    // Below "Sipariş Listesi".
    tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    const QString siparis = pencere(QStringLiteral("^SİPARİŞ G"));
    ASSERT_FALSE(siparis.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariSec(siparis, 115));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int siparisID = sonBaslik(200);
    ASSERT_GT(siparisID, 0);
    m_kontrol.reset();
    QThread::msleep(800);
    for (const char* barkod : {"8690001000025", "8690001000032"}) {
        tikla(siparis, 425, 316);
        yaz(siparis, QString::fromLatin1(barkod));
        tuslar(siparis, {QStringLiteral("Return")});
        QThread::msleep(500);
    }
    resim(QStringLiteral("0-siparis"));

    // "Faturalandır": the dialog, then the invoice window on the new invoice.
    tikla(siparis, 537, 46);
    const QString dlg = pencere(QStringLiteral("^SİPARİŞ FATURALANDIR$"));
    ASSERT_FALSE(dlg.isEmpty());
    resim(QStringLiteral("1-siparis-faturalandir"));
    tikla(dlg, 354, 397);  // "ŞİMDİ FATURALANDIR"
    QString fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("2-fatura"));
    tikla(fatura, 999, 47);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    ASSERT_TRUE(kapandi(QStringLiteral("^SİPARİŞ FATURALANDIR$")));
    mesajiGec();  // "İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek."
    QThread::msleep(500);
    tikla(siparis, 800, 46);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^SİPARİŞ G")));

    // "Satış Faturası Ekle" for the same account; " YÜKLE " > "İrsaliye Yükle".
    faturaMenusu(ana, 3);
    fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariSec(fatura, 105));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QThread::msleep(800);
    const int ikinci = sonBaslik(2);
    m_kontrol.reset();
    tikla(fatura, 700, 47);
    QThread::msleep(300);
    resim(QStringLiteral("3-yukle-menusu"));
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString yukle = pencere(QStringLiteral("^İRSALİYE FATURALANDIR$"));
    ASSERT_FALSE(yukle.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("4-irsaliye-yukle"));
    tikla(yukle, 64, 21);  // " FATURAYA EKLE "
    const QString soru = pencere(QStringLiteral("^FATURALANDIR$"));
    ASSERT_FALSE(soru.isEmpty());
    tuslar(soru, {QStringLiteral("Return")});
    mesajiGec();  // "İşlem Başarıyla Faturalandırıldı.!"
    ASSERT_TRUE(kapandi(QStringLiteral("^İRSALİYE FATURALANDIR$")));
    QThread::msleep(800);
    resim(QStringLiteral("5-fatura-irsaliyeli"));
    tuslar(fatura, {QStringLiteral("F5")});
    mesajiGec();  // "Fatura başarıyla kaydedildi!"
    tikla(fatura, 999, 47);
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int birinci = sayi(QStringLiteral("select BagliFaturaID from %1CariHareket where CariHareketID=?").arg(t),
                             {siparisID});
    ASSERT_GT(birinci, 0);
    EXPECT_NE(birinci, ikinci);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where FaturaID=? and HareketTurKodu=3 and "
                                         "Silindi=0")
                              .arg(t),
                          {birinci}),
                     2.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where FaturaID=? and IrsBaslikID=?").arg(t),
                          {ikinci, irs}),
                     2.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select BagliFaturaID from %1CariHareket where CariHareketID=?").arg(t), {irs}),
                     double(ikinci));
    // The account owes both invoices, 177 each.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where CariID=? and Silindi=0 and "
                                         "HareketTurKodu<>3 and HareketTurKodu<100")
                              .arg(t),
                          {cari}),
                     354.0);
    // Each item: out once by the order's invoice, once by the note.
    for (const char* kod : {"STK-1", "STK-2"})
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(GirenStokMik-CikanStokMik) from %1CariHareket where Silindi=0 and "
                                             "HareketTurKodu<100 and StokID=(select StokID from %1StokKart where StokKoduTXT=?)")
                                  .arg(t),
                              {QString::fromLatin1(kod)}),
                         -2.0)
            << kod;
}

VN_DB_TEST_SUITE(FaturalandirXvfbTest);

}  // namespace
