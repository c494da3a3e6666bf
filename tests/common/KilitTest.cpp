#include "common/Kilit.h"
#include "support/DbFixture.h"

#include <QCryptographicHash>

// The named lock is held to the end of the caller's transaction; a unit the
// engine rejects for a conflict is run again a few times.

class KilitTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execAll({QStringLiteral("CREATE TABLE K (Ad VARCHAR(20) NOT NULL PRIMARY KEY)")});
        if (!isLocal()) {
            // The guard rows' table as the catalog makes it.
            execAll({QStringLiteral("CREATE TABLE IslemKilitleri (KilitID INT AUTO_INCREMENT PRIMARY KEY, "
                                    "KilitAdi VARCHAR(150), Sayac INT DEFAULT 0, "
                                    "UNIQUE INDEX UX_IslemKilitleri_Ad (KilitAdi))")});
            db().invalidateMetadata();
        }
    }
    int satir() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM K")).toInt(); }
    // MariaDB's answer to a deadlock, as the server gives it.
    bool reddet() { return db().exec(QStringLiteral("SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213")); }
};

// The program's lock inside the caller's transaction, around a statement that
// fails: the lock stays held until the caller's commit, and the commit fails.
TEST_P(KilitTest, AFailedStatementUnderTheLockFailsTheCallersCommit)
{
    auto diger = openAnother();
    ASSERT_TRUE(diger);
    const auto serbest = [&](const QString& ad) {
        return diger->scalar(QStringLiteral("SELECT IS_FREE_LOCK(?)"), {ad}).toInt() == 1;
    };
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES ('var')")));
    QString kilitAdi;
    vn::db::Transaction t(db());
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES ('yeni')")));
    {
        std::unique_ptr<TAdKilidi> kilit;
        if (!isLocal()) {
            kilit = std::make_unique<TAdKilidi>(db(), QStringLiteral("K"), QStringLiteral("Adim"));
            ASSERT_TRUE(kilit->tamam()) << kilit->hata().toStdString();
            kilitAdi = kilit->ad();
        }
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES ('var')")));
    }
    if (!isLocal()) {
        EXPECT_FALSE(serbest(kilitAdi)) << "released before the caller's commit";
    }
    EXPECT_FALSE(t.commit());
    EXPECT_FALSE(db().lastError().isEmpty());
    EXPECT_EQ(satir(), 1) << "the caller's row went with the failed statement";
    if (!isLocal()) {
        EXPECT_TRUE(serbest(kilitAdi)) << "released once the transaction has ended";
    }

    // KilitliIslem alone: the same failure is the step's failure.
    QString hata;
    EXPECT_FALSE(KilitliIslem(
        db(), QStringLiteral("K"), QStringLiteral("Adim"),
        [&] {
            db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES ('var')"));
            return db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES ('iki')"));  // works, clears the error
        },
        &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(satir(), 1);
}

TEST_P(KilitTest, ARejectedUnitIsRunAgainAFewTimes)
{
    if (isLocal())
        GTEST_SKIP() << "the local engine's transactions never conflict: they take the write lock at once";
    struct Case {
        int redler;      // how many runs the engine rejects
        bool tamam;
        int calisma;     // runs made
    };
    const Case cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 3}, {5, false, 4}};
    for (const Case& d : cases) {
        SCOPED_TRACE(d.redler);
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM K")));
        int n = 0;
        const auto birim = [&] {
            ++n;
            vn::db::Transaction t(db());
            if (!db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES (?)"), {QStringLiteral("çalışma %1").arg(n)}))
                return false;
            if (n <= d.redler && !reddet())
                return false;
            return t.commit();
        };
        QString hata = QStringLiteral("önceki");
        bool cakisma = true;
        EXPECT_EQ(CakismadaTekrarla(db(), birim, &hata, &cakisma), d.tamam);
        EXPECT_EQ(n, d.calisma);
        EXPECT_EQ(cakisma, !d.tamam);
        EXPECT_EQ(hata, d.tamam ? QStringLiteral("önceki") : kCakismaMesaji);
        EXPECT_EQ(CakismaHatasi(db()), !d.tamam);
        if (!d.tamam) {
            EXPECT_EQ(db().lastError(), kCakismaMesaji) << "what any window showing the failure tells";
        }
        EXPECT_EQ(satir(), d.tamam ? 1 : 0) << "a rejected run leaves nothing";
        if (d.tamam) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT Ad FROM K")).toString(),
                      QStringLiteral("çalışma %1").arg(d.calisma));
        }
    }

    // A failure of another kind is the unit's own: run once.
    int n = 0;
    QString hata;
    bool cakisma = true;
    EXPECT_FALSE(CakismadaTekrarla(
        db(), [&] { return ++n, db().exec(QStringLiteral("SELECT * FROM Yok")); }, &hata, &cakisma));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(cakisma);
    EXPECT_TRUE(hata.isEmpty());

    // Inside the caller's transaction a rejection has undone the caller's
    // work too: only the caller can run it again.
    n = 0;
    {
        vn::db::Transaction t(db());
        EXPECT_FALSE(CakismadaTekrarla(db(), [&] { return ++n, reddet(); }, &hata, &cakisma));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(cakisma);

    // The program's own locked steps run again by themselves.
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM K")));
    n = 0;
    EXPECT_TRUE(KilitliIslem(db(), QStringLiteral("K"), QStringLiteral("Adim"), [&] {
        return ++n == 1 ? reddet() : db().exec(QStringLiteral("INSERT INTO K (Ad) VALUES ('bir')"));
    })) << db().lastError().toStdString();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(satir(), 1);
}

// Each step writes its own guard row inside its transaction: the write that
// makes two cluster nodes running the step at once conflict. A step that
// fails leaves its row as it was.
TEST_P(KilitTest, AStepWritesItsGuardRowInItsTransaction)
{
    if (isLocal())
        GTEST_SKIP() << "the local engine's write lock holds for every workstation";
    const auto sayac = [&](const QString& ad) {
        return db().scalar(QStringLiteral("SELECT Sayac FROM IslemKilitleri WHERE KilitAdi=?"), {ad}).toInt();
    };
    const QString uzun = QString(200, u'x');
    const struct {
        const char* ne;
        QString kapsam, ad;
        bool tamam;
        QString satir;  // the guard row's name
        int sonra;      // its count after the step
    } durumlar[] = {
        {"the first run", QStringLiteral("Kx_1_1_ChKart"), QStringLiteral("Ilk"), true, QStringLiteral("kx_1_1_chkart/Ilk"), 1},
        {"the same step again", QStringLiteral("KX_1_1_CHKART"), QStringLiteral("Ilk"), true,
         QStringLiteral("kx_1_1_chkart/Ilk"), 2},
        {"a step that fails", QStringLiteral("Kx_1_1_ChKart"), QStringLiteral("Ilk"), false,
         QStringLiteral("kx_1_1_chkart/Ilk"), 2},
        {"another step", QStringLiteral("Kx_1_1_ChKart"), QStringLiteral("Diger"), true,
         QStringLiteral("kx_1_1_chkart/Diger"), 1},
        {"a name too long for the column", uzun, QStringLiteral("Ilk"), true,
         QString::fromLatin1(QCryptographicHash::hash((uzun + QStringLiteral("/Ilk")).toUtf8(), QCryptographicHash::Sha1)
                                 .toHex()),
         1},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        EXPECT_EQ(KilitliIslem(db(), d.kapsam, d.ad, [&] { return d.tamam; }), d.tamam);
        EXPECT_EQ(sayac(d.satir), d.sonra);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM IslemKilitleri")).toInt(), 3);
}

VN_DB_TEST_SUITE(KilitTest);
