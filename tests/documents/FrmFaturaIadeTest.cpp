// The invoice window's tab "İade Faturası" with the return builder and the
// invoice picker, on both engines: build a return, go back and forth between
// the two invoices, cut the link, declare an invoice a return of another.
#include "documents/FaturaIadeSekmesi.h"
#include "documents/FrmFaturaGiris.h"
#include "platform/ui/DbEdit.h"
#include "documents/FrmFaturaSecListe.h"
#include "documents/FrmiadeFaturaDuzenle.h"

#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/Numaralama.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using vn::ui::ModalRunner;

// Builds the column-name keys for the row maps below. fromLatin1 turns each byte into one
// character, so pass only ASCII here; Turkish text in the source has to go through QStringLiteral
// or its letters break.
QString fik(const char* a)
{
    return QString::fromLatin1(a);
}

// Shared ground for the tests: one account in cari, to which every invoice is booked, plus helpers
// that write invoices and script the window. A test first inserts rows, then registers its
// scripts, and only then calls FaturaIslemler, because the scripts have to be waiting when the
// modal windows open.
class FrmFaturaIadeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // The calls inside these EXPECT_TRUE lines are themselves part of the setup, so they must
        // stay even if the checks are dropped. Company 1 and period 1 match the _1_1_ in the table
        // names used throughout.
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{fik("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{fik("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ İNŞAAT")}});
    }
    // Runs even when SetUp skipped or failed. The forms go first, since their datasets work on the
    // database that the base class takes down last.
    void TearDown() override
    {
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Inserts a header row (HareketTurKodu 2) and returns its id, which the single line row
    // (HareketTurKodu 3) carries as FaturaID. With islem 0 it is a sale, with 1 a purchase. The
    // return state and link are not set, so a new invoice starts out unlinked and its tab shows
    // panel 0.
    int fatura(int islem, const QString& no, double tutar)
    {
        const int id = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                 {{fik("HareketTurKodu"), 2}, {fik("FaturaTurID"), 0}, {fik("IslemKodu"), islem},
                                  {fik("CariID"), cari}, {fik("ChUnvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ İNŞAAT")},
                                  {fik("EvrakNo"), no}, {fik("Tarih"), QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
                                  {fik("Tutar"), tutar}, {fik("NetTutar"), tutar}});
        // The quantity is fixed at 2 and the unit price is half the total, so line and header
        // agree: 236 gives 2 x 118 = 236.
        ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                  {{fik("HareketTurKodu"), 3}, {fik("FaturaID"), id}, {fik("IslemKodu"), islem}, {fik("CariID"), cari},
                   {fik("StokAdi"), QStringLiteral("Çelik Halat")}, {fik("Miktar"), 2.0}, {fik("BFiyat"), tutar / 2},
                   {fik("Tutar"), tutar}, {fik("NetTutar"), tutar}});
        return id;
    }
    // Only registers f; nothing runs until FaturaIslemler opens the window. Whatever f captures by
    // reference must therefore still be alive at that later call. The cast relies on the script
    // name matching the real class of the form.
    void oyna(std::function<void(TFrmFaturaGiris&)> f)
    {
        ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmFaturaGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    // Reads the state and the linked id from the table, not from the window, so it shows what was
    // really stored. A missing row gives (-1, -1), which can't be mistaken for an unlinked invoice
    // at (0, 0); a NULL column also reads as 0.
    std::tuple<int, int> bag(int id)
    {
        QSqlQuery q = db().query(QStringLiteral("Select iadeFaturaDurumKodu, iadeBagliFaturaID From Kx_1_1_CariHareket "
                                                "Where CariHareketID=?"),
                                 {id});
        return q.next() ? std::make_tuple(q.value(0).toInt(), q.value(1).toInt()) : std::make_tuple(-1, -1);
    }

    int cari = 0;
};

// Taken from the window's own dataset, so the result changes when the window moves on to another
// invoice.
int faturaNo(TFrmFaturaGiris& w)
{
    return w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
}

// Shows the tab and tells which panel is visible (0, 1, 2; -1 none or several).
int iadeSekmesi(TFrmFaturaGiris& w, const QString& resim = QString())
{
    // Bringing up the page is more than a look: for an invoice opened to edit it can also correct
    // a stale return state, as the picker test shows at its end.
    w.PgcBaslik->setCurrentPage(w.IadeSekmesi);
    const TFaturaIadeSekmesi& s = *w.IadeSekmesi;
    // isHidden tests the panel's own flag, while isVisible would also depend on whether its
    // parents are on screen.
    const bool p[] = {!s.pnliadeDuzenle->isHidden(), !s.pnliadeFaturaAna->isHidden(), !s.pnliadeFatura->isHidden()};
    if (!resim.isEmpty()) {
        w.resize(1300, 560);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(resim)));
    }
    // The bools add up as integers, so two visible panels give 2 and none gives 0; both end as -1.
    if (p[0] + p[1] + p[2] != 1)
        return -1;
    return p[0] ? 0 : p[1] ? 1 : 2;
}

// The two scripts nest: the builder opens from inside the invoice window's script, when
// BTNIadeDuzenle is clicked. Both run within the single FaturaIslemler call further down.
TEST_P(FrmFaturaIadeTest, BuildReturnGoBackAndForthThenCutTheLink)
{
    auto& dlg = vn::test::dialogs();
    const int satis = fatura(0, QStringLiteral("SF-0001"), 236);
    int iade = 0;
    ModalRunner::script(QStringLiteral("TfrmiadeFaturaDuzenle"), [](vn::ui::Form& f) {
        auto& b = static_cast<TfrmiadeFaturaDuzenle&>(f);
        EXPECT_EQ(b.windowTitle(), QStringLiteral("İade Faturası Oluştur"));
        EXPECT_EQ(b.LblFaturaNo->text(), QStringLiteral("SF-0001"));
        EXPECT_EQ(b.LblCariHesap->text(), QStringLiteral("ŞÜKRÜ ĞÜNEŞ İNŞAAT"));
        EXPECT_EQ(b.EdtTarih->date(), QDate::currentDate());
        EXPECT_EQ(b.EdtAciklama->text(), QStringLiteral("Fatura Açıklaması"));
        // The number comes from the returned invoice's own series, whose counter moves on.
        const QString satisNo = TNumaralama::OtoKodVer(QStringLiteral("SatisFaturaNo"), false).deger;
        // Passing false reads the next number without using it up, which is why the click below
        // still gets satisNo.
        const QString alisNo = TNumaralama::OtoKodVer(QStringLiteral("AlisFaturaNo"), false).deger;
        b.BTNOtoKod->click();
        EXPECT_EQ(b.EdtFaturaNo->text(), satisNo);
        EXPECT_NE(TNumaralama::OtoKodVer(QStringLiteral("SatisFaturaNo"), false).deger, satisNo);
        // The return becomes a purchase invoice, yet the purchase series must stay where it was.
        EXPECT_EQ(TNumaralama::OtoKodVer(QStringLiteral("AlisFaturaNo"), false).deger, alisNo);
        // Overwrites the drawn number, so the window must later show the typed one as EdtEvrakNo.
        b.EdtFaturaNo->setText(QStringLiteral("İADE-1"));
        EXPECT_TRUE(b.grab().save(vn::test::screenshotPath(QStringLiteral("iade_fatura_olustur.png"))));
        b.BTNIadeOlustur->click();
        return static_cast<int>(vn::ui::mrCancel);
    });
    oyna([&](TFrmFaturaGiris& w) {
        EXPECT_EQ(iadeSekmesi(w, QStringLiteral("fatura_iade_panel0.png")), 0);
        EXPECT_TRUE(w.IadeSekmesi->BTNIadeDuzenle->isEnabled());
        // The answer has to be queued before the click, because the question is asked while
        // click() is still running. The same holds for each answerYes below.
        dlg.answerYes(QStringLiteral("bir iade faturası düzenlemek istiyor musunuz"));
        w.IadeSekmesi->BTNIadeDuzenle->click();
        // The window now holds the return, a purchase invoice with the line.
        iade = faturaNo(w);
        EXPECT_NE(iade, satis);
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("ALIŞ FATURASI"));
        EXPECT_EQ(w.EdtEvrakNo->text(), QStringLiteral("İADE-1"));
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 1);
        EXPECT_EQ(iadeSekmesi(w, QStringLiteral("fatura_iade_panel2.png")), 2);

        dlg.answerYes(QStringLiteral("Bağlı Ana Faturaya"));
        w.IadeSekmesi->BTNAnaFaturayaGit->click();
        EXPECT_EQ(faturaNo(w), satis);
        EXPECT_EQ(iadeSekmesi(w, QStringLiteral("fatura_iade_panel1.png")), 1);
        // On failure this leaves only the lambda; the wrapper in oyna still returns mrCancel. It
        // also guards the row 0 clicks that follow.
        ASSERT_EQ(w.IadeSekmesi->adoBUL_iadeFat.recordCount(), 1);

        dlg.answerYes(QStringLiteral("Bağlı İade Faturaya"));
        EXPECT_TRUE(w.IadeSekmesi->gridIadeList->clickButton(QStringLiteral("Git"), 0));
        EXPECT_EQ(faturaNo(w), iade);

        // Back on the returned invoice, its only return is cut: both go back to 0.
        dlg.answerYes(QStringLiteral("Bağlı Ana Faturaya"));
        w.IadeSekmesi->BTNAnaFaturayaGit->click();
        EXPECT_EQ(iadeSekmesi(w), 1);
        dlg.answerYes(QStringLiteral("bağlantısını koparacaktır"));
        EXPECT_TRUE(w.IadeSekmesi->gridIadeList->clickButton(QStringLiteral("Iptal"), 0));
        EXPECT_TRUE(dlg.shown(QStringLiteral("Bağlantı Başarıyla Koparıldı")));
        EXPECT_EQ(iadeSekmesi(w), 0);
    });
    // Opens the sale for editing and plays the scripts; the checks after it see the database once
    // the window has closed.
    FormGetir(FrmFaturaGiris)->FaturaIslemler(satis, 0, FIYDuzelt);
    // Still 0 if the script never reached the built return, in which case the checks below would
    // query a row that doesn't exist.
    ASSERT_GT(iade, 0);
    EXPECT_EQ(bag(satis), std::make_tuple(0, 0));
    EXPECT_EQ(bag(iade), std::make_tuple(0, 0));
    // The sale and its return (a purchase) cancel out on the account.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select Alacak From Kx_1_1_CariHareket Where CariHareketID=?"), {iade})
                         .toDouble(),
                     236);
    // The sale adds 236 and the return takes off 236, leaving 0. The HareketTurKodu filter keeps
    // the line rows out of the sum.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select Sum(Borc-Alacak) From Kx_1_1_CariHareket Where CariID=? and "
                                                "HareketTurKodu=2 and Silindi=0"),
                                 {cari})
                         .toDouble(),
                     0);
}

// Covers linking two existing invoices, then a returned state with no return behind it, opened
// first read only and then for editing.
TEST_P(FrmFaturaIadeTest, DeclareThroughThePickerAndReadOnlyChangesNothing)
{
    auto& dlg = vn::test::dialogs();
    const int alis = fatura(1, QStringLiteral("AF-7"), 100);
    const int satis = fatura(0, QStringLiteral("SF-7"), 100);
    const int baskaSatis = fatura(0, QStringLiteral("SF-8"), 50);
    ModalRunner::script(QStringLiteral("TfrmFaturaSecListe"), [&](vn::ui::Form& f) {
        auto& p = static_cast<TfrmFaturaSecListe&>(f);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Fatura Listesi Seç"));
        EXPECT_FALSE(p.cbSecimOK->isChecked());
        // The list includes SF-7, the very invoice being edited, next to SF-8.
        EXPECT_EQ(p.AdoFatura.recordCount(), 2);  // the two sales invoices
        // Switching to purchases reloads the list. AF-7 is then the only record and the current
        // one, so it can be applied without selecting a row.
        p.RDIslemTuru->setItemIndex(1);
        EXPECT_EQ(p.AdoFatura.recordCount(), 1);
        EXPECT_EQ(p.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger(), alis);
        EXPECT_TRUE(p.grab().save(vn::test::screenshotPath(QStringLiteral("fatura_sec_liste.png"))));
        p.BTNSecimUygula->click();
        EXPECT_TRUE(p.cbSecimOK->isChecked());
        return static_cast<int>(vn::ui::mrOk);
    });
    oyna([&](TFrmFaturaGiris& w) {
        EXPECT_EQ(iadeSekmesi(w), 0);
        dlg.answerYes(QStringLiteral("iade faturası yapmak üzeresiniz"));
        w.IadeSekmesi->BTNIadeYap->click();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Bu fatura artık bir iade faturasıdır")));
        EXPECT_EQ(iadeSekmesi(w), 2);
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(satis, 0, FIYDuzelt);
    // The link is stored on both sides: the return holds state 2 and the id of the purchase, the
    // purchase holds state 1 and the id of the return.
    EXPECT_EQ(bag(satis), std::make_tuple(2, alis));
    EXPECT_EQ(bag(alis), std::make_tuple(1, satis));

    // Read only: the commands that write are off and showing the tab writes nothing.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set iadeFaturaDurumKodu=1 Where CariHareketID=?"),
                          {baskaSatis}));
    oyna([&](TFrmFaturaGiris& w) {
        EXPECT_EQ(iadeSekmesi(w), 1);
        EXPECT_TRUE(w.IadeSekmesi->adoBUL_iadeFat.isEmpty());
        EXPECT_FALSE(w.IadeSekmesi->BTNBaglantiIptal->isEnabled());
        // Called directly because click() does nothing on a disabled button. The handler itself
        // has to hold back in read-only mode, and the state read after closing must still be 1.
        w.IadeSekmesi->btnIadeIptal();
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(baskaSatis, 0, FIYSaltOkunur);
    EXPECT_EQ(std::get<0>(bag(baskaSatis)), 1);
    // Opened to edit, the returned state without any return is dropped.
    oyna([&](TFrmFaturaGiris& w) { EXPECT_EQ(iadeSekmesi(w), 0); });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(baskaSatis, 0, FIYDuzelt);
    EXPECT_EQ(std::get<0>(bag(baskaSatis)), 0);
}

// The link is set on the return alone and its target is then marked deleted, so the jump has
// nowhere to go.
TEST_P(FrmFaturaIadeTest, GoingToADeletedLinkedInvoiceKeepsTheWindowOnItsOwn)
{
    auto& dlg = vn::test::dialogs();
    const int ana = fatura(0, QStringLiteral("SF-9"), 10);
    const int iade = fatura(1, QStringLiteral("AF-9"), 10);
    // The values follow the placeholders: ana is the link target, iade the row being changed.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set iadeFaturaDurumKodu=2, iadeBagliFaturaID=? "
                                         "Where CariHareketID=?"),
                          {ana, iade}));
    // Deletion is only a flag here; the row and the link pointing to it remain.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Silindi=1 Where CariHareketID=?"), {ana}));
    oyna([&](TFrmFaturaGiris& w) {
        // The panel follows the invoice's own state, so a deleted target doesn't change it.
        EXPECT_EQ(iadeSekmesi(w), 2);
        dlg.answerYes(QStringLiteral("Bağlı Ana Faturaya"));
        w.IadeSekmesi->BTNAnaFaturayaGit->click();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Bağlı fatura bulunamadı!")));
        // After the failed jump both the header and its one line must still be those of the
        // return.
        EXPECT_EQ(faturaNo(w), iade);
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 1);
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(iade, 0, FIYDuzelt);
}

}  // namespace

// A TEST_P body is only a pattern; it needs an instantiation that supplies the parameters before
// it runs.
VN_DB_TEST_SUITE(FrmFaturaIadeTest);
