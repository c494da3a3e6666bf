// The account cards window, the account card editor and the account types
// through their windows, on both engines: the menu entries, new cards with
// Turkish letters found back, the code button, deletes, rights, notes,
// special prices, closing questions, sub-accounts, the web password, the
// print and the screenshots.
#include "CariKartSecFixture.h"

#include "accounts/CariKartPaneli.h"
#include "accounts/CariKurulum.h"
#include "accounts/FrmCariAltHesapSec.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHesapTurleri.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmCariKartlar.h"
#include "accounts/KategoriKutusu.h"
#include "common/SifreHash.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

using vn::ui::ModalRunner;

namespace {

// Plays a user at the windows through keys, clicks and handler calls, then compares three things:
// the window's dataset, the dialogs recorded on the way and the rows read back by SQL. SetUp seeds
// five cards and one movement that the tests count on. A modal window blocks its caller, so its
// script is registered under the window's name before the call that shows it, and answers to
// questions are given before the key that raises them. Scripts, menu entries, hooks and program
// settings are shared by the whole process, so a test or TearDown has to put them back.
class FrmCariKartlarTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed base must be
        // checked for here; otherwise the seeding below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        // Later tests lean on each of these values: the code is the one the code button must keep,
        // the contact person drops the card from the filtered prints, the city is copied to the
        // second address, and the password text is searched for in the printed pages.
        altin = kart(QStringLiteral("ALTIN TİCARET A.Ş."),
                     {{QStringLiteral("ChKoduTXT"), QStringLiteral("C-001")},
                      {QStringLiteral("Yetkili"), QStringLiteral("Ayşe Kaya")},
                      {QStringLiteral("Sehir1"), QStringLiteral("İSTANBUL")},
                      {QStringLiteral("Sifre"), QStringLiteral("gizli-parola-1")}});
        // The empty code gives the code button a card to fill, and the absent contact person keeps
        // this card in the filtered prints.
        ankara = kart(QStringLiteral("ANKARA GIDA LTD"), {{QStringLiteral("ChKoduTXT"), QString()}});
        devir = kart(QStringLiteral("DEVİR HESABI"), {{QStringLiteral("DevirCariHesabi"), true}});
        // This card and the next exist only to be left out: the table holds five cards while the
        // accounts window lists three. Tests that count the table therefore expect 5, and those
        // that count the list expect 3.
        kart(QStringLiteral("PERSONEL ZEYNEP"), {{QStringLiteral("CariHesapTurID"), 1}});
        kart(QStringLiteral("PERAKENDE CARİ"), {{QStringLiteral("PerakendeCari"), true}});
        // This one movement has two uses: it gives the card the debit balance of 1500 that the
        // editor must show, and it makes a delete turn the card into an old card instead of
        // marking it deleted.
        hareket(altin, 1500, 0);
    }
    void TearDown() override
    {
        // Run after every test, whether or not it set these scripts. A window scripted under a
        // name missing from this list has to be removed by its own test, as the category picker
        // is.
        for (const char* ad : {"TFrmCariEkleDuzelt", "TfrmCariAltHesapSec", "TFrmCariHesapTurleri", "PreviewWindow",
                               "TFrmCariKartSec", "TfrmError"})
            ModalRunner::removeScript(QLatin1String(ad));
        for (const char* k : {"MCariArama", "MCariKartlar", "MCariEkle"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        // The hooks are static and would outlive the test. The stock picker's lambda holds this
        // object and a reference to a local variable of the test, so a call after the test would
        // reach dead memory.
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::fnkStokBulSec = nullptr;
        TFrmCariKartSec::CariProfilGoster = nullptr;
        // The pointer is null when the test never opened the window. A test that stops at a failed
        // ASSERT leaves it on screen, and hiding sends no close event, so a card still being
        // edited raises no question here.
        if (FrmCariKartlar)
            FrmCariKartlar->hide();
        CariKartSecTest::TearDown();
    }

    // The cards window through the menu entry, shown as the menu shows it.
    TFrmCariKartlar* pencere()
    {
        auto* f = static_cast<TFrmCariKartlar*>(MenuKomutlari::Calistir(QStringLiteral("MCariKartlar")));
        EXPECT_TRUE(f);
        f->showModeless();
        vn::test::showActive(f);
        return f;
    }
    // The editor's next show; the script plays the user.
    void editor(std::function<void(TFrmCariEkleDuzelt&)> oyna)
    {
        // The lambda keeps its own copy of oyna because it runs after this helper has returned.
        // What oyna itself captures by reference must live until the editor is shown. The mrCancel
        // returned here does not decide the editor's result: a test that saves, or only looks at a
        // card, still gets the card's id back.
        ModalRunner::script(QStringLiteral("TFrmCariEkleDuzelt"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmCariEkleDuzelt&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    void yetki(const QString& deger)
    {
        // Stores the right for the current user in the database. Call it before opening a window,
        // because the windows look the right up when they are shown.
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCari"), deger, QStringLiteral("Cari Hesap Kartları"),
                                       kullanici, 0, UYIKaydet, false));
    }
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        // Gives the first column of the first row. With no row the QVariant is invalid, so sayi
        // turns it into 0 and toString into an empty text, the same as for a stored NULL.
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    int sayi(const QString& sql, const QVariantList& p = {}) { return deger(sql, p).toInt(); }
    // Makes a comparison independent of row order. It also folds duplicates together, which is why
    // the list test checks the grid's count of 3 as well.
    static QSet<QString> kume(const QStringList& l) { return {l.cbegin(), l.cend()}; }
    static QStringList unvanlar(TFrmCariKartlar& f) { return sutun(*f.ADOCariKart, QStringLiteral("Unvan")); }

    // The stock picker's slot: hands back the stock of the id.
    void stokSecici(int& secilen)
    {
        // The fields are declared with their types up front because the SELECT below returns bare
        // literals, which come from no table column that could give them a type.
        stoklar.reset(new vn::db::Dataset);
        stoklar->addDataField(QStringLiteral("StokID"), vn::db::DataType::Integer);
        stoklar->addDataField(QStringLiteral("StokAdi"), vn::db::DataType::String, 200);
        stoklar->addDataField(QStringLiteral("AlisFiyat1"), vn::db::DataType::Float);
        stoklar->addDataField(QStringLiteral("SatisFiyat1"), vn::db::DataType::Float);
        Servis::fnkStokBulSec = [this, &secilen](const QString&, const QString&) -> vn::db::Dataset* {
            // An id of 0 plays a picker left without a choice. secilen is held by reference, so a
            // test can change the next choice after installing the slot, and the variable must
            // live as long as the slot is in use.
            if (secilen == 0)
                return nullptr;
            // The slot may be called several times in one test, so the dataset is closed before it
            // gets its new SQL. It stays owned by the fixture; the caller only borrows the
            // pointer.
            stoklar->setConnection(&db());
            stoklar->close();
            // Only the id varies. The name and the two prices are the same for any stock, so tests
            // can expect 12.5 as the purchase price and 19.75 as the sale price in the stored row.
            stoklar->setSql(QStringLiteral("SELECT %1 AS StokID, 'ÇİKOLATA ŞEKERLİ' AS StokAdi, 12.5 AS AlisFiyat1, "
                                           "19.75 AS SatisFiyat1")
                                .arg(secilen));
            EXPECT_TRUE(stoklar->open()) << stoklar->lastError().toStdString();
            return stoklar.get();
        };
    }

    // Ids of the seeded cards, filled by SetUp. The personnel and retail cards have no member
    // because no test opens them.
    int altin = 0, ankara = 0, devir = 0;
    std::unique_ptr<vn::db::Dataset> stoklar;
};

TEST_P(FrmCariKartlarTest, MenuEntryNewCardWithTurkishLettersIsFoundBack)
{
    // Accounts only; the opening-balance carrier is listed here.
    TFrmCariKartlar* f = pencere();
    EXPECT_EQ(kume(unvanlar(*f)), kume({QStringLiteral("ALTIN TİCARET A.Ş."), QStringLiteral("ANKARA GIDA LTD"),
                                       QStringLiteral("DEVİR HESABI")}));
    EXPECT_EQ(f->cxCariKartlar->summaryText(QStringLiteral("Unvan")), QStringLiteral("Kayit Sayisi 3"));
    // A null result means the list's query does not select the column at all, so the password
    // cannot reach the grid, the card tabs or a report through this dataset.
    EXPECT_EQ(f->ADOCariKart->findField(QStringLiteral("Sifre")), nullptr);

    // The name mixes dotted and dotless i with other letters outside ASCII. It must survive
    // typing, storing, reloading and searching on both engines, whose text handling differs.
    const QString unvan = QStringLiteral("ÇAĞRI ŞİŞE ÜRÜNLERİ ığüşöç");
    int yeniID = 0;
    editor([&](TFrmCariEkleDuzelt& e) {
        EXPECT_EQ(e.ADOCariKart->field(QStringLiteral("Unvan")).asString(), QStringLiteral("YENİ KİŞİ/FİRMA "));
        // A new card opens with a suggested name already in the box. Selecting it all makes the
        // typed text replace it; without this the two would be joined.
        e.Bilgi->EdtUnvan->selectAll();
        vn::test::typeText(e.Bilgi->EdtUnvan, unvan);
        vn::test::clickKey(e.Bilgi->EdtUnvan, Qt::Key_F5);
        EXPECT_FALSE(e.isVisible());
    });
    // The editor is modal, so this key press returns only after the script has saved and closed
    // it. The new row is then in the table and has the highest id.
    vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_F3);
    yeniID = sayi(QStringLiteral("SELECT MAX(CariID) FROM Kx_1_1_ChKart"));
    EXPECT_EQ(FrmCariEkleDuzelt->ADOCariKart->field(QStringLiteral("CariID")).asInteger(), yeniID);
    // The list is reloaded and stands on the new card.
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("CariID")).asInteger(), yeniID);
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("Unvan")).asString(), unvan);
    // An account card: kind 0, the flags off.
    QSqlQuery q = db().query(QStringLiteral("SELECT CariHesapTurID, PerakendeCari, DevirCariHesabi, Silindi, EskiCari, "
                                            "SikKullanilan, Unvan FROM Kx_1_1_ChKart WHERE CariID=?"),
                             {yeniID});
    ASSERT_TRUE(q.next());
    // Columns 0 to 5 are the kind and the five flags, and column 6 is the name, compared on its
    // own below. The index is printed to show which column failed.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(q.value(i).toInt(), 0) << i;
    EXPECT_EQ(q.value(6).toString(), unvan);

    // F6, the search text, Enter.
    vn::test::showActive(f);
    vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_F6);
    EXPECT_TRUE(f->EdtAraBul->hasFocus());
    vn::test::typeText(f->EdtAraBul, QStringLiteral("ŞİŞE"));
    vn::test::clickKey(f->EdtAraBul, Qt::Key_Return);
    EXPECT_EQ(unvanlar(*f), QStringList{unvan});
    // Keys are ignored with Ctrl or Shift.
    vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_F3, Qt::ShiftModifier);
    // Esc in a card field goes back to the list; in the list it closes.
    f->Bilgi->EdtYetkili->setFocus();
    vn::test::clickKey(f->Bilgi->EdtYetkili, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cxCariKartlar->view()->hasFocus());
    vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_P(FrmCariKartlarTest, CardTabCommandsAddressCategoryAndPicture)
{
    // The second category is a child of the first, so the path text is tested on a nested category
    // and not only on a top one.
    const int toptanci = kategori(QStringLiteral("TOPTANCI"));
    const int buyuk = kategori(QStringLiteral("BÜYÜK TOPTANCI"), toptanci);
    TFrmCariKartlar* f = pencere();
    // The tab's commands act on the dataset's current row, so the card must be located before the
    // first of them.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), altin));
    vn::db::Dataset& k = *f->ADOCariKart;

    // The invoice address into the second address.
    ASSERT_TRUE(k.edit());
    // The values are only in the edited row, not yet in the table. The copy must therefore read
    // the dataset's fields, as the user sees them.
    k.field(QStringLiteral("Adres1")).setValue(QStringLiteral("Bağdat Cad. 5"));
    k.field(QStringLiteral("Ilce1")).setValue(QStringLiteral("KADIKÖY"));
    f->Bilgi->BTNAdresAktar->click();
    EXPECT_EQ(k.field(QStringLiteral("Adres2")).asString(), QStringLiteral("Bağdat Cad. 5"));
    // The city was not typed in this test: it comes from the seeded Sehir1. This shows that the
    // copy also takes fields the user left untouched.
    EXPECT_EQ(k.field(QStringLiteral("Sehir2")).asString(), QStringLiteral("İSTANBUL"));
    EXPECT_EQ(k.field(QStringLiteral("Ilce2")).asString(), QStringLiteral("KADIKÖY"));

    // The category picker: the id and the path text.
    ModalRunner::script(QStringLiteral("TFrmKategoriSec"), [&](vn::ui::Form& w) {
        auto& sec = static_cast<TFrmKategoriSec&>(w);
        // The picker's result is the row its dataset stands on, so locating the category and
        // returning mrOk is all a user's choice amounts to.
        EXPECT_TRUE(sec.AdoKategori->locate(QStringLiteral("KatID"), buyuk));
        return static_cast<int>(vn::ui::mrOk);
    });
    f->Bilgi->BTNKategoriIslemleri->click();
    // Removed by hand because TearDown's list does not name this window.
    ModalRunner::removeScript(QStringLiteral("TFrmKategoriSec"));
    EXPECT_EQ(k.field(QStringLiteral("KategoriID")).asInteger(), buyuk);
    EXPECT_EQ(k.field(QStringLiteral("KategoriAdi")).asString(), TFrmKategoriSec::fnkKategoriTXT(buyuk));
    EXPECT_EQ(f->Bilgi->EdtKategori->secili(), buyuk);
    // A choice in the drop-down writes both too.
    const int i = f->Bilgi->EdtKategori->findData(toptanci);
    // In Qt, setCurrentIndex does not raise activated, which is sent only for a choice made by the
    // user. The signal is emitted by hand below so that the handler that writes the id and the
    // text runs.
    f->Bilgi->EdtKategori->setCurrentIndex(i);
    emit f->Bilgi->EdtKategori->activated(i);
    EXPECT_EQ(k.field(QStringLiteral("KategoriID")).asInteger(), toptanci);
    EXPECT_EQ(k.field(QStringLiteral("KategoriAdi")).asString(), TFrmKategoriSec::fnkKategoriTXT(toptanci));

    // "Resmi Temizle" empties the picture's path.
    k.field(QStringLiteral("ResimYolu")).setValue(QStringLiteral("/yok/resim.png"));
    f->Bilgi->BTNResimTemizle->click();
    EXPECT_TRUE(k.field(QStringLiteral("ResimYolu")).asString().isEmpty());

    // Everything above was one pending edit of the card. F5 in the list stores it, and only now
    // can SQL see the address and the category.
    vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_F5);
    QSqlQuery q = db().query(
        QStringLiteral("SELECT Adres2, KategoriID, KategoriAdi FROM Kx_1_1_ChKart WHERE CariID=?"), {altin});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Bağdat Cad. 5"));
    EXPECT_EQ(q.value(1).toInt(), toptanci);
    EXPECT_EQ(q.value(2).toString(), TFrmKategoriSec::fnkKategoriTXT(toptanci));
    f->close();
}

TEST_P(FrmCariKartlarTest, TheColumnFilterEntersTheSearchBound)
{
    TFrmCariKartlar* f = pencere();
    vn::ui::GridFilter filtre;
    // The value holds quotes on purpose. Bound as a parameter it is plain text that no name
    // contains, so the list is empty. Joined into the SQL it would read LIKE '%' OR '1'='1%', and
    // the first part alone would list every named card.
    filtre.setCondition(QStringLiteral("Unvan"), vn::ui::FilterOp::Like, QStringLiteral("%' OR '1'='1%"));
    f->cxCariKartlar->setFilter(filtre);
    f->btnCariBulClick();
    EXPECT_TRUE(unvanlar(*f).isEmpty());
    // The same column with an ordinary pattern must find its card. This shows that the empty list
    // before it came from the value and not from a filter that matches nothing.
    filtre.setCondition(QStringLiteral("Unvan"), vn::ui::FilterOp::Like, QStringLiteral("%ANKARA%"));
    f->cxCariKartlar->setFilter(filtre);
    f->btnCariBulClick();
    EXPECT_EQ(unvanlar(*f), QStringList{QStringLiteral("ANKARA GIDA LTD")});
    f->cxCariKartlar->clearFilter();
    f->close();
}

TEST_P(FrmCariKartlarTest, CodeButtonAndCtrlF6FollowTheSetting)
{
    // One round of the test: the setting, the card to stand on and the code expected afterwards.
    // The rounds depend on their order, because they share one stored counter: the first keeps
    // C-001 and takes no code, the second takes 1, and the third replaces C-001 with 2.
    struct Durum {
        bool bossaVer;
        int kart;
        const char* beklenen;
    };
    TFrmCariKartlar* f = pencere();
    // A missing counter starts at 1; each code taken is stored.
    const Durum durumlar[] = {
        {true, altin, "C-001"},  // a code already: kept
        {true, ankara, "1"},     // empty: the next code
        {false, altin, "2"},     // the setting off: always the next code
    };
    for (const Durum& d : durumlar) {
        // Changed while the window is open, so the button has to read the setting at each press
        // and not once when the window is created.
        ProgramAyari().CBKodBolumuBossaKodVer = d.bossaVer;
        ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), d.kart));
        f->Bilgi->EdtChKoduTXT->setFocus();
        vn::test::clickKey(f->Bilgi->EdtChKoduTXT, Qt::Key_F6, Qt::ControlModifier);
        EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("ChKoduTXT")).asString(), QString::fromUtf8(d.beklenen));
        // The key goes to the name box this time, since F5 must save from any card field and not
        // only from the list.
        vn::test::clickKey(f->Bilgi->EdtUnvan, Qt::Key_F5);
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Cari Hesap Kaydedildi.")));
        EXPECT_EQ(deger(QStringLiteral("SELECT ChKoduTXT FROM Kx_1_1_ChKart WHERE CariID=?"), {d.kart}).toString(),
                  QString::fromUtf8(d.beklenen));
    }
    // The settings object outlives the test, so the value the other tests expect is put back.
    ProgramAyari().CBKodBolumuBossaKodVer = true;
    f->close();
}

TEST_P(FrmCariKartlarTest, DeleteThroughTheDeleteCheck)
{
    TFrmCariKartlar* f = pencere();
    auto& dlg = vn::test::dialogs();
    // Without movements: deleted (soft); with them: made an old card.
    for (const int id : {ankara, altin}) {
        ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), id));
        // The answer must be waiting before F8 is pressed, because the question is asked inside
        // the key press. The same Yes leads to two outcomes, depending on whether the card has
        // movements.
        dlg.answerYes();
        vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_F8);
        EXPECT_FALSE(f->ADOCariKart->locate(QStringLiteral("CariID"), id)) << id;
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}), 1);
    // The card with the movement of 1500 leaves the list through EskiCari alone. Its deleted mark
    // must stay 0, so both columns are checked.
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM Kx_1_1_ChKart WHERE CariID=?"), {altin}), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT EskiCari FROM Kx_1_1_ChKart WHERE CariID=?"), {altin}), 1);
    EXPECT_EQ(unvanlar(*f), QStringList{QStringLiteral("DEVİR HESABI")});
    f->close();
}

TEST_P(FrmCariKartlarTest, ReadOnlyRightOpensNeitherWindow)
{
    yetki(QStringLiteral("SALTOKUNUR"));
    auto& dlg = vn::test::dialogs();
    TFrmCariKartlar* f = pencere();
    // Lets events posted while the window was being shown take effect before its visibility is
    // checked.
    vn::test::processEvents(20);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dlg.shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    // Refusing the window is not enough: the card query must not have been opened behind it
    // either.
    EXPECT_FALSE(f->ADOCariKart->isOpen());

    // The editor: no dialog (no script is set: showing it would fail) and 0.
    for (const TProfilGosterTuru tur : {PrfSaltOkunur, PrfDuzeltme, PrfYeniEkle}) {
        // The recorded dialogs add up over the whole test, so the count is taken before each call.
        // A difference of exactly one shows that each profile raises a single refusal.
        const int oncekiSayi = int(dlg.calls().size());
        EXPECT_EQ(FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(altin, tur), 0) << tur;
        EXPECT_EQ(int(dlg.calls().size()), oncekiSayi + 1);
    }
    // FormGetir has left the editor in the global pointer by now, so it is used directly. This
    // entry creates a card without the profile call, so it must check the right too; the five
    // seeded cards are counted below.
    EXPECT_EQ(FrmCariEkleDuzelt->FnkCariEkleParam(QStringLiteral("A"), {}, {}, {}, {}), 0);
    EXPECT_FALSE(FrmCariEkleDuzelt->ADOCariKart->isOpen());
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 5);
}

TEST_P(FrmCariKartlarTest, MovingToACardLoadsItsNotesAndPrices)
{
    // The note belongs to one card and the price row to the other. Each move between the two must
    // therefore fill one list and empty the other, and a list that was not reloaded shows at once.
    ekle(QStringLiteral("Kx_1_1_CariNotlar"), {{QStringLiteral("CariID"), altin},
                                               {QStringLiteral("Aciklama"), QStringLiteral("altının notu")}});
    ekle(QStringLiteral("Kx_1_1_OzelFiyatIskonto"), {{QStringLiteral("CariID"), ankara}, {QStringLiteral("StokID"), 7},
                                                     {QStringLiteral("StokAdi"), QStringLiteral("UN")}});
    TFrmCariKartlar* f = pencere();
    const auto notlar = [f] { return sutun(*f->adoCariNotlar, QStringLiteral("Aciklama")); };
    const auto fiyatlar = [f] { return sutun(*f->OzelFiyat->AdoCariOzelFiyat, QStringLiteral("StokAdi")); };
    ASSERT_EQ(unvanlar(*f).first(), QStringLiteral("ALTIN TİCARET A.Ş."));
    EXPECT_EQ(notlar(), QStringList{QStringLiteral("altının notu")});
    // A row moved by the dataset alone changes nothing.
    f->ADOCariKart->next();
    // The lists follow the user's moves and not the dataset's own scrolling. Code that moves the
    // card itself, with locate for example, has to call KartaGecildi to bring them along.
    EXPECT_EQ(notlar(), QStringList{QStringLiteral("altının notu")});
    f->ADOCariKart->first();
    // Releasing the down arrow in the list.
    QTableView* v = f->cxCariKartlar->view();
    v->setFocus();
    vn::test::clickKey(v, Qt::Key_Down);
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("CariID")).asInteger(), ankara);
    EXPECT_TRUE(notlar().isEmpty());
    EXPECT_EQ(fiyatlar(), QStringList{QStringLiteral("UN")});
    // A wheel notch forward: the previous row.
    QWheelEvent geri(QPointF(5, 5), v->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // Item views take wheel events at their viewport, so the event goes there. An angle of 120 is
    // one notch, as Qt counts in eighths of a degree. sendEvent returns after the event is
    // handled, so the row can be checked right away.
    QApplication::sendEvent(v->viewport(), &geri);
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("CariID")).asInteger(), altin);
    EXPECT_EQ(notlar(), QStringList{QStringLiteral("altının notu")});
    EXPECT_TRUE(fiyatlar().isEmpty());
    // A click on a row.
    const int satir = unvanlar(*f).indexOf(QStringLiteral("ANKARA GIDA LTD"));
    // Uses the dataset's row number as the grid's row. That holds because no filter is set and the
    // grid shows the rows in dataset order. The rectangle is in viewport coordinates, which is
    // where the click below is sent.
    const QRect r = v->visualRect(f->cxCariKartlar->model()->index(satir, 1));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f->ADOCariKart->field(QStringLiteral("CariID")).asInteger(), ankara);
    EXPECT_EQ(fiyatlar(), QStringList{QStringLiteral("UN")});
    f->close();
}

TEST_P(FrmCariKartlarTest, Notes)
{
    TFrmCariKartlar* f = pencere();
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), ankara));
    // locate moves only the dataset, so the notes of the new card are loaded by hand. Without this
    // the note handlers would still work with the list of the card shown before.
    f->KartaGecildi();
    f->BTNNotEkleClick();
    f->adoCariNotlar->field(QStringLiteral("Aciklama")).setValue(QStringLiteral("Ödeme perşembe günü"));
    f->BTNNotKaydetClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Başarıyla kaydedildi.")));
    QSqlQuery q = db().query(QStringLiteral("SELECT CariID, Tarih, Aciklama FROM Kx_1_1_CariNotlar"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), ankara);
    // The test never sets the date: a new note gets today's from the window.
    EXPECT_EQ(q.value(1).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Ödeme perşembe günü"));
    // Deleted at once, without a question.
    f->BTNNotSilClick();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariNotlar")), 0);

    // A note on an empty list is not stored.
    f->EdtAraBul->setText(QStringLiteral("YOK BÖYLE BİR KART"));
    f->btnCariBulClick();
    // Guards the step after it: the note must be tried with no current card, and any card left in
    // the list would make the test pass or fail for another reason.
    ASSERT_TRUE(f->ADOCariKart->isEmpty());
    f->BTNNotEkleClick();
    f->BTNNotKaydetClick();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariNotlar")), 0);
    f->close();
}

TEST_P(FrmCariKartlarTest, SpecialPricesOneRowAStockWithTheStocksPrices)
{
    // Passed by reference to the slot, so this variable must stay in scope for as long as the add
    // button is pressed.
    int stok = 41;
    stokSecici(stok);
    TFrmCariKartlar* f = pencere();
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), altin));
    f->Sayfalar->setCurrentWidget(f->OzelFiyat);
    f->OzelFiyat->BTNYeniEkleClick();
    // The first add must be silent. With no dialog recorded so far, the message after the second
    // press can come only from the repeated stock.
    EXPECT_EQ(vn::test::dialogs().count(), 0);
    f->OzelFiyat->BTNYeniEkleClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu STOK için önceden özel iskonto belirlenmiş.  ")));
    // The last column adds up the first and the fifth discount of both the purchase and the sale
    // side, so one comparison with 0 covers both ends of the two series.
    QSqlQuery q = db().query(QStringLiteral("SELECT CariID, CariUnvan, StokID, StokAdi, Alis1, Satis1, "
                                            "CariOzelIskontoKullan, CariOzelFiyatKullan, CIskontoAlis1 + CIskontoAlis5 + "
                                            "CIskontoSatis1 + CIskontoSatis5 FROM Kx_1_1_OzelFiyatIskonto"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), altin);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ALTIN TİCARET A.Ş."));
    EXPECT_EQ(q.value(2).toInt(), 41);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ÇİKOLATA ŞEKERLİ"));
    // The picker's AlisFiyat1 of 12.5 has to arrive in Alis1 and its SatisFiyat1 of 19.75 in
    // Satis1, which also shows that the two are not swapped.
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 19.75);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 0);
    EXPECT_FALSE(q.next()) << "one row";
    EXPECT_EQ(f->OzelFiyat->AdoCariOzelFiyat->recordCount(), 1);

    // Edited and stored; deleted after the question.
    ASSERT_TRUE(f->OzelFiyat->AdoCariOzelFiyat->edit());
    // Adding the row stored it at once, but an edit of it waits in the dataset until the panel's
    // save button is pressed.
    f->OzelFiyat->AdoCariOzelFiyat->field(QStringLiteral("CIskontoSatis2")).setValue(7.5);
    f->OzelFiyat->BTNKaydetClick();
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT CIskontoSatis2 FROM Kx_1_1_OzelFiyatIskonto")).toDouble(), 7.5);
    vn::test::dialogs().answerNo(QStringLiteral("Özel iskontoyu silmek istiyor musunuz?"));
    f->OzelFiyat->BTNSilClick();
    vn::test::dialogs().answerYes(QStringLiteral("Özel iskontoyu silmek istiyor musunuz?"));
    f->OzelFiyat->BTNSilClick();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_OzelFiyatIskonto")), 0);
    f->close();
}

TEST_P(FrmCariKartlarTest, ClosingWhileEditingAsksOnce)
{
    struct Durum {
        bool evet;
        const char* beklenen;
    };
    // No has to come first: it leaves the old name in the table for the second round. After Yes
    // the card carries the new name for the rest of the test.
    for (const Durum d : {Durum{false, "ANKARA GIDA LTD"}, Durum{true, "ANKARA GIDA A.Ş."}}) {
        TFrmCariKartlar* f = pencere();
        ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), ankara));
        ASSERT_TRUE(f->ADOCariKart->edit());
        f->ADOCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("ANKARA GIDA A.Ş."));
        if (d.evet)
            vn::test::dialogs().answerYes(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        else
            vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        vn::test::clickKey(f->cxCariKartlar->view(), Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString(),
                  QString::fromUtf8(d.beklenen));
        // The recorded calls are not cleared between the rounds, so the expected total is 1 after
        // the first close and 2 after the second. A question asked twice in one close would give 2
        // or 3.
        int soru = 0;
        for (const auto& c : vn::test::dialogs().calls())
            soru += c.text.contains(QStringLiteral("Değişiklikleri kaydetmek")) ? 1 : 0;
        EXPECT_EQ(soru, d.evet ? 2 : 1) << "once a close";
    }
}

// A search while a card is being edited asks as closing does: No drops the
// edit, Yes stores it, and either way the list is searched again.
TEST_P(FrmCariKartlarTest, SearchingWhileEditingAsks)
{
    TFrmCariKartlar* f = pencere();
    for (const bool evet : {false, true}) {
        SCOPED_TRACE(evet);
        // Clears the record, so that last() below can only return a dialog from this round.
        vn::test::dialogs().reset();
        ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), ankara));
        ASSERT_TRUE(f->ADOCariKart->edit());
        f->ADOCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("ANKARA GIDA A.Ş."));
        if (evet)
            vn::test::dialogs().answerYes(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        else
            vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        // This text fits both the old and the new name, so the search finds the card whichever
        // answer was given. The result is compared by id for the same reason.
        f->EdtAraBul->setText(QStringLiteral("ANKARA"));
        f->btnCariBulClick();
        EXPECT_EQ(vn::test::dialogs().last().title, QStringLiteral("KAYDET"));
        EXPECT_FALSE(f->ADOCariKart->isEditing());
        EXPECT_EQ(deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString(),
                  evet ? QStringLiteral("ANKARA GIDA A.Ş.") : QStringLiteral("ANKARA GIDA LTD"));
        EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("CariID")), QStringList{QString::number(ankara)});
    }
    f->close();
}

TEST_P(FrmCariKartlarTest, PrintsTheFiveTemplatesWithTheListFilterAndNoPassword)
{
    FrmYazdirDizayn->btnFr3Copy();
    TFrmCariKartlar* f = pencere();
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), altin));
    // A filter set on the list after the search: the list reports follow it.
    vn::ui::GridFilter filtre;
    // Traced over the three listed cards: all have an A in their name, but ALTIN has a contact
    // person and the second condition drops it. ANKARA and DEVİR remain, which is where the "2
    // kart" in the list reports comes from.
    filtre.setCondition(QStringLiteral("Unvan"), vn::ui::FilterOp::Like, QStringLiteral("%A%"));
    filtre.setCondition(QStringLiteral("Yetkili"), vn::ui::FilterOp::IsNull);
    f->cxCariKartlar->setFilter(filtre);
    struct Baski {
        const char* pdf;
        const char* var;  // a text the page shows
        bool filtreli;
    };
    // The position in this table is the number given to Yazdir, so the rows must keep the order of
    // the print choices. The unfiltered rows print the card the list stands on, so they still
    // expect ALTIN although the filter excludes it.
    const Baski baskilar[] = {
        {"ChKart-CariKartTEK.pdf", "ALTIN TİCARET A.Ş.", false},
        {"ChKart-CariKartCoklu.pdf", "ANKARA GIDA LTD", true},
        {"ChKart-CariKartCokluListe.pdf", "Toplam (2 kart)", true},
        {"ChKart-CariKartListesiYatay.pdf", "Toplam (2 kart) 0,00 0,00", true},
        {"ChKart-Barkod.pdf", "C-001", false},
    };
    for (int i = 0; i < 5; ++i) {
        const Baski& b = baskilar[i];
        const QString pdf = tempPath(QLatin1String(b.pdf));
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            // The preview is modal inside Yazdir, so the PDF has to be written by the script while
            // the preview exists. The file is complete when Yazdir returns.
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->Yazdir(i);
        const QString metin = vn::report::test::pdfText(pdf);
        // Texts from neighbouring fields can lie apart on the page. The normalised lines make a
        // total and its two amounts one searchable line, as in "Toplam (2 kart) 0,00 0,00".
        const QString tek = vn::report::test::normLines(metin).join(u'\n');
        EXPECT_TRUE(tek.contains(QString::fromUtf8(b.var))) << b.pdf << "\n" << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("gizli-parola"))) << b.pdf;
        // This is the text for a field that was not found, so its absence shows that the
        // template's fields were resolved.
        EXPECT_FALSE(metin.contains(QStringLiteral("Alan bulunamadı"))) << b.pdf;
        // The list's filter: ALTIN has a contact person, so a filtered list leaves it out.
        if (b.filtreli) {
            EXPECT_FALSE(tek.contains(QStringLiteral("ALTIN TİCARET"))) << b.pdf << "\n" << metin.toStdString();
        }
        EXPECT_EQ(f->ADOCariKart->recordCount(), 3) << "the filter is removed after printing";
        if (isLocal()) {
            // QFile::copy does not overwrite an existing file, so the picture of an earlier run is
            // removed first.
            QFile::remove(vn::test::screenshotPath(QLatin1String(b.pdf)));
            QFile::copy(pdf, vn::test::screenshotPath(QLatin1String(b.pdf)));
        }
    }
    // After five prints the card dataset is still registered once in the shared report. Each print
    // must reuse or replace its entry and not add another.
    EXPECT_EQ(FrmYazdirDizayn->frxReport1.datasetNames().count(TFrmCariKartlar::RaporVeriAdi()), 1);
    f->cxCariKartlar->clearFilter();
    f->close();
}

TEST_P(FrmCariKartlarTest, ASortByTheUserSearchesAgainInItsOrder)
{
    TFrmCariKartlar* f = pencere();
    // The leading space is part of the default order text, so the comparison has to include it.
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral(" Unvan"));
    // Added straight to the table after the window has searched. It can appear in the list only if
    // the header click runs the query again; sorting the loaded rows would not bring it in.
    kart(QStringLiteral("SONRADAN EKLENEN"));
    QHeaderView* baslik = f->cxCariKartlar->view()->horizontalHeader();
    // Section 2 is the Yetkili column. Ten pixels in from its left edge keeps the click off the
    // border between two headers, where the mouse would resize and not sort.
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                      QPoint(baslik->sectionViewportPosition(2) + 10, baslik->height() / 2));
    // The header's column orders the search itself.
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral("Yetkili ASC"));
    EXPECT_TRUE(f->ADOCariKart->sql().endsWith(QStringLiteral("Yetkili ASC"))) << f->ADOCariKart->sql().toStdString();
    EXPECT_TRUE(unvanlar(*f).contains(QStringLiteral("SONRADAN EKLENEN")));
    f->close();
    // Every show starts with the name order again.
    f = pencere();
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral(" Unvan"));
    f->close();
}

TEST_P(FrmCariKartlarTest, GridLayoutsAreStoredOnCloseAndRestoredOnShow)
{
    TFrmCariKartlar* f = pencere();
    f->cxCariKartlar->setColumnWidth(QStringLiteral("Yetkili"), 233);
    f->cxNotlar->setColumnWidth(QStringLiteral("Aciklama"), 311);
    f->OzelFiyat->cxOzelFiyat->setColumnWidth(QStringLiteral("Satis1"), 97);
    f->close();
    for (const QString& ad : {TFrmCariKartlar::LayoutDosyasi(), TFrmCariKartlar::NotLayoutDosyasi(),
                              TCariOzelFiyatPaneli::LayoutDosyasi()})
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + ad)) << ad.toStdString();
    // The widths are spoiled after the close that stored them. Without this the next check would
    // pass on the widths the grids still hold, even if the files were never read.
    f->cxCariKartlar->setColumnWidth(QStringLiteral("Yetkili"), 50);
    f->cxNotlar->setColumnWidth(QStringLiteral("Aciklama"), 50);
    f->OzelFiyat->cxOzelFiyat->setColumnWidth(QStringLiteral("Satis1"), 50);
    f = pencere();
    EXPECT_EQ(f->cxCariKartlar->columnWidth(QStringLiteral("Yetkili")), 233);
    EXPECT_EQ(f->cxNotlar->columnWidth(QStringLiteral("Aciklama")), 311);
    EXPECT_EQ(f->OzelFiyat->cxOzelFiyat->columnWidth(QStringLiteral("Satis1")), 97);
    f->close();
}

// ---------------------------------------------------------------- the editor

TEST_P(FrmCariKartlarTest, EditorResultsForNewMissingAndReadOnlyCards)
{
    auto* e = FormGetir(FrmCariEkleDuzelt);
    // New, KAPAT, No: nothing stored, 0.
    editor([](TFrmCariEkleDuzelt& f) {
        // A new card opens already in edit, so a field can be set without calling edit. The
        // changed name is what makes KAPAT ask its question.
        f.ADOCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("VAZGEÇİLEN"));
        vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        f.BTNKapatClick();
    });
    EXPECT_EQ(e->FnkCariProfilGoster(0, PrfYeniEkle), 0);
    // Still the five seeded cards: a new card must not be written to the table before it is saved.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart")), 5);

    // A missing id: no card, 0.
    editor([](TFrmCariEkleDuzelt& f) {
        EXPECT_TRUE(f.ADOCariKart->isOpen());
        EXPECT_TRUE(f.ADOCariKart->isEmpty());
    });
    EXPECT_EQ(e->FnkCariProfilGoster(987654, PrfDuzeltme), 0);

    // Read only: the overlay and the two disabled tabs; the card comes back.
    editor([this](TFrmCariEkleDuzelt& f) {
        EXPECT_TRUE(f.readOnlyOverlay());
        EXPECT_FALSE(f.Sayfalar->isTabEnabled(0));
        EXPECT_FALSE(f.Sayfalar->isTabEnabled(1));
        EXPECT_FALSE(f.Sayfalar->isTabVisible(3)) << "Web Ayarları";
        EXPECT_EQ(f.ADOCariKart->field(QStringLiteral("CariID")).asInteger(), altin);
        // The balance comes from the seeded movement of 1500, not from a value typed on the card.
        EXPECT_EQ(f.ADOCariKart->field(QStringLiteral("TBorcBakiyesi")).asFloat(), 1500.0);
    });
    EXPECT_EQ(e->FnkCariProfilGoster(altin, PrfSaltOkunur), altin);
    // The overlay belongs to one show. The same form is used again for editing, so it must be gone
    // once the read-only show ends.
    EXPECT_FALSE(e->readOnlyOverlay());
    // The dataset stays on the card after the window has closed, so callers may read the chosen
    // card from it.
    EXPECT_EQ(e->ADOCariKart->field(QStringLiteral("Unvan")).asString(), QStringLiteral("ALTIN TİCARET A.Ş."));

    // The caller-identification entry: a new card with its five values.
    editor([](TFrmCariEkleDuzelt& f) { f.BTNKaydetClick(); });
    const int yeni = e->FnkCariEkleParam(QStringLiteral("ARAYAN İŞLETME"), QStringLiteral("Gülşen"),
                                         QStringLiteral("0212 1"), QStringLiteral("0212 2"), QStringLiteral("0212 3"));
    ASSERT_GT(yeni, 0);
    QSqlQuery q = db().query(
        QStringLiteral("SELECT Unvan, Yetkili, Tel1, Tel2, Tel3, CariHesapTurID FROM Kx_1_1_ChKart WHERE CariID=?"),
        {yeni});
    ASSERT_TRUE(q.next());
    // The five values are joined in parameter order, so one comparison finds both a missing and a
    // swapped value.
    EXPECT_EQ(q.value(0).toString() + q.value(1).toString() + q.value(2).toString() + q.value(3).toString() +
                  q.value(4).toString(),
              QStringLiteral("ARAYAN İŞLETMEGülşen0212 10212 20212 3"));
    EXPECT_EQ(q.value(5).toInt(), 0);
}

TEST_P(FrmCariKartlarTest, EditorDeductionLabelsFollowTheSettings)
{
    // Only the first and fifth names are changed. The labels are counted from 0, so they are
    // LblKesinti[0] and LblKesinti[4], while LblKesinti[1] must keep its default. The window adds
    // the " %:" itself.
    ProgramAyari().edtKesinti1_LBL = QStringLiteral("Stopaj");
    ProgramAyari().edtKesinti5_LBL = QStringLiteral("Bağ-Kur");
    editor([](TFrmCariEkleDuzelt& f) {
        EXPECT_EQ(f.Ayarlar->LblKesinti[0]->text(), QStringLiteral("Stopaj %:"));
        EXPECT_EQ(f.Ayarlar->LblKesinti[1]->text(), QStringLiteral("2. Kesinti %:"));
        EXPECT_EQ(f.Ayarlar->LblKesinti[4]->text(), QStringLiteral("Bağ-Kur %:"));
    });
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(altin, PrfDuzeltme);
    ProgramAyari().edtKesinti1_LBL = QStringLiteral("1. Kesinti");
    ProgramAyari().edtKesinti5_LBL = QStringLiteral("5. Kesinti");
}

TEST_P(FrmCariKartlarTest, EditorSubAccounts)
{
    // Read by the picker's script through a reference, so the same script picks the card itself on
    // the first press and another card on the second.
    int secilecek = altin;
    ModalRunner::script(QStringLiteral("TfrmCariAltHesapSec"), [&](vn::ui::Form& form) {
        auto& s = static_cast<TfrmCariAltHesapSec&>(form);
        EXPECT_TRUE(s.ADOCariSec->locate(QStringLiteral("CariID"), secilecek));
        s.BTNSecimiUygulaClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    editor([&](TFrmCariEkleDuzelt& f) {
        f.Sayfalar->setCurrentWidget(f.TabAltCariler);
        // Its own card: refused.
        f.BTNAltHesapEkleClick();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Aynı Cari Hesabı seçtiniz")));
        EXPECT_TRUE(f.adoAltCariler->isEmpty());
        secilecek = ankara;
        f.BTNAltHesapEkleClick();
        EXPECT_EQ(sutun(*f.adoAltCariler, QStringLiteral("Unvan")), QStringList{QStringLiteral("ANKARA GIDA LTD")});
        // The link is written when the account is added, while the editor is still open. Saving
        // the card is not needed for it.
        EXPECT_EQ(sayi(QStringLiteral("SELECT AnaCariID FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}), altin);
        // Cancelled: AnaCariID 0, the card stays.
        f.BTNAltHesapIptalClick();
        EXPECT_TRUE(f.adoAltCariler->isEmpty());
    });
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(altin, PrfDuzeltme);
    EXPECT_EQ(sayi(QStringLiteral("SELECT AnaCariID FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}), 0);
}

TEST_P(FrmCariKartlarTest, EditorStoresTheCardAndItsPriceRowTogether)
{
    int stok = 9;
    stokSecici(stok);
    editor([&](TFrmCariEkleDuzelt& f) {
        f.Sayfalar->setCurrentWidget(f.OzelFiyat);
        // The add stores the row with the stock's own sale price of 19.75. The 25 set below is a
        // pending edit, so finding it in the table later proves that the editor's save took the
        // price row along.
        f.OzelFiyat->BTNYeniEkleClick();
        // A failed ASSERT inside the script leaves only the script. The test itself goes on after
        // the editor call.
        ASSERT_EQ(f.OzelFiyat->AdoCariOzelFiyat->recordCount(), 1);
        ASSERT_TRUE(f.OzelFiyat->AdoCariOzelFiyat->edit());
        f.OzelFiyat->AdoCariOzelFiyat->field(QStringLiteral("Satis1")).setValue(25.0);
        ASSERT_TRUE(f.ADOCariKart->edit());
        f.ADOCariKart->field(QStringLiteral("Yetkili")).setValue(QStringLiteral("Ömer"));
        // Only the editor's own save button is pressed; the panel's is not. One press must store
        // both the card and the price row.
        f.BTNKaydetClick();
    });
    EXPECT_EQ(FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(ankara, PrfDuzeltme), ankara);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT Satis1 FROM Kx_1_1_OzelFiyatIskonto")).toDouble(), 25.0);
    EXPECT_EQ(deger(QStringLiteral("SELECT Yetkili FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString(),
              QStringLiteral("Ömer"));
}

TEST_P(FrmCariKartlarTest, EditorSaveThenDebitCreditRunsBothStepsOnTheStoredCard)
{
    QList<std::pair<QString, int>> adimlar;
    // Both steps write to one list, so it records which hook ran, with which id and in what order.
    TFrmCariEkleDuzelt::CariHareketEkle = [&](int id) { adimlar.append({QStringLiteral("hareket"), id}); };
    TFrmCariEkleDuzelt::CariHareketTek = [&](int id) { adimlar.append({QStringLiteral("ekstre"), id}); };
    editor([](TFrmCariEkleDuzelt& f) {
        f.ADOCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("HAREKETLİ YENİ"));
        f.BTNKaydetBorcAlacakClick();
        EXPECT_FALSE(f.isVisible());
    });
    const int id = FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    // The hooks hold references to this test's local list and are not reset by TearDown, so they
    // are emptied as soon as the editor has returned.
    TFrmCariEkleDuzelt::CariHareketEkle = nullptr;
    TFrmCariEkleDuzelt::CariHareketTek = nullptr;
    ASSERT_GT(id, 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {id}).toString(),
              QStringLiteral("HAREKETLİ YENİ"));
    // The movement step must come before the statement step. Both must get the id of the stored
    // card and not the 0 the editor was opened with, so the save has to finish first.
    EXPECT_EQ(adimlar, (QList<std::pair<QString, int>>{{QStringLiteral("hareket"), id}, {QStringLiteral("ekstre"), id}}));
}

TEST_P(FrmCariKartlarTest, EditorStoresNothingWhenThePriceRowFails)
{
    // The rows read again after the failure: the table is gone, the error window says so.
    int hataPenceresi = 0;
    ModalRunner::script(QStringLiteral("TfrmError"), [&](vn::ui::Form&) {
        ++hataPenceresi;
        return static_cast<int>(vn::ui::mrOk);
    });
    int stok = 9;
    stokSecici(stok);
    editor([&](TFrmCariEkleDuzelt& f) {
        // The row is added while the table still has its name. This leaves a stored row with 19.75
        // and, below, a pending change to 25.
        f.OzelFiyat->BTNYeniEkleClick();
        ASSERT_EQ(f.OzelFiyat->AdoCariOzelFiyat->recordCount(), 1);
        ASSERT_TRUE(f.OzelFiyat->AdoCariOzelFiyat->edit());
        f.OzelFiyat->AdoCariOzelFiyat->field(QStringLiteral("Satis1")).setValue(25.0);
        ASSERT_TRUE(f.ADOCariKart->edit());
        f.ADOCariKart->field(QStringLiteral("Yetkili")).setValue(QStringLiteral("Ömer"));
        // The price row cannot be stored: the card is not stored either.
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Kx_1_1_OzelFiyatIskonto RENAME TO Kx_1_1_OzelFiyatYedek")));
        // The card itself could be stored, but the price row's table is gone. Both writes must
        // stand or fall together, so the card's change has to be undone as well.
        f.BTNKaydetClick();
        EXPECT_TRUE(f.isVisible()) << "stays open after the failure";
        EXPECT_EQ(vn::test::dialogs().last().kind, vn::ui::DialogKind::Error);
        // Closes without going through KAPAT, which would ask about the changes still pending
        // after the failed save.
        f.closeWithResult(vn::ui::mrCancel);
    });
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(ankara, PrfDuzeltme);
    // The seeded card has no contact person, so an empty value means the new one never stayed in
    // the table.
    EXPECT_TRUE(deger(QStringLiteral("SELECT Yetkili FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString().isEmpty());
    // The row is looked up under the table's new name. It is there with its first price, so only
    // the absence of 25 shows that the edit was not stored.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_OzelFiyatYedek WHERE Satis1=25")), 0);
    // At least one, not exactly one: how often the rows are read again after the failure is not
    // part of what is tested.
    EXPECT_GE(hataPenceresi, 1);
}

TEST_P(FrmCariKartlarTest, WebPasswordIsStoredHashedAndNeverRead)
{
    const QString parola = QStringLiteral("Çok-Gizli-Parola-42");
    editor([&](TFrmCariEkleDuzelt& f) {
        EXPECT_EQ(f.ADOCariKart->findField(QStringLiteral("Sifre")), nullptr);
        EXPECT_TRUE(f.EdtSifre->text().isEmpty());
        EXPECT_EQ(f.EdtSifre->echoMode(), QLineEdit::Password);
        f.EdtSifre->setText(parola);
        f.BTNKaydetClick();
    });
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(ankara, PrfDuzeltme);
    // The hash is read by SQL because the editor's dataset has no such column to look at.
    const QString hash = deger(QStringLiteral("SELECT Sifre FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString();
    EXPECT_TRUE(SifreHashMi(hash)) << hash.toStdString();
    EXPECT_EQ(hash.size(), 97);
    EXPECT_TRUE(SifreDogrula(hash, parola));
    // The local engine keeps the database in one file, so the raw bytes can be searched. This
    // would also find the password in a place no query of the test looks at.
    if (isLocal()) {
        QFile dosya(db().database().databaseName());
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
        const QByteArray icerik = dosya.readAll();
        EXPECT_FALSE(icerik.contains(parola.toUtf8()));
    }
    // An empty box keeps the stored hash.
    editor([&](TFrmCariEkleDuzelt& f) {
        // A hash is stored by now and the box is still empty, so an empty box cannot mean that
        // there is no password. Saving must leave the column alone in that case.
        EXPECT_TRUE(f.EdtSifre->text().isEmpty());
        ASSERT_TRUE(f.ADOCariKart->edit());
        // Another field is changed so that the save really writes the card; the hash must then
        // survive an actual update.
        f.ADOCariKart->field(QStringLiteral("Tel4")).setValue(QStringLiteral("444"));
        f.BTNKaydetClick();
    });
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(ankara, PrfDuzeltme);
    EXPECT_EQ(deger(QStringLiteral("SELECT Sifre FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString(), hash);
}

TEST_P(FrmCariKartlarTest, MenuAndPickerReachTheEditor)
{
    EXPECT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("MCariEkle")), MenuKomutlari::TAcici::Giris);
    editor([](TFrmCariEkleDuzelt& f) {
        f.ADOCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("MENÜDEN"));
        f.BTNKaydetClick();
    });
    MenuKomutlari::Calistir(QStringLiteral("MCariEkle"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE Unvan='MENÜDEN'")), 1);

    // The picker's F4 edits the focused card.
    editor([](TFrmCariEkleDuzelt& f) {
        // An existing card opens for viewing, so edit must come before the field is set. The new
        // card in the script above was already in edit.
        f.ADOCariKart->edit();
        f.ADOCariKart->field(QStringLiteral("Yetkili")).setValue(QStringLiteral("F4 ile"));
        f.BTNKaydetClick();
    });
    ModalRunner::script(QStringLiteral("TFrmCariKartSec"), [&](vn::ui::Form& form) {
        auto& s = static_cast<TFrmCariKartSec&>(form);
        EXPECT_TRUE(s.BTNCariDuzelt->isEnabled());
        EXPECT_TRUE(s.ADOCariSec->locate(QStringLiteral("CariID"), ankara));
        vn::test::showActive(&s);
        // Two modal windows are nested here: F4 inside the picker's script opens the editor, which
        // is played by its own script. The key press returns once the editor has closed.
        vn::test::clickKey(s.EdtAraBul, Qt::Key_F4);
        // The picker is left without a choice, yet the change made in the editor must stay,
        // because the editor has stored it on its own.
        return static_cast<int>(vn::ui::mrCancel);
    });
    Servis::FrmCariKartSecGoster();
    EXPECT_EQ(deger(QStringLiteral("SELECT Yetkili FROM Kx_1_1_ChKart WHERE CariID=?"), {ankara}).toString(),
              QStringLiteral("F4 ile"));
}

// ---------------------------------------------------------------- account types

TEST_P(FrmCariKartlarTest, AccountTypesAddEditDeleteAndPostOnClose)
{
    // An empty list: "Kapat" posts nothing.
    ModalRunner::script(QStringLiteral("TFrmCariHesapTurleri"), [&](vn::ui::Form& form) {
        auto& f = static_cast<TFrmCariHesapTurleri&>(form);
        EXPECT_TRUE(f.AdoHesapTurleri->isOpen());
        f.BTNKapatClick();
        EXPECT_FALSE(f.isVisible());
        return static_cast<int>(vn::ui::mrOk);
    });
    FormGetir(FrmCariHesapTurleri)->showModal();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHesapTuru")), 0);
    ModalRunner::script(QStringLiteral("TFrmCariHesapTurleri"), [&](vn::ui::Form& form) {
        auto& f = static_cast<TFrmCariHesapTurleri&>(form);
        vn::test::showActive(&f);
        QTableView* v = f.cxHesapTurleri->view();
        v->setFocus();
        // An empty list: "Kapat" has nothing to post. Insert adds a row.
        vn::test::clickKey(v, Qt::Key_Insert);
        f.AdoHesapTurleri->field(QStringLiteral("HesapTuruAdi")).setValue(QStringLiteral("TOPTANCI"));
        EXPECT_TRUE(f.AdoHesapTurleri->post());
        // Down past the last row adds another.
        f.AdoHesapTurleri->last();
        vn::test::clickKey(v, Qt::Key_Down);
        // The added row is open for editing right away, so its name can be set without a call to
        // edit.
        EXPECT_TRUE(f.AdoHesapTurleri->isEditing());
        f.AdoHesapTurleri->field(QStringLiteral("HesapTuruAdi")).setValue(QStringLiteral("İTHALATÇI"));
        EXPECT_TRUE(f.AdoHesapTurleri->post());
        EXPECT_EQ(f.AdoHesapTurleri->recordCount(), 2);
        // Deleting asks the grid's question.
        EXPECT_TRUE(f.AdoHesapTurleri->locate(QStringLiteral("HesapTuruAdi"), QStringLiteral("TOPTANCI")));
        vn::test::dialogs().answerNo(QStringLiteral("Kayıt silinsin mi?"));
        vn::test::clickKey(v, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.AdoHesapTurleri->recordCount(), 2);
        vn::test::dialogs().answerYes(QStringLiteral("Kayıt silinsin mi?"));
        vn::test::clickKey(v, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.AdoHesapTurleri->recordCount(), 1);
        // Edited in place; "Kapat" posts it.
        EXPECT_TRUE(f.AdoHesapTurleri->edit());
        f.AdoHesapTurleri->field(QStringLiteral("HesapTuruAdi")).setValue(QStringLiteral("İHRACATÇI"));
        // The renamed row has not been posted yet. KAPAT has to do it, and the check after the
        // window proves it by reading the table.
        f.BTNKapatClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    FormGetir(FrmCariHesapTurleri)->showModal();
    QSqlQuery q = db().query(QStringLiteral("SELECT HesapTuruAdi FROM Kx_1_1_CariHesapTuru"));
    ASSERT_TRUE(q.next());
    // One row is left of the two: TOPTANCI was deleted after the Yes, and İTHALATÇI was renamed in
    // place.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("İHRACATÇI"));
    EXPECT_FALSE(q.next());

    // A row added and left empty is not stored.
    ModalRunner::script(QStringLiteral("TFrmCariHesapTurleri"), [&](vn::ui::Form& form) {
        auto& f = static_cast<TFrmCariHesapTurleri&>(form);
        // append opens a new row in edit and no field is set. KAPAT must drop it, so the count
        // below stays at 1.
        f.AdoHesapTurleri->append();
        f.BTNKapatClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    FormGetir(FrmCariHesapTurleri)->showModal();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHesapTuru")), 1);
}

TEST_P(FrmCariKartlarTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    // The date is given explicitly, so the picture does not change with the day it is taken.
    ekle(QStringLiteral("Kx_1_1_CariNotlar"), {{QStringLiteral("CariID"), altin},
                                               {QStringLiteral("Tarih"), QDateTime(QDate(2026, 3, 2), QTime(9, 30))},
                                               {QStringLiteral("Aciklama"), QStringLiteral("Çarşamba ödeme günü; İzmir şubesi arayacak.")}});
    ekle(QStringLiteral("Kx_1_1_OzelFiyatIskonto"), {{QStringLiteral("CariID"), altin}, {QStringLiteral("StokID"), 7},
                                                     {QStringLiteral("StokAdi"), QStringLiteral("ŞEKER 1 KG")},
                                                     {QStringLiteral("Alis1"), 31.5}, {QStringLiteral("Satis1"), 42.0}});
    TFrmCariKartlar* f = pencere();
    f->resize(1280, 720);
    // setChecked changes the box without raising clicked, so the handler that widens the search is
    // called by hand.
    f->CBAramaGenislet->setChecked(true);
    f->CBAramaGenisletClick();
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), altin));
    // Needed after locate for the notes and prices of this card to be in the pictures.
    f->KartaGecildi();
    const char* adlar[] = {"cari-kartlar-1-bilgi.png", "cari-kartlar-2-ayarlar.png", "cari-kartlar-3-bakiyeler.png",
                           "cari-kartlar-4-notlar.png", "cari-kartlar-5-ozel.png"};
    for (int i = 0; i < 5; ++i) {
        f->Sayfalar->setCurrentIndex(i);
        // Gives the page just selected time to lay itself out and paint before it is grabbed.
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QLatin1String(adlar[i]))));
    }
    f->close();

    ProgramAyari().edtKesinti1_LBL = QStringLiteral("Stopaj");
    editor([](TFrmCariEkleDuzelt& e) {
        e.resize(900, 620);
        vn::test::showActive(&e);
        // Index 3 is left out because the editor hides that tab. The number in each file name is
        // the index plus one, so 4 is missing from the names too.
        const std::pair<int, const char*> sayfalar[] = {
            {0, "cari-ekle-duzelt-1-bilgi.png"}, {1, "cari-ekle-duzelt-2-ayarlar.png"},
            {2, "cari-ekle-duzelt-3-ozel.png"}, {4, "cari-ekle-duzelt-5-alt.png"}};
        for (const auto& [sayfa, ad] : sayfalar) {
            e.Sayfalar->setCurrentIndex(sayfa);
            vn::test::processEvents(50);
            EXPECT_TRUE(e.grab().save(vn::test::screenshotPath(QLatin1String(ad))));
        }
    });
    FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(altin, PrfDuzeltme);
    // Puts the default label back, since the settings object is shared with the other tests.
    ProgramAyari().edtKesinti1_LBL = QStringLiteral("1. Kesinti");

    ekle(QStringLiteral("Kx_1_1_CariHesapTuru"), {{QStringLiteral("HesapTuruAdi"), QStringLiteral("TOPTANCI")}});
    ekle(QStringLiteral("Kx_1_1_CariHesapTuru"), {{QStringLiteral("HesapTuruAdi"), QStringLiteral("İHRACATÇI")}});
    ModalRunner::script(QStringLiteral("TFrmCariHesapTurleri"), [](vn::ui::Form& w) {
        vn::test::showActive(&w);
        vn::test::processEvents(50);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("cari-hesap-turleri.png"))));
        return static_cast<int>(vn::ui::mrOk);
    });
    FormGetir(FrmCariHesapTurleri)->showModal();
}

}  // namespace

// The TEST_P bodies are only patterns until the suite is given its parameter values. This line
// does that, so each test runs once for each engine.
VN_DB_TEST_SUITE(FrmCariKartlarTest);
