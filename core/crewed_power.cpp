// Power of the crewed spacecraft in the host: the battery steps due in the post-step, the shadow test that
// the next battery step uses, and the drive that turns the wings toward the Sun while sunlit.
#include "core/crewed_vessel.h"
#include "core/power.h"

namespace core {

void CrewedVessel::UpdateBatteryCharge() {
    module.batteryCharge = batteryStep(module.batteryCharge, module.internalPower,
                                       arrayStateOf(devices.solarPanelA1.status), !module.inPlanetShadow,
                                       module.sunTrackOn);
}

void CrewedVessel::runDueBatterySteps(double simt) {
    for (int n = takeDueBatterySteps(simt, module.nextBatteryUpdate); n > 0; --n) UpdateBatteryCharge();
}

// Without the planet or the Sun there is no shadow to be in.
void CrewedVessel::checkPlanetShadow() {
    char sunName[] = "Sun";
    OBJHANDLE sun = oapiGetGbodyByName(sunName);
    OBJHANDLE planet = GetSurfaceRef();
    if (sun == nullptr || planet == nullptr) {
        module.inPlanetShadow = false;
        return;
    }
    VECTOR3 planetFromSun, vesselFromSun;
    oapiGetRelativePos(planet, sun, &planetFromSun);
    oapiGetRelativePos(GetHandle(), sun, &vesselFromSun);
    module.inPlanetShadow = inPlanetShadow(planetFromSun, vesselFromSun, oapiGetSize(planet));
}

void CrewedVessel::TrackSunWithArrays(double simdt) {
    double lng = 0.0, lat = 0.0, rad = 0.0;
    oapiGlobalToEqu(GetHandle(), _V(0, 0, 0), &lng, &lat, &rad);
    solarArrayTarget = arrayTarget(module.sunTrackOn, lng, lat, solarArrayTarget);
    module.solarArrayAngle = driveArray(module.solarArrayAngle, solarArrayTarget, simdt);
    SetAnimation(gauges.arrayDriveAnim, arrayDisplayState(module.solarArrayAngle, oapiGetTimeAcceleration()));
}

// In shadow the drive stands still: target, angle and animation wait for the Sun.
void CrewedVessel::driveSolarArrays(double simdt) {
    if (!module.inPlanetShadow) TrackSunWithArrays(simdt);
}

}  // namespace core
