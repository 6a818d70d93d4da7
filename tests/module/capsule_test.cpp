// The capsules in the host, each case run for both builds: the hand-over read (with a missing file and
// missing items), the make-up, separation from the spacecraft with the crew and the clock carried over,
// the scenario round trip with each build's order, the keys and the drogue button, the docking hatch, the
// second alarm lamp, the redraw answers, the clock's digit strips, the oxygen, the burned shield, and where
// each build's frame moves the devices and the needles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "capsule_fixture.h"
#include "cockpit_checks.h"

namespace {

using core::ReentryDevices;
using kestrin_test::CapsuleBuildCase;
using kestrin_test::CapsuleTest;
using kestrin_test::linesWithKey;

constexpr DWORD LCTRL = OAPI_KEY_LCONTROL, LSHIFT = OAPI_KEY_LSHIFT, LALT = OAPI_KEY_LALT;

std::string handover(double met, std::vector<int> crew) {
    const char *items[] = {"CMD", "PLT", "MS1", "MS2", "MS3", "MS4"};
    char text[64];
    std::snprintf(text, sizeof text, "O2TIME = %0.4f\n", met);
    std::string file = text;
    for (std::size_t i = 0; i < crew.size(); ++i)
        file += std::string(items[i]) + "_ABOARD_CAP = " + std::to_string(crew[i]) + "\n";
    return file;
}

// A surface made from the module's bitmap of that file name.
bool madeFrom(const std::string &source, const std::string &bitmap) {
    return source.size() > bitmap.size() &&
           source.compare(source.size() - bitmap.size() - 1, std::string::npos, "/" + bitmap) == 0;
}

using CapsuleHandOver = CapsuleTest;

// The clock and the crew come from the build's own file; a flag of 2 is no flag: the seat is taken as missing
// from the file, nobody there; the other build's file is not read.
TEST_P(CapsuleHandOver, TakesTheClockAndTheCrewFromItsOwnFile) {
    writeFile(build().handoverFile, handover(1234.5, {1, 1, 0, 0, 2, 0}));
    writeFile(build().otherHandoverFile, handover(99.0, {1, 1, 1, 1, 1, 1}));
    OBJHANDLE h = createCapsule();
    const core::ReentryVessel &c = capsule(h);
    EXPECT_DOUBLE_EQ(c.missionClock().missionElapsedBase, 1234.5);
    const std::vector<int> flags(std::begin(c.moduleState().crewAboard), std::end(c.moduleState().crewAboard));
    EXPECT_EQ(flags, (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(c.crewAboardCount(), 2);
    for (UINT seat = 0; seat < 6; ++seat) EXPECT_EQ(hasMesh(h, seat), seat <= 1) << seat;
}

// A value out of its bounds is taken as missing (the clock from 0, nobody at that seat) and reported once the
// capsule is made: the error sound and the master-alarm lamp. After a frame the capsule saves the clock it
// flies, not the file's.
TEST_P(CapsuleHandOver, ValuesOutOfTheirBoundsAreTakenAsMissingAndReported) {
    const struct {
        const char *file;
        double base;
        int aboard;
        bool reported;
    } cases[] = {
        {"O2TIME = 1e308\nCMD_ABOARD_CAP = 1\n", 0.0, 1, true},
        {"O2TIME = -1e308\nCMD_ABOARD_CAP = 1\n", 0.0, 1, true},
        {"O2TIME = 2e9\nCMD_ABOARD_CAP = 1\nPLT_ABOARD_CAP = 1\n", 0.0, 2, true},
        {"O2TIME = 300\nCMD_ABOARD_CAP = -1\nPLT_ABOARD_CAP = 1\n", 300.0, 1, true},
        {"O2TIME = -1e9\nCMD_ABOARD_CAP = 1\nPLT_ABOARD_CAP = 0\n", -1e9, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        startHost();
        writeFile(build().handoverFile, c.file);
        OBJHANDLE h = createCapsule();
        EXPECT_DOUBLE_EQ(capsule(h).missionClock().missionElapsedBase, c.base);
        EXPECT_EQ(capsule(h).crewAboardCount(), c.aboard);
        const std::vector<int> played = kestrin_test::slotsPlayedSince(host(), h, 0);
        EXPECT_EQ(std::count(played.begin(), played.end(), clients::SOUND_ERROR), c.reported ? 1 : 0);
        EXPECT_EQ(capsuleDevices(h).masterAlarm.status, c.reported ? core::SWITCH_OPENING : core::SWITCH_CLOSED);

        host().runUntil(1.0, 0.1);
        char clock[64];
        std::snprintf(clock, sizeof clock, "O2RTIME %0.4f", c.base + 1.0);
        EXPECT_EQ(linesWithKey(saved(), "O2RTIME"), (std::vector<std::string>{clock}));
    }
}

// Without the file or an item the clock starts at 0 and nobody is aboard, whatever a capsule made before
// read (the module stays loaded).
TEST_P(CapsuleHandOver, MissingFileOrItemsGiveClockZeroAndNobodyAboard) {
    const struct {
        const char *name;
        const char *file;  // null: no file
        double base;
        int aboard;
    } cases[] = {
        {"no file", nullptr, 0.0, 0},
        {"clock only", "O2TIME = 50.0000\n", 50.0, 0},
        {"crew only", "CMD_ABOARD_CAP = 1\nMS2_ABOARD_CAP = 1\n", 0.0, 2},
        {"malformed clock", "O2TIME = soon\nPLT_ABOARD_CAP = 1\n", 0.0, 1},
    };
    for (const auto &c : cases) {
        startHost();
        writeFile(build().handoverFile, handover(777.0, {1, 1, 1, 1, 1, 1}));
        OBJHANDLE first = createCapsule();
        ASSERT_EQ(capsule(first).crewAboardCount(), 6);
        std::filesystem::remove(root() + "/" + build().handoverFile);
        if (c.file != nullptr) writeFile(build().handoverFile, c.file);
        OBJHANDLE h = createCapsule({}, "second");
        EXPECT_DOUBLE_EQ(capsule(h).missionClock().missionElapsedBase, c.base) << c.name;
        EXPECT_EQ(capsule(h).crewAboardCount(), c.aboard) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleHandOver, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleMakeUp = CapsuleTest;

// A fixed empty mass, a full tank, the vertical translation groups swapped against the re-entry vehicle's,
// no docking spot light or beacon.
TEST_P(CapsuleMakeUp, EmptyMassTankAndSwappedVerticalGroups) {
    OBJHANDLE h = createCapsule();
    core::ReentryVessel &c = capsule(h);
    EXPECT_DOUBLE_EQ(c.GetEmptyMass(), 12500.0);
    EXPECT_DOUBLE_EQ(c.GetPropellantMass(c.GetPropellantHandleByIndex(0)), 850.0);
    const struct {
        THGROUP_TYPE group;
        double dirY;
    } groups[] = {{THGROUP_ATT_UP, -1.0}, {THGROUP_ATT_DOWN, 1.0}};
    for (const auto &g : groups) {
        const auto group = record(h).groups.find(g.group);
        ASSERT_NE(group, record(h).groups.end());
        ASSERT_EQ(group->second.size(), 1u);
        for (const hostsim::Thruster &t : record(h).thrusters)
            if (t.id == group->second[0]) {
                EXPECT_DOUBLE_EQ(t.dir.y, g.dirY) << g.group;
            }
    }
    EXPECT_EQ(c.lights().dockingBeaconSpec().pos, nullptr) << "no docking beacon";
    EXPECT_EQ(record(h).beacons.size(), 4u) << "the four position beacons";
}

// The HUD holds the battery line only: no message, no launch notices and no rescue timer, also in the
// first minutes of the mission clock.
TEST_P(CapsuleMakeUp, HudShowsTheBatteryLineOnly) {
    writeFile(build().handoverFile, handover(10.0, {1, 1, 0, 0, 0, 0}));
    OBJHANDLE h = createCapsule();
    host().setFocus(h);
    host().setHud(true);
    host().step(0.1);
    std::vector<std::string> texts;
    for (const hostsim::HudText &t : host().hud()) texts.push_back(t.text);
    EXPECT_EQ(texts, std::vector<std::string>{"BATTERY CHARGE 100.0 %"});
}

// Seen from outside the short-range capsule's air-data needles follow the flight and the long-range one's
// rest; the battery loses its step at once.
TEST_P(CapsuleMakeUp, NeedlesSeenFromOutsideAndTheBatteryStep) {
    const bool follows = std::string(build().name) == "ShortRange";
    OBJHANDLE h = createCapsule();
    host().setFocus(h);
    host().setCameraInternal(false);
    host().overrideQuery(h, hostsim::Query::Altitude, 50000.0);
    host().overrideQuery(h, hostsim::Query::DynPressure, 20000.0);
    host().overrideQuery(h, hostsim::Query::Mach, 10.0);
    host().step(0.1);
    EXPECT_NEAR(host().animationState(h, capsule(h).gaugeAnimations().machGauge), follows ? 1.0 - 10 * 0.0333333 : 1.0,
                1e-9);
    EXPECT_NEAR(capsule(h).moduleState().batteryCharge, 100.0 - 0.0385802, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleMakeUp, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleSeparation = CapsuleTest;

// Separated from its spacecraft, the capsule is where the spacecraft placed it, moving as it gave, with a
// full tank, the crew that was aboard and the spacecraft's clock going on.
TEST_P(CapsuleSeparation, TakesOverWhereTheSpacecraftLeftIt) {
    OBJHANDLE k = armedSpacecraft(1000.0, {1, 1, 0, 1, 1, 1});  // the first specialist transferred earlier
    const VECTOR3 pos = record(k).pos, vel = record(k).vel;
    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    OBJHANDLE h = host().vesselByName(build().capsuleClass);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(host().focus(), h);
    kestrin_test::expectVector(record(h).pos - pos, mul(record(k).rot, _V(0, 0, build().separationDistance)),
                               "ahead", 1e-6);
    kestrin_test::expectVector(record(h).vel - vel, mul(record(k).rot, _V(0, 0, 0.2)), "drifting", 1e-6);
    core::ReentryVessel &c = capsule(h);
    EXPECT_DOUBLE_EQ(c.GetPropellantMass(c.GetPropellantHandleByIndex(0)), 850.0);
    EXPECT_EQ(c.crewAboardCount(), 5);
    EXPECT_FALSE(hasMesh(h, core::SEAT_MS1));

    host().runUntil(10.0, 0.1);
    EXPECT_NEAR(c.missionClock().missionElapsedTime, 1010.0, 0.2);
    const std::vector<std::string> block = saved();
    EXPECT_EQ(linesWithKey(block, "MS1_ABOARD"), std::vector<std::string>{"MS1_ABOARD 0"});
    EXPECT_EQ(linesWithKey(block, "COM_ABOARD"), std::vector<std::string>{"COM_ABOARD 1"});
}

// A hand-over file that cannot be written stops the separation: the crew stays in the whole spacecraft,
// with the error feedback.
TEST_P(CapsuleSeparation, UnwritableHandOverFileKeepsTheCrewAboard) {
    OBJHANDLE k = armedSpacecraft(1000.0);
    // A folder in the file's place, not empty so it cannot be removed.
    std::filesystem::create_directory(root() + "/" + build().handoverFile);
    writeFile(std::string(build().handoverFile) + "\\keep", "");
    const std::size_t mark = soundMark(k);
    ASSERT_EQ(host().pressKey(OAPI_KEY_J), 1);
    EXPECT_EQ(host().vesselByName(build().capsuleClass), nullptr);
    EXPECT_EQ(state(k).configuration, 0);
    EXPECT_EQ(state(k).crewAboard[core::SEAT_COMMANDER], 1);
    EXPECT_TRUE(hasMesh(k, 6)) << "the capsule hull";
    const std::vector<int> played = playedSince(k, mark);
    EXPECT_NE(std::find(played.begin(), played.end(), clients::SOUND_ERROR), played.end());
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleSeparation, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleScenario = CapsuleTest;

const std::vector<std::string> midDescent = {
    "PRPLEVEL 0:0.500000", "DROGUECHUTES_STATUS 1", "HSSTATUS 3", "COM_ABOARD 1", "PIL_ABOARD 1",
    "MS3_ABOARD 1", "BATTERYCHARGE 87.5000", "O2RTIME 5000.2500", "OXYCAPTIMER 321.5000", "KR 1",
    "KRVC 1 1.0000", "PORTPAR 1 1.0000", "RETRO 1 1.0000", "PAR 3 0.6000", "positionlight 1 1.0000",
    "GALL 3 0.3000", "DROGUECHUTES 1 1.0000", "SGONFPAR 3 0.2500", "CABINHATCH 2 0.5000", "ZAMPA1 3 0.4000",
    "MASTERALARM 1 1.0000", "GALLSWITCH 1 1.0000", "extpow 1 1.0000", "OTHER_ADDON 7 seven"};

// Saved, loaded and saved again the same, each line once, in the build's order; the clocks saved before
// any frame are those loaded; the burned shield with the legs out, no drogue canopies, the crew's figures.
TEST_P(CapsuleScenario, MidDescentSavedLoadedAndSavedAgainIsIdentical) {
    OBJHANDLE h = loadCapsule(midDescent);
    const std::string first = host().scenarioText();
    startHost();
    loadScenario(first);
    EXPECT_EQ(host().scenarioText(), first);

    const std::vector<std::string> block = saved();
    for (const char *line : {"O2RTIME 5000.2500", "OXYCAPTIMER 321.5000", "HSSTATUS 3", "DROGUECHUTES_STATUS 1",
                             "MS3_ABOARD 1", "GALLSWITCH 1 1.0000", "positionlight 1 1.0000", "extpow 1 1.0000",
                             "OTHER_ADDON 7 seven", "KR 1", "ZAMPA1 3 0.4000", "CABINHATCH 2 0.5000"})
        EXPECT_EQ(std::count(block.begin(), block.end(), line), 1) << line;
    std::vector<std::size_t> places;
    for (const std::string &key : build().savedOrder) {
        const auto at = std::find_if(block.begin(), block.end(),
                                     [&](const std::string &l) { return l.rfind(key + " ", 0) == 0; });
        ASSERT_NE(at, block.end()) << key;
        places.push_back(static_cast<std::size_t>(at - block.begin()));
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "in the build's order";

    h = host().vesselByName(build().capsuleClass);
    EXPECT_EQ(meshAt(h, 8), "kestrin/burnedshield_leg");
    for (UINT canopy = 9; canopy <= 12; ++canopy) EXPECT_FALSE(hasMesh(h, canopy)) << canopy;
    for (UINT seat = 0; seat < 6; ++seat) EXPECT_EQ(hasMesh(h, seat), seat <= 1 || seat == 4) << seat;
    EXPECT_EQ(capsule(h).crewAboardCount(), 3);
    EXPECT_EQ(capsuleDevices(h).masterAlarm.status, core::SWITCH_OPEN);
}

// The oxygen timer goes on from the loaded value on the capsule's own sum of steps.
TEST_P(CapsuleScenario, OxygenTimerGoesOnFromTheLoadedValue) {
    OBJHANDLE h = loadCapsule({"OXYCAPTIMER 100.0000", "COM_ABOARD 1", "PIL_ABOARD 1"});
    host().runUntil(5.0, 0.1);
    const core::CapsuleOxygen &o = capsule(h).capsuleOxygenSupply();
    EXPECT_NEAR(o.timer, 105.0, 1e-6);
    EXPECT_NEAR(o.remaining, 0.67 - 105.0 * 1.04166e-05 * 2, 1e-9);
}

// Each capsule counts its oxygen timer on its own from its start: a second one made later does not take
// over the first one's sum.
TEST_P(CapsuleScenario, EachCapsuleCountsItsOwnOxygenTimer) {
    OBJHANDLE first = createCapsule();
    host().runUntil(5.0, 0.1);
    OBJHANDLE second = createCapsule({}, "second");
    EXPECT_DOUBLE_EQ(capsule(second).capsuleOxygenSupply().timer, 0.0);
    host().runUntil(8.0, 0.1);
    EXPECT_NEAR(capsule(first).capsuleOxygenSupply().timer, 8.0, 1e-6);
    EXPECT_NEAR(capsule(second).capsuleOxygenSupply().timer, 3.0, 1e-6);
}

// A value out of its key's range is refused like one that does not parse: the capsule loads, flies a frame
// and saves exactly as without the line.
TEST_P(CapsuleScenario, ValuesOutOfTheirKeysRangeAreRefused) {
    const std::vector<std::string> base = {"COM_ABOARD 1", "PIL_ABOARD 1", "O2RTIME 5000.0000",
                                           "OXYCAPTIMER 300.0000"};
    loadCapsule(base);
    host().runUntil(0.1, 0.1);
    const std::vector<std::string> without = saved();
    for (const char *line : {"DROGUECHUTES_STATUS -1", "DROGUECHUTES_STATUS 2", "HSSTATUS -1", "HSSTATUS 4",
                             "COM_ABOARD 2", "MS1_ABOARD -1", "BATTERYCHARGE 1e9", "BATTERYCHARGE -1",
                             "O2RTIME 1e308", "O2RTIME -2e9", "OXYCAPTIMER 1e308", "OXYCAPTIMER -1e308"}) {
        SCOPED_TRACE(line);
        startHost();
        std::vector<std::string> lines = base;
        lines.push_back(line);
        loadCapsule(lines);
        host().runUntil(0.1, 0.1);
        EXPECT_EQ(saved(), without);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleScenario, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleOxygenAlarm = CapsuleTest;

// Six aboard: the looped alarm in the band just above the lamp, the lamp below it; the loop stops once the
// supply shows full again through the open docking hatch.
TEST_P(CapsuleOxygenAlarm, LoopSoundsInItsBandAndStopsAboveIt) {
    // 0.085 left of 0.67 after (0.67 - 0.085) / (6 * 1.04166e-05) s.
    const double inBand = (0.67 - 0.085) / (6 * 1.04166e-05);
    OBJHANDLE h = loadCapsule({"OXYCAPTIMER " + std::to_string(inBand), "COM_ABOARD 1", "PIL_ABOARD 1", "MS1_ABOARD 1",
                               "MS2_ABOARD 1", "MS3_ABOARD 1", "MS4_ABOARD 1"});
    host().step(0.1);
    const hostsim::sound::VesselSounds *s = host().sounds(h);
    ASSERT_NE(s, nullptr);
    auto count = [&](const char *kind) {
        return std::count_if(s->events.begin(), s->events.end(),
                             [&](const auto &e) { return e.kind == kind && e.slot == 27; });
    };
    EXPECT_GE(count("play"), 1);
    EXPECT_EQ(count("stop"), 0);
    dockStation(h, 1000.0);
    host().setFocus(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_D), 1) << "the docking hatch opens";
    host().step(0.1);
    EXPECT_DOUBLE_EQ(capsule(h).capsuleOxygenSupply().remaining, 0.67);
    EXPECT_EQ(count("stop"), 1);
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleOxygenAlarm, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleHeatShield = CapsuleTest;

// Seen from outside in the build's band below 18 km the burned shield goes on with its saved state, so a
// save made there reloads it; the shield with the legs out, once on, stays.
TEST_P(CapsuleHeatShield, BurnedShieldInTheBandIsSavedAndTheLegsShieldStays) {
    const double inBand = std::string(build().name) == "ShortRange" ? 10000.0 : 17950.0;
    OBJHANDLE h = createCapsule();
    host().setFocus(h);
    host().setCameraInternal(false);
    // Slow, thin air: below the glow and the loads.
    host().overrideQuery(h, hostsim::Query::DynPressure, 500.0);
    host().overrideQuery(h, hostsim::Query::Airspeed, 200.0);
    host().overrideQuery(h, hostsim::Query::Altitude, inBand);
    host().step(0.1);
    host().step(0.1);
    EXPECT_EQ(meshAt(h, 8), "kestrin/burnedshield");
    EXPECT_EQ(capsule(h).moduleState().heatShieldStatus, 2);
    const std::string savedInBand = host().scenarioText();

    host().overrideQuery(h, hostsim::Query::Altitude, 3000.0);
    host().step(0.1);
    EXPECT_EQ(host().pressKey(OAPI_KEY_R, {LCTRL}), 1);
    for (int i = 0; i < 5; ++i) host().step(0.1);
    EXPECT_EQ(meshAt(h, 8), "kestrin/burnedshield_leg");
    EXPECT_EQ(capsule(h).moduleState().heatShieldStatus, 3);

    startHost();
    loadScenario(savedInBand);
    EXPECT_EQ(meshAt(host().vesselByName(build().capsuleClass), 8), "kestrin/burnedshield") << "kept by the save";
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleHeatShield, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleCockpit = CapsuleTest;

// No command waits for the mission clock; Ctrl+R with any modifier runs the legs and retro-rockets; the
// keys 1 to 6 mean nothing, with Alt too; the drogue key plays the chute before the horn, the drogue
// button in the build's order; a key acts on its press, not on its release.
TEST_P(CapsuleCockpit, KeysAndDrogueButtonFromTheFirstSecond) {
    const struct {
        const char *name;
        DWORD key;
        std::vector<DWORD> held;
        int area;  // clicked instead of a key when not 0
        double altitude;
        int taken;
        std::vector<int> sounds;
        bool legsMove;
        bool droguesMove;
        bool released = false;  // the key let go instead of pressed
    } cases[] = {
        {"Ctrl+R", OAPI_KEY_R, {LCTRL}, 0, 3000, 1, {11, 20}, true, false},
        {"Ctrl+Shift+R", OAPI_KEY_R, {LCTRL, LSHIFT}, 0, 3000, 1, {11, 20}, true, false},
        {"Ctrl+Alt+R", OAPI_KEY_R, {LCTRL, LALT}, 0, 3000, 1, {11, 20}, true, false},
        {"Ctrl+R high", OAPI_KEY_R, {LCTRL}, 0, 30000, 1, {11, 1}, false, false},
        {"Alt+1", OAPI_KEY_1, {LALT}, 0, 3000, 0, {}, false, false},
        {"1", OAPI_KEY_1, {}, 0, 3000, 0, {}, false, false},
        {"P", OAPI_KEY_P, {}, 0, 7000, 1, {11, 23, 24}, false, true},
        {"drogue button", 0, {}, 103, 7000, 1, {11}, false, true},
        {"Ctrl+R released", OAPI_KEY_R, {LCTRL}, 0, 3000, 0, {}, false, false, true},
        {"P released", OAPI_KEY_P, {}, 0, 7000, 0, {}, false, false, true},
    };
    for (const auto &c : cases) {
        startHost();
        OBJHANDLE h = createCapsule();
        host().setFocus(h);
        ASSERT_TRUE(host().loadVC(h, 0));
        // Still air: at its orbital speed the air of the pinned altitude would break it up.
        host().overrideQuery(h, hostsim::Query::Altitude, c.altitude);
        host().overrideQuery(h, hostsim::Query::DynPressure, 0);
        host().step(0.1);  // the pre-step records the altitude
        ASSERT_LT(capsule(h).missionClock().missionElapsedTime, 1.0);
        const std::size_t mark = kestrin_test::soundMarkOf(host(), h);
        if (c.area != 0) {
            EXPECT_TRUE(host().clickArea(h, c.area, PANEL_MOUSE_LBDOWN)) << c.name;
        } else {
            const int taken = c.released ? host().releaseKey(c.key, c.held) : host().pressKey(c.key, c.held);
            EXPECT_EQ(taken, c.taken) << c.name;
        }
        std::vector<int> want = c.sounds;
        if (c.area == 103) want.insert(want.end(), build().drogueButtonSounds.begin(), build().drogueButtonSounds.end());
        EXPECT_EQ(kestrin_test::slotsPlayedSince(host(), h, mark), want) << c.name;
        EXPECT_EQ(capsuleDevices(h).retroArm.status == core::SWITCH_OPENING, c.legsMove) << c.name;
        EXPECT_EQ(capsuleDevices(h).drogueChutes.status == core::SWITCH_OPENING, c.droguesMove) << c.name;
    }
}

// Seen from the cockpit with the display on, the clock cuts the mission clock's digits (50 pixels high)
// from the build's mission-clock strip and the date's (35 high) from the date strip, each made from the
// bitmap of its role.
TEST_P(CapsuleCockpit, ClockDigitsComeFromTheBitmapOfTheirRole) {
    writeFile(build().handoverFile, handover(90061.0, {1, 0, 0, 0, 0, 0}));
    OBJHANDLE h = createCapsule();
    host().setFocus(h);
    host().setCameraInternal(true);
    ASSERT_TRUE(host().loadVC(h, 2));
    ASSERT_TRUE(host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN)) << "the display on";
    host().step(0.1);
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(capsule(h).moduleState().cockpitDisplayTex);
    ASSERT_NE(ops, nullptr);
    int missionDigits = 0, dateDigits = 0;
    for (const hostsim::SurfaceOp &op : *ops) {
        ASSERT_EQ(op.kind, "blt");
        const std::string source = host().surfaceSource(op.source);
        if (op.h == 50) {
            ++missionDigits;
            EXPECT_TRUE(madeFrom(source, build().missionClockBitmap)) << source;
        } else {
            ++dateDigits;
            EXPECT_EQ(op.h, 35);
            EXPECT_TRUE(madeFrom(source, build().dateBitmap)) << source;
        }
    }
    EXPECT_EQ(missionDigits, std::string(build().name) == "LongRange" ? 9 : 7) << "days or hours, minutes, seconds";
    EXPECT_GT(dateDigits, 0);
}

// The first surface of the clock's digit strips and the second come from the build's two bitmaps, made in
// that order between the heat shield's glow and the panel picture (the host numbers its handles in the
// order it makes them).
TEST_P(CapsuleCockpit, ClockSurfacesFromTheirBitmapsInLoadOrder) {
    OBJHANDLE h = createCapsule();
    const core::ReentryModuleState &m = capsule(h).moduleState();
    const struct {
        SURFHANDLE surface;
        std::string bitmap;
    } made[] = {{m.shieldGlowSurface, "1171.bmp"},
                {m.clockDigitSurface1, build().clockSurfaceBitmaps[0]},
                {m.clockDigitSurface2, build().clockSurfaceBitmaps[1]},
                {m.panelOffSurface, "172.bmp"}};
    for (std::size_t i = 0; i < std::size(made); ++i) {
        EXPECT_TRUE(madeFrom(host().surfaceSource(made[i].surface), made[i].bitmap))
            << host().surfaceSource(made[i].surface) << " for " << made[i].bitmap;
        if (i > 0) {
            EXPECT_LT(reinterpret_cast<uintptr_t>(made[i - 1].surface), reinterpret_cast<uintptr_t>(made[i].surface))
                << made[i].bitmap << " made after " << made[i - 1].bitmap;
        }
    }
}

// A refused command lights the second alarm lamp: its status travels to open, its animation stays at rest.
TEST_P(CapsuleCockpit, SecondAlarmLampMovesWithoutItsAnimation) {
    OBJHANDLE h = createCapsule();
    host().setFocus(h);
    host().overrideQuery(h, hostsim::Query::Altitude, 3000.0);
    host().overrideQuery(h, hostsim::Query::DynPressure, 0);
    host().step(0.1);
    ASSERT_EQ(host().pressKey(OAPI_KEY_C), 1) << "the cabin hatch refused in flight";
    const core::SwitchAnimation &lamp = capsuleDevices(h).masterAlarm2;
    for (int i = 0; i < 5; ++i) host().step(0.1);
    EXPECT_EQ(lamp.status, core::SWITCH_OPENING);
    EXPECT_NEAR(lamp.position, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(host().animationState(h, lamp.animation), 0.0);
    for (int i = 0; i < 10 && lamp.status != core::SWITCH_OPEN; ++i) host().step(0.1);
    EXPECT_EQ(lamp.status, core::SWITCH_OPEN);
    EXPECT_DOUBLE_EQ(host().animationState(h, lamp.animation), 0.0) << "at its end too";
}

// With a vessel docked the hatch command turns the hatch whatever it does, a moving hatch back, with the
// hatch's sound; without one it is refused with both alarm lamps.
TEST_P(CapsuleCockpit, DockingHatchTurnsBackWhileMoving) {
    const struct {
        const char *name;
        int area;  // clicked instead of the key D when not 0
        bool docked;
        std::vector<int> sounds;  // of the second command
        int status;               // of the hatch after it
    } cases[] = {
        {"key D", 0, true, {11, 22}, core::SWITCH_CLOSING},
        {"area 101", 101, true, {11, 22}, core::SWITCH_CLOSING},
        {"key D, nothing docked", 0, false, {11, 1}, core::SWITCH_CLOSED},
    };
    for (const auto &c : cases) {
        startHost();
        registerStation();
        OBJHANDLE h = createCapsule();
        host().setFocus(h);
        ASSERT_TRUE(host().loadVC(h, 0));
        if (c.docked) dockStation(h, 1000.0);
        const auto command = [&] {
            return c.area != 0 ? host().clickArea(h, c.area, PANEL_MOUSE_LBDOWN) : host().pressKey(OAPI_KEY_D) == 1;
        };
        ASSERT_TRUE(command()) << c.name;
        host().step(0.5);
        const std::size_t mark = kestrin_test::soundMarkOf(host(), h);
        ASSERT_TRUE(command()) << c.name;
        EXPECT_EQ(kestrin_test::slotsPlayedSince(host(), h, mark), c.sounds) << c.name;
        EXPECT_EQ(capsuleDevices(h).dockingHatch.status, c.status) << c.name;
    }
}

// The knob's area and area 9900 are answered as redrawn, any other area not.
TEST_P(CapsuleCockpit, RedrawAnswersForTheKnobAndTheEmptyArea) {
    OBJHANDLE h = createCapsule();
    host().setFocus(h);
    ASSERT_TRUE(host().loadVC(h, 0));
    core::ReentryVessel &c = capsule(h);
    EXPECT_TRUE(c.clbkVCRedrawEvent(1, PANEL_REDRAW_USER, nullptr));
    EXPECT_TRUE(c.clbkVCRedrawEvent(9900, PANEL_REDRAW_USER, nullptr));
    EXPECT_FALSE(c.clbkVCRedrawEvent(99, PANEL_REDRAW_USER, nullptr));
    EXPECT_FALSE(c.clbkVCRedrawEvent(9901, PANEL_REDRAW_USER, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleCockpit, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

using CapsuleFrameOrder = CapsuleTest;

// The long-range capsule moves its devices first in its pre-step, the short-range one last in its
// post-step: a docking hatch closing at its closed end comes to rest in the next advance, which cuts the
// cabin off from the spacecraft's air in that frame's oxygen reading in the long-range capsule, and only
// from the next frame on in the short-range one.
TEST_P(CapsuleFrameOrder, DevicesMoveFirstInTheLongRangeAndLastInTheShortRange) {
    const bool devicesFirst = std::string(build().name) == "LongRange";
    OBJHANDLE h = loadCapsule({"COM_ABOARD 1", "PIL_ABOARD 1", "OXYCAPTIMER 1000.0000", "DOCKINGHATCH 2 0.0000"});
    const UINT gauge = capsule(h).gaugeAnimations().oxygenGauge;
    const auto shown = [](double remaining) { return 1.0 - remaining * 1.49253731; };
    const auto breathed = [](double timer) { return 0.67 - timer * 1.04166e-05 * 2; };
    host().step(0.1);
    EXPECT_NEAR(host().animationState(h, gauge), shown(devicesFirst ? breathed(1000.1) : 0.67), 1e-6);
    host().step(0.1);
    EXPECT_NEAR(host().animationState(h, gauge), shown(breathed(1000.2)), 1e-6) << "shut in both";
}

// Falling through 95 km, the short-range capsule's air-data needles come alive in the frame that takes it
// below, reading the air the host reports after that frame's motion; the long-range capsule's, set in the
// pre-step from the altitude recorded a frame before, still rest.
TEST_P(CapsuleFrameOrder, ShortRangeNeedlesReadTheAirAfterTheFrame) {
    const bool fresh = std::string(build().name) == "ShortRange";
    hostsim::Placement place;
    const double surface = place.pos.x - 300e3;
    place.pos.x = surface + 95250.0;
    place.vel = _V(-600.0, 7800.0, 0.0);
    OBJHANDLE h = createCapsule(place);
    host().setFocus(h);
    host().setCameraInternal(true);
    const UINT mach = capsule(h).gaugeAnimations().machGauge;
    host().step(0.1);  // records the altitude
    double before = host().orbit(h).mach;
    for (int frame = 0; host().orbit(h).altitude > 95000.0; ++frame) {
        ASSERT_LT(frame, 10);
        if (frame > 0) {
            EXPECT_DOUBLE_EQ(host().animationState(h, mach), 1.0) << "at rest above 95 km";
        }
        before = host().orbit(h).mach;
        host().step(0.1);
    }
    const double after = host().orbit(h).mach;
    ASSERT_GT(after, 10.0);
    ASSERT_GT(std::fabs(after - before) * 0.0333333, 1e-6) << "the frame changes the reading";
    EXPECT_NEAR(host().animationState(h, mach), fresh ? 1.0 - after * 0.0333333 : 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Builds, CapsuleFrameOrder, ::testing::ValuesIn(kestrin_test::capsuleBuilds()),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
