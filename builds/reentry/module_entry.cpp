// The re-entry vehicle's part of the shared entry points: its module-wide state, its main exhaust texture
// and its vessel class.
#include "core/common/module_entry.h"
#include "reentry.h"

namespace reentry {

core::ReentryModuleState &moduleWideState() {
    static core::ReentryModuleState state;
    return state;
}

}  // namespace reentry

namespace core::modulebuild {

ModuleEntryState &entryState() { return reentry::moduleWideState(); }

const char mainExhaustTexture[] = "Kestrin\\Aj10exhaust";
const char retroExhaustTexture[] = "Kestrin\\CMexhaust";

VESSEL *createVessel(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<reentry::kestrin>(hVessel, flightModel);
}

void destroyVessel(VESSEL *vessel) { core::destroyVessel<reentry::kestrin>(vessel); }

}  // namespace core::modulebuild
