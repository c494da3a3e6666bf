// The event log: rows in order, per company and period, the list newest
// first, a failure shown.
#include "KontrolDataFixture.h"

#include "core/ui/FrmLogIslem.h"
#include "platform/db/Dataset.h"

namespace {

// Writes events through the static fnkLogKaydet and reads them back both through the log window's
// list and directly from the table. The table is chosen by the session's TabloOnEki at the time of
// the call, so changing that prefix moves writing and listing to another company's log together.
// The window is needed for the list but not for writing.
class FrmLogIslemTest : public vn::test::KontrolDataDbTest {
protected:
    void TearDown() override
    {
        // The window is a global that some tests do not create; deleting null does nothing.
        delete frmLogIslem;
        frmLogIslem = nullptr;
        KontrolDataDbTest::TearDown();
    }
    QStringList liste()
    {
        // Each call lists afresh, so the result follows the current prefix. The window must exist
        // by then.
        frmLogIslem->btnLogListeleClick();
        QStringList l;
        vn::db::Dataset& ado = *frmLogIslem->AdoLogList;
        for (ado.first(); !ado.eof(); ado.next())
            l << ado.field(QStringLiteral("olayKodu")).asString();
        return l;
    }
};

TEST_P(FrmLogIslemTest, EventsKeepTheirOrderAndFollowTheCompany)
{
    frmLogIslem = vn::ui::Form::create<TfrmLogIslem>();
    // One second of slack, as a stored time may lose its fraction and fall just before the moment
    // taken here.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    const int a = TfrmLogIslem::fnkLogKaydet(1, QStringLiteral("PERS_EKLE"), QStringLiteral("Ayşe adlı personel YENİ EKLENDİ"),
                                             QStringLiteral("chKart"), 7);
    const int b = TfrmLogIslem::fnkLogKaydet(1, QStringLiteral("PERS_DUZELT"),
                                             QStringLiteral("Ayşe adlı personel kaydı düzeltildi"), QStringLiteral("chKart"), 7);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("PERS_DUZELT"), QStringLiteral("PERS_EKLE")}));
    QSqlQuery q = db().query("SELECT userID, tarihSaat, Aciklama, TabloAdi, TabloKayitID FROM Kx_1_1_userLog_sirket "
                             "ORDER BY logID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_GE(q.value(1).toDateTime(), once);
    EXPECT_LE(q.value(1).toDateTime(), QDateTime::currentDateTime());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Ayşe adlı personel YENİ EKLENDİ"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("chKart"));
    EXPECT_EQ(q.value(4).toInt(), 7);

    // Another company: new events and the list go to its table.
    donemTablolari(QStringLiteral("Kx_2_1_"));
    // The tables must be made before the prefix changes, or the listing would find no log table.
    Oturum().TabloOnEki = QStringLiteral("Kx_2_1_");
    EXPECT_EQ(liste(), QStringList());
    TfrmLogIslem::fnkLogKaydet(1, QStringLiteral("PERS_SIL"), QStringLiteral("7 Personel SİLİNDİ"),
                               QStringLiteral("chKart"), 7);
    EXPECT_EQ(liste(), QStringList{QStringLiteral("PERS_SIL")});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM Kx_1_1_userLog_sirket"), 2);
}

TEST_P(FrmLogIslemTest, ALongTextIsCutAndAFailureShown)
{
    TfrmLogIslem::fnkLogKaydet(1, QStringLiteral("PERS_EKLE"), QString(300, u'ş'), QStringLiteral("chKart"), 1);
    // 300 letters go in and 225 come out. The letter takes two bytes in UTF-8, so the limit counts
    // characters and not bytes.
    EXPECT_EQ(sutun("SELECT Aciklama FROM Kx_1_1_userLog_sirket").value(0), QString(225, u'ş'));

    scriptErrorWindow();
    // No tables were made for this prefix, so the insert fails. The caller gets 0, which a stored
    // event does not return, and the error window's script has to be in place first.
    Oturum().TabloOnEki = QStringLiteral("Kx_9_9_");
    EXPECT_EQ(TfrmLogIslem::fnkLogKaydet(1, QStringLiteral("PERS_SIL"), QStringLiteral("x"), QStringLiteral("chKart"), 1), 0);
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().first().contains(QStringLiteral("Kx_9_9_userLog_sirket")));
}

VN_DB_TEST_SUITE(FrmLogIslemTest);

}  // namespace
