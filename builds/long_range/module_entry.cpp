// The long-range build's part of the shared entry points: its module-wide state, its main exhaust texture
// and its vessel class.
#include "core/common/module_entry.h"
#include "core/crewed/crewed_module_entry.h"
#include "long_range.h"

namespace core::crewedbuild {

CrewedModuleState &moduleWideState() {
    static CrewedModuleState state;
    return state;
}

}  // namespace core::crewedbuild

namespace core::modulebuild {

ModuleEntryState &entryState() { return crewedbuild::moduleWideState(); }

const char mainExhaustTexture[] = "Kestrin\\Aj10exhaust";
const char retroExhaustTexture[] = "Kestrin\\CMexhaust";

VESSEL *createVessel(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<longrange::kestrin>(hVessel, flightModel);
}

void destroyVessel(VESSEL *vessel) { core::destroyVessel<longrange::kestrin>(vessel); }

}  // namespace core::modulebuild
