// The re-entry body's scenario variables, bound together for one save or load. Each re-entry build (the
// vehicle, the capsules) has its own key table over them, in its own save order; the reader and writer
// are the vessel's.
#pragma once

#include <vector>

#include "core/common/mission_clock.h"
#include "core/common/scenario_keys.h"
#include "core/reentry/capsule_oxygen.h"
#include "core/reentry/reentry_animation_table.h"
#include "core/reentry/reentry_module_state.h"

namespace core {

// Counts how long a crew has been aboard the undocked vehicle: the value at load plus this vessel's own
// sum of the steps that counted.
struct RescueTimer {
    double base = 0.0;     // s, the timer when the vessel was loaded
    double elapsed = 0.0;  // s, this vessel's own accumulator
    double value = 0.0;    // s, base + elapsed
};

// The oxygen of the vehicle's fixed supply, consumed on the rescue timer.
struct ReentryOxygen {
    static constexpr double capacity = 15.0;                 // kg
    static constexpr double usePerCrewSecond = 1.04166e-05;  // kg per member aboard and second of rescue time

    // What is left once a crew of crewCount has breathed from the period's start to rescueTime.
    double remainingAt(int crewCount, double rescueTime) const {
        return capacity - offset - crewCount * (rescueTime - startTime) * usePerCrewSecond;
    }

    // A new consumption period from what is left now, so a changed crew counts only from rescueTime on.
    void restartPeriod(double rescueTime) {
        offset = capacity - remaining;
        startTime = rescueTime;
    }

    double remaining = 0.0;  // kg
    double offset = 0.0;     // kg used before the current consumption period
    double startTime = 0.0;  // s of the rescue timer at which the current period began
};

// Values that exist only while a scenario is written or read.
struct ReentryScenarioScratch : NavmodeScratch {
    // Lines the build writes for the record and takes back without storing them (the configuration file
    // sets the value), so they are neither kept nor handed to the host.
    int consumedValue = 0;
};

struct ReentryScenarioVariables {
    ReentryModuleState &module;
    MissionClock &clock;
    RescueTimer &rescue;
    ReentryOxygen &oxygen;
    CapsuleOxygen &capsuleOxygen;
    const ReentryDeviceSet &devices;
    char (&launcherName)[scenarioTextSize];
    ReentryScenarioScratch &scratch;
};

// A build's key table bound to one vessel's variables, in the order the lines are saved.
using ReentryScenarioKeys = std::vector<ScenarioEntry> (*)(const ReentryScenarioVariables &);

}  // namespace core
