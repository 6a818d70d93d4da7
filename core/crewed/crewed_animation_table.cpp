// The animations of the crewed spacecraft: the antenna and solar wings of the service module, its own
// cockpit switches, buttons, levers, gauge bars and lamps on the capsule mesh, with those of the capsule
// panel. The short-range build uses this table with its own differences.
#include "core/crewed/crewed_animation_table.h"

namespace core {

namespace {

using D = CrewedDevices;
using G = CrewedGauges;

// The seat meshes come first, 0 to 5, so these indices hold only while the meshes are loaded in
// that order. Capsule separation deletes meshes 0 to 6, which takes the hull's groups away and
// leaves the service module's.
constexpr UINT hull = 6;           // capsule mesh with the virtual cockpit
constexpr UINT serviceModule = 7;  // service module mesh

constexpr CrewedAnimationTarget dev(SwitchAnimation D::*device) { return CrewedAnimationTarget::of(device); }
// A gauge is a bare animation id that code sets to a state itself, as pressureLeverToHalf does
// with 0.5, while a device is a SwitchAnimation. Both are named by member pointer, so the constant
// table holds nothing of a particular vessel.
constexpr CrewedAnimationTarget gauge(UINT G::*id) { return CrewedAnimationTarget::of(id); }

constexpr VECTOR3 xAxis{{1, 0, 0}};
constexpr VECTOR3 yAxis{{0, 1, 0}};
constexpr VECTOR3 buttonPush{{0, 0, 0.0021}};
// Stretches a gauge bar along y only, to 8.9 times its length at state 1. The pivot given with it
// has to lie at the end that stays put, or the bar would slide as it grows.
constexpr VECTOR3 gaugeStretch{{1, 8.9, 1}};
// Passed last to rotate() for a part that also follows its parent's motion. Orbiter attaches a
// child by its parent's handle, so the parent has to be made first.
constexpr bool child = true;

using Panel = CapsulePanelAnimationRuns<D, G>;

// The vessel's own animations, in runs between the panel's.
constexpr AnimationSpec<D, G> serviceModuleAndLandingSelector[] = {
    {dev(&D::antenna), 0},
    {dev(&D::solarPanelA1), 0},
    {dev(&D::solarPanelA2), 0},
    {dev(&D::solarPanelA3), 0},
    {dev(&D::solarPanelA4), 0},
    {dev(&D::solarPanelA5), 0},
    {dev(&D::solarPanelA6), 0},
    {dev(&D::solarPanelB1), 0},
    {dev(&D::solarPanelB2), 0},
    {dev(&D::solarPanelB3), 0},
    {dev(&D::solarPanelB4), 0},
    {dev(&D::solarPanelB5), 0},
    {dev(&D::solarPanelB6), 0},
    {dev(&D::gallSwitch), 0},
};
// Inserting or removing an entry here shifts the id of every animation made after it, the panel's
// included.
constexpr AnimationSpec<D, G> boostsSuppliesAndSwitches[] = {
    {dev(&D::rcsBoostAuto), 0},
    {dev(&D::rcsBoostInvert), 0},
    {dev(&D::rcsBoostManual), 0},
    {dev(&D::rcsBoost25), 0},
    {dev(&D::rcsBoost50), 0},
    {dev(&D::rcsBoost75), 0},
    {dev(&D::rcsBoost100), 0},
    {dev(&D::extOxygenSwitch), 0},
    {dev(&D::extPowerSwitch), 0},
    {gauge(&G::arrayDriveAnim), 0},
    {dev(&D::vhfSwitch), 0},
    {dev(&D::earthTrackSwitch), 0},
    {dev(&D::sunTrackSwitch), 0},
    {dev(&D::dockingLightSwitch), 0},
    {dev(&D::positionLightSwitch), 0},
};
// A run of its own, though one entry long, because panel runs come directly before and after it in
// the joined table.
constexpr AnimationSpec<D, G> fuelLamp[] = {
    {gauge(&G::fuelLowLamp), 0},
};
constexpr AnimationSpec<D, G> upperGauges[] = {
    {gauge(&G::fixedGauge5), 0},
    {gauge(&G::fuelGauge), 0},
};
constexpr AnimationSpec<D, G> lowerGauges[] = {
    {gauge(&G::fixedGauge6), 0},
    {gauge(&G::cabinPressureGauge), 0},
};
// These come last, so an entry added at the end leaves the existing ids unchanged.
constexpr AnimationSpec<D, G> levers[] = {
    {dev(&D::separationArm), 0},
    {gauge(&G::pressureLeverAnim), 0},
    {dev(&D::cappPress), 0},
};

// In the order they are made, which gives each its id: the panel's among the vessel's own.
constexpr auto animations = joinTables(serviceModuleAndLandingSelector, Panel::hatchesAndModeButtons,
                                       boostsSuppliesAndSwitches, Panel::knobSelectorAndAlarms, fuelLamp,
                                       Panel::corridorAndBatteryLamps, upperGauges, Panel::pressureGauges,
                                       lowerGauges, Panel::lowerGaugesDialAndUndockArm, levers);

// A line gives the state range in which groups of one mesh move, then how they move. Group numbers
// count per mesh: 71 is a wing segment on the service module and a gauge bar on the hull. Hull
// group 28 turns 30 degrees by state 0.001 of the right wing and 30 more from 0.999, so it rests
// halfway while the wing travels. The array drive turns the same groups as the folds, whose pivots
// are fixed points of an unturned wing; operateSolarArrays therefore wants the drive home first.
constexpr CrewedComponentSpec ownComponents[] = {
    rotate(dev(&D::antenna), 0, 1, serviceModule, {81, 134, 135, 136}, {{0, 2.669, -1.875}}, xAxis, -90),

    // Each wing unfolds with its first segment: a hinge and a chain of five folds hanging from it.
    rotate(dev(&D::solarPanelA1), 0.99, 1, serviceModule, {7}, {{-2.64, 0, 0.428}}, xAxis, 0),
    rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {5}, {{-2.64, 0, 0.428}}, yAxis, -90, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {71}, {{-2.64, 0, 0.428}}, yAxis, 0, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {73}, {{-2.675, 0, 3.125}}, yAxis, 180, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {74}, {{-2.745, 0, 0.928}}, yAxis, -180, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {75}, {{-2.815, 0, 3.125}}, yAxis, 180, child),

    rotate(dev(&D::solarPanelB1), 0.99, 1, serviceModule, {8}, {{2.64, 0, 0.428}}, xAxis, 0),
    rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {6}, {{2.64, 0, 0.428}}, yAxis, 90, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {72}, {{2.64, 0, 0.428}}, yAxis, 0, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {68}, {{2.675, 0, 3.125}}, yAxis, -180, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {69}, {{2.745, 0, 0.928}}, yAxis, 180, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {70}, {{2.815, 0, 3.125}}, yAxis, -180, child),
    // The right wing also moves two cockpit items at the very start and end of its travel.
    rotate(dev(&D::solarPanelB1), 0, 0.001, hull, {28}, {{0.118, 1.725, -0.435}}, xAxis, 30),
    rotate(dev(&D::solarPanelB1), 0.999, 1, hull, {28}, {{0.118, 1.725, -0.435}}, xAxis, 30),
    translate(dev(&D::solarPanelB1), 0, 0.001, hull, {87}, {{0, -0.007, 0}}),
    translate(dev(&D::solarPanelB1), 0.999, 1, hull, {87}, {{0, -0.008, 0}}),

    translate(dev(&D::rcsBoostAuto), 0, 1, hull, {91}, buttonPush),
    translate(dev(&D::rcsBoostInvert), 0, 1, hull, {97}, buttonPush),
    translate(dev(&D::rcsBoostManual), 0, 1, hull, {92}, buttonPush),
    translate(dev(&D::rcsBoost25), 0, 1, hull, {93}, buttonPush),
    translate(dev(&D::rcsBoost50), 0, 1, hull, {94}, buttonPush),
    translate(dev(&D::rcsBoost75), 0, 1, hull, {95}, buttonPush),
    translate(dev(&D::rcsBoost100), 0, 1, hull, {96}, buttonPush),

    rotate(gauge(&G::arrayDriveAnim), 0, 1, serviceModule, {7, 5, 71, 73, 74, 75}, {{-2.64, 0, 0.428}}, xAxis, -360),
    rotate(gauge(&G::arrayDriveAnim), 0, 1, serviceModule, {8, 6, 72, 68, 69, 70}, {{2.64, 0, 0.428}}, xAxis, -360),

    rotate(dev(&D::vhfSwitch), 0, 1, hull, {37}, {{-0.869, 1.776, -0.428}}, xAxis, 60),
    rotate(dev(&D::earthTrackSwitch), 0, 1, hull, {38}, {{-0.826, 1.776, -0.428}}, xAxis, 60),
    translate(dev(&D::sunTrackSwitch), 0, 1, hull, {99}, buttonPush),
    rotate(dev(&D::sunTrackSwitch), 0, 1, hull, {36}, {{-0.909, 1.853, -0.428}}, xAxis, 60),

    translate(gauge(&G::fuelLowLamp), 0, 1, hull, {61}, buttonPush),

    scale(gauge(&G::fixedGauge5), 0, 1, hull, {71}, {{0, 2.38465, 0}}, gaugeStretch),
    scale(gauge(&G::fuelGauge), 0, 1, hull, {75}, {{0, 2.38465, 0}}, gaugeStretch),
    scale(gauge(&G::fixedGauge6), 0, 1, hull, {68}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::cabinPressureGauge), 0, 1, hull, {66}, {{0, 2.1439, 0}}, gaugeStretch),
    rotate(dev(&D::separationArm), 0, 1, hull, {72}, {{-0.073, 1.748, -0.439}}, xAxis, 100),
    rotate(gauge(&G::pressureLeverAnim), 0, 1, hull, {26}, {{-0.73, 1.69, -0.435}}, xAxis, 60),
    rotate(dev(&D::cappPress), 0, 1, hull, {51}, {{-0.715, 1.69, -0.439}}, xAxis, 100),
};

// A component names its animation by target, not by position, so the panel's can simply follow the
// vessel's own here although the animations themselves are interleaved.
constexpr auto components = joinTables(ownComponents, capsulePanelComponents<D, G>());

}  // namespace

// A new moving part needs an entry in both tables: the animation, which gives it an id, and at
// least one component, which says what moves.
const CrewedAnimationTable crewedAnimationTable = {animations, components};

}  // namespace core
