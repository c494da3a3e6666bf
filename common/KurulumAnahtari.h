#pragma once

// The installation's own key, for the secrets kept only on this machine: the
// server passwords of the settings file VNuvesta.fdb and the remembered login
// of the ini files. It is random, made on first need in an owner-only file of
// the program folder ("VNuvestaAnahtar.key", mode 0600) and read from there
// by both programs, so each reads what the other wrote. Values kept in the
// data database stay with the shared scrambler key (SifrelemeAnahtari): every
// workstation must read those.
//
// The stored form is printable (letters, digits, '-', '_' after a leading
// "~1"): the value's code page 1254 bytes sealed with the key
// (XSalsa20-Poly1305 with a random nonce). A stored value without the mark was
// written before the installation had its key, scrambled with the shared key:
// it is read with that key once, and the caller writes it anew.
//
//   QString saklanan, hata;
//   if (!YerelSifrele(sifre, &saklanan, &hata)) ...
//   const TYerelDeger d = YerelCoz(saklanan, eskiAnahtar);
//   if (d.eskiBicim) ...write d.deger again with YerelSifrele...

#include <QString>
#include <QtGlobal>

namespace KurulumAnahtari {
inline QString DosyaAdi() { return QStringLiteral("VNuvestaAnahtar.key"); }
// The key file of this process's program folder.
QString DosyaYolu();
}  // namespace KurulumAnahtari

// Seals a value kept on this machine; an empty value stays empty. False, with
// the reason in *hata, when the value holds a character code page 1254 lacks
// or the key file can neither be read nor made.
bool YerelSifrele(const QString& metin, QString* saklanan, QString* hata = nullptr);

struct TYerelDeger {
    QString deger;
    bool eskiBicim = false;  // scrambled with the shared key: to be written anew
    bool okunamadi = false;  // sealed with another key, or damaged: reads empty
};
// Reads a stored value; `eskiAnahtar` is the key values were scrambled with
// before the installation had its own.
TYerelDeger YerelCoz(const QString& saklanan, quint16 eskiAnahtar);
