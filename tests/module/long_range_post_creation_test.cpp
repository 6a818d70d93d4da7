// Post-creation of the long-range spacecraft: empty mass, fixed gauges, device animations from the values
// in place (defaults, a scenario or a stage's hand-over), the wave slots and stock sound in the sound add-on, and a
// silent vessel when the add-on is absent.
#include <vector>

#include "addons/crew/crew_addon.h"
#include "long_range_fixture.h"

namespace {

using core::CrewedDevices;

// Adds nothing to the shared fixture. Each test picks its own start, be it a bare creation, a
// loaded scenario or a restarted host, and then reads back what post-creation left in the host.
class LongRangePostCreation : public kestrin_test::LongRangeTest {};

// The hull's 19000 kg plus the weight of the crew that the crew client holds when post-creation runs.
TEST_F(LongRangePostCreation, EmptyMassIsTheHullPlusTheCrewAboard) {
    // The second case adds 74 and 55 for the two members, giving 19129 kg.
    const struct {
        const char *name;
        const char *config;  // null: no configuration file, so nobody aboard
        double emptyMass;
    } cases[] = {
        {"no crew", nullptr, 19000.0},
        {"commander and pilot", "CMD = TRUE\nPLT = TRUE\n", 19000.0 + 74 + 55},
    };
    for (const auto &c : cases) {
        // A new host for each case, with the crew add-on and the configuration file in place
        // before the vessel is created. Written later, the file would come too late for the mass
        // that post-creation sets.
        startHost();
        hostsim::crew::installCrewAddon(host());
        if (c.config != nullptr) writeFile("KestrinLR.cfg", c.config);
        OBJHANDLE h = createSpacecraft();
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(record(h).emptyMass, c.emptyMass) << c.name;
    }
}

// No frame is stepped, so the values come from creation alone and not from a later update of the
// gauges.
TEST_F(LongRangePostCreation, FixedGaugesAndDevicesShownAtTheirPositions) {
    OBJHANDLE h = createSpacecraft();

    const core::CrewedGauges &g = object(h).gaugeAnimations();
    const struct {
        const char *name;
        UINT anim;
        double state;
    } gauges[] = {
        {"machGauge", g.machGauge, 1.0},
        {"fixedGauge5", g.fixedGauge5, 0.0},
        {"fixedGauge3", g.fixedGauge3, 0.8},
        {"dynPressureGauge1", g.dynPressureGauge1, 1.0},
        {"fixedGauge6", g.fixedGauge6, 1.0},
        {"fixedGauge4", g.fixedGauge4, 0.33},
        {"dynPressureGauge2", g.dynPressureGauge2, 1.0},
        {"fuelGauge", g.fuelGauge, 0.0},
    };
    // Exact equality holds even for 0.8 and 0.33, because each is set as a constant and read back
    // without arithmetic.
    for (const auto &c : gauges) EXPECT_EQ(host().animationState(h, c.anim), c.state) << c.name;

    // Walks the whole device table through member pointers, so a device added to the table is
    // covered without a change here. The expected value is the device's own position, which keeps
    // the test independent of the defaults.
    const core::CrewedDevices &d = object(h).deviceStates();
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i) {
        const core::SwitchAnimation &device = d.*core::crewedDeviceTable[i].device;
        EXPECT_EQ(host().animationState(h, device.animation), device.position) << "device " << i;
    }
}

TEST_F(LongRangePostCreation, StageHandoverShowsAntennaAndWingsDeployedRightAfterCreation) {
    // The scenario and the stage's file must both exist before the creation, which is when the
    // hand-over is read.
    loadScenario(kestrin_test::stageScenario());
    writeFile("KestrinLRjett.cfg", "SOLAR_PANEL_STATUS = TRUE\n");
    OBJHANDLE h = createSpacecraft();
    ASSERT_NE(h, nullptr);

    const core::CrewedDevices &d = object(h).deviceStates();
    for (std::size_t i = 0; i < core::deployableDevices.size(); ++i)
        EXPECT_EQ(host().animationState(h, (d.*core::deployableDevices[i]).animation), 1.0) << "device " << i;

    // A mesh index; the third argument of groupTransform picks the group within that mesh.
    const UINT serviceModule = 7;
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 81).angleAbout(_V(1, 0, 0)) * DEG, -90.0, 1e-4) << "antenna";
    // The wings turn about the same axis in opposite directions, hence -90 here and 90 for the
    // right one. DEG converts the angle from radians.
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 5).angleAbout(_V(0, 1, 0)) * DEG, -90.0, 1e-4) << "left wing";
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 6).angleAbout(_V(0, 1, 0)) * DEG, 90.0, 1e-4) << "right wing";
    // The right wing's travel also turned the cockpit item at its start and its end.
    EXPECT_NEAR(host().groupTransform(h, 6, 28).angleAbout(_V(1, 0, 0)) * DEG, 60.0, 1e-4);
    // A shift along y rather than a rotation, on another group of the same cockpit mesh. No frame
    // has run, so both effects must come from post-creation itself.
    EXPECT_NEAR(host().groupTransform(h, 6, 87).shift.y, -0.015, 1e-9);
}

// Devices read from a scenario are shown where they stand, and a moving one goes on from there.
TEST_F(LongRangePostCreation, ScenarioDevicesShownAtTheirLoadedPositionsAndMovingOn) {
    // Each device line holds a status and a position. The left wing is at rest open (1 at 1.0),
    // the docking light is halfway and moving toward open (3 at 0.5), and the right wing is not
    // listed.
    loadScenario(
        "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship K1\nEND_FOCUS\nBEGIN_SHIPS\n"
        "K1:kestrinLR\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n"
        "  SR_spa1 1 1.0000\n  dockinglight 3 0.5000\nEND\nEND_SHIPS\n");
    OBJHANDLE h = host().vesselByName("K1");
    ASSERT_NE(h, nullptr);

    const UINT serviceModule = 7;
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 5).angleAbout(_V(0, 1, 0)) * DEG, -90.0, 1e-4) << "left wing";
    // The unlisted wing must stay folded: loading one wing does not carry the other along.
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 6).angleAbout(_V(0, 1, 0)) * DEG, 0.0, 1e-9) << "right wing";

    // A reference into the live vessel, not a copy, so the status read after the loop is the
    // current one.
    const core::SwitchAnimation &sw = object(h).deviceStates().dockingLightSwitch;
    const LightEmitter &spot = *record(h).lights[0];
    EXPECT_EQ(host().animationState(h, sw.animation), 0.5);
    // Speed 4: 0.9, then 1.0 at the end, then open with the spot light on in the following step.
    const double positions[] = {0.9, 1.0, 1.0};
    // From 0.5 the first step adds 4 x 0.1 and gives 0.9. The second would give 1.3 and is held at
    // 1.0. The third no longer moves anything but completes the change to open, which is why the
    // light comes on only at i == 2.
    for (int i = 0; i < 3; ++i) {
        host().step(0.1);
        EXPECT_NEAR(host().animationState(h, sw.animation), positions[i], 1e-9) << "step " << i;
        EXPECT_EQ(spot.IsActive(), i == 2) << "step " << i;
    }
    EXPECT_EQ(sw.status, core::SWITCH_OPEN);
}

TEST_F(LongRangePostCreation, WaveSlotsAndStockSoundInTheSoundAddon) {
    OBJHANDLE h = createSpacecraft();
    const hostsim::sound::VesselSounds *s = host().sounds(h);
    // Stops the test here, since everything below reads through this pointer.
    ASSERT_NE(s, nullptr);

    std::vector<int> loadOrder;
    // The log mixes several kinds of event; only the loads are kept, in the order in which they
    // happened.
    for (const hostsim::sound::SoundEvent &e : s->events) {
        if (e.kind != "load") continue;
        loadOrder.push_back(e.slot);
        EXPECT_EQ(e.a, 1) << "slot " << e.slot << " loaded with mode 1";
    }
    // The two loops both contain 27, so that slot is loaded twice: 11 + 16 + 16 makes 43 loads for
    // 42 different slots. The samples below expect alarm4.wav in it at the end.
    std::vector<int> expectedOrder = {1, 2, 7, 8, 9, 10, 5, 6, 11, 3, 4};
    for (int slot = 12; slot <= 27; ++slot) expectedOrder.push_back(slot);
    for (int slot = 27; slot <= 42; ++slot) expectedOrder.push_back(slot);
    EXPECT_EQ(loadOrder, expectedOrder);

    const struct {
        int slot;
        const char *file;
    } samples[] = {
        {1, "Sound\\kestrin\\error1.wav"},
        {3, "Sound\\kestrin\\Resupply line extend.wav"},
        {4, "Sound\\kestrin\\Resupply line attach.wav"},
        {11, "Sound\\kestrin\\switch-10.wav"},
        {15, "Sound\\kestrin\\Resupply line extend.wav"},
        {16, "Sound\\kestrin\\backcourse_marker.wav"},
        {27, "Sound\\kestrin\\alarm4.wav"},
        {28, "Sound\\kestrin\\implo3.wav"},
        {42, "Sound\\kestrin\\power_external.wav"},
    };
    ASSERT_EQ(s->slots.size(), 42u);
    for (const auto &c : samples) {
        // Checked first because at() throws for a missing key, which would hide the slot number.
        ASSERT_EQ(s->slots.count(c.slot), 1u) << "slot " << c.slot;
        EXPECT_EQ(s->slots.at(c.slot), c.file) << "slot " << c.slot;
    }
    // Guards the upper end: a slot loaded past 42 fails here with its number.
    for (int slot = 43; slot <= 60; ++slot) EXPECT_EQ(s->slots.count(slot), 0u) << "slot " << slot;

    ASSERT_EQ(s->stock.size(), 1u);
    EXPECT_EQ(s->stock.at(14), "Sound\\kestrin\\ariacondizionata.wav");
    EXPECT_EQ(s->events.back().kind, "replace") << "the stock sound is replaced after the slots are loaded";
}

// A host run without the sound add-on: the vessel is created all the same and stays silent.
TEST_F(LongRangePostCreation, WithoutTheSoundAddonTheVesselIsSilentAndTheFailureIsLoggedOnce) {
    // Starts the host again with the option off, since the add-on can only be left out at the
    // start.
    hostsim::HostOptions silent;
    silent.soundAddon = false;
    startHost(silent);
    OBJHANDLE h = createSpacecraft();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(host().sounds(h), nullptr) << "the add-on never saw the vessel";
    EXPECT_DOUBLE_EQ(host().vessel(h)->emptyMass, 19000.0) << "post-creation ran to its end";
    // Several frames give the vessel the chance to try the connection again, so the single log
    // entry checked below means something.
    for (int i = 0; i < 5; ++i) host().step(0.1);

    const std::string log = readFile("OrbiterSound_Log.txt");
    const std::string error = "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5";
    const size_t first = log.find(error);
    EXPECT_NE(first, std::string::npos) << log;
    // Searches from just behind the first hit. If there was none, npos + 1 wraps to 0 and the
    // whole log is searched again, again without a hit, so only the expectation above fails.
    EXPECT_EQ(log.find(error, first + 1), std::string::npos) << "one entry per connection";
}

}  // namespace
