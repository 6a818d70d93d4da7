// The re-entry examples in scenarios/, each replayed alone by the runner: their milestones in the events it
// prints (entry interface, alarms, drogues, main chute, touchdown with its speed) and the end at rest.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "example_folder.h"

namespace {

// The runner's output of a whole example file, replayed in a copy of the example folder of its own.
std::string replay(const std::string &file) {
    const kestrin_test::ExampleFolder folder;
    const std::string command = std::string("'") + KESTRIN_RUNNER + "' run '" + folder.path(file) + "' 2>&1";
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(p), 0) << out;
    return out;
}

std::vector<std::string> linesWith(const std::string &output, const std::string &needle) {
    std::vector<std::string> found;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find(needle) != std::string::npos) found.push_back(line);
        start = end + 1;
    }
    return found;
}

double timeOf(const std::string &line) { return std::stod(line.substr(1, 8)); }

// The speed of the one touchdown of the vessel.
double touchdownSpeed(const std::string &output, const std::string &vessel) {
    const std::vector<std::string> t = linesWith(output, "] touchdown " + vessel + " at ");
    EXPECT_EQ(t.size(), 1u) << output;
    std::smatch m;
    if (t.empty() || !std::regex_search(t[0], m, std::regex(R"(at (\d+\.\d) m/s$)"))) return -1;
    return std::stod(m[1]);
}

// The host's report that the vessel's touchdown dampers would throw it off the ground at the examples' step.
std::vector<std::string> contactReports(const std::string &output, const std::string &vessel) {
    return linesWith(output, "] contact " + vessel + " (");
}

void expectAtRestAtTheEnd(const std::string &output, const std::string &vessel) {
    const std::vector<std::string> states = linesWith(output, "] state ");
    ASSERT_FALSE(states.empty()) << output;
    // On the ground and turning with it: no air data, which a vessel moving through the air has.
    EXPECT_TRUE(std::regex_search(states.back(), std::regex("state " + vessel + ": altitude -?0\\.0 km, ")))
        << states.back();
    EXPECT_EQ(states.back().find("airspeed"), std::string::npos) << states.back();
    EXPECT_TRUE(linesWith(output, "] misuse").empty()) << output;
}

// Entry interface, drogues on the crew's key, the main chute with the canopies cut away, the splash under
// the chute and the water loop, then afloat at rest.
TEST(ReentryScenarios, SplashDown) {
    const std::string out = replay("rv-splashdown.scn");
    EXPECT_EQ(linesWith(out, "] control surfaces RV: 2 at 8").size(), 1u) << out;
    const std::vector<std::string> drogues = linesWith(out, "] input key P to RV");
    ASSERT_EQ(drogues.size(), 1u) << out;
    const std::vector<std::string> chuteSounds = linesWith(out, "] sound RV play slot 23");
    ASSERT_EQ(chuteSounds.size(), 2u) << "the drogues, then the main chute\n" << out;
    EXPECT_EQ(timeOf(chuteSounds[0]), timeOf(drogues[0]));
    for (const char *chute : {"ch1", "ch2", "ch3", "ch4"}) {
        const std::vector<std::string> made = linesWith(out, std::string("] created ") + chute + " (kestrin_ch)");
        ASSERT_EQ(made.size(), 1u) << out;
        EXPECT_EQ(timeOf(made[0]), timeOf(chuteSounds[1])) << chute;
    }
    const double speed = touchdownSpeed(out, "RV");
    EXPECT_GT(speed, 5.0);
    EXPECT_LT(speed, 10.0) << "under the main chute";
    // The cut-away canopies, light cloth of large drag, drift down slowly.
    // Cloth of 20 kg on the default springs and dampers: thrown off in the real host, told once here.
    for (const char *chute : {"ch1", "ch2", "ch3", "ch4"}) {
        EXPECT_LT(touchdownSpeed(out, chute), 10.0) << chute;
        const std::vector<std::string> told = contactReports(out, chute);
        ASSERT_EQ(told.size(), 1u) << chute << "\n" << out;
        EXPECT_NE(told[0].find("(20 kg)"), std::string::npos) << told[0];
        EXPECT_NE(told[0].find(" at a 0.1 s step"), std::string::npos) << told[0];
    }
    EXPECT_TRUE(contactReports(out, "RV").empty()) << "its springs follow its mass\n" << out;
    EXPECT_EQ(linesWith(out, "] sound RV play slot 18").size(), 1u) << "the splash\n" << out;
    EXPECT_FALSE(linesWith(out, "] sound RV play slot 19").empty()) << "afloat\n" << out;
    expectAtRestAtTheEnd(out, "RV");
}

// The 112 and 125 kPa alarms, then five pieces of debris and the vehicle deleted in one step; nothing of it
// after, but the runner's count of the alarms it played until then. The pieces end at rest.
TEST(ReentryScenarios, BreakUp) {
    const std::string out = replay("rv-breakup.scn");
    EXPECT_EQ(linesWith(out, "] control surfaces RV: 2 at 8").size(), 1u) << out;
    const std::vector<std::string> alarm112 = linesWith(out, "] sound RV play slot 10");
    const std::vector<std::string> alarm125 = linesWith(out, "] sound RV play slot 21");
    const std::vector<std::string> deleted = linesWith(out, "] deleted RV");
    ASSERT_FALSE(alarm112.empty()) << out;
    ASSERT_FALSE(alarm125.empty()) << out;
    ASSERT_EQ(deleted.size(), 1u) << out;
    EXPECT_LT(timeOf(alarm112[0]), timeOf(alarm125[0]));
    EXPECT_LT(timeOf(alarm125[0]), timeOf(deleted[0]));
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        const std::vector<std::string> made = linesWith(out, "] created RV_deb" + n + " (kestrin_deb" + n + ")");
        ASSERT_EQ(made.size(), 1u) << out;
        EXPECT_EQ(timeOf(made[0]), timeOf(deleted[0]));
        EXPECT_LT(out.find(made[0]), out.find(deleted[0])) << "the pieces first";
    }
    for (const std::string &line : linesWith(out, " RV ")) {
        if (timeOf(line) <= timeOf(deleted[0])) continue;
        EXPECT_NE(line.find(": again in every frame"), std::string::npos) << "after the break-up: " << line;
    }
    // Tumbling pieces of a few hundred kilograms, slowed by the air to tens of metres a second.
    for (int i = 1; i <= 5; ++i) {
        const double pieceSpeed = touchdownSpeed(out, "RV_deb" + std::to_string(i));
        EXPECT_GT(pieceSpeed, 20.0) << i;
        EXPECT_LT(pieceSpeed, 80.0) << i;
        EXPECT_EQ(contactReports(out, "RV_deb" + std::to_string(i)).size(), 1u) << i << "\n" << out;
    }
    // The focus goes to the piece nearest the vehicle once both have moved in the frame of the break-up.
    const std::vector<std::string> focus = linesWith(out, "] focus ");
    ASSERT_EQ(focus.size(), 1u) << out;
    EXPECT_NE(focus[0].find("] focus RV_deb2"), std::string::npos) << focus[0];
    expectAtRestAtTheEnd(out, "RV_deb2");
}

// Flown from the entry, set for land: turned retrograde by the host's navigation mode on the crew's key
// above 30 km, drogues, main chute, legs and retro-rockets on the crew's keys, the retro engine fired in the
// last metres, the thump, a touchdown slower than under the chute alone, then at rest on the legs.
TEST(ReentryScenarios, LandWithLegsAndRetroRockets) {
    const std::string out = replay("rv-land.scn");
    EXPECT_EQ(linesWith(out, "] control surfaces RV: 2 at 8").size(), 1u) << out;
    EXPECT_EQ(linesWith(out, "] input key ] to RV").size(), 1u) << out;
    EXPECT_EQ(linesWith(out, "] input key P to RV").size(), 1u) << out;
    EXPECT_EQ(linesWith(out, "] created ch1 (kestrin_ch)").size(), 1u) << out;
    EXPECT_EQ(linesWith(out, "] input key Ctrl+Shift+R to RV").size(), 1u) << out;
    EXPECT_EQ(linesWith(out, "] sound RV play slot 20").size(), 1u) << "the legs\n" << out;
    EXPECT_EQ(linesWith(out, "] input main 1 to RV").size(), 1u) << out;
    const std::vector<std::string> thump = linesWith(out, "] sound RV play slot 28");
    ASSERT_EQ(thump.size(), 1u) << out;
    EXPECT_TRUE(contactReports(out, "RV").empty()) << out;
    const double speed = touchdownSpeed(out, "RV");
    EXPECT_GT(speed, 0.0);
    // Upright under the chute, heat shield down, the retro engine pushes straight up.
    EXPECT_LT(speed, 6.0) << "slowed by the retro-rockets below the chute's 8.5 m/s";
    EXPECT_TRUE(linesWith(out, "] sound RV play slot 29").empty()) << "armed: no warning\n" << out;
    expectAtRestAtTheEnd(out, "RV");
    const std::vector<std::string> states = linesWith(out, "] state RV:");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(states.back(), m, std::regex(R"(propellant (\d+\.\d) kg)"))) << states.back();
    // Of the main tank of 850 kg, a few kilograms for the turn and tens for the retro burn.
    EXPECT_LT(std::stod(m[1]), 830.0) << "the retro engine burned from the main tank";
}

}  // namespace
