// The re-entry vehicle's keyboard commands in the host: one table of keys with their modifiers, the
// mission clock, the altitude and the state they meet, against what they do (key consumed, sounds, devices
// set moving, and a few effects of their own); then a press with its release.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "reentry_fixture.h"

namespace {

using core::ReentryDevices;
using Device = kestrin_test::ReentryDevice;

constexpr DWORD LCTRL = OAPI_KEY_LCONTROL, RCTRL = OAPI_KEY_RCONTROL, LSHIFT = OAPI_KEY_LSHIFT,
                RSHIFT = OAPI_KEY_RSHIFT, LALT = OAPI_KEY_LALT;

const Device alarm = &ReentryDevices::masterAlarm;
// Lit together with the first by refusals at the two hatches and by undocking with the hatch open;
// the other refusals in the table light masterAlarm alone.
const Device alarm2 = &ReentryDevices::masterAlarm2;
// The rows below copy this list while the globals are initialised, so it has to be defined above
// them.
const std::vector<Device> legsAndRetro = {&ReentryDevices::retroArm, &ReentryDevices::leg1, &ReentryDevices::leg2,
                                          &ReentryDevices::leg3, &ReentryDevices::leg4};
const std::vector<Device> drogues = {&ReentryDevices::parachuteCover, &ReentryDevices::drogueChutes};

// What the key meets.
using Given = kestrin_test::ReentryGiven;

// Sets the clock alone, for rows about the gate at 600 s or about keys that must work on one side
// of it.
Given at(double met) {
    Given g;
    g.met = met;
    return g;
}
// Leaves the clock at ReentryGiven's default. The rows built with this expect their keys to act,
// so that default has to lie past the gate at 600 s; the same holds for with() and onGround().
Given high(double altitude, std::vector<Device> open = {}) {
    Given g;
    g.altitude = altitude;
    g.open = std::move(open);
    return g;
}
Given with(std::vector<Device> open, bool docked) {
    Given g;
    g.open = std::move(open);
    g.docked = docked;
    return g;
}
Given onGround() {
    Given g;
    g.landed = true;
    return g;
}

// What a row's own check may look at: the module's side through vessel, the host's side through
// record. It holds references and is built for one call, so a check must not keep it.
struct Probe {
    hostsim::Host &host;
    OBJHANDLE h;
    core::ReentryVessel &vessel;
    const hostsim::Vessel &record;
};

// The last two fields have defaults, so a plain row ends after toggled, while a release without a
// check has to write nullptr before its true.
struct KeyCase {
    const char *name;
    DWORD key;
    std::vector<DWORD> held;
    Given given;
    int consumed;
    // In the order played, compared whole. A row that lights an alarm ends its list with 1; a row
    // that expects silence leaves it empty.
    std::vector<int> sounds;
    // Every device whose status the key changes, so an empty list claims that nothing moved. It
    // does not tell the direction: the legs are listed alike when they deploy at 3000 m and when
    // they retract at 12 km.
    std::vector<Device> toggled;
    // For effects that neither sounds nor device statuses show, such as docking, meshes and
    // navigation modes.
    std::function<void(const Probe &)> check = nullptr;
    bool release = false;
};

// Keeps failure messages to the row's name; GoogleTest would otherwise dump the bytes of the whole
// case.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

// The shield mesh shows the legs out.
void legShield(const Probe &p) {
    // Fatal because the next line reads the optional. It leaves only this helper, and the test
    // goes on with its remaining checks.
    ASSERT_TRUE(p.record.meshes[8].has_value());
    EXPECT_EQ(p.record.meshes[8]->mesh, p.vessel.moduleState().burnedShieldLegMesh);
}
void noLegShield(const Probe &p) {
    // An empty slot passes as well as another mesh; only the mesh with the legs out fails.
    const auto &shield = p.record.meshes[8];
    EXPECT_FALSE(shield.has_value() && shield->mesh == p.vessel.moduleState().burnedShieldLegMesh);
}

// Limits are tried on the exact value and beside it. Drogues go at 8000 m and are refused at
// 8000.5. Legs deploy at 3000 m, are refused at exactly 5000, and at exactly 100 only the shield
// changes. Armed legs retract at 12 km but not at 20 km. At 100 km the key is refused, while at
// 120 km the legs move and the alarm comes on too.
const std::vector<KeyCase> baseCases = {
    // The launcher box, on the press only.
    {"CtrlROpensTheLauncherBox", OAPI_KEY_R, {LCTRL}, at(0), 1, {}, {},
     [](const Probe &p) {
         // Asked for at clock 0, so this key is not held back by the gate, unlike R with Ctrl and
         // Shift, which is refused at 599.99.
         EXPECT_EQ(p.host.inputBoxTitle(), "Reference Rocket");
         EXPECT_EQ(p.host.inputBoxWidth(), 35);
     }},
    {"CtrlRReleaseOpensNoBox", OAPI_KEY_R, {LCTRL, OAPI_KEY_R}, at(700), 0, {}, {},
     [](const Probe &p) { EXPECT_FALSE(p.host.inputBoxOpen()); }, true},

    // Releases: nothing runs, whatever the modifiers.
    {"ReleaseOfPIsLeft", OAPI_KEY_P, {}, at(700), 0, {}, {}, nullptr, true},
    {"ReleaseOfCtrlDIsLeft", OAPI_KEY_D, {LCTRL}, with({&ReentryDevices::undockArm}, true), 0, {}, {},
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }, true},
    {"ReleaseOfShiftPIsLeft", OAPI_KEY_P, {LSHIFT}, at(700), 0, {}, {}, nullptr, true},
    {"ReleaseOfCtrlShiftRIsLeft", OAPI_KEY_R, {LCTRL, LSHIFT}, at(700), 0, {}, {}, nullptr, true},

    // Legs and retro-rockets over the altitude bounds.
    {"LegsDeployLow", OAPI_KEY_R, {LCTRL, LSHIFT}, high(3000), 1, {11, 20}, legsAndRetro, legShield},
    {"CtrlAltRIsTheLegsToo", OAPI_KEY_R, {RCTRL, LALT}, high(3000), 1, {11, 20}, legsAndRetro, legShield},
    {"LegsAtExactly100mOnlySwapTheShield", OAPI_KEY_R, {LCTRL, LSHIFT}, high(100), 1, {11}, {}, legShield},
    {"LegsAtExactly5000mRefused", OAPI_KEY_R, {LCTRL, LSHIFT}, high(5000), 1, {11, 1}, {alarm}, noLegShield},
    {"ArmedLegsRetractAt12km", OAPI_KEY_R, {LCTRL, RSHIFT}, high(12000, legsAndRetro), 1, {11, 20, 1},
     [] {
         // The legs and the alarm are both expected: the key retracts the legs and still gives the
         // refusal sound after theirs.
         std::vector<Device> d = legsAndRetro;
         d.push_back(alarm);
         return d;
     }(),
     noLegShield},
    {"UnarmedLegsStayAt12km", OAPI_KEY_R, {LCTRL, LSHIFT}, high(12000), 1, {11, 1}, {alarm}},
    {"ArmedLegsStayAtExactly20km", OAPI_KEY_R, {LCTRL, LSHIFT}, high(20000, legsAndRetro), 1, {11, 1}, {alarm}},
    {"LegsAt100kmRefused", OAPI_KEY_R, {LCTRL, LSHIFT}, high(100000), 1, {11, 1}, {alarm}},
    {"LegsAbove100kmMoveAndRefuse", OAPI_KEY_R, {LCTRL, LSHIFT}, high(120000), 1, {11, 20, 1},
     [] {
         std::vector<Device> d = legsAndRetro;
         d.push_back(alarm);
         return d;
     }()},

    // Drogues.
    {"DroguesAt8000m", OAPI_KEY_P, {}, high(8000), 1, {11, 23, 24}, drogues},
    {"DroguesRefusedAbove8000m", OAPI_KEY_P, {}, high(8000.5), 1, {11, 1}, {alarm}},
    {"DroguesNotWithTheMainChuteMoving", OAPI_KEY_P, {},
     [] {
         // At 7000 m the drogues would otherwise go, so the moving main chute alone holds them
         // back. The key is still taken with its click, but without an alarm. The chute was set
         // moving before the statuses are noted, so it does not count as changed.
         Given g = high(7000);
         g.opening = {&ReentryDevices::mainChute};
         return g;
     }(),
     1, {11}, {}},

    // Flotation switch and cabin hatch: in flight or on the ground.
    {"FlotationSwitchInFlight", OAPI_KEY_G, {}, at(700), 1, {11}, {&ReentryDevices::gallSwitch}},
    {"FlotationSwitchRefusedOnTheGround", OAPI_KEY_G, {}, onGround(), 1, {11, 1}, {alarm}},
    {"CabinHatchOnTheGround", OAPI_KEY_C, {}, onGround(), 1, {11, 22}, {&ReentryDevices::cabinHatch}},
    {"CabinHatchRefusedInFlight", OAPI_KEY_C, {}, at(700), 1, {11, 1}, {alarm, alarm2}},

    // Docking hatch and undocking.
    {"DockingHatchRefusedUndocked", OAPI_KEY_D, {}, at(700), 1, {11, 1}, {alarm, alarm2}},
    {"DockingHatchOpensDocked", OAPI_KEY_D, {}, with({}, true), 1, {11, 22}, {&ReentryDevices::dockingHatch}},
    {"DockingHatchClosingEndsExternalOxygen", OAPI_KEY_D, {},
     [] {
         // Starts with the hatch and the external oxygen switch both open and internal oxygen off;
         // closing the hatch must close the switch as well and turn internalOxygen from 0 to 1.
         Given g = with({&ReentryDevices::dockingHatch, &ReentryDevices::extOxygenSwitch}, true);
         g.internalOxygen = 0;
         return g;
     }(),
     1, {11, 22}, {&ReentryDevices::extOxygenSwitch, &ReentryDevices::dockingHatch},
     [](const Probe &p) { EXPECT_EQ(p.vessel.moduleState().internalOxygen, 1); }},
    {"UndockByCtrlD", OAPI_KEY_D, {LCTRL}, with({&ReentryDevices::undockArm}, true), 1, {}, {},
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 0u); }},
    {"UndockNeedsTheArm", OAPI_KEY_D, {RCTRL}, with({}, true), 1, {}, {},
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }},
    {"UndockRefusedWithTheHatchOpen", OAPI_KEY_D, {LCTRL},
     with({&ReentryDevices::undockArm, &ReentryDevices::dockingHatch}, true), 1, {1}, {alarm, alarm2},
     [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); }},

    // Shift keys: error feedback only, before the gate too.
    {"ShiftJRefuses", OAPI_KEY_J, {LSHIFT}, at(0), 1, {1}, {alarm}},
    {"ShiftLRefusesRatherThanHlevel", OAPI_KEY_L, {RSHIFT}, at(0), 1, {1}, {alarm}},
    {"UnknownShiftKey", OAPI_KEY_Q, {LSHIFT}, at(700), 0, {}, {}},
    {"UnknownCtrlKey", OAPI_KEY_P, {LCTRL}, at(700), 0, {}, {}},

    // Corridor selector and navigation-mode buttons.
    {"CorridorStepsOn", OAPI_KEY_B, {}, at(700), 1, {5}, {&ReentryDevices::corridorSwitch1}},
    {"CorridorBackWhenOffIsSilent", OAPI_KEY_V, {}, at(700), 1, {}, {}},
    {"KillrotOnNumpad5BeforeTheGate", OAPI_KEY_NUMPAD5, {}, at(0), 1, {6}, {&ReentryDevices::killrotButton},
     [](const Probe &p) { EXPECT_EQ(p.record.navmodes.count(NAVMODE_KILLROT), 1u); }},
    {"AntinormalTurnsProgradeOff", OAPI_KEY_APOSTROPHE, {}, high(3000, {&ReentryDevices::progradeButton}), 1, {6},
     {&ReentryDevices::progradeButton, &ReentryDevices::antinormalButton},
     [](const Probe &p) { EXPECT_EQ(p.record.navmodes.count(NAVMODE_ANTINORMAL), 1u); }},

    // Crew keys: a transfer needs Alt, a docked vessel, the hatch open; without them nothing moves.
    {"TransferWithTheHatchClosedIsTaken", OAPI_KEY_1, {LALT}, with({}, true), 1, {}, {}},
    {"CrewKeyWithoutAltIsLeft", OAPI_KEY_3, {}, with({&ReentryDevices::dockingHatch}, true), 0, {}, {}},
    {"UnknownPlainKey", OAPI_KEY_Q, {}, at(700), 0, {}, {}},

    // The clock gate.
    {"GateBelowOnP", OAPI_KEY_P, {}, at(599.99), 1, {1}, {alarm}},
    {"GateBelowOnCtrlShiftR", OAPI_KEY_R, {LCTRL, LSHIFT}, at(599.99), 1, {1}, {alarm}},
    {"GateAboveOnG", OAPI_KEY_G, {}, at(600.01), 1, {11}, {&ReentryDevices::gallSwitch}},
};

// Every gated key at exactly the gate is taken and does nothing at all (docked; the undock arm's cover waits
// for the gate too, so the arm is still closed).
const std::vector<KeyCase> keyCases = [] {
    // Copies the rows above and adds one for each gated key, so that a single suite runs them all.
    std::vector<KeyCase> cases = baseCases;
    // Docked, so that the docking hatch and undocking keys meet a vessel they could act on.
    Given atGate = with({}, true);
    // Neither side of the gate: at 599.99 the keys are refused with an alarm and at 600.01 they
    // act, but at exactly 600 they are consumed without sound or motion.
    atGate.met = 600.0;
    // Undocking changes no device status and plays no sound in these rows, so it needs a look of
    // its own.
    const auto stillDocked = [](const Probe &p) { EXPECT_EQ(p.vessel.DockingStatus(0), 1u); };
    const struct {
        const char *name;
        DWORD key;
        std::vector<DWORD> held;
    } gated[] = {
        {"AtTheGateP", OAPI_KEY_P, {}},  {"AtTheGateG", OAPI_KEY_G, {}}, {"AtTheGateC", OAPI_KEY_C, {}},
        {"AtTheGateD", OAPI_KEY_D, {}},  {"AtTheGateB", OAPI_KEY_B, {}}, {"AtTheGateV", OAPI_KEY_V, {}},
        {"AtTheGateCtrlShiftR", OAPI_KEY_R, {LCTRL, LSHIFT}},            {"AtTheGateCtrlD", OAPI_KEY_D, {LCTRL}},
    };
    for (const auto &k : gated) cases.push_back({k.name, k.key, k.held, atGate, 1, {}, {}, stillDocked});
    return cases;
}();

using ReentryKeysTest = kestrin_test::ReentryCockpitTest;

// A class of its own gives the table a suite apart from the plain test at the end, which uses the
// fixture without a parameter.
class ReentryKeyTable : public ReentryKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ReentryKeyTable, KeyMeetsStateAndActs) {
    const KeyCase &c = GetParam();
    OBJHANDLE h = prepare(c.given);
    // Both marks are taken after prepare(), so the sounds and motions of the set-up are not
    // counted against the key.
    const std::size_t mark = soundMark(h);
    const std::vector<int> before = statuses(h);

    // The test steps no frame between the key and the checks, so the statuses compared are those
    // the key itself set.
    const int consumed = c.release ? host().releaseKey(c.key, c.held) : host().pressKey(c.key, c.held);

    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(playedSince(h, mark), c.sounds);
    EXPECT_EQ(changedSince(h, before), positionsOf(c.toggled));
    // Calling an empty std::function would throw, hence the test before it.
    if (c.check) c.check({host(), h, vehicle(h), record(h)});
    // Holds for every row, refusals included: they answer by sound and alarm and put no message on
    // the HUD.
    EXPECT_EQ(drawnHudMessage(), "");
}

// The base rows and the gate rows share one set of test names, so a name may not appear in both.
INSTANTIATE_TEST_SUITE_P(Cases, ReentryKeyTable, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

// A press and its release deploy the legs once: the release does not send them back.
TEST_F(ReentryKeysTest, CtrlShiftRPressAndReleaseDeployTheLegsOnce) {
    OBJHANDLE h = prepare(high(3000));
    const std::size_t mark = soundMark(h);
    EXPECT_EQ(host().pressKey(OAPI_KEY_R, {LCTRL, LSHIFT}), 1);
    // R stands in its own held list, as in the release row for the launcher box; the result 0
    // means the vehicle left the release alone.
    EXPECT_EQ(host().releaseKey(OAPI_KEY_R, {LCTRL, LSHIFT, OAPI_KEY_R}), 0);
    for (Device d : legsAndRetro) EXPECT_EQ((devices(h).*d).status, core::SWITCH_OPENING);
    // A release that ran the command again would add a second 11 here.
    EXPECT_EQ(playedSince(h, mark), (std::vector<int>{11, 20}));
}

}  // namespace
