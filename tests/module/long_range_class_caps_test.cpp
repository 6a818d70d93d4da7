// Class capabilities of the long-range spacecraft: hull values, tank, docks, main engine, airfoils and
// meshes with their visibility, also with missing mesh files.
#include <algorithm>
#include <string>
#include <vector>

#include "long_range_fixture.h"

namespace {

class LongRangeClassCaps : public kestrin_test::LongRangeTest {};

// The tolerance is only 1e-12, so the expected numbers have to be written as the class sets them,
// not rounded. The label tells apart the several vectors compared in one test.
void expectVector(const VECTOR3 &got, const VECTOR3 &want, const std::string &what) {
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

TEST_F(LongRangeClassCaps, HullValues) {
    const hostsim::Vessel &v = record(createSpacecraft());
    EXPECT_EQ(v.size, 14.0);
    // Every drag coefficient the host keeps must be the same 2.0, whichever direction it applies
    // to.
    for (double cw : v.cw) EXPECT_EQ(cw, 2.0);
    expectVector(v.pmi, _V(1, 1, 1), "inertia");
    expectVector(v.crossSections, _V(24, 28, 19), "cross sections");
    expectVector(v.rotDrag, _V(0.01, 0.01, 0.005), "rotation drag");
    EXPECT_EQ(v.trimScale, 0.05);
    EXPECT_EQ(v.pitchMomentScale, -0.0001);
    expectVector(v.cameraOffset, _V(-0.45, 2.18, 10.92), "camera");
    ASSERT_EQ(v.touchdown.size(), 3u);
    // The labels count the points from 1 while the index counts from 0, so "touchdown 1" in a
    // failure means element 0.
    expectVector(v.touchdown[0], _V(0, 2.8, -4.05), "touchdown 1");
    expectVector(v.touchdown[1], _V(2.45, -1.65, -4.05), "touchdown 2");
    expectVector(v.touchdown[2], _V(-2.45, -1.65, -4.05), "touchdown 3");
}

TEST_F(LongRangeClassCaps, OneTankFeedsTheEngineAndEveryThruster) {
    OBJHANDLE h = createSpacecraft();
    const hostsim::Vessel &v = record(h);
    ASSERT_EQ(v.propellants.size(), 1u);
    EXPECT_EQ(v.propellants[0].maxMass, 19200.0);
    // Covers the attitude thrusters as well as the main engine: one left on another tank, or on
    // none, would fail here.
    for (const hostsim::Thruster &t : v.thrusters) EXPECT_EQ(t.propellant, v.propellants[0].id);
    // The host's handle is the tank's id in pointer form, so the id needs the same cast before the
    // two can be compared.
    EXPECT_EQ(object(h).mainPropellant(), reinterpret_cast<PROPELLANT_HANDLE>(v.propellants[0].id));
}

TEST_F(LongRangeClassCaps, DockingPortAheadAndSparePortFarOutside) {
    const hostsim::Vessel &v = record(createSpacecraft());
    ASSERT_EQ(v.docks.size(), 2u);
    expectVector(v.docks[0].pos, _V(0, 0, 9.6), "main dock");
    expectVector(v.docks[0].dir, _V(0, 0, 1), "main dock direction");
    expectVector(v.docks[0].rot, _V(0, 1, 0), "main dock rotation");
    // 500 m along each axis puts it about 866 m from the centre. Only its position is checked, not
    // its direction or rotation.
    expectVector(v.docks[1].pos, _V(500, 500, 500), "spare dock");
}

TEST_F(LongRangeClassCaps, MainEngineAloneInTheMainGroupWithTwoFlames) {
    const hostsim::Vessel &v = record(createSpacecraft());
    // Checked before at(), which throws when the group does not exist. The size check then guards
    // the [0] below.
    ASSERT_EQ(v.groups.count(THGROUP_MAIN), 1u);
    ASSERT_EQ(v.groups.at(THGROUP_MAIN).size(), 1u);
    const hostsim::Thruster *engine = v.thruster(v.groups.at(THGROUP_MAIN)[0]);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->maxThrust, 133370.0);
    EXPECT_EQ(engine->isp, 3551.0);
    EXPECT_EQ(engine->ispRef, 0.0);
    EXPECT_EQ(engine->pRef, 101400.0);
    expectVector(engine->pos, _V(0, 0, -6.97), "engine");
    expectVector(engine->dir, _V(0, 0, 1), "engine direction");

    // The exhaust list belongs to the whole vessel, so flames are picked by thruster. Otherwise
    // those of the attitude thrusters would be counted too.
    std::vector<const hostsim::Exhaust *> flames;
    for (const hostsim::Exhaust &e : v.exhausts)
        if (e.thruster == engine->id) flames.push_back(&e);
    ASSERT_EQ(flames.size(), 2u);
    // Order matters: the lower flame is expected first, then the upper one, 0.85 to either side of
    // the axis.
    const VECTOR3 at[] = {_V(0, -0.85, -4.5), _V(0, 0.85, -4.5)};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(flames[i]->lengthScale, 10.0);
        EXPECT_EQ(flames[i]->widthScale, 0.8);
        EXPECT_NE(flames[i]->texture, nullptr) << "registered at module load";
        expectVector(flames[i]->pos, at[i], "main flame");
        // Flames point backwards, opposite to the engine's thrust direction of (0, 0, 1).
        expectVector(flames[i]->dir, _V(0, 0, -1), "main flame direction");
    }
}

TEST_F(LongRangeClassCaps, AirfoilsHaveNoAreaAndZeroCoefficients) {
    const hostsim::Vessel &v = record(createSpacecraft());
    ASSERT_EQ(v.airfoils.size(), 2u);
    EXPECT_EQ(v.airfoils[0].orientation, LIFT_VERTICAL);
    expectVector(v.airfoils[0].ref, _V(0, 0.01, 0.1), "vertical airfoil");
    EXPECT_EQ(v.airfoils[1].orientation, LIFT_HORIZONTAL);
    expectVector(v.airfoils[1].ref, _V(0, 0, 0.01), "horizontal airfoil");
    for (const hostsim::Airfoil &a : v.airfoils) {
        EXPECT_EQ(a.area, 0.0);
        EXPECT_EQ(a.chord, 5.5);
        EXPECT_EQ(a.aspect, 1.27);
        ASSERT_NE(a.coeff, nullptr);
        // Starting from 7 makes a function that leaves its outputs untouched fail; starting from 0
        // it would pass unnoticed.
        double cl = 7, cm = 7, cd = 7;  // whatever the host's buffers held before
        a.coeff(0.3, 2.0, 1e6, &cl, &cm, &cd);
        EXPECT_EQ(cl, 0.0);
        EXPECT_EQ(cm, 0.0);
        EXPECT_EQ(cd, 0.0);
    }
}

struct MeshCase {
    UINT index;
    const char *mesh;
    VECTOR3 offset;
    WORD visibility;
};

// Slots 0 to 5 share one figure mesh and differ only in where the seat is. Visibility values are
// bit flags: the first seven meshes show both outside and in the cockpit, while slot 7 shows only
// from outside.
const MeshCase meshCases[] = {
    {0, "kestrin/astronaut_int", {{-0.536, 1.64, 5.88}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {1, "kestrin/astronaut_int", {{0.536, 1.64, 5.88}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {2, "kestrin/astronaut_int", {{1.64, -0.615, 5.98}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {3, "kestrin/astronaut_int", {{-1.64, -0.615, 5.98}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {4, "kestrin/astronaut_int", {{0.663, -0.615, 5.98}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {5, "kestrin/astronaut_int", {{-0.663, -0.615, 5.98}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {6, "kestrin/kestrin", {{0, 0, 6.92}}, MESHVIS_EXTERNAL | MESHVIS_VC},
    {7, "kestrin/SM-LR", {{0, 0, 0}}, MESHVIS_EXTERNAL},
};

TEST_F(LongRangeClassCaps, EightMeshesAtFixedIndices) {
    // Written before the spacecraft is created, so that it starts with every seat taken, as the
    // last loop expects.
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE h = createSpacecraft();
    const hostsim::Vessel &v = record(h);
    ASSERT_EQ(v.meshes.size(), 8u);
    for (const MeshCase &c : meshCases) {
        const std::string what = "mesh " + std::to_string(c.index);
        ASSERT_TRUE(v.meshes[c.index].has_value()) << what;
        const hostsim::MeshSlot &slot = *v.meshes[c.index];
        EXPECT_EQ(host().meshName(slot.mesh), c.mesh) << what;
        EXPECT_EQ(slot.visibility, c.visibility) << what;
        // Slot 7 is added without an offset. Its zero vector in the table is therefore the slot's
        // default, and this flag tells that apart from an explicit zero.
        EXPECT_EQ(slot.hasOffset, c.index != 7) << what;
        expectVector(slot.offset, c.offset, what);
    }
    // One cabin figure template per seat.
    EXPECT_NE(v.meshes[0]->mesh, nullptr);
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        EXPECT_EQ(object(h).moduleState().crewAboard[seat], 1) << seat;
}

// Pairs a mesh file with the slots it fills. One missing file can empty several slots, as the
// figure mesh does with six.
struct MissingMeshCase {
    const char *missing;
    std::vector<UINT> emptySlots;
};

TEST_F(LongRangeClassCaps, MissingMeshLeavesItsSlotsEmptyWithoutShifting) {
    const MissingMeshCase cases[] = {
        {"kestrin/kestrin", {6}},
        {"kestrin/SM-LR", {7}},
        {"kestrin/astronaut_int", {0, 1, 2, 3, 4, 5}},
    };
    for (const MissingMeshCase &c : cases) {
        // A new host for each round drops the previous round's missing mark; otherwise the empty
        // slots would add up from case to case.
        startHost();
        host().markMeshMissing(c.missing);
        writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
        const hostsim::Vessel &v = record(createSpacecraft());
        ASSERT_EQ(v.meshes.size(), 8u) << c.missing;
        for (UINT i = 0; i < 8; ++i) {
            // With "kestrin/SM-LR" missing this is true for slot 7 alone, so slots 0 to 6 must
            // still hold their meshes.
            const bool expectEmpty = std::find(c.emptySlots.begin(), c.emptySlots.end(), i) != c.emptySlots.end();
            // A slot without a value and a slot with a null mesh both count as empty; the total of
            // eight is checked separately above.
            const bool empty = !v.meshes[i].has_value() || v.meshes[i]->mesh == nullptr;
            EXPECT_EQ(empty, expectEmpty) << c.missing << ", slot " << i;
        }
        // Beyond the right slots, creating the vessel without the file must not lead to any call
        // that the host records as misuse.
        EXPECT_TRUE(host().misuse().empty()) << c.missing;
    }
}

}  // namespace
