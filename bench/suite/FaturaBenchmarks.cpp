// Saving a trade invoice on the generated company: the header, 20 lines
// through the posting rule, the sums and the write-back in one transaction.
// The rows it adds are removed afterwards.

#include "bench/suite/Bench.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FaturaKurali.h"

namespace {

using namespace vn::bench;

}  // namespace

VN_BENCHMARK(FaturaKaydi, "Saving a 20-line invoice (header, lines, sums, write-back)", Target::atMost(5))
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const auto ac = [&](vn::db::Dataset& ds, const QString& sql, const QVariantMap& p = {}) {
        ds.close();
        ds.setSql(TFonkDB::MSSQLSorgu(sql, c.dialect()));
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        return ds.open();
    };
    vn::db::Dataset baslik(c.db), satir(c.db), toplam(c.db);
    QList<int> faturalar;
    bool tamam = true;
    const double ms = medianMs(9, [&] {
        // The header as the window posts it (a typed number: no counter).
        tamam &= ac(baslik, QStringLiteral("Select * From ") + ch + QStringLiteral(" Where CariHareketID=0"));
        baslik.append();
        FaturaBaslikYeni(baslik, 1, c.size.sonGun);
        baslik.field(QStringLiteral("IslemKodu")).setValue(0);
        baslik.field(QStringLiteral("CariID")).setValue(1);
        baslik.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("BENCH-FT"));
        tamam &= FaturaBaslikIsle(baslik) && baslik.post();
        const int id = baslik.field(QStringLiteral("CariHareketID")).asInteger();
        faturalar << id;
        tamam &= ac(satir, QStringLiteral("Select * From ") + ch + QStringLiteral(" Where Silindi<>True and FaturaID=:F"),
                    {{QStringLiteral("F"), id}});
        for (int i = 0; i < 20; ++i) {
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
            // The sums after each post, as the window shows them.
            const vn::db::Query q = TfonkStok::FtBakiyeSorgusu(c.dialect(), c.prefix, id);
            tamam &= ac(toplam, q.sql, q.paramMap());
        }
        TFaturaGeriYazim v = TFaturaGeriYazim::Oku(baslik, toplam);
        v.TutarYaziIle = QStringLiteral("bench");
        tamam &= FaturaGeriYaz(*c.db, c.prefix, c.dialect(), v);
    });
    for (int id : faturalar)
        c.db->exec(QStringLiteral("Delete From ") + ch + QStringLiteral(" Where CariHareketID=? or FaturaID=?"), {id, id});
    if (!tamam)
        return Result::skip(c.db->lastError());
    Result r = Result::ms(ms);
    r.note = QStringLiteral("20 line posts with the sums reopened after each; %1 invoices").arg(faturalar.size());
    return r;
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
