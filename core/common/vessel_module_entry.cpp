// Entry points of a Kestrin vessel module and its start-up texture registrations, compiled into each
// such module; the build supplies its state, texture and vessel class (core/common/vessel_module_entry.h).
#include "core/common/vessel_module_entry.h"

#include <cstdio>

namespace {

using namespace core::modulebuild;

// Runs when the module is loaded, before the host hand-off and InitModule.
struct ExhaustTextureRegistration {
    ExhaustTextureRegistration() {
        char mainName[64];
        std::snprintf(mainName, sizeof mainName, "%s", mainExhaustTexture);
        entryState().mainExhaustTex = oapiRegisterExhaustTexture(mainName);
        if (retroExhaustTexture[0] == '\0') return;
        char retroName[64];
        std::snprintf(retroName, sizeof retroName, "%s", retroExhaustTexture);
        entryState().retroExhaustTex = oapiRegisterExhaustTexture(retroName);
    }
} exhaustTextureRegistration;

}  // namespace

DLLCLBK void InitModule(HINSTANCE hModule) { entryState().moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE) {}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) { return createVessel(hVessel, flightModel); }

DLLCLBK void ovcExit(VESSEL *vessel) {
    if (vessel != nullptr) destroyVessel(vessel);
}
