// The upper stage's module, construction, class capabilities and post-creation in the host: its start-up
// textures, the full stack's make-up, the crew figures the configuration file keeps, and a second stage that
// starts clean beside a first.
#include <filesystem>
#include <string>
#include <vector>

#include "glue/glue_imports.h"
#include "stage_fixture.h"

namespace {

using kestrin_test::StageTest;
using upperstage::STACK_FULL;

// Makes the stack either at run time with createStage or from scenario lines with load, then
// compares the module's own state and the host's record of the vessel with fixed figures. No test
// steps the host between making a stack and checking it, so the figures are those left by
// construction or loading. Only the last test runs frames, and it does so on a first stage before
// making the second one it checks. The inherited SetUp has already written a crew file with all
// six aboard, which the tests using createStage rely on.
class StageConstruction : public StageTest {};

TEST_F(StageConstruction, ModuleRegistersItsTexturesAndMakesTheFullStack) {
    OBJHANDLE h = createStage();
    const hostsim::LoadedModule *m = host().module("ZUK7");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->initModuleCalled);
    // The vectors must match in order and length, and the names character for character, double
    // slash included.
    EXPECT_EQ(m->registeredTextures, (std::vector<std::string>{"Morvel/Mv23exhaust", "Morvel//RCSexhaust"}))
        << "the main engine's texture at load, no retro-rockets', then the attitude thrusters' one";
    EXPECT_EQ(host().moduleVersion("ZUK7"), Date2Int("Aug 28 2016"));

    const hostsim::Vessel &v = record(h);
    EXPECT_EQ(v.thrusters.size(), 19u);
    EXPECT_EQ(v.groups.size(), 13u) << "twelve attitude groups and the main group";
    EXPECT_EQ(v.exhausts.size(), 31u);
    EXPECT_EQ(v.docks.size(), 1u);
    EXPECT_EQ(v.airfoils.size(), 2u);
    // The crew figures are among these eleven meshes, so the list holds only with the full crew
    // that SetUp writes.
    EXPECT_EQ(meshesPresent(h), (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Includes the fairings: the cockpit tests expect 50020 once they are gone, so the halves
    // account for 1600.
    EXPECT_DOUBLE_EQ(v.emptyMass, 51620.0);
    EXPECT_DOUBLE_EQ(v.propellantMass(), 86430.0);
    int shortFlames = 0;
    for (const hostsim::Exhaust &e : v.exhausts) {
        EXPECT_NE(e.texture, nullptr);
        if (e.lengthScale == 1.5 && e.widthScale == 0.15) ++shortFlames;
    }
    EXPECT_EQ(shortFlames, 1) << "only the right group's last flame is short";
    EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), 0.0) << "the engine waits for the ignition rule";
}

TEST_F(StageConstruction, NewStackStartsFullWithBothBatteriesAndTheCountdownClock) {
    OBJHANDLE h = createStage();
    const upperstage::kestrin &s = stage(h);
    EXPECT_EQ(s.state().configuration, STACK_FULL);
    EXPECT_DOUBLE_EQ(s.state().stageBatteryCharge, 100.0);
    EXPECT_DOUBLE_EQ(s.spacecraftPower().batteryCharge, 100.0);
    EXPECT_DOUBLE_EQ(s.missionClock().missionElapsedTime, -78.0);
    EXPECT_EQ(s.clockDisplayState(), 0);
    EXPECT_DOUBLE_EQ(host().animationState(h, s.deviceStates().rcsModeKnob.animation), 0.5);
}

// The crew-presence switches decide the figures of a stack made before 418 s of mission time; a missing
// file or switch counts as nobody in that seat.
TEST_F(StageConstruction, CrewFiguresFollowTheConfigurationFile) {
    struct Case {
        const char *name;
        bool writeFile;
        std::string crew;
        std::vector<std::string> lines;
        // Expected 1 or 0 by seat, in the order CMD, PLT, MS1 to MS4; PLT = FALSE alone gives 1,
        // 0, 1, 1, 1, 1.
        std::vector<int> aboard;
    };
    const std::string allSix = "CMD = TRUE\nPLT = TRUE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n";
    // The last two cases bracket the time limit: at 500 s all six stay although CMD and PLT are
    // FALSE, while at exactly 418 s the switches are still obeyed and seat 0 is empty.
    const Case cases[] = {
        {"all six", true, allSix, {}, {1, 1, 1, 1, 1, 1}},
        {"pilot off", true, "CMD = TRUE\nPLT = FALSE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n", {},
         {1, 0, 1, 1, 1, 1}},
        {"no specialist 4 switch", true, "CMD = TRUE\nPLT = TRUE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\n", {},
         {1, 1, 1, 1, 1, 0}},
        {"no file", false, "", {}, {0, 0, 0, 0, 0, 0}},
        {"loaded late keeps the figures", true, "CMD = FALSE\nPLT = FALSE\n", {"O2RTIME 500.0000"},
         {1, 1, 1, 1, 1, 1}},
        {"loaded at 418 s drops them", true, "CMD = FALSE\nPLT = TRUE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n",
         {"O2RTIME 418.0000"}, {0, 1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        startHost();
        // The file must be settled before load, since the figures are checked straight after it.
        // Removing a file that does not exist only returns false, so this branch works either way.
        if (c.writeFile) writeStackFiles(c.crew);
        else std::filesystem::remove(host().rootPath("KestrinLR.cfg"));
        OBJHANDLE h = load(c.lines);
        for (int seat = 0; seat < core::crewSeatCount; ++seat) {
            EXPECT_EQ(stage(h).state().crewAboard[seat], c.aboard[seat]) << c.name << ", seat " << seat;
            EXPECT_EQ(hasMesh(h, upperstage::firstCrewMesh + seat), c.aboard[seat] == 1) << c.name << ", seat " << seat;
        }
    }
}

// The flight's values are each stage's own: a stage made beside one that has flown starts from the
// beginning.
TEST_F(StageConstruction, SecondStageStartsCleanBesideAFirst) {
    // These values differ from a new stack's, so one shared between the objects would show up in
    // the second stage, for example a battery at 40 instead of 100.
    OBJHANDLE first = load({"CONFIGURATION 1", "MECO_status 1", "batterycharge 40.0000", "BoilOffFuel 5.0000",
                            "FUELRTIMER 300.0000", "O2RTIME 900.0000"});
    host().runUntil(30.0, 0.1);
    hostsim::Placement apart;
    // Placed 500 m off at the same velocity, so the two stages start well apart and at rest to
    // each other.
    apart.pos = record(first).pos + _V(0, 0, 500);
    apart.vel = record(first).vel;
    OBJHANDLE second = createStage("Second", apart);
    const upperstage::StageState &s = stage(second).state();
    EXPECT_EQ(s.configuration, STACK_FULL);
    EXPECT_EQ(s.mecoStatus, 0);
    EXPECT_DOUBLE_EQ(s.stageBatteryCharge, 100.0);
    EXPECT_DOUBLE_EQ(s.boilOffRate, 0.0);
    EXPECT_DOUBLE_EQ(s.fuelClockSum, 0.0);
    EXPECT_DOUBLE_EQ(s.ignitionTimer, 0.0);
    EXPECT_DOUBLE_EQ(stage(second).missionClock().missionElapsedTime, -78.0);
    EXPECT_EQ(meshesPresent(second).size(), 11u);
}

}  // namespace
