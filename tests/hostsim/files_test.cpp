// The host's file layer: path mapping, item files and scenario files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/item_file.h"
#include "files/paths.h"
#include "files/scenario_file.h"
#include "files/vessel_lines.h"

using namespace hostsim::files;
using namespace std::string_literals;

namespace {

// ---- paths ----

struct PathCase {
    // One case ends the root in a slash, and the mapped path still has a single one: "/r/" with
    // "x.scn" under SCENARIOS gives "/r/Scenarios/x.scn".
    std::string root;
    std::string name;
    // Picks the folder put between root and name. ROOT adds none, so a name may itself start with
    // "Config\\".
    PathRoot where;
    std::string expected;  // "" = refused
};

TEST(MapPath, MapsOrRefusesNames) {
    // 1024 characters is the longest name accepted, and one more is refused. The limit counts the
    // name alone: with "/r/" in front the accepted path is 1027 characters long.
    const std::string longName(1024, 'a');
    // Backslashes become slashes, and "." and empty parts drop out, so ".\\a\\\\b" gives "/r/a/b".
    // A ".." is refused wherever it stands, even in "a/..", which would not leave the root. "." is
    // refused too, as no name remains. The NUL case passes its length of 3; without it the string
    // would end at "a", which is a good name.
    const std::vector<PathCase> cases = {
        {"/r", "KestrinLR.cfg", ROOT, "/r/KestrinLR.cfg"},
        {"/r", "Config\\UMmutmp.cfg", ROOT, "/r/Config/UMmutmp.cfg"},
        {"/r", "UMMUIdConfig\\Crew.cfg", CONFIG, "/r/Config/UMMUIdConfig/Crew.cfg"},
        {"/r/", "x.scn", SCENARIOS, "/r/Scenarios/x.scn"},
        {"/r", "Kestrin\\Aj10Exhaust.dds", TEXTURES, "/r/Textures/Kestrin/Aj10Exhaust.dds"},
        {"/r", "a.dds", TEXTURES2, "/r/Textures2/a.dds"},
        {"/r", "Morvel\\fairingLR_1.msh", MESHES, "/r/Meshes/Morvel/fairingLR_1.msh"},
        {"/r", "UMmu.so", MODULES, "/r/Modules/UMmu.so"},
        {"/r", ".\\a\\\\b", ROOT, "/r/a/b"},
        {"/r", longName, ROOT, "/r/" + longName},
        {"/r", "", ROOT, ""},
        {"/r", "/etc/passwd", ROOT, ""},
        {"/r", "\\etc\\passwd", ROOT, ""},
        {"/r", "C:\\x.cfg", ROOT, ""},
        {"/r", "..\\x.cfg", ROOT, ""},
        {"/r", "a\\..\\..\\x.cfg", CONFIG, ""},
        {"/r", "a/..", ROOT, ""},
        {"/r", ".", ROOT, ""},
        {"/r", longName + "a", ROOT, ""},
        {"/r", std::string("a\0b", 3), ROOT, ""},
    };
    // The cut to 40 characters keeps the names of 1024 and more from flooding a failure message.
    for (const PathCase &c : cases)
        EXPECT_EQ(mapPath(c.root, c.name, c.where), c.expected) << "name: " << c.name.substr(0, 40);
}

// ---- item files ----

const char *const kConfig =
    "; long-range build\r\n"
    "EXTPWRSRC_MODE2 = 7\r\n"
    "  extpwrsrc_mode =  1   ; external power\r\n"
    "\r\n"
    "EXTPWRSRC_MODE = 5\r\n"
    "no item on this line\n"
    "CMD = TRUE\n"
    "PLT=false\n"
    "MS1 = yes\n"
    "POS = 1.5 -2 3e2\n"
    "SHORTVEC = 1 2\n"
    "RATE = 2.5\n"
    "BAD = 2.5kg\n"
    "BIG = 99999999999\n"
    "NAME = Kestrin LR\n"
    "EMPTY =\n";

TEST(ItemFile, WholeKeyCaseInsensitiveFirstWins) {
    const ItemFile f = ItemFile::parse(kConfig);
    // The 1 comes from the indented lower-case line, so the indent, the comment after the value
    // and the carriage return must all be gone before the number is read.
    EXPECT_EQ(f.readInt("EXTPWRSRC_MODE"), 1);  // not the MODE2 item, not the later duplicate
    EXPECT_EQ(f.readInt("ExtPwrSrc_Mode2"), 7);
    // The start of a key does not find it, though two keys in the text begin with EXTPWRSRC.
    EXPECT_EQ(f.readInt("EXTPWRSRC"), std::nullopt);
    EXPECT_EQ(f.value("NAME"), "Kestrin LR");
    // An item with nothing after the "=" is present and empty, which callers can tell from a
    // missing one, read as nullopt.
    EXPECT_EQ(f.value("EMPTY"), "");
    EXPECT_EQ(f.value("MISSING"), std::nullopt);
    EXPECT_EQ(f.value("no item on this line"), std::nullopt);
}

TEST(ItemFile, TypedReadsRefuseGarbage) {
    const ItemFile f = ItemFile::parse(kConfig);
    EXPECT_EQ(f.readBool("CMD"), true);
    EXPECT_EQ(f.readBool("PLT"), false);
    // Neither "yes" nor, in the next check, "1" counts as a truth value; both give nullopt rather
    // than a silent false.
    EXPECT_EQ(f.readBool("MS1"), std::nullopt);
    EXPECT_EQ(f.readBool("EXTPWRSRC_MODE"), std::nullopt);
    EXPECT_EQ(f.readFloat("RATE"), 2.5);
    // An integer reads as a float, but not the reverse: RATE = 2.5 is refused by readInt below
    // instead of being cut to 2.
    EXPECT_EQ(f.readFloat("EXTPWRSRC_MODE"), 1.0);
    // The whole value must be a number. A reader that stopped at the first odd character would
    // return 2.5 here.
    EXPECT_EQ(f.readFloat("BAD"), std::nullopt);
    EXPECT_EQ(f.readFloat("NAME"), std::nullopt);
    EXPECT_EQ(f.readFloat("EMPTY"), std::nullopt);
    EXPECT_EQ(f.readInt("RATE"), std::nullopt);
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. It is refused, not
    // wrapped or clamped.
    EXPECT_EQ(f.readInt("BIG"), std::nullopt);
    const auto pos = f.readVec("POS");
    // Ends the test here if the read failed, as the lines below dereference the optional.
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->x, 1.5);
    EXPECT_EQ(pos->y, -2.0);
    EXPECT_EQ(pos->z, 300.0);
    EXPECT_EQ(f.readVec("SHORTVEC"), std::nullopt);
    EXPECT_EQ(f.readVec("NAME"), std::nullopt);
}

TEST(ItemFile, NumberSpellings) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    // The C library's strtod would take "inf", "nan" and "0x10" and would turn "1e999" into
    // infinity, so these cases pin a stricter reader. Blanks around a number are allowed, but
    // blanks between two numbers are not.
    const std::vector<Case> cases = {{"0", 0.0},         {"-1.25", -1.25},       {"+3", 3.0},
                                     {"1e3", 1000.0},    {" 4 ", 4.0},           {"inf", std::nullopt},
                                     {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt},
                                     {"1e999", std::nullopt}, {"-", std::nullopt},  {"1 2", std::nullopt}};
    for (const Case &c : cases) {
        // A fresh file for each spelling, so that no earlier X can answer for a refused one.
        ItemFile f;
        f.set("X", c.text);
        EXPECT_EQ(f.readFloat("X"), c.value) << c.text;
    }
}

TEST(ItemFile, SetReplacesInPlaceAndTextReadsBack) {
    ItemFile f = ItemFile::parse("O2TIME = 1\nSTAT = 2\n");
    // Finds STAT whatever the case. The item keeps its place and its first spelling, so the text
    // shows "STAT = 3" on the second line; keys not yet there are appended in the order they are
    // set.
    f.set("stat", "3");
    f.set("BATTERYCHARGE", "87.5");
    // A line break inside a value would split the item in two when read back, so it is written as
    // a blank.
    f.set("NOTE", "two\nlines");
    EXPECT_EQ(f.text(), "O2TIME = 1\nSTAT = 3\nBATTERYCHARGE = 87.5\nNOTE = two lines\n");
    const ItemFile back = ItemFile::parse(f.text());
    // The items read back hold "two lines", so equality also demands that set stored the blank,
    // not just that text() wrote one.
    EXPECT_EQ(back.items(), f.items());
}

// ---- scenario files ----

const char *const kScenario =
    "BEGIN_DESC\n"
    "  A long-range spacecraft in low orbit.\n"
    "END_DESC\n"
    "\n"
    "; comment between blocks\n"
    "BEGIN_ENVIRONMENT\n"
    "  System Sol\n"
    "  Date MJD 51544.5\n"
    "END_ENVIRONMENT\n"
    "BEGIN_FOCUS\n"
    "  Ship Kestrin\n"
    "END_FOCUS\n"
    "BEGIN_CAMERA\n"
    "  TARGET Kestrin\n"
    "END_CAMERA\n"
    "BEGIN_MFD Left\n"
    "  TYPE Orbit\n"
    "END_MFD\n"
    "BEGIN_SHIPS\n"
    "Kestrin:kestrinLR\n"
    "  STATUS Orbiting Earth\n"
    "\n"
    "  RPOS 6671000 0 0\n"
    "  END_MISSION 1\n"
    "END\n"
    "Hulk:kestrin_deb1\n"
    "END\n"
    "END_SHIPS\n"
    "BEGIN_INPUT\n"
    "  60 main 1\n"
    "\n"
    "  120 main 0\n"
    "END_INPUT\n";

TEST(ScenarioFile, ParsesBlocks) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario(kScenario, &s, &error)) << error;
    EXPECT_EQ(s.mjd, 51544.5);
    // The date line moves into mjd and leaves the environment; the other lines stay as they stood,
    // indent included.
    EXPECT_EQ(s.environment, std::vector<std::string>{"  System Sol"});
    EXPECT_EQ(s.focus, "Kestrin");
    ASSERT_EQ(s.vessels.size(), 2u);
    EXPECT_EQ(s.vessels[0].name, "Kestrin");
    EXPECT_EQ(s.vessels[0].className, "kestrinLR");
    // Line numbers count from 1 over the whole file, with blank and comment lines included, so
    // that messages point at the real line.
    EXPECT_EQ(s.vessels[0].lineNo, 20);
    // The blank line after STATUS is not stored but still counted: RPOS is the second stored line,
    // yet its number is 23.
    ASSERT_EQ(s.vessels[0].lines.size(), 3u);
    EXPECT_EQ(s.vessels[0].lines[1].text, "RPOS 6671000 0 0");
    EXPECT_EQ(s.vessels[0].lines[1].lineNo, 23);
    // A line that merely begins with END does not close the vessel; the marker must be the whole
    // word.
    EXPECT_EQ(s.vessels[0].lines[2].text, "END_MISSION 1");
    EXPECT_TRUE(s.vessels[1].lines.empty());
    ASSERT_EQ(s.inputs.size(), 2u);
    EXPECT_EQ(s.inputs[1].text, "120 main 0");
    EXPECT_EQ(s.inputs[1].lineNo, 32);
    // DESC, CAMERA and MFD. The environment, focus, ships and input blocks have fields of their
    // own and do not appear here.
    ASSERT_EQ(s.otherBlocks.size(), 3u);
    EXPECT_EQ(s.otherBlocks[0].name, "DESC");
    EXPECT_EQ(s.otherBlocks[2].name, "MFD");
    EXPECT_EQ(s.otherBlocks[2].args, "Left");
    EXPECT_EQ(s.otherBlocks[2].lines, std::vector<std::string>{"  TYPE Orbit"});
}

TEST(ScenarioFile, CrLfAndLowerCaseMarkers) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario("begin_ships\r\nA:b\r\n  X 1\r\nend\r\nend_ships\r\n", &s, &error)) << error;
    ASSERT_EQ(s.vessels.size(), 1u);
    // Vessel lines lose their indent and the carriage return, unlike the lines of other blocks,
    // which keep their indent.
    EXPECT_EQ(s.vessels[0].lines[0].text, "X 1");
}

// A file with one vessel A of class b with the given line.
std::string vessel(const std::string &line) { return "BEGIN_SHIPS\nA:b\n  " + line + "\nEND\nEND_SHIPS\n"; }

TEST(ScenarioFile, RefusesMalformedFilesNamingTheLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string ships = "BEGIN_SHIPS\nA:b\nEND\nEND_SHIPS\n";
    const std::vector<Case> cases = {
        {"BEGIN_DESC\nno end\n", "line 1: BEGIN_DESC has no END_DESC"},
        {"BEGIN_SHIPS\nA:b\n  X 1\n", "line 2: vessel \"A\" has no END"},
        {"BEGIN_SHIPS\nA:b\nEND_SHIPS\n", "line 2: vessel \"A\" has no END"},
        {"BEGIN_SHIPS\nA:b\nEND\n", "line 1: BEGIN_SHIPS has no END_SHIPS"},
        {"BEGIN_SHIPS\nA:b\nEND\nno colon\nEND_SHIPS\n", "line 4: expected \"NAME:CLASS\""},
        {"BEGIN_SHIPS\n:b\nEND\nEND_SHIPS\n", "line 2: vessel without a name or a class"},
        {"BEGIN_SHIPS\nA:\nEND\nEND_SHIPS\n", "line 2: vessel without a name or a class"},
        {"BEGIN_SHIPS\nA:b\nEND\nA:c\nEND\nEND_SHIPS\n", "line 4: second vessel named \"A\""},
        {"BEGIN_SHIPS\n" + std::string(256, 'n') + ":b\nEND\nEND_SHIPS\n", "line 2: vessel or class name"},
        {"BEGIN_ENVIRONMENT\n  Date MJD 51544888888888888888888888888.5\nEND_ENVIRONMENT\n", "line 2: date out of range"},
        {"BEGIN_ENVIRONMENT\n  Date MJD 1\n  Date MJD 2\nEND_ENVIRONMENT\n", "line 3: second date"},
        {"BEGIN_FOCUS\n  Ship\nEND_FOCUS\n", "line 2: expected \"Ship NAME\""},
        {"BEGIN_FOCUS\n  Target A\nEND_FOCUS\n", "line 2: expected \"Ship NAME\""},
        {"BEGIN_INPUT\n1 main 1\n", "line 1: BEGIN_INPUT has no END_INPUT"},
        {"\nstray text\n" + ships, "line 2: text outside any block"},
        {"BEGIN_\nEND_\n", "line 1: text outside any block"},
        {ships + ships, "line 5: second BEGIN_SHIPS block"},
        {"BEGIN_DESC\n" + std::string(4096, 'x') + "\nEND_DESC\n", "line 2: line longer than 4095"},
        {"BEGIN_DESC\na\0b\nEND_DESC\n"s, "line 2: NUL character"},
        // Nothing but finite numbers in their range reaches a vessel.
        {vessel("RPOS nan 0 0"), "line 3: RPOS needs three finite numbers"},
        {vessel("RPOS 1e16 0 0"), "line 3: RPOS needs three finite numbers"},
        {vessel("RPOS 1 2"), "line 3: RPOS needs three finite numbers"},
        {vessel("RVEL 1e999 0 0"), "line 3: RVEL needs three finite numbers"},
        {vessel("AROT inf 0 0"), "line 3: AROT needs three finite angles"},
        {vessel("VROT 0 -nan 0"), "line 3: VROT needs three finite rates"},
        {vessel("POS nan nan"), "line 3: POS needs a longitude and a latitude"},
        {vessel("POS 10 95"), "line 3: POS needs a longitude and a latitude"},
        {vessel("HEADING 1e300"), "line 3: HEADING needs one angle"},
        {vessel("RCSMODE 1.5"), "line 3: RCSMODE needs a mode"},
        {vessel("ELEMENTS 6.7e6 0.001 51 0 0 0"), "line 3: ELEMENTS needs seven finite numbers"},
        {vessel("ELEMENTS 6.7e6 -0.1 51 0 0 0 51544"), "line 3: ELEMENTS needs seven finite numbers"},
        // A file with no vessels is no scenario: empty, or cut before its SHIPS block.
        {"", "line 1: no BEGIN_SHIPS block"},
        {"BEGIN_FOCUS\n  Ship A\nEND_FOCUS\n", "line 4: no BEGIN_SHIPS block"},
        // What cannot be seen in a message is shown.
        {"\x01" "BEGIN_SHIPS\nEND_SHIPS\n", "line 1: text outside any block: \"\\x01BEGIN_SHIPS\""},
    };
    for (const Case &c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, &s, &error)) << c.error;
        // rfind from position 0 tests for a prefix, so the parser may add detail after the
        // expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
    // Limits are inclusive.
    Scenario s;
    std::string error;
    // The same Scenario goes through three parses. The first two files both hold a vessel A, so a
    // parse must not take what the last one left for a duplicate.
    EXPECT_TRUE(parseScenario("BEGIN_DESC\n" + std::string(4095, 'x') + "\nEND_DESC\n" + ships, &s, &error)) << error;
    // The text brings its own line breaks, so vessel() wraps three lines here. Each value has a
    // refused neighbour among the cases above: 1e15 against 1e16, latitude 90 against 95.
    EXPECT_TRUE(parseScenario(vessel("RPOS 1e15 -1e15 0\n  POS -360 90\n  PRPLEVEL 0:0 9999:1"), &s, &error)) << error;
    EXPECT_TRUE(parseScenario("BEGIN_SHIPS\n" + std::string(255, 'n') + ":b\nEND\nEND_SHIPS\n", &s, &error))
        << error;
}

// Blocks ahead of the environment, blank lines, comments and blocks after the vessels are written back where
// they stood; the input block goes with the blank lines before it.
TEST(ScenarioFile, WritesTopLevelBlocksAndLinesWhereTheyStood) {
    // The date has ten decimals because the formatter writes it so; with fewer the comparison
    // below would fail although nothing was lost.
    const std::string kept =
        "BEGIN_HYPERDESC\n<h1>A</h1>\nEND_HYPERDESC\n"
        "BEGIN_URLDESC\n  Html\\a.htm\nEND_URLDESC\n\n\n"
        "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD 51544.5000000000\n  Context X\nEND_ENVIRONMENT\n"
        "; between\n"
        "BEGIN_FOCUS\n  Ship A\nEND_FOCUS\n\n"
        "BEGIN_ExtMFD\n  MFD Orbit\nEND\n\n"
        "BEGIN_SHIPS\nA:b\n  X 1\nEND\nEND_SHIPS\n\n"
        "BEGIN_ExtMFD\n  MFD Surface\nEND\n";
    const std::string input = "\nBEGIN_INPUT\n  1 main 1\nEND_INPUT\n";
    // All three must come out as the first. The input block is dropped together with one blank
    // line before it in the second text and two in the third.
    for (const std::string &text : {kept, kept + input, kept + "\n" + input}) {
        Scenario s;
        std::string error;
        ASSERT_TRUE(parseScenario(text, &s, &error)) << error;
        // The vessels' text is handed over apart from the scenario, so a caller can write other
        // vessel states into the same surroundings.
        EXPECT_EQ(formatScenario(s, formatVessels(s.vessels)), kept);
    }
    // A file without environment or focus gets them ahead of the vessels.
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario("BEGIN_DESC\nd\nEND_DESC\nBEGIN_SHIPS\nEND_SHIPS\n", &s, &error)) << error;
    // Set after the parse, so the scenario has a date and a focus but no place in the file for
    // either.
    s.mjd = 51544.5;
    s.focus = "A";
    EXPECT_EQ(formatScenario(s, ""), "BEGIN_DESC\nd\nEND_DESC\nBEGIN_ENVIRONMENT\n  Date MJD 51544.5000000000\n"
                                     "END_ENVIRONMENT\n\nBEGIN_FOCUS\n  Ship A\nEND_FOCUS\n\nBEGIN_SHIPS\nEND_SHIPS\n");
}

// Dates and level lines that the real host reads though this one does not understand them: the file loads,
// the line is kept as it stood and what was not understood is said.
TEST(ScenarioFile, KeepsDatesAndLevelsItDoesNotUnderstandAsRead) {
    const std::string ships = "BEGIN_SHIPS\nA:b\nEND\nEND_SHIPS\n";
    // None of these has a readable number after MJD. A number that reads but is out of range is a
    // different matter: it makes the file refused, as tested above.
    for (const std::string date : {"Date MJD ;", "Date MJD soon", "Date JD 2451545", "Date MJD"}) {
        Scenario s;
        std::string error;
        ASSERT_TRUE(parseScenario("BEGIN_ENVIRONMENT\n  " + date + "\nEND_ENVIRONMENT\n" + ships, &s, &error)) << error;
        // Tests that the optional is empty, not that the date is zero.
        EXPECT_FALSE(s.mjd) << date;
        // The date line stays among the environment lines, whereas an understood one is taken out
        // into mjd.
        EXPECT_EQ(s.environment, std::vector<std::string>{"  " + date});
        ASSERT_EQ(s.notUnderstood.size(), 1u) << date;
        EXPECT_EQ(s.notUnderstood[0].rfind("line 2: date \"" + date + "\"", 0), 0u) << s.notUnderstood[0];
    }
    struct Case {
        std::string line, why;
    };
    // One bad entry gives up the whole line: "THLEVEL 0:1 x" has a good first entry, yet no level
    // is taken from it. The refused levels are negative, above 1 or not a number.
    const Case levels[] = {
        {"THLEVEL 4:-0.101470", "THLEVEL entry \"4:-0.101470\""},
        {"PRPLEVEL 0:nan", "PRPLEVEL entry \"0:nan\""},
        {"PRPLEVEL 0:1.5", "PRPLEVEL entry \"0:1.5\""},
        {"THLEVEL 0:1 x", "THLEVEL entry \"x\""},
        {"THLEVEL 0:1 0:0.5", "THLEVEL names index 0 twice"},
    };
    for (const Case &c : levels) {
        Scenario s;
        std::string error;
        ASSERT_TRUE(parseScenario(vessel(c.line), &s, &error)) << error;
        hostsim::files::VesselLine line;
        ASSERT_TRUE(hostsim::files::readVesselLine(c.line, &line, &error)) << error;
        // Other, not the key the line begins with, so that code which goes by the key does not
        // take it for a line of levels.
        EXPECT_EQ(line.key, hostsim::files::VesselKey::Other) << c.line;
        EXPECT_TRUE(line.levels.empty()) << c.line;
        EXPECT_EQ(line.notUnderstood.rfind(c.why, 0), 0u) << line.notUnderstood;
    }
}

TEST(ScenarioFile, EveryTruncationEndsCleanly) {
    const std::string text = kScenario;
    // Runs from the empty text to the whole one. A cut may still leave a readable file, for
    // instance right after END_SHIPS, so success is allowed and a failure must name a line.
    for (size_t n = 0; n <= text.size(); ++n) {
        Scenario s;
        std::string error;
        if (!parseScenario(text.substr(0, n), &s, &error)) {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << n << error;
        }
    }
}

// Line numbers and inputs are left out, because writing drops the input block and can move lines.
// The ASSERTs on sizes guard the indexing after them; a failed one leaves this helper but not the
// test that called it.
void expectSameScenario(const Scenario &a, const Scenario &b) {
    EXPECT_EQ(a.mjd, b.mjd);
    EXPECT_EQ(a.environment, b.environment);
    EXPECT_EQ(a.focus, b.focus);
    ASSERT_EQ(a.vessels.size(), b.vessels.size());
    for (size_t i = 0; i < a.vessels.size(); ++i) {
        EXPECT_EQ(a.vessels[i].name, b.vessels[i].name);
        EXPECT_EQ(a.vessels[i].className, b.vessels[i].className);
        // Tells a vessel written as "ISS" from one written as "ISS:ISS", which have the same name
        // and class.
        EXPECT_EQ(a.vessels[i].classFromName, b.vessels[i].classFromName);
        ASSERT_EQ(a.vessels[i].lines.size(), b.vessels[i].lines.size());
        for (size_t k = 0; k < a.vessels[i].lines.size(); ++k)
            EXPECT_EQ(a.vessels[i].lines[k].text, b.vessels[i].lines[k].text);
    }
    ASSERT_EQ(a.otherBlocks.size(), b.otherBlocks.size());
    for (size_t i = 0; i < a.otherBlocks.size(); ++i) {
        EXPECT_EQ(a.otherBlocks[i].name, b.otherBlocks[i].name);
        EXPECT_EQ(a.otherBlocks[i].args, b.otherBlocks[i].args);
        EXPECT_EQ(a.otherBlocks[i].lines, b.otherBlocks[i].lines);
    }
}

TEST(ScenarioFile, RoundTripKeepsEverythingButInputs) {
    Scenario first, second;
    std::string error;
    ASSERT_TRUE(parseScenario(kScenario, &first, &error)) << error;
    // A third of a day has no finite decimal form, so the written date 51544.8333333333 is off by
    // about 3e-11, well within the 1e-9 allowed below.
    first.mjd = 51544.5 + 1.0 / 3.0;
    const std::string text = formatScenario(first, formatVessels(first.vessels));
    ASSERT_TRUE(parseScenario(text, &second, &error)) << error << "\n" << text;
    EXPECT_NEAR(*second.mjd, *first.mjd, 1e-9);
    // The helper compares dates exactly, so the rounding just checked is taken out first.
    second.mjd = first.mjd;
    expectSameScenario(first, second);
    EXPECT_TRUE(second.inputs.empty());
    // Writing what was read back gives the same text, so repeated saves do not drift.
    EXPECT_EQ(formatScenario(second, formatVessels(second.vessels)), text);
    EXPECT_EQ(text.find("BEGIN_DESC"), 0u);
}

// Forms that files written for the real host have: a byte-order mark, a vessel line without a class (the
// class of that name), an external display's block closed by END; all written back as the host reads them.
TEST(ScenarioFile, ReadsTheCommonFormsOfTheFormat) {
    // The byte-order mark is a literal of its own, since the B of BEGIN would otherwise be read as
    // part of the last hex escape.
    const std::string text =
        "\xEF\xBB\xBF" "BEGIN_ExtMFD\n  MFD 1\nEND\n"
        "BEGIN_SHIPS\nISS\n  XPDR 466\nEND\nShuttle : ShuttleA \nEND\nTug:Tug\nEND\nEND_SHIPS\n";
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario(text, &s, &error)) << error;
    ASSERT_EQ(s.vessels.size(), 3u);
    EXPECT_EQ(s.vessels[0].name, "ISS");
    EXPECT_EQ(s.vessels[0].className, "ISS");
    EXPECT_EQ(s.vessels[1].className, "ShuttleA");
    EXPECT_EQ(s.vessels[2].className, "Tug");
    ASSERT_EQ(s.otherBlocks.size(), 1u);
    // The plain END closes the block and is not kept as one of its lines.
    EXPECT_EQ(s.otherBlocks[0].lines, std::vector<std::string>{"  MFD 1"});
    const std::string written = formatScenario(s, formatVessels(s.vessels));
    EXPECT_NE(written.find("BEGIN_ExtMFD\n  MFD 1\nEND\n"), std::string::npos) << written;
    EXPECT_NE(written.find("BEGIN_SHIPS\nISS\n"), std::string::npos) << "written without a class, as read\n" << written;
    // Tug keeps its class because the file gave it, though it equals the name; ISS above had none
    // and gets none.
    EXPECT_NE(written.find("\nTug:Tug\n"), std::string::npos) << written;
    Scenario again;
    ASSERT_TRUE(parseScenario(written, &again, &error)) << error;
    expectSameScenario(s, again);
}

TEST(ScenarioFile, FormatsAnEmptyScenario) {
    Scenario s;
    // A default Scenario has neither date nor focus, so no block is made up for them; the ships
    // block is written even with no vessels.
    EXPECT_EQ(formatScenario(s, ""), "BEGIN_SHIPS\nEND_SHIPS\n");
    // The vessel text lacks its last line break. The formatter adds one, as END_SHIPS must start a
    // line of its own.
    EXPECT_EQ(formatScenario(s, "A:b\nEND"), "BEGIN_SHIPS\nA:b\nEND\nEND_SHIPS\n");
}

}  // namespace
