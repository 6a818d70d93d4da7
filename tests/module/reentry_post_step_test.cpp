// The re-entry vehicle's post-step in the host: the device machine with its light-switch ends and the
// position-light blinker, the cockpit camera under thrust (the retro engine's too) and in dense air, the
// engine glow, the battery alarms, crew coming aboard from outside or from a docked vessel, and the heat
// shield glowing, burned and with the legs out.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../clients/crew_test_support.h"
#include "core/common/camera_shake.h"
#include "reentry_fixture.h"

namespace {

using core::SwitchAnimation;
using crew_test::CrewShip;
using crew_test::CrewShipSetup;
using crew_test::expectVector;

const VECTOR3 eyePoints[] = {{{-0.45, 2.18, -1.25}},  {{0.45, 2.18, -1.25}},   {{0.601, 0.144, -1.0}},
                             {{-0.601, 0.144, -1.0}}, {{-1.601, 0.144, -1.0}}, {{1.601, 0.144, -1.0}}};
const VECTOR3 classCapsCamera{{-0.45, 2.18, -1.25}};

class ReentryPostStep : public kestrin_test::ReentryTest {
protected:
    const core::ReentryDevices &devices(OBJHANDLE h) { return std::as_const(vehicle(h)).deviceStates(); }
    const core::ReentryModuleState &moduleState(OBJHANDLE h) { return std::as_const(vehicle(h)).moduleState(); }

    bool positionLightsLit(OBJHANDLE h) {
        const core::CrewLights &lights = vehicle(h).lights();
        bool lit = true, dark = true;
        for (int i = 0; i < core::CrewLights::positionCount; ++i) {
            const bool on = lights.position(i)->IsActive() && lights.positionBeaconSpec(i).active;
            const bool off = !lights.position(i)->IsActive() && !lights.positionBeaconSpec(i).active;
            lit = lit && on;
            dark = dark && off;
        }
        EXPECT_TRUE(lit || dark) << "the lights and beacons switch together";
        return lit;
    }
    int playsOf(OBJHANDLE h, int slot) {
        int n = 0;
        if (const hostsim::sound::VesselSounds *s = host().sounds(h))
            for (const hostsim::sound::SoundEvent &e : s->events)
                if (e.kind == "play" && e.slot == slot) ++n;
        return n;
    }
};

// A light switch comes to rest one step after its position reaches the end, and its light follows in
// that step, not before.
TEST_F(ReentryPostStep, DockingLightFollowsItsSwitchInTheStepItComesToRest) {
    OBJHANDLE h = createVehicle();
    ASSERT_TRUE(host().loadVC(h, 0));
    const SwitchAnimation &sw = devices(h).dockingLightSwitch;
    const struct {
        bool toggle;  // before the frame
        double position;
        int status;
        bool lit;
    } frames[] = {
        {true, 0.4, core::SWITCH_OPENING, false},  {false, 0.8, core::SWITCH_OPENING, false},
        {false, 1.0, core::SWITCH_OPENING, false}, {false, 1.0, core::SWITCH_OPEN, true},
        {true, 0.6, core::SWITCH_CLOSING, true},   {false, 0.2, core::SWITCH_CLOSING, true},
        {false, 0.0, core::SWITCH_CLOSING, true},  {false, 0.0, core::SWITCH_CLOSED, false},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        if (frames[i].toggle) {
            EXPECT_TRUE(host().clickArea(h, 1293, PANEL_MOUSE_LBDOWN)) << "the light's switch";
        }
        host().step(0.1);
        EXPECT_NEAR(sw.position, frames[i].position, 1e-12) << "frame " << i;
        EXPECT_EQ(sw.status, frames[i].status) << "frame " << i;
        EXPECT_EQ(vehicle(h).lights().dockingSpot()->IsActive(), frames[i].lit) << "frame " << i;
        EXPECT_NEAR(host().animationState(h, sw.animation), frames[i].position, 1e-12) << "frame " << i;
    }
}

// With the switch open the lights flash for the last 0.2 s of each second (exactly at 1.0 s they stay as
// they were); closing the switch leaves them as they stand until it reaches 0, then puts them out and
// starts the phase over.
TEST_F(ReentryPostStep, PositionLightsBlinkAndGoOutWhenTheirSwitchReachesZero) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700), "positionlight 1 1.0"});
    ASSERT_TRUE(host().loadVC(h, 0));
    const SwitchAnimation &sw = devices(h).positionLightSwitch;
    const struct {
        double phase;  // s, after the frame
        bool lit;
    } open[] = {{0.125, false}, {0.25, false}, {0.375, false}, {0.5, false}, {0.625, false}, {0.75, false},
                {0.875, true},  {1.0, true},   {0.0, false},   {0.125, false}, {0.25, false}, {0.375, false},
                {0.5, false},   {0.625, false}, {0.75, false}, {0.875, true}};
    for (std::size_t i = 0; i < std::size(open); ++i) {
        host().step(0.125);
        EXPECT_DOUBLE_EQ(moduleState(h).blinkTimer, open[i].phase) << "frame " << i;
        EXPECT_EQ(positionLightsLit(h), open[i].lit) << "frame " << i;
    }

    EXPECT_TRUE(host().clickArea(h, 1294, PANEL_MOUSE_LBDOWN)) << "the lights' switch";
    host().step(0.125);
    host().step(0.125);
    EXPECT_DOUBLE_EQ(sw.position, 0.0);
    EXPECT_TRUE(positionLightsLit(h)) << "closing: the blinker rests";
    EXPECT_DOUBLE_EQ(moduleState(h).blinkTimer, 0.875);
    host().step(0.125);
    EXPECT_EQ(sw.status, core::SWITCH_CLOSED);
    EXPECT_FALSE(positionLightsLit(h));
    EXPECT_DOUBLE_EQ(moduleState(h).blinkTimer, 0.0);
    for (int i = 0; i < 20; ++i) host().step(0.125);
    EXPECT_FALSE(positionLightsLit(h)) << "out for good";
}

struct ShakeCase {
    const char *what;
    bool internal;
    double hover;
    std::vector<int> positions;  // the cockpit positions the user tries, in order
    int seat;                    // the position the view shakes around
    double amplitude;            // 0: the camera stays where the class capabilities put it
};

// Before 600 s the launch's hover group shakes the cockpit view around the seat the user is in.
TEST_F(ReentryPostStep, HoverGroupShakesTheCockpitViewAroundTheSeat) {
    const ShakeCase cases[] = {
        {"commander's seat", true, 0.3, {}, 0, 0.3 / 1960},
        {"lower deck, left outer", true, 1.0, {4}, 4, 1.0 / 1960},
        {"outside view", false, 0.3, {}, 0, 0.0},
        {"no thrust", true, 0.0, {}, 0, 0.0},
        {"no such cockpit position: the last one taken stays", true, 0.3, {4, 6}, 4, 0.3 / 1960},
    };
    for (const ShakeCase &c : cases) {
        startHost();
        OBJHANDLE h = createVehicle();
        host().setCameraInternal(c.internal);
        for (int position : c.positions) EXPECT_EQ(host().loadVC(h, position), position < 6) << c.what;
        host().step(0.1);  // the first post-step makes the launch phase's hover group
        host().setGroupLevel(h, THGROUP_HOVER, c.hover);
        for (int frame = 0; frame < 3; ++frame) {
            host().step(0.1);
            const VECTOR3 want = c.amplitude > 0 ? eyePoints[c.seat] + core::shakeOffset(host().simTime(), c.amplitude)
                                                 : classCapsCamera;
            expectVector(record(h).cameraOffset, want, std::string(c.what) + ", frame " + std::to_string(frame),
                         1e-12);
        }
    }
}

struct BuffetCase {
    const char *what;
    bool internal;
    double loadedClock;  // s
    double dynPressure;  // Pa
    double airspeed;     // m/s
    std::optional<double> amplitude;  // none: the camera stays where it was before the frames
};

// In the cockpit of a vehicle loaded past 600 s the air shakes the eye point from q v = 4e7 on, fully from
// 1.4e8; below the onset the eye point is set still.
TEST_F(ReentryPostStep, BuffetingGrowsWithDynamicPressureTimesAirspeed) {
    const BuffetCase cases[] = {
        {"thin air", true, 700, 30000, 1000, 0.0},
        {"at the onset", true, 700, 40000, 1000, 0.0},
        {"half way", true, 700, 45000, 2000, 0.5},
        {"full", true, 700, 70000, 2000, 1.0},
        {"beyond full", true, 700, 100000, 2000, 1.0},
        {"outside view", false, 700, 70000, 2000, std::nullopt},
        {"loaded at 600 s", true, 600, 70000, 2000, std::nullopt},
    };
    for (const BuffetCase &c : cases) {
        startHost();
        OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(c.loadedClock)});
        host().setCameraInternal(c.internal);
        if (c.internal) {
            ASSERT_TRUE(host().loadVC(h, 2));
        }
        const VECTOR3 still = record(h).cameraOffset;
        host().overrideQuery(h, hostsim::Query::DynPressure, c.dynPressure);
        host().overrideQuery(h, hostsim::Query::Airspeed, c.airspeed);
        for (int frame = 0; frame < 3; ++frame) {
            host().step(0.1);
            const VECTOR3 want =
                c.amplitude ? eyePoints[2] + core::shakeOffset(host().simTime(), *c.amplitude, core::aeroBuffeting)
                            : still;
            expectVector(record(h).cameraOffset, want, std::string(c.what) + ", frame " + std::to_string(frame),
                         1e-12);
        }
    }
}

// The retro engine armed and fired at full: outside, the main group shakes the eye point within 11/19600 m
// on each axis; in the cockpit of a vehicle loaded past 600 s the buffeting acts too and its offset stays,
// still here in thin air. The engine glow follows the main level.
TEST_F(ReentryPostStep, MainEngineShakeAndTheBuffetingThatReplacesIt) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700), "RETRO 1 1.0", "PRPLEVEL 0:1"});
    ASSERT_TRUE(host().loadVC(h, 1));
    host().runUntil(host().simTime() + 1.5, 0.1);  // the engine comes a second after arming
    host().setGroupLevel(h, THGROUP_MAIN, 1.0);
    ASSERT_DOUBLE_EQ(host().groupLevel(h, THGROUP_MAIN), 1.0);

    host().setCameraInternal(false);
    const double bound = 11.0 / 19600;
    for (int frame = 0; frame < 20; ++frame) {
        host().step(0.1);
        const VECTOR3 offset = record(h).cameraOffset - eyePoints[1];
        expectVector(offset, core::shakeOffset(host().simTime(), 1.0 / 19600), "outside", 1e-12);
        for (double axis : {offset.x, offset.y, offset.z}) EXPECT_LE(std::abs(axis), bound) << frame;
        EXPECT_NE(length(offset), 0.0) << frame;
    }
    EXPECT_DOUBLE_EQ(moduleState(h).engineGlowLevel, 1.0);

    host().setCameraInternal(true);
    host().overrideQuery(h, hostsim::Query::DynPressure, 10.0);
    host().step(0.1);
    expectVector(record(h).cameraOffset, eyePoints[1], "cockpit: the buffeting's still eye point stays", 0.0);

    host().setGroupLevel(h, THGROUP_MAIN, 0.0);
    host().step(0.1);
    EXPECT_DOUBLE_EQ(moduleState(h).engineGlowLevel, 0.0);
}

// The battery lamp lights below 5 % and stays lit; below 1.5 % the alarm plays once in every step. The
// charge drains a battery step every 10 s on internal power; external power (always at hand in source mode
// 1, switched with its cockpit switch) fills it at the next.
TEST_F(ReentryPostStep, BatteryAlarms) {
    writeFile("KestrinRV.cfg", "EXTPWRSRC_MODE = 1\n");
    OBJHANDLE h = loadVehicle({"BATTERYCHARGE 6.0"});
    ASSERT_TRUE(host().loadVC(h, 0));
    const UINT lamp = vehicle(h).gaugeAnimations().batteryLowLamp;
    const struct {
        double below;  // % the charge is drained to first; 0: switched to external power instead
        double lamp;
        int alarms;  // in two frames
    } steps[] = {{6.0, 0.0, 0}, {4.9, 1.0, 0}, {1.4, 1.0, 2}, {0, 1.0, 0}};
    for (const auto &s : steps) {
        if (s.below == 0) {
            ASSERT_TRUE(host().clickArea(h, 1289, PANEL_MOUSE_LBDOWN));
            for (int i = 0; i < 2; ++i) host().step(10.0);  // the next battery step comes within 20 s
            ASSERT_EQ(moduleState(h).batteryCharge, 100.0);
        }
        for (int i = 0; i < 500 && moduleState(h).batteryCharge >= s.below && s.below > 0; ++i) host().step(10.0);
        const double charge = moduleState(h).batteryCharge;
        if (s.below > 0) {
            ASSERT_TRUE(charge < s.below && charge > s.below - 0.1) << s.below;
        }
        const int before = playsOf(h, 30);
        host().step(0.1);
        host().step(0.1);
        EXPECT_DOUBLE_EQ(host().animationState(h, lamp), s.lamp) << charge;
        EXPECT_EQ(playsOf(h, 30) - before, s.alarms) << charge;
    }
}

struct ShieldFrame {
    double altitude;  // m
    double dynPressure;  // Pa
    double airspeed;     // m/s
    const char *shield;  // the mesh in the shield's slot after the frame, "" for none
    int status;          // the shield state a save keeps
};

// Down through the heat with a clock past 600 s: the fresh shield glows while seen from outside in dense
// fast air, the burned one goes on just below 18 km and stays on (the glow never covers it again), and the
// saved state follows the altitude, with the legs out below 5 km.
class ReentryHeatShield : public ReentryPostStep {
protected:
    void fly(OBJHANDLE h, const std::vector<ShieldFrame> &frames, const std::string &view) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const ShieldFrame &f = frames[i];
            host().overrideQuery(h, hostsim::Query::Altitude, f.altitude);
            host().overrideQuery(h, hostsim::Query::DynPressure, f.dynPressure);
            host().overrideQuery(h, hostsim::Query::Airspeed, f.airspeed);
            host().step(0.1);
            const auto &meshes = record(h).meshes;
            const std::string shown = meshes.size() > 8 && meshes[8] ? host().meshName(meshes[8]->mesh) : "";
            EXPECT_EQ(shown, f.shield) << view << ", frame " << i;
            EXPECT_EQ(moduleState(h).heatShieldStatus, f.status) << view << ", frame " << i;
        }
    }
    double glowAlpha(OBJHANDLE h) { return oapiMeshMaterial(moduleState(h).heatShieldMesh, 0)->diffuse.a; }
};

TEST_F(ReentryHeatShield, SeenFromOutsideTheBurnedShieldGoesOnAndStays) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700)});
    host().setCameraInternal(false);
    fly(h,
        {
            {60000, 900, 7000, "", 0},                       // too little air to glow
            {60000, 5000, 7000, "kestrin/heatshield", 0},    // glowing
            {17950, 5000, 3000, "kestrin/burnedshield", 0},  // burned
            {16000, 5000, 3000, "kestrin/burnedshield", 0},  // glow conditions, the burned shield stays
            {14000, 5000, 1000, "kestrin/burnedshield", 2},
            {4000, 3000, 100, "kestrin/burnedshield", 2},
        },
        "outside");

    // The legs out below 5 km, read with the save (their button would put the legs' shield on).
    std::string withLegs = host().scenarioText();
    const std::size_t block = withLegs.find("RV:kestrinRV\n");
    ASSERT_NE(block, std::string::npos);
    withLegs.insert(withLegs.find("END\n", block), "  ZAMPA1 1 1.0000\n");
    startHost();
    loadScenario(withLegs);
    h = host().vesselByName("RV");
    ASSERT_NE(h, nullptr);
    host().setCameraInternal(false);
    fly(h, {{4000, 3000, 100, "kestrin/burnedshield", 3}}, "outside, legs out");

    const std::string saved = host().scenarioText();
    EXPECT_NE(saved.find("HSSTATUS 3"), std::string::npos);
    startHost();
    loadScenario(saved);
    OBJHANDLE again = host().vesselByName("RV");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(hasMesh(again, 8));
    EXPECT_EQ(host().meshName(record(again).meshes[8]->mesh), "kestrin/burnedshield_leg") << "kept by the save";
}

TEST_F(ReentryHeatShield, WatchedFromTheCockpitNoBurnedShieldGoesOn) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700)});
    host().setCameraInternal(true);
    fly(h,
        {
            {60000, 5000, 7000, "", 0},
            {17950, 5000, 3000, "", 0},
            {14000, 5000, 1000, "", 2},
        },
        "cockpit");
}

// The shield's texture belongs to its template, which the capsules' shields share: with a capsule glowing
// after the vehicle in every frame, each frame ends with the capsule's picture on it; once the capsule is
// below its glow, with the vehicle's again.
TEST_F(ReentryHeatShield, TheSharedShieldTextureShowsThePictureCopiedLastInEveryFrame) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700)});
    const OBJHANDLE capsule = host().createVessel("C", "kestrinLRcap");
    ASSERT_NE(capsule, nullptr);
    host().setCameraInternal(false);
    for (OBJHANDLE v : {h, capsule}) {
        host().overrideQuery(v, hostsim::Query::Altitude, 60000);
        host().overrideQuery(v, hostsim::Query::DynPressure, 5000);
        host().overrideQuery(v, hostsim::Query::Airspeed, 7000);
    }
    for (int frame = 0; frame < 3; ++frame) {
        host().step(0.1);
        const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(moduleState(h).heatShieldTexture);
        ASSERT_NE(ops, nullptr);
        ASSERT_EQ(ops->size(), 1u) << "frame " << frame;
        EXPECT_NE(ops->back().source, moduleState(h).shieldGlowSurface) << "frame " << frame;
    }
    host().overrideQuery(capsule, hostsim::Query::Altitude, 12000);
    host().step(0.1);
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(moduleState(h).heatShieldTexture);
    ASSERT_EQ(ops->size(), 1u);
    EXPECT_EQ(ops->back().source, moduleState(h).shieldGlowSurface);
}

// The shield's material belongs to its template too: the vehicle glowing alone, then a capsule glowing after
// it at another alpha, then the capsule below its glow: each frame ends with the alpha given last, and the
// vehicle's again once it is the only one glowing.
TEST_F(ReentryHeatShield, TheSharedShieldMaterialShowsTheAlphaGivenLastInEveryFrame) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700)});
    host().setCameraInternal(false);
    fly(h, {{20000, 5000, 7000, "kestrin/heatshield", 0}, {20000, 5000, 7000, "kestrin/heatshield", 0}}, "alone");
    const double vehicleAlpha = glowAlpha(h);
    const OBJHANDLE capsule = host().createVessel("C", "kestrinLRcap");
    ASSERT_NE(capsule, nullptr);
    host().overrideQuery(capsule, hostsim::Query::Altitude, 20000);
    host().overrideQuery(capsule, hostsim::Query::DynPressure, 5000);
    host().overrideQuery(capsule, hostsim::Query::Airspeed, 19.9);
    for (int frame = 0; frame < 2; ++frame) {
        host().step(0.1);
        EXPECT_EQ(glowAlpha(h), 0.0) << "the capsule's, frame " << frame;
    }
    host().overrideQuery(capsule, hostsim::Query::Altitude, 12000);
    host().step(0.1);
    EXPECT_EQ(glowAlpha(h), vehicleAlpha);
    ASSERT_TRUE(oapiDeleteVessel(capsule));
    host().step(0.1);
    host().overrideQuery(h, hostsim::Query::Airspeed, 19.9);
    host().step(0.1);
    EXPECT_EQ(glowAlpha(h), 0.0) << "alone again, a new alpha";
}

// The vehicle out of its glow (too little air) while a capsule glows on the shared material and goes: back in
// its glow with the same air, the vehicle gives its own alpha again.
TEST_F(ReentryHeatShield, TheVehicleBackInItsGlowGivesItsAlphaAfterAnotherGlowedMeanwhile) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700)});
    host().setCameraInternal(false);
    fly(h, {{20000, 5000, 7000, "kestrin/heatshield", 0}, {20000, 5000, 7000, "kestrin/heatshield", 0}}, "alone");
    const double vehicleAlpha = glowAlpha(h);
    ASSERT_NE(vehicleAlpha, 0.0);
    host().overrideQuery(h, hostsim::Query::DynPressure, 900);
    host().step(0.1);
    const OBJHANDLE capsule = host().createVessel("C", "kestrinLRcap");
    ASSERT_NE(capsule, nullptr);
    host().overrideQuery(capsule, hostsim::Query::Altitude, 20000);
    host().overrideQuery(capsule, hostsim::Query::DynPressure, 5000);
    host().overrideQuery(capsule, hostsim::Query::Airspeed, 19.9);
    host().step(0.1);
    ASSERT_EQ(glowAlpha(h), 0.0) << "the capsule's";
    ASSERT_TRUE(oapiDeleteVessel(capsule));
    host().step(0.1);
    host().overrideQuery(h, hostsim::Query::DynPressure, 5000);
    host().step(0.1);
    EXPECT_EQ(glowAlpha(h), vehicleAlpha);
}

// The glow's alpha on the shield's material, with the glow picture on its texture; none below 20 m/s.
TEST_F(ReentryHeatShield, GlowAlphaFollowsTheAirAndIsNoneBelow20MetresPerSecond) {
    OBJHANDLE h = loadVehicle({kestrin_test::missionClockLine(700)});
    host().setCameraInternal(false);
    fly(h, {{50000, 5000, 7000, "kestrin/heatshield", 0}}, "fast");
    EXPECT_FLOAT_EQ(glowAlpha(h), 1.0f);
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(moduleState(h).heatShieldTexture);
    ASSERT_NE(ops, nullptr);
    ASSERT_FALSE(ops->empty());
    EXPECT_EQ(ops->back().kind, "blt");
    EXPECT_EQ(ops->back().source, moduleState(h).shieldGlowSurface);
    EXPECT_EQ(ops->back().w, 128);
    EXPECT_EQ(ops->back().h, 128);

    fly(h, {{20000, 5000, 19.9, "kestrin/heatshield", 0}}, "slow");
    EXPECT_FLOAT_EQ(glowAlpha(h), 0.0f);
    fly(h, {{20000, 5000, 7000, "kestrin/heatshield", 0}}, "fast again");
    EXPECT_GT(glowAlpha(h), 0.0f);
    host().setCameraInternal(true);
    fly(h, {{20000, 5000, 19.9, "kestrin/heatshield", 0}}, "from the cockpit");
    EXPECT_GT(glowAlpha(h), 0.0f) << "the last alpha stays while the glow is not looked at";
}

// Crew coming aboard, with the stand-in crew add-on: the vehicle carries the fourth specialist and a
// running oxygen period; a station docked at its port, or a crew member outside, brings someone in.
class ReentryCrewArrival : public ReentryPostStep {
protected:
    void SetUp() override {
        ReentryPostStep::SetUp();
        prepare();
    }
    void prepare() {
        hostsim::crew::installCrewAddon(host());
        host().registerVesselClass("CrewShip", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<CrewShip>(h, flightModel, CrewShipSetup{});
        });
        loadScenario(scenarioWith({"UMMUCREW Com-MS4-30-60-70", "MS4_ABOARD 1", "OXY_VAR 2", "O2TIME_VAR 100",
                                   "OP_RTIME 4000"}));
        rv = host().vesselByName("RV");
        ASSERT_NE(rv, nullptr);
        host().setFocus(rv);
    }
    OBJHANDLE near(const std::string &name, VECTOR3 local) {
        hostsim::Placement place;
        host().vesselInterface(rv)->Local2Rel(local, place.pos);
        place.vel = record(rv).vel;
        OBJHANDLE s = host().createVessel(name, "CrewShip", place);
        EXPECT_NE(s, nullptr);
        return s;
    }
    void moveTo(OBJHANDLE h, VECTOR3 local) {
        VECTOR3 global;
        host().vesselInterface(rv)->Local2Rel(local, global);
        host().setPosition(h, global);
    }
    // Frames until the post-step reports an arrival; stops in that frame.
    bool stepUntilArrival(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            host().step(0.1);
            if (vehicle(rv).hudMessage().timeLeft() > 0) return true;
        }
        return false;
    }
    std::vector<std::optional<hostsim::MeshSlot>> crewSlots() {
        const auto &m = record(rv).meshes;
        std::vector<std::optional<hostsim::MeshSlot>> out;
        for (int seat = 0; seat < core::crewSeatCount; ++seat)
            out.push_back(static_cast<std::size_t>(seat) < m.size() ? m[seat] : std::nullopt);
        return out;
    }
    OBJHANDLE rv = nullptr;
};

struct TransferCase {
    const char *name;
    int seat;  // -1: no seat of that name
    const char *mesh;
    VECTOR3 offset;
};

// A member transferred in is announced, starts a new oxygen period for the larger crew and takes the seat
// its name names (case ignored): the figure in its slot, seen from outside and from the cockpit.
TEST_F(ReentryCrewArrival, MemberTransferredInTakesTheSeatOfItsName) {
    const TransferCase cases[] = {
        {"MS2", 3, "kestrin/ms2", {{-1.64, -0.6, -0.862}}},
        {"Commander", 0, "kestrin/cmd", {{-0.536, 1.5, -0.9}}},
        {"Ann Lee", -1, nullptr, {}},
    };
    bool first = true;
    for (const TransferCase &c : cases) {
        if (!first) {
            startHost();
            prepare();
        }
        first = false;
        OBJHANDLE station = near("Station", _V(0, 0, 30));
        ASSERT_TRUE(host().dock(rv, 0, station, 0));
        host().step(0.1);
        const auto before = crewSlots();
        const double startBefore = vehicle(rv).oxygenSupply().startTime;
        clients::CrewClient &crew = vesselObject<CrewShip>(station).crew;
        ASSERT_EQ(crew.AddCrewMember(c.name, 33, 60, 70, "Eng"), 1);
        ASSERT_EQ(crew.EvaCrewMember(c.name), clients::EVA_TRANSFERRED);

        ASSERT_TRUE(stepUntilArrival(2.0)) << c.name;
        EXPECT_EQ(hudMessageLine(), std::string("Eng \"") + c.name + "\" aged 33 was transfered to our ship");
        const core::ReentryOxygen &o2 = vehicle(rv).oxygenSupply();
        EXPECT_DOUBLE_EQ(o2.startTime, vehicle(rv).rescueTimer().value) << c.name;
        EXPECT_NE(o2.startTime, startBefore) << c.name;
        EXPECT_DOUBLE_EQ(o2.offset, 15.0 - o2.remaining) << c.name;
        EXPECT_GT(o2.offset, 2.0) << c.name << ": what the fourth specialist breathed counts";

        const auto after = crewSlots();
        for (int seat = 0; seat < core::crewSeatCount; ++seat) {
            if (seat != c.seat) {
                EXPECT_EQ(after[seat].has_value(), before[seat].has_value()) << c.name << ", seat " << seat;
                EXPECT_EQ(moduleState(rv).crewAboard[seat], seat == core::SEAT_MS4 ? 1 : 0) << c.name << seat;
                continue;
            }
            ASSERT_TRUE(after[seat].has_value()) << c.name;
            EXPECT_EQ(host().meshName(after[seat]->mesh), c.mesh);
            expectVector(after[seat]->offset, c.offset, c.name);
            EXPECT_EQ(after[seat]->visibility, MESHVIS_EXTERNAL | MESHVIS_VC);
            EXPECT_EQ(moduleState(rv).crewAboard[seat], 1);
        }
    }
}

// One coming back from outside is only announced, even with a seat's name.
TEST_F(ReentryCrewArrival, MemberBackFromOutsideIsOnlyAnnounced) {
    OBJHANDLE ship = near("Ship", _V(300, 0, 0));
    clients::CrewClient &crew = vesselObject<CrewShip>(ship).crew;
    ASSERT_EQ(crew.AddCrewMember("Pilot", 27, 60, 70, "Com"), 1);
    ASSERT_EQ(crew.EvaCrewMember("Pilot"), clients::EVA_EXITED);
    OBJHANDLE eva = host().vesselByName("UMmu_Com-Pilot");
    ASSERT_NE(eva, nullptr);
    host().step(0.1);
    const auto before = crewSlots();
    const core::ReentryOxygen o2Before = vehicle(rv).oxygenSupply();

    host().setFocus(eva);
    moveTo(eva, _V(2, 1, 3));
    ASSERT_TRUE(stepUntilArrival(2.0));
    EXPECT_DOUBLE_EQ(vehicle(rv).oxygenSupply().startTime, o2Before.startTime);
    EXPECT_DOUBLE_EQ(vehicle(rv).oxygenSupply().offset, o2Before.offset);
    host().setFocus(rv);
    EXPECT_EQ(drawnHudMessage(), "Com \"Pilot\" aged 27 entered into our ship");
    const auto after = crewSlots();
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        EXPECT_EQ(after[seat].has_value(), before[seat].has_value()) << seat;
    EXPECT_EQ(moduleState(rv).crewAboard[core::SEAT_PILOT], 0);
}

}  // namespace
