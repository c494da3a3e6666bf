/*
 * Extends the core fixture with the full schema, copied into the test's database once the base
 * SetUp has succeeded, and offers a helper that inserts single rows.
 */
#include "CoreSchemaFixture.h"

#include "SchemaFixture.h"

namespace vn::test {

void SchemaDbTest::SetUp()
{
    CoreDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    QString hata;
    ASSERT_TRUE(semayiKopyala(db(), &hata)) << "schema: " << hata.toStdString();
}

int SchemaDbTest::ekleSatir(const QString& tablo, const QVariantMap& alanlar)
{
    QStringList adlar, yerler;
    QVariantList degerler;
    // One pass fills all three lists, so names, placeholders and values stay aligned: Ad and Borc
    // give "(Ad,Borc) VALUES (?,?)".
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
        adlar << it.key();
        yerler << QStringLiteral("?");
        degerler << it.value();
    }
    const bool ok = db().exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, adlar.join(u','), yerler.join(u',')), degerler);
    EXPECT_TRUE(ok) << db().lastError().toStdString();
    return ok ? db().lastInsertId().toInt() : 0;
}

}  // namespace vn::test
