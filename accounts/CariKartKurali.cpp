#include "accounts/CariKartKurali.h"

#include "common/SifreHash.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace {

vn::db::Query kartSorgusu(const QString& sql, int CariID)
{
    vn::db::Query q;
    q.sql = sql;
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

}  // namespace

vn::db::Query TCariKartSQL::NotlarSQL(int CariID, const QString& onEk)
{
    return kartSorgusu(QStringLiteral("Select * from ") + onEk + QStringLiteral("CariNotlar Where CariID=:CariID"),
                       CariID);
}

vn::db::Query TCariKartSQL::OzelFiyatSQL(int CariID, const QString& onEk)
{
    return kartSorgusu(
        QStringLiteral("Select * From ") + onEk + QStringLiteral("OzelFiyatIskonto Where CariID=:CariID"), CariID);
}

vn::db::Query TCariKartSQL::OzelFiyatStokSQL(int CariID, int StokID, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + onEk +
            QStringLiteral("OzelFiyatIskonto Where StokID=:StokID and CariID=:CariID");
    q.bind(QStringLiteral("StokID"), StokID);
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

QString TCariKartSQL::HesapTurleriSQL(const QString& onEk)
{
    return QStringLiteral("Select * From ") + onEk + QStringLiteral("CariHesapTuru Order By TurID");
}

vn::db::Query TCariKartSQL::SifreYazSQL(int CariID, const QString& sifreHash, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("UPDATE ") + onEk + QStringLiteral("ChKart SET Sifre=:Sifre Where CariID=:CariID");
    q.bind(QStringLiteral("Sifre"), sifreHash);
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

bool CariKodVerilsinMi(bool kodBossaVer, const QString& mevcutKod)
{
    return !(kodBossaVer && !mevcutKod.trimmed().isEmpty());
}

bool KartKoduVer(vn::db::Dataset& kart, const QString& seri)
{
    if (!kart.isOpen() || (kart.isEmpty() && !kart.isEditing()))
        return false;
    vn::db::Field& kod = kart.field(QStringLiteral("ChKoduTXT"));
    if (!CariKodVerilsinMi(ProgramAyari().CBKodBolumuBossaKodVer, kod.asString()))
        return false;
    if (!Fonk || (!kart.isEditing() && !kart.edit()))
        return false;
    bool tamam = false;
    const QString yeni = Fonk->OtoKodVer(seri, true, &tamam);
    if (!tamam)
        return false;
    kod.setValue(yeni);
    return true;
}

QString KesintiEtiketi(const QString& ad)
{
    return ad + QStringLiteral(" %:");
}

TCariKayitSonucu CariKartKaydet(vn::db::Connection& c, vn::db::Dataset& kart, vn::db::Dataset* ozelFiyat,
                                const QString& yeniSifre)
{
    const auto hata = [](const QString& metin) { return TCariKayitSonucu{false, metin}; };
    vn::db::Transaction t(c);
    if (!t.ok())
        return hata(QStringLiteral("Kayıt başlatılamadı: %1").arg(c.lastError()));
    if (kart.isEditing() && !kart.post())
        return hata(kart.lastError());
    if (!kart.isOpen() || kart.isEmpty())
        return {true, {}};
    const int cariID = kart.field(QStringLiteral("CariID")).asInteger();
    if (ozelFiyat && ozelFiyat->isEditing()) {
        vn::db::Field& f = ozelFiyat->field(QStringLiteral("CariID"));
        if (f.asInteger() == 0)
            f.setValue(cariID);
        if (!ozelFiyat->post())
            return hata(ozelFiyat->lastError());
    }
    if (!yeniSifre.isEmpty()) {
        const QString hash = SifreHashle(yeniSifre);
        if (hash.isEmpty())
            return hata(QStringLiteral("Şifre saklanamadı; kart kaydedilmedi."));
        const vn::db::Query q = TCariKartSQL::SifreYazSQL(cariID, hash, Oturum().TabloOnEki);
        if (!c.exec(TFonkDB::MSSQLSorgu(q.sql, Oturum().VeriTabaniTuru), q.paramMap()))
            return hata(c.lastError());
    }
    if (!t.commit())
        return hata(QStringLiteral("Kayıt tamamlanamadı: %1").arg(c.lastError()));
    return {true, {}};
}
