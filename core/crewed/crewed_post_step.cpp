// The crewed spacecraft's own post-step steps: what follows from the state the host has just advanced, one
// named step each. Each build calls them, and the components' steps, in its own order.
#include "core/common/camera_shake.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

constexpr WORD crewMeshVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;
// The seat a member transferred in takes back, by the name the crew add-on reports.
const char *const seatNames[crewSeatCount] = {"COMMANDER", "PILOT", "MS1", "MS2", "MS3", "MS4"};

}  // namespace

// The eye point of the cockpit position moves with the noise while engines fire; otherwise the camera
// stays where it was.
void CrewedVessel::ShakeCamera(double simt) {
    const double amplitude =
        shakeAmplitude(oapiCameraInternal(), GetThrusterGroupLevel(THGROUP_HOVER), GetThrusterGroupLevel(THGROUP_MAIN));
    if (amplitude <= 0.0) return;
    if (module.vcSeat < 0 || module.vcSeat >= crewSeatCount) return;
    SetCameraOffset(params.seatEyePoints[module.vcSeat] + shakeOffset(simt, amplitude));
}

// Members coming back from outside are announced; one transferred in also starts a new oxygen period and
// takes the seat whose name it carries.
void CrewedVessel::announceCrewEntry(int entry) {
    const char *name = crewClient.GetLastEnteredName();
    if (name == nullptr) name = "";
    const char *miscId = crewClient.GetCrewMiscIdByName(name);
    if (miscId == nullptr) miscId = "";
    const int age = crewClient.GetCrewAgeByName(name);
    if (entry == clients::ENTRY_FROM_EVA) {
        showHudMessage("%s \"%s\" aged %i entered into our ship", miscId, name, age);
        return;
    }
    showHudMessage("%s \"%s\" aged %i was transfered to our ship", miscId, name, age);
    RebaseOxygenClock();
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        if (_stricmp(name, seatNames[seat]) != 0) continue;
        insertSuitedCrewMesh(seat);
        module.crewAboard[seat] = 1;
        break;
    }
}

// A missing mesh template leaves the seat empty.
void CrewedVessel::insertSuitedCrewMesh(int seat) {
    if (module.suitedCrewMesh[seat] == nullptr) return;
    const UINT index = static_cast<UINT>(seat);
    InsertMesh(module.suitedCrewMesh[seat], index, &params.suitedCrewOffset[seat]);
    SetMeshVisibilityMode(index, crewMeshVisibility);
}

// Every device moves by the host's step for the frame; a device that comes to rest switches what it
// switches in that same step, before its animation is set.
void CrewedVessel::advanceDevices() {
    core::advanceDevices(
        crewedDeviceTable, devices, oapiGetSimStep(),
        [this](DeviceMember<CrewedDevices> member) {
            return foldingWithoutOxygen && inGroup(deployableDevices, member);
        },
        [this](CrewedDeviceEffect effect, bool opened) { applyEndEffect(effect, opened); },
        [this](const SwitchAnimation &device) { SetAnimation(device.animation, device.position); });
}

void CrewedVessel::applyEndEffect(CrewedDeviceEffect effect, bool opened) {
    switch (effect) {
        case CrewedDeviceEffect::DockingSpotLight:
            crewLights.setDockingSpot(opened);
            break;
        case CrewedDeviceEffect::PositionLights:
            if (!opened) {
                crewLights.setPositionLights(false);
                module.blinkTimer = 0.0;
            }
            break;
        case CrewedDeviceEffect::None:
            break;
    }
}

// The lights flash while their switch is opening or open; closing it ends the flashing above.
void CrewedVessel::blinkPositionLights(double step) {
    if (!isMovingOrOpen(devices.positionLightSwitch)) return;
    switch (stepBlinker(module.blinkTimer, step)) {
        case BlinkChange::On:
            crewLights.setPositionLights(true);
            break;
        case BlinkChange::Off:
            crewLights.setPositionLights(false);
            break;
        case BlinkChange::None:
            break;
    }
}

}  // namespace core
