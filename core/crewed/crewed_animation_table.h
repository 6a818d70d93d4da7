// The crewed spacecraft's animations: the ids of those that no device drives (its gauge bars, lamps, the
// pressure lever and the array drive), and its animation table over its devices and these ids.
#pragma once

#include "core/common/animations.h"
#include "core/common/capsule_panel.h"
#include "core/common/device_set.h"
#include "core/crewed/crewed_devices.h"

namespace core {

struct CrewedGauges : CapsulePanelGauges {
    UINT arrayDriveAnim = 0;
    UINT fuelLowLamp = 0;
    // Held by post-creation, driven by nothing: the upper-row bar of group 71 at 0 (the re-entry body's
    // fuel gauge there) and the lower-row bar of group 68 at 1 (its third dynamic-pressure gauge there).
    UINT fixedGauge5 = 0;
    UINT fuelGauge = 0;
    UINT fixedGauge6 = 0;
    UINT cabinPressureGauge = 0;
    UINT pressureLeverAnim = 0;
};

using CrewedAnimationTarget = AnimationTarget<CrewedDevices, CrewedGauges>;
using CrewedComponentSpec = ComponentSpec<CrewedDevices, CrewedGauges>;
using CrewedComponentDifference = ComponentDifference<CrewedDevices, CrewedGauges>;
using CrewedAnimationTable = AnimationTable<CrewedDevices, CrewedGauges>;

using CrewedDeviceSet = DeviceSet<CrewedDevices, CrewedGauges, CrewedDeviceEffect>;
using CrewedDeviceSetParams = DeviceSetParams<CrewedDevices, CrewedGauges, CrewedDeviceEffect>;

// The animations as the long-range build defines them; the short-range build replaces some components.
extern const CrewedAnimationTable crewedAnimationTable;

}  // namespace core
