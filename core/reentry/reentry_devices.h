// The animated devices of the re-entry body (the re-entry vehicle; the capsules use the same set less the
// devices they lack), their table for the device machine and the end effects they have. The table lists
// the devices in the order the post-step moves them; every operation that walks the devices walks it.
#pragma once

#include "core/common/capsule_panel.h"

namespace core {

struct ReentryDevices : CapsulePanelDevices {
    SwitchAnimation drogueChutes;
    SwitchAnimation chuteDeflation;
    SwitchAnimation flotationBags;
    SwitchAnimation mainChute;
    SwitchAnimation retroArm;
    SwitchAnimation parachuteCover;
    SwitchAnimation leg1;
    SwitchAnimation leg2;
    SwitchAnimation leg3;
    SwitchAnimation leg4;
};

// What happens in the step in which a device of the re-entry body comes to rest at one of its ends: only its
// light switches have an effect.
using ReentryDeviceEffect = LightSwitchEffect;

using ReentryDeviceSpec = DeviceSpec<ReentryDevices, ReentryDeviceEffect>;
using ReentryDeviceTable = DeviceTable<ReentryDevices, ReentryDeviceEffect>;

}  // namespace core
