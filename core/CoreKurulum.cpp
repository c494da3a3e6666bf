#include "core/CoreKurulum.h"

void CoreKur()
{
    // Each window registers its command here when it is built.
}
