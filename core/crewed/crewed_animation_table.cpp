// The animations of the crewed spacecraft: cockpit switches, buttons, levers and hatches of the capsule
// mesh, its gauge bars and lamps, and the antenna and solar wings of the service module. The short-range
// build uses this table with its own differences.
#include "core/crewed/crewed_animation_table.h"

namespace core {

namespace {

using D = CrewedDevices;
using G = CrewedGauges;

constexpr UINT hull = 6;           // capsule mesh with the virtual cockpit
constexpr UINT serviceModule = 7;  // service module mesh

constexpr CrewedAnimationTarget dev(SwitchAnimation D::*device) { return CrewedAnimationTarget::of(device); }
constexpr CrewedAnimationTarget gauge(UINT G::*id) { return CrewedAnimationTarget::of(id); }

constexpr VECTOR3 xAxis{{1, 0, 0}};
constexpr VECTOR3 yAxis{{0, 1, 0}};
constexpr VECTOR3 zAxis{{0, 0, 1}};
constexpr VECTOR3 buttonPush{{0, 0, 0.0021}};
constexpr VECTOR3 buttonRelease{{0, 0, -0.0021}};
constexpr VECTOR3 gaugeStretch{{1, 8.9, 1}};
constexpr bool child = true;

constexpr AnimationSpec<D, G> animations[] = {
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
    {dev(&D::dockingHatch), 0},
    {dev(&D::cabinHatch), 0},
    {dev(&D::killrotButton), 0},
    {dev(&D::hlevelButton), 0},
    {dev(&D::progradeButton), 0},
    {dev(&D::retrogradeButton), 0},
    {dev(&D::normalButton), 0},
    {dev(&D::antinormalButton), 0},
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
    {dev(&D::rcsModeKnob), 0.5},  // the knob's middle position
    {dev(&D::corridorSwitch1), 0},
    {dev(&D::corridorSwitch2), 0},
    {dev(&D::corridorSwitch3), 0},
    {dev(&D::masterAlarm), 0},
    {dev(&D::masterAlarm2), 0},
    {gauge(&G::oxygenLowLamp), 0},
    {gauge(&G::fuelLowLamp), 0},
    {gauge(&G::periapsisHighLamp), 0},
    {gauge(&G::periapsisLowLamp), 0},
    {gauge(&G::batteryLowLamp), 0},
    {dev(&D::undockButton), 0},
    {gauge(&G::fixedGauge5), 0},
    {gauge(&G::fuelGauge), 0},
    {gauge(&G::dynPressureGauge1), 0},
    {gauge(&G::dynPressureGauge2), 0},
    {gauge(&G::fixedGauge6), 0},
    {gauge(&G::cabinPressureGauge), 0},
    {gauge(&G::machGauge), 0},
    {gauge(&G::oxygenGauge), 0},
    {gauge(&G::fixedGauge3), 0},
    {gauge(&G::fixedGauge4), 0},
    {gauge(&G::aoaDial), 0},
    {gauge(&G::dockStatusLamp), 0},
    {dev(&D::undockArm), 0},
    {dev(&D::separationArm), 0},
    {gauge(&G::pressureLeverAnim), 0},
    {dev(&D::cappPress), 0},
};

constexpr CrewedComponentSpec components[] = {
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

    rotate(dev(&D::gallSwitch), 0, 1, hull, {29}, {{0.071, 1.725, -0.435}}, xAxis, 60),

    rotate(dev(&D::dockingHatch), 0, 1, hull, {15, 121}, {{-0.667, 0, 2.428}}, yAxis, 90),
    translate(dev(&D::dockingHatch), 0, 0.01, hull, {57}, {{0, 0, 0.007}}),

    rotate(dev(&D::cabinHatch), 0, 1, hull, {107, 124, 126, 136, 138}, {{2.275, 0.731, -0.31}}, {{-0.29, -0.07, 1}},
           120),
    translate(dev(&D::cabinHatch), 0, 0.01, hull, {58}, {{0, 0, 0.007}}),

    translate(dev(&D::killrotButton), 0, 1, hull, {113}, buttonPush),
    translate(dev(&D::hlevelButton), 0, 1, hull, {114}, buttonPush),
    translate(dev(&D::progradeButton), 0, 1, hull, {115}, buttonPush),
    translate(dev(&D::retrogradeButton), 0, 1, hull, {111}, buttonPush),
    translate(dev(&D::normalButton), 0, 1, hull, {112}, buttonPush),
    translate(dev(&D::antinormalButton), 0, 1, hull, {116}, buttonPush),

    translate(dev(&D::rcsBoostAuto), 0, 1, hull, {91}, buttonPush),
    translate(dev(&D::rcsBoostInvert), 0, 1, hull, {97}, buttonPush),
    translate(dev(&D::rcsBoostManual), 0, 1, hull, {92}, buttonPush),
    translate(dev(&D::rcsBoost25), 0, 1, hull, {93}, buttonPush),
    translate(dev(&D::rcsBoost50), 0, 1, hull, {94}, buttonPush),
    translate(dev(&D::rcsBoost75), 0, 1, hull, {95}, buttonPush),
    translate(dev(&D::rcsBoost100), 0, 1, hull, {96}, buttonPush),

    translate(dev(&D::extOxygenSwitch), 0, 1, hull, {100}, {{0, 0, 0.0035}}),
    translate(dev(&D::extPowerSwitch), 0, 1, hull, {98}, buttonPush),
    rotate(dev(&D::extPowerSwitch), 0, 1, hull, {35}, {{-0.826, 1.853, -0.428}}, xAxis, 60),

    rotate(gauge(&G::arrayDriveAnim), 0, 1, serviceModule, {7, 5, 71, 73, 74, 75}, {{-2.64, 0, 0.428}}, xAxis, -360),
    rotate(gauge(&G::arrayDriveAnim), 0, 1, serviceModule, {8, 6, 72, 68, 69, 70}, {{2.64, 0, 0.428}}, xAxis, -360),

    rotate(dev(&D::vhfSwitch), 0, 1, hull, {37}, {{-0.869, 1.776, -0.428}}, xAxis, 60),
    rotate(dev(&D::earthTrackSwitch), 0, 1, hull, {38}, {{-0.826, 1.776, -0.428}}, xAxis, 60),
    translate(dev(&D::sunTrackSwitch), 0, 1, hull, {99}, buttonPush),
    rotate(dev(&D::sunTrackSwitch), 0, 1, hull, {36}, {{-0.909, 1.853, -0.428}}, xAxis, 60),
    rotate(dev(&D::dockingLightSwitch), 0, 1, hull, {40}, {{-0.869, 1.693, -0.428}}, xAxis, 60),
    rotate(dev(&D::positionLightSwitch), 0, 1, hull, {39}, {{-0.826, 1.693, -0.428}}, xAxis, 60),
    rotate(dev(&D::rcsModeKnob), 0, 1, hull, {47}, {{0.098, 2.04, -0.455}}, zAxis, -70),

    // The three corridor switches turn one knob, which so shows how many of them are open.
    rotate(dev(&D::corridorSwitch1), 0, 1, hull, {46}, {{-0.093, 1.795, -0.455}}, zAxis, -60),
    rotate(dev(&D::corridorSwitch2), 0, 1, hull, {46}, {{-0.093, 1.795, -0.455}}, zAxis, -60),
    rotate(dev(&D::corridorSwitch3), 0, 1, hull, {46}, {{-0.093, 1.795, -0.455}}, zAxis, -60),

    // The alarm lamps and the undock button are pressed and released twice over one travel.
    translate(dev(&D::masterAlarm), 0.0, 0.2, hull, {110}, buttonPush),
    translate(dev(&D::masterAlarm), 0.4, 0.5, hull, {110}, buttonRelease),
    translate(dev(&D::masterAlarm), 0.5, 0.6, hull, {110}, buttonPush),
    translate(dev(&D::masterAlarm), 0.8, 1.0, hull, {110}, buttonRelease),
    translate(dev(&D::masterAlarm2), 0.0, 0.2, hull, {59}, buttonPush),
    translate(dev(&D::masterAlarm2), 0.4, 0.5, hull, {59}, buttonRelease),
    translate(dev(&D::masterAlarm2), 0.5, 0.6, hull, {59}, buttonPush),
    translate(dev(&D::masterAlarm2), 0.8, 1.0, hull, {59}, buttonRelease),

    translate(gauge(&G::oxygenLowLamp), 0, 1, hull, {81}, buttonPush),
    translate(gauge(&G::fuelLowLamp), 0, 1, hull, {61}, buttonPush),
    translate(gauge(&G::periapsisHighLamp), 0, 1, hull, {55}, buttonPush),
    translate(gauge(&G::periapsisLowLamp), 0, 1, hull, {54}, buttonPush),
    translate(gauge(&G::batteryLowLamp), 0, 1, hull, {53}, buttonPush),
    // The undock button shares its group with the battery lamp.
    translate(dev(&D::undockButton), 0.0, 0.2, hull, {53}, buttonPush),
    translate(dev(&D::undockButton), 0.4, 0.5, hull, {53}, buttonRelease),
    translate(dev(&D::undockButton), 0.5, 0.6, hull, {53}, buttonPush),
    translate(dev(&D::undockButton), 0.8, 1.0, hull, {53}, buttonRelease),

    scale(gauge(&G::fixedGauge5), 0, 1, hull, {71}, {{0, 2.38465, 0}}, gaugeStretch),
    scale(gauge(&G::fuelGauge), 0, 1, hull, {75}, {{0, 2.38465, 0}}, gaugeStretch),
    scale(gauge(&G::dynPressureGauge1), 0, 1, hull, {69}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::dynPressureGauge2), 0, 1, hull, {67}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::fixedGauge6), 0, 1, hull, {68}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::cabinPressureGauge), 0, 1, hull, {66}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::machGauge), 0, 1, hull, {70}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::oxygenGauge), 0, 1, hull, {65}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::fixedGauge3), 0, 1, hull, {64}, {{0, 2.1439, 0}}, gaugeStretch),
    scale(gauge(&G::fixedGauge4), 0, 1, hull, {63}, {{0, 2.1439, 0}}, gaugeStretch),
    rotate(gauge(&G::aoaDial), 0, 1, hull, {62}, {{1.091, 2.035, -0.439}}, zAxis, 359.99),
    translate(gauge(&G::dockStatusLamp), 0, 1, hull, {27}, {{0, 0, 0.009}}),

    rotate(dev(&D::undockArm), 0, 1, hull, {52}, {{-0.12, 1.748, -0.439}}, xAxis, 100),
    rotate(dev(&D::separationArm), 0, 1, hull, {72}, {{-0.073, 1.748, -0.439}}, xAxis, 100),
    rotate(gauge(&G::pressureLeverAnim), 0, 1, hull, {26}, {{-0.73, 1.69, -0.435}}, xAxis, 60),
    rotate(dev(&D::cappPress), 0, 1, hull, {51}, {{-0.715, 1.69, -0.439}}, xAxis, 100),
};

}  // namespace

const CrewedAnimationTable crewedAnimationTable = {animations, components};

}  // namespace core
