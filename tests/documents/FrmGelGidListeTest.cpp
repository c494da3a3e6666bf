// The income and expense list and book windows on both engines, as a user
// drives them: the list's opening, search panel, direction, number, account
// choice and sort click; its delete (payment offer, No, the right) and its
// print; the book's month, range, totals, prints, layouts and halves.
#include "documents/FrmGelGidDefteri.h"
#include "documents/FrmGelGidFaturaList.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmError.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaList.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Formats.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Short form for UTF-8 literals, used for column names and for texts with Turkish letters, which a
// Latin-1 conversion would garble.
QString gl(const char* a)
{
    return QString::fromUtf8(a);
}

// Fixture with three income documents and one expense, dated relative to today: GL-1 and GL-2 of
// 100 and 250 in this month, GL-0 of 1000 in the last one, GD-1 of 30 today, and a payment of 60
// against GL-2. The windows are shown modeless, so the cases drive them directly and queue scripts
// just for the modal windows they open.
class FrmGelGidListeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{gl("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{gl("Unvan"), QStringLiteral("BÜŞRA ÇİÇEK")}});
        cariC = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{gl("Unvan"), QStringLiteral("IŞIL ĞÜNER")}});
        hizmet = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{gl("StokAdi"), QStringLiteral("Danışmanlık Ücreti")},
                                                              {gl("StokTurKodu"), 1}});
        masraf = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{gl("StokAdi"), QStringLiteral("Kırtasiye Gideri")},
                                                              {gl("StokTurKodu"), 1}});
        // The current date is read once and the month's ends derive from it: on 15 March, ilk is 1
        // March and son is 31 March.
        bugun = QDate::currentDate();
        ilk = QDate(bugun.year(), bugun.month(), 1);
        son = QDate(bugun.year(), bugun.month(), bugun.daysInMonth());
        // The hours matter on the first day of a month, when ilk and bugun are the same date: 8:00
        // against 9:00 still puts GL-2 ahead of GL-1 in a list with the newest first.
        gl1 = belge("GL-1", 0, cariB, QDateTime(ilk, QTime(8, 0)), hizmet, 100);
        gl2 = belge("GL-2", 0, cariC, QDateTime(bugun, QTime(9, 0)), hizmet, 250);
        belge("GL-0", 0, cariB, QDateTime(ilk.addDays(-1), QTime(12, 0)), hizmet, 1000);  // last month
        gd1 = belge("GD-1", 1, cariC, QDateTime(bugun, QTime(8, 0)), masraf, 30);
        // The payment is a credit row of its own, linked to GL-2 by OdemeYapilanHareketID. It has
        // direction 1 like an expense, so it also checks that the expense side does not count it.
        odeme = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                          {{gl("OdemeYapilanHareketID"), gl2}, {gl("CariID"), cariC}, {gl("IslemKodu"), 1},
                           {gl("Tutar"), 60}, {gl("Alacak"), 60}, {gl("Tarih"), QDateTime(bugun, QTime(10, 0))}});
    }
    void TearDown() override
    {
        // The cases assign lambdas that capture their locals by reference. Those locals are gone
        // by now, so the hooks are cleared before the forms are removed.
        Servis::FrmCariKartSecGoster = nullptr;
        FaturaOdemeYap = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // A document of one line: its header and the line, both with the amount.
    int belge(const char* no, int islem, int cari, const QDateTime& tarih, int stok, double tutar)
    {
        // Income is a debit on the account and an expense a credit, so the amount goes into Borc
        // or Alacak by direction.
        const char* taraf = islem == 0 ? "Borc" : "Alacak";
        const int id = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                 {{gl("HareketTurKodu"), 2}, {gl("FaturaTurID"), 1}, {gl("IslemKodu"), islem},
                                  {gl("CariID"), cari}, {gl("DepoID"), depo}, {gl("EvrakNo"), gl(no)},
                                  {gl("IslemTuru"), islem == 0 ? QStringLiteral("Verilen Hizmet (Gelir)")
                                                               : QStringLiteral("Alınan Hizmet (Gider) ")},
                                  {gl("Tarih"), tarih}, {gl("Tutar"), tutar}, {gl(taraf), tutar}});
        // The line points to its header through FaturaID. Its id is kept under the header's id, so
        // that the delete case can check both rows.
        satirlar[id] = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                 {{gl("HareketTurKodu"), 3}, {gl("FaturaTurID"), 2}, {gl("FaturaID"), id},
                                  {gl("IslemKodu"), islem}, {gl("CariID"), cari}, {gl("DepoID"), depo},
                                  {gl("StokID"), stok}, {gl("EvrakNo"), gl(no)}, {gl("Tarih"), tarih},
                                  {gl("Miktar"), 1}, {gl("Tutar"), tutar}, {gl(taraf), tutar}});
        return id;
    }
    // Shows the list and returns at once. A second call after close shows the window with the
    // state it kept, which the first case relies on when it reopens it.
    TFrmGelGidFaturaList* liste()
    {
        TFrmGelGidFaturaList* f = FormGetir(FrmGelGidFaturaList);
        f->resize(1280, 600);
        f->showModeless();
        return f;
    }
    // Reads the numbers through the grid, so the result has the rows and the order the user sees;
    // the overload below reads the dataset directly.
    static QStringList numaralar(TBelgeListeTabani* f)
    {
        QStringList l;
        for (int r : f->DBGCxStokHareket->visibleDatasetRows())
            l << f->AdoFatura->valueAt(r, f->AdoFatura->field(gl("EvrakNo")).index()).toString();
        return l;
    }
    static QStringList numaralar(vn::db::Dataset* d)
    {
        QStringList l;
        for (int r = 0; r < d->recordCount(); ++r)
            l << d->valueAt(r, d->field(gl("EvrakNo")).index()).toString();
        return l;
    }
    // Asks the database and not the list, which may still hold rows from before the delete.
    bool silindi(int id)
    {
        return db().scalar(QStringLiteral("Select Silindi From Kx_1_1_CariHareket Where CariHareketID=?"), {id}).toBool();
    }
    // The PDF's text of a print run by calistir.
    QString pdfBaski(const QString& ad, const std::function<void()>& calistir)
    {
        const QString pdf = tempPath(ad + QStringLiteral(".pdf"));
        // The script holds references to locals of this method. That works because calistir runs
        // before the return and the script is removed right after it; left in place, it could
        // answer a later preview with a dead path.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        calistir();
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        if (isLocal()) {
            // QFile::copy does not overwrite, so the copy of an earlier run is removed first.
            QFile::remove(vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
            QFile::copy(pdf, vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
        }
        return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
    }
    static QString tarih(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

    QDate bugun, ilk, son;
    int kullanici = 0, depo = 0, cariB = 0, cariC = 0, hizmet = 0, masraf = 0, gl1 = 0, gl2 = 0, gd1 = 0, odeme = 0;
    // Header id to line id, filled by belge.
    QMap<int, int> satirlar;
};

TEST_P(FrmGelGidListeTest, ListOpensOnTheMonthAndFilters)
{
    BelgeKur();
    EXPECT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("mGGListesi")), MenuKomutlari::TAcici::Pencere);
    EXPECT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("GelirGiderDefteri1Click")), MenuKomutlari::TAcici::Pencere);
    ProgramAyari().CBKayitTarihAralik = false;  // not read by this list
    TFrmGelGidFaturaList* f = liste();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Hizmet / Masraf (Gelir Gider) Fatura Listesi"));
    EXPECT_EQ(f->BTNAcFaturalar->text(), QStringLiteral("LİSTELE"));
    EXPECT_FALSE(f->PNLHareketAyar->isVisible());
    EXPECT_TRUE(f->RDIslemTuru->isVisible());
    // Ticked although the general date range setting was just turned off.
    EXPECT_TRUE(f->CBFaturaTarihAralik->isChecked());
    EXPECT_EQ(f->EDTBaslaTarih->date(), ilk);
    // The list's range ends today, while the book's runs to the end of the month.
    EXPECT_EQ(f->EdtBitisTarih->date(), bugun);
    // GL-0 is out by its date and GD-1 by its direction; the rest come newest first.
    EXPECT_EQ(numaralar(f), (QStringList{"GL-2", "GL-1"}));
    EXPECT_DOUBLE_EQ(f->DBGCxStokHareket->summaryValue(gl("HSB_OdenenTutar")).toDouble(), 60);
    // GL-1 is unpaid and GL-2 has 60 paid: 100 + (250 - 60) = 290.
    EXPECT_DOUBLE_EQ(f->DBGCxStokHareket->summaryValue(gl("HSB_KalanOdeme")).toDouble(), 290);
    f->BTNAramaHareket->click();
    EXPECT_TRUE(f->PNLHareketAyar->isVisible());
    if (isLocal()) {
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("gelgid-listesi.png"))));
    }

    // The second button is the expense direction. The list follows the click without a press of
    // the list button.
    f->RDIslemTuru->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(numaralar(f), QStringList{"GD-1"});
    f->RDIslemTuru->findChildren<QRadioButton*>().at(0)->click();
    // Typed key by key as a user would. The text matches inside the number, so "L-1" finds GL-1,
    // and again no button is needed.
    QTest::keyClicks(f->EdtFaturaNo, QStringLiteral("L-1"));
    EXPECT_EQ(numaralar(f), QStringList{"GL-1"});
    f->EdtFaturaNo->clear();

    // The picker: closed adds nothing; a choice adds its one card, never the checked ones.
    vn::db::Dataset secilen;
    TCariKartSecimi secim;
    // Captures secim by reference, so filling it further down changes what the next click gets. As
    // first declared it stands for a picker closed without a choice.
    Servis::FrmCariKartSecGoster = [&] { return secim; };
    f->BTNCariSec->click();
    EXPECT_EQ(f->EdtChKodu->count(), 0);
    secilen.setConnection(&db());
    secilen.setSql(QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(cariB));
    ASSERT_TRUE(secilen.open());
    secim.CBCariSecimOK = true;
    secim.ADOCariSec = &secilen;
    // The other account is given as a checked one, while the dataset holds the chosen card. It
    // must not get into the filter.
    secim.lstSelectList = {{QString::number(cariC), {QStringLiteral("IŞIL ĞÜNER")}}};
    f->BTNCariSec->click();
    ASSERT_EQ(f->EdtChKodu->count(), 1);
    EXPECT_EQ(f->EdtChAdi->item(0)->text(), QStringLiteral("BÜŞRA ÇİÇEK"));
    EXPECT_EQ(numaralar(f).size(), 2);  // waits for "LİSTELE"
    f->BTNAcFaturalar->click();
    // GL-0 belongs to the same account but stays out, because the month range still applies
    // together with the account filter.
    EXPECT_EQ(numaralar(f), QStringList{"GL-1"});
    f->BTNCariTemizle->click();
    f->BTNAcFaturalar->click();

    // A header click: the list again in the column's order.
    f->DBGCxStokHareket->view()->horizontalHeader()->sectionClicked(f->DBGCxStokHareket->columnIndex(gl("EvrakNo")));
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral("EvrakNo ASC"));
    // The order is part of the query, so the sort is done by the database and not just by the
    // grid.
    EXPECT_TRUE(f->AdoFatura->sql().contains(QStringLiteral("Order By EvrakNo ASC"), Qt::CaseInsensitive));
    f->close();
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxGelGidFaturaList1.ini")));
    // Showing again: the order and the dates start over, the tick as left.
    f->CBFaturaTarihAralik->setChecked(false);
    f = liste();
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral(" Tarih Desc"));
    EXPECT_FALSE(f->CBFaturaTarihAralik->isChecked());
    // With the range unticked last month's document appears too, at the end because the default
    // order is back to newest first.
    EXPECT_EQ(numaralar(f), (QStringList{"GL-2", "GL-1", "GL-0"}));
    f->close();
}

TEST_P(FrmGelGidListeTest, ListDeletesAfterThePaymentOfferAndTheRight)
{
    int odemePenceresi = 0;
    // Replaces the payment window: it records the id it was called with and reports nothing paid.
    FaturaOdemeYap = [&](int id) {
        odemePenceresi = id;
        return 0.0;
    };
    TFrmGelGidFaturaList* f = liste();
    auto& dlg = vn::test::dialogs();
    // The delete works on the dataset's current row, so the cursor is placed before each attempt.
    ASSERT_TRUE(f->AdoFatura->locate(gl("CariHareketID"), gl2));
    // No: nothing changes and the list is not read again.
    belge("GL-3", 0, cariB, QDateTime(bugun, QTime(8, 30)), hizmet, 5);
    dlg.answerYes(QStringLiteral("ÖDEME kaydı Mevcut"));
    // Two questions come in turn for a document with a payment: first the offer to open the
    // payment, then the delete itself. Accepting the first does not skip the second.
    dlg.answerNo(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    EXPECT_EQ(odemePenceresi, gl2);
    EXPECT_FALSE(silindi(gl2));
    // GL-3 was inserted behind the window's back, so its absence here shows that the list was not
    // read again.
    EXPECT_EQ(numaralar(f->AdoFatura), (QStringList{"GL-2", "GL-1"}));

    // Yes: lines and header flagged, the payment stays, the list read again.
    odemePenceresi = 0;
    ASSERT_TRUE(f->AdoFatura->locate(gl("CariHareketID"), gl2));
    dlg.answerNo(QStringLiteral("ÖDEME kaydı Mevcut"));
    dlg.answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    f->BTNFaturaSil->click();
    // The variable was set back to 0, so this shows that declining the offer leaves the payment
    // window closed while the delete goes on.
    EXPECT_EQ(odemePenceresi, 0);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıt Başarıyla Silindi.")));
    EXPECT_TRUE(silindi(gl2));
    EXPECT_TRUE(silindi(satirlar[gl2]));
    EXPECT_FALSE(silindi(odeme));
    // GL-3 shows up now, which proves the new read. At 8:30 it sorts before GL-1 even when today
    // is the first of the month.
    EXPECT_EQ(numaralar(f->AdoFatura), (QStringList{"GL-3", "GL-1"}));

    // A refused header statement: shown, lines and header live.
    refuseUpdates(QStringLiteral("Kx_1_1_CariHareket"), QStringLiteral("NEW.CariHareketID=%1 AND NEW.Silindi<>0").arg(gl1));
    ASSERT_TRUE(f->AdoFatura->locate(gl("CariHareketID"), gl1));
    // Forgets the earlier dialogs; otherwise the success message of the previous delete would
    // still count as shown in the check below.
    dlg.reset();
    // GL-1 has no payment, so just the delete question is expected.
    dlg.answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    QString hata;
    ModalRunner::script(QStringLiteral("TfrmError"), [&](vn::ui::Form& w) {
        hata = static_cast<TfrmError&>(w).mmHata->toPlainText();
        return static_cast<int>(vn::ui::mrOk);
    });
    f->BTNFaturaSil->click();
    ModalRunner::removeScript(QStringLiteral("TfrmError"));
    EXPECT_TRUE(hata.contains(QStringLiteral("satir reddedildi"))) << hata.toStdString();
    EXPECT_FALSE(dlg.shown(QStringLiteral("Kayıt Başarıyla Silindi.")));
    EXPECT_FALSE(silindi(gl1));
    // The refusal is set on the header row alone, so the line staying live shows that a failed
    // delete does not leave half a document.
    EXPECT_FALSE(silindi(satirlar[gl1]));
    EXPECT_EQ(numaralar(f->AdoFatura), (QStringList{"GL-3", "GL-1"}));

    // A read-only user sees the list but deletes nothing (the read above stored the default row).
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM UserYetki WHERE AyarKodu='ScrYetkiGelirGiderIslem'")));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) VALUES "
                                         "('ScrYetkiGelirGiderIslem', 'SALTOKUNUR', ?, 'ScrYetkiGelirGiderIslem')"),
                          {kullanici}));
    f->BTNFaturaSil->click();
    // The right is checked at the click, without opening the list again, and the refusal comes in
    // place of the questions.
    EXPECT_EQ(dlg.last().text, QStringLiteral("Gelir Gider Faturası silme yetkiniz yok"));
    EXPECT_FALSE(silindi(gl1));
    f->close();
}

TEST_P(FrmGelGidListeTest, ListPrintsWithItsDatesEvenUnticked)
{
    TFrmGelGidFaturaList* f = liste();
    // Unticked after the list was read. The print must still carry the two dates from the edit
    // boxes.
    f->CBFaturaTarihAralik->setChecked(false);
    const QString metin = pdfBaski(QStringLiteral("GelGidList-GelGidListesi1"), [f] { f->mGelirGiderListesiClick(); });
    for (const QString& parca : {QStringLiteral("GELİR GİDER LİSTESİ"), QStringLiteral("GL-1"), QStringLiteral("GL-2"),
                                 QStringLiteral("BÜŞRA ÇİÇEK"), QStringLiteral("IŞIL ĞÜNER"),
                                 QStringLiteral("Verilen Hizmet (Gelir)"), tarih(ilk), tarih(bugun)})
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    EXPECT_FALSE(metin.contains(QStringLiteral("GD-1")));
    EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
    // Whatever the print did with the dataset, the list must be left without a filter.
    EXPECT_TRUE(f->AdoFatura->filter().isEmpty());
    f->close();
}

TEST_P(FrmGelGidListeTest, BookShowsTheMonthTotalsPrintsAndKeepsItsLayouts)
{
    TfrmGelGidDefteri* f = FormGetir(frmGelGidDefteri);
    f->resize(1280, 640);
    f->showModeless();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gelir Gider Defteri"));
    EXPECT_TRUE(f->CBFiltreKayitTarih->isChecked());
    EXPECT_EQ(f->EDTBaslaTarih->date(), ilk);
    EXPECT_EQ(f->EdtBitisTarih->date(), son);
    // Sorted because this check is about which documents are listed, not their order.
    QStringList gelir = numaralar(f->adoGelir);
    gelir.sort();
    EXPECT_EQ(gelir, (QStringList{"GL-1", "GL-2"}));
    EXPECT_EQ(numaralar(f->AdoGider), QStringList{"GD-1"});
    // The grid footers add up just the listed rows: 100 + 250 = 350.
    EXPECT_DOUBLE_EQ(f->DBGCxKasaGiren->summaryValue(gl("Borc")).toDouble(), 350);
    EXPECT_DOUBLE_EQ(f->DBGCxKasaCikan->summaryValue(gl("Alacak")).toDouble(), 30);
    // The totals are every date's: last month's 1000 too.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    // 1000 + 100 + 250 = 1350, with last month's document included, unlike the footer above.
    EXPECT_EQ(f->LblGelirTutar->text(), vn::ui::formatFloat(format, 1350));
    // Still 30, so the payment's credit of 60 is not taken for an expense.
    EXPECT_EQ(f->LblGiderTutar->text(), vn::ui::formatFloat(format, 30));
    // One pixel of tolerance leaves room for the splitter and for rounding when the width is
    // halved.
    EXPECT_LE(std::abs(f->PnlGelir->width() - f->PnlGider->width()), 1);
    EXPECT_LE(std::abs(f->PnlGelir->width() - f->width() / 2), 1);
    if (isLocal()) {
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("gelgid-defteri.png"))));
    }

    // Another range: the grids follow, the totals do not; unticked: every date.
    f->EDTBaslaTarih->setDate(ilk.addMonths(-1));
    // The range is now the whole previous month, from its first day to the day before ilk.
    f->EdtBitisTarih->setDate(ilk.addDays(-1));
    EXPECT_EQ(numaralar(f->adoGelir).size(), 2);  // not listed before "LİSTELE"
    f->BTNFiltrele->click();
    EXPECT_EQ(numaralar(f->adoGelir), QStringList{"GL-0"});
    EXPECT_TRUE(numaralar(f->AdoGider).isEmpty());
    EXPECT_EQ(f->LblGelirTutar->text(), vn::ui::formatFloat(format, 1350));
    f->CBFiltreKayitTarih->setChecked(false);
    f->BTNFiltrele->click();
    EXPECT_EQ(numaralar(f->adoGelir).size(), 3);

    // The prints: without the range no dates; with it both ends.
    const QString tumu = pdfBaski(QStringLiteral("gelgid_Defter1-tumu"), [f] { f->Yazdir(0); });
    EXPECT_TRUE(tumu.contains(QStringLiteral("GL-0"))) << tumu.toStdString();
    // GL-0 is dated on the last day of that month, so the month's first day could get into the
    // text from the range alone and not from a row.
    EXPECT_FALSE(tumu.contains(tarih(ilk.addMonths(-1))));
    // Without the range the report gets no start date, and the report's error list names the
    // missing variable.
    EXPECT_TRUE(FrmYazdirDizayn->frxReport1.errors().join(u'\n').contains(QStringLiteral("TarihBasla")));
    f->CBFiltreKayitTarih->setChecked(true);
    f->EDTBaslaTarih->setDate(ilk);
    f->EdtBitisTarih->setDate(son);
    // Back to the current month before the three layouts are printed, since they print the listed
    // rows.
    f->BTNFiltrele->click();
    // Each row gives the output name, the number passed to Yazdir and the texts expected. 350,00
    // is the month's income, 1.350,00 the income of every date, and 1.320,00 that total less the
    // expense of 30.
    const struct {
        const char* ad;
        int baski;
        QStringList beklenen;
    } baskilar[] = {
        {"gelgid_Defter1", 0, {"GELİR / GİDER DEFTERİ", "GELİRLER", "GİDERLER", "Danışmanlık Ücreti", "Kırtasiye Gideri", "BÜŞRA ÇİÇEK", "350,00", "1.350,00", "T.GİDER :"}},
        {"gelgid_Defter2", 1, {"Ayrıntılı", "GL-2", "IŞIL ĞÜNER", "30,00", "1.320,00"}},
        {"gelgid_Defter3", 2, {"Miktarlı", "ANA DEPO", "Danışmanlık Ücreti", "250,00"}},
    };
    for (const auto& b : baskilar) {
        SCOPED_TRACE(b.ad);
        const QString metin = pdfBaski(gl(b.ad), [f, &b] { f->Yazdir(b.baski); });
        for (const QString& parca : b.beklenen)
            EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
        EXPECT_TRUE(metin.contains(tarih(ilk)) && metin.contains(tarih(son))) << metin.toStdString();
        // The row is left out by the range even though its 1000 is part of the totals.
        EXPECT_FALSE(metin.contains(QStringLiteral("GL-0")));
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
    }
    EXPECT_TRUE(f->adoGelir->filter().isEmpty());

    // Each grid's layout comes back from its own file; the cash book's are not touched.
    f->DBGCxKasaGiren->setColumnWidth(gl("EvrakNo"), 211);
    // The two widths differ, so a mix-up of the two layout files would show.
    f->DBGCxKasaCikan->setColumnWidth(gl("EvrakNo"), 133);
    // Closing writes the layouts, so the files are looked for after it.
    f->close();
    const QDir ini(Klasor().IniDizini);
    EXPECT_TRUE(ini.exists(QStringLiteral("cxGelGidDeftGiren.ini")));
    EXPECT_TRUE(ini.exists(QStringLiteral("cxGelGidDeftCikan.ini")));
    EXPECT_FALSE(ini.exists(QStringLiteral("cxKasaDeftGiren.ini")));
    EXPECT_FALSE(ini.exists(QStringLiteral("cxKasaDeftCikan.ini")));
    // The window keeps its columns between showings, so both widths are spoiled first; 211 and 133
    // can then come back just from the files.
    f->DBGCxKasaGiren->setColumnWidth(gl("EvrakNo"), 50);
    f->DBGCxKasaCikan->setColumnWidth(gl("EvrakNo"), 50);
    f->showModeless();
    EXPECT_EQ(f->DBGCxKasaGiren->columnWidth(gl("EvrakNo")), 211);
    EXPECT_EQ(f->DBGCxKasaCikan->columnWidth(gl("EvrakNo")), 133);
    EXPECT_TRUE(f->CBFiltreKayitTarih->isChecked());
    f->close();
}

}  // namespace

VN_DB_TEST_SUITE(FrmGelGidListeTest);
