// Thresholds and scales of the pre-step's warnings and needles.
#include "core/common/flight_indicators.h"

namespace core {

namespace {

// Turns plain flight values into lamp, sound and needle decisions and keeps no state between
// calls. Corridor questions share one table lookup: corridorSelected tells whether the switches
// match a row, and corridorCheck compares the periapsis with that row's bounds. The other
// functions compare or scale their arguments directly, so whoever calls them holds the lamp's
// present state and the last readings.
constexpr double batteryLampBelow = 5.0;     // percent
constexpr double batterySoundBelow = 1.5;    // percent
constexpr double batteryReplaceBelow = 1.0;  // percent
constexpr double replaceAbove = 1000.0;      // m of altitude

struct Corridor {
    int switches[3];
    double low, high;  // m from the body's centre
};

const Corridor corridors[] = {
    {{1, 0, 0}, 6293000, 6463000},
    {{1, 1, 0}, 6411000, 6421000},
    {{1, 1, 1}, 6414000, 6419000},
};

const Corridor *corridorOf(int switch1, int switch2, int switch3) {
    for (const Corridor &c : corridors)
        if (c.switches[0] == switch1 && c.switches[1] == switch2 && c.switches[2] == switch3) return &c;
    // Switch settings without a row, such as 0, 1, 0 or all off, end here.
    return nullptr;
}

}  // namespace

bool corridorSelected(int switch1, int switch2, int switch3) {
    return corridorOf(switch1, switch2, switch3) != nullptr;
}

bool propellantSoundDue(const FuelLimits &limits, std::optional<double> lastFuelMass) {
    return lastFuelMass && *lastFuelMass >= limits.soundLow && *lastFuelMass <= limits.soundHigh;
}

// Between lampOn and lampOff the answer is Keep, so a mass wavering around one limit does not make
// the lamp flicker.
LampChange fuelLowLampChange(const FuelLimits &limits, double fuelMass) {
    if (fuelMass <= limits.lampOn) return LampChange::On;
    if (fuelMass > limits.lampOff) return LampChange::Off;
    return LampChange::Keep;
}

BatteryWarnings batteryWarnings(double charge, int internalPower, bool stageExists,
                                std::optional<double> lastAltitude) {
    BatteryWarnings out{};
    out.lamp = charge < batteryLampBelow;
    out.sound = charge < batterySoundBelow;
    // The thresholds are nested: a charge of 1.2 sets lamp and sound but not this, while any
    // charge low enough for this has set both. Testing lastAltitude before dereferencing it keeps
    // an absent reading from being used.
    out.replace = charge < batteryReplaceBelow && !stageExists && lastAltitude && *lastAltitude > replaceAbove &&
                  internalPower == 1;
    return out;
}

CorridorResult corridorCheck(int switch1, int switch2, int switch3, double periapsis) {
    // All switches off counts as Inside without a lookup, although corridorSelected returns false
    // for the same setting.
    if (switch1 == 0 && switch2 == 0 && switch3 == 0) return CorridorResult::Inside;
    const Corridor *c = corridorOf(switch1, switch2, switch3);
    if (c == nullptr) return CorridorResult::NoChange;
    // With switches 1, 1, 0 a periapsis of 6410000 is Low, 6415000 is Inside and 6421000 gives
    // NoChange.
    if (periapsis < c->low) return CorridorResult::Low;
    if (periapsis > c->high) return CorridorResult::High;
    if (periapsis > c->low && periapsis < c->high) return CorridorResult::Inside;
    return CorridorResult::NoChange;  // exactly on a bound
}

FlightNeedles flightNeedles(const NeedleScales &scales, double mach, double dynPressure, double altitude) {
    if (altitude >= airDataCeiling) return {1.0, std::nullopt, std::nullopt};
    return {1.0 - mach * scales.mach, 1.0 - dynPressure * scales.dynPressure1,
            1.0 - dynPressure * scales.dynPressure2};
}

double fuelGaugeState(const FuelLimits &limits, double fuelMass) { return 1.0 - fuelMass * limits.gaugeScale; }

double cabinPressureGaugeState(double cabinPressure) { return 1.0 - cabinPressure * 0.10139; }

// An angle of 0 gives about 0.4986, the middle of the dial; minus and plus pi land close to 0 and
// 1.
double aoaDialState(double aoa) { return (aoa * 57.34 + 180.0) * 0.00277; }

}  // namespace core
