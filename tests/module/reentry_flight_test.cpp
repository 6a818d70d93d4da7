// The re-entry vehicle flying in the host: an entry heat shield first from 120 km that the air slows, with
// the dynamic pressure and Mach number the vehicle reads following the flight, down to rest on the ground.
#include <cmath>
#include <string>
#include <vector>

#include "reentry_fixture.h"
#include "world/atmosphere.h"
#include "world/earth.h"

namespace {

using kestrin_test::ReentryTest;

class ReentryFlight : public ReentryTest {};

// The vehicle weighs what its pre-step sets, 12500 kg less the oxygen left, with its full tank.
TEST_F(ReentryFlight, EntersHeatShieldFirstSlowsDownAndComesToRestOnTheGround) {
    std::vector<std::string> touchdowns;
    host().setEventSink([&](const hostsim::Event &e) {
        if (e.kind == "touchdown") touchdowns.push_back(e.text);
    });
    const double pathAngle = 1.5 * RAD, entrySpeed = 7500;
    hostsim::Placement p;
    p.pos = _V(hostsim::EARTH_RADIUS + 120e3, 0, 0);
    // Through the air, which turns with the Earth.
    const VECTOR3 flight = _V(-entrySpeed * std::sin(pathAngle), entrySpeed * std::cos(pathAngle), 0);
    p.vel = airVelocity(p.pos) + flight;
    p.arot = _V(-PI05, -pathAngle, 0);  // +z against the flight, the shield (at -z) into it
    OBJHANDLE h = createVehicle("RV", p);
    const VECTOR3 shieldFacing = mul(record(h).rot, _V(0, 0, -1));
    ASSERT_GT(dotp(shieldFacing, unit(flight)), 0.9999) << "the heat shield faces the direction of flight";

    const VESSEL *rv = host().vesselInterface(h);
    double peakQ = 0, speedAtPeak = 0, firstMach = 0, lastAirborneSpeed = 0, terminal = 0;
    int samples = 0, lowSamples = 0;
    double dragAreaSum = 0;
    while (!rv->GroundContact() && host().simTime() < 1500) {
        host().step(0.1);
        const hostsim::Host::Orbit o = host().orbit(h);
        if (rv->GroundContact() || o.altitude > 100e3) continue;
        ++samples;
        // What the vehicle reads is the host's flight: q from the density at its height and its airspeed,
        // Mach from its airspeed over the speed of sound there.
        const double rho = hostsim::atmosphereAt(o.altitude).density;
        ASSERT_NEAR(o.dynamicPressure, 0.5 * rho * o.airspeed * o.airspeed, 1e-9 * o.dynamicPressure + 1e-9);
        ASSERT_DOUBLE_EQ(rv->GetDynPressure(), o.dynamicPressure);
        ASSERT_DOUBLE_EQ(rv->GetMachNumber(), o.mach);
        ASSERT_GT(o.airspeed / o.mach, 270.0) << o.altitude;
        ASSERT_LT(o.airspeed / o.mach, 345.0) << o.altitude;
        if (firstMach == 0) firstMach = o.mach;
        if (o.dynamicPressure > peakQ) {
            peakQ = o.dynamicPressure;
            speedAtPeak = o.airspeed;
        }
        // The drag of its airfoils, each of area 0 taking the cross section the air meets, when the weight
        // balances it. The body swings about its trim as it falls, so its drag area is taken over the last
        // 3 km.
        if (o.altitude < 3000) {
            dragAreaSum += record(h).aero.drag / o.dynamicPressure;
            ++lowSamples;
            const double g = hostsim::EARTH_MU / std::pow(hostsim::EARTH_RADIUS + o.altitude, 2);
            terminal = std::sqrt(2 * record(h).mass() * g / (rho * dragAreaSum / lowSamples));
        }
        lastAirborneSpeed = o.airspeed;
    }
    ASSERT_TRUE(rv->GroundContact()) << "still flying at " << host().simTime() << " s";
    EXPECT_GT(samples, 1000);
    EXPECT_GT(firstMach, 20.0) << "hypersonic at 100 km";
    // A ballistic entry at 1.5 degrees: the peak well inside the atmosphere, over a hundred kPa in the real
    // host's air yet below the 140 kPa the structure takes, the speed more than halved by then; near the
    // ground the body falls at its terminal speed.
    EXPECT_GT(peakQ, 20e3);
    EXPECT_LT(peakQ, 140e3);
    EXPECT_LT(speedAtPeak, 0.7 * entrySpeed);
    EXPECT_NEAR(lastAirborneSpeed, terminal, 0.1 * terminal) << "swinging about its trim";

    // Come down on its springs at that speed it sinks into them and rises again before it rests.
    host().runUntil(host().simTime() + 30, 0.1);
    ASSERT_TRUE(record(h).landed);
    // At rest on its lowest touchdown point (at most 5 m from the centre), and staying there.
    const hostsim::Host::Orbit rest = host().orbit(h);
    EXPECT_NEAR(rest.airspeed, 0.0, 1e-6) << "at rest on the turning ground";
    EXPECT_GT(rest.altitude, 0.0);
    EXPECT_LT(rest.altitude, 5.0);
    ASSERT_EQ(touchdowns.size(), 1u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "RV at %.1f m/s", record(h).touchdownSpeed);
    EXPECT_EQ(touchdowns[0], expected);
    EXPECT_NEAR(record(h).touchdownSpeed, terminal, 0.1 * terminal);
    host().runUntil(host().simTime() + 10, 0.1);
    EXPECT_TRUE(rv->GroundContact());
    EXPECT_NEAR(host().orbit(h).altitude, rest.altitude, 1e-6) << "resting, carried round by the Earth";
    EXPECT_EQ(touchdowns.size(), 1u);
}

// Dropped from 50 m in three attitudes, the vehicle settles on its base: its three touchdown points span
// the plane 4.05 m below its centre across +z, so it stands +z up with its nose point (+y) kept across the
// ground where it lay.
TEST_F(ReentryFlight, SettlesUprightOnItsBaseFromAnyAttitude) {
    struct Case {
        const char *name;
        VECTOR3 arot;
    };
    const Case cases[] = {
        {"upright, +z up", {{0, -PI05, 0}}},
        {"on its side, +y up", {{0, 0, PI05}}},
        {"on its side, +y down", {{0, 0, -PI05}}},
    };
    for (const Case &c : cases) {
        startHost();
        hostsim::Placement p;
        p.pos = _V(hostsim::EARTH_RADIUS + 50, 0, 0);
        p.vel = airVelocity(p.pos);
        p.arot = c.arot;
        OBJHANDLE h = createVehicle("RV", p);
        host().runUntil(10, 0.01);
        EXPECT_TRUE(host().vesselInterface(h)->GroundContact()) << c.name;
        EXPECT_NEAR(host().orbit(h).altitude, 4.05, 1e-6) << c.name;
        const VECTOR3 vertical = unit(record(h).pos);
        EXPECT_NEAR(dotp(mul(record(h).rot, _V(0, 0, 1)), vertical), 1.0, 1e-9) << c.name;
        host().runUntil(12, 0.01);
        EXPECT_NEAR(host().orbit(h).altitude, 4.05, 1e-6) << c.name << " stays";
    }
}

// Read as landed, the vehicle stands on its base where the scenario puts it, its nose point toward the
// heading, and is written back as it stood.
TEST_F(ReentryFlight, LoadedLandedStandsOnItsBaseAndIsSavedAsItStood) {
    loadScenario(
        "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship RV\nEND_FOCUS\n"
        "BEGIN_SHIPS\nRV:kestrinRV\n  STATUS Landed Earth\n  POS -80.6040000 28.6080000\n  HEADING 90.00\nEND\n"
        "END_SHIPS\n");
    OBJHANDLE h = oapiGetVesselByName(const_cast<char *>("RV"));
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(host().orbit(h).altitude, 4.05, 1e-6);
    const VECTOR3 up = unit(record(h).pos);
    EXPECT_NEAR(dotp(mul(record(h).rot, _V(0, 0, 1)), up), 1.0, 1e-9);
    const VECTOR3 east = hostsim::eastAt(hostsim::earthFrameAt(host().mjd()), record(h).pos);
    EXPECT_NEAR(dotp(mul(record(h).rot, _V(0, 1, 0)), east), 1.0, 1e-9) << "nose point toward the heading";
    host().runUntil(1, 0.1);
    EXPECT_NEAR(host().orbit(h).altitude, 4.05, 1e-6);
    std::string error;
    ASSERT_TRUE(host().saveScenario(root() + "/saved.scn", &error)) << error;
    const std::string saved = readFile("saved.scn");
    EXPECT_NE(saved.find("STATUS Landed Earth\n  POS -80.6040000 28.6080000\n  HEADING 90.00\n"), std::string::npos)
        << saved;
}

}  // namespace
