// Saving a trade invoice on the generated company as the window does it: the
// number check and the header post, 20 lines through the posting rule each
// followed by the sums (and, while their tab is in front, the VAT and
// discount lists), and the write-back in one transaction. The window commits
// each post on its own, so every line is stored when it is posted; the same
// work in one transaction tells the statements' cost from the commits'. The
// rows it adds are removed afterwards.

#include "bench/suite/Bench.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FaturaKurali.h"
#include "documents/FrmFaturaList.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

struct FtrSure {
    double baslik = 0, satir = 0, toplam = 0, geriYazim = 0;
};

enum class FtrAkis {
    Pencere,          // the lists' tab not in front: the sums after each line
    ListelerGorunur,  // the lists' tab in front: the sums and both lists after each line
    TekIslem,         // as Pencere, all in one transaction
};

Result faturaKaydi(Context& c, FtrAkis akis)
{
    const bool tekIslem = akis == FtrAkis::TekIslem;
    const bool listeler = akis == FtrAkis::ListelerGorunur;
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const auto ac = [&](vn::db::Dataset& ds, const vn::db::Query& q) {
        ds.close();
        ds.setSql(TFonkDB::MSSQLSorgu(q.sql, c.dialect()));
        const QVariantMap p = q.paramMap();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        return ds.open();
    };
    vn::db::Dataset baslik(c.db), satir(c.db), toplam(c.db), kdv(c.db), iskonto(c.db);
    QList<int> faturalar;
    FtrSure sure;
    bool tamam = true;
    const auto olc = [](double& hedef, const auto& is) {
        QElapsedTimer t;
        t.start();
        is();
        hedef += double(t.nsecsElapsed()) / 1e6;
    };
    const int kez = 9;
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    const auto kaydet = [&] {
        std::unique_ptr<vn::db::Transaction> islem;
        if (tekIslem)
            islem = std::make_unique<vn::db::Transaction>(*c.db);
        int id = 0;
        olc(sure.baslik, [&] {
            // The header as the window posts it: the sales number check, then a typed number (no counter).
            tamam &= ac(baslik, {QStringLiteral("Select * From ") + ch + QStringLiteral(" Where CariHareketID=0"), {}});
            baslik.append();
            FaturaBaslikYeni(baslik, 1, c.size.sonGun);
            baslik.field(QStringLiteral("IslemKodu")).setValue(0);
            baslik.field(QStringLiteral("CariID")).setValue(1);
            const QString no = QStringLiteral("BENCH-FT%1").arg(faturalar.size());
            tamam &= FaturaEvrakNoBul(b, no, 0, 0).deger == 0;
            baslik.field(QStringLiteral("EvrakNo")).setValue(no);
            tamam &= FaturaBaslikIsle(b, baslik).tamam() && baslik.post();
            id = baslik.field(QStringLiteral("CariHareketID")).asInteger();
            faturalar << id;
            tamam &= ac(satir, {QStringLiteral("Select * From ") + ch + QStringLiteral(" Where Silindi<>True and FaturaID=:F"),
                                {{QStringLiteral("F"), id}}});
        });
        for (int i = 0; i < 20; ++i) {
            olc(sure.satir, [&] {
                satir.append();
                FaturaSatirYeni(satir, baslik);
                satir.field(QStringLiteral("StokID")).setValue(1 + i);
                satir.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Kalem %1").arg(i));
                satir.field(QStringLiteral("Miktar")).setValue(2);
                satir.field(QStringLiteral("BFiyat")).setValue(59.5);
                satir.field(QStringLiteral("KDVOran")).setValue(18);
                satir.field(QStringLiteral("KdvDahil")).setValue(false);
                FaturaSatirIsle(satir, baslik, false);
                tamam &= satir.post();
            });
            // The sums after each post, the lists only while they are shown.
            olc(sure.toplam, [&] {
                tamam &= ac(toplam, TfonkStok::FtBakiyeSorgusu(c.dialect(), c.prefix, id));
                if (listeler) {
                    tamam &= ac(kdv, KdvListeSorgusu(c.prefix, id));
                    tamam &= ac(iskonto, IskontoListeSorgusu(c.prefix, id));
                }
            });
        }
        olc(sure.geriYazim, [&] {
            TFaturaGeriYazim v = TFaturaGeriYazim::Oku(baslik, toplam);
            v.TutarYaziIle = QStringLiteral("bench");
            tamam &= FaturaGeriYaz(b, v).tamam();
        });
        if (islem)
            islem->commit();
    };
    // One invoice first, untimed: the server's caches warm to the pages it touches.
    kaydet();
    sure = {};
    const double ms = medianMs(kez, kaydet);
    for (int id : faturalar)
        c.db->exec(QStringLiteral("Delete From ") + ch + QStringLiteral(" Where CariHareketID=? or FaturaID=?"), {id, id});
    if (!tamam)
        return Result::skip(c.db->lastError());
    Result r = Result::ms(ms);
    const auto ort = [&](double t) { return QString::number(t / kez, 'f', 2); };
    r.note = QStringLiteral("mean per invoice: header %1, 20 line posts %2, sums and lists %3, write-back %4 ms")
                 .arg(ort(sure.baslik), ort(sure.satir), ort(sure.toplam), ort(sure.geriYazim));
    return r;
}

}  // namespace

VN_BENCHMARK(FaturaKaydi, "Saving a 20-line invoice (header, lines, sums, write-back)", Target::atMost(5))
{
    return faturaKaydi(c, FtrAkis::Pencere);
}

VN_BENCHMARK(FaturaKaydiListeler, "Saving a 20-line invoice with the VAT and discount lists in view",
             Target::atMost(5))
{
    return faturaKaydi(c, FtrAkis::ListelerGorunur);
}

VN_BENCHMARK(FaturaKaydiTekIslem, "Saving a 20-line invoice, the same statements in one transaction",
             Target::atMost(5))
{
    return faturaKaydi(c, FtrAkis::TekIslem);
}

namespace {

// The invoice list's own statement (sales, non-retail), as the window opens it.
Result faturaListesiAc(Context& c, bool sonUcAy)
{
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    if (sonUcAy) {
        f.TarihAralik = true;
        f.Basla = ListeBaslangicTarihi(c.size.sonGun, 3);
        f.Bitis = c.size.sonGun;
    }
    const vn::db::Query q = BelgeListeSorgusu(FaturaListeTanimi(), f, c.prefix, c.dialect());
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    int satir = 0;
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

VN_BENCHMARK(FaturaListesiUcAy, "Invoice list opens: sales invoices of the last three months", Target::atMost(100))
{
    return faturaListesiAc(c, true);
}

VN_BENCHMARK(FaturaListesiPencere, "Invoice list window opens: every sales invoice, grid, footer and first paint",
             Target::atMost(500))
{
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
        auto* w = new TFrmFaturaList;
        w->resize(1200, 720);
        QElapsedTimer t;
        t.start();
        w->showModeless();
        w->repaint();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        satir = w->AdoFatura->rowCount();
        w->hide();
        delete w;
    }
    std::sort(sureler.begin(), sureler.end());
    const double pencere = sureler[1];
    if (satir <= 0)
        return Result::skip(QStringLiteral("the list opened empty"));
    Result r = Result::ms(pencere);
    r.note = QStringLiteral("%1 rows; statement and read %2 ms, grid, footer and paint %3 ms")
                 .arg(satir)
                 .arg(veri, 0, 'f', 0)
                 .arg(pencere - veri, 0, 'f', 0);
    return r;
}
