// The animated devices of the re-entry body (the re-entry vehicle; the capsules use the same set less the
// devices they lack), their table for the device machine and the end effects they have. The table lists
// the devices in the order the post-step moves them; every operation that walks the devices walks it.
#pragma once

#include "core/common/crew_lights.h"
#include "core/common/device_table.h"

namespace core {

struct ReentryDevices {
    SwitchAnimation undockButton;
    SwitchAnimation extPowerSwitch;
    SwitchAnimation extOxygenSwitch;
    SwitchAnimation dockingLightSwitch;
    SwitchAnimation positionLightSwitch;
    SwitchAnimation corridorSwitch3;
    SwitchAnimation corridorSwitch2;
    SwitchAnimation corridorSwitch1;
    SwitchAnimation gallSwitch;
    SwitchAnimation undockArm;
    SwitchAnimation masterAlarm2;
    SwitchAnimation masterAlarm;
    SwitchAnimation cabinHatch;
    SwitchAnimation dockingHatch;
    SwitchAnimation drogueChutes;
    SwitchAnimation chuteDeflation;
    SwitchAnimation flotationBags;
    SwitchAnimation mainChute;
    SwitchAnimation retroArm;
    SwitchAnimation parachuteCover;
    SwitchAnimation rcsModeKnob;
    SwitchAnimation killrotButton;
    SwitchAnimation hlevelButton;
    SwitchAnimation progradeButton;
    SwitchAnimation retrogradeButton;
    SwitchAnimation normalButton;
    SwitchAnimation antinormalButton;
    SwitchAnimation leg1;
    SwitchAnimation leg2;
    SwitchAnimation leg3;
    SwitchAnimation leg4;
};

// What happens in the step in which a device of the re-entry body comes to rest at one of its ends: only its
// light switches have an effect.
using ReentryDeviceEffect = LightSwitchEffect;

using ReentryDeviceSpec = DeviceSpec<ReentryDevices, ReentryDeviceEffect>;

extern const DeviceTable<ReentryDevices, ReentryDeviceEffect> reentryDeviceTable;

}  // namespace core
