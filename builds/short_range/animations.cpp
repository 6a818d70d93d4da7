// The short-range service module's animation components: other group numbers and pivots further aft for
// the antenna, the two solar wings and their drive, and three switch pivots of the cockpit panel.
#include "short_range.h"

namespace shortrange {

namespace {

using Difference = core::CrewedComponentDifference;
using core::rotate;
using D = core::CrewedDevices;
using G = core::CrewedGauges;

// Group numbers in the rows below count within the mesh named beside them, so group 6 of the
// service module has nothing to do with this value.
constexpr UINT hull = 6;
constexpr UINT serviceModule = 7;
constexpr VECTOR3 xAxis{{1, 0, 0}};
constexpr VECTOR3 yAxis{{0, 1, 0}};
// Names the last argument of rotate(); rows that omit it take the default.
constexpr bool child = true;

// Wraps a pointer to member, not a device, so the table can be built before a vessel exists and
// serve each one.
constexpr core::CrewedAnimationTarget dev(core::SwitchAnimation D::*device) {
    return core::CrewedAnimationTarget::of(device);
}
constexpr core::CrewedAnimationTarget gauge(UINT G::*id) { return core::CrewedAnimationTarget::of(id); }

// Hinge rows and the drive row share this pivot. The outer panels' pivots are written out
// separately and must be moved along with it.
constexpr VECTOR3 wingA{{-2.64, 0, -1.828}};
constexpr VECTOR3 wingB{{2.64, 0, -1.828}};

// The leading number counts components within one target. The wing panels turn between states 0
// and 0.99, so at 0.495 component 1 of wing A stands at -45 degrees. Outer pivots alternate
// between z 0.882 and -1.314 with opposite angles, which folds the panels like a concertina; wing
// B mirrors x and the signs. A drive row must list all the groups of its wing, or a panel would
// stay behind when the wing turns.
const Difference differences[] = {
    {0, rotate(dev(&D::antenna), 0, 1, serviceModule, {12, 113, 114, 115}, {{0, 2.672, -1.816}}, xAxis, -90)},

    {0, rotate(dev(&D::solarPanelA1), 0.99, 1, serviceModule, {6}, wingA, xAxis, 0)},
    {1, rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {8}, wingA, yAxis, -90, child)},
    {2, rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {56}, wingA, yAxis, 0, child)},
    {3, rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {55}, {{-2.675, 0, 0.882}}, yAxis, 180, child)},
    {4, rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {54}, {{-2.745, 0, -1.314}}, yAxis, -180, child)},
    {5, rotate(dev(&D::solarPanelA1), 0, 0.99, serviceModule, {53}, {{-2.815, 0, 0.882}}, yAxis, 180, child)},

    {0, rotate(dev(&D::solarPanelB1), 0.99, 1, serviceModule, {7}, wingB, xAxis, 0)},
    {1, rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {9}, wingB, yAxis, 90, child)},
    {2, rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {57}, wingB, yAxis, 0, child)},
    {3, rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {58}, {{2.675, 0, 0.882}}, yAxis, -180, child)},
    {4, rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {59}, {{2.745, 0, -1.314}}, yAxis, 180, child)},
    {5, rotate(dev(&D::solarPanelB1), 0, 0.99, serviceModule, {60}, {{2.815, 0, 0.882}}, yAxis, -180, child)},

    {0, rotate(gauge(&G::arrayDriveAnim), 0, 1, serviceModule, {6, 8, 56, 55, 54, 53}, wingA, xAxis,
               -360)},
    {1, rotate(gauge(&G::arrayDriveAnim), 0, 1, serviceModule, {7, 9, 57, 58, 59, 60}, wingB, xAxis,
               -360)},

    {0, rotate(dev(&D::vhfSwitch), 0, 1, hull, {37}, {{-0.826, 1.776, -0.428}}, xAxis, 60)},
    {0, rotate(dev(&D::earthTrackSwitch), 0, 1, hull, {38}, {{-0.869, 1.776, -0.428}}, xAxis, 60)},
    {1, rotate(dev(&D::sunTrackSwitch), 0, 1, hull, {36}, {{-0.869, 1.853, -0.428}}, xAxis, 60)},
};

}  // namespace

// The view refers to the array above, which lives as long as the module; the constructor hands it
// to DefineAnimations() beside the shared table.
const core::TableView<Difference> animationDifferences = differences;

}  // namespace shortrange
