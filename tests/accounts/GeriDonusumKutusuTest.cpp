// The recycle bin "SİLİNEN KAYITLAR" on both engines: the deleted movements
// with each filter, the deleted cards, the export and a print.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmGeriDonusumKutusu.h"
#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// A moment in 2024, at 10:00 unless told otherwise. The fixed year lets the tests state their date
// ranges as plain literals.
QDateTime gdtAn(int ay, int gun, int saat = 10, int dakika = 0)
{
    return QDateTime(QDate(2024, ay, gun), QTime(saat, dakika));
}

// Seeds four deleted movements, one live one and two deleted cards, then drives the recycle bin
// and compares what its datasets hold. Each movement has its own description, so a list of
// descriptions says exactly which rows passed a filter and in what order. ac() opens the window
// through the menu; the tests set its controls, press its list buttons and read AdoHareketCH or
// ADOCariKart.
class GeriDonusumKutusuTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        ahmet = kart(QStringLiteral("AHMET YILMAZ"));
        berk = kart(QStringLiteral("BERK LTD"));
        cem = kart(QStringLiteral("CEM AŞ"));
        // The bank account that HAVALE O'NUN and FATURA refer to; its name is expected in the
        // joined HSB_KasaBankaAdi column.
        const int kasa = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                              {{QStringLiteral("KasaBankaAdi"), QStringLiteral("ZİRAAT")}, {QStringLiteral("KasaBankaTuru"), 2}});
        struct Hareket {
            int cari;
            int odeme, islem, tur;
            QDateTime tarih, silme;
            const char* aciklama;
            int kasa;
        };
        // The deletion times set the expected order: 1 March, 5 March, 31 March 23:30, 1 April
        // 00:00. The last two lie half an hour apart on either side of the end of March, so a
        // range ending on 31 March must take the whole day and nothing more.
        const Hareket hareketler[] = {
            {ahmet, 0, 0, 0, gdtAn(1, 10), gdtAn(3, 5), "KİRA", 0},
            {berk, 2, 1, 0, gdtAn(2, 1), gdtAn(3, 1, 9), "HAVALE O'NUN", kasa},
            // Late on the last day of both ranges.
            {cem, 1, 0, 2, gdtAn(2, 15, 18), gdtAn(3, 31, 23, 30), "FATURA SATIRI", 0},
            {ahmet, 2, 1, 3, QDateTime(QDate(2023, 12, 31), QTime(9, 0)), gdtAn(4, 1, 0), "FATURA", kasa},
        };
        // The amount follows from `islem`: 0 gives a debit of 100, 1 a credit of 250.5. The table
        // therefore holds two debit rows and two credit rows.
        for (const Hareket& h : hareketler)
            ekle(QStringLiteral("Kx_1_1_CariHareket"),
                 {{QStringLiteral("CariID"), h.cari}, {QStringLiteral("OdemeKodu"), h.odeme},
                  {QStringLiteral("IslemKodu"), h.islem}, {QStringLiteral("HareketTurKodu"), h.tur},
                  {QStringLiteral("Tarih"), h.tarih}, {QStringLiteral("SilmeTarih"), h.silme},
                  {QStringLiteral("Aciklama"), QString::fromUtf8(h.aciklama)}, {QStringLiteral("Borc"), h.islem ? 0.0 : 100.0},
                  {QStringLiteral("Alacak"), h.islem ? 250.5 : 0.0}, {QStringLiteral("KasaBankaID"), h.kasa},
                  {QStringLiteral("Silindi"), true}});
        // A live movement is never listed.
        ekle(QStringLiteral("Kx_1_1_CariHareket"), {{QStringLiteral("CariID"), ahmet}, {QStringLiteral("Aciklama"), QStringLiteral("CANLI")},
                                                    {QStringLiteral("Tarih"), gdtAn(3, 2)}});
        // Deleted cards; one with a balance.
        silik1 = kart(QStringLiteral("ESKİ FİRMA"), {{QStringLiteral("Silindi"), true}, {QStringLiteral("SilmeTarih"), gdtAn(3, 10)}});
        // Deleted on 1 May, outside the March range of the card test.
        kart(QStringLiteral("GEÇ SİLİNEN"), {{QStringLiteral("Silindi"), true}, {QStringLiteral("SilmeTarih"), gdtAn(5, 1)}});
        // Gives the deleted card a debit of 70, which the card list must show as its balance.
        hareket(silik1, 70, 0);
    }
    // The scripts, menu commands and the picker service are global, so they are taken out here, or
    // the next test would meet them. Removal does not depend on which of them the test had set.
    void TearDown() override
    {
        for (const char* ad : {"TFrmCariKartSec", "PreviewWindow", "TFAktarGridForm"})
            ModalRunner::removeScript(QLatin1String(ad));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarGeriDonusumkutusu"));
        MenuKomutlari::Kaldir(QStringLiteral("MCariArama"));
        Servis::FrmCariKartSecGoster = nullptr;
        CariKartSecTest::TearDown();
    }

    // The window as the menu opens it.
    TFrmGeriDonusumKutusu* ac()
    {
        auto* w = static_cast<TFrmGeriDonusumKutusu*>(MenuKomutlari::Calistir(QStringLiteral("mAyarGeriDonusumkutusu")));
        EXPECT_TRUE(w);
        w->showModeless();
        return w;
    }
    // The descriptions in list order, which the tests use as row identities.
    static QStringList aciklamalar(TFrmGeriDonusumKutusu& w) { return sutun(*w.AdoHareketCH, QStringLiteral("Aciklama")); }

    int ahmet = 0, berk = 0, cem = 0, silik1 = 0;
};

TEST_P(GeriDonusumKutusuTest, FiltersOfTheDeletedMovements)
{
    TFrmGeriDonusumKutusu* w = ac();
    ASSERT_TRUE(w);
    // First show: every deleted movement, oldest deletion first, whatever its date.
    EXPECT_FALSE(w->GBKayitTarih->isChecked());
    EXPECT_FALSE(w->GBSilmeTarih->isChecked());
    EXPECT_TRUE(w->CBFaturaGoster->isChecked());
    EXPECT_EQ(aciklamalar(*w), (QStringList{"HAVALE O'NUN", "KİRA", "FATURA SATIRI", "FATURA"}));
    EXPECT_EQ(sutun(*w->AdoHareketCH, QStringLiteral("HSB_Unvan")),
              (QStringList{"BERK LTD", "AHMET YILMAZ", "CEM AŞ", "AHMET YILMAZ"}));
    // value(0) gives an empty variant for an empty list, so a missing row fails the comparison
    // instead of indexing out of range.
    EXPECT_EQ(sutun(*w->AdoHareketCH, QStringLiteral("HSB_KasaBankaAdi")).value(0), QStringLiteral("ZİRAAT"));
    EXPECT_EQ(w->AdoHareketCH->field(QStringLiteral("Alacak")).displayFormat, ProgramAyari().EdtSayiFormatTutar);

    // A case changes only the control it is about; `beklenen` is in order of deletion, as in the
    // first list.
    struct Durum {
        const char* ad;
        std::function<void(TFrmGeriDonusumKutusu&)> ayarla;
        QStringList beklenen;
    };
    // The combo index is one above the stored OdemeKodu, as 0 stands for no filter: index 3 finds
    // the two rows with code 2, index 2 the single row with code 1.
    const Durum durumlar[] = {
        {"BANKA", [](TFrmGeriDonusumKutusu& f) { f.CBOdemeSekli->setCurrentIndex(3); }, {"HAVALE O'NUN", "FATURA"}},
        {"KASA - PEŞİN", [](TFrmGeriDonusumKutusu& f) { f.CBOdemeSekli->setCurrentIndex(2); }, {"FATURA SATIRI"}},
        {"quote in the search", [](TFrmGeriDonusumKutusu& f) { f.EdtAciklama->setText(QStringLiteral("O'NUN")); }, {"HAVALE O'NUN"}},
        {"search as text, not as SQL",
         [](TFrmGeriDonusumKutusu& f) { f.EdtAciklama->setText(QStringLiteral("' or 1=1 or Aciklama like '")); },
         {}},
        {"deletion range, late on its end day",
         [](TFrmGeriDonusumKutusu& f) {
             // The range works on SilmeTarih although the names of its edits say Vade. FATURA
             // SATIRI, deleted on the 31st at 23:30, is in; FATURA, deleted at midnight on 1
             // April, is out.
             f.GBSilmeTarih->setChecked(true);
             f.EDTBaslaVadeTarih->setDate(QDate(2024, 3, 1));
             f.EdtBitisVadeTarih->setDate(QDate(2024, 3, 31));
         },
         {"HAVALE O'NUN", "KİRA", "FATURA SATIRI"}},
        {"record range, late on its end day",
         [](TFrmGeriDonusumKutusu& f) {
             // Here the movement's own date counts: 1 February 10:00 and 15 February 18:00 are in,
             // 10 January and 31 December 2023 are out.
             f.GBKayitTarih->setChecked(true);
             f.EDTBaslaTarih->setDate(QDate(2024, 2, 1));
             f.EdtBitisTarih->setDate(QDate(2024, 2, 15));
         },
         {"HAVALE O'NUN", "FATURA SATIRI"}},
        {"BORÇ HAREKETLERİ", [](TFrmGeriDonusumKutusu& f) { f.RGIslemTuru->setItemIndex(1); }, {"KİRA", "FATURA SATIRI"}},
        {"ALACAK HAREKETLERİ", [](TFrmGeriDonusumKutusu& f) { f.RGIslemTuru->setItemIndex(2); }, {"HAVALE O'NUN", "FATURA"}},
        {"without invoice rows", [](TFrmGeriDonusumKutusu& f) { f.CBFaturaGoster->setChecked(false); }, {"HAVALE O'NUN", "KİRA"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        d.ayarla(*w);
        // Changing a control is not relied on to refresh the list; the button applies the whole
        // set of filters.
        w->BTNListele->click();
        EXPECT_EQ(aciklamalar(*w), d.beklenen);
        // Back to the first state.
        w->CBOdemeSekli->setCurrentIndex(0);
        w->EdtAciklama->clear();
        // Unchecking the group is enough. The dates typed in it stay, and must have no effect
        // while it is off.
        w->GBSilmeTarih->setChecked(false);
        w->GBKayitTarih->setChecked(false);
        w->RGIslemTuru->setItemIndex(0);
        w->CBFaturaGoster->setChecked(true);
    }

    // Two accounts through the picker; the two lists go line by line.
    vn::test::cariSeciciSec(ahmet);
    // The picker's answer is prepared before the click, since the click does not return until the
    // picker has closed.
    w->BTNCariEkle->click();
    vn::test::cariSeciciSec(berk);
    w->BTNCariEkle->click();
    EXPECT_EQ(w->EdtChAdi->count(), 2);
    EXPECT_EQ(w->EdtChAdi->item(1)->text(), QStringLiteral("BERK LTD"));
    // One list shows the names and the other the account ids, with the same row meaning the same
    // account.
    EXPECT_EQ(w->EdtChKodu->item(0)->text(), QString::number(ahmet));
    // Choosing a row in one list must move the other, or name and id would no longer match on
    // screen.
    w->EdtChKodu->setCurrentRow(0);
    EXPECT_EQ(w->EdtChAdi->currentRow(), 0);
    w->BTNKayitListele->click();
    // The two accounts are joined with "or": both rows of AHMET YILMAZ and the one of BERK LTD,
    // without CEM AŞ and its FATURA SATIRI.
    EXPECT_EQ(aciklamalar(*w), (QStringList{"HAVALE O'NUN", "KİRA", "FATURA"}));
    // A picker closed without a choice adds nothing; the clear button empties both lists.
    vn::test::cariSeciciKapat();
    w->BTNCariEkle->click();
    EXPECT_EQ(w->EdtChKodu->count(), 2);
    w->BTNCariTemizle->click();
    // Counts cannot be negative, so a sum of 0 means both lists are empty.
    EXPECT_EQ(w->EdtChKodu->count() + w->EdtChAdi->count(), 0);
}

// A header click relists both lists in the grid's order: a movement changed
// meanwhile shows.
TEST_P(GeriDonusumKutusuTest, AHeaderClickListsAgain)
{
    TFrmGeriDonusumKutusu* w = ac();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SiralamaTXT, QStringLiteral(" SilmeTarih"));
    // Changed directly in the database, behind the window's back. Its dataset still holds the old
    // text, so the new one can only appear through a fresh query.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Aciklama=? WHERE Aciklama=?"),
                          {QStringLiteral("KİRA DEĞİŞTİ"), QStringLiteral("KİRA")}));
    QHeaderView* baslik = w->DBGCxCariHareket->view()->horizontalHeader();
    const int bolum = w->DBGCxCariHareket->columnIndex(QStringLiteral("Aciklama"));
    // The click goes to the header's viewport, which is what receives the mouse. It lands 10
    // pixels inside the section, since a press near the border may start a column resize instead
    // of a sort.
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                      QPoint(baslik->sectionViewportPosition(bolum) + 10, baslik->height() / 2));
    EXPECT_EQ(w->SiralamaTXT, QStringLiteral("Aciklama ASC"));
    // Only the presence of the new text is checked, not its place in the sorted list.
    EXPECT_TRUE(aciklamalar(*w).contains(QStringLiteral("KİRA DEĞİŞTİ")));
    w->close();
}

TEST_P(GeriDonusumKutusuTest, DeletedCardsWithTheirBalancesAndDeletionDates)
{
    TFrmGeriDonusumKutusu* w = ac();
    ASSERT_TRUE(w);
    EXPECT_EQ(sutun(*w->ADOCariKart, QStringLiteral("Unvan")), (QStringList{"ESKİ FİRMA", "GEÇ SİLİNEN"}));
    EXPECT_EQ(sutun(*w->ADOCariKart, QStringLiteral("TBorcBakiyesi")).value(0).toDouble(), 70.0);
    w->GBCariSilmeTarih->setChecked(true);
    w->EdtCariBaslaTarih->setDate(QDate(2024, 3, 1));
    // The end day counts in full here too: ESKİ FİRMA was deleted on the 10th at 10:00.
    w->EdtCariBitisTarih->setDate(QDate(2024, 3, 10));
    w->BTNCariListele->click();
    EXPECT_EQ(sutun(*w->ADOCariKart, QStringLiteral("Unvan")), QStringList{"ESKİ FİRMA"});
}

TEST_P(GeriDonusumKutusuTest, PrintsTheListShown)
{
    FrmYazdirDizayn->btnFr3Copy();
    TFrmGeriDonusumKutusu* w = ac();
    ASSERT_TRUE(w);
    // Narrows the list to the two bank rows, so the print can prove that it follows the filter and
    // not the whole table.
    w->CBOdemeSekli->setCurrentIndex(3);
    w->BTNListele->click();
    const QString pdf = tempPath(QStringLiteral("Cari-CariTopluHareket2.pdf"));
    // The print opens the preview modally, so the script has to be in place first; it exports the
    // report and closes the window.
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
        EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
        return static_cast<int>(vn::ui::mrClose);
    });
    w->mCariHareketListesi2Click();
    const QString metin = vn::report::test::pdfText(pdf);
    const QStringList satirlar = vn::report::test::normLines(metin);
    EXPECT_TRUE(metin.contains(QStringLiteral("CARİ HAREKETLERİ (CARİ HESAPLARA GÖRE)"))) << metin.toStdString();
    // Looks for a whole line, not a part of one: the account name must stand by itself.
    EXPECT_TRUE(satirlar.contains(QStringLiteral("BERK LTD"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("HAVALE O'NUN")));
    EXPECT_FALSE(metin.contains(QStringLiteral("KİRA")));
    // Two credits of 250.5 make 501,00, and neither row has a debit. KİRA, the filtered-out row,
    // would have added 100 to the debit side.
    EXPECT_TRUE(satirlar.contains(QStringLiteral("Genel Toplam (2 hareket) 0,00 501,00"))) << metin.toStdString();
    // The checks above run on both engines; the pictures are taken on one only, as both would
    // write to the same names.
    if (isLocal()) {
        QFile::remove(vn::test::screenshotPath(QStringLiteral("Cari-CariTopluHareket2.pdf")));
        QFile::copy(pdf, vn::test::screenshotPath(QStringLiteral("Cari-CariTopluHareket2.pdf")));
        w->resize(1150, 680);
        vn::test::showActive(w);
        w->grab().save(vn::test::screenshotPath(QStringLiteral("geri-donusum-kutusu.png")));
    }
}

VN_DB_TEST_SUITE(GeriDonusumKutusuTest);

}  // namespace
