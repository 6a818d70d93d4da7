// The crewed spacecraft's own post-step steps: what follows from the state the host has just advanced, one
// named step each. Each build calls them, and the components' steps, in its own order.
#include "clients/crew_client_setup.h"
#include "core/common/camera_shake.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

// The eye point of the cockpit position moves with the noise while engines fire; otherwise the camera
// stays where it was.
void CrewedVessel::shakeCamera(double simt, double mainLevel) {
    const double amplitude = thrustShakeAmplitude(*this, mainLevel);
    if (amplitude <= 0.0) return;
    if (module.vcSeat < 0 || module.vcSeat >= crewSeatCount) return;
    SetCameraOffset(params.seatEyePoints[module.vcSeat] + shakeOffset(simt, amplitude));
}

// Members coming back from outside are announced; one transferred in also starts a new oxygen period and
// takes the seat whose name it carries.
void CrewedVessel::ReportCrewEntry(int entry) {
    crewSeats.receive(entry, [this] { RebaseOxygenClock(); });
}

// Every device moves by the host's step for the frame; a device that comes to rest switches what it
// switches in that same step, before its animation is set.
void CrewedVessel::advanceDevices() {
    deviceSet.advance(
        oapiGetSimStep(),
        [this](DeviceMember<CrewedDevices> member) {
            return foldingWithoutOxygen && inGroup(deployableDevices, member);
        },
        crewLights.switchEnds());
}

}  // namespace core
