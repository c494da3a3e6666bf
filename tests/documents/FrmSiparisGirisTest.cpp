// The order window on both engines, for its wiring: a received order from
// the entry method, the account, a line by the barcode box and one by code
// priced from the price list, printed to PDF, closed and opened again; the
// six templates rendered; the menu's commands.
#include "documents/FrmSiparisGiris.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Fixture with one company, a user, a depot, an account and two stock cards. The cards are chosen
// so that the two ways of adding a line give different sums: the glass has a barcode and costs 10
// plus 18% VAT, the plate has no barcode and gets its price from the price list. The ids kept in
// the fields are used by the account hook and the price list row.
class FrmSiparisGirisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The ini and backup folders are under the test's temporary path, while the templates are
        // read from the source tree.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // The user's id is the last inserted one, so no other insert may come between the INSERT
        // above and this line.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        // The Turkish letters in the name are there on purpose: the tests look for them in the
        // text of the PDFs.
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")},
                                                           {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")}});
        bardak = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Çay Bardağı")},
                                                               {QStringLiteral("StokKoduTXT"), QStringLiteral("ÇB-1")},
                                                               {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                                                               {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                                               {QStringLiteral("SatisFiyat1"), 10},
                                                               {QStringLiteral("KdvOran"), 18}});
        // The card price of 30 differs from the price list's 25 below, so the test can tell which
        // of the two a line has taken.
        tabak = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Tabak")},
                                                              {QStringLiteral("StokKoduTXT"), QStringLiteral("TB-1")},
                                                              {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                                              {QStringLiteral("SatisFiyat1"), 30},
                                                              {QStringLiteral("KdvOran"), 8}});
        ekleSatir(QStringLiteral("Kx_1_1_StokFiyat"), {{QStringLiteral("StokID"), tabak}, {QStringLiteral("Fiyat"), 25}});
        // Answers the window's request for an account without a selection form. The result holds
        // only a pointer to secilen, so the dataset is a member that outlives the call; it is
        // closed first because it may still be open from an earlier choice.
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
        // The hook captures this fixture, so it must not outlive the test. GoogleTest runs
        // TearDown even when SetUp returned early. The forms are removed before the base tears
        // down, as their datasets work on its database.
        Servis::FrmCariKartSecGoster = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Registers what happens when the order window runs modally, so it must be called before
    // SiparisIslemler. The class name is what picks the window, and the cast relies on it. An
    // ASSERT inside f leaves only f; the window is still closed with mrCancel.
    void oyna(std::function<void(TFrmSiparisGiris&)> f)
    {
        ModalRunner::script(QStringLiteral("TFrmSiparisGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmSiparisGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    // The lines are joined with line breaks, so a text is found only if it lies within one line of
    // the PDF.
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    vn::db::Dataset secilen;
    int cari = 0, bardak = 0, tabak = 0;
};

TEST_P(FrmSiparisGirisTest, ReceivedOrderByBarcodeAndPriceListPrintedAndOpenedAgain)
{
    int siparis = 0;
    const QString pdf = tempPath(QStringLiteral("siparis.pdf"));
    oyna([&](TFrmSiparisGiris& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("SİPARİŞ GİRİŞİ"));
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("ALINAN SİPARİŞ"));
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)")));
        // Without an account no line can be added and nothing invoiced; the click below runs the
        // account hook, after which both buttons are enabled.
        EXPECT_FALSE(w.BTNEkle->isEnabled());
        EXPECT_FALSE(w.BTNFaturalandir->isEnabled());
        w.BTNCariSecDegistir->click();
        EXPECT_TRUE(w.BTNEkle->isEnabled());
        EXPECT_TRUE(w.BTNFaturalandir->isEnabled());
        // This id is used twice later: as CariHareketID of the order's own row and as FaturaID of
        // its lines.
        siparis = w.Belge.BaslikID();
        // A line by the barcode box: posted at once.
        w.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        // A line by code, its price from the price list.
        w.BTNEkleClick();
        vn::db::Dataset& satir = w.Belge.ADOStokHareket;
        // Setting the code is what brings in the card. Pending events are run before the price is
        // read, so that work queued by the change is done.
        satir.field(QStringLiteral("StokKoduTXT")).setValue(QStringLiteral("TB-1"));
        QCoreApplication::processEvents();
        // Still the card's SatisFiyat1; the price list's 25 comes only when its row is chosen.
        EXPECT_EQ(satir.field(QStringLiteral("BFiyat")).asFloat(), 30);
        w.BFiyatSecClick();
        ASSERT_TRUE(w.PNLFiyatList->isVisible());
        ASSERT_EQ(w.adoFiyatList.recordCount(), 1);
        // The picture's name does not tell the engines apart, so only the local run writes it.
        if (kind() == vn::db::Kind::Local) {
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("siparis_fiyat_listesi.png"))));
        }
        // Takes the current row of the list, which is the single one with 25, and hides the panel.
        w.FiyatListSecildi();
        EXPECT_FALSE(w.PNLFiyatList->isVisible());
        w.BTNKaydetClick();
        EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(11.8 + 27, 'f', 2));
        // No payment was entered, so the remaining amount equals the net total.
        EXPECT_EQ(w.LblKalanOdeme->text(), QLocale().toString(11.8 + 27, 'f', 2));
        if (kind() == vn::db::Kind::Local) {
            w.resize(1200, 600);
            for (int i = 0; i < w.PgcBaslik->count(); ++i) {
                w.PgcBaslik->setCurrentIndex(i);
                EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("siparis_giris_%1.png").arg(i))));
            }
        }
        // Printing opens the preview modally from within this script, so its own script must be
        // registered before the action is triggered.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
        // The action is looked up by object name, so that name is part of what the test relies on.
        w.PopYazdir->findChild<QAction*>(QStringLiteral("SiparisYazdir1"))->trigger();
    });
    // Returns after the script has run, so siparis and the PDF are ready below. The window was
    // closed with mrCancel; the order is there because it was saved before.
    FormGetir(FrmSiparisGiris)->SiparisIslemler(0, 0, SIYYeniEkle);
    ASSERT_GT(siparis, 0);
    const QString metin = pdfMetni(pdf);
    for (const char* s : {"ŞÜKRÜ ĞÜNEŞ", "Çay Bardağı", "Tabak", "KDV %18", "KDV %8", "38,80"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
    // The condition is pasted into the SQL and only the order's id is bound, so pass literals
    // only.
    const auto say = [&](const char* kosul) {
        return deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=? and ") +
                         QLatin1String(kosul),
                     {siparis})
            .toInt();
    };
    // Both lines have quantity 1 although the test typed none.
    EXPECT_EQ(say("HareketTurKodu=201 and CikanStokMik=1 and Borc>0"), 2);
    EXPECT_EQ(say("BFiyat=25 and StokID>0"), 1);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {siparis})
                         .toDouble(),
                     11.8 + 27);
    // Orders move no balance: nothing of kinds below 100 was written.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where HareketTurKodu<100")).toInt(), 0);

    // Opened again: what was typed is there; read only writes nothing.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Tutar=1 Where CariHareketID=?"), {siparis}));
    // The total was just set to 1 by hand. Had this opening recalculated and saved, it would be
    // 38.80 again, so the 1 read at the end shows that nothing was written.
    oyna([&](TFrmSiparisGiris& w) {
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 2);
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        EXPECT_EQ(w.DBGCxStokHareket->mode(), vn::ui::GridEditMode::ReadOnly);
    });
    FormGetir(FrmSiparisGiris)->SiparisIslemler(siparis, 0, SIYSaltOkunur);
    EXPECT_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {siparis}).toDouble(),
              1);
}

// One order with a single glass, 11.80 with VAT, goes through each template of the print commands.
TEST_P(FrmSiparisGirisTest, TheSixTemplatesRender)
{
    // Set by the script and only compared with null at the end: it proves the script ran, as its
    // checks would otherwise be skipped unnoticed.
    TFrmSiparisGiris* w = nullptr;
    oyna([&](TFrmSiparisGiris& f) {
        w = &f;
        f.BTNCariSecDegistir->click();
        f.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        QTest::keyClick(f.edtHZ_Barkod, Qt::Key_Return);
        ASSERT_TRUE(f.Belge.RaporVerileriAc());
        f.btnCariBul();
        // The account card for the prints, without its password hash.
        ASSERT_TRUE(f.AdoCariBUL.isOpen());
        EXPECT_TRUE(f.AdoCariBUL.findField(QStringLiteral("ChKoduTXT")));
        EXPECT_FALSE(f.AdoCariBUL.findField(QStringLiteral("Sifre")));
        for (const TSiparisYazdirKomutu& k : SiparisYazdirKomutlari()) {
            SCOPED_TRACE(k.sablon);
            // A new report for each template, so no dataset or error is carried over from the one
            // before.
            vn::report::Report r;
            ASSERT_TRUE(r.load(QStringLiteral(VN_SOURCE_DIR "/templates/") + QLatin1String(k.sablon)))
                << r.errorString().toStdString();
            r.setDataset(QStringLiteral("AktifSirket"), AktifOturum->ADOAktifSirket);
            // Binds the order's datasets, which must be open by now and must be bound before the
            // export.
            SiparisRaporaBagla(r, f);
            const QString pdf = tempPath(QLatin1String(k.sablon) + QStringLiteral(".pdf"));
            ASSERT_TRUE(r.exportPdf(pdf)) << r.errorString().toStdString();
            // Checked apart from the export's result, so that errors collected while rendering
            // also fail the test.
            EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
            const QString metin = pdfMetni(pdf);
            for (const char* s : {"ŞÜKRÜ ĞÜNEŞ", "Çay Bardağı", "ALINAN SİPARİŞ", "11,80"})
                EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
            SiparisRapordanCikar(r);
            // After the removal no dataset with "spr" in its name, in any case, may be left in the
            // report.
            EXPECT_TRUE(r.datasetNames().filter(QStringLiteral("spr"), Qt::CaseInsensitive).isEmpty());
        }
    });
    FormGetir(FrmSiparisGiris)->SiparisIslemler(0, 0, SIYYeniEkle);
    EXPECT_NE(w, nullptr);
}

}  // namespace

VN_DB_TEST_SUITE(FrmSiparisGirisTest);
