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

namespace {

bool mailSatiriAc(vn::db::Dataset& ado)
{
    ado.close();
    ado.setSql(QStringLiteral("Select Top 1 * from ") + Oturum().TabloOnEki +
               QStringLiteral("MailAyar Order by MailAyarID"));
    return FonkDB->fnkAdoAktif(ado);
}

}  // namespace

TMailAyari MailAyariOku()
{
    TMailAyari m;
    if (!FonkDB)
        return m;
    vn::db::Dataset ado;
    ado.setName(QStringLiteral("AdoMailAyar"));
    if (!mailSatiriAc(ado))
        return m;
    if (ado.isEmpty()) {
        vn::db::Dataset* sirket = AktifOturum ? AktifOturum->ADOAktifSirket : nullptr;
        const QString unvan = sirket && sirket->isOpen() && !sirket->isEmpty()
                                  ? sirket->field(QStringLiteral("SirketUnvan")).asString()
                                  : QString();
        if (!FonkDB->ExecSQLf(QStringLiteral("Insert Into ") + Oturum().TabloOnEki +
                                  QStringLiteral("MailAyar (Unvan, SMTPPort, SMTPHost, strMail) "
                                                 "Values (:Unvan, :SMTPPort, :SMTPHost, :strMail)"),
                              QVariantMap{{QStringLiteral("Unvan"), unvan},
                                          {QStringLiteral("SMTPPort"), 587},
                                          {QStringLiteral("SMTPHost"), MailAyarVarsayilanHost()},
                                          {QStringLiteral("strMail"), MailAyarVarsayilanAdres()}}) ||
            !mailSatiriAc(ado) || ado.isEmpty())
            return m;
    }
    m.acik = true;
    m.Unvan = ado.field(QStringLiteral("Unvan")).asString();
    m.SMTPHost = ado.field(QStringLiteral("SMTPHost")).asString().trimmed();
    // A port never set (0) means the usual submission port.
    const int port = ado.field(QStringLiteral("SMTPPort")).asInteger();
    m.SMTPPort = port > 0 && port < 65536 ? port : 587;
    m.strMail = ado.field(QStringLiteral("strMail")).asString().trimmed();
    const QString sifre = ado.field(QStringLiteral("strSifre")).asString();
    m.strSifre = sifre.isEmpty() ? QString() : MetinCoz(sifre, ProgramBilgi().SifrelemeAnahtari);
    return m;
}
