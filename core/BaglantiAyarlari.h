#pragma once

// The connection settings of the three database kinds as plain values, kept
// in the settings file through a reader and a writer (the program's are
// AyarDosyasiOkuyucu() and AyarDosyasiYazici(), core/ui/AyarDosyasiErisimi.h;
// secrets scrambled).
// Each kind has one live instance: its settings window edits it field by
// field, so a value typed and not saved counts until the next Yukle, and
// every other reader (the start-up's connection step, the setup and backup
// windows) reads the instance, never the window.
//
//   MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari(), AyarDosyasiOkuyucu());   // restore
//   const QString metin = MSSQLAyari().OdbcMetni(MSSQLAyari().EdtDataBaseName);
//
// The server kinds' settings and their keys are the ones the control panel
// shares (common/SunucuAyarlari.h). Like the store, a read creates a missing
// key with its default.

#include "common/SunucuAyarlari.h"
#include "platform/db/Connection.h"

#include <QString>

// The terminal settings of a local-engine installation.
struct TTerminalAyarlari {
    bool CBAnaMakineyeBaglan = false;  // work on the main machine's data file
    QString edtDBYoluServer = QStringLiteral("\\\\Local\\Velkora\\Nuvesta");

    static TTerminalAyarlari Yukle(const TTerminalAyarlari& varsayilan, const TAyarOkuyucu& oku);
    bool Kaydet(const TAyarYazici& yaz, QString* hata = nullptr) const;
};

// The live instances.
TMSSQLAyarlari& MSSQLAyari();
TMySQLAyarlari& MySQLAyari();
TTerminalAyarlari& TerminalAyari();
