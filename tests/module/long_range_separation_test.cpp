// Capsule separation of the long-range spacecraft in the host: the hand-over file, complete and closed when
// the capsule is created; the capsule ahead of the spacecraft whatever its attitude; what the service module
// keeps (mesh 7, the spare port, no crew); the port queries afterwards; and the separated configuration
// saved and loaded again.
#include <cmath>
#include <string>

#include "addons/crew/crew_addon.h"
#include "long_range_cockpit_fixture.h"

namespace {

using core::CrewedDevices;

// The capsule as the host makes it here: a vessel whose constructor reads the hand-over file.
class CapsuleReader : public hostsim::HostVessel {
public:
    CapsuleReader(OBJHANDLE h, int flightModel, std::string *seen) : HostVessel(h, flightModel) {
        char item[] = "O2TIME";
        FILEHANDLE f = oapiOpenFile("KestrinLRjett.cfg", FILE_IN, ROOT);
        if (f == nullptr) return;
        *seen = oapiReadItem_float(f, item, time) ? "O2TIME" : "";
        oapiCloseFile(f, FILE_IN);
    }
    double time = 0;
};

class LongRangeSeparation : public kestrin_test::LongRangeCockpitTest {
protected:
    void SetUp() override {
        LongRangeCockpitTest::SetUp();
        hostsim::crew::installCrewAddon(host());
        writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    }
    // The spacecraft armed for separation with the clock past the gate.
    OBJHANDLE armedSpacecraft(double met = 700.0, const std::vector<std::string> &lines = fullCrewLines()) {
        return armedAt(met, "K1", "kestrinLR", lines);
    }
    void registerCapsuleReader() {
        host().registerVesselClass("kestrinLRcap", [this](OBJHANDLE h, int flightModel) {
            auto capsule = std::make_unique<CapsuleReader>(h, flightModel, &itemSeenAtCreation);
            fileAtCreation = readFile("KestrinLRjett.cfg");
            return capsule;
        });
    }
    std::string fileAtCreation;
    std::string itemSeenAtCreation;
};

TEST_F(LongRangeSeparation, HandOverFileHoldsTheClockAndTheCrewAboard) {
    // The pilot and the fourth specialist transferred earlier.
    std::vector<std::string> lines = fullCrewLines();
    lines.erase(lines.begin() + core::SEAT_MS4);
    lines.erase(lines.begin() + core::SEAT_PILOT);
    lines.insert(lines.end(), {"PIL_ABOARD 0", "MS4_ABOARD 0"});
    armedSpacecraft(1234.56789, lines);
    writeFile("KestrinLRjett.cfg", "STALE = 1\n");
    registerCapsuleReader();

    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    const std::string expected =
        "O2TIME = 1234.5679\n"
        "CMD_ABOARD_CAP = 1\n"
        "PLT_ABOARD_CAP = 0\n"
        "MS1_ABOARD_CAP = 1\n"
        "MS2_ABOARD_CAP = 1\n"
        "MS3_ABOARD_CAP = 1\n"
        "MS4_ABOARD_CAP = 0\n";
    EXPECT_EQ(readFile("KestrinLRjett.cfg"), expected);
    // Complete and closed before the capsule's constructor ran.
    EXPECT_EQ(fileAtCreation, expected);
    EXPECT_EQ(itemSeenAtCreation, "O2TIME");
}

TEST_F(LongRangeSeparation, CapsuleStartsAheadAndDriftsForwardWhateverTheAttitude) {
    OBJHANDLE k = armedSpacecraft();
    // Nose turned about two axes.
    const double a = 0.7, b = -1.1;
    const MATRIX3 rx = _M(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
    const MATRIX3 ry = _M(std::cos(b), 0, std::sin(b), 0, 1, 0, -std::sin(b), 0, std::cos(b));
    const MATRIX3 rot = mul(rx, ry);
    object(k).SetRotationMatrix(rot);
    const VECTOR3 pos = record(k).pos, vel = record(k).vel;

    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    const OBJHANDLE capsule = host().vesselByName("kestrinLRcap");
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(record(capsule).className, "kestrinLRcap");
    const VECTOR3 ahead = mul(rot, _V(0, 0, 6.92)), push = mul(rot, _V(0, 0, 0.2));
    const VECTOR3 dp = record(capsule).pos - pos, dv = record(capsule).vel - vel;
    EXPECT_NEAR(dp.x, ahead.x, 1e-6);
    EXPECT_NEAR(dp.y, ahead.y, 1e-6);
    EXPECT_NEAR(dp.z, ahead.z, 1e-6);
    EXPECT_NEAR(dv.x, push.x, 1e-9);
    EXPECT_NEAR(dv.y, push.y, 1e-9);
    EXPECT_NEAR(dv.z, push.z, 1e-9);
    EXPECT_EQ(host().focus(), capsule);
}

TEST_F(LongRangeSeparation, ServiceModuleKeepsItsMeshAndTheSparePortAndNoCrew) {
    std::vector<std::string> lines = fullCrewLines();
    lines.push_back("MS2 1");  // the second specialist shown outside
    OBJHANDLE k = armedSpacecraft(700.0, lines);
    ASSERT_EQ(object(k).crew().GetCrewCount(), 6);
    ASSERT_EQ(state(k).crewOutside[core::SEAT_MS2], 1);
    const double emptyWithCrew = record(k).emptyMass;

    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    for (UINT mesh = 0; mesh <= 6; ++mesh) EXPECT_FALSE(record(k).meshes[mesh].has_value()) << mesh;
    ASSERT_TRUE(record(k).meshes[7].has_value());
    EXPECT_EQ(record(k).meshes[7]->mesh, state(k).serviceModuleMesh);
    ASSERT_EQ(record(k).docks.size(), 1u);
    EXPECT_EQ(record(k).docks[0].pos.x, 500.0) << "only the spare port is left";
    EXPECT_EQ(object(k).dockingPort(), nullptr);
    EXPECT_EQ(state(k).configuration, 1);
    EXPECT_EQ(state(k).crewMeshSet, 3);

    // The crew went with the capsule.
    EXPECT_EQ(object(k).crew().GetCrewCount(), 0);
    EXPECT_DOUBLE_EQ(record(k).emptyMass, emptyWithCrew - 309);
    for (int seat = 0; seat < core::crewSeatCount; ++seat) {
        EXPECT_EQ(state(k).crewAboard[seat], 0) << seat;
        EXPECT_EQ(state(k).crewOutside[seat], 0) << seat;
        EXPECT_EQ(state(k).crewSuited[seat], 0) << seat;
    }
}

// Without a port nothing is docked: the hatch, the arming cover and the external supplies say so, and the
// host sees no query on a missing port (the fixture fails the test on any misuse).
TEST_F(LongRangeSeparation, WithoutAPortNothingIsDocked) {
    std::vector<std::string> lines = fullCrewLines();
    lines.push_back("EXTOXYSRC_MODE 1");  // external oxygen always at hand
    lines.push_back("DOCKINGHATCH 1 1.0");
    OBJHANDLE k = armedSpacecraft(700.0, lines);
    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    host().setFocus(k);
    host().runUntil(host().simTime() + 1.0, 0.1);
    ASSERT_TRUE(host().loadVC(k, 1));

    std::size_t mark = soundMark(k);
    EXPECT_EQ(host().pressKey(OAPI_KEY_D), 1);
    EXPECT_EQ(playedSince(k, mark), (std::vector<int>{11, 1})) << "docking hatch: nothing docked";
    EXPECT_EQ(host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT}), 1);  // the arm, open since the separation, closes
    settleDevices(k);
    ASSERT_EQ(devices(k).separationArm.status, core::SWITCH_CLOSED);
    EXPECT_EQ(host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT}), 1);
    EXPECT_EQ(devices(k).separationArm.status, core::SWITCH_OPENING) << "arming needs nothing docked";
    mark = soundMark(k);
    EXPECT_TRUE(host().clickArea(k, 1289, PANEL_MOUSE_LBDOWN));
    EXPECT_EQ(playedSince(k, mark), (std::vector<int>{11, 1}));
    EXPECT_EQ(object(k).dockingPanel().lastDockedVessel(), nullptr);
    ASSERT_EQ(devices(k).dockingHatch.status, core::SWITCH_OPEN);
    EXPECT_TRUE(host().clickArea(k, 1290, PANEL_MOUSE_LBDOWN));
    EXPECT_EQ(devices(k).extOxygenSwitch.status, core::SWITCH_OPENING);
    EXPECT_EQ(host().pressKey(OAPI_KEY_2, {OAPI_KEY_LALT}), 1);
    EXPECT_EQ(host().vesselByName("UMmuTkestrinLRcap"), nullptr);
}

// A vessel object the host cannot call back: its creation fails.
class BrokenCapsule : public hostsim::HostVessel {
public:
    BrokenCapsule(OBJHANDLE h, int flightModel) : HostVessel(h, flightModel) { version = 0; }
};

// Without a capsule the separation stops once the file is written: the spacecraft stays whole, with its
// port, its crew and the focus, and the error feedback tells the user.
TEST_F(LongRangeSeparation, FailedCapsuleCreationKeepsTheSpacecraftWhole) {
    failOnMisuse = false;
    host().registerVesselClass("kestrinLRcap",
                               [](OBJHANDLE h, int flightModel) { return std::make_unique<BrokenCapsule>(h, flightModel); });
    OBJHANDLE k = armedSpacecraft();
    host().setFocus(k);
    const std::size_t mark = soundMark(k);

    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    EXPECT_EQ(host().vesselByName("kestrinLRcap"), nullptr);
    EXPECT_NE(readFile("KestrinLRjett.cfg").find("CMD_ABOARD_CAP = 1"), std::string::npos);
    EXPECT_EQ(playedSince(k, mark), std::vector<int>{1});
    EXPECT_EQ(devices(k).masterAlarm.status, core::SWITCH_OPENING);
    for (UINT mesh = 0; mesh <= 7; ++mesh) EXPECT_TRUE(record(k).meshes[mesh].has_value()) << mesh;
    EXPECT_EQ(record(k).docks.size(), 2u);
    EXPECT_NE(object(k).dockingPort(), nullptr);
    EXPECT_EQ(state(k).configuration, 0);
    EXPECT_EQ(host().focus(), k);
    EXPECT_EQ(object(k).crew().GetCrewCount(), 6);
    for (int seat = 0; seat < core::crewSeatCount; ++seat) EXPECT_EQ(state(k).crewAboard[seat], 1) << seat;
}

// The service module left behind has no capsule to separate: the key and the cockpit control refuse with
// the error feedback, and no second capsule takes the focus.
TEST_F(LongRangeSeparation, ServiceModuleRefusesASecondSeparation) {
    OBJHANDLE k = armedSpacecraft();
    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    OBJHANDLE capsule = host().vesselByName("kestrinLRcap");
    ASSERT_NE(capsule, nullptr);
    host().setFocus(k);
    ASSERT_TRUE(host().loadVC(k, 1));
    writeFile("KestrinLRjett.cfg", "KEPT = 1\n");

    std::size_t mark = soundMark(k);
    EXPECT_EQ(host().pressKey(OAPI_KEY_J), 1);
    EXPECT_EQ(playedSince(k, mark), std::vector<int>{1});
    mark = soundMark(k);
    EXPECT_TRUE(host().clickArea(k, 107, PANEL_MOUSE_LBDOWN));
    EXPECT_EQ(playedSince(k, mark), (std::vector<int>{11, 1}));

    EXPECT_EQ(host().focus(), k);
    EXPECT_EQ(readFile("KestrinLRjett.cfg"), "KEPT = 1\n");
    int capsules = 0;
    for (OBJHANDLE v : host().vessels()) capsules += host().vessel(v)->className == "kestrinLRcap" ? 1 : 0;
    EXPECT_EQ(capsules, 1);
}

// The hulk is the whole spacecraft: the service module left behind, flat and out of oxygen, stays as it is,
// and the vessel the user flies keeps the focus. The service module is read from a scenario as a separated
// spacecraft is saved, with no crew to use the oxygen and none left of it.
TEST_F(LongRangeSeparation, ServiceModuleIsNotReplacedByTheHulk) {
    OBJHANDLE k = loadSpacecraft(
        {kestrin_test::missionClockLine(700), "CONFIGURATION 1", "batterycharge 0.5", "OXY_VAR 972", "O2TIME_VAR 700"});
    ASSERT_EQ(state(k).configuration, 1);
    hostsim::Placement ahead;
    ahead.pos = record(k).pos + _V(0, 0, 30);
    ahead.vel = record(k).vel;
    OBJHANDLE flown = host().createVessel("Station", "Station", ahead);
    host().setFocus(flown);
    for (int i = 0; i < 10; ++i) host().step(0.1);
    EXPECT_LT(state(k).batteryCharge, 1.0);
    ASSERT_TRUE(object(k).oxygenSupply().remaining.has_value());
    EXPECT_EQ(*object(k).oxygenSupply().remaining, 0.0);
    EXPECT_EQ(host().vesselByName("KestrinLR"), nullptr);
    EXPECT_NE(host().vessel(k), nullptr);
    EXPECT_EQ(host().focus(), flown);
}

// A spacecraft saved after separation comes back as the service module: no capsule, no port, no crew.
TEST_F(LongRangeSeparation, SeparatedConfigurationSavedAndLoadedAgain) {
    OBJHANDLE k = armedSpacecraft();
    const std::string name = record(k).name;
    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    host().runUntil(host().simTime() + 1.0, 0.1);
    const std::string saved = host().scenarioText();
    ASSERT_NE(saved.find("CONFIGURATION 1"), std::string::npos) << saved;

    startHost();
    registerStation();
    hostsim::crew::installCrewAddon(host());
    loadScenario(saved);
    OBJHANDLE again = host().vesselByName(name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(state(again).configuration, 1);
    for (UINT mesh = 0; mesh <= 6; ++mesh) EXPECT_FALSE(record(again).meshes[mesh].has_value()) << mesh;
    EXPECT_TRUE(record(again).meshes[7].has_value());
    ASSERT_EQ(record(again).docks.size(), 1u);
    EXPECT_EQ(record(again).docks[0].pos.x, 500.0);
    EXPECT_EQ(object(again).dockingPort(), nullptr);
    EXPECT_EQ(object(again).crew().GetCrewCount(), 0);
    for (int seat = 0; seat < core::crewSeatCount; ++seat) EXPECT_EQ(state(again).crewAboard[seat], 0) << seat;
}

}  // namespace
