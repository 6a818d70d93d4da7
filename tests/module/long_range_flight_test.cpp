// The long-range spacecraft at creation (callback order, placement, propellant) and its main engine in
// flight.
#include <string>
#include <vector>

#include "long_range_fixture.h"

namespace {

// Checks the host's records of the spacecraft after creation, after a burn and after idling. The
// spacecraft comes either from a spliced scenario text or from a call at run time, and the first
// two tests set these ways side by side because tank content and state callback differ between
// them.
class LongRangeFlight : public kestrin_test::LongRangeTest {};

const char *scenarioWith(const char *propellantLine) {
    // The static string owns the characters behind the returned pointer; the next call overwrites
    // them, so the text must be used before then.
    static std::string text;
    text = std::string(kestrin_test::stageScenario());
    // END follows the propellant line directly, so a line passed in must bring its own newline; an
    // empty one adds nothing.
    text.insert(text.find("END_SHIPS"), std::string("K1:kestrinLR\n"
                                                    "  STATUS Orbiting Earth\n"
                                                    "  RPOS 6671000 0 100\n"
                                                    "  RVEL 0 7730 0\n") +
                                            propellantLine + "END\n");
    return text.c_str();
}

TEST_F(LongRangeFlight, PropellantAtCreation) {
    struct Case {
        const char *name;
        const char *propellantLine;  // null: created at run time
        double mass;
    };
    // PRPLEVEL 0:0.5 gives half a tank: 0.5 * 19200 = 9600.
    const Case cases[] = {
        {"run time: full tank", nullptr, 19200},
        {"scenario PRPLEVEL kept", "  PRPLEVEL 0:0.5\n", 9600},
        {"scenario without PRPLEVEL: empty", "", 0},
    };
    for (const Case &c : cases) {
        startHost();
        OBJHANDLE h = nullptr;
        if (c.propellantLine == nullptr) {
            h = createSpacecraft();
        } else {
            loadScenario(scenarioWith(c.propellantLine));
            h = host().vesselByName("K1");
        }
        ASSERT_NE(h, nullptr) << c.name;
        ASSERT_EQ(record(h).propellants.size(), 1u) << c.name;
        EXPECT_NEAR(record(h).propellants[0].mass, c.mass, 1e-9) << c.name;
        EXPECT_TRUE(host().misuse().empty()) << c.name;
    }
}

TEST_F(LongRangeFlight, CreationRunsItsCallbacksInOrderInsideTheCall) {
    struct Case {
        bool fromScenario;
        const char *stateCallback;
    };
    for (const Case &c : {Case{false, "clbkSetStateEx"}, Case{true, "clbkLoadStateEx"}}) {
        startHost();
        OBJHANDLE h = nullptr;
        if (c.fromScenario) {
            loadScenario(scenarioWith(""));
            h = host().vesselByName("K1");
        } else {
            h = createSpacecraft();
        }
        ASSERT_NE(h, nullptr) << c.stateCallback;
        // The whole log is compared, so a callback missing, repeated or out of order fails, as
        // does one left for the first frame.
        const std::vector<std::string> expected = {"clbkSetClassCaps", c.stateCallback, "clbkPostCreation"};
        EXPECT_EQ(record(h).callLog, expected) << "before the first frame";
    }
}

TEST_F(LongRangeFlight, RunTimeCreationTakesItsPlacement) {
    hostsim::Placement place;
    place.pos = _V(6700000, 1000, -2000);
    place.vel = _V(10, 7700, -5);
    place.arot = _V(90 * RAD, 0, 0);  // nose along the global +y
    OBJHANDLE h = host().createVessel("K1", "kestrinLR", place);
    ASSERT_NE(h, nullptr);
    const hostsim::Vessel &v = record(h);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v.pos.data[i], place.pos.data[i], 1e-6) << "position [" << i << "]";
        EXPECT_NEAR(v.vel.data[i], place.vel.data[i], 1e-9) << "velocity [" << i << "]";
    }
    // Turned 90 degrees about x, the nose (0, 0, 1) must come out with y = 1; a turn the other way
    // would give -1.
    EXPECT_NEAR(mul(v.rot, _V(0, 0, 1)).y, 1.0, 1e-12) << "attitude";
}

TEST_F(LongRangeFlight, MainEngineAcceleratesAndBurnsPropellant) {
    OBJHANDLE h = createSpacecraft();
    const VECTOR3 v0 = record(h).vel;
    host().setMainThrust(h, 1.0);
    for (int i = 0; i < 10; ++i) host().step(1.0);

    // The nose points along +z of the global frame; 133370 N on about 38 t (19 t empty, 19.2 t propellant)
    // for 10 s.
    const double burnt = 19200 - record(h).propellants[0].mass;
    // 133370 / 3551 is about 37.56 kg/s, so ten seconds burn about 375.6 kg.
    EXPECT_NEAR(burnt, 133370.0 / 3551.0 * 10, 1.0);
    // 133370 N / 38200 kg is about 3.49 m/s2, or 34.9 m/s in ten seconds, and slightly more as the
    // tank empties.
    const double gained = record(h).vel.z - v0.z;
    EXPECT_GT(gained, 33.0);
    EXPECT_LT(gained, 37.0);
}

TEST_F(LongRangeFlight, NoThrustWithoutCommand) {
    OBJHANDLE h = createSpacecraft();
    for (int i = 0; i < 5; ++i) host().step(1.0);
    // Compared exactly, since idle steps must take nothing at all from the full tank.
    EXPECT_EQ(record(h).propellants[0].mass, 19200.0);
}

}  // namespace
