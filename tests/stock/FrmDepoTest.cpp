// The warehouse windows: the list's new/save, the delete window's refusal
// for the only warehouse and its button enabled again for the next one, and
// a delete through the window; screenshots.
#include "StokFixture.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmDepoListesi.h"
#include "stock/DepoKurali.h"
#include "stock/FrmDepoSil.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using vn::ui::ModalRunner;

// Has no TearDown of its own, so whoever registers a script here also removes it, at the end of
// the helper or test. The scripts refer to locals that are gone afterwards.
class FrmDepoTest : public StokTest {
protected:
    // Inserts a warehouse directly and returns its DepoID. Silindi is written in both cases,
    // because a row where it is NULL would not match the Silindi=0 in canliDepolar.
    int depo(const QString& ad, bool silindi = false)
    {
        return ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), ad}, {QStringLiteral("Silindi"), silindi}});
    }
    // Reads the table and not the window's dataset, so it shows what was stored. The order is by
    // DepoID.
    QStringList canliDepolar()
    {
        QStringList l;
        QSqlQuery q = db().query(QStringLiteral("Select DepoAdi from Kx_1_1_DepoTanim Where Silindi=0 Order by DepoID"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Opens the list window, plays it, closes it.
    void liste(const std::function<void(TFrmDepoListesi&)>& oyna)
    {
        ModalRunner::script(QStringLiteral("TFrmDepoListesi"), [oyna](vn::ui::Form& f) {
            auto& l = static_cast<TFrmDepoListesi&>(f);
            // Fills the list before the test's own steps, which rely on its rows and its current
            // record.
            l.DepoListele();
            oyna(l);
            return vn::ui::mrCancel;
        });
        FormGetir(FrmDepoListesi)->showModal();
        ModalRunner::removeScript(QStringLiteral("TFrmDepoListesi"));
    }
};

TEST_P(FrmDepoTest, NewSaveAndEmptyName)
{
    depo(QStringLiteral("MERKEZ DEPO"));
    auto& dlg = vn::test::dialogs();
    // Two answers to the same question are used up in the order given: the first press gets No,
    // the second Yes.
    dlg.answerNo(QStringLiteral("Yeni Depo Açmak İstiyor musunuz?"));
    dlg.answerYes(QStringLiteral("Yeni Depo Açmak İstiyor musunuz?"));
    liste([&](TFrmDepoListesi& l) {
        l.BTNYeniDepoClick();  // No: unchanged
        EXPECT_EQ(l.AdoDepo->recordCount(), 1);
        l.BTNYeniDepoClick();
        // The new record starts with this name, which the test then replaces before saving.
        EXPECT_EQ(l.AdoDepo->field(QStringLiteral("DepoAdi")).asString(), QStringLiteral("YENİ DEPO"));
        l.AdoDepo->field(QStringLiteral("DepoAdi")).setValue(QStringLiteral("ŞUBE DEPOSU"));
        l.BTNKaydetClick();
        // An empty name: nothing stored, nothing said.
        l.AdoDepo->edit();
        l.AdoDepo->field(QStringLiteral("DepoAdi")).setValue(QString());
        l.BTNKaydetClick();
    });
    EXPECT_TRUE(dlg.shown(QStringLiteral("Başarıyla kaydedildi!")));
    // Counts every message of the test. The one allowed belongs to the good save, so the save with
    // an empty name must have been silent.
    EXPECT_EQ(dlg.calls(vn::ui::DialogKind::Message).size(), 1);
    // The second save left the stored name as it was, although the edited record held an empty
    // one.
    EXPECT_EQ(canliDepolar(), (QStringList{QStringLiteral("MERKEZ DEPO"), QStringLiteral("ŞUBE DEPOSU")}));
}

TEST_P(FrmDepoTest, OnlyWarehouseRefusedThenButtonEnabledForTheNext)
{
    const int tek = depo(QStringLiteral("MERKEZ DEPO"));
    auto& dlg = vn::test::dialogs();
    // Starts as true so that the false expected first can only have come from the script. The
    // second opening must then turn it back, which shows that the window opened again and enabled
    // its button.
    bool etkin = true;
    ModalRunner::script(QStringLiteral("TfrmDepoSil"), [&](vn::ui::Form& f) {
        etkin = static_cast<TfrmDepoSil&>(f).BTNDepoSil->isEnabled();
        return vn::ui::mrCancel;
    });
    FormGetir(frmDepoSil)->fnkDepoSil(tek);
    EXPECT_FALSE(etkin);
    EXPECT_TRUE(dlg.shown(kDepoTekDepoMesaji));
    // Id 0 and an unknown id both give 0.
    EXPECT_EQ(FormGetir(frmDepoSil)->fnkDepoSil(0), 0);
    EXPECT_EQ(FormGetir(frmDepoSil)->fnkDepoSil(99999), 0);  // no row: no window

    // With a second warehouse there is a target for the movements, so deletion becomes possible.
    const int ikinci = depo(QStringLiteral("ŞUBE"));
    FormGetir(frmDepoSil)->fnkDepoSil(ikinci);
    EXPECT_TRUE(etkin);
    ModalRunner::removeScript(QStringLiteral("TfrmDepoSil"));
    // The script cancels in both openings, so neither warehouse is deleted.
    EXPECT_EQ(canliDepolar().size(), 2);
}

TEST_P(FrmDepoTest, DeleteThroughTheWindowsMovesToTheChosenTarget)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ DEPO"));
    depo(QStringLiteral("BİRİNCİ"));
    const int ikinci = depo(QStringLiteral("İKİNCİ"));
    // The one movement in the old warehouse; it is what makes the progress text end in 1 / 1.
    const int satir = hareket(kart, 1, 1, {{QStringLiteral("DepoID"), eski}, {QStringLiteral("GirenStokMik"), 3}});
    auto& dlg = vn::test::dialogs();
    dlg.answerYes(QStringLiteral("DEPOYU SİLMEK VE BU DEPODAKİ HAREKETLERİ HEDEF DEPOYA AKTARMAK İSTİYOR MUSUNUZ."));
    // Registered before the list opens, because the delete window comes up inside the list's own
    // script.
    ModalRunner::script(QStringLiteral("TfrmDepoSil"), [&](vn::ui::Form& f) {
        auto& s = static_cast<TfrmDepoSil&>(f);
        EXPECT_EQ(s.LblDepoAdi->text(), QStringLiteral("ESKİ DEPO"));
        // Three warehouses exist, and the one being deleted is not offered as a target.
        EXPECT_EQ(s.CmbHedefDepo->count(), 2);
        // Takes the second entry, so that a move to the first in the box, whatever was chosen,
        // would be noticed at the end.
        s.CmbHedefDepo->setCurrentIndex(1);
        s.BTNDepoSilClick();
        // The move said it was working and how far it got, then put the window back.
        EXPECT_EQ(s.LblDurum->text(), QStringLiteral("Depo hareketleri hedef depoya aktarılıyor… işleniyor (1 / 1)"));
        EXPECT_FALSE(s.LblDurum->isVisible());
        EXPECT_FALSE(s.PrgAktarim->isVisible());
        // The bar is hidden again but keeps its last value, one movement done.
        EXPECT_EQ(s.PrgAktarim->value(), 1);
        EXPECT_TRUE(s.BTNKapat->isEnabled());
        return vn::ui::mrCancel;
    });
    liste([&](TFrmDepoListesi& l) {
        ASSERT_TRUE(l.AdoDepo->locate(QStringLiteral("DepoID"), eski));
        l.BTNDepoSilClick();
        // The list window has read its rows again after the deletion, without a further call from
        // the test.
        EXPECT_EQ(sutun(*l.AdoDepo, QStringLiteral("DepoAdi")), (QStringList{QStringLiteral("BİRİNCİ"), QStringLiteral("İKİNCİ")}));
    });
    ModalRunner::removeScript(QStringLiteral("TfrmDepoSil"));
    EXPECT_TRUE(dlg.shown(QStringLiteral("Depo Başarıyla Silindi")));
    // A movement stores the warehouse's name beside its id, so the move has to change both
    // columns.
    QSqlQuery q = db().query(QStringLiteral("Select DepoID, DepoAdi from Kx_1_1_CariHareket Where CariHareketID=?"), {satir});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), ikinci);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("İKİNCİ"));
}

TEST_P(FrmDepoTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    const int merkez = depo(QStringLiteral("MERKEZ DEPO"));
    depo(QStringLiteral("ŞUBE DEPOSU - İZMİR"));
    depo(QStringLiteral("GÜMRÜKLÜ ANTREPO"));
    liste([&](TFrmDepoListesi& l) {
        ASSERT_TRUE(l.AdoDepo->locate(QStringLiteral("DepoID"), merkez));
        // The edit only fills the box for the picture, with letters such as Ç, Ş and Ü; the cancel
        // below drops it, so the address is never stored.
        l.AdoDepo->edit();
        l.AdoDepo->field(QStringLiteral("Adres1")).setValue(QStringLiteral("Çarşı Mah. Gül Sok. No:5 Üsküdar"));
        vn::test::showActive(&l);
        vn::test::processEvents(50);
        EXPECT_TRUE(l.grab().save(vn::test::screenshotPath(QStringLiteral("depo-listesi.png"))));
        l.AdoDepo->cancel();
    });
    ModalRunner::script(QStringLiteral("TfrmDepoSil"), [&](vn::ui::Form& f) {
        vn::test::showActive(&f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("depo-sil.png"))));
        return vn::ui::mrCancel;
    });
    // Shows the window with targets to choose from; the script takes the picture and cancels, so
    // nothing is deleted.
    FormGetir(frmDepoSil)->fnkDepoSil(merkez);
    ModalRunner::removeScript(QStringLiteral("TfrmDepoSil"));
}

// Supplies the parameters the TEST_P bodies above run with.
VN_DB_TEST_SUITE(FrmDepoTest);

}  // namespace
