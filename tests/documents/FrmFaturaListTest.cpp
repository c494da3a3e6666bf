// The invoice list window on both engines, as a user drives it: the opening
// steps, the filters listing again, the sort click, opening an invoice,
// deleting from the list, the code refresh and the three prints as PDF.
#include "documents/FrmFaturaList.h"

#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "documents/FrmFaturaGiris.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Column names here are plain ASCII, which Latin-1 keeps as it is. Turkish texts go through
// QStringLiteral or fromUtf8, since Ş and Ğ are not in Latin-1.
QString fk(const char* a)
{
    return QString::fromLatin1(a);
}

// The tests share the rows SetUp stores: two sales and one purchase of one account, one or two
// days old, and a payment of 36 against the second sale. The expected counts, order and totals
// come from these rows, so changing one moves expectations in several tests.
class FrmFaturaListTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp merely returns to here, so the inserts
        // would otherwise go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = tempPath(QStringLiteral("Yazdir"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // lastInsertId has to mean the user stored above, so no other insert may come in between.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        const int depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{fk("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{fk("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ TİCARET")}, {fk("ChKoduTXT"), QStringLiteral("Ş-1")}});
        const int stok = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{fk("StokAdi"), QStringLiteral("Çay Bardağı")}});
        const QDate bugun = QDate::currentDate();
        // Stores an invoice header; islem 0 is a sale, 1 a purchase. ChKoduTXT is ESKİ while the
        // account's card has Ş-1, which gives the code refresh a difference to show.
        const auto baslik = [&](const char* no, int islem, double tutar, int gunOnce) {
            return ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                             {{fk("HareketTurKodu"), 2}, {fk("FaturaTurID"), 0}, {fk("CariID"), cari}, {fk("DepoID"), depo},
                              {fk("IslemKodu"), islem}, {fk("EvrakNo"), QString::fromUtf8(no)}, {fk("Tutar"), tutar},
                              {fk("Tarih"), QDateTime(bugun.addDays(-gunOnce), QTime(10, 0))}, {fk("ChKoduTXT"), QStringLiteral("ESKİ")}});
        };
        satis1 = baslik("SF-001", 0, 118, 2);
        satis2 = baslik("SF-002", 0, 236, 1);
        alis = baslik("AF-001", 1, 50, 1);
        // Each sale gets one line: 2 x 50 plus 18 percent is 118. The header amounts are set
        // separately, so the second sale's 236 does not come from its line.
        for (const int f : {satis1, satis2})
            ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                      {{fk("HareketTurKodu"), 3}, {fk("FaturaID"), f}, {fk("StokID"), stok}, {fk("Miktar"), 2}, {fk("BFiyat"), 50},
                       {fk("KDVOran"), 18}, {fk("Tutar"), 118}});
        // This payment makes the list's totals 36 paid and 118 + 236 - 36 = 318 open.
        ekleSatir(QStringLiteral("Kx_1_1_CariHareket"), {{fk("OdemeYapilanHareketID"), satis2}, {fk("Tutar"), 36}});
    }
    void TearDown() override
    {
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Showing the form runs its opening steps, so settings they depend on must be in place before
    // this call. The fixed size keeps the screenshot's dimensions the same from run to run.
    TFrmFaturaList* ac()
    {
        TFrmFaturaList* f = FormGetir(FrmFaturaList);
        f->resize(1280, 600);
        f->showModeless();
        return f;
    }
    // Goes through the grid's visible rows and not straight through the dataset, so the result is
    // what the user sees, in that order.
    static QStringList numaralar(TFrmFaturaList* f)
    {
        QStringList l;
        for (int r : f->DBGCxStokHareket->visibleDatasetRows())
            l << f->AdoFatura->valueAt(r, f->AdoFatura->field(fk("EvrakNo")).index()).toString();
        return l;
    }
    // A click runs the group's handlers as a user's would. i counts the radio buttons in child
    // order and must be in range for at().
    static void radyo(vn::ui::DbRadioGroup* g, int i) { g->findChildren<QRadioButton*>().at(i)->click(); }

    int cari = 0, satis1 = 0, satis2 = 0, alis = 0;
};

TEST_P(FrmFaturaListTest, OpensFiltersAndSorts)
{
    ProgramAyari().CBKayitTarihAralik = true;
    ProgramAyari().cbTarihFarkAy = 0;  // "1"
    TFrmFaturaList* f = ac();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tüm Faturalar Listesi"));
    EXPECT_TRUE(f->CBFaturaTarihAralik->isChecked());
    const QDate bugun = QDate::currentDate();
    // The range starts on the first day of the previous month: opened on 15 March, it starts on 1
    // February.
    EXPECT_EQ(f->EDTBaslaTarih->date(), QDate(bugun.addMonths(-1).year(), bugun.addMonths(-1).month(), 1));
    EXPECT_EQ(f->EdtBitisTarih->date(), bugun);
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral(" Tarih Desc"));
    // Newest first: SF-002 is one day old, SF-001 two. AF-001 is missing because the list opens on
    // sales.
    EXPECT_EQ(numaralar(f), (QStringList{"SF-002", "SF-001"}));
    EXPECT_EQ(f->DBGCxStokHareket->summaryValue(fk("HSB_OdenenTutar")).toDouble(), 36);
    EXPECT_EQ(f->DBGCxStokHareket->summaryValue(fk("HSB_KalanOdeme")).toDouble(), 118 + 236 - 36);
    if (isLocal()) {
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("fatura-listesi.png"))));
    }

    radyo(f->RDIslemTuru, 1);
    EXPECT_EQ(numaralar(f), QStringList{"AF-001"});
    radyo(f->RDIslemTuru, 0);
    // Each keystroke lists again.
    QTest::keyClicks(f->EdtFaturaNo, QStringLiteral("01"));
    // After the 0 both numbers still match; the 1 drops SF-002, which has no 01 in it.
    EXPECT_EQ(numaralar(f), QStringList{"SF-001"});
    f->EdtFaturaNo->clear();
    // Unticking the dates waits for "TEKRAR LİSTELE".
    f->EdtBitisTarih->setDate(bugun.addDays(-2));
    // SF-001 is dated 10:00 on the chosen end day, so an end date taken as midnight would lose it.
    EXPECT_EQ(numaralar(f), QStringList{"SF-001"});
    f->CBFaturaTarihAralik->setChecked(false);
    EXPECT_EQ(numaralar(f), QStringList{"SF-001"});
    f->BTNAcFaturalar->click();
    EXPECT_EQ(numaralar(f).size(), 2);
    // A header click: the list again in the column's order.
    f->DBGCxStokHareket->view()->horizontalHeader()->sectionClicked(f->DBGCxStokHareket->columnIndex(fk("EvrakNo")));
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral("EvrakNo ASC"));
    EXPECT_EQ(numaralar(f).size(), 2);
    f->close();
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxFaturaListe1.ini")));
    // Showing again starts over.
    f = ac();
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral(" Tarih Desc"));
    f->close();
}

TEST_P(FrmFaturaListTest, OpensTheCurrentInvoiceAndDeletesFromTheList)
{
    TFrmFaturaList* f = ac();
    // SF-002 comes first in the list, and the edit and delete buttons work on the current row.
    // Without this row the rest would act on another invoice, hence the ASSERT.
    ASSERT_TRUE(f->AdoFatura->locate(fk("CariHareketID"), satis1));
    int acilan = -1;
    // Registered before the click, because the click returns only after the modal window has
    // closed. The script is chosen by class name, and the cast relies on that.
    ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [&](vn::ui::Form& w) {
        acilan = static_cast<TFrmFaturaGiris&>(w).Belge.AdoFatura.field(fk("CariHareketID")).asInteger();
        return static_cast<int>(vn::ui::mrCancel);
    });
    f->BTNDuzelt->click();
    ModalRunner::removeScript(QStringLiteral("TFrmFaturaGiris"));
    EXPECT_EQ(acilan, satis1);
    EXPECT_EQ(f->AktifID(), satis1);  // reloaded on the same row

    auto& dlg = vn::test::dialogs();
    dlg.answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıt Başarıyla Silindi.")));
    EXPECT_EQ(numaralar(f), QStringList{"SF-002"});
    // The paid one offers its payments first; No to both leaves it.
    dlg.answerNo(QStringLiteral("ÖDEME kaydı Mevcut"));
    dlg.answerNo(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    EXPECT_EQ(numaralar(f), QStringList{"SF-002"});
    // No invoice number contains YOK, so the list is empty and the delete has no row to work on.
    f->EdtFaturaNo->setText(QStringLiteral("YOK"));
    f->BTNFaturaSil->click();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Silinecek Kayda Rastlanmadı"));
    f->close();
}

TEST_P(FrmFaturaListTest, CodeRefreshAsksAndBringsTheCodes)
{
    TFrmFaturaList* f = ac();
    vn::test::dialogs().answerYes(QStringLiteral("Kayıt Güncelleme zaman alabilir"));
    f->btnFaturaGuncelle->click();
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("İşlem Tamamlandı"));
    EXPECT_EQ(f->AdoFatura->field(fk("ChKoduTXT")).asString(), QStringLiteral("Ş-1"));
    // The purchase invoice was not listed: its copy stays.
    EXPECT_EQ(db().scalar(QStringLiteral("Select ChKoduTXT From Kx_1_1_CariHareket Where CariHareketID=?"), {alis}).toString(),
              QStringLiteral("ESKİ"));
    f->close();
}

TEST_P(FrmFaturaListTest, ThePrintsShowTheListedInvoicesAndTheirLines)
{
    FrmYazdirDizayn->btnFr3Copy();
    TFrmFaturaList* f = ac();
    struct Baski {
        const char* dosya;
        std::function<void()> calistir;
        QStringList beklenen;
    };
    // 354,00 is 118 + 236, 318,00 is that less the payment of 36, and 50,00 is a line's unit
    // price.
    const Baski baskilar[] = {
        {"FaturaList-FaturaListesi1", [f] { f->mFaturaListesi1Click(); },
         {"FATURA LİSTESİ", "SF-001", "SF-002", "ŞÜKRÜ ĞÜNEŞ TİCARET", "SATIŞ FATURASI", "354,00", "318,00"}},
        {"FaturaList-FaturaListesi2", [f] { f->mFaturaListesi2Click(); }, {"SF-001", "ANA DEPO", "354,00"}},
        {"FaturaList-FaturaListesi-Ayrintili1", [f] { f->mAyrintiliFaturaDokumuClick(); },
         {"AYRINTILI FATURA DÖKÜMÜ", "SF-001", "SF-002", "Çay Bardağı", "50,00"}},
    };
    for (const Baski& b : baskilar) {
        SCOPED_TRACE(b.dosya);
        const QString pdf = tempPath(QString::fromLatin1(b.dosya) + QStringLiteral(".pdf"));
        // Registered anew in each round, because the script holds that round's pdf path by
        // reference. The print call below returns after the preview has closed, so the file can be
        // read then.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        b.calistir();
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        for (const QString& parca : b.beklenen)
            EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("AF-001")));
        EXPECT_TRUE(metin.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));  // TarihBitis
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
        // The detailed print has the two lines, one under each invoice.
        if (QString::fromLatin1(b.dosya).endsWith(QStringLiteral("Ayrintili1"))) {
            // Counted and not just searched for: both lines printed under both invoices would give
            // 4.
            EXPECT_EQ(metin.count(QStringLiteral("Çay Bardağı")), 2);
        }
        // A filter left behind by a print would hide invoices from the open list.
        EXPECT_TRUE(f->AdoFatura->filter().isEmpty());
        if (isLocal()) {
            // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
            QFile::remove(vn::test::screenshotPath(QString::fromLatin1(b.dosya) + QStringLiteral(".pdf")));
            QFile::copy(pdf, vn::test::screenshotPath(QString::fromLatin1(b.dosya) + QStringLiteral(".pdf")));
        }
    }
    ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
    f->close();
}

TEST_P(FrmFaturaListTest, ChosenAccountsNarrowTheListOnRelisting)
{
    const int ikinci = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{fk("Unvan"), QStringLiteral("IŞIK GIDA")}});
    ekleSatir(QStringLiteral("Kx_1_1_CariHareket"), {{fk("HareketTurKodu"), 2}, {fk("CariID"), ikinci}, {fk("EvrakNo"), QStringLiteral("SF-003")},
                                                     {fk("Tarih"), QDateTime(QDate::currentDate(), QTime())}});
    vn::db::Dataset secilen;
    TCariKartSecimi secim;
    // Returns a copy of secim as it stands at the moment of the click, so the test changes secim
    // between clicks to play the next choice.
    Servis::FrmCariKartSecGoster = [&] { return secim; };
    TFrmFaturaList* f = ac();
    ASSERT_EQ(numaralar(f).size(), 3);
    // Closed without a choice: nothing.
    f->BTNCariSec->click();
    EXPECT_EQ(f->EdtChKodu->count(), 0);
    // One card, then two checked ones; the list waits for "TEKRAR LİSTELE".
    secilen.setConnection(&db());
    secilen.setSql(QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(ikinci));
    ASSERT_TRUE(secilen.open());
    secim.CBCariSecimOK = true;
    secim.ADOCariSec = &secilen;
    f->BTNCariSec->click();
    EXPECT_EQ(f->EdtChAdi->item(0)->text(), QStringLiteral("IŞIK GIDA"));
    EXPECT_EQ(f->EdtChKodu->currentRow(), 0);
    EXPECT_EQ(numaralar(f).size(), 3);
    f->BTNAcFaturalar->click();
    EXPECT_EQ(numaralar(f), QStringList{"SF-003"});
    // The checked cards are added to the one already chosen, 1 + 2 = 3 entries, with IŞIK GIDA in
    // there twice. The invoices listed are still 2 + 1 = 3, so the duplicate does not repeat a
    // row.
    secim.lstSelectList = {{QString::number(cari), {QStringLiteral("ŞÜKRÜ ĞÜNEŞ TİCARET")}},
                           {QString::number(ikinci), {QStringLiteral("IŞIK GIDA")}}};
    f->BTNCariSec->click();
    EXPECT_EQ(f->EdtChKodu->count(), 3);
    EXPECT_EQ(f->EdtChAdi->item(1)->text(), QStringLiteral("ŞÜKRÜ ĞÜNEŞ TİCARET"));
    f->BTNAcFaturalar->click();
    EXPECT_EQ(numaralar(f).size(), 3);
    f->BTNCariTemizle->click();
    EXPECT_EQ(f->EdtChAdi->count() + f->EdtChKodu->count(), 0);
    // The service is global, and its function refers to locals that end with this test.
    Servis::FrmCariKartSecGoster = nullptr;
    f->close();
}

// A TEST_P body does not run by itself; its suite has to be instantiated with parameters.
VN_DB_TEST_SUITE(FrmFaturaListTest);

}  // namespace
