// The animated devices of the crewed spacecraft, their table for the device machine (core/device_table.h)
// and the end effects that only this vessel has. The table lists the devices in the order the post-step
// moves them; every operation that walks the devices walks it.
#pragma once

#include "core/common/crew_lights.h"
#include "core/common/device_table.h"

namespace core {

struct CrewedDevices {
    SwitchAnimation rcsBoostAuto;
    SwitchAnimation rcsBoostInvert;
    SwitchAnimation rcsBoostManual;
    SwitchAnimation rcsBoost25;
    SwitchAnimation rcsBoost50;
    SwitchAnimation rcsBoost75;
    SwitchAnimation rcsBoost100;
    SwitchAnimation extPowerSwitch;
    SwitchAnimation extOxygenSwitch;
    SwitchAnimation sunTrackSwitch;
    SwitchAnimation earthTrackSwitch;
    SwitchAnimation dockingLightSwitch;
    SwitchAnimation positionLightSwitch;
    SwitchAnimation vhfSwitch;
    SwitchAnimation antenna;
    SwitchAnimation solarPanelA1;
    SwitchAnimation solarPanelA2;
    SwitchAnimation solarPanelA3;
    SwitchAnimation solarPanelA4;
    SwitchAnimation solarPanelA5;
    SwitchAnimation solarPanelA6;
    SwitchAnimation solarPanelB1;
    SwitchAnimation solarPanelB2;
    SwitchAnimation solarPanelB3;
    SwitchAnimation solarPanelB4;
    SwitchAnimation solarPanelB5;
    SwitchAnimation solarPanelB6;
    SwitchAnimation cabinHatch;
    SwitchAnimation cappPress;
    SwitchAnimation separationArm;
    SwitchAnimation corridorSwitch3;
    SwitchAnimation corridorSwitch2;
    SwitchAnimation corridorSwitch1;
    SwitchAnimation undockArm;
    SwitchAnimation masterAlarm2;
    SwitchAnimation masterAlarm;
    SwitchAnimation undockButton;
    SwitchAnimation dockingHatch;
    SwitchAnimation rcsModeKnob;
    SwitchAnimation killrotButton;
    SwitchAnimation hlevelButton;
    SwitchAnimation progradeButton;
    SwitchAnimation retrogradeButton;
    SwitchAnimation normalButton;
    SwitchAnimation antinormalButton;
    SwitchAnimation gallSwitch;
};

// What happens in the step in which a device of the crewed spacecraft comes to rest at one of its ends: only its
// light switches have an effect.
using CrewedDeviceEffect = LightSwitchEffect;

using CrewedDeviceSpec = DeviceSpec<CrewedDevices, CrewedDeviceEffect>;

extern const DeviceTable<CrewedDevices, CrewedDeviceEffect> crewedDeviceTable;

// The antenna and the twelve solar-panel segments, which deploy together.
extern const DeviceGroup<CrewedDevices> deployableDevices;

}  // namespace core
