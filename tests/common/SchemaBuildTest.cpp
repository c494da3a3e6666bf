// The schema build on a real database: the local engine and MariaDB.
#include "support/SchemaReference.h"

#include "common/SchemaBuild.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <functional>
#include <gtest/gtest.h>

#include <iostream>

namespace vn::database::test {
namespace {

using vn::db::Kind;

// Runs schema builds against the fixture's database and checks what they leave there: tables,
// columns, seed rows, indexes, the stored catalog version and the status lines. Tests go through
// build() or its short form scan(), which record the DDL in a Run, and then read the result back
// with indexNames(), snapshot() or hasTable(). The tests share the seeded company and period
// through sirket(), onEk() and T(), so those helpers need a build that has made the seed rows
// first.
class SchemaBuildTest : public vn::test::DbTest {
protected:
    // A build whose DDL statements are recorded on their way to the database.
    struct Run {
        SchemaBuildReport report;
        QStringList ddl;
        QStringList status;
    };

    // Wires a SchemaBuild to the fixture's connection, lets setup adjust it, runs steps and copies
    // the report out before the builder goes away. Because setup and steps both run after
    // setExecutor, a test may put its own executor in place of the recording one; ddl then stays
    // empty.
    Run build(const SchemaCatalog& catalog, const std::function<void(SchemaBuild&)>& steps,
              const std::function<void(SchemaBuild&)>& setup = {})
    {
        Run r;
        SchemaBuild b(catalog, db());
        b.setExecutor([this, &r](const QString& sql, QString* error) {
            r.ddl << sql;
            const bool ok = db().exec(sql);
            // The message is taken straight after the failed statement, before another statement
            // on the same connection can replace it.
            if (!ok)
                *error = db().lastError();
            return ok;
        });
        b.setStatusLog([&r](const QString& l) { r.status << l; });
        if (setup)
            setup(b);
        steps(b);
        r.report = b.report();
        return r;
    }

    Run scan(const SchemaCatalog& catalog = shippedCatalog())
    {
        return build(catalog, [](SchemaBuild& b) { b.TaramaBaslat(); });
    }

    // Asks the engine's own catalog, since the two engines list indexes in different places. Names
    // come back in lower case and sorted, so callers compare them without regard to case or to the
    // order in which the engine returns them.
    QStringList indexNames(const QString& table)
    {
        QString sql;
        if (isLocal())
            sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND lower(tbl_name)=lower(?) "
                                 "AND name NOT LIKE 'sqlite_%'");
        else
            sql = QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                                 "WHERE TABLE_SCHEMA=DATABASE() AND LOWER(TABLE_NAME)=LOWER(?) AND INDEX_NAME<>'PRIMARY'");
        QStringList out;
        QSqlQuery q = db().query(sql, {table});
        while (q.next())
            out << q.value(0).toString().toLower();
        out.sort();
        return out;
    }

    // Every table with its columns, keys, defaults, indexes and row count.
    QStringList snapshot()
    {
        // A build has just changed the schema, so table descriptions read earlier must be dropped
        // before the tables are listed again; otherwise two snapshots could agree on old data.
        db().invalidateMetadata();
        QStringList out;
        for (const QString& t : db().tables()) {
            const vn::db::TableInfo* info = db().tableInfo(t);
            QStringList cols;
            for (const auto& c : info->columns)
                cols << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(c.name, c.declaredType)
                            .arg(c.identity)
                            .arg(c.nullable)
                            .arg(c.defaultValue.toString());
            out << t.toLower() + QStringLiteral(": ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" | ")
                       + indexNames(t).join(QLatin1Char(',')) + QStringLiteral(" | ")
                       + db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toString();
        }
        // Sorting makes two snapshots comparable with == even when the tables are listed in a
        // different order.
        out.sort();
        return out;
    }

    bool hasTable(const QString& name)
    {
        db().invalidateMetadata();
        return db().tableInfo(name) != nullptr;
    }

    // The seeded company, and the prefix of its period's tables: the ids
    // the server gave them (a cluster node steps ids).
    int sirket() { return db().scalar(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")).toInt(); }
    // Takes the lowest company id and then the lowest period id of that company. Tests that add
    // companies or periods later get higher ids, so the prefix keeps pointing at the seeded pair.
    // With company 1 and period 1 it is the Kx_1_1_ that the statements are written with.
    QString onEk()
    {
        const int s = sirket();
        return SchemaBuild::tabloOnEki(
            s, db().scalar(QStringLiteral("SELECT MIN(DonemID) FROM CalismaYili WHERE BagliSirketID=?"), {s}).toInt());
    }
    // A statement on the seeded period's tables, written with Kx_1_1_.
    QString T(const QString& sql) { return QString(sql).replace(QStringLiteral("Kx_1_1_"), onEk()); }

    void expectOk(const Run& r)
    {
        EXPECT_TRUE(r.report.ok()) << r.report.failures.join(QLatin1Char('\n')).toStdString();
    }
};

// Checks a first scan from three sides: the seed rows, a separate reference list of tables and
// columns, and the catalog itself. The reference list catches a table or column that was lost from
// the catalog, which a comparison with the catalog alone would miss.
TEST_P(SchemaBuildTest, EmptyDatabaseGetsEveryTableColumnSeedRowAndIndex)
{
    const Run r = scan();
    expectOk(r);
    // The closing status line must carry the same statement count as the report, so the text shown
    // to a user and the figures given to the caller cannot drift apart.
    EXPECT_EQ(r.status.last(),
              QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, 0 komut hatalı.").arg(r.report.statements));

    // The seeds: one company and its period; no demonstration user without
    // a password for it.
    QSqlQuery c = db().query(QStringLiteral("SELECT SirketID, SirketUnvan, Silindi FROM SirketKarti"));
    ASSERT_TRUE(c.next());
    const int sirketId = c.value(0).toInt();
    EXPECT_EQ(c.value(1).toString(), QStringLiteral("YENİ ŞİRKET"));
    EXPECT_EQ(c.value(2).toInt(), 0);
    // The second next() must fail: it proves that there is exactly one company, which the checks
    // on the first row alone do not show.
    EXPECT_FALSE(c.next());
    QSqlQuery p = db().query(QStringLiteral("SELECT DonemID, BagliSirketID, DonemKodu FROM CalismaYili"));
    ASSERT_TRUE(p.next());
    const int donemId = p.value(0).toInt();
    EXPECT_EQ(p.value(1).toInt(), sirketId);
    EXPECT_EQ(p.value(2).toString(), QStringLiteral("2020"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici")).toInt(), 0);

    // Every reference table under the root and under the company's prefix,
    // KxmID first, the identity keys as identities.
    const QString prefix = SchemaBuild::tabloOnEki(sirketId, donemId);
    // With one company and one period, the prefix made from the rows just read must equal the one
    // the helpers find through MIN. The later statements written with T() depend on this.
    EXPECT_EQ(prefix, onEk());
    db().invalidateMetadata();
    for (const auto& ref : referenceTables()) {
        const QString name = (ref.root ? QString() : prefix) + QString::fromLatin1(ref.name);
        const vn::db::TableInfo* info = db().tableInfo(name);
        ASSERT_TRUE(info) << name.toStdString();
        EXPECT_EQ(info->columns.first().name.toLower(), QStringLiteral("kxmid")) << name.toStdString();
        for (QString col : referenceColumns(ref)) {
            // A leading star in the reference list marks an identity column. It is noted first and
            // then removed, because the database knows the column without it: "*X" expects column
            // X with identity true, "X" expects identity false.
            const bool identity = col.startsWith(QLatin1Char('*'));
            col.remove(QLatin1Char('*'));
            const int i = info->indexOf(col);
            ASSERT_GE(i, 0) << name.toStdString() << "." << col.toStdString();
            EXPECT_EQ(info->columns[i].identity, identity) << name.toStdString() << "." << col.toStdString();
        }
        // This check stands last in the loop because hasTable() invalidates the metadata that info
        // came from, so info must not be used after it.
        if (!ref.root) {
            EXPECT_FALSE(hasTable(QString::fromLatin1(ref.name))) << "company table built without prefix: " << ref.name;
        }
    }
    // Every column and index of the catalog.
    for (const auto& t : shippedCatalog().tables()) {
        const QString name = (t.root ? QString() : prefix) + t.name;
        const vn::db::TableInfo* info = db().tableInfo(name);
        ASSERT_TRUE(info) << name.toStdString();
        // The extra one is KxmID, which the build puts first in each table and the catalog does
        // not list. Comparing for equality also catches a column in the database that the catalog
        // does not have.
        EXPECT_EQ(info->columns.size(), t.columns.size() + 1) << name.toStdString();
        const QStringList have = indexNames(name);
        // Index names carry the company prefix just as table names do, so the indexes of two
        // periods cannot clash. The name is put in lower case to match what indexNames() returns.
        for (const auto& ix : t.indexes)
            EXPECT_TRUE(have.contains(((t.root ? QString() : prefix) + ix.name).toLower()))
                << name.toStdString() << " " << ix.name.toStdString();
    }

    // The defaults the windows rely on, on a row that sets nothing else, and
    // Turkish text kept as written.
    ASSERT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (Aciklama) VALUES (?)")),
                          {QStringLiteral("ÇĞİÖŞÜ çğıöşü ₺")}));
    QSqlQuery h = db().query(T(QStringLiteral(
        "SELECT HareketTurKodu, Silindi, CariID, Borc, Alacak, Tutar, FaturaTurID, iadeFaturaDurumKodu, TeklifDurumu, "
        "KdvDahil, OdemeYapilanHareketID, Aciklama, CariHareketID FROM Kx_1_1_CariHareket")));
    ASSERT_TRUE(h.next());
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(h.value(i).isNull()) << i;
        EXPECT_EQ(h.value(i).toDouble(), 0.0) << i;
    }
    EXPECT_EQ(h.value(11).toString(), QStringLiteral("ÇĞİÖŞÜ çğıöşü ₺"));
    EXPECT_GT(h.value(12).toInt(), 0);
}

TEST_P(SchemaBuildTest, SecondBuildChangesNothingAndReportsNothingFailed)
{
    expectOk(scan());
    // A row of real data makes the row count in the snapshot meaningful: a second build that
    // emptied or remade this table would change the figure.
    ASSERT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_ChKart (Unvan) VALUES ('ABC')"))));
    const QStringList before = snapshot();

    const Run again = scan();
    expectOk(again);
    // An equal snapshot shows that the result is the same; the empty DDL list shows that nothing
    // was dropped and made again to get there.
    EXPECT_TRUE(again.ddl.isEmpty()) << again.ddl.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(snapshot(), before);

    // The same through the one-call form that programs and fixtures use.
    SchemaBuildReport report;
    QString error;
    EXPECT_TRUE(SchemaBuild::buildFromShippedCatalog(db(), &report, &error)) << error.toStdString();
    EXPECT_TRUE(report.ok());
    // Statements must have been run even on a finished database. Without this check, a call that
    // returned early without doing anything would also leave the snapshot unchanged.
    EXPECT_GT(report.statements, 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(SchemaBuildTest, TextFoldsTurkishCaseAndTheDialectFunctionsExist)
{
    expectOk(scan());
    for (const char* unvan : {"IŞIK", "istanbul", "Çam", "Dal", "Cam"})
        ASSERT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_ChKart (Unvan) VALUES (?)")), {QString::fromUtf8(unvan)}));
    const struct {
        const char* search;
        const char* found;
    } cases[] = {{"ışık", "IŞIK"}, {"İSTANBUL", "istanbul"}, {"çam", "Çam"}, {"cam", "Cam"}, {"isik", ""}};
    for (const auto& tc : cases)
        EXPECT_EQ(db().scalar(T(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE Unvan = ?")),
                              {QString::fromUtf8(tc.search)})
                      .toString(),
                  QString::fromUtf8(tc.found))
            << tc.search;
    QStringList order;
    QSqlQuery q = db().query(T(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart ORDER BY Unvan")));
    while (q.next())
        order << q.value(0).toString();
    // The order follows the Turkish alphabet: c before ç, then d, then ı before i. That is why
    // IŞIK stands before istanbul although ş comes after s.
    EXPECT_EQ(order, QStringList({"Cam", "Çam", "Dal", "IŞIK", "istanbul"}));

    // The base dialect's date functions run on the built database.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DATEPART(\"m\", #2020-03-15#)")).toInt(), 3);
    // 2020 is a leap year, so one day after 28 February is the 29th; a function that merely rolled
    // over to the next month would return 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DATEPART(\"d\", DateAdd(\"d\", 1, #2020-02-28#))")).toInt(), 29);
    // On MariaDB these functions are stored routines of the database itself, so their presence can
    // be read from information_schema, limited to the current database.
    if (!isLocal()) {
        QStringList functions;
        QSqlQuery f = db().query(QStringLiteral("SELECT LOWER(ROUTINE_NAME) FROM information_schema.ROUTINES "
                                                "WHERE ROUTINE_SCHEMA=DATABASE() ORDER BY 1"));
        while (f.next())
            functions << f.value(0).toString();
        EXPECT_TRUE(functions.contains(QStringLiteral("dateadd")));
        EXPECT_TRUE(functions.contains(QStringLiteral("datepart")));
        EXPECT_TRUE(functions.contains(QStringLiteral("getdate")));
    }
}

// Upgrades a filled database to a catalog with one new column in a company table and one in a root
// table. The rows put in beforehand show whether the build altered the tables in place or lost
// data on the way.
TEST_P(SchemaBuildTest, OneMoreColumnInTheCatalogAddsJustThatColumn)
{
    expectOk(scan());
    ASSERT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (Aciklama, Borc) VALUES ('eski', 5)"))));
    ASSERT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_StokKart (StokAdi) VALUES ('Vida')"))));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi) VALUES ('ali')")));

    // The changes are made on a copy; the shipped catalog that other tests use stays as it is.
    // Columns are appended with the number 0, and renumber() runs once after the last change and
    // before the scan.
    SchemaCatalog next = shippedCatalog();
    next.table(QStringLiteral("CariHareket"))->columns
        << CatalogColumn{0, QStringLiteral("YeniAlan"), QStringLiteral("VarChar(40)"), QStringLiteral("'yok'"), {}};
    next.table(QStringLiteral("Kullanici"))->columns
        << CatalogColumn{0, QStringLiteral("Eposta"), QStringLiteral("VarChar(100)"), {}, {}};
    next.renumber();

    const Run r = scan(next);
    expectOk(r);
    // Exactly two statements are expected, and their order matters too: the root table Kullanici
    // is handled before the prefixed company table.
    ASSERT_EQ(r.ddl.size(), 2) << r.ddl.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.ddl[0].startsWith(QStringLiteral("ALTER TABLE Kullanici ADD COLUMN Eposta ")));
    EXPECT_TRUE(r.ddl[1].startsWith(T(QStringLiteral("ALTER TABLE Kx_1_1_CariHareket ADD COLUMN YeniAlan "))));

    QSqlQuery q = db().query(T(QStringLiteral("SELECT Aciklama, Borc, YeniAlan FROM Kx_1_1_CariHareket")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("eski"));
    EXPECT_EQ(q.value(1).toDouble(), 5.0);
    // The row was there before the column, so this value can only come from the default given with
    // ADD COLUMN.
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("yok"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(db().scalar(T(QStringLiteral("SELECT StokAdi FROM Kx_1_1_StokKart"))).toString(), QStringLiteral("Vida"));
    // Eposta has no default, so the existing user keeps NULL in it. The count is 1 because a scan
    // without a seed password adds no user, which leaves 'ali' as the one row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE Eposta IS NULL")).toInt(), 1);
}

// A scan records its version last, only when nothing failed, and takes it
// back when it begins: a database shows a complete scan of this catalog only
// after one.
TEST_P(SchemaBuildTest, OnlyACompleteScanLeavesTheCatalogsVersion)
{
    const SchemaCatalog& catalog = shippedCatalog();
    const QString version = SchemaBuild::catalogVersion(catalog);
    // Nothing has been scanned yet, so there is no stored version to match and a scan is asked
    // for.
    EXPECT_TRUE(SchemaBuild::needsScan(db(), catalog));
    expectOk(scan());
    EXPECT_EQ(SchemaBuild::builtVersion(db()), version);
    EXPECT_FALSE(SchemaBuild::needsScan(db(), catalog));

    // A new company's tables, the scan stopped at its third statement.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, '2021')"),
                          {sirket()}));
    const QString yeniOnEk = SchemaBuild::tabloOnEki(sirket(), db().lastInsertId().toInt());
    // A type of its own lets EXPECT_THROW tell this stop from an error that the build or the
    // database might throw.
    struct Durdu {};
    {
        SchemaBuild b(catalog, db());
        int n = 0;
        b.setExecutor([&](const QString& sql, QString* error) {
            // Calls one to three reach the database. The fourth makes n equal to 4 and throws
            // before its SQL is run, which leaves the new period's tables partly built.
            if (++n > 3)
                throw Durdu{};
            const bool ok = db().exec(sql);
            if (!ok)
                *error = db().lastError();
            return ok;
        });
        EXPECT_THROW(b.TaramaBaslat(), Durdu);
    }
    // The version of the earlier complete scan must be gone too. If it were taken back only at the
    // end, the half-built database would still look finished and needsScan() would skip the rest.
    EXPECT_EQ(SchemaBuild::builtVersion(db()), QString());
    EXPECT_TRUE(SchemaBuild::needsScan(db(), catalog));

    // A scan with a failed statement leaves no version either.
    const Run failed = build(catalog, [](SchemaBuild& b) {
        // Replaces the recording executor of build(), so that statements handed to it fail without
        // touching the database. The scan must carry on to its end, report the failure and still
        // write no version.
        b.setExecutor([](const QString&, QString* error) {
            *error = QStringLiteral("disk dolu");
            return false;
        });
        b.TaramaBaslat();
    });
    EXPECT_FALSE(failed.report.ok());
    EXPECT_TRUE(SchemaBuild::needsScan(db(), catalog));

    // A normal scan after the two broken ones must fill in what is missing; the check on yeniOnEk
    // below shows that the interrupted period got its tables.
    expectOk(scan());
    EXPECT_FALSE(SchemaBuild::needsScan(db(), catalog));
    EXPECT_TRUE(hasTable(yeniOnEk + QStringLiteral("CariHareket")));
    // One row for the version, however many scans wrote it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VNuvestaAyar WHERE AyarKodu=?"),
                          {SchemaBuild::versionKey()})
                  .toInt(),
              1);

    // Another catalog (the next program's) wants its own scan.
    SchemaCatalog next = shippedCatalog();
    next.table(QStringLiteral("StokKart"))->columns
        << CatalogColumn{0, QStringLiteral("YeniAlan"), QStringLiteral("int"), QStringLiteral("0"), {}};
    next.renumber();
    EXPECT_TRUE(SchemaBuild::needsScan(db(), next));
    expectOk(scan(next));
    EXPECT_FALSE(SchemaBuild::needsScan(db(), next));
    // Versions are compared for equality, not for newer or older. Once the database carries the
    // version of the changed catalog, the shipped one asks for a scan again.
    EXPECT_TRUE(SchemaBuild::needsScan(db(), catalog));
}

// A database built before the names of counters and settings were unique
// may hold a name twice: the scan keeps the first row of each name (the one
// the program has always read) and removes the later ones before it makes
// the unique index; rows without a name stay.
TEST_P(SchemaBuildTest, AUniqueIndexOnOldDataKeepsTheFirstRowOfEachName)
{
    // Imitates the older schema: a plain index on KodAdi and none on VNuvestaAyar. With the unique
    // indexes in place the duplicate inserts below would be refused.
    SchemaCatalog eski = shippedCatalog();
    eski.table(QStringLiteral("Kodlar"))->indexes = {CatalogIndex{QStringLiteral("IX_Kodlar_Adi"), {QStringLiteral("KodAdi")}}};
    eski.table(QStringLiteral("VNuvestaAyar"))->indexes.clear();
    expectOk(scan(eski));
    const struct {
        QVariant ad;
        // The second Fatura differs only in case and the third comes after other rows, so the
        // clean-up must compare as the index does and look beyond neighbouring rows. Of the six
        // rows, FATURA 9 and Fatura 3 go; Fatura 5, the two without a name and Diger 7 stay.
        int sayi;
    } kodlar[] = {{QStringLiteral("Fatura"), 5}, {QStringLiteral("FATURA"), 9}, {QVariant(), 1}, {QVariant(), 2},
                  {QStringLiteral("Diger"), 7}, {QStringLiteral("Fatura"), 3}};
    for (const auto& k : kodlar)
        ASSERT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, Sayi) VALUES (?, ?)")), {k.ad, k.sayi}))
            << db().lastError().toStdString();
    for (const char* deger : {"bir", "iki"})
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO VNuvestaAyar (AyarKodu, DegerTXT) VALUES ('Cift', ?)"),
                              {QString::fromLatin1(deger)}));

    const Run r = scan();
    expectOk(r);
    QStringList kalan;
    QSqlQuery q = db().query(T(QStringLiteral("SELECT KodAdi, Sayi FROM Kx_1_1_Kodlar ORDER BY KodID")));
    while (q.next())
        kalan << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString()) + u' ' + q.value(1).toString();
    EXPECT_EQ(kalan, QStringList({"Fatura 5", "- 1", "- 2", "Diger 7"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VNuvestaAyar WHERE AyarKodu='Cift'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DegerTXT FROM VNuvestaAyar WHERE AyarKodu='Cift'")).toString(),
              QStringLiteral("bir"));
    // Two rows go from Kodlar and one from VNuvestaAyar. Asking for exactly one line with each
    // count shows that a clean-up is logged once per table and that no other table lost that many
    // rows.
    EXPECT_EQ(r.status.filter(QStringLiteral("sonraki 2 satır silindi")).size(), 1) << r.status.join(u'\n').toStdString();
    EXPECT_EQ(r.status.filter(QStringLiteral("sonraki 1 satır silindi")).size(), 1) << r.status.join(u'\n').toStdString();

    // The index now refuses a name twice, in any case, and still takes rows
    // without one; a second scan has nothing to do.
    EXPECT_FALSE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi) VALUES ('fatura')"))));
    // A unique index on both engines treats NULLs as different from each other, so a third row
    // without a name is still accepted.
    EXPECT_TRUE(db().exec(T(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi) VALUES (NULL)"))));
    EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO VNuvestaAyar (AyarKodu) VALUES ('Cift')")));
    const Run again = scan();
    expectOk(again);
    EXPECT_TRUE(again.ddl.isEmpty()) << again.ddl.join(QLatin1Char('\n')).toStdString();
}

// Adds a numbering column to a table that already has rows. SQLite does not let ALTER TABLE add a
// primary key column, so this is a bigger step than an ordinary new column, and rows, their order
// and hand-made indexes are what could get lost.
TEST_P(SchemaBuildTest, IdentityColumnAddedLaterKeepsTheRows)
{
    SchemaCatalog old;
    QStringList errors;
    old.parseTables(QStringLiteral("table Eski company\n  Ad VarChar(20)\n  Tutar float default 0\n"),
                    QStringLiteral("old"), &errors);
    const QString prefix = QStringLiteral("Kx_5_6_");
    // With false, TabloOlustur builds the company tables under the given prefix. No company 5 or
    // period 6 has to exist, because the prefix is handed in directly.
    expectOk(build(old, [&](SchemaBuild& b) { b.TabloOlustur(prefix, false); }));
    for (const char* ad : {"bir", "iki", "üç"})
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_5_6_Eski (Ad, Tutar) VALUES (?, 2)"), {QString::fromUtf8(ad)}));
    // An index made by hand survives the upgrade.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE INDEX Kx_5_6_Elle ON Kx_5_6_Eski (Ad)")));

    SchemaCatalog next;
    next.parseTables(QStringLiteral("table Eski company\n  EskiID ID\n  Ad VarChar(20)\n  Tutar float default 0\n"
                                    "  index IX_Eski_Ad (Ad, Tutar)\n"),
                     QStringLiteral("next"), &errors);
    ASSERT_TRUE(errors.isEmpty());
    expectOk(build(next, [&](SchemaBuild& b) { b.TabloOlustur(prefix, false); }));

    db().invalidateMetadata();
    const vn::db::TableInfo* info = db().tableInfo(QStringLiteral("Kx_5_6_Eski"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->identityColumn().toLower(), QStringLiteral("eskiid"));
    QSqlQuery q = db().query(QStringLiteral("SELECT EskiID, Ad, Tutar FROM Kx_5_6_Eski ORDER BY EskiID"));
    QStringList rows;
    int son = 0;
    // Checks for growing ids instead of 1, 2, 3, because a cluster node may give ids in larger
    // steps. The names collected beside them show that the numbering follows the order of
    // insertion.
    while (q.next()) {
        // Numbered in their order, in whatever steps the server gives ids.
        EXPECT_GT(q.value(0).toInt(), son);
        son = q.value(0).toInt();
        rows << QStringLiteral("%1 %2").arg(q.value(1).toString()).arg(q.value(2).toDouble());
    }
    EXPECT_EQ(rows, QStringList({"bir 2", "iki 2", "üç 2"}));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_5_6_Eski (Ad) VALUES ('dört')")));
    // The counter must continue behind the rows numbered during the upgrade. If it started again,
    // this insert would collide with an existing id or get a lower one.
    EXPECT_GT(db().lastInsertId().toInt(), son);
    const QStringList idx = indexNames(QStringLiteral("Kx_5_6_Eski"));
    EXPECT_TRUE(idx.contains(QStringLiteral("kx_5_6_elle")));
    // The index from the catalog gets the prefix of its table, so IX_Eski_Ad becomes
    // kx_5_6_ix_eski_ad here in lower case. The hand-made index already had its full name and is
    // kept under it.
    EXPECT_TRUE(idx.contains(QStringLiteral("kx_5_6_ix_eski_ad")));
}

TEST_P(SchemaBuildTest, DeletedCompaniesStillGetTheirPasses)
{
    expectOk(scan());
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES ('Silinen', 1)")));
    // Read before the next INSERT, which would replace the value with the id of the period.
    const int deleted = db().lastInsertId().toInt();
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu, Silindi) VALUES (?, '2021', 1)"),
                          {deleted}));
    const int deletedPeriod = db().lastInsertId().toInt();
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan) VALUES ('Dönemsiz')")));
    const int noPeriods = db().lastInsertId().toInt();

    expectOk(scan());
    // A deleted company and its deleted period are built like the others.
    EXPECT_TRUE(hasTable(SchemaBuild::tabloOnEki(deleted, deletedPeriod) + QStringLiteral("CariHareket")));
    // A company without periods gets no tables.
    for (const QString& t : db().tables())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Kx_%1_").arg(noPeriods), Qt::CaseInsensitive)) << t.toStdString();

    // The SQL Server form skips deleted companies; the choice is the caller's.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES ('Atlanan', 1)")));
    const int skipped = db().lastInsertId().toInt();
    // The period itself is not marked as deleted, so it can only be left out because of its
    // company.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, '2022')"),
                          {skipped}));
    const int skippedPeriod = db().lastInsertId().toInt();
    expectOk(build(shippedCatalog(), [](SchemaBuild& b) { b.TaramaBaslat(); },
                   [](SchemaBuild& b) { b.setIncludeDeletedCompanies(false); }));
    EXPECT_FALSE(hasTable(SchemaBuild::tabloOnEki(skipped, skippedPeriod) + QStringLiteral("CariHareket")));
}

TEST_P(SchemaBuildTest, SeedRowsOnlyFillEmptyTables)
{
    // Root tables first; the cases below start from emptied tables.
    expectOk(build(shippedCatalog(), [](SchemaBuild& b) { b.TabloOlustur(QString(), true); }));
    // Each case names the rows present before the build and what must be there after it. A table
    // with rows gets no seed; an empty one gets one row. With liveOnly, a deleted company does not
    // count: "Eski" alone then leads to a second company, YENİ ŞİRKET, which receives the period,
    // while without it "Eski" receives the period.
    const struct {
        const char* what;
        QStringList setup;
        int companies;
        int periods;
        const char* periodCompany;  // SirketUnvan of the company of the one period, or its BagliSirketID
        int users;
        const char* password;
        bool liveOnly = false;  // the SQL Server form: live rows decide
    } cases[] = {
        {"empty", {}, 1, 1, "YENİ ŞİRKET", 1, "hash-of-the-setting"},
        {"users but no company",
         {"INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES ('admin', 'x')"}, 1, 1, "YENİ ŞİRKET", 1, "x"},
        // A period beside existing companies goes to the first of them, never to company 0.
        {"company but no period", {"INSERT INTO SirketKarti (SirketUnvan) VALUES ('Var')"}, 1, 1, "Var", 1,
         "hash-of-the-setting"},
        {"two companies but no period",
         {"INSERT INTO SirketKarti (SirketUnvan) VALUES ('Birinci')",
          "INSERT INTO SirketKarti (SirketUnvan) VALUES ('İkinci')"},
         2, 1, "Birinci", 1, "hash-of-the-setting"},
        {"only a deleted company", {"INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES ('Eski', 1)"}, 1, 1, "Eski",
         1, "hash-of-the-setting"},
        {"a deleted and a live company, live rows decide",
         {"INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES ('Eski', 1)",
          "INSERT INTO SirketKarti (SirketUnvan) VALUES ('Var')"},
         2, 1, "Var", 1, "hash-of-the-setting", true},
        {"only a deleted company, live rows decide",
         {"INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES ('Eski', 1)"}, 2, 1, "YENİ ŞİRKET", 1,
         "hash-of-the-setting", true},
        {"all present",
         {"INSERT INTO SirketKarti (SirketUnvan) VALUES ('Var')",
          "INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (7, '2019')",
          "INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES ('admin', 'y')"},
         1, 1, "7", 1, "y"},
    };
    for (const auto& tc : cases) {
        execAll({QStringLiteral("DELETE FROM SirketKarti"), QStringLiteral("DELETE FROM CalismaYili"),
                 QStringLiteral("DELETE FROM Kullanici")});
        for (const QString& s : tc.setup)
            ASSERT_TRUE(db().exec(s)) << tc.what;
        // Counts the calls to the password source, which is to be asked only when a user is really
        // seeded.
        int asked = 0;
        expectOk(build(shippedCatalog(), [](SchemaBuild& b) { b.TabloOlustur(QString(), true); },
                       [&asked, &tc](SchemaBuild& b) {
                           b.setIncludeDeletedCompanies(!tc.liveOnly);
                           b.setSeedPassword([&asked] {
                               ++asked;
                               return QStringLiteral("hash-of-the-setting");
                           });
                       }));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt(), tc.companies) << tc.what;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CalismaYili")).toInt(), tc.periods) << tc.what;
        bool sayi = false;
        // The text is read as a number first: "7" gives company 7 directly, although no such row
        // exists, and shows that an existing period is left alone. "Var" is not a number, so its
        // id is looked up by name, because ids can differ from one case to the next.
        int periodCompany = QString::fromUtf8(tc.periodCompany).toInt(&sayi);
        if (!sayi)
            periodCompany = db().scalar(QStringLiteral("SELECT MAX(SirketID) FROM SirketKarti WHERE SirketUnvan=?"),
                                        {QString::fromUtf8(tc.periodCompany)})
                                .toInt();
        // A name that is not in the table would give NULL and thus 0. Without this check, a period
        // wrongly attached to company 0 would then compare as equal.
        EXPECT_GT(periodCompany, 0) << tc.what;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT BagliSirketID FROM CalismaYili")).toInt(), periodCompany)
            << tc.what;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici")).toInt(), tc.users) << tc.what;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sifre FROM Kullanici")).toString(), QString::fromUtf8(tc.password))
            << tc.what;
        // One call is expected where the seeded hash ends up in the table, and none where a user
        // was already there with "x" or "y".
        EXPECT_EQ(asked, QString::fromUtf8(tc.password) == QLatin1String("hash-of-the-setting") ? 1 : 0) << tc.what;
    }
}

TEST_P(SchemaBuildTest, RefusedColumnIsCountedAndTheRestIsBuilt)
{
    // "Order" is a reserved word on both engines: the table is still made,
    // with every other column, and the two refused statements are counted.
    SchemaCatalog c;
    QStringList errors;
    // The build writes column names into its DDL without quotes, so Order is read as a keyword and
    // refused. The index on it cannot be made either, since its column does not exist.
    c.parseTables(QStringLiteral("table Deneme company\n  DenemeID ID\n  Ad VarChar(20)\n  Order int default 0\n"
                                 "  Tutar float default 0\n  index IX_Deneme_Yok (Order)\n"),
                  QStringLiteral("t"), &errors);
    const Run r = build(c, [](SchemaBuild& b) { b.TabloOlustur(QStringLiteral("Kx_1_1_"), false); });
    EXPECT_EQ(r.report.failed, 3) << r.report.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.report.failures.join(QLatin1Char('\n')).contains(QLatin1String("Order")));
    db().invalidateMetadata();
    const vn::db::TableInfo* info = db().tableInfo(QStringLiteral("Kx_1_1_Deneme"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->identityColumn(), QStringLiteral("DenemeID"));
    EXPECT_GE(info->indexOf(QStringLiteral("Ad")), 0);
    EXPECT_GE(info->indexOf(QStringLiteral("Tutar")), 0);
    // A negative index means that the column is missing. Ad stands before Order and Tutar after
    // it, so the two checks above show that the build went on past the refused column.
    EXPECT_LT(info->indexOf(QStringLiteral("Order")), 0);
    EXPECT_FALSE(r.status.isEmpty());
}

TEST_P(SchemaBuildTest, FullBuildOfThreeCompaniesWithTwoPeriodsEach)
{
    QElapsedTimer timer;
    timer.start();
    // Builds just the root tables, which also seeds the first company and its period, so that the
    // other companies can be added before the first full scan.
    expectOk(build(shippedCatalog(), [](SchemaBuild& b) { b.TabloOlustur(QString(), true); }));
    // The seed company 1 with period 1; two more companies; two periods each.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, '2021')"),
                          {sirket()}));
    for (int c = 2; c <= 3; ++c) {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan) VALUES (?)"),
                              {QStringLiteral("Şirket %1").arg(c)}));
        const int id = db().lastInsertId().toInt();
        for (const char* year : {"2020", "2021"})
            ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, ?)"),
                                  {id, QString::fromLatin1(year)}));
    }
    const Run first = scan();
    // The timer has been running since before the root build, so this figure also covers the
    // seeding and the inserts above, while the DDL count printed with it comes from the scan
    // alone.
    const qint64 firstMs = timer.elapsed();
    expectOk(first);
    timer.restart();
    const Run second = scan();
    const qint64 secondMs = timer.elapsed();
    expectOk(second);
    EXPECT_TRUE(second.ddl.isEmpty());

    int prefixes = 0;
    QSqlQuery q = db().query(QStringLiteral("SELECT BagliSirketID, DonemID FROM CalismaYili"));
    while (q.next()) {
        EXPECT_TRUE(hasTable(SchemaBuild::tabloOnEki(q.value(0).toInt(), q.value(1).toInt()) + QStringLiteral("CariHareket")));
        ++prefixes;
    }
    // The seeded company has its first period and the added 2021, which makes two; companies 2 and
    // 3 bring two each, so 2 + 2 * 2 = 6. The count also keeps the loop from passing on an empty
    // result.
    EXPECT_EQ(prefixes, 6);
    const std::string engine = isLocal() ? "local" : "MariaDB";
    std::cout << "[timing] " << engine << ": full build 3 companies x 2 periods " << firstMs << " ms ("
              << first.ddl.size() << " DDL statements); second build " << secondMs << " ms" << std::endl;
    // The times go into the test report as properties and are not compared with a limit, so a slow
    // machine does not make the test fail.
    RecordProperty("first_build_ms", std::to_string(firstMs));
    RecordProperty("second_build_ms", std::to_string(secondMs));
}

// A value-parameterized googletest suite runs only once it is instantiated, so the TEST_P bodies
// above depend on this line; isLocal() then tells them which engine they are on.
VN_DB_TEST_SUITE(SchemaBuildTest);

// The version follows what a scan builds, and nothing else.
TEST(SchemaBuildVersion, ChangesWithWhatTheScanBuilds)
{
    const QString base = SchemaBuild::catalogVersion(shippedCatalog());
    EXPECT_EQ(base.size(), 16);
    // A repeated call must give the same text, or needsScan() would ask for a scan on a database
    // that is already up to date.
    EXPECT_EQ(SchemaBuild::catalogVersion(shippedCatalog()), base);
    const struct {
        const char* what;
        std::function<void(SchemaCatalog&)> change;
        bool changes;
    } cases[] = {
        {"a column's default", [](SchemaCatalog& c) { c.table(QStringLiteral("StokKart"))->columns[3].defaultValue = QStringLiteral("1"); }, true},
        {"a column's type", [](SchemaCatalog& c) { c.table(QStringLiteral("StokKart"))->columns[3].type = QStringLiteral("float"); }, true},
        {"an index", [](SchemaCatalog& c) { c.table(QStringLiteral("Kullanici"))->indexes.clear(); }, true},
        {"a table's scope", [](SchemaCatalog& c) { c.table(QStringLiteral("FAjanda"))->root = false; }, true},
        {"a procedure's text", [](SchemaCatalog& c) { c.procedures()[0].command += u' '; }, true},
        {"a column's caption", [](SchemaCatalog& c) { c.table(QStringLiteral("StokKart"))->columns[3].caption = QStringLiteral("x"); }, false},
        {"a table's description", [](SchemaCatalog& c) { c.table(QStringLiteral("StokKart"))->description = QStringLiteral("x"); }, false},
    };
    for (const auto& tc : cases) {
        // A fresh copy for each case keeps the change of one case from hiding or causing a
        // difference in the next.
        SchemaCatalog c = shippedCatalog();
        tc.change(c);
        EXPECT_EQ(SchemaBuild::catalogVersion(c) != base, tc.changes) << tc.what;
    }
}

// The local files: the data file and the settings file.
class SchemaFilesTest : public vn::test::HomeTest {};

TEST_F(SchemaFilesTest, LocalDataFileIsMadeOnceAndOnlyInAnExistingFolder)
{
    const QString dir = home();
    EXPECT_EQ(SchemaBuild::fnkCreateDBAccess(QStringLiteral("VNuvestaDB.data"), dir), 0);
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/VNuvestaDB.data")));
    // An existing file is left alone, whatever it holds.
    QFile f(dir + QStringLiteral("/Eski.data"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eski içerik");
    f.close();
    // The result is 0 for an existing file as well as for a new one, so the caller cannot tell the
    // two apart; -1 stands for a file that could not be made. The bytes are compared below because
    // the return value says nothing about the content.
    EXPECT_EQ(SchemaBuild::fnkCreateDBAccess(QStringLiteral("Eski.data"), dir), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eski içerik"));
    EXPECT_EQ(SchemaBuild::fnkCreateDBAccess(QStringLiteral("X.data"), dir + QStringLiteral("/yok")), -1);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/yok/X.data")));
}

TEST_F(SchemaFilesTest, SettingsFileIsMadeWithItsTableOrNotAtAll)
{
    const QString dir = home();
    QString error;
    ASSERT_TRUE(SchemaBuild::AyarDosyasiOlustur(dir, &error)) << error.toStdString();
    const QString path = dir + QStringLiteral("/VNuvesta.fdb");
    ASSERT_TRUE(QFile::exists(path));
    // The settings file must be the one file in the folder, so a temporary or journal file left
    // over from making it would fail here.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("VNuvesta.fdb")});
    {
        vn::db::ConnectionParams p;
        p.path = path;
        // The connection lives only in this block. It has to be closed before the bytes of the
        // file are read below, so that what it wrote is complete and the file is no longer in use.
        auto c = vn::db::Connection::open(p, &error);
        ASSERT_TRUE(c) << error.toStdString();
        ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO VNuvestaAyar (AyarKodu, DegerTXT) VALUES ('A', 'B')")));
        // The first id is 1, so the table was handed over empty and its numbering had not been
        // used while the file was made.
        EXPECT_EQ(c->lastInsertId().toInt(), 1);
        const vn::db::TableInfo* info = c->tableInfo(QStringLiteral("VNuvestaAyar"));
        ASSERT_TRUE(info);
        QStringList names;
        for (const auto& col : info->columns)
            names << col.name;
        // An exact list in order: KxmID comes first here too, as in the tables of the main
        // database, followed by the columns of the settings table.
        EXPECT_EQ(names, QStringList({"KxmID", "AyarID", "AyarKodu", "DegerTXT", "Sifreli"}));
        EXPECT_EQ(info->identityColumn(), QStringLiteral("AyarID"));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT Sifreli FROM VNuvestaAyar")).toInt(), 0);
    }
    // An existing file is not opened or changed.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_TRUE(SchemaBuild::AyarDosyasiOlustur(dir, &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // A folder that does not exist: a failure, and no file left behind.
    EXPECT_FALSE(SchemaBuild::AyarDosyasiOlustur(dir + QStringLiteral("/yok"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The missing folder must not be created on the way; a mistyped path should end in an error
    // and not in a new settings file elsewhere.
    EXPECT_FALSE(QDir(dir + QStringLiteral("/yok")).exists());
}

}  // namespace
}  // namespace vn::database::test
