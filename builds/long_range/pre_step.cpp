// The long-range spacecraft's pre-step: the shared steps in this build's order. The steps before the clock
// advances see the previous step's mission time; those after it see the new one.
#include "long_range.h"

namespace longrange {

void kestrin::clbkPreStep(double /*simt*/, double simdt, double /*mjd*/) {
    launcher.sendReferenceRocketMessage();
    pointAtEarth();
    playLowPropellantSound();
    warnOfLowBattery();
    replaceOnFlatBattery([this] { return oapiIsVessel(module.stageVessel); });
    RetractArraysWithoutOxygen();
    corridorLamps.update();
    const double altitude = flightGauges.update();
    clock.advance(simdt);
    flightGauges.showAngleOfAttack();
    power.driveSolarArrays(simdt);
    updateOxygen(altitude);
    updateCabinPressure(simdt);
}

}  // namespace longrange
