// The carry-over of the generated company into a new period, with the
// wizard's progress memo filling as it does in the window, and the recycle
// bin's first list of 50,000 deleted movements. Both leave the cached
// company as they found it.

#include "accounts/FrmGeriDonusumKutusu.h"
#include "bench/suite/Bench.h"
#include "common/SchemaBuild.h"
#include "common/SchemaCatalog.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "database/DonemAktarim.h"
#include "database/FrmSirketDonemEkle.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

using namespace vn::bench;

// The context's connection as the program's main connection, for the run.
struct AnaBaglantiIcin {
    // The connection and database type found at construction. The destructor puts both back, so
    // the benchmark's early returns restore them too; the connection is borrowed and not deleted
    // here.
    vn::db::Connection* eski;
    int eskiTur;
    explicit AnaBaglantiIcin(Context& c) : eski(AnaBaglanti()), eskiTur(Oturum().VeriTabaniTuru)
    {
        SetAnaBaglanti(c.db);
        Oturum().VeriTabaniTuru = c.dialect();
    }
    ~AnaBaglantiIcin()
    {
        SetAnaBaglanti(eski);
        Oturum().VeriTabaniTuru = eskiTur;
    }
};

}  // namespace

VN_BENCHMARK(DonemAktarimi, "New period: carry-over of the whole company", Target::atMost(60000))
{
    // A prefix such as Kx_12_3_ matches with 12 as the first capture, which becomes the company
    // number below; the second capture is not used. The anchors refuse a prefix with anything
    // before or after that form.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Kx_(\\d+)_(\\d+)_$")).match(c.prefix);
    vn::database::SchemaCatalog katalog;
    QString hata;
    if (!m.hasMatch() || !katalog.load(vn::database::SchemaCatalog::defaultPath(), &hata))
        return Result::skip(hata.isEmpty() ? QStringLiteral("prefix ") + c.prefix : hata);
    AnaBaglantiIcin ana(c);
    vn::db::Connection& db = *c.db;
    db.exec(TFonkDB::MSSQLSorgu(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('bench-donem', True)"),
                                c.dialect()));
    const int kullanici = db.scalar(QStringLiteral("SELECT MAX(KullaniciID) FROM Kullanici")).toInt();

    TDonemAktarimGirdisi g;
    g.SirketID = m.captured(1).toInt();
    g.DonemAdi = QStringLiteral("BENCH");
    g.AktarmaTarihi = QDate(2025, 1, 1);
    g.EskiCariAktarmaIptal = false;
    // Captures the catalog and the connection by reference, so both must outlive the carry-over.
    // On failure the first reported reason goes out through neden, or an empty string when the
    // report holds none.
    g.TabloKur = [&](const QString& t, QString* neden) {
        vn::database::SchemaBuild b(katalog, db);
        if (b.TabloOlustur(t, false))
            return true;
        *neden = b.report().failures.value(0);
        return false;
    };
    TDonemAktarimSonucu s;
    TBaglam b;
    b.baglanti = &db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    b.kullaniciID = kullanici;
    // The wizard's memo, shown, takes the progress lines as in the window.
    TFrmSirketDonemEkle sihirbaz;
    sihirbaz.show();
    const double ms = timeMs([&] {
        // The progress callback writes straight into the memo, so the time spent filling it is
        // part of the measured time. The result is assigned to the outer s because the cleanup
        // needs its prefix and period number.
        s = TDonemAktarim(b, g, [&](const QStringList& satirlar) { sihirbaz.mmDurumEkle(satirlar); }).BTNAktarmaSon();
    });
    const int satirlar = sihirbaz.mmDurum->blockCount();
    sihirbaz.close();

    // Back as it was: the new tables, the period and the user go.
    if (!s.HedefOnEki.isEmpty())
        for (const vn::database::CatalogTable& t : katalog.tables(false))
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + s.HedefOnEki + t.name);
    // The cleanup comes before the check of tamam(), so a carry-over that stopped halfway is
    // cleared as well. The table drops are skipped while the target prefix is empty, since they
    // would otherwise name tables without a prefix.
    db.exec(QStringLiteral("DELETE FROM CalismaYili WHERE DonemID=?"), {s.DonemID});
    db.exec(QStringLiteral("DELETE FROM Kullanici WHERE KullaniciID=?"), {kullanici});
    db.invalidateMetadata();
    if (!s.tamam())
        return Result::skip(s.mesaj);
    Result r = Result::ms(ms);
    r.note = QStringLiteral("%1 cards, %2 balance rows, %3 stock cards, %4 stock rows, %5 boxes, %6 memo lines")
                 .arg(s.cariler)
                 .arg(s.bakiyeler)
                 .arg(s.stoklar)
                 .arg(s.stokHareketleri)
                 .arg(s.kasalar)
                 .arg(satirlar);
    return r;
}

VN_BENCHMARK(GeriDonusumIlkListe, "Recycle bin: first list of 50,000 deleted movements", Target::atMost(500))
{
    const int hedef = 50000;
    vn::db::Connection& db = *c.db;
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const QString say = TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + ch + QStringLiteral(" Where Silindi=True"),
                                            c.dialect());
    // More deleted rows for the run only, marked so that they come back after it.
    const int eksik = hedef - db.scalar(say).toInt();
    if (eksik > 0) {
        // With 12,000 rows already deleted, eksik is 38,000: the offset skips that many live rows
        // and returns the id of the next one. The update then takes the live rows below that id,
        // which are exactly 38,000.
        const QVariant sinir = db.scalar(QStringLiteral("SELECT CariHareketID FROM ") + ch +
                                         QStringLiteral(" WHERE Silindi=0 ORDER BY CariHareketID LIMIT 1 OFFSET ") +
                                         QString::number(eksik));
        // No boundary comes back when the company has eksik live rows or fewer; the id condition
        // is then left out and every live row is marked.
        db.exec(QStringLiteral("UPDATE ") + ch +
                QStringLiteral(" SET Silindi=1, SilmeTarih=Tarih, SilmeSaat='BENCH' WHERE Silindi=0") +
                (sinir.isValid() ? QStringLiteral(" AND CariHareketID<") + sinir.toString() : QString()));
    }
    // Counted again because a small company may stay under the 50,000 asked for; the note shows
    // the real number.
    const int silinen = db.scalar(say).toInt();
    TGeriDonusumKriteri k;
    k.Siralama = QStringLiteral(" SilmeTarih");
    const vn::db::Query q = GeriDonusumSQL::Hareketler(k, c.prefix, c.dialect());
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double ms = medianMs(3, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    const double ham = medianMs(3, [&] { readRaw(db, q.sql, q.paramMap()); });
    ds.close();
    // The BENCH mark separates the borrowed rows from those deleted earlier, which keep their date
    // and time. This runs before the row count is checked, so a failed listing also gives the rows
    // back.
    db.exec(QStringLiteral("UPDATE ") + ch +
            QStringLiteral(" SET Silindi=0, SilmeTarih=NULL, SilmeSaat=NULL WHERE SilmeSaat='BENCH'"));
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(ms, ham);
    r.note = QStringLiteral("%1 rows (%2 deleted)").arg(satir).arg(silinen);
    return r;
}
