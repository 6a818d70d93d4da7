// The crew add-on as the client finds it: its module file, its version, the crew-function table from the
// configuration folder and the built-in list, the EVA mesh per function id, and the hints on the debug line
// on a settable system clock.
#include <string>
#include <vector>

#include "crew_test_support.h"

namespace {

using namespace clients;
using crew_test::CrewShipSetup;
using hostsim::crew::CrewAddonLayout;

// The ships here run the client's set-up during their creation, so a test lays out the add-on's
// files before it creates the ship. Most expectations then read the state that set-up left behind
// in the client or in the module-wide state.
class CrewAddon : public crew_test::CrewTest {
protected:
    // The table belongs to the module state, so ships of one module show the same table whichever
    // handle is asked.
    const CrewFunctionTable &table(OBJHANDLE h) { return crew(h).moduleState().crewFunctionTable; }
    // A ship set up with the add-on laid out as given.
    OBJHANDLE shipWith(const CrewAddonLayout &layout) {
        installAddon(layout);
        return createShip("S");
    }
    // Returned as a string so that the caller holds a copy: the buffer is module-wide, and the
    // next selection by any ship overwrites it.
    std::string evaMesh(OBJHANDLE h, const char *miscId) {
        crew(h).SelectEvaMesh(miscId);
        return crew(h).moduleState().evaMeshBuffer;
    }
};

TEST_F(CrewAddon, InitialisationResults) {
    // No add-on module: refused, with the hint period started.
    host().setSysTime(50);
    // The hint period lasts 20 s from the refusal, so a set-up at system time 50 gives an end of
    // 70.
    OBJHANDLE missing = createShip("A");
    EXPECT_EQ(ship(missing).initResult, CREW_ADDON_MISSING);
    EXPECT_FALSE(crew(missing).ready());
    EXPECT_EQ(crew(missing).warningEnd(), 70.0);

    // A client without a vessel is refused before anything is set up, so its readiness stays at 0.
    clients::CrewClient loose;
    EXPECT_EQ(loose.InitCrewClient(nullptr), CREW_INIT_NO_VESSEL);
    EXPECT_EQ(loose.readiness(), 0);

    installAddon();
    OBJHANDLE present = createShip("B");
    EXPECT_EQ(ship(present).initResult, CREW_INIT_OK);
    EXPECT_TRUE(crew(present).ready());
    // An end of 0 means that no hint period was started, in contrast to the refused ship above.
    EXPECT_EQ(crew(present).warningEnd(), 0.0);
    EXPECT_EQ(crew(present).seatLimit(), 8);
    EXPECT_EQ(crew(present).loadedLines(), -1);
    crew_test::expectVector(crew(present).exitPosition(), _V(0, 0, 8), "exit point as set");
}

struct VersionCase {
    const char *name;
    // An empty optional stands for an add-on laid out without its version file, which is a
    // different case from a file without a number in it.
    std::optional<std::string> file;
    bool outdated;
};

const VersionCase versionCases[] = {
    {"1.9", std::string("1.9"), true},
    {"2.0", std::string("2.0"), false},
    {"2", std::string("2"), false},
    {"2.5 with text after", std::string("2.5 beta"), false},
    {"no number", std::string("version"), true},
    {"missing file", std::nullopt, true},
};

TEST_F(CrewAddon, VersionBelowTwoMarksTheAddonOutdated) {
    for (const VersionCase &c : versionCases) {
        // All cases share one host folder. Without this removal the last case, which lays out no
        // version file, would read the number left by the case before it.
        removeFile("meshes\\UMmu\\ver.dtf");
        CrewAddonLayout layout;
        layout.version = c.file;
        installAddon(layout);
        // A cache of 0 means "not read yet". A version that was read is stored and answers later
        // calls, while a missing file returns -1 and leaves the 0 in place.
        float cache = 0.0f;
        const float version = ReadCrewAddonVersion(&cache);
        if (!c.file) {
            EXPECT_EQ(version, -1.0f) << c.name;
            EXPECT_EQ(cache, 0.0f) << c.name << ": the next call tries again";
        } else {
            EXPECT_EQ(cache, version) << c.name;
            EXPECT_EQ(ReadCrewAddonVersion(&cache), version) << c.name << ": cached";
        }
        EXPECT_EQ(version < 2.0f, c.outdated) << c.name;
    }
}

// An outdated add-on does not block the client, which becomes ready as usual. It differs from a
// current one by the flag and by the 20 s period, here from 100 to 120.
TEST_F(CrewAddon, OutdatedAddonStartsTheHintPeriod) {
    host().setSysTime(100);
    CrewAddonLayout layout;
    layout.version = std::string("1.9");
    OBJHANDLE h = shipWith(layout);
    EXPECT_TRUE(crew(h).ready());
    EXPECT_TRUE(crew(h).addonIsOutdated());
    EXPECT_EQ(crew(h).warningEnd(), 120.0);
    EXPECT_FLOAT_EQ(crew(h).moduleState().crewAddonVersion, 1.9f);
}

// The names follow the pattern mesh-description-id, so number 3 gives "mesh03-function
// 03-F03.cfg". Every part passes the length rules, so each file counts as one table entry.
std::vector<std::string> functionFiles(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "mesh%02d-function %02d-F%02d.cfg", i, i, i);
        names.push_back(name);
    }
    return names;
}

// Entry 0 is the passenger, then come the folder's entries, then 16 built-in ones if they are
// added. No names give 1 + 16 = 17 and 13 names give 1 + 13 + 16 = 30, but 14 names give 1 + 14 =
// 15 because the built-in list is left out.
TEST_F(CrewAddon, BuiltInFunctionsOnlyWithThirteenFolderNamesOrFewer) {
    const struct {
        int names;
        int entries;
    } cases[] = {{0, 17}, {13, 30}, {14, 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names);
        // Names from the previous case would otherwise still be in the folder and be counted
        // again.
        kestrin_test::removeTree(host().rootPath("config\\UMMUIdConfig"));
        CrewAddonLayout layout;
        layout.functionFiles = functionFiles(c.names);
        hostsim::crew::layOutCrewAddon(host(), layout);
        // A local table is filled directly from the folder. The module-wide one would not do here,
        // as it is built once and would keep the first case's entries.
        CrewFunctionTable t;
        BuildCrewFunctionTable(t);
        EXPECT_EQ(t.count, c.entries);
        EXPECT_STREQ(t.entries[0].id, "");
        EXPECT_STREQ(t.entries[0].description, "passenger");
        EXPECT_STREQ(t.entries[0].mesh, "ummu/ummu");
        if (c.names > 0) {
            EXPECT_STREQ(t.entries[1].id, "F00");
            EXPECT_STREQ(t.entries[1].description, "function 00");
            EXPECT_STREQ(t.entries[1].mesh, "ummu/mesh00");
        }
        // More than 15 entries means that the built-in list was added. It starts right after the
        // folder's names and ends at the last entry: indexes 1 to 16 without names, 14 to 29 with
        // 13 names.
        if (c.entries > 15) {
            EXPECT_STREQ(t.entries[c.names + 1].id, "Capt");
            EXPECT_STREQ(t.entries[c.entries - 1].id, "Spe");
            EXPECT_STREQ(t.entries[c.entries - 1].description, "mission specialist");
            EXPECT_STREQ(t.entries[c.entries - 1].mesh, "ummu/ummuTECH");
        }
        EXPECT_STREQ(t.entries[c.entries].mesh, "") << "entries past the count are empty";
    }
}

struct NameCase {
    const char *file;
    bool taken;
    const char *id, *description, *mesh;
};

// The first two dashes split the name, so "m-d-x-y.cfg" has the id "x-y". A mesh part of 18
// characters is taken and one of 19 refused; an id needs 2 to 4 characters. A long description
// does not refuse the file but is cut to 24 characters, which leaves a trailing blank in the
// example.
const NameCase nameCases[] = {
    {"ummuPIL-flight pilot-Pil.cfg", true, "Pil", "flight pilot", "ummu/ummuPIL"},
    {"abcdefghijklmnopqr-eighteen-Ab.cfg", true, "Ab", "eighteen", "ummu/abcdefghijklmnopqr"},
    {"abcdefghijklmnopqrs-nineteen-Ab.cfg", false, "", "", ""},
    {"m-d-A.cfg", false, "", "", ""},
    {"m-d-ABCD.cfg", true, "ABCD", "d", "ummu/m"},
    {"m-d-ABCDE.cfg", false, "", "", ""},
    {"nodash.cfg", false, "", "", ""},
    {"one-dash.cfg", false, "", "", ""},
    {"m-a description of thirty chars-Ab.cfg", true, "Ab", "a description of thirty ", "ummu/m"},
    {"m-d-x-y.cfg", true, "x-y", "d", "ummu/m"},
};

TEST_F(CrewAddon, FunctionFileNameRules) {
    for (const NameCase &c : nameCases) {
        kestrin_test::removeTree(host().rootPath("config\\UMMUIdConfig"));
        CrewAddonLayout layout;
        layout.functionFiles = {c.file};
        installAddon(layout);
        CrewFunctionTable t;
        BuildCrewFunctionTable(t);
        // An accepted name gives 1 + 1 + 16 = 18 entries, a refused one 17. In the refused case
        // entry 1 is already the first built-in function, so the field checks below are skipped.
        ASSERT_EQ(t.count, c.taken ? 18 : 17) << c.file;
        if (!c.taken) continue;
        EXPECT_STREQ(t.entries[1].id, c.id) << c.file;
        EXPECT_STREQ(t.entries[1].description, c.description) << c.file;
        EXPECT_STREQ(t.entries[1].mesh, c.mesh) << c.file;
    }
}

// Refused names stand before and between the good ones, so a search that stopped at its first
// refusal would lose "Dd". The folder has a well-formed name and must still be passed over, as
// must the file with the wrong extension. The count is 1 + 2 + 16 = 19.
TEST_F(CrewAddon, SearchGoesOnPastSkippedNamesAndFolders) {
    CrewAddonLayout layout;
    layout.functionFiles = {"a-skipped.cfg", "b-x-Bb.cfg", "c.cfg", "d-y-Dd.cfg", "e-z-Ee.txt"};
    installAddon(layout);
    std::error_code ec;
    std::filesystem::create_directories(host().rootPath("config\\UMMUIdConfig\\c-folder-Cc.cfg"), ec);
    CrewFunctionTable t;
    BuildCrewFunctionTable(t);
    ASSERT_EQ(t.count, 19);
    EXPECT_STREQ(t.entries[1].id, "Bb");
    EXPECT_STREQ(t.entries[2].id, "Dd");
}

TEST_F(CrewAddon, TableIsBuiltByTheFirstVesselOfTheModule) {
    CrewAddonLayout layout;
    layout.functionFiles = {"ummuX-my scientist-Sci.cfg"};
    OBJHANDLE first = shipWith(layout);
    EXPECT_EQ(table(first).count, 18);
    // A name added later is not seen: the table is built once.
    writeFile("config\\UMMUIdConfig\\ummuY-later-Lat.cfg", "");
    OBJHANDLE second = createShip("T");
    EXPECT_EQ(table(second).count, 18);
    // "Lat" is not in the table, so the ship gets the passenger's mesh.
    EXPECT_EQ(evaMesh(second, "Lat"), "ummu/ummu");
}

// The first entry whose id matches without regard to case wins. Unknown, empty and null ids fall
// back to the passenger's mesh.
TEST_F(CrewAddon, EvaMeshByFunctionId) {
    CrewAddonLayout layout;
    layout.functionFiles = {"ummuX-my scientist-Sci.cfg"};
    OBJHANDLE h = shipWith(layout);
    const struct {
        const char *id;
        const char *mesh;
    } cases[] = {
        {"sci", "ummu/ummuX"},  // the folder's entry comes before the built-in one
        {"SCI", "ummu/ummuX"},
        {"Capt", "ummu/ummup"},
        {"tech", "ummu/ummuTECH"},
        {"Doc", "ummu/ummuMED"},
        {"Xyz", "ummu/ummu"},
        {"", "ummu/ummu"},
        {nullptr, "ummu/ummu"},
    };
    for (const auto &c : cases) EXPECT_EQ(evaMesh(h, c.id), c.mesh) << (c.id != nullptr ? c.id : "null");
    // The folder's "Sci" hides the built-in entry of that id but not "Bio", a separate entry that
    // uses the mesh ummuSCI.
    EXPECT_EQ(evaMesh(h, "Bio"), "ummu/ummuSCI");
}

TEST_F(CrewAddon, NotInitialisedErrorEveryStep) {
    // Without the add-on, and with the add-on but no airlock defined.
    CrewShipSetup noAirlock;
    noAirlock.defineAirlock = false;
    // This ship is created before the add-on is installed. Installing it afterwards does not
    // repair the ship, since set-up ran at its creation.
    OBJHANDLE missing = createShip("A");
    installAddon();
    OBJHANDLE undefined = createShip("B", noAirlock);
    EXPECT_EQ(ship(undefined).initResult, CREW_INIT_OK);
    const std::string error = "MyAddonName ERROR UMMU 2.0 not properly initialised in your code.";
    for (OBJHANDLE h : {missing, undefined}) {
        // Unlike the hints, this error has no end: it must still appear long after a 20 s period
        // would be over.
        for (double t : {0.0, 30.0, 1000.0}) {
            host().setSysTime(t);
            // The line is emptied first, so the text found afterwards must come from this very
            // call.
            std::snprintf(oapiDebugString(), 256, "%s", "");
            crew(h).ShowCrewAddonWarning("MyAddonName");
            EXPECT_EQ(host().debugLine(), error) << t;
        }
    }
}

// A null line stands for the download hint, whose text the test puts together itself with the
// seconds left.
struct HintCase {
    double t;
    const char *line;
};

TEST_F(CrewAddon, OutdatedAddonHintTimeline) {
    host().setSysTime(100);
    CrewAddonLayout layout;
    layout.version = std::string("1.9");
    OBJHANDLE h = shipWith(layout);
    const std::string download =
        "MyAddonName needs the crew add-on \"Universal MMU\" version 2.0 or higher, available from www.example.org";
    // The period runs from 100 to 120. The text follows the system time modulo 15: below 10 the
    // download hint, from 10 on the other one. In the last 5 s the line blinks as well, which is
    // why 116.8 is dark although 114.9, with 5.1 s left, is not.
    const HintCase cases[] = {
        {100.0, "Your version of UMMU is outdated (20)"},  // 100 mod 15 = 10
        {104.0, "Your version of UMMU is outdated (16)"},
        {105.0, nullptr},  // download hint (15)
        {114.9, nullptr},  // download hint (5), still above 5 s
        {115.25, "Your version of UMMU is outdated (5)"},
        {116.5, "Your version of UMMU is outdated (4)"},
        {116.8, ""},  // the blink's dark quarter
        {119.7, "Your version of UMMU is outdated (0)"},
    };
    for (const HintCase &c : cases) {
        host().setSysTime(c.t);
        crew(h).ShowCrewAddonWarning("MyAddonName");
        if (c.line != nullptr) {
            EXPECT_EQ(host().debugLine(), c.line) << c.t;
        } else {
            char remaining[16];
            // The seconds are rounded, not cut: 5.1 s left at 114.9 shows as 5.
            std::snprintf(remaining, sizeof remaining, " (%0.0f)", static_cast<float>(120.0 - c.t));
            EXPECT_EQ(host().debugLine(), download + remaining) << c.t;
        }
    }
    // The period ends: the line is cleared once and no hint follows.
    host().setSysTime(120.5);
    crew(h).ShowCrewAddonWarning("MyAddonName");
    EXPECT_EQ(host().debugLine(), "");
    EXPECT_EQ(crew(h).warningEnd(), -1.0);
    // Foreign text shows whether the client still writes. Once the end is set to -1 it must leave
    // the debug line alone, even to clear it.
    std::snprintf(oapiDebugString(), 256, "%s", "other");
    host().setSysTime(121.5);
    crew(h).ShowCrewAddonWarning("MyAddonName");
    EXPECT_EQ(host().debugLine(), "other");
}

TEST_F(CrewAddon, CurrentAddonGivesNoHint) {
    OBJHANDLE h = shipWith({});
    std::snprintf(oapiDebugString(), 256, "%s", "other");
    crew(h).ShowCrewAddonWarning("MyAddonName");
    EXPECT_EQ(host().debugLine(), "other");
}

// A failed set-up on a client that is already ready shows the texts for a current add-on.
TEST_F(CrewAddon, FailedSetUpOnAReadyClient) {
    OBJHANDLE h = shipWith({});
    ASSERT_TRUE(crew(h).ready());
    // Removing the module file makes the second set-up fail while the client keeps the readiness
    // of the first. The failure at 200 starts a period that ends at 220.
    removeFile("modules\\UMmu.dll");
    host().setSysTime(200);
    EXPECT_EQ(crew(h).InitCrewClient(h), CREW_ADDON_MISSING);
    EXPECT_TRUE(crew(h).ready());
    host().setSysTime(200);  // 200 mod 15 = 5
    crew(h).ShowCrewAddonWarning("X");
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // beginning of the text and leaves out the seconds.
    EXPECT_EQ(host().debugLine().rfind("X needs the crew add-on", 0), 0u) << host().debugLine();
    host().setSysTime(205);  // 205 mod 15 = 10
    crew(h).ShowCrewAddonWarning("X");
    EXPECT_EQ(host().debugLine(), "UMMU 2.0 will push this addon one step further. (15)");
    // 217.25 mod 15 is 7.25, which would call for the download hint. With 2.75 s left the closing
    // text takes its place, and the rest is rounded to 3.
    host().setSysTime(217.25);
    crew(h).ShowCrewAddonWarning("X");
    EXPECT_EQ(host().debugLine(), "Don't Miss Universal MMU 2.0 for Orbiter (UMMU) (3)");
}

}  // namespace
