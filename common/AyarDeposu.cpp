#include "common/AyarDeposu.h"

#include "common/AyarDosyasi.h"
#include "common/DBAyar.h"
#include "common/Kilit.h"
#include "common/KurulumAnahtari.h"
#include "common/MetinSifreleme.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <memory>
#include <vector>

using vn::db::Connection;
using vn::db::Kind;

namespace {

const QString kMakineAyarTablosu = QStringLiteral("VNuvestaAyar");

// Holds the database lock for one read-then-write of settings rows: a write
// transaction on the local engine (BEGIN IMMEDIATE) and on SQL Server (whose
// first-row query takes an update lock that is held to the end), and on
// MySQL, where a transaction alone cannot stop two inserts of a row that does
// not exist yet, a named lock per name around it.
class AyarKilidi {
public:
    AyarKilidi(Connection& c, const QString& tablo, const QStringList& adlar) : m_c(c)
    {
        if (c.kind() == Kind::MySql) {
            for (const QString& ad : adlar) {
                m_adKilitleri.push_back(std::make_unique<TAdKilidi>(c, tablo, ad));
                if (!m_adKilitleri.back()->tamam()) {
                    m_hata = m_adKilitleri.back()->hata();
                    return;
                }
            }
        }
        m_islemde = c.beginTransaction();
        if (!m_islemde)
            m_hata = c.lastError();
    }
    ~AyarKilidi()
    {
        if (m_islemde)
            m_c.rollback();
    }
    AyarKilidi(const AyarKilidi&) = delete;
    AyarKilidi& operator=(const AyarKilidi&) = delete;

    bool tamam() const { return m_islemde; }
    const QString& hata() const { return m_hata; }
    bool bitir()
    {
        m_islemde = false;
        return m_c.commit();
    }

private:
    Connection& m_c;
    std::vector<std::unique_ptr<TAdKilidi>> m_adKilitleri;
    QString m_hata;
    bool m_islemde = false;
};

struct AyarSatiri {
    bool var = false;
    QVariant id;
    QString deger;
};

class AyarTablosu {
public:
    AyarTablosu(Connection& c, const QString& tablo, bool sifreliKolonu)
        : m_c(c), m_tablo(tablo), m_sifreliKolonu(sifreliKolonu),
          m_sql(AyarDeposu::SqlMetinleri(tablo, sifreliKolonu, static_cast<int>(c.kind())))
    {
    }

    // A failure until the store has done its work.
    TAyarSonucu sonuc{TSonuc::Hatali(QStringLiteral("Ayar okunamadı."))};

    // kilitli: under the store's lock, reading the row as last committed
    // (what another node has just written too), not as the transaction's
    // first read saw it.
    bool bul(const QString& ad, AyarSatiri& s, bool kilitli = false)
    {
        const QString& sql = kilitli ? m_sql.kilitle : m_sql.bul;
        QSqlQuery q = m_c.query(sql, QVariantMap{{QStringLiteral("AyarKodu"), ad}});
        if (!m_c.lastError().isEmpty())
            return hata(m_c.lastError(), sql);
        s = {};
        if (q.next()) {
            s.var = true;
            s.id = q.value(0);
            s.deger = q.value(1).toString();
        }
        q.finish();
        return true;
    }

    // Updates the row found, or inserts one; *eklendi false when the insert
    // found a row another node had just created (MySQL), left as it was.
    bool yaz(const AyarSatiri& s, const QString& ad, const QString& deger, bool sifreli, bool* eklendi = nullptr)
    {
        QVariantMap p{{QStringLiteral("AyarKodu"), ad}, {QStringLiteral("DegerTXT"), deger}};
        if (m_sifreliKolonu)
            p.insert(QStringLiteral("Sifreli"), sifreli);
        if (s.var)
            p.insert(QStringLiteral("AyarID"), s.id);
        const QString& sql = s.var ? m_sql.guncelle : m_sql.ekle;
        QSqlQuery q = m_c.query(sql, p);
        if (!m_c.lastError().isEmpty())
            return hata(m_c.lastError(), sql);
        if (eklendi)
            *eklendi = s.var || q.numRowsAffected() != 0;
        return true;
    }

    bool hata(const QString& metin, const QString& sql)
    {
        static_cast<TSonuc&>(sonuc) = TSonuc::Veri(metin, sql);
        return false;
    }

    Connection& m_c;
    QString m_tablo;
    bool m_sifreliKolonu;
    TAyarSqlleri m_sql;
};

// How a store keeps its flagged values: the data database's with the shared
// key, the settings file's sealed with the installation's key (values
// scrambled with the shared key before it existed are read once and sealed).
struct Saklama {
    quint16 anahtar;
    bool yerel;
};

// The stored form of a value; false (with the message) when it cannot be
// kept: a character the scrambler cannot keep (it would never read back),
// or no installation key.
bool ayarSakla(const QString& ad, const QString& deger, bool sifrele, const Saklama& k, QString* saklanan, QString* mesaj)
{
    if (!sifrele) {
        *saklanan = deger;
        return true;
    }
    QString liste;
    if (!MetinSifrelenebilir(deger, &liste)) {
        *mesaj = QStringLiteral("'%1' ayarı kaydedilemedi: değerde şifrelenemeyen karakter var: %2").arg(ad, liste);
        return false;
    }
    if (!k.yerel) {
        *saklanan = MetinSifrele(deger, k.anahtar);
        return true;
    }
    QString neden;
    if (!YerelSifrele(deger, saklanan, &neden)) {
        *mesaj = QStringLiteral("'%1' ayarı kaydedilemedi: %2").arg(ad, neden);
        return false;
    }
    return true;
}

// *yeniden: kept in the form before the installation key, to be written anew.
QString ayarOku(const QString& saklanan, bool sifrele, const Saklama& k, bool* yeniden = nullptr)
{
    if (yeniden)
        *yeniden = false;
    if (!sifrele)
        return saklanan;
    if (!k.yerel)
        return MetinCoz(saklanan, k.anahtar);
    const TYerelDeger d = YerelCoz(saklanan, k.anahtar);
    if (yeniden)
        *yeniden = d.eskiBicim;
    return d.deger;
}

// Read-then-write of rows under the lock: the first row of each name is
// updated (save), or a row is inserted when there is none (sadeceEksikse:
// only then; a row found in the old form is sealed anew). All rows or none.
// A run the engine refuses for a conflict (two cluster nodes writing one
// name) is run again a few times; still refused, it warns with
// kCakismaMesaji.
TAyarSonucu kilitliAyarYaz(AyarTablosu& d, const QList<TAyarDegeri>& degerler, const Saklama& k, bool sadeceEksikse)
{
    QStringList adlar;
    for (const TAyarDegeri& v : degerler)
        adlar << v.AyarKodu;
    QString okunan;
    const auto birim = [&] {
        AyarKilidi kilit(d.m_c, d.m_tablo, adlar);
        if (!kilit.tamam())
            return d.hata(kilit.hata(), d.m_c.lastSql());
        for (const TAyarDegeri& v : degerler) {
            AyarSatiri s;
            if (!d.bul(v.AyarKodu, s, true))
                return false;
            QString saklanan, mesaj;
            if (!s.var) {
                if (!ayarSakla(v.AyarKodu, v.DegerTXT, v.Sifreli, k, &saklanan, &mesaj))
                    return d.hata(mesaj, QString());
                bool eklendi = false;
                if (!d.yaz(s, v.AyarKodu, saklanan, v.Sifreli, &eklendi))
                    return false;
                if (eklendi) {
                    okunan = v.DegerTXT;
                    continue;
                }
                // Another node's row came first: go on as with a row found.
                if (!d.bul(v.AyarKodu, s, true))
                    return false;
                if (!s.var)
                    return d.hata(QStringLiteral("'%1' ayarı kaydedilemedi.").arg(v.AyarKodu), d.m_sql.ekle);
            }
            if (!sadeceEksikse) {
                if (!ayarSakla(v.AyarKodu, v.DegerTXT, v.Sifreli, k, &saklanan, &mesaj))
                    return d.hata(mesaj, QString());
                if (!d.yaz(s, v.AyarKodu, saklanan, v.Sifreli))
                    return false;
                okunan = v.DegerTXT;
                continue;
            }
            bool yeniden = false;
            okunan = ayarOku(s.deger, v.Sifreli, k, &yeniden);
            if (yeniden && ayarSakla(v.AyarKodu, okunan, v.Sifreli, k, &saklanan, &mesaj)
                && !d.yaz(s, v.AyarKodu, saklanan, v.Sifreli))
                return false;
        }
        if (!kilit.bitir())
            return d.hata(d.m_c.lastError(), QStringLiteral("COMMIT"));
        return true;
    };
    bool cakisma = false;
    if (!CakismadaTekrarla(d.m_c, birim, nullptr, &cakisma)) {
        if (cakisma)
            d.sonuc = TSonuc::Uyar(kCakismaMesaji);
        return d.sonuc;
    }
    static_cast<TSonuc&>(d.sonuc) = TSonuc::Basarili();
    d.sonuc.deger = sadeceEksikse ? okunan : QString();
    return d.sonuc;
}

// A value read in the old form is sealed anew under the lock, unless another
// program changed the row meanwhile. The value read stands either way.
void eskiBicimiYenile(AyarTablosu& d, const QString& ad, const QString& eskiSaklanan, const QString& deger,
                      const Saklama& k)
{
    AyarKilidi kilit(d.m_c, d.m_tablo, {ad});
    AyarSatiri s;
    QString saklanan, mesaj;
    if (kilit.tamam() && d.bul(ad, s, true) && s.var && s.deger == eskiSaklanan
        && ayarSakla(ad, deger, true, k, &saklanan, &mesaj) && d.yaz(s, ad, saklanan, true))
        kilit.bitir();
}

TAyarSonucu makineAyari(Connection& c, const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                        bool Sifrele, const Saklama& k)
{
    AyarTablosu d(c, kMakineAyarTablosu, true);
    if (AyarIslemTuru == AIGeriYukle) {
        // Most reads find the row: look without the lock first.
        AyarSatiri s;
        if (!d.bul(AyarKodu, s))
            return d.sonuc;
        if (s.var) {
            bool yeniden = false;
            const QString deger = ayarOku(s.deger, Sifrele, k, &yeniden);
            if (yeniden)
                eskiBicimiYenile(d, AyarKodu, s.deger, deger, k);
            d.sonuc = TAyarSonucu(deger);
            return d.sonuc;
        }
        return kilitliAyarYaz(d, {{AyarKodu, DegerTXT, Sifrele}}, k, true);
    }
    return kilitliAyarYaz(d, {{AyarKodu, DegerTXT, Sifrele}}, k, false);
}

// The settings file opened for one store call; null with the reason when it
// cannot be made or opened.
std::unique_ptr<Connection> ayarDosyasiniAc(const QString& yol, TAyarSonucu* r)
{
    QString hata;
    if (!AyarDeposu::DosyaHazirla(yol, &hata)) {
        *r = TSonuc::Veri(hata, yol);
        return nullptr;
    }
    vn::db::ConnectionParams p;
    p.kind = Kind::Local;
    p.path = yol;
    auto c = Connection::open(p, &hata);
    if (!c) {
        *r = TSonuc::Veri(hata, yol);
    }
    return c;
}

}  // namespace

namespace AyarDeposu {

TAyarSqlleri SqlMetinleri(const QString& tablo, bool sifreliKolonu, int tur)
{
    TAyarSqlleri s;
    // The lock hint keeps the row (or the gap where it would be) locked until
    // the transaction ends, so a second writer waits instead of inserting too.
    if (tur == VT_MYSQL) {
        s.bul = QStringLiteral("SELECT AyarID, DegerTXT FROM ") + tablo
                + QStringLiteral(" WHERE AyarKodu=:AyarKodu ORDER BY AyarID LIMIT 1");
        s.kilitle = s.bul + QStringLiteral(" FOR UPDATE");
    } else {
        s.bul = QStringLiteral("SELECT Top 1 AyarID, DegerTXT FROM ") + tablo
                + (tur == VT_MSSQL ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString())
                + QStringLiteral(" WHERE AyarKodu=:AyarKodu ORDER BY AyarID");
        s.kilitle = s.bul;
    }
    // On MySQL a row another node has just created is left as it is (the
    // name is unique): the store reads it and goes on from there.
    const QString yoksa = tur == VT_MYSQL ? QStringLiteral(" ON DUPLICATE KEY UPDATE AyarKodu=AyarKodu") : QString();
    if (sifreliKolonu) {
        s.ekle = QStringLiteral("INSERT INTO ") + tablo
                 + QStringLiteral(" (AyarKodu, DegerTXT, Sifreli) VALUES (:AyarKodu, :DegerTXT, :Sifreli)") + yoksa;
        s.guncelle = QStringLiteral("UPDATE ") + tablo
                     + QStringLiteral(" SET AyarKodu=:AyarKodu, DegerTXT=:DegerTXT, Sifreli=:Sifreli WHERE AyarID=:AyarID");
    } else {
        s.ekle = QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (AyarKodu, DegerTXT) VALUES (:AyarKodu, :DegerTXT)")
                 + yoksa;
        s.guncelle = QStringLiteral("UPDATE ") + tablo
                     + QStringLiteral(" SET AyarKodu=:AyarKodu, DegerTXT=:DegerTXT WHERE AyarID=:AyarID");
    }
    return s;
}

TAyarSonucu MakineAyari(Connection& c, const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                        bool Sifrele, quint16 anahtar)
{
    return makineAyari(c, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele, {anahtar, false});
}

TAyarSonucu MakineAyarlariKaydet(Connection& c, const QList<TAyarDegeri>& degerler, quint16 anahtar)
{
    AyarTablosu d(c, kMakineAyarTablosu, true);
    return kilitliAyarYaz(d, degerler, {anahtar, false}, false);
}

TAyarSonucu SirketAyari(Connection& c, const QString& tabloOnEki, const QString& AyarKodu, const QString& DegerTXT,
                        TAyarIslemTuru AyarIslemTuru, bool Sifrele, quint16 anahtar)
{
    AyarTablosu d(c, tabloOnEki + QStringLiteral("Ayarlar"), false);
    if (AyarIslemTuru == AIGeriYukle) {
        AyarSatiri s;
        if (!d.bul(AyarKodu, s))
            return d.sonuc;
        static_cast<TSonuc&>(d.sonuc) = TSonuc::Basarili();
        d.sonuc.deger = s.var ? ayarOku(s.deger, Sifrele, {anahtar, false}) : QString();
        return d.sonuc;
    }
    return kilitliAyarYaz(d, {{AyarKodu, DegerTXT, Sifrele}}, {anahtar, false}, false);
}

bool DosyaHazirla(const QString& yol, QString* hata)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // A new file is made as the start-up makes it: complete and the owner's only.
    if (!QFileInfo::exists(yol))
        return AyarDosyasiOlustur(yol, hata);
    vn::db::ConnectionParams p;
    p.kind = Kind::Local;
    p.path = yol;
    QString e;
    auto c = Connection::open(p, &e);
    if (!c) {
        if (hata)
            *hata = e;
        return false;
    }
    if (c->hasTable(kMakineAyarTablosu))
        return true;
    return AyarTablosuOlustur(*c, hata);
}

TAyarSonucu DosyaAyari(const QString& yol, const QString& AyarKodu, const QString& DegerTXT,
                       TAyarIslemTuru AyarIslemTuru, bool Sifrele, quint16 anahtar)
{
    TAyarSonucu r;
    auto c = ayarDosyasiniAc(yol, &r);
    if (!c)
        return r;
    return makineAyari(*c, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele, {anahtar, true});
}

TAyarSonucu DosyaAyarlariKaydet(const QString& yol, const QList<TAyarDegeri>& degerler, quint16 anahtar)
{
    TAyarSonucu r;
    auto c = ayarDosyasiniAc(yol, &r);
    if (!c)
        return r;
    AyarTablosu d(*c, kMakineAyarTablosu, true);
    return kilitliAyarYaz(d, degerler, {anahtar, true}, false);
}

}  // namespace AyarDeposu
