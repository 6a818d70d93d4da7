// The upper stage's animations in creation order: the antenna, the two array wings with their empty
// segment animations and the array drive on the service module (mesh 1), then the cockpit's buttons,
// knob, lamps, gauges and switches on the spacecraft hull (mesh 10).
#include "stage_tables.h"

namespace upperstage {

namespace {

using core::rotate;
using core::scale;
using core::SwitchAnimation;
using core::translate;
using D = StageDevices;
using G = StageGauges;
using Target = core::AnimationTarget<D, G>;

// Component rows address mesh groups through these two indices, so they must match the places
// insertMeshes gives the meshes.
constexpr UINT sm = serviceModuleMesh;
constexpr UINT hull = hullMesh;

// Wraps a pointer to member, not an address, so the table names a field without knowing any stage.
// The constructor supplies the devices and gauges of the stage it is building.
constexpr Target dev(SwitchAnimation D::*device) { return Target::of(device); }
// The same for gauges, where the field is a plain animation number without a switch state.
constexpr Target gauge(UINT G::*id) { return Target::of(id); }

constexpr VECTOR3 xAxis{{1, 0, 0}};
constexpr VECTOR3 yAxis{{0, 1, 0}};
constexpr VECTOR3 zAxis{{0, 0, 1}};
// A travel of 2.1 mm along +z, used for buttons and also for lamps, which are shown by shifting
// their group.
constexpr VECTOR3 push{{0, 0, 0.0021}};
// The exact reverse of push, so that an equal number of both brings a part back to where it began.
constexpr VECTOR3 pull{{0, 0, -0.0021}};
// Gauge bars grow only in height: at state 1 a bar is 8.9 times as tall as modelled, with width
// and depth unchanged.
constexpr VECTOR3 stretch{{1, 8.9, 1}};
// The height that stays fixed while a bar grows: a point 0.01 above it ends 0.089 above. x and z
// may be 0 because their factor is 1. Two bars use this line.
constexpr VECTOR3 upperGaugeRef{{0, 2.38465, 0}};
// The same for the lower row, which eight bars share.
constexpr VECTOR3 lowerGaugeRef{{0, 2.1439, 0}};
// The root hinge of the wing, which also serves as the pivot of the array drive.
constexpr VECTOR3 wingA{{-2.64, 0, 0.428}};
// Mirrors wing A in x with equal y and z, so both wings turn about one common line along x.
constexpr VECTOR3 wingB{{2.64, 0, 0.428}};
// Marks a component that is carried along by its parent in a chain. Such rows depend on their
// place after the root, so keep each wing's rows together and in order.
constexpr bool child = true;

// Each row pairs a target with the state its animation starts from. That is 0 except for the RCS
// knob, whose 0.5 is the middle of its 70 degree travel, leaving 35 degrees to either side. Rows
// without any component still get an animation, so each panel field has a valid one.
constexpr core::AnimationSpec<D, G> animations[] = {
    {dev(&D::antenna), 0},
    {dev(&D::solarPanelA1), 0},
    // Only the first segment of each wing carries geometry; the others keep an empty animation each.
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
    {gauge(&G::arrayDriveAnim), 0},
    {dev(&D::killrotButton), 0},
    {dev(&D::hlevelButton), 0},
    {dev(&D::progradeButton), 0},
    {dev(&D::retrogradeButton), 0},
    {dev(&D::normalButton), 0},
    {dev(&D::antinormalButton), 0},
    {dev(&D::rcsModeKnob), 0.5},
    {dev(&D::masterAlarm), 0},
    {gauge(&G::fiveDayLamp), 0},
    {gauge(&G::fuelLowLamp), 0},
    {gauge(&G::batteryLowLamp), 0},
    {gauge(&G::gauge71), 0},
    {gauge(&G::fuelGauge), 0},
    {gauge(&G::dynamicPressureGauge), 0},
    {gauge(&G::dynamicPressureGauge2), 0},
    {gauge(&G::gauge68), 0},
    {gauge(&G::gauge66), 0},
    {gauge(&G::machGauge), 0},
    {gauge(&G::elapsedTimeGauge), 0},
    {gauge(&G::gauge64), 0},
    {gauge(&G::gauge63), 0},
    {gauge(&G::aoaDial), 0},
    {gauge(&G::dockLamp), 0},
    {dev(&D::undockArm), 0},
    {dev(&D::separationArm), 0},
    {dev(&D::vhfSwitch), 0},
    {dev(&D::earthTrackSwitch), 0},
    {dev(&D::sunTrackSwitch), 0},
    {dev(&D::dockingLightSwitch), 0},
    {dev(&D::positionLightSwitch), 0},
};

// The two numbers after the target are the part of the travel, from 0 to 1, in which a component
// moves. Both wings swing out by 90 degrees while their hinges, alternating between z 3.125 and
// 0.928, open by 180 degrees in turn, all done at 0.99. Hull group 28 turns 30 degrees in the
// first 0.001 and 30 more in the last, so it stands halfway while the wings move. The alarm button
// rests pressed from 0.2 to 0.4 and from 0.6 to 0.8; its two pushes and two pulls cancel out.
constexpr core::ComponentSpec<D, G> components[] = {
    rotate(dev(&D::antenna), 0, 1, sm, {81, 134, 135, 136}, {{0, 2.669, -1.875}}, xAxis, -90),
    // Wing A unfolds as a chain; its root turns by nothing and only carries the chain.
    rotate(dev(&D::solarPanelA1), 0.99, 1, sm, {7}, wingA, xAxis, 0),
    rotate(dev(&D::solarPanelA1), 0, 0.99, sm, {5}, wingA, yAxis, -90, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, sm, {71}, wingA, yAxis, 0, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, sm, {73}, {{-2.675, 0, 3.125}}, yAxis, 180, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, sm, {74}, {{-2.745, 0, 0.928}}, yAxis, -180, child),
    rotate(dev(&D::solarPanelA1), 0, 0.99, sm, {75}, {{-2.815, 0, 3.125}}, yAxis, 180, child),
    // Wing B mirrored, and the two cockpit items that show the wings' travel at its ends.
    rotate(dev(&D::solarPanelB1), 0.99, 1, sm, {8}, wingB, xAxis, 0),
    rotate(dev(&D::solarPanelB1), 0, 0.99, sm, {6}, wingB, yAxis, 90, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, sm, {72}, wingB, yAxis, 0, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, sm, {68}, {{2.675, 0, 3.125}}, yAxis, -180, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, sm, {69}, {{2.745, 0, 0.928}}, yAxis, 180, child),
    rotate(dev(&D::solarPanelB1), 0, 0.99, sm, {70}, {{2.815, 0, 3.125}}, yAxis, -180, child),
    rotate(dev(&D::solarPanelB1), 0, 0.001, hull, {28}, {{0.118, 1.725, -0.435}}, xAxis, 30),
    rotate(dev(&D::solarPanelB1), 0.999, 1, hull, {28}, {{0.118, 1.725, -0.435}}, xAxis, 30),
    translate(dev(&D::solarPanelB1), 0, 0.001, hull, {87}, {{0, -0.007, 0}}),
    translate(dev(&D::solarPanelB1), 0.999, 1, hull, {87}, {{0, -0.008, 0}}),
    // A full turn of both wings.
    rotate(gauge(&G::arrayDriveAnim), 0, 1, sm, {7, 5, 71, 73, 74, 75}, wingA, xAxis, -360),
    rotate(gauge(&G::arrayDriveAnim), 0, 1, sm, {8, 6, 72, 68, 69, 70}, wingB, xAxis, -360),
    translate(dev(&D::killrotButton), 0, 1, hull, {113}, push),
    translate(dev(&D::hlevelButton), 0, 1, hull, {114}, push),
    translate(dev(&D::progradeButton), 0, 1, hull, {115}, push),
    translate(dev(&D::retrogradeButton), 0, 1, hull, {111}, push),
    translate(dev(&D::normalButton), 0, 1, hull, {112}, push),
    translate(dev(&D::antinormalButton), 0, 1, hull, {116}, push),
    rotate(dev(&D::rcsModeKnob), 0, 1, hull, {47}, {{0.098, 2.04, -0.455}}, zAxis, -70),
    // Pressed in, out, in, out.
    translate(dev(&D::masterAlarm), 0, 0.2, hull, {110}, push),
    translate(dev(&D::masterAlarm), 0.4, 0.5, hull, {110}, pull),
    translate(dev(&D::masterAlarm), 0.5, 0.6, hull, {110}, push),
    translate(dev(&D::masterAlarm), 0.8, 1, hull, {110}, pull),
    translate(gauge(&G::fiveDayLamp), 0, 1, hull, {81}, push),
    translate(gauge(&G::fuelLowLamp), 0, 1, hull, {61}, push),
    translate(gauge(&G::batteryLowLamp), 0, 1, hull, {53}, push),
    scale(gauge(&G::gauge71), 0, 1, hull, {71}, upperGaugeRef, stretch),
    scale(gauge(&G::fuelGauge), 0, 1, hull, {75}, upperGaugeRef, stretch),
    scale(gauge(&G::dynamicPressureGauge), 0, 1, hull, {69}, lowerGaugeRef, stretch),
    scale(gauge(&G::dynamicPressureGauge2), 0, 1, hull, {67}, lowerGaugeRef, stretch),
    scale(gauge(&G::gauge68), 0, 1, hull, {68}, lowerGaugeRef, stretch),
    scale(gauge(&G::gauge66), 0, 1, hull, {66}, lowerGaugeRef, stretch),
    scale(gauge(&G::machGauge), 0, 1, hull, {70}, lowerGaugeRef, stretch),
    scale(gauge(&G::elapsedTimeGauge), 0, 1, hull, {65}, lowerGaugeRef, stretch),
    scale(gauge(&G::gauge64), 0, 1, hull, {64}, lowerGaugeRef, stretch),
    scale(gauge(&G::gauge63), 0, 1, hull, {63}, lowerGaugeRef, stretch),
    // Just short of a full turn, so the dial's two ends stay apart.
    rotate(gauge(&G::aoaDial), 0, 1, hull, {62}, {{1.091, 2.035, -0.439}}, zAxis, 359.99),
    translate(gauge(&G::dockLamp), 0, 1, hull, {27}, {{0, 0, 0.009}}),
    rotate(dev(&D::undockArm), 0, 1, hull, {52}, {{-0.12, 1.748, -0.439}}, xAxis, 100),
    rotate(dev(&D::separationArm), 0, 1, hull, {72}, {{-0.073, 1.748, -0.439}}, xAxis, 100),
    rotate(dev(&D::vhfSwitch), 0, 1, hull, {37}, {{-0.869, 1.776, -0.428}}, xAxis, 60),
    rotate(dev(&D::earthTrackSwitch), 0, 1, hull, {38}, {{-0.826, 1.776, -0.428}}, xAxis, 60),
    translate(dev(&D::sunTrackSwitch), 0, 1, hull, {99}, push),
    rotate(dev(&D::sunTrackSwitch), 0, 1, hull, {36}, {{-0.909, 1.853, -0.428}}, xAxis, 60),
    rotate(dev(&D::dockingLightSwitch), 0, 1, hull, {40}, {{-0.869, 1.693, -0.428}}, xAxis, 60),
    rotate(dev(&D::positionLightSwitch), 0, 1, hull, {39}, {{-0.826, 1.693, -0.428}}, xAxis, 60),
};

}  // namespace

// The single table behind every stage of the module; the constructor passes its address to the
// device set. It is constant, so whatever differs between stages belongs in their devices and
// gauges.
const StageAnimationTable animationTable = {animations, components};

}  // namespace upperstage
