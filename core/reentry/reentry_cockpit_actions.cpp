// The re-entry body's cockpit commands, one method each, shared by the key and the mouse handlers:
// drogues, landing legs with the retro-rockets, flotation switch, cabin hatch and crew transfer.
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

// Altitude bounds of the drogues and of the legs and retro-rockets (m); each bound is strict.
constexpr double drogueCeiling = 8000.0;
constexpr double legsFloor = 100.0;
constexpr double legsLowCeiling = 5000.0;
constexpr double retractCeiling = 20000.0;
constexpr double legsSpaceFloor = 100000.0;

}  // namespace

// Out of the atmosphere or low above the ground the legs and the retro-rockets deploy; between 5 and 20 km
// armed ones retract. Below 5 km the shield shows the legs out.
void ReentryVessel::operateLegsAndRetro() {
    feedback().click();
    const double h = lastAltitude;
    const bool deploy = h > legsSpaceFloor || (h > legsFloor && h < legsLowCeiling);
    const bool retract = h > legsFloor && h < retractCeiling && deviceOpen(devices.retroArm);
    if (deploy || retract) {
        for (SwitchAnimation *device : {&devices.retroArm, &devices.leg1, &devices.leg2, &devices.leg3, &devices.leg4})
            device->Toggle();
        feedback().sound(clients::SOUND_LEGS);
    }
    if (h < legsLowCeiling) {
        DelMesh(burnedShieldMeshIndex, false);
        glowShieldPrepared = nullptr;
        putOnBurnedShield(module.burnedShieldLegMesh);
    } else {
        feedback().error();
    }
}

bool ReentryVessel::droguesMayDeploy() const {
    return lastAltitude <= drogueCeiling && deviceClosed(devices.mainChute);
}

void ReentryVessel::releaseDrogues(int firstSound, int secondSound) {
    devices.parachuteCover.Toggle();
    devices.drogueChutes.Toggle();
    feedback().sound(firstSound);
    feedback().sound(secondSound);
}

void ReentryVessel::deployDrogues() { deployDroguesSounding(clients::SOUND_PARACHUTE, clients::SOUND_STALL_HORN); }

void ReentryVessel::deployDroguesSounding(int firstSound, int secondSound) {
    feedback().click();
    if (droguesMayDeploy())
        releaseDrogues(firstSound, secondSound);
    else if (lastAltitude > drogueCeiling)
        feedback().error();
}

// The panel sounds the stall horn first.
void ReentryVessel::deployDroguesFromPanel() {
    feedback().click();
    const clients::GateResult gate = clients::commandGate(clock.missionElapsedTime);
    if (droguesMayDeploy() && gate == clients::GateResult::Run)
        releaseDrogues(clients::SOUND_STALL_HORN, clients::SOUND_PARACHUTE);
    else if (lastAltitude > drogueCeiling && gate == clients::GateResult::Refuse)
        feedback().error();
}

void ReentryVessel::operateFlotationSwitch() {
    feedback().click();
    if (GroundContact())
        feedback().error();
    else
        devices.gallSwitch.Toggle();
}

// The cabin hatch opens on the ground only; a refusal lights the second lamp too.
void ReentryVessel::moveCabinHatchOnGround(bool allowed) {
    feedback().click();
    if (allowed && GroundContact()) {
        devices.cabinHatch.Toggle();
        feedback().sound(clients::SOUND_HATCH);
    } else {
        feedback().errorWithSecondLamp();
    }
}

void ReentryVessel::operateCabinHatch() { moveCabinHatchOnGround(true); }

void ReentryVessel::operateCabinHatchFromPanel() {
    moveCabinHatchOnGround(clients::commandGate(clock.missionElapsedTime) == clients::GateResult::Run);
}

// Only through an open hatch to a vessel docked at the port, and only a member aboard; the oxygen left
// starts a new consumption period for the smaller crew.
void ReentryVessel::transferCrewMember(int seat) {
    if (seat < 0 || seat >= crewSeatCount) return;
    if (DockingStatus(clients::transferPort) == 0 || !deviceOpen(devices.dockingHatch) || module.crewAboard[seat] != 1)
        return;
    if (crewSeats.transfer(seat)) oxygen.restartPeriod(rescue.value);
}

}  // namespace core
