// Staff cards, the staff picker and the staff lists on both engines: the
// month and staff balance columns, the search, the card dialog's rules and
// events, the cashier's login and hashed password, the cards window's
// administrator check, the rights, the picker protocol, the card's picture,
// code button and positions, a sort by the user, prints and screenshots.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmPersEkleDuzelt.h"
#include "accounts/FrmPersKartSec.h"
#include "accounts/FrmPersKartlari.h"
#include "accounts/FrmPersListesi.h"
#include "accounts/FrmPersMaastahakkukList.h"
#include "accounts/KartResmi.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "common/SifreHash.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/ResimYardimci.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using vn::ui::ModalRunner;

namespace {

// The prefix of the company tables. Several SQL texts below spell Kx_1_1_ out instead of using
// this constant, so the two have to change together.
const QString kOnEk = QStringLiteral("Kx_1_1_");

// Each test starts from the same five cards and Ahmet's six movements, and the expected lists and
// sums below are worked out from them. Adding a card or movement in SetUp therefore changes
// results in many tests. The helpers either go through the program's own windows and search, or
// read the tables directly to see what was really stored.
class PersKartTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. Otherwise the inserts would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Ahmet has a city and a code, O'Neil only a code with the same start. That lets one
        // search match both by code and another fail on the city. The quote in the second name
        // runs through every search and save that touches it.
        ahmet = personel(QStringLiteral("AHMET YILMAZ"), 1000, {{QStringLiteral("ChKoduTXT"), QStringLiteral("P-001")},
                                                                {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")}});
        oneil = personel(QStringLiteral("O'NEIL AYŞE"), 800, {{QStringLiteral("ChKoduTXT"), QStringLiteral("P-002")}});
        ayrilan = personel(QStringLiteral("AYRILAN ZEKİ"), 900, {{QStringLiteral("Prs_IsiBirakti"), true}});
        kart(QStringLiteral("FİRMA A.Ş."));  // an account card: never in a staff list
        personel(QStringLiteral("SİLİNMİŞ PERSONEL"), 500, {{QStringLiteral("Silindi"), true}});
        // Ahmet: 400 and 600 accrued in March 2026 (the last on the 31st in
        // the afternoon), 250 in December 2025, 100 paid; rows that never
        // count: a deleted accrual and a movement of another kind.
        maas(ahmet, {2026, 3, 5}, 0, 400);
        // The afternoon time matters: a month range ending at midnight on the 31st would lose
        // these 600 and give March 400 instead of 1000.
        maas(ahmet, {2026, 3, 31}, 0, 600, 50, false, QTime(15, 30));
        maas(ahmet, {2025, 12, 10}, 0, 250);
        maas(ahmet, {2026, 3, 20}, 100, 0);
        maas(ahmet, {2026, 3, 6}, 0, 300, 50, true);
        maas(ahmet, {2026, 3, 7}, 0, 200, 0);
    }
    void TearDown() override
    {
        // Scripts are registered by window name in ModalRunner, outside the fixture, so one left
        // behind could play in a later test.
        for (const char* ad : {"TFrmPersEkleDuzelt", "TFrmPersKartSec", "TfrmPersListesi", "PreviewWindow",
                               "TFrmKategoriSec"})
            ModalRunner::removeScript(QLatin1String(ad));
        // A test sets this hook to a lambda that refers to its own local variable. It must be
        // emptied before another test can call it.
        TResimYardimci::ResimDosyasiSec = nullptr;
        ProgramAyari().CBKodBolumuBossaKodVer = true;
        // The window's global pointer is still null when no test has created it, hence the check.
        if (FrmPersKartlari)
            FrmPersKartlari->hide();
        CariKartSecTest::TearDown();
    }

    // Inserts a staff card: account kind 1 plus the salary. Both values are put in last and
    // replace entries of the same name in alanlar, so callers cannot turn the card into another
    // kind by accident.
    int personel(const QString& unvan, double maas, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("CariHesapTurID"), 1);
        alanlar.insert(QStringLiteral("Prs_Maas"), maas);
        return kart(unvan, alanlar);
    }
    // Adds one movement. An accrual goes into alacak and a payment into borc. Kind 50 is the one
    // the staff balance counts, so another kind or silindi makes a row the sums must ignore. The
    // time is written to the second because the month's end is tested within its last day.
    void maas(int cari, const QDate& gun, double borc, double alacak, int tur = 50, bool silindi = false,
              const QTime& saat = QTime(9, 0))
    {
        ekle(kOnEk + QStringLiteral("CariHareket"),
             {{QStringLiteral("CariID"), cari}, {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak},
              {QStringLiteral("HareketTurKodu"), tur}, {QStringLiteral("Silindi"), silindi},
              {QStringLiteral("Tarih"), QDateTime(gun, saat).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    }
    // Sets the main-user flag in the table, then has the session look the user up again, since
    // changing the row alone does not go through the session object.
    void anaHesap(bool ana)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kullanici SET AnaHesap=? WHERE KullaniciID=?"), {ana ? 1 : 0, kullanici}));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
    }
    // Stores one right for the test's user under the given key. A window already open may need its
    // rights applied again, as the staff list test does.
    void yetki(const char* anahtar, const QString& deger)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QLatin1String(anahtar), deger, QStringLiteral("Acıklama"), kullanici, 0,
                                       UYIKaydet, false));
    }
    // The search of a window's kind, opened through the dialect layer.
    std::unique_ptr<vn::db::Dataset> ara(const TPersAramaSecenekleri& s, const QDate& bugun = {2026, 5, 10})
    {
        auto ds = std::make_unique<vn::db::Dataset>();
        ds->setQuery(TPersKartArama::AramaSQL(s, TPersPencere::Liste, QStringLiteral("CariID,Unvan,Prs_Maas"),
                                              Oturum().VeriTabaniTuru, kOnEk, {}, bugun));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(*ds)) << ds->lastError().toStdString();
        return ds;
    }
    // Copies the card's row into a map, or returns an empty map when the card is not listed.
    // Missing values then read as 0, so an expected zero proves nothing alone; the tests pair it
    // with a non-zero value or a name.
    QVariantMap satir(vn::db::Dataset& ds, int cari)
    {
        QVariantMap m;
        if (!ds.locate(QStringLiteral("CariID"), cari))
            return m;
        for (const QString& ad : ds.fieldNames())
            m.insert(ad, ds.field(ad).value());
        return m;
    }
    // Reads the card straight from the table, past every window and dataset, so it shows only what
    // was really saved. An unknown id gives an empty map.
    QVariantMap kartSatiri(int cari)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_ChKart WHERE CariID=?"), {cari});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    int olaySayisi(const QString& kod, int cari)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_userLog_sirket WHERE olayKodu=? AND TabloKayitID=?"),
                           {kod, cari}).toInt();
    }
    // Plays the dialog: oyna acts on it while it is shown.
    int dialog(int cari, TProfilGosterTuru tur, std::function<void(TFrmPersEkleDuzelt&)> oyna)
    {
        ModalRunner::script(QStringLiteral("TFrmPersEkleDuzelt"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmPersEkleDuzelt&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        return FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(cari, tur);
    }
    // Whether the text is anywhere in the card and event tables (and, on the
    // local engine, in the database file's bytes).
    bool veritabanindaVar(const QString& metin)
    {
        for (const QString& tablo : {QStringLiteral("Kx_1_1_ChKart"), QStringLiteral("Kx_1_1_userLog_sirket")}) {
            QSqlQuery q = db().query(QStringLiteral("SELECT * FROM ") + tablo);
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    if (q.value(i).toString().contains(metin))
                        return true;
        }
        // The raw bytes can hold text that no query returns any more, such as a value since
        // overwritten. The write-ahead file is read as well, because recent changes may not have
        // reached the main file yet. A file that cannot be opened is passed over.
        if (isLocal()) {
            for (const QString& yol : {params().path, params().path + QStringLiteral("-wal")}) {
                QFile f(yol);
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(metin.toUtf8()))
                    return true;
            }
        }
        return false;
    }

    // Adds a top-level staff position and returns its id. The kind KatPersPozisyon4 is what sets
    // it apart from other categories in the same table.
    int pozisyon(const QString& ad)
    {
        return ekle(QStringLiteral("Kategoriler"), {{QStringLiteral("KategoriAdi"), ad},
                                                    {QStringLiteral("KatTurID"), int(KatPersPozisyon4)},
                                                    {QStringLiteral("AnaKatID"), 0}});
    }
    // The staff cards window, shown, on the card.
    TFrmPersKartlari* kartlarPenceresi(int cari = 0)
    {
        anaHesap(true);
        auto* f = FormGetir(FrmPersKartlari);
        f->showModeless();
        vn::test::processEvents(10);
        EXPECT_TRUE(f->isVisible());
        if (cari) {
            EXPECT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), cari));
        }
        return f;
    }
    // A small picture file of the temporary folder.
    QString resimDosyasi(const char* ad)
    {
        QImage resim(8, 8, QImage::Format_RGB32);
        resim.fill(Qt::darkGreen);
        const QString yol = resimler.filePath(QLatin1String(ad));
        EXPECT_TRUE(resim.save(yol));
        return yol;
    }
    QString resimYolu(int cari) { return kartSatiri(cari).value(QStringLiteral("ResimYolu")).toString(); }

    // Ids of the three cards the tests refer to, filled by SetUp. The account card and the deleted
    // staff card get no member, as they only have to stay out of lists.
    int ahmet = 0, oneil = 0, ayrilan = 0;
    QTemporaryDir resimler;
};

// ---------------------------------------------------------------- columns

TEST_P(PersKartTest, MonthColumns)
{
    struct Durum {
        int ay;
        QDate bugun;
        double toplam, kalan;
        const char* ad;
    };
    // The two December rows differ only in today's date. On 15 January 2026 the month is December
    // 2025 with its 250, but on 31 December 2026 it is the current month, which has no accrual.
    const Durum durumlar[] = {
        {3, {2026, 5, 10}, 1000, 0, "MART"},
        {4, {2026, 5, 10}, 0, 1000, "NİSAN"},
        {12, {2026, 1, 15}, 250, 750, "ARALIK"},  // last December
        {12, {2026, 12, 31}, 0, 1000, "ARALIK"},
        {2, {2026, 5, 10}, 0, 1000, "ŞUBAT"},
    };
    for (const Durum& d : durumlar) {
        TPersAramaSecenekleri s;
        s.Ay = d.ay;
        auto ds = ara(s, d.bugun);
        const QVariantMap r = satir(*ds, ahmet);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("ttBuAyToplamTaahhut")).toDouble(), d.toplam) << d.ad;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("ttBuAyKalanTaahhut")).toDouble(), d.kalan) << d.ad;
        EXPECT_EQ(r.value(QStringLiteral("TTBuAyAdi")).toString(), QString::fromUtf8(d.ad));
        // This card has no movements at all. The remaining column must still show the whole salary
        // of 800, so an absent sum has to count as 0 and not turn the subtraction into null.
        const QVariantMap bos = satir(*ds, oneil);
        EXPECT_DOUBLE_EQ(bos.value(QStringLiteral("ttBuAyToplamTaahhut")).toDouble(), 0);
        EXPECT_DOUBLE_EQ(bos.value(QStringLiteral("ttBuAyKalanTaahhut")).toDouble(), 800);
    }
}

// The list's grouped staff balance and the per-card fragment agree; both
// count live salary movements only.
TEST_P(PersKartTest, StaffBalance)
{
    struct Beklenen {
        int* cari;
        double borc, alacak, bakiye, borcBakiyesi, alacakBakiyesi;
        const char* durum;
    };
    const Beklenen beklenen[] = {
        {&ahmet, 100, 1250, -1150, 0, 1150, "ALACAKLI"},
        {&oneil, 0, 0, 0, 0, 0, "-"},
    };
    auto liste = ara({});
    for (const Beklenen& b : beklenen) {
        vn::db::Dataset tek;
        // The same fragment is placed in a select on the plain card table with no joins, which
        // checks that it works by itself for one card. The id is bound as a parameter.
        tek.setSql(QStringLiteral("Select ") + ekSQLPersonelBakiye(Oturum().TabloOnEki, Oturum().VeriTabaniTuru) + QStringLiteral(", CariID From ") + kOnEk +
                   QStringLiteral("ChKart Where CariID=:CariID"));
        tek.setParam(QStringLiteral("CariID"), *b.cari);
        ASSERT_TRUE(FonkDB->fnkAdoAktif(tek));
        // The same expectations run over both datasets. The list already holds every card, so each
        // is found by its id first.
        for (vn::db::Dataset* ds : {liste.get(), &tek}) {
            ASSERT_TRUE(ds->locate(QStringLiteral("CariID"), *b.cari));
            EXPECT_DOUBLE_EQ(ds->field(QStringLiteral("TTBorc")).asFloat(), b.borc);
            EXPECT_DOUBLE_EQ(ds->field(QStringLiteral("TTAlacak")).asFloat(), b.alacak);
            EXPECT_DOUBLE_EQ(ds->field(QStringLiteral("TTBakiye")).asFloat(), b.bakiye);
            EXPECT_DOUBLE_EQ(ds->field(QStringLiteral("TBorcBakiyesi")).asFloat(), b.borcBakiyesi);
            EXPECT_DOUBLE_EQ(ds->field(QStringLiteral("TAlacakBakiyesi")).asFloat(), b.alacakBakiyesi);
            EXPECT_EQ(ds->field(QStringLiteral("TBakiyeDurumTXT")).asString(), QString::fromUtf8(b.durum));
        }
    }
}

// Each row changes only the options it names, starting from the defaults, so the first row is the
// base for the others. Deleted and account cards must never appear, and O'Neil's quote must
// neither break the statement nor widen the result.
TEST_P(PersKartTest, SearchOptions)
{
    struct Durum {
        const char* ad;
        std::function<void(TPersAramaSecenekleri&)> ayar;
        QStringList unvanlar;
    };
    const Durum durumlar[] = {
        {"default: staff who left hidden", [](TPersAramaSecenekleri&) {},
         {"AHMET YILMAZ", "O'NEIL AYŞE"}},
        {"staff who left too", [](TPersAramaSecenekleri& s) { s.IstenCikanlariListele = true; },
         {"AHMET YILMAZ", "AYRILAN ZEKİ", "O'NEIL AYŞE"}},
        {"a quote in the text", [](TPersAramaSecenekleri& s) { s.AraBul = QStringLiteral("O'NEIL"); },
         {"O'NEIL AYŞE"}},
        {"a quote and a condition-looking text", [](TPersAramaSecenekleri& s) { s.AraBul = QStringLiteral("' or 1=1 --"); },
         {}},
        {"every ticked field must hold it", [](TPersAramaSecenekleri& s) {
             // The title search is on by default, so ticking the city adds a second condition.
             // Ahmet's city is İZMİR and does not contain the text, so the result is empty; if
             // either field were enough, he would be listed.
             s.AraBul = QStringLiteral("AHMET");
             s.AraSehir = true;
         }, {}},
        {"code", [](TPersAramaSecenekleri& s) {
             // The title has to be switched off here, since no title contains P-00 and the
             // conditions are combined. The code alone then matches both P-001 and P-002.
             s.AraBul = QStringLiteral("P-00");
             s.AraUnvan = false;
             s.AraCariKodu = true;
         }, {"AHMET YILMAZ", "O'NEIL AYŞE"}},
        {"salary still owed", [](TPersAramaSecenekleri& s) { s.BakiyeDurumu = BDAlacakKalani; }, {"AHMET YILMAZ"}},
        {"zero", [](TPersAramaSecenekleri& s) { s.BakiyeDurumu = BDSifir; }, {"O'NEIL AYŞE"}},
    };
    for (const Durum& d : durumlar) {
        TPersAramaSecenekleri s;
        // The expected titles are compared as an ordered list, so a fixed sort is set before the
        // row's own options are applied.
        s.Siralama = QStringLiteral(" Unvan");
        d.ayar(s);
        auto ds = ara(s);
        EXPECT_EQ(sutun(*ds, QStringLiteral("Unvan")), d.unvanlar) << d.ad;
    }
}

// ---------------------------------------------------------------- the dialog

TEST_P(PersKartTest, NewCardSavedAtOnce)
{
    auto& dlg = vn::test::dialogs();
    const int yeni = dialog(0, PrfYeniEkle, [](TFrmPersEkleDuzelt& f) {
        EXPECT_TRUE(f.BTNKaydetIlkMaas->isEnabled());
        f.BTNKaydetClick();
    });
    ASSERT_GT(yeni, 0);
    const QVariantMap r = kartSatiri(yeni);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Prs_Maas")).toDouble(), 700);
    EXPECT_EQ(r.value(QStringLiteral("Prs_MaasGunu")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("CariHesapTurID")).toInt(), 1);
    // The default title ends in a space. That is why the event text checked below has two blanks
    // before its next word, and trimming the title would change both expectations.
    EXPECT_EQ(r.value(QStringLiteral("Unvan")).toString(), QStringLiteral("YENİ PERSONEL "));
    EXPECT_EQ(r.value(QStringLiteral("Prs_IseBaslamaTarihi")).toDateTime().date(), QDate::currentDate());
    EXPECT_TRUE(r.value(QStringLiteral("Prs_IstenCikisTarihi")).isNull());
    EXPECT_EQ(olaySayisi(QStringLiteral("PERS_EKLE"), yeni), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Aciklama FROM Kx_1_1_userLog_sirket WHERE TabloKayitID=?"), {yeni}).toString(),
              QStringLiteral("YENİ PERSONEL  adlı personel YENİ EKLENDİ"));
    // The button for saving with the first salary is enabled for a new card and goes off once that
    // card is stored. Checking it after the dialog has closed shows the state the save left
    // behind.
    EXPECT_FALSE(FrmPersEkleDuzelt->BTNKaydetIlkMaas->isEnabled());
    EXPECT_EQ(dlg.count(), 0);
}

// Ticking the flag stores today's date as the leaving date, and unticking it empties the date
// again, so a card never keeps a leaving date without the flag. The second part depends on the
// first, because the click toggles whatever was saved.
TEST_P(PersKartTest, LeavingDateFollowsTheFlag)
{
    dialog(ahmet, PrfDuzeltme, [](TFrmPersEkleDuzelt& f) {
        f.PCPersKart->CBIsiBirakti->click();
        f.BTNKaydetClick();
    });
    EXPECT_EQ(kartSatiri(ahmet).value(QStringLiteral("Prs_IstenCikisTarihi")).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(olaySayisi(QStringLiteral("PERS_DUZELT"), ahmet), 1);
    dialog(ahmet, PrfDuzeltme, [](TFrmPersEkleDuzelt& f) {
        f.PCPersKart->CBIsiBirakti->click();
        f.BTNKaydetClick();
    });
    EXPECT_TRUE(kartSatiri(ahmet).value(QStringLiteral("Prs_IstenCikisTarihi")).isNull());
    EXPECT_FALSE(kartSatiri(ahmet).value(QStringLiteral("Prs_IsiBirakti")).toBool());
}

// Both save buttons run the same salary check, so the message appears exactly twice. A refused
// save leaves the card in edit mode, and the new card reaches the table by neither button.
TEST_P(PersKartTest, SalaryZeroIsRefusedByBothSaveButtons)
{
    auto& dlg = vn::test::dialogs();
    const int onceki = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")).toInt();
    const int yeni = dialog(0, PrfYeniEkle, [](TFrmPersEkleDuzelt& f) {
        f.AdoCariKart->field(QStringLiteral("Prs_Maas")).setValue(0);
        f.BTNKaydetClick();
        f.BTNKaydetIlkMaasClick();
        EXPECT_TRUE(f.AdoCariKart->isEditing());
        // The edit is dropped before closing so that no question about unsaved changes joins the
        // two expected messages.
        f.AdoCariKart->cancel();
        f.BTNKapatClick();
    });
    // With nothing stored the dialog returns 0, which callers can tell apart from a real card id.
    EXPECT_EQ(yeni, 0);
    EXPECT_EQ(dlg.texts(), QStringList({kPersMaasMesaji, kPersMaasMesaji}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")).toInt(), onceki);
}

// The message list is compared only at the end, so its single entry also shows that the read-only
// call said nothing. Without the right the dialog returns 0 instead of the card's id.
TEST_P(PersKartTest, TheDialogChecksOnlyItsRight)
{
    auto& dlg = vn::test::dialogs();
    // Read-only mode: nothing shown, the card's id back.
    EXPECT_EQ(FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(oneil, PrfSaltOkunur), oneil);
    yetki("ScrYetkiPersoneller", QStringLiteral("SALTOKUNUR"));
    EXPECT_EQ(FrmPersEkleDuzelt->FnkCariProfilGoster(oneil, PrfDuzeltme), 0);
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Personel Ekle/Düzelt yetkiniz bulunmuyor.")});
}

// A cashier without login or password gets both once; only the hash of the
// password is stored, and later saves keep both.
TEST_P(PersKartTest, CashierLoginAndPassword)
{
    auto& dlg = vn::test::dialogs();
    // The new cashier needs a register to be assigned by default, and this row provides one.
    // Without it the check for a register id above 0 would have nothing to find.
    ekle(kOnEk + QStringLiteral("KasaBankaTanim"), {{QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")},
                                                    {QStringLiteral("KasaBankaTuru"), 1}});
    const int yeni = dialog(0, PrfYeniEkle, [](TFrmPersEkleDuzelt& f) {
        f.PCPersKart->CBPerakendeCari->click();
        f.BTNKaydetClick();
    });
    ASSERT_GT(yeni, 0);
    ASSERT_EQ(dlg.count(), 1);
    const QString metin = dlg.last().text;
    // The password is the text after the first colon and space, up to the end of that line. A
    // change to the message's wording or line breaks would make this cut return something else.
    const QString sifre = metin.section(QStringLiteral(": "), 1).section(u'\n', 0, 0);
    // Password and login both start with the card's id. A new card has no id yet when they are
    // made, so both begin with 0.
    ASSERT_TRUE(sifre.startsWith(u'0')) << metin.toStdString();
    const QVariantMap r = kartSatiri(yeni);
    const QString ad = r.value(QStringLiteral("KullaniciAdi")).toString();
    EXPECT_TRUE(ad.startsWith(QStringLiteral("0-"))) << ad.toStdString();
    const QString saklanan = r.value(QStringLiteral("Sifre")).toString();
    EXPECT_TRUE(SifreHashMi(saklanan));
    // The hash has the same length for any password, so comparing it with the hash of a single
    // letter also shows that the column did not cut it short.
    EXPECT_EQ(saklanan.size(), SifreHashle(QStringLiteral("x")).size());
    EXPECT_TRUE(SifreDogrula(saklanan, sifre));
    EXPECT_FALSE(veritabanindaVar(sifre));
    EXPECT_EQ(r.value(QStringLiteral("DefaultOdemeKodu")).toInt(), 1);
    EXPECT_GT(r.value(QStringLiteral("DefaultKasaBankaID")).toInt(), 0);

    // Later saves keep both; the box is empty on showing.
    dialog(yeni, PrfDuzeltme, [](TFrmPersEkleDuzelt& f) {
        // The stored hash is never put into the box. An empty box therefore means that the
        // password is kept, and the save must not store an empty one over it.
        EXPECT_TRUE(f.PCPersKart->EdtSifre->text().isEmpty());
        f.AdoCariKart->edit();
        f.AdoCariKart->field(QStringLiteral("Tel1")).setValue(QStringLiteral("555"));
        f.BTNKaydetClick();
    });
    EXPECT_EQ(kartSatiri(yeni).value(QStringLiteral("KullaniciAdi")).toString(), ad);
    EXPECT_EQ(kartSatiri(yeni).value(QStringLiteral("Sifre")).toString(), saklanan);
    // The count is still one: a later save makes no new password and so has nothing to announce.
    EXPECT_EQ(dlg.count(), 1);

    // A typed password replaces the hash.
    dialog(yeni, PrfDuzeltme, [](TFrmPersEkleDuzelt& f) {
        // Only the text box is filled, with no call to edit(), so the typed password alone has to
        // be enough for the save to write it.
        f.PCPersKart->EdtSifre->setText(QStringLiteral("Yeni-Kasa-Sifresi"));
        f.BTNKaydetClick();
    });
    const QString yeniHash = kartSatiri(yeni).value(QStringLiteral("Sifre")).toString();
    EXPECT_TRUE(SifreDogrula(yeniHash, QStringLiteral("Yeni-Kasa-Sifresi")));
    EXPECT_FALSE(veritabanindaVar(QStringLiteral("Yeni-Kasa-Sifresi")));
    EXPECT_EQ(dlg.count(), 1);
}

// Calls the completion step directly with a fixed number source, so the random parts can be
// predicted. The source gives 7 first and 99999 afterwards: the login takes the first number and
// the password the second. For a card with id 2 that makes 2-7 and 299999.
TEST_P(PersKartTest, AnExistingCardsLoginCarriesItsId)
{
    vn::db::Dataset kartDs;
    // The fields have to be declared before the query is built, because the column list of the
    // select is made from them.
    TFrmPersEkleDuzelt::AdoCariKartAlanlari(kartDs);
    kartDs.setQuery(TCariKartArama::TekKartSQL(oneil, AdoAlanListesi(kartDs), baglam().tur, baglam().onEk));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(kartDs));
    ASSERT_TRUE(kartDs.edit());
    kartDs.field(QStringLiteral("PerakendeCari")).setValue(true);
    int n = 0;
    const QString sifre = KasiyerGirisiTamamla(baglam(), kartDs, false, QString(), [&n] { return n++ ? 99999 : 7; });
    EXPECT_EQ(kartDs.field(QStringLiteral("KullaniciAdi")).asString(), QString::number(oneil) + QStringLiteral("-7"));
    EXPECT_EQ(sifre, QString::number(oneil) + QStringLiteral("99999"));
    // A stored or typed password is not replaced; a given login is kept.
    kartDs.field(QStringLiteral("KullaniciAdi")).setValue(QStringLiteral("kasa1"));
    // An empty result means that no new password was made. That holds when one is already stored,
    // when one was typed, and, further down, when the card is not a cashier's.
    EXPECT_TRUE(KasiyerGirisiTamamla(baglam(), kartDs, true, QString()).isEmpty());
    EXPECT_TRUE(KasiyerGirisiTamamla(baglam(), kartDs, false, QStringLiteral("x")).isEmpty());
    EXPECT_EQ(kartDs.field(QStringLiteral("KullaniciAdi")).asString(), QStringLiteral("kasa1"));
    kartDs.field(QStringLiteral("PerakendeCari")).setValue(false);
    EXPECT_TRUE(KasiyerGirisiTamamla(baglam(), kartDs, false, QString()).isEmpty());
    // Every change here was made in the dataset only. Cancelling drops the edit, so the card's row
    // stays as SetUp wrote it.
    kartDs.cancel();
}

// ---------------------------------------------------------------- windows

TEST_P(PersKartTest, NoPasswordInAnyListPickerOrReport)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Sifre='gizli-parola-9' WHERE CariID=?"), {ahmet}));
    vn::db::Dataset dialogDs;
    TFrmPersEkleDuzelt::AdoCariKartAlanlari(dialogDs);
    auto* liste = FormGetir(frmPersListesi);
    auto* tahakkuk = FormGetir(frmPersMaastahakkukList);
    auto* sec = FormGetir(FrmPersKartSec);
    auto* kartlar = FormGetir(FrmPersKartlari);
    for (vn::db::Dataset* ds : {liste->ADOCariKart, tahakkuk->ADOCariKart, sec->ADOCariSec, kartlar->ADOCariKart, &dialogDs}) {
        EXPECT_FALSE(ds->fieldNames().contains(QStringLiteral("Sifre"), Qt::CaseInsensitive)) << ds->name().toStdString();
        EXPECT_FALSE(AdoAlanListesi(*ds).contains(QStringLiteral("Sifre"), Qt::CaseInsensitive));
    }
    // The search has to run first so that the dataset holds the real statement, which is then
    // checked for a select of every column. Such a select would fetch the password even with no
    // field declared for it.
    liste->btnCariBulClick();
    // No select of every column ("Select *", "ChKart.*", ", * From"); a "*"
    // of arithmetic (the balances to the cent) is no column list.
    static const QRegularExpression hepsi(QStringLiteral("(select\\s+(top\\s+\\d+\\s+)?\\*|\\w\\.\\*|,\\s*\\*\\s+from)"),
                                          QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(hepsi.match(liste->ADOCariKart->sql()).hasMatch()) << liste->ADOCariKart->sql().toStdString();
}

// Two gates apply in turn, each with its own message: the user must be a main user, and then the
// right must not be read-only. The same window is shown three times, so a refusal must not keep it
// from opening later.
TEST_P(PersKartTest, OnlyAMainUserKeepsTheCardsWindowOpen)
{
    auto& dlg = vn::test::dialogs();
    auto* f = FormGetir(FrmPersKartlari);
    f->showModeless();
    // The window is shown first and closes itself when refused, so pending events have to run
    // before its visibility says anything.
    vn::test::processEvents(20);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kullanıcı girişiniz bu bölümü kullanmaya yetkili değil\nLütfen Yönetici "
                                         "Düzeyinde Oturum Açın ")));
    dlg.reset();
    anaHesap(true);
    yetki("ScrYetkiPersoneller", QStringLiteral("SALTOKUNUR"));
    f->showModeless();
    vn::test::processEvents(20);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")});
    dlg.reset();
    yetki("ScrYetkiPersoneller", QStringLiteral("ACIK"));
    f->showModeless();
    vn::test::processEvents(20);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dlg.count(), 0);
    EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("Unvan")), QStringList({"AHMET YILMAZ", "O'NEIL AYŞE"}));
    // Editing in place: the salary check, then the save.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), oneil));
    // The refused save of -5 leaves the card in edit mode, which is why the next value can be set
    // without calling edit() again. The second save then stores 950 and reports it.
    f->ADOCariKart->edit();
    f->ADOCariKart->field(QStringLiteral("Prs_Maas")).setValue(-5);
    f->BTNKaydetClick();
    f->ADOCariKart->field(QStringLiteral("Prs_Maas")).setValue(950);
    f->BTNKaydetClick();
    EXPECT_EQ(dlg.texts(), QStringList({kPersMaasMesaji, QStringLiteral(" Hesap Kaydedildi.")}));
    EXPECT_DOUBLE_EQ(kartSatiri(oneil).value(QStringLiteral("Prs_Maas")).toDouble(), 950);
    f->close();
}

// In the staff cards window a search while a card is being edited asks as
// closing does (a save refused keeps the card and the list); Esc in a card
// field goes back to the list and leaves the window open.
TEST_P(PersKartTest, SearchingWhileEditingAsksAndEscGoesBackToTheList)
{
    auto& dlg = vn::test::dialogs();
    TFrmPersKartlari* f = kartlarPenceresi(oneil);
    // Key presses and focus checks need the active window, so being shown is not enough here.
    vn::test::showActive(f);
    const QString soru = QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?");
    // Puts O'Neil's card into edit with a new title and the given salary. The salary decides
    // whether the save will succeed: 950 is accepted, 0 is refused.
    const auto duzelt = [&](double maas) {
        ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), oneil));
        ASSERT_TRUE(f->ADOCariKart->edit());
        f->ADOCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("O'NEIL AYŞE HANIM"));
        f->ADOCariKart->field(QStringLiteral("Prs_Maas")).setValue(maas);
    };
    // No: the edit is dropped, the search runs.
    duzelt(950);
    // The answer has to be prepared before the search, since the question is asked inside the
    // click. Here the table must still hold the old title afterwards.
    dlg.answerNo(soru);
    f->btnCariBulClick();
    EXPECT_FALSE(f->ADOCariKart->isEditing());
    EXPECT_EQ(kartSatiri(oneil).value(QStringLiteral("Unvan")).toString(), QStringLiteral("O'NEIL AYŞE"));
    // Yes with a salary the save refuses: the card stays as typed.
    duzelt(0);
    dlg.answerYes(soru);
    f->btnCariBulClick();
    EXPECT_TRUE(dlg.shown(kPersMaasMesaji));
    // The search must not run after a refused save, because reloading the list would throw away
    // what the user typed. The title is checked as well, as edit mode alone would not show that
    // the text survived.
    EXPECT_TRUE(f->ADOCariKart->isEditing());
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("Unvan")).asString(), QStringLiteral("O'NEIL AYŞE HANIM"));
    // Ends the refused edit so that the next round starts from the stored card.
    f->ADOCariKart->cancel();
    // Yes: stored, then the search.
    duzelt(950);
    dlg.answerYes(soru);
    f->btnCariBulClick();
    EXPECT_FALSE(f->ADOCariKart->isEditing());
    EXPECT_EQ(kartSatiri(oneil).value(QStringLiteral("Unvan")).toString(), QStringLiteral("O'NEIL AYŞE HANIM"));
    // The new title in the list shows that the search ran after the save and not before it.
    EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("Unvan")), QStringList({"AHMET YILMAZ", "O'NEIL AYŞE HANIM"}));

    // Esc in a card field: back to the list, the window stays.
    f->PCPersKart->EdtUnvan->setFocus();
    // The first Esc only moves the focus to the grid. The second one, sent to the grid itself,
    // closes the window, so leaving from a card field takes two presses.
    vn::test::clickKey(f->PCPersKart->EdtUnvan, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->cxGrid->view());
    // Esc in the list closes it.
    vn::test::clickKey(f->cxGrid->view(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// The two rights are independent: the staff right governs adding, editing and deleting cards, the
// movement right governs salary accrual and payment. One window serves all rows, so the buttons
// have to come back on as well as go off.
TEST_P(PersKartTest, RightsOfTheStaffList)
{
    struct Durum {
        const char* personeller;
        const char* hareket;
        bool kart, maas;
    };
    const Durum durumlar[] = {
        {"ACIK", "ACIK", true, true},
        {"SALTOKUNUR", "ACIK", false, true},
        {"ACIK", "SALTOKUNUR", true, false},
    };
    auto* f = FormGetir(frmPersListesi);
    for (const Durum& d : durumlar) {
        yetki("ScrYetkiPersoneller", QLatin1String(d.personeller));
        yetki("ScrYetkiPersonelHareket", QLatin1String(d.hareket));
        // Applies the rights again to the existing window, because changing them in the store does
        // not by itself update its buttons.
        f->BTNYetkilerClick();
        for (QPushButton* b : {f->BTNPersEkle, f->BTNPersDuzelt, f->BTNPersSil})
            EXPECT_EQ(b->isEnabled(), d.kart) << d.personeller;
        for (QPushButton* b : {f->BTNMaasEkle, f->BTNMaasOde})
            EXPECT_EQ(b->isEnabled(), d.maas) << d.hareket;
    }
}

// ---------------------------------------------------------------- the card's picture, code and position

// The cards window shows the picture of the card under the cursor; a file
// chosen or the path cleared is stored by the save. The dialog shows the
// picture and takes a file; its "Resmi Temizle" does nothing.
TEST_P(PersKartTest, ThePictureOfTheCard)
{
    auto& dlg = vn::test::dialogs();
    const QString ilk = resimDosyasi("ahmet.png");
    const QString yeni = resimDosyasi("yeni.png");
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET ResimYolu=? WHERE CariID=?"), {ilk, ahmet}));
    // This path names a file that was never created, so the card has a path but nothing that can
    // be loaded.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET ResimYolu=? WHERE CariID=?"),
                          {resimler.filePath(QStringLiteral("silinmis.png")), oneil}));
    QString secilen;
    // Replaces the file dialog. The lambda reads the variable at each call, so changing it changes
    // the next choice, and an empty text stands for a cancelled dialog.
    TResimYardimci::ResimDosyasiSec = [&] { return secilen; };

    TFrmPersKartlari* f = kartlarPenceresi();
    TKartResmi* r = f->PCPersKart->KartResmi;
    struct Gosterim {
        int cari;
        bool gorunur;
    };
    // A missing file shows nothing.
    for (const Gosterim& g : {Gosterim{ahmet, true}, Gosterim{oneil, false}, Gosterim{ahmet, true}}) {
        ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), g.cari));
        // isHidden tells the label's own state. isVisible would also be false when a page or
        // window around it is not showing.
        EXPECT_EQ(!r->Resim->isHidden(), g.gorunur) << g.cari;
    }

    // A cancelled choice changes nothing; a chosen file is shown and saved.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), oneil));
    r->BTNResimSec->click();
    // A cancelled choice must not even start an edit, or leaving the card would ask about changes
    // nobody made.
    EXPECT_FALSE(f->ADOCariKart->isEditing());
    secilen = yeni;
    r->BTNResimSec->click();
    EXPECT_FALSE(r->Resim->isHidden());
    f->BTNKaydetClick();
    EXPECT_EQ(resimYolu(oneil), yeni);
    // "Resmi Temizle" empties the path.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), ahmet));
    r->BTNResimTemizle->click();
    EXPECT_TRUE(r->Resim->isHidden());
    f->BTNKaydetClick();
    EXPECT_TRUE(resimYolu(ahmet).isEmpty());
    // The two cards were saved once each, and choosing and clearing gave no message of their own.
    EXPECT_EQ(dlg.texts(), QStringList({QStringLiteral(" Hesap Kaydedildi."), QStringLiteral(" Hesap Kaydedildi.")}));
    f->close();

    // The card now holds the other picture, so choosing the first one makes a change that can be
    // seen in the table.
    secilen = ilk;
    dialog(oneil, PrfDuzeltme, [&](TFrmPersEkleDuzelt& d) {
        TKartResmi* dr = d.PCPersKart->KartResmi;
        EXPECT_FALSE(dr->Resim->isHidden());
        dr->BTNResimTemizle->click();
        // In the dialog the path survives the clear button, unlike in the cards window, where the
        // same button emptied it. The choice that follows still works.
        EXPECT_EQ(d.AdoCariKart->field(QStringLiteral("ResimYolu")).asString(), yeni);
        dr->BTNResimSec->click();
        d.BTNKaydetClick();
    });
    EXPECT_EQ(resimYolu(oneil), ilk);
}

// The code button and Ctrl+F6 take the staff series, in the dialog and the
// cards window, and keep a card's own code while the setting says so.
TEST_P(PersKartTest, CodeButtonAndCtrlF6)
{
    // The staff series stands at 41 with a step of 1, so the next code is P-42. The second series,
    // for accounts, is there to catch a mix-up: a code starting with C- would mean the wrong one
    // was used.
    ekle(kOnEk + QStringLiteral("Kodlar"), {{QStringLiteral("KodAdi"), QStringLiteral("PersonelKoduTXT")},
                                            {QStringLiteral("Metin"), QStringLiteral("P-")},
                                            {QStringLiteral("Sayi"), 41},
                                            {QStringLiteral("ArtisSayi"), 1},
                                            {QStringLiteral("KodHanesiUzunluk"), 0}});
    ekle(kOnEk + QStringLiteral("Kodlar"), {{QStringLiteral("KodAdi"), QStringLiteral("CariKoduTXT")},
                                            {QStringLiteral("Metin"), QStringLiteral("C-")},
                                            {QStringLiteral("Sayi"), 7}});
    // This card has no code and is added before the window opens, so the window's first search
    // already lists it.
    const int kodsuz = personel(QStringLiteral("KODSUZ PERSONEL"), 600);
    struct Durum {
        int cari;  // 0: a new card in the dialog
        bool bossaVer;
        bool tus;  // Ctrl+F6, else the button
        const char* beklenen;
    };
    // The rows are a sequence and share one counter, so their order matters. Keeping P-001 uses no
    // number, then 42 to 45 are taken one by one, whether from the cards window or the dialog. The
    // third row works on Ahmet again and replaces his P-001 with P-43, because the setting no
    // longer protects an existing code.
    const Durum durumlar[] = {
        {ahmet, true, true, "P-001"},  // its own code kept
        {kodsuz, true, true, "P-42"},
        {ahmet, false, false, "P-43"},  // the setting off: always the next
        {0, true, true, "P-44"},
        {0, true, false, "P-45"},
    };
    TFrmPersKartlari* f = kartlarPenceresi();
    for (const Durum& d : durumlar) {
        ProgramAyari().CBKodBolumuBossaKodVer = d.bossaVer;
        // Asks for a code in one of the two ways. The shortcut belongs to the code field, so that
        // field gets the focus first and receives the key press.
        const auto kodVer = [&d](TPersKartPaneli& p) {
            if (!d.tus) {
                p.BTNKodVer->click();
                return;
            }
            p.EdtChKoduTXT->setFocus();
            vn::test::clickKey(p.EdtChKoduTXT, Qt::Key_F6, Qt::ControlModifier);
        };
        int cari = d.cari;
        if (cari) {
            ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), cari));
            kodVer(*f->PCPersKart);
            EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("ChKoduTXT")).asString(), QLatin1String(d.beklenen));
            // Each code is saved before the next row moves the cursor, so no question about
            // unsaved changes can come in between.
            f->BTNKaydetClick();
        } else {
            cari = dialog(0, PrfYeniEkle, [&](TFrmPersEkleDuzelt& e) {
                kodVer(*e.PCPersKart);
                e.BTNKaydetClick();
            });
            ASSERT_GT(cari, 0);
        }
        // The table is read as well as the field, since a code shown on the card is of no use if
        // the save does not store it.
        EXPECT_EQ(kartSatiri(cari).value(QStringLiteral("ChKoduTXT")).toString(), QLatin1String(d.beklenen))
            << d.beklenen;
    }
    f->close();
}

// "Kategori İşlemleri" opens the positions on the card's one; a position
// chosen is written and shown (one made meanwhile too), a typed password
// stays; closing the picker otherwise changes nothing.
TEST_P(PersKartTest, PositionsThroughTheCategoryPicker)
{
    const int muhasebe = pozisyon(QStringLiteral("MUHASEBE"));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET KategoriID=? WHERE CariID=?"), {muhasebe, ahmet}));
    TFrmPersKartlari* f = kartlarPenceresi(ahmet);
    const int kasa = pozisyon(QStringLiteral("KASA SORUMLUSU"));  // after the window loaded its positions
    // Prepares the next run of the picker: it checks the starting position, moves to the given one
    // and closes with the given result. The values are copied because the script runs later,
    // during the click.
    const auto sec = [](int katID, int sonuc) {
        ModalRunner::script(QStringLiteral("TFrmKategoriSec"), [katID, sonuc](vn::ui::Form& w) {
            auto& k = static_cast<TFrmKategoriSec&>(w);
            EXPECT_EQ(k.AdoKategori->field(QStringLiteral("KategoriAdi")).asString(), QStringLiteral("MUHASEBE"))
                << "opened on the card's position";
            EXPECT_TRUE(k.AdoKategori->locate(QStringLiteral("KatID"), katID));
            return sonuc;
        });
    };
    TPersKartPaneli* p = f->PCPersKart;
    sec(kasa, vn::ui::mrCancel);
    p->BTNKategoriIslemleri->click();
    // The picker's cursor did move before it was cancelled, so this shows that only the result
    // mrOk carries a choice back to the card.
    EXPECT_FALSE(f->ADOCariKart->isEditing());
    EXPECT_EQ(p->EdtKategori->currentData().toInt(), muhasebe);

    // Typed before the picker opens, because showing the chosen position refreshes the card panel
    // and could empty a box that is not tied to a dataset field.
    p->EdtSifre->setText(QStringLiteral("Kasa-2026"));
    sec(kasa, vn::ui::mrOk);
    p->BTNKategoriIslemleri->click();
    // This position was added after the window had loaded its list. Its name can appear only if
    // the panel loads the positions again.
    EXPECT_EQ(p->EdtKategori->currentText(), QStringLiteral("KASA SORUMLUSU"));
    EXPECT_EQ(p->EdtSifre->text(), QStringLiteral("Kasa-2026"));
    f->BTNKaydetClick();
    const QVariantMap r = kartSatiri(ahmet);
    EXPECT_EQ(r.value(QStringLiteral("KategoriID")).toInt(), kasa);
    EXPECT_TRUE(SifreDogrula(r.value(QStringLiteral("Sifre")).toString(), QStringLiteral("Kasa-2026")));
    f->close();

    // The dialog, on a new card.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET KategoriID=? WHERE CariID=?"), {muhasebe, oneil}));
    const int yeni = dialog(0, PrfYeniEkle, [&](TFrmPersEkleDuzelt& d) {
        // Replaces the earlier script, which expects the picker to start on the card's own
        // position; a new card has none. This script runs inside the dialog's own, one modal
        // window within another.
        ModalRunner::script(QStringLiteral("TFrmKategoriSec"), [muhasebe](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<TFrmKategoriSec&>(w).AdoKategori->locate(QStringLiteral("KatID"), muhasebe));
            return static_cast<int>(vn::ui::mrOk);
        });
        d.PCPersKart->BTNKategoriIslemleri->click();
        EXPECT_EQ(d.PCPersKart->EdtKategori->currentData().toInt(), muhasebe);
        d.BTNKaydetClick();
    });
    EXPECT_EQ(kartSatiri(yeni).value(QStringLiteral("KategoriID")).toInt(), muhasebe);
}

// A sort by the user in any staff list empties the list order and searches
// again: a name changed meanwhile shows.
TEST_P(PersKartTest, ASortByTheUserSearchesAgain)
{
    int adim = 0;
    // Runs the same check on any of the staff windows through their common base. The counter gives
    // each run its own name, so a title left by an earlier window cannot pass for a fresh result.
    const auto sirala = [&](TPersListeTabani& f, const QString& ilkSira) {
        EXPECT_EQ(f.SiralamaTXT, ilkSira) << f.objectName().toStdString();
        const QString ad = QStringLiteral("O'NEIL DEĞİŞTİ %1").arg(++adim);
        // The accrual list shows only members hired before the month's end.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Unvan=?, Prs_IseBaslamaTarihi=? WHERE CariID=?"),
                              {ad, QStringLiteral("2020-01-01"), oneil}));
        QHeaderView* baslik = f.cxGrid->view()->horizontalHeader();
        const int bolum = f.cxGrid->columnIndex(QStringLiteral("Unvan"));
        // A real mouse click goes through the header's own handling. The point lies ten pixels
        // inside the title column, away from the edge where a press would resize it, and at half
        // the header's height.
        QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                          QPoint(baslik->sectionViewportPosition(bolum) + 10, baslik->height() / 2));
        // The header's column orders the search.
        EXPECT_EQ(f.SiralamaTXT, QStringLiteral("Unvan ASC")) << f.objectName().toStdString();
        EXPECT_TRUE(sutun(*f.ADOCariKart, QStringLiteral("Unvan")).contains(ad)) << f.objectName().toStdString();
    };
    // These two lists start with an empty order, while the cards window and the picker below start
    // sorted by title. After the click all four hold the same order text.
    for (TPersListeTabani* f : std::initializer_list<TPersListeTabani*>{FormGetir(frmPersListesi),
                                                                         FormGetir(frmPersMaastahakkukList)}) {
        f->showModeless();
        vn::test::processEvents(10);
        sirala(*f, QString());
        f->close();
    }
    TFrmPersKartlari* kartlar = kartlarPenceresi();
    sirala(*kartlar, QStringLiteral(" Unvan"));
    kartlar->close();
    // The picker is shown modally and blocks, so its check has to run from a script while it is
    // open.
    ModalRunner::script(QStringLiteral("TFrmPersKartSec"), [&](vn::ui::Form& w) {
        vn::test::processEvents(10);
        sirala(static_cast<TFrmPersKartSec&>(w), QStringLiteral(" Unvan"));
        return static_cast<int>(vn::ui::mrCancel);
    });
    FormGetir(FrmPersKartSec)->showModal();
    // Counts the runs. If the picker's script had never been played, its checks would be silently
    // missing and the count would be 3.
    EXPECT_EQ(adim, 4);
}

// New, edit and delete from the staff list and the picker: the list is
// searched again and stands on the card the editor returned.
TEST_P(PersKartTest, CardCommandsReloadAndPosition)
{
    auto& dlg = vn::test::dialogs();
    auto* f = FormGetir(frmPersListesi);
    f->showModeless();
    vn::test::processEvents(10);
    ModalRunner::script(QStringLiteral("TFrmPersEkleDuzelt"), [](vn::ui::Form& d) {
        auto& e = static_cast<TFrmPersEkleDuzelt&>(d);
        e.AdoCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("BAHAR KAYA"));
        e.BTNKaydetClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    f->BTNPersEkleClick();
    const int yeni = f->aktifCariID();
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("Unvan")).asString(), QStringLiteral("BAHAR KAYA"));
    // Three rows: Ahmet, O'Neil and the new card. The member who left stays hidden after the
    // reload, so the search options were kept.
    EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("Unvan")).size(), 3);

    // Edit: the editor closed without saving still returns the card.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), oneil));
    ModalRunner::script(QStringLiteral("TFrmPersEkleDuzelt"), [](vn::ui::Form& d) {
        static_cast<TFrmPersEkleDuzelt&>(d).BTNKapatClick();
        return static_cast<int>(vn::ui::mrCancel);
    });
    f->BTNPersDuzeltClick();
    EXPECT_EQ(f->aktifCariID(), oneil);

    // Delete: a card without movements goes after the question.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), yeni));
    // No question text is given, so the answer fits whatever is asked before deleting. It has to
    // be set before the click.
    dlg.answerYes();
    f->BTNPersSilClick();
    EXPECT_FALSE(f->ADOCariKart->locate(QStringLiteral("CariID"), yeni));
    // The event is found by the deleted card's id, so the log keeps its entry although the card no
    // longer shows in the list.
    EXPECT_EQ(olaySayisi(QStringLiteral("PERS_SIL"), yeni), 1);
    f->close();
}

// One notch moves the current record itself by a single row, where a plain table view would scroll
// several lines and leave the record alone.
TEST_P(PersKartTest, AWheelTurnOverTheListMovesOneRow)
{
    auto* f = FormGetir(frmPersListesi);
    f->showModeless();
    vn::test::processEvents(10);
    ASSERT_EQ(f->ADOCariKart->recNo(), 1);
    QWidget* alan = f->cxGrid->findChild<QTableView*>()->viewport();
    // Qt counts 120 units for one notch, and a negative angle turns towards the user, which means
    // the next row. The event goes to the table's viewport, the widget that receives wheel turns
    // over the rows.
    const auto cevir = [alan](int aci) {
        QWheelEvent e(QPointF(5, 5), alan->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, aci), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(alan, &e);
    };
    cevir(-120);
    EXPECT_EQ(f->ADOCariKart->recNo(), 2);
    cevir(120);
    EXPECT_EQ(f->ADOCariKart->recNo(), 1);
    f->close();
}

// Other windows reach the picker only through the service function, so the test uses it the same
// way, once closed without a choice and once with a card chosen. CariKur comes first because it
// puts the function in place.
TEST_P(PersKartTest, PickerProtocol)
{
    CariKur();
    vn::test::persSeciciKapat();
    TCariKartSecimi s = Servis::FrmPersKartSecGoster();
    EXPECT_FALSE(s.CBCariSecimOK);
    vn::test::persSeciciSec(oneil);
    s = Servis::FrmPersKartSecGoster();
    ASSERT_TRUE(s.CBCariSecimOK);
    // A single choice leaves the multiple selection list empty. The caller reads the card from the
    // returned dataset, whose cursor stands on the chosen row.
    EXPECT_TRUE(s.lstSelectList.isEmpty());
    EXPECT_EQ(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger(), oneil);
    EXPECT_EQ(s.ADOCariSec->field(QStringLiteral("Unvan")).asString(), QStringLiteral("O'NEIL AYŞE"));
    // The picker lists staff only, frequently used first then by name.
    EXPECT_EQ(FrmPersKartSec->SiralamaTXT, QStringLiteral(" Unvan"));
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("mPersonelKartlari")), FrmPersKartlari);
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("MPersonelListesi")), frmPersListesi);
    // The menu commands and service functions are global to the program, so they are taken out
    // again and later tests start without them.
    for (const char* k : {"MCariArama", "mPersonelKartlari", "MPersonelListesi"})
        MenuKomutlari::Kaldir(QLatin1String(k));
    Servis::FrmCariKartSecGoster = nullptr;
    Servis::FrmPersKartSecGoster = nullptr;
}

// The grid layout of each list is kept in a file under a fixed name, and closing the window has to
// leave that file in place. Users' saved layouts are found by these names, including the Turkish
// letter in the second one, so renaming one would lose them.
TEST_P(PersKartTest, LayoutFilesKeepTheirNames)
{
    struct Pencere {
        std::function<vn::ui::Form*()> ac;
        QString dosya;
    };
    const Pencere pencereler[] = {
        {[] { return FormGetir(frmPersListesi); }, QStringLiteral("cxPersonelListesi1.ini")},
        {[] { return FormGetir(frmPersMaastahakkukList); }, QStringLiteral("cxPersMaaşTahakkukList.ini")},
    };
    for (const Pencere& p : pencereler) {
        vn::ui::Form* f = p.ac();
        f->showModeless();
        vn::test::processEvents(10);
        f->close();
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + p.dosya)) << p.dosya.toStdString();
    }
}

// The seven templates as PDF: each prints the list's rows.
TEST_P(PersKartTest, Prints)
{
    // The rows come from the same search on each engine, so printing once on the local one is
    // enough.
    if (!isLocal())
        GTEST_SKIP() << "the print does not depend on the engine";
    FrmYazdirDizayn->btnFr3Copy();
    anaHesap(true);
    auto* liste = FormGetir(frmPersListesi);
    liste->showModeless();
    vn::test::processEvents(10);
    auto* kartlar = FormGetir(FrmPersKartlari);
    kartlar->showModeless();
    vn::test::processEvents(10);
    struct Baski {
        std::function<void()> yazdir;
        QString pdf;
        QString beklenen;
    };
    QList<Baski> baskilar;
    // The template name is copied into the lambda under a new name, because a structured binding
    // cannot be captured directly before C++20. The barcode template is checked with Ahmet's name,
    // the others with O'Neil's, whose quote has to survive into the PDF.
    for (const auto& [baslik, sablon] : TfrmPersListesi::YazdirSablonlari())
        baskilar.append({[liste, s = sablon] { liste->YazdirSablon(s); }, QString(sablon).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf")),
                         sablon.contains(QStringLiteral("Barkod")) ? QStringLiteral("AHMET YILMAZ") : QStringLiteral("O'NEIL AYŞE")});
    // The cards print is recognised by Ahmet's open salary: 1250 accrued less 100 paid is 1150,
    // printed in Turkish number format.
    baskilar.append({[kartlar] { kartlar->BTNYazdirClick(); }, QStringLiteral("PersKart-PersonelKartlari1.pdf"),
                     QStringLiteral("1.150,00")});
    // Six templates of the list and one of the cards window. A template added to the list changes
    // this count, which reminds the maintainer to choose a text to look for in it.
    ASSERT_EQ(baskilar.size(), 7);
    for (const Baski& b : baskilar) {
        const QString pdf = tempPath(b.pdf);
        // The preview is modal, so its script must be ready before the print starts. It writes the
        // PDF while the preview is open, and the text is read from that file afterwards.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        b.yazdir();
        const QString metin = vn::report::test::pdfText(pdf);
        EXPECT_TRUE(metin.contains(b.beklenen)) << b.pdf.toStdString() << '\n' << metin.toStdString();
        // The printout follows the list on screen, so the member who left and is hidden there must
        // not appear on paper either.
        EXPECT_FALSE(metin.contains(QStringLiteral("AYRILAN"))) << b.pdf.toStdString();
        // QFile::copy does not overwrite an existing file, so the copy of an earlier run is
        // removed first.
        QFile::remove(vn::test::screenshotPath(b.pdf));
        QFile::copy(pdf, vn::test::screenshotPath(b.pdf));
    }
    liste->close();
    kartlar->close();
}

TEST_P(PersKartTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    anaHesap(true);
    // Gives Ahmet's card a picture before any window loads it, so that the card pages are shown
    // with one.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET ResimYolu=? WHERE CariID=?"),
                          {resimDosyasi("ahmet.png"), ahmet}));
    // Makes the window active and lets pending events run before grabbing it, so that layout and
    // painting have finished. A picture that cannot be written fails the test.
    const auto resim = [](QWidget* f, const char* ad) {
        vn::test::showActive(f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    };
    auto* liste = FormGetir(frmPersListesi);
    liste->showModeless();
    resim(liste, "pers-listesi.png");
    liste->close();
    auto* tahakkuk = FormGetir(frmPersMaastahakkukList);
    tahakkuk->showModeless();
    // Index 2 is March, as the entries start at 0. Setting it only changes the choice, and the
    // search button then loads the list for that month.
    tahakkuk->CBAySecim->setCurrentIndex(2);
    tahakkuk->btnCariBulClick();
    resim(tahakkuk, "pers-maas-tahakkuk-list.png");
    tahakkuk->close();
    auto* kartlar = FormGetir(FrmPersKartlari);
    kartlar->showModeless();
    kartlar->ADOCariKart->locate(QStringLiteral("CariID"), ahmet);
    resim(kartlar, "pers-kartlari.png");
    kartlar->close();
    // The picker blocks while it is open, so its picture is taken inside the script, which then
    // closes it without choosing.
    ModalRunner::script(QStringLiteral("TFrmPersKartSec"), [&](vn::ui::Form& f) {
        resim(&f, "pers-kart-sec.png");
        return static_cast<int>(vn::ui::mrCancel);
    });
    FormGetir(FrmPersKartSec)->showModal();
    dialog(ahmet, PrfDuzeltme, [&](TFrmPersEkleDuzelt& f) {
        resim(&f, "pers-ekle-duzelt.png");
        // The dialog is photographed twice in one run, the second time after turning to the page
        // with the cashier fields.
        f.PCPersKart->setCurrentIndex(2);
        resim(&f, "pers-ekle-duzelt-kasiyer.png");
    });
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so the
// whole fixture depends on this line. It stands after the last test, inside the same unnamed
// namespace as the fixture.
VN_DB_TEST_SUITE(PersKartTest);

}  // namespace
