// The rules by which the pre-step drives the cockpit's warnings and needles from the flight state: the
// propellant sound and lamp, the battery warnings and the replacement rule, the periapsis corridor lamps
// and the flight needles. Plain values in, decisions out; the vessel applies them.
#pragma once

#include <optional>

namespace core {

// What a lamp with a dead band does this step.
enum class LampChange { Keep, On, Off };

// A build's propellant warnings (kg) and its gauge's needle travel per kg.
struct FuelLimits {
    double soundLow;   // the warning sound plays while the mass last read lies in [soundLow, soundHigh]
    double soundHigh;
    double lampOn;     // the low-propellant lamp lights at or below this
    double lampOff;    // and goes out only above this
    double gaugeScale;
};

bool propellantSoundDue(const FuelLimits &limits, std::optional<double> lastFuelMass);
LampChange fuelLowLampChange(const FuelLimits &limits, double fuelMass);

struct BatteryWarnings {
    bool lamp;     // battery-low lamp on
    bool sound;    // warning sound this step
    bool replace;  // replace the vessel by its hulk
};

// The battery rules on the charge (percent). Replacement needs internal power, no upper stage any more and
// an altitude above 1000 m as last read; without a reading it never fires.
BatteryWarnings batteryWarnings(double charge, int internalPower, bool stageExists,
                                std::optional<double> lastAltitude);

// The periapsis corridor that the three selector switches choose (status 1 on, 0 off), and where the
// periapsis distance (m from the body's centre) lies in it.
enum class CorridorResult { NoChange, Low, High, Inside };
CorridorResult corridorCheck(int switch1, int switch2, int switch3, double periapsis);
// Whether the switches choose a corridor: only then does the periapsis decide anything.
bool corridorSelected(int switch1, int switch2, int switch3);

// Needle states. Below 95 km all three air-data needles follow the flight; above only the Mach needle,
// parked at 1, is set.
struct FlightNeedles {
    double mach;
    std::optional<double> dynPressure1;
    std::optional<double> dynPressure2;
};
// How far each needle travels per unit (Mach, Pa); each vessel's gauges have their own.
struct NeedleScales {
    double mach;
    double dynPressure1;
    double dynPressure2;
};
// From this altitude (m) up the needles rest whatever the Mach number and the dynamic pressure.
constexpr double airDataCeiling = 95000.0;
// The crewed spacecraft's gauges.
constexpr NeedleScales spacecraftNeedleScales{.mach = 0.0333333, .dynPressure1 = 5.185185185185e-06,
                                              .dynPressure2 = 3.33e-06};
FlightNeedles flightNeedles(const NeedleScales &scales, double mach, double dynPressure, double altitude);

double fuelGaugeState(const FuelLimits &limits, double fuelMass);
double cabinPressureGaugeState(double cabinPressure);
double aoaDialState(double aoa);  // radians

}  // namespace core
