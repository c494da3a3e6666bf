/*
 * Decides whether a module is open to the active user, and tells the user when it is not. An empty
 * key and a main account's settings pass without a read.
 */
#include "core/ui/ModulYetki.h"

#include "core/AktifOturum.h"
#include "core/Yetki.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

QString YetkiYokMesaji()
{
    return QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!");
}

bool fnkModulAcik(const QString& AyarKodu, bool mesajGoster)
{
    if (AyarKodu.isEmpty())
        return true;
    vn::db::Dataset* kullanici = AktifOturum ? AktifOturum->AdoAktifUser : nullptr;
    const bool girildi = kullanici && kullanici->isOpen() && !kullanici->isEmpty();
    if (girildi && AyarKodu == QLatin1String("ScrMDLAyarlar") &&
        kullanici->field(QStringLiteral("AnaHesap")).asBoolean())
        return true;
    // The refusal value stands unless a signed-in user and the rights store allow a read.
    QString deger = YetkiRedDegeri(AyarKodu);
    if (girildi && YetkiDeposu) {
        const TYetkiAnahtari* a = YetkiAnahtariBul(AyarKodu);
        const TDegerSonuc<QString> y =
            YetkiDeposu->fnkUserYetkiIslem(AyarKodu, QStringLiteral("ACIK"), a ? QString::fromUtf8(a->baslik) : AyarKodu,
                                           kullanici->field(QStringLiteral("KullaniciID")).asInteger(), 0, UYIGeriYukle,
                                           false);
        SonucGoster(y);
        deger = y.deger;
    }
    // Only the exact text "KAPALI" closes; any other value, an empty one included, opens.
    const bool acik = deger != QLatin1String("KAPALI");
    if (!acik && mesajGoster)
        vn::ui::Dialogs::message(YetkiYokMesaji());
    return acik;
}
