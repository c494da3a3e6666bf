// The account movements window on both engines: from the menu, rows typed
// in the grid with Enter in "ALACAK", the untouched new row that is never
// stored, the refusal of a row with both amounts, rows of other kinds that
// refuse the editor, the read-only right, deletes, the written balance
// against the grid's sort and filter, the balance statements as PDF and the
// screenshot.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/CtrlCariLimitUyar.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "accounts/FrmCariKartSec.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/GridAktarim.h"
#include "core/ui/FormGetir.h"
#include "accounts/FrmCariVirman.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/report/DataSource.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Wizard.h"
#include "support/CariSecimSenaryosu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

using vn::ui::ModalRunner;

namespace {

// Drives the account movements window through its real menu command and checks the result in three
// places: the grid's computed columns, the dataset state and the rows in the database. SetUp
// creates one account, whose id goes into cari; tests add rows with satir() before opening the
// window with pencere(), or type them into the open grid with yaz(). Modal dialogs run inside a
// ModalRunner script and message boxes are answered in advance, so scripts and answers must be set
// before the click that needs them. Window hooks and global form pointers are shared between
// tests, which is why TearDown clears the hooks.
class FrmCariHareketTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not unwind this method, so it has to
        // stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The accounts module is set up before the first card is made and before any test calls a
        // menu command.
        CariKur();
        cari = kart(QStringLiteral("AKSU ÇİFTLİĞİ"), {{QStringLiteral("Yetkili"), QStringLiteral("Şükrü Öz")}});
    }
    void TearDown() override
    {
        // The PDF test leaves its preview script registered, so it is removed here. The menu
        // commands and static hooks below are process-wide; one left set would carry over into the
        // next test, and some hold lambdas that captured locals of a finished test.
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        for (const char* k : {"MCariArama", "MCariKartlar", "MCariEkle", "MCariHareket", "mCariBorcAlacakEKLE"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::fnkFaturaSil = nullptr;
        TFrmCariKartSec::CariProfilGoster = nullptr;
        TFrmCariHareket::CariHareketGirForm = nullptr;
        TFrmCariHareket::CariVirmanForm = nullptr;
        TFrmCariEkleDuzelt::CariHareketEkle = nullptr;
        TFrmCariEkleDuzelt::CariHareketTek = nullptr;
        // The window pointer is global and may be null when SetUp stopped early. The window is
        // hidden before the base fixture tears down.
        if (FrmCariHareket)
            FrmCariHareket->hide();
        CariKartSecTest::TearDown();
    }
    // Runs the same command as the menu entry and casts what it returns, so the command must be
    // registered by SetUp and must return this window. The window is shown modeless and stays
    // open; each test closes it itself, because closing is part of what some of them check.
    TFrmCariHareket* pencere()
    {
        auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
        EXPECT_TRUE(f);
        f->showModeless();
        vn::test::showActive(f);
        return f;
    }
    // Inserts a movement straight into the table, past the window's own checks and numbering.
    // Account and date are filled in only when the caller left them out: the fixture's account,
    // and today at midnight. The returned value is used by callers as the CariHareketID.
    int satir(QVariantMap alanlar)
    {
        if (!alanlar.contains(QStringLiteral("CariID")))
            alanlar.insert(QStringLiteral("CariID"), cari);
        if (!alanlar.contains(QStringLiteral("Tarih")))
            alanlar.insert(QStringLiteral("Tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), alanlar);
    }
    // Returns the first column of the first row, or an invalid QVariant when there is no row.
    // Converted with toInt() that reads as 0, so a check against 0 cannot tell a missing row from
    // a stored zero.
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    // Counts only rows with Silindi=0, so a soft-deleted movement drops out of the count although
    // its row is still in the table.
    int canliSayi(int c)
    {
        return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=0 AND CariID=?"), {c}).toInt();
    }
    // Reads the counter behind the document numbers. Tests compare it before and after a step to
    // show that a row which was never stored did not use up a number.
    int numaraSayaci()
    {
        return deger(QStringLiteral("SELECT Sayi FROM Kx_1_1_Kodlar WHERE KodAdi='CariHareketEvrakNo'")).toInt();
    }
    // Types a row into the grid's current row and presses Enter in "ALACAK".
    void yaz(TFrmCariHareket& f, const QString& aciklama, double borc, double alacak)
    {
        vn::db::Dataset& ds = *f.AdoHareketCH;
        // After a stored row the window already stands on a new one in Insert state, so edit() is
        // called only when nothing is being edited. The ASSERT leaves just this helper, not the
        // calling test.
        if (!ds.isEditing()) {
            ASSERT_TRUE(ds.edit());
        }
        ds.field(QStringLiteral("Aciklama")).setValue(aciklama);
        ds.field(QStringLiteral("Borc")).setValue(borc);
        ds.field(QStringLiteral("Alacak")).setValue(alacak);
        // Enter stores the row only from this column, so the focus is placed there first, and the
        // key goes to the grid's view as it would from the keyboard.
        f.cxHareket->focusColumn(QStringLiteral("Alacak"));
        QTest::keyClick(f.cxHareket->view(), Qt::Key_Return);
    }
    // Reads a computed column in the order the grid shows its rows. The new row that is not stored
    // yet has no positive CariHareketID and is left out, so the result holds stored movements
    // only.
    static QList<double> gridSutunu(TFrmCariHareket& f, const QString& kolon)
    {
        QList<double> l;
        for (int r : f.cxHareket->visibleDatasetRows())
            if (f.AdoHareketCH->valueAt(r, f.AdoHareketCH->field(QStringLiteral("CariHareketID")).index()).toInt() > 0)
                l << f.cxHareket->model()->unboundValue(r, kolon).toDouble();
        return l;
    }
    // Saves the given right for the test user on this screen. The read-only test calls it before
    // pencere(), so that the window opens with the right already in force.
    void yetki(const QString& d)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCariHareket"), d,
                                       QStringLiteral("Cari Hesap Menüsü Kullanabilir"), kullanici, 0, UYIKaydet, false));
    }
    // Id of the account made in SetUp, and the default account of satir().
    int cari = 0;
};

// Follows the typing path from an empty account to a reopened window. Each yaz() relies on the
// previous Enter having opened a new row; the reopening then shows that the rows came from the
// database and not from the grid's memory.
TEST_P(FrmCariHareketTest, FromTheMenuThreeTypedRowsAreStoredAndShownAgain)
{
    TFrmCariHareket* f = pencere();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
    // No movement yet: one new row, ready for typing.
    EXPECT_EQ(f->AdoHareketCH->state(), vn::db::DatasetState::Insert);
    yaz(*f, QStringLiteral("satış"), 100, 0);
    // Enter in "ALACAK" stored the row and started the next, on "TARİH".
    EXPECT_EQ(f->AdoHareketCH->state(), vn::db::DatasetState::Insert);
    EXPECT_EQ(f->cxHareket->focusedColumn(), QStringLiteral("Tarih"));
    EXPECT_EQ(canliSayi(cari), 1);
    yaz(*f, QStringLiteral("tahsilat"), 0, 40);
    yaz(*f, QStringLiteral("iade"), 0, 80);
    EXPECT_EQ(canliSayi(cari), 3);
    vn::test::processEvents(250);  // the 200 ms timer
    // The balance runs down the rows as debit minus credit: 100, then 100 - 40 = 60, then 60 - 80
    // = -20. A positive balance appears in GridBorcB and a negative one, without its sign, in
    // GridAlacakB; the other column shows 0.
    EXPECT_EQ(gridSutunu(*f, QStringLiteral("GridBakiye")), (QList<double>{100, 60, -20}));
    EXPECT_EQ(gridSutunu(*f, QStringLiteral("GridBorcB")), (QList<double>{100, 60, 0}));
    EXPECT_EQ(gridSutunu(*f, QStringLiteral("GridAlacakB")), (QList<double>{0, 0, 20}));
    // The label follows the sign of the last balance, here -20, so the account is in credit.
    EXPECT_EQ(f->LblBakiyeDurum->text(), QStringLiteral("ALACAKLI"));
    // Read while the untouched fourth row is still open, so that the comparison after close()
    // covers the moment the row is dropped.
    const int sayac = numaraSayaci();
    f->close();
    // The fourth row was never touched: not stored, no number taken.
    EXPECT_EQ(canliSayi(cari), 3);
    EXPECT_EQ(numaraSayaci(), sayac);
    // Every stored row got a document number of its own; a number given twice would make the
    // distinct count fall below 3.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(DISTINCT EvrakNo) FROM Kx_1_1_CariHareket WHERE EvrakNo<>''")).toInt(), 3);

    f = pencere();
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")),
              (QStringList{QStringLiteral("satış"), QStringLiteral("tahsilat"), QStringLiteral("iade")}));
    EXPECT_EQ(f->LblAlacakB->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->LblBorcB->text(), QStringLiteral("0,00"));
    if (isLocal()) {
        f->resize(1280, 720);
        f->BTNAramaClick();
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("cari-hareketler.png"))));
    }
    f->close();
}

// The upper limit is 150 and the rows add 100 each, so the balance goes 100, 200, 300. The first
// stays under the limit, the second warns, and the third is over it too but stays silent because
// the box was ticked in the second warning.
TEST_P(FrmCariHareketTest, AStoredRowPastTheLimitWarnsUntilSilenced)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET LimitUyariAktif=?, MaxBakiye=150, MinBakiye=0, "
                                         "LimitUyariTXT='Tahsilat yapın' WHERE CariID=?"),
                          {true, cari}));
    QStringList basliklar;
    // Captured by reference, so changing it later in the test changes what the already registered
    // script does at the next warning.
    bool sustur = false;
    ModalRunner::script(QStringLiteral("TCtrlCariLimitUyar"), [&](vn::ui::Form& w) {
        auto& u = static_cast<TCtrlCariLimitUyar&>(w);
        basliklar << u.LblBaslik->text() + u'|' + u.LblLimitUyariTXT->text() + u'|' + u.LblBorcBakiye->text();
        // The box is set before the close button is pressed, so the choice is in place when the
        // dialog closes.
        u.CBUyariVerme->setChecked(sustur);
        u.BTNKapatClick();
        return vn::ui::mrOk;
    });
    TFrmCariHareket* f = pencere();
    yaz(*f, QStringLiteral("içinde"), 100, 0);
    EXPECT_TRUE(basliklar.isEmpty());
    sustur = true;
    yaz(*f, QStringLiteral("aşıyor"), 100, 0);
    yaz(*f, QStringLiteral("yine aşıyor"), 100, 0);
    // One entry for two rows over the limit. The amount shown is the balance after the row was
    // stored, 100 + 100 = 200, not the amount of the row itself.
    EXPECT_EQ(basliklar, QStringList{QStringLiteral("BORÇ BAKİYESİ LİMİTİ AŞIMI|Tahsilat yapın|200,00")});
    EXPECT_EQ(canliSayi(cari), 3);  // the warning never undoes the stored row
    ModalRunner::removeScript(QStringLiteral("TCtrlCariLimitUyar"));
    f->close();
}

// Runs the transfer wizard twice with the same script: the first run ends with "No" at the final
// question, the second with "Yes". Both walk through the refusals first, so the second run also
// shows that nothing was left over from the first.
TEST_P(FrmCariHareketTest, TransferFromTheMenuMovesPartOfTheDebit)
{
    satir({{QStringLiteral("Borc"), 500.0}, {QStringLiteral("Alacak"), 0.0}, {QStringLiteral("HareketTurKodu"), 0}});
    const int hedef = kart(QStringLiteral("BAŞAK GIDA"));
    auto& dlg = vn::test::dialogs();
    TFrmCariHareket* f = pencere();
    // Counts the runs of the script. It is captured by reference and raised near the end of the
    // script, which is how one script gives two different endings.
    int adim = 0;
    ModalRunner::script(QStringLiteral("TfrmCariVirman"), [&](vn::ui::Form& w) {
        auto& v = static_cast<TfrmCariVirman&>(w);
        EXPECT_EQ(v.Wizard->currentIndex(), 0);
        EXPECT_EQ(v.EdtVirmanTuru->text(), QStringLiteral("BORÇ AKTARIMI"));
        EXPECT_EQ(v.LblKaynakBorc->text(), QStringLiteral("500,00"));
        // Next without a target stays; the source itself is refused.
        EXPECT_FALSE(v.Wizard->next());
        EXPECT_TRUE(dlg.shown(QStringLiteral("Hedeflenen Cari Hesap Kartı seçilmemiş.")));
        // Sets which account the picker will hand back; the button click after it is what makes
        // the wizard ask for one. Choosing the source account is refused and must leave the target
        // unset.
        vn::test::cariSeciciSec(cari);
        v.BTNCariSecClick();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Aynı Kişi/Fİrma adına virman yapamazsınız.")));
        EXPECT_FALSE(v.Hedef().bulundu);
        vn::test::cariSeciciSec(hedef);
        v.BTNCariSecClick();
        EXPECT_EQ(v.LblHedefUnvan->text(), QStringLiteral("BAŞAK GIDA"));
        if (isLocal() && adim == 0) {
            v.resize(620, 440);
            vn::test::showActive(&v);
            EXPECT_TRUE(v.grab().save(vn::test::screenshotPath(QStringLiteral("cari-virman-1.png"))));
        }
        EXPECT_TRUE(v.Wizard->next());
        EXPECT_EQ(v.EdtKaynakAciklama->text(), QStringLiteral("BAŞAK GIDA-CARİYE BORÇ AKTARIMI -VİRMAN"));
        EXPECT_EQ(v.EdtHedefAciklama->text(), QStringLiteral("AKSU ÇİFTLİĞİ-CARİDEN BORÇ AKTARIMI -VİRMAN"));
        // The source has a debit of 500, so 600 is refused and the dialog stays usable; 200 fits
        // and goes on to the question.
        v.EdtTutar->setValue(600);
        v.BTNKaydetClick();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Kaynak Cari Hesabın BORCU Virman Edilecek tutarı karşılamıyor")));
        v.EdtTutar->setValue(200);
        // The postfix increment makes this branch true in the first run only, while still counting
        // that run.
        if (adim++ == 0) {
            dlg.answerNo(QStringLiteral("Transfer etmek istiyor musunuz?"));
            v.BTNKaydetClick();
            return vn::ui::mrCancel;
        }
        if (isLocal()) {
            EXPECT_TRUE(v.grab().save(vn::test::screenshotPath(QStringLiteral("cari-virman-2.png"))));
        }
        // The answer is tied to the amount, so it only applies to a question that names the 200
        // being moved.
        dlg.answerYes(QStringLiteral("200"));
        v.BTNKaydetClick();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Aktarma işlemi tamamlandı.")));
        return vn::ui::mrOk;
    });
    f->CariVirmanClick();
    EXPECT_EQ(canliSayi(cari), 1);  // "No" stored nothing
    f->CariVirmanClick();
    ModalRunner::removeScript(QStringLiteral("TfrmCariVirman"));
    // Of the 500 debit the source keeps 500 - 200 = 300, and the target, which had no movements,
    // now owes 200. The sum over both accounts stays 500.
    EXPECT_EQ(deger(QStringLiteral("SELECT SUM(Borc-Alacak) FROM Kx_1_1_CariHareket WHERE CariID=?"), {cari}).toDouble(), 300);
    EXPECT_EQ(deger(QStringLiteral("SELECT SUM(Borc-Alacak) FROM Kx_1_1_CariHareket WHERE CariID=?"), {hedef}).toDouble(), 200);
    f->close();
}

// Enters one row for each case through the dialog and reads it back from the table. The window is
// open all along, and the dialog is reached through its add button handler.
TEST_P(FrmCariHareketTest, EntryDialogStoresOneRowByPaymentWay)
{
    // The only payment place added by this test is of kind 1, a cash box. The cash case gets its
    // id, and the bank case finds no place of its own kind.
    const int kasa = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"), {{QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")},
                                                                    {QStringLiteral("KasaBankaTuru"), 1}});
    auto& dlg = vn::test::dialogs();
    // Each case gives the input, then what must be stored. islem chooses the side: 0 puts the
    // amount in Borc, 1 in Alacak, so "credit" with 70 becomes 0 and 70. Payment way 2 in the last
    // case has no bank to use and falls back to 0, with no payment place and the plain debit text.
    struct Durum {
        const char* ad;
        int odeme, islem;
        double tutar;
        int beklenenOdeme;  // the payment way stored
        const char* islemTuru;
        double borc, alacak;
        int kasaBanka;
    } durumlar[] = {
        {"debit", 0, 0, 120, 0, "BORC GİRİŞİ", 120, 0, 0},
        {"credit", 0, 1, 70, 0, "ALACAK GİRİŞİ", 0, 70, 0},
        {"cash", 1, 1, 30, 1, "NAKİT TAHSİL EDİLDİ", 0, 30, kasa},
        {"bank without a bank", 2, 0, 10, 0, "BORC GİRİŞİ", 10, 0, 0},
    };
    TFrmCariHareket* f = pencere();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int once = canliSayi(cari);
        // Registered again for each case, because the lambda refers to the case at hand.
        ModalRunner::script(QStringLiteral("TFrmCariHareketEkleDuzelt"), [&](vn::ui::Form& w) {
            auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
            // Opened from an account, the dialog starts on its second page with the name already
            // shown; there is no account left to choose.
            EXPECT_EQ(e.Wizard->currentIndex(), 1);
            EXPECT_EQ(e.LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
            vn::db::Dataset& h = *e.AdoHareketCH;
            h.field(QStringLiteral("OdemeKodu")).setValue(d.odeme);
            // The handler is called by hand after the field is set, as a click on the option would
            // do. The check after it reads the field back, which for the bank case has changed
            // from 2 to 0.
            e.RDOdemeKoduChange();
            EXPECT_EQ(h.field(QStringLiteral("OdemeKodu")).asInteger(), d.beklenenOdeme);
            h.field(QStringLiteral("IslemKodu")).setValue(d.islem);
            h.field(QStringLiteral("Tutar")).setValue(d.tutar);
            // The case name serves as the description, and the query below finds the stored row by
            // it. Two cases with the same name would mix up their rows.
            h.field(QStringLiteral("Aciklama")).setValue(QString::fromUtf8(d.ad));
            if (isLocal() && d.odeme == 1) {
                vn::test::showActive(&e);
                EXPECT_TRUE(e.grab().save(vn::test::screenshotPath(QStringLiteral("cari-borc-alacak-kasa.png"))));
            }
            e.BTNKaydetClick();
            return vn::ui::mrOk;
        });
        f->EkleClick(0);
        // Exactly one row more than before; a fatal check, since the query below would have
        // nothing to read otherwise.
        ASSERT_EQ(canliSayi(cari), once + 1);
        QSqlQuery q = db().query(QStringLiteral("SELECT Borc, Alacak, IslemTuru, OdemeKodu, KasaBankaID, Tarih, HareketTurAdi, "
                                                "EvrakNo FROM Kx_1_1_CariHareket WHERE Aciklama=?"),
                                 {QString::fromUtf8(d.ad)});
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), d.borc);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), d.alacak);
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(q.value(3).toInt(), d.beklenenOdeme);
        EXPECT_EQ(q.value(4).toInt(), d.kasaBanka);
        EXPECT_EQ(q.value(5).toDateTime().date(), QDate::currentDate());
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("CARİ HESAP"));
        EXPECT_FALSE(q.value(7).toString().isEmpty());
    }
    // Esc after typing asks; No stores nothing.
    const int once = canliSayi(cari);
    ModalRunner::script(QStringLiteral("TFrmCariHareketEkleDuzelt"), [&](vn::ui::Form& w) {
        auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
        // Setting the amount makes the new row a changed one, which is what brings up the question
        // on cancel.
        e.AdoHareketCH->field(QStringLiteral("Tutar")).setValue(5.0);
        dlg.answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        e.BTNIptalClick();
        return vn::ui::mrCancel;
    });
    f->EkleClick(0);
    EXPECT_EQ(canliSayi(cari), once);
    ModalRunner::removeScript(QStringLiteral("TFrmCariHareketEkleDuzelt"));
    f->close();
}

// Opened from the menu, the dialog has no account, so saving walks through the checks in order:
// payment date, then account. The second half hands over accounts that may not take movements and
// expects the refusal at saving, since no picker was involved that could have refused them.
TEST_P(FrmCariHareketTest, EntryFromTheMenuNeedsALiveAccount)
{
    const int silinmis = kart(QStringLiteral("SİLİNMİŞ"), {{QStringLiteral("Silindi"), true}});
    auto& dlg = vn::test::dialogs();
    ModalRunner::script(QStringLiteral("TFrmCariHareketEkleDuzelt"), [&](vn::ui::Form& w) {
        auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
        e.AdoHareketCH->field(QStringLiteral("Tutar")).setValue(25.0);
        e.BTNKaydetClick();
        EXPECT_EQ(dlg.last().title, QStringLiteral("Cari Hesap Seçin"));
        // The message must point at the account button, so the user sees where to go on.
        EXPECT_EQ(dlg.last().at, e.BTNCariSec);
        // The payment date is checked first, even without an account.
        e.AdoHareketCH->field(QStringLiteral("OdemeKodu")).setValue(1);
        // A payment way other than 0 needs a payment date. With both the date and the account
        // wanting, the date message comes up, which shows the order of the checks.
        e.AdoHareketCH->field(QStringLiteral("OdemeTarihi")).setValue(QVariant());
        e.BTNKaydetClick();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."));
        // Back to way 0, which needs no payment date, so that only the account still stands in the
        // way of saving.
        e.AdoHareketCH->field(QStringLiteral("OdemeKodu")).setValue(0);
        dlg.answerYes(QStringLiteral("Seçmek/Değiştirmek"));
        vn::test::cariSeciciSec(cari);
        e.BTNCariSecClick();
        EXPECT_EQ(e.LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
        e.BTNKaydetClick();
        return vn::ui::mrOk;
    });
    MenuKomutlari::Calistir(QStringLiteral("mCariBorcAlacakEKLE"));
    EXPECT_EQ(canliSayi(cari), 1);

    // A deleted or old account given by a caller is refused at saving too.
    const int eski = kart(QStringLiteral("ESKİ"), {{QStringLiteral("EskiCari"), true}});
    // Pairs each refused account with its own message: deleted and old accounts are told apart,
    // not refused with one common text.
    for (const auto& [hesap, mesaj] :
         {std::pair{silinmis, "BU CARİ HESAP SİLİNMİŞ. Borç alacak Kaydı işlenemez."},
          std::pair{eski, "BU CARİ HESAP ESKİ CARİ OLARAK İŞARETLENMİŞ. Borç alacak Kaydı işlenemez."}}) {
        ModalRunner::script(QStringLiteral("TFrmCariHareketEkleDuzelt"), [&](vn::ui::Form& w) {
            auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
            e.AdoHareketCH->field(QStringLiteral("Tutar")).setValue(25.0);
            e.BTNKaydetClick();
            EXPECT_EQ(dlg.last().text, QString::fromUtf8(mesaj));
            // Drops the refused row before the dialog closes, so no unsaved change is left behind
            // in the dataset.
            e.AdoHareketCH->cancel();
            return vn::ui::mrCancel;
        });
        // Calls the entry point directly with a given account, as another window would, which goes
        // around the account picker.
        FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, hesap, CHGYeniEkle);
        EXPECT_EQ(canliSayi(hesap), 0);
    }
    ModalRunner::removeScript(QStringLiteral("TFrmCariHareketEkleDuzelt"));
}

// Each change of account and each new listing leaves an untouched new row behind. None of them may
// be stored or take a number, whether the change comes from a call, the list button or the wheel.
TEST_P(FrmCariHareketTest, AnUntouchedNewRowIsDroppedWhenTheAccountChanges)
{
    const int ikinci = kart(QStringLiteral("BAŞAK GIDA"));
    TFrmCariHareket* f = pencere();
    EXPECT_EQ(f->AdoHareketCH->state(), vn::db::DatasetState::Insert);
    const int sayac = numaraSayaci();
    f->fnkAcCariKart(ikinci);
    f->fnkAcCariKart(cari);
    f->BTNListeleClick();
    // A wheel notch backward moves to the next account, forward back again.
    QTableView* v = f->cxAnaCariList->view();
    // One wheel notch is 120 units; a negative value is a turn backward. The two steps undo each
    // other, so the test ends on the account it started with.
    for (const auto& [derece, beklenen] : {std::pair{-120, ikinci}, std::pair{120, cari}}) {
        // The event is sent to the viewport, the widget under the pointer in a scrolling view, so
        // it takes the same way as a real wheel turn.
        QWheelEvent teker(QPointF(5, 5), v->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, derece),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &teker);
        EXPECT_EQ(f->AktifCariID(), beklenen);
    }
    f->close();
    EXPECT_EQ(canliSayi(cari), 0);
    EXPECT_EQ(canliSayi(ikinci), 0);
    EXPECT_EQ(numaraSayaci(), sayac);
}

// A refused row must stay in the editor with both amounts as typed. The same row is then corrected
// through yaz(), which finds the dataset still editing and writes over it instead of starting
// another.
TEST_P(FrmCariHareketTest, BothAmountsOnOneRowAreRefusedAndKept)
{
    TFrmCariHareket* f = pencere();
    yaz(*f, QStringLiteral("ikisi"), 100, 50);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("hem BORÇ hem ALACAK")));
    EXPECT_EQ(canliSayi(cari), 0);
    ASSERT_TRUE(f->AdoHareketCH->isEditing());
    EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("Borc")).asFloat(), 100);
    EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("Alacak")).asFloat(), 50);
    // Corrected, it goes in.
    yaz(*f, QStringLiteral("ikisi"), 100, 0);
    EXPECT_EQ(canliSayi(cari), 1);
    f->close();
}

// Stores one row of each of five kinds and asks the grid model, cell by cell, whether an editor
// may open. Only kind 0 may be edited here.
TEST_P(FrmCariHareketTest, OnlyPlainRowsTakeTheEditor)
{
    for (int tur : {0, 1, 2, 4, 5})
        satir({{QStringLiteral("HareketTurKodu"), tur}, {QStringLiteral("Aciklama"), QString::number(tur)}});
    TFrmCariHareket* f = pencere();
    const int kolon = f->cxHareket->columnIndex(QStringLiteral("Aciklama"));
    const int turAlani = f->AdoHareketCH->field(QStringLiteral("HareketTurKodu")).index();
    // Counts the rows that were looked at; without it an empty grid would pass, since the loop
    // would check nothing.
    int bakilan = 0;
    for (int r : f->cxHareket->visibleDatasetRows()) {
        const int tur = f->AdoHareketCH->valueAt(r, turAlani).toInt();
        // The loop gives dataset rows while the flags belong to model rows, so the row number has
        // to be translated first.
        const QModelIndex i = f->cxHareket->model()->index(f->cxHareket->model()->modelRow(r), kolon);
        EXPECT_EQ(bool(f->cxHareket->model()->flags(i) & Qt::ItemIsEditable), tur == 0) << tur;
        ++bakilan;
    }
    EXPECT_EQ(bakilan, 5);
    f->close();
}

// The row is paid by way 2, so of the two payment places only the bank of kind 2 may be offered;
// the cash box must not appear in the box.
TEST_P(FrmCariHareketTest, PaymentPlaceButtonTogglesTheBoxWithTheRowsPlaces)
{
    ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
         {{QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")}, {QStringLiteral("KasaBankaTuru"), 1}});
    ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
         {{QStringLiteral("KasaBankaAdi"), QStringLiteral("ZİRAAT BANKASI")}, {QStringLiteral("KasaBankaTuru"), 2}});
    satir({{QStringLiteral("Aciklama"), QStringLiteral("banka")}, {QStringLiteral("OdemeKodu"), 2}});
    TFrmCariHareket* f = pencere();
    vn::ui::DataGrid& g = *f->cxHareket;
    const QString buton = QStringLiteral("OdemeYeriSec");
    ASSERT_GE(g.columnIndex(buton), 0);
    EXPECT_FALSE(g.column(g.columnIndex(buton)).visible);  // only through the column chooser
    // The column starts hidden and has no cell to click until it is made visible.
    g.setColumnVisible(buton, true);
    const int r = g.visibleDatasetRows().front();
    // Clicks the middle of a cell. The grid is scrolled to the cell first, because a cell outside
    // the visible part would give a rectangle the click cannot hit.
    auto tikla = [&](const QString& kolon) {
        const QModelIndex i = g.model()->index(g.model()->modelRow(r), g.columnIndex(kolon));
        g.view()->scrollTo(i);
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.view()->visualRect(i).center());
    };
    EXPECT_FALSE(f->PnlOdemeYeri->isVisible());
    tikla(buton);
    EXPECT_TRUE(f->PnlOdemeYeri->isVisible());
    // One entry out of two places: the list is filtered by the payment way of the clicked row.
    EXPECT_EQ(f->CmbOdemeYeri->count(), 1);
    EXPECT_EQ(f->CmbOdemeYeri->currentText(), QStringLiteral("ZİRAAT BANKASI"));
    tikla(buton);
    EXPECT_FALSE(f->PnlOdemeYeri->isVisible());
    tikla(buton);
    tikla(QStringLiteral("Aciklama"));  // a click elsewhere hides it
    EXPECT_FALSE(f->PnlOdemeYeri->isVisible());
    f->close();
}

// Checks both ways to a change: the buttons and grid editor are switched off, and the F8 key,
// which does not depend on a button being enabled, ends in the refusal message. The existing row
// is still listed and still stored afterwards.
TEST_P(FrmCariHareketTest, ReadOnlyUserCanListButNotChange)
{
    satir({{QStringLiteral("Borc"), 10}});
    yetki(QStringLiteral("SALTOKUNUR"));
    TFrmCariHareket* f = pencere();
    for (QPushButton* b : {f->BTNEkle, f->BTNDuzelt, f->BTNKaydet, f->BTNHarSil})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f->cxHareket->mode(), vn::ui::GridEditMode::ReadOnly);
    EXPECT_EQ(f->AdoHareketCH->recordCount(), 1);
    QTest::keyClick(f, Qt::Key_F8);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    EXPECT_EQ(canliSayi(cari), 1);
    f->close();
}

// Three rows take three ways out. The invoice with a payment linked to it is refused, the unpaid
// invoice goes to the invoice module through its hook, and the plain payment row is soft-deleted
// here after a question.
TEST_P(FrmCariHareketTest, DeletesByKindPaidInvoiceKept)
{
    const int fatura = satir({{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("Borc"), 300},
                              {QStringLiteral("Aciklama"), QStringLiteral("fatura")}});
    // OdemeYapilanHareketID holds the id of the invoice this row pays; that link is what blocks
    // deleting the invoice.
    satir({{QStringLiteral("Alacak"), 50}, {QStringLiteral("Tutar"), 50}, {QStringLiteral("OdemeYapilanHareketID"), fatura},
           {QStringLiteral("Aciklama"), QStringLiteral("ödeme")}});
    const int odenmemis = satir({{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("Borc"), 70},
                                 {QStringLiteral("Aciklama"), QStringLiteral("fatura 2")}});
    int silinen = 0;
    // Stands in for the invoice module: it only notes the id and reports success. It captures a
    // local by reference, so the hook must be cleared when the test is over, which TearDown does.
    Servis::fnkFaturaSil = [&silinen](int id) {
        silinen = id;
        return true;
    };
    TFrmCariHareket* f = pencere();
    // The delete button works on the current row, so each delete starts by moving to its row; a
    // failed locate would delete a different one.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
    f->BTNHarSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura içerisinde ÖDEME kaydı Mevcut.")));
    // Still 0, so the paid invoice was stopped before the hook was called at all.
    EXPECT_EQ(silinen, 0);
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), odenmemis));
    f->BTNHarSilClick();
    EXPECT_EQ(silinen, odenmemis);
    // A plain row: soft-deleted after the question, with its date and time.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("ödeme")));
    // The id is read before deleting, because the row leaves the list and can no longer be asked
    // for it.
    const int odeme = f->AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger();
    vn::test::dialogs().answerYes(QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
    f->BTNHarSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
    EXPECT_EQ(deger(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {odeme}).toInt(), 1);
    EXPECT_FALSE(deger(QStringLiteral("SELECT Silmesaat FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {odeme})
                     .toString()
                     .isEmpty());
    EXPECT_FALSE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), odeme));
    f->close();
}

// The rows are inserted out of date order, sorted by amount and partly filtered away, and the
// written balances must still follow the dates over all rows.
TEST_P(FrmCariHareketTest, WrittenBalanceIgnoresTheGridsSortAndFilter)
{
    const QString gun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString dun = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // Inserted first but latest by time. In date order the rows are a, b, c, so a calculation by
    // id or by insertion would start with the wrong row.
    const int c = satir({{QStringLiteral("Alacak"), 80}, {QStringLiteral("Tarih"), gun + QStringLiteral(" 10:00:00")}});
    const int a = satir({{QStringLiteral("Borc"), 100}, {QStringLiteral("Tarih"), dun + QStringLiteral(" 00:00:00")}});
    const int b = satir({{QStringLiteral("Alacak"), 40}, {QStringLiteral("Tarih"), gun + QStringLiteral(" 00:00:00")}});
    TFrmCariHareket* f = pencere();
    // The record date filter is switched off so that yesterday's row is listed as well.
    f->CBFiltreKayitTarih->setChecked(false);
    // A sort click (the list then has no ORDER BY) and a filter on the grid.
    f->cxHareket->view()->horizontalHeader()->sectionClicked(f->cxHareket->columnIndex(QStringLiteral("Borc")));
    f->cxHareket->setSort(QStringLiteral("Borc"), Qt::DescendingOrder);
    vn::ui::GridFilter filtre;
    // Hides row a, which has no credit. Were only the shown rows counted, b and c would get -40
    // and -120 in place of 60 and -20.
    filtre.setCondition(QStringLiteral("Alacak"), vn::ui::FilterOp::Greater, 0);
    f->cxHareket->setFilter(filtre);
    vn::test::dialogs().answerYes(QStringLiteral("BAKİYE HESAPLAMA!"));
    f->BTNBorcAlacakBakiyeHesaplaClick();
    struct Beklenen {
        int id;
        double bakiye, borc, alacak;
    };
    // In date order: a gives 100, b gives 100 - 40 = 60, c gives 60 - 80 = -20. A negative balance
    // is written without its sign to BakiyeAlacak, with BakiyeBorc 0.
    for (const Beklenen& e : {Beklenen{a, 100, 100, 0}, Beklenen{b, 60, 60, 0}, Beklenen{c, -20, 0, 20}}) {
        QSqlQuery q = db().query(
            QStringLiteral("SELECT Bakiye, BakiyeBorc, BakiyeAlacak, Borc, Alacak FROM Kx_1_1_CariHareket WHERE CariHareketID=?"),
            {e.id});
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), e.bakiye) << e.id;
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), e.borc) << e.id;
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), e.alacak) << e.id;
    }
    f->close();
}

// A busy account: the first rows show at once, the rest come while the
// window is open; the grid's balance runs on over them as if read at once,
// and the export and the statement print take every row.
TEST_P(FrmCariHareketTest, ABusyAccountShowsItsFirstRowsAndTheRestFollow)
{
    constexpr int kSatir = 1500;
    const QString gun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // One transaction for all the inserts; a commit for each of 1500 rows would make the test far
    // slower.
    ASSERT_TRUE(db().beginTransaction());
    std::vector<double> beklenen;
    double S = 0;
    for (int i = 1; i <= kSatir; ++i) {
        // Every third row is a credit of 2.5 times its number, the others a debit of their number.
        // The balance starts 1, 3, then 3 - 7.5 = -4.5, so it changes sign and ends below zero.
        const double borc = i % 3 ? i : 0, alacak = i % 3 ? 0 : 2.5 * i;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (CariID, Tarih, Borc, Alacak, "
                                             "HareketTurKodu, Silindi) VALUES (?, ?, ?, ?, 0, 0)"),
                              {cari, gun, borc, alacak}));
        // All rows share one date, so these expected values hold only if rows of equal date are
        // listed in the order they were inserted.
        beklenen.push_back(S += borc - alacak);
    }
    ASSERT_TRUE(db().commit());
    TFrmCariHareket* f = pencere();
    vn::db::Dataset& ds = *f->AdoHareketCH;
    f->BTNListeleClick();  // looked at before the event loop turns
    // Nothing may process events between the listing and these checks, or more rows could arrive.
    // The first 1000 of 1500 are there and the dataset still reports that it is fetching.
    EXPECT_TRUE(ds.fetching());
    EXPECT_EQ(f->cxHareket->model()->rowCount(), 1000);
    // The rest arrives through the event loop, so the loop has to be turned here. The limit of 20
    // seconds lets a fetch that never ends fail at the check below instead of hanging the run.
    QDeadlineTimer sinir(20000);
    while (ds.fetching() && !sinir.hasExpired())
        QCoreApplication::processEvents();
    ASSERT_FALSE(ds.fetching());
    EXPECT_EQ(f->cxHareket->model()->rowCount(), kSatir);
    const QList<double> bakiye = gridSutunu(*f, QStringLiteral("GridBakiye"));
    ASSERT_EQ(bakiye.size(), kSatir);
    for (int i = 0; i < kSatir; ++i)
        ASSERT_DOUBLE_EQ(bakiye[i], beklenen[size_t(i)]) << i;
    // The last balance is 750000 - 939375 = -189375, so the debit column ends at 0 and the credit
    // column at 189375.
    EXPECT_DOUBLE_EQ(gridSutunu(*f, QStringLiteral("GridBorcB")).back(), std::max(S, 0.0));
    EXPECT_DOUBLE_EQ(gridSutunu(*f, QStringLiteral("GridAlacakB")).back(), std::max(-S, 0.0));

    // Listed again: what the export and the print are given, right away.
    f->BTNListeleClick();
    // Asked for directly after a new listing, while rows are still outstanding: the export content
    // has to bring in the remaining ones itself and not stop at the first part.
    EXPECT_EQ(GridAktarIcerigi(*f->cxHareket).satirlar.size(), size_t(kSatir));
    f->BTNListeleClick();
    // The same demand on the print side, after another fresh listing, since the export above had
    // already completed the earlier one.
    EXPECT_EQ(vn::report::DatasetSource(f->AdoHareketCH).rowCount(), kSatir);
    f->close();
}

// Prints each statement through the preview and searches the text of the resulting PDF. The two
// rows give 100 - 140 = -40, which the statement shows as 40,00.
TEST_P(FrmCariHareketTest, TheThreeBalanceStatementsPrintAsPdf)
{
    FrmYazdirDizayn->btnFr3Copy();
    satir({{QStringLiteral("Borc"), 100}, {QStringLiteral("Aciklama"), QStringLiteral("satış faturası")}});
    satir({{QStringLiteral("Alacak"), 140}, {QStringLiteral("Aciklama"), QStringLiteral("havale")}});
    TFrmCariHareket* f = pencere();
    for (int i : {5, 6, 7}) {
        const QString pdf = tempPath(QStringLiteral("bakiyeli%1.pdf").arg(i));
        // Takes the place of the user in the preview: writes the PDF and closes. The preview is
        // modal, so the file is there when Yazdir() returns. The path is captured by reference and
        // the script is therefore set again for each statement.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->Yazdir(i);
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        SCOPED_TRACE(TFrmCariHareket::Baskilar[i].sablon);
        EXPECT_TRUE(metin.contains(QStringLiteral("AKSU ÇİFTLİĞİ"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("havale"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("40,00"))) << metin.toStdString();  // the written balance
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
        if (isLocal()) {
            // QFile::copy does not write over an existing file, so the copy from an earlier run
            // has to go first.
            QFile::remove(vn::test::screenshotPath(QStringLiteral("CrHar-bakiyeli%1.pdf").arg(i)));
            QFile::copy(pdf, vn::test::screenshotPath(QStringLiteral("CrHar-bakiyeli%1.pdf").arg(i)));
        }
    }
    f->close();
}

// The number belongs to the place in the list, not to the account: turning the sort round gives
// AKSU ÇİFTLİĞİ number 3 instead of 1.
TEST_P(FrmCariHareketTest, AccountListNumbersTheRowsInTheShownOrder)
{
    kart(QStringLiteral("BEREKET GIDA"));
    kart(QStringLiteral("ÇINAR YAPI"));
    TFrmCariHareket* f = pencere();
    // Joins the number and name of each shown row, such as "1 AKSU ÇİFTLİĞİ", so one comparison
    // covers both the order and the numbering.
    auto numaralar = [f] {
        QStringList l;
        for (int r : f->cxAnaCariList->visibleDatasetRows())
            l << f->cxAnaCariList->model()->unboundValue(r, QStringLiteral("Sira")).toString() + u' ' +
                     f->adoAnaCariList->valueAt(r, f->adoAnaCariList->field(QStringLiteral("Unvan")).index()).toString();
        return l;
    };
    ASSERT_EQ(numaralar().size(), 3);
    for (const auto& [sira, beklenen] :
         {std::pair{Qt::AscendingOrder, QStringList{QStringLiteral("1 AKSU ÇİFTLİĞİ"), QStringLiteral("2 BEREKET GIDA"),
                                                     QStringLiteral("3 ÇINAR YAPI")}},
          std::pair{Qt::DescendingOrder, QStringList{QStringLiteral("1 ÇINAR YAPI"), QStringLiteral("2 BEREKET GIDA"),
                                                      QStringLiteral("3 AKSU ÇİFTLİĞİ")}}}) {
        f->cxAnaCariList->setSort(QStringLiteral("Unvan"), sira);
        EXPECT_EQ(numaralar(), beklenen);
    }
    // Grouped by the hidden account type: the group row takes no number.
    f->CBGruplaHesapTuru->setChecked(true);
    // The box alone does not regroup the list here; the search after it loads the list again with
    // the new grouping, and the same pair of steps takes it away below.
    f->btnCariBulClick();
    EXPECT_EQ(f->cxAnaCariList->groupColumn(), QStringLiteral("HesapTuru"));
    EXPECT_TRUE(f->cxAnaCariList->model()->isGroupRow(0));
    // Model row 0 is the group row, yet the first account still counts as 1, and the group row is
    // not among the three numbered ones.
    EXPECT_EQ(numaralar().first().left(2), QStringLiteral("1 "));
    EXPECT_EQ(numaralar().size(), 3);
    f->CBGruplaHesapTuru->setChecked(false);
    f->btnCariBulClick();
    EXPECT_TRUE(f->cxAnaCariList->groupColumn().isEmpty());
    f->close();
}

// Opens the menu with a real context menu event and then triggers its three entries one after the
// other, each writing to a file of its own.
TEST_P(FrmCariHareketTest, RightClickOnTheGridExportsItInEachFormat)
{
    satir({{QStringLiteral("Alacak"), 140}, {QStringLiteral("Aciklama"), QStringLiteral("havale")}});
    TFrmCariHareket* f = pencere();
    QWidget* alan = f->cxHareket->view()->viewport();
    QContextMenuEvent tik(QContextMenuEvent::Mouse, QPoint(10, 10), alan->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(alan, &tik);
    // The menu is already visible when sendEvent() returns, so it opens without blocking; it is
    // hidden again because the entries are triggered directly.
    EXPECT_TRUE(f->PMGridAktar->isVisible());
    f->PMGridAktar->hide();
    const QList<QAction*> secenekler = f->PMGridAktar->actions();
    ASSERT_EQ(secenekler.size(), 3);
    // In the order of the menu entries; the loop pairs them by position, so a change in the menu's
    // order has to be made here too.
    const char* const uzantilar[] = {"xlsx", "odt", "html"};
    // Makes sure the export form exists before its pointer is used to replace the file dialog.
    FormGetir(FAktarGridForm);
    for (int i = 0; i < 3; ++i) {
        const QString dosya = tempPath(QStringLiteral("hareketler.") + QLatin1String(uzantilar[i]));
        // Answers the file dialog with a fixed path. The lambda refers to a variable of this loop
        // pass, so it is set again each time and taken out after the loop.
        FAktarGridForm->SaveDialog1 = [&](const QString&, const QString&) { return dosya; };
        secenekler[i]->trigger();
        SCOPED_TRACE(secenekler[i]->text().toStdString());
        QFile fl(dosya);
        ASSERT_TRUE(fl.open(QIODevice::ReadOnly));
        const QByteArray icerik = fl.readAll();
        EXPECT_FALSE(icerik.isEmpty());
        // Only the HTML file can be searched as plain text; xlsx and odt are compressed packages,
        // so for those it is enough that something was written.
        if (i == 2) {
            EXPECT_TRUE(icerik.contains("havale"));
        }
    }
    FAktarGridForm->SaveDialog1 = nullptr;
    FAktarGridForm->hide();
    f->close();
}

// Accounts and sub-accounts come from two datasets but share one grid, so rows are counted in
// three ways: account dataset, sub-account dataset and grid model. The helpers below translate
// between them, and since a reload or an opened account shifts rows, they look up each position
// anew by CariID.
TEST_P(FrmCariHareketTest, SubAccountsOpenUnderTheirAccountAndLoadLikeAnAccount)
{
    const int sube1 = kart(QStringLiteral("AKSU ŞUBE İZMİR"), {{QStringLiteral("AnaCariID"), cari}});
    const int sube2 = kart(QStringLiteral("AKSU ŞUBE ÇORUM"), {{QStringLiteral("AnaCariID"), cari}});
    const int yalniz = kart(QStringLiteral("BAŞAK GIDA"));
    satir({{QStringLiteral("CariID"), sube1}, {QStringLiteral("Borc"), 75}, {QStringLiteral("Aciklama"), QStringLiteral("şube satışı")}});
    TFrmCariHareket* f = pencere();
    vn::ui::DataGrid& g = *f->cxAnaCariList;
    vn::ui::DatasetModel* m = g.model();
    QTableView* v = g.view();
    const int unvan = g.columnIndex(QStringLiteral("Unvan"));
    // Gives the dataset row of an account id, or -1 when the list does not hold it.
    auto satirBul = [](vn::db::Dataset& ds, int id) {
        const int fi = ds.field(QStringLiteral("CariID")).index();
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.valueAt(r, fi).toInt() == id)
                return r;
        return -1;
    };
    auto ana = [&](int id) { return satirBul(*f->adoAnaCariList, id); };
    auto altModel = [&](int id) { return m->detailModelRow(satirBul(*f->adoAltCariList, id)); };
    // The names shown under an account, sorted; the accounts shown, "+" before one with sub-accounts.
    auto altlar = [&](int id) {
        // Starts at the row below the account and goes on while the rows are detail rows, so a
        // closed account gives an empty list. For an account that is not shown, a model row of -1
        // makes r start at 0, and the r > 0 test ends the loop at once.
        QStringList l;
        for (int r = m->modelRow(ana(id)) + 1; r > 0 && r < m->rowCount() && m->detailRow(r) >= 0; ++r)
            l << m->data(m->index(r, unvan)).toString();
        l.sort();
        return l;
    };
    auto anaHesaplar = [&] {
        QStringList l;
        for (int r : g.visibleDatasetRows())
            l << (g.hasDetails(r) ? QStringLiteral("+") : QString()) + m->displayText(r, unvan);
        // Sorted as plain text, so the result does not depend on the order shown and "+" comes
        // before the letters.
        l.sort();
        return l;
    };
    // With isaret the click lands 10 pixels from the left edge, on the marker that opens or closes
    // the account; otherwise it lands in the middle of the cell and chooses the row.
    auto tikla = [&](int modelSatir, bool isaret) {
        const QRect h = v->visualRect(m->index(modelSatir, unvan));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          QPoint(isaret ? h.left() + 10 : h.center().x(), h.center().y()));
    };
    const QStringList ikiSube{QStringLiteral("AKSU ŞUBE ÇORUM"), QStringLiteral("AKSU ŞUBE İZMİR")};
    for (int id : {sube1, sube2, yalniz})
        EXPECT_FALSE(g.hasDetails(ana(id))) << id;
    ASSERT_TRUE(g.hasDetails(ana(cari)));
    EXPECT_EQ(altlar(cari), QStringList());

    // The marker opens the two sub-accounts under the account; a click on one loads it.
    tikla(m->modelRow(ana(cari)), true);
    EXPECT_EQ(altlar(cari), ikiSube);
    // Opening an account does not choose a sub-account; the account itself stays loaded.
    EXPECT_EQ(f->AktifCariID(), cari);
    vn::test::processEvents(50);  // the header laid out again for the loaded card
    EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("cari-hareketler-alt-cariler.png"))));
    tikla(altModel(sube1), false);
    EXPECT_EQ(f->AktifCariID(), sube1);
    EXPECT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("şube satışı")));
    // The arrow keys move through the sub-accounts and back to the account, loading each.
    v->setFocus();
    // The test does not fix which of the two sub-accounts stands higher, so the key is chosen from
    // their present places: down from sube1 if it is the upper one, otherwise up.
    const bool ilkSube1 = altModel(sube1) < altModel(sube2);
    vn::test::clickKey(v, ilkSube1 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(f->AktifCariID(), sube2);
    // Puts the cursor on the upper sub-account first, so that a single step up has to reach the
    // account above it.
    v->setCurrentIndex(m->index(std::min(altModel(sube1), altModel(sube2)), unvan));
    vn::test::clickKey(v, Qt::Key_Up);
    EXPECT_EQ(f->AktifCariID(), cari);
    const int acik = m->rowCount();
    tikla(m->modelRow(ana(cari)), true);
    // Closing takes away exactly the two sub-account rows and leaves the rest of the list alone.
    EXPECT_EQ(m->rowCount(), acik - 2);
    EXPECT_EQ(altlar(cari), QStringList());

    // A search reloads both lists; an opened account stays open.
    tikla(m->modelRow(ana(cari)), true);
    // The sub-accounts match this text by their own names, so they also appear as accounts of the
    // list, next to the one they belong to.
    f->EdtAraBul->setText(QStringLiteral("AKSU"));
    f->btnCariBulClick();
    EXPECT_EQ(anaHesaplar(), (QStringList{QStringLiteral("+AKSU ÇİFTLİĞİ"), QStringLiteral("AKSU ŞUBE ÇORUM"),
                                          QStringLiteral("AKSU ŞUBE İZMİR")}));
    EXPECT_EQ(altlar(cari), ikiSube);
    f->EdtAraBul->setText(QStringLiteral("BAŞAK"));
    f->btnCariBulClick();
    EXPECT_EQ(anaHesaplar(), QStringList{QStringLiteral("BAŞAK GIDA")});
    // Only the one account without sub-accounts is left; the opened state of the account filtered
    // away adds no rows.
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(f->AktifCariID(), yalniz);

    // "Cari Düzelt " on a sub-account: both lists come again, the sub-account stays chosen.
    f->EdtAraBul->setText(QStringLiteral("AKSU"));
    f->btnCariBulClick();
    tikla(altModel(sube2), false);
    ASSERT_EQ(f->AktifCariID(), sube2);
    // Plays the edit dialog by changing the database behind the window: it renames the chosen
    // sub-account and adds another one. With mrOk the window has to read both lists again, and the
    // new row can move the chosen one to another place.
    ModalRunner::script(QStringLiteral("TFrmCariEkleDuzelt"), [&](vn::ui::Form&) {
        db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Unvan=? WHERE CariID=?"), {QStringLiteral("AKSU ŞUBE ÇANKIRI"), sube2});
        kart(QStringLiteral("AKSU ŞUBE AFYON"), {{QStringLiteral("AnaCariID"), cari}});
        return vn::ui::mrOk;
    });
    f->BTNCariDuzeltClick();
    ModalRunner::removeScript(QStringLiteral("TFrmCariEkleDuzelt"));
    EXPECT_EQ(altlar(cari), (QStringList{QStringLiteral("AKSU ŞUBE AFYON"), QStringLiteral("AKSU ŞUBE ÇANKIRI"),
                                         QStringLiteral("AKSU ŞUBE İZMİR")}));
    EXPECT_EQ(f->AktifCariID(), sube2);
    // The expected row is looked up after the reload, so the focus has to have followed the
    // account id and not the old row number.
    EXPECT_EQ(g.focusedDetailRow(), satirBul(*f->adoAltCariList, sube2));
    EXPECT_EQ(f->LblUnvan->text(), QStringLiteral("AKSU ŞUBE ÇANKIRI"));
    f->close();
}

// TEST_P bodies only run for a suite that is given parameters; this line does so for the fixture.
VN_DB_TEST_SUITE(FrmCariHareketTest);

}  // namespace
