/*
 * Builds the schema the database tests run on and gives them short query helpers. SetUp runs the
 * base set-up, then creates one period's tables under the prefix Kx_1_1_, the shared tables and
 * user 1, whom it makes active. A test can call donemTablolari again with another prefix to get a
 * second company's period. Derived fixtures then plant rows with execAll and read them back
 * through sayi and sutun.
 */
#pragma once

// The tables the checks, the categories and the event log touch, by hand
// with the catalog's names and the columns they use, on both engines; user 1
// is the active user.

#include "core/AktifOturum.h"
#include "core/Globals.h"

#include "support/CoreFixture.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vn::test {

class KontrolDataDbTest : public CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base ends just the base's function, so it is asked for
        // here before any table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        donemTablolari(QStringLiteral("Kx_1_1_"));
        createTable("Kategoriler", "KatID:id, KatTurID:int, AnaKatID:int, SirketID:int, KategoriAdi:text");
        createTable("Kullanici", "KullaniciID:id, KullaniciAdi:text, AnaHesap:bool, Silindi:bool");
        createTable("UserYetki",
                    "YetkiID:id, UserID:int, SirketID:int, Sifreli:bool, AyarKodu:text, YetkiBaslik:text, DegerTXT:text");
        // User 1 by its own id: a server may step the ids it gives.
        execAll({QStringLiteral("INSERT INTO Kullanici (KullaniciID, KullaniciAdi) VALUES (1, 'ayse')")});
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(1));
    }

    // The per-company tables of one prefix.
    void donemTablolari(const QString& p)
    {
        createTable(p + "ChKart", "CariID:id, Unvan:text, CariHesapTurID:int, PerakendeCari:bool, EskiCari:bool, "
                                  "Prs_IsiBirakti:bool, Silindi:bool, SilmeTarih:date, SilmeSaat:text, KategoriID:int");
        createTable(p + "StokKart", "StokID:id, StokAdi:text, StokTurKodu:int, EskiStok:bool, Silindi:bool, "
                                    "SilmeTarih:date, SilmeSaat:text, KategoriID:int");
        createTable(p + "DepoTanim", "DepoID:id, DepoAdi:text, VarSayilan:bool, Silindi:bool");
        createTable(p + "KasaBankaTanim", "KasaBankaID:id, KasaBankaTuru:int, KasaBankaAdi:text, Silindi:bool");
        createTable(p + "CariHareket", "CariHareketID:id, CariID:int, StokID:int, KasaBankaID:int, Silindi:bool");
        createTable(p + "userLog_sirket", "logID:id, userID:int, tarihSaat:date, olayKodu:text, Aciklama:text, "
                                          "TabloAdi:text, TabloKayitID:int");
    }

    int sayi(const QString& sql, const QVariantList& p = {})
    {
        return db().scalar(sql, p).toInt();
    }
    // Keeps the first column, in the order the query returns, so comparing several rows needs an
    // ORDER BY.
    QStringList sutun(const QString& sql, const QVariantList& p = {})
    {
        QStringList l;
        QSqlQuery q = db().query(sql, p);
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Leaves user 1 with exactly one right: all earlier rows go first, so a loop can change the
    // value between cases.
    void yetkiVer(const QString& anahtar, const QString& deger)
    {
        execAll({QStringLiteral("DELETE FROM UserYetki")});
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (1, ?, ?)"),
                              {anahtar, deger}));
    }
};

}  // namespace vn::test
