// The animated devices of the crewed spacecraft and their table: scenario key, speed, whether the device
// is saved, where it rests after construction, what it switches when it comes to rest. The table lists
// the devices in the order the post-step moves them; every operation that walks the devices walks it.
#pragma once

#include <cstddef>

#include "core/switch_device.h"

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

enum class DeviceSaving {
    Saved,     // written and read by the scenario state
    ReadOnly,  // read from a scenario, never written
    NotSaved,
};

// What happens in the step in which a device comes to rest at one of its ends.
enum class DeviceEffect {
    None,
    DockingSpotLight,  // the docking spot light follows the switch: on when open, off when closed
    PositionLights,    // closed: position lights off and the blinker starts over
};

struct DeviceSpec {
    SwitchAnimation CrewedDevices::*device;
    const char *key;  // scenario key, null when the device has none
    double speed;     // 1/s
    DeviceSaving saving;
    double restPosition;  // position after construction (status closed)
    bool advanced;        // moved by the post-step
    DeviceEffect effect;
};

extern const DeviceSpec crewedDeviceTable[];
extern const std::size_t crewedDeviceCount;

// Every device of the table closed at its rest position, with its speed.
void restDevices(CrewedDevices &devices);

// The antenna and the twelve solar-panel segments, which deploy together.
extern SwitchAnimation CrewedDevices::*const deployableDevices[];
extern const std::size_t deployableDeviceCount;
bool isDeployable(SwitchAnimation CrewedDevices::*device);

}  // namespace core
