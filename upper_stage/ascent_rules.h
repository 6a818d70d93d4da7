// The upper stage's rules without the host: the ascent's windows (refill, suit-up, fairing
// jettison, ignition after the launcher lets go, cut-off), the stack's configurations, the hourly boil-off,
// the stage battery and the steering target's lead.
#pragma once

namespace upperstage {

constexpr double tankCapacity = 86430.0;  // kg

// The stack as it stands: all of it, without the fairings, or the bare stage after the release.
enum StackConfiguration { STACK_FULL = 0, STACK_NO_FAIRINGS = 1, STACK_RELEASED = 2 };

// Empty mass of each configuration (kg); a value no configuration has gives the full stack's.
double emptyMassOf(int configuration);
// The fairings go only from the full stack; the spacecraft leaves only a stack that still carries it.
inline bool mayJettisonFairings(int configuration) { return configuration == STACK_FULL; }
inline bool mayReleaseSpacecraft(int configuration) {
    return configuration == STACK_FULL || configuration == STACK_NO_FAIRINGS;
}

// Each window of the ascent acts in every step inside it and, once, in the step that jumps over it, so a
// long step takes the same ascent as a short one. Clocks rise into their windows: each is given with the
// value it had in the step before.

// The tank is refilled while the fuel clock is strictly between 1 and 3.5 s: the first seconds of a new
// flight.
bool refillDue(double previousFuelTimer, double fuelTimer);
// The crew suits up while the propellant left lies strictly between 65,000 and 66,000 kg; the propellant falls
// into that window from above.
bool suitUpDue(double previousFuelMass, double fuelMass);
// The fairings go between 220 and 222 s of mission time, both ends open.
bool jettisonDue(double previousMissionTime, double missionTime);
// A level that falls into its window (low, high) from above: inside it, or passed its top since the previous
// look.
bool fallenInto(double previous, double current, double low, double high);

// The time since the launcher let the stage go: 0 while attached; otherwise the step is added, and taken
// back off once the sum passes 10 s, so it stays just above 10.
double stepIgnitionTimer(double timer, double simdt, bool attached);
// The engine is lit while the timer is strictly between 1 and 3 s, unless it was cut off already.
bool ignitionDue(double previousIgnitionTimer, double ignitionTimer, int mecoStatus);

// Cut-off once both apsides lie farther than 6.5e6 m from the Earth's centre.
bool cutoffDue(double periapsisDistance, double apoapsisDistance, int mecoStatus);

// The hourly boil-off (kg): 5.35104 once the mission clock is past 4 s and the saved amount is below the
// tank's capacity; otherwise the saved amount held within 0 and the capacity.
double boilOffAmount(double rate, double missionTime);
// The tank after a boil-off: never below empty.
double afterBoilOff(double tankMass, double amount);

// One 10-s step of the stage's battery (percent): charged in sunlight (full in 12 hours), drained in
// shadow (empty in 3 hours), within 0 to 100.
double stageBatteryStep(double charge, bool sunlit);

// The steering target's lead (s): the time to apoapsis when it comes first, that less the period when the
// periapsis comes first. With equal times, an open orbit or any value that is not a number, the previous
// lead holds.
double steeringLead(double apoapsisTime, double periapsisTime, double period, double previousLead);

}  // namespace upperstage
