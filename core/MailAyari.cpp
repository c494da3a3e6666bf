#include "core/MailAyari.h"

#include "common/MetinSifreleme.h"
#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"

bool MailSatiriHazirla(vn::db::Dataset& AdoMailAyar)
{
    if (!FonkDB)
        return false;
    AdoMailAyar.close();
    AdoMailAyar.setSql(QStringLiteral("Select Top 1 * from ") + Oturum().TabloOnEki
                       + QStringLiteral("MailAyar Order By MailAyarID"));
    if (!FonkDB->fnkAdoAktif(AdoMailAyar))
        return false;
    if (!AdoMailAyar.isEmpty())
        return true;
    vn::db::Dataset* sirket = AktifOturum ? AktifOturum->ADOAktifSirket : nullptr;
    const QString unvan = sirket && sirket->isOpen() && !sirket->isEmpty()
                              ? sirket->field(QStringLiteral("SirketUnvan")).asString()
                              : QString();
    if (!AdoMailAyar.append())
        return false;
    AdoMailAyar.field(QStringLiteral("Unvan")).setValue(unvan);
    AdoMailAyar.field(QStringLiteral("SMTPPort")).setValue(587);
    AdoMailAyar.field(QStringLiteral("SMTPHost")).setValue(QStringLiteral("smtp.ornek.com.tr"));
    AdoMailAyar.field(QStringLiteral("strMail")).setValue(QStringLiteral("ornek@ornek.com.tr"));
    if (!AdoMailAyar.post()) {
        AdoMailAyar.cancel();
        return false;
    }
    return true;
}

QString MailSifresi(const vn::db::Dataset& AdoMailAyar)
{
    if (!AdoMailAyar.isOpen() || AdoMailAyar.isEmpty())
        return {};
    return MetinCoz(AdoMailAyar.value(QStringLiteral("strSifre")).toString(), ProgramBilgi().SifrelemeAnahtari);
}

bool MailSifresiYaz(vn::db::Dataset& AdoMailAyar, const QString& sifre, QString* hata)
{
    const auto hataVer = [hata](const QString& metin) {
        if (hata)
            *hata = metin;
        return false;
    };
    if (sifre.size() > kMailSifreUzunluk)
        return hataVer(QStringLiteral("Mail şifresi en fazla %1 karakter olabilir.").arg(kMailSifreUzunluk));
    const QString karakter = SifreKarakterHataMesaji(sifre);
    if (!karakter.isEmpty())
        return hataVer(karakter);
    bool tamam = false;
    const QString sifreli = MetinSifrele(sifre, ProgramBilgi().SifrelemeAnahtari, &tamam);
    if (!tamam || !AdoMailAyar.field(QStringLiteral("strSifre")).setValue(sifreli))
        return hataVer(QStringLiteral("Mail şifresi kaydedilemedi: ") + AdoMailAyar.lastError());
    return true;
}
