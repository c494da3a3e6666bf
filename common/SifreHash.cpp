#include "common/SifreHash.h"

#include <QByteArray>

#include <sodium.h>

namespace {

bool sodiumHazir()
{
    // Safe to call again and from several threads.
    return sodium_init() >= 0;
}

}  // namespace

QString SifreHashle(const QString& sifre)
{
    if (!sodiumHazir())
        return {};
    QByteArray bayt = sifre.toUtf8();
    char ozet[crypto_pwhash_STRBYTES];
    const int r = crypto_pwhash_str(ozet, bayt.constData(), static_cast<unsigned long long>(bayt.size()),
                                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(bayt.data(), static_cast<size_t>(bayt.size()));
    if (r != 0)
        return {};
    return QString::fromLatin1(ozet);
}

bool SifreHashMi(const QString& saklanan)
{
    return saklanan.startsWith(QLatin1String("$argon2id$")) || saklanan.startsWith(QLatin1String("$argon2i$"));
}

bool SifreDogrula(const QString& saklanan, const QString& girilen)
{
    if (!SifreHashMi(saklanan) || saklanan.size() >= qsizetype(crypto_pwhash_STRBYTES) || !sodiumHazir())
        return false;
    const QByteArray ozet = saklanan.toLatin1();
    QByteArray bayt = girilen.toUtf8();
    const bool dogru = crypto_pwhash_str_verify(ozet.constData(), bayt.constData(),
                                                static_cast<unsigned long long>(bayt.size())) == 0;
    sodium_memzero(bayt.data(), static_cast<size_t>(bayt.size()));
    return dogru;
}

QString SifreSahteHash()
{
    // A hash of a random text nobody kept, made with SifreHashle's limits
    // (about 64 MiB, two passes): checking it costs what checking a user's does.
    return QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$PWa6iNXRy9/QclcJnUjB/g$+DMtLvtICv1o3vvc4p4Qc7gH4xEOGQlg6sxxKN8K7fI");
}

void SifreSahteDogrula(const QString& girilen)
{
    SifreDogrula(SifreSahteHash(), girilen);
}
