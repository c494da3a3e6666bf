// The setup window of the engine's kind on a real database: the local form
// on the local engine, the server form on MariaDB (MySQL kind).
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "common/SchemaBuild.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/ModalRunner.h"
#include "support/CoreFixture.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace {

using vn::database::SchemaBuild;
using vn::ui::ModalRunner;

class SetupScanTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().ProgramDizini = tempPath() + u'/';
        // The local form builds the test's own data file.
        Klasor().VeriDizini = tempPath();
        ProgramBilgi().VeriDosyaAdi = QFileInfo(params().path).fileName();
    }
    void TearDown() override
    {
        KurulumAyar::yenidenYukle();
        if (!m_yeniVeriTabani.isEmpty())
            db().exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_yeniVeriTabani);
        vn::test::verifyDialogsUsed();
        CoreDbTest::TearDown();
    }

    // The window of the engine's kind; on MariaDB it finds the database
    // through the program's main connection.
    std::unique_ptr<TFSetupLocalM> pencere()
    {
        if (isLocal())
            return std::unique_ptr<TFSetupLocalM>(vn::ui::Form::create<TFSetupLocalMAccess>());
        return std::unique_ptr<TFSetupLocalM>(vn::ui::Form::create<TFSetupLocalM>());
    }

    // The unattended scan, as company creation runs it.
    bool tara(TFSetupLocalM& w)
    {
        ModalRunner::script(w.modalName(), [](vn::ui::Form& f) {
            static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
            return vn::ui::mrOk;
        });
        return w.BTNFullDBTarama();
    }

    int sayi(const QString& sql, const QVariantList& degerler = {})
    {
        return db().scalar(sql, degerler).toInt();
    }

    bool tabloVar(const QString& ad)
    {
        db().invalidateMetadata();
        return db().hasTable(ad);
    }

    QString sonSatir(const TFSetupLocalM& w) { return w.MMBilgi->toPlainText().split(u'\n').last(); }

    QString m_yeniVeriTabani;

private:
};

// The prefix of the seeded company's period: the ids the server gave them
// (a cluster node steps ids).
QString tohumOnEki(vn::db::Connection& c)
{
    const int s = c.scalar(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")).toInt();
    return SchemaBuild::tabloOnEki(
        s, c.scalar(QStringLiteral("SELECT MIN(DonemID) FROM CalismaYili WHERE BagliSirketID=?"), {s}).toInt());
}

TEST_P(SetupScanTest, NewDatabaseGetsTablesSeedsAndThePeriodTables)
{
    Oturum().TabloOnEki = QStringLiteral("Kx_4_4_");
    EXPECT_TRUE(db().tables().isEmpty());
    auto w = pencere();
    ASSERT_TRUE(tara(*w)) << w->report().failures.join(u'\n').toStdString();
    EXPECT_EQ(sonSatir(*w), QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, 0 komut hatalı.")
                                .arg(w->report().statements));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_4_4_"));
    // The program's connection sees the new tables at once.
    EXPECT_TRUE(db().hasTable(tohumOnEki(db()) + QStringLiteral("CariHareket")));

    QSqlQuery s = db().query(QStringLiteral("SELECT SirketID, SirketUnvan FROM SirketKarti"));
    ASSERT_TRUE(s.next());
    const int sirket = s.value(0).toInt();
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("YENİ ŞİRKET"));
    EXPECT_FALSE(s.next());
    QSqlQuery d = db().query(QStringLiteral("SELECT DonemID, BagliSirketID, DonemKodu FROM CalismaYili"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(1).toInt(), sirket);
    EXPECT_EQ(d.value(2).toString(), QStringLiteral("2020"));
    const QString onEk = SchemaBuild::tabloOnEki(sirket, d.value(0).toInt());
    // No demonstration user: the installation names no password for it.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kullanici")), 0);
    // The scan was complete: the database says so.
    EXPECT_EQ(SchemaBuild::builtVersion(db()), SchemaBuild::catalogVersion(w->katalog()));
    for (const auto& t : w->katalog().tables())
        EXPECT_TRUE(tabloVar((t.root ? QString() : onEk) + t.name)) << t.name.toStdString();

    // The status log is in the program folder for whoever looks for it.
    QFile log(TFSetupLocalM::logDosyasi());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(sonSatir(*w)));
}

TEST_P(SetupScanTest, SecondScanAddsNothingAndInsertsNoSeedTwice)
{
    // With a demonstration user, whose rights are seeds too.
    {
        vn::sys::IniFile ini(QDir(qEnvironmentVariable("VNUVESTA_HOME")).filePath(KurulumAyar::dosyaAdi()));
        ASSERT_TRUE(ini.writeString(QStringLiteral("Kurulum"), QStringLiteral("DemoSifresi"), QStringLiteral("Tanıtım.1")));
    }
    KurulumAyar::yenidenYukle();
    auto w = pencere();
    ASSERT_TRUE(tara(*w));
    const QString onEk = tohumOnEki(db());
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO ") + onEk + QStringLiteral("ChKart (Unvan) VALUES (?)"),
                          {QStringLiteral("Müşteri")}));
    const QStringList tablolar = db().tables();

    ASSERT_TRUE(tara(*w));
    db().invalidateMetadata();
    EXPECT_EQ(db().tables(), tablolar);
    for (const QString& t : {QStringLiteral("SirketKarti"), QStringLiteral("CalismaYili"), QStringLiteral("Kullanici"),
                             onEk + QStringLiteral("ChKart")})
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + t), 1) << t.toStdString();
    int kisitli = 0;
    for (const TYetkiAnahtari& a : YetkiAnahtarlari())
        kisitli += SaltOkurYetkiDegeri(a) != QString::fromUtf8(a.varsayilan);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM UserYetki")), kisitli);
}

TEST_P(SetupScanTest, CompaniesAndPeriodsAddedLaterGetTheirTables)
{
    auto w = pencere();
    ASSERT_TRUE(tara(*w));
    // What company and period creation leave before they press the scan.
    struct Eklenen {
        const char* unvan;
        int silindi;
        int donemSilindi;
        int sirket = 0;
        int donem = 0;
    } eklenen[] = {{"Yeni Ltd", 0, 0}, {"Silinmiş AŞ", 1, 0}, {"Eski Dönemli", 0, 1}};
    for (auto& e : eklenen) {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES (?, ?)"),
                              {QString::fromUtf8(e.unvan), e.silindi}));
        e.sirket = db().lastInsertId().toInt();
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu, Silindi) VALUES (?, '2024', ?)"),
                              {e.sirket, e.donemSilindi}));
        e.donem = db().lastInsertId().toInt();
    }
    // A second period of the seed company.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, '2021')"),
                          {sayi(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti"))}));
    const int ikinciDonem = db().lastInsertId().toInt();

    EXPECT_TRUE(tara(*w)) << w->report().failures.join(u'\n').toStdString();
    // Deleted companies and periods are built like the others.
    for (const auto& e : eklenen)
        EXPECT_TRUE(tabloVar(SchemaBuild::tabloOnEki(e.sirket, e.donem) + QStringLiteral("CariHareket"))) << e.unvan;
    EXPECT_TRUE(tabloVar(SchemaBuild::tabloOnEki(sayi(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")), ikinciDonem)
                         + QStringLiteral("StokKart")));
}

TEST_P(SetupScanTest, OneTablePassOnItsOwn)
{
    auto w = pencere();
    EXPECT_TRUE(w->TabloOlustur(QStringLiteral("Kx_5_6_"), false)) << w->report().failures.join(u'\n').toStdString();
    EXPECT_TRUE(w->fnkStoredProcCreate(QStringLiteral("Kx_5_6_"), false));
    EXPECT_TRUE(tabloVar(QStringLiteral("Kx_5_6_CariHareket")));
    EXPECT_FALSE(tabloVar(QStringLiteral("SirketKarti")));
    EXPECT_GT(w->report().statements, 0);
    // A prefix that is not one is refused and counted.
    EXPECT_FALSE(w->TabloOlustur(QStringLiteral("x; DROP TABLE y"), false));
    EXPECT_EQ(w->report().failed, 1);
}

TEST_P(SetupScanTest, FailedStatementsAreCountedAndTheRestIsBuilt)
{
    // A view where a new period's table belongs: nothing can be added to it.
    auto w = pencere();
    ASSERT_TRUE(tara(*w));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, '2021')"),
                          {sayi(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti"))}));
    const QString onEk = SchemaBuild::tabloOnEki(sayi(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")),
                                                 db().lastInsertId().toInt());
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE VIEW ") + onEk + QStringLiteral("Kodlar AS SELECT 1 AS KxmID")));
    db().invalidateMetadata();
    EXPECT_FALSE(tara(*w));
    const auto& r = w->report();
    EXPECT_GT(r.failed, 0);
    EXPECT_EQ(r.failures.size(), r.failed);
    for (const QString& f : r.failures)
        EXPECT_TRUE(f.contains(onEk + QStringLiteral("Kodlar"), Qt::CaseInsensitive)) << f.toStdString();
    EXPECT_EQ(sonSatir(*w), QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, %2 komut hatalı.")
                                .arg(r.statements)
                                .arg(r.failed));
    EXPECT_TRUE(tabloVar(onEk + QStringLiteral("CariHareket")));
    EXPECT_TRUE(w->PNLLoadIcerikTXT->toPlainText().contains(
        QStringLiteral("Kurulum denetiminde %1 komut hatalı.").arg(r.failed)));
    // The local form shows each failure in its panel as the user knows it.
    if (isLocal()) {
        EXPECT_TRUE(w->PNLLoadIcerikTXT->toPlainText().contains(QStringLiteral("Zaten Var :")));
    }
}

TEST_P(SetupScanTest, MissingDataFileOrDatabaseIsCreated)
{
    auto w = pencere();
    if (isLocal()) {
        Klasor().VeriDizini = tempPath(QStringLiteral("Veri"));
        ASSERT_TRUE(QDir().mkpath(Klasor().VeriDizini));
        ProgramBilgi().VeriDosyaAdi = QStringLiteral("VNuvestaDB.data");
    } else {
        m_yeniVeriTabani = params().database + QStringLiteral("_yeni");
        const vn::db::ConnectionParams p = params();
        w->BaglantiKaynagi = [p, ad = m_yeniVeriTabani] {
            TKurulumBaglantisi d;
            d.serverName = p.host;
            d.dataBaseName = ad;
            d.parametreler = [p](const QString& sunucu, const QString& veriTabani) {
                vn::db::ConnectionParams q = p;
                q.host = sunucu;
                q.database = veriTabani;
                return q;
            };
            return d;
        };
    }
    ASSERT_TRUE(tara(*w)) << w->report().failures.join(u'\n').toStdString();

    vn::db::ConnectionParams p = params();
    if (isLocal()) {
        p.path = Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data");
        ASSERT_TRUE(QFile::exists(p.path));
    } else {
        p.database = m_yeniVeriTabani;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA "
                                             "WHERE SCHEMA_NAME=?"),
                              {m_yeniVeriTabani})
                      .toString(),
                  QStringLiteral("utf8mb4_turkish_ci"));
    }
    auto c = vn::db::Connection::open(p);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->hasTable(tohumOnEki(*c) + QStringLiteral("CariHareket")));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt(), 1);
    // The test's own database was not touched.
    EXPECT_FALSE(tabloVar(QStringLiteral("SirketKarti")));
}

TEST_P(SetupScanTest, UnreachableDatabaseEndsTheScanAndTellsTheCaller)
{
    auto w = pencere();
    if (isLocal()) {
        // A data folder below a plain file can be neither made nor opened.
        QFile engel(tempPath(QStringLiteral("engel")));
        ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
        engel.close();
        Klasor().VeriDizini = tempPath(QStringLiteral("engel/Veri"));
    } else {
        const vn::db::ConnectionParams p = params();
        w->BaglantiKaynagi = [p] {
            TKurulumBaglantisi d;
            d.serverName = QStringLiteral("127.0.0.1");
            d.dataBaseName = p.database;
            d.parametreler = [p](const QString&, const QString& veriTabani) {
                vn::db::ConnectionParams q = p;
                q.port = 1;  // nothing listens there
                q.database = veriTabani;
                return q;
            };
            return d;
        };
    }
    EXPECT_FALSE(tara(*w));
    EXPECT_GE(w->report().failed, 1);
    EXPECT_TRUE(w->MMBilgi->toPlainText().startsWith(QStringLiteral("Hata:")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->BTNTaramaBaslat->isEnabled());
}

VN_DB_TEST_SUITE(SetupScanTest);

// Tests of later windows start from the built schema.
class SetupSchemaFixtureTest : public vn::test::SchemaDbTest {};

TEST_P(SetupSchemaFixtureTest, StartsFromABuiltSchemaOfItsOwn)
{
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SirketUnvan FROM SirketKarti")).toString(), QStringLiteral("YENİ ŞİRKET"));
    // No demonstration user: the tests' installation names no password for it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici")).toInt(), 0);
    // Keys are given and the defaults hold, as after a real build.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (Aciklama) VALUES (?)"), {QStringLiteral("ilk")}));
    EXPECT_GT(db().lastInsertId().toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket")).toInt(), 0);
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan) VALUES ('İkinci')")));
    EXPECT_GT(db().lastInsertId().toInt(), 1);
    // A second connection sees the same database.
    auto ikinci = openAnother();
    ASSERT_TRUE(ikinci);
    EXPECT_EQ(ikinci->scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt(), 2);
    // Nothing is left to build.
    vn::database::SchemaBuildReport r;
    ASSERT_TRUE(SchemaBuild::buildFromShippedCatalog(db(), &r));
    EXPECT_TRUE(r.failures.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt(), 2);
}

VN_DB_TEST_SUITE(SetupSchemaFixtureTest);

}  // namespace
