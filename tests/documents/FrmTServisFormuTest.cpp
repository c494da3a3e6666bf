// The service form, its invoicing dialog and the service form list on both
// engines, for their wiring: a new form from its entry method (defaults,
// account with the labour line, a part, the delivery check, closing), a
// serial number filling the form, read-only openings writing nothing, the
// list's invoicing and its invoiced text, the read-only list refusing, the
// four prints to PDF, and the screenshots.
#include "documents/FrmTServisFaturalandir.h"
#include "documents/FrmTServisFormu.h"
#include "documents/FrmTServisList.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vn::ui::ModalRunner;

// Turns a UTF-8 literal into a QString, so Turkish letters can be written directly in the tests.
QString tf(const char* a)
{
    return QString::fromUtf8(a);
}

// Fixture for the three windows, with an account, a labour card and a part. Both cards have prices
// that include 18% VAT, 236 (200 + 36) and 59 (50 + 9), so a form with one of each comes to 295,
// the sum the tests look for on the form, in the prints and on the invoice.
class FrmTServisFormuTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Kept because saltOkunur() later writes a permission row for this same user.
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{tf("DepoAdi"), tf("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{tf("Unvan"), tf("ŞÜKRÜ ĞÜNEŞ")}, {tf("Adres1"), tf("Gül Sk. 3")},
                                                           {tf("Tel1"), tf("0212 555")}, {tf("MailAdresi"), tf("s@g.com")}});
        // Its id is not kept: the form must find the labour card by itself once an account is
        // chosen. The test expects the line without asking for it.
        ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{tf("StokAdi"), tf("İŞÇİLİK")}, {tf("StokTurKodu"), 1}, {tf("HizmetTurID"), 1},
                                                      {tf("SatisFiyat1"), 236}, {tf("KDVDahilSatisFiyat"), true}, {tf("KDVOran"), 18}});
        parca = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{tf("StokAdi"), tf("Çark Z")}, {tf("StokKoduTXT"), tf("Z-1")},
                                                              {tf("StokBirim"), tf("Adet")}, {tf("SatisFiyat1"), 59},
                                                              {tf("KDVDahilSatisFiyat"), true}, {tf("KDVOran"), 18}});
        Servis::FrmCariKartSecGoster = [this] { return secim(QStringLiteral("Kx_1_1_ChKart Where CariID=%1").arg(cari)); };
        // Gives part Z whatever the two arguments ask for. The caller gets a pointer to
        // stokSecilen, so the dataset has to be a member and not a local of the lambda.
        Servis::fnkStokBulSec = [this](const QString&, const QString&) {
            acKart(stokSecilen, QStringLiteral("Select * From Kx_1_1_StokKart Where StokID=%1").arg(parca));
            return &stokSecilen;
        };
    }
    void TearDown() override
    {
        // The hooks are global and capture the fixture, so they are all reset here, including the
        // two serial number hooks that only one test sets. The forms go before the base tears down
        // the database their datasets use.
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::fnkStokBulSec = nullptr;
        Servis::fnkSeriNoStokKartBul = nullptr;
        Servis::fnkSeriNoCariKartBul = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Opens d on the given query. It is closed first because the same dataset serves several picks
    // in one test, and a failed open reports the database's error text.
    void acKart(vn::db::Dataset& d, const QString& sql)
    {
        d.close();
        d.setSql(sql);
        d.setConnection(&db());
        EXPECT_TRUE(d.open()) << d.lastError().toStdString();
    }
    // kaynak is a table name with its Where clause, pasted after "Select * From". The result
    // points to cariSecilen, so a later call changes the rows an earlier result shows.
    TCariKartSecimi secim(const QString& kaynak)
    {
        acKart(cariSecilen, QStringLiteral("Select * From ") + kaynak);
        TCariKartSecimi s;
        s.CBCariSecimOK = true;
        s.ADOCariSec = &cariSecilen;
        return s;
    }
    // Registers the script for the next modal run of a window. sinif must be the class name of W,
    // as the cast is unchecked. W cannot be deduced from a lambda, so callers write it out. The
    // window is closed with mrCancel whatever f did.
    template <class W>
    void oyna(std::function<void(W&)> f, const char* sinif)
    {
        ModalRunner::script(QLatin1String(sinif), [f](vn::ui::Form& w) {
            f(static_cast<W&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    void formOyna(std::function<void(TFrmTServisFormu&)> f) { oyna<TFrmTServisFormu>(f, "TFrmTServisFormu"); }
    // Answers the preview with an export to pdf. It must be called before the print that opens the
    // preview; the path is captured by value because the lambda runs after this function has
    // returned.
    void pdfYaz(const QString& pdf)
    {
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
    }
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // Makes the user read-only for the service forms by a row in UserYetki. Call it after
    // formYaz(), since a read-only user cannot create a form.
    void saltOkunur()
    {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                             "VALUES ('ScrYetkiTeknikServis', 'SALTOKUNUR', ?, 'ScrYetkiTeknikServis')"),
                              {kullanici}));
    }
    // A new form of the account with the labour line and part Z, closed.
    int formYaz()
    {
        // The first click takes the account from the hook and brings the labour line, the second
        // adds the part. The script then ends with mrCancel, and the form is still saved; its id
        // is the return value.
        formOyna([&](TFrmTServisFormu& w) {
            w.BTNCariDegistir->click();
            w.BTNStokEkle->click();
        });
        return FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle);
    }
    vn::db::Dataset cariSecilen, stokSecilen;
    int kullanici = 0, cari = 0, parca = 0;
};

// Follows one form from its defaults to the saved rows: 236 for labour after the account is
// chosen, then 59 for the part, 295 at the close.
TEST_P(FrmTServisFormuTest, NewFormWithAccountLabourLineAndPartClosedWithItsTotal)
{
    const QDate bugun = QDate::currentDate();
    int id = 0;
    formOyna([&](TFrmTServisFormu& w) {
        EXPECT_EQ(w.windowTitle(), tf("TEKNİK SERVİS FORMU"));
        EXPECT_EQ(w.AdoTServisFormu->field(tf("Tarih")).asDateTime().date(), bugun);
        EXPECT_EQ(w.AdoTServisFormu->field(tf("TeslimTarihi")).asDateTime().date(), bugun.addDays(3));
        EXPECT_EQ(w.AdoTServisFormu->field(tf("TanimAriza")).asString(), tf("Arıza hakkında bilgi girin."));
        EXPECT_EQ(w.AdoTServisFormu->field(tf("TanimCozum")).asString(), tf("Çözümle ilgili bilgi girilmedi."));
        // The lines and attachments stay disabled until the form has an account.
        EXPECT_FALSE(w.TBServisHareket->isEnabled());
        EXPECT_FALSE(w.TBEkler->isEnabled());
        w.BTNCariDegistir->click();
        // Read once the account is chosen; the checks on the database below need the id while the
        // window is still open.
        id = w.AdoTServisFormu->field(tf("ServisID")).asInteger();
        EXPECT_TRUE(w.TBServisHareket->isEnabled());
        // The labour line came with the account, not from a click on the add button.
        EXPECT_EQ(w.ADOStokHareket->recordCount(), 1);
        // The proposed date of three days ahead is gone after the account is chosen. The delivery
        // check below relies on the field being empty.
        EXPECT_TRUE(w.AdoTServisFormu->field(tf("TeslimTarihi")).isNull());
        EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(236.0, 'f', 2));
        // Delivered without a date: the balloon, nothing saved.
        w.AdoTServisFormu->edit();
        // Ticked as delivered with no date: the save must stop with the message, leave the window
        // open and the stored value at 0.
        w.AdoTServisFormu->field(tf("TeslimEdildi")).setValue(true);
        w.BTNKaydetFormClick();
        EXPECT_TRUE(vn::test::dialogs().shown(tf("Teslim edilme tarihi girilmemiş..")));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(deger(QStringLiteral("Select TeslimEdildi From Kx_1_1_TServisFormu Where ServisID=?"), {id}).toInt(), 0);
        // Drops the tick again, so that the steps after this one work on a form without the
        // refused change.
        w.AdoTServisFormu->cancel();
        w.BTNStokEkle->click();
        EXPECT_EQ(w.ADOStokHareket->field(tf("StokAdi")).asString(), tf("Çark Z"));
        // The price is compared with a tolerance of half a hundredth, as it is a floating-point
        // value that includes VAT.
        EXPECT_NEAR(w.ADOStokHareket->field(tf("BFiyat")).asFloat(), 59, 0.005);
        if (kind() == vn::db::Kind::Local) {
            w.resize(1100, 700);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("tservis_formu.png"))));
        }
        // " KAPAT " (and Esc) right after the part: the part goes along.
        w.BTNKapat->click();
    });
    // The script registered above runs inside this call, so id is set by the time the two values
    // are compared.
    EXPECT_EQ(FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle), id);
    ASSERT_GT(id, 0);
    EXPECT_NEAR(deger(QStringLiteral("Select NetTutar From Kx_1_1_TServisFormu Where ServisID=?"), {id}).toDouble(), 295, 0.005);
    // The labour and the part, both written under the form's account.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where HareketTurKodu=211 and TServisFormID=? and CariID=?"),
                    {id, cari})
                  .toInt(),
              2);
    // Lines move no balance and no stock until invoiced.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where HareketTurKodu<100")).toInt(), 0);
}

// Here the account comes from the serial number and not from the selection hook. A second account
// is used, so a form that took the fixture's usual one would fail.
TEST_P(FrmTServisFormuTest, SoldSerialFillsTheForm)
{
    // The card has a mail address so that the empty field expected on the form means something.
    const int alan = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{tf("Unvan"), tf("ÇİĞDEM IŞIK")}, {tf("Adres1"), tf("Lale Sk.")},
                                                                 {tf("Sehir1"), tf("İzmir")}, {tf("Ilce1"), tf("Buca")},
                                                                 {tf("Tel1"), tf("0232")}, {tf("MailAdresi"), tf("c@i.com")}});
    // Fills the dataset the form hands in, unlike the selection hooks, which return one of the
    // fixture's own.
    Servis::fnkSeriNoStokKartBul = [this](const QString& seri, vn::db::Dataset& d) {
        EXPECT_EQ(seri, tf("SN-9"));
        acKart(d, QStringLiteral("Select * From Kx_1_1_StokKart Where StokID=%1").arg(parca));
    };
    // Gives the new account for whatever number is asked; the number itself is checked in the hook
    // above.
    Servis::fnkSeriNoCariKartBul = [this, alan](const QString&, vn::db::Dataset& d) {
        acKart(d, QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(alan));
    };
    formOyna([&](TFrmTServisFormu& w) {
        w.CBSeriNoSec->setEditText(tf("SN-9"));
        // Called directly, so the lookup does not depend on the box losing the focus.
        w.CBSeriNoSecValidate();
        vn::db::Dataset& f = *w.AdoTServisFormu;
        EXPECT_EQ(f.field(tf("ServisParcaAdi")).asString(), tf("Çark Z"));
        EXPECT_EQ(f.field(tf("ServisParcaUrunNo")).asString(), tf("Z-1"));
        EXPECT_EQ(f.field(tf("CariID")).asInteger(), alan);
        // Address, city and district of the card, joined with spaces.
        EXPECT_EQ(f.field(tf("Adres")).asString(), tf("Lale Sk. İzmir Buca"));
        EXPECT_EQ(f.field(tf("Tel1")).asString(), tf("0232"));
        // The phone is taken over from the card but the mail address is not; the same is checked
        // in the database after closing.
        EXPECT_TRUE(f.field(tf("MailAdresi")).asString().isEmpty());
        EXPECT_TRUE(w.TBServisHareket->isEnabled());
    });
    // Closing saves the form with the account the serial gave, and its labour line.
    const int id = FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle);
    ASSERT_GT(id, 0);
    EXPECT_EQ(deger(QStringLiteral("Select CariID From Kx_1_1_TServisFormu Where ServisID=?"), {id}).toInt(), alan);
    EXPECT_TRUE(deger(QStringLiteral("Select MailAdresi From Kx_1_1_TServisFormu Where ServisID=?"), {id}).toString().isEmpty());
    // Only the labour line, as no part was added; it must be under the account that the serial
    // number gave.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where TServisFormID=? and CariID=?"), {id, alan}).toInt(), 1);
}

// Marks the stored rows by hand and then opens the form and the list as a read-only user; the
// marks must survive.
TEST_P(FrmTServisFormuTest, ReadOnlyOpensNoNewFormAndWritesNothing)
{
    // Must come before saltOkunur(), because creating the form needs the right that it takes away.
    const int id = formYaz();
    // The true total is 295, so a save during the read-only opening would replace this 1. The 'X'
    // on the two lines serves the same purpose.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_TServisFormu Set NetTutar=1 Where ServisID=?"), {id}));
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set EvrakNo='X' Where TServisFormID=?"), {id}));
    saltOkunur();
    // Refused with 0 and a message before any window opens, so no script is registered for this
    // call.
    EXPECT_EQ(FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle), 0);
    EXPECT_TRUE(vn::test::dialogs().shown(tf("Servis Formu Ekleme yetkiniz yok!")));
    formOyna([&](TFrmTServisFormu& w) {
        EXPECT_FALSE(w.BTNKaydetForm->isEnabled());
        EXPECT_FALSE(w.PNLAnaButton->isEnabled());
        EXPECT_FALSE(w.BTNCariDegistir->isEnabled());
        EXPECT_EQ(w.ADOStokHareket->recordCount(), 2);
    });
    // Asked for as a correction, yet the permission makes it read-only. The id is still returned.
    EXPECT_EQ(FormGetir(FrmTServisFormu)->fnkTServisFormFrm(id, 0, 0, 0, TSFDuzeltme), id);
    EXPECT_NEAR(deger(QStringLiteral("Select NetTutar From Kx_1_1_TServisFormu Where ServisID=?"), {id}).toDouble(), 1, 1e-9);
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where EvrakNo='X'")).toInt(), 2);

    // The read-only list refuses deleting and invoicing, also called directly.
    TFrmTServisList* l = FormGetir(FrmTServisList);
    oyna<TFrmTServisList>([&](TFrmTServisList& w) {
        EXPECT_FALSE(w.BTNSil->isEnabled());
        EXPECT_FALSE(w.BTNFaturalandir->isEnabled());
        // The list must stand on the form, or the two refusals below would prove nothing about it.
        ASSERT_EQ(w.AktifID(), id);
        // The handlers are called directly because a click on a disabled button does nothing in
        // Qt. This way their own permission check is tested too.
        w.BTNSilClick();
        w.BTNFaturalandirClick();
    }, "TFrmTServisList");
    l->showModal();
    // One message from each of the two calls.
    EXPECT_EQ(vn::test::dialogs().texts().filter(tf("Bu Bölüme girmeye yetkiniz Yok!")).size(), 2);
    // Deleting is recorded in the Silindi column, so the row's 0 shows that it was refused.
    EXPECT_EQ(deger(QStringLiteral("Select Silindi From Kx_1_1_TServisFormu Where ServisID=?"), {id}).toInt(), 0);
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where HareketTurKodu=2")).toInt(), 0);
}

// Prints the form from the list, then invoices it through the dialog and checks the written rows.
// The windows are nested: the list runs the dialog, and the dialog opens the invoice window.
TEST_P(FrmTServisFormuTest, ListInvoicesAFormAndPrints)
{
    const int id = formYaz();
    int fatura = 0;
    oyna<TFrmTServisList>([&](TFrmTServisList& w) {
        EXPECT_EQ(w.windowTitle(), tf("SERVİS FORMLARI"));
        EXPECT_TRUE(w.CBFaturaTarihAralik->isChecked());
        // The range starts on the first of the current month, so the form written today is in the
        // list without changing the dates.
        EXPECT_EQ(w.EDTBaslaTarih->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        ASSERT_EQ(w.AdoFatura->recordCount(), 1);
        EXPECT_EQ(w.AdoFatura->field(tf("ttFaturalandiTXT")).asString(), tf("HAYIR"));
        if (kind() == vn::db::Kind::Local) {
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("tservis_list.png"))));
        }
        // The four prints.
        const char* const beklenen[] = {"Çark Z", "Çark Z", "ŞÜKRÜ ĞÜNEŞ", "ŞÜKRÜ ĞÜNEŞ"};
        // Yazdir counts from 1 and the array from 0. Prints 1 and 2 show the form's lines, so they
        // are searched for the part and the labour; 3 and 4 are searched for the account's name.
        for (int i = 1; i <= 4; ++i) {
            const QString pdf = tempPath(QStringLiteral("liste%1.pdf").arg(i));
            // The preview opens inside Yazdir, so its script is registered anew before each print,
            // with a file of its own.
            pdfYaz(pdf);
            w.Yazdir(i);
            const QString metin = pdfMetni(pdf);
            EXPECT_TRUE(metin.contains(tf(beklenen[i - 1]))) << i << "\n" << metin.toStdString();
            // The amount may be written by the current locale or with a decimal comma; either form
            // is accepted.
            EXPECT_TRUE(metin.contains(QLocale().toString(295.0, 'f', 2)) || metin.contains(tf("295,00"))) << i << metin.toStdString();
            if (i <= 2) {
                EXPECT_TRUE(metin.contains(tf("İŞÇİLİK"))) << metin.toStdString();
            }
        }
        // Invoicing: the dialog writes and opens the invoice.
        vn::test::dialogs().answerYes(tf("Servis formunu Faturalandırmak İstiyor musunuz?"));
        // Registered while the list's own script is running, and before the click that asks the
        // question and opens the dialog.
        oyna<TFrmTServisFaturalandir>([&](TFrmTServisFaturalandir& d) {
            EXPECT_EQ(d.windowTitle(), tf("SERVİS FORMU FATURALANDIR"));
            // Only the end of the text is compared, as the form's number stands before it.
            EXPECT_TRUE(d.EdtAciklama->text().endsWith(tf(" nolu Servis formu faturalandı ")));
            if (kind() == vn::db::Kind::Local) {
                EXPECT_TRUE(d.grab().save(vn::test::screenshotPath(QStringLiteral("tservis_faturalandir.png"))));
            }
            // Saving opens the invoice window at once, so its script has to be ready before the
            // click. It closes the window without touching the invoice.
            ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [](vn::ui::Form&) { return int(vn::ui::mrCancel); });
            d.BTNKaydet->click();
            // Read before the dialog closes and used after the list has returned.
            fatura = d.FaturaID;
        }, "TFrmTServisFaturalandir");
        w.BTNFaturalandirClick();
        // Invoiced ones are hidden by default, shown with the tick.
        EXPECT_EQ(w.AdoFatura->recordCount(), 0);
        // The tick changes the filter; the list is then loaded again by the handler below before
        // the rows are counted.
        w.CBFaturalanmislar->setChecked(true);
        w.BTNAcFaturalarClick();
        ASSERT_EQ(w.AdoFatura->recordCount(), 1);
        EXPECT_EQ(w.AdoFatura->field(tf("ttFaturalandiTXT")).asString(), tf("EVET"));
    }, "TFrmTServisList");
    FormGetir(FrmTServisList)->showModal();
    ASSERT_GT(fatura, 0);
    EXPECT_NEAR(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura}).toDouble(), 295, 0.005);
    // The invoice lines carry both ids, which ties them to the invoice as well as to the service
    // form.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where HareketTurKodu=3 and FaturaID=? and TServisFormID=?"),
                    {fatura, id})
                  .toInt(),
              2);
    // The account's balance and the part's stock move through the invoice.
    EXPECT_NEAR(deger(QStringLiteral("Select Sum(Borc) From Kx_1_1_CariHareket Where CariID=? and HareketTurKodu<100 and HareketTurKodu<>3"), {cari})
                    .toDouble(),
                295, 0.005);
    // One piece in all: the form's own lines are of kind 211 and fall outside the sum, so the part
    // leaves the stock once.
    EXPECT_NEAR(deger(QStringLiteral("Select Sum(CikanStokMik) From Kx_1_1_CariHareket Where StokID=? and HareketTurKodu<100"), {parca})
                    .toDouble(),
                1, 1e-9);
}

}  // namespace

VN_DB_TEST_SUITE(FrmTServisFormuTest);
