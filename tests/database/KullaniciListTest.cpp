// Users and their rights on a built schema, on the local engine and MariaDB:
// the rules (YonetimKurali) as tables of cases, then the users window opened
// from the menu as the program opens it.
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmSirketListeSec.h"
#include "database/GirisKurali.h"
#include "database/VeriTabaniKurulum.h"
#include "database/YonetimKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "VeriIzleri.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using vn::ui::ModalRunner;

// Runs the user rules and the users window against a real schema and checks the outcome in the
// tables, through a fresh login and in the shared rights cache. SetUp stores a main account and an
// ordinary user, logs the main account in and creates the window; TearDown takes back the scripts,
// menu commands and forms, which outlive a single test otherwise. Rule tests call the functions
// with a context naming the acting user, while window tests hand their steps to ac(), which opens
// the window by its menu command and returns after it has closed.
class KullaniciListTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        admin = kullanici(QStringLiteral("admin"), QStringLiteral("Yonetici.1"), true);
        ali = kullanici(QStringLiteral("ali"), QStringLiteral("Ali.123"));
        oturumAc(admin);
        FrmKullaniciList = vn::ui::Form::create<TFrmKullaniciList>();
        VeriTabaniKur();
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TFrmKullaniciList"));
        ModalRunner::removeScript(QStringLiteral("TFrmSirketListeSec"));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarKullaniciIslemleri"));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarSirketDonemIslem"));
        // The picker exists only in tests that opened it; deleting a null pointer does nothing.
        // Both globals are set to null so that the next test cannot reach a deleted form.
        delete FrmSirketListeSec;
        FrmSirketListeSec = nullptr;
        delete FrmKullaniciList;
        FrmKullaniciList = nullptr;
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // Inserts directly, past the checks of KullaniciKaydet, so a test can have users those rules
    // would refuse, such as one with the password "x" or one already deleted. Returns the new id,
    // or 0 with a recorded failure.
    int kullanici(const QString& ad, const QString& sifre, bool anaHesap = false, bool silindi = false)
    {
        if (!db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) VALUES (?, ?, ?, ?)"),
                       {ad, SifreHashle(sifre), anaHesap ? 1 : 0, silindi ? 1 : 0})) {
            ADD_FAILURE() << db().lastError().toStdString();
            return 0;
        }
        return db().lastInsertId().toInt();
    }
    void oturumAc(int kullaniciID) { EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullaniciID)); }
    // A null or missing value reads as 0, so a comparison with 0 cannot tell it from a stored
    // zero.
    int sayi(const QString& sql, const QVariantList& d = {}) { return db().scalar(sql, d).toInt(); }
    int kullaniciSayisi() { return sayi(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE Silindi=0")); }
    // A key without a row gives an empty string, which differs from every stored right the tests
    // expect.
    QString yetki(int kullaniciID, const QString& anahtar)
    {
        return db()
            .scalar(QStringLiteral("SELECT DegerTXT FROM UserYetki WHERE UserID=? AND AyarKodu=? ORDER BY YetkiID"),
                    {kullaniciID, anahtar})
            .toString();
    }
    // Every row of the user tables, to show that nothing changed.
    QStringList tablolar()
    {
        // The password column is included, so a changed password shows as well. Both queries are
        // sorted by id, which lets two snapshots be compared as plain lists.
        return vn::database::test::satirGoruntusu(
            db(), {"SELECT KullaniciID, KullaniciAdi, Sifre, AnaHesap, Silindi FROM Kullanici ORDER BY 1",
                   "SELECT YetkiID, UserID, AyarKodu, DegerTXT FROM UserYetki ORDER BY 1"});
    }
    enum Giris { Girdi, Hatali, Reddedildi };
    // Tries a real login and keeps apart wrong credentials (Hatali) and a refusal for another
    // reason (Reddedildi), so a test expecting a bad password does not pass on some other error.
    Giris giris(const QString& ad, const QString& sifre)
    {
        const TGirisSonucu s = GirisDenetle(baglam(), TGirisIstegi{ad, sifre, 1, 1, 1});
        return s.tamam() ? Girdi : s.HataliGiris ? Hatali : Reddedildi;
    }
    // The user whose rights the shared query was last bound to, which need not be the logged-in
    // one while the window is open.
    int cacheKullanicisi() const { return AktifOturum->adoAktifUserYetki->param(QStringLiteral("UserID")).toInt(); }

    // The window as the menu opens it; the steps play the user inside.
    void ac(const std::function<void(TFrmKullaniciList&)>& adimlar)
    {
        // The steps are copied into the script because it stays registered after this function
        // returns, until TearDown removes it. What the steps capture by reference must live only
        // as long as the call below.
        ModalRunner::script(QStringLiteral("TFrmKullaniciList"), [adimlar](vn::ui::Form& f) {
            adimlar(static_cast<TFrmKullaniciList&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        // Blocks until the window closes, so values the steps write to a test's locals are ready
        // on return.
        MenuKomutlari::Calistir(QStringLiteral("mAyarKullaniciIslemleri"));
    }
    static void sec(TFrmKullaniciList& w, int kullaniciID)
    {
        // A failed ASSERT leaves only this helper; the calling step goes on with the row that was
        // current before.
        ASSERT_TRUE(w.AdoAktifUser->locate(QStringLiteral("KullaniciID"), kullaniciID));
    }
    static QString kutu(const TFrmKullaniciList& w, const char* anahtar)
    {
        return w.YetkiKutusu(QString::fromLatin1(anahtar))->currentData().toString();
    }
    static void kutuYap(TFrmKullaniciList& w, const char* anahtar, const char* deger)
    {
        QComboBox* k = w.YetkiKutusu(QString::fromLatin1(anahtar));
        // findData gives -1 for an unknown value, which clears the box, so the value has to be
        // spelled exactly as the box stores it.
        k->setCurrentIndex(k->findData(QString::fromLatin1(deger)));
    }

    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }

    // Ids given by SetUp; 0 means that the user was not created.
    int admin = 0;
    int ali = 0;
};

// Names and passwords of 2 and 3 characters, duplicates by Turkish case,
// names held only by deleted users, renames onto another user and of admin.
TEST_P(KullaniciListTest, SavingAUserFollowsTheNameAndPasswordRules)
{
    // Holds the name "veli" as a deleted user only, for the case that takes the name again.
    const int eski = kullanici(QStringLiteral("veli"), QStringLiteral("x"), false, true);
    ASSERT_GT(eski, 0);
    // The rules work from their context alone.
    oturumuKaldir();
    struct Durum {
        const char* ne;
        int id;  // -1: ali, -2: admin, 0: new
        const char* ad;
        const char* sifre;
        const char* mesaj;  // empty: stored
    };
    // The cases run in order on one database and build on each other: "abc" is stored by the sixth
    // case, which is why renaming ali to "Abc" is refused later. "ALİ" lowers to "ali" in Turkish
    // and clashes, while "ALI" lowers to "alı" and is stored. " ab " counts as 2 characters once
    // trimmed.
    const Durum durumlar[] = {
        {"2-character name", 0, "ab", "abc", "Kullanıcı Adı çok kısa"},
        {"blanks do not count", 0, " ab ", "abc", "Kullanıcı Adı çok kısa"},
        {"26-character name", 0, "abcdefghijklmnopqrstuvwxyz", "abc", "Kullanıcı Adı en fazla 25 karakter olabilir."},
        {"2-character password", 0, "abc", "ab", "Şifre çok kısa"},
        {"new user without password", 0, "abc", "", "Şifre belirlemeniz gerekiyor."},
        {"3-character name and password", 0, "abc", "abc", ""},
        {"same name in Turkish capitals", 0, "ALİ", "abcd", "Bu isimde bir kullanıcı zaten mevcut. Lütfen kullanıcı adını değiştirin."},
        {"same name with blanks", 0, " ali ", "abcd", "Bu isimde bir kullanıcı zaten mevcut. Lütfen kullanıcı adını değiştirin."},
        {"dotless capital I is another letter", 0, "ALI", "abcd", ""},
        {"name of a deleted user only", 0, "veli", "abcd", ""},
        {"renaming onto another user", -1, "Abc", "", "Bu isimde bir kullanıcı zaten mevcut. Lütfen kullanıcı adını değiştirin."},
        {"renaming admin", -2, "yonetici", "", "admin yönetici hesabının adı değiştirilemez."},
        {"admin's new password", -2, "admin", "Yeni.Sifre", ""},
        {"renaming keeps the password", -1, "ali2", "", ""},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        TKullaniciKaydi k;
        // The table's marks become real ids: -1 is ali, -2 is admin, and 0 stays 0, which asks for
        // a new user.
        k.KullaniciID = d.id == -1 ? ali : d.id == -2 ? admin : 0;
        k.KullaniciAdi = QString::fromUtf8(d.ad);
        k.Sifre = QString::fromUtf8(d.sifre);
        const int once = kullaniciSayisi();
        const TDegerSonuc<int> s = KullaniciKaydet(baglam(admin), k);
        EXPECT_EQ(s.mesaj, QString::fromUtf8(d.mesaj));
        // An empty message starts with the terminating zero, so !*d.mesaj is true exactly for the
        // cases that must be stored.
        EXPECT_EQ(s.tamam(), !*d.mesaj);
        // The number of live users grows by one only when a new user is stored; a refusal, a
        // rename or a new password leaves it as it was.
        EXPECT_EQ(kullaniciSayisi(), once + (s.tamam() && d.id == 0 ? 1 : 0));
    }
    // Stored as typed (trimmed), passwords as hashes only.
    EXPECT_EQ(giris(QStringLiteral("abc"), QStringLiteral("abc")), Girdi);
    EXPECT_EQ(giris(QStringLiteral("veli"), QStringLiteral("abcd")), Girdi);
    // The rename came with an empty password, so the login uses the new name with the old
    // password.
    EXPECT_EQ(giris(QStringLiteral("ali2"), QStringLiteral("Ali.123")), Girdi);
    // The old password must stop working, not just the new one start.
    EXPECT_EQ(giris(QStringLiteral("admin"), QStringLiteral("Yonetici.1")), Hatali);
    EXPECT_EQ(giris(QStringLiteral("admin"), QStringLiteral("Yeni.Sifre")), Girdi);
    // Covers deleted users too. Besides hashes, only the single mark "!" may stand in the column.
    QSqlQuery q = db().query(QStringLiteral("SELECT Sifre FROM Kullanici"));
    while (q.next())
        EXPECT_TRUE(SifreHashMi(q.value(0).toString()) || q.value(0).toString() == QStringLiteral("!"))
            << q.value(0).toString().toStdString();
}

TEST_P(KullaniciListTest, OnlyAMainAccountChangesAnything)
{
    // Taken before the deleted main account is added below, so that account's row has to be left
    // out of the later snapshot.
    const QStringList once = tablolar();
    oturumuKaldir();
    struct Durum {
        const char* ne;
        // Rules with different result types fit one table because each result is reduced to its
        // TSonuc part.
        std::function<TSonuc(const TBaglam& b)> islem;
    };
    TKullaniciKaydi yeni{0, QStringLiteral("ayşe"), QStringLiteral("Gizli.1"), {{QStringLiteral("ScrMDLCari"), QStringLiteral("KAPALI")}}};
    TKullaniciKaydi kendisi{ali, QStringLiteral("ali"), QStringLiteral("Yeni.1"), {}};
    const Durum durumlar[] = {
        {"new user", [&](const TBaglam& b) { return KullaniciKaydet(b, yeni); }},
        {"own password", [&](const TBaglam& b) { return KullaniciKaydet(b, kendisi); }},
        {"rights", [&](const TBaglam& b) { return YetkileriKaydet(b, ali, {{QStringLiteral("ScrMDLCari"), QStringLiteral("ACIK")}}); }},
        {"delete", [&](const TBaglam& b) { return KullaniciSil(b, admin); }},
        {"name check", [&](const TBaglam& b) { return YeniKullaniciAdiDenetle(b, QStringLiteral("ayşe")); }},
    };
    const int silinmisAna = kullanici(QStringLiteral("eski"), QStringLiteral("x"), true, true);
    // Each of the 5 operations is tried as an ordinary user, a deleted main account, no user (0)
    // and an id without a row (999), 20 calls in all. The deleted account shows that the main
    // account mark alone is not enough.
    for (const Durum& d : durumlar)
        for (int aktif : {ali, silinmisAna, 0, 999}) {
            const TSonuc s = d.islem(baglam(aktif));
            EXPECT_FALSE(s.tamam()) << d.ne << " " << aktif;
            EXPECT_EQ(s.mesaj, KullaniciKilitMesaji()) << d.ne << " " << aktif;
        }
    QStringList sonra = tablolar();
    // The separators around the name match a whole cell, so only the row of the user added in this
    // test drops out.
    sonra.removeIf([](const QString& s) { return s.contains(QStringLiteral("|eski|")); });
    EXPECT_EQ(sonra, once);
}

// The rights go to the context's connection: a key's row is added once and
// then changed. A failed statement comes back with the statement (nothing
// shown by the rule) and leaves nothing of the user; without a connection
// nothing runs.
TEST_P(KullaniciListTest, RightsOnTheContextAndFailuresAsResults)
{
    oturumuKaldir();
    // Counting the rows, and not just reading the value, shows whether the second save changed the
    // row or added another.
    const auto yetkiSatirlari = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM UserYetki WHERE UserID=? AND AyarKodu='ScrMDLCari'"), {ali}).toInt();
    };
    // The first pass finds no row and adds one; the second finds it and changes it, so the count
    // is 1 both times while the value goes from KAPALI to ACIK.
    for (const char* deger : {"KAPALI", "ACIK"}) {
        const TSonuc s = YetkileriKaydet(baglam(admin), ali, {{QStringLiteral("ScrMDLCari"), QString::fromLatin1(deger)}});
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_EQ(yetkiSatirlari(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DegerTXT FROM UserYetki WHERE UserID=? AND AyarKodu='ScrMDLCari'"), {ali})
                      .toString(),
                  QString::fromLatin1(deger));
    }

    const int once = kullaniciSayisi();
    // With the table gone, the user's own data is valid but the rights cannot be written. The
    // unchanged user count below shows that no user without rights remains.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE UserYetki")));
    // Table details held by the connection would otherwise still describe the dropped table.
    db().invalidateMetadata();
    const TKullaniciKaydi yeni{0, QStringLiteral("ayşe"), QStringLiteral("Gizli.1"), {{QStringLiteral("ScrMDLCari"), QStringLiteral("KAPALI")}}};
    const TDegerSonuc<int> s = KullaniciKaydet(baglam(admin), yeni);
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    // The failed statement travels in the result, so the caller can tell which table was at fault.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("UserYetki"))) << s.sql.toStdString();
    EXPECT_FALSE(s.mesaj.isEmpty());
    EXPECT_EQ(kullaniciSayisi(), once);

    // Only the connection is taken from the copy; the acting user is still the main account, so
    // the refusals below come from the missing connection and not from the lock.
    TBaglam baglantisiz = baglam(admin);
    baglantisiz.baglanti = nullptr;
    // All the calls run while the array is filled, and reaching the loop already shows that none
    // of them needed the connection.
    const TSonuc durumlar[] = {
        KullaniciKaydet(baglantisiz, yeni),
        YetkileriKaydet(baglantisiz, ali, {}),
        KullaniciSil(baglantisiz, ali),
        YeniKullaniciAdiDenetle(baglantisiz, QStringLiteral("ayşe")),
        SirketEkle(baglantisiz, QStringLiteral("Yeni Şirket"), {}, QStringLiteral("2021")),
        SirketSil(baglantisiz, 1),
        DonemSil(baglantisiz, 1),
        DonemAdiDegistir(baglantisiz, 1, QStringLiteral("2099")),
    };
    for (const TSonuc& d : durumlar) {
        EXPECT_EQ(d.tur, TSonuc::VeriHatasi);
        EXPECT_EQ(d.mesaj, QStringLiteral("Veritabanı bağlantısı yok."));
    }
    // A count cannot use 0 for failure, since 0 also means no companies; -1 keeps the two apart.
    EXPECT_EQ(CanliSirketSayisi(baglantisiz).deger, -1);
}

TEST_P(KullaniciListTest, DeletingRefusesTheMainAccountAndEndsAnotherUsersLogin)
{
    // The rule refuses by itself, so the account stays even if a caller does not check first.
    EXPECT_EQ(KullaniciSil(baglam(admin), admin).mesaj, QStringLiteral("Ana Yönetici Hesabını Silemezsiniz."));
    ac([&](TFrmKullaniciList& w) {
        // The main account: refused before any question.
        sec(w, admin);
        w.BTNSilClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Ana Yönetici Hesabını Silemezsiniz."));
        // Another user: two questions; No at the second keeps the user.
        sec(w, ali);
        // The answers are tied to the text of their questions: Yes to the first, No to the second.
        // The delete must stop at the second.
        dialogs().answerYes(QStringLiteral("Kullanıcıyı Silmek istiyor musunuz."));
        dialogs().answerNo(QStringLiteral("SİLİNEN KULLANICI GİRİŞ YAPAMAYACAKTIR."));
        // Kept before the first attempt, as both the cancelled and the completed delete are
        // measured against it.
        const int listede = w.AdoAktifUser->recordCount();
        w.BTNSilClick();
        EXPECT_EQ(w.AdoAktifUser->recordCount(), listede);
        dialogs().answerYes();
        dialogs().answerYes();
        w.BTNSilClick();
        // The open window has to show the change at once: one row fewer, and ali can no longer be
        // found.
        EXPECT_EQ(w.AdoAktifUser->recordCount(), listede - 1);
        EXPECT_FALSE(w.AdoAktifUser->locate(QStringLiteral("KullaniciID"), ali));
    });
    // Deleting only marks the row, so it is still there to be read.
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM Kullanici WHERE KullaniciID=?"), {ali}), 1);
    // A deleted user gets the same answer as a wrong password.
    EXPECT_EQ(giris(QStringLiteral("ali"), QStringLiteral("Ali.123")), Hatali);
    EXPECT_EQ(giris(QStringLiteral("admin"), QStringLiteral("Yonetici.1")), Girdi);
}

// The window: the active user shown first, a new user with a password and
// rights stored together, the company right cleared, the password replaced.
TEST_P(KullaniciListTest, WindowAddsAUserWithRightsAndChangesPasswords)
{
    // These rows are written directly so that the window meets rights it did not store itself: one
    // closed module and a company limit made of an id and a name.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, 'ScrMDLKasa', 'KAPALI')"),
                          {ali}));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, 'ScrSirketID', '1')"),
                          {ali}));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, 'ScrSirketAdi', 'YENİ ŞİRKET')"),
                          {ali}));
    const int yetkiSatiri = sayi(QStringLiteral("SELECT COUNT(*) FROM UserYetki"));
    // Set inside the steps once the new user has an id, and used after the window has closed.
    int ayse = 0;
    ac([&](TFrmKullaniciList& w) {
        EXPECT_EQ(w.SeciliKullaniciID(), admin);
        EXPECT_EQ(w.EdtKullaniciAdi->text(), QStringLiteral("admin"));
        EXPECT_TRUE(w.EdtSifre->text().isEmpty());
        EXPECT_EQ(w.PCKullanici->currentIndex(), 0);
        EXPECT_TRUE(w.BTNKaydet->isEnabled());
        // The footer of the list has to agree with the number of live users in the database.
        EXPECT_EQ(w.grdKullaniciList->summaryText(QStringLiteral("KullaniciAdi")), QStringLiteral("Kayit Sayisi %1").arg(kullaniciSayisi()));
        // admin's name cannot be entered.
        vn::test::showActive(&w);
        // Qt gives focus only in an active window, hence the activation before this. The same
        // attempt succeeds for ali further down, which shows that the refusal here is due to admin
        // and not to the surroundings.
        w.EdtKullaniciAdi->setFocus();
        vn::test::processEvents();
        EXPECT_FALSE(w.EdtKullaniciAdi->hasFocus());
        // Another user's rights: stored rows, defaults for the rest; looking stores nothing.
        sec(w, ali);
        EXPECT_EQ(w.EdtKullaniciAdi->text(), QStringLiteral("ali"));
        w.EdtKullaniciAdi->setFocus();
        vn::test::processEvents();
        EXPECT_TRUE(w.EdtKullaniciAdi->hasFocus());
        EXPECT_EQ(kutu(w, "ScrMDLKasa"), QStringLiteral("KAPALI"));
        // ali has no row for this key, so the box shows the default, ACIK.
        EXPECT_EQ(kutu(w, "ScrMDLCari"), QStringLiteral("ACIK"));
        EXPECT_EQ(kutu(w, "ScrYetkiCari"), QStringLiteral("ACIK"));
        EXPECT_EQ(w.ScrSirketAdi->text(), QStringLiteral("YENİ ŞİRKET"));
        EXPECT_EQ(w.ScrSirketID->text(), QStringLiteral("1"));
        // Filling the boxes with defaults must not write them; the count equals the one taken
        // before the window opened.
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM UserYetki")), yetkiSatiri);

        // "Temizle" and "  KAYDET  ": every company; the password is kept.
        w.BTNSirketTemizleClick();
        // The password box is empty here, which keeps the old password; the login with "Ali.123"
        // after the window closes confirms it.
        w.BTNKaydetClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Kayıt başarıyla yapıldı."));

        // A new user: the input box, then the password and a right.
        dialogs().answerInput(QStringLiteral("admin"), QStringLiteral("Kullanıcı Adı girin"));
        w.BTNYeniKullaniciClick();
        EXPECT_EQ(dialogs().last().text,
                  QStringLiteral("Bu isimde bir kullanıcı zaten mevcut. Lütfen kullanıcı adını değiştirin."));
        dialogs().answerInput(QStringLiteral("Ayşe"));
        w.BTNYeniKullaniciClick();
        // While a user is being entered, the list holds that one row alone, and its id is 0
        // because nothing has been stored yet.
        EXPECT_EQ(w.AdoAktifUser->recordCount(), 1);
        EXPECT_EQ(w.EdtKullaniciAdi->text(), QStringLiteral("Ayşe"));
        EXPECT_EQ(w.SeciliKullaniciID(), 0);
        // The refusal leaves the entry in place, so the same user can be given a password and
        // saved again below.
        w.BTNKaydetClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Şifre belirlemeniz gerekiyor."));
        w.EdtSifre->setText(QStringLiteral("Gizli.1"));
        kutuYap(w, "ScrYetkiCari", "SALTOKUNUR");
        kutuYap(w, "ScrMDLStok", "KAPALI");
        w.BTNKaydetClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Kayıt başarıyla yapıldı."));
        // The row has its real id after saving, without the window being opened again.
        ayse = w.SeciliKullaniciID();
        EXPECT_GT(ayse, 0);
        EXPECT_EQ(w.AdoAktifUser->recordCount(), 1);
        // The typed password does not stay in the window after it was stored.
        EXPECT_TRUE(w.EdtSifre->text().isEmpty());
        EXPECT_EQ(kutu(w, "ScrYetkiCari"), QStringLiteral("SALTOKUNUR"));
    });
    // Clearing the company right is stored as the id 0 with the text for all companies; the rows
    // are kept, not removed.
    EXPECT_EQ(yetki(ali, QStringLiteral("ScrSirketID")), QStringLiteral("0"));
    EXPECT_EQ(yetki(ali, QStringLiteral("ScrSirketAdi")), QStringLiteral("TÜM ŞİRKETLER"));
    EXPECT_EQ(yetki(ali, QStringLiteral("ScrMDLKasa")), QStringLiteral("KAPALI"));
    EXPECT_EQ(giris(QStringLiteral("ali"), QStringLiteral("Ali.123")), Girdi);
    // Every key of the new user in one go.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM UserYetki WHERE UserID=?"), {ayse}), int(YetkiAnahtarlari().size()));
    EXPECT_EQ(yetki(ayse, QStringLiteral("ScrYetkiCari")), QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(yetki(ayse, QStringLiteral("ScrMDLStok")), QStringLiteral("KAPALI"));
    // Never touched in the window, yet stored with its default, since a new user gets a row for
    // each key.
    EXPECT_EQ(yetki(ayse, QStringLiteral("ScrSirketID")), QStringLiteral("0"));
    EXPECT_EQ(giris(QStringLiteral("Ayşe"), QStringLiteral("Gizli.1")), Girdi);

    // Shown again: the whole list; a typed password replaces the old one.
    ac([&](TFrmKullaniciList& w) {
        // Opening the window again brings back the full list after the single row of the new
        // entry.
        EXPECT_EQ(w.AdoAktifUser->recordCount(), kullaniciSayisi());
        sec(w, ali);
        w.EdtSifre->setText(QStringLiteral("Ali.456"));
        w.BTNKaydetClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Kayıt başarıyla yapıldı."));
    });
    // Replacing a password has to end the old one as well.
    EXPECT_EQ(giris(QStringLiteral("ali"), QStringLiteral("Ali.123")), Hatali);
    EXPECT_EQ(giris(QStringLiteral("ali"), QStringLiteral("Ali.456")), Girdi);
    // No typed password anywhere in the data file.
    if (isLocal()) {
        // Only the local engine has a data file to search. It is read as raw content, so text left
        // in unused parts of the file would be found too; the empty list means that none of the
        // three passwords turned up.
        EXPECT_EQ(vn::database::test::dosyadakiMetinler(
                      params().path, {QStringLiteral("Gizli.1"), QStringLiteral("Ali.456"), QStringLiteral("Ali.123")}),
                  QStringList());
    }
}

TEST_P(KullaniciListTest, NonMainUserSeesTheLockAndHandlersStoreNothing)
{
    // From here on the active user is an ordinary one; the window still opens, but only for
    // looking.
    oturumAc(ali);
    const QStringList once = tablolar();
    ac([&](TFrmKullaniciList& w) {
        // The lock message appears while the window opens, before the first step runs.
        EXPECT_EQ(dialogs().last().text, KullaniciKilitMesaji());
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        EXPECT_FALSE(w.BTNYeniKullanici->isEnabled());
        EXPECT_FALSE(w.TabYetkiler->isEnabled());
        EXPECT_TRUE(w.BTNKapat->isEnabled());
        // The list can be looked at.
        EXPECT_EQ(w.AdoAktifUser->recordCount(), kullaniciSayisi());
        EXPECT_EQ(w.SeciliKullaniciID(), ali);
        // Forgets the message from opening, so the count below covers the handlers alone.
        dialogs().reset();
        sec(w, admin);
        // A new password and a changed right are waiting, so a handler that stored anything would
        // show up in the final snapshot.
        w.EdtSifre->setText(QStringLiteral("Ele.Gecir"));
        kutuYap(w, "ScrMDLAyarlar", "KAPALI");
        // The handlers are called directly, past the disabled buttons, so each has to refuse on
        // its own. Six calls give six messages: save, save rights, delete, new user, clear company
        // and choose company.
        w.BTNKaydetClick();
        EXPECT_FALSE(w.BTNYetkiKaydetClick());
        w.BTNSilClick();
        w.BTNYeniKullaniciClick();
        w.BTNSirketTemizleClick();
        w.BTNSirketSecClick();
        EXPECT_EQ(dialogs().count(), 6);
        for (const auto& c : dialogs().calls())
            EXPECT_EQ(c.text, KullaniciKilitMesaji());
    });
    EXPECT_EQ(tablolar(), once);
    // Choosing a company is refused before the picker opens, not after a choice was made.
    EXPECT_EQ(ModalRunner::history().count(QStringLiteral("TFrmSirketListeSec")), 0);
}

// The rights cache is the active user's after every way of closing.
TEST_P(KullaniciListTest, RightsCacheReturnsToTheActiveUser)
{
    // The last entry does nothing, so the window ends through the mrCancel that the script in ac()
    // returns.
    const std::function<void(TFrmKullaniciList&)> kapanislar[] = {
        [](TFrmKullaniciList& w) { w.close(); },           // the close box
        [](TFrmKullaniciList& w) { vn::test::clickKey(&w, Qt::Key_Escape); },
        [](TFrmKullaniciList& w) { w.BTNKapatClick(); },
        [](TFrmKullaniciList&) {},  // left to the modal loop's end
    };
    int n = 0;
    for (const auto& kapat : kapanislar) {
        SCOPED_TRACE(n++);
        ac([&](TFrmKullaniciList& w) {
            sec(w, ali);
            // Selecting a row binds the shared rights query to that user. Without this check, the
            // return to admin below could pass because the cache had never moved.
            EXPECT_EQ(cacheKullanicisi(), ali);
            kapat(w);
        });
        EXPECT_FALSE(FrmKullaniciList->isVisible());
        // The rest of the program reads its rights from this query, so it must be open and bound
        // to the logged-in user again.
        EXPECT_EQ(cacheKullanicisi(), admin);
        EXPECT_TRUE(AktifOturum->adoAktifUserYetki->isOpen());
    }
}

// The company right through the picker: its search box filters by name.
TEST_P(KullaniciListTest, CompanyRightIsChosenInThePicker)
{
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan) VALUES ('Şahin Gıda Ltd')")));
    // Read before the next insert, which would replace the last id.
    const int sahin = db().lastInsertId().toInt();
    // A deleted company whose name also contains the searched text; it must appear neither in the
    // full list nor in the search.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES ('Şahin Eski', 1)")));
    ac([&](TFrmKullaniciList& w) {
        sec(w, ali);
        // Nothing chosen: the boxes stay.
        ModalRunner::script(QStringLiteral("TFrmSirketListeSec"), [](vn::ui::Form& f) {
            auto& s = static_cast<TFrmSirketListeSec&>(f);
            EXPECT_FALSE(s.CBSecimOK);
            // The company that the schema already has and the new one; the deleted one is left
            // out.
            EXPECT_EQ(s.ADOSirketSec->recordCount(), 2);
            // No name matches, so the list is empty when the choice is applied and there is
            // nothing to take over.
            s.EdtAra->setText(QStringLiteral("yok böyle"));
            s.BTNSirketAraClick();
            s.BTNSecimiUygulaClick();
            return static_cast<int>(vn::ui::mrNone);
        });
        w.BTNSirketSecClick();
        // ali has no company rows in this test, so the boxes still hold the defaults for all
        // companies.
        EXPECT_EQ(w.ScrSirketID->text(), QStringLiteral("0"));
        EXPECT_EQ(w.ScrSirketAdi->text(), QStringLiteral("TÜM ŞİRKETLER"));
        // A part of the name, in other letters' case.
        ModalRunner::script(QStringLiteral("TFrmSirketListeSec"), [](vn::ui::Form& f) {
            auto& s = static_cast<TFrmSirketListeSec&>(f);
            // The case is turned round on purpose. Under Turkish rules both this and "Şahin" lower
            // to "şahin", because İ becomes i, and the text matches only the start of the full
            // name.
            s.EdtAra->setText(QStringLiteral("şAHİN"));
            s.BTNSirketAraClick();
            EXPECT_EQ(s.ADOSirketSec->recordCount(), 1);
            s.BTNSecimiUygulaClick();
            return static_cast<int>(vn::ui::mrNone);
        });
        w.BTNSirketSecClick();
        EXPECT_EQ(w.ScrSirketID->text(), QString::number(sahin));
        EXPECT_EQ(w.ScrSirketAdi->text(), QStringLiteral("Şahin Gıda Ltd"));
        // The picker only fills the two boxes; it takes this save to bring the choice into the
        // database, where it is read back after the window has closed.
        EXPECT_TRUE(w.BTNYetkiKaydetClick());
    });
    EXPECT_EQ(yetki(ali, QStringLiteral("ScrSirketID")), QString::number(sahin));
    EXPECT_EQ(yetki(ali, QStringLiteral("ScrSirketAdi")), QStringLiteral("Şahin Gıda Ltd"));
}

TEST_P(KullaniciListTest, ScreenshotsOfTheTabs)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    ac([&](TFrmKullaniciList& w) {
        sec(w, ali);
        kutuYap(w, "ScrMDLKasa", "KAPALI");
        kutuYap(w, "ScrYetkiFaturalar", "SALTOKUNUR");
        w.show();
        // On xcb the picture is taken from the screen, on other platforms the widget draws itself.
        // The file names differ, so one kind does not overwrite the other.
        const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
        const char* adlar[] = {"kullanici-bilgileri", "kullanici-menu", "kullanici-yetkiler"};
        for (int i = 0; i < 3; ++i) {
            w.PCKullanici->setCurrentIndex(i);
            // Gives the newly chosen tab time to be laid out and painted before it is captured.
            vn::test::processEvents(200);
            const QString yol = vn::test::screenshotPath(QString::fromLatin1(adlar[i]) +
                                                         (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
            const QPixmap resim = ekran ? w.screen()->grabWindow(w.winId()) : w.grab();
            EXPECT_TRUE(resim.save(yol)) << yol.toStdString();
        }
    });
}

// Tests written with TEST_P run only for the parameters a suite is given, so without this line the
// cases above would not run.
VN_DB_TEST_SUITE(KullaniciListTest);

// Works on the statement texts alone, so it needs no fixture. The delete statement at the end
// repeats the conditions of the rule: with AnaHesap=0 and Silindi=0 in its own filter, it changes
// no row for a main account or for a user already deleted.
TEST(YonetimSqlTest, StatementsSurviveTheDialectRewrite)
{
    // 26 statements in 3 dialects make 78 checks. Statements built from a flag are listed with
    // both values, since the flag can change the text. A new statement is covered only once it is
    // added to this list.
    for (const QString& sql :
         {YonetimSQL::KullaniciListesi(), YonetimSQL::KullaniciBul(), YonetimSQL::KullaniciAdlari(),
          YonetimSQL::KullaniciEkle(), YonetimSQL::KullaniciAdiGuncelle(), YonetimSQL::KullaniciGuncelle(),
          YonetimSQL::KullaniciSil(), YonetimSQL::SirketEkle(), YonetimSQL::DonemEkle(), YonetimSQL::SirketSayisi(),
          YonetimSQL::SirketSil(), YonetimSQL::DonemSayisi(), YonetimSQL::DonemSil(), YonetimSQL::DonemAdiGuncelle(),
          YonetimSQL::KullaniciListesiBir(), YonetimSQL::KullaniciListesiAd(), YonetimSQL::Sirketler(),
          YonetimSQL::SirketDonemleri(), YonetimSQL::IlkSirket(), YonetimSQL::IlkDonem(),
          YonetimSQL::SirketListesi(false), YonetimSQL::SirketListesi(true), YonetimSQL::SirketEkle(true),
          YonetimSQL::DonemEkle(true), YonetimSQL::SirketCanlandir(), YonetimSQL::DonemCanlandir()})
        for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL})
            EXPECT_TRUE(TFonkDB::KuralTehlikeleri(sql, tur).isEmpty()) << tur << " " << sql.toStdString();
    // SQL Server: Booleans as numbers, values bound.
    EXPECT_EQ(TFonkDB::MSSQLSorgu(YonetimSQL::KullaniciSil(), VT_MSSQL),
              QStringLiteral("UPDATE Kullanici Set Silindi=1 Where KullaniciID=:KullaniciID and Silindi=0 and "
                             "AnaHesap=0"));
}

}  // namespace
