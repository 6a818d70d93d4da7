// Post-creation of the long-range spacecraft: its empty mass, the gauges it holds fixed, the device
// animations shown from the loaded positions, and its sounds.
#include "long_range.h"

namespace longrange {

namespace {

using G = core::CrewedGauges;

const core::CrewedGaugeState fixedGauges[] = {
    {&G::machGauge, 1.0},   {&G::fixedGauge5, 0.0},  {&G::fixedGauge3, 0.8},       {&G::dynPressureGauge1, 1.0},
    {&G::fixedGauge6, 1.0}, {&G::fixedGauge4, 0.33}, {&G::dynPressureGauge2, 1.0},
};

}  // namespace

void kestrin::clbkPostCreation() {
    setEmptyMassWithCrew();
    deviceSet.setGauges(fixedGauges);
    deviceSet.show(core::crewedShownDevices);
    sound.connect();
    sound.loadWaveSlots();
    sound.replaceStockSound();
    if (handoverRefused) feedback().error();
}

}  // namespace longrange
