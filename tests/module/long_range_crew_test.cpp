// The crew of the long-range spacecraft in the host with the stand-in crew add-on: the crew client's set-up
// in the class capabilities, the default crew from "KestrinLR.cfg" and its weight in the empty mass, a
// member's EVA through the exit point and back in through the airlock, and a transfer to a docked vessel.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "../clients/crew_test_support.h"
#include "long_range_fixture.h"

namespace {

using clients::CrewSlot;
using crew_test::CrewShip;
using crew_test::CrewShipSetup;
using crew_test::expectVector;

const char *const seatNames[] = {"Commander", "Pilot", "MS1", "MS2", "MS3", "MS4"};
const int seatAges[] = {41, 27, 15, 15, 15, 15};
const int seatSecond[] = {65, 67, 70, 70, 70, 70};
// These add up to 309, the figure the mass checks further down use as a plain number; a change
// here needs the same change there.
const double seatWeights[] = {74, 55, 45, 45, 45, 45};
// With the full crew the empty mass is therefore 19309.
constexpr double emptyMassWithoutCrew = 19000.0;

class LongRangeCrew : public kestrin_test::LongRangeTest {
protected:
    // The base set-up comes first because the lines after it already use the host. The add-on and
    // the ship class are installed into that one host, so a test that calls startHost again has to
    // install what it needs again.
    void SetUp() override {
        LongRangeTest::SetUp();
        hostsim::crew::installCrewAddon(host());
        host().registerVesselClass("CrewShip", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<CrewShip>(h, flightModel, CrewShipSetup{});
        });
    }
    clients::CrewClient &crew(OBJHANDLE h) { return object(h).crew(); }
    // Frames until the spacecraft's own post-step has taken someone aboard (true) or the time has passed.
    bool stepUntilArrival(OBJHANDLE k, double seconds, double dt = 0.1) {
        const int before = crew(k).GetCrewCount();
        // The small margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0,
        // and without it a one-second wait would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            host().step(dt);
            // A change in either direction ends the wait, so a member leaving during these frames
            // would count as an arrival too.
            if (crew(k).GetCrewCount() != before) return true;
        }
        return false;
    }
    void moveTo(OBJHANDLE h, OBJHANDLE frame, VECTOR3 local) {
        VECTOR3 global;
        // The place is worked out from where the frame vessel is now; the moved vessel does not
        // follow it afterwards.
        host().vesselInterface(frame)->Local2Rel(local, global);
        host().setPosition(h, global);
    }
};

TEST_F(LongRangeCrew, ClassCapsSetUpTheCrewClient) {
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE k = createSpacecraft();
    const clients::CrewClient &c = crew(k);
    EXPECT_TRUE(c.ready());
    EXPECT_EQ(c.seatLimit(), 6);
    EXPECT_EQ(c.airlockOpen(), 1);
    expectVector(c.exitPosition(), _V(2.9, 0, 6.672), "EVA exit");
    expectVector(c.exitAngles(), _V(0, 0, 0), "EVA angles");
    // The airlock is published as a child attachment with the id UMmu, whose three vectors carry
    // plain numbers, not a place and directions.
    const hostsim::Attachment *airlock = nullptr;
    for (const hostsim::Attachment &a : record(k).attachments)
        if (!a.toParent && a.idText == "UMmu") airlock = &a;
    ASSERT_NE(airlock, nullptr);
    // Read together, the vectors give a box from -8 to 8 in x and y and from -9 to 9 in z. The
    // exit point at (2.9, 0, 6.672) lies inside it, which is why a member who has just left is
    // still in the airlock.
    expectVector(airlock->pos, _V(-8, 8, -8), "box x and lower y");
    expectVector(airlock->dir, _V(8, -9, 9), "upper y and box z");
    expectVector(airlock->rot, _V(1, 0, 0), "open, six of six seats taken");
}

// The manned flags follow the seat order of the tables above.
struct RosterCase {
    const char *name;
    const char *config;  // null: no file
    bool manned[6];
};

// A seat the file does not name stays empty just like one set to FALSE: TwoOfSix leaves out MS1 to
// MS3 and expects them unmanned.
const RosterCase rosterCases[] = {
    {"AllSix", "CMD = TRUE\nPLT = TRUE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n", {1, 1, 1, 1, 1, 1}},
    {"PilotMissing", "CMD = TRUE\nPLT = FALSE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n", {1, 0, 1, 1, 1, 1}},
    {"TwoOfSix", "CMD = TRUE\nMS4 = TRUE\nPLT = FALSE\n", {1, 0, 0, 0, 0, 1}},
    {"NoFile", nullptr, {0, 0, 0, 0, 0, 0}},
};

void PrintTo(const RosterCase &c, std::ostream *os) { *os << c.name; }

class RosterTest : public LongRangeCrew, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(RosterTest, DefaultCrewFromTheConfiguration) {
    const RosterCase &c = GetParam();
    if (c.config != nullptr) writeFile("KestrinLR.cfg", c.config);
    OBJHANDLE k = createSpacecraft();
    const core::CrewedModuleState &m = object(k).moduleState();
    double weight = 0;
    // Roster slots are filled without gaps, so they run apart from the seats. In TwoOfSix, MS4 has
    // seat 5 but slot 1, and the weight comes to 74 + 45 = 119, an empty mass of 19119.
    int slot = 0;
    for (int seat = 0; seat < core::crewSeatCount; ++seat) {
        EXPECT_EQ(m.crewInConfig[seat], c.manned[seat]) << seat;
        EXPECT_EQ(m.crewAboard[seat], c.manned[seat] ? 1 : 0) << seat;
        EXPECT_EQ(record(k).meshes[seat].has_value(), c.manned[seat]) << "crew mesh " << seat;
        if (!c.manned[seat]) continue;
        const CrewSlot &s = *crew(k).slotAt(slot++);
        EXPECT_STREQ(s.name, seatNames[seat]);
        EXPECT_STREQ(s.miscId, "Com");
        EXPECT_EQ(s.age, seatAges[seat]);
        EXPECT_EQ(s.secondAttribute, seatSecond[seat]);
        EXPECT_EQ(s.weight, seatWeights[seat]);
        weight += seatWeights[seat];
    }
    EXPECT_EQ(crew(k).GetCrewCount(), slot);
    EXPECT_EQ(crew(k).totalCrewMass(), weight);
    EXPECT_DOUBLE_EQ(record(k).emptyMass, emptyMassWithoutCrew + weight);
    // Meshes 6 and 7 are not crew and must be there whichever seats are manned.
    EXPECT_TRUE(record(k).meshes[6].has_value() && record(k).meshes[7].has_value());
    // The fields are id, name, age, second attribute and weight; the leading space and the line
    // end make sure that the whole line matches.
    const bool pilotSaved = host().scenarioText().find(" UMMUCREW Com-Pilot-27-67-55\n") != std::string::npos;
    EXPECT_EQ(pilotSaved, c.manned[1]) << "the pilot's scenario line";
}

INSTANTIATE_TEST_SUITE_P(Cases, RosterTest, ::testing::ValuesIn(rosterCases),
                         [](const ::testing::TestParamInfo<RosterCase> &info) { return info.param.name; });

// The configuration flags are module-wide: a later vessel keeps those its file does not name while the
// module stays loaded; after the class's last vessel the module is unloaded, and the next vessel loads it
// afresh, with the flags at their start.
TEST_F(LongRangeCrew, FlagsCarryOverToTheNextVesselOfTheModule) {
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE k1 = createSpacecraft("K1");
    writeFile("KestrinLR.cfg", "PLT = FALSE\n");
    OBJHANDLE k2 = createSpacecraft("K2");
    // The second file names only the pilot, so the other five flags are still those read for K1:
    // six less one.
    EXPECT_EQ(crew(k2).GetCrewCount(), 5);
    EXPECT_EQ(object(k2).moduleState().crewAboard[1], 0);
    // Both vessels have to go, because one left over would keep the module loaded and its flags
    // set.
    oapiDeleteVessel(k1);
    oapiDeleteVessel(k2);
    OBJHANDLE k3 = createSpacecraft("K3");
    // The file still says only PLT = FALSE. Had the flags survived, K3 would have five members as
    // K2 did.
    EXPECT_EQ(crew(k3).GetCrewCount(), 0);
}

// A spacecraft released by a stage gets its crew from the configuration whatever the stage's clock: the crew
// rode up with the stage.
TEST_F(LongRangeCrew, ReleasedSpacecraftHasItsCrewWhateverTheStagesClock) {
    const struct {
        const char *time;
        // The clocks lie just below 400, at it and far above it, and the crew must be the same for
        // all three.
        int crew;
    } cases[] = {{"399.9", 6}, {"400", 6}, {"1234.5", 6}};
    for (const auto &c : cases) {
        startHost();
        hostsim::crew::installCrewAddon(host());
        loadScenario(kestrin_test::stageScenario());
        writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
        writeFile("KestrinLRjett.cfg", std::string("O2TIME-ZUK7 = ") + c.time + "\n");
        OBJHANDLE k = createSpacecraft("K" + std::string(c.time));
        EXPECT_EQ(crew(k).GetCrewCount(), c.crew) << c.time;
        for (int seat = 0; seat < core::crewSeatCount; ++seat)
            EXPECT_TRUE(record(k).meshes[seat].has_value()) << c.time << ", mesh " << seat;
        oapiDeleteVessel(k);
    }
}

// Read from one file, a hulk (no focus vessel yet, so no cockpit displays to open) and a crewed spacecraft
// (its crew client set up while the host has not listed it yet) fly without misuse, and the roster survives
// a save.
TEST_F(LongRangeCrew, HulkAndCrewedSpacecraftFromOneFileFlyAndKeepTheCrewLines) {
    // No configuration file is written here, so the two members can come only from their scenario
    // lines.
    loadScenario("BEGIN_FOCUS\n  Ship Kestrin\nEND_FOCUS\nBEGIN_SHIPS\n"
                 "Hulk:kestrinLRUV\n  STATUS Orbiting Earth\n  RPOS 6671000 -200 0\n  RVEL 0 7730 0\nEND\n"
                 "Kestrin:kestrinLR\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n"
                 "  AROT 90 0 0\n  PRPLEVEL 0:1\n  UMMUCREW Com-Commander-41-65-74\n  UMMUCREW Pil-Pilot-27-67-55\n"
                 "END\nEND_SHIPS\n");
    OBJHANDLE k = host().vesselByName("Kestrin");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(host().focus(), k);
    EXPECT_TRUE(crew(k).ready());
    EXPECT_EQ(crew(k).GetCrewCount(), 2);
    for (int i = 0; i < 20; ++i) host().step(0.1);
    const std::string saved = host().scenarioText();
    // Both lines are searched for as one text, so their order and the differing ids, Com and Pil,
    // have to survive as well.
    EXPECT_NE(saved.find("  UMMUCREW Com-Commander-41-65-74\n  UMMUCREW Pil-Pilot-27-67-55\n"), std::string::npos)
        << saved;
    startHost();
    hostsim::crew::installCrewAddon(host());
    // Loading the saved text into a new host shows that it can be read back, not just that it
    // looks right.
    loadScenario(saved);
    EXPECT_EQ(crew(host().vesselByName("Kestrin")).GetCrewCount(), 2);
}

TEST_F(LongRangeCrew, WithoutTheAddonTheSpacecraftFliesWithoutARoster) {
    std::error_code ec;
    // The set-up has already installed the add-on, so its library is taken away before the
    // spacecraft is created. The error code form keeps a failed removal from throwing.
    std::filesystem::remove(host().rootPath("modules\\UMmu.dll"), ec);
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE k = createSpacecraft();
    EXPECT_FALSE(crew(k).ready());
    EXPECT_EQ(crew(k).GetCrewCount(), 0);
    EXPECT_EQ(object(k).moduleState().crewAboard[1], 1) << "the place keeps its figure without a member";
    // Weight comes from the roster, not from the places: they still count as manned here, yet
    // nothing is added to the mass.
    EXPECT_DOUBLE_EQ(record(k).emptyMass, emptyMassWithoutCrew);
    EXPECT_EQ(crew(k).EvaCrewMember("Pilot"), clients::EVA_FAILED);
}

TEST_F(LongRangeCrew, EvaThroughTheExitPointAndBackThroughTheAirlock) {
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE k = createSpacecraft();
    // The crew client is called directly, not through the cockpit keys, so no hatch is opened
    // first.
    ASSERT_EQ(crew(k).EvaCrewMember("Pilot"), clients::EVA_EXITED);
    EXPECT_EQ(crew(k).GetCrewCount(), 5);
    // The pilot's weight leaves with him: 19000 + 309 - 55 = 19254.
    EXPECT_DOUBLE_EQ(record(k).emptyMass, emptyMassWithoutCrew + 309 - 55);

    OBJHANDLE eva = host().vesselByName("UMmu_Com-Pilot");
    ASSERT_NE(eva, nullptr);
    const auto &walker = vesselObject<hostsim::crew::CrewMemberVessel>(eva);
    ASSERT_TRUE(walker.record().has_value());
    EXPECT_EQ(walker.record()->name, "UMmu_Com-Pilot");
    EXPECT_EQ(walker.record()->mesh, "ummu/ummu");
    EXPECT_EQ(walker.record()->age, 27);
    EXPECT_EQ(walker.record()->secondAttribute, 67);
    EXPECT_EQ(walker.record()->value, 100);
    EXPECT_EQ(walker.record()->weight, 55);
    VECTOR3 exit;
    // No frame has run since the exit, so the member's place and speed can be compared directly
    // with the spacecraft's.
    host().vesselInterface(k)->Local2Rel(_V(2.9, 0, 6.672), exit);
    expectVector(record(eva).pos, exit, "at the exit point", 1e-6);
    expectVector(record(eva).vel, record(k).vel, "moving with the spacecraft");

    // The member stands in the airlock it left, walks away, and is not taken in while outside.
    EXPECT_FALSE(stepUntilArrival(k, 1.0));
    // At x = 30 the member is well outside the box, which ends at 8. Leaving it matters: the
    // second before this showed that a member who has not yet left the airlock is not taken back
    // in.
    moveTo(eva, k, _V(30, 0, 0));
    EXPECT_FALSE(stepUntilArrival(k, 1.0));
    EXPECT_EQ(walker.walk(), hostsim::crew::CrewMemberVessel::Walk::Outside);

    // Back into the airlock: aboard again.
    host().setFocus(eva);
    // The point (2, 1, 3) is inside the box. The focus was given to the member first, so that its
    // return to the spacecraft on entry can be seen below.
    moveTo(eva, k, _V(2, 1, 3));
    EXPECT_TRUE(stepUntilArrival(k, 2.0));
    // The member's vessel is gone from here on, so walker must not be used any more.
    EXPECT_EQ(host().vessel(eva), nullptr);
    EXPECT_EQ(host().focus(), k);
    EXPECT_EQ(crew(k).GetCrewCount(), 6);
    EXPECT_STREQ(crew(k).GetLastEnteredName(), "Pilot");
    EXPECT_STREQ(crew(k).GetCrewMiscIdByName("Pilot"), "Com");
    EXPECT_EQ(crew(k).GetCrewAgeByName("Pilot"), 27);
    EXPECT_DOUBLE_EQ(record(k).emptyMass, emptyMassWithoutCrew + 309);
    EXPECT_EQ(drawnHudMessage(), "Com \"Pilot\" aged 27 entered into our ship") << "back from outside";
}

TEST_F(LongRangeCrew, TransferToADockedVesselWithACrewClient) {
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE k = createSpacecraft();
    OBJHANDLE station = dockVessel(k, "Station", "CrewShip");
    ASSERT_NE(station, nullptr);

    // The same call that put the pilot outside in the EVA test sends the member across here,
    // because a ship with an airlock of its own is docked.
    ASSERT_EQ(crew(k).EvaCrewMember("MS1"), clients::EVA_TRANSFERRED);
    EXPECT_EQ(crew(k).GetCrewCount(), 5);
    // The member travels as a short-lived vessel named after the receiving ship. It exists until
    // the receiver's frames take the member in, and must be gone afterwards.
    ASSERT_NE(host().vesselByName("UMmuTStation"), nullptr);

    host().runUntil(host().simTime() + 1.0, 0.1);
    auto &receiver = vesselObject<CrewShip>(station);
    // Comparing the whole list shows that the member entered once only, and by transfer.
    EXPECT_EQ(receiver.entries, std::vector<int>{clients::ENTRY_BY_TRANSFER});
    EXPECT_EQ(host().vesselByName("UMmuTStation"), nullptr);
    ASSERT_EQ(receiver.crew.GetCrewCount(), 1);
    const CrewSlot &s = *receiver.crew.slotAt(0);
    EXPECT_STREQ(s.name, "MS1");
    EXPECT_STREQ(s.miscId, "Com");
    EXPECT_EQ(s.age, 15);
    EXPECT_EQ(s.secondAttribute, 70);
    EXPECT_EQ(s.weight, 45.0);
    // The sender loses the weight for good: 19000 + 309 - 45 = 19264.
    EXPECT_DOUBLE_EQ(record(k).emptyMass, emptyMassWithoutCrew + 309 - 45);
}

}  // namespace
