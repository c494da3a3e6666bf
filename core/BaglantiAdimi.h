#pragma once

// The connection step of the start-up as rules without windows: from the
// kind's settings to what the program connects with. The main window opens
// the connection, shows the messages and offers the settings windows.
//
//   const TBaglantiPlani p = AccessBaglantiPlani(TerminalAyari(), Klasor().VeriDosyaYolu);
//   if (!p.uyari.isEmpty()) Dialogs::message(p.uyari);
//   if (p.tamam) Connection::open(p.params, &hata); else Dialogs::message(p.hata);

#include "core/BaglantiAyarlari.h"
#include "platform/db/Connection.h"

#include <QString>

struct TBaglantiPlani {
    bool tamam = false;               // params can be opened
    vn::db::ConnectionParams params;
    QString metin;                    // BaglantiMetni: the connection without its password
    QString hata;                     // why there is nothing to open
    QString uyari;                    // a message to show before connecting
    QString veriDosyaYolu;            // local engine: the data file chosen
};

// Local engine: a terminal works on the main machine's file when that file
// exists ("AĞ yolu bulunamadı..." and the own file otherwise). A missing
// data file is refused: the engine would make an empty one.
TBaglantiPlani AccessBaglantiPlani(const TTerminalAyarlari& terminal, const QString& veriDosyaYolu);
// SQL Server: the database of the settings ("master" when none).
TBaglantiPlani MSSQLBaglantiPlani(const TMSSQLAyarlari& ayar);
TBaglantiPlani MySQLBaglantiPlani(const TMySQLAyarlari& ayar);

// The local data file exists but the engine cannot open it (damaged, not a
// database): the message names the file and the newest daily copy to
// restore from (empty: none in the backup folder; no folder: the file is
// another machine's, whose copies are not here). `hata` is the engine's own
// text.
QString BozukVeriDosyasiMesaji(const QString& veriDosyasi, const QString& enYeniYedek, const QString& yedekKlasoru,
                               const QString& hata);

// The line MMLog keeps for every message of the connection.
QString BaglantiLogSatiri(const QString& mesaj);

// MySQL: the server answers with these parameters but has no database of
// their name (the setup window can make it). False when the server does not
// answer or the database exists.
bool MySQLVeriTabaniEksik(const vn::db::ConnectionParams& p);
