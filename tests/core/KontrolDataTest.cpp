// Default records, card deletes, the cash-and-bank check, the warehouse list
// and the card combos of TKontrolData, on both engines; their SQL Server
// texts as text.
#include "KontrolDataFixture.h"

#include "core/FonkDB.h"
#include "core/ui/KontrolData.h"
#include "platform/ui/Dialogs.h"

#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

using vn::db::DataType;
using TKartTuru = TKontrolKurali::TKartTuru;

// Adds the default-record helpers to the shared fixture. The delete, cash, warehouse and combo
// tests below use the same tables and plant their own rows.
class KontrolDataTest : public vn::test::KontrolDataDbTest {
protected:
    void TearDown() override
    {
        // The hook is a static, so it outlives the test that sets it; clearing it here keeps one
        // test's step from running inside the next.
        TKontrolKurali::SinamaAraAdimi = nullptr;
        KontrolDataDbTest::TearDown();
    }

    // Together the three calls fill all the tables that ilkKayitSayilari counts. The failing-step
    // test calls the first one alone, because the account, stock and warehouse cards form one
    // step.
    void ilkKayitlar()
    {
        KontrolData->CtrlIlkKayitlar();
        KontrolData->BTNKasaBankaVarMi();
        KontrolData->BTNHesapTuruKontrol();
    }
    // Rows of each default set, in one line to compare.
    std::string ilkKayitSayilari(const QString& p = QStringLiteral("Kx_1_1_"))
    {
        // The counts have no Silindi condition, so a planted deleted card and the default added
        // beside it give 2. The two category counts take no prefix, because Kategoriler is one
        // table for all companies. One line of text lets a single comparison show the whole state
        // when it fails.
        return QStringLiteral("cari %1 stok %2 depo %3 kasa %4 kat2 %5 kat4 %6")
            .arg(sayi("SELECT COUNT(*) FROM " + p + "ChKart"))
            .arg(sayi("SELECT COUNT(*) FROM " + p + "StokKart"))
            .arg(sayi("SELECT COUNT(*) FROM " + p + "DepoTanim"))
            .arg(sayi("SELECT COUNT(*) FROM " + p + "KasaBankaTanim"))
            .arg(sayi("SELECT COUNT(*) FROM Kategoriler WHERE KatTurID=2"))
            .arg(sayi("SELECT COUNT(*) FROM Kategoriler WHERE KatTurID=4"))
            .toStdString();
    }
};

// ================================================================ default records

TEST_P(KontrolDataTest, AnEmptyPeriodGetsOneSetAndASecondRunAddsNothing)
{
    scriptErrorWindow();
    ilkKayitlar();
    EXPECT_EQ(ilkKayitSayilari(), "cari 1 stok 1 depo 1 kasa 3 kat2 5 kat4 7");
    // Silindi=0 leaves out a null as well as a 1, so this match also shows that the added row
    // holds a real 0 there.
    EXPECT_EQ(sutun("SELECT Unvan FROM Kx_1_1_ChKart WHERE Silindi=0"), QStringList{QStringLiteral("CARİ ÜNVAN -Örnek")});
    EXPECT_EQ(sutun("SELECT StokAdi FROM Kx_1_1_StokKart WHERE Silindi=0"),
              QStringList{QStringLiteral("Stok Kart Adı -Örnek")});
    EXPECT_EQ(sutun("SELECT DepoAdi FROM Kx_1_1_DepoTanim WHERE Silindi=0 AND VarSayilan=1"),
              QStringList{QStringLiteral("MERKEZ DEPO")});
    // Sorting by KasaBankaTuru makes the list show which name belongs to which kind: the middle
    // one, MERKEZ KASA, is kind 1. The next test relies on that place.
    EXPECT_EQ(sutun("SELECT KasaBankaAdi FROM Kx_1_1_KasaBankaTanim ORDER BY KasaBankaTuru"),
              (QStringList{QStringLiteral("AÇIK HESAP"), QStringLiteral("MERKEZ KASA"), QStringLiteral("XXX BANKASI")}));
    EXPECT_EQ(sutun("SELECT KategoriAdi FROM Kategoriler WHERE KatTurID=2 AND AnaKatID=0 ORDER BY KatID"),
              (QStringList{QStringLiteral("ALICI"), QStringLiteral("SATICI"), QStringLiteral("ALICI/SATICI"),
                           QStringLiteral("RESMİ KURUM"), QStringLiteral("DİĞER")}));
    EXPECT_EQ(sutun("SELECT KategoriAdi FROM Kategoriler WHERE KatTurID=4 AND AnaKatID=0 ORDER BY KatID"),
              (QStringList{QStringLiteral("YÖNETİCİ"), QStringLiteral("MUHASEBE"), QStringLiteral("SATIŞ / PAZARLAMA"),
                           QStringLiteral("TEKNİK SERVİS"), QStringLiteral("PERSONEL İŞLERİ"),
                           QStringLiteral("İŞÇİ/PERSONEL"), QStringLiteral("DİĞER")}));

    // The second run finds a row for each set's test, so the same totals must come back; a set
    // added twice would show as, say, kasa 6.
    ilkKayitlar();
    EXPECT_EQ(ilkKayitSayilari(), "cari 1 stok 1 depo 1 kasa 3 kat2 5 kat4 7");

    // Another company's period gets its own cards; the categories are shared.
    donemTablolari(QStringLiteral("Kx_2_1_"));
    // Changing the session's prefix is what moves the run to the other company. Its tables must
    // exist by then, so donemTablolari comes first.
    Oturum().TabloOnEki = QStringLiteral("Kx_2_1_");
    ilkKayitlar();
    EXPECT_EQ(ilkKayitSayilari(QStringLiteral("Kx_2_1_")), "cari 1 stok 1 depo 1 kasa 3 kat2 5 kat4 7");
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(u'\n').toStdString();
}

// Cards and warehouses need a live row; the cash-and-bank kinds and the
// categories count deleted rows too.
TEST_P(KontrolDataTest, DeletedRowsCountOnlyForCashBankAndCategories)
{
    // One old row is planted for each kind of test: three deleted cards, a deleted cash desk of
    // kind 1, and a category of type 2 that no default set contains.
    execAll({"INSERT INTO Kx_1_1_ChKart (Unvan, Silindi) VALUES ('Eski', 1)",
             "INSERT INTO Kx_1_1_StokKart (StokAdi, Silindi) VALUES ('Eski', 1)",
             "INSERT INTO Kx_1_1_DepoTanim (DepoAdi, Silindi) VALUES ('Eski', 1)",
             "INSERT INTO Kx_1_1_KasaBankaTanim (KasaBankaTuru, KasaBankaAdi, Silindi) VALUES (1, 'Eski Kasa', 1)",
             "INSERT INTO Kategoriler (KatTurID, KategoriAdi) VALUES (2, 'Kendi')"});
    ilkKayitlar();
    // Each card table had one deleted row and got a live default, so 2. Kind 1 of the cash desks
    // counts as present, so two kinds join it: 3. The single own category of type 2 blocks all
    // five defaults of that type, so it stays 1, while type 4 was empty and gets its 7.
    EXPECT_EQ(ilkKayitSayilari(), "cari 2 stok 2 depo 2 kasa 3 kat2 1 kat4 7");
    EXPECT_EQ(sutun("SELECT KasaBankaAdi FROM Kx_1_1_KasaBankaTanim ORDER BY KasaBankaTuru"),
              (QStringList{QStringLiteral("AÇIK HESAP"), QStringLiteral("Eski Kasa"), QStringLiteral("XXX BANKASI")}));
}

// A set that fails half way adds nothing of its step.
TEST_P(KontrolDataTest, AFailingStepAddsNothing)
{
    scriptErrorWindow();
    // The warehouse set stands at index 2, behind the account set at index 0, so the failure comes
    // after earlier inserts of the same step. They have to be rolled back for the counts below to
    // be 0.
    execAll({"DROP TABLE Kx_1_1_DepoTanim"});
    // The table went away through plain SQL, so what the connection may still know about it is
    // dropped before the run.
    db().invalidateMetadata();
    KontrolData->CtrlIlkKayitlar();
    // An assert, because the next line reads first(), which needs a list that is not empty.
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().first().contains(QStringLiteral("Kx_1_1_DepoTanim"))) << errorTexts().first().toStdString();
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM Kx_1_1_ChKart"), 0);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM Kx_1_1_StokKart"), 0);
    // The failed step has to close its own transaction; one left open would take in whatever this
    // connection does next.
    EXPECT_EQ(db().transactionDepth(), 0);
}

// Four programs logging in at once: they start together, and the first to
// find an empty table waits before inserting, so that without the lock each
// of them would add a set.
TEST_P(KontrolDataTest, ProgramsStartingAtOnceAddOneSet)
{
    // The helper program is looked for beside the test binary. Checking that it can be run gives a
    // clear failure here, in place of four processes that never start.
    const QString yardimci = QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci");
    ASSERT_TRUE(QFileInfo(yardimci).isExecutable()) << yardimci.toStdString();
    constexpr int kSurec = 4;
    // A local database is named by its file path and a server one by its database name, so the
    // helpers open the same data as this test.
    const QString hedef = isLocal() ? params().path : params().database;
    // One start moment, 1500 ms ahead, goes to all helpers. Without it the time it takes to launch
    // four processes would spread them out, and the first could be done before the last looks at a
    // table.
    const QString basla = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    std::vector<std::unique_ptr<QProcess>> surecler;
    for (int i = 0; i < kSurec; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(yardimci, {QStringLiteral("ilk"), QString::number(int(kind())), hedef, QStringLiteral("Kx_1_1_"), basla});
        // A QProcess can be neither copied nor moved, so the vector holds pointers. All four are
        // started in this loop before the next one waits for any, which lets them overlap.
        surecler.push_back(std::move(p));
    }
    int eklenen = 0;
    for (auto& p : surecler) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // Each helper prints how many rows it added. Which one adds a set is left open: one may
        // report 18 and three 0, or the steps may be split among them.
        eklenen += QString::fromUtf8(p->readAllStandardOutput()).trimmed().toInt();
    }
    EXPECT_EQ(ilkKayitSayilari(), "cari 1 stok 1 depo 1 kasa 3 kat2 5 kat4 7");
    // The sum has one term per set, 18 in all. With the table counts above it checks both sides:
    // what the tables hold and what the programs believe they added.
    EXPECT_EQ(eklenen, 1 + 1 + 1 + 3 + 5 + 7);
}

// ================================================================ deletes

struct SilDurum {
    // One row of the delete table: yetki, id and hareket set the scene, cevap is the user's
    // answer, and sonuc, kart, mesaj and olay say what must follow.
    const char* ad;
    const char* yetki;  // the screen key's value
    int id;
    // Canli and Silinmis are planted before the delete is called; SorudanSonra is posted from
    // inside the question, when the card has already been found free.
    enum Hareket { Yok, Canli, Silinmis, SorudanSonra } hareket;
    int cevap;                // vn::ui::mrYes / mrNo, or mrNone: no question
    // True just when the card was deleted. Marking it old gives false, though the user said yes
    // and the card did change.
    bool sonuc;
    // Ayni means that neither the deleted flag nor the old flag is set afterwards.
    enum Kart { Ayni, Silindi, Eski } kart;
    // The text "@yetki" stands for the rights message of the card kind under test, which differs
    // by kind and so cannot be written in the table.
    const char* mesaj;        // part of the one message shown, or null
    const char* olay;         // staff log code, or null
};

// Answers questions from the scripted queue; the first question also runs a
// step, as another workstation posting a movement while the question shows.
class SoruAnindaDialogs : public vn::test::ScriptedDialogs {
public:
    // Set by a test before the call; empty means a plain scripted dialog.
    std::function<void()> adim;
    int question(vn::ui::DialogKind kind, const QString& title, const QString& text) override
    {
        // The base takes the answer from the queue first, so the step runs after the question has
        // been recorded but before the caller learns the answer.
        const int r = ScriptedDialogs::question(kind, title, text);
        // The exchange empties adim before the step runs, so a second question cannot post the
        // movement again.
        if (auto f = std::exchange(adim, nullptr))
            f();
        return r;
    }
};

// The card delete as a rule: on its context alone (no session, no dialogs),
// it tells whether a card may go and marks it deleted or old; a staff card's
// change and its log line stand together.
TEST_P(KontrolDataTest, CardDeleteRuleWorksFromItsContextAlone)
{
    struct Durum {
        const char* ad;
        TKartTuru tur;
        const char* yetki;
        int id;
        bool canliHareket;
        TKontrolKurali::TKartSilDurum durum;
        bool mesajli;  // the refusal carries the rights message
    };
    using D = TKontrolKurali::TKartSilDurum;
    // A refused right or a missing id is a state here, not a failure. HareketVar is the state that
    // leads to marking the card old instead of deleting it.
    const Durum durumlar[] = {
        {"account, free", TKartTuru::Cari, "ACIK", 1, false, D::Silinebilir, false},
        {"account, moved", TKartTuru::Cari, "ACIK", 1, true, D::HareketVar, false},
        {"account, read only", TKartTuru::Cari, "SALTOKUNUR", 1, false, D::YetkiYok, true},
        {"account, id 0", TKartTuru::Cari, "ACIK", 0, false, D::Yok, false},
        {"staff, free", TKartTuru::Personel, "ACIK", 1, false, D::Silinebilir, false},
        {"staff, moved", TKartTuru::Personel, "ACIK", 1, true, D::HareketVar, false},
        {"stock, free", TKartTuru::Stok, "ACIK", 1, false, D::Silinebilir, false},
        {"stock, read only", TKartTuru::Stok, "SALTOKUNUR", 1, false, D::YetkiYok, true},
    };
    // The context is taken while the session still stands. Once the session is removed, b is what
    // the rule calls below are given to work with.
    const TBaglam b = baglam(1);
    oturumuKaldir();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The definition of a card kind supplies its table without prefix, its key column, the key
        // of its right and its texts, so one loop body serves all three kinds.
        const TKontrolKurali::TKartSilTanim& t = TKontrolKurali::KartSilTanimi(d.tur);
        const bool stok = d.tur == TKartTuru::Stok;
        const QString tablo = QStringLiteral("Kx_1_1_") + QString::fromUtf8(t.tablo);
        execAll({"DELETE FROM " + tablo, "DELETE FROM Kx_1_1_CariHareket", "DELETE FROM Kx_1_1_userLog_sirket"});
        // Accounts and staff share ChKart and differ in CariHesapTurID, 0 for an account and 1 for
        // staff. The id is written out as 1 because the cases and the movement row refer to it.
        execAll({stok ? QStringLiteral("INSERT INTO Kx_1_1_StokKart (StokID, StokAdi) VALUES (1, 'Vida')")
                      : QStringLiteral("INSERT INTO Kx_1_1_ChKart (CariID, Unvan, CariHesapTurID) VALUES (1, 'Ayşe', %1)")
                            .arg(d.tur == TKartTuru::Personel ? 1 : 0)});
        // The card's key column has the same name in the movement table, CariID or StokID, so
        // t.anahtar serves for both.
        if (d.canliHareket)
            execAll({"INSERT INTO Kx_1_1_CariHareket (" + QString::fromUtf8(t.anahtar) + ", Silindi) VALUES (1, 0)"});
        yetkiVer(QString::fromUtf8(t.yetkiAnahtari), QString::fromLatin1(d.yetki));

        const auto durum = TKontrolKurali::KartSilDurumu(b, d.tur, d.id);
        // The result tests true even when the right is missing: the question was answered, and
        // deger and mesaj carry the refusal. A false here means that no state could be found out
        // at all.
        ASSERT_TRUE(durum) << durum.mesaj.toStdString();
        EXPECT_EQ(durum.deger, d.durum);
        EXPECT_EQ(durum.mesaj, d.mesajli ? QString::fromUtf8(t.yetkiMesaji) : QString());
        if (d.durum == D::Silinebilir) {
            EXPECT_TRUE(TKontrolKurali::KartSil(b, d.tur, d.id));
        }
        if (d.durum == D::HareketVar) {
            // The delete itself refuses a card with a live movement.
            const TSonuc sil = TKontrolKurali::KartSil(b, d.tur, d.id);
            EXPECT_EQ(sil.tur, TSonuc::Red);
            EXPECT_TRUE(sil.mesaj.contains(QStringLiteral("karta bir hareket eklendi")));
            // Marking a card old has no movement condition in its update, so it works on the very
            // card whose delete was just refused.
            EXPECT_TRUE(TKontrolKurali::KartEskiYap(b, d.tur, d.id));
        }
        const QString eski = stok ? QStringLiteral("EskiStok") : QStringLiteral("EskiCari");
        // The two counts must not both be 1. A card that was free is deleted, one with a movement
        // is old, and for a missing right or id 0 both stay 0.
        EXPECT_EQ(sayi("SELECT Count(*) FROM " + tablo + " WHERE Silindi<>0"), d.durum == D::Silinebilir ? 1 : 0);
        EXPECT_EQ(sayi("SELECT Count(*) FROM " + tablo + " WHERE " + eski + "<>0"), d.durum == D::HareketVar ? 1 : 0);
        const QStringList olaylar = sutun("SELECT olayKodu FROM Kx_1_1_userLog_sirket");
        // Both staff cases end in a change, so two codes are enough. Comparing the whole list also
        // shows that the refused delete before PERS_GIZLE left no log line of its own.
        if (d.tur == TKartTuru::Personel) {
            EXPECT_EQ(olaylar, QStringList{d.durum == D::Silinebilir ? QStringLiteral("PERS_SIL")
                                                                     : QStringLiteral("PERS_GIZLE")});
        } else {
            EXPECT_TRUE(olaylar.isEmpty());
        }
    }
    // The default dialogs are still in place here, so any window opened by a rule call would have
    // been counted.
    EXPECT_EQ(vn::test::dialogs().count(), 0);
}

// Takes the same deletes through KontrolData, with its questions and messages. Eight cases run for
// each of three card kinds, and after each the dialogs, the card's flags and the staff log are
// compared with the table.
TEST_P(KontrolDataTest, CardDeletesByRightMovementsAndAnswer)
{
    using vn::ui::mrNo;
    using vn::ui::mrNone;
    using vn::ui::mrYes;
    // In the last case no live movement exists when the delete question is asked. The user says
    // yes, the movement arrives, and the delete then finds it: the result is false, a message is
    // shown, and the card is left as it was, not marked old, since that question was never put.
    const SilDurum durumlar[] = {
        {"read only", "SALTOKUNUR", 1, SilDurum::Yok, mrNone, false, SilDurum::Ayni, "@yetki", nullptr},
        {"id 0", "ACIK", 0, SilDurum::Yok, mrNone, false, SilDurum::Ayni, nullptr, nullptr},
        {"no movement, yes", "ACIK", 1, SilDurum::Yok, mrYes, true, SilDurum::Silindi, nullptr, "PERS_SIL"},
        {"no movement, no", "ACIK", 1, SilDurum::Yok, mrNo, false, SilDurum::Ayni, nullptr, nullptr},
        {"live movement, yes", "ACIK", 1, SilDurum::Canli, mrYes, false, SilDurum::Eski, nullptr, "PERS_GIZLE"},
        {"live movement, no", "ACIK", 1, SilDurum::Canli, mrNo, false, SilDurum::Ayni, nullptr, nullptr},
        {"deleted movement only", "ACIK", 1, SilDurum::Silinmis, mrYes, true, SilDurum::Silindi, nullptr, "PERS_SIL"},
        {"movement after the question", "ACIK", 1, SilDurum::SorudanSonra, mrYes, false, SilDurum::Ayni,
         "karta bir hareket eklendi", nullptr},
    };
    SoruAnindaDialogs dlg;
    vn::ui::DialogsBackend* onceki = vn::ui::Dialogs::setBackend(&dlg);
    for (TKartTuru tur : {TKartTuru::Cari, TKartTuru::Personel, TKartTuru::Stok}) {
        const TKontrolKurali::TKartSilTanim& t = TKontrolKurali::KartSilTanimi(tur);
        const bool stok = tur == TKartTuru::Stok;
        const bool personel = tur == TKartTuru::Personel;
        const QString tablo = QStringLiteral("Kx_1_1_") + QString::fromUtf8(t.tablo);
        const QString anahtar = QString::fromUtf8(t.anahtar);
        for (const SilDurum& d : durumlar) {
            // Accounts and staff have the same table name, so the trace adds "(staff)" to tell
            // their failures apart.
            SCOPED_TRACE(std::string(t.tablo) + (personel ? " (staff): " : ": ") + d.ad);
            dlg.reset();
            execAll({"DELETE FROM " + tablo, "DELETE FROM Kx_1_1_CariHareket", "DELETE FROM Kx_1_1_userLog_sirket"});
            if (stok)
                execAll({"INSERT INTO Kx_1_1_StokKart (StokID, StokAdi) VALUES (1, 'Vida')"});
            else
                execAll({QStringLiteral("INSERT INTO Kx_1_1_ChKart (CariID, Unvan, CariHesapTurID) VALUES (1, 'Ayşe', %1)")
                             .arg(personel ? 1 : 0)});
            // The %1 stays open for Silindi: 0 makes a live movement, 1 a deleted one. arg returns
            // a new string, so the template can be filled again.
            const QString hareket = "INSERT INTO Kx_1_1_CariHareket (" + anahtar + ", Silindi) VALUES (1, %1)";
            if (d.hareket == SilDurum::Canli)
                execAll({hareket.arg(0)});
            if (d.hareket == SilDurum::Silinmis)
                execAll({hareket.arg(1)});
            // The insert goes through a second connection, as it would from another program. The
            // lambda holds hareket by reference, which is fine because the question that runs it
            // comes up within this same pass of the loop.
            if (d.hareket == SilDurum::SorudanSonra)
                dlg.adim = [&] { ASSERT_TRUE(openAnother()->exec(hareket.arg(0))); };
            yetkiVer(QString::fromUtf8(t.yetkiAnahtari), QString::fromLatin1(d.yetki));
            if (d.cevap != mrNone) {
                // A live movement changes the question itself, from deleting the card to marking
                // it old. SorudanSonra still expects the delete question, because its movement is
                // not there yet.
                const bool eski = d.hareket == SilDurum::Canli;
                dlg.answer(d.cevap, QString::fromUtf8(eski ? t.eskiSoru : t.silSoru));
            }

            const bool sonuc = stok ? KontrolData->SilStokKart(d.id)
                                    : personel ? KontrolData->SilPersonelKart(d.id) : KontrolData->SilCariKart(d.id);

            EXPECT_EQ(sonuc, d.sonuc);
            // An answer left in the queue would mean that the expected question was not asked.
            EXPECT_EQ(dlg.pendingAnswers(), 0);
            const auto sorular = dlg.calls(vn::ui::DialogKind::YesNo);
            EXPECT_EQ(sorular.size(), d.cevap == mrNone ? 0 : 1);
            for (const auto& s : sorular)
                EXPECT_EQ(s.title, QStringLiteral("DİKKAT"));
            const auto mesajlar = dlg.calls(vn::ui::DialogKind::Message);
            if (!d.mesaj) {
                EXPECT_TRUE(mesajlar.isEmpty()) << mesajlar.value(0).text.toStdString();
            } else {
                const QString beklenen = QLatin1String(d.mesaj) == QLatin1String("@yetki")
                                             ? QString::fromUtf8(t.yetkiMesaji) : QString::fromUtf8(d.mesaj);
                ASSERT_EQ(mesajlar.size(), 1);
                EXPECT_TRUE(mesajlar.first().text.contains(beklenen)) << mesajlar.first().text.toStdString();
            }
            // The column order matters to the reads by index below: 0 deleted, 1 old, 2 date, 3
            // time. Column 4 is asked for on ChKart alone, as StokKart has no Prs_IsiBirakti.
            QSqlQuery q = db().query("SELECT Silindi, " + QString::fromUtf8(stok ? "EskiStok" : "EskiCari")
                                     + ", SilmeTarih, SilmeSaat" + (stok ? QString() : QStringLiteral(", Prs_IsiBirakti"))
                                     + " FROM " + tablo);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toBool(), d.kart == SilDurum::Silindi);
            EXPECT_EQ(q.value(1).toBool(), d.kart == SilDurum::Eski);
            if (d.kart == SilDurum::Silindi) {
                EXPECT_EQ(q.value(2).toDateTime().date(), QDate::currentDate());
                // The time is stored as text in the form 14:07:09, so 8 characters. The clock
                // gives its value, so the length is checked here and an exact time in the SQL test
                // below.
                EXPECT_EQ(q.value(3).toString().size(), 8) << q.value(3).toString().toStdString();
            }
            if (!stok) {
                // Staff and accounts are marked old in the same table, but this flag belongs to
                // staff: an account that becomes old must keep it at 0.
                EXPECT_EQ(q.value(4).toBool(), personel && d.kart == SilDurum::Eski) << "Prs_IsiBirakti";
            }
            const QStringList olaylar = sutun("SELECT olayKodu FROM Kx_1_1_userLog_sirket");
            // The olay column of the table holds for staff. Accounts and stock cards run the same
            // cases and must leave the log empty.
            if (personel && d.olay) {
                ASSERT_EQ(olaylar, QStringList{QString::fromLatin1(d.olay)});
                QSqlQuery l = db().query("SELECT userID, Aciklama, TabloAdi, TabloKayitID FROM Kx_1_1_userLog_sirket");
                ASSERT_TRUE(l.next());
                EXPECT_EQ(l.value(0).toInt(), 1);
                EXPECT_EQ(l.value(1).toString(), QLatin1String(d.olay) == QLatin1String("PERS_SIL")
                                                      ? QStringLiteral("1 Personel SİLİNDİ")
                                                      : QStringLiteral("1 Personel Kapatıldı"));
                // The log names the table without its prefix and with a small c, and the
                // comparison is exact.
                EXPECT_EQ(l.value(2).toString(), QStringLiteral("chKart"));
                EXPECT_EQ(l.value(3).toInt(), 1);
            } else {
                EXPECT_TRUE(olaylar.isEmpty()) << olaylar.join(u',').toStdString();
            }
        }
    }
    vn::ui::Dialogs::setBackend(onceki);
}

// The account delete refuses an id below 1 before it asks for the right;
// staff and stock ask first.
TEST_P(KontrolDataTest, ReadOnlyUserWithIdZero)
{
    for (TKartTuru tur : {TKartTuru::Cari, TKartTuru::Personel, TKartTuru::Stok}) {
        const TKontrolKurali::TKartSilTanim& t = TKontrolKurali::KartSilTanimi(tur);
        vn::test::dialogs().reset();
        yetkiVer(QString::fromUtf8(t.yetkiAnahtari), QStringLiteral("SALTOKUNUR"));
        const bool sonuc = tur == TKartTuru::Stok       ? KontrolData->SilStokKart(0)
                           : tur == TKartTuru::Personel ? KontrolData->SilPersonelKart(0)
                                                        : KontrolData->SilCariKart(0);
        // All three refuse, so the result cannot show which check came first. The dialog count
        // can: 1 is the rights message, 0 means that the id ended the call before the right was
        // looked at.
        EXPECT_FALSE(sonuc);
        EXPECT_EQ(vn::test::dialogs().count(), tur == TKartTuru::Cari ? 0 : 1) << t.tablo;
    }
}

// Each case fills the movement table anew and asks about cash desk 7, where true means that it may
// be deleted.
TEST_P(KontrolDataTest, CashBankMayBeDeletedWithoutLiveMovements)
{
    struct Durum {
        const char* hareketler;  // (KasaBankaID, Silindi) rows
        bool sonuc;
    };
    // In the third case the live movement belongs to desk 8, so 7 stays free. In the fourth, one
    // live row is enough to block 7, whatever deleted rows stand beside it.
    const Durum durumlar[] = {
        {"", true},
        {"(7, 1)", true},
        {"(7, 1), (8, 0)", true},
        {"(7, 1), (7, 0)", false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.hareketler);
        execAll({"DELETE FROM Kx_1_1_CariHareket"});
        // VALUES with nothing after it is not valid SQL, so a case without rows leaves the table
        // empty.
        if (*d.hareketler)
            execAll({QStringLiteral("INSERT INTO Kx_1_1_CariHareket (KasaBankaID, Silindi) VALUES ") +
                     QLatin1String(d.hareketler)});
        EXPECT_EQ(KontrolData->KasaSilmeKontrol(7), d.sonuc);
    }
}

// The deleted warehouse is inserted between the two live ones, so the list has to skip an id in
// the middle and still keep the order.
TEST_P(KontrolDataTest, WarehouseListHasTheLiveOnesInIdOrder)
{
    // Separate inserts, one after the other, give the ids in the order written, which the expected
    // list relies on.
    execAll({"INSERT INTO Kx_1_1_DepoTanim (DepoAdi, VarSayilan, Silindi) VALUES ('MERKEZ DEPO', 1, 0)",
             "INSERT INTO Kx_1_1_DepoTanim (DepoAdi, Silindi) VALUES ('Eski Depo', 1)",
             "INSERT INTO Kx_1_1_DepoTanim (DepoAdi, Silindi) VALUES ('Şube Depo', 0)"});
    vn::db::Dataset depo;
    ASSERT_TRUE(KontrolData->fnkAcDepoListele(depo));
    QStringList adlar;
    for (depo.first(); !depo.eof(); depo.next())
        adlar << depo.field(QStringLiteral("DepoAdi")).asString();
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("MERKEZ DEPO"), QStringLiteral("Şube Depo")}));
    // findField gives null for a missing column, so this checks that the id comes along with the
    // name.
    EXPECT_NE(depo.findField(QStringLiteral("DepoID")), nullptr);
}

// ================================================================ combos

TEST_P(KontrolDataTest, CombosFindCardsAsTheUserTypes)
{
    // The rows differ in what should let them in or keep them out. Cem is deleted, Deniz and Ece
    // are staff, and Ece is also a retail card. Among the stock cards 3 and 4 are deleted, and 2
    // and 4 have StokTurKodu 1, which the service list asks for. The doubled quote is SQL's way to
    // write the one in O'Brien.
    execAll({"INSERT INTO Kx_1_1_ChKart (CariID, Unvan, CariHesapTurID, PerakendeCari, Silindi) VALUES "
             "(1, 'Ali Çağrı Işık', 0, 0, 0), (2, 'Bora O''Brien \"Tic\"', 0, 0, 0), (3, 'Cem Çağrı Silinmiş', 0, 0, 1), "
             "(4, 'Deniz Çağrı Şükrü', 1, 0, 0), (5, 'Ece Çağrı Kasiyer', 1, 1, 0)",
             "INSERT INTO Kx_1_1_StokKart (StokID, StokAdi, StokTurKodu, Silindi) VALUES "
             "(1, 'Adaptör Ğ', 0, 0), (2, 'Bakım Hizmeti Ğ', 1, 0), (3, 'Cihaz Ğ', 0, 1), (4, 'Danışmanlık Ğ', 1, 1)"});
    // Picks the function to call. Ara is the one that gets no search text as an argument; it has
    // the combo's own edit text to go by.
    enum Islev { Cari, Ara, Stok, GelGid };
    struct Durum {
        const char* ad;
        Islev islev;
        TCariListTipi liste;
        const char* alan;
        DataType alanTuru;
        const char* donus;
        const char* aranan;
        // Doubles as the limit on rows fetched: with 2, the search for "Çağrı" stops after Ali and
        // Cem, though four cards match.
        int satir;  // the combo's drop-down rows
        QStringList ogeler;
        // The donus column of the first row found, or 0 when there is none.
        QVariant sonuc;
    };
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    const QString bulunamadi = QStringLiteral("Bulunamadı!");
    // Rows come sorted by the searched column. "Çağrı" among all cards meets Ali first, so the
    // result is 1; among staff it meets Deniz, so 4. In the integer cases "4" finds card 4 and
    // returns its Unvan, while "4x" is no number and finds nothing. Without text both lists are
    // still filled, but the account function returns 0 and the service one its first id, 2.
    const Durum durumlar[] = {
        {"all cards", Cari, CLTTumu, "Unvan", DataType::String, "CariID", "Çağrı", 8,
         {s("Ali Çağrı Işık"), s("Deniz Çağrı Şükrü"), s("Ece Çağrı Kasiyer")}, 1},
        {"accounts", Cari, CLTCari, "Unvan", DataType::String, "CariID", "Çağrı", 8, {s("Ali Çağrı Işık")}, 1},
        {"staff", Cari, CLTPersonel, "Unvan", DataType::String, "CariID", "Çağrı", 8,
         {s("Deniz Çağrı Şükrü"), s("Ece Çağrı Kasiyer")}, 4},
        {"quotes typed", Cari, CLTTumu, "Unvan", DataType::String, "CariID", "O'Brien \"T", 8,
         {s("Bora O'Brien \"Tic\"")}, 2},
        {"nothing found", Cari, CLTTumu, "Unvan", DataType::String, "CariID", "Zeynep", 8, {bulunamadi}, 0},
        {"no text: list, no result", Cari, CLTCari, "Unvan", DataType::String, "CariID", "", 8,
         {s("Ali Çağrı Işık"), s("Bora O'Brien \"Tic\"")}, 0},
        {"integer field", Cari, CLTTumu, "CariID", DataType::Integer, "Unvan", "4", 8, {s("4")}, s("Deniz Çağrı Şükrü")},
        {"integer field, no number", Cari, CLTTumu, "CariID", DataType::Integer, "CariID", "4x", 8, {bulunamadi}, 0},
        {"column name refused", Cari, CLTTumu, "Unvan;--", DataType::String, "CariID", "Ali", 8, {bulunamadi}, 0},
        {"type-ahead marks deleted cards", Ara, CLTTumu, "Unvan", DataType::String, "CariID", "Çağrı", 8,
         {s("Ali Çağrı Işık"), s("[SİLİNDİ] Cem Çağrı Silinmiş"), s("Deniz Çağrı Şükrü"), s("Ece Çağrı Kasiyer")}, 1},
        {"drop-down rows limit", Ara, CLTTumu, "Unvan", DataType::String, "CariID", "Çağrı", 2,
         {s("Ali Çağrı Işık"), s("[SİLİNDİ] Cem Çağrı Silinmiş")}, 1},
        {"type-ahead, nothing", Ara, CLTTumu, "Unvan", DataType::String, "CariID", "Zeynep", 8, {bulunamadi}, 0},
        {"stock cards", Stok, CLTTumu, "StokAdi", DataType::String, "StokID", "Ğ", 8,
         {s("Adaptör Ğ"), s("Bakım Hizmeti Ğ")}, 1},
        {"service cards", GelGid, CLTTumu, "StokAdi", DataType::String, "StokID", "Ğ", 8, {s("Bakım Hizmeti Ğ")}, 2},
        {"service cards, no text", GelGid, CLTTumu, "StokAdi", DataType::String, "StokID", "", 8,
         {s("Bakım Hizmeti Ğ")}, 2},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QComboBox combo;
        // setEditText and editTextChanged need a combo with an edit line.
        combo.setEditable(true);
        combo.setMaxVisibleItems(d.satir);
        combo.addItem(QStringLiteral("eski öğe"));
        // Comes after addItem, because the first item put into an empty combo becomes current and
        // would overwrite the typed text. The old item itself must be gone from the list
        // afterwards.
        combo.setEditText(s(d.aranan));
        int degisti = 0;
        // Connected after the text is set, so the counter sees just the changes made by the
        // function under test.
        QObject::connect(&combo, &QComboBox::editTextChanged, [&] { ++degisti; });
        const QString alan = s(d.alan), donus = s(d.donus), aranan = s(d.aranan);
        QVariant sonuc;
        switch (d.islev) {
        case Cari:
            sonuc = KontrolData->fnkComboBoxCariKart(&combo, alan, d.liste, d.alanTuru, donus, aranan);
            break;
        case Ara:
            sonuc = KontrolData->fnkAraCariCombo(&combo, alan, d.alanTuru, donus);
            break;
        case Stok:
            sonuc = KontrolData->fnkComboBoxStokKart(&combo, alan, d.alanTuru, donus, aranan);
            break;
        case GelGid:
            sonuc = KontrolData->fnkComboBoxGelGidKart(&combo, alan, d.alanTuru, donus, aranan);
            break;
        }
        QStringList ogeler;
        for (int i = 0; i < combo.count(); ++i)
            ogeler << combo.itemText(i);
        EXPECT_EQ(ogeler, d.ogeler);
        // Compared as text, since an id may come back from the drivers in different integer types.
        EXPECT_EQ(sonuc.toString(), d.sonuc.toString());
        // Refilling a combo normally moves its edit text to the first item. The functions have to
        // prevent that, or put the text back, while the user is still typing.
        EXPECT_EQ(combo.currentText(), aranan) << "the typed text stays";
        // No signal may escape either; a handler that starts a search on each change would
        // otherwise be set off by the search itself.
        EXPECT_EQ(degisti, 0);
    }
}

// The TEST_P bodies above run when the suite is instantiated with its parameters, so the name here
// has to match the class.
VN_DB_TEST_SUITE(KontrolDataTest);

// ================================================================ SQL texts

TEST(KontrolDataSqlTest, SqlServerTexts)
{
    const QString p = QStringLiteral("Kx_1_1_");
    // Sends a builder's text through the translation for SQL Server. Rows that leave it out check
    // the text a builder gives directly for the engine named in the call.
    const auto ms = [](const QString& sql) { return TFonkDB::MSSQLSorgu(sql, VT_MSSQL); };
    struct Durum {
        QString ad, metin, beklenen;
    };
    // A fixed moment with one-digit day, month, minute and second, so a missing leading zero would
    // show.
    const QDateTime an(QDate(2024, 3, 5), QTime(14, 7, 9));
    const TKontrolKurali::Sorgu sil = TKontrolKurali::KartSilSQL(TKartTuru::Personel, p, 5, an);
    // UPDLOCK and HOLDLOCK keep what the test read locked until the transaction ends, so a second
    // program waits at its own test; the local text has no such hints. The staff delete carries
    // its movement check as NOT EXISTS, which puts check and change into one statement. A field
    // type that is neither text nor integer, as Float in the last row, drops the search condition
    // and lists the first cards.
    const Durum durumlar[] = {
        {"default account test", ms(TKontrolKurali::IlkKayitTestSQL(TKontrolKurali::IlkKayitSetleri(p).at(0), VT_MSSQL)),
         "Select Top 1 CariID from Kx_1_1_ChKart WITH (UPDLOCK, HOLDLOCK, ROWLOCK) Where Silindi=0"},
        {"default warehouse insert", ms(TKontrolKurali::IlkKayitEkleSQL(TKontrolKurali::IlkKayitSetleri(p).at(2))),
         "INSERT INTO Kx_1_1_DepoTanim (DepoAdi, VarSayilan) VALUES (?, ?)"},
        {"cash kind test", ms(TKontrolKurali::IlkKayitTestSQL(TKontrolKurali::KasaBankaSetleri(p).at(1), VT_MSSQL)),
         "Select Top 1 KasaBankaID from Kx_1_1_KasaBankaTanim WITH (UPDLOCK, HOLDLOCK, ROWLOCK) Where KasaBankaTuru=1"},
        {"category test, local engine", TKontrolKurali::IlkKayitTestSQL(TKontrolKurali::HesapTuruSetleri().at(1), VT_ACCESS),
         "Select Top 1 KatID from Kategoriler Where KatTurID=4"},
        {"staff delete", ms(sil.sql),
         "UPDATE Kx_1_1_ChKart SET Silindi=1, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where CariID=:ID and NOT "
         "EXISTS (Select CariHareketID from Kx_1_1_CariHareket Where Kx_1_1_CariHareket.Silindi=0 and "
         "Kx_1_1_CariHareket.CariID=:HareketID)"},
        {"stock marked old", ms(TKontrolKurali::KartEskiSQL(TKartTuru::Stok, p, 5).sql),
         "UPDATE Kx_1_1_StokKart SET EskiStok=1 Where StokID=:ID"},
        {"staff marked old", ms(TKontrolKurali::KartEskiSQL(TKartTuru::Personel, p, 5).sql),
         "UPDATE Kx_1_1_ChKart SET EskiCari=1,Prs_IsiBirakti=1 Where CariID=:ID"},
        {"stock movement test", ms(TKontrolKurali::HareketVarSQL(TKartTuru::Stok, p, 5).sql),
         "Select Top 1 CariHareketID from Kx_1_1_CariHareket Where Silindi=0 and StokID=:ID"},
        {"cash movement test", ms(TKontrolKurali::KasaHareketSQL(p, 5).sql),
         "Select Top 1 CariHareketID From Kx_1_1_CariHareket Where Silindi<>1 and KasaBankaID=:KasaBankaID"},
        {"warehouses, SQL Server", TKontrolKurali::DepoListeSQL(VT_MSSQL, p), "EXEC Nvs_Kx_1_1_SP_DepoListele "},
        {"warehouses, MySQL", TKontrolKurali::DepoListeSQL(VT_MYSQL, p),
         "Select * from Kx_1_1_DepoTanim where Silindi=False Order by DepoID"},
        {"account combo", ms(TKontrolKurali::ComboSQL(TKontrolKurali::TComboTuru::Cari, p, CLTCari, "Unvan",
                                                    DataType::String, "CariID", "a", 8).sql),
         "Select Top 8 CariID, Unvan, Silindi from Kx_1_1_ChKart Where Unvan LIKE :Ara ESCAPE '!'  and Silindi<>1 and "
         "PerakendeCari<>1 and CariHesapTurID=0 Order by Unvan"},
        {"service-card combo, integer", ms(TKontrolKurali::ComboSQL(TKontrolKurali::TComboTuru::GelGid, p, CLTTumu,
                                                                  "StokID", DataType::Integer, "StokAdi", "12", 15).sql),
         "Select Top 15 StokAdi, StokID from Kx_1_1_StokKart Where StokID=:Ara and StokTurKodu=1 and Silindi<>1 Order "
         "by StokID"},
        {"type-ahead, other field type", ms(TKontrolKurali::ComboSQL(TKontrolKurali::TComboTuru::CariAra, p, CLTTumu,
                                                                   "Unvan", DataType::Float, "CariID", "x", 10).sql),
         "Select Top 10 CariID, Unvan, Silindi from Kx_1_1_ChKart Order by Unvan"},
    };
    // Whole texts are compared, spaces included: the procedure call ends in one, and the account
    // combo has two before its "and".
    for (const Durum& d : durumlar)
        EXPECT_EQ(d.metin, d.beklenen) << d.ad.toStdString();
    // One moment is split over two parameters, the date and the time as text, looked up by name
    // without the colon.
    EXPECT_EQ(sil.param(QStringLiteral("SilmeTarih")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(sil.param(QStringLiteral("SilmeSaat")).toString(), QStringLiteral("14:07:09"));
    // A column name cannot be bound as a parameter the way the :Ara value is, so it becomes part
    // of the text. The builder therefore gives an empty text when the return column is not a plain
    // name.
    EXPECT_EQ(TKontrolKurali::ComboSQL(TKontrolKurali::TComboTuru::Cari, p, CLTCari, "Unvan", DataType::String,
                                     "CariID; DROP TABLE x", "a", 8)
                  .sql,
              QString());
}

}  // namespace
