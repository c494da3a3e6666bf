// The active login: table prefix from the chosen company and period, the
// active user and the user's rights.
#include "core/AktifOturum.h"
#include "core/Globals.h"

#include "support/CoreFixture.h"

namespace {

// Creates the four tables that the active login reads, on whichever database the test parameter
// selects. The tests fill them and then call the AktifOturum object, which keeps its state from
// one call to the next.
class AktifOturumTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before tables are created.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable("SirketKarti", "SirketID:id, SirketUnvan:text, LogoBuyuk:text, Silindi:bool");
        createTable("CalismaYili", "DonemID:id, BagliSirketID:int, DonemKodu:text, Silindi:bool");
        createTable("Kullanici", "KullaniciID:id, KullaniciAdi:text, AnaHesap:bool, Silindi:bool");
        createTable("UserYetki", "YetkiID:id, UserID:int, AyarKodu:text, DegerTXT:text");
    }

    // Companies and periods 1, 2, 3 ... by their own ids (the cases name
    // them): a server may step the ids it gives.
    void sirketler(int adet)
    {
        for (int i = 1; i <= adet; ++i)
            ASSERT_TRUE(db().exec("INSERT INTO SirketKarti (SirketID, SirketUnvan) VALUES (?, ?)",
                                  {i, QStringLiteral("Şirket %1").arg(i)}));
    }
    void donemler(int adet)
    {
        // Each period belongs to company 1, yet company 3 with period 7 gives Kx_3_7_ below: the
        // period is found by its own id alone.
        for (int i = 1; i <= adet; ++i)
            ASSERT_TRUE(db().exec("INSERT INTO CalismaYili (DonemID, BagliSirketID, DonemKodu) VALUES (?, 1, ?)",
                                  {i, QStringLiteral("D%1").arg(i)}));
    }
};

}  // namespace

TEST_P(AktifOturumTest, PrefixFromCompanyAndPeriod)
{
    sirketler(3);
    donemler(7);
    scriptErrorWindow();
    struct Durum {
        int sirket, donem;
        const char* onEk;
    };
    // The order of the rows matters, since an id of 0 or less keeps what the row before it asked
    // for. After {2, 3}, {0, 6} keeps company 2 and gives Kx_2_6_, and {-1, 0} then keeps both. If
    // either row is missing, both numbers fall back to 1, even when the other one exists.
    const Durum durumlar[] = {
        {3, 7, "Kx_3_7_"},
        {1, 1, "Kx_1_1_"},
        {2, 5, "Kx_2_5_"},
        {4, 7, "Kx_1_1_"},  // company row missing
        {3, 8, "Kx_1_1_"},  // period row missing
        {2, 3, "Kx_2_3_"},
        // 0 or less keeps the previous query: here company 2 and period 3.
        {0, 6, "Kx_2_6_"},
        {-1, 0, "Kx_2_6_"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(AktifOturum->fnkBulAktifSirketDonem(d.sirket, d.donem).deger, QString::fromLatin1(d.onEk))
            << d.sirket << "/" << d.donem;
    // A missing company or period is a normal case and must not open the error window.
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_P(AktifOturumTest, FirstCallWithZeroIdsFindsNothing)
{
    sirketler(2);
    donemler(2);
    // There is no earlier query to keep here, so the prefix falls back to Kx_1_1_ while the
    // company query is open and empty.
    EXPECT_EQ(AktifOturum->fnkBulAktifSirketDonem(0, 0).deger, QStringLiteral("Kx_1_1_"));
    EXPECT_TRUE(AktifOturum->ADOAktifSirket->isOpen());
    EXPECT_TRUE(AktifOturum->ADOAktifSirket->isEmpty());
}

TEST_P(AktifOturumTest, CompanyLogoOnlyWhenTheFileExists)
{
    const QString logo = tempPath("logo.png");
    {
        QFile f(logo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(db().exec("INSERT INTO SirketKarti (SirketUnvan, LogoBuyuk) VALUES ('A', ?)", {logo}));
    // Read right after its own insert, because the next insert replaces the value.
    const int a = db().lastInsertId().toInt();
    ASSERT_TRUE(db().exec("INSERT INTO SirketKarti (SirketUnvan, LogoBuyuk) VALUES ('B', ?)", {tempPath("yok.png")}));
    const int b = db().lastInsertId().toInt();
    donemler(1);
    EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(a, 1));
    EXPECT_EQ(AktifOturum->AktifLogoDosyasi(), logo);
    EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(b, 1));
    // Company B comes after A on purpose: the logo found for A must not remain.
    EXPECT_TRUE(AktifOturum->AktifLogoDosyasi().isEmpty());
}

TEST_P(AktifOturumTest, ActiveUserAndRights)
{
    execAll({"INSERT INTO Kullanici (KullaniciID, KullaniciAdi, AnaHesap, Silindi) VALUES (1, 'admin', 1, 0)",
             "INSERT INTO Kullanici (KullaniciID, KullaniciAdi, AnaHesap, Silindi) VALUES (2, 'silik', 0, 1)",
             "INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (1, 'ScrYetkiCari', 'ACIK')",
             "INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (1, 'ScrYetkiStoklar', 'SALTOKUNUR')",
             "INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (2, 'ScrYetkiCari', 'KAPALI')"});
    struct Durum {
        int id;
        int kullanicilar;
        int yetkiler;
    };
    // User 1 comes again at the end to show that the empty results before it leave nothing behind;
    // the field checks after the loop also need his row to be the current one.
    const Durum durumlar[] = {
        {1, 1, 2},
        {2, 0, 0},   // deleted user: no row, so no rights
        {99, 0, 0},  // no such user
        {1, 1, 2},
    };
    for (const Durum& d : durumlar) {
        // True also for a deleted or unknown user, so callers have to look at the record count to
        // learn whether one was found.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(d.id));
        ASSERT_TRUE(AktifOturum->AdoAktifUser->isOpen());
        ASSERT_TRUE(AktifOturum->adoAktifUserYetki->isOpen());
        EXPECT_EQ(AktifOturum->AdoAktifUser->recordCount(), d.kullanicilar) << d.id;
        EXPECT_EQ(AktifOturum->adoAktifUserYetki->recordCount(), d.yetkiler) << d.id;
    }
    EXPECT_EQ(AktifOturum->AdoAktifUser->field("KullaniciAdi").asString(), QStringLiteral("admin"));
    EXPECT_TRUE(AktifOturum->AdoAktifUser->field("AnaHesap").asBoolean());
}

VN_DB_TEST_SUITE(AktifOturumTest);
