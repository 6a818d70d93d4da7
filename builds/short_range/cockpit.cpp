// The short-range spacecraft's cockpit: its differences from the shared tables.
#include "short_range.h"

namespace shortrange {

namespace {

// The short-range panel lies closer to the crew; a few parts of it sit a little apart from the long-range
// places, and its solar-array button has its own number.
const core::VcAreaOverride overrides[] = {
    {.baseId = 106, .id = 106, .x = -0.11, .y = 1.7415, .radius = 0.015},  // undock arming cover
    {.baseId = 108, .id = 108, .x = -0.083, .y = 1.7415, .radius = 0.015},  // separation arming cover
    {.baseId = 112, .id = 112, .x = -0.7, .y = 1.685, .radius = 0.015},  // cabin pressurisation
    {.baseId = 1280, .id = 12801, .x = 0.118, .y = 1.72, .radius = 0.015},  // solar arrays
    {.baseId = 1291, .id = 1291, .x = -0.869, .y = 1.853, .radius = 0.015},  // Sun tracking
    {.baseId = 1292, .id = 1292, .x = -0.869, .y = 1.781, .radius = 0.015},  // Earth tracking
};

}  // namespace

// Both front seats see the HUD on the commander's side.
const core::CockpitParams cockpitParams = {
    .vc = {.panelZ = 4.215,
           .coverZ = 4.215,  // in the panel
           .areas = {},      // the whole shared table
           .overrides = overrides,
           .externalOxygenSwitch = true,
           .hudCentre = {{{-0.43, 2.177, 4.215}}, {{-0.43, 2.177, 4.215}}}},
    .gates = {.separationKey = false,
              .pressureHalfKey = false,
              .legsButton = false,
              .droguesButton = true,
              .flotationButton = true},
    .separationCoverSecondClick = false,
};

}  // namespace shortrange
