// The host's navigation modes: switched on and off as the host does (the attitude modes exclude each other),
// and flown every frame on the vessel's attitude thruster groups and, to hold altitude, its hover group.
#pragma once

#include "world/world.h"

namespace hostsim {

// The largest level a direction mode (prograde, retrograde, normal, antinormal) gives an attitude group.
constexpr double NAVMODE_MAX_LEVEL = 0.4;

// True when the mode was off and is on now; an attitude mode switches the other attitude modes off, hold
// altitude holds the altitude the vessel has now. A mode outside 1 to 7 is refused.
bool activateNavmode(Vessel &v, int mode);
// True when the mode was on.
bool deactivateNavmode(Vessel &v, int mode);
// Off when on, else on; false for a mode outside 1 to 7.
bool toggleNavmode(Vessel &v, int mode);

// The levels the active modes write for a step of dt on the attitude groups (kill rotation and horizon level
// add theirs, the direction modes set theirs) and the hover group; nothing on thrusters without propellant,
// and no attitude mode while the attitude control is off.
void flyNavmodes(Vessel &v, double dt);
// Kill rotation ends once the vessel has (nearly) stopped turning.
void endKillRotation(Vessel &v);

}  // namespace hostsim
