// The retail till on the generated company, through its receipt as the
// window drives it:
//  - a scan to a posted line with its sums (the line found or the card
//    looked up, the line and its header's totals committed), alternating
//    new cards and repeats;
//  - the day's next receipt number with 1,000 receipts that day.
// The rows they add are removed afterwards.
#include "bench/suite/Bench.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/FonkStok.h"
#include "documents/PerakendeBelge.h"
#include "documents/PerakendeKurali.h"
#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>

namespace {

using namespace vn::bench;

TBaglam prkBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    b.kullaniciID = 1;
    return b;
}

double prkMedyan(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int prkKasiyer(Context& c)
{
    return c.db->scalar(QStringLiteral("Select Min(CariID) From ") + c.prefix +
                        QStringLiteral("ChKart Where PerakendeCari=True and Silindi=False"))
        .toInt();
}

void prkSil(Context& c, int fis)
{
    c.db->exec(QStringLiteral("Delete From ") + c.prefix +
                   QStringLiteral("CariHareket Where CariHareketID=? or FaturaID=?"),
               {fis, fis});
}

Result prkOkutma(Context& c)
{
    PencereOrtami ortam(c);  // the card lookup reads the session, as in the program
    TfonkStok fonk;
    const int kasiyer = prkKasiyer(c);
    if (kasiyer <= 0)
        return Result::skip(QStringLiteral("no cashier card"));
    QStringList barkodlar;
    QSqlQuery q = c.db->query(QStringLiteral("Select Barkod From ") + c.prefix +
                              QStringLiteral("StokKart Where Silindi=False and StokTurKodu=0 and Barkod<>'' "
                                             "and BarkodTurID=0 Order By StokID"));
    while (q.next() && barkodlar.size() < 30)
        barkodlar << q.value(0).toString();
    q.finish();
    if (barkodlar.size() < 30)
        return Result::skip(QStringLiteral("too few barcodes"));
    const TBaglam b = prkBaglam(c);
    std::vector<double> sureler, kartSure, satirSure;
    QString hata;
    for (int fisNo = 0; fisNo < 3 && hata.isEmpty(); ++fisNo) {
        TPerakendeBelge fis;
        if (fis.Ac(b, 0, 0, PsIYYeniEkle).deger != TBelge::TAcilis::Acik || !fis.YeniFis(kasiyer, QStringLiteral("B"))) {
            hata = QStringLiteral("no receipt");
            break;
        }
        // Thirty cards, then each of them again: new lines and raised ones.
        for (int i = 0; i < 60; ++i) {
            const QString barkod = barkodlar[i % 30];
            QElapsedTimer t;
            t.start();
            qint64 bulma = 0;
            TSonuc s = fis.BarkodOkut(barkod, [&](const QString& m) {
                QElapsedTimer k;
                k.start();
                const bool bulundu =
                    fonk.fnkStokBulHrk(QStringLiteral("Barkod"), m, QStringLiteral("PSATIS"), fis.ADOStokHareket)
                        .deger == TfonkStok::TStokBul::Bulundu;
                bulma = k.nsecsElapsed();
                return bulundu;
            });
            const qint64 okuma = t.nsecsElapsed();
            if (s)
                s = fis.SatirKaydet();
            sureler.push_back(double(t.nsecsElapsed()) / 1e6);
            kartSure.push_back(double(bulma) / 1e6);
            satirSure.push_back(double(okuma - bulma) / 1e6);
            if (!s) {
                hata = s.mesaj;
                break;
            }
        }
        const int id = fis.BaslikID();
        fis.Kapat();
        prkSil(c, id);
    }
    if (!hata.isEmpty())
        return Result::skip(hata);
    Result r = Result::ms(prkMedyan(sureler));
    r.note = QStringLiteral("median of %1 scans on 3 receipts, half new lines; card lookup %2 ms, line search %3 ms")
                 .arg(sureler.size())
                 .arg(prkMedyan(kartSure), 0, 'f', 2)
                 .arg(prkMedyan(satirSure), 0, 'f', 2);
    return r;
}

Result prkFisNo(Context& c)
{
    const int kasiyer = prkKasiyer(c);
    if (kasiyer <= 0)
        return Result::skip(QStringLiteral("no cashier card"));
    const QDate gun = c.size.sonGun.addDays(1);  // a day of its own: exactly 1,000
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    QList<int> idler;
    {
        vn::db::Transaction t(*c.db);
        for (int i = 1; i <= 1000; ++i) {
            c.db->exec(QStringLiteral("Insert Into ") + ch +
                           QStringLiteral(" (HareketTurKodu, IslemKodu, CariID, EvrakNo, Tarih, Silindi) Values "
                                          "(2, 0, ?, ?, ?, ?)"),
                       {kasiyer, QString::number(i).rightJustified(6, u'0'), QDateTime(gun, QTime(0, 0)), false});
            idler << c.db->lastInsertId().toInt();
        }
        t.commit();
    }
    const TBaglam b = prkBaglam(c);
    QString no;
    const double d = medianMs(50, [&] { no = fnkPerkFisNoTXT(b, 0, gun).deger; });
    const vn::db::Query sorgu = PerkFisNoSorgusu(c.prefix, 0, gun);
    const double ham = medianMs(50, [&] { readRaw(*c.db, sorgu.sql, sorgu.paramMap()); });
    for (int id : idler)
        c.db->exec(QStringLiteral("Delete From ") + ch + QStringLiteral(" Where CariHareketID=?"), {id});
    if (no != QStringLiteral("001001"))
        return Result::skip(QStringLiteral("unexpected number ") + no);
    Result r = Result::ms(d, ham);
    r.note = QStringLiteral("next number %1").arg(no);
    return r;
}

}  // namespace

VN_BENCHMARK(PerakendeOkutma, "Till: a scan to a posted line with sums", Target::atMost(5))
{
    return prkOkutma(c);
}

VN_BENCHMARK(PerakendeFisNo, "Till: the day's next receipt number with 1,000 receipts that day", Target::atMost(2))
{
    return prkFisNo(c);
}
