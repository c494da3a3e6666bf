#include "accounts/VadeliHareketler.h"

#include "common/DBAyar.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

QString VadeliHareketAlanlari()
{
    return QStringLiteral("CariHareketID, CariID, Tarih, Aciklama, Borc, Alacak, IslemKodu, OdemeKodu, VadeTarihi, "
                          "GunOnceUyar, KasaBankaID, EvrakNo, VadeUyariVer, HareketTurKodu");
}

namespace {

// " From CariHareket Where ..." with :VadeReferans: every condition is a
// column of IX_CariHareket_Vade, so the engine need not read the rows.
QString vadeKosulu(int tur, const QString& ch)
{
    // Due when the due day is before the day after reference + lead: whole
    // days, whatever the time of day of the due date. A NULL lead gives NULL
    // and the row is not listed.
    QString sinir;
    switch (tur) {
    case VT_MYSQL:
        sinir = QStringLiteral("DATE_ADD(:VadeReferans, INTERVAL (GunOnceUyar + 1) DAY)");
        break;
    default:  // the local engine and SQL Server (DateAdd("d", ...) -> DATEADD(day, ...))
        sinir = QStringLiteral("DateAdd(\"d\", GunOnceUyar + 1, :VadeReferans)");
        break;
    }
    return QStringLiteral(" From ") + ch + QStringLiteral(" Where VadeUyariVer=True and VadeTarihi IS NOT NULL and VadeTarihi < ") +
           sinir +
           QStringLiteral(" and Silindi<>True and (HareketTurKodu<>3) and (HareketTurKodu < 100) and (OdemeKodu=0)");
}

void referansiBagla(vn::db::Query& q, const QDate& referans)
{
    q.bind(QStringLiteral("VadeReferans"), QDateTime(referans, QTime(0, 0)));
}

}  // namespace

vn::db::Query VadeliHareketSorgusu(int tur, const QString& p, const QString& alanlar, const QDate& referans)
{
    const QString ch = p + QStringLiteral("CariHareket");
    vn::db::Query q;
    q.sql = QStringLiteral("Select (select Unvan from ") + p + QStringLiteral("ChKart where ") + p +
            QStringLiteral("ChKart.CariID = ") + ch + QStringLiteral(".CariID) as HSB_Unvan, (select KasaBankaAdi from ") + p +
            QStringLiteral("KasaBankaTanim where ") + p + QStringLiteral("KasaBankaTanim.KasaBankaID = ") + ch +
            QStringLiteral(".KasaBankaID) as HSB_KasaBankaAdi, ") + alanlar + vadeKosulu(tur, ch) +
            QStringLiteral(" Order By VadeTarihi");
    referansiBagla(q, referans);
    return q;
}

vn::db::Query VadeliHareketSayisiSorgusu(int tur, const QString& p, const QDate& referans)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select Count(*) as Adet") + vadeKosulu(tur, p + QStringLiteral("CariHareket"));
    referansiBagla(q, referans);
    return q;
}

TSonuc VadeUyarisiniDegistir(vn::db::Dataset& liste)
{
    if (!liste.isOpen() || liste.isEmpty())
        return TSonuc::Basarili();
    vn::db::Field& uyari = liste.field(QStringLiteral("VadeUyariVer"));
    const bool yeni = !uyari.asBoolean();
    // Only this column is written: the list's other values may be older than the row.
    if (liste.edit() && uyari.setValue(yeni) && liste.post())
        return TSonuc::Basarili();
    const QString hata = liste.lastError();
    liste.cancel();
    return TSonuc::Reddet(hata.isEmpty() ? QStringLiteral("Uyarı değiştirilemedi.") : hata);
}
