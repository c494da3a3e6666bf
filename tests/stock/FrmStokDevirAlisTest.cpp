// The opening stock: one opening account created on the first save and
// reused, the card's VAT-included purchase price on the line, No writes
// nothing, the row in the chosen warehouse; the card dialog's hook.
#include "StokFixture.h"

#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokDevirAlis.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/StokKurulum.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>

namespace {

using vn::ui::ModalRunner;

// Plays the opening-stock purchase window against a test database and reads back the rows it
// leaves in Kx_1_1_CariHareket and Kx_1_1_ChKart. SetUp stores two warehouses and one card, whose
// ids the tests share. A test hands its steps to ac, which runs them as a script inside the
// window's modal run; answers to the questions have to be queued before that run, and the database
// is checked after it. The last cases cover the hook of the card dialog, ids without a card, and a
// picture.
class FrmStokDevirAlisTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this override, so without the
        // return the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        merkez = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MERKEZ DEPO")}});
        sube = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE")}});
        // The price is flagged as VAT-included at a rate of 20. A window that took the tax off
        // would show 12.5 / 1.2 = 10.42 on the line instead of 12.5.
        kart = stok(QStringLiteral("ÇİVİ 5 CM"), {{QStringLiteral("AlisFiyat1"), 12.5},
                                                   {QStringLiteral("KdvDahilAlisFiyat"), true},
                                                   {QStringLiteral("KDVOran"), 20},
                                                   {QStringLiteral("StokBirim"), QStringLiteral("Kutu")}});
    }
    // Opens the window for the card and plays it.
    void ac(const std::function<void(TFrmStokDevirAlis&)>& oyna)
    {
        ModalRunner::script(QStringLiteral("TFrmStokDevirAlis"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmStokDevirAlis&>(f));
            // Closing with cancel loses nothing: a save has already been done by BTNKaydetClick
            // inside the script.
            return vn::ui::mrCancel;
        });
        FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(kart, 0, sdaDuzelt);
        ModalRunner::removeScript(QStringLiteral("TFrmStokDevirAlis"));
    }
    int sayi(const QString& sql)
    {
        // No result row gives -1, so a query that fails cannot pass for a count of 0.
        QSqlQuery q = db().query(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    int devirHesaplari()
    {
        return sayi(QStringLiteral("Select Count(*) from Kx_1_1_ChKart Where DevirCariHesabi=1 and Unvan='DEVİR CARİ HESAP'"));
    }
    int satirlar() { return sayi(QStringLiteral("Select Count(*) from Kx_1_1_CariHareket")); }
    int merkez = 0, sube = 0, kart = 0;
};

// %1 takes the quantity, so arg(4) gives a question whose second line is "4 Kutu".
const QString kSoru = QStringLiteral("ÇİVİ 5 CM\n%1 Kutu\nDevir stok girişi yapmak istiyormusunuz.");

TEST_P(FrmStokDevirAlisTest, NoWritesNothingYesCreatesTheAccountOnceAndReusesIt)
{
    auto& dlg = vn::test::dialogs();
    // The script leaves the quantity alone in this pass, so the question is expected with 1.
    dlg.answerNo(kSoru.arg(1));
    ac([&](TFrmStokDevirAlis& f) {
        EXPECT_DOUBLE_EQ(f.AdoHareket->field(QStringLiteral("BFiyat")).asFloat(), 12.5);
        EXPECT_TRUE(f.AdoHareket->field(QStringLiteral("KdvDahil")).asBoolean());
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("DepoID")).asInteger(), merkez);
        f.BTNKaydetClick();
    });
    // After No there must be no account either: it comes with the first real save, not with
    // opening the window.
    EXPECT_EQ(devirHesaplari(), 0);
    EXPECT_EQ(satirlar(), 0);

    // The first pass stores 4 in the second warehouse, the other stores 2 in the default one. Two
    // saves are needed to see the account reused.
    for (int tur = 0; tur < 2; ++tur) {
        dlg.answerYes(kSoru.arg(tur == 0 ? 4 : 2));
        ac([&](TFrmStokDevirAlis& f) {
            f.EdtMiktar->setValue(tur == 0 ? 4 : 2);
            if (tur == 0) {
                f.CmbDepo->setCurrentIndex(1);
                // QComboBox does not send activated when the index is set from code, so the signal
                // is sent by hand as a user's choice would.
                emit f.CmbDepo->activated(1);
            }
            f.BTNKaydetClick();
        });
        EXPECT_TRUE(dlg.shown(QStringLiteral("Devir hareketi kaydedildi.")));
    }
    EXPECT_EQ(devirHesaplari(), 1);
    // The two tables are joined without a condition. That works because exactly one opening
    // account was just counted, so each movement comes back once.
    QSqlQuery q = db().query(QStringLiteral(
        "Select H.CariID, K.CariID, H.DepoID, H.DepoAdi, H.GirenStokMik, H.Alacak, H.BFiyat, H.KdvDahil, H.EvrakNo, "
        "H.IslemTuru, H.Aciklama From Kx_1_1_CariHareket H, Kx_1_1_ChKart K Where K.DevirCariHesabi=1 Order by "
        "H.CariHareketID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), q.value(1).toInt());
    EXPECT_EQ(q.value(2).toInt(), sube);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ŞUBE"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 4);
    EXPECT_NEAR(q.value(5).toDouble(), 50, 1e-9);  // 4 x 12.5, VAT included
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 12.5);
    EXPECT_TRUE(q.value(7).toBool());
    EXPECT_FALSE(q.value(8).toString().isEmpty());
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("MAL ALIŞ (A)"));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("DEVİR ALIŞI"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), q.value(1).toInt());
    EXPECT_EQ(q.value(2).toInt(), merkez);
    EXPECT_FALSE(q.next());
}

TEST_P(FrmStokDevirAlisTest, CardDialogHookAndNoCard)
{
    StokKur();
    ASSERT_TRUE(static_cast<bool>(TFrmStokKartEkleDuzelt::DevirStokAlis));
    bool acildi = false;
    ModalRunner::script(QStringLiteral("TFrmStokDevirAlis"), [&](vn::ui::Form&) {
        acildi = true;
        return vn::ui::mrCancel;
    });
    // Neither 0 nor 99999 is the id of a card, so the script, which would set acildi, must not
    // run.
    FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(0, 0, sdaDuzelt);
    FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(99999, 0, sdaDuzelt);
    EXPECT_FALSE(acildi);
    // The flag was still false just before, so turning true here shows that the hook itself opened
    // the window.
    TFrmStokKartEkleDuzelt::DevirStokAlis(kart);
    EXPECT_TRUE(acildi);
    ModalRunner::removeScript(QStringLiteral("TFrmStokDevirAlis"));
    EXPECT_EQ(satirlar(), 0);
}

TEST_P(FrmStokDevirAlisTest, Screenshot)
{
    // The suite runs once per database, and only the local run takes the picture.
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    ac([&](TFrmStokDevirAlis& f) {
        f.EdtMiktar->setValue(24);
        vn::test::showActive(&f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("stok-devir-alis.png"))));
    });
}

VN_DB_TEST_SUITE(FrmStokDevirAlisTest);

}  // namespace
