// The short-range spacecraft's pre-step: the shared steps in this build's order, with the cockpit clock
// and the launcher mirror moved here from the post-step, and three steps of its own: the reminder to
// deploy the solar arrays, attitude control kept off low in the atmosphere, and the navigation-mode lamps.
#include "core/common/power.h"
#include "core/crewed/cockpit_controls.h"
#include "short_range.h"

namespace shortrange {

namespace {

constexpr double reminderFrom = 1800.0;  // s of mission time
constexpr double reminderSoundUntil = 1801.0;
constexpr double reminderAbove = 1000.0;      // m of altitude
constexpr double attitudeControlFloor = 30000.0;  // m of altitude
constexpr int reminderSoundSlot = 30;

}  // namespace

void kestrin::clbkPreStep(double /*simt*/, double simdt, double mjd) {
    launcher.sendReferenceRocketMessage(&rocketMessageValue, &rocketMessageFlag);
    pointAtEarth();
    playLowPropellantSound();
    warnOfLowBattery();
    remindToDeploySolarArrays();
    replaceOnFlatBattery([] { return false; });  // there is no upper stage in this build
    RetractArraysWithoutOxygen();
    clockDisplay.draw(mjd);
    corridorLamps.update();
    const double altitude = flightGauges.update();
    clock.advance(simdt);
    flightGauges.showAngleOfAttack();
    power.driveSolarArrays(simdt);
    launcher.mirrorLauncherThrust();
    updateOxygen(altitude);
    keepAttitudeControlOffLow();
    updateCabinPressure(simdt);
    navModes.showModes();
}

// Half an hour into the mission, stowed arrays light the battery lamp in flight; deployed arrays put it
// out, also when a low charge lit it. The sound plays through the first second of the half hour.
void kestrin::remindToDeploySolarArrays() {
    const double t = clock.missionElapsedTime;  // the previous step's clock
    const core::ArrayState arrays = core::arrayStateOf(devices.solarPanelA1.status);
    const bool stowed = arrays == core::ArrayState::Stowed;
    if (t > reminderFrom && stowed && lastAltitude && *lastAltitude > reminderAbove) {
        SetAnimation(gauges.batteryLowLamp, 1.0);
    } else if (arrays == core::ArrayState::Deployed) {
        SetAnimation(gauges.batteryLowLamp, 0.0);
    }
    if (t > reminderFrom && t < reminderSoundUntil && stowed)
        sound.play(reminderSoundSlot);
}

// On the altitude the oxygen step has just recorded.
void kestrin::keepAttitudeControlOffLow() {
    if (lastAltitude && *lastAltitude < attitudeControlFloor) SetAttitudeMode(RCS_NONE);
}

}  // namespace shortrange
