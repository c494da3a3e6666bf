// The invoice window on both engines, driven as a user would: choose the
// account, scan a barcode, read the sums, close; open again for editing and
// read only.
#include "documents/FrmFaturaGiris.h"

#include "core/AktifOturum.h"
#include "core/FormGetir.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

class FrmFaturaGirisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        kullanici = db().lastInsertId().toInt();
        AktifOturum->fnkBulAktifSirketDonem(1, 1);
        AktifOturum->fnkBulAktifUser(kullanici);
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")}});
        stok = ekleSatir(QStringLiteral("Kx_1_1_StokKart"),
                         {{QStringLiteral("StokAdi"), QStringLiteral("Çay Bardağı")},
                          {QStringLiteral("StokKoduTXT"), QStringLiteral("ÇB-1")},
                          {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                          {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                          {QStringLiteral("SatisFiyat1"), 59},
                          {QStringLiteral("KdvOran"), 18}});
        // The account picker chooses the test's card.
        Servis::FrmCariKartSecGoster = [this] {
            secilen.close();
            secilen.setSql(QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(cari));
            secilen.setConnection(&db());
            secilen.open();
            TCariKartSecimi s;
            s.CBCariSecimOK = true;
            s.ADOCariSec = &secilen;
            return s;
        };
    }
    void TearDown() override
    {
        Servis::FrmCariKartSecGoster = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    void oyna(std::function<void(TFrmFaturaGiris&)> f)
    {
        ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmFaturaGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }

    vn::db::Dataset secilen;
    int kullanici = 0, cari = 0, stok = 0;
};

TEST_P(FrmFaturaGirisTest, SaleByBarcodeThenOpenedAgain)
{
    int fatura = 0;
    oyna([&](TFrmFaturaGiris& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("FATURA GİRİŞİ"));
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("SATIŞ FATURASI"));
        // Nothing to do before the account.
        EXPECT_FALSE(w.BTNEkle->isEnabled());
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        w.BTNCariSecDegistir->click();
        EXPECT_TRUE(w.BTNEkle->isEnabled());
        fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        w.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura başarıyla kaydedildi!")));
        w.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(2 * 59 * 1.18, 'f', 2));
        w.resize(1100, 500);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("fatura_giris.png"))));
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    ASSERT_GT(fatura, 0);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select Borc From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura})
                         .toDouble(),
                     2 * 59 * 1.18);
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=? and StokID=? and "
                                   "CikanStokMik=1"),
                    {fatura, stok})
                  .toInt(),
              2);

    // Opened again to edit, then read only: the lines are there; read only writes nothing.
    for (TFaturaIslemYap mod : {FIYDuzelt, FIYSaltOkunur}) {
        oyna([&](TFrmFaturaGiris& w) {
            EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 2);
            EXPECT_EQ(w.EdtCariSec->isEnabled(), mod == FIYDuzelt);
            EXPECT_EQ(w.BTNKaydet->isEnabled(), mod == FIYDuzelt);
            EXPECT_EQ(w.DBGCxStokHareket->mode(),
                      mod == FIYDuzelt ? vn::ui::GridEditMode::EditAppend : vn::ui::GridEditMode::ReadOnly);
        });
        ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Tutar=1 Where CariHareketID=?"), {fatura}));
        FormGetir(FrmFaturaGiris)->FaturaIslemler(fatura, 0, mod);
        EXPECT_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura})
                          .toDouble() == 1,
                  mod == FIYSaltOkunur);
    }
}

TEST_P(FrmFaturaGirisTest, ClosingWithoutAccountWritesNothing)
{
    oyna([](TFrmFaturaGiris& w) { w.EdtEvrakNo->setFocus(); });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 1, FIYYeniFatura);
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket")).toInt(), 0);
}

TEST_P(FrmFaturaGirisTest, LeavingTheNumberBoxClearsATakenSalesNumber)
{
    ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
              {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("FaturaTurID"), 0}, {QStringLiteral("IslemKodu"), 0},
               {QStringLiteral("CariID"), cari}, {QStringLiteral("EvrakNo"), QStringLiteral("S-1")}});
    for (int yon : {0, 1}) {
        SCOPED_TRACE(yon);
        oyna([yon](TFrmFaturaGiris& w) {
            QTest::keyClicks(w.EdtEvrakNo, QStringLiteral("S-1"));
            emit w.EdtEvrakNo->editingFinished();
            // Purchase invoices are never checked.
            EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("EvrakNo")).asString(),
                      yon == 0 ? QString() : QStringLiteral("S-1"));
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, yon, FIYYeniFatura);
    }
    EXPECT_EQ(vn::test::dialogs().texts().count(QStringLiteral("S-1 nolu Fatura Zaten Mevcut")), 1);
}

VN_DB_TEST_SUITE(FrmFaturaGirisTest);

}  // namespace
