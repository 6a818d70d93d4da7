// The flight model: one deterministic state update of a vessel per frame.
#pragma once

#include "world/world.h"

namespace hostsim {

// How a vessel stands on the ground, in its own frame: the side that faces up, the direction its heading
// names, and how far its centre rides above the ground. Three touchdown points give the plane it stands on
// (nose, left rear, right rear: (p3 - p1) x (p2 - p1) faces up, so swapping the last two turns it over);
// without them it stands +y up, +z ahead, its centre on the ground.
struct GroundStance {
    VECTOR3 up;
    VECTOR3 ahead;
    double height;  // m
};
GroundStance groundStance(const Vessel &v);
// The attitude that stands the vessel on the ground under the unit vertical, its heading along the unit
// direction ahead (across the ground).
MATRIX3 standingRotation(const GroundStance &stance, const VECTOR3 &vertical, const VECTOR3 &ahead);

// The spring and damper of each touchdown point. As the real host: 1e6 N/m and 1e5 N s/m for the points of a
// class file or the default ones; for points a module set, 20 times the empty mass and a tenth of that (the
// default ones again at exactly 1,000 kg).
struct TouchdownSprings {
    double stiffness;  // N/m
    double damping;    // N s/m
};
TouchdownSprings touchdownSprings(const Vessel &v);

void stepFlight(World &world, Vessel &v, double dt);

// Thrust and torque of the vessel's thrusters at their effective levels, vessel frame; when step is set,
// consumes propellant for dt and spends the single-step increments (their levels back to the persistent ones).
void thrusterForces(Vessel &v, double dt, bool step, VECTOR3 *force, VECTOR3 *torque);

}  // namespace hostsim
