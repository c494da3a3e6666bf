// An income document typed in by keys on a virtual X display, on the local
// engine and on MariaDB: "Hizmet(Gelir) Ekle" from the menu, the account
// with Ctrl+F6, one service by its barcode and one through the service
// picker, "1. Fatura Yazdır" to PDF, "Ödeme Yap" of 60 in cash; the window
// shows the payment and the rest, and the account's balance and the cash box
// follow.
// Screenshots: <build>/screenshots/gelgidfatura-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Plays one user session in the running program by clicks at fixed window positions and typed
// keys, then judges the result from outside, by SQL and by the text of the exported PDF. The
// control connection m_kontrol is held only for short reads and for seeding, and is released
// before the keys go on. Two ids taken on the way, the account's and the document's, tie the
// closing queries to this session. The order matters: the service cards must exist before the
// barcode is typed, and the document must hold both lines before it is printed and paid.
class GelGidFaturaXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    GelGidFaturaXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("gelgidfatura")) {}
    // Reads the table prefix through m_kontrol, so it may be called only between kontrolAc() and
    // m_kontrol.reset().
    QString ggTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // Writes the card straight into the table instead of typing it in. The price counts as VAT
    // included at 18 %: 59 is 50 + 9 and 118 is 100 + 18. An ASSERT here leaves only this method,
    // which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void hizmetKarti(const QString& kod, const QString& barkod, const QString& ad, double fiyat)
    {
        ASSERT_TRUE(m_kontrol->exec(
            QStringLiteral("insert into %1StokKart (StokKoduTXT, Barkod, StokAdi, StokBirim, SatisFiyat1, "
                           "KDVDahilSatisFiyat, KdvOran, StokTurKodu, IslemKodu) values (?, ?, ?, 'Saat', ?, 1, 18, 1, 0)")
                .arg(ggTablo()),
            {kod, barkod, ad, fiyat}))
            << m_kontrol->lastError().toStdString();
    }
};

TEST_P(GelGidFaturaXvfbTest, AnIncomeDocumentTypedInPrintsAndIsPaidInPart)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("B001"), QStringLiteral("Bora Danismanlik")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    ASSERT_NO_FATAL_FAILURE(hizmetKarti(QStringLiteral("HZ-1"), QStringLiteral("7001"), QStringLiteral("Montaj"), 59));
    ASSERT_NO_FATAL_FAILURE(hizmetKarti(QStringLiteral("HZ-2"), QStringLiteral("7002"), QStringLiteral("Egitim"), 118));
    const int cari =
        m_kontrol->scalar(QStringLiteral("select CariID from %1ChKart where ChKoduTXT='B001'").arg(ggTablo())).toInt();
    ASSERT_GT(cari, 0);
    m_kontrol.reset();

    // "Gelir/Gider" > "Hizmet(Gelir) Ekle", the third entry.
    tikla(ana, 741, 8);
    QThread::msleep(300);
    resim(QStringLiteral("0-menu"));
    tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    const QString w = pencere(QStringLiteral("^HİZMET / MASRAF"));
    ASSERT_FALSE(w.isEmpty());
    resim(QStringLiteral("1-yeni"));
    // Ctrl+F6 in the account box brings the picker.
    tikla(w, 115, 83);
    tuslar(w, {QStringLiteral("ctrl+F6")});
    const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
    ASSERT_FALSE(secim.isEmpty());
    yaz(secim, QStringLiteral("Bora"));
    tuslar(secim, {QStringLiteral("Return")});
    QThread::msleep(300);
    tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    int belge = 0;
    QElapsedTimer beklenen;
    beklenen.start();
    // The header row is written by the program, a separate process, so it is polled for up to 10
    // seconds. max() over no rows is null and becomes 0, which means "not yet". Taking the highest
    // id is enough because this test makes just one such document; an earlier one would end the
    // wait at once with the wrong id.
    while (belge == 0 && beklenen.elapsed() < 10000) {
        belge = m_kontrol
                    ->scalar(QStringLiteral("select max(CariHareketID) from %1CariHareket where HareketTurKodu=2 and "
                                            "FaturaTurID=1")
                                 .arg(ggTablo()))
                    .toInt();
        if (belge == 0)
            QThread::msleep(100);
    }
    ASSERT_GT(belge, 0);
    // Released before the keys go on; ggTablo() cannot be used again until the next kontrolAc().
    m_kontrol.reset();

    // One service by its barcode: the focus is in the barcode box after the account.
    QThread::msleep(800);
    yaz(w, QStringLiteral("7001"));
    tuslar(w, {QStringLiteral("Return")});
    QThread::msleep(500);
    resim(QStringLiteral("2-barkod"));
    // "YENİ HAREKET": one through the service picker.
    tikla(w, 58, 47);
    const QString hizmet = pencere(QStringLiteral("^HİZMET / MASRAF LİSTESİ"));
    ASSERT_FALSE(hizmet.isEmpty());
    yaz(hizmet, QStringLiteral("Egitim"));
    tuslar(hizmet, {QStringLiteral("Return")});
    QThread::msleep(500);
    resim(QStringLiteral("3-hizmet-secimi"));
    // Clicks a fixed spot in the grid, so it relies on the search above having brought the wanted
    // card to that row.
    ciftTikla(hizmet, 270, 155);  // the card found
    ASSERT_TRUE(kapandi(QStringLiteral("^HİZMET / MASRAF LİSTESİ")));
    QThread::msleep(300);
    tikla(w, 325, 47);  // "KAYDET"
    QThread::msleep(500);
    resim(QStringLiteral("4-satirlar"));

    // "YAZDIR" > "1. Fatura Yazdır", then the preview's "Dışa Aktar" > PDF.
    tikla(w, 497, 47);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    ASSERT_FALSE(onizleme.isEmpty());
    resim(QStringLiteral("5-onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    ASSERT_FALSE(kaydet.isEmpty());
    const QString pdf = tempPath(QStringLiteral("gelgid.pdf"));
    yaz(kaydet, pdf);
    tuslar(kaydet, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
    tuslar(onizleme, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("nizleme$")));
    // Checked before the conversion, so that a failed export is reported as such and not as
    // missing text.
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess metin;
    // "-layout" keeps the columns of a printed row on one text line and the last "-" sends the
    // text to standard output; the patterns below need both.
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(metin.waitForFinished(15000));
    const QString yazi = QString::fromUtf8(metin.readAllStandardOutput());
    // Each pattern bridges column gaps with " +", so the widths may change but not the order. The
    // VAT total is 9 + 18 = 27 and the net total 59 + 118 = 177, as the prices already include the
    // tax.
    for (const QRegularExpression& re :
         {QRegularExpression(QStringLiteral("Montaj +1,00 +Saat +59,00 +18 +0 +59,00")),
          QRegularExpression(QStringLiteral("Egitim +1,00 +Saat +118,00 +18 +0 +118,00")),
          QRegularExpression(QStringLiteral("KDV %18 +27,00")), QRegularExpression(QStringLiteral("Net Tutar : +177,00")),
          QRegularExpression(QStringLiteral("Bora Danismanlik"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();

    // "ÖDEME YAP": 60 in cash, then the window shows the document again.
    tikla(w, 411, 47);
    const QString odeme = pencere(QStringLiteral("^Fatura Ödeme"));
    ASSERT_FALSE(odeme.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("6-odeme"));
    // Selects whatever the amount box holds, so that 60 replaces it instead of being added to its
    // digits.
    tuslar(odeme, {QStringLiteral("ctrl+a")});
    yaz(odeme, QStringLiteral("60"));
    tuslar(odeme, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Fatura Ödeme")));
    mesajiGec();
    QThread::msleep(800);
    resim(QStringLiteral("7-odendi"));

    tikla(w, 665, 47);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^HİZMET / MASRAF")));
    // The program is ended before the final queries, so they see what it left stored.
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_DOUBLE_EQ(
        sayi(QStringLiteral("select Borc from %1CariHareket where CariHareketID=?").arg(ggTablo()), {belge}), 177.0);
    // 177 owed less 60 paid leaves 117. Kind 3 is left out because those are the document's lines,
    // whose amounts the header already carries; counting both would double the debt.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where CariID=? and Silindi=0 and "
                                         "HareketTurKodu<100 and HareketTurKodu<>3")
                              .arg(ggTablo()),
                          {cari}),
                     117.0);
    // The sides are swapped against the account query: the payment is a credit to the account, so
    // it comes out as +60 here. Neither account nor document is named, which works as long as this
    // is the session's only cash payment.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Alacak-Borc) from %1CariHareket where OdemeKodu=1 and "
                                         "KasaBankaID>0 and Silindi=0 and HareketTurKodu<100")
                              .arg(ggTablo())),
                     60.0);
}

VN_DB_TEST_SUITE(GelGidFaturaXvfbTest);

}  // namespace
