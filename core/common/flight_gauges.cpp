// The flight gauges' host side: each animation set from the flight state the host reports.
#include "core/common/flight_gauges.h"

#include "core/common/docking_port.h"

namespace core {

FlightNeedles flightNeedlesOf(const VESSEL &vessel, const NeedleScales &scales) {
    return flightNeedlesAt(vessel, scales, vessel.GetAltitude());
}

FlightNeedles flightNeedlesAt(const VESSEL &vessel, const NeedleScales &scales, double altitude) {
    const bool inAir = !(altitude >= airDataCeiling);
    return flightNeedles(scales, inAir ? vessel.GetMachNumber() : 0.0, inAir ? vessel.GetDynPressure() : 0.0,
                         altitude);
}

void FlightGauges::update() {
    const double mass = vessel.GetFuelMass();
    fuelMass = mass;
    switch (fuelLowLampChange(fuel, mass)) {
        case LampChange::On:
            vessel.SetAnimation(parts.fuelLowLamp, 1.0);
            break;
        case LampChange::Off:
            vessel.SetAnimation(parts.fuelLowLamp, 0.0);
            break;
        case LampChange::Keep:
            break;
    }
    vessel.SetAnimation(parts.dockStatusLamp, vesselAtPort(vessel, parts.port) != nullptr ? 0.0 : 1.0);
    vessel.SetAnimation(parts.fuelGauge, fuelGaugeState(fuel, mass));
    vessel.SetAnimation(parts.cabinPressureGauge, cabinPressureGaugeState(parts.cabinPressure));

    const FlightNeedles needles = flightNeedlesOf(vessel, spacecraftNeedleScales);
    vessel.SetAnimation(parts.machGauge, needles.mach);
    if (needles.dynPressure1) vessel.SetAnimation(parts.dynPressureGauge1, *needles.dynPressure1);
    if (needles.dynPressure2) vessel.SetAnimation(parts.dynPressureGauge2, *needles.dynPressure2);
}

}  // namespace core
