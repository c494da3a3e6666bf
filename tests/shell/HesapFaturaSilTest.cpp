// The statement of one account and the movements of many accounts delete an
// invoice through the invoice list's delete (the documents' service): its
// right, its payment question and one transaction for header, lines and
// serial numbers. Both engines.
#include "accounts/CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/CtrlVadeliHareketList.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmCariHareketTek.h"
#include "accounts/FrmCariTopluHareket.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaList.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>

namespace {

// Every test starts from one invoice of 500: a header, two lines of 250, a payment of 100 and two
// serial numbers. canli() and seriler() count what is left of it, so a full invoice gives 3 and 2,
// a deleted one 0 and 0.
class HesapFaturaSilTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        BelgeKur();
        cari = kart(QStringLiteral("DOĞAN GIDA"));
        const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // The date is today at midnight. The due list step copies it into the due date and then
        // asks for today, so the two have to agree.
        auto satir = [&](QVariantMap m) {
            m.insert(QStringLiteral("CariID"), cari);
            m.insert(QStringLiteral("Tarih"), bugun);
            return ekle(QStringLiteral("Kx_1_1_CariHareket"), m);
        };
        // Lines find their header through FaturaID, and their two amounts add up to the header's
        // 500.
        fatura = satir({{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("Borc"), 500}, {QStringLiteral("Aciklama"), QStringLiteral("satış faturası")}});
        for (int i = 0; i < 2; ++i)
            satirlar << satir({{QStringLiteral("HareketTurKodu"), 3}, {QStringLiteral("FaturaID"), fatura}, {QStringLiteral("Borc"), 250}});
        // The payment points at the header through OdemeYapilanHareketID and has no FaturaID, so
        // canli() leaves it out. The test checks it on its own.
        odeme = satir({{QStringLiteral("Alacak"), 100}, {QStringLiteral("Tutar"), 100}, {QStringLiteral("IslemKodu"), 1},
                       {QStringLiteral("OdemeKodu"), 1}, {QStringLiteral("OdemeYapilanHareketID"), fatura}});
        for (const char* no : {"SN-1", "SN-2"})
            ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"),
                 {{QStringLiteral("BagliFaturaID"), fatura}, {QStringLiteral("SeriNoTXT"), QLatin1String(no)}});
    }
    void TearDown() override
    {
        // These hooks and the menu commands are global or static and outlive the fixture, so they
        // are taken back before the next test runs.
        FaturaOdemeYap = nullptr;
        Servis::fnkFaturaSil = nullptr;
        Servis::FrmCariKartSecGoster = nullptr;
        TFrmCariHareket::CariHareketGirForm = nullptr;
        TFrmCariHareket::CariVirmanForm = nullptr;
        TFrmCariKartSec::CariProfilGoster = nullptr;
        TFrmCariEkleDuzelt::CariHareketEkle = nullptr;
        TFrmCariEkleDuzelt::CariHareketTek = nullptr;
        for (const char* k : {"MCariArama", "MCariKartlar", "MCariEkle", "MCariHareket", "MCariTopluHareket",
                              "mCariBorcAlacakEKLE", "mAyarGeriDonusumkutusu", "mPersonelKartlari", "MPersonelListesi",
                              "mPersonelAylikMaastahakkuku", "MCAriExcelAl", "mFaturalar", "mFaturaSatisEkle",
                              "mFaturaAlisEkle"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        CariKartSecTest::TearDown();
    }
    // The invoice's live header and lines; its serial numbers.
    int canli()
    {
        // The same ID is bound twice, once for the header's own key and once for the lines' link.
        // Rows marked in Silindi are not counted.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=0 AND (CariHareketID=? OR FaturaID=?)"),
                           {fatura, fatura}).toInt();
    }
    int seriler()
    {
        // There is no Silindi condition here, so 0 means that no row carries the invoice's ID any
        // longer.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_StokSeriNoHareket WHERE BagliFaturaID=?"), {fatura}).toInt();
    }
    void faturaYetkisi(const char* d)
    {
        // Stores the level for the current user under the invoice right. The test moves from
        // SALTOKUNUR to ACIK within one round, so the delete has to see the new level without a
        // new login.
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiFaturalar"), QLatin1String(d),
                                       QStringLiteral("ScrYetkiFaturalar"), kullanici, 0, UYIKaydet, false));
    }
    int cari = 0, fatura = 0, odeme = 0;
    QList<int> satirlar;
};

TEST_P(HesapFaturaSilTest, BothWindowsDeleteThroughTheInvoiceListsDelete)
{
    // Each window, on the invoice's header row, presses its delete.
    const std::vector<std::pair<const char*, std::function<void()>>> pencereler = {
        {"statement",
         [this] {
             TFrmCariHareketTek* f = FormGetir(FrmCariHareketTek);
             f->showModeless();
             f->fnkCariHareketTekForm(cari, 0, CHTekDuzelt);
             // Unticked before the listing, so that the date filter cannot keep the invoice out of
             // the rows.
             f->CBFiltreKayitTarih->setChecked(false);
             f->BTNListeleClick();
             // The delete goes by the row the dataset stands on. A failed ASSERT leaves only this
             // lambda; the expectations after sil() still run.
             ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
             f->BTNHarSilClick();
             f->hide();
         }},
        {"many accounts",
         [this] {
             // A null result stays null through the static_cast, so the check below catches a
             // command that opens nothing.
             auto* f = static_cast<TFrmCariTopluHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariTopluHareket")));
             ASSERT_TRUE(f);
             f->showModeless();
             f->CBFiltreKayitTarih->setChecked(false);
             f->BTNFiltreleClick();
             ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
             f->BTNSilClick();
             f->hide();
         }},
        {"due list",
         [this] {
             // Makes the header a reminder for today: warning on, zero days ahead, due on its own
             // date.
             ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET VadeUyariVer=1, GunOnceUyar=0, "
                                                  "VadeTarihi=Tarih WHERE CariHareketID=?"),
                                   {fatura}));
             TCtrlVadeliHareketList* f = FormGetir(CtrlVadeliHareketList);
             f->fnkCtrlVadeliHareket1(QDate::currentDate());
             ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
             f->BTNSilClick();
             f->hide();
         }},
    };
    auto& dlg = vn::test::dialogs();
    for (const auto& [ad, sil] : pencereler) {
        SCOPED_TRACE(ad);
        // Brings back the header and lines that the previous window's delete marked, so each
        // window starts from the same invoice.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Silindi=0")));
        // Serial rows cannot be brought back by a flag, so they are added again. In the first
        // round the pair from SetUp is still there, and adding without this test would make 4.
        if (seriler() == 0)
            for (const char* no : {"SN-1", "SN-2"})
                ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"),
                     {{QStringLiteral("BagliFaturaID"), fatura}, {QStringLiteral("SeriNoTXT"), QLatin1String(no)}});
        // Read only for invoices: refused, nothing changes.
        faturaYetkisi("SALTOKUNUR");
        sil();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Fatura silme yetkiniz yok")));
        EXPECT_EQ(canli(), 3);
        EXPECT_EQ(seriler(), 2);
        // Paid: the payment question first (declined), then the delete.
        faturaYetkisi("ACIK");
        // Both answers are matched by message text and must be in place before sil(). A No here
        // keeps the payment but does not stop the delete, which is why the payment's Silindi is
        // still 0 below.
        dlg.answerNo(QStringLiteral("ÖDEME kaydı Mevcut"));
        dlg.answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
        sil();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Fatura Kaydı Silindi!")));
        EXPECT_EQ(canli(), 0);
        EXPECT_EQ(seriler(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {odeme}).toInt(), 0);
        // Clears the recorded messages, or this round's refusal text would satisfy the next
        // window's check.
        dlg.reset();
    }
}

VN_DB_TEST_SUITE(HesapFaturaSilTest);

}  // namespace
