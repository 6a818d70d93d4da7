// What the host gives a vessel coming down through the air: drag it scales through its own values, ground
// contact on its touchdown points, control surfaces, particle streams, mesh materials and its visual.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "tripod.h"
#include "world/atmosphere.h"
#include "world/earth.h"

namespace {

using kestrin_test::HostTest;

// The three-legged body with a parachute whose deployment the test sets.
class Lander : public kestrin_test::Tripod {
public:
    using Tripod::Tripod;
    void clbkSetClassCaps(FILEHANDLE cfg) override {
        Tripod::clbkSetClassCaps(cfg);
        CreateVariableDragElement(&chute, 500, _V(0, 0, 0.01));
    }
    ~Lander() override {
        if (log != nullptr) log->push_back("gone");
    }
    void clbkVisualCreated(VISHANDLE vis, int) override {
        visual = vis;
        if (log != nullptr) log->push_back("created");
    }
    void clbkVisualDestroyed(VISHANDLE vis, int) override {
        if (log != nullptr) log->push_back(vis == visual ? "destroyed" : "destroyed another");
        visual = nullptr;
    }
    double chute = 0;
    VISHANDLE visual = nullptr;
    std::vector<std::string> *log = nullptr;  // the test's, outliving the vessel
};

class Descent : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().registerVesselClass("Lander", [](OBJHANDLE h, int fm) { return std::make_unique<Lander>(h, fm); });
    }
    // Falling from an altitude, at rest in the air that turns with the Earth, its +y up (its legs below it).
    OBJHANDLE drop(const std::string &name, double altitude) {
        hostsim::Placement p;
        p.pos = _V(hostsim::EARTH_RADIUS + altitude, 0, 0);
        p.vel = hostsim::surfaceVelocity(hostsim::earthFrameAt(host().mjd()), p.pos);
        p.arot = _V(0, 0, PI05);
        return host().createVessel(name, "Lander", p);
    }
    Lander &lander(OBJHANDLE h) { return vesselObject<Lander>(h); }
};

TEST_F(Descent, DragElementIsReadThroughItsValueInEveryStep) {
    OBJHANDLE open = drop("Open", 3000), closed = drop("Closed", 3000);
    lander(open).chute = 1;
    host().runUntil(20, 0.05);
    const double vOpen = host().orbit(open).airspeed, vClosed = host().orbit(closed).airspeed;
    // Terminal speed with the chute: weight = q (body drag area 2 + element 500).
    const double rho = hostsim::atmosphereAt(host().orbit(open).altitude).density;
    EXPECT_NEAR(vOpen, std::sqrt(2 * 1000 * 9.8 / (rho * 502)), 0.3);
    EXPECT_GT(vClosed, 5 * vOpen);
    // Closing it again takes effect at once; a value that is not finite adds no drag.
    lander(open).chute = NAN;
    host().runUntil(25, 0.05);
    EXPECT_GT(host().orbit(open).airspeed, 2 * vOpen);
    EXPECT_TRUE(std::isfinite(host().orbit(open).altitude));
}

TEST_F(Descent, AVesselComesToRestOnItsTouchdownPointsWithGroundContact) {
    std::vector<std::string> events;
    host().setEventSink([&](const hostsim::Event &e) {
        if (e.kind == "touchdown") events.push_back(e.text);
    });
    OBJHANDLE h = drop("L", 50);
    lander(h).chute = 1;
    VESSEL *v = host().vesselInterface(h);
    host().runUntil(2, 0.01);
    EXPECT_FALSE(v->GroundContact());
    host().runUntil(60, 0.01);
    EXPECT_TRUE(v->GroundContact());
    EXPECT_NEAR(host().orbit(h).altitude, 2.0, 1e-6) << "on its legs, not on its centre";
    EXPECT_NEAR(host().orbit(h).airspeed, 0.0, 1e-6) << "at rest on the turning ground";
    ASSERT_EQ(events.size(), 1u) << "one contact, then at rest";
    const double speed = host().vessel(h)->touchdownSpeed;
    EXPECT_GT(speed, 1.0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "L at %.1f m/s", speed);
    EXPECT_EQ(events[0], expected);
}

// A lander of 2,000 kg on the springs its points take from its empty mass (40 kN/m and 4 kN s/m each): at a
// frame of 0.1 s it sinks into them, comes back up without leaving the ground and rests on its legs.
class HeavyLander : public Lander {
public:
    using Lander::Lander;
    void clbkSetClassCaps(FILEHANDLE cfg) override {
        Lander::clbkSetClassCaps(cfg);
        SetEmptyMass(2000);
    }
};

TEST_F(Descent, ALanderWithinTheStableRangeComesDownOnItsSpringsAndRests) {
    host().registerVesselClass("Heavy", [](OBJHANDLE h, int fm) { return std::make_unique<HeavyLander>(h, fm); });
    std::vector<std::string> events;
    host().setEventSink([&](const hostsim::Event &e) {
        if (e.kind == "touchdown" || e.kind == "contact") events.push_back(e.kind + " " + e.text);
    });
    hostsim::Placement p;
    p.pos = _V(hostsim::EARTH_RADIUS + 2.3, 0, 0);  // its legs 30 cm above the ground
    p.vel = hostsim::surfaceVelocity(hostsim::earthFrameAt(host().mjd()), p.pos) - unit(p.pos) * 4;
    p.arot = _V(0, 0, PI05);
    const OBJHANDLE h = host().createVessel("H", "Heavy", p);
    double lowest = 1e9, highestAfter = 0;
    for (double t = 0.1; t < 10; t += 0.1) {
        host().runUntil(t, 0.1);
        const double altitude = host().orbit(h).altitude;
        lowest = std::min(lowest, altitude);
        if (!events.empty()) highestAfter = std::max(highestAfter, altitude);
    }
    ASSERT_EQ(events.size(), 1u) << "one touchdown, no report";
    // 4 m/s and 30 cm of fall: the speed of the frame that first reached the ground.
    EXPECT_NEAR(host().vessel(h)->touchdownSpeed, 4 + 9.8 * 0.1, 0.1);
    EXPECT_EQ(events[0].rfind("touchdown H at ", 0), 0u) << events[0];
    // Weight over the three springs (120 kN/m) is 16 cm; the landing presses them further, briefly.
    EXPECT_LT(lowest, 2.0 - 0.16);
    EXPECT_GT(lowest, 1.0);
    EXPECT_LT(highestAfter, 2.3) << "no bounce away";
    EXPECT_TRUE(host().vessel(h)->landed);
    EXPECT_TRUE(host().vesselInterface(h)->GroundContact());
    EXPECT_NEAR(host().orbit(h).altitude, 2.0, 1e-6) << "at rest on its legs";
    EXPECT_NEAR(host().orbit(h).airspeed, 0.0, 1e-6);
}

// A light vessel of a class file on the default springs and dampers (1e6 N/m and 1e5 N s/m at each of the
// three default points 2 m below it): at a frame of 0.1 s the dampers of 200 kg would throw it off the ground,
// which the host reports and settles it at rest; at a frame of 1 ms they hold it.
TEST_F(Descent, DampersThatWouldThrowAVesselOffAreReportedOnce) {
    for (const double step : {0.1, 0.001}) {
        startHost();
        writeFile("Config\\Vessels\\Cloth.cfg", "Size = 3\nMass = 200\n");
        std::vector<std::string> reports;
        host().setEventSink([&](const hostsim::Event &e) {
            if (e.kind == "contact") reports.push_back(e.text);
        });
        hostsim::Placement p;
        p.pos = _V(hostsim::EARTH_RADIUS + 2.2, 0, 0);
        p.vel = hostsim::surfaceVelocity(hostsim::earthFrameAt(host().mjd()), p.pos) - unit(p.pos) * 5;
        p.arot = _V(0, 0, PI05);
        const OBJHANDLE h = host().createVessel("C", "Cloth", p);
        host().runUntil(3, step);
        if (step == 0.1) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0],
                      "C (200 kg): touchdown springs of 1e+06 N/m and dampers of 100000 N s/m throw it off the ground "
                      "at a 0.1 s step; settled at rest");
        } else {
            EXPECT_TRUE(reports.empty()) << reports[0];
        }
        EXPECT_TRUE(host().vessel(h)->landed) << step;
        EXPECT_NEAR(host().orbit(h).altitude, 2.0, 1e-6) << step;
    }
}

// The order of the touchdown points names the upright side: nose, left rear, right rear stands the lander
// on its legs; swapping the last two turns it over.
TEST_F(Descent, SwappingTheLastTwoTouchdownPointsTurnsTheVesselOver) {
    for (const bool swapped : {false, true}) {
        startHost();
        host().registerVesselClass("Lander", [](OBJHANDLE h, int fm) { return std::make_unique<Lander>(h, fm); });
        OBJHANDLE h = drop("L", 20);
        if (swapped)
            host().vesselInterface(h)->SetTouchdownPoints(_V(0, -2, 1), _V(1, -2, -1), _V(-1, -2, -1));
        host().runUntil(10, 0.01);
        ASSERT_TRUE(host().vesselInterface(h)->GroundContact()) << swapped;
        const VECTOR3 up = unit(host().vessel(h)->pos);
        EXPECT_NEAR(dotp(mul(host().vessel(h)->rot, _V(0, 1, 0)), up), swapped ? -1.0 : 1.0, 1e-9) << swapped;
    }
}

// Legs set longer in flight reach the ground in the next step, high as the vessel's centre is above it.
TEST_F(Descent, LegsMadeLongerInFlightTouchTheGroundInTheNextStep) {
    OBJHANDLE h = drop("L", 20);
    VESSEL *v = host().vesselInterface(h);
    host().runUntil(0.5, 0.01);
    ASSERT_FALSE(v->GroundContact());
    v->SetTouchdownPoints(_V(0, -30, 1), _V(-1, -30, -1), _V(1, -30, -1));
    host().runUntil(0.51, 0.01);
    EXPECT_TRUE(v->GroundContact());
    EXPECT_NEAR(host().orbit(h).altitude, 30.0, 1e-6) << "standing on the new legs";
}

TEST_F(Descent, ControlSurfacesAreCreatedAndCleared) {
    OBJHANDLE h = drop("L", 90e3);
    VESSEL *v = host().vesselInterface(h);
    const UINT anim = v->CreateAnimation(0.5);
    v->CreateControlSurface(AIRCTRL_ELEVATOR, 1.5, 3.5, _V(0, 0, 0), AIRCTRL_AXIS_XPOS, anim);
    v->CreateControlSurface(AIRCTRL_RUDDER, 1.5, 3.5, _V(0, 0, 0), AIRCTRL_AXIS_YPOS, anim);
    ASSERT_EQ(host().vessel(h)->controlSurfaces.size(), 2u);
    EXPECT_EQ(host().vessel(h)->controlSurfaces[1].axis, AIRCTRL_AXIS_YPOS);
    v->ClearControlSurfaceDefinitions();
    EXPECT_TRUE(host().vessel(h)->controlSurfaces.empty());
    // An animation the vessel does not have would be driven by the host: refused.
    failOnMisuse = false;
    v->CreateControlSurface(AIRCTRL_ELEVATOR, 1.5, 3.5, _V(0, 0, 0), AIRCTRL_AXIS_XPOS, anim + 1);
    EXPECT_TRUE(host().vessel(h)->controlSurfaces.empty());
    EXPECT_EQ(host().misuse().size(), 1u);
}

TEST_F(Descent, StreamsKeepTheirSpecAndExhaustStreamsGoWithTheirThruster) {
    OBJHANDLE h = drop("L", 90e3);
    VESSEL *v = host().vesselInterface(h);
    THRUSTER_HANDLE th = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 100);
    {
        PARTICLESTREAMSPEC glow = {0,   10,  200, -200, 0.03, 1.5, 60, 3, PARTICLESTREAMSPEC::DIFFUSE,
                                   PARTICLESTREAMSPEC::LVL_FLAT, 1, 1, PARTICLESTREAMSPEC::ATM_PLIN, 6e7,
                                   1.2e8, nullptr};
        EXPECT_NE(v->AddReentryStream(&glow), nullptr);
        glow.srcsize = 99;  // the module's record was a temporary
    }
    EXPECT_NE(v->AddExhaustStream(th, _V(0, 0, -2)), nullptr);
    const auto &streams = host().vessel(h)->streams;
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_TRUE(streams[0].reentry);
    EXPECT_EQ(streams[0].spec.srcsize, 10);
    EXPECT_EQ(streams[0].spec.ltype, PARTICLESTREAMSPEC::DIFFUSE);
    EXPECT_EQ(streams[0].spec.amax, 1.2e8);
    EXPECT_TRUE(streams[1].hostDefault);
    v->DelThruster(th);
    EXPECT_EQ(host().vessel(h)->streams.size(), 1u);
}

TEST_F(Descent, MeshMaterialsAndPropertiesPersist) {
    char name[] = "Kestrin\\heatshield";
    MESHHANDLE mesh = oapiLoadMeshGlobal(name);
    MATERIAL *m = oapiMeshMaterial(mesh, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->diffuse.a, 1.0f);
    m->diffuse.a = 0.25f;
    EXPECT_EQ(oapiMeshMaterial(mesh, 0)->diffuse.a, 0.25f);
    EXPECT_EQ(oapiMeshMaterial(mesh, 1), nullptr) << "the mesh has one material";
    EXPECT_TRUE(oapiSetMeshProperty(mesh, MESHPROPERTY_MODULATEMATALPHA, 1));
    EXPECT_FALSE(oapiSetMeshProperty(mesh, 77, 1));
    failOnMisuse = false;
    EXPECT_EQ(oapiMeshMaterial(reinterpret_cast<MESHHANDLE>(0x1234), 0), nullptr);
    EXPECT_FALSE(oapiSetMeshProperty(nullptr, MESHPROPERTY_MODULATEMATALPHA, 1));
    EXPECT_EQ(host().misuse().size(), 2u) << "a handle that is no mesh";
}

TEST_F(Descent, AVisualIsMadeOnceTheVesselIsSetUpAndDroppedBeforeItGoes) {
    std::vector<std::string> log;
    OBJHANDLE h = drop("L", 90e3);
    Lander &l = lander(h);
    l.log = &log;
    EXPECT_EQ(l.visual, nullptr) << "not before the scene is drawn";
    host().step(0.1);
    EXPECT_NE(l.visual, nullptr);
    host().step(0.1);
    host().setVisualShown(h, false);
    host().step(0.1);
    EXPECT_EQ(l.visual, nullptr);
    host().setVisualShown(h, true);
    host().step(0.1);
    EXPECT_NE(l.visual, nullptr);
    oapiDeleteVessel(h);
    host().step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "destroyed", "created", "destroyed", "gone"}));
}

// A test gives a vessel its empty mass as a module would; what is no mass is refused and changes nothing.
TEST_F(Descent, EmptyMassSetThroughTheControlInterface) {
    OBJHANDLE h = drop("L", 3000);
    host().setEmptyMass(h, 2500);
    EXPECT_EQ(host().vessel(h)->emptyMass, 2500.0);
    failOnMisuse = false;
    host().setEmptyMass(h, NAN);
    host().setEmptyMass(h, -1);
    EXPECT_EQ(host().vessel(h)->emptyMass, 2500.0);
    EXPECT_EQ(host().misuse().size(), 2u);
}

}  // namespace
