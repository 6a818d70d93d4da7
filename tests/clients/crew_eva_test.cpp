// EVA and transfer: the 104-byte hand-over records byte by byte, the names of EVA vessels, the result
// ladder, the push and turn of an EVA vessel, the carrier with its "U-Mm" point and its arrival, and the
// refusals that keep the member aboard.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "crew_test_support.h"

namespace {

using namespace clients;
using crew_test::CrewShipSetup;
using crew_test::expectVector;
using hostsim::crew::CrewMemberVessel;

// Builds the expected file independently of the encoder under test: name at offset 0, mesh at 40,
// then six little-endian 32-bit numbers from 80 on, the last two zero. Mind the order: the second
// attribute comes before the value here, whereas CreateEvaVessel takes the value first. Each text
// must be shorter than its 40 bytes, or the name would run into the mesh.
std::vector<uint8_t> recordBytes(const std::string &name, const std::string &mesh, int32_t age, int32_t second,
                                 int32_t value, int32_t weight) {
    std::vector<uint8_t> b(104, 0);
    for (size_t i = 0; i < name.size(); ++i) b[i] = static_cast<uint8_t>(name[i]);
    for (size_t i = 0; i < mesh.size(); ++i) b[40 + i] = static_cast<uint8_t>(mesh[i]);
    const int32_t numbers[] = {age, second, value, weight, 0, 0};
    for (size_t n = 0; n < 6; ++n) {
        // The conversion to unsigned keeps the bit pattern of a negative number and makes the
        // shifts below well defined.
        const uint32_t u = static_cast<uint32_t>(numbers[n]);
        for (size_t k = 0; k < 4; ++k) b[80 + 4 * n + k] = static_cast<uint8_t>((u >> (8 * k)) & 0xFF);
    }
    return b;
}

// Each test starts with the add-on installed, so ships come up ready unless their set-up says
// otherwise. The helpers compare whole files by offset and look at the vessels that the client
// creates through the simulated add-on.
class CrewEva : public crew_test::CrewTest {
protected:
    void SetUp() override {
        CrewTest::SetUp();
        installAddon();
    }
    std::vector<uint8_t> fileBytes(const char *name) {
        const std::string content = readFile(name);
        return std::vector<uint8_t>(content.begin(), content.end());
    }
    void expectBytes(const std::vector<uint8_t> &got, const std::vector<uint8_t> &want, const std::string &what) {
        // The sizes are compared first because the loop indexes both vectors. On a mismatch this
        // leaves the helper but not the calling test, which goes on.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << what << ", offset " << i;
    }
    const CrewMemberVessel &member(OBJHANDLE h) {
        // A fatal assertion cannot be used in a function that returns a value, so a wrong class is
        // recorded here as a plain failure before the object is fetched.
        EXPECT_EQ(host().vessel(h)->className, "UMmu");
        return vesselObject<CrewMemberVessel>(h);
    }
    // A receiver docked at the sender's fore port.
    OBJHANDLE dockedTarget(OBJHANDLE sender, const std::string &name, const CrewShipSetup &setup = {}) {
        // Port 0 of both ships is joined, which is the port a sender uses for transfers unless
        // another one is selected.
        OBJHANDLE t = createShip(name, setup, _V(0, 0, 50));
        EXPECT_TRUE(host().dock(sender, 0, t, 0));
        return t;
    }
};

// The name is found without regard to case. The record keeps the blank in "Mission Lead", while
// the vessel's name has an underscore in its place, so the two texts must not be compared with
// each other.
TEST_F(CrewEva, EvaRecordAtEveryOffset) {
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("Mission Lead", 41, 60, 80, "Com");
    ASSERT_EQ(crew(s).EvaCrewMember("mission lead"), EVA_EXITED);
    expectBytes(fileBytes(evaRecordFile), recordBytes("UMmu_Com-Mission Lead", "ummu/ummu", 41, 60, 100, 80),
                "EVA record");
    // The add-on's own reading of it.
    OBJHANDLE eva = host().vesselByName("UMmu_Com-Mission_Lead");
    ASSERT_NE(eva, nullptr);
    // The record is optional, so its presence is asserted before the next line dereferences it.
    ASSERT_TRUE(member(eva).record().has_value());
    const hostsim::crew::CrewMemberRecord &r = *member(eva).record();
    EXPECT_EQ(r.name, "UMmu_Com-Mission Lead");
    EXPECT_EQ(r.mesh, "ummu/ummu");
    EXPECT_EQ(r.age, 41);
    EXPECT_EQ(r.secondAttribute, 60);
    EXPECT_EQ(r.value, 100);
    EXPECT_EQ(r.weight, 80);
    EXPECT_EQ(crew(s).GetCrewCount(), 0);
    // The member's 80 kg were added to the ship's empty mass on boarding and must be taken off
    // again on leaving.
    EXPECT_EQ(host().vessel(s)->emptyMass, 1000.0);
}

// A number out of range is replaced by a default, not by the nearest bound. Age is kept from 0 to
// 120, else 41; the value from 0 to 4000, else 100; the second attribute from 0 to 140, else 60. A
// negative weight becomes 60, but a large one such as 70000 passes unchanged.
TEST_F(CrewEva, RecordValuesAndTheirClamps) {
    const struct {
        int age, value, second, weight;
        int32_t wantAge, wantValue, wantSecond, wantWeight;
    } cases[] = {
        {130, 100, 150, 80, 41, 100, 60, 80},     {-1, -1, -1, -7, 41, 100, 60, -7},
        {0, 0, 0, 300, 0, 0, 0, 300},             {120, 4000, 140, 5, 120, 4000, 140, 5},
        {121, 4001, 141, 70000, 41, 100, 60, 70000},
    };
    OBJHANDLE s = createShip("S");
    int n = 0;
    for (const auto &c : cases) {
        // A different text for each case gives each EVA vessel a name of its own on the one ship.
        const std::string text = "Case " + std::to_string(n++);
        EvaVesselRecord record;
        ASSERT_EQ(crew(s).airlock()->CreateEvaVessel(text.c_str(), c.age, c.value, c.second, c.weight, "ummu/ummuSCI",
                                                     nullptr, nullptr, nullptr, record),
                  EVA_VESSEL_CREATED);
        // The record helper takes the second attribute before the value, so the wanted numbers are
        // passed in another order than in the call above.
        expectBytes(fileBytes(evaRecordFile),
                    recordBytes("UMmu_" + text, "ummu/ummuSCI", c.wantAge, c.wantSecond, c.wantValue, c.wantWeight),
                    text);
    }
}

// The prefix counts towards the limit: "UMmu_" takes 5 characters, so 33 of the 45 letters remain.
// The mesh has no prefix and keeps 38 of its 50. The last two bytes of each 40-byte field stay
// zero.
TEST_F(CrewEva, TextFieldsHoldAtMost38Characters) {
    OBJHANDLE s = createShip("S");
    const std::string text(45, 'T');
    const std::string mesh(50, 'M');
    EvaVesselRecord record;
    crew(s).airlock()->CreateEvaVessel(text.c_str(), 30, 100, 50, 70, mesh.c_str(), nullptr, nullptr, nullptr, record);
    expectBytes(fileBytes(evaRecordFile), recordBytes("UMmu_" + std::string(33, 'T'), std::string(38, 'M'), 30, 50, 100, 70),
                "cut text fields");
}

TEST_F(CrewEva, EvaVesselNamesAndMeshes) {
    CrewShipSetup setup;
    setup.seats = 10;
    OBJHANDLE s = createShip("S", setup);
    crew(s).AddCrewMember("Mission Lead", 41, 60, 80, "Com");
    crew(s).AddCrewMember("Mission Lead", 42, 61, 81, "Com");
    crew(s).AddCrewMember("Mission Lead", 43, 62, 82, "Com");
    crew(s).AddCrewMember("Lead", 30, 50, 70, "");
    crew(s).AddCrewMember("Ann Lee", 30, 50, 70, "sci");
    // Three members share one name, and each call takes the first match in the roster. They
    // therefore leave in the order in which they were added, which the ages 41, 42 and 43 make
    // visible below.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(crew(s).EvaCrewMember("Mission Lead"), EVA_EXITED);
    ASSERT_EQ(crew(s).EvaCrewMember("Lead"), EVA_EXITED);
    ASSERT_EQ(crew(s).EvaCrewMember("Ann Lee"), EVA_EXITED);
    // A vessel name already in use gets a number appended, but the record's name stays without it.
    // The id "sci" goes into the names as written, yet finds the mesh of the built-in "Sci".
    const struct {
        const char *vessel;
        const char *recordName;
        const char *mesh;
        int age;
    } want[] = {
        {"UMmu_Com-Mission_Lead", "UMmu_Com-Mission Lead", "ummu/ummu", 41},
        {"UMmu_Com-Mission_Lead1", "UMmu_Com-Mission Lead", "ummu/ummu", 42},
        {"UMmu_Com-Mission_Lead2", "UMmu_Com-Mission Lead", "ummu/ummu", 43},
        {"UMmu_Lead", "UMmu_Lead", "ummu/ummu", 30},
        {"UMmu_sci-Ann_Lee", "UMmu_sci-Ann Lee", "ummu/ummuSCI", 30},
    };
    for (const auto &w : want) {
        OBJHANDLE h = host().vesselByName(w.vessel);
        ASSERT_NE(h, nullptr) << w.vessel;
        EXPECT_EQ(member(h).record()->name, w.recordName) << w.vessel;
        EXPECT_EQ(member(h).record()->mesh, w.mesh) << w.vessel;
        EXPECT_EQ(member(h).record()->age, w.age) << w.vessel;
        const hostsim::Vessel &v = *host().vessel(h);
        ASSERT_FALSE(v.meshes.empty());
        // Checks the mesh the EVA vessel really loaded, not just the text in its record.
        EXPECT_EQ(host().meshName(v.meshes[0]->mesh), w.mesh) << w.vessel;
    }
    EXPECT_EQ(crew(s).GetCrewCount(), 0);
}

// One row is one attempt by a fresh sender. The target is created and docked if it has a name, and
// filled with one member if the row says so.
struct LadderCase {
    const char *what;
    CrewShipSetup sender;
    const char *target;  // null: nothing docked
    CrewShipSetup targetSetup;
    bool targetFull;
    const char *name;
    int result;
};

// The client is ready and its airlock is defined, but closed. As a sender and as a target this
// gives two different results.
CrewShipSetup closedAirlock() {
    CrewShipSetup s;
    s.airlockState = 0;
    return s;
}
// Here the client is not set up at all, so the vessel has no airlock point that a sender could
// find.
CrewShipSetup noAirlock() {
    CrewShipSetup s;
    s.initialise = false;
    s.defineAirlock = false;
    return s;
}
// Set-up runs but the airlock is left undefined, which is enough to keep the client from becoming
// ready.
CrewShipSetup notReady() {
    CrewShipSetup s;
    s.defineAirlock = false;
    return s;
}
// With a single seat, the one member added for a full target uses up its capacity.
CrewShipSetup oneSeat() {
    CrewShipSetup s;
    s.seats = 1;
    return s;
}

TEST_F(CrewEva, ResultLadder) {
    // Declared outside the table because a row keeps a bare pointer to its characters, which must
    // stay valid throughout the loop.
    const std::string longName(40, 'a');
    // The last two rows mark the limit of the carrier's name, "UMmuT" followed by the target's. A
    // target name of 33 characters gives 38 and is accepted; one of 34 gives 39 and makes the
    // target unusable.
    const LadderCase cases[] = {
        {"EVA", {}, nullptr, {}, false, "Ann", EVA_EXITED},
        {"transfer", {}, "T", {}, false, "Ann", EVA_TRANSFERRED},
        {"sender not ready", notReady(), nullptr, {}, false, "Ann", EVA_FAILED},
        {"null name", {}, nullptr, {}, false, nullptr, EVA_NOT_ABOARD},
        {"name of 40 characters", {}, nullptr, {}, false, longName.c_str(), EVA_NOT_ABOARD},
        {"unknown name", {}, nullptr, {}, false, "Bob", EVA_NOT_ABOARD},
        {"sender airlock closed", closedAirlock(), nullptr, {}, false, "Ann", EVA_AIRLOCK_CLOSED},
        {"target full", {}, "T", oneSeat(), true, "Ann", EVA_TARGET_FULL},
        {"target without airlock", {}, "T", noAirlock(), false, "Ann", EVA_TARGET_UNUSABLE},
        {"target airlock closed", {}, "T", closedAirlock(), false, "Ann", EVA_TARGET_AIRLOCK_CLOSED},
        {"target name too long for a carrier", {}, "T234567890123456789012345678901234", {}, false, "Ann",
         EVA_TARGET_UNUSABLE},
        {"target name of 33 characters", {}, "T23456789012345678901234567890123", {}, false, "Ann", EVA_TRANSFERRED},
    };
    int n = 0;
    for (const LadderCase &c : cases) {
        restartHost();
        // A successful transfer leaves its record on disk, as no step is run here for the target
        // to take it. It must be gone before a later row checks that no record was written.
        removeFile(transferRecordFile);
        OBJHANDLE s = createShip("S" + std::to_string(n++), c.sender, _V(0, 0, 0));
        crew(s).AddCrewMember("Ann", 30, 50, 70, "Sci");
        // Read back instead of taken as 1, so the comparison below also holds for a sender that is
        // not ready.
        const int aboardBefore = crew(s).GetCrewCount();
        OBJHANDLE t = c.target != nullptr ? dockedTarget(s, c.target, c.targetSetup) : nullptr;
        if (c.targetFull) crew(t).AddCrewMember("Full", 30, 50, 70, "");
        // Counted after the target has been created, so a difference can only come from the
        // attempt itself.
        const size_t vesselsBefore = host().vessels().size();

        EXPECT_EQ(crew(s).EvaCrewMember(c.name), c.result) << c.what;
        // EVA and transfer alike take one member off the roster and add one vessel. A refusal must
        // change neither number.
        const bool left = c.result == EVA_EXITED || c.result == EVA_TRANSFERRED;
        EXPECT_EQ(crew(s).GetCrewCount(), left ? aboardBefore - 1 : aboardBefore) << c.what;
        EXPECT_EQ(host().vessels().size(), vesselsBefore + (left ? 1 : 0)) << c.what;
        if (c.result == EVA_TARGET_UNUSABLE) {
            EXPECT_EQ(readFile(transferRecordFile), "") << c.what;
        }
    }
}

// An empty roster has its own result, distinct from the one for an unknown name while somebody is
// aboard.
TEST_F(CrewEva, EmptyRoster) {
    OBJHANDLE s = createShip("S");
    EXPECT_EQ(crew(s).EvaCrewMember("Ann"), EVA_NOBODY_ABOARD);
}

// |w.x| + |w.y| = 0.2 rad/s pushes the EVA vessel out along the vessel's own +z at 1 m/s.
TEST_F(CrewEva, SpinPushesAndExitAnglesTurn) {
    const VECTOR3 angles[] = {_V(0, 0, 0), _V(0.1, 0.2, 0.3)};
    int n = 0;
    for (const VECTOR3 &a : angles) {
        CrewShipSetup setup;
        setup.exitPosition = _V(1, 2, 8);
        setup.exitAngles = a;
        hostsim::Placement place;
        place.pos = kOrbit + _V(0, 0, 100.0 * n);
        // The ship is turned about all three axes, so a push or an offset applied in the global
        // frame instead of the ship's own would show up.
        place.arot = _V(0.3, -0.2, 0.5);
        // The ship is created directly here because the test needs a Placement with a rotation.
        // The set-up therefore has to be in place before the creation call.
        nextSetup = setup;
        OBJHANDLE s = host().createVessel("S" + std::to_string(n), "CrewShip", place);
        ASSERT_NE(s, nullptr);
        // The amounts of x and y add up to 0.15 + 0.05 = 0.2 despite their opposite signs. The
        // large z rate must not contribute to the push.
        host().setAngularVel(s, _V(0.15, -0.05, 0.7));
        const std::string name = "Walker" + std::to_string(n++);
        crew(s).AddCrewMember(name.c_str(), 30, 50, 70, "");
        ASSERT_EQ(crew(s).EvaCrewMember(name.c_str()), EVA_EXITED);

        const hostsim::Vessel &ship = *host().vessel(s);
        const hostsim::Vessel &eva = *host().vessel("UMmu_" + name);
        expectVector(eva.vel, ship.vel + mul(ship.rot, _V(0, 0, 1)), "velocity");
        expectVector(eva.pos, ship.pos + mul(ship.rot, _V(1, 2, 8)), "position", 1e-6);
        const double cx = std::cos(a.x), sx = std::sin(a.x), cy = std::cos(a.y), sy = std::sin(a.y);
        const double cz = std::cos(a.z), sz = std::sin(a.z);
        // The wanted attitude starts from the ship's rotation and multiplies the turns about x, y
        // and z from the right, in this order. With three angles other than zero, a changed order
        // gives another matrix; with all angles zero the ship's own attitude remains.
        const MATRIX3 want = mul(mul(mul(ship.rot, _M(1, 0, 0, 0, cx, sx, 0, -sx, cx)), _M(cy, 0, sy, 0, 1, 0, -sy, 0, cy)),
                                 _M(cz, sz, 0, -sz, cz, 0, 0, 0, 1));
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(eva.rot.data[i], want.data[i], 1e-9) << "rotation " << i;
    }
}

TEST_F(CrewEva, CarrierAtTheTargetsAirlockBringsTheMemberOver) {
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("Ann Lee", 33, 44, 55, "Sci");
    CrewShipSetup target;
    // The box lies off the origin on purpose: its centre is (1, 2, 3), so a carrier placed at the
    // target's origin would fail the position check.
    target.box = AirlockBox{0, 2, 0, 4, 0, 6};
    OBJHANDLE t = dockedTarget(s, "Station", target);
    ASSERT_EQ(crew(s).EvaCrewMember("Ann Lee"), EVA_TRANSFERRED);
    EXPECT_EQ(crew(s).GetCrewCount(), 0);
    EXPECT_EQ(host().vessel(s)->emptyMass, 1000.0);

    OBJHANDLE c = host().vesselByName("UMmuTStation");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(member(c).carrier());
    const hostsim::Vessel &carrier = *host().vessel(c);
    // The airlock scan looks at parent-side points, so the others are left out here. There must be
    // exactly two, with the "U-Mm" point last.
    std::vector<const hostsim::Attachment *> parentSide;
    for (const hostsim::Attachment &a : carrier.attachments)
        if (a.toParent) parentSide.push_back(&a);
    ASSERT_EQ(parentSide.size(), 2u);
    EXPECT_EQ(parentSide[1]->idText, "U-Mm");
    EXPECT_FALSE(parentSide[1]->loose);
    // The point's position does not hold a place but the member's numbers: age, second attribute
    // and weight.
    expectVector(parentSide[1]->pos, _V(33, 44, 55), "member values");
    expectVector(parentSide[1]->dir, _V(0, 0, 0), "direction");
    expectVector(parentSide[1]->rot, _V(0, 0, 0), "rotation");
    VECTOR3 centre;
    iface(t).Local2Rel(_V(1, 2, 3), centre);
    expectVector(carrier.pos, centre, "at the centre of the airlock box", 1e-6);
    expectVector(carrier.vel, host().vessel(t)->vel, "moving with the target");
    // The mesh field keeps what the module-wide record held: nothing before the first EVA.
    expectBytes(fileBytes(transferRecordFile), recordBytes("UMmu_Sci-Ann Lee", "", 33, 44, 100, 55), "carrier record");

    // Entry scans need more than 0.25 s of summed steps, so 0.6 s leaves room for one. The target
    // then takes the member and removes both the carrier and its record file.
    run(0.6);
    EXPECT_EQ(ship(t).entries, std::vector<int>{ENTRY_BY_TRANSFER});
    EXPECT_EQ(host().vessel(c), nullptr);
    EXPECT_EQ(readFile(transferRecordFile), "");
    ASSERT_EQ(crew(t).GetCrewCount(), 1);
    EXPECT_STREQ(crew(t).slotAt(0)->name, "Ann Lee");
    EXPECT_STREQ(crew(t).slotAt(0)->miscId, "Sci");
    EXPECT_EQ(crew(t).GetCrewAgeByName("Ann Lee"), 33);
    EXPECT_EQ(crew(t).slotAt(0)->secondAttribute, 44);
    EXPECT_EQ(crew(t).slotAt(0)->weight, 55.0);
}

// A transfer does not choose a mesh. It writes whatever the module-wide record still holds, here
// the "Doc" mesh from Walker's EVA, although Ann has no function id.
TEST_F(CrewEva, TransferRecordKeepsTheLastEvaMesh) {
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("Walker", 30, 50, 70, "Doc");
    crew(s).AddCrewMember("Ann", 33, 44, 55, "");
    ASSERT_EQ(crew(s).EvaCrewMember("Walker"), EVA_EXITED);
    // Docked only after Walker has left: with a target at the port, his exit would have been a
    // transfer too.
    dockedTarget(s, "Station");
    ASSERT_EQ(crew(s).EvaCrewMember("Ann"), EVA_TRANSFERRED);
    expectBytes(fileBytes(transferRecordFile), recordBytes("UMmu_Ann", "ummu/ummuMED", 33, 44, 100, 55),
                "carrier record");
}

// The selected port alone decides between EVA and transfer. Selecting a port is accepted even if
// the ship does not have it, and the exit then becomes an EVA.
TEST_F(CrewEva, TransferPortChoice) {
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("A", 30, 50, 70, "");
    crew(s).AddCrewMember("B", 30, 50, 70, "");
    crew(s).AddCrewMember("C", 30, 50, 70, "");
    crew(s).AddCrewMember("D", 30, 50, 70, "");
    OBJHANDLE t = createShip("T", {}, _V(0, 0, -50));
    // Port 1 is used instead of the default port 0, so the first member goes out although a vessel
    // is docked.
    ASSERT_TRUE(host().dock(s, 1, t, 0));
    // Something docked at another port only: EVA.
    EXPECT_EQ(crew(s).EvaCrewMember("A"), EVA_EXITED);
    EXPECT_EQ(crew(s).SelectTransferDock(1), 1);
    EXPECT_EQ(crew(s).EvaCrewMember("B"), EVA_TRANSFERRED);
    // Gives the target time to take B aboard, which clears the carrier and its record away.
    run(0.6);
    // A port the vessel does not have means EVA.
    EXPECT_EQ(crew(s).SelectTransferDock(7), 1);
    EXPECT_EQ(crew(s).EvaCrewMember("C"), EVA_EXITED);
    EXPECT_EQ(crew(s).SelectTransferDock(-1), 1);
    EXPECT_EQ(crew(s).EvaCrewMember("D"), EVA_EXITED);
    EXPECT_EQ(crew(s).airlock()->QueryDockedFreeSeats(7), -1);
    // B alone reached the target; the other three went out as EVA vessels.
    EXPECT_EQ(crew(t).GetCrewCount(), 1);
}

TEST_F(CrewEva, NoSecondCarrierWhileTheFirstIsOnItsWay) {
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("A", 30, 50, 70, "");
    crew(s).AddCrewMember("B", 31, 50, 70, "");
    CrewShipSetup target;
    // With entry detection off, the target leaves the carrier waiting outside, which holds the
    // transfer in its middle state.
    target.detectEntries = false;
    OBJHANDLE t = dockedTarget(s, "Station", target);
    ASSERT_EQ(crew(s).EvaCrewMember("A"), EVA_TRANSFERRED);
    EXPECT_EQ(crew(s).EvaCrewMember("B"), EVA_FAILED) << "the carrier exists";
    EXPECT_EQ(crew(s).GetCrewCount(), 1);
    // The carrier goes but its file stays, as the next line makes sure. A leftover record by
    // itself must not block a transfer; it is overwritten.
    oapiDeleteVessel(host().vesselByName("UMmuTStation"));
    ASSERT_TRUE(std::filesystem::exists(host().rootPath(transferRecordFile)));
    EXPECT_EQ(crew(s).EvaCrewMember("B"), EVA_TRANSFERRED) << "a record without its carrier is stale";
    ship(t).setup.detectEntries = true;
    run(0.6);
    // A was lost with the deleted carrier, so the first slot holds B. This also shows that the
    // target read the new record and not the old one.
    EXPECT_STREQ(crew(t).slotAt(0)->name, "B");
}

// A vessel of the class that does not come into being.
class Vanishing : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    // The vessel removes itself in its post-creation callback, so the client cannot count on a
    // vessel existing just because it asked for one.
    void clbkPostCreation() override { oapiDeleteVessel(GetHandle()); }
};

// A record that cannot be written whole lets nobody leave: no vessel, no file, the member aboard.
TEST_F(CrewEva, UnwritableRecordKeepsTheMemberAboard) {
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("A", 30, 50, 70, "");
    // Both hand-over records live in this folder, so its removal makes the EVA and the transfer
    // fail at the writing step, before a vessel is created.
    std::filesystem::remove_all(host().rootPath("config"));
    const size_t before = host().vessels().size();
    EXPECT_EQ(crew(s).EvaCrewMember("A"), EVA_FAILED) << "EVA";
    // The ship has nothing docked during the first attempt and a target during the second, so both
    // ways out are covered by one member who never leaves.
    dockedTarget(s, "Station");
    EXPECT_EQ(crew(s).EvaCrewMember("A"), EVA_FAILED) << "transfer";
    EXPECT_EQ(crew(s).GetCrewCount(), 1);
    EXPECT_EQ(host().vessels().size(), before + 1) << "only the target";
    EXPECT_EQ(host().vesselByName("UMmuTStation"), nullptr);
}

TEST_F(CrewEva, FailedCreationKeepsTheMemberAboard) {
    // Registered under the class name that EVA vessels and carriers share, so both kinds vanish on
    // creation.
    host().registerVesselClass("UMmu", [](OBJHANDLE h, int fm) { return std::make_unique<Vanishing>(h, fm); });
    OBJHANDLE s = createShip("S");
    crew(s).AddCrewMember("A", 30, 50, 70, "");
    const size_t before = host().vessels().size();
    EXPECT_EQ(crew(s).EvaCrewMember("A"), EVA_FAILED);
    EXPECT_EQ(crew(s).GetCrewCount(), 1);
    dockedTarget(s, "Station");
    EXPECT_EQ(crew(s).EvaCrewMember("A"), EVA_FAILED);
    EXPECT_EQ(crew(s).GetCrewCount(), 1);
    EXPECT_EQ(host().vessels().size(), before + 1) << "only the target";
    EXPECT_EQ(readFile(transferRecordFile), "") << "no record left to block the next transfer";
    // The ship's 1000 kg plus the member's 70 kg: a failed exit must not take the weight off.
    EXPECT_EQ(host().vessel(s)->emptyMass, 1070.0);
}

// Encoding stores numbers as they are and does not apply the range rules of CreateEvaVessel, so an
// age of -2 comes back as -2. The extreme values would expose a lost sign or a dropped byte.
TEST(CrewRecord, EncodeAndDecodeAreInverse) {
    EvaVesselRecord r;
    std::snprintf(r.name, sizeof r.name, "%s", "UMmu_X");
    std::snprintf(r.mesh, sizeof r.mesh, "%s", "ummu/ummuVIP");
    r.age = -2;
    r.secondAttribute = 0x12345678;
    r.recordValue = 100;
    r.weight = 2147483647;
    r.reserved1 = 1;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be given as a negated literal.
    r.reserved2 = -2147483647 - 1;
    unsigned char bytes[evaRecordSize];
    encodeEvaRecord(r, bytes);
    // The number at 84 is 0x12345678, so the low byte 0x78 comes first and 0x12 last, at 87. The
    // age of -2 starts with 0xFE at 80, and the smallest int, stored at 100, ends with 0x80 in the
    // record's last byte.
    EXPECT_EQ(bytes[84], 0x78);
    EXPECT_EQ(bytes[87], 0x12);
    EXPECT_EQ(bytes[80], 0xFE);
    EXPECT_EQ(bytes[103], 0x80);
    EvaVesselRecord back;
    decodeEvaRecord(bytes, back);
    EXPECT_STREQ(back.name, "UMmu_X");
    EXPECT_STREQ(back.mesh, "ummu/ummuVIP");
    EXPECT_EQ(back.age, -2);
    EXPECT_EQ(back.secondAttribute, 0x12345678);
    EXPECT_EQ(back.weight, 2147483647);
    EXPECT_EQ(back.reserved1, 1);
    EXPECT_EQ(back.reserved2, -2147483647 - 1);
}

}  // namespace
