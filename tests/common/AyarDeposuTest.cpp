// The settings store both programs share: several keys saved together.
#include "common/AyarDeposu.h"
#include "common/KurulumAyar.h"
#include "common/MetinSifreleme.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Tests run against the fixture's database, and the rows are read by plain SQL rather than through
// the store, so a fault in the store's own reading can't hide a wrong write.
class AyarDeposuTest : public vn::test::SchemaTest {
protected:
    static quint16 anahtar() { return KurulumAyar().sifrelemeAnahtari(); }
    // A row becomes "key=stored text" plus '*' when Sifreli is set or a space when not, so a plain
    // server name gives "SQLServerName=yeni " with the trailing space. A scrambled value shows in
    // its stored form, and the fixed order makes two lists comparable.
    QStringList satirlar()
    {
        QStringList l;
        QSqlQuery q = db().query(QStringLiteral("SELECT AyarKodu, DegerTXT, Sifreli FROM VNuvestaAyar WHERE AyarKodu LIKE 'SQL%' ORDER BY AyarKodu"));
        while (q.next())
            l << q.value(0).toString() + u'=' + q.value(1).toString() + (q.value(2).toBool() ? u'*' : u' ');
        return l;
    }
};

// A connection's keys are written all or none: a value the scrambler cannot
// keep in the middle leaves the first ones unwritten too.
TEST_P(AyarDeposuTest, SeveralKeysAreSavedAllOrNone)
{
    // Gives the batch an existing row to overwrite: had its first entry been kept, "eski" would
    // read "yeni" in the comparison below.
    ASSERT_TRUE(AyarDeposu::MakineAyari(db(), QStringLiteral("SQLServerName"), QStringLiteral("eski"), AIKaydet, false,
                                        anahtar())
                    .tamam());
    const QStringList once = satirlar();
    const TAyarSonucu r = AyarDeposu::MakineAyarlariKaydet(
        db(),
        {{QStringLiteral("SQLServerName"), QStringLiteral("yeni"), false},
         {QStringLiteral("SQLUserID"), QStringLiteral("muhasebe"), true},
         {QStringLiteral("SQLPassword"), QStringLiteral("şifre ✓"), true},
         {QStringLiteral("SQLDataBaseName"), QStringLiteral("Firma"), true}},
        anahtar());
    EXPECT_FALSE(r.tamam());
    EXPECT_TRUE(r.mesaj.contains(QStringLiteral("'SQLPassword' ayarı kaydedilemedi"))) << r.mesaj.toStdString();
    EXPECT_EQ(satirlar(), once);
    // A transaction left open by the failed save would enclose the next one.
    EXPECT_EQ(db().transactionDepth(), 0);

    const TAyarSonucu tamam = AyarDeposu::MakineAyarlariKaydet(
        db(),
        {{QStringLiteral("SQLServerName"), QStringLiteral("yeni"), false},
         {QStringLiteral("SQLPassword"), QStringLiteral("Şifre;1"), true}},
        anahtar());
    ASSERT_TRUE(tamam.tamam()) << tamam.mesaj.toStdString();
    // Sorted by key, so the password comes first although it was saved second.
    EXPECT_EQ(satirlar(), (QStringList{QStringLiteral("SQLPassword=") + MetinSifrele(QStringLiteral("Şifre;1"), anahtar()) + u'*',
                                       QStringLiteral("SQLServerName=yeni ")}));
    // Read back through the store, unscrambled.
    EXPECT_EQ(AyarDeposu::MakineAyari(db(), QStringLiteral("SQLPassword"), QString(), AIGeriYukle, true, anahtar()).deger,
              QStringLiteral("Şifre;1"));
}

VN_DB_TEST_SUITE(AyarDeposuTest);

}  // namespace
