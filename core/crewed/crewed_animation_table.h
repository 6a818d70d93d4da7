// The crewed spacecraft's animations: the ids of those that no device drives (its gauge bars, lamps, the
// pressure lever and the array drive), and its animation table over its devices and these ids.
#pragma once

#include "core/common/animations.h"
#include "core/crewed/crewed_devices.h"

namespace core {

struct CrewedGauges {
    UINT arrayDriveAnim = 0;
    UINT oxygenLowLamp = 0;
    UINT fuelLowLamp = 0;
    UINT periapsisHighLamp = 0;
    UINT periapsisLowLamp = 0;
    UINT batteryLowLamp = 0;
    UINT fixedGauge5 = 0;
    UINT fuelGauge = 0;
    UINT dynPressureGauge1 = 0;
    UINT dynPressureGauge2 = 0;
    UINT fixedGauge6 = 0;
    UINT cabinPressureGauge = 0;
    UINT machGauge = 0;
    UINT oxygenGauge = 0;
    UINT fixedGauge3 = 0;
    UINT fixedGauge4 = 0;
    UINT aoaDial = 0;
    UINT dockStatusLamp = 0;
    UINT pressureLeverAnim = 0;
};

using CrewedAnimationTarget = AnimationTarget<CrewedDevices, CrewedGauges>;
using CrewedComponentSpec = ComponentSpec<CrewedDevices, CrewedGauges>;
using CrewedComponentDifference = ComponentDifference<CrewedDevices, CrewedGauges>;
using CrewedAnimationTable = AnimationTable<CrewedDevices, CrewedGauges>;

// The animations as the long-range build defines them; the short-range build replaces some components.
extern const CrewedAnimationTable crewedAnimationTable;

}  // namespace core
