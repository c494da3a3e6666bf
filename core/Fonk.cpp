/*
 * Defines the shared Fonk pointer, null until an instance is assigned.
 */
#include "core/Fonk.h"

TFonk* Fonk = nullptr;
