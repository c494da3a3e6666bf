#pragma once

// Stock cards and their movement rows for the stock windows' tests, on the
// built schema (prefix Kx_1_1_).

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/FrmStokSecListe.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestSupport.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

class StokTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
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
        // What StokKur() installed does not outlive the test.
        TFrmStokKartEkleDuzelt::DevirStokAlis = nullptr;
        TFrmStokSecListe::StokKartIslem = nullptr;
        Servis::fnkStokBulSec = nullptr;
        Servis::CTRLStokKontrol = nullptr;
        Servis::fnkHizmetBulSec = nullptr;
        Servis::fnkTServisKartSec = nullptr;
        for (const char* k : {"MStokKartiYeni", "mDepoListe", "MStokEkleAlisSatis", "MHizmetKartlari", "mGGKartlari",
                              "mTServisHizmetKartlari", "MNUBtnTServis"})
            MenuKomutlari::Kaldir(QString::fromLatin1(k));
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    int stok(const QString& ad, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("StokAdi"), ad);
        return ekle(QStringLiteral("Kx_1_1_StokKart"), alanlar);
    }
    // A movement row of the card: kind, direction, quantities and amounts in
    // the map (GirenStokMik, CikanStokTutar, KDVTutar, Silindi, ...).
    int hareket(int stokID, int tur, int islemKodu, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("StokID"), stokID);
        alanlar.insert(QStringLiteral("HareketTurKodu"), tur);
        alanlar.insert(QStringLiteral("IslemKodu"), islemKodu);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), alanlar);
    }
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

    static QStringList sutun(vn::db::Dataset& ds, const QString& alan)
    {
        QStringList l;
        if (!ds.isOpen())
            return l;
        const int i = ds.field(alan).index();
        for (int r = 0; r < ds.rowCount(); ++r)
            l << ds.valueAt(r, i).toString();
        return l;
    }

    int kullanici = 0;
};

// The stock rules' tests: after the set-up the session of the program is
// removed, so that a rule works from its context (baglam()) alone, and no
// dialog is scripted: a rule that showed one fails the test.
class StokKuralTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        oturumuKaldir();
        m_diyalog = vn::test::dialogs().count();
    }
    void TearDown() override
    {
        EXPECT_EQ(vn::test::dialogs().count(), m_diyalog) << vn::test::dialogs().texts().join(u'|').toStdString();
        StokTest::TearDown();
    }
    // The first column of the first row of a statement in the program's dialect.
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(sql, int(kind())), p);
        EXPECT_TRUE(q.isActive()) << db().lastError().toStdString() << " " << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

private:
    int m_diyalog = 0;
};
