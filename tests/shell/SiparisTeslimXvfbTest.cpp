// The order delivery sheet driven on a virtual X display, on the local
// engine and on MariaDB: two sales invoices of two accounts, "Sipariş Teslim
// Formu" from the menu, both invoices added through "Fatura Seç" (the
// "Tümünü Seç" header, "SEÇİMİ UYGULA"), "LİSTE OLUŞTUR", "YAZDIR" to PDF and
// "AKTAR" to a spreadsheet read back.
// Screenshots: <build>/screenshots/siparisteslim-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include "platform/db/Connection.h"
#include "platform/sys/XlsxReader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Seeds two invoices straight into the database, then works the delivery sheet through its windows
// and checks what it prints and exports against the seeded quantities. The ekle helper writes each
// row over the test's own connection and hands back the new id, which links invoices to accounts
// and lines to invoices. That connection must be open while seeding and is dropped before the
// sheet is opened. The PDF is compared as text and the spreadsheet cell by cell, so the second
// check also proves which item column a quantity stands in.
class SiparisTeslimXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    SiparisTeslimXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("siparisteslim")) {}

    int ekle(const QString& tablo, const QVariantMap& alanlar)
    {
        // Needs kontrolAc() first, since m_kontrol is dereferenced here and below.
        const QString p = vn::test::tohumOnEki(*m_kontrol);
        QStringList yer;
        // One placeholder per field. QVariantMap gives keys() and values() in the same key order,
        // so each value binds to its own column whatever order the caller listed them in.
        for (int i = 0; i < alanlar.size(); ++i)
            yer << QStringLiteral("?");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after a failed insert the test carries on and the returned id means
        // nothing.
        EXPECT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1%2 (%3) values (%4)")
                                        .arg(p, tablo, alanlar.keys().join(u','), yer.join(u',')),
                                    alanlar.values()))
            << m_kontrol->lastError().toStdString();
        return m_kontrol->lastInsertId().toInt();
    }
};

TEST_P(SiparisTeslimXvfbTest, TwoInvoicesMakeTheSheetPrintedAndExported)
{
    // A fatal assertion inside a helper only leaves that helper; the wrapper is what ends the test
    // here.
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());

    // Two accounts, three items, two sales invoices with their lines.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QDateTime bugun(QDate::currentDate(), QTime(9, 0));
    const int akdal = ekle(QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("Akdal Kirtasiye Ltd")},
                                                      {QStringLiteral("Yetkili"), QStringLiteral("Ali Akdal")}});
    const int bora = ekle(QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("Bora Gida")},
                                                     {QStringLiteral("Yetkili"), QStringLiteral("Nur Bora")}});
    // Ids in the order Defter, Kalem kutusu, Silgi; the lines below pick them by index.
    QList<int> stok;
    for (const char* ad : {"Defter", "Kalem kutusu", "Silgi"})
        stok << ekle(QStringLiteral("StokKart"), {{QStringLiteral("StokAdi"), QString::fromLatin1(ad)}});
    // Writes the invoice header and returns its id, which the lines carry as FaturaID.
    const auto fatura = [&](const char* no, int cari, const QString& unvan) {
        return ekle(QStringLiteral("CariHareket"),
                    {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("FaturaTurID"), 0}, {QStringLiteral("IslemKodu"), 0},
                     {QStringLiteral("EvrakNo"), QString::fromLatin1(no)}, {QStringLiteral("CariID"), cari},
                     {QStringLiteral("ChUnvan"), unvan}, {QStringLiteral("Tarih"), bugun}});
    };
    // Writes one line of invoice f; the account id is stored on the line as well as on the header.
    const auto satir = [&](int f, int cari, int s, const char* ad, double miktar) {
        ekle(QStringLiteral("CariHareket"),
             {{QStringLiteral("HareketTurKodu"), 3}, {QStringLiteral("FaturaID"), f}, {QStringLiteral("CariID"), cari},
              {QStringLiteral("StokID"), s}, {QStringLiteral("StokAdi"), QString::fromLatin1(ad)},
              {QStringLiteral("Miktar"), miktar}, {QStringLiteral("Tarih"), bugun}});
    };
    // Defter is on both invoices (12 and 7), while Kalem kutusu is only on the first and Silgi
    // only on the second, so each account's row has one empty item cell.
    const int f1 = fatura("SF-101", akdal, QStringLiteral("Akdal Kirtasiye Ltd"));
    satir(f1, akdal, stok[0], "Defter", 12);
    satir(f1, akdal, stok[1], "Kalem kutusu", 3);
    const int f2 = fatura("SF-102", bora, QStringLiteral("Bora Gida"));
    satir(f2, bora, stok[0], "Defter", 7);
    satir(f2, bora, stok[2], "Silgi", 25);
    m_kontrol.reset();

    // "Sipariş/Teklif" > "Sipariş Teslim Formu".
    tikla(ana, 445, 8);
    QThread::msleep(300);
    // The first Down lands on the first entry, so six reach the sixth; an entry added above it in
    // the menu shifts this count.
    tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
           QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    const QString sayfa = pencere(QStringLiteral("^Sipariş Teslim$"));
    ASSERT_FALSE(sayfa.isEmpty());

    // "..." brings "Fatura Seç": its "Tümünü Seç" header ticks both, "SEÇİMİ UYGULA".
    tikla(sayfa, 829, 50);
    const QString secici = pencere(QStringLiteral("^Fatura Seç$"));
    ASSERT_FALSE(secici.isEmpty());
    QThread::msleep(500);
    tikla(secici, 35, 143);
    QThread::msleep(300);
    resim(QStringLiteral("0-fatura-sec"));
    tikla(secici, 1036, 617);
    // The picker has to be gone before the next click, which goes to the sheet.
    ASSERT_TRUE(kapandi(QStringLiteral("^Fatura Seç$")));

    tikla(sayfa, 938, 21);  // "LİSTE OLUŞTUR"
    QThread::msleep(800);
    resim(QStringLiteral("1-liste"));

    // "YAZDIR", then the preview's "Dışa Aktar" > PDF.
    tikla(sayfa, 938, 77);
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    ASSERT_FALSE(onizleme.isEmpty());
    resim(QStringLiteral("2-onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    // Anchored at both ends, so it cannot match the "Liste Aktar" window used further down.
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    ASSERT_FALSE(kaydet.isEmpty());
    const QString pdf = tempPath(QStringLiteral("siparis-teslim.pdf"));
    yaz(kaydet, pdf);
    tuslar(kaydet, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
    tuslar(onizleme, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("nizleme$")));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess metin;
    // The final "-" sends the text to standard output, and -layout keeps a table row on one line.
    // The wait below also fails if the tool could not be started.
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(metin.waitForFinished(15000));
    QStringList satirlar;
    // Column padding shrinks to single spaces and blank lines go, so a row reads "Akdal Kirtasiye
    // Ltd Ali Akdal 12 3". An empty cell leaves no trace in this form.
    for (const QString& l : QString::fromUtf8(metin.readAllStandardOutput()).split(u'\n'))
        if (!l.simplified().isEmpty())
            satirlar << l.simplified();
    const QString yazi = satirlar.join(u'\n');
    for (const QString& s : {QStringLiteral("Akdal Kirtasiye Ltd Ali Akdal 12 3"), QStringLiteral("Bora Gida Nur Bora 7 25"),
                             QStringLiteral("Defter"), QStringLiteral("Kalem kutusu"), QStringLiteral("Silgi")})
        EXPECT_TRUE(satirlar.contains(s) || yazi.contains(s)) << s.toStdString() << "\n" << yazi.toStdString();

    // "AKTAR" > "EXCEL'e AKTAR": the file name typed into the save dialog.
    tikla(sayfa, 938, 49);
    const QString aktar = pencere(QStringLiteral("Liste Aktar"));
    ASSERT_FALSE(aktar.isEmpty());
    resim(QStringLiteral("3-aktar"));
    tuslar(aktar, {QStringLiteral("Return")});  // the first button has the focus
    const QString dosyaSec = pencere(QStringLiteral("^Kaydet$"));
    ASSERT_FALSE(dosyaSec.isEmpty());
    const QString xlsx = tempPath(QStringLiteral("siparis-teslim.xlsx"));
    // Selects whatever name the box already holds, so the typed path replaces it.
    tuslar(dosyaSec, {QStringLiteral("ctrl+a")});
    yaz(dosyaSec, xlsx);
    tuslar(dosyaSec, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Kaydet$")));
    QThread::msleep(500);
    mesajiGec();
    vn::sys::XlsxReader okuyucu;
    ASSERT_TRUE(okuyucu.open(xlsx)) << okuyucu.errorString().toStdString();
    const auto tablo = okuyucu.sheet(0);
    ASSERT_TRUE(tablo.has_value());
    QStringList okunan;
    // Each row becomes one string joined with "|", which keeps empty cells visible: Bora's reads
    // "7||25" at its end.
    for (const auto& r : tablo->rows) {
        QStringList h;
        for (const auto& c : r)
            h << c.value.toString();
        // Six is the three account columns plus the three items. Akdal's row may stop after the 3,
        // and padding gives it the trailing "|" expected below; a longer row is not cut and would
        // fail.
        while (h.size() < 6)  // a row may end at its last filled cell
            h << QString();
        okunan << h.join(u'|');
    }
    // Compares the whole list, so an extra row, a missing one or another row order fails too.
    EXPECT_EQ(okunan, (QStringList{QStringLiteral("CariID|Unvan|Yetkili|Defter|Kalem kutusu|Silgi"),
                                   QStringLiteral("%1|Akdal Kirtasiye Ltd|Ali Akdal|12|3|").arg(akdal),
                                   QStringLiteral("%1|Bora Gida|Nur Bora|7||25").arg(bora)}));
    programiKapat();
}

VN_DB_TEST_SUITE(SiparisTeslimXvfbTest);

}  // namespace
