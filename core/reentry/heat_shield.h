// The heat shield's glow in the air, without the host: how strongly the fresh shield glows for the air's
// density and the airspeed.
#pragma once

namespace core {

// From 0 to 1: the heat flux 0.5 rho v^3 past its onset, scaled to full, thinned at low speed; none below
// 20 m/s. Density in kg/m^3, airspeed in m/s.
double shieldGlowLevel(double density, double airspeed);

}  // namespace core
