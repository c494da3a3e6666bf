// The salary list of all staff on both engines: from the menu on the
// current month, each kind filter, the description and the date range, and
// account movements that never appear; the three prints as PDF and the
// screenshot.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmPersTopluMaasHareket.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

using vn::ui::ModalRunner;

namespace {

// Checks the salary list against six seeded movements, two of which belong in the current month's
// view. SetUp writes the rows, pencere() opens the window through its menu command, and the tests
// compare the Aciklama column of AdoHareketCH, so the descriptions act as row names. The other
// four rows each break at least one condition of the list: month, deleted flag, or kind of
// movement and account.
class FrmPersTopluMaasHareketTest : public CariKartSecTest {
protected:
    // The base SetUp can skip or fail, so nothing is seeded until that is ruled out.
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        ayse = kart(QStringLiteral("AYŞE GÜNEŞ"), {{QStringLiteral("CariHesapTurID"), 1}});
        omer = kart(QStringLiteral("ÖMER ÇAKIR"), {{QStringLiteral("CariHesapTurID"), 1}});
        const int musteri = kart(QStringLiteral("İZMİR TİCARET"));
        // All dates hang on the first of the running month, so the rows stay in or out of the
        // default range whenever the tests run. One and two days later are still inside every
        // month, three days earlier never is.
        const QDate ilk(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        satir(ayse, ilk, 0, 1000, 1, 50, QStringLiteral("maaş"));
        satir(omer, ilk.addDays(1), 400, 0, 0, 50, QStringLiteral("avans"));
        // Salary row that only the month filter hides; it comes back, and comes first, once the
        // date range is switched off.
        satir(omer, ilk.addDays(-3), 0, 900, 1, 50, QStringLiteral("geçen ay maaşı"));
        satir(ayse, ilk.addDays(2), 0, 50, 1, 50, QStringLiteral("silinmiş prim"), true);
        satir(musteri, ilk, 0, 70, 1, 0, QStringLiteral("cari tahsilat"));
        // Right account and right month, but HareketTurKodu 1 instead of 50, so it must stay out
        // even with all filters open.
        satir(ayse, ilk, 30, 0, 0, 1, QStringLiteral("stok"));
    }
    // Runs even when SetUp returned early, so the window pointer may still be null here. The base
    // TearDown comes last, after the window is hidden.
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        MenuKomutlari::Kaldir(QStringLiteral("mPersonelMaasOdemeList"));
        if (FrmPersTopluMaasHareket)
            FrmPersTopluMaasHareket->hide();
        CariKartSecTest::TearDown();
    }
    // Stores one movement. The time in the format is literal text, since a QDate has none: 1 March
    // 2024 becomes "2024-03-01 10:00:00".
    void satir(int cari, const QDate& gun, double borc, double alacak, int islemKodu, int tur, const QString& aciklama,
               bool silindi = false)
    {
        ekle(QStringLiteral("Kx_1_1_CariHareket"),
             {{QStringLiteral("CariID"), cari}, {QStringLiteral("Tarih"), gun.toString(QStringLiteral("yyyy-MM-dd 10:00:00"))},
              {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak},
              {QStringLiteral("IslemKodu"), islemKodu}, {QStringLiteral("HareketTurKodu"), tur},
              {QStringLiteral("Aciklama"), aciklama}, {QStringLiteral("Silindi"), silindi}});
    }
    TFrmPersTopluMaasHareket* pencere()
    {
        auto* f = static_cast<TFrmPersTopluMaasHareket*>(MenuKomutlari::Calistir(QStringLiteral("mPersonelMaasOdemeList")));
        EXPECT_TRUE(f);
        f->showModeless();
        vn::test::showActive(f);
        return f;
    }
    int ayse = 0, omer = 0;
};

TEST_P(FrmPersTopluMaasHareketTest, FromTheMenuEachFilterListsSalaryRowsOnly)
{
    TFrmPersTopluMaasHareket* f = pencere();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("PERSONEL MAAŞ HAREKETLERİ"));
    EXPECT_TRUE(ProgramBilgi().mmInfo.contains(QStringLiteral("FrmPersTopluMaasHareket Form Create")));
    // Opened on the current month, ordered by date.
    EXPECT_TRUE(f->CBFiltreKayitTarih->isChecked());
    // Ordered by day: the salary of the 1st stands before the advance of the 2nd.
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), (QStringList{"maaş", "avans"}));
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("HSB_Unvan")), (QStringList{"AYŞE GÜNEŞ", "ÖMER ÇAKIR"}));

    struct Durum {
        const char* ad;
        int islemTuru;
        const char* aciklama;
        bool tarihli;
        QStringList beklenen;
    };
    // The quote case must find nothing: were the text pasted into the SQL, its quote would close
    // the pattern and let other rows in.
    const Durum durumlar[] = {
        {"tahakkuklar", 1, "", true, {"maaş"}},
        {"ödenenler", 2, "", true, {"avans"}},
        {"açıklama bağlı", 0, "ava", true, {"avans"}},
        {"tırnak ve yüzde", 0, "x' or '%", true, {}},
        {"tüm tarihler", 0, "", false, {"geçen ay maaşı", "maaş", "avans"}},
        {"tüm tarihler, tahakkuklar", 1, "", false, {"geçen ay maaşı", "maaş"}},
    };
    // Each case sets all three controls, so no reset is needed between them. The last one leaves
    // kind 1 chosen and the date range off, which the reopening below relies on.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        f->RGIslemTuru->setItemIndex(d.islemTuru);
        f->EdtAciklama->setText(QString::fromUtf8(d.aciklama));
        f->CBFiltreKayitTarih->setChecked(d.tarihli);
        f->BTNFiltreleClick();
        EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), d.beklenen);
    }
    f->close();
    // Every show goes back to the month; the kind chosen stays.
    f = pencere();
    EXPECT_TRUE(f->CBFiltreKayitTarih->isChecked());
    // Kind 1 alone would also list last month's salary; only "maaş" shows because the month is
    // back in force.
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), QStringList{"maaş"});
    f->close();
}

TEST_P(FrmPersTopluMaasHareketTest, TheThreeListsPrintAsPdf)
{
    if (!isLocal())
        GTEST_SKIP() << "the print does not depend on the engine";
    FrmYazdirDizayn->btnFr3Copy();
    TFrmPersTopluMaasHareket* f = pencere();
    const QList<QAction*> baskilar = f->PMYazdir->actions();
    // Fatal on a mismatch, because the loop indexes the actions and PersBaskilar with the same i.
    ASSERT_EQ(baskilar.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString ad = QString::fromLatin1(TFrmPersTopluMaasHareket::PersBaskilar[i].sablon)
                               .replace(QStringLiteral(".fr3"), QStringLiteral(".pdf"));
        const QString pdf = tempPath(ad);
        // Registered before trigger(), which runs the preview and returns after it closes. That
        // also keeps the captured `pdf` valid, and a new script on every pass sends each print to
        // its own file.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        EXPECT_EQ(baskilar[i]->text(), QString::fromUtf8(TFrmPersTopluMaasHareket::PersBaskilar[i].menu));
        baskilar[i]->trigger();
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        SCOPED_TRACE(ad.toStdString());
        // Both staff members and both amounts must be in every one of the three prints, in Turkish
        // number format: 1000 is "1.000,00".
        for (const QString& beklenen : {QStringLiteral("AYŞE GÜNEŞ"), QStringLiteral("ÖMER ÇAKIR"),
                                        QStringLiteral("1.000,00"), QStringLiteral("400,00")})
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << '\n' << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("cari tahsilat")));
        // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
        QFile::remove(vn::test::screenshotPath(ad));
        QFile::copy(pdf, vn::test::screenshotPath(ad));
    }
    f->resize(1280, 600);
    // Lets the resize reach the layout before the window is grabbed.
    vn::test::processEvents(50);
    EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("personel-maas-hareketleri.png"))));
    f->close();
}

}  // namespace

VN_DB_TEST_SUITE(FrmPersTopluMaasHareketTest);
