// The cockpit differences between the crewed builds: where the virtual-cockpit panel lies and which of its
// areas sit elsewhere, the HUD centres, and which crew commands wait for the mission clock. The key handler,
// the cockpit layout and the mouse handler are shared and read their differences from here; each build
// gives its own values (builds/*/cockpit.cpp). The eye point of each cockpit position is the build's
// seatEyePoints, which the camera shake shares.
#pragma once

#include "Orbitersdk.h"
#include "core/common/cockpit_clock.h"
#include "core/common/table_view.h"
#include "core/common/vc_layout.h"

namespace core {

// The commands whose mission-clock gate differs between the builds.
struct CockpitGates {
    bool separationKey;    // J
    bool pressureHalfKey;  // Shift+I
    bool spareButton102;
    bool spareButton103;
    bool spareButton105;
};

// A command's mission-clock gate: the same in every build, or the build's own.
struct GateRule {
    bool gated;
    bool CockpitGates::*byBuild;
    bool appliesIn(const CockpitGates &gates) const { return byBuild != nullptr ? gates.*byBuild : gated; }
};
constexpr GateRule ungated{false, nullptr};
constexpr GateRule metGated{true, nullptr};
constexpr GateRule buildGate(bool CockpitGates::*flag) { return {false, flag}; }

struct CockpitParams {
    VcLayout vc;
    CockpitGates gates;
    bool separationCoverSecondClick;  // area 108 clicks again once the arm has moved
};

}  // namespace core
