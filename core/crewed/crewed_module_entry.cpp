// Entry points of a crewed spacecraft module and its start-up texture registrations, compiled into each
// crewed build; the build supplies its state, texture and vessel class (core/crewed_module_entry.h).
#include "core/crewed/crewed_module_entry.h"

#include <cstdio>

namespace {

using namespace core::crewedbuild;

// Runs when the module is loaded, before the host hand-off and InitModule.
struct ExhaustTextureRegistration {
    ExhaustTextureRegistration() {
        char mainName[64];
        std::snprintf(mainName, sizeof mainName, "%s", mainExhaustTexture);
        char retroName[] = "Kestrin\\CMexhaust";
        moduleWideState().mainExhaustTex = oapiRegisterExhaustTexture(mainName);
        moduleWideState().retroExhaustTex = oapiRegisterExhaustTexture(retroName);
    }
} exhaustTextureRegistration;

}  // namespace

DLLCLBK void InitModule(HINSTANCE hModule) { moduleWideState().moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE) {}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) { return createVessel(hVessel, flightModel); }

DLLCLBK void ovcExit(VESSEL *vessel) {
    if (vessel != nullptr) destroyVessel(vessel);
}
