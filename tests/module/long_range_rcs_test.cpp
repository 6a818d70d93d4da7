// Reaction control of the long-range spacecraft in the host: the set after creation and rebuilds, the
// boost factors, inverted translation, the short-range flame layout, and the attitude hold firing the
// groups.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/common/attitude_hold.h"
#include "core/crewed/reaction_control.h"
#include "long_range_fixture.h"

namespace {

// Checks a reaction control set by what the simulated host records: thruster counts, thrusts,
// flames and the seats behind each thruster group. Two tests go through a whole spacecraft; the
// others work on a plain vessel, so every thruster found there comes from the test itself. The
// expected group tables are shared by the creation, boost and inversion tests, which compare them
// with the host's record after a build. The later tests hand a vessel to the attitude hold and
// read back group levels, with host steps supplying the frame length and ending each firing.
class LongRangeRcs : public kestrin_test::LongRangeTest {
protected:
    // A plain vessel with a tank, on which a reaction control set is built directly.
    OBJHANDLE plainVessel(PROPELLANT_HANDLE *tank) {
        hostsim::Placement place;
        OBJHANDLE h = host().createVessel("P1", "plaincraft", place);
        EXPECT_NE(h, nullptr);
        *tank = host().vesselInterface(h)->CreatePropellantResource(1000);
        return h;
    }
};

// The second and third numbers come back unchanged as an exhaust's length and width scale when the
// boost is left at its default; higher boosts multiply them.
const core::RcsExhaustStyle longRangeFlames{"Kestrin//RCS_CH4exhaust", 1.2, 0.174, 0.0};
const core::RcsExhaustStyle shortRangeFlames{"Kestrin//RCSexhaust", 2.55, 0.3, -2.255};

// Compares each component on its own with a tolerance tight enough that only rounding passes, so
// seats a centimetre apart count as different.
bool same(const VECTOR3 &a, const VECTOR3 &b) {
    return std::abs(a.x - b.x) < 1e-12 && std::abs(a.y - b.y) < 1e-12 && std::abs(a.z - b.z) < 1e-12;
}

// A thruster told by where it sits and where it pushes.
struct Seat {
    VECTOR3 pos;
    VECTOR3 dir;
};

// Order matters: the i-th thruster of the group is compared with the i-th seat wanted, so a table
// row must list its thrusters in the group's own order. A group that was never made fails, even
// against an empty list.
bool groupIs(const hostsim::Vessel &v, THGROUP_TYPE type, const std::vector<Seat> &want) {
    auto it = v.groups.find(type);
    if (it == v.groups.end() || it->second.size() != want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i) {
        // Groups hold thruster ids, so each is looked up again; an id whose thruster is gone gives
        // null and fails the match.
        const hostsim::Thruster *t = v.thruster(it->second[i]);
        if (t == nullptr || !same(t->pos, want[i].pos) || !same(t->dir, want[i].dir)) return false;
    }
    return true;
}

struct GroupCase {
    const char *name;
    THGROUP_TYPE type;
    std::vector<Seat> thrusters;
};

// Each rotation group is a couple: pitch up pushes +y at z -3.67 and -y at z -5.67, one metre
// either side of -4.67, so the forces cancel and only torque remains. Six couples use twelve
// different thrusters. The six translation groups have one each, pushing along the line through
// the origin, which makes 18.
const std::vector<GroupCase> normalGroups = {
    {"pitch up", THGROUP_ATT_PITCHUP, {{_V(0, 0, -3.67), _V(0, 1, 0)}, {_V(0, 0, -5.67), _V(0, -1, 0)}}},
    {"pitch down", THGROUP_ATT_PITCHDOWN, {{_V(0, 0, -5.67), _V(0, 1, 0)}, {_V(0, 0, -3.67), _V(0, -1, 0)}}},
    {"bank left", THGROUP_ATT_BANKLEFT, {{_V(1, 0, -4.67), _V(0, 1, 0)}, {_V(-1, 0, -4.67), _V(0, -1, 0)}}},
    {"bank right", THGROUP_ATT_BANKRIGHT, {{_V(-1, 0, -4.67), _V(0, 1, 0)}, {_V(1, 0, -4.67), _V(0, -1, 0)}}},
    {"yaw left", THGROUP_ATT_YAWLEFT, {{_V(0, 0, -5.67), _V(1, 0, 0)}, {_V(0, 0, -3.67), _V(-1, 0, 0)}}},
    {"yaw right", THGROUP_ATT_YAWRIGHT, {{_V(0, 0, -3.67), _V(1, 0, 0)}, {_V(0, 0, -5.67), _V(-1, 0, 0)}}},
    {"down", THGROUP_ATT_DOWN, {{_V(0, -1, 0), _V(0, -1, 0)}}},
    {"up", THGROUP_ATT_UP, {{_V(0, 1, 0), _V(0, 1, 0)}}},
    {"forward", THGROUP_ATT_FORWARD, {{_V(0, 0, 1), _V(0, 0, 1)}}},
    {"back", THGROUP_ATT_BACK, {{_V(0, 0, -1), _V(0, 0, -1)}}},
    {"left", THGROUP_ATT_LEFT, {{_V(-1, 0, 0), _V(-1, 0, 0)}}},
    {"right", THGROUP_ATT_RIGHT, {{_V(1, 0, 0), _V(1, 0, 0)}}},
};

void expectGroups(const hostsim::Vessel &v, const std::vector<GroupCase> &groups, const std::string &when) {
    for (const GroupCase &g : groups) EXPECT_TRUE(groupIs(v, g.type, g.thrusters)) << g.name << " " << when;
}

// Starts from a copy of the normal table and exchanges the seats of up with down and left with
// right. Forward and back stay as they were, as do the rotation groups.
std::vector<GroupCase> invertedGroups() {
    std::vector<GroupCase> groups = normalGroups;
    for (GroupCase &g : groups) {
        if (g.type == THGROUP_ATT_DOWN) g.thrusters = {{_V(0, 1, 0), _V(0, 1, 0)}};
        if (g.type == THGROUP_ATT_UP) g.thrusters = {{_V(0, -1, 0), _V(0, -1, 0)}};
        if (g.type == THGROUP_ATT_LEFT) g.thrusters = {{_V(1, 0, 0), _V(1, 0, 0)}};
        if (g.type == THGROUP_ATT_RIGHT) g.thrusters = {{_V(-1, 0, 0), _V(-1, 0, 0)}};
    }
    return groups;
}

// A first set left behind by the second build would show in the totals: 37 thrusters instead of 19
// and 98 flames instead of 50.
TEST_F(LongRangeRcs, RunTimeCreationRebuildsWithoutKeepingTheFirstSet) {
    // Class capabilities build the set and set-state builds it again.
    OBJHANDLE h = createSpacecraft();
    const hostsim::Vessel &v = record(h);
    EXPECT_EQ(v.thrusters.size(), 19u) << "main engine and 18 RCS thrusters";
    EXPECT_EQ(v.exhausts.size(), 50u) << "two main flames and 48 RCS flames";
    expectGroups(v, normalGroups, "after set-state");

    // The totals cannot tell whether the object still holds handles from the first set, so each
    // handle is looked up among the vessel's present thrusters.
    for (int i = 0; i < core::ReactionControl::thrusterCount; ++i) {
        THRUSTER_HANDLE th = object(h).reactionControl().thruster(i);
        EXPECT_NE(v.thruster(reinterpret_cast<uint64_t>(th)), nullptr) << "thruster " << i << " is live";
    }
    for (const hostsim::Thruster &t : v.thrusters) {
        // The main engine is recognised by its thrust alone. A control thruster with an unexpected
        // thrust is not skipped and fails the check below.
        if (t.maxThrust == 133370.0) continue;
        EXPECT_EQ(t.isp, 3207.0);
        EXPECT_EQ(t.pRef, 101400.0);
        EXPECT_TRUE(t.maxThrust == 322.5 || t.maxThrust == 7000.0) << t.maxThrust;
    }
    const std::vector<std::string> &textures = host().module("kestrinLR")->registeredTextures;
    EXPECT_NE(std::find(textures.begin(), textures.end(), "Kestrin//RCS_CH4exhaust"), textures.end());
    for (const hostsim::Exhaust &e : v.exhausts) EXPECT_NE(e.texture, nullptr);
}

TEST_F(LongRangeRcs, ScenarioVesselGetsOneSetToo) {
    loadScenario(
        "BEGIN_SHIPS\n"
        "K1:kestrinLR\n"
        "  STATUS Orbiting Earth\n"
        "  RPOS 6671000 0 100\n"
        "  RVEL 0 7730 0\n"
        "END\n"
        "END_SHIPS\n");
    const hostsim::Vessel &v = *host().vessel("K1");
    EXPECT_EQ(v.thrusters.size(), 19u);
    EXPECT_EQ(v.exhausts.size(), 50u);
    expectGroups(v, normalGroups, "after loading");
}

struct BoostCase {
    core::RcsBoost boost;
    double attitudeThrust;
    double flameLength;
    double flameWidth;
};

TEST_F(LongRangeRcs, BoostScalesAttitudeThrustAndFlamesOnly) {
    // Thrust goes 322.5 times 4, 3, 2 and 1, while flames grow more slowly: 1.8, 1.6, 1.3 and 1,
    // as in 1.2 * 1.8 = 2.16 and 0.174 * 1.8 = 0.3132. Manual and Auto expect the same values as
    // 25 percent.
    const BoostCase cases[] = {
        {core::RcsBoost::Percent100, 1290.0, 2.16, 0.3132}, {core::RcsBoost::Percent75, 967.5, 1.92, 0.2784},
        {core::RcsBoost::Percent50, 645.0, 1.56, 0.2262},   {core::RcsBoost::Percent25, 322.5, 1.2, 0.174},
        {core::RcsBoost::Manual, 322.5, 1.2, 0.174},        {core::RcsBoost::Auto, 322.5, 1.2, 0.174},
    };
    PROPELLANT_HANDLE tank = nullptr;
    OBJHANDLE h = plainVessel(&tank);
    const VESSEL &iface = *host().vesselInterface(h);
    // One object serves all the cases, so every build after the first has an earlier set to
    // remove; otherwise the second case would already count 36 thrusters.
    core::ReactionControl rcs(longRangeFlames);
    for (const BoostCase &c : cases) {
        rcs.setBoost(c.boost);
        rcs.build(iface, tank);
        const hostsim::Vessel &v = record(h);
        const std::string when = "boost " + std::to_string(static_cast<int>(c.boost));
        ASSERT_EQ(v.thrusters.size(), 18u) << when << ": a rebuild replaces the set";
        ASSERT_EQ(v.exhausts.size(), 48u) << when;
        int attitude = 0;
        for (const hostsim::Thruster &t : v.thrusters) {
            EXPECT_EQ(t.propellant, reinterpret_cast<uint64_t>(tank)) << when;
            // Translation thrusters are expected at 7000 whatever the boost. If one were scaled,
            // it would fall through to the attitude check and fail there.
            if (t.maxThrust == 7000.0) continue;
            EXPECT_NEAR(t.maxThrust, c.attitudeThrust, 1e-9) << when;
            ++attitude;
        }
        // With 18 thrusters asserted above, twelve attitude thrusters leave exactly six at the
        // unscaled 7000.
        EXPECT_EQ(attitude, 12) << when;
        for (const hostsim::Exhaust &e : v.exhausts) {
            EXPECT_NEAR(e.lengthScale, c.flameLength, 1e-12) << when;
            EXPECT_NEAR(e.widthScale, c.flameWidth, 1e-12) << when;
        }
        expectGroups(v, normalGroups, when);
    }
}

TEST_F(LongRangeRcs, FlamesOnlyOnTheFirstTwelveThrusters) {
    PROPELLANT_HANDLE tank = nullptr;
    OBJHANDLE h = plainVessel(&tank);
    core::ReactionControl rcs(longRangeFlames);
    rcs.build(*host().vesselInterface(h), tank);
    const hostsim::Vessel &v = record(h);
    std::map<uint64_t, int> flames;
    for (const hostsim::Exhaust &e : v.exhausts) ++flames[e.thruster];
    for (int i = 0; i < core::ReactionControl::thrusterCount; ++i) {
        const uint64_t id = reinterpret_cast<uint64_t>(rcs.thruster(i));
        // Indexing the map adds a zero for a thruster without flames, so the last six read 0
        // rather than failing the lookup. Twelve times four gives the 48 flames counted elsewhere.
        EXPECT_EQ(flames[id], i < 12 ? 4 : 0) << "thruster " << i;
    }
}

// Inversion regroups the thrusters already built, so it comes after a build, and it does not
// outlast the next one: building again restores the normal groups.
TEST_F(LongRangeRcs, InversionSwapsTranslationUntilTheNextRebuild) {
    PROPELLANT_HANDLE tank = nullptr;
    OBJHANDLE h = plainVessel(&tank);
    const VESSEL &iface = *host().vesselInterface(h);
    core::ReactionControl rcs(longRangeFlames);
    rcs.build(iface, tank);
    rcs.invertTranslation(iface);
    expectGroups(record(h), invertedGroups(), "after inversion");
    EXPECT_EQ(record(h).thrusters.size(), 18u) << "inversion makes no thrusters";

    rcs.setBoost(core::RcsBoost::Percent50);
    rcs.build(iface, tank);
    expectGroups(record(h), normalGroups, "after a rebuild");
}

TEST_F(LongRangeRcs, ShortRangeFlamesSitFurtherAft) {
    PROPELLANT_HANDLE tank = nullptr;
    OBJHANDLE h = plainVessel(&tank);
    core::ReactionControl rcs(shortRangeFlames);
    rcs.build(*host().vesselInterface(h), tank);
    const hostsim::Vessel &v = record(h);
    ASSERT_EQ(v.exhausts.size(), 48u);
    for (const hostsim::Exhaust &e : v.exhausts) {
        const double z = e.pos.z;
        // The three accepted positions lie 0.575 apart, centred on -0.23. A flame may match any of
        // them; how many sit at each is not checked.
        EXPECT_TRUE(std::abs(z + 0.23) < 1e-9 || std::abs(z - 0.345) < 1e-9 || std::abs(z + 0.805) < 1e-9) << z;
        EXPECT_EQ(e.lengthScale, 2.55);
        EXPECT_EQ(e.widthScale, 0.3);
    }
}

struct HoldCase {
    const char *name;
    VECTOR3 direction;
    THGROUP_TYPE fired;
};

// Each target lies 90 degrees off the nose, which is +z, and must drive one attitude group at full
// level while the other five stay at zero.
TEST_F(LongRangeRcs, AttitudeHoldFiresOneStepAndTakesOverFromTheHost) {
    const HoldCase cases[] = {
        {"up", _V(0, 1, 0), THGROUP_ATT_PITCHUP},
        {"down", _V(0, -1, 0), THGROUP_ATT_PITCHDOWN},
        {"right", _V(1, 0, 0), THGROUP_ATT_YAWRIGHT},
        {"left", _V(-1, 0, 0), THGROUP_ATT_YAWLEFT},
    };
    const THGROUP_TYPE attitudeGroups[] = {THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWLEFT,
                                           THGROUP_ATT_YAWRIGHT, THGROUP_ATT_BANKLEFT,  THGROUP_ATT_BANKRIGHT};
    PROPELLANT_HANDLE tank = nullptr;
    OBJHANDLE h = plainVessel(&tank);
    VESSEL &iface = *host().vesselInterface(h);
    core::ReactionControl rcs(longRangeFlames);
    rcs.build(iface, tank);
    for (const HoldCase &c : cases) {
        // Two modes are switched on so that the empty set checked below proves the hold clears
        // both, not just one.
        host().setNavmode(h, NAVMODE_KILLROT, true);
        host().setNavmode(h, NAVMODE_HOLDALT, true);
        // Just above the limit of 10. The hold is expected to drop to 1, not merely back to 10.
        host().setTimeAcceleration(10.1);
        // Passed at length 3 so that the length of 1 checked next shows the hold normalises the
        // caller's vector in place.
        VECTOR3 d = c.direction * 3;
        core::HoldAttitude(iface, d);
        EXPECT_NEAR(length(d), 1.0, 1e-12) << c.name;
        EXPECT_TRUE(record(h).navmodes.empty()) << c.name;
        EXPECT_EQ(host().timeAcceleration(), 1.0) << c.name;
        for (THGROUP_TYPE g : attitudeGroups)
            EXPECT_EQ(host().groupLevel(h, g), g == c.fired ? 1.0 : 0.0) << c.name << ", group " << g;
        host().step(0.1);
        EXPECT_EQ(host().groupLevel(h, c.fired), 0.0) << c.name << ": the increment holds for one step";
        // The firing has left the vessel turning; without this, the next case would start with a
        // rate error of its own.
        host().setAngularVel(h, _V(0, 0, 0));
    }

    // The limit itself is accepted, so acceleration at exactly 10 is left alone.
    host().setTimeAcceleration(10);
    VECTOR3 ahead = _V(0, 0, 1);
    core::HoldAttitude(iface, ahead);
    EXPECT_EQ(host().timeAcceleration(), 10.0) << "10 is allowed";
}

}  // namespace

namespace {

struct CapCase {
    double dt;
    double level;  // the bank-left group's level for a roll rate of 0.4 deg/s
};

// A vessel whose bank groups give 10 deg/s^2 at full level: the rule's level (the 0.4 deg/s error) holds
// while a full-level frame changes the rate by no more than 1 deg/s; beyond, the level cancels the error
// within the frame instead of reversing the roll.
TEST_F(LongRangeRcs, AttitudeHoldLevelCancelsTheErrorWithinALongFrame) {
    // At full level a frame changes the rate by 10 * dt deg/s. Frames of 0.05 and 0.09 s give 0.5
    // and 0.9, below 1, so the level stays 0.4. Frames of 0.4 and 2 s give 4 and 20, so it becomes
    // 0.4 / 4 = 0.1 and 0.4 / 20 = 0.02.
    const CapCase cases[] = {{0.05, 0.4}, {0.09, 0.4}, {0.4, 0.1}, {2.0, 0.02}};
    hostsim::Placement place;
    OBJHANDLE h = host().createVessel("R1", "plaincraft", place);
    ASSERT_NE(h, nullptr);
    VESSEL &v = *host().vesselInterface(h);
    v.SetEmptyMass(900);
    // The moments are per unit mass, so the roll inertia is 1000 kg times 1 m^2, and the thrust
    // below yields 10 deg/s^2.
    v.SetPMI(_V(1, 1, 1));
    const PROPELLANT_HANDLE tank = v.CreatePropellantResource(100);  // 1000 kg in all
    const double thrust = 1000 * 10 * RAD;  // on a 1 m arm about the roll axis
    // The direction has length 2 on purpose of the check: it must count as a direction only. Taken
    // as double thrust, the 0.4 s frame would give a level of 0.05 instead of 0.1.
    THRUSTER_HANDLE left = v.CreateThruster(_V(1, 0, 0), _V(0, 2, 0), thrust, tank, 3000);
    THRUSTER_HANDLE right = v.CreateThruster(_V(1, 0, 0), _V(0, -1, 0), thrust, tank, 3000);
    v.CreateThrusterGroup(&left, 1, THGROUP_ATT_BANKLEFT);
    v.CreateThrusterGroup(&right, 1, THGROUP_ATT_BANKRIGHT);
    const double rate = 0.4;
    for (const CapCase &c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.dt) + " s");
        host().setAngularVel(h, _V(0, 0, rate * RAD));
        // The hold is given no frame length, so a step of the case's length is run first to make
        // it the host's current one. The rate is then set again, so the hold sees exactly 0.4
        // deg/s.
        host().step(c.dt);
        host().setAngularVel(h, _V(0, 0, rate * RAD));
        // Aiming straight along the nose leaves no pitch or yaw error, so the roll rate is all
        // there is to correct.
        VECTOR3 ahead = _V(0, 0, 1);
        core::HoldAttitude(v, ahead);
        EXPECT_NEAR(host().groupLevel(h, THGROUP_ATT_BANKLEFT), c.level, 1e-5);  // the tank burns a little
        EXPECT_EQ(host().groupLevel(h, THGROUP_ATT_BANKRIGHT), 0.0);
        host().step(c.dt);
        VECTOR3 w;
        v.GetAngularVel(w);
        EXPECT_GT(w.z * DEG, -1e-6) << "the roll is not reversed";
        // Short frames leave some roll, 0.4 - 0.4 * 10 * 0.05 = 0.2 deg/s for the first case; the
        // two long ones end at zero.
        EXPECT_NEAR(w.z * DEG, rate - c.level * 10 * c.dt, 1e-4);
    }
}

}  // namespace

namespace {

// The hold sums a vessel's attitude groups once and keeps their torques; a set rebuilt at another boost is
// summed anew, so a long frame's level follows the new thrust.
TEST_F(LongRangeRcs, AttitudeHoldKeepsTheSetsTorquesUntilTheSetIsRebuilt) {
    PROPELLANT_HANDLE tank = nullptr;
    const OBJHANDLE h = plainVessel(&tank);
    VESSEL &v = *host().vesselInterface(h);
    core::ReactionControl rcs(longRangeFlames);
    rcs.build(v, tank);
    // The bank-left level for a roll rate of 0.4 deg/s in a 2 s frame, by the kept torques or summed anew.
    const auto bankLevel = [&](bool kept) {
        // The step sets the 2 s frame and ends the firing of the previous call, so successive
        // measurements do not add up.
        host().step(2.0);
        host().setAngularVel(h, _V(0, 0, 0.4 * RAD));
        VECTOR3 ahead = _V(0, 0, 1);
        if (kept)
            core::HoldAttitude(v, ahead, rcs.holdTorques());
        else
            core::HoldAttitude(v, ahead);
        return host().groupLevel(h, THGROUP_ATT_BANKLEFT);
    };
    // Summed anew and taken first, as the reference for the kept torques.
    const double fresh = bankLevel(false);
    ASSERT_GT(fresh, 0.0);
    // At 0.4 the level would follow the rate error alone and say nothing about torque. Below it,
    // the level depends on the thrust, which the comparisons that follow rely on.
    ASSERT_LT(fresh, 0.4) << "the frame's cap binds";
    // The tank burns a little from frame to frame.
    EXPECT_NEAR(bankLevel(true), fresh, fresh * 1e-4);
    // A second call with the same store, now reading what the first one left there.
    EXPECT_NEAR(bankLevel(true), fresh, fresh * 1e-4) << "kept";
    rcs.setBoost(core::RcsBoost::Percent100);
    // The rebuild must also drop the kept torques. Stale ones would give the old level, four times
    // too high for the new thrust.
    rcs.build(v, tank);
    const double boosted = bankLevel(true);
    EXPECT_NEAR(boosted, bankLevel(false), boosted * 1e-4);
    // The capped level is the error divided by what full thrust does in the frame, so going from
    // 322.5 to 1290 cuts it to a quarter.
    EXPECT_NEAR(boosted, fresh / 4, fresh * 1e-3) << "four times the thrust";
}

}  // namespace
