// What each module build defines for the entry points that every Kestrin vessel module shares
// (core/common/vessel_module_entry.cpp, compiled into each such module): where its module-wide state
// keeps the instance and the start-up textures, the exhaust textures registered at load,
// and the making and freeing of its vessel class.
#pragma once

#include "Orbitersdk.h"

namespace core {

// Set at module load: the instance InitModule gets, and the two textures registered before it.
struct ModuleEntryState {
    HINSTANCE moduleInstance = nullptr;
    SURFHANDLE mainExhaustTex = nullptr;
    SURFHANDLE retroExhaustTex = nullptr;
};

}  // namespace core

namespace core::modulebuild {

ModuleEntryState &entryState();
extern const char mainExhaustTexture[];
// Empty for a build without retro-rockets' texture: nothing is registered for it.
extern const char retroExhaustTexture[];
VESSEL *createVessel(OBJHANDLE hVessel, int flightModel);
void destroyVessel(VESSEL *vessel);

}  // namespace core::modulebuild
