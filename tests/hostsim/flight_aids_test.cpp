// Host pieces a spacecraft's frame relies on: the launcher stand-in, air data and query overrides, the
// HUD device context, surfaces drawn on and the input box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "addons/launcher/launcher.h"
#include "host_fixture.h"
#include "world/atmosphere.h"
#include "world/earth.h"

namespace {

using kestrin_test::HostTest;

class FlightAidsTest : public HostTest {};

TEST_F(FlightAidsTest, LauncherFollowsItsScriptCarriesAndReleasesItsPayload) {
    const std::string script = "  THRUST 0:0 5:1 39:0\n  PITCH 20:80 30:60\n  TURN 30 35\n";
    loadScenario("BEGIN_SHIPS\nL:LauncherStandIn\n  STATUS Landed Earth\n  POS 0 0\n  HEADING 90\n  PRPLEVEL 0:1\n" + script +
                 "  PAYLOAD P\n  RELEASE 40\n  SEPARATION 2\nEND\nP:Plain\n  STATUS Landed Earth\n  POS 0 0\nEND\nEND_SHIPS\n");
    OBJHANDLE l = host().vesselByName("L"), p = host().vesselByName("P");
    VESSEL *payload = host().vesselInterface(p);
    // It hangs the payload from its top by a point it made on the payload, and carries its mass.
    ASSERT_EQ(payload->AttachmentCount(true), 1u);
    EXPECT_EQ(payload->GetAttachmentStatus(payload->GetAttachmentHandle(true, 0)), l);
    host().setEmptyMass(p, 5000);
    host().runUntil(4.9, 0.1);
    EXPECT_LT(host().orbit(l).altitude, 1.0) << "still on the pad before the engine starts";
    EXPECT_EQ(host().vessel(l)->emptyMass, hostsim::LauncherStandIn::emptyMass + 5000);
    EXPECT_NE(host().scenarioText().find("  ATTACHED 0:0,L\n"), std::string::npos);
    host().runUntil(19.9, 0.1);
    // Places relative to the Earth: the way up, and points to the precision of metres' fractions.
    const OBJHANDLE earth = host().vesselInterface(l)->GetSurfaceRef();
    VECTOR3 nose, up;
    host().vesselInterface(l)->GlobalRot(_V(0, 0, 1), nose);
    oapiGetRelativePos(l, earth, &up);
    EXPECT_NEAR(std::asin(dotp(nose, unit(up))) * DEG, 90, 0.01) << "straight up until the programme starts";
    host().runUntil(25, 0.1);
    host().vesselInterface(l)->GlobalRot(_V(0, 0, 1), nose);
    oapiGetRelativePos(l, earth, &up);
    EXPECT_NEAR(std::asin(dotp(nose, unit(up))) * DEG, 70, 0.3) << "half-way from 80 to 60 degrees";
    host().runUntil(39.9, 0.1);
    double alt = host().orbit(l).altitude;
    EXPECT_GT(alt, 1000.0);
    VECTOR3 top, hang;
    host().vesselInterface(l)->Local2Rel(_V(0, 0, 30), top);
    oapiGetRelativePos(p, earth, &hang);
    EXPECT_NEAR(length(top - hang), 0, 1e-6) << "the payload rides on top";
    const std::string saved = host().scenarioText();
    EXPECT_NE(saved.find(script), std::string::npos) << "the script written back";
    host().runUntil(45, 0.1);
    EXPECT_EQ(host().vessel(p)->carrier, 0u);
    EXPECT_EQ(host().vessel(l)->emptyMass, hostsim::LauncherStandIn::emptyMass);
    VECTOR3 away;
    host().vesselInterface(l)->GlobalRot(_V(0, 0, 1), away);
    oapiGetRelativePos(p, earth, &hang);
    host().vesselInterface(l)->Local2Rel(_V(0, 0, 30), top);
    EXPECT_GT(dotp(hang - top, away), 9.0) << "released at 2 m/s ahead of it";
    hostsim::LauncherStandIn &launcher = vesselObject<hostsim::LauncherStandIn>(l);
    launcher.clbkGeneric(2015, 1, nullptr);
    ASSERT_EQ(launcher.genericCalls().size(), 1u);
    EXPECT_EQ(launcher.genericCalls()[0].msgid, 2015);
}

// A launcher's staging and cut-off: each stage drops its mass at its time (never below what the launcher
// keeps of its own); the engine goes off once the periapsis is as high as the script asks, whatever the
// script's levels, and a launcher reloaded in such an orbit keeps it off; the lines are written back as read.
TEST_F(FlightAidsTest, LauncherDropsItsStagesAndCutsItsEngineOffInOrbit) {
    struct Case {
        const char *cutoff;  // 300 km circular: the periapsis is above 250 km, below 350 km
        bool burning;
    };
    for (const Case c : {Case{"250000", false}, Case{"350000", true}}) {
        SCOPED_TRACE(c.cutoff);
        startHost();
        const std::string script = std::string("  THRUST 0:1\n  STAGE 2:10000 4:25000\n  CUTOFF ") + c.cutoff + "\n";
        loadScenario("BEGIN_SHIPS\nL:LauncherStandIn\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n"
                     "  PRPLEVEL 0:1\n" + script + "END\nEND_SHIPS\n");
        OBJHANDLE l = host().vesselByName("L");
        host().runUntil(1.9, 0.1);
        EXPECT_EQ(host().vessel(l)->emptyMass, hostsim::LauncherStandIn::emptyMass);
        EXPECT_EQ(host().groupLevel(l, THGROUP_MAIN), c.burning ? 1.0 : 0.0);
        host().runUntil(3, 0.1);
        EXPECT_EQ(host().vessel(l)->emptyMass, hostsim::LauncherStandIn::emptyMass - 10000);
        host().runUntil(4.5, 0.1);
        EXPECT_EQ(host().vessel(l)->emptyMass, hostsim::LauncherStandIn::keptMass) << "all but what it keeps";
        const std::string saved = host().scenarioText();
        EXPECT_NE(saved.find(script), std::string::npos) << saved;
        startHost();
        loadScenario(saved);
        l = host().vesselByName("L");
        host().runUntil(1, 0.1);
        EXPECT_EQ(host().vessel(l)->emptyMass, hostsim::LauncherStandIn::keptMass);
        EXPECT_EQ(host().groupLevel(l, THGROUP_MAIN), c.burning ? 1.0 : 0.0);
    }
}

// The engine stops within the frame in which the periapsis reaches the mark, so a long frame does not carry the
// orbit past it: flown prograde from a low periapsis, the cut-off orbit is the same at every step.
TEST_F(FlightAidsTest, LauncherCutsItsEngineOffWhereThePeriapsisReachesTheMark) {
    for (const double step : {0.01, 0.1, 1.0, 2.0}) {
        SCOPED_TRACE("step " + std::to_string(step));
        startHost();
        // Flying horizontally along its nose, 300 km up at 7 km/s: the periapsis far below the ground.
        loadScenario("BEGIN_SHIPS\nL:LauncherStandIn\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n"
                     "  RVEL 0 4949.747 4949.747\n  PRPLEVEL 0:1\n  THRUST 0:1\n  PITCH 0:0\n  CUTOFF 250000\n"
                     "END\nEND_SHIPS\n");
        const OBJHANDLE l = host().vesselByName("L");
        host().runUntil(120, step);
        EXPECT_EQ(host().groupLevel(l, THGROUP_MAIN), 0.0);
        EXPECT_NEAR(host().orbit(l).periapsis, 250e3, 2e3);
    }
}

// Long frames fly the script as short ones do: the engine's impulse is the script's whatever the frames, and
// a release or a stage drop falls in the frame nearest its time, not in the first one after it.
TEST_F(FlightAidsTest, LauncherScriptHoldsAtLongFrames) {
    for (const double step : {0.1, 2.0, 5.0}) {
        SCOPED_TRACE("step " + std::to_string(step));
        startHost();
        loadScenario("BEGIN_SHIPS\nL:LauncherStandIn\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n"
                     "  PRPLEVEL 0:1\n  THRUST 0:0 3:1\n  STAGE 7:10000\n  PAYLOAD P\n  RELEASE 7\nEND\n"
                     "P:Plain\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\nEND\nEND_SHIPS\n");
        const OBJHANDLE l = host().vesselByName("L"), p = host().vesselByName("P");
        host().setEmptyMass(p, 5000);
        double releasedAt = NAN, droppedAt = NAN;
        while (host().simTime() < 10 - 1e-9) {
            const double frameStart = host().simTime();
            host().step(step);
            if (std::isnan(releasedAt) && host().vessel(p)->carrier == 0) releasedAt = frameStart;
            if (std::isnan(droppedAt) && host().vessel(l)->emptyMass < hostsim::LauncherStandIn::emptyMass)
                droppedAt = frameStart;
        }
        EXPECT_NEAR(releasedAt, 7, step / 2 + 1e-9);
        EXPECT_NEAR(droppedAt, 7, step / 2 + 1e-9);
        // 7 s at full thrust, 1e7 N at 3300 m/s.
        EXPECT_NEAR(500000 - host().vesselInterface(l)->GetPropellantMass(host().vesselInterface(l)->GetPropellantHandleByIndex(0)),
                    7 * 1e7 / 3300, 1e-6 * 7 * 1e7 / 3300);
    }
}

// The launch example: the payload of the stage's mass let go at 170 s high and fast enough that its own burn,
// fired as the stage will fire, makes orbit; a launch saved on the way and run on from the save lets it go in
// nearly the same state.
TEST_F(FlightAidsTest, LaunchExampleReleasesThePayloadOnItsWayToOrbit) {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/scenarios/Config/Vessels/StageMass.cfg");
    std::stringstream make;
    make << in.rdbuf();
    std::ifstream scn(std::string(KESTRIN_SOURCE_DIR) + "/scenarios/launch-to-orbit.scn");
    std::stringstream text;
    text << scn.rdbuf();
    hostsim::Host::Orbit release[2];
    VECTOR3 releasePos[2], releaseVel[2];
    for (int reloaded = 0; reloaded < 2; ++reloaded) {
        startHost();
        writeFile("Config\\Vessels\\StageMass.cfg", make.str());
        loadScenario(text.str());
        if (reloaded == 1) {
            host().runUntil(100, 0.1);
            const std::string saved = host().scenarioText();
            startHost();
            writeFile("Config\\Vessels\\StageMass.cfg", make.str());
            loadScenario(saved);
            host().runUntil(71, 0.1);
        } else {
            host().runUntil(171, 0.1);
        }
        const OBJHANDLE stage = host().vesselByName("Stage");
        ASSERT_EQ(host().vessel(stage)->carrier, 0u) << "let go at 170 s";  // compared a second later
        release[reloaded] = host().orbit(stage);
        releasePos[reloaded] = host().vessel(stage)->pos;
        releaseVel[reloaded] = host().vessel(stage)->vel;
    }
    EXPECT_NEAR(release[0].altitude, 107.4e3, 0.5e3);
    EXPECT_NEAR(release[0].speed, 3736, 10);
    EXPECT_NEAR(release[0].apoapsis, 227.8e3, 1e3);
    EXPECT_LT(length(releasePos[1] - releasePos[0]), 200.0);
    EXPECT_LT(length(releaseVel[1] - releaseVel[0]), 1.0);
    std::printf("release: straight %.1f km %.2f m/s; reloaded at 100 s differs by %.2f m and %.4f m/s\n",
                release[0].altitude / 1000, release[0].speed, length(releasePos[1] - releasePos[0]),
                length(releaseVel[1] - releaseVel[0]));

    const OBJHANDLE stage = host().vesselByName("Stage");
    host().runUntil(72, 0.1);  // 172 s of the launch
    host().setMainThrust(stage, 1);
    host().runUntil(800, 0.1);
    const hostsim::Host::Orbit orbit = host().orbit(stage);
    EXPECT_EQ(host().vessel(stage)->propellantMass(), 0.0) << "burnt out";
    EXPECT_GT(orbit.periapsis, 150e3) << "in orbit";
    EXPECT_LT(orbit.apoapsis, 500e3) << "a low one";
    std::printf("fired as the stage: apoapsis %.1f km, periapsis %.1f km\n", orbit.apoapsis / 1000, orbit.periapsis / 1000);
}

TEST_F(FlightAidsTest, AirDataFollowsTheAtmosphereAndOverridesWin) {
    hostsim::Placement low;
    low.pos = _V(hostsim::EARTH_RADIUS + 1, 0, 0);
    // 100 m/s through the air that turns with the Earth.
    low.vel = hostsim::surfaceVelocity(hostsim::earthFrameAt(host().mjd()), low.pos) + _V(0, 100, 0);
    low.arot = _V(PI05, 0, 0);  // nose along the airflow
    OBJHANDLE h = host().createVessel("A", "Plain", low);
    VESSEL *v = host().vesselInterface(h);
    EXPECT_NEAR(v->GetAirspeed(), 100, 1e-9);
    EXPECT_NEAR(v->GetDynPressure(), 0.5 * 1.22474 * 100 * 100, 1.0);  // the standard sea-level density
    EXPECT_NEAR(v->GetMachNumber(), 100 / 340.3, 0.01);
    EXPECT_NEAR(v->GetAOA(), 0.0, 1e-9);
    // Turned in place with no step between: the air queries meet the new attitude at once.
    const MATRIX3 level = host().vessel(h)->rot;
    for (const double pitch : {0.3, -0.2, 0.0}) {
        v->SetRotationMatrix(mul(level, _M(1, 0, 0, 0, std::cos(pitch), -std::sin(pitch), 0, std::sin(pitch), std::cos(pitch))));
        EXPECT_NEAR(v->GetAOA(), -pitch, 1e-9) << pitch;
    }
    // The air queries follow a pinned altitude, one pin after another, and the vessel's own again when freed;
    // the air it flies through stays its own.
    for (const double pinned : {95e3, 60e3, 95e3}) {
        host().overrideQuery(h, hostsim::Query::Altitude, pinned);
        EXPECT_EQ(v->GetAltitude(), pinned);
        EXPECT_EQ(v->GetAtmDensity(), hostsim::atmosphereAt(pinned).density) << pinned;
        EXPECT_NEAR(v->GetAirspeed(), 100, 1e-9);
    }
    host().clearQuery(h, hostsim::Query::Altitude);
    EXPECT_NEAR(v->GetAltitude(), 1.0, 1e-6);
    EXPECT_EQ(v->GetAtmDensity(), hostsim::atmosphereAt(v->GetAltitude()).density);
    hostsim::Placement high;
    high.pos = _V(hostsim::EARTH_RADIUS + 2600e3, 0, 0);
    EXPECT_EQ(host().vesselInterface(host().createVessel("H", "Plain", high))->GetMachNumber(), 0.0)
        << "no air above 2,500 km";
    hostsim::Placement orbit;
    OBJHANDLE o = host().createVessel("O", "Plain", orbit);
    double periapsis = 0;
    EXPECT_NE(host().vesselInterface(o)->GetPeDist(periapsis), nullptr) << "the Earth";
    EXPECT_NEAR(periapsis, hostsim::EARTH_RADIUS + 300e3, 2e3);
}

class Drawing : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkDrawHUD(int, const HUDPAINTSPEC *hps, HDC hdc) override {
        SetTextColor(hdc, RGB(239, 219, 0));
        TextOutA(hdc, hps->W / 5, hps->H / 2, "HELLO WORLD", 5);
    }
    void clbkPostCreation() override {
        char title[] = "Reference Rocket";
        oapiOpenInputBox(title, &Drawing::typed, nullptr, 20, this);
    }
    static bool typed(void *, char *text, void *self) {
        static_cast<Drawing *>(self)->name = text;
        return true;
    }
    std::string name;
};

TEST_F(FlightAidsTest, HudTextInputBoxAndSurfacesAreRecorded) {
    host().registerVesselClass("Drawing", [](OBJHANDLE h, int fm) { return std::make_unique<Drawing>(h, fm); });
    OBJHANDLE h = host().createVessel("D", "Drawing");
    host().setHud(true, 1, 800, 600);
    host().step(0.1);
    ASSERT_EQ(host().hud().size(), 1u);
    EXPECT_EQ(host().hud()[0].text, "HELLO");
    EXPECT_EQ(host().hud()[0].x, 160);
    EXPECT_EQ(host().hud()[0].colour, RGB(239, 219, 0));
    host().setHud(false);
    host().step(0.1);
    EXPECT_TRUE(host().hud().empty());

    ASSERT_TRUE(host().inputBoxOpen());
    EXPECT_EQ(host().inputBoxTitle(), "Reference Rocket");
    EXPECT_TRUE(host().typeIntoInputBox("Launcher-1"));
    EXPECT_FALSE(host().inputBoxOpen());
    EXPECT_EQ(vesselObject<Drawing>(h).name, "Launcher-1");

    SURFHANDLE target = oapiCreateSurface(256, 64);
    SURFHANDLE digits = oapiCreateSurface(160, 20);
    oapiBlt(target, digits, 10, 5, 48, 0, 16, 20);
    oapiColourFill(target, 0);
    oapiBlt(target, digits, 30, 5, 16, 0, 16, 20);
    const auto *ops = host().surfaceOps(target);
    ASSERT_NE(ops, nullptr);
    ASSERT_EQ(ops->size(), 2u) << "a whole fill starts the picture anew";
    EXPECT_EQ((*ops)[1].srcX, 16);
    EXPECT_EQ(host().surfaceSource(digits), "surface");
    oapiDestroySurface(digits);
    EXPECT_EQ(host().surfaceSource(digits), "") << "no longer a surface";
}

// Draws the lines it is given, each as a text and the count handed over with it.
class Scripted : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkDrawHUD(int, const HUDPAINTSPEC *, HDC hdc) override {
        for (const auto &[text, count] : lines) TextOutA(hdc, 0, 0, text, count);
    }
    std::vector<std::pair<const char *, int>> lines;
};

TEST_F(FlightAidsTest, HudIsReportedWhenItsJoinedTextChanges) {
    struct Frame {
        std::vector<std::pair<const char *, int>> lines;
        bool hudOn;
        const char *reported;  // null: nothing reported after the frame
    };
    const Frame frames[] = {
        {{{"AB", 2}, {"CD", 2}}, true, "S: AB | CD"},
        {{{"AB", 2}, {"CD", 2}}, true, nullptr},
        {{{"AB", 2}, {"CE", 2}}, true, "S: AB | CE"},
        {{{"AB", 2}}, true, "S: AB"},
        {{{"AB", 2}, {"CE", 2}}, true, "S: AB | CE"},  // the dropped line's storage drawn again
        {{{"AB", 2}, {"CX", 2}}, true, "S: AB | CX"},
        {{{"AB\0Z", 4}, {"CXY", 2}}, true, nullptr},     // the same characters up to a NUL or the count
        {{{"A", 1}, {"CX", 2}}, true, "S: A | CX"},     // a shorter text with the same start
        {{{"AB", 2}, {"CX", 2}}, true, "S: AB | CX"},
        {{{"AB | CX", 7}}, true, nullptr},               // other lines, the same text
        {{{"AB", 2}, {"CX", 2}}, true, nullptr},
        {{}, true, "S: (none)"},
        {{}, true, nullptr},
        {{{"", 0}}, true, nullptr},
        {{{"Q", 1}}, false, nullptr},
        {{{"Q", 1}}, true, "S: Q"},
        {{{"AB", 2}, {"CX", 2}}, false, nullptr},
        {{{"Q", 1}}, true, nullptr},  // the HUD off drew nothing: still the last text reported
    };
    host().registerVesselClass("Scripted", [](OBJHANDLE h, int fm) { return std::make_unique<Scripted>(h, fm); });
    OBJHANDLE h = host().createVessel("S", "Scripted");
    std::vector<std::string> reported;
    host().setEventSink([&reported](const hostsim::Event &e) {
        if (e.kind == "hud") reported.push_back(e.text);
    });
    for (size_t i = 0; i < std::size(frames); ++i) {
        vesselObject<Scripted>(h).lines = frames[i].lines;
        host().setHud(frames[i].hudOn, 1, 800, 600);
        reported.clear();
        host().step(0.1);
        const std::vector<std::string> expected =
            frames[i].reported ? std::vector<std::string>{frames[i].reported} : std::vector<std::string>{};
        EXPECT_EQ(reported, expected) << "frame " << i;
        if (!frames[i].hudOn) continue;
        std::vector<std::string> texts;
        for (const auto &line : host().hud()) texts.push_back(line.text);
        std::vector<std::string> drawn;
        for (const auto &[text, count] : frames[i].lines) drawn.emplace_back(text, strnlen(text, count));
        EXPECT_EQ(texts, drawn) << "frame " << i;
    }
}

TEST_F(FlightAidsTest, TextOutsideTheHudIsMisuse) {
    TextOutA(nullptr, 0, 0, "x", 1);
    EXPECT_EQ(host().misuse().size(), 1u);
    failOnMisuse = false;
}

}  // namespace

namespace {

TEST_F(FlightAidsTest, EarthAndSunCanBeLeftOut) {
    hostsim::HostOptions noEarth;
    noEarth.earth = false;
    startHost(noEarth);
    char earth[] = "Earth", sun[] = "Sun";
    EXPECT_EQ(oapiGetGbodyByName(earth), nullptr);
    EXPECT_NE(oapiGetGbodyByName(sun), nullptr);
    OBJHANDLE h = host().createVessel("V", "Plain");
    EXPECT_EQ(host().vesselInterface(h)->GetSurfaceRef(), nullptr);
}

}  // namespace
