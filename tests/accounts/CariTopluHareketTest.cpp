// The movements of many accounts on both engines: the list's filters as a
// table of cases over one small ledger, the typed description that stays a
// bound value, and the window from the menu: the account set from the
// picker, deletes by kind under the read-only right, the three prints as
// PDF and the screenshot.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/CariTopluHareketKurali.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/FrmCariTopluHareket.h"
#include "common/DBAyar.h"
#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>

using vn::db::Dataset;
using vn::ui::ModalRunner;

namespace {

// Checks a movement list that spans many accounts, first as generated SQL and then through its
// window. The fixture writes one ledger with fixed dates, and the expected lists and printed sums
// are derived from it, so a changed or added row touches several cases. The filter cases go
// through liste, which builds and opens the query without a window; the others get the window from
// its menu command through pencere. Service and form hooks are replaced by lambdas that record
// their calls, and TearDown clears them because they refer to locals of the case.
class CariTopluHareketTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // Inserting accounts makes no sense after a skip or fatal failure in the base, which by
        // itself does not stop this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        a = kart(QStringLiteral("AKIN GIDA"));
        b = kart(QStringLiteral("BERK ÇELİK LTD"));
        // One small ledger: kinds, directions, payment ways, dates and the
        // rows that never show (deleted, without an account, kind 100+).
        satir(b, "b-eski", "2026-01-20 00:00:00", 10, 0, 0, 0);
        satir(b, "b-banka", "2026-02-15 00:00:00", 0, 25, 2, 0);
        // The one row with a due date, for the due-date filter; its record date lies in another
        // month, so the two date filters cannot be mistaken for each other.
        satir(a, "a-borç", "2026-03-01 00:00:00", 100, 0, 0, 0, {{QStringLiteral("VadeTarihi"), QStringLiteral("2026-04-10 00:00:00")}});
        satir(a, "silinmiş", "2026-03-05 00:00:00", 5, 0, 0, 0, {{QStringLiteral("Silindi"), true}});
        satir(0, "carisiz", "2026-03-06 00:00:00", 6, 0, 0, 0);
        satir(a, "sipariş", "2026-03-07 00:00:00", 7, 0, 0, 150);
        fatura = satir(b, "b-fatura", "2026-03-10 00:00:00", 300, 0, 0, 2);
        // The two lines add up to the header's 300, so a list shows either the header or the
        // lines, never both.
        satir(b, "b-satır 1", "2026-03-10 00:00:00", 200, 0, 0, 3, {{QStringLiteral("FaturaID"), fatura}});
        satir(b, "b-satır 2", "2026-03-10 00:00:00", 100, 0, 0, 3, {{QStringLiteral("FaturaID"), fatura}});
        satir(a, "O'NEİL ödemesi", "2026-03-20 00:00:00", 15, 0, 0, 0);
        satir(a, "maaş", "2026-03-25 00:00:00", 0, 50, 0, 50);
        // The evening time matters: a range ending on 31 March must still include this row.
        satir(a, "a-kasa", "2026-03-31 18:30:00", 0, 40, 1, 0);
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        MenuKomutlari::Kaldir(QStringLiteral("MCariTopluHareket"));
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::fnkFaturaSil = nullptr;
        TFrmCariHareket::CariHareketGirForm = nullptr;
        // The window is shared between cases, and a failed ASSERT skips the close() at the end of
        // a case.
        if (FrmCariTopluHareket)
            FrmCariTopluHareket->hide();
        CariKartSecTest::TearDown();
    }
    int satir(int cari, const char* aciklama, const char* tarih, double borc, double alacak, int odeme, int tur,
              QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("CariID"), cari);
        ek.insert(QStringLiteral("Aciklama"), QString::fromUtf8(aciklama));
        ek.insert(QStringLiteral("Tarih"), QLatin1String(tarih));
        ek.insert(QStringLiteral("Borc"), borc);
        ek.insert(QStringLiteral("Alacak"), alacak);
        // The direction follows from the amounts: any credit above zero gives 1, everything else
        // 0, so a row with two zeros would count as debit.
        ek.insert(QStringLiteral("IslemKodu"), alacak > 0 ? 1 : 0);
        ek.insert(QStringLiteral("OdemeKodu"), odeme);
        ek.insert(QStringLiteral("HareketTurKodu"), tur);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }
    QStringList liste(const TCariTopluHareketSecenekleri& s)
    {
        Dataset ds(&db());
        // The fields are defined first, because the column list of the SELECT is built from the
        // dataset.
        CariTopluHareketAlanlari(ds);
        ds.setQuery(CariTopluHareketSQL(s, AdoAlanListesi(ds), baglam().tur, baglam().onEk));
        // On failure the engine's own message is logged with the case, which tells a rejected
        // statement from a wrong result.
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        return sutun(ds, QStringLiteral("Aciklama"));
    }
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    TFrmCariTopluHareket* pencere()
    {
        // Has to come before the command is run: TearDown removes the command again, so each case
        // needs it set up anew.
        CariKur();
        auto* f = static_cast<TFrmCariTopluHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariTopluHareket")));
        EXPECT_TRUE(f);
        // EXPECT_TRUE does not leave the function, so null is handed back and callers stop with
        // their own ASSERT.
        if (!f)
            return nullptr;
        f->showModeless();
        vn::test::showActive(f);
        // The ledger's dates, whatever today is.
        f->CBFiltreKayitTarih->setChecked(false);
        f->BTNFiltreleClick();
        return f;
    }
    // Changes the stored right while the window may already be open; the delete handler sees the
    // new value at its next click.
    void yetki(const QString& d)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCariHareket"), d,
                                       QStringLiteral("Cari Hesap Menüsü Kullanabilir"), kullanici, 0, UYIKaydet, false));
    }
    int a = 0, b = 0, fatura = 0;
};

// Reads the literals as UTF-8, since the Turkish letters in them would be garbled by a Latin-1
// conversion.
QStringList metinler(std::initializer_list<const char*> l)
{
    QStringList s;
    for (const char* m : l)
        s << QString::fromUtf8(m);
    return s;
}

TEST_P(CariTopluHareketTest, TheListsFiltersOverOneLedger)
{
    const QDate mart1(2026, 3, 1), mart31(2026, 3, 31);
    struct Durum {
        const char* ad;
        // Each case changes only the options it is about; the rest keep their defaults, which list
        // every account with invoice headers.
        std::function<void(TCariTopluHareketSecenekleri&)> ayar;
        QStringList beklenen;
    };
    // The seven visible rows in date order. The deleted row, the one without an account and the
    // kind 150 row are missing from this and from all other expectations.
    const QStringList hepsi = metinler({"b-eski", "b-banka", "a-borç", "b-fatura", "O'NEİL ödemesi", "maaş", "a-kasa"});
    const std::vector<Durum> durumlar = {
        {"every account, invoice headers", [](auto&) {}, hepsi},
        {"invoice lines instead of the header",
         [](auto& s) {
             s.FaturaSatirlari = true;
             // Both lines have the same date, so the id is added as a tie-breaker; by date alone
             // their order would be up to the engine.
             s.Siralama = QStringLiteral("Tarih, CariHareketID");
         },
         metinler({"b-eski", "b-banka", "a-borç", "b-satır 1", "b-satır 2", "O'NEİL ödemesi", "maaş", "a-kasa"})},
        {"debit rows", [](auto& s) { s.IslemKodu = 0; },
         metinler({"b-eski", "a-borç", "b-fatura", "O'NEİL ödemesi"})},
        {"credit rows", [](auto& s) { s.IslemKodu = 1; }, metinler({"b-banka", "maaş", "a-kasa"})},
        {"open account in March",
         [&](auto& s) {
             // Leaves out a-kasa, which is paid with code 1, and the January and February rows,
             // which lie before the range.
             s.OdemeKodu = 0;
             s.KayitTarihi = true;
             s.KayitBasla = mart1;
             s.KayitBitis = mart31;
         },
         metinler({"a-borç", "b-fatura", "O'NEİL ödemesi", "maaş"})},
        {"cash in March: the end day counts to its evening",
         [&](auto& s) {
             s.OdemeKodu = 1;
             s.KayitTarihi = true;
             s.KayitBasla = mart1;
             // a-kasa is dated the 31st at 18:30. Compared with midnight of the end day it would
             // be lost, so the upper bound has to take in the full day.
             s.KayitBitis = mart31;
         },
         metinler({"a-kasa"})},
        {"bank", [](auto& s) { s.OdemeKodu = 2; }, metinler({"b-banka"})},
        {"due in April",
         [](auto& s) {
             // Rows without a due date drop out once this filter is on, leaving only the one due
             // on 10 April.
             s.VadeTarihi = true;
             s.VadeBasla = QDate(2026, 4, 1);
             s.VadeBitis = QDate(2026, 4, 30);
         },
         metinler({"a-borç"})},
        {"a quote in the description", [](auto& s) { s.Aciklama = QStringLiteral("O'NEİL"); },
         metinler({"O'NEİL ödemesi"})},
        {"one account", [this](auto& s) { s.Cariler = {b}; }, metinler({"b-eski", "b-banka", "b-fatura"})},
        {"both accounts, one twice", [this](auto& s) { s.Cariler = {a, b, a}; }, hepsi},
        {"the staff kind only", [](auto& s) { s.HareketTurKodu = 50; }, metinler({"maaş"})},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // New options for each case, so no filter leaks from one into the next.
        TCariTopluHareketSecenekleri s;
        d.ayar(s);
        EXPECT_EQ(liste(s), d.beklenen);
    }
    // After a sort click there is no ORDER BY: the same rows, the grid orders them.
    TCariTopluHareketSecenekleri s;
    s.Siralama.clear();
    EXPECT_FALSE(CariTopluHareketSQL(s, QStringLiteral("*"), baglam().tur, baglam().onEk)
                     .sql.contains(QStringLiteral("Order"), Qt::CaseInsensitive));
    // Without ORDER BY the engine may return the rows in any order, so both lists are sorted
    // before they are compared.
    QStringList sirasiz = liste(s), beklenen = hepsi;
    sirasiz.sort();
    beklenen.sort();
    EXPECT_EQ(sirasiz, beklenen);
}

// Needs no database, since only the statement text and its parameter are examined.
TEST(CariTopluHareketSQLTest, TypedTextIsBoundOnEveryKind)
{
    TCariTopluHareketSecenekleri s;
    // Placed straight into the statement, the quote in this text would end the literal and the
    // rest would become part of the condition.
    s.Aciklama = QStringLiteral("x' OR 1=1 --");
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        const vn::db::Query q = CariTopluHareketSQL(s, QStringLiteral("CariID"), tur, QStringLiteral("Kx_1_1_"));
        EXPECT_FALSE(q.sql.contains(QStringLiteral("OR 1=1"))) << tur;
        // The text reaches the parameter unchanged, quote included, with a % on both sides so it
        // matches anywhere in the description.
        EXPECT_EQ(q.param(QStringLiteral("Aciklama")).toString(), QStringLiteral("%x' OR 1=1 --%"));
        // The basic condition is the same text for the three kinds, and CariID>0 is there although
        // no account was chosen.
        EXPECT_TRUE(q.sql.contains(QStringLiteral("Where Silindi<>True and CariID>0 ")));
    }
}

TEST_P(CariTopluHareketTest, TheAccountSetComesFromThePicker)
{
    TFrmCariTopluHareket* f = pencere();
    ASSERT_TRUE(f);
    // An empty set: every account, never a row without one.
    QStringList cariler = sutun(*f->AdoHareketCH, QStringLiteral("CariID"));
    EXPECT_EQ(cariler.size(), 7);
    EXPECT_FALSE(cariler.contains(QStringLiteral("0")));
    EXPECT_TRUE(cariler.contains(QString::number(a)) && cariler.contains(QString::number(b)));

    // Added after the window has opened; the row shows up only once the list is filtered again.
    const int c = kart(QStringLiteral("CEYLAN ŞEKER"));
    satir(c, "c-borç", "2026-03-02 00:00:00", 70, 0, 0, 0);
    // Several checked cards at once, then one more chosen alone.
    vn::test::cariSeciciIsaretle({b, c}, c);
    // The picker's answer is prepared beforehand, because this click opens it and waits for the
    // choice.
    f->BTNCariEkleClick();
    EXPECT_EQ(CariSecimiIdleri(*f->EdtChKodu), (QList<int>{b, c}));
    // Ids and names sit in two parallel lists, so index 1 must be the same account in both.
    EXPECT_EQ(f->EdtChAdi->item(1)->text(), QStringLiteral("CEYLAN ŞEKER"));
    EXPECT_EQ(f->EdtChAdi->currentRow(), 1);
    // Selecting in the name list moves the id list too; if they drifted apart, the highlighted
    // name and id would belong to different accounts.
    f->EdtChAdi->setCurrentRow(0);
    EXPECT_EQ(f->EdtChKodu->currentRow(), 0);
    f->BTNFiltreleClick();
    // Rows of both chosen accounts merged by date: c-borç of 2 March falls between b-banka of
    // February and b-fatura of 10 March.
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), metinler({"b-eski", "b-banka", "c-borç", "b-fatura"}));
    // A picker closed without a choice must leave the set as it was, at two accounts.
    vn::test::cariSeciciKapat();
    f->BTNCariEkleClick();
    EXPECT_EQ(f->EdtChKodu->count(), 2);
    vn::test::cariSeciciSec(a);
    f->BTNCariEkleClick();
    EXPECT_EQ(CariSecimiIdleri(*f->EdtChKodu), (QList<int>{b, c, a}));
    EXPECT_EQ(f->EdtChAdi->currentItem()->text(), QStringLiteral("AKIN GIDA"));
    f->BTNCariTemizleClick();
    EXPECT_EQ(f->EdtChAdi->count(), 0);
    f->BTNFiltreleClick();
    // With the set empty the filter is off again: the seven rows of the ledger plus c-borç.
    EXPECT_EQ(f->AdoHareketCH->rowCount(), 8);

    // Payment way and a record-date range from the window.
    f->RGOdemeSekli->setItemIndex(1);
    f->CBFiltreKayitTarih->setChecked(true);
    f->EdtKayitBasla->setDate(QDate(2026, 3, 1));
    f->EdtKayitBitis->setDate(QDate(2026, 3, 9));
    f->BTNFiltreleClick();
    // Between 1 and 9 March lie five rows, but the deleted one, the one without an account and the
    // kind 150 row do not count.
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), metinler({"a-borç", "c-borç"}));
    f->close();
}

TEST_P(CariTopluHareketTest, ReadOnlyBlocksDeleteNotEditAndInvoicesGoToTheInvoiceDelete)
{
    TFrmCariTopluHareket* f = pencere();
    ASSERT_TRUE(f);
    QList<QList<int>> duzeltilen;
    // Stands in for the movement form and records what it is called with: the row, its account and
    // whether a new row is wanted.
    TFrmCariHareket::CariHareketGirForm = [&duzeltilen](int id, int cari, bool yeni) {
        duzeltilen << QList<int>{id, cari, yeni ? 1 : 0};
    };
    QList<int> faturaSilinen;
    Servis::fnkFaturaSil = [&faturaSilinen](int id) {
        faturaSilinen << id;
        return true;
    };
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("a-borç")));
    const int borc = f->AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger();

    // The window stays open across the change, so the refusal has to come from the check in the
    // handler.
    yetki(QStringLiteral("SALTOKUNUR"));
    f->BTNSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    EXPECT_EQ(deger(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {borc}).toInt(), 0);
    f->BTNDuzeltClick();
    // Editing still goes through under the read-only right; the trailing 0 says an existing row is
    // opened, not a new one.
    EXPECT_EQ(duzeltilen, (QList<QList<int>>{{borc, a, 0}}));
    // "Cari Bilgisi": the row's own card in the card editor.
    QString kartta;
    // Reads the name from the card editor while it is modal, then leaves with cancel so that the
    // card is not saved.
    ModalRunner::script(QStringLiteral("TFrmCariEkleDuzelt"), [&kartta](vn::ui::Form& w) {
        kartta = static_cast<TFrmCariEkleDuzelt&>(w).ADOCariKart->field(QStringLiteral("Unvan")).asString();
        return vn::ui::mrCancel;
    });
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("b-banka")));
    f->BTNCariBilgisiClick();
    // TearDown does not remove this script, and it refers to the local kartta.
    ModalRunner::removeScript(QStringLiteral("TFrmCariEkleDuzelt"));
    EXPECT_EQ(kartta, QStringLiteral("BERK ÇELİK LTD"));

    yetki(QStringLiteral("ACIK"));
    // The card step left the cursor on b-banka, so the row to delete is made current again.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), borc));
    // A refusal by the user must leave the flag at 0; the same click is repeated below with the
    // opposite answer.
    vn::test::dialogs().answerNo(QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
    f->BTNSilClick();
    EXPECT_EQ(deger(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {borc}).toInt(), 0);
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), borc));
    vn::test::dialogs().answerYes(QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
    f->BTNSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
    EXPECT_EQ(deger(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {borc}).toInt(), 1);
    // The flagged row is gone without another filter click, so the delete itself lists again.
    EXPECT_FALSE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), borc));

    // The invoice header goes to the invoice delete with its own id; a line
    // (shown with "Fatura Hareketlerini Göster") only reloads.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
    f->BTNSilClick();
    // The hook returns true but deletes nothing, so the header is still in the table and can serve
    // the next step.
    EXPECT_EQ(faturaSilinen, QList<int>{fatura});
    f->CBFaturaHareketleri->setChecked(true);
    f->BTNFiltreleClick();
    EXPECT_FALSE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("Aciklama"), QStringLiteral("b-satır 1")));
    // Deleting a single line would leave the header's 300 without its full set of lines; neither
    // the hook is called nor a row flagged, and both lines stay at Silindi=0.
    f->BTNSilClick();
    EXPECT_EQ(faturaSilinen, QList<int>{fatura});
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=0 AND FaturaID=?"), {fatura}).toInt(), 2);
    f->close();
}

TEST_P(CariTopluHareketTest, TheThreeListsPrintAsPdf)
{
    FrmYazdirDizayn->btnFr3Copy();
    TFrmCariTopluHareket* f = pencere();
    ASSERT_TRUE(f);
    // Grouped by account: the grid's own order goes to the report.
    f->cxHareket->setSort(QStringLiteral("HSB_Unvan"), Qt::AscendingOrder);
    // Indexed like Baskilar. Debit is 10 + 100 + 300 + 15 = 425 and credit 25 + 50 + 40 = 115, the
    // invoice counted once through its header.
    const char* const beklenen[3][2] = {
        {"CARİ HAREKET LİSTESİ", "Toplam (7 hareket) 425,00 115,00"},
        {"CARİ HAREKETLERİ (CARİ HESAPLARA GÖRE)", "Ara Toplam 115,00 90,00"},
        {"CARİ HAREKETLERİ (İŞLEM TÜRLERİNE GÖRE)", "Genel Toplam (7 hareket) 425,00 115,00"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(TFrmCariTopluHareket::Baskilar[i].sablon);
        const QString pdf = tempPath(QStringLiteral("Cari-CariTopluHareket%1.pdf").arg(i + 1));
        // The preview is modal, so the export happens inside the script; Yazdir returns once the
        // script has closed it, and the file can then be read.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->Yazdir(i);
        // Compares normalised text lines, so the column spacing of the PDF does not affect the
        // search.
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        EXPECT_TRUE(metin.contains(QString::fromUtf8(beklenen[i][0]))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QString::fromUtf8(beklenen[i][1]))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("BERK ÇELİK LTD"))) << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("carisiz")));
        if (isLocal()) {
            const QString ad = QStringLiteral("Cari-CariTopluHareket%1.pdf").arg(i + 1);
            // QFile::copy does not overwrite, so a file from an earlier run has to be removed
            // first.
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(pdf, vn::test::screenshotPath(ad));
        }
    }
    // One engine is enough for the picture, since both would write to the same file name.
    if (isLocal()) {
        f->resize(1200, 700);
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("toplu-cari-hareket.png"))));
    }
    f->close();
}

VN_DB_TEST_SUITE(CariTopluHareketTest);

}  // namespace
