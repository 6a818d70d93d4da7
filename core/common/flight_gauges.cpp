// The flight gauges' host side: each animation set from the flight state the host reports.
#include "core/common/flight_gauges.h"

#include "core/common/docking_port.h"

namespace core {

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
    // The vessel's port changes only with its handle (made with the vessel, dropped by separation), so
    // whether the handle is one of its ports is asked again only when the handle differs.
    if (!portChecked || parts.port != checkedPort) {
        portOwned = ownsPort(vessel, parts.port);
        checkedPort = parts.port;
        portChecked = true;
    }
    const OBJHANDLE docked = portOwned ? vessel.GetDockStatus(parts.port) : nullptr;
    dockStatusLamp.set(vessel, parts.dockStatusLamp, docked != nullptr ? 0.0 : 1.0);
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
