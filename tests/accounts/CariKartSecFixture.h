/*
 * Gives each test a database with one user, an active company period and its own folders, then
 * lets it insert rows and read a dataset column back as text. Cards, movements and categories all
 * pass through one insert helper, which binds the values and returns the new id for linking
 * further rows. The session is set up only after the user exists, and the forms are removed before
 * the database is torn down.
 */
#pragma once

// Cards and movements for the account picker's tests, on the built schema.

#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

class CariKartSecTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it must be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = tempPath(QStringLiteral("Yazdir"));
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("Yazdir/Yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Must be read before another insert replaces the id.
        kullanici = db().lastInsertId().toInt();
        // The 1, 1 matches the Kx_1_1_ tables that the helpers below write to.
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
    }
    // Also runs when the set-up stopped early, so nothing here may rely on the user having been
    // inserted.
    void TearDown() override
    {
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // Inserts a card; the map names its columns.
    int kart(const QString& unvan, QVariantMap alanlar = {})
    {
        // Set last, so the argument wins over a Unvan already in the map.
        alanlar.insert(QStringLiteral("Unvan"), unvan);
        return ekle(QStringLiteral("Kx_1_1_ChKart"), alanlar);
    }
    void hareket(int cari, double borc, double alacak, int tur = 0)
    {
        ekle(QStringLiteral("Kx_1_1_CariHareket"), {{QStringLiteral("CariID"), cari}, {QStringLiteral("Borc"), borc},
                                                    {QStringLiteral("Alacak"), alacak},
                                                    {QStringLiteral("HareketTurKodu"), tur}});
    }
    // Pass a returned id as ana to build a nested category.
    int kategori(const QString& ad, int ana = 0)
    {
        return ekle(QStringLiteral("Kategoriler"), {{QStringLiteral("KategoriAdi"), ad},
                                                    {QStringLiteral("KatTurID"), 2},
                                                    {QStringLiteral("AnaKatID"), ana}});
    }
    // The three lists grow together in the map's key order, so Borc=10 and CariID=5 give
    // (Borc,CariID) VALUES (?,?) with 10, 5. A failed insert marks the test as failed but lets it
    // go on with id 0.
    int ekle(const QString& tablo, const QVariantMap& alanlar)
    {
        QStringList adlar, yerler;
        QVariantList degerler;
        for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
            adlar << it.key();
            yerler << QStringLiteral("?");
            degerler << it.value();
        }
        const bool ok = db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tablo, adlar.join(u','), yerler.join(u',')),
                                  degerler);
        EXPECT_TRUE(ok) << db().lastError().toStdString();
        return ok ? db().lastInsertId().toInt() : 0;
    }

    // The column of every row of the dataset, in its order.
    static QStringList sutun(vn::db::Dataset& ds, const QString& alan)
    {
        QStringList l;
        // A closed dataset gives an empty list, the same as one without rows.
        if (!ds.isOpen())
            return l;
        const int i = ds.field(alan).index();
        for (int r = 0; r < ds.rowCount(); ++r)
            l << ds.valueAt(r, i).toString();
        return l;
    }

    int kullanici = 0;
};
