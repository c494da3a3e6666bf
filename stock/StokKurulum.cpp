#include "stock/StokKurulum.h"

void StokKur()
{
    // Each window registers its command here when it is built.
}
