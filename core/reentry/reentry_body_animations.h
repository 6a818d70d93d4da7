// The animations of the re-entry body, which the re-entry vehicle and both capsules make: parachute cover
// petals, drogue and main canopies, the legs' and retro covers' mechanism, flotation bags, chute deflation,
// control-surface petals, and the cockpit's own lamps and gauges, with those of the capsule panel. The hull
// with the cockpit is mesh 6, the four drogue canopies meshes 9 to 12. A capsule makes the same animations
// less those of the devices it lacks; a component of an animation not made is never added.
#pragma once

#include "core/common/capsule_panel.h"
#include "core/reentry/reentry_animation_table.h"

namespace core::reentrybody {

using D = ReentryDevices;
using G = ReentryGauges;

inline constexpr UINT hull = 6;
inline constexpr UINT drogue1 = 9, drogue2 = 10, drogue3 = 11, drogue4 = 12;

constexpr ReentryAnimationTarget dev(SwitchAnimation D::*device) { return ReentryAnimationTarget::of(device); }
constexpr ReentryAnimationTarget gauge(UINT G::*id) { return ReentryAnimationTarget::of(id); }

inline constexpr VECTOR3 xAxis{{1, 0, 0}};
inline constexpr VECTOR3 yAxis{{0, 1, 0}};
inline constexpr VECTOR3 buttonPush{{0, 0, 0.0021}};
inline constexpr VECTOR3 gaugeStretch{{1, 8.9, 1}};
inline constexpr VECTOR3 upperGaugeRef{{0, 2.38465, 0}};
inline constexpr VECTOR3 lowerGaugeRef{{0, 2.1439, 0}};
inline constexpr bool child = true;

using Panel = CapsulePanelAnimationRuns<D, G>;

// The body's own animations, in runs between the panel's.
inline constexpr AnimationSpec<D, G> descentDevices[] = {
    // The legs move with the retro arm; their own animations have no components.
    {dev(&D::leg1), 0},
    {dev(&D::leg2), 0},
    {dev(&D::leg3), 0},
    {dev(&D::leg4), 0},
    {dev(&D::retroArm), 0},
    {dev(&D::parachuteCover), 0},
    {dev(&D::drogueChutes), 0},
    {dev(&D::mainChute), 0},
    {dev(&D::flotationBags), 0},
    {dev(&D::gallSwitch), 0},
    {dev(&D::chuteDeflation), 0},
    {gauge(&G::elevatorAnim), core::controlSurfaceRest},
    {gauge(&G::rudderAnim), core::controlSurfaceRest},
};
inline constexpr AnimationSpec<D, G> descentLamps[] = {
    {gauge(&G::pressureLamp125), 0},
    {gauge(&G::noRetroLamp), 0},
    {gauge(&G::fuelLowLamp), 0},
    {gauge(&G::pressureLamp112), 0},
    {gauge(&G::drogueLamp), 0},
};
inline constexpr AnimationSpec<D, G> upperGauges[] = {
    {gauge(&G::fuelGauge), 0},
    {gauge(&G::fixedGauge1), 0},
};
inline constexpr AnimationSpec<D, G> lowerGauges[] = {
    {gauge(&G::dynPressureGauge3), 0},
    {gauge(&G::fixedGauge2), 0},
};
inline constexpr AnimationSpec<D, G> fixedItemsAndSwitches[] = {
    {gauge(&G::fixedIndicator), 0},
    {gauge(&G::fixedLever), 0},
    {dev(&D::dockingLightSwitch), 0},
    {dev(&D::positionLightSwitch), 0},
    {dev(&D::extOxygenSwitch), 0},
    {dev(&D::extPowerSwitch), 0},
};

// In the order they are made, which gives each its id: the panel's among the vessel's own.
inline constexpr auto animations =
    joinTables(descentDevices, Panel::hatchesAndModeButtons, Panel::knobSelectorAndAlarms, descentLamps,
               Panel::corridorAndBatteryLamps, upperGauges, Panel::pressureGauges, lowerGauges,
               Panel::lowerGaugesDialAndUndockArm, fixedItemsAndSwitches);

inline constexpr ReentryComponentSpec ownComponents[] = {
    // Leg covers swing open, the legs' upper segments turn out and their lower segments fold down.
    rotate(dev(&D::retroArm), 0, 1, hull, {130}, {{0, 2.675, -2.523}}, xAxis, 135),
    rotate(dev(&D::retroArm), 0, 1, hull, {129}, {{2.675, 0, -2.523}}, yAxis, -135),
    rotate(dev(&D::retroArm), 0, 1, hull, {128}, {{0, -2.675, -2.523}}, xAxis, -135),
    rotate(dev(&D::retroArm), 0, 1, hull, {127}, {{-2.675, 0, -2.523}}, yAxis, 135),
    rotate(dev(&D::retroArm), 0, 1, hull, {23}, {{0, 1.568, -2.119}}, xAxis, -50),
    rotate(dev(&D::retroArm), 0, 1, hull, {22}, {{0, 2.595, -2.119}}, xAxis, 147, child),
    rotate(dev(&D::retroArm), 0, 1, hull, {21}, {{0, -1.568, -2.119}}, xAxis, 50),
    rotate(dev(&D::retroArm), 0, 1, hull, {20}, {{0, -2.595, -2.119}}, xAxis, -147, child),
    rotate(dev(&D::retroArm), 0, 1, hull, {19}, {{1.568, 0, -2.119}}, yAxis, 50),
    rotate(dev(&D::retroArm), 0, 1, hull, {18}, {{2.595, 0, -2.119}}, yAxis, -147, child),
    rotate(dev(&D::retroArm), 0, 1, hull, {17}, {{-1.568, 0, -2.119}}, yAxis, -50),
    rotate(dev(&D::retroArm), 0, 1, hull, {16}, {{-2.595, 0, -2.119}}, yAxis, 147, child),
    // Its cockpit switch: cover, lever and lamp.
    translate(dev(&D::retroArm), 0, 0.01, hull, {88}, {{0, -0.007, 0}}),
    translate(dev(&D::retroArm), 0.99, 1, hull, {88}, {{0, -0.008, 0}}),
    rotate(dev(&D::retroArm), 0, 0.01, hull, {31}, {{-0.025, 1.725, -0.435}}, xAxis, 30),
    rotate(dev(&D::retroArm), 0.99, 1, hull, {31}, {{-0.025, 1.725, -0.435}}, xAxis, 30),
    translate(dev(&D::retroArm), 0, 0.01, hull, {77}, {{0, 0, 0.007}}),

    rotate(dev(&D::parachuteCover), 0, 1, hull, {8}, {{0, 1.75, 1.898}}, xAxis, -165),
    rotate(dev(&D::parachuteCover), 0, 1, hull, {7}, {{1.75, 0, 1.898}}, yAxis, 165),
    rotate(dev(&D::parachuteCover), 0, 1, hull, {6}, {{0, -1.758, 1.898}}, xAxis, 165),
    rotate(dev(&D::parachuteCover), 0, 1, hull, {5}, {{-1.75, 0, 1.898}}, yAxis, -165),

    // The drogue switch, then the four canopies growing from half way.
    translate(dev(&D::drogueChutes), 0, 0.01, hull, {86}, {{0, -0.007, 0}}),
    translate(dev(&D::drogueChutes), 0.99, 1, hull, {86}, {{0, -0.008, 0}}),
    translate(dev(&D::drogueChutes), 0, 0.01, hull, {76}, {{0, 0, 0.007}}),
    rotate(dev(&D::drogueChutes), 0, 0.01, hull, {30}, {{0.023, 1.725, -0.435}}, xAxis, 30),
    rotate(dev(&D::drogueChutes), 0.99, 1, hull, {30}, {{0.023, 1.725, -0.435}}, xAxis, 30),
    scale(dev(&D::drogueChutes), 0.5, 1, drogue3, {0}, {{0.02, 0, -0.45}}, {{30, 30, 30}}),
    scale(dev(&D::drogueChutes), 0.5, 1, drogue4, {0}, {{-0.02, 0, -0.45}}, {{30, 30, 30}}),
    scale(dev(&D::drogueChutes), 0.5, 1, drogue2, {0}, {{0, -0.02, -0.45}}, {{30, 30, 30}}),
    scale(dev(&D::drogueChutes), 0.5, 1, drogue1, {0}, {{0, 0.02, -0.45}}, {{30, 30, 30}}),

    scale(dev(&D::mainChute), 0.5, 1, hull, {3}, {{0, 1.227, 1.72}}, {{100, 100, 100}}),
    scale(dev(&D::mainChute), 0.5, 1, hull, {2}, {{1.227, 0, 1.72}}, {{100, 100, 100}}),
    scale(dev(&D::mainChute), 0.5, 1, hull, {1}, {{0, -1.227, 1.72}}, {{100, 100, 100}}),
    scale(dev(&D::mainChute), 0.5, 1, hull, {0}, {{-1.227, 0, 1.72}}, {{100, 100, 100}}),

    scale(dev(&D::flotationBags), 0, 1, hull, {13}, {{0.948, 0.942, 2.03}}, {{15, 15, 15}}),
    scale(dev(&D::flotationBags), 0, 1, hull, {12}, {{0.948, -0.942, 2.03}}, {{15, 15, 15}}),
    scale(dev(&D::flotationBags), 0, 1, hull, {11}, {{-0.948, -0.942, 2.03}}, {{15, 15, 15}}),
    scale(dev(&D::flotationBags), 0, 1, hull, {10}, {{-0.948, 0.942, 2.03}}, {{15, 15, 15}}),
    scale(dev(&D::flotationBags), 0, 1, hull, {9}, {{0, 0, -2.342}}, {{4, 4, 5}}),
    translate(dev(&D::flotationBags), 0, 0.01, hull, {89}, {{0, -0.007, 0}}),
    translate(dev(&D::flotationBags), 0.99, 1, hull, {89}, {{0, -0.008, 0}}),

    // The main canopies fold in, then flatten.
    rotate(dev(&D::chuteDeflation), 0, 0.5, hull, {3}, {{0, -1.227, 1.715}}, xAxis, -40),
    rotate(dev(&D::chuteDeflation), 0, 0.5, hull, {2}, {{1.508, 0, 1.715}}, yAxis, 40),
    rotate(dev(&D::chuteDeflation), 0, 0.5, hull, {1}, {{0, 1.227, 1.715}}, xAxis, 40),
    rotate(dev(&D::chuteDeflation), 0, 0.5, hull, {0}, {{-1.508, 0, 1.715}}, yAxis, -40),
    scale(dev(&D::chuteDeflation), 0.5, 1, hull, {3}, {{0, 0, -2}}, {{0.5, 1, 0.06}}),
    scale(dev(&D::chuteDeflation), 0.5, 1, hull, {2}, {{0, 0, -2}}, {{1, 0.5, 0.06}}),
    scale(dev(&D::chuteDeflation), 0.5, 1, hull, {1}, {{0, 0, -2}}, {{0.5, 1, 0.06}}),
    scale(dev(&D::chuteDeflation), 0.5, 1, hull, {0}, {{0, 0, -2}}, {{1, 0.5, 0.06}}),

    // Each control surface turns one petal below the middle and the opposite one above it.
    rotate(gauge(&G::elevatorAnim), 0, 0.499, hull, {8}, {{0, 1.75, 1.898}}, xAxis, 20),
    rotate(gauge(&G::elevatorAnim), 0.501, 1, hull, {6}, {{0, -1.758, 1.898}}, xAxis, 20),
    rotate(gauge(&G::rudderAnim), 0, 0.499, hull, {7}, {{1.75, 0, 1.898}}, yAxis, -20),
    rotate(gauge(&G::rudderAnim), 0.501, 1, hull, {5}, {{-1.75, 0, 1.898}}, yAxis, -20),

    translate(gauge(&G::pressureLamp125), 0, 1, hull, {79}, buttonPush),
    translate(gauge(&G::noRetroLamp), 0, 1, hull, {80}, buttonPush),
    translate(gauge(&G::fuelLowLamp), 0, 1, hull, {60}, buttonPush),
    translate(gauge(&G::pressureLamp112), 0, 1, hull, {78}, buttonPush),
    translate(gauge(&G::drogueLamp), 0, 1, hull, {56}, buttonPush),

    scale(gauge(&G::fuelGauge), 0, 1, hull, {71}, upperGaugeRef, gaugeStretch),
    scale(gauge(&G::fixedGauge1), 0, 1, hull, {75}, upperGaugeRef, gaugeStretch),
    scale(gauge(&G::dynPressureGauge3), 0, 1, hull, {68}, lowerGaugeRef, gaugeStretch),
    scale(gauge(&G::fixedGauge2), 0, 1, hull, {66}, lowerGaugeRef, gaugeStretch),
    translate(gauge(&G::fixedIndicator), 0, 1, hull, {32}, {{0, 0, 0.009}}),
    rotate(gauge(&G::fixedLever), 0, 1, hull, {72}, {{-0.073, 1.748, -0.439}}, xAxis, 100),
};

// The gauges, lamps and levers that stand still, at the states the post-creation gives them.
inline constexpr GaugeState<G> fixedGauges[] = {
    {&G::dynPressureGauge1, 1.0}, {&G::dynPressureGauge2, 1.0}, {&G::dynPressureGauge3, 1.0},
    {&G::fixedIndicator, 1.0},    {&G::fixedLever, 1.0},        {&G::fixedGauge1, 1.0},
    {&G::fixedGauge2, 0.2},       {&G::fixedGauge4, 0.33},      {&G::fixedGauge3, 0.8},
    {&G::drogueLamp, 0.0},
};

// The body's own components, then the capsule panel's.
inline constexpr auto components = joinTables(ownComponents, capsulePanelComponents<D, G>());

}  // namespace core::reentrybody
