// A re-entry body's parts leaving as vessels of their own: the drogue canopies thrown ahead as four chute
// vessels, and the whole body broken into five pieces of debris, each placed and kicked along the body's
// axes from its intact state, under valid names of their own.
#include <algorithm>
#include <string>
#include <vector>

#include "core/reentry/breakup.h"
#include "reentry_fixture.h"

namespace {

using kestrin_test::ReentryTest;

class ReentryBreakUp : public ReentryTest {
protected:
    OBJHANDLE placedVehicle(const std::string &name, const VECTOR3 &arotDegrees) {
        hostsim::Placement p;
        p.pos = bodyPos;
        p.vel = bodyVel;
        p.arot = arotDegrees * RAD;
        return createVehicle(name, p);
    }
    void expectPlaced(const std::string &name, const char *className, const MATRIX3 &rot, const VECTOR3 &offset,
                      const VECTOR3 &kick, const std::string &what) {
        const hostsim::Vessel *v = host().vessel(name);
        ASSERT_NE(v, nullptr) << what << ": no vessel " << name;
        EXPECT_EQ(v->className, className) << what;
        const VECTOR3 pos = bodyPos + mul(rot, offset), vel = bodyVel + mul(rot, kick);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v->pos.data[i], pos.data[i], 1e-6) << what << " " << name << ": position " << i;
            EXPECT_NEAR(v->vel.data[i], vel.data[i], 1e-9) << what << " " << name << ": velocity " << i;
        }
    }
    const VECTOR3 bodyPos{{hostsim::EARTH_RADIUS + 5000, 0, 0}};
    const VECTOR3 bodyVel{{-100, 50, 0}};
};

// 200 m/s ahead along the body's +z and 1 m/s sideways away from the axis, from points 5 m ahead: in two
// attitudes the same kicks give different global velocities.
TEST_F(ReentryBreakUp, DroguesLeaveAheadAlongTheBodysAxesDressedInTheCanopyMesh) {
    struct Chute {
        const char *name;
        VECTOR3 offset, kick;
    };
    const Chute chutes[] = {{"ch1", {{3, 0, 5}}, {{1, 0, 200}}},
                            {"ch2", {{-3, 0, 5}}, {{-1, 0, 200}}},
                            {"ch3", {{0, 3, 5}}, {{0, 1, 200}}},
                            {"ch4", {{0, -3, 5}}, {{0, -1, 200}}}};
    for (const VECTOR3 &arot : {_V(0, -90, 0), _V(30, 10, 60)}) {
        startHost();
        const OBJHANDLE h = placedVehicle("RV", arot);
        const MATRIX3 rot = record(h).rot;
        const size_t before = host().vessels().size();
        core::JettisonDrogues(*host().vesselInterface(h));
        EXPECT_EQ(host().vessels().size(), before + 4);
        for (const Chute &c : chutes) {
            expectPlaced(c.name, "kestrin_ch", rot, c.offset, c.kick, "attitude " + std::to_string(arot.z));
            const hostsim::Vessel *chute = host().vessel(c.name);
            ASSERT_NE(chute, nullptr);
            ASSERT_EQ(chute->meshes.size(), 1u) << c.name;
            EXPECT_EQ(host().meshName(chute->meshes[0]->mesh), "kestrin/droguechute_Jet") << c.name;
        }
        EXPECT_NE(host().vessel("RV"), nullptr) << "the body flies on";
    }
}

// "ch1" to "ch4" as long as they are free; a taken name gets a number.
TEST_F(ReentryBreakUp, ChutesKeepTheirNamesUnlessTaken) {
    host().createVessel("ch2", "kestrin_ch");
    const OBJHANDLE h = createVehicle();
    core::JettisonDrogues(*host().vesselInterface(h));
    for (const char *name : {"ch1", "ch2_1", "ch3", "ch4"}) EXPECT_NE(host().vessel(std::string(name)), nullptr) << name;
    core::JettisonDrogues(*host().vesselInterface(h));
    for (const char *name : {"ch1_1", "ch2_2", "ch3_1", "ch4_1"})
        EXPECT_NE(host().vessel(std::string(name)), nullptr) << name;
}

// Five pieces placed and kicked along the body's axes, named after the body; the body is gone.
TEST_F(ReentryBreakUp, TheBodyBecomesFivePiecesOfDebris) {
    struct Piece {
        VECTOR3 offset, kick;
    };
    const Piece pieces[] = {{{{0, 0, 1}}, {{-0.2, 0, 0.2}}},
                            {{{0, 0, 0}}, {{0.2, 0.3, 0}}},
                            {{{0, 0, 0}}, {{-0.2, -0.2, 0}}},
                            {{{0, 0.3, 0.8}}, {{0.2, 0.3, 0.1}}},
                            {{{0, 0, 0}}, {{0, -0.2, 0}}}};
    for (const VECTOR3 &arot : {_V(0, -90, 0), _V(30, 10, 60)}) {
        startHost();
        const OBJHANDLE h = placedVehicle("RV", arot);
        const MATRIX3 rot = record(h).rot;
        const size_t before = host().vessels().size();
        core::BreakUp(*host().vesselInterface(h));
        EXPECT_EQ(host().vessel("RV"), nullptr) << "deleted";
        EXPECT_EQ(host().vessels().size(), before - 1 + 5);
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            expectPlaced("RV_deb" + n, ("kestrin_deb" + n).c_str(), rot, pieces[i].offset, pieces[i].kick,
                         "attitude " + std::to_string(arot.z));
        }
    }
}

// Whatever the body's name, the pieces get names the host can keep: cut to a bound, without blanks, and
// free.
TEST_F(ReentryBreakUp, DebrisNamesAreBoundedValidAndFree) {
    struct Case {
        std::string body;
        std::string firstPiece;
    };
    const Case cases[] = {
        {"Kestrin RV 2", "Kestrin_RV_2_deb1"},
        {std::string(200, 'x'), std::string(40, 'x') + "_deb1"},
        {"RV", "RV_deb1_1"},  // an "RV_deb1" is already there
    };
    for (const Case &c : cases) {
        startHost();
        host().createVessel("RV_deb1", "kestrin_deb1");
        const OBJHANDLE h = createVehicle(c.body);
        core::BreakUp(*host().vesselInterface(h));
        std::vector<std::string> names;
        for (OBJHANDLE v : host().vessels())
            if (host().vessel(v)->className.rfind("kestrin_deb", 0) == 0) names.push_back(host().vessel(v)->name);
        ASSERT_EQ(names.size(), 6u) << c.body;
        for (const std::string &n : names) {
            EXPECT_LT(n.size(), 64u) << n;
            EXPECT_EQ(n.find(' '), std::string::npos) << n;
            EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
        }
        EXPECT_EQ(names[1], c.firstPiece) << "the first piece, after the one already there";
    }
}

}  // namespace
