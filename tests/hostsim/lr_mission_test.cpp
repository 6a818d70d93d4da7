// The long-range mission example, from the pad to a splash-down, replayed alone by the runner: its milestones
// in order, the crew and the mission clock carried from the stage to the spacecraft and on to the capsule on
// the ground, the scenario saved at the end read again, and every vessel class it meets loaded from its own
// module file or made a plain vessel of the host.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mission_log.h"
#include "scenario_text.h"

namespace {

using kestrin_test::eventTime;
using kestrin_test::findMilestones;
using kestrin_test::Milestone;
using kestrin_test::numberAfter;
using kestrin_test::vesselBlock;

constexpr const char *missionFile = "lr-mission.scn";

// The mission flown once in a copy of the example folder, with a state line every minute, and what it saved.
struct Mission : kestrin_test::MissionRun {
    Mission() : MissionRun(missionFile, "--every 60") {}
};

std::vector<std::string> linesMatching(const std::string &text, const std::string &pattern) {
    const std::regex re(pattern);
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, re)) found.push_back(line);
    return found;
}

std::string valueOf(const std::vector<std::string> &block, const std::string &key) {
    for (const std::string &line : block)
        if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

TEST(LongRangeMission, MilestonesComeInOrder) {
    const Mission m;
    ASSERT_EQ(m.status, 0) << m.output;
    EXPECT_TRUE(linesMatching(m.output, R"(\] misuse)").empty()) << m.output;

    const std::vector<Milestone> milestones = {
        {"the plumes on the pad", R"(\] created PadA \(plumeventa\)$)"},
        {"the stack on the launcher", R"(\] attached ZUK7 to Launcher$)"},
        {"countdown", R"(\] hud ZUK7: .*COUNTDOWN SEQUENCE ACTIVE$)"},
        {"launch", R"(\] hud ZUK7: .*LAUNCH SEQUENCE ACTIVE$)"},
        {"the plumes gone", R"(\] deleted PadC$)"},
        {"the launcher lets go", R"(\] detached ZUK7 from Launcher$)"},
        {"ignition", R"(\] engine ZUK7: main lit at )"},
        {"fairing jettison", R"(\] created ZUK7_f1 \(ZUK7_f1\)$)"},
        {"the second half", R"(\] created ZUK7_f2 \(ZUK7_f2\)$)"},
        {"cut-off", R"(\] engine ZUK7: main out at .*periapsis )"},
        {"the arrays opened on the stage", R"(\] input key S to ZUK7$)"},
        {"release on J", R"(\] input key J to ZUK7$)"},
        {"the spacecraft made", R"(\] created kestrinLR \(kestrinLR\)$)"},
        {"the focus on the spacecraft", R"(\] focus kestrinLR$)"},
        {"the cabin vented", R"(\] input key Shift\+O to kestrinLR$)"},
        {"the cabin hatch opened", R"(\] input click 104 left to kestrinLR$)"},
        {"the commander outside", R"(\] created UMmu_Com-Commander \(UMmu\)$)"},
        {"the commander's HUD notice", R"(\] hud kestrinLR: Commander is outside)"},
        {"back through the airlock", R"(\] deleted UMmu_Com-Commander$)"},
        {"the entry's HUD notice", R"(\] hud kestrinLR: Com "Commander" aged 41 entered into our ship)"},
        {"the hatch closed", R"(\] input click 104 left to kestrinLR$)"},
        {"the cabin pressurised again", R"(\] input key Shift\+U to kestrinLR$)"},
        {"turned prograde", R"(\] input key \[ to kestrinLR$)"},
        {"the hold let go", R"(\] input key \[ to kestrinLR$)"},
        {"separation armed", R"(\] input key Shift\+J to kestrinLR$)"},
        {"separation", R"(\] input key J to kestrinLR$)"},
        {"the capsule made", R"(\] created kestrinLRcap \(kestrinLRcap\)$)"},
        {"the focus on the capsule", R"(\] focus kestrinLRcap$)"},
        {"retrograde", R"(\] input key \] to kestrinLRcap$)"},
        {"retro-rockets armed", R"(\] input key Ctrl\+R to kestrinLRcap$)"},
        {"de-orbit burn", R"(\] input main 1 to kestrinLRcap$)"},
        {"burn ended", R"(\] input main 0 to kestrinLRcap$)"},
        {"on the way down", R"(\] state kestrinLRcap: )"},
        {"entry interface", R"(\] control surfaces kestrinLRcap: 2 at 8\d\.\d km)"},
        {"drogues", R"(\] input key P to kestrinLRcap$)"},
        {"the drogues out", R"(\] sound kestrinLRcap play slot 23$)"},
        {"the main chute, the drogues cut away", R"(\] created ch1 \(kestrin_ch\)$)"},
        {"the splash", R"(\] sound kestrinLRcap play slot 18$)"},
        {"touchdown", R"(\] touchdown kestrinLRcap at )"},
        {"afloat", R"(\] sound kestrinLRcap play slot 19$)"},
        {"the retrograde hold let go", R"(\] input key \] to kestrinLRcap$)"},
    };
    const kestrin_test::MilestoneLog log = findMilestones(m.output, milestones);
    ASSERT_TRUE(log.complete()) << log.missing << "\n" << m.output;
    const auto at = [&](const char *what) {
        for (size_t i = 0; i < milestones.size(); ++i)
            if (milestones[i].what == what) return log.lines[i];
        return std::string();
    };

    // The plumes burn out and go 105 s after the start, the three at once; the fairing halves leave together.
    for (const char *plume : {"PadA", "PadB", "PadC"}) {
        const std::vector<std::string> gone = linesMatching(m.output, std::string(R"(\] deleted )") + plume + "$");
        ASSERT_EQ(gone.size(), 1u) << plume << "\n" << m.output;
        EXPECT_NEAR(eventTime(gone[0]), 105.0, 0.15) << gone[0];
    }
    EXPECT_EQ(eventTime(at("the second half")), eventTime(at("fairing jettison")));
    // Lit after the launcher let go, cut off in orbit: both apsides above 6,500 km from the Earth's centre.
    EXPECT_GT(eventTime(at("ignition")), eventTime(at("the launcher lets go")));
    EXPECT_GT(numberAfter(at("cut-off"), "periapsis"), 6500.0 - 6371.0) << at("cut-off");

    // The release and the separation each make their vessel and hand it the focus in the same frame.
    EXPECT_EQ(eventTime(at("the spacecraft made")), eventTime(at("release on J")));
    EXPECT_EQ(eventTime(at("the focus on the spacecraft")), eventTime(at("release on J")));
    EXPECT_EQ(eventTime(at("the capsule made")), eventTime(at("separation")));
    EXPECT_EQ(eventTime(at("the focus on the capsule")), eventTime(at("separation")));
    EXPECT_EQ(eventTime(at("the drogues out")), eventTime(at("drogues")));

    // In orbit from the release to the de-orbit burn: every state line of the spacecraft, and the capsule's
    // before its burn, above the air.
    const double burn = eventTime(at("de-orbit burn"));
    const std::vector<std::string> orbit = linesMatching(m.output, R"(\] state kestrinLR(cap)?: )");
    ASSERT_FALSE(orbit.empty()) << m.output;
    for (const std::string &s : orbit) {
        if (eventTime(s) > burn) break;
        EXPECT_GT(numberAfter(s, "periapsis"), 120.0) << s;
    }

    // The burn took the periapsis deep into the air.
    EXPECT_LT(numberAfter(at("on the way down"), "periapsis"), 50.0) << at("on the way down");

    // Down in the water at a splash's speed, and once.
    EXPECT_LT(numberAfter(at("touchdown"), "at"), 10.0) << at("touchdown");
    EXPECT_EQ(linesMatching(m.output, R"(\] touchdown kestrinLRcap at )").size(), 1u) << m.output;
    EXPECT_TRUE(linesMatching(m.output, R"(\] deleted kestrinLRcap$)").empty()) << "no break-up";
    EXPECT_TRUE(linesMatching(m.output, R"(\] sound kestrinLRcap play slot 10$)").empty()) << "below 112 kPa";
}

// The stage's clock goes to the spacecraft with the release and on to the capsule with the separation, the
// arrays go with the release; the crew of the spacecraft's configuration file rides the capsule down. On the water the capsule's clock stands
// at its time of touchdown.
TEST(LongRangeMission, CrewAndClockReachTheGround) {
    const Mission m;
    ASSERT_EQ(m.status, 0) << m.output;
    const std::string scenario = m.file(missionFile);
    const std::vector<std::string> stageAtStart = vesselBlock(scenario, "ZUK7");
    const double metAtStart = std::stod(valueOf(stageAtStart, "O2RTIME"));
    const std::vector<std::string> touchdown = linesMatching(m.output, R"(\] touchdown kestrinLRcap at )");
    ASSERT_EQ(touchdown.size(), 1u) << m.output;

    // The spacecraft's clock at the separation, in the hand-over file it wrote for the capsule.
    const std::vector<std::string> separation = linesMatching(m.output, R"(\] input key J to kestrinLR$)");
    ASSERT_EQ(separation.size(), 1u) << m.output;
    const std::string handover = m.file("KestrinLRjett.cfg");
    std::smatch o2;
    ASSERT_TRUE(std::regex_search(handover, o2, std::regex(R"((^|\n)O2TIME = (\d+\.\d+))"))) << handover;
    EXPECT_NEAR(std::stod(o2[2]), metAtStart + eventTime(separation[0]), 0.15) << handover;

    const std::vector<std::string> capsule = vesselBlock(m.saved, "kestrinLRcap");
    ASSERT_FALSE(capsule.empty()) << m.saved;
    EXPECT_EQ(valueOf(capsule, "STATUS"), "Landed Earth");
    EXPECT_NEAR(std::stod(valueOf(capsule, "O2RTIME")), metAtStart + eventTime(touchdown[0]), 0.15);
    const std::map<std::string, std::string> aboard = {{"COM_ABOARD", "1"}, {"PIL_ABOARD", "1"},
                                                       {"MS1_ABOARD", "1"}, {"MS2_ABOARD", "1"},
                                                       {"MS3_ABOARD", "0"}, {"MS4_ABOARD", "0"}};
    for (const auto &[key, value] : aboard) EXPECT_EQ(valueOf(capsule, key), value) << key;

    // The stage bare, the service module left in orbit without its crew.
    EXPECT_EQ(valueOf(vesselBlock(m.saved, "ZUK7"), "CONFIGURATION"), "2");
    const std::vector<std::string> serviceModule = vesselBlock(m.saved, "kestrinLR");
    EXPECT_EQ(valueOf(serviceModule, "STATUS"), "Orbiting Earth");
    EXPECT_EQ(valueOf(serviceModule, "COM_ABOARD"), "0");
    // The arrays that the stage opened stayed open on the spacecraft.
    for (const char *segment : {"SR_spa1", "SR_spb6"}) EXPECT_EQ(valueOf(serviceModule, segment), "1 1.0000") << segment;
}

TEST(LongRangeMission, SavedEndLoadsAgain) {
    const Mission m;
    ASSERT_EQ(m.status, 0) << m.output;
    ASSERT_FALSE(m.saved.empty());
    const kestrin_test::MissionRun::Result r =
        m.run("'" + m.path("saved.scn") + "' --until 10 --save '" + m.path("again.scn") + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(linesMatching(r.output, R"(\] (misuse|kept|ignored) )").empty()) << r.output;
    // Every vessel of the end is there again, the capsule still on the water.
    const std::string resaved = m.file("again.scn");
    for (const std::string &line : linesMatching(m.saved, R"(^[^ ].*:)"))
        EXPECT_NE(resaved.find("\n" + line + "\n"), std::string::npos) << line << "\n" << resaved;
    EXPECT_EQ(valueOf(vesselBlock(resaved, "kestrinLRcap"), "STATUS"), "Landed Earth");
}

// Each class of ours that the mission meets is loaded from its own module file before its first vessel; the
// chutes and the second fairing half are plain vessels of the host.
TEST(LongRangeMission, EachClassFromItsOwnModuleFile) {
    const Mission m;
    ASSERT_EQ(m.status, 0) << m.output;
    std::map<std::string, double> firstMade;
    for (const std::string &line : linesMatching(m.output, R"(\] created .* \([^ ]+\)$)")) {
        const std::string cls = line.substr(line.rfind('(') + 1, line.size() - line.rfind('(') - 2);
        firstMade.emplace(cls, eventTime(line));
    }
    std::map<std::string, double> loaded;
    for (const std::string &line : linesMatching(m.output, R"(\] module loaded )"))
        loaded.emplace(line.substr(line.find("module loaded ") + 14), eventTime(line));

    const std::set<std::string> modules = {"ZUK7",       "ZUK7_f1",    "plumeventa", "plumeventb",
                                           "plumeventc", "kestrinLR",  "kestrinLRcap"};
    // Plain vessels made up from their class files, and the host's own stand-ins for the launcher and the crew
    // add-on's EVA vessel.
    const std::set<std::string> plain = {"ZUK7_f2", "kestrin_ch", "LauncherStandIn", "UMmu"};
    std::set<std::string> met;
    for (const auto &[cls, time] : firstMade) met.insert(cls);
    std::set<std::string> expected = modules;
    expected.insert(plain.begin(), plain.end());
    EXPECT_EQ(met, expected) << m.output;
    for (const std::string &cls : modules) {
        ASSERT_EQ(loaded.count(cls), 1u) << cls << "\n" << m.output;
        EXPECT_LE(loaded[cls], firstMade[cls]) << cls;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(KESTRIN_MODULE_DIR) + "/" + cls + ".so")) << cls;
    }
    for (const std::string &cls : plain) EXPECT_EQ(loaded.count(cls), 0u) << cls;
    EXPECT_EQ(loaded.size(), modules.size()) << m.output;

    // As the real host: the plumes' modules go at the end of the frame in which their vessels deleted
    // themselves; every other class keeps a vessel to the end.
    const std::vector<std::string> padsGone = linesMatching(m.output, R"(\] deleted Pad[ABC]$)");
    ASSERT_EQ(padsGone.size(), 3u) << m.output;
    std::map<std::string, double> unloaded;
    for (const std::string &line : linesMatching(m.output, R"(\] module unloaded )"))
        unloaded.emplace(line.substr(line.find("module unloaded ") + 16), eventTime(line));
    EXPECT_EQ(unloaded.size(), 3u) << m.output;
    for (const char *plume : {"plumeventa", "plumeventb", "plumeventc"}) {
        ASSERT_EQ(unloaded.count(plume), 1u) << plume << "\n" << m.output;
        EXPECT_GT(unloaded[plume], eventTime(padsGone.back())) << plume;
        EXPECT_LT(unloaded[plume], eventTime(padsGone.back()) + 0.15) << plume;
    }
}

}  // namespace
