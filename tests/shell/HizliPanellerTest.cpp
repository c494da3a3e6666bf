// The home quick panels on both engines: their places with and without the
// ini file, a drag kept only through the exit command, the account panel's
// balances, the stock panel's prices, status and amount, and closing a panel
// for good.
#include "accounts/CariKartSecFixture.h"

#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/sys/IniFile.h"
#include "shell/FrmBildirim.h"
#include "shell/HizliBulKurali.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The panels are tested on a plain widget in place of the main window. yerlestir() plays a start
// of the program and yeniCalisma() a restart, while the ini file and the stored settings carry
// over between the two.
class HizliPanellerTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The path is set before any panel is placed, so positions are read from and written to
        // this test's own file.
        Klasor().AnaAyarIniYolu = tempPath(QStringLiteral("ini/FAnaAyarlar.ini"));
        // The settings object is reached through a global function and tests below change it, so
        // the starting values are set each time.
        ProgramAyari().CBHomeStokBulGoster = true;
        ProgramAyari().CBHomeCariBulGoster = true;
        ProgramAyari().CBHomeStokBulFiyatGoster = 0;
        ana = std::make_unique<QWidget>();
        ana->resize(1000, 800);
    }
    void TearDown() override
    {
        // The panels live on the stand-in main window.
        ana.reset();
        CariKartSecTest::TearDown();
    }
    // What the main window does after login, in its order: the settings
    // first, then the panels moved and placed.
    TfrmBildirim* yerlestir()
    {
        TfrmBildirim* b = FormGetir(frmBildirim);
        b->BTNAyarlarUygula();
        b->PanelleriTasi(ana.get());
        b->BTNFormdaYerlestir();
        return b;
    }
    // A new run: the host window made again, the panels on a new main window.
    TfrmBildirim* yeniCalisma()
    {
        // Widgets placed on the old main window are deleted with it, so a pointer taken before
        // this call must not be used again. Callers assign the returned one.
        FormlariKaldir();
        ana = std::make_unique<QWidget>();
        ana->resize(1000, 800);
        return yerlestir();
    }
    int stok(const QVariantMap& alanlar) { return ekle(QStringLiteral("Kx_1_1_StokKart"), alanlar); }
    // Each call adds a movement and clears none. The quantity on hand is the running sum of giren
    // less cikan.
    void stokHareketi(int stokID, double giren, double cikan)
    {
        ekle(QStringLiteral("Kx_1_1_CariHareket"), {{QStringLiteral("StokID"), stokID}, {QStringLiteral("HareketTurKodu"), 1},
                                                    {QStringLiteral("GirenStokMik"), giren},
                                                    {QStringLiteral("CikanStokMik"), cikan}});
    }
    // After PanelleriTasi() the panels are children of this widget, and Qt deletes them together
    // with it.
    std::unique_ptr<QWidget> ana;
};

}  // namespace

TEST_P(HizliPanellerTest, PlacedWithAndWithoutTheIniAndADragKeptOnlyByTheExitCommand)
{
    TfrmBildirim* b = yerlestir();
    EXPECT_EQ(b->PNLCariBul->parentWidget(), ana.get());
    EXPECT_EQ(b->PNLStokBul->y(), 225);
    EXPECT_EQ(b->PNLCariBul->y(), 225 + b->PNLStokBul->height() + 10);
    EXPECT_EQ(b->PNLCariBul->x(), b->PNLStokBul->x());
    EXPECT_EQ(b->PNLCariBul->height(), 250) << "100 grows to 250";
    EXPECT_FALSE(b->pnlKasaBankaDurum1->isVisibleTo(ana.get()));

    // Dragged by its caption; not stored: the next run puts it back.
    ana->show();
    // Nothing has written the ini file yet, so this is the default place, the one the next run
    // must come back to.
    const QPoint bas = b->PNLStokBul->pos();
    QTest::mousePress(b->LblStokBaslik, Qt::LeftButton, {}, QPoint(10, 5));
    // The event is built by hand to state that the left button is held during the move. From the
    // press at (10, 5) to (60, 45) is a shift of (50, 40), which the panel must follow.
    QMouseEvent hareket(QEvent::MouseMove, QPointF(60, 45), b->LblStokBaslik->mapToGlobal(QPointF(60, 45)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b->LblStokBaslik, &hareket);
    QTest::mouseRelease(b->LblStokBaslik, Qt::LeftButton, {}, QPoint(60, 45));
    EXPECT_EQ(b->PNLStokBul->pos(), bas + QPoint(50, 40));
    b = yeniCalisma();
    EXPECT_EQ(b->PNLStokBul->pos(), bas);

    // Moved and left by the exit command: the next run restores it.
    b->PNLStokBul->move(400, 120);
    b->PNLCariBul->move(410, 500);
    b->iniKaydet();
    // Opened anew on the same path, so the values come from the file and not from the window. The
    // fallback of 0 differs from 400 and 500, so a missing key fails.
    vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    EXPECT_EQ(ini.readInteger(QStringLiteral("FrmAnaForm"), QStringLiteral("PNLStokBul_Left"), 0), 400);
    EXPECT_EQ(ini.readInteger(QStringLiteral("FrmAnaForm"), QStringLiteral("PNLCariBul_Top"), 0), 500);
    b = yeniCalisma();
    EXPECT_EQ(b->PNLStokBul->pos(), QPoint(400, 120));
    EXPECT_EQ(b->PNLCariBul->pos(), QPoint(410, 500));
}

TEST_P(HizliPanellerTest, TheAccountPanelShowsTheBalancesOfTheCardFound)
{
    const int cari = kart(QStringLiteral("ÖZTÜRK İNŞAAT"), {{QStringLiteral("ChKoduTXT"), QStringLiteral("OZ-7")}});
    // 150 debit less 50 credit leaves 100 on the debit side, so the panel must show 100,00 and
    // 0,00 and not 150,00 and 50,00.
    hareket(cari, 150, 50);
    kart(QStringLiteral("AKIN GIDA"));
    // The retail flag keeps this card out: the search for its exact name below has to find
    // nothing.
    kart(QStringLiteral("PERAKENDE"), {{QStringLiteral("PerakendeCari"), true}});
    TfrmBildirim* b = yerlestir();
    auto& dlg = vn::test::dialogs();

    struct Durum {
        // Index in the search type box. With 0 a part of the name is enough, and small "türk"
        // finds "ÖZTÜRK"; with 1 the start of the code does; with 2 AKIN GIDA comes up although
        // the text fits no card.
        int tur;
        const char* metin;
        const char* unvan;  // empty: none found
    } durumlar[] = {
        {0, "türk", "ÖZTÜRK İNŞAAT"}, {1, "OZ-", "ÖZTÜRK İNŞAAT"}, {2, "ne yazılsa", "AKIN GIDA"}, {0, "YOK BÖYLE", ""},
        {0, "PERAKENDE", ""},
    };
    for (const Durum& d : durumlar) {
        // Without this a "not found" message from an earlier case would still count as shown in a
        // later one that finds its card.
        dlg.reset();
        b->CBCariAramaTuru->setCurrentIndex(d.tur);
        b->edtCariBul->setText(QString::fromUtf8(d.metin));
        b->BTNCariBulClick();
        EXPECT_EQ(b->LblUnvan->text(), QString::fromUtf8(d.unvan)) << d.metin;
        // An empty string starts with its terminating zero, so this is false for the cases that
        // expect no card.
        const bool bulundu = *d.unvan != 0;
        EXPECT_EQ(b->PNLCariBul->height(), bulundu ? 190 : 100) << d.metin;
        EXPECT_EQ(dlg.shown(QStringLiteral("Aranan kriterde cari hesap yok.")), !bulundu) << d.metin;
    }
    // Relies on the last case of the table finding nothing; a case that finds a card must not be
    // added after it.
    EXPECT_EQ(dlg.last().title, QStringLiteral("CARİ BULUNAMADI"));
    b->CBCariAramaTuru->setCurrentIndex(0);
    b->edtCariBul->setText(QStringLiteral("ÖZTÜRK"));
    b->BTNCariBulClick();
    // The debit and credit balances, not the sums of debits and credits.
    EXPECT_EQ(b->LblBorcToplami->text(), QStringLiteral("100,00"));
    EXPECT_EQ(b->LblAlacakToplami->text(), QStringLiteral("0,00"));
    EXPECT_EQ(b->LblBakiyeDurum->text(), QStringLiteral("BORÇLU"));
}

TEST_P(HizliPanellerTest, TheStockPanelsPricesStatusAndAmount)
{
    // The three prices are picked to give different amounts: 100 plus 20% VAT is 120, the retail
    // 50 already includes VAT, and the purchase price is 30.
    const int kalem = stok({{QStringLiteral("StokAdi"), QStringLiteral("ÇİVİ 5 CM")}, {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                            {QStringLiteral("StokBirim"), QStringLiteral("KUTU")}, {QStringLiteral("SatisFiyat1"), 100.0},
                            {QStringLiteral("KDVOran"), 20.0}, {QStringLiteral("SatisFiyatPerakende"), 50.0},
                            {QStringLiteral("KDVDahilPerkSatisFiyat"), 1}, {QStringLiteral("AlisFiyat1"), 30.0}});
    // Has the same barcode as the item, so the search for "869" would give two records if cards
    // with StokTurKodu 1 were let in.
    stok({{QStringLiteral("StokAdi"), QStringLiteral("ÇİVİ HİZMETİ")}, {QStringLiteral("Barkod"), QStringLiteral("8690001")},
          {QStringLiteral("StokTurKodu"), 1}});
    TfrmBildirim* b = yerlestir();
    // On hand 5, 0 and -2: only a quantity above 0 is in stock.
    const struct {
        double giren, cikan;
        const char* durum;
    } stoklar[] = {{5, 0, "KUTU stoklarda mevcut"}, {0, 5, "Stokta yok"}, {0, 2, "Stokta yok"}};
    for (const auto& s : stoklar) {
        // Movements add up from round to round: 5, then 5 - 5 = 0, then 0 - 2 = -2. The order of
        // the table therefore matters.
        stokHareketi(kalem, s.giren, s.cikan);
        b->EdtStokAraBulTXT->setText(QStringLiteral("869"));
        b->BTNStokBulClick();
        EXPECT_EQ(b->LblStokAdi->text(), QStringLiteral("ÇİVİ 5 CM"));
        EXPECT_EQ(b->LblStokDurum->text(), QLatin1String(s.durum)) << s.giren << " " << s.cikan;
        EXPECT_EQ(b->AdoStokBul->recordCount(), 1) << "no service cards";
    }
    EXPECT_EQ(b->PNLStokBul->height(), 250);
    // The sale price with VAT added, the retail price that includes it.
    EXPECT_EQ(b->LblSatisF->text(), QStringLiteral("120,00"));
    EXPECT_EQ(b->LblPerkSF->text(), QStringLiteral("50,00"));
    // The setting picks the price behind the amount. For a quantity of 2 that is 2 x 120 = 240, 2
    // x 50 = 100 and 2 x 30 = 60; choice 3 uses no price and leaves the amount empty.
    const struct {
        int secim;
        const char* tutar;
    } secimler[] = {{0, "240,00"}, {1, "100,00"}, {2, "60,00"}, {3, ""}};
    b->EdtMiktar->setText(QStringLiteral("2"));
    for (const auto& s : secimler) {
        ProgramAyari().CBHomeStokBulFiyatGoster = s.secim;
        // Applied again after each change, so that the price rows and the amount go by the same
        // choice.
        b->BTNAyarlarUygula();
        b->BTNHesapla->click();
        EXPECT_EQ(b->LblTutar->text(), QLatin1String(s.tutar)) << s.secim;
        // isVisibleTo() tells whether the row would show once the panel does. The main window has
        // not been shown at this point, so isVisible() would be false for every row.
        EXPECT_EQ(b->SatirSatisF->isVisibleTo(b->PNLStokBul), s.secim == 0);
        EXPECT_EQ(b->SatirPerkSF->isVisibleTo(b->PNLStokBul), s.secim == 1);
        EXPECT_EQ(b->SatirAlisF->isVisibleTo(b->PNLStokBul), s.secim == 2);
    }
    // Nothing to find: the panel shrinks and the query closes.
    b->EdtStokAraBulTXT->clear();
    b->BTNStokBulClick();
    EXPECT_EQ(b->PNLStokBul->height(), 100);
    EXPECT_FALSE(b->AdoStokBul->isOpen());
    // A picture of both filled panels, taken on the local engine only. Its content is not
    // compared; the check is that it could be saved.
    if (isLocal()) {
        b->EdtStokAraBulTXT->setText(QStringLiteral("ÇİVİ"));
        b->CBStokAramaTuru->setCurrentIndex(1);
        ProgramAyari().CBHomeStokBulFiyatGoster = 0;
        b->BTNAyarlarUygula();
        b->BTNStokBulClick();
        b->BTNHesapla->click();
        b->edtCariBul->setText(QStringLiteral("a"));
        b->CBCariAramaTuru->setCurrentIndex(2);
        kart(QStringLiteral("ANADOLU TİCARET"));
        b->BTNCariBulClick();
        b->PNLStokBul->move(20, 20);
        b->PNLCariBul->move(340, 20);
        ana->resize(680, 300);
        ana->show();
        // Lets pending layout and paint events run before the window is grabbed.
        vn::test::processEvents(20);
        EXPECT_TRUE(ana->grab().save(vn::test::screenshotPath(QStringLiteral("hizli-paneller.png"))));
    }
}

TEST_P(HizliPanellerTest, ClosingAPanelUnticksItsSettingForLaterRuns)
{
    TfrmBildirim* b = yerlestir();
    EXPECT_TRUE(b->PNLStokBul->isVisibleTo(ana.get()));
    b->BTNStokKapat->click();
    EXPECT_FALSE(b->PNLStokBul->isVisibleTo(ana.get()));
    EXPECT_FALSE(ProgramAyari().CBHomeStokBulGoster);
    // Yukle() reads the stored settings afresh, so this shows that closing the panel saved the
    // change and did not only alter the object in memory. The other panel's setting must stay as
    // it was.
    EXPECT_FALSE(TProgramAyarlari::Yukle().CBHomeStokBulGoster);
    EXPECT_TRUE(TProgramAyarlari::Yukle().CBHomeCariBulGoster);
    b = yeniCalisma();
    EXPECT_FALSE(b->PNLStokBul->isVisibleTo(ana.get()));
    EXPECT_TRUE(b->PNLCariBul->isVisibleTo(ana.get()));
}

// The status text and the amount as a table.
TEST(HizliBulKurali, StatusAndAmount)
{
    EXPECT_EQ(StokDurumuMetni(QStringLiteral("ADET"), 5), QStringLiteral("ADET stoklarda mevcut"));
    // NaN compares false with everything, so it counts as out of stock only if the rule asks for
    // "above 0"; a test for "0 or less" would let it through.
    for (double kalan : {0.0, -2.0, std::nan("")})
        EXPECT_EQ(StokDurumuMetni(QStringLiteral("ADET"), kalan), QStringLiteral("Stokta yok")) << kalan;
    // Quantity, choice, then the three prices: choice 0 gives 3 x 10, choice 1 gives 3 x 20 and
    // choice 2 gives 3 x 30.
    EXPECT_EQ(HizliSatisTutari(3, 0, 10, 20, 30), 30.0);
    EXPECT_EQ(HizliSatisTutari(3, 1, 10, 20, 30), 60.0);
    EXPECT_EQ(HizliSatisTutari(3, 2, 10, 20, 30), 90.0);
    // A choice without a price and a quantity that is not finite both give no amount.
    EXPECT_FALSE(HizliSatisTutari(3, 3, 10, 20, 30));
    EXPECT_FALSE(HizliSatisTutari(std::numeric_limits<double>::infinity(), 0, 10, 20, 30));
}

VN_DB_TEST_SUITE(HizliPanellerTest);
