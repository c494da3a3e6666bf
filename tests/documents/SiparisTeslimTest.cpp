// The order delivery sheet and the invoice multi-picker on both engines: the
// quantities by account and item as a table of choices, the picker's
// filters and its ticked rows, and the sheet's window from the choice to the
// grid, the export and the print as PDF.
#include "documents/FrmFaturaSec.h"
#include "documents/FrmSiparisTeslim.h"
#include "documents/SiparisTeslimKurali.h"
#include "documents/SiparisTeslimYazdir.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/sys/XlsxReader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vn::ui::ModalRunner;

// Literals go through here because they hold Turkish letters such as Ç and İ: the bytes are
// decoded explicitly as UTF-8.
QString sk(const char* a)
{
    return QString::fromUtf8(a);
}

// The name carries brackets and quotes on purpose of use in three places: brackets delimit
// expressions in the report template, apostrophes delimit strings in SQL, and the same name is a
// grid caption. A step that pasted it in as text instead of passing a value would change what the
// tests read back.
const QString kVida = QStringLiteral("Vida [M4] 'x'");

// Fills one fixed set of accounts, items and invoices before each test, then the tests read it at
// three levels: the quantity table straight from the rule, the invoice picker with its filters and
// ticks, and the sheet window that chains picker, table, export and print. The ids f1 to f4 name
// the invoices that the tests choose; the other invoices exist so that the picker has something to
// leave out.
class SiparisTeslimTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // The user id comes from lastInsertId, so no other insert may slip in between the
        // Kullanici row and this line.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        cariA = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sk("Unvan"), sk("ACAR LTD")}, {sk("Yetkili"), sk("Ayşe Acar")}});
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sk("Unvan"), sk("BORA AŞ")}, {sk("Yetkili"), sk("İlker Bora")}});
        // The PerakendeCari mark is what keeps this account's invoice PS-007 out of the picker,
        // even when the account is chosen by hand in the filter case with two accounts.
        kasiyer = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{sk("Unvan"), sk("KASİYER")}, {sk("PerakendeCari"), true}});
        // The ids are appended in the order of this list, and satir() finds an id by the position
        // of the name in an identical list. A change of order or a new item must be made in both
        // places.
        for (const QString& ad : {kVida, sk("Çivi"), sk("Civata")})
            stoklar << ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{sk("StokAdi"), ad}});

        // A: 5 and 3.5 of the screw on two invoices, a nail, a deleted line;
        // B: 2 screws and 4 bolts; an invoice nobody chooses; a line that is
        // no item (StokID 0).
        f1 = fatura("SF-001", cariA, QDate(2024, 3, 1));
        satir(f1, cariA, kVida, 5);
        satir(f1, cariA, sk("Çivi"), 1);
        satir(f1, cariA, kVida, 100, true);
        // The explicit 0 skips the lookup by name in satir(). The quantity 9 must therefore turn
        // up in no column of the sheet.
        satir(f1, cariA, sk("Hizmet"), 9, false, 0);
        f2 = fatura("SF-002", cariA, QDate(2024, 3, 2));
        satir(f2, cariA, kVida, 3.5);
        f3 = fatura("SF-003", cariB, QDate(2024, 3, 3), {{sk("IrsaliyeNo"), sk("İRS-77")}});
        satir(f3, cariB, kVida, 2);
        satir(f3, cariB, sk("Civata"), 4);
        // This is the latest invoice in the set, so it heads the picker's lists. Its code 1 makes
        // it the sole hit of the filter for returned invoices, while code 2 below marks İF-006 as
        // the return itself.
        f4 = fatura("SF-004", cariB, QDate(2024, 4, 20), {{sk("iadeFaturaDurumKodu"), 1}});
        satir(f4, cariB, kVida, 50);
        // Picker only: a purchase, a return, a retail receipt, an income invoice, a deleted one.
        fatura("AF-005", cariA, QDate(2024, 3, 4), {{sk("IslemKodu"), 1}});
        fatura("İF-006", cariA, QDate(2024, 3, 5), {{sk("iadeFaturaDurumKodu"), 2}});
        fatura("PS-007", kasiyer, QDate(2024, 3, 6));
        fatura("GF-008", cariA, QDate(2024, 3, 7), {{sk("FaturaTurID"), 1}});
        fatura("SX-009", cariA, QDate(2024, 3, 8), {{sk("Silindi"), true}});
    }
    // Scripts are registered statically by class name and would outlive the test, and some of them
    // capture its local variables by reference. They are taken out first, then the forms, and the
    // base class tears down last.
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TfrmFaturaSec"));
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // Writes one invoice header and returns its id. The three codes are defaults that a caller may
    // override through alanlar, whereas the number, account, name and date are set afterwards and
    // win over anything passed for them. The account's name is read from its card, so the account
    // must exist before its invoice.
    int fatura(const char* no, int cari, const QDate& gun, QVariantMap alanlar = {})
    {
        for (auto [a, v] : {std::pair{"HareketTurKodu", QVariant(2)}, std::pair{"FaturaTurID", QVariant(0)},
                            std::pair{"IslemKodu", QVariant(0)}})
            if (!alanlar.contains(sk(a)))
                alanlar.insert(sk(a), v);
        alanlar.insert(sk("EvrakNo"), sk(no));
        alanlar.insert(sk("CariID"), cari);
        alanlar.insert(sk("ChUnvan"), db().scalar(QStringLiteral("Select Unvan From Kx_1_1_ChKart Where CariID=?"), {cari}));
        // The time of 10:00 matters for the date filter: an upper bound taken as midnight of the
        // last day would lose the invoices of that day.
        alanlar.insert(sk("Tarih"), QDateTime(gun, QTime(10, 0)));
        return ekleSatir(QStringLiteral("Kx_1_1_CariHareket"), alanlar);
    }
    // Writes one invoice line. A negative stokID means "look the item up by name"; a name that is
    // not in the list gives position -1, for which value() returns the default 0, the same as a
    // line without an item.
    void satir(int faturaID, int cari, const QString& stokAdi, double miktar, bool silindi = false, int stokID = -1)
    {
        if (stokID < 0)
            stokID = stoklar.value(QStringList{kVida, sk("Çivi"), sk("Civata")}.indexOf(stokAdi), 0);
        ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                  {{sk("HareketTurKodu"), 3}, {sk("FaturaID"), faturaID}, {sk("CariID"), cari}, {sk("StokID"), stokID},
                   {sk("StokAdi"), stokAdi}, {sk("Miktar"), miktar}, {sk("Silindi"), silindi}});
    }
    // The sheet as text: the captions, then a row "name|contact|cells".
    static QStringList metin(const TSiparisTeslimTablosu& t)
    {
        QStringList l{t.stokAdlari.join(u',')};
        for (const QVariantList& r : t.satirlar) {
            QStringList h;
            // The first three columns are id, name and contact; the quantities start at index 3. A
            // null cell becomes empty text, which keeps "got none" apart from a quantity of 0. The
            // row {id, ACAR LTD, Ayşe Acar, null, 1, 8.5} gives "ACAR LTD|Ayşe Acar|,1,8.5".
            for (qsizetype i = 3; i < r.size(); ++i)
                h << (r[i].isNull() ? QString() : QString::number(r[i].toDouble()));
            l << r[1].toString() + u'|' + r[2].toString() + u'|' + h.join(u',');
        }
        return l;
    }
    // Returns the picker with its date range switched off, so the invoices of 2024 are listed
    // whatever dates its two date boxes hold.
    TfrmFaturaSec* secici()
    {
        TfrmFaturaSec* f = FormGetir(frmFaturaSec);
        f->CBFaturaTarihAralik->setChecked(false);
        return f;
    }
    // Reads the numbers through the grid's visible rows, not by walking the dataset, so the result
    // shows the order and selection that the user sees.
    static QStringList numaralar(TfrmFaturaSec* f)
    {
        QStringList l;
        const int no = f->AdoFatura->field(sk("EvrakNo")).index();
        for (int r : f->DBGCxStokHareket->visibleDatasetRows())
            l << f->AdoFatura->valueAt(r, no).toString();
        return l;
    }
    // Clicks the button instead of setting a value, so the group reacts as it does to a user. The
    // index follows the order of the group's child buttons and must lie within it.
    static void radyo(vn::ui::DbRadioGroup* g, int i) { g->findChildren<QRadioButton*>().at(i)->click(); }

    int cariA = 0, cariB = 0, kasiyer = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    QList<int> stoklar;
};

TEST_P(SiparisTeslimTest, SheetCountsQuantitiesByAccountAndItem)
{
    struct Durum {
        const char* ad;
        QList<int> faturalar;
        QStringList beklenen;
    };
    // In the first case the screw for ACAR is 5 + 3.5 = 8.5; the deleted 100 and the itemless 9
    // are missing. Turkish order puts Çivi between Civata and the screw, where a comparison by
    // code point would put Ç last. The invoice chosen twice still gives 5, not 10. An invoice
    // without lines succeeds with no captions and no rows, which metin() turns into a single empty
    // string.
    const Durum durumlar[] = {
        {"two accounts, items in Turkish order, empty where an account got none",
         {f1, f2, f3},
         {sk("Civata,Çivi,") + kVida, sk("ACAR LTD|Ayşe Acar|,1,8.5"), sk("BORA AŞ|İlker Bora|4,,2")}},
        {"an invoice chosen twice counts once", {f1, f1}, {sk("Çivi,") + kVida, sk("ACAR LTD|Ayşe Acar|1,5")}},
        {"one account", {f3}, {sk("Civata,") + kVida, sk("BORA AŞ|İlker Bora|4,2")}},
        {"an invoice without lines", {999999}, {QString()}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TDegerSonuc<TSiparisTeslimTablosu> s = SiparisTeslimTablosu(baglam(), d.faturalar);
        ASSERT_TRUE(s) << s.mesaj.toStdString() << s.sql.toStdString();
        EXPECT_EQ(metin(s.deger), d.beklenen);
        EXPECT_EQ(s.deger.alanlar.mid(0, 3), (QStringList{"CariID", "Unvan", "Yetkili"}));
        // Items are matched to columns by position alone: the name at index i belongs to the field
        // S(i+1) in column 3 + i. In the first case the screw is at index 2, so its quantities are
        // in S3.
        for (qsizetype i = 0; i < s.deger.stokAdlari.size(); ++i)
            EXPECT_EQ(s.deger.alanlar.value(3 + i), QStringLiteral("S%1").arg(i + 1));
    }
    // Nothing chosen: the message, and no statement (there is no connection to run one on).
    TBaglam bos = baglam();
    bos.baglanti = nullptr;
    const TDegerSonuc<TSiparisTeslimTablosu> s = SiparisTeslimTablosu(bos, {});
    EXPECT_FALSE(s);
    EXPECT_EQ(s.mesaj, QStringLiteral("Listelenecek fatura seçilmedi."));
}

TEST_P(SiparisTeslimTest, PickerListsByItsFilters)
{
    TfrmFaturaSec* f = secici();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fatura Seç"));
    struct Durum {
        const char* ad;
        std::function<void()> ayar;
        QStringList beklenen;  // newest first
    };
    // The first case lists sales by date, newest first, and so leaves out AF-005 as a purchase,
    // PS-007 for its retail account, GF-008 for its FaturaTurID 1 and SX-009 as deleted. The
    // number filter "SF-00" matches inside the number and so drops İF-006, which contains only
    // "F-00".
    const Durum durumlar[] = {
        {"sales of non-retail accounts", [] {}, {"SF-004", "İF-006", "SF-003", "SF-002", "SF-001"}},
        {"purchases", [&] { radyo(f->RDIslemTuru, 1); }, {"AF-005"}},
        {"only returned ones", [&] { radyo(f->rdAramaTuru, 1); }, {"SF-004"}},
        {"only returns", [&] { radyo(f->rdAramaTuru, 2); }, {"İF-006"}},
        {"a date range",
         [&] {
             f->CBFaturaTarihAralik->setChecked(true);
             f->EDTBaslaTarih->setDate(QDate(2024, 3, 2));
             // Both bounds fall on the day of an invoice, SF-002 and SF-003, so the range must
             // include both ends, the last day beyond midnight too.
             f->EdtBitisTarih->setDate(QDate(2024, 3, 3));
         },
         {"SF-003", "SF-002"}},
        {"a part of the number", [&] { f->EdtFaturaNo->setText(sk("SF-00")); }, {"SF-004", "SF-003", "SF-002", "SF-001"}},
        {"a part of the dispatch number", [&] { f->EdtIrsaliyeNo->setText(sk("RS-7")); }, {"SF-003"}},
        {"two accounts",
         [&] {
             // The retail account is chosen along with cariB, yet PS-007 stays out: choosing
             // accounts narrows the list and does not lift the other conditions. The two list
             // boxes are filled in step, one entry in each per account.
             for (int c : {cariB, kasiyer}) {
                 f->EdtChKodu->addItem(QString::number(c));
                 f->EdtChAdi->addItem(QString::number(c));
             }
         },
         {"SF-004", "SF-003"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // One form serves all the cases, so each filter is put back before the case sets its own.
        // A filter that a new case uses must be reset here as well, or it leaks into the cases
        // after it.
        radyo(f->RDIslemTuru, 0);
        radyo(f->rdAramaTuru, 0);
        f->CBFaturaTarihAralik->setChecked(false);
        f->EdtFaturaNo->clear();
        f->EdtIrsaliyeNo->clear();
        f->BTNCariTemizleClick();
        d.ayar();
        f->BTNAcFaturalarClick();
        EXPECT_EQ(numaralar(f), d.beklenen);
    }
}

TEST_P(SiparisTeslimTest, PickerReturnsTickedRowsInGridOrder)
{
    ProgramAyari().CBKayitTarihAralik = false;
    TfrmFaturaSec* f = secici();
    // Ticked, then closed without "SEÇİMİ UYGULA": nothing comes back.
    ModalRunner::script(QStringLiteral("TfrmFaturaSec"), [](vn::ui::Form& w) {
        // The cast holds because the script is registered under this very class name. The script's
        // return value stands for the modal result of the form.
        auto& s = static_cast<TfrmFaturaSec&>(w);
        s.DBGCxStokHareket->setChecked(0, true);
        return vn::ui::mrCancel;
    });
    f->fnkFormAc();
    EXPECT_TRUE(f->memSelectList.isEmpty());

    // The grid sorted by number: the ticks come back in its order, not the query's.
    const bool yerel = isLocal();
    ModalRunner::script(QStringLiteral("TfrmFaturaSec"), [yerel](vn::ui::Form& w) {
        auto& s = static_cast<TfrmFaturaSec&>(w);
        // By number the grid shows SF-002 before SF-004, while the query, newest first, lists
        // SF-004 first. The two orders have to differ for the result to show which one was used.
        s.DBGCxStokHareket->setSort(sk("EvrakNo"), Qt::AscendingOrder);
        // SF-004 ticked first: the query lists it before SF-002, the grid after.
        const int no = s.AdoFatura->field(sk("EvrakNo")).index();
        for (const char* secilen : {"SF-004", "SF-002"})
            for (int r : s.DBGCxStokHareket->visibleDatasetRows())
                if (s.AdoFatura->valueAt(r, no).toString() == sk(secilen))
                    s.DBGCxStokHareket->setChecked(r, true);
        // The picture is taken on one engine alone, since both runs would write the same file
        // name. The form is shown before it is grabbed.
        if (yerel) {
            s.show();
            EXPECT_TRUE(s.grab().save(vn::test::screenshotPath(QStringLiteral("fatura-sec.png"))));
        }
        // This click is the step that the first run left out, where a ticked row alone brought
        // nothing back.
        s.cxButton1->click();
        return vn::ui::mrOk;
    });
    f->fnkFormAc();
    ASSERT_EQ(f->memSelectList.size(), 2);
    EXPECT_EQ(f->memSelectList[0].CariHareketID, f2);
    EXPECT_EQ(f->memSelectList[0].faturaNo, sk("SF-002"));
    EXPECT_EQ(f->memSelectList[0].Unvan, sk("ACAR LTD"));
    EXPECT_EQ(f->memSelectList[1].CariHareketID, f4);
    EXPECT_EQ(f->memSelectList[1].Unvan, sk("BORA AŞ"));
}

TEST_P(SiparisTeslimTest, SheetWindowFromChoiceToPrint)
{
    TfrmSiparisTeslim* w = FormGetir(frmSiparisTeslim);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sipariş Teslim"));
    // Nothing chosen: the message, an empty grid.
    w->btnListeleSiparisTeslim->click();
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Listelenecek fatura seçilmedi."));
    // A refused listing must leave the dataset closed, not open with zero rows.
    EXPECT_FALSE(w->adoSipTeslim->isOpen());

    // Two choices through the picker, the second time f1 again.
    int kez = 0;
    // One script serves both openings of the picker and tells them apart by kez, which it captures
    // by reference and raises at the end of each run: the first ticks f1 and f3, the second f1
    // alone.
    ModalRunner::script(QStringLiteral("TfrmFaturaSec"), [&](vn::ui::Form& fw) {
        auto& s = static_cast<TfrmFaturaSec&>(fw);
        s.CBFaturaTarihAralik->setChecked(false);
        s.BTNAcFaturalarClick();
        const int id = s.AdoFatura->field(sk("CariHareketID")).index();
        for (int r : s.DBGCxStokHareket->visibleDatasetRows()) {
            const int fatura = s.AdoFatura->valueAt(r, id).toInt();
            if (kez == 0 ? (fatura == f1 || fatura == f3) : fatura == f1)
                s.DBGCxStokHareket->setChecked(r, true);
        }
        ++kez;
        s.cxButton1->click();
        return vn::ui::mrOk;
    });
    w->SpeedButton1->click();
    w->SpeedButton1->click();
    ASSERT_EQ(w->EdtFaturaNo->count(), 3);
    EXPECT_EQ(w->EdtFaturaNo->item(0)->text(), sk("SF-003-BORA AŞ"));  // the picker's order: newest first
    EXPECT_EQ(w->EdtFaturaNo->item(2)->text(), sk("SF-001-ACAR LTD"));
    // A second choice is added to the first and the repeated invoice is kept in the list. Removing
    // duplicates is left to the quantity table, as the 5 in the exported sheet below shows;
    // counted twice it would be 10.
    EXPECT_EQ(w->SeciliFaturalar(), (QList<int>{f3, f1, f1}));

    w->btnListeleSiparisTeslim->click();
    ASSERT_TRUE(w->adoSipTeslim->isOpen());
    EXPECT_EQ(w->adoSipTeslim->recordCount(), 2);
    // Six columns are the three fixed ones plus one for each of the three items on f1 and f3.
    ASSERT_EQ(w->DBGCxStokListe->columnCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->DBGCxStokListe->columnWidth(w->DBGCxStokListe->column(i).id()), 100);
    EXPECT_EQ(w->DBGCxStokListe->column(3).caption, sk("Civata"));
    EXPECT_EQ(w->DBGCxStokListe->column(5).caption, kVida);
    if (isLocal()) {
        w->show();
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QStringLiteral("siparis-teslim.png"))));
    }

    // "AKTAR": the grid as a spreadsheet, read back: the captions, the cells.
    const QString xlsx = tempPath(QStringLiteral("siparis-teslim.xlsx"));
    // The save dialog is replaced by a function that returns the path, so no file dialog opens.
    // The form is fetched first because the hook belongs to its instance.
    FormGetir(FAktarGridForm)->SaveDialog1 = [&](const QString&, const QString&) { return xlsx; };
    ModalRunner::script(QStringLiteral("TFAktarGridForm"), [](vn::ui::Form& a) {
        static_cast<TFAktarGridForm&>(a).BTNExcelAktar->click();
        return vn::ui::mrOk;
    });
    w->BitBtn2->click();
    // TearDown does not remove this script, so it goes here. The hook below must go too, since it
    // refers to the local variable xlsx while the form lives on.
    ModalRunner::removeScript(QStringLiteral("TFAktarGridForm"));
    FAktarGridForm->SaveDialog1 = nullptr;
    vn::sys::XlsxReader okuyucu;
    ASSERT_TRUE(okuyucu.open(xlsx)) << okuyucu.errorString().toStdString();
    const auto sayfa = okuyucu.sheet(0);
    ASSERT_TRUE(sayfa.has_value());
    QStringList tablo;
    for (const auto& satir : sayfa->rows) {
        QStringList h;
        for (const auto& hucre : satir)
            h << hucre.value.toString();
        tablo << h.join(u'|');
    }
    // The header row carries the item names, not the field names S1 to S3. An account without an
    // item gets an empty cell, hence the double bar before ACAR's 1 and between BORA's 4 and 2.
    // The screw is 5 because f2 was not chosen.
    EXPECT_EQ(tablo, (QStringList{sk("CariID|Unvan|Yetkili|Civata|Çivi|") + kVida,
                                  QStringLiteral("%1|ACAR LTD|Ayşe Acar||1|5").arg(cariA),
                                  QStringLiteral("%1|BORA AŞ|İlker Bora|4||2").arg(cariB)}));

    // "YAZDIR": the preview exported as PDF; the names print as written.
    const QString pdf = tempPath(QStringLiteral("siparis-teslim.pdf"));
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& p) {
        EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(p).exportTo(QStringLiteral("pdf"), pdf));
        return vn::ui::mrOk;
    });
    w->BitBtn3->click();
    const QString m = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
    for (const QString& s : {sk("SİPARİŞ TESLİM TUTANAĞI"), sk("ACAR LTD"), sk("Ayşe Acar"), sk("BORA AŞ"), kVida,
                             sk("Çivi"), sk("Civata")})
        EXPECT_TRUE(m.contains(s)) << s.toStdString() << "\n" << m.toStdString();
    // If a caption reached the report as template text, the "[M4]" in the screw's name would be
    // taken for an expression. So the name must be in the printed text, and both the page and the
    // report's error list must be free of errors.
    EXPECT_FALSE(m.contains(vn::report::errorMarker())) << m.toStdString();
    EXPECT_TRUE(FrmYazdirDizayn->frxReport1.errors().isEmpty())
        << FrmYazdirDizayn->frxReport1.errors().join(u'\n').toStdString();
    if (isLocal()) {
        // QFile::copy does not overwrite an existing file, so the picture of an earlier run has to
        // be removed first.
        QFile::remove(vn::test::screenshotPath(QStringLiteral("siparis-teslim.pdf")));
        QFile::copy(pdf, vn::test::screenshotPath(QStringLiteral("siparis-teslim.pdf")));
    }
    w->SpeedButton3->click();
    EXPECT_EQ(w->EdtFaturaID->count(), 0);
    w->close();
}

TEST_P(SiparisTeslimTest, PrintLaysItemColumnsOnePrototypeWidthApart)
{
    const TDegerSonuc<TSiparisTeslimTablosu> s = SiparisTeslimTablosu(baglam(), {f1, f2, f3});
    ASSERT_TRUE(s);
    vn::report::Report r;
    ASSERT_TRUE(r.load(QStringLiteral(VN_SOURCE_DIR "/templates/siparis-teslim-tutanak.fr3")));
    vn::report::Template t0 = r.templ();
    // The geometry of the two prototypes is taken before the call below, which changes the
    // report's template; the new columns are measured against it.
    const QRectF bas = t0.findObject(sk("edtHeaderStokAdi"))->geometry;
    const QRectF hucre = t0.findObject(sk("edtMiktar"))->geometry;
    ASSERT_TRUE(SiparisTeslimSablonu(r, s.deger));
    EXPECT_FALSE(r.fileName().isEmpty());  // the loaded file stays the report's
    vn::report::Template t = r.templ();
    // Collects the objects made from a prototype: their names begin with its name but are not
    // equal to it. The order within the band is kept, so index i here is item i of the table.
    const auto yeniler = [](vn::report::Band* b, const QString& ornek) {
        std::vector<vn::report::ReportObject> l;
        for (const auto& o : b->objects)
            if (o.name.startsWith(ornek) && o.name != ornek)
                l.push_back(o);
        return l;
    };
    const auto basliklar = yeniler(t.findBand(sk("PageHeader1")), sk("edtHeaderStokAdi"));
    const auto hucreler = yeniler(t.findBand(sk("MasterData1")), sk("edtMiktar"));
    ASSERT_EQ(basliklar.size(), 3u);
    ASSERT_EQ(hucreler.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first new column sits exactly where the prototype is and each further one a full
        // prototype width to the right, so the third starts two widths along. Headers and cells
        // are checked against their own prototypes.
        EXPECT_DOUBLE_EQ(basliklar[i].geometry.left(), bas.left() + double(i) * bas.width());
        EXPECT_EQ(basliklar[i].geometry.size(), bas.size());
        EXPECT_EQ(basliklar[i].rotation, 90);
        EXPECT_DOUBLE_EQ(hucreler[i].geometry.left(), hucre.left() + double(i) * hucre.width());
        EXPECT_EQ(hucreler[i].geometry.top(), hucre.top());
        // The cell refers to its column by the neutral field name S1, S2 or S3, which keeps quotes
        // and brackets in an item's name out of the expression.
        EXPECT_EQ(hucreler[i].text, QStringLiteral("[siparisTeslim.\"S%1\"]").arg(i + 1));
        EXPECT_FALSE(basliklar[i].text.contains(s.deger.stokAdlari[i]));  // a value, never template text
    }
    // A template without the prototypes is refused.
    vn::report::Template bos;
    // A page header band without any objects is enough to leave the prototypes unfound.
    bos.pageHeader = vn::report::Band{};
    r.setTemplate(bos);
    EXPECT_FALSE(SiparisTeslimSablonu(r, s.deger));
}

}  // namespace

// The bodies above are parameterised, so they run only once the suite is instantiated here; the
// name must be that of the fixture class.
VN_DB_TEST_SUITE(SiparisTeslimTest);
