/*
 * Holds the statements and status rules behind the orders tab, and the search for a calling number
 * among the account cards. CariMasaSiparisSQL and CariMasaSiparisAlanlari work as a pair: both
 * walk kSiparisAlanlari, so the columns selected and the fields declared stay the same. The counts
 * RcCount and RcFaturalandi come from the statement and become status text in the calculated
 * fields. CariMasaSiparisSil and ArayanCariBul run their statements themselves and return a value
 * together with an error result, whereas the two SQL builders only return text and bound values.
 */
#include "accounts/CariMasaKurali.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QSqlQuery>

#include <array>

using vn::db::DataType;
using vn::db::Dataset;

namespace {

// The order header's own columns the tab reads.
struct Alan {
    const char* ad;
    DataType tur;
    // Length for String columns; the entries of other types carry 0.
    int boy;
};
// A column added here reaches both the select list and the dataset. It must exist in the
// CariHareket table under exactly this name.
constexpr Alan kSiparisAlanlari[] = {
    {"CariHareketID", DataType::Integer, 0},   {"CariID", DataType::Integer, 0},
    {"Tarih", DataType::DateTime, 0},          {"Aciklama", DataType::String, 225},
    {"IslemKodu", DataType::Integer, 0},       {"EvrakNo", DataType::String, 70},
    {"Tutar", DataType::Float, 0},             {"KDVTutar", DataType::Float, 0},
    {"IskontoTutar", DataType::Float, 0},      {"NetTutar", DataType::Float, 0},
    {"TutarKDVHaric", DataType::Float, 0},     {"TutarKDVDahil", DataType::Float, 0},
    {"FaturaAdresi", DataType::String, 225},   {"FaturaIli", DataType::String, 100},
    {"FaturaIlce", DataType::String, 100},     {"FaturaVergiNo", DataType::String, 100},
    {"FaturaVergiDairesi", DataType::String, 100}, {"BagliFaturaID", DataType::Integer, 0},
    {"FtLanmaDurumKodu", DataType::Integer, 0}, {"Faturalandi", DataType::Boolean, 0},
    {"Faturalanacak", DataType::Boolean, 0},   {"TeklifDurumu", DataType::Integer, 0},
    {"TeklifOnayTarihi", DataType::DateTime, 0}, {"TeklifOnayACiklama", DataType::String, 150},
    {"TeklifSartlari", DataType::Memo, 0}};

}  // namespace

vn::db::Query CariMasaSiparisSQL(const TCariMasaSiparisSecenekleri& s, int tur, const QString& onEk)
{
    vn::db::Query q;
    QStringList kolonlar;
    for (const Alan& a : kSiparisAlanlari)
        kolonlar << QLatin1String(a.ad);
    const QString alanListesi = kolonlar.join(u',');
    // The outer table has no alias, while each subquery on the same table has one (OD, OK, RF,
    // RC). That is how the full table name inside a subquery still refers to the outer order row.
    const QString ch = onEk + QStringLiteral("CariHareket");
    // Every count and sum reads its handful of rows by the line and payment indexes.
    QString sql = QStringLiteral("Select (Select Unvan From ") + onEk + QStringLiteral("ChKart CK Where CK.CariID=") + ch +
                  QStringLiteral(".CariID) as HSB_Unvan, ");
    // Sum over no rows is NULL, and the CASE turns it into 0. Without it the remaining amount
    // below would be NULL for an order nobody has paid yet. An order of 1000 with payments of 300
    // and 250 gives 550 paid and 450 remaining.
    sql += QStringLiteral("(Select CASE WHEN Sum(Tutar) IS NOT NULL THEN Sum(Tutar) ELSE 0 END From ") + ch +
           QStringLiteral(" OD Where OD.Silindi=False and OD.OdemeYapilanHareketID=") + ch +
           QStringLiteral(".CariHareketID) as HSB_OdenenTutar, ");
    sql += ch + QStringLiteral(".Tutar-(Select CASE WHEN Sum(Tutar) IS NOT NULL THEN Sum(Tutar) ELSE 0 END From ") + ch +
           QStringLiteral(" OK Where OK.Silindi=False and OK.OdemeYapilanHareketID=") + ch +
           QStringLiteral(".CariHareketID) as HSB_KalanOdeme, ");
    sql += QStringLiteral("(Select DepoAdi From ") + onEk + QStringLiteral("DepoTanim DT Where DT.DepoID=") + ch +
           QStringLiteral(".DepoID) as HSB_DepoAdi, ");
    // An order's lines are the rows whose FaturaID holds the header's CariHareketID. This count
    // must keep the same conditions as RcCount plus the invoiced test, because the status compares
    // the two numbers.
    sql += QStringLiteral("(Select Count(*) From ") + ch + QStringLiteral(" RF Where RF.FaturaID=") + ch +
           QStringLiteral(".CariHareketID and RF.Silindi=False and RF.Faturalandi=1) as RcFaturalandi, ");
    sql += QStringLiteral("(Select Count(*) From ") + ch + QStringLiteral(" RC Where RC.FaturaID=") + ch +
           QStringLiteral(".CariHareketID and RC.Silindi=False) as RcCount, ");
    // The column list follows without a separator, so the text returned here has to end with a
    // comma.
    sql += FnkSQLIslemTuruTT(onEk, tur);
    sql += alanListesi + QStringLiteral(" From ") + ch;
    sql += QStringLiteral(" Where ") + ch + QStringLiteral(".Silindi<>True and ") + ch +
           QStringLiteral(".TeklifDurumu<>1 and ") + ch + QStringLiteral(".HareketTurKodu=200 ");
    // The values are bound only together with the clause that names them, so the statement never
    // carries a value without its placeholder.
    if (s.KayitTarihi) {
        q.bind(QStringLiteral("SiparisBasla"), QDateTime(s.KayitBasla, QTime(0, 0)));
        q.bind(QStringLiteral("SiparisBitis"), QDateTime(s.KayitBitis, QTime(23, 59, 59)));
        sql += QStringLiteral("and (") + ch + QStringLiteral(".Tarih Between :SiparisBasla And :SiparisBitis) ");
    }
    q.sql = sql;
    return q;
}

QString CariMasaFaturalanmaDurumu(int RcCount, int RcFaturalandi)
{
    // Equality is tested first, since 3 of 3 would also pass the test for more than 0 and read as
    // partly invoiced. 2 of 3 gives the partial text, 0 of 3 the waiting one, and an order without
    // lines (0 of 0) counts as invoiced.
    if (RcCount == RcFaturalandi)
        return QStringLiteral("FATURALANDI");
    return RcFaturalandi > 0 ? QStringLiteral("BİR KISMI FATURALANDI") : QStringLiteral("BEKLİYOR");
}

QString CariMasaSiparisTuru(int IslemKodu)
{
    return IslemKodu != 0 ? QStringLiteral("VERİLEN SİPARİŞLER") : QStringLiteral("ALINAN SİPARİŞLER");
}

void CariMasaSiparisAlanlari(Dataset& ds)
{
    for (const char* ad : {"HSB_Unvan", "HSB_DepoAdi", "TTIslemTuruTXT"})
        ds.addDataField(QLatin1String(ad), DataType::String, 225);
    for (const char* ad : {"HSB_OdenenTutar", "HSB_KalanOdeme"})
        ds.addDataField(QLatin1String(ad), DataType::Float);
    for (const char* ad : {"RcFaturalandi", "RcCount"})
        ds.addDataField(QLatin1String(ad), DataType::Integer);
    for (const Alan& a : kSiparisAlanlari)
        ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
    ds.addCalculatedField(QStringLiteral("HSBIslemTuru"), DataType::String, 30);
    ds.addCalculatedField(QStringLiteral("HSBFtrldirmaDurumTXT"), DataType::String, 30);
    // Looked up once, after all the fields are declared, so that the callback need not search by
    // name for each row. The order matters: 0 is filled from 1, and 2 from 3 and 4.
    vn::db::Field* const alanlar[] = {&ds.field(QStringLiteral("HSBIslemTuru")), &ds.field(QStringLiteral("IslemKodu")),
                                      &ds.field(QStringLiteral("HSBFtrldirmaDurumTXT")),
                                      &ds.field(QStringLiteral("RcCount")), &ds.field(QStringLiteral("RcFaturalandi"))};
    // The pointers are copied into the callback because the local array is gone once this function
    // returns. They hold only as long as ds keeps these field objects.
    ds.onCalcFields = [a = std::to_array(alanlar)](Dataset&) {
        a[0]->setValue(CariMasaSiparisTuru(a[1]->asInteger()));
        a[2]->setValue(CariMasaFaturalanmaDurumu(a[3]->asInteger(), a[4]->asInteger()));
    };
}

TDegerSonuc<int> CariMasaSiparisSil(const TBaglam& b, int SiparisID)
{
    if (!b.baglanti)
        return {TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString()), 0};
    // Not an error: nothing can carry such an id, so the answer is 0 rows without touching the
    // database.
    if (SiparisID <= 0)
        return 0;
    vn::db::Connection& c = b.db();
    const QString ch = b.onEk + QStringLiteral("CariHareket");
    // Rows already deleted keep their own deletion time.
    const QString say = TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + ch +
                                                QStringLiteral(" Where Silindi<>True and (CariHareketID=:ID or "
                                                               "(FaturaID>0 and FaturaID=:ID))"),
                                            b.tur);
    const QString satirlar = TFonkDB::MSSQLSorgu(
        QStringLiteral("UPDATE ") + ch +
            QStringLiteral(" SET Silindi=True, SilmeTarih=:SilmeTarih Where FaturaID>0 and FaturaID=:ID and Silindi<>True"),
        b.tur);
    const QString baslik = TFonkDB::MSSQLSorgu(
        QStringLiteral("UPDATE ") + ch +
            QStringLiteral(" SET Silindi=True, SilmeTarih=:SilmeTarih Where CariHareketID=:ID and Silindi<>True"),
        b.tur);
    // One timestamp serves both updates, so an order's header and lines carry the same deletion
    // time.
    const QVariantMap p{{QStringLiteral("ID"), SiparisID}, {QStringLiteral("SilmeTarih"), QDateTime::currentDateTime()}};
    // Each failing return below leaves before commit, so lines are not left deleted under a header
    // that is still there.
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return {TSonuc::Veri(c.lastError(), QString()), 0};
    // The count must come before the updates, since afterwards no row would pass Silindi<>True. It
    // covers the header and the lines together: an order with 3 live lines gives 4.
    QSqlQuery q = c.query(say, QVariantMap{{QStringLiteral("ID"), SiparisID}});
    if (!q.isActive())
        return {TSonuc::Veri(c.lastError(), say), 0};
    const int adet = q.next() ? q.value(0).toInt() : 0;
    // Releases the finished read before the updates run on the same connection; some database
    // drivers refuse a new statement while a result is open.
    q = QSqlQuery();
    if (!c.exec(satirlar, p))
        return {TSonuc::Veri(c.lastError(), satirlar), 0};
    if (!c.exec(baslik, p))
        return {TSonuc::Veri(c.lastError(), baslik), 0};
    if (!islem.commit())
        return {TSonuc::Veri(c.lastError(), QString()), 0};
    return adet;
}

// Column and table names cannot be bound, so alanListesi and onEk go into the text as they are;
// only the number is a bound value.
vn::db::Query ArayanCariSQL(const QString& numara, const QString& alanListesi, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select ") + alanListesi + QStringLiteral(" From ") + onEk + QStringLiteral("ChKart Where ");
    if (numara.trimmed().isEmpty() || numara.contains(u'%') || numara.contains(u'_')) {
        // Without a number (or with a wildcard in it) "contains" would match
        // every card with a phone.
        q.sql += QStringLiteral("1=0");
        // Leaves before the bind, as this text has no :Numara to receive a value.
        return q;
    }
    // Matches anywhere in the stored text, character by character: 4567 finds 1234567, but 1234567
    // does not find a card stored as 123 4567.
    q.bind(QStringLiteral("Numara"), u'%' + numara + u'%');
    q.sql += QStringLiteral("Silindi<>True and (Tel1 Like :Numara or Tel2 Like :Numara or Tel3 Like :Numara) "
                            "Order by CariID");
    return q;
}

TDegerSonuc<int> ArayanCariBul(const TBaglam& b, const QString& numara)
{
    if (!b.baglanti)
        return {TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString()), 0};
    vn::db::Query q = ArayanCariSQL(numara, QStringLiteral("CariID"), b.onEk);
    q.sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery r = b.baglanti->query(q);
    if (!r.isActive())
        return {TSonuc::Veri(b.baglanti->lastError(), q.sql), 0};
    // The statement orders by CariID, so when several cards share the number the lowest id wins.
    // No match and a failure both carry 0; only the result part tells them apart.
    return r.next() ? r.value(0).toInt() : 0;
}
