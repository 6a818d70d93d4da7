// Parameters of the short-range capsule.
#include "capsule.h"
#include "core/reentry/reentry_body_animations.h"

namespace capsule {

namespace {

using G = core::ReentryGauges;
using core::reentrybody::gaugeStretch;
using core::reentrybody::hull;

// Two gauge bars scale about points a little higher than the re-entry vehicle's.
const core::ReentryComponentDifference animationDifferences[] = {
    {0, core::scale(core::ReentryAnimationTarget::of(&G::machGauge), 0, 1, hull, {70}, {{0, 2.14391, 0}},
                    gaugeStretch)},
    {0, core::scale(core::ReentryAnimationTarget::of(&G::fixedGauge4), 0, 1, hull, {63}, {{0, 2.14392, 0}},
                    gaugeStretch)},
};

}  // namespace

const CapsuleParams buildParams = {
    .body = capsuleBuild({
        .handoverFile = "KestrinSRjett.cfg",
        // The mission clock's strip first, then the date strip.
        .clockDigitBitmap1 = 169,
        .clockDigitBitmap2 = 170,
        .dateStripFirst = false,
        .clockLayout = &core::hoursClockLayout,
        .animationDifferences = animationDifferences,
        // Seen from outside the burned shield goes on anywhere below 18 km down to the last metres.
        .burnedShieldFloor = 21.0,
        .needleScales = {.mach = 0.0333333, .dynPressure1 = 5.185185185185e-06, .dynPressure2 = 3.33e-06},
        .needlesInCockpitOnly = false,
    }),
    .drogueButtonSounds = {clients::SOUND_STALL_HORN, clients::SOUND_PARACHUTE},
    .scenarioOrder = {.oxygenTimerBeforeClock = false, .positionLightAfterCabinHatch = false},
};

}  // namespace capsule
