// Collecting and paying papers and the lists of papers by payment state,
// on both engines: a paper through a bank and back into portfolio, the
// copy of an endorsed paper (a cheque's refused, a note's paid and kept
// through its note's saves), the lists' filters, and the windows' wiring.
#include "KasaBankaFixture.h"

#include "cashbank/CekSenetListeKurali.h"
#include "cashbank/CekSenetOdemeKurali.h"
#include "cashbank/KasaBanka.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <tuple>

namespace cek_senet_tahsil {
namespace {

// Stands in for today. The default record range made from it is May 2024, so the dates given to
// the papers below are chosen around that month.
const QDate kGun(2024, 5, 15);
const TEvrakTuru kTurler[] = {ETCek, ETSenet};

std::string tx(const QString& s) { return s.toStdString(); }

// Holds three accounts, a cash box, a bank and an open-account place, plus helpers that read
// balances and columns straight from the database. Assertions therefore look at what was stored
// and not at the row object in memory.
class CekSenetTahsilTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, since the inserts below need its database and session.
        // If it skipped or failed, going on would only add misleading errors.
        KasaBankaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The names carry Turkish capitals on purpose: a later test compares them after a trip
        // through the database, so a lost letter would show.
        musteri = kart(QStringLiteral("ÇAĞLAR GIDA"));
        tedarikci = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
        diger = kart(QStringLiteral("ÖZGÜR İNŞAAT"));
        acik = yer(QStringLiteral("AÇIK HESAP"), 0);
        merkez = kasa(QStringLiteral("MERKEZ KASA"));
        ziraat = banka(QStringLiteral("ZİRAAT ÖDEME"));
    }

    QString onEk() const { return Oturum().TabloOnEki; }
    int vt() const { return Oturum().VeriTabaniTuru; }

    // Account balance as the program's own SQL fragment works it out. A received paper lowers it
    // and a given one raises it: papers of 1000.10 and 250.25 taken from the customer give
    // -1250.35. Without a row the expectation fails and the value read is 0.
    double bakiye(int cari)
    {
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(QStringLiteral("Select ") + ekSQLCariBakiye(onEk(), vt()) +
                                                         QStringLiteral(" From ") + onEk() +
                                                         QStringLiteral("ChKart Where CariID=?"),
                                                     vt()),
                                 {cari});
        EXPECT_TRUE(q.next()) << db().lastError().toStdString();
        return q.value(QStringLiteral("TTBakiye")).toDouble();
    }
    // What is left in a cash box or bank according to the program's own calculation, read from
    // KalanTutar. Papers still in portfolio do not show here; only a collected or paid one moves
    // it.
    double yerde(int tur, int id)
    {
        vn::db::Dataset b;
        EXPECT_TRUE(fnkHesaplaKasaBakiye(baglam(), b, tur, id, false, {}, {}));
        return b.field(QStringLiteral("KalanTutar")).asFloat();
    }
    // Counts the whole ledger table without a filter, so a row merely flagged as deleted would
    // still be counted.
    int satirSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }
    // Reads one stored column of one row. The column name goes into the text because a name cannot
    // be bound; the id is bound. The QVariant is returned as it is so that callers can tell NULL
    // from zero.
    QVariant kolon(int id, const char* ad)
    {
        return deger(QStringLiteral("SELECT %1 FROM Kx_1_1_CariHareket WHERE CariHareketID=?").arg(QLatin1String(ad)),
                     {id});
    }

    // The payment window's steps of a save: the checks, the values, the store.
    TSonuc ode(const TEvrakTanimi& t, TEvrakSatiri& e, int yol, int yerID, const QString& yerAdi, const QDate& tarih)
    {
        // The payment kind is chosen before the date is set, so the date under test is the one the
        // check sees, even when it is empty.
        EvrakOdemeSekliSec(t, e, yol, 1);
        e.OdemeTarihi = tarih;
        const QString m = EvrakKaydetKontrol(t, e);
        if (!m.isEmpty())
            return TSonuc::Reddet(m);
        // Place and prepared values go into a copy, and the caller's row takes them over only
        // after a successful save. After a refusal the caller's row still has the new payment kind
        // and date, so the steps read it again before going on.
        TEvrakSatiri s = e;
        EvrakOdemeHazirla(t, s, yerID, yerAdi, kGun);
        const TDegerSonuc<TEvrakKaydi> k = EvrakKaydet(baglam(), t, s);
        if (!k)
            return k;
        e = s;
        // Success can carry a message too: the notice that the copy was deleted. The other
        // outcomes give an empty text.
        return TSonuc::Basarili(k.deger.kopya == TKopyaIslemi::Silindi ? QString::fromUtf8(t.kopyaSilindi) : QString());
    }
    // Opens a paper the way the payment window does and checks the opening result against the
    // expected one. The row is returned in any case, so callers that expect a refusal or no paper
    // ignore it.
    TEvrakSatiri oku(const TEvrakOdemeTanimi& o, int id, TEvrakOdemeAcilis beklenen = TEvrakOdemeAcilis::Goster)
    {
        TEvrakSatiri e;
        const TDegerSonuc<TEvrakOdemeAcilis> a = EvrakOdemeOku(baglam(), o, id, e);
        EXPECT_TRUE(a) << tx(a.mesaj);
        EXPECT_EQ(a.deger, beklenen) << id;
        return e;
    }

    int musteri = 0, tedarikci = 0, diger = 0, acik = 0, merkez = 0, ziraat = 0;
};

// A chain of steps run for cheques and then for notes. Each step starts from the ledger the one
// before left behind, so reordering, adding or removing a step changes the expected figures of
// those after it.
TEST_P(CekSenetTahsilTest, PaperIsCollectedOnItsOwnRowAndAPaidNoteCopyKeepsItsPayment)
{
    for (const TEvrakTuru tur : kTurler) {
        SCOPED_TRACE(tur == ETCek ? "cheque" : "note");
        const bool senet = tur == ETSenet;
        const TEvrakTanimi& t = EvrakTanimi(tur);
        const TEvrakOdemeTanimi& o = EvrakOdemeTanimi(tur);
        // The accounts and places are shared by both rounds. Without emptying the ledger, the
        // cheques' amounts would be added to the notes' balances and row counts.
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_CariHareket")));
        TEvrakSatiri a = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 1000.10);
        EvrakKaydetHazirla(t, a, acik, QStringLiteral("AÇIK HESAP"), kGun);
        ASSERT_TRUE(EvrakKaydet(baglam(), t, a));
        // The second paper is endorsed to the supplier, and saving it also writes a copy on the
        // supplier's side. Two saves therefore give the three rows the steps start with, and the
        // supplier's balance becomes 250.25.
        TEvrakSatiri b = YeniEvrak(musteri, kGun, EYAlinan, EOCiro, 250.25);
        EvrakCiroCariSec(b, tedarikci, kGun);
        EvrakKaydetHazirla(t, b, 0, QString(), kGun);
        ASSERT_TRUE(EvrakKaydet(baglam(), t, b));
        // Finds the copy through the link to its original paper. It is a lambda so that the query
        // runs when a step asks for it.
        const auto kopya = [&] {
            return deger(QStringLiteral("SELECT CariHareketID FROM Kx_1_1_CariHareket WHERE CiroAnaHareketID=?"),
                         {b.CariHareketID})
                .toInt();
        };
        // The copy as last read, shared by the steps: the opening step fills it, and the later
        // note steps pay it and put it back.
        TEvrakSatiri k;

        // One step and the state expected after it. The four amounts are whole balances at that
        // moment, not the change the step made.
        struct Adim {
            const char* ad;
            bool sadeceSenet;
            std::function<TSonuc()> islem;
            QString mesaj;
            int satirlar;  // rows of the ledger
            double musteriB, tedarikciB, banka, kasa;
        };
        // The lambdas capture by reference and run only in the loop below, so building this table
        // touches no data. An empty message means the step must succeed silently.
        const Adim adimlar[] = {
            {"collected by bank with a date", false,
             [&] {
                 // The row is read again so that the step works on what is stored, as a newly
                 // opened window would.
                 a = oku(o, a.CariHareketID);
                 const TSonuc s = ode(t, a, EOBanka, ziraat, QStringLiteral("ZİRAAT ÖDEME"), QDate(2024, 5, 20));
                 // Payment is written on the paper's own row: the ledger stays at 3 rows and the
                 // customer at -1250.35, while the bank rises from 0 to 1000.10.
                 EXPECT_EQ(kolon(a.CariHareketID, "OdemeKodu").toInt(), EOBanka);
                 EXPECT_EQ(kolon(a.CariHareketID, "KasaBankaID").toInt(), ziraat);
                 EXPECT_EQ(kolon(a.CariHareketID, "KasaBankaAdi").toString(), QStringLiteral("ZİRAAT ÖDEME"));
                 EXPECT_EQ(EvrakTarihi(kolon(a.CariHareketID, "OdemeTarihi")), QDate(2024, 5, 20));
                 return s;
             },
             {}, 3, -1250.35, 250.25, 1000.10, 0},
            {"back into portfolio", false,
             [&] {
                 a = oku(o, a.CariHareketID);
                 const TSonuc s = ode(t, a, EOPortfoy, acik, QStringLiteral("AÇIK HESAP"), QDate(2024, 5, 20));
                 EXPECT_EQ(kolon(a.CariHareketID, "OdemeKodu").toInt(), EOPortfoy);
                 EXPECT_EQ(kolon(a.CariHareketID, "KasaBankaID").toInt(), acik);
                 // A date was passed in above, yet a paper in portfolio must be stored without
                 // one. The bank goes back to 0 with it.
                 EXPECT_TRUE(kolon(a.CariHareketID, "OdemeTarihi").isNull());
                 return s;
             },
             {}, 3, -1250.35, 250.25, 0, 0},
            {"bank with the date cleared", false,
             [&] {
                 // A bank payment without a date is refused before anything is stored, so the
                 // paper stays in portfolio and the bank stays at 0.
                 a = oku(o, a.CariHareketID);
                 return ode(t, a, EOBanka, ziraat, QStringLiteral("ZİRAAT ÖDEME"), QDate());
             },
             QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."), 3, -1250.35, 250.25, 0, 0},
            {"the copy opened, the endorsed paper opened", false,
             [&] {
                 // The kinds part here: a cheque's copy may not be opened for payment, while a
                 // note's copy may. The row is kept for the note steps that follow.
                 k = oku(o, kopya(), senet ? TEvrakOdemeAcilis::Goster : TEvrakOdemeAcilis::KopyaReddi);
                 EXPECT_EQ(oku(o, b.CariHareketID).OdemeKodu, EOCiro);
                 // An id of 0 must be answered with "no such paper" and not with an error.
                 oku(o, 0, TEvrakOdemeAcilis::Yok);
                 // A paper of the other kind is none of this window's.
                 oku(EvrakOdemeTanimi(senet ? ETCek : ETSenet), a.CariHareketID, TEvrakOdemeAcilis::Yok);
                 // This step saves nothing; its checks are inside the openings above, so it
                 // reports plain success.
                 return TSonuc::Basarili();
             },
             {}, 3, -1250.35, 250.25, 0, 0},
            {"note copy paid in cash", true,
             [&] {
                 // The copy is a paper given to the supplier, so paying it takes money out: cash
                 // goes from 0 to -250.25. The supplier's balance does not move.
                 const TSonuc s = ode(t, k, EOKasa, merkez, QStringLiteral("MERKEZ KASA"), QDate(2024, 5, 21));
                 // Paying must leave the link, the other account and the operation text alone. The
                 // copy is found through that link, and the later steps rely on it.
                 EXPECT_EQ(kolon(k.CariHareketID, "CiroAnaHareketID").toInt(), b.CariHareketID);
                 EXPECT_EQ(kolon(k.CariHareketID, "CiroCariID").toInt(), musteri);
                 EXPECT_EQ(kolon(k.CariHareketID, "IslemTuru").toString(), QString::fromUtf8(t.kopyaIslemTuru));
                 return s;
             },
             {}, 3, -1250.35, 250.25, 0, -250.25},
            {"the paid copy survives its note's save", true,
             [&] {
                 // The original is saved again with a new description while its copy is already
                 // paid. The description must reach the copy, but the copy's payment kind, place
                 // and date must survive. An endorsed paper is also accepted here without a
                 // payment date.
                 b = oku(o, b.CariHareketID);
                 b.Aciklama = QStringLiteral("vade uzatıldı");
                 const TSonuc s = ode(t, b, EOCiro, 0, QString(), QDate());
                 EXPECT_EQ(kolon(k.CariHareketID, "OdemeKodu").toInt(), EOKasa);
                 EXPECT_EQ(kolon(k.CariHareketID, "KasaBankaID").toInt(), merkez);
                 EXPECT_EQ(EvrakTarihi(kolon(k.CariHareketID, "OdemeTarihi")), QDate(2024, 5, 21));
                 EXPECT_EQ(kolon(k.CariHareketID, "Aciklama").toString(), QStringLiteral("vade uzatıldı"));
                 return s;
             },
             {}, 3, -1250.35, 250.25, 0, -250.25},
            {"the note stays endorsed while its copy is paid", true,
             [&] {
                 // A separate row is used because the attempt changes its argument before it is
                 // refused. The stored note must still be endorsed to the supplier afterwards.
                 TEvrakSatiri c = oku(o, b.CariHareketID);
                 const TSonuc s = ode(t, c, EOKasa, merkez, QStringLiteral("MERKEZ KASA"), QDate(2024, 5, 22));
                 EXPECT_EQ(kolon(b.CariHareketID, "OdemeKodu").toInt(), EOCiro);
                 EXPECT_EQ(kolon(b.CariHareketID, "CiroCariID").toInt(), tedarikci);
                 return s;
             },
             QStringLiteral("Ciro edilen senedin kopyası ödenmiş. Önce kopyayı portföye alın."), 3, -1250.35, 250.25,
             0, -250.25},
            {"note copy back into portfolio", true,
             [&] {
                 // Clears the way for the last step, which would be refused while the copy is
                 // paid. Cash returns to 0, so cheques and notes reach that step with the same
                 // figures.
                 k = oku(o, k.CariHareketID);
                 return ode(t, k, EOPortfoy, acik, QStringLiteral("AÇIK HESAP"), QDate());
             },
             {}, 3, -1250.35, 250.25, 0, 0},
            {"endorsed paper to cash: the copy goes", false,
             [&] {
                 // Collecting the original ends the endorsement: its copy is removed, rows fall
                 // from 3 to 2 and the supplier from 250.25 to 0. Cash gains 250.25 because the
                 // original is a received paper. The other paper is still in portfolio.
                 b = oku(o, b.CariHareketID);
                 const TSonuc s = ode(t, b, EOKasa, merkez, QStringLiteral("MERKEZ KASA"), QDate(2024, 5, 23));
                 EXPECT_EQ(kolon(b.CariHareketID, "CiroCariID").toInt(), 0);
                 EXPECT_TRUE(kolon(b.CariHareketID, "CiroTarihi").isNull());
                 return s;
             },
             QString::fromUtf8(t.kopyaSilindi), 2, -1250.35, 0, 0, 250.25},
        };
        for (const Adim& d : adimlar) {
            // Cheques skip the steps that pay the copy. The chain still fits, because those steps
            // together leave balances and row count as they found them.
            if (d.sadeceSenet && !senet)
                continue;
            SCOPED_TRACE(d.ad);
            const TSonuc s = d.islem();
            EXPECT_EQ(s.mesaj, d.mesaj);
            // The copy-deleted text is a notice that comes with success; any other text means the
            // save was refused.
            EXPECT_EQ(bool(s), d.mesaj.isEmpty() || d.mesaj == QString::fromUtf8(t.kopyaSilindi));
            EXPECT_EQ(satirSayisi(), d.satirlar);
            // The tolerance is half of the second decimal, enough for rounding in sums of doubles
            // but not for a real difference in the amount.
            EXPECT_NEAR(bakiye(musteri), d.musteriB, 0.005);
            EXPECT_NEAR(bakiye(tedarikci), d.tedarikciB, 0.005);
            EXPECT_NEAR(yerde(KBTBanka, ziraat), d.banka, 0.005);
            EXPECT_NEAR(yerde(KBTKasa, merkez), d.kasa, 0.005);
        }
    }
}

// A parameterised suite runs only once it is instantiated. The list suite below inherits the
// helpers but not this registration, so it has its own.
VN_DB_TEST_SUITE(CekSenetTahsilTest);

// ---------------------------------------------------------------- the lists

// Papers in every state in May 2024 (and around it), named by EvrakNo.
class CekSenetListeTest : public CekSenetTahsilTest {
protected:
    void SetUp() override
    {
        CekSenetTahsilTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Inserts a paper straight into the ledger, bypassing the save rules, so that any state
        // can be set up. Extra columns come in through the map, and the new row's id is returned.
        const auto p = [this](const char* no, int tur, int cari, int yon, int odeme, const QDateTime& tarih,
                              QVariantMap ek = {}) {
            ek.insert(QStringLiteral("EvrakNo"), QLatin1String(no));
            ek.insert(QStringLiteral("HareketTurKodu"), tur);
            ek.insert(QStringLiteral("CariID"), cari);
            ek.insert(QStringLiteral("IslemKodu"), yon);
            ek.insert(QStringLiteral("OdemeKodu"), odeme);
            ek.insert(QStringLiteral("Tutar"), 100.0);
            // The amount goes to one side only: credit for a received paper, debit for a given
            // one.
            ek.insert(yon == EYAlinan ? QStringLiteral("Alacak") : QStringLiteral("Borc"), 100.0);
            ek.insert(QStringLiteral("Tarih"), tarih);
            // The due date is two months after the record date unless the paper brings its own.
            // C7, recorded on 30 April, is thus due on 30 June.
            if (!ek.contains(QStringLiteral("VadeTarihi")))
                ek.insert(QStringLiteral("VadeTarihi"), tarih.date().addMonths(2));
            return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
        };
        const auto g = [](int gun, int ay = 5) { return QDateTime(QDate(2024, ay, gun), QTime(0, 0)); };
        p("C1", ETCek, musteri, EYAlinan, EOPortfoy, g(3), {{QStringLiteral("VadeTarihi"), QDate(2024, 6, 10)}});
        p("C2", ETCek, tedarikci, EYVerilen, EOPortfoy, g(10));
        p("C3", ETCek, musteri, EYAlinan, EOBanka, g(12), {{QStringLiteral("KasaBankaID"), ziraat}});
        p("C4", ETCek, musteri, EYAlinan, EOKasa, g(13), {{QStringLiteral("KasaBankaID"), merkez}});
        // The id is kept because the copy C5K, inserted next, has to point at its original.
        const int c5 = p("C5", ETCek, musteri, EYAlinan, EOCiro, g(14), {{QStringLiteral("CiroCariID"), tedarikci}});
        p("C5K", ETCek, tedarikci, EYVerilen, EOPortfoy, g(16),
          {{QStringLiteral("CiroCariID"), musteri}, {QStringLiteral("CiroAnaHareketID"), c5}});
        // Recorded in the afternoon of the last day. It is listed only if the range runs to the
        // end of 31 May; an end at midnight would lose it.
        p("C6", ETCek, musteri, EYAlinan, EOPortfoy, QDateTime(QDate(2024, 5, 31), QTime(15, 0)));
        // One day before the default range, so only a list with the record range off can show it.
        p("C7", ETCek, musteri, EYAlinan, EOPortfoy, g(30, 4));
        // Would pass the default filters but for the deleted flag, so it must be missing from each
        // expected list.
        p("C8", ETCek, musteri, EYAlinan, EOPortfoy, g(5), {{QStringLiteral("Silindi"), true}});
        p("C9", ETCek, diger, EYAlinan, EOPortfoy, g(20));
        p("S1", ETSenet, musteri, EYAlinan, EOPortfoy, g(3));
        // Three instalment notes, marked by TaksitTakipID. S3 has a different payment code, so a
        // portfolio filter must leave it out. The first entry spells out the tuple type, which the
        // braced ones then convert to.
        for (const auto& [no, gun, odeme] : {std::tuple{"S2", 5, 0}, {"S3", 6, 1}, {"S4", 7, 0}})
            p(no, ETSenet, musteri, EYVerilen, odeme, g(gun), {{QStringLiteral("TaksitTakipID"), 2}});
        p("S5", ETSenet, tedarikci, EYAlinan, EOBanka, g(20), {{QStringLiteral("KasaBankaID"), ziraat}});
        p("S6", ETSenet, musteri, EYAlinan, EOPortfoy, g(21), {{QStringLiteral("Silindi"), true}});
        p("S7", ETSenet, musteri, EYAlinan, EOPortfoy, QDateTime(QDate(2024, 5, 31), QTime(15, 0)));
        // One day after the default range; only the case without dates lists it.
        p("S8", ETSenet, musteri, EYAlinan, EOPortfoy, g(1, 6));
    }

    // The EvrakNo of every listed row, in the list's order.
    QStringList listele(const TEvrakListeTanimi& t, const TEvrakListeSecenekleri& s)
    {
        // The list's fields are defined before the query is set and opened, in the order both list
        // tests follow. If opening fails, the SQL is printed with the message.
        vn::db::Dataset ds(&db());
        EvrakListeAlanlari(ds, t);
        ds.setQuery(EvrakListeSQL(t, s, onEk(), vt()));
        const TSonuc a = TFonkDB::Ac(baglam(), ds);
        EXPECT_TRUE(a) << tx(a.mesaj) << "\n" << tx(ds.sql());
        return sutun(ds, QStringLiteral("EvrakNo"));
    }
};

TEST_P(CekSenetListeTest, FiltersListTheirPapers)
{
    // One case: a list, a change to its default options, and the papers expected. An empty change
    // tests the defaults themselves.
    struct Durum {
        const char* ad;
        TEvrakListeTuru liste;
        std::function<void(TEvrakListeSecenekleri&)> ayar;
        QStringList beklenen;
        bool sirali;  // distinct dates: the order is checked too
    };
    const auto L = [](const char* s) { return QString::fromLatin1(s).split(u' ', Qt::SkipEmptyParts); };
    // In the first case C3, C4 and C5 drop out by payment state, C5K because it names an
    // endorsement account, C7 by date and C8 as deleted. C6 comes after C9 because the order is by
    // record date.
    const Durum durumlar[] = {
        {"cheques awaiting, default", ELCekTahsilOdeme, {}, L("C1 C2 C9 C6"), true},
        {"endorsed, box off", ELCekTahsilOdeme, [](auto& s) { s.OdemeSekli = 4; }, {}, true},
        {"endorsed, box on", ELCekTahsilOdeme,
         [](auto& s) {
             // The state filter alone finds nothing, as the case before shows: without the box,
             // rows with an endorsement account are left out, and C5 has one.
             s.OdemeSekli = 4;
             s.CiroGoster = true;
         },
         L("C5"), true},
        {"all states, box on", ELCekTahsilOdeme,
         [](auto& s) {
             // With the box on and no state filter, the copy C5K appears beside its original. C7
             // stays out by date and C8 as deleted.
             s.OdemeSekli = 0;
             s.CiroGoster = true;
         },
         L("C1 C2 C3 C4 C5 C5K C9 C6"), true},
        {"bank", ELCekTahsilOdeme, [](auto& s) { s.OdemeSekli = 3; }, L("C3"), true},
        {"received only", ELCekTahsilOdeme, [](auto& s) { s.IslemTuru = 2; }, L("C1 C9 C6"), true},
        {"given only", ELCekTahsilOdeme, [](auto& s) { s.IslemTuru = 1; }, L("C2"), true},
        {"two accounts", ELCekTahsilOdeme, [this](auto& s) { s.Cariler = {tedarikci, musteri}; }, L("C1 C2 C6"), true},
        {"due in June, record range off", ELCekTahsilOdeme,
         [](auto& s) {
             // Only the due range counts now, so C7 comes in although it was recorded in April. It
             // is due on 30 June, which also shows that the last day is included. It precedes C1,
             // due on 10 June, because the order is still by record date.
             s.KayitTarihOK = false;
             s.VadeTarihOK = true;
             s.VadeBasla = QDate(2024, 6, 1);
             s.VadeBitis = QDate(2024, 6, 30);
         },
         L("C7 C1"), true},
        {"cheque report, default: endorsed rows kept", ELCekRapor, {}, L("C1 C2 C5K C9 C6"), true},
        {"cheque report, every state", ELCekRapor, [](auto& s) { s.OdemeSekli = 0; },
         L("C1 C2 C3 C4 C5 C5K C9 C6"), true},
        {"notes awaiting, default", ELSenetTahsilOdeme, {}, L("S1 S2 S4 S7"), true},
        {"instalment notes only", ELSenetTahsilOdeme, [](auto& s) { s.SadeceTaksitli = true; }, L("S2 S4"), true},
        {"note report, default: every state", ELSenetRapor, {}, L("S1 S2 S3 S4 S5 S7"), true},
        {"note report, open account and instalments", ELSenetRapor,
         [](auto& s) {
             // The filter's numbers are not the stored payment codes: choice 1 must list S2 and
             // S4, stored with code 0, and not S3, stored with code 1.
             s.OdemeSekli = 1;
             s.SadeceTaksitli = true;
         },
         L("S2 S4"), true},
        {"note report, every note without dates", ELSenetRapor, [](auto& s) { s.KayitTarihOK = false; },
         L("S1 S2 S3 S4 S5 S7 S8"), true},
        {"note report, no order", ELSenetRapor, [](auto& s) { s.Siralama.clear(); }, L("S1 S2 S3 S4 S5 S7"), false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TEvrakListeTanimi& t = EvrakListeTanimi(d.liste);
        // Options are built afresh for each case, so one case's changes cannot leak into the next.
        TEvrakListeSecenekleri s = EvrakListeVarsayilan(t, kGun);
        // A case without a change holds an empty function, and calling that would throw.
        if (d.ayar)
            d.ayar(s);
        QStringList l = listele(t, s);
        QStringList beklenen = d.beklenen;
        // Without an ORDER BY the database may return rows in any order, so both sides are sorted
        // and only the set of papers is compared.
        if (!d.sirali) {
            l.sort();
            beklenen.sort();
        }
        EXPECT_EQ(l, beklenen);
    }
}

TEST_P(CekSenetListeTest, ListRowsCarryNamesTextsAndTheDueMonth)
{
    const TEvrakListeTanimi& t = EvrakListeTanimi(ELCekTahsilOdeme);
    TEvrakListeSecenekleri s = EvrakListeVarsayilan(t, kGun);
    // The state filter is lifted and the box set so that the copy C5K and the bank-collected C3
    // are both in the list; the defaults would hide them.
    s.OdemeSekli = 0;
    s.CiroGoster = true;
    vn::db::Dataset ds(&db());
    EvrakListeAlanlari(ds, t);
    ds.setQuery(EvrakListeSQL(t, s, onEk(), vt()));
    ASSERT_TRUE(TFonkDB::Ac(baglam(), ds));
    ASSERT_TRUE(ds.locate(QStringLiteral("EvrakNo"), QStringLiteral("C5K")));
    // On a copy the account is the supplier who received the paper, and the endorsement account is
    // the customer it came from.
    EXPECT_EQ(ds.field(QStringLiteral("HSB_Unvan")).asString(), QStringLiteral("ŞİMŞEK TOPTAN"));
    EXPECT_EQ(ds.field(QStringLiteral("TTCiroCariUnvan")).asString(), QStringLiteral("ÇAĞLAR GIDA"));
    // The month text follows the due date, not the record date: C5K is recorded on 16 May and due
    // on 16 July, hence July.
    EXPECT_EQ(ds.field(QStringLiteral("HSBTaksitAyTXT")).asString(), QStringLiteral("TEMMUZ"));
    // C5K has no instalment number, which gives the single-paper text, even though it is a cheque.
    EXPECT_EQ(ds.field(QStringLiteral("HSBTaksitDurum")).asString(), QStringLiteral("TEK-SENET"));
    ASSERT_TRUE(ds.locate(QStringLiteral("EvrakNo"), QStringLiteral("C3")));
    // The test data sets only the bank's id on this paper, so the name has to come from the join
    // with the cash and bank definitions.
    EXPECT_EQ(ds.field(QStringLiteral("HSB_KasaBankaAdi")).asString(), QStringLiteral("ZİRAAT ÖDEME"));
    EXPECT_FALSE(ds.field(QStringLiteral("TTIslemTuruTXT")).asString().isEmpty());
}

VN_DB_TEST_SUITE(CekSenetListeTest);

// Needs no database: it builds the statement for the server engine and compares text and bound
// values. The comparison is exact, so even a changed space in the builder fails here.
TEST(CekSenetListeKurali, ServerStatementBindsItsValues)
{
    const TEvrakListeTanimi& t = EvrakListeTanimi(ELCekTahsilOdeme);
    TEvrakListeSecenekleri s = EvrakListeVarsayilan(t, kGun);
    // Two accounts give two numbered parameters, Cari0 and Cari1, in the order of the list; the
    // values themselves do not appear in the SQL text.
    s.Cariler = {7, 9};
    const vn::db::Query q = EvrakListeSQL(t, s, QStringLiteral("Kx_1_1_"), VT_MSSQL);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, VT_MSSQL);
    // The shared name and text fragments aside, the list's own part.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("Select (select CRK.Unvan from Kx_1_1_ChKart CRK where CRK.CariID "
                                              "=Kx_1_1_CariHareket.CiroCariID) as TTCiroCariUnvan, UNV.UNVUnvan as "
                                              "HSB_Unvan, KBN.KBNKasaBankaAdi as HSB_KasaBankaAdi, ")));
    // Starts at the table's own columns to skip the shared fragments before them. The endorsement
    // condition is present because the default options leave the box off.
    EXPECT_EQ(sql.mid(sql.indexOf(QStringLiteral("Kx_1_1_CariHareket.* From"))).toStdString(),
              "Kx_1_1_CariHareket.* From Kx_1_1_CariHareket LEFT JOIN (select CariID as UNVCariID, Unvan as UNVUnvan, "
              "PerakendeCari as UNVPerakende from Kx_1_1_ChKart) UNV ON Kx_1_1_CariHareket.CariID>0 AND "
              "UNV.UNVCariID=Kx_1_1_CariHareket.CariID LEFT JOIN (select KasaBankaID as KBNKasaBankaID, KasaBankaAdi "
              "as KBNKasaBankaAdi from Kx_1_1_KasaBankaTanim) KBN ON Kx_1_1_CariHareket.KasaBankaID>0 AND "
              "KBN.KBNKasaBankaID=Kx_1_1_CariHareket.KasaBankaID Where Silindi<>1 and "
              "(HareketTurKodu=:HareketTurKodu)and CiroCariID=0 and OdemeKodu=:OdemeKodu and (Tarih Between "
              ":KayitBasla And :KayitBitis)  and (Kx_1_1_CariHareket.CariID=:Cari0  or "
              "Kx_1_1_CariHareket.CariID=:Cari1 ) Order By Tarih");
    EXPECT_EQ(q.param(QStringLiteral("HareketTurKodu")).toInt(), ETCek);
    EXPECT_EQ(q.param(QStringLiteral("OdemeKodu")).toInt(), EOPortfoy);
    // The range ends at the last second of the month, which is what lets in a paper recorded at
    // 15:00 on 31 May.
    EXPECT_EQ(q.param(QStringLiteral("KayitBitis")).toDateTime(), QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
    EXPECT_EQ(q.param(QStringLiteral("Cari1")).toInt(), 9);
}

}  // namespace
}  // namespace cek_senet_tahsil
