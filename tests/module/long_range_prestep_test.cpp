// The long-range spacecraft's pre-step in the host: the mission clock and what sees it before and after it
// advances, values with no reading before the first step, gauges, lamps and needles, the corridor lamps,
// the warning sounds, the wings folded without oxygen, the cabin pressure and its lever, the suit-up, and
// Earth tracking with and without an Earth.
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "addons/crew/crew_addon.h"
#include "long_range_systems_fixture.h"

namespace {

constexpr double k = core::oxygenUsePerCrewSecond;
constexpr int warningSlot = 30;

class LongRangePreStep : public kestrin_test::LongRangeSystemsTest {
protected:
    // In focus past the command gate, with the cabin pressurisation switch on (the lever keys need it).
    OBJHANDLE pressurisedSpacecraft(std::vector<std::string> lines) {
        lines.insert(lines.end(), {kestrin_test::missionClockLine(700), "CAPPPRESS 1 1.0"});
        OBJHANDLE h = loadSpacecraft(lines);
        host().setFocus(h);
        return h;
    }
    // The oxygen used before the current period, exactly as given.
    static std::string oxygenUsedLine(double used) {
        std::ostringstream line;
        line << std::setprecision(17) << "OXY_VAR " << used;
        return line.str();
    }
};

TEST_F(LongRangePreStep, ClockReadsItsBaseUntilTheFirstStepThenRunsWithTheSteps) {
    OBJHANDLE h = createSpacecraft();
    EXPECT_DOUBLE_EQ(object(h).missionClock().missionElapsedTime, -78.0);
    host().step(0.25);
    EXPECT_DOUBLE_EQ(object(h).missionClock().missionElapsedTime, -77.75);
    host().step(0.5);
    EXPECT_DOUBLE_EQ(object(h).missionClock().missionElapsedTime, -77.25);
    EXPECT_DOUBLE_EQ(object(h).missionClock().elapsedSinceLoad, 0.75);
}

// The oxygen model runs after the clock: the first step already counts the new mission time.
TEST_F(LongRangePreStep, OxygenOfTheFirstStepUsesTheAdvancedClock) {
    hostsim::crew::installCrewAddon(host());
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE h = createSpacecraft();
    ASSERT_EQ(object(h).crew().GetCrewCount(), 6);
    EXPECT_FALSE(object(h).oxygenSupply().remaining.has_value()) << "no value before the model ran";
    host().step(1.0);
    ASSERT_TRUE(object(h).oxygenSupply().remaining.has_value());
    EXPECT_NEAR(*object(h).oxygenSupply().remaining, 972.0 + 6 * 77.0 * k, 1e-9);
    EXPECT_NEAR(anim(h, gauges(h).oxygenGauge), 1 - (972.0 + 6 * 77.0 * k) * 0.00102, 1e-12);
}

// The propellant sound uses the mass read in the previous step: a fresh vessel has none.
TEST_F(LongRangePreStep, PropellantSoundNeedsAReadingFromAPreviousStep) {
    OBJHANDLE h = createSpacecraft();
    setFuel(h, 48.0);
    host().step(0.1);
    EXPECT_EQ(plays(h, warningSlot), 0);
    host().step(0.1);
    host().step(0.1);
    EXPECT_EQ(plays(h, warningSlot), 2) << "every step while the mass lies in the band";
    for (const auto &e : host().sounds(h)->events) {
        if (e.kind != "play") continue;
        EXPECT_TRUE(e.slot == warningSlot && e.a == 0 && e.b == 255 && e.c == 0);
    }
    setFuel(h, 50.1);
    host().step(0.1);
    host().step(0.1);
    EXPECT_EQ(plays(h, warningSlot), 3) << "the step after the change still hears the old reading";
}

// The needle is set before the pressure moves, so it shows the previous step's pressure.
TEST_F(LongRangePreStep, CabinPressureNeedleLagsOneStep) {
    OBJHANDLE h = createSpacecraft();
    host().step(0.5);
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).cabinPressureGauge), 1.0);
    EXPECT_DOUBLE_EQ(state(h).cabinPressure, 0.5);
    host().step(0.5);
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).cabinPressureGauge), 1 - 0.5 * 0.10139);
    EXPECT_DOUBLE_EQ(state(h).cabinPressure, 1.0);
}

TEST_F(LongRangePreStep, PressureRisesToTheTopOfItsBandWithLargeSteps) {
    OBJHANDLE h = pressurisedSpacecraft({});
    for (int i = 0; i < 8; ++i) host().step(1.2);
    EXPECT_DOUBLE_EQ(state(h).cabinPressure, 7.9) << "a step past the top stops at the top";
    ASSERT_EQ(host().pressKey(OAPI_KEY_O, {OAPI_KEY_LSHIFT}), 1);
    ASSERT_EQ(state(h).pressureLever, 1.0);
    for (int i = 0; i < 8; ++i) host().step(1.2);
    EXPECT_DOUBLE_EQ(state(h).cabinPressure, 0.1);
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).pressureLeverAnim), 1.0);
}

// Until 1.5 s of simulation time the lever takes the scenario's position and its animation is left alone.
// The user's lever keys: Shift+U sets the lever and its animation to 0, Shift+I both to a half.
TEST_F(LongRangePreStep, LeverTakesTheLoadedPositionWhileTheSimulationStarts) {
    OBJHANDLE h = pressurisedSpacecraft({"PRESSBUTSTATE 1"});
    ASSERT_EQ(host().pressKey(OAPI_KEY_U, {OAPI_KEY_LSHIFT}), 1);
    ASSERT_EQ(state(h).pressureLever, 0.0);
    host().step(0.5);
    EXPECT_DOUBLE_EQ(state(h).pressureLever, 1.0);
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).pressureLeverAnim), 0.0) << "not shown yet";
    ASSERT_EQ(host().pressKey(OAPI_KEY_U, {OAPI_KEY_LSHIFT}), 1);
    host().step(0.5);
    EXPECT_DOUBLE_EQ(state(h).pressureLever, 1.0) << "still settling";
    while (host().simTime() <= 1.5) host().step(0.5);
    ASSERT_EQ(host().pressKey(OAPI_KEY_I, {OAPI_KEY_LSHIFT}), 1);  // the user moves it
    host().step(0.5);
    EXPECT_DOUBLE_EQ(state(h).pressureLever, 0.5);
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).pressureLeverAnim), 0.5);
}

TEST_F(LongRangePreStep, FlightGaugesFollowTheAirDataBelow95KmOnly) {
    OBJHANDLE h = createSpacecraft();
    host().overrideQuery(h, hostsim::Query::Mach, 2.0);
    host().overrideQuery(h, hostsim::Query::DynPressure, 30000.0);
    host().overrideQuery(h, hostsim::Query::Altitude, 50000.0);
    host().overrideQuery(h, hostsim::Query::AOA, 0.1);
    host().step(0.1);
    const core::CrewedGauges &g = gauges(h);
    EXPECT_DOUBLE_EQ(anim(h, g.machGauge), 1 - 2.0 * 0.0333333);
    EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge1), 1 - 30000 * 5.185185185185e-06);
    EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge2), 1 - 30000 * 3.33e-06);
    EXPECT_DOUBLE_EQ(anim(h, g.aoaDial), (0.1 * 57.34 + 180) * 0.00277);
    EXPECT_DOUBLE_EQ(anim(h, g.dockStatusLamp), 1.0) << "nothing docked";
    EXPECT_NEAR(anim(h, g.fuelGauge), 1 - 19200 * 5.263153e-05, 1e-9);

    host().overrideQuery(h, hostsim::Query::Altitude, 95000.0);
    host().overrideQuery(h, hostsim::Query::DynPressure, 10.0);
    host().step(0.1);
    EXPECT_DOUBLE_EQ(anim(h, g.machGauge), 1.0);
    EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge1), 1 - 30000 * 5.185185185185e-06) << "keeps its last state";
    EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge2), 1 - 30000 * 3.33e-06);
}

TEST_F(LongRangePreStep, FuelLampLightsAt960AndGoesOutAbove962) {
    OBJHANDLE h = createSpacecraft();
    const UINT lamp = gauges(h).fuelLowLamp;
    const struct {
        double fuel, lamp;
    } path[] = {{961, 0}, {960, 1}, {961.5, 1}, {962, 1}, {962.5, 0}, {961, 0}};
    for (const auto &p : path) {
        setFuel(h, p.fuel);
        host().step(0.1);
        EXPECT_EQ(anim(h, lamp), p.lamp) << p.fuel << " kg";
    }
}

// Each charge read from a scenario; external power (its source mode 1: always) switched on at its area.
TEST_F(LongRangePreStep, BatteryLampStaysLitAndTheWarningSoundsBelowOneAndAHalf) {
    OBJHANDLE h = loadSpacecraft({"batterycharge 4"});
    host().step(0.1);
    EXPECT_EQ(anim(h, gauges(h).batteryLowLamp), 1.0);
    EXPECT_EQ(plays(h, warningSlot), 0);
    startHost();
    h = loadSpacecraft({kestrin_test::missionClockLine(700), "batterycharge 1.4", "EXTPWRSRC_MODE 1"});
    host().step(0.1);
    host().step(0.1);
    EXPECT_EQ(plays(h, warningSlot), 2);
    ASSERT_TRUE(host().loadVC(h, 0));
    ASSERT_TRUE(host().clickArea(h, 1289, PANEL_MOUSE_LBDOWN));
    ASSERT_EQ(state(h).internalPower, 0);  // external power fills the battery at the next battery step
    for (int i = 0; i < 110; ++i) host().step(0.1);
    EXPECT_EQ(state(h).batteryCharge, 100.0);
    EXPECT_EQ(anim(h, gauges(h).batteryLowLamp), 1.0) << "the pre-step never puts it out";
}

TEST_F(LongRangePreStep, CorridorLampsFollowThePeriapsisInTheSelectedWindow) {
    OBJHANDLE h = commandableSpacecraft();
    ASSERT_EQ(host().pressKey(OAPI_KEY_B), 1);  // the corridor selector one step on
    for (int i = 0; i < 40 && devices(h).corridorSwitch1.status != core::SWITCH_OPEN; ++i) host().step(0.1);
    ASSERT_EQ(devices(h).corridorSwitch1.status, core::SWITCH_OPEN);
    const core::CrewedGauges &g = gauges(h);
    const UINT alarm = devices(h).masterAlarm.animation;

    host().overrideQuery(h, hostsim::Query::PeDist, 6200000.0);
    host().step(0.1);
    EXPECT_EQ(anim(h, g.periapsisLowLamp), 1.0);
    EXPECT_EQ(anim(h, g.periapsisHighLamp), 0.0);
    EXPECT_DOUBLE_EQ(anim(h, alarm), 0.2);

    host().overrideQuery(h, hostsim::Query::PeDist, 6293000.0);  // on the bound: nothing changes
    host().step(0.1);
    EXPECT_EQ(anim(h, g.periapsisLowLamp), 1.0);
    EXPECT_DOUBLE_EQ(anim(h, alarm), 0.2);

    host().overrideQuery(h, hostsim::Query::PeDist, 6400000.0);
    host().step(0.1);
    EXPECT_EQ(anim(h, g.periapsisLowLamp), 0.0);
    EXPECT_EQ(anim(h, g.periapsisHighLamp), 0.0);
    EXPECT_DOUBLE_EQ(anim(h, alarm), devices(h).masterAlarm.position);

    host().overrideQuery(h, hostsim::Query::PeDist, 6500000.0);
    host().step(0.1);
    EXPECT_EQ(anim(h, g.periapsisHighLamp), 1.0);
    EXPECT_DOUBLE_EQ(anim(h, alarm), 0.2);
}

TEST_F(LongRangePreStep, LowOxygenLightsTheLampsAndSoundsTheAlarmInItsBand) {
    OBJHANDLE h = loadSpacecraft({oxygenUsedLine(972.0 - 44.995)});  // no crew aboard: the supply stays at 44.995
    host().step(0.1);
    EXPECT_EQ(anim(h, gauges(h).oxygenLowLamp), 1.0);
    EXPECT_DOUBLE_EQ(anim(h, devices(h).masterAlarm.animation), 0.2);
    EXPECT_NEAR(anim(h, gauges(h).oxygenGauge), 1 - 44.995 * 0.00102, 1e-12);
    const hostsim::sound::VesselSounds &s = *host().sounds(h);
    ASSERT_EQ(plays(h, 27), 1);
    for (const auto &e : s.events) {
        if (e.kind != "play" || e.slot != 27) continue;
        EXPECT_TRUE(e.a == 255 && e.b == 255 && e.c == 0);
    }

    startHost();
    h = loadSpacecraft({oxygenUsedLine(972.0 - 44.0)});  // below the alarm's band: lamp only
    host().step(0.1);
    host().step(0.1);
    EXPECT_EQ(plays(h, 27), 0);
    EXPECT_EQ(anim(h, gauges(h).oxygenLowLamp), 1.0);
}

// Below one unit of oxygen the wings and the antenna fold and then rest closed: they neither charge the
// battery nor count as deployed, and one toggle deploys them again.
TEST_F(LongRangePreStep, WingsFoldWithoutOxygenAndRestClosed) {
    // The crew of six breathe the supply below one unit in the first step.
    hostsim::crew::installCrewAddon(host());
    std::vector<std::string> lines = deployedArrayLines();
    const std::vector<std::string> crew = fullCrewLines();
    lines.insert(lines.end(), crew.begin(), crew.end());
    lines.insert(lines.end(), {kestrin_test::missionClockLine(700), "O2TIME_VAR 700",
                               oxygenUsedLine(972.0 - 1.0 - 6 * k * 0.25)});
    OBJHANDLE h = loadSpacecraft(lines);
    ASSERT_EQ(devices(h).solarPanelA1.status, core::SWITCH_OPEN);
    ASSERT_EQ(object(h).crew().GetCrewCount(), 6);
    host().step(0.5);
    ASSERT_LT(object(h).oxygenSupply().remaining.value_or(1.0), 1.0);
    EXPECT_EQ(devices(h).solarPanelA1.status, core::SWITCH_OPEN) << "the fold reads the supply of the step before";
    host().step(0.5);
    host().step(0.5);
    for (std::size_t i = 0; i < core::deployableDevices.size(); ++i) {
        const core::SwitchAnimation &d = devices(h).*core::deployableDevices[i];
        EXPECT_NE(d.status, core::SWITCH_OPEN) << "device " << i << " is moving, not deployed";
        EXPECT_NEAR(d.position, 1.0 - 2 * 0.5 * 0.1666, 1e-12) << "device " << i << ": the fold's rate alone";
    }
    for (int i = 0; i < 20; ++i) host().step(0.5);
    for (std::size_t i = 0; i < core::deployableDevices.size(); ++i) {
        const core::SwitchAnimation &d = devices(h).*core::deployableDevices[i];
        EXPECT_EQ(d.status, core::SWITCH_CLOSED) << "device " << i;
        EXPECT_EQ(d.position, 0.0) << "device " << i;
        EXPECT_EQ(anim(h, d.animation), 0.0) << "device " << i;
    }
    host().setFocus(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_S), 1);
    EXPECT_EQ(devices(h).solarPanelA1.status, core::SWITCH_OPENING);
}

// A supply of no value is no supply of 0: the first step must not fold the wings that are coming out. The
// spacecraft is made at run time, its clock past the command gate from the stage's hand-over file.
TEST_F(LongRangePreStep, FreshVesselDoesNotFoldItsWingsBeforeItsOxygenWasCounted) {
    loadScenario(kestrin_test::stageScenario());
    writeFile("KestrinLRjett.cfg", "O2TIME-ZUK7 = 700\n");
    OBJHANDLE h = createSpacecraft();
    ASSERT_FALSE(object(h).oxygenSupply().remaining.has_value());
    host().setFocus(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_S), 1);
    host().step(0.1);
    EXPECT_EQ(devices(h).solarPanelA1.status, core::SWITCH_OPENING);
    EXPECT_GT(devices(h).solarPanelA1.position, 0.0);
}

class LongRangeSuitUp : public LongRangePreStep {
protected:
    // Read from a scenario without the pilot, its clock reading met at load.
    OBJHANDLE crewedSpacecraft(double met) {
        return loadSpacecraft({kestrin_test::missionClockLine(met), "PIL_ABOARD 0"});
    }
    std::string meshAt(OBJHANDLE h, int seat) {
        const auto &slot = record(h).meshes[static_cast<std::size_t>(seat)];
        return slot && slot->mesh != nullptr ? host().meshName(slot->mesh) : std::string();
    }
};

TEST_F(LongRangeSuitUp, CrewAboardPutOnSuitsOnceWhenTheClockPasses650) {
    OBJHANDLE h = crewedSpacecraft(649.6);
    host().step(0.3);  // 649.9
    EXPECT_EQ(meshAt(h, 0), "kestrin/astronaut_int");
    host().step(0.3);  // 650.2
    const char *suited[] = {"kestrin/cmd", "", "kestrin/ms1", "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"};
    for (int seat = 0; seat < core::crewSeatCount; ++seat) {
        EXPECT_EQ(meshAt(h, seat), suited[seat]) << "seat " << seat;
        EXPECT_EQ(state(h).crewSuited[seat], seat == 1 ? 0 : 1) << "seat " << seat;
    }
    EXPECT_EQ(state(h).crewMeshSet, 1);
    const auto &slot = *record(h).meshes[2];
    EXPECT_EQ(slot.visibility, MESHVIS_EXTERNAL | MESHVIS_VC);
    EXPECT_NEAR(slot.offset.x, 1.52, 1e-12);
    EXPECT_NEAR(slot.offset.z, 6.053, 1e-12);

    host().vesselInterface(h)->DelMesh(0);
    host().step(0.3);  // 650.5: still inside the second after 650, no second suit-up
    EXPECT_EQ(meshAt(h, 0), "");
}

// A vessel whose clock starts inside the suit-up second, or just before it, suits up in its first step; one
// that starts after it never does.
TEST_F(LongRangeSuitUp, VesselStartingNearTheMarkSuitsUpInItsFirstStep) {
    const struct {
        double start;
        bool suits;
    } cases[] = {{650.5, true}, {650.0, true}, {649.95, true}, {650.85, true}, {651.0, false}, {640.0, false}};
    for (const auto &c : cases) {
        startHost();
        OBJHANDLE h = crewedSpacecraft(c.start);
        host().step(0.1);
        EXPECT_EQ(meshAt(h, 0), c.suits ? "kestrin/cmd" : "kestrin/astronaut_int") << c.start;
    }
}

TEST_F(LongRangeSuitUp, OneLongStepOverTheMarkStillSuitsUp) {
    OBJHANDLE h = crewedSpacecraft(649.0);
    host().step(5.0);
    EXPECT_EQ(meshAt(h, 0), "kestrin/cmd");
}

double angleToEarth(const hostsim::Vessel &v) {
    const VECTOR3 nose = mul(v.rot, _V(0, 0, 1));
    const VECTOR3 toEarth = unit(_V(0, 0, 0) - v.pos);
    return std::acos(dotp(nose, toEarth)) * DEG;
}

TEST_F(LongRangePreStep, EarthTrackingTurnsTheNoseToTheEarth) {
    OBJHANDLE h = loadSpacecraft({"etonoff 1", "PRPLEVEL 0:1.0"});
    host().setTimeAcceleration(20.0);
    const double before = angleToEarth(record(h));
    host().step(0.1);
    EXPECT_EQ(host().timeAcceleration(), 1.0) << "the hold keeps the time acceleration low";
    for (int i = 0; i < 1200; ++i) host().step(0.1);
    EXPECT_GT(before, 80.0);
    EXPECT_LT(angleToEarth(record(h)), 5.0);
}

TEST_F(LongRangePreStep, WithoutTrackingTheAttitudeIsLeftAlone) {
    OBJHANDLE h = createSpacecraft();
    const double before = angleToEarth(record(h));
    for (int i = 0; i < 100; ++i) host().step(0.1);
    EXPECT_NEAR(angleToEarth(record(h)), before, 1.0);
}

// A world without an Earth: nothing to point at and no shadow to fall into; the vessel flies on.
TEST_F(LongRangePreStep, WithoutEarthTrackingAndShadowFindNothing) {
    hostsim::HostOptions noEarth;
    noEarth.earth = false;
    startHost(noEarth);
    OBJHANDLE h = loadSpacecraft({"etonoff 1", "PRPLEVEL 0:1.0"});
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < 50; ++i) host().step(0.1);
    EXPECT_FALSE(state(h).inPlanetShadow);
    EXPECT_EQ(host().groupLevel(h, THGROUP_ATT_PITCHUP) + host().groupLevel(h, THGROUP_ATT_PITCHDOWN) +
                  host().groupLevel(h, THGROUP_ATT_YAWLEFT) + host().groupLevel(h, THGROUP_ATT_YAWRIGHT),
              0.0);
}

}  // namespace
