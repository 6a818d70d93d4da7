// What each crewed spacecraft build defines for the entry points it shares with the others
// (core/crewed_module_entry.cpp, compiled into every crewed module): its module-wide state, the main
// engine's exhaust texture registered at load, and the making and freeing of its vessel class.
#pragma once

#include "Orbitersdk.h"
#include "core/crewed/crewed_module_state.h"

namespace core::crewedbuild {

CrewedModuleState &moduleWideState();
extern const char mainExhaustTexture[];
VESSEL *createVessel(OBJHANDLE hVessel, int flightModel);
void destroyVessel(VESSEL *vessel);

}  // namespace core::crewedbuild
