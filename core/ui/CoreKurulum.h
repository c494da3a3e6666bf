#pragma once

// Start-up of the core's own windows (settings, categories, printing): registers their menu commands
// (core/MenuKomutlari.h) and the services other subsystems call
// (core/Servisler.h). The shell calls it once before the login; tests that
// need a registration call it themselves. Calling it again changes nothing.
void CoreKur();
