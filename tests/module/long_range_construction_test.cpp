// Construction of the long-range spacecraft: take-over of a ZUK7 stage's hand-over file, defaults, the
// build configuration file, cockpit surfaces and lights.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/common/handover_file.h"
#include "clients/cockpit_feedback.h"
#include "device_checks.h"
#include "long_range_fixture.h"

namespace {

using core::SWITCH_CLOSED;
using core::SWITCH_OPEN;

// Builds the long-range spacecraft in a simulated host and checks what its constructor leaves
// behind, in most tests before a single frame has run. The input of a test is what it puts in
// place first: a scenario with or without a stage, a hand-over file, a build configuration file,
// or a mesh or texture marked missing. The spacecraft is then created, and its module state,
// devices, lights and sounds are compared with the expected figures. Since construction reads
// those inputs, anything arranged after createSpacecraft comes too late.
const char *fullHandover =
    "O2TIME-ZUK7 = 1234.5\n"
    "STONOFF = 1\n"
    "STAT = 0.25\n"
    "SOLAR_PANEL_STATUS = TRUE\n"
    "BATTERYCHARGE = 87.5\n";

// Carries the tests that need no table; the table-driven ones have fixtures of their own because
// they also take a parameter.
class LongRangeConstruction : public kestrin_test::LongRangeTest {};

// One hand-over and the state expected right after creation. A base of -78, a battery of 100, an
// array angle of 0 and closed devices are what the spacecraft has when nothing is taken over.
struct HandoverCase {
    const char *name;
    bool stage;
    const char *file;  // hand-over file content, null: no file
    double base;
    double battery;
    double arrayAngle;
    int sunTrackOn;
    int deployedStatus;  // sun-track switch, antenna and panels
    bool reported = false;  // a value out of its bounds: error sound and master-alarm lamp after creation
};

// Each item is judged alone: with the clock at 2e9 and the charge at 1e9, both refused, an angle
// of 0.5 from the same file is still taken. Text that gives no usable value, such as nan or on,
// leaves the default silently, while a number out of bounds leaves the default and is reported.
// The last row shows that the bounds themselves are accepted: -1e9 for the clock, 0 for the charge
// and 1 for the angle.
const HandoverCase handoverCases[] = {
    {"NoStage", false, nullptr, -78, 100, 0, 0, SWITCH_CLOSED},
    {"NoStageStaleFileIgnored", false, fullHandover, -78, 100, 0, 0, SWITCH_CLOSED},
    {"StageFullFile", true, fullHandover, 1234.5, 87.5, 0.25, 1, SWITCH_OPEN},
    {"StageNoFileKeepsFullBattery", true, nullptr, -78, 100, 0, 0, SWITCH_CLOSED},
    {"StagePartialFile", true, "STONOFF = 0\nSOLAR_PANEL_STATUS = FALSE\n", -78, 100, 0, 0, SWITCH_CLOSED},
    {"StageFileWithoutValuesKeepsEverything", true,
     "O2TIME-ZUK7 = nan\nBATTERYCHARGE = inf\nSTAT = 0x1\nSTONOFF = on\nSOLAR_PANEL_STATUS = 1\n", -78, 100, 0, 0,
     SWITCH_CLOSED},
    {"StageValuesOutOfBoundsTakenAsMissing", true,
     "O2TIME-ZUK7 = 1e308\nBATTERYCHARGE = -1\nSTAT = 1.5\nSTONOFF = -1\n", -78, 100, 0, 0, SWITCH_CLOSED, true},
    {"StageClockAndChargeBeyondTheirBounds", true, "O2TIME-ZUK7 = 2e9\nBATTERYCHARGE = 1e9\nSTAT = 0.5\n", -78, 100,
     0.5, 0, SWITCH_CLOSED, true},
    {"StageValuesAtTheirBounds", true,
     "O2TIME-ZUK7 = -1e9\nBATTERYCHARGE = 0\nSTAT = 1\nSTONOFF = 1\nSOLAR_PANEL_STATUS = TRUE\n", -1e9, 0, 1, 1,
     SWITCH_OPEN},
};

// GoogleTest picks this up by its name and signature to show a case in messages; without it, the
// parameter would be printed as raw bytes.
void PrintTo(const HandoverCase &c, std::ostream *os) { *os << c.name; }

class HandoverTest : public kestrin_test::LongRangeTest, public ::testing::WithParamInterface<HandoverCase> {};

TEST_P(HandoverTest, ConstructorTakesOverTheStageValues) {
    const HandoverCase &c = GetParam();
    // The stage has to be in the host before the spacecraft is created, because the constructor
    // looks for it. The file is written whether or not there is a stage, which is how the
    // stale-file row gets a file that must be ignored.
    if (c.stage) loadScenario(kestrin_test::stageScenario());
    if (c.file != nullptr) writeFile("KestrinLRjett.cfg", c.file);
    OBJHANDLE h = createSpacecraft();
    ASSERT_NE(h, nullptr);

    const core::CrewedVessel &k = object(h);
    const core::CrewedModuleState &m = k.moduleState();
    EXPECT_EQ(m.stageVessel != nullptr, c.stage);
    EXPECT_DOUBLE_EQ(k.missionClock().missionElapsedBase, c.base);
    EXPECT_DOUBLE_EQ(k.missionTime(), c.base) << "the clock reads its base before the first step";
    EXPECT_DOUBLE_EQ(m.batteryCharge, c.battery);
    EXPECT_DOUBLE_EQ(m.solarArrayAngle, c.arrayAngle);
    EXPECT_EQ(m.sunTrackOn, c.sunTrackOn);

    // Taken-over devices stand at their end position at once, 1 for open and 0 for closed; no
    // frame runs here that could move them.
    const double position = c.deployedStatus == SWITCH_OPEN ? 1.0 : 0.0;
    const core::CrewedDevices &d = k.deviceStates();
    // The first and last panel of each row stand for the panels between them.
    for (const core::SwitchAnimation *device : {&d.sunTrackSwitch, &d.antenna, &d.solarPanelA1, &d.solarPanelA6,
                                                 &d.solarPanelB1, &d.solarPanelB6}) {
        EXPECT_EQ(device->status, c.deployedStatus);
        EXPECT_EQ(device->position, position);
    }
    EXPECT_EQ(d.earthTrackSwitch.status, SWITCH_CLOSED) << "the hand-over sets only its own devices";

    // Mark 0 takes in the sounds played during construction. The report comes once per hand-over,
    // not once per value: the row with four values out of bounds still expects a single error
    // sound.
    const std::vector<int> played = kestrin_test::slotsPlayedSince(host(), h, 0);
    EXPECT_EQ(std::count(played.begin(), played.end(), clients::SOUND_ERROR), c.reported ? 1 : 0);
    // The lamp has only been told to come on. It is still opening, not open, because no frame has
    // moved it yet.
    EXPECT_EQ(d.masterAlarm.status, c.reported ? core::SWITCH_OPENING : SWITCH_CLOSED);
}

// The case name becomes the end of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, HandoverTest, ::testing::ValuesIn(handoverCases),
                         [](const ::testing::TestParamInfo<HandoverCase> &info) { return info.param.name; });

// A clock the stage's file carries beyond any mission no longer runs the crew's oxygen out at once, nor is it
// saved as a number of hundreds of digits: the spacecraft counts from its own start and says so.
TEST_F(LongRangeConstruction, ClockOutOfBoundsInTheStageFileIsNeitherFlownNorSaved) {
    for (const char *clock : {"1e308", "-1e308", "2e9"}) {
        // Every clock value gets a newly started host, so the scenario and the hand-over file have
        // to be set up again inside the loop.
        startHost();
        loadScenario(kestrin_test::stageScenario());
        writeFile("KestrinLRjett.cfg", std::string("O2TIME-ZUK7 = ") + clock + "\nBATTERYCHARGE = 90\n");
        OBJHANDLE h = createSpacecraft();
        host().runUntil(2.0, 0.1);
        ASSERT_NE(host().vessel(h), nullptr) << clock << ": replaced by its hulk";
        // The refused clock leaves the base at -78, and two seconds of frames bring it to -76.
        EXPECT_NEAR(object(h).missionTime(), -76.0, 1e-6) << clock;
        EXPECT_NEAR(object(h).moduleState().batteryCharge, 90.0, 1e-3) << clock << ": the file's other items taken";
        const std::vector<std::string> lines =
            kestrin_test::linesWithKey(kestrin_test::vesselBlock(host().scenarioText(), "K1"), "O2RTIME");
        // Comparing the whole list also checks that the clock is saved exactly once, with four
        // decimals.
        EXPECT_EQ(lines, (std::vector<std::string>{"O2RTIME -76.0000"})) << clock;
    }
}

// What a stage writes through the file's entry table is what the spacecraft takes over.
TEST_F(LongRangeConstruction, TakesOverAStageFileWrittenThroughItsTable) {
    loadScenario(kestrin_test::stageScenario());
    // In order: clock, battery charge, array angle, sun tracking, panels deployed. The clock has
    // more decimals than the file keeps, so 700.123456 comes back as 700.1235 below.
    core::StageHandover written{700.123456, 42.25, 0.5, 1, true};
    ASSERT_TRUE(core::writeHandoverFile("KestrinLRjett.cfg", core::stageHandoverEntries(written)));
    const core::CrewedVessel &k = object(createSpacecraft());
    EXPECT_DOUBLE_EQ(k.missionClock().missionElapsedBase, 700.1235);
    EXPECT_DOUBLE_EQ(k.moduleState().batteryCharge, 42.25);
    EXPECT_DOUBLE_EQ(k.moduleState().solarArrayAngle, 0.5);
    EXPECT_EQ(k.moduleState().sunTrackOn, 1);
    EXPECT_EQ(k.deviceStates().sunTrackSwitch.status, SWITCH_OPEN);
    EXPECT_EQ(k.deviceStates().solarPanelB6.status, SWITCH_OPEN);
}

TEST_F(LongRangeConstruction, NewSpacecraftStartsAtRest) {
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    const core::CrewedVessel &k = object(createSpacecraft());
    const core::CrewedModuleState &m = k.moduleState();

    EXPECT_EQ(k.deviceStates().rcsModeKnob.status, SWITCH_CLOSED);
    // This knob rests in mid-travel: its status is closed while its position is 0.5, unlike the
    // hatch below, which rests at 0.
    EXPECT_EQ(k.deviceStates().rcsModeKnob.position, 0.5);
    EXPECT_EQ(k.deviceStates().dockingHatch.position, 0.0);
    // The seats are filled by the configuration written above; without that file the places would
    // start empty.
    for (int seat = 0; seat < core::crewSeatCount; ++seat) EXPECT_EQ(m.crewAboard[seat], 1) << seat;
    EXPECT_EQ(m.configuration, 0);
    EXPECT_EQ(m.pressureLever, 0.0);
    EXPECT_EQ(m.internalPower, 1);
    EXPECT_EQ(m.internalOxygen, 1);
    EXPECT_EQ(m.nextBatteryUpdate, 0.0);
    EXPECT_EQ(k.reactionControl().thrustScale(), 1.0);
    EXPECT_EQ(k.reactionControl().exhaustLengthScale(), 1.0);
    EXPECT_EQ(k.reactionControl().exhaustWidthScale(), 1.0);
    EXPECT_EQ(k.reactionControl().inverted(), 0);
    EXPECT_EQ(k.fuelTimerValue(), 0.0);
    EXPECT_EQ(std::strlen(k.launcherNameText()), 0u);
    EXPECT_EQ(std::strlen(k.referenceRocketNameText()), 0u);
}

struct ConfigCase {
    const char *name;
    const char *file;  // null: no configuration file
    int powerMode;
    int oxygenMode;
};

// A mode out of range is refused, not clamped: 99 and 2 both leave the mode at 0, where a clamp
// would have given 1 or more. Each key stands alone, so a file naming one mode leaves the other at
// 0.
const ConfigCase configCases[] = {
    {"NoFile", nullptr, 0, 0},
    {"BothModes", "EXTPWRSRC_MODE = 1\nEXTOXYSRC_MODE = 1\n", 1, 1},
    {"KeysMatchedIgnoringCase", "extpwrsrc_mode = 1\n", 1, 0},
    {"ModesOutOfRangeRefused", "EXTPWRSRC_MODE = 99\nEXTOXYSRC_MODE = 2\n", 0, 0},
    {"OtherKeysOnly", "CMD = 1\nPLT = 0\n", 0, 0},
};

void PrintTo(const ConfigCase &c, std::ostream *os) { *os << c.name; }

class ConfigTest : public kestrin_test::LongRangeTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigTest, SourceModesComeFromTheBuildConfiguration) {
    const ConfigCase &c = GetParam();
    if (c.file != nullptr) writeFile("KestrinLR.cfg", c.file);
    const core::CrewedModuleState &m = object(createSpacecraft()).moduleState();
    EXPECT_EQ(m.extPowerSourceMode, c.powerMode);
    EXPECT_EQ(m.extOxygenSourceMode, c.oxygenMode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigTest, ::testing::ValuesIn(configCases),
                         [](const ::testing::TestParamInfo<ConfigCase> &info) { return info.param.name; });

TEST_F(LongRangeConstruction, CockpitSurfacesComeFromTheModuleBitmapsAndTheHull) {
    const core::CrewedModuleState &m = object(createSpacecraft()).moduleState();
    EXPECT_NE(m.clockDigitSurface1, nullptr);
    EXPECT_NE(m.clockDigitSurface2, nullptr);
    EXPECT_NE(m.panelOffSurface, nullptr);
    EXPECT_NE(m.cockpitDisplayTex, nullptr);
    // Two surfaces that merely exist could still be one and the same; the two sets of clock digits
    // need separate ones.
    EXPECT_NE(m.clockDigitSurface1, m.clockDigitSurface2);
}

TEST_F(LongRangeConstruction, MissingHullLeavesTheDisplayTextureAbsent) {
    // The mesh has to be marked before creation, since the constructor loads it. The display
    // texture is taken from the hull and goes missing with it, while the panel surface comes from
    // a bitmap and stays.
    host().markMeshMissing("kestrin/kestrin");
    const core::CrewedModuleState &m = object(createSpacecraft()).moduleState();
    EXPECT_EQ(m.hullMesh, nullptr);
    EXPECT_EQ(m.cockpitDisplayTex, nullptr);
    EXPECT_NE(m.panelOffSurface, nullptr);
}

TEST_F(LongRangeConstruction, MissingHullTextureLeavesTheDisplayTextureAbsent) {
    host().markTextureMissing("kestrin/kestrin");
    const core::CrewedModuleState &m = object(createSpacecraft()).moduleState();
    // Here the mesh itself loads and only its texture is absent, so the two causes of a missing
    // display texture are told apart.
    EXPECT_NE(m.hullMesh, nullptr);
    EXPECT_EQ(m.cockpitDisplayTex, nullptr);
}

TEST_F(LongRangeConstruction, LightsAndBeaconsStartDarkExceptTheEngineGlow) {
    OBJHANDLE h = createSpacecraft();
    const hostsim::Vessel &v = record(h);
    // The lights are told apart by their index alone: 0 is the spot, 1 to 4 are the point lights
    // and 5 is the engine glow. Adding a light ahead of these shifts the checks below, and a wrong
    // count stops the test before an index runs past the end.
    ASSERT_EQ(v.lights.size(), 6u);

    const LightEmitter &spot = *v.lights[0];
    EXPECT_EQ(spot.GetType(), LightEmitter::LT_SPOT);
    EXPECT_FALSE(spot.IsActive());
    EXPECT_DOUBLE_EQ(spot.GetPosition().z, 9.38);

    const double positionZ = 4.861;
    for (int i = 1; i <= 4; ++i) {
        const LightEmitter &light = *v.lights[static_cast<size_t>(i)];
        EXPECT_EQ(light.GetType(), LightEmitter::LT_POINT) << i;
        EXPECT_FALSE(light.IsActive()) << i;
        EXPECT_DOUBLE_EQ(light.GetIntensity(), 0.1) << i;
        EXPECT_DOUBLE_EQ(light.GetPosition().z, positionZ) << i;
    }

    const LightEmitter &glow = *v.lights[5];
    EXPECT_TRUE(glow.IsActive());
    // It is the address that is compared, not the value: the light reads its intensity through
    // this pointer, so the level must stay in place for as long as the light exists.
    EXPECT_EQ(glow.GetIntensityRef(), &object(h).moduleState().engineGlowLevel)
        << "the glow follows the module's engine level";

    // Beacon 0 stands apart, with its own place and size; 1 to 4 are a group that shares one z,
    // colour and duration.
    ASSERT_EQ(v.beacons.size(), 5u);
    EXPECT_DOUBLE_EQ(v.beacons[0]->pos->z, 9.47);
    EXPECT_DOUBLE_EQ(v.beacons[0]->size, 0.3);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(v.beacons[i]->pos->z, 4.681) << i;
        EXPECT_DOUBLE_EQ(v.beacons[i]->col->z, 255) << i;
        EXPECT_DOUBLE_EQ(v.beacons[i]->duration, 0.2) << i;
    }
    for (const BEACONLIGHTSPEC *b : v.beacons) EXPECT_FALSE(b->active);
}

}  // namespace
