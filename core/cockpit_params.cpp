// The cockpit differences of the long-range and the short-range spacecraft.
#include "core/cockpit_params.h"

namespace core {

namespace {

// The short-range panel lies closer to the crew; a few parts of it sit a little apart from the long-range
// places, and its solar-array button has its own number.
const VcAreaOverride shortRangeOverrides[] = {
    {106, 106, -0.11, 1.7415, 0.015},    // undock arming cover
    {108, 108, -0.083, 1.7415, 0.015},   // separation arming cover
    {112, 112, -0.7, 1.685, 0.015},      // cabin pressurisation
    {1280, 12801, 0.118, 1.72, 0.015},   // solar arrays
    {1291, 1291, -0.869, 1.853, 0.015},  // Sun tracking
    {1292, 1292, -0.869, 1.781, 0.015},  // Earth tracking
};

}  // namespace

const CockpitParams longRangeCockpit = {
    6.465,                                              // panel plane
    6.445,                                              // covers, 2 cm behind the panel
    {},                                                 // the shared table as it stands
    {{{-0.43, 2.177, 6.465}}, {{0.43, 2.177, 6.465}}},  // HUD centres
    {true, true, true, false, true},                    // gates: J, Shift+I, 102, 103, 105
    true,                                               // area 108 clicks twice
};

// Both front seats see the HUD on the commander's side.
const CockpitParams shortRangeCockpit = {
    4.215,                                               // panel plane
    4.215,                                               // covers in the panel
    shortRangeOverrides,                                 // moved and renumbered areas
    {{{-0.43, 2.177, 4.215}}, {{-0.43, 2.177, 4.215}}},  // HUD centres
    {false, false, false, true, true},                   // gates: J, Shift+I, 102, 103, 105
    false,                                               // area 108 clicks once
};

}  // namespace core
