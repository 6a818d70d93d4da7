// The re-entry vehicle's pre-step in the host: the load alarms, the corridor lamps, the propellant lamp and
// sound, the cautions with their mission-clock gate, the reaction control switched off low, the control
// surfaces once per entry, what each step sees of the others, the battery, the oxygen and the clocks.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "reentry_fixture.h"

namespace {

using hostsim::Query;

constexpr int slot125 = 21, slot112 = 10, retroSlot = 25, drogueSlot = 7, oxygenSlot = 27, fuelSlot = 30;
constexpr double raised = 0.2;  // the master-alarm lamp's animation while an alarm holds it

class ReentryDescent : public kestrin_test::ReentryTest {
protected:
    // A vehicle whose every altitude reading is the given one, in still air (at its orbital speed the air of
    // a pinned low altitude would press on it far beyond what breaks it up), after a first frame whose
    // pre-step recorded that altitude for the steps of the next frame to see.
    OBJHANDLE vehicleAt(double altitude) {
        OBJHANDLE h = createVehicle();
        host().overrideQuery(h, Query::DynPressure, 0);
        flyAt(h, altitude);
        return h;
    }
    // The altitude pinned, and one frame of the given length in which the pre-step records it: its steps
    // before the record still see the altitude recorded before.
    void flyAt(OBJHANDLE h, double altitude, double frame = 0.1) {
        host().overrideQuery(h, Query::Altitude, altitude);
        host().step(frame);
    }
    // A vehicle read from a scenario (crew lines go to the stand-in crew add-on).
    OBJHANDLE loaded(const std::vector<std::string> &lines) {
        hostsim::crew::installCrewAddon(host());
        loadScenario(scenarioWith(lines));
        return host().vesselByName("RV");
    }
    // As vehicleAt, read from a scenario with the given lines; its first frame of 0.1 s comes before the
    // frames a test looks at, so the steps of the next one before the clocks advance see met.
    OBJHANDLE loadedAt(double altitude, double met, const std::vector<std::string> &lines = {}) {
        std::vector<std::string> all = {kestrin_test::missionClockLine(met - 0.1)};
        all.insert(all.end(), lines.begin(), lines.end());
        OBJHANDLE h = loaded(all);
        host().overrideQuery(h, Query::DynPressure, 0);
        flyAt(h, altitude);
        return h;
    }
    // A device's scenario line: at rest open, or moving at half way; none at rest closed.
    static std::vector<std::string> deviceLine(const char *key, int status) {
        if (status == core::SWITCH_CLOSED) return {};
        const std::string rest = status == core::SWITCH_OPEN ? "1 1.0000" : std::to_string(status) + " 0.5000";
        return {std::string(key) + " " + rest};
    }
    void setFuel(OBJHANDLE h, double kg) {
        VESSEL *v = host().vesselInterface(h);
        v->SetPropellantMass(v->GetPropellantHandleByIndex(0), kg);
    }

    // Six members aboard, as the stand-in crew add-on reads them.
    static std::vector<std::string> sixCrew() {
        return {"UMMUCREW Com-A-40-60-80", "UMMUCREW Pil-B-40-60-80", "UMMUCREW Ms1-C-40-60-80",
                "UMMUCREW Ms2-D-40-60-80", "UMMUCREW Ms3-E-40-60-80", "UMMUCREW Ms4-F-40-60-80"};
    }
    static constexpr double crewUse = 6 * core::ReentryOxygen::usePerCrewSecond;  // kg per second
    // The oxygen used before the current period, exactly as given.
    static std::string oxygenUsedLine(double used) {
        std::ostringstream line;
        line << std::setprecision(17) << "OXY_VAR " << used;
        return line.str();
    }
    // Past the command gate with six aboard, an hour on the rescue timer, the given oxygen used before the
    // period, and a vehicle docked from the start; in focus.
    OBJHANDLE dockedWithSixCrew(double used) {
        std::vector<std::string> lines = sixCrew();
        lines.insert(lines.end(), {"OP_RTIME 3600", oxygenUsedLine(used), kestrin_test::missionClockLine(700)});
        OBJHANDLE h = loaded(lines);
        EXPECT_EQ(vehicle(h).crew().GetCrewCount(), 6);
        EXPECT_TRUE(host().dock(h, 0, createVehicle("Other"), 0));
        host().setFocus(h);
        return h;
    }

    const core::ReentryGauges &gauges(OBJHANDLE h) { return vehicle(h).gaugeAnimations(); }
    double anim(OBJHANDLE h, UINT id) { return host().animationState(h, id); }
    const core::ReentryDevices &devices(OBJHANDLE h) { return std::as_const(vehicle(h)).deviceStates(); }
    double masterAlarm(OBJHANDLE h) { return anim(h, devices(h).masterAlarm.animation); }

    // Wave operations of a kind ("play", "stop") on a slot since the mark.
    std::size_t soundMark(OBJHANDLE h) { return host().sounds(h) != nullptr ? host().sounds(h)->events.size() : 0; }
    int waves(OBJHANDLE h, const char *kind, int slot, std::size_t since) {
        const hostsim::sound::VesselSounds *s = host().sounds(h);
        int n = 0;
        if (s == nullptr) return 0;
        for (std::size_t i = since; i < s->events.size(); ++i)
            n += s->events[i].kind == kind && s->events[i].slot == slot;
        return n;
    }
};

// Each row is one step at that dynamic pressure, in order: what the two lamps show afterwards and which
// alarm sounds the step started or stopped (a sound is stopped only once it was started).
TEST_F(ReentryDescent, LoadAlarmsRaiseAtTheirLimitsAndReleaseOnlyInTheirBands) {
    struct Row {
        double q;  // Pa
        double lamp125, lamp112;
        int play125, stop125, play112, stop112;
    };
    const Row path[] = {
        {99999.9, 0, 0, 0, 0, 0, 0},
        {125000, 1, 1, 1, 0, 1, 0},
        {124999.9, 0, 1, 0, 1, 1, 0},
        {125000, 1, 1, 1, 0, 1, 0},
        {105000, 0, 0, 0, 1, 0, 1},
        {125000, 1, 1, 1, 0, 1, 0},
        {104999.9, 1, 0, 0, 0, 0, 1},  // from above 125 kPa to below 105 kPa: the 125 kPa alarm stays
        {112000, 0, 1, 0, 1, 1, 0},
        {100000, 0, 1, 0, 0, 0, 0},  // at 100 kPa the 112 kPa alarm stays
        {100000.1, 0, 0, 0, 0, 0, 1},
        {100000.1, 0, 0, 0, 0, 0, 0},
        {140000, 1, 1, 1, 0, 1, 0},
        {90000, 1, 1, 0, 0, 0, 0},
    };
    OBJHANDLE h = vehicleAt(50000);
    for (const Row &r : path) {
        host().overrideQuery(h, Query::DynPressure, r.q);
        const std::size_t mark = soundMark(h);
        host().step(0.1);
        const std::string at = "q " + std::to_string(r.q) + " after row " + std::to_string(&r - path);
        EXPECT_EQ(anim(h, gauges(h).pressureLamp125), r.lamp125) << at;
        EXPECT_EQ(anim(h, gauges(h).pressureLamp112), r.lamp112) << at;
        EXPECT_EQ(waves(h, "play", slot125, mark), r.play125) << at;
        EXPECT_EQ(waves(h, "stop", slot125, mark), r.stop125) << at;
        EXPECT_EQ(waves(h, "play", slot112, mark), r.play112) << at;
        EXPECT_EQ(waves(h, "stop", slot112, mark), r.stop112) << at;
    }
}

// The master-alarm lamp is raised and released by several steps in turn, and the last one in the step
// decides: the drogue reminder releases it after the load alarms, the oxygen alarm raises it after that. The
// crew of six breathe the supply below 1 kg in the sixth frame.
TEST_F(ReentryDescent, TheLastAlarmOfTheStepDecidesTheMasterAlarm) {
    std::vector<std::string> lines = sixCrew();
    lines.insert(lines.end(), {"OP_RTIME 0", "O2TIME_VAR 0", oxygenUsedLine(14.0 - crewUse * 0.45)});
    OBJHANDLE h = loadedAt(50000, 700, lines);
    host().overrideQuery(h, Query::DynPressure, 130000);
    host().step(0.1);
    EXPECT_EQ(anim(h, gauges(h).pressureLamp125), 1.0);
    EXPECT_DOUBLE_EQ(masterAlarm(h), devices(h).masterAlarm.position) << "released by the reminder";

    flyAt(h, 6000);  // the drogue reminder is due and raises it itself
    host().overrideQuery(h, Query::DynPressure, 110000);  // the 125 kPa alarm releases it first
    host().step(0.1);
    EXPECT_EQ(anim(h, gauges(h).pressureLamp125), 0.0);
    EXPECT_DOUBLE_EQ(masterAlarm(h), raised);

    flyAt(h, 50000);
    ASSERT_GE(vehicle(h).oxygenSupply().remaining, 1.0);
    host().step(0.1);
    ASSERT_LT(vehicle(h).oxygenSupply().remaining, 1.0);
    EXPECT_DOUBLE_EQ(masterAlarm(h), raised) << "the oxygen alarm comes after the reminder";
}

// A refused shifted key sets the master-alarm switch travelling on the lamp's animation; once it rests, the
// lamp shows again what the step's alarms agree on (the drogue reminder, with the corridor lamps below the
// first corridor or unselected), whether the travel took many frames or few.
TEST_F(ReentryDescent, MasterAlarmLampShowsTheAlarmsOnceItsSwitchRests) {
    const struct {
        double altitude;
        bool belowCorridor;
        bool raised;
        double frame;
    } cases[] = {{6000, true, true, 0.1}, {50000, false, false, 0.1}, {6000, true, true, 1.5},
                 {50000, false, false, 1.5}};
    for (const auto &c : cases) {
        startHost();
        OBJHANDLE h = loadedAt(c.altitude, 700);
        host().setFocus(h);
        if (c.belowCorridor) {
            host().overrideQuery(h, Query::PeDist, 6292999);
            ASSERT_EQ(host().pressKey(OAPI_KEY_B), 1);
        }
        const core::SwitchAnimation &alarm = devices(h).masterAlarm;
        for (int press = 0; press < 3; ++press) {
            for (int i = 0; i * c.frame < 4.0; ++i) flyAt(h, c.altitude, c.frame);
            const std::string at = std::to_string(c.altitude) + " m, frame " + std::to_string(c.frame) +
                                   " s, press " + std::to_string(press);
            ASSERT_TRUE(core::deviceOpen(alarm) || core::deviceClosed(alarm)) << at;
            EXPECT_DOUBLE_EQ(masterAlarm(h), c.raised ? raised : alarm.position) << at;
            EXPECT_EQ(host().pressKey(OAPI_KEY_K, {OAPI_KEY_LSHIFT}), 1);
        }
    }
}

// The vehicle's lamps follow its own selector, stepped with its keys: rows in order, each pressing a key a
// number of times (each press left to settle over three steps with the row's periapsis), then one step. The
// lamps' rule over every state of the switches is a component test (components_test.cpp).
TEST_F(ReentryDescent, CorridorLampsShowThePeriapsisInTheCorridorTheKeysSelect) {
    struct Row {
        int key, presses;
        double pe;  // m
        double low, high;
    };
    const Row path[] = {
        {OAPI_KEY_B, 1, 6292999, 1, 0},  // the first corridor
        {OAPI_KEY_B, 0, 6463001, 1, 1},
        {OAPI_KEY_B, 0, 6400000, 0, 0},
        {OAPI_KEY_B, 1, 6410999, 1, 0},  // the second
        {OAPI_KEY_B, 0, 6415000, 0, 0},
        {OAPI_KEY_B, 1, 6419001, 0, 1},  // the third
        {OAPI_KEY_V, 3, 1, 0, 0},        // back to all off: both out, whatever the periapsis
    };
    OBJHANDLE h = loadedAt(300000, 700);
    host().setFocus(h);
    for (const Row &r : path) {
        host().overrideQuery(h, Query::PeDist, r.pe);
        for (int i = 0; i < r.presses; ++i) {
            ASSERT_EQ(host().pressKey(r.key), 1) << "row " << &r - path;
            for (int step = 0; step < 3; ++step) host().step(0.1);
        }
        host().step(0.1);
        EXPECT_EQ(anim(h, gauges(h).periapsisLowLamp), r.low) << "row " << &r - path;
        EXPECT_EQ(anim(h, gauges(h).periapsisHighLamp), r.high) << "row " << &r - path;
    }
    const core::ReentryDevices &d = devices(h);
    EXPECT_EQ(d.corridorSwitch1.status + d.corridorSwitch2.status + d.corridorSwitch3.status, 0);
}

// One step each. The sound plays on the mass read in the step before; the lamp has a dead band.
TEST_F(ReentryDescent, PropellantLampSoundAndGauge) {
    struct Row {
        double fuel;  // kg
        double lamp;
        int sounds;  // in this step, on the previous step's mass
    };
    const Row path[] = {{51, 0, 0},   {50, 1, 0}, {50.5, 1, 1}, {51, 1, 0},  {51.1, 0, 0},
                        {50.5, 0, 0}, {47, 1, 0}, {46.9, 1, 1}, {48, 1, 0}, {48, 1, 1}};
    OBJHANDLE h = vehicleAt(50000);
    for (const Row &r : path) {
        setFuel(h, r.fuel);
        const std::size_t mark = soundMark(h);
        host().step(0.1);
        EXPECT_EQ(anim(h, gauges(h).fuelLowLamp), r.lamp) << r.fuel << " kg, row " << &r - path;
        EXPECT_EQ(waves(h, "play", fuelSlot, mark), r.sounds) << r.fuel << " kg, row " << &r - path;
        EXPECT_DOUBLE_EQ(anim(h, gauges(h).fuelGauge), 1 - r.fuel * 0.001176);
    }
}

TEST_F(ReentryDescent, ReactionControlIsKeptOffBelow30Km) {
    OBJHANDLE h = vehicleAt(30000);
    host().setRcsMode(h, RCS_ROT);
    host().step(0.1);
    EXPECT_EQ(record(h).rcsMode, RCS_ROT) << "at 30 km exactly";
    flyAt(h, 29999.9);
    for (int i = 0; i < 3; ++i) {
        host().setRcsMode(h, RCS_LIN);
        host().step(0.1);
        EXPECT_EQ(record(h).rcsMode, RCS_NONE) << "step " << i;
    }
}

// The retro caution while armed retro-rockets are still high, the drogue reminder low with the drogues
// stowed; both wait for the mission clock, as the previous step left it: met is what the first of the two
// steps sees, a row's clock reaching 600 s sees 599.8 and 599.9 s in its steps and 600 s in the frame that
// records the altitude after.
TEST_F(ReentryDescent, RetroCautionAndDrogueReminderWithTheirGates) {
    struct Row {
        const char *name;
        double altitude, met;
        int retroArm, drogues;
        bool caution, reminder;
    };
    const Row rows[] = {
        {"armed at 50 km", 50000, 700, core::SWITCH_OPEN, core::SWITCH_OPEN, true, false},
        {"armed at 15 km", 15000, 700, core::SWITCH_OPEN, core::SWITCH_OPEN, false, false},
        {"armed just above 15 km", 15000.1, 700, core::SWITCH_OPEN, core::SWITCH_OPEN, true, false},
        {"armed at 110 km", 110000, 700, core::SWITCH_OPEN, core::SWITCH_OPEN, false, false},
        {"arming at 50 km", 50000, 700, core::SWITCH_OPENING, core::SWITCH_OPEN, false, false},
        {"armed at 50 km, clock reaching 600 s", 50000, 599.8, core::SWITCH_OPEN, core::SWITCH_OPEN, false, false},
        {"armed at 50 km, clock past 600 s", 50000, 600.01, core::SWITCH_OPEN, core::SWITCH_OPEN, true, false},
        {"drogues stowed at 7 km", 7000, 700, core::SWITCH_CLOSED, core::SWITCH_CLOSED, false, true},
        {"drogues stowed just above 7 km", 7000.1, 700, core::SWITCH_CLOSED, core::SWITCH_CLOSED, false, false},
        {"drogues coming out at 5 km", 5000, 700, core::SWITCH_CLOSED, core::SWITCH_OPENING, false, false},
        {"drogues stowed at 5 km, clock reaching 600 s", 5000, 599.8, core::SWITCH_CLOSED, core::SWITCH_CLOSED,
         false, false},
        {"drogues stowed on the ground", 0, 700, core::SWITCH_CLOSED, core::SWITCH_CLOSED, false, true},
    };
    for (const Row &r : rows) {
        startHost();
        std::vector<std::string> devices = deviceLine("RETRO", r.retroArm);
        for (const std::string &line : deviceLine("DROGUECHUTES", r.drogues)) devices.push_back(line);
        OBJHANDLE h = loadedAt(r.altitude, r.met, devices);
        const std::size_t mark = soundMark(h);
        for (int step = 0; step < 2; ++step) host().step(0.1);
        EXPECT_EQ(waves(h, "play", retroSlot, mark), r.caution ? 2 : 0) << r.name << ": every step";
        EXPECT_EQ(waves(h, "play", drogueSlot, mark), r.reminder ? 2 : 0) << r.name << ": every step";
        EXPECT_EQ(anim(h, gauges(h).drogueLamp), r.reminder ? 1.0 : 0.0) << r.name;
        EXPECT_DOUBLE_EQ(masterAlarm(h), r.reminder ? raised : 0.0) << r.name << ": the reminder writes last";

        // Once the cause is gone each sound is stopped, once. The frame that records the new altitude still
        // sees the old one.
        flyAt(h, 200000);
        host().step(0.1);
        host().step(0.1);
        EXPECT_EQ(waves(h, "stop", retroSlot, mark), r.caution ? 1 : 0) << r.name;
        EXPECT_EQ(waves(h, "stop", drogueSlot, mark), r.reminder ? 1 : 0) << r.name;
        EXPECT_EQ(anim(h, gauges(h).drogueLamp), 0.0) << r.name;
    }
}

// Steps of 0.01, 0.05 and 0.1 s: one elevator and one rudder from the first step a second below 90 km,
// taken away above 90 km and made again a second into the next entry.
TEST_F(ReentryDescent, ControlSurfacesOncePerEntryWhateverTheStep) {
    for (double dt : {0.01, 0.05, 0.1}) {
        startHost();
        // Made with no altitude recorded yet, which is below the entry altitude: the entry starts with the
        // first frame.
        OBJHANDLE h = createVehicle();
        host().overrideQuery(h, Query::DynPressure, 0);
        host().overrideQuery(h, Query::Altitude, 89000);
        const auto surfacesAfter = [&](double seconds) {
            const double start = host().simTime();
            while (host().simTime() < start + seconds - 1e-9) host().step(dt);
            return record(h).controlSurfaces.size();
        };
        EXPECT_EQ(surfacesAfter(1.0 - dt), 0u) << dt;
        EXPECT_EQ(surfacesAfter(dt + dt), 2u) << dt << ": made within a step of the second";
        EXPECT_EQ(surfacesAfter(3.0), 2u) << dt << ": made once";

        const core::ReentryGauges &g = gauges(h);
        const hostsim::ControlSurface &elevator = record(h).controlSurfaces[0];
        const hostsim::ControlSurface &rudder = record(h).controlSurfaces[1];
        EXPECT_TRUE(elevator.type == AIRCTRL_ELEVATOR && elevator.axis == AIRCTRL_AXIS_XPOS &&
                    elevator.anim == g.elevatorAnim && elevator.area == 1.5 && elevator.dCl == 3.5);
        EXPECT_TRUE(rudder.type == AIRCTRL_RUDDER && rudder.axis == AIRCTRL_AXIS_YPOS && rudder.anim == g.rudderAnim &&
                    rudder.area == 1.5 && rudder.dCl == 3.5);

        flyAt(h, 90000.1, dt);  // a skip out of the atmosphere
        EXPECT_EQ(surfacesAfter(dt), 0u) << dt;
        flyAt(h, 90000, dt);
        EXPECT_EQ(surfacesAfter(1.0 - 2 * dt), 0u) << dt;
        EXPECT_EQ(surfacesAfter(3.0), 2u) << dt << ": once again in the second entry";
    }
}

// Flown from 120 km with nothing pinned: the surfaces come once a second after 90 km, the reaction control
// goes off below 30 km, and this shallow entry stays below the load alarms.
TEST_F(ReentryDescent, AFlownEntryPassesItsMarksOnce) {
    const double pathAngle = 2 * RAD, speed = 7800;
    hostsim::Placement p;
    p.pos = _V(hostsim::EARTH_RADIUS + 120e3, 0, 0);
    p.vel = _V(-speed * std::sin(pathAngle), speed * std::cos(pathAngle), 0);
    p.arot = _V(-PI05, -pathAngle, 0);
    OBJHANDLE h = createVehicle("RV", p);
    double below90 = -1, surfacesAt = -1, rcsOffAt = -1, below30 = -1;
    std::size_t mostSurfaces = 0;
    while (host().simTime() < 1500) {
        const VESSEL *rv = host().vesselInterface(h);
        ASSERT_NE(rv, nullptr) << "the vehicle broke up at " << host().simTime() << " s";
        if (rv->GroundContact()) break;
        host().step(0.1);
        const double altitude = host().orbit(h).altitude;
        if (below90 < 0 && altitude <= 90e3) below90 = host().simTime();
        if (below30 < 0 && altitude < 30e3) below30 = host().simTime();
        if (surfacesAt < 0 && !record(h).controlSurfaces.empty()) surfacesAt = host().simTime();
        if (rcsOffAt < 0 && record(h).rcsMode == RCS_NONE) rcsOffAt = host().simTime();
        mostSurfaces = std::max(mostSurfaces, record(h).controlSurfaces.size());
    }
    ASSERT_GT(below90, 0);
    EXPECT_NEAR(surfacesAt - below90, 1.1, 0.15) << "a second after the altitude read below 90 km";
    EXPECT_EQ(mostSurfaces, 2u);
    EXPECT_EQ(record(h).controlSurfaces.size(), 2u);
    EXPECT_NEAR(rcsOffAt - below30, 0.1, 1e-6) << "in the step after the altitude read below 30 km";
    EXPECT_EQ(waves(h, "play", slot125, 0) + waves(h, "play", slot112, 0), 0);
}

// The order of the step shows in what each step sees: the gates before the clocks the previous clock, the
// third pressure gauge after them the new one; the entry interface and the cautions the altitude the
// previous step recorded; the oxygen the rescue timer as the previous step left it.
TEST_F(ReentryDescent, EachStepSeesTheValuesOfItsPlaceInTheOrder) {
    // A frame of 0.125 s before: it records the altitude and brings the clock to 599.95 s and the rescue
    // timer to 3600 s.
    OBJHANDLE h = loaded({"UMMUCREW Com-A-40-60-80", "OP_RTIME 3599.875", "RETRO 1 1.0000",
                          kestrin_test::missionClockLine(599.825)});
    flyAt(h, 50000, 0.125);
    host().setCameraInternal(true);
    host().overrideQuery(h, Query::DynPressure, 40000);
    host().step(0.1);
    EXPECT_EQ(waves(h, "play", retroSlot, 0), 0) << "the caution saw 599.95 s";
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).dynPressureGauge3), 1 - 40000 * 6.25e-06) << "the gauge saw 600.05 s";
    EXPECT_NEAR(vehicle(h).oxygenSupply().remaining, 15 - 3600 * 1.04166e-05, 1e-12)
        << "the timer as the frame before left it, before this step's 0.1 s";

    host().overrideQuery(h, Query::Altitude, 120000);  // read at the end of the step
    host().step(0.1);
    EXPECT_EQ(waves(h, "play", retroSlot, 0), 1) << "still 50 km for the caution";
    EXPECT_DOUBLE_EQ(vehicle(h).missionClock().missionElapsedTime, 599.95 + 0.2);
}

// One frame's host calls on the vehicle, as the host logged them: each step's first reading or setting
// comes in the order of the steps (oxygen and mass, corridor, q and propellant, dock lamp, clocks, gauges,
// dial, altitude record and reaction control). A corridor is selected, so the corridor step reads the
// periapsis.
TEST_F(ReentryDescent, OneFrameCallsTheHostInTheOrderOfItsSteps) {
    OBJHANDLE h = loadedAt(25000, 700);
    host().setFocus(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_B), 1);  // the first corridor
    host().setCameraInternal(true);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    ASSERT_EQ(devices(h).corridorSwitch1.status, core::SWITCH_OPEN);
    host().traceCalls(h);
    host().step(0.1);
    const std::vector<std::string> calls = host().tracedCalls();
    host().traceCalls(nullptr);
    const char *const order[] = {"SetEmptyMass", "GetPeDist", "GetDynPressure", "GetFuelMass",   "GetDockStatus",
                                 "GroundContact", "GetMachNumber", "GetAOA", "GetAltitude", "SetAttitudeMode"};
    std::string log;
    for (const std::string &c : calls) log += c + " ";
    std::ptrdiff_t previous = -1;
    for (const char *name : order) {
        const auto at = std::find(calls.begin(), calls.end(), name);
        ASSERT_NE(at, calls.end()) << name << " never called: " << log;
        EXPECT_GT(at - calls.begin(), previous) << name << " out of order: " << log;
        previous = at - calls.begin();
    }
}

struct GaugeRow {
    const char *name;
    bool internal;
    double altitude, met;
    bool follow, third;
};

// The needles follow the flight seen from the cockpit below 95 km; otherwise the Mach needle rests at 1
// and the pressure needles stay where they were. The dial follows the angle of attack in any view.
TEST_F(ReentryDescent, FlightGaugesFromTheCockpitBelow95Km) {
    const GaugeRow rows[] = {
        {"cockpit, 94.9 km", true, 94999.9, 700, true, true},
        {"cockpit, 95 km", true, 95000, 700, false, false},
        {"outside, 50 km", false, 50000, 700, false, false},
        {"cockpit, 50 km, clock at 599.9 s", true, 50000, 599.9, true, false},
    };
    const double mach = 3.0, q = 20000.0, aoa = -0.3;
    for (const GaugeRow &r : rows) {
        startHost();
        OBJHANDLE h = loadedAt(r.altitude, r.met);
        host().setCameraInternal(r.internal);
        host().overrideQuery(h, Query::Mach, mach);
        host().overrideQuery(h, Query::DynPressure, q);
        host().overrideQuery(h, Query::AOA, aoa);
        const core::ReentryGauges &g = gauges(h);
        const double before[] = {anim(h, g.dynPressureGauge1), anim(h, g.dynPressureGauge2),
                                 anim(h, g.dynPressureGauge3)};
        host().step(0.05);
        EXPECT_DOUBLE_EQ(anim(h, g.machGauge), r.follow ? 1 - mach * 0.0333 : 1.0) << r.name;
        EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge1), r.follow ? 1 - q * 5.185185185185e-06 : before[0]) << r.name;
        EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge2), r.follow ? 1 - q * 3.33333e-06 : before[1]) << r.name;
        EXPECT_DOUBLE_EQ(anim(h, g.dynPressureGauge3), r.third ? 1 - q * 6.25e-06 : before[2]) << r.name;
        EXPECT_DOUBLE_EQ(anim(h, g.aoaDial), (aoa * 57.34 + 180) * 0.00277) << r.name;
    }
}

// Battery steps every 10 s of simulation time, the first in the first frame. External power is always at
// hand in source mode 1, switched on and off with its cockpit switch.
TEST_F(ReentryDescent, BatteryDrainsToZeroOnInternalPowerAndIsFullOnExternal) {
    writeFile("KestrinRV.cfg", "EXTPWRSRC_MODE = 1\n");
    OBJHANDLE h = createVehicle();
    const core::ReentryModuleState &module = std::as_const(vehicle(h)).moduleState();
    for (int step = 1; step <= 3456; ++step) host().step(10.0);
    EXPECT_NEAR(module.batteryCharge, 100 - 3456 * 0.02893, 1e-9);
    EXPECT_GT(module.batteryCharge, 0.0);
    host().step(10.0);
    EXPECT_EQ(module.batteryCharge, 0.0) << "the 3457th step empties it, no lower";
    host().step(10.0);
    EXPECT_EQ(module.batteryCharge, 0.0);

    ASSERT_TRUE(host().loadVC(h, 0));
    ASSERT_TRUE(host().clickArea(h, 1289, PANEL_MOUSE_LBDOWN));
    ASSERT_EQ(module.internalPower, 0);
    host().step(10.0);
    EXPECT_EQ(module.batteryCharge, 100.0) << "external power holds it full";

    startHost();
    OBJHANDLE low = loaded({"BATTERYCHARGE 0.01"});
    host().step(10.0);
    EXPECT_EQ(std::as_const(vehicle(low)).moduleState().batteryCharge, 0.0);
}

// Six crew breathe on the rescue timer while the docking hatch is closed; the cabin takes the docked
// vessel's air while it is open; the empty mass is 12500 kg less the oxygen left. The hatch is worked with
// its key, past the command gate, a vessel docked from the start.
TEST_F(ReentryDescent, OxygenFollowsTheRescueTimerAndTheHatch) {
    // 2 kg used before the period, a further 0.225 kg breathed in its hour.
    OBJHANDLE h = dockedWithSixCrew(2.0);
    host().step(0.1);
    EXPECT_NEAR(vehicle(h).oxygenSupply().remaining, 12.775, 1e-4);
    EXPECT_DOUBLE_EQ(record(h).emptyMass, 12500 - vehicle(h).oxygenSupply().remaining);
    EXPECT_DOUBLE_EQ(anim(h, gauges(h).oxygenGauge), 1 - vehicle(h).oxygenSupply().remaining * 0.066666);

    ASSERT_EQ(host().pressKey(OAPI_KEY_D), 1);
    ASSERT_EQ(devices(h).dockingHatch.status, core::SWITCH_OPENING);
    host().step(0.1);
    EXPECT_EQ(vehicle(h).oxygenSupply().remaining, 13.0) << "nothing breathed from the supply";
    EXPECT_DOUBLE_EQ(record(h).emptyMass, 12500 - 13.0);

    // Open, then shut again with the key, with more used than the supply held.
    startHost();
    h = dockedWithSixCrew(40.0);
    ASSERT_EQ(host().pressKey(OAPI_KEY_D), 1);
    for (int i = 0; i < 100 && devices(h).dockingHatch.status != core::SWITCH_OPEN; ++i) host().step(0.1);
    ASSERT_EQ(host().pressKey(OAPI_KEY_D), 1);
    for (int i = 0; i < 100 && devices(h).dockingHatch.status != core::SWITCH_CLOSED; ++i) host().step(0.1);
    ASSERT_EQ(devices(h).dockingHatch.status, core::SWITCH_CLOSED);
    host().step(0.1);
    EXPECT_EQ(vehicle(h).oxygenSupply().remaining, 0.0);
    EXPECT_EQ(record(h).emptyMass, 12500.0);
}

// The lamp lights below 1 kg and stays lit; the looped alarm plays in the last hundredth above 0.99 kg and
// is stopped once the supply is back at 1 kg or more. Levels outside the band, each read by an empty
// vehicle (what is left is 15 kg less the offset), sound nothing.
TEST_F(ReentryDescent, OxygenAlarmLoopsJustAboveItsLampAndStopsWhenTheSupplyIsBack) {
    const struct {
        double left;  // kg
        double lamp;
    } levels[] = {{1.5, 0.0}, {1.0, 0.0}, {0.98, 1.0}, {0.5, 1.0}};
    for (const auto &l : levels) {
        startHost();
        OBJHANDLE h = loadedAt(300000, 700, {oxygenUsedLine(15.0 - l.left)});
        host().step(0.1);
        EXPECT_EQ(anim(h, gauges(h).oxygenLowLamp), l.lamp) << l.left << " kg";
        EXPECT_EQ(waves(h, "play", oxygenSlot, 0), 0) << l.left << " kg";
        EXPECT_EQ(waves(h, "stop", oxygenSlot, 0), 0) << l.left << " kg";
    }

    // Within the band and back: a crew of six breathed 0.005 kg of the last kilogram in 80 s of rescue time
    // (the timer holds while docked); the open docking hatch gives the cabin the docked vessel's air, and the
    // supply shows the kilogram again. Each row is one step after the row's action.
    struct Row {
        bool operateHatch;
        double left;  // kg
        int plays, stops;
    };
    const Row path[] = {{false, 0.995, 1, 0}, {false, 0.995, 1, 0}, {true, 1.0, 0, 1}, {false, 1.0, 0, 0}};
    startHost();
    std::vector<std::string> lines = sixCrew();
    lines.insert(lines.end(), {"OP_RTIME 80", "O2TIME_VAR 0", "OXY_VAR 14"});
    OBJHANDLE h = loadedAt(300000, 700, lines);
    ASSERT_TRUE(host().dock(h, 0, createVehicle("Other"), 0));
    host().setFocus(h);
    for (const Row &r : path) {
        if (r.operateHatch) {
            ASSERT_EQ(host().pressKey(OAPI_KEY_D), 1);
        }
        const std::size_t mark = soundMark(h);
        host().step(0.1);
        const std::string at = std::to_string(r.left) + " kg, row " + std::to_string(&r - path);
        EXPECT_NEAR(vehicle(h).oxygenSupply().remaining, r.left, 1e-5) << at;
        EXPECT_EQ(anim(h, gauges(h).oxygenLowLamp), 1.0) << at;
        EXPECT_EQ(waves(h, "play", oxygenSlot, mark), r.plays) << at;
        EXPECT_EQ(waves(h, "stop", oxygenSlot, mark), r.stops) << at;
    }
    for (const hostsim::sound::SoundEvent &e : host().sounds(h)->events) {
        if (e.kind != "play" || e.slot != oxygenSlot) continue;
        EXPECT_TRUE(e.a == 255 && e.b == 255 && e.c == 0) << "looped";
    }
}

// The rescue timer runs with a crew aboard and nothing docked; an empty vehicle shows its value at load;
// docking holds it; on the ground past 600 s both clocks stand where they are.
TEST_F(ReentryDescent, ClocksRunInFlightAndStandStillOnTheGround) {
    OBJHANDLE empty = loaded({"OP_RTIME 500", "O2RTIME 700"});
    host().runUntil(1.0, 0.25);
    EXPECT_EQ(vehicle(empty).rescueTimer().value, 500.0) << "no crew: the value at load";
    EXPECT_EQ(vehicle(empty).missionClock().missionElapsedTime, 701.0);

    startHost();
    OBJHANDLE h = loaded({"UMMUCREW Com-A-40-60-80", "OP_RTIME 500", "O2RTIME 700"});
    host().runUntil(1.0, 0.25);
    EXPECT_EQ(vehicle(h).rescueTimer().value, 501.0);

    OBJHANDLE other = createVehicle("Other");
    ASSERT_TRUE(host().dock(h, 0, other, 0));
    host().runUntil(2.0, 0.25);
    EXPECT_EQ(vehicle(h).rescueTimer().value, 501.0) << "docked: held";
    EXPECT_EQ(vehicle(h).missionClock().missionElapsedTime, 702.0);
    EXPECT_EQ(anim(h, gauges(h).dockStatusLamp), 0.0);
    host().vesselInterface(h)->Undock(ALLDOCKS);
    host().step(0.25);
    EXPECT_EQ(anim(h, gauges(h).dockStatusLamp), 1.0);

    // Dropped from 10 m: on the ground the clocks stop where they stand.
    host().setPosition(h, _V(hostsim::EARTH_RADIUS + 10, 0, 0));
    host().setVelocity(h, _V(0, 0, 0));
    while (!host().vesselInterface(h)->GroundContact() && host().simTime() < 30) host().step(0.25);
    ASSERT_TRUE(host().vesselInterface(h)->GroundContact());
    host().step(0.25);
    const double met = vehicle(h).missionClock().missionElapsedTime, rescue = vehicle(h).rescueTimer().value;
    EXPECT_GT(met, 702.0);
    EXPECT_GT(rescue, 501.0);
    host().runUntil(host().simTime() + 10, 0.25);
    EXPECT_EQ(vehicle(h).missionClock().missionElapsedTime, met);
    EXPECT_EQ(vehicle(h).rescueTimer().value, rescue);
}

// Before 600 s of mission time the ground does not stop the clock.
TEST_F(ReentryDescent, OnTheGroundBefore600SecondsTheClockRuns) {
    loadScenario(kestrin_test::vesselScenario("RV", "kestrinRV", {"STATUS Landed Earth", "POS 0 0", "HEADING 0"},
                                              {kestrin_test::missionClockLine(599.5)}));
    OBJHANDLE h = host().vesselByName("RV");
    ASSERT_TRUE(host().vesselInterface(h)->GroundContact());
    host().step(0.25);
    host().step(0.25);
    EXPECT_EQ(vehicle(h).missionClock().missionElapsedTime, 600.0) << "the step from 599.75 s still counts";
    host().step(0.25);
    host().step(0.25);
    EXPECT_EQ(vehicle(h).missionClock().missionElapsedTime, 600.25) << "600 s is not past the gate";
    host().step(0.25);
    EXPECT_EQ(vehicle(h).missionClock().missionElapsedTime, 600.25);
}

}  // namespace
