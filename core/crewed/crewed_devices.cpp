// The device table of the crewed spacecraft and its deployables.
#include "core/crewed/crewed_devices.h"

namespace core {

namespace {

using D = CrewedDevices;
constexpr DeviceSaving S = DeviceSaving::Saved;
// Only separationArm uses this, and its row has a null scenario key to match: its position is not
// kept in a scenario.
constexpr DeviceSaving N = DeviceSaving::NotSaved;
// Each row below takes this value, so a device listed here switches nothing on coming to rest;
// such effects can come only from the panel's rows.
constexpr CrewedDeviceEffect E = CrewedDeviceEffect::None;

// The spacecraft's own devices, after the capsule panel's.
constexpr CrewedDeviceSpec ownDevices[] = {
    {&D::rcsBoostAuto, "RCSboost_auto", 4.0, S, 0.0, true, E},
    {&D::rcsBoostInvert, "RCSboost_invert", 4.0, S, 0.0, true, E},
    {&D::rcsBoostManual, "RCSboost_manual", 4.0, S, 0.0, true, E},
    {&D::rcsBoost25, "RCSboost_25", 4.0, S, 0.0, true, E},
    {&D::rcsBoost50, "RCSboost_50", 4.0, S, 0.0, true, E},
    {&D::rcsBoost75, "RCSboost_75", 4.0, S, 0.0, true, E},
    {&D::rcsBoost100, "RCSboost_100", 4.0, S, 0.0, true, E},
    {&D::sunTrackSwitch, "SunTrack", 4.0, S, 0.0, true, E},
    {&D::earthTrackSwitch, "EarthTrack", 4.0, S, 0.0, true, E},
    {&D::vhfSwitch, "VHF", 4.0, S, 0.0, true, E},
    {&D::antenna, "antenna", 0.1666, S, 0.0, true, E},
    {&D::solarPanelA1, "SR_spa1", 0.0285, S, 0.0, true, E},
    {&D::solarPanelA2, "SR_spa2", 0.0285, S, 0.0, true, E},
    {&D::solarPanelA3, "SR_spa3", 0.0285, S, 0.0, true, E},
    {&D::solarPanelA4, "SR_spa4", 0.0285, S, 0.0, true, E},
    {&D::solarPanelA5, "SR_spa5", 0.0285, S, 0.0, true, E},
    {&D::solarPanelA6, "SR_spa6", 0.0285, S, 0.0, true, E},
    {&D::solarPanelB1, "SR_spb1", 0.0285, S, 0.0, true, E},
    {&D::solarPanelB2, "SR_spb2", 0.0285, S, 0.0, true, E},
    {&D::solarPanelB3, "SR_spb3", 0.0285, S, 0.0, true, E},
    {&D::solarPanelB4, "SR_spb4", 0.0285, S, 0.0, true, E},
    {&D::solarPanelB5, "SR_spb5", 0.0285, S, 0.0, true, E},
    {&D::solarPanelB6, "SR_spb6", 0.0285, S, 0.0, true, E},
    {&D::cappPress, "CAPPPRESS", 6.0, S, 0.0, true, E},
    {&D::separationArm, nullptr, 6.0, N, 0.0, true, E},
    // The mode knob rests in its middle position; only a loaded entry moves it.
    {&D::rcsModeKnob, "RCSIND1", 4.0, DeviceSaving::ReadOnly, 0.5, true, E},
    // A selector whose animation follows its loaded position only.
    {&D::gallSwitch, "GALLSWITCH", 0.0, S, 0.0, false, E},
};

// Rows hold pointers to members, not devices, so one table built at compile time serves every
// vessel. A device left out of it is passed over by whatever walks the table.
constexpr auto devices = joinTables(capsulePanelDeviceRows<D>(), ownDevices);

SwitchAnimation D::*const deployables[] = {
    &D::antenna,      &D::solarPanelA1, &D::solarPanelA2, &D::solarPanelA3, &D::solarPanelA4,
    &D::solarPanelA5, &D::solarPanelA6, &D::solarPanelB1, &D::solarPanelB2, &D::solarPanelB3,
    &D::solarPanelB4, &D::solarPanelB5, &D::solarPanelB6,
};

}  // namespace

// The extern declaration in the included header gives this const external linkage; without it the
// name would be local to this file and its users would not link.
const DeviceTable<CrewedDevices, CrewedDeviceEffect> crewedDeviceTable = devices;
const DeviceGroup<CrewedDevices> deployableDevices = deployables;

}  // namespace core
