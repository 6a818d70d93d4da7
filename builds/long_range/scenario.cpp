// Scenario state of the long-range spacecraft: the shared reader and writer with this build's key table.
#include "long_range.h"

namespace longrange {

namespace {

// This build's key table: the oxygen period's start before the battery.
std::vector<core::ScenarioEntry> scenarioKeys(const core::CrewedScenarioVariables &v) {
    return core::crewedScenarioKeys(v, core::OxygenTimeEntry::BeforeBattery);
}

}  // namespace

void kestrin::clbkSaveState(FILEHANDLE scn) { saveScenarioState(scn, scenarioKeys); }

void kestrin::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    loadScenarioState(scn, status, scenarioKeys);
}

}  // namespace longrange
