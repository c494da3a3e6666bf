// The stock movement dialog: a new sale stored through the posting rule and
// its id returned, the menu command with the account picker cancelled, the
// read-only and delete modes that cannot store, the delete told only when a
// row was flagged, the close question, the missing stock card; the name
// field's drop-down of matching cards; screenshot.
#include "StokFixture.h"

#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIncrementalCombo.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokHarEkleDuzelt.h"
#include "stock/StokKurulum.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

using vn::ui::ModalRunner;

// Tests the stock movement dialog through FnkStokHareketIslem, the call that opens it and returns
// the id of the stored row, or 0 when nothing was stored. SetUp stores a warehouse, an account and
// a card; ac registers the test's steps as the window's script and then makes that call. Most
// tests type into the AdoHareket dataset rather than into the controls, then save, delete or
// close. They judge the outcome by reading the row back with satir or by counting rows with sayi.
class FrmStokHarEkleDuzeltTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The only warehouse there is, so a new row is expected to take it by default.
        depo = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MERKEZ DEPO")}});
        cari = ekle(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÖZGÜR GIDA LTD. ŞTİ.")}});
        // The price of 59 includes 18 per cent VAT, so it splits evenly into 50 and 9.
        kart = stok(QStringLiteral("ŞEKER 1 KG"), {{QStringLiteral("SatisFiyat1"), 59},
                                                   {QStringLiteral("KDVOran"), 18},
                                                   {QStringLiteral("KDVDahilSatisFiyat"), true},
                                                   {QStringLiteral("StokBirim"), QStringLiteral("Paket")}});
    }
    void TearDown() override
    {
        // ac leaves its script registered, so it is taken out here and cannot answer for a window
        // in a later test.
        ModalRunner::removeScript(QStringLiteral("TFrmStokHarEkleDuzelt"));
        // The picker lambda refers to local variables of its test, so it must not outlive that
        // test.
        Servis::FrmCariKartSecGoster = nullptr;
        StokTest::TearDown();
    }
    int ac(int id, int cariID, int stokID, TStokHareketGirForm mod,
           const std::function<int(TFrmStokHarEkleDuzelt&)>& oyna)
    {
        ModalRunner::script(QStringLiteral("TFrmStokHarEkleDuzelt"),
                            [oyna](vn::ui::Form& f) { return oyna(static_cast<TFrmStokHarEkleDuzelt&>(f)); });
        // The modal result the script returns is not what ac gives back; callers get the return
        // value of FnkStokHareketIslem.
        return FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(id, cariID, stokID, 0, mod);
    }
    QVariantMap satir(int id)
    {
        // The columns are copied out, so the map stays usable after the query is gone. An id
        // without a row gives an empty map, whose values read as 0, false or empty text.
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("Select * from Kx_1_1_CariHareket Where CariHareketID=?"), {id});
        if (q.next())
            for (const char* a : {"Miktar", "CikanStokMik", "GirenStokMik", "Tutar", "NetTutar", "Borc", "Alacak",
                                  "CikanStokTutar", "TutarKDVHaric", "KDVTutar", "IslemTuru", "Silindi", "Aciklama",
                                  "DepoID", "StokID", "CariID", "EvrakNo", "SilmeSaat"})
                m.insert(QLatin1String(a), q.value(QLatin1String(a)));
        return m;
    }
    int sayi()
    {
        QSqlQuery q = db().query(QStringLiteral("Select Count(*) from Kx_1_1_CariHareket"));
        // Gives -1 when the query yields no row, which keeps a failed query apart from an empty
        // table.
        return q.next() ? q.value(0).toInt() : -1;
    }
    int depo = 0, cari = 0, kart = 0;
};

TEST_P(FrmStokHarEkleDuzeltTest, NewSaleStoredWithEveryFigureAndItsIdReturned)
{
    const int id = ac(0, cari, kart, SHGYeniEkle, [&](TFrmStokHarEkleDuzelt& f) {
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("ÖZGÜR GIDA LTD. ŞTİ."));
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("DepoID")).asInteger(), depo);
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("StokAdi")).asString(), QStringLiteral("ŞEKER 1 KG"));
        // Code 0 makes the row a sale, so the quantity must later appear as going out and the
        // amount as the account's debit.
        f.AdoHareket->field(QStringLiteral("IslemKodu")).setValue(0);
        f.AdoHareket->field(QStringLiteral("Miktar")).setValue(2);
        f.AdoHareket->field(QStringLiteral("BFiyat")).setValue(59);
        f.AdoHareket->field(QStringLiteral("KdvDahil")).setValue(true);
        f.AdoHareket->field(QStringLiteral("KDVOran")).setValue(18);
        // The net total follows the typed fields at once, before any save: 2 x 59 = 118.
        EXPECT_NEAR(f.AdoHareket->field(QStringLiteral("HSBNetTutar")).asFloat(), 118, 1e-9);
        // F5 is the save key. The row has to be stored here, since the script ends the window
        // right after.
        vn::test::clickKey(f.EdtMiktar, Qt::Key_F5);
        return vn::ui::mrOk;
    });
    ASSERT_GT(id, 0);
    const QVariantMap m = satir(id);
    // The worked figures of the sale: 2 x 59 = 118 with VAT, 118 / 1.18 = 100 without it, and 18
    // of tax. A sale fills only one side, so the incoming quantity and the credit stay 0.
    const struct {
        const char* alan;
        double deger;
    } beklenen[] = {{"Miktar", 2},  {"CikanStokMik", 2}, {"GirenStokMik", 0}, {"Tutar", 118},
                    {"NetTutar", 118}, {"Borc", 118},     {"Alacak", 0},       {"CikanStokTutar", 118},
                    {"TutarKDVHaric", 100}, {"KDVTutar", 18}};
    for (const auto& b : beklenen)
        EXPECT_NEAR(m.value(QLatin1String(b.alan)).toDouble(), b.deger, 1e-9) << b.alan;
    EXPECT_EQ(m.value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("MAL SATIŞ (B)"));
    // The text is put together from the direction, the card's name, the quantity and the card's
    // unit.
    EXPECT_EQ(m.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("SATIŞ- ŞEKER 1 KG 2-Paket"));
    EXPECT_EQ(m.value(QStringLiteral("CariID")).toInt(), cari);
    // Only its presence is checked: the test typed no document number, so the save has to supply
    // one.
    EXPECT_FALSE(m.value(QStringLiteral("EvrakNo")).toString().isEmpty());
}

TEST_P(FrmStokHarEkleDuzeltTest, MenuCommandWithThePickerCancelledReturnsZero)
{
    // Comes first because the menu command has to exist, and because the picker set below must not
    // be replaced afterwards.
    StokKur();
    int secici = 0;
    Servis::FrmCariKartSecGoster = [&] {
        ++secici;
        // An empty selection is what a cancelled picker hands back.
        return TCariKartSecimi{};
    };
    bool acildi = false;
    ModalRunner::script(QStringLiteral("TFrmStokHarEkleDuzelt"), [&](vn::ui::Form&) {
        acildi = true;
        return vn::ui::mrCancel;
    });
    // Two ways in without an account, the menu command and the direct call with ids of 0. Each has
    // to ask the picker once, which makes the count of 2 below.
    MenuKomutlari::Calistir(QStringLiteral("MStokEkleAlisSatis"));
    EXPECT_EQ(FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(0, 0, 0, 0, SHGYeniEkle), 0);
    EXPECT_EQ(secici, 2);
    EXPECT_FALSE(acildi);
    EXPECT_TRUE(vn::test::dialogs().shown(
        QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Firma (Cari Hesap Kartı)nı seçin")));
    EXPECT_EQ(sayi(), 0);
}

TEST_P(FrmStokHarEkleDuzeltTest, ReadOnlyRightRefusesEveryMode)
{
    // Gives the test's user the read-only value for the stock movement right; it must be stored
    // before the dialog is asked for.
    ekle(QStringLiteral("UserYetki"), {{QStringLiteral("UserID"), kullanici},
                                      {QStringLiteral("AyarKodu"), QStringLiteral("ScrYetkiStokHareket")},
                                      {QStringLiteral("DegerTXT"), QStringLiteral("SALTOKUNUR")}});
    const int id = hareket(kart, 1, 0, {{QStringLiteral("CariID"), cari}});
    bool acildi = false;
    // A new row is asked for with id 0, the other modes with the stored row, so that the right is
    // the only reason left for a refusal.
    for (TStokHareketGirForm mod : {SHGSaltOkunur, SHGSilKayit, SHGDuzelt, SHGYeniEkle})
        EXPECT_EQ(ac(mod == SHGYeniEkle ? 0 : id, cari, kart, mod,
                     [&](TFrmStokHarEkleDuzelt&) {
                         acildi = true;
                         return vn::ui::mrCancel;
                     }),
                  0);
    EXPECT_FALSE(acildi);
    // Four modes, four refusals: a mode that was turned away without a message would lower the
    // count.
    EXPECT_EQ(vn::test::dialogs().calls(vn::ui::DialogKind::Message).size(), 4);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
}

TEST_P(FrmStokHarEkleDuzeltTest, ReadOnlyAndDeleteModesStoreNothingTyped)
{
    // The quantity 3 and the text "ilk" are the values that must survive both modes.
    const int id = hareket(kart, 1, 0, {{QStringLiteral("CariID"), cari}, {QStringLiteral("Miktar"), 3},
                                        {QStringLiteral("Aciklama"), QStringLiteral("ilk")}});
    for (TStokHareketGirForm mod : {SHGSaltOkunur, SHGSilKayit}) {
        SCOPED_TRACE(int(mod));
        ac(id, cari, 0, mod, [&](TFrmStokHarEkleDuzelt& f) {
            EXPECT_FALSE(f.PageControl1->isEnabled());
            // The pages are locked in both modes, but the delete panel belongs to the delete mode
            // alone.
            EXPECT_EQ(f.PnlSilme->isVisibleTo(&f), mod == SHGSilKayit);
            // Writing to the dataset goes round the disabled controls, so the save itself has to
            // refuse. Both ways to it are tried, the F5 key and the button.
            f.AdoHareket->edit();
            f.AdoHareket->field(QStringLiteral("Aciklama")).setValue(QStringLiteral("değişti"));
            f.AdoHareket->field(QStringLiteral("Miktar")).setValue(99);
            vn::test::clickKey(&f, Qt::Key_F5);
            f.BTNKaydetClick();
            return vn::ui::mrCancel;
        });
        const QVariantMap m = satir(id);
        EXPECT_EQ(m.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("ilk"));
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("Miktar")).toDouble(), 3);
        // Trying to save in delete mode must not flag the row either; that is left to the delete
        // button.
        EXPECT_FALSE(m.value(QStringLiteral("Silindi")).toBool());
    }
}

TEST_P(FrmStokHarEkleDuzeltTest, DeleteToldOnlyWhenARowWasFlagged)
{
    const int id = hareket(kart, 1, 0, {{QStringLiteral("CariID"), cari}});
    auto& dlg = vn::test::dialogs();
    // The first delete flags the row and says so. The second finds it already flagged and must
    // stay silent, so the message count is 1 after both rounds.
    for (int kez = 0; kez < 2; ++kez) {
        ac(id, cari, 0, SHGSilKayit, [&](TFrmStokHarEkleDuzelt& f) {
            f.BTNSilClick();
            return vn::ui::mrCancel;
        });
        EXPECT_EQ(dlg.calls(vn::ui::DialogKind::Message).size(), 1) << "after delete " << kez + 1;
    }
    const QVariantMap m = satir(id);
    // satir still finds the row: a delete sets Silindi and the time but leaves the record in the
    // table.
    EXPECT_TRUE(m.value(QStringLiteral("Silindi")).toBool());
    EXPECT_FALSE(m.value(QStringLiteral("SilmeSaat")).toString().isEmpty());
}

TEST_P(FrmStokHarEkleDuzeltTest, CloseQuestionAndMissingCard)
{
    const int id = hareket(kart, 1, 1, {{QStringLiteral("CariID"), cari}, {QStringLiteral("Miktar"), 1},
                                        {QStringLiteral("BFiyat"), 10}});
    auto& dlg = vn::test::dialogs();
    // The answer is queued before the window opens, because close() asks the question while the
    // script is still running.
    dlg.answerYes(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
    ac(id, cari, 0, SHGDuzelt, [&](TFrmStokHarEkleDuzelt& f) {
        f.AdoHareket->edit();
        f.AdoHareket->field(QStringLiteral("Miktar")).setValue(5);
        // Nothing was saved by hand, so only the Yes given to the close question can bring the 5
        // into the table. The row is a purchase, so it is stored as incoming quantity.
        f.close();
        return vn::ui::mrCancel;
    });
    EXPECT_DOUBLE_EQ(satir(id).value(QStringLiteral("GirenStokMik")).toDouble(), 5);

    // A new row without a card: told, and nothing stored.
    dlg.answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
    const int yeni = ac(0, cari, 0, SHGYeniEkle, [&](TFrmStokHarEkleDuzelt& f) {
        // The save is refused for want of a card, which leaves the row unsaved; closing therefore
        // asks again, and this time the answer is No.
        f.BTNKaydetClick();
        f.close();
        return vn::ui::mrCancel;
    });
    EXPECT_EQ(yeni, 0);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Stok Seçilmemiş. Lüften stok seçin")));
    // Just the purchase from the start of the test, so the refused row left nothing behind.
    EXPECT_EQ(sayi(), 1);
}

// Typing in the name field lists the live cards whose name holds the text;
// choosing one fills the row from that card.
TEST_P(FrmStokHarEkleDuzeltTest, NameFieldListsMatchingCardsAndChoosingFillsTheRow)
{
    const int toz = stok(QStringLiteral("TOZ ŞEKER 5 KG"), {{QStringLiteral("SatisFiyat1"), 210},
                                                           {QStringLiteral("StokBirim"), QStringLiteral("Çuval")}});
    // Its name also holds ŞEKER, but it is flagged as deleted, so it must be missing from the
    // lists below. The next card is live and matches none of the typed texts.
    stok(QStringLiteral("KÜP ŞEKER ESKİ"), {{QStringLiteral("Silindi"), true}});
    stok(QStringLiteral("TUZ 1 KG"));
    vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
    ac(0, cari, kart, SHGYeniEkle, [&](TFrmStokHarEkleDuzelt& f) {
        // Qt gives the keyboard focus only to a widget of the active window, so the window has to
        // be active before the field is typed into.
        vn::test::showActive(&f);
        auto* le = f.EdtStokAdi->lineEdit();
        le->setFocus();
        le->selectAll();
        struct Durum {
            const char* yazilan;
            QStringList liste;
        };
        // Pairs each typed text with the whole list expected for it. ŞEKER finds two cards, TOZ
        // one, and a text without a match yields a single entry that says so.
        for (const Durum& d : {Durum{"ŞEKER", {"ŞEKER 1 KG", "TOZ ŞEKER 5 KG"}},
                               Durum{"TOZ", {"TOZ ŞEKER 5 KG"}},
                               Durum{"ÇAY", {"Bulunamadı!"}}}) {
            le->clear();
            vn::test::typeText(le, QString::fromUtf8(d.yazilan));
            QStringList l;
            for (int i = 0; i < f.EdtStokAdi->count(); ++i)
                l << f.EdtStokAdi->itemText(i);
            EXPECT_EQ(l, d.liste) << d.yazilan;
            EXPECT_EQ(le->text(), QString::fromUtf8(d.yazilan));  // the typed text stays
        }
        // The row still holds the first card until a name is chosen.
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("StokID")).asInteger(), kart);
        // Typing TOZ again narrows the list to one card, so index 0 below can only be that card.
        le->clear();
        vn::test::typeText(le, QStringLiteral("TOZ"));
        // Sends the signal of a user's choice from the list; having the text in the field alone
        // does not change the row.
        f.EdtStokAdi->activated(0);
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("StokID")).asInteger(), toz);
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("StokAdi")).asString(), QStringLiteral("TOZ ŞEKER 5 KG"));
        // The first card is sold by Paket, so Çuval shows that the unit was replaced along with
        // the id and the name.
        EXPECT_EQ(f.AdoHareket->field(QStringLiteral("StokBirim")).asString(), QStringLiteral("Çuval"));
        f.close();
        return vn::ui::mrCancel;
    });
}

TEST_P(FrmStokHarEkleDuzeltTest, Screenshot)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    // The row in the pictures is never saved, so closing the window will ask, and No keeps it out
    // of the table.
    vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
    ac(0, cari, kart, SHGYeniEkle, [&](TFrmStokHarEkleDuzelt& f) {
        f.AdoHareket->field(QStringLiteral("IslemKodu")).setValue(0);
        f.AdoHareket->field(QStringLiteral("Miktar")).setValue(2);
        f.AdoHareket->field(QStringLiteral("BFiyat")).setValue(59);
        f.AdoHareket->field(QStringLiteral("KdvDahil")).setValue(true);
        f.AdoHareket->field(QStringLiteral("IskOran1")).setValue(10);
        f.AdoHareket->field(QStringLiteral("Aciklama")).setValue(QStringLiteral("Şubat ayı çay ocağı"));
        vn::test::showActive(&f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("stok-hareket.png"))));
        f.PageControl1->setCurrentIndex(1);
        // Lets the newly chosen page be laid out and painted before the picture is taken.
        vn::test::processEvents(20);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("stok-hareket-ek.png"))));
        f.close();
        return vn::ui::mrCancel;
    });
}

VN_DB_TEST_SUITE(FrmStokHarEkleDuzeltTest);

}  // namespace
