// The quote window, the order and quote lists, the invoice report list and
// the accounts with open lines on both engines, as a user drives them: a
// quote from the menu with three lines, printed and turned into an order
// (the order window opens on the same rows), a converted quote opened again
// in either mode, a read-only quote printed without a write, the lists'
// states, filters and deletes, and every template of these windows as PDF.
#include "documents/FrmTeklifGiris.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaListele.h"
#include "documents/FrmSiparisList.h"
#include "documents/FrmSiparisOlanCariler.h"
#include "documents/FrmTeklifList.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Decodes a UTF-8 literal. Text with Turkish letters has to come through here, since
// QLatin1String, used below for plain ASCII names, would turn each such letter into two wrong
// characters.
QString tg(const char* a)
{
    return QString::fromUtf8(a);
}

// Fixture for the tests below. SetUp puts one customer and three stock cards in the database and
// replaces the customer picker. Each test then adds its own documents, queues scripts for the
// modal windows and drives the real forms. The forms, the menu commands and the picker hook are
// globals, so TearDown has to undo them.
class FrmTeklifGirisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folders point at temporary paths, and the tests later look for the windows' ini
        // files under this IniDizini.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = tempPath(QStringLiteral("Yazdir"));
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // lastInsertId() must still mean the Kullanici row, so no other insert may come between
        // the two; the customer and the stock cards follow later for that reason.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        FrmYazdirDizayn->btnFr3Copy();
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{tg("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{tg("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")}});
        // The name doubles as the stock code. The barcodes are the ones the first test types into
        // the quote window, so the two places must agree.
        const auto stok = [&](const char* ad, const char* barkod, double fiyat) {
            return ekleSatir(QStringLiteral("Kx_1_1_StokKart"),
                             {{tg("StokAdi"), tg(ad)}, {tg("StokKoduTXT"), tg(ad)}, {tg("Barkod"), tg(barkod)},
                              {tg("StokBirim"), QStringLiteral("Adet")}, {tg("SatisFiyat1"), fiyat}, {tg("KdvOran"), 18}});
        };
        stok("Çay Bardağı", "8690001", 50);
        stok("Tabak", "8690002", 100);
        stok("Kaşık", "8690003", 10);
        // Stands in for the customer selection window and picks the fixture's customer at once.
        // The result carries a pointer to the member secilen, not to a local, so the row is still
        // there after the call returns. The dataset is closed first because the same object serves
        // each call.
        Servis::FrmCariKartSecGoster = [this] {
            secilen.close();
            secilen.setSql(QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(cari));
            secilen.setConnection(&db());
            secilen.open();
            TCariKartSecimi s;
            s.CBCariSecimOK = true;
            s.ADOCariSec = &secilen;
            return s;
        };
    }
    void TearDown() override
    {
        Servis::FrmCariKartSecGoster = nullptr;
        // The command registry outlives a test, so the names are taken out one by one. This also
        // runs after the test that never calls BelgeKur.
        for (const char* k : {"mTeklifVer", "mTeklifAlinanEkle", "mTeklifListesi", "mSiparisListesi", "mFaturaListesi",
                              "mSiparisiOlanCari", "mTeklifOlanCari"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        // The windows go while the database is still up; the base TearDown comes last, the reverse
        // of SetUp.
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Queues f for the next modal window of class sinif and cancels the window when f returns. The
    // name and F must describe the same class, because the cast is not checked. Call it before the
    // action that opens the window: a modal call does not return until the window closes.
    template <class F>
    static void oyna(const char* sinif, std::function<void(F&)> f)
    {
        // f is copied into the script, as it runs after oyna has returned. The callers' lambdas
        // hold references to test locals, so the window has to open while those are still alive.
        ModalRunner::script(QLatin1String(sinif), [f](vn::ui::Form& w) {
            f(static_cast<F&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    // Joins the lines of the PDF with newlines, so a contains() check finds a phrase only when it
    // stands on one line.
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    // Queues a script that exports the next preview window to the given path and closes it. It has
    // to precede each print, and the file can be read once the print call has returned.
    void pdfBekle(const QString& pdf)
    {
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
    }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // Counts the movement rows that match. kosul is pasted into the SQL as it is, so values belong
    // in p, one for each question mark and in the same order.
    int say(const QString& kosul, const QVariantList& p = {})
    {
        return deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where ") + kosul, p).toInt();
    }
    // Takes the picture on the local engine only, so the run on the other engine does not write
    // the same file again.
    void ekran(QWidget& w, const char* ad)
    {
        if (isLocal()) {
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(tg(ad))));
        }
    }
    // Picks a choice by position among the group's radio buttons, counted from 0. A real click is
    // used so that the group reacts as it does to a user.
    static void radyo(vn::ui::DbRadioGroup* g, int i) { g->findChildren<QRadioButton*>().at(i)->click(); }
    // Collects the document numbers of the rows the grid shows, not of the whole dataset, so grid
    // filtering counts too. They are sorted so that the expected lists do not depend on row order.
    static QStringList numaralar(TBelgeListeTabani* f)
    {
        QStringList l;
        for (int r : f->DBGCxStokHareket->visibleDatasetRows())
            l << f->AdoFatura->valueAt(r, f->AdoFatura->field(tg("EvrakNo")).index()).toString();
        l.sort();
        return l;
    }
    // The row behind the replaced customer picker. TCariKartSecimi points to it, so it must live
    // as long as the windows that asked for a customer.
    vn::db::Dataset secilen;
    // CariID of the one customer; the documents the tests insert belong to it.
    int cari = 0;
};

// The scripts are nested: the quote window runs inside the menu call, and the preview and the
// order window run inside the quote window's script. The database is checked only after the menu
// call has returned and the windows are closed.
TEST_P(FrmTeklifGirisTest, QuoteFromTheMenuPrintedAndTurnedIntoAnOrder)
{
    BelgeKur();
    ASSERT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("mTeklifVer")), MenuKomutlari::TAcici::Giris);
    // Set from inside the script. If it is still 0 after the menu call, the script did not get as
    // far as a header, and the ASSERT_GT stops the test before the queries use it.
    int teklif = 0;
    const QString pdf = tempPath(QStringLiteral("teklif.pdf"));
    oyna<TFrmTeklifGiris>("TFrmTeklifGiris", [&](TFrmTeklifGiris& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("TEKLİF GİRİŞİ"));
        // The quote window carries the order wording in this label, and the printed quote is
        // expected to show the same text.
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("ALINAN SİPARİŞ"));
        EXPECT_EQ(w.BTNFaturalandir->text(), QStringLiteral("Siparişe Aktar"));
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)")));
        // Conversion is off until a customer is chosen. The pick gives the document its header,
        // whose id is read right after it, before there are lines.
        EXPECT_FALSE(w.BTNFaturalandir->isEnabled());
        w.BTNCariSecDegistir->click();
        teklif = w.Belge.BaslikID();
        EXPECT_TRUE(w.BTNFaturalandir->isEnabled());
        EXPECT_TRUE(w.PopEkle->findChild<QAction*>(QStringLiteral("StokAlisYap")));
        // Return in the barcode box adds the matching stock card as a line. Three different
        // barcodes must give three lines.
        for (const char* barkod : {"8690001", "8690002", "8690003"}) {
            w.edtHZ_Barkod->setText(tg(barkod));
            QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        }
        w.BTNKaydetClick();
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 3);
        w.resize(1200, 600);
        ekran(w, "teklif_giris.png");
        pdfBekle(pdf);
        // Printed before the conversion, so the PDF checked at the end shows the document while it
        // was still a quote.
        w.PopYazdir->findChild<QAction*>(QStringLiteral("TeklifYazdir1"))->trigger();

        // "Siparişe Aktar": the order window opens on the same rows.
        int siparisPenceresi = -1;
        // Queued just before the click, since the order window opens and closes within it. The
        // start value -1 cannot pass for a header id if the window never opens.
        oyna<TFrmSiparisGiris>("TFrmSiparisGiris", [&](TFrmSiparisGiris& s) {
            siparisPenceresi = s.Belge.BaslikID();
            EXPECT_EQ(s.windowTitle(), QStringLiteral("SİPARİŞ GİRİŞİ"));
            EXPECT_EQ(s.Belge.ADOStokHareket.recordCount(), 3);
        });
        w.BTNFaturalandir->click();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek.")));
        EXPECT_TRUE(vn::test::dialogs().shown(
            QStringLiteral("Teklif Sipariş haline getirilmiş. Sipariş Formuna Yönlendiriliyorsunuz")));
        EXPECT_EQ(siparisPenceresi, teklif);
        // Back in the quote window: the converted quote, its commands off.
        EXPECT_FALSE(w.BTNEkle->isEnabled());
        EXPECT_FALSE(w.BTNFaturalandir->isEnabled());
        EXPECT_EQ(w.DBGCxStokHareket->mode(), vn::ui::GridEditMode::ReadOnly);
        // What the order window wrote stays: closing the quote window writes nothing back.
        ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Tutar=999 Where CariHareketID=?"), {teklif}));
    });
    MenuKomutlari::Calistir(QStringLiteral("mTeklifVer"));
    ASSERT_GT(teklif, 0);
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxTeklifGiris1.ini")));
    const QString metin = pdfMetni(pdf);
    for (const char* s : {"FİYAT TEKLİFİ", "ŞÜKRÜ ĞÜNEŞ", "Çay Bardağı", "Tabak", "Kaşık", "ALINAN SİPARİŞ"})
        EXPECT_TRUE(metin.contains(tg(s))) << s << "\n" << metin.toStdString();
    EXPECT_EQ(say(QStringLiteral("FaturaID=?"), {teklif}), 3);
    // One header and three lines make 4. The approval date is compared with today at 00:00, so a
    // stored time of day would fail the check.
    EXPECT_EQ(say(QStringLiteral("(CariHareketID=? or FaturaID=?) and TeklifDurumu=2 and TeklifOnayTarihi=?"),
                  {teklif, teklif, QDateTime(QDate::currentDate(), QTime(0, 0))}),
              4);
    // Conversion keeps the header row and its code 200; what tells an order from a quote here is
    // TeklifDurumu.
    EXPECT_EQ(deger(QStringLiteral("Select HareketTurKodu From Kx_1_1_CariHareket Where CariHareketID=?"), {teklif}).toInt(),
              200);
    // Finds the marker again. Any other amount means that closing the quote window posted its
    // older copy of the header.
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {teklif}).toDouble(),
                     999);
}

// The documents are inserted directly and opened by id through TeklifGirisForm, without the menu,
// so BelgeKur is not needed.
TEST_P(FrmTeklifGirisTest, ConvertedQuoteRedirectsAndReadOnlyQuotePrintsWithoutWriting)
{
    // Inserts a header (200) and one line (201) tied to it by FaturaID, both with the same state,
    // and returns the header id. The header's Tutar of 1 deliberately disagrees with the line's 1
    // x 100, so a window that recalculated and saved would leave a visible trace.
    const auto baslik = [&](const char* no, int durum) {
        const int id = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                 {{tg("HareketTurKodu"), 200}, {tg("CariID"), cari}, {tg("EvrakNo"), tg(no)},
                                  {tg("ChUnvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")}, {tg("TeklifDurumu"), durum},
                                  {tg("Tutar"), 1}, {tg("Tarih"), QDateTime::currentDateTime()}});
        ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                  {{tg("HareketTurKodu"), 201}, {tg("FaturaID"), id}, {tg("CariID"), cari}, {tg("StokAdi"), tg("Tabak")},
                   {tg("Miktar"), 1}, {tg("BFiyat"), 100}, {tg("TeklifDurumu"), durum}});
        return id;
    };
    const int aktarilmis = baslik("T-2", 2);
    for (TTeklifIslemYap mod : {TIYFrmSaltOkunur, TIYFrmDuzelt}) {
        SCOPED_TRACE(int(mod));
        // Reset for each mode, so an order window opened in the first round cannot hide a missing
        // one in the second.
        int acilan = 0;
        oyna<TFrmSiparisGiris>("TFrmSiparisGiris", [&](TFrmSiparisGiris& s) { acilan = s.Belge.BaslikID(); });
        FormGetir(FrmTeklifGiris)->TeklifGirisForm(aktarilmis, 0, mod);
        EXPECT_EQ(acilan, aktarilmis);
        // After the redirect the quote window itself must not remain on screen.
        EXPECT_FALSE(FrmTeklifGiris->isVisible());
    }
    // Read only: the print writes nothing back (Tutar stays as stored).
    const int acik = baslik("T-1", 1);
    oyna<TFrmTeklifGiris>("TFrmTeklifGiris", [&](TFrmTeklifGiris& w) {
        // State 1 is a quote that could still be converted; here it is the read-only mode that
        // turns the button off.
        EXPECT_FALSE(w.BTNFaturalandir->isEnabled());
        // The three prints, each to PDF.
        for (const TSiparisYazdirKomutu& k : TeklifYazdirKomutlari()) {
            SCOPED_TRACE(k.sablon);
            // Each command gets a file of its own, so a print that fails cannot be covered by the
            // PDF of the one before.
            const QString pdf = tempPath(QLatin1String(k.ad) + QStringLiteral(".pdf"));
            pdfBekle(pdf);
            w.PopYazdir->findChild<QAction*>(QLatin1String(k.ad))->trigger();
            const QString metin = pdfMetni(pdf);
            for (const char* p : {"FİYAT TEKLİFİ", "ŞÜKRÜ ĞÜNEŞ", "Tabak", "T-1"})
                EXPECT_TRUE(metin.contains(tg(p))) << p << "\n" << metin.toStdString();
        }
    });
    FormGetir(FrmTeklifGiris)->TeklifGirisForm(acik, 0, TIYFrmSaltOkunur);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {acik}).toDouble(), 1);
    // The line must still be there in state 1: the three prints neither converted nor removed it.
    EXPECT_EQ(say(QStringLiteral("FaturaID=? and TeklifDurumu=1"), {acik}), 1);
}

// One set of documents feeds three lists. State 0 is an order, 1 an open quote and 2 a quote
// turned into an order, so T-2 is expected in the order list and in the quote list. The windows
// are modeless and driven directly; only the previews need scripts.
TEST_P(FrmTeklifGirisTest, ListsShowStatesDeleteAndPrint)
{
    BelgeKur();
    ProgramAyari().CBKayitTarihAralik = false;
    // satirlar holds one entry for each line, telling whether that line is invoiced; its length is
    // the number of lines.
    const auto baslik = [&](const char* no, int durum, const QList<bool>& satirlar) {
        const int id = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                 {{tg("HareketTurKodu"), 200}, {tg("CariID"), cari}, {tg("EvrakNo"), tg(no)},
                                  {tg("TeklifDurumu"), durum}, {tg("Tutar"), 118}, {tg("KDVTutar"), 18},
                                  {tg("Tarih"), QDateTime::currentDateTime()}});
        for (bool f : satirlar)
            ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                      {{tg("HareketTurKodu"), 201}, {tg("FaturaID"), id}, {tg("CariID"), cari}, {tg("StokAdi"), tg(no)},
                       {tg("Miktar"), 1}, {tg("BFiyat"), 100}, {tg("KDVOran"), 18}, {tg("Faturalandi"), f},
                       {tg("TeklifDurumu"), durum}});
        return id;
    };
    // The lines decide the state shown later: S-1 has one of two invoiced and is partly invoiced,
    // S-2 has none and waits, T-2 has both and is invoiced.
    baslik("S-1", 0, {true, false});
    baslik("S-2", 0, {false});
    baslik("T-1", 1, {false});
    const int aktarilmis = baslik("T-2", 2, {true, true});
    // An invoice (code 2) with no lines. It must stay out of the order and quote lists and turn up
    // only in the invoice list.
    ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
              {{tg("HareketTurKodu"), 2}, {tg("IslemKodu"), 1}, {tg("FaturaTurID"), 1}, {tg("CariID"), cari},
               {tg("EvrakNo"), tg("GİDER-1")}, {tg("ChUnvan"), tg("ŞÜKRÜ ĞÜNEŞ")}, {tg("Tutar"), 59},
               {tg("Tarih"), QDateTime::currentDateTime()}});

    // The order list: modeless, the states in "DURUMU".
    auto* s = static_cast<TFrmSiparisList*>(MenuKomutlari::Calistir(QStringLiteral("mSiparisListesi")));
    ASSERT_EQ(s, FrmSiparisList);
    s->resize(1280, 500);
    s->showModeless();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Sipariş Listesi"));
    EXPECT_EQ(numaralar(s), (QStringList{"S-1", "S-2", "T-2"}));
    QStringList durumlar;
    // This walk moves the dataset's current record, unlike reading by row. Number and state are
    // joined into one string so that sorting keeps them paired.
    for (s->AdoFatura->first(); !s->AdoFatura->eof(); s->AdoFatura->next())
        durumlar << s->AdoFatura->field(tg("EvrakNo")).asString() + u'=' +
                        s->AdoFatura->field(tg("HSBFtrldirmaDurumTXT")).asString();
    durumlar.sort();
    EXPECT_EQ(durumlar, (QStringList{"S-1=BİR KISMI FATURALANDI", "S-2=BEKLİYOR", "T-2=FATURALANDI"}));
    EXPECT_FALSE(s->PNLArama->isVisible());
    s->BTNArama->click();
    EXPECT_TRUE(s->PNLArama->isVisible());
    // The number lists again when the box is left.
    QTest::keyClicks(s->EdtFaturaNo, QStringLiteral("2"));
    EXPECT_EQ(numaralar(s).size(), 3);
    emit s->EdtFaturaNo->editingFinished();
    EXPECT_EQ(numaralar(s), (QStringList{"S-2", "T-2"}));
    // clear() does not emit editingFinished, so the signal is sent again to bring the full list
    // back.
    s->EdtFaturaNo->clear();
    emit s->EdtFaturaNo->editingFinished();
    EXPECT_EQ(numaralar(s).size(), 3);
    ekran(*s, "siparis_listesi.png");
    for (int n = 0; n < 2; ++n) {
        const QString pdf = tempPath(QStringLiteral("sl%1.pdf").arg(n));
        pdfBekle(pdf);
        s->YazdirClick(n);
        for (const char* p : {"SİPARİŞ LİSTESİ", "S-1", "T-2", "BEKLİYOR", "ALINAN SİPARİŞLER"})
            EXPECT_TRUE(pdfMetni(pdf).contains(tg(p))) << p << n;
    }
    s->close();
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxSiparisListesi1.ini")));

    // The quote list: open ones first; the converted one under "Tamamlanmış Teklifler", deleted with a warning.
    auto* t = static_cast<TFrmTeklifList*>(MenuKomutlari::Calistir(QStringLiteral("mTeklifListesi")));
    ASSERT_EQ(t, FrmTeklifList);
    t->resize(1280, 500);
    t->showModeless();
    // The window starts on the open quotes, so the converted T-2 shows only after the third choice
    // is clicked.
    EXPECT_EQ(numaralar(t), QStringList{"T-1"});
    radyo(t->RDTeklifDurumu, 2);
    EXPECT_EQ(numaralar(t), QStringList{"T-2"});
    ekran(*t, "teklif_listesi.png");
    // The answer has to be queued before the delete asks. T-2 is the only row listed at this
    // point, so it is the one deleted.
    vn::test::dialogs().answerYes(QStringLiteral("Kaydı Silmek İstiyor musunuz?"));
    t->BTNSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral(
        "Bu Siparişe aktarılmış Bir teklif. \rKaydı Silerseniz SİPARİŞ FORMUNUZda SİLİNİR - Unutmayın!!!")));
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
    EXPECT_TRUE(numaralar(t).isEmpty());
    // Deleting only marks the rows: the header and its two lines stay in the table with Silindi
    // set, which makes 3.
    EXPECT_EQ(say(QStringLiteral("(CariHareketID=? or FaturaID=?) and Silindi=True"), {aktarilmis, aktarilmis}), 3);
    // The list of converted quotes is empty now, so the view goes back to the open ones to have
    // T-1 to print.
    radyo(t->RDTeklifDurumu, 0);
    for (int n = 0; n < 2; ++n) {
        const QString pdf = tempPath(QStringLiteral("tl%1.pdf").arg(n));
        pdfBekle(pdf);
        t->YazdirClick(n);
        for (const char* p : {"TEKLİF LİSTESİ", "T-1", "VERİLEN TEKLİFLER"})
            EXPECT_TRUE(pdfMetni(pdf).contains(tg(p))) << p << n;
    }
    t->close();
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxTeklifListesi1.ini")));

    // The invoice report list: every invoice under "TÜM FATURALAR".
    auto* f = static_cast<TFrmFaturaListele*>(MenuKomutlari::Calistir(QStringLiteral("mFaturaListesi")));
    ASSERT_EQ(f, FrmFaturaListele);
    f->resize(1280, 500);
    f->showModeless();
    // The invoice is not in the view the window starts with; an empty list is expected until the
    // third choice is clicked.
    EXPECT_TRUE(numaralar(f).isEmpty());
    radyo(f->RDIslemTuru, 2);
    EXPECT_EQ(numaralar(f), QStringList{"GİDER-1"});
    ekran(*f, "fatura_rapor_listesi.png");
    const QString pdf3 = tempPath(QStringLiteral("fl.pdf"));
    pdfBekle(pdf3);
    f->BTNYazdirClick();
    EXPECT_TRUE(pdfMetni(pdf3).contains(QStringLiteral("GİDER-1")));
    f->close();
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxFaturaListeDokum1.ini")));
}

// The order and the quote belong to the same customer, so each window must list that customer once
// and show only the line of its own state. The windows are opened in turn, and the quote one is
// used again at the end.
TEST_P(FrmTeklifGirisTest, AccountsWithOpenLinesAndTheirPrints)
{
    BelgeKur();
    // Inserts a header and one line of 2 pieces at 118 with 18% tax included. The given name marks
    // the line, so a line from the wrong state would be noticed.
    const auto satir = [&](const char* ad, int durum) {
        const int id = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                 {{tg("HareketTurKodu"), 200}, {tg("CariID"), cari}, {tg("EvrakNo"), tg(ad)},
                                  {tg("TeklifDurumu"), durum}});
        ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                  {{tg("HareketTurKodu"), 201}, {tg("FaturaID"), id}, {tg("CariID"), cari}, {tg("StokAdi"), tg(ad)},
                   {tg("Miktar"), 2}, {tg("BFiyat"), 118}, {tg("KDVOran"), 18}, {tg("KdvDahil"), true},
                   {tg("TeklifDurumu"), durum}, {tg("Tarih"), QDateTime::currentDateTime()}});
        return id;
    };
    satir("Sipariş Kalemi", 0);
    const int teklif = satir("Teklif Kalemi", 1);
    // One case for each window: its menu command, the one line it must show, and the headings
    // expected in its first and second print.
    struct Durum {
        const char* komut;
        const char* kalem;
        const char* sablon1;
        const char* sablon2;
    };
    const Durum durumlar[] = {{"mSiparisiOlanCari", "Sipariş Kalemi", "SİPARİŞİ OLAN FİRMALAR", "SİPARİŞİ OLAN FİRMALAR VE"},
                              {"mTeklifOlanCari", "Teklif Kalemi", "TEKLİF OLAN FİRMALAR", "TEKLİF OLAN FİRMALAR VE"}};
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.komut);
        auto* w = static_cast<TfrmSiparisOlanCariler*>(MenuKomutlari::Calistir(tg(c.komut)));
        ASSERT_NE(w, nullptr);
        w->resize(1200, 500);
        w->showModeless();
        EXPECT_FALSE(w->CBFaturaTarihAralik->isChecked());
        ASSERT_EQ(w->AdoSipCariList.recordCount(), 1);
        EXPECT_EQ(w->AdoSipCariList.field(tg("HSB_Unvan")).asString(), QStringLiteral("ŞÜKRÜ ĞÜNEŞ"));
        // The customer has two lines in the table, one in each state, so a count of 1 shows that
        // the window filters the lines as well as the accounts.
        ASSERT_EQ(w->ADOStokHareket.recordCount(), 1);
        EXPECT_EQ(w->ADOStokHareket.field(tg("StokAdi")).asString(), tg(c.kalem));
        // The price includes tax, so the total is 2 x 118 = 236. Without tax that is 236 / 1.18 =
        // 200, which leaves 36 as the tax checked next.
        EXPECT_NEAR(w->ADOStokHareket.field(tg("HSBNetTutar")).asFloat(), 236, 1e-9);
        EXPECT_NEAR(w->ADOStokHareket.field(tg("HSBKdvTutar")).asFloat(), 36, 1e-9);
        ekran(*w, QByteArray(c.komut).append(".png").constData());
        for (int n = 0; n < 2; ++n) {
            const QString pdf = tempPath(QStringLiteral("soc%1.pdf").arg(n));
            pdfBekle(pdf);
            w->YazdirClick(n);
            const QString metin = pdfMetni(pdf);
            EXPECT_TRUE(metin.contains(tg(n == 0 ? c.sablon1 : c.sablon2))) << metin.toStdString();
            EXPECT_TRUE(metin.contains(QStringLiteral("ŞÜKRÜ ĞÜNEŞ"))) << metin.toStdString();
            // Only the second print is expected to list the lines, so the item name and its total,
            // written with a decimal comma, are looked for there.
            if (n == 1) {
                EXPECT_TRUE(metin.contains(tg(c.kalem))) << metin.toStdString();
                EXPECT_TRUE(metin.contains(QStringLiteral("236,00"))) << metin.toStdString();
            }
        }
        // Printing must leave the line list on screen as it was.
        EXPECT_EQ(w->ADOStokHareket.recordCount(), 1);
        w->close();
    }
    // " TEKLİF GÖSTER " opens the line's quote.
    int acilan = 0;
    // Takes the id of the document that opens. It must be the header's id, which the line holds in
    // FaturaID, not the id of the line itself.
    oyna<TFrmTeklifGiris>("TFrmTeklifGiris", [&](TFrmTeklifGiris& q) { acilan = q.Belge.BaslikID(); });
    // The window was created and closed in the loop's second round; the global pointer still
    // reaches it, and it is shown again here.
    frmTeklifOlanCariler->showModeless();
    frmTeklifOlanCariler->BTNGoster->click();
    EXPECT_EQ(acilan, teklif);
    frmTeklifOlanCariler->close();
    // The two windows share a class but must keep separate ini files, so that one does not
    // overwrite the layout of the other.
    for (const char* ini : {"/cxSiparisOlanCariler1.ini", "/cxTeklifOlanCariler1.ini"})
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QLatin1String(ini))) << ini;
}

}  // namespace

// Parameterised tests run only when the suite is instantiated, which this does for the database
// engines.
VN_DB_TEST_SUITE(FrmTeklifGirisTest);
