// Trade invoices (and orders, for the posted line) on the generated company
// through their documents as the windows drive them, against raw replays of
// the same statements:
//  - one posted line: the line, its header's totals and the commit (the
//    median of the posts of many invoices), with the statements and, on
//    MariaDB, the round trips each post costs, counted by a trace;
//  - a whole invoice entered line by line (header, 20 posted lines, closing);
//  - a 20-line invoice written in one go.
// The rows they add are removed afterwards.

#include "bench/suite/Bench.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FaturaBelge.h"
#include "documents/FaturaKurali.h"
#include "documents/FrmFaturaList.h"
#include "documents/IrsaliyeBelge.h"
#include "documents/IrsaliyeKurali.h"
#include "documents/SiparisBelge.h"
#include "documents/GelGidBelge.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace vn::bench;

TBaglam ftrBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    b.kullaniciID = 1;  // no rights row: the invoice right's default
    return b;
}

// Takes the vector by value, so sorting leaves the caller's order alone. With an even count the
// upper of the two middle values is returned: for 1, 2, 3, 4 the index is 2 and the result 3. An
// empty vector gives NAN.
double ftrMedyan(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the work once and returns milliseconds with their fraction: 1,500,000 ns become 1.5. Whole
// milliseconds would be too coarse for a single posted line.
double ftrSure(const std::function<void()>& is)
{
    QElapsedTimer t;
    t.start();
    is();
    return double(t.nsecsElapsed()) / 1e6;
}

// What a line is typed with.
void ftrSatirYaz(vn::db::Dataset& s, int i)
{
    s.field(QStringLiteral("StokID")).setValue(1 + i);
    s.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Kalem %1").arg(i));
    s.field(QStringLiteral("Miktar")).setValue(1 + i % 3);
    s.field(QStringLiteral("BFiyat")).setValue(59.5 + i);
    s.field(QStringLiteral("KDVOran")).setValue(i % 2 ? 18 : 8);
    s.field(QStringLiteral("KdvDahil")).setValue(false);
    s.field(QStringLiteral("IskOran1")).setValue(i % 4 ? 0.0 : 5.0);
}

// Counts the statements the connection runs: a trace of the local engine's
// statements, the server's own counters on MariaDB (statements and round
// trips: every command that waits for an answer).
class FtrSayac {
public:
    explicit FtrSayac(Context& c) : m_c(c)
    {
        if (c.kind == vn::db::Kind::Local) {
            // The driver's handle is a QVariant holding a sqlite3 pointer, so constData() points
            // at that pointer and is dereferenced once. No second connection is opened: the trace
            // sits on the handle of the context's own connection.
            const QVariant h = c.db->database().driver()->handle();
            m_sqlite = *static_cast<sqlite3* const*>(h.constData());
            // SQLite keeps this object's address as the trace context, so the counter must stay
            // where it is until the destructor takes the trace off.
            sqlite3_trace_v2(m_sqlite, SQLITE_TRACE_STMT, &FtrSayac::iz, this);
        }
    }
    ~FtrSayac()
    {
        if (m_sqlite)
            sqlite3_trace_v2(m_sqlite, 0, nullptr, nullptr);
    }
    void basla()
    {
        m_ifade = 0;
        if (!m_sqlite)
            m_bas = durum();
    }
    // Statements and round trips since basla().
    std::pair<double, double> bitir()
    {
        // The local engine runs in the process and has no round trips, so the statement count is
        // given for both numbers.
        if (m_sqlite)
            return {double(m_ifade), double(m_ifade)};
        const auto son = durum();
        // The second read of the counters is a statement of its own.
        const double soru = son[0] - m_bas[0] - 1;
        // QUESTIONS leaves out the prepare and reset commands, which wait for an answer too, so
        // they are added for the round trips. If QUESTIONS grew by 81, with 2 prepares and no
        // resets, the result is 80 statements and 82 round trips.
        return {soru, soru + (son[1] - m_bas[1]) + (son[2] - m_bas[2])};
    }

private:
    // SQLite calls this as a statement starts, with its text in x. It is static because the C
    // interface takes a plain function; the counter object comes back through ctx.
    static int iz(unsigned, void* ctx, void*, void* x)
    {
        // A trigger's program is reported as "-- TRIGGER name": not a statement of ours.
        if (!qstrncmp(static_cast<const char*>(x), "--", 2))
            return 0;
        ++static_cast<FtrSayac*>(ctx)->m_ifade;
        return 0;
    }
    // Slots are 0 for QUESTIONS, 1 for COM_STMT_PREPARE and 2 for COM_STMT_RESET; the In list lets
    // no other name reach the last branch. Names are upper-cased before the comparison, and a
    // counter that does not come back stays 0.
    std::array<double, 3> durum()
    {
        std::array<double, 3> d{};
        QSqlQuery q = m_c.db->query(QStringLiteral(
            "Select VARIABLE_NAME, VARIABLE_VALUE From information_schema.SESSION_STATUS Where VARIABLE_NAME In "
            "('QUESTIONS', 'COM_STMT_PREPARE', 'COM_STMT_RESET')"));
        while (q.next()) {
            const QString ad = q.value(0).toString().toUpper();
            const int i = ad == QLatin1String("QUESTIONS") ? 0 : ad == QLatin1String("COM_STMT_PREPARE") ? 1 : 2;
            d[size_t(i)] = q.value(1).toDouble();
        }
        return d;
    }
    Context& m_c;
    sqlite3* m_sqlite = nullptr;
    int m_ifade = 0;
    std::array<double, 3> m_bas{};
};

// Filled by ftrGirisler. The two counts end up as averages per line, while the three parts stay
// sums that the callers divide by adet. The figures are meant for use while hata is empty.
struct FtrOlcum {
    std::vector<double> satir;            // each posted line (SatirKaydet)
    double ifade = 0, gidisDonus = 0;     // per posted line
    std::vector<double> fatura;           // each whole invoice
    double baslik = 0, satirlar = 0, kapat = 0;  // their parts, summed
    int adet = 0;
    QString hata;
};

// Documents (invoices or orders) entered as the window enters them: header
// with the account, 20 lines typed and posted, closing. The first one warms
// the caches, untimed.
template <class Belge, class Mod>
FtrOlcum ftrGirisler(Context& c, int kez, QList<int>* faturalar, Mod yeni)
{
    FtrOlcum o;
    const TBaglam b = ftrBaglam(c);
    const int cari = c.db->scalar(QStringLiteral("Select Min(CariID) From ") + c.prefix + QStringLiteral("ChKart")).toInt();
    FtrSayac sayac(c);
    // Round 0 is the warm-up, so kez = 9 writes ten documents and times nine, giving 180 line
    // times. The loop stops at the first error.
    for (int k = 0; k <= kez && o.hata.isEmpty(); ++k) {
        Belge f;
        const bool olc = k > 0;
        double satirlar = 0;
        const double baslik = ftrSure([&] {
            const auto ac = f.Ac(b, 0, cari, 0, yeni);
            if (!ac || !f.Yazildi())
                o.hata = ac.mesaj + u' ' + ac.sql;
        });
        if (!o.hata.isEmpty())
            break;
        // The id is noted as soon as the header is written, the warm-up's too, so the caller can
        // delete the document even if a later line fails.
        faturalar->append(f.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger());
        vn::db::Dataset& s = f.ADOStokHareket;
        // Counting starts after the header and stops before Kapat(), which keeps both out of the
        // per-line figures.
        sayac.basla();
        for (int i = 0; i < 20 && o.hata.isEmpty(); ++i) {
            // A new row is asked for only when the dataset is not already inserting. Neither this
            // nor the typing is in the line's time, but statements they run would be counted.
            if (s.state() != vn::db::DatasetState::Insert && !f.SatirEkle())
                o.hata = QStringLiteral("satır eklenemedi");
            ftrSatirYaz(s, i);
            const double ms = ftrSure([&] {
                const TSonuc r = f.SatirKaydet();
                if (!r)
                    o.hata = r.mesaj + u' ' + r.sql;
            });
            satirlar += ms;
            if (olc)
                o.satir.push_back(ms);
        }
        const auto [ifade, gidis] = sayac.bitir();
        const double kapat = ftrSure([&] {
            const TSonuc r = f.Kapat();
            if (!r)
                o.hata = r.mesaj + u' ' + r.sql;
        });
        if (olc) {
            // Each document adds its own average, so 80 statements over 20 lines add 4; the
            // division by adet after the loop turns the sum into the mean of the timed documents.
            o.ifade += ifade / 20;
            o.gidisDonus += gidis / 20;
            o.baslik += baslik;
            o.satirlar += satirlar;
            o.kapat += kapat;
            o.fatura.push_back(baslik + satirlar + kapat);
            ++o.adet;
        }
    }
    if (o.adet) {
        o.ifade /= o.adet;
        o.gidisDonus /= o.adet;
    }
    return o;
}

// Removes the headers and what points at them: the id is bound three times, for the row itself and
// for the two link columns, so lines linked through either column go with it. An empty list does
// nothing.
void ftrSil(Context& c, const QList<int>& faturalar)
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    for (int id : faturalar)
        c.db->exec(QStringLiteral("Delete From ") + ch + QStringLiteral(" Where CariHareketID=? or FaturaID=? or IrsBaslikID=?"),
                   {id, id, id});
}

// The stored columns of a row (identity left out) with their values, as the
// raw replay writes them again.
std::pair<QStringList, QVariantList> ftrSatirDegerleri(Context& c, int id)
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    QSqlQuery q = c.db->query(QStringLiteral("Select * From ") + ch + QStringLiteral(" Where CariHareketID=?"), {id});
    QStringList ad;
    QVariantList deger;
    if (!q.next())
        return {};
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        // Null columns are left out and take the table's default on insert, so two rows may give
        // different column lists. The identity is skipped so that the database assigns a new one.
        if (r.fieldName(i).compare(QStringLiteral("CariHareketID"), Qt::CaseInsensitive) == 0 || q.value(i).isNull())
            continue;
        ad << r.fieldName(i);
        deger << q.value(i);
    }
    return {ad, deger};
}

// For columns A and B and two rows this gives INSERT INTO t (A,B) VALUES (?,?),(?,?). Values must
// be bound row by row in the order of ad.
QString ftrEkle(const QString& tablo, const QStringList& ad, int satir)
{
    QStringList s;
    const QString tek = QStringLiteral("(") + QStringList(ad.size(), QStringLiteral("?")).join(u',') + u')';
    for (int i = 0; i < satir; ++i)
        s << tek;
    return QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + ad.join(u',') + QStringLiteral(") VALUES ") +
           s.join(u',');
}

// On the local engine BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would take
// it at the first write. The transaction must be ended by ftrBitir.
bool ftrBasla(Context& c)
{
    QSqlDatabase d = c.db->database();
    if (c.kind == vn::db::Kind::Local) {
        QSqlQuery q(d);
        return q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    return d.transaction();
}

// Counterpart of ftrBasla: a transaction opened with a BEGIN statement is closed with a COMMIT
// statement, and one opened through the Qt driver is committed through it.
bool ftrBitir(Context& c)
{
    QSqlDatabase d = c.db->database();
    if (c.kind == vn::db::Kind::Local) {
        QSqlQuery q(d);
        return q.exec(QStringLiteral("COMMIT"));
    }
    return d.commit();
}

// The raw replay of a posted line: the header's totals and the line, both
// prepared once, in a transaction.
double ftrHamSatir(Context& c, int fatura, int ornekSatir, int kez)
{
    // The sample must be the newest line of its document: the copies get higher ids, and the
    // delete at the end tells them apart by that. Both statements are prepared before the timing,
    // and a failed prepare gives NAN.
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const auto [ad, deger] = ftrSatirDegerleri(c, ornekSatir);
    QSqlDatabase d = c.db->database();
    QSqlQuery toplam(d), satir(d);
    if (!toplam.prepare(QStringLiteral("UPDATE ") + ch +
                        QStringLiteral(" SET Tutar=?,NetTutar=?,Borc=?,Alacak=?,TutarKDVHaric=?,TutarKDVDahil=?,"
                                       "IskontoTutar=?,KDVTutar=?,TutarYaziIle=? WHERE Silindi=0 AND CariHareketID=?")) ||
        !satir.prepare(ftrEkle(ch, ad, 1)))
        return NAN;
    std::vector<double> v;
    for (int i = 0; i < kez; ++i) {
        // The time covers begin, binding, both statements and commit. The ten header values follow
        // the order of the placeholders, with the document id last for the Where clause.
        v.push_back(ftrSure([&] {
            ftrBasla(c);
            for (const QVariant& x : {QVariant(100.0 + i), QVariant(100.0 + i), QVariant(100.0 + i), QVariant(0.0),
                                      QVariant(80.0), QVariant(100.0), QVariant(1.0), QVariant(20.0),
                                      QVariant(QStringLiteral("YÜZ-TL")), QVariant(fatura)})
                toplam.addBindValue(x);
            toplam.exec();
            for (const QVariant& x : deger)
                satir.addBindValue(c.db->toDb(x));
            satir.exec();
            ftrBitir(c);
        }));
    }
    // The copies carry the sample's link columns, so they are found under the same document; the
    // id limit spares the sample and the lines before it.
    c.db->exec(QStringLiteral("Delete From ") + ch + QStringLiteral(" Where (FaturaID=? or IrsBaslikID=?) and CariHareketID>?"),
               {fatura, fatura, ornekSatir});
    return ftrMedyan(v);
}

template <class Belge = TFaturaBelge, class Mod = TFaturaIslemYap>
Result ftrSatirKaydi(Context& c, bool sayim, Mod yeni = FIYYeniFatura)
{
    QList<int> faturalar;
    const FtrOlcum o = ftrGirisler<Belge>(c, 9, &faturalar, yeni);
    if (!o.hata.isEmpty()) {
        ftrSil(c, faturalar);
        return Result::skip(o.hata);
    }
    // With no error the list holds all ten documents, so last() has an element. Its newest line is
    // the one the raw replay copies.
    const int sonFatura = faturalar.last();
    const int ornek = c.db->scalar(QStringLiteral("Select Max(CariHareketID) From ") + c.prefix +
                                       QStringLiteral("CariHareket Where FaturaID=? or IrsBaslikID=?"),
                                   {sonFatura, sonFatura})
                          .toInt();
    Result r;
    if (sayim) {
        // Counts, not times: statements (and round trips on MariaDB) of one posted line.
        r = Result::ms(c.kind == vn::db::Kind::Local ? o.ifade : o.gidisDonus);
        // The count travels in the result's millisecond value; the unit is replaced so that it is
        // labelled as a count, and the target given to such a benchmark is a count as well.
        r.unit = c.kind == vn::db::Kind::Local ? QStringLiteral("stmt") : QStringLiteral("trips");
        r.note = QStringLiteral("statements %1, round trips %2 per posted line")
                     .arg(o.ifade, 0, 'f', 2)
                     .arg(o.gidisDonus, 0, 'f', 2);
    } else {
        // The 180 repeats match the nine timed documents of 20 lines. The replay must run before
        // ftrSil, because it copies a line that is still stored.
        r = Result::ms(ftrMedyan(o.satir), ftrHamSatir(c, sonFatura, ornek, 180));
        r.note = QStringLiteral("median of %1 posts; %2 statements, %3 round trips each")
                     .arg(o.satir.size())
                     .arg(o.ifade, 0, 'f', 1)
                     .arg(o.gidisDonus, 0, 'f', 1);
    }
    ftrSil(c, faturalar);
    return r;
}

}  // namespace

VN_BENCHMARK(FaturaSatirKaydiYerel, "Invoice: one posted line (line, totals, commit)", Target::atMost(1.5),
             vn::db::Kind::Local)
{
    return ftrSatirKaydi(c, false);
}

VN_BENCHMARK(FaturaSatirKaydiMariaDB, "Invoice: one posted line (line, totals, commit)", Target::atMost(1.0),
             vn::db::Kind::MySql)
{
    return ftrSatirKaydi(c, false);
}

// An order's line posts through the same document base, on its own rows.
VN_BENCHMARK(SiparisSatirKaydiYerel, "Order: one posted line (line, totals, commit)", Target::atMost(1.5),
             vn::db::Kind::Local)
{
    return ftrSatirKaydi<TSiparisBelge>(c, false, SIYYeniEkle);
}

VN_BENCHMARK(SiparisSatirKaydiMariaDB, "Order: one posted line (line, totals, commit)", Target::atMost(1.0),
             vn::db::Kind::MySql)
{
    return ftrSatirKaydi<TSiparisBelge>(c, false, SIYYeniEkle);
}

// A dispatch note's line posts without its header's totals (they wait for
// the write-back); the raw replay writes them anyway, so the ratio is generous.
VN_BENCHMARK(IrsaliyeSatirKaydiYerel, "Dispatch note: one posted line (line, commit)", Target::atMost(1.5),
             vn::db::Kind::Local)
{
    return ftrSatirKaydi<TIrsaliyeBelge>(c, false, IrsIYYeniEkle);
}

VN_BENCHMARK(IrsaliyeSatirKaydiMariaDB, "Dispatch note: one posted line (line, commit)", Target::atMost(1.0),
             vn::db::Kind::MySql)
{
    return ftrSatirKaydi<TIrsaliyeBelge>(c, false, IrsIYYeniEkle);
}

VN_BENCHMARK(IrsaliyeKaydi, "Dispatch note entered line by line (header, 20 posted lines, closing with the write-back)",
             Target::none())
{
    QList<int> notlar;
    const FtrOlcum o = ftrGirisler<TIrsaliyeBelge>(c, 9, &notlar, IrsIYYeniEkle);
    // Deleting before the error check clears the documents of a failed run too; the measurements
    // are already in o.
    ftrSil(c, notlar);
    if (!o.hata.isEmpty())
        return Result::skip(o.hata);
    Result r = Result::ms(ftrMedyan(o.fatura));
    // The parts are sums over the timed notes, so each is divided by adet; without an error that
    // is 9.
    const auto ort = [&](double t) { return QString::number(t / o.adet, 'f', 2); };
    r.note = QStringLiteral("mean per note: header %1, 20 line posts %2, closing %3 ms")
                 .arg(ort(o.baslik), ort(o.satirlar), ort(o.kapat));
    return r;
}

// An income document's line likewise: header discount, service card, its own write-back.
VN_BENCHMARK(GelGidSatirKaydiYerel, "Income/expense document: one posted line (line, totals, commit)",
             Target::atMost(1.5), vn::db::Kind::Local)
{
    return ftrSatirKaydi<TGelGidBelge, TBelgeMod>(c, false, BMYeni);
}

VN_BENCHMARK(GelGidSatirKaydiMariaDB, "Income/expense document: one posted line (line, totals, commit)",
             Target::atMost(1.0), vn::db::Kind::MySql)
{
    return ftrSatirKaydi<TGelGidBelge, TBelgeMod>(c, false, BMYeni);
}

VN_BENCHMARK(FaturaSatirIfadeleri, "Invoice: statements per posted line (trace)", Target::atMost(4),
             vn::db::Kind::Local)
{
    return ftrSatirKaydi(c, true);
}

VN_BENCHMARK(FaturaSatirGidisDonus, "Invoice: round trips per posted line (server counters)", Target::atMost(6),
             vn::db::Kind::MySql)
{
    return ftrSatirKaydi(c, true);
}

VN_BENCHMARK(FaturaKaydi, "Invoice entered line by line (header, 20 posted lines, closing)", Target::none())
{
    QList<int> faturalar;
    const FtrOlcum o = ftrGirisler<TFaturaBelge>(c, 9, &faturalar, FIYYeniFatura);
    ftrSil(c, faturalar);
    if (!o.hata.isEmpty())
        return Result::skip(o.hata);
    Result r = Result::ms(ftrMedyan(o.fatura));
    const auto ort = [&](double t) { return QString::number(t / o.adet, 'f', 2); };
    r.note = QStringLiteral("mean per invoice: header %1, 20 line posts %2, closing %3 ms")
                 .arg(ort(o.baslik), ort(o.satirlar), ort(o.kapat));
    return r;
}

namespace {

TFaturaVerisi ftrVeri(Context& c, int cari, const QString& no)
{
    TFaturaVerisi v;
    v.Baslik = {{QStringLiteral("IslemKodu"), 0},
                {QStringLiteral("CariID"), cari},
                {QStringLiteral("DepoID"), 1},
                {QStringLiteral("EvrakNo"), no},
                {QStringLiteral("ChUnvan"), QStringLiteral("BENCH")},
                {QStringLiteral("Tarih"), QDateTime(c.size.sonGun, QTime(0, 0))}};
    for (int i = 0; i < 20; ++i)
        v.Satirlar << QVariantMap{{QStringLiteral("StokID"), 1 + i},
                                  {QStringLiteral("StokAdi"), QStringLiteral("Kalem %1").arg(i)},
                                  {QStringLiteral("Miktar"), 1 + i % 3},
                                  {QStringLiteral("BFiyat"), 59.5 + i},
                                  {QStringLiteral("KDVOran"), i % 2 ? 18.0 : 8.0},
                                  {QStringLiteral("IskOran1"), i % 4 ? 0.0 : 5.0}};
    return v;
}

// The raw replay of a document written in one go: the number check, then the
// header and the lines' multi-row insert, each prepared, in one transaction.
double ftrHamBelge(Context& c, int ornek, int kez, QList<int>* faturalar)
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const auto [bAd, bDeger] = ftrSatirDegerleri(c, ornek);
    QList<int> satirIDleri;
    // The line ids are collected and this query finished before each row is read with a query of
    // its own. Copies made later are not in the list.
    QSqlQuery q = c.db->query(QStringLiteral("Select CariHareketID From ") + ch +
                                  QStringLiteral(" Where FaturaID=? Order By CariHareketID"),
                              {ornek});
    while (q.next())
        satirIDleri << q.value(0).toInt();
    q.finish();
    QStringList sAd;
    QVariantList sDeger;
    // One column list serves the whole multi-row insert: sAd ends as the last line's, so the lines
    // must share the same non-null columns. Their values are strung together in id order, matching
    // the placeholders of ftrEkle.
    for (int id : satirIDleri) {
        const auto [ad, deger] = ftrSatirDegerleri(c, id);
        sAd = ad;
        sDeger += deger;
    }
    const vn::db::Query kontrol = EvrakNoKontrolSorgusu(c.prefix, QStringLiteral("HAM"), 0);
    const QString kontrolSql = c.db->nativeSql(TFonkDB::MSSQLSorgu(kontrol.sql, c.dialect()));
    QSqlDatabase d = c.db->database();
    std::vector<double> v;
    for (int i = 0; i < kez; ++i) {
        v.push_back(ftrSure([&] {
            QSqlQuery k(d);
            k.setForwardOnly(true);
            k.prepare(kontrolSql);
            QString metin;
            QVariantList degerler;
            kontrol.positional(&metin, &degerler, nullptr);
            for (const QVariant& x : degerler)
                k.addBindValue(x);
            k.exec();
            k.next();
            k.finish();
            ftrBasla(c);
            QSqlQuery b(d);
            b.prepare(ftrEkle(ch, bAd, 1));
            for (const QVariant& x : bDeger)
                b.addBindValue(c.db->toDb(x));
            b.exec();
            // The new header's id is handed to the caller for deletion. The copied lines keep the
            // sample's FaturaID, so they hang on the sample and go when its id is deleted.
            const int id = b.lastInsertId().toInt();
            faturalar->append(id);
            QSqlQuery s(d);
            s.prepare(ftrEkle(ch, sAd, int(satirIDleri.size())));
            for (const QVariant& x : sDeger)
                s.addBindValue(c.db->toDb(x));
            s.exec();
            ftrBitir(c);
        }));
    }
    return ftrMedyan(v);
}

Result ftrTekSefer(Context& c)
{
    const TBaglam b = ftrBaglam(c);
    const int cari = c.db->scalar(QStringLiteral("Select Min(CariID) From ") + c.prefix + QStringLiteral("ChKart")).toInt();
    QList<int> faturalar;
    std::vector<double> v;
    QString hata;
    // Sixteen invoices are written and fifteen timed, as round 0 is the warm-up. Each gets a
    // number of its own, from BENCH-TS0 to BENCH-TS15.
    for (int i = 0; i <= 15 && hata.isEmpty(); ++i) {
        const TFaturaVerisi veri = ftrVeri(c, cari, QStringLiteral("BENCH-TS%1").arg(i));
        const double ms = ftrSure([&] {
            const TDegerSonuc<int> r = FaturaTekSeferdeYaz(b, veri);
            if (r)
                faturalar << r.deger;
            else
                hata = r.mesaj + u' ' + r.sql;
        });
        if (i > 0)
            v.push_back(ms);
    }
    if (!hata.isEmpty()) {
        ftrSil(c, faturalar);
        return Result::skip(hata);
    }
    // Runs while the last invoice is still stored, since it serves as the sample. The replay adds
    // its headers to the same list, so one ftrSil removes both kinds.
    const double ham = ftrHamBelge(c, faturalar.last(), 15, &faturalar);
    ftrSil(c, faturalar);
    Result r = Result::ms(ftrMedyan(v), ham);
    r.note = QStringLiteral("median of %1; header and 20 lines, one transaction").arg(v.size());
    return r;
}

}  // namespace

VN_BENCHMARK(FaturaTekSeferYerel, "Invoice: 20 lines written in one go", Target::atMost(5), vn::db::Kind::Local)
{
    return ftrTekSefer(c);
}

VN_BENCHMARK(FaturaTekSeferMariaDB, "Invoice: 20 lines written in one go", Target::atMost(4), vn::db::Kind::MySql)
{
    return ftrTekSefer(c);
}

namespace {

// The invoice list's own statement (sales, non-retail), as the window opens it.
Result faturaListesiAc(Context& c, bool sonUcAy)
{
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    if (sonUcAy) {
        f.TarihAralik = true;
        // The range ends on the last day of the generated data, not on today, so the three months
        // hold the same rows whenever the benchmark is run.
        f.Basla = ListeBaslangicTarihi(c.size.sonGun, 3);
        f.Bitis = c.size.sonGun;
    }
    const vn::db::Query q = BelgeListeSorgusu(FaturaListeTanimi(), f, c.prefix, c.dialect());
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    int satir = 0;
    // The row count is kept from the last of five openings; a negative one means the dataset
    // failed to open, and its error becomes the skip reason.
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

}  // namespace

VN_BENCHMARK(FaturaListesiTumu, "Invoice list opens: every sales invoice, newest first", Target::atMost(500))
{
    return faturaListesiAc(c, false);
}

// The dispatch-note list as it opens: every outgoing note with its linked
// invoice's number and its lines' sum, newest first.
VN_BENCHMARK(IrsaliyeListesiTumu, "Dispatch-note list opens: every outgoing note, newest first", Target::atMost(500))
{
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    const vn::db::Query q = BelgeListeSorgusu(IrsaliyeListeTanimi(), f, c.prefix, c.dialect());
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    int satir = 0;
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    // Zero rows is not a failure but would time an empty list, so it is skipped with a reason of
    // its own.
    if (satir == 0)
        return Result::skip(QStringLiteral("no dispatch notes in this company"));
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

VN_BENCHMARK(FaturaListesiUcAy, "Invoice list opens: sales invoices of the last three months", Target::atMost(100))
{
    return faturaListesiAc(c, true);
}

VN_BENCHMARK(FaturaListesiPencere, "Invoice list window opens: every sales invoice, grid, footer and first paint",
             Target::ratio(1.2))
{
    // Widgets need a QApplication; under a plain QCoreApplication the cast gives null and the
    // benchmark is skipped before a window is made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Result::skip(QStringLiteral("no widgets in this process"));
    PencereOrtami ortam(c);
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    const vn::db::Query q = BelgeListeSorgusu(FaturaListeTanimi(), f, c.prefix, c.dialect());
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    // The statement read into a dataset alone, then the whole window: the
    // difference is the grid, its footer sums, the formats and the paint.
    const double veri = medianMs(3, [&] { openDataset(ds, q.sql, q.paramMap()); });
    // Made once as the program makes it; each showing lists again.
    int satir = 0;
    std::vector<double> sureler;
    for (int i = 0; i < 3; ++i) {
        // A new window is made each turn, and the timer starts after construction and resizing, so
        // neither is in the time.
        auto* w = new TFrmFaturaList;
        w->resize(1200, 720);
        QElapsedTimer t;
        t.start();
        w->showModeless();
        // repaint() paints at once, where update() would leave it to the event loop and the first
        // paint would be missed.
        w->repaint();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        satir = w->AdoFatura->rowCount();
        w->hide();
        delete w;
    }
    std::sort(sureler.begin(), sureler.end());
    // The middle of the three sorted times. With veri as the reference, 600 ms for the window
    // against 500 ms for the dataset is a ratio of 1.2.
    const double pencere = sureler[1];
    if (satir <= 0)
        return Result::skip(QStringLiteral("the list opened empty"));
    // Against the same statement read into a dataset alone.
    Result r = Result::ms(pencere, veri);
    r.note = QStringLiteral("%1 rows; statement and read %2 ms, grid, footer and paint %3 ms")
                 .arg(satir)
                 .arg(veri, 0, 'f', 0)
                 .arg(pencere - veri, 0, 'f', 0);
    return r;
}
