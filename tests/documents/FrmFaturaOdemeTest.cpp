// The payment window's papers commands and closing on both engines: a paper
// kept in its delete window stays linked, a deleted one is unlinked,
// " KALDIR " unlinks without deleting, the picker's link counts, and an
// overpaid document asks before closing (No keeps the window open).
#include "documents/FrmFaturaOdeme.h"

#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vn::ui::ModalRunner;

const QString kFoHareket = QStringLiteral("Kx_1_1_CariHareket");

// The invoice of 177 starts with a cheque of 100 and a note of 50 linked to it, so 150 is paid.
// The first test moves that amount to 100, 0 and then 200, each step building on the one before.
class FrmFaturaOdemeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                  {{QStringLiteral("KasaBankaTuru"), 1}, {QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("GÜLŞEN ÖZ")}});
        fatura = ekleSatir(kFoHareket, {{QStringLiteral("CariID"), cari},
                                        {QStringLiteral("HareketTurKodu"), 2},
                                        {QStringLiteral("IslemTuru"), QStringLiteral("SATIŞ FATURASI")},
                                        {QStringLiteral("EvrakNo"), QStringLiteral("F-7")},
                                        {QStringLiteral("Tutar"), 177.0}});
        // Kind 5 is the cheque and 4 the note. Both need the account and the invoice stored first,
        // as evrak writes their ids.
        cek = evrak(5, 100, fatura);
        senet = evrak(4, 50, fatura);
    }
    void TearDown() override
    {
        // These services are global, and the functions a test puts there refer to its locals,
        // which are gone by now.
        Servis::FnkSenetIslem = nullptr;
        Servis::FnkCekIslemForm = nullptr;
        Servis::fnkCekSenetSecim = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Stores a paper and links it through OdemeYapilanHareketID to the document it pays. The due
    // date in March is the source of the month text MART expected later.
    int evrak(int tur, double tutar, int odedigi)
    {
        return ekleSatir(kFoHareket, {{QStringLiteral("CariID"), cari},
                                      {QStringLiteral("HareketTurKodu"), tur},
                                      {QStringLiteral("IslemKodu"), 1},
                                      {QStringLiteral("Tutar"), tutar},
                                      {QStringLiteral("Alacak"), tutar},
                                      {QStringLiteral("VadeTarihi"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                                      {QStringLiteral("OdemeYapilanHareketID"), odedigi}});
    }
    // Reads the stored value, independent of what the window has loaded. alan becomes part of the
    // SQL text, since a column name cannot be bound like the id.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QLatin1String(alan) + QStringLiteral(" From ") + kFoHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    int cari = 0, fatura = 0, cek = 0, senet = 0;
};

TEST_P(FrmFaturaOdemeTest, PapersCommandsAndTheOverpaymentQuestion)
{
    auto& dlg = vn::test::dialogs();
    QList<int> silmeIstenen;
    bool gercektenSil = false;
    // Plays the paper's own window. It returns false whether the paper was kept or marked deleted,
    // so the payment window has to learn the outcome from the stored row and not from the result.
    Servis::FnkSenetIslem = [&](int id, int, int islem) {
        EXPECT_EQ(islem, 3);  // delete mode
        silmeIstenen << id;
        if (gercektenSil)
            db().exec(QStringLiteral("Update ") + kFoHareket + QStringLiteral(" Set Silindi=1 Where CariHareketID=?"), {id});
        return false;
    };
    int yeni = 0;
    // Plays the picker: it stores a cheque of 200 already linked to the invoice and returns 0. The
    // window must count the cheque in spite of that 0.
    Servis::fnkCekSenetSecim = [&](int CariID, int, int FaturaID) {
        EXPECT_EQ(CariID, cari);
        yeni = evrak(5, 200, FaturaID);
        return 0;
    };
    // The checks run inside FnFatOdemeYap further down, which returns after this script has ended
    // the modal window.
    ModalRunner::script(QStringLiteral("TFrmFaturaOdeme"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmFaturaOdeme&>(f);
        EXPECT_EQ(w.LblOdenenTutar->text(), QStringLiteral("150,00"));
        EXPECT_EQ(w.Odeme.adoCekSenetList.field(QStringLiteral("HSBTaksitAyTXT")).asString(), QStringLiteral("MART"));
        // The prepared payment is dropped by the panel's "KAPAT".
        EXPECT_FALSE(w.PNLOdemeEkle->isHidden());
        w.BTNPanelKapat->click();
        EXPECT_TRUE(w.PNLOdemeEkle->isHidden());
        EXPECT_EQ(w.Odeme.AdoKasaHarEKLE.recordCount(), 0);

        w.PageControl1->setCurrentWidget(w.TabCekSenet);
        EXPECT_TRUE(w.Odeme.adoCekSenetList.locate(QStringLiteral("CariHareketID"), senet));
        // Closed without deleting: still linked.
        dlg.answerYes(QStringLiteral("tamamen Silmek"));
        w.BTNCekSenetSil->click();
        EXPECT_EQ(deger(senet, "OdemeYapilanHareketID").toInt(), fatura);
        EXPECT_EQ(w.LblOdenenTutar->text(), QStringLiteral("150,00"));
        // Deleted in its window: unlinked.
        gercektenSil = true;
        // Located again, so that the delete does not depend on which row the previous step left
        // current.
        EXPECT_TRUE(w.Odeme.adoCekSenetList.locate(QStringLiteral("CariHareketID"), senet));
        dlg.answerYes(QStringLiteral("tamamen Silmek"));
        w.BTNCekSenetSil->click();
        // toInt gives 0 for NULL as well, so a link cleared either way passes.
        EXPECT_EQ(deger(senet, "OdemeYapilanHareketID").toInt(), 0);
        EXPECT_EQ(w.LblOdenenTutar->text(), QStringLiteral("100,00"));

        // " KALDIR ": No changes nothing, Yes unlinks the cheque and keeps it.
        EXPECT_TRUE(w.Odeme.adoCekSenetList.locate(QStringLiteral("CariHareketID"), cek));
        dlg.answerNo(QStringLiteral("ÖNEMLİ UYARI!"));
        w.BTNCekSenetKaldir->click();
        EXPECT_EQ(deger(cek, "OdemeYapilanHareketID").toInt(), fatura);
        dlg.answerYes(QStringLiteral("ÖNEMLİ UYARI!"));
        w.BTNCekSenetKaldir->click();
        EXPECT_EQ(deger(cek, "OdemeYapilanHareketID").toInt(), 0);
        EXPECT_EQ(deger(cek, "Silindi").toInt(), 0);
        EXPECT_EQ(w.LblOdenenTutar->text(), QStringLiteral("0,00"));

        // A paper of 200 chosen in the picker overpays the invoice.
        w.BTNCekSenetSec->click();
        // 200 against an invoice of 177 is 23 too much, which is why closing now asks.
        EXPECT_EQ(w.LblOdenenTutar->text(), QStringLiteral("200,00"));
        // The note is deleted and the first cheque unlinked, which leaves the picked one.
        EXPECT_EQ(w.Odeme.adoCekSenetList.recordCount(), 1);
        dlg.answerNo(QStringLiteral("Fazladan Ödeme"));
        w.BTNCekSenetKapat->click();
        EXPECT_TRUE(w.isVisible());
        // The same question as before, this time matched by the total in its text, so the amount
        // is checked too.
        dlg.answerYes(QStringLiteral("Toplam Ödeme...:200"));
        w.BTNCekSenetKapat->click();
        EXPECT_FALSE(w.isVisible());
        return int(vn::ui::mrCancel);
    });
    // The result is 0 although a cheque of 200 is linked by then, so papers do not count in it.
    EXPECT_EQ(FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(fatura), 0.0);
    // Both requests are for the note: once kept, once deleted. Unlinking the cheque did not go
    // through the delete service.
    EXPECT_EQ(silmeIstenen, (QList<int>{senet, senet}));
    EXPECT_GT(yeni, 0);
    // Nothing was paid in cash: the panel's payment was never stored.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kFoHareket +
                          QStringLiteral(" Where HareketTurKodu=0 and OdemeYapilanHareketID=?"),
                          {fatura})
                  .toInt(),
              0);
}

TEST_P(FrmFaturaOdemeTest, DeletedDocumentDoesNotOpenAndEmptyListsRefuse)
{
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kFoHareket + QStringLiteral(" Set Silindi=1 Where CariHareketID=?"),
                          {fatura}));
    // No script: the window would fail the test if it were shown.
    EXPECT_EQ(FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(fatura), 0.0);

    // Brings the invoice back; while it is marked deleted the window does not open and the script
    // below would not run.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kFoHareket + QStringLiteral(" Set Silindi=0 Where CariHareketID=?"),
                          {fatura}));
    ModalRunner::script(QStringLiteral("TFrmFaturaOdeme"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmFaturaOdeme&>(f);
        // The window opens with a payment panel showing. It is closed first, so that finding it
        // hidden after the edit button means the edit did not open it.
        w.BTNPanelKapat->click();
        w.BTNDuzelt->click();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Boş kayıt düzeltilemez")));
        EXPECT_TRUE(w.PNLOdemeEkle->isHidden());
        // No cash payment to delete: no question.
        w.BTNSil->click();
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(fatura);
}

VN_DB_TEST_SUITE(FrmFaturaOdemeTest);

}  // namespace
