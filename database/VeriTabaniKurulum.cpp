#include "database/VeriTabaniKurulum.h"

void VeriTabaniKur()
{
    // Each window registers its command here when it is built.
}
