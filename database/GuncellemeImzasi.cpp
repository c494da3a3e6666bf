/*
 * Checks a file against a detached Ed25519 signature with libsodium and answers with a TSonuc that
 * carries the reason of a refusal. Dogrula decodes the key, starts the library, decodes the
 * signature file and then verifies the whole file; the first step that fails ends the check. Both
 * decoders share one reader for hex and base64 text and return an empty array for input they
 * cannot use, which Dogrula tests for.
 */
#include "database/GuncellemeImzasi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

namespace GuncellemeImzasi {

namespace {

// Bytes from base64 or hex text of the expected length; empty otherwise.
QByteArray metindenBaytlar(const QByteArray& metin, int uzunluk)
{
    const QByteArray t = metin.trimmed();
    static const QRegularExpression onaltilik(QStringLiteral("^[0-9A-Fa-f]+$"));
    // The length tells the forms apart: 32 bytes are 64 hex digits but 44 base64 characters.
    if (t.size() == uzunluk * 2 && onaltilik.match(QString::fromLatin1(t)).hasMatch())
        return QByteArray::fromHex(t);
    // Without the abort flag Qt skips foreign characters and decodes the rest.
    const auto b = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
    if (b && b.decoded.size() == uzunluk)
        return b.decoded;
    return {};
}

TSonuc reddet(const QString& metin)
{
    return TSonuc::Hatali(metin, QStringLiteral("Güncelleme"));
}

}  // namespace

QByteArray AnahtarCoz(const QString& metin)
{
    return metindenBaytlar(metin.toLatin1(), crypto_sign_PUBLICKEYBYTES);
}

QByteArray ImzaCoz(const QByteArray& icerik)
{
    // Raw bytes are taken untrimmed, since a signature may end in a byte that looks like a blank.
    if (icerik.size() == crypto_sign_BYTES)
        return icerik;
    return metindenBaytlar(icerik, crypto_sign_BYTES);
}

TSonuc Dogrula(const QString& dosya, const QString& imzaDosyasi, const QString& anahtarMetni)
{
    const QString son = QStringLiteral(" Güncelleme programı başlatılmadı.");
    if (anahtarMetni.trimmed().isEmpty())
        return reddet(QStringLiteral("Güncelleme imzasını denetleyecek anahtar kurulum ayarlarında yok "
                                           "(GuncellemeGenelAnahtari).") + son);
    const QByteArray anahtar = AnahtarCoz(anahtarMetni);
    if (anahtar.isEmpty())
        return reddet(QStringLiteral("Kurulum ayarlarındaki güncelleme imzası anahtarı geçersiz.") + son);
    // sodium_init gives 1 when it ran before, so only a negative value is a failure.
    if (sodium_init() < 0)
        return reddet(QStringLiteral("İmza denetimi başlatılamadı.") + son);

    QFile s(imzaDosyasi);
    if (!s.open(QIODevice::ReadOnly))
        return reddet(QStringLiteral("Güncelleme programının imzası bulunamadı.") + son);
    // The longest text form has 128 characters, so a bounded read suffices.
    const QByteArray imza = ImzaCoz(s.read(4096));
    if (imza.isEmpty())
        return reddet(QStringLiteral("Güncelleme programının imzası okunamadı.") + son);

    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return reddet(QStringLiteral("Güncelleme programı bulunamadı: %1.").arg(QDir::toNativeSeparators(dosya)) + son);
    const QByteArray icerik = f.readAll();
    const int sonuc = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(imza.constData()),
                                                  reinterpret_cast<const unsigned char*>(icerik.constData()),
                                                  static_cast<unsigned long long>(icerik.size()),
                                                  reinterpret_cast<const unsigned char*>(anahtar.constData()));
    if (sonuc != 0)
        return reddet(QStringLiteral("Güncelleme programının imzası tutmuyor; dosya değiştirilmiş olabilir.") + son);
    return TSonuc::Basarili();
}

}  // namespace GuncellemeImzasi
