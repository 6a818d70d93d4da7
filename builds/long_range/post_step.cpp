// The long-range spacecraft's post-step: the shared steps in this build's order; the launcher mirror and the
// cockpit clock run here.
#include "long_range.h"

namespace longrange {

void kestrin::clbkPostStep(double simt, double simdt, double mjd) {
    // Read once: the launcher mirror drives the hover group only, and nothing else here sets a thruster.
    const double mainLevel = GetThrusterGroupLevel(THGROUP_MAIN);
    shakeCamera(simt, mainLevel);
    launcher.mirrorLauncherThrust();
    SuitUpCrew();
    crewLights.followMainEngine(mainLevel);
    power.runDueBatterySteps(simt);
    power.checkPlanetShadow();
    ReportCrewEntry(crewClient.DetectCrewEntry());
    clockDisplay.draw(mjd);
    advanceDevices();
    crewLights.blinkPositionLights(simdt);
    warnOfMissingCrewAddon();
}

}  // namespace longrange
