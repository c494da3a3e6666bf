#pragma once

// Creates and removes the core's service objects in one place: the dialect
// layer FonkDB, the general services Fonk, the error window frmError, the
// active-login datasets AktifOturum, the rights store YetkiDeposu, the checks
// KontrolData and the printing service FrmYazdirDizayn. The main window calls
// init() from its creation (after the folder step and DBAyar.ini); tests call it through vn::test::CoreDbTest
// (tests/support/CoreFixture.h).

#include "platform/db/Connection.h"

namespace CoreServices {

// Sets the main connection (may be null until the connection step) and
// creates the services that do not exist yet.
void init(vn::db::Connection* anaBaglanti = nullptr);
// Deletes the services and clears the main connection.
void shutdown();

}  // namespace CoreServices
