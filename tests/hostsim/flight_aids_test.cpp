// Host pieces a spacecraft's frame relies on: the launcher stand-in, air data and query overrides, the
// HUD device context, surfaces drawn on and the input box.
#include <gtest/gtest.h>

#include <cmath>

#include "addons/launcher/launcher.h"
#include "host_fixture.h"
#include "world/earth.h"

namespace {

using kestrin_test::HostTest;

class FlightAidsTest : public HostTest {};

TEST_F(FlightAidsTest, LauncherFollowsItsScriptCarriesAndReleasesItsPayload) {
    loadScenario(R"(BEGIN_SHIPS
L:LauncherStandIn
  STATUS Landed Earth
  POS 0 0
  HEADING 90
  PRPLEVEL 0:1
  THRUST 0:0 5:1 39:0
  PAYLOAD P
  RELEASE 40
END
P:Plain
  STATUS Landed Earth
  POS 0 0
END
END_SHIPS
)");
    OBJHANDLE l = host().vesselByName("L"), p = host().vesselByName("P");
    host().runUntil(4.9, 0.1);
    EXPECT_LT(host().orbit(l).altitude, 1.0) << "still on the pad before the engine starts";
    host().runUntil(39.9, 0.1);
    double alt = host().orbit(l).altitude;
    EXPECT_GT(alt, 1000.0);
    EXPECT_NEAR(host().orbit(p).altitude, alt + 25, 0.5) << "the payload rides on top";
    host().runUntil(45, 0.1);
    EXPECT_EQ(host().vessel(p)->carrier, 0u);
    EXPECT_GT(host().orbit(p).altitude, host().orbit(l).altitude + 25) << "released with a push";
    hostsim::LauncherStandIn &launcher = vesselObject<hostsim::LauncherStandIn>(l);
    launcher.clbkGeneric(2015, 1, nullptr);
    ASSERT_EQ(launcher.genericCalls().size(), 1u);
    EXPECT_EQ(launcher.genericCalls()[0].msgid, 2015);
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
    host().overrideQuery(h, hostsim::Query::Altitude, 95e3);
    EXPECT_EQ(v->GetAltitude(), 95e3);
    host().clearQuery(h, hostsim::Query::Altitude);
    EXPECT_NEAR(v->GetAltitude(), 1.0, 1e-6);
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
