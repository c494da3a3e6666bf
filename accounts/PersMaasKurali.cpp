#include "accounts/PersMaasKurali.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The first pay day on or after gun.
QDate ilkMaasGunuSonra(const QDate& gun, int maasGunu)
{
    const QDate buAy = PersMaasGunu(gun, maasGunu);
    return buAy >= gun ? buAy : PersMaasGunu(gun.addMonths(1), maasGunu);
}

bool maasGunuGecerli(const QDate& iseBaslama, int maasGunu)
{
    return iseBaslama.isValid() && maasGunu >= 1 && maasGunu <= 31;
}

}  // namespace

QDate PersMaasGunu(const QDate& ay, int maasGunu)
{
    if (!ay.isValid())
        return {};
    return QDate(ay.year(), ay.month(), std::clamp(maasGunu, 1, ay.daysInMonth()));
}

QDate PersMaasGunuSON(const QDate& bugun, const QDate& iseBaslama, int maasGunu)
{
    if (!maasGunuGecerli(iseBaslama, maasGunu))
        return {};
    const QDate aday = ilkMaasGunuSonra(iseBaslama, maasGunu);
    return bugun.isValid() && bugun > aday ? ilkMaasGunuSonra(bugun, maasGunu) : aday;
}

QDate PersMaasGunuILK(const QDate& bugun, const QDate& iseBaslama, int maasGunu)
{
    const QDate son = PersMaasGunuSON(bugun, iseBaslama, maasGunu);
    if (!son.isValid())
        return {};
    return std::max(PersMaasGunu(son.addMonths(-1), maasGunu), iseBaslama);
}

QString PersMaasDonemAciklamasi(const QDate& bugun, const QDate& iseBaslama, int maasGunu)
{
    const QDate ilk = PersMaasGunuILK(bugun, iseBaslama, maasGunu);
    const QDate son = PersMaasGunuSON(bugun, iseBaslama, maasGunu);
    if (!ilk.isValid() || !son.isValid())
        return kPersDonemYokMetni;
    const QString bicim = QStringLiteral("dd.MM.yyyy");
    return ilk.toString(bicim) + QStringLiteral(" ile ") + son.toString(bicim) +
           QStringLiteral(" Dönemleri arası maaş tahakkuku");
}

QDate PersTahakkukTarihi(int ay, const QDate& bugun)
{
    const TAyAraligi aralik = PersAyAraligi(ay, bugun);
    return PersMaasGunu(aralik.IlkGun, bugun.day());
}

QString PersTahakkukAciklamasi(int ay)
{
    return PersAyAdi(ay) + QStringLiteral(" ayı Maaş Tahakkuku");
}

double PersKalanTahakkuk(double maas, double tahakkukEdilen)
{
    return std::max(0.0, maas - tahakkukEdilen);
}

QString PersAyTahakkukSQL(const QString& cariID, const TAyAraligi& ay, int tur, const QString& p)
{
    // A row dated on the last day at any hour belongs to the month.
    return QStringLiteral("Select sum(Alacak) from ") + p + QStringLiteral("CariHareket where Silindi=False and CariID=") +
           cariID + QStringLiteral(" and HareketTurKodu=50 and (Tarih Between ") + TFonkDB::MsSQLTarih(ay.IlkGun, tur) +
           QStringLiteral(" And ") + TFonkDB::MsSQLTarihSaat(QDateTime(ay.SonGun, QTime(23, 59, 59)), tur) +
           QStringLiteral(") and (IslemKodu=1)");
}

double PersAyTahakkukToplami(int CariID, const TAyAraligi& ay, int tur, const QString& p)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return 0;
    vn::db::Query q;
    q.sql = PersAyTahakkukSQL(QStringLiteral(":CariID"), ay, tur, p);
    if (FonkDB)
        q.sql = FonkDB->MSSQLSorgu(q.sql);
    q.bind(QStringLiteral("CariID"), CariID);
    return c->scalar(q).toDouble();  // no rows: NULL counts as 0
}

double PersAyTahakkukToplami(int CariID, const TAyAraligi& ay)
{
    return PersAyTahakkukToplami(CariID, ay, Oturum().VeriTabaniTuru, Oturum().TabloOnEki);
}

TPersTahakkukSonucu PersMaasTahakkukEkle(int CariID, double tutar, double prsMaas, const QDate& tarih,
                                         const QString& p)
{
    TPersTahakkukSonucu sonuc;
    // A negative amount would be stored as neither debit nor credit.
    if (!(tutar > 0) || !(prsMaas > 0) || CariID <= 0) {
        sonuc.Mesaj = kPersTahakkukTutarMesaji;
        return sonuc;
    }
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return sonuc;
    vn::db::Query q;
    q.sql = QStringLiteral("INSERT INTO ") + p +
            QStringLiteral("CariHareket (CariID, Tarih, Aciklama, Borc, Alacak, Tutar, IslemKodu, IslemTuru, OdemeKodu, "
                           "OdemeSekli, KasaBankaID, HareketTurKodu, HareketTurAdi, EvrakNo, Silindi) VALUES (:CariID, "
                           ":Tarih, :Aciklama, 0, :Tutar, :Tutar2, 1, :IslemTuru, 0, :OdemeSekli, 0, 50, :HareketTurAdi, "
                           ":EvrakNo, :Silindi)");
    q.bind(QStringLiteral("CariID"), CariID);
    q.bind(QStringLiteral("Tarih"), QDateTime(tarih, QTime(0, 0)));
    q.bind(QStringLiteral("Aciklama"), QStringLiteral("MAAŞ TAHAKKUKU"));
    q.bind(QStringLiteral("Tutar"), tutar);
    q.bind(QStringLiteral("Tutar2"), tutar);
    q.bind(QStringLiteral("IslemTuru"), QStringLiteral("ALACAK"));
    q.bind(QStringLiteral("OdemeSekli"), PersOdemeSekli(0));
    q.bind(QStringLiteral("HareketTurAdi"), TMetinYardimci::HareketTuruIDtoTXT(50));
    q.bind(QStringLiteral("EvrakNo"), TNumaralama::OtoKodVer(QStringLiteral("PersHareketEvrakNo"), true).deger);
    q.bind(QStringLiteral("Silindi"), false);
    if (!c->exec(q))
        return sonuc;
    sonuc.CariHareketID = c->lastInsertId().toInt();
    return sonuc;
}

TPersTahakkukSonucu PersMaasTahakkukEkle(int CariID, double tutar, double prsMaas, const QDate& tarih)
{
    return PersMaasTahakkukEkle(CariID, tutar, prsMaas, tarih, Oturum().TabloOnEki);
}

QString PersIslemTuru(int IslemKodu)
{
    switch (IslemKodu) {
    case 0:
        return QStringLiteral("MAAŞ ÖDEME");
    case 1:
        return QStringLiteral("MAAŞ / PRİM (A)");
    }
    return {};
}

QString PersOdemeSekli(int OdemeKodu)
{
    switch (OdemeKodu) {
    case 0:
        return QStringLiteral("AÇIK HESAP");
    case 1:
        return QStringLiteral("KASA - PEŞİN");
    case 2:
        return QStringLiteral("BANKA");
    }
    return {};
}

QString PersMaasKayitKontrol(vn::db::Dataset& ds)
{
    const bool odemeTarihiYok = ds.field(QStringLiteral("OdemeTarihi")).isNull() ||
                                !ds.field(QStringLiteral("OdemeTarihi")).asDateTime().isValid();
    if (odemeTarihiYok && ds.field(QStringLiteral("OdemeKodu")).asInteger() != 0)
        return QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.");
    if (ds.field(QStringLiteral("CariID")).asInteger() == 0)
        return QStringLiteral(
            "Firma/Cari Hesap yok. Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin.");
    return {};
}

void PersMaasKayitKurali(vn::db::Dataset& ds)
{
    auto alan = [&ds](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
    const int islem = alan("IslemKodu").asInteger();
    const int odeme = alan("OdemeKodu").asInteger();
    alan("IslemTuru").setValue(PersIslemTuru(islem));
    alan("OdemeSekli").setValue(PersOdemeSekli(odeme));
    const double tutar = alan("Tutar").asFloat();
    alan("Borc").setValue(islem == 0 ? tutar : 0.0);
    alan("Alacak").setValue(islem == 1 ? tutar : 0.0);
    if (odeme == 0)
        alan("OdemeTarihi").clear();
    if (alan("EvrakNo").asString().isEmpty())
        alan("EvrakNo").setValue(TNumaralama::OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true).deger);
}
