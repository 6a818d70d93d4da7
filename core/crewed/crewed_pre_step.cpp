// The crewed spacecraft's own pre-step steps: the work that reads the flight state before the host advances
// it, one named step each. Each build calls them, and the components' steps, in its own order.
#include "core/common/attitude_hold.h"
#include "core/common/flight_indicators.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

constexpr int warningSoundSlot = 30;

}  // namespace

// The direction of the Earth's centre in the vessel frame, held while Earth tracking is on; without an Earth
// there is nothing to hold. With tracking off the direction goes nowhere, so it is not worked out.
void CrewedVessel::pointAtEarth() {
    if (module.earthTrackOn != 1) return;
    char earthName[] = "Earth";
    OBJHANDLE earth = oapiGetObjectByName(earthName);
    if (earth == nullptr) return;
    VECTOR3 global, local;
    oapiGetGlobalPos(earth, &global);
    Global2Local(global, local);
    const double distance = length(local);
    if (distance <= 0) return;
    local = local / distance;
    HoldAttitude(*this, local, rcs.holdTorques());
}

void CrewedVessel::playLowPropellantSound() {
    if (propellantSoundDue(params.fuel, flightGauges.lastFuelMass()))
        sound.play(warningSoundSlot);
}

// The battery rules on the charge as the last battery step left it.
void CrewedVessel::warnOfLowBattery() {
    const BatteryWarnings w = batteryWarnings(module.batteryCharge, module.internalPower, false, lastAltitude);
    if (w.lamp) SetAnimation(gauges.batteryLowLamp, 1.0);
    if (w.sound) sound.play(warningSoundSlot);
}

}  // namespace core
