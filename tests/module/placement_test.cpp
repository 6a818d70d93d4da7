// A vessel made beside another: its state record puts it at a point of the other's frame, moving with the
// other plus a push along the other's axes, and the vessel the host makes from it stands there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/common/placement.h"
#include "host_fixture.h"

namespace {

using core::NewVesselStart;

class Placement : public kestrin_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        writeFile("Config\\Vessels\\Piece.cfg", "ClassName = Piece\n");
    }
    OBJHANDLE other(const VECTOR3 &arotDegrees, bool landed = false) {
        hostsim::Placement place;
        place.pos = otherPos;
        place.vel = otherVel;
        place.arot = arotDegrees * RAD;
        place.landed = landed;
        const OBJHANDLE h = host().createVessel("Other", "Plain", place);
        EXPECT_NE(h, nullptr);
        return h;
    }
    const VECTOR3 otherPos{{6671000, 0, 0}};
    const VECTOR3 otherVel{{0, 7730, 0}};
};

void expectNear(const VECTOR3 &got, const VECTOR3 &want, const std::string &what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

// The other's attitude turns its axes (global = R * local, R from the host's attitude angles): turned about
// z by 90 degrees its +x points along global -y and its +y along +x; turned about x by 90 degrees its +y
// points along global -z and its +z along +y.
TEST_F(Placement, OffsetAndPushTurnWithTheOthersAxes) {
    struct Case {
        const char *name;
        VECTOR3 arot;  // degrees
        VECTOR3 offset, push;
        VECTOR3 globalOffset, globalPush;  // the same vectors along the global axes
    };
    const Case cases[] = {
        {"level", {{0, 0, 0}}, {{0, 0, 2}}, {{0, 0, 0.2}}, {{0, 0, 2}}, {{0, 0, 0.2}}},
        {"turned about z", {{0, 0, 90}}, {{1, 2, 3}}, {{0.5, 0, 0}}, {{2, -1, 3}}, {{0, -0.5, 0}}},
        {"turned about x", {{90, 0, 0}}, {{1, 2, 3}}, {{0, 0, 1}}, {{1, 3, -2}}, {{0, 1, 0}}},
        {"no push", {{0, 0, 90}}, {{0, 0, 6.92}}, {{0, 0, 0}}, {{0, 0, 6.92}}, {{0, 0, 0}}},
    };
    for (const Case &c : cases) {
        const OBJHANDLE o = other(c.arot);
        const VESSELSTATUS s =
            core::statusBeside(*host().vesselInterface(o), c.offset, c.push, NewVesselStart::FromOther);
        expectNear(s.rpos, otherPos + c.globalOffset, std::string(c.name) + ": position");
        expectNear(s.rvel, otherVel + c.globalPush, std::string(c.name) + ": velocity");

        const OBJHANDLE made = oapiCreateVessel("Piece", "Piece", s);
        ASSERT_NE(made, nullptr) << c.name;
        expectNear(host().vessel(made)->pos, otherPos + c.globalOffset, std::string(c.name) + ": made there");
        expectNear(host().vessel(made)->vel, otherVel + c.globalPush, std::string(c.name) + ": made moving so");
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(host().vessel(made)->rot.data[i], host().vessel(o)->rot.data[i], 1e-9) << c.name << ": attitude";
        oapiDeleteVessel(made);
        oapiDeleteVessel(o);
        host().step(0.1);
    }
}

// A vessel that carries on from the other keeps its levels and landed status; one of its own starts full,
// engines off and in free flight.
TEST_F(Placement, StartTakesTheOthersLevelsOrAFreshStart) {
    const OBJHANDLE o = other({{0, 0, 0}}, true);
    const VESSEL &v = *host().vesselInterface(o);
    VESSELSTATUS own;
    v.GetStatus(own);
    ASSERT_EQ(own.status, 1) << "the other stands on the ground";

    const VESSELSTATUS carriesOn = core::statusBeside(v, {{0, 0, 1}}, {{0, 0, 0}}, NewVesselStart::FromOther);
    EXPECT_EQ(carriesOn.status, 1);
    EXPECT_EQ(carriesOn.fuel, own.fuel);
    EXPECT_EQ(carriesOn.flag[0], 1u);

    const VESSELSTATUS fresh = core::statusBeside(v, {{0, 0, 1}}, {{0, 0, 0}}, NewVesselStart::Fresh);
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.fuel, 1.0);
    EXPECT_EQ(fresh.eng_main, 0.0);
    EXPECT_EQ(fresh.eng_hovr, 0.0);
    expectNear(fresh.arot, own.arot, "the other's attitude");
}

}  // namespace
