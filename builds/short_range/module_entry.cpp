// The short-range build's part of the shared entry points: its module-wide state, its main exhaust texture
// and its vessel class.
#include "core/common/module_entry.h"
#include "core/crewed/crewed_module_entry.h"
#include "short_range.h"

namespace core::crewedbuild {

CrewedModuleState &moduleWideState() {
    static CrewedModuleState state;
    return state;
}

}  // namespace core::crewedbuild

namespace core::modulebuild {

ModuleEntryState &entryState() { return crewedbuild::moduleWideState(); }

const char mainExhaustTexture[] = "Kestrin\\UDMHexhaust";
const char retroExhaustTexture[] = "Kestrin\\CMexhaust";

VESSEL *createVessel(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<shortrange::kestrin>(hVessel, flightModel);
}

void destroyVessel(VESSEL *vessel) { core::destroyVessel<shortrange::kestrin>(vessel); }

}  // namespace core::modulebuild
