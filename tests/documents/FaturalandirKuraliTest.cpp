// Orders and dispatch notes made invoices, and loaded into an invoice, on
// both engines from the context alone: the line choice, lines invoiced once,
// the new header's totals from its lines, the number drawn from the series
// once, the stock and the balance moved once, the refusals and a failure
// half way writing nothing, and the loading dialogs' candidates.
#include "documents/FaturalandirKurali.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "documents/SiparisBelge.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QSet>

namespace {

// Headers and lines of orders, notes and invoices all sit in this one table, so the raw SQL below
// tells them apart by HareketTurKodu and by the id columns that point a line at its header.
const QString kFlzHareket = QStringLiteral("Kx_1_1_CariHareket");

// Builds a user, a warehouse, two accounts and three stock cards for a test, then hands the rules
// a context. Tests write source documents with belge(), run a rule and read the table back with
// deger(), say(), stokMevcut() and bakiye(). Most checks compare against a value read before the
// step, because rows written earlier in the same test stay in the table.
class FaturalandirKuraliTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        // The base fixture has to finish first. If it skipped or failed there may be no database
        // to insert into, so the rest of the setup is left out.
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user's id is needed twice later: for the context, and as the owner of the restricted
        // right that saltOkunur() writes.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        kullanici = db().lastInsertId().toInt();
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cariA = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}});
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ LTD")}});
        for (int i = 0; i < 3; ++i)
            stok[i] = ekleSatir(QStringLiteral("Kx_1_1_StokKart"),
                                {{QStringLiteral("StokAdi"), QStringLiteral("Ürün %1").arg(i + 1)}});
        oturumuKaldir();
        // The context is built last because it takes the id of the user inserted above. Every rule
        // call in these tests receives this same context.
        b0 = baglam(kullanici);
    }
    void TearDown() override
    {
        // The rules report through their result and must not open a dialog. One that did would
        // fail the test here, with the dialog's text in the failure message.
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        SchemaDbTest::TearDown();
    }
    // Reads one column of one row by its id. The column name is pasted into the SQL text, so
    // callers pass literals; the id is bound.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QLatin1String(alan) + QStringLiteral(" From ") + kFlzHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // The condition goes into the SQL as it is. With "1=1" it counts the whole table, which the
    // tests use before and after a refused call to show that no row was added.
    int say(const QString& kosul)
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kFlzHareket + QStringLiteral(" Where ") + kosul).toInt();
    }
    // Stock on hand is incoming minus outgoing quantity over rows that are not deleted and have a
    // code below 100. Invoice and note lines (3) therefore count and order lines (201) do not.
    // With no matching row the sum is null, which reads as 0.
    double stokMevcut(int s)
    {
        return db().scalar(QStringLiteral("Select Sum(GirenStokMik-CikanStokMik) From ") + kFlzHareket +
                               QStringLiteral(" Where Silindi<>True and StokID=? and HareketTurKodu<100"),
                           {s})
            .toDouble();
    }
    // Debit minus credit of the account. The rows that count are chosen by the core's own
    // condition, so the test holds no second definition of a balance that could drift from the
    // program's.
    double bakiye(int cari)
    {
        return db().scalar(QStringLiteral("Select Sum(Borc-Alacak) From ") + kFlzHareket +
                               QStringLiteral(" Where CariID=? and ") + ekSQLCariBakiyeHareketleri(),
                           {cari})
            .toDouble();
    }
    // One line for belge(). The two flags have defaults, so {stok[0], 2, 20} is a line marked for
    // invoicing and not invoiced yet, and a fourth value of false unmarks it.
    struct Satir {
        int stok;
        double miktar, tutar;
        bool faturalanacak = true;
        bool faturalandi = false;
    };
    // A header of the kind (200 order, 300 note, 2 invoice) and its lines;
    // a line's side and stock column by direction; a note's lines move stock (code 3).
    int belge(int kod, int islem, int cari, const QList<Satir>& satirlar, int teklif = 0, bool faturalandi = false,
              QList<int>* satirIDler = nullptr)
    {
        // The header carries the sum of all lines, marked or not. Lines of 20, 30 and 50 give a
        // header of 100 even when the 50 is unmarked, which lets a test tell a copied total from a
        // recalculated one.
        double toplam = 0;
        for (const Satir& s : satirlar)
            toplam += s.tutar;
        const bool satis = islem == 0;
        // The number comes from a counter that grows with each document, K-1, K-2 and so on, so
        // two documents of one test never share a number by accident.
        const int id = ekleSatir(kFlzHareket, {{QStringLiteral("HareketTurKodu"), kod},
                                              {QStringLiteral("IslemKodu"), islem},
                                              {QStringLiteral("CariID"), cari},
                                              {QStringLiteral("DepoID"), depo},
                                              {QStringLiteral("EvrakNo"), QStringLiteral("K-%1").arg(++sira)},
                                              {QStringLiteral("ChUnvan"), QStringLiteral("ÇAĞLA TİCARET")},
                                              {QStringLiteral("Aciklama"), QStringLiteral("kaynak açıklama")},
                                              {QStringLiteral("Tarih"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                                              {QStringLiteral("TeklifDurumu"), teklif},
                                              {QStringLiteral("Faturalandi"), faturalandi},
                                              {QStringLiteral("Tutar"), toplam},
                                              {QStringLiteral("Borc"), satis ? toplam : 0.0},
                                              {QStringLiteral("Alacak"), satis ? 0.0 : toplam}});
        for (const Satir& s : satirlar) {
            // An order (200) gets lines of code 201 under FaturaID, an invoice (2) lines of code 3
            // under FaturaID, and a note (300) lines of code 3 under IrsBaslikID. A note's line is
            // thus written without an invoice id, which is what invoicing later fills in.
            const int satir = ekleSatir(
                kFlzHareket, {{QStringLiteral("HareketTurKodu"), kod == 200 ? 201 : 3},
                             {QString::fromLatin1(kod == 300 ? "IrsBaslikID" : "FaturaID"), id},
                             {QStringLiteral("IslemKodu"), islem},
                             {QStringLiteral("CariID"), cari},
                             {QStringLiteral("DepoID"), depo},
                             {QStringLiteral("StokID"), s.stok},
                             {QStringLiteral("Miktar"), s.miktar},
                             {QString::fromLatin1(satis ? "CikanStokMik" : "GirenStokMik"), s.miktar},
                             {QStringLiteral("Tutar"), s.tutar},
                             {QStringLiteral("NetTutar"), s.tutar},
                             {QStringLiteral("TutarKDVHaric"), s.tutar},
                             {QStringLiteral("TutarKDVDahil"), s.tutar},
                             {QString::fromLatin1(satis ? "Borc" : "Alacak"), s.tutar},
                             {QStringLiteral("Faturalanacak"), s.faturalanacak},
                             {QStringLiteral("Faturalandi"), s.faturalandi}});
            // Ids are added in the order of the given lines, so index 2 in the caller's list is
            // the third line passed in.
            if (satirIDler)
                *satirIDler << satir;
        }
        return id;
    }
    // The input of a user who accepts the proposal: the number and the proposed number are the
    // same. A test that plays a typed number changes EvrakNo afterwards. The date and description
    // differ from those belge() writes, so a copied line shows which side its values came from.
    TFaturalandirGirdi girdi(TFaturalandirKaynak k, int id, bool sadeceIsaretli, const QString& no)
    {
        TFaturalandirGirdi g;
        g.Kaynak = k;
        g.KaynakID = id;
        g.SadeceIsaretli = sadeceIsaretli;
        g.Tarih = QDateTime(QDate(2026, 4, 15), QTime(0, 0));
        g.EvrakNo = no;
        g.OnerilenNo = no;
        g.Aciklama = QStringLiteral("Fatura Açıklaması");
        return g;
    }
    // Asks for the next number without drawing it, so repeated calls give the same answer until an
    // invoice uses it up. The tests compare two calls to see whether the counter moved.
    QString oneri(int islem) { return TNumaralama::KodVer(b0, FaturalandirNumaraSerisi(islem), false).deger; }
    // Runs the loading dialog's query and returns the ids in the order of the query. With durum
    // left at -1 the invoicing state does not narrow the list.
    QList<int> adaylar(TFaturalandirKaynak k, int cari, int islem, int durum = -1)
    {
        vn::db::Dataset ds;
        ds.setConnection(&db());
        ds.setQuery(YukleAdaySorgusu(b0.onEk, b0.tur, k, cari, islem, durum));
        EXPECT_TRUE(TFonkDB::Ac(b0, ds));
        QList<int> l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field(QStringLiteral("CariHareketID")).asInteger();
        return l;
    }
    // The right stays restricted until its row is deleted, so a caller either removes it again or
    // makes this its last step.
    void saltOkunur()
    {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                             "VALUES ('ScrYetkiFaturalar', 'SALTOKUNUR', ?, 'ScrYetkiFaturalar')"),
                              {kullanici}));
    }
    int kullanici = 0, depo = 0, cariA = 0, cariB = 0, sira = 0;
    int stok[3] = {};
    TBaglam b0;
};

// A 3-line order, the third line unmarked: the marked lines first, then
// what is left, then nothing; in both directions.
TEST_P(FaturalandirKuraliTest, OrderIsInvoicedLineByLineOnce)
{
    // Both directions go through the same steps; just the number series, the balance column and
    // the sign of the stock movement change. A sale takes stock out (-1), a purchase brings it in
    // (1).
    const struct {
        int islem;
        const char* seri;
        const char* yan;
        double stokYonu;
    } durumlar[] = {{0, "SatisFaturaNo", "Borc", -1}, {1, "AlisFaturaNo", "Alacak", 1}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.seri);
        // The second direction runs on the rows the first one left behind, so stock and balance
        // are checked as differences from these values and not as absolute amounts.
        const double stok0 = stokMevcut(stok[0]), stok2 = stokMevcut(stok[2]), bakiye0 = bakiye(cariA);
        QList<int> satirlar;
        // The lines are worth 20, 30 and 50, and the 50 is unmarked. Both invoices made below come
        // to 50, so they are told apart by their lines and not by their totals.
        const int siparis = belge(200, d.islem, cariA, {{stok[0], 2, 20}, {stok[1], 1, 30}, {stok[2], 5, 50, false}},
                                  0, false, &satirlar);
        // Order lines move nothing.
        EXPECT_DOUBLE_EQ(stokMevcut(stok[0]), stok0);
        const QString no = oneri(d.islem);
        const TDegerSonuc<int> f1 = Faturalandir(b0, girdi(TFaturalandirKaynak::Siparis, siparis, true, no));
        ASSERT_TRUE(f1) << f1.mesaj.toStdString();
        // The proposed number, drawn once: the next proposal is another.
        EXPECT_EQ(deger(f1.deger, "EvrakNo").toString(), no);
        // The direction's own series must have a counter row after the draw; a number taken from
        // the other direction's series would not leave this one.
        EXPECT_EQ(db().scalar(QStringLiteral("Select KodAdi From Kx_1_1_Kodlar Where KodAdi=?"),
                              {QString::fromLatin1(d.seri)})
                      .toString(),
                  QString::fromLatin1(d.seri));
        EXPECT_NE(oneri(d.islem), no);
        EXPECT_EQ(deger(f1.deger, "HareketTurKodu").toInt(), 2);
        EXPECT_EQ(deger(f1.deger, "HareketTurAdi").toString(), QStringLiteral("FATURA"));
        EXPECT_EQ(deger(f1.deger, "IslemKodu").toInt(), d.islem);
        EXPECT_EQ(deger(f1.deger, "CariID").toInt(), cariA);
        EXPECT_EQ(deger(f1.deger, "IrsBaslikID").toInt(), 0);
        EXPECT_EQ(deger(f1.deger, "Aciklama").toString(), QStringLiteral("Fatura Açıklaması"));
        // The header is what its lines add up to, not the whole order's 100.
        EXPECT_DOUBLE_EQ(deger(f1.deger, "Tutar").toDouble(), 50);
        EXPECT_DOUBLE_EQ(deger(f1.deger, d.yan).toDouble(), 50);
        // Live lines of the new invoice. The order's own lines keep code 201 and their own header
        // id, so they cannot slip into this count.
        const QString kopya = QStringLiteral("FaturaID=%1 and HareketTurKodu=3 and Silindi=False").arg(f1.deger);
        EXPECT_EQ(say(kopya), 2);
        // The copies carry the invoice's number, date and description, not those of the order. The
        // date is tested as a half-open day, so a time part would not upset it.
        EXPECT_EQ(say(kopya + QStringLiteral(" and Aciklama='Fatura Açıklaması' and EvrakNo='") + no +
                      QStringLiteral("' and Tarih>='2026-04-15' and Tarih<'2026-04-16'")),
                  2);
        // The marked lines are flagged, the unmarked one waits.
        EXPECT_TRUE(deger(satirlar[0], "Faturalandi").toBool());
        EXPECT_FALSE(deger(satirlar[0], "Faturalanacak").toBool());
        EXPECT_FALSE(deger(satirlar[2], "Faturalandi").toBool());
        EXPECT_EQ(deger(siparis, "BagliFaturaID").toInt(), f1.deger);
        EXPECT_TRUE(deger(siparis, "Faturalandi").toBool());
        // The state code is 2 while a line still waits and becomes 1 further down, once the last
        // line has been invoiced.
        EXPECT_EQ(deger(siparis, "FtLanmaDurumKodu").toInt(), 2);
        // Two pieces of the first card moved once: 2 less on a sale, 2 more on a purchase. The
        // third card stays put because its line was not taken.
        EXPECT_DOUBLE_EQ(stokMevcut(stok[0]), stok0 + d.stokYonu * 2);
        EXPECT_DOUBLE_EQ(stokMevcut(stok[2]), stok2);
        // The balance moves by 50 in all. If both the header and its lines counted, the difference
        // would be 100.
        EXPECT_DOUBLE_EQ(bakiye(cariA), bakiye0 + (d.islem == 0 ? 50 : -50));

        // Again with every line: only the third goes.
        // A typed number is kept, the counter left.
        const QString oneri2 = oneri(d.islem);
        // With the marked-only choice off, the unmarked third line is open too. The first two must
        // not come again, although they belong to the same order.
        TFaturalandirGirdi g2 = girdi(TFaturalandirKaynak::Siparis, siparis, false, oneri2);
        g2.EvrakNo = QStringLiteral("EL-%1").arg(d.islem);
        const TDegerSonuc<int> f2 = Faturalandir(b0, g2);
        ASSERT_TRUE(f2) << f2.mesaj.toStdString();
        EXPECT_EQ(deger(f2.deger, "EvrakNo").toString(), QStringLiteral("EL-%1").arg(d.islem));
        // The invoice took the typed number, so the proposal is still the one read before it.
        // Drawing here would leave a gap in the series.
        EXPECT_EQ(oneri(d.islem), oneri2);
        EXPECT_EQ(say(QStringLiteral("FaturaID=%1 and StokID=%2").arg(f2.deger).arg(stok[2])), 1);
        // Counting all rows under the invoice, after counting those of the third card, shows that
        // no already invoiced line came along.
        EXPECT_EQ(say(QStringLiteral("FaturaID=%1").arg(f2.deger)), 1);
        EXPECT_DOUBLE_EQ(deger(f2.deger, "Tutar").toDouble(), 50);
        EXPECT_DOUBLE_EQ(stokMevcut(stok[0]), stok0 + d.stokYonu * 2);
        EXPECT_DOUBLE_EQ(stokMevcut(stok[2]), stok2 + d.stokYonu * 5);
        EXPECT_EQ(deger(siparis, "FtLanmaDurumKodu").toInt(), 1);
        // The order window's write-back agrees.
        {
            // Opening and closing the order writes its invoicing state again by the window's own
            // path. The block ends the document's life before the state is read back.
            TSiparisBelge b;
            ASSERT_EQ(b.Ac(b0, siparis, 0, d.islem, SIYDuzelt).deger, TBelge::TAcilis::Acik);
            EXPECT_TRUE(b.Kapat());
        }
        EXPECT_EQ(deger(siparis, "FtLanmaDurumKodu").toInt(), 1);

        // Nothing is left: refused, nothing written.
        const int once = say(QStringLiteral("1=1"));
        const TDegerSonuc<int> f3 = Faturalandir(b0, girdi(TFaturalandirKaynak::Siparis, siparis, false, oneri(d.islem)));
        EXPECT_FALSE(f3);
        EXPECT_EQ(f3.mesaj, kAktarilacakHareketYok);
        EXPECT_EQ(say(QStringLiteral("1=1")), once);
        // The refused third attempt left the balance at the two invoices together: 50 + 50 = 100,
        // as debit on a sale and as credit on a purchase.
        EXPECT_DOUBLE_EQ(bakiye(cariA), bakiye0 + (d.islem == 0 ? 100 : -100));
    }
}

// A dispatch note's rows go into the invoice as they are: the stock stays,
// the balance moves by the note's total, the number by direction.
TEST_P(FaturalandirKuraliTest, NoteLinesArePointedAtTheInvoice)
{
    for (int islem : {0, 1}) {
        SCOPED_TRACE(islem);
        QList<int> satirlar;
        const int irs = belge(300, islem, cariA, {{stok[0], 2, 20}, {stok[1], 1, 30}, {stok[2], 4, 40}}, 0, false,
                              &satirlar);
        // Read after the note is written, since its lines have already moved the stock. From here
        // on the stock must not change, while the balance still has to move.
        const double stok0 = stokMevcut(stok[0]), bakiye0 = bakiye(cariA);
        const int satirSayisi = say(QStringLiteral("1=1"));
        const QString no = oneri(islem);
        const TDegerSonuc<int> f = Faturalandir(b0, girdi(TFaturalandirKaynak::Irsaliye, irs, true, no));
        ASSERT_TRUE(f) << f.mesaj.toStdString();
        EXPECT_EQ(deger(f.deger, "EvrakNo").toString(), no);
        EXPECT_NE(oneri(islem), no);
        // One row more (the header); the same three rows are its lines.
        EXPECT_EQ(say(QStringLiteral("1=1")), satirSayisi + 1);
        // The three lines are found under the invoice although one row was added in total, so they
        // were pointed at it and not copied. A copy would count the goods twice in the stock.
        EXPECT_EQ(say(QStringLiteral("FaturaID=%1").arg(f.deger)), 3);
        for (int s : satirlar) {
            EXPECT_EQ(deger(s, "FaturaID").toInt(), f.deger);
            EXPECT_TRUE(deger(s, "Faturalandi").toBool());
            // A line keeps its note's id beside the new invoice id, so it belongs to both
            // documents at once.
            EXPECT_EQ(deger(s, "IrsBaslikID").toInt(), irs);
        }
        EXPECT_EQ(deger(irs, "BagliFaturaID").toInt(), f.deger);
        EXPECT_TRUE(deger(irs, "Faturalandi").toBool());
        EXPECT_DOUBLE_EQ(stokMevcut(stok[0]), stok0);
        // 20 + 30 + 40 = 90, taken from the note's own lines; the balance below moves by the same
        // amount.
        EXPECT_DOUBLE_EQ(deger(f.deger, "Tutar").toDouble(), 90);
        EXPECT_DOUBLE_EQ(bakiye(cariA), bakiye0 + (islem == 0 ? 90 : -90));
        // An invoiced note has nothing left to invoice.
        const TDegerSonuc<int> yine = Faturalandir(b0, girdi(TFaturalandirKaynak::Irsaliye, irs, false, oneri(islem)));
        EXPECT_EQ(yine.mesaj, kAktarilacakHareketYok);
    }
}

// Refusals and a failure half way leave the order, the counter and the
// ledger as they were.
TEST_P(FaturalandirKuraliTest, RefusalsAndFailuresWriteNothing)
{
    // The text the trigger raises and the text the rule's message must then contain.
    const QString bozuk = QStringLiteral("bozuk");
    // A live sales invoice of another account with the number.
    const QString mevcutNo = deger(belge(2, 0, cariB, {{stok[0], 1, 10}}), "EvrakNo").toString();
    // One row per refusal. An empty number means the proposal is used, and "*" stands for the
    // number of the live invoice written above. The last column is the text expected in the
    // message.
    const struct {
        const char* durum;
        bool sadeceIsaretli;
        bool hicIsaretYok;
        const char* no;  // empty: the proposal
        bool yetkisiz;
        bool tetik;
        QString mesaj;
    } durumlar[] = {
        {"second choice, nothing marked", true, true, "", false, false, kAktarilacakHareketYok},
        {"sales number of a live invoice", false, false, "*", false, false, mevcutNo + QStringLiteral(" nolu Fatura Zaten Mevcut")},
        {"read-only right", false, false, "", true, false, kFaturaEklemeYetkisiYok},
        {"failure after the copies", false, false, "", false, true, bozuk},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        QList<int> satirlar;
        // Each case gets its own order, so no case depends on what the one before did to its
        // source. With hicIsaretYok both lines are unmarked, and a marked-only run then finds
        // nothing.
        const int siparis = belge(200, 0, cariA, {{stok[0], 2, 20, !d.hicIsaretYok}, {stok[1], 1, 30, !d.hicIsaretYok}},
                                  0, false, &satirlar);
        if (d.yetkisiz)
            saltOkunur();
        if (d.tetik) {
            // The trigger stops the update that flags an order line as invoiced, at which point
            // earlier writes of the same run have to be undone. The engines need different
            // wording: WHEN with RAISE(ABORT) on the local one, IF with SIGNAL on the other.
            const QString tetik =
                isLocal() ? QStringLiteral("CREATE TRIGGER fl_bozuk BEFORE UPDATE ON ") + kFlzHareket +
                                QStringLiteral(" WHEN NEW.HareketTurKodu = 201 AND NEW.Faturalandi = 1 BEGIN "
                                               "SELECT RAISE(ABORT, 'bozuk'); END")
                          : QStringLiteral("CREATE TRIGGER fl_bozuk BEFORE UPDATE ON ") + kFlzHareket +
                                QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 201 AND NEW.Faturalandi = 1 THEN "
                                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bozuk'; END IF");
            ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
        }
        // Counted after the order and the trigger are in place, so the comparison below sees the
        // writes of the rule alone.
        const int once = say(QStringLiteral("1=1"));
        const QString no = oneri(0);
        TFaturalandirGirdi g = girdi(TFaturalandirKaynak::Siparis, siparis, d.sadeceIsaretli, no);
        if (QLatin1String(d.no) == QLatin1String("*"))
            g.EvrakNo = mevcutNo;
        const TDegerSonuc<int> f = Faturalandir(b0, g);
        EXPECT_FALSE(f);
        // The message is searched and not compared whole, because a database error may come
        // wrapped in other words.
        EXPECT_TRUE(f.mesaj.contains(d.mesaj)) << f.mesaj.toStdString();
        EXPECT_EQ(say(QStringLiteral("1=1")), once);
        // The counter must be back where it was. If a failed run kept its draw, the next invoice
        // would skip a number.
        EXPECT_EQ(oneri(0), no);
        EXPECT_FALSE(deger(siparis, "Faturalandi").toBool());
        EXPECT_EQ(deger(siparis, "BagliFaturaID").toInt(), 0);
        EXPECT_FALSE(deger(satirlar[0], "Faturalandi").toBool());
        if (d.tetik) {
            // The trigger has to go before the invoice at the end of this test, which flags an
            // order line itself and would be stopped by it.
            ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER fl_bozuk")));
        }
        if (d.yetkisiz) {
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM UserYetki")));
        }
    }
    // A proposal another user took meanwhile: the next free number.
    const int siparis = belge(200, 0, cariA, {{stok[0], 1, 10}});
    const QString no = oneri(0);
    // Passing true draws the number, as another user's invoice would. The proposal held in "no" is
    // now out of date.
    EXPECT_EQ(TNumaralama::KodVer(b0, FaturalandirNumaraSerisi(0), true).deger, no);
    const QString sonraki = oneri(0);
    // The number still equals the proposal in the input, so it counts as accepted and not as
    // typed. That is why the rule may replace it with the next free one, where a typed number is
    // kept.
    const TDegerSonuc<int> f = Faturalandir(b0, girdi(TFaturalandirKaynak::Siparis, siparis, false, no));
    ASSERT_TRUE(f) << f.mesaj.toStdString();
    EXPECT_EQ(deger(f.deger, "EvrakNo").toString(), sonraki);
    EXPECT_NE(oneri(0), sonraki);
}

// A sales invoice of A is offered A's sales orders (no quote) and A's
// outgoing notes not invoiced; nothing of B, nothing bought.
TEST_P(FaturalandirKuraliTest, LoadingOffersOnlyTheHostsCandidates)
{
    const int siparis = belge(200, 0, cariA, {{stok[0], 1, 10}});
    // Quote state 2 is still offered as an order; state 1 on the next line is not.
    const int donmus = belge(200, 0, cariA, {{stok[0], 1, 10}}, 2);
    belge(200, 0, cariA, {{stok[0], 1, 10}}, 1);   // a quote
    belge(200, 1, cariA, {{stok[0], 1, 10}});      // a given order
    belge(200, 0, cariB, {{stok[0], 1, 10}});      // another account's
    const int irs = belge(300, 0, cariA, {{stok[0], 1, 10}});
    belge(300, 0, cariA, {{stok[0], 1, 10}}, 0, true);  // invoiced
    belge(300, 1, cariA, {{stok[0], 1, 10}});           // incoming
    // The lists are compared with their order, so the query must also return the two orders in the
    // sequence they were written.
    EXPECT_EQ(adaylar(TFaturalandirKaynak::Siparis, cariA, 0), (QList<int>{siparis, donmus}));
    EXPECT_EQ(adaylar(TFaturalandirKaynak::Irsaliye, cariA, 0), (QList<int>{irs}));
    // The invoicing-state filter.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kFlzHareket + QStringLiteral(" Set FtLanmaDurumKodu=2 Where CariHareketID=?"), {donmus}));
    EXPECT_EQ(adaylar(TFaturalandirKaynak::Siparis, cariA, 0, 2), (QList<int>{donmus}));
    // The first order's state was never set by this test, and it answers to the filter value 0.
    EXPECT_EQ(adaylar(TFaturalandirKaynak::Siparis, cariA, 0, 0), (QList<int>{siparis}));
    EXPECT_TRUE(adaylar(TFaturalandirKaynak::Siparis, cariA, 0, 1).isEmpty());
}

// An order's open lines are copied into the host once; a note's rows join
// it with their ids; the host's totals follow; others' documents and a
// read-only user are refused.
TEST_P(FaturalandirKuraliTest, LoadingCopiesOpenLinesOnce)
{
    // The host starts with a line of its own worth 5, so the totals below must include what was
    // there before and not just what was loaded.
    const int fatura = belge(2, 0, cariA, {{stok[0], 1, 5}});
    QList<int> siparisSatirlari, irsSatirlari;
    // The second line is written as already invoiced, so loading must pass it over: one line comes
    // in, not two.
    const int siparis = belge(200, 0, cariA, {{stok[0], 2, 20}, {stok[1], 1, 30, true, true}}, 0, false,
                              &siparisSatirlari);
    const int irs = belge(300, 0, cariA, {{stok[1], 3, 40}, {stok[2], 1, 15}}, 0, false, &irsSatirlari);
    const int baskasi = belge(300, 0, cariB, {{stok[2], 1, 15}});
    // Taken after all documents exist, because the note lines have moved stock by now.
    const double stok0 = stokMevcut(stok[0]), stok1 = stokMevcut(stok[1]);

    EXPECT_TRUE(FaturayaYukle(b0, TFaturalandirKaynak::Siparis, fatura, siparis));
    // Only the line not invoiced before, with the order's date and description.
    EXPECT_EQ(say(QStringLiteral("FaturaID=%1").arg(fatura)), 2);
    EXPECT_EQ(say(QStringLiteral("FaturaID=%1 and StokID=%2 and HareketTurKodu=3 and Aciklama='kaynak açıklama' and "
                                 "Tarih>='2026-03-02' and Tarih<'2026-03-03'")
                      .arg(fatura)
                      .arg(stok[0])),
              1);
    // The copied order line takes two pieces out, since an order had moved nothing. The other card
    // does not move, as its line was left behind.
    EXPECT_DOUBLE_EQ(stokMevcut(stok[0]), stok0 - 2);
    EXPECT_DOUBLE_EQ(stokMevcut(stok[1]), stok1);
    EXPECT_TRUE(deger(siparisSatirlari[0], "Faturalandi").toBool());
    EXPECT_EQ(deger(siparis, "FtLanmaDurumKodu").toInt(), 1);
    // The host's own 5 plus the loaded 20. The skipped line's 30 must not appear.
    EXPECT_DOUBLE_EQ(deger(fatura, "Tutar").toDouble(), 25);
    EXPECT_DOUBLE_EQ(deger(fatura, "Borc").toDouble(), 25);
    // Again: nothing left.
    EXPECT_EQ(FaturayaYukle(b0, TFaturalandirKaynak::Siparis, fatura, siparis).mesaj, kAktarilacakHareketYok);
    EXPECT_EQ(say(QStringLiteral("FaturaID=%1").arg(fatura)), 2);

    EXPECT_TRUE(FaturayaYukle(b0, TFaturalandirKaynak::Irsaliye, fatura, irs));
    for (int s : irsSatirlari) {
        EXPECT_EQ(deger(s, "FaturaID").toInt(), fatura);
        EXPECT_TRUE(deger(s, "Faturalandi").toBool());
    }
    EXPECT_EQ(deger(irs, "BagliFaturaID").toInt(), fatura);
    EXPECT_TRUE(deger(irs, "Faturalandi").toBool());
    // The note's goods had left the stock with the note itself, so joining the invoice moves
    // nothing more.
    EXPECT_DOUBLE_EQ(stokMevcut(stok[1]), stok1);
    // 25 from before plus the note's 40 and 15 gives 80.
    EXPECT_DOUBLE_EQ(deger(fatura, "Tutar").toDouble(), 80);
    EXPECT_EQ(FaturayaYukle(b0, TFaturalandirKaynak::Irsaliye, fatura, irs).mesaj, kAktarilacakHareketYok);
    // Another account's note is no candidate of this invoice.
    EXPECT_EQ(FaturayaYukle(b0, TFaturalandirKaynak::Irsaliye, fatura, baskasi).mesaj, kAktarilacakHareketYok);
    EXPECT_EQ(deger(baskasi, "Faturalandi").toBool(), false);

    const int yeni = belge(200, 0, cariA, {{stok[0], 1, 10}});
    // Restricted last, as the loads above need the right to add invoices.
    saltOkunur();
    EXPECT_EQ(FaturayaYukle(b0, TFaturalandirKaynak::Siparis, fatura, yeni).mesaj, kFaturaEklemeYetkisiYok);
    // One line of the host's own, one from the order and two from the note; the refused load added
    // none.
    EXPECT_EQ(say(QStringLiteral("FaturaID=%1").arg(fatura)), 4);
}

}  // namespace

// TEST_P bodies do not run on their own; this line gives the fixture the engines to run on.
VN_DB_TEST_SUITE(FaturalandirKuraliTest);
