#include "accounts/CariKurulum.h"

void CariKur()
{
    // Each window registers its command here when it is built.
}
