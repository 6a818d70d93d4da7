// The host's navigation modes flown on a small vessel's attitude thrusters: each mode turns it to its
// attitude and holds it, kill rotation stops a spin and ends, the attitude modes exclude each other, and
// nothing turns without thrusters, propellant or attitude control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "host_fixture.h"

namespace {

using kestrin_test::HostTest;

// A small vessel with attitude thrusters at its nose, tail and sides, and a hover engine.
const char *const SMALL_CFG = R"(ClassName = Small
Size = 4
Mass = 600
Inertia = 2.5 2.5 1.0
PropellantResource1 = 800
Isp = 40000
MaxMainThrust = 4000
MaxHoverThrust = 20000
MaxAttitudeThrust = 150
)";
// The same body without attitude thrusters.
const char *const BARE_CFG = "ClassName = Bare\nSize = 4\nMass = 600\nInertia = 2.5 2.5 1.0\n"
                             "PropellantResource1 = 800\nIsp = 40000\nMaxMainThrust = 4000\n";

class NavmodeTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
        writeFile("Config\\Vessels\\Bare.cfg", BARE_CFG);
    }

    // A vessel of the class in a 400 km circular orbit at the attitude (degrees), turning at vrot (deg/s).
    OBJHANDLE inOrbit(const char *cls, const VECTOR3 &arot, const VECTOR3 &vrot = {}, bool fuelled = true) {
        char lines[512];
        std::snprintf(lines, sizeof lines,
                      "BEGIN_ENVIRONMENT\n  Date MJD 60000.5\nEND_ENVIRONMENT\nBEGIN_SHIPS\nN:%s\n"
                      "  STATUS Orbiting Earth\n  RPOS 6771010.00 0.00 0.00\n  RVEL 0.0000 0.0000 7672.5930\n"
                      "  AROT %.2f %.2f %.2f\n  VROT %.2f %.2f %.2f\n%sEND\nEND_SHIPS\n",
                      cls, arot.x, arot.y, arot.z, vrot.x, vrot.y, vrot.z, fuelled ? "  PRPLEVEL 0:1\n" : "");
        loadScenario(lines);
        return host().vesselByName("N");
    }

    // Degrees between the vessel's axis that the mode turns and the direction the mode names.
    double offAttitude(OBJHANDLE h, int mode) {
        const hostsim::Vessel &v = *host().vessel(h);
        VECTOR3 axis = _V(v.rot.m13, v.rot.m23, v.rot.m33), target = unit(v.vel);
        if (mode == NAVMODE_HLEVEL) axis = _V(v.rot.m12, v.rot.m22, v.rot.m32), target = unit(v.pos);
        if (mode == NAVMODE_RETROGRADE) target = -target;
        if (mode == NAVMODE_NORMAL || mode == NAVMODE_ANTINORMAL) {
            target = unit(crossp(v.vel, v.pos));
            if (mode == NAVMODE_ANTINORMAL) target = -target;
        }
        return std::acos(std::clamp(dotp(axis, target), -1.0, 1.0)) * DEG;
    }
};

// Each attitude mode from several starts: within a degree in 60 s, and still there a minute later, for a few
// grams of propellant. The first start is the real host's: 35.5 degrees off its velocity, turned retrograde
// to 179.7 degrees within 60 s and held there.
TEST_F(NavmodeTest, EachModeReachesItsAttitudeAndHoldsIt) {
    const VECTOR3 starts[] = {_V(30, 20, 10), _V(0, 0, 0), _V(-120, 45, 170), _V(90, -60, 0), _V(10, 89, -40)};
    const int modes[] = {NAVMODE_HLEVEL, NAVMODE_PROGRADE, NAVMODE_RETROGRADE, NAVMODE_NORMAL, NAVMODE_ANTINORMAL};
    for (int mode : modes) {
        for (const VECTOR3 &start : starts) {
            startHost();
            writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
            const OBJHANDLE h = inOrbit("Small", start);
            if (mode == NAVMODE_RETROGRADE && start.x == 30) {
                EXPECT_NEAR(offAttitude(h, NAVMODE_PROGRADE), 35.53, 0.05);
            }
            const double full = host().vessel(h)->propellantMass();
            host().runUntil(1.0, 0.1);
            ASSERT_TRUE(host().vesselInterface(h)->ActivateNavmode(mode));
            host().runUntil(61.0, 0.1);
            const std::string which = "mode " + std::to_string(mode) + " from " + std::to_string(start.x) + " " +
                                      std::to_string(start.y) + " " + std::to_string(start.z);
            EXPECT_LT(offAttitude(h, mode), 1.0) << which;
            host().runUntil(121.0, 0.1);
            EXPECT_LT(offAttitude(h, mode), 1.0) << which << ", held";
            EXPECT_LT(length(host().vessel(h)->angVel), 0.002) << which << ": turning with the orbit at most";
            EXPECT_TRUE(host().vesselInterface(h)->GetNavmodeState(mode)) << which;
            const double used = full - host().vessel(h)->propellantMass();
            EXPECT_GT(used, 0.0) << which;
            EXPECT_LT(used, 0.5) << which;
        }
    }
}

// A spin stopped on the thrusters, after which the mode switches itself off.
TEST_F(NavmodeTest, KillRotationStopsASpinAndEnds) {
    const VECTOR3 spins[] = {_V(10, 0, 0), _V(0, -20, 5), _V(15, 15, -30), _V(0.01, 0, 0)};
    for (const VECTOR3 &spin : spins) {
        startHost();
        writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
        const OBJHANDLE h = inOrbit("Small", _V(0, 0, 0), spin);
        VESSEL &v = *host().vesselInterface(h);
        ASSERT_TRUE(v.ActivateNavmode(NAVMODE_KILLROT));
        host().runUntil(90.0, 0.1);
        EXPECT_FALSE(v.GetNavmodeState(NAVMODE_KILLROT)) << spin.x << " " << spin.y << " " << spin.z;
        EXPECT_LT(length(host().vessel(h)->angVel), 1e-5);
    }
}

// Switching on an attitude mode switches the attitude mode before it off; hold altitude goes with any.
TEST_F(NavmodeTest, AttitudeModesExcludeEachOther) {
    const OBJHANDLE h = inOrbit("Small", _V(0, 0, 0));
    VESSEL &v = *host().vesselInterface(h);
    for (int first = NAVMODE_KILLROT; first <= NAVMODE_HOLDALT; ++first) {
        for (int second = NAVMODE_KILLROT; second <= NAVMODE_HOLDALT; ++second) {
            if (first == second) continue;
            for (int m = NAVMODE_KILLROT; m <= NAVMODE_HOLDALT; ++m) v.DeactivateNavmode(m);
            ASSERT_TRUE(v.ActivateNavmode(first));
            ASSERT_TRUE(v.ActivateNavmode(second));
            const bool together = first == NAVMODE_HOLDALT || second == NAVMODE_HOLDALT;
            EXPECT_EQ(v.GetNavmodeState(first), together) << first << " then " << second;
            EXPECT_TRUE(v.GetNavmodeState(second)) << first << " then " << second;
        }
    }
    EXPECT_FALSE(v.ActivateNavmode(NAVMODE_HOLDALT)) << "already on";
    EXPECT_TRUE(v.ToggleNavmode(NAVMODE_HOLDALT));
    EXPECT_FALSE(v.GetNavmodeState(NAVMODE_HOLDALT));
    for (int bad : {0, 8, -1}) {
        EXPECT_FALSE(v.ActivateNavmode(bad));
        EXPECT_FALSE(v.ToggleNavmode(bad));
        EXPECT_FALSE(v.GetNavmodeState(bad));
    }
}

// The mode is on, but nothing turns the vessel: no attitude thrusters, empty tanks, or attitude control off.
TEST_F(NavmodeTest, NoThrustersNoPropellantOrNoAttitudeControlNoTurn) {
    struct Case {
        const char *name;
        const char *cls;
        bool fuelled;
        int rcsMode;
    };
    const Case cases[] = {{"no attitude thrusters", "Bare", true, RCS_ROT},
                          {"empty tank", "Small", false, RCS_ROT},
                          {"attitude control off", "Small", true, RCS_NONE}};
    for (const Case &c : cases) {
        startHost();
        writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
        writeFile("Config\\Vessels\\Bare.cfg", BARE_CFG);
        const OBJHANDLE h = inOrbit(c.cls, _V(30, 20, 10), {}, c.fuelled);
        host().setRcsMode(h, c.rcsMode);
        const MATRIX3 before = host().vessel(h)->rot;
        const double fuel = host().vessel(h)->propellantMass();
        ASSERT_TRUE(host().vesselInterface(h)->ActivateNavmode(NAVMODE_RETROGRADE)) << c.name;
        host().runUntil(30.0, 0.1);
        EXPECT_TRUE(host().vesselInterface(h)->GetNavmodeState(NAVMODE_RETROGRADE)) << c.name;
        const MATRIX3 &after = host().vessel(h)->rot;
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(after.data[i], before.data[i], 1e-9) << c.name;
        EXPECT_EQ(host().vessel(h)->propellantMass(), fuel) << c.name;
    }
}

// Hold altitude keeps the height the vessel had when it was switched on, on its hover engine, from a climb
// or a fall.
TEST_F(NavmodeTest, HoldAltitudeKeepsTheHeightOnTheHoverEngine) {
    for (double climb : {0.0, 15.0, -15.0}) {
        startHost();
        writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
        const VECTOR3 pos = _V(hostsim::EARTH_RADIUS + 2000, 0, 0), vel = airVelocity(pos) + _V(climb, 0, 0);
        char lines[512];
        // Upright: +y along the vertical.
        std::snprintf(lines, sizeof lines,
                      "BEGIN_SHIPS\nH:Small\n  STATUS Orbiting Earth\n  RPOS %.3f 0 0\n  RVEL %.4f %.4f %.4f\n"
                      "  AROT 0 0 90\n  PRPLEVEL 0:1\nEND\nEND_SHIPS\n",
                      pos.x, vel.x, vel.y, vel.z);
        loadScenario(lines);
        const OBJHANDLE h = host().vesselByName("H");
        host().vesselInterface(h)->ActivateNavmode(NAVMODE_HOLDALT);
        host().runUntil(60.0, 0.1);
        EXPECT_NEAR(host().orbit(h).altitude, 2000, 5) << climb;
        host().runUntil(120.0, 0.1);
        EXPECT_NEAR(host().orbit(h).altitude, 2000, 2) << climb;
    }
}

}  // namespace
