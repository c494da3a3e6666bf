// The lists of the main window's bottom tabs on the generated company: the
// movements falling due, the cash boxes' balances over the whole ledger and
// a day's cash flow, and a week of the agenda over 20,000 notes.

#include "accounts/AjandaDepo.h"
#include "accounts/VadeliHareketler.h"
#include "bench/suite/Bench.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "shell/AltTablarKurali.h"

#include <QRandomGenerator>

namespace {

using namespace vn::bench;

Result altTabListesi(Context& c, const vn::db::Query& q)
{
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(d, medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows of %2 movements")
                 .arg(satir)
                 .arg(c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.prefix + QStringLiteral("CariHareket")).toLongLong());
    return r;
}

constexpr int kAjandaNotu = 20000;
const char* const kAjandaGunleri[] = {"MO", "TU", "WE", "TH", "FR"};

// 20,000 notes over the ten years up to the last day: mostly appointments of
// an hour or so, some all-day and a few over several days, one in a hundred
// a weekly or monthly series (half of them without end). Made once and kept.
bool ajandaDoldur(Context& c, TAjandaDepo& depo, QString* hata)
{
    if (c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM FAjanda")).toInt() == kAjandaNotu)
        return true;
    c.db->exec(QStringLiteral("DELETE FROM FAjanda"));
    QRandomGenerator zar(38);
    const QDate son = c.size.sonGun;
    const QDate ilk = son.addYears(-10);
    const int gunler = int(ilk.daysTo(son));
    const bool tamam = depo.Birlikte([&] {
        for (int i = 0; i < kAjandaNotu; ++i) {
            vn::ui::SchedulerEvent e;
            const QDate gun = ilk.addDays(zar.bounded(gunler + 1));
            e.caption = QStringLiteral("Not %1").arg(i);
            e.message = QStringLiteral("Açıklama %1").arg(i);
            e.state = 2;
            const int tur = zar.bounded(100);
            if (tur < 10) {
                e.allDay = true;
                e.start = QDateTime(gun, QTime(0, 0));
                e.finish = e.start.addDays(1);
            } else if (tur < 14) {
                e.start = QDateTime(gun, QTime(9 + zar.bounded(8), 0));
                e.finish = e.start.addDays(1 + zar.bounded(4));
            } else {
                e.start = QDateTime(gun, QTime(8 + zar.bounded(10), 30 * zar.bounded(2)));
                e.finish = e.start.addSecs(1800 * (1 + zar.bounded(3)));
            }
            if (tur == 99) {
                e.type = vn::ui::SchedulerEventType::Pattern;
                e.recurrence = zar.bounded(2) ? QStringLiteral("FREQ=WEEKLY;BYDAY=%1").arg(QLatin1String(kAjandaGunleri[zar.bounded(5)]))
                                              : QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(1 + zar.bounded(28));
                if (zar.bounded(2))
                    e.recurrence += QStringLiteral(";COUNT=%1").arg(10 + zar.bounded(100));
            }
            if (!depo.post(e))
                return false;
        }
        return true;
    });
    if (!tamam && hata)
        *hata = depo.lastError();
    return tamam;
}

}  // namespace

VN_BENCHMARK(VadesiGelenler, "Bottom tab: movements falling due (the last day, overdue ones too)", Target::atMost(200))
{
    return altTabListesi(c, VadeliHareketSorgusu(c.dialect(), c.prefix, VadeliHareketAlanlari(), c.size.sonGun));
}

VN_BENCHMARK(KasaDurumu, "Bottom tab: cash boxes' balances", Target::atMost(200))
{
    return altTabListesi(c, KasaDurumuSorgusu(c.prefix));
}

VN_BENCHMARK(NakitAkisi, "Bottom tab: the last day's cash flow", Target::atMost(200))
{
    return altTabListesi(c, KasaGunlukSorgusu(c.prefix, 1, qMakePair(c.size.sonGun, c.size.sonGun)));
}

VN_BENCHMARK(AjandaHaftasi, "Agenda: a week with the navigator's days over 20,000 notes", Target::atMost(200))
{
    PencereOrtami ortam(c);  // the storage works through the main connection, as in the program
    TAjandaDepo depo;
    depo.Baglam = [] { return AktifBaglam(); };
    QString hata;
    if (!ajandaDoldur(c, depo, &hata))
        return Result::skip(hata);
    // Weeks spread over the years, as a user pages through them.
    std::vector<double> sureler;
    int olay = 0, satir = 0;
    for (int i = 0; i < 9; ++i) {
        const QDate gun = c.size.sonGun.addDays(-400 * i - 3);
        const QDate pzt = gun.addDays(1 - gun.dayOfWeek());
        const QDate ayBasi(gun.year(), gun.month(), 1);
        const QDate sayfa = ayBasi.addDays(-(ayBasi.dayOfWeek() == 1 ? 7 : ayBasi.dayOfWeek() - 1));
        sureler.push_back(timeMs([&] {
            olay += int(depo.events(QDateTime(pzt, QTime(0, 0)), QDateTime(pzt.addDays(7), QTime(0, 0))).size());
            satir += depo.sonOkunanSatir();
            depo.eventDays(sayfa, sayfa.addDays(41));
        }));
    }
    std::sort(sureler.begin(), sureler.end());
    const QDate pzt = c.size.sonGun.addDays(1 - c.size.sonGun.dayOfWeek());
    Result r = Result::ms(sureler[sureler.size() / 2], medianMs(5, [&] {
                              readRaw(*c.db, TAjandaDepo::AralikSQL(),
                                      {{QStringLiteral("Bas"), QDateTime(pzt, QTime(0, 0))},
                                       {QStringLiteral("Bit"), QDateTime(pzt.addDays(7), QTime(0, 0))}});
                          }));
    r.note = QStringLiteral("median of 9 weeks; %1 events from %2 rows per week").arg(olay / 9).arg(satir / 9);
    return r;
}
