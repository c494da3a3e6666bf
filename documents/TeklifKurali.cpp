/*
 * Builds and runs the SQL that keeps a quote's state and approval date equal on its header and its
 * lines. TeklifSipariseAktar changes the header row, then calls TeklifGeriYaz, which runs the
 * order's write-back before TeklifSatirDurumSorgusu updates the lines. Both wrap their work in
 * FaturaIslemi, and a failed step returns at once, so later steps do not run.
 */
#include "documents/TeklifKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/SiparisKurali.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QTime>

using vn::db::Query;

QDateTime TeklifOnayTarihi(const QVariant& deger)
{
    // Null and values that are no date both end as the zero date; a time of day is cut off, so
    // 2024-05-03 14:20 becomes 2024-05-03 00:00.
    const QDate gun = deger.isNull() ? QDate() : deger.toDate();
    return QDateTime(gun.isValid() ? gun : QDate(1899, 12, 30), QTime(0, 0));
}

Query TeklifSatirDurumSorgusu(const QString& onEk, int teklifID, int durum, const QVariant& onayTarihi)
{
    // FaturaID>0 keeps rows that belong to no header out of the update, even if teklifID is 0.
    return {QStringLiteral("Update ") + onEk +
                QStringLiteral("CariHareket Set TeklifDurumu=:TeklifDurumu, TeklifOnayTarihi=:TeklifOnayTarihi "
                               "Where Silindi<>True and FaturaID>0 and FaturaID=:FaturaID"),
            {{QStringLiteral("TeklifDurumu"), durum},
             {QStringLiteral("TeklifOnayTarihi"), TeklifOnayTarihi(onayTarihi)},
             {QStringLiteral("FaturaID"), teklifID}}};
}

TSonuc TeklifGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v, int durum, const QVariant& onayTarihi)
{
    // An ID of 0 means the header is not stored yet: there are no lines to update, and that counts
    // as success.
    if (v.CariHareketID == 0)
        return TSonuc::Basarili();
    return FaturaIslemi(b, [&]() -> TSonuc {
        const TSonuc s = SiparisGeriYaz(b, v);
        if (!s)
            return s;
        return FaturaSorgulariCalistir(b, {TeklifSatirDurumSorgusu(b.onEk, v.CariHareketID, durum, onayTarihi)});
    });
}

TSonuc TeklifSipariseAktar(const TBaglam& b, const TFaturaGeriYazim& v, const QDate& bugun)
{
    if (v.CariHareketID == 0)
        return TSonuc::Reddet(QStringLiteral("Teklif henüz kaydedilmemiş."));
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const QDateTime onay(bugun, QTime(0, 0));
    return FaturaIslemi(b, [&]() -> TSonuc {
        // The state is tested in the Where clause, not by a read beforehand. If two users transfer
        // the same quote, the first update changes one row and the second changes 0.
        const Query q{QStringLiteral("Update ") + b.onEk +
                          QStringLiteral("CariHareket Set TeklifDurumu=:Durum, TeklifOnayTarihi=:Onay "
                                         "Where Silindi=False and TeklifDurumu=:Acik and CariHareketID=:ID"),
                      {{QStringLiteral("Durum"), kTeklifSipariseAktarildi},
                       {QStringLiteral("Onay"), onay},
                       {QStringLiteral("Acik"), kTeklifAcik},
                       {QStringLiteral("ID"), v.CariHareketID}}};
        const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
        QSqlQuery s = b.baglanti->query(sql, q.paramMap());
        if (!s.isActive())
            return TSonuc::Veri(b.baglanti->lastError(), sql);
        const int n = s.numRowsAffected();
        s.finish();
        // Another user turned it already, or deleted it: nothing to do twice.
        if (n != 1)
            return TSonuc::Reddet(QStringLiteral("Teklif bulunamadı ya da zaten siparişe aktarılmış."));
        // v was read before this update, so the new state and date are passed on explicitly.
        return TeklifGeriYaz(b, v, kTeklifSipariseAktarildi, onay);
    });
}
