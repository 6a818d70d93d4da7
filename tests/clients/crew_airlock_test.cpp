// The airlock: the published "UMmu" point and its vectors, the refusals of its definition, the scan
// cadence, the box test on its faces, the filters on entering vessels, carriers addressed to the vessel and
// their record file, a full vessel leaving arrivals outside, and records whose vessel is gone.
#include <cmath>
#include <string>
#include <vector>

#include "crew_test_support.h"

namespace {

using namespace clients;
using crew_test::CrewShipSetup;
using crew_test::expectVector;

class CrewAirlock : public crew_test::CrewTest {
protected:
    void SetUp() override {
        CrewTest::SetUp();
        // Files only: "UMmu" vessels here are plain vessels whose points each test sets.
        hostsim::crew::layOutCrewAddon(host());
    }
    // A ship whose box is 2, 3 and 4 m each side, entries taken in every post-step.
    // Ships made for the cases of one test stand 1 km apart, so each takes only its own arrivals.
    OBJHANDLE boxShip(const std::string &name = "S", int seats = 8, int place = 0, bool detect = true) {
        CrewShipSetup setup;
        setup.box = AirlockBox{-2, 2, -3, 3, -4, 4};
        setup.seats = seats;
        setup.detectEntries = detect;
        return createShip(name, setup, _V(0, 0, 1000.0 * place));
    }
    // A crew member asking to enter: two parent-side points, the last "U-Mm" with its values.
    OBJHANDLE walker(const std::string &name, OBJHANDLE near, VECTOR3 local, const std::string &className = "UMmu",
                     const char *lastId = "U-Mm") {
        OBJHANDLE h = createPlain(name, className, near, local);
        iface(h).CreateAttachment(true, _V(0, 0, 0), _V(0, 0, 1), _V(0, 1, 0), "UMmuSeat");
        iface(h).CreateAttachment(true, _V(41.9, 60.2, 80.7), _V(0, 0, 0), _V(0, 0, 0), lastId);
        return h;
    }
    // A carrier: two parent-side points and the transfer record on disk.
    OBJHANDLE carrier(const std::string &name, OBJHANDLE near, const char *memberText = "Com-Ann Lee") {
        OBJHANDLE h = createPlain(name, "UMmu", near, _V(0, 0, 0));
        iface(h).CreateAttachment(true, _V(0, 0, 0), _V(0, 0, 1), _V(0, 1, 0), "UMmuSeat");
        iface(h).CreateAttachment(true, _V(33, 44, 55), _V(0, 0, 0), _V(0, 0, 0), "U-Mm");
        EvaVesselRecord r;
        std::snprintf(r.name, sizeof r.name, "UMmu_%s", memberText);
        r.age = 33;
        r.secondAttribute = 44;
        r.recordValue = 100;
        r.weight = 55;
        writeEvaRecordFile(transferRecordFile, r);
        return h;
    }
    bool exists(OBJHANDLE h) { return host().vessel(h) != nullptr; }
    bool fileThere(const char *name) {
        std::string content;
        return host().readRootFile(name, &content);
    }
};

TEST_F(CrewAirlock, PointVectorsAfterDefinitionAndAdditions) {
    CrewShipSetup setup;
    setup.box = AirlockBox{-8, 8, -8, 8, -9, 9};
    setup.seats = 0;  // as defined, before any seat change
    OBJHANDLE h = createShip("S", setup);
    const hostsim::Attachment *p = airlockPoint(h);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->loose);
    expectVector(p->pos, _V(-8, 8, -8), "position: minX, maxX, minY");
    expectVector(p->dir, _V(8, -9, 9), "direction: maxY, minZ, maxZ");
    expectVector(p->rot, _V(1, 1000, 8), "rotation: state, spare, free seats");
    crew(h).AddCrewMember("A", 30, 50, 70, "");
    expectVector(airlockPoint(h)->rot, _V(1, 0, 7), "after the first member");
    EXPECT_EQ(crew(h).readiness(), 3);
    // A second definition rewrites the same point.
    EXPECT_EQ(crew(h).DefineAirlock(0, -1, 1, -1, 1, -1, 1), 1);
    int points = 0;
    for (const hostsim::Attachment &a : host().vessel(h)->attachments) points += a.idText == "UMmu";
    EXPECT_EQ(points, 1);
    expectVector(airlockPoint(h)->rot, _V(0, 0, 7), "closed");
}

TEST_F(CrewAirlock, DefinitionRefusals) {
    const float nan = std::nanf("");
    const struct {
        const char *what;
        int state;
        AirlockBox box;
        bool defined;
    } cases[] = {
        {"equal bounds", 1, {1, 1, -1, 1, -1, 1}, true},
        {"closed", 0, {-1, 1, -1, 1, -1, 1}, true},
        {"state 2", 2, {-1, 1, -1, 1, -1, 1}, false},
        {"x reversed", 1, {1, -1, -1, 1, -1, 1}, false},
        {"y reversed", 1, {-1, 1, 1, -1, -1, 1}, false},
        {"z reversed", 1, {-1, 1, -1, 1, 1, -1}, false},
        {"not a number", 1, {nan, 1, -1, 1, -1, 1}, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        CrewShipSetup setup;
        setup.airlockState = c.state;
        setup.box = c.box;
        OBJHANDLE h = createShip("S" + std::to_string(n++), setup);
        EXPECT_EQ(crew(h).ready(), c.defined) << c.what;
        EXPECT_EQ(airlockPoint(h) != nullptr, c.defined) << c.what;
    }
}

TEST_F(CrewAirlock, PublishingBeforeTheAirlockExistsIsRefused) {
    CrewShipSetup setup;
    setup.defineAirlock = false;
    OBJHANDLE h = createShip("S", setup);
    AirlockRecord *r = crew(h).airlock();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SetAirlockSpare(5), -1);
    EXPECT_EQ(r->SetAirlockFreeSeats(5), -1);
    EXPECT_EQ(r->SetAutoDeleteMode(0), -1);
    EXPECT_EQ(crew(h).DefineAirlock(1, -1, 1, -1, 1, -1, 1), 1);
    expectVector(airlockPoint(h)->rot, _V(1, 1000, 8), "the refused values were not stored");
}

// Scans need more than 0.25 s of summed step lengths.
TEST_F(CrewAirlock, ScanCadence) {
    const struct {
        double dt;
        int stepsToEntry;
    } cases[] = {{0.1, 3}, {0.125, 3}, {0.05, 6}, {0.26, 1}};
    int n = 0;
    for (const auto &c : cases) {
        OBJHANDLE h = boxShip("S" + std::to_string(n), 8, n);
        host().step(1.0);  // the first scan, which finds nobody, restarts the sum
        walker("UMmu_W" + std::to_string(n++), h, _V(0, 0, 0));
        int steps = 0;
        while (ship(h).entries.empty() && steps < 20) {
            host().step(c.dt);
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsToEntry) << c.dt;
    }
}

// The ship is put back on a round position after a frame, so the offsets are exact in its frame; the scan
// then runs at once on the frame's step length.
TEST_F(CrewAirlock, BoxTestIsStrictOnEveryFace) {
    const struct {
        VECTOR3 at;
        bool inside;
    } cases[] = {
        {{{0, 0, 0}}, true},   {{{1.9, -2.9, -3.9}}, true}, {{{0, 0, 3.99}}, true}, {{{0, 0, 4}}, false},
        {{{0, 0, -4}}, false}, {{{0, 3, 0}}, false},        {{{0, -3, 0}}, false},  {{{2, 0, 0}}, false},
        {{{-2, 0, 0}}, false}, {{{0, 0, 4.5}}, false},      {{{2.5, 3.5, 0}}, false},
    };
    OBJHANDLE h = boxShip("S", 100, 0, false);
    host().step(1.0);
    host().setPosition(h, kOrbit);
    int n = 0;
    for (const auto &c : cases) {
        OBJHANDLE w = walker("UMmu_W" + std::to_string(n++), h, c.at);
        EXPECT_EQ(crew(h).DetectCrewEntry(), c.inside ? ENTRY_FROM_EVA : ENTRY_NONE)
            << c.at.x << " " << c.at.y << " " << c.at.z;
        EXPECT_EQ(exists(w), !c.inside);
        if (exists(w)) oapiDeleteVessel(w);
    }
}

TEST_F(CrewAirlock, EntryFromEvaAddsTheMemberWithItsValues) {
    OBJHANDLE h = boxShip();
    OBJHANDLE w = walker("UMmu_Com-Mission_Lead", h, _V(0.5, 0.5, 0.5));
    host().setFocus(w);
    run(0.6);
    ASSERT_EQ(ship(h).entries, std::vector<int>{ENTRY_FROM_EVA});
    EXPECT_FALSE(exists(w));
    EXPECT_EQ(host().focus(), h);
    EXPECT_STREQ(crew(h).GetLastEnteredName(), "Mission Lead");
    ASSERT_EQ(crew(h).GetCrewCount(), 1);
    const CrewSlot &s = *crew(h).slotAt(0);
    EXPECT_STREQ(s.name, "Mission Lead");
    EXPECT_STREQ(s.miscId, "Com");
    EXPECT_EQ(s.age, 41);
    EXPECT_EQ(s.secondAttribute, 60);
    EXPECT_EQ(s.weight, 80.0);
    EXPECT_EQ(host().vessel(h)->emptyMass, 1080.0);
}

TEST_F(CrewAirlock, EntryNameWithoutFunctionIdAndLongNames) {
    OBJHANDLE h = boxShip();
    walker("UMmu_Solo", h, _V(0, 0, 0));
    run(0.6);
    EXPECT_STREQ(crew(h).slotAt(0)->name, "Solo");
    EXPECT_STREQ(crew(h).slotAt(0)->miscId, "");
    walker("UMmu_ABCDEFGHIJKLMNOPQRSTUVWXYZ_and_more", h, _V(0, 0, 0));
    run(0.6);
    ASSERT_EQ(crew(h).GetCrewCount(), 2);
    EXPECT_STREQ(crew(h).slotAt(1)->name, "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST_F(CrewAirlock, ClassAndPointFilters) {
    const struct {
        const char *className;
        const char *lastId;
        bool taken;
    } cases[] = {
        {"UMmu", "U-Mm", true},   {"UMmuX", "U-Mm", true},  {"UMm", "U-Mm", false},
        {"ummu", "U-Mm", false},  {"UMmu", "U-MmX", false}, {"UMmu", "u-mm", false},
        {"UMmu", "UMmuSeat", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        const std::string id = std::to_string(++n);
        OBJHANDLE h = boxShip("S" + id, 8, n);
        OBJHANDLE w = walker("UMmu_W" + id, h, _V(0, 0, 0), c.className, c.lastId);
        run(0.6);
        EXPECT_EQ(ship(h).entries.size(), c.taken ? 1u : 0u) << c.className << " " << c.lastId;
        EXPECT_EQ(exists(w), !c.taken) << c.className << " " << c.lastId;
    }
}

TEST_F(CrewAirlock, OnePointOrAChildSidePointIsNotEnough) {
    OBJHANDLE h = boxShip();
    OBJHANDLE one = createPlain("UMmu_One", "UMmuX", h, _V(0, 0, 0));
    iface(one).CreateAttachment(true, _V(41, 60, 80), _V(0, 0, 0), _V(0, 0, 0), "U-Mm");
    OBJHANDLE child = createPlain("UMmu_Child", "UMmuX", h, _V(0, 0, 0));
    iface(child).CreateAttachment(true, _V(0, 0, 0), _V(0, 0, 1), _V(0, 1, 0), "UMmuSeat");
    iface(child).CreateAttachment(false, _V(41, 60, 80), _V(0, 0, 0), _V(0, 0, 0), "U-Mm");
    run(0.6);
    EXPECT_TRUE(ship(h).entries.empty());
}

TEST_F(CrewAirlock, ClosedAirlockTakesNobody) {
    CrewShipSetup setup;
    setup.airlockState = 0;
    OBJHANDLE h = createShip("S", setup);
    walker("UMmu_W", h, _V(0, 0, 0));
    run(0.6);
    EXPECT_TRUE(ship(h).entries.empty());
    EXPECT_EQ(crew(h).DetectCrewEntry(), ENTRY_NONE);
}

TEST_F(CrewAirlock, FullVesselLeavesTheMemberOutside) {
    OBJHANDLE h = boxShip("S", 1);
    crew(h).AddCrewMember("Aboard", 30, 50, 70, "");
    OBJHANDLE w = walker("UMmu_W", h, _V(0, 0, 0));
    OBJHANDLE c = carrier("UMmuTS", h);
    run(1.0);
    EXPECT_TRUE(ship(h).entries.empty());
    EXPECT_TRUE(exists(w));
    EXPECT_TRUE(exists(c));
    EXPECT_TRUE(fileThere(transferRecordFile));
    EXPECT_EQ(crew(h).GetCrewCount(), 1);
    // Seats come free: the walker, found first, comes aboard, then the carrier at the next scan.
    crew(h).SetMaxSeats(3);
    run(1.0);
    EXPECT_EQ(crew(h).GetCrewCount(), 3);
    EXPECT_FALSE(exists(w));
    EXPECT_FALSE(exists(c));
}

TEST_F(CrewAirlock, CarrierAddressedToTheVesselBringsItsRecordedMember) {
    OBJHANDLE h = boxShip("Station");
    OBJHANDLE c = carrier("UMmuTStation", h, "Com-Ann Lee");
    run(0.6);
    ASSERT_EQ(ship(h).entries, std::vector<int>{ENTRY_BY_TRANSFER});
    EXPECT_FALSE(exists(c));
    EXPECT_FALSE(fileThere(transferRecordFile));
    ASSERT_EQ(crew(h).GetCrewCount(), 1);
    const CrewSlot &s = *crew(h).slotAt(0);
    EXPECT_STREQ(s.name, "Ann Lee");
    EXPECT_STREQ(s.miscId, "Com");
    EXPECT_EQ(s.age, 33);
    EXPECT_EQ(s.secondAttribute, 44);
    EXPECT_EQ(s.weight, 55.0);
    EXPECT_STREQ(crew(h).GetLastEnteredName(), "Ann Lee");
    EXPECT_STREQ(crew(h).moduleState().evaRecord.name, "UMmu_Com-Ann Lee") << "read into the module-wide record";
}

TEST_F(CrewAirlock, ReceiverNameWithBlanksMatchesItsCarrier) {
    OBJHANDLE h = boxShip("Deep Station");
    carrier("UMmuTDeep_Station", h);
    run(0.6);
    EXPECT_EQ(ship(h).entries, std::vector<int>{ENTRY_BY_TRANSFER});
}

TEST_F(CrewAirlock, CarrierForAnotherVesselEndsTheScan) {
    OBJHANDLE h = boxShip("Station");
    OBJHANDLE other = carrier("UMmuTElsewhere", h);
    OBJHANDLE w = walker("UMmu_W", h, _V(0, 0, 0));
    run(1.0);
    EXPECT_TRUE(ship(h).entries.empty());
    EXPECT_TRUE(exists(w));
    EXPECT_TRUE(fileThere(transferRecordFile)) << "someone else's record is left";
    oapiDeleteVessel(other);
    run(0.6);
    EXPECT_EQ(ship(h).entries, std::vector<int>{ENTRY_FROM_EVA});
}

// A carrier without a whole record brings nobody; it and its file go, so nothing lingers to block the next
// transfer, and the debug line says so.
TEST_F(CrewAirlock, CarrierWithoutAWholeRecordBringsNobodyAndGoes) {
    for (const bool shortFile : {true, false}) {
        restartHost();
        OBJHANDLE h = boxShip("Station");
        OBJHANDLE c = carrier("UMmuTStation", h);
        if (shortFile) writeFile("config\\UMmutmpT.cfg", std::string(103, 'x'));
        else removeFile("config\\UMmutmpT.cfg");
        run(0.6);
        EXPECT_TRUE(ship(h).entries.empty()) << shortFile;
        EXPECT_EQ(crew(h).GetCrewCount(), 0) << shortFile;
        EXPECT_FALSE(exists(c)) << shortFile;
        EXPECT_FALSE(fileThere(transferRecordFile)) << shortFile;
        EXPECT_EQ(host().debugLine(), "UMmuTStation removed: its crew record is missing or incomplete") << shortFile;
    }
}

// The 100th and later crewed vessels of a module share the last record; a record whose vessel is gone is
// never used through its stale interface.
TEST_F(CrewAirlock, SharedLastRecordAndVanishedVessel) {
    std::vector<OBJHANDLE> ships;
    for (int i = 0; i < 101; ++i) ships.push_back(createShip("S" + std::to_string(i)));
    EXPECT_EQ(crew(ships[98]).airlock(), &crew(ships[98]).moduleState().airlockTable[98]);
    EXPECT_EQ(crew(ships[99]).airlock(), crew(ships[98]).airlock() + 1);
    EXPECT_EQ(crew(ships[100]).airlock(), crew(ships[99]).airlock());
    EXPECT_EQ(crew(ships[99]).moduleState().airlockCount, 99);

    // Record 99 now names ship 100; take that vessel away.
    oapiDeleteVessel(ships[100]);
    ASSERT_EQ(host().vessel(ships[100]), nullptr);
    clients::CrewClient &orphan = crew(ships[99]);
    EXPECT_EQ(orphan.AddCrewMember("A", 30, 50, 70, ""), 1);
    EXPECT_EQ(orphan.RemoveCrewMember("A"), 1);
    EXPECT_EQ(orphan.airlock()->QueryDockedFreeSeats(0), -1);
    host().step(1.0);
    EXPECT_EQ(orphan.DetectCrewEntry(), ENTRY_NONE);
    EvaVesselRecord record;
    EXPECT_EQ(orphan.airlock()->ScanAirlock(record), SCAN_NO_VESSEL);
}

}  // namespace
