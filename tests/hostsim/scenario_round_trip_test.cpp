// Scenarios of the kinds users have, loaded, flown and saved: every line the host does not write from its
// own flight state comes back as it stood and in its order, and no vessel changes its body; a vessel the
// host keeps as read (on another body, by orbital elements) comes back whole and is said to be kept once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "files/scenario_file.h"
#include "files/text.h"
#include "files/vessel_lines.h"
#include "host_fixture.h"

namespace {

using hostsim::files::ScenarioVessel;
using hostsim::files::VesselKey;

std::string readSource(const std::string &name) {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/tests/hostsim/scenarios/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

hostsim::files::Scenario parsed(const std::string &text) {
    hostsim::files::Scenario s;
    std::string error;
    EXPECT_TRUE(hostsim::files::parseScenario(text, &s, &error)) << error << "\n" << text;
    return s;
}

const ScenarioVessel *find(const hostsim::files::Scenario &s, const std::string &name) {
    for (const ScenarioVessel &v : s.vessels)
        if (v.name == name) return &v;
    return nullptr;
}

// The lines the host writes afresh from the vessel's flight state.
bool flightStateLine(const std::string &line) {
    const VesselKey key = hostsim::files::vesselKeyOf(line);
    return key == VesselKey::Status || key == VesselKey::Rpos || key == VesselKey::Rvel || key == VesselKey::Pos ||
           key == VesselKey::Heading || key == VesselKey::Arot || key == VesselKey::Vrot || key == VesselKey::RcsMode;
}

std::string statusOf(const ScenarioVessel &v) {
    for (const auto &line : v.lines)
        if (hostsim::files::vesselKeyOf(line.text) == VesselKey::Status) return line.text;
    return "";
}

// The file's lines outside its vessels and its input block, but for the host's date line (it moves on, and
// follows a date line the host did not understand).
std::vector<std::string> topLevel(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    bool ships = false, input = false, focus = false, afterFocus = false;
    for (std::string line; std::getline(in, line);) {
        const std::string word = line.substr(0, line.find_first_of(" \t"));
        if (word == "BEGIN_INPUT") input = true;
        if (word == "BEGIN_FOCUS") focus = true;
        const bool blankAfterFocus = afterFocus && line.empty();
        afterFocus = word == "END_FOCUS";
        // The focus block is the host's (the focus now), added with a blank line to a file without one.
        if (!ships && !input && !focus && !afterFocus && !blankAfterFocus) {
            const auto v = hostsim::files::splitWords(line);
            const bool dated = v.size() == 3 && v[0] == "Date" && v[1] == "MJD" && hostsim::files::parseNumber(v[2]);
            if (!dated) out.push_back(line);
        }
        if (word == "BEGIN_SHIPS") ships = true;
        if (word == "END_SHIPS") ships = false;
        if (word == "END_INPUT") input = false;
        if (afterFocus) focus = false;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();  // the blank lines before an input block
    return out;
}

struct FileCase {
    const char *file;
    std::vector<std::string> keptAsRead;  // vessels the host does not fly
    int notUnderstood = 0;  // lines kept as read that the host said it did not understand
};

class ScenarioRoundTrip : public kestrin_test::HostTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ScenarioRoundTrip, KeepsEveryLineItDoesNotFlyAndEveryBody) {
    std::vector<std::string> kept;
    int ignored = 0;
    host().setEventSink([&kept, &ignored](const hostsim::Event &e) {
        if (e.kind == "kept") kept.push_back(e.text.substr(0, e.text.find(':')));
        ignored += e.kind == "ignored";
    });
    const std::string text = readSource(GetParam().file);
    const hostsim::files::Scenario before = parsed(text);
    ASSERT_FALSE(before.vessels.empty());
    loadScenario(text);
    host().runUntil(20, 0.1);
    const std::string saved = host().scenarioText();
    const hostsim::files::Scenario after = parsed(saved);
    EXPECT_EQ(kept, GetParam().keptAsRead) << "each kept vessel is reported once, in file order";
    ASSERT_EQ(after.vessels.size(), before.vessels.size()) << saved;
    for (const ScenarioVessel &in : before.vessels) {
        SCOPED_TRACE(in.name);
        const ScenarioVessel *out = find(after, in.name);
        ASSERT_NE(out, nullptr) << saved;
        EXPECT_EQ(out->className, in.className);
        EXPECT_EQ(out->classFromName, in.classFromName) << "a vessel line without a class is saved without";
        EXPECT_EQ(statusOf(*out), statusOf(in)) << "the body and the landed or orbiting state stay";
        std::vector<std::string> expected, got;
        const bool whole = std::find(kept.begin(), kept.end(), in.name) != kept.end();
        for (const auto &line : in.lines)
            if (whole || !flightStateLine(line.text)) expected.push_back(line.raw);
        for (const auto &line : out->lines)
            if (whole || !flightStateLine(line.text)) got.push_back(line.raw);
        EXPECT_EQ(got, expected) << saved;
    }
    EXPECT_EQ(ignored, GetParam().notUnderstood);
    EXPECT_EQ(topLevel(saved), topLevel(text)) << "blocks, blank lines and comments where they stood";
    // What was saved loads again and saves the same.
    startHost();
    loadScenario(saved);
    EXPECT_EQ(host().scenarioText(), saved);
}

const FileCase fileCases[] = {
    {"moon-and-mars.scn", {"Lunar-1", "Base"}},
    {"by-elements.scn", {"Tracker"}},
    {"docked-plain-pair.scn", {}},
    {"without-class.scn", {}},
    {"plain-tanks.scn", {}},
    {"negative-thrust-level.scn", {}, 1},
    {"date-without-number.scn", {}, 1},
    {"block-before-environment.scn", {}},
};

INSTANTIATE_TEST_SUITE_P(Files, ScenarioRoundTrip, ::testing::ValuesIn(fileCases),
                         [](const ::testing::TestParamInfo<FileCase> &info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

class ForeignLines : public kestrin_test::HostTest {};

// Other add-ons' lines in a spacecraft's block that begin like its keys but give them nothing come back once
// each, in their order; a malformed value of its own key does not come back beside its own line.
TEST_F(ForeignLines, InOurVesselsBlockComeBackOnceAndInOrder) {
    const std::string text = readSource("foreign-lines-in-our-vessel.scn");
    loadScenario(text);
    host().runUntil(5, 0.1);
    const std::string saved = host().scenarioText();
    const hostsim::files::Scenario after = parsed(saved);
    const ScenarioVessel *k = find(after, "Kestrin");
    ASSERT_NE(k, nullptr);
    const std::vector<std::string> foreign = {"RGB_COLOUR 255 128 0", "PARTICLES on", "HLX_MODE 2", "GALLERY view3",
                                              "KRAKEN 1", "COMMS_ADDON 12.5", "ANTENNA_ADDON deployed", "MS1NAME Ada"};
    std::vector<std::string> got;
    int clocks = 0, gallSwitches = 0;
    for (const auto &line : k->lines) {
        if (std::find(foreign.begin(), foreign.end(), line.text) != foreign.end()) got.push_back(line.text);
        clocks += line.text.rfind("O2RTIME", 0) == 0;
        gallSwitches += line.text == "GALLSWITCH 1 1.0000";
    }
    EXPECT_EQ(got, foreign) << saved;
    EXPECT_EQ(clocks, 1) << saved;
    EXPECT_EQ(gallSwitches, 1) << saved;
    EXPECT_EQ(topLevel(saved), topLevel(text));
    startHost();
    loadScenario(saved);
    EXPECT_EQ(host().scenarioText(), saved);
}

class SaveBound : public kestrin_test::HostTest {};

// The writer holds the reader's bound: a scenario that loads but whose save grows past what a load takes is
// refused with a message, the previous file left as it was; every save written loads again.
TEST_F(SaveBound, ASaveTheReaderWouldRefuseIsNotWritten) {
    std::string text = "BEGIN_SHIPS\n";
    for (int i = 0; i < 20; ++i) text += "P" + std::to_string(i) + ":ProbeX\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\nEND\n";
    text += "END_SHIPS\n";
    hostsim::HostOptions options;
    options.maxScenarioBytes = text.size() + 100;
    startHost(options);
    writeFile("in.scn", text);
    const std::string in = root() + "/in.scn", out = root() + "/out.scn";
    std::string error;
    ASSERT_TRUE(host().loadScenarioFile(in, &error)) << error;
    ASSERT_GT(host().scenarioText().size(), options.maxScenarioBytes);
    writeFile("out.scn", "previous");
    EXPECT_FALSE(host().saveScenario(out, &error));
    EXPECT_NE(error.find("larger than the " + std::to_string(options.maxScenarioBytes) + " bytes"), std::string::npos)
        << error;
    EXPECT_EQ(readFile("out.scn"), "previous");

    options.maxScenarioBytes = host().scenarioText().size();
    startHost(options);
    ASSERT_TRUE(host().loadScenarioFile(in, &error)) << error;
    ASSERT_TRUE(host().saveScenario(out, &error)) << error;
    startHost(options);
    EXPECT_TRUE(host().loadScenarioFile(out, &error)) << error;
}

class WithoutClass : public kestrin_test::HostTest {};

// A vessel line without a class names a vessel of the class of that name; it is saved as it was read.
TEST_F(WithoutClass, IsOfTheClassOfItsNameAndSavedAsRead) {
    loadScenario(readSource("without-class.scn"));
    const OBJHANDLE outpost = host().vesselByName("Outpost");
    ASSERT_NE(outpost, nullptr);
    EXPECT_STREQ(host().vesselInterface(outpost)->GetClassName(), "Outpost");
    const std::string saved = host().scenarioText();
    EXPECT_NE(saved.find("BEGIN_SHIPS\nOutpost\n"), std::string::npos) << saved;
}

class PlainPair : public kestrin_test::HostTest {};

// Two vessels of classes without docking ports, docked in the file, stay together as they fly.
TEST_F(PlainPair, DockedInTheFileFliesAsOne) {
    loadScenario(readSource("docked-plain-pair.scn"));
    const hostsim::Vessel *station = host().vessel("Station");
    const hostsim::Vessel *ferry = host().vessel("Ferry");
    ASSERT_NE(station, nullptr);
    ASSERT_NE(ferry, nullptr);
    const VECTOR3 offset = tmul(station->rot, ferry->pos - station->pos);
    EXPECT_NEAR(length(offset), 25, 1e-6);
    host().setAngularVel(host().vesselByName("Station"), _V(0, 0.01, 0));
    host().runUntil(600, 0.1);
    EXPECT_GT(std::fabs(station->pos.y), 4e6) << "the pair flew";
    EXPECT_NEAR(length(tmul(station->rot, ferry->pos - station->pos) - offset), 0, 1e-6);
}

}  // namespace
