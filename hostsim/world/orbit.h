// Orbits about a body from a position and velocity relative to it: the apsides and the full set of elements,
// in the host's left-handed frames (an orbit in the x-z plane turning from +x toward +z has inclination 0).
#pragma once

#include "Orbitersdk.h"

namespace hostsim {

struct Orbit {
    ELEMENTS el{};
    ORBITPARAM prm{};
};

// Periapsis distance from the centre (m), for any orbit; apoapsis distance, negative for an open orbit.
double periapsisDistance(const VECTOR3 &pos, const VECTOR3 &vel, double mu);
double apoapsisDistance(const VECTOR3 &pos, const VECTOR3 &vel, double mu);
// The elements and what follows from them; the mean longitude is that of now. A circular orbit has its
// periapsis at the ascending node (or at +x, in the reference plane); an orbit in the plane has its node
// at +x. Zero position gives zero elements.
Orbit orbitOf(const VECTOR3 &pos, const VECTOR3 &vel, double mu);

}  // namespace hostsim
