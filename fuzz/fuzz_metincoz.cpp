// Unscrambling arbitrary text (a settings file or ini value edited by hand,
// or simply corrupted) must never crash and must behave consistently.
#include "common/MetinSifreleme.h"

#include "platform/sys/CodePage1254.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto anahtar = static_cast<quint16>(data[0] | (data[1] << 8));
    const QByteArray metin(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    // Byte form: three bytes per four characters; a lone last character gives none.
    const QByteArray baytlar = MetinCozBayt(metin, anahtar);
    const qsizetype kalan = metin.size() % 4;
    if (baytlar.size() != metin.size() / 4 * 3 + (kalan > 0 ? kalan - 1 : 0))
        abort();
    // Whatever came out scrambles back to text that unscrambles to it again.
    if (MetinCozBayt(MetinSifreleBayt(baytlar, anahtar), anahtar) != baytlar)
        abort();

    // Text form on the same input read as UTF-8.
    const QString yazi = QString::fromUtf8(metin);
    const QString cozulen = MetinCoz(yazi, anahtar);
    // Every unscrambled text that code page 1254 holds survives a round trip.
    bool kayipsiz = false;
    vn::sys::CodePage1254::fromUnicode(cozulen, &kayipsiz);
    if (kayipsiz && MetinCoz(MetinSifrele(cozulen, anahtar), anahtar) != cozulen)
        abort();
    return 0;
}
