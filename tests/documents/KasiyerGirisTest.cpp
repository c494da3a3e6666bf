// The cashier's login at the till on both engines: the login rule as a table
// (name, password, flag, deleted card, two cards of one name), the session's
// dataset without the hash, the dialog ending the session it finds, the
// retail panel's "Oturum Aç" and "Kapat", the lazy login's message and a
// picture of the dialog.
#include "documents/BelgeKurulum.h"
#include "documents/FrmPerkKasiyerGiris.h"
#include "documents/KasiyerGirisKurali.h"

#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using vn::ui::ModalRunner;

class KasiyerGirisTest : public vn::test::SchemaDbTest {
protected:
    // The hashes are static and outlive a single run of the suite, so the check for empty keeps a
    // later call from computing them again.
    static void SetUpTestSuite()
    {
        // One hash of each password for the whole suite: each costs a fraction of a second.
        if (dogruHash.isEmpty()) {
            dogruHash = SifreHashle(QStringLiteral("Kasa-Şifre.1"));
            digerHash = SifreHashle(QStringLiteral("Başka-2"));
        }
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // With an empty hash the cards would have no usable password, and the cases that expect a
        // refusal would pass for the wrong reason.
        ASSERT_FALSE(dogruHash.isEmpty());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 1)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // Takes the id of the Kullanici row inserted above, so no other insert on this connection
        // may come in between.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        kasa1 = kart(QStringLiteral("AYŞE KASİYER"), QStringLiteral("kasa1"), dogruHash);
        // This card and the deleted one below carry the right password. Only the cashier flag or
        // the deleted flag can be the reason for their refusal.
        personel = kart(QStringLiteral("PERSONEL ALİ"), QStringLiteral("ali"), dogruHash, false);
        silinmis = kart(QStringLiteral("SİLİNMİŞ KASİYER"), QStringLiteral("eski"), dogruHash, true, true);
        // Two cards of one login name: the one whose password matches.
        ikinciA = kart(QStringLiteral("ÇİFT A"), QStringLiteral("cift"), digerHash);
        // The card with the matching password is the second one inserted, so a login that stops at
        // the first card of the name would miss it.
        ikinciB = kart(QStringLiteral("ÇİFT B"), QStringLiteral("cift"), dogruHash);
        // The session is global and would carry a cashier over from an earlier test.
        Oturum().AktifKasiyerID = 0;
    }
    // The hooks are cleared before the forms are removed: the label hook refers to a list local to
    // the finished test, and a form ending its session could still call it. The base class comes
    // last, as the forms hold datasets on its database.
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TFrmPerkKasiyerGiris"));
        for (const char* k : {"cxButton1Click", "cxButton2Click"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        Servis::KasiyerOturumKapat = nullptr;
        Servis::KasiyerEtiketleriniYaz = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // Inserts an account card and returns its id. The two right columns get different values, 1
    // and 2, so that a mix-up of them shows when the session's dataset is read.
    int kart(const QString& unvan, const QString& ad, const QString& hash, bool perakende = true, bool silindi = false)
    {
        const bool ok = db().exec(QStringLiteral("INSERT INTO Kx_1_1_ChKart (Unvan, KullaniciAdi, Sifre, PerakendeCari, "
                                                 "CariHesapTurID, Silindi, PerkDuzeltYetkiID, PerkSilmeYetkiID) "
                                                 "VALUES (?,?,?,?,1,?,1,2)"),
                                  {unvan, ad, hash, perakende ? 1 : 0, silindi ? 1 : 0});
        EXPECT_TRUE(ok) << db().lastError().toStdString();
        return db().lastInsertId().toInt();
    }
    // Plays the dialog: the name and password typed, "GİRİŞ" (or "ÇIKIŞ").
    void girisOyna(const QString& ad, const QString& sifre, bool giris = true)
    {
        // The script runs only when the dialog is shown, after this function has returned, so it
        // captures its arguments by value.
        ModalRunner::script(QStringLiteral("TFrmPerkKasiyerGiris"), [=](vn::ui::Form& w) {
            auto& f = static_cast<TFrmPerkKasiyerGiris&>(w);
            EXPECT_EQ(Oturum().AktifKasiyerID, 0);  // showing ended the session
            EXPECT_TRUE(f.EdtSifre->text().isEmpty());
            f.EdtKullanici->setText(ad);
            f.EdtSifre->setText(sifre);
            (giris ? f.BTNGiris : f.BTNCikis1)->click();
            // The same value is returned after a good login, and the caller still gets the card's
            // id. The button's click decides the outcome, not this result.
            return int(vn::ui::mrCancel);
        });
    }

public:
    static inline QString dogruHash, digerHash;
    // Public because the login table forms pointers such as &KasiyerGirisTest::kasa1. Each TEST_P
    // body is a derived class, and C++ doesn't let it form such a pointer to a protected member
    // through the base's name.
    int kasa1 = 0, personel = 0, silinmis = 0, ikinciA = 0, ikinciB = 0;
};

TEST_P(KasiyerGirisTest, TheLoginFindsOneLiveCashierByNameAndPassword)
{
    struct Durum {
        const char* neden;
        QString ad;
        QString sifre;
        int KasiyerGirisTest::*beklenen;  // null: no card
    };
    // Name and password must match letter for letter: "KASA1" and "kasa-şifre.1" differ from the
    // stored ones only in case and are refused. That must hold on both engines, however each
    // compares text.
    const Durum durumlar[] = {
        {"the right password", QStringLiteral("kasa1"), QStringLiteral("Kasa-Şifre.1"), &KasiyerGirisTest::kasa1},
        {"a wrong password", QStringLiteral("kasa1"), QStringLiteral("kasa-şifre.1"), nullptr},
        {"an empty password", QStringLiteral("kasa1"), QString(), nullptr},
        {"a name in other letters", QStringLiteral("KASA1"), QStringLiteral("Kasa-Şifre.1"), nullptr},
        {"an unknown name", QStringLiteral("yok"), QStringLiteral("Kasa-Şifre.1"), nullptr},
        {"a card that is no cashier", QStringLiteral("ali"), QStringLiteral("Kasa-Şifre.1"), nullptr},
        {"a deleted card", QStringLiteral("eski"), QStringLiteral("Kasa-Şifre.1"), nullptr},
        {"two cards of one name: the second matches", QStringLiteral("cift"), QStringLiteral("Kasa-Şifre.1"),
         &KasiyerGirisTest::ikinciB},
        {"two cards of one name: the first matches", QStringLiteral("cift"), QStringLiteral("Başka-2"),
         &KasiyerGirisTest::ikinciA},
        {"a name with a quote", QStringLiteral("x' or '1'='1"), QStringLiteral("Kasa-Şifre.1"), nullptr},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.neden);
        const TDegerSonuc<int> s = KasiyerGiris(baglam(), d.ad, d.sifre);
        // Finding no card is not an error: the result is still a success, with the value 0.
        EXPECT_TRUE(s) << s.mesaj.toStdString();
        EXPECT_EQ(s.deger, d.beklenen ? this->*d.beklenen : 0);
    }
}

TEST_P(KasiyerGirisTest, TheDialogOpensAndEndsTheSessionWithoutKeepingTheHash)
{
    auto* f = FormGetir(FrmPerkKasiyerGiris);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Kasiyer Girişi"));
    EXPECT_EQ(f->EdtKullanici->text(), QStringLiteral("demo"));
    EXPECT_EQ(f->EdtSifre->echoMode(), QLineEdit::Password);
    QStringList etiketler;
    // Records every label write as "name|title", so a cleared label shows up as a bare "|".
    Servis::KasiyerEtiketleriniYaz = [&](const QString& ad, const QString& unvan) { etiketler << ad + u'|' + unvan; };

    // The script must be in place before the login is called, because the dialog is modal and the
    // call returns only after it closes.
    girisOyna(QStringLiteral("kasa1"), QStringLiteral("Kasa-Şifre.1"));
    EXPECT_EQ(f->fnkKasiyerGiris(), kasa1);
    EXPECT_EQ(Oturum().AktifKasiyerID, kasa1);
    EXPECT_TRUE(f->EdtSifre->text().isEmpty());
    ASSERT_TRUE(f->AdoUserKasiyer->isOpen());
    EXPECT_EQ(f->AdoUserKasiyer->field(QStringLiteral("Unvan")).asString(), QStringLiteral("AYŞE KASİYER"));
    EXPECT_EQ(f->AdoUserKasiyer->field(QStringLiteral("PerkDuzeltYetkiID")).asInteger(), 1);
    EXPECT_EQ(f->AdoUserKasiyer->field(QStringLiteral("PerkSilmeYetkiID")).asInteger(), 2);
    EXPECT_EQ(f->AdoUserKasiyer->findField(QStringLiteral("Sifre")), nullptr);
    // The missing Sifre column alone wouldn't rule out the hash under another column name, so each
    // value of the row is compared as well.
    for (int c = 0; c < f->AdoUserKasiyer->fieldCount(); ++c)
        EXPECT_NE(f->AdoUserKasiyer->valueAt(0, c).toString(), dogruHash);
    EXPECT_EQ(etiketler.last(), QStringLiteral("kasa1|AYŞE KASİYER"));

    // Showing the dialog again and leaving it ends the session.
    girisOyna(QString(), QString(), false);
    EXPECT_EQ(f->fnkKasiyerGiris(), 0);
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    EXPECT_FALSE(f->AdoUserKasiyer->isOpen());
    EXPECT_EQ(etiketler.last(), QStringLiteral("|"));

    // Closing the session's dataset, whoever does it, ends the session.
    girisOyna(QStringLiteral("cift"), QStringLiteral("Başka-2"));
    EXPECT_EQ(f->fnkKasiyerGiris(), ikinciA);
    f->AdoUserKasiyer->close();
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
}

TEST_P(KasiyerGirisTest, TheRetailPanelsCommandsAndTheLazyLogin)
{
    auto& dlg = vn::test::dialogs();
    // Registers the two button commands and the service used below, so it has to come before the
    // first Calistir.
    BelgeKur();
    // "Kapat" without a session still says so.
    MenuKomutlari::Calistir(QStringLiteral("cxButton2Click"));
    EXPECT_EQ(dlg.texts(), QStringList{kKasiyerOturumuKapatildi});
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    // texts() is compared as a whole list, so each step clears the messages of the one before.
    dlg.reset();

    // "Oturum Aç" with a wrong password, then the right one.
    girisOyna(QStringLiteral("kasa1"), QStringLiteral("yanlış"));
    MenuKomutlari::Calistir(QStringLiteral("cxButton1Click"));
    EXPECT_EQ(dlg.texts(), QStringList{kKasiyerBulunamadi});
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    dlg.reset();
    girisOyna(QStringLiteral("kasa1"), QStringLiteral("Kasa-Şifre.1"));
    MenuKomutlari::Calistir(QStringLiteral("cxButton1Click"));
    EXPECT_EQ(dlg.count(), 0);
    EXPECT_EQ(Oturum().AktifKasiyerID, kasa1);

    // With a session the lazy login asks nothing.
    ModalRunner::clearHistory();
    EXPECT_TRUE(fnkKasiyerOturumGerekli(kKasiyerBulunamadiSil));
    EXPECT_TRUE(ModalRunner::history().isEmpty());

    // "Kapat" closes it; the company switch's service does the same silently.
    MenuKomutlari::Calistir(QStringLiteral("cxButton2Click"));
    EXPECT_EQ(dlg.texts(), QStringList{kKasiyerOturumuKapatildi});
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    EXPECT_FALSE(FrmPerkKasiyerGiris->AdoUserKasiyer->isOpen());
    dlg.reset();

    // Without one, the dialog; a failed login shows the caller's text.
    girisOyna(QStringLiteral("eski"), QStringLiteral("Kasa-Şifre.1"));
    // The card is deleted, so even its right password fails. The message is the text passed in,
    // not the one the "Oturum Aç" command shows.
    EXPECT_FALSE(fnkKasiyerOturumGerekli(kKasiyerBulunamadiSil));
    EXPECT_EQ(dlg.texts(), QStringList{kKasiyerBulunamadiSil});
    dlg.reset();
    girisOyna(QStringLiteral("kasa1"), QStringLiteral("Kasa-Şifre.1"));
    EXPECT_TRUE(fnkKasiyerOturumGerekli(kKasiyerBulunamadi));
    EXPECT_EQ(Oturum().AktifKasiyerID, kasa1);
    // Ends the session like "Kapat" does, but the message count stays 0.
    Servis::KasiyerOturumKapat();
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    EXPECT_EQ(dlg.count(), 0);
}

TEST_P(KasiyerGirisTest, Screenshot)
{
    // The dialog looks the same on either engine, so the other run is skipped and doesn't write
    // the same picture again.
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    auto* f = FormGetir(FrmPerkKasiyerGiris);
    // Some text makes the picture show the masked field, and lets the last check prove that
    // closing empties it.
    f->EdtSifre->setText(QStringLiteral("gizli"));
    vn::test::showActive(f);
    vn::test::processEvents(50);
    EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("kasiyer-girisi.png"))));
    f->close();
    EXPECT_TRUE(f->EdtSifre->text().isEmpty());
}

VN_DB_TEST_SUITE(KasiyerGirisTest);

}  // namespace
