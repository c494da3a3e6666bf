#include "cashbank/KasaBankaKurulum.h"

void KasaBankaKur()
{
    // Each window registers its command here when it is built.
}
