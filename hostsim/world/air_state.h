// What the air does to a vessel in one step: the atmosphere where it is and its motion through the air that
// turns with the Earth. The Earth model fills it; the aerodynamics, the queries and the runner read it.
#pragma once

#include "Orbitersdk.h"

namespace hostsim {

struct AirState {
    double density = 0;        // kg/m^3, 0 in vacuum
    double pressure = 0;       // Pa
    double temperature = 0;    // K
    double speedOfSound = 0;   // m/s, 0 in vacuum
    VECTOR3 airflow{};         // the vessel's velocity relative to the air, vessel frame, m/s
    double airspeed = 0;       // |airflow|, m/s
    double dynamicPressure = 0;  // 0.5 density airspeed^2, Pa
    double mach = 0;           // airspeed / speedOfSound, 0 in vacuum
};

}  // namespace hostsim
