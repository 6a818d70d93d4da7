// The mission clock: seconds of mission time, the module-wide sum of the step lengths since the module was
// loaded plus the base that the vessel took from a scenario, a hand-over file or the countdown default.
#pragma once

namespace core {

// Adds the step to the module's running sum and gives the mission time it makes with the base.
double advanceMissionClock(double &elapsedSinceLoad, double base, double simdt);

// True in the step in which the clock passes the mark: at or below it before, above it now. A long step
// cannot jump over it.
bool passesMark(double previous, double current, double mark);

}  // namespace core
