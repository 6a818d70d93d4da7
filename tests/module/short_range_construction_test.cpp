// Construction, class capabilities, set-state and post-creation of the short-range spacecraft in the host:
// its masses, engine, exhaust, port and lights, the crew figures of the seats aboard, the fixed gauges, the
// service module's own animation groups, and no take-over from an upper stage.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "glue/glue_imports.h"
#include "addons/crew/crew_addon.h"
#include "short_range_fixture.h"

namespace {

using core::SWITCH_CLOSED;

constexpr double emptyMass = 16250.0;
constexpr double tankMass = 5350.0;
constexpr double fullCrewWeight = 74 + 55 + 4 * 45;
constexpr UINT serviceModule = 7;

class ShortRangeConstruction : public kestrin_test::ShortRangeTest {
protected:
    void SetUp() override {
        ShortRangeTest::SetUp();
        hostsim::crew::installCrewAddon(host());
    }
    bool hasMesh(OBJHANDLE h, UINT index) {
        const auto &meshes = record(h).meshes;
        return index < meshes.size() && meshes[index] && meshes[index]->mesh != nullptr;
    }
};

TEST_F(ShortRangeConstruction, CreatedVesselHasTheSmallServiceModulesMassesEngineExhaustAndPort) {
    writeFile("KestrinSR.cfg",
              std::string(kestrin_test::fullCrewConfig()) + "EXTPWRSRC_MODE = 1\nEXTOXYSRC_MODE = 1\n");
    writeFile("KestrinLR.cfg", "EXTPWRSRC_MODE = 2\nEXTOXYSRC_MODE = 2\n");
    OBJHANDLE h = createShortRange();
    const hostsim::Vessel &v = record(h);
    EXPECT_EQ(state(h).extPowerSourceMode, 1) << "from this build's own configuration file";
    EXPECT_EQ(state(h).extOxygenSourceMode, 1);
    EXPECT_NEAR(object(h).crew().exitPosition().z, 4.422, 1e-12) << "EVA exit beside the shorter hull";

    EXPECT_DOUBLE_EQ(v.emptyMass, emptyMass + fullCrewWeight) << "set-state's empty mass with the crew on it";
    EXPECT_DOUBLE_EQ(v.propellantMass(), tankMass);
    ASSERT_EQ(v.propellants.size(), 1u);
    EXPECT_DOUBLE_EQ(v.propellants[0].maxMass, tankMass);
    EXPECT_DOUBLE_EQ(v.size, 10.0);
    EXPECT_NEAR(v.cameraOffset.z, 4.92, 1e-12);

    ASSERT_EQ(v.groups.count(THGROUP_MAIN), 1u);
    ASSERT_EQ(v.groups.at(THGROUP_MAIN).size(), 1u);
    const hostsim::Thruster *engine = v.thruster(v.groups.at(THGROUP_MAIN).front());
    ASSERT_NE(engine, nullptr);
    EXPECT_DOUBLE_EQ(engine->maxThrust, 19600.0);
    EXPECT_DOUBLE_EQ(engine->isp, 3207.0);
    EXPECT_DOUBLE_EQ(engine->pos.z, -6.97);

    int engineExhausts = 0;
    for (const hostsim::Exhaust &e : v.exhausts) {
        if (e.thruster != engine->id) continue;
        ++engineExhausts;
        EXPECT_DOUBLE_EQ(e.lengthScale, 8.0);
        EXPECT_DOUBLE_EQ(e.widthScale, 0.5);
        EXPECT_DOUBLE_EQ(e.pos.x, 0.0);
        EXPECT_DOUBLE_EQ(e.pos.y, 0.0);
        EXPECT_DOUBLE_EQ(e.pos.z, -2.3);
        EXPECT_DOUBLE_EQ(e.dir.z, -1.0);
        EXPECT_EQ(e.texture, state(h).mainExhaustTex);
    }
    EXPECT_EQ(engineExhausts, 1);

    // The reaction control flames: longer and wider than the long-range ones, 2.255 m further aft.
    std::set<double> flameZ;
    for (const hostsim::Exhaust &e : v.exhausts) {
        if (e.thruster == engine->id) continue;
        EXPECT_DOUBLE_EQ(e.lengthScale, 2.55);
        EXPECT_DOUBLE_EQ(e.widthScale, 0.3);
        flameZ.insert(std::round(e.pos.z * 1000) / 1000);
    }
    EXPECT_EQ(flameZ, (std::set<double>{-0.805, -0.23, 0.345}));

    ASSERT_GE(v.docks.size(), 1u);
    EXPECT_DOUBLE_EQ(v.docks[0].pos.z, 7.31);
}

// Start-up registers the engine's and the retro texture; the reaction control flames bring their own.
TEST_F(ShortRangeConstruction, ExhaustTexturesOfTheShortRangeEngineAndFlames) {
    createShortRange();
    const hostsim::LoadedModule *m = host().module("kestrinSR");
    ASSERT_NE(m, nullptr);
    const std::vector<std::string> &t = m->registeredTextures;
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "Kestrin\\UDMHexhaust");
    EXPECT_EQ(t[1], "Kestrin\\CMexhaust");
    for (std::size_t i = 2; i < t.size(); ++i) EXPECT_EQ(t[i], "Kestrin//RCSexhaust") << i;
    EXPECT_EQ(host().moduleVersion("kestrinSR"), Date2Int("Aug 28 2016")) << "the crewed builds' glue release";
}

// The class capabilities put in the figures of the seats aboard. A vessel read from a scenario weighs its
// hull but carries only the propellant its scenario gives.
TEST_F(ShortRangeConstruction, CrewFiguresFollowTheSeatsAboard) {
    const struct {
        const char *name;
        const char *config;
        std::vector<std::string> scenario;  // empty: created at run time
        bool figures[core::crewSeatCount];
    } cases[] = {
        {"created, commander and pilot manned", "CMD = TRUE\nPLT = TRUE\n", {}, {1, 1, 0, 0, 0, 0}},
        {"created, all manned", kestrin_test::fullCrewConfig(), {}, {1, 1, 1, 1, 1, 1}},
        {"loaded, two absent", nullptr, {"MS2_ABOARD 0", "PIL_ABOARD 0"}, {1, 0, 1, 0, 1, 1}},
    };
    for (const auto &c : cases) {
        startHost();
        hostsim::crew::installCrewAddon(host());
        if (c.config != nullptr) writeFile("KestrinSR.cfg", c.config);
        OBJHANDLE h = c.scenario.empty() ? createShortRange() : loadShortRange(c.scenario);
        ASSERT_NE(h, nullptr) << c.name;
        for (int seat = 0; seat < core::crewSeatCount; ++seat) {
            EXPECT_EQ(hasMesh(h, static_cast<UINT>(seat)), c.figures[seat]) << c.name << ", seat " << seat;
            EXPECT_EQ(state(h).crewAboard[seat], c.figures[seat] ? 1 : 0) << c.name << ", seat " << seat;
        }
        EXPECT_TRUE(hasMesh(h, 6) && hasMesh(h, serviceModule)) << c.name;
        EXPECT_EQ(host().meshName(record(h).meshes[serviceModule]->mesh), "kestrin/SM-SR") << c.name;
        EXPECT_NEAR(record(h).meshes[6]->offset.z, 4.67, 1e-12) << c.name;
        if (!c.scenario.empty()) {
            EXPECT_DOUBLE_EQ(record(h).emptyMass, 0.0) << c.name << ": the host's default, no hull mass given";
            EXPECT_DOUBLE_EQ(record(h).propellantMass(), 0.0) << c.name;
        }
    }
}

const VECTOR3 cabinSeats[core::crewSeatCount] = {
    {{-0.536, 1.64, 3.653}}, {{0.536, 1.64, 3.653}}, {{1.64, -0.615, 3.753}},
    {{-1.64, -0.615, 3.753}}, {{0.663, -0.615, 3.753}}, {{-0.663, -0.615, 3.753}},
};
const VECTOR3 suitedSeats[core::crewSeatCount] = {
    {{-0.415, 1.5, 3.72}}, {{0.415, 1.5, 3.72}}, {{1.52, -0.6, 3.803}},
    {{-1.52, -0.6, 3.803}}, {{0.529, -0.6, 3.803}}, {{-0.529, -0.6, 3.803}},
};

// Every way a crew figure comes in puts it at this build's seat, the cabin or the suited one.
TEST_F(ShortRangeConstruction, CrewFiguresSitInTheShorterCabin) {
    const struct {
        const char *name;
        std::vector<std::string> scenario;  // empty: created at run time
        bool suitUp;                        // fly through the suit-up time
        const VECTOR3 (&seats)[core::crewSeatCount];
        const char *mesh;  // of seat 0
    } cases[] = {
        {"class capabilities", {}, false, cabinSeats, "kestrin/astronaut_int"},
        {"suit-up", {}, true, suitedSeats, "kestrin/cmd"},
        {"loaded suited", {"ASTRONAUT_INT 1"}, false, suitedSeats, "kestrin/cmd"},
        {"loaded in the cabin", {"ASTRONAUT_INT 2"}, false, cabinSeats, "kestrin/astronaut_int"},
    };
    for (const auto &c : cases) {
        startHost();
        hostsim::crew::installCrewAddon(host());
        writeFile("KestrinSR.cfg", kestrin_test::fullCrewConfig());
        // Suiting up, read with the clock just before the mark.
        OBJHANDLE h = c.suitUp            ? loadShortRange({kestrin_test::missionClockLine(649.95)})
                      : c.scenario.empty() ? createShortRange()
                                           : loadShortRange(c.scenario);
        ASSERT_NE(h, nullptr) << c.name;
        if (c.suitUp) host().step(0.1);
        for (int seat = 0; seat < core::crewSeatCount; ++seat) {
            ASSERT_TRUE(hasMesh(h, static_cast<UINT>(seat))) << c.name << ", seat " << seat;
            const hostsim::MeshSlot &slot = *record(h).meshes[static_cast<std::size_t>(seat)];
            EXPECT_NEAR(length(slot.offset - c.seats[seat]), 0.0, 1e-12) << c.name << ", seat " << seat;
        }
        EXPECT_EQ(host().meshName(record(h).meshes[0]->mesh), c.mesh) << c.name;
    }
}

// A stage and its hand-over file are there, but this build looks for neither.
TEST_F(ShortRangeConstruction, NoUpperStageTakeOver) {
    loadScenario(kestrin_test::stageScenario());
    writeFile("KestrinLRjett.cfg",
              "O2TIME-ZUK7 = 1234.5\nSTONOFF = 1\nSOLAR_PANEL_STATUS = TRUE\nBATTERYCHARGE = 20\n");
    OBJHANDLE h = createShortRange();
    const core::CrewedModuleState &m = state(h);
    EXPECT_EQ(m.stageVessel, nullptr);
    EXPECT_DOUBLE_EQ(object(h).missionTime(), -78.0);
    EXPECT_DOUBLE_EQ(m.batteryCharge, 100.0);
    EXPECT_EQ(m.sunTrackOn, 0);
    EXPECT_EQ(devices(h).solarPanelA1.status, SWITCH_CLOSED);
    EXPECT_EQ(devices(h).sunTrackSwitch.status, SWITCH_CLOSED);
}

TEST_F(ShortRangeConstruction, LightsSitFurtherForwardAndOnlyTwoPositionLightsAreDimmed) {
    const hostsim::Vessel &v = record(createShortRange());
    ASSERT_EQ(v.lights.size(), 6u);
    EXPECT_DOUBLE_EQ(v.lights[0]->GetPosition().z, 7.13);
    const double intensities[] = {0.1, 0.1, 1.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        const LightEmitter &light = *v.lights[static_cast<std::size_t>(i) + 1];
        EXPECT_DOUBLE_EQ(light.GetPosition().z, 2.431) << i;
        EXPECT_DOUBLE_EQ(light.GetIntensity(), intensities[i]) << i;
    }
    const auto &glow = static_cast<const PointLight &>(*v.lights[5]);
    EXPECT_DOUBLE_EQ(glow.GetPosition().z, -2.3);
    EXPECT_DOUBLE_EQ(glow.GetRange(), 3.0);
    const COLOUR4 specular = glow.GetSpecularColour();
    EXPECT_EQ(std::vector<float>({specular.r, specular.g, specular.b, specular.a}),
              std::vector<float>({1.0f, 1.0f, 1.0f, 0.0f}));
    ASSERT_EQ(v.beacons.size(), 5u);
    EXPECT_DOUBLE_EQ(v.beacons[0]->pos->z, 7.22);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_DOUBLE_EQ(v.beacons[i]->pos->z, 2.431) << i;
}

// The Mach needle is left where its definition put it.
TEST_F(ShortRangeConstruction, PostCreationFixesItsGauges) {
    OBJHANDLE h = createShortRange();
    const core::CrewedGauges &g = gauges(h);
    const struct {
        const char *name;
        UINT anim;
        double state;
    } cases[] = {
        {"fixedGauge5", g.fixedGauge5, 0.0},   {"fixedGauge3", g.fixedGauge3, 0.8},
        {"dynPressureGauge1", g.dynPressureGauge1, 1.0}, {"fixedGauge6", g.fixedGauge6, 1.0},
        {"fixedGauge4", g.fixedGauge4, 0.33},  {"dynPressureGauge2", g.dynPressureGauge2, 1.0},
        {"machGauge", g.machGauge, 0.0},
    };
    for (const auto &c : cases) EXPECT_EQ(anim(h, c.anim), c.state) << c.name;
}

// The service module's antenna and wings turn its own groups about pivots further aft.
TEST_F(ShortRangeConstruction, ServiceModuleAnimationsUseItsOwnGroups) {
    OBJHANDLE h = loadShortRange({"antenna 1 1.0000", "SR_spa1 1 1.0000", "SR_spb1 1 1.0000"});
    const VECTOR3 x{{1, 0, 0}}, y{{0, 1, 0}};
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 12).angleAbout(x) * DEG, -90.0, 1e-4) << "antenna";
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 8).angleAbout(y) * DEG, -90.0, 1e-4) << "left wing";
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 9).angleAbout(y) * DEG, 90.0, 1e-4) << "right wing";
    EXPECT_NEAR(host().groupTransform(h, serviceModule, 5).angleAbout(y) * DEG, 0.0, 1e-9)
        << "the long-range wing's group stays";
    // The left wing's hinge turns about the pivot at z -1.828: that point of the group stays put.
    const hostsim::GroupTransform t = host().groupTransform(h, serviceModule, 8);
    const VECTOR3 pivot{{-2.64, 0, -1.828}};
    EXPECT_NEAR(length(mul(t.rot, pivot) + t.shift - pivot), 0.0, 1e-9);
}

// The panel switches beside the shorter cabin, and the wings' drive about the wings' own hinges.
TEST_F(ShortRangeConstruction, PanelSwitchesAndArrayDriveTurnAboutTheirOwnPivots) {
    OBJHANDLE h = loadShortRange({"VHF 1 1.0000", "EarthTrack 1 1.0000", "SunTrack 1 1.0000"});
    object(h).SetAnimation(gauges(h).arrayDriveAnim, 0.25);
    const VECTOR3 x{{1, 0, 0}};
    const struct {
        const char *name;
        UINT mesh, group;
        VECTOR3 pivot;
        double angle;  // degrees about x
    } cases[] = {
        {"VHF", 6, 37, {{-0.826, 1.776, -0.428}}, 60},
        {"Earth tracking", 6, 38, {{-0.869, 1.776, -0.428}}, 60},
        {"Sun tracking", 6, 36, {{-0.869, 1.853, -0.428}}, 60},
        {"left wing drive", serviceModule, 56, {{-2.64, 0, -1.828}}, -90},
        {"right wing drive", serviceModule, 57, {{2.64, 0, -1.828}}, -90},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(host().groupTransform(h, c.mesh, c.group).angleAbout(x) * DEG, c.angle, 1e-4) << c.name;
        // The pivots lie on the axis through other points than the long-range ones, so the records tell them.
        const MGROUP_ROTATE *rotation = nullptr;
        for (const hostsim::AnimationComponent &a : record(h).animComponents) {
            const MGROUP_TRANSFORM *t = a.transform;
            if (t == nullptr || t->mesh != c.mesh || t->Type() != MGROUP_TRANSFORM::ROTATE) continue;
            for (UINT i = 0; i < t->ngrp; ++i)
                if (t->grp[i] == c.group) rotation = static_cast<const MGROUP_ROTATE *>(t);
        }
        ASSERT_NE(rotation, nullptr) << c.name;
        EXPECT_NEAR(length(rotation->ref - c.pivot), 0.0, 1e-12) << c.name;
    }
}

}  // namespace
