// The upper stage's scenario state in the host: the stack before the fairing jettison, after the cut-off and
// after the release saved, loaded and saved again; what loading re-applies (engine, configuration, crew
// figures, switches, lights, clocks); and its HUD lines.
#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using kestrin_test::linesWithKey;
using kestrin_test::StageTest;

class StageScenario : public StageTest {};

const std::vector<std::string> climbing = {
    "CONFIGURATION 0", "MECO_status 0", "SPACESUIT_COM 1", "SPACESUIT_PIL 1", "etonoff 0", "COM_ABOARD 1",
    "PIL_ABOARD 1", "MS1_ABOARD 0", "LAUNCHER_NAME Heavy_Lifter", "FUELRTIMER 120.0000", "O2RTIME 150.5000",
    "RCSIND1 3 0.7000", "BoilOffFuel 0.0000", "batterycharge 99.5000", "batterycharge_kes 98.2500",
    "OTHER_ADDON 7 seven"};
const std::vector<std::string> cutOff = {
    "CONFIGURATION 1", "MECO_status 1", "etonoff 1", "LAUNCHER_NAME Heavy_Lifter", "FUELRTIMER 700.0000",
    "O2RTIME 800.2500", "KR 1", "KRVC 1 1.0000", "MASTERALARM 3 0.3000", "BoilOffFuel 5.3510",
    "batterycharge 97.0000", "batterycharge_kes 91.5000", "EarthTrack 1 1.0000", "SunTrack 1 1.0000",
    "dockinglight 1 1.0000", "positionlight 1 1.0000", "VHF 2 0.5000", "SR_spa1 1 1.0000", "SR_spa2 1 1.0000",
    "SR_spb1 1 1.0000", "antenna 1 1.0000"};
const std::vector<std::string> released = {"CONFIGURATION 2", "MECO_status 1", "O2RTIME 4000.0000",
                                           "FUELRTIMER 3900.0000", "batterycharge 60.0000"};

TEST_F(StageScenario, SavedLoadedAndSavedAgainIsIdentical) {
    for (const std::vector<std::string> *lines : {&climbing, &cutOff, &released}) {
        startHost();
        load(*lines);
        const std::string first = host().scenarioText();
        startHost();
        loadScenario(first);
        EXPECT_EQ(host().scenarioText(), first) << first;
    }
}

// Before any frame the stack writes the clocks it read, and both batteries from their own keys.
TEST_F(StageScenario, LoadedValuesAreSavedBeforeTheFirstStep) {
    OBJHANDLE h = load(climbing);
    EXPECT_DOUBLE_EQ(stage(h).state().stageBatteryCharge, 99.5);
    EXPECT_DOUBLE_EQ(stage(h).spacecraftPower().batteryCharge, 98.25);
    EXPECT_STREQ(stage(h).launcherNameText(), "Heavy_Lifter");
    const std::vector<std::string> block = saved();
    EXPECT_EQ(linesWithKey(block, "O2RTIME"), (std::vector<std::string>{"O2RTIME 150.5000"}));
    EXPECT_EQ(linesWithKey(block, "FUELRTIMER"), (std::vector<std::string>{"FUELRTIMER 120.0000"}));
    EXPECT_EQ(linesWithKey(block, "batterycharge"), (std::vector<std::string>{"batterycharge 99.5000"}));
    EXPECT_EQ(linesWithKey(block, "batterycharge_kes"), (std::vector<std::string>{"batterycharge_kes 98.2500"}));
    EXPECT_EQ(linesWithKey(block, "MS1_ABOARD"), (std::vector<std::string>{"MS1_ABOARD 0"}));
}

// A stack loaded before the cut-off stays dark until the ignition rule lights it (here at once free, no
// launcher holding it); one cut off stays dark.
TEST_F(StageScenario, EngineIsLitByTheIgnitionRuleNotByLoading) {
    struct Case {
        const char *meco;
        double afterLoad, afterThreeSeconds;
    };
    const Case cases[] = {{"MECO_status 1", 0.0, 0.0}, {"MECO_status 0", 0.0, 1.0}, {"", 0.0, 1.0}};
    for (const Case &c : cases) {
        startHost();
        OBJHANDLE h = load({c.meco, "O2RTIME 300.0000", "FUELRTIMER 300.0000", "PRPLEVEL 0:1"});
        host().overrideQuery(h, hostsim::Query::PeDist, 6.4e6);  // short of orbit: no cut-off
        EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), c.afterLoad) << c.meco;
        host().runUntil(3.0, 0.1);
        EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), c.afterThreeSeconds) << c.meco;
    }
}

// The stage keeps a launcher's name of up to 255 characters, as long as the host's vessel names go: it
// mirrors that launcher's thrust and saves the name whole. A longer word keeps its first 255 characters.
TEST_F(StageScenario, LauncherNameOfUpTo255CharactersIsReadUsedAndSaved) {
    const std::string longest(255, 'L');
    const std::string launcher = longest +
                                 ":LauncherStandIn\n  STATUS Orbiting Earth\n  RPOS 6671000 0 -500\n"
                                 "  RVEL 0 7730 0\n  PRPLEVEL 0:1\n  THRUST 0:0.8\nEND\n";
    struct Case {
        std::string word, kept;
    };
    const Case cases[] = {
        {std::string(200, 'L'), std::string(200, 'L')}, {longest, longest}, {longest + "XYZ", longest}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word.size());
        startHost();
        std::string text = scenarioWith({"O2RTIME -10.0000", "PRPLEVEL 0:1", "LAUNCHER_NAME " + c.word});
        text.insert(text.find("END_SHIPS"), launcher);
        loadScenario(text);
        OBJHANDLE h = host().vesselByName("ZUK7");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(std::string(stage(h).launcherNameText()), c.kept);
        EXPECT_EQ(linesWithKey(saved(), "LAUNCHER_NAME"), std::vector<std::string>{"LAUNCHER_NAME " + c.kept});
        // The launcher sets its level in its first frame; the stage copies it in the next.
        host().runUntil(0.2, 0.1);
        EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_HOVER), c.kept == longest ? 0.8 : 0.0);
    }
}

TEST_F(StageScenario, ConfigurationGivesMassAndMeshes) {
    struct Case {
        const char *line;
        double emptyMass;
        std::vector<UINT> meshes;
    };
    const Case cases[] = {
        {"CONFIGURATION 0", 51620.0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"CONFIGURATION 1", 50020.0, {0, 1, 4, 5, 6, 7, 8, 9, 10}},
        {"CONFIGURATION 2", 11820.0, {0}},
    };
    for (const Case &c : cases) {
        startHost();
        OBJHANDLE h = load({c.line});
        EXPECT_DOUBLE_EQ(record(h).emptyMass, c.emptyMass) << c.line;
        EXPECT_EQ(meshesPresent(h), c.meshes) << c.line;
    }
}

// What a switch's command or end would have done is done for a switch loaded open: the arrays track the Sun,
// the docking spot light and its beacon are lit.
TEST_F(StageScenario, LoadedSwitchesActAsTheirCommandsWould) {
    OBJHANDLE h = load(cutOff);
    const upperstage::kestrin &s = stage(h);
    EXPECT_EQ(s.spacecraftPower().sunTrackOn, 1);
    ASSERT_NE(s.lights().dockingSpot(), nullptr);
    EXPECT_TRUE(s.lights().dockingSpot()->IsActive());
    EXPECT_TRUE(s.lights().dockingBeaconSpec().active);
    EXPECT_EQ(s.deviceStates().masterAlarm.status, 3);
    EXPECT_DOUBLE_EQ(host().animationState(h, s.deviceStates().masterAlarm.animation), 0.3);
    EXPECT_EQ(s.deviceStates().earthTrackSwitch.status, 1);
    EXPECT_DOUBLE_EQ(host().animationState(h, s.deviceStates().earthTrackSwitch.animation), 1.0);
    EXPECT_EQ(s.state().earthTrackOn, 1);

    startHost();
    OBJHANDLE plain = load(climbing);
    EXPECT_EQ(stage(plain).spacecraftPower().sunTrackOn, 0);
    EXPECT_FALSE(stage(plain).lights().dockingSpot()->IsActive());
    EXPECT_FALSE(stage(plain).lights().dockingBeaconSpec().active);
}

// Suited figures replace the cabin figures of their seats; absent members have none.
TEST_F(StageScenario, CrewFiguresFollowTheLoadedFlags) {
    OBJHANDLE h = load(climbing);
    const auto meshName = [&](UINT i) { return hasMesh(h, i) ? host().meshName(record(h).meshes[i]->mesh) : ""; };
    EXPECT_EQ(meshName(4), "kestrin/cmd");
    EXPECT_EQ(meshName(5), "kestrin/plt");
    EXPECT_EQ(meshName(6), "") << "specialist 1 is not aboard";
    EXPECT_EQ(meshName(7), "kestrin/astronaut_int");
}

struct HudCase {
    const char *name;
    std::vector<std::string> lines;
    std::vector<hostsim::HudText> expected;
};

TEST_F(StageScenario, HudLinesStandAtTheirPlaces) {
    const COLORREF green = RGB(0, 255, 0), amber = RGB(239, 219, 0), red = RGB(255, 0, 0);
    const HudCase cases[] = {
        {"countdown",
         {"O2RTIME -30.0000", "batterycharge 4.0000", "batterycharge_kes 7.5000"},
         {{47, 545, amber, "KLR  BATTERY CHARGE 7.5 %"},
          {47, 500, red, "ZUK7 BATTERY CHARGE 4.0 %"},
          {153, 428, amber, "COUNTDOWN SEQUENCE ACTIVE"}}},
        {"climb",
         {"O2RTIME 100.0000", "batterycharge 100.0000", "batterycharge_kes 55.0000"},
         {{47, 545, green, "KLR  BATTERY CHARGE 55.0 %"},
          {47, 500, green, "ZUK7 BATTERY CHARGE 100.0 %"},
          {153, 375, amber, "LAUNCH SEQUENCE ACTIVE"}}},
        {"released",
         {"CONFIGURATION 2", "O2RTIME 4000.0000", "batterycharge 50.0000"},
         {{47, 500, green, "ZUK7 BATTERY CHARGE 50.0 %"}}},
    };
    for (const HudCase &c : cases) {
        startHost();
        load(c.lines);
        host().setHud(true, 1, 800, 600);
        host().step(0.01);
        std::vector<hostsim::HudText> drawn;
        for (const hostsim::HudText &t : host().hud())
            if (t.text.find("BATTERY") != std::string::npos || t.text.find("SEQUENCE") != std::string::npos)
                drawn.push_back(t);
        ASSERT_EQ(drawn.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, c.expected[i].text) << c.name;
            EXPECT_EQ(drawn[i].x, c.expected[i].x) << c.name << ": " << drawn[i].text;
            EXPECT_EQ(drawn[i].y, c.expected[i].y) << c.name << ": " << drawn[i].text;
            EXPECT_EQ(drawn[i].colour, c.expected[i].colour) << c.name << ": " << drawn[i].text;
        }
    }
}

// A value out of its key's range is refused like one that does not parse: the stack loads, flies a frame and
// saves exactly as without the line, whether it stands on the pad or was released.
TEST_F(StageScenario, ValuesOutOfTheirKeysRangeAreRefused) {
    const std::vector<std::string> bases[] = {
        {"MECO_status 1", "O2RTIME 800.0000", "FUELRTIMER 700.0000"},
        {"CONFIGURATION 2", "MECO_status 1", "O2RTIME 4000.0000", "FUELRTIMER 3900.0000"},
    };
    const char *const refused[] = {
        "CONFIGURATION -1",     "CONFIGURATION 3",     "MECO_status -1",          "MECO_status 2",
        "SPACESUIT_COM 2",      "SPACESUIT_MS4 -1",    "etonoff -1",              "etonoff 2",
        "COM_ABOARD -1",        "MS4_ABOARD 2",        "FUELRTIMER 1e308",        "FUELRTIMER -2e9",
        "O2RTIME 1e308",        "BoilOffFuel -1",      "BoilOffFuel 1e308",       "batterycharge 100.5",
        "batterycharge -1",     "batterycharge_kes 1e9", "batterycharge_kes -1",
    };
    for (const std::vector<std::string> &base : bases) {
        startHost();
        load(base);
        host().runUntil(0.1, 0.1);
        const std::vector<std::string> without = saved();
        for (const char *line : refused) {
            SCOPED_TRACE(line);
            startHost();
            std::vector<std::string> lines = base;
            lines.push_back(line);
            load(lines);
            host().runUntil(0.1, 0.1);
            EXPECT_EQ(saved(), without);
        }
    }
}

// Values at the ends of their ranges are taken.
TEST_F(StageScenario, ValuesAtTheEndsOfTheirRangesAreTaken) {
    OBJHANDLE h = load({"CONFIGURATION 2", "MECO_status 1", "etonoff 1", "FUELRTIMER -1e9", "O2RTIME 1e9",
                        "BoilOffFuel 86430", "batterycharge 0", "batterycharge_kes 100"});
    const upperstage::kestrin &s = stage(h);
    EXPECT_EQ(s.state().configuration, 2);
    EXPECT_EQ(s.state().mecoStatus, 1);
    EXPECT_EQ(s.state().earthTrackOn, 1);
    EXPECT_DOUBLE_EQ(s.state().fuelTimer, -1e9);
    EXPECT_DOUBLE_EQ(s.state().boilOffRate, 86430.0);
    EXPECT_DOUBLE_EQ(s.state().stageBatteryCharge, 0.0);
    EXPECT_DOUBLE_EQ(s.spacecraftPower().batteryCharge, 100.0);
    EXPECT_EQ(linesWithKey(saved(), "O2RTIME"), (std::vector<std::string>{"O2RTIME 1000000000.0000"}));
}

}  // namespace
