// The re-entry body's pre-step steps of the descent: battery, entry interface, oxygen, the cockpit clock,
// the corridor lamps, the load alarms and cautions, the clocks, the gauges and the altitude record.
#include <algorithm>
#include <optional>

#include "core/common/flight_indicators.h"
#include "core/common/master_alarm.h"
#include "core/common/power.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

// Entry interface: the control surfaces come a second after the vehicle came down through 90 km.
constexpr double entryAltitude = 90000.0;  // m
constexpr double surfacesAfter = 1.0;      // s
constexpr double surfaceArea = 1.5;        // m2
constexpr double surfaceLiftSlope = 3.5;

constexpr FuelLimits descentFuel{.soundLow = 47.0, .soundHigh = 50.0, .lampOn = 50.0, .lampOff = 51.0,
                                 .gaugeScale = 0.001176};

// The load alarms: raised at or above raiseAt; released from releaseFrom (that value itself only when
// releaseAtFrom) up to raiseAt; below that nothing changes.
struct LoadAlarm {
    double raiseAt;  // Pa
    double releaseFrom;
    bool releaseAtFrom;
    int sound;
};
constexpr LoadAlarm alarm125{.raiseAt = 125000.0, .releaseFrom = 105000.0, .releaseAtFrom = true, .sound = 21};
constexpr LoadAlarm alarm112{.raiseAt = 112000.0, .releaseFrom = 100000.0, .releaseAtFrom = false, .sound = 10};

enum class AlarmChange { Keep, Raise, Release };

AlarmChange loadAlarmChange(const LoadAlarm &alarm, double q) {
    if (q >= alarm.raiseAt) return AlarmChange::Raise;
    if (q > alarm.releaseFrom || (alarm.releaseAtFrom && q == alarm.releaseFrom)) return AlarmChange::Release;
    return AlarmChange::Keep;
}

// The retro caution while the armed retro-rockets are too high to be of use.
constexpr double retroCautionAbove = 15000.0;  // m
constexpr double retroCautionBelow = 110000.0;
constexpr int retroCautionSound = 25;

constexpr double drogueReminderAt = 7000.0;  // m, and below
constexpr int drogueReminderSound = 7;

constexpr double rcsOffBelow = 30000.0;  // m

constexpr double emptyMassWithoutOxygen = 12500.0;  // kg, the vehicle with its full supply spent
constexpr double oxygenGaugeScale = 0.066666;       // per kg
constexpr int oxygenAlarmSound = 27;
constexpr int fuelSound = 30;

}  // namespace

void ReentryVessel::raiseMasterAlarm() { raiseMasterAlarmLamp(*this, devices.masterAlarm); }

void ReentryVessel::releaseMasterAlarm() { releaseMasterAlarmLamp(*this, devices.masterAlarm); }

bool ReentryVessel::pastMissionTimeGate(double missionTime) const {
    return !params.descent.missionTimeGates || clients::commandGate(missionTime) == clients::GateResult::Run;
}

// Every battery step due since the last (with time acceleration a frame may hold more than one).
void ReentryVessel::drainBatteryWhenDue(double simt) {
    for (int n = takeDueBatterySteps(simt, module.nextBatteryUpdate); n > 0; --n)
        module.batteryCharge = drainingBatteryStep(module.batteryCharge, module.internalPower, params.descent.batteryDrain);
}

// Once per entry, whatever the step length: the first step a second below 90 km makes the surfaces, and
// going back above 90 km takes them away for the next entry.
void ReentryVessel::passEntryInterface(double simdt) {
    if (lastAltitude > entryAltitude) {
        // Nothing else makes or removes the vessel's control surfaces: with none made there are none to clear.
        if (controlSurfacesMade) ClearControlSurfaceDefinitions();
        entryTimer = simdt;
        controlSurfacesMade = false;
        return;
    }
    entryTimer += simdt;
    if (controlSurfacesMade || entryTimer < surfacesAfter) return;
    const VECTOR3 centre = _V(0, 0, 0);
    CreateControlSurface(AIRCTRL_ELEVATOR, surfaceArea, surfaceLiftSlope, centre, AIRCTRL_AXIS_XPOS,
                         gauges.elevatorAnim);
    CreateControlSurface(AIRCTRL_RUDDER, surfaceArea, surfaceLiftSlope, centre, AIRCTRL_AXIS_YPOS, gauges.rudderAnim);
    controlSurfacesMade = true;
}

// On the previous step's rescue timer. With the docking hatch open or moving the cabin breathes the docked
// vessel's air; the supply never shows less than nothing nor more than it holds.
void ReentryVessel::updateOxygen() {
    const double left = devices.dockingHatch.status == SWITCH_CLOSED
                            ? oxygen.remainingAt(crewClient.GetCrewCount(), rescue.value)
                            : ReentryOxygen::capacity - oxygen.offset;
    oxygen.remaining = std::clamp(left, 0.0, ReentryOxygen::capacity);
    shown.oxygen.set(*this, gauges.oxygenGauge, 1.0 - oxygen.remaining * oxygenGaugeScale);
    SetEmptyMass(emptyMassWithoutOxygen - oxygen.remaining);
}

// On the previous step's propellant mass.
void ReentryVessel::playFuelSound() {
    if (propellantSoundDue(descentFuel, lastFuelMass)) sound.play(fuelSound);
}

void ReentryVessel::drawCockpitClock(double mjd) { clockDisplay.draw(mjd); }

void ReentryVessel::updateCorridorLamps() { corridorLamps.update(); }

void ReentryVessel::readDynamicPressureAndFuel() {
    dynamicPressure = GetDynPressure();
    lastFuelMass = GetFuelMass();
    switch (fuelLowLampChange(descentFuel, lastFuelMass)) {
        case LampChange::On:
            shown.fuelLow.set(*this, gauges.fuelLowLamp, 1.0);
            break;
        case LampChange::Off:
            shown.fuelLow.set(*this, gauges.fuelLowLamp, 0.0);
            break;
        case LampChange::Keep:
            break;
    }
}

void ReentryVessel::warnOfDynamicPressure() {
    // Below both bands (or with no number) neither alarm changes.
    if (!(dynamicPressure >= std::min(alarm125.releaseFrom, alarm112.releaseFrom))) return;
    const struct {
        const LoadAlarm &alarm;
        UINT lamp;
        SoleAnimation &shown;
    } alarms[] = {{alarm125, gauges.pressureLamp125, shown.pressureLamp125},
                  {alarm112, gauges.pressureLamp112, shown.pressureLamp112}};
    for (const auto &a : alarms) {
        switch (loadAlarmChange(a.alarm, dynamicPressure)) {
            case AlarmChange::Raise:
                a.shown.set(*this, a.lamp, 1.0);
                raiseMasterAlarm();
                sound.playAlarm(a.alarm.sound);
                break;
            case AlarmChange::Release:
                a.shown.set(*this, a.lamp, 0.0);
                releaseMasterAlarm();
                sound.stopAlarm(a.alarm.sound);
                break;
            case AlarmChange::Keep:
                break;
        }
    }
}

void ReentryVessel::cautionRetroRockets() {
    if (lastAltitude > retroCautionAbove && lastAltitude < retroCautionBelow &&
        devices.retroArm.status == SWITCH_OPEN && pastMissionTimeGate()) {
        raiseMasterAlarm();
        sound.playAlarm(retroCautionSound);
    } else {
        sound.stopAlarm(retroCautionSound);
    }
}

void ReentryVessel::remindOfDrogues() {
    if (lastAltitude <= drogueReminderAt && devices.drogueChutes.status == SWITCH_CLOSED && pastMissionTimeGate()) {
        shown.drogueLamp.set(*this, gauges.drogueLamp, 1.0);
        raiseMasterAlarm();
        sound.playAlarm(drogueReminderSound);
    } else {
        shown.drogueLamp.set(*this, gauges.drogueLamp, 0.0);
        releaseMasterAlarm();
        sound.stopAlarm(drogueReminderSound);
    }
}

// The body never removes its port, so the port it made is its own for its whole life: no walk of its ports.
OBJHANDLE ReentryVessel::vesselAtOwnPort() const { return mainDock != nullptr ? GetDockStatus(mainDock) : nullptr; }

void ReentryVessel::showDockAndFuelGauges() {
    dockedThisStep = vesselAtOwnPort();
    shown.dockStatus.set(*this, gauges.dockStatusLamp, dockedThisStep != nullptr ? 0.0 : 1.0);
    shown.fuel.set(*this, gauges.fuelGauge, fuelGaugeState(descentFuel, lastFuelMass));
}

// On the ground the clocks stand still once the mission clock is past its gate; the rescue timer counts
// only with a crew aboard and nothing docked, and an empty undocked vehicle shows its value at load. Docked
// as the dock lamp's step found it: nothing in between docks or undocks.
void ReentryVessel::advanceClocks(double simdt) {
    // The contact is asked for only past the gate, where it counts.
    const bool landed = pastMissionTimeGate() && GroundContact();
    clock.advance(landed ? 0.0 : simdt);
    const bool docked = dockedThisStep != nullptr;
    if (crewClient.GetCrewCount() == 0 && !docked)
        rescue.elapsed = 0.0;
    else if (!docked && !landed)
        rescue.elapsed += simdt;
    rescue.value = rescue.base + rescue.elapsed;
}

void ReentryVessel::showFlightGauges() {
    showAirDataNeedles(lastAltitude, dynamicPressure);
    showAoaDial();
}

void ReentryVessel::showAoaDial() { shown.aoa.set(*this, gauges.aoaDial, aoaDialState(GetAOA())); }

// Above the ceiling the needles rest whatever the air: the dynamic pressure is not asked for there.
void ReentryVessel::showFreshAirDataNeedles() {
    const double altitude = GetAltitude();
    showAirDataNeedles(altitude, altitude >= airDataCeiling ? 0.0 : GetDynPressure());
}

// Below 95 km the needles follow the flight (in a build that shows them only to the cockpit, seen from
// there); otherwise the Mach needle rests and the pressure needles keep their places. The third pressure
// gauge waits for the mission clock. The Mach number is asked for only where a needle follows it.
void ReentryVessel::showAirDataNeedles(double altitude, double dynPressure) {
    const DescentProfile &p = params.descent;
    const FlightNeedles needles =
        !p.needlesInCockpitOnly || oapiCameraInternal()
            ? flightNeedles(p.needleScales, altitude >= airDataCeiling ? 0.0 : GetMachNumber(), dynPressure, altitude)
            : FlightNeedles{1.0, std::nullopt, std::nullopt};
    shown.mach.set(*this, gauges.machGauge, needles.mach);
    if (needles.dynPressure1) shown.dynPressure1.set(*this, gauges.dynPressureGauge1, *needles.dynPressure1);
    if (needles.dynPressure2) shown.dynPressure2.set(*this, gauges.dynPressureGauge2, *needles.dynPressure2);
    if (needles.dynPressure1 && pastMissionTimeGate())
        shown.dynPressure3.set(*this, gauges.dynPressureGauge3, 1.0 - dynPressure * p.thirdPressureScale);
}

void ReentryVessel::advanceCapsuleOxygen(double simdt) {
    capsuleOxygen.advance(simdt);
    capsuleOxygen.remaining = CapsuleOxygen::remainingAt(capsuleOxygen.timer, crewAboardCount(),
                                                         devices.dockingHatch.status == SWITCH_CLOSED);
    shown.oxygen.set(*this, gauges.oxygenGauge, 1.0 - capsuleOxygen.remaining * CapsuleOxygen::gaugeScale);
}

// The lamp stays lit once the oxygen ran low; the looped alarm stops once the supply is back at or above
// its band.
void ReentryVessel::warnOfLowOxygen(double remaining) {
    const DescentProfile &p = params.descent;
    if (remaining < p.oxygenLowBelow) {
        SetAnimation(gauges.oxygenLowLamp, 1.0);
        raiseMasterAlarm();
    }
    if (remaining > p.oxygenAlarmAbove && remaining < p.oxygenAlarmBelow)
        sound.playAlarm(oxygenAlarmSound, 255);
    else if (remaining >= p.oxygenAlarmBelow)
        sound.stopAlarm(oxygenAlarmSound);
}

// Low in the atmosphere the reaction control is off and stays off.
void ReentryVessel::recordAltitudeAndKeepRcsOff() {
    previousAltitude = lastAltitude;
    lastAltitude = GetAltitude();
    if (lastAltitude < rcsOffBelow) SetAttitudeMode(RCS_NONE);
}

}  // namespace core
