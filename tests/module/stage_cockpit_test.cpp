// The upper stage's cockpit in the host: its keys and click areas with their gates on the mission clock,
// the fairing jettison and the spacecraft release they reach, and the cockpit's layout on the carried
// spacecraft's hull.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stage_fixture.h"

namespace {

using kestrin_test::StageTest;
using upperstage::StageDevices;
using Device = core::SwitchAnimation StageDevices::*;

constexpr int slotError = 1, slotButton = 6, slotSwitch = 11, slotSolar = 32;

struct Given {
    double met = 700.0;
    int configuration = upperstage::STACK_FULL;
    std::vector<Device> open = {};
};

class StageCockpit : public StageTest {
protected:
    // The stack read with its clock a first frame (a binary fraction of a second) before met and the given
    // devices open.
    OBJHANDLE prepare(const Given &g) {
        constexpr double frame = 1.0 / 128;
        std::vector<std::string> lines = {"CONFIGURATION " + std::to_string(g.configuration), "MECO_status 1",
                                          "FUELRTIMER 500.0000", kestrin_test::missionClockLine(g.met - frame)};
        for (Device d : g.open)
            for (const auto &spec : upperstage::deviceTable)
                if (spec.device == d) lines.push_back(std::string(spec.key) + " 1 1.0");
        OBJHANDLE h = load(lines);
        host().step(frame);
        EXPECT_EQ(stage(h).missionClock().missionElapsedTime, g.met);
        for (Device d : g.open) EXPECT_EQ((stage(h).deviceStates().*d).status, core::SWITCH_OPEN);
        host().loadVC(h, 0);
        return h;
    }
    std::vector<int> statuses(OBJHANDLE h) { return kestrin_test::deviceStatuses(stage(h).deviceStates(), upperstage::deviceTable); }
    std::set<std::size_t> positions(const std::vector<Device> &list) {
        return kestrin_test::tablePositions(upperstage::deviceTable, list);
    }
};

struct Input {
    const char *name;
    DWORD key;  // 0: a click on `area`
    std::vector<DWORD> held;
    int area;
    Given given;
    std::vector<int> sounds;
    std::vector<Device> toggled;
};

// Each input with what it plays and which devices it toggles; the error feedback toggles the alarm lamp.
TEST_F(StageCockpit, InputsActByTheirGates) {
    const DWORD shift = OAPI_KEY_LSHIFT;
    const Device alarm = &StageDevices::masterAlarm;
    const std::vector<Device> panels = {
        &StageDevices::solarPanelA1, &StageDevices::solarPanelA2, &StageDevices::solarPanelA3,
        &StageDevices::solarPanelA4, &StageDevices::solarPanelA5, &StageDevices::solarPanelA6,
        &StageDevices::solarPanelB1, &StageDevices::solarPanelB2, &StageDevices::solarPanelB3,
        &StageDevices::solarPanelB4, &StageDevices::solarPanelB5, &StageDevices::solarPanelB6,
        &StageDevices::antenna};
    const Input inputs[] = {
        {"Shift+D after 600", OAPI_KEY_D, {shift}, 0, {}, {slotSwitch}, {&StageDevices::undockArm}},
        {"Shift+D before 600", OAPI_KEY_D, {shift}, 0, {.met = 500}, {slotError}, {alarm}},
        {"Shift+J after 600", OAPI_KEY_J, {shift}, 0, {}, {slotSwitch, slotSwitch}, {&StageDevices::separationArm}},
        {"Shift+J before 600", OAPI_KEY_J, {shift}, 0, {.met = 500}, {slotError}, {alarm}},
        {"S before 600", OAPI_KEY_S, {}, 0, {.met = 500}, {slotSwitch, slotSolar}, panels},
        {"S while tracking the Sun", OAPI_KEY_S, {}, 0, {.open = {&StageDevices::sunTrackSwitch}},
         {slotSwitch, slotError}, {alarm}},
        {"kill rotation key", OAPI_KEY_NUMPAD5, {}, 0, {.met = 500}, {slotButton}, {&StageDevices::killrotButton}},
        {"prograde over kill rotation", OAPI_KEY_LBRACKET, {}, 0, {.open = {&StageDevices::killrotButton}},
         {slotButton}, {&StageDevices::killrotButton, &StageDevices::progradeButton}},
        {"J with the fairings on, before 600", OAPI_KEY_J, {}, 0, {.met = 500}, {slotError}, {alarm}},
        {"J with the fairings on, after 600", OAPI_KEY_J, {}, 0, {}, {}, {}},
        {"area 106 after 600", 0, {}, 106, {}, {slotSwitch}, {&StageDevices::undockArm}},
        {"area 106 before 600", 0, {}, 106, {.met = 500}, {slotError}, {alarm}},
        {"area 106 at 600", 0, {}, 106, {.met = 600}, {}, {}},
        {"area 107 with the arm closed", 0, {}, 107, {.configuration = upperstage::STACK_NO_FAIRINGS}, {slotSwitch},
         {}},
        {"area 1280 after 600", 0, {}, 1280, {}, {slotSwitch, slotSolar}, panels},
        {"area 1280 before 600", 0, {}, 1280, {.met = 500}, {slotError}, {alarm}},
        {"area 1291 with the wings stowed", 0, {}, 1291, {}, {slotSwitch, slotError}, {alarm}},
        {"area 1291 with the wings out", 0, {}, 1291, {.open = {&StageDevices::solarPanelA1}}, {slotSwitch},
         {&StageDevices::sunTrackSwitch}},
        {"area 1292", 0, {}, 1292, {}, {slotSwitch}, {&StageDevices::earthTrackSwitch}},
        {"area 1293", 0, {}, 1293, {}, {slotSwitch}, {&StageDevices::dockingLightSwitch}},
        {"area 1294 before 600", 0, {}, 1294, {.met = 500}, {slotError}, {alarm}},
        {"area 1295 before 600", 0, {}, 1295, {.met = 500}, {slotSwitch}, {&StageDevices::vhfSwitch}},
        {"area 110", 0, {}, 110, {}, {slotError}, {alarm}},
        {"area 53", 0, {}, 53, {.met = 500}, {slotButton}, {&StageDevices::normalButton}},
    };
    for (const Input &in : inputs) {
        startHost();
        writeStackFiles();
        OBJHANDLE h = prepare(in.given);
        const std::vector<int> before = statuses(h);
        const std::size_t mark = soundMark(h);
        if (in.key != 0) {
            EXPECT_EQ(host().pressKey(in.key, in.held), 1) << in.name;
        } else {
            host().clickArea(h, in.area, PANEL_MOUSE_LBDOWN | PANEL_MOUSE_RBDOWN);
        }
        EXPECT_EQ(playedSince(h, mark), in.sounds) << in.name;
        EXPECT_EQ(kestrin_test::changedPositions(before, statuses(h)), positions(in.toggled)) << in.name;
        EXPECT_EQ(stage(h).state().configuration, in.given.configuration) << in.name << ": the stack stays";
    }
}

TEST_F(StageCockpit, NavigationButtonsToggleTheHostsModes) {
    OBJHANDLE h = prepare({});
    host().pressKey(OAPI_KEY_NUMPAD5);
    EXPECT_TRUE(host().vesselInterface(h)->GetNavmodeState(NAVMODE_KILLROT));
    host().clickArea(h, 51, PANEL_MOUSE_LBDOWN);
    EXPECT_TRUE(host().vesselInterface(h)->GetNavmodeState(NAVMODE_PROGRADE));
}

// Devices that rested through many frames still travel to their ends, with their end effects, once a click, a
// key or a loaded line sets them moving; and they rest again.
TEST_F(StageCockpit, SwitchesTravelAfterIdleFrames) {
    constexpr double frame = 1.0 / 64;
    OBJHANDLE h = prepare({});
    const StageDevices &d = std::as_const(stage(h)).deviceStates();
    for (int i = 0; i < 100; ++i) host().step(frame);
    host().clickArea(h, 1293, PANEL_MOUSE_LBDOWN);
    for (int i = 0; i < 32; ++i) host().step(frame);
    EXPECT_EQ(d.dockingLightSwitch.status, core::SWITCH_OPEN);
    EXPECT_EQ(host().animationState(h, d.dockingLightSwitch.animation), 1.0);
    EXPECT_TRUE(stage(h).lights().dockingSpot()->IsActive()) << "the switch's end effect";
    for (int i = 0; i < 100; ++i) host().step(frame);
    EXPECT_EQ(host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT}), 1);
    for (int i = 0; i < 32; ++i) host().step(frame);
    EXPECT_EQ(d.separationArm.status, core::SWITCH_OPEN);
    EXPECT_EQ(host().animationState(h, d.separationArm.animation), 1.0);

    startHost();
    writeStackFiles();
    OBJHANDLE loaded = load({"CONFIGURATION 1", "MECO_status 1", "O2RTIME 800.0000", "VHF 2 0.5000"});
    for (int i = 0; i < 64; ++i) host().step(frame);
    const StageDevices &l = std::as_const(stage(loaded)).deviceStates();
    EXPECT_EQ(l.vhfSwitch.status, core::SWITCH_CLOSED);
    EXPECT_EQ(host().animationState(loaded, l.vhfSwitch.animation), 0.0);
}

// Two clicks: the clock is shown, then the picture of the display switched off, here and in the frames after.
TEST_F(StageCockpit, ClockDisplayButtonTurnsTheClockOnAndOff) {
    OBJHANDLE h = prepare({});
    host().setCameraInternal(true);
    EXPECT_TRUE(host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN));
    EXPECT_EQ(stage(h).clockDisplayState(), 1);
    EXPECT_TRUE(host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN));
    EXPECT_EQ(stage(h).clockDisplayState(), 0);
}

// Key F throws the fairings off from the full stack only; the automatic jettison finds them gone.
TEST_F(StageCockpit, FairingsGoOnceByKeyOrOnTime) {
    OBJHANDLE h = prepare({.met = 100});
    EXPECT_EQ(host().pressKey(OAPI_KEY_F), 1);
    EXPECT_EQ(stage(h).state().configuration, upperstage::STACK_NO_FAIRINGS);
    ASSERT_NE(host().vesselByName("ZUK7_f1"), nullptr);
    ASSERT_NE(host().vesselByName("ZUK7_f2"), nullptr);
    const std::size_t vessels = host().vessels().size();
    host().pressKey(OAPI_KEY_F);
    host().runUntil(host().simTime() + 123.0, 0.1);  // past the jettison window
    ASSERT_GT(stage(h).missionClock().missionElapsedTime, 222.0);
    EXPECT_EQ(host().vessels().size(), vessels) << "no second pair of halves";
    EXPECT_DOUBLE_EQ(record(h).emptyMass, 50020.0);
}

TEST_F(StageCockpit, SeparationNeedsTheFairingsGoneTheArmOpenAndNoSpacecraftOfItsName) {
    OBJHANDLE h = prepare({.configuration = upperstage::STACK_NO_FAIRINGS});
    host().clickArea(h, 107, PANEL_MOUSE_LBDOWN);
    EXPECT_EQ(host().vesselByName("kestrinLR"), nullptr) << "the arm is closed";
    host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT});
    host().runUntil(host().simTime() + 0.5, 0.05);
    host().clickArea(h, 107, PANEL_MOUSE_LBDOWN);
    EXPECT_NE(host().vesselByName("kestrinLR"), nullptr);
    EXPECT_EQ(stage(h).state().configuration, upperstage::STACK_RELEASED);
    EXPECT_EQ(meshesPresent(h), (std::vector<UINT>{0}));
    EXPECT_DOUBLE_EQ(record(h).emptyMass, 11820.0);
    EXPECT_EQ(host().focus(), host().vesselByName("kestrinLR"));

    // A bare stage releases nothing more, whatever flies by the spacecraft's name.
    const std::size_t vessels = host().vessels().size();
    host().setFocus(h);
    host().pressKey(OAPI_KEY_J);
    EXPECT_EQ(host().vessels().size(), vessels);
}

// The spacecraft is made 11 m ahead, 1 m/s faster, and takes the stage's mission time, its battery, the
// array drive and whether the panels are out (moving panels are not).
TEST_F(StageCockpit, ReleaseHandsTheSpacecraftItsClockBatteryAndPanels) {
    struct Case {
        const char *name;
        std::vector<std::string> panelLines;
        int panelStatus;
        const char *panelsItem;
    };
    const Case cases[] = {{"panels out", {"SR_spa1 1 1.0"}, core::SWITCH_OPEN, "TRUE"},
                          {"panels stowed", {}, core::SWITCH_CLOSED, "FALSE"},
                          {"panels moving out", {"SR_spa1 3 0.0"}, core::SWITCH_OPENING, "FALSE"}};
    for (const Case &c : cases) {
        startHost();
        writeStackFiles();
        // Released before any frame, so that no battery step has moved the charge read.
        std::vector<std::string> lines = {"CONFIGURATION " + std::to_string(upperstage::STACK_NO_FAIRINGS),
                                          "MECO_status 1", "FUELRTIMER 500.0000",
                                          kestrin_test::missionClockLine(700.123456), "batterycharge_kes 77.25"};
        lines.insert(lines.end(), c.panelLines.begin(), c.panelLines.end());
        OBJHANDLE h = load(lines);
        ASSERT_EQ(stage(h).deviceStates().solarPanelA1.status, c.panelStatus) << c.name;
        const VECTOR3 pos = record(h).pos, vel = record(h).vel;
        host().pressKey(OAPI_KEY_J);
        const std::string file = readFile("KestrinLRjett.cfg");
        EXPECT_NE(file.find("O2TIME-ZUK7 = 700.1235"), std::string::npos) << c.name << ":\n" << file;
        EXPECT_NE(file.find("BATTERYCHARGE = 77.2500"), std::string::npos) << c.name << ":\n" << file;
        EXPECT_NE(file.find(std::string("SOLAR_PANEL_STATUS = ") + c.panelsItem), std::string::npos)
            << c.name << ":\n" << file;
        OBJHANDLE lr = host().vesselByName("kestrinLR");
        ASSERT_NE(lr, nullptr) << c.name;
        const VECTOR3 ahead = record(lr).pos - pos, faster = record(lr).vel - vel;
        EXPECT_NEAR(length(ahead), 11.0, 1e-6) << c.name;
        EXPECT_NEAR(length(faster), 1.0, 1e-6) << c.name;
    }
}

// The crew rode up with the stage: the spacecraft released late in the mission still takes its crew from the
// configuration file.
TEST_F(StageCockpit, ReleasedSpacecraftTakesItsCrewFromTheConfiguration) {
    writeStackFiles("CMD = TRUE\nPLT = FALSE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n");
    prepare({.met = 2000.0, .configuration = upperstage::STACK_NO_FAIRINGS});
    host().pressKey(OAPI_KEY_J);
    OBJHANDLE lr = host().vesselByName("kestrinLR");
    ASSERT_NE(lr, nullptr);
    EXPECT_TRUE(hasMesh(lr, core::SEAT_COMMANDER));
    EXPECT_FALSE(hasMesh(lr, core::SEAT_PILOT)) << "the pilot's place is empty in the configuration";
}

// The visitor moves over to the spacecraft by the port that held the stage; the stage's port moves to the
// top of the bare stage, free.
TEST_F(StageCockpit, ReleaseMovesADockedVisitorOverToTheSpacecraft) {
    OBJHANDLE h = prepare({.configuration = upperstage::STACK_NO_FAIRINGS});
    OBJHANDLE visitor = dockVisitor(h);
    host().pressKey(OAPI_KEY_J);
    OBJHANDLE lr = host().vesselByName("kestrinLR");
    ASSERT_NE(lr, nullptr);
    EXPECT_EQ(record(h).docks[0].mate, 0u);
    EXPECT_DOUBLE_EQ(record(h).docks[0].pos.z, 14.75);
    EXPECT_EQ(record(lr).docks[0].mate, record(visitor).id);
    EXPECT_EQ(record(visitor).docks[1].mate, record(lr).id);
    EXPECT_EQ(stage(h).hudMessage().timeLeft(), 0.0) << "no failure to report";
}

// The dock lamp is lit while the port is free, out while a vessel is docked, and lit again after undocking.
TEST_F(StageCockpit, DockLampFollowsThePort) {
    constexpr double frame = 1.0 / 64;
    OBJHANDLE h = prepare({.configuration = upperstage::STACK_NO_FAIRINGS});
    const UINT lamp = stage(h).gaugeAnimations().dockLamp;
    host().step(frame);
    EXPECT_EQ(host().animationState(h, lamp), 1.0);
    dockVisitor(h);
    host().step(frame);
    EXPECT_EQ(host().animationState(h, lamp), 0.0);
    host().vesselInterface(h)->Undock(ALLDOCKS);
    host().step(frame);
    EXPECT_EQ(host().animationState(h, lamp), 1.0);
}

TEST_F(StageCockpit, CockpitSitsOnTheSpacecraftHull) {
    OBJHANDLE h = prepare({});
    const hostsim::Vessel &v = record(h);
    ASSERT_NE(v.vc.area(1291), nullptr);
    EXPECT_DOUBLE_EQ(v.vc.area(1291)->centre.z, 17.565);
    EXPECT_DOUBLE_EQ(v.vc.area(106)->centre.z, 17.565);
    EXPECT_DOUBLE_EQ(v.vc.area(49)->centre.z, 17.545);
    EXPECT_EQ(v.vc.area(1285), nullptr) << "no attitude boost selectors";
    EXPECT_EQ(v.vc.area(1290), nullptr) << "no external oxygen switch";
}

}  // namespace
