#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QSignalSpy>

using namespace vn::db;

namespace {

const QString kTricky = QStringLiteral("O'Brien \"x\" #1 -- yorum; DROP TABLE x; İĞÜŞÖÇ ığüşöç");

}  // namespace

class DatasetTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        vn::test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (isLocal()) {
            execAll({"CREATE TABLE Kx_1_1_ChKart (CariID INTEGER PRIMARY KEY AUTOINCREMENT, Unvan VARCHAR(200), "
                     "Silindi BIT DEFAULT 0)",
                     "CREATE TABLE Kx_1_1_CariHareket (CariHareketID INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "CariID INTEGER DEFAULT 0, Tarih DATETIME, Aciklama VARCHAR(225), Borc DOUBLE DEFAULT 0, "
                     "Alacak DOUBLE DEFAULT 0, Silindi BIT DEFAULT 0, EvrakNo VARCHAR(70), EkAciklama TEXT)"});
        } else {
            execAll({"CREATE TABLE Kx_1_1_ChKart (CariID INT AUTO_INCREMENT PRIMARY KEY, Unvan VARCHAR(200), "
                     "Silindi TINYINT(1) DEFAULT 0)",
                     "CREATE TABLE Kx_1_1_CariHareket (CariHareketID INT AUTO_INCREMENT PRIMARY KEY, "
                     "CariID INT DEFAULT 0, Tarih DATETIME NULL, Aciklama VARCHAR(225), Borc DOUBLE DEFAULT 0, "
                     "Alacak DOUBLE DEFAULT 0, Silindi TINYINT(1) DEFAULT 0, EvrakNo VARCHAR(70), EkAciklama TEXT)"});
        }
        execAll({"INSERT INTO Kx_1_1_ChKart (Unvan) VALUES ('Ahmet Ltd')",
                 "INSERT INTO Kx_1_1_ChKart (Unvan) VALUES ('Zeynep AŞ')"});
    }

    void addMovement(int cariId, const QString& tarih, const QVariant& aciklama, double borc, double alacak,
                     const QVariant& evrakNo = QVariant())
    {
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_CariHareket (CariID, Tarih, Aciklama, Borc, Alacak, EvrakNo) "
                              "VALUES (?, ?, ?, ?, ?, ?)",
                              {cariId, QDateTime::fromString(tarih, "yyyy-MM-dd"), aciklama, borc, alacak, evrakNo}))
            << db().lastError().toStdString();
    }

    static QString movementSql()
    {
        return QStringLiteral(
            "Select (Select Unvan From Kx_1_1_ChKart Where CariID=Kx_1_1_CariHareket.CariID) as HSB_Unvan, * "
            "From Kx_1_1_CariHareket Where CariID=:CariID Order By CariHareketID");
    }

    QList<int> visibleIds(Dataset& ds, const QString& idField = "CariHareketID")
    {
        QList<int> ids;
        for (int r = 0; r < ds.rowCount(); ++r)
            ids << ds.valueAt(r, ds.field(idField).index()).toInt();
        return ids;
    }
};

TEST_P(DatasetTest, OpensWithTypedFieldsAndKinds)
{
    addMovement(1, "2021-03-14", "ilk", 100, 0);
    Dataset ds(&db());
    ds.setSql(movementSql());
    ds.setParam("CariID", 1);
    ds.addCalculatedField("HSBBakiye", DataType::Float);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.baseTable().toLower(), QStringLiteral("kx_1_1_carihareket"));
    ASSERT_EQ(ds.recordCount(), 1);

    struct Case {
        const char* name;
        FieldKind kind;
        DataType type;
        bool identity;
        bool readOnly;
    };
    const Case cases[] = {
        {"HSB_Unvan", FieldKind::Data, DataType::String, false, true},
        {"CariHareketID", FieldKind::Data, DataType::Integer, true, true},
        {"CariID", FieldKind::Data, DataType::Integer, false, false},
        {"Tarih", FieldKind::Data, DataType::DateTime, false, false},
        {"Aciklama", FieldKind::Data, DataType::String, false, false},
        {"Borc", FieldKind::Data, DataType::Float, false, false},
        {"Silindi", FieldKind::Data, DataType::Boolean, false, false},
        {"EkAciklama", FieldKind::Data, DataType::Memo, false, false},
        {"HSBBakiye", FieldKind::Calculated, DataType::Float, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field* f = ds.findField(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind(), c.kind);
        EXPECT_EQ(f->dataType(), c.type);
        EXPECT_EQ(f->isIdentity(), c.identity);
        EXPECT_EQ(f->isReadOnly(), c.readOnly);
    }
    EXPECT_EQ(ds.field("Aciklama").size(), 225);
    EXPECT_EQ(ds.fieldNames().last(), QStringLiteral("HSBBakiye"));
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("Ahmet Ltd"));
    EXPECT_EQ(ds.field("Tarih").value().typeId(), QMetaType::QDateTime);
    EXPECT_EQ(ds.field("Tarih").asDateTime(), QDateTime(QDate(2021, 3, 14), QTime(0, 0)));
    EXPECT_EQ(ds.field("Silindi").value().typeId(), QMetaType::Bool);
    EXPECT_FALSE(ds.field("Silindi").asBoolean());
    EXPECT_DOUBLE_EQ(ds.field("borc").asFloat(), 100.0);  // names match without regard to case
}

TEST_P(DatasetTest, AppendEditPostWritesOnlyBaseColumnsAndReadsIdentityBack)
{
    addMovement(1, "2021-03-01", "eski", 5, 0);
    Dataset ds(&db());
    ds.setSql(movementSql());
    ds.setParam("CariID", 1);
    ds.onNewRecord = [](Dataset& d) {
        d.field("CariID").setValue(1);
        d.field("Tarih").setValue(QDate(2021, 3, 14));
        d.field("HSB_Unvan").setValue("gösterim için");  // kept in the row, never written
    };
    ds.beforePost = [](Dataset& d) {
        if (d.field("EvrakNo").asString().isEmpty())
            d.field("EvrakNo").setValue("EV-001");
        if (d.field("Borc").asFloat() > 0)
            d.field("Alacak").setValue(0);
    };
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();

    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.field("Aciklama").setValue(kTricky));
    ASSERT_TRUE(ds.field("Borc").setValue(100));
    ASSERT_TRUE(ds.field("Alacak").setValue(50));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.state(), DatasetState::Browse);

    const int newId = ds.field("CariHareketID").asInteger();
    EXPECT_EQ(newId, db().scalar("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket").toInt());
    EXPECT_GT(newId, 1);
    EXPECT_EQ(ds.field("Silindi").value(), QVariant(false));  // database default shown without a re-read
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("gösterim için"));
    EXPECT_EQ(ds.field("EvrakNo").asString(), QStringLiteral("EV-001"));

    QSqlQuery q = db().query("SELECT Aciklama, Borc, Alacak, EvrakNo, Silindi, Tarih FROM Kx_1_1_CariHareket "
                             "WHERE CariHareketID=?",
                             {newId});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kTricky);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);  // beforePost changed it
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("EV-001"));
    EXPECT_EQ(q.value(4).toInt(), 0);
    q.finish();

    // Edit writes the changed column of the stored row only.
    ASSERT_TRUE(db().exec("UPDATE Kx_1_1_CariHareket SET EvrakNo='dokunulmadı' WHERE CariHareketID=?", {newId}));
    ASSERT_TRUE(ds.edit());
    ASSERT_TRUE(ds.field("Aciklama").setValue(kTricky + "2"));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(db().scalar("SELECT Aciklama FROM Kx_1_1_CariHareket WHERE CariHareketID=?", {newId}).toString(),
              kTricky + "2");
    EXPECT_EQ(db().scalar("SELECT EvrakNo FROM Kx_1_1_CariHareket WHERE CariHareketID=?", {newId}).toString(),
              QStringLiteral("dokunulmadı"));

    // A requery sees the stored rows, the sub-select filled by the database.
    ASSERT_TRUE(ds.requery()) << ds.lastError().toStdString();
    ASSERT_EQ(ds.recordCount(), 2);
    ds.last();
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("Ahmet Ltd"));
    EXPECT_EQ(ds.field("Aciklama").asString(), kTricky + "2");
    EXPECT_EQ(ds.field("Tarih").asDateTime(), QDateTime(QDate(2021, 3, 14), QTime(0, 0)));
}

VN_DB_TEST_SUITE(DatasetTest);
