#pragma once

// Shows a rule's or a data service's result (common/Sonuc.h) the way the
// program's messages read: a database failure in the error window (the
// message, then the statement, which also goes to the hidden detail memo),
// a refusal or an error in a message box of its kind, an information after
// success in an information box; a result without a message shows nothing.
// Returns whether the result is a success,
// so a handler reads:
//
//   if (!SonucGoster(FonkDB->fnkAdoAktif(*AdoListe)))
//       return;

#include "common/Sonuc.h"

bool SonucGoster(const TSonuc& s);
