#include "documents/BelgeKurulum.h"

void BelgeKur()
{
    // Each window registers its command here when it is built.
}
