#pragma once

// Login passwords as Kullanici.Sifre keeps them: a salted, slow Argon2id hash
// string ("$argon2id$v=19$m=...,t=...,p=1$salt$hash", at most 127
// characters), never the password itself. The login, the users window and
// the control panel's administrator-password reset all go through here, so
// every program writes and checks the same form.
//
// The password is hashed as its UTF-8 bytes, so Turkish letters count as
// typed.

#include <QString>

// A new hash of the password, with a fresh random salt and the interactive
// limits (about 64 MiB and a fraction of a second). Empty when the hash
// could not be made (for example out of memory); callers must then store
// nothing.
QString SifreHashle(const QString& sifre);

// True when the stored value is an Argon2 hash string and the password
// matches it. A stored value that is not a hash (empty, a placeholder, a
// password kept in the clear by an older program) never matches: such an
// account logs in only after an administrator sets its password again.
bool SifreDogrula(const QString& saklanan, const QString& girilen);

// True when the stored value has the form of an Argon2 hash string.
bool SifreHashMi(const QString& saklanan);

// Spends the time of one SifreDogrula against a stored hash, for a login
// whose name has no row to check: known and unknown names then take the same
// time. The dummy hash has the limits SifreHashle uses; nothing matches.
void SifreSahteDogrula(const QString& girilen);
// That dummy hash.
QString SifreSahteHash();
