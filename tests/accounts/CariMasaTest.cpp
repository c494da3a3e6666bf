// The desk of one account (the caller window and the quick operations
// window) on both engines: typed rows, the lists and totals, the orders tab
// with its statuses and delete, the rights in the handlers, and the entry
// methods (one modal loop, the account shown last, an unknown id).
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/CariHareketKurali.h"
#include "accounts/CariMasaKurali.h"
#include "accounts/FrmCariCallerID.h"
#include "accounts/FrmCariHizliIslem.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

using vn::ui::ModalRunner;

namespace {

// Drives two windows that show one account's movements and orders, and checks what they display
// against what the table holds. Each case starts from two accounts, one with 100 debit and 30
// credit and one without rows, and opens a window through acik or, for the modal path, through a
// ModalRunner script. The windows are reached through shared pointers that can outlive a case, so
// the fixture hides them and clears scripts and hooks afterwards. Handlers are mostly called
// directly, with dialog answers prepared before the call that asks.
const QString kHizli = QStringLiteral("TFrmCariHizliIslem");
const QString kCaller = QStringLiteral("TFrmCariCallerID");

class CariMasaTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp. Without this test
        // the fixture would go on inserting accounts into a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        aksu = kart(QStringLiteral("AKSU ÇİFTLİĞİ"), {{QStringLiteral("Tel1"), QStringLiteral("0312 555 11 22")},
                                                    {QStringLiteral("Adres1"), QStringLiteral("Çarşı Cd. 4")}});
        bos = kart(QStringLiteral("CEMRE ÖZEL"));
        // These two rows give aksu a debit total of 100 and a balance of 70; the 100 is part of
        // the totals expected in later cases.
        satir(aksu, "açılış", 100, 0, 0);
        satir(aksu, "tahsilat", 0, 30, 0);
    }
    void TearDown() override
    {
        ModalRunner::removeScript(kHizli);
        ModalRunner::removeScript(kCaller);
        // A case may have stored a lambda here that captured one of its locals by reference, so
        // the hook must not outlive the case.
        Servis::fnkFaturaSil = nullptr;
        Servis::fnkSiparisForm = nullptr;
        // A failed ASSERT leaves a case before its close(). A window still showing would then take
        // the next entry in place instead of running a modal loop. The pointer may be null when
        // nothing has opened the window yet.
        if (FrmCariHizliIslem)
            FrmCariHizliIslem->hide();
        if (FrmCariCallerID)
            FrmCariCallerID->hide();
        CariKartSecTest::TearDown();
    }
    // Inserts one movement and returns its id. The fixed columns overwrite the same keys in ek;
    // Tarih is the exception and keeps a value the caller gave, otherwise it is today at midnight.
    int satir(int cari, const char* aciklama, double borc, double alacak, int tur, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("CariID"), cari);
        ek.insert(QStringLiteral("Aciklama"), QString::fromUtf8(aciklama));
        if (!ek.contains(QStringLiteral("Tarih")))
            ek.insert(QStringLiteral("Tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        ek.insert(QStringLiteral("Borc"), borc);
        ek.insert(QStringLiteral("Alacak"), alacak);
        ek.insert(QStringLiteral("HareketTurKodu"), tur);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }
    // An order header with lines, so many of them invoiced.
    int siparis(int cari, const char* no, int satirSayisi, int faturalanan, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("EvrakNo"), QString::fromUtf8(no));
        ek.insert(QStringLiteral("Tutar"), 100.0 * satirSayisi);
        const int id = satir(cari, no, 0, 0, 200, ek);
        for (int i = 0; i < satirSayisi; ++i)
            satir(cari, "satır", 0, 0, 201,
                  {{QStringLiteral("FaturaID"), id}, {QStringLiteral("Faturalandi"), i < faturalanan}});
        return id;
    }
    // First column of the first row. No row gives an invalid QVariant, which toInt() reads as 0.
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    // The type of the pointer passed in selects the window. It is shown modeless before the entry
    // method runs, because an entry on a visible window loads the account and returns, while on a
    // hidden one it would block in the modal loop.
    template <class T>
    T* acik(T* (&pencere), int cari)
    {
        T* f = FormGetir(pencere);
        f->showModeless();
        vn::test::showActive(f);
        // The two windows name their entry method differently, so the branch is chosen at compile
        // time; a plain if would not compile for either type.
        if constexpr (std::is_same_v<T, TFrmCariHizliIslem>)
            f->fnkCariIslemForm(cari, 0, CIFDuzelt);
        else
            f->fnkCariCallerIDForm(cari, 0, CIFDuzelt);
        return f;
    }
    // Stores the right for the fixture's user. It also takes effect on a window that is already
    // open, since the order delete reads it at the click.
    void yetki(const QString& ad, const QString& d)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(ad, d, QString(), kullanici, 0, UYIKaydet, false));
    }
    QStringList siparisDurumlari(TCariMasa& f)
    {
        QStringList l;
        for (int r = 0; r < f.adoSiparis->rowCount(); ++r) {
            // Record numbers start at 1 while r starts at 0. The walk moves the dataset's cursor,
            // so a caller that needs a certain row must locate it afterwards.
            f.adoSiparis->setRecNo(r + 1);
            l << f.adoSiparis->field(QStringLiteral("EvrakNo")).asString() + u'=' +
                     f.adoSiparis->field(QStringLiteral("HSBFtrldirmaDurumTXT")).asString();
        }
        return l;
    }
    int aksu = 0, bos = 0;
};

TEST_P(CariMasaTest, TypedRowsKeepTheirRulesAndAnUntouchedRowStoresNothing)
{
    TFrmCariHizliIslem* f = acik(FrmCariHizliIslem, bos);
    // An empty account opens on a new row; leaving it untouched stores nothing.
    EXPECT_EQ(f->AdoHareketCH->state(), vn::db::DatasetState::Insert);
    // Listing again has to drop the pending insert rather than post it, or each look at an empty
    // account would leave a blank movement behind.
    f->BTNListeleClick();
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE CariID=?"), {bos}).toInt(), 0);

    struct Durum {
        const char* ad;
        double borc, alacak;
        bool kaydedilir;
        const char* islemTuru;
        double tutar;
        const char* topBorc;  // the strip after the post
    };
    // The order matters, since the rows accumulate on one account: the debit strip stays at 0,00
    // through the zero and credit rows and reaches 250,00 with the last one.
    const Durum durumlar[] = {
        {"both amounts refused", 100, 50, false, "", 0, "0,00"},
        {"zero is a debit", 0, 0, true, "BORC", 0, "0,00"},
        {"credit", 0, 40, true, "ALACAK", 40, "0,00"},
        {"debit", 250, 0, true, "BORC", 250, "250,00"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A window may already stand on a new row after opening or after a post; appending again
        // is needed only when it does not.
        if (!f->AdoHareketCH->isEditing())
            f->AdoHareketCH->append();
        // The case name doubles as the description, so the SELECT below finds exactly the row of
        // this case.
        const QString aciklama = QString::fromUtf8(d.ad);
        f->AdoHareketCH->field(QStringLiteral("Aciklama")).setValue(aciklama);
        f->AdoHareketCH->field(QStringLiteral("Borc")).setValue(d.borc);
        f->AdoHareketCH->field(QStringLiteral("Alacak")).setValue(d.alacak);
        f->BTNKaydetClick();
        QSqlQuery q = db().query(
            QStringLiteral("SELECT IslemTuru, Tutar, Borc, Alacak FROM Kx_1_1_CariHareket WHERE Aciklama=?"), {aciklama});
        // next() also moves the query onto the row, which the value() reads further down depend
        // on. For the refused case it must find nothing.
        EXPECT_EQ(q.next(), d.kaydedilir);
        if (!d.kaydedilir) {
            EXPECT_TRUE(vn::test::dialogs().shown(CariHareketIkiTutarMesaji()));
            // The row stays as typed.
            EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("Alacak")).asFloat(), 50.0);
            // Drops the refused row, so the next case starts on a fresh one instead of typing over
            // the 100 and 50.
            f->AdoHareketCH->cancel();
            continue;
        }
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), d.tutar);
        EXPECT_EQ(f->LblTopBorc->text(), QString::fromUtf8(d.topBorc));
    }
    // 250 debit less 40 credit leaves 210 on the debit side; the zero row adds nothing.
    EXPECT_EQ(f->LblTopBakiye->text(), QStringLiteral("210,00"));
    EXPECT_EQ(f->LblBakiyeDurum->text(), QStringLiteral("BORÇLU"));
    f->close();
}

TEST_P(CariMasaTest, InvoiceLinesSwapWithTheirHeaderAndASortClickListsInItsOrder)
{
    // The header (kind 2) and its line (kind 3) carry the same 300, so a total that counted both
    // would come out 300 too high.
    const int fatura = satir(aksu, "fatura başlık", 300, 0, 2);
    satir(aksu, "fatura satırı", 300, 0, 3, {{QStringLiteral("FaturaID"), fatura}});
    // Last month's row: outside this month's range once the range is on.
    satir(aksu, "geçen ay", 5, 0, 0, {{QStringLiteral("Tarih"), QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))}});
    TFrmCariHizliIslem* f = acik(FrmCariHizliIslem, aksu);
    auto aciklamalar = [&] { return sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")); };
    EXPECT_TRUE(aciklamalar().contains(QStringLiteral("fatura başlık")));
    // 100 from the fixture, 300 from the invoice header and 5 from last month make 405; the line's
    // 300 is left out.
    EXPECT_EQ(f->LblTopBorc->text(), QStringLiteral("405,00"));
    f->CBFaturaHareketleri->setChecked(true);
    f->BTNListeleClick();
    EXPECT_TRUE(aciklamalar().contains(QStringLiteral("fatura satırı")));
    EXPECT_FALSE(aciklamalar().contains(QStringLiteral("fatura başlık")));
    EXPECT_EQ(f->LblTopBorc->text(), QStringLiteral("405,00"));
    // The record range covers the whole month, its last day included; the totals stay whole.
    f->CBFiltreKayitTarih->setChecked(true);
    f->BTNListeleClick();
    EXPECT_FALSE(aciklamalar().contains(QStringLiteral("geçen ay")));
    // The end date is the window's own default, which the case never sets, so it is compared with
    // the length of the current month.
    EXPECT_EQ(f->EdtKayitBitis->date().day(), QDate::currentDate().daysInMonth());
    EXPECT_EQ(f->LblTopBorc->text(), QStringLiteral("405,00"));
    f->CBFiltreKayitTarih->setChecked(false);
    f->CBFaturaHareketleri->setChecked(false);

    // A sort click lists again in the column's order.
    f->cxHareket->view()->horizontalHeader()->sectionClicked(f->cxHareket->columnIndex(QStringLiteral("Borc")));
    EXPECT_TRUE(f->AdoHareketCH->sql().contains(QStringLiteral("Borc ASC"))) << f->AdoHareketCH->sql().toStdString();
    // The next load orders by date again.
    f->fnkCariIslemForm(aksu, 0, CIFDuzelt);
    // Loading an account drops the sort left by the header click; otherwise the Borc order would
    // carry over to whatever account is shown next.
    EXPECT_TRUE(f->AdoHareketCH->sql().contains(QStringLiteral("Order by Tarih"), Qt::CaseInsensitive));
    f->close();
}

TEST_P(CariMasaTest, OrdersOfEveryAccountWithTheirInvoicingState)
{
    // The four visible orders cover the states: no lines at all counts as invoiced, 1 of 3 as
    // partly, 2 of 2 as invoiced, 0 of 2 as waiting.
    siparis(aksu, "S-1", 0, 0);
    siparis(aksu, "S-2", 3, 1);
    siparis(bos, "S-3", 2, 2);
    siparis(bos, "S-4", 2, 0);
    // An offer and a deleted order, each worth 100, must stay out of both the list and its sum.
    siparis(aksu, "S-TEKLIF", 1, 0, {{QStringLiteral("TeklifDurumu"), 1}});
    siparis(aksu, "S-SILINMIS", 1, 0, {{QStringLiteral("Silindi"), true}});
    TFrmCariHizliIslem* f = acik(FrmCariHizliIslem, aksu);
    // Read when the tab shows.
    EXPECT_EQ(f->adoSiparis->rowCount(), 0);
    // The window was opened on aksu, yet the orders of bos are expected too: this tab does not
    // follow the account shown.
    f->SiparisSekmesi();
    EXPECT_EQ(siparisDurumlari(*f),
              (QStringList{QStringLiteral("S-1=FATURALANDI"), QStringLiteral("S-2=BİR KISMI FATURALANDI"),
                           QStringLiteral("S-3=FATURALANDI"), QStringLiteral("S-4=BEKLİYOR")}));
    // S-1 has no lines and adds 0; then 300 for S-2 and 200 each for S-3 and S-4.
    EXPECT_EQ(f->cxSiparis->summaryText(QStringLiteral("Tutar")), QStringLiteral("700,00"));
    f->close();

    // The direction texts.
    EXPECT_EQ(CariMasaSiparisTuru(0), QStringLiteral("ALINAN SİPARİŞLER"));
    EXPECT_EQ(CariMasaSiparisTuru(1), QStringLiteral("VERİLEN SİPARİŞLER"));
}

TEST_P(CariMasaTest, AnOrderIsDeletedWithItsLinesInOneStepAndOnlyThenReported)
{
    const int s = siparis(aksu, "S-1", 2, 0);
    const int baska = siparis(aksu, "S-2", 1, 0);
    struct Pencere {
        const char* ad;
        bool caller;
        int sekme;  // the tab after the delete
    };
    // Each window deletes a different order, so the second round still has one to delete. They
    // differ in where they end: the caller window moves to the orders tab, the quick one stays on
    // the movements.
    for (const Pencere& p : {Pencere{"caller", true, 1}, Pencere{"quick", false, 0}}) {
        SCOPED_TRACE(p.ad);
        TCariMasa* f = p.caller ? static_cast<TCariMasa*>(acik(FrmCariCallerID, aksu))
                                : static_cast<TCariMasa*>(acik(FrmCariHizliIslem, aksu));
        // The orders are loaded only by showing their tab; going back to the movements afterwards
        // makes the tab index after the delete meaningful.
        f->SiparisSekmesi();
        f->HareketSekmesi();
        ASSERT_TRUE(f->adoSiparis->locate(QStringLiteral("CariHareketID"), p.caller ? s : baska));
        vn::test::dialogs().answerYes(QStringLiteral("Kaydı Silmek İstiyor musunuz?"));
        f->SiparisSilClick();
        EXPECT_EQ(vn::test::dialogs().texts().count(QStringLiteral("Kayıt başarıyla silindi")), 1);
        EXPECT_EQ(f->PCAna->currentIndex(), p.sekme);
        f->close();
        // Clears the recorded texts and answers; the success message of the first window would
        // otherwise make the count 2 in the second round.
        vn::test::dialogs().reset();
    }
    // S-1 is a header with 2 lines and S-2 a header with 1, so 3 + 2 = 5 rows are flagged. The
    // lines are found through FaturaID.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=1 AND SilmeTarih IS NOT NULL "
                                   "AND (CariHareketID IN (?,?) OR FaturaID IN (?,?))"),
                    {s, baska, s, baska})
                  .toInt(),
              5);
    // Already gone: nothing flagged, nothing reported.
    const TDegerSonuc<int> tekrar = CariMasaSiparisSil(baglam(), s);
    EXPECT_TRUE(tekrar);
    EXPECT_EQ(tekrar.deger, 0);

    // Read only: refused before anything is asked; an empty tab has nothing to delete.
    yetki(QStringLiteral("ScrYetkiSiparisler"), QStringLiteral("SALTOKUNUR"));
    TFrmCariHizliIslem* f = acik(FrmCariHizliIslem, aksu);
    f->SiparisSekmesi();
    f->SiparisSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Sipariş silme yetkiniz yok")));
    yetki(QStringLiteral("ScrYetkiSiparisler"), QStringLiteral("TAMYETKI"));
    // With the full right back, the same click gets past the right check and stops at the empty
    // list, both orders being gone.
    f->SiparisSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Silinecek Kayda Rastlanmadı")));
    f->close();
}

TEST_P(CariMasaTest, ReadOnlyIsRefusedInTheHandlersAndInvoicesGoToTheirOwnDelete)
{
    const int fatura = satir(aksu, "fatura", 300, 0, 2);
    int silinen = 0;
    Servis::fnkFaturaSil = [&](int id) {
        silinen = id;
        return false;  // its own right refused it
    };
    TFrmCariHizliIslem* f = acik(FrmCariHizliIslem, aksu);
    // The handler works on the dataset's current row, so the invoice header has to be current
    // before the click.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
    f->BTNHarSilClick();
    EXPECT_EQ(silinen, fatura);
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
    f->close();

    yetki(QStringLiteral("ScrYetkiCariHareket"), QStringLiteral("SALTOKUNUR"));
    // Opened again after the right changed, because the enabled state of the buttons is checked on
    // a freshly loaded window.
    f = acik(FrmCariHizliIslem, aksu);
    EXPECT_FALSE(f->BTNKaydet->isEnabled());
    EXPECT_FALSE(f->btnCariDegistir->isEnabled());
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("açılış")));
    // The handlers are called directly: a disabled button would swallow a click, and the case has
    // to reach the check inside the handler.
    const std::function<void()> islemler[] = {[f] { f->BTNKaydetClick(); }, [f] { f->BTNDuzeltClick(); },
                                              [f] { f->BTNHarSilClick(); }};
    for (const auto& islem : islemler) {
        // Without the reset, the refusal from the first handler would satisfy the check for the
        // other two.
        vn::test::dialogs().reset();
        islem();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    }
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=1")).toInt(), 0);
    f->close();
}

TEST_P(CariMasaTest, OneModalLoopTheAccountShownLastAndAnUnknownId)
{
    int adim = 0;
    // The script stands in for the user while the window is modal, and its return value ends the
    // loop.
    ModalRunner::script(kHizli, [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmCariHizliIslem&>(w);
        ++adim;
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
        // The card's boxes show it and take no typing.
        EXPECT_EQ(f.EdtCariBilgi[0]->text(), QStringLiteral("0312 555 11 22"));
        EXPECT_TRUE(f.EdtCariBilgi[4]->isReadOnly());
        f.EdtxAraCariKriter->setCurrentIndex(0);
        f.EdtxCariAramaTXT->setEditText(QStringLiteral("CEMRE"));
        f.BTNxCariBulClick();
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("CEMRE ÖZEL"));
        // Finding another account reloads the same window; a nested loop would show as depth 2.
        EXPECT_EQ(ModalRunner::depth(), 1);
        return vn::ui::mrOk;
    });
    // The call is entered with aksu but returns bos, the account on screen when the loop ended.
    EXPECT_EQ(FormGetir(FrmCariHizliIslem)->fnkCariIslemForm(aksu, 0, CIFDuzelt), bos);
    EXPECT_EQ(adim, 1);
    // An unknown id returns 0 before any loop starts, so the history still counts a single run.
    EXPECT_EQ(FrmCariHizliIslem->fnkCariIslemForm(987654, 0, CIFDuzelt), 0);
    EXPECT_EQ(ModalRunner::history().count(kHizli), 1);

    ModalRunner::script(kCaller, [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmCariCallerID&>(w);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cari Hesap İşlemleri"));
        // A second entry while it shows loads the account in place.
        EXPECT_EQ(f.fnkCariCallerIDForm(bos, 0, CIFDuzelt), 0);
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("CEMRE ÖZEL"));
        f.BTNAltSiparisler->click();
        EXPECT_EQ(f.PCAna->currentIndex(), 1);
        f.BTNAltIslemler->click();
        EXPECT_EQ(f.PCAna->currentIndex(), 0);
        return vn::ui::mrOk;
    });
    // Unlike the quick window, this entry returns 0 even after a normal run; the nested call
    // inside the script adds no second run to the history.
    EXPECT_EQ(FormGetir(FrmCariCallerID)->fnkCariCallerIDForm(aksu, 0, CIFDuzelt), 0);
    EXPECT_EQ(ModalRunner::history().count(kCaller), 1);

    // The accounts module closed: neither desk opens.
    yetki(QStringLiteral("ScrMDLCari"), QStringLiteral("KAPALI"));
    EXPECT_EQ(FrmCariHizliIslem->fnkCariIslemForm(aksu, 0, CIFDuzelt), 0);
    // Called after the quick window's refusal; the unchanged history counts below prove that no
    // loop ran for either.
    FrmCariCallerID->fnkCariCallerIDForm(aksu, 0, CIFDuzelt);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(ModalRunner::history().count(kHizli), 1);
    EXPECT_EQ(ModalRunner::history().count(kCaller), 1);
}

TEST_P(CariMasaTest, ScreenshotsOfBothDesksAndTheirTabs)
{
    // The suite runs once per engine and both would write the same file names, so only the local
    // one takes pictures.
    if (!isLocal())
        GTEST_SKIP() << "pictures once";
    siparis(aksu, "S-1", 2, 1);
    siparis(bos, "S-2", 0, 0);
    satir(aksu, "fatura", 300, 0, 2);
    // The list is built before the first pass, so both windows are open while the caller window is
    // being grabbed.
    for (TCariMasa* f : {static_cast<TCariMasa*>(acik(FrmCariCallerID, aksu)),
                         static_cast<TCariMasa*>(acik(FrmCariHizliIslem, aksu))}) {
        f->resize(1200, 700);
        for (int sekme : {0, 1}) {
            f->PCAna->setCurrentIndex(sekme);
            // Only a window that has this second tab control follows; the pointer can be null.
            if (f->PCCariBilgi)
                f->PCCariBilgi->setCurrentIndex(sekme);
            // Gives the layout and the new tab time to paint before grab().
            vn::test::processEvents(50);
            const QString ad = f->objectName().toLower() + (sekme ? QStringLiteral("-siparis.png") : QStringLiteral(".png"));
            EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(ad)));
        }
        f->close();
    }
}

// gtest runs TEST_P cases only for a suite that is instantiated with parameters.
VN_DB_TEST_SUITE(CariMasaTest);

}  // namespace
