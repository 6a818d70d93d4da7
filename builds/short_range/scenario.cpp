// Scenario state of the short-range spacecraft: the shared reader and writer with this build's key order.
#include "short_range.h"

namespace shortrange {

namespace {

// This build's key table: the oxygen period's start after the launcher name.
std::vector<core::ScenarioEntry> scenarioKeys(const core::CrewedScenarioVariables &v) {
    return core::crewedScenarioKeys(v, core::OxygenTimeEntry::AfterLauncherName);
}

}  // namespace

void kestrin::clbkSaveState(FILEHANDLE scn) { saveScenarioState(scn, scenarioKeys); }

void kestrin::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    loadScenarioState(scn, status, scenarioKeys);
}

}  // namespace shortrange
