/*
 * Finds or creates the account that opening stock is booked on and stores an opening row against
 * it. The SQL is built in the base dialect and goes through MSSQLSorgu just before it runs.
 * DevirCariHesabi (when it may create) and DevirSatiriKaydet take the same lock, ChKart with the
 * key DevirCariHesabi, so that two callers do not each insert an account. A lock conflict comes
 * back as a warning, other failures as errors.
 */
#include "stock/StokDevirKurali.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stock/StokHareketKurali.h"

#include <QSqlQuery>

// With several live accounts the lowest CariID comes first, and devirCariBul reads only that row,
// so repeated calls settle on the same account.
vn::db::Query TStokDevirSQL::DevirCariSQL(int tur, const QString& onEk)
{
    return {QStringLiteral("Select CariID From ") + onEk + QStringLiteral("ChKart ") + KilitIpucu(tur) +
                QStringLiteral(" Where Silindi=False and DevirCariHesabi=True Order by CariID"),
            {}};
}

// Silindi is not written here, so DevirCariSQL finds the new account again only through that
// column's default.
vn::db::Query TStokDevirSQL::DevirCariEkleSQL(const QString& onEk)
{
    vn::db::Query q{QStringLiteral("Insert Into ") + onEk +
                        QStringLiteral("ChKart (Unvan, Yetkili, Adres1, DevirCariHesabi) Values (:Unvan, :Yetkili, "
                                       ":Adres1, :Devir)"),
                    {}};
    return q.bind(QStringLiteral("Unvan"), kDevirCariUnvan)
        .bind(QStringLiteral("Yetkili"), kDevirCariUnvan)
        .bind(QStringLiteral("Adres1"), QStringLiteral("Firma ilk devir kayıtlarını içerir"))
        .bind(QStringLiteral("Devir"), true);
}

vn::db::Query TStokDevirSQL::BosHareketSQL(const QString& onEk)
{
    return {QStringLiteral("Select * From ") + onEk + QStringLiteral("CariHareket Where CariHareketID=0"), {}};
}

namespace {

// The first live opening account, 0 when none, -1 on a failure (*hata set).
int devirCariBul(const TBaglam& b, QString* hata)
{
    const vn::db::Query q = TStokDevirSQL::DevirCariSQL(b.tur, b.onEk);
    QSqlQuery s = b.db().query(TFonkDB::MSSQLSorgu(q.sql, b.tur), q.paramMap());
    // A failed query must not look like an empty one: 0 lets devirCariBulEkle insert an account,
    // -1 does not.
    if (!s.isActive()) {
        *hata = b.db().lastError();
        return -1;
    }
    return s.next() ? s.value(0).toInt() : 0;
}

int devirCariEkle(const TBaglam& b, QString* hata)
{
    const vn::db::Query q = TStokDevirSQL::DevirCariEkleSQL(b.onEk);
    if (!b.db().exec(TFonkDB::MSSQLSorgu(q.sql, b.tur), q.paramMap())) {
        *hata = b.db().lastError();
        return 0;
    }
    return b.db().lastInsertId().toInt();
}

// Found or created, inside the caller's locked step.
int devirCariBulEkle(const TBaglam& b, QString* hata)
{
    int id = devirCariBul(b, hata);
    // Only 0 leads to an insert; -1 passes through with hata set, so a failed search does not add
    // a second account.
    if (id == 0)
        id = devirCariEkle(b, hata);
    return id;
}

const QString kDevirBasligi = QStringLiteral("Devir Stok Girişi");

}  // namespace

TDegerSonuc<int> DevirCariHesabi(const TBaglam& b, bool olustur)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kDevirBasligi);
    QString hata;
    // The plain lookup takes no lock because it writes nothing; here 0 is a successful answer
    // meaning no account.
    if (!olustur) {
        const int id = devirCariBul(b, &hata);
        return id < 0 ? TDegerSonuc<int>(TSonuc::Hatali(hata, kDevirBasligi)) : TDegerSonuc<int>(id);
    }
    int id = 0;
    const bool tamam = KilitliIslem(
        b.db(), b.onEk + QStringLiteral("ChKart"), QStringLiteral("DevirCariHesabi"),
        [&] {
            // id is assigned anew on each run, so a repeated step does not keep the id of an
            // undone attempt.
            id = devirCariBulEkle(b, &hata);
            return id > 0;
        },
        &hata);
    if (!tamam && hata == kCakismaMesaji)
        return TSonuc::Uyar(kCakismaMesaji, kDevirBasligi);
    if (!tamam || id <= 0)
        return TSonuc::Hatali(hata, kDevirBasligi);
    return id;
}

TSonuc DevirSatiriKaydet(const TBaglam& b, vn::db::Dataset& satir)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kDevirBasligi);
    // The document number first: its counter keeps its own transaction.
    if (TSonuc s = StokHareketIsle(b, satir, TStokIsleSecenek::Diyalog()); !s)
        return s;
    // The account and the row stand together. Run once: a posted row stays
    // posted in the dataset when the commit is refused, so a conflict is
    // told (kCakismaMesaji) instead of being run again.
    QString hata;
    const bool tamam = KilitliIslem(
        b.db(), b.onEk + QStringLiteral("ChKart"), QStringLiteral("DevirCariHesabi"),
        [&] {
            const int id = devirCariBulEkle(b, &hata);
            if (id <= 0)
                return false;
            // The id is known only under the lock, so it goes on the row here, after
            // StokHareketIsle has already run.
            satir.field(QStringLiteral("CariID")).setValue(id);
            if (!satir.post()) {
                hata = satir.lastError();
                return false;
            }
            return true;
        },
        &hata, nullptr, 1);
    if (!tamam && hata == kCakismaMesaji)
        return TSonuc::Uyar(kCakismaMesaji, kDevirBasligi);
    if (!tamam)
        return TSonuc::Hatali(hata, kDevirBasligi);
    return TSonuc::Basarili(QStringLiteral("Devir hareketi kaydedildi."));
}
