/*
 * Seals and opens short texts with libsodium's secretbox, under a key read from its file for each
 * operation. YerelSifrele turns the text into code page 1254 bytes, gets the key from anahtar and
 * stores the mark followed by base64 of nonce, tag and sealed bytes. YerelCoz takes the same
 * layout apart and hands values without the mark to MetinCoz.
 */
#include "common/KurulumAnahtari.h"

#include "common/MetinSifreleme.h"
#include "platform/sys/CodePage1254.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QByteArray kIsaret = QByteArrayLiteral("~1");
// Shared by both directions, so that they agree on the alphabet and on the missing '=' padding.
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The key from its file, made first when there is none. Two programs making
// it at once agree: the file appears whole under its name (a hard link of a
// finished temporary file), or not at all, and the second reads the first's.
QByteArray anahtar(QString* hata)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and repeated calls do no harm.
    if (sodium_init() < 0) {
        *hata = QStringLiteral("Şifreleme kitaplığı başlatılamadı.");
        return {};
    }
    const QString yol = KurulumAnahtari::DosyaYolu();
    // The first pass makes a missing key and the second reads it back. So the maker too uses what
    // the file holds, whichever program's key got there first.
    for (int deneme = 0; deneme < 2; ++deneme) {
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray hex = f.readAll().trimmed();
            const QByteArray k = QByteArray::fromHex(hex);
            // 32 bytes are written as 64 hex digits. Both sizes are tested because fromHex skips
            // characters that are not hex digits: 64 characters with two bad ones pass the first
            // test but give only 31 bytes.
            if (hex.size() != 2 * int(crypto_secretbox_KEYBYTES) || k.size() != int(crypto_secretbox_KEYBYTES)) {
                *hata = QStringLiteral("Kurulum anahtarı bozuk: %1").arg(yol);
                return {};
            }
            if (!vn::sys::isOwnerOnly(yol))
                vn::sys::makeOwnerOnly(yol);
            return k;
        }
        // A key that exists but cannot be opened is an error, never a reason to make another:
        // values sealed with the old key would not open with a new one.
        if (QFileInfo::exists(yol)) {
            *hata = QStringLiteral("Kurulum anahtarı okunamadı: %1: %2").arg(yol, f.errorString());
            return {};
        }
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QTemporaryFile gecici(yol + QStringLiteral(".XXXXXX"));  // made 0600
        QByteArray yeni(int(crypto_secretbox_KEYBYTES), Qt::Uninitialized);
        randombytes_buf(yeni.data(), size_t(yeni.size()));
        // The content must be on disk before the link gives it its final name, or a crash could
        // leave an empty or partial key there.
        if (!gecici.open() || gecici.write(yeni.toHex() + '\n') <= 0 || !gecici.flush()
            || ::fsync(gecici.handle()) != 0) {
            *hata = QStringLiteral("Kurulum anahtarı yazılamadı: %1: %2").arg(yol, gecici.errorString());
            return {};
        }
        sodium_memzero(yeni.data(), size_t(yeni.size()));
        // link does not replace an existing file. EEXIST means another program's key came first,
        // and the next pass reads that one. The temporary name goes away with gecici, while the
        // linked name keeps the content.
        if (::link(QFile::encodeName(gecici.fileName()).constData(), QFile::encodeName(yol).constData()) != 0
            && errno != EEXIST) {
            *hata = QStringLiteral("Kurulum anahtarı yazılamadı: %1: %2").arg(yol, QString::fromLocal8Bit(std::strerror(errno)));
            return {};
        }
    }
    *hata = QStringLiteral("Kurulum anahtarı okunamadı: %1").arg(yol);
    return {};
}

}  // namespace

QString KurulumAnahtari::DosyaYolu()
{
    return QDir(vn::sys::ProgramFolders::writableRoot()).filePath(DosyaAdi());
}

bool YerelSifrele(const QString& metin, QString* saklanan, QString* hata)
{
    QString neden;
    saklanan->clear();
    if (metin.isEmpty())
        return true;
    bool kayipsiz = false;
    const QByteArray acik = vn::sys::CodePage1254::fromUnicode(metin, &kayipsiz);
    // Characters the code page lacks would be lost, so the value is refused; MetinSifrelenebilir
    // is called only for the text of the reason.
    if (!kayipsiz) {
        MetinSifrelenebilir(metin, &neden);
        neden = QStringLiteral("Değerde şifrelenemeyen karakter var: ") + neden;
    }
    QByteArray k;
    // anahtar fills neden on each of its failures, so an empty neden afterwards means that k holds
    // a whole key.
    if (neden.isEmpty())
        k = anahtar(&neden);
    if (!neden.isEmpty()) {
        if (hata)
            *hata = neden;
        return false;
    }
    // The nonce takes 24 bytes and the tag 16. A value of 5 bytes makes a box of 45, which is 60
    // base64 characters, or 62 with the mark.
    QByteArray kutu(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + acik.size(), Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(kutu.data());
    randombytes_buf(p, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(p + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(acik.constData()),
                          static_cast<unsigned long long>(acik.size()), p,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    sodium_memzero(k.data(), size_t(k.size()));
    *saklanan = QString::fromLatin1(kIsaret + kutu.toBase64(kBase64));
    return true;
}

TYerelDeger YerelCoz(const QString& saklanan, quint16 eskiAnahtar)
{
    TYerelDeger d;
    if (saklanan.isEmpty())
        return d;
    const QByteArray metin = saklanan.toLatin1();
    if (!metin.startsWith(kIsaret)) {
        d.deger = MetinCoz(saklanan, eskiAnahtar);
        d.eskiBicim = true;
        return d;
    }
    // Set ahead of the checks, so that each early return below reports an unreadable value; only a
    // successful opening clears it.
    d.okunamadi = true;
    const auto cozulen = QByteArray::fromBase64Encoding(metin.mid(kIsaret.size()), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& kutu = cozulen.decoded;
    const int ek = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // A shorter box would give acik a negative size; one of exactly 40 bytes holds an empty text.
    if (!cozulen || kutu.size() < ek)
        return d;
    QString hata;
    QByteArray k = anahtar(&hata);
    if (k.isEmpty())
        return d;
    QByteArray acik(kutu.size() - ek, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(kutu.constData());
    // The tag is checked before anything is decrypted: another key or a single changed byte makes
    // this fail, and no partial text comes out.
    const bool acildi = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(acik.data()), p + crypto_secretbox_NONCEBYTES,
                                                   static_cast<unsigned long long>(kutu.size()) - crypto_secretbox_NONCEBYTES, p,
                                                   reinterpret_cast<const unsigned char*>(k.constData()))
        == 0;
    sodium_memzero(k.data(), size_t(k.size()));
    if (!acildi)
        return d;
    d.okunamadi = false;
    d.deger = vn::sys::CodePage1254::toUnicode(acik);
    return d;
}
