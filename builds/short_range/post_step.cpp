// The short-range spacecraft's post-step: the shared steps in this build's order. The launcher mirror and
// the cockpit clock run in the pre-step; the crew's arrival is detected before the shadow test and
// reported after it.
#include "short_range.h"

namespace shortrange {

void kestrin::clbkPostStep(double simt, double simdt, double /*mjd*/) {
    // Read once: nothing between sets a thruster.
    const double mainLevel = GetThrusterGroupLevel(THGROUP_MAIN);
    shakeCamera(simt, mainLevel);
    SuitUpCrew();
    crewLights.followMainEngine(mainLevel);
    power.runDueBatterySteps(simt);
    const int entry = crewClient.DetectCrewEntry();
    power.checkPlanetShadow();
    ReportCrewEntry(entry);
    advanceDevices();
    crewLights.blinkPositionLights(simdt);
    warnOfMissingCrewAddon();
}

}  // namespace shortrange
