// The mission clock's arithmetic.
#include "core/common/mission_clock.h"

namespace core {

void MissionClock::settle() {
    missionElapsedTime = elapsedSinceLoad + missionElapsedBase;
    previousMissionElapsedTime = missionElapsedTime;
}

void MissionClock::advance(double simdt) {
    // Taken before the sum grows, and not copied from missionElapsedTime, which may still rest on
    // an older base.
    previousMissionElapsedTime = elapsedSinceLoad + missionElapsedBase;
    elapsedSinceLoad += simdt;
    missionElapsedTime = elapsedSinceLoad + missionElapsedBase;
}

ScenarioEntry missionClockEntry(MissionClock &clock) {
    return ScenarioEntry::clock("O2RTIME", clock.missionElapsedBase, clock.missionElapsedTime);
}

// With mark 10, the step 9 to 10 gives false and the next, 10 to 11, true.
bool passesMark(double previous, double current, double mark) { return previous <= mark && current > mark; }

bool markDue(double previous, double current, double from, double until) {
    // For a window of 10 to 11, a step from 9 to 12 is due through passesMark alone.
    return (current > from && current < until) || passesMark(previous, current, from);
}

}  // namespace core
