// The re-entry body's landing steps: the main chute with the drogue cut-away, the retro engine, the
// touchdown on water or land, and the break-up under overload.
#include "core/reentry/reentry_vessel.h"

namespace core {

void ReentryVessel::openMainChute() {}
void ReentryVessel::runRetroEngine(double /*simdt*/) {}
void ReentryVessel::touchDown() {}
bool ReentryVessel::breakUpWhenOverloaded() { return false; }

}  // namespace core
