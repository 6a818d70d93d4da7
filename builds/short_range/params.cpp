// Parameters of the short-range spacecraft: smaller service module, lighter propellant load, its own engine
// and oxygen supply, everything aft of the capsule moved forward with the shorter hull.
#include "short_range.h"

namespace shortrange {

// The constructor passes this table to the shared crewed vessel, which takes the build's sizes,
// places and limits from it. Designated initialisers must keep the order in which the struct
// declares its members, so a new entry cannot go just anywhere. The crew arrays have six entries
// each and run in seat order, commander and pilot first, so reordering one means reordering the
// others. The empty mass is applied in clbkSetStateEx(), not with the class capabilities. The
// handover file name must stay equal to the one in the re-entry build's parameters, since both
// builds name the same file.
const core::CrewedBuildParams buildParams = {
    .configFile = "KestrinSR.cfg",
    .hullMeshName = "kestrin/kestrin",
    .serviceModuleMeshName = "kestrin/SM-SR",
    .suitedCrewMeshNames = {"kestrin/cmd", "kestrin/plt", "kestrin/ms1", "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"},
    .cabinCrewMeshName = "kestrin/astronaut_int",
    .clockDigitBitmap1 = 170,
    .clockDigitBitmap2 = 169,
    .panelOffBitmap = 172,
    .waveSlots = core::crewedWaveSlots,

    .size = 10.0,
    .tankMaxMass = 5350.0,
    .emptyMass = 16250.0,
    .cameraOffset = {{-0.45, 2.18, 4.92}},
    .mainDockPos = {{0, 0, 7.31}},
    .mainThrust = 19600.0,
    .mainIsp = 3207.0,
    .mainExhaustPos = {{{0, 0, -2.3}}, {{0, 0, 0}}},
    .mainExhaustCount = 1,
    .mainExhaustLength = 8.0,
    .mainExhaustWidth = 0.5,
    .cabinCrewOffset = {{{-0.536, 1.64, 3.653}},
                        {{0.536, 1.64, 3.653}},
                        {{1.64, -0.615, 3.753}},
                        {{-1.64, -0.615, 3.753}},
                        {{0.663, -0.615, 3.753}},
                        {{-0.663, -0.615, 3.753}}},
    .hullOffset = {{0, 0, 4.67}},
    .rcsExhaust = {.texture = "Kestrin//RCSexhaust", .length = 2.55, .width = 0.3, .zShift = -2.255},

    .lights =
        {
            .dockingSpotLight = {{0, -0.735, 7.13}},
            .positionLight = {{{0, -3, 2.431}}, {{0, 3, 2.431}}, {{-3, 0, 2.431}}, {{3, 0, 2.431}}},
            .dockingBeacon = {{0, -0.735, 7.22}},
            .positionBeacon = {{{0, 3.01, 2.431}}, {{0, -3.01, 2.431}}, {{-3.01, 0, 2.431}}, {{3.01, 0, 2.431}}},
            .engineGlowLight = {{0, 0, -2.3}},
            .engineGlowRange = 3.0,
            .engineGlowSpecular = {1.0f, 1.0f, 1.0f, 0.0f},
            .dimmedPositionLights = 2,
        },

    // Each place with its own id.
    .defaultCrew =
        {
            {.configItem = "CMD", .name = "Commander", .age = 41, .secondAttribute = 65, .weight = 74, .miscId = "Com"},
            {.configItem = "PLT", .name = "Pilot", .age = 27, .secondAttribute = 67, .weight = 55, .miscId = "Pil"},
            {.configItem = "MS1", .name = "MS1", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Ms1"},
            {.configItem = "MS2", .name = "MS2", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Ms2"},
            {.configItem = "MS3", .name = "MS3", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Ms3"},
            {.configItem = "MS4", .name = "MS4", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Ms4"},
        },

    .suitedCrewOffset = {{{-0.415, 1.5, 3.72}},
                         {{0.415, 1.5, 3.72}},
                         {{1.52, -0.6, 3.803}},
                         {{-1.52, -0.6, 3.803}},
                         {{0.529, -0.6, 3.803}},
                         {{-0.529, -0.6, 3.803}}},
    .oxygen = {.capacity = 81.0, .gaugeScale = 0.012345, .lowLevel = 4.1, .alarmFloor = 4.099},
    .hulkName = "KestrinSR",
    .hulkClassName = "kestrinSRUV",

    .seatEyePoints = {{{-0.45, 2.22, 3.62}},
                      {{0.45, 2.22, 3.62}},
                      {{0.601, 0.233, 3.77}},
                      {{-0.601, 0.233, 3.77}},
                      {{-1.601, 0.233, 3.77}},
                      {{1.601, 0.233, 3.77}}},
    .launchNoticeEnd = 580.0,

    .separation = {.handoverFile = "KestrinSRjett.cfg",
                   .capsuleClass = "kestrinSRcap",
                   .capsuleOffset = {{0, 0, 4.67}},
                   .capsulePush = {{0, 0, 0.2}}},

    .evaExitPosition = {{2.9, 0, 4.422}},
    .classCapsCrew = core::ClassCapsCrew::SeatsAboard,
    .fuel = {.soundLow = 267.0, .soundHigh = 268.0, .lampOn = 267.0, .lampOff = 268.0, .gaugeScale = 0.00018691},
    .clockLayout = &core::hoursClockLayout,
    .referenceRocketMessage = 4096,

    .cockpit = &cockpitParams,
};

}  // namespace shortrange
