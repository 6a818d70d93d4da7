// The upper stage's part of the shared entry points: where its module-wide state lies, its exhaust texture
// (no retro-rockets) and its vessel class.
#include "core/common/module_entry.h"
#include "stage.h"

namespace core::modulebuild {

ModuleEntryState &entryState() { return upperstage::moduleWideState(); }

const char mainExhaustTexture[] = "Morvel/Mv23exhaust";
const char retroExhaustTexture[] = "";

VESSEL *createVessel(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<upperstage::kestrin>(hVessel, flightModel);
}

void destroyVessel(VESSEL *vessel) { core::destroyVessel<upperstage::kestrin>(vessel); }

}  // namespace core::modulebuild
