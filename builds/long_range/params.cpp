// Parameters of the long-range spacecraft.
#include "long_range.h"

namespace longrange {

// Fills the one parameter object from which the long-range spacecraft is built. The constructor
// passes it to core::CrewedVessel, then uses configFile for the docking source modes and
// stageHandoverFile for the values of a ZUK7 stage that still exists. The cockpit goes in by
// address, so cockpitParams need not be initialised before this object. The hand-over file name
// appears here for both the stage and the separation, and again in the long-range capsule's
// parameters; the separation's name and the capsule's have to stay equal for the two vessels to
// share one file.
const core::CrewedBuildParams buildParams = {
    .configFile = "KestrinLR.cfg",
    .stageHandoverFile = "KestrinLRjett.cfg",
    .hullMeshName = "kestrin/kestrin",
    .serviceModuleMeshName = "kestrin/SM-LR",
    .suitedCrewMeshNames = {"kestrin/cmd", "kestrin/plt", "kestrin/ms1", "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"},
    .cabinCrewMeshName = "kestrin/astronaut_int",
    .clockDigitBitmap1 = 170,
    .clockDigitBitmap2 = 171,
    .panelOffBitmap = 172,
    .waveSlots = core::crewedWaveSlots,

    .devices = {.devices = core::crewedDeviceTable, .animations = &core::crewedAnimationTable, .differences = {}},

    .size = 14.0,
    .tankMaxMass = 19200.0,
    .emptyMass = 19000.0,
    .cameraOffset = {{-0.45, 2.18, 10.92}},
    .mainDockPos = {{0, 0, 9.6}},
    .mainThrust = 133370.0,
    .mainIsp = 3551.0,
    .mainExhaustPos = {{{0, -0.85, -4.5}}, {{0, 0.85, -4.5}}},
    .mainExhaustCount = 2,
    .mainExhaustLength = 10.0,
    .mainExhaustWidth = 0.8,
    .cabinCrewOffset = {{{-0.536, 1.64, 5.88}},
                        {{0.536, 1.64, 5.88}},
                        {{1.64, -0.615, 5.98}},
                        {{-1.64, -0.615, 5.98}},
                        {{0.663, -0.615, 5.98}},
                        {{-0.663, -0.615, 5.98}}},
    .hullOffset = {{0, 0, 6.92}},
    .rcsExhaust = {.texture = "Kestrin//RCS_CH4exhaust", .length = 1.2, .width = 0.174, .zShift = 0.0},

    .lights =
        {
            .dockingSpotLight = {{0, -0.735, 9.38}},
            .positionLight = {{{0, -3, 4.861}}, {{0, 3, 4.861}}, {{-3, 0, 4.861}}, {{3, 0, 4.861}}},
            .dockingBeacon = {{0, -0.735, 9.47}},
            .positionBeacon = {{{0, 3.01, 4.681}}, {{0, -3.01, 4.681}}, {{-3.01, 0, 4.681}}, {{3.01, 0, 4.681}}},
            .engineGlowLight = {{0, 0, -4.5}},
            .engineGlowRange = 6.0,
            .engineGlowSpecular = {1.9f, 0.8f, 1.0f, 0.0f},
            .dimmedPositionLights = 4,
        },

    // Every place carries the id "Com" in this build.
    .defaultCrew =
        {
            {.configItem = "CMD", .name = "Commander", .age = 41, .secondAttribute = 65, .weight = 74, .miscId = "Com"},
            {.configItem = "PLT", .name = "Pilot", .age = 27, .secondAttribute = 67, .weight = 55, .miscId = "Com"},
            {.configItem = "MS1", .name = "MS1", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
            {.configItem = "MS2", .name = "MS2", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
            {.configItem = "MS3", .name = "MS3", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
            {.configItem = "MS4", .name = "MS4", .age = 15, .secondAttribute = 70, .weight = 45, .miscId = "Com"},
        },

    .suitedCrewOffset = {{{-0.415, 1.5, 5.92}},
                         {{0.415, 1.5, 5.92}},
                         {{1.52, -0.6, 6.053}},
                         {{-1.52, -0.6, 6.053}},
                         {{0.529, -0.6, 6.053}},
                         {{-0.529, -0.6, 6.053}}},
    .oxygen = {.capacity = 972.0, .gaugeScale = 0.00102, .lowLevel = 45.0, .alarmFloor = 44.99},
    .hulkName = "KestrinLR",
    .hulkClassName = "kestrinLRUV",

    .seatEyePoints = {{{-0.45, 2.28, 5.87}},
                      {{0.45, 2.28, 5.87}},
                      {{0.601, 0.244, 6.02}},
                      {{-0.601, 0.244, 6.02}},
                      {{-1.601, 0.244, 6.02}},
                      {{1.601, 0.244, 6.02}}},
    .launchNoticeEnd = 600.0,

    .separation = {.handoverFile = "KestrinLRjett.cfg",
                   .capsuleClass = "kestrinLRcap",
                   .capsuleOffset = {{0, 0, 6.92}},
                   .capsulePush = {{0, 0, 0.2}}},

    .evaExitPosition = {{2.9, 0, 6.672}},
    .classCapsCrew = core::ClassCapsCrew::AllSeatsAboard,
    .fuel = {.soundLow = 47.0, .soundHigh = 50.0, .lampOn = 960.0, .lampOff = 962.0, .gaugeScale = 5.263153e-05},
    .clockLayout = &core::daysClockLayout,
    .referenceRocketMessage = 2015,

    .cockpit = &cockpitParams,
};

}  // namespace longrange
