// The income and expense list and book driven by keys on a virtual X
// display, on the local engine and on MariaDB: an income document for B (one
// service, 2 × 50 with 18 % VAT included = 100) and an expense document for C
// (1 × 30); "Gelir Gider Listesi" lists B's document and it is paid 60 from
// there; "Gelir /Gider Defteri" shows 100 and 30 and prints them to PDF; B's
// document deleted from the list leaves list and book, B keeps the payment.
// Screenshots: <build>/screenshots/gelgidliste-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Carries one income document through its whole life by clicks and keys: entered, paid in part,
// booked, printed and deleted, with an expense document beside it as the book's other side. The
// helpers build on each other: menu() opens an entry by its position, belgeYaz() uses it to enter
// a document and leaves that window open, and pdfeYazdir() turns a window's print menu into text
// to match. The id of B's document is taken once it is closed and followed to the final queries.
// The control connection m_kontrol is open only for seeding and reading; sonBelge() opens and
// releases it by itself.
class GelGidListeXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    GelGidListeXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("gelgidliste")) {}
    // Needs an open m_kontrol, so it fits only between kontrolAc() and the next reset().
    QString onEk() { return vn::test::tohumOnEki(*m_kontrol); }
    // One price serves as both sale and purchase price, each marked VAT included, so the same
    // helper makes cards for income and for expense documents. The barcode doubles as the stock
    // code.
    void hizmetKarti(const QString& barkod, const QString& ad, double fiyat, int kdv)
    {
        ASSERT_TRUE(m_kontrol->exec(
            QStringLiteral("insert into %1StokKart (StokKoduTXT, Barkod, StokAdi, StokBirim, SatisFiyat1, AlisFiyat1, "
                           "KDVDahilSatisFiyat, KdvDahilAlisFiyat, KdvOran, StokTurKodu, IslemKodu) "
                           "values (?, ?, ?, 'Adet', ?, ?, 1, 1, ?, 1, 0)")
                .arg(onEk()),
            {barkod, barkod, ad, fiyat, fiyat, kdv}))
            << m_kontrol->lastError().toStdString();
    }
    // The n-th entry of "Gelir/Gider" (1 "Gelir Gider İşlemleri").
    void menu(const QString& ana, int sira)
    {
        tikla(ana, 741, 8);
        QThread::msleep(300);
        QStringList t;
        // One Down for each step: sira 3 sends Down three times and then Return. A new entry
        // placed higher in the menu would shift the numbers the callers pass.
        for (int i = 0; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
    // The last income or expense header, waited for.
    int sonBelge(int islem)
    {
        kontrolAc();
        int id = 0;
        QElapsedTimer t;
        t.start();
        // A null max() becomes 0 and keeps the wait going, for 10 seconds at most; after that 0 is
        // returned and the caller has to check it. The filter on IslemKodu keeps the kinds apart,
        // so waiting for the expense header cannot end on the income one entered before it.
        while (id == 0 && t.elapsed() < 10000) {
            id = m_kontrol
                     ->scalar(QStringLiteral("select max(CariHareketID) from %1CariHareket where HareketTurKodu=2 and "
                                             "FaturaTurID=1 and IslemKodu=?")
                                  .arg(onEk()),
                              {islem})
                     .toInt();
            if (id == 0)
                QThread::msleep(100);
        }
        // Releases the connection for the caller too: whoever wants onEk() or a query afterwards
        // must call kontrolAc() again.
        m_kontrol.reset();
        return id;
    }
    // A document from the menu: the account found by its name, one service by its barcode.
    void belgeYaz(const QString& ana, int sira, const QString& cari, const QString& barkod, const QString& ad)
    {
        menu(ana, sira);
        const QString w = pencere(QStringLiteral("^HİZMET / MASRAF"));
        ASSERT_FALSE(w.isEmpty());
        tikla(w, 115, 83);
        tuslar(w, {QStringLiteral("ctrl+F6")});
        const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
        ASSERT_FALSE(secim.isEmpty());
        yaz(secim, cari);
        tuslar(secim, {QStringLiteral("Return")});
        QThread::msleep(300);
        tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
        ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
        // Menu entry 3 is the income document, stored with IslemKodu 0; the other entry used, 4,
        // is the expense with 1. Waiting for the header makes sure the document exists before a
        // line is typed into it. The id is only checked here: ASSERT needs a void method, so the
        // callers look up the id and the window themselves.
        ASSERT_GT(sonBelge(sira == 3 ? 0 : 1), 0);
        QThread::msleep(800);
        yaz(w, barkod);
        tuslar(w, {QStringLiteral("Return")});
        QThread::msleep(600);
        resim(ad + QStringLiteral("-satir"));
    }
    // "YAZDIR" menu's first entry at (x, y) of w, to a PDF; its text.
    QString pdfeYazdir(const QString& w, int x, int y, const QString& ad)
    {
        tikla(w, x, y);
        QThread::msleep(300);
        tusla({QStringLiteral("Down"), QStringLiteral("Return")});
        const QString onizleme = pencere(QStringLiteral("nizleme$"));
        // ASSERT cannot be used in a method that returns a value, so a missing window gives an
        // empty text, and the caller's patterns then fail on it.
        if (onizleme.isEmpty())
            return {};
        resim(ad + QStringLiteral("-onizleme"));
        tikla(onizleme, 185, 14);
        QThread::msleep(300);
        tusla({QStringLiteral("Down"), QStringLiteral("Return")});
        const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
        if (kaydet.isEmpty())
            return {};
        const QString pdf = tempPath(ad + QStringLiteral(".pdf"));
        yaz(kaydet, pdf);
        tuslar(kaydet, {QStringLiteral("Return")});
        EXPECT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
        tuslar(onizleme, {QStringLiteral("Escape")});
        EXPECT_TRUE(kapandi(QStringLiteral("nizleme$")));
        QProcess metin;
        // "-layout" keeps service, account and amount of a row on one line, as the caller's
        // patterns expect.
        metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(metin.waitForFinished(15000));
        return QString::fromUtf8(metin.readAllStandardOutput());
    }
};

TEST_P(GelGidListeXvfbTest, ListedPaidBookedPrintedAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("B001"), QStringLiteral("Bora Danismanlik")));
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Cem Kirtasiye")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // With VAT included, the 18 % lies inside the 50 and is not added to it; the expense card has
    // no VAT at all.
    ASSERT_NO_FATAL_FAILURE(hizmetKarti(QStringLiteral("7001"), QStringLiteral("Montaj"), 50, 18));
    ASSERT_NO_FATAL_FAILURE(hizmetKarti(QStringLiteral("8001"), QStringLiteral("Kirtasiye"), 30, 0));
    const int cariB =
        m_kontrol->scalar(QStringLiteral("select CariID from %1ChKart where ChKoduTXT='B001'").arg(onEk())).toInt();
    ASSERT_GT(cariB, 0);
    m_kontrol.reset();

    // "Hizmet(Gelir) Ekle" for B: the line's quantity made 2, stored with "KAYDET".
    ASSERT_NO_FATAL_FAILURE(belgeYaz(ana, 3, QStringLiteral("Bora"), QStringLiteral("7001"), QStringLiteral("1-gelir")));
    const QString gelir = pencere(QStringLiteral("^HİZMET / MASRAF"));
    // The double click opens the cell for typing; the position fits the first row only, which is
    // the one line this document has.
    ciftTikla(gelir, 338, 331);  // the first line's "Miktar"
    QThread::msleep(300);
    tuslar(gelir, {QStringLiteral("ctrl+a")});
    yaz(gelir, QStringLiteral("2"));
    tuslar(gelir, {QStringLiteral("Return")});
    QThread::msleep(300);
    tikla(gelir, 325, 47);  // "KAYDET"
    QThread::msleep(500);
    resim(QStringLiteral("2-gelir-miktar"));
    tikla(gelir, 665, 47);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^HİZMET / MASRAF")));
    // Safe to take as B's document, since it is the only income header in the database at this
    // point.
    const int belgeB = sonBelge(0);
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // 2 × 50 = 100, not 118, because the price includes the tax. This is an ASSERT because the
    // book's total further down rests on the same 100.
    ASSERT_DOUBLE_EQ(sayi(QStringLiteral("select Borc from %1CariHareket where CariHareketID=?").arg(onEk()), {belgeB}),
                     100.0);
    m_kontrol.reset();

    // "Masraf (Gider) Ekle" for C: 1 × 30.
    ASSERT_NO_FATAL_FAILURE(belgeYaz(ana, 4, QStringLiteral("Cem"), QStringLiteral("8001"), QStringLiteral("3-gider")));
    const QString gider = pencere(QStringLiteral("^HİZMET / MASRAF"));
    // Closed without "KAYDET"; the book is still expected to show the 30, so the line has to be
    // stored by then.
    tikla(gider, 665, 47);
    ASSERT_TRUE(kapandi(QStringLiteral("^HİZMET / MASRAF")));

    // "Gelir Gider Listesi": B's document; opened from there and paid 60.
    menu(ana, 1);
    // The titles are regular expressions, hence the escaped brackets. They also tell the list from
    // the document window, whose title starts with the same words in capitals.
    QString liste = pencere(QStringLiteral("^Hizmet / Masraf \\(Gelir Gider\\)"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("4-liste"));
    // No row is clicked first, so the button works on the row the list stands on when it opens.
    tikla(liste, 158, 21);  // " FATURA DÜZELT "
    const QString belge = pencere(QStringLiteral("^HİZMET / MASRAF"));
    ASSERT_FALSE(belge.isEmpty());
    tikla(belge, 411, 47);  // "ÖDEME YAP"
    const QString odeme = pencere(QStringLiteral("^Fatura Ödeme"));
    ASSERT_FALSE(odeme.isEmpty());
    QThread::msleep(500);
    tuslar(odeme, {QStringLiteral("ctrl+a")});
    yaz(odeme, QStringLiteral("60"));
    tuslar(odeme, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Fatura Ödeme")));
    mesajiGec();
    QThread::msleep(500);
    tikla(belge, 665, 47);
    ASSERT_TRUE(kapandi(QStringLiteral("^HİZMET / MASRAF")));
    QThread::msleep(500);
    resim(QStringLiteral("5-liste-odendi"));
    tikla(liste, -50, 21);  // "   KAPAT   "
    ASSERT_TRUE(kapandi(QStringLiteral("^Hizmet / Masraf \\(Gelir Gider\\)")));

    // "Gelir /Gider Defteri": 100 and 30, printed.
    menu(ana, 5);
    const QString defter = pencere(QStringLiteral("^Gelir Gider Defteri$"));
    ASSERT_FALSE(defter.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("6-defter"));
    const QString yazi = pdfeYazdir(defter, 130, 14, QStringLiteral("7-defter1"));
    // The income total stays at 100 although 60 has already been paid: the book is expected to
    // show the document's amount, not what is still open.
    for (const QRegularExpression& re :
         {QRegularExpression(QStringLiteral("Montaj +Bora Danismanlik +100,00")),
          QRegularExpression(QStringLiteral("Kirtasiye +Cem Kirtasiye +30,00")),
          QRegularExpression(QStringLiteral("T.GELİR : +100,00")), QRegularExpression(QStringLiteral("T.GİDER : +30,00"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();
    tikla(defter, -45, 14);
    ASSERT_TRUE(kapandi(QStringLiteral("^Gelir Gider Defteri$")));

    // B's document deleted from the list: No to its payments, Yes to the delete.
    menu(ana, 1);
    liste = pencere(QStringLiteral("^Hizmet / Masraf \\(Gelir Gider\\)"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(500);
    tikla(liste, 353, 21);  // "  FATURA SİL  "
    QString soru = pencere(QStringLiteral("^DİKKAT$"));
    ASSERT_FALSE(soru.isEmpty());
    resim(QStringLiteral("8-odeme-sorusu"));
    // Escape is the No to deleting the payments as well; the 60 checked at the end depends on it.
    tuslar(soru, {QStringLiteral("Escape")});
    // The second question has the same title as the first. The pause gives the first one time to
    // go, so that the lookup below does not find it again and answer the wrong question.
    QThread::msleep(700);
    soru = pencere(QStringLiteral("^DİKKAT$"));
    ASSERT_FALSE(soru.isEmpty());
    tuslar(soru, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^DİKKAT$")));
    QThread::msleep(700);
    resim(QStringLiteral("9-silindi"));
    tikla(liste, -50, 21);
    ASSERT_TRUE(kapandi(QStringLiteral("^Hizmet / Masraf \\(Gelir Gider\\)")));
    menu(ana, 5);
    const QString defter2 = pencere(QStringLiteral("^Gelir Gider Defteri$"));
    ASSERT_FALSE(defter2.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("10-defter-silindi"));
    tikla(defter2, -45, 14);
    ASSERT_TRUE(kapandi(QStringLiteral("^Gelir Gider Defteri$")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // Deleted rows stay in the table with Silindi set, so the count is of unmarked ones. The
    // header is found by its own id and its lines by FaturaID; 0 means that both went.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where (CariHareketID=? or FaturaID=?) "
                                         "and Silindi=0")
                              .arg(onEk()),
                          {belgeB, belgeB}),
                     0.0);
    // The payment still points to the deleted document through OdemeYapilanHareketID and keeps its
    // 60.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Tutar) from %1CariHareket where OdemeYapilanHareketID=? and "
                                         "Silindi=0")
                              .arg(onEk()),
                          {belgeB}),
                     60.0);
    // Before the delete B owed 100 - 60 = 40. With the 100 gone only the payment counts, 0 - 60 =
    // -60, a credit for B. Lines (kind 3) are left out, as the header carries their sum.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where CariID=? and Silindi=0 and "
                                         "HareketTurKodu<100 and HareketTurKodu<>3")
                              .arg(onEk()),
                          {cariB}),
                     -60.0);
}

VN_DB_TEST_SUITE(GelGidListeXvfbTest);

}  // namespace
