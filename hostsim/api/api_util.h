// Shared by the VESSEL method implementations: the calling vessel's host record.
#pragma once

#include "world/world.h"

namespace hostsim {

// The live record of the vessel a VESSEL method was called on; null (and misuse recorded) when stale.
inline Vessel *self(OBJHANDLE h, const char *caller) {
    World *w = World::current();
    return w != nullptr ? w->vessel(h, caller) : nullptr;
}

}  // namespace hostsim
