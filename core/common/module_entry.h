// Shared bodies of the entry points every module exports: the vessel object is allocated without
// throwing (the host gets null when allocation fails) and freed through its own class.
#pragma once

#include <new>

#include "Orbitersdk.h"

namespace core {

template <class V>
VESSEL *createVessel(OBJHANDLE hVessel, int flightModel) noexcept {
    try {
        return new (std::nothrow) V(hVessel, flightModel);
    } catch (...) {
        // Nothing may cross the module boundary.
        return nullptr;
    }
}

template <class V>
void destroyVessel(VESSEL *vessel) noexcept {
    // V is the module's final class; the host only ever hands back what createVessel returned.
    delete static_cast<V *>(vessel);
}

}  // namespace core
