// The crewed spacecraft's post-step: what follows from the state the host has just advanced, one named
// step each, in the order they run.
#include "core/crewed_vessel.h"

namespace core {

void CrewedVessel::clbkPostStep(double /*simt*/, double simdt, double /*mjd*/) {
    // Camera shake, launcher mirror, crew suit-up, engine glow, battery and shadow, crew arrivals and the
    // cockpit clock run before the devices move, in that order.
    advanceDevices();
    blinkPositionLights(simdt);
    // The crew add-on's warning line comes last.
}

// Every device moves by the host's step for the frame; a device that comes to rest switches what it
// switches in that same step, before its animation is set.
void CrewedVessel::advanceDevices() {
    const double step = oapiGetSimStep();
    for (const DeviceSpec &spec : TableView<DeviceSpec>(crewedDeviceTable, crewedDeviceCount)) {
        if (!spec.advanced) continue;
        SwitchAnimation &device = devices.*spec.device;
        const SwitchMotion motion = device.Advance(step);
        if (motion == SwitchMotion::Resting) continue;
        if (motion != SwitchMotion::Moved) applyEndEffect(spec.effect, motion == SwitchMotion::Opened);
        SetAnimation(device.animation, device.position);
    }
}

void CrewedVessel::applyEndEffect(DeviceEffect effect, bool opened) {
    switch (effect) {
        case DeviceEffect::DockingSpotLight:
            crewLights.setDockingSpot(opened);
            break;
        case DeviceEffect::PositionLights:
            if (!opened) {
                crewLights.setPositionLights(false);
                module.blinkTimer = 0.0;
            }
            break;
        case DeviceEffect::None:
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
