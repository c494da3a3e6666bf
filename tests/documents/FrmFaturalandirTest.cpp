// The invoicing and loading dialogs on both engines, for their wiring: the
// order window's "Faturalandır" and the note window's " FATURALANDIR " open
// their dialog, which opens the new invoice; a refusal keeps the dialog
// open; the invoice window's " YÜKLE " menu loads an order and a note
// (No keeps the loading dialog open); a kind that does not act and an
// account without candidates show no dialog. Screenshots of the four
// dialogs and the menu.
#include "documents/FrmFaturalandir.h"
#include "documents/FrmFaturalandirSecYukle.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/Numaralama.h"
#include "core/ui/FormGetir.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmIrsaliyeGiris.h"
#include "documents/FrmSiparisGiris.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

namespace {

using vn::ui::ModalRunner;

const QString kFlpHareket = QStringLiteral("Kx_1_1_CariHareket");

// The tests build their own documents with belge for one account, warehouse and stock card.
// Windows open one inside another here, so a script for an inner window is registered before the
// click that opens it, often from within the outer window's script.
class FrmFaturalandirTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Taken at once, so that later inserts cannot change which id lastInsertId gives.
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")}});
        stok = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Çay Bardağı")}});
    }
    void TearDown() override
    {
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // A header of the kind (200 order, 300 note, 2 invoice) of the account
    // with its lines of 10 each (code 201 or 3).
    int belge(int kod, int satirSayisi)
    {
        // The number comes from the kind alone, so two orders are both B-200 and have to be told
        // apart by id. The amount is 10 for each line, for example 30 for three.
        const int id = ekleSatir(kFlpHareket, {{QStringLiteral("HareketTurKodu"), kod},
                                               {QStringLiteral("CariID"), cari},
                                               {QStringLiteral("DepoID"), depo},
                                               {QStringLiteral("EvrakNo"), QStringLiteral("B-%1").arg(kod)},
                                               {QStringLiteral("ChUnvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")},
                                               {QStringLiteral("IslemTuru"), kod == 2     ? QStringLiteral("SATIŞ FATURASI")
                                                                             : kod == 200 ? QStringLiteral("ALINAN SİPARİŞ")
                                                                                          : QStringLiteral("GİDEN İRSALİYE")},
                                               {QStringLiteral("Tarih"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                                               {QStringLiteral("Tutar"), 10.0 * satirSayisi},
                                               {QStringLiteral("Borc"), 10.0 * satirSayisi}});
        // Notes hold their lines through IrsBaslikID, orders and invoices through FaturaID.
        // belge(300, 3) therefore gives three rows of kind 3 with IrsBaslikID set, and belge(200,
        // 2) two rows of kind 201 with FaturaID set. Faturalanacak marks them as still to be
        // invoiced.
        for (int i = 0; i < satirSayisi; ++i)
            ekleSatir(kFlpHareket, {{QStringLiteral("HareketTurKodu"), kod == 200 ? 201 : 3},
                                    {kod == 300 ? QStringLiteral("IrsBaslikID") : QStringLiteral("FaturaID"), id},
                                    {QStringLiteral("CariID"), cari},
                                    {QStringLiteral("StokID"), stok},
                                    {QStringLiteral("StokAdi"), QStringLiteral("Çay Bardağı")},
                                    {QStringLiteral("Miktar"), 1},
                                    {QStringLiteral("CikanStokMik"), 1},
                                    {QStringLiteral("Tutar"), 10},
                                    {QStringLiteral("Borc"), 10},
                                    {QStringLiteral("Faturalanacak"), true}});
        return id;
    }
    // kosul goes into the SQL text unchanged, so it must be a complete condition.
    int say(const QString& kosul)
    {
        return deger(QStringLiteral("Select Count(*) From ") + kFlpHareket + QStringLiteral(" Where ") + kosul).toInt();
    }
    // The invoice window, when it opens, shows its lines; then closes.
    void faturaAcilir(int* id, int* satir)
    {
        // The window opens after this method has returned, so the script keeps the pointers by
        // value; what they point to must still exist by then.
        ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [id, satir](vn::ui::Form& f) {
            auto& w = static_cast<TFrmFaturaGiris&>(f);
            *id = w.Belge.BaslikID();
            *satir = w.Belge.ADOStokHareket.recordCount();
            return int(vn::ui::mrCancel);
        });
    }
    void ekran(QWidget& w, const char* ad)
    {
        if (isLocal()) {
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QString::fromLatin1(ad))));
        }
    }
    int kullanici = 0, depo = 0, cari = 0, stok = 0;
};

TEST_P(FrmFaturalandirTest, OrderWindowInvoicesThroughItsDialog)
{
    const int siparis = belge(200, 2);
    // The kind that does not act shows nothing.
    EXPECT_FALSE(FormGetir(FrmFaturalandir)->FnkFaturalandirFormAc(siparis, FFTIrsaliyeFtrlandir));
    // Asks for the next invoice number without using it up: the dialog must suggest the same one,
    // and the new invoice must be stored with it.
    const QString oneri = TNumaralama::KodVer(AktifBaglam(), QStringLiteral("SatisFaturaNo"), false).deger;
    int fatura = 0, satir = 0;
    // This script waits while the order window is opened further down. Its invoicing button then
    // shows this dialog, and saving here opens the new invoice, so three scripts run one inside
    // another.
    ModalRunner::script(QStringLiteral("TFrmFaturalandir"), [&](vn::ui::Form& f) {
        auto& d = static_cast<TFrmFaturalandir&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("SİPARİŞ FATURALANDIR"));
        EXPECT_EQ(d.LblCariHesap->text(), QStringLiteral("ŞÜKRÜ ĞÜNEŞ"));
        EXPECT_EQ(d.LblEvrakNo->text(), QStringLiteral("B-200"));
        EXPECT_EQ(d.EdtEvrakNo->text(), oneri);
        EXPECT_EQ(d.EdtTarih->date(), QDate::currentDate());
        EXPECT_EQ(d.EdtAciklama->text(), QStringLiteral("Fatura Açıklaması"));
        EXPECT_TRUE(d.RDFaturalandirmaSekli->isVisible());
        d.resize(520, 420);
        ekran(d, "siparis_faturalandir.png");
        // Has to come before the save, which opens the invoice window during the click.
        faturaAcilir(&fatura, &satir);
        d.BTNKaydet->click();
        return int(vn::ui::mrCancel);
    });
    // Clears what was recorded so far, so the completion message looked for below has to come from
    // this run.
    vn::test::dialogs().reset();
    ModalRunner::script(QStringLiteral("TFrmSiparisGiris"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmSiparisGiris&>(f);
        EXPECT_TRUE(w.BTNFaturalandir->isEnabled());
        w.BTNFaturalandir->click();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek.")));
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmSiparisGiris)->SiparisIslemler(siparis, 0, SIYDuzelt);
    // Still 0 would mean that the invoice window did not open, and the queries below would have no
    // invoice to look at.
    ASSERT_GT(fatura, 0);
    EXPECT_EQ(satir, 2);
    EXPECT_EQ(deger(QStringLiteral("Select EvrakNo From ") + kFlpHareket + QStringLiteral(" Where CariHareketID=?"), {fatura})
                  .toString(),
              oneri);
    // The order's write-back after its reload: every line invoiced.
    EXPECT_EQ(deger(QStringLiteral("Select FtLanmaDurumKodu From ") + kFlpHareket + QStringLiteral(" Where CariHareketID=?"),
                    {siparis})
                  .toInt(),
              1);
    // The description is kept for the next use; the second choice, with
    // nothing left marked, refuses and stays open.
    ModalRunner::script(QStringLiteral("TFrmFaturalandir"), [&](vn::ui::Form& f) {
        auto& d = static_cast<TFrmFaturalandir&>(f);
        EXPECT_EQ(d.EdtAciklama->text(), QStringLiteral("Fatura Açıklaması"));
        // The first run invoiced both lines of the order, so the choice of marked lines finds none
        // to carry over.
        d.RDFaturalandirmaSekli->setItemIndex(1);
        d.BTNKaydet->click();
        EXPECT_TRUE(vn::test::dialogs().shown(kAktarilacakHareketYok));
        EXPECT_TRUE(d.isVisible());
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmFaturalandir)->FnkFaturalandirFormAc(siparis, FFTSiparisFtrlandir);
    // Read after the dialog has closed: the form object is kept, and with it the choice made last.
    EXPECT_EQ(FrmFaturalandir->RDFaturalandirmaSekli->itemIndex(), 1);
}

TEST_P(FrmFaturalandirTest, NoteWindowInvoicesThroughItsDialog)
{
    const int irs = belge(300, 3);
    int fatura = 0, satir = 0;
    ModalRunner::script(QStringLiteral("TFrmIrsFaturalandir"), [&](vn::ui::Form& f) {
        auto& d = static_cast<TFrmIrsFaturalandir&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("İRSALİYEYİ FATURALANDIR"));
        // isVisibleTo asks whether the group itself was hidden, whatever the state of the dialog
        // around it.
        EXPECT_FALSE(d.RDFaturalandirmaSekli->isVisibleTo(&d));
        // Three lines of 10, taken from the note's header.
        EXPECT_EQ(d.LblTutar->text(), QStringLiteral("30,00"));
        d.resize(520, 380);
        ekran(d, "irsaliye_faturalandir.png");
        faturaAcilir(&fatura, &satir);
        d.BTNKaydet->click();
        return int(vn::ui::mrCancel);
    });
    ModalRunner::script(QStringLiteral("TFrmIrsaliyeGiris"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmIrsaliyeGiris&>(f);
        w.BTNFaturalandir->click();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek.")));
        // Now invoiced: the window is closed for edits.
        EXPECT_TRUE(w.Belge.Faturalandi());
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(irs, 0, IrsIYDuzelt);
    ASSERT_GT(fatura, 0);
    EXPECT_EQ(satir, 3);
    // The three rows carry both links, so an invoiced line can still be traced to its note.
    EXPECT_EQ(say(QStringLiteral("IrsBaslikID=%1 and FaturaID=%2").arg(irs).arg(fatura)), 3);
}

TEST_P(FrmFaturalandirTest, InvoiceLoadsAnOrderAndANoteFromItsMenu)
{
    // The invoice starts with one line; the first order and the note add two each, so 1 + 2 + 2 =
    // 5 lines of 10 are expected at the end. The second order is there to give the loading dialog
    // two candidates.
    const int fatura = belge(2, 1);
    const int siparis = belge(200, 2);
    const int ikinciSiparis = belge(200, 1);
    const int irs = belge(300, 2);
    ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [&](vn::ui::Form& f) -> int {
        auto& w = static_cast<TFrmFaturaGiris&>(f);
        EXPECT_TRUE(w.BTNYukle->isEnabled());
        QAction* siparisYukle = w.PopYukle->findChild<QAction*>(QStringLiteral("SiparisYukle"));
        QAction* irsaliyeYukle = w.PopYukle->findChild<QAction*>(QStringLiteral("IrsaliyeYukle"));
        // An ASSERT returns without a value and so cannot be used in this script, which returns
        // int. The failure is recorded by hand, and leaving here avoids using a null action.
        if (!siparisYukle || !irsaliyeYukle) {
            ADD_FAILURE() << "PopYukle";
            return int(vn::ui::mrCancel);
        }
        EXPECT_TRUE(siparisYukle->isEnabled());
        EXPECT_TRUE(irsaliyeYukle->isEnabled());
        if (isLocal()) {
            // popup returns at once, unlike exec, so the open menu can be grabbed and then hidden.
            w.PopYukle->popup(w.BTNYukle->mapToGlobal(QPoint(0, w.BTNYukle->height())));
            ekran(*w.PopYukle, "fatura_yukle_menusu.png");
            w.PopYukle->hide();
        }
        ModalRunner::script(QStringLiteral("TFrmFaturalandirSecYukle"), [&](vn::ui::Form& f) {
            auto& d = static_cast<TFrmFaturalandirSecYukle&>(f);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("SİPARİŞ FATURALANDIR"));
            EXPECT_EQ(d.LblUnvan->text(), QStringLiteral("ŞÜKRÜ ĞÜNEŞ"));
            EXPECT_EQ(d.AdoFaturaKAYNAK.recordCount(), 2);
            // These are the lines of the current candidate, the first order, and not of both
            // orders, which would be three.
            EXPECT_EQ(d.ADOStokHareketKAYNAK.recordCount(), 2);
            ekran(d, "siparis_yukle.png");
            // The wheel moves one candidate a notch; its lines follow.
            const auto tekerlek = [&](int y) {
                QWidget* v = d.DBGKaynak->view()->viewport();
                // Qt counts 120 units as one notch of the wheel, with negative values for turning
                // down. Only the angle is filled in; the pixel distance stays empty.
                QWheelEvent e(QPointF(10, 10), v->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, y), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
                // sendEvent delivers the event before it returns, so the row can be checked right
                // after the call.
                QCoreApplication::sendEvent(v, &e);
            };
            tekerlek(-120);
            EXPECT_EQ(d.AdoFaturaKAYNAK.field(QStringLiteral("CariHareketID")).asInteger(), ikinciSiparis);
            EXPECT_EQ(d.ADOStokHareketKAYNAK.recordCount(), 1);
            // Back to the first order, because the load below takes the current candidate and two
            // lines are expected from it.
            tekerlek(120);
            EXPECT_EQ(d.AdoFaturaKAYNAK.field(QStringLiteral("CariHareketID")).asInteger(), siparis);
            EXPECT_EQ(d.ADOStokHareketKAYNAK.recordCount(), 2);
            // No keeps it open; Yes loads and closes.
            vn::test::dialogs().answerNo(QStringLiteral("Seçili kaydı FATURALANDIRMAK"));
            d.BTNFaturayaEkle->click();
            EXPECT_TRUE(d.isVisible());
            vn::test::dialogs().answerYes(QStringLiteral("Seçili kaydı FATURALANDIRMAK"));
            d.BTNFaturayaEkle->click();
            EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("İşlem Başarıyla Faturalandırıldı.!")));
            return int(vn::ui::mrCancel);
        });
        // Returns after the loading dialog has closed. The open invoice must then show its own
        // line and the order's two without being opened again.
        siparisYukle->trigger();
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 3);
        ModalRunner::script(QStringLiteral("TFrmIrsFaturalandirSecYukle"), [&](vn::ui::Form& f) {
            auto& d = static_cast<TFrmIrsFaturalandirSecYukle&>(f);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("İRSALİYE FATURALANDIR"));
            EXPECT_FALSE(d.RDFaturalandirmaDurum->isVisibleTo(&d));
            EXPECT_EQ(d.AdoFaturaKAYNAK.recordCount(), 1);
            ekran(d, "irsaliye_yukle.png");
            vn::test::dialogs().answerYes(QStringLiteral("Seçili kaydı FATURALANDIRMAK"));
            d.BTNFaturayaEkle->click();
            return int(vn::ui::mrCancel);
        });
        irsaliyeYukle->trigger();
        // The three lines from before and the note's two, which at 10 each make the net total of
        // 50.
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 5);
        EXPECT_DOUBLE_EQ(w.Belge.Toplam().NetTutar, 50);
        // Nothing left of either: a message instead of the dialog.
        vn::test::dialogs().reset();
        // The note's script is still registered, so if the dialog did open it would be answered,
        // and the missing message would give it away.
        irsaliyeYukle->trigger();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral(" ait Faturalanmamış İrsaliye kaydına rastlanmadı.")));
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(fatura, 0, FIYDuzelt);
    // The window was left with cancel, yet the five lines are in the table: loading stores them
    // itself.
    EXPECT_EQ(say(QStringLiteral("FaturaID=%1 and Silindi=False").arg(fatura)), 5);
    EXPECT_EQ(deger(QStringLiteral("Select BagliFaturaID From ") + kFlpHareket + QStringLiteral(" Where CariHareketID=?"), {irs})
                  .toInt(),
              fatura);
    // The header was stored with 10 for its single line, so the load has to write the new total as
    // well.
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select Tutar From ") + kFlpHareket + QStringLiteral(" Where CariHareketID=?"), {fatura})
                         .toDouble(),
                     50);
    // The order's lines still belong to the order and are only flagged as invoiced. The two lines
    // the invoice gained are therefore rows of their own.
    EXPECT_EQ(say(QStringLiteral("FaturaID=%1 and Faturalandi=True").arg(siparis)), 2);
}

}  // namespace

// The class sits in the unnamed namespace above, but its name can still be used here, within the
// same source.
VN_DB_TEST_SUITE(FrmFaturalandirTest);
