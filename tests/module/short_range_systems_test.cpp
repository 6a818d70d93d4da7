// The short-range spacecraft's per-step work in the host: the solar-array reminder, the propellant
// warnings of the lighter load, attitude control kept off below 30 km, the navigation-mode lamps, the
// mission clock drawn in the pre-step with total hours, the reference rocket's message with its context,
// the launcher mirror in the pre-step, the smaller oxygen supply's alarm, the HUD's shorter launch notice
// and the replacement by the hulk without an upper-stage test.
#include <memory>
#include <string>
#include <vector>

#include "addons/launcher/launcher.h"
#include "core/common/camera_shake.h"
#include "core/common/nav_mode_panel.h"
#include "core/crewed/cockpit_controls.h"
#include "short_range_fixture.h"

namespace {

using hostsim::Query;

constexpr int warningSlot = 30;
constexpr int oxygenAlarmSlot = 27;

class ShortRangeSystems : public kestrin_test::ShortRangeTest {
protected:
    void run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) host().step(dt);
    }
};

struct ReminderCase {
    const char *what;
    double met;  // the clock the pre-step starts from
    bool deployed;
    double battery;
    double altitude;  // 0: the orbit's own
    double lamp;
    int sounds;
};

// The lamp shows the reminder in flight after the half hour, the sound plays only in its first second,
// and deployed arrays put the lamp out even when a low charge lit it.
TEST_F(ShortRangeSystems, SolarArrayReminder) {
    const ReminderCase cases[] = {
        {"just before the half hour", 1799.9, false, 100, 0, 0.0, 0},
        {"in its first second", 1800.5, false, 100, 0, 1.0, 1},
        {"at its end", 1801.0, false, 100, 0, 1.0, 0},
        {"long after, low in the atmosphere", 1900.0, false, 100, 900, 0.0, 0},
        {"long after, arrays deployed, battery low", 1900.0, true, 3, 0, 0.0, 0},
        {"in its first second, arrays deployed", 1800.5, true, 100, 0, 0.0, 0},
        {"before the half hour, battery low", 1000.0, false, 3, 0, 1.0, 0},
    };
    // The antenna and both wings out, as a scenario keeps them.
    std::vector<std::string> deployed;
    for (core::DeviceMember<core::CrewedDevices> member : core::deployableDevices)
        for (const auto &spec : core::crewedDeviceTable)
            if (spec.device == member && spec.key != nullptr) deployed.push_back(std::string(spec.key) + " 1 1.0000");
    ASSERT_EQ(deployed.size(), core::deployableDevices.size());
    for (const ReminderCase &c : cases) {
        startHost();
        // Read a frame before met.
        std::vector<std::string> lines = {kestrin_test::missionClockLine(c.met - 0.1),
                                          "batterycharge " + std::to_string(c.battery)};
        if (c.deployed) lines.insert(lines.end(), deployed.begin(), deployed.end());
        OBJHANDLE h = loadShortRange(lines);
        if (c.altitude > 0) host().overrideQuery(h, Query::Altitude, c.altitude);
        host().step(0.1);  // the altitude the reminder needs
        const int before = plays(h, warningSlot);
        host().step(0.1);
        EXPECT_EQ(anim(h, gauges(h).batteryLowLamp), c.lamp) << c.what;
        EXPECT_EQ(plays(h, warningSlot) - before, c.sounds) << c.what;
    }
}

// The band and the lamp of the lighter load; the sound hears the previous step's reading.
TEST_F(ShortRangeSystems, PropellantLampSoundAndGauge) {
    OBJHANDLE h = createShortRange();
    const struct {
        double fuel;
        double lamp;
        int sounds;  // over the second of two steps
    } rows[] = {
        {5350, 0.0, 0}, {268.1, 0.0, 0}, {268.0, 0.0, 1}, {267.0, 1.0, 1}, {267.5, 1.0, 1}, {268.1, 0.0, 0},
        {266.9, 1.0, 0},
    };
    for (const auto &r : rows) {
        setFuel(h, r.fuel);
        host().step(0.1);
        const int before = plays(h, warningSlot);
        host().step(0.1);
        EXPECT_EQ(anim(h, gauges(h).fuelLowLamp), r.lamp) << r.fuel;
        EXPECT_EQ(plays(h, warningSlot) - before, r.sounds) << r.fuel;
        EXPECT_NEAR(anim(h, gauges(h).fuelGauge), 1 - r.fuel * 0.00018691, 1e-12) << r.fuel;
    }
}

TEST_F(ShortRangeSystems, AttitudeControlIsForcedOffBelow30Km) {
    const struct {
        double altitude;
        int mode;
    } cases[] = {{29999.0, RCS_NONE}, {30000.0, RCS_ROT}, {200000.0, RCS_ROT}};
    for (const auto &c : cases) {
        startHost();
        OBJHANDLE h = createShortRange();
        host().overrideQuery(h, Query::Altitude, c.altitude);
        for (int i = 0; i < 3; ++i) {
            host().setRcsMode(h, RCS_ROT);
            host().step(0.1);
            EXPECT_EQ(record(h).rcsMode, c.mode) << c.altitude << " m, step " << i;
        }
    }
}

// Each lamp follows its host mode, on and off, whoever switched it.
TEST_F(ShortRangeSystems, NavigationModeLampsFollowTheHostsModes) {
    using D = core::CrewedDevices;
    // In the order of the modes they show.
    core::SwitchAnimation D::*const buttons[core::navModeButtonCount] = {
        &D::killrotButton, &D::hlevelButton, &D::progradeButton, &D::retrogradeButton, &D::normalButton,
        &D::antinormalButton};
    OBJHANDLE h = createShortRange();
    host().step(0.1);
    for (std::size_t lit = 0; lit < core::navModeButtonCount; ++lit) {
        const int mode = core::navModeOfButton[lit];
        host().setNavmode(h, mode, true);
        host().step(0.1);
        for (std::size_t b = 0; b < core::navModeButtonCount; ++b) {
            const UINT id = (devices(h).*buttons[b]).animation;
            EXPECT_EQ(anim(h, id), b == lit ? 1.0 : 0.0) << "mode " << mode << ", button " << b;
        }
        host().setNavmode(h, mode, false);
        host().step(0.1);
        EXPECT_EQ(anim(h, (devices(h).*buttons[lit]).animation), 0.0) << "mode " << mode;
    }
}

// A pressed button travels on its own animation; once it rests, its lamp shows its mode again, also where
// the button rests open and the host has ended the mode (kill rotation on a vessel that does not turn).
TEST_F(ShortRangeSystems, NavigationModeLampShowsItsModeOnceThePressedButtonRests) {
    using D = core::CrewedDevices;
    const struct {
        const char *what;
        DWORD key;
        core::SwitchAnimation D::*button;
        int mode;
        int presses;
    } cases[] = {
        {"kill rotation, ended at once", OAPI_KEY_NUMPAD5, &D::killrotButton, NAVMODE_KILLROT, 1},
        {"horizon level, held", OAPI_KEY_L, &D::hlevelButton, NAVMODE_HLEVEL, 1},
        {"horizon level, on and off", OAPI_KEY_L, &D::hlevelButton, NAVMODE_HLEVEL, 2},
    };
    for (const auto &c : cases) {
        startHost();
        OBJHANDLE h = createShortRange();
        run(3);
        for (int p = 0; p < c.presses; ++p) {
            host().pressKey(c.key);
            host().step(0.1);
            EXPECT_FALSE(core::deviceOpen(devices(h).*c.button) || core::deviceClosed(devices(h).*c.button)) << c.what;
            run(40);
        }
        const core::SwitchAnimation &button = devices(h).*c.button;
        ASSERT_TRUE(core::deviceOpen(button) || core::deviceClosed(button)) << c.what;
        const bool on = record(h).navmodes.count(c.mode) != 0;
        EXPECT_EQ(anim(h, button.animation), on ? 1.0 : 0.0) << c.what;
        EXPECT_EQ(on, c.mode == NAVMODE_HLEVEL && c.presses == 1) << c.what;
    }
}

// The mission clock as total hours, minutes and seconds from the 30 x 50 strip, drawn in the pre-step
// from the clock before it advances; the date rows from the 20 x 35 strip.
TEST_F(ShortRangeSystems, CockpitClockShowsTotalHoursFromThePreStep) {
    const struct {
        const char *what;
        double met;
        const char *mission;
    } cases[] = {
        {"100 h 2 min 2.9 s, advanced past 3 s by the step", 360122.9, "1000202"},
        {"1234 h 5 min 6 s: the last three hour digits", 4442706.0, "2340506"},
        {"countdown", -78.0, "0000118"},
    };
    const int missionX[] = {8, 38, 68, 113, 143, 188, 218};
    for (const auto &c : cases) {
        startHost();
        OBJHANDLE h = loadShortRange({kestrin_test::missionClockLine(c.met)});
        host().setCameraInternal(true);
        object(h).toggleClockDisplay();
        host().step(0.5);
        const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(state(h).cockpitDisplayTex);
        ASSERT_NE(ops, nullptr) << c.what;
        ASSERT_EQ(ops->size(), 21u) << c.what;
        std::string mission;
        for (std::size_t i = 0; i < ops->size(); ++i) {
            const hostsim::SurfaceOp &o = (*ops)[i];
            ASSERT_EQ(o.kind, "blt") << c.what;
            const bool date = i < 14;
            EXPECT_EQ(o.source, date ? state(h).clockDigitSurface1 : state(h).clockDigitSurface2) << c.what;
            EXPECT_EQ(o.w, date ? 20 : 30) << c.what;
            EXPECT_EQ(o.h, date ? 35 : 50) << c.what;
            if (date) continue;
            mission += static_cast<char>('0' + o.srcX / 30);
            EXPECT_EQ(o.x, missionX[i - 14]) << c.what;
            EXPECT_EQ(o.y, 30) << c.what;
        }
        EXPECT_EQ(mission, c.mission) << c.what;
    }
}

const char *launcherScenario() {
    return "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
           "BEGIN_FOCUS\n  Ship L1\nEND_FOCUS\n"
           "BEGIN_SHIPS\n"
           "L1:LauncherStandIn\n  STATUS Orbiting Earth\n  RPOS 6671000 0 -500\n  RVEL 0 7730 0\n"
           "  THRUST 0:0.8\nEND\n"
           "END_SHIPS\n";
}

TEST_F(ShortRangeSystems, ReferenceRocketGetsItsMessageWithTwoContextValues) {
    loadScenario(launcherScenario());
    OBJHANDLE h = createShortRange();
    host().setFocus(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_R, {OAPI_KEY_LCONTROL}), 1) << "Ctrl+R opens the box";
    ASSERT_TRUE(host().typeIntoInputBox("L1"));
    run(2);
    const auto &calls = vesselObject<hostsim::LauncherStandIn>(host().vesselByName("L1")).genericCalls();
    ASSERT_EQ(calls.size(), 4u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].msgid, 4096) << i;
        EXPECT_EQ(calls[i].prm, static_cast<int>(i % 2) + 1) << i;
        ASSERT_NE(calls[i].context, nullptr) << i;
        EXPECT_EQ(calls[i].context, calls[i % 2].context) << "the same values every step";
    }
    EXPECT_NE(calls[0].context, calls[1].context);
    EXPECT_EQ(*static_cast<const double *>(calls[0].context), 0.0);
    EXPECT_FALSE(*static_cast<const bool *>(calls[1].context));
}

// The mirror runs in the pre-step, so the first post-step already shakes the cockpit with the launcher's
// level; the group goes once the clock is past the launch phase.
TEST_F(ShortRangeSystems, LauncherMirrorShakesTheCockpitFromTheFirstFrame) {
    loadScenario(launcherScenario());
    OBJHANDLE h = loadShortRange({kestrin_test::missionClockLine(598.5), "PRPLEVEL 0:1"});  // beside the launcher
    object(h).setLauncherName("L1");
    host().setCameraInternal(true);
    host().step(0.1);
    EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_HOVER), 0.8);
    const VECTOR3 eye{{-0.45, 2.22, 3.62}};
    const VECTOR3 want = eye + core::shakeOffset(host().simTime(), 0.8 / 1960);
    EXPECT_NEAR(length(record(h).cameraOffset - want), 0.0, 1e-12);

    host().runUntil(host().simTime() + 2.0, 0.1);
    EXPECT_EQ(record(h).groups.count(THGROUP_HOVER), 0u) << "dropped after the launch phase";
}

// 81 units less 76.9005 used, nobody aboard to use more: inside the alarm band of the small supply.
TEST_F(ShortRangeSystems, SmallOxygenSupplyLampAlarmAndNeedle) {
    OBJHANDLE h = loadShortRange({"OXY_VAR 76.9005"});
    host().step(0.1);
    EXPECT_NEAR(anim(h, gauges(h).oxygenGauge), 1 - 4.0995 * 0.012345, 1e-9);
    EXPECT_EQ(anim(h, gauges(h).oxygenLowLamp), 1.0);
    EXPECT_EQ(anim(h, devices(h).masterAlarm.animation), 0.2);
    EXPECT_EQ(plays(h, oxygenAlarmSlot), 1);
}

TEST_F(ShortRangeSystems, LaunchNoticeEndsAt580Seconds) {
    const struct {
        double met;  // after the step
        bool shown;
    } cases[] = {{0.0, true}, {579.5, true}, {580.0, false}};
    for (const auto &c : cases) {
        startHost();
        host().setHud(true);
        OBJHANDLE h = loadShortRange({kestrin_test::missionClockLine(c.met - 0.5)});
        host().setFocus(h);
        host().step(0.5);
        bool shown = false;
        for (const hostsim::HudText &t : host().hud()) shown = shown || t.text == "LAUNCH SEQUENCE ACTIVE";
        EXPECT_EQ(shown, c.shown) << c.met;
    }
}

// A stage that still exists does not keep the spacecraft: this build has no stage test.
TEST_F(ShortRangeSystems, EmptyBatteryGivesTheHulkEvenBesideAStage) {
    // The stage read first, so that it exists when the spacecraft is made.
    loadScenario(kestrin_test::orbitingVesselScenario(
        "ZUK7", "ZUK7",
        {"END", "S1:kestrinSR", "STATUS Orbiting Earth", "RPOS 6671000 0 100", "RVEL 0 7730 0", "batterycharge 0.5"}));
    OBJHANDLE h = host().vesselByName("S1");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(state(h).batteryCharge, 0.5);
    host().setFocus(h);
    run(3);
    const std::vector<OBJHANDLE> hulks = vesselsOfClass("kestrinSRUV");
    ASSERT_EQ(hulks.size(), 1u);
    EXPECT_EQ(host().vessel(hulks.front())->name, "KestrinSR");
    EXPECT_EQ(host().vesselByName("S1"), nullptr);
    EXPECT_EQ(host().focus(), hulks.front());
    EXPECT_NE(host().vesselByName("ZUK7"), nullptr);
}

}  // namespace
