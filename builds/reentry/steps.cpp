// The re-entry vehicle's pre-step and post-step: the shared descent steps in this build's order.
#include "reentry.h"

namespace reentry {

void kestrin::clbkPreStep(double simt, double simdt, double mjd) {
    launcher.sendReferenceRocketMessage();
    drainBatteryWhenDue(simt);
    passEntryInterface(simdt);
    updateOxygen();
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
    showFlightGauges();
    warnOfLowOxygen(oxygen.remaining);
    runRetroEngine(simdt);
    recordAltitudeAndKeepRcsOff();
    touchDown();
    if (breakUpWhenOverloaded()) return;  // the vehicle is gone
}

void kestrin::clbkPostStep(double simt, double simdt, double /*mjd*/) {
    launcher.mirrorLauncherThrust();
    // Read once: nothing between the shake and the engine light sets a thruster.
    const double mainLevel = GetThrusterGroupLevel(THGROUP_MAIN);
    shakeCamera(simt, mainLevel);
    buffetCamera(simt);
    warnOfLowBattery();
    crewLights.followMainEngine(mainLevel);
    ReportCrewEntry(crewClient.DetectCrewEntry());
    glowHeatShield();
    showBurnedShield();
    advanceDevices(simdt);
    crewLights.blinkPositionLights(simdt);
}

}  // namespace reentry
