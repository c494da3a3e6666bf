// The payment windows and the four lists of papers through their windows,
// on both engines: rights and modes, a cheque collected through the bank
// from its list, the note list showing the new state in place, the report
// order after a header click, several accounts from the picker, the prints
// and the pictures.
#include "KasaBankaFixture.h"

#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmCekSenetOdeme.h"
#include "cashbank/FrmCekSenetTahsilOdemeList.h"
#include "cashbank/FrmKasaHareket.h"
#include "cashbank/KasaBanka.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <memory>

using vn::ui::ModalRunner;

namespace frm_cek_senet_tahsil {
namespace {

// Seeds three cheques and three notes in mixed states, then drives the windows over them. The
// payment and preview windows are modal, so a test registers a ModalRunner script first and the
// script acts as the user while the opening call waits. The lists are modeless and are driven
// directly.
class FrmCekSenetTahsilTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the seeding below would go on against a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        KasaBankaKur();
        // The tests compare sums and edit texts as strings such as "1.500,50", so the amount
        // format is fixed here instead of taken from whatever the settings hold.
        ProgramAyari().EdtSayiFormatTutar = QStringLiteral("###,###,##0.00");
        const QDate bugun = QDate::currentDate();
        // Papers are dated from the first day of the current month, so their dates move with the
        // day of the run. The prints are later searched for this same date.
        ay = QDate(bugun.year(), bugun.month(), 1);
        musteri = kart(QStringLiteral("ÇAĞLAR GIDA"));
        tedarikci = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
        diger = kart(QStringLiteral("ÖZGÜR İNŞAAT"));
        // The place given to every paper that names no other one; evrak() falls back to it.
        acik = yer(QStringLiteral("AÇIK HESAP"), 0);
        merkez = kasa(QStringLiteral("MERKEZ KASA"));
        ziraat = banka(QStringLiteral("ZİRAAT ÖDEME"));
        // The two cheques still in portfolio, one received and one given, so the cheque list opens
        // with one amount in each sum column.
        c1 = evrak("Ç-1", ETCek, musteri, EYAlinan, EOPortfoy, 1500.50, 0);
        c2 = evrak("Ç-2", ETCek, tedarikci, EYVerilen, EOPortfoy, 700.25, 1);
        // Already at the bank, so the cheque list leaves it out until the payment way is changed.
        // With Ç-1 it makes the received total 1500.50 + 99.99 = 1600.49.
        evrak("Ç-3", ETCek, diger, EYAlinan, EOBanka, 99.99, 2, {{QStringLiteral("KasaBankaID"), ziraat}});
        s1 = evrak("S-1", ETSenet, musteri, EYAlinan, EOPortfoy, 300.10, 0);
        // The one seeded note with a TaksitTakipID, which makes it the only row left when the note
        // list is narrowed by CBSadeceTaksitli.
        evrak("S-2", ETSenet, musteri, EYVerilen, EOPortfoy, 450, 1, {{QStringLiteral("TaksitTakipID"), 2}});
        // Already collected into the cash box, with a payment date, so the box's movement list has
        // a paper to delete. With S-1 it makes the received notes 300.10 + 120 = 420.10.
        evrak("S-3", ETSenet, tedarikci, EYAlinan, EOKasa, 120, 2,
              {{QStringLiteral("KasaBankaID"), merkez}, {QStringLiteral("OdemeTarihi"), ay.addDays(2)}});
    }
    void TearDown() override
    {
        // The hook is global and its function holds this fixture's pointer, so it must not outlive
        // the test.
        Servis::FrmCariKartSecGoster = nullptr;
        // Scripts capture test locals by reference. One left registered would run against dead
        // variables when a later test opens the same window.
        for (const char* ad : {"TFrmCekOdeme", "TFrmSenetOdemeYap", "PreviewWindow"})
            ModalRunner::removeScript(QLatin1String(ad));
        // The dataset works on the fixture's connection, so it is released before the base class
        // tears down.
        secim.reset();
        KasaBankaTest::TearDown();
    }

    // Inserts one paper and returns its CariHareketID. The fixed columns overwrite the same keys
    // in ek; KasaBankaID is the exception and keeps the caller's value. The day offset gun moves
    // both the paper date and the due date.
    int evrak(const char* no, int tur, int cari, int yon, int odeme, double tutar, int gun, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("EvrakNo"), QString::fromUtf8(no));
        ek.insert(QStringLiteral("HareketTurKodu"), tur);
        ek.insert(QStringLiteral("CariID"), cari);
        ek.insert(QStringLiteral("IslemKodu"), yon);
        ek.insert(QStringLiteral("OdemeKodu"), odeme);
        ek.insert(QStringLiteral("Tutar"), tutar);
        // A received paper carries its amount in Alacak and a given one in Borc, which is why the
        // lists show two separate sums.
        ek.insert(yon == EYAlinan ? QStringLiteral("Alacak") : QStringLiteral("Borc"), tutar);
        ek.insert(QStringLiteral("Tarih"), ay.addDays(gun));
        ek.insert(QStringLiteral("VadeTarihi"), ay.addMonths(2).addDays(gun));
        ek.insert(QStringLiteral("Aciklama"), QStringLiteral("Açıklama ") + QString::fromUtf8(no));
        if (!ek.contains(QStringLiteral("KasaBankaID")))
            ek.insert(QStringLiteral("KasaBankaID"), acik);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }
    // Reads one column of a paper straight from the table, past any window. The column name is
    // spliced into the SQL because a name cannot be bound, so pass literals only.
    QVariant kolon(int id, const char* ad)
    {
        return deger(QStringLiteral("SELECT %1 FROM Kx_1_1_CariHareket WHERE CariHareketID=?").arg(QLatin1String(ad)),
                     {id});
    }

    // Opens the payment window of the kind; the script plays the user. True when it showed.
    bool ode(TEvrakTuru tur, int id, int cari, int mod, std::function<void(TFrmEvrakOdeme&)> oyna = {})
    {
        // Stays false when the call is refused before a window appears, because only the script
        // sets it.
        bool gosterildi = false;
        // Registered before the call, since the modal window blocks until the script has finished
        // with it.
        ModalRunner::script(QLatin1String(tur == ETCek ? "TFrmCekOdeme" : "TFrmSenetOdemeYap"), [&](vn::ui::Form& f) {
            gosterildi = true;
            if (oyna)
                oyna(static_cast<TFrmEvrakOdeme&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        // The answer is expected to be false even where oyna has pressed save, so the callers
        // judge a payment by the stored row and not by this result.
        if (tur == ETCek)
            EXPECT_FALSE(FormGetir(FrmCekOdeme)->FnkCekOdemeForm(id, cari, TCekOdemeForm(mod)));
        else
            EXPECT_FALSE(FormGetir(FrmSenetOdemeYap)->FnkSenetOdemeIslem(id, cari, TSenetOdemeForm(mod)));
        // The script refers to locals of this function and has to go before they do.
        ModalRunner::removeScript(QLatin1String(tur == ETCek ? "TFrmCekOdeme" : "TFrmSenetOdemeYap"));
        return gosterildi;
    }

    // Runs a menu command and shows its window without blocking. The cast is unchecked, so F must
    // be the type that the command really opens.
    template <class F>
    F* ac(const char* komut)
    {
        auto* f = static_cast<F*>(MenuKomutlari::Calistir(QLatin1String(komut)));
        f->showModeless();
        return f;
    }

    // Prints the list with template i and returns the text of the PDF. The script stands in for
    // the user at the preview: it exports the file and closes the window.
    QString yazdir(TFrmEvrakTahsilOdemeList* f, int i, const QString& ad)
    {
        const QString pdf = tempPath(ad + QStringLiteral(".pdf"));
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        // A window with a print menu takes i as the position of the template in it. Without a menu
        // the button prints directly and i has no effect.
        if (f->PMYazdir)
            f->PMYazdir->actions().at(i)->trigger();
        else
            f->BTNYazdir->click();
        // The copy is kept for one engine only, as both would write the same file name. The old
        // file is removed first because QFile::copy does not overwrite.
        if (isLocal()) {
            QFile::remove(vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
            QFile::copy(pdf, vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
        }
        return vn::report::test::pdfText(pdf);
    }

    // The picker closing on the cards: one chosen, or several checked.
    std::function<TCariKartSecimi()> secici(QList<int> kartlar)
    {
        // The card list is captured by value because the picker runs long after secici() has
        // returned. Each run replaces secim, so a dataset pointer handed out earlier is dead from
        // then on.
        return [this, kartlar] {
            secim = std::make_unique<vn::db::Dataset>(&db());
            secim->setSql(QStringLiteral("SELECT CariID, Unvan FROM Kx_1_1_ChKart WHERE CariID=:id"));
            // An empty list gives id 0 here and a false first member below, which plays a picker
            // closed without a choice.
            secim->setParam(QStringLiteral("id"), kartlar.value(0));
            secim->open();
            // Only a bare pointer to the dataset is passed on. The fixture keeps the ownership so
            // that the rows can still be read after this function returns.
            TCariKartSecimi s{!kartlar.isEmpty(), secim.get(), {}};
            // The checked list is filled from two cards upwards. With one card it stays empty, and
            // the window has to take the dataset's current row instead.
            if (kartlar.size() > 1)
                for (const int id : kartlar)
                    s.lstSelectList << TListeOgesi{QString::number(id),
                                                   {deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"),
                                                          {id})
                                                        .toString()}};
            return s;
        };
    }

    QDate ay;
    int musteri = 0, tedarikci = 0, diger = 0, acik = 0, merkez = 0, ziraat = 0;
    // Ids of Ç-1, Ç-2 and S-1, kept because tests open these papers or name them as the parent of
    // an endorsement copy. The others are found by their EvrakNo.
    int c1 = 0, c2 = 0, s1 = 0;
    std::unique_ptr<vn::db::Dataset> secim;
};

// Walks 5 right states by 4 modes by 2 id choices, 40 calls in all. The window may show in just
// three of them: edit mode with an id, once for each row whose right is open.
TEST_P(FrmCekSenetTahsilTest, PaymentWindowsShowOnlyInEditModeAndHonourTheirRight)
{
    auto& dlg = vn::test::dialogs();
    struct Durum {
        const char* kapali;  // the right set read-only ("" none)
        TEvrakTuru tur;
        bool yetkili;
    };
    // The middle rows show that the rights are separate: closing the cheque right refuses cheques
    // while notes still open.
    const Durum durumlar[] = {
        {"", ETCek, true},
        {"", ETSenet, true},
        {"ScrYetkiCekler", ETCek, false},
        {"ScrYetkiCekler", ETSenet, true},
        {"ScrYetkiSenetler", ETSenet, false},
    };
    for (const Durum& d : durumlar) {
        if (*d.kapali)
            yetki(QLatin1String(d.kapali), QStringLiteral("SALTOKUNUR"));
        // The cheque mode values serve for notes as well and are cast in ode(), so the loop relies
        // on both enums numbering their modes alike.
        for (const int mod : {COFSaltOkunur, COFDuzeltme, COFYeniEkle, COFSilKayit}) {
            for (const bool idVar : {true, false}) {
                SCOPED_TRACE(std::string(d.kapali) + " " + std::to_string(d.tur) + " mode " + std::to_string(mod) +
                             (idVar ? " id" : " no id"));
                // last() may still hold the refusal of an earlier round. The text counts only when
                // this call has added a dialog.
                const qsizetype once = dlg.calls().size();
                const bool gosterildi = ode(d.tur, idVar ? (d.tur == ETCek ? c1 : s1) : 0, musteri, mod);
                EXPECT_EQ(gosterildi, d.yetkili && mod == COFDuzeltme && idVar);
                const bool reddedildi = dlg.calls().size() > once &&
                                        dlg.last().text == QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!");
                // A closed right is reported in every mode, even without an id. With the right
                // open, a wrong mode or a missing id does not bring up this message.
                EXPECT_EQ(reddedildi, !d.yetkili);
            }
        }
        // Opened again before the next row, which may expect this right to be open.
        if (*d.kapali)
            yetki(QLatin1String(d.kapali), QStringLiteral("ACIK"));
    }
}

// Follows Ç-1 from the portfolio to the bank through the payment window, then opens an endorsement
// copy of each kind, where cheque and note behave differently.
TEST_P(FrmCekSenetTahsilTest, ChequeIsCollectedThroughTheBankAndACopyIsRefused)
{
    auto& dlg = vn::test::dialogs();
    // Counted before the payment to prove that collecting changes the paper's own row and adds no
    // second movement.
    const int satirlar = deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt();
    EXPECT_TRUE(ode(ETCek, c1, musteri, COFDuzeltme, [&](TFrmEvrakOdeme& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ÇEK TAHSİLAT / ÖDEME İŞLEMİ"));
        EXPECT_EQ(f.LblBaslik->text(), QStringLiteral("ÇEK İŞLEMİ"));
        EXPECT_EQ(f.LblIslemTuru->text(), QStringLiteral("ALINAN ÇEKLER (ALACAK)"));
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("ÇAĞLAR GIDA"));
        EXPECT_EQ(f.EdtTutar->text(), QStringLiteral("1.500,50"));
        // The paper's direction is already settled, so the window does not offer the choice.
        EXPECT_FALSE(f.RDIslemKodu->isVisibleTo(&f));
        // A paper in portfolio needs no place. The panel appears only once the cash box or the
        // bank is chosen.
        EXPECT_FALSE(f.PnlKasaBanka->isVisibleTo(&f));
        // The buttons carry the payment codes as their ids, so button(EOBanka) finds the bank
        // whatever its position.
        EXPECT_EQ(f.OdemeKodlari->buttons().size(), 3);
        f.OdemeKodlari->button(EOBanka)->click();
        EXPECT_TRUE(f.PnlKasaBanka->isVisibleTo(&f));
        EXPECT_EQ(f.PnlKasaBanka->title(), QStringLiteral("BANKA"));
        // The bank made in SetUp is preselected, which is why the save below stores ziraat
        // although the script picks nothing.
        EXPECT_EQ(f.LCBKasaBanka->currentText(), QStringLiteral("ZİRAAT ÖDEME"));
        // The edit's minimum date stands for "no date chosen". The save is refused and the window
        // stays open, so the same script can correct the date and save again.
        f.EdtOdemeTarihi->setDate(f.EdtOdemeTarihi->minimumDate());
        f.BTNKaydet->click();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."));
        f.EdtOdemeTarihi->setDate(ay.addDays(3));
        f.grab().save(vn::test::screenshotPath(QStringLiteral("cek-odeme.png")));
        f.BTNKaydet->click();
    }));
    EXPECT_EQ(kolon(c1, "OdemeKodu").toInt(), EOBanka);
    EXPECT_EQ(kolon(c1, "KasaBankaID").toInt(), ziraat);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(), satirlar);

    // An endorsement copy of a cheque is refused; a note's opens.
    const int kopya = evrak("Ç-K", ETCek, tedarikci, EYVerilen, EOPortfoy, 10, 4,
                            {{QStringLiteral("CiroAnaHareketID"), c2}, {QStringLiteral("CiroCariID"), musteri}});
    // Mode, id and right are all in order here. What stops the window is the CiroAnaHareketID that
    // marks the row as a copy.
    EXPECT_FALSE(ode(ETCek, kopya, tedarikci, COFDuzeltme));
    EXPECT_EQ(dlg.last().text, QStringLiteral("CİRO EDİLEN ÇEK ÖDENMEZ/TAHSİL EDİLMEZ."));
    // A note row built the same way, with S-1 as its parent, does open and can be paid.
    const int senetKopya = evrak("S-K", ETSenet, tedarikci, EYVerilen, EOPortfoy, 10, 4,
                                 {{QStringLiteral("CiroAnaHareketID"), s1}, {QStringLiteral("CiroCariID"), musteri}});
    EXPECT_TRUE(ode(ETSenet, senetKopya, tedarikci, SOFDuzeltme, [&](TFrmEvrakOdeme& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Senet Ekle Düzelt"));
        EXPECT_EQ(f.LblIslemTuru->text(), QStringLiteral("BORÇ SENEDİ"));
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        // Choosing the cash box fills the place list with boxes, so MERKEZ KASA is offered and not
        // the bank.
        f.OdemeKodlari->button(EOKasa)->click();
        EXPECT_EQ(f.LCBKasaBanka->currentText(), QStringLiteral("MERKEZ KASA"));
        f.EdtOdemeTarihi->setDate(ay.addDays(5));
        f.grab().save(vn::test::screenshotPath(QStringLiteral("senet-odeme.png")));
        f.PageControl1->setCurrentIndex(1);
        f.grab().save(vn::test::screenshotPath(QStringLiteral("senet-odeme-bilgi.png")));
        f.BTNKaydet->click();
    }));
    EXPECT_EQ(kolon(senetKopya, "OdemeKodu").toInt(), EOKasa);
    // Paying the copy must leave its link to the parent note in place.
    EXPECT_EQ(kolon(senetKopya, "CiroAnaHareketID").toInt(), s1);
}

// Collects one paper from each list and checks what the reload does to the row: it leaves a list
// filtered by state but stays, with its new state, in a list of all states.
TEST_P(FrmCekSenetTahsilTest, CollectingFromTheListsReloadsThemInPlace)
{
    auto* f = ac<TFrmEvrakTahsilOdemeList>("mCEkOdemeTahsil");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ÇEK TAHSİLAT / ÖDEME İŞLEMLERİ"));
    // The list opens on the portfolio papers, so Ç-3 at the bank is missing.
    EXPECT_EQ(sutun(*f->AdoSenetList, QStringLiteral("EvrakNo")), (QStringList{QStringLiteral("Ç-1"), QStringLiteral("Ç-2")}));
    EXPECT_EQ(f->cxSenetList->summaryText(QStringLiteral("Alacak")), QStringLiteral("1.500,50"));
    EXPECT_EQ(f->cxSenetList->summaryText(QStringLiteral("Borc")), QStringLiteral("700,25"));
    f->grab().save(vn::test::screenshotPath(QStringLiteral("cek-tahsil-odeme-liste.png")));
    // The collect button works on the current row, so the cursor has to stand on Ç-1 first.
    ASSERT_TRUE(f->AdoSenetList->locate(QStringLiteral("EvrakNo"), QStringLiteral("Ç-1")));
    ModalRunner::script(QStringLiteral("TFrmCekOdeme"), [&](vn::ui::Form& w) {
        auto& o = static_cast<TFrmEvrakOdeme&>(w);
        o.OdemeKodlari->button(EOBanka)->click();
        o.EdtOdemeTarihi->setDate(ay.addDays(2));
        o.BTNKaydet->click();
        return static_cast<int>(vn::ui::mrOk);
    });
    f->BTNOdeTahsil->click();
    // The portfolio filter is still on and Ç-1 now belongs to the bank, so the reload drops it.
    EXPECT_EQ(sutun(*f->AdoSenetList, QStringLiteral("EvrakNo")), QStringList{QStringLiteral("Ç-2")});
    // Changing the payment way lists at once in the cheque list.
    f->OdemeSekilleri->button(3)->click();
    // Ç-1 turns up again beside Ç-3 among the bank papers, without a press on the list button.
    EXPECT_EQ(sutun(*f->AdoSenetList, QStringLiteral("EvrakNo")), (QStringList{QStringLiteral("Ç-1"), QStringLiteral("Ç-3")}));

    // The note list: every state listed, the collected note shows its new one.
    auto* s = ac<TFrmEvrakTahsilOdemeList>("mSenetOdemeTahsil");
    EXPECT_EQ(sutun(*s->AdoSenetList, QStringLiteral("EvrakNo")), (QStringList{QStringLiteral("S-1"), QStringLiteral("S-2")}));
    // Button 0 stands for all states. Unlike the cheque list, this one keeps its two old rows
    // until BTNListele is pressed.
    s->OdemeSekilleri->button(0)->click();
    EXPECT_EQ(sutun(*s->AdoSenetList, QStringLiteral("EvrakNo")).size(), 2);  // no listing until asked
    s->BTNListele->click();
    ASSERT_TRUE(s->AdoSenetList->locate(QStringLiteral("EvrakNo"), QStringLiteral("S-1")));
    // The state text is read before collecting so that the reloaded row can be shown to differ
    // from it.
    const QString once = s->AdoSenetList->field(QStringLiteral("TTOdemeKoduTXT")).asString();
    ModalRunner::script(QStringLiteral("TFrmSenetOdemeYap"), [&](vn::ui::Form& w) {
        auto& o = static_cast<TFrmEvrakOdeme&>(w);
        o.OdemeKodlari->button(EOKasa)->click();
        o.EdtOdemeTarihi->setDate(ay.addDays(2));
        o.BTNKaydet->click();
        return static_cast<int>(vn::ui::mrOk);
    });
    s->BTNOdeTahsil->click();
    // No new locate is made: the reload itself must put the cursor back on S-1, or the two checks
    // that follow would read another note.
    EXPECT_EQ(s->AdoSenetList->field(QStringLiteral("EvrakNo")).asString(), QStringLiteral("S-1"));
    EXPECT_EQ(s->AdoSenetList->field(QStringLiteral("OdemeKodu")).asInteger(), EOKasa);
    EXPECT_NE(s->AdoSenetList->field(QStringLiteral("TTOdemeKoduTXT")).asString(), once);
    s->CBSadeceTaksitli->setChecked(true);
    s->BTNListele->click();
    EXPECT_EQ(sutun(*s->AdoSenetList, QStringLiteral("EvrakNo")), QStringList{QStringLiteral("S-2")});
    s->grab().save(vn::test::screenshotPath(QStringLiteral("senet-tahsil-odeme-liste.png")));
}

// Edits a paper from each list and expects the reload to return to that paper with the new
// description.
TEST_P(FrmCekSenetTahsilTest, EditButtonsOpenTheEntryWindowOnTheRowAndReloadInPlace)
{
    struct Liste {
        const char* komut;
        const char* pencere;
        const char* evrak;
    };
    // The second row of each list is taken on purpose. A reload that merely fell back to the first
    // row would pass with the first one.
    for (const Liste& l : {Liste{"mCEkOdemeTahsil", "TFrmCekEkleDuzelt", "Ç-2"},
                           Liste{"mSenetOdemeTahsil", "TFrmSenetEkleDuzelt", "S-2"}}) {
        SCOPED_TRACE(l.komut);
        auto* f = ac<TFrmEvrakTahsilOdemeList>(l.komut);
        ASSERT_TRUE(f->AdoSenetList->locate(QStringLiteral("EvrakNo"), QString::fromUtf8(l.evrak)));
        const int id = f->AdoSenetList->field(QStringLiteral("CariHareketID")).asInteger();
        ModalRunner::script(QLatin1String(l.pencere), [&](vn::ui::Form& w) {
            auto& e = static_cast<TFrmEvrakEkleDuzelt&>(w);
            EXPECT_EQ(e.Satir().CariHareketID, id);
            e.EdtAciklama->setText(QStringLiteral("düzeltildi"));
            e.BTNKaydet->click();
            return static_cast<int>(vn::ui::mrOk);
        });
        f->BTNDuzelt->click();
        // The script refers to this round's id, so it is removed before the next round declares
        // its own.
        ModalRunner::removeScript(QLatin1String(l.pencere));
        EXPECT_EQ(f->AdoSenetList->field(QStringLiteral("CariHareketID")).asInteger(), id);
        EXPECT_EQ(f->AdoSenetList->field(QStringLiteral("Aciklama")).asString(), QStringLiteral("düzeltildi"));
        f->closeWithResult(vn::ui::mrCancel);
    }
}

// A closed cheque right still lets the user look at the list but blocks collecting and editing.
// The second half checks the note list with nothing in it.
TEST_P(FrmCekSenetTahsilTest, ReadOnlyUserSeesTheListButCannotCollectOrEdit)
{
    auto& dlg = vn::test::dialogs();
    yetki(QStringLiteral("ScrYetkiCekler"), QStringLiteral("SALTOKUNUR"));
    auto* f = ac<TFrmEvrakTahsilOdemeList>("mCEkOdemeTahsil");
    EXPECT_EQ(sutun(*f->AdoSenetList, QStringLiteral("EvrakNo")).size(), 2);
    EXPECT_FALSE(f->BTNOdeTahsil->isEnabled());
    EXPECT_FALSE(f->BTNDuzelt->isEnabled());
    // click() does nothing on a disabled button, so the slot is called directly. This proves that
    // it checks the right itself and does not lean on the button's state.
    f->BTNOdeTahsilClick();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(kolon(c1, "OdemeKodu").toInt(), EOPortfoy);
    f->closeWithResult(vn::ui::mrCancel);
    // An empty list has nothing to collect.
    auto* s = ac<TFrmEvrakTahsilOdemeList>("mSenetOdemeTahsil");
    // The closed cheque right does not reach the notes.
    EXPECT_TRUE(s->BTNOdeTahsil->isEnabled());
    s->IslemTurleri->button(2)->click();
    // No seeded note is at the bank, so this payment way empties the list whatever the direction.
    s->OdemeSekilleri->button(3)->click();
    s->BTNListele->click();
    ASSERT_TRUE(s->AdoSenetList->isEmpty());
    s->BTNOdeTahsil->click();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Tahsilet yada Ödeme bekleyen senet kaydı yok"));
}

// Checks the report's sort order across a header click and a reopening, then how the reports and
// the cheque list treat one or several picked accounts.
TEST_P(FrmCekSenetTahsilTest, ReportsDropTheOrderAfterAHeaderClickAndTakeSeveralAccounts)
{
    auto* f = ac<TFrmEvrakTahsilOdemeList>("mCekRapor");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ÇEK Raporları"));
    // The report windows have no collect button at all. The pointer is null there, so shared code
    // must test it before use.
    EXPECT_EQ(f->BTNOdeTahsil, nullptr);
    EXPECT_TRUE(f->AdoSenetList->sql().contains(QStringLiteral("Order By Tarih")));
    // Emits the header's own signal in place of a mouse click. The window answers by dropping its
    // order from the query.
    emit f->cxSenetList->view()->horizontalHeader()->sectionClicked(1);
    EXPECT_TRUE(f->Siralama().isEmpty());
    EXPECT_FALSE(f->AdoSenetList->sql().contains(QStringLiteral("Order By")));
    f->closeWithResult(vn::ui::mrCancel);
    // The same window object is shown again after closing, and showing it brings the default order
    // back.
    f->showModeless();
    EXPECT_EQ(f->Siralama(), QStringLiteral("Tarih"));
    EXPECT_TRUE(f->AdoSenetList->sql().contains(QStringLiteral("Order By Tarih")));

    Servis::FrmCariKartSecGoster = secici({musteri, tedarikci, diger});
    f->BTNCariEkle->click();
    EXPECT_EQ(f->LstCariler->count(), 3);
    // The last account added becomes the current row: three accounts, index 2.
    EXPECT_EQ(f->LstCariler->currentRow(), 2);
    f->OdemeSekilleri->button(0)->click();
    f->BTNListele->click();
    // Each of the three accounts owns one cheque, and all states are listed, so three rows come
    // back.
    EXPECT_EQ(sutun(*f->AdoSenetList, QStringLiteral("EvrakNo")).size(), 3);
    // Picked accounts add up in the list, so it is emptied first; otherwise all three cheques
    // would still match.
    f->BTNCariTemizle->click();
    // With one card secici() leaves the checked list empty, so the report has to use the dataset's
    // current row.
    Servis::FrmCariKartSecGoster = secici({diger});
    f->BTNCariEkle->click();
    f->BTNListele->click();
    EXPECT_EQ(sutun(*f->AdoSenetList, QStringLiteral("EvrakNo")), QStringList{QStringLiteral("Ç-3")});
    f->grab().save(vn::test::screenshotPath(QStringLiteral("cek-rapor.png")));

    // The cheque list takes the single chosen card, not the checked ones.
    auto* l = ac<TFrmEvrakTahsilOdemeList>("mCEkOdemeTahsil");
    // Two cards are checked, but the dataset holds only the first. The list takes that one, so
    // ŞİMŞEK TOPTAN's Ç-2 is all that remains.
    Servis::FrmCariKartSecGoster = secici({tedarikci, musteri});
    l->BTNCariEkle->click();
    EXPECT_EQ(l->LstCariler->count(), 1);
    l->BTNListele->click();
    EXPECT_EQ(sutun(*l->AdoSenetList, QStringLiteral("EvrakNo")), QStringList{QStringLiteral("Ç-2")});

    auto* s = ac<TFrmEvrakTahsilOdemeList>("mSenetRapor");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Senet Raporları"));
    EXPECT_EQ(sutun(*s->AdoSenetList, QStringLiteral("EvrakNo")).size(), 3);  // every state
    s->grab().save(vn::test::screenshotPath(QStringLiteral("senet-rapor.png")));
}

// Prints each template of the four windows to PDF and searches the text for the sums, the paper
// count and the date.
TEST_P(FrmCekSenetTahsilTest, EveryTemplatePrintsTheListWithItsSums)
{
    if (!isLocal())
        GTEST_SKIP() << "the templates are the same on both engines";
    FrmYazdirDizayn->btnFr3Copy();
    struct Liste {
        const char* komut;
        const char* ad;
        int odeme;  // the payment way listed
        const char* toplam;  // the hand-computed sums
        const char* toplam2;
    };
    // Received and given totals over all states: cheques 1500.50 + 99.99 = 1600.49 and 700.25,
    // notes 300.10 + 120 = 420.10 and 450.
    const Liste listeler[] = {
        {"mCEkOdemeTahsil", "cek-odeme", 0, "1.600,49", "700,25"},
        {"mSenetOdemeTahsil", "senet-odeme", 0, "420,10", "450,00"},
        {"mCekRapor", "cek-rapor", 0, "1.600,49", "700,25"},
        {"mSenetRapor", "senet-rapor", 0, "420,10", "450,00"},
    };
    for (const Liste& l : listeler) {
        SCOPED_TRACE(l.komut);
        auto* f = ac<TFrmEvrakTahsilOdemeList>(l.komut);
        f->OdemeSekilleri->button(l.odeme)->click();
        f->BTNListele->click();
        // The number of templates comes from the window's own definition, so a newly added one is
        // printed here without a change to the test.
        const int n = EvrakListeBaskiSayisi(f->Tanim());
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const QString metin = yazdir(f, i, QStringLiteral("%1-%2").arg(QLatin1String(l.ad)).arg(i + 1));
            EXPECT_TRUE(metin.contains(QLatin1String(l.toplam))) << metin.toStdString();
            EXPECT_TRUE(metin.contains(QLatin1String(l.toplam2))) << metin.toStdString();
            EXPECT_TRUE(metin.contains(QStringLiteral("3 evrak"))) << metin.toStdString();
            // This date is both the start of the record range and the date of the first paper, so
            // finding it says nothing about the range alone.
            EXPECT_TRUE(metin.contains(vn::ui::formatDate(ay))) << metin.toStdString();
        }
        // Without the record range the variables stay unset.
        f->CBKayitTarih->setChecked(false);
        f->BTNListele->click();
        // The trailing " -" singles out the printed range. The bare date would still be found in
        // the row of the first paper.
        EXPECT_FALSE(yazdir(f, 0, QStringLiteral("bos")).contains(vn::ui::formatDate(ay) + QStringLiteral(" -")));
        f->closeWithResult(vn::ui::mrCancel);
    }
    // Each list keeps its grid layout under its own name.
    for (const char* ini : {"cxCekTahsilOdemeListe.ini", "cxSenetTahsilOdemeListe.ini", "cxCekRaporListesi.ini",
                            "cxSenetRaporListe.ini"})
        EXPECT_TRUE(QFileInfo::exists(QDir(Klasor().IniDizini).filePath(QLatin1String(ini)))) << ini;
}

// Deleting a collected note from the cash box does not delete the paper: it leads to the payment
// window, where the note goes back to the portfolio.
TEST_P(FrmCekSenetTahsilTest, DeletingACollectedPaperInTheBoxOffersItsPaymentWindow)
{
    auto& dlg = vn::test::dialogs();
    // S-3 was collected into the box: the box's movements list it.
    auto* f = ac<TFrmKasaHareket>("mKasaHareketleri");
    // S-3 was paid on the third of the month, which may still lie ahead on the day of the run.
    // Without the date range the list shows it either way.
    f->CBTarihAraligi->setChecked(false);
    f->BTNListeleClick();
    ASSERT_TRUE(f->AdoKasaHareket->locate(QStringLiteral("EvrakNo"), QStringLiteral("S-3")));
    const int s3 = f->AdoKasaHareket->field(QStringLiteral("CariHareketID")).asInteger();
    // Both answers are queued before the slot runs, as it asks while it works: first whether to
    // delete, then whether to open the payment window.
    dlg.answerYes(QStringLiteral("Kasa Hareketini Silmek"));
    dlg.answerYes(QStringLiteral("senet ödeme/tahsilat penceresinde portföye geri alabilirsiniz"));
    ModalRunner::script(QStringLiteral("TFrmSenetOdemeYap"), [&](vn::ui::Form& w) {
        auto& o = static_cast<TFrmEvrakOdeme&>(w);
        EXPECT_EQ(o.Satir().CariHareketID, s3);
        // No payment date is set on the way back to the portfolio, and the save is expected to
        // pass without one.
        o.OdemeKodlari->button(EOPortfoy)->click();
        o.BTNKaydet->click();
        return static_cast<int>(vn::ui::mrOk);
    });
    f->BTNSilClick();
    // The note survives as a portfolio paper that is not marked deleted, and only the box's list
    // loses it.
    EXPECT_EQ(kolon(s3, "OdemeKodu").toInt(), EOPortfoy);
    EXPECT_FALSE(kolon(s3, "Silindi").toBool());
    EXPECT_FALSE(sutun(*f->AdoKasaHareket, QStringLiteral("EvrakNo")).contains(QStringLiteral("S-3")));
}

VN_DB_TEST_SUITE(FrmCekSenetTahsilTest);

}  // namespace
}  // namespace frm_cek_senet_tahsil
