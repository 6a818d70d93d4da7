// The crew roster: clamps and names of added members, removal order, lookups, the empty mass and the
// published free seats after each change, and the "UMMUCREW" scenario lines (format, parse table, first-line
// wipe, round trip through a saved scenario).
#include <cstring>
#include <string>

#include "crew_test_support.h"

namespace {

using namespace clients;
using crew_test::CrewShipSetup;

// Drives a test ship's crew client through its public calls and compares the results with the
// member slots, the vessel's empty mass and the free seats on its airlock attachment. A setup
// passed to createShip reaches the ship's class caps, which initialise the client, define the
// airlock and set the seats in that order before a test makes its first call. Members arrive
// either through AddCrewMember or as scenario lines through LoadCrewLine, and both fill the same
// slots. The mass checks start from the setup's default of 1000 and add the members' weights.
class CrewRoster : public crew_test::CrewTest {
protected:
    // The base set-up comes first because installAddon works on host(). The add-on is then in
    // place before a test creates a ship, whose class caps initialise the client.
    void SetUp() override {
        CrewTest::SetUp();
        installAddon();
    }
    // Read from the host's vessel record rather than from the client, so a match shows that the
    // client passed its sum on to the vessel.
    double emptyMass(OBJHANDLE h) { return host().vessel(h)->emptyMass; }
    // Free seats are published in the z component of the attachment's rot. airlockPoint gives null
    // without a "UMmu" attachment, so call this only for a ship whose setup defines the airlock.
    double freeSeats(OBJHANDLE h) { return airlockPoint(h)->rot.z; }
};

struct AddCase {
    const char *name;
    int age, secondAttribute, weight;
    const char *miscId;
    const char *storedName;
    int storedAge, storedSecond;
    double storedWeight;
    const char *storedMiscId;
};

// The expected values pin the limits: age 1 to 140, second attribute 0 to 180, weight 5 to 300,
// and a misc id of at most 4 characters, with null stored as "". Out-of-range numbers are moved to
// the nearest limit, so 0, -5, 2 become 1, 0, 5. Each refused character turns into one blank,
// which is why "Eng. 2" ends up with two blanks before the 2.
const AddCase addCases[] = {
    {"Mission Lead", 41, 60, 80, "Com", "Mission Lead", 41, 60, 80, "Com"},
    {"Low", 0, -5, 2, nullptr, "Low", 1, 0, 5, ""},
    {"High", 200, 181, 400, "Engineer", "High", 140, 180, 300, "Engi"},
    {"Flight-Eng. 2", 30, 50, 70, "Eng", "Flight Eng  2", 30, 50, 70, "Eng"},
    // Cut to 25 characters first, then sanitised.
    {"ABCDEFGHIJKLMNOPQRSTUVWX_Z-tail", 30, 50, 70, "", "ABCDEFGHIJKLMNOPQRSTUVWX ", 30, 50, 70, ""},
    {"Ann_Lee", 1, 0, 5, "Sci", "Ann Lee", 1, 0, 5, "Sci"},
};

TEST_F(CrewRoster, AddedMembersAreClampedAndSanitised) {
    CrewShipSetup setup;
    setup.seats = 10;
    OBJHANDLE h = createShip("S", setup);
    // Stops at the first refusal, because the loop below pairs row k with slot k and a skipped
    // member would shift all later pairs.
    for (const AddCase &c : addCases) ASSERT_EQ(crew(h).AddCrewMember(c.name, c.age, c.secondAttribute, c.weight, c.miscId), 1) << c.name;
    int k = 0;
    for (const AddCase &c : addCases) {
        const CrewSlot &s = *crew(h).slotAt(k++);
        EXPECT_STREQ(s.name, c.storedName) << c.name;
        EXPECT_EQ(s.age, c.storedAge) << c.name;
        EXPECT_EQ(s.secondAttribute, c.storedSecond) << c.name;
        EXPECT_EQ(s.weight, c.storedWeight) << c.name;
        EXPECT_STREQ(s.miscId, c.storedMiscId) << c.name;
    }
    EXPECT_EQ(crew(h).GetCrewCount(), 6);
}

TEST_F(CrewRoster, RefusedAdditionsChangeNothing) {
    CrewShipSetup setup;
    setup.seats = 2;
    OBJHANDLE h = createShip("S", setup);
    // The null and the empty name are tried while both seats are free, so only the name can be the
    // cause of the refusal.
    EXPECT_EQ(crew(h).AddCrewMember(nullptr, 30, 50, 70, "Com"), 0);
    EXPECT_EQ(crew(h).AddCrewMember("", 30, 50, 70, "Com"), 0) << "an empty name is refused";
    EXPECT_EQ(crew(h).AddCrewMember("A", 30, 50, 70, "Com"), 1);
    EXPECT_EQ(crew(h).AddCrewMember("B", 30, 50, 70, "Com"), 1);
    EXPECT_EQ(crew(h).AddCrewMember("C", 30, 50, 70, "Com"), 0) << "full vessel";
    EXPECT_EQ(crew(h).GetCrewCount(), 2);
    EXPECT_EQ(crew(h).totalCrewMass(), 140.0);
    // 1000 for the ship plus 2 x 70 for A and B; the three refused calls add nothing.
    EXPECT_EQ(emptyMass(h), 1140.0);
}

// The slots go from First, Second, Third to Third, Second: the last member fills the gap and the
// others keep their index. An index held across a removal may therefore point to another member.
TEST_F(CrewRoster, RemovingMovesOnlyTheLastMemberIntoTheFreedSlot) {
    OBJHANDLE h = createShip("S");
    crew(h).AddCrewMember("First", 30, 50, 70, "A");
    crew(h).AddCrewMember("Second", 31, 51, 71, "B");
    crew(h).AddCrewMember("Third", 32, 52, 72, "C");
    EXPECT_EQ(crew(h).RemoveCrewMember("first"), 1) << "lookups ignore case";
    EXPECT_STREQ(crew(h).slotAt(0)->name, "Third");
    EXPECT_EQ(crew(h).slotAt(0)->age, 32);
    EXPECT_STREQ(crew(h).slotAt(0)->miscId, "C");
    EXPECT_STREQ(crew(h).slotAt(1)->name, "Second");
    EXPECT_EQ(crew(h).GetCrewCount(), 2);
    EXPECT_EQ(crew(h).totalCrewMass(), 143.0);
    EXPECT_EQ(emptyMass(h), 1143.0);

    EXPECT_EQ(crew(h).RemoveCrewMember("Nobody"), 0);
    EXPECT_EQ(crew(h).RemoveCrewMember(nullptr), 0);
    // A 40-character name is longer than the 25 characters a slot's name keeps, so the search has
    // to cope with input no member can match.
    EXPECT_EQ(crew(h).RemoveCrewMember(std::string(40, 'S').c_str()), 0);
    // Second now sits in the last slot, so this removal covers the case where there is no other
    // member to move.
    EXPECT_EQ(crew(h).RemoveCrewMember("Second"), 1);
    EXPECT_EQ(crew(h).RemoveCrewMember("Third"), 1);
    EXPECT_EQ(crew(h).RemoveCrewMember("Third"), 0) << "empty roster";
    EXPECT_EQ(emptyMass(h), 1000.0);
}

TEST_F(CrewRoster, LookupsByName) {
    OBJHANDLE h = createShip("S");
    const std::string longName(40, 'a');
    EXPECT_EQ(crew(h).GetCrewAgeByName("Ann"), -1) << "empty roster";
    EXPECT_STREQ(crew(h).GetCrewMiscIdByName("Ann"), "");
    crew(h).AddCrewMember("Ann", 33, 50, 60, "Doc");
    EXPECT_EQ(crew(h).GetCrewAgeByName("ANN"), 33);
    EXPECT_STREQ(crew(h).GetCrewMiscIdByName("ann"), "Doc");
    EXPECT_EQ(crew(h).GetCrewAgeByName("Bob"), -1);
    EXPECT_STREQ(crew(h).GetCrewMiscIdByName("Bob"), "");
    EXPECT_EQ(crew(h).GetCrewAgeByName(longName.c_str()), -1);
    EXPECT_STREQ(crew(h).GetCrewMiscIdByName(longName.c_str()), "");
    EXPECT_EQ(crew(h).GetCrewAgeByName(nullptr), -1);
    // A null name gives a null misc id, while an unknown name gives an empty string. The age
    // look-up returns -1 for both.
    EXPECT_EQ(crew(h).GetCrewMiscIdByName(nullptr), nullptr);
}

TEST_F(CrewRoster, EmptyMassAndFreeSeatsFollowEveryChange) {
    CrewShipSetup setup;
    setup.seats = 4;
    OBJHANDLE h = createShip("S", setup);
    EXPECT_EQ(freeSeats(h), 4);
    crew(h).AddCrewMember("A", 30, 50, 80, "");
    EXPECT_EQ(freeSeats(h), 3);
    EXPECT_EQ(emptyMass(h), 1080.0);
    crew(h).AddCrewMember("B", 30, 50, 55, "");
    EXPECT_EQ(freeSeats(h), 2);
    EXPECT_EQ(crew(h).SetMaxSeats(6), 1);
    // Raising the limit from 4 to 6 with two members aboard leaves 6 - 2 = 4 seats, republished
    // without any change to the roster.
    EXPECT_EQ(freeSeats(h), 4);
    EXPECT_EQ(crew(h).SetMaxSeats(1), 0) << "below the members aboard";
    EXPECT_EQ(crew(h).SetMaxSeats(101), 0);
    EXPECT_EQ(crew(h).SetMaxSeats(0), 0);
    // The three refused limits leave the last accepted one, 6, in force.
    EXPECT_EQ(crew(h).seatLimit(), 6);
    crew(h).RemoveCrewMember("A");
    EXPECT_EQ(freeSeats(h), 5);
    EXPECT_EQ(emptyMass(h), 1055.0);
    EXPECT_EQ(airlockPoint(h)->rot.y, 0.0) << "spare value";
}

TEST_F(CrewRoster, NotReadyClientRefusesEverything) {
    CrewShipSetup setup;
    // Only DefineAirlock is skipped. InitCrewClient still runs, so the missing airlock alone keeps
    // the client from being ready.
    setup.defineAirlock = false;
    OBJHANDLE h = createShip("S", setup);
    EXPECT_EQ(crew(h).readiness(), 1);
    EXPECT_EQ(crew(h).AddCrewMember("A", 30, 50, 80, ""), 0);
    EXPECT_EQ(crew(h).GetCrewCount(), 0);
    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW Com-A-30-50-80"), 0);
    EXPECT_EQ(crew(h).SetMaxSeats(4), 0);
    EXPECT_EQ(crew(h).SetEvaExitPoint(_V(1, 2, 3), _V(0, 0, 0)), 0);
    EXPECT_EQ(crew(h).GetCrewAgeByName("A"), -1);
    // Null here, not the empty string a ready client returns for a name it does not find.
    EXPECT_EQ(crew(h).GetCrewMiscIdByName("A"), nullptr);
    EXPECT_EQ(emptyMass(h), 1000.0);
}

// accepted serves both as the expected return value and as the expected member count. Refused rows
// carry weight 0, so the same mass check of 1000 + weight fits every row.
struct LineCase {
    const char *line;
    int accepted;
    const char *miscId;
    const char *name;
    int age, secondAttribute;
    double weight;
};

// After the keyword come misc id, name, age, second attribute and weight, split by dashes, with an
// underscore for a blank in the name. Only the misc id may be empty. Unlike AddCrewMember, a line
// with a number out of range is refused, not clamped: age 0 fails here but is stored as 1 there.
// Numbers are read from at most 5 characters, so "000041" is read as "00004" and gives 4, while
// "123456" gives 12345 and is refused as an age.
const LineCase lineCases[] = {
    {"ummucrew Com-Mission_Lead-41-60-80", 1, "Com", "Mission Lead", 41, 60, 80},
    {"UMMUCREW -Mission_Lead-41-60-80", 1, "", "Mission Lead", 41, 60, 80},
    {"UMMUCREW Mission_Lead", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-1-0-5", 1, "Com", "Lead", 1, 0, 5},
    {"UMMUCREW Com-Lead-140-180-300", 1, "Com", "Lead", 140, 180, 300},
    {"UMMUCREW Com-Lead-0-60-80", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-141-60-80", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-41-181-80", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-41-60-4", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-41-60-301", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-41-60", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com-Lead-x-60-80", 0, "", "", 0, 0, 0},
    {"UMMUCREW Com--41-60-80", 0, "", "", 0, 0, 0},
    {"UMMUCREW", 0, "", "", 0, 0, 0},
    {"UMMUCRE Com-Lead-41-60-80", 0, "", "", 0, 0, 0},
    {"STATUS Orbiting Earth", 0, "", "", 0, 0, 0},
    {"UMMUCREWCom-Lead-41-60-80", 1, "Com", "Lead", 41, 60, 80},
    {"UMMUCREWS Com-Lead-41-60-80", 0, "", "", 0, 0, 0},
    {"UMMUCREW Commander-Lead-41-60-80", 1, "Comm", "Lead", 41, 60, 80},
    {"UMMUCREW Com-Dr.No-41-60-80", 1, "Com", "Dr No", 41, 60, 80},
    {"UMMUCREW Com-ABCDEFGHIJKLMNOPQRSTUVWXYZabcd-41-60-80", 1, "Com", "ABCDEFGHIJKLMNOPQRSTUVWXY", 41, 60, 80},
    {"UMMUCREW Com-Lead-000041-60-80", 1, "Com", "Lead", 4, 60, 80},
    {"UMMUCREW Com-Lead-123456-60-80", 0, "", "", 0, 0, 0},
};

TEST_F(CrewRoster, ParseTable) {
    int n = 0;
    for (const LineCase &c : lineCases) {
        // Each row gets its own ship, S0, S1 and so on, so count and mass start fresh.
        OBJHANDLE h = createShip("S" + std::to_string(n++));
        // Uses up the wipe that the first line triggers, so the row itself is parsed as a later
        // line.
        ASSERT_EQ(crew(h).LoadCrewLine("BEGIN"), 0);
        EXPECT_EQ(crew(h).LoadCrewLine(c.line), c.accepted) << c.line;
        EXPECT_EQ(crew(h).GetCrewCount(), c.accepted) << c.line;
        EXPECT_EQ(emptyMass(h), 1000.0 + c.weight) << c.line;
        // A refused row leaves slot 0 without a member, so there are no fields to compare.
        if (c.accepted == 0) continue;
        const CrewSlot &s = *crew(h).slotAt(0);
        EXPECT_STREQ(s.miscId, c.miscId) << c.line;
        EXPECT_STREQ(s.name, c.name) << c.line;
        EXPECT_EQ(s.age, c.age) << c.line;
        EXPECT_EQ(s.secondAttribute, c.secondAttribute) << c.line;
        EXPECT_EQ(s.weight, c.weight) << c.line;
    }
}

TEST_F(CrewRoster, OverlongValueIsBoundedAndNullRefused) {
    OBJHANDLE h = createShip("S");
    EXPECT_EQ(crew(h).LoadCrewLine(nullptr), 0);
    const std::string longName = "UMMUCREW Com-" + std::string(600, 'A') + "-41-60-80";
    EXPECT_EQ(crew(h).LoadCrewLine(longName.c_str()), 0) << "the numbers lie beyond the token buffer";
    // The excess follows the last number here, so all five fields are still found. The weight is
    // read from "80xxx" and gives 80.
    const std::string longTail = "UMMUCREW Com-Lead-41-60-80" + std::string(600, 'x');
    EXPECT_EQ(crew(h).LoadCrewLine(longTail.c_str()), 1);
    EXPECT_EQ(crew(h).slotAt(0)->weight, 80.0) << "read from at most 5 characters";
}

TEST_F(CrewRoster, FirstLineAfterSetUpWipesTheMembersAddedBefore) {
    OBJHANDLE h = createShip("S");
    crew(h).AddCrewMember("A", 30, 50, 80, "");
    crew(h).AddCrewMember("B", 30, 50, 55, "");
    ASSERT_EQ(emptyMass(h), 1135.0);
    // This is no crew line and returns 0, yet as the first line it still clears the roster and
    // restores mass and seats.
    EXPECT_EQ(crew(h).LoadCrewLine("STATUS Orbiting Earth"), 0);
    EXPECT_EQ(crew(h).GetCrewCount(), 0);
    EXPECT_EQ(crew(h).totalCrewMass(), 0.0);
    EXPECT_EQ(emptyMass(h), 1000.0);
    EXPECT_EQ(freeSeats(h), 8);
    EXPECT_EQ(crew(h).loadedLines(), 0);

    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW Com-A-30-50-80"), 1);
    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW Com-B-30-50-60"), 1);
    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW Com-C-30-50-70"), 1);
    EXPECT_EQ(freeSeats(h), 5);
    // Counts accepted crew lines only; the STATUS line before left it at 0.
    EXPECT_EQ(crew(h).loadedLines(), 3);
    EXPECT_EQ(emptyMass(h), 1210.0);
    // Later lines no longer wipe.
    crew(h).LoadCrewLine("STATUS Orbiting Earth");
    EXPECT_EQ(crew(h).GetCrewCount(), 3);
}

TEST_F(CrewRoster, LinesStopAtTheSeatLimit) {
    CrewShipSetup setup;
    setup.seats = 2;
    OBJHANDLE h = createShip("S", setup);
    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW -A-30-50-80"), 1);
    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW -B-30-50-80"), 1);
    // The line is well formed, so the full ship is the only reason for the 0. CrewShip hands lines
    // answered with 0 on to ParseScenarioLineEx.
    EXPECT_EQ(crew(h).LoadCrewLine("UMMUCREW -C-30-50-80"), 0);
    EXPECT_EQ(freeSeats(h), 0);
}

TEST_F(CrewRoster, SavedLinesReadBackInANewRun) {
    OBJHANDLE h = createShip("Station 1");
    crew(h).AddCrewMember("Mission Lead", 41, 60, 80, "Com");
    // Stored as "Ann Lee" and written with the underscore again; the null misc id leaves nothing
    // before the first dash.
    crew(h).AddCrewMember("Ann_Lee", 25, 0, 61, nullptr);
    crew(h).AddCrewMember("Bo", 70, 180, 300, "Tech");
    const std::string saved = host().scenarioText();
    EXPECT_NE(saved.find("  UMMUCREW Com-Mission_Lead-41-60-80\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  UMMUCREW -Ann_Lee-25-0-61\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  UMMUCREW Tech-Bo-70-180-300\n"), std::string::npos) << saved;

    // Only the saved text carries the members over. The handle h belongs to the earlier host, so
    // the ship is looked up again by name.
    restartHost();
    loadScenario(saved);
    OBJHANDLE loaded = host().vesselByName("Station 1");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(crew(loaded).GetCrewCount(), 3);
    EXPECT_STREQ(crew(loaded).slotAt(0)->name, "Mission Lead");
    EXPECT_STREQ(crew(loaded).slotAt(1)->name, "Ann Lee");
    EXPECT_EQ(crew(loaded).slotAt(1)->secondAttribute, 0) << "a member added with 0 reads back";
    EXPECT_STREQ(crew(loaded).slotAt(1)->miscId, "");
    EXPECT_STREQ(crew(loaded).slotAt(2)->miscId, "Tech");
    EXPECT_EQ(host().vessel(loaded)->emptyMass, 1441.0);
    // Saving the loaded ship must give identical text, which also covers state outside the crew
    // lines. The mass above is 1000 + 80 + 61 + 300.
    EXPECT_EQ(host().scenarioText(), saved);
}

TEST_F(CrewRoster, NothingSavedWithoutMembers) {
    OBJHANDLE h = createShip("S");
    EXPECT_EQ(host().scenarioText().find("UMMUCREW"), std::string::npos);
    EXPECT_EQ(crew(h).SaveCrewLines(nullptr), 0);
}

TEST(CrewNames, SanitiseKeepsLettersDigitsAndBlanks) {
    // A writable array, since the name is changed in place. Its length stays the same: the tab and
    // the exclamation mark become the two closing blanks.
    char text[] = "a-b_c.D 9\t!";
    SanitizeCrewName(text);
    EXPECT_STREQ(text, "a b c D 9  ");
    SanitizeCrewName(nullptr);
}

}  // namespace
