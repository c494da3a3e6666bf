/*
 * Works out what the serial list shows and guards serials entered without a document. The list
 * side turns a filter into a bound statement and fills three calculated fields for each row from
 * its date, warranty days and kind. The recompute deletes and updates the stored rows inside one
 * transaction, taking the delete from TSeriNoSQL. The direct entry side prepares a new row, checks
 * it against the serial's state and finds cards by name. The DirektGiris and CariHareketID values
 * set on a new direct row are what keep the recompute away from it.
 */
#include "stock/SeriNoListeKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stock/SeriNoKurali.h"

#include <QSqlQuery>

using vn::db::Query;

// ---------------------------------------------------------------- warranty

TGarantiDurumu GarantiDurumu(const QDateTime& tarih, int garantiGun, const QDateTime& simdi)
{
    // The 64-bit type keeps the product of days and seconds from overflowing; in 32 bits it would
    // do so above 24855 days.
    constexpr qint64 kGun = 24LL * 3600;
    TGarantiDurumu d;
    d.SonTarih = tarih.addSecs(qint64(garantiGun) * kGun);
    // An end exactly equal to now already counts as over and reads as 0 days ago.
    if (d.SonTarih > simdi) {
        // The division drops the part day and the plus one counts it again: with 36 hours left,
        // 129600 / 86400 gives 1 and the text says 2. In the last hours it still says 1, never 0.
        const qint64 gun = simdi.secsTo(d.SonTarih) / kGun;
        d.Durum = QString::number(gun + 1) + QStringLiteral("-gün GARANTİLİ.");
    } else {
        // Here the part day is dropped for good: 36 hours after the end the text says 1, and
        // during the first 24 hours it says 0.
        const qint64 gun = d.SonTarih.secsTo(simdi) / kGun;
        d.Durum = QString::number(gun) + QStringLiteral("-gün önce BİTTİ.");
    }
    return d;
}

QString SeriNoIslemTuru(int islemKodu)
{
    return islemKodu != 0 ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
}

void SeriNoListeHesapKur(vn::db::Dataset& ds, QDateTime (*simdi)())
{
    // Each field is added only when missing, so a second call on the same dataset declares nothing
    // twice; it just replaces the handler.
    if (!ds.findField(QStringLiteral("HSBGarantiSonTarih")))
        ds.addCalculatedField(QStringLiteral("HSBGarantiSonTarih"), vn::db::DataType::DateTime);
    if (!ds.findField(QStringLiteral("TTDurumX")))
        ds.addCalculatedField(QStringLiteral("TTDurumX"), vn::db::DataType::String, 100);
    if (!ds.findField(QStringLiteral("HSBIslemTuru")))
        ds.addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String, 20);
    // The clock pointer is captured by value because the handler runs long after this function has
    // returned.
    ds.onCalcFields = [simdi](vn::db::Dataset& d) {
        // The clock is read anew at each calculation, so a row recalculated later can show a
        // different day count.
        const QDateTime an = simdi ? simdi() : QDateTime::currentDateTime();
        const TGarantiDurumu g = GarantiDurumu(d.field(QStringLiteral("Tarih")).value().toDateTime(),
                                               d.field(QStringLiteral("GarantiGun")).asInteger(), an);
        d.field(QStringLiteral("HSBGarantiSonTarih")).setValue(g.SonTarih);
        d.field(QStringLiteral("TTDurumX")).setValue(g.Durum);
        d.field(QStringLiteral("HSBIslemTuru")).setValue(SeriNoIslemTuru(d.field(QStringLiteral("IslemKodu")).asInteger()));
    };
}

// ---------------------------------------------------------------- the list

TSeriNoListeFiltresi SeriNoListeVarsayilan(const QDate& bugun)
{
    TSeriNoListeFiltresi f;
    f.Basla = QDate(bugun.year(), bugun.month(), 1);
    // The last day comes from the month itself, so a leap February ends on the 29th.
    f.Bitis = QDate(bugun.year(), bugun.month(), bugun.daysInMonth());
    return f;
}

Query SeriNoListeSQL(const TSeriNoListeFiltresi& f, const QString& p)
{
    Query q;
    // The SeriNoID>0 condition is there in every case, so each optional part below can simply
    // start with "and".
    q.sql = QStringLiteral("Select * from ") + p + QStringLiteral("StokSeriNoHareket Where SeriNoID>0 ");
    if (!f.AraBul.isEmpty()) {
        q.sql += QStringLiteral(" and SeriNoTXT Like :AraBul");
        q.bind(QStringLiteral("AraBul"), u'%' + f.AraBul + u'%');
    }
    if (f.TarihAralik) {
        // The upper bound is midnight after the last day and is excluded, so a row stamped 23:59
        // on Bitis is still in the list.
        q.sql += QStringLiteral(" and Tarih>=:Basla and Tarih<:BitisSonrasi");
        q.bind(QStringLiteral("Basla"), QDateTime(f.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("BitisSonrasi"), QDateTime(f.Bitis.addDays(1), QTime(0, 0)));
    }
    // The filter's numbers are not the column's codes: SNSatis is 1 but selects IslemKodu 0,
    // SNAlis is 2 but selects 1. SNTumu adds no condition.
    if (f.IslemTuru == SNSatis)
        q.sql += QStringLiteral(" and IslemKodu=0");
    else if (f.IslemTuru == SNAlis)
        q.sql += QStringLiteral(" and IslemKodu=1");
    q.sql += QStringLiteral(" Order BY SeriNoID ");
    return q;
}

namespace {

// The recompute's statements on the document rows whose movement row is
// there: the first takes the movement's and the card's columns, the second
// the names by the account now on the row. A card or account that is gone
// leaves the column as it was.
QStringList snlHesapSQL(const QString& p)
{
    const QString s = p + QStringLiteral("StokSeriNoHareket");
    const QString ch = p + QStringLiteral("CariHareket");
    const QString sk = p + QStringLiteral("StokKart");
    const QString ck = p + QStringLiteral("ChKart");
    // Without the Exists test a row whose movement is gone would get null from the sub-selects in
    // hareket. The DirektGiris test protects what was typed by hand.
    const QString hareketVar = QStringLiteral(" Where DirektGiris=False and Exists (Select CariHareketID From ") + ch +
                               QStringLiteral(" H Where H.CariHareketID=") + s + QStringLiteral(".CariHareketID)");
    const auto hareket = [&](const char* kolon) {
        return QStringLiteral("(Select H.") + QLatin1String(kolon) + QStringLiteral(" From ") + ch +
               QStringLiteral(" H Where H.CariHareketID=") + s + QStringLiteral(".CariHareketID)");
    };
    // The key column has the same name in both tables, while source and target may differ, as with
    // GarantiSureGun and GarantiGun. COALESCE falls back to the row's present value when the card
    // is missing or its column is null.
    const auto kart = [&](const QString& tablo, const char* anahtar, const char* kolon, const char* hedef) {
        return QStringLiteral("COALESCE((Select K.") + QLatin1String(kolon) + QStringLiteral(" From ") + tablo +
               QStringLiteral(" K Where K.") + QLatin1String(anahtar) + u'=' + s + u'.' + QLatin1String(anahtar) +
               QStringLiteral("), ") + s + u'.' + QLatin1String(hedef) + u')';
    };
    // The order matters: the second statement looks up Unvan by the CariID that the first has just
    // written. In a single Update the engines differ on whether the old or the new CariID is seen.
    return {
        QStringLiteral("Update ") + s + QStringLiteral(" Set Tarih=") + hareket("Tarih") + QStringLiteral(", CariID=") +
            hareket("CariID") + QStringLiteral(", BagliFaturaID=") + hareket("FaturaID") + QStringLiteral(", GarantiGun=") +
            kart(sk, "StokID", "GarantiSureGun", "GarantiGun") + hareketVar,
        QStringLiteral("Update ") + s + QStringLiteral(" Set StokAdi=") + kart(sk, "StokID", "StokAdi", "StokAdi") +
            QStringLiteral(", Unvan=") + kart(ck, "CariID", "Unvan", "Unvan") + hareketVar,
    };
}

}  // namespace

TDegerSonuc<bool> SeriNoDurumHesapla(const TBaglam& b)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    vn::db::Connection& c = b.db();
    QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select Min(SeriNoID) From ") + b.onEk +
                                          QStringLiteral("StokSeriNoHareket Where SeriNoID>0"),
                                      b.tur);
    {
        QSqlQuery r = c.query(sql);
        if (!r.isActive())
            return TSonuc::Veri(c.lastError(), sql);
        // Min over no rows still returns one row, holding null, so the null test is what detects
        // an empty table. Nothing is changed then and no transaction is opened.
        if (!r.next() || r.value(0).isNull())
            return false;
    }
    vn::db::Transaction t(c);
    if (!t.ok())
        return TSonuc::Veri(c.lastError(), QStringLiteral("BEGIN"));
    // The delete goes first because a movement marked Silindi still exists and would pass the
    // Exists test, so its serial rows would be updated for nothing.
    QStringList adimlar{TSeriNoSQL::SilinmisHareketSQL(b.onEk).sql};
    adimlar += snlHesapSQL(b.onEk);
    for (const QString& a : adimlar) {
        // The variable is reused so that a failure reports the very statement that was run.
        sql = TFonkDB::MSSQLSorgu(a, b.tur);
        QSqlQuery u = c.query(sql);
        if (!u.isActive())
            return TSonuc::Veri(c.lastError(), sql);
    }
    if (!t.commit())
        return TSonuc::Veri(c.lastError(), QStringLiteral("COMMIT"));
    return true;
}

TDegerSonuc<int> SeriNoFaturasi(bool direktGiris, int bagliFaturaID)
{
    if (direktGiris)
        return TSonuc::Reddet(QStringLiteral("Faturaya bağlı giriş değil"));
    return bagliFaturaID;
}

// ---------------------------------------------------------------- direct entry

Query SeriNoDirektSQL(int islemKodu, const QString& p)
{
    Query q;
    q.sql = QStringLiteral("Select * from ") + p +
            QStringLiteral("StokSeriNoHareket Where DirektGiris=True and IslemKodu=:IslemKodu");
    q.bind(QStringLiteral("IslemKodu"), islemKodu);
    return q;
}

void SeriNoDirektYeni(vn::db::Dataset& satir, int islemKodu, const QDate& bugun)
{
    satir.field(QStringLiteral("StokID")).setValue(0);
    // The 0 keeps the row out of the clean-up delete, which looks only at ids above 0.
    satir.field(QStringLiteral("CariHareketID")).setValue(0);
    satir.field(QStringLiteral("CariID")).setValue(0);
    satir.field(QStringLiteral("Tarih")).setValue(QDateTime(bugun, QTime(0, 0)));
    // This flag brings the row into SeriNoDirektSQL, keeps it out of the recompute and makes
    // SeriNoFaturasi refuse it.
    satir.field(QStringLiteral("DirektGiris")).setValue(true);
    satir.field(QStringLiteral("IslemKodu")).setValue(islemKodu);
}

TSonuc SeriNoDirektEklenebilir(const TBaglam& b, int islemKodu, int stokID, const QString& seriNo, int seriNoID)
{
    // Trimming serves only this test; the comparison and the state check below use the serial as
    // typed.
    if (seriNo.trimmed().isEmpty())
        return TSonuc::Reddet(QStringLiteral("Seri No Girin"));
    // The row itself, when stored before, is not a second movement.
    if (seriNoID > 0) {
        vn::db::Connection& c = b.db();
        const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select SeriNoTXT, StokID, IslemKodu From ") + b.onEk +
                                                    QStringLiteral("StokSeriNoHareket Where SeriNoID=:ID"),
                                                b.tur);
        QSqlQuery r = c.query(sql, QVariantMap{{QStringLiteral("ID"), seriNoID}});
        if (!r.isActive())
            return TSonuc::Veri(c.lastError(), sql);
        // An unchanged serial, card and kind pass at once. Otherwise saving a purchase again, say
        // with other warranty days, would be refused because the row itself puts the serial in
        // stock. If one of the three has changed, the full check follows.
        if (r.next() && r.value(0).toString() == seriNo && r.value(1).toInt() == stokID && r.value(2).toInt() == islemKodu)
            return TSonuc::Basarili();
    }
    const TDegerSonuc<TSeriNoDurumu> d = SeriNoDurumu(b, seriNo, stokID, 0, 0);
    if (!d)
        return d;
    if (islemKodu == 1 && d.deger.Stokta())
        return TSonuc::Reddet(QStringLiteral("Seri Numarası zaten alış yapılmış.."));
    // Both parts are needed: a serial still in stock may be sold, and one never bought is also not
    // in stock but has to pass.
    if (islemKodu == 0 && d.deger.Alindi() && !d.deger.Stokta())
        return TSonuc::Reddet(QStringLiteral("Bu seri numaralı ürün satış zaten yapılmış."));
    return TSonuc::Basarili();
}

namespace {

// The table and column names are spliced into the text, so they must be fixed names from the code,
// as both callers pass; only the searched name is bound.
TDegerSonuc<TSeriNoKart> snlKartBul(const TBaglam& b, const QString& tablo, const char* id, const char* ad,
                                    const QString& aranan)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    TSeriNoKart k;
    // An empty name is answered without a query, so it cannot match a card whose name is empty.
    if (aranan.isEmpty())
        return k;
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select ") + QLatin1String(id) + QStringLiteral(", ") +
                                                QLatin1String(ad) + QStringLiteral(" From ") + b.onEk + tablo +
                                                QStringLiteral(" Where Silindi<>True and ") + QLatin1String(ad) +
                                                QStringLiteral("=:Ad Order By ") + QLatin1String(id),
                                            b.tur);
    QSqlQuery r = b.db().query(sql, QVariantMap{{QStringLiteral("Ad"), aranan}});
    if (!r.isActive())
        return TSonuc::Veri(b.db().lastError(), sql);
    // Only the first row is read, so the sort by id decides which of several cards with the same
    // name is returned.
    if (r.next()) {
        k.ID = r.value(0).toInt();
        k.Ad = r.value(1).toString();
    }
    return k;
}

}  // namespace

TDegerSonuc<TSeriNoKart> SeriNoCariBul(const TBaglam& b, const QString& unvan)
{
    return snlKartBul(b, QStringLiteral("ChKart"), "CariID", "Unvan", unvan);
}

TDegerSonuc<TSeriNoKart> SeriNoStokBul(const TBaglam& b, const QString& stokAdi)
{
    return snlKartBul(b, QStringLiteral("StokKart"), "StokID", "StokAdi", stokAdi);
}
