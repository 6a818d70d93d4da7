// A vessel's flight gauges in the host: the propellant lamp and gauge, the docking lamp, the cabin pressure
// gauge, the air-data needles and the angle-of-attack dial, driven each pre-step from the flight state. The
// rules without the host are in core/common/flight_indicators.h.
#pragma once

#include <optional>

#include "Orbitersdk.h"
#include "core/common/flight_indicators.h"
#include "core/common/sole_animation.h"

namespace core {

// The animations the gauges drive (made after the binding, so read when used) and what they show.
struct FlightGaugeParts {
    const UINT &fuelLowLamp;
    const UINT &dockStatusLamp;  // lit while nothing is docked at the port
    const UINT &fuelGauge;
    const UINT &cabinPressureGauge;
    const UINT &machGauge;
    const UINT &dynPressureGauge1;
    const UINT &dynPressureGauge2;
    const UINT &aoaDial;
    const DOCKHANDLE &port;
    const double &cabinPressure;
};

// The air-data needles of a vessel at the altitude the step has already read, from what the host reports;
// above the air data's ceiling they rest whatever the air reads, so Mach and dynamic pressure are not asked
// for there.
FlightNeedles flightNeedlesAt(const VESSEL &vessel, const NeedleScales &scales, double altitude);

class FlightGauges {
public:
    FlightGauges(VESSEL &vessel, FlightGaugeParts parts, const FuelLimits &fuel)
        : vessel(vessel), parts(parts), fuel(fuel) {}
    FlightGauges(const FlightGauges &) = delete;
    FlightGauges &operator=(const FlightGauges &) = delete;

    // Reads the propellant mass, which the next pre-step's propellant warning uses; gives the altitude it read,
    // which holds for the rest of the pre-step.
    double update();
    void showAngleOfAttack() { aoaDial.set(vessel, parts.aoaDial, aoaDialState(vessel.GetAOA())); }
    // The propellant mass the last update read; none before the first.
    std::optional<double> lastFuelMass() const { return fuelMass; }

private:
    VESSEL &vessel;
    FlightGaugeParts parts;
    const FuelLimits &fuel;
    std::optional<double> fuelMass;
    // Whether the port handle last seen is one of the vessel's ports.
    bool portChecked = false, portOwned = false;
    DOCKHANDLE checkedPort = nullptr;
    // The gauges set only here (the fixed states of the post-creation come before the first update).
    SoleAnimation fuelLowLamp, dockStatusLamp, fuelGauge, cabinPressureGauge, machGauge, dynPressureGauge1,
        dynPressureGauge2, aoaDial;
};

}  // namespace core
