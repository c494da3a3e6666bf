/*
 * Drives the settings stores and checks what they leave behind: a machine-wide table, one table
 * per company prefix, and a local settings file. A call carries a mode that loads or saves, and
 * its result is compared with the rows that satirlar() reads straight from the table, so a wrong
 * stored form cannot hide behind a correct read back. The statement texts are checked without a
 * database, and the settings file has a fixture of its own on a temporary home folder. Both
 * fixtures set the shared key in ProgramBilgi() first, because the expected scrambled texts are
 * computed with it.
 */
#include "core/AyarDepo.h"

#include "common/KurulumAyar.h"
#include "common/KurulumAnahtari.h"
#include "common/MetinSifreleme.h"
#include "core/ui/CoreServices.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"
#include "support/PaylasilanDurum.h"
#include "support/CoreFixture.h"

#include "platform/sys/FileModes.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QFile>
#include <QSqlQuery>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using vn::db::Connection;
using vn::db::Kind;

namespace {

// One row exactly as stored, before any unscrambling. sifreli stays 0 for tables that have no such
// column.
struct AyarSatiri {
    QString kod;
    QString deger;
    int sifreli = 0;
};

// Rows come in AyarID order, so tests may address them by position. Pass false for the company
// tables: they have no Sifreli column, and selecting it would make the query fail.
QList<AyarSatiri> satirlar(Connection& c, const QString& tablo, bool sifreliKolonu = true)
{
    QList<AyarSatiri> l;
    // Without the column the first marker becomes empty, giving for example "SELECT AyarKodu,
    // DegerTXT FROM Kx_1_1_Ayarlar ORDER BY AyarID".
    QSqlQuery q = c.query(QStringLiteral("SELECT AyarKodu, DegerTXT%1 FROM %2 ORDER BY AyarID")
                              .arg(sifreliKolonu ? QStringLiteral(", Sifreli") : QString(), tablo));
    // Checked before the loop because a failed select yields no rows and would look like an empty
    // table.
    EXPECT_TRUE(c.lastError().isEmpty()) << c.lastError().toStdString();
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString(), sifreliKolonu ? q.value(2).toInt() : 0});
    return l;
}

class AyarDepoTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base set-up does not stop this method by itself, so it
        // has to leave here before it touches the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The machine-wide table records per row whether the value is scrambled. The company
        // tables made below do not, so there only the caller's flag tells.
        createTable(QStringLiteral("VNuvestaAyar"), QStringLiteral("KxmID:int, AyarID:id, AyarKodu:text, DegerTXT:memo, Sifreli:bool"));
        createSirketTablosu(QStringLiteral("Kx_1_1_"));
        ProgramBilgi().SifrelemeAnahtari = KurulumAyar().sifrelemeAnahtari();
        // fonk() dereferences this pointer unchecked. A fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(Fonk);
    }
    // onEk is the whole prefix with its closing underscore: "Kx_1_1_" gives the table
    // Kx_1_1_Ayarlar.
    void createSirketTablosu(const QString& onEk)
    {
        createTable(onEk + QStringLiteral("Ayarlar"), QStringLiteral("AyarID:id, AyarKodu:text, DegerTXT:memo"));
    }
    TFonk& fonk() { return *Fonk; }
};

// ---------------------------------------------------------------- machine-wide store (data database)

TEST_P(AyarDepoTest, ReadingAMissingSettingCreatesItWithTheDefault)
{
    // The order matters: the check at the end compares stored row i with case i.
    const struct {
        QString kod;
        QString varsayilan;
        bool sifrele;
    } durumlar[] = {
        {QStringLiteral("SQLServerName"), QStringLiteral("X"), false},
        {QStringLiteral("SQLUserID"), QStringLiteral("sa"), true},
        {QStringLiteral("Bos"), QString(), false},
        {QStringLiteral("Türkçe İsim"), QStringLiteral("şğüİı Ç"), true},
        // Quotes and SQL in the name and value are data, never SQL.
        {QStringLiteral("x' OR '1'='1"), QStringLiteral("O'Brien \"; DROP TABLE VNuvestaAyar; --"), false},
    };
    // Each name is new, so the first call inserts the default. The second call offers a different
    // default, and getting the first one back shows that the value came from the row.
    for (const auto& d : durumlar) {
        bool tamam = false;
        EXPECT_EQ(fonk().fnkAyarAlKaydetSQL(d.kod, d.varsayilan, AIGeriYukle, d.sifrele, &tamam), d.varsayilan)
            << d.kod.toStdString();
        EXPECT_TRUE(tamam);
        // A second read finds the row and creates nothing more.
        EXPECT_EQ(fonk().fnkAyarAlKaydetSQL(d.kod, QStringLiteral("başka"), AIGeriYukle, d.sifrele), d.varsayilan);
    }
    const auto l = satirlar(db(), QStringLiteral("VNuvestaAyar"));
    // Ten calls over five names leave five rows. The fatal check also protects the indexing below.
    ASSERT_EQ(l.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l[i].kod, durumlar[i].kod);
        EXPECT_EQ(l[i].sifreli, durumlar[i].sifrele ? 1 : 0);
        // The stored text can be recomputed here because MetinSifrele gives the same result for
        // the same text and key.
        EXPECT_EQ(l[i].deger, durumlar[i].sifrele ? MetinSifrele(durumlar[i].varsayilan, ProgramBilgi().SifrelemeAnahtari)
                                                  : durumlar[i].varsayilan);
    }
}

TEST_P(AyarDepoTest, ScrambledValueReadWithAndWithoutTheFlag)
{
    fonk().fnkAyarAlKaydetSQL(QStringLiteral("SQLPassword"), QStringLiteral("Gizli.Şifre"), AIKaydet, true);
    const QString saklanan = MetinSifrele(QStringLiteral("Gizli.Şifre"), ProgramBilgi().SifrelemeAnahtari);
    // value(0) gives an empty row when the list is empty, so a save that stored nothing fails this
    // comparison instead of indexing past the end.
    ASSERT_EQ(satirlar(db(), QStringLiteral("VNuvestaAyar")).value(0).deger, saklanan);
    EXPECT_EQ(fonk().fnkAyarAlKaydetSQL(QStringLiteral("SQLPassword"), QString(), AIGeriYukle, true),
              QStringLiteral("Gizli.Şifre"));
    // The flag is the caller's: without it the stored text comes back as it is.
    EXPECT_EQ(fonk().fnkAyarAlKaydetSQL(QStringLiteral("SQLPassword"), QString(), AIGeriYukle, false), saklanan);
}

TEST_P(AyarDepoTest, SavingTwiceLeavesOneRowWithTheSecondValue)
{
    // A save returns an empty text, not the value it stored.
    EXPECT_EQ(fonk().fnkAyarAlKaydetSQL(QStringLiteral("AutoGirisOK"), QStringLiteral("1"), AIKaydet, false), QString());
    bool tamam = false;
    // The second save changes the flag as well as the value: the row goes from plain "1" to
    // scrambled "0", and its Sifreli column has to follow from 0 to 1.
    fonk().fnkAyarAlKaydetSQL(QStringLiteral("AutoGirisOK"), QStringLiteral("0"), AIKaydet, true, &tamam);
    EXPECT_TRUE(tamam);
    const auto l = satirlar(db(), QStringLiteral("VNuvestaAyar"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].sifreli, 1);
    EXPECT_EQ(MetinCoz(l[0].deger, ProgramBilgi().SifrelemeAnahtari), QStringLiteral("0"));
}

TEST_P(AyarDepoTest, StoresWorkOnTheFirstOfDuplicateRows)
{
    // The duplicates are inserted directly, since saving through the store reuses an existing row.
    // 'birinci' goes in first and so has the lower AyarID, which decides the row that is read and
    // updated.
    execAll({QStringLiteral("INSERT INTO VNuvestaAyar (AyarKodu, DegerTXT, Sifreli) VALUES ('Cift', 'birinci', 0)"),
             QStringLiteral("INSERT INTO VNuvestaAyar (AyarKodu, DegerTXT, Sifreli) VALUES ('Cift', 'ikinci', 0)")});
    EXPECT_EQ(fonk().fnkAyarAlKaydetSQL(QStringLiteral("Cift"), QString(), AIGeriYukle, false), QStringLiteral("birinci"));
    fonk().fnkAyarAlKaydetSQL(QStringLiteral("Cift"), QStringLiteral("yeni"), AIKaydet, false);
    const auto l = satirlar(db(), QStringLiteral("VNuvestaAyar"));
    // The save neither merges nor removes duplicates: the second row is still there with its old
    // value.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].deger, QStringLiteral("yeni"));
    EXPECT_EQ(l[1].deger, QStringLiteral("ikinci"));
}

// ---------------------------------------------------------------- per-company store

TEST_P(AyarDepoTest, PerCompanyReadOfAMissingNameInsertsNothing)
{
    // Starts as the opposite of the expected result, so the check shows that the call really set
    // it.
    bool tamam = false;
    // Unlike the machine-wide store, a missing name gives an empty text here and the default is
    // ignored. That still counts as success.
    EXPECT_EQ(fonk().FAyarAlKaydet(QStringLiteral("IlkAyarWizard"), QStringLiteral("varsayılan"), AIGeriYukle, false,
                                 &tamam),
              QString());
    EXPECT_TRUE(tamam);
    EXPECT_TRUE(satirlar(db(), QStringLiteral("Kx_1_1_Ayarlar"), false).isEmpty());
}

// Saving works on every kind (MySQL included) and keeps one row per name.
TEST_P(AyarDepoTest, PerCompanySaveAndRead)
{
    // The second case puts quotes into both the name and the value, and is scrambled as well.
    const struct {
        QString kod;
        QString deger;
        bool sifrele;
    } durumlar[] = {
        {QStringLiteral("IlkAyarWizard"), QStringLiteral("1"), false},
        {QStringLiteral("Posta'Şifre"), QStringLiteral("ğ'\"x"), true},
    };
    for (const auto& d : durumlar) {
        bool tamam = false;
        // The first save inserts "önce" and the second has to update that same row, so four saves
        // leave two rows.
        fonk().FAyarAlKaydet(d.kod, QStringLiteral("önce"), AIKaydet, d.sifrele, &tamam);
        EXPECT_TRUE(tamam);
        fonk().FAyarAlKaydet(d.kod, d.deger, AIKaydet, d.sifrele);
        EXPECT_EQ(fonk().FAyarAlKaydet(d.kod, QString(), AIGeriYukle, d.sifrele), d.deger) << d.kod.toStdString();
    }
    const auto l = satirlar(db(), QStringLiteral("Kx_1_1_Ayarlar"), false);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].deger, QStringLiteral("1"));
    EXPECT_EQ(l[1].deger, MetinSifrele(durumlar[1].deger, ProgramBilgi().SifrelemeAnahtari));
    // Another company's table is another store.
    Oturum().TabloOnEki = QStringLiteral("Kx_2_1_");
    // The name was saved as "1" under Kx_1_1_, so an empty answer under the new prefix shows that
    // the read followed TabloOnEki.
    createSirketTablosu(Oturum().TabloOnEki);
    EXPECT_EQ(fonk().FAyarAlKaydet(QStringLiteral("IlkAyarWizard"), QString(), AIGeriYukle, false), QString());
}

// ---------------------------------------------------------------- failures and concurrency

TEST_P(AyarDepoTest, FailuresAreReportedNotSwallowed)
{
    // The failures below open the error window. It is scripted beforehand so that it needs no user
    // and its texts can be read from errorTexts().
    scriptErrorWindow();
    Oturum().TabloOnEki = QStringLiteral("Kx_9_9_");  // no such table
    bool tamam = true;
    EXPECT_EQ(fonk().FAyarAlKaydet(QStringLiteral("A"), QStringLiteral("1"), AIKaydet, false, &tamam), QString());
    EXPECT_FALSE(tamam);
    // Set back to true because the failed save left it false, which would make the next check pass
    // by itself.
    tamam = true;
    fonk().FAyarAlKaydet(QStringLiteral("A"), QString(), AIGeriYukle, false, &tamam);
    EXPECT_FALSE(tamam);

    // Takes the main connection away for one call. It is put back below, before the rest of the
    // test goes on.
    SetAnaBaglanti(nullptr);
    tamam = true;
    fonk().fnkAyarAlKaydetSQL(QStringLiteral("A"), QStringLiteral("1"), AIGeriYukle, false, &tamam);
    EXPECT_FALSE(tamam);
    // Each failure was shown in the error window, with the statement.
    ASSERT_EQ(errorTexts().size(), 3);
    // The texts are in call order: 0 is the company save, 1 the company read and 2 the
    // machine-wide read without a connection.
    EXPECT_TRUE(errorTexts()[0].startsWith(QLatin1String("HATA : ")));
    EXPECT_TRUE(errorTexts()[0].contains(QLatin1String("Kx_9_9_Ayarlar"))) << errorTexts()[0].toStdString();
    EXPECT_TRUE(errorTexts()[2].contains(QStringLiteral("Veritabanı bağlantısı yok.")));
    SetAnaBaglanti(&db());

    // The static functions take the connection as an argument and return the outcome as an object.
    // A failure carries its message and statement there for the caller to show.
    const auto r = TAyarDepo::MakineAyari(db(), QStringLiteral("A"), QStringLiteral("1"), AIKaydet, false);
    EXPECT_TRUE(r.tamam());
    const auto y = TAyarDepo::SirketAyari(db(), QStringLiteral("Yok_"), QStringLiteral("A"), QStringLiteral("1"),
                                          AIKaydet, false);
    EXPECT_FALSE(y.tamam());
    EXPECT_FALSE(y.mesaj.isEmpty());
    EXPECT_TRUE(y.sql.contains(QLatin1String("Yok_Ayarlar")));
    // A failed store leaves no transaction open behind it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

// A value to scramble with a character the scrambler cannot keep would never
// read back: no store takes it, each says so, and what was stored stays.
TEST_P(AyarDepoTest, ValueTheScramblerCannotKeepIsNeverStored)
{
    scriptErrorWindow();
    // Puts the settings file into the test's temporary folder, since its path is built from
    // ProgramDizini.
    Klasor().ProgramDizini = tempPath() + u'/';
    // Gives the three stores one common shape, so the same steps run on each of them: cagir loads
    // or saves, degerler lists the rows as "name=stored text".
    struct Depo {
        const char* ad;
        std::function<QString(const QString& kod, const QString& deger, TAyarIslemTuru, bool sifrele, bool* tamam)> cagir;
        std::function<QStringList()> degerler;  // the stored values
    };
    // Opens the file on a new connection at each call, so it sees what has been written to the
    // file and not the state of a connection held by the store.
    const auto dosyadakiler = [] {
        vn::db::ConnectionParams p;
        p.path = TAyarDepo::AyarDosyaYolu();
        auto c = Connection::open(p);
        QStringList l;
        for (const auto& r : satirlar(*c, QStringLiteral("VNuvestaAyar")))
            l << r.kod + u'=' + r.deger;
        return l;
    };
    const Depo depolar[] = {
        {"data database",
         [this](const QString& k, const QString& d, TAyarIslemTuru t, bool s, bool* ok) {
             return fonk().fnkAyarAlKaydetSQL(k, d, t, s, ok);
         },
         [this] {
             QStringList l;
             for (const auto& r : satirlar(db(), QStringLiteral("VNuvestaAyar")))
                 l << r.kod + u'=' + r.deger;
             return l;
         }},
        {"company",
         [this](const QString& k, const QString& d, TAyarIslemTuru t, bool s, bool* ok) {
             return fonk().FAyarAlKaydet(k, d, t, s, ok);
         },
         [this] {
             QStringList l;
             for (const auto& r : satirlar(db(), QStringLiteral("Kx_1_1_Ayarlar"), false))
                 l << r.kod + u'=' + r.deger;
             return l;
         }},
        {"settings file",
         [this](const QString& k, const QString& d, TAyarIslemTuru t, bool s, bool* ok) {
             // This store answers with a QVariant; it is turned into text to fit the common
             // signature.
             return fonk().fnkAyarAlKaydetAccess(k, d, t, s, ok).toString();
         },
         dosyadakiler},
    };
    const QString eski = MetinSifrele(QStringLiteral("Eski.Şifre"), ProgramBilgi().SifrelemeAnahtari);
    // The three stores are separate tables, so each round starts with an empty one and expects
    // exactly one row after its first save.
    for (const Depo& d : depolar) {
        SCOPED_TRACE(d.ad);
        bool tamam = false;
        d.cagir(QStringLiteral("SQLPassword"), QStringLiteral("Eski.Şifre"), AIKaydet, true, &tamam);
        ASSERT_TRUE(tamam);
        const QStringList once = d.degerler();
        ASSERT_EQ(once.size(), 1);
        ASSERT_TRUE(once[0].startsWith(QStringLiteral("SQLPassword=")));
        // Takes everything after the first '=', so a stored text that itself contains '=' stays
        // whole: "SQLPassword=ab=c" gives "ab=c".
        const QString saklanan = once[0].section(u'=', 1);
        // The settings file seals with the installation's key, the databases scramble with the shared one.
        if (QByteArray(d.ad) == "settings file") {
            EXPECT_EQ(YerelCoz(saklanan, ProgramBilgi().SifrelemeAnahtari).deger, QStringLiteral("Eski.Şifre"));
        } else {
            EXPECT_EQ(saklanan, eski);
        }
        // The error texts pile up over the three stores, so each round counts from where it began.
        const int hataSayisi = errorTexts().size();

        // A save over the stored value, and a read that would create a row with its default.
        d.cagir(QStringLiteral("SQLPassword"), QStringLiteral("Yeni ✓ Şifre"), AIKaydet, true, &tamam);
        // The check mark is the character that cannot be kept. The refusal must come before
        // anything is written, because the old value has to survive.
        EXPECT_FALSE(tamam);
        // (The company store's read creates no row anyway.)
        const bool sirket = QByteArray(d.ad) == "company";
        d.cagir(QStringLiteral("SQLUserID"), QStringLiteral("kullanıcı ✓"), AIGeriYukle, true, &tamam);
        // The company store finds no row and has nothing to write, so its read succeeds. The other
        // two try to create the row with the unusable default and fail.
        EXPECT_EQ(tamam, sirket);
        EXPECT_EQ(d.degerler(), once);
        // One message for the refused save, plus one for the refused default in the stores that
        // create rows on reading.
        ASSERT_EQ(errorTexts().size(), hataSayisi + (sirket ? 1 : 2));
        EXPECT_TRUE(errorTexts()[hataSayisi].contains(QStringLiteral("'SQLPassword' ayarı kaydedilemedi"))
                    && errorTexts()[hataSayisi].contains(QStringLiteral("✓")))
            << errorTexts()[hataSayisi].toStdString();
        // Not scrambled, the same text is stored as it is.
        d.cagir(QStringLiteral("Aciklama"), QStringLiteral("✓ tamam"), AIKaydet, false, &tamam);
        EXPECT_TRUE(tamam);
        EXPECT_TRUE(d.degerler().contains(QStringLiteral("Aciklama=✓ tamam")));
    }
    EXPECT_EQ(db().transactionDepth(), 0);
}

// Two programs reading a missing setting, or saving one, at the same time:
// each name still ends up with exactly one row.
TEST_P(AyarDepoTest, ConcurrentConnectionsNeverCreateTwoRows)
{
    // Four threads go through the same 25 numbers, so each name is asked for four times.
    constexpr int kIsParcacigi = 4;
    constexpr int kTur = 25;
    std::atomic<int> hatalar{0};
    // Serves as a starting line: the rounds begin once four connections are open, so that the
    // threads really overlap on the same names.
    std::atomic<int> hazir{0};
    // Only the parameters are shared. Each thread opens its own connection, since a Qt SQL
    // connection may be used only in the thread that created it.
    const vn::db::ConnectionParams p = params();
    std::vector<std::thread> is;
    for (int t = 0; t < kIsParcacigi; ++t) {
        // t is captured by value because the loop goes on changing it. The rest may be captured by
        // reference, as the threads are joined before these variables go away.
        is.emplace_back([&, t] {
            auto c = Connection::open(p);
            if (!c) {
                ++hatalar;
                return;
            }
            ++hazir;
            while (hazir.load() < kIsParcacigi)
                std::this_thread::yield();
            for (int i = 0; i < kTur; ++i) {
                const QString deger = QString::number(t);
                // Covers the three ways a row can come into being: a read that inserts its
                // default, a machine-wide save and a company save.
                const auto a = TAyarDepo::MakineAyari(*c, QStringLiteral("Oku%1").arg(i), deger, AIGeriYukle, false);
                const auto b = TAyarDepo::MakineAyari(*c, QStringLiteral("Yaz%1").arg(i), deger, AIKaydet, true);
                const auto s = TAyarDepo::SirketAyari(*c, QStringLiteral("Kx_1_1_"), QStringLiteral("Sirket%1").arg(i),
                                                      deger, AIKaydet, false);
                if (!a.tamam() || !b.tamam() || !s.tamam())
                    ++hatalar;
            }
        });
    }
    for (auto& t : is)
        t.join();
    // Losing the race for a name is no error: the loser has to find the winner's row and succeed.
    EXPECT_EQ(hatalar.load(), 0);
    // 25 "Oku" names and 25 "Yaz" names make 50 rows. With 50 distinct names among them as well,
    // no name has a second row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VNuvestaAyar")).toInt(), 2 * kTur);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT AyarKodu) FROM VNuvestaAyar")).toInt(), 2 * kTur);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_Ayarlar")).toInt(), kTur);
}

VN_DB_TEST_SUITE(AyarDepoTest);

// ---------------------------------------------------------------- statements per kind

TEST(AyarSqlMetinleri, NameAndValueAreAlwaysBound)
{
    // Three kinds, with and without the column, and four statements each: 24 texts are checked.
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        for (bool sifreliKolonu : {true, false}) {
            const auto s = TAyarDepo::AyarSqlMetinleri(QStringLiteral("Kx_1_1_Ayarlar"), sifreliKolonu, tur);
            for (const QString& metin : {s.bul, s.kilitle, s.ekle, s.guncelle}) {
                // Checks the text after its rewriting for the database kind, so that a quote added
                // by that step would be caught too.
                const QString yazilan = TFonkDB::MSSQLSorgu(metin, tur);
                // With no quote character in the text there can be no quoted literal, so a name or
                // value must travel as a parameter.
                EXPECT_FALSE(yazilan.contains(u'\'') || yazilan.contains(u'"')) << yazilan.toStdString();
                EXPECT_TRUE(yazilan.contains(QLatin1String(":AyarKodu")) || yazilan.contains(QLatin1String(":AyarID")))
                    << yazilan.toStdString();
            }
            EXPECT_TRUE(s.ekle.contains(QLatin1String(":DegerTXT")));
            // The insert names the flag only where the column exists; the company tables would
            // reject it.
            EXPECT_EQ(s.ekle.contains(QLatin1String(":Sifreli")), sifreliKolonu);
        }
    }
    // SQL Server holds the row (or its absence) locked to the end of the
    // transaction, so a concurrent save waits rather than inserting twice.
    EXPECT_EQ(TFonkDB::MSSQLSorgu(TAyarDepo::AyarSqlMetinleri(QStringLiteral("VNuvestaAyar"), true, VT_MSSQL).bul,
                                  VT_MSSQL),
              QStringLiteral("SELECT Top 1 AyarID, DegerTXT FROM VNuvestaAyar WITH (UPDLOCK, HOLDLOCK) "
                             "WHERE AyarKodu=:AyarKodu ORDER BY AyarID"));
    // The table hint is SQL Server syntax and must not reach the file database.
    EXPECT_FALSE(TAyarDepo::AyarSqlMetinleri(QStringLiteral("VNuvestaAyar"), true, VT_ACCESS).bul.contains("WITH"));
    // MySQL reads the row to write as last committed, and takes a row
    // another node has just created as it is.
    const auto my = TAyarDepo::AyarSqlMetinleri(QStringLiteral("VNuvestaAyar"), true, VT_MYSQL);
    EXPECT_TRUE(my.kilitle.endsWith(QLatin1String(" FOR UPDATE")));
    EXPECT_FALSE(my.bul.contains(QLatin1String("FOR UPDATE"))) << "a plain read locks nothing";
    // The clause takes effect only where a unique key makes the insert collide. Assigning AyarKodu
    // to itself then leaves the existing row's value alone.
    EXPECT_TRUE(my.ekle.endsWith(QLatin1String(" ON DUPLICATE KEY UPDATE AyarKodu=AyarKodu")));
}

// ---------------------------------------------------------------- the settings file

class AyarDosyasiTest : public vn::test::HomeTest {
protected:
    // The base set-up comes first because home() is used right after it. Pointing ProgramDizini
    // there keeps the settings file inside the test's own folder.
    void SetUp() override
    {
        HomeTest::SetUp();
        Klasor().ProgramDizini = home() + u'/';
        ProgramBilgi().SifrelemeAnahtari = KurulumAyar().sifrelemeAnahtari();
        CoreServices::init();
        // Stands in for the user: it notes the window's text and closes it, so a failing call
        // returns instead of waiting. The cast holds because the script is registered under that
        // form's name.
        vn::ui::ModalRunner::script(QStringLiteral("TfrmError"), [this](vn::ui::Form& f) {
            hatalar << static_cast<TfrmError&>(f).mmHata->toPlainText();
            return static_cast<int>(vn::ui::mrClose);
        });
    }
    void TearDown() override
    {
        // The script captured this fixture, so it has to go before the fixture does.
        vn::ui::ModalRunner::removeScript(QStringLiteral("TfrmError"));
        CoreServices::shutdown();
    }
    vn::test::PaylasilanDurum m_durum;

    // A second view of the settings file, independent of the store. Opening it also creates a
    // missing file, which the repair test relies on.
    std::unique_ptr<Connection> dosya()
    {
        vn::db::ConnectionParams p;
        p.path = TAyarDepo::AyarDosyaYolu();
        return Connection::open(p);
    }
    TFonk& fonk() { return *Fonk; }
    // Texts of the error windows in the order shown; empty means that none was opened.
    QStringList hatalar;
};

TEST_F(AyarDosyasiTest, MissingFileIsCreatedAndReadCreatesTheRow)
{
    EXPECT_EQ(TAyarDepo::AyarDosyaYolu(), QDir(home()).filePath(QStringLiteral("VNuvesta.fdb")));
    // Makes sure that the file seen later was created by the store's own call.
    ASSERT_FALSE(QFile::exists(TAyarDepo::AyarDosyaYolu()));
    // The settings file is a local file whatever the data database is.
    Oturum().VeriTabaniTuru = VT_MYSQL;
    bool tamam = false;
    const QVariant v = fonk().fnkAyarAlKaydetAccess(QStringLiteral("SQLServerName"), QStringLiteral("X"), AIGeriYukle,
                                                  false, &tamam);
    EXPECT_TRUE(tamam);
    EXPECT_EQ(v.toString(), QStringLiteral("X"));
    fonk().fnkAyarAlKaydetAccess(QStringLiteral("SQLUserID"), QStringLiteral("sa"), AIKaydet, true);
    // The second save updates the row made by the first, so two names leave two rows.
    fonk().fnkAyarAlKaydetAccess(QStringLiteral("SQLUserID"), QStringLiteral("kullanıcı"), AIKaydet, true);
    EXPECT_EQ(fonk().fnkAyarAlKaydetAccess(QStringLiteral("SQLUserID"), QString(), AIGeriYukle, true).toString(),
              QStringLiteral("kullanıcı"));

    auto c = dosya();
    ASSERT_TRUE(c);
    const auto l = satirlar(*c, QStringLiteral("VNuvestaAyar"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].kod, QStringLiteral("SQLServerName"));
    EXPECT_EQ(l[0].sifreli, 0);
    EXPECT_EQ(l[1].sifreli, 1);
    EXPECT_EQ(YerelCoz(l[1].deger, ProgramBilgi().SifrelemeAnahtari).deger, QStringLiteral("kullanıcı"));
    // Together with the line above: the value reads back and is not in the older form, so it was
    // sealed with the installation's key.
    EXPECT_FALSE(YerelCoz(l[1].deger, ProgramBilgi().SifrelemeAnahtari).eskiBicim);
    EXPECT_TRUE(hatalar.isEmpty());
}

// The settings file made by the store (not by the start-up) holds scrambled
// passwords: it and the engine's files beside it are the owner's only,
// whatever the process's mask.
TEST_F(AyarDosyasiTest, FileMadeByTheStoreIsTheOwnersOnly)
{
    // With this mask new files would normally be readable by others (0666 becomes 0644), so
    // owner-only rights must come from the store. The mask belongs to the whole process and is put
    // back right after the call.
    const mode_t eski = ::umask(022);
    bool tamam = false;
    fonk().fnkAyarAlKaydetAccess(QStringLiteral("SQLPassword"), QStringLiteral("Gizli.1"), AIKaydet, true, &tamam);
    ::umask(eski);
    EXPECT_TRUE(tamam);
    // The wildcard also catches files the engine keeps beside the database under the same name.
    const QStringList dosyalar = QDir(home()).entryList({QStringLiteral("VNuvesta.fdb*")}, QDir::Files);
    // Without this an empty list would let the loop below pass with nothing checked.
    EXPECT_TRUE(dosyalar.contains(QStringLiteral("VNuvesta.fdb")));
    for (const QString& d : dosyalar)
        EXPECT_TRUE(vn::sys::isOwnerOnly(QDir(home()).filePath(d))) << d.toStdString();
    EXPECT_TRUE(hatalar.isEmpty());
}

TEST_F(AyarDosyasiTest, AFileWithoutTheTableIsRepaired)
{
    {
        // Makes a valid database file that lacks the settings table. The block ends the connection
        // before the store opens the file.
        auto c = dosya();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE Baska (x integer)")));
    }
    EXPECT_EQ(fonk().fnkAyarAlKaydetAccess(QStringLiteral("AutoGirisOK"), QStringLiteral("1"), AIGeriYukle, false)
                  .toString(),
              QStringLiteral("1"));
    auto c = dosya();
    // The read created both the table and the row with its default, and the repair left the other
    // table in place.
    EXPECT_EQ(satirlar(*c, QStringLiteral("VNuvestaAyar")).size(), 1);
    EXPECT_TRUE(c->hasTable(QStringLiteral("Baska")));
}

TEST_F(AyarDosyasiTest, UnusableFileFails)
{
    // The program folder is a plain file: nothing can be created below it.
    QFile engel(home() + QStringLiteral("/engel"));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    // The settings file would now have to lie below a plain file, so opening it fails whatever
    // rights the process has.
    Klasor().ProgramDizini = home() + QStringLiteral("/engel/");
    bool tamam = true;
    const QVariant v =
        fonk().fnkAyarAlKaydetAccess(QStringLiteral("A"), QStringLiteral("1"), AIGeriYukle, false, &tamam);
    EXPECT_FALSE(tamam);
    EXPECT_EQ(v.toString(), QString());
    // One failed call shows one window, and its text names the file that could not be used.
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_TRUE(hatalar[0].contains(QLatin1String("VNuvesta.fdb"))) << hatalar[0].toStdString();
}

}  // namespace
