// Life support without the host: the oxygen supply that the crew uses up with mission time, the needle,
// lamp and alarm it drives, the cabin pressure that follows its lever, and the moment of the suit-up.
#pragma once

#include <optional>

namespace core {

// Units of oxygen one crew member aboard uses per second of mission time.
constexpr double oxygenUsePerCrewSecond = 1.04166e-05;
// Below this the crew cannot live on: the spacecraft is replaced by its hulk.
constexpr double oxygenExhaustedLevel = 0.5;

// The per-build oxygen values.
struct OxygenLimits {
    double capacity;      // units of a full supply
    double gaugeScale;    // needle travel per unit
    double lowLevel;      // lamp and master alarm below this
    double alarmFloor;    // the alarm sounds while the supply lies strictly between this and lowLevel
};

// The supply of one vessel. A consumption period starts at startTime with offset already used; the
// supply left is counted from there with the crew aboard.
struct OxygenSupply {
    double offset = 0.0;     // used before the current period ("OXY_VAR")
    double startTime = 0.0;  // mission time at which the period began ("O2TIME_VAR")
    std::optional<double> remaining;  // none until the model first ran
    std::optional<int> crewCount;     // the count the model saw last

    // The supply at mission time met with crewCount aboard since the period began.
    double valueAt(double capacity, int crew, double met) const;

    // RebaseOxygenClock: a new period starts at met from the supply left now (evaluated first when the
    // model never ran), so later consumption is counted from here.
    void rebase(double capacity, double met);

    // One step of the model. internalOxygen 1: the own supply is used; 0: external oxygen holds the supply
    // where it is; any other value: nothing changes. A crew count that differs from the last step's closes
    // the period at the old count, so a change never rewrites the oxygen already used.
    void update(int internalOxygen, double capacity, int crew, double met);
};

// What the supply shows and sets off.
struct OxygenIndicators {
    double gauge;    // needle state
    bool exhausted;  // replace the vessel by its hulk
    bool low;        // lamp on, master alarm raised
    bool alarm;      // alarm sound this step
};

OxygenIndicators oxygenIndicators(const OxygenLimits &limits, double remaining);

// Cabin pressure: the band it moves in, the rate (per second) and the lever positions that drive it.
constexpr double cabinPressureMin = 0.1;
constexpr double cabinPressureMax = 7.9;
// Until this simulation time the lever takes the position read from the scenario and is not shown.
constexpr double pressureLeverSettleTime = 1.5;

// One step: lever above 0.9 lowers the pressure, below 0.1 raises it, by simdt, never beyond the band;
// a pressure already outside the band is never moved further out (nor pulled in against the lever).
double stepCabinPressure(double pressure, double lever, double simdt);

// Mission time at which the crew put their suits on, and the end of the second in which a vessel that
// missed the moment itself still does.
constexpr double suitUpTime = 650.0;
constexpr double suitUpUntil = 651.0;

}  // namespace core
