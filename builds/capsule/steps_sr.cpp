// The short-range capsule's pre-step and post-step: the shared descent steps in this build's order. Its
// air-data needles follow the flight after the state update, seen from anywhere, and its devices move last.
#include "capsule.h"

namespace capsule {

void kestrin::clbkPreStep(double /*simt*/, double simdt, double mjd) {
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
    showAoaDial();
    runRetroEngine(simdt);
    recordAltitudeAndKeepRcsOff();
    warnOfLowOxygen(capsuleOxygen.remaining);
    touchDown();
    if (breakUpWhenOverloaded()) return;  // the capsule is gone
}

void kestrin::clbkPostStep(double simt, double simdt, double /*mjd*/) {
    shakeCamera(simt, GetThrusterGroupLevel(THGROUP_MAIN));
    buffetCamera(simt);
    showFreshAirDataNeedles();
    warnOfLowBattery();
    drainBatteryWhenDue(simt);
    glowHeatShield();
    showBurnedShield();
    advanceDevices(simdt);
    crewLights.blinkPositionLights(simdt);
}

}  // namespace capsule
