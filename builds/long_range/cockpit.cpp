// The long-range spacecraft's cockpit: its differences from the shared tables.
#include "long_range.h"

namespace longrange {

const core::CockpitParams cockpitParams = {
    .vc = {.panelZ = 6.465,
           .coverZ = 6.445,  // 2 cm behind the panel
           .areas = {},      // the shared table as it stands
           .overrides = {},
           .externalOxygenSwitch = true,
           .hudCentre = {{{-0.43, 2.177, 6.465}}, {{0.43, 2.177, 6.465}}}},
    .gates = {.separationKey = true,
              .pressureHalfKey = true,
              .legsButton = true,
              .droguesButton = false,
              .flotationButton = true},
    .separationCoverSecondClick = true,
};

}  // namespace longrange
