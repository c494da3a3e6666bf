// A main account opens the next period from the menu, as a user does it, on
// both engines: "Şirket/Dönem İşlemleri" -> "Yeni Dönem Ekle" -> "2021" ->
// "&Son" -> "Evet", then the login into 2021, where every account's balance
// is its balance of 2020.
#include "common/SchemaBuild.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "shell/FrmAnaForm.h"
#include "database/FrmSirketDonemEkle.h"
#include "database/FrmSirketDonemIslem.h"
#include "database/VeriTabaniKurulum.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ModalRunner.h"
#include "support/SchemaFixture.h"
#include "platform/ui/Wizard.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"
#include "ProgramBaslangici.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>

namespace {

using vn::ui::ModalRunner;

// Everything here runs against one started program, held in b. Scripts and menu commands are
// registered through static calls, so they outlive a test unless TearDown takes them out.
class YeniDonemTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here without stopping this one. b then
        // stays null, and TearDown still runs: resetting a null b does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<vn::test::ProgramBaslangici>(tempPath(QStringLiteral("kayit")));
        if (!isLocal())
            vn::test::mysqlKurulumu(db(), params());
    }
    void TearDown() override
    {
        // The scripts stay registered after they have run, and the wizard's holds a reference to a
        // local of the test body. Left in place, it would point at a dead string in the next test.
        for (const char* ad : {"TFrmSirketDonemIslem", "TFrmSirketDonemEkle"})
            ModalRunner::removeScript(QString::fromLatin1(ad));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarKullaniciIslemleri"));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarSirketDonemIslem"));
        // The program goes before the base fixture takes its own set-up down, the reverse of the
        // order in SetUp.
        b.reset();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }

    // Unvan -> balance of the live cards of a period, as the account lists show it.
    static QMap<QString, double> bakiyeler(const QString& onEk)
    {
        vn::db::Dataset q(AnaBaglanti());
        // The expression built by ekSQLCariBakiye yields the column read below as TTBakiye. The
        // prefix picks the period, so the same function reads the old year and the new one.
        q.setSql(QStringLiteral(" Select ") + ekSQLCariBakiye(onEk, Oturum().VeriTabaniTuru) + QStringLiteral(", Unvan From ") +
                 onEk + QStringLiteral("ChKart Where Silindi=False"));
        QMap<QString, double> m;
        // A query that cannot be opened gives an empty map and not a failure. The two balances
        // asserted on the first map keep empty maps from passing as equal.
        if (!FonkDB->fnkAdoAktif(q))
            return m;
        // The name is the key, so two cards with one name would fall into one entry; the test's
        // names are all different.
        for (q.first(); !q.eof(); q.next())
            m.insert(q.field(QStringLiteral("Unvan")).asString(), q.field(QStringLiteral("TTBakiye")).asFloat());
        return m;
    }

    std::unique_ptr<vn::test::ProgramBaslangici> b;
};

TEST_P(YeniDonemTest, NextPeriodFromTheMenuCarriesEveryBalance)
{
    b->girisBetigi(QStringLiteral("admin"), vn::test::ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    VeriTabaniKur();
    const QString onEk = vn::test::tohumOnEki(*AnaBaglanti());
    ASSERT_EQ(Oturum().TabloOnEki, onEk);
    // The statements are written with the prefix Kx_1_1_ and get the real one here. The text is
    // taken by value because replace changes it in place.
    const auto T = [&onEk](QString sql) { return sql.replace(QStringLiteral("Kx_1_1_"), onEk); };

    // The year's accounts and what they did.
    vn::db::Connection& c = *AnaBaglanti();
    struct Kart {
        const char* unvan;
        int tur;  // CariHesapTurID
        double borc, alacak;
    };
    // The balance is borc minus alacak: 1200, -820.5, -16900, 0 and 0. The two zeros differ: one
    // account has rows that cancel out, the other has no rows at all.
    const Kart kartlar[] = {
        {"ALTIN TİCARET", 0, 1500, 300}, {"BAKIR LTD", 0, 0, 820.5}, {"PERSONEL AYŞE", 1, 100, 17000},
        {"SIFIR AŞ", 0, 250, 250},       {"YENİ MÜŞTERİ", 0, 0, 0},
    };
    for (const Kart& k : kartlar) {
        ASSERT_TRUE(c.exec(FonkDB->MSSQLSorgu(T(QStringLiteral("INSERT INTO Kx_1_1_ChKart (Unvan, CariHesapTurID) VALUES (?, ?)"))),
                           {QString::fromUtf8(k.unvan), k.tur}));
        const int id = c.lastInsertId().toInt();
        // One row for the debit and one for the credit, a zero amount writing none: ALTİN TİCARET
        // gets two rows, BAKIR LTD only its credit of 820.5, YENİ MÜŞTERİ nothing.
        for (const auto& [borc, alacak] : {std::pair{k.borc, 0.0}, std::pair{0.0, k.alacak}}) {
            if (borc + alacak > 0) {
                ASSERT_TRUE(c.exec(T(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (CariID, Borc, Alacak, IslemKodu, "
                                                    "HareketTurKodu) VALUES (?, ?, ?, ?, ?)")),
                                   {id, borc, alacak, alacak > 0 ? 1 : 0, k.tur == 1 ? 50 : 0}));
            }
        }
    }
    const QMap<QString, double> once = bakiyeler(onEk);
    // value() gives 0 for a missing name, so a balance other than zero also proves that the
    // account was listed.
    ASSERT_EQ(once.value(QStringLiteral("ALTIN TİCARET")), 1200.0);
    ASSERT_EQ(once.value(QStringLiteral("PERSONEL AYŞE")), -16900.0);

    // The user: the menu, the company window's button, the wizard's pages.
    b->girisBetigi(QStringLiteral("admin"), vn::test::gecerliYoneticiSifresi());
    // Captured by reference: changing this string later makes the same wizard script open another
    // period.
    QString yeniDonem = QStringLiteral("2021");
    ModalRunner::script(QStringLiteral("TFrmSirketDonemEkle"), [&yeniDonem](vn::ui::Form& f) {
        auto& w = static_cast<TFrmSirketDonemEkle&>(f);
        // What the field holds on opening is checked on each run, before the script types its own
        // year over it.
        EXPECT_EQ(w.edtDonemAdiYeni->text(), QStringLiteral("2021"));
        w.edtDonemAdiYeni->setText(yeniDonem);
        w.Sihirbaz->nextButton()->click();
        w.Sihirbaz->nextButton()->click();
        // The answer is laid ready before the click, because the question comes up while the click
        // is still running.
        vn::test::dialogs().answerYes(QStringLiteral("Yeni Dönem eklemek istiyormusunuz."));
        w.Sihirbaz->finishButton()->click();
        return static_cast<int>(vn::ui::mrNone);
    });
    ModalRunner::script(QStringLiteral("TFrmSirketDonemIslem"), [](vn::ui::Form& f) {
        // The click opens the wizard inside this window, so the wizard's script runs to its end
        // before the next line closes the company window.
        static_cast<TFrmSirketDonemIslem&>(f).BTNDonemEkle->click();
        return static_cast<int>(vn::ui::mrCancel);
    });
    // Counted before the command, so that exactly one further login can be told from those of the
    // start.
    const int girisler = b->girisGosterildi;
    MenuKomutlari::Calistir(QStringLiteral("mAyarSirketDonemIslem"));

    // Logged in to 2021.
    EXPECT_EQ(b->girisGosterildi, girisler + 1);
    // Still -1: no exit was asked for, unlike after the failed login below.
    EXPECT_EQ(b->cikisKodu(), -1);
    // The prefix is worked out from the stored ids of the company and the year, and so does not
    // rest on what the session says of itself.
    const QString yeniOnEk = vn::database::SchemaBuild::tabloOnEki(
        c.scalar(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")).toInt(),
        c.scalar(QStringLiteral("SELECT DonemID FROM CalismaYili WHERE DonemKodu='2021'")).toInt());
    ASSERT_EQ(Oturum().TabloOnEki, yeniOnEk);
    EXPECT_EQ(FrmAnaForm->AdoAktifDonem->field(QStringLiteral("DonemKodu")).asString(), QStringLiteral("2021"));
    QMap<QString, double> sonra = bakiyeler(yeniOnEk);
    // The new period has one account that the old one lacks. take() removes it, so that the rest
    // can be compared as a whole.
    EXPECT_EQ(sonra.take(QStringLiteral("DEVİR CARİ HESAP")), 0.0);
    // Names and balances must match exactly. The doubles can be compared without a tolerance
    // because the amounts are whole or end in .5.
    EXPECT_EQ(sonra, once);

    // A login that fails after the carry-over ends the program as at start-up.
    b->girisBetigi(QStringLiteral("admin"), QStringLiteral("yanlış"));
    yeniDonem = QStringLiteral("2022");
    MenuKomutlari::Calistir(QStringLiteral("mAyarSirketDonemIslem"));
    EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisHataliGiris);
    // The exit request is not held by b, so it is cleared here before another test can meet it.
    vn::test::cikisIsteginiTemizle();
}

VN_DB_TEST_SUITE(YeniDonemTest);

}  // namespace
