// The capsules' part of the shared entry points: the module-wide state, the main exhaust texture and the
// vessel class, the same in both capsule modules.
#include "capsule.h"
#include "core/common/module_entry.h"

namespace capsule {

core::ReentryModuleState &moduleWideState() {
    static core::ReentryModuleState state;
    return state;
}

}  // namespace capsule

namespace core::modulebuild {

ModuleEntryState &entryState() { return capsule::moduleWideState(); }

const char mainExhaustTexture[] = "Kestrin\\Aj10exhaust";
const char retroExhaustTexture[] = "Kestrin\\CMexhaust";

VESSEL *createVessel(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<capsule::kestrin>(hVessel, flightModel);
}

void destroyVessel(VESSEL *vessel) { core::destroyVessel<capsule::kestrin>(vessel); }

}  // namespace core::modulebuild
