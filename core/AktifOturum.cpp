/*
 * Creates the four datasets of the login on the main connection and refills them when the user,
 * company or period changes. The constructor gives them query texts for id 0 and opens none. The
 * two fnkBul operations then set the real text, bind the id and open through ac(), going on after
 * a failure and keeping the first one with ilkHata. AktifLogoDosyasi reads the company row, so it
 * has a path to give only once fnkBulAktifSirketDonem has opened that row.
 */
#include "core/AktifOturum.h"

#include "core/FonkDB.h"
#include "core/Globals.h"

#include <QFileInfo>

TAktifOturum* AktifOturum = nullptr;

namespace {

vn::db::Dataset* yeniAdo(QObject* sahip, const QString& ad, const QString& sql)
{
    auto* ado = new vn::db::Dataset(AnaBaglanti(), sahip);
    ado->setName(ad);
    ado->setSql(sql);
    return ado;
}

TSonuc ac(vn::db::Dataset& ado)
{
    // AnaBaglanti() may still be null when the constructor runs, so a dataset without a connection
    // takes the current one here.
    if (!ado.connection())
        ado.setConnection(AnaBaglanti());
    if (FonkDB)
        return FonkDB->fnkAdoAktif(ado);
    if (ado.open())
        return TSonuc::Basarili();
    return TSonuc::Veri(ado.lastError(), ado.sql(), ado.name());
}

// The first failure of several opens.
void ilkHata(TSonuc& sonuc, TSonuc s)
{
    // The result is replaced only while it is still a success. For fnkBulAktifSirketDonem this
    // touches the result part alone, so the prefix in deger survives a failure.
    if (sonuc && !s)
        sonuc = std::move(s);
}

}  // namespace

TAktifOturum::TAktifOturum(QObject* parent) : QObject(parent)
{
    // Until the first login the queries find nothing.
    AdoAktifUser = yeniAdo(this, QStringLiteral("AdoAktifUser"),
                           QStringLiteral("Select * from Kullanici Where KullaniciID=0"));
    adoAktifUserYetki = yeniAdo(this, QStringLiteral("adoAktifUserYetki"),
                                QStringLiteral("Select * From UserYetki Where UserID=0"));
    ADOAktifSirket = yeniAdo(this, QStringLiteral("ADOAktifSirket"),
                             QStringLiteral("Select * from SirketKarti\nWhere SirketID=0"));
    AdoAktifDonem = yeniAdo(this, QStringLiteral("AdoAktifDonem"),
                            QStringLiteral("Select * from CalismaYili\nWhere DonemID=0"));
}

TDegerSonuc<QString> TAktifOturum::fnkBulAktifSirketDonem(int SirketID, int DonemID)
{
    TDegerSonuc<QString> sonuc(QStringLiteral("Kx_1_1_"));
    // Both are closed first, so a row of the former company or period cannot pass the isOpen()
    // test below if an open fails.
    ADOAktifSirket->close();
    AdoAktifDonem->close();
    if (SirketID > 0) {
        ADOAktifSirket->setSql(QStringLiteral("Select * from SirketKarti\nWhere SirketID=:SirketID"));
        ADOAktifSirket->setParam(QStringLiteral("SirketID"), SirketID);
    }
    if (DonemID > 0) {
        AdoAktifDonem->setSql(QStringLiteral("Select * from CalismaYili\nWhere DonemID=:DonemID"));
        AdoAktifDonem->setParam(QStringLiteral("DonemID"), DonemID);
    }
    ilkHata(sonuc, ac(*ADOAktifSirket));
    ilkHata(sonuc, ac(*AdoAktifDonem));
    if (ADOAktifSirket->isOpen() && AdoAktifDonem->isOpen() && !ADOAktifSirket->isEmpty() &&
        !AdoAktifDonem->isEmpty()) {
        ADOAktifSirket->first();
        AdoAktifDonem->first();
        // The ids come from the rows, not from the arguments: with SirketID 3 and DonemID 0, while
        // the kept period query still finds period 2, the prefix is "Kx_3_2_".
        sonuc.deger = QStringLiteral("Kx_%1_%2_")
                    .arg(ADOAktifSirket->field(QStringLiteral("SirketID")).asInteger())
                    .arg(AdoAktifDonem->field(QStringLiteral("DonemID")).asInteger());
    }
    return sonuc;
}

TSonuc TAktifOturum::fnkBulAktifUser(int iUserID)
{
    TSonuc sonuc = TSonuc::Basarili();
    if (Oturum().VeriTabaniTuru == VT_MSSQL)
        AdoAktifUser->setSql(QStringLiteral("EXEC Nvs_SpUserBul @KullaniciID=:KullaniciID"));
    else
        AdoAktifUser->setSql(QStringLiteral("Select * from Kullanici Where Silindi=False and KullaniciID=:KullaniciID"));
    AdoAktifUser->setParam(QStringLiteral("KullaniciID"), iUserID);
    ilkHata(sonuc, ac(*AdoAktifUser));

    // Stays 0 when no user row is found; the rights query then asks for UserID=0 instead of the
    // former user's rights.
    int kullaniciID = 0;
    if (AdoAktifUser->isOpen() && !AdoAktifUser->isEmpty()) {
        AdoAktifUser->first();
        kullaniciID = AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger();
    }
    adoAktifUserYetki->setSql(QStringLiteral("Select * From UserYetki \nWhere UserID=:UserID "));
    adoAktifUserYetki->setParam(QStringLiteral("UserID"), kullaniciID);
    ilkHata(sonuc, ac(*adoAktifUserYetki));
    return sonuc;
}

QString TAktifOturum::AktifLogoDosyasi() const
{
    if (!ADOAktifSirket->isOpen() || ADOAktifSirket->isEmpty())
        return {};
    const QString yol = ADOAktifSirket->field(QStringLiteral("LogoBuyuk")).asString();
    return !yol.isEmpty() && QFileInfo(yol).isFile() ? yol : QString();
}
