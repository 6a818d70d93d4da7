// The animated devices of the crewed spacecraft: the capsule panel's and its own; their table for the device
// machine (core/device_table.h) lists them in the order the post-step moves them, the panel's first; every
// operation that walks the devices walks it.
#pragma once

#include "core/common/capsule_panel.h"

namespace core {

struct CrewedDevices : CapsulePanelDevices {
    SwitchAnimation rcsBoostAuto;
    SwitchAnimation rcsBoostInvert;
    SwitchAnimation rcsBoostManual;
    SwitchAnimation rcsBoost25;
    SwitchAnimation rcsBoost50;
    SwitchAnimation rcsBoost75;
    SwitchAnimation rcsBoost100;
    SwitchAnimation sunTrackSwitch;
    SwitchAnimation earthTrackSwitch;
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
    SwitchAnimation cappPress;
    SwitchAnimation separationArm;
};

// What happens in the step in which a device of the crewed spacecraft comes to rest at one of its ends: only its
// light switches have an effect.
using CrewedDeviceEffect = LightSwitchEffect;

using CrewedDeviceSpec = DeviceSpec<CrewedDevices, CrewedDeviceEffect>;

extern const DeviceTable<CrewedDevices, CrewedDeviceEffect> crewedDeviceTable;

// The antenna and the twelve solar-panel segments, which deploy together.
extern const DeviceGroup<CrewedDevices> deployableDevices;

}  // namespace core
