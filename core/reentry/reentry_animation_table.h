// The re-entry body's animations: the ids of those that no device drives (control-surface petals, lamps,
// gauge bars, the dial and the fixed indicators), and its animation table over its devices and these ids.
#pragma once

#include "core/common/animations.h"
#include "core/common/capsule_panel.h"
#include "core/common/device_set.h"
#include "core/reentry/reentry_devices.h"

namespace core {

struct ReentryGauges : CapsulePanelGauges {
    // Driven by the host through the control surfaces made at entry interface.
    UINT elevatorAnim = 0;
    UINT rudderAnim = 0;
    UINT pressureLamp125 = 0;
    UINT noRetroLamp = 0;
    UINT fuelLowLamp = 0;
    UINT pressureLamp112 = 0;
    UINT drogueLamp = 0;
    UINT fuelGauge = 0;
    // Held by post-creation, driven by nothing: the upper-row bar of group 75 at 1 (the spacecraft's fuel
    // gauge there), the lower-row bar of group 66 at 0.2 (its cabin pressure gauge there), the indicator
    // of group 32 and the lever of group 72 (the spacecraft's separation arm there), both at 1.
    UINT fixedGauge1 = 0;
    UINT dynPressureGauge3 = 0;
    UINT fixedGauge2 = 0;
    UINT fixedIndicator = 0;
    UINT fixedLever = 0;
};

using ReentryAnimationTarget = AnimationTarget<ReentryDevices, ReentryGauges>;
using ReentryComponentSpec = ComponentSpec<ReentryDevices, ReentryGauges>;
using ReentryComponentDifference = ComponentDifference<ReentryDevices, ReentryGauges>;
using ReentryAnimationTable = AnimationTable<ReentryDevices, ReentryGauges>;

using ReentryDeviceSet = DeviceSet<ReentryDevices, ReentryGauges, ReentryDeviceEffect>;
using ReentryDeviceSetParams = DeviceSetParams<ReentryDevices, ReentryGauges, ReentryDeviceEffect>;

// Where the control-surface petals stand before the host moves them: the middle, neither petal turned.
constexpr double controlSurfaceRest = 0.5;

}  // namespace core
