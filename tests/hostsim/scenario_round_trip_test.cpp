// Scenarios of the kinds users have, loaded, flown and saved: every line the host does not write from its
// own flight state comes back as it stood and in its order, and no vessel changes its body; a vessel the
// host keeps as read (on another body, by orbital elements) comes back whole and is said to be kept once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/scenario_file.h"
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

struct FileCase {
    const char *file;
    std::vector<std::string> keptAsRead;  // vessels the host does not fly
};

class ScenarioRoundTrip : public kestrin_test::HostTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ScenarioRoundTrip, KeepsEveryLineItDoesNotFlyAndEveryBody) {
    std::vector<std::string> kept;
    host().setEventSink([&kept](const hostsim::Event &e) {
        if (e.kind == "kept") kept.push_back(e.text.substr(0, e.text.find(':')));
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
    EXPECT_EQ(after.otherBlocks.size(), before.otherBlocks.size());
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
};

INSTANTIATE_TEST_SUITE_P(Files, ScenarioRoundTrip, ::testing::ValuesIn(fileCases),
                         [](const ::testing::TestParamInfo<FileCase> &info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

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
