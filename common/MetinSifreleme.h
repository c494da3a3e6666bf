#pragma once

// The system's own reversible scrambler for short texts kept in settings
// (connection user and password, the remembered login, flagged ini values).
// It hides a value from a casual look; it is not encryption.
//
// Both programs link this one copy, so a value scrambled by one is read by
// the other. The key comes from the installation settings (KurulumAyar).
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
// Characters that code page 1254 cannot hold come back as '?'.
QString MetinSifrele(const QString& metin, quint16 anahtar);
QString MetinCoz(const QString& sifreli, quint16 anahtar);
