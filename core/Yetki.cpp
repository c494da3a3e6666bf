/*
 * Reads and stores users' rights as rows of UserYetki and answers with a refusing value when a
 * right cannot be read. fnkUserYetkiIslem splits by database: SQL Server stores through a
 * procedure and reads from the session's cached dataset, while the other engines select the row
 * first and then return, insert or update it. AktifKullaniciYetkisi goes through that store for
 * the logged-in user; KullaniciYetkisi runs its own query on the context's connection. The store
 * needs the main connection and FonkDB in place first, and on SQL Server its reads need
 * AktifOturum too.
 */
#include "core/Yetki.h"

#include "common/MetinSifreleme.h"
#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"

#include <QVariantMap>

// While this is null, AktifKullaniciYetkisi answers with the refusing value.
TYetkiDeposu* YetkiDeposu = nullptr;

namespace {

// These serve both as column names and as parameter names, so the SQL texts below must spell their
// parameters the same way.
const QString kAyarKodu = QStringLiteral("AyarKodu");
const QString kDegerTXT = QStringLiteral("DegerTXT");
const QString kUserID = QStringLiteral("UserID");

}  // namespace

TYetkiDeposu::TYetkiDeposu() : AdoScrYetki(std::make_unique<vn::db::Dataset>(AnaBaglanti()))
{
    AdoScrYetki->setName(QStringLiteral("AdoScrYetki"));
}

// Defined here because the unique_ptr member needs the complete Dataset type to delete it.
TYetkiDeposu::~TYetkiDeposu() = default;

// ---------------------------------------------------------------- SQL texts

QString TYetkiDeposu::YetkiBulSQL()
{
    // The order decides between duplicate rows of a key and user: the lowest YetkiID is read.
    return QStringLiteral("Select * From UserYetki Where AyarKodu=:AyarKodu and UserID=:UserID Order By YetkiID");
}

QString TYetkiDeposu::YetkiEkleSQL()
{
    return QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                          "VALUES (:AyarKodu, :DegerTXT, :UserID, :YetkiBaslik)");
}

QString TYetkiDeposu::YetkiGuncelleSQL()
{
    // There is no YetkiID in the condition, so duplicate rows of the key and user all take the new
    // value.
    return QStringLiteral("UPDATE UserYetki Set DegerTXT=:DegerTXT Where AyarKodu=:AyarKodu and UserID=:UserID");
}

QString TYetkiDeposu::YetkiKaydetSQL()
{
    return QStringLiteral("EXEC Nvs_SPUser_YetkiKaydet @AyarKodu=:AyarKodu, @DegerTXT=:DegerTXT, @Sifreli=:Sifreli, "
                          "@UserID=:UserID, @SirketID=:SirketID, @YetkiBaslik=:YetkiBaslik");
}

// fnkUserYetkiIslem looks for ":UserID" in the cache's SQL before it reuses the rows, so the
// parameter must keep this name.
QString TYetkiDeposu::YetkiCacheSQL()
{
    // The same text as the active login opens, so either may fill the cache.
    return QStringLiteral("Select * From UserYetki \nWhere UserID=:UserID ");
}

// ---------------------------------------------------------------- the accessor

TDegerSonuc<QString> TYetkiDeposu::fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT,
                                                      const QString& iYetkiBaslik, int iUserID, int iSirketID,
                                                      iTUserYetkiIslem iUserYetkiIslem, bool Sifrele)
{
    const bool oku = iUserYetkiIslem == UYIGeriYukle;
    // What a failure returns: nothing stored, nothing granted; a failed
    // statement says why, the other refusals need no telling.
    const QString redDegeri = oku ? YetkiRedDegeri(AyarKodu) : QString();
    const TDegerSonuc<QString> red{TSonuc::Reddet({}), redDegeri};
    const auto veriHatasi = [&redDegeri](TSonuc s) { return TDegerSonuc<QString>{std::move(s), redDegeri}; };
    // Checked before any statement runs, so a caller without a logged-in user can pass 0 and get
    // the refusal.
    if (iUserID <= 0 || !AnaBaglanti() || !FonkDB)
        return red;

    if (Oturum().VeriTabaniTuru == VT_MSSQL) {
        bool sifrelendi = true;
        const QString deger = Sifrele ? MetinSifrele(DegerTXT, ProgramBilgi().SifrelemeAnahtari, &sifrelendi) : DegerTXT;
        if (!oku) {
            // A value the scrambler cannot keep would never read back: nothing is stored.
            if (!sifrelendi)
                return red;
            // A private, read-only query: the procedure stores the row and returns it.
            vn::db::Dataset q(AnaBaglanti());
            q.setName(QStringLiteral("AdoYetkiKaydet"));
            q.setReadOnly(true);
            q.setSql(YetkiKaydetSQL());
            q.setParam(kAyarKodu, AyarKodu);
            q.setParam(kDegerTXT, deger);
            q.setParam(QStringLiteral("Sifreli"), Sifrele ? -1 : 0);
            q.setParam(kUserID, iUserID);
            q.setParam(QStringLiteral("SirketID"), iSirketID);
            q.setParam(QStringLiteral("YetkiBaslik"), iYetkiBaslik);
            TSonuc acildi = FonkDB->fnkAdoAktif(q);
            if (!acildi)
                return veriHatasi(acildi);
            // No returned row means that the store is not confirmed, so it counts as failed.
            if (q.isEmpty())
                return red;
            q.first();
            // The caller gets what the procedure's row holds, not its own argument, unscrambled
            // again when it was stored scrambled.
            const QString saklanan = q.field(kDegerTXT).asString();
            return Sifrele ? MetinCoz(saklanan, ProgramBilgi().SifrelemeAnahtari) : saklanan;
        }
        // Reads come from the cache, reopened only for another user.
        if (!AktifOturum)
            return red;
        vn::db::Dataset& cache = *AktifOturum->adoAktifUserYetki;
        // The text is checked before the parameter is read, since the cache may have been opened
        // with another statement. With the cache open for user 5, a read for user 7 reopens it,
        // and further reads for user 7 only scan the rows in memory.
        const bool ayniKullanici = cache.isOpen() && cache.sql().contains(QLatin1String(":UserID"))
                                   && cache.param(kUserID).isValid() && cache.param(kUserID).toInt() == iUserID;
        if (!ayniKullanici) {
            cache.setSql(YetkiCacheSQL());
            cache.setParam(kUserID, iUserID);
            TSonuc acildi = FonkDB->fnkAdoAktif(cache);
            if (!acildi)
                return veriHatasi(acildi);
        }
        const vn::db::Field* alan = cache.findField(kAyarKodu);
        const vn::db::Field* degerAlani = cache.findField(kDegerTXT);
        if (!alan || !degerAlani)
            return red;
        // The default stands unless a row matches. The comparison is case-sensitive, and a
        // matching row with an empty value returns the empty text, not the default.
        QString sonuc = deger;
        // Rows are addressed by number, without first() or next() on a dataset that the rest of
        // the session shares.
        for (int i = 0; i < cache.rowCount(); ++i) {
            if (cache.valueAt(i, alan->index()).toString() == AyarKodu) {
                sonuc = cache.valueAt(i, degerAlani->index()).toString();
                break;
            }
        }
        return sonuc;
    }

    // Local engine and MySQL: the first row of the key and user.
    AdoScrYetki->setConnection(AnaBaglanti());
    AdoScrYetki->setSql(YetkiBulSQL());
    AdoScrYetki->setParam(kAyarKodu, AyarKodu);
    AdoScrYetki->setParam(kUserID, iUserID);
    TSonuc acildi = FonkDB->fnkAdoAktif(*AdoScrYetki);
    if (!acildi)
        return veriHatasi(acildi);
    // Whether the row exists decides what follows: a read returns it or inserts the default, a
    // store updates it or inserts a new one. A second store of the same key therefore changes the
    // row and adds none.
    const bool var = !AdoScrYetki->isEmpty();
    if (var)
        AdoScrYetki->first();
    const QVariantMap p{{kAyarKodu, AyarKodu},
                        {kDegerTXT, DegerTXT},
                        {kUserID, iUserID},
                        {QStringLiteral("YetkiBaslik"), iYetkiBaslik}};
    if (oku) {
        if (var)
            return AdoScrYetki->field(kDegerTXT).asString();
        // The default becomes the user's row.
        TSonuc yazildi = FonkDB->ExecSQLf(YetkiEkleSQL(), p);
        if (!yazildi)
            return veriHatasi(yazildi);
    } else {
        QVariantMap g = p;
        // The update text has no :YetkiBaslik, so the map for it leaves that value out; an
        // existing row keeps its description.
        g.remove(QStringLiteral("YetkiBaslik"));
        TSonuc yazildi = FonkDB->ExecSQLf(var ? YetkiGuncelleSQL() : YetkiEkleSQL(), var ? g : p);
        if (!yazildi)
            return veriHatasi(yazildi);
    }
    // Reached after an insert or update that succeeded, so this is the value the row now holds.
    return DegerTXT;
}

QString AktifKullaniciYetkisi(const QString& AyarKodu)
{
    const TYetkiAnahtari* anahtar = YetkiAnahtariBul(AyarKodu);
    if (!anahtar || !YetkiDeposu)
        return YetkiRedDegeri(AyarKodu);
    // Without an open user dataset the id stays 0, which fnkUserYetkiIslem refuses before running
    // a statement.
    const int kullanici = AktifOturum && AktifOturum->AdoAktifUser && AktifOturum->AdoAktifUser->isOpen()
                              ? AktifOturum->AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger()
                              : 0;
    // Only the value is passed on. A failure's message is dropped here, but the value that comes
    // with it is already the refusing one.
    return YetkiDeposu
        ->fnkUserYetkiIslem(QLatin1String(anahtar->AyarKodu), QLatin1String(anahtar->varsayilan),
                            QString::fromUtf8(anahtar->baslik), kullanici, 0, UYIGeriYukle, false)
        .deger;
}

TDegerSonuc<QString> KullaniciYetkisi(const TBaglam& b, const QString& AyarKodu)
{
    const TYetkiAnahtari* anahtar = YetkiAnahtariBul(AyarKodu);
    const QString red = YetkiRedDegeri(AyarKodu);
    // These cases return the refusing value on its own, with no message, so a caller has to look
    // at the value. A failed open below returns its failure together with the same value.
    if (!anahtar || b.kullaniciID <= 0 || !b.baglanti)
        return red;
    vn::db::Dataset q(b.baglanti);
    q.setName(QStringLiteral("AdoKullaniciYetkisi"));
    q.setReadOnly(true);
    q.setSql(TYetkiDeposu::YetkiBulSQL());
    q.setParam(kAyarKodu, AyarKodu);
    q.setParam(kUserID, b.kullaniciID);
    TSonuc acildi = TFonkDB::Ac(b, q);
    if (!acildi)
        return {acildi, red};
    if (q.isEmpty())
        return QString::fromLatin1(anahtar->varsayilan);
    q.first();
    return q.field(kDegerTXT).asString();
}
