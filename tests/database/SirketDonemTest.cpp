// Companies and periods on a built schema, on the local engine and MariaDB:
// the company window opened from the menu, the company editor with the
// schema build of the engine's kind, and the rules behind them.
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/ui/ResimYardimci.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmSirketDonemIslem.h"
#include "database/FrmSirketEkleDuzelt.h"
#include "database/GirisKurali.h"
#include "common/SchemaBuild.h"
#include "database/VeriTabaniKurulum.h"
#include "database/YonetimKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "VeriIzleri.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using vn::database::SchemaBuild;
using vn::ui::ModalRunner;

// Fixture that runs the window tests through the modal loop. Each modal window is driven by a
// script registered under its class name before it opens, so tests nest scripts in the order the
// windows appear: company window, company editor, setup window. SetUp leaves a main account active
// on company 1, period 1. The windows live in global pointers that outlast a test, so TearDown has
// to clear them.
class SirketDonemTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // ASSERT in the base SetUp ends that function alone. Without this check the lines below
        // would run on a connection that was skipped or failed to open.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().ProgramDizini = tempPath() + u'/';
        // The local form builds the test's own data file.
        Klasor().VeriDizini = QFileInfo(params().path).absolutePath();
        // The path of the test's database is split into folder and file name, because the program
        // keeps the two apart. Both halves must come from the same path, or the local setup window
        // would build another file.
        ProgramBilgi().VeriDosyaAdi = QFileInfo(params().path).fileName();
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap) VALUES ('admin', ?, 1)"),
                              {SifreHashle(QStringLiteral("Yonetici.1"))}));
        admin = db().lastInsertId().toInt();
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES ('ali', ?)"),
                              {SifreHashle(QStringLiteral("Ali.123"))}));
        ali = db().lastInsertId().toInt();
        // The user is made active before the company and period, and the prefix comes from that
        // second call. VeriTabaniKur comes last, with session, folders and prefix already set.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(admin));
        Oturum().TabloOnEki = AktifOturum->fnkBulAktifSirketDonem(1, 1).deger;
        VeriTabaniKur();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp as well, so every step here
        // must work when nothing was opened; deleting a null pointer does nothing. Scripts go
        // first because the setup script holds a pointer to this fixture.
        for (const char* s : {"TFrmSirketDonemIslem", "TFrmSirketEkleDuzelt", "TFSetupLocalM", "TFSetupLocalMAccess"})
            ModalRunner::removeScript(QString::fromLatin1(s));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarKullaniciIslemleri"));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarSirketDonemIslem"));
        TResimYardimci::ResimDosyasiSec = nullptr;
        delete FrmSirketEkleDuzelt;
        FrmSirketEkleDuzelt = nullptr;
        delete FrmSirketDonemIslem;
        FrmSirketDonemIslem = nullptr;
        delete FSetupLocalM;
        FSetupLocalM = nullptr;
        delete FSetupLocalMAccess;
        FSetupLocalMAccess = nullptr;
        // Comes after the windows are gone and before the base class takes down the database.
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    int sayi(const QString& sql, const QVariantList& d = {}) { return db().scalar(sql, d).toInt(); }
    // Returns the new row's ID. A failed insert is recorded as a test failure and gives 0, but the
    // test goes on, so later failures may only be consequences of this one.
    int ekle(const QString& sql, const QVariantList& d)
    {
        if (!db().exec(sql, d)) {
            ADD_FAILURE() << db().lastError().toStdString();
            return 0;
        }
        return db().lastInsertId().toInt();
    }
    int sirket(const QString& unvan, bool silindi = false)
    {
        return ekle(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Silindi) VALUES (?, ?)"), {unvan, silindi ? 1 : 0});
    }
    // Silindi is left to the column's default. The period test counts rows with Silindi=0 at its
    // end and so relies on that default being 0.
    int donem(int sirketID, const QString& kod)
    {
        return ekle(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, ?)"), {sirketID, kod});
    }
    // Snapshot for "nothing changed" checks: one line per row, columns joined by '|', companies
    // first and then periods. Ordering by ID keeps two snapshots comparable. NULL and an empty
    // text look the same in it.
    QStringList tablolar()
    {
        return vn::database::test::satirGoruntusu(
            db(), {"SELECT SirketID, SirketUnvan, LogoBuyuk, VarSayilan, Silindi FROM SirketKarti ORDER BY 1",
                   "SELECT DonemID, BagliSirketID, DonemKodu, Silindi FROM CalismaYili ORDER BY 1"});
    }

    // The window as the menu opens it.
    void ac(const std::function<void(TFrmSirketDonemIslem&)>& adimlar)
    {
        // The cast is unchecked, so the registered name and the type must agree. The steps are
        // copied into the script. An ASSERT inside them ends the steps but not the test, which
        // continues after ac() returns.
        ModalRunner::script(QStringLiteral("TFrmSirketDonemIslem"), [adimlar](vn::ui::Form& f) {
            adimlar(static_cast<TFrmSirketDonemIslem&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        MenuKomutlari::Calistir(QStringLiteral("mAyarSirketDonemIslem"));
    }
    // The unattended scan of the setup window of the engine's kind.
    void kurulumBetigi()
    {
        const QString ad = isLocal() ? QStringLiteral("TFSetupLocalMAccess") : QStringLiteral("TFSetupLocalM");
        ModalRunner::script(ad, [this](vn::ui::Form& f) {
            ++taramalar;
            static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
            return static_cast<int>(vn::ui::mrOk);
        });
    }
    // Moves the dataset's current row, which is the row the window's handlers act on. As ASSERT
    // leaves just this helper, a failed locate is reported while the caller carries on with the
    // old row.
    static void sirketSec(TFrmSirketDonemIslem& w, int sirketID)
    {
        ASSERT_TRUE(w.ADOAktifSirket->locate(QStringLiteral("SirketID"), sirketID));
    }
    static void donemSec(TFrmSirketDonemIslem& w, int donemID)
    {
        ASSERT_TRUE(w.AdoCalismaYili->locate(QStringLiteral("DonemID"), donemID));
    }

    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }

    int admin = 0;
    int ali = 0;
    int taramalar = 0;
};

TEST_P(SirketDonemTest, CompanyRulesOnNamesAndPeriods)
{
    // The rules work from their context alone.
    oturumuKaldir();
    // One character over the limit of 225. The other cases also sit at the edges: 4 and 5
    // characters for the name, 2, 3 and 21 for the period.
    const QString uzun(226, u'a');
    struct Durum {
        QString unvan;
        QString donem;
        QString mesaj;  // empty: stored
    };
    // "  Abcd  " has 8 characters but is refused like "Abcd", so the length is taken after
    // trimming. The last case shows that the editor's own prompt text passes as a name.
    const Durum durumlar[] = {
        {QStringLiteral("Abcd"), QStringLiteral("2021"), QStringLiteral("Şirket adı en az 5 karakter olmalı.")},
        {QStringLiteral("  Abcd  "), QStringLiteral("2021"), QStringLiteral("Şirket adı en az 5 karakter olmalı.")},
        {uzun, QStringLiteral("2021"), QStringLiteral("Şirket adı en fazla 225 karakter olabilir.")},
        {QStringLiteral("Abcde"), QStringLiteral("20"), QStringLiteral("Şirket adı en az 3 karakter olmalı. örn. 2021 gibi")},
        {QStringLiteral("Abcde"), QString(21, u'2'), QStringLiteral("Dönem adı en fazla 20 karakter olabilir.")},
        {QStringLiteral("Abcde"), QStringLiteral("202"), QString()},
        {QStringLiteral("ŞİRKET ADI GİRİN"), QStringLiteral("2021"), QString()},
    };
    for (const Durum& d : durumlar) {
        // Counted anew for each case, since the accepted ones add a period. A refusal must leave
        // the count as it was; a success adds exactly one, tied to the company made in the same
        // call.
        const int once = sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili"));
        const TSirketEkleSonucu s = SirketEkle(baglam(admin), d.unvan, QStringLiteral("Adres"), d.donem);
        EXPECT_EQ(s.mesaj, d.mesaj) << d.unvan.toStdString();
        EXPECT_EQ(s.tamam(), d.mesaj.isEmpty());
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili")), once + (s.tamam() ? 1 : 0));
        if (s.tamam()) {
            EXPECT_EQ(sayi(QStringLiteral("SELECT BagliSirketID FROM CalismaYili WHERE DonemID=?"), {s.DonemID}), s.SirketID);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT SirketUnvan FROM SirketKarti WHERE SirketID=?"), {s.SirketID}).toString(),
                      d.unvan.trimmed());
        }
    }
    // Not a main account: nothing.
    const QStringList once = tablolar();
    // A second period, added next to the companies stored above, keeps the "at least two" rules
    // from being the reason for a refusal. The snapshot is taken after it, so it shows just what
    // the refused calls might change.
    const int d2 = donem(1, QStringLiteral("2021"));
    const QStringList ikiDonem = tablolar();
    EXPECT_EQ(SirketEkle(baglam(ali), QStringLiteral("Yeni Şirket"), {}, QStringLiteral("2021")).mesaj, SirketKilitMesaji());
    EXPECT_EQ(SirketSil(baglam(ali), 1).mesaj, SirketKilitMesaji());
    EXPECT_EQ(DonemSil(baglam(ali), d2).mesaj, SirketKilitMesaji());
    EXPECT_EQ(DonemAdiDegistir(baglam(ali), d2, QStringLiteral("2099")).mesaj, SirketKilitMesaji());
    EXPECT_EQ(tablolar(), ikiDonem);
    Q_UNUSED(once);
}

// "ŞİRKET EKLE": the company and its period, then every table under the new
// prefix on both engines, the program's prefix unchanged, the company offered
// at login; the company window's list and the main window's rows follow.
TEST_P(SirketDonemTest, NewCompanyGetsItsTablesAndTheLoginOffersIt)
{
    // Registered before the company window opens, because the build starts from inside the editor,
    // two modal windows deep.
    kurulumBetigi();
    // A copy of the trace so far. Further down mid(izler.size()) skips these lines, so the count
    // covers only what this test added.
    const QStringList izler = ProgramBilgi().mmInfo;
    ac([&](TFrmSirketDonemIslem& w) {
        EXPECT_EQ(w.ADOAktifSirket->recordCount(), 1);
        EXPECT_TRUE(w.BTNYeniSirket->isEnabled());
        EXPECT_TRUE(w.BTNDonemEkle->isEnabled());
        ModalRunner::script(QStringLiteral("TFrmSirketEkleDuzelt"), [&](vn::ui::Form& f) {
            auto& e = static_cast<TFrmSirketEkleDuzelt&>(f);
            EXPECT_EQ(e.EdtSirketUnvan->text(), QStringLiteral("ŞİRKET ADI GİRİN"));
            EXPECT_EQ(e.EdtDonem->text(), QStringLiteral("2020"));
            e.EdtSirketUnvan->selectAll();
            // The selected prompt text is replaced by "Abcd", 4 characters and refused. The editor
            // keeps the text, so typing "e" afterwards makes "Abcde", which at 5 characters is
            // just long enough.
            vn::test::typeText(e.EdtSirketUnvan, QStringLiteral("Abcd"));
            e.BTNSirketEkleClick();
            EXPECT_EQ(dialogs().last().text, QStringLiteral("Şirket adı en az 5 karakter olmalı."));
            vn::test::typeText(e.EdtSirketUnvan, QStringLiteral("e"));
            e.EdtDonem->setText(QStringLiteral("2022"));
            e.BTNSirketEkleClick();
            return static_cast<int>(vn::ui::mrNone);
        });
        w.BTNYeniSirketClick();
        // One new company means one scan of the setup window, finished by the time the click
        // handler returns.
        EXPECT_EQ(taramalar, 1);
        EXPECT_EQ(dialogs().last().text,
                  QStringLiteral("Yeni Şirket Başarıyla oluşturuldu\rKURULUM AYARLARINI DENETLE meyi unutmayın."));
        // The list holds the new company, current.
        EXPECT_EQ(w.ADOAktifSirket->recordCount(), 2);
        EXPECT_EQ(w.ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString(), QStringLiteral("Abcde"));
        EXPECT_EQ(w.AdoCalismaYili->recordCount(), 1);
        EXPECT_EQ(w.AdoCalismaYili->field(QStringLiteral("DonemKodu")).asString(), QStringLiteral("2022"));
    });
    // The editor is closed but still exists until TearDown, so the IDs it stored can be read here.
    // Company 1 was there before, hence a new ID must be above 1.
    const int yeni = FrmSirketEkleDuzelt->EklenenSirketID;
    const int yeniDonem = FrmSirketEkleDuzelt->EklenenDonemID;
    ASSERT_GT(yeni, 1);
    EXPECT_EQ(ProgramBilgi().mmInfo.mid(izler.size()).count(QStringLiteral("TFrmSirketEkleDuzelt Form Create")), 1);
    // The build works under the new company's prefix without switching the session to it;
    // otherwise the open program would start using the new company's tables.
    EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_1_1_"));
    const QString onEk = SchemaBuild::tabloOnEki(yeni, yeniDonem);
    // Makes the connection forget what it knows of the schema, so hasTable answers for the tables
    // just built.
    db().invalidateMetadata();
    int tablo = 0;
    for (const auto& t : (isLocal() ? FSetupLocalMAccess : FSetupLocalM)->katalog().tables())
        if (!t.root) {
            ++tablo;
            EXPECT_TRUE(db().hasTable(onEk + t.name)) << (onEk + t.name).toStdString();
        }
    // Guards the loop above, which would pass without checking anything if the catalog were empty
    // or held root tables alone.
    EXPECT_GT(tablo, 10);
    // The login offers it and takes a main account into it.
    FrmGirisPanel = vn::ui::Form::create<TFrmGirisPanel>();
    FrmGirisPanel->BTNAcSirketClick();
    QStringList adlar;
    for (int i = 0; i < FrmGirisPanel->LBSirketSec->count(); ++i)
        adlar << FrmGirisPanel->LBSirketSec->itemText(i);
    // Deleted here because TearDown does not cover the login window. The names were copied out
    // first.
    delete FrmGirisPanel;
    FrmGirisPanel = nullptr;
    EXPECT_TRUE(adlar.contains(QStringLiteral("Abcde")));
    EXPECT_EQ(GirisDenetle(baglam(), {QStringLiteral("admin"), QStringLiteral("Yonetici.1"), yeni, yeniDonem, yeni}).tur,
              TSonuc::Tamam);
}

TEST_P(SirketDonemTest, FailedBuildIsToldWithItsCount)
{
    // A setup window whose every statement fails.
    TFSetupLocalM* kurulum = isLocal() ? FormGetir(FSetupLocalMAccess) : FormGetir(FSetupLocalM);
    kurulum->KomutYurutucu = [](const QString&, QString* hata) {
        *hata = QStringLiteral("yer yok");
        return false;
    };
    kurulumBetigi();
    ModalRunner::script(QStringLiteral("TFrmSirketEkleDuzelt"), [](vn::ui::Form& f) {
        // The editor is left at its defaults, "ŞİRKET ADI GİRİN" and "2020". Both satisfy the
        // rules, so the company is stored and the failure comes from the table build alone.
        static_cast<TFrmSirketEkleDuzelt&>(f).BTNSirketEkleClick();
        return static_cast<int>(vn::ui::mrNone);
    });
    ac([&](TFrmSirketDonemIslem& w) { w.BTNYeniSirketClick(); });
    // Must hold before the message is compared, since the expected text is made with this count.
    ASSERT_GT(kurulum->report().failed, 0);
    const QString mesaj = dialogs().last().text;
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Yeni Şirket kaydedildi, ancak tabloları kurulurken %1 komut hatalı oldu.")
                                     .arg(kurulum->report().failed)))
        << mesaj.toStdString();
    EXPECT_FALSE(dialogs().shown(QStringLiteral("Başarıyla")));
}

TEST_P(SirketDonemTest, DeletingCompaniesNeedsTwo)
{
    // With this row the table holds two companies but one live one, which shows that deleted
    // companies do not count towards the two.
    sirket(QStringLiteral("Silinmiş AŞ"), true);
    ac([&](TFrmSirketDonemIslem& w) {
        // One live company: refused before any question.
        w.BTNSilClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Silme İşlemi için En Az 2 Şirket Olmalı"));
    });
    const int ikinci = sirket(QStringLiteral("İkinci Ltd"));
    ac([&](TFrmSirketDonemIslem& w) {
        EXPECT_EQ(w.ADOAktifSirket->recordCount(), 2);
        sirketSec(w, ikinci);
        // Two questions are asked in turn. Yes to the first and no to the second must still delete
        // nothing; the next round answers yes to both.
        dialogs().answerYes(QStringLiteral("Şirketi silmek istiyor musunuz."));
        dialogs().answerNo(QStringLiteral("SİLİNEN ŞİRKETİN VERİLERİNE ULAŞAMAZSINIZ."));
        w.BTNSilClick();
        EXPECT_EQ(w.ADOAktifSirket->recordCount(), 2);
        dialogs().answerYes();
        dialogs().answerYes();
        w.BTNSilClick();
        EXPECT_EQ(w.ADOAktifSirket->recordCount(), 1);
    });
    // Deleting marks the row and keeps it. That leaves one live company, so the rule called
    // directly, without the window, refuses again.
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM SirketKarti WHERE SirketID=?"), {ikinci}), 1);
    EXPECT_EQ(SirketSil(baglam(admin), 1).mesaj, QStringLiteral("Silme İşlemi için En Az 2 Şirket Olmalı"));
}

TEST_P(SirketDonemTest, PeriodsAreDeletedAndRenamedWithBoundValues)
{
    ac([&](TFrmSirketDonemIslem& w) {
        // One period: nothing is asked, nothing changes.
        w.PCSirket->setCurrentPage(w.TabCalismaDonemleri);
        ASSERT_EQ(w.AdoCalismaYili->recordCount(), 1);
        w.BTNDonemSilClick();
        EXPECT_EQ(dialogs().count(), 0);
    });
    // Added between two openings, so the second window reads 1 + 2 = 3 periods when it opens.
    const int d2 = donem(1, QStringLiteral("2021"));
    const int d3 = donem(1, QStringLiteral("2022"));
    ac([&](TFrmSirketDonemIslem& w) {
        w.PCSirket->setCurrentPage(w.TabCalismaDonemleri);
        ASSERT_EQ(w.AdoCalismaYili->recordCount(), 3);
        EXPECT_EQ(w.AdoCalismaYili->field(QStringLiteral("DonemKodu")).asString(), QStringLiteral("2020"));
        donemSec(w, d3);
        dialogs().answerNo(QStringLiteral("DEVAM ETMEK İSTİYOR MUSUNUZ?"));
        w.BTNDonemSilClick();
        EXPECT_EQ(w.AdoCalismaYili->recordCount(), 3);
        // The row is picked again before each step, so the result does not depend on where the
        // handler before left the dataset.
        donemSec(w, d3);
        dialogs().answerYes(QStringLiteral("Dönemi Silmek üzeresiniz"));
        w.BTNDonemSilClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Kayıt başarıyla silindi"));
        EXPECT_EQ(w.AdoCalismaYili->recordCount(), 2);

        // Renames: "20" changes nothing, "2022" and a text with quotes are stored as typed.
        for (const char* ad : {"20", "2022", "24'); --"}) {
            donemSec(w, d2);
            dialogs().answerInput(QString::fromUtf8(ad), QStringLiteral("Dönem Adı Girin :"));
            w.BTNDonemKaydetClick();
            EXPECT_EQ(dialogs().last().title, QStringLiteral("Dönem adı"));
        }
        EXPECT_EQ(w.AdoCalismaYili->field(QStringLiteral("DonemKodu")).asString(), QStringLiteral("24'); --"));
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DonemKodu FROM CalismaYili WHERE DonemID=?"), {d2}).toString(),
              QStringLiteral("24'); --"));
    // A period already deleted (by someone else) gives no success.
    EXPECT_FALSE(DonemSil(baglam(admin), d3).tamam());
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili WHERE Silindi=0")), 2);
}

// Edits of a company: name, logo, default; the main window's company row
// is read again after the window closes.
TEST_P(SirketDonemTest, CompanyEditsReachTheMainWindowAfterClosing)
{
    // Stands in for the file picker, which would otherwise wait for a person. The path is stored
    // as text.
    TResimYardimci::ResimDosyasiSec = [] { return QStringLiteral("/resimler/logo.png"); };
    ac([&](TFrmSirketDonemIslem& w) {
        w.EdtSirketUnvan->selectAll();
        vn::test::typeText(w.EdtSirketUnvan, QStringLiteral("Kısa"));
        w.BTNKaydetClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Şirket adı en az 5 karakter olmalı."));
        // Added to the refused "Kısa", which is still in the box, giving "Kısa Çözüm" with 10
        // characters.
        vn::test::typeText(w.EdtSirketUnvan, QStringLiteral(" Çözüm"));
        w.BTNLogoSecClick();
        w.BTNKaydetClick();
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Değişiklikler başarıyla Kaydedildi!"));
        // Still the old name in the main window while the window is open.
        EXPECT_EQ(AktifOturum->ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString(), QStringLiteral("YENİ ŞİRKET"));
    });
    EXPECT_EQ(AktifOturum->ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString(), QStringLiteral("Kısa Çözüm"));
    EXPECT_EQ(AktifOturum->ADOAktifSirket->field(QStringLiteral("LogoBuyuk")).asString(), QStringLiteral("/resimler/logo.png"));
    // Reading the company again must not move the session off its period.
    EXPECT_EQ(AktifOturum->AdoAktifDonem->field(QStringLiteral("DonemID")).asInteger(), 1);
}

TEST_P(SirketDonemTest, NonMainUserSeesTheLockAndHandlersChangeNothing)
{
    // Two periods and two live companies, so a refusal can come from the lock alone and not from a
    // count.
    donem(1, QStringLiteral("2021"));
    sirket(QStringLiteral("İkinci Ltd"));
    EXPECT_TRUE(AktifOturum->fnkBulAktifUser(ali));
    TResimYardimci::ResimDosyasiSec = [] { return QStringLiteral("/resimler/logo.png"); };
    const QStringList once = tablolar();
    ac([&](TFrmSirketDonemIslem& w) {
        EXPECT_EQ(dialogs().last().text, SirketKilitMesaji());
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        EXPECT_FALSE(w.TabSirketBilgileri->isEnabled());
        EXPECT_TRUE(w.BTNKapat->isEnabled());
        // Drops the lock message shown on opening, so the count below covers the attempts alone.
        dialogs().reset();
        ASSERT_TRUE(w.ADOAktifSirket->edit());
        w.ADOAktifSirket->field(QStringLiteral("SirketUnvan")).setValue(QStringLiteral("Ele Geçirildi"));
        // Editing the dataset is allowed, but storing is refused. This covers a change made
        // through a bound field without any button.
        EXPECT_FALSE(w.ADOAktifSirket->post());
        // The handlers are called directly, as a disabled button would swallow a click and the
        // handler's own check would go untested. The refused post and the six handlers give the 7
        // messages.
        w.BTNKaydetClick();
        w.BTNLogoSecClick();
        w.BTNSilClick();
        w.BTNYeniSirketClick();
        w.PCSirket->setCurrentPage(w.TabCalismaDonemleri);
        w.BTNDonemSilClick();
        w.BTNDonemKaydetClick();
        EXPECT_EQ(dialogs().count(), 7);
        for (const auto& c : dialogs().calls())
            EXPECT_EQ(c.text, SirketKilitMesaji());
    });
    EXPECT_EQ(tablolar(), once);
    EXPECT_EQ(ModalRunner::history().count(QStringLiteral("TFrmSirketEkleDuzelt")), 0);
}

TEST_P(SirketDonemTest, ScreenshotsOfTheCompanyWindow)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    donem(1, QStringLiteral("2021"));
    sirket(QStringLiteral("Şahin Gıda Ltd. Şti."));
    ac([&](TFrmSirketDonemIslem& w) {
        w.show();
        // On a real X display the picture is taken from the screen; on other platforms the widget
        // draws itself into it. The file suffix differs so the two kinds do not overwrite each
        // other.
        const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
        const char* adlar[] = {"sirket-bilgileri", "sirket-donemler"};
        for (int i = 0; i < 2; ++i) {
            // Pages are chosen by index, so the names in adlar must follow the order of the tabs.
            w.PCSirket->setCurrentIndex(i);
            vn::test::processEvents(200);
            const QString yol = vn::test::screenshotPath(QString::fromLatin1(adlar[i]) +
                                                         (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
            const QPixmap resim = ekran ? w.screen()->grabWindow(w.winId()) : w.grab();
            EXPECT_TRUE(resim.save(yol)) << yol.toStdString();
        }
    });
}

// TEST_P cases run only once the suite is instantiated, which happens here.
VN_DB_TEST_SUITE(SirketDonemTest);

}  // namespace
