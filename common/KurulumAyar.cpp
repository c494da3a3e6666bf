/*
 * Builds the installation's settings in layers: the constructor's defaults, then whatever the
 * first installation file found in the search folders overrides. yukle returns a fresh object and
 * leaves the shared one alone. ortak loads the shared copy on first use and yenidenYukle refreshes
 * it, both handling g_ortak under g_kilit. kodDogru stands apart and checks an entered code
 * against a stored one.
 */
#include "common/KurulumAyar.h"

#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <sodium.h>

#include <memory>

namespace {

const QString kBolum = QStringLiteral("Kurulum");

// The text settings, by the key an installation file uses for them.
struct MetinAyari {
    const char* anahtar;
    // Pointer to the member that the key fills, so that one loop in yukle can set them all.
    QString KurulumAyar::*uye;
};

QMutex g_kilit;
std::unique_ptr<KurulumAyar> g_ortak;

}  // namespace

// The defaults. Every built-in key and password of the system is here and
// nowhere else.
KurulumAyar::KurulumAyar()
    : m_sifrelemeAnahtari(47261),
      m_ayarDosyasiSifresi(QStringLiteral("VnAyar.2021")),
      m_katalogSifresi(),  // the shipped catalog carries no password
      m_veriDosyasiSifresi(QStringLiteral("VnVeri.2021")),
      m_demoSifresi(),  // no demonstration user unless the installation names a password
      m_ilkYoneticiSifresi(QStringLiteral("admin")),
      m_ilkKasiyerSifresi(QStringLiteral("1234")),
      m_hataDetayErisimKodu(QStringLiteral("vn-destek")),
      m_aktarimErisimKodu(QStringLiteral("vn-aktar")),
      m_yoneticiKodu(QStringLiteral("vn-yonetici")),
      m_sqlServerKurulumSifresi(QStringLiteral("Vn.SqlKurulum.2021")),
      m_sqlVarsayilanSifre(QStringLiteral("Vn.SqlKurulum.2021")),
      m_sqlSifirlamaSifresi(QStringLiteral("Vn.SqlSifirla.2021")),
      m_kardesUrunDosyaSifresi(),
      m_kardesUrunSirketDosyaSifresi(),
      m_kardesUrunFaturaDosyaSifresi(),
      m_eskiUrunDosyaSifresi()
{
}

QStringList KurulumAyar::aramaKlasorleri()
{
    // The writable folder comes first, so its file wins over one in a shared folder.
    QStringList k{vn::sys::ProgramFolders::writableRoot()};
    for (const QString& p : vn::sys::ProgramFolders::sharedSearchPaths())
        if (!k.contains(p))
            k << p;
    return k;
}

KurulumAyar KurulumAyar::yukle(const QStringList& klasorler)
{
    KurulumAyar a;
    QString yol;
    for (const QString& klasor : klasorler) {
        const QString aday = QDir(klasor).filePath(dosyaAdi());
        // The search ends at the first file; files of later folders are not merged in. A folder of
        // that name is passed over.
        if (QFileInfo(aday).isFile()) {
            yol = aday;
            break;
        }
    }
    if (yol.isEmpty())
        return a;
    a.m_kaynak = yol;

    const vn::sys::IniFile ini(yol);
    static const MetinAyari metinler[] = {
        {"AyarDosyasiSifresi", &KurulumAyar::m_ayarDosyasiSifresi},
        {"KatalogSifresi", &KurulumAyar::m_katalogSifresi},
        {"VeriDosyasiSifresi", &KurulumAyar::m_veriDosyasiSifresi},
        {"DemoSifresi", &KurulumAyar::m_demoSifresi},
        {"IlkYoneticiSifresi", &KurulumAyar::m_ilkYoneticiSifresi},
        {"IlkKasiyerSifresi", &KurulumAyar::m_ilkKasiyerSifresi},
        {"HataDetayErisimKodu", &KurulumAyar::m_hataDetayErisimKodu},
        {"AktarimErisimKodu", &KurulumAyar::m_aktarimErisimKodu},
        {"YoneticiKodu", &KurulumAyar::m_yoneticiKodu},
        {"SqlServerKurulumSifresi", &KurulumAyar::m_sqlServerKurulumSifresi},
        {"SqlVarsayilanSifre", &KurulumAyar::m_sqlVarsayilanSifre},
        {"SqlSifirlamaSifresi", &KurulumAyar::m_sqlSifirlamaSifresi},
        {"KardesUrunDosyaSifresi", &KurulumAyar::m_kardesUrunDosyaSifresi},
        {"KardesUrunSirketDosyaSifresi", &KurulumAyar::m_kardesUrunSirketDosyaSifresi},
        {"KardesUrunFaturaDosyaSifresi", &KurulumAyar::m_kardesUrunFaturaDosyaSifresi},
        {"EskiUrunDosyaSifresi", &KurulumAyar::m_eskiUrunDosyaSifresi},
        {"GuncellemeGenelAnahtari", &KurulumAyar::m_guncellemeGenelAnahtari},
    };
    // Keys that have a member of their own are stored here too, so ayar() returns their text as
    // the file has it, even a SifrelemeAnahtari that is refused below.
    for (const QString& k : ini.keys(kBolum))
        a.m_ayarlar.insert(k, ini.readString(kBolum, k));
    for (const auto& m : metinler) {
        const QString anahtar = QString::fromLatin1(m.anahtar);
        // The test is for the key, not for a text: a key present with an empty value replaces the
        // default with an empty one.
        if (ini.keyExists(kBolum, anahtar))
            a.*m.uye = ini.readString(kBolum, anahtar);
    }

    const QString anahtar = QStringLiteral("SifrelemeAnahtari");
    if (ini.keyExists(kBolum, anahtar)) {
        // A wrong key would make every scrambled value unreadable: keep the
        // default rather than a truncated or guessed number.
        const QString metin = ini.readString(kBolum, anahtar);
        bool ok = false;
        // Base 0 takes the notation from the prefix: "500" and "0x1F4" both give 500, while "010"
        // is octal and gives 8. "70000" parses but is above 0xFFFF, so the default stays.
        const uint v = metin.toUInt(&ok, 0);
        if (ok && v <= 0xFFFF)
            a.m_sifrelemeAnahtari = static_cast<quint16>(v);
        else
            qWarning().noquote() << yol << ": SifrelemeAnahtari must be a number from 0 to 65535, not" << metin;
    }
    return a;
}

const KurulumAyar& KurulumAyar::ortak()
{
    // Held during the load as well, so two threads asking first at the same time load the file
    // once and get the same object.
    QMutexLocker lock(&g_kilit);
    if (!g_ortak)
        g_ortak = std::make_unique<KurulumAyar>(yukle(aramaKlasorleri()));
    return *g_ortak;
}

void KurulumAyar::yenidenYukle()
{
    // Loaded before the lock is taken, so callers of ortak() do not wait for the file to be read.
    KurulumAyar yeni = yukle(aramaKlasorleri());
    QMutexLocker lock(&g_kilit);
    // Assigned in place: references handed out by ortak() stay valid.
    if (g_ortak)
        *g_ortak = std::move(yeni);
    else
        g_ortak = std::make_unique<KurulumAyar>(std::move(yeni));
}

QString KurulumAyar::ayar(const QString& anahtar, const QString& varsayilan) const
{
    // A key present with an empty text returns that empty text; varsayilan is only for a missing
    // key.
    const auto it = m_ayarlar.constFind(anahtar);
    return it == m_ayarlar.cend() ? varsayilan : it.value();
}

bool KurulumAyar::kodDogru(const QString& kayitliKod, const QString& girilen)
{
    // An empty stored code matches nothing, not even an empty entry: leaving a code empty switches
    // off what it opens.
    if (kayitliKod.isEmpty())
        return false;
    const QByteArray girilenB = girilen.toUtf8();
    // A stored code may be an Argon2 hash instead of plain text. The hash string carries its own
    // salt and cost settings, so the entered code is all that verification needs besides it.
    if (kayitliKod.startsWith(QLatin1String("$argon2"))) {
        if (sodium_init() < 0)
            return false;
        const QByteArray ozet = kayitliKod.toLatin1();
        return crypto_pwhash_str_verify(ozet.constData(), girilenB.constData(),
                                        static_cast<unsigned long long>(girilenB.size())) == 0;
    }
    const QByteArray kayitliB = kayitliKod.toUtf8();
    // sodium_memcmp needs two buffers of one length. The sizes are UTF-8 bytes, not characters:
    // "ş" counts as two.
    if (kayitliB.size() != girilenB.size())
        return false;
    // Takes the same time wherever the first difference lies, so the duration does not tell how
    // much of the code was right.
    return sodium_memcmp(kayitliB.constData(), girilenB.constData(), static_cast<size_t>(kayitliB.size())) == 0;
}
