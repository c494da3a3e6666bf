/*
 * Works out a staff member's pay period from the hire date and pay day, and reads and writes
 * salary accruals as CariHareket rows. The period starts from its end: PersMaasGunuSON finds the
 * closing pay day, PersMaasGunuILK steps back from it, and the description joins the two.
 * PersMaasTahakkukEkle writes the same codes that PersAyTahakkukSQL filters on, so a new row
 * counts in its month's total. The functions keep no state; connection, database kind and table
 * prefix come in with the context or as parameters. For the entry windows, one function checks a
 * row and another fills its derived fields.
 */
#include "accounts/PersMaasKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The first pay day on or after gun.
QDate ilkMaasGunuSonra(const QDate& gun, int maasGunu)
{
    // Pay day 5 seen from 10.03 gives 05.03, already past, so the answer is 05.04. A pay day equal
    // to gun is kept.
    const QDate buAy = PersMaasGunu(gun, maasGunu);
    return buAy >= gun ? buAy : PersMaasGunu(gun.addMonths(1), maasGunu);
}

// PersMaasGunu would quietly turn a pay day of 0 into 1, so the range is tested here before a
// period is built.
bool maasGunuGecerli(const QDate& iseBaslama, int maasGunu)
{
    return iseBaslama.isValid() && maasGunu >= 1 && maasGunu <= 31;
}

}  // namespace

QDate PersMaasGunu(const QDate& ay, int maasGunu)
{
    // An invalid date has 0 days in its month, and std::clamp needs a lower bound no greater than
    // the upper one.
    if (!ay.isValid())
        return {};
    // Pay day 31 gives 29.02.2024 in February 2024 and 30.04.2024 in April.
    return QDate(ay.year(), ay.month(), std::clamp(maasGunu, 1, ay.daysInMonth()));
}

QDate PersMaasGunuSON(const QDate& bugun, const QDate& iseBaslama, int maasGunu)
{
    if (!maasGunuGecerli(iseBaslama, maasGunu))
        return {};
    const QDate aday = ilkMaasGunuSonra(iseBaslama, maasGunu);
    // Hired 10.03.2024 with pay day 5, the first end is 05.04.2024. It stays so through 05.04;
    // from 06.04 the end is 05.05.2024. An invalid bugun leaves the first end.
    return bugun.isValid() && bugun > aday ? ilkMaasGunuSonra(bugun, maasGunu) : aday;
}

QDate PersMaasGunuILK(const QDate& bugun, const QDate& iseBaslama, int maasGunu)
{
    const QDate son = PersMaasGunuSON(bugun, iseBaslama, maasGunu);
    if (!son.isValid())
        return {};
    // The pay day is applied again after the month step, because addMonths keeps the shortened
    // day: with pay day 31, an end of 30.04 steps to 30.03 and must become 31.03. In the first
    // period the hire date wins: hired 10.03 with an end of 05.04, the start is 10.03, not 05.03.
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
    // IlkGun supplies only the year and month. With today the 31st and ay 4, the accrual is dated
    // the 30th.
    return PersMaasGunu(aralik.IlkGun, bugun.day());
}

QString PersTahakkukAciklamasi(int ay)
{
    return PersAyAdi(ay) + QStringLiteral(" ayı Maaş Tahakkuku");
}

double PersKalanTahakkuk(double maas, double tahakkukEdilen)
{
    // To the cent: a month accrued in parts (350,10 + 349,90 of 700) has nothing left.
    return std::max(0.0, KurusaYuvarla(maas - tahakkukEdilen));
}

// cariID goes into the text as it stands, so it must be a column or a bind name, never user input.
// When it is a bind name, the caller binds it. The sum is NULL when no row matches.
vn::db::Query PersAyTahakkukSQL(const QString& cariID, const TAyAraligi& ay, int, const QString& p)
{
    vn::db::Query q;
    // A row dated on the last day at any hour belongs to the month.
    q.sql = QStringLiteral("Select sum(Alacak) from ") + p + QStringLiteral("CariHareket where Silindi=False and CariID=") +
            cariID +
            QStringLiteral(" and HareketTurKodu=50 and (Tarih Between :TahakkukAyBasi And :TahakkukAySonu) and "
                           "(IslemKodu=1)");
    q.bind(QStringLiteral("TahakkukAyBasi"), QDateTime(ay.IlkGun, QTime(0, 0)));
    q.bind(QStringLiteral("TahakkukAySonu"), QDateTime(ay.SonGun, QTime(23, 59, 59)));
    return q;
}

// Without a connection the result is a plain 0 with no error, the same as a month with nothing
// accrued. A statement that fails comes back as an error with its text.
TDegerSonuc<double> PersAyTahakkukToplami(const TBaglam& b, int CariID, const TAyAraligi& ay)
{
    if (!b.baglanti)
        return 0.0;
    vn::db::Query q = PersAyTahakkukSQL(QStringLiteral(":CariID"), ay, b.tur, b.onEk);
    q.sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    q.bind(QStringLiteral("CariID"), CariID);
    QSqlQuery r = b.baglanti->query(q);
    if (!r.isActive())
        return {TSonuc::Veri(b.baglanti->lastError(), q.sql), 0.0};
    return r.next() ? r.value(0).toDouble() : 0.0;  // no rows: NULL counts as 0
}

vn::db::Query PersTahakkukKartSQL(int CariID, const TAyAraligi& ay, int tur, const QString& p)
{
    // The inner sum is tied to the outer card through the full name ChKart.CariID; a bare CariID
    // there would mean CariHareket's own column and match every member. Only q.sql is replaced
    // below, so the month's two bound dates stay in the query.
    vn::db::Query q = PersAyTahakkukSQL(p + QStringLiteral("ChKart.CariID"), ay, tur, p);
    // Named columns: the card's password hash stays in the table.
    q.sql = QStringLiteral("Select (") + q.sql + QStringLiteral(") as TTBorcTahakkukTutar, ") +
            QStringLiteral("CariID, Unvan, Adres1, Sehir1, Ilce1, Tel1, Tel2, Tel3, Prs_Maas, Prs_MaasGunu, "
                           "Prs_IseBaslamaTarihi From ") +
            p + QStringLiteral("ChKart Where CariID=:CariID");
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

// What the month already holds is not looked at here; PersAyTahakkukToplami and PersKalanTahakkuk
// give the caller the remainder. All refusals come before KodVer is asked for a document number.
TDegerSonuc<int> PersMaasTahakkukEkle(const TBaglam& b, int CariID, double tutar, double prsMaas, const QDate& tarih)
{
    // A negative amount would be stored as neither debit nor credit.
    if (!(tutar > 0) || !(prsMaas > 0) || CariID <= 0)
        return TSonuc::Reddet(kPersTahakkukTutarMesaji);
    if (const TDegerSonuc<double> d = TutarDenetle(tutar); !d)
        return TSonuc::Reddet(d.mesaj);
    if (!b.baglanti)
        return TSonuc::Reddet({});
    vn::db::Query q;
    // HareketTurKodu 50, IslemKodu 1 and Silindi false are the values PersAyTahakkukSQL looks for;
    // a change to one of them here takes the row out of the month's total. The amount goes to both
    // Alacak and Tutar, with Borc 0.
    q.sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("INSERT INTO ") + b.onEk +
            QStringLiteral("CariHareket (CariID, Tarih, Aciklama, Borc, Alacak, Tutar, IslemKodu, IslemTuru, OdemeKodu, "
                           "OdemeSekli, KasaBankaID, HareketTurKodu, HareketTurAdi, EvrakNo, Silindi) VALUES (:CariID, "
                           ":Tarih, :Aciklama, 0, :Tutar, :Tutar2, 1, :IslemTuru, 0, :OdemeSekli, 0, 50, :HareketTurAdi, "
                           ":EvrakNo, :Silindi)"),
        b.tur);
    q.bind(QStringLiteral("CariID"), CariID);
    q.bind(QStringLiteral("Tarih"), QDateTime(tarih, QTime(0, 0)));
    q.bind(QStringLiteral("Aciklama"), QStringLiteral("MAAŞ TAHAKKUKU"));
    q.bind(QStringLiteral("Tutar"), tutar);
    q.bind(QStringLiteral("Tutar2"), tutar);
    q.bind(QStringLiteral("IslemTuru"), QStringLiteral("ALACAK"));
    q.bind(QStringLiteral("OdemeSekli"), PersOdemeSekli(0));
    q.bind(QStringLiteral("HareketTurAdi"), TMetinYardimci::HareketTuruIDtoTXT(50));
    q.bind(QStringLiteral("EvrakNo"), TNumaralama::KodVer(b, QStringLiteral("PersHareketEvrakNo"), true).deger);
    q.bind(QStringLiteral("Silindi"), false);
    if (!b.baglanti->exec(q))
        return TSonuc::Veri(b.baglanti->lastError(), q.sql);
    return b.baglanti->lastInsertId().toInt();
}

// alanListesi is placed in the text unchanged, so it must be a list of column names from code. The
// inner select takes the name from the card that the movement's CariID points to.
vn::db::Query PersMaasHareketSQL(int CariHareketID, const QString& alanListesi, const QString& p)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select ") + alanListesi + QStringLiteral(", (Select Unvan From ") + p +
            QStringLiteral("ChKart Where CariID=") + p + QStringLiteral("CariHareket.CariID) as HSB_Unvan From ") + p +
            QStringLiteral("CariHareket Where CariHareketID=:CariHareketID");
    q.bind(QStringLiteral("CariHareketID"), CariHareketID);
    return q;
}

// Any other code gives an empty caption.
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

// The first failed check decides the message: payment date, then account, then amount.
QString PersMaasKayitKontrol(vn::db::Dataset& ds)
{
    const bool odemeTarihiYok = ds.field(QStringLiteral("OdemeTarihi")).isNull() ||
                                !ds.field(QStringLiteral("OdemeTarihi")).asDateTime().isValid();
    // Open account (0) needs no payment date; PersMaasKayitKurali clears it for that way.
    if (odemeTarihiYok && ds.field(QStringLiteral("OdemeKodu")).asInteger() != 0)
        return QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.");
    if (ds.field(QStringLiteral("CariID")).asInteger() == 0)
        return QStringLiteral(
            "Firma/Cari Hesap yok. Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin.");
    // The kind gives the direction: the amount is never below zero.
    return TutarDenetle(ds.field(QStringLiteral("Tutar")).asFloat()).mesaj;
}

void PersMaasKayitKurali(const TBaglam& b, vn::db::Dataset& ds)
{
    auto alan = [&ds](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
    const int islem = alan("IslemKodu").asInteger();
    const int odeme = alan("OdemeKodu").asInteger();
    alan("IslemTuru").setValue(PersIslemTuru(islem));
    alan("OdemeSekli").setValue(PersOdemeSekli(odeme));
    const double tutar = alan("Tutar").asFloat();
    // Both sides are written each time, so changing the kind leaves no amount on the old side.
    // With Tutar 500, kind 0 gives Borc 500 and Alacak 0, kind 1 the reverse; another kind gives 0
    // on both.
    alan("Borc").setValue(islem == 0 ? tutar : 0.0);
    alan("Alacak").setValue(islem == 1 ? tutar : 0.0);
    if (odeme == 0)
        alan("OdemeTarihi").clear();
    // A row that already has a number keeps it when it is saved again.
    if (alan("EvrakNo").asString().isEmpty())
        alan("EvrakNo").setValue(TNumaralama::KodVer(b, QStringLiteral("CariHareketEvrakNo"), true).deger);
}
