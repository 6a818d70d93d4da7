// The upper stage's devices and the ids of its other animations, its device table and its animation table:
// the carried spacecraft's arrays and antenna on the service module (mesh 1) and the switches, buttons,
// lamps and gauges of the spacecraft's cockpit (mesh 10) that the stage shows during the ascent.
#pragma once

#include "core/common/crew_lights.h"
#include "core/common/device_set.h"

namespace upperstage {

// Mesh indices of the stack: the stage, the service module, the two fairing halves, the six crew figures
// by seat and the spacecraft hull whose cockpit the stage shows.
constexpr UINT stageMesh = 0;
constexpr UINT serviceModuleMesh = 1;
constexpr UINT fairingMesh1 = 2;
constexpr UINT fairingMesh2 = 3;
constexpr UINT firstCrewMesh = 4;
constexpr UINT hullMesh = 10;

struct StageDevices {
    core::SwitchAnimation masterAlarm;
    core::SwitchAnimation solarPanelA1, solarPanelA2, solarPanelA3, solarPanelA4, solarPanelA5, solarPanelA6;
    core::SwitchAnimation solarPanelB1, solarPanelB2, solarPanelB3, solarPanelB4, solarPanelB5, solarPanelB6;
    core::SwitchAnimation antenna;
    core::SwitchAnimation sunTrackSwitch, earthTrackSwitch, vhfSwitch;
    core::SwitchAnimation dockingLightSwitch, positionLightSwitch;
    core::SwitchAnimation rcsModeKnob;
    core::SwitchAnimation separationArm, undockArm;
    core::SwitchAnimation killrotButton, hlevelButton, progradeButton, retrogradeButton, normalButton,
        antinormalButton;
};

// Animations that no device drives: the array drive, lamps and gauges.
struct StageGauges {
    UINT arrayDriveAnim = 0;
    UINT fiveDayLamp = 0, fuelLowLamp = 0, batteryLowLamp = 0, dockLamp = 0;
    UINT fuelGauge = 0, dynamicPressureGauge = 0, dynamicPressureGauge2 = 0, machGauge = 0;
    UINT elapsedTimeGauge = 0, aoaDial = 0;
    // Gauges the post-creation sets once, by their mesh group.
    UINT gauge71 = 0, gauge68 = 0, gauge66 = 0, gauge64 = 0, gauge63 = 0;
};

using StageDeviceTable = core::DeviceTable<StageDevices, core::LightSwitchEffect>;
using StageAnimationTable = core::AnimationTable<StageDevices, StageGauges>;
using StageDeviceSet = core::DeviceSet<StageDevices, StageGauges, core::LightSwitchEffect>;

extern const StageDeviceTable deviceTable;
extern const StageAnimationTable animationTable;

// The twelve panel segments and the antenna, which the panel command toggles together.
extern const core::DeviceGroup<StageDevices> panelGroup;

}  // namespace upperstage
