#pragma once

// The agenda's exchange with a mail calendar. The exchange the agenda had
// with one mail program on Windows has no counterpart here; every mail
// calendar reads and writes calendar files (.ics), so the two directions
// go through such a file:
//
//   TTakvimAktarimSonucu s = AjandayiTakvimDosyasinaVer(depo, yol);   // every event
//   TTakvimAktarimSonucu s = TakvimDosyasindanAjandayaAl(depo, yol);  // adds and updates, deletes nothing
//   SonucGoster(s);   // the summary, or why it failed
//
// The link between an event and its copy is SyncIDField = the file's UID:
// writing gives an event without one a new one (and stores it); reading
// updates the event whose SyncIDField is the UID and adds the others. A
// changed repetition is written as the series' UID with the repetition's
// original start (RECURRENCE-ID), a removed one as an EXDATE of its series,
// and read back the same way. Reading a file is one transaction: it is
// taken whole or not at all. A second reading of the same file changes
// nothing.

#include "common/Sonuc.h"

#include <QString>
#include <QStringList>

class TAjandaDepo;

// Done: an information whose message is the summary the window shows (the
// counts, then the notes); failed: a refusal saying why, counts 0.
struct [[nodiscard]] TTakvimAktarimSonucu : TSonuc {
    bool yazma = false;  // the agenda was written into the file
    QString dosya;
    int yazilan = 0;     // events written
    int eklenen = 0;     // events added
    int guncellenen = 0; // events changed
    int ayni = 0;        // events the agenda already held as they are
    QStringList notlar;  // what had to be adjusted
};

TTakvimAktarimSonucu AjandayiTakvimDosyasinaVer(TAjandaDepo& depo, const QString& yol);
TTakvimAktarimSonucu TakvimDosyasindanAjandayaAl(TAjandaDepo& depo, const QString& yol);
