// A vessel's mission clock: seconds of mission time, the vessel's own sum of the step lengths since it was
// made plus the base that it took from a scenario, a hand-over file or the countdown default. Each vessel
// keeps its own, so two vessels of one module run at the simulation's pace each.
#pragma once

#include "core/common/scenario_keys.h"

namespace core {

struct MissionClock {
    double missionElapsedBase = 0.0;  // the clock when the vessel was loaded or made
    double missionElapsedTime = 0.0;
    double elapsedSinceLoad = 0.0;  // this vessel's step lengths summed; never reset
    // The clock before the last advance, taken with the current base: a base newly read or set does not
    // count as a passage of time.
    double previousMissionElapsedTime = 0.0;

    // The base a vessel starts from before a scenario or a hand-over sets it.
    void start(double base) { missionElapsedBase = base; }
    // Reads the base (and what has run since), with no time passed.
    void settle();
    // Adds the step.
    void advance(double simdt);
};

// The clock's scenario line "O2RTIME": written as the time it shows, read as the base it goes on from.
ScenarioEntry missionClockEntry(MissionClock &clock);

// True in the step in which the clock passes the mark: at or below it before, above it now. A long step
// cannot jump over it.
bool passesMark(double previous, double current, double mark);

// A mark with a window after it, such as the suit-up's second: due when the clock is inside the window
// (from, until), both open, or has passed `from` since the previous look.
bool markDue(double previous, double current, double from, double until);

}  // namespace core
