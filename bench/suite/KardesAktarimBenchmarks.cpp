// The imports: a sibling company of 10,000 accounts and 200,000 movements
// through a generating source (no Jet file is read); 10,000 sheet rows into
// account cards with their opening balances; the older product's 10,000
// accounts and 200,000 movements through the in-memory source; 10,000 sheet
// rows into stock cards with their opening stock. Each runs on a scratch
// database of its own with the built schema.

#include "accounts/ExcelCariAktarim.h"
#include "accounts/KavrunAktarim.h"
#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "database/PelmiraAktarim.h"
#include "common/SchemaBuild.h"
#include "common/SchemaCatalog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "stock/StokExcelAktarimKurali.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

using namespace vn::bench;

// Shared by the generated accounts, the sheet rows and the success checks of the benchmarks below.
// It must have no common factor with 7919, the step that spreads movements over accounts, or some
// accounts would get none.
constexpr int kHesap = 10000;
// Stock rows pick their card as 1 + i % kStok, which stays within 1 to 2,000, so each card that is
// read gets 20 of the stock movements and 20 of the invoice lines.
constexpr int kStok = 2000;
// 200,000 movements: account, stock, invoice headers and lines, cash, bank,
// cheques, notes, income and expense rows.
constexpr int kCariHareket = 80000;
constexpr int kStokHareket = 40000;
constexpr int kFatura = 8000;
// Has to stay an exact multiple of kFatura, because a line finds its header by integer division.
// With 39,999 lines the quotient would drop from 5 to 4 and the last lines would name header
// 10,000, which does not exist.
constexpr int kFaturaSatir = 40000;
constexpr int kKasa = 10000;
constexpr int kBanka = 10000;
constexpr int kCek = 5000;
constexpr int kSenet = 5000;
constexpr int kGelirGider = 2000;
// The staff and their 20 movements each come on top of the 200,000, which the constants from
// kCariHareket to kGelirGider add up to.
constexpr int kPersonel = 50;

// Gives row i a date that depends on i alone, so that every run produces the same data. The
// remainder keeps it inside 2021: 1 gives 2 January, 364 gives 31 December and 365 is back at 1
// January.
QDateTime kaGun(int i)
{
    return QDateTime(QDate(2021, 1, 1).addDays(i % 365), QTime(0, 0));
}

// A sibling period made up row by row as the tables are read.
class UretilenKaynak : public TPelmiraKaynak {
public:
    // There is nothing to open: any path and password-like second argument succeed, and the error
    // text is left untouched.
    bool dosyaAc(const QString&, const QString&, QString*) override { return true; }
    // Picks a generator by file and table name and pushes its rows one at a time into isle, so no
    // table is ever held in memory. A name that matches no branch falls through to the error at
    // the end, so a table the import starts to read needs a branch here.
    bool tabloOku(const QString& yol, const QString& tablo, const SatirIsleyici& isle, QString* hata) override
    {
        // Only the last part of the path counts, so the folder given to the import can be made up:
        // a path ending in CekSenet.Data with the table CekKayit becomes "CekSenet.Data/CekKayit".
        const QString t = QFileInfo(yol).fileName() + u'/' + tablo;
        // Runs a generator for 1 to n; ids therefore start at 1, which the references between
        // tables rely on. When isle returns false the loop stops early, and that still counts as a
        // successful read, not as an error.
        const auto her = [&](int n, const std::function<TKaynakSatir(int)>& satir) {
            for (int i = 1; i <= n; ++i)
                if (!isle(satir(i)))
                    return true;
            return true;
        };
        // Scatters consecutive rows over the accounts instead of grouping them: row 1 goes to
        // account 7920, row 2 to 5839. As 7919 and 10,000 share no factor, any 10,000 rows in a
        // run hit every account once, so the 80,000 account movements give each account exactly 8.
        // The product stays within int up to row 271,181.
        const auto cari = [](int i) { return 1 + (i * 7919) % kHesap; };
        if (t == QLatin1String("CariHesap.Data/ChKart"))
            return her(kHesap, [](int i) {
                // HesapTuruID cycles through 1 to 4, the four ids the CariHesapTuru branch below
                // supplies.
                return TKaynakSatir{{QStringLiteral("ChKodu"), i}, {QStringLiteral("Unvan"), QStringLiteral("Cari Hesap %1").arg(i)},
                                    {QStringLiteral("CHKoduTXT"), QStringLiteral("C%1").arg(i)}, {QStringLiteral("Ili"), QStringLiteral("İzmir")},
                                    {QStringLiteral("HesapTuruID"), 1 + i % 4}};
            });
        if (t == QLatin1String("CariHesap.Data/CariHesapTuru"))
            return her(4, [](int i) {
                return TKaynakSatir{{QStringLiteral("TurID"), i}, {QStringLiteral("HesapTuru"), QStringLiteral("Tür %1").arg(i)},
                                    {QStringLiteral("HesapTuruKodu"), QString::number(i)}};
            });
        if (t == QLatin1String("CariHesap.Data/CariHareket"))
            return her(kCariHareket, [&](int i) {
                const bool borc = i % 2 == 0;
                // Even rows are debits from 100 to 148, odd rows are credits of 75, and IslemKodu
                // follows the side. The amounts differ so that the account balances do not all
                // cancel out.
                return TKaynakSatir{{QStringLiteral("HareketKodu"), i}, {QStringLiteral("ChKodu"), cari(i)},
                                    {QStringLiteral("ModulID"), 0}, {QStringLiteral("OdemeKodu"), 0},
                                    {QStringLiteral("IslemKodu"), borc ? 0 : 1}, {QStringLiteral("Tarih"), kaGun(i)},
                                    {QStringLiteral("Borc"), borc ? 100.0 + i % 50 : 0.0}, {QStringLiteral("Alacak"), borc ? 0.0 : 75.0},
                                    {QStringLiteral("Aciklama"), QStringLiteral("Hareket %1").arg(i)}};
            });
        if (t == QLatin1String("Stok.Data/StokKart"))
            return her(kStok, [](int i) {
                // The barcode is padded to eight digits after its prefix, so it is unique per card
                // and of equal length: card 1 gets 86900000001.
                return TKaynakSatir{{QStringLiteral("StokKodu"), i}, {QStringLiteral("StokAdi"), QStringLiteral("Ürün %1").arg(i)},
                                    {QStringLiteral("StokKoduTXT"), QStringLiteral("S%1").arg(i)},
                                    {QStringLiteral("Barkod"), QStringLiteral("869%1").arg(i, 8, 10, QLatin1Char('0'))},
                                    {QStringLiteral("KdvOrani"), 18}};
            });
        if (t == QLatin1String("Stok.Data/StokHareket"))
            return her(kStokHareket, [&](int i) {
                // DepoID runs over 1 to 3, matching the three DepoTanim rows. The quantity is 1 to
                // 5 and never zero, the price 10 to 99, and every third row carries a discount of
                // 10.
                return TKaynakSatir{{QStringLiteral("STHarKodu"), i}, {QStringLiteral("ChKodu"), cari(i)},
                                    {QStringLiteral("StokKodu"), 1 + i % kStok}, {QStringLiteral("DepoID"), 1 + i % 3},
                                    {QStringLiteral("IslemKodu"), i % 2}, {QStringLiteral("Tarih"), kaGun(i)},
                                    {QStringLiteral("Miktar"), 1 + i % 5}, {QStringLiteral("BFiyat"), 10.0 + i % 90},
                                    {QStringLiteral("KDVOran"), 18}, {QStringLiteral("IskontoOran"), i % 3 == 0 ? 10 : 0}};
            });
        if (t == QLatin1String("Depo.Data/DepoTanim"))
            return her(3, [](int i) {
                return TKaynakSatir{{QStringLiteral("DepoID"), i}, {QStringLiteral("DepoAdi"), QStringLiteral("Depo %1").arg(i)}};
            });
        if (t == QLatin1String("Banka.Data/BankaTanim"))
            return her(5, [](int i) {
                return TKaynakSatir{{QStringLiteral("BankaKodu"), i}, {QStringLiteral("BankaAdi"), QStringLiteral("Banka %1").arg(i)},
                                    {QStringLiteral("SubeAdi"), QStringLiteral("Şube")}};
            });
        if (t == QLatin1String("Kasa.Data/KasaTanim"))
            return her(3, [](int i) {
                return TKaynakSatir{{QStringLiteral("KasaKodu"), i}, {QStringLiteral("KasaAdi"), QStringLiteral("Kasa %1").arg(i)}};
            });
        // Cash and bank movements have the same shape and differ in key names, row count and key
        // order: bank keys rise from 1, cash keys fall from 9,999. The owner is 1 + i % 3, so all
        // three cash desks are used but only the first three of the five banks.
        if (t == QLatin1String("Kasa.Data/KasaHareket") || t == QLatin1String("Banka.Data/BankaHareket")) {
            const bool banka = t.startsWith(QLatin1String("Banka"));
            return her(banka ? kBanka : kKasa, [&](int i) {
                const bool giren = i % 2 == 1;
                return TKaynakSatir{{banka ? QStringLiteral("BankaHareketKodu") : QStringLiteral("KasaHareketKodu"), banka ? i : kKasa - i},
                                    {banka ? QStringLiteral("BankaKodu") : QStringLiteral("KasaKodu"), 1 + i % 3},
                                    {QStringLiteral("ChKodu"), cari(i)}, {QStringLiteral("IslemKodu"), giren ? 1 : 0},
                                    {QStringLiteral("Giren"), giren ? 50.0 : 0.0}, {QStringLiteral("Cikan"), giren ? 0.0 : 40.0},
                                    {QStringLiteral("Tutar"), giren ? 50.0 : 40.0}, {QStringLiteral("Tarih"), kaGun(i)}};
            });
        }
        if (t == QLatin1String("Fatura.Data/Faturalar"))
            return her(kFatura, [&](int i) {
                return TKaynakSatir{{QStringLiteral("FaturaKodu"), i}, {QStringLiteral("CHKodu"), cari(i)},
                                    {QStringLiteral("IslemKodu"), i % 2}, {QStringLiteral("FaturaNO"), QStringLiteral("F%1").arg(i)},
                                    {QStringLiteral("Tarih"), kaGun(i)}};
            });
        if (t == QLatin1String("Fatura.Data/FaturaHareket"))
            return her(kFaturaSatir, [&](int i) {
                const int f = 1 + (i - 1) / (kFaturaSatir / kFatura);
                return TKaynakSatir{{QStringLiteral("FatHarKodu"), i}, {QStringLiteral("FaturaKodu"), f},
                                    {QStringLiteral("ChKodu"), cari(f)}, {QStringLiteral("StokKodu"), 1 + i % kStok},
                                    {QStringLiteral("DepoKodu"), 1}, {QStringLiteral("IslemKodu"), f % 2},
                                    {QStringLiteral("Miktar"), 2}, {QStringLiteral("BFiyat"), 118.0},
                                    {QStringLiteral("KDVDahil"), true}, {QStringLiteral("KDVOran"), 18}, {QStringLiteral("Tarih"), kaGun(f)}};
            });
        // Cheques and notes share one generator; the end of the name only selects the count. Each
        // row puts its 500 on one side, credit for odd rows and debit for even ones, and falls due
        // 90 steps after its own date.
        if (t == QLatin1String("CekSenet.Data/CekKayit") || t == QLatin1String("CekSenet.Data/SenetKayit"))
            return her(t.endsWith(QLatin1String("CekKayit")) ? kCek : kSenet, [&](int i) {
                return TKaynakSatir{{QStringLiteral("CariID"), cari(i)}, {QStringLiteral("IslemKodu"), i % 2},
                                    {QStringLiteral("Borc"), i % 2 ? 0.0 : 500.0}, {QStringLiteral("Alacak"), i % 2 ? 500.0 : 0.0},
                                    {QStringLiteral("Tutar"), 500.0}, {QStringLiteral("Tarih"), kaGun(i)},
                                    {QStringLiteral("VadeTarihi"), kaGun(i + 90)}};
            });
        if (t == QLatin1String("Personel.Data/PersKayit"))
            return her(kPersonel, [](int i) {
                return TKaynakSatir{{QStringLiteral("PersID"), i}, {QStringLiteral("AdiSoyadi"), QStringLiteral("Personel %1").arg(i)},
                                    {QStringLiteral("Maasi"), 17002}};
            });
        // Each person gets 20 rows, adding up to 2,000 in Borc and 3,000 in Alacak.
        if (t == QLatin1String("Personel.Data/PersHareket"))
            return her(kPersonel * 20, [](int i) {
                return TKaynakSatir{{QStringLiteral("PersID"), 1 + i % kPersonel}, {QStringLiteral("Borc"), 100.0},
                                    {QStringLiteral("Alacak"), 150.0}};
            });
        if (t == QLatin1String("GelirGider1.Data/GelirGiderHareket"))
            return her(kGelirGider, [](int i) {
                // GelGidID is different on every row while GGAdi repeats after 40, so 2,000 rows
                // share 40 names, 50 rows to a name.
                return TKaynakSatir{{QStringLiteral("GGHareketID"), i}, {QStringLiteral("GelGidID"), i},
                                    {QStringLiteral("GGAdi"), QStringLiteral("Gider %1").arg(i % 40)},
                                    {QStringLiteral("KurumKisiAdi"), QStringLiteral("Kurum")}, {QStringLiteral("IslemKodu"), 1},
                                    {QStringLiteral("Tutar"), 250.0}, {QStringLiteral("Tarih"), kaGun(i)}};
            });
        *hata = QStringLiteral("%1 tablosu yok").arg(t);
        // The one failing exit: hata must point to a string here, since it is written without a
        // null check.
        return false;
    }
};

// Says yes to every question.
class EvetDiyen : public vn::ui::DialogsBackend {
public:
    void message(vn::ui::DialogKind, const QString&, const QString&) override {}
    // Lets an import that asks something go on without a user, so that a benchmark cannot stop at
    // a dialog.
    int question(vn::ui::DialogKind, const QString&, const QString&) override { return vn::ui::mrYes; }
    // Reports a cancelled input and leaves the caller's text as it was.
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
    void balloon(QWidget*, const QString&, const QString&, vn::ui::BalloonIcon, int, vn::ui::BalloonPosition) override {}
    void cancelBalloon() override {}
    void desktopAlert(const QString&, const QString&, int) override {}
};

// A scratch database with the built schema, set as the program's main
// connection for the duration of the benchmark.
struct KaKaralama {
    std::unique_ptr<vn::db::Connection> db;
    // The main connection and database type found on entry, put back by the destructor. They are
    // only filled once the schema is built.
    vn::db::Connection* onceki = nullptr;
    int oncekiTur = 0;
    QString hata;
    int yonetici = 0;

    // On a failure db is null, hata holds the reason and the program's globals are still
    // untouched, so a caller must test db before anything else. The name ad goes into both the
    // file and the database name, so each benchmark needs its own.
    KaKaralama(Context& c, const QString& ad)
    {
        vn::gen::Hedef h{c.kind, c.cacheDir + QStringLiteral("/%1.data").arg(ad), QStringLiteral("vnbench_%1").arg(ad)};
        db = vn::gen::bosHedef(h, &hata);
        if (!db || !vn::database::SchemaBuild::buildFromShippedCatalog(*db, nullptr, &hata)) {
            db.reset();
            return;
        }
        db->exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap) VALUES ('admin', 'x', 1)"));
        yonetici = db->lastInsertId().toInt();
        onceki = AnaBaglanti();
        oncekiTur = Oturum().VeriTabaniTuru;
        // The connection and the type change together, because code that reads these globals would
        // otherwise build statements for one kind of database and send them to another.
        SetAnaBaglanti(db.get());
        Oturum().VeriTabaniTuru = int(c.kind);
    }
    ~KaKaralama()
    {
        // With no database the globals were never switched, and restoring would set the main
        // connection to null.
        if (!db)
            return;
        // Runs before the db member is destroyed, so the main connection does not point at a
        // closed database at any moment.
        SetAnaBaglanti(onceki);
        Oturum().VeriTabaniTuru = oncekiTur;
    }
};

}  // namespace

VN_BENCHMARK(PelmiraAktarimi, "Sibling import: 10,000 accounts, 200,000 movements", Target::atMost(120000))
{
    KaKaralama k(c, QStringLiteral("pelmira"));
    if (!k.db)
        return Result::skip(k.hata);
    // Declared before the import, which keeps a pointer to it, so it is destroyed after it.
    UretilenKaynak kaynak;
    TPelmiraAktarim a(&kaynak);
    QElapsedTimer saat;
    qint64 baglamaBasi = 0, baglamaSonu = 0;
    // Times the linking stage from the progress texts, as the import gives no figure for it. The
    // two prefixes must match the texts that are sent; if neither is seen, both marks stay 0 and
    // the note shows 0 ms.
    a.Bilgi = [&](const QString& s) {
        if (s.startsWith(QStringLiteral("Temp Aktarması")))
            baglamaBasi = saat.elapsed();
        else if (s.startsWith(QStringLiteral("Temp Yapılandırıldı > Banka")))
            baglamaSonu = saat.elapsed();
    };
    int hatalar = 0;
    a.Hata = [&](const QString&) { ++hatalar; };
    // Creates the tables of the new company under the prefix the import hands over. The context
    // below therefore has no prefix of its own. Time the import spends in here is part of the
    // measured time.
    const auto kur = [&](const QString& onEk) {
        vn::database::SchemaCatalog katalog;
        return katalog.load(vn::database::SchemaCatalog::defaultPath()) &&
               vn::database::SchemaBuild(katalog, *k.db).TabloOlustur(onEk, false);
    };
    // The timer must run before Aktar, since the progress callback reads it.
    saat.start();
    TBaglam b;
    b.baglanti = k.db.get();
    b.tur = c.dialect();
    b.kullaniciID = k.yonetici;
    const TPelmiraSonucu s = a.Aktar(b, QStringLiteral("/bench/Veri/F/2021"), QStringLiteral("Aktarılan Şirket"), kur);
    const double ms = double(saat.elapsed());
    if (!s.tamam())
        return Result::skip(s.mesaj);
    QList<TDenetimSatiri> denetim;
    // The check is timed apart and only shown in the note. Refused rows and error lines are
    // likewise reported there and do not fail the benchmark.
    const double denetimMs = timeMs([&] { (void)a.Denetle(&denetim); });
    Result r = Result::ms(ms);
    r.note = QStringLiteral("%1 rows written, %2 refused, %3 error lines; links %4 ms; check of %5 accounts %6 ms")
                 .arg(a.YazilanSatir())
                 .arg(a.ReddedilenSatir())
                 .arg(hatalar)
                 .arg(baglamaSonu - baglamaBasi)
                 .arg(denetim.size())
                 .arg(denetimMs, 0, 'f', 0);
    return r;
}

VN_BENCHMARK(ExcelCariAktarimi, "Excel import of 10,000 account rows", Target::atMost(60000))
{
    KaKaralama k(c, QStringLiteral("excelcari"));
    if (!k.db)
        return Result::skip(k.hata);
    vn::sys::Sheet sayfa;
    sayfa.name = QStringLiteral("Cariler");
    sayfa.rows.push_back({vn::sys::Cell::string(QStringLiteral("Kod")), vn::sys::Cell::string(QStringLiteral("Ünvan")),
                          vn::sys::Cell::string(QStringLiteral("Tutar"))});
    for (int i = 1; i <= kHesap; ++i)
        sayfa.rows.push_back({vn::sys::Cell::string(QStringLiteral("K%1").arg(i)),
                              vn::sys::Cell::string(QStringLiteral("Excel Cari %1 Ltd. Şti.").arg(i)),
                              i % 2 ? vn::sys::Cell::number(1234.5) : vn::sys::Cell::string(QStringLiteral("1.234,56"))});
    TExcelEslesme e;
    // Column numbers are zero-based and follow the heading row above: code, title, amount.
    e.ayarla("ChKoduTXT", 0);
    e.ayarla("Unvan", 1);
    e.borcSutunu = 2;
    TExcelAktarimSecenek s;
    s.CBVarsaSor = false;
    EvetDiyen evet;
    // From here until the backend is restored there must be no early return: evet is a local, and
    // the program would keep a pointer to it after it is gone.
    vn::ui::DialogsBackend* onceki = vn::ui::Dialogs::setBackend(&evet);
    TExcelCariAktarim a(TBaglam{k.db.get(), vn::database::SchemaBuild::tabloOnEki(1, 1), int(c.kind)});
    const QList<int> satirlar = TExcelSayfa::Suz(sayfa, -1, {}, false);
    TExcelAktarimSonuc ilk, ikinci;
    const double ms = timeMs([&] { ilk = a.TumunuAktar(&sayfa, satirlar, e, s); });
    // Again: every row finds its card and updates it.
    const double tekrar = timeMs([&] { ikinci = a.TumunuAktar(&sayfa, satirlar, e, s); });
    // The sort reorders the list it is given, so it works on a copy of the row numbers; the
    // sheet's rows are not moved.
    QList<int> sirali = satirlar;
    const double sirala = timeMs([&] { TExcelSayfa::Sirala(sayfa, sirali, 1, true); });
    const double ara = timeMs([&] { TExcelSayfa::Suz(sayfa, 1, QStringLiteral("şti"), false); });
    vn::ui::Dialogs::setBackend(onceki);
    // A run that opened or updated fewer cards would look faster than it is, so it yields the
    // counts instead of a time. The heading row must not become a card either, as 10,001 would
    // also fail.
    if (ilk.acilan != kHesap || ikinci.guncellenen != kHesap)
        return Result::skip(QStringLiteral("%1 opened, %2 updated, %3 refused").arg(ilk.acilan).arg(ikinci.guncellenen).arg(ilk.hatali));
    Result r = Result::ms(ms);
    r.note = QStringLiteral("new cards; the same sheet again (updates) %1 ms; sort %2 ms, search %3 ms")
                 .arg(tekrar, 0, 'f', 0)
                 .arg(sirala, 0, 'f', 1)
                 .arg(ara, 0, 'f', 1);
    return r;
}

VN_BENCHMARK(KavrunAktarimi, "Older product's import: 10,000 accounts, 200,000 movements", Target::atMost(30000))
{
    KaKaralama k(c, QStringLiteral("kavrun"));
    if (!k.db)
        return Result::skip(k.hata);
    // Just a key under which the in-memory source files its rows; the same text has to be passed
    // to Oku.
    const QString dosya = QStringLiteral("/bench/kavrun.mdb");
    TBellekKaynagi kaynak;
    for (int i = 1; i <= kHesap; ++i)
        kaynak.satirEkle(dosya, QStringLiteral("ChKart"),
                         TKaynakSatir{{QStringLiteral("Sn"), i}, {QStringLiteral("CHKODU"), QStringLiteral("K%1").arg(i)},
                                      {QStringLiteral("Unvan"), QStringLiteral("Eski Cari %1").arg(i)},
                                      {QStringLiteral("ILI"), QStringLiteral("İzmir")}});
    for (int i = 1; i <= 20 * kHesap; ++i)
        kaynak.satirEkle(dosya, QStringLiteral("Hareket"),
                         TKaynakSatir{{QStringLiteral("Sn"), i}, {QStringLiteral("CariID"), 1 + (i * 7919) % kHesap},
                                      {QStringLiteral("TARIH"), kaGun(i)},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Hareket %1").arg(i)},
                                      {QStringLiteral("BORC"), i % 3 ? 100.0 : 0.0}, {QStringLiteral("ALACAK"), i % 2 ? 40.0 : 0.0}});
    TBaglam b{k.db.get(), vn::database::SchemaBuild::tabloOnEki(1, 1), int(c.kind), k.yonetici};
    TKavrunAktarim a(b, kaynak);
    TDegerSonuc<TKavrunVeri> v;
    TKavrunSonuc s;
    // Reading and writing are timed separately for the note, and the result is their sum. Building
    // the source rows above is not counted.
    const double okuma = timeMs([&] { v = a.Oku(dosya, {}); });
    if (!v)
        return Result::skip(v.mesaj);
    const double ms = timeMs([&] { s = a.Aktar(v.deger); });
    if (!s || s.hesap != kHesap || s.hareket != 20 * kHesap)
        return Result::skip(s.mesaj);
    // A second reading finds every account present.
    const double tekrar = timeMs([&] { v = a.Oku(dosya, {}); });
    Result r = Result::ms(okuma + ms);
    r.note = QStringLiteral("reading %1 ms, writing %2 ms (%3 ledger rows); the second reading counts %4 present in %5 ms")
                 .arg(okuma, 0, 'f', 0)
                 .arg(ms, 0, 'f', 0)
                 .arg(s.satir)
                 .arg(v.deger.mevcut)
                 .arg(tekrar, 0, 'f', 0);
    return r;
}

VN_BENCHMARK(ExcelStokAktarimi, "Excel import of 10,000 stock rows with opening stock", Target::atMost(20000))
{
    KaKaralama k(c, QStringLiteral("excelstok"));
    if (!k.db)
        return Result::skip(k.hata);
    k.db->exec(QStringLiteral("INSERT INTO %1DepoTanim (DepoAdi) VALUES ('MERKEZ')").arg(vn::database::SchemaBuild::tabloOnEki(1, 1)));
    // The opening rows need a warehouse, and the scratch database starts without this one; its id
    // goes into s.DepoID below.
    const int depo = k.db->lastInsertId().toInt();
    vn::sys::Sheet sayfa;
    sayfa.name = QStringLiteral("Stoklar");
    const auto m = [](const QString& t) { return vn::sys::Cell::string(t); };
    sayfa.rows.push_back({m(QStringLiteral("Kod")), m(QStringLiteral("Ad")), m(QStringLiteral("Barkod")),
                          m(QStringLiteral("Miktar")), m(QStringLiteral("Tutar"))});
    for (int i = 1; i <= kHesap; ++i)
        sayfa.rows.push_back({m(QStringLiteral("S%1").arg(i)), m(QStringLiteral("Excel Ürün %1").arg(i)),
                              m(QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0'))),
                              vn::sys::Cell::number(1 + i % 20), i % 2 ? vn::sys::Cell::number(118) : m(QStringLiteral("1.180,50"))});
    TStokExcelEslesme e;
    e.ayarla("StokKoduTXT", 0);
    e.ayarla("StokAdi", 1);
    e.ayarla("Barkod", 2);
    e.miktarSutunu = 3;
    e.tutarSutunu = 4;
    TStokExcelSecenek s;
    s.CBVarsaSor = false;
    s.DevirAktar = true;
    s.DepoID = depo;
    s.DepoAdi = QStringLiteral("MERKEZ");
    TStokExcelAktarim a(TBaglam{k.db.get(), vn::database::SchemaBuild::tabloOnEki(1, 1), int(c.kind), k.yonetici});
    const QList<int> satirlar = TExcelSayfa::Suz(sayfa, -1, {}, false);
    TStokExcelAktarimSonuc ilk, ikinci;
    const double ms = timeMs([&] { ilk = a.TumunuAktar(&sayfa, satirlar, e, s); });
    // Again: every row finds its card and updates it, with no opening row.
    const double tekrar = timeMs([&] { ikinci = a.TumunuAktar(&sayfa, satirlar, e, s); });
    // The first run must open every card and write every opening row, and the second must update
    // every card; otherwise the counts are shown in place of a time.
    if (ilk.acilan != kHesap || ilk.devir != kHesap || ikinci.guncellenen != kHesap)
        return Result::skip(QStringLiteral("%1 opened, %2 opening rows, %3 updated, %4 refused")
                                .arg(ilk.acilan)
                                .arg(ilk.devir)
                                .arg(ikinci.guncellenen)
                                .arg(ilk.hatali));
    Result r = Result::ms(ms);
    r.note = QStringLiteral("new cards with opening rows; the same sheet again (updates) %1 ms").arg(tekrar, 0, 'f', 0);
    return r;
}
