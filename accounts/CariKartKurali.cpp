/*
 * Holds the statements and save rules behind the account card windows. The TCariKartSQL functions
 * only build queries, with ids as bound values and the table prefix joined in as text; the card
 * queries that need balances are handed on to TCariKartArama. KartKoduVer() writes a new code into
 * the card's edit buffer and leaves posting to a later step. CariKartKaydet() then posts the card,
 * its special price row and its password hash, in that order, inside one transaction.
 */
#include "accounts/CariKartKurali.h"

#include "common/SifreHash.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace {

// The given text must contain :CariID, the one value bound here.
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

vn::db::Query TCariKartSQL::NotKartiSQL(int CariID, const QString& onEk)
{
    return kartSorgusu(QStringLiteral("Select CariID, ChKoduTXT, Unvan, Yetkili, Silindi, ResimYolu from ") + onEk +
                           QStringLiteral("ChKart Where CariID=:CariID"),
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

vn::db::Query TCariKartSQL::EditorKartSQL(int CariID, const QString& alanListesi, int tur, const QString& onEk)
{
    // The main account's name beside the card's columns.
    const QString anaCari = QStringLiteral("(select Unvan from ") + onEk +
                            QStringLiteral("ChKart TBLCari Where TBLCari.CariID=") + onEk +
                            QStringLiteral("ChKart.AnaCariID) as HSB_AnaCariUnvan,");
    return TCariKartArama::KosulSQL(QStringLiteral(" Where CariID=:CariID"), {{QStringLiteral("CariID"), CariID}},
                                    anaCari + alanListesi, tur, onEk);
}

vn::db::Query TCariKartSQL::AltCarilerSQL(int AnaCariID, const QString& alanListesi, int tur, const QString& onEk)
{
    return TCariKartArama::KosulSQL(QStringLiteral(" Where AnaCariID=:AnaCariID"),
                                    {{QStringLiteral("AnaCariID"), AnaCariID}}, alanListesi, tur, onEk);
}

vn::db::Query TCariKartSQL::ExceldenGelenlerSQL(const QString& onEk)
{
    vn::db::Query q;
    // Named columns: the card's password hash stays in the table.
    q.sql = QStringLiteral("Select CariID, ChKoduTXT, Unvan, Yetkili, Adres1, Sehir1, Ilce1, Adres2, Sehir2, Ilce2, "
                           "VergiDairesi, VergiNo, Tel1, Tel2, Tel3, Tel4, WebAdresi, MailAdresi, TCKimlik, Silindi From ") +
            onEk + QStringLiteral("ChKart Where ExceldenGeldi=True Order By CariID");
    return q;
}

QString CariKartTablosu(const QString& onEk)
{
    return onEk + QStringLiteral("ChKart");
}

bool CariKodVerilsinMi(bool kodBossaVer, const QString& mevcutKod)
{
    // With the setting on, "C001" is kept and a code of blanks only counts as empty. With the
    // setting off the answer is true even for "C001", which is then replaced.
    return !(kodBossaVer && !mevcutKod.trimmed().isEmpty());
}

TDegerSonuc<bool> KartKoduVer(const TBaglam& b, vn::db::Dataset& kart, const QString& seri)
{
    // A dataset can be empty and still be editing its first, unposted row; such a card may take a
    // code.
    if (!kart.isOpen() || (kart.isEmpty() && !kart.isEditing()))
        return false;
    vn::db::Field& kod = kart.field(QStringLiteral("ChKoduTXT"));
    // Tested before edit(), so a card that keeps its code is not put into edit and uses up no
    // number.
    if (!CariKodVerilsinMi(b.ayarlar().CBKodBolumuBossaKodVer, kod.asString()))
        return false;
    if (!kart.isEditing() && !kart.edit())
        return false;
    // The number is drawn only once the card is known to be in edit, so a card that refuses edit()
    // does not cost one. If the numbering fails, the card stays in edit with its code unchanged.
    const TNumaralama::KodSonucu yeni = TNumaralama::KodVer(b, seri, true);
    if (!yeni)
        return {yeni, false};
    kod.setValue(yeni.deger);
    return true;
}

QString KesintiEtiketi(const QString& ad)
{
    return ad + QStringLiteral(" %:");
}

TSonuc CariKartKaydet(const TBaglam& b, vn::db::Dataset& kart, vn::db::Dataset* ozelFiyat, const QString& yeniSifre)
{
    if (!b.baglanti)
        return TSonuc::Reddet({});
    vn::db::Connection& c = b.db();
    const auto hata = [](const QString& metin) { return TSonuc::Hatali(metin, QStringLiteral("KAYDET")); };
    // The transaction covers the datasets' posts only when they work on this same connection. Each
    // failure below returns before commit().
    vn::db::Transaction t(c);
    if (!t.ok())
        return hata(QStringLiteral("Kayıt başlatılamadı: %1").arg(c.lastError()));
    if (kart.isEditing() && !kart.post())
        return hata(kart.lastError());
    if (!kart.isOpen() || kart.isEmpty())
        return TSonuc::Basarili();
    // Read after the post, when a newly added card is stored and can supply its id to the price
    // row and the password statement.
    const int cariID = kart.field(QStringLiteral("CariID")).asInteger();
    if (ozelFiyat && ozelFiyat->isEditing()) {
        vn::db::Field& f = ozelFiyat->field(QStringLiteral("CariID"));
        // Only a row with no card yet takes this id; one that already names a card keeps it.
        if (f.asInteger() == 0)
            f.setValue(cariID);
        if (!ozelFiyat->post())
            return hata(ozelFiyat->lastError());
    }
    if (!yeniSifre.isEmpty()) {
        const QString hash = SifreHashle(yeniSifre);
        // An empty hash means hashing failed. Returning here leaves the transaction uncommitted,
        // so the card posted above is not stored without its password.
        if (hash.isEmpty())
            return hata(QStringLiteral("Şifre saklanamadı; kart kaydedilmedi."));
        const vn::db::Query q = TCariKartSQL::SifreYazSQL(cariID, hash, b.onEk);
        // Run on the connection that holds the transaction, so the hash is committed together with
        // the card or not at all.
        if (!c.exec(TFonkDB::MSSQLSorgu(q.sql, b.tur), q.paramMap()))
            return hata(c.lastError());
    }
    if (!t.commit())
        return hata(QStringLiteral("Kayıt tamamlanamadı: %1").arg(c.lastError()));
    return TSonuc::Basarili();
}
