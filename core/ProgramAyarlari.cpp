#include "core/ProgramAyarlari.h"

#include "core/Globals.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/LineListFile.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalBlocker>

#include <cmath>

namespace {

using A = TProgramAyarlari;

constexpr TAyarSatiri mantiksal(const char* bolum, const char* anahtar, bool A::*uye)
{
    return {bolum, anahtar, TAyarTuru::Mantiksal, uye, nullptr, nullptr, 0};
}
constexpr TAyarSatiri sira(const char* bolum, const char* anahtar, int A::*uye, int adet)
{
    return {bolum, anahtar, TAyarTuru::Sira, nullptr, uye, nullptr, adet};
}
constexpr TAyarSatiri metin(const char* bolum, const char* anahtar, QString A::*uye)
{
    return {bolum, anahtar, TAyarTuru::Metin, nullptr, nullptr, uye, 0};
}

#define VN_M(b, k) mantiksal(b, #k, &A::k)
#define VN_S(b, k, n) sira(b, #k, &A::k, n)
#define VN_T(b, k) metin(b, #k, &A::k)

constexpr const char* kGenel = "GenelAyarlar";
constexpr const char* kStok = "StokModulu";
constexpr const char* kKasa = "KasaBankaModulu";
constexpr const char* kPerakende = "PerakendeModul";
constexpr const char* kFatura = "FaturaModul";

// The key is the member's name, so the two cannot drift apart.
constexpr TAyarSatiri kSatirlar[] = {
    VN_M(kGenel, cbGuncellemeDenetle),
    VN_M(kGenel, CBYedekleOtomatik),
    VN_M(kGenel, CBMSNDestekGoster),
    VN_M(kGenel, CBAltBilgileriAyriGoster),
    VN_M(kGenel, CBKodVermedeUyariVer),
    VN_M(kGenel, CBKodVerirkenOneSifirKoy),
    VN_M(kGenel, CBKodBolumuBossaKodVer),
    VN_M(kGenel, cbWebHaberGoster),
    VN_M(kGenel, cbHomeKasaDurumuGoster),
    VN_M(kGenel, CBHomeStokBulGoster),
    VN_M(kGenel, CBHomeCariBulGoster),
    VN_S(kGenel, CBHomeStokBulFiyatGoster, 4),
    VN_T(kGenel, EdtYuzdeFormat),
    VN_T(kGenel, EdtKurusBirim),
    VN_T(kGenel, EdtTLBirim),
    VN_T(kGenel, EdtSayiFormatMiktar),
    VN_T(kGenel, EdtSayiFormatTutar),
    VN_T(kGenel, EdtKDVOran),
    VN_M(kGenel, CBKayitTarihAralik),
    VN_S(kGenel, cbTarihFarkAy, 12),
    VN_M(kStok, cbStkDusukStokUyarma),
    VN_M(kStok, CBStkFiyatDegislikUyarma),
    VN_M(kStok, cbSTKAlisKDVDahil),
    VN_M(kStok, cbSTKSatisKDVDahil),
    VN_M(kStok, cbSTKPerkSatisKDVDahil),
    VN_T(kStok, edtStok_EkAlan1),
    VN_T(kStok, edtStok_EkAlan2),
    VN_T(kStok, edtStok_EkAlan3),
    VN_T(kStok, edtStok_EkAlan4),
    VN_T(kStok, edtStok_EkAlan5),
    VN_S(kKasa, RDIslemTuruKasaDefault, 2),
    VN_S(kKasa, RDIslemTuruBankaDefault, 2),
    VN_M(kPerakende, cbPrk_SatistaIskontoKullan),
    VN_M(kFatura, cbFTRKesinYuvarla),
    VN_M(kFatura, cbFTRdefaultKDVDahil),
    VN_T(kFatura, edtFTDefaultKDVoran),
    VN_T(kFatura, EkBilgiLBL1),
    VN_T(kFatura, EkBilgiLBL2),
    VN_T(kFatura, EkBilgiLBL3),
    VN_T(kFatura, EkBilgiLBL4),
    VN_T(kFatura, EkBilgiLBL5),
    VN_T(kFatura, EkBilgiLBL6),
    VN_T(kFatura, EkBilgiLBL7),
    VN_T(kFatura, EkBilgiLBL8),
    VN_T(kFatura, EkBilgiLBL9),
    VN_T(kFatura, EkBilgiLBL10),
    VN_M(kFatura, EkBilgiLBL1OK),
    VN_M(kFatura, EkBilgiLBL2OK),
    VN_M(kFatura, EkBilgiLBL3OK),
    VN_M(kFatura, EkBilgiLBL4OK),
    VN_M(kFatura, EkBilgiLBL5OK),
    VN_M(kFatura, EkBilgiLBL6OK),
    VN_M(kFatura, EkBilgiLBL7OK),
    VN_M(kFatura, EkBilgiLBL8OK),
    VN_M(kFatura, EkBilgiLBL9OK),
    VN_M(kFatura, EkBilgiLBL10OK),
    VN_T(kFatura, edtKesinti1_LBL),
    VN_T(kFatura, edtKesinti2_LBL),
    VN_T(kFatura, edtKesinti3_LBL),
    VN_T(kFatura, edtKesinti4_LBL),
    VN_T(kFatura, edtKesinti5_LBL),
};

#undef VN_M
#undef VN_S
#undef VN_T

// Puts a file's old bytes back (or removes a file that did not exist).
bool dosyayiGeriKoy(const QString& yol, bool vardi, const QByteArray& eski)
{
    if (!vardi)
        return QFile::remove(yol) || !QFileInfo::exists(yol);
    QSaveFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(eski) == eski.size() && f.commit();
}

}  // namespace

std::span<const TAyarSatiri> ProgramAyarSatirlari()
{
    return kSatirlar;
}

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
    return Klasor().IniDizini.isEmpty() ? QString() : Klasor().IniDizini + QStringLiteral("/LSTStokBirimListesi.ini");
}

TProgramAyarlari TProgramAyarlari::Yukle()
{
    TProgramAyarlari a;
    const QString yol = AnaAyarDosyasi();
    if (!yol.isEmpty() && QFileInfo::exists(yol)) {
        const vn::sys::IniFile ini(yol);
        for (const TAyarSatiri& s : kSatirlar) {
            const QString bolum = QLatin1String(s.Bolum), anahtar = QLatin1String(s.Anahtar);
            switch (s.Tur) {
            case TAyarTuru::Mantiksal:
                a.*s.mantiksal = ini.readBool(bolum, anahtar, a.*s.mantiksal);
                break;
            case TAyarTuru::Sira: {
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
        if (const auto satirlar = vn::sys::LineListFile::load(birimYolu))
            a.LSTStokBirimListesi = *satirlar;
    }
    return a;
}

bool TProgramAyarlari::Kaydet(QString* hata) const
{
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
    for (const TAyarSatiri& s : kSatirlar) {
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
        if (!yazildi)
            return hataVer(ini.errorString());
    }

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
    if (!vn::sys::LineListFile::save(birimYolu, LSTStokBirimListesi, &birimHata)) {
        if (!dosyayiGeriKoy(yol, vardi, eski))
            birimHata += QStringLiteral("\r%1 eski haline döndürülemedi.").arg(yol);
        return hataVer(birimHata);
    }
    return true;
}

double TProgramAyarlari::KDVOrani(const QString& metin)
{
    QString t = metin.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok)
        v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 18;
}

void StokBirimListesiDoldur(QComboBox* combo)
{
    if (!combo)
        return;
    const QString metin = combo->currentText();
    {
        const QSignalBlocker sessiz(combo);
        combo->clear();
        for (const QString& satir : ProgramAyari().LSTStokBirimListesi) {
            const QString birim = satir.trimmed();
            if (!birim.isEmpty())
                combo->addItem(birim);
        }
        if (combo->isEditable())
            combo->setEditText(metin);
        else
            combo->setCurrentIndex(combo->findText(metin));
    }
}
