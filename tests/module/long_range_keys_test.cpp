// The long-range spacecraft's keyboard commands in the host: one table of keys with their modifiers, the
// mission clock and the state they meet, against what they do (key consumed, sounds, devices set moving,
// HUD message, and a few effects of their own); then the corridor selector over frames.
#include <algorithm>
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

// Both sides of each modifier are named because the rows mix them: Ctrl appears as left and right,
// and so do Shift and Alt, so a command tied to one side would fail here.
constexpr DWORD LCTRL = OAPI_KEY_LCONTROL, RCTRL = OAPI_KEY_RCONTROL, LSHIFT = OAPI_KEY_LSHIFT,
                RSHIFT = OAPI_KEY_RSHIFT, LALT = OAPI_KEY_LALT, RALT = OAPI_KEY_RALT;


// What the key meets.
struct Given {
    // The default lies past the 600 s gate that the Gate rows probe, so a row that only names
    // devices meets an open gate.
    double met = 700.0;
    // Turned into a docked mass of 1000 or 0 when the spacecraft is prepared.
    bool docked = false;
    std::vector<Device> open;     // at rest open
    std::vector<Device> opening;  // still moving toward open
    int internalOxygen = 1;
    double cabinPressure = 0.0;
    double arrayAngle = 0.0;
    int commanderAboard = 1;
    // An index from 0 to 5 into outsideKeys in the table test; -1 writes no scenario line, and
    // nothing checks for an index above 5.
    int outsideSeat = -1;  // a member shown outside
};

using kestrin_test::Probe;

// One row of the table, filled by position. The first seven members have no default and the rest
// do, so a short row may stop after the toggled devices, while a row with a check must also spell
// out the message before it.
struct KeyCase {
    const char *name;
    DWORD key;
    // Keys already down when the key arrives. They need not be modifiers: one row holds R with
    // Ctrl and presses D, and still expects the launcher box.
    std::vector<DWORD> held;
    Given given;
    // The host's return value. A refused command still counts as consumed (1); 0 means that the
    // key was not taken as a command at all.
    int consumed;
    // Sound slots in the order played. The comparison is exact, so {11, 1} and {1} are different
    // outcomes: a click followed by the error sound, or the error sound alone.
    std::vector<int> sounds;
    // Every device whose status the key changed, in either direction. Selecting antinormal with
    // prograde on therefore lists both buttons, and a device missing from the row fails the case
    // just as an extra one does.
    std::vector<Device> toggled;
    // Compared in every case, so a row that leaves it empty asserts that no message is drawn.
    std::string message = "";
    // Effects that the common columns cannot express; a null function is skipped.
    std::function<void(const Probe &)> check = nullptr;
    // Sends the key as a release instead of a press.
    bool release = false;
};

// GoogleTest finds this function through the type's namespace and prints the row's name in
// failures instead of its raw bytes, so it has to stay beside KeyCase.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

// Undocked with no device named open; rows use it mainly to place the clock on one side of the
// gate.
Given at(double met) {
    Given g;
    g.met = met;
    return g;
}
// Leaves the clock at its default of 700 s, so a row built with this helper that needs a closed
// gate must set met afterwards, as UndockGated does.
Given with(std::vector<Device> open, bool docked = false) {
    Given g;
    g.open = std::move(open);
    g.docked = docked;
    return g;
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores. Where a state needs more than the two helpers offer, a lambda called on the spot
// builds it inside the row.
const std::vector<KeyCase> keyCases = {
    {"ReleaseIsIgnored", OAPI_KEY_D, {}, with({}, true), 0, {}, {}, "", nullptr, true},
    {"CtrlROpensTheLauncherBox", OAPI_KEY_R, {LCTRL}, at(0), 1, {}, {}, "",
     [](const Probe &p) {
         // The clock stands at 0 in this row, so it also shows that the box does not wait for the
         // 600 s gate.
         EXPECT_EQ(p.host.inputBoxTitle(), "Reference Rocket");
         EXPECT_EQ(p.host.inputBoxWidth(), 35);
     }},
    {"CtrlRHeldWithAnotherKeyOpensTheBox", OAPI_KEY_D, {RCTRL, OAPI_KEY_R}, at(0), 1, {}, {}, "",
     [](const Probe &p) { EXPECT_TRUE(p.host.inputBoxOpen()); }},
    {"CtrlShiftRRefuses", OAPI_KEY_R, {LCTRL, RSHIFT}, at(0), 1, {11, 1}, {alarm}, "",
     [](const Probe &p) { EXPECT_FALSE(p.host.inputBoxOpen()); }},
    {"CtrlAltRRefuses", OAPI_KEY_R, {RCTRL, RALT}, at(0), 1, {11, 1}, {alarm}},
    {"PRefusesEvenBeforeTheGate", OAPI_KEY_P, {}, at(0), 1, {11, 1}, {alarm}},
    {"GRefuses", OAPI_KEY_G, {}, at(0), 1, {11, 1}, {alarm}},
    {"CRefusesWithTheSecondLamp", OAPI_KEY_C, {}, at(0), 1, {11, 1}, {alarm, alarm2}},
    {"UnknownPlainKey", OAPI_KEY_Q, {}, at(700), 0, {}, {}},
    {"UnknownShiftKey", OAPI_KEY_Q, {LSHIFT}, at(700), 0, {}, {}},
    {"CtrlSIsNoCommand", OAPI_KEY_S, {LCTRL}, at(700), 0, {}, {}},

    // The clock gate, on the docking hatch key.
    {"GateBelow", OAPI_KEY_D, {}, at(599.99), 1, {1}, {alarm}},
    {"GateExactlyAt", OAPI_KEY_D, {}, at(600.0), 1, {}, {}},
    {"GateAboveNotDocked", OAPI_KEY_D, {}, at(600.01), 1, {11, 1}, {alarm, alarm2}},

    // Docking hatch and the oxygen of the docked vessel.
    {"HatchOpensWhenDocked", OAPI_KEY_D, {}, with({}, true), 1, {11, 22}, {&CrewedDevices::dockingHatch}},
    {"HatchClosesOnOwnOxygen", OAPI_KEY_D, {}, with({&CrewedDevices::dockingHatch}, true), 1, {11, 22},
     {&CrewedDevices::dockingHatch}},
    {"HatchClosingEndsExternalOxygen", OAPI_KEY_D, {},
     [] {
         // Internal oxygen starts at 0 here because its default is 1, and the check for 1
         // afterwards would then prove nothing. Closing the hatch has to move two devices, the
         // external oxygen switch as well as the hatch.
         Given g = with({&CrewedDevices::dockingHatch, &CrewedDevices::extOxygenSwitch}, true);
         g.internalOxygen = 0;
         return g;
     }(),
     1, {11, 22}, {&CrewedDevices::extOxygenSwitch, &CrewedDevices::dockingHatch}, "",
     [](const Probe &p) { EXPECT_EQ(p.m.internalOxygen, 1); }},
    {"MovingHatchOnlyClicks", OAPI_KEY_D, {},
     [] {
         // Docked, so that the refusal for an undocked vessel cannot be what stops the key. The
         // hatch in motion leaves only the click of slot 11, without the slot 22 that accompanies
         // a real opening or closing.
         Given g = with({}, true);
         g.opening = {&CrewedDevices::dockingHatch};
         return g;
     }(),
     1, {11}, {}},

    // Solar arrays.
    {"ArraysDeploy", OAPI_KEY_S, {}, at(700), 1, {11, 32}, allDeployables},
    {"AltMakesNoDifference", OAPI_KEY_S, {LALT}, at(700), 1, {11, 32}, allDeployables},
    {"ArraysRefusedUnlessTheDriveIsHome", OAPI_KEY_S, {},
     [] {
         // The smallest departure from home is enough: at 0.01 the arrays are refused, while
         // ArraysDeploy passes at the same clock with an angle of 0.0.
         Given g = at(700);
         g.arrayAngle = 0.01;
         return g;
     }(),
     1, {11, 1}, {alarm}},
    {"ArraysRefusedWhileTracking", OAPI_KEY_S, {}, with({&CrewedDevices::sunTrackSwitch}), 1, {11, 1}, {alarm}},

    // Navigation-mode buttons: a radio group, ungated.
    {"KillrotOnNumpad5", OAPI_KEY_NUMPAD5, {}, at(0), 1, {6}, {&CrewedDevices::killrotButton}, "",
     [](const Probe &p) { EXPECT_EQ(p.record.navmodes.count(NAVMODE_KILLROT), 1u); }},
    {"AntinormalTurnsProgradeOff", OAPI_KEY_APOSTROPHE, {}, with({&CrewedDevices::progradeButton}), 1, {6},
     {&CrewedDevices::progradeButton, &CrewedDevices::antinormalButton}, "",
     [](const Probe &p) { EXPECT_EQ(p.record.navmodes.count(NAVMODE_ANTINORMAL), 1u); }},
    {"HlevelOnL", OAPI_KEY_L, {}, at(0), 1, {6}, {&CrewedDevices::hlevelButton}},
    {"RetrogradeOnRightBracket", OAPI_KEY_RBRACKET, {}, at(0), 1, {6}, {&CrewedDevices::retrogradeButton}},

    // Corridor selector.
    {"CorridorStepsOn", OAPI_KEY_B, {}, at(700), 1, {5}, {&CrewedDevices::corridorSwitch1}},
    {"CorridorBackWhenOffIsSilent", OAPI_KEY_V, {}, at(700), 1, {}, {}},
    {"CorridorGated", OAPI_KEY_B, {}, at(100), 1, {1}, {alarm}},

    // Arming switches.
    {"UndockArm", OAPI_KEY_D, {LSHIFT}, at(700), 1, {11}, {&CrewedDevices::undockArm}},
    {"UndockArmGated", OAPI_KEY_D, {LSHIFT}, at(100), 1, {1}, {alarm}},
    {"SeparationArm", OAPI_KEY_J, {LSHIFT}, at(700), 1, {11, 11}, {&CrewedDevices::separationArm}},
    {"SeparationArmRefusedWhenDocked", OAPI_KEY_J, {LSHIFT}, with({}, true), 1, {11, 1}, {alarm}},

    // Pressure lever and pressurisation.
    {"LeverTo0", OAPI_KEY_U, {LSHIFT}, with({&CrewedDevices::cappPress}), 1, {2, 11, 31}, {alarm}, "",
     [](const Probe &p) {
         // State and gauge animation are checked separately, since the lever's value could change
         // without the cockpit showing it. The sounds of the two end positions differ in order: 2,
         // 11, 31 for this one and 11, 2, 31 for lever 1.
         EXPECT_EQ(p.m.pressureLever, 0.0);
         EXPECT_EQ(p.host.animationState(p.h, p.vessel.gaugeAnimations().pressureLeverAnim), 0.0);
     }},
    {"LeverTo0RefusedWithTheCabinHatchOpen", OAPI_KEY_U, {LSHIFT},
     with({&CrewedDevices::cappPress, &CrewedDevices::cabinHatch}), 1, {1}, {alarm, alarm2}},
    {"LeverTo0RefusedWithoutPressurisation", OAPI_KEY_U, {LSHIFT}, at(700), 1, {1}, {alarm, alarm2}},
    {"LeverToHalf", OAPI_KEY_I, {LSHIFT}, with({&CrewedDevices::cappPress}), 1, {11}, {}, "",
     [](const Probe &p) {
         // The middle position lights no alarm lamp and plays only the click, unlike the two ends.
         // 0.5 is exact in binary, so a plain equality is enough.
         EXPECT_EQ(p.m.pressureLever, 0.5);
         EXPECT_EQ(p.host.animationState(p.h, p.vessel.gaugeAnimations().pressureLeverAnim), 0.5);
     }},
    {"LeverToHalfWithoutPressurisation", OAPI_KEY_I, {LSHIFT}, at(700), 1, {}, {}},
    {"LeverTo1", OAPI_KEY_O, {LSHIFT}, with({&CrewedDevices::cappPress}), 1, {11, 2, 31}, {alarm}, "",
     [](const Probe &p) { EXPECT_EQ(p.m.pressureLever, 1.0); }},
    {"LeverTo1WithoutPressurisation", OAPI_KEY_O, {LSHIFT}, at(700), 1, {}, {}},
    {"PressurisingShowsTheCabinCrew", OAPI_KEY_P, {LSHIFT},
     [] {
         // With the commander away, seat 0 must stay empty while seat 1 gets its cabin mesh, which
         // shows that meshes are placed seat by seat.
         Given g = at(700);
         g.commanderAboard = 0;
         return g;
     }(),
     1, {11}, {&CrewedDevices::cappPress}, "",
     [](const Probe &p) {
         // Set 2 is the cabin crew and set 1 the suited crew, as the venting row shows; a refused
         // pressurisation leaves the value at 0.
         EXPECT_EQ(p.m.crewMeshSet, 2);
         EXPECT_FALSE(p.record.meshes[0].has_value()) << "the commander is not aboard";
         ASSERT_TRUE(p.record.meshes[1].has_value());
         EXPECT_EQ(p.record.meshes[1]->mesh, p.m.cabinCrewMesh[1]);
     }},
    {"PressurisationRefusedWithTheDockingHatchOpen", OAPI_KEY_P, {LSHIFT},
     with({&CrewedDevices::dockingHatch}, true), 1, {11, 1}, {alarm, alarm2}, "",
     [](const Probe &p) { EXPECT_EQ(p.m.crewMeshSet, 0); }},
    {"VentingAtPressureSuitsTheCrew", OAPI_KEY_P, {LSHIFT},
     [] {
         // Pressurisation is already on, so the key switches it off, and the cabin holds 7.5 when
         // it does. Seat 3 starts outside to show what happens to a member who is out at that
         // moment.
         Given g = with({&CrewedDevices::cappPress});
         g.cabinPressure = 7.5;
         g.outsideSeat = 3;
         return g;
     }(),
     1, {11}, {&CrewedDevices::cappPress}, "",
     [](const Probe &p) {
         // The suited set replaces the cabin set, and the member who was outside is counted back
         // in and drawn in a suit at seat 3.
         EXPECT_EQ(p.m.crewMeshSet, 1);
         EXPECT_EQ(p.m.crewOutside[3], 0);
         ASSERT_TRUE(p.record.meshes[3].has_value());
         EXPECT_EQ(p.record.meshes[3]->mesh, p.m.suitedCrewMesh[3]);
     }},

    // Crew keys.
    {"EvaOfAMemberNotAboard", OAPI_KEY_1, {LSHIFT},
     [] {
         // With the hatch fully open the key is a command, so it is consumed even though nobody is
         // there to go out. Compare the next row, where the hatch is still moving and the key is
         // not consumed.
         Given g = with({&CrewedDevices::cabinHatch});
         g.commanderAboard = 0;
         return g;
     }(),
     1, {}, {}},
    {"HatchStillOpeningIsNoEva", OAPI_KEY_1, {LSHIFT},
     [] {
         Given g = at(700);
         g.opening = {&CrewedDevices::cabinHatch};
         return g;
     }(),
     0, {}, {}},
    {"EvaRefusedByTheCrewAddon", OAPI_KEY_1, {LSHIFT}, with({&CrewedDevices::cabinHatch}), 1, {1}, {alarm}, "",
     [](const Probe &p) {
         // A refusal must leave the commander in place: still drawn in seat 0 and not marked as
         // outside. Otherwise the member would vanish from both places.
         EXPECT_TRUE(p.record.meshes[0].has_value());
         EXPECT_EQ(p.m.crewOutside[0], 0);
     }},
    {"TransferNeedsADockedVessel", OAPI_KEY_2, {LALT}, with({&CrewedDevices::dockingHatch}), 1, {}, {}},
    {"CtrlOnACrewKeyIsNoCommand", OAPI_KEY_3, {LCTRL}, with({&CrewedDevices::cabinHatch}), 0, {}, {}},
    {"CtrlWithShiftOnACrewKeyIsNoEva", OAPI_KEY_1, {LSHIFT, LCTRL}, with({&CrewedDevices::cabinHatch}), 0, {}, {}, "",
     [](const Probe &p) { EXPECT_EQ(p.m.crewOutside[0], 0); }},
    {"AltWithCtrlOnACrewKeyIsATransfer", OAPI_KEY_2, {LALT, LCTRL}, with({&CrewedDevices::dockingHatch}), 1, {}, {}},

    // Undocking by key.
    {"CtrlWinsOverShift", OAPI_KEY_D, {LSHIFT, LCTRL}, with({&CrewedDevices::undockArm}, true), 1, {}, {}, "",
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 0u); }},
    // The arm's own key waits for the gate, so the undock key meets it closed before the gate.
    {"UndockGated", OAPI_KEY_D, {RCTRL},
     [] {
         // The helper sets 700 s, so the clock is moved back to just under the gate afterwards.
         // Port 0 must still report a docked vessel.
         Given g = with({}, true);
         g.met = 599.99;
         return g;
     }(),
     1, {1}, {alarm}, "", [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }},
    {"UndockNeedsTheArm", OAPI_KEY_D, {LCTRL}, with({}, true), 1, {}, {}, "",
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }},
    {"UndockEvenWithExternalPower", OAPI_KEY_D, {LCTRL},
     with({&CrewedDevices::undockArm, &CrewedDevices::extPowerSwitch}, true), 1, {}, {}, "",
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 0u); }},
    {"UndockRefusedWithTheHatchOpen", OAPI_KEY_D, {LCTRL},
     with({&CrewedDevices::undockArm, &CrewedDevices::dockingHatch}, true), 1, {1}, {alarm, alarm2}, "",
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }},

    // Separation refused.
    {"SeparationRefusedWithTheCabinHatchOpenWhileDocked", OAPI_KEY_J, {},
     with({&CrewedDevices::separationArm, &CrewedDevices::cabinHatch}, true), 1, {1}, {alarm, alarm2}},
    {"SeparationWithoutTheArmDoesNothing", OAPI_KEY_J, {}, at(700), 1, {}, {}, "",
     [](const Probe &p) { EXPECT_EQ(p.m.configuration, 0); }},
};

// Each row runs as a test of its own with a new fixture, so no row sees the devices or sounds of
// another.
class KeyTable : public kestrin_test::LongRangeCockpitTest, public ::testing::WithParamInterface<KeyCase> {};

// Turns the row into a prepared spacecraft, notes its sounds and device statuses, sends the one
// key and compares what changed. No frame is stepped here between the key and the status
// comparison, so a device counts as toggled once it starts to move.
TEST_P(KeyTable, KeyMeetsStateAndActs) {
    const KeyCase &c = GetParam();
    kestrin_test::CrewedGiven g;
    g.met = c.given.met;
    g.dockedMass = c.given.docked ? 1000.0 : 0.0;
    g.open = c.given.open;
    g.opening = c.given.opening;
    g.internalOxygen = c.given.internalOxygen;
    g.cabinPressure = c.given.cabinPressure;
    g.arrayAngle = c.given.arrayAngle;
    // The full crew is configured first; the scenario lines below then say whether the commander
    // is aboard and who is outside.
    g.crewConfig = kestrin_test::fullCrewConfig();
    g.lines.push_back("COM_ABOARD " + std::to_string(c.given.commanderAboard));
    // In seat order, since outsideSeat indexes it: seat 3 gives the line "MS2 1".
    static const char *const outsideKeys[] = {"COM", "PIL", "MS1", "MS2", "MS3", "MS4"};
    if (c.given.outsideSeat >= 0) g.lines.push_back(std::string(outsideKeys[c.given.outsideSeat]) + " 1");
    OBJHANDLE k = prepare(g);

    // Both snapshots come after the preparation and before the key, so that sounds and status
    // changes from setting up the state are not charged to the key.
    const std::size_t mark = soundMark(k);
    const std::vector<int> before = statuses(k);
    const int consumed = c.release ? host().releaseKey(c.key, c.held) : host().pressKey(c.key, c.held);

    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(playedSince(k, mark), c.sounds);
    EXPECT_EQ(changedSince(k, before), positionsOf(c.toggled));
    // Runs even when an expectation above has failed, because those do not end the test.
    if (c.check) c.check({host(), k, object(k), state(k), record(k)});
    EXPECT_EQ(drawnHudMessage(), c.message);
}

// Uses the row's name as the test's suffix, so a single case can be picked by name with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, KeyTable, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

// Keeps the multi-press sequence apart from the table, whose test body runs once for every row.
class LongRangeKeys : public kestrin_test::LongRangeCockpitTest {};

// Each press waits for the switch to come to rest in the post-step: on 1, 2, 3, then silence; back 3, 2, 1.
TEST_F(LongRangeKeys, CorridorSelectorOverFrames) {
    // At 700 s the selector keys are past the gate; at 100 s the table expects them to be refused.
    OBJHANDLE k = loadSpacecraft({kestrin_test::missionClockLine(700)});
    const struct {
        DWORD key;
        std::vector<int> open;  // corridor switches 1, 2, 3 afterwards
        // Plays of slot 5. The fourth B finds all three switches on and expects 0.
        int clicks;
    } presses[] = {
        {OAPI_KEY_B, {1, 0, 0}, 1}, {OAPI_KEY_B, {1, 1, 0}, 1}, {OAPI_KEY_B, {1, 1, 1}, 1}, {OAPI_KEY_B, {1, 1, 1}, 0},
        {OAPI_KEY_V, {1, 1, 0}, 1}, {OAPI_KEY_V, {1, 0, 0}, 1}, {OAPI_KEY_V, {0, 0, 0}, 1},
    };
    // Counts from 0 in the failure messages, so "press 3" is the fourth B.
    int n = 0;
    for (const auto &p : presses) {
        const std::size_t mark = soundMark(k);
        EXPECT_EQ(host().pressKey(p.key), 1);
        // Ten frames of 0.05 s. A switch still on its way has another status than open and would
        // be read below as 0, and the next press would meet a moving switch.
        host().runUntil(host().simTime() + 0.5, 0.05);
        const core::CrewedDevices &d = devices(k);
        // Each comparison yields 0 or 1, which matches the form of the expected triples.
        const std::vector<int> open = {d.corridorSwitch1.status == core::SWITCH_OPEN,
                                       d.corridorSwitch2.status == core::SWITCH_OPEN,
                                       d.corridorSwitch3.status == core::SWITCH_OPEN};
        EXPECT_EQ(open, p.open) << "press " << n;
        const std::vector<int> played = playedSince(k, mark);
        // Only slot 5 is counted, so another sound played during the half second does not disturb
        // the result.
        EXPECT_EQ(std::count(played.begin(), played.end(), 5), p.clicks) << "press " << n;
        ++n;
    }
}

}  // namespace
