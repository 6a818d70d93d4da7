// The Earth's atmosphere as the real host has it by default: the 1976 standard atmosphere below 90 km and a
// thermosphere above it at mean solar activity, as a table of altitude, temperature and density.
#pragma once

#include <span>

namespace hostsim {

const double ATMOSPHERE_TOP = 2500e3;  // m; no air above
const double AIR_GAS_CONSTANT = 286.91;  // J/(kg K), pressure = density R T
const double AIR_HEAT_RATIO = 1.4;       // speed of sound = sqrt(gamma R T)

struct AtmosphereRow {
    double altitude;     // km
    double temperature;  // K
    double density;      // kg/m^3
};
// The rows in rising altitude, from the ground to ATMOSPHERE_TOP.
std::span<const AtmosphereRow> atmosphereTable();

struct Atmosphere {
    double density = 0;       // kg/m^3
    double pressure = 0;      // Pa
    double temperature = 0;   // K
    double speedOfSound = 0;  // m/s
};
// The air at an altitude above the surface (m): between rows, the temperature linear and the density
// linear in its logarithm; below the ground as on it; all zero above ATMOSPHERE_TOP or for an altitude that
// is not a number.
Atmosphere atmosphereAt(double altitude);
// The same, looking first between the rows that held the caller's last altitude (band: the lower row's
// index, kept by the caller; -1 for none).
Atmosphere atmosphereAt(double altitude, int &band);

}  // namespace hostsim
