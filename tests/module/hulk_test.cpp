// Both hulk modules in the host: class capabilities, meshes, displays, cockpit views and scenario lines.
#include <array>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host_fixture.h"

namespace {

using hostsim::MeshSlot;
using hostsim::Vessel;

// One row per build. The tests take only these three values from it, and every other expected
// number in the suite is shared by both builds.
struct HulkCase {
    const char *className;
    const char *shipMesh;
    VECTOR3 shipOffset;
};

// The builds differ in class name, ship mesh and that mesh's offset: zero for the first, 1.5 along
// z for the second. Adding a row runs every HulkTest against it.
const HulkCase hulkCases[] = {
    {"kestrinLRUV", "kestrin/Kestrin-LR", {{0, 0, 0}}},
    {"kestrinSRUV", "kestrin/Kestrin-sR", {{0, 0, 1.5}}},
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const HulkCase &hulk, std::ostream *os) { *os << hulk.className; }

struct ExpectedMesh {
    const char *name;
    VECTOR3 offset;
    WORD visibility;
};

// Index 0 is the build's ship mesh; these follow it.
const ExpectedMesh cabinMeshes[] = {
    {"kestrin/kestrin", {{0, 0, 6.92}}, MESHVIS_VC},
    {"kestrin/cmd", {{-0.415, 1.5, 5.92}}, MESHVIS_ALWAYS},
    {"kestrin/plt", {{0.415, 1.5, 5.92}}, MESHVIS_ALWAYS},
    {"kestrin/ms1", {{1.52, -0.6, 6.053}}, MESHVIS_ALWAYS},
    {"kestrin/ms2", {{-1.52, -0.6, 6.053}}, MESHVIS_ALWAYS},
    {"kestrin/ms3", {{0.529, -0.6, 6.053}}, MESHVIS_ALWAYS},
    {"kestrin/ms4", {{-0.529, -0.6, 6.053}}, MESHVIS_ALWAYS},
};

// A neighbour is the id of the position reached by moving that way, and -1 stands for no position
// there.
struct ExpectedPosition {
    VECTOR3 camera;
    std::array<int, 4> neighbours;  // left, right, up, down
};

// The index is the id given to loadVC. From position 0, right leads to 1 and down to 3. Moves need
// not be reversible: up from 4 leads to 0, while down from 0 leads to 3.
const ExpectedPosition vcPositions[] = {
    {{{-0.45, 2.28, 5.87}}, {{-1, 1, -1, 3}}},
    {{{0.45, 2.28, 5.87}}, {{0, -1, -1, 2}}},
    {{{0.601, 0.244, 6.02}}, {{3, 5, 1, -1}}},
    {{{-0.601, 0.244, 6.02}}, {{4, 2, 0, -1}}},
    {{{-1.601, 0.244, 6.02}}, {{-1, 3, 0, -1}}},
    {{{1.601, 0.244, 6.02}}, {{2, -1, 1, -1}}},
};

// Display number -> group of the cabin mesh (mesh 1) that shows it.
const std::pair<int, DWORD> vcDisplays[] = {{0, 54}, {1, 57}, {2, 55}, {3, 56}};

// The keys of the lines the host itself writes for a vessel.
const std::set<std::string> hostKeys = {"STATUS", "RPOS",     "RVEL",     "POS",     "HEADING",
                                        "AROT",   "VROT",     "RCSMODE",  "AFCMODE", "PRPLEVEL",
                                        "THLEVEL", "DOCKINFO", "ATTACHED", "NAVFREQ", "XPDR"};

// Each component is checked on its own with a non-fatal EXPECT, so one run reports all the wrong
// axes, with the index in brackets.
void expectVector(const VECTOR3 &actual, const VECTOR3 &expected, const std::string &what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual.data[i], expected.data[i], 1e-9) << what << " [" << i << "]";
}

std::string scenarioFor(const HulkCase &hulk) {
    // The leading std::string makes the later + operators join strings; two plain literals or
    // pointers could not be added. The vessel's name has to match the one in the focus block.
    return std::string("BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
                       "BEGIN_FOCUS\n  Ship Hulk\nEND_FOCUS\n"
                       "BEGIN_SHIPS\nHulk:") +
           hulk.className +
           "\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7725.8 0\n  AROT 10 20 30\nEND\nEND_SHIPS\n";
}

// The lines between "NAME:CLASS" and END of one vessel in saved scenario text.
std::vector<std::string> vesselLines(const std::string &scenario, const std::string &header) {
    std::istringstream in(scenario);
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // Indentation is stripped before comparing, so the header and END are recognised at any
        // depth. A line of blanks gives npos and becomes an empty text.
        const size_t start = line.find_first_not_of(" \t");
        const std::string text = start == std::string::npos ? "" : line.substr(start);
        // Until the header is met nothing is collected. The whole line has to equal it, so
        // "Hulk:kestrinLRUV" does not match a line with more text behind it.
        if (!inside) {
            inside = text == header;
        } else if (text == "END") {
            // The first END after the header closes the block, so later vessels are never read.
            // END_SHIPS is a different text and would not close it.
            return lines;
        } else if (!text.empty()) {
            lines.push_back(text);
        }
    }
    // Reached when the header is absent or the text runs out before END. The failure is non-fatal,
    // so the caller still gets whatever lines were collected.
    ADD_FAILURE() << "no complete vessel block " << header << " in:\n" << scenario;
    return lines;
}

class HulkTest : public kestrin_test::HostTest, public ::testing::WithParamInterface<HulkCase> {
protected:
    // ASSERT macros need a function returning void, so a failed creation is only recorded here and
    // the null handle goes back to the caller.
    OBJHANDLE createHulk() {
        OBJHANDLE h = host().createVessel("Hulk", GetParam().className);
        EXPECT_NE(h, nullptr);
        return h;
    }
};

TEST_P(HulkTest, ClassCapabilities) {
    const Vessel *v = host().vessel(createHulk());
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->size, 14);
    EXPECT_DOUBLE_EQ(v->emptyMass, 26000);
    // The tank exists but holds nothing: one propellant entry with zero capacity and zero mass,
    // and no thruster to draw on it.
    ASSERT_EQ(v->propellants.size(), 1u);
    EXPECT_DOUBLE_EQ(v->propellants[0].maxMass, 0);
    EXPECT_DOUBLE_EQ(v->propellants[0].mass, 0);
    EXPECT_TRUE(v->thrusters.empty());
    expectVector(v->crossSections, _V(24, 28, 19), "cross sections");
    expectVector(v->cameraOffset, _V(-0.45, 2.18, 3.92), "camera offset");
    ASSERT_EQ(v->touchdown.size(), 3u);
    expectVector(v->touchdown[0], _V(0, 2.8, -4.05), "touchdown 0");
    expectVector(v->touchdown[1], _V(2.45, -1.65, -4.05), "touchdown 1");
    expectVector(v->touchdown[2], _V(-2.45, -1.65, -4.05), "touchdown 2");
}

TEST_P(HulkTest, MeshesInOrderWithOffsetsAndModes) {
    const Vessel *v = host().vessel(createHulk());
    ASSERT_NE(v, nullptr);
    // Seven cabin meshes plus the ship mesh give the eight slots that the other tests write as a
    // plain 8.
    const size_t cabinCount = sizeof cabinMeshes / sizeof cabinMeshes[0];
    ASSERT_EQ(v->meshes.size(), 1 + cabinCount);

    const std::optional<MeshSlot> &ship = v->meshes[0];
    ASSERT_TRUE(ship.has_value());
    EXPECT_EQ(host().meshName(ship->mesh), GetParam().shipMesh);
    expectVector(ship->offset, GetParam().shipOffset, "ship mesh offset");
    // Comparing with a default-constructed slot keeps the host's default value out of this test.
    EXPECT_EQ(ship->visibility, MeshSlot{}.visibility) << "the ship mesh keeps the host's default";

    // Slots are shifted by one against the table: cabinMeshes[0] is expected in slot 1,
    // cabinMeshes[6] in slot 7.
    for (size_t i = 0; i < cabinCount; ++i) {
        const std::optional<MeshSlot> &slot = v->meshes[i + 1];
        const ExpectedMesh &expected = cabinMeshes[i];
        ASSERT_TRUE(slot.has_value()) << "mesh " << i + 1;
        EXPECT_EQ(host().meshName(slot->mesh), expected.name) << "mesh " << i + 1;
        expectVector(slot->offset, expected.offset, expected.name);
        EXPECT_EQ(slot->visibility, expected.visibility) << expected.name;
    }
}

TEST_P(HulkTest, MissingMeshesLeaveEmptySlotsWithoutShifting) {
    // The marks have to be set before the vessel is created, since its meshes are looked up in
    // that call.
    host().markMeshMissing(GetParam().shipMesh);
    host().markMeshMissing("kestrin/cmd");
    const Vessel *v = host().vessel(createHulk());
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->meshes.size(), 8u);
    for (size_t i = 0; i < v->meshes.size(); ++i) {
        // Either form counts as empty: a slot without a value, or one whose mesh handle is null.
        const bool empty = !v->meshes[i].has_value() || v->meshes[i]->mesh == nullptr;
        // Slot 0 is the ship mesh and slot 2 is "kestrin/cmd", the second cabin entry. The other
        // six must be filled.
        EXPECT_EQ(empty, i == 0 || i == 2) << "mesh " << i;
    }
    EXPECT_EQ(host().meshName(v->meshes[1]->mesh), "kestrin/kestrin");
    EXPECT_EQ(host().meshName(v->meshes[3]->mesh), "kestrin/plt");
    EXPECT_EQ(v->meshes[3]->visibility, MESHVIS_ALWAYS);
}

// Made in flight, beside the focus vessel whose cockpit shows the displays.
TEST_P(HulkTest, DisplaysBlankedWhenCreatedInFlight) {
    ASSERT_NE(host().createVessel("Focus", "Plain"), nullptr);
    // Seeing -1 first proves that the 0 found later comes from creating the hulk and was not there
    // already.
    for (int mfd = 0; mfd < 4; ++mfd) ASSERT_EQ(host().mfdMode(mfd), -1);
    createHulk();
    for (int mfd = 0; mfd < 4; ++mfd) EXPECT_EQ(host().mfdMode(mfd), 0) << "display " << mfd;
}

// Read from a scenario there is no focus vessel yet: the host would have no cockpit to open displays in.
TEST_P(HulkTest, LoadedFromScenarioOpensNoDisplaysAndHasItsShape) {
    loadScenario(scenarioFor(GetParam()));
    for (int mfd = 0; mfd < 4; ++mfd) EXPECT_EQ(host().mfdMode(mfd), -1) << "display " << mfd;
    const Vessel *v = host().vessel("Hulk");
    ASSERT_NE(v, nullptr);
    // The shape is checked again because the vessel came from scenario text here, not from
    // createVessel.
    EXPECT_EQ(v->meshes.size(), 8u);
    EXPECT_DOUBLE_EQ(v->emptyMass, 26000);
}

TEST_P(HulkTest, CockpitPositions) {
    OBJHANDLE h = createHulk();
    const double quarterTurn = PI05;
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE("position " + std::to_string(id));
        ASSERT_TRUE(host().loadVC(h, id));
        const hostsim::VcRegistry &vc = host().vessel(h)->vc;
        expectVector(vc.cameraOffset, vcPositions[id].camera, "camera");
        expectVector(vc.cameraDirection, _V(0, 0, 1), "direction");
        EXPECT_EQ(vc.neighbours, vcPositions[id].neighbours);
        for (double range : vc.rotationRange) EXPECT_NEAR(range, quarterTurn, 1e-12);
        ASSERT_EQ(vc.mfds.size(), 4u);
        for (const auto &[mfd, group] : vcDisplays) {
            // Together with the count of four above, this proves that exactly the listed displays
            // are registered. It is an ASSERT because at() below throws on a missing key.
            ASSERT_EQ(vc.mfds.count(mfd), 1u) << "display " << mfd;
            EXPECT_EQ(vc.mfds.at(mfd).nmesh, 1u) << "display " << mfd;
            EXPECT_EQ(vc.mfds.at(mfd).ngroup, group) << "display " << mfd;
        }
    }
}

TEST_P(HulkTest, UnknownCockpitPositionsRefused) {
    OBJHANDLE h = createHulk();
    // 6 is the first id past the table, and -1 is the value that marks a missing neighbour, so
    // neither may load a position.
    for (int id : {6, -1, 1000}) EXPECT_FALSE(host().loadVC(h, id)) << "position " << id;
}

TEST_P(HulkTest, SavesOnlyTheHostsLines) {
    createHulk();
    const std::string saved = host().scenarioText();
    const std::vector<std::string> lines = vesselLines(saved, std::string("Hulk:") + GetParam().className);
    // With no lines at all the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    // The key is the text before the first space. In a line without a space, find gives npos and
    // the whole line is the key.
    for (const std::string &line : lines)
        EXPECT_EQ(hostKeys.count(line.substr(0, line.find(' '))), 1u) << "not a host line: " << line;

    // Loaded back with the host's defaults and saved again, nothing changes.
    startHost();
    // The text is loaded into a newly started host, so nothing from the first vessel can carry
    // over. The comparison then covers the entire scenario, not just the hulk's block.
    loadScenario(saved);
    EXPECT_EQ(host().scenarioText(), saved);
}

// The class name becomes the suffix of the test name, so it has to be unique among the rows and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hulks, HulkTest, ::testing::ValuesIn(hulkCases),
                         [](const ::testing::TestParamInfo<HulkCase> &info) { return info.param.className; });

}  // namespace
