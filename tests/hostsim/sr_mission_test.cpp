// The short-range mission example replayed alone: from the pad with its plumes, up on the launcher stand-in
// into orbit, the capsule's separation, de-orbit, entry and splash-down, with the crew and the mission clock
// carried through every hand-over; its save loads again, and a launch saved on the way goes on as the
// straight run does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "mission_log.h"
#include "scenario_text.h"

namespace {

using kestrin_test::linesWith;
using kestrin_test::MissionRun;
using kestrin_test::numberAfter;

constexpr double kMissionStart = -78;  // the spacecraft's clock at the scenario's time 0: the countdown

// The single value of the key in the vessel's block of a saved scenario ("" when not there once).
std::string valueOf(const std::string &scenario, const std::string &vessel, const std::string &key) {
    const std::vector<std::string> lines = kestrin_test::linesWithKey(kestrin_test::vesselBlock(scenario, vessel), key);
    return lines.size() == 1 ? lines[0].substr(key.size() + 1) : "";
}

std::vector<double> numbers(const std::string &text) {
    std::vector<double> v;
    std::istringstream in(text);
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// At the runner's step and at a tenth of it: the launcher's cut-off and the steep de-orbit burn bring the
// capsule down at nearly the same time either way, so the drogue key comes inside its window of height.
class SrMission : public ::testing::TestWithParam<const char *> {};

TEST_P(SrMission, EveryMilestoneInOrderWithTheCrewAndTheClock) {
    const MissionRun m("sr-mission.scn", std::string("--every 30 ") + GetParam());
    ASSERT_EQ(m.status, 0) << m.output;
    EXPECT_TRUE(linesWith(m.output, "] misuse").empty()) << m.output;
    EXPECT_TRUE(linesWith(m.output, "] ignored").empty()) << m.output;

    const kestrin_test::MilestoneLog log = kestrin_test::findMilestones(
        m.output, {
                      {"the spacecraft hung on the launcher at load", R"(^\[    0\.00\] attached Swift to Launcher$)"},
                      {"the plumes done on the pad", R"(\] deleted PlumeA$)"},
                      {"the climb above 100 km", R"(\] state Swift: altitude [1-9]\d\d\.\d km)"},
                      {"the release", R"(\] detached Swift from Launcher$)"},
                      {"the spacecraft in orbit", R"(\] state Swift: altitude [12]\d\d\.\d km, .*periapsis 1[5-9]\d\.\d km)"},
                      {"the capsule separated", R"(\] created kestrinSRcap \(kestrinSRcap\)$)"},
                      {"the capsule given the focus", R"(\] focus kestrinSRcap$)"},
                      {"the turn to retrograde", R"(\] input key \] to kestrinSRcap$)"},
                      {"the retro-rockets armed", R"(\] input key Ctrl\+R to kestrinSRcap$)"},
                      {"the de-orbit burn", R"(\] input main 1 to kestrinSRcap$)"},
                      {"the burn's end", R"(\] input main 0 to kestrinSRcap$)"},
                      {"the capsule on its way down", R"(\] state kestrinSRcap: .*periapsis -\d)"},
                      {"the entry interface", R"(\] control surfaces kestrinSRcap: 2 at 89\.\d km)"},
                      {"the drogues", R"(\] input key P to kestrinSRcap$)"},
                      {"the main chute, the drogues cut away", R"(\] created ch1 \(kestrin_ch\)$)"},
                      {"the splash", R"(\] sound kestrinSRcap play slot 18$)"},
                      {"the touchdown", R"(\] touchdown kestrinSRcap at \d\.\d m/s$)"},
                  });
    ASSERT_TRUE(log.complete()) << log.missing << "\n" << m.output;
    const double release = kestrin_test::eventTime(log.lines[3]);
    const double separation = kestrin_test::eventTime(log.lines[5]);
    const double touchdown = kestrin_test::eventTime(log.lines[16]);
    EXPECT_LT(numberAfter(log.lines[16], "at"), 10.0) << "under the main chute";
    EXPECT_TRUE(linesWith(m.output, "(kestrin_deb").empty()) << "no break-up\n" << m.output;
    // All three plumes go together, on the pad, about 105 s after they were made.
    for (const char *plume : {"PlumeA", "PlumeB", "PlumeC"}) {
        const std::vector<std::string> gone = linesWith(m.output, std::string("] deleted ") + plume);
        ASSERT_EQ(gone.size(), 1u) << plume << "\n" << m.output;
        EXPECT_NEAR(kestrin_test::eventTime(gone[0]), 105, 1) << gone[0];
    }

    // Released in orbit by the launcher's script alone: both apsides above 150 km, a low orbit.
    const std::vector<std::string> states = linesWith(m.output, "] state Swift:");
    std::string inOrbit;
    for (const std::string &s : states)
        if (kestrin_test::eventTime(s) > release) {
            inOrbit = s;
            break;
        }
    ASSERT_FALSE(inOrbit.empty()) << m.output;
    EXPECT_GT(numberAfter(inOrbit, "periapsis"), 150) << inOrbit;
    EXPECT_LT(numberAfter(inOrbit, "apoapsis"), 300) << inOrbit;
    EXPECT_EQ(numberAfter(inOrbit, "propellant"), 5350) << "its own engine never fired";

    // Each module class met, loaded once from its own module file; the launcher is the host's and the chutes
    // stay plain vessels made from their class files.
    const std::vector<std::string> loaded = linesWith(m.output, "] module loaded ");
    std::vector<std::string> classes;
    for (const std::string &l : loaded) classes.push_back(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(classes, (std::vector<std::string>{"plumeventa", "plumeventb", "plumeventc", "kestrinSR", "kestrinSRcap"}))
        << m.output;

    // The hand-over file: the clock at separation and the two aboard.
    const std::string handover = m.file("KestrinSRjett.cfg");
    char clock[64];
    std::snprintf(clock, sizeof clock, "O2TIME = %.4f\n", separation + kMissionStart);
    EXPECT_NE(handover.find(clock), std::string::npos) << handover;
    EXPECT_NE(handover.find("CMD_ABOARD_CAP = 1"), std::string::npos) << handover;
    EXPECT_NE(handover.find("PLT_ABOARD_CAP = 1"), std::string::npos) << handover;
    EXPECT_NE(handover.find("MS1_ABOARD_CAP = 0"), std::string::npos) << handover;

    // Saved at the end: the capsule with the crew and the clock that ran from the countdown (it stops on the
    // ground), the service module with its clock to the end and nobody aboard.
    const double end = kestrin_test::eventTime(linesWith(m.output, "] input end to ").at(0));
    EXPECT_NEAR(numbers(valueOf(m.saved, "kestrinSRcap", "O2RTIME")).at(0), touchdown + kMissionStart, 0.2) << m.saved;
    EXPECT_EQ(valueOf(m.saved, "kestrinSRcap", "COM_ABOARD"), "1") << m.saved;
    EXPECT_EQ(valueOf(m.saved, "kestrinSRcap", "PIL_ABOARD"), "1") << m.saved;
    EXPECT_EQ(valueOf(m.saved, "kestrinSRcap", "MS1_ABOARD"), "0") << m.saved;
    EXPECT_NEAR(numbers(valueOf(m.saved, "Swift", "O2RTIME")).at(0), end + kMissionStart, 0.2) << m.saved;
    EXPECT_EQ(valueOf(m.saved, "Swift", "COM_ABOARD"), "0") << m.saved;
    EXPECT_EQ(valueOf(m.saved, "Swift", "CONFIGURATION"), "1") << m.saved;

    // The save loads again: every vessel back, nothing refused or misused.
    const MissionRun::Result again = m.run("'" + m.path("saved.scn") + "' --until 10");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(linesWith(again.output, "] misuse").empty()) << again.output;
    EXPECT_TRUE(linesWith(again.output, "] ignored").empty()) << again.output;
    for (const char *made : {"created Swift (kestrinSR)", "created Launcher (LauncherStandIn)",
                             "created kestrinSRcap (kestrinSRcap)", "created ch4 (kestrin_ch)"})
        EXPECT_EQ(linesWith(again.output, made).size(), 1u) << made << "\n" << again.output;
}

INSTANTIATE_TEST_SUITE_P(Steps, SrMission, ::testing::Values("", "--step 0.01"));

// Saved on the pad or half-way up and run on from the save, the launch hangs the spacecraft on the launcher
// again at load (no line refused) and lets it go where the straight run does: exactly from the pad, within
// the rounding of the saved numbers from the climb.
TEST(SrLaunch, SavedOnTheWayGoesOnAsTheStraightRun) {
    const MissionRun m("sr-mission.scn", "--until 461");
    ASSERT_EQ(m.status, 0) << m.output;
    const std::vector<double> pos = numbers(valueOf(m.saved, "Swift", "RPOS"));
    const std::vector<double> vel = numbers(valueOf(m.saved, "Swift", "RVEL"));
    ASSERT_EQ(pos.size(), 3u) << m.saved;
    ASSERT_EQ(vel.size(), 3u) << m.saved;
    struct Case {
        double at;
        double metres, metresPerSecond;
    };
    for (const Case c : {Case{50, 0.001, 1e-5}, Case{300, 20, 0.2}}) {
        SCOPED_TRACE(c.at);
        const std::string half = "half-" + std::to_string(int(c.at)) + ".scn";
        const std::string on = "on-" + std::to_string(int(c.at)) + ".scn";
        ASSERT_EQ(m.run("'" + m.path("sr-mission.scn") + "' --until " + std::to_string(c.at) + " --save '" + m.path(half) + "'")
                      .status,
                  0);
        const MissionRun::Result r =
            m.run("'" + m.path(half) + "' --until " + std::to_string(461 - c.at) + " --save '" + m.path(on) + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(linesWith(r.output, "[    0.00] attached Swift to Launcher").size(), 1u) << r.output;
        EXPECT_TRUE(linesWith(r.output, "] ignored").empty()) << r.output;
        EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << r.output;
        ASSERT_EQ(linesWith(r.output, "] detached Swift from Launcher").size(), 1u) << r.output;
        const std::vector<double> p = numbers(valueOf(m.file(on), "Swift", "RPOS"));
        const std::vector<double> v = numbers(valueOf(m.file(on), "Swift", "RVEL"));
        ASSERT_EQ(p.size(), 3u);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_LT(std::hypot(p[0] - pos[0], p[1] - pos[1], p[2] - pos[2]), c.metres);
        EXPECT_LT(std::hypot(v[0] - vel[0], v[1] - vel[1], v[2] - vel[2]), c.metresPerSecond);
        std::printf("reloaded at %g s: at release %.3f m and %.4f m/s from the straight run\n", c.at,
                    std::hypot(p[0] - pos[0], p[1] - pos[1], p[2] - pos[2]),
                    std::hypot(v[0] - vel[0], v[1] - vel[1], v[2] - vel[2]));
    }
}

}  // namespace
