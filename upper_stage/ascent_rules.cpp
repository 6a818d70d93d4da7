// The upper stage's ascent, boil-off, battery and steering rules.
#include "ascent_rules.h"

#include <algorithm>
#include <cmath>

#include "core/common/mission_clock.h"

namespace upperstage {

namespace {

constexpr double ignitionTimerHold = 10.0;  // s
constexpr double cutoffDistance = 6.5e6;    // m from the Earth's centre
constexpr double boilOffPerHour = 5.35104;  // kg
constexpr double boilOffFromTime = 4.0;     // s of mission time
// A step stands for 10 s: 100 / 0.023148 is just over 4,320 steps, or 12 hours, and 100 /
// 0.0925925 just over 1,080 steps, or 3 hours.
constexpr double sunlitCharge = 0.023148;   // percent per step
constexpr double shadowDrain = 0.0925925;   // percent per step

}  // namespace

double emptyMassOf(int configuration) {
    switch (configuration) {
        case STACK_NO_FAIRINGS: return 50020.0;
        case STACK_RELEASED: return 11820.0;
        default: return 51620.0;
    }
}

bool refillDue(double previousFuelTimer, double fuelTimer) {
    return core::markDue(previousFuelTimer, fuelTimer, 1.0, 3.5);
}

bool fallenInto(double previous, double current, double low, double high) {
    // markDue expects a rising value, so the fall is mirrored: 51 to 46 through (47, 50) becomes
    // -51 to -46 through (-50, -47). Negation reverses the order, hence -high comes first.
    return core::markDue(-previous, -current, -high, -low);
}

bool suitUpDue(double previousFuelMass, double fuelMass) {
    return fallenInto(previousFuelMass, fuelMass, 65000.0, 66000.0);
}

bool jettisonDue(double previousMissionTime, double missionTime) {
    return core::markDue(previousMissionTime, missionTime, 220.0, 222.0);
}

double stepIgnitionTimer(double timer, double simdt, bool attached) {
    if (attached) return 0.0;
    timer += simdt;
    // Keeps the held timer at 10 s or below, well past the ignition window: 9.99 + 0.02 would be
    // 10.01 and goes back to 9.99.
    if (timer > ignitionTimerHold) timer -= simdt;
    return timer;
}

bool ignitionDue(double previousIgnitionTimer, double ignitionTimer, int mecoStatus) {
    return mecoStatus == 0 && core::markDue(previousIgnitionTimer, ignitionTimer, 1.0, 3.0);
}

bool cutoffDue(double periapsisDistance, double apoapsisDistance, int mecoStatus) {
    return periapsisDistance > cutoffDistance && apoapsisDistance > cutoffDistance && mecoStatus == 0;
}

double boilOffAmount(double rate, double missionTime) {
    if (missionTime > boilOffFromTime && rate < tankCapacity) return boilOffPerHour;
    // The negated test also catches a rate that is not a number, which fails the comparison above
    // as well and ends here as 0.
    if (!(rate >= 0.0)) return 0.0;
    return std::min(rate, tankCapacity);
}

double afterBoilOff(double tankMass, double amount) { return std::max(tankMass - amount, 0.0); }

double stageBatteryStep(double charge, bool sunlit) {
    if (sunlit && charge < 100.0) charge += sunlitCharge;
    if (!sunlit && charge > 0.0) charge -= shadowDrain;
    // Absorbs the overshoot of the last step: 0.05 less 0.0925925 would be negative and becomes 0.
    return std::clamp(charge, 0.0, 100.0);
}

double steeringLead(double apoapsisTime, double periapsisTime, double period, double previousLead) {
    double lead = previousLead;
    if (apoapsisTime < periapsisTime) lead = apoapsisTime;
    if (apoapsisTime > periapsisTime) lead = apoapsisTime - period;
    // An infinite apoapsis time less an infinite period is not a number, so the check comes after
    // the subtraction.
    return std::isfinite(lead) ? lead : previousLead;
}

}  // namespace upperstage
