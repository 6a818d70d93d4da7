// Scenario state of the long-range spacecraft in the host: a spacecraft in an interesting state saved,
// loaded and saved again; the loaded lines and what the reader re-applies; the order and formats of the
// saved entries; the host's own lines never taken for the module's; malformed and over-long lines; the
// runner's saved scenario run again.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "core/crewed/crewed_scenario_keys.h"
#include "long_range_fixture.h"
#include "scenario_text.h"

namespace {

using core::CrewedDevices;
using core::CrewedVessel;
using kestrin_test::keyOf;
using kestrin_test::orbitingVesselScenario;
using kestrin_test::vesselBlock;

// The host's own vessel keys; everything else in a spacecraft's block is the module's.
const char *const hostKeys[] = {"STATUS",  "RPOS",    "RVEL",    "AROT",     "VROT", "POS",  "HEADING", "RCSMODE",
                                "AFCMODE", "PRPLEVEL", "THLEVEL", "DOCKINFO", "ATTACHED", "NAVFREQ", "XPDR"};

// The key must equal a host key in full; a word that only begins like one, such as "POSX" beside
// "POS", counts as the module's.
bool isHostLine(const std::string &line) {
    for (const char *key : hostKeys)
        if (keyOf(line) == key) return true;
    return false;
}

// Filters by exclusion and keeps the order. A line of another add-on that the host hands back
// therefore passes too, so comparing two results also checks that "OTHER_ADDON 7 seven" survives,
// while position, velocity and attitude are left out.
std::vector<std::string> moduleLines(const std::vector<std::string> &block) {
    std::vector<std::string> out;
    for (const std::string &line : block)
        if (!isHostLine(line)) out.push_back(line);
    return out;
}

class LongRangeScenario : public kestrin_test::LongRangeTest {
protected:
    // The base set-up has to come first because the crew add-on is installed into the host it
    // provides. The add-on must be in place before a scenario with UMMUCREW lines is loaded.
    void SetUp() override {
        LongRangeTest::SetUp();
        hostsim::crew::installCrewAddon(host());
    }
    // A host of its own for the next load: the module is loaded afresh, with its module-wide state.
    void restartHost() {
        // Take the scenario text and any values to compare out of the old host before calling
        // this, and look the vessel handles up again after the next load.
        startHost();
        hostsim::crew::installCrewAddon(host());
    }
    // The lines go into the block of one orbiting vessel named "K1", the name that saved() looks
    // for. A failed lookup is recorded without stopping the test, so the caller still gets the
    // null handle.
    OBJHANDLE load(const std::vector<std::string> &lines) {
        loadScenario(orbitingVesselScenario("K1", "kestrinLR", lines));
        OBJHANDLE h = host().vesselByName("K1");
        EXPECT_NE(h, nullptr);
        return h;
    }
    // Writes the scenario anew on each call, so the result shows the state at that moment and two
    // calls with frames between them can differ.
    std::vector<std::string> saved() { return vesselBlock(host().scenarioText(), "K1"); }
    // The duration counts from the present simulation time, so successive calls add up; the frames
    // are 0.1 s long.
    void runFor(double seconds) { host().runUntil(host().simTime() + seconds, 0.1); }

    std::string meshAt(OBJHANDLE h, UINT index) {
        // An index past the end, an empty slot and a slot without a mesh all give "", so a test
        // can expect "no mesh here" without knowing how far the host has grown the list.
        const auto &meshes = record(h).meshes;
        if (index >= meshes.size() || !meshes[index] || meshes[index]->mesh == nullptr) return "";
        return host().meshName(meshes[index]->mesh);
    }
};

// Devices moving at odd positions, boost and inversion selected, the commander outside, a member not
// aboard, external power and oxygen, clock, lever and launcher name, the crew roster and a line of
// another add-on.
const std::vector<std::string> interestingState = {
    "UMMUCREW Com-Mission_Lead-41-60-80", "UMMUCREW Pil-Second_Seat-35-70-72", "UMMUCREW Ms1-Guest-30-50-66",
    "PRPLEVEL 0:0.750000", "stonoff 1", "EXTPWRSRC_MODE 1", "EXTOXYSRC_MODE 1", "ASTRONAUT_INT 1", "COM 1",
    "SPACESUIT_COM 1", "SPACESUIT_PIL 1", "MS4_ABOARD 0", "INTERNAL_POWER 0", "INTERNAL_OXYGEN 0",
    "O2TIME_VAR 1500", "batterycharge 63.25", "LAUNCHER_NAME Heavy_Lifter", "OXY_VAR 12.5", "O2RTIME 2000",
    "FUELRTIMER 3.5", "KR 1", "CAPPPRESS 1 1.0000", "KRVC 3 0.2500", "PRESSBUTSTATE 1", "DOCKINGHATCH 2 0.8123",
    "antenna 3 0.3000", "MASTERALARM 1 1.0000", "RCSboost_invert 1 1.0000", "RCSboost_75 1 1.0000",
    "extpow 1 1.0000", "extO2 1 1.0000", "dockinglight 1 1.0000", "positionlight 1 1.0000", "GALLSWITCH 1 0.6000",
    "SR_spa1 3 0.4321", "SR_spb6 2 0.9000", "OTHER_ADDON 7 seven"};

TEST_F(LongRangeScenario, InterestingStateSavedLoadedAndSavedAgainIsIdenticalAndRunsOnAlike) {
    // The first host gives both references: its text after one second, which is what the second
    // host loads, and its module lines two seconds later, which the second host must reach by
    // itself.
    load(interestingState);
    runFor(1.0);
    const std::string first = host().scenarioText();
    runFor(2.0);
    const std::vector<std::string> firstLater = moduleLines(vesselBlock(host().scenarioText(), "K1"));

    restartHost();
    loadScenario(first);
    // Compared before any frame runs: loading and saving alone must reproduce the whole text, host
    // lines included. A value that the reader rounds, re-derives or drops shows up here.
    EXPECT_EQ(host().scenarioText(), first);
    runFor(2.0);
    // After the frames only the module's lines are compared, with the orbit and attitude lines
    // left out.
    EXPECT_EQ(moduleLines(saved()), firstLater);

    // What the loaded spacecraft shows: the saved state, moved on by the frames.
    const CrewedVessel &k = object(host().vesselByName("K1"));
    // The clock was loaded at 2000, ran 1 s before the save and 2 s after the load, which gives
    // 2003.
    EXPECT_NEAR(k.missionClock().missionElapsedTime, 2003.0, 1e-6);
    // The panel was loaded with status 3, opening, at 0.4321. Three seconds at 0.0285 per second
    // bring it to about 0.5176, so the movement went on across the save instead of starting again.
    EXPECT_NEAR(k.deviceStates().solarPanelA1.position, 0.4321 + 3 * 0.0285, 1e-3);
    EXPECT_EQ(k.reactionControl().inverted(), 1);
    // The selector RCSboost_75 rests at its end, which gives the scale 3; the inversion selected
    // beside it does not change that.
    EXPECT_DOUBLE_EQ(k.reactionControl().thrustScale(), 3.0);
    EXPECT_STREQ(k.launcherNameText(), "Heavy_Lifter");
    EXPECT_EQ(k.crew().GetCrewCount(), 3);
}

// Each vessel keeps its own clock: neither takes the other's base, and neither runs at the pace of both.
TEST_F(LongRangeScenario, TwoSpacecraftKeepTheirOwnMissionClocks) {
    // The extra lines close K1's block with "END" and open a second one for K2, which the helper's
    // own ending then closes. K2 needs its status, position and velocity spelled out because the
    // helper writes them for K1 only.
    loadScenario(orbitingVesselScenario("K1", "kestrinLR",
                                        {"O2RTIME 1000", "END", "K2:kestrinLR", "STATUS Orbiting Earth",
                                         "RPOS 0 6671000 0", "RVEL -7730 0 0", "O2RTIME 5000"}));
    runFor(10.0);
    const std::string text = host().scenarioText();
    const std::vector<std::string> first = vesselBlock(text, "K1"), second = vesselBlock(text, "K2");
    // Ten seconds take 1000 to 1010 and 5000 to 5010. With one shared clock K1 would show K2's
    // base, or 1020 if both vessels advanced it.
    EXPECT_NE(std::find(first.begin(), first.end(), "O2RTIME 1010.0000"), first.end()) << text;
    EXPECT_NE(std::find(second.begin(), second.end(), "O2RTIME 5010.0000"), second.end()) << text;
}

TEST_F(LongRangeScenario, InternalOxygenGoesOnAcrossSaveAndLoad) {
    // Three crew members breathe from the start time 1000 while the clock stands at 50000, so a
    // clear amount is already used up when the scenario is saved.
    load({"UMMUCREW Com-A-40-60-80", "UMMUCREW Pil-B-40-60-80", "UMMUCREW Ms1-C-40-60-80", "O2RTIME 50000",
          "O2TIME_VAR 1000", "OXY_VAR 3.5"});
    runFor(1.0);
    const std::string text = host().scenarioText();
    // The reference is read one frame after the save, and the second host also runs one frame
    // after its load, so both readings belong to the same mission time.
    host().step(0.1);
    const double before = *object(host().vesselByName("K1")).oxygenSupply().remaining;

    restartHost();
    loadScenario(text);
    host().step(0.1);
    const core::OxygenSupply &after = object(host().vesselByName("K1")).oxygenSupply();
    ASSERT_TRUE(after.remaining.has_value());
    EXPECT_NEAR(*after.remaining, before, 1e-4);
    // An upper bound that fails if the load restarted the count: 972 - 3.5 leaves 968.5, and three
    // people over 49000 s use about 1.531 more, so at most about 966.97 may remain. Without it,
    // two hosts that both forgot the crew's use would still agree.
    EXPECT_LT(*after.remaining, 972.0 - 3.5 - 3 * 49000 * 1.04166e-05 + 1e-3);
}

// One scenario's lines and what the loaded spacecraft must show.
struct LoadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    std::vector<std::string> lines;
    // Gets both sides of the result: the module's own object, and the host's record of the vessel
    // with its meshes, thruster groups and navigation modes.
    std::function<void(const CrewedVessel &, const hostsim::Vessel &)> check;
};

const LoadCase loadCases[] = {
    {"ShorterKeyStoresNothingOnTheLongerKeysLine", {"KRVC 3 0.25", "COM_ABOARD 0"},
     [](const CrewedVessel &k, const hostsim::Vessel &v) {
         EXPECT_EQ(k.deviceStates().killrotButton.status, core::SWITCH_OPENING);
         EXPECT_DOUBLE_EQ(k.deviceStates().killrotButton.position, 0.25);
         // "KR" is the beginning of "KRVC", and the value 3 must not end up in the navigation
         // flag. "COM" and "COM_ABOARD" are the same kind of pair, so crewOutside is checked
         // beside crewAboard below.
         EXPECT_TRUE(v.navmodes.empty());
         EXPECT_EQ(k.moduleState().crewAboard[core::SEAT_COMMANDER], 0);
         EXPECT_EQ(k.moduleState().crewOutside[core::SEAT_COMMANDER], 0);
     }},
    {"StatusWithoutPositionAndValuesThatDoNotParse", {"antenna 3", "SR_spa2 2 3.5", "SR_spa3 5 0.5", "batterycharge x"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         // Each line fails in its own way. A status alone is taken and the position stays 0; a
         // position of 3.5 is limited to 1; the status 5 is refused and the device stays closed;
         // text in place of a number leaves the battery at its default of 100.
         EXPECT_EQ(k.deviceStates().antenna.status, core::SWITCH_OPENING);
         EXPECT_DOUBLE_EQ(k.deviceStates().antenna.position, 0.0);
         EXPECT_EQ(k.deviceStates().solarPanelA2.status, core::SWITCH_CLOSING);
         EXPECT_DOUBLE_EQ(k.deviceStates().solarPanelA2.position, 1.0);
         EXPECT_EQ(k.deviceStates().solarPanelA3.status, core::SWITCH_CLOSED);
         EXPECT_DOUBLE_EQ(k.moduleState().batteryCharge, 100.0);
     }},
    {"KeysInAnyLetterCase", {"BATTERYCHARGE 12.5", "internal_power 0", "launcher_name Lifter", "Kr 1"},
     [](const CrewedVessel &k, const hostsim::Vessel &v) {
         EXPECT_DOUBLE_EQ(k.moduleState().batteryCharge, 12.5);
         EXPECT_EQ(k.moduleState().internalPower, 0);
         EXPECT_STREQ(k.launcherNameText(), "Lifter");
         EXPECT_EQ(v.navmodes, (std::set<int>{NAVMODE_KILLROT}));
     }},
    {"NavigationModesSwitchedOnByTheirFlags", {"KR 1", "PG 0", "ONM 1", "HL 2"},
     [](const CrewedVessel &, const hostsim::Vessel &v) {
         // Switched on in mode order; the host keeps one attitude mode, the last.
         EXPECT_EQ(v.navmodes, (std::set<int>{NAVMODE_ANTINORMAL}));
     }},
    {"LastBoostSelectorAtItsEndDecides", {"RCSboost_100 1 1.0", "RCSboost_50 1 1.0", "RCSboost_25 3 0.9"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         // The selectors count in the order of the device table, not of the lines: RCSboost_100
         // stands first here but comes after RCSboost_50 in the table, so its scale 4 wins.
         // RCSboost_25 is still opening at 0.9 and has no say.
         EXPECT_DOUBLE_EQ(k.reactionControl().thrustScale(), 4.0);
         EXPECT_DOUBLE_EQ(k.reactionControl().exhaustLengthScale(), 1.8);
         EXPECT_DOUBLE_EQ(k.reactionControl().exhaustWidthScale(), 1.8);
         EXPECT_EQ(k.reactionControl().inverted(), 0);
     }},
    {"InversionOutlivesTheBoostRebuild", {"RCSboost_invert 1 1.0", "RCSboost_50 1 1.0"},
     [](const CrewedVessel &k, const hostsim::Vessel &v) {
         EXPECT_EQ(k.reactionControl().inverted(), 1);
         EXPECT_DOUBLE_EQ(k.reactionControl().thrustScale(), 2.0);
         // The up group fires the thruster that pushes down.
         const auto up = v.groups.find(THGROUP_ATT_UP);
         ASSERT_NE(up, v.groups.end());
         ASSERT_EQ(up->second.size(), 1u);
         EXPECT_DOUBLE_EQ(v.thruster(up->second[0])->dir.y, -1.0);
     }},
    {"SeparatedConfigurationWinsOverTheCrewFlags", {"ASTRONAUT_INT 1", "SPACESUIT_COM 1", "CONFIGURATION 1"},
     [](const CrewedVessel &k, const hostsim::Vessel &v) {
         // A slot beyond the end of the list counts as empty, because the host's list need not
         // reach each index.
         for (UINT i = 0; i <= 6; ++i) EXPECT_TRUE(i >= v.meshes.size() || !v.meshes[i]) << "mesh " << i;
         ASSERT_GT(v.meshes.size(), 7u);
         EXPECT_TRUE(v.meshes[7].has_value());
         // The set is 3 although ASTRONAUT_INT asked for 1: the separated configuration overrides
         // the crew lines whatever they say.
         EXPECT_EQ(k.moduleState().crewMeshSet, 3);
     }},
    {"DockingLightOnlyWhenTheSwitchRestsOpen", {"dockinglight 1 1.0"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         ASSERT_NE(k.lights().dockingSpot(), nullptr);
         EXPECT_TRUE(k.lights().dockingSpot()->IsActive());
         EXPECT_TRUE(k.lights().dockingBeaconSpec().active);
     }},
    {"DockingLightStillOpening", {"dockinglight 3 0.5"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         EXPECT_FALSE(k.lights().dockingSpot()->IsActive());
         EXPECT_FALSE(k.lights().dockingBeaconSpec().active);
     }},
    {"ClockAndLeverStandWhereTheScenarioPutThem", {"O2RTIME 4321.5", "PRESSBUTSTATE 1", "FUELRTIMER 7.25"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         EXPECT_DOUBLE_EQ(k.missionClock().missionElapsedBase, 4321.5);
         EXPECT_DOUBLE_EQ(k.missionClock().missionElapsedTime, 4321.5);
         // The lever's value and the mark that it came from the scenario are set together.
         EXPECT_EQ(k.moduleState().pressureLeverLoaded, 1);
         EXPECT_DOUBLE_EQ(k.moduleState().pressureLever, 1.0);
         EXPECT_DOUBLE_EQ(k.fuelTimerValue(), 7.25);
     }},
    {"ExternalOxygenStartsAPeriodAtTheLoadedClock",
     {"INTERNAL_OXYGEN 0", "O2TIME_VAR 100", "OXY_VAR 50", "O2RTIME 3000"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         // On external oxygen the start time moves to the loaded clock, 3000, and the saved 100 is
         // dropped. Only the saved offset counts: 972 - 50 = 922.
         EXPECT_DOUBLE_EQ(k.oxygenSupply().startTime, 3000.0);
         ASSERT_TRUE(k.oxygenSupply().remaining.has_value());
         EXPECT_DOUBLE_EQ(*k.oxygenSupply().remaining, 922.0);
     }},
    {"ExternalOxygenChargesTheCrewNothingSinceTheLoadedPeriod",
     {"UMMUCREW Com-A-40-60-80", "UMMUCREW Pil-B-40-60-80", "INTERNAL_OXYGEN 0", "O2TIME_VAR 100", "OXY_VAR 50",
      "O2RTIME 97000"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         EXPECT_DOUBLE_EQ(k.oxygenSupply().startTime, 97000.0);
         EXPECT_DOUBLE_EQ(k.oxygenSupply().offset, 50.0);
         ASSERT_TRUE(k.oxygenSupply().remaining.has_value());
         // Counting from the saved start time 100 would charge two people for 96900 s, about 2.02,
         // and give roughly 919.98. The exact 922 shows that the period began at the load.
         EXPECT_DOUBLE_EQ(*k.oxygenSupply().remaining, 922.0);
     }},
    {"InternalOxygenCountsTheCrewSinceThePeriodBegan",
     {"UMMUCREW Com-A-40-60-80", "UMMUCREW Pil-B-40-60-80", "INTERNAL_OXYGEN 1", "O2TIME_VAR 1000", "OXY_VAR 2",
      "O2RTIME 97000"},
     [](const CrewedVessel &k, const hostsim::Vessel &) {
         ASSERT_TRUE(k.oxygenSupply().remaining.has_value());
         // On internal oxygen the saved start time is kept: 97000 - 1000 = 96000 s for two people
         // uses about 2.0, so about 968.0 remains of 972 after the offset of 2.
         EXPECT_NEAR(*k.oxygenSupply().remaining, 972.0 - 2.0 - 2 * 96000 * 1.04166e-05, 1e-9);
     }},
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of LoadCase.
// Without it a failure would print the raw bytes of the structure.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

// The fixture's base already supplies the test class, so only the parameter interface is added.
class LongRangeScenarioLoad : public LongRangeScenario, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LongRangeScenarioLoad, LoadedLinesTakeEffect) {
    OBJHANDLE h = load(GetParam().lines);
    GetParam().check(object(h), record(h));
    // Every line was the module's: none reached the host.
    EXPECT_TRUE(record(h).keptLines.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LongRangeScenarioLoad, ::testing::ValuesIn(loadCases),
                         [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST_F(LongRangeScenario, CrewMeshesFollowTheSetThenTheSeatsOutside) {
    // Suited at seat MS2 first, then the cabin set re-inserted over it; the pilot outside goes last.
    OBJHANDLE h = load({"SPACESUIT_MS2 1", "ASTRONAUT_INT 2", "PIL 1", "MS4_ABOARD 0"});
    EXPECT_EQ(meshAt(h, core::SEAT_MS2), "kestrin/astronaut_int");
    EXPECT_EQ(meshAt(h, core::SEAT_COMMANDER), "kestrin/astronaut_int");
    EXPECT_EQ(meshAt(h, core::SEAT_PILOT), "");
    EXPECT_EQ(meshAt(h, core::SEAT_MS4), "");
    const hostsim::MeshSlot &ms2 = *record(h).meshes[core::SEAT_MS2];
    EXPECT_DOUBLE_EQ(ms2.offset.x, -1.64);
    EXPECT_EQ(ms2.visibility, MESHVIS_EXTERNAL | MESHVIS_VC);
    // The suit flag stays set although the cabin mesh now fills the seat: the mesh shown and the
    // saved flag are separate.
    EXPECT_EQ(object(h).moduleState().crewSuited[core::SEAT_MS2], 1);

    restartHost();
    // With no cabin set in the scenario nothing is inserted over the suited figure, so the seat
    // keeps the suit's own mesh and offset.
    h = load({"SPACESUIT_MS3 1"});
    EXPECT_EQ(meshAt(h, core::SEAT_MS3), "kestrin/ms3");
    EXPECT_DOUBLE_EQ(record(h).meshes[core::SEAT_MS3]->offset.x, 0.529);
}

TEST_F(LongRangeScenario, UnknownLinesReachTheHostUnchangedAndComeBack) {
    OBJHANDLE h = load({"OTHER_ADDON 1 2 3", "UMMUCREW Mission_Lead", "etonoff 0", "UMMUCREW Com-Lead-41-60-80"});
    // "UMMUCREW Mission_Lead" has the crew key but not the dash-separated fields of a member, so
    // it is passed on like a foreign line. "etonoff 0" and the well-formed crew line are taken.
    EXPECT_EQ(record(h).keptLines, (std::vector<std::string>{"OTHER_ADDON 1 2 3", "UMMUCREW Mission_Lead"}));
    EXPECT_EQ(object(h).crew().GetCrewCount(), 1);
    const std::vector<std::string> lines = saved();
    EXPECT_EQ(lines.front(), "UMMUCREW Com-Lead-41-60-80");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OTHER_ADDON 1 2 3"), lines.end());
}

TEST_F(LongRangeScenario, SavesEveryEntryInItsOrderAndFormat) {
    std::vector<std::string> deviceLines;
    const char *const deviceKeys[] = {
        "CAPPPRESS", "KRVC", "HLVC", "PGVC", "RGVC", "ONPVC", "ONMVC", "DOCKINGHATCH", "antenna", "CABINHATCH",
        "MASTERALARM", "RCSboost_auto", "RCSboost_invert", "RCSboost_manual", "RCSboost_25", "RCSboost_50",
        "RCSboost_75", "RCSboost_100", "extpow", "extO2", "SunTrack", "EarthTrack", "dockinglight", "positionlight",
        "VHF", "GALLSWITCH", "SR_spa1", "SR_spa2", "SR_spa3", "SR_spa4", "SR_spa5", "SR_spa6", "SR_spb1", "SR_spb2",
        "SR_spb3", "SR_spb4", "SR_spb5", "SR_spb6"};
    // Status 2 keeps each device away from the closed state; a closed device is left out of the
    // save and its key could not be checked.
    for (const char *key : deviceKeys) deviceLines.push_back(std::string(key) + " 2 0.5");
    // This line is expected nowhere in the saved keys. It must be taken on reading, or the host
    // would hand it back as an unknown line, and it must not be written.
    deviceLines.push_back("RCSIND1 3 0.25");
    deviceLines.push_back("UMMUCREW Com-Lead-41-60-80");
    load(deviceLines);

    std::vector<std::string> keys;
    for (const std::string &line : saved()) keys.push_back(keyOf(line));
    // The host leaves out "RCSMODE" at its default and "PRPLEVEL" for the empty tank.
    std::vector<std::string> want = {"UMMUCREW", "STATUS", "RPOS", "RVEL", "AROT", "NAVFREQ",
        "etonoff", "stonoff", "EXTPWRSRC_MODE", "EXTOXYSRC_MODE", "CONFIGURATION", "ASTRONAUT_INT", "COM", "PIL",
        "MS1", "MS2", "MS3", "MS4", "SPACESUIT_COM", "SPACESUIT_PIL", "SPACESUIT_MS1", "SPACESUIT_MS2",
        "SPACESUIT_MS3", "SPACESUIT_MS4", "COM_ABOARD", "PIL_ABOARD", "MS1_ABOARD", "MS2_ABOARD", "MS3_ABOARD",
        "MS4_ABOARD", "INTERNAL_POWER", "INTERNAL_OXYGEN", "O2TIME_VAR", "batterycharge", "LAUNCHER_NAME",
        "OXY_VAR", "O2RTIME", "FUELRTIMER", "KR", "HL", "PG", "RG", "ONP", "ONM"};
    // The lever's entry stands after the first seven devices, CAPPPRESS to ONMVC, and before
    // DOCKINGHATCH. The split index 7 here and below must move with any change to the head of
    // deviceKeys.
    want.insert(want.end(), deviceKeys, deviceKeys + 7);
    want.push_back("PRESSBUTSTATE");
    want.insert(want.end(), deviceKeys + 7, std::end(deviceKeys));
    EXPECT_EQ(keys, want);

    const std::vector<std::string> lines = saved();
    const auto has = [&](const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // No frame runs between the load and the save, so the positions come back as given, with four
    // decimals.
    EXPECT_TRUE(has("KRVC 2 0.5000"));
    EXPECT_TRUE(has("batterycharge 100.0000"));
    // With no O2RTIME line loaded, the clock keeps its starting value of -78.
    EXPECT_TRUE(has("O2RTIME -78.0000"));
    EXPECT_TRUE(has("COM_ABOARD 1"));
}

TEST_F(LongRangeScenario, ClosedDevicesAreNotWrittenAndTheLeverIsTruncated) {
    // The lever set to a half by its key (Shift+I) once the loaded position has settled, with the
    // pressurisation switch that the key needs turned off again (Shift+P) and at rest.
    OBJHANDLE h = load({kestrin_test::missionClockLine(700), "CAPPPRESS 1 1.0"});
    // The keys pressed below go to the vessel that has the focus.
    host().setFocus(h);
    while (host().simTime() <= 1.5) host().step(0.5);
    ASSERT_EQ(host().pressKey(OAPI_KEY_I, {OAPI_KEY_LSHIFT}), 1);
    ASSERT_EQ(host().pressKey(OAPI_KEY_P, {OAPI_KEY_LSHIFT}), 1);
    // Half a second for the pressurisation switch to close; while it still moved it would be saved
    // as a line of its own and upset the count below.
    for (int i = 0; i < 5; ++i) host().step(0.1);
    ASSERT_EQ(object(h).deviceStates().cappPress.status, core::SWITCH_CLOSED);
    ASSERT_EQ(object(h).moduleState().pressureLever, 0.5);
    std::vector<std::string> lines = saved();
    EXPECT_EQ(moduleLines(lines).size(), 39u);  // the 38 scalar entries and the lever
    // The lever is saved as a whole number, so a half becomes 0 and the setting does not survive
    // the reload, as the last check of this test confirms.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PRESSBUTSTATE 0"), lines.end());

    const std::string text = host().scenarioText();
    restartHost();
    loadScenario(text);
    const CrewedVessel &k = object(host().vesselByName("K1"));
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i)
        EXPECT_EQ((k.deviceStates().*core::crewedDeviceTable[i].device).status, core::SWITCH_CLOSED) << i;
    EXPECT_DOUBLE_EQ(k.moduleState().pressureLever, 0.0);
}

// The host's own lines, as it writes them for a vessel in flight, rotating, with thrust and propellant, and
// for a landed one; a module key matching one of them would swallow it.
class DefaultLinesVessel : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    // The tank must exist before the thruster that draws on it, and the main group before
    // setMainThrust can act. Together they make the host write the PRPLEVEL and THLEVEL lines.
    void clbkSetClassCaps(FILEHANDLE) override {
        PROPELLANT_HANDLE tank = CreatePropellantResource(1000);
        THRUSTER_HANDLE engine = CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 1000, tank, 3000);
        CreateThrusterGroup(&engine, 1, THGROUP_MAIN);
    }
};

TEST_F(LongRangeScenario, HostDefaultLinesNeverBeginWithAModuleKey) {
    host().registerVesselClass("defaultlines", [](OBJHANDLE h, int model) {
        return std::make_unique<DefaultLinesVessel>(h, model);
    });
    OBJHANDLE flying = host().createVessel("F", "defaultlines");
    hostsim::Placement ground;
    // A landed vessel is saved with POS and HEADING, which one in flight does not show; the
    // rotation given to the flying vessel below brings out VROT.
    ground.landed = true;
    ground.pos = _V(6371000, 0, 0);
    host().createVessel("G", "defaultlines", ground);
    host().setAngularVel(flying, _V(0.01, 0.02, 0.03));
    host().setMainThrust(flying, 0.5);
    host().setNavmode(flying, NAVMODE_PROGRADE, true);
    host().step(0.1);

    std::vector<std::string> lines;
    const std::string text = host().scenarioText();
    for (const char *name : {"F", "G"})
        for (const std::string &line : vesselBlock(text, name)) lines.push_back(line);
    // Adds the host keys that these two vessels do not happen to write, so the search for clashes
    // covers the whole list.
    for (const char *key : hostKeys) lines.push_back(std::string(key) + " 0");
    const std::vector<std::string> seen = {"POS", "HEADING", "VROT", "THLEVEL", "PRPLEVEL"};
    for (const std::string &key : seen) {
        bool found = false;
        // Stops before the lines added by hand, which would otherwise satisfy the search by
        // themselves. The sum on the left avoids subtracting unsigned sizes.
        for (std::size_t i = 0; i + std::size(hostKeys) < lines.size(); ++i) found = found || keyOf(lines[i]) == key;
        EXPECT_TRUE(found) << "the host wrote no " << key << " line";
    }

    // The table's entries work on these objects, so they are declared before it and outlive it. No
    // spacecraft is needed: only the keys are used.
    core::CrewedModuleState module;
    core::MissionClock clock;
    CrewedDevices devices;
    core::CrewedGauges gauges;
    const core::CrewedDeviceSetParams tables = {core::crewedDeviceTable, &core::crewedAnimationTable, {}};
    const core::CrewedDeviceSet deviceSet(*host().vesselInterface(flying), devices, gauges, tables);
    core::OxygenSupply oxygen;
    double fuelTimer = 0;
    char launcher[core::scenarioTextSize] = {};
    core::ScenarioScratch scratch;
    const std::vector<core::ScenarioEntry> table =
        core::crewedScenarioKeys({module, clock, deviceSet, oxygen, fuelTimer, launcher, scratch},
                                 core::OxygenTimeEntry::BeforeBattery);
    // A short or empty table would let the loop below pass without testing much, so its size is
    // pinned first.
    ASSERT_EQ(table.size(), 78u);
    for (const std::string &line : lines)
        for (const core::ScenarioEntry &entry : table)
            EXPECT_FALSE(core::scenarioKeyMatches(line.c_str(), entry.key())) << entry.key() << " takes " << line;
}

TEST_F(LongRangeScenario, MalformedAndOverLongLinesStayBounded) {
    const std::string word(4000, 'L');
    OBJHANDLE h = load({"LAUNCHER_NAME " + word, "batterycharge " + std::string(4000, '9'), "O2RTIME nan",
                        "KRVC 99999999999999999999 0.5", "SR_spa1 3 1e400", "INTERNAL_POWER", std::string(4000, 'x'),
                        "UMMUCREW " + std::string(4000, '-')});
    const CrewedVessel &k = object(h);
    // The name is cut to 127 characters and still ends as a proper C string.
    EXPECT_EQ(std::string(k.launcherNameText()), word.substr(0, 127));
    // 4000 nines overflow a double, and "nan" below is no usable time, so both entries keep their
    // defaults, 100 and -78.
    EXPECT_DOUBLE_EQ(k.moduleState().batteryCharge, 100.0);
    EXPECT_DOUBLE_EQ(k.missionClock().missionElapsedBase, -78.0);
    EXPECT_EQ(k.deviceStates().killrotButton.status, core::SWITCH_CLOSED);
    // The fields are judged one by one: the status 3 is good and stays, while the position 1e400
    // overflows and is left at 0. The KRVC line above has an overflowing status, so its device
    // stays closed.
    EXPECT_EQ(k.deviceStates().solarPanelA1.status, core::SWITCH_OPENING);
    EXPECT_DOUBLE_EQ(k.deviceStates().solarPanelA1.position, 0.0);
    EXPECT_EQ(k.moduleState().internalPower, 1);
    // The two lines kept are the run of x, which matches no key, and the UMMUCREW line of dashes,
    // which names no crew member.
    EXPECT_EQ(record(h).keptLines.size(), 2u);

    // The saved text loads again and gives the same lines.
    const std::string text = host().scenarioText();
    restartHost();
    loadScenario(text);
    EXPECT_EQ(host().scenarioText(), text);
}

// The command-line host saves the scenario at the end of a run; the saved file runs on.
struct RunResult {
    // Stays -1 if the runner could not be started or did not exit normally, so a test for 0 covers
    // those cases too.
    int status = -1;
    std::string output;
};

RunResult runHostsim(const std::string &args) {
    RunResult r;
    // The text goes through the shell, so callers must quote their paths. Error output is merged
    // into the same pipe to appear in the failure messages.
    FILE *p = popen((std::string(KESTRIN_RUNNER) + " " + args + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    // The pipe is read to its end before pclose waits for the runner; with a full pipe and no
    // reader the runner could not finish.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int rc = pclose(p);
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

TEST_F(LongRangeScenario, RunnerSavesAtTheEndAndTheSavedScenarioRunsOn) {
    const std::string scn = root() + "/state.scn";
    const std::string saved = root() + "/saved.scn";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the runner opens it.
    std::ofstream(scn) << orbitingVesselScenario("K1", "kestrinLR", interestingState);
    RunResult r = runHostsim("run '" + scn + "' --until 2 --save '" + saved + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("misuse"), std::string::npos) << r.output;
    std::stringstream text;
    text << std::ifstream(saved).rdbuf();
    const std::vector<std::string> lines = vesselBlock(text.str(), "K1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LAUNCHER_NAME Heavy_Lifter"), lines.end()) << text.str();
    // The clock was loaded at 2000 and the run lasts until 2 s, so a save made at the end, not at
    // the start, shows 2002.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "O2RTIME 2002.0000"), lines.end()) << text.str();

    // The saved file must be a scenario that the runner itself accepts, so it is run with the same
    // checks on exit status and output.
    r = runHostsim("run '" + saved + "' --until 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("misuse"), std::string::npos) << r.output;
}

}  // namespace
