// Clicks on the long-range spacecraft's cockpit areas in the host: one table of areas, with the mission
// clock, the buttons and the state they meet, against what they do (result, sounds, devices set moving and
// a few effects of their own); then the boost selector's effect on the thrusters, the clock display and
// the docked mass that external power goes by.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "long_range_cockpit_fixture.h"

namespace {

using core::CrewedDevices;
using kestrin_test::Device;
using kestrin_test::alarm;
using kestrin_test::alarm2;
using kestrin_test::allDeployables;

// Shorter names for the host's mouse events, so that each row of the table shows its button at a
// glance.
constexpr int LEFT = PANEL_MOUSE_LBDOWN;
constexpr int RIGHT = PANEL_MOUSE_RBDOWN;
constexpr double heavy = 200000.0;  // kg, heavier than the 150 t that external supplies need
// One tonne, far below the 150 t limit: enough to count as docked, too little for a supply that
// goes by mass.
constexpr double light = 1000.0;


using Given = kestrin_test::CrewedGiven;

using kestrin_test::Probe;

// A row holds the click, the state it meets and what must follow. Sounds are listed in playing
// order. Toggled names the devices whose status changes, whichever way they move, so one that was
// open and starts to close belongs there too.
struct AreaCase {
    const char *name;
    int area;
    int button;
    Given given;
    bool result;
    std::vector<int> sounds;
    std::vector<Device> toggled;
    // Optional. Rows without an effect of their own leave it null, and the test then skips the
    // call.
    std::function<void(const Probe &)> check = nullptr;
};

void PrintTo(const AreaCase &c, std::ostream *os) { *os << c.name; }

// A small builder for the state a click meets.
struct G : Given {
    // The method hides the inherited field of the same name, so the field has to be reached as
    // Given::met. Each setter returns the builder, which lets a row chain several of them.
    G &met(double t) { Given::met = t; return *this; }
    G &docked(double mass) { dockedMass = mass; return *this; }
    G &opened(std::vector<Device> d) { open = std::move(d); return *this; }
    // Fills the list of devices already on their way open when the click arrives, as opposed to
    // those at rest in the open position.
    G &moving(std::vector<Device> d) { opening = std::move(d); return *this; }
    G &pressure(double p) { cabinPressure = p; return *this; }
    // The second argument defaults to 1, the internal supply. A row that starts on external power
    // has to say so, as power(0, 0) does.
    G &power(int mode, int internal = 1) { powerMode = mode; internalPower = internal; return *this; }
    G &oxygen(int mode, int internal = 1) { oxygenMode = mode; internalOxygen = internal; return *this; }
    G &at(int p) { position = p; return *this; }
    // Areas listed here are clicked while the state is being prepared, so what they play or set
    // moving is not counted against the row.
    G &clicked(std::vector<int> areas) { clicks = std::move(areas); return *this; }
    // Rows start at cockpit position 0 unless at() says otherwise; the oxygen rows use 1. The
    // builder adds no fields of its own, so nothing is lost when a row stores it as a plain Given.
    G() { position = 0; }
};

// Port 0 is the docking port, and a status of 1 means that a vessel is attached to it.
void expectDocked(const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }
void expectUndocked(const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 0u); }


// How to read a row: ProgradeButton left-clicks area 51 at mission time 0, expects true, sound 6,
// the button set moving and the prograde mode active. Refused clicks still return true; they show
// up as sound 1 with the alarm. Rows with met(100) test the time gate: a gated area answers with
// sound 1 alone, while an ungated one first plays its own sound. The order of the rows does not
// matter, but their names must differ.
const std::vector<AreaCase> areaCases = {
    {"ProgradeButton", 51, LEFT, G().met(0), true, {6}, {&CrewedDevices::progradeButton},
     [](const Probe &p) { EXPECT_EQ(p.record.navmodes.count(NAVMODE_PROGRADE), 1u); }},
    {"AntinormalButton", 54, LEFT, G().met(0).opened({&CrewedDevices::killrotButton}), true, {6},
     {&CrewedDevices::killrotButton, &CrewedDevices::antinormalButton}},

    // Undock button: external power keeps the docked vessel.
    {"UndockButton", 99, LEFT, G().docked(light).opened({&CrewedDevices::undockArm}), true, {11}, {}, expectUndocked},
    {"UndockButtonWithExternalPower", 99, LEFT,
     G().docked(light).opened({&CrewedDevices::undockArm, &CrewedDevices::extPowerSwitch}), true, {11, 1},
     {alarm, &CrewedDevices::undockButton}, expectDocked},
    // The power switch set moving by its own area (mode 1: always) once the arm came to rest.
    {"UndockButtonWhilePowerSwitchMoves", 99, LEFT,
     G().docked(light).power(1).opened({&CrewedDevices::undockArm}).clicked({1289}), true, {11}, {},
     [](const Probe &p) {
         // The vessel stays docked although the switch is not yet open: a power switch in motion
         // is enough to hold it. Unlike the row with the switch fully open, there is no refusal
         // sound and no alarm.
         expectDocked(p);
         // Still opening, which shows that the click landed during the movement. The preparing
         // click on 1289 started it before the statuses were taken, so the row lists no toggled
         // device.
         EXPECT_EQ(p.vessel.deviceStates().extPowerSwitch.status, core::SWITCH_OPENING);
     }},
    {"UndockButtonWithTheHatchOpen", 99, LEFT,
     G().docked(light).opened({&CrewedDevices::undockArm, &CrewedDevices::dockingHatch}), true, {11, 1},
     {alarm, alarm2}, expectDocked},
    {"UndockButtonWithoutTheArm", 99, LEFT, G().docked(light), true, {11}, {}, expectDocked},
    // The arm's own control waits for the gate, so the button meets it closed before the gate.
    {"UndockButtonGated", 99, LEFT, G().met(100).docked(light), true, {1}, {alarm}, expectDocked},

    // Hatches and spare buttons.
    {"DockingHatchUngatedNotDocked", 101, LEFT, G().met(100), true, {11, 1}, {alarm, alarm2}},
    {"DockingHatchDocked", 101, LEFT, G().met(100).docked(light), true, {11, 22}, {&CrewedDevices::dockingHatch}},
    {"Spare102Gated", 102, LEFT, G().met(100), true, {1}, {alarm}},
    {"Spare103Ungated", 103, LEFT, G().met(100), true, {11, 1}, {alarm}},
    {"Spare105", 105, LEFT, G(), true, {11, 1}, {alarm}},
    {"CabinHatchWithoutPressure", 104, LEFT, G().pressure(0.1), true, {11, 22}, {&CrewedDevices::cabinHatch}},
    {"CabinHatchUnderPressure", 104, LEFT, G().pressure(0.2), true, {11, 1}, {alarm, alarm2}},

    // Arming covers and separation.
    {"UndockCover", 106, RIGHT, G(), true, {11}, {&CrewedDevices::undockArm}},
    {"SeparationCover", 108, RIGHT, G(), true, {11, 11}, {&CrewedDevices::separationArm}},
    {"SeparationCoverDocked", 108, RIGHT, G().docked(light), true, {11, 1}, {alarm}},
    {"SeparationRefusedDockedWithTheCabinOpen", 107, LEFT,
     G().docked(light).opened({&CrewedDevices::separationArm, &CrewedDevices::cabinHatch}), true, {11, 1},
     {alarm, alarm2}},
    {"SeparationButtonUnarmed", 107, LEFT, G(), true, {11}, {},
     [](const Probe &p) { EXPECT_EQ(p.m.configuration, 0); }},

    // Pressure lever and pressurisation, as the keys.
    {"LeverTo1", 109, LEFT, G().opened({&CrewedDevices::cappPress}), true, {11, 2, 31}, {alarm},
     [](const Probe &p) { EXPECT_EQ(p.m.pressureLever, 1.0); }},
    {"LeverToHalf", 110, LEFT, G().opened({&CrewedDevices::cappPress}), true, {11}, {},
     [](const Probe &p) { EXPECT_EQ(p.m.pressureLever, 0.5); }},
    {"LeverTo0", 111, LEFT, G().opened({&CrewedDevices::cappPress}), true, {2, 11, 31}, {alarm},
     [](const Probe &p) { EXPECT_EQ(p.m.pressureLever, 0.0); }},
    {"LeverGated", 110, LEFT, G().met(100).opened({&CrewedDevices::cappPress}), true, {1}, {alarm}},
    {"Pressurisation", 112, RIGHT, G(), true, {11}, {&CrewedDevices::cappPress},
     [](const Probe &p) { EXPECT_EQ(p.m.crewMeshSet, 2); }},
    {"SolarArrays", 1280, LEFT, G(), true, {11, 32}, allDeployables},
    {"ClockDisplayOn", 1281, LEFT, G().met(0), true, {6}, {},
     [](const Probe &p) { EXPECT_EQ(p.vessel.clockDisplayState(), 1); }},

    // Boost selector and inversion.
    {"Boost50WhileAutoLit", 1285, LEFT, G().met(0).opened({&CrewedDevices::rcsBoostAuto}), true, {6, 36},
     {&CrewedDevices::rcsBoostAuto, &CrewedDevices::rcsBoostManual, &CrewedDevices::rcsBoost50},
     [](const Probe &p) {
         const core::ReactionControl &rcs = p.vessel.reactionControl();
         // The scale is relative to the 25 % setting: 50 / 25 gives 2.0 here, 100 gives 4.0 in the
         // Boost100 row, and the manual setting, which lights 25, gives 1.0.
         EXPECT_EQ(rcs.thrustScale(), 2.0);
         // The flames do not grow in step with the thrust: twice the push, but only 1.3 times the
         // length and width.
         EXPECT_EQ(rcs.exhaustLengthScale(), 1.3);
         EXPECT_EQ(rcs.exhaustWidthScale(), 1.3);
         EXPECT_EQ(rcs.inverted(), 0);
     }},
    {"ManualWhile75Lit", 1283, LEFT,
     G().opened({&CrewedDevices::rcsBoostManual, &CrewedDevices::rcsBoost75}), true, {6, 34},
     {&CrewedDevices::rcsBoost25, &CrewedDevices::rcsBoost75},
     [](const Probe &p) { EXPECT_EQ(p.vessel.reactionControl().thrustScale(), 1.0); }},
    {"BoostAutoCancelsTheInversionSwitch", 1282, LEFT,
     G().opened({&CrewedDevices::rcsBoostManual, &CrewedDevices::rcsBoost100, &CrewedDevices::rcsBoostInvert}),
     true, {6, 33},
     {&CrewedDevices::rcsBoostAuto, &CrewedDevices::rcsBoostManual, &CrewedDevices::rcsBoost100,
      &CrewedDevices::rcsBoostInvert}},
    {"Boost100", 1287, LEFT, G().opened({&CrewedDevices::rcsBoostAuto}), true, {6, 38},
     {&CrewedDevices::rcsBoostAuto, &CrewedDevices::rcsBoostManual, &CrewedDevices::rcsBoost100},
     [](const Probe &p) { EXPECT_EQ(p.vessel.reactionControl().thrustScale(), 4.0); }},
    {"Invert", 1288, LEFT, G(), true, {6, 40}, {&CrewedDevices::rcsBoostInvert},
     [](const Probe &p) { EXPECT_EQ(p.vessel.reactionControl().inverted(), 1); }},

    // External power by source mode, docked mass and power source.
    {"PowerMode0NothingDocked", 1289, LEFT, G(), true, {11, 1}, {alarm},
     [](const Probe &p) { EXPECT_EQ(p.m.internalPower, 1); }},
    {"PowerMode0DockedAtExactly150t", 1289, LEFT, G().docked(150000.0), true, {11}, {},
     [](const Probe &p) { EXPECT_EQ(p.m.internalPower, 1); }},
    {"PowerMode0DockedLight", 1289, LEFT, G().docked(light), true, {11, 1}, {alarm}},
    {"PowerMode0DockedHeavy", 1289, LEFT, G().docked(heavy), true, {11, 42}, {&CrewedDevices::extPowerSwitch},
     [](const Probe &p) {
         // 200000 kg is above the limit, so the supply changes over. The rows before it mark the
         // edges: at exactly 150000 kg only the click sounds and nothing changes, and at 1000 kg
         // the refusal sound and the alarm follow.
         EXPECT_EQ(p.m.internalPower, 0);
         // The click also leaves the mass and handle of the docked vessel in the docking panel,
         // where later decisions can find them.
         EXPECT_EQ(p.vessel.dockingPanel().lastDockedMass(), heavy);
         EXPECT_EQ(p.vessel.dockingPanel().lastDockedVessel(), p.host.vesselByName("Station"));
     }},
    {"PowerBackToInternal", 1289, LEFT,
     G().docked(heavy).power(0, 0).opened({&CrewedDevices::extPowerSwitch}), true, {11, 41},
     {&CrewedDevices::extPowerSwitch}, [](const Probe &p) { EXPECT_EQ(p.m.internalPower, 1); }},
    {"PowerMode1NothingDocked", 1289, LEFT, G().power(1), true, {11, 42, 1},
     {&CrewedDevices::extPowerSwitch, alarm}, [](const Probe &p) { EXPECT_EQ(p.m.internalPower, 0); }},

    // External oxygen, from the pilot's seat.
    {"OxygenMode0HatchClosed", 1290, LEFT, G().at(1).docked(heavy), true, {6, 1}, {alarm}},
    {"OxygenMode1HatchClosed", 1290, LEFT, G().at(1).oxygen(1), true, {6, 1}, {alarm}},
    {"OxygenMode0Heavy", 1290, LEFT, G().at(1).docked(heavy).opened({&CrewedDevices::dockingHatch}), true, {6},
     {&CrewedDevices::extOxygenSwitch}, [](const Probe &p) { EXPECT_EQ(p.m.internalOxygen, 0); }},
    {"OxygenMode0BackToInternal", 1290, LEFT,
     G().at(1).docked(heavy).oxygen(0, 0).opened({&CrewedDevices::dockingHatch, &CrewedDevices::extOxygenSwitch}),
     true, {6}, {&CrewedDevices::extOxygenSwitch}, [](const Probe &p) { EXPECT_EQ(p.m.internalOxygen, 1); }},
    {"OxygenMode0Light", 1290, LEFT, G().at(1).docked(light).opened({&CrewedDevices::dockingHatch}), true, {6}, {},
     [](const Probe &p) { EXPECT_EQ(p.m.internalOxygen, 1); }},
    {"OxygenMode1WithoutReadingTheMass", 1290, LEFT,
     G().at(1).oxygen(1).docked(light).opened({&CrewedDevices::dockingHatch}), true, {6},
     {&CrewedDevices::extOxygenSwitch}, [](const Probe &p) { EXPECT_EQ(p.m.internalOxygen, 0); }},
    {"OxygenMode1SwitchMovingNothingDocked", 1290, LEFT,
     G().at(1).oxygen(1).opened({&CrewedDevices::dockingHatch}).moving({&CrewedDevices::extOxygenSwitch}), true,
     {6, 1}, {alarm}},

    // Tracking, lights and radio.
    {"SunTrackingOn", 1291, LEFT, G().opened({&CrewedDevices::solarPanelA1}), true, {11},
     {&CrewedDevices::sunTrackSwitch}, [](const Probe &p) { EXPECT_EQ(p.m.sunTrackOn, 1); }},
    {"SunTrackingOff", 1291, LEFT, G().opened({&CrewedDevices::solarPanelA1, &CrewedDevices::sunTrackSwitch}), true,
     {11}, {&CrewedDevices::sunTrackSwitch}, [](const Probe &p) { EXPECT_EQ(p.m.sunTrackOn, 0); }},
    {"SunTrackingNeedsTheArraysOut", 1291, LEFT, G(), true, {11, 1}, {alarm}},
    {"EarthTracking", 1292, LEFT, G(), true, {11}, {&CrewedDevices::earthTrackSwitch},
     [](const Probe &p) { EXPECT_EQ(p.m.earthTrackOn, 1); }},
    {"DockingLight", 1293, LEFT, G(), true, {11}, {&CrewedDevices::dockingLightSwitch}},
    {"DockingLightGated", 1293, LEFT, G().met(100), true, {1}, {alarm}},
    {"PositionLights", 1294, LEFT, G(), true, {11}, {&CrewedDevices::positionLightSwitch}},
    {"VhfUngated", 1295, LEFT, G().met(100), true, {11}, {&CrewedDevices::vhfSwitch}},
    {"CorridorStepOn", 9911, RIGHT, G(), true, {5}, {&CrewedDevices::corridorSwitch1}},
    {"CorridorStepBackWhenOff", 9912, LEFT, G(), true, {}, {}},
};

class AreaTable : public kestrin_test::LongRangeCockpitTest, public ::testing::WithParamInterface<AreaCase> {};

// Runs one row: prepare the state, note sounds and statuses, click once, then compare the
// differences. No time passes between the click and the checks, so moving devices are seen just as
// they start.
TEST_P(AreaTable, ClickMeetsStateAndActs) {
    const AreaCase &c = GetParam();
    OBJHANDLE k = prepare(c.given);

    // Both snapshots are taken after prepare, because docking, opening devices and earlier clicks
    // may play sounds and change statuses themselves.
    const std::size_t mark = soundMark(k);
    const std::vector<int> before = statuses(k);
    EXPECT_EQ(host().clickArea(k, c.area, c.button), c.result);
    EXPECT_EQ(playedSince(k, mark), c.sounds);
    // This works in both directions: a listed device that stayed still fails the row, and so does
    // an unlisted one that moved.
    EXPECT_EQ(changedSince(k, before), positionsOf(c.toggled));
    // The row's own check comes last and gets the host, the handle, the vessel object, its module
    // state and the host's record, in the order of Probe's fields.
    if (c.check) c.check({host(), k, object(k), state(k), record(k)});
}

// Row names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AreaTable, ::testing::ValuesIn(areaCases),
                         [](const ::testing::TestParamInfo<AreaCase> &info) { return info.param.name; });

class LongRangeAreas : public kestrin_test::LongRangeCockpitTest {
protected:
    // The thrust that pitches the spacecraft up, as the host holds it.
    double pitchThrust(OBJHANDLE h) {
        // Summing the thrusters the host holds, instead of asking for the scale, shows that the
        // rebuilt thrusters really have the new strength. An empty group gives 0.
        double sum = 0;
        const VESSEL &v = object(h);
        for (UINT i = 0; i < v.GetGroupThrusterCount(THGROUP_ATT_PITCHUP); ++i)
            sum += v.GetThrusterMax0(v.GetGroupThruster(THGROUP_ATT_PITCHUP, i));
        return sum;
    }
};

// The rebuilt attitude thrusters push four times as hard at 100 %, and the rebuild ends an inversion.
TEST_F(LongRangeAreas, BoostSelectorChangesTheThrustAndEndsTheInversion) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_TRUE(host().loadVC(k, 0));
    const double unboosted = pitchThrust(k);
    // With a thrust of 0 the fourfold comparison below would hold whatever the selector did.
    ASSERT_GT(unboosted, 0.0);
    ASSERT_TRUE(host().clickArea(k, 1288, LEFT));
    // Two seconds in steps of 0.1 let the inversion switch come to rest. Before that its status
    // would still be opening, and the closing seen later would prove less.
    host().runUntil(host().simTime() + 2.0, 0.1);
    ASSERT_EQ(devices(k).rcsBoostInvert.status, core::SWITCH_OPEN);

    ASSERT_TRUE(host().clickArea(k, 1287, LEFT));
    // No step has run since the click, so the thrusters must have been rebuilt within the click
    // itself.
    EXPECT_DOUBLE_EQ(pitchThrust(k), 4 * unboosted);
    EXPECT_EQ(object(k).reactionControl().inverted(), 0);
    // The inversion ends at once, but its switch only starts to close here and needs simulated
    // time to arrive.
    EXPECT_EQ(devices(k).rcsBoostInvert.status, core::SWITCH_CLOSING);
    host().runUntil(host().simTime() + 2.0, 0.1);
    EXPECT_EQ(devices(k).rcsBoost100.status, core::SWITCH_OPEN);
    EXPECT_EQ(devices(k).rcsBoostManual.status, core::SWITCH_OPEN);

    ASSERT_TRUE(host().clickArea(k, 1284, LEFT));
    // Back at the first reading, not at some multiple of it: each setting starts from the base
    // thrust instead of scaling the current one.
    EXPECT_DOUBLE_EQ(pitchThrust(k), unboosted);
}

// Off blanks the display with the panel picture at once; on leaves the drawing to the next post-step.
TEST_F(LongRangeAreas, ClockDisplayOffShowsThePanelPicture) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_TRUE(host().loadVC(k, 0));
    const SURFHANDLE display = state(k).cockpitDisplayTex;
    ASSERT_NE(display, nullptr);
    // The first click turns the display on. The same area turns it off again, and only that second
    // click is expected to draw.
    ASSERT_TRUE(host().clickArea(k, 1281, LEFT));
    ASSERT_EQ(object(k).clockDisplayState(), 1);
    ASSERT_TRUE(host().clickArea(k, 1281, LEFT));
    EXPECT_EQ(object(k).clockDisplayState(), 0);
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(display);
    ASSERT_NE(ops, nullptr);
    ASSERT_FALSE(ops->empty());
    // Only the newest operation on the texture matters, so drawing done earlier does not disturb
    // the check. The list was tested for emptiness first because back() needs an element.
    const hostsim::SurfaceOp &blt = ops->back();
    EXPECT_EQ(blt.kind, "blt");
    EXPECT_EQ(blt.source, state(k).panelOffSurface);
    EXPECT_EQ(blt.x, 0);
    EXPECT_EQ(blt.y, 0);
    // The copy starts at the corner and covers 256 by 256, so nothing of the old clock picture may
    // show through in that square.
    EXPECT_EQ(blt.w, 256);
    EXPECT_EQ(blt.h, 256);
}

// The mass of a vessel docked earlier never lets external power in once nothing is docked.
TEST_F(LongRangeAreas, ExternalPowerGoesByTheVesselDockedNow) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_TRUE(host().loadVC(k, 0));
    dockStation(k, heavy);
    ASSERT_TRUE(host().clickArea(k, 1289, LEFT));
    ASSERT_EQ(state(k).internalPower, 0);
    // Gives the power switch time to finish moving before the station leaves.
    host().runUntil(host().simTime() + 2.0, 0.1);
    ASSERT_TRUE(object(k).Undock(ALLDOCKS));
    host().step(0.1);

    // Marked after undocking, so that only the sounds of the second click are compared.
    const std::size_t mark = soundMark(k);
    ASSERT_TRUE(host().clickArea(k, 1289, LEFT));
    EXPECT_EQ(playedSince(k, mark), (std::vector<int>{11, 1}));
    // The refused click leaves the source as it was. It stays on external, since going back to
    // internal is a swap as well.
    EXPECT_EQ(state(k).internalPower, 0) << "no swap without a docked vessel";
    // The 200000 kg read while the station was docked must be gone by now; if it were kept, it
    // would pass the mass limit with nothing attached.
    EXPECT_EQ(object(k).dockingPanel().lastDockedMass(), 0.0);
    EXPECT_EQ(object(k).dockingPanel().lastDockedVessel(), nullptr);
}

}  // namespace
