/*
 * Collects the statements behind the program's list windows and examines how the engine would run
 * them. Most come from the same builder functions the windows use, so a change there is measured
 * here without copying SQL. Each is returned in the base dialect with a title and its named
 * values, and kontrolSorgulari() puts together one set for a company. plan() then translates a
 * statement, turns its names into positions, asks for the engine's plan and picks out the steps
 * that read the movement ledger in full. The list statements themselves are not run for their rows
 * here.
 */
#include "bench/gen/Sorgular.h"

#include "accounts/CariBakiyeListesi.h"
#include "accounts/CariHareketKurali.h"
#include "accounts/CariTopluHareketKurali.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/VadeliHareketler.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "documents/BelgeListeKurali.h"
#include "stock/StokSecArama.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vn::gen {

// Two steps: the base dialect is first rewritten for the kind of engine, then the connection
// applies its own conversion.
QString yerelMetin(vn::db::Connection& c, const QString& sql)
{
    return c.nativeSql(TFonkDB::MSSQLSorgu(sql, int(c.kind())));
}

// p is put directly in front of the table name, so it has to carry any separator itself: a prefix
// X_ gives X_ChKart. The account number stays a named parameter.
ListeSorgusu birHesapBakiyesi(int tur, const QString& p, int cariID)
{
    return {QStringLiteral("Bir hesabın bakiyesi"),
            QStringLiteral("Select CariID, ") + TFonkDB::SQLBakiyeKalanSorgu(p, tur) + QStringLiteral(" as HSB_Bakiye From ") +
                p + QStringLiteral("ChKart Where CariID=:CariID"),
            {{QStringLiteral("CariID"), cariID}}};
}

// The same balance expression as for one account, but worked out for every card not marked
// Silindi, which makes it the heavier case.
ListeSorgusu tumHesapBakiyeleri(int tur, const QString& p)
{
    return {QStringLiteral("Bütün hesapların bakiyeleri"),
            QStringLiteral("Select CariID, Unvan, ") + TFonkDB::SQLBakiyeKalanSorgu(p, tur) +
                QStringLiteral(" as HSB_Bakiye From ") + p + QStringLiteral("ChKart Where Silindi<>True"),
            {}};
}

ListeSorgusu cariKartArama(int tur, const QString& p, const QString& aranan)
{
    // The account picker's own statement, with its columns.
    vn::db::Dataset alanlar;
    // This dataset has no connection and is not opened. It only carries the field definitions,
    // from which AdoAlanListesi() makes the column list; the other builders below use theirs in
    // the same way.
    TFrmCariKartSec::ADOCariSecAlanlari(alanlar);
    TCariAramaSecenekleri s;
    s.AraBul = aranan;
    const vn::db::Query q = TCariKartArama::AramaSQL(s, AdoAlanListesi(alanlar), tur, p, {});
    return {QStringLiteral("Cari kart arama"), q.sql, q.paramMap()};
}

// Covers three cases. Without a range every date counts; with a range and both dates the totals
// are limited to it; with a range and an invalid start only the end date limits them. The title
// tells the three apart.
ListeSorgusu cariHesapBakiyeleri(int tur, const QString& p, bool aralik, const QDate& bas, const QDate& bit)
{
    vn::db::Dataset alanlar;
    TCariBakiyeListesi::AlanlariTanimla(alanlar);
    TCariBakiyeListeSecenekleri s;
    s.TarihAraligi = aralik;
    s.TarihBasla = bas;
    s.TarihBitis = bit;
    // The debtor filter goes with the range variants only, so these measure the balance condition
    // together with the dates.
    if (aralik)
        s.Arama.BakiyeDurumu = BDBorcKalani;
    const vn::db::Query q = TCariBakiyeListesi::ListeSQL(s, AdoAlanListesi(alanlar), tur, p, {});
    const QString ad = !aralik           ? QStringLiteral("Cari hesap bakiyeleri")
                       : bas.isValid() ? QStringLiteral("Cari hesap bakiyeleri (tarih aralığı)")
                                       : QStringLiteral("Cari hesap bakiyeleri (yalnız bitiş tarihi)");
    return {ad, q.sql, q.paramMap()};
}

ListeSorgusu cariEkstre(int tur, const QString& p, int cariID)
{
    // The statement's list of one account: no paid amounts, dated order.
    vn::db::Dataset alanlar;
    TFrmCariHareket::HareketAlanlari(alanlar);
    TCariHareketListeSecenekleri s;
    s.CariID = cariID;
    s.OdenenTutar = false;
    const vn::db::Query q = CariHareketListeSQL(s, AdoAlanListesi(alanlar), tur, p);
    return {QStringLiteral("Cari ekstresi"), q.sql, q.paramMap()};
}

ListeSorgusu cariTopluHareketler(int tur, const QString& p, const QDate& bas, const QDate& bit)
{
    vn::db::Dataset alanlar;
    CariTopluHareketAlanlari(alanlar);
    TCariTopluHareketSecenekleri s;
    // Switches the record-date range on. No account is set here, unlike in cariEkstre(), so the
    // movements of all accounts are covered.
    s.KayitTarihi = true;
    s.KayitBasla = bas;
    s.KayitBitis = bit;
    const vn::db::Query q = CariTopluHareketSQL(s, AdoAlanListesi(alanlar), tur, p);
    return {QStringLiteral("Toplu cari hareketler"), q.sql, q.paramMap()};
}

ListeSorgusu stokSecListe(int tur, const QString& p, const QString& aranan)
{
    // The stock picker's own statement: the first page of the typed search.
    TStokAramaSecenekleri s;
    s.AraBul = aranan;
    const vn::db::Query q = TStokSecArama::AramaSQL(s, tur, p, QString());
    return {QStringLiteral("Stok seçme listesi"), q.sql, q.paramMap()};
}

ListeSorgusu faturaListesi(int tur, const QString& p, const QDate& bas, const QDate& bit)
{
    // The invoice list's own statement: sales of non-retail accounts in the range, newest first.
    TBelgeListeFiltresi f;
    f.TarihAralik = true;
    f.Basla = bas;
    f.Bitis = bit;
    f.Siralama = QStringLiteral(" Tarih Desc");
    const vn::db::Query q = BelgeListeSorgusu(FaturaListeTanimi(), f, p, tur);
    return {QStringLiteral("Fatura listesi"), q.sql, q.paramMap()};
}

ListeSorgusu vadeliHareketler(int tur, const QString& p, const QDate& bugun)
{
    // The statement of the bottom tab and of the warning list.
    const vn::db::Query q = VadeliHareketSorgusu(tur, p, VadeliHareketAlanlari(), bugun);
    return {QStringLiteral("Vadeli hareket uyarısı"), q.sql, q.paramMap()};
}

ListeSorgusu vadeliHareketSayisi(int tur, const QString& p, const QDate& bugun)
{
    // The count the warning list decides with after login.
    const vn::db::Query q = VadeliHareketSayisiSorgusu(tur, p, bugun);
    return {QStringLiteral("Vadeli hareket sayısı"), q.sql, q.paramMap()};
}

// tur is not needed, but the signature stays like that of the other builders. The number is an int
// written straight into the text, so there are no parameters. arg() applies to the last literal
// alone, before the joining, so the prefix is not searched for place markers.
ListeSorgusu irsaliyeKdvDokumu(int tur, const QString& p, int irsaliyeID)
{
    Q_UNUSED(tur);
    return {QStringLiteral("İrsaliye KDV dökümü"),
            QStringLiteral("select Sum(KDVTutar) as KDVTutar, KDVOran from ") + p +
                QStringLiteral("CariHareket where Silindi=False and KDVOran>0 and IrsBaslikID=%1 Group BY KDVOran").arg(irsaliyeID),
            {}};
}

// The dates are derived from the last day of the data. For 15 June 2024 the balance range is 16
// June 2023 to 15 June 2024, the collective movements start on 1 June and the invoices on 1 March.
// The due list takes 15 May as its reference day, while the due count takes 15 June itself.
QList<ListeSorgusu> kontrolSorgulari(int tur, const QString& p, const QDate& sonGun)
{
    return {birHesapBakiyesi(tur, p, 7),
            tumHesapBakiyeleri(tur, p),
            cariKartArama(tur, p, QStringLiteral("yıl")),
            cariHesapBakiyeleri(tur, p, false, {}, {}),
            cariHesapBakiyeleri(tur, p, true, sonGun.addYears(-1).addDays(1), sonGun),
            cariHesapBakiyeleri(tur, p, true, {}, sonGun),
            cariEkstre(tur, p, 7),
            cariTopluHareketler(tur, p, QDate(sonGun.year(), sonGun.month(), 1), sonGun),
            stokSecListe(tur, p, QStringLiteral("Çay")),
            faturaListesi(tur, p, QDate(sonGun.addMonths(-3).year(), sonGun.addMonths(-3).month(), 1), sonGun),
            vadeliHareketler(tur, p, sonGun.addMonths(-1)),
            vadeliHareketSayisi(tur, p, sonGun),
            irsaliyeKdvDokumu(tur, p, 5)};
}

// Failures are reported in hata with the lists left empty, so a caller must look at hata before
// reading an empty taramalar as a plan without full reads.
Plan plan(vn::db::Connection& c, const ListeSorgusu& s)
{
    Plan pl;
    const bool yerel = c.kind() == vn::db::Kind::Local;
    // The named parameters become positional ones in the order they appear
    // (a name may stand more than once).
    vn::db::Query sorgu{TFonkDB::MSSQLSorgu(s.sql, int(c.kind())), {}};
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        sorgu.bind(it.key(), it.value());
    QString sql;
    QVariantList degerler;
    QString eksik;
    // Fails when the text holds a name without a value, and eksik then carries that name.
    if (!sorgu.positional(&sql, &degerler, &eksik)) {
        pl.hata = QStringLiteral("no value for :") + eksik;
        return pl;
    }
    // The values are bound for the explanation too, because the statement still contains its place
    // markers.
    QSqlQuery q = c.query((yerel ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql, degerler);
    if (!q.isActive()) {
        pl.hata = c.lastError();
        return pl;
    }
    // Compared in lower case and as a part of the name, so that any company prefix and either
    // spelling match.
    const QString defter = QStringLiteral("carihareket");
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (yerel) {
            // id, parent, notused, detail
            const QString d = q.value(3).toString();
            pl.satirlar << d;
            // "SCAN t" reads the table, "SCAN t USING COVERING INDEX" the whole index;
            // a search bounded only by the kind's "below 100" or by an end date
            // reads nearly all of it.
            const bool tumu = d.startsWith(QStringLiteral("SCAN ")) ||
                              d.endsWith(QStringLiteral("(HareketTurKodu<?)")) ||
                              d.endsWith(QStringLiteral("(HareketTurKodu>?)")) || d.endsWith(QStringLiteral("(Tarih<?)"));
            if (tumu && d.toLower().contains(defter))
                pl.taramalar << d;
        } else {
            const QString tablo = r.value(QStringLiteral("table")).toString();
            const QString tip = r.value(QStringLiteral("type")).toString();
            // All six values go in with one arg() call, so a percent sign inside one of them is
            // not taken for a place marker. A step that uses no index shows an empty key.
            const QString satir = QStringLiteral("%1 %2 %3 key=%4 rows=%5 %6")
                                      .arg(r.value(QStringLiteral("select_type")).toString(), tablo, tip,
                                           r.value(QStringLiteral("key")).toString(),
                                           r.value(QStringLiteral("rows")).toString(),
                                           r.value(QStringLiteral("Extra")).toString());
            pl.satirlar << satir;
            // The table column shows the alias where a statement gives one, so tbl1 is counted as
            // the ledger besides names that contain carihareket.
            const bool defterMi = tablo.toLower().contains(defter) || tablo.toLower() == QLatin1String("tbl1");
            // ALL reads the whole table and index the whole index. A range step is not reported,
            // so a search with a single loose bound is flagged on the local engine but not here.
            if (defterMi && (tip == QLatin1String("ALL") || tip == QLatin1String("index")))
                pl.taramalar << satir;
        }
    }
    return pl;
}

}  // namespace vn::gen
