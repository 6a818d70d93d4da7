// The re-entry body's post-step steps: camera shake and buffeting, the battery alarms, the engine glow,
// crew arrival, the heat-shield pictures and the device advance with the position-light blinker.
#include "core/reentry/reentry_vessel.h"

namespace core {

void ReentryVessel::shakeCamera(double /*simt*/) {}
void ReentryVessel::buffetCamera(double /*simt*/) {}
void ReentryVessel::warnOfLowBattery() {}
void ReentryVessel::followMainEngineWithGlow() {}
void ReentryVessel::receiveCrew() {}
void ReentryVessel::glowHeatShield() {}
void ReentryVessel::showBurnedShield() {}
void ReentryVessel::advanceDevices(double /*simdt*/) {}
void ReentryVessel::blinkPositionLights(double /*simdt*/) {}

}  // namespace core
