// The re-entry vehicle's virtual cockpit in the host: what each of the six positions registers (areas,
// displays, HUD, camera place and neighbours) and the position it records; one table of clicks on its
// areas, with the mission clock, the altitude, the ground and the state they meet, against what they do;
// each area's devices carried to their ends by the post-step; the camera shaking about the position taken;
// the attitude-mode knob with its redraw, the display buttons and the clock display.
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cockpit_checks.h"
#include "reentry_fixture.h"

namespace {

using kestrin_test::areaIds;
using kestrin_test::areaOf;
using kestrin_test::expectVector;

using core::ReentryDevices;
using Device = kestrin_test::ReentryDevice;
using Given = kestrin_test::ReentryGiven;

constexpr int LEFT = PANEL_MOUSE_LBDOWN;
constexpr int RIGHT = PANEL_MOUSE_RBDOWN;
constexpr double panelZ = -0.455;
constexpr double heavy = 200000.0;  // kg, heavier than the 150 t that external supplies need

const Device alarm = &ReentryDevices::masterAlarm;
const Device alarm2 = &ReentryDevices::masterAlarm2;
const std::vector<Device> legsAndRetro = {&ReentryDevices::retroArm, &ReentryDevices::leg1, &ReentryDevices::leg2,
                                          &ReentryDevices::leg3, &ReentryDevices::leg4};
const std::vector<Device> drogues = {&ReentryDevices::parachuteCover, &ReentryDevices::drogueChutes};

// A small builder for the state a click meets.
struct G : Given {
    G &met(double t) { Given::met = t; return *this; }
    G &high(double h) { altitude = h; return *this; }
    G &ground() { landed = true; return *this; }
    G &dockedTo(double mass) { docked = true; stationMass = mass; return *this; }
    G &opened(std::vector<Device> d) { open = std::move(d); return *this; }
    G &moving(std::vector<Device> d) { opening = std::move(d); return *this; }
    G &power(int mode) { powerMode = mode; return *this; }
    G &oxygen(int mode) { oxygenMode = mode; return *this; }
};

struct Probe {
    hostsim::Host &host;
    OBJHANDLE h;
    core::ReentryVessel &vessel;
    const hostsim::Vessel &record;
};

void expectDocked(const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }
void expectUndocked(const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 0u); }
// The shield mesh shows the legs out.
void legShield(const Probe &p) {
    ASSERT_TRUE(p.record.meshes[8].has_value());
    EXPECT_EQ(p.record.meshes[8]->mesh, p.vessel.moduleState().burnedShieldLegMesh);
}

struct AreaCase {
    const char *name;
    int area;
    int button;
    Given given;
    bool result;
    std::vector<int> sounds;
    std::vector<Device> toggled;
    std::function<void(const Probe &)> check = nullptr;
    int position = 0;
};

void PrintTo(const AreaCase &c, std::ostream *os) { *os << c.name; }

const std::vector<AreaCase> baseCases = {
    // Navigation-mode buttons, before the gate too.
    {"KillrotBeforeTheGate", 49, LEFT, G().met(0), true, {6}, {&ReentryDevices::killrotButton},
     [](const Probe &p) { EXPECT_EQ(p.record.navmodes.count(NAVMODE_KILLROT), 1u); }},
    {"AntinormalTurnsKillrotOff", 54, LEFT, G().opened({&ReentryDevices::killrotButton}), true, {6},
     {&ReentryDevices::killrotButton, &ReentryDevices::antinormalButton}},

    // Undock button: external power keeps the docked vessel.
    {"UndockButton", 99, LEFT, G().dockedTo(1000).opened({&ReentryDevices::undockArm}), true, {11}, {},
     expectUndocked},
    {"UndockButtonWithExternalPower", 99, LEFT,
     G().dockedTo(1000).opened({&ReentryDevices::undockArm, &ReentryDevices::extPowerSwitch}), true, {11, 1},
     {alarm, &ReentryDevices::undockButton}, expectDocked},
    {"UndockButtonWithTheHatchOpen", 99, LEFT,
     G().dockedTo(1000).opened({&ReentryDevices::undockArm, &ReentryDevices::dockingHatch}), true, {11, 1},
     {alarm, alarm2}, expectDocked},
    {"UndockButtonWithoutTheArm", 99, LEFT, G().dockedTo(1000), true, {11}, {}, expectDocked},

    // Docking hatch, legs and retro-rockets, as the keys.
    {"DockingHatchNotDocked", 101, LEFT, G(), true, {11, 1}, {alarm, alarm2}},
    {"DockingHatchDocked", 101, LEFT, G().dockedTo(1000), true, {11, 22}, {&ReentryDevices::dockingHatch}},
    {"LegsAt3000m", 102, LEFT, G().high(3000), true, {11, 20}, legsAndRetro, legShield},
    {"UnarmedLegsStayAt12km", 102, LEFT, G().high(12000), true, {11, 1}, {alarm}},

    // Drogues: the mission clock holds the deployment back and lets the height's refusal through.
    {"DroguesAt7000mPastTheGate", 103, LEFT, G().high(7000), true, {11, 24, 23}, drogues},
    {"DroguesAtExactly8000m", 103, LEFT, G().high(8000), true, {11, 24, 23}, drogues},
    {"DroguesAt7000mBeforeTheGate", 103, LEFT, G().high(7000).met(599.99), true, {11}, {}},
    {"DroguesAt7000mAtTheGate", 103, LEFT, G().high(7000).met(600), true, {11}, {}},
    {"DroguesNotWithTheMainChuteMoving", 103, LEFT, G().high(7000).moving({&ReentryDevices::mainChute}), true,
     {11}, {}},
    {"DroguesAt9000mPastTheGateOnlyClick", 103, LEFT, G().high(9000), true, {11}, {}},
    {"DroguesAt9000mBeforeTheGateRefused", 103, LEFT, G().high(9000).met(599.99), true, {11, 1}, {alarm}},
    {"DroguesAt9000mAtTheGateOnlyClick", 103, LEFT, G().high(9000).met(600), true, {11}, {}},

    // Cabin hatch: on the ground past the gate only.
    {"CabinHatchOnTheGround", 104, LEFT, G().ground(), true, {11, 22}, {&ReentryDevices::cabinHatch}},
    {"CabinHatchOnTheGroundJustPastTheGate", 104, LEFT, G().ground().met(600.01), true, {11, 22},
     {&ReentryDevices::cabinHatch}},
    {"CabinHatchOnTheGroundAtTheGate", 104, LEFT, G().ground().met(600), true, {11, 1}, {alarm, alarm2}},
    {"CabinHatchOnTheGroundBeforeTheGate", 104, LEFT, G().ground().met(599.99), true, {11, 1}, {alarm, alarm2}},
    {"CabinHatchInFlight", 104, LEFT, G(), true, {11, 1}, {alarm, alarm2}},

    // Flotation switch and the undock arming cover (right button only).
    {"FlotationSwitchInFlight", 105, LEFT, G(), true, {11}, {&ReentryDevices::gallSwitch}},
    {"FlotationSwitchOnTheGround", 105, LEFT, G().ground(), true, {11, 1}, {alarm}},
    {"UndockCover", 106, RIGHT, G(), true, {11}, {&ReentryDevices::undockArm}},
    {"UndockCoverIgnoresTheLeftButton", 106, LEFT, G(), false, {}, {}},

    // The separation button and its cover stay on the panel without a function; the pressure controls
    // refuse.
    {"SeparationButtonDoesNothing", 107, LEFT, G().dockedTo(1000), false, {}, {}, expectDocked},
    {"SeparationCoverDoesNothing", 108, RIGHT, G().met(0), false, {}, {}},
    {"PressureLeverRefused", 110, LEFT, G().met(0), true, {1}, {alarm}},
    {"PressurisationRefused", 112, RIGHT, G(), true, {1}, {alarm}},

    // Clock display.
    {"ClockDisplayOn", 1281, LEFT, G().met(0), true, {6}, {},
     [](const Probe &p) { EXPECT_EQ(p.vessel.clockDisplayState(), 1); }},

    // External power by source mode and docked mass.
    {"PowerNothingDocked", 1289, LEFT, G(), true, {11, 1}, {alarm},
     [](const Probe &p) { EXPECT_EQ(p.vessel.moduleState().internalPower, 1); }},
    {"PowerDockedAtExactly150t", 1289, LEFT, G().dockedTo(150000.0), true, {11}, {}},
    {"PowerDockedHeavy", 1289, LEFT, G().dockedTo(heavy), true, {11, 42}, {&ReentryDevices::extPowerSwitch},
     [](const Probe &p) {
         const core::ReentryModuleState &m = p.vessel.moduleState();
         EXPECT_EQ(m.internalPower, 0);
         EXPECT_EQ(m.dockedMass, heavy);
         EXPECT_EQ(m.dockedVessel, p.host.vesselByName("Station"));
     }},
    {"PowerMode1NothingDocked", 1289, LEFT, G().power(1), true, {11, 42, 1},
     {&ReentryDevices::extPowerSwitch, alarm}},

    // External oxygen, from the pilot's seat only.
    {"OxygenHatchClosed", 1290, LEFT, G().dockedTo(heavy), true, {6, 1}, {alarm}, nullptr, 1},
    {"OxygenFromAHeavyVessel", 1290, LEFT, G().dockedTo(heavy).opened({&ReentryDevices::dockingHatch}), true, {6},
     {&ReentryDevices::extOxygenSwitch}, [](const Probe &p) { EXPECT_EQ(p.vessel.moduleState().internalOxygen, 0); },
     1},
    {"OxygenNotFromTheCommandersSeat", 1290, LEFT, G().oxygen(1), false, {}, {}, nullptr, 0},

    // Docking light: refused only while the mission clock reads exactly zero.
    {"DockingLightAtZero", 1293, LEFT, G().met(0), true, {1}, {alarm}},
    {"DockingLightInTheCountdown", 1293, LEFT, G().met(-10), true, {11}, {&ReentryDevices::dockingLightSwitch}},
    {"DockingLightBeforeTheGate", 1293, LEFT, G().met(100), true, {11}, {&ReentryDevices::dockingLightSwitch}},
    {"DockingLightAtTheGate", 1293, LEFT, G().met(600), true, {11}, {&ReentryDevices::dockingLightSwitch}},

    // Position lights and the corridor selector.
    {"PositionLights", 1294, LEFT, G(), true, {11}, {&ReentryDevices::positionLightSwitch}},
    {"CorridorStepOn", 9911, RIGHT, G(), true, {5}, {&ReentryDevices::corridorSwitch1}},
    {"CorridorStepBackWhenOff", 9912, LEFT, G(), true, {}, {}},
};

// Every area behind the command gate, just before it and exactly at it (docked; the undock arm's cover
// waits for the gate too, so the arm is still closed).
const std::vector<AreaCase> areaCases = [] {
    std::vector<AreaCase> cases = baseCases;
    const struct {
        const char *before;
        const char *at;
        int area;
        int button;
    } gated[] = {
        {"UndockButtonBeforeTheGate", "UndockButtonAtTheGate", 99, LEFT},
        {"DockingHatchBeforeTheGate", "DockingHatchAtTheGate", 101, LEFT},
        {"LegsBeforeTheGate", "LegsAtTheGate", 102, LEFT},
        {"FlotationBeforeTheGate", "FlotationAtTheGate", 105, LEFT},
        {"UndockCoverBeforeTheGate", "UndockCoverAtTheGate", 106, RIGHT},
        {"PositionLightsBeforeTheGate", "PositionLightsAtTheGate", 1294, LEFT},
        {"CorridorOnBeforeTheGate", "CorridorOnAtTheGate", 9911, RIGHT},
        {"CorridorBackBeforeTheGate", "CorridorBackAtTheGate", 9912, LEFT},
    };
    for (const auto &g : gated) {
        const G given = G().dockedTo(1000);
        cases.push_back({g.before, g.area, g.button, G(given).met(599.99), true, {1}, {alarm}, expectDocked});
        cases.push_back({g.at, g.area, g.button, G(given).met(600), true, {}, {}, expectDocked});
    }
    return cases;
}();

class ReentryVcTest : public kestrin_test::ReentryCockpitTest {};

class ReentryAreaTable : public ReentryVcTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ReentryAreaTable, ClickMeetsStateAndActs) {
    const AreaCase &c = GetParam();
    OBJHANDLE h = prepare(c.given);
    ASSERT_TRUE(host().loadVC(h, c.position));
    const std::size_t mark = soundMark(h);
    const std::vector<int> before = statuses(h);

    EXPECT_EQ(host().clickArea(h, c.area, c.button), c.result);

    EXPECT_EQ(playedSince(h, mark), c.sounds);
    EXPECT_EQ(changedSince(h, before), positionsOf(c.toggled));
    if (c.check) c.check({host(), h, vehicle(h), record(h)});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReentryAreaTable, ::testing::ValuesIn(areaCases),
                         [](const ::testing::TestParamInfo<AreaCase> &info) { return info.param.name; });

const std::set<int> panelIds = {1,    49,   50,  51,  52,  53,  54,  103, 105,  104,  101,  102,  99,
                                106,  9911, 9912, 107, 108, 109, 110, 111, 112, 1281, 1293, 1294, 1289};
TEST_F(ReentryVcTest, EachPositionRegistersItsAreasDisplaysHudAndCameraAndIsRecorded) {
    using kestrin_test::commanderDisplayIds, kestrin_test::pilotDisplayIds, kestrin_test::unite;
    OBJHANDLE h = createVehicle();
    const kestrin_test::VcPosition positions[] = {
        {unite(panelIds, commanderDisplayIds), _V(-0.45, 2.18, -1.25), {{-1, 1, -1, 3}}, true, -0.43},
        {unite(panelIds, pilotDisplayIds, {1290}), _V(0.45, 2.18, -1.25), {{0, -1, -1, 2}}, true, 0.43},
        {panelIds, _V(0.601, 0.144, -1.0), {{3, 5, 1, -1}}, false, 0},
        {panelIds, _V(-0.601, 0.144, -1.0), {{4, 2, 0, -1}}, false, 0},
        {panelIds, _V(-1.601, 0.144, -1.0), {{-1, 3, 0, -1}}, false, 0},
        {panelIds, _V(1.601, 0.144, -1.0), {{2, -1, 1, -1}}, false, 0},
    };
    // Backwards, so that each position is recorded over another.
    for (int id = 5; id >= 0; --id) {
        ASSERT_TRUE(host().loadVC(h, id)) << id;
        kestrin_test::expectVcPosition(record(h), id, positions[id], panelZ);
        EXPECT_EQ(vehicle(h).moduleState().vcSeat, id) << "the camera shakes about the position taken";
    }
}

TEST_F(ReentryVcTest, AreaPlacesAndMouseModesInTheVehiclesFrame) {
    OBJHANDLE h = createVehicle();
    ASSERT_TRUE(host().loadVC(h, 1));
    const kestrin_test::VcAreaSample samples[] = {
        {1, PANEL_REDRAW_USER, PANEL_MOUSE_DOWN, _V(0.098, 2.04, panelZ), 0.02},
        {103, PANEL_REDRAW_NEVER, LEFT, _V(0.024, 1.72, panelZ), 0.015},
        {106, PANEL_REDRAW_NEVER, RIGHT, _V(-0.119, 1.7415, -0.475), 0.015},
        {108, PANEL_REDRAW_NEVER, RIGHT, _V(-0.073, 1.7415, -0.475), 0.015},
        {112, PANEL_REDRAW_NEVER, RIGHT, _V(-0.7, 1.6915, -0.475), 0.015},
        {9911, PANEL_REDRAW_NEVER, RIGHT, _V(-0.09931, 1.795, panelZ), 0.03},
        {1289, PANEL_REDRAW_NEVER, LEFT, _V(-0.826, 1.853, panelZ), 0.015},
        {1290, PANEL_REDRAW_NEVER, LEFT, _V(0.851, 2.202, panelZ), 0.015},
        {144, PANEL_REDRAW_NEVER, LEFT, _V(0.573, 1.83, panelZ), 0.012},
        {143, PANEL_REDRAW_NEVER, LEFT, _V(0.387, 1.86, panelZ), 0.012},
    };
    for (const kestrin_test::VcAreaSample &s : samples) kestrin_test::expectVcArea(record(h), s);
}

// A position the neighbour links never lead to gets the panel without a camera place; the shake stays
// about the seat last taken.
TEST_F(ReentryVcTest, APositionOutsideTheSixGetsThePanelButNoPlace) {
    OBJHANDLE h = createVehicle();
    ASSERT_TRUE(host().loadVC(h, 4));
    for (int id : {6, -1}) {
        EXPECT_FALSE(host().loadVC(h, id)) << id;
        EXPECT_EQ(areaIds(record(h)), panelIds) << id;
        EXPECT_FALSE(record(h).vc.hud.has_value()) << id;
        EXPECT_EQ(vehicle(h).moduleState().vcSeat, 4) << id;
    }
}

// The two corridor spheres almost coincide: one place steps the selector on with the right button and back
// with the left.
TEST_F(ReentryVcTest, OnePlaceStepsTheCorridorOnWithTheRightButtonAndBackWithTheLeft) {
    OBJHANDLE h = prepare(G());
    ASSERT_TRUE(host().loadVC(h, 3));
    const VECTOR3 selector = _V(-0.099315, 1.795, panelZ);
    EXPECT_TRUE(host().clickAt(h, selector, RIGHT));
    EXPECT_EQ(devices(h).corridorSwitch1.status, core::SWITCH_OPENING);
    host().runUntil(host().simTime() + 0.3, 0.1);  // the switch comes to rest open
    EXPECT_TRUE(host().clickAt(h, selector, LEFT));
    EXPECT_EQ(devices(h).corridorSwitch1.status, core::SWITCH_CLOSING);
}

// The knob turns the host's attitude mode one step per click and refuses at either end; the host's change
// of mode asks for the knob's redraw, which shows the mode with the next frame.
TEST_F(ReentryVcTest, AttitudeModeKnobAndItsRedraw) {
    OBJHANDLE h = prepare(G().high(300000));  // low down the descent keeps the attitude mode off
    ASSERT_TRUE(host().loadVC(h, 0));
    const UINT knob = devices(h).rcsModeKnob.animation;
    const struct {
        int button;
        bool result;
        int modeAfter;
    } clicks[] = {
        {RIGHT, true, RCS_LIN}, {RIGHT, false, RCS_LIN}, {LEFT, true, RCS_ROT},
        {LEFT, true, RCS_NONE}, {LEFT, false, RCS_NONE},
    };
    ASSERT_EQ(record(h).rcsMode, RCS_ROT);
    for (const auto &c : clicks) {
        const std::size_t mark = soundMark(h);
        EXPECT_EQ(host().clickArea(h, 1, c.button), c.result);
        EXPECT_EQ(record(h).rcsMode, c.modeAfter);
        EXPECT_EQ(playedSince(h, mark), std::vector<int>{5});
        host().step(0.1);
        EXPECT_DOUBLE_EQ(host().animationState(h, knob), c.modeAfter * 0.5);
    }
}

// The display buttons answer at the seat facing their display only, with the softer click.
TEST_F(ReentryVcTest, DisplayButtonsReachTheirDisplaysFromTheFrontSeats) {
    OBJHANDLE h = prepare(G());
    const struct {
        int position, id;
        const char *kind;
        int mfd, arg, event;
    } presses[] = {
        {0, 1000, "toggle", 0, 0, 0},         {0, 1010, "key", 0, OAPI_KEY_F1, 0},
        {0, 122, "button", 2, 5, LEFT},       {1, 146, "key", 1, OAPI_KEY_GRAVE, 0},
        {1, 143, "button", 3, 11, LEFT},
    };
    for (const auto &p : presses) {
        ASSERT_TRUE(host().loadVC(h, p.position));
        const std::size_t calls = host().mfdCalls().size();
        const std::size_t mark = soundMark(h);
        EXPECT_TRUE(host().clickArea(h, p.id, LEFT)) << p.id;
        ASSERT_EQ(host().mfdCalls().size(), calls + 1) << p.id;
        const hostsim::MfdCall &call = host().mfdCalls().back();
        EXPECT_EQ(call.kind, p.kind) << p.id;
        EXPECT_EQ(call.mfd, p.mfd) << p.id;
        EXPECT_EQ(call.arg, p.arg) << p.id;
        EXPECT_EQ(call.event, p.event) << p.id;
        const hostsim::sound::VesselSounds *s = host().sounds(h);
        ASSERT_EQ(s->events.size(), mark + 1);
        EXPECT_EQ(s->events.back().slot, 11);
        EXPECT_EQ(s->events.back().a, 148) << "softer than the panel";
    }
    for (int position = 2; position < 6; ++position) {
        ASSERT_TRUE(host().loadVC(h, position));
        EXPECT_FALSE(host().clickArea(h, 1000, LEFT)) << position;
        EXPECT_FALSE(host().clickArea(h, 143, LEFT)) << position;
    }
}

// Off blanks the display with the panel picture at once.
TEST_F(ReentryVcTest, ClockDisplayOffShowsThePanelPicture) {
    OBJHANDLE h = prepare(G());
    ASSERT_TRUE(host().loadVC(h, 2));
    const SURFHANDLE display = vehicle(h).moduleState().cockpitDisplayTex;
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(host().clickArea(h, 1281, LEFT));
    ASSERT_TRUE(host().clickArea(h, 1281, LEFT));
    EXPECT_EQ(vehicle(h).clockDisplayState(), 0);
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(display);
    ASSERT_NE(ops, nullptr);
    ASSERT_FALSE(ops->empty());
    EXPECT_EQ(ops->back().kind, "blt");
    EXPECT_EQ(ops->back().source, vehicle(h).moduleState().panelOffSurface);
    EXPECT_EQ(ops->back().w, 256);
    EXPECT_EQ(ops->back().h, 256);
}

constexpr int OPEN = core::SWITCH_OPEN, CLOSED = core::SWITCH_CLOSED;

struct End {
    Device device;
    int status;  // at rest at this end
};

std::vector<End> all(const std::vector<Device> &list, int status) {
    std::vector<End> ends;
    for (Device d : list) ends.push_back({d, status});
    return ends;
}

struct AreaEndCase {
    const char *name;
    int area;
    int button;
    Given given;
    std::vector<End> ends;
    int position = 0;
};

void PrintTo(const AreaEndCase &c, std::ostream *os) { *os << c.name; }

const AreaEndCase areaEndCases[] = {
    {"Killrot", 49, LEFT, G(), all({&ReentryDevices::killrotButton}, OPEN)},
    {"Hlevel", 50, LEFT, G(), all({&ReentryDevices::hlevelButton}, OPEN)},
    {"Prograde", 51, LEFT, G(), all({&ReentryDevices::progradeButton}, OPEN)},
    {"Retrograde", 52, LEFT, G(), all({&ReentryDevices::retrogradeButton}, OPEN)},
    {"Normal", 53, LEFT, G(), all({&ReentryDevices::normalButton}, OPEN)},
    {"AntinormalTurnsKillrotOff", 54, LEFT, G().opened({&ReentryDevices::killrotButton}),
     {{&ReentryDevices::antinormalButton, OPEN}, {&ReentryDevices::killrotButton, CLOSED}}},
    {"UndockButtonWithExternalPower", 99, LEFT,
     G().dockedTo(1000).opened({&ReentryDevices::undockArm, &ReentryDevices::extPowerSwitch}),
     all({&ReentryDevices::undockButton, &ReentryDevices::masterAlarm}, OPEN)},
    {"DockingHatchDocked", 101, LEFT, G().dockedTo(1000), all({&ReentryDevices::dockingHatch}, OPEN)},
    {"LegsAndRetroDeploy", 102, LEFT, G().high(3000), all(legsAndRetro, OPEN)},
    {"LegsAndRetroRetract", 102, LEFT, G().high(12000).opened(legsAndRetro), all(legsAndRetro, CLOSED)},
    {"Drogues", 103, LEFT, G().high(7000), all(drogues, OPEN)},
    {"CabinHatchOnTheGround", 104, LEFT, G().ground(), all({&ReentryDevices::cabinHatch}, OPEN)},
    {"CabinHatchInFlightLightsBothAlarms", 104, LEFT, G(), all({alarm, alarm2}, OPEN)},
    {"FlotationSwitch", 105, LEFT, G(), all({&ReentryDevices::gallSwitch}, OPEN)},
    {"UndockCover", 106, RIGHT, G(), all({&ReentryDevices::undockArm}, OPEN)},
    {"PressurisationRefused", 112, RIGHT, G(), all({alarm}, OPEN)},
    {"ExternalPower", 1289, LEFT, G().dockedTo(heavy), all({&ReentryDevices::extPowerSwitch}, OPEN)},
    {"ExternalOxygen", 1290, LEFT, G().dockedTo(heavy).opened({&ReentryDevices::dockingHatch}),
     all({&ReentryDevices::extOxygenSwitch}, OPEN), 1},
    {"DockingLight", 1293, LEFT, G(), all({&ReentryDevices::dockingLightSwitch}, OPEN)},
    {"PositionLights", 1294, LEFT, G(), all({&ReentryDevices::positionLightSwitch}, OPEN)},
    {"CorridorOn", 9911, RIGHT, G(), all({&ReentryDevices::corridorSwitch1}, OPEN)},
    {"CorridorBack", 9912, LEFT, G().opened({&ReentryDevices::corridorSwitch1}),
     all({&ReentryDevices::corridorSwitch1}, CLOSED)},
};

class ReentryAreaEnds : public ReentryVcTest, public ::testing::WithParamInterface<AreaEndCase> {};

TEST_P(ReentryAreaEnds, AreaBringsItsDevicesToTheirEnds) {
    const AreaEndCase &c = GetParam();
    OBJHANDLE h = prepare(c.given);
    ASSERT_TRUE(host().loadVC(h, c.position));
    ASSERT_TRUE(host().clickArea(h, c.area, c.button));
    for (const End &e : c.ends)
        EXPECT_EQ((devices(h).*e.device).status, e.status == OPEN ? core::SWITCH_OPENING : core::SWITCH_CLOSING);
    host().runUntil(host().simTime() + 5.0, 0.1);  // the slowest, the retro arm, travels 4 s
    for (const End &e : c.ends) {
        const core::SwitchAnimation &d = devices(h).*e.device;
        EXPECT_EQ(d.status, e.status);
        EXPECT_DOUBLE_EQ(d.position, e.status == OPEN ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(host().animationState(h, d.animation), d.position);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, ReentryAreaEnds, ::testing::ValuesIn(areaEndCases),
                         [](const ::testing::TestParamInfo<AreaEndCase> &info) { return info.param.name; });

// During the launch the mirrored launcher thrust shakes the cockpit view about the eye point of the position
// the user took last, by at most the sum of the noise's octave amplitudes times the level over 1960 on each
// axis.
TEST_F(ReentryVcTest, TheCameraShakesAboutThePositionTaken) {
    OBJHANDLE h = prepare(G().met(100));
    // Propellant for the mirror group: the host throttles an engine on a dry tank back to 0.
    VESSEL *v = host().vesselInterface(h);
    v->SetPropellantMass(v->GetPropellantHandleByIndex(0), 100);
    host().setCameraInternal(true);
    host().step(0.1);  // the first post-step makes the launch phase's hover group
    host().setGroupLevel(h, THGROUP_HOVER, 1.0);
    const double bound = 11.0 / 1960 + 1e-12;
    const struct {
        int position;
        VECTOR3 eye;
    } seats[] = {{4, _V(-1.601, 0.144, -1.0)}, {1, _V(0.45, 2.18, -1.25)}, {2, _V(0.601, 0.144, -1.0)}};
    for (const auto &s : seats) {
        ASSERT_TRUE(host().loadVC(h, s.position));
        bool moved = false;
        for (int frame = 0; frame < 5; ++frame) {
            host().step(0.1);
            const VECTOR3 d = record(h).cameraOffset - s.eye;
            EXPECT_LE(std::abs(d.x), bound) << s.position << " frame " << frame;
            EXPECT_LE(std::abs(d.y), bound) << s.position << " frame " << frame;
            EXPECT_LE(std::abs(d.z), bound) << s.position << " frame " << frame;
            moved = moved || d.x != 0.0 || d.y != 0.0 || d.z != 0.0;
        }
        EXPECT_TRUE(moved) << s.position;
    }
}

}  // namespace
