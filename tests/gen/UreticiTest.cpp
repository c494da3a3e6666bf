// The generated company obeys the program's own rules, on each engine: every
// invoice line carries the line arithmetic's results and every header the
// sums of its lines (also as the invoice window's totals query reads them);
// the balances of accounts, cash boxes and banks and the stock on hand add
// up to what the rows were made to hold; no row points to a missing row;
// every kind of movement is there; the same seed gives the same rows; and
// the lists' statements read the movement ledger through its indexes.
#include "bench/gen/Sorgular.h"
#include "bench/gen/Uretici.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/TutarKurali.h"

#include "support/DbFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <set>

namespace {

using vn::gen::Secenekler;

// A set small enough to build anew for a test, with a fixed seed. The tests repeat these numbers
// as literals (60 accounts, 150 invoices, 450 lines), so a change here has to be carried over
// there. The till's 200 receipts and their 600 lines are counted in the first test but are not set
// here.
Secenekler kucuk()
{
    Secenekler s;
    s.cariSayisi = 60;
    s.hareketSayisi = 900;
    s.stokSayisi = 120;
    s.faturaSayisi = 150;
    s.faturaSatirSayisi = 450;
    s.yilSayisi = 3;
    s.tohum = 7;
    return s;
}

// The tolerance is relative to b, the expected value, but never below one millionth: 0.000001 for
// an expected 0.5, and 0.1 for an expected 100000. It absorbs the rounding noise of sums added up
// in a different order.
bool yakin(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// The fixture fills the test's own database with a generated company and reads it back in the
// program's base dialect, so one statement text serves both engines.
class UreticiTest : public vn::test::DbTest {
protected:
    // The ASSERT inside leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE; without that they would go on with a half-filled company and an
    // empty prefix.
    void uret(const Secenekler& s = kucuk())
    {
        // Kept as a member because the tests read its tally of expected balances long after the
        // run.
        m_uretici = std::make_unique<vn::gen::Uretici>(db(), s);
        QString hata;
        ASSERT_TRUE(m_uretici->calistir(&hata)) << hata.toStdString();
        p = m_uretici->onEk();
    }
    // Rows of a statement in the program's base dialect.
    QList<QVariantList> satirlar(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(sql, int(kind())), params);
        // A statement that fails is reported here and gives an empty list, so callers check the
        // size before they index into the rows.
        EXPECT_TRUE(q.isActive()) << sql.toStdString() << "\n" << db().lastError().toStdString();
        QList<QVariantList> l;
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            // Values are kept by position. The indexes used in the tests follow the order of the
            // Select list, and a column added in the middle shifts all those after it.
            l << r;
        }
        return l;
    }
    // For statements that give a single number, such as a count; the text goes through the same
    // dialect translation as in satirlar.
    qint64 sayi(const QString& sql) { return db().scalar(TFonkDB::MSSQLSorgu(sql, int(kind()))).toLongLong(); }

    std::unique_ptr<vn::gen::Uretici> m_uretici;
    // The prefix of the company's table names, empty until uret has succeeded.
    QString p;
};

TEST_P(UreticiTest, InvoiceLinesCarryTheLineArithmeticAndHeadersTheirSums)
{
    ASSERT_NO_FATAL_FAILURE(uret());
    const QString ch = p + QStringLiteral("CariHareket");

    // Each line: its stored amounts are the shared routine's results for its inputs.
    const auto lines = satirlar(
        QStringLiteral("Select Miktar, BFiyat, KdvDahil, KDVOran, IskOran1, IskOran2, IskOran3, IskOran4, IskOran5, "
                       "OTVOran, OIVOran, TevkifatPayOran, TevkifatPaydaOran, KesintiOran1, KesintiOran2, KesintiOran3, "
                       "KesintiOran4, KesintiOran5, smm_stopaj_oran, IslemKodu, Tutar, NetTutar, KDVTutar, TutarKDVDahil, "
                       "TutarKDVHaric, IskontoTutar, OTVTutar, TevkifatTutar, Borc, Alacak, CikanStokTutar, GirenStokTutar, "
                       "StokID From ") + ch + QStringLiteral(" Where HareketTurKodu=3 and FaturaID not in (Select "
                                                            "CariHareketID From ") +
        ch + QStringLiteral(" Where HareketTurAdi=\"P.SATIŞ\")"));
    // The till's lines are also of kind 3, so the query leaves out those whose header is a
    // "P.SATIŞ". What remains is exactly the number of invoice lines asked for.
    ASSERT_EQ(lines.size(), 450);
    for (const QVariantList& r : lines) {
        TStokSatirGirdi g;
        // The inputs are rebuilt from the stored row, columns 0 to 19; the amounts to compare with
        // start at column 20.
        g.Miktar = r[0].toDouble();
        g.BFiyat = r[1].toDouble();
        g.KdvDahil = r[2].toInt() != 0;
        g.KDVOran = r[3].toDouble();
        for (int i = 0; i < 5; ++i)
            g.IskOran[i] = r[4 + i].toDouble();
        g.OTVOran = r[9].toDouble();
        g.OIVOran = r[10].toDouble();
        g.TevkifatPayOran = r[11].toDouble();
        g.TevkifatPaydaOran = r[12].toDouble();
        for (int i = 0; i < 5; ++i)
            g.KesintiOran[i] = r[13 + i].toDouble();
        g.smm_stopaj_oran = r[18].toDouble();
        g.IslemKodu = r[19].toInt();
        // The line is worked out again from its stored inputs. The results are compared with
        // EXPECT_DOUBLE_EQ, which allows a difference of only a few last bits, so the generator
        // has to store what this routine returns, without rounding it on the way.
        const TStokSatirSonuc s = StokSatirHesapla(g, TStokSatirSecenek::OrtakHesap(false));
        // The results are optional values. One that was not worked out is expected in the row as
        // 0.
        const double net = s.HSBNetTutar.value_or(0);
        EXPECT_DOUBLE_EQ(r[20].toDouble(), net);
        EXPECT_DOUBLE_EQ(r[21].toDouble(), net);
        EXPECT_DOUBLE_EQ(r[22].toDouble(), s.HSBKdvTutar.value_or(0));
        EXPECT_DOUBLE_EQ(r[23].toDouble(), s.HSBKdvDahilFiyat.value_or(0));
        // The amount before VAT is not a result of its own but the difference of two: 118 with VAT
        // less 18 of VAT is stored as 100.
        EXPECT_DOUBLE_EQ(r[24].toDouble(), s.HSBKdvDahilFiyat.value_or(0) - s.HSBKdvTutar.value_or(0));
        EXPECT_DOUBLE_EQ(r[25].toDouble(), s.HSBIskontoTutar.value_or(0));
        EXPECT_DOUBLE_EQ(r[26].toDouble(), s.HSBOTVTutar.value_or(0));
        EXPECT_DOUBLE_EQ(r[27].toDouble(), s.HSBTevkifatTutar.value_or(0));
        // A sale is a debit and goes out of stock, a purchase the other way.
        const bool satis = g.IslemKodu == 0;
        // Columns 28 and 29 are Borc and Alacak, 30 and 31 the stock amounts going out and coming
        // in. A sale has its net in 28 and zeros in 29 and 31; a purchase has it in 29 and zeros
        // in 28 and 30.
        EXPECT_DOUBLE_EQ(r[satis ? 28 : 29].toDouble(), net);
        EXPECT_EQ(r[satis ? 29 : 28].toDouble(), 0.0);
        EXPECT_EQ(r[satis ? 31 : 30].toDouble(), 0.0);
    }

    // Each header: its totals are the sums of its lines, on the side of its direction.
    const auto headers = satirlar(
        QStringLiteral("Select H.CariHareketID, H.IslemKodu, H.Tutar, H.NetTutar, H.Borc, H.Alacak, H.TutarKDVHaric, "
                       "H.TutarKDVDahil, H.IskontoTutar, H.KDVTutar, Sum(L.Tutar), Sum(L.TutarKDVHaric), "
                       "Sum(L.TutarKDVDahil), Sum(L.IskontoTutar), Sum(L.KDVTutar), H.Silindi From ") +
        ch + QStringLiteral(" H, ") + ch +
        QStringLiteral(" L Where L.FaturaID=H.CariHareketID and H.HareketTurKodu=2 Group By H.CariHareketID, H.IslemKodu, "
                       "H.Tutar, H.NetTutar, H.Borc, H.Alacak, H.TutarKDVHaric, H.TutarKDVDahil, H.IskontoTutar, H.KDVTutar, H.Silindi")
            .replace(QStringLiteral(" Group By"), QStringLiteral(" and H.HareketTurAdi<>\"P.SATIŞ\" Group By")));
    // The replace in the query adds the condition that leaves out the till's receipts. The join
    // drops a header that has no line, so 150 rows mean that no invoice is empty.
    ASSERT_EQ(headers.size(), 150) << "every invoice has lines";

    // The till's receipts: the lines add up to the header, whose amount
    // before VAT is its net total, and one cash payment pays it all.
    const auto fisler = satirlar(
        QStringLiteral("Select H.CariHareketID, H.Tutar, H.TutarKDVHaric, (Select Sum(L.Tutar) From ") + ch +
        QStringLiteral(" L Where L.FaturaID=H.CariHareketID), (Select Sum(O.Tutar) From ") + ch +
        QStringLiteral(" O Where O.OdemeYapilanHareketID=H.CariHareketID), (Select Count(*) From ") + ch +
        QStringLiteral(" L Where L.FaturaID=H.CariHareketID) From ") + ch +
        QStringLiteral(" H Where H.HareketTurKodu=2 and H.HareketTurAdi=\"P.SATIŞ\""));
    // Lines and payments are summed in separate sub-selects. One join over both would repeat the
    // payment for each line: a receipt with three lines would seem to be paid three times.
    ASSERT_EQ(fisler.size(), 200);
    qint64 fisSatiri = 0;
    for (const QVariantList& r : fisler) {
        // Column 3 is the sum of the lines and column 4 the sum of the payments. A receipt with no
        // payment gives NULL there, which reads as 0 and fails against its total.
        EXPECT_TRUE(yakin(r[1].toDouble(), r[3].toDouble())) << "receipt " << r[0].toInt();
        EXPECT_TRUE(yakin(r[2].toDouble(), r[1].toDouble())) << "receipt " << r[0].toInt();
        EXPECT_TRUE(yakin(r[4].toDouble(), r[1].toDouble())) << "receipt " << r[0].toInt();
        fisSatiri += r[5].toLongLong();
    }
    // The lines are counted over all receipts together; a single receipt may have more or fewer
    // than three.
    EXPECT_EQ(fisSatiri, 600);
    for (const QVariantList& r : headers) {
        // The sum of the lines' Tutar, against which the header's two totals and its debit or
        // credit are held.
        const double nt = r[10].toDouble();
        EXPECT_TRUE(yakin(r[2].toDouble(), nt)) << "invoice " << r[0].toInt();
        EXPECT_TRUE(yakin(r[3].toDouble(), nt));
        // Direction 0 is a sale and has the total in Borc (column 4); otherwise it is in Alacak
        // (column 5). The other side is compared with exactly 0, since nothing is ever added to
        // it.
        EXPECT_TRUE(yakin(r[r[1].toInt() == 0 ? 4 : 5].toDouble(), nt));
        EXPECT_EQ(r[r[1].toInt() == 0 ? 5 : 4].toDouble(), 0.0);
        // Columns 6 to 9 are the header's amounts before VAT, with VAT, of discount and of VAT;
        // columns 11 to 14 are the sums of the lines in the same order, so the two runs can be
        // paired by offset.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(yakin(r[6 + i].toDouble(), r[11 + i].toDouble())) << "invoice " << r[0].toInt() << " sum " << i;
    }

    // The invoice window's own totals query gives the stored total (of a live invoice).
    for (int i = 0; i < headers.size(); i += 7) {
        // Every seventh invoice is tried, indexes 0 to 147, which makes 22 at most. Deleted ones
        // are passed over.
        if (headers[i][15].toInt() != 0)
            continue;
        const int id = headers[i][0].toInt();
        const TfonkStok::Sorgu q = TfonkStok::FtBakiyeSorgusu(int(kind()), p, id);
        QString sql = q.sql;
        // The statement names its parameter, while satirlar takes a plain list of values. Writing
        // the number in serves however many times the name occurs.
        sql.replace(QStringLiteral(":FaturaID"), QString::number(id));
        const auto t = satirlar(sql);
        ASSERT_EQ(t.size(), 1);
        // The net total is read by its position in the window's query, so a column added before it
        // there means a new index here.
        EXPECT_TRUE(yakin(t[0][16].toDouble(), headers[i][2].toDouble())) << "TT_NetTutar of " << id;
    }
}

TEST_P(UreticiTest, BalancesAddUpAndNoRowPointsToAMissingRow)
{
    // With dispatch notes: their lines move stock, invoiced or not, their headers no balance.
    // With orders and quotes: they move neither.
    Secenekler s = kucuk();
    // These kinds are not part of the small set, so they are asked for here, for the balance
    // checks and for the list of kinds near the end.
    s.irsaliyeSayisi = 20;
    s.irsaliyeSatirSayisi = 60;
    s.siparisSayisi = 12;
    s.siparisSatirSayisi = 40;
    ASSERT_NO_FATAL_FAILURE(uret(s));
    const QString ch = p + QStringLiteral("CariHareket");
    // A reference into the generator: it holds as long as uret is not called again in this test.
    const vn::gen::Beklenen& b = m_uretici->beklenen();

    // Accounts: the program's balance fragment (to the cent) against the
    // tally, every card.
    const auto bakiyeler =
        satirlar(QStringLiteral("Select CariID, ") + TFonkDB::SQLBakiyeKalanSorgu(p, int(kind())) +
                 QStringLiteral(" From ") + p + QStringLiteral("ChKart"));
    // The query starts from the cards and not from the ledger, so cards without movements are
    // included. They are missing from the tally, where value() then gives 0.
    ASSERT_EQ(bakiyeler.size(), 60);
    double toplam = 0;
    int hareketli = 0;
    for (const QVariantList& r : bakiyeler) {
        // The tally is exact while the program's fragment rounds, so the tally is rounded the same
        // way first: 100.004 is compared as 100.00.
        const double beklenen = KurusaYuvarla(b.cariBakiye.value(r[0].toInt()));
        EXPECT_TRUE(yakin(r[1].toDouble(), beklenen)) << "CariID " << r[0].toInt() << ": " << r[1].toDouble()
                                                      << " != " << beklenen;
        toplam += r[1].toDouble();
        hareketli += b.cariBakiye.contains(r[0].toInt());
    }
    // Guards against an empty success: if hardly any card had movements, the comparisons above
    // would only set 0 against 0.
    EXPECT_GT(hareketli, 40);
    // The same total straight from the ledger. Kind 3 is left out because the invoice header
    // already carries the sum of its lines, and kinds from 100 up because orders, quotes and
    // dispatch note headers change no balance. Rows without an account, such as transfers between
    // cash boxes, are left out too.
    const double defter = satirlar(QStringLiteral("Select Sum(Borc-Alacak) From ") + ch +
                                   QStringLiteral(" Where Silindi<>True and HareketTurKodu<>3 and HareketTurKodu<100 and CariID>0"))
                              .value(0)
                              .value(0)
                              .toDouble();
    // Each card's balance is its sum within half a cent.
    EXPECT_LE(std::fabs(toplam - defter), 0.005 * double(bakiyeler.size())) << toplam << " != " << defter;

    // Cash boxes and banks, and stock on hand.
    for (const QVariantList& r :
         satirlar(QStringLiteral("Select KasaBankaID, Sum(Alacak-Borc) From ") + ch +
                  QStringLiteral(" Where Silindi<>True and HareketTurKodu<100 and (OdemeKodu=1 or OdemeKodu=2) and "
                                 "KasaBankaID>0 Group By KasaBankaID")))
        EXPECT_TRUE(yakin(r[1].toDouble(), b.kasaBankaBakiye.value(r[0].toInt()))) << "KasaBankaID " << r[0].toInt();
    // The loop above takes Alacak less Borc, the reverse of the account sum: what is credited to
    // an account is money that came into the box or bank.
    EXPECT_EQ(b.kasaBankaBakiye.size(), 8) << "3 cash boxes and 5 banks move";
    // Quantities this time, not amounts. Lines of orders and quotes are of kind 201 and so stay
    // out of the stock.
    const auto stoklar = satirlar(QStringLiteral("Select StokID, Sum(GirenStokMik-CikanStokMik) From ") + ch +
                                  QStringLiteral(" Where Silindi<>True and (HareketTurKodu=1 or HareketTurKodu=3 or "
                                                 "HareketTurKodu=9) and StokID>0 Group By StokID"));
    // The loop below visits only the cards found in the ledger. The equal sizes make sure that no
    // card of the tally is missing there.
    EXPECT_EQ(stoklar.size(), b.stokKalan.size());
    for (const QVariantList& r : stoklar)
        EXPECT_TRUE(yakin(r[1].toDouble(), b.stokKalan.value(r[0].toInt()))) << "StokID " << r[0].toInt();

    // Links: every id a row holds names a row that exists (of the right kind).
    struct Bag {
        // The ledger column that holds the link.
        const char* kolon;
        // A sub-select of the ids the column may hold. It is narrowed by kind where needed, so a
        // payment that points to an existing row which is not an invoice fails as well.
        QString hedef;
    };
    // A column of the ledger that refers to another row belongs in this list; one that is not
    // named here is not checked.
    const Bag baglar[] = {
        {"CariID", QStringLiteral("Select CariID From ") + p + QStringLiteral("ChKart")},
        {"StokID", QStringLiteral("Select StokID From ") + p + QStringLiteral("StokKart")},
        {"KasaBankaID", QStringLiteral("Select KasaBankaID From ") + p + QStringLiteral("KasaBankaTanim")},
        {"DepoID", QStringLiteral("Select DepoID From ") + p + QStringLiteral("DepoTanim")},
        {"FaturaID", QStringLiteral("Select CariHareketID From ") + ch + QStringLiteral(" Where HareketTurKodu in (2, 200, 250)")},
        {"ReceteIDUretim", QStringLiteral("Select ReceteID From ") + p + QStringLiteral("UrunRecete Where AnaReceteID=0")},
        {"OdemeYapilanHareketID", QStringLiteral("Select CariHareketID From ") + ch + QStringLiteral(" Where HareketTurKodu=2")},
        {"iadeBagliFaturaID", QStringLiteral("Select CariHareketID From ") + ch + QStringLiteral(" Where HareketTurKodu=2")},
        {"CiroAnaHareketID", QStringLiteral("Select CariHareketID From ") + ch + QStringLiteral(" Where OdemeKodu=3")},
        {"CiroCariID", QStringLiteral("Select CariID From ") + p + QStringLiteral("ChKart")},
        {"IrsBaslikID", QStringLiteral("Select CariHareketID From ") + ch + QStringLiteral(" Where HareketTurKodu=300")},
        {"BagliFaturaID", QStringLiteral("Select CariHareketID From ") + ch + QStringLiteral(" Where HareketTurKodu=2")},
    };
    for (const Bag& bg : baglar) {
        const QString k = QString::fromLatin1(bg.kolon);
        // Only values above 0 are looked at, since 0 stands for no link: a transfer between cash
        // boxes has CariID 0. The count is of rows whose target is missing.
        EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" Where ") + k +
                       QStringLiteral(">0 and ") + k + QStringLiteral(" not in (") + bg.hedef + u')'),
                  0)
            << k.toStdString();
    }
    // Deleted cards have no movements: the program refuses to delete a card that has.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" Where CariID in (Select CariID From ") + p +
                   QStringLiteral("ChKart Where Silindi=True)")),
              0);
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" Where StokID in (Select StokID From ") + p +
                   QStringLiteral("StokKart Where Silindi=True)")),
              0);

    // Every kind of row the system writes is there.
    std::set<int> turler;
    for (const QVariantList& r : satirlar(QStringLiteral("Select Distinct HareketTurKodu From ") + ch))
        turler.insert(r[0].toInt());
    // The sets have to be equal, so a kind that is not expected fails the test just as a missing
    // one does.
    EXPECT_EQ(turler, (std::set<int>{0, 1, 2, 3, 4, 5, 9, 50, 200, 201, 250, 300}));
    // Cheques are the rows of kind 5, and their state is in OdemeKodu; each of the states 0 to 3
    // needs at least one.
    for (int durum = 0; durum <= 3; ++durum)
        EXPECT_GT(sayi(QStringLiteral("Select Count(*) From %1 Where HareketTurKodu=5 and OdemeKodu=%2").arg(ch).arg(durum)), 0)
            << "cheques in state " << durum;
    // A label for the message and a condition on the ledger. Each condition has to find at least
    // one row, which the loop further down checks.
    const std::pair<const char*, QString> varlar[] = {
        {"endorsement copies", QStringLiteral("CiroAnaHareketID>0 and CS_KimeAitKodu=1")},
        {"deleted rows", QStringLiteral("Silindi=True")},
        {"invoice payments", QStringLiteral("OdemeYapilanHareketID>0 and HareketTurKodu=0")},
        {"papers paying invoices", QStringLiteral("OdemeYapilanHareketID>0 and HareketTurKodu in (4, 5)")},
        {"returns", QStringLiteral("HareketTurKodu=2 and iadeFaturaDurumKodu=2")},
        {"retail receipts", QStringLiteral("HareketTurKodu=2 and HareketTurAdi=\"P.SATIŞ\" and EvrakNo=\"000001\"")},
        {"retail receipts paid", QStringLiteral("HareketTurKodu=0 and OdemeYapilanHareketID in (Select CariHareketID "
                                                "From ") + ch + QStringLiteral(" Where HareketTurAdi=\"P.SATIŞ\")")},
        {"warehouse transfers", QStringLiteral("HareketTurKodu=1 and CariID=0 and HareketTurAdi=\"TRANSFER\"")},
        {"cash and bank transfers", QStringLiteral("HareketTurKodu=0 and CariID=0 and KasaBankaID>0")},
        {"salary accruals", QStringLiteral("HareketTurKodu=50 and IslemKodu=1")},
        {"note instalments", QStringLiteral("HareketTurKodu=4 and TaksitTakipID>1")},
        {"opening balances", QStringLiteral("EvrakNo=\"DEVİR\"")},
        {"consumed production rows", QStringLiteral("HareketTurKodu=9 and IslemKodu=0")},
        {"produced rows", QStringLiteral("HareketTurKodu=9 and IslemKodu=1")},
    };
    // A recipe's lines name their header, and an order's rows their order.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From ") + p + QStringLiteral("UrunRecete L Where L.AnaReceteID>0 and "
                                                                             "not exists (Select 1 From ") +
                   p + QStringLiteral("UrunRecete H Where H.ReceteID=L.AnaReceteID and H.AnaReceteID=0)")),
              0);
    // Here the order is a production order: the rows of kind 9, consumed or produced, point
    // through FaturaID to a header of kind 250.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" R Where R.HareketTurKodu=9 and not exists "
                                                                                "(Select 1 From ") +
                   ch + QStringLiteral(" U Where U.CariHareketID=R.FaturaID and U.HareketTurKodu=250)")),
              0);
    for (const auto& [ad, kosul] : varlar)
        EXPECT_GT(sayi(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" Where ") + kosul), 0) << ad;
    // Each return names its invoice, which is marked as returned.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" R Where R.iadeFaturaDurumKodu=2 and not exists "
                                                                                "(Select 1 From ") +
                   ch + QStringLiteral(" F Where F.CariHareketID=R.iadeBagliFaturaID and F.iadeFaturaDurumKodu=1)")),
              0);
}

// Income and expense documents: headers of FaturaTurID 1 with their lines'
// sums (the full line form with the header's discount, the amount in words a
// blank), lines of FaturaTurID 2 on service cards, the account balances
// still as tallied.
TEST_P(UreticiTest, IncomeAndExpenseDocumentsCarryTheirLinesSums)
{
    // Income and expense documents are of kind 2 like invoices and are told apart by FaturaTurID.
    // They have a test of their own, so the fixed counts of the first test stay as they are.
    Secenekler s = kucuk();
    s.gelGidSayisi = 30;
    s.gelGidSatirSayisi = 70;
    ASSERT_NO_FATAL_FAILURE(uret(s));
    const QString ch = p + QStringLiteral("CariHareket");
    // The columns after the id in the Group By all belong to the header, so they do not split a
    // group: the result is one row for each document. Columns 7 to 11 are worked out over its
    // lines.
    const auto belgeler = satirlar(
        QStringLiteral("Select H.CariHareketID, H.IslemKodu, H.Tutar, H.Borc, H.Alacak, H.TutarKDVHaric, H.TutarYaziIle, "
                       "Sum(L.Tutar), Sum(L.TutarKDVHaric), Count(*), Min(L.FaturaTurID), Min(K.StokTurKodu) From ") +
        ch + QStringLiteral(" H, ") + ch + QStringLiteral(" L, ") + p +
        QStringLiteral("StokKart K Where L.FaturaID=H.CariHareketID and K.StokID=L.StokID and H.HareketTurKodu=2 and "
                       "H.FaturaTurID=1 Group By H.CariHareketID, H.IslemKodu, H.Tutar, H.Borc, H.Alacak, "
                       "H.TutarKDVHaric, H.TutarYaziIle"));
    // The join goes through the lines and their cards. A document without lines would be missing
    // here, and a line whose card does not exist would be missing from the count of 70 below.
    ASSERT_EQ(belgeler.size(), 30);
    int satir = 0;
    for (const QVariantList& r : belgeler) {
        EXPECT_TRUE(yakin(r[2].toDouble(), r[7].toDouble())) << r[0].toInt();
        // As with invoices, direction 0 has its total in Borc and the other direction in Alacak.
        EXPECT_TRUE(yakin(r[r[1].toInt() == 0 ? 3 : 4].toDouble(), r[7].toDouble())) << r[0].toInt();
        EXPECT_TRUE(yakin(r[5].toDouble(), r[8].toDouble())) << r[0].toInt();
        EXPECT_EQ(r[6].toString(), QStringLiteral(" "));
        EXPECT_EQ(r[10].toInt(), 2);
        EXPECT_EQ(r[11].toInt(), 1) << "service cards only";
        satir += r[9].toInt();
    }
    EXPECT_EQ(satir, 70);
    // The account balances are checked again with these documents in the ledger, so the generator
    // has to have tallied their headers too.
    const vn::gen::Beklenen& b = m_uretici->beklenen();
    for (const QVariantList& r :
         satirlar(QStringLiteral("Select CariID, ") + TFonkDB::SQLBakiyeKalanSorgu(p, int(kind())) +
                  QStringLiteral(" From ") + p + QStringLiteral("ChKart")))
        EXPECT_TRUE(yakin(r[1].toDouble(), KurusaYuvarla(b.cariBakiye.value(r[0].toInt())))) << r[0].toInt();
}

TEST_P(UreticiTest, TheSameSeedGivesTheSameRowsAndAFilledDatabaseIsRefused)
{
    // Fewer rows than usual, because this test fills two databases.
    Secenekler s = kucuk();
    s.faturaSayisi = 20;
    s.faturaSatirSayisi = 60;
    s.hareketSayisi = 200;
    ASSERT_NO_FATAL_FAILURE(uret(s));
    // A fingerprint of the ledger in one row: the count, sums of amounts and of ids, and the ends
    // of the numbers and dates. Two runs are compared by it and not row by row.
    const QString ozet = QStringLiteral("Select Count(*), Sum(Borc), Sum(Alacak), Sum(CariID), Sum(StokID), Max(EvrakNo), "
                                        "Min(Tarih), Max(Tarih) From ") +
                         p + QStringLiteral("CariHareket");
    // Read before the second run, and used twice: against the second database and, at the end,
    // against this one after the refused run.
    const auto ilk = satirlar(ozet);

    // Again, into a second database of the same engine.
    vn::gen::Hedef h;
    h.kind = kind();
    // Both a file and a database name are set, so the target is complete for either engine.
    h.dosya = tempPath(QStringLiteral("ikinci.data"));
    // The name is built from the test's own database, so the second company cannot land in the
    // first.
    h.veritabani = (params().database.isEmpty() ? QStringLiteral("vnt") : params().database) + QStringLiteral("_ikinci");
    QString hata;
    {
        // The block ends the query, the generator and this connection before the second database
        // is dropped below.
        auto c = vn::gen::bosHedef(h, &hata);
        ASSERT_TRUE(c) << hata.toStdString();
        vn::gen::Uretici u(*c, s);
        ASSERT_TRUE(u.calistir(&hata)) << hata.toStdString();
        // satirlar reads the fixture's own database, so the second one is queried here directly,
        // through the same translation.
        QSqlQuery q = c->query(TFonkDB::MSSQLSorgu(ozet, int(kind())));
        ASSERT_TRUE(q.next());
        // The values are compared as text, column by column, so a difference names the column it
        // is in.
        for (int i = 0; i < q.record().count(); ++i)
            EXPECT_EQ(q.value(i).toString(), ilk[0][i].toString()) << "column " << i;
    }
    // A database on the server would outlive the test, so it is dropped through a connection of
    // its own. The local engine's second database is a file under the test's temporary path.
    if (kind() == vn::db::Kind::MySql) {
        vn::db::ConnectionParams sp;
        ASSERT_TRUE(vn::gen::mariadbSunucusu(&sp));
        auto sunucu = vn::db::Connection::open(sp, &hata);
        ASSERT_TRUE(sunucu);
        sunucu->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + h.veritabani);
    }

    // A company that has movements is not filled a second time.
    vn::gen::Uretici yine(db(), s);
    // The refusal has to come before anything is written: the fingerprint is read once more below
    // and must equal the first one.
    EXPECT_FALSE(yine.calistir(&hata));
    EXPECT_TRUE(hata.contains(QStringLiteral("boş değil"))) << hata.toStdString();
    EXPECT_EQ(satirlar(ozet), ilk);
}

TEST_P(UreticiTest, ListStatementsReadTheLedgerThroughItsIndexes)
{
    ASSERT_NO_FATAL_FAILURE(uret());
    // The statements get the engine, the table prefix and the last day of the same option set the
    // company was made with.
    for (const vn::gen::ListeSorgusu& s : vn::gen::kontrolSorgulari(int(kind()), p, kucuk().sonGun)) {
        const vn::gen::Plan pl = vn::gen::plan(db(), s);
        // Checked before the scans: a statement that could not be planned has no scans to list
        // either and would otherwise pass.
        ASSERT_TRUE(pl.hata.isEmpty()) << s.ad.toStdString() << ": " << pl.hata.toStdString();
        // The list names the places where the plan reads the whole ledger. The full plan goes into
        // the message, since it shows which step lost its index.
        EXPECT_TRUE(pl.taramalar.isEmpty()) << s.ad.toStdString() << " scans the ledger:\n"
                                            << pl.satirlar.join(u'\n').toStdString();
        // And the statement runs.
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(s.sql, int(kind())), s.params);
        // Planning alone does not prove that the statement works with its real parameters, so it
        // is also run. Its rows are not looked at.
        EXPECT_TRUE(q.isActive()) << s.ad.toStdString() << ": " << db().lastError().toStdString();
    }
}

VN_DB_TEST_SUITE(UreticiTest);

}  // namespace
