// The flight model: one deterministic state update of a vessel per frame.
#pragma once

#include "world/world.h"

namespace hostsim {

void stepFlight(World &world, Vessel &v, double dt);
// Puts a carried vessel where its carrier now is.
void followCarrier(World &world, Vessel &v);

// Thrust and torque of the vessel's thrusters at their effective levels, vessel frame; consumes
// propellant for dt when consume is set.
void thrusterForces(Vessel &v, double dt, bool consume, VECTOR3 *force, VECTOR3 *torque);

}  // namespace hostsim
