// Entry points of the long-range spacecraft module, its start-up texture registrations and its
// module-wide state.
#include "core/module_entry.h"
#include "long_range.h"

namespace longrange {

core::CrewedModuleState &moduleWideState() {
    static core::CrewedModuleState state;
    return state;
}

namespace {

// Runs when the module is loaded, before the host hand-off and InitModule.
struct ExhaustTextureRegistration {
    ExhaustTextureRegistration() {
        char mainName[] = "Kestrin\\Aj10exhaust";
        char retroName[] = "Kestrin\\CMexhaust";
        moduleWideState().mainExhaustTex = oapiRegisterExhaustTexture(mainName);
        moduleWideState().retroExhaustTex = oapiRegisterExhaustTexture(retroName);
    }
} exhaustTextureRegistration;

}  // namespace

}  // namespace longrange

DLLCLBK void InitModule(HINSTANCE hModule) { longrange::moduleWideState().moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE) {}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<longrange::kestrin>(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL *vessel) {
    if (vessel != nullptr) core::destroyVessel<longrange::kestrin>(vessel);
}
