// The re-entry vehicle's module, construction and class capabilities in the host: its entry points and
// start-up textures, what its thrusters, tank and inertia do in flight, the chute drag it gives the host,
// the clock it takes over, and the start values a new vehicle of a loaded module begins from.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "glue/glue_imports.h"
#include "reentry_fixture.h"
#include "world/atmosphere.h"

namespace {

using kestrin_test::ReentryTest;

constexpr double tankMass = 850.0;  // kg
// The vehicle as its pre-step weighs it: 12500 kg less the oxygen left (a full supply with no crew aboard),
// and its full tank.
constexpr double descentMass = 12500.0 - 15.0 + tankMass;

class ReentryConstruction : public ReentryTest {};

TEST_F(ReentryConstruction, ModuleStartsWithItsTexturesAndTheCrewedBuildsGlue) {
    createVehicle();
    const hostsim::LoadedModule *m = host().module("kestrinRV");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->initModuleCalled);
    EXPECT_EQ(m->registeredTextures,
              (std::vector<std::string>{"Kestrin\\Aj10exhaust", "Kestrin\\CMexhaust", "Kestrin//RCSexhaust"}))
        << "the two start-up textures, then the flames' one registration";
    EXPECT_EQ(host().moduleVersion("kestrinRV"), Date2Int("Aug 28 2016"));
    for (const hostsim::Exhaust &e : record(host().vesselByName("RV")).exhausts)
        EXPECT_NE(e.texture, nullptr) << "every flame has the registered texture";
}

// Two vehicles side by side, one firing a group for a second: what the group does shows in the difference
// of their motions. Translation: 7000 N on the vehicle's mass; attitude: two 322.5 N thrusters 1 m off the
// centre turning a unit-inertia body of that mass.
TEST_F(ReentryConstruction, EachGroupMovesTheVehicleAsItsNameSays) {
    struct Case {
        THGROUP_TYPE group;
        VECTOR3 push;  // unit direction of the velocity gained, vessel frame; zero for attitude groups
        VECTOR3 turn;  // unit axis of the rotation gained; zero for translation groups
    };
    const Case cases[] = {
        {THGROUP_ATT_FORWARD, {{0, 0, 1}}, {}},  {THGROUP_ATT_BACK, {{0, 0, -1}}, {}},
        {THGROUP_ATT_LEFT, {{-1, 0, 0}}, {}},    {THGROUP_ATT_RIGHT, {{1, 0, 0}}, {}},
        {THGROUP_ATT_UP, {{0, 1, 0}}, {}},       {THGROUP_ATT_DOWN, {{0, -1, 0}}, {}},
        // The host's frame: +x pitches the nose up, +y yaws it left, +z banks right.
        {THGROUP_ATT_PITCHUP, {}, {{1, 0, 0}}},  {THGROUP_ATT_PITCHDOWN, {}, {{-1, 0, 0}}},
        {THGROUP_ATT_YAWLEFT, {}, {{0, 1, 0}}},  {THGROUP_ATT_YAWRIGHT, {}, {{0, -1, 0}}},
        {THGROUP_ATT_BANKLEFT, {}, {{0, 0, -1}}}, {THGROUP_ATT_BANKRIGHT, {}, {{0, 0, 1}}},
    };
    const double translationDv = 7000.0 / descentMass;        // m/s after 1 s, less the propellant burned
    const double attitudeRate = 2 * 322.5 * 1.0 / descentMass;  // rad/s after 1 s
    for (const Case &c : cases) {
        startHost();
        OBJHANDLE idle = createVehicle("Idle"), firing = createVehicle("Firing");
        host().setGroupLevel(firing, c.group, 1.0);
        host().runUntil(1.0, 0.05);
        const VECTOR3 dv = record(firing).vel - record(idle).vel;
        const VECTOR3 w = record(firing).angVel;
        const VECTOR3 expectedDv = c.push * translationDv, expectedW = c.turn * attitudeRate;
        EXPECT_NEAR(dv.x, expectedDv.x, 0.01 * translationDv) << c.group;
        EXPECT_NEAR(dv.y, expectedDv.y, 0.01 * translationDv) << c.group;
        EXPECT_NEAR(dv.z, expectedDv.z, 0.01 * translationDv) << c.group;
        EXPECT_NEAR(w.x, expectedW.x, 0.01 * attitudeRate) << c.group;
        EXPECT_NEAR(w.y, expectedW.y, 0.01 * attitudeRate) << c.group;
        EXPECT_NEAR(w.z, expectedW.z, 0.01 * attitudeRate) << c.group;
        EXPECT_LT(record(firing).propellantMass(), tankMass) << c.group << ": burns the one tank";
    }
}

// Falling sideways at 3 km: the vehicle has airfoils, so its drag is theirs (the horizontal one of area 0
// takes the z cross section, 19 m2, at a drag coefficient of 0.25 sideways; the vertical one sees no area),
// plus the chute the host reads from the device's position in every step.
TEST_F(ReentryConstruction, ChuteDragFollowsTheChuteDevicesPositions) {
    struct Case {
        const char *name;
        double mainChute, drogues;
        double dragArea;  // m2 with the airfoils'
    };
    const double airfoils = 19 * 0.25;
    const Case cases[] = {
        {"closed", 0, 0, airfoils},
        {"main chute open", 1, 0, airfoils + 2900},
        {"drogues open", 0, 1, airfoils + 60},
        {"main chute half open", 0.5, 0, airfoils + 1450},
    };
    for (const Case &c : cases) {
        startHost();
        const VECTOR3 pos = _V(hostsim::EARTH_RADIUS + 3000, 0, 0);
        const VECTOR3 vel = airVelocity(pos) + _V(-20, 0, 0);
        char place[2][96], line[40];
        std::snprintf(place[0], sizeof place[0], "RPOS %.17g 0 0", pos.x);
        std::snprintf(place[1], sizeof place[1], "RVEL %.17g %.17g %.17g", vel.x, vel.y, vel.z);
        // Each chute out at rest where the scenario puts it.
        std::vector<std::string> chutes;
        for (const auto &[key, position] : {std::pair{"PAR", c.mainChute}, std::pair{"DROGUECHUTES", c.drogues}}) {
            if (position == 0) continue;
            std::snprintf(line, sizeof line, "%s 1 %.4f", key, position);
            chutes.push_back(line);
        }
        loadScenario(
            kestrin_test::vesselScenario("RV", "kestrinRV", {"STATUS Orbiting Earth", place[0], place[1]}, chutes));
        OBJHANDLE h = host().vesselByName("RV");
        ASSERT_NE(h, nullptr) << c.name;
        const double q = host().orbit(h).dynamicPressure;
        host().step(0.01);
        EXPECT_NEAR(record(h).aero.drag, q * c.dragArea, 1e-9 * q * c.dragArea) << c.name;
    }
}

// One module run through four vehicles, each made after the files changed. The source modes are
// module-wide: a configuration without one keeps the previous vehicle's.
TEST_F(ReentryConstruction, MissionClockFromTheShortRangeHandOverAndModesFromTheConfiguration) {
    struct Case {
        const char *name;
        const char *srHandover;  // "" : an empty file
        const char *lrHandover;
        const char *config;
        double clock;
        int powerMode, oxygenMode;
    };
    const Case cases[] = {
        {"no files: the countdown, modes of a module just loaded", "", "", "", -78.0, 0, 0},
        {"the long-range file is not read", "", "O2TIME = 1234\n", "", -78.0, 0, 0},
        {"the short-range capsule's clock", "O2TIME = 3600\nCMD_ABOARD_CAP = 1\n", "",
         "EXTPWRSRC_MODE = 1\nEXTOXYSRC_MODE = 1\n", 3600.0, 1, 1},
        {"a file without the clock", "CMD_ABOARD_CAP = 1\n", "", "EXTPWRSRC_MODE = 0\n", -78.0, 0, 1},
        {"modes out of their range are refused", "", "", "EXTPWRSRC_MODE = 99\nEXTOXYSRC_MODE = -1\n", -78.0, 0, 1},
    };
    for (const Case &c : cases) {
        writeFile("KestrinSRjett.cfg", c.srHandover);
        writeFile("KestrinLRjett.cfg", c.lrHandover);
        writeFile("KestrinRV.cfg", c.config);
        const core::ReentryVessel &rv = vehicle(createVehicle(std::string("RV") + std::to_string(&c - cases)));
        EXPECT_DOUBLE_EQ(rv.missionClock().missionElapsedTime, c.clock) << c.name;
        EXPECT_EQ(rv.moduleState().extPowerSourceMode, c.powerMode) << c.name;
        EXPECT_EQ(rv.moduleState().extOxygenSourceMode, c.oxygenMode) << c.name;
        for (int seat = 0; seat < core::crewSeatCount; ++seat)
            EXPECT_EQ(rv.moduleState().crewAboard[seat], 0) << c.name << ": the crew comes from the scenario";
    }
}

// The host keeps the module loaded: a vehicle made after another one jettisoned its drogues, burned its
// shield, armed its retro-rockets, docked and chose a cockpit seat starts fresh, with its drogue canopies.
TEST_F(ReentryConstruction, ANewVehicleStartsFromTheStartValuesNotTheLastVehicles) {
    OBJHANDLE first = createVehicle("First");
    core::ReentryModuleState &module = vehicle(first).moduleState();
    module.droguesJettisoned = 1;
    module.heatShieldStatus = 3;
    module.retroTimer = 12.5;
    module.dockedVessel = first;
    module.dockedMass = 500.0;
    module.blinkTimer = 0.7;
    module.vcSeat = core::SEAT_MS3;
    module.batteryCharge = 4.0;
    oapiDeleteVessel(first);
    host().step(0.1);

    OBJHANDLE next = createVehicle("Next");
    const core::ReentryModuleState &fresh = vehicle(next).moduleState();
    EXPECT_EQ(fresh.droguesJettisoned, 0);
    EXPECT_EQ(fresh.heatShieldStatus, 0);
    EXPECT_EQ(fresh.retroTimer, 0.0);
    EXPECT_EQ(fresh.dockedVessel, nullptr);
    EXPECT_EQ(fresh.dockedMass, 0.0);
    EXPECT_EQ(fresh.blinkTimer, 0.0);
    EXPECT_EQ(fresh.vcSeat, core::SEAT_COMMANDER);
    EXPECT_EQ(fresh.batteryCharge, 100.0);
    for (UINT canopy = 9; canopy <= 12; ++canopy) EXPECT_TRUE(hasMesh(next, canopy)) << canopy;
}

// Made at run time: no crew aboard, so no figures and no roster; the hull and the four drogue canopies,
// slots 7 and 8 free for the heat shield; the tank full; the lights dark; four glow streams.
TEST_F(ReentryConstruction, CreatedVehicleHasItsHullCanopiesTankAndDarkLightsButNoCrew) {
    hostsim::crew::installCrewAddon(host());
    OBJHANDLE h = createVehicle();
    const hostsim::Vessel &v = record(h);
    for (UINT seat = 0; seat < core::crewSeatCount; ++seat) EXPECT_FALSE(hasMesh(h, seat)) << seat;
    EXPECT_EQ(vehicle(h).crew().GetCrewCount(), 0);
    EXPECT_TRUE(hasMesh(h, 6));
    EXPECT_EQ(host().meshName(v.meshes[6]->mesh), "kestrin/kestrin");
    EXPECT_FALSE(hasMesh(h, 7));
    EXPECT_FALSE(hasMesh(h, 8));
    for (UINT canopy = 9; canopy <= 12; ++canopy) {
        ASSERT_TRUE(hasMesh(h, canopy)) << canopy;
        EXPECT_EQ(host().meshName(v.meshes[canopy]->mesh), "kestrin/droguechute");
    }
    EXPECT_DOUBLE_EQ(v.propellantMass(), tankMass);
    EXPECT_EQ(v.emptyMass, 0.0);

    const core::CrewLights &lights = vehicle(h).lights();
    ASSERT_NE(lights.dockingSpot(), nullptr);
    EXPECT_FALSE(lights.dockingSpot()->IsActive());
    EXPECT_FALSE(lights.dockingBeaconSpec().active);
    for (int i = 0; i < core::CrewLights::positionCount; ++i) {
        ASSERT_NE(lights.position(i), nullptr);
        EXPECT_FALSE(lights.position(i)->IsActive()) << i;
        EXPECT_NEAR(lights.position(i)->GetIntensity(), 0.1, 1e-12) << i;
        EXPECT_FALSE(lights.positionBeaconSpec(i).active) << i;
    }
    ASSERT_NE(lights.engineGlow(), nullptr);
    EXPECT_TRUE(lights.engineGlow()->IsActive());

    // The host's airfoils call the module's own coefficients: at 150 degrees the vertical one lifts 0.12 with
    // a moment, the horizontal one 0.1 without.
    ASSERT_EQ(v.airfoils.size(), 2u);
    double cl = 0, cm = 0, cd = 0;
    v.airfoils[0].coeff(150 * RAD, 5, 1e6, &cl, &cm, &cd);
    EXPECT_EQ(v.airfoils[0].orientation, LIFT_VERTICAL);
    EXPECT_NEAR(cl, 0.12, 1e-12);
    EXPECT_NEAR(cm, 0.00002, 1e-12);
    EXPECT_GT(cd, 0.25);
    v.airfoils[1].coeff(150 * RAD, 5, 1e6, &cl, &cm, &cd);
    EXPECT_EQ(v.airfoils[1].orientation, LIFT_HORIZONTAL);
    EXPECT_NEAR(cl, 0.1, 1e-12);
    EXPECT_EQ(cm, 0.0);

    int glows = 0;
    for (const hostsim::ParticleStream &s : v.streams) glows += s.reentry && !s.hostDefault;
    EXPECT_EQ(glows, 4);
}

}  // namespace
