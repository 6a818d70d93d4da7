// What both capsules share beyond the re-entry body: the thruster groups with the vertical translation
// groups swapped, and the parts of their descent profile that are alike.
#include "capsule.h"
#include "tables.h"

namespace capsule {

namespace {

// Merges the values one capsule build supplies in CapsuleBuild with the constants both builds
// share into a single core::ReentryParams. Each parameter file calls capsuleBuild while
// initialising buildParams, and the vessel's constructor hands the result to the re-entry base
// class. In the thruster table the last number says how many of the two indices count, so {18, 0},
// 1 names thruster 18 alone.
const core::ReentryThrusterGroup thrusterGroups[] = {
    {THGROUP_ATT_PITCHUP, {5, 6}, 2},   {THGROUP_ATT_PITCHDOWN, {7, 8}, 2}, {THGROUP_ATT_BANKLEFT, {1, 2}, 2},
    {THGROUP_ATT_BANKRIGHT, {3, 4}, 2}, {THGROUP_ATT_YAWLEFT, {11, 12}, 2}, {THGROUP_ATT_YAWRIGHT, {9, 10}, 2},
    {THGROUP_ATT_UP, {18, 0}, 1},       {THGROUP_ATT_DOWN, {17, 0}, 1},     {THGROUP_ATT_FORWARD, {13, 0}, 1},
    {THGROUP_ATT_BACK, {14, 0}, 1},     {THGROUP_ATT_LEFT, {15, 0}, 1},     {THGROUP_ATT_RIGHT, {16, 0}, 1},
};

}  // namespace

// The parameter files pass a temporary, so the strings, clock layout and difference table it
// refers to must outlive the call, as literals and namespace-scope objects do.
core::ReentryParams capsuleBuild(const CapsuleBuild &b) {
    // The low-oxygen limit and the alarm band meet at 0.08: 0.085 lies inside the band, 0.07 only
    // under the limit. Changing one alone opens a gap or an overlap.
    return {
        .configFile = nullptr,
        .handoverFile = b.handoverFile,
        .body = &core::capsuleBody,
        .clockDigitBitmap1 = b.clockDigitBitmap1,
        .clockDigitBitmap2 = b.clockDigitBitmap2,
        .dateStripFirst = b.dateStripFirst,
        .devices = {.devices = deviceTable, .animations = &animationTable, .differences = b.animationDifferences},
        .crewClient = nullptr,
        .crewRoster = {},
        .emptyMass = 12500.0,
        .thrusterGroups = thrusterGroups,
        .referenceRocketMessage = 0,
        .keys = &keys,
        .cockpit = &cockpit,
        .descent = {.missionTimeGates = false,
                    .clockLayout = b.clockLayout,
                    .burnedShieldFloor = b.burnedShieldFloor,
                    .shieldStateInBand = true,
                    .clockWithoutHandover = 0.0,
                    .crewFromHandover = true,
                    .batteryDrain = 0.0385802,
                    .oxygenLowBelow = 0.08,
                    .oxygenAlarmAbove = 0.08,
                    .oxygenAlarmBelow = 0.09,
                    .needleScales = b.needleScales,
                    .thirdPressureScale = 6.25e-06,
                    .needlesInCockpitOnly = b.needlesInCockpitOnly,
                    .crewCommands = false},
    };
}

}  // namespace capsule
