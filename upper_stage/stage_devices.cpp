// The upper stage's device table, in the order the post-step moves the devices.
#include "stage_tables.h"

namespace upperstage {

namespace {

using D = StageDevices;
constexpr core::DeviceSaving S = core::DeviceSaving::Saved;
// The undock and separation arms are the two rows with this mark: they have no scenario name, and
// neither scenarioEntries nor shownAfterLoad lists them.
constexpr core::DeviceSaving N = core::DeviceSaving::NotSaved;
// The docking and position light switches carry another effect, acted on in advanceDevices as a
// switch reaches its end. A loaded switch reaches none, so applyLoadedState sets the docking
// lights itself.
constexpr core::LightSwitchEffect E = core::LightSwitchEffect::None;
// One speed for all twelve wing panels: sun tracking and the hand-over file read solarPanelA1
// alone as the state of the whole set.
constexpr double panelSpeed = 0.0285;
constexpr double switchSpeed = 4.0;

// Row order does not set the scenario's order. A new saved device also needs an entry in
// scenarioEntries, and one in shownAfterLoad to be shown where it was loaded.
constexpr core::DeviceSpec<D, core::LightSwitchEffect> devices[] = {
    {&D::antenna, "antenna", 0.1666, S, 0.0, true, E},
    {&D::solarPanelA1, "SR_spa1", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelA2, "SR_spa2", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelA3, "SR_spa3", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelA4, "SR_spa4", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelA5, "SR_spa5", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelA6, "SR_spa6", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelB1, "SR_spb1", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelB2, "SR_spb2", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelB3, "SR_spb3", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelB4, "SR_spb4", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelB5, "SR_spb5", panelSpeed, S, 0.0, true, E},
    {&D::solarPanelB6, "SR_spb6", panelSpeed, S, 0.0, true, E},
    {&D::earthTrackSwitch, "EarthTrack", switchSpeed, S, 0.0, true, E},
    {&D::sunTrackSwitch, "SunTrack", switchSpeed, S, 0.0, true, E},
    {&D::dockingLightSwitch, "dockinglight", switchSpeed, S, 0.0, true, core::LightSwitchEffect::DockingSpotLight},
    {&D::positionLightSwitch, "positionlight", switchSpeed, S, 0.0, true, core::LightSwitchEffect::PositionLights},
    {&D::vhfSwitch, "VHF", switchSpeed, S, 0.0, true, E},
    {&D::undockArm, nullptr, switchSpeed, N, 0.0, true, E},
    {&D::separationArm, nullptr, 6.0, N, 0.0, true, E},
    {&D::masterAlarm, "MASTERALARM", 1.0, S, 0.0, true, E},
    // The attitude-mode knob rests in its middle position.
    {&D::rcsModeKnob, "RCSIND1", switchSpeed, S, 0.5, true, E},
    {&D::killrotButton, "KRVC", switchSpeed, S, 0.0, true, E},
    {&D::hlevelButton, "HLVC", switchSpeed, S, 0.0, true, E},
    {&D::progradeButton, "PGVC", switchSpeed, S, 0.0, true, E},
    {&D::retrogradeButton, "RGVC", switchSpeed, S, 0.0, true, E},
    {&D::normalButton, "ONPVC", switchSpeed, S, 0.0, true, E},
    {&D::antinormalButton, "ONMVC", switchSpeed, S, 0.0, true, E},
};

// operateSolarPanels toggles this group as one, so the antenna moves with the wings and is refused
// with them, for example at a drive angle of 0.2, above the 0.1 limit.
const core::DeviceMember<D> panels[] = {
    &D::solarPanelA1, &D::solarPanelA2, &D::solarPanelA3, &D::solarPanelA4, &D::solarPanelA5, &D::solarPanelA6,
    &D::solarPanelB1, &D::solarPanelB2, &D::solarPanelB3, &D::solarPanelB4, &D::solarPanelB5, &D::solarPanelB6,
    &D::antenna,
};

}  // namespace

const StageDeviceTable deviceTable = devices;
// A namespace-scope const is private to its file unless declared extern first; the cockpit file
// uses this one by name, so that declaration must stay visible here.
const core::DeviceGroup<StageDevices> panelGroup = panels;

}  // namespace upperstage
