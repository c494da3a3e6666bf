// The catalog: the shipped file, its source format and the compiler's checks.
#include "support/SchemaReference.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace vn::database::test {

namespace {

// The check runs one way: every table and column in the reference list must be in the shipped
// catalog, while extra catalog entries pass unnoticed. A missing table or column stops the whole
// test through ASSERT, so later reference tables are not looked at until the first gap is closed.
TEST(SchemaCatalogTest, ShippedCatalogHoldsEveryReferenceTableAndColumn)
{
    const SchemaCatalog& c = shippedCatalog();
    ASSERT_FALSE(c.tables().isEmpty());
    for (const auto& ref : referenceTables()) {
        const CatalogTable* t = c.table(QString::fromLatin1(ref.name));
        ASSERT_TRUE(t) << ref.name;
        EXPECT_EQ(t->root, ref.root) << ref.name;
        // Each name is taken by value because the loop strips a marker from it below.
        for (QString col : referenceColumns(ref)) {
            // A leading star in the reference marks the identity column, so it must be read before
            // the star is removed. For example "*CariID" gives identity true and the lookup name
            // "CariID", while "Unvan" gives false. The comparison below then fails both for a lost
            // identity and for an unexpected one.
            const bool identity = col.startsWith(QLatin1Char('*'));
            col.remove(QLatin1Char('*'));
            const CatalogColumn* cc = t->column(col);
            ASSERT_TRUE(cc) << ref.name << "." << col.toStdString();
            EXPECT_EQ(cc->isIdentity(), identity) << ref.name << "." << col.toStdString();
        }
    }
    // validate() returns its findings as a list, so an empty list is the pass condition, and the
    // joined list becomes the failure text.
    EXPECT_TRUE(c.validate().isEmpty()) << c.validate().join(QLatin1Char('\n')).toStdString();
}

// Two passes: first a general rule over all columns of the shipped catalog, then a fixed list of
// columns whose default must have an exact value. The second pass also catches a column that was
// renamed or dropped, which the general rule would skip silently.
TEST(SchemaCatalogTest, ShippedCatalogDefaultsBooleansAndNumbersToZero)
{
    for (const auto& t : shippedCatalog().tables()) {
        ASSERT_FALSE(t.identityColumn().isEmpty()) << "no identity key: " << t.name.toStdString();
        for (const auto& col : t.columns) {
            // The type is lowered first, since the catalog keeps the spelling of its source and
            // "Bit" and "bit" must follow the same rule.
            const QString type = col.type.toLower();
            const std::string what = (t.name + QLatin1Char('.') + col.name).toStdString();
            if (type == QLatin1String("bit")) {
                EXPECT_EQ(col.defaultValue, QStringLiteral("0")) << what;
            }
            // The scheduler keeps its own numbers; every other number reads 0 when unset.
            if ((type == QLatin1String("int") || type == QLatin1String("float")) && t.name != QLatin1String("FAjanda")) {
                // Only the presence of a default is checked here; the exact text "0" is required
                // for bit columns above and for the named columns below.
                EXPECT_FALSE(col.defaultValue.isEmpty()) << what;
            }
        }
    }
    // The defaults the document, cash and stock windows rely on, by name.
    const struct {
        const char* table;
        const char* column;
        const char* value;
    } relied[] = {
        {"CariHareket", "Silindi", "0"},      {"CariHareket", "HareketTurKodu", "0"},
        {"CariHareket", "CariID", "0"},       {"CariHareket", "FaturaTurID", "0"},
        {"CariHareket", "iadeFaturaDurumKodu", "0"}, {"CariHareket", "TeklifDurumu", "0"},
        {"CariHareket", "Borc", "0"},         {"CariHareket", "Alacak", "0"},
        {"CariHareket", "Tutar", "0"},        {"CariHareket", "OdemeYapilanHareketID", "0"},
        {"StokSeriNoHareket", "DirektGiris", "0"}, {"UserYetki", "Sifreli", "0"},
        {"VNuvestaAyar", "Sifreli", "0"},     {"DepoTanim", "Silindi", "0"},
        {"KasaBankaTanim", "Silindi", "0"},
    };
    // Defaults are kept as source text, so the value is compared as the string "0" and a default
    // written as "0.0" would fail.
    for (const auto& r : relied) {
        const CatalogTable* t = shippedCatalog().table(QString::fromLatin1(r.table));
        ASSERT_TRUE(t) << r.table;
        const CatalogColumn* col = t->column(QString::fromLatin1(r.column));
        ASSERT_TRUE(col) << r.table << "." << r.column;
        EXPECT_EQ(col->defaultValue, QString::fromLatin1(r.value)) << r.table << "." << r.column;
    }
    // A password hash must fit the user's password column.
    EXPECT_EQ(shippedCatalog().table(QStringLiteral("Kullanici"))->column(QStringLiteral("Sifre"))->type,
              QStringLiteral("VarChar(255)"));
}

// Covers three things a table-by-table comparison does not reach: the procedures with their scope,
// the indexes by their first column, and the unique indexes.
TEST(SchemaCatalogTest, ShippedCatalogHasTheProceduresAndIndexes)
{
    // In this list the names that carry the [[KxmTBL-Eki]] marker are company procedures with root
    // false, and the two without it are shared ones with root true. The marker is where the table
    // prefix goes, so without it every company would ask for the same procedure name.
    const struct {
        const char* name;
        bool root;
    } procs[] = {
        {"Nvs_SpUserBul", true},
        {"Nvs_SPUser_YetkiKaydet", true},
        {"Nvs_[[KxmTBL-Eki]]SP_DepoListele", false},
        {"Nvs_[[KxmTBL-Eki]]SP_FtBakiye", false},
        {"Nvs_[[KxmTBL-Eki]]SPStokBul", false},
        {"Nvs_[[KxmTBL-Eki]]SP_OzelFiyatIskBul", false},
        {"Nvs_[[KxmTBL-Eki]]SP_BirimFiyatBul", false},
        {"Nvs_[[KxmTBL-Eki]]SP_FtHareketGuncelle", false},
        {"Nvs_[[KxmTBL-Eki]]SP_FtBaslikGuncelle", false},
    };
    for (const auto& p : procs) {
        bool found = false;
        // The loop does not stop at the first match, so if a name occurred twice, each entry would
        // have to pass the checks.
        for (const auto& cp : shippedCatalog().procedures()) {
            if (cp.name != QString::fromLatin1(p.name))
                continue;
            found = true;
            EXPECT_EQ(cp.root, p.root) << p.name;
            // The name inside the command must equal the catalog name, marker included. Both get
            // the same prefix later, and a mismatch would create a procedure under a name that
            // callers and the drop statement do not use.
            EXPECT_TRUE(cp.command.contains(QStringLiteral("CREATE PROCEDURE ") + cp.name)) << p.name;
        }
        EXPECT_TRUE(found) << p.name;
    }
    // Balances and lists: the ledger's indexes by account, stock, document,
    // kind and date, and the card lookups.
    const struct {
        const char* table;
        const char* leading;
    } indexes[] = {
        {"CariHareket", "CariID"},  {"CariHareket", "StokID"},      {"CariHareket", "FaturaID"},
        {"CariHareket", "HareketTurKodu"}, {"ChKart", "Unvan"},     {"ChKart", "ChKoduTXT"},
        {"StokKart", "StokKoduTXT"}, {"StokKart", "Barkod"},        {"StokKart", "StokAdi"},
    };
    for (const auto& ix : indexes) {
        const CatalogTable* t = shippedCatalog().table(QString::fromLatin1(ix.table));
        ASSERT_TRUE(t);
        bool found = false;
        // Only the first column counts, because an index serves a lookup by a column when that
        // column leads it. value(0) gives an empty string for an index without columns instead of
        // reading out of range.
        for (const auto& i : t->indexes)
            found = found || i.columns.value(0) == QString::fromLatin1(ix.leading);
        EXPECT_TRUE(found) << ix.table << " by " << ix.leading;
    }
    // A covering index for account balances: account, kind, deleted flag, amounts.
    bool covering = false;
    // All five columns must be in one and the same index; two indexes that share them between each
    // other do not count. CariID has to come first, while the order of the other four is free.
    for (const auto& i : shippedCatalog().table(QStringLiteral("CariHareket"))->indexes)
        covering = covering || (i.columns.value(0) == QLatin1String("CariID") && i.columns.contains(QStringLiteral("Borc"))
                                && i.columns.contains(QStringLiteral("Alacak"))
                                && i.columns.contains(QStringLiteral("Silindi"))
                                && i.columns.contains(QStringLiteral("HareketTurKodu")));
    EXPECT_TRUE(covering);

    // Names that cluster nodes must create once: counters, settings, the
    // guard rows of the locked steps.
    for (const char* table : {"Kodlar", "Ayarlar", "VNuvestaAyar", "IslemKilitleri"}) {
        bool tekil = false;
        // One unique index on the table is enough, whichever columns it has. Without one, two
        // nodes inserting the same row at the same moment could both succeed.
        for (const auto& i : shippedCatalog().table(QString::fromLatin1(table))->indexes)
            tekil = tekil || i.unique;
        EXPECT_TRUE(tekil) << table;
    }
}

// Follows one small catalog through the full path of parse, validate, write and load. The result
// is read into a second object, so nothing checked after the load can be left over from the
// parser.
TEST(SchemaCatalogTest, SourceRoundTripsThroughTheCompiledFile)
{
    SchemaCatalog c;
    QStringList errors;
    // The source packs in the awkward parts of the format: a comment line, a blank line between
    // tables, a quoted description with a Turkish letter, a default containing a space, an index
    // on two columns and a unique index.
    ASSERT_TRUE(c.parseTables(QStringLiteral("# comment\n"
                                             "table Kok root \"Kök tablo\"\n"
                                             "    KokID   ID\n"
                                             "    Adi     VarChar(50)   default 'a b'\n"
                                             "\n"
                                             "table Hareket company\n"
                                             "    HareketID  ID\n"
                                             "    Tutar      float  default 0\n"
                                             "    Silindi    bit    default 0\n"
                                             "    Ad         VarChar(255)\n"
                                             "    index IX_Hareket_Tutar (Tutar, Silindi)\n"
                                             "    unique index UX_Hareket_Ad (Ad)\n"),
                              QStringLiteral("a.tables"), &errors))
        << errors.join(QLatin1Char('\n')).toStdString();
    // The two header lines supply name and scope and are not part of the command. The last
    // expectation on the command below shows it stored without them and without the closing line
    // break.
    ASSERT_TRUE(c.parseProcedure(QStringLiteral("-- name: Nvs_[[KxmTBL-Eki]]SP_X\n-- scope: company\n"
                                                "CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_X AS SELECT 1\n"),
                                 QStringLiteral("x.sql"), &errors));
    ASSERT_TRUE(c.validate().isEmpty()) << c.validate().join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(SchemaCatalog::fileName());
    QString error;
    ASSERT_TRUE(c.write(path, &error)) << error.toStdString();
    SchemaCatalog back;
    ASSERT_TRUE(back.load(path, &error)) << error.toStdString();

    ASSERT_EQ(back.tables().size(), 2);
    EXPECT_EQ(back.tables()[0].name, QStringLiteral("Kok"));
    EXPECT_TRUE(back.tables()[0].root);
    EXPECT_EQ(back.tables()[0].description, QStringLiteral("Kök tablo"));
    EXPECT_FALSE(back.tables()[1].root);
    const CatalogTable& h = back.tables()[1];
    ASSERT_EQ(h.columns.size(), 4);
    EXPECT_EQ(h.columns[0].name, QStringLiteral("HareketID"));
    EXPECT_TRUE(h.columns[0].isIdentity());
    EXPECT_EQ(h.columns[2].type, QStringLiteral("bit"));
    EXPECT_LT(h.columns[1].alanId, h.columns[2].alanId);
    // Column ids rise through the whole file and do not start again for each table: the last
    // column of Kok must have a lower id than the first of Hareket. Reordering tables or columns
    // in the source therefore must keep ids ascending in file order.
    EXPECT_LT(back.tables()[0].columns.last().alanId, h.columns[0].alanId);
    // The quotes are part of the stored default, because the text goes into the DDL as a literal.
    EXPECT_EQ(back.tables()[0].columns[1].defaultValue, QStringLiteral("'a b'"));
    ASSERT_EQ(h.indexes.size(), 2);
    // Column order in an index is meaningful, so the lists are compared in order and not as sets.
    EXPECT_EQ(h.indexes[0].columns, QStringList({QStringLiteral("Tutar"), QStringLiteral("Silindi")}));
    EXPECT_FALSE(h.indexes[0].unique);
    EXPECT_EQ(h.indexes[1].name, QStringLiteral("UX_Hareket_Ad"));
    EXPECT_TRUE(h.indexes[1].unique);
    ASSERT_EQ(back.procedures().size(), 1);
    EXPECT_FALSE(back.procedures()[0].root);
    EXPECT_EQ(back.procedures()[0].command, QStringLiteral("CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_X AS SELECT 1"));

    // A missing file is an error, not an empty catalog.
    EXPECT_FALSE(back.load(dir.filePath(QStringLiteral("yok.data")), &error));
    // The object still held two tables from the successful load above, so this also proves that a
    // failed load empties it.
    EXPECT_TRUE(back.tables().isEmpty());
}

// Each source has one fault in an otherwise minimal table. The errors of the parser and of
// validate() are put in one list, so the test fixes that a fault is reported and not which of the
// two steps reports it.
TEST(SchemaCatalogTest, CompilerRefusesWhatCannotBeBuilt)
{
    // Some limits are easy to miss. "A" and "a" count as the same column, and a bit column needs a
    // default of 0 or 1. A unique index takes VarChar(255), as in the round trip test, but refuses
    // VarChar(300).
    const struct {
        const char* source;
        const char* expected;  // part of the error
    } cases[] = {
        {"    A int default 0\n", "önce sütun"},
        {"table T company\n  TID ID\n  A int default 0\n  a int default 0\n", "iki kez"},
        {"table T company\n  TID ID\n  A-B int default 0\n", "düz bir ad"},
        {"table T company\n  TID ID\n  A varchar(abc)\n", "bilinmeyen tür"},
        {"table T company\n  TID ID\n  A int;DROP default 0\n", "bilinmeyen tür"},
        {"table T company\n  TID ID\n  A int default 0; DROP TABLE x\n", "düz bir sabit"},
        {"table T company\n  TID ID\n  KxmID int\n", "KxmID"},
        {"table T company\n  TID ID\n  B bit\n", "0 ya da 1"},
        {"table T company\n  TID ID\n  UID ID\n", "birden çok kimlik"},
        {"table T company\n  TID ID\n  index IX_T (Yok)\n", "olmayan sütun"},
        {"table T company\n  TID ID\n  M NVarChar(Max)\n  index IX_T (M)\n", "uzun metin"},
        {"table T company\n  TID ID\n  index IX_T Yok\n", "indeks satırı"},
        {"table T company\n  TID ID\n  A VarChar(300)\n  unique index UX_T (A)\n", "255 karakterden uzun"},
        {"table T sometimes\n", "tablo satırı"},
        {"table T company\ntable T root\n  TID ID\n", "iki kez"},
    };
    for (const auto& tc : cases) {
        SchemaCatalog c;
        QStringList errors;
        c.parseTables(QString::fromUtf8(tc.source), QStringLiteral("t.tables"), &errors);
        errors << c.validate();
        // Only a part of the message is compared, and further errors are tolerated, since one bad
        // line can cause follow-up errors.
        EXPECT_TRUE(errors.join(QLatin1Char('\n')).contains(QString::fromUtf8(tc.expected)))
            << tc.source << " -> " << errors.join(QLatin1Char('\n')).toStdString();
    }
    // In order: no name header, a company procedure without the prefix marker, a name with more
    // than an identifier in it, and a body that does not create a procedure.
    const struct {
        const char* source;
        const char* expected;
    } procs[] = {
        {"CREATE PROCEDURE X AS SELECT 1", "name"},
        {"-- name: Nvs_SP_X\n-- scope: company\nCREATE PROCEDURE Nvs_SP_X AS SELECT 1", "önek yeri"},
        {"-- name: Nvs_X; DROP\n-- scope: root\nCREATE PROCEDURE X AS SELECT 1", "düz bir ad"},
        {"-- name: Nvs_X\n-- scope: root\nSELECT 1", "CREATE PROCEDURE"},
    };
    for (const auto& tc : procs) {
        SchemaCatalog c;
        QStringList errors;
        c.parseProcedure(QString::fromUtf8(tc.source), QStringLiteral("p.sql"), &errors);
        errors << c.validate();
        EXPECT_TRUE(errors.join(QLatin1Char('\n')).contains(QString::fromUtf8(tc.expected)))
            << tc.source << " -> " << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// Runs four independent checks on each text, so a row also shows what a text must not be taken
// for. "int" is both a plain name and a type, "12" is a literal but no name, and the empty string
// is accepted only as a prefix, the one used for root tables.
TEST(SchemaCatalogTest, NameTypeAndDefaultChecks)
{
    // The prefix form is strict: "Kx_1_1_" passes, but without the last underscore, with a small k
    // or with anything after it, it is refused. Type names ignore case except for the identity
    // marker, where "ID" is a type and "id" is not.
    const struct {
        const char* text;
        bool identifier;
        bool prefix;
        bool type;
        bool literal;
    } cases[] = {
        {"CariHareket", true, false, false, false},
        {"_x1", true, false, false, false},
        {"1x", false, false, false, false},
        {"12", false, false, false, true},
        {"", false, true, false, false},
        {"Kx_1_1_", true, true, false, false},
        {"Kx_12_345_", true, true, false, false},
        {"Kx_1_1", true, false, false, false},
        {"kx_1_1_", true, false, false, false},
        {"Kx_1_1_;", false, false, false, false},
        {"Ad Soyad", false, false, false, false},
        {"Ünvan", false, false, false, false},
        {"a]b", false, false, false, false},
        {"ID", true, false, true, false},
        {"id", true, false, false, false},
        {"int", true, false, true, false},
        {"Integer", true, false, true, false},
        {"VarChar(225)", false, false, true, false},
        {"nvarchar(max)", false, false, true, false},
        {"NVarChar(Max)", false, false, true, false},
        {"varchar(0)", false, false, false, false},
        {"decimal(18,2)", false, false, true, false},
        {"int primary key", false, false, false, false},
        {"0", false, false, false, true},
        {"-1.5", false, false, false, true},
        {"'YENİ ŞİRKET'", false, false, false, true},
        {"'it''s'", false, false, false, true},
        {"'a' + 'b'", false, false, false, false},
        {"(0)", false, false, false, false},
        {"getdate()", false, false, false, false},
    };
    for (const auto& tc : cases) {
        // The texts are read as UTF-8, because a Latin-1 reading would split letters such as "Ü"
        // into two characters and test something else.
        const QString s = QString::fromUtf8(tc.text);
        EXPECT_EQ(isPlainIdentifier(s), tc.identifier) << tc.text;
        EXPECT_EQ(isTablePrefix(s), tc.prefix) << tc.text;
        EXPECT_EQ(isCatalogType(s), tc.type) << tc.text;
        EXPECT_EQ(isLiteralDefault(s), tc.literal) << tc.text;
    }
    // Every character is allowed here, so the refusal comes from the length of 65 alone. MariaDB
    // accepts at most 64 characters in a table or column name.
    EXPECT_FALSE(isPlainIdentifier(QString(65, QLatin1Char('a'))));
}

}  // namespace
}  // namespace vn::database::test
