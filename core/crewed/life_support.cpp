// The oxygen model, its indicators and the cabin pressure step.
#include "core/crewed/life_support.h"

#include <algorithm>

namespace core {

// The result isn't clamped, so it falls below zero once the period has used more than it began
// with. One crew member uses about 0.9 units in 86400 s, so three use about 2.7.
double OxygenSupply::valueAt(double capacity, int crew, double met) const {
    return capacity - offset - crew * (met - startTime) * oxygenUsePerCrewSecond;
}

void OxygenSupply::rebase(double capacity, double met) {
    // This evaluation needs the old offset and startTime, so it must come before both are
    // overwritten.
    if (!remaining) remaining = valueAt(capacity, crewCount.value_or(0), met);
    offset = capacity - *remaining;
    startTime = met;
}

void OxygenSupply::update(int internalOxygen, double capacity, int crew, double met) {
    if (internalOxygen != 0 && internalOxygen != 1) return;
    const int before = crewCount.value_or(crew);
    if (internalOxygen == 1) {
        if (before != crew) {
            // The stored value dates from the last step; without this refresh, rebase would drop
            // the oxygen used since then.
            remaining = valueAt(capacity, before, met);
            rebase(capacity, met);
        }
        remaining = valueAt(capacity, crew, met);
    } else {
        if (!remaining) remaining = valueAt(capacity, before, met);
        // Moving startTime along each step keeps time on external oxygen from being charged later.
        rebase(capacity, met);
    }
    crewCount = crew;
}

OxygenIndicators oxygenIndicators(const OxygenLimits &limits, double remaining) {
    OxygenIndicators out{};
    out.gauge = 1.0 - remaining * limits.gaugeScale;
    out.exhausted = remaining < oxygenExhaustedLevel;
    out.low = remaining < limits.lowLevel;
    out.alarm = remaining > limits.alarmFloor && remaining < limits.lowLevel;
    return out;
}

double stepCabinPressure(double pressure, double lever, double simdt) {
    // The clamp stops an overshoot: 0.15 with a step of 0.1 gives 0.1, not 0.05.
    if (lever > 0.9 && pressure > cabinPressureMin) return std::max(pressure - simdt, cabinPressureMin);
    if (lever < 0.1 && pressure < cabinPressureMax) return std::min(pressure + simdt, cabinPressureMax);
    return pressure;
}

}  // namespace core
