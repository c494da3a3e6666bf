// The settings stores and the ini routine IniAyarOkuYaz.
#include "core/AyarDepo.h"

#include "common/KurulumAnahtari.h"
#include "common/MetinSifreleme.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramFolders.h"

#include <QDir>
#include <QtDebug>

using vn::db::Connection;

// ---------------------------------------------------------------- stores on a connection

TAyarDepo::AyarSonucu TAyarDepo::MakineAyari(Connection& c, const QString& AyarKodu, const QString& DegerTXT,
                                             TAyarIslemTuru AyarIslemTuru, bool Sifrele)
{
    return AyarDeposu::MakineAyari(c, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele, ProgramBilgi().SifrelemeAnahtari);
}

TAyarDepo::AyarSonucu TAyarDepo::SirketAyari(Connection& c, const QString& tabloOnEki, const QString& AyarKodu,
                                             const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru, bool Sifrele)
{
    return AyarDeposu::SirketAyari(c, tabloOnEki, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele,
                                   ProgramBilgi().SifrelemeAnahtari);
}

// ---------------------------------------------------------------- the settings file

QString TAyarDepo::AyarDosyaYolu()
{
    // The folder is looked up on each call, so the path follows ProgramDizini as soon as it is
    // set.
    const QString klasor = Klasor().ProgramDizini.isEmpty() ? vn::sys::ProgramFolders::writableRoot() : Klasor().ProgramDizini;
    return QDir(klasor).filePath(AyarDeposu::DosyaAdi());
}

bool TAyarDepo::AyarDosyasiHazirla(const QString& yol, QString* hata)
{
    return AyarDeposu::DosyaHazirla(yol, hata);
}

// ---------------------------------------------------------------- the stores of the session

namespace {

// The common answer of the two stores on the main connection when there is none. The SQL part is
// empty because no statement was run.
TAyarSonucu baglantiYok()
{
    return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
}

}  // namespace

TAyarSonucu TAyarDepo::fnkAyarAlKaydetAccess(const QString& AyarKodu, const QVariant& DegerTXT,
                                             TAyarIslemTuru AyarIslemTuru, bool Sifrele)
{
    // The value is stored as text whatever type the QVariant holds: the number 5 becomes "5", and
    // true becomes "true".
    return AyarDeposu::DosyaAyari(AyarDosyaYolu(), AyarKodu, DegerTXT.toString(), AyarIslemTuru, Sifrele,
                                  ProgramBilgi().SifrelemeAnahtari);
}

TSonuc TAyarDepo::AyarDosyasinaKaydet(const QList<TAyarDegeri>& degerler)
{
    return AyarDeposu::DosyaAyarlariKaydet(AyarDosyaYolu(), degerler, ProgramBilgi().SifrelemeAnahtari);
}

TAyarSonucu TAyarDepo::fnkAyarAlKaydetSQL(const QString& AyarKodu, const QString& DegerTXT,
                                          TAyarIslemTuru AyarIslemTuru, bool Sifrele)
{
    Connection* c = AnaBaglanti();
    if (!c)
        return baglantiYok();
    return MakineAyari(*c, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele);
}

TAyarSonucu TAyarDepo::FAyarAlKaydet(const QString& AyarKodu, const QString& DegerTXT, TAyarIslemTuru AyarIslemTuru,
                                     bool Sifrele)
{
    Connection* c = AnaBaglanti();
    if (!c)
        return baglantiYok();
    // The prefix is read from the session at each call, so the same AyarKodu addresses another
    // table after a change of company or period: "Kx_1_1_Ayarlar" under the prefix "Kx_1_1_".
    return SirketAyari(*c, Oturum().TabloOnEki, AyarKodu, DegerTXT, AyarIslemTuru, Sifrele);
}

// ---------------------------------------------------------------- ini values

namespace {

// These are the DegerTuru numbers callers pass to IniAyarOkuYaz. The range check there relies on
// DTMetin being the lowest and DTOndalik the highest.
enum { DTMetin = 0, DTTamsayi = 1, DTMantiksal = 2, DTOndalik = 3 };

// The written form of a value, as IniFile writes it for the kind.
QString yaziBicimi(int tur, const QVariant& deger)
{
    if (tur == DTMetin)
        return deger.toString();
    // An ini held in memory does the formatting: the value is written by its kind and read back as
    // text, so true becomes "1". Sealed values thus have the same written form as plain ones.
    // Section "s" and key "k" exist only in this temporary object.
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
    // The way back from yaziBicimi: the text goes into a temporary ini as a string and is read
    // again by its kind, so sealed and plain values follow the same parsing rules.
    vn::sys::IniFile gecici = vn::sys::IniFile::fromData({});
    const QString b = QStringLiteral("s"), a = QStringLiteral("k");
    // Surrounding blanks are dropped and inner runs reduced to one, so " 12 " is read as 12. Text
    // values returned above keep their blanks.
    gecici.writeString(b, a, metin.simplified());
    if (tur == DTTamsayi)
        return gecici.readInteger(b, a, varsayilan.toInt());
    if (tur == DTMantiksal)
        return gecici.readBool(b, a, varsayilan.toBool());
    return gecici.readFloat(b, a, varsayilan.toDouble());
}

// Converts the caller's default to the kind, so a missing key returns the same type as a present
// one: for kind 1 the default "12" comes back as the integer 12.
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

// Both directions go through the kind. A plain value uses IniFile's typed calls directly; a sealed
// one is first turned into text by yaziBicimi and then sealed, and on reading it is unsealed and
// parsed by okuBicim. A new kind therefore needs a case in the helpers and in both switches here.
QVariant IniAyarOkuYaz(bool Sifreli, bool Oku, int DegerTuru, const QString& DosyaAdi, const QString& Bolum,
                       const QString& Anahtar, const QVariant& Deger)
{
    // An unknown kind is handled as text, so the default branches below stand for DTMetin alone.
    if (DegerTuru < DTMetin || DegerTuru > DTOndalik)
        DegerTuru = DTMetin;
    vn::sys::IniFile ini(DosyaAdi);
    if (Oku) {
        // The answer comes before any unsealing because the default is plain text. Unlike the
        // settings stores, this read does not create the missing key.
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
        // Ini files stay on this machine: sealed with the installation's key;
        // one scrambled with the shared key before is sealed anew on reading.
        const TYerelDeger d = YerelCoz(ini.readString(Bolum, Anahtar), ProgramBilgi().SifrelemeAnahtari);
        QString yeni;
        // The conditions run in order: only a value in the old form is sealed again, and it is
        // written only if sealing succeeded. A failed write is logged and does not affect the
        // value returned.
        if (d.eskiBicim && YerelSifrele(d.deger, &yeni) && !ini.writeString(Bolum, Anahtar, yeni))
            qWarning().noquote() << DosyaAdi << ":" << ini.errorString();
        // Deger serves as the default again, for an unsealed text that is not a value of the kind.
        return okuBicim(DegerTuru, d.deger, Deger);
    }

    // Every path below either assigns this or returns before it is tested; a new branch must do
    // the same.
    bool yazildi;
    if (Sifreli) {
        QString sifreli, hata;
        if (!YerelSifrele(yaziBicimi(DegerTuru, Deger), &sifreli, &hata)) {
            // Nothing is written: a value that never reads back would replace the old one.
            qWarning().noquote() << DosyaAdi << ":" << Bolum << "/" << Anahtar << ":" << hata << "; yazılmadı";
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
    // A failed write is reported in the log only; Deger is returned in both cases.
    if (!yazildi)
        qWarning().noquote() << DosyaAdi << ":" << ini.errorString();
    return Deger;
}
