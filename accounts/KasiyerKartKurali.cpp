/*
 * Supplies the cashier search options, the fields and starting values of a cashier card, the count
 * of live cashiers and the creation of the first one. IlkKasiyerOlustur ties these together: under
 * a lock it counts, declares the fields, opens a dataset, appends a row, fills it and passes it to
 * the staff card's save. Errors travel in the TSonuc base of the results.
 */
#include "accounts/KasiyerKartKurali.h"

#include "accounts/CariKartKurali.h"
#include "accounts/PersKartKurali.h"
#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QSqlQuery>

TCariAramaSecenekleri KasiyerAramaSecenekleri(const QString& AraBul, const vn::db::Query& ekKosul,
                                              const QString& siralama)
{
    TCariAramaSecenekleri s;
    s.Kimler = 2;
    s.AraBul = AraBul;
    s.AraUnvan = true;
    s.DevirCariHesapGoster = true;
    s.EkKosul = ekKosul;
    s.Siralama = siralama;
    return s;
}

// Call it before the query is set: AdoAlanListesi is given the dataset to make the column list.
void KasiyerKartAlanlari(vn::db::Dataset& ds)
{
    TCariKartArama::AlanlariTanimla(ds, 0);
    // What the staff card's save fills in.
    ds.addDataField(QStringLiteral("Prs_MaasGunu"), vn::db::DataType::Integer);
    ds.addDataField(QStringLiteral("Prs_IseBaslamaTarihi"), vn::db::DataType::DateTime);
    ds.addDataField(QStringLiteral("Prs_IstenCikisTarihi"), vn::db::DataType::DateTime);
    ds.addDataField(QStringLiteral("Prs_IsiBirakti"), vn::db::DataType::Boolean);
}

void KasiyerYeniKartDegerleri(vn::db::Dataset& kart, const QDate& bugun)
{
    // A field the dataset does not have is skipped silently, so a dataset with fewer columns can
    // be used too.
    const auto yaz = [&](const char* ad, const QVariant& v) {
        if (vn::db::Field* f = kart.findField(QLatin1String(ad)))
            f->setValue(v);
    };
    yaz("CariHesapTurID", 1);
    yaz("PerakendeCari", true);
    yaz("Unvan", QStringLiteral("Yeni Kasiyer Adı"));
    yaz("PerkDuzeltYetkiID", 2);
    yaz("PerkSilmeYetkiID", 2);
    yaz("DefaultOdemeKodu", 1);
    yaz("SikKullanilan", false);
    yaz("EskiCari", false);
    yaz("LimitUyariAktif", false);
    yaz("Prs_IsiBirakti", false);
    yaz("MaxBakiye", 0);
    yaz("MinBakiye", 0);
    yaz("Prs_IseBaslamaTarihi", QDateTime(bugun, QTime(0, 0)));
    yaz("Prs_MaasGunu", 1);
}

// On failure the number is 0, which looks like "no cashier"; test the result before reading it. A
// card whose Silindi is null is not counted, as the comparison is then not true. The lock hint
// goes directly behind the table name.
TDegerSonuc<int> KasiyerSayisi(const TBaglam& b)
{
    if (!b.baglanti)
        return {TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok.")), 0};
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + b.onEk +
                                                QStringLiteral("ChKart") + KilitIpucu(b.tur) +
                                                QStringLiteral(" Where Silindi<>True and PerakendeCari=True"),
                                            b.tur);
    QSqlQuery q = b.baglanti->query(sql);
    if (!q.isActive() || !q.next())
        return {TSonuc::Veri(b.baglanti->lastError(), sql), 0};
    return q.value(0).toInt();
}

// The body returns false on an error and true otherwise, also when it wrote nothing. Check the
// result itself first and Durum second, because Var is also what a failure leaves there.
TIlkKasiyerSonucu IlkKasiyerOlustur(const TBaglam& b, const QString& sifre, const QDate& bugun)
{
    TIlkKasiyerSonucu s;
    if (!b.baglanti) {
        static_cast<TSonuc&>(s) = TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
        return s;
    }
    QString hata, sql;
    const bool tamam = KilitliIslem(
        *b.baglanti, b.onEk + QStringLiteral("ChKart"), QStringLiteral("IlkKasiyer"),
        [&] {
            // Counted inside the lock: a second workstation waits, then finds the first one's card
            // and ends with Var.
            const TDegerSonuc<int> sayi = KasiyerSayisi(b);
            if (!sayi) {
                // Assigns the TSonuc part alone; Durum, CariID and the password keep their values.
                static_cast<TSonuc&>(s) = sayi;
                return false;
            }
            if (sayi.deger > 0) {
                s.Durum = TIlkKasiyerSonucu::Var;
                return true;
            }
            // Asked after the count, so an account without the right still gets Var when a cashier
            // exists. This is an answer, not an error.
            if (!b.anaHesap) {
                s.Durum = TIlkKasiyerSonucu::Yetkisiz;
                return true;
            }
            vn::db::Dataset kart;
            kart.setConnection(b.baglanti);
            KasiyerKartAlanlari(kart);
            kart.setQuery(TCariKartArama::TekKartSQL(0, AdoAlanListesi(kart), b.tur, b.onEk));
            kart.setBaseTable(CariKartTablosu(b.onEk));
            const TSonuc acildi = TFonkDB::Ac(b, kart);
            if (!acildi) {
                static_cast<TSonuc&>(s) = acildi;
                return false;
            }
            if (!kart.append()) {
                static_cast<TSonuc&>(s) = TSonuc::Hatali(kart.lastError(), QStringLiteral("KAYDET"));
                return false;
            }
            KasiyerYeniKartDegerleri(kart, bugun);
            // Has to follow KasiyerYeniKartDegerleri, which puts its own text into Unvan.
            kart.field(QStringLiteral("Unvan")).setValue(QStringLiteral("PERAKENDE KASİYER ADİ"));
            kart.field(QStringLiteral("KullaniciAdi")).setValue(QStringLiteral("demo"));
            const TPersKayitSonucu kayit = PersKartKaydet(b, kart, sifre, QString());
            if (!kayit) {
                static_cast<TSonuc&>(s) = kayit;
                return false;
            }
            s.Durum = TIlkKasiyerSonucu::Olusturuldu;
            s.CariID = kayit.CariID;
            s.UretilenSifre = kayit.UretilenSifre;
            return true;
        },
        &hata, &sql, 1);
    // If s still reads as success, the body did not fail and the error comes from hata and sql;
    // otherwise the body's own error is kept. The rest is reset because the body may have finished
    // before the commit failed: a CariID of 57 and its password would then belong to a card that
    // was not stored.
    if (!tamam) {
        if (s)  // the lock, the transaction or the commit
            static_cast<TSonuc&>(s) = TSonuc::Veri(hata, sql);
        s.CariID = 0;
        s.UretilenSifre.clear();
        s.Durum = TIlkKasiyerSonucu::Var;
    }
    return s;
}
