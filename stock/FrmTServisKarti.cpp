/*
 * Defines the window's global pointer, which is null at program start.
 */
#include "stock/FrmTServisKarti.h"

TFrmTServisKarti* FrmTServisKarti = nullptr;
