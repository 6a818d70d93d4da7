// The shared scenario key mechanism connected to the host: the sink that writes a key table's entries as
// the vessel's lines of the host's scenario, and the host's navigation modes 1 to 6 (kill rotation to
// orbit antinormal) taken before a save and switched on after a load.
#pragma once

#include "Orbitersdk.h"
#include "core/common/scenario_keys.h"

namespace core {

// The host's scenario entries; the host takes keys and texts as writable strings, so each goes through a
// copy.
class HostScenarioSink final : public ScenarioSink {
public:
    explicit HostScenarioSink(FILEHANDLE scn) : scn(scn) {}

    void writeInt(const char *key, int value) override;
    void writeString(const char *key, const char *text) override;

private:
    FILEHANDLE scn;
};

// The modes as the host has them now, for the entries to write.
void takeNavmodes(VESSEL &vessel, NavmodeScratch &scratch);
// The modes whose loaded flag is 1 switched on, in mode order.
void activateSavedNavmodes(VESSEL &vessel, const NavmodeScratch &scratch);

}  // namespace core
