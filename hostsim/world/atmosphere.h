// The Earth's atmosphere of the flight model: exponential density, a layered temperature profile for the
// speed of sound.
#pragma once

namespace hostsim {

double atmosphereDensity(double altitude);        // kg/m^3
double atmosphereTemperature(double altitude);    // K
double speedOfSound(double altitude);             // m/s
const double ATMOSPHERE_TOP = 200e3;              // above this the air is taken as vacuum
// Of a vessel moving through still air at the given speed.
double dynamicPressure(double altitude, double airspeed);  // Pa
double machNumber(double altitude, double airspeed);       // 0 in vacuum

}  // namespace hostsim
