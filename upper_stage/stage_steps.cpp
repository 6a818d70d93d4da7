// The upper stage's frame: the pre-step's ascent sequence and the post-step's attitude, devices, power and
// boil-off, each step a named function called in the order the frame runs them.

#include "core/common/attitude_hold.h"
#include "core/common/flight_gauges.h"
#include "core/common/flight_indicators.h"
#include "core/common/power.h"
#include "stage.h"

namespace upperstage {

namespace {

// The stage's propellant warnings and gauge: the sound in its last 50 kg, the lamp at 4321 kg.
constexpr core::FuelLimits fuelLimits{
    .soundLow = 47.0, .soundHigh = 50.0, .lampOn = 4321.0, .lampOff = 4321.0, .gaugeScale = 1.157005669e-05};

constexpr double entryInterface = 90000.0;   // m
constexpr double rcsOffBelow = 30000.0;       // m
constexpr double fiveDays = 432000.0;         // s
constexpr double elapsedGaugeScale = 2.31481e-6;  // per s: five days full scale
constexpr double boilOffInterval = 3600.0;    // s
constexpr double batteryLampBelow = 5.0;      // percent
constexpr double batteryAlarmBelow = 1.5;     // percent
constexpr double lastResortBelow = 1.0;       // percent of the stage battery
constexpr int fuelSound = 30;
constexpr int batterySound = 30;
constexpr int fiveDaySound = 27;
constexpr double steeringEnd = 550.0;  // s of mission time

}  // namespace

void kestrin::clbkPreStep(double, double simdt, double mjd) {
    launcher.sendReferenceRocketMessage();
    launcher.mirrorLauncherThrust();
    clearControlSurfacesAboveEntry(simdt);
    refillTankEarlyInFlight(simdt);
    warnOfLowFuel();
    drawCockpitClock(mjd);
    showFuel();
    showMachAndPressure();
    advanceClock(simdt);
    showAttitudeAndElapsedTime();
    warnAtFiveDays();
    recordAltitudeAndKeepRcsOff();
    suitUpInClimb();
    jettisonFairingsOnTime();
    igniteWhenFree(simdt);
    cutOffInOrbit();
    showDockLamp();
}

void kestrin::clbkPostStep(double simt, double simdt, double) {
    // The array drive stands still in the shadow found by the step before.
    powerSystem.driveSolarArrays(simdt);
    holdEarthAttitude();
    // Acts after the Earth hold when both run in one step.
    steerWhileFree();
    crewLights.followMainEngine();
    advanceDevices(simdt);
    crewLights.blinkPositionLights(simdt);
    warnOfLowBatteries();
    boilOffWhenDue(simt);
    // Both batteries step on the shadow found by the step before.
    if (s.configuration != STACK_RELEASED) powerSystem.runDueBatterySteps(simt);
    stepStageBatteryWhenDue(simt);
    powerSystem.checkPlanetShadow();
    releaseAsLastResort();
}

// Above the entry interface the stack has no control surfaces (the timer keeps the rule's window, which a
// step above 90 km never reaches in practice). The stage defines none itself: once cleared, there is nothing
// left to clear.
void kestrin::clearControlSurfacesAboveEntry(double simdt) {
    if (s.lastAltitude <= entryInterface) s.entryTimer += simdt;
    if (s.lastAltitude > entryInterface && (s.entryTimer < 1.0 || s.entryTimer > 1.05)) {
        if (!controlSurfacesCleared) ClearControlSurfaceDefinitions();
        controlSurfacesCleared = true;
        s.entryTimer = simdt;
    }
}

// A new flight is refilled in its first seconds; a saved one carries its fuel clock on and is not.
void kestrin::refillTankEarlyInFlight(double simdt) {
    const double previousFuelTimer = s.fuelTimer;
    s.fuelClockSum += simdt;
    s.fuelTimer = s.fuelClockSum + s.fuelTimerBase;
    if (refillDue(previousFuelTimer, s.fuelTimer) && mainTank != nullptr) SetPropellantMass(mainTank, tankCapacity);
}

// The propellant only falls while it burns: a long step that takes it past the warning's window sounds once.
void kestrin::warnOfLowFuel() {
    if (core::propellantSoundDue(fuelLimits, s.lastFuelMass) ||
        fallenInto(s.previousFuelMass, s.lastFuelMass, fuelLimits.soundLow, fuelLimits.soundHigh))
        sound.play(fuelSound);
}

// The mission time drawn is the one the previous step computed.
void kestrin::drawCockpitClock(double mjd) { clockDisplay.draw(mjd); }

void kestrin::showFuel() {
    s.previousFuelMass = s.lastFuelMass;
    s.lastFuelMass = GetFuelMass();
    switch (core::fuelLowLampChange(fuelLimits, s.lastFuelMass)) {
        case core::LampChange::On: SetAnimation(gauges.fuelLowLamp, 1.0); break;
        case core::LampChange::Off: SetAnimation(gauges.fuelLowLamp, 0.0); break;
        case core::LampChange::Keep: break;
    }
    shownGauges.fuelGauge.set(*this, gauges.fuelGauge, core::fuelGaugeState(fuelLimits, s.lastFuelMass));
}

void kestrin::showMachAndPressure() {
    altitudeThisStep = GetAltitude();
    const core::FlightNeedles n = core::flightNeedlesAt(*this, core::spacecraftNeedleScales, altitudeThisStep);
    shownGauges.machGauge.set(*this, gauges.machGauge, n.mach);
    if (n.dynPressure1) SetAnimation(gauges.dynamicPressureGauge, *n.dynPressure1);
    if (n.dynPressure2) SetAnimation(gauges.dynamicPressureGauge2, *n.dynPressure2);
}

void kestrin::advanceClock(double simdt) { clock.advance(simdt); }

void kestrin::showAttitudeAndElapsedTime() {
    SetAnimation(gauges.aoaDial, core::aoaDialState(GetAOA()));
    SetAnimation(gauges.elapsedTimeGauge, clock.missionElapsedTime * elapsedGaugeScale);
}

// The alarm button is shown pressed; its record stays as it is. The alarm sounds in its half second after
// the mark, or in the step that passes the mark when a long step jumps over that half second.
void kestrin::warnAtFiveDays() {
    const double met = clock.missionElapsedTime;
    if (met <= fiveDays) return;
    SetAnimation(gauges.fiveDayLamp, 1.0);
    SetAnimation(devices.masterAlarm.animation, 0.2);
    if (core::markDue(clock.previousMissionElapsedTime, met, fiveDays, fiveDays + 0.5))
        sound.playLooped(fiveDaySound);
}

// Nothing since the needles moved the stage: the altitude read for them is the one to record.
void kestrin::recordAltitudeAndKeepRcsOff() {
    s.lastAltitude = altitudeThisStep;
    if (s.lastAltitude < rcsOffBelow) SetAttitudeMode(RCS_NONE);
}

// The crew aboard the carried spacecraft put on their suits during the climb; after the release there is
// no crew on the stage to suit.
void kestrin::suitUpInClimb() {
    if (!mayReleaseSpacecraft(s.configuration) || !suitUpDue(s.previousFuelMass, s.lastFuelMass)) return;
    for (int seat = 0; seat < core::crewSeatCount; ++seat) DelMesh(firstCrewMesh + seat);
    for (int seat = 0; seat < core::crewSeatCount; ++seat) {
        if (s.crewAboard[seat] != 1) continue;
        putOnSuitedCrew(seat);
        s.crewSuited[seat] = 1;
    }
}

void kestrin::jettisonFairingsOnTime() {
    if (jettisonDue(clock.previousMissionElapsedTime, clock.missionElapsedTime)) jettisonFairings();
}

// The launcher's module makes the stage's parent attachment point; without one (or once it is gone) the
// stage is free.
void kestrin::igniteWhenFree(double simdt) {
    const ATTACHMENTHANDLE parentAttachment = GetAttachmentHandle(true, 0);
    s.attachedParent = parentAttachment != nullptr ? GetAttachmentStatus(parentAttachment) : nullptr;
    const double previousIgnitionTimer = s.ignitionTimer;
    s.ignitionTimer = stepIgnitionTimer(s.ignitionTimer, simdt, s.attachedParent != nullptr);
    if (ignitionDue(previousIgnitionTimer, s.ignitionTimer, s.mecoStatus) && mainEngine != nullptr)
        SetThrusterLevel(mainEngine, 1.0);
}

// Once in orbit the engine is cut off for good and the stack stops turning; after that the orbit is not read.
void kestrin::cutOffInOrbit() {
    if (s.mecoStatus != 0) return;
    double periapsis = 0.0, apoapsis = 0.0;
    GetPeDist(periapsis);
    GetApDist(apoapsis);
    if (!cutoffDue(periapsis, apoapsis, s.mecoStatus)) return;
    if (mainEngine != nullptr) SetThrusterLevel(mainEngine, 0.0);
    ActivateNavmode(NAVMODE_KILLROT);
    s.mecoStatus = 1;
}

void kestrin::showDockLamp() {
    shownGauges.dockLamp.set(*this, gauges.dockLamp, dockedAtPort() != nullptr ? 0.0 : 1.0);
}

// The host's bodies stay for the whole run: the Earth is looked up by name once.
OBJHANDLE kestrin::earth() {
    if (!earthLookedUp) {
        char earthName[] = "Earth";
        earthHandle = oapiGetObjectByName(earthName);
        earthLookedUp = true;
    }
    return earthHandle;
}

void kestrin::holdEarthAttitude() {
    if (s.earthTrackOn != 1) return;
    const OBJHANDLE earth = this->earth();
    if (earth == nullptr) return;
    VECTOR3 earthPos, direction;
    oapiGetGlobalPos(earth, &earthPos);
    Global2Local(earthPos, direction);
    core::HoldAttitude(*this, direction, holdTorques);
}

// The free stage points a little ahead of its velocity during the first minutes, leading toward the apsis
// that comes first.
void kestrin::steerWhileFree() {
    if (s.attachedParent != nullptr || !(clock.missionElapsedTime < steeringEnd)) return;
    const OBJHANDLE earth = this->earth();
    OBJHANDLE reference = GetGravityRef();
    if (earth == nullptr || reference == nullptr) return;
    VECTOR3 position, velocity;
    GetGlobalPos(position);
    GetRelativeVel(reference, velocity);
    ELEMENTS elements;
    ORBITPARAM orbit{};
    if (!GetElements(earth, elements, &orbit, 0, FRAME_ECL)) return;
    s.steeringLead = steeringLead(orbit.ApT, orbit.PeT, orbit.T, s.steeringLead);
    const double x = s.steeringLead;
    VECTOR3 target;
    Global2Local(position + velocity + _V(10 * x, 10 * x, -70 * x), target);
    SetAttitudeMode(RCS_ROT);
    core::HoldAttitude(*this, target, holdTorques);
}

void kestrin::advanceDevices(double simdt) {
    deviceSet.advance(
        simdt, [](core::DeviceMember<StageDevices>) { return false; }, crewLights.switchEnds());
}

// Once lit the lamp stays lit until the stage is loaded again.
void kestrin::warnOfLowBatteries() {
    const auto warn = [this](double charge) {
        if (charge < batteryLampBelow) SetAnimation(gauges.batteryLowLamp, 1.0);
        if (charge < batteryAlarmBelow) sound.play(batterySound);
    };
    warn(s.stageBatteryCharge);
    if (s.configuration != STACK_RELEASED) warn(power.batteryCharge);
}

void kestrin::boilOffWhenDue(double simt) {
    if (simt < s.nextBoilOff) return;
    s.boilOffRate = boilOffAmount(s.boilOffRate, clock.missionElapsedTime);
    if (mainTank != nullptr) SetPropellantMass(mainTank, afterBoilOff(GetPropellantMass(mainTank), s.boilOffRate));
    s.nextBoilOff = simt + boilOffInterval;
}

void kestrin::stepStageBatteryWhenDue(double simt) {
    for (int n = core::takeDueBatterySteps(simt, s.nextStageBatteryUpdate); n > 0; --n)
        s.stageBatteryCharge = stageBatteryStep(s.stageBatteryCharge, !power.inPlanetShadow);
}

void kestrin::releaseAsLastResort() {
    if (s.stageBatteryCharge >= lastResortBelow || s.autoReleaseDone || vesselExists("kestrinLR")) return;
    if (!mayReleaseSpacecraft(s.configuration)) return;
    releaseSpacecraft();
    s.autoReleaseDone = true;
}

}  // namespace upperstage
