// What the air does to a vessel: lift, drag and their moments, and the damping of its rotation.
#pragma once

#include "world/air_state.h"
#include "world/records.h"

namespace hostsim {

// The forces and torques of the air on the vessel in the state the air record describes (vessel frame).
// A vessel with airfoils gets its lift and drag from them alone, one without from its cross sections and
// drag coefficients; control surfaces and drag elements add theirs, each at its reference point.
AeroLoads aeroLoads(const Vessel &v, const AirState &air);

// The area an airfoil defined with area 0 takes: the vessel's cross sections seen along the unit airflow d.
double projectedCrossSection(AIRFOIL_ORIENTATION orientation, const VECTOR3 &crossSections, const VECTOR3 &d);

// Drag that would stop the vessel's motion through the air within the step and turn it round (a light
// body of large drag, a long step) is held to what stops it: the loads scaled down alike.
void boundToStep(AeroLoads &loads, const AirState &air, double mass, double dt);

// The rotation rates after a step of dt in the air: each axis damped by its rotational drag.
VECTOR3 dampedRates(const Vessel &v, const AirState &air, const VECTOR3 &rates, double dt);

}  // namespace hostsim
