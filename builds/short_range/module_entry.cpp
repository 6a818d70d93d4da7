// Entry points of the short-range spacecraft module, its start-up texture registrations and its
// module-wide state.
#include "core/module_entry.h"
#include "short_range.h"

namespace shortrange {

core::CrewedModuleState &moduleWideState() {
    static core::CrewedModuleState state;
    return state;
}

namespace {

// Runs when the module is loaded, before the host hand-off and InitModule.
struct ExhaustTextureRegistration {
    ExhaustTextureRegistration() {
        char mainName[] = "Kestrin\\UDMHexhaust";
        char retroName[] = "Kestrin\\CMexhaust";
        moduleWideState().mainExhaustTex = oapiRegisterExhaustTexture(mainName);
        moduleWideState().retroExhaustTex = oapiRegisterExhaustTexture(retroName);
    }
} exhaustTextureRegistration;

}  // namespace

}  // namespace shortrange

DLLCLBK void InitModule(HINSTANCE hModule) { shortrange::moduleWideState().moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE) {}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<shortrange::kestrin>(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL *vessel) {
    if (vessel != nullptr) core::destroyVessel<shortrange::kestrin>(vessel);
}
