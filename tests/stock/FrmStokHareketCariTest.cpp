// The stock movement desks, the stock movement list and the two serial
// windows through their handlers, on both engines: the menu opens them; the
// account desk's barcode box, its pickers, its delete and its read-only
// right; the card desk's pages; the list's jump and maintenance buttons; the
// serial windows' lookups and first search. Then the thirteen prints to PDF
// (text checked with pdftotext) and a screenshot of each of the five windows.
#include "DepoFixture.h"

#include "core/MenuKomutlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmSeriNoEkleSeri.h"
#include "stock/FrmSeriNoList.h"
#include "stock/FrmStokHareketCari.h"
#include "stock/FrmStokHareketListesi.h"
#include "stock/FrmStokHareketStok.h"
#include "stock/StokKurulum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using depo_test::kDP;
using vn::ui::ModalRunner;

// Runs the stock movement windows through their own handlers: the account desk, the card desk, the
// movement list, the serial list and the serial entry. The tests call StokKur, open a window from
// the menu or with FormGetir, call the methods behind its buttons, and compare the database with
// what they did. Four of the windows are shown without blocking, so a test works on them directly;
// the serial entry is modal and is driven by a script. The command names listed here are taken out
// of the menu after each test. Prints are turned into PDF and checked as text.
const char* const kKomutlar[] = {"MStokAlisSatisHareket", "StokHareketListesiStok1Click", "mStokHareketListesi",
                                 "mTServisSeriNoEkle", "mTServisSeriNoList"};

// Adds two accounts to the warehouse fixture, whose cards vida and somun and warehouse merkez the
// tests use. The helpers bring the account desk up on an account, count movement rows, and turn a
// print into its text.
class FrmStokHareketCariTest : public depo_test::DepoFixture<StokTest> {
protected:
    void SetUp() override
    {
        DepoFixture::SetUp();
        // Neither a skip nor a fatal failure in the base SetUp ends this override, and the
        // statements below need its connection and its cards.
        if (IsSkipped() || HasFatalFailure())
            return;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        acme = ekle(kDP + QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ACME LTD")},
                                                      {QStringLiteral("Yetkili"), QStringLiteral("Ayşe Kaya")},
                                                      {QStringLiteral("Silindi"), false}});
        beta = ekle(kDP + QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("BETA AŞ")},
                                                      {QStringLiteral("Silindi"), false}});
        // The buying and selling prices differ, so a stored line shows which of them was used: 7.5
        // for a purchase, 11 for a sale.
        ASSERT_TRUE(db().exec(QStringLiteral("Update %1StokKart Set AlisFiyat1=?, SatisFiyat1=?, KdvOran=? Where StokID=?").arg(kDP),
                              {7.5, 11, 20, vida}));
    }
    void TearDown() override
    {
        // Scripts are kept by class name outside the test object, so one left here would also
        // answer in the next test.
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        ModalRunner::removeScript(QStringLiteral("TFrmSeriNoEkleSeri"));
        for (const char* k : kKomutlar)
            MenuKomutlari::Kaldir(QLatin1String(k));
        QLocale::setDefault(QLocale::c());
        DepoFixture::TearDown();
    }

    // The account desk shown on the account.
    TFrmStokHareketCari* masa(int cari)
    {
        // The order matters: the account must be the current row of the left list before the
        // movements are listed and the balance is worked out for it. FormGetir may hand back a
        // window already in use, with its check boxes as they were.
        TFrmStokHareketCari* w = FormGetir(FrmStokHareketCari);
        w->showModeless();
        // EXPECT is used because ASSERT can return only from a function without a result, and this
        // one returns the window.
        EXPECT_TRUE(w->AdoSol->locate(QStringLiteral("CariID"), cari));
        w->BTNListeleClick();
        w->BakiyeYenile();
        return w;
    }
    int satirSayisi(const QString& kosul = QStringLiteral("1=1"))
    {
        // Rows flagged as deleted are counted too, unless the condition leaves them out. The
        // default 1=1 keeps the statement valid when there is no condition.
        return db().scalar(QStringLiteral("Select Count(*) From %1CariHareket Where %2").arg(kDP, kosul)).toInt();
    }
    QString pdf(const char* sablon, const std::function<void()>& yazdir)
    {
        const QString yol = tempPath(QString::fromLatin1(sablon).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf")));
        // Registered before yazdir runs, because the print opens the preview and waits in it until
        // the script has exported the file and closed it.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [yol](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), yol));
            return int(vn::ui::mrClose);
        });
        yazdir();
        const QString metin = vn::report::test::pdfText(yol);
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!"))) << sablon;
        if (isLocal()) {
            const QString ad = QFileInfo(yol).fileName();
            // QFile::copy refuses to overwrite, so the file of an earlier run is removed first.
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(yol, vn::test::screenshotPath(ad));
        }
        return metin;
    }

    int acme = 0, beta = 0;
};

TEST_P(FrmStokHareketCariTest, TheMenuOpensTheWindows)
{
    // TearDown takes the menu commands away, so each test calls StokKur before it uses a window.
    StokKur();
    const struct {
        const char* komut;
        const char* sinif;
    } komutlar[] = {{"MStokAlisSatisHareket", "TFrmStokHareketCari"},
                    {"StokHareketListesiStok1Click", "TFrmStokHareketStok"},
                    {"mStokHareketListesi", "TfrmStokHareketListesi"},
                    {"mTServisSeriNoList", "TFrmSeriNoList"}};
    for (const auto& k : komutlar) {
        vn::ui::Form* f = MenuKomutlari::Calistir(QLatin1String(k.komut));
        ASSERT_TRUE(f) << k.komut;
        EXPECT_EQ(QString::fromLatin1(f->metaObject()->className()), QLatin1String(k.sinif));
    }
    // Starts at -1, so the 0 expected at the end also proves that the script ran.
    int turu = -1;
    ModalRunner::script(QStringLiteral("TFrmSeriNoEkleSeri"), [&](vn::ui::Form& f) {
        turu = static_cast<TFrmSeriNoEkleSeri&>(f).CmbSeriNoTuru->currentIndex();
        return int(vn::ui::mrCancel);
    });
    MenuKomutlari::Calistir(QStringLiteral("mTServisSeriNoEkle"));
    EXPECT_EQ(turu, 0);
}

TEST_P(FrmStokHareketCariTest, TheAccountDeskTypesScansAndDeletes)
{
    StokKur();
    auto& dlg = vn::test::dialogs();
    // Nothing has been stored for this account yet, the case in which the desk opens a new row by
    // itself.
    TFrmStokHareketCari* w = masa(acme);
    // An account without rows: one new row at once, in the combo's direction.
    EXPECT_EQ(w->AdoHareket->state(), vn::db::DatasetState::Insert);
    EXPECT_EQ(w->AdoHareket->value(QStringLiteral("IslemKodu")).toInt(), 0);
    EXPECT_EQ(w->LblBakiyeDurum->text(), QStringLiteral("---"));
    // Drops the waiting row, so that the scan below is the only source of the row counted after
    // it.
    w->AdoHareket->cancel();

    // A known barcode on "ALIŞ İŞLEMİ": a purchase of 1 at the purchase price.
    w->CmbIslemYonu->setCurrentIndex(1);
    w->EdtBarkod->setText(QStringLiteral("8690001000016"));
    w->EdtBarkodEnter();
    // The box has to be empty again so that the next scan does not add to the old digits.
    EXPECT_TRUE(w->EdtBarkod->text().isEmpty());
    ASSERT_EQ(satirSayisi(), 1);
    // The id of this purchase is kept: it separates the second scan from the first, and the serial
    // number is tied to it later.
    const int id = db().scalar(QStringLiteral("Select Max(CariHareketID) From %1CariHareket").arg(kDP)).toInt();
    const QVariant alinan = db().scalar(QStringLiteral("Select GirenStokMik From %1CariHareket Where CariHareketID=?").arg(kDP), {id});
    EXPECT_DOUBLE_EQ(alinan.toDouble(), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select BFiyat From %1CariHareket Where CariHareketID=?").arg(kDP), {id}).toDouble(), 7.5);
    // A purchase is booked on the account's credit side, so the balance text turns from "---" to
    // ALACAKLI.
    EXPECT_EQ(w->LblBakiyeDurum->text(), QStringLiteral("ALACAKLI"));
    EXPECT_FALSE(w->LblAlisToplami->text().startsWith(QStringLiteral("0")));
    // The scanned piece also counts in the warehouse, where there is now 1 of the card.
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 1);
    // A second scan: a second row, the focus kept in the box.
    w->EdtBarkod->setText(QStringLiteral("8690001000016"));
    w->EdtBarkodEnter();
    EXPECT_EQ(satirSayisi(), 2);
    // Removes the second scan directly in the table. The desk knows nothing of that, so the list
    // has to be read again on the next line.
    ASSERT_TRUE(db().exec(QStringLiteral("Delete From %1CariHareket Where CariHareketID>?").arg(kDP), {id}));
    w->BTNListeleClick();

    // An unknown barcode: nothing stored, the picker offered.
    dlg.answerNo(QStringLiteral("Stok bulunamadı"));
    w->EdtBarkod->setText(QStringLiteral("000000"));
    w->EdtBarkodEnter();
    EXPECT_EQ(satirSayisi(), 1);
    // The failed scan may leave the desk on an unfinished row, and cancel is called only when
    // there is one.
    if (w->AdoHareket->isEditing())
        w->AdoHareket->cancel();

    // "Stok Satışı Yap": asked, the card picked, price and discounts filled and stored.
    Servis::fnkStokBulSec = [this](const QString&, const QString&) -> vn::db::Dataset* {
        // The caller receives a bare pointer, so the dataset is static and lives on after the
        // lambda returns. Each call gives it the current connection and opens it afresh.
        static vn::db::Dataset sec;
        sec.setConnection(&db());
        sec.setSql(QStringLiteral("Select * From %1StokKart Where StokID=%2").arg(kDP).arg(vida));
        sec.open();
        return &sec;
    };
    dlg.answerYes(QStringLiteral("STOK SATIŞ HAREKETİ"));
    w->StokSatisiYap();
    EXPECT_EQ(satirSayisi(), 2);
    // 11 is the card's selling price; the purchase in the same table carries 7.5 and code 1, so
    // the condition leaves it out.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select Max(BFiyat) From %1CariHareket Where IslemKodu=0").arg(kDP)).toDouble(), 11);

    // Delete with serials: asked, told, the serials gone.
    ekle(kDP + QStringLiteral("StokSeriNoHareket"), {{QStringLiteral("CariHareketID"), id},
                                                     {QStringLiteral("StokID"), vida},
                                                     {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-1")},
                                                     {QStringLiteral("DirektGiris"), false}});
    w->BTNListeleClick();
    // The delete works on the current row, so the purchase with the serial must be located before
    // the button is pressed.
    ASSERT_TRUE(w->AdoHareket->locate(QStringLiteral("CariHareketID"), id));
    dlg.answerYes(QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
    w->BTNSilClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıt başarıyla silindi")));
    // Two rows were there and one is now flagged, which leaves one. The serial record, in
    // contrast, is really gone from its table.
    EXPECT_EQ(satirSayisi(QStringLiteral("Silindi=0")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1StokSeriNoHareket").arg(kDP)).toInt(), 0);
    w->BTNKapatClick();
}

TEST_P(FrmStokHareketCariTest, TypingFlowAndDocumentLinesOpenTheirInvoice)
{
    StokKur();
    // A sale line that belongs to invoice 77, the number the jump has to pass on.
    const int fatura = satir(vida, merkez, 0, 2, 20, 3, {{QStringLiteral("CariID"), acme}, {QStringLiteral("FaturaID"), 77}});
    QList<int> acilan;
    // Notes the id instead of opening an invoice, and returns an empty text to the desk.
    Servis::faturaEkleDuzelt = [&](int id, int, int, TFaturaIslemYap) {
        acilan << id;
        return QString();
    };
    TFrmStokHareketCari* w = FormGetir(FrmStokHareketCari);
    // Checked before masa lists the rows, so that the listing already takes it into account; masa
    // then works on the same window.
    w->CBFaturaHareketleri->setChecked(true);
    w = masa(acme);
    ASSERT_TRUE(w->AdoHareket->locate(QStringLiteral("CariHareketID"), fatura));
    w->FaturayaGit();
    EXPECT_EQ(acilan, QList<int>{77});
    // A row typed by its barcode, stored by Enter on the unit price; a new row follows.
    w->CBBarkodMiktar->setChecked(true);
    w->AdoHareket->append();
    // Setting the field is enough to find the card: StokID is already filled before Enter is
    // pressed.
    w->AdoHareket->field(QStringLiteral("Barkod")).setValue(QStringLiteral("8690001000023"));
    EXPECT_EQ(w->AdoHareket->value(QStringLiteral("StokID")).toInt(), somun);
    EXPECT_TRUE(w->GridEnter(QStringLiteral("Barkod")));
    EXPECT_EQ(w->cxStokHareket->focusedColumn(), QStringLiteral("Miktar"));
    w->AdoHareket->field(QStringLiteral("Miktar")).setValue(3);
    // Enter on the unit price ends the row. It is stored, a new one is opened, and the focus goes
    // back to the barcode for the next item.
    EXPECT_TRUE(w->GridEnter(QStringLiteral("BFiyat")));
    EXPECT_EQ(satirSayisi(QStringLiteral("HareketTurKodu=1 and CikanStokMik=3")), 1);
    EXPECT_EQ(w->AdoHareket->state(), vn::db::DatasetState::Insert);
    EXPECT_EQ(w->cxStokHareket->focusedColumn(), QStringLiteral("Barkod"));
    w->AdoHareket->cancel();
    w->BTNKapatClick();
    // The lambda refers to the local list acilan, so it is removed before that list goes out of
    // scope.
    Servis::faturaEkleDuzelt = nullptr;
}

TEST_P(FrmStokHareketCariTest, DocumentLinesAndTheReadOnlyRightStoreNothing)
{
    StokKur();
    satir(vida, merkez, 0, 2, 20, 3, {{QStringLiteral("CariID"), acme}});
    // The right is limited before the window is filled, because the state of the buttons and the
    // missing new row are checked right after.
    yetkiSaltOkunur("ScrYetkiStokHareket");
    auto& dlg = vn::test::dialogs();
    TFrmStokHareketCari* w = FormGetir(FrmStokHareketCari);
    w->CBFaturaHareketleri->setChecked(true);
    w = masa(acme);
    EXPECT_FALSE(w->BTNSil->isEnabled());
    EXPECT_FALSE(w->BTNKaydet->isEnabled());
    // One record, the line stored above: under the read-only right the desk must not open a new
    // row of its own.
    ASSERT_EQ(w->AdoHareket->recordCount(), 1);
    EXPECT_FALSE(w->AdoHareket->isEditing());
    // Every path: the box, F3, F5, F8, the sale.
    w->EdtBarkod->setFocus();
    vn::test::clickKey(w->EdtBarkod, Qt::Key_1);
    EXPECT_TRUE(dlg.shown(kStokHareketYetkiYok));
    // The text is set from code because a typed key is answered with the refusal; this way the
    // scan handler itself is tried as well.
    w->EdtBarkod->setText(QStringLiteral("8690001000016"));
    w->EdtBarkodEnter();
    w->YeniHareketEkle();
    w->BTNKaydetClick();
    w->BTNSilClick();
    w->StokAlisYap();
    // The first count shows that nothing was added, the second that the delete flagged nothing.
    EXPECT_EQ(satirSayisi(), 1);
    EXPECT_EQ(satirSayisi(QStringLiteral("Silindi=0")), 1);
    w->BTNKapatClick();
}

TEST_P(FrmStokHareketCariTest, TheCardDeskPagesAndListsEveryAccount)
{
    StokKur();
    // With the two cards of the fixture this makes 120, or 6 pages of 20. The numbers are padded
    // to three digits so that the order by name is also the order by number.
    for (int i = 0; i < 118; ++i)
        stok(QStringLiteral("KART %1").arg(i, 3, 10, QLatin1Char('0')), {{QStringLiteral("Silindi"), false}});
    satir(vida, merkez, 1, 5, 50, 1, {{QStringLiteral("CariID"), acme}});
    satir(vida, merkez, 0, 2, 30, 1, {{QStringLiteral("CariID"), beta}});
    TFrmStokHareketStok* w = FormGetir(FrmStokHareketStok);
    w->showModeless();
    EXPECT_EQ(w->AdoSol->recordCount(), 20);
    // Pages 1 and 2 take KART 000 to KART 039, so page 3 begins with KART 040.
    w->SayfaNo = 3;
    w->BTNSolBulClick();
    EXPECT_EQ(w->AdoSol->value(QStringLiteral("StokAdi")).toString(), QStringLiteral("KART 040"));
    EXPECT_EQ(w->LblSayfa->text(), QStringLiteral("3 Sayfa"));
    w->SayfaNo = 7;  // 120 cards: past the last page
    w->BTNSolBulClick();
    // Page 7 of 6 leads back to the first page rather than to an empty list.
    EXPECT_EQ(w->SayfaNo, 1);
    w->EdtAraBul->setText(QStringLiteral("VİDA"));
    w->BTNSolBulClick();
    ASSERT_EQ(w->AdoSol->recordCount(), 1);
    w->BTNListeleClick();
    // The rows are read by index without moving the dataset, and the names are sorted because
    // their order in the list is not what is tested.
    QStringList unvanlar;
    for (int r = 0; r < w->AdoHareket->recordCount(); ++r)
        unvanlar << w->AdoHareket->valueAt(r, w->AdoHareket->field(QStringLiteral("HSB_ChUnvan")).index()).toString();
    unvanlar.sort();
    EXPECT_EQ(unvanlar, (QStringList{QStringLiteral("ACME LTD"), QStringLiteral("BETA AŞ")}));
    // The card desk shows movements of many accounts but does not let them be edited in the grid.
    EXPECT_EQ(w->cxStokHareket->mode(), vn::ui::GridEditMode::ReadOnly);
    w->BTNKapatClick();
}

// The left list's own filter narrows the accounts in the database, its values bound.
TEST_P(FrmStokHareketCariTest, TheAccountListFilterRunsInTheDatabase)
{
    StokKur();
    const int tirnakli = ekle(kDP + QStringLiteral("ChKart"),
                              {{QStringLiteral("Unvan"), QStringLiteral("O'NEIL LTD")}, {QStringLiteral("Silindi"), false}});
    TFrmStokHareketCari* w = masa(acme);
    w->AdoHareket->cancel();  // the new row an account without rows opens with
    const int hepsi = w->AdoSol->recordCount();
    // The two accounts of the fixture and the one just added; this number is compared again once
    // the filter is gone.
    ASSERT_GE(hepsi, 3);
    const struct {
        const char* ad;
        QVariant deger;
        int satir;
    } durumlar[] = {
        {"a name with a quote", QStringLiteral("O'NEIL LTD"), 1},
        {"a value that tries to change the statement", QStringLiteral("x' OR '1'='1"), 0},
    };
    // As bound values both are plain text: the first equals one name, the second none. Joined into
    // the statement, the quote in the first would end the text early and the second would match
    // every account.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The old condition is cleared so that each round filters by its own value only.
        w->cxSol->filter().clear();
        w->cxSol->filter().setCondition(QStringLiteral("Unvan"), vn::ui::FilterOp::Equal, d.deger);
        w->cxSol->applyFilter();
        w->BTNSolBulClick();
        EXPECT_EQ(w->AdoSol->recordCount(), d.satir);
    }
    // The last round left the list empty, so the filter is set once more to check which account it
    // finds, not just how many.
    w->cxSol->filter().setCondition(QStringLiteral("Unvan"), vn::ui::FilterOp::Equal, QStringLiteral("O'NEIL LTD"));
    w->cxSol->applyFilter();
    w->BTNSolBulClick();
    EXPECT_EQ(w->AdoSol->value(QStringLiteral("CariID")).toInt(), tirnakli);
    w->cxSol->clearFilter();
    w->BTNSolBulClick();
    EXPECT_EQ(w->AdoSol->recordCount(), hepsi);
    w->BTNKapatClick();
}

TEST_P(FrmStokHareketCariTest, TheListsJumpAndMaintenance)
{
    StokKur();
    // The movement carries an old stock code and no invoice, which serves both buttons below: the
    // jump has nothing to open, and the update has something to correct.
    const int satirID = satir(vida, merkez, 1, 1, 10, 1, {{QStringLiteral("CariID"), acme}, {QStringLiteral("StokKoduTXT"), QStringLiteral("ESKİ")}});
    auto& dlg = vn::test::dialogs();
    TfrmStokHareketListesi* l = FormGetir(frmStokHareketListesi);
    l->showModeless();
    ASSERT_TRUE(l->AdoDepoHar->locate(QStringLiteral("CariHareketID"), satirID));
    l->BTNFaturayaGitClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Fatura hareketi değil.")));
    dlg.answerYes(QStringLiteral("GÜNCELLEME!"));
    l->BTNGuncelleClick();
    // The update replaced the old code with the one on the card.
    EXPECT_EQ(db().scalar(QStringLiteral("Select StokKoduTXT From %1CariHareket Where CariHareketID=?").arg(kDP), {satirID}).toString(),
              QStringLiteral("VD-6"));
    l->BTNKapatClick();

    // The serial list: the first search recomputes; a direct entry has no invoice.
    ekle(kDP + QStringLiteral("StokSeriNoHareket"), {{QStringLiteral("CariHareketID"), satirID},
                                                     {QStringLiteral("StokID"), vida},
                                                     {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-9")},
                                                     {QStringLiteral("DirektGiris"), false}});
    // A direct entry names no movement, so it can lead to no invoice.
    ekle(kDP + QStringLiteral("StokSeriNoHareket"), {{QStringLiteral("StokID"), vida},
                                                     {QStringLiteral("SeriNoTXT"), QStringLiteral("D-9")},
                                                     {QStringLiteral("Tarih"), QDateTime::currentDateTime()},
                                                     {QStringLiteral("DirektGiris"), true}});
    TFrmSeriNoList* s = FormGetir(FrmSeriNoList);
    s->showModeless();
    // The serial list opens empty: its dataset stays closed until the first search.
    EXPECT_FALSE(s->AdoSeriNo->isOpen());
    s->BTNSeriNoBulClick();
    ASSERT_EQ(s->AdoSeriNo->recordCount(), 2);
    ASSERT_TRUE(s->AdoSeriNo->locate(QStringLiteral("SeriNoTXT"), QStringLiteral("SN-9")));
    // The serial record itself names no account; ACME LTD comes from the movement it is tied to.
    EXPECT_EQ(s->AdoSeriNo->value(QStringLiteral("Unvan")).toString(), QStringLiteral("ACME LTD"));
    ASSERT_TRUE(s->AdoSeriNo->locate(QStringLiteral("SeriNoTXT"), QStringLiteral("D-9")));
    s->BTNFaturayaGitClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Faturaya bağlı giriş değil")));
    s->BTNKapatClick();
}

TEST_P(FrmStokHareketCariTest, DirectSerialEntryLooksUpNamesAndGuards)
{
    StokKur();
    auto& dlg = vn::test::dialogs();
    ModalRunner::script(QStringLiteral("TFrmSeriNoEkleSeri"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmSeriNoEkleSeri&>(f);
        // Index 1 is the purchase side, which the final count confirms with IslemKodu=1.
        w.CmbSeriNoTuru->setCurrentIndex(1);
        w.BTNYeniEkleClick();
        w.AdoSeriNo->field(QStringLiteral("SeriNoTXT")).setValue(QStringLiteral("D-100"));
        // A name that matches no account must not stay on the row: the text is emptied and the id
        // is 0.
        w.AdoSeriNo->field(QStringLiteral("Unvan")).setValue(QStringLiteral("YOK BÖYLE"));
        EXPECT_EQ(w.AdoSeriNo->value(QStringLiteral("CariID")).toInt(), 0);
        EXPECT_TRUE(w.AdoSeriNo->value(QStringLiteral("Unvan")).toString().isEmpty());
        // A known name fills in the id behind it, for the account as for the card.
        w.AdoSeriNo->field(QStringLiteral("Unvan")).setValue(QStringLiteral("ACME LTD"));
        w.AdoSeriNo->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("VİDA M6"));
        EXPECT_EQ(w.AdoSeriNo->value(QStringLiteral("CariID")).toInt(), acme);
        EXPECT_EQ(w.AdoSeriNo->value(QStringLiteral("StokID")).toInt(), vida);
        w.BTNKaydetClick();
        // The same serial bought again on the card: refused.
        w.BTNYeniEkleClick();
        w.AdoSeriNo->field(QStringLiteral("SeriNoTXT")).setValue(QStringLiteral("D-100"));
        w.AdoSeriNo->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("VİDA M6"));
        w.BTNKaydetClick();
        // The refused row is still being edited, so it is dropped before the window closes.
        w.AdoSeriNo->cancel();
        return int(vn::ui::mrOk);
    });
    // The call returns only after the window has closed, so the checks below see the finished
    // work.
    MenuKomutlari::Calistir(QStringLiteral("mTServisSeriNoEkle"));
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıt Başarıyla Yapıldı.")));
    EXPECT_TRUE(dlg.shown(QStringLiteral("Seri Numarası zaten alış yapılmış..")));
    // Exactly 1 shows both results at once: the first entry was stored and its repetition was not.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1StokSeriNoHareket Where DirektGiris=? and IslemKodu=1 and CariID=?").arg(kDP),
                          {true, acme})
                  .toInt(),
              1);
}

TEST_P(FrmStokHareketCariTest, TheThirteenPrintsRenderTheirData)
{
    StokKur();
    FrmYazdirDizayn->btnFr3Copy();
    const QDateTime bugun(QDate::currentDate(), QTime(9, 0));
    // A purchase for one account and, on the next line, a sale for the other, so that the account
    // prints can be checked for what they leave out as well.
    const int id = satir(vida, merkez, 1, 4, 30, 1, {{QStringLiteral("CariID"), acme}, {QStringLiteral("BFiyat"), 7.5}, {QStringLiteral("Tarih"), bugun}});
    satir(somun, merkez, 0, 2, 22, 1, {{QStringLiteral("CariID"), beta}, {QStringLiteral("BFiyat"), 11}, {QStringLiteral("Tarih"), bugun}});
    ekle(kDP + QStringLiteral("StokSeriNoHareket"), {{QStringLiteral("CariHareketID"), id}, {QStringLiteral("StokID"), vida},
                                                     {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-777")},
                                                     {QStringLiteral("Tarih"), bugun}, {QStringLiteral("GarantiGun"), 30},
                                                     {QStringLiteral("DirektGiris"), false}});
    // The recompute takes the card's warranty days.
    ASSERT_TRUE(db().exec(QStringLiteral("Update %1StokKart Set GarantiSureGun=30 Where StokID=?").arg(kDP), {vida}));
    QStringList metinler;
    TFrmStokHareketCari* c = masa(acme);
    // The template name gives the PDF its name and the index chooses the print, so both have to
    // use the same i. The four loops make 3 + 3 + 4 + 3 = 13 prints.
    for (int i = 0; i < 3; ++i)
        metinler << pdf(TFrmStokHareketCari::CariBaskilar[i], [&] { c->Yazdir(i); });
    for (const QString& m : metinler) {
        EXPECT_TRUE(m.contains(QStringLiteral("ACME LTD"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("VİDA M6"))) << m.toStdString();
        // SOMUN M6 was sold to the other account, so finding it here would mean the print ignored
        // the chosen account.
        EXPECT_FALSE(m.contains(QStringLiteral("SOMUN M6"))) << m.toStdString();
    }
    c->BTNKapatClick();
    metinler.clear();
    TFrmStokHareketStok* s = FormGetir(FrmStokHareketStok);
    s->showModeless();
    // Narrows the card list to one card, so the movements listed and printed are those of VİDA M6.
    s->EdtAraBul->setText(QStringLiteral("VİDA"));
    s->BTNSolBulClick();
    s->BTNListeleClick();
    for (int i = 0; i < 3; ++i)
        metinler << pdf(TFrmStokHareketCari::StokBaskilar[i], [&] { s->Yazdir(i); });
    for (const QString& m : metinler) {
        EXPECT_TRUE(m.contains(QStringLiteral("VİDA M6"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("ACME LTD"))) << m.toStdString();
    }
    s->BTNKapatClick();
    metinler.clear();
    TfrmStokHareketListesi* l = FormGetir(frmStokHareketListesi);
    l->showModeless();
    for (int i = 0; i < 4; ++i)
        metinler << pdf(TfrmStokHareketListesi::ListeBaskilari[i], [&] { l->YazdirListe(i); });
    for (const QString& m : metinler) {
        EXPECT_TRUE(m.contains(QStringLiteral("STOK ALIŞ SATIŞ LİSTESİ"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("ACME LTD")) || m.contains(QStringLiteral("VİDA M6"))) << m.toStdString();
    }
    l->BTNKapatClick();
    metinler.clear();
    TFrmSeriNoList* n = FormGetir(FrmSeriNoList);
    n->showModeless();
    // Needed before printing, because the serial list has no data until it is searched.
    n->BTNSeriNoBulClick();
    for (int i = 0; i < 3; ++i)
        metinler << pdf(TFrmSeriNoList::Baskilar[i], [&] { n->Yazdir(i); });
    for (const QString& m : metinler)
        EXPECT_TRUE(m.contains(QStringLiteral("SN-777"))) << m.toStdString();
    // The number of days in front is not compared, only the fixed text that follows it in the
    // second print.
    EXPECT_TRUE(metinler[1].contains(QStringLiteral("-gün GARANTİLİ."))) << metinler[1].toStdString();
    n->BTNKapatClick();
}

TEST_P(FrmStokHareketCariTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    StokKur();
    const QDateTime bugun(QDate::currentDate(), QTime(9, 0));
    const int id = satir(vida, merkez, 1, 10, 75, 1, {{QStringLiteral("CariID"), acme}, {QStringLiteral("BFiyat"), 7.5},
                                                      {QStringLiteral("StokAdi"), QStringLiteral("VİDA M6")}, {QStringLiteral("Tarih"), bugun},
                                                      {QStringLiteral("KDVOran"), 20}, {QStringLiteral("StokBirim"), QStringLiteral("ADET")}});
    satir(somun, merkez, 0, 3, 33, 1, {{QStringLiteral("CariID"), acme}, {QStringLiteral("BFiyat"), 11},
                                       {QStringLiteral("StokAdi"), QStringLiteral("SOMUN M6")}, {QStringLiteral("Tarih"), bugun},
                                       {QStringLiteral("KDVOran"), 20}, {QStringLiteral("StokBirim"), QStringLiteral("KUTU")}});
    ekle(kDP + QStringLiteral("StokSeriNoHareket"), {{QStringLiteral("CariHareketID"), id}, {QStringLiteral("StokID"), vida},
                                                     {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-2024-0001")},
                                                     {QStringLiteral("Tarih"), bugun}, {QStringLiteral("GarantiGun"), 365},
                                                     {QStringLiteral("DirektGiris"), false}});
    const auto resim = [](QWidget* w, const char* ad) {
        // A maximised window would not keep the size set next, so the state is reset first; all
        // the pictures then come out at 1240 x 720.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1240, 720);
        vn::test::showActive(w);
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    };
    TFrmStokHareketCari* c = masa(acme);
    resim(c, "stok-hareketleri-cari.png");
    c->BTNKapatClick();
    TFrmStokHareketStok* s = FormGetir(FrmStokHareketStok);
    s->showModeless();
    s->BTNListeleClick();
    resim(s, "stok-hareketleri-stok.png");
    s->BTNKapatClick();
    TfrmStokHareketListesi* l = FormGetir(frmStokHareketListesi);
    l->showModeless();
    resim(l, "stok-hareket-listesi.png");
    l->BTNKapatClick();
    TFrmSeriNoList* n = FormGetir(FrmSeriNoList);
    n->showModeless();
    n->BTNSeriNoBulClick();
    resim(n, "seri-no-listesi.png");
    n->BTNKapatClick();
    ModalRunner::script(QStringLiteral("TFrmSeriNoEkleSeri"), [&](vn::ui::Form& f) {
        auto& w = static_cast<TFrmSeriNoEkleSeri&>(f);
        w.CmbSeriNoTuru->setCurrentIndex(1);
        w.BTNYeniEkleClick();
        w.AdoSeriNo->field(QStringLiteral("SeriNoTXT")).setValue(QStringLiteral("ESKİ-0042"));
        w.AdoSeriNo->field(QStringLiteral("Unvan")).setValue(QStringLiteral("ACME LTD"));
        w.AdoSeriNo->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("VİDA M6"));
        w.AdoSeriNo->field(QStringLiteral("GarantiGun")).setValue(730);
        // Taken inside the script, since the modal window is open only while the script runs.
        resim(&w, "seri-no-ekle.png");
        // The entry was filled in only for the picture and must not be stored.
        w.AdoSeriNo->cancel();
        return int(vn::ui::mrOk);
    });
    FormGetir(FrmSeriNoEkleSeri)->fnkSeriNoEkleForm(0, 0, 0);
    // By now all five windows have been opened and closed, and each must have left its grid layout
    // in the settings folder.
    for (const char* ini : {"cxStokHareketCari1.ini", "cxStokHareketStok1.ini", "cxStokHareketListToplu1.ini", "cxSeriNoList.ini",
                            "cxSeriNoEkleSeri.ini"})
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + QLatin1String(ini))) << ini;
}

VN_DB_TEST_SUITE(FrmStokHareketCariTest);

}  // namespace
