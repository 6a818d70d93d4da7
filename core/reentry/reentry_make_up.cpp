// Thrusters, flames, glow streams and groups of the re-entry body.
#include "core/reentry/reentry_make_up.h"

namespace core {

namespace {

// Thrust of one thruster of an attitude pair. Both sit 1 m from the origin on opposite sides and
// push in opposite directions, so their forces cancel and their moments add. For pitch up,
// thruster 5 at z = 1 pushes up and thruster 6 at z = -1 pushes down, which gives 2 x 322.5 N x 1
// m = 645 N m and no net force.
constexpr double attitude = 322.5;     // N
// Thrust of a translation thruster, which works alone in its group and so is the group's whole
// force. Its position lies on its own line of thrust through the origin, as with thruster 17 at y
// = 1 pushing along +y, so it gives no moment. Moving one off that line would make translation
// also turn the vehicle.
constexpr double translation = 7000;  // N

// Thruster numbers count from 1, so number n is entry n - 1 of reentryThrusters: pitch up's {5, 6}
// means entries 4 and 5. Inserting or reordering thrusters there shifts these numbers without any
// compile error, so both tables must change together. The six rotation groups take a pair each and
// the six translation groups one thruster each, which uses all eighteen exactly once. In a
// translation group the 0 only fills the second place: it is not a thruster number, and the count
// of 1 keeps it from being read as one.
const ReentryThrusterGroup vehicleGroups[] = {
    {THGROUP_ATT_PITCHUP, {5, 6}, 2},   {THGROUP_ATT_PITCHDOWN, {7, 8}, 2}, {THGROUP_ATT_BANKLEFT, {1, 2}, 2},
    {THGROUP_ATT_BANKRIGHT, {3, 4}, 2}, {THGROUP_ATT_YAWLEFT, {11, 12}, 2}, {THGROUP_ATT_YAWRIGHT, {9, 10}, 2},
    {THGROUP_ATT_UP, {17, 0}, 1},       {THGROUP_ATT_DOWN, {18, 0}, 1},     {THGROUP_ATT_FORWARD, {13, 0}, 1},
    {THGROUP_ATT_BACK, {14, 0}, 1},     {THGROUP_ATT_LEFT, {15, 0}, 1},     {THGROUP_ATT_RIGHT, {16, 0}, 1},
};

}  // namespace

// Each attitude pair's second thruster fires without a flame.
const ReentryThruster reentryThrusters[reentryThrusterCount] = {
    {{{1, 0, 0}}, {{0, 1, 0}}, attitude,  // 1 bank left
     {{{{2.28, 1.65, -1.64}}, {{1, -1, 0}}},
      {{{-1.65, 2.28, -1.64}}, {{1, 1, 0}}},
      {{{-2.28, -1.65, -1.64}}, {{-1, 1, 0}}},
      {{{1.65, -2.28, -1.64}}, {{-1, -1, 0}}}},
     4},
    {{{-1, 0, 0}}, {{0, -1, 0}}, attitude, {}, 0},  // 2 bank left
    {{{-1, 0, 0}}, {{0, 1, 0}}, attitude,  // 3 bank right
     {{{{-2.28, 1.65, -1.64}}, {{-1, -1, 0}}},
      {{{1.65, 2.28, -1.64}}, {{-1, 1, 0}}},
      {{{2.28, -1.65, -1.64}}, {{1, 1, 0}}},
      {{{-1.65, -2.28, -1.64}}, {{1, -1, 0}}}},
     4},
    {{{1, 0, 0}}, {{0, -1, 0}}, attitude, {}, 0},  // 4 bank right
    {{{0, 0, 1}}, {{0, 1, 0}}, attitude,  // 5 pitch up
     {{{{0.18, 2.75, -1.41}}, {{0, 0.4, 1}}},
      {{{-0.18, 2.75, -1.41}}, {{0, 0.4, 1}}},
      {{{-0.35, -2.02, 0.8}}, {{0, -1, 0}}},
      {{{-0.35, -1.94, 1.05}}, {{0, -1, 0}}}},
     4},
    {{{0, 0, -1}}, {{0, -1, 0}}, attitude, {}, 0},  // 6 pitch up
    {{{0, 0, -1}}, {{0, 1, 0}}, attitude,  // 7 pitch down
     {{{{0.18, -2.75, -1.41}}, {{0, 0.4, 1}}},
      {{{-0.18, -2.75, -1.41}}, {{0, 0.4, 1}}},
      {{{0.35, 2.02, 0.8}}, {{0, 1, 0}}},
      {{{0.35, 1.94, 1.05}}, {{0, 1, 0}}}},
     4},
    {{{0, 0, 1}}, {{0, -1, 0}}, attitude, {}, 0},  // 8 pitch down
    {{{0, 0, 1}}, {{1, 0, 0}}, attitude,  // 9 yaw right
     {{{{1.98, -1.98, -1.61}}, {{0.4, 0, 1}}}, {{{1.98, 1.98, -1.61}}, {{0.4, 0, 1}}}},
     2},
    {{{0, 0, -1}}, {{-1, 0, 0}}, attitude, {}, 0},  // 10 yaw right
    {{{0, 0, -1}}, {{1, 0, 0}}, attitude,  // 11 yaw left
     {{{{-1.98, -1.98, -1.61}}, {{-0.4, 0, 1}}}, {{{-1.98, 1.98, -1.61}}, {{-0.4, 0, 1}}}},
     2},
    {{{0, 0, 1}}, {{-1, 0, 0}}, attitude, {}, 0},  // 12 yaw left
    {{{0, 0, 1}}, {{0, 0, 1}}, translation,  // 13 forward
     {{{{-0.58, -2.69, -1.45}}, {{0, -1, -1}}},
      {{{0.58, 2.69, -1.45}}, {{0, 1, -1}}},
      {{{0.35, -2.02, 0.8}}, {{0, -1, -1}}},
      {{{-0.35, 2.02, 0.8}}, {{0, 1, -1}}}},
     4},
    {{{0, 0, -1}}, {{0, 0, -1}}, translation,  // 14 back
     {{{{0.18, -2.75, -1.41}}, {{0, -0.4, 1}}},
      {{{0.18, 2.75, -1.41}}, {{0, 0.4, 1}}},
      {{{-0.18, -2.75, -1.41}}, {{0, -0.4, 1}}},
      {{{-0.18, 2.75, -1.41}}, {{0, 0.4, 1}}}},
     4},
    {{{-1, 0, 0}}, {{-1, 0, 0}}, translation,  // 15 left
     {{{{2.28, 1.65, -1.64}}, {{1, -1, 0}}},
      {{{-1.65, 2.28, -1.64}}, {{1, 1, 0}}},
      {{{2.28, -1.65, -1.64}}, {{1, 1, 0}}},
      {{{-1.65, -2.28, -1.64}}, {{1, -1, 0}}}},
     4},
    {{{1, 0, 0}}, {{1, 0, 0}}, translation,  // 16 right
     {{{{-2.28, 1.65, -1.64}}, {{-1, -1, 0}}},
      {{{1.65, 2.28, -1.64}}, {{-1, 1, 0}}},
      {{{-2.28, -1.65, -1.64}}, {{-1, 1, 0}}},
      {{{1.65, -2.28, -1.64}}, {{-1, -1, 0}}}},
     4},
    {{{0, 1, 0}}, {{0, 1, 0}}, translation,  // 17 up
     {{{{2.28, 1.65, -1.64}}, {{1, -1, 0}}},
      {{{-2.28, 1.65, -1.64}}, {{-1, -1, 0}}},
      {{{1.65, -2.28, -1.64}}, {{-1, -1, 0}}},
      {{{-1.65, -2.28, -1.64}}, {{1, -1, 0}}}},
     4},
    {{{0, -1, 0}}, {{0, -1, 0}}, translation,  // 18 down
     {{{{1.65, 2.28, -1.64}}, {{-1, 1, 0}}},
      {{{-1.65, 2.28, -1.64}}, {{1, 1, 0}}},
      {{{2.28, -1.65, -1.64}}, {{1, 1, 0}}},
      {{{-2.28, -1.65, -1.64}}, {{-1, 1, 0}}}},
     4},
};

// Three diffuse glows and one shorter, wider emissive one; the host's default texture.
const PARTICLESTREAMSPEC reentryStreams[4] = {
    {0, 10, 200, -200, 0.03, 1.5, 60, 3, PARTICLESTREAMSPEC::DIFFUSE, PARTICLESTREAMSPEC::LVL_FLAT, 1, 1,
     PARTICLESTREAMSPEC::ATM_PLIN, 6e7, 1.2e8, nullptr},
    {0, 10, 200, -200, 0.03, 1.5, 60, 3, PARTICLESTREAMSPEC::DIFFUSE, PARTICLESTREAMSPEC::LVL_FLAT, 1, 1,
     PARTICLESTREAMSPEC::ATM_PLIN, 6e7, 1.2e8, nullptr},
    {0, 10, 200, -200, 0.03, 1.5, 60, 3, PARTICLESTREAMSPEC::DIFFUSE, PARTICLESTREAMSPEC::LVL_FLAT, 1, 1,
     PARTICLESTREAMSPEC::ATM_PLIN, 6e7, 1.2e8, nullptr},
    {0, 10.5, 200, -200, 0.03, 0.5, 100, 3, PARTICLESTREAMSPEC::EMISSIVE, PARTICLESTREAMSPEC::LVL_FLAT, 1, 1,
     PARTICLESTREAMSPEC::ATM_PLIN, 6e7, 1.2e8, nullptr},
};

// This has the type of the thrusterGroups field in ReentryParams, so a build picks its groups
// there while the thrusters stay common to all. Another build's group table has to use the same
// numbering from 1 over the same eighteen thrusters.
const TableView<ReentryThrusterGroup> reentryVehicleThrusterGroups = vehicleGroups;

}  // namespace core
