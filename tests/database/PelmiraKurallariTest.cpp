// The sibling import's rules without a database: the two row events, the
// mappings against the schema, the statements per kind, the check's
// comparison, and the mdbtools source on files the tools cannot read and
// through stand-in tools.
#include "core/Globals.h"
#include "database/PelmiraAktarim.h"
#include "database/PelmiraKaynak.h"
#include "support/SchemaReference.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One worked line with its inputs first and the amounts expected of PelmiraBelgeSatiri after them.
// The rows below fill it by position, and nearly all members are double, so a reordered or
// inserted member would shift values silently.
struct BelgeDurumu {
    const char* ad;
    double bFiyat, miktar;
    bool kdvDahil;
    // The rates are percentages, while tevkPay over tevkPayda is a fraction of the VAT. Most rows
    // leave that fraction at 0/0, which has to give a withholding of 0, not a division result.
    double kdv, isk1, isk2, otv, oiv, tevkPay, tevkPayda;
    int islemKodu;
    // expected
    double araToplam, iskonto, kdvTutar, otvTutar, oivTutar, tevkifat, net;
};

// Writes the input columns of one row, runs the row event once and reads the computed columns back
// from the same row, so inputs and results share one THedefSatir.
TEST(PelmiraSatirOlaylari, DocumentLinesComputeTheirAmounts)
{
    // The discounts chain: 100 less 10 % is 90, less 10 % is 81, so the discount is 19, not 20.
    // VAT is taken after them: 18 % of 81 is 14.58, net 95.58. Special taxes: OTV adds 10 and
    // enters the VAT base, 18 % of 110 is 19.8, but OIV's 5 does not, net 134.8. Withholding 5/10
    // halves the VAT of 20, so KDVTutar holds the remaining 10 and the net is 110. With VAT
    // included, 118 / 1.18 gives 100 back.
    const BelgeDurumu durumlar[] = {
        {"zero price", 0, 5, false, 18, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"VAT included 118", 118, 1, true, 18, 0, 0, 0, 0, 0, 0, 0, 100, 0, 18, 0, 0, 0, 118},
        {"10 % then 10 %", 100, 1, false, 0, 10, 10, 0, 0, 0, 0, 0, 100, 19, 0, 0, 0, 0, 81},
        {"discounts and VAT", 50, 2, false, 18, 10, 10, 0, 0, 0, 0, 1, 100, 19, 14.58, 0, 0, 0, 95.58},
        {"special taxes", 100, 1, false, 18, 0, 0, 10, 5, 0, 0, 0, 100, 0, 19.8, 10, 5, 0, 134.8},
        {"withholding 5/10", 100, 1, false, 20, 0, 0, 0, 0, 5, 10, 0, 100, 0, 10, 0, 0, 10, 110},
    };
    for (const BelgeDurumu& d : durumlar) {
        THedefSatir s;
        s.yaz(QStringLiteral("BFiyat"), d.bFiyat);
        s.yaz(QStringLiteral("Miktar"), d.miktar);
        s.yaz(QStringLiteral("KdvDahil"), d.kdvDahil);
        s.yaz(QStringLiteral("KDVOran"), d.kdv);
        s.yaz(QStringLiteral("IskOran1"), d.isk1);
        s.yaz(QStringLiteral("IskOran2"), d.isk2);
        s.yaz(QStringLiteral("OTVOran"), d.otv);
        s.yaz(QStringLiteral("OIVOran"), d.oiv);
        s.yaz(QStringLiteral("TevkifatPayOran"), d.tevkPay);
        s.yaz(QStringLiteral("TevkifatPaydaOran"), d.tevkPayda);
        s.yaz(QStringLiteral("IslemKodu"), d.islemKodu);
        PelmiraBelgeSatiri(s);
        // The tolerance is needed because amounts such as 14.58 or 118 / 1.18 have no exact double
        // form. The case name and column go into the failure text, since one loop checks all rows.
        const auto yakin = [&](const char* sutun, double beklenen) {
            EXPECT_NEAR(s.sayi(QLatin1String(sutun)), beklenen, 1e-9) << d.ad << " " << sutun;
        };
        yakin("TutarKDVHaric", d.araToplam);
        yakin("IskontoTutar", d.iskonto);
        yakin("KDVTutar", d.kdvTutar);
        yakin("OTVTutar", d.otvTutar);
        yakin("OIVTutar", d.oivTutar);
        yakin("TevkifatTutar", d.tevkifat);
        yakin("Tutar", d.net);
        // Sales go out on the debit side, purchases come in on the credit side.
        const bool cikis = d.islemKodu == 0;
        yakin("Borc", cikis ? d.net : 0);
        yakin("Alacak", cikis ? 0 : d.net);
        // The quantity moves even when the amounts are nothing: the zero price row still expects 5
        // in CikanStokMik.
        yakin("CikanStokMik", cikis ? d.miktar : 0);
        yakin("GirenStokMik", cikis ? 0 : d.miktar);
        yakin("CikanStokTutar", cikis ? d.net : 0);
        yakin("GirenStokTutar", cikis ? 0 : d.net);
        // The sales side expects no text. A null QString equals an empty one, so an unset column
        // passes as well as an empty one. Only the "discounts and VAT" row, with IslemKodu 1,
        // takes the purchase branch.
        EXPECT_EQ(s.oku(QStringLiteral("IslemTuru")).toString(), cikis ? QString() : QStringLiteral("MAL ALIŞ (A)")) << d.ad;
    }
}

TEST(PelmiraSatirOlaylari, AccountRowsTakeTheirAmountKindAndPayment)
{
    // Members starting with t are the expected values. When Tutar is 0 it is taken from the debit
    // if there is one, otherwise from the credit, and the other side is cleared: 70 against 30
    // gives Tutar 70, Borc 70, Alacak 0. When Tutar is given, as with 90, 40 and 50, all three
    // stay as they are. A row with a debit ends with IslemKodu 0, one without ends with 1, so the
    // all-zero row counts as a credit.
    struct Durum {
        const char* ad;
        QVariant tur;  // invalid: not set
        double tutar, borc, alacak;
        int odeme;
        double tTutar, tBorc, tAlacak;
        int tIslem;
        const char* turAdi;
        const char* odemeSekli;
    } const durumlar[] = {
        {"debit without amount", QVariant(), 0, 500, 0, 0, 500, 500, 0, 0, "CARİ HESAP", "AÇIK HESAP"},
        {"credit without amount", QVariant(), 0, 0, 200, 1, 200, 0, 200, 1, "CARİ HESAP", "PEŞİN KASA"},
        {"debit wins over credit", QVariant(), 0, 70, 30, 2, 70, 70, 0, 0, "CARİ HESAP", "BANKA"},
        {"amount given keeps both", 5, 90, 40, 50, 0, 90, 40, 50, 0, "ÇEK-İŞLEMİ", "AÇIK HESAP"},
        {"zero row is a credit", 50, 0, 0, 0, 0, 0, 0, 0, 1, "PERSONEL", "AÇIK HESAP"},
    };
    for (const Durum& d : durumlar) {
        THedefSatir s;
        // An invalid variant leaves HareketTurKodu out of the row altogether, and such a row must
        // still get the name "CARİ HESAP".
        if (d.tur.isValid())
            s.yaz(QStringLiteral("HareketTurKodu"), d.tur);
        s.yaz(QStringLiteral("Tutar"), d.tutar);
        s.yaz(QStringLiteral("Borc"), d.borc);
        s.yaz(QStringLiteral("Alacak"), d.alacak);
        s.yaz(QStringLiteral("OdemeKodu"), d.odeme);
        // 7 is neither of the expected codes, so a 0 or 1 read back proves the event set the
        // column itself and did not keep what was there.
        s.yaz(QStringLiteral("IslemKodu"), 7);
        PelmiraHesapSatiri(s);
        // Exact comparison is enough here: the amounts are small whole numbers that are carried
        // over, not calculated.
        EXPECT_EQ(s.sayi(QStringLiteral("Tutar")), d.tTutar) << d.ad;
        EXPECT_EQ(s.sayi(QStringLiteral("Borc")), d.tBorc) << d.ad;
        EXPECT_EQ(s.sayi(QStringLiteral("Alacak")), d.tAlacak) << d.ad;
        EXPECT_EQ(s.tamsayi(QStringLiteral("IslemKodu")), d.tIslem) << d.ad;
        EXPECT_EQ(s.oku(QStringLiteral("HareketTurAdi")).toString(), QString::fromUtf8(d.turAdi)) << d.ad;
        EXPECT_EQ(s.oku(QStringLiteral("OdemeSekli")).toString(), QString::fromUtf8(d.odemeSekli)) << d.ad;
    }
}

// Every mapped target column is a column of the target table in the schema.
TEST(PelmiraEslesmeler, TargetColumnsExistInTheCatalog)
{
    const auto& katalog = vn::database::test::shippedCatalog();
    // Gives the lower-cased column names of a table, or an empty list if the catalog has no such
    // table. Both table and column names are compared without regard to case.
    const auto sutunlar = [&](const char* tablo) {
        QStringList l;
        for (const auto& t : katalog.tables())
            if (t.name.compare(QLatin1String(tablo), Qt::CaseInsensitive) == 0)
                for (const auto& c : t.columns)
                    l << c.name.toLower();
        return l;
    };
    // A target table may appear twice, because several kinds of source record end up in it: ChKart
    // takes both CariKart and Personel, KasaBankaTanim both Banka and Kasa. Each mapping is
    // checked on its own.
    const struct {
        const char* tablo;
        std::span<const TAlanEslesmesi> eslesmeler;
    } tablolar[] = {
        {"ChKart", PelmiraAlanlari::CariKart()}, {"StokKart", PelmiraAlanlari::StokKart()},
        {"DepoTanim", PelmiraAlanlari::Depo()},  {"KasaBankaTanim", PelmiraAlanlari::Banka()},
        {"KasaBankaTanim", PelmiraAlanlari::Kasa()}, {"ChKart", PelmiraAlanlari::Personel()},
    };
    for (const auto& t : tablolar) {
        const QStringList var = sutunlar(t.tablo);
        // An empty list means the table name itself is wrong. Stopping here gives that one message
        // instead of a failure for every mapped column.
        ASSERT_FALSE(var.isEmpty()) << t.tablo;
        for (const TAlanEslesmesi& e : t.eslesmeler)
            EXPECT_TRUE(var.contains(QString::fromLatin1(e.hedef).toLower())) << t.tablo << "." << e.hedef;
    }
}

TEST(PelmiraEslesmeler, SourceValuesAreConverted)
{
    // The values come in the mixed types a source may deliver: a number as double, flags as bool,
    // text or -1, an id as text, and a null.
    const TKaynakSatir r{{QStringLiteral("ChKodu"), 12.0},
                         {QStringLiteral("UNVAN"), QStringLiteral("Şahin \"Ltd\"")},
                         {QStringLiteral("SikKullanilan"), true},
                         {QStringLiteral("EskiCari"), QStringLiteral("0")},
                         {QStringLiteral("PerakendeCari"), -1},
                         {QStringLiteral("HesapTuruID"), QStringLiteral("3")},
                         {QStringLiteral("DevirCariHesabi"), QVariant()}};
    THedefSatir h;
    EslesmeleriUygula(PelmiraAlanlari::CariKart(), r, h);
    EXPECT_EQ(h.oku(QStringLiteral("TempID")).toInt(), 12);
    EXPECT_EQ(h.oku(QStringLiteral("Unvan")).toString(), QStringLiteral("Şahin \"Ltd\""));
    EXPECT_EQ(h.oku(QStringLiteral("Yetkili")).toString(), QString());  // a column the row lacks
    EXPECT_TRUE(h.oku(QStringLiteral("SikKullanilan")).toBool());
    // The flag arrives as the text "0", which must be read as its number and not as true because
    // the text is non-empty.
    EXPECT_FALSE(h.oku(QStringLiteral("EskiCari")).toBool());
    // Access stores true as -1, so any test for exactly 1 would lose this flag.
    EXPECT_TRUE(h.oku(QStringLiteral("PerakendeCari")).toBool());
    EXPECT_EQ(h.oku(QStringLiteral("TempKategoriID")).toInt(), 3);
    // A null flag becomes false in the target.
    EXPECT_FALSE(h.oku(QStringLiteral("DevirCariHesabi")).toBool());
}

TEST(PelmiraDenetim, AmountsCompareAsShown)
{
    TDenetimSatiri d;
    d.KaynakBorc = 1234.5;
    // The difference lies far below the two decimals shown, so the sides count as equal; 10
    // against 10.01 differs in a shown decimal and does not.
    d.HedefBorc = 1234.5000000001;
    d.KaynakAlacak = 10;
    d.HedefAlacak = 10;
    EXPECT_TRUE(d.Esit());
    d.HedefAlacak = 10.01;
    EXPECT_FALSE(d.Esit());
    // The target amount stands first and the source second, as 10,01 <> 10,00 shows. Once any side
    // differs the message lists both, including the debit that matches, parted by a carriage
    // return and written with Turkish separators.
    EXPECT_EQ(d.Mesaj(), QStringLiteral("1.234,50 <> 1.234,50 > Borç Uyuşmazlığı\r10,01 <> 10,00 > Alacak Uyuşmazlığı"));
}

// The links touch only rows with a sibling id and never leave NULL ids.
TEST(PelmiraSQLMetinleri, LinksPerKind)
{
    // Each database kind has its own function for replacing NULL, and the statements must use the
    // one their engine knows.
    const struct {
        int tur;
        const char* sifir;
    } turler[] = {{VT_ACCESS, "Nz("}, {VT_MSSQL, "ISNULL("}, {VT_MYSQL, "IFNULL("}};
    for (const auto& t : turler) {
        const QStringList l = PelmiraSQL::TempBaglantilari(t.tur, QStringLiteral("Kx_2_3_"));
        // Asserted, not just expected, because the checks below index the list up to 4. The order
        // of the statements is part of what is tested.
        ASSERT_EQ(l.size(), 5);
        for (const QString& s : l) {
            EXPECT_TRUE(s.startsWith(QStringLiteral("Update Kx_2_3_CariHareket Set "))) << s.toStdString();
            // The condition >0 leaves out rows whose sibling id is 0 and also those where it is
            // NULL, since a comparison with NULL is never true in SQL.
            EXPECT_TRUE(s.contains(QStringLiteral(" Where ")) && s.contains(QStringLiteral(">0"))) << s.toStdString();
        }
        // The id links are wrapped; the text links read the card linked.
        for (const QString& s : l)
            EXPECT_TRUE(s.contains(QLatin1String(t.sifir))) << s.toStdString();
        // Min picks a single card when several carry the same TempID. Without it the inner select
        // could return more than one row, which is an error where one value is expected.
        EXPECT_TRUE(l.at(0).contains(QStringLiteral("ChUnvan=(Select Kx_2_3_ChKart.Unvan From Kx_2_3_ChKart Where "
                                                     "Kx_2_3_ChKart.CariID=(Select Min(Kx_2_3_ChKart.CariID) From "
                                                     "Kx_2_3_ChKart Where Kx_2_3_ChKart.TempID=Kx_2_3_CariHareket.TempCariID))")))
            << l.at(0).toStdString();
        EXPECT_TRUE(l.at(3).contains(QStringLiteral("KasaBankaTuru=1")));
        EXPECT_TRUE(l.at(4).contains(QStringLiteral("KasaBankaTuru=2")));
    }
}

// ---------------------------------------------------------------- mdbtools

class MdbAraclariTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test has its own folder, and it is
    // deleted with its files when the fixture goes.
    QTemporaryDir tmp;
    QString yaz(const QString& ad, const QByteArray& icerik)
    {
        const QString yol = tmp.filePath(ad);
        QFile f(yol);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. The file is flushed and closed when f goes out of scope, before the
        // caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return yol;
    }
    // A stand-in for a tool: a shell script in its own folder.
    QString arac(const QString& ad, const QByteArray& govde)
    {
        // mkpath also succeeds when the folder exists, so several tools can be put side by side.
        // Writing the same tool again replaces its script, which lets a test change a tool's
        // behaviour midway.
        QDir().mkpath(tmp.filePath(QStringLiteral("araclar")));
        const QString yol = tmp.filePath(QStringLiteral("araclar/") + ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + govde);
        // Closed before anyone can run it: the content must be on disk, and Linux refuses to
        // execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder is returned, not the script's path, because that is what aracKlasoru takes.
        return tmp.filePath(QStringLiteral("araclar"));
    }
    // The header page of a Jet 4 file, cut after `boyut` bytes.
    QByteArray jetBasligi(int boyut)
    {
        QByteArray b(4096, '\0');
        b[1] = 1;
        // The text is exactly 15 bytes, so replacing 15 keeps the page at 4096 bytes. It lies in
        // bytes 4 to 18, so a cut at 100 bytes keeps the signature and still loses most of the
        // page.
        b.replace(4, 15, "Standard Jet DB");
        b[0x14] = 1;
        return b.left(boyut);
    }
};

// The real tools on what they cannot read: a clear Turkish sentence.
TEST_F(MdbAraclariTest, UnreadableFilesGiveTurkishErrors)
{
    // This test needs the real programs, so it is skipped where they are not on the PATH. The
    // tests after it bring their own scripts.
    if (QStandardPaths::findExecutable(QStringLiteral("mdb-tables")).isEmpty())
        GTEST_SKIP() << "mdbtools is not installed (./vn setup installs it)";
    TMdbAraclari m;
    // The last two files share the same header start; one breaks off after 100 bytes, the other is
    // a whole page with nothing behind it. Only the last case passes a password, and its message
    // has to mention password-protected files.
    const struct {
        const char* ad;
        QString yol;
        QString sifre;
        const char* beklenen;
    } durumlar[] = {
        {"missing", tmp.filePath(QStringLiteral("Yok.Data")), {}, "Dosya bulunamadı"},
        {"not Jet", yaz(QStringLiteral("Metin.Data"), "merhaba dünya\n"), {}, "Access (Jet) veritabanı değil ya da dosya bozuk"},
        {"truncated", yaz(QStringLiteral("Kesik.Data"), jetBasligi(100)), {}, "Access (Jet) veritabanı değil ya da dosya bozuk"},
        {"header only", yaz(QStringLiteral("Baslik.Data"), jetBasligi(4096)), QStringLiteral("gizli"), "parolalı dosyalar bu araçlarla açılamaz"},
    };
    for (const auto& d : durumlar) {
        QString hata;
        EXPECT_FALSE(m.dosyaAc(d.yol, d.sifre, &hata)) << d.ad;
        EXPECT_TRUE(hata.contains(QString::fromUtf8(d.beklenen))) << d.ad << ": " << hata.toStdString();
        EXPECT_TRUE(hata.contains(QDir::toNativeSeparators(d.yol))) << d.ad;
        // Cleared so that the text left by dosyaAc cannot pass for an error from tabloOku, which
        // must fail and explain itself on its own.
        hata.clear();
        EXPECT_FALSE(m.tabloOku(d.yol, QStringLiteral("ChKart"), [](const TKaynakSatir&) { return true; }, &hata)) << d.ad;
        EXPECT_FALSE(hata.isEmpty()) << d.ad;
    }
}

// Through stand-in tools: rows as the tools write them, with Turkish
// letters, escapes and dates; the code page asked for Access 97 files.
TEST_F(MdbAraclariTest, ReadsRowsAsTheToolsWriteThem)
{
    // The content does not matter, as the scripts never read it, but the file has to exist: a
    // missing one is reported as such by dosyaAc.
    const QString dosya = yaz(QStringLiteral("CariHesap.Data"), "x");
    TMdbAraclari m;
    // The mdb-json script below exits with 3 or 4 if the code page or the date format is not
    // handed over as expected, so a wrong call fails the read. Its first row carries JSON escapes,
    // its second raw UTF-8, and its third ends without a newline.
    m.aracKlasoru = arac(QStringLiteral("mdb-tables"), "printf 'ChKart\\nCariHareket\\n'\n");
    arac(QStringLiteral("mdb-json"),
         "[ \"$MDB_JET3_CHARSET\" = CP1254 ] || exit 3\n"
         "[ \"$2\" = '%Y-%m-%d %H:%M:%S' ] || exit 4\n"
         "printf '%s\\n' '{\"ChKodu\":12,\"Unvan\":\"\\u00c7A\\u011eLAR \\\"GIDA\\\"\\nLTD\",\"Tarih\":\"1985-06-01 00:00:00\","
         "\"SikKullanilan\":1,\"Borc\":1234.5}'\n"
         "printf '%s\\n' '{\"ChKodu\":\"13\",\"Unvan\":\"Işık\"}'\n"
         "printf '%s' '{\"ChKodu\":14}'\n");
    QString hata;
    ASSERT_TRUE(m.dosyaAc(dosya, {}, &hata)) << hata.toStdString();
    EXPECT_EQ(m.tablolar(dosya), (QStringList{QStringLiteral("ChKart"), QStringLiteral("CariHareket")}));
    QList<TKaynakSatir> satirlar;
    // The table is asked for as "chkart" though the tool lists "ChKart", so table names are
    // matched without regard to case.
    ASSERT_TRUE(m.tabloOku(dosya, QStringLiteral("chkart"), [&](const TKaynakSatir& s) {
        satirlar << s;
        return true;
    }, &hata)) << hata.toStdString();
    // Three rows means the last one was delivered although no newline closed it.
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_EQ(satirlar[0].tamsayi(QStringLiteral("chkodu")), 12);
    EXPECT_EQ(satirlar[0].metin(QStringLiteral("Unvan")), QStringLiteral("ÇAĞLAR \"GIDA\"\nLTD"));
    EXPECT_EQ(satirlar[0].tarih(QStringLiteral("Tarih")), QDateTime(QDate(1985, 6, 1), QTime(0, 0)));
    EXPECT_TRUE(satirlar[0].mantik(QStringLiteral("SikKullanilan")));
    EXPECT_DOUBLE_EQ(satirlar[0].sayi(QStringLiteral("Borc")), 1234.5);
    // ChKodu is a JSON string in this row and a number in the others; both read as an integer.
    EXPECT_EQ(satirlar[1].tamsayi(QStringLiteral("ChKodu")), 13);
    EXPECT_EQ(satirlar[1].metin(QStringLiteral("Unvan")), QStringLiteral("Işık"));
    // The second row has no Tarih key at all, and a missing column counts as empty.
    EXPECT_TRUE(satirlar[1].bos(QStringLiteral("Tarih")));
    EXPECT_EQ(satirlar[2].tamsayi(QStringLiteral("ChKodu")), 14);

    // A table the file does not have; a walk stopped by the caller.
    EXPECT_FALSE(m.tabloOku(dosya, QStringLiteral("StokKart"), [](const TKaynakSatir&) { return true; }, &hata));
    EXPECT_TRUE(hata.contains(QStringLiteral("StokKart tablosu yok"))) << hata.toStdString();
    // The callback returns true for row 1 and false for row 2, so the count stays at 2 of 3.
    // Stopping early is the caller's choice, and the read still reports success.
    int okunan = 0;
    EXPECT_TRUE(m.tabloOku(dosya, QStringLiteral("ChKart"), [&](const TKaynakSatir&) { return ++okunan < 2; }, &hata));
    EXPECT_EQ(okunan, 2);
}

TEST_F(MdbAraclariTest, BrokenOutputSilenceAndMissingToolsEndTheRead)
{
    const QString dosya = yaz(QStringLiteral("Stok.Data"), "x");
    TMdbAraclari m;
    m.aracKlasoru = arac(QStringLiteral("mdb-tables"), "echo StokKart; echo StokHareket\n");
    // Kept short so the hanging tool, which sleeps for 5 seconds, is given up on quickly.
    m.zamanAsimiMs = 700;
    QString hata;
    // A password alone is no reason to refuse: the file opens as long as the tool lists its
    // tables.
    ASSERT_TRUE(m.dosyaAc(dosya, QStringLiteral("parola"), &hata));
    // Reads a table and returns the success flag with the number of rows delivered. The callback's
    // result is always true, so a read that ends early was ended by an error and not by the
    // caller.
    const auto oku = [&](const QString& tablo) {
        hata.clear();
        int satir = 0;
        const bool tamam = m.tabloOku(dosya, tablo, [&](const TKaynakSatir&) { return ++satir > 0; }, &hata);
        return std::make_pair(tamam, satir);
    };
    // A row that is no JSON; a tool that hangs; a tool that fails.
    arac(QStringLiteral("mdb-json"),
         "case \"$4\" in\n"
         "StokKart) echo '{\"a\":1}'; echo '{\"a\":'; echo '{\"a\":3}';;\n"
         "StokHareket) echo '{\"a\":1}'; sleep 5;;\n"
         "esac\n");
    // The second line is cut-off JSON. Row 1 has already reached the callback by then, row 3 never
    // does, and the message counts rows from 1. Callers must therefore expect some rows even from
    // a read that fails.
    auto [tamam, satir] = oku(QStringLiteral("StokKart"));
    EXPECT_FALSE(tamam);
    EXPECT_EQ(satir, 1);
    EXPECT_TRUE(hata.contains(QStringLiteral("StokKart tablosunun 2. satırı okunamadı"))) << hata.toStdString();
    // One row arrives, then silence for longer than zamanAsimiMs. The row is kept in the count,
    // but the read fails.
    std::tie(tamam, satir) = oku(QStringLiteral("StokHareket"));
    EXPECT_FALSE(tamam);
    EXPECT_EQ(satir, 1);
    EXPECT_TRUE(hata.contains(QStringLiteral("yanıt vermedi"))) << hata.toStdString();
    // Replaces the script with one that writes only to stderr and exits with 1. The error must
    // join three things: the Turkish sentence, the tool's own words and the hint about
    // password-protected files.
    arac(QStringLiteral("mdb-json"), "echo 'Error: Table StokKart does not exist in this database.' >&2; exit 1\n");
    std::tie(tamam, satir) = oku(QStringLiteral("StokKart"));
    EXPECT_FALSE(tamam);
    EXPECT_TRUE(hata.contains(QStringLiteral("tablosu okunamadı"))) << hata.toStdString();
    EXPECT_TRUE(hata.contains(QStringLiteral("does not exist"))) << hata.toStdString();
    EXPECT_TRUE(hata.contains(QStringLiteral("parolalı"))) << hata.toStdString();

    // Only mdb-json is removed and mdb-tables stays, so the tool is found missing at the read
    // itself. The message must name the package to install.
    QFile::remove(tmp.filePath(QStringLiteral("araclar/mdb-json")));
    std::tie(tamam, satir) = oku(QStringLiteral("StokKart"));
    EXPECT_FALSE(tamam);
    EXPECT_TRUE(hata.contains(QStringLiteral("mdbtools paketi"))) << hata.toStdString();
}

}  // namespace
