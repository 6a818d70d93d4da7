// Scenario state of the re-entry vehicle in the host: a vehicle in mid-descent saved, loaded and saved
// again; what the reader re-applies (meshes, lights, navigation modes, clocks, oxygen); the lines the
// vehicle takes and writes once, and the bounded launcher name.
#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "reentry_fixture.h"

namespace {

using core::ReentryVessel;
using kestrin_test::linesWithKey;
using kestrin_test::vesselBlock;

class ReentryScenario : public kestrin_test::ReentryTest {
protected:
    void SetUp() override {
        ReentryTest::SetUp();
        hostsim::crew::installCrewAddon(host());
    }
    // A host of its own for the next load: the module is loaded afresh.
    void restartHost() {
        startHost();
        hostsim::crew::installCrewAddon(host());
    }
    OBJHANDLE load(const std::vector<std::string> &lines) {
        loadScenario(scenarioWith(lines));
        OBJHANDLE h = host().vesselByName("RV");
        EXPECT_NE(h, nullptr);
        return h;
    }
    std::vector<std::string> saved(const std::string &name = "RV") { return vesselBlock(host().scenarioText(), name); }
    std::string meshAt(OBJHANDLE h, UINT index) {
        return hasMesh(h, index) ? host().meshName(record(h).meshes[index]->mesh) : "";
    }
};

// Under the drogues and the main chute with the legs coming out, the shield burned, the clocks and the
// oxygen period running, two of the crew aboard, kill rotation on, the docking light on, and lines of the
// host and of another add-on.
const std::vector<std::string> midDescent = {
    "UMMUCREW Com-Mission_Lead-41-60-80", "UMMUCREW Pil-Second_Seat-35-70-72", "PRPLEVEL 0:0.750000",
    "EXTPWRSRC_MODE 0", "EXTOXYSRC_MODE 0", "INTERNAL_POWER 1", "INTERNAL_OXYGEN 1", "DROGUECHUTES_STATUS 1",
    "HSSTATUS 3", "COM_ABOARD 1", "PIL_ABOARD 1", "BATTERYCHARGE 87.5000", "O2TIME_VAR 100.0000",
    "LAUNCHER_NAME Heavy_Lifter", "OXY_VAR 0.5000", "O2RTIME 1234.5000", "OP_RTIME 321.2500", "KR 1",
    "KRVC 1 1.0000", "PORTPAR 1 1.0000", "RETRO 1 1.0000", "PAR 3 0.6000", "DROGUECHUTES 1 1.0000",
    "SGONFPAR 3 0.2500", "ZAMPA1 3 0.4000", "ZAMPA2 3 0.4000", "ZAMPA3 3 0.4000", "ZAMPA4 3 0.4000",
    "MASTERALARM 1 1.0000", "dockinglight 1 1.0000", "extO2 2 0.7000", "OTHER_ADDON 7 seven"};

TEST_F(ReentryScenario, MidDescentSavedLoadedAndSavedAgainIsIdentical) {
    writeFile("KestrinRV.cfg", "EXTPWRSRC_MODE = 1\nEXTOXYSRC_MODE = 1\n");
    OBJHANDLE h = load(midDescent);
    const std::string first = host().scenarioText();

    restartHost();
    loadScenario(first);
    h = host().vesselByName("RV");
    EXPECT_EQ(host().scenarioText(), first);

    // Each line once; the source modes those of the configuration, the clocks those loaded.
    const std::vector<std::string> block = vesselBlock(first, "RV");
    EXPECT_EQ(linesWithKey(block, "EXTPWRSRC_MODE"), std::vector<std::string>{"EXTPWRSRC_MODE 1"});
    EXPECT_EQ(linesWithKey(block, "EXTOXYSRC_MODE"), std::vector<std::string>{"EXTOXYSRC_MODE 1"});
    EXPECT_EQ(linesWithKey(block, "O2RTIME"), std::vector<std::string>{"O2RTIME 1234.5000"});
    EXPECT_EQ(linesWithKey(block, "OP_RTIME"), std::vector<std::string>{"OP_RTIME 321.2500"});
    EXPECT_EQ(linesWithKey(block, "O2TIME_VAR"), std::vector<std::string>{"O2TIME_VAR 100.0000"});
    EXPECT_EQ(linesWithKey(block, "OTHER_ADDON"), std::vector<std::string>{"OTHER_ADDON 7 seven"});
    for (const char *device : {"PAR 3 0.6000", "ZAMPA4 3 0.4000", "SGONFPAR 3 0.2500", "extO2 2 0.7000"})
        EXPECT_NE(std::find(block.begin(), block.end(), device), block.end()) << device;

    // The loaded vehicle: burned shield with the legs out, no drogue canopies, the crew and their seats,
    // kill rotation, the docking light, the devices shown where they stand.
    const ReentryVessel &rv = vehicle(h);
    EXPECT_EQ(meshAt(h, 8), "kestrin/burnedshield_leg");
    for (UINT canopy = 9; canopy <= 12; ++canopy) EXPECT_FALSE(hasMesh(h, canopy)) << canopy;
    EXPECT_EQ(rv.crew().GetCrewCount(), 2);
    EXPECT_EQ(record(h).navmodes, (std::set<int>{NAVMODE_KILLROT}));
    EXPECT_TRUE(rv.lights().dockingSpot()->IsActive());
    EXPECT_DOUBLE_EQ(host().animationState(h, rv.deviceStates().leg3.animation), 0.4);
    EXPECT_DOUBLE_EQ(host().animationState(h, rv.deviceStates().extOxygenSwitch.animation), 0.7);
    EXPECT_DOUBLE_EQ(rv.missionClock().missionElapsedTime, 1234.5);
    EXPECT_DOUBLE_EQ(rv.rescueTimer().value, 321.25);
}

// A vehicle at a place the host does not fly (the Earth's centre) is kept as read: its module runs no step
// and takes no key, so its clocks stand, it makes no vessel (no chutes flown inside the Earth), and its block
// is saved as it stood.
TEST_F(ReentryScenario, VehicleTheHostDoesNotFlyRunsNothingAndIsSavedAsRead) {
    std::vector<std::string> kept;
    host().setEventSink([&kept](const hostsim::Event &e) {
        if (e.kind == "kept") kept.push_back(e.text);
    });
    std::string text = scenarioWith(midDescent);
    text.replace(text.find("RPOS 6671000 0 0"), 16, "RPOS 0 0 0");
    loadScenario(text);
    const OBJHANDLE h = host().vesselByName("RV");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(kept.size(), 1u);
    host().pressKey(OAPI_KEY_P);
    host().pressKey(OAPI_KEY_R, {OAPI_KEY_LCONTROL, OAPI_KEY_LSHIFT});
    host().runUntil(30, 0.1);
    EXPECT_EQ(host().vessels().size(), 1u);
    EXPECT_DOUBLE_EQ(vehicle(h).missionClock().missionElapsedTime, 1234.5);
    const std::vector<std::string> block = saved();
    const std::vector<std::string> read = vesselBlock(text, "RV");
    EXPECT_EQ(block, read);
}

// One scenario's lines and what the loaded vehicle must show.
struct LoadCase {
    const char *name;
    std::vector<std::string> lines;
    void (*check)(const ReentryVessel &, const hostsim::Vessel &, const std::vector<std::string> &saved);
};

void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

bool savedHas(const std::vector<std::string> &saved, const std::string &line) {
    return std::find(saved.begin(), saved.end(), line) != saved.end();
}

const LoadCase loadCases[] = {
    {"BurnedShieldAsMeshEightSeenFromOutsideThoughNumbersFollow",
     {"HSSTATUS 2", "OXY_VAR 1", "O2RTIME 5", "DROGUECHUTES 1 1.0"},
     [](const ReentryVessel &, const hostsim::Vessel &v, const std::vector<std::string> &) {
         ASSERT_GT(v.meshes.size(), 8u);
         ASSERT_TRUE(v.meshes[8].has_value());
         EXPECT_EQ(v.meshes[8]->visibility, MESHVIS_EXTERNAL);
         EXPECT_DOUBLE_EQ(v.meshes[8]->offset.z, -2.699);
         for (UINT canopy = 9; canopy <= 12; ++canopy) EXPECT_TRUE(v.meshes[canopy].has_value()) << canopy;
     }},
    {"FreshShieldAndOtherValuesInsertNothing", {"HSSTATUS 1"},
     [](const ReentryVessel &, const hostsim::Vessel &v, const std::vector<std::string> &) {
         EXPECT_TRUE(v.meshes.size() <= 8 || !v.meshes[8] || v.meshes[8]->mesh == nullptr);
     }},
    {"JettisonedDroguesLeaveTheirDeviceLineAlone", {"DROGUECHUTES_STATUS 1", "DROGUECHUTES 3 0.25", "GALLSWITCH 1 1.0"},
     [](const ReentryVessel &rv, const hostsim::Vessel &v, const std::vector<std::string> &) {
         for (UINT canopy = 9; canopy <= 12; ++canopy)
             EXPECT_TRUE(canopy >= v.meshes.size() || !v.meshes[canopy]) << canopy;
         EXPECT_EQ(rv.deviceStates().drogueChutes.status, core::SWITCH_OPENING);
         EXPECT_DOUBLE_EQ(rv.deviceStates().drogueChutes.position, 0.25);
         EXPECT_EQ(rv.deviceStates().gallSwitch.status, core::SWITCH_OPEN);
         EXPECT_EQ(rv.deviceStates().flotationBags.status, core::SWITCH_CLOSED);
     }},
    {"CrewFlagsOffLeaveNoFiguresButTheRoster",
     {"UMMUCREW Com-A-40-60-80", "COM_ABOARD 0", "PIL_ABOARD 0", "MS1_ABOARD 0"},
     [](const ReentryVessel &rv, const hostsim::Vessel &v, const std::vector<std::string> &saved) {
         for (UINT seat = 0; seat < core::crewSeatCount; ++seat)
             EXPECT_TRUE(seat >= v.meshes.size() || !v.meshes[seat]) << seat;
         EXPECT_EQ(rv.crew().GetCrewCount(), 1);
         EXPECT_EQ(linesWithKey(saved, "UMMUCREW").size(), 1u);
     }},
    {"OnlyTheFiguresOfTheCrewAboardStay",
     {"COM_ABOARD 1", "PIL_ABOARD 0", "MS1_ABOARD 1", "MS2_ABOARD 1", "MS3_ABOARD 0", "MS4_ABOARD 1"},
     [](const ReentryVessel &, const hostsim::Vessel &v, const std::vector<std::string> &) {
         const bool aboard[core::crewSeatCount] = {true, false, true, true, false, true};
         for (UINT seat = 0; seat < core::crewSeatCount; ++seat) {
             const bool figure = seat < v.meshes.size() && v.meshes[seat] && v.meshes[seat]->mesh != nullptr;
             EXPECT_EQ(figure, aboard[seat]) << seat;
         }
     }},
    {"DockingLightLitWhenItsSwitchRestsOpen", {"dockinglight 1 1.0"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &) {
         EXPECT_TRUE(rv.lights().dockingSpot()->IsActive());
         EXPECT_FALSE(rv.lights().dockingBeaconSpec().active);
     }},
    {"DockingLightDarkWhileItsSwitchMoves", {"dockinglight 3 0.5"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &) {
         EXPECT_FALSE(rv.lights().dockingSpot()->IsActive());
     }},
    {"MasterAlarmLampRestored", {"MASTERALARM 1 1.0"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &) {
         EXPECT_EQ(rv.deviceStates().masterAlarm.status, core::SWITCH_OPEN);
         EXPECT_DOUBLE_EQ(rv.deviceStates().masterAlarm.position, 1.0);
     }},
    {"ClocksWrittenAsLoadedBeforeAnyFrame", {"O2RTIME 4321.5", "OP_RTIME 250.25"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &saved) {
         EXPECT_DOUBLE_EQ(rv.missionClock().missionElapsedTime, 4321.5);
         EXPECT_DOUBLE_EQ(rv.rescueTimer().value, 250.25);
         EXPECT_TRUE(savedHas(saved, "O2RTIME 4321.5000"));
         EXPECT_TRUE(savedHas(saved, "OP_RTIME 250.2500"));
     }},
    {"InternalOxygenCountsTheCrewOnTheRescueTimer",
     {"UMMUCREW Com-A-40-60-80", "UMMUCREW Pil-B-40-60-80", "INTERNAL_OXYGEN 1", "O2TIME_VAR 600", "OXY_VAR 0.5",
      "OP_RTIME 4200", "O2RTIME 90000"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &saved) {
         EXPECT_NEAR(rv.oxygenSupply().remaining, 15.0 - 0.5 - 2 * 3600 * 1.04166e-05, 1e-12);
         EXPECT_TRUE(savedHas(saved, "O2TIME_VAR 600.0000"));
     }},
    {"ExternalOxygenStartsAPeriodAtTheLoadedTimer",
     {"INTERNAL_OXYGEN 0", "O2TIME_VAR 600", "OXY_VAR 2", "OP_RTIME 4200"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &saved) {
         EXPECT_DOUBLE_EQ(rv.oxygenSupply().remaining, 13.0);
         EXPECT_DOUBLE_EQ(rv.oxygenSupply().startTime, 4200.0);
         EXPECT_TRUE(savedHas(saved, "O2TIME_VAR 4200.0000"));
     }},
    {"LauncherNameKeptToItsBound", {"LAUNCHER_NAME " + std::string(300, 'L'), "BATTERYCHARGE 42.5"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &saved) {
         EXPECT_TRUE(savedHas(saved, "LAUNCHER_NAME " + std::string(127, 'L')));
         EXPECT_DOUBLE_EQ(rv.moduleState().batteryCharge, 42.5);
     }},
    {"MalformedValuesStoreNothingAndStayTheVehicles", {"BATTERYCHARGE x", "INTERNAL_POWER", "ZAMPA1 7 0.5"},
     [](const ReentryVessel &rv, const hostsim::Vessel &, const std::vector<std::string> &saved) {
         EXPECT_DOUBLE_EQ(rv.moduleState().batteryCharge, 100.0);
         EXPECT_EQ(rv.moduleState().internalPower, 1);
         EXPECT_EQ(rv.deviceStates().leg1.status, core::SWITCH_CLOSED);
         EXPECT_FALSE(savedHas(saved, "BATTERYCHARGE x"));
         EXPECT_FALSE(savedHas(saved, "ZAMPA1 7 0.5"));
     }},
};

class ReentryLoad : public ReentryScenario, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ReentryLoad, ShowsWhatTheLinesSay) {
    OBJHANDLE h = load(GetParam().lines);
    GetParam().check(vehicle(h), record(h), saved());
}

INSTANTIATE_TEST_SUITE_P(Lines, ReentryLoad, ::testing::ValuesIn(loadCases),
                         [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

// Each vehicle switches on its own loaded modes only, whatever the vehicle loaded before it read.
TEST_F(ReentryScenario, NavigationModesOfOneVehicleOnly) {
    loadScenario(scenarioWith({"KR 1", "ONM 1", "HL 2", "END", "RV2:kestrinRV", "STATUS Orbiting Earth",
                               "RPOS 0 6671000 0", "RVEL -7730 0 0"}));
    // Switched on in mode order; the host keeps one attitude mode, the last.
    EXPECT_EQ(record(host().vesselByName("RV")).navmodes, (std::set<int>{NAVMODE_ANTINORMAL}));
    EXPECT_TRUE(record(host().vesselByName("RV2")).navmodes.empty());
    const std::vector<std::string> second = saved("RV2");
    EXPECT_TRUE(savedHas(second, "KR 0"));
    EXPECT_TRUE(savedHas(second, "ONM 0"));
}

}  // namespace
