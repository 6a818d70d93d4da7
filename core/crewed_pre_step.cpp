// The crewed spacecraft's pre-step: the work that reads the flight state before the host advances it, one
// named step each, in the order they run. The steps before the clock advances see the previous step's
// mission time; those after it see the new one.
#include "core/attitude_hold.h"
#include "core/crewed_vessel.h"
#include "core/flight_indicators.h"

namespace core {

namespace {

constexpr int warningSoundSlot = 30;

}  // namespace

void CrewedVessel::clbkPreStep(double /*simt*/, double simdt, double /*mjd*/) {
    sendReferenceRocketMessage();
    pointAtEarth();
    playLowPropellantSound();
    warnOfLowBattery();
    replaceOnFlatBattery(oapiIsVessel(module.stageVessel));
    RetractArraysWithoutOxygen();
    UpdatePeriapsisCorridorLamps();
    UpdateFlightGauges();
    advanceMissionClock(simdt);
    showAngleOfAttack();
    power.driveSolarArrays(simdt);
    updateOxygen();
    updateCabinPressure(simdt);
}

// The direction of the Earth's centre in the vessel frame; without an Earth there is nothing to hold.
void CrewedVessel::pointAtEarth() {
    char earthName[] = "Earth";
    OBJHANDLE earth = oapiGetObjectByName(earthName);
    if (earth == nullptr) return;
    VECTOR3 global, local;
    oapiGetGlobalPos(earth, &global);
    Global2Local(global, local);
    const double distance = length(local);
    if (distance <= 0) return;
    local = local / distance;
    if (module.earthTrackOn == 1) HoldAttitude(*this, local);
}

void CrewedVessel::playLowPropellantSound() {
    if (propellantSoundDue(params.fuel, lastFuelMass)) clients::PlayWaveSlot(soundId, warningSoundSlot, 0, 255, 0);
}

// The battery rules on the charge as the last battery step left it.
void CrewedVessel::warnOfLowBattery() {
    const BatteryWarnings w = batteryWarnings(module.batteryCharge, module.internalPower, false, lastAltitude);
    if (w.lamp) SetAnimation(gauges.batteryLowLamp, 1.0);
    if (w.sound) clients::PlayWaveSlot(soundId, warningSoundSlot, 0, 255, 0);
}

// A replacement leaves the rest of the step to run.
void CrewedVessel::replaceOnFlatBattery(bool stageExists) {
    if (batteryWarnings(module.batteryCharge, module.internalPower, stageExists, lastAltitude).replace)
        SpawnHulkVessel();
}

void CrewedVessel::UpdatePeriapsisCorridorLamps() {
    double periapsis = 0.0;
    GetPeDist(periapsis);
    const CorridorResult r = corridorCheck(devices.corridorSwitch1.status, devices.corridorSwitch2.status,
                                           devices.corridorSwitch3.status, periapsis);
    switch (r) {
        case CorridorResult::Low:
            raiseMasterAlarmLamp();
            SetAnimation(gauges.periapsisLowLamp, 1.0);
            break;
        case CorridorResult::High:
            raiseMasterAlarmLamp();
            SetAnimation(gauges.periapsisHighLamp, 1.0);
            break;
        case CorridorResult::Inside:
            SetAnimation(devices.masterAlarm.animation, devices.masterAlarm.position);
            SetAnimation(gauges.periapsisLowLamp, 0.0);
            SetAnimation(gauges.periapsisHighLamp, 0.0);
            break;
        case CorridorResult::NoChange:
            break;
    }
}

// The port handle is module-wide: a port that separation removed, or one that a later vessel of the module
// made, is no port of this vessel and counts as nothing docked.
bool CrewedVessel::ownsDock(DOCKHANDLE dock) const {
    if (dock == nullptr) return false;
    for (UINT i = 0; i < DockCount(); ++i)
        if (GetDockHandle(i) == dock) return true;
    return false;
}

void CrewedVessel::UpdateFlightGauges() {
    const double fuel = GetFuelMass();
    lastFuelMass = fuel;
    switch (fuelLowLampChange(params.fuel, fuel)) {
        case LampChange::On:
            SetAnimation(gauges.fuelLowLamp, 1.0);
            break;
        case LampChange::Off:
            SetAnimation(gauges.fuelLowLamp, 0.0);
            break;
        case LampChange::Keep:
            break;
    }
    SetAnimation(gauges.dockStatusLamp, dockedAtPort() != nullptr ? 0.0 : 1.0);
    SetAnimation(gauges.fuelGauge, fuelGaugeState(params.fuel, fuel));
    SetAnimation(gauges.cabinPressureGauge, cabinPressureGaugeState(module.cabinPressure));

    const double mach = GetMachNumber();
    const double dynPressure = GetDynPressure();
    const FlightNeedles needles = flightNeedles(mach, dynPressure, GetAltitude());
    SetAnimation(gauges.machGauge, needles.mach);
    if (needles.dynPressure1) SetAnimation(gauges.dynPressureGauge1, *needles.dynPressure1);
    if (needles.dynPressure2) SetAnimation(gauges.dynPressureGauge2, *needles.dynPressure2);
}

void CrewedVessel::advanceMissionClock(double simdt) { clock.advance(simdt); }

void CrewedVessel::showAngleOfAttack() { SetAnimation(gauges.aoaDial, aoaDialState(GetAOA())); }

void CrewedVessel::raiseMasterAlarmLamp() { SetAnimation(devices.masterAlarm.animation, 0.2); }

}  // namespace core
