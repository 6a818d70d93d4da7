// The electrical system without the host: the 10-s battery step over the power source, the arrays and the
// sunlight; the due battery steps; the planet's shadow; the solar-array drive that follows the Sun.
#pragma once

#include "Orbitersdk.h"

namespace core {

constexpr double batteryStepInterval = 10.0;  // s of simulation time per battery step

// The wings as the first panel segment's device status tells: open is deployed, closed stowed, anything
// else (moving, or a value no device has) neither.
enum class ArrayState { Deployed, Stowed, Moving };
ArrayState arrayStateOf(int panelStatus);

// One battery step of any vessel: internalPower 0 holds the charge full, 1 adds the change (negative: a
// drain) to it, any other value changes nothing; the result lies within 0 to 100.
double batteryStepBy(double charge, int internalPower, double change);

// One battery step of a vessel without arrays: on internal power a charge above 0 loses drain.
double drainingBatteryStep(double charge, int internalPower, double drain);

// One battery step of the spacecraft. internalPower 0 holds the charge full; 1 charges it in sunlight with the arrays
// deployed (faster when they track the Sun), drains it slowly with the arrays stowed in sunlight and fast
// in shadow; any other value changes nothing. The result lies within 0 to 100.
double batteryStep(double charge, int internalPower, ArrayState arrays, bool sunlit, int sunTrackOn);

// The battery steps due at simt: none before nextUpdate; one for every interval that has begun since it
// otherwise, so time acceleration does not slow the battery down. A due time of 0, the one construction
// sets, gives the single first step. nextUpdate moves on past simt.
int takeDueBatterySteps(double simt, double &nextUpdate);

// The planet's angular radius seen from the Sun, atan2(radius, distance); worked out again only when the radius
// or the distance differs (to the bit) from the last ones, as the planet keeps its size and its distance.
class PlanetDisc {
public:
    double angularRadius(double radius, double distance);

private:
    bool known = false;
    double lastRadius = 0.0, lastDistance = 0.0, angle = 0.0;
};

// The vessel is in the planet's shadow when it is seen from the Sun within the planet's disc and farther
// away than the planet. Positions relative to the Sun (m), radius (m).
bool inPlanetShadow(const VECTOR3 &planetFromSun, const VECTOR3 &vesselFromSun, double planetRadius,
                    PlanetDisc &disc);

// The array drive's target (fraction of a full turn) from the equatorial longitude and latitude (radians)
// of the global origin seen from the vessel: 0 without sun tracking; any sunTrackOn other than 0 or 1
// keeps the previous target.
double arrayTarget(int sunTrackOn, double lng, double lat, double previousTarget);

// The drive moves toward the target at a fixed rate, with a dead band around it.
double driveArray(double angle, double target, double simdt);

// The drive's animation shows its position unless the time acceleration is too high to show it.
double arrayDisplayState(double angle, double timeAcceleration);

}  // namespace core
