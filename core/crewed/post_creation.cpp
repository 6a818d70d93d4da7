// Post-creation steps of the crewed spacecraft (empty mass, fixed gauges, device animations, sound
// connection and wave slots) and the crewed builds' wave-slot table.
#include "core/crewed/post_creation.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

// The number in a row is the slot, not its place in the table: slot 5 stands in the seventh row.
// Together the rows cover slots 1 to 42 without a gap. Several slots use the same recording, such
// as gearwarn.wav in 7 and 29, so a change of file in one row leaves the other slot as it was.
const clients::WaveSlot waveSlots[] = {
    {1, "Sound\\kestrin\\error1.wav"},
    {2, "Sound\\kestrin\\1270.wav"},
    {7, "Sound\\kestrin\\gearwarn.wav"},
    {8, "Sound\\kestrin\\backcourse_marker.wav"},
    {9, "Sound\\kestrin\\backcourse_marker.wav"},
    {10, "Sound\\kestrin\\alarm3.wav"},
    {5, "Sound\\kestrin\\button-28.wav"},
    {6, "Sound\\kestrin\\button-30.wav"},
    {11, "Sound\\kestrin\\switch-10.wav"},
    {3, "Sound\\kestrin\\Resupply line extend.wav"},
    {4, "Sound\\kestrin\\Resupply line attach.wav"},
    {12, "Sound\\kestrin\\Resupply line extend.wav"},
    {13, "Sound\\kestrin\\Resupply line extend.wav"},
    {14, "Sound\\kestrin\\Resupply line extend.wav"},
    {15, "Sound\\kestrin\\Resupply line extend.wav"},
    {16, "Sound\\kestrin\\backcourse_marker.wav"},
    {17, "Sound\\kestrin\\Resupply line extend.wav"},
    {18, "Sound\\kestrin\\splashdown.wav"},
    {19, "Sound\\kestrin\\waterloop.wav"},
    {20, "Sound\\kestrin\\legsdeploy.wav"},
    {21, "Sound\\kestrin\\innermk.wav"},
    {22, "Sound\\kestrin\\helodoor.wav"},
    {23, "Sound\\kestrin\\parachute.wav"},
    {24, "Sound\\kestrin\\ga_stall.wav"},
    {25, "Sound\\kestrin\\caapdis.wav"},
    {26, "Sound\\kestrin\\caover.wav"},
    {27, "Sound\\kestrin\\alarm4.wav"},
    {27, "Sound\\kestrin\\alarm4.wav"},  // loaded twice; the second load changes nothing
    {28, "Sound\\kestrin\\implo3.wav"},
    {29, "Sound\\kestrin\\gearwarn.wav"},
    {30, "Sound\\kestrin\\1270.wav"},
    {31, "Sound\\kestrin\\pressure.wav"},
    {32, "Sound\\kestrin\\solar.wav"},
    {33, "Sound\\kestrin\\boost_auto.wav"},
    {34, "Sound\\kestrin\\boost_manual.wav"},
    {35, "Sound\\kestrin\\boost_25.wav"},
    {36, "Sound\\kestrin\\boost_50.wav"},
    {37, "Sound\\kestrin\\boost_75.wav"},
    {38, "Sound\\kestrin\\boost_100.wav"},
    {39, "Sound\\kestrin\\rcs_normal.wav"},
    {40, "Sound\\kestrin\\rcs_invert.wav"},
    {41, "Sound\\kestrin\\power_internal.wav"},
    {42, "Sound\\kestrin\\power_external.wav"},
};

using D = CrewedDevices;

// The docking hatch and the selector are left to the scenario reader.
SwitchAnimation D::*const shownDevices[] = {
    &D::antenna,          &D::solarPanelA1,       &D::solarPanelA2,        &D::solarPanelA3,    &D::solarPanelA4,
    &D::solarPanelA5,     &D::solarPanelA6,       &D::solarPanelB1,        &D::solarPanelB2,    &D::solarPanelB3,
    &D::solarPanelB4,     &D::solarPanelB5,       &D::solarPanelB6,        &D::cappPress,       &D::separationArm,
    &D::rcsModeKnob,      &D::cabinHatch,         &D::killrotButton,       &D::hlevelButton,    &D::progradeButton,
    &D::retrogradeButton, &D::normalButton,       &D::antinormalButton,    &D::masterAlarm,     &D::undockButton,
    &D::rcsBoostAuto,     &D::rcsBoostInvert,     &D::rcsBoostManual,      &D::rcsBoost25,      &D::rcsBoost50,
    &D::rcsBoost75,       &D::rcsBoost100,        &D::extPowerSwitch,      &D::extOxygenSwitch, &D::sunTrackSwitch,
    &D::earthTrackSwitch, &D::dockingLightSwitch, &D::positionLightSwitch, &D::vhfSwitch,       &D::masterAlarm2,
    &D::undockArm,        &D::corridorSwitch1,    &D::corridorSwitch2,     &D::corridorSwitch3,
};

}  // namespace

// A const at namespace scope is private to its source file unless declared extern before, so these
// two definitions can be linked from elsewhere only because the header with their extern
// declarations is included above. The arrays they are built from have static storage and last as
// long as the program.
const DeviceOrder crewedShownDevices = shownDevices;
const TableView<clients::WaveSlot> crewedWaveSlots = waveSlots;

// The crew's weight that the crew client holds right now stays on top of the hull's empty mass.
void CrewedVessel::setEmptyMassWithCrew() { SetEmptyMass(params.emptyMass + crewMass()); }

// A setting names its gauge by member pointer, and the animation id is looked up in this vessel's
// own gauges, so one table serves every vessel of a build. DefineAnimations fills in those ids and
// therefore has to run first. Settings are applied in table order, so the last one wins if a gauge
// appears twice, and an empty table changes nothing.
void CrewedVessel::setGaugeStates(TableView<GaugeSetting> settings) {
    for (const GaugeSetting &s : settings) SetAnimation(gauges.*s.gauge, s.state);
}

void CrewedVessel::showDeviceAnimations(DeviceOrder order) {
    // The callback hands the host each device's stored position as it stands and only reads the
    // device, so nothing starts to move here. The animation ids from DefineAnimations and the
    // positions from the scenario must both be in place before this call, or the picture would not
    // match the device's state.
    showDevices(order, devices,
                [this](const SwitchAnimation &device) { SetAnimation(device.animation, device.position); });
}

}  // namespace core
