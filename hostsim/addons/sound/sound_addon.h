// Stand-in of the sound add-on: a module known to the host as "OrbiterSound.dll" whose routines are
// found by name. It plays nothing; it records, per sound id, what was loaded into each wave slot, what
// was played and stopped, and which stock sounds were replaced.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace hostsim::sound {

struct SoundEvent {
    double time = 0;
    std::string kind;  // "load", "play", "playexclusive", "stop", "replace"
    int slot = 0;      // the stock sound number for "replace"
    std::string path;
    int a = 0, b = 0, c = 0;  // play parameters, or the load mode in a
};

struct VesselSounds {
    int id = -1;
    uint64_t vessel = 0;
    std::string vesselName;
    std::map<int, std::string> slots;  // wave slot -> file last loaded into it
    std::map<int, std::string> stock;  // stock sound -> replacement file
    std::vector<SoundEvent> events;  // the latest, at most RECORD_LIMIT
};

class SoundAddon {
public:
    static const char *moduleName() { return "OrbiterSound.dll"; }
    bool enabled = true;
    std::set<std::string> missingRoutines;
    std::vector<VesselSounds> vessels;  // index = sound id

    HMODULE handle();
    FARPROC routine(const char *name) const;
    VesselSounds *byId(int id);
    const VesselSounds *byVessel(uint64_t vessel) const;
};

}  // namespace hostsim::sound
