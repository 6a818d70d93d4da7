// The crewed spacecraft's scenario variables, bound together for one save or load, and the builds'
// key tables over them. Host-free: the vessel fills the values it saves from host queries
// (navigation modes) before it writes, and applies what was read after the lines are in.
#pragma once

#include <vector>

#include "core/common/launcher_coupling_system.h"
#include "core/common/mission_clock.h"
#include "core/common/power_system.h"
#include "core/common/scenario_keys.h"
#include "core/crewed/crewed_animation_table.h"
#include "core/crewed/crewed_module_state.h"
#include "core/crewed/life_support.h"

namespace core {

// Values that exist only while a scenario is written or read.
struct ScenarioScratch : NavmodeScratch {
    int pressureLeverSaved = 0;  // written: the lever truncated toward zero
};

struct CrewedScenarioVariables {
    CrewedModuleState &module;
    MissionClock &clock;
    const CrewedDeviceSet &devices;
    OxygenSupply &oxygen;
    double &fuelTimer;
    char (&launcherName)[scenarioTextSize];
    ScenarioScratch &scratch;
};

// A build's key table bound to one vessel's variables, in the order the lines are saved.
using CrewedScenarioKeys = std::vector<ScenarioEntry> (*)(const CrewedScenarioVariables &);

// Where a build places the oxygen period's start: before the battery, or after the launcher name.
enum class OxygenTimeEntry { BeforeBattery, AfterLauncherName };

// The keys of both builds; each build's table is this with its own place of the oxygen period's start.
std::vector<ScenarioEntry> crewedScenarioKeys(const CrewedScenarioVariables &v, OxygenTimeEntry oxygenTime);

}  // namespace core
