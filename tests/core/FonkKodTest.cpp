/*
 * The code checks how numbered codes are made from a counter row that holds a prefix, the last
 * number given, a step and a digit count. The fixture creates the counters table, sayac puts a row
 * in it, and a test then asks TNumaralama::KodVer directly or goes through Fonk->OtoKodVer.
 * Afterwards deger and satirSayisi read the row back, because a proposal and a taken number return
 * the same text and differ only in what is stored. One test lets several processes compete for a
 * counter, and the last two compare SQL texts and zero filling without any database.
 */
#include "support/CoreFixture.h"

#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

#include <memory>
#include <vector>

namespace {

// The helpers below spell the table name out in full as Kx_1_1_Kodlar. Changing this prefix alone
// would leave them querying a table that SetUp never made.
const QString kOnEk = QStringLiteral("Kx_1_1_");

// The counters table as the schema build makes it (defaults included).
QStringList kodlarTablosu(vn::db::Kind kind, const QString& onEk)
{
    const QString t = onEk + QStringLiteral("Kodlar");
    // MySQL takes the unique index inside CREATE TABLE, so one statement is enough here. The other
    // branch needs a second statement, and it must come after the table it indexes.
    if (kind == vn::db::Kind::MySql)
        return {QStringLiteral("CREATE TABLE %1 (KodID INT AUTO_INCREMENT PRIMARY KEY, KodAdi VARCHAR(100), "
                               "KodAciklama VARCHAR(100), Metin VARCHAR(50), Sayi INT DEFAULT 0, ArtisSayi INT DEFAULT 1, "
                               "KodHanesiUzunluk INT DEFAULT 0, UNIQUE INDEX UX_Kodlar_Adi (KodAdi))")
                    .arg(t)};
    return {QStringLiteral("CREATE TABLE %1 (KodID INTEGER PRIMARY KEY AUTOINCREMENT, KodAdi VARCHAR(100), "
                           "KodAciklama VARCHAR(100), Metin VARCHAR(50), Sayi INTEGER DEFAULT 0, ArtisSayi INTEGER DEFAULT 1, "
                           "KodHanesiUzunluk INTEGER DEFAULT 0)")
                .arg(t),
            QStringLiteral("CREATE UNIQUE INDEX UX_Kodlar_Adi ON %1 (KodAdi)").arg(t)};
}

// Each test starts with the counters table and no rows in it: a counter exists only if the test
// inserts it with sayac or the numbering code creates it.
class FonkKodTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without the check the CREATE statements would run on a fixture that
        // is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        execAll(kodlarTablosu(kind(), kOnEk));
    }
    void TearDown() override
    {
        CoreDbTest::TearDown();
    }

    // sayi is the last number already given, not the next one: a counter inserted with 41 and step
    // 1 gives 42. The ASSERT leaves only this helper, so a failed insert does not stop the calling
    // test.
    void sayac(const QString& ad, const QVariant& metin, const QVariant& sayi, const QVariant& artis, int hane)
    {
        // The values are bound, so an invalid QVariant for metin or artis is stored as NULL. The
        // NULL cases of the first test depend on that.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, KodAciklama, Metin, Sayi, ArtisSayi, "
                                             "KodHanesiUzunluk) VALUES (?, ?, ?, ?, ?, ?)"),
                              {ad, ad, metin, sayi, artis, hane}))
            << db().lastError().toStdString();
    }
    // A column name cannot be a bound value, so kolon is placed in the SQL text and must be a real
    // column. The counter's name is bound.
    QVariant deger(const QString& ad, const QString& kolon)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Kx_1_1_Kodlar WHERE KodAdi=?").arg(kolon), {ad});
    }
    int satirSayisi(const QString& ad)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_Kodlar WHERE KodAdi=?"), {ad}).toInt();
    }

};

TEST_P(FonkKodTest, NextCodeProposedAndTakenByTheCounterRow)
{
    // beklenen is the code that both the proposals and the take must return, yeniSayi the number
    // stored after the take, and sonraki what is proposed after that.
    struct Durum {
        const char* ad;
        QVariant metin;
        qint64 sayi;
        QVariant artis;
        int hane;
        bool sifirla;
        const char* beklenen;
        qint64 yeniSayi;
        const char* sonraki;
    };
    const QVariant yok{};
    // In the first case 41 + 1 = 42 is padded to 6 digits and then gets the prefix, giving
    // FT000042: the digit count covers the number without its prefix. The last case steps to
    // 2147483647, the largest 32-bit int, and the next proposal 2147483648 shows that the sum is
    // made in a wider type. That last value is only proposed, never stored.
    const std::vector<Durum> durumlar = {
        {"zero-filled", QStringLiteral("FT"), 41, 1, 6, true, "FT000042", 42, "FT000043"},
        {"not zero-filled", QStringLiteral("FT"), 41, 1, 6, false, "FT42", 42, "FT43"},
        {"longer than its digits", QString(), 122, 1, 2, true, "123", 123, "124"},
        {"increment 5", QString(), 10, 5, 0, true, "15", 15, "20"},
        {"increment 0 counts as 1", QStringLiteral("A"), 10, 0, 3, true, "A011", 11, "A012"},
        {"increment NULL counts as 1", QStringLiteral("A"), 10, yok, 3, true, "A011", 11, "A012"},
        {"prefix NULL", yok, 7, 1, 0, true, "8", 8, "9"},
        {"largest int", QStringLiteral("X"), 2147483646, 1, 0, true, "X2147483647", 2147483647, "X2147483648"},
    };
    int i = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Every case has a counter of its own, so a number taken in one case cannot shift the
        // next.
        const QString ad = QStringLiteral("Sayac%1").arg(++i);
        sayac(ad, d.metin, d.sayi, d.artis, d.hane);

        // Asking twice shows that a proposal leaves the counter alone: if the first call had
        // stepped it, the second would return another code.
        for (int tekrar = 0; tekrar < 2; ++tekrar) {
            const auto r = TNumaralama::KodVer(db(), kOnEk, ad, false, d.sifirla);
            ASSERT_TRUE(r.tamam()) << r.mesaj.toStdString();
            EXPECT_EQ(r.deger, QString::fromUtf8(d.beklenen)) << "a proposal";
        }
        EXPECT_EQ(deger(ad, QStringLiteral("Sayi")).toLongLong(), d.sayi) << "a proposal reserves nothing";

        // The fourth argument is now true, so the same code is returned but the counter moves on.
        // The proposal after it must therefore start from the new stored number.
        const auto al = TNumaralama::KodVer(db(), kOnEk, ad, true, d.sifirla);
        ASSERT_TRUE(al.tamam()) << al.mesaj.toStdString();
        EXPECT_EQ(al.deger, QString::fromUtf8(d.beklenen));
        EXPECT_EQ(deger(ad, QStringLiteral("Sayi")).toLongLong(), d.yeniSayi);
        EXPECT_EQ(TNumaralama::KodVer(db(), kOnEk, ad, false, d.sifirla).deger, QString::fromUtf8(d.sonraki));
    }
}

TEST_P(FonkKodTest, AMissingCounterIsCreatedAndGivesItsFirstNumberAtOnce)
{
    // Starts as false so that the EXPECT_TRUE below can pass only if the call itself reports
    // success.
    bool tamam = false;
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("CariKoduTXT"), false, &tamam), QStringLiteral("1"));
    EXPECT_TRUE(tamam);
    ASSERT_EQ(satirSayisi(QStringLiteral("CariKoduTXT")), 1);
    EXPECT_EQ(deger(QStringLiteral("CariKoduTXT"), QStringLiteral("KodAciklama")).toString(), QStringLiteral("CariKoduTXT"));
    EXPECT_EQ(deger(QStringLiteral("CariKoduTXT"), QStringLiteral("Metin")).toString(), QString());
    // toString() gives an empty text for NULL as well, so the comparison above cannot tell the two
    // apart and the null check is needed.
    EXPECT_FALSE(deger(QStringLiteral("CariKoduTXT"), QStringLiteral("Metin")).isNull()) << "an empty prefix, not NULL";
    EXPECT_EQ(deger(QStringLiteral("CariKoduTXT"), QStringLiteral("Sayi")).toInt(), 0) << "a proposal reserves nothing";
    EXPECT_EQ(deger(QStringLiteral("CariKoduTXT"), QStringLiteral("ArtisSayi")).toInt(), 1) << "the table's default";

    // The proposal above gave 1 without storing it, so the first real take gives 1 again and the
    // second gives 2, still from one row.
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("CariKoduTXT"), true), QStringLiteral("1"));
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("CariKoduTXT"), true), QStringLiteral("2"));
    EXPECT_EQ(satirSayisi(QStringLiteral("CariKoduTXT")), 1);

    // Taken at once, the first number is stored in the same call.
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("Barkod"), true), QStringLiteral("1"));
    EXPECT_EQ(deger(QStringLiteral("Barkod"), QStringLiteral("Sayi")).toInt(), 1);
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("Barkod"), false), QStringLiteral("2"));
}

TEST_P(FonkKodTest, TheZeroFillSettingIsReadOnEveryCall)
{
    sayac(QStringLiteral("SatisFaturaNo"), QStringLiteral("FT"), 41, 1, 6);
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FT000042")) << "on by default";
    // The setting is changed on the live object between calls. No call here takes the number, so
    // the counter stays at 41 and only the padding of 42 may differ.
    ProgramAyari().CBKodVerirkenOneSifirKoy = false;
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FT42"));
    ProgramAyari().CBKodVerirkenOneSifirKoy = true;
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FT000042"));
}

TEST_P(FonkKodTest, InsideTheCallersTransactionNothingIsCommittedHalfway)
{
    sayac(QStringLiteral("AlisFaturaNo"), QStringLiteral("AF"), 5, 1, 0);
    {
        // This transaction is never committed, so leaving the block undoes both the step from 5 to
        // 6 and the newly created SiparisNo row.
        vn::db::Transaction t(db());
        ASSERT_TRUE(t.ok());
        EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("AlisFaturaNo"), true), QStringLiteral("AF6"));
        EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SiparisNo"), true), QStringLiteral("1"));
        EXPECT_EQ(db().transactionDepth(), 1) << "the caller's transaction is still open";
    }  // rolled back
    EXPECT_EQ(deger(QStringLiteral("AlisFaturaNo"), QStringLiteral("Sayi")).toInt(), 5);
    EXPECT_EQ(satirSayisi(QStringLiteral("SiparisNo")), 0);

    // SiparisNo is asked for again after its row was rolled back. It must be created anew and give
    // 1, which would fail if its existence or number were remembered outside the database.
    vn::db::Transaction t(db());
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SiparisNo"), true), QStringLiteral("1"));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(deger(QStringLiteral("SiparisNo"), QStringLiteral("Sayi")).toInt(), 1);
}

TEST_P(FonkKodTest, AnUnreadableTableShowsTheErrorWindowAndFails)
{
    scriptErrorWindow();
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE Kx_1_1_Kodlar")));
    db().invalidateMetadata();
    for (bool kaydet : {false, true}) {
        // Starts as true, so the check below proves that the failing call cleared it.
        bool tamam = true;
        EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("CariKoduTXT"), kaydet, &tamam), QString());
        EXPECT_FALSE(tamam);
    }
    // One error for the proposal and one for the take. This is an ASSERT because at(0) below needs
    // an entry.
    ASSERT_EQ(errorTexts().size(), 2);
    EXPECT_TRUE(errorTexts().at(0).contains(QStringLiteral("Kx_1_1_Kodlar"))) << errorTexts().at(0).toStdString();
    EXPECT_EQ(db().transactionDepth(), 0);
}

// 8 processes take 250 numbers each from one counter at the same time:
// every number is given once. Once with an existing counter, once with a
// counter that none of them finds at first. (Every number is a commit: on a
// cluster, where each commit waits for the other nodes, more would take
// minutes.)
TEST_P(FonkKodTest, EightProcessesTakeDistinctNumbers)
{
    // The helper program must lie beside the test binary. Each run gets the database kind, the
    // database, the table prefix, the counter name and an amount, and its output is read as one
    // code per line.
    const QString yardimci = QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci");
    ASSERT_TRUE(QFileInfo(yardimci).isExecutable()) << yardimci.toStdString();
    constexpr int kSurec = 8;
    constexpr int kAdet = 250;

    // The local engine on a memory file system: the lock is what is tested,
    // not the disk's flush time.
    std::unique_ptr<QTemporaryDir> bellek;
    // If /dev/shm is missing or not writable, bellek stays null and the database file goes to the
    // ordinary temporary path below.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        bellek = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/vnkod-XXXXXX"));
    // Declared after bellek, so it is destroyed first: the connection is closed before the
    // directory holding its file is removed.
    std::unique_ptr<vn::db::Connection> yerel;
    QString hedef = params().database;
    vn::db::Connection* c = &db();
    if (isLocal()) {
        hedef = bellek && bellek->isValid() ? bellek->filePath(QStringLiteral("kod.data"))
                                            : tempPath(QStringLiteral("kod.data"));
        vn::db::ConnectionParams p;
        p.path = hedef;
        yerel = vn::db::Connection::open(p);
        ASSERT_TRUE(yerel);
        // The local engine gets a new database file here, so the table SetUp made elsewhere does
        // not exist in it.
        for (const QString& s : kodlarTablosu(kind(), kOnEk))
            ASSERT_TRUE(yerel->exec(s)) << yerel->lastError().toStdString();
        // From here on c is the database the processes write to, which for the local engine is not
        // db().
        c = yerel.get();
    }
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, Metin, Sayi, ArtisSayi, KodHanesiUzunluk) "
                                       "VALUES ('VarOlan', 'EV', 0, 1, 6)")));

    for (const QString& ad : {QStringLiteral("VarOlan"), QStringLiteral("Yeni")}) {
        SCOPED_TRACE(ad.toStdString());
        QElapsedTimer sure;
        sure.start();
        std::vector<std::unique_ptr<QProcess>> surecler;
        // All processes are started before any is waited for. Waiting inside this loop would run
        // them one after another and test no competition.
        for (int i = 0; i < kSurec; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(yardimci, {QStringLiteral("kod"), QString::number(int(kind())), hedef, kOnEk, ad,
                                QString::number(kAdet)});
            surecler.push_back(std::move(p));
        }
        QSet<QString> kodlar;
        int toplam = 0;
        for (auto& p : surecler) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            const QStringList satirlar =
                QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            // toplam counts the lines and kodlar the distinct codes. A lost number lowers the
            // first, a number given twice lowers only the second, so both are compared with 2000.
            toplam += int(satirlar.size());
            for (const QString& s : satirlar)
                kodlar.insert(s);
        }
        const qint64 ms = sure.elapsed();
        std::printf("[ ölçüm ] %s, %s: %d süreç x %d numara %lld ms\n", isLocal() ? "yerel" : "MariaDB",
                    qPrintable(ad), kSurec, kAdet, ms);
        EXPECT_EQ(toplam, kSurec * kAdet);
        EXPECT_EQ(int(kodlar.size()), kSurec * kAdet) << "no number given twice";
        // 8 x 250 steps of 1 from 0 end at 2000. VarOlan has prefix EV and 6 digits, hence
        // EV002000. The created counter has neither, hence plain 2000.
        const QString son = ad == QLatin1String("VarOlan") ? QStringLiteral("EV002000") : QStringLiteral("2000");
        EXPECT_TRUE(kodlar.contains(son));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_Kodlar WHERE KodAdi=?"), {ad}).toInt(), 1)
            << "one counter row";
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT Sayi FROM Kx_1_1_Kodlar WHERE KodAdi=?"), {ad}).toInt(),
                  kSurec * kAdet);
    }
}

// Supplies the parameters for the TEST_P cases above, which have no database kind to run with
// until the suite is instantiated.
VN_DB_TEST_SUITE(FonkKodTest);

TEST(FonkKodSqlTest, StatementsLockTheCounterOnEveryKind)
{
    // The lock statement is built for one kind and then passed through MSSQLSorgu, so the texts
    // below are what results from both steps.
    const auto yaz = [](int tur) {
        const TNumaralama::KodSqlleri s = TNumaralama::KodSqlMetinleri(QStringLiteral("Kx_1_1_"), tur);
        return TFonkDB::MSSQLSorgu(s.kilitle, tur);
    };
    // UPDLOCK stops two takers from reading the same number side by side. HOLDLOCK keeps the key
    // range locked to the end of the transaction, which also covers a name that has no row yet.
    EXPECT_EQ(yaz(VT_MSSQL), QStringLiteral("SELECT Top 1 KodID, Metin, Sayi, ArtisSayi, KodHanesiUzunluk FROM "
                                            "Kx_1_1_Kodlar WITH (UPDLOCK, HOLDLOCK, ROWLOCK) WHERE KodAdi=:KodAdi "
                                            "ORDER BY KodID"));
    EXPECT_EQ(yaz(VT_MYSQL), QStringLiteral("SELECT KodID, Metin, Sayi, ArtisSayi, KodHanesiUzunluk FROM Kx_1_1_Kodlar "
                                            "WHERE KodAdi=:KodAdi ORDER BY KodID LIMIT 1 FOR UPDATE"));
    EXPECT_EQ(yaz(VT_ACCESS), QStringLiteral("SELECT Top 1 KodID, Metin, Sayi, ArtisSayi, KodHanesiUzunluk FROM "
                                             "Kx_1_1_Kodlar WHERE KodAdi=:KodAdi ORDER BY KodID"))
        << "the local engine locks with its immediate transaction";
    const TNumaralama::KodSqlleri s = TNumaralama::KodSqlMetinleri(QStringLiteral("Kx_1_1_"), VT_MSSQL);
    EXPECT_FALSE(s.oku.contains(QStringLiteral("UPDLOCK"))) << "a proposal locks nothing";
    // The update writes a number worked out beforehand instead of adding in SQL, so it is correct
    // only while the row read by the lock statement stays locked.
    EXPECT_EQ(s.ilerlet, QStringLiteral("UPDATE Kx_1_1_Kodlar SET Sayi=:Sayi WHERE KodID=:KodID"));
    // MySQL takes a counter another node has just created as it is.
    EXPECT_EQ(TFonkDB::MSSQLSorgu(TNumaralama::KodSqlMetinleri(QStringLiteral("Kx_1_1_"), VT_MYSQL).ekle, VT_MYSQL),
              QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, KodAciklama, Metin, Sayi) VALUES (:KodAdi, :KodAciklama, "
                             ":Metin, 0) ON DUPLICATE KEY UPDATE KodAdi=KodAdi"));
    EXPECT_FALSE(TNumaralama::KodSqlMetinleri(QStringLiteral("Kx_1_1_"), VT_ACCESS).ekle.contains(QLatin1String("DUPLICATE")));
}

TEST(FonkKodSqlTest, ZeroFill)
{
    struct Durum {
        qint64 sayi;
        int hane;
        const char* beklenen;
    };
    // Padding only ever lengthens: 123 with 2 digits stays whole, and a digit count of 0 or below
    // adds nothing. 4294967297 is 2^32 + 1 and would come out as 1 if it were cut to 32 bits.
    for (const Durum& d : std::vector<Durum>{{42, 6, "000042"}, {123, 2, "123"}, {123, 3, "123"}, {5, 0, "5"},
                                             {0, 3, "000"}, {7, -1, "7"}, {4294967297LL, 12, "004294967297"}})
        EXPECT_EQ(TFonk::FncOneSifirKoy(d.sayi, d.hane), QString::fromLatin1(d.beklenen)) << d.sayi << " " << d.hane;
}

}  // namespace
