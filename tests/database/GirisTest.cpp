// The login window on a database built from the catalog: the local engine
// and MariaDB. Every login goes through fnkUserGiris with a script that
// plays the user inside the modal window.
#include "support/SchemaReference.h"

#include "common/KurulumAyar.h"
#include "common/KurulumAnahtari.h"
#include "common/MetinSifreleme.h"
#include "common/SifreHash.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmYeniSifre.h"
#include "database/GirisKurali.h"
#include "common/SchemaBuild.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/ModalRunner.h"
#include "support/CoreFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

#include <functional>

namespace {

using vn::database::SchemaBuild;
using vn::ui::ModalRunner;

class GirisTest : public vn::test::CoreDbTest {
protected:
    using Adim = std::function<void(TFrmGirisPanel&)>;

    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().AnaAyarIniYolu = tempPath(QStringLiteral("ini/FAnaAyarlar.ini"));
        KurulumAyar::yenidenYukle();
        // Root tables with the seed company "YENİ ŞİRKET" and its period
        // "2020", under the ids the server gave them.
        SchemaBuild b(vn::database::test::shippedCatalog(), db());
        ASSERT_TRUE(b.TabloOlustur(QString(), true)) << b.report().failures.join(u'\n').toStdString();
        db().invalidateMetadata();
        m_tohumSirket = sayi(QStringLiteral("SELECT SirketID FROM SirketKarti"));
        m_tohumDonem = sayi(QStringLiteral("SELECT DonemID FROM CalismaYili"));
        FrmKullaniciList = vn::ui::Form::create<TFrmKullaniciList>();
        FrmGirisPanel = vn::ui::Form::create<TFrmGirisPanel>();
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TFrmGirisPanel"));
        ModalRunner::removeScript(QStringLiteral("TFrmYeniSifre"));
        delete FrmGirisPanel;
        FrmGirisPanel = nullptr;
        delete FrmKullaniciList;
        FrmKullaniciList = nullptr;
        Klasor().AnaAyarIniYolu.clear();
        CoreDbTest::TearDown();
        vn::test::verifyDialogsUsed();
        KurulumAyar::yenidenYukle();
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
    int sirket(const QString& unvan, bool varsayilan = false, bool silindi = false)
    {
        return ekle(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, VarSayilan, Silindi) VALUES (?, ?, ?)"),
                    {unvan, varsayilan ? 1 : 0, silindi ? 1 : 0});
    }
    int donem(int sirketID, const QString& kod, bool varsayilan = false)
    {
        return ekle(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu, Varsayilan) VALUES (?, ?, ?)"),
                    {sirketID, kod, varsayilan ? 1 : 0});
    }
    void yetki(int kullaniciID, const QString& anahtar, const QString& deger)
    {
        ekle(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, ?, ?)"),
             {kullaniciID, anahtar, deger});
    }
    int sayi(const QString& sql, const QVariantList& degerler = {}) { return db().scalar(sql, degerler).toInt(); }
    int m_tohumSirket = 0;
    int m_tohumDonem = 0;
    // The new-password window, whenever it shows, stores this one.
    static void yeniSifreBetigi(const QString& yeni)
    {
        ModalRunner::script(QStringLiteral("TFrmYeniSifre"), [yeni](vn::ui::Form& f) {
            auto& w = static_cast<TFrmYeniSifre&>(f);
            w.EdtYeniSifre->setText(yeni);
            w.EdtYeniSifreTekrar->setText(yeni);
            w.BTNKaydetClick();
            return static_cast<int>(vn::ui::mrCancel);
        });
    }

    // Shows the login window; the steps play the user, then the window closes
    // (when still open) as the script's end closes it.
    bool giris(const std::function<void(TFrmGirisPanel&)>& adimlar)
    {
        m_acikKaldi = false;
        ModalRunner::script(QStringLiteral("TFrmGirisPanel"), [this, adimlar](vn::ui::Form& f) {
            auto& g = static_cast<TFrmGirisPanel&>(f);
            adimlar(g);
            m_acikKaldi = g.isVisible();
            return static_cast<int>(vn::ui::mrCancel);
        });
        return FrmGirisPanel->fnkUserGiris();
    }
    // Name and password typed, then "GİRİŞ YAP".
    static Adim yaz(const QString& ad, const QString& sifre)
    {
        return [ad, sifre](TFrmGirisPanel& g) {
            g.EdtKullanici->setText(ad);
            g.EdtSifre->setText(sifre);
            g.BTNGirisClick();
        };
    }
    static void sirketSec(TFrmGirisPanel& g, const QString& unvan)
    {
        g.LBSirketSec->setCurrentText(unvan);
        g.LBSirketSecChange();
    }
    static QStringList ogeler(const QComboBox* k)
    {
        QStringList l;
        for (int i = 0; i < k->count(); ++i)
            l << k->itemText(i);
        return l;
    }
    int girisKullanici() const { return FrmGirisPanel->AdoUser->field(QStringLiteral("KullaniciID")).asInteger(); }
    int girisSirket() const { return FrmGirisPanel->ADOSirket->field(QStringLiteral("SirketID")).asInteger(); }
    int girisDonem() const { return FrmGirisPanel->AdoCalismaYili->field(QStringLiteral("DonemID")).asInteger(); }

    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }

    bool m_acikKaldi = false;
};

// The window's side of the login: right or wrong, the window closes; a
// right one leaves the user's row, company and period current. (Which
// passwords are right is the login rule's, tests/database/GirisKuraliTest.cpp.)
TEST_P(GirisTest, LoginClosesTheWindowWithTheUsersRow)
{
    const int ali = kullanici(QStringLiteral("ali"), QStringLiteral("Ali.123"));
    for (const char* sifre : {"yanlış", "Ali.123"}) {
        const bool dogru = QByteArray(sifre) == "Ali.123";
        EXPECT_EQ(giris(yaz(QStringLiteral("ali"), QString::fromUtf8(sifre))), dogru);
        EXPECT_FALSE(m_acikKaldi);
        if (dogru) {
            EXPECT_EQ(girisKullanici(), ali);
            EXPECT_EQ(FrmGirisPanel->AdoUser->recordCount(), 1);
            EXPECT_EQ(girisSirket(), m_tohumSirket);
            EXPECT_EQ(girisDonem(), m_tohumDonem);
        }
    }
    EXPECT_EQ(dialogs().count(), 0);
}

// The first showing on a database without a live main account creates
// "admin" with the installation's password, stored as a hash only.
TEST_P(GirisTest, FirstRunCreatesAdminWithAHashedPassword)
{
    const QString sifre = QStringLiteral("Kurulum.Gizli-7391");
    {
        vn::sys::IniFile ini(QDir(tempPath()).filePath(KurulumAyar::dosyaAdi()));
        ASSERT_TRUE(ini.writeString(QStringLiteral("Kurulum"), QStringLiteral("IlkYoneticiSifresi"), sifre));
    }
    KurulumAyar::yenidenYukle();
    ASSERT_EQ(KurulumAyar::ortak().ilkYoneticiSifresi(), sifre);
    // A deleted main account does not count.
    kullanici(QStringLiteral("eskiPatron"), QStringLiteral("x"), true, true);

    EXPECT_FALSE(giris(yaz(QStringLiteral("admin"), QStringLiteral("yanlış"))));
    const QString anaHesaplar = QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE AnaHesap=1 AND Silindi=0");
    EXPECT_EQ(sayi(anaHesaplar), 1);
    QSqlQuery q = db().query(QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciAdi='admin'"));
    ASSERT_TRUE(q.next());
    const QString saklanan = q.value(0).toString();
    EXPECT_TRUE(saklanan.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(saklanan.contains(sifre));
    EXPECT_TRUE(SifreDogrula(saklanan, sifre));
    q.finish();

    // Shown again: the main account exists, nothing is added.
    yeniSifreBetigi(QStringLiteral("Yönetici.Yeni-1"));
    EXPECT_TRUE(giris(yaz(QStringLiteral("admin"), sifre)));
    EXPECT_EQ(sayi(anaHesaplar), 1);

    // Not a byte of either password in the database.
    for (const QString& s : {sifre, QStringLiteral("Yönetici.Yeni-1")})
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE Sifre LIKE ?"), {u'%' + s + u'%'}), 0);
    if (isLocal()) {
        for (const QString& ek : {QString(), QStringLiteral("-wal")}) {
            QFile f(params().path + ek);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray icerik = f.readAll();
            const QByteArray utf16(reinterpret_cast<const char*>(sifre.utf16()), sifre.size() * 2);
            EXPECT_FALSE(icerik.contains(sifre.toUtf8())) << (params().path + ek).toStdString();
            EXPECT_FALSE(icerik.contains(utf16)) << (params().path + ek).toStdString();
        }
    }
}

// "admin" with the installation's initial password (known to anyone) gets in
// only after typing a new password twice; it is stored as a hash, the old
// one opens nothing any more, and a remembered login keeps the new one.
TEST_P(GirisTest, FirstAdminLoginMustSetANewPassword)
{
    const QString ilk = QStringLiteral("Kurulum.İlk-2024");
    {
        vn::sys::IniFile ini(QDir(tempPath()).filePath(KurulumAyar::dosyaAdi()));
        ASSERT_TRUE(ini.writeString(QStringLiteral("Kurulum"), QStringLiteral("IlkYoneticiSifresi"), ilk));
    }
    KurulumAyar::yenidenYukle();
    const QString yeni = QStringLiteral("Çınar.Ağacı-42");
    QStringList aciklama;
    int gosterildi = 0;
    // The first showing is left with VAZGEÇ; the second tries these in turn.
    const QList<QPair<QString, QString>> denemeler{
        {QStringLiteral("kısa 1  "), QStringLiteral("kısa 1  ")},
        {yeni, yeni + u'x'},
        {ilk, ilk},
        {yeni, yeni},
    };
    ModalRunner::script(QStringLiteral("TFrmYeniSifre"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmYeniSifre&>(f);
        ++gosterildi;
        EXPECT_TRUE(w.EdtYeniSifre->text().isEmpty());
        EXPECT_EQ(w.EdtYeniSifre->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w.EdtYeniSifreTekrar->echoMode(), QLineEdit::Password);
        if (gosterildi == 1) {
            aciklama << w.windowTitle() << w.LBAciklama->text();
            w.grab().save(vn::test::screenshotPath(QStringLiteral("giris-yeni-sifre.png")));
            w.EdtYeniSifre->setText(yeni);
            w.BTNVazgecClick();
            return static_cast<int>(vn::ui::mrCancel);
        }
        for (const auto& [sifre, tekrar] : denemeler) {
            w.EdtYeniSifre->setText(sifre);
            w.EdtYeniSifreTekrar->setText(tekrar);
            w.BTNKaydetClick();
        }
        return static_cast<int>(vn::ui::mrCancel);
    });

    bool acik = false;
    const bool ilkDeneme = giris([&](TFrmGirisPanel& g) {
        yaz(QStringLiteral("admin"), ilk)(g);
        acik = g.isVisible();
        EXPECT_FALSE(g.AdoUser->isOpen());
    });
    EXPECT_FALSE(ilkDeneme);
    EXPECT_TRUE(acik);
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral("Yeni şifre belirlenmeden yönetici hesabıyla giriş yapılamaz.")});
    ASSERT_EQ(aciklama.size(), 2);
    EXPECT_EQ(aciklama[0], QStringLiteral("Yeni Şifre Belirleyin"));
    EXPECT_TRUE(aciklama[1].contains(QStringLiteral("kurulumun ilk şifresiyle"))) << aciklama[1].toStdString();

    dialogs().reset();
    EXPECT_TRUE(giris([&](TFrmGirisPanel& g) {
        g.CBGirisSifreAnimsa->setChecked(true);
        yaz(QStringLiteral("admin"), ilk)(g);
    }));
    EXPECT_EQ(gosterildi, 2);
    EXPECT_EQ(dialogs().texts(), (QStringList{QStringLiteral("Yeni şifre en az 8 karakter olmalı."),
                                              QStringLiteral("Yeni şifre ile tekrarı aynı değil."),
                                              QStringLiteral("Yeni şifre kurulumun ilk şifresiyle aynı olamaz.")}));
    const QString saklanan =
        db().scalar(QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciAdi='admin'")).toString();
    EXPECT_TRUE(SifreDogrula(saklanan, yeni));
    EXPECT_FALSE(SifreDogrula(saklanan, ilk));
    const vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    EXPECT_EQ(YerelCoz(ini.readString(QStringLiteral("KullaniciGiris"), QStringLiteral("EdtSifre")),
                       ProgramBilgi().SifrelemeAnahtari).deger,
              yeni);

    // From now on the new password logs in at once, the initial one not at all.
    EXPECT_FALSE(giris(yaz(QStringLiteral("admin"), ilk)));
    EXPECT_TRUE(giris(yaz(QStringLiteral("admin"), yeni)));
    EXPECT_EQ(gosterildi, 2);
}

TEST_P(GirisTest, AnotherLiveMainAccountMeansNoAdminIsAdded)
{
    kullanici(QStringLiteral("patron"), QStringLiteral("p"), true);
    EXPECT_TRUE(giris(yaz(QStringLiteral("patron"), QStringLiteral("p"))));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi='admin'")), 0);
}

// The demonstration user: only when the installation names its password,
// hashed, no main account, and with rights that let it look only.
TEST_P(GirisTest, DemoUserOnlyWithAnInstallationPasswordAndOnlyToLook)
{
    const QString demoSayisi = QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi='demo'");
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kullanici")));
    QString hata;
    ASSERT_TRUE(SchemaBuild::buildFromShippedCatalog(db(), nullptr, &hata)) << hata.toStdString();
    EXPECT_EQ(sayi(demoSayisi), 0);
    EXPECT_FALSE(giris(yaz(QStringLiteral("demo"), QStringLiteral("demo"))));

    const QString sifre = QStringLiteral("Tanıtım-2024");
    {
        vn::sys::IniFile ini(QDir(tempPath()).filePath(KurulumAyar::dosyaAdi()));
        ASSERT_TRUE(ini.writeString(QStringLiteral("Kurulum"), QStringLiteral("DemoSifresi"), sifre));
    }
    KurulumAyar::yenidenYukle();
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kullanici")));
    ASSERT_TRUE(SchemaBuild::buildFromShippedCatalog(db(), nullptr, &hata)) << hata.toStdString();
    ASSERT_EQ(sayi(demoSayisi), 1);
    QSqlQuery q = db().query(QStringLiteral("SELECT KullaniciID, Sifre, AnaHesap FROM Kullanici WHERE KullaniciAdi='demo'"));
    ASSERT_TRUE(q.next());
    const int demo = q.value(0).toInt();
    EXPECT_TRUE(SifreDogrula(q.value(1).toString(), sifre));
    EXPECT_EQ(q.value(2).toInt(), 0);
    q.finish();
    EXPECT_TRUE(giris(yaz(QStringLiteral("demo"), sifre)));
    EXPECT_EQ(girisKullanici(), demo);

    // Every right as the rights store reads it.
    for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
        const QString ad = QString::fromLatin1(a.AyarKodu);
        QString beklenen = QString::fromUtf8(a.varsayilan);
        if (a.tur == TYetkiTuru::Ekran)
            beklenen = QStringLiteral("SALTOKUNUR");
        else if (ad == QLatin1String("ScrMDLPerakende") || ad == QLatin1String("ScrMDLAyarlar"))
            beklenen = QStringLiteral("KAPALI");
        EXPECT_EQ(YetkiDeposu
                      ->fnkUserYetkiIslem(ad, QString::fromUtf8(a.varsayilan), QString::fromUtf8(a.baslik), demo, 0,
                                          UYIGeriYukle, false)
                      .deger,
                  beklenen)
            << a.AyarKodu;
    }
}

// A user limited to another company than the one chosen is refused, and
// the window then offers only that company with its periods; a second click
// logs in there.
TEST_P(GirisTest, CompanyLimitOffersTheUsersCompany)
{
    sirket(QStringLiteral("B Ltd"));
    const int c = sirket(QStringLiteral("C AŞ"));
    const int cDonem = donem(c, QStringLiteral("2022"));
    const int ayse = kullanici(QStringLiteral("ayse"), QStringLiteral("a1"));
    yetki(ayse, QStringLiteral("ScrSirketID"), QString::number(c));

    QStringList sirketKutusu, donemKutusu;
    const bool sonuc = giris([&](TFrmGirisPanel& g) {
        sirketSec(g, QStringLiteral("B Ltd"));
        yaz(QStringLiteral("ayse"), QStringLiteral("a1"))(g);
        EXPECT_TRUE(g.isVisible());
        EXPECT_FALSE(g.AdoUser->isOpen());
        sirketKutusu = ogeler(g.LBSirketSec);
        donemKutusu = ogeler(g.LBSecDonem);
        g.BTNGirisClick();
    });
    EXPECT_TRUE(sonuc);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Seçilen Şirkete Girmeye Yetkiniz Yok")});
    EXPECT_EQ(sirketKutusu, QStringList{QStringLiteral("C AŞ")});
    EXPECT_EQ(donemKutusu, QStringList{QStringLiteral("2022")});
    EXPECT_EQ(girisSirket(), c);
    EXPECT_EQ(girisDonem(), cDonem);
}

// A company without a period (or no company at all) is never entered: the
// login is refused with a message and the window stays open.
TEST_P(GirisTest, CompanyWithoutPeriodIsRefused)
{
    sirket(QStringLiteral("Dönemsiz"));
    kullanici(QStringLiteral("patron"), QStringLiteral("p1"), true);
    kullanici(QStringLiteral("ayse"), QStringLiteral("a1"));

    for (const char* ad : {"patron", "ayse"}) {
        dialogs().reset();
        const bool sonuc = giris([&](TFrmGirisPanel& g) {
            sirketSec(g, QStringLiteral("Dönemsiz"));
            EXPECT_EQ(g.LBSecDonem->count(), 0);
            yaz(QString::fromLatin1(ad), QString::fromLatin1(ad[0] == 'p' ? "p1" : "a1"))(g);
            EXPECT_TRUE(g.isVisible());
            EXPECT_FALSE(g.AdoUser->isOpen());
        });
        EXPECT_FALSE(sonuc) << ad;
        EXPECT_TRUE(dialogs().shown(QStringLiteral("Seçilen şirketin çalışma dönemi yok."))) << ad;
    }

    // Choosing a company with a period then logs in.
    dialogs().reset();
    EXPECT_TRUE(giris([&](TFrmGirisPanel& g) {
        sirketSec(g, QStringLiteral("Dönemsiz"));
        yaz(QStringLiteral("patron"), QStringLiteral("p1"))(g);
        sirketSec(g, QStringLiteral("YENİ ŞİRKET"));
        g.BTNGirisClick();
    }));
    EXPECT_EQ(girisSirket(), m_tohumSirket);

    // No company at all.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE SirketKarti SET Silindi=1")));
    dialogs().reset();
    EXPECT_FALSE(giris(yaz(QStringLiteral("patron"), QStringLiteral("p1"))));
    EXPECT_TRUE(dialogs().shown(QStringLiteral("Giriş yapılacak şirket bulunamadı.")));
}

// Which company and period the window offers.
TEST_P(GirisTest, DefaultCompanyAndPeriodAreOffered)
{
    const int ikiz1 = sirket(QStringLiteral("İkiz"));
    const int ikiz2 = sirket(QStringLiteral("İkiz"), true);  // the default one
    donem(ikiz1, QStringLiteral("2019"));
    donem(ikiz2, QStringLiteral("2020"));
    donem(ikiz2, QStringLiteral("2021"));
    const int d22 = donem(ikiz2, QStringLiteral("2022"), true);
    const int ikiz1Son = donem(ikiz1, QStringLiteral("2023"));

    giris([&](TFrmGirisPanel& g) {
        // The default company (the second "İkiz") and its default period.
        EXPECT_EQ(g.ADOSirket->field(QStringLiteral("SirketID")).asInteger(), ikiz2);
        EXPECT_EQ(g.LBSirketSec->currentText(), QStringLiteral("İkiz"));
        EXPECT_EQ(g.AdoCalismaYili->field(QStringLiteral("DonemID")).asInteger(), d22);
        EXPECT_EQ(g.LBSecDonem->currentText(), QStringLiteral("2022"));
        EXPECT_EQ(ogeler(g.LBSecDonem), (QStringList{"2020", "2021", "2022"}));

        // Choosing the name selects the first company of that name; no
        // period marked: the last one is offered.
        sirketSec(g, QStringLiteral("İkiz"));
        EXPECT_EQ(g.ADOSirket->field(QStringLiteral("SirketID")).asInteger(), ikiz1);
        EXPECT_EQ(g.AdoCalismaYili->field(QStringLiteral("DonemID")).asInteger(), ikiz1Son);
        EXPECT_EQ(g.LBSecDonem->currentText(), QStringLiteral("2023"));

        // A period chosen by name.
        sirketSec(g, QStringLiteral("YENİ ŞİRKET"));
        EXPECT_EQ(ogeler(g.LBSecDonem), QStringList{QStringLiteral("2020")});
        sirketSec(g, QStringLiteral("İkiz"));
        g.LBSecDonem->setCurrentText(QStringLiteral("2019"));
        g.LBSecDonemChange();
        EXPECT_EQ(g.AdoCalismaYili->field(QStringLiteral("DonemKodu")).asString(), QStringLiteral("2019"));
    });

    // No company marked: the first one not deleted.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE SirketKarti SET VarSayilan=0")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE SirketKarti SET Silindi=1 WHERE SirketID=?"), {m_tohumSirket}));
    giris([&](TFrmGirisPanel& g) { EXPECT_EQ(g.ADOSirket->field(QStringLiteral("SirketID")).asInteger(), ikiz1); });
}

// After five failed logins of a name the window refuses the next attempt,
// right password or not: it says how long to wait and stays open.
TEST_P(GirisTest, TooManyFailuresMakeTheWindowSayHowLongToWait)
{
    kullanici(QStringLiteral("ali"), QStringLiteral("Ali.123"));
    for (int i = 0; i < kSerbestHataliGiris; ++i)
        EXPECT_FALSE(giris(yaz(QStringLiteral("ali"), QStringLiteral("yanlış"))));
    EXPECT_EQ(dialogs().count(), 0);
    bool acik = false;
    EXPECT_FALSE(giris([&](TFrmGirisPanel& g) {
        yaz(QStringLiteral("ali"), QStringLiteral("Ali.123"))(g);
        acik = g.isVisible();
    }));
    EXPECT_TRUE(acik);
    ASSERT_EQ(dialogs().count(), 1);
    EXPECT_TRUE(dialogs().last().text.startsWith(QStringLiteral("Çok fazla hatalı deneme; lütfen ")))
        << dialogs().last().text.toStdString();
    EXPECT_TRUE(dialogs().last().text.endsWith(QStringLiteral(" saniye sonra tekrar deneyin.")));
    EXPECT_FALSE(FrmGirisPanel->AdoUser->isOpen());
}

// Remembered login: what the ini keeps, that the file is the owner's only,
// and that the next showing fills the fields.
TEST_P(GirisTest, RememberedLogin)
{
    kullanici(QStringLiteral("ayse"), QStringLiteral("Çok.Gizli-1"));
    const QString bolum = QStringLiteral("KullaniciGiris");
    EXPECT_TRUE(giris([](TFrmGirisPanel& g) {
        g.CBGirisSifreAnimsa->setChecked(true);
        yaz(QStringLiteral("ayse"), QStringLiteral("Çok.Gizli-1"))(g);
    }));
    {
        const vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
        EXPECT_EQ(ini.readString(bolum, QStringLiteral("EdtKullanici")), QStringLiteral("ayse"));
        const QString saklanan = ini.readString(bolum, QStringLiteral("EdtSifre"));
        EXPECT_NE(saklanan, QStringLiteral("Çok.Gizli-1"));
        EXPECT_EQ(YerelCoz(saklanan, ProgramBilgi().SifrelemeAnahtari).deger, QStringLiteral("Çok.Gizli-1"));
        EXPECT_TRUE(ini.readBool(bolum, QStringLiteral("CBGirisSifreAnimsa"), false));
        EXPECT_FALSE(ini.readBool(bolum, QStringLiteral("CBOtoGiris"), true));
    }
    const auto izinler = QFileInfo(Klasor().AnaAyarIniYolu).permissions();
    EXPECT_TRUE(izinler & QFile::ReadOwner);
    EXPECT_FALSE(izinler & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
        << std::hex << int(izinler);

    // A fresh window reads the remembered login; remember switched off, any
    // close empties the two keys.
    delete FrmGirisPanel;
    FrmGirisPanel = vn::ui::Form::create<TFrmGirisPanel>();
    EXPECT_FALSE(giris([](TFrmGirisPanel& g) {
        EXPECT_TRUE(g.CBGirisSifreAnimsa->isChecked());
        EXPECT_EQ(g.EdtKullanici->text(), QStringLiteral("ayse"));
        EXPECT_EQ(g.EdtSifre->text(), QStringLiteral("Çok.Gizli-1"));
        g.CBGirisSifreAnimsa->setChecked(false);
    }));
    const vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    EXPECT_TRUE(ini.keyExists(bolum, QStringLiteral("EdtKullanici")));
    EXPECT_EQ(ini.readString(bolum, QStringLiteral("EdtKullanici"), QStringLiteral("x")), QString());
    EXPECT_EQ(ini.readString(bolum, QStringLiteral("EdtSifre"), QStringLiteral("x")), QString());
    EXPECT_FALSE(ini.readBool(bolum, QStringLiteral("CBGirisSifreAnimsa"), true));
}

// Automatic login: the timer is started at every showing and presses
// "GİRİŞ YAP" when it fires with the box checked; it is fired here directly.
TEST_P(GirisTest, AutomaticLoginWhenTheTimerFires)
{
    kullanici(QStringLiteral("ayse"), QStringLiteral("a1"));
    const struct {
        bool oto;
        const char* sifre;
        bool sonuc;
        bool acikKalir;
    } durumlar[] = {
        {true, "a1", true, false},
        {true, "yanlis", false, false},  // the login fails, the caller ends the program
        {false, "a1", false, true},      // box unchecked: nothing happens
    };
    for (const auto& d : durumlar) {
        {
            vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
            const QString b = QStringLiteral("KullaniciGiris");
            ini.writeBool(b, QStringLiteral("CBOtoGiris"), d.oto);
            ini.writeBool(b, QStringLiteral("CBGirisSifreAnimsa"), true);
            ini.writeString(b, QStringLiteral("EdtKullanici"), QStringLiteral("ayse"));
            ini.writeString(b, QStringLiteral("EdtSifre"), MetinSifrele(QString::fromLatin1(d.sifre), ProgramBilgi().SifrelemeAnahtari));
        }
        bool acik = false;
        const bool sonuc = giris([&](TFrmGirisPanel& g) {
            EXPECT_TRUE(g.TMRKontrol->isActive());
            EXPECT_EQ(g.TMRKontrol->interval(), 4000);
            EXPECT_TRUE(g.TMRKontrol->isSingleShot());
            g.TMRKontrolTimer();
            EXPECT_FALSE(g.TMRKontrol->isActive());
            acik = g.isVisible();
        });
        EXPECT_EQ(sonuc, d.sonuc) << d.oto << d.sifre;
        EXPECT_EQ(acik, d.acikKalir) << d.oto << d.sifre;
        EXPECT_FALSE(FrmGirisPanel->TMRKontrol->isActive());
    }
}

TEST_P(GirisTest, ExitAsksFirst)
{
    dialogs().answerNo(QStringLiteral("Çıkmak İstediğinize Emin misiniz?"));
    dialogs().answerYes(QStringLiteral("Çıkmak İstediğinize Emin misiniz?"));
    EXPECT_FALSE(giris([this](TFrmGirisPanel& g) {
        g.BTNCikis1Click();
        EXPECT_FALSE(g.CikisIstendi);
        g.BTNCikis1Click();
        EXPECT_TRUE(g.CikisIstendi);
    }));
    EXPECT_TRUE(FrmGirisPanel->CikisIstendi);
    EXPECT_EQ(dialogs().last().title, QStringLiteral("DİKKAT"));
}

TEST_P(GirisTest, UserQueryErrorIsShownAndTheWindowStaysOpen)
{
    bool acik = false;
    EXPECT_FALSE(giris([&](TFrmGirisPanel& g) {
        ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE Kullanici")));
        db().invalidateMetadata();
        yaz(QStringLiteral("admin"), QStringLiteral("admin"))(g);
        acik = g.isVisible();
    }));
    EXPECT_TRUE(acik);
    ASSERT_EQ(dialogs().count(), 1);
    EXPECT_TRUE(dialogs().last().text.endsWith(QStringLiteral(" Hata3215"))) << dialogs().last().text.toStdString();
}

VN_DB_TEST_SUITE(GirisTest);

}  // namespace
