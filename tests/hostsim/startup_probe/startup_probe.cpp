// A probe module whose start-up registers an exhaust texture in a static initialiser, built twice: with the
// start-up glue linked last, as every module is, and with it linked first, so the hand-over runs too early.
#include "Orbitersdk.h"

namespace {

struct TextureRegistration {
    TextureRegistration() {
        char name[] = "Probe\\exhaust";
        oapiRegisterExhaustTexture(name);
    }
} textureRegistration;

class Probe final : public VESSEL2 {
public:
    using VESSEL2::VESSEL2;
};

}  // namespace

DLLCLBK void InitModule(HINSTANCE) {}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) { return new Probe(hVessel, flightModel); }

// The interface has no virtual destructor: the object is deleted as what was made.
DLLCLBK void ovcExit(VESSEL *vessel) { delete static_cast<Probe *>(vessel); }
