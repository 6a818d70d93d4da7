// The cockpit differences between the crewed builds: where the virtual-cockpit panel lies and which of its
// areas sit elsewhere, the HUD centres, and which crew commands wait for the mission clock. The key handler,
// the cockpit layout and the mouse handler are shared and read their differences from here; each build
// gives its own values (builds/*/cockpit.cpp). The eye point of each cockpit position is the build's
// seatEyePoints, which the camera shake shares.
#pragma once

#include "Orbitersdk.h"
#include "core/common/cockpit_clock.h"
#include "core/common/table_view.h"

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

// A panel area that a build places or numbers differently from the shared table.
struct VcAreaOverride {
    int baseId;  // the area of the shared table it replaces
    int id;      // the id registered and clicked instead
    double x, y;
    double radius;
};

struct CockpitParams {
    double panelZ;  // the plane of the click areas and display buttons
    double coverZ;  // the arming covers and the pressurisation switch
    TableView<VcAreaOverride> overrides;
    VECTOR3 hudCentre[2];  // front seats, commander's first
    CockpitGates gates;
    bool separationCoverSecondClick;  // area 108 clicks again once the arm has moved
};

}  // namespace core
