// The account movements window on the generated company: an account with
// 100,000 movements read whole (list, statement totals, grid balance) and
// shown in the window (first rows, then the rest in the background), the
// account list of every account, and the written running balance over the
// 100,000 rows. The movements are copied for a scratch account and removed
// afterwards, so the company stays as generated.

#include "accounts/CariHareketKurali.h"
#include "accounts/FrmCariHareket.h"
#include "bench/suite/Bench.h"
#include "bench/suite/KalabalikCari.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

constexpr int kScratchCari = KalabalikCari::kCariID;

TCariHareketListeSecenekleri kalabalikSecenek()
{
    TCariHareketListeSecenekleri s;
    s.CariID = kScratchCari;
    return s;
}

}  // namespace

// Every row read in one go, what the window's background read costs in
// all; the window itself shows the first rows before (CariHareketPencere).
VN_BENCHMARK(CariHareketAc, "Movements window: an account's 100,000 movements read whole", Target::atMost(300))
{
    KalabalikCari kc(c);
    if (!kc.ok())
        return Result::skip(QStringLiteral("no movements to copy"));
    vn::db::Dataset liste(c.db);
    TFrmCariHareket::HareketAlanlari(liste);
    const vn::db::Query q = CariHareketListeSQL(kalabalikSecenek(), AdoAlanListesi(liste), c.dialect(), c.prefix);
    const QString listeSql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    vn::db::Dataset toplam(c.db);
    CariBakiyeAlanlari(toplam);
    TCariBakiyeSecenekleri b;
    b.CariID = kScratchCari;
    b.TarihAraligi = true;
    b.Basla = QDate::currentDate().addMonths(-3);
    b.Bitis = QDate::currentDate();
    const vn::db::Query toplamQ = CariBakiyeSQL(b, c.dialect(), c.prefix);
    const QString toplamSql = TFonkDB::MSSQLSorgu(toplamQ.sql, c.dialect());
    int satir = 0;
    // The shortest time of each step over the runs: where the time goes.
    double enAz[3] = {1e12, 1e12, 1e12};
    auto ac = [&] {
        QElapsedTimer t;
        t.start();
        satir = openDataset(liste, listeSql, q.paramMap());
        enAz[0] = std::min(enAz[0], t.nsecsElapsed() / 1e6);
        t.restart();
        openDataset(toplam, toplamSql, toplamQ.paramMap());
        enAz[1] = std::min(enAz[1], t.nsecsElapsed() / 1e6);
        t.restart();
        const int borc = liste.field(QStringLiteral("Borc")).index();
        const int alacak = liste.field(QStringLiteral("Alacak")).index();
        std::vector<std::pair<double, double>> tutarlar;
        tutarlar.reserve(liste.rowCount());
        for (int r = 0; r < liste.rowCount(); ++r)
            tutarlar.emplace_back(liste.valueAt(r, borc).toDouble(), liste.valueAt(r, alacak).toDouble());
        YuruyenBakiye(tutarlar);
        enAz[2] = std::min(enAz[2], t.nsecsElapsed() / 1e6);
    };
    const double d = medianMs(3, ac);
    if (satir < 0)
        return Result::skip(liste.lastError());
    Result r = Result::ms(d, medianMs(3, [&] { readRaw(*c.db, listeSql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows; list %2, totals %3, balance %4 ms")
                 .arg(satir)
                 .arg(enAz[0], 0, 'f', 0)
                 .arg(enAz[1], 0, 'f', 1)
                 .arg(enAz[2], 0, 'f', 1);
    return r;
}

VN_BENCHMARK(CariHareketCariListesi, "Movements window: the account list of every account", Target::atMost(100))
{
    vn::db::Dataset ds(c.db);
    for (const char* ad : {"CariID", "Unvan", "Yetkili", "ChKoduTXT", "AnaCariID", "Adres1"})
        ds.addDataField(QLatin1String(ad));
    TCariListeSecenekleri s;
    s.EnFazla = 99999;
    const vn::db::Query q = CariListeSQL(s, AdoAlanListesi(ds), c.dialect(), c.prefix);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    int satir = 0;
    const double d = medianMs(3, [&] { satir = openDataset(ds, sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(d, medianMs(3, [&] { readRaw(*c.db, sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 accounts").arg(satir);
    return r;
}

VN_BENCHMARK(CariHareketBakiyeYaz, "Movements window: written running balance over 100,000 rows", Target::atMost(2000))
{
    KalabalikCari kc(c);
    if (!kc.ok())
        return Result::skip(QStringLiteral("no movements to copy"));
    int yazilan = 0;
    const TBaglam bg{c.db, c.prefix, c.dialect()};
    const double d = timeMs([&] { yazilan = CariBakiyeYaz(bg, kalabalikSecenek(), -30).deger; });
    if (yazilan < 0)
        return Result::skip(QStringLiteral("the balance was not written"));
    // Pressed again: every row already holds its balance.
    const double tekrar = timeMs([&] { (void)CariBakiyeYaz(bg, kalabalikSecenek(), -30); });
    Result r = Result::ms(d);
    r.note = QStringLiteral("%1 rows; again %2 ms").arg(yazilan).arg(tekrar, 0, 'f', 0);
    return r;
}

VN_BENCHMARK(CariHareketPencere, "Movements window: the window shows an account with 100,000 movements",
             Target::atMost(300))
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Result::skip(QStringLiteral("no widgets in this process"));
    KalabalikCari kc(c, true);
    if (!kc.ok())
        return Result::skip(QStringLiteral("no movements to copy"));
    PencereOrtami ortam(c);
    auto* w = new TFrmCariHareket;
    w->resize(1280, 720);
    w->showModeless();
    w->repaint();
    // Each time as a click in the account list loads it: the card with its
    // balance, the first rows, the totals, the grid's balance and footer, a
    // paint; then the event loop until the rest of the rows are in.
    std::vector<double> sureler, tumu;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        w->fnkAcCariKart(kc.id());
        w->repaint();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        while (w->AdoHareketCH->fetching())
            QCoreApplication::processEvents();
        tumu.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const int satir = w->AdoHareketCH->rowCount();
    w->hide();
    delete w;
    if (satir <= 0)
        return Result::skip(QStringLiteral("the list opened empty"));
    std::sort(sureler.begin(), sureler.end());
    std::sort(tumu.begin(), tumu.end());
    Result r = Result::ms(sureler[1]);
    r.note = QStringLiteral("first rows shown; all %1 rows in after %2 ms").arg(satir).arg(tumu[1], 0, 'f', 0);
    return r;
}
