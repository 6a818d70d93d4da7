// The long-range capsule's pre-step and post-step: the shared descent steps in this build's order. Its
// devices move first in the pre-step, and its air-data needles follow the flight with the other gauges,
// seen from the cockpit.
#include "capsule.h"

namespace capsule {

void kestrin::clbkPreStep(double /*simt*/, double simdt, double mjd) {
    advanceDevices(simdt);
    crewLights.blinkPositionLights(simdt);
    passEntryInterface(simdt);
    playFuelSound();
    drawCockpitClock(mjd);
    updateCorridorLamps();
    readDynamicPressureAndFuel();
    warnOfDynamicPressure();
    cautionRetroRockets();
    remindOfDrogues();
    showDockAndFuelGauges();
    openMainChute();
    advanceClocks(simdt);
    advanceCapsuleOxygen(simdt);
    showFlightGauges();
    runRetroEngine(simdt);
    recordAltitudeAndKeepRcsOff();
    warnOfLowOxygen(capsuleOxygen.remaining);
    touchDown();
    if (breakUpWhenOverloaded()) return;  // the capsule is gone
}

void kestrin::clbkPostStep(double simt, double /*simdt*/, double /*mjd*/) {
    shakeCamera(simt, GetThrusterGroupLevel(THGROUP_MAIN));
    buffetCamera(simt);
    warnOfLowBattery();
    drainBatteryWhenDue(simt);
    glowHeatShield();
    showBurnedShield();
}

}  // namespace capsule
