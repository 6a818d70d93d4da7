// Post-creation of the short-range spacecraft: the gauges it holds fixed, the device animations shown
// from the loaded positions (the docking hatch among them), and its sounds. The empty mass stays as the
// class capabilities or set-state left it, with the crew's weight on it.
#include "short_range.h"

namespace shortrange {

namespace {

using D = core::CrewedDevices;
using G = core::CrewedGauges;

const core::GaugeSetting fixedGauges[] = {
    {&G::fixedGauge5, 0.0}, {&G::fixedGauge3, 0.8},  {&G::dynPressureGauge1, 1.0},
    {&G::fixedGauge6, 1.0}, {&G::fixedGauge4, 0.33}, {&G::dynPressureGauge2, 1.0},
};

core::SwitchAnimation D::*const dockingHatchFirst[] = {&D::dockingHatch};

}  // namespace

void kestrin::clbkPostCreation() {
    setGaugeStates(fixedGauges);
    showDeviceAnimations(dockingHatchFirst);
    showDeviceAnimations(core::crewedShownDevices);
    sound.connect();
    sound.loadWaveSlots();
    sound.replaceStockSound();
}

}  // namespace shortrange
