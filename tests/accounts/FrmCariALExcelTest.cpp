// "Excel den Cari Al" as a user works it, on both engines, with the real
// spreadsheet files of the fixtures (97-2003 and xlsx): the menu's right,
// choosing file and sheet, mapping, searching, transferring and transferring
// again, the options of the same-card search, and the amount notations.
#include "accounts/CariKurulum.h"
#include "accounts/FrmCariALExcel.h"
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "platform/sys/XlsxWriter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>

namespace {

class FrmCariALExcelTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES ('ali', ?)"),
                              {SifreHashle(QStringLiteral("Ali.123"))}));
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        CariKur();
    }
    void TearDown() override
    {
        MenuKomutlari::Kaldir(QStringLiteral("MCAriExcelAl"));
        delete FrmCariALExcel;
        FrmCariALExcel = nullptr;
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // The window as the menu opens it (shown modeless), on a sheet file.
    TFrmCariALExcel& ac(const QString& dosya)
    {
        vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("MCAriExcelAl"));
        EXPECT_EQ(f, FrmCariALExcel);
        auto& w = *FrmCariALExcel;
        w.showModeless();
        w.dosyaSec = [dosya] { return dosya; };
        w.BTNDosyaALClick();
        return w;
    }
    static QString fikstur(const char* ad) { return QStringLiteral(VN_TEST_DATA_DIR "/sheets/") + QLatin1String(ad); }

    // Live cards: name -> balance of the balance columns.
    QMap<QString, double> bakiyeler()
    {
        QMap<QString, double> m;
        QSqlQuery q = db().query(FonkDB->MSSQLSorgu(QStringLiteral("Select Unvan, ") + ekSQLCariBakiye(Oturum().TabloOnEki, Oturum().VeriTabaniTuru) +
                                                    QStringLiteral(" From Kx_1_1_ChKart Where Silindi=False and "
                                                                   "ExceldenGeldi=True")));
        while (q.next())
            m.insert(q.value(QStringLiteral("Unvan")).toString(), q.value(QStringLiteral("TTBakiye")).toDouble());
        return m;
    }
    int sayi(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    // " Tüm Kayıtları Aktar " with its first question answered Yes, then
    // the answers the rows need (in their order).
    void aktar(TFrmCariALExcel& w, int satir, const std::function<void()>& cevaplar = {})
    {
        dialogs().answerYes(QStringLiteral("Excel Tablosundan %1 tane Cari Kart Aktarılacak.").arg(satir));
        if (cevaplar)
            cevaplar();
        w.BTNTumunuAktarClick();
    }

    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    int kullanici = 0;
};

// Both file formats: the cards with their names, texts and balances, the
// empty row skipped; the same sheet again updates after the question.
TEST_P(FrmCariALExcelTest, TransfersTheSheetAndUpdatesOnTheSecondRun)
{
    const QMap<QString, double> beklenen{{QStringLiteral("ÇAĞDAŞ İNŞAAT LTD. ŞTİ."), 1234.5},
                                         {QStringLiteral("Işık Gıda"), -0.75},
                                         {QStringLiteral("ÖZGÜR ŞEKERCİ"), 1000000},
                                         {QStringLiteral("Satır\niki satır"), 0}};
    for (const char* dosya : {"genel.xls", "genel.xlsx"}) {
        SCOPED_TRACE(dosya);
        execAll({QStringLiteral("DELETE FROM Kx_1_1_ChKart"), QStringLiteral("DELETE FROM Kx_1_1_CariHareket")});
        TFrmCariALExcel& w = ac(fikstur(dosya));
        ASSERT_TRUE(w.Sayfa());
        EXPECT_EQ(w.CmbSayfa->currentIndex(), 0);
        EXPECT_EQ(w.LBLExcelKayit->text(), QStringLiteral("Excel Kayit Sayisi:5"));
        EXPECT_TRUE(w.MMBilgi->toPlainText().contains(fikstur(dosya) + QStringLiteral(" Excel dosyası başarıyla alındı ")));
        EXPECT_EQ(w.PCExcel->currentIndex(), 0);
        // Unmapped name: refused before anything is asked.
        w.BTNTumunuAktarClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Cari Unvan alanı eşleştirilmemiş. Cari Ünvanı  Excel tablonuzdaki alan "
                                                        "adı ile eşleştirip tekrar deneyin."));
        ASSERT_TRUE(w.AlanEsle("Unvan", QStringLiteral("Ünvan")));
        ASSERT_TRUE(w.AlanEsle("Adres1", QStringLiteral("Not")));
        ASSERT_TRUE(w.AlanEsle("ChKoduTXT", QStringLiteral("Kod")));
        ASSERT_TRUE(w.AlanEsle("BorcBakiye", QStringLiteral("Tutar")));
        aktar(w, 5);
        EXPECT_EQ(bakiyeler(), beklenen);
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 4);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Adres1 FROM Kx_1_1_ChKart WHERE ChKoduTXT='C001'")).toString(),
                  QStringLiteral("içinde -tırnak- ve ; var"));
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Aciklama='DEVİR BORÇ BAKİYESİ ' AND "
                                      "EvrakNo='DEVİR' AND HareketTurAdi='CARİ HESAP' AND OdemeSekli='AÇIK HESAP'")),
                  4);
        EXPECT_EQ(w.PCExcel->page(w.PCExcel->currentIndex()), w.TabCariListe);
        EXPECT_EQ(w.AdoCariListe->recordCount(), 4);
        EXPECT_EQ(w.LBLCariKayit->text(), QStringLiteral("Cari Hesap Kartı Sayisi:4"));
        const QString memo = w.MMBilgi->toPlainText();
        EXPECT_TRUE(memo.contains(QStringLiteral("Işık Gıda adlı Cari kartı açıldı.\nIşık Gıda İşlemi Tamamlandı")));

        // Again: every card is found and updated after the question.
        aktar(w, 5, [this] {
            for (int i = 0; i < 4; ++i)
                dialogs().answerYes(QStringLiteral("İsimli Cari Hesap Zaten Mevcut. Kaydı Güncellemek İster misiniz."));
        });
        EXPECT_EQ(dialogs().calls(vn::ui::DialogKind::YesNo).last().title, QStringLiteral("UYARI"));
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 4);
        EXPECT_TRUE(w.MMBilgi->toPlainText().contains(QStringLiteral("ÖZGÜR ŞEKERCİ Adlı Cari kartı güncellendi.")));
        // Each transfer writes its opening row.
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")), 8);
        if (isLocal() && QString::fromLatin1(dosya) == QLatin1String("genel.xlsx")) {
            w.PCExcel->setCurrentPage(w.TabIcerik);
            const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
            for (const auto& [sayfa, ad] : {std::pair{w.TabEslestirme, "excel-cari-eslestirme"}, {w.TabIcerik, "excel-cari-icerik"},
                                            {w.TabCariListe, "excel-cari-liste"}}) {
                w.PCExcel->setCurrentPage(sayfa);
                vn::test::processEvents(200);
                const QString yol = vn::test::screenshotPath(QLatin1String(ad) + (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
                EXPECT_TRUE((ekran ? w.screen()->grabWindow(w.winId()) : w.grab()).save(yol)) << yol.toStdString();
            }
        }
        w.BTNKapatClick();
    }
}

// The rows listed are the rows transferred: a search by code, then the
// same-card options "VEYA" and "VE", and a deleted card left alone.
TEST_P(FrmCariALExcelTest, SearchAndSameCardOptions)
{
    TFrmCariALExcel& w = ac(fikstur("genel.xlsx"));
    ASSERT_TRUE(w.AlanEsle("Unvan", QStringLiteral("Ünvan")));
    ASSERT_TRUE(w.AlanEsle("ChKoduTXT", QStringLiteral("Kod")));
    aktar(w, 5);
    ASSERT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 4);
    const int isik = sayi(QStringLiteral("SELECT CariID FROM Kx_1_1_ChKart WHERE ChKoduTXT='C002'"));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Unvan='Işık Gıda Eski' WHERE CariID=?"), {isik}));

    const auto ara = [&](const char* alan, const QString& metin) {
        w.CmbAramaAlani->setCurrentIndex(w.CmbAramaAlani->findText(QString::fromUtf8(alan)));
        w.EdtAranacak->setText(metin);
        w.BTNCariAraClick();
        return w.Satirlar().size();
    };
    EXPECT_EQ(ara("Kod", QStringLiteral("c002")), 1);
    EXPECT_EQ(w.LBLExcelKayit->text(), QStringLiteral("Excel Kayit Sayisi:1"));
    // "VE": name and code must both match; no card does, a new one is opened.
    w.SorguKesinlikAyarla(1);
    aktar(w, 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE ChKoduTXT='C002'")), 2);
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_ChKart WHERE ChKoduTXT='C002' AND CariID<>?"), {isik}));
    // "VEYA": the code finds the renamed card, which takes the sheet's name.
    w.SorguKesinlikAyarla(0);
    aktar(w, 1, [this] { dialogs().answerYes(QStringLiteral("Işık Gıda İsimli Cari Hesap Zaten Mevcut.")); });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {isik}).toString(),
              QStringLiteral("Işık Gıda"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE ChKoduTXT='C002'")), 1);

    // A deleted card of the name is left alone: a new card is opened.
    const int ozgur = sayi(QStringLiteral("SELECT CariID FROM Kx_1_1_ChKart WHERE ChKoduTXT='C003'"));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Silindi=1, Yetkili='eski' WHERE CariID=?"), {ozgur}));
    EXPECT_EQ(ara("Ünvan", QStringLiteral("özgür")), 1);
    // The other rows, but not the empty one.
    w.CBAramaHaric->setChecked(true);
    EXPECT_EQ(ara("Ünvan", QStringLiteral("özgür")), 3);
    w.CBAramaHaric->setChecked(false);
    EXPECT_EQ(ara("Ünvan", QStringLiteral("özgür")), 1);
    ASSERT_TRUE(w.AlanEsle("Yetkili", QStringLiteral("Not")));
    aktar(w, 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE Unvan='ÖZGÜR ŞEKERCİ'")), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Yetkili FROM Kx_1_1_ChKart WHERE CariID=?"), {ozgur}).toString(),
              QStringLiteral("eski"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM Kx_1_1_ChKart WHERE CariID=?"), {ozgur}), 1);

    // Ask before each row: a "No" skips it before anything is looked up.
    w.CbAktarOnay->setChecked(true);
    EXPECT_EQ(ara("Kod", QStringLiteral("C005")), 1);
    aktar(w, 1, [this] {
        dialogs().answerNo(QStringLiteral("Satır\niki satır İsimli Kaydı Cari Hasap Kartlarına Aktarmak İstiyor musunuz?"));
    });
    EXPECT_EQ(dialogs().last().title, QString());
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE ExceldenGeldi=1")), 5);
}

// Amounts as a sheet brings them: text in Turkish and other notations, a
// number cell, an unreadable text (a zero row and a line naming the row),
// an empty cell; the credit column beside the debit column.
TEST_P(FrmCariALExcelTest, AmountNotations)
{
    const QString dosya = tempPath(QStringLiteral("tutarlar.xlsx"));
    {
        vn::sys::XlsxWriter x(dosya);
        ASSERT_TRUE(x.addSheet(QStringLiteral("Bakiyeler")));
        x.writeRow(0, {QStringLiteral("Ad"), QStringLiteral("Borç"), QStringLiteral("Alacak")});
        const QVariantList satirlar[] = {
            {QStringLiteral("A"), QStringLiteral("1.234,56"), QVariant()},
            {QStringLiteral("B"), QStringLiteral("1234.5"), QVariant()},
            {QStringLiteral("C"), QStringLiteral("12.345"), QVariant()},
            {QStringLiteral("D"), 1234.5, QVariant()},
            {QStringLiteral("E"), QStringLiteral("abc"), QVariant()},
            {QStringLiteral("F"), QVariant(), QVariant()},
            {QStringLiteral("G"), QVariant(), QStringLiteral("2.000,25")},
        };
        for (int i = 0; i < 7; ++i)
            x.writeRow(i + 1, satirlar[i]);
        ASSERT_TRUE(x.close()) << x.errorString().toStdString();
    }
    TFrmCariALExcel& w = ac(dosya);
    ASSERT_TRUE(w.AlanEsle("Unvan", QStringLiteral("Ad")));
    ASSERT_TRUE(w.AlanEsle("BorcBakiye", QStringLiteral("Borç")));
    ASSERT_TRUE(w.AlanEsle("AlacakBakiye", QStringLiteral("Alacak")));
    aktar(w, 7);
    const QMap<QString, double> beklenen{{QStringLiteral("A"), 1234.56}, {QStringLiteral("B"), 1234.5},
                                         {QStringLiteral("C"), 12345},   {QStringLiteral("D"), 1234.5},
                                         {QStringLiteral("E"), 0},       {QStringLiteral("F"), 0},
                                         {QStringLiteral("G"), -2000.25}};
    const QMap<QString, double> b = bakiyeler();
    ASSERT_EQ(b.keys(), beklenen.keys());
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
        EXPECT_NEAR(b.value(it.key()), it.value(), 1e-9) << it.key().toStdString();
    // Both columns mapped: two rows per card, also when empty or unreadable.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")), 14);
    EXPECT_EQ(sayi(QStringLiteral("SELECT IslemKodu FROM Kx_1_1_CariHareket WHERE Alacak>0")), 1);
    EXPECT_TRUE(w.MMBilgi->toPlainText().contains(
        QStringLiteral("Satır 6 (E): \"abc\" tutar olarak okunamadı; borç bakiyesi 0 yazıldı.")))
        << w.MMBilgi->toPlainText().toStdString();
    EXPECT_EQ(w.MMBilgi->toPlainText().count(QStringLiteral("okunamadı")), 1);
}

// A row the database refuses takes its card back with it; the next rows go on.
TEST_P(FrmCariALExcelTest, RefusedRowLeavesNothingHalfWritten)
{
    refuseInserts(QStringLiteral("Kx_1_1_CariHareket"), QStringLiteral("Borc"), QStringLiteral("1000000"));
    TFrmCariALExcel& w = ac(fikstur("genel.xlsx"));
    ASSERT_TRUE(w.AlanEsle("Unvan", QStringLiteral("Ünvan")));
    ASSERT_TRUE(w.AlanEsle("BorcBakiye", QStringLiteral("Tutar")));
    aktar(w, 5);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE Unvan='ÖZGÜR ŞEKERCİ'")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 3);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")), 3);
    EXPECT_TRUE(w.MMBilgi->toPlainText().contains(QStringLiteral("ÖZGÜR ŞEKERCİ aktarılamadı: ")));
    EXPECT_TRUE(w.MMBilgi->toPlainText().contains(QStringLiteral("Satır iki satır adlı Cari kartı açıldı.")));
}

// A read-only right keeps the window shut; nothing without a sheet.
TEST_P(FrmCariALExcelTest, ReadOnlyRightAndNoSheet)
{
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, 'ScrYetkiCari', 'SALTOKUNUR')"),
                          {kullanici}));
    EXPECT_FALSE(MenuKomutlari::Calistir(QStringLiteral("MCAriExcelAl")));
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    ASSERT_TRUE(FrmCariALExcel);
    FrmCariALExcel->BTNTumunuAktarClick();
    EXPECT_EQ(dialogs().count(), 2);
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));

    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE UserYetki SET DegerTXT='ACIK' WHERE UserID=?"), {kullanici}));
    TFrmCariALExcel& w = ac(tempPath(QStringLiteral("yok.xls")));
    EXPECT_TRUE(dialogs().last().text.startsWith(QStringLiteral("Excel dosyası açılamadı:"))) << dialogs().last().text.toStdString();
    EXPECT_FALSE(w.Sayfa());
    w.BTNTumunuAktarClick();
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Excel Tablosu Açılamadı."));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 0);
}

VN_DB_TEST_SUITE(FrmCariALExcelTest);

}  // namespace
