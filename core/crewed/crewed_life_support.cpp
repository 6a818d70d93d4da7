// Life support of the crewed spacecraft in the host: the oxygen model with its needle, lamp, alarm and the
// replacement on exhaustion; the wings folded when the oxygen is gone; the cabin pressure and its lever;
// the suit-up.
#include "core/common/master_alarm.h"
#include "core/common/mission_clock.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

constexpr int oxygenAlarmSlot = 27;
// Below this supply the arrays and the antenna fold in.
constexpr double arraysNeedOxygen = 1.0;
constexpr double foldRate = 0.1666;  // of the full travel per second

}  // namespace

// The fold alone moves them, at its own rate: the device machine leaves them alone meanwhile (a status of
// closing would add its travel). They show as moving, and rest closed once they reach 0, so the folded
// wings neither charge the battery nor count as deployed.
void CrewedVessel::RetractArraysWithoutOxygen() {
    foldingWithoutOxygen = oxygen.remaining && *oxygen.remaining < arraysNeedOxygen;
    if (!foldingWithoutOxygen) return;
    const double d = oapiGetSimStep() * foldRate;
    for (SwitchAnimation CrewedDevices::*member : deployableDevices) {
        SwitchAnimation &device = devices.*member;
        device.position = device.position - d > 0.0 ? device.position - d : 0.0;
        device.status = device.position > 0.0 ? SWITCH_CLOSING : SWITCH_CLOSED;
        SetAnimation(device.animation, device.position);
    }
}

void CrewedVessel::updateOxygen(double altitude) {
    oxygen.update(module.internalOxygen, params.oxygen.capacity, crewClient.GetCrewCount(),
                  clock.missionElapsedTime);
    if (oxygen.remaining) {
        const OxygenIndicators o = oxygenIndicators(params.oxygen, *oxygen.remaining);
        oxygenGaugeShown.set(*this, gauges.oxygenGauge, o.gauge);
        if (o.exhausted) SpawnHulkVessel();
        if (o.low) {
            SetAnimation(gauges.oxygenLowLamp, 1.0);
            raiseMasterAlarmLamp(*this, devices.masterAlarm);
        }
        if (o.alarm) sound.playLooped(oxygenAlarmSlot);
    }
    lastAltitude = altitude;
}

void CrewedVessel::RebaseOxygenClock() { oxygen.rebase(params.oxygen.capacity, clock.missionElapsedTime); }

// Until the scenario's lever position has settled the lever is taken from it and not shown.
void CrewedVessel::updateCabinPressure(double simdt) {
    if (oapiGetSimTime() <= pressureLeverSettleTime) {
        module.pressureLever = module.pressureLeverLoaded;
    } else {
        pressureLeverShown.set(*this, gauges.pressureLeverAnim, module.pressureLever);
    }
    module.cabinPressure = stepCabinPressure(module.cabinPressure, module.pressureLever, simdt);
}

// Runs once, in the first post-step whose clock is inside the suit-up second or has passed its start since
// the step before (or since loading): every seat mesh goes, and the crew aboard come back suited.
void CrewedVessel::SuitUpCrew() {
    if (crewSuitedUp ||
        !markDue(clock.previousMissionElapsedTime, clock.missionElapsedTime, suitUpTime, suitUpUntil))
        return;
    crewSuitedUp = true;
    for (int seat = 0; seat < crewSeatCount; ++seat) DelMesh(static_cast<UINT>(seat), false);
    module.crewMeshSet = 1;
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        if (module.crewAboard[seat] != 1 || module.suitedCrewMesh[seat] == nullptr) continue;
        crewSeats.insertSuitedCrewMesh(seat);
        module.crewSuited[seat] = 1;
    }
}

}  // namespace core
