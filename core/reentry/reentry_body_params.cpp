// The re-entry body's parameters that every re-entry build shares: mesh templates and pictures, the wave
// slots, the lights and the make-up's own values; the capsules' lack the docking spot light and beacon.
#include "core/reentry/reentry_params.h"

namespace core {

namespace {

// Splash-down, the water loop and the main chute are loaded in the add-on's mode 2.
constexpr clients::WaveSlot waveSlots[] = {
    {1, "Sound\\kestrin\\error1.wav", 1},
    {2, "Sound\\kestrin\\1270.wav", 1},
    {7, "Sound\\kestrin\\gearwarn.wav", 1},
    {8, "Sound\\kestrin\\backcourse_marker.wav", 1},
    {9, "Sound\\kestrin\\backcourse_marker.wav", 1},
    {10, "Sound\\kestrin\\alarm3.wav", 1},
    {5, "Sound\\kestrin\\button-28.wav", 1},
    {6, "Sound\\kestrin\\button-30.wav", 1},
    {11, "Sound\\kestrin\\switch-10.wav", 1},
    {3, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {4, "Sound\\kestrin\\Resupply line attach.wav", 1},
    {12, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {13, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {14, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {15, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {16, "Sound\\kestrin\\backcourse_marker.wav", 1},
    {17, "Sound\\kestrin\\Resupply line extend.wav", 1},
    {18, "Sound\\kestrin\\splashdown.wav", 2},
    {19, "Sound\\kestrin\\waterloop.wav", 2},
    {20, "Sound\\kestrin\\legsdeploy.wav", 1},
    {21, "Sound\\kestrin\\innermk.wav", 1},
    {22, "Sound\\kestrin\\helodoor.wav", 1},
    {23, "Sound\\kestrin\\parachute.wav", 2},
    {24, "Sound\\kestrin\\ga_stall.wav", 1},
    {25, "Sound\\kestrin\\caapdis.wav", 1},
    {26, "Sound\\kestrin\\caover.wav", 1},
    {27, "Sound\\kestrin\\alarm4.wav", 1},
    {27, "Sound\\kestrin\\alarm4.wav", 1},  // loaded twice; the second load changes nothing
    {28, "Sound\\kestrin\\implo3.wav", 1},
    {29, "Sound\\kestrin\\gearwarn.wav", 1},
    {30, "Sound\\kestrin\\1270.wav", 1},
};

constexpr ReentryBodyParams vehicleBody = {
    .drogueChuteMeshName = "kestrin/droguechute",
    .heatShieldMeshName = "kestrin/heatshield",
    .burnedShieldMeshName = "kestrin/burnedshield",
    .burnedShieldLegMeshName = "kestrin/burnedshield_leg",
    .hullMeshName = "kestrin/kestrin",
    .suitedCrewMeshNames = {"kestrin/cmd", "kestrin/plt", "kestrin/ms1", "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"},
    .shieldGlowBitmap = 1171,
    .panelOffBitmap = 172,
    .waveSlots = waveSlots,

    .lights =
        {
            .dockingSpotLight = {{0, -0.735, 2.46}},
            .positionLight = {{{0, -3, -2.059}}, {{0, 3, -2.059}}, {{-3, 0, -2.059}}, {{3, 0, -2.059}}},
            .dockingBeacon = {{0, -0.735, 2.55}},
            .positionBeacon = {{{0, 3.01, -2.059}}, {{0, -3.01, -2.059}}, {{-3.01, 0, -2.059}}, {{3.01, 0, -2.059}}},
            .engineGlowLight = {{0, 0, -4.5}},
            .engineGlowRange = 200.0,
            .engineGlowSpecular = {1.9f, 0.8f, 1.0f, 0.0f},
            .dimmedPositionLights = 4,
            .dockingMarkers = true,
        },

    .size = 10.0,
    .tankMaxMass = 850.0,
    .cameraOffset = {{-0.45, 2.18, -1.25}},
    .dockPos = {{0, 0, 2.74}},
    .mainChuteDragFactor = 2900.0,
    .drogueDragFactor = 60.0,
    .rcsExhaustTexture = "Kestrin//RCSexhaust",
    .crewMeshOffset = {{{-0.536, 1.5, -0.9}},
                       {{0.536, 1.5, -0.9}},
                       {{1.64, -0.6, -0.862}},
                       {{-1.64, -0.6, -0.862}},
                       {{0.663, -0.6, -0.862}},
                       {{-0.663, -0.6, -0.862}}},
    .seatEyePoints = {{{-0.45, 2.18, -1.25}},
                      {{0.45, 2.18, -1.25}},
                      {{0.601, 0.144, -1.0}},
                      {{-0.601, 0.144, -1.0}},
                      {{-1.601, 0.144, -1.0}},
                      {{1.601, 0.144, -1.0}}},
    .drogueMeshOffset = {{{0, -1.44, 1.8}}, {{0, 1.44, 1.8}}, {{-1.44, 0, 1.8}}, {{1.44, 0, 1.8}}},
};

// Takes the record by value, so the edit falls on a copy and vehicleBody keeps its markers. Being
// constexpr, it can run during compilation, which the constinit result below depends on.
constexpr ReentryBodyParams withoutDockingMarkers(ReentryBodyParams body) {
    // Only the flag changes: the positions of the spot light and the beacon stay in the copy, so
    // code that uses them has to test the flag first.
    body.lights.dockingMarkers = false;
    return body;
}

}  // namespace

// constinit makes the build fail if the initialiser stops being a constant expression. The record
// is therefore complete before any dynamic initialisation, and static objects in other source
// files can read it whatever their order.
constinit const ReentryBodyParams reentryBody = vehicleBody;
// A separate full record, not a view of reentryBody; it differs from it in the dockingMarkers flag
// alone. A further difference between the two belongs in a constexpr step like this one, so that
// the shared values stay in one place.
constinit const ReentryBodyParams capsuleBody = withoutDockingMarkers(vehicleBody);

}  // namespace core
