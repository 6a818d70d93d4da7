// The power system's host side: the battery steps due in the post-step, the shadow test that the next
// battery step uses, and the drive that turns the wings toward the Sun while sunlit.
#include "core/common/power_system.h"

#include "core/common/power.h"

namespace core {

namespace {

constexpr double fullBattery = 100.0;  // percent

}  // namespace

void PowerSystem::fillBattery() { s.batteryCharge = fullBattery; }

void PowerSystem::stepBattery() {
    s.batteryCharge = batteryStep(s.batteryCharge, s.internalPower, arrayStateOf(parts.arrayDevice.status),
                                  !s.inPlanetShadow, s.sunTrackOn);
}

void PowerSystem::runDueBatterySteps(double simt) {
    for (int n = takeDueBatterySteps(simt, s.nextBatteryUpdate); n > 0; --n) stepBattery();
}

void PowerSystem::checkPlanetShadow() {
    // The host's bodies stay for the whole run: the Sun is looked up once.
    if (!sunLookedUp) {
        char sunName[] = "Sun";
        sun = oapiGetGbodyByName(sunName);
        sunLookedUp = true;
    }
    OBJHANDLE planet = vessel.GetSurfaceRef();
    if (sun == nullptr || planet == nullptr) {
        s.inPlanetShadow = false;
        return;
    }
    // Both positions from the Sun's, each read once; a body keeps its size, so it is asked once per body.
    VECTOR3 sunPos, planetPos, vesselPos;
    oapiGetGlobalPos(sun, &sunPos);
    oapiGetGlobalPos(planet, &planetPos);
    vessel.GetGlobalPos(vesselPos);
    if (planet != sizedPlanet) {
        planetRadius = oapiGetSize(planet);
        sizedPlanet = planet;
    }
    s.inPlanetShadow = inPlanetShadow(planetPos - sunPos, vesselPos - sunPos, planetRadius, planetDisc);
}

void PowerSystem::trackSun(double simdt) {
    // Only tracking aims the wings at the Sun's direction; otherwise the target does not depend on it.
    double lng = 0.0, lat = 0.0, rad = 0.0;
    if (s.sunTrackOn == 1) oapiGlobalToEqu(vessel.GetHandle(), _V(0, 0, 0), &lng, &lat, &rad);
    solarArrayTarget = arrayTarget(s.sunTrackOn, lng, lat, solarArrayTarget);
    s.solarArrayAngle = driveArray(s.solarArrayAngle, solarArrayTarget, simdt);
    arrayDrive.set(vessel, parts.arrayDriveAnimation, arrayDisplayState(s.solarArrayAngle, oapiGetTimeAcceleration()));
}

void PowerSystem::driveSolarArrays(double simdt) {
    if (!s.inPlanetShadow) trackSun(simdt);
}

PowerScenarioEntries powerScenarioEntries(PowerState &state) {
    return {ScenarioEntry::integer("stonoff", state.sunTrackOn),
            ScenarioEntry::flag("EXTPWRSRC_MODE", state.extPowerSourceMode),
            ScenarioEntry::integer("INTERNAL_POWER", state.internalPower),
            ScenarioEntry::real("batterycharge", state.batteryCharge)};
}

}  // namespace core
