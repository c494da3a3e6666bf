#pragma once

// The system's own reversible scrambler for short texts kept in settings
// (connection user and password, the remembered login, flagged ini values).
// It hides a value from a casual look; it is not encryption.
//
// Both programs link this one copy, so a value scrambled by one is read by
// the other. The key comes from the installation settings (KurulumAyar). The
// secrets kept only on this machine (settings file, ini files) are sealed with
// the installation's own key instead (common/KurulumAnahtari.h).
//
// A keyed byte stream is followed by a 6-bit encoding into 64 characters
// that are safe in ini files, SQL literals and file names: letters, digits,
// '-' and '_'. Three bytes become four characters; a last group of one or
// two bytes becomes two or three.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Byte forms: any byte string in, printable ASCII out, and back.
QByteArray MetinSifreleBayt(const QByteArray& metin, quint16 anahtar);
// Never fails: characters outside the alphabet count as its first entry, and
// a last group of a single character (which scrambling never produces) is
// dropped.
QByteArray MetinCozBayt(const QByteArray& sifreli, quint16 anahtar);

// Text forms: the text is scrambled as its code page 1254 bytes (one byte per
// Turkish letter), the form in which both programs store scrambled values.
// A text with a character that code page 1254 cannot hold is not scrambled:
// the result is empty and *tamam false (a '?' in its place would make a
// stored password that never matches again). Check typed values with
// MetinSifrelenebilir / SifreKarakterHataMesaji before storing them.
QString MetinSifrele(const QString& metin, quint16 anahtar, bool* tamam = nullptr);
QString MetinCoz(const QString& sifreli, quint16 anahtar);

// True when MetinSifrele keeps every character of the text. Otherwise
// *kullanilamayanlar lists the characters it cannot keep, each once, blank
// separated; invisible ones as their code ("U+200B").
bool MetinSifrelenebilir(const QString& metin, QString* kullanilamayanlar = nullptr);
// The message for the windows where a password is typed:
// "Şifrede kullanılamayan karakter var: ✓"; empty when the text is fine.
QString SifreKarakterHataMesaji(const QString& sifre);
