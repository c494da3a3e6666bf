/*
 * Opens, creates and reads the mail settings row of the active company, and converts its password
 * between clear and scrambled form. MailSatiriHazirla comes first: on success it leaves the
 * dataset on a row, which MailSifresi and MailSifresiYaz then work on. MailAyariOku runs that path
 * on a dataset of its own and returns the values as a plain structure.
 */
#include "core/MailAyari.h"

#include "common/MetinSifreleme.h"
#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"

QString MailAyarVarsayilanHost()
{
    return QStringLiteral("smtp.ornek.com.tr");
}

QString MailAyarVarsayilanAdres()
{
    return QStringLiteral("ornek@ornek.com.tr");
}

TSonuc MailSatiriHazirla(vn::db::Dataset& AdoMailAyar)
{
    if (!FonkDB)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    AdoMailAyar.close();
    AdoMailAyar.setSql(QStringLiteral("Select Top 1 * from ") + Oturum().TabloOnEki
                       + QStringLiteral("MailAyar Order By MailAyarID"));
    TSonuc acildi = FonkDB->fnkAdoAktif(AdoMailAyar);
    // Leaves both when opening failed and when a row is already there; only a table that opened
    // empty goes on to the append.
    if (!acildi || !AdoMailAyar.isEmpty())
        return acildi;
    // Without an open company row the title stays empty and the mail row is still added.
    vn::db::Dataset* sirket = AktifOturum ? AktifOturum->ADOAktifSirket : nullptr;
    const QString unvan = sirket && sirket->isOpen() && !sirket->isEmpty()
                              ? sirket->field(QStringLiteral("SirketUnvan")).asString()
                              : QString();
    if (AdoMailAyar.append()) {
        AdoMailAyar.field(QStringLiteral("Unvan")).setValue(unvan);
        AdoMailAyar.field(QStringLiteral("SMTPPort")).setValue(587);
        AdoMailAyar.field(QStringLiteral("SMTPHost")).setValue(MailAyarVarsayilanHost());
        AdoMailAyar.field(QStringLiteral("strMail")).setValue(MailAyarVarsayilanAdres());
        if (AdoMailAyar.post())
            return TSonuc::Basarili();
    }
    // Read before cancel(), so that the cancel cannot replace the error text.
    const QString hata = AdoMailAyar.lastError();
    AdoMailAyar.cancel();
    return TSonuc::Veri(hata, AdoMailAyar.sql(), AdoMailAyar.name());
}

TDegerSonuc<TMailAyari> MailAyariOku()
{
    TMailAyari m;
    vn::db::Dataset ado;
    ado.setName(QStringLiteral("AdoMailAyar"));
    TSonuc hazir = MailSatiriHazirla(ado);
    if (!hazir)
        return hazir;
    if (ado.isEmpty())
        return m;
    m.acik = true;
    m.Unvan = ado.field(QStringLiteral("Unvan")).asString();
    m.SMTPHost = ado.field(QStringLiteral("SMTPHost")).asString().trimmed();
    // A port never set (0) means the usual submission port.
    const int port = ado.field(QStringLiteral("SMTPPort")).asInteger();
    // A value that is no valid port also falls back: -1 and 70000 give 587, while 465 is kept.
    m.SMTPPort = port > 0 && port < 65536 ? port : 587;
    m.strMail = ado.field(QStringLiteral("strMail")).asString().trimmed();
    m.strSifre = MailSifresi(ado);
    return m;
}

QString MailSifresi(const vn::db::Dataset& AdoMailAyar)
{
    if (!AdoMailAyar.isOpen() || AdoMailAyar.isEmpty())
        return {};
    // An empty column means no password was stored, so nothing is unscrambled.
    if (AdoMailAyar.value(QStringLiteral("strSifre")).toString().isEmpty())
        return {};
    return MetinCoz(AdoMailAyar.value(QStringLiteral("strSifre")).toString(), ProgramBilgi().SifrelemeAnahtari);
}

bool MailSifresiYaz(vn::db::Dataset& AdoMailAyar, const QString& sifre, QString* hata)
{
    // Gives its message only when the caller passed a pointer, and returns false so that each
    // refusal is a single return.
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
    // If scrambling failed, the field is not touched. On success only the field changes; posting
    // the row is left to the caller.
    if (!tamam || !AdoMailAyar.field(QStringLiteral("strSifre")).setValue(sifreli))
        return hataVer(QStringLiteral("Mail şifresi kaydedilemedi: ") + AdoMailAyar.lastError());
    return true;
}
