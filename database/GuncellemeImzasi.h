#pragma once

// No downloaded program runs unchecked: the updater's file must carry a
// detached Ed25519 signature (its address + ".sig", fetched beside it) made
// with the maker's key whose public half the installation names
// (KurulumAyar::guncellemeGenelAnahtari). Without a key nothing is trusted.
//
// Key: the 32 bytes as base64 or hex text. Signature file: the 64 bytes
// raw, or as base64 or hex text.

#include "common/Sonuc.h"

#include <QByteArray>
#include <QString>

namespace GuncellemeImzasi {

// The public key from its text; empty when it is not 32 bytes of base64 or hex.
QByteArray AnahtarCoz(const QString& metin);
// The signature from the file's bytes; empty when it is not 64 bytes.
QByteArray ImzaCoz(const QByteArray& icerik);

// Done when the file's signature checks with the key. Otherwise an error
// (titled "Güncelleme") saying why in Turkish: no key, an unreadable key,
// file or signature, or a signature that does not match.
TSonuc Dogrula(const QString& dosya, const QString& imzaDosyasi, const QString& anahtarMetni);

}  // namespace GuncellemeImzasi
