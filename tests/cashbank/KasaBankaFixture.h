/*
 * Gives each cash and bank test a built schema with a current user, plus short helpers that write
 * rows straight into the tables. SetUp inserts the user, then selects company 1, period 1, and
 * makes that user the current one; the user's number stays in kullanici. The helpers for places,
 * movements and account cards all end in ekle, which turns a map of columns into one INSERT and
 * returns the new row number. They do not pass through the program's own rules, so a test can also
 * prepare states those rules refuse, such as a movement in a deleted box.
 */
#pragma once

// Boxes, banks and their movements for the cash and bank tests, on the
// built schema, with a logged-in user.

#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class KasaBankaTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = tempPath(QStringLiteral("Yazdir"));
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("Yazdir/Yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
    }
    void TearDown() override
    {
        // Forms go first, while the database is still there for them; the base class takes its own
        // part down last.
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    int yer(const QString& ad, int tur, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("KasaBankaAdi"), ad);
        alanlar.insert(QStringLiteral("KasaBankaTuru"), tur);
        return ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"), alanlar);
    }
    int kasa(const QString& ad, QVariantMap alanlar = {}) { return yer(ad, 1, alanlar); }
    int banka(const QString& ad, QVariantMap alanlar = {}) { return yer(ad, 2, alanlar); }
    // A movement of a place: OdemeKodu is the place's kind.
    int hareket(int odemeKodu, int kasaBankaID, double borc, double alacak, const QDate& gun,
                QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("OdemeKodu"), odemeKodu);
        alanlar.insert(QStringLiteral("KasaBankaID"), kasaBankaID);
        alanlar.insert(QStringLiteral("Borc"), borc);
        alanlar.insert(QStringLiteral("Alacak"), alacak);
        alanlar.insert(QStringLiteral("OdemeTarihi"), gun);
        alanlar.insert(QStringLiteral("Tarih"), gun);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), alanlar);
    }
    int kart(const QString& unvan, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("Unvan"), unvan);
        return ekle(QStringLiteral("Kx_1_1_ChKart"), alanlar);
    }
    int ekle(const QString& tablo, const QVariantMap& alanlar)
    {
        QStringList adlar, yerler;
        QVariantList degerler;
        // One pass fills the three lists, so the nth column, placeholder and value belong
        // together. Only names go into the SQL text; the values are bound, so a quote in a name
        // such as O'NEIL needs no escaping.
        for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
            adlar << it.key();
            yerler << QStringLiteral("?");
            degerler << it.value();
        }
        const bool ok = db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tablo, adlar.join(u','), yerler.join(u',')),
                                  degerler);
        EXPECT_TRUE(ok) << db().lastError().toStdString();
        // The expectation above does not stop the test, so after a failed insert a caller goes on
        // with 0 as the row number.
        return ok ? db().lastInsertId().toInt() : 0;
    }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }

    // From now on every insert of an incoming movement (IslemKodu 1) fails,
    // as a full disk or a lost connection would make it; removed by the
    // returned call.
    std::function<void()> girisYazilamasin()
    {
        // An outgoing row (IslemKodu 0) still passes, so only the target side of a transfer is
        // stopped. The two branches raise the same text, which lets a test look for it on either
        // engine.
        const bool ok = isLocal()
                            ? db().exec(QStringLiteral(
                                  "CREATE TRIGGER trGirisHata BEFORE INSERT ON Kx_1_1_CariHareket WHEN NEW.IslemKodu=1 "
                                  "BEGIN SELECT RAISE(ABORT, 'hedef yazilamadi'); END"))
                            : db().exec(QStringLiteral(
                                  "CREATE TRIGGER trGirisHata BEFORE INSERT ON Kx_1_1_CariHareket FOR EACH ROW "
                                  "BEGIN IF NEW.IslemKodu=1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='hedef yazilamadi'; "
                                  "END IF; END"));
        EXPECT_TRUE(ok) << db().lastError().toStdString();
        return [this] { db().exec(QStringLiteral("DROP TRIGGER trGirisHata")); };
    }

    void yetki(const QString& anahtar, const QString& deger)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(anahtar, deger, anahtar, kullanici, 0, UYIKaydet, false));
    }

    // The column of every row of the dataset, in its order.
    static QStringList sutun(vn::db::Dataset& ds, const QString& alan)
    {
        QStringList l;
        // A closed dataset gives an empty list, which looks the same as a query without rows;
        // callers assert that the query opened before they compare.
        if (!ds.isOpen())
            return l;
        const int i = ds.field(alan).index();
        for (int r = 0; r < ds.rowCount(); ++r)
            l << ds.valueAt(r, i).toString();
        return l;
    }

    int kullanici = 0;
};
