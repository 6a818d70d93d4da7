// The re-entry vehicle's landing in the host: the main chute opening below 2 km with the drogues cut away,
// the retro engine of an arming, the touchdown on water or land with its sounds, bags, chute and lamp, and
// the break-up under overload ending the vehicle's step.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "reentry_fixture.h"

namespace {

using core::SWITCH_CLOSED;
using core::SWITCH_OPEN;
using kestrin_test::ReentryTest;

constexpr double retroThrust = 93040;  // N, what tells the retro thruster from the others

class ReentryLanding : public ReentryTest {
protected:
    // The vehicle upright (+z up) at `altitude`, falling at `speed` through the air that turns with the
    // Earth, with the given lines of its own.
    OBJHANDLE drop(double altitude, double speed, const std::vector<std::string> &lines) {
        const VECTOR3 pos = _V(hostsim::EARTH_RADIUS + altitude, 0, 0);
        const VECTOR3 vel = airVelocity(pos) + _V(-speed, 0, 0);
        char place[200];
        std::snprintf(place, sizeof place,
                      "  STATUS Orbiting Earth\n  RPOS %.3f 0 0\n  RVEL %.6f %.6f %.6f\n  AROT 0 -90 0\n"
                      "  PRPLEVEL 0:1.0\n",
                      pos.x, vel.x, vel.y, vel.z);
        std::string text = "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_SHIPS\nRV:kestrinRV\n";
        text += place;
        for (const std::string &line : lines) text += "  " + line + "\n";
        loadScenario(text + "END\nEND_SHIPS\n");
        const OBJHANDLE h = host().vesselByName("RV");
        EXPECT_NE(h, nullptr);
        if (h != nullptr) host().setEmptyMass(h, 12485);
        return h;
    }
    const core::ReentryDevices &devices(OBJHANDLE h) { return std::as_const(vehicle(h)).deviceStates(); }
    int plays(OBJHANDLE h, int slot, const char *kind = "play") {
        const hostsim::sound::VesselSounds *s = host().sounds(h);
        int n = 0;
        if (s != nullptr)
            for (const auto &e : s->events) n += e.kind == kind && e.slot == slot;
        return n;
    }
    int vesselsOfClass(const std::string &className) {
        int n = 0;
        for (OBJHANDLE v : host().vessels()) n += host().vessel(v)->className == className;
        return n;
    }
    // The retro thrusters the vehicle has, and whether the main group is one of them with its flames.
    int retroThrusters(OBJHANDLE h) {
        int n = 0;
        for (const hostsim::Thruster &t : record(h).thrusters) n += t.maxThrust == retroThrust;
        return n;
    }
    void expectOneRetroEngine(OBJHANDLE h, const std::string &what) {
        ASSERT_EQ(retroThrusters(h), 1) << what;
        const auto group = record(h).groups.find(THGROUP_MAIN);
        ASSERT_NE(group, record(h).groups.end()) << what;
        ASSERT_EQ(group->second.size(), 1u) << what;
        const hostsim::Thruster *t = record(h).thruster(group->second[0]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->maxThrust, retroThrust) << what;
        int flames = 0, streams = 0;
        for (const auto &e : record(h).exhausts) flames += e.thruster == t->id;
        for (const auto &s : record(h).streams) streams += s.thruster == t->id;
        EXPECT_EQ(flames, 4) << what;
        EXPECT_EQ(streams, 4) << what;
    }
    void expectNoRetroEngine(OBJHANDLE h, const std::string &what) {
        EXPECT_EQ(retroThrusters(h), 0) << what;
        EXPECT_EQ(record(h).groups.count(THGROUP_MAIN), 0u) << what;
    }
    // Runs until the vehicle touches the ground (at most `limit` s).
    void fallToGround(OBJHANDLE h, double dt, double limit = 60) {
        const double end = host().simTime() + limit;
        while (!host().vesselInterface(h)->GroundContact() && host().simTime() < end) host().step(dt);
        ASSERT_TRUE(host().vesselInterface(h)->GroundContact());
    }
};

// Below 2000 m with the drogues out the main chute starts to open, the drogue canopies leave as four chute
// vessels and their meshes go, once, whatever the step; at 2000 m exactly nothing happens. The step sees
// the altitude the step before recorded.
TEST_F(ReentryLanding, MainChuteOpensBelowTwoKilometresOnce) {
    for (const double dt : {0.01, 0.1, 0.5}) {
        for (const double altitude : {2000.0, 1999.9}) {
            startHost();
            const std::string what = std::to_string(altitude) + " m, step " + std::to_string(dt);
            const OBJHANDLE h = drop(3000, 0, {"DROGUECHUTES 1 1.0000"});
            host().overrideQuery(h, hostsim::Query::Altitude, altitude);
            host().step(dt);
            ASSERT_EQ(vesselsOfClass("kestrin_ch"), 0) << what << ": the step saw the altitude recorded before it";
            host().step(dt);
            const bool opens = altitude < 2000;
            EXPECT_EQ(devices(h).mainChute.status != SWITCH_CLOSED, opens) << what;
            EXPECT_EQ(vesselsOfClass("kestrin_ch"), opens ? 4 : 0) << what;
            for (UINT mesh = 9; mesh <= 12; ++mesh) EXPECT_EQ(hasMesh(h, mesh), !opens) << what << ", mesh " << mesh;
            EXPECT_EQ(plays(h, 23), opens ? 1 : 0) << what;
            EXPECT_EQ(plays(h, 24), opens ? 1 : 0) << what;
            EXPECT_EQ(vehicle(h).moduleState().droguesJettisoned, opens ? 1 : 0) << what;
            if (!opens) continue;
            host().overrideQuery(h, hostsim::Query::Altitude, 1500);
            host().runUntil(host().simTime() + 5, dt);
            EXPECT_EQ(vesselsOfClass("kestrin_ch"), 4) << what << ": nothing more later";
            EXPECT_EQ(plays(h, 23), 1) << what;
        }
    }
}

// Drogues that never opened are never cut away, and the main chute stays in.
TEST_F(ReentryLanding, ClosedDroguesKeepTheMainChuteIn) {
    const OBJHANDLE h = drop(1500, 0, {});
    host().runUntil(2, 0.1);
    EXPECT_EQ(devices(h).mainChute.status, SWITCH_CLOSED);
    EXPECT_EQ(vesselsOfClass("kestrin_ch"), 0);
}

// A vehicle loaded above 2 km with its drogues out starts from its own altitude, not from 0.
TEST_F(ReentryLanding, LoadedAboveTwoKilometresWithDroguesOutKeepsItsMainChuteIn) {
    const OBJHANDLE h = drop(3000, 0, {"DROGUECHUTES 1 1.0000"});
    host().step(0.1);
    EXPECT_EQ(devices(h).mainChute.status, SWITCH_CLOSED);
    EXPECT_EQ(vesselsOfClass("kestrin_ch"), 0);
}

// Whatever the step: one engine from the first step a second after the arming completed (the timer starts
// at one step), none once disarmed, one again after re-arming. The legs and retro-rockets button arms and
// disarms, low enough for it, past the command gate.
TEST_F(ReentryLanding, OneRetroEnginePerArmingWhateverTheStep) {
    for (const double dt : {0.01, 0.05, 0.1, 0.3, 0.5}) {
        startHost();
        const std::string at = "step " + std::to_string(dt);
        const OBJHANDLE h = drop(50e3, 0, {kestrin_test::missionClockLine(700)});
        host().setFocus(h);
        ASSERT_TRUE(host().loadVC(h, 0));
        host().overrideQuery(h, hostsim::Query::Altitude, 3000);
        host().step(dt);  // disarmed: the timer starts at one step; the altitude recorded for the button
        // The button moves the arm; the step after it comes to rest sees it there.
        const auto operateArm = [&](int rest) {
            ASSERT_TRUE(host().clickArea(h, 102, PANEL_MOUSE_LBDOWN)) << at;
            for (int i = 0; i < 1000 && devices(h).retroArm.status != rest; ++i) host().step(dt);
            ASSERT_EQ(devices(h).retroArm.status, rest) << at;
        };
        for (int arming = 0; arming < 2; ++arming) {
            operateArm(SWITCH_OPEN);
            ASSERT_EQ(retroThrusters(h), 0) << at << ": none while arming";
            double timer = dt;
            while (timer + dt < 1.0 - 1e-9) {
                host().step(dt);
                timer += dt;
                ASSERT_EQ(retroThrusters(h), 0) << at << " at " << timer;
            }
            host().step(dt);
            expectOneRetroEngine(h, at + ": the first step at or past a second");
            host().runUntil(host().simTime() + 3, dt);
            expectOneRetroEngine(h, at + ": still one");

            operateArm(SWITCH_CLOSED);
            host().step(dt);
            expectNoRetroEngine(h, at + ": disarmed");
            host().runUntil(host().simTime() + 2, dt);
            expectNoRetroEngine(h, at + ": still disarmed");
        }
    }
}

// The engine fires from the main tank with the host's main-engine controls.
TEST_F(ReentryLanding, RetroEngineBurnsTheMainTank) {
    const OBJHANDLE h = drop(50e3, 0, {"RETRO 1 1.0000"});
    host().overrideQuery(h, hostsim::Query::Altitude, 50e3);
    host().runUntil(2, 0.1);
    expectOneRetroEngine(h, "loaded armed");
    const double before = record(h).propellantMass();
    host().setMainThrust(h, 1.0);
    host().step(1.0);
    EXPECT_NEAR(before - record(h).propellantMass(), retroThrust / 3207, 1e-6);
}

// Water after 600 s, loaded above 600 s, under the main chute: the splash sound in its window, the bags
// full 2 s after passing 20 m, the water loop in every step on the water, the chute deflated about 6.8 s
// after contact.
TEST_F(ReentryLanding, SplashDownAfterTheGate) {
    const OBJHANDLE h = drop(40, 8, {"O2RTIME 1000.0000", "PAR 1 1.0000"});
    const VESSEL *rv = host().vesselInterface(h);
    const double dt = 0.05;
    double passed20 = -1;
    int splashes = 0;
    // The step's sounds follow the altitude it starts from.
    while (!rv->GroundContact() && host().simTime() < 30) {
        const int before = plays(h, 18);
        const double alt = host().orbit(h).altitude;
        if (passed20 < 0 && alt < 20) passed20 = host().simTime();
        host().step(dt);
        if (plays(h, 18) > before) {
            EXPECT_GE(alt, 9.9);
            EXPECT_LE(alt, 10.9);
            ++splashes;
        }
    }
    ASSERT_TRUE(rv->GroundContact());
    const double contact = host().simTime();
    EXPECT_GE(splashes, 1);
    ASSERT_GT(passed20, 0);
    const core::ReentryDevices &d = devices(h);
    while (host().simTime() < contact + 6.6) {
        const int loops = plays(h, 19);
        host().step(dt);
        ASSERT_EQ(plays(h, 19), loops + 1) << "the water loop in every step, at " << host().simTime();
        if (host().simTime() >= passed20 + 2 - dt / 2) {
            EXPECT_EQ(d.flotationBags.position, 1.0);
            EXPECT_EQ(d.flotationBags.status, SWITCH_OPEN);
            EXPECT_EQ(host().animationState(h, d.flotationBags.animation), 1.0);
        }
    }
    EXPECT_LT(d.chuteDeflation.position, 1.0);
    host().runUntil(contact + 7, dt);
    EXPECT_EQ(d.chuteDeflation.position, 1.0);
    EXPECT_EQ(d.chuteDeflation.status, SWITCH_OPEN);
    EXPECT_EQ(host().animationState(h, d.chuteDeflation.animation), 1.0);
}

// Loaded at 600 s or less: the bags never inflate in that run, however long it flies; no water sounds
// while the clock stands at or below 600 s.
TEST_F(ReentryLanding, LoadedBeforeTheGateNeverInflatesItsBags) {
    for (const char *clock : {"O2RTIME 600.0000", "O2RTIME 300.0000"}) {
        startHost();
        const OBJHANDLE h = drop(40, 8, {clock});
        host().runUntil(400, 0.5);
        EXPECT_EQ(devices(h).flotationBags.position, 0.0) << clock;
        EXPECT_EQ(plays(h, 18), 0) << clock;
    }
}

// Land: the thump in the step that passes 7.9 m, whatever the step's length; on contact the chute deflates.
// After 600 s the no-retro lamp is left alone; at 600 s or less it lights with the alarm unless the
// retro-rockets are armed.
TEST_F(ReentryLanding, LandTouchdownBranches) {
    struct Case {
        const char *clock;
        bool armed;
        double dt;
        double lamp;  // the no-retro lamp after contact
        int warnings;
        bool lampStep;  // the touchdown step sets the lamp and the master alarm
    };
    const Case cases[] = {
        {"O2RTIME 1000.0000", false, 0.01, 0.0, 0, false},
        {"O2RTIME 1000.0000", false, 0.5, 0.0, 0, false},
        {"O2RTIME 500.0000", false, 0.1, 1.0, 1, true},
        {"O2RTIME 500.0000", true, 0.1, 0.0, 0, true},
    };
    for (const Case &c : cases) {
        startHost();
        std::vector<std::string> lines = {c.clock, "GALLSWITCH 1 1.0000"};
        if (c.armed) lines.push_back("RETRO 1 1.0000");
        const OBJHANDLE h = drop(40, 8, lines);
        const std::string what = std::string(c.clock) + (c.armed ? " armed" : "") + " step " + std::to_string(c.dt);
        fallToGround(h, c.dt);
        host().step(c.dt);  // the first step that starts on the ground
        EXPECT_EQ(plays(h, 28), 1) << what;
        const core::ReentryDevices &d = devices(h);
        EXPECT_GT(d.chuteDeflation.position, 0.0) << what;
        EXPECT_EQ(d.chuteDeflation.status, SWITCH_OPEN) << what;
        EXPECT_EQ(host().animationState(h, vehicle(h).gaugeAnimations().noRetroLamp), c.lamp) << what;
        EXPECT_EQ(plays(h, 29) > 0, c.warnings > 0) << what;
        // After 600 s the drogue reminder writes the master alarm too; before, the touchdown is its last writer.
        const double alarm = host().animationState(h, d.masterAlarm.animation);
        if (c.lampStep) {
            EXPECT_EQ(alarm, c.warnings > 0 ? 0.2 : d.masterAlarm.position) << what;
        }
        EXPECT_EQ(plays(h, 29, "stop") > 0, c.armed) << what;
        EXPECT_EQ(d.flotationBags.position, 0.0) << what << ": no bags on land";
    }
}

// Above 140 kPa the vehicle breaks up in its step: five pieces, the vehicle deleted, and nothing of it
// heard from after the deletion request; at 140 kPa exactly it holds.
TEST_F(ReentryLanding, BreakUpEndsTheVehicleInItsStep) {
    std::vector<std::string> events;
    host().setEventSink([&](const hostsim::Event &e) { events.push_back(e.kind + " " + e.text); });
    const OBJHANDLE h = drop(40e3, 2000, {"O2RTIME 1000.0000"});
    host().overrideQuery(h, hostsim::Query::DynPressure, 140000);
    host().step(0.1);
    ASSERT_NE(host().vesselByName("RV"), nullptr) << "holds at 140 kPa";
    host().overrideQuery(h, hostsim::Query::DynPressure, 140000.1);
    events.clear();
    host().step(0.1);
    EXPECT_EQ(host().vesselByName("RV"), nullptr);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(vesselsOfClass("kestrin_deb" + std::to_string(i)), 1) << i;
    std::size_t deleted = events.size();
    int created = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == "deleted RV") deleted = i;
        if (events[i].rfind("created RV_deb", 0) == 0) {
            EXPECT_LT(i, deleted) << "the pieces first";
            ++created;
        }
    }
    EXPECT_EQ(created, 5);
    ASSERT_LT(deleted, events.size());
    for (std::size_t i = deleted + 1; i < events.size(); ++i)
        EXPECT_EQ(events[i].find(" RV "), std::string::npos) << "after the deletion: " << events[i];
}

}  // namespace
