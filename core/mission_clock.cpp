// The mission clock's arithmetic.
#include "core/mission_clock.h"

namespace core {

double advanceMissionClock(double &elapsedSinceLoad, double base, double simdt) {
    // The base stays out of this sum, or every step would add it again.
    elapsedSinceLoad += simdt;
    return elapsedSinceLoad + base;
}

// With mark 10, 9 to 10 gives false and the following 10 to 11 true.
bool passesMark(double previous, double current, double mark) { return previous <= mark && current > mark; }

}  // namespace core
