// Parameters of the re-entry vehicle: its files, the re-entry body, its clock strips, its device tables, its
// crew client and roster, its thruster groups and its descent profile.
#include "core/reentry/reentry_make_up.h"
#include "reentry.h"
#include "tables.h"

namespace reentry {

namespace {

const clients::CrewClientSetUp crewClientSetUp = {
    .airlockState = 1,
    .airlockHalfWidth = 8,
    .airlockHalfLength = 9,
    .exitPosition = {{2.9, 0, 0.422}},
    .exitAngles = {{0, 0, 0}},
    .seats = 6,
};

// The twelve attitude and translation groups over the make-up's thrusters.
const core::ReentryThrusterGroup thrusterGroups[] = {
    {THGROUP_ATT_PITCHUP, {5, 6}, 2},   {THGROUP_ATT_PITCHDOWN, {7, 8}, 2}, {THGROUP_ATT_BANKLEFT, {1, 2}, 2},
    {THGROUP_ATT_BANKRIGHT, {3, 4}, 2}, {THGROUP_ATT_YAWLEFT, {11, 12}, 2}, {THGROUP_ATT_YAWRIGHT, {9, 10}, 2},
    {THGROUP_ATT_UP, {17, 0}, 1},       {THGROUP_ATT_DOWN, {18, 0}, 1},     {THGROUP_ATT_FORWARD, {13, 0}, 1},
    {THGROUP_ATT_BACK, {14, 0}, 1},     {THGROUP_ATT_LEFT, {15, 0}, 1},     {THGROUP_ATT_RIGHT, {16, 0}, 1},
};

}  // namespace

const core::ReentryParams buildParams = {
    .configFile = "KestrinRV.cfg",
    .handoverFile = "KestrinSRjett.cfg",

    .body = &core::reentryBody,
    .clockDigitBitmap1 = 169,
    .clockDigitBitmap2 = 170,
    .dateStripFirst = false,

    .devices = {.devices = deviceTable, .animations = &animationTable, .differences = {}},

    .crewClient = &crewClientSetUp,
    // One crew function id for all six.
    .crewRoster =
        {
            {.configItem = nullptr, .name = "Commander", .age = 41, .secondAttribute = 65, .weight = 74, .miscId = "Com"},
            {.configItem = nullptr, .name = "Pilot", .age = 27, .secondAttribute = 67, .weight = 55, .miscId = "Com"},
            {.configItem = nullptr, .name = "MS1", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
            {.configItem = nullptr, .name = "MS2", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
            {.configItem = nullptr, .name = "MS3", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
            {.configItem = nullptr, .name = "MS4", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
        },

    .emptyMass = 0.0,
    .thrusterGroups = thrusterGroups,

    .referenceRocketMessage = 2015,

    .keys = &keys,
    .cockpit = &cockpit,

    .descent = {.missionTimeGates = true,
                .clockLayout = &core::hoursClockLayout,
                .burnedShieldFloor = 17900.0,
                .shieldStateInBand = false,
                .clockWithoutHandover = -78.0,  // the countdown
                .crewFromHandover = false,
                .batteryDrain = 0.02893,
                .oxygenLowBelow = 1.0,  // kg
                .oxygenAlarmAbove = 0.99,  // the last hundredth below the lamp's level
                .oxygenAlarmBelow = 1.0,
                .needleScales = {.mach = 0.0333, .dynPressure1 = 5.185185185185e-06, .dynPressure2 = 3.33333e-06},
                .thirdPressureScale = 6.25e-06,
                .needlesInCockpitOnly = true,
                .crewCommands = true},
};

}  // namespace reentry
