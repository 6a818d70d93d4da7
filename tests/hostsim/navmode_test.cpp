// The host's navigation modes flown on a small vessel's attitude thrusters: each mode turns it to its
// attitude and holds it, kill rotation stops a spin and ends, the attitude modes exclude each other, and
// nothing turns without thrusters, propellant or attitude control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "world/navmode.h"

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

// One frame of each mode from a given state, on a vessel of 2,000 kg with principal moments 2, 3 and 1 m^2 whose
// six attitude groups give 1,000 to 6,000 N m at full level: the levels written on pitch up, pitch down, yaw
// left, yaw right, bank left and bank right, as the host's formulas give them. Kill rotation and horizon level
// add to a level already set this frame, the direction modes set theirs.
TEST(NavmodeFrame, EachModeWritesTheLevelsOfItsFormula) {
    using hostsim::Vessel;
    const int groups[6] = {THGROUP_ATT_PITCHUP,  THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWLEFT,
                           THGROUP_ATT_YAWRIGHT, THGROUP_ATT_BANKLEFT,  THGROUP_ATT_BANKRIGHT};
    const auto vessel = [&groups] {
        Vessel v;
        v.emptyMass = 1000;
        v.pmi = _V(2, 3, 1);
        v.propellants.push_back({1, 1000, 1000, 1});
        // Each group a pair of thrusters 5 m from the centre: M = 10 F.
        const struct {
            double force;
            VECTOR3 pos, dir;
        } pairs[6] = {{100, _V(0, 0, 5), _V(0, 1, 0)},  {200, _V(0, 0, 5), _V(0, -1, 0)},
                      {300, _V(0, 0, 5), _V(-1, 0, 0)}, {400, _V(0, 0, 5), _V(1, 0, 0)},
                      {500, _V(5, 0, 0), _V(0, 1, 0)},  {600, _V(5, 0, 0), _V(0, -1, 0)}};
        for (int k = 0; k < 6; ++k)
            for (double side : {1.0, -1.0}) {
                hostsim::Thruster t;
                t.id = v.thrusters.size() + 10;
                t.pos = pairs[k].pos * side;
                t.dir = pairs[k].dir * side;
                t.maxThrust = pairs[k].force;
                t.propellant = 1;
                v.thrusters.push_back(t);
                v.groups[groups[k]].push_back(t.id);
            }
        return v;
    };
    const double r = 6771010;
    // The local vertical for a pitch p and bank b (degrees) of a vessel whose axes are the global ones.
    const auto vertical = [r](double p, double b) {
        p *= RAD, b *= RAD;
        return _V(std::cos(p) * std::sin(b), std::cos(p) * std::cos(b), std::sin(p)) * r;
    };
    struct Case {
        const char *name;
        int mode;
        VECTOR3 pos, vel, angVel;
        double dt;
        std::vector<std::pair<int, double>> before;  // (group index, level) set earlier in the frame
        double levels[6];
    };
    const VECTOR3 orbit = _V(0, 0, 7672.593);
    const Case cases[] = {
        {"kill rotation", NAVMODE_KILLROT, _V(r, 0, 0), orbit, _V(0.01, 0.02, -0.03), 0.1, {},
         {0, 0.019880, 0, 0.030015, 0, 0.010007}},
        {"kill rotation, short frame", NAVMODE_KILLROT, _V(r, 0, 0), orbit, _V(-0.004, 0.001, 0.002), 0.02, {},
         {0.079999, 0, 0, 0.0075, 0.004, 0}},
        {"kill rotation, at most 1, added", NAVMODE_KILLROT, _V(r, 0, 0), orbit, _V(1.0, -0.4, 0.3), 0.1, {{1, 0.1}},
         {0, 1.1, 0.82, 0, 0.136, 0}},
        {"level, nose up, banked right", NAVMODE_HLEVEL, vertical(10, 20), orbit, _V(0.01, 0, -0.02), 0.1, {},
         {0, 0.276327, 0, 0, 0, 0.165466}},
        {"level, nose down, banked left, added", NAVMODE_HLEVEL, vertical(-3, -5), orbit, _V(0, 0.05, 0.01), 0.1,
         {{4, 0.1}}, {0.183058, 0, 0, 0, 0.174888, 0}},
        {"prograde", NAVMODE_PROGRADE, _V(0.3, 0.4, 0.5) * r, _V(1000, -2000, 7000), _V(0.01, -0.02, 0.005), 0.1, {},
         {0, 0.4, 0, 0.309485, 0.307555, 0}},
        {"retrograde, set over what was", NAVMODE_RETROGRADE, _V(0.3, 0.4, 0.5) * r, _V(1000, -2000, 7000),
         _V(0.01, -0.02, 0.005), 0.1, {{0, 0.3}, {3, 0.3}}, {0.4, 0, 0.4, 0.3, 0, 0.329066}},
        {"prograde, at 5 degrees a second at most", NAVMODE_PROGRADE, _V(1, -0.05, 0.2) * r, _V(0, 7000, 1000),
         _V(0.08, 0, 0), 0.1, {}, {0.145329, 0, 0, 0, 0, 0.048990}},
        {"normal", NAVMODE_NORMAL, _V(1, 0.1, 0) * r, orbit, _V(0, 0, 0), 0.1, {}, {0.4, 0, 0.4, 0, 0.083057, 0}},
        {"antinormal, long frame", NAVMODE_ANTINORMAL, _V(1, 0.1, 0) * r, _V(500, 7600, 0), _V(0.002, -0.001, 0.003),
         0.5, {}, {0, 0.008, 0.003, 0, 0, 0.017534}},
    };
    for (const Case &c : cases) {
        Vessel v = vessel();
        v.pos = c.pos;
        v.vel = c.vel;
        v.angVel = c.angVel;
        for (const auto &[k, level] : c.before)
            for (uint64_t id : v.groups[groups[k]]) v.thruster(id)->stepLevel = level;
        ASSERT_TRUE(hostsim::activateNavmode(v, c.mode));
        hostsim::flyNavmodes(v, c.dt);
        for (int k = 0; k < 6; ++k)
            for (uint64_t id : v.groups[groups[k]])
                EXPECT_NEAR(v.thruster(id)->stepLevel, c.levels[k], 1e-6) << c.name << ", group " << groups[k];
    }
}

// Each attitude mode from several starts: within a degree in 60 s, and still there a minute later (the
// direction modes with the y axis square to the vertical), for a few grams of propellant.
TEST_F(NavmodeTest, EachModeReachesItsAttitudeAndHoldsIt) {
    const VECTOR3 starts[] = {_V(30, 20, 10), _V(0, 0, 0), _V(-120, 45, 170), _V(90, -60, 0), _V(10, 89, -40)};
    const int modes[] = {NAVMODE_HLEVEL, NAVMODE_PROGRADE, NAVMODE_RETROGRADE, NAVMODE_NORMAL, NAVMODE_ANTINORMAL};
    for (int mode : modes) {
        for (const VECTOR3 &start : starts) {
            startHost();
            writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
            const OBJHANDLE h = inOrbit("Small", start);
            const double full = host().vessel(h)->propellantMass();
            host().runUntil(1.0, 0.1);
            ASSERT_TRUE(host().vesselInterface(h)->ActivateNavmode(mode));
            host().runUntil(61.0, 0.1);
            const std::string which = "mode " + std::to_string(mode) + " from " + std::to_string(start.x) + " " +
                                      std::to_string(start.y) + " " + std::to_string(start.z);
            EXPECT_LT(offAttitude(h, mode), 1.0) << which;
            host().runUntil(121.0, 0.1);
            EXPECT_LT(offAttitude(h, mode), 1.0) << which << ", held";
            if (mode != NAVMODE_HLEVEL) {
                const hostsim::Vessel &v = *host().vessel(h);
                const VECTOR3 y = _V(v.rot.m12, v.rot.m22, v.rot.m32);
                EXPECT_LT(std::fabs(std::asin(dotp(y, unit(v.pos)))) * DEG, 1.0) << which << ": y square to the vertical";
            }
            EXPECT_LT(length(host().vessel(h)->angVel), 0.002) << which << ": turning with the orbit at most";
            EXPECT_TRUE(host().vesselInterface(h)->GetNavmodeState(mode)) << which;
            const double used = full - host().vessel(h)->propellantMass();
            EXPECT_GT(used, 0.0) << which;
            EXPECT_LT(used, 0.5) << which;
        }
    }
}

// The real host's retrograde turn of a 500 kg vessel (principal moments 2.28, 2.31 and 0.79 m^2) in a 400 km
// circular orbit from AROT 30 20 10, switched on at 1 s and flown at 0.1 s frames: its attitude thrusters are
// our class file's, so the turn's first seconds differ a little, the rest is the mode's own. From 35.5 degrees
// off its velocity it turns at the 5 degrees a second the mode allows about each axis, comes within 3 degrees
// of retrograde at 30 s and holds 179.74 degrees (the lag of f at the orbit's rate) with its y axis square to
// the vertical, turning with the orbit about its y axis alone.
TEST_F(NavmodeTest, TheRealHostsRetrogradeTurn) {
    writeFile("Config\\Vessels\\Pb.cfg", "ClassName = Pb\nSize = 3.5\nMass = 500\nInertia = 2.28 2.31 0.79\n"
                                         "PropellantResource1 = 750\nIsp = 50000\nMaxAttitudeThrust = 200\n");
    const OBJHANDLE h = inOrbit("Pb", _V(30, 20, 10));
    const hostsim::Vessel &v = *host().vessel(h);
    const double full = v.propellantMass();
    const auto offVelocity = [&v] {
        return std::acos(std::clamp(dotp(_V(v.rot.m13, v.rot.m23, v.rot.m33), unit(v.vel)), -1.0, 1.0)) * DEG;
    };
    EXPECT_NEAR(offVelocity(), 35.5313, 0.001) << "the real host's start";
    host().runUntil(1.0, 0.1);
    ASSERT_TRUE(host().vesselInterface(h)->ActivateNavmode(NAVMODE_RETROGRADE));
    // The real host's angle between +z and the velocity and its rates (deg/s), within what our thrusters
    // change; from 60 s on, the y axis square to the vertical.
    const struct {
        double t, angle, tolerance;
        VECTOR3 rates;
        double rateTolerance;
    } samples[] = {
        {10, 93.8103, 1.5, {3.26607, 5.01839, 4.90852}, 0.5},   {20, 148.862, 1.5, {-3.69743, 4.97933, 4.9507}, 0.5},
        {30, 177.442, 0.5, {-0.502226, 0.436312, 0.547401}, 0.1}, {40, 179.608, 0.05, {-0.0369, 0.0922, 0.0386}, 0.01},
        {60, 179.74, 0.01, {-0.00019, 0.0650861, 0.0002}, 0.001}, {300, 179.74, 0.01, {0, 0.0649249, 0}, 1e-4},
    };
    for (const auto &s : samples) {
        host().runUntil(s.t, 0.1);
        const VECTOR3 y = _V(v.rot.m12, v.rot.m22, v.rot.m32);
        EXPECT_NEAR(offVelocity(), s.angle, s.tolerance) << s.t;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v.angVel.data[i] * DEG, s.rates.data[i], s.rateTolerance) << s.t << " axis " << i;
        if (s.t >= 60) {
            EXPECT_NEAR(std::asin(dotp(y, unit(v.pos))) * DEG, 0.0, 0.01) << s.t;
        }
    }
    // A few grams (20 g there; the amount follows the thrusters' arms and exhaust speed).
    const double used = full - v.propellantMass();
    EXPECT_GT(used, 0.002);
    EXPECT_LT(used, 0.05);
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

// The host writes no line of its modes: a mode on is not saved by the host, and a "NAVMODE" line in a file is
// an unknown line, written back as it stood, in its place, and not applied.
TEST_F(NavmodeTest, ANavmodeLineIsKeptAsReadAndNoneIsWritten) {
    for (const char *line : {"NAVMODE RETROGRADE HOLDALT", "NAVMODE killrot", "NAVMODE LEVEL 1", "NAVMODE"}) {
        startHost();
        writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
        const std::string block = std::string("N:Small\n  STATUS Orbiting Earth\n  RPOS 6771010.000 0.000 0.000\n"
                                              "  RVEL 0.0000 0.0000 7672.5930\n  ") + line + "\n  AROT 0.000 0.000 0.000\n";
        loadScenario("BEGIN_SHIPS\n" + block + "  PRPLEVEL 0:1.000000\nEND\nEND_SHIPS\n");
        const OBJHANDLE h = host().vesselByName("N");
        EXPECT_TRUE(host().vessel(h)->navmodes.empty()) << line;
        EXPECT_NE(host().scenarioText().find(block), std::string::npos) << line << "\n" << host().scenarioText();
    }
    startHost();
    writeFile("Config\\Vessels\\Small.cfg", SMALL_CFG);
    const OBJHANDLE h = inOrbit("Small", _V(0, 0, 0));
    ASSERT_TRUE(host().vesselInterface(h)->ActivateNavmode(NAVMODE_RETROGRADE));
    ASSERT_TRUE(host().vesselInterface(h)->ActivateNavmode(NAVMODE_HOLDALT));
    EXPECT_EQ(host().scenarioText().find("NAVMODE"), std::string::npos) << host().scenarioText();
}

// The host's own keys on a vessel whose class has no module to consume them.
TEST_F(NavmodeTest, TheHostsKeysReachAVesselWithoutAModule) {
    struct Case {
        const char *name;
        DWORD key;
        std::vector<DWORD> held;
        void (*check)(const hostsim::Host &, OBJHANDLE);
    };
    using H = const hostsim::Host &;
    const Case cases[] = {
        {"kill rotation", OAPI_KEY_NUMPAD5, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{1}); }},
        {"level", OAPI_KEY_L, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{2}); }},
        {"prograde", OAPI_KEY_LBRACKET, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{3}); }},
        {"retrograde", OAPI_KEY_RBRACKET, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{4}); }},
        {"normal", OAPI_KEY_SEMICOLON, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{5}); }},
        {"antinormal", OAPI_KEY_APOSTROPHE, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{6}); }},
        {"hold altitude", OAPI_KEY_A, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->navmodes, std::set<int>{7}); }},
        {"Ctrl+A is no mode key", OAPI_KEY_A, {OAPI_KEY_LCONTROL}, [](H h, OBJHANDLE v) { EXPECT_TRUE(h.vessel(v)->navmodes.empty()); }},
        {"translation", OAPI_KEY_DIVIDE, {}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->rcsMode, RCS_LIN); }},
        {"attitude control off", OAPI_KEY_DIVIDE, {OAPI_KEY_LCONTROL}, [](H h, OBJHANDLE v) { EXPECT_EQ(h.vessel(v)->rcsMode, RCS_NONE); }},
        {"main up", OAPI_KEY_ADD, {}, [](H h, OBJHANDLE v) { EXPECT_NEAR(h.groupLevel(v, THGROUP_MAIN), 0.1, 1e-12); }},
        {"retro up", OAPI_KEY_SUBTRACT, {}, [](H h, OBJHANDLE v) { EXPECT_NEAR(h.groupLevel(v, THGROUP_RETRO), 0.1, 1e-12); }},
        {"hover up", OAPI_KEY_NUMPAD0, {}, [](H h, OBJHANDLE v) { EXPECT_NEAR(h.groupLevel(v, THGROUP_HOVER), 0.1, 1e-12); }},
        // One frame of the pitch-up group: the nose turns up (+x), the vessel does not move across.
        {"pitch up", OAPI_KEY_NUMPAD2, {}, [](H h, OBJHANDLE v) { EXPECT_GT(h.vessel(v)->angVel.x, 1e-3); }},
        {"bank right, at a tenth with Ctrl", OAPI_KEY_NUMPAD6, {OAPI_KEY_LCONTROL},
         [](H h, OBJHANDLE v) {
             EXPECT_GT(h.vessel(v)->angVel.z, 0.005);
             EXPECT_LT(h.vessel(v)->angVel.z, 0.02);
         }},
    };
    for (const Case &c : cases) {
        startHost();
        writeFile("Config\\Vessels\\Small.cfg", std::string(SMALL_CFG) + "MaxRetroThrust = 1000\n");
        const OBJHANDLE h = inOrbit("Small", _V(0, 0, 0));
        EXPECT_EQ(host().pressKey(c.key, c.held), 0) << c.name;
        host().releaseKey(c.key, c.held);
        // The attitude keys fire in the next frame, the others act at once.
        const bool fires = c.key == OAPI_KEY_NUMPAD2 || c.key == OAPI_KEY_NUMPAD6;
        if (fires) host().step(0.1);
        c.check(host(), h);
        if (!fires) continue;
        // A tap fires its group for one frame only.
        const VECTOR3 turning = host().vessel(h)->angVel;
        host().step(0.1);
        EXPECT_NEAR(length(host().vessel(h)->angVel - turning), 0.0, 1e-12) << c.name;
    }
}

}  // namespace
