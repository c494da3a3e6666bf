// The settings stores and the ini routine IniAyarOkuYaz.
#include "core/AyarDepo.h"

#include "common/MetinSifreleme.h"
#include "core/AyarDosyasi.h"
#include "core/FonkDB.h"
#include "core/FrmError.h"
#include "core/Globals.h"
#include "core/Kilit.h"
#include "platform/db/AccessSql.h"
#include "platform/db/Connection.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtDebug>

#include <memory>

using vn::db::Connection;
using vn::db::Kind;

namespace {

const QString kMakineTablosu = QStringLiteral("VNuvestaAyar");


int turu(const Connection& c)
{
    return static_cast<int>(c.kind());
}

// Holds the database lock for one read-then-write of a settings row: a write
// transaction on the local engine (BEGIN IMMEDIATE) and on SQL Server (whose
// first-row query takes an update lock that is held to the end), a named lock
// on MySQL, where a transaction alone cannot stop two inserts of a row that
// does not exist yet.
class AyarKilidi {
public:
    AyarKilidi(Connection& c, const QString& tablo, const QString& ad) : m_c(c)
    {
        if (c.kind() == Kind::MySql) {
            m_adKilidi = std::make_unique<TAdKilidi>(c, tablo, ad);
            m_hata = m_adKilidi->hata();
        } else {
            m_islemde = c.beginTransaction();
            if (!m_islemde)
                m_hata = c.lastError();
        }
    }
    ~AyarKilidi()
    {
        if (m_islemde)
            m_c.rollback();
    }
    AyarKilidi(const AyarKilidi&) = delete;
    AyarKilidi& operator=(const AyarKilidi&) = delete;

    bool tamam() const { return m_islemde || (m_adKilidi && m_adKilidi->tamam()); }
    const QString& hata() const { return m_hata; }
    bool bitir()
    {
        if (!m_islemde)
            return true;
        m_islemde = false;
        return m_c.commit();
    }

private:
    Connection& m_c;
    std::unique_ptr<TAdKilidi> m_adKilidi;
    QString m_hata;
    bool m_islemde = false;
};

struct Satir {
    bool var = false;
    QVariant id;
    QString deger;
};

class Depo {
public:
    Depo(Connection& c, const QString& tablo, bool sifreliKolonu)
        : m_c(c), m_tablo(tablo), m_sifreliKolonu(sifreliKolonu),
          m_sql(TAyarDepo::AyarSqlMetinleri(tablo, sifreliKolonu, turu(c)))
    {
    }

    TAyarDepo::AyarSonucu sonuc;

    bool bul(const QString& ad, Satir& s)
    {
        const QString sql = TFonkDB::MSSQLSorgu(m_sql.bul, turu(m_c));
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

    bool yaz(const Satir& s, const QString& ad, const QString& deger, bool sifreli)
    {
        QVariantMap p{{QStringLiteral("AyarKodu"), ad}, {QStringLiteral("DegerTXT"), deger}};
        if (m_sifreliKolonu)
            p.insert(QStringLiteral("Sifreli"), sifreli);
        if (s.var)
            p.insert(QStringLiteral("AyarID"), s.id);
        const QString sql = TFonkDB::MSSQLSorgu(s.var ? m_sql.guncelle : m_sql.ekle, turu(m_c));
        if (!m_c.exec(sql, p))
            return hata(m_c.lastError(), sql);
        return true;
    }

    bool hata(const QString& metin, const QString& sql)
    {
        sonuc.tamam = false;
        sonuc.hata = metin;
        sonuc.sql = sql;
        return false;
    }

    Connection& m_c;
    QString m_tablo;
    bool m_sifreliKolonu;
    TAyarDepo::AyarSqlleri m_sql;
};

// The stored form of a value; false when the scrambler cannot keep one of
// its characters (nothing must be stored then: it would never read back).
bool sakla(const QString& deger, bool sifrele, QString* saklanan)
{
    bool tamam = true;
    *saklanan = sifrele ? MetinSifrele(deger, ProgramBilgi().SifrelemeAnahtari, &tamam) : deger;
    return tamam;
}

QString saklanamazMesaji(const QString& ad, const QString& deger)
{
    QString liste;
    MetinSifrelenebilir(deger, &liste);
    return QStringLiteral("'%1' ayarı kaydedilemedi: değerde şifrelenemeyen karakter var: %2").arg(ad, liste);
}

QString oku(const QString& saklanan, bool sifrele)
{
    return sifrele ? MetinCoz(saklanan, ProgramBilgi().SifrelemeAnahtari) : saklanan;
}

// Read-then-write of one row under the lock: the first row with the name is
// updated (save), or a row is inserted when there is none.
TAyarDepo::AyarSonucu kilitliYaz(Depo& d, const QString& ad, const QString& deger, bool sifrele, bool sadeceEksikse)
{
    AyarKilidi kilit(d.m_c, d.m_tablo, ad);
    if (!kilit.tamam()) {
        d.hata(kilit.hata(), d.m_c.lastSql());
        return d.sonuc;
    }
    Satir s;
    if (!d.bul(ad, s))
        return d.sonuc;
    QString saklanan = s.deger;
    if (!(s.var && sadeceEksikse)) {
        if (!sakla(deger, sifrele, &saklanan)) {
            d.hata(saklanamazMesaji(ad, deger), QString());
            return d.sonuc;
        }
        if (!d.yaz(s, ad, saklanan, sifrele))
            return d.sonuc;
    }
    if (!kilit.bitir()) {
        d.hata(d.m_c.lastError(), QStringLiteral("COMMIT"));
        return d.sonuc;
    }
    d.sonuc.tamam = true;
    d.sonuc.deger = sadeceEksikse ? oku(saklanan, sifrele) : QString();
    return d.sonuc;
}

}  // namespace

// ---------------------------------------------------------------- SQL texts

TAyarDepo::AyarSqlleri TAyarDepo::AyarSqlMetinleri(const QString& tablo, bool sifreliKolonu, int tur)
{
    AyarSqlleri s;
    // The lock hint keeps the row (or the gap where it would be) locked until
    // the transaction ends, so a second writer waits instead of inserting too.
    const QString ipucu = tur == VT_MSSQL ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString();
    s.bul = QStringLiteral("SELECT Top 1 AyarID, DegerTXT FROM ") + tablo + ipucu
            + QStringLiteral(" WHERE AyarKodu=:AyarKodu ORDER BY AyarID");
    if (sifreliKolonu) {
        s.ekle = QStringLiteral("INSERT INTO ") + tablo
                 + QStringLiteral(" (AyarKodu, DegerTXT, Sifreli) VALUES (:AyarKodu, :DegerTXT, :Sifreli)");
        s.guncelle = QStringLiteral("UPDATE ") + tablo
                     + QStringLiteral(" SET AyarKodu=:AyarKodu, DegerTXT=:DegerTXT, Sifreli=:Sifreli WHERE AyarID=:AyarID");
    } else {
        s.ekle = QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (AyarKodu, DegerTXT) VALUES (:AyarKodu, :DegerTXT)");
        s.guncelle = QStringLiteral("UPDATE ") + tablo
                     + QStringLiteral(" SET AyarKodu=:AyarKodu, DegerTXT=:DegerTXT WHERE AyarID=:AyarID");
    }
    return s;
}

// ---------------------------------------------------------------- stores on a connection

TAyarDepo::AyarSonucu TAyarDepo::MakineAyari(Connection& c, const QString& AyarKodu, const QString& DegerTXT,
                                             TAyarIslemTuru AyarIslemTuru, bool Sifrele)
{
    Depo d(c, kMakineTablosu, true);
    if (AyarIslemTuru == AIGeriYukle) {
        // Most reads find the row: look without the lock first.
        Satir s;
        if (!d.bul(AyarKodu, s))
            return d.sonuc;
        if (s.var) {
            d.sonuc.tamam = true;
            d.sonuc.deger = oku(s.deger, Sifrele);
            return d.sonuc;
        }
        return kilitliYaz(d, AyarKodu, DegerTXT, Sifrele, true);
    }
    return kilitliYaz(d, AyarKodu, DegerTXT, Sifrele, false);
}

TAyarDepo::AyarSonucu TAyarDepo::SirketAyari(Connection& c, const QString& tabloOnEki, const QString& AyarKodu,
                                             const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru, bool Sifrele)
{
    Depo d(c, tabloOnEki + QStringLiteral("Ayarlar"), false);
    if (AyarIslemTuru == AIGeriYukle) {
        Satir s;
        if (!d.bul(AyarKodu, s))
            return d.sonuc;
        d.sonuc.tamam = true;
        d.sonuc.deger = s.var ? oku(s.deger, Sifrele) : QString();
        return d.sonuc;
    }
    return kilitliYaz(d, AyarKodu, DegerTXT, Sifrele, false);
}

// ---------------------------------------------------------------- the settings file

QString TAyarDepo::AyarDosyaYolu()
{
    const QString klasor = Klasor().ProgramDizini.isEmpty() ? vn::sys::ProgramFolders::writableRoot() : Klasor().ProgramDizini;
    return QDir(klasor).filePath(QStringLiteral("VNuvesta.fdb"));
}

bool TAyarDepo::AyarDosyasiHazirla(const QString& yol, QString* hata)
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
    // A file whose table went missing is repaired too: every setting would
    // fail without it.
    if (c->hasTable(kMakineTablosu))
        return true;
    return AyarTablosuOlustur(*c, hata);
}

// ---------------------------------------------------------------- the stores with messages

QVariant TAyarDepo::fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT,
                                          TAyarIslemTuru AyarIslemTuru, bool Sifrele, bool* basarili)
{
    if (basarili)
        *basarili = false;
    const QString yol = AyarDosyaYolu();
    QString hata;
    if (!AyarDosyasiHazirla(yol, &hata)) {
        TfrmError::SqlHatasiGoster(hata, yol);
        return QString();
    }
    vn::db::ConnectionParams p;
    p.kind = Kind::Local;
    p.path = yol;
    auto c = Connection::open(p, &hata);
    if (!c) {
        TfrmError::SqlHatasiGoster(hata, yol);
        return QString();
    }
    const AyarSonucu r = MakineAyari(*c, AyarKodu, DegerTXT.toString(), AyarIslemTuru, Sifrele);
    if (!r.tamam) {
        TfrmError::SqlHatasiGoster(r.hata, r.sql);
        return QString();
    }
    if (basarili)
        *basarili = true;
    return r.deger;
}

QString TAyarDepo::fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                      bool Sifrele, bool* basarili)
{
    if (basarili)
        *basarili = false;
    Connection* c = AnaBaglanti();
    if (!c) {
        TfrmError::SqlHatasiGoster(QStringLiteral("Veritabanı bağlantısı yok."), QString());
        return {};
    }
    const AyarSonucu r = MakineAyari(*c, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele);
    if (!r.tamam) {
        TfrmError::SqlHatasiGoster(r.hata, r.sql);
        return {};
    }
    if (basarili)
        *basarili = true;
    return r.deger;
}

QString TAyarDepo::FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                 bool Sifrele, bool* basarili)
{
    if (basarili)
        *basarili = false;
    Connection* c = AnaBaglanti();
    if (!c) {
        TfrmError::SqlHatasiGoster(QStringLiteral("Veritabanı bağlantısı yok."), QString());
        return {};
    }
    const AyarSonucu r = SirketAyari(*c, Oturum().TabloOnEki, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele);
    if (!r.tamam) {
        TfrmError::SqlHatasiGoster(r.hata, r.sql);
        return {};
    }
    if (basarili)
        *basarili = true;
    return r.deger;
}

// ---------------------------------------------------------------- ini values

namespace {

enum { DTMetin = 0, DTTamsayi = 1, DTMantiksal = 2, DTOndalik = 3 };

// The written form of a value, as IniFile writes it for the kind.
QString yaziBicimi(int tur, const QVariant& deger)
{
    if (tur == DTMetin)
        return deger.toString();
    vn::sys::IniFile gecici = vn::sys::IniFile::fromData({});
    const QString b = QStringLiteral("s"), a = QStringLiteral("k");
    if (tur == DTTamsayi)
        gecici.writeInteger(b, a, deger.toInt());
    else if (tur == DTMantiksal)
        gecici.writeBool(b, a, deger.toBool());
    else
        gecici.writeFloat(b, a, deger.toDouble());
    return gecici.readString(b, a);
}

// A text read as a value of the kind, by IniFile's rules; the default when
// it is not one.
QVariant okuBicim(int tur, const QString& metin, const QVariant& varsayilan)
{
    if (tur == DTMetin)
        return metin;
    vn::sys::IniFile gecici = vn::sys::IniFile::fromData({});
    const QString b = QStringLiteral("s"), a = QStringLiteral("k");
    gecici.writeString(b, a, metin.simplified());
    if (tur == DTTamsayi)
        return gecici.readInteger(b, a, varsayilan.toInt());
    if (tur == DTMantiksal)
        return gecici.readBool(b, a, varsayilan.toBool());
    return gecici.readFloat(b, a, varsayilan.toDouble());
}

QVariant varsayilanDeger(int tur, const QVariant& deger)
{
    switch (tur) {
    case DTTamsayi:
        return deger.toInt();
    case DTMantiksal:
        return deger.toBool();
    case DTOndalik:
        return deger.toDouble();
    default:
        return deger.toString();
    }
}

}  // namespace

QVariant IniAyarOkuYaz(bool Sifreli, bool Oku, int DegerTuru, const QString& DosyaAdi, const QString& Bolum,
                       const QString& Anahtar, const QVariant& Deger)
{
    if (DegerTuru < DTMetin || DegerTuru > DTOndalik)
        DegerTuru = DTMetin;
    vn::sys::IniFile ini(DosyaAdi);
    if (Oku) {
        if (!ini.keyExists(Bolum, Anahtar))
            return varsayilanDeger(DegerTuru, Deger);
        if (!Sifreli) {
            switch (DegerTuru) {
            case DTTamsayi:
                return ini.readInteger(Bolum, Anahtar, Deger.toInt());
            case DTMantiksal:
                return ini.readBool(Bolum, Anahtar, Deger.toBool());
            case DTOndalik:
                return ini.readFloat(Bolum, Anahtar, Deger.toDouble());
            default:
                return ini.readString(Bolum, Anahtar, Deger.toString());
            }
        }
        const QString acik = MetinCoz(ini.readString(Bolum, Anahtar), ProgramBilgi().SifrelemeAnahtari);
        return okuBicim(DegerTuru, acik, Deger);
    }

    bool yazildi;
    if (Sifreli) {
        bool tamam = false;
        const QString sifreli = MetinSifrele(yaziBicimi(DegerTuru, Deger), ProgramBilgi().SifrelemeAnahtari, &tamam);
        if (!tamam) {
            // Nothing is written: a value that never reads back would replace the old one.
            qWarning().noquote() << DosyaAdi << ":" << Bolum << "/" << Anahtar
                                 << ": değerde şifrelenemeyen karakter var; yazılmadı";
            return QVariant();
        }
        yazildi = ini.writeString(Bolum, Anahtar, sifreli);
    } else {
        switch (DegerTuru) {
        case DTTamsayi:
            yazildi = ini.writeInteger(Bolum, Anahtar, Deger.toInt());
            break;
        case DTMantiksal:
            yazildi = ini.writeBool(Bolum, Anahtar, Deger.toBool());
            break;
        case DTOndalik:
            yazildi = ini.writeFloat(Bolum, Anahtar, Deger.toDouble());
            break;
        default:
            yazildi = ini.writeString(Bolum, Anahtar, Deger.toString());
            break;
        }
    }
    if (!yazildi)
        qWarning().noquote() << DosyaAdi << ":" << ini.errorString();
    return Deger;
}
