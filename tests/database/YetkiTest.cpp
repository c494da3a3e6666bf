// The rights store on a database built from the catalog: the local engine
// and MariaDB, and the SQL Server path (the cache, the procedure text).
#include "support/SchemaReference.h"

#include "core/ui/SonucGoster.h"
#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "common/SchemaBuild.h"
#include "support/CoreFixture.h"

#include <QSet>
#include <QSqlQuery>

namespace {

using vn::database::SchemaBuild;

class YetkiTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuild b(vn::database::test::shippedCatalog(), db());
        ASSERT_TRUE(b.TabloOlustur(QString(), true)) << b.report().failures.join(u'\n').toStdString();
        db().invalidateMetadata();
    }

    QString oku(const QString& anahtar, const QString& varsayilan, int kullanici, bool* tamam = nullptr)
    {
        const TDegerSonuc<QString> r = YetkiDeposu->fnkUserYetkiIslem(anahtar, varsayilan, QStringLiteral("Acıklama"),
                                                                      kullanici, 0, UYIGeriYukle, false);
        // Shown as a window shows it: a failed statement in the error window.
        SonucGoster(r);
        if (tamam)
            *tamam = r.tamam();
        return r.deger;
    }
    QString kaydet(const QString& anahtar, const QString& deger, int kullanici, bool* tamam = nullptr)
    {
        const TDegerSonuc<QString> r =
            YetkiDeposu->fnkUserYetkiIslem(anahtar, deger, QStringLiteral("Acıklama"), kullanici, 0, UYIKaydet, false);
        SonucGoster(r);
        if (tamam)
            *tamam = r.tamam();
        return r.deger;
    }
    void satirEkle(int kullanici, const QString& anahtar, const QString& deger)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, ?, ?)"),
                              {kullanici, anahtar, deger}))
            << db().lastError().toStdString();
    }
    int satirSayisi(int kullanici)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM UserYetki WHERE UserID=?"), {kullanici}).toInt();
    }
    QStringList degerler(int kullanici, const QString& anahtar)
    {
        QStringList d;
        QSqlQuery q = db().query(
            QStringLiteral("SELECT DegerTXT FROM UserYetki WHERE UserID=? AND AyarKodu=? ORDER BY YetkiID"),
            {kullanici, anahtar});
        while (q.next())
            d << q.value(0).toString();
        return d;
    }
};

TEST(YetkiAnahtarlari, EveryKeyOnceWithItsDefaultAndTitle)
{
    int modul = 0, ekran = 0, sirket = 0;
    QSet<QString> adlar;
    for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
        const QString ad = QString::fromLatin1(a.AyarKodu);
        EXPECT_FALSE(adlar.contains(ad)) << a.AyarKodu;
        adlar.insert(ad);
        EXPECT_FALSE(QString::fromUtf8(a.baslik).isEmpty()) << a.AyarKodu;
        EXPECT_EQ(YetkiAnahtariBul(ad), &a);
        switch (a.tur) {
        case TYetkiTuru::Modul:
            ++modul;
            EXPECT_TRUE(ad.startsWith(QStringLiteral("ScrMDL"))) << a.AyarKodu;
            EXPECT_STREQ(a.varsayilan, "ACIK");
            break;
        case TYetkiTuru::Ekran:
            ++ekran;
            EXPECT_TRUE(ad.startsWith(QStringLiteral("ScrYetki"))) << a.AyarKodu;
            EXPECT_STREQ(a.varsayilan, "ACIK");
            break;
        case TYetkiTuru::Sirket:
            ++sirket;
            break;
        }
    }
    EXPECT_EQ(modul, 16);
    EXPECT_EQ(ekran, 23);
    EXPECT_EQ(sirket, 2);
    EXPECT_STREQ(YetkiAnahtariBul(QStringLiteral("ScrSirketID"))->varsayilan, "0");
    EXPECT_EQ(QString::fromUtf8(YetkiAnahtariBul(QStringLiteral("ScrSirketAdi"))->varsayilan),
              QStringLiteral("TÜM ŞİRKETLER"));
    // Exact names only.
    EXPECT_EQ(YetkiAnahtariBul(QStringLiteral("scryetkicari")), nullptr);
}

TEST(YetkiAnahtarlari, RefusingValueByKind)
{
    const struct {
        const char* anahtar;
        const char* red;
    } durumlar[] = {
        {"ScrYetkiCari", "SALTOKUNUR"},  {"ScrYetkiGarantiTakip", "SALTOKUNUR"},
        {"ScrYetkiYeniEkran", "SALTOKUNUR"},  // not in the table: judged by its prefix
        {"ScrMDLCari", "KAPALI"},        {"ScrMDLYeni", "KAPALI"},
        {"ScrSirketID", ""},             {"ScrSirketAdi", ""},
        {"BaskaBirAyar", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(YetkiRedDegeri(QString::fromLatin1(d.anahtar)), QString::fromLatin1(d.red)) << d.anahtar;
}

// A user without rows has every right; the first read stores each default
// with its title, later reads find the row and add none.
TEST_P(YetkiTest, UserWithoutRowsHasEveryRightAndGetsTheDefaultsStored)
{
    const int kullanici = 7;
    for (int tur = 0; tur < 2; ++tur) {
        for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
            const TDegerSonuc<QString> r = YetkiDeposu->fnkUserYetkiIslem(
                QString::fromLatin1(a.AyarKodu), QString::fromUtf8(a.varsayilan), QString::fromUtf8(a.baslik),
                kullanici, 0, UYIGeriYukle, false);
            const QString& v = r.deger;
            EXPECT_TRUE(r.tamam()) << a.AyarKodu;
            EXPECT_EQ(v, QString::fromUtf8(a.varsayilan)) << a.AyarKodu;
        }
        EXPECT_EQ(satirSayisi(kullanici), int(YetkiAnahtarlari().size())) << "pass " << tur;
    }
    QSqlQuery q = db().query(QStringLiteral("SELECT YetkiBaslik FROM UserYetki WHERE UserID=? AND AyarKodu=?"),
                             {kullanici, QStringLiteral("ScrMDLPerakende")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Hızlı Satış Menüsü :"));
    EXPECT_EQ(satirSayisi(8), 0);
}

TEST_P(YetkiTest, StoredValuesAreReadBack)
{
    const int kullanici = 3;
    EXPECT_EQ(kaydet(QStringLiteral("ScrYetkiStoklar"), QStringLiteral("SALTOKUNUR"), kullanici),
              QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiStoklar"), QStringLiteral("ACIK"), kullanici), QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(degerler(kullanici, QStringLiteral("ScrYetkiStoklar")), QStringList{QStringLiteral("SALTOKUNUR")});

    // Storing again changes the one row.
    kaydet(QStringLiteral("ScrYetkiStoklar"), QStringLiteral("ACIK"), kullanici);
    EXPECT_EQ(degerler(kullanici, QStringLiteral("ScrYetkiStoklar")), QStringList{QStringLiteral("ACIK")});

    // Keys that begin alike stay apart; other users are not touched.
    kaydet(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("SALTOKUNUR"), kullanici);
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCari"), QStringLiteral("ACIK"), kullanici), QStringLiteral("ACIK"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("ACIK"), 4), QStringLiteral("ACIK"));

    // A value that is no known word comes back as stored.
    kaydet(QStringLiteral("ScrMDLKasa"), QStringLiteral("BELKI"), kullanici);
    EXPECT_EQ(oku(QStringLiteral("ScrMDLKasa"), QStringLiteral("ACIK"), kullanici), QStringLiteral("BELKI"));

    // Duplicate rows (two stores at once): the first one counts.
    satirEkle(kullanici, QStringLiteral("ScrMDLBanka"), QStringLiteral("KAPALI"));
    satirEkle(kullanici, QStringLiteral("ScrMDLBanka"), QStringLiteral("ACIK"));
    EXPECT_EQ(oku(QStringLiteral("ScrMDLBanka"), QStringLiteral("ACIK"), kullanici), QStringLiteral("KAPALI"));
}

// No user, or a failing statement: nothing is stored and a read grants
// nothing the rights could refuse.
TEST_P(YetkiTest, RightThatCannotBeReadGrantsNothing)
{
    const struct {
        const char* anahtar;
        const char* red;
    } durumlar[] = {{"ScrYetkiCari", "SALTOKUNUR"}, {"ScrMDLStok", "KAPALI"}, {"ScrSirketID", ""}};

    for (const auto& d : durumlar) {
        bool tamam = true;
        EXPECT_EQ(oku(QString::fromLatin1(d.anahtar), QStringLiteral("ACIK"), 0, &tamam), QString::fromLatin1(d.red));
        EXPECT_FALSE(tamam);
        tamam = true;
        EXPECT_EQ(kaydet(QString::fromLatin1(d.anahtar), QStringLiteral("ACIK"), 0, &tamam), QString());
        EXPECT_FALSE(tamam);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM UserYetki")).toInt(), 0);

    scriptErrorWindow();
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE UserYetki")));
    db().invalidateMetadata();
    for (const auto& d : durumlar) {
        bool tamam = true;
        EXPECT_EQ(oku(QString::fromLatin1(d.anahtar), QStringLiteral("ACIK"), 5, &tamam), QString::fromLatin1(d.red));
        EXPECT_FALSE(tamam);
        tamam = true;
        EXPECT_EQ(kaydet(QString::fromLatin1(d.anahtar), QStringLiteral("ACIK"), 5, &tamam), QString());
        EXPECT_FALSE(tamam);
    }
    EXPECT_EQ(errorTexts().size(), 6);
}

// On SQL Server a read comes from the rights cache: a missing key gives the
// default and inserts nothing, the key is found exactly, and the cache is
// reopened only for another user.
TEST_P(YetkiTest, SqlServerReadsFromTheCache)
{
    for (int kullanici : {11, 12}) {
        // Both orders of rows.
        if (kullanici == 11) {
            satirEkle(kullanici, QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("SALTOKUNUR"));
            satirEkle(kullanici, QStringLiteral("ScrYetkiCari"), QStringLiteral("ACIK"));
        } else {
            satirEkle(kullanici, QStringLiteral("ScrYetkiCari"), QStringLiteral("SALTOKUNUR"));
            satirEkle(kullanici, QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("ACIK"));
        }
    }
    Oturum().VeriTabaniTuru = VT_MSSQL;
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCari"), QStringLiteral("X"), 11), QStringLiteral("ACIK"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("X"), 11), QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCari"), QStringLiteral("X"), 12), QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("X"), 12), QStringLiteral("ACIK"));
    EXPECT_EQ(AktifOturum->adoAktifUserYetki->recordCount(), 2);

    // A missing key: the default, nothing inserted.
    bool tamam = false;
    EXPECT_EQ(oku(QStringLiteral("ScrMDLCari"), QStringLiteral("ACIK"), 12, &tamam), QStringLiteral("ACIK"));
    EXPECT_TRUE(tamam);
    EXPECT_EQ(satirSayisi(12), 2);

    // A change in the table is not seen until the cache is reopened.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE UserYetki SET DegerTXT='ACIK' WHERE UserID=12")));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCari"), QStringLiteral("X"), 12), QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCari"), QStringLiteral("X"), 11), QStringLiteral("ACIK"));
    EXPECT_EQ(oku(QStringLiteral("ScrYetkiCari"), QStringLiteral("X"), 12), QStringLiteral("ACIK"));
}

// The store goes to the catalog procedure, every value bound. The test
// engines cannot run it: the failure is shown and nothing counts as stored.
TEST_P(YetkiTest, SqlServerStoreCallsTheProcedure)
{
    EXPECT_EQ(TFonkDB::MSSQLSorgu(TYetkiDeposu::YetkiKaydetSQL(), VT_MSSQL),
              QStringLiteral("EXEC Nvs_SPUser_YetkiKaydet @AyarKodu=:AyarKodu, @DegerTXT=:DegerTXT, "
                             "@Sifreli=:Sifreli, @UserID=:UserID, @SirketID=:SirketID, @YetkiBaslik=:YetkiBaslik"));
    EXPECT_EQ(TFonkDB::MSSQLSorgu(TYetkiDeposu::YetkiCacheSQL(), VT_MSSQL),
              QStringLiteral("Select * From UserYetki \nWhere UserID=:UserID "));

    Oturum().VeriTabaniTuru = VT_MSSQL;
    scriptErrorWindow();
    bool tamam = true;
    EXPECT_EQ(kaydet(QStringLiteral("ScrYetkiStoklar"), QStringLiteral("SALTOKUNUR"), 3, &tamam), QString());
    EXPECT_FALSE(tamam);
    // The statement reached the engine with its parameters, not the values.
    EXPECT_TRUE(db().lastSql().contains(QStringLiteral("EXEC Nvs_SPUser_YetkiKaydet"))) << db().lastSql().toStdString();
    EXPECT_FALSE(db().lastSql().contains(QStringLiteral("SALTOKUNUR")));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(satirSayisi(3), 0);
}

// A scrambled store of a value the scrambler cannot keep would store a value
// that never reads back: nothing reaches the database.
TEST_P(YetkiTest, SqlServerScrambledValueTheScramblerCannotKeepIsNotStored)
{
    Oturum().VeriTabaniTuru = VT_MSSQL;
    scriptErrorWindow();
    const QString once = db().lastSql();
    const TDegerSonuc<QString> r = YetkiDeposu->fnkUserYetkiIslem(
        QStringLiteral("ScrSirketAdi"), QStringLiteral("Şirket ✓"), QStringLiteral("Acıklama"), 3, 0, UYIKaydet, true);
    EXPECT_EQ(r.deger, QString());
    EXPECT_FALSE(r.tamam());
    EXPECT_EQ(db().lastSql(), once);
    EXPECT_TRUE(errorTexts().isEmpty());
}

// What a user who may only look gets: every screen read only, the modules
// that no screen can make read only closed, the rest as for anyone.
TEST(YetkiAnahtarlari, ReadOnlyUsersValues)
{
    int ekran = 0;
    QStringList kapali;
    for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
        const QString v = SaltOkurYetkiDegeri(a);
        switch (a.tur) {
        case TYetkiTuru::Ekran:
            EXPECT_EQ(v, QStringLiteral("SALTOKUNUR")) << a.AyarKodu;
            ++ekran;
            break;
        case TYetkiTuru::Modul:
            EXPECT_TRUE(v == QLatin1String("ACIK") || v == QLatin1String("KAPALI")) << a.AyarKodu;
            if (v == QLatin1String("KAPALI"))
                kapali << QLatin1String(a.AyarKodu);
            break;
        case TYetkiTuru::Sirket:
            EXPECT_EQ(v, QString::fromUtf8(a.varsayilan)) << a.AyarKodu;
            break;
        }
    }
    EXPECT_EQ(ekran, 23);
    EXPECT_EQ(kapali, (QStringList{QStringLiteral("ScrMDLPerakende"), QStringLiteral("ScrMDLAyarlar")}));
}

VN_DB_TEST_SUITE(YetkiTest);

}  // namespace
