// Reaction control: thruster, flame and group tables and the rebuild that replaces the whole set.
#include "core/crewed/reaction_control.h"

#include <cstdio>

namespace core {

namespace {

// The boost multiplies this value when the set is built: at 100 % the factor 4 gives 1290 N per
// thruster.
constexpr double attitudeThrust = 322.5;     // N at boost factor 1
constexpr double translationThrust = 7000;  // N, never boosted
constexpr double rcsIsp = 3207;              // m/s, vacuum
constexpr double rcsPressureRef = 101400;    // Pa

// Position and direction are in the vessel frame, and the direction is that of the thrust, not of
// the flame.
struct ThrusterSpec {
    VECTOR3 pos;
    VECTOR3 dir;
    bool attitude;  // attitude thrusters scale with the boost
};

// The row number is the thruster's index in every other table here, so rows can't be reordered
// alone. Each attitude group pairs two thrusters that push in opposite directions 2 m apart, so
// their forces cancel and only a torque remains: 0 pushes up at x = 1 and 12 pushes down at x =
// -1, giving 645 N m unboosted. The translation thrusters push along lines through the vessel's
// origin and so give no torque about it.
const ThrusterSpec thrusterTable[ReactionControl::thrusterCount] = {
    {{{1, 0, -4.67}}, {{0, 1, 0}}, true},    // 0 bank left
    {{{-1, 0, -4.67}}, {{0, 1, 0}}, true},   // 1 bank right
    {{{0, 0, -3.67}}, {{0, 1, 0}}, true},    // 2 pitch up
    {{{0, 0, -5.67}}, {{0, 1, 0}}, true},    // 3 pitch down
    {{{0, 0, -3.67}}, {{1, 0, 0}}, true},    // 4 yaw right
    {{{0, 0, -5.67}}, {{1, 0, 0}}, true},    // 5 yaw left
    {{{0, 0, 1}}, {{0, 0, 1}}, false},       // 6 forward
    {{{0, 0, -1}}, {{0, 0, -1}}, false},     // 7 back
    {{{-1, 0, 0}}, {{-1, 0, 0}}, false},     // 8 left
    {{{1, 0, 0}}, {{1, 0, 0}}, false},       // 9 right
    {{{0, 1, 0}}, {{0, 1, 0}}, false},       // 10 up
    {{{0, -1, 0}}, {{0, -1, 0}}, false},     // 11 down
    {{{-1, 0, -4.67}}, {{0, -1, 0}}, true},  // 12 bank left
    {{{1, 0, -4.67}}, {{0, -1, 0}}, true},   // 13 bank right
    {{{0, 0, -5.67}}, {{0, -1, 0}}, true},   // 14 pitch up
    {{{0, 0, -3.67}}, {{0, -1, 0}}, true},   // 15 pitch down
    {{{0, 0, -5.67}}, {{-1, 0, 0}}, true},   // 16 yaw right
    {{{0, 0, -3.67}}, {{-1, 0, 0}}, true},   // 17 yaw left
};

struct FlameSpec {
    VECTOR3 pos;
    VECTOR3 dir;  // passed as it stands, not normalised
};

// Four flames on each of thrusters 0 to 11; the second thruster of each attitude pair has none.
constexpr int flamedThrusters = 12;
// Twelve flamed thrusters with four flames each give 48, the size of rcsExhaust. exhaustCount has
// to follow any change to either number, because addExhausts doesn't test its index.
constexpr int flamesPerThruster = 4;

const FlameSpec flameTable[flamedThrusters][flamesPerThruster] = {
    {{{{2.15, 1.55, 2.025}}, {{1, -1, 0}}},
     {{{-1.55, 2.15, 2.025}}, {{1, 1, 0}}},
     {{{-2.15, -1.55, 2.025}}, {{-1, 1, 0}}},
     {{{1.55, -2.15, 2.025}}, {{-1, -1, 0}}}},
    {{{{-2.15, 1.55, 2.025}}, {{-1, -1, 0}}},
     {{{1.55, 2.15, 2.025}}, {{-1, 1, 0}}},
     {{{2.15, -1.55, 2.025}}, {{1, 1, 0}}},
     {{{-1.55, -2.15, 2.025}}, {{1, -1, 0}}}},
    {{{{1.88, 1.88, 2.6}}, {{0.2, 0.2, 1}}},
     {{{-1.88, 1.88, 2.6}}, {{-0.2, 0.2, 1}}},
     {{{1.88, -1.88, 1.45}}, {{0.2, -0.2, -1}}},
     {{{-1.88, -1.88, 1.45}}, {{-0.2, -0.2, -1}}}},
    {{{{1.88, -1.88, 2.6}}, {{0.2, -0.2, 1}}},
     {{{-1.88, -1.88, 2.6}}, {{-0.2, -0.2, 1}}},
     {{{1.88, 1.88, 1.45}}, {{0.2, 0.2, -1}}},
     {{{-1.88, 1.88, 1.45}}, {{-0.2, 0.2, -1}}}},
    {{{{1.88, -1.88, 2.6}}, {{0.2, -0.2, 1}}},
     {{{1.88, 1.88, 2.6}}, {{0.2, 0.2, 1}}},
     {{{-1.88, -1.88, 1.45}}, {{-0.2, -0.2, -1}}},
     {{{-1.88, 1.88, 1.45}}, {{-0.2, 0.2, -1}}}},
    {{{{-1.88, -1.88, 2.6}}, {{-0.2, -0.2, 1}}},
     {{{-1.88, 1.88, 2.6}}, {{-0.2, 0.2, 1}}},
     {{{1.88, -1.88, 1.45}}, {{0.2, -0.2, -1}}},
     {{{1.88, 1.88, 1.45}}, {{0.2, 0.2, -1}}}},
    {{{{1.88, -1.88, 1.45}}, {{0.2, -0.2, -1}}},
     {{{1.88, 1.88, 1.45}}, {{0.2, 0.2, -1}}},
     {{{-1.88, -1.88, 1.45}}, {{-0.2, -0.2, -1}}},
     {{{-1.88, 1.88, 1.45}}, {{-0.2, 0.2, -1}}}},
    {{{{1.88, -1.88, 2.6}}, {{0.2, -0.2, 1}}},
     {{{1.88, 1.88, 2.6}}, {{0.2, 0.2, 1}}},
     {{{-1.88, -1.88, 2.6}}, {{-0.2, -0.2, 1}}},
     {{{-1.88, 1.88, 2.6}}, {{-0.2, 0.2, 1}}}},
    {{{{2.15, 1.55, 2.025}}, {{1, -1, 0}}},
     {{{-1.55, 2.15, 2.025}}, {{1, 1, 0}}},
     {{{2.15, -1.55, 2.025}}, {{1, 1, 0}}},
     {{{-1.55, -2.15, 2.025}}, {{1, -1, 0}}}},
    {{{{-2.15, 1.55, 2.025}}, {{-1, -1, 0}}},
     {{{1.55, 2.15, 2.025}}, {{-1, 1, 0}}},
     {{{-2.15, -1.55, 2.025}}, {{-1, 1, 0}}},
     {{{1.55, -2.15, 2.025}}, {{-1, -1, 0}}}},
    {{{{2.15, 1.55, 2.025}}, {{1, -1, 0}}},
     {{{-2.15, 1.55, 2.025}}, {{-1, -1, 0}}},
     {{{1.55, -2.15, 2.025}}, {{-1, -1, 0}}},
     {{{-1.55, -2.15, 2.025}}, {{1, -1, 0}}}},
    {{{{1.55, 2.15, 2.025}}, {{-1, 1, 0}}},
     {{{-1.55, 2.15, 2.025}}, {{1, 1, 0}}},
     {{{2.15, -1.55, 2.025}}, {{1, 1, 0}}},
     {{{-2.15, -1.55, 2.025}}, {{-1, 1, 0}}}},
};

// Creation order: thrusters in pairs, each batch followed by the flames of its flamed thrusters. The
// host numbers thrusters in creation order, so the order is part of the vessel's saved state.
struct BuildBatch {
    // Only the first thrusterCount entries are used; the zeros after them are filler, not thruster
    // 0.
    int thrusters[4];
    int thrusterCount;
    // Both entries are used in every batch, and each must name a thruster that this batch or an
    // earlier one has created, since a flame is attached to an existing thruster handle.
    int flamesOf[2];
};

// The first batch creates thrusters 0, 12, 1 and 13, then the flames of 1 and of 0. So
// rcsExhaust[0] to [3] belong to thruster 1, not thruster 0: the exhaust ids lie in creation
// order.
const BuildBatch buildOrder[] = {
    {{0, 12, 1, 13}, 4, {1, 0}}, {{2, 14, 3, 15}, 4, {2, 3}}, {{4, 16, 5, 17}, 4, {5, 4}},
    {{6, 7, 0, 0}, 2, {6, 7}},   {{8, 9, 0, 0}, 2, {9, 8}},   {{10, 11, 0, 0}, 2, {10, 11}},
};

// With a count of 1 the second index is filler, and the 0 there does not mean thruster 0.
struct GroupSpec {
    THGROUP_TYPE type;
    int thrusters[2];
    int count;
};

const GroupSpec groupTable[] = {
    {THGROUP_ATT_PITCHUP, {2, 14}, 2}, {THGROUP_ATT_PITCHDOWN, {3, 15}, 2}, {THGROUP_ATT_BANKLEFT, {0, 12}, 2},
    {THGROUP_ATT_BANKRIGHT, {1, 13}, 2}, {THGROUP_ATT_YAWLEFT, {5, 17}, 2}, {THGROUP_ATT_YAWRIGHT, {4, 16}, 2},
    {THGROUP_ATT_DOWN, {11, 0}, 1},      {THGROUP_ATT_UP, {10, 0}, 1},       {THGROUP_ATT_FORWARD, {6, 0}, 1},
    {THGROUP_ATT_BACK, {7, 0}, 1},       {THGROUP_ATT_LEFT, {8, 0}, 1},      {THGROUP_ATT_RIGHT, {9, 0}, 1},
};

// The down group gets thruster 10, which pushes up, and the other three are crossed in the same
// way. Forward and back are not listed and keep their thrusters.
const GroupSpec invertedTranslation[] = {
    {THGROUP_ATT_DOWN, {10, 0}, 1},
    {THGROUP_ATT_UP, {11, 0}, 1},
    {THGROUP_ATT_LEFT, {9, 0}, 1},
    {THGROUP_ATT_RIGHT, {8, 0}, 1},
};

// N is deduced from the table, so the full layout and the shorter inverted one share this code.
template <std::size_t N>
void createGroups(const VESSEL &vessel, const THRUSTER_HANDLE (&thrusters)[ReactionControl::thrusterCount],
                  const GroupSpec (&groups)[N]) {
    for (const GroupSpec &g : groups) {
        THRUSTER_HANDLE members[2] = {thrusters[g.thrusters[0]], thrusters[g.thrusters[1]]};
        // A group is left out as a whole when one of its thrusters is missing, because half an
        // attitude pair would push the vessel sideways as well as turn it. The second handle
        // counts only for groups of two.
        if (members[0] == nullptr || (g.count > 1 && members[1] == nullptr)) continue;
        vessel.CreateThrusterGroup(members, g.count, g.type);
    }
}

}  // namespace

RcsBoostScales rcsBoostScales(RcsBoost boost) {
    // The flames grow more slowly than the thrust: four times the thrust comes with 1.8 times the
    // length and width. A level without a case of its own ends at the unboosted factors below.
    switch (boost) {
        case RcsBoost::Percent50: return {2.0, 1.3, 1.3};
        case RcsBoost::Percent75: return {3.0, 1.6, 1.6};
        case RcsBoost::Percent100: return {4.0, 1.8, 1.8};
        case RcsBoost::Auto:
        case RcsBoost::Manual:
        case RcsBoost::Percent25: break;
    }
    return {1.0, 1.0, 1.0};
}

void ReactionControl::setBoost(RcsBoost boost) { setScales(rcsBoostScales(boost)); }

// This only stores the factors. Thrusters and flames that already exist keep their size until
// build runs again.
void ReactionControl::setScales(const RcsBoostScales &scales) {
    rcsThrustScale = scales.thrust;
    rcsExhaustLengthScale = scales.exhaustLength;
    rcsExhaustWidthScale = scales.exhaustWidth;
}

// The result is null for an index outside the table, before the first build and for a thruster the
// host could not create, so callers must test it.
THRUSTER_HANDLE ReactionControl::thruster(int index) const {
    return index >= 0 && index < thrusterCount ? rcsThruster[index] : nullptr;
}

// Flames go before the thrusters they are attached to. Clearing each entry keeps a later call from
// deleting the same id or handle again.
void ReactionControl::removeCurrentSet(const VESSEL &vessel) {
    for (UINT &exhaust : rcsExhaust) {
        if (exhaust != 0) vessel.DelExhaust(exhaust);
        exhaust = 0;
    }
    for (THRUSTER_HANDLE &th : rcsThruster) {
        if (th != nullptr) vessel.DelThruster(th);
        th = nullptr;
    }
}

// The thruster must be one of 0 to 11, the rows of flameTable. nextExhaust runs on from call to
// call, so that each thruster's flames get their own entries.
void ReactionControl::addExhausts(const VESSEL &vessel, int thruster, int &nextExhaust) {
    const double length = style.length * rcsExhaustLengthScale;
    const double width = style.width * rcsExhaustWidthScale;
    for (const FlameSpec &flame : flameTable[thruster]) {
        VECTOR3 pos = flame.pos;
        pos.z += style.zShift;
        // A missing thruster still takes up its four entries, filled with 0, which
        // removeCurrentSet skips.
        UINT id = rcsThruster[thruster] != nullptr
                      ? vessel.AddExhaust(rcsThruster[thruster], length, width, pos, flame.dir, rcsExhaustTex)
                      : 0;
        rcsExhaust[nextExhaust++] = id;
    }
}

// The old set has to go first, since the loop below overwrites its handles and ids and it could
// then no longer be deleted. The hold's torques belong to the old thrusters and are dropped with
// them.
void ReactionControl::build(const VESSEL &vessel, PROPELLANT_HANDLE tank) {
    removeCurrentSet(vessel);
    attitudeTorques.forget();

    // The host function takes a non-const char pointer, hence the local copy. A name longer than
    // 127 characters is cut off, and a null one becomes empty.
    char texture[128];
    std::snprintf(texture, sizeof texture, "%s", style.texture != nullptr ? style.texture : "");
    rcsExhaustTex = oapiRegisterExhaustTexture(texture);

    int nextExhaust = 0;
    for (const BuildBatch &batch : buildOrder) {
        for (int i = 0; i < batch.thrusterCount; ++i) {
            const int index = batch.thrusters[i];
            const ThrusterSpec &spec = thrusterTable[index];
            const double thrust = spec.attitude ? attitudeThrust * rcsThrustScale : translationThrust;
            // The 0 is the specific impulse at the reference pressure; with it the host applies no
            // pressure dependence, so the vacuum value holds at any altitude.
            rcsThruster[index] = vessel.CreateThruster(spec.pos, spec.dir, thrust, tank, rcsIsp, 0.0, rcsPressureRef);
        }
        for (int flamed : batch.flamesOf) addExhausts(vessel, flamed, nextExhaust);
    }
    // Groups come last because they need the finished handles. This restores the normal layout but
    // leaves rcsInverted alone, so a caller that wants the inverted layout must call
    // invertTranslation after each build.
    createGroups(vessel, rcsThruster, groupTable);
}

// The layout is set, not toggled: a second call gives the same inverted groups, and only build
// brings the normal ones back. The rcsInverted flag is not touched and is kept by the caller
// through setInverted.
void ReactionControl::invertTranslation(const VESSEL &vessel) const {
    createGroups(vessel, rcsThruster, invertedTranslation);
}

}  // namespace core
