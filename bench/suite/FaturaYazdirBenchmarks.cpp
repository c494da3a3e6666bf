// Printing form 1 of a 20-line sales invoice to PDF on the generated company:
// the datasets the print opens (header, lines, sums, VAT and discount lists,
// the account's balance over its movements, the dispatch notes), the shipped
// template, the layout and the PDF. The invoice is removed afterwards.

#include "bench/suite/Bench.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "documents/FaturaKurali.h"
#include "documents/FaturaYazdir.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using namespace vn::bench;

// A written-back sales invoice of 20 lines of the first account; its id.
int yzbFatura(Context& c)
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    // The statement is written with the False literal and turned into the connection's dialect
    // once; the same text then serves the header and the lines.
    const QString ekle = TFonkDB::MSSQLSorgu(
        QStringLiteral("Insert Into ") + ch +
            QStringLiteral(" (HareketTurKodu, IslemKodu, IslemTuru, CariID, DepoID, Tarih, EvrakNo, ChUnvan, FaturaID, "
                           "StokID, StokAdi, Miktar, BFiyat, KDVOran, KDVTutar, TutarKDVHaric, Tutar, Borc, TutarYaziIle, "
                           "Silindi) Values (:Tur, 0, :IslemTuru, 1, 1, :Tarih, 'BENCH-YZ', :Unvan, :FaturaID, :StokID, "
                           ":StokAdi, :Miktar, :BFiyat, 18, :KDV, :Haric, :Tutar, :Borc, :Yazi, False)"),
        c.dialect());
    // A faturaID of 0 makes the header, another value a line. The sums agree: a line is 2 x 50 =
    // 100 plus 18 VAT, 118 in all, and twenty of them give the header's 2000, 360 and 2360.
    const auto satir = [&](int tur, int faturaID, int i, double tutar) {
        return c.db->exec(ekle, QVariantMap{{QStringLiteral("Tur"), tur},
                                            {QStringLiteral("IslemTuru"), QStringLiteral("SATIŞ FATURASI")},
                                            {QStringLiteral("Tarih"), QDateTime(c.size.sonGun, QTime(0, 0))},
                                            {QStringLiteral("Unvan"), QStringLiteral("BENCH CARİ")},
                                            {QStringLiteral("FaturaID"), faturaID},
                                            {QStringLiteral("StokID"), i},
                                            {QStringLiteral("StokAdi"), QStringLiteral("Kalem %1").arg(i)},
                                            {QStringLiteral("Miktar"), faturaID ? 2 : 0},
                                            {QStringLiteral("BFiyat"), faturaID ? 50.0 : 0.0},
                                            {QStringLiteral("KDV"), faturaID ? 18.0 : 360.0},
                                            {QStringLiteral("Haric"), faturaID ? 100.0 : 2000.0},
                                            {QStringLiteral("Tutar"), tutar},
                                            {QStringLiteral("Borc"), faturaID ? 0.0 : tutar},
                                            {QStringLiteral("Yazi"), QStringLiteral("İKİBİNÜÇYÜZALTMIŞ -TL")}});
    };
    if (!satir(2, 0, 0, 2360))
        return 0;
    // Read before the lines are inserted, as their own inserts would replace it; the lines need it
    // for their FaturaID.
    const int id = c.db->lastInsertId().toInt();
    for (int i = 1; i <= 20; ++i)
        if (!satir(3, id, i, 118))
            return 0;
    return id;
}

}  // namespace

VN_BENCHMARK(FaturaYazdirForm1, "Printing form 1 of a 20-line invoice to PDF", Target::atMost(500))
{
    const int id = yzbFatura(c);
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    // yzbFatura returns 0 when an insert fails, so the connection's last error is the reason given
    // and no print is tried.
    if (id <= 0)
        return Result::skip(c.db->lastError());
    const QString sablon = QCoreApplication::applicationDirPath() + QStringLiteral("/templates/Ana-Fatura-Formu-1.fr3");
    const QString pdf = QDir(c.cacheDir).filePath(QStringLiteral("bench-fatura-form1.pdf"));
    // Closing first makes each repeat run its query again instead of reusing an open dataset. The
    // query text goes through the dialect conversion, and the parameters are passed on as they
    // are.
    const auto ac = [&](vn::db::Dataset& ds, const vn::db::Query& q) {
        ds.close();
        ds.setQuery({TFonkDB::MSSQLSorgu(q.sql, c.dialect()), q.params});
        return ds.open();
    };
    // Declared outside the timed work, so the datasets outlive the Report made in it, which is
    // given their addresses.
    vn::db::Dataset baslik(c.db), satirlar(c.db), toplam(c.db), kdv(c.db), isk(c.db), irs(c.db), sirket(c.db);
    // The balance with its calculated fields, as the invoice window has it.
    TFaturaYazdir yazdir;
    // A reference to the dataset inside yazdir, so yazdir must live as long as it is used, and the
    // connection is set separately.
    vn::db::Dataset& bakiye = yazdir.HSBCariBakiye;
    bakiye.setConnection(c.db);
    // The &= steps below run their right side even after a failure, so later steps still execute.
    // Once false, the flag stays false over all seven rounds and the benchmark is skipped.
    bool tamam = true;
    int sayfa = 0;
    const double ms = medianMs(7, [&] {
        tamam &= ac(baslik, {QStringLiteral("Select (select DepoAdi from ") + c.prefix + QStringLiteral("DepoTanim where ") +
                                 c.prefix + QStringLiteral("DepoTanim.DepoID =") + ch +
                                 QStringLiteral(".DepoID) as HSB_DepoAdi, ") + ch + QStringLiteral(".* From ") + ch +
                                 QStringLiteral(" Where CariHareketID=:ID"),
                             {{QStringLiteral("ID"), id}}});
        tamam &= ac(satirlar, {QStringLiteral("Select * From ") + ch +
                                   QStringLiteral(" Where Silindi<>True and FaturaID=:F ORDER BY CariHareketID ASC"),
                               {{QStringLiteral("F"), id}}});
        tamam &= ac(toplam, TfonkStok::FtBakiyeSorgusu(c.dialect(), c.prefix, id));
        tamam &= ac(kdv, KdvListeSorgusu(c.prefix, id));
        tamam &= ac(isk, IskontoListeSorgusu(c.prefix, id));
        // Account 1 is the one yzbFatura writes on its rows, and the day passed is the date of
        // that invoice.
        tamam &= ac(bakiye, FaturaCariBakiyeSorgusu(c.prefix, c.dialect(), 1, c.size.sonGun));
        tamam &= ac(irs, IrsaliyeNoListeSorgusu(c.prefix, id));
        // The result of opening the company card is left out of tamam, so a failure here does not
        // skip the benchmark.
        ac(sirket, {QStringLiteral("Select * From SirketKarti"), {}});
        // A new Report each round puts loading the template into the measured time.
        vn::report::Report r;
        tamam &= r.load(sablon);
        r.setDataset(QStringLiteral("AktifSirket"), &sirket);
        r.setDataset(QStringLiteral("ftrFBaslik"), &baslik);
        r.setDataset(QStringLiteral("ftrFaturaKalem"), &satirlar);
        r.setDataset(QStringLiteral("ftrFaturaTutar"), &toplam);
        r.setDataset(QStringLiteral("FtrKDVListe"), &kdv);
        r.setDataset(QStringLiteral("FtrIskListe"), &isk);
        r.setDataset(QStringLiteral("Ftr_CariBakiye"), &bakiye);
        r.setDataset(QStringLiteral("Ftr_IrsaliyeNoList"), &irs);
        r.setVariable(QStringLiteral("irsaliyeNoList"), QString());
        tamam &= r.exportPdf(pdf);
        sayfa = r.pageCount();
    });
    // The header and its lines are deleted before the flag is tested, so a failed print does not
    // keep the invoice in the company.
    c.db->exec(QStringLiteral("Delete From ") + ch + QStringLiteral(" Where CariHareketID=? or FaturaID=?"), {id, id});
    if (!tamam)
        return Result::skip(QStringLiteral("print failed: ") + c.db->lastError());
    Result r = Result::ms(ms);
    r.note = QStringLiteral("datasets opened, template loaded, %1 page(s) laid out and written as PDF").arg(sayfa);
    return r;
}
