// The cockpit commands of the crewed spacecraft, one method each, shared by the key and the mouse
// handlers: navigation-mode buttons, corridor selector, hatches, arming switches, undocking, the pressure
// lever and pressurisation with the crew-mesh swap, solar arrays, crew EVA and transfer.
#include "core/crewed/cockpit_controls.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

// Below this the wings are stowed and the arrays may move.
constexpr double arraysStowedAngle = 0.01;
// Above this the cabin is pressurised for the suited crew.
constexpr double suitedCabinPressure = 7.0;
// The second port, where nothing docks, as the crew client numbers ports.
constexpr int evaPort = 1;

}  // namespace

void CrewedVessel::refuseCommand() {
    feedback().click();
    feedback().error();
}

void CrewedVessel::refuseCommandWithSecondLamp() {
    feedback().click();
    feedback().errorWithSecondLamp();
}

// The cabin hatch opens only on a cabin without pressure.
void CrewedVessel::operateCabinHatch() {
    feedback().click();
    if (module.cabinPressure < 0.2) {
        devices.cabinHatch.Toggle();
        feedback().sound(clients::SOUND_HATCH);
    } else {
        feedback().errorWithSecondLamp();
    }
}

void CrewedVessel::toggleSeparationArm(bool clickAgain) {
    feedback().click();
    if (docking.dockedAtPort() != nullptr) {
        feedback().error();
        return;
    }
    devices.separationArm.Toggle();
    if (clickAgain) feedback().click();
}

// Only the whole spacecraft has a capsule to separate: a service module left behind refuses.
void CrewedVessel::requestCapsuleSeparation() {
    if (module.configuration != 0) {
        feedback().error();
        return;
    }
    const bool docked = docking.dockedAtPort() != nullptr;
    if (deviceOpen(devices.separationArm) && deviceClosed(devices.cabinHatch) && !docked)
        SeparateCapsule();
    else if (deviceOpen(devices.cabinHatch) && docked)
        feedback().errorWithSecondLamp();
}

void CrewedVessel::pressureLeverTo0() {
    if (!deviceOpen(devices.cappPress) || !deviceClosed(devices.cabinHatch)) {
        feedback().errorWithSecondLamp();
        return;
    }
    devices.masterAlarm.Toggle();
    feedback().sound(clients::SOUND_ALARM);
    feedback().click();
    pressureLeverShown.set(*this, gauges.pressureLeverAnim, 0.0);
    feedback().sound(clients::SOUND_PRESSURE);
    module.pressureLever = 0.0;
}

void CrewedVessel::pressureLeverToHalf() {
    if (!deviceOpen(devices.cappPress)) return;
    feedback().click();
    pressureLeverShown.set(*this, gauges.pressureLeverAnim, 0.5);
    module.pressureLever = 0.5;
}

// The lever's animation follows in the pre-step.
void CrewedVessel::pressureLeverTo1() {
    if (!deviceOpen(devices.cappPress)) return;
    devices.masterAlarm.Toggle();
    feedback().click();
    feedback().sound(clients::SOUND_ALARM);
    feedback().sound(clients::SOUND_PRESSURE);
    module.pressureLever = 1.0;
}

void CrewedVessel::toggleCabinPressurisation() {
    feedback().click();
    if (deviceClosed(devices.dockingHatch))
        devices.cappPress.Toggle();
    else
        feedback().errorWithSecondLamp();
    swapCrewMeshes();
}

// Pressurising shows the crew in cabin dress; with the cabin at pressure they are shown suited.
void CrewedVessel::swapCrewMeshes() {
    if (devices.cappPress.status == SWITCH_OPENING) {
        module.crewMeshSet = 2;
        putCrewMeshSet();
    } else if (module.cabinPressure >= suitedCabinPressure) {
        module.crewMeshSet = 1;
        putCrewMeshSet();
        for (int seat = 0; seat < crewSeatCount; ++seat)
            if (module.crewAboard[seat] == 1) module.crewOutside[seat] = 0;
    }
}

// The same command deploys and stows the wings, which move only with sun tracking off and the drive home.
void CrewedVessel::operateSolarArrays() {
    feedback().click();
    if (!deviceClosed(devices.sunTrackSwitch) || module.solarArrayAngle >= arraysStowedAngle) {
        feedback().error();
        return;
    }
    toggleDevices(deployableDevices, devices);
    feedback().sound(clients::SOUND_SOLAR);
}

// The cockpit shows the member outside only when the crew add-on has let the member out.
void CrewedVessel::startEva(int seat) {
    if (seat < 0 || seat >= crewSeatCount) return;
    crewClient.SelectTransferDock(evaPort);
    if (crewClient.EvaCrewMember(crewSeatNames[seat]) != clients::EVA_EXITED) {
        feedback().error();
        return;
    }
    DelMesh(static_cast<UINT>(seat), false);
    module.crewOutside[seat] = 1;
    message.show("%s is outside", crewSeatNames[seat]);
}

void CrewedVessel::transferCrewMember(int seat) {
    if (crewSeats.transfer(seat)) RebaseOxygenClock();
}

}  // namespace core
