#pragma once

// The module rights of the active user: a module key (its name begins with
// "ScrMDL") holding "KAPALI" closes the module. The menu hides a closed
// module's entries; every way into a module (menu commands, entry methods,
// shortcuts) asks here before it opens anything:
//
//   if (!fnkModulAcik(QStringLiteral("ScrMDLFatura")))
//       return;   // the user has been told "Bu Bölüme girmeye yetkiniz Yok!"
//
// Read through the rights store (core/Yetki.h) for the active user
// (AktifOturum->AdoAktifUser), company 0, default "ACIK", not scrambled. A
// right that cannot be read (no active user, no connection) closes the
// module. "ScrMDLAyarlar" is not read for a main account (AnaHesap): a main
// account always keeps the settings. An empty key is always open.

#include <QString>

// The refusal every closed module shows.
QString YetkiYokMesaji();

// True when the module is open for the active user; a closed module shows
// YetkiYokMesaji() unless mesajGoster is false.
bool fnkModulAcik(const QString& AyarKodu, bool mesajGoster = true);
