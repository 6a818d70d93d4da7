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

double FlightGauges::update() {
    const double mass = vessel.GetFuelMass();
    fuelMass = mass;
    switch (fuelLowLampChange(fuel, mass)) {
        case LampChange::On:
            fuelLowLamp.set(vessel, parts.fuelLowLamp, 1.0);
            break;
        case LampChange::Off:
            fuelLowLamp.set(vessel, parts.fuelLowLamp, 0.0);
            break;
        case LampChange::Keep:
            break;
    }
    dockStatusLamp.set(vessel, parts.dockStatusLamp, vesselAtPort(vessel, parts.port) != nullptr ? 0.0 : 1.0);
    fuelGauge.set(vessel, parts.fuelGauge, fuelGaugeState(fuel, mass));
    cabinPressureGauge.set(vessel, parts.cabinPressureGauge, cabinPressureGaugeState(parts.cabinPressure));

    const double altitude = vessel.GetAltitude();
    const FlightNeedles needles = flightNeedlesAt(vessel, spacecraftNeedleScales, altitude);
    machGauge.set(vessel, parts.machGauge, needles.mach);
    if (needles.dynPressure1) dynPressureGauge1.set(vessel, parts.dynPressureGauge1, *needles.dynPressure1);
    if (needles.dynPressure2) dynPressureGauge2.set(vessel, parts.dynPressureGauge2, *needles.dynPressure2);
    return altitude;
}

}  // namespace core
