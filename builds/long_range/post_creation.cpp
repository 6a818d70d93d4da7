// Post-creation of the long-range spacecraft: its empty mass, the gauges it holds fixed, the device
// animations shown from the loaded positions, and its sounds.
#include "long_range.h"

namespace longrange {

namespace {

using D = core::CrewedDevices;
using G = core::GaugeAnimations;

const core::GaugeSetting fixedGauges[] = {
    {&G::machGauge, 1.0},   {&G::fixedGauge5, 0.0},  {&G::fixedGauge3, 0.8},       {&G::dynPressureGauge1, 1.0},
    {&G::fixedGauge6, 1.0}, {&G::fixedGauge4, 0.33}, {&G::dynPressureGauge2, 1.0},
};

// The docking hatch and the selector are left to the scenario reader.
core::SwitchAnimation D::*const shownDevices[] = {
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

void kestrin::clbkPostCreation() {
    setEmptyMassWithCrew();
    setGaugeStates(fixedGauges);
    showDeviceAnimations(shownDevices);
    connectSound();
    loadWaveSlots();
    replaceStockSound();
}

}  // namespace longrange
