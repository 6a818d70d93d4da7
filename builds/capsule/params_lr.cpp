// Parameters of the long-range capsule.
#include "capsule.h"

namespace capsule {

const CapsuleParams buildParams = {
    .body = capsuleBuild({
        .handoverFile = "KestrinLRjett.cfg",
        // The date strip first, then the mission clock's.
        .clockDigitBitmap1 = 170,
        .clockDigitBitmap2 = 171,
        .dateStripFirst = true,
        .clockLayout = &core::daysClockLayout,
        .animationDifferences = {},
        .burnedShieldFloor = 17900.0,
        .needleScales = {.mach = 0.0333, .dynPressure1 = 5.185185185185e-06, .dynPressure2 = 3.33333e-06},
        .needlesInCockpitOnly = true,
    }),
    .drogueButtonSounds = {clients::SOUND_PARACHUTE, clients::SOUND_STALL_HORN},
    .scenarioOrder = {.oxygenTimerBeforeClock = true, .positionLightAfterCabinHatch = true},
};

}  // namespace capsule
