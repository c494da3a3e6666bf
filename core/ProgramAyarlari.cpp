/*
 * Moves the settings between a plain value and two files: an ini file for the scalar members and a
 * line list for the stock units. One constant table of rows ties each section and key to a member
 * pointer, and both loading and saving walk it, so a setting added there is handled in both
 * directions. Loading builds a fresh value and leaves the shared one alone until the caller
 * assigns it. Saving writes the ini file first and the unit list second, and puts the old ini
 * bytes back if the second write fails.
 */
#include "core/ProgramAyarlari.h"

#include "core/Globals.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/LineListFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

using PA = TProgramAyarlari;

// The row builders set exactly one member pointer and the matching kind. The switches in Yukle and
// Kaydet use the pointer the kind names without testing it, so a mismatched pair would go through
// a null member pointer.
constexpr TAyarSatiri ayarMantiksal(const char* bolum, const char* anahtar, bool PA::*uye)
{
    return {bolum, anahtar, TAyarTuru::Mantiksal, uye, nullptr, nullptr, 0};
}
// adet is a count, not the highest index: 12 admits 0 to 11.
constexpr TAyarSatiri ayarSira(const char* bolum, const char* anahtar, int PA::*uye, int adet)
{
    return {bolum, anahtar, TAyarTuru::Sira, nullptr, uye, nullptr, adet};
}
constexpr TAyarSatiri ayarMetinSatiri(const char* bolum, const char* anahtar, QString PA::*uye)
{
    return {bolum, anahtar, TAyarTuru::Metin, nullptr, nullptr, uye, 0};
}

// #k turns the member name into the key text: VN_M(kBolumStok, cbSTKAlisKDVDahil) gives the key
// "cbSTKAlisKDVDahil" and the pointer &PA::cbSTKAlisKDVDahil. Renaming a member therefore renames
// its key, and a value stored under the old key is no longer found.
#define VN_M(b, k) ayarMantiksal(b, #k, &PA::k)
#define VN_S(b, k, n) ayarSira(b, #k, &PA::k, n)
#define VN_T(b, k) ayarMetinSatiri(b, #k, &PA::k)

// These names are part of the stored format; after a change here, settings saved under the old
// section load as their design values.
constexpr const char* kBolumGenel = "GenelAyarlar";
constexpr const char* kBolumStok = "StokModulu";
constexpr const char* kBolumKasa = "KasaBankaModulu";
constexpr const char* kBolumPerakende = "PerakendeModul";
constexpr const char* kBolumFatura = "FaturaModul";

// The key is the member's name, so the two cannot drift apart.
constexpr TAyarSatiri kProgramAyarSatirlari[] = {
    VN_M(kBolumGenel, cbGuncellemeDenetle),
    VN_M(kBolumGenel, CBYedekleOtomatik),
    VN_M(kBolumGenel, CBMSNDestekGoster),
    VN_M(kBolumGenel, CBAltBilgileriAyriGoster),
    VN_M(kBolumGenel, CBKodVermedeUyariVer),
    VN_M(kBolumGenel, CBKodVerirkenOneSifirKoy),
    VN_M(kBolumGenel, CBKodBolumuBossaKodVer),
    VN_M(kBolumGenel, cbWebHaberGoster),
    VN_M(kBolumGenel, cbHomeKasaDurumuGoster),
    VN_M(kBolumGenel, CBHomeStokBulGoster),
    VN_M(kBolumGenel, CBHomeCariBulGoster),
    VN_S(kBolumGenel, CBHomeStokBulFiyatGoster, 4),
    VN_T(kBolumGenel, EdtYuzdeFormat),
    VN_T(kBolumGenel, EdtKurusBirim),
    VN_T(kBolumGenel, EdtTLBirim),
    VN_T(kBolumGenel, EdtSayiFormatMiktar),
    VN_T(kBolumGenel, EdtSayiFormatTutar),
    VN_T(kBolumGenel, EdtKDVOran),
    VN_M(kBolumGenel, CBKayitTarihAralik),
    VN_S(kBolumGenel, cbTarihFarkAy, 12),
    VN_M(kBolumStok, cbStkDusukStokUyarma),
    VN_M(kBolumStok, CBStkFiyatDegislikUyarma),
    VN_M(kBolumStok, cbSTKAlisKDVDahil),
    VN_M(kBolumStok, cbSTKSatisKDVDahil),
    VN_M(kBolumStok, cbSTKPerkSatisKDVDahil),
    VN_T(kBolumStok, edtStok_EkAlan1),
    VN_T(kBolumStok, edtStok_EkAlan2),
    VN_T(kBolumStok, edtStok_EkAlan3),
    VN_T(kBolumStok, edtStok_EkAlan4),
    VN_T(kBolumStok, edtStok_EkAlan5),
    VN_S(kBolumKasa, RDIslemTuruKasaDefault, 2),
    VN_S(kBolumKasa, RDIslemTuruBankaDefault, 2),
    VN_M(kBolumPerakende, cbPrk_SatistaIskontoKullan),
    VN_M(kBolumFatura, cbFTRKesinYuvarla),
    VN_M(kBolumFatura, cbFTRdefaultKDVDahil),
    VN_T(kBolumFatura, edtFTDefaultKDVoran),
    VN_T(kBolumFatura, EkBilgiLBL1),
    VN_T(kBolumFatura, EkBilgiLBL2),
    VN_T(kBolumFatura, EkBilgiLBL3),
    VN_T(kBolumFatura, EkBilgiLBL4),
    VN_T(kBolumFatura, EkBilgiLBL5),
    VN_T(kBolumFatura, EkBilgiLBL6),
    VN_T(kBolumFatura, EkBilgiLBL7),
    VN_T(kBolumFatura, EkBilgiLBL8),
    VN_T(kBolumFatura, EkBilgiLBL9),
    VN_T(kBolumFatura, EkBilgiLBL10),
    VN_M(kBolumFatura, EkBilgiLBL1OK),
    VN_M(kBolumFatura, EkBilgiLBL2OK),
    VN_M(kBolumFatura, EkBilgiLBL3OK),
    VN_M(kBolumFatura, EkBilgiLBL4OK),
    VN_M(kBolumFatura, EkBilgiLBL5OK),
    VN_M(kBolumFatura, EkBilgiLBL6OK),
    VN_M(kBolumFatura, EkBilgiLBL7OK),
    VN_M(kBolumFatura, EkBilgiLBL8OK),
    VN_M(kBolumFatura, EkBilgiLBL9OK),
    VN_M(kBolumFatura, EkBilgiLBL10OK),
    VN_T(kBolumFatura, edtKesinti1_LBL),
    VN_T(kBolumFatura, edtKesinti2_LBL),
    VN_T(kBolumFatura, edtKesinti3_LBL),
    VN_T(kBolumFatura, edtKesinti4_LBL),
    VN_T(kBolumFatura, edtKesinti5_LBL),
};

#undef VN_M
#undef VN_S
#undef VN_T

// Puts a file's old bytes back (or removes a file that did not exist).
bool dosyayiGeriKoy(const QString& yol, bool vardi, const QByteArray& eski)
{
    // remove() also fails when there is nothing to remove, so a file that is already absent counts
    // as restored.
    if (!vardi)
        return QFile::remove(yol) || !QFileInfo::exists(yol);
    // QSaveFile writes to a temporary file and replaces the target only in commit(); a failed or
    // short write ends the chain before that and leaves the target as it is.
    QSaveFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(eski) == eski.size() && f.commit();
}

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const TAyarSatiri> ProgramAyarSatirlari()
{
    return kProgramAyarSatirlari;
}

// Created on the first call with the design values; nothing is read from disk until a caller
// assigns the result of Yukle().
TProgramAyarlari& ProgramAyari()
{
    static TProgramAyarlari a;
    return a;
}

QString TProgramAyarlari::AnaAyarDosyasi()
{
    return Klasor().AnaAyarIniYolu;
}

QString TProgramAyarlari::BirimListesiDosyasi()
{
    // Without this test an empty folder would give "/LSTStokBirimListesi.ini", a path at the file
    // system root. The empty result makes Yukle skip the list and Kaydet refuse to save.
    return Klasor().IniDizini.isEmpty() ? QString() : Klasor().IniDizini + QStringLiteral("/LSTStokBirimListesi.ini");
}

TProgramAyarlari TProgramAyarlari::Yukle()
{
    TProgramAyarlari a;
    const QString yol = AnaAyarDosyasi();
    if (!yol.isEmpty() && QFileInfo::exists(yol)) {
        const vn::sys::IniFile ini(yol);
        for (const TAyarSatiri& s : kProgramAyarSatirlari) {
            const QString bolum = QLatin1String(s.Bolum), anahtar = QLatin1String(s.Anahtar);
            switch (s.Tur) {
            case TAyarTuru::Mantiksal:
                // The member's present value, still the design value here, is passed as the
                // default for a missing key.
                a.*s.mantiksal = ini.readBool(bolum, anahtar, a.*s.mantiksal);
                break;
            case TAyarTuru::Sira: {
                // With adet 4, stored values 0 to 3 are taken; -1 or 4 is ignored and the design
                // index stays.
                const int i = ini.readInteger(bolum, anahtar, a.*s.sira);
                if (i >= 0 && i < s.adet)
                    a.*s.sira = i;
                break;
            }
            case TAyarTuru::Metin:
                a.*s.metin = ini.readString(bolum, anahtar, a.*s.metin);
                break;
            }
        }
    }
    const QString birimYolu = BirimListesiDosyasi();
    if (!birimYolu.isEmpty() && QFileInfo::exists(birimYolu)) {
        // If the load fails, the design units stay in place.
        if (const auto satirlar = vn::sys::LineListFile::load(birimYolu))
            a.LSTStokBirimListesi = *satirlar;
    }
    return a;
}

// Everything that can fail without touching the disk comes first: the paths, filling the ini
// object, reading the old bytes. Only then are the two files written.
bool TProgramAyarlari::Kaydet(QString* hata) const
{
    // Returns false so that each failure is a single return statement; hata may be null.
    const auto hataVer = [hata](const QString& metin) {
        if (hata)
            *hata = metin;
        return false;
    };
    const QString yol = AnaAyarDosyasi();
    const QString birimYolu = BirimListesiDosyasi();
    if (yol.isEmpty() || birimYolu.isEmpty())
        return hataVer(QStringLiteral("Ayar klasörü belirlenmemiş; ayarlar kaydedilemedi."));

    // The whole file in memory first: a failure half way leaves nothing
    // half written.
    vn::sys::IniFile ini(yol);
    ini.setAutoSave(false);
    for (const TAyarSatiri& s : kProgramAyarSatirlari) {
        const QString bolum = QLatin1String(s.Bolum), anahtar = QLatin1String(s.Anahtar);
        bool yazildi = false;
        switch (s.Tur) {
        case TAyarTuru::Mantiksal:
            yazildi = ini.writeBool(bolum, anahtar, this->*s.mantiksal);
            break;
        case TAyarTuru::Sira:
            yazildi = ini.writeInteger(bolum, anahtar, this->*s.sira);
            break;
        case TAyarTuru::Metin:
            yazildi = ini.writeString(bolum, anahtar, this->*s.metin);
            break;
        }
        // The break statements leave only the switch, so this one test covers all three kinds. The
        // first refused write ends the save while both files are still untouched.
        if (!yazildi)
            return hataVer(ini.errorString());
    }

    // Must be asked before save(), which creates the file; afterwards a new file could not be told
    // from a replaced one, and the rollback needs to know whether to delete or rewrite.
    const bool vardi = QFileInfo::exists(yol);
    QByteArray eski;
    if (vardi) {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            return hataVer(QStringLiteral("%1 okunamadı: %2").arg(yol, f.errorString()));
        eski = f.readAll();
    }
    if (!ini.save())
        return hataVer(ini.errorString());
    QString birimHata;
    // Being the last write, its failure leaves only the ini file to undo. If that fails too, the
    // message carries both reasons.
    if (!vn::sys::LineListFile::save(birimYolu, LSTStokBirimListesi, &birimHata)) {
        if (!dosyayiGeriKoy(yol, vardi, eski))
            birimHata += QStringLiteral("\r%1 eski haline döndürülemedi.").arg(yol);
        return hataVer(birimHata);
    }
    return true;
}

// The text is tried as it stands, then with commas turned into points: "8,5" fails first and then
// gives 8.5, while "1.234,5" becomes "1.234.5", fails again and gives 18. Empty text also gives
// 18. The range is not checked, so "-5" returns -5.
double TProgramAyarlari::KDVOrani(const QString& metin)
{
    QString t = metin.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok)
        v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 18;
}

