// The short-range spacecraft's cockpit in the host, where it differs from the long-range one: the panel
// closer to the crew with a few areas moved and the solar-array button renumbered, the eye points and HUD
// centres of the positions, the keys and areas whose mission-clock gates differ, the separation cover's
// single click, the oxygen re-base of a transfer from the smaller supply, and the default crew's own ids.
#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../clients/crew_test_support.h"
#include "cockpit_checks.h"
#include "long_range_cockpit_fixture.h"

namespace {

using kestrin_test::areaIds;
using kestrin_test::areaOf;
using kestrin_test::expectVector;

using core::CrewedDevices;
using kestrin_test::Device;
using kestrin_test::alarm;
using kestrin_test::alarm2;
using kestrin_test::allDeployables;
using kestrin_test::Probe;

constexpr int LEFT = PANEL_MOUSE_LBDOWN;
constexpr int RIGHT = PANEL_MOUSE_RBDOWN;
constexpr double panelZ = 4.215;



class ShortRangeCockpitTest : public kestrin_test::LongRangeCockpitTest {
protected:
    void SetUp() override {
        LongRangeCockpitTest::SetUp();
        writeFile("KestrinSR.cfg", kestrin_test::fullCrewConfig());
    }
    OBJHANDLE createShortRange(const std::string &name = "S1") { return createSpacecraft(name, "kestrinSR"); }
};

// Both front seats see the HUD on the commander's side.
TEST_F(ShortRangeCockpitTest, EachPositionHasItsEyePointAndHud) {
    OBJHANDLE k = createShortRange();
    const struct {
        VECTOR3 camera;
        bool hud;
    } positions[] = {
        {_V(-0.45, 2.22, 3.62), true},    {_V(0.45, 2.22, 3.62), true},    {_V(0.601, 0.233, 3.77), false},
        {_V(-0.601, 0.233, 3.77), false}, {_V(-1.601, 0.233, 3.77), false}, {_V(1.601, 0.233, 3.77), false},
    };
    for (int id = 0; id < 6; ++id) {
        ASSERT_TRUE(host().loadVC(k, id)) << id;
        const hostsim::VcRegistry &vc = record(k).vc;
        expectVector(vc.cameraOffset, positions[id].camera, "camera of " + std::to_string(id));
        ASSERT_EQ(vc.hud.has_value(), positions[id].hud) << id;
        if (vc.hud) {
            expectVector(vc.hud->hudcnt, _V(-0.43, 2.177, panelZ), "HUD of " + std::to_string(id));
            EXPECT_DOUBLE_EQ(vc.hud->size, 0.95);
        }
        EXPECT_EQ(state(k).vcSeat, id);
    }
}

TEST_F(ShortRangeCockpitTest, PanelAreasLieInTheirPlaneWithTheBuildsOwnPlaces) {
    OBJHANDLE k = createShortRange();
    const struct {
        int position, id, mouse;
        VECTOR3 centre;
        double radius;
    } samples[] = {
        {0, 1, PANEL_MOUSE_DOWN, _V(0.098, 2.04, panelZ), 0.02},
        {0, 99, LEFT, _V(-0.119, 1.741, panelZ), 0.02},
        {0, 106, RIGHT, _V(-0.11, 1.7415, panelZ), 0.015},
        {0, 108, RIGHT, _V(-0.083, 1.7415, panelZ), 0.015},
        {0, 112, RIGHT, _V(-0.7, 1.685, panelZ), 0.015},
        {0, 110, LEFT, _V(-0.715, 1.685, panelZ), 0.01},
        {0, 12801, LEFT, _V(0.118, 1.72, panelZ), 0.015},
        {0, 1291, LEFT, _V(-0.869, 1.853, panelZ), 0.015},
        {0, 1292, LEFT, _V(-0.869, 1.781, panelZ), 0.015},
        {0, 1295, LEFT, _V(-0.826, 1.781, panelZ), 0.01},
        {0, 1000, LEFT, _V(-0.678, 1.83, panelZ), 0.012},
        {0, 1130, LEFT, _V(-0.521, 1.86, panelZ), 0.008},
        {1, 143, LEFT, _V(0.387, 1.86, panelZ), 0.012},
        {1, 1290, LEFT, _V(0.851, 2.202, panelZ), 0.015},
    };
    for (const auto &s : samples) {
        ASSERT_TRUE(host().loadVC(k, s.position));
        const hostsim::VcArea *a = areaOf(record(k), s.id);
        ASSERT_NE(a, nullptr) << s.id;
        EXPECT_EQ(a->mouse, s.mouse) << s.id;
        expectVector(a->centre, s.centre, "area " + std::to_string(s.id));
        EXPECT_DOUBLE_EQ(a->radius, s.radius) << s.id;
    }
    // The solar arrays answer under their own number only.
    EXPECT_EQ(areaIds(record(k)).count(1280), 0u);
    EXPECT_EQ(areaIds(record(k)).size(), 37u + 30u + 1u) << "panel, the pilot's display buttons, external oxygen";
}

// What a key or a click meets.
struct Given {
    double met = 700.0;
    bool docked = false;
    std::vector<Device> open;
};

struct InputCase {
    const char *name;
    DWORD key;  // 0: a click on area
    std::vector<DWORD> held;
    int area;
    int button;
    Given given;
    int result;  // key consumed, or the click's result
    std::vector<int> sounds;
    std::vector<Device> toggled;
    std::function<void(const Probe &)> check = nullptr;
};

void PrintTo(const InputCase &c, std::ostream *os) { *os << c.name; }

InputCase press(const char *name, DWORD key, std::vector<DWORD> held, Given given, std::vector<int> sounds,
                std::vector<Device> toggled, std::function<void(const Probe &)> check = nullptr) {
    return {name, key, std::move(held), 0, 0, std::move(given), 1, std::move(sounds), std::move(toggled),
            std::move(check)};
}
InputCase click(const char *name, int area, int button, Given given, std::vector<int> sounds,
                std::vector<Device> toggled, std::function<void(const Probe &)> check = nullptr) {
    return {name, 0, {}, area, button, std::move(given), 1, std::move(sounds), std::move(toggled), std::move(check)};
}

Given at(double met, std::vector<Device> open = {}, bool docked = false) { return {met, docked, std::move(open)}; }

void expectSeparated(const Probe &p) {
    EXPECT_EQ(p.m.configuration, 1);
    EXPECT_NE(p.host.vesselByName("kestrinSRcap"), nullptr);
}
void expectNotSeparated(const Probe &p) { EXPECT_EQ(p.m.configuration, 0); }

const std::vector<InputCase> inputCases = {
    // J has no clock gate: its refusal with the cabin hatch open while docked comes before the gate. The arm's
    // own controls wait for the gate, so J separates only after it.
    press("JSeparates", OAPI_KEY_J, {}, at(700, {&CrewedDevices::separationArm}), {}, {}, expectSeparated),
    press("JRefusesEarlyWithTheCabinHatchOpenWhileDocked", OAPI_KEY_J, {},
          at(100, {&CrewedDevices::cabinHatch}, true), {1}, {alarm, alarm2}, expectNotSeparated),
    press("JWithoutTheArmIsSilentEarly", OAPI_KEY_J, {}, at(100), {}, {}, expectNotSeparated),
    // Shift+I has none either; the other Shift keys keep theirs.
    press("ShiftIMovesTheLeverEarly", OAPI_KEY_I, {OAPI_KEY_LSHIFT}, at(100, {&CrewedDevices::cappPress}), {11}, {},
          [](const Probe &p) { EXPECT_DOUBLE_EQ(p.m.pressureLever, 0.5); }),
    press("ShiftIWithoutPressurisationIsSilentEarly", OAPI_KEY_I, {OAPI_KEY_LSHIFT}, at(100), {}, {},
          [](const Probe &p) { EXPECT_DOUBLE_EQ(p.m.pressureLever, 0.0); }),
    press("ShiftOStillGated", OAPI_KEY_O, {OAPI_KEY_LSHIFT}, at(100, {&CrewedDevices::cappPress}), {1}, {alarm}),
    // The key arms with two clicks as in the long-range cockpit; the cover with one.
    press("ShiftJClicksTwice", OAPI_KEY_J, {OAPI_KEY_LSHIFT}, at(700), {11, 11}, {&CrewedDevices::separationArm}),
    press("ShiftJStillGated", OAPI_KEY_J, {OAPI_KEY_LSHIFT}, at(100), {1}, {alarm}),
    click("SeparationCoverClicksOnce", 108, RIGHT, at(700), {11}, {&CrewedDevices::separationArm}),
    click("SeparationCoverRefusedWhileDocked", 108, RIGHT, at(700, {}, true), {11, 1}, {alarm}),
    click("SeparationCoverGated", 108, RIGHT, at(100), {1}, {alarm}),
    // The cockpit's separation button and lever keep their gates.
    click("SeparationButtonStillGated", 107, LEFT, at(100), {1}, {alarm}, expectNotSeparated),
    click("LeverHalfAreaStillGated", 110, LEFT, at(100, {&CrewedDevices::cappPress}), {1}, {alarm},
          [](const Probe &p) { EXPECT_DOUBLE_EQ(p.m.pressureLever, 0.0); }),
    // The spare buttons: 102 at any time, 103 and 105 after the gate.
    click("Spare102Ungated", 102, LEFT, at(100), {11, 1}, {alarm}),
    click("Spare103Gated", 103, LEFT, at(100), {1}, {alarm}),
    click("Spare103AfterTheGate", 103, LEFT, at(700), {11, 1}, {alarm}),
    click("Spare105Gated", 105, LEFT, at(100), {1}, {alarm}),
    // The renumbered solar-array button keeps the action and the gate.
    click("SolarArrays", 12801, LEFT, at(700), {11, 32}, allDeployables),
    click("SolarArraysGated", 12801, LEFT, at(100), {1}, {alarm}),
};

class InputTable : public ShortRangeCockpitTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTable, InputMeetsStateAndActs) {
    const InputCase &c = GetParam();
    kestrin_test::CrewedGiven g;
    g.className = "kestrinSR";
    g.crewConfig = kestrin_test::fullCrewConfig();
    g.met = c.given.met;
    g.dockedMass = c.given.docked ? 1000.0 : 0.0;
    g.open = c.given.open;
    g.position = 0;
    OBJHANDLE k = prepare(g);

    const std::size_t mark = soundMark(k);
    const std::vector<int> before = statuses(k);
    const int result = c.key != 0 ? host().pressKey(c.key, c.held) : host().clickArea(k, c.area, c.button);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(playedSince(k, mark), c.sounds);
    EXPECT_EQ(changedSince(k, before), positionsOf(c.toggled));
    if (c.check) c.check({host(), k, object(k), state(k), record(k)});
}

INSTANTIATE_TEST_SUITE_P(Cases, InputTable, ::testing::ValuesIn(inputCases),
                         [](const ::testing::TestParamInfo<InputCase> &info) { return info.param.name; });

// The hand-over goes through this build's file, and the capsule starts closer ahead of the shorter hull.
TEST_F(ShortRangeCockpitTest, SeparationHandsOverThroughItsOwnFile) {
    writeFile("KestrinLRjett.cfg", "STALE = 1\n");
    OBJHANDLE k = armedAt(700.0, "S1", "kestrinSR", {"MS3_ABOARD 0"});
    const VECTOR3 pos = record(k).pos, vel = record(k).vel;

    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    EXPECT_EQ(readFile("KestrinSRjett.cfg"),
              "O2TIME = 700.0000\nCMD_ABOARD_CAP = 1\nPLT_ABOARD_CAP = 1\nMS1_ABOARD_CAP = 1\n"
              "MS2_ABOARD_CAP = 1\nMS3_ABOARD_CAP = 0\nMS4_ABOARD_CAP = 1\n");
    EXPECT_EQ(readFile("KestrinLRjett.cfg"), "STALE = 1\n");
    const OBJHANDLE capsule = host().vesselByName("kestrinSRcap");
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(record(capsule).className, "kestrinSRcap");
    expectVector(record(capsule).pos - pos, mul(record(k).rot, _V(0, 0, 4.67)), "capsule ahead");
    expectVector(record(capsule).vel - vel, mul(record(k).rot, _V(0, 0, 0.2)), "capsule drifting forward");
    EXPECT_EQ(host().focus(), capsule);
}

class ShortRangeCrew : public ShortRangeCockpitTest {
protected:
    void SetUp() override {
        ShortRangeCockpitTest::SetUp();
        hostsim::crew::installCrewAddon(host());
        host().registerVesselClass("CrewShip", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<crew_test::CrewShip>(h, flightModel, crew_test::CrewShipSetup{});
        });
    }
};

// The re-base counts from the short-range supply of 81.
TEST_F(ShortRangeCrew, TransferRebasesTheOxygenClockOnTheSmallerSupply) {
    // A period that starts when the clock reaches 2001 s with 60 units left.
    std::vector<std::string> lines = fullCrewLines();
    lines.insert(lines.end(), {"DOCKINGHATCH 1 1.0000", "O2TIME_VAR 2001", "OXY_VAR 21"});
    OBJHANDLE k = spacecraftAt(2000, "S1", "kestrinSR", lines);
    dockVessel(k, "Station", "CrewShip");
    host().runUntil(host().simTime() + 1.0, 0.125);
    ASSERT_EQ(object(k).oxygenSupply().remaining, 60.0);
    const double met = object(k).missionClock().missionElapsedTime;

    ASSERT_EQ(host().pressKey(OAPI_KEY_2, {OAPI_KEY_LALT}), 1);
    EXPECT_EQ(state(k).crewAboard[core::SEAT_PILOT], 0);
    EXPECT_DOUBLE_EQ(object(k).oxygenSupply().offset, 21.0);
    EXPECT_DOUBLE_EQ(object(k).oxygenSupply().startTime, met);
    EXPECT_EQ(drawnHudMessage(), "Transfer to docked ship Ok - Pilot transfered");
}

TEST_F(ShortRangeCrew, DefaultCrewCarriesEachPlacesOwnId) {
    createShortRange();
    const std::string saved = host().scenarioText();
    for (const char *line : {" UMMUCREW Com-Commander-41-65-74\n", " UMMUCREW Pil-Pilot-27-67-55\n",
                             " UMMUCREW Ms1-MS1-15-70-45\n", " UMMUCREW Ms2-MS2-15-70-45\n",
                             " UMMUCREW Ms3-MS3-15-70-45\n", " UMMUCREW Ms4-MS4-15-70-45\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

}  // namespace
