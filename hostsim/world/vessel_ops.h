// A vessel's own operations as the host carries them out, whoever asks for them (a module through the API,
// the host itself): what goes with a thruster, a group, a tank or a docking link.
#pragma once

#include <cstdint>

#include "world/world.h"

namespace hostsim {

// The thruster with its group memberships, its exhausts and its exhaust streams.
void deleteThruster(World &w, Vessel &v, uint64_t id);
// The group, and its thrusters when asked; false when the vessel has no such group.
bool deleteThrusterGroup(World &w, Vessel &v, int type, bool withThrusters);
// The vessel's group of a standard type made anew (an old one's handle dropped); the new group's handle id.
uint64_t setThrusterGroup(World &w, Vessel &v, int type, std::vector<uint64_t> members);
// The tank; the thrusters it fed have none from then on.
void deletePropellant(World &w, Vessel &v, uint64_t id);
// Releases what is docked at the port (every port for ALLDOCKS) except the excluded vessel; both sides forget
// the link. False when nothing was docked there.
bool undock(World &w, Vessel &v, UINT port, uint64_t exclude);
void clearControlSurfaces(World &w, Vessel &v);

}  // namespace hostsim
