/*
 * Holds the rules of a staff card from its first defaults to its saving. PersKartKaydet is the
 * centre: within one transaction it asks PersSifreKayitli about a stored password, completes the
 * fields through PersKartPostOncesi and KasiyerGirisiTamamla, posts the dataset and writes the
 * password's hash. The log entry follows after the commit. PersYeniKartDegerleri, PersMaasGecerli
 * and PersKasaBankaSQL are not called here and stand on their own.
 */
#include "accounts/PersKartKurali.h"

#include "common/SifreHash.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/LogKaydi.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

// One value on the context; invalid without a row, with the failure.
TDegerSonuc<QVariant> persDeger(const TBaglam& b, const QString& sql, const QVariantMap& degerler)
{
    // Without a connection the result is a success with an invalid value, the same as a query that
    // finds no row.
    if (!b.baglanti)
        return QVariant();
    vn::db::Query q;
    q.sql = TFonkDB::MSSQLSorgu(sql, b.tur);
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    QSqlQuery r = b.baglanti->query(q);
    if (!r.isActive())
        return {TSonuc::Veri(b.baglanti->lastError(), q.sql), QVariant()};
    return r.next() ? r.value(0) : QVariant();
}

QDateTime gunBasi(const QDate& gun)
{
    return QDateTime(gun, QTime(0, 0));
}

}  // namespace

void PersYeniKartDegerleri(vn::db::Dataset& kart, const QDate& bugun)
{
    // A field the dataset does not have is skipped, so the defaults also suit a dataset opened
    // with fewer columns.
    const auto yaz = [&](const char* ad, const QVariant& v) {
        if (vn::db::Field* f = kart.findField(QLatin1String(ad)))
            f->setValue(v);
    };
    yaz("CariHesapTurID", 1);
    yaz("SikKullanilan", false);
    yaz("EskiCari", false);
    yaz("LimitUyariAktif", false);
    yaz("Unvan", QStringLiteral("YENİ PERSONEL "));
    yaz("MaxBakiye", 0);
    yaz("MinBakiye", 0);
    yaz("Prs_Maas", 700);
    yaz("Prs_MaasGunu", 1);
    yaz("Prs_IseBaslamaTarihi", gunBasi(bugun));
    yaz("Prs_IsiBirakti", false);
}

// Changes the dataset's fields without posting. The kind is forced to 1 because the staff search
// lists only such cards. The leaving date follows Prs_IsiBirakti: cleared while the member works,
// set to bugun when the member has left and no valid date was entered, otherwise kept.
void PersKartPostOncesi(vn::db::Dataset& kart, const QDate& bugun)
{
    kart.field(QStringLiteral("CariHesapTurID")).setValue(1);
    vn::db::Field& baslama = kart.field(QStringLiteral("Prs_IseBaslamaTarihi"));
    if (baslama.isNull() || !baslama.asDateTime().isValid())
        baslama.setValue(gunBasi(bugun));
    vn::db::Field& cikis = kart.field(QStringLiteral("Prs_IstenCikisTarihi"));
    if (!kart.field(QStringLiteral("Prs_IsiBirakti")).asBoolean())
        cikis.clear();
    else if (cikis.isNull() || !cikis.asDateTime().isValid())
        cikis.setValue(gunBasi(bugun));
}

bool PersMaasGecerli(const vn::db::Dataset& kart)
{
    // The cast is needed because findField is not const; the field is only read. A dataset without
    // the field counts as having no valid salary.
    const vn::db::Field* f = const_cast<vn::db::Dataset&>(kart).findField(QStringLiteral("Prs_Maas"));
    return f && f->asFloat() > 0;
}

int PersRastgeleSayi()
{
    // Gives 0 to 99999, the upper bound being excluded, from the operating system's random source.
    return int(QRandomGenerator::system()->bounded(100000));
}

// Applies only to cards marked PerakendeCari and fills just what is still empty. The return value
// is the generated password in plain text, or empty when none was needed; the caller has to store
// and show it.
QString KasiyerGirisiTamamla(const TBaglam& b, vn::db::Dataset& kart, bool sifreKayitli, const QString& yazilanSifre,
                             const TPersRastgele& rastgele)
{
    if (!kart.field(QStringLiteral("PerakendeCari")).asBoolean())
        return {};
    vn::db::Field& odeme = kart.field(QStringLiteral("DefaultOdemeKodu"));
    // Must be settled before the till is looked up, since the payment code is the KasaBankaTuru
    // searched for: a code of 0 becomes 1, and the first live place of kind 1 is taken.
    if (odeme.asInteger() == 0)
        odeme.setValue(1);
    vn::db::Field& kasa = kart.field(QStringLiteral("DefaultKasaBankaID"));
    if (kasa.asInteger() == 0) {
        // A place that cannot be read leaves none chosen, as a missing one does.
        const QVariant ilk = persDeger(b,
                                       QStringLiteral("Select Top 1 KasaBankaID From ") + b.onEk +
                                           QStringLiteral("KasaBankaTanim Where Silindi<>True and KasaBankaTuru=:Tur "
                                                          "Order By KasaBankaID"),
                                       {{QStringLiteral("Tur"), odeme.asInteger()}})
                                 .deger;
        if (ilk.isValid())
            kasa.setValue(ilk.toInt());
    }
    const QString onceki = QString::number(kart.field(QStringLiteral("CariID")).asInteger());
    vn::db::Field& ad = kart.field(QStringLiteral("KullaniciAdi"));
    // With CariID 12 and a drawn 4821 the user name becomes "12-4821". A name already entered
    // stays.
    if (ad.asString().trimmed().isEmpty())
        ad.setValue(onceki + u'-' + QString::number(rastgele()));
    // Leaves after the user name is filled, so that an existing or typed password is not replaced
    // by a generated one.
    if (sifreKayitli || !yazilanSifre.isEmpty())
        return {};
    return onceki + QString::number(rastgele());
}

TDegerSonuc<bool> PersSifreKayitli(const TBaglam& b, int CariID)
{
    // A card not yet saved has no row to ask, hence no password.
    if (CariID <= 0)
        return false;
    const TDegerSonuc<QVariant> v = persDeger(
        b, QStringLiteral("Select Sifre From ") + b.onEk + QStringLiteral("ChKart Where CariID=:CariID"),
        {{QStringLiteral("CariID"), CariID}});
    // The status goes along with the value. A failed read also yields false, so callers must check
    // the status before they trust the answer.
    return {v, !v.deger.toString().isEmpty()};
}

TPersKayitSonucu PersKartKaydet(const TBaglam& b, vn::db::Dataset& kart, const QString& yazilanSifre,
                                const QString& logKodu, const TSifreHashle& hashle)
{
    TPersKayitSonucu sonuc;
    // Every refusal goes through here, so the caller does not receive the id or password of a card
    // that was not saved.
    const auto reddet = [&sonuc](TSonuc neden) {
        static_cast<TSonuc&>(sonuc) = std::move(neden);
        sonuc.CariID = 0;
        sonuc.UretilenSifre.clear();
        return sonuc;
    };
    if (!b.baglanti || !kart.isEditing())
        return reddet(TSonuc::Reddet({}));
    const auto hata = [&](const QString& metin) { return reddet(TSonuc::Hatali(metin, QStringLiteral("KAYDET"))); };
    const int onceki = kart.field(QStringLiteral("CariID")).asInteger();
    // Started before the post so that the card and its password stand or fall together. This needs
    // the dataset to work on the connection of b. The early returns below leave without a commit.
    vn::db::Transaction t(b.db());
    if (!t.ok())
        return hata(QStringLiteral("Kayıt başlatılamadı: %1").arg(b.db().lastError()));
    const TDegerSonuc<bool> kayitli = PersSifreKayitli(b, onceki);
    // Going on after a failed read would treat the password as missing and could overwrite a
    // stored one with a new one.
    if (!kayitli)
        return reddet(kayitli);
    try {
        PersKartPostOncesi(kart);
        sonuc.UretilenSifre = KasiyerGirisiTamamla(b, kart, kayitli.deger, yazilanSifre);
    } catch (const vn::db::Abort&) {
        return reddet(TSonuc::Reddet({}));
    }
    if (!kart.post())
        return hata(kart.lastError());
    // Read again after the post, because a new card has its number only from then on; the UPDATE
    // below depends on it.
    sonuc.CariID = kart.field(QStringLiteral("CariID")).asInteger();
    // A typed password goes before a generated one. When both are empty, the stored hash is left
    // untouched.
    const QString sifre = yazilanSifre.isEmpty() ? sonuc.UretilenSifre : yazilanSifre;
    if (!sifre.isEmpty()) {
        const QString hash = hashle(sifre);
        // An empty hash means the hashing failed. Storing it would look like a card without a
        // password to PersSifreKayitli, so the whole save is given up.
        if (hash.isEmpty())
            return hata(QStringLiteral("Şifre saklanamadı; kart kaydedilmedi."));
        vn::db::Query q;
        q.sql = QStringLiteral("UPDATE ") + b.onEk + QStringLiteral("ChKart SET Sifre=:Sifre WHERE CariID=:CariID");
        q.bind(QStringLiteral("Sifre"), hash);
        q.bind(QStringLiteral("CariID"), sonuc.CariID);
        if (!b.db().exec(q))
            return hata(b.db().lastError());  // rolled back with the card
    }
    if (!t.commit())
        return hata(QStringLiteral("Kayıt tamamlanamadı: %1").arg(b.db().lastError()));
    // Logged only once the card is committed. The outcome goes into sonuc.Log and does not turn
    // the save into a failure.
    if (!logKodu.isEmpty()) {
        const QString unvan = kart.field(QStringLiteral("Unvan")).asString();
        // Any code other than PERS_EKLE is worded as a correction of an existing card.
        const QString metin = logKodu == QLatin1String("PERS_EKLE")
                                  ? unvan + QStringLiteral(" adlı personel YENİ EKLENDİ")
                                  : unvan + QStringLiteral(" adlı personel kaydı düzeltildi");
        sonuc.Log = LogKaydet(b, b.kullaniciID, logKodu, metin, QStringLiteral("chKart"), sonuc.CariID);
    }
    return sonuc;
}

// Uses the same filter as the till lookup in KasiyerGirisiTamamla, so a till chosen there also
// appears in this list for the same payment code.
vn::db::Query PersKasaBankaSQL(int OdemeKodu, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select KasaBankaID, KasaBankaAdi From ") + onEk +
            QStringLiteral("KasaBankaTanim Where Silindi<>True and KasaBankaTuru=:Tur");
    q.bind(QStringLiteral("Tur"), OdemeKodu);
    return q;
}
