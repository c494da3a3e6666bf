// The account windows open every kind of row in the window that owns it,
// through the services those windows fill: the movements window, the
// statement of one account and the movements of many accounts, on both
// engines. Fake fillers stand in for the modal windows: they note the call
// and change the rows as the window would, so the list and the totals that
// follow show whether the caller reloaded after the window closed.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "accounts/FrmCariHareketTek.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmCariTopluHareket.h"
#include "core/ui/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <tuple>

namespace {

// One call of an entry window: which one, the row, the account, the mode
// and, for an invoice, the direction.
struct Cagri {
    // A label set by the fakes in doldur(). It also keeps the modes apart, because each window has
    // its own enum and equal numbers may mean different things.
    QString pencere;
    // CariHareketID of the row to open, or 0 when a new one is added.
    int id = 0;
    // The account handed over; 0 when the caller leaves it to the window, as in editing an
    // invoice.
    int cari = 0;
    int mod = 0;
    // Stays -1 for the windows that have no direction; an invoice gets 0 for sales and 1 for
    // purchase.
    int yon = -1;
    // Compares all five fields, so comparing two lists of calls checks number, order and arguments
    // at once.
    bool operator==(const Cagri&) const = default;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Cagri. Without
// it a failed comparison would print raw bytes.
void PrintTo(const Cagri& c, std::ostream* os)
{
    *os << c.pencere.toStdString() << '(' << c.id << ", " << c.cari << ", mode " << c.mod << ", dir " << c.yon << ')';
}

// One of the three windows, as the tests drive it.
struct Pencere {
    const char* ad;
    // The flag says whether invoice lines are listed too. The dataset returned remains the
    // window's own, so it can be read again after a reload.
    std::function<vn::db::Dataset*(bool faturaSatirlari)> listele;  // opened (once) and listed again
    std::function<void()> duzelt;
    std::function<void()> sil;
    std::function<double()> toplamBorc;  // the totals' debit sum; the many-accounts list has none
};

// Puts one account with six movements, one for each HareketTurKodu from 0 to 5, in front of three
// windows and records which entry window each row leads to. doldur() installs the fakes,
// pencereler() wraps the windows in one common shape, and `cagrilar` collects the calls. A test
// lists, locates a row, presses a button, then checks the recorded call and what the dataset and
// totals show afterwards. A test that skips doldur() sees the services unset.
class HareketSatiriPencereleriTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        cari = kart(QStringLiteral("AKSU ÇİFTLİĞİ"));
        borc = satir(0, "borç", 100, 0, 0);
        stok = satir(1, "stok satışı", 40, 0, 0);
        // Stored before its line, which needs this id in FaturaID.
        fatura = satir(2, "alış faturası", 0, 300, 1);
        faturaSatiri = satir(3, "fatura satırı", 0, 300, 1, {{QStringLiteral("FaturaID"), fatura}});
        senet = satir(4, "senet", 0, 60, 1);
        cek = satir(5, "çek", 25, 0, 0);
    }
    // The fakes capture `this`, and the services are static, so they would outlive the fixture and
    // write into a destroyed object if they were not cleared here.
    void TearDown() override
    {
        Servis::FnkStokHareketIslem = nullptr;
        Servis::faturaEkleDuzelt = nullptr;
        Servis::FnkSenetIslem = nullptr;
        Servis::FnkCekIslemForm = nullptr;
        Servis::fnkFaturaSil = nullptr;
        Servis::FrmCariKartSecGoster = nullptr;
        TFrmCariHareket::CariHareketGirForm = nullptr;
        TFrmCariHareket::CariVirmanForm = nullptr;
        TFrmCariKartSec::CariProfilGoster = nullptr;
        TFrmCariEkleDuzelt::CariHareketEkle = nullptr;
        TFrmCariEkleDuzelt::CariHareketTek = nullptr;
        for (const char* k : {"MCariArama", "MCariKartlar", "MCariEkle", "MCariHareket", "MCariTopluHareket",
                              "mCariBorcAlacakEKLE"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        // The list has QWidget* as its element type because the three pointers differ in type. Any
        // of them is null if the test did not open that window.
        for (QWidget* w : std::initializer_list<QWidget*>{FrmCariHareket, FrmCariHareketTek, FrmCariTopluHareket})
            if (w)
                w->hide();
        CariKartSecTest::TearDown();
    }
    // Stores a movement of the test account dated today and returns its id. `ek` adds further
    // columns; the fixed ones are inserted after it and so win if a key appears in both.
    int satir(int tur, const char* aciklama, double b, double a, int islem, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("CariID"), cari);
        ek.insert(QStringLiteral("HareketTurKodu"), tur);
        ek.insert(QStringLiteral("Aciklama"), QString::fromUtf8(aciklama));
        ek.insert(QStringLiteral("Borc"), b);
        ek.insert(QStringLiteral("Alacak"), a);
        ek.insert(QStringLiteral("IslemKodu"), islem);
        ek.insert(QStringLiteral("Tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }
    // Every entry window noted; `sonra` runs as the window's own change.
    void doldur(std::function<void(const Cagri&)> sonra = {})
    {
        // Captures `sonra` by value, since the fakes run long after doldur() has returned. The
        // call is noted before the change is made. The trailing underscore is needed because `not`
        // is a C++ keyword.
        auto not_ = [this, sonra](Cagri c) {
            cagrilar << c;
            if (sonra)
                sonra(c);
        };
        // This service knows only new or not new, so the flag is turned into the matching mode to
        // fit Cagri.
        TFrmCariHareket::CariHareketGirForm = [not_](int id, int c, bool yeni) {
            not_({QStringLiteral("borç alacak"), id, c, yeni ? CHGYeniEkle : CHGDuzelt});
        };
        Servis::FnkStokHareketIslem = [not_](int id, int c, int stokID, int depoID, TStokHareketGirForm m) {
            // The account windows have no stock item or warehouse to suggest, so both ids are
            // expected to be 0.
            EXPECT_EQ(stokID + depoID, 0);
            not_({QStringLiteral("stok"), id, c, m});
            return 0;
        };
        Servis::faturaEkleDuzelt = [not_](int id, int c, int yon, TFaturaIslemYap m) {
            not_({QStringLiteral("fatura"), id, c, m, yon});
            return QString();
        };
        Servis::FnkSenetIslem = [not_](int id, int c, TSenetEkleDuzelForm m) {
            not_({QStringLiteral("senet"), id, c, m});
            // The fakes return 0, an empty string or false even though they changed the rows. The
            // tests still expect a fresh list, so the caller must not make its reload depend on
            // the result.
            return false;
        };
        Servis::FnkCekIslemForm = [not_](int id, int c, TCekEkleDuzelForm m) {
            not_({QStringLiteral("çek"), id, c, m});
            return false;
        };
    }
    // Opens all three windows and returns them ready to drive. They are open together, so a change
    // made through one is not seen in the others until they list again.
    QList<Pencere> pencereler()
    {
        // Reads the debit total from the window's own totals dataset, not from the database, so a
        // total that was not reloaded shows up as a wrong number.
        const auto hareket = [](TFrmCariHareket* f) {
            return [f] { return f->HSBCariBakiye->field(QStringLiteral("TopBorc")).asFloat(); };
        };
        auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
        f->showModeless();
        TFrmCariHareketTek* t = FormGetir(FrmCariHareketTek);
        t->showModeless();
        // The statement shows a single account and has to be told which one before it can be
        // listed.
        t->fnkCariHareketTekForm(cari, 0, CHTekDuzelt);
        auto* m = static_cast<TFrmCariTopluHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariTopluHareket")));
        m->showModeless();
        // Shared by the first two windows, as the statement is used through the type of the
        // movements window. The date filter is turned off so that it cannot hide a row.
        const auto tekListele = [](TFrmCariHareket* w) {
            return [w](bool satirlar) {
                w->CBFiltreKayitTarih->setChecked(false);
                w->CBFaturaHareketleri->setChecked(satirlar);
                w->BTNListeleClick();
                return w->AdoHareketCH;
            };
        };
        return {
            {"movements", tekListele(f), [f] { f->BTNDuzeltClick(); }, [f] { f->BTNHarSilClick(); }, hareket(f)},
            {"statement", tekListele(t), [t] { t->BTNDuzeltClick(); }, [t] { t->BTNHarSilClick(); }, hareket(t)},
            {"many accounts",
             [m](bool satirlar) {
                 m->CBFiltreKayitTarih->setChecked(false);
                 m->CBFaturaHareketleri->setChecked(satirlar);
                 m->BTNFiltreleClick();
                 return m->AdoHareketCH;
             },
             [m] { m->BTNDuzeltClick(); }, [m] { m->BTNSilClick(); }, nullptr},
        };
    }
    // Asks the database directly, as a reference that does not depend on what a window has loaded.
    double borcu(int id)
    {
        return db().scalar(QStringLiteral("SELECT Borc FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toDouble();
    }
    // Stores the value `d` for the right `ad` of the test user.
    void yetki(const char* ad, const char* d)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QLatin1String(ad), QLatin1String(d), QLatin1String(ad), kullanici, 0, UYIKaydet,
                                       false));
    }

    int cari = 0, borc = 0, stok = 0, fatura = 0, faturaSatiri = 0, senet = 0, cek = 0;
    // Calls noted by the fakes, in order. Tests with several steps clear it themselves.
    QList<Cagri> cagrilar;
};

TEST_P(HareketSatiriPencereleriTest, EditOpensEachKindInItsWindowThenListAndTotalsFollow)
{
    // The window raises the debit of what it opened by 10.
    doldur([this](const Cagri& c) {
        // The id is that of the record opened, so editing an invoice line raises the debit of the
        // header, not of the line.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Borc=Borc+10 WHERE CariHareketID=?"), {c.id}));
    });
    // `satir` is the row clicked, `beklenen` the call it must cause. Their ids differ for the
    // invoice line alone, which leads to the header.
    struct Durum {
        const char* ad;
        int* satir;
        bool faturaSatirlari;
        Cagri beklenen;
    };
    // An invoice opens by its header in edit mode, with its direction; its
    // line opens the same invoice.
    const Durum durumlar[] = {
        {"debit/credit", &borc, false, {QStringLiteral("borç alacak"), borc, cari, CHGDuzelt}},
        {"stock", &stok, false, {QStringLiteral("stok"), stok, cari, SHGDuzelt}},
        {"invoice", &fatura, false, {QStringLiteral("fatura"), fatura, 0, FIYDuzelt, 1}},
        {"invoice line", &faturaSatiri, true, {QStringLiteral("fatura"), fatura, 0, FIYDuzelt, 1}},
        {"note", &senet, false, {QStringLiteral("senet"), senet, cari, SEDDuzeltme}},
        {"cheque", &cek, false, {QStringLiteral("çek"), cek, cari, CEDDuzeltme}},
    };
    for (const Pencere& p : pencereler()) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(std::string(p.ad) + ": " + d.ad);
            cagrilar.clear();
            vn::db::Dataset* ds = p.listele(d.faturaSatirlari);
            ASSERT_TRUE(ds->locate(QStringLiteral("CariHareketID"), *d.satir));
            // Taken anew for every case because the changes add up over the three windows: the
            // debit row starts at 100 and goes to 110, 120 and 130.
            const double once = p.toplamBorc ? p.toplamBorc() : 0;
            const double kayitta = borcu(d.beklenen.id);
            p.duzelt();
            // Fatal, as the checks below make no sense if another record was opened.
            ASSERT_EQ(cagrilar, QList<Cagri>{d.beklenen});
            // Reloaded on the same row, with the window's change and the new totals.
            EXPECT_EQ(ds->field(QStringLiteral("CariHareketID")).asInteger(), *d.satir);
            // The row in the list must match the database. For the invoice line that means still
            // 0, because its header took the 10.
            EXPECT_DOUBLE_EQ(ds->field(QStringLiteral("Borc")).asFloat(), borcu(*d.satir));
            EXPECT_DOUBLE_EQ(borcu(d.beklenen.id), kayitta + 10);
            if (p.toplamBorc) {
                // The header counts in the total, so the sum grows by 10 in the invoice line case
                // as well.
                EXPECT_DOUBLE_EQ(p.toplamBorc(), once + 10);
            }
        }
    }
}

TEST_P(HareketSatiriPencereleriTest, DeleteSendsStockNoteAndChequeRowsToTheirWindows)
{
    // The window deletes the row.
    doldur([this](const Cagri& c) {
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Silindi=1 WHERE CariHareketID=?"), {c.id}));
    });
    auto& dlg = vn::test::dialogs();
    for (const Pencere& p : pencereler()) {
        SCOPED_TRACE(p.ad);
        // Brings back the three rows that the previous window's round deleted, before this window
        // lists.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Silindi=0")));
        vn::db::Dataset* ds = p.listele(false);
        // Cleared once for each window, so the comparison below covers the declined delete and the
        // three that went through.
        cagrilar.clear();
        // The stock row is asked about here first; No opens nothing.
        ASSERT_TRUE(ds->locate(QStringLiteral("CariHareketID"), stok));
        dlg.answerNo(QStringLiteral("STOK Hareket Kaydını Silmek İstiyor musunuz?"));
        p.sil();
        EXPECT_TRUE(cagrilar.isEmpty());
        // Located again rather than trusting that the cursor stayed on the row after the declined
        // delete.
        ASSERT_TRUE(ds->locate(QStringLiteral("CariHareketID"), stok));
        dlg.answerYes(QStringLiteral("STOK Hareket Kaydını Silmek İstiyor musunuz?"));
        p.sil();
        // The note and cheque windows ask their own question.
        for (int id : {senet, cek}) {
            // Every delete relists the rows, so the next one has to be found anew.
            ASSERT_TRUE(ds->locate(QStringLiteral("CariHareketID"), id));
            p.sil();
        }
        // Three calls and no more: the delete answered with No left no trace. Each window gets its
        // own delete mode with the row and its account.
        EXPECT_EQ(cagrilar, (QList<Cagri>{{QStringLiteral("stok"), stok, cari, SHGSilKayit},
                                          {QStringLiteral("senet"), senet, cari, SEDSilKayit},
                                          {QStringLiteral("çek"), cek, cari, CEDSilKayit}}));
        // Listed again after each: the three rows are gone, the others stay.
        for (int id : {stok, senet, cek})
            EXPECT_FALSE(ds->locate(QStringLiteral("CariHareketID"), id)) << id;
        // Guards against a reload that lost rows, or a delete that hit more than the row chosen.
        for (int id : {borc, fatura})
            EXPECT_TRUE(ds->locate(QStringLiteral("CariHareketID"), id)) << id;
        // Clears the dialog record so that nothing carries over to the next window.
        dlg.reset();
    }
}

TEST_P(HareketSatiriPencereleriTest, TheAddMenuOpensEachWindowForTheLoadedAccount)
{
    // The window stores one new row of 5 for the account it was given (or,
    // with none, the one the user would pick in it).
    doldur([this](const Cagri& c) {
        // Whatever the window, the fake adds a debit of 5 dated today. One more row and 5 more in
        // the total are then the signs of a reload.
        satir(0, "yeni", 5, 0, 0);
        EXPECT_EQ(c.id, 0);
    });
    auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
    f->showModeless();
    TFrmCariHareketTek* t = FormGetir(FrmCariHareketTek);
    t->showModeless();
    t->fnkCariHareketTekForm(cari, 0, CHTekDuzelt);
    // The movements window names the account for a new invoice; the
    // statement leaves it to the invoice window.
    using Sira = std::tuple<TFrmCariHareket*, const char*, int>;
    // Both windows go through the same base pointer; only the account expected for a new invoice
    // differs.
    for (const auto& [w, ad, cariFatura] : {Sira{f, "movements", cari}, Sira{t, "statement", 0}}) {
        SCOPED_TRACE(ad);
        w->BTNListeleClick();
        // In the order of EkleMenusu, because the loop uses one index for the caption, the click
        // and the expected call.
        const QList<Cagri> beklenen = {
            {QStringLiteral("borç alacak"), 0, cari, CHGYeniEkle},
            {QStringLiteral("stok"), 0, cari, SHGYeniEkle},
            {QStringLiteral("senet"), 0, cari, SEDYeniEkle},
            {QStringLiteral("çek"), 0, cari, CEDYeniEkle},
            {QStringLiteral("fatura"), 0, cariFatura, FIYYeniFatura, 0},  // "Satış Faturası EKLE"
            {QStringLiteral("fatura"), 0, cariFatura, FIYYeniFatura, 1},  // "Alış Faturası EKLE"
        };
        for (int giris = 0; giris < 6; ++giris) {
            SCOPED_TRACE(TFrmCariHareket::EkleMenusu[giris]);
            cagrilar.clear();
            // Read before every click, since the rows added by earlier entries stay in the list.
            const int satirlar = w->AdoHareketCH->recordCount();
            const double once = w->HSBCariBakiye->field(QStringLiteral("TopBorc")).asFloat();
            w->EkleClick(giris);
            EXPECT_EQ(cagrilar, QList<Cagri>{beklenen[giris]});
            EXPECT_EQ(w->AdoHareketCH->recordCount(), satirlar + 1);
            EXPECT_DOUBLE_EQ(w->HSBCariBakiye->field(QStringLiteral("TopBorc")).asFloat(), once + 5);
        }
    }
}

// doldur() is not called here, so the services behind these commands are unset and each command
// has to stop at the message.
TEST_P(HareketSatiriPencereleriTest, AWindowNotThereAnswersTheMessageAndOpensNothing)
{
    auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
    f->showModeless();
    auto& dlg = vn::test::dialogs();
    const QString mesaj = QStringLiteral("Bu bölüm henüz kullanılamıyor.");
    struct Durum {
        const char* ad;
        std::function<void()> calistir;
    };
    // Builds a step that lists, moves to the row `id` and then runs the command. `satirlar` must
    // be true for the invoice line, which is listed only with the box checked.
    const auto satirda = [f](int id, bool satirlar, std::function<void()> komut) {
        return [f, id, satirlar, komut] {
            f->CBFaturaHareketleri->setChecked(satirlar);
            f->BTNListeleClick();
            ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), id));
            komut();
        };
    };
    const auto duzelt = [f] { f->BTNDuzeltClick(); };
    const auto sil = [f] { f->BTNHarSilClick(); };
    // Deleting a stock row normally starts with a question. Here the message must come instead of
    // it, so the user is not asked about something that cannot be done.
    const Durum durumlar[] = {
        {"edit stock", satirda(stok, false, duzelt)},
        {"edit invoice", satirda(fatura, false, duzelt)},
        {"edit invoice line", satirda(faturaSatiri, true, duzelt)},
        {"edit note", satirda(senet, false, duzelt)},
        {"edit cheque", satirda(cek, false, duzelt)},
        {"delete stock", satirda(stok, false, sil)},
        {"delete invoice", satirda(fatura, false, sil)},
        {"delete note", satirda(senet, false, sil)},
        {"delete cheque", satirda(cek, false, sil)},
        {"add stock", [f] { f->EkleClick(1); }},
        {"add note", [f] { f->EkleClick(2); }},
        {"add cheque", [f] { f->EkleClick(3); }},
        {"add sales invoice", [f] { f->EkleClick(4); }},
        {"add purchase invoice", [f] { f->EkleClick(5); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Empties the recorded texts, so each case is compared with its own message only.
        dlg.reset();
        d.calistir();
        // Only the message: no question first, nothing deleted.
        EXPECT_EQ(dlg.texts(), QStringList{mesaj});
    }
    // The six rows of SetUp are all still there and undeleted, and no add command stored a
    // seventh.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=0")).toInt(), 6);
}

TEST_P(HareketSatiriPencereleriTest, ReadOnlyAccountsRightLeavesTheRowsWindowsToTheirOwnRights)
{
    // Fakes that only note the call: an entry window opened against the rule would show up in
    // `cagrilar`.
    doldur();
    // Set before the window is opened, so that it starts out with the restricted right.
    yetki("ScrYetkiCariHareket", "SALTOKUNUR");
    auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
    f->showModeless();
    vn::test::showActive(f);
    f->CBFiltreKayitTarih->setChecked(false);
    f->BTNListeleClick();
    // No add at all, F3 included.
    EXPECT_FALSE(f->BTNEkle->isEnabled());
    // The shortcut is tried as well as the button, since a key could reach the add command by
    // another way.
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_TRUE(cagrilar.isEmpty());
    // F4 still reaches the cheque window, which applies its own right.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), cek));
    QTest::keyClick(f, Qt::Key_F4);
    // The cheque window is still asked for in edit mode; the read-only right on movements does not
    // alter the mode passed on.
    EXPECT_EQ(cagrilar, (QList<Cagri>{{QStringLiteral("çek"), cek, cari, CEDDuzeltme}}));
    f->close();
}

VN_DB_TEST_SUITE(HareketSatiriPencereleriTest);

}  // namespace
