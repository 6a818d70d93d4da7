// The stack flown as the ascent example flies it, from the pad on the launcher stand-in to the cut-off in
// orbit and the release of the long-range spacecraft: the whole scenario saved, loaded and saved again at
// three points of that flight (burning before the fairing jettison, cut off, released), the flight going on in the
// reloaded host each time; the released spacecraft's crew, clock, battery and panels in its saved block;
// the stage no longer stepping the spacecraft's battery; and the example replayed alone by the runner.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "example_folder.h"
#include "stage_fixture.h"

namespace {

using kestrin_test::linesWithKey;
using kestrin_test::StageTest;
using kestrin_test::vesselBlock;

std::string sourceFile(const std::string &name) {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/scenarios/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after the key in the block's line; NaN when the line is not there.
double valueOf(const std::vector<std::string> &block, const std::string &key) {
    const std::vector<std::string> lines = linesWithKey(block, key);
    return lines.size() == 1 ? std::stod(lines[0].substr(key.size())) : NAN;
}

class StageAscent : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The example's crew places (four of six), not the fixture's.
        writeFile("KestrinLR.cfg", sourceFile("KestrinLR.cfg"));
        hostsim::crew::installCrewAddon(host());
        loadScenario(sourceFile("zuk7-ascent.scn"));
    }

    OBJHANDLE stack() { return host().vesselByName("ZUK7"); }
    double met() { return stage(stack()).missionClock().missionElapsedTime; }
    double propellant() { return stage(stack()).GetPropellantMass(stage(stack()).tank()); }

    // Frames of the runner's length until the stage's mission clock reaches the time, or the test's bound.
    void flyUntil(double missionTime) {
        for (int frames = 0; met() < missionTime && frames < 20000; ++frames) host().step(0.1);
    }
    template <class Done>
    void flyUntil(Done done, double latestMissionTime) {
        while (!done() && met() < latestMissionTime) host().step(0.1);
    }

    // The whole scenario saved, loaded into a new host and saved again with no frame between: identical,
    // both batteries restored from their lines. The flight goes on in the new host.
    void expectRoundTrip(const char *when) {
        const std::string first = host().scenarioText();
        const std::vector<std::string> block = vesselBlock(first, "ZUK7");
        startHost();
        hostsim::crew::installCrewAddon(host());
        loadScenario(first);
        EXPECT_EQ(host().scenarioText(), first) << when;
        ASSERT_NE(stack(), nullptr) << when;
        EXPECT_NEAR(stage(stack()).state().stageBatteryCharge, valueOf(block, "batterycharge"), 1e-9) << when;
        EXPECT_NEAR(stage(stack()).spacecraftPower().batteryCharge, valueOf(block, "batterycharge_kes"), 1e-9)
            << when;
    }
};

TEST_F(StageAscent, FromThePadToOrbitAndTheReleaseWithRoundTripsOnTheWay) {
    flyUntil(150.0);
    EXPECT_NE(stage(stack()).state().attachedParent, nullptr) << "climbing on the launcher";
    flyUntil(200.0);
    EXPECT_EQ(stage(stack()).state().attachedParent, nullptr) << "the launcher let go at 166 s";
    EXPECT_LT(propellant(), upperstage::tankCapacity - 1000.0) << "lit 1 to 3 s later";
    expectRoundTrip("burning, fairings on");
    const double burning = propellant();
    flyUntil(219.0);
    EXPECT_LT(propellant(), burning - 1000.0) << "burning on after the reload";
    EXPECT_EQ(stage(stack()).state().configuration, upperstage::STACK_FULL);
    flyUntil(222.0);
    EXPECT_EQ(stage(stack()).state().configuration, upperstage::STACK_NO_FAIRINGS);
    EXPECT_NE(host().vesselByName("ZUK7_f1"), nullptr);
    EXPECT_NE(host().vesselByName("ZUK7_f2"), nullptr);

    flyUntil([&] { return stage(stack()).state().mecoStatus == 1; }, 700.0);
    ASSERT_EQ(stage(stack()).state().mecoStatus, 1) << "no cut-off by 700 s";
    EXPECT_LT(met(), 620.0);
    const double left = propellant();
    EXPECT_GT(left, 500.0) << "cut off before the tank ran dry";
    const hostsim::Host::Orbit cutOff = host().orbit(stack());
    EXPECT_GT(cutOff.periapsis, 128.9e3) << "6,500 km from the Earth's centre";
    host().step(0.1);
    EXPECT_EQ(stage(stack()).GetThrusterLevel(stage(stack()).engine()), 0.0) << "the engine stays off";
    expectRoundTrip("cut off in orbit");

    // The crew opens the panels, switches sun tracking on once they are out, and releases the spacecraft.
    host().pressKey(OAPI_KEY_S);
    flyUntil(met() + 40.0);
    host().loadVC(stack(), 0);
    host().clickArea(stack(), 1291, PANEL_MOUSE_LBDOWN);
    flyUntil(met() + 10.0);
    const std::vector<std::string> stackBlock = vesselBlock(host().scenarioText(), "ZUK7");
    host().pressKey(OAPI_KEY_J);
    const OBJHANDLE craft = host().vesselByName("kestrinLR");
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(host().focus(), craft);
    EXPECT_EQ(stage(stack()).state().configuration, upperstage::STACK_RELEASED);

    // Before its first frame the spacecraft shows what the stage handed over, and the crew of the example's
    // configuration.
    const std::vector<std::string> released = vesselBlock(host().scenarioText(), "kestrinLR");
    EXPECT_EQ(linesWithKey(released, "O2RTIME"), linesWithKey(stackBlock, "O2RTIME"));
    EXPECT_NEAR(valueOf(released, "batterycharge"), valueOf(stackBlock, "batterycharge_kes"), 1e-9);
    EXPECT_LT(valueOf(released, "batterycharge"), 100.0) << "drained on the way up";
    EXPECT_EQ(linesWithKey(released, "stonoff"), (std::vector<std::string>{"stonoff 1"}));
    for (const char *key : {"SR_spa1", "SR_spa6", "SR_spb1", "SR_spb6", "antenna"})
        EXPECT_EQ(linesWithKey(released, key), (std::vector<std::string>{std::string(key) + " 1 1.0000"})) << key;
    EXPECT_EQ(linesWithKey(released, "UMMUCREW"),
              (std::vector<std::string>{"UMMUCREW Com-Commander-41-65-74", "UMMUCREW Com-Pilot-27-67-55",
                                        "UMMUCREW Com-MS1-15-70-45", "UMMUCREW Com-MS2-15-70-45"}));
    EXPECT_EQ(linesWithKey(released, "MS3_ABOARD"), (std::vector<std::string>{"MS3_ABOARD 0"}));

    expectRoundTrip("released");

    // The spacecraft flies on with its own clock and battery; the stage keeps the battery it had.
    const double kept = stage(stack()).spacecraftPower().batteryCharge;
    const double releasedAt = met();
    host().runUntil(host().simTime() + 300.0, 0.1);
    EXPECT_DOUBLE_EQ(stage(stack()).spacecraftPower().batteryCharge, kept);
    const std::vector<std::string> later = vesselBlock(host().scenarioText(), "kestrinLR");
    EXPECT_NEAR(valueOf(later, "O2RTIME"), releasedAt + 300.0, 0.2);
    EXPECT_NE(valueOf(later, "batterycharge"), valueOf(released, "batterycharge")) << "its own battery steps";
    EXPECT_GT(host().orbit(host().vesselByName("kestrinLR")).periapsis, 120e3);
}

// The example at every step the runner allows, its stage's tank half filled: each window of the ascent acts
// once a frame reaches or passes it. The tank is refilled in the first 3.5 s after the load, the engine lit
// 1 to 3 s after the launcher lets go (166 s of mission time) or in the first frame past that, the crew
// aboard suited during the burn, the fairings thrown off at 220 s or in the first frame past it, and J
// releases the spacecraft at 700 s. Up to 2 s steps the stage cuts its engine off in orbit; at longer steps
// the launcher and the attitude hold fly a different ascent.
TEST_F(StageAscent, WindowsActAtEveryStep) {
    std::string scenario = sourceFile("zuk7-ascent.scn");
    const std::string full = "PRPLEVEL 0:1.000000\n  O2RTIME";
    ASSERT_NE(scenario.find(full), std::string::npos);
    scenario.replace(scenario.find(full), full.size(), "PRPLEVEL 0:0.500000\n  O2RTIME");
    constexpr double letGo = 166.0, jettison = 220.0;
    for (double step : {0.01, 0.1, 1.0, 2.0, 3.0, 5.0, 10.0}) {
        SCOPED_TRACE("step " + std::to_string(step));
        startHost();
        hostsim::crew::installCrewAddon(host());
        loadScenario(scenario);
        ASSERT_NE(stack(), nullptr);
        ASSERT_DOUBLE_EQ(propellant(), upperstage::tankCapacity / 2);

        double beforeLetGo = NAN, litAt = NAN, jettisonedAt = NAN;
        while (met() < 700.0) {
            host().step(step);
            if (met() <= letGo) beforeLetGo = propellant();
            if (std::isnan(litAt) && stage(stack()).GetThrusterLevel(stage(stack()).engine()) == 1.0) litAt = met();
            if (std::isnan(jettisonedAt) && stage(stack()).state().configuration == upperstage::STACK_NO_FAIRINGS)
                jettisonedAt = met();
        }
        EXPECT_DOUBLE_EQ(beforeLetGo, upperstage::tankCapacity);
        EXPECT_GT(litAt, letGo + 0.99);
        EXPECT_LE(litAt, letGo + 3.0 + 2 * step);
        EXPECT_GT(jettisonedAt, jettison);
        EXPECT_LE(jettisonedAt, jettison + std::max(step, 2.0));
        EXPECT_NE(host().vesselByName("ZUK7_f1"), nullptr);
        EXPECT_NE(host().vesselByName("ZUK7_f2"), nullptr);
        const upperstage::StageState &s = stage(stack()).state();
        for (int seat = 0; seat < core::crewSeatCount; ++seat)
            EXPECT_EQ(s.crewSuited[seat], s.crewAboard[seat]) << "seat " << seat;
        EXPECT_EQ(s.crewSuited[core::SEAT_COMMANDER], 1);
        if (step <= 2.0) {
            EXPECT_EQ(s.mecoStatus, 1);
            EXPECT_GT(host().orbit(stack()).periapsis, 120e3);
        }

        host().pressKey(OAPI_KEY_J);
        EXPECT_NE(host().vesselByName("kestrinLR"), nullptr);
        EXPECT_EQ(stage(stack()).state().configuration, upperstage::STACK_RELEASED);
    }
}

}  // namespace

namespace {

// The example replayed alone by the runner, in a copy of the example folder of its own: its milestones in
// the order they come, the propellant burning from the launcher's letting go to the cut-off, and the
// released spacecraft in orbit at the end.
TEST(StageAscentExample, ReplaysItsMilestonesInOrder) {
    const kestrin_test::ExampleFolder folder;
    const std::string command =
        std::string("'") + KESTRIN_RUNNER + "' run '" + folder.path("zuk7-ascent.scn") + "' --every 10 2>&1";
    std::string output;
    FILE *p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(p), 0) << output;
    EXPECT_EQ(output.find("] misuse"), std::string::npos) << output;

    const char *milestones[] = {
        "[    0.00] attached ZUK7 to Launcher",
        "COUNTDOWN SEQUENCE ACTIVE",
        "LAUNCH SEQUENCE ACTIVE",
        "[  176.00] detached ZUK7 from Launcher",
        "] engine ZUK7: main lit at ",
        "[  230.00] created ZUK7_f1 (ZUK7_f1)",
        "[  230.00] created ZUK7_f2 (ZUK7_f2)",
        "] engine ZUK7: main out at ",
        "[  630.00] input key S to ZUK7",
        "[  680.00] input click 1291 left to ZUK7",
        "[  700.00] input key J to ZUK7",
        "[  700.00] created kestrinLR (kestrinLR)",
        "[  700.00] focus kestrinLR",
        "[ 1000.00] state kestrinLR: ",
    };
    size_t at = 0;
    for (const char *line : milestones) {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << output;
        at = found;
    }

    // The stage's propellant: full on the launcher, burning once let go, unchanged from the cut-off on.
    std::map<int, double> propellant;
    std::istringstream in(output);
    const std::regex state(R"(^\[ *(\d+)\.00\] state ZUK7: .*propellant (\d+\.\d) kg)");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, state)) propellant[std::stoi(m[1])] = std::stod(m[2]);
    ASSERT_TRUE(propellant.count(170) && propellant.count(190) && propellant.count(620) && propellant.count(690))
        << output;
    EXPECT_DOUBLE_EQ(propellant[170], upperstage::tankCapacity);
    EXPECT_LT(propellant[190], propellant[170] - 1000.0);
    EXPECT_GT(propellant[620], 500.0);
    EXPECT_DOUBLE_EQ(propellant[690], propellant[620]);

    const size_t last = output.rfind("] state kestrinLR: ");
    ASSERT_NE(last, std::string::npos);
    const std::string end = output.substr(last, output.find('\n', last) - last);
    ASSERT_TRUE(std::regex_search(end, m, std::regex(R"(apoapsis (\d+\.\d) km, periapsis (\d+\.\d) km)"))) << end;
    EXPECT_GT(std::stod(m[2]), 129.0) << end;
}

}  // namespace
