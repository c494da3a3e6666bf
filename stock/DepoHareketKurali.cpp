/*
 * Builds the select, the totals and the shared condition of the warehouse movement lists, and
 * deletes warehouse transfers. dhkKosul turns a definition and a filter into one Where text and
 * binds its values, so the list, its totals and other statements on those rows agree on what is
 * shown. The delete reads the row and its twin through dhkSatirOku, once before the question and
 * again inside the transaction that flags them, because the rows may change while the user
 * decides. The delete's statements pass through MSSQLSorgu before they run; the list builders
 * return theirs without that step.
 */
#include "stock/DepoHareketKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

using vn::db::Query;

namespace {

// What the grids, the totals and the prints read of a row: the whole row of
// some 190 columns would make a long list slow to open.
const char* const kDhkKolonlar[] = {
    "CariHareketID", "CariID", "StokID", "DepoID", "Tarih", "EvrakNo", "Aciklama", "HareketTurKodu", "HareketTurAdi",
    "IslemKodu", "IslemTuru", "Miktar", "StokBirim", "BFiyat", "KdvDahil", "KDVOran", "IskOran1", "IskOran2",
    "IskOran3", "IskOran4", "IskOran5", "Borc", "Alacak", "Tutar", "NetTutar", "KDVTutar", "IskontoTutar",
    "StokKoduTXT", "Barkod", "GirenStokMik", "CikanStokMik", "GirenStokTutar", "CikanStokTutar",
    "TransferKarsiHareketID", "FaturaID"};

// Shared by DepoHareketHesapAlanlari and DepoHareketHesapKur, so the names handed out and the
// fields declared stay the same set.
const char* const kDhkHesapAlanlari[] = {"HSBAraToplam",    "HSBKdvTutar",     "HSBKdvDahilFiyat",
                                         "HSBIskontoTutar", "HSBIskontoHaric", "HSBNetTutar"};

// The conditions of both lists, joined with AND, the values bound.
QString dhkKosul(Query& q, const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f, const QString& ch)
{
    // Columns carry the full table name because the list's statement joins further tables. A
    // statement using this condition must therefore name the table without an alias.
    const auto a = [&ch](const char* kolon) { return ch + u'.' + QLatin1String(kolon); };
    QString k = QStringLiteral(" Where ") + a("Silindi") + QStringLiteral("<>True");
    if (t.tekDepo) {
        k += QStringLiteral(" and ") + a("StokID") + QStringLiteral(">0 and ") + a("DepoID") + QStringLiteral("=:DepoID");
        q.bind(QStringLiteral("DepoID"), f.DepoID);
    }
    // Kind 1 is listed whatever the flags say. UretimHareketleri is true by default but counts
    // only where the definition allows it: with both flags on, a list without uretimSatirlari gets
    // " In (1, 3)" and one with it " In (1, 3, 9)".
    QStringList turler{QStringLiteral("1")};
    if (f.FaturaHareketleri)
        turler << QStringLiteral("3");
    if (t.uretimSatirlari && f.UretimHareketleri)
        turler << QStringLiteral("9");
    k += QStringLiteral(" and ") + a("HareketTurKodu") +
         (turler.size() == 1 ? QStringLiteral("=1") : QStringLiteral(" In (") + turler.join(QStringLiteral(", ")) + u')');
    // This comes on top of the kind list above: " In (1, 3)" and "=1" together leave kind 1, so
    // the document and production flags have no effect while only transfers are shown.
    if (f.TransferTuru == DTSadeceTransfer) {
        k += QStringLiteral(" and ") + a("HareketTurKodu") + QStringLiteral("=1 and ") + a("CariID") +
             QStringLiteral("=0 and ") + a("HareketTurAdi") + QStringLiteral("=:Transfer");
        q.bind(QStringLiteral("Transfer"), QStringLiteral("TRANSFER"));
    } else if (f.TransferTuru == DTTransferHaric) {
        // A row without a kind name is no transfer and stays listed.
        k += QStringLiteral(" and COALESCE(") + a("HareketTurAdi") + QStringLiteral(", \"\")<>:Transfer");
        q.bind(QStringLiteral("Transfer"), QStringLiteral("TRANSFER"));
    }
    // The enum and the column count differently: DICikis is 1 but means IslemKodu 0, DIGiris is 2
    // but means IslemKodu 1. The value is therefore mapped here and not bound as it stands.
    if (f.IslemTuru == DICikis)
        k += QStringLiteral(" and ") + a("IslemKodu") + QStringLiteral("=0");
    else if (f.IslemTuru == DIGiris)
        k += QStringLiteral(" and ") + a("IslemKodu") + QStringLiteral("=1");
    if (f.TarihAralik) {
        // The end day whole: a row written at noon of that day is in it.
        k += QStringLiteral(" and (") + a("Tarih") + QStringLiteral(" Between :Basla And :Bitis)");
        // A range of 1 to 31 March runs from 1 March 00:00:00 to 31 March 23:59:59. Without
        // TarihAralik neither the text nor the two values are added, so placeholders and bindings
        // stay in step.
        q.bind(QStringLiteral("Basla"), QDateTime(f.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("Bitis"), QDateTime(f.Bitis, QTime(23, 59, 59)));
    }
    return k + u' ';
}

}  // namespace

QString DepoHareketKosulu(Query& q, const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f, const QString& onEk)
{
    // Goes through the same dhkKosul as the list itself; a condition added there reaches the
    // statements built on this one too.
    return dhkKosul(q, t, f, onEk + QStringLiteral("CariHareket"));
}

TDepoHareketTanimi DepoHareketTanimi()
{
    // The values are positional and follow the field order of TDepoHareketTanimi. The two leading
    // flags are both bool, so swapping them, or reordering the struct, would still compile.
    return {true, false, 0, TStokSatirSecenek::DepoBicimi(), QStringLiteral("HSB_Unvan"),
            QStringLiteral("cxDepoHareket1.ini")};
}

TDepoHareketTanimi DepoHareketListeTanimi()
{
    return {false, true, 15, TStokSatirSecenek::ListeBicimi(), QStringLiteral("HSB_ChUnvan"),
            QStringLiteral("cxDepoHareketListesi1.ini")};
}

// The end is the last day of the current month, not today. With gunGeri 15, 10 March 2024 goes
// back to 24 February and gives 1 February to 31 March; 20 March goes back to 5 March and gives 1
// to 31 March. With gunGeri 0 the range is the current month.
TDepoHareketFiltresi DepoHareketVarsayilan(const TDepoHareketTanimi& t, const QDate& bugun)
{
    TDepoHareketFiltresi f;
    const QDate once = bugun.addDays(-t.gunGeri);
    f.Basla = QDate(once.year(), once.month(), 1);
    f.Bitis = QDate(bugun.year(), bugun.month(), bugun.daysInMonth());
    return f;
}

Query DepoHareketSQL(const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const THareketAdlari adlar = ekSQLHareketAdlari(p, HAUnvan | HAStok, tur);
    QString kolonlar = adlar.kolonlar;
    // Renames the account's name column by its exact text, including the comma after it. If
    // ekSQLHareketAdlari wrote the alias differently, nothing would be replaced and the column
    // would keep the name HSB_Unvan.
    if (t.unvanAlani != QLatin1String("HSB_Unvan"))
        kolonlar.replace(QStringLiteral(" as HSB_Unvan,"), QStringLiteral(" as ") + t.unvanAlani + u',');
    // The warehouse's name: a handful of rows, looked up per listed row on
    // the local engine, joined on the servers.
    QString depo, birlesim = adlar.birlesim;
    const QString depoKolon = ch + QStringLiteral(".DepoID");
    if (tur == VT_ACCESS) {
        // Neither form asks for the warehouse's Silindi, so a movement of a deleted warehouse
        // still shows its name.
        depo = QStringLiteral("(select DepoAdi from ") + p + QStringLiteral("DepoTanim DPO where DPO.DepoID=") + depoKolon +
               QStringLiteral(") as HSB_DepoAdi, ");
    } else {
        depo = QStringLiteral("DPO.DPODepoAdi as HSB_DepoAdi, ");
        // The derived table renames both columns, so the join brings in no second DepoID or
        // DepoAdi. As a LEFT JOIN it keeps movements whose warehouse has no row; their HSB_DepoAdi
        // is null.
        birlesim += QStringLiteral(" LEFT JOIN (select DepoID as DPODepoID, DepoAdi as DPODepoAdi from ") + p +
                    QStringLiteral("DepoTanim) DPO ON DPO.DPODepoID=") + depoKolon;
    }
    QStringList alanlar;
    for (const char* k : kDhkKolonlar)
        alanlar << ch + u'.' + QLatin1String(k);
    Query q;
    q.sql = QStringLiteral("Select ") + kolonlar + depo + FnkSQLIslemTuruTT(p, tur, adlar.perakende) + u' ' +
            alanlar.join(QStringLiteral(", ")) + QStringLiteral(" From ") + ch + birlesim;
    // The condition goes last, after the joins. dhkKosul binds on the same q whose text it
    // completes; a text moved to another Query would lose its values.
    q.sql += dhkKosul(q, t, f, ch);
    return q;
}

// An aggregate without Group By gives one row even when no movement matches; its sums are then
// null, not 0. The last parameter has no name because the text is the same for each engine.
Query DepoHareketToplamSQL(const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f, const QString& p, int)
{
    const QString ch = p + QStringLiteral("CariHareket");
    Query q;
    q.sql = QStringLiteral("Select Sum(GirenStokMik) as GirStokMik, Sum(CikanStokMik) as CikStokMik, "
                           "Sum(GirenStokMik-CikanStokMik) as KalanStokMik, Sum(GirenStokTutar) as GirStokTutar, "
                           "Sum(CikanStokTutar) as CikStokTutar, Sum(GirenStokTutar-CikanStokTutar) as KalanStokTutar "
                           "From ") +
            ch;
    q.sql += dhkKosul(q, t, f, ch);
    return q;
}

QStringList DepoHareketHesapAlanlari()
{
    QStringList l;
    for (const char* a : kDhkHesapAlanlari)
        l << QLatin1String(a);
    return l;
}

void DepoHareketHesapKur(vn::db::Dataset& ds, const TDepoHareketTanimi& t)
{
    // The check for an existing field lets this run again on the same dataset without declaring a
    // column twice.
    for (const char* a : kDhkHesapAlanlari)
        if (!ds.findField(QLatin1String(a)))
            ds.addCalculatedField(QLatin1String(a), vn::db::DataType::Float);
    // The line format is copied into the handler, so the definition passed in may go away while
    // the dataset is still computing rows.
    ds.onCalcFields = [bicim = t.bicim](vn::db::Dataset& d) { TfonkStok::StokSatirHesapla(d, bicim); };
}

// ---------------------------------------------------------------- "TRANSFER SİL"

Query TDepoTransferSilSQL::SatirSQL(const QString& p, int cariHareketID)
{
    // dhkSatirOku reads this result by position: 1 is the kind name, 2 the twin's id, 3 the
    // deleted flag. Keep the column order when changing the list.
    Query q{QStringLiteral("Select CariHareketID, HareketTurAdi, TransferKarsiHareketID, Silindi From ") + p +
                QStringLiteral("CariHareket Where CariHareketID=:ID"),
            {}};
    return q.bind(QStringLiteral("ID"), cariHareketID);
}

// For row 100 with twin 101 the values are :ID 100, :Karsi 101 and :Geri 100; row 101 is flagged
// only if its TransferKarsiHareketID is 100, and two rows are affected. Silindi=False keeps the
// day and time of an earlier delete and makes a second call affect none.
Query TDepoTransferSilSQL::SilSQL(const QString& p, int cariHareketID, int karsiID, const QDateTime& simdi)
{
    // The twin only where it names the row back: a stray id flags nothing else.
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:Tarih, SilmeSaat=:Saat Where Silindi=False "
                               "and HareketTurAdi=:Transfer and (CariHareketID=:ID or (CariHareketID=:Karsi and "
                               "TransferKarsiHareketID=:Geri))"),
            {}};
    // The one moment passed in is split into the day and a text of the time, so both rows get the
    // same stamp.
    return q.bind(QStringLiteral("Tarih"), simdi.date())
        .bind(QStringLiteral("Saat"), simdi.time().toString(QStringLiteral("HH:mm:ss")))
        .bind(QStringLiteral("Transfer"), QStringLiteral("TRANSFER"))
        .bind(QStringLiteral("ID"), cariHareketID)
        .bind(QStringLiteral("Karsi"), karsiID > 0 ? karsiID : -1)
        .bind(QStringLiteral("Geri"), cariHareketID);
}

namespace {

const QString kDhkSadeceTransfer = QStringLiteral("Yanlızca Transfer Hereketleri silinebilir.");

// Only the value "SALTOKUNUR" refuses; with another value the delete goes on. Both the check
// before the question and the delete itself call this.
TSonuc dhkSilmeYetkisi(const TBaglam& b)
{
    if (KullaniciYetkisi(b, QStringLiteral("ScrYetkiDepoTransfer")).deger == QLatin1String("SALTOKUNUR"))
        return TSonuc::Reddet(QStringLiteral("Depo transfer yetkiniz bulunmuyor."));
    return TSonuc::Basarili();
}

// A row already deleted has bulundu false, but its transfer and karsiID are still filled in.
struct DhkSatir {
    bool bulundu = false;
    bool transfer = false;
    int karsiID = 0;  // the live twin naming this row back, 0 none
};

// False means that a statement failed, and sql then holds that statement for the error report. A
// row that does not exist is no failure: the result is true with bulundu false.
bool dhkSatirOku(const TBaglam& b, int id, DhkSatir* s, QString* sql)
{
    const Query q = TDepoTransferSilSQL::SatirSQL(b.onEk, id);
    *sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery r = b.db().query(*sql, q.paramMap());
    if (!r.isActive())
        return false;
    *s = {};
    if (!r.next())
        return true;
    // Deleted and missing rows look alike to the callers from here on.
    s->bulundu = !r.value(3).toBool();
    s->transfer = r.value(1).toString() == QLatin1String("TRANSFER");
    const int karsi = r.value(2).toInt();
    // The first result is released before the second statement runs on the same connection, since
    // some drivers refuse a new statement while a result is still open.
    r.finish();
    if (karsi <= 0)
        return true;
    // The link must hold both ways and the twin must be live. If row 100 names 101 but 101 names
    // 250, karsiID stays 0 and the user gets the question for a single row.
    const Query kq{QStringLiteral("Select CariHareketID From ") + b.onEk +
                       QStringLiteral("CariHareket Where CariHareketID=:Karsi and TransferKarsiHareketID=:ID and "
                                      "Silindi=False"),
                   {{QStringLiteral("Karsi"), karsi}, {QStringLiteral("ID"), id}}};
    *sql = TFonkDB::MSSQLSorgu(kq.sql, b.tur);
    QSqlQuery k = b.db().query(*sql, kq.paramMap());
    if (!k.isActive())
        return false;
    if (k.next())
        s->karsiID = karsi;
    return true;
}

}  // namespace

TDegerSonuc<bool> DepoTransferSilinebilir(const TBaglam& b, int cariHareketID)
{
    if (TSonuc y = dhkSilmeYetkisi(b); !y)
        return y;
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    DhkSatir s;
    QString sql;
    if (!dhkSatirOku(b, cariHareketID, &s, &sql))
        return TSonuc::Veri(b.db().lastError(), sql);
    // A missing or deleted row gets the same refusal as a row that is no transfer.
    if (!s.bulundu || !s.transfer)
        return TSonuc::Reddet(kDhkSadeceTransfer);
    return s.karsiID > 0;
}

QString DepoTransferSilSorusu(bool ikiz)
{
    if (ikiz)
        return QStringLiteral("Depo Transfer işlemini Silmek Üzeresiniz.\rDepo Transferi Kaynak ve Hedef şeklinde iki "
                              "kayıt açılır.\rBu kayıt ile birlikte diğer depodaki karşı kaydı da silinecektir.\rKAYDI "
                              "SİLMEK İSTİYOR MUSUNUZ?");
    return QStringLiteral("Depo Transfer işlemini Silmek Üzeresiniz.\rDepo Transferi Kaynak ve Hedef şeklinde iki kayıt "
                          "açılır.\rBu kaydı Silerseniz Açılan diğer kayıt silinmeyecektir.\rBuda stok miktarında "
                          "eksilme veya artma yaratacaktır\rKAYDI SİLMEK İSTİYOR MUSUNUZ?");
}

TDegerSonuc<int> DepoTransferSil(const TBaglam& b, int cariHareketID, const QDateTime& simdi)
{
    if (TSonuc y = dhkSilmeYetkisi(b); !y)
        return y;
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    vn::db::Connection& c = b.db();
    // The transaction opens before the read, so the twin looked up and the update that uses it
    // belong together.
    vn::db::Transaction t(c);
    if (!t.ok())
        return TSonuc::Veri(c.lastError(), QStringLiteral("BEGIN"));
    DhkSatir s;
    QString sql;
    if (!dhkSatirOku(b, cariHareketID, &s, &sql))
        return TSonuc::Veri(c.lastError(), sql);
    // Unlike the check before the question, a row deleted meanwhile is not refused. The update
    // skips that row, yet a live twin naming it is still flagged, which gives the value 1; with no
    // such twin the value is 0.
    if (s.bulundu && !s.transfer)
        return TSonuc::Reddet(kDhkSadeceTransfer);
    const Query q = TDepoTransferSilSQL::SilSQL(b.onEk, cariHareketID, s.karsiID, simdi);
    sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery u = c.query(sql, q.paramMap());
    if (!u.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    // The count must be taken before finish(): an inactive QSqlQuery reports -1.
    const int silinen = u.numRowsAffected();
    u.finish();
    if (!t.commit())
        return TSonuc::Veri(c.lastError(), QStringLiteral("COMMIT"));
    // Zero rows is a success without a message, so the caller can tell by the value that nothing
    // was left to delete.
    return {silinen > 0 ? TSonuc::Basarili(QStringLiteral("Kayıt başarıyla silindi")) : TSonuc::Basarili(), silinen};
}
