// The cockpit differences between the crewed builds: where the virtual-cockpit panel lies and which of its
// areas sit elsewhere, the HUD centres, and which crew commands wait for the mission clock. The key handler,
// the cockpit layout and the mouse handler are shared and read their differences from here; each build
// gives its own values (builds/*/cockpit.cpp). The eye point of each cockpit position is the build's
// seatEyePoints, which the camera shake shares.
#pragma once

#include "Orbitersdk.h"
#include "core/common/cockpit_clock.h"
#include "core/common/command_table.h"
#include "core/common/table_view.h"
#include "core/common/vc_layout.h"

namespace core {

struct CockpitParams {
    VcLayout vc;
    BuildGates gates;
    bool separationCoverSecondClick;  // area 108 clicks again once the arm has moved
};

}  // namespace core
