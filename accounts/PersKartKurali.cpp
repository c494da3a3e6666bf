#include "accounts/PersKartKurali.h"

#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/ui/FrmLogIslem.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {

int persKullaniciID()
{
    return AktifOturum && AktifOturum->AdoAktifUser && AktifOturum->AdoAktifUser->isOpen()
               ? AktifOturum->AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger()
               : 0;
}

QVariant persDeger(const QString& sql, const QVariantMap& degerler)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return {};
    vn::db::Query q;
    q.sql = FonkDB ? FonkDB->MSSQLSorgu(sql) : sql;
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    return c->scalar(q);
}

QDateTime gunBasi(const QDate& gun)
{
    return QDateTime(gun, QTime(0, 0));
}

}  // namespace

QString PersYetkiOku(const QString& anahtar)
{
    const TYetkiAnahtari* a = YetkiAnahtariBul(anahtar);
    if (!a)
        return YetkiRedDegeri(anahtar);
    if (!YetkiDeposu)
        return YetkiRedDegeri(QLatin1String(a->AyarKodu));
    return YetkiDeposu
        ->fnkUserYetkiIslem(QLatin1String(a->AyarKodu), QLatin1String(a->varsayilan), QStringLiteral("Acıklama"),
                            persKullaniciID(), 0, UYIGeriYukle, false)
        .deger;
}

bool PersAnaHesapMi()
{
    return AktifOturum && AktifOturum->AdoAktifUser && AktifOturum->AdoAktifUser->isOpen() &&
           !AktifOturum->AdoAktifUser->isEmpty() &&
           AktifOturum->AdoAktifUser->field(QStringLiteral("AnaHesap")).asBoolean();
}

void PersYeniKartDegerleri(vn::db::Dataset& kart, const QDate& bugun)
{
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
    const vn::db::Field* f = const_cast<vn::db::Dataset&>(kart).findField(QStringLiteral("Prs_Maas"));
    return f && f->asFloat() > 0;
}

int PersRastgeleSayi()
{
    return int(QRandomGenerator::system()->bounded(100000));
}

QString KasiyerGirisiTamamla(vn::db::Dataset& kart, bool sifreKayitli, const QString& yazilanSifre,
                             const TPersRastgele& rastgele)
{
    if (!kart.field(QStringLiteral("PerakendeCari")).asBoolean())
        return {};
    vn::db::Field& odeme = kart.field(QStringLiteral("DefaultOdemeKodu"));
    if (odeme.asInteger() == 0)
        odeme.setValue(1);
    vn::db::Field& kasa = kart.field(QStringLiteral("DefaultKasaBankaID"));
    if (kasa.asInteger() == 0) {
        const QVariant ilk = persDeger(
            QStringLiteral("Select Top 1 KasaBankaID From ") + Oturum().TabloOnEki +
                QStringLiteral("KasaBankaTanim Where Silindi<>True and KasaBankaTuru=:Tur Order By KasaBankaID"),
            {{QStringLiteral("Tur"), odeme.asInteger()}});
        if (ilk.isValid())
            kasa.setValue(ilk.toInt());
    }
    const QString onceki = QString::number(kart.field(QStringLiteral("CariID")).asInteger());
    vn::db::Field& ad = kart.field(QStringLiteral("KullaniciAdi"));
    if (ad.asString().trimmed().isEmpty())
        ad.setValue(onceki + u'-' + QString::number(rastgele()));
    if (sifreKayitli || !yazilanSifre.isEmpty())
        return {};
    return onceki + QString::number(rastgele());
}

bool PersSifreKayitli(int CariID)
{
    if (CariID <= 0)
        return false;
    const QVariant v = persDeger(QStringLiteral("Select Sifre From ") + Oturum().TabloOnEki +
                                     QStringLiteral("ChKart Where CariID=:CariID"),
                                 {{QStringLiteral("CariID"), CariID}});
    return !v.toString().isEmpty();
}

TPersKayitSonucu PersKartKaydet(vn::db::Dataset& kart, const QString& yazilanSifre, const QString& logKodu)
{
    TPersKayitSonucu sonuc;
    vn::db::Connection* c = AnaBaglanti();
    if (!c || !kart.isEditing())
        return sonuc;
    const int onceki = kart.field(QStringLiteral("CariID")).asInteger();
    vn::db::Transaction t(*c);
    try {
        PersKartPostOncesi(kart);
        sonuc.UretilenSifre = KasiyerGirisiTamamla(kart, PersSifreKayitli(onceki), yazilanSifre);
    } catch (const vn::db::Abort&) {
        return sonuc;
    }
    if (!kart.post())
        return sonuc;
    sonuc.CariID = kart.field(QStringLiteral("CariID")).asInteger();
    const QString sifre = yazilanSifre.isEmpty() ? sonuc.UretilenSifre : yazilanSifre;
    if (!sifre.isEmpty()) {
        vn::db::Query q;
        q.sql = QStringLiteral("UPDATE ") + Oturum().TabloOnEki + QStringLiteral("ChKart SET Sifre=:Sifre WHERE CariID=:CariID");
        q.bind(QStringLiteral("Sifre"), SifreHashle(sifre));
        q.bind(QStringLiteral("CariID"), sonuc.CariID);
        if (!c->exec(q)) {
            sonuc.UretilenSifre.clear();
            return sonuc;  // rolled back with the card
        }
    }
    if (!t.commit()) {
        sonuc.UretilenSifre.clear();
        return sonuc;
    }
    sonuc.Kaydedildi = true;
    if (!logKodu.isEmpty()) {
        const QString unvan = kart.field(QStringLiteral("Unvan")).asString();
        const QString metin = logKodu == QLatin1String("PERS_EKLE")
                                  ? unvan + QStringLiteral(" adlı personel YENİ EKLENDİ")
                                  : unvan + QStringLiteral(" adlı personel kaydı düzeltildi");
        TfrmLogIslem::fnkLogKaydet(persKullaniciID(), logKodu, metin, QStringLiteral("chKart"), sonuc.CariID);
    }
    return sonuc;
}

void PersSifreGoster(const TPersKayitSonucu& sonuc)
{
    if (sonuc.UretilenSifre.isEmpty())
        return;
    vn::ui::Dialogs::message(QStringLiteral("Kasiyer Şifresi"),
                             QStringLiteral("Kasiyerin giriş şifresi: ") + sonuc.UretilenSifre +
                                 QStringLiteral("\nBu şifre bir daha gösterilmeyecek; lütfen not edin."));
}
