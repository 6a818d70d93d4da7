// The order of the spacecraft's release from the stack: the hand-over file whole before the spacecraft is
// made; a visitor at the stage's port undocked, the port moved and the visitor docked to the spacecraft; then
// the stack's meshes, its mass, the focus and its configuration. A spacecraft the host does not make, or a
// hand-over file that cannot be written, leaves the stack as it was; a visitor that cannot dock to it is
// reported on the stage's HUD.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using kestrin_test::StageTest;

// Stand-ins for the spacecraft, made in place of its module.
// One that the host gives no vessel for: it goes again in its post-creation.
class SpacecraftGoneAtOnce : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override { SetEmptyMass(10000); }
    void clbkPostCreation() override { oapiDeleteVessel(GetHandle(), nullptr); }
};
// One without a docking port.
class SpacecraftWithoutPort : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override { SetEmptyMass(10000); }
};

template <class Standin>
void standInForTheSpacecraft(hostsim::Host &host) {
    host.registerVesselClass("kestrinLR", [](OBJHANDLE h, int flightModel) {
        return std::make_unique<Standin>(h, flightModel);
    });
}

class StageReleaseOrder : public StageTest {
protected:
    // The stack without its fairings, past 600 s, a visitor at the stage's port.
    OBJHANDLE prepare() {
        OBJHANDLE h = load({"CONFIGURATION 1", "MECO_status 1", "FUELRTIMER 500.0000",
                            kestrin_test::missionClockLine(700.0 - 0.01)});
        host().step(0.01);
        visitor = dockVisitor(h);
        return h;
    }

    // What the stack looks like at one moment of the release.
    struct Look {
        std::string event;
        bool fileWhole = false;
        bool visitorAtStage = false;
        double portZ = 0;
        std::size_t meshes = 0;
        double emptyMass = 0;
        int configuration = -1;
        bool focusOnStage = false;

        bool operator==(const Look &) const = default;
    };
    Look look(OBJHANDLE h, const std::string &event) {
        Look l;
        l.event = event;
        l.fileWhole = readFile("KestrinLRjett.cfg").find("SOLAR_PANEL_STATUS") != std::string::npos;
        l.visitorAtStage = record(visitor).docks.at(1).mate == record(h).id;
        l.portZ = record(h).docks.at(0).pos.z;
        l.meshes = meshesPresent(h).size();
        l.emptyMass = record(h).emptyMass;
        l.configuration = stage(h).state().configuration;
        l.focusOnStage = host().focus() == h;
        return l;
    }
    friend void PrintTo(const Look &l, std::ostream *os) {
        *os << l.event << ": file " << (l.fileWhole ? "whole" : "not whole") << ", visitor "
            << (l.visitorAtStage ? "at the stage" : "gone") << ", port at z " << l.portZ << ", " << l.meshes
            << " meshes, " << l.emptyMass << " kg, configuration " << l.configuration << ", focus "
            << (l.focusOnStage ? "on the stage" : "elsewhere");
    }

    OBJHANDLE visitor = nullptr;
};

// Each step of the release seen as the host reports it: the stack as it stands when the spacecraft has been
// made, when the visitor has left the stage, when it has docked to the spacecraft and when the focus moves.
TEST_F(StageReleaseOrder, StepsInTheirOrder) {
    OBJHANDLE h = prepare();
    std::vector<Look> looks;
    host().setEventSink([&](const hostsim::Event &e) {
        if (e.kind == "created" || e.kind == "undocked" || e.kind == "docked" || e.kind == "focus")
            looks.push_back(look(h, e.kind));
    });
    host().pressKey(OAPI_KEY_J);
    host().setEventSink(nullptr);
    looks.push_back(look(h, "after"));

    const std::vector<Look> expected = {
        {"created", true, true, 20.75, 9, 50020.0, upperstage::STACK_NO_FAIRINGS, true},
        {"undocked", true, false, 20.75, 9, 50020.0, upperstage::STACK_NO_FAIRINGS, true},
        {"docked", true, false, 14.75, 9, 50020.0, upperstage::STACK_NO_FAIRINGS, true},
        {"focus", true, false, 14.75, 1, 11820.0, upperstage::STACK_NO_FAIRINGS, false},
        {"after", true, false, 14.75, 1, 11820.0, upperstage::STACK_RELEASED, false},
    };
    EXPECT_EQ(looks, expected);
    OBJHANDLE lr = host().vesselByName("kestrinLR");
    ASSERT_NE(lr, nullptr);
    EXPECT_EQ(record(lr).docks.at(0).mate, record(visitor).id);
}

// The hand-over file is written, but nothing of the stack changes when the host makes no spacecraft: the
// visitor stays docked at the stage's port, which stays where it was, with the meshes, the mass, the focus
// and the configuration; no report.
TEST_F(StageReleaseOrder, NoSpacecraftMadeLeavesTheStackAsItWas) {
    standInForTheSpacecraft<SpacecraftGoneAtOnce>(host());
    OBJHANDLE h = prepare();
    const Look before = look(h, "");
    host().pressKey(OAPI_KEY_J);
    EXPECT_EQ(host().vesselByName("kestrinLR"), nullptr);
    Look after = look(h, "");
    EXPECT_TRUE(after.fileWhole);
    after.fileWhole = before.fileWhole;
    EXPECT_EQ(after, before);
    EXPECT_EQ(stage(h).hudMessage().timeLeft(), 0.0);
}

// A hand-over file that cannot be written stops the release before anything of the stack changes: no
// spacecraft, the visitor still at the stage's port, the meshes, mass, focus and configuration as they were,
// and the error feedback.
TEST_F(StageReleaseOrder, UnwritableHandOverFileKeepsTheSpacecraftAboard) {
    OBJHANDLE h = prepare();
    // A folder in the file's place, not empty so it cannot be removed.
    std::filesystem::create_directory(root() + "/KestrinLRjett.cfg");
    writeFile("KestrinLRjett.cfg\\keep", "");
    const Look before = look(h, "");
    const std::size_t mark = soundMark(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    EXPECT_EQ(host().vesselByName("kestrinLR"), nullptr);
    EXPECT_EQ(look(h, ""), before);
    const std::vector<int> played = playedSince(h, mark);
    EXPECT_NE(std::find(played.begin(), played.end(), clients::SOUND_ERROR), played.end());
}

// The visitor left the stage but found no port on the spacecraft: the release goes on, and the stage's HUD
// says so when the user looks at the stage again.
TEST_F(StageReleaseOrder, VisitorThatCannotDockIsReportedOnTheHud) {
    standInForTheSpacecraft<SpacecraftWithoutPort>(host());
    OBJHANDLE h = prepare();
    host().pressKey(OAPI_KEY_J);
    OBJHANDLE lr = host().vesselByName("kestrinLR");
    ASSERT_NE(lr, nullptr);
    EXPECT_EQ(host().focus(), lr);
    EXPECT_EQ(stage(h).state().configuration, upperstage::STACK_RELEASED);
    EXPECT_EQ(record(h).docks.at(0).mate, 0u);
    EXPECT_EQ(record(visitor).docks.at(1).mate, 0u) << "free";
    host().setFocus(h);
    EXPECT_EQ(drawnHudMessage(), "Visitor NOT DOCKED TO THE SPACECRAFT");
}

}  // namespace
