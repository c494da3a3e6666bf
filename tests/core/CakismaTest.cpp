// The program's own units that two workstations, or two nodes of a cluster,
// run at once: numbering, the settings stores and the default records. The
// engine refusing a unit for a conflict makes it run again; refused too
// often, it tells kCakismaMesaji and nothing of it is stored. On the built
// schema, whose unique names keep a counter or a setting to one row.
#include "common/AyarDeposu.h"
#include "common/Kilit.h"
#include "core/KontrolKurali.h"
#include "core/Numaralama.h"
#include "support/SchemaFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Conflicts are produced in two ways here: triggers that refuse this session's own writes a set
// number of times, which gives exact counts, and pairs of helper processes that write at the same
// time, where only the end state can be checked.
class CakismaTest : public vn::test::SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        onEk = vn::test::tohumOnEki(db());
    }

    // The next n writes of this session to the table are refused as a
    // deadlock, the way the engine refuses a conflicting transaction.
    void reddet(const QString& tablo, int n)
    {
        // One trigger for inserts and one for updates, since a unit may write its table either
        // way. @vn_red is lowered before SIGNAL, because SIGNAL ends the trigger, and a user
        // variable is not rolled back with the transaction, so the countdown goes on across the
        // reruns. With n = 2 the first two written rows fail and the third passes. The variable
        // belongs to this session; in another one it is NULL, the comparison is not true and
        // writes pass.
        for (const char* olay : {"INSERT", "UPDATE"})
            execAll({QStringLiteral("CREATE TRIGGER vn_red_%1_%2 BEFORE %2 ON %1 FOR EACH ROW BEGIN "
                                    "IF @vn_red > 0 THEN SET @vn_red = @vn_red - 1; "
                                    "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213; END IF; END")
                         .arg(tablo, QString::fromLatin1(olay))});
        // Set after both triggers exist. Until then a new session's @vn_red is NULL and refuses
        // nothing.
        ASSERT_TRUE(db().exec(QStringLiteral("SET @vn_red = ?"), {n}));
    }
    void reddetme(const QString& tablo)
    {
        // IF EXISTS lets this run when a trigger was not created, for instance after reddet
        // stopped halfway.
        for (const char* olay : {"INSERT", "UPDATE"})
            db().exec(QStringLiteral("DROP TRIGGER IF EXISTS vn_red_%1_%2").arg(tablo, QString::fromLatin1(olay)));
    }
    // A NULL result reads as 0. The case of the new counter relies on it: SUM over no rows is NULL
    // and has to come out as "0 satır, 0".
    int sayi(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    // The helper program is looked up beside the test binary, so both must be built into the same
    // folder.
    QString yardimci() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci"); }

    QString onEk;
};

// A unit rejected once, twice or five times: run again until it goes through
// (four runs in all), then given up with the message and nothing stored.
TEST_P(CakismaTest, ARejectedUnitIsRunAgainOrGivenUpWithNothingStored)
{
    if (isLocal())
        GTEST_SKIP() << "the local engine's transactions never conflict: they take the write lock at once";
    // The counter stands at 10, so a number drawn from it is 11, and 10 read back means that
    // nothing was stored.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO %1Kodlar (KodAdi, Metin, Sayi) VALUES ('Fatura', 'F', 10)").arg(onEk)));
    // calistir runs the unit once from the caller's view, reruns included. etki then reads the
    // tables back as text, which must equal yapildi when the unit went through and yapilmadi when
    // it was given up.
    struct Birim {
        const char* ad;
        QString tablo;                      // whose writes are refused
        std::function<TSonuc()> calistir;
        std::function<QString()> etki;      // what is stored
        const char* yapildi;
        const char* yapilmadi;
    };
    // The functions capture by reference and run later, inside the loops below; they use onEk and
    // the fixture as these are at that time.
    const Birim birimler[] = {
        {"a number of a counter",
         onEk + QStringLiteral("Kodlar"),
         [&] { return TSonuc(TNumaralama::KodVer(db(), onEk, QStringLiteral("Fatura"), true, false)); },
         [&] { return db().scalar(QStringLiteral("SELECT Sayi FROM %1Kodlar WHERE KodAdi='Fatura'").arg(onEk)).toString(); },
         "11", "10"},
        {"the first number of a new counter",
         onEk + QStringLiteral("Kodlar"),
         [&] { return TSonuc(TNumaralama::KodVer(db(), onEk, QStringLiteral("Yeni"), true, false)); },
         [&] {
             // The row count stands beside the sum so that a rerun which inserted the counter a
             // second time shows as "2 satır" instead of hiding in the total.
             return QStringLiteral("%1 satır, %2")
                 .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM %1Kodlar WHERE KodAdi='Yeni'").arg(onEk)))
                 .arg(sayi(QStringLiteral("SELECT SUM(Sayi) FROM %1Kodlar WHERE KodAdi='Yeni'").arg(onEk)));
         },
         "1 satır, 1", "0 satır, 0"},
        {"a machine setting saved",
         QStringLiteral("VNuvestaAyar"),
         [&] { return TSonuc(AyarDeposu::MakineAyari(db(), QStringLiteral("Yaz"), QStringLiteral("değer"), AIKaydet, false, 0)); },
         [&] { return QString::number(sayi(QStringLiteral("SELECT COUNT(*) FROM VNuvestaAyar WHERE AyarKodu='Yaz'"))); },
         "1", "0"},
        {"a machine setting created when read",
         QStringLiteral("VNuvestaAyar"),
         [&] { return TSonuc(AyarDeposu::MakineAyari(db(), QStringLiteral("Oku"), QStringLiteral("ilk"), AIGeriYukle, false, 0)); },
         [&] { return db().scalar(QStringLiteral("SELECT DegerTXT FROM VNuvestaAyar WHERE AyarKodu='Oku'")).toString(); },
         "ilk", ""},
        {"a company setting saved",
         onEk + QStringLiteral("Ayarlar"),
         [&] {
             return TSonuc(AyarDeposu::SirketAyari(db(), onEk, QStringLiteral("Sirket"), QStringLiteral("1"), AIKaydet, false, 0));
         },
         [&] { return QString::number(sayi(QStringLiteral("SELECT COUNT(*) FROM %1Ayarlar WHERE AyarKodu='Sirket'").arg(onEk))); },
         "1", "0"},
        // Refused at the warehouse, the last of the set: the account and the
        // stock card added before it go with the run.
        {"default records",
         onEk + QStringLiteral("DepoTanim"),
         [&] {
             return TSonuc(TKontrolKurali::IlkKayitlariEkle(db(), QStringLiteral("CtrlIlkKayitlar"),
                                                            TKontrolKurali::IlkKayitSetleri(onEk)));
         },
         [&] {
             // The account, the stock card and the warehouse are counted apart, so "1 1 0" would
             // show a unit that was stored in part.
             return QStringLiteral("%1 %2 %3")
                 .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM %1ChKart").arg(onEk)))
                 .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM %1StokKart").arg(onEk)))
                 .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM %1DepoTanim").arg(onEk)));
         },
         "1 1 1", "0 0 0"},
    };
    // A unit gets four runs. Two refusals: runs one and two fail, the third is stored, two
    // conflicts seen. Five refusals: all four runs fail, so the connection sees four conflicts and
    // one refusal is left over in @vn_red.
    const struct {
        int redler;
        bool tamam;
        int cakisma;  // rejections the connection saw
    } durumlar[] = {{1, true, 1}, {2, true, 2}, {5, false, 4}};
    for (const Birim& b : birimler) {
        for (const auto& d : durumlar) {
            SCOPED_TRACE(std::string(b.ad) + ", rejected " + std::to_string(d.redler));
            reddet(b.tablo, d.redler);
            // The connection's count goes on rising over the cases, so the difference to this
            // starting value is what is compared.
            const int cakismalar = db().conflicts();
            const TSonuc r = b.calistir();
            // The triggers go before the next case, because reddet creates them under the same
            // names for the same table and a plain CREATE TRIGGER fails on an existing one.
            reddetme(b.tablo);
            EXPECT_EQ(r.tamam(), d.tamam) << r.mesaj.toStdString();
            EXPECT_EQ(db().conflicts() - cakismalar, d.cakisma);
            // Neither outcome may leave a transaction open; the next case would otherwise run
            // inside it.
            EXPECT_EQ(db().transactionDepth(), 0);
            if (d.tamam) {
                EXPECT_EQ(b.etki(), QString::fromUtf8(b.yapildi));
            } else {
                EXPECT_EQ(r.tur, TSonuc::Uyari) << "a warning, not the statement's error window";
                EXPECT_EQ(r.mesaj, kCakismaMesaji);
                EXPECT_EQ(b.etki(), QString::fromUtf8(b.yapilmadi)) << "nothing of a unit given up is stored";
            }
            // Back to the state before, for the next case.
            if (d.tamam) {
                // One list undoes whichever unit has just run; for the others its statements
                // change nothing. A unit given up needs no undoing, as it stored nothing.
                execAll({QStringLiteral("UPDATE %1Kodlar SET Sayi=10 WHERE KodAdi='Fatura'").arg(onEk),
                         QStringLiteral("DELETE FROM %1Kodlar WHERE KodAdi='Yeni'").arg(onEk),
                         QStringLiteral("DELETE FROM VNuvestaAyar WHERE AyarKodu IN ('Yaz', 'Oku')"),
                         QStringLiteral("DELETE FROM %1Ayarlar").arg(onEk), QStringLiteral("DELETE FROM %1ChKart").arg(onEk),
                         QStringLiteral("DELETE FROM %1StokKart").arg(onEk),
                         QStringLiteral("DELETE FROM %1DepoTanim").arg(onEk)});
            }
        }
    }
}

// Two workstations reaching new counters and settings at the same moment:
// each name gets one row, both take distinct numbers of it, and a setting
// created on a read holds the value both read.
TEST_P(CakismaTest, TwoProcessesCreatingTheSameNamesMakeOneRowEach)
{
    ASSERT_TRUE(QFileInfo(yardimci()).isExecutable()) << yardimci().toStdString();
    constexpr int kAdet = 40;
    // The local engine is reached by its file, the server by a database name; the kind passed
    // along tells the helper which one it got.
    const QString hedef = isLocal() ? params().path : params().database;
    // Both children receive the same moment, 1.5 s ahead in epoch milliseconds, which leaves time
    // for both to start up before it.
    const QString basla = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    // QProcess cannot be copied, hence the pointers. If an assertion leaves the test early, their
    // destructors kill a child that still runs.
    std::vector<std::unique_ptr<QProcess>> surecler;
    for (const char* etiket : {"bir", "iki"}) {
        auto p = std::make_unique<QProcess>();
        p->start(yardimci(), {QStringLiteral("yeni"), QString::number(int(kind())), hedef, onEk, basla,
                              QString::number(kAdet), QString::fromLatin1(etiket)});
        // Both children are started before either is waited for; waiting inside this loop would
        // run them one after the other and nothing would collide.
        surecler.push_back(std::move(p));
    }
    QHash<QString, QStringList> kodlar, okunan;
    for (auto& p : surecler) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& satir : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            // An output line has three words: what it reports, the name and the value, as in "kod
            // Yeni3 2". Lines starting with "kod" go to kodlar and the others to okunan. value()
            // gives an empty string for a missing word, so a short line shows up as a wrong value
            // and not as a read past the end.
            const QStringList l = satir.split(u' ');
            (l.value(0) == QLatin1String("kod") ? kodlar : okunan)[l.value(1)] << l.value(2);
        }
    }
    for (int i = 0; i < kAdet; ++i) {
        const QString n = QString::number(i);
        // Either process may have come first, so the numbers are sorted before they are compared.
        // A name that was not reported gives an empty list, which fails the comparison.
        QStringList k = kodlar.value(QStringLiteral("Yeni") + n);
        k.sort();
        EXPECT_EQ(k, QStringList({QStringLiteral("1"), QStringLiteral("2")})) << "Yeni" << i;
        const QStringList o = okunan.value(QStringLiteral("Oku") + n);
        // Fatal, because the next line reads both elements.
        ASSERT_EQ(o.size(), 2);
        EXPECT_EQ(o[0], o[1]) << "the value stored first, read by both: Oku" << i;
    }
    // One row per name: as many rows as names, and as many as the processes made.
    const auto tekSatir = [&](const QString& tablo, const QString& kolon, const QString& kosul, int beklenen) {
        // Two counts, since one alone can hide a fault: with one name missing and another stored
        // twice, COUNT(*) is still 40 while COUNT(DISTINCT) is 39.
        const QString nerede = QStringLiteral(" FROM %1 WHERE %2").arg(tablo, kosul);
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*)") + nerede), beklenen) << nerede.toStdString();
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(DISTINCT %1)").arg(kolon) + nerede), beklenen) << nerede.toStdString();
    };
    tekSatir(onEk + QStringLiteral("Kodlar"), QStringLiteral("KodAdi"), QStringLiteral("KodAdi LIKE 'Yeni%'"), kAdet);
    // 40 counters drawn from twice stand at 2 each, 80 in all. An increment overwritten by the
    // other process would make the sum smaller.
    EXPECT_EQ(sayi(QStringLiteral("SELECT SUM(Sayi) FROM %1Kodlar WHERE KodAdi LIKE 'Yeni%'").arg(onEk)), 2 * kAdet);
    // The settings created on a read and those saved share this table: 40 of each, 80 rows.
    tekSatir(QStringLiteral("VNuvestaAyar"), QStringLiteral("AyarKodu"),
             QStringLiteral("AyarKodu LIKE 'Oku%' OR AyarKodu LIKE 'Yaz%'"), 2 * kAdet);
    tekSatir(onEk + QStringLiteral("Ayarlar"), QStringLiteral("AyarKodu"), QStringLiteral("AyarKodu LIKE 'Sirket%'"),
             kAdet);
}

// The two-node probe of ./vn cluster (VN_CLUSTER_PROBE=1, the nodes' ports in
// VN_CLUSTER_PORTS): two workstations, one on node 1 and one on node 2, draw
// numbers, save settings and create default records for 20 s. Nothing may be
// given twice, no counter or setting may have two rows, each period gets one
// set of default records; the figures are printed.
TEST_P(CakismaTest, TwoNodeClusterProbe)
{
    // Entries are parted by blanks, and empty ones are dropped, so doubled blanks do not count as
    // a port.
    const QStringList portlar = qEnvironmentVariable("VN_CLUSTER_PORTS").split(u' ', Qt::SkipEmptyParts);
    if (isLocal() || qEnvironmentVariable("VN_CLUSTER_PROBE") != QLatin1String("1") || portlar.size() < 2)
        GTEST_SKIP() << "./vn cluster runs it on two nodes of a cluster";
    ASSERT_TRUE(QFileInfo(yardimci()).isExecutable()) << yardimci().toStdString();
    constexpr int kSaniye = 20;
    // Ten periods for twenty seconds. The same number goes to the helpers, creates the tables and
    // bounds the loop that counts the sets.
    constexpr int kDonem = kSaniye / 2;
    // The default records' tables of the other periods, empty.
    for (int d = 2; d <= kDonem; ++d)
        for (const char* t : {"ChKart", "StokKart", "DepoTanim", "KasaBankaTanim"})
            execAll({QStringLiteral("CREATE TABLE Kx_1_%1_%2 LIKE Kx_1_1_%2").arg(d).arg(QString::fromLatin1(t))});
    // The category counts at the end are exact, so rows already there would spoil them.
    ASSERT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kategoriler")), 0);

    const QString basla = QString::number(QDateTime::currentMSecsSinceEpoch() + 2000);
    std::vector<std::unique_ptr<QProcess>> surecler;
    for (int n = 0; n < 2; ++n) {
        auto p = std::make_unique<QProcess>();
        // The two calls differ in the port and the label alone: same database, same start and same
        // length, but each child works through its own node.
        p->start(yardimci(), {QStringLiteral("sonda"), portlar[n], params().database, basla, QString::number(kSaniye),
                              QString::number(kDonem), QStringLiteral("dugum%1").arg(n + 1)});
        surecler.push_back(std::move(p));
    }
    QHash<QString, QStringList> kodlar;
    // kodlar keeps repeated numbers so that they can be counted; a set folds equal values
    // together, so more than one element means that a setting was read with different values.
    QHash<QString, QSet<QString>> okunan;
    // The figures of a helper's "ozet" line, in the order they are printed there: work done,
    // failures, units given up and conflicts.
    struct Ozet {
        int calisma = 0, hata = 0, vazgecilen = 0, cakisma = 0;
    };
    std::vector<Ozet> ozet(2);
    for (int n = 0; n < 2; ++n) {
        QProcess& p = *surecler[size_t(n)];
        ASSERT_TRUE(p.waitForFinished(120000));
        // Not fatal, unlike the wait above, so the figures are still gathered and printed when a
        // helper reports a failure.
        EXPECT_EQ(p.exitCode(), 0);
        QStringList hatalar;
        for (const QString& satir : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            // Sorted by the first word; a line starting with another word is passed over.
            const QStringList l = satir.split(u' ');
            if (l.value(0) == QLatin1String("hata"))
                hatalar << satir;
            else if (l.value(0) == QLatin1String("kod"))
                kodlar[l.value(1)] << l.value(2);
            else if (l.value(0) == QLatin1String("oku"))
                okunan[l.value(1)].insert(l.value(2));
            else if (l.value(0) == QLatin1String("ozet"))
                ozet[size_t(n)] = {l.value(1).toInt(), l.value(2).toInt(), l.value(3).toInt(), l.value(4).toInt()};
        }
        EXPECT_TRUE(hatalar.isEmpty()) << "failures other than a conflict, node " << n + 1 << ":\n"
                                       << hatalar.join(u'\n').toStdString();
    }
    // Read what every node has committed.
    ASSERT_TRUE(db().exec(QStringLiteral("SET SESSION wsrep_sync_wait=1")));

    int numaralar = 0, cift = 0, yanlisSayac = 0;
    for (auto it = kodlar.cbegin(); it != kodlar.cend(); ++it) {
        numaralar += int(it.value().size());
        // Length less distinct values: the numbers 1, 2, 2, 3 give 4 - 3 = 1 number given twice.
        cift += int(it.value().size()) - int(QSet<QString>(it.value().cbegin(), it.value().cend()).size());
        // A counter that starts without a row and goes up by one per number must stand at the
        // count of numbers given: three numbers, Sayi 3. A different value means a number stored
        // but not handed out, or handed out but overwritten.
        if (sayi(QStringLiteral("SELECT Sayi FROM Kx_1_1_Kodlar WHERE KodAdi=?"), {it.key()}) != it.value().size())
            ++yanlisSayac;
    }
    int farkliOkunan = 0;
    for (auto it = okunan.cbegin(); it != okunan.cend(); ++it)
        farkliOkunan += it.value().size() > 1 ? 1 : 0;
    // Counts names, not surplus rows: a name with three rows adds one. The alias x is needed
    // because MariaDB refuses a derived table without a name.
    const auto ciftAd = [&](const QString& tablo, const QString& kolon) {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1) x")
                        .arg(kolon, tablo));
    };
    const int ciftSayac = ciftAd(QStringLiteral("Kx_1_1_Kodlar"), QStringLiteral("KodAdi"));
    const int ciftAyar = ciftAd(QStringLiteral("VNuvestaAyar"), QStringLiteral("AyarKodu"))
                         + ciftAd(QStringLiteral("Kx_1_1_Ayarlar"), QStringLiteral("AyarKodu"));
    QStringList ilkKayit;
    int tekTakim = 0;
    // Period 1 has its tables from the built schema; those of 2 to 10 were created above.
    for (int d = 1; d <= kDonem; ++d) {
        const QString p = QStringLiteral("Kx_1_%1_").arg(d);
        const QString satir = QStringLiteral("%1 %2 %3 %4")
                                  .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + p + QStringLiteral("ChKart")))
                                  .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + p + QStringLiteral("StokKart")))
                                  .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + p + QStringLiteral("DepoTanim")))
                                  .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + p + QStringLiteral("KasaBankaTanim")));
        ilkKayit << satir;
        // A complete single set is one account, one stock card, one warehouse and three cash or
        // bank records. Two sets would read "2 2 2 6".
        tekTakim += satir == QLatin1String("1 1 1 3") ? 1 : 0;
    }
    // Kategoriler has no period in its name, so the ten periods share it and one set is expected
    // for the whole run: 5 rows of one kind and 7 of the other.
    const QString kategoriler = QStringLiteral("%1 %2")
                                    .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM Kategoriler WHERE KatTurID=2")))
                                    .arg(sayi(QStringLiteral("SELECT COUNT(*) FROM Kategoriler WHERE KatTurID=4")));

    // Printed ahead of the checks, so the figures are there whether or not these pass.
    std::printf("[ küme ] iki düğüm, %d s: %d numara (%d sayaç), %d çift numara, %d sayacın değeri verilenden farklı\n",
                kSaniye, numaralar, int(kodlar.size()), cift, yanlisSayac);
    std::printf("[ küme ] iki satırlı sayaç %d, iki satırlı ayar %d, iki değer okunan ayar %d\n", ciftSayac, ciftAyar,
                farkliOkunan);
    std::printf("[ küme ] ilk kayıtlar (cari stok depo kasa) dönem başına: %s; tek takım %d/%d; kategoriler %s\n",
                qPrintable(ilkKayit.join(QStringLiteral(", "))), tekTakim, kDonem, qPrintable(kategoriler));
    // Reruns are worked out as conflicts less units given up, because the last conflict of such a
    // unit is not followed by another run: four conflicts, one unit given up, three reruns.
    for (int n = 0; n < 2; ++n)
        std::printf("[ küme ] düğüm %d: %d işlem, %d başarısız (%d çakışmadan vazgeçilen), %d çakışma, %d yeniden deneme\n",
                    n + 1, ozet[size_t(n)].calisma, ozet[size_t(n)].hata, ozet[size_t(n)].vazgecilen,
                    ozet[size_t(n)].cakisma, ozet[size_t(n)].cakisma - ozet[size_t(n)].vazgecilen);
    std::fflush(stdout);

    // Without a single number drawn the zero checks below would pass on empty data. The two checks
    // on calisma at the end guard the same way against a node that did no work.
    EXPECT_GT(numaralar, 0);
    EXPECT_EQ(cift, 0);
    EXPECT_EQ(yanlisSayac, 0);
    EXPECT_EQ(ciftSayac, 0);
    EXPECT_EQ(ciftAyar, 0);
    EXPECT_EQ(farkliOkunan, 0);
    EXPECT_EQ(tekTakim, kDonem) << ilkKayit.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(kategoriler, QStringLiteral("5 7"));
    EXPECT_GT(ozet[0].calisma, 0);
    EXPECT_GT(ozet[1].calisma, 0);
}

VN_DB_TEST_SUITE(CakismaTest);

}  // namespace
