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

// The air a vessel met last and what it was worked out from: the same position, velocity, attitude and
// turning of the Earth (bit for bit) meet the same air, so a frame's queries do not work it out again.
struct AirMemo {
    bool valid = false;
    VECTOR3 pos{}, vel{}, omega{};
    MATRIX3 rot{};
    AirState air;
};

// The same for the atmosphere at one altitude: the vessel's own, and the one a test pinned its altitude query to
// (each asked for in every frame, neither evicts the other).
struct AtmosphereMemo {
    struct Entry {
        bool valid = false;
        double altitude = 0;
        double density = 0, pressure = 0, temperature = 0, speedOfSound = 0;
        int band = -1;  // the rows it lay between, where the next search starts
    };
    Entry own, pinned;
};

}  // namespace hostsim
