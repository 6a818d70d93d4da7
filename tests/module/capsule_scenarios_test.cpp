// The capsule examples in scenarios/, each replayed alone by the runner and saved at the end: separation
// from the spacecraft with its crew, the turn to retrograde and the de-orbit burn on the retro-rockets, the
// entry shield first, the drogues and the main chute, the splash-down or the landing on legs and
// retro-rockets, and the save with the capsule at rest, its crew aboard and the spacecraft's clock carried on.
// And the drogue key of every example that has one, taken well inside the drogues' window.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "mission_log.h"

namespace {

using kestrin_test::eventTime;
using kestrin_test::linesWith;
using kestrin_test::numberAfter;

// The vessel's block of a saved scenario.
std::string blockOf(const std::string &saved, const std::string &name) {
    const std::size_t start = saved.find("\n" + name + ":");
    if (start == std::string::npos) return "";
    return saved.substr(start + 1, saved.find("\nEND\n", start) - start);
}

// The lines where the vessel starts a sound; the same sound asked for again in the next frames is one more
// line ("...: again in every frame ..."), not a second start.
std::vector<std::string> soundStarts(const std::string &out, const std::string &vessel, const std::string &slot) {
    const std::string start = "] sound " + vessel + " play slot " + slot;
    std::vector<std::string> found;
    for (const std::string &line : linesWith(out, start))
        if (line.ends_with(start)) found.push_back(line);
    return found;
}

struct Example {
    const char *file;
    const char *spacecraft;
    const char *capsule;
    const char *landedWith;  // the wave slot of the touchdown: the splash or the thump on land
    double slowerThan;       // m/s at touchdown
};

void PrintTo(const Example &e, std::ostream *os) { *os << e.file; }

class CapsuleExample : public ::testing::TestWithParam<Example> {};

TEST_P(CapsuleExample, FromSeparationToRestWithTheCrewAndTheClock) {
    const Example &e = GetParam();
    const std::string cap = e.capsule;
    const kestrin_test::MissionRun r(e.file);
    const std::string &out = r.output;
    ASSERT_EQ(r.status, 0) << out;

    // Separated on J, the capsule made and given the focus in the same frame.
    const std::vector<std::string> separation = linesWith(out, std::string("] input key J to ") + e.spacecraft);
    ASSERT_EQ(separation.size(), 1u) << out;
    const std::vector<std::string> made = linesWith(out, "] created " + cap + " (" + cap + ")");
    ASSERT_EQ(made.size(), 1u) << out;
    EXPECT_EQ(eventTime(made[0]), eventTime(separation[0]));
    EXPECT_EQ(linesWith(out, "] focus " + cap).size(), 1u) << out;

    // Turned retrograde, the retro-rockets armed, the burn takes the periapsis below the ground.
    EXPECT_EQ(linesWith(out, "] input key ] to " + cap).size(), 1u) << out;
    const std::vector<std::string> burnEnd = linesWith(out, "] input main 0 to " + cap);
    ASSERT_FALSE(burnEnd.empty()) << out;
    const std::vector<std::string> states = linesWith(out, "] state " + cap + ":");
    ASSERT_FALSE(states.empty()) << out;
    for (const std::string &s : states) {
        if (eventTime(s) <= eventTime(burnEnd[0])) continue;
        EXPECT_LT(numberAfter(s, "periapsis"), 0.0) << s;
        break;
    }

    // Shield first through the air: control surfaces at the entry interface, no load alarm, no break-up.
    EXPECT_EQ(linesWith(out, "] control surfaces " + cap + ": 2 at 8").size(), 1u) << out;
    EXPECT_TRUE(linesWith(out, "] sound " + cap + " play slot 10").empty()) << "below 112 kPa\n" << out;
    EXPECT_TRUE(linesWith(out, "] deleted " + cap).empty()) << out;

    // Drogues on P, the main chute by itself with the drogue canopies cut away.
    const std::vector<std::string> drogues = linesWith(out, "] input key P to " + cap);
    ASSERT_EQ(drogues.size(), 1u) << out;
    const std::vector<std::string> chute = soundStarts(out, cap, "23");
    ASSERT_EQ(chute.size(), 2u) << "the drogues, then the main chute\n" << out;
    EXPECT_EQ(eventTime(chute[0]), eventTime(drogues[0]));
    EXPECT_EQ(linesWith(out, "] created ch1 (kestrin_ch)").size(), 1u) << out;

    // Down under the chute, with the splash or the thump on land.
    const std::vector<std::string> touchdown = linesWith(out, "] touchdown " + cap + " at ");
    ASSERT_EQ(touchdown.size(), 1u) << out;
    EXPECT_TRUE(linesWith(out, "] contact " + cap + " (").empty()) << "its springs follow its mass\n" << out;
    const double speed = numberAfter(touchdown[0], "at");
    EXPECT_GT(speed, 2.0);
    EXPECT_LT(speed, e.slowerThan) << touchdown[0];
    EXPECT_EQ(soundStarts(out, cap, e.landedWith).size(), 1u) << out;
    EXPECT_TRUE(linesWith(out, "] misuse").empty()) << out;
    EXPECT_TRUE(std::regex_search(states.back(), std::regex("altitude -?0\\.0 km, "))) << states.back();
    EXPECT_EQ(states.back().find("airspeed"), std::string::npos) << "at rest on the turning ground";

    // Saved at rest with its crew aboard and the spacecraft's clock carried on: 5000 s at the start, and
    // the time from the separation to the touchdown.
    const std::string block = blockOf(r.saved, cap);
    EXPECT_NE(block.find("STATUS Landed Earth"), std::string::npos) << block;
    EXPECT_NE(block.find("COM_ABOARD 1"), std::string::npos) << block;
    EXPECT_NE(block.find("PIL_ABOARD 1"), std::string::npos) << block;
    const std::vector<std::string> clock = linesWith(block, "O2RTIME");
    ASSERT_EQ(clock.size(), 1u) << block;
    EXPECT_NEAR(numberAfter(clock[0], "O2RTIME"), 5000.0 + eventTime(touchdown[0]), 1.0) << block;
}

INSTANTIATE_TEST_SUITE_P(Examples, CapsuleExample,
                         ::testing::Values(Example{"sr-capsule-landing.scn", "Swift", "kestrinSRcap", "18", 10.0},
                                           Example{"lr-capsule-landing.scn", "Kestrin", "kestrinLRcap", "28", 6.0}),
                         [](const auto &info) { return std::string(info.param.capsule); });

// The drogue key of each example with one: taken (the drogue sound in that frame), and with a margin on both
// sides of the drogues' window, as the real host flies these descents seconds behind ours: at least 10 s after
// the vessel passed the drogues' 8 km ceiling, and still 3 km up, well above the main chute's 2 km.
class DrogueKey : public ::testing::TestWithParam<const char *> {};

TEST_P(DrogueKey, TakenWellInsideTheDroguesWindow) {
    const kestrin_test::MissionRun r(GetParam(), "--every 0.5");
    const std::string &out = r.output;
    ASSERT_EQ(r.status, 0) << out;
    const std::vector<std::string> keys = linesWith(out, "] input key P to ");
    ASSERT_EQ(keys.size(), 1u) << out;
    const std::string vessel = keys[0].substr(keys[0].find(" to ") + 4);
    const double keyTime = eventTime(keys[0]);
    EXPECT_EQ(soundStarts(out, vessel, "23").size(), 2u) << "the drogues, then the main chute\n" << out;
    EXPECT_EQ(eventTime(soundStarts(out, vessel, "23").front()), keyTime) << out;

    double lastAbove = -1, altitudeAtKey = -1;
    for (const std::string &s : linesWith(out, "] state " + vessel + ":")) {
        const double t = eventTime(s), altitude = numberAfter(s, "altitude");
        if (t > keyTime) break;
        if (altitude > 8.0) lastAbove = t;
        if (t == keyTime) altitudeAtKey = altitude;
    }
    ASSERT_GE(lastAbove, 0.0) << out;
    EXPECT_GE(keyTime - lastAbove, 10.0) << "passed 8 km at " << lastAbove << " s";
    EXPECT_GT(altitudeAtKey, 3.0) << keys[0];
}

INSTANTIATE_TEST_SUITE_P(Examples, DrogueKey,
                         ::testing::Values("sr-capsule-landing.scn", "lr-capsule-landing.scn", "sr-mission.scn",
                                           "lr-mission.scn", "rv-land.scn"),
                         [](const auto &info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
