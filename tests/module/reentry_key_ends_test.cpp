// The re-entry vehicle's keys carried through to the ends of their devices in the host: each key, in the
// state where it acts, sets its devices moving, and after enough frames the post-step has brought each one
// to rest at its end with its animation there. Then the crew transfer by Alt and the keys 1 to 6 with the
// stand-in crew add-on, every member to a docked station.
#include <string>
#include <vector>

#include "../clients/crew_test_support.h"
#include "reentry_fixture.h"

namespace {

using core::ReentryDevices;
using crew_test::CrewShip;
using crew_test::CrewShipSetup;
using Device = core::SwitchAnimation core::ReentryDevices::*;

constexpr DWORD LCTRL = OAPI_KEY_LCONTROL, LSHIFT = OAPI_KEY_LSHIFT, LALT = OAPI_KEY_LALT;
constexpr int OPEN = core::SWITCH_OPEN, CLOSED = core::SWITCH_CLOSED;

// The status also fixes the rest of what the test expects: OPEN means OPENING right after the key
// and position 1.0 at rest, CLOSED means CLOSING and then 0.0.
struct End {
    Device device;
    int status;  // at rest at this end
};

// The rows of the table fill these fields by position, so a field added in the middle shifts the
// values of every row after it.
struct KeyEndCase {
    const char *name;
    DWORD key;
    std::vector<DWORD> held;
    double altitude;       // m, as the pre-step recorded it
    std::vector<Device> open;  // at rest open before the key
    bool landed;
    bool docked;
    // The test looks at these devices only; another device that the key also moves goes unnoticed
    // here.
    std::vector<End> ends;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyEndCase; without it a failing row is printed as raw bytes.
void PrintTo(const KeyEndCase &c, std::ostream *os) { *os << c.name; }

// Has to stay above keyEndCases, which copies it while the globals of this file are initialised in
// the order they are written.
const std::vector<Device> legsAndRetro = {&ReentryDevices::retroArm, &ReentryDevices::leg1, &ReentryDevices::leg2,
                                          &ReentryDevices::leg3, &ReentryDevices::leg4};

// Pairs each device with the same end. A row whose devices end differently, as
// AntinormalTurnsNormalOff does, writes its pairs out instead.
std::vector<End> all(const std::vector<Device> &devices, int status) {
    std::vector<End> ends;
    for (Device d : devices) ends.push_back({d, status});
    return ends;
}

// A device listed as open before the key is expected to close, one that is not to open. Where the
// key is refused, as with the cabin hatch at 3000 m in flight, the ends are the alarms, which must
// still be on after the run.
const KeyEndCase keyEndCases[] = {
    {"LegsAndRetroDeploy", OAPI_KEY_R, {LCTRL, LSHIFT}, 3000, {}, false, false, all(legsAndRetro, OPEN)},
    {"LegsAndRetroRetract", OAPI_KEY_R, {LCTRL, LALT}, 12000, legsAndRetro, false, false, all(legsAndRetro, CLOSED)},
    {"Drogues", OAPI_KEY_P, {}, 7000, {}, false, false,
     all({&ReentryDevices::parachuteCover, &ReentryDevices::drogueChutes}, OPEN)},
    {"FlotationSwitch", OAPI_KEY_G, {}, 3000, {}, false, false, all({&ReentryDevices::gallSwitch}, OPEN)},
    {"CabinHatchOnTheGround", OAPI_KEY_C, {}, 0, {}, true, false, all({&ReentryDevices::cabinHatch}, OPEN)},
    {"CabinHatchInFlightLightsBothAlarms", OAPI_KEY_C, {}, 3000, {}, false, false,
     all({&ReentryDevices::masterAlarm, &ReentryDevices::masterAlarm2}, OPEN)},
    {"DockingHatchDocked", OAPI_KEY_D, {}, 3000, {}, false, true, all({&ReentryDevices::dockingHatch}, OPEN)},
    {"DockingHatchClosesWithExternalOxygenOff", OAPI_KEY_D, {}, 3000,
     {&ReentryDevices::dockingHatch, &ReentryDevices::extOxygenSwitch}, false, true,
     all({&ReentryDevices::dockingHatch, &ReentryDevices::extOxygenSwitch}, CLOSED)},
    {"CorridorOn", OAPI_KEY_B, {}, 3000, {}, false, false, all({&ReentryDevices::corridorSwitch1}, OPEN)},
    {"CorridorBack", OAPI_KEY_V, {}, 3000, {&ReentryDevices::corridorSwitch1}, false, false,
     all({&ReentryDevices::corridorSwitch1}, CLOSED)},
    {"Killrot", OAPI_KEY_NUMPAD5, {}, 3000, {}, false, false, all({&ReentryDevices::killrotButton}, OPEN)},
    {"Hlevel", OAPI_KEY_L, {}, 3000, {}, false, false, all({&ReentryDevices::hlevelButton}, OPEN)},
    {"Prograde", OAPI_KEY_LBRACKET, {}, 3000, {}, false, false, all({&ReentryDevices::progradeButton}, OPEN)},
    {"Retrograde", OAPI_KEY_RBRACKET, {}, 3000, {}, false, false, all({&ReentryDevices::retrogradeButton}, OPEN)},
    {"Normal", OAPI_KEY_SEMICOLON, {}, 3000, {}, false, false, all({&ReentryDevices::normalButton}, OPEN)},
    {"AntinormalTurnsNormalOff", OAPI_KEY_APOSTROPHE, {}, 3000, {&ReentryDevices::normalButton}, false, false,
     {{&ReentryDevices::antinormalButton, OPEN}, {&ReentryDevices::normalButton, CLOSED}}},
    {"ShiftKeyRefuses", OAPI_KEY_K, {LSHIFT}, 3000, {}, false, false, all({&ReentryDevices::masterAlarm}, OPEN)},
};

// The parameter interface is mixed in beside the cockpit fixture, which has no parameter of its
// own.
class ReentryKeyEnds : public kestrin_test::ReentryCockpitTest, public ::testing::WithParamInterface<KeyEndCase> {};

TEST_P(ReentryKeyEnds, KeyBringsItsDevicesToTheirEnds) {
    const KeyEndCase &c = GetParam();
    kestrin_test::ReentryGiven given;
    given.altitude = c.altitude;
    given.open = c.open;
    given.landed = c.landed;
    given.docked = c.docked;
    // Matters for the row that starts with extOxygenSwitch open: closing the docking hatch there
    // also closes that switch, and the vehicle starts off internal oxygen to match. The other rows
    // simply share the value.
    given.internalOxygen = 0;
    OBJHANDLE h = prepare(given);
    const core::ReentryVessel &rv = vehicle(h);

    // Fatal, since the ends of a key that was not taken say nothing.
    ASSERT_EQ(host().pressKey(c.key, c.held), 1);
    // Checked before any frame runs, because the key itself must set the motion going. The
    // parentheses are needed: .status binds tighter than the member pointer access.
    for (const End &e : c.ends)
        EXPECT_EQ((rv.deviceStates().*e.device).status, e.status == OPEN ? core::SWITCH_OPENING : core::SWITCH_CLOSING);
    // The run leaves one second beyond that travel; a device that takes longer than 5 s would
    // still be moving at the checks below.
    host().runUntil(host().simTime() + 5.0, 0.1);  // the slowest, the retro arm, travels 4 s
    for (const End &e : c.ends) {
        const core::SwitchAnimation &d = rv.deviceStates().*e.device;
        EXPECT_EQ(d.status, e.status);
        // Compared to within rounding, so the last frame must stop the device on its end and not a
        // fraction of a step past it.
        EXPECT_DOUBLE_EQ(d.position, e.status == OPEN ? 1.0 : 0.0);
        // Catches a device that reaches its end in the module while the host's animation is left
        // behind.
        EXPECT_DOUBLE_EQ(host().animationState(h, d.animation), d.position);
    }
}

// The row names become test names, so they must be unique and hold only characters GoogleTest
// accepts there, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, ReentryKeyEnds, ::testing::ValuesIn(keyEndCases),
                         [](const ::testing::TestParamInfo<KeyEndCase> &info) { return info.param.name; });

// All six aboard and a station docked with the hatch open: Alt and each place's key sends that member
// across, one after the other.
class ReentryCrewTransfer : public kestrin_test::ReentryTest {
protected:
    // The base set-up comes first, as the add-on and the station's class are put into the host it
    // leaves. Both must be there before the test loads its scenario and creates the station.
    void SetUp() override {
        ReentryTest::SetUp();
        hostsim::crew::installCrewAddon(host());
        host().registerVesselClass("CrewShip", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<CrewShip>(h, flightModel, CrewShipSetup{});
        });
    }
};

// One index runs through everything: the seat is the crew mesh, the crewAboard entry, the offset
// from key 1 and the slot filled on the station. After each key the vehicle's count falls by one,
// from 5 to 0, while the station's rises from 1 to 6.
TEST_F(ReentryCrewTransfer, AltAndEachPlaceKeySendsThatMemberToTheDockedStation) {
    loadScenario(scenarioWith({"UMMUCREW Com-Commander-41-65-74", "UMMUCREW Com-Pilot-27-67-55",
                               "UMMUCREW Com-MS1-15-70-45", "UMMUCREW Com-MS2-15-70-45", "UMMUCREW Com-MS3-15-70-45",
                               "UMMUCREW Com-MS4-15-70-45", "COM_ABOARD 1", "PIL_ABOARD 1", "MS1_ABOARD 1",
                               "MS2_ABOARD 1", "MS3_ABOARD 1", "MS4_ABOARD 1", "OXY_VAR 2", "O2TIME_VAR 100",
                               "OP_RTIME 4000", "DOCKINGHATCH 1 1.0"}));
    OBJHANDLE h = host().vesselByName("RV");
    ASSERT_NE(h, nullptr);
    host().setFocus(h);
    hostsim::Placement ahead;
    // The offset is along the axes of the host's frame, not the vehicle's own +z; with equal
    // velocity the two do not drift apart before they are docked.
    ahead.pos = record(h).pos + _V(0, 0, 30);
    ahead.vel = record(h).vel;
    OBJHANDLE station = host().createVessel("Station", "CrewShip", ahead);
    ASSERT_TRUE(host().dock(h, 0, station, 0));
    const core::ReentryVessel &rv = vehicle(h);
    host().step(0.1);

    // In the order of the keys, and spelt as in the UMMUCREW lines above, since the message and
    // the station's slot are compared with these names.
    const char *names[core::crewSeatCount] = {"Commander", "Pilot", "MS1", "MS2", "MS3", "MS4"};
    for (int seat = 0; seat < core::crewSeatCount; ++seat) {
        // Makes sure the mesh is there first, so that its absence after the key is the transfer's
        // doing.
        ASSERT_TRUE(hasMesh(h, static_cast<UINT>(seat))) << names[seat];
        // Read before the key, because the transfer sets the oxygen supply's offset and start time
        // anew.
        const double left = rv.oxygenSupply().remaining;
        // The codes of the number keys follow one another, so seat 3 gives OAPI_KEY_4, which sends
        // MS2.
        ASSERT_EQ(host().pressKey(OAPI_KEY_1 + static_cast<DWORD>(seat), {LALT}), 1);
        EXPECT_FALSE(hasMesh(h, static_cast<UINT>(seat))) << names[seat];
        EXPECT_EQ(rv.moduleState().crewAboard[seat], 0) << names[seat];
        // The vehicle's own state is checked straight after the key, before a frame can change it.
        // With 2 left, for example, the offset becomes 13.
        EXPECT_DOUBLE_EQ(rv.oxygenSupply().offset, 15.0 - left) << names[seat];
        EXPECT_DOUBLE_EQ(rv.oxygenSupply().startTime, rv.rescueTimer().value) << names[seat];
        EXPECT_EQ(rv.crew().GetCrewCount(), core::crewSeatCount - 1 - seat);
        // The message line and the station's crew are read only after this second of frames.
        host().runUntil(host().simTime() + 1.0, 0.1);
        EXPECT_EQ(hudMessageLine(), std::string("Transfer to docked ship Ok - ") + names[seat] + " transfered");
        clients::CrewClient &aboard = vesselObject<CrewShip>(station).crew;
        ASSERT_EQ(aboard.GetCrewCount(), seat + 1) << names[seat];
        EXPECT_STREQ(aboard.slotAt(seat)->name, names[seat]);
    }
    // The last transfer comes after more than five seconds of frames, so a start time still at
    // 4000 shows that the timer did not count.
    EXPECT_DOUBLE_EQ(rv.oxygenSupply().startTime, 4000.0) << "docked, the rescue timer stands";
}

}  // namespace
