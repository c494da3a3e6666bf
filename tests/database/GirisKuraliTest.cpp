// The login rules without their window, on a database built from the
// catalog: the local engine and MariaDB. No dialog is scripted and the
// session of the program is cleared: the rules work from their context only.
#include "support/SchemaReference.h"

#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/FonkDB.h"
#include "database/GirisKurali.h"
#include "common/SchemaBuild.h"
#include "platform/db/Dataset.h"
#include "support/CoreFixture.h"


#include <algorithm>
#include <iostream>

#include <time.h>

namespace {

// Processor time of this thread, in nanoseconds.
qint64 islemciZamani()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

class GirisKuraliTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Root tables with the seed company (1) and its period (1).
        vn::database::SchemaBuild b(vn::database::test::shippedCatalog(), db());
        ASSERT_TRUE(b.TabloOlustur(QString(), true)) << b.report().failures.join(u'\n').toStdString();
        db().invalidateMetadata();
        oturumuKaldir();
    }

    int ekle(const QString& sql, const QVariantList& degerler)
    {
        if (!db().exec(sql, degerler)) {
            ADD_FAILURE() << sql.toStdString() << "\n" << db().lastError().toStdString();
            return 0;
        }
        return db().lastInsertId().toInt();
    }
    int kullanici(const QString& ad, const QString& sifre, bool anaHesap = false, bool silindi = false)
    {
        return ekle(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) VALUES (?, ?, ?, ?)"),
                    {ad, SifreHashle(sifre), anaHesap ? 1 : 0, silindi ? 1 : 0});
    }
    int sirket(const QString& unvan, bool silindi = false)
    {
        return ekle(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES (?, ?)"), {unvan, silindi ? 1 : 0});
    }
    int donem(int sirketID, const QString& kod)
    {
        return ekle(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, ?)"), {sirketID, kod});
    }
    // An attempt an hour after the one before: failed logins never make it wait.
    TGirisSonucu giris(const QString& ad, const QString& sifre, int sirketID = 1, int donemID = 1, int donemSirketID = 1)
    {
        TGirisIstegi g;
        g.KullaniciAdi = ad;
        g.Sifre = sifre;
        g.SirketID = sirketID;
        g.DonemID = donemID;
        g.DonemSirketID = donemSirketID;
        saat = saat.addSecs(3600);
        return GirisDenetle(baglam(), g, saat);
    }
    QDateTime saat{QDate(2030, 1, 1), QTime(0, 0)};
    int sayi(const QString& sql, const QVariantList& degerler = {}) { return db().scalar(sql, degerler).toInt(); }
};

// Right and wrong passwords, deleted users, passwords not kept as hashes.
TEST_P(GirisKuraliTest, PasswordIsCheckedAgainstTheHash)
{
    const int ali = kullanici(QStringLiteral("ali"), QStringLiteral("Ali.123"));
    kullanici(QStringLiteral("veli"), QStringLiteral("veli1"), false, true);
    const int veliYeni = kullanici(QStringLiteral("veli"), QStringLiteral("veli2"));
    const int ikinciAli = kullanici(QStringLiteral("ali"), QStringLiteral("başka şifre"));
    ekle(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES ('eski', 'eski')"), {});

    const struct {
        const char* ad;
        const char* sifre;
        int kullanici;  // 0: wrong name or password
    } durumlar[] = {
        {"ali", "Ali.123", ali},
        {"ali", "ali.123", 0},
        {"ali", "Ali.123 ", 0},
        {"ali", "başka şifre", ikinciAli},  // two live users of one name: the one whose password matches
        {"veli", "veli1", 0},               // deleted
        {"veli", "veli2", veliYeni},
        {"eski", "eski", 0},                // stored in the clear: never matches
        {"demo", "demo", 0},                // no demonstration user without an installation password
        {"yok", "", 0},
        {"", "", 0},
        {"x' OR '1'='1", "x' OR '1'='1", 0},
    };
    for (const auto& d : durumlar) {
        const TGirisSonucu s = giris(QString::fromUtf8(d.ad), QString::fromUtf8(d.sifre));
        EXPECT_EQ(s.tamam(), d.kullanici != 0) << d.ad << " / " << d.sifre;
        EXPECT_EQ(s.HataliGiris, d.kullanici == 0) << d.ad << " / " << d.sifre;
        EXPECT_TRUE(s.mesaj.isEmpty()) << s.mesaj.toStdString();
        EXPECT_EQ(s.KullaniciID, d.kullanici) << d.ad << " / " << d.sifre;
    }
}

// Company and period: a user of any kind needs both, and they must belong
// together; a user limited to one company (ScrSirketID) is sent to it.
TEST_P(GirisKuraliTest, CompanyPeriodAndTheUsersCompanyLimit)
{
    const int b = sirket(QStringLiteral("B Ltd"));
    const int c = sirket(QStringLiteral("C AŞ"));
    const int kapanan = sirket(QStringLiteral("Kapanan"), true);
    const int bDonem = donem(b, QStringLiteral("2021"));
    const int ayse = kullanici(QStringLiteral("ayse"), QStringLiteral("a1"));
    const int patron = kullanici(QStringLiteral("patron"), QStringLiteral("p1"), true);
    ekle(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, ?, ?)"),
         {patron, QStringLiteral("ScrSirketID"), QString::number(c)});

    const struct {
        const char* ad;
        QString limit;  // empty: no row
        int sirket, donem, donemSirketi;
        bool tamam;
        const char* mesaj;  // start of the message
        int yetkiliSirket;  // the company offered instead, -1: no offer
    } durumlar[] = {
        {"ayse", QString(), b, bDonem, b, true, "", -1},
        {"ayse", QStringLiteral("0"), b, bDonem, b, true, "", -1},
        {"ayse", QStringLiteral("-3"), b, bDonem, b, true, "", -1},
        {"ayse", QString::number(b), b, bDonem, b, true, "", -1},
        {"ayse", QString::number(c), b, bDonem, b, false, "Seçilen Şirkete Girmeye Yetkiniz Yok", c},
        {"ayse", QString::number(kapanan), b, bDonem, b, false,
         "Girmeye yetkili olduğunuz şirket artık kullanılmıyor.", 0},
        {"ayse", QStringLiteral("abc"), b, bDonem, b, false, "'abc' geçerli bir tam sayı değil.", -1},
        // A main account goes anywhere, whatever its limit says.
        {"patron", QString(), b, bDonem, b, true, "", -1},
        // No company, a company without a period, a period of another company.
        {"patron", QString(), 0, 0, 0, false, "Giriş yapılacak şirket bulunamadı.", -1},
        {"ayse", QString(), c, 0, 0, false, "Seçilen şirketin çalışma dönemi yok.", -1},
        {"patron", QString(), c, bDonem, b, false, "Seçilen şirketin çalışma dönemi yok.", -1},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.ad) + " limit " + d.limit.toStdString() + " company " + std::to_string(d.sirket));
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM UserYetki WHERE UserID=?"), {ayse}));
        if (!d.limit.isEmpty())
            ekle(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, ?, ?)"),
                 {ayse, QStringLiteral("ScrSirketID"), d.limit});
        const QString ad = QString::fromUtf8(d.ad);
        const TGirisSonucu s = giris(ad, ad == QLatin1String("ayse") ? QStringLiteral("a1") : QStringLiteral("p1"),
                                     d.sirket, d.donem, d.donemSirketi);
        EXPECT_EQ(s.tur, d.tamam ? TSonuc::Tamam : TSonuc::Red);
        EXPECT_FALSE(s.HataliGiris);
        if (*d.mesaj)
            EXPECT_TRUE(s.mesaj.startsWith(QString::fromUtf8(d.mesaj))) << s.mesaj.toStdString();
        else
            EXPECT_TRUE(s.mesaj.isEmpty()) << s.mesaj.toStdString();
        EXPECT_EQ(s.SirketSinirli, d.yetkiliSirket >= 0);
        if (d.yetkiliSirket >= 0) {
            EXPECT_EQ(s.YetkiliSirketID, d.yetkiliSirket);
        }
        EXPECT_EQ(s.KullaniciID, ad == QLatin1String("ayse") ? ayse : patron);
    }

    // A user without a row of the limit reads the default, which becomes the
    // user's row as the rights store writes it (not on SQL Server).
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM UserYetki WHERE UserID=?"), {ayse}));
    EXPECT_TRUE(giris(QStringLiteral("ayse"), QStringLiteral("a1"), b, bDonem, b).tamam());
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM UserYetki WHERE UserID=? AND AyarKodu='ScrSirketID' AND DegerTXT='0'"),
                   {ayse}),
              1);
}

// The name counts only as typed: the databases' own comparison would take
// another case, trailing blanks or a trailing NUL for "admin".
TEST_P(GirisKuraliTest, NameMustMatchExactly)
{
    const int admin = kullanici(QStringLiteral("admin"), QStringLiteral("Doğru.Şifre-1"), true);
    const int bosluklu = kullanici(QStringLiteral("ali "), QStringLiteral("Doğru.Şifre-1"));
    const struct {
        QString ad;
        int kullanici;
    } durumlar[] = {
        {QStringLiteral("admin"), admin},
        {QStringLiteral("admin "), 0},
        {QStringLiteral("admin  "), 0},
        {QStringLiteral("Admin"), 0},
        {QStringLiteral("ADMIN"), 0},
        {QStringLiteral("admın"), 0},
        {QStringLiteral("admin") + QChar(0), 0},
        {QStringLiteral(" admin"), 0},
        {QStringLiteral("ali "), bosluklu},  // a name kept with its blank logs in as typed
        {QStringLiteral("ali"), 0},
    };
    for (const auto& d : durumlar) {
        const TGirisSonucu s = giris(d.ad, QStringLiteral("Doğru.Şifre-1"));
        EXPECT_EQ(s.KullaniciID, d.kullanici) << d.ad.toStdString() << " (" << d.ad.size() << ")";
        EXPECT_EQ(s.HataliGiris, d.kullanici == 0) << d.ad.toStdString();
    }
}

// A wrong password takes as long for a name that does not exist (or differs
// from a known one only in case and blanks) as for one that does: the time
// tells nothing. Each name is timed right beside the known name, in turns
// (the load of the machine is much the same for the two); over seven such
// pairs the times must agree within 20 %. Times are the thread's processor
// time.
TEST_P(GirisKuraliTest, UnknownNamesTakeAsLongAsKnownOnes)
{
    kullanici(QStringLiteral("ayse"), QStringLiteral("Ayşe.Şifre-1"));
    const QString bilinen = QStringLiteral("ayse");
    const auto sure = [this](const QString& ad) {
        const qint64 bas = islemciZamani();
        EXPECT_TRUE(giris(ad, QStringLiteral("yanlış")).HataliGiris) << ad.toStdString();
        return double(islemciZamani() - bas);
    };
    sure(QStringLiteral("ısınma"));
    std::cout << "[ wrong password, time against the known name's:";
    for (const QString& ad : {QStringLiteral("olmayan"), QStringLiteral("AYSE ")}) {
        double toplam = 0, bilinenToplam = 0;
        for (int tur = 0; tur < 7; ++tur) {
            if (tur % 2 == 0) {
                bilinenToplam += sure(bilinen);
                toplam += sure(ad);
            } else {
                toplam += sure(ad);
                bilinenToplam += sure(bilinen);
            }
        }
        const double oran = toplam / bilinenToplam;
        std::cout << " '" << ad.toStdString() << "' " << oran;
        EXPECT_NEAR(oran, 1.0, 0.2) << ad.toStdString();
    }
    std::cout << " ]" << std::endl;
}

// Five failed logins of a name go through; each further attempt waits from
// the last failure, longer after each one, and is refused while it waits,
// right password or not, saying how long; another name is not held up; a
// right password resets the count. Names count as the login keys them.
TEST_P(GirisKuraliTest, FailedLoginsMakeTheNextAttemptWait)
{
    const int ali = kullanici(QStringLiteral("ali"), QStringLiteral("Ali.123"));
    const int veli = kullanici(QStringLiteral("veli"), QStringLiteral("Veli.123"));
    const QDateTime t0(QDate(2030, 6, 1), QTime(12, 0));
    const struct {
        const char* ad;
        const char* sifre;
        int saniye;     // after t0
        int kullanici;  // logged in as; 0 none
        int bekleme;    // refused with this wait; -1: a wrong name or password
        int hatalar;    // failures of "ali" counted afterwards
    } adimlar[] = {
        {"ali", "yanlış", 0, 0, -1, 1},
        {"ali", "yanlış", 1, 0, -1, 2},
        {"ALİ", "yanlış", 2, 0, -1, 3},
        {"ali ", "yanlış", 3, 0, -1, 4},
        {"ali", "yanlış", 4, 0, -1, 5},
        {"ali", "Ali.123", 6, 0, 3, 5},    // 5 s from the fifth failure
        {"veli", "Veli.123", 6, veli, 0, 5},
        {"ali", "yanlış", -3600, 0, 5, 5},  // a clock behind waits no longer than the wait
        {"ali", "yanlış", 9, 0, -1, 6},    // waited: checked, and the next wait is 10 s
        {"ali", "Ali.123", 18, 0, 1, 6},
        {"ali", "yanlış", 19, 0, -1, 7},   // 20 s
        {"ali", "yanlış", 38, 0, 1, 7},
        {"ali", "Ali.123", 39, ali, 0, 0},  // a right password resets the count
        {"ali", "yanlış", 40, 0, -1, 1},
        {"ali", "Ali.123", 40, ali, 0, 0},
    };
    for (const auto& a : adimlar) {
        SCOPED_TRACE(testing::Message() << a.ad << " / " << a.sifre << " at " << a.saniye);
        const TGirisSonucu s =
            GirisDenetle(baglam(), {QString::fromUtf8(a.ad), QString::fromUtf8(a.sifre), 1, 1, 1}, t0.addSecs(a.saniye));
        EXPECT_EQ(s.KullaniciID, a.kullanici);
        EXPECT_EQ(s.HataliGiris, a.bekleme < 0);
        EXPECT_EQ(s.BeklemeSaniye, std::max(a.bekleme, 0));
        if (a.bekleme > 0) {
            EXPECT_EQ(s.mesaj, QStringLiteral("Çok fazla hatalı deneme; lütfen %1 saniye sonra tekrar deneyin.").arg(a.bekleme));
        }
        EXPECT_EQ(sayi(QStringLiteral("SELECT COALESCE(MAX(HataSayisi), 0) FROM GirisDenemesi WHERE KullaniciAnahtari='ali'")),
                  a.hatalar);
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GirisDenemesi WHERE KullaniciAnahtari='ali'")), 1);

    // The waits: none up to five failures, then doubling up to five minutes.
    const std::pair<int, int> beklemeler[] = {{0, 0}, {4, 0}, {5, 5}, {6, 10}, {7, 20}, {8, 40}, {9, 80},
                                              {10, 160}, {11, 300}, {12, 300}, {1000, 300}};
    for (const auto& [hata, saniye] : beklemeler)
        EXPECT_EQ(GirisBeklemesi(hata), saniye) << hata;
}

// "admin" with the installation's initial password must set a new one; no
// other name or password asks for it.
TEST_P(GirisKuraliTest, InitialAdminPasswordMustBeReplaced)
{
    const QString ilk = KurulumAyar::ortak().ilkYoneticiSifresi();
    ASSERT_FALSE(ilk.isEmpty());
    const int admin = kullanici(QStringLiteral("admin"), ilk, true);
    kullanici(QStringLiteral("ali"), ilk);
    EXPECT_TRUE(giris(QStringLiteral("admin"), ilk).SifreDegismeli);
    EXPECT_FALSE(giris(QStringLiteral("ali"), ilk).SifreDegismeli);
    EXPECT_FALSE(giris(QStringLiteral("admin"), QStringLiteral("yanlış")).SifreDegismeli);

    const struct {
        QString yeni, tekrar;
        QString hata;
    } durumlar[] = {
        {QString(), QString(), QStringLiteral("Yeni şifre en az 8 karakter olmalı.")},
        {QStringLiteral("1234567"), QStringLiteral("1234567"), QStringLiteral("Yeni şifre en az 8 karakter olmalı.")},
        {QStringLiteral("  123456  "), QStringLiteral("  123456  "), QStringLiteral("Yeni şifre en az 8 karakter olmalı.")},
        {QStringLiteral("12345678"), QStringLiteral("12345679"), QStringLiteral("Yeni şifre ile tekrarı aynı değil.")},
        {QStringLiteral("Şifre.Ağaç"), QStringLiteral("şifre.ağaç"), QStringLiteral("Yeni şifre ile tekrarı aynı değil.")},
        {QStringLiteral("12345678"), QStringLiteral("12345678"), QString()},
        {QStringLiteral("Şifre ✓ 💡"), QStringLiteral("Şifre ✓ 💡"), QString()},  // kept as a hash: any letter
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(YeniSifreHatasi(d.yeni, d.tekrar), d.hata) << d.yeni.toStdString() << " / " << d.tekrar.toStdString();

    ASSERT_TRUE(YeniSifreKaydet(baglam(), admin, QStringLiteral("Şifre ✓ 💡")));
    const QString saklanan =
        db().scalar(QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciID=?"), {admin}).toString();
    EXPECT_TRUE(SifreHashMi(saklanan));
    const TGirisSonucu s = giris(QStringLiteral("admin"), QStringLiteral("Şifre ✓ 💡"));
    EXPECT_EQ(s.KullaniciID, admin);
    EXPECT_FALSE(s.SifreDegismeli);
    EXPECT_TRUE(giris(QStringLiteral("admin"), ilk).HataliGiris);
}

// Each showing of the login window: "admin" with the installation's initial
// password (hashed) only when no live main account exists at all.
TEST_P(GirisKuraliTest, MainAccountGuarantee)
{
    const QString ilk = KurulumAyar::ortak().ilkYoneticiSifresi();
    ASSERT_FALSE(ilk.isEmpty());
    const struct {
        const char* durum;
        bool kullaniciVar, anaHesap, silindi;  // the one user there is
        bool adminEklenir;
    } durumlar[] = {
        {"no user at all", false, false, false, true},
        {"a deleted main account", true, true, true, true},
        {"a live user who is no main account", true, false, false, true},
        {"a live main account of another name", true, true, false, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kullanici")));
        if (d.kullaniciVar)
            kullanici(QStringLiteral("patron"), QStringLiteral("p1"), d.anaHesap, d.silindi);
        // Twice: the second showing adds nothing.
        for (int kez = 0; kez < 2; ++kez) {
            const TSonuc s = AnaHesapGuvence(baglam());
            EXPECT_EQ(s.tur, TSonuc::Tamam) << s.mesaj.toStdString();
        }
        const QString adminSql = QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciAdi='admin' AND AnaHesap=1 AND Silindi=0");
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi='admin'")), d.adminEklenir ? 1 : 0);
        if (d.adminEklenir) {
            const QString saklanan = db().scalar(adminSql).toString();
            EXPECT_TRUE(SifreHashMi(saklanan));
            EXPECT_TRUE(SifreDogrula(saklanan, ilk));
        }
    }
}

// The companies and periods the window offers, and the user's row.
TEST_P(GirisKuraliTest, CompaniesPeriodsAndTheUsersRow)
{
    const int ikiz1 = sirket(QStringLiteral("İkiz"));
    const int ikiz2 = sirket(QStringLiteral("İkiz"));
    sirket(QStringLiteral("Kapanan"), true);
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE SirketKarti SET VarSayilan=0")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE SirketKarti SET VarSayilan=1 WHERE SirketID=?"), {ikiz2}));
    const int d19 = donem(ikiz1, QStringLiteral("2019"));
    const int d20 = donem(ikiz1, QStringLiteral("2020"));
    const int d21 = donem(ikiz1, QStringLiteral("2021"));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE CalismaYili SET Varsayilan=0")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE CalismaYili SET Varsayilan=1 WHERE DonemID=?"), {d20}));
    const int kapananDonem = donem(ikiz2, QStringLiteral("2022"));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE CalismaYili SET Silindi=1 WHERE DonemID=?"), {kapananDonem}));

    const auto idler = [](vn::db::Dataset& ado, const char* alan) {
        QList<int> l;
        for (int r = 0; r < ado.rowCount(); ++r)
            l << ado.valueAt(r, ado.fieldNames().indexOf(QLatin1String(alan))).toInt();
        return l;
    };
    // The seed company and its period, by the ids the server gave them.
    const int tohumSirket = db().scalar(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")).toInt();
    const int tohumDonem =
        db().scalar(QStringLiteral("SELECT MIN(DonemID) FROM CalismaYili WHERE BagliSirketID=?"), {tohumSirket}).toInt();
    vn::db::Dataset ado;
    ASSERT_TRUE(SirketleriAc(baglam(), ado));
    EXPECT_EQ(idler(ado, "SirketID"), (QList<int>{tohumSirket, ikiz1, ikiz2}));  // the seed company first
    EXPECT_EQ(ado.field(QStringLiteral("SirketID")).asInteger(), ikiz2);  // the default one
    ASSERT_TRUE(SirketiAc(baglam(), ado, ikiz1));
    EXPECT_EQ(idler(ado, "SirketID"), QList<int>{ikiz1});

    const struct {
        int sirket;
        QList<int> donemler;
        int secili;  // 0: no row
    } durumlar[] = {
        {ikiz1, {d19, d20, d21}, d20},  // the default period
        {ikiz2, {}, 0},                 // its only period is deleted
        {tohumSirket, {tohumDonem}, tohumDonem},  // the seed company's period
    };
    for (const auto& d : durumlar) {
        vn::db::Dataset donemler;
        ASSERT_TRUE(DonemleriAc(baglam(), donemler, d.sirket));
        EXPECT_EQ(idler(donemler, "DonemID"), d.donemler) << d.sirket;
        EXPECT_EQ(donemler.isEmpty() ? 0 : donemler.field(QStringLiteral("DonemID")).asInteger(), d.secili) << d.sirket;
    }
    // None marked: the last one.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE CalismaYili SET Varsayilan=0")));
    ASSERT_TRUE(DonemleriAc(baglam(), ado, ikiz1));
    EXPECT_EQ(ado.field(QStringLiteral("DonemID")).asInteger(), d21);

    const int ali = kullanici(QStringLiteral("ali"), QStringLiteral("a1"));
    const int silinen = kullanici(QStringLiteral("veli"), QStringLiteral("v1"), false, true);
    vn::db::Dataset kullaniciSatiri;
    ASSERT_TRUE(KullaniciAc(baglam(), kullaniciSatiri, ali));
    EXPECT_EQ(idler(kullaniciSatiri, "KullaniciID"), QList<int>{ali});
    ASSERT_TRUE(KullaniciAc(baglam(), kullaniciSatiri, silinen));
    EXPECT_TRUE(kullaniciSatiri.isEmpty());
}

// A failed statement is a result to show, never a wrong password; without a
// connection nothing runs.
TEST_P(GirisKuraliTest, FailuresComeBackAsResults)
{
    kullanici(QStringLiteral("ali"), QStringLiteral("a1"));
    TBaglam baglantisiz = baglam();
    baglantisiz.baglanti = nullptr;
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE Kullanici")));
    db().invalidateMetadata();

    for (const TBaglam& b : {baglam(), baglantisiz}) {
        SCOPED_TRACE(b.baglanti ? "missing table" : "no connection");
        const TGirisSonucu g = GirisDenetle(b, {QStringLiteral("ali"), QStringLiteral("a1"), 1, 1, 1});
        EXPECT_FALSE(g.tamam());
        EXPECT_FALSE(g.HataliGiris);
        EXPECT_EQ(g.tur, TSonuc::Red);
        EXPECT_TRUE(g.mesaj.endsWith(QStringLiteral(" Hata3215"))) << g.mesaj.toStdString();

        const TSonuc a = AnaHesapGuvence(b);
        EXPECT_EQ(a.tur, TSonuc::VeriHatasi);
        EXPECT_FALSE(a.mesaj.isEmpty());
        EXPECT_TRUE(a.sql.contains(QStringLiteral("Kullanici"))) << a.sql.toStdString();

        vn::db::Dataset ado;
        const TSonuc k = KullaniciAc(b, ado, 1);
        EXPECT_EQ(k.tur, TSonuc::Red);
        EXPECT_TRUE(k.mesaj.endsWith(QStringLiteral(" Hata3215"))) << k.mesaj.toStdString();

        const TSonuc y = YeniSifreKaydet(b, 1, QStringLiteral("Yeni.Şifre-1"));
        EXPECT_EQ(y.tur, TSonuc::Red);
        EXPECT_TRUE(y.mesaj.startsWith(QStringLiteral("Yeni şifre kaydedilemedi: "))) << y.mesaj.toStdString();
    }
}

// The main account guarantee on SQL Server: the flag repairs, then one
// statement that adds "admin" only when no live main account exists, with
// the hash bound.
TEST(GirisSqlServer, MainAccountStatements)
{
    QStringList metinler;
    for (const QString& s : AnaHesapSQLServerSQL())
        metinler << TFonkDB::MSSQLSorgu(s, VT_MSSQL);
    const QStringList beklenen{
        QStringLiteral("UPDATE SirketKarti Set Silindi=0 Where Silindi is NULL "),
        QStringLiteral("UPDATE CalismaYili Set Silindi=0 Where Silindi is NULL "),
        QStringLiteral("UPDATE Kullanici Set Silindi=0 Where Silindi is NULL "),
        QStringLiteral("UPDATE Kullanici Set AnaHesap=0 Where AnaHesap  is NULL "),
        QStringLiteral("IF NOT EXISTS (SELECT KullaniciID FROM Kullanici WHERE Silindi=0 AND AnaHesap=1) "
                       "INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) VALUES ('admin', :Sifre, 1, 0)"),
    };
    EXPECT_EQ(metinler, beklenen);
}

VN_DB_TEST_SUITE(GirisKuraliTest);

}  // namespace
