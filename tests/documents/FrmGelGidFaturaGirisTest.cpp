// The income and expense document window on both engines, for its wiring:
// an income document from the entry method, the account, a service line by
// the barcode box and one through the service picker, the account card,
// printed to PDF, paid in part, opened again with the payment; an expense
// one read only; the menu's commands.
#include "documents/FrmGelGidFaturaGiris.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaOdeme.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using vn::ui::ModalRunner;
using TMod = TFrmGelGidFaturaGiris::TFaturaIslemYap;

// Fixture that gives each case a fresh schema with one user, one cash box, one account and two
// services, and replaces the account and service pickers with lambdas. The window under test is
// modal, so a case first queues its steps with oyna and then opens the window; the steps run while
// that opening call is still waiting.
class FrmGelGidFaturaGirisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skipped or failed base set-up leaves nothing to build on, and a return inside the base
        // method does not stop this one, so the state is checked here.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Read straight after the insert, because any later insert on the connection would replace
        // the last id.
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        kasa = ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"), {{QStringLiteral("KasaBankaTuru"), 1},
                                                                   {QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")},
                                                           {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                                                           {QStringLiteral("VergiNo"), QStringLiteral("123")}});
        // Adds a card with StokTurKodu 1, which is what makes it a service here, and returns its
        // id. The price includes 18% tax, so the test prices divide evenly: 59 is 50 plus 9, and
        // 118 is 100 plus 18.
        const auto hizmet = [this](const char* ad, const char* kod, const char* barkod, double fiyat, int islem) {
            return ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QString::fromUtf8(ad)},
                                                                 {QStringLiteral("StokKoduTXT"), QString::fromUtf8(kod)},
                                                                 {QStringLiteral("Barkod"), QString::fromUtf8(barkod)},
                                                                 {QStringLiteral("StokBirim"), QStringLiteral("Saat")},
                                                                 {QStringLiteral("SatisFiyat1"), fiyat},
                                                                 {QStringLiteral("KDVDahilSatisFiyat"), true},
                                                                 {QStringLiteral("KdvOran"), 18},
                                                                 {QStringLiteral("StokTurKodu"), 1},
                                                                 {QStringLiteral("IslemKodu"), islem}});
        };
        montaj = hizmet("Montaj Hizmeti", "HZ-1", "7001", 59, 0);
        egitim = hizmet("Eğitim Günü", "HZ-2", "7002", 118, 0);
        // A stock card with the same barcode is not a service: the box never finds it.
        ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Vida")},
                                                      {QStringLiteral("Barkod"), QStringLiteral("7003")}});
        // Stands in for the account picker and hands back the one account. The result carries a
        // pointer to the dataset, so the dataset is a member of the fixture; a local one would be
        // gone when the window reads it.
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
        // Stands in for the service picker. It checks the column, direction and account the window
        // passes, then returns the second service whatever text was searched, so a line added this
        // way can be told from the one added by barcode.
        Servis::fnkHizmetBulSec = [this](const QString&, const QString& alan, int islem, int cariID) {
            EXPECT_EQ(alan, QStringLiteral("StokAdi"));
            EXPECT_EQ(islem, 0);
            EXPECT_EQ(cariID, cari);
            hizmetSec.close();
            hizmetSec.setSql(QStringLiteral("Select * From Kx_1_1_StokKart Where StokID=%1").arg(egitim));
            hizmetSec.setConnection(&db());
            hizmetSec.open();
            return &hizmetSec;
        };
    }
    void TearDown() override
    {
        // These lambdas capture the fixture and the hooks outlive it, so they are cleared before
        // the fixture goes away.
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::fnkHizmetBulSec = nullptr;
        Servis::FnkCariProfilDuzelt = nullptr;
        // The forms are removed while the database is still there, ahead of the base class's
        // clean-up.
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Queues f to run when the entry window opens modally, and then closes the window with
    // mrCancel. It has to be called before fnkGelGidFaturaGiris; f may capture the case's locals
    // by reference, since they are alive during that call.
    void oyna(std::function<void(TFrmGelGidFaturaGiris&)> f)
    {
        ModalRunner::script(QStringLiteral("TFrmGelGidFaturaGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmGelGidFaturaGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // Formats through the default locale, so the expected text follows the same separators on any
    // machine that runs the test.
    static QString tl(double x) { return QLocale().toString(x, 'f', 2); }
    vn::db::Dataset secilen, hizmetSec;
    int kullanici = 0, kasa = 0, cari = 0, montaj = 0, egitim = 0;
};

TEST_P(FrmGelGidFaturaGirisTest, IncomeDocumentTypedPrintedPaidAndOpenedAgain)
{
    BelgeKur();
    EXPECT_TRUE(MenuKomutlari::Kayitli(QStringLiteral("mGGGelirEkle")));
    EXPECT_TRUE(MenuKomutlari::Kayitli(QStringLiteral("mGGGiderEkle")));
    // Filled from inside the queued steps and read after the window has closed.
    int belge = 0;
    const QString pdf = tempPath(QStringLiteral("gelgid.pdf"));
    oyna([&](TFrmGelGidFaturaGiris& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("HİZMET / MASRAF FATURASI"));
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("Verilen Hizmet (Gelir)"));
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)")));
        // Without an account there is no header row yet, so adding lines and paying stay disabled
        // until the choice below writes one.
        EXPECT_FALSE(w.BTNEkle->isEnabled());
        EXPECT_FALSE(w.BTNOdeme1->isEnabled());
        EXPECT_EQ(w.CBAltSatirBasla->currentData().toString(), QStringLiteral("Miktar"));
        w.BTNCariSecDegistir->click();
        // A failed ASSERT here leaves just the lambda, not the test. The id is taken after it, so
        // belge stays 0 and the ASSERT_GT after the window closes stops the rest.
        ASSERT_TRUE(w.Belge.Yazildi());
        belge = w.Belge.BaslikID();
        EXPECT_TRUE(w.BTNEkle->isEnabled());
        EXPECT_TRUE(w.BTNFaturaOdemeYap->isEnabled());
        // The barcode of a stock card that is not a service finds nothing.
        vn::test::dialogs().answerNo(QStringLiteral("Stok bulunamadı"));
        w.edtHZ_Barkod->setText(QStringLiteral("7003"));
        // The message opens during this key press, which is why its answer was queued first.
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        // A service by its barcode: priced from its card, posted at once.
        w.edtHZ_Barkod->setText(QStringLiteral("7001"));
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        // A reference to the window's own line dataset, so later reads follow its current row,
        // including after the document is loaded again.
        vn::db::Dataset& satir = w.Belge.ADOStokHareket;
        EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), montaj);
        // "YENİ HAREKET": a line and its card through the service picker.
        w.BTNEkleClick();
        EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), egitim);
        EXPECT_EQ(satir.field(QStringLiteral("BFiyat")).asFloat(), 118);
        w.BTNKaydetClick();
        // Both prices already contain the tax, so the net is their plain sum of 177, and the tax
        // inside it is 9 + 18 = 27.
        EXPECT_EQ(w.LblNetTutar->text(), tl(59 + 118));
        EXPECT_EQ(w.LblFaturaTutari->text(), tl(59 + 118));
        EXPECT_EQ(w.LblKDVTutar->text(), tl(27));
        // The account card: its new name reaches the header, its tax number does not.
        Servis::FnkCariProfilDuzelt = [this](int id) {
            // The stub changes the card in the database and returns its id, as an edit in the real
            // card window would; the window must then read the new name itself.
            EXPECT_EQ(id, cari);
            db().exec(QStringLiteral("Update Kx_1_1_ChKart Set Unvan='ŞÜKRÜ ĞÜNEŞ LTD' Where CariID=?"), {id});
            return id;
        };
        w.BTNCariKart->trigger();
        EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("ChUnvan")).asString(), QStringLiteral("ŞÜKRÜ ĞÜNEŞ LTD"));
        // Pictures are taken on one engine, since both would write to the same file names.
        if (kind() == vn::db::Kind::Local) {
            w.resize(1200, 600);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("gelgid_fatura_giris.png"))));
            w.BTNAyarYap->click();
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("gelgid_fatura_ayarlar.png"))));
            w.BTNAyarYap->click();
        }
        // The preview is modal too, so its steps are queued before the print command is triggered.
        // They export the PDF that is read after the entry window closes.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
        w.FaturaYazdir1->trigger();
        // A payment of 60 in cash; the window shows the document again with it.
        ModalRunner::script(QStringLiteral("TFrmFaturaOdeme"), [](vn::ui::Form& f) {
            auto& o = static_cast<TFrmFaturaOdeme&>(f);
            o.Odeme.AdoKasaHarEKLE.field(QStringLiteral("Tutar")).setValue(60.0);
            o.BTNKaydet->click();
            return int(vn::ui::mrOk);
        });
        // Paying loads the document again in the same window, so the id must stay the same while
        // the paid and remaining amounts change: 177 - 60 = 117.
        w.BTNFaturaOdemeYap->click();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor.")));
        EXPECT_EQ(w.Belge.BaslikID(), belge);
        EXPECT_EQ(w.LblOdenenTutar->text(), tl(60));
        EXPECT_EQ(w.LblKalanOdeme->text(), tl(177 - 60));
        // "İskonto T." of the first line: 10 off its subtotal of 50 is a first rate of 20.
        ASSERT_TRUE(satir.locate(QStringLiteral("StokID"), montaj));
        vn::test::dialogs().answerInput(QLocale().toString(10.0), QStringLiteral("İskonto Tutarı Girin"));
        // The signal takes a row counted from 0 while recNo counts from 1, hence the minus one.
        // The locate above makes the first service's line the current one.
        emit w.DBGCxStokHareket->buttonClicked(QStringLiteral("IskontoTutarGir"), satir.recNo() - 1);
        EXPECT_DOUBLE_EQ(satir.field(QStringLiteral("IskOran1")).asFloat(), 20);
        // The discount leaves 40 before tax on the first line, so the net is 40 * 1.18 + 118 =
        // 165.20.
        EXPECT_EQ(w.LblNetTutar->text(), tl(40 * 1.18 + 118));
    });
    // Id 0 with direction 0 opens a new income document. The call returns once the queued steps
    // have closed the window.
    FormGetir(FrmGelGidFaturaGiris)->fnkGelGidFaturaGiris(0, 0, TMod::GGFIYYeniFatura);
    ASSERT_GT(belge, 0);
    // The print was made before the payment and the discount, so it must show 177,00 and 27,00 and
    // not the later 165,20.
    const QString metin = pdfMetni(pdf);
    for (const char* s : {"ŞÜKRÜ ĞÜNEŞ LTD", "Verilen Hizmet (Gelir)", "Montaj Hizmeti", "Eğitim Günü", "KDV %18",
                          "27,00", "177,00"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
    // The account owes the document, the cash box took the payment.
    const auto say = [&](const QString& sql, const QVariantList& p) { return deger(sql, p).toDouble(); };
    // The discount came after the last save click and the window closed with mrCancel, so finding
    // this amount in the table shows that the line change was posted on its own.
    const double net = 40 * 1.18 + 118;
    EXPECT_NEAR(say(QStringLiteral("Select Borc From Kx_1_1_CariHareket Where CariHareketID=?"), {belge}), net, 1e-9);
    EXPECT_EQ(deger(QStringLiteral("Select TutarYaziIle From Kx_1_1_CariHareket Where CariHareketID=?"), {belge})
                  .toString(),
              QStringLiteral(" "));
    // The balance is 165.20 - 60 = 105.20. Rows with code 3 are left out because they are the
    // document's lines, and counting them would add the same amount twice.
    EXPECT_NEAR(say(QStringLiteral("Select Sum(Borc-Alacak) From Kx_1_1_CariHareket Where Silindi=0 and "
                                        "CariID=? and HareketTurKodu<100 and HareketTurKodu<>3"),
                         {cari}),
                net - 60, 1e-9);
    EXPECT_DOUBLE_EQ(say(QStringLiteral("Select Sum(Alacak) From Kx_1_1_CariHareket Where KasaBankaID=? and "
                                        "OdemeKodu=1 and OdemeYapilanHareketID=?"),
                         {kasa, belge}),
                     60);

    // Opened again read only by the right: shown with the payment, nothing written.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) VALUES "
                                         "('ScrYetkiGelirGiderIslem', 'SALTOKUNUR', ?, 'ScrYetkiGelirGiderIslem')"),
                          {kullanici}));
    // A marker that does not match the lines. If opening the document recalculated and wrote the
    // header, the 1 would be overwritten; it is read again after the window closes.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Tutar=1 Where CariHareketID=?"), {belge}));
    oyna([&](TFrmGelGidFaturaGiris& w) {
        EXPECT_TRUE(w.Belge.SaltOkunur());
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 2);
        EXPECT_FALSE(w.BTNOdeme1->isEnabled());
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        // Printing stays available to a read-only user, unlike saving and paying.
        EXPECT_TRUE(w.BTNYazdir->isEnabled());
        EXPECT_EQ(w.DBGCxStokHareket->mode(), vn::ui::GridEditMode::ReadOnly);
        EXPECT_EQ(w.LblOdenenTutar->text(), tl(60));
    });
    FormGetir(FrmGelGidFaturaGiris)->fnkGelGidFaturaGiris(belge, 0, TMod::GGFIYDuzelt);
    EXPECT_DOUBLE_EQ(say(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {belge}), 1);
    // And no new one.
    FormGetir(FrmGelGidFaturaGiris)->fnkGelGidFaturaGiris(0, 1, TMod::GGFIYYeniFatura);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Yeni Gelir Gider Fatura Ekleme yetkiniz yok!")));
}

}  // namespace

VN_DB_TEST_SUITE(FrmGelGidFaturaGirisTest);
