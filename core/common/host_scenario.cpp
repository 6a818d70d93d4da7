// Scenario entries written through the host, and the navigation modes saved and restored.
#include "core/common/host_scenario.h"

#include <cstdio>

namespace core {

// Writes scenario items through the host and carries navigation modes between the host and a
// scratch record. Saving fills navmodeStates, while restoring reads the separate array
// savedNavmodes. Keys are cut to 63 characters and texts to 399.
void HostScenarioSink::writeInt(const char *key, int value) {
    char item[64];
    std::snprintf(item, sizeof item, "%s", key);
    oapiWriteScenario_int(scn, item, value);
}

void HostScenarioSink::writeString(const char *key, const char *text) {
    char item[64];
    char value[400];
    std::snprintf(item, sizeof item, "%s", key);
    std::snprintf(value, sizeof value, "%s", text);
    oapiWriteScenario_string(scn, item, value);
}

void takeNavmodes(VESSEL &vessel, NavmodeScratch &scratch) {
    for (int mode = 0; mode < savedNavmodeCount; ++mode)
        scratch.navmodeStates[mode] = vessel.GetNavmodeState(mode + 1) ? 1 : 0;
}

void activateSavedNavmodes(VESSEL &vessel, const NavmodeScratch &scratch) {
    // Modes are only switched on here; a flag of 0 leaves that mode as the host has it.
    for (int mode = 0; mode < savedNavmodeCount; ++mode)
        if (scratch.savedNavmodes[mode] == 1) vessel.ActivateNavmode(mode + 1);
}

}  // namespace core
