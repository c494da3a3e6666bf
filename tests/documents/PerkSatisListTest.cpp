// The receipt list on both engines: which receipts it lists, with the
// session's rights and the number filter, as a table; who may pay and
// delete (pure table); the window with another cashier's receipt, the
// delete rights, a paid receipt's delete leaving its cash, an injected
// failure changing nothing, no cashier at all, the menu, the prints and a
// picture of the list.
#include "documents/FrmPerkSatisList.h"
#include "documents/PerakendeListeKurali.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaOdeme.h"
#include "documents/FrmPerakendeSatis.h"
#include "documents/KasiyerGirisKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Holds receipt headers (HareketTurKodu 2), their lines (3, tied by FaturaID) and payments (0,
// tied by OdemeYapilanHareketID), so the queries below tell them apart by these columns.
const QString kPlHareket = QStringLiteral("Kx_1_1_CariHareket");

// Meant for plain ASCII such as column names. Turkish text goes through QStringLiteral or
// fromUtf8, since Latin-1 would split a letter like "Ş" into two wrong ones.
QString pk(const char* a)
{
    return QString::fromLatin1(a);
}

// The rule takes plain values and returns the refusal text, or an empty text when the command may
// go on, so it is tested without a window or a database.
TEST(PerakendeListeKuraliTest, WhoMayPayAndDeleteAReceipt)
{
    const TPerkListeIslem O = TPerkListeIslem::Odeme, S = TPerkListeIslem::Sil;
    struct Durum {
        TPerkListeIslem islem;
        int kasiyer, satirCari, silmeYetkisi;
        double tutar;
        QString red;
    };
    // Another cashier's receipt is refused even with delete right 2, so ownership comes before the
    // right. Delete right 0 stops a delete but not a payment. The amount matters for payments
    // alone: 0.004 counts as zero and -5 is refused like it, while a receipt of 0 may be deleted.
    const Durum durumlar[] = {
        {O, 2, 1, 2, 100, kPerkListeBaskaKasiyer},
        {S, 2, 1, 2, 100, kPerkListeBaskaKasiyer},
        {S, 2, 2, 0, 100, kPerkListeSilmeYetkisiYok},
        {S, 2, 2, 1, 100, QString()},
        {S, 2, 2, 2, 100, QString()},
        {S, 2, 2, 1, 0, QString()},
        {O, 2, 2, 0, 100, QString()},
        {O, 2, 2, 0, 0.004, kPerkListeSifirTutar},
        {O, 2, 2, 0, -5, kPerkListeSifirTutar},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << int(d.islem) << ' ' << d.satirCari << ' ' << d.silmeYetkisi << ' ' << d.tutar);
        EXPECT_EQ(PerkListeIslemReddi(d.islem, d.kasiyer, d.satirCari, d.silmeYetkisi, d.tutar), d.red);
    }
}

// Every test starts from the same receipts: four that the list must show and three that it must
// leave out. Tests pick a receipt by the ids kept in the members.
class PerkSatisListTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or failure in the base SetUp does not end this one by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both folders are moved under the test's temporary path before a window is opened.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = tempPath(QStringLiteral("Yazdir"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        // The depot and the box come before the receipts, because fis() and odeme() write these
        // ids into their rows.
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{pk("DepoAdi"), QStringLiteral("MAĞAZA")}});
        kasa = ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                         {{pk("KasaBankaTuru"), 1}, {pk("KasaBankaAdi"), QStringLiteral("ÇEKMECE")}});
        // The two cashiers differ in the edit right, 2 for A and 1 for B. That lets the list test
        // tell whose rights a row shows.
        kasiyerA = kasiyer("AYŞE KASA", 2, 2);
        kasiyerB = kasiyer("BÜLENT KASA", 1, 2);
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{pk("Unvan"), QStringLiteral("ŞÜKRÜ TİCARET")}});
        // The live receipts add up to 100 + 50 + 30 + 70 = 250. With the 40 paid on a1 below, 210
        // is left; the first print is checked for these three sums.
        a1 = fis(kasiyerA, "000001", 100);
        a4 = fis(kasiyerA, "000004", 50);
        a400 = fis(kasiyerA, "000400", 30);
        b104 = fis(kasiyerB, "000104", 70);
        // Each of these three breaks one condition of the list: not a cashier's card, deleted, a
        // return. "000040" and "100004" both contain "0004", so the number filter would bring them
        // up if their condition were lost.
        fis(cari, "000040", 80);                               // turned into an invoice
        fis(kasiyerB, "100004", 20, {{pk("Silindi"), true}});  // deleted
        fis(kasiyerA, "000002", 10, {{pk("IslemKodu"), 1}});   // a return
        odeme(a1, 40);
    }
    void TearDown() override
    {
        // The active cashier lives in the session and not in the fixture. Left set, it would reach
        // the test that expects none.
        Oturum().AktifKasiyerID = 0;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // duzelt and sil are the edit and delete rights; the tests use 0, 1 and 2.
    int kasiyer(const char* unvan, int duzelt, int sil)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{pk("Unvan"), QString::fromUtf8(unvan)},
                                                            {pk("PerakendeCari"), true},
                                                            {pk("PerkDuzeltYetkiID"), duzelt},
                                                            {pk("PerkSilmeYetkiID"), sil}});
    }
    // ek is taken by value and added to. The columns set here replace the same keys in ek, so a
    // caller can add IslemKodu or Silindi but cannot change, say, the amount this way.
    int fis(int cariID, const char* no, double tutar, QVariantMap ek = {})
    {
        ek.insert(pk("CariID"), cariID);
        ek.insert(pk("HareketTurKodu"), 2);
        ek.insert(pk("EvrakNo"), QString::fromLatin1(no));
        ek.insert(pk("IslemTuru"), QStringLiteral("PERAKENDE SATIŞ"));
        ek.insert(pk("Tutar"), tutar);
        ek.insert(pk("DepoID"), depo);
        ek.insert(pk("KDVTutar"), tutar / 6);
        ek.insert(pk("Tarih"), QDateTime(QDate::currentDate(), QTime(9, 0)));
        // A receipt is two rows, header and line. The line takes over the header's Silindi, so a
        // deleted receipt is deleted as a whole.
        const int id = ekleSatir(kPlHareket, ek);
        // One line each.
        ekleSatir(kPlHareket, {{pk("CariID"), cariID}, {pk("HareketTurKodu"), 3}, {pk("FaturaID"), id},
                               {pk("Tutar"), tutar}, {pk("Silindi"), ek.value(pk("Silindi"), false)}});
        return id;
    }
    // The customer id is read from the receipt, so the payment always belongs to the same card.
    int odeme(int fisID, double tutar)
    {
        return ekleSatir(kPlHareket, {{pk("CariID"), db().scalar(QStringLiteral("Select CariID From ") + kPlHareket +
                                                                      QStringLiteral(" Where CariHareketID=?"),
                                                                  {fisID})},
                                      {pk("HareketTurKodu"), 0}, {pk("IslemKodu"), 1}, {pk("OdemeKodu"), 1},
                                      {pk("KasaBankaID"), kasa}, {pk("Alacak"), tutar}, {pk("Tutar"), tutar},
                                      {pk("OdemeYapilanHareketID"), fisID}});
    }
    // What the box holds by its live payments: incoming less outgoing. After SetUp that is the 40
    // paid on a1.
    double kasaBakiye()
    {
        return db().scalar(QStringLiteral("Select Sum(Alacak)-Sum(Borc) From ") + kPlHareket +
                               QStringLiteral(" Where Silindi=0 and HareketTurKodu<100 and OdemeKodu=1 and KasaBankaID=?"),
                           {kasa})
            .toDouble();
    }
    // Counts the flagged rows of one receipt: 0 means untouched, 2 header and line both deleted,
    // and 1 would be a half-done delete.
    int silinmis(int fisID)
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kPlHareket +
                               QStringLiteral(" Where Silindi=1 and (CariHareketID=? or FaturaID=?)"),
                           {fisID, fisID})
            .toInt();
    }
    // Every column of every row, to see that nothing changed.
    QString hepsi()
    {
        // The fixed order makes two snapshots comparable as plain text.
        QString s;
        QSqlQuery q = db().query(QStringLiteral("Select * from ") + kPlHareket + QStringLiteral(" Order By 1"));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + u'|';
        return s;
    }
    // Opened modeless so that the call returns and the test can press buttons while the list stays
    // open.
    TFrmPerkSatisList* ac()
    {
        TFrmPerkSatisList* f = FormGetir(FrmPerkSatisList);
        f->resize(1280, 600);
        f->showModeless();
        return f;
    }
    // Goes through the rows the grid shows rather than a query of its own, so it sees what the
    // user sees. The numbers are sorted, so this says nothing about the order on screen.
    static QStringList numaralar(TFrmPerkSatisList* f)
    {
        QStringList l;
        for (int r : f->DBGCxStokHareket->visibleDatasetRows())
            l << f->AdoFatura->valueAt(r, f->AdoFatura->field(pk("EvrakNo")).index()).toString();
        l.sort();
        return l;
    }
    int depo = 0, kasa = 0, kasiyerA = 0, kasiyerB = 0, cari = 0, a1 = 0, a4 = 0, a400 = 0, b104 = 0;
};

// Runs the list's query without the window, so the cashier is passed in and the session's own is
// not needed.
TEST_P(PerkSatisListTest, ListsTheReceiptsWithTheSessionsRights)
{
    struct Durum {
        const char* ad;
        int kasiyer;
        const char* no;
        QStringList beklenen;
        int duzelt, sil;
    };
    // Hides the fixture's method of the same name inside this test.
    const QStringList hepsi{"000001", "000004", "000104", "000400"};
    // The rights belong to the cashier who looks, not to the receipt's owner: B sees 1 and 2 on
    // A's receipts too. With no cashier, or an id without a card, the same four receipts come with
    // rights 0 instead of an empty list.
    const Durum durumlar[] = {
        {"cashier B: his rights on every row", kasiyerB, "", hepsi, 1, 2},
        {"cashier A", kasiyerA, "", hepsi, 2, 2},
        {"no cashier: rights 0", 0, "", hepsi, 0, 0},
        {"a cashier without a card", 999999, "", hepsi, 0, 0},
        {"\"0004\" anywhere in the number", kasiyerB, "0004", {"000004", "000400"}, 1, 2},
        {"a quote in the number is text", kasiyerB, "0'", {}, 1, 2},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TBelgeListeFiltresi f;
        f.EvrakNo = QString::fromLatin1(d.no);
        // With the order fixed, the comparison at the end of the row checks the sequence as well
        // as the content.
        f.Siralama = QStringLiteral("EvrakNo");
        vn::db::Dataset ds;
        ds.setQuery(PerkSatisListeSorgusu(f, QStringLiteral("Kx_1_1_"), Oturum().VeriTabaniTuru, d.kasiyer));
        // Stops here if the query does not run, as the loop would otherwise read from a closed
        // dataset. The quote in the last row relies on this: taken as SQL it would break the
        // statement.
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            l << ds.field(pk("EvrakNo")).asString();
            EXPECT_EQ(ds.field(pk("TTKasiyerDuzeltYetkiID")).asInteger(), d.duzelt);
            EXPECT_EQ(ds.field(pk("TTKasiyerSilmeYetkiID")).asInteger(), d.sil);
            EXPECT_EQ(ds.field(pk("TTIslemTuruTXT")).asString().isEmpty(), false);
            // One receipt with known sums: 100 with 40 paid leaves 60.
            if (ds.field(pk("CariHareketID")).asInteger() == a1) {
                EXPECT_DOUBLE_EQ(ds.field(pk("HSB_OdenenTutar")).asFloat(), 40);
                EXPECT_DOUBLE_EQ(ds.field(pk("HSB_KalanOdeme")).asFloat(), 60);
                EXPECT_EQ(ds.field(pk("HSB_Unvan")).asString(), QStringLiteral("AYŞE KASA"));
            }
        }
        EXPECT_EQ(l, d.beklenen);
    }
}

TEST_P(PerkSatisListTest, AnotherCashiersReceiptAndTheDeleteRights)
{
    // Set before the list opens, because the rights are read together with the rows.
    Oturum().AktifKasiyerID = kasiyerB;
    TFrmPerkSatisList* f = ac();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Perakende Satış Listesi"));
    EXPECT_FALSE(f->PNLHareketAyar->isVisible());
    EXPECT_EQ(numaralar(f), (QStringList{"000001", "000004", "000104", "000400"}));
    auto& dlg = vn::test::dialogs();
    // The buttons work on the current row, so the test first moves to a receipt of cashier A.
    ASSERT_TRUE(f->AdoFatura->locate(pk("CariHareketID"), a4));
    f->ToolButton2->click();
    EXPECT_EQ(dlg.last().text, kPerkListeBaskaKasiyer);
    f->BTNFaturaSil->click();
    EXPECT_EQ(dlg.last().text, kPerkListeBaskaKasiyer);
    EXPECT_EQ(silinmis(a4), 0);
    // " SATIŞ DÜZELT ": B's edit right 1 refuses another's receipt, 2 opens it.
    f->BTNDuzelt->click();
    EXPECT_EQ(dlg.last().text, kPerkBaskaKasiyer);
    // The list is not read again after this change, yet the next click opens the receipt, so the
    // edit right is looked up at the click. The delete right below behaves differently.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_ChKart Set PerkDuzeltYetkiID=2 Where CariID=?"), {kasiyerB}));
    // Stays 0 if the sales window does not open, so the check after the click covers that case
    // too.
    int acilan = 0;
    ModalRunner::script(QStringLiteral("TFrmPerakendeSatis"), [&](vn::ui::Form& w) {
        acilan = static_cast<TFrmPerakendeSatis&>(w).Belge.BaslikID();
        return int(vn::ui::mrCancel);
    });
    f->BTNDuzelt->click();
    EXPECT_EQ(acilan, a4);
    // The list is still on the same receipt after the window closes.
    EXPECT_EQ(f->AktifID(), a4);

    // His own receipt: the delete right read with the rows decides.
    struct Durum {
        int yetki;
        bool siler;
    };
    for (const Durum d : {Durum{0, false}, Durum{1, true}, Durum{2, true}}) {
        SCOPED_TRACE(d.yetki);
        // Each round needs a new receipt, since a round that may delete uses it up.
        const int kendi = fis(kasiyerB, "000777", 70);
        ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_ChKart Set PerkSilmeYetkiID=? Where CariID=?"),
                              {d.yetki, kasiyerB}));
        // Reads the list again for two reasons: the new receipt has to appear, and the changed
        // delete right reaches the rows this way.
        f->BTNAcFaturalarClick();
        ASSERT_TRUE(f->AdoFatura->locate(pk("CariHareketID"), kendi));
        // The question is asked only when the right allows the delete; a refusal comes straight
        // away without it.
        if (d.siler)
            dlg.answerYes(QStringLiteral("Perakende Satış Kaydını Silmek İstiyor musunuz?"));
        f->BTNFaturaSil->click();
        if (!d.siler) {
            EXPECT_EQ(dlg.last().text, kPerkListeSilmeYetkisiYok);
        }
        EXPECT_EQ(silinmis(kendi), d.siler ? 2 : 0);
        EXPECT_EQ(numaralar(f).contains(QStringLiteral("000777")), !d.siler);
        if (!d.siler) {
            // A refused receipt is still live. Flagged by hand here, it cannot show up as "000777"
            // in the next round, where the number must be gone from the list after the delete.
            ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kPlHareket +
                                  QStringLiteral(" Set Silindi=1 Where CariHareketID=? or FaturaID=?"),
                                  {kendi, kendi}));
        }
    }
    f->close();
}

TEST_P(PerkSatisListTest, APaidReceiptsDeleteLeavesItsCashAndAFailureChangesNothing)
{
    Oturum().AktifKasiyerID = kasiyerA;
    TFrmPerkSatisList* f = ac();
    ASSERT_TRUE(f->AdoFatura->locate(pk("CariHareketID"), a1));
    // Kept to compare with the balance after the delete.
    const double kasaOnce = kasaBakiye();
    EXPECT_DOUBLE_EQ(kasaOnce, 40);
    auto& dlg = vn::test::dialogs();

    // The database refuses the header's flag: the lines stay as they were.
    scriptErrorWindow();
    // The trigger fails the header's update and lets the line's (HareketTurKodu 3) pass. A line
    // flagged before the header is therefore back to its old state only if both updates share one
    // transaction. The two texts do the same in SQLite's and MySQL's trigger syntax.
    const QString tetik =
        isLocal() ? QStringLiteral("CREATE TRIGGER pl_bozuk BEFORE UPDATE ON Kx_1_1_CariHareket "
                                   "WHEN NEW.HareketTurKodu=2 AND NEW.Silindi=1 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
                  : QStringLiteral("CREATE TRIGGER pl_bozuk BEFORE UPDATE ON Kx_1_1_CariHareket FOR EACH ROW "
                                   "BEGIN IF NEW.HareketTurKodu=2 AND NEW.Silindi=1 THEN "
                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bozuk'; END IF; END");
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    // Taken after the trigger is in place and right before the delete, so any difference comes
    // from the delete.
    const QString once = hepsi();
    // Two questions come up for a paid receipt, first about its payments and then about the
    // delete. No to the first goes on without opening the payments.
    dlg.answerNo(QStringLiteral("ÖDEME kaydı Mevcut"));
    dlg.answerYes(QStringLiteral("Perakende Satış Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    EXPECT_EQ(hepsi(), once);
    // The failure is reported once, not once per row.
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(numaralar(f).contains(QStringLiteral("000001")));
    // Must go before the real delete further down, which it would stop as well.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER pl_bozuk")));

    // "No" to the delete: nothing; the payments question's Yes opens them first.
    ModalRunner::script(QStringLiteral("TFrmFaturaOdeme"), [](vn::ui::Form& w) {
        // The payment window opens on this receipt, with the 40 already counted as paid.
        EXPECT_DOUBLE_EQ(static_cast<TFrmFaturaOdeme&>(w).Odeme.Odenen(), 40);
        return int(vn::ui::mrCancel);
    });
    dlg.answerYes(QStringLiteral("ÖDEME kaydı Mevcut"));
    dlg.answerNo(QStringLiteral("Perakende Satış Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    EXPECT_EQ(silinmis(a1), 0);

    dlg.answerNo(QStringLiteral("ÖDEME kaydı Mevcut"));
    dlg.answerYes(QStringLiteral("Perakende Satış Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    // Header and line; the payment is not among the flagged rows, as the two checks below confirm.
    EXPECT_EQ(silinmis(a1), 2);
    EXPECT_FALSE(numaralar(f).contains(QStringLiteral("000001")));
    // The cash really moved: the payment stays live and in the box.
    EXPECT_DOUBLE_EQ(kasaBakiye(), kasaOnce);
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kPlHareket +
                              QStringLiteral(" Where Silindi=0 and OdemeYapilanHareketID=?"),
                          {a1})
                  .toInt(),
              1);
    f->close();
}

// No cashier is set here: the list still shows all four receipts, but with rights 0.
TEST_P(PerkSatisListTest, WithoutACashierTheListOpensAndTheCommandsAskForTheLogin)
{
    TFrmPerkSatisList* f = ac();
    ASSERT_EQ(numaralar(f).size(), 4);
    EXPECT_EQ(f->AdoFatura->field(pk("TTKasiyerSilmeYetkiID")).asInteger(), 0);
    auto& dlg = vn::test::dialogs();
    // The login is cancelled, so both commands end without a cashier. Paying and deleting then
    // give different messages.
    ModalRunner::script(QStringLiteral("TFrmPerkKasiyerGiris"), [](vn::ui::Form&) { return int(vn::ui::mrCancel); });
    f->ToolButton2->click();
    EXPECT_EQ(dlg.last().text, kKasiyerBulunamadi);
    f->BTNFaturaSil->click();
    EXPECT_EQ(dlg.last().text, kKasiyerBulunamadiSil);
    EXPECT_EQ(hepsi().isEmpty(), false);
    // "ARAMA" shows the filters; typing a number lists again.
    f->BTNAramaHareket->click();
    EXPECT_TRUE(f->PNLHareketAyar->isVisible());
    // Of the four numbers shown, only "000104" contains "104". "000001" shares just its 1 and
    // "000400" just its 4 and zeros.
    QTest::keyClicks(f->EdtFaturaNo, QStringLiteral("104"));
    EXPECT_EQ(numaralar(f), QStringList{"000104"});
    f->close();
}

TEST_P(PerkSatisListTest, TheMenuOpensItAndThePrintsShowTheReceipts)
{
    // Registers the menu commands, so it has to come before the lookup below.
    BelgeKur();
    ASSERT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("MPerkSatisListesi")), MenuKomutlari::TAcici::Pencere);
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("MPerkSatisListesi")), FrmPerkSatisList);
    // Takes the command out again so that the registration does not stay behind for other tests.
    MenuKomutlari::Kaldir(QStringLiteral("MPerkSatisListesi"));
    FrmYazdirDizayn->btnFr3Copy();
    TFrmPerkSatisList* f = ac();
    // One row for each print: the file name, the command that starts it and the texts that must be
    // on the paper.
    struct Baski {
        const char* dosya;
        std::function<void()> calistir;
        QStringList beklenen;
    };
    // The sums are those of the four listed receipts, 250,00 in all, 40,00 paid and 210,00 left. A
    // receipt wrongly let in or left out would change them.
    const Baski baskilar[] = {
        {"PerkList-PerakendeListesi1", [f] { f->mSatisListesi1Click(); },
         {"PERAKENDE SATIŞ LİSTESİ", "000001", "000104", "AYŞE KASA", "BÜLENT KASA", "250,00", "40,00", "210,00"}},
        {"PerkList-PerakendeListesi2", [f] { f->mSatisListesi2Click(); },
         {"PERAKENDE SATIŞ LİSTESİ (KDV VE İSKONTO)", "000400", "MAĞAZA", "250,00"}},
    };
    for (const Baski& b : baskilar) {
        SCOPED_TRACE(b.dosya);
        const QString pdf = tempPath(QString::fromLatin1(b.dosya) + QStringLiteral(".pdf"));
        // Set anew for each print because the script refers to this round's pdf path. It runs
        // inside calistir() below, so the file is there once that returns.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        b.calistir();
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        for (const QString& parca : b.beklenen)
            EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
        // The invoice's number must not be printed either: the print keeps to the same receipts as
        // the list.
        EXPECT_FALSE(metin.contains(QStringLiteral("000040")));
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
        if (isLocal()) {
            // QFile::copy does not overwrite, so an older copy has to be removed first.
            QFile::remove(vn::test::screenshotPath(QString::fromLatin1(b.dosya) + QStringLiteral(".pdf")));
            QFile::copy(pdf, vn::test::screenshotPath(QString::fromLatin1(b.dosya) + QStringLiteral(".pdf")));
        }
    }
    // The script holds a reference to a path that ended with the loop.
    ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
    if (isLocal()) {
        // Opens the filter panel so that it is in the picture.
        f->BTNAramaHareket->click();
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("perakende_satis_listesi.png"))));
    }
    f->close();
}

TEST_P(PerkSatisListTest, ExportWritesTheListedReceipts)
{
    TFrmPerkSatisList* f = ac();
    const QString html = tempPath(QStringLiteral("perakende.html"));
    // Replaces the file dialog with a function that returns a fixed path, so no dialog waits for a
    // user. It refers to the local html and is therefore taken back below, before this test ends.
    FormGetir(FAktarGridForm)->SaveDialog1 = [&](const QString&, const QString&) { return html; };
    ModalRunner::script(QStringLiteral("TFAktarGridForm"), [](vn::ui::Form& a) {
        static_cast<TFAktarGridForm&>(a).BTNHtmlAktar->click();
        return int(vn::ui::mrOk);
    });
    // The export window opens and closes within this click, its script pressing the HTML button,
    // so the file can be read afterwards.
    f->ToolButton3->click();
    ModalRunner::removeScript(QStringLiteral("TFAktarGridForm"));
    FAktarGridForm->SaveDialog1 = nullptr;
    QFile dosya(html);
    // The content checks make sense only if the file was written, so a missing one ends the test
    // here.
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(dosya.readAll());
    for (const char* no : {"000001", "000004", "000104", "000400"})
        EXPECT_TRUE(metin.contains(QString::fromLatin1(no))) << no;
    // The name is stored on the cashier's card and not on the receipt, so this shows that joined
    // columns are exported too.
    EXPECT_TRUE(metin.contains(QStringLiteral("AYŞE KASA")));
    f->close();
}

}  // namespace

// Instantiates the TEST_P bodies above for the engines; the rule test at the top runs once without
// it.
VN_DB_TEST_SUITE(PerkSatisListTest);
