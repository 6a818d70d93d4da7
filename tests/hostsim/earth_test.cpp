// The turning Earth against the real host's figures: its orientation at three dates, points fixed on its
// surface and their velocity, and the longitude and latitude of vessels read from scenario files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host_fixture.h"
#include "tripod.h"
#include "world/atmosphere.h"
#include "world/earth.h"
#include "world/world.h"

namespace {

using kestrin_test::HostTest;

std::string threeVessels(double mjd) {
    char date[64];
    std::snprintf(date, sizeof date, "  Date MJD %.2f\n", mjd);
    return std::string("BEGIN_ENVIRONMENT\n  System Sol\n") + date +
           "END_ENVIRONMENT\nBEGIN_FOCUS\n  Ship V1\nEND_FOCUS\nBEGIN_SHIPS\n"
           "V1:ShuttlePB\n  STATUS Orbiting Earth\n  RPOS 6771000.00 0.00 0.00\n  RVEL 0.000 0.000 7672.600\n"
           "  AROT 0.00 0.00 0.00\nEND\n"
           "V2:ShuttlePB\n  STATUS Orbiting Earth\n  RPOS 0.00 0.00 6771000.00\n  RVEL 7672.600 0.000 0.000\n"
           "  AROT 0.00 0.00 0.00\nEND\n"
           "V3:ShuttlePB\n  STATUS Orbiting Earth\n  RPOS 4000000.00 3000000.00 4500000.00\n"
           "  RVEL -5000.000 0.000 4444.444\n  AROT 0.00 0.00 0.00\nEND\nEND_SHIPS\n";
}

struct Place {
    const char *vessel;
    double lng, lat, rad;  // degrees, m
};
struct Point {
    double lng, lat;      // degrees
    VECTOR3 pos, vel;     // global, from the Earth's centre
};
struct Date {
    double mjd;
    double rot[9];
    Place places[3];
    Point points[5];
};

// What the real host gives: its rotation matrix (printed to 9 decimals), the global place of surface points
// at the Earth's radius (0.1 m) with their velocity (3 to 6 figures), and its vessels' places (3 decimals of
// a degree or more). Over a day of a year the axis's precession moves points by some 30 m; it is modelled.
const Date dates[] = {
    {51544.5,
     {0.176174260, 0.000000000, 0.984358995, 0.391555520, 0.917482063, -0.070078096, -0.903131721, 0.397777154,
      0.161636724},
     {{"V1", 79.853, 0, 6771000.00}, {"V2", 169.853, 23.4393, 6771000.00}, {"V3", 116.126, 42.4755, 6726812.02}},
     {{0, 0, {{1122408.0, 2494604.1, -5753861.2}}, {{457.315, -32.557, 75.0934}}},
      {90, 0, {{6271361.0, -446468.2, 1029789.2}}, {{-81.8473, -181.909, 419.578}}},
      {-80.604, 28.608, {{-5270991.4, 3543052.7, -503185.5}}, {{136.436, 152.892, -352.65}}},
      {0, 60, {{561204.0, 6309469.4, -682212.5}}, {{228.657, -16.2785, 37.5467}}},
      {180, -45, {{-793662.3, -5897193.8, 2276614.4}}, {{-323.37, 23.0213, -53.0991}}}}},
    {60000.5,
     {0.901822004, 0.002245187, 0.432101877, 0.170020694, 0.917482063, -0.359610384, -0.397253114, 0.397770818,
      0.827023785},
     {{"V1", 25.6011, 0.12864, 6771000.00}, {"V2", 115.657, 23.4389, 6771000.00}, {"V3", 61.9437, 42.5789, 6726812.02}},
     {{0, 0, {{5745517.0, 1083203.5, -2530903.6}}, {{200.746, -167.068, 384.22}}},
      {90, 0, {{2752925.4, -2291081.4, 5268976.8}}, {{-418.97, -78.9884, 184.556}}},
      {-80.604, 28.608, {{-1554081.1, 4938451.0, -3712990.9}}, {{391.658, 44.4696, -104.783}}},
      {0, 60, {{2885146.2, 5603769.2, 929231.4}}, {{100.373, -83.5341, 192.11}}},
      {180, -45, {{-4072808.6, -4899182.9, -2332.2}}, {{-141.949, 118.135, -271.684}}}}},
    {60000.75,
     {0.428219607, 0.002245253, -0.903671913, -0.360338256, 0.917482063, -0.168472567, 0.828724508, 0.397770817,
      0.393692859},
     {{"V1", -64.6453, 0.128644, 6771000.00}, {"V2", 25.4105, 23.4389, 6771000.00},
      {"V3", -28.3027, 42.5789, 6726812.02}},
     {{0, 0, {{2728191.4, -2295718.6, 5279812.1}}, {{-419.829, -78.2692, 182.902}}},
      {90, 0, {{-5757302.8, -1073340.4, 2508221.1}}, {{-198.943, 167.406, -385.01}}},
      {-80.604, 28.608, {{5384486.6, 3399432.3, -202317.7}}, {{112.139, -156.215, 359.686}}},
      {0, 60, {{1376483.8, 3914308.1, 4834589.2}}, {{-209.915, -39.1346, 91.4512}}},
      {180, -45, {{-1939237.5, -2509924.1, -5525342.3}}, {{296.864, 55.3447, -129.332}}}}},
};

void expectNear(const VECTOR3 &a, const VECTOR3 &b, double tolerance, const std::string &where) {
    EXPECT_NEAR(a.x, b.x, tolerance) << where;
    EXPECT_NEAR(a.y, b.y, tolerance) << where;
    EXPECT_NEAR(a.z, b.z, tolerance) << where;
}

TEST(Earth, SurfacePointsAndTheirVelocityAtThreeDates) {
    for (const Date &d : dates) {
        const hostsim::EarthFrame earth = hostsim::earthFrameAt(d.mjd);
        for (const Point &p : d.points) {
            const std::string where = std::to_string(d.mjd) + " at " + std::to_string(p.lng) + ", " + std::to_string(p.lat);
            const VECTOR3 pos = hostsim::equatorialToGlobal(earth, {p.lng * RAD, p.lat * RAD, 6371010});
            expectNear(pos, p.pos, 0.1, where);
            expectNear(hostsim::surfaceVelocity(earth, pos), p.vel, 0.002, where);
            // And back.
            const hostsim::Equatorial e = hostsim::globalToEquatorial(earth, pos);
            EXPECT_NEAR(std::remainder(e.lng * DEG - p.lng, 360), 0, 1e-9) << where;
            EXPECT_NEAR(e.lat * DEG, p.lat, 1e-9) << where;
        }
    }
}

// The air's omega without the daily turn is the frame's own, to the bit: at the epoch (no precession, signed
// zeros), across a day, far from it, and for a date that is not a number.
TEST(Earth, ItsSpinAloneIsTheFramesOmegaBitForBit) {
    for (const double mjd : {51544.5, 51544.5 + 1e-9, 51544.75, 51000.123456789, 60000.0, 95000.5, -1e5, 1e9, std::nan("")}) {
        const VECTOR3 spin = hostsim::earthSpinAt(mjd), omega = hostsim::earthFrameAt(mjd).omega;
        EXPECT_EQ(std::memcmp(&spin, &omega, sizeof spin), 0) << mjd;
    }
}

// The Sun's direction by the low-precision solar formula (worked out apart from the host), the real host's
// check value on the first date among them.
TEST(SunAndEarth, TheSunsDirectionAtThreeDates) {
    struct Case {
        double mjd;
        VECTOR3 toSun;
    };
    const Case cases[] = {{51544.5, _V(0.180101642, 0, -0.983648005)},
                          {55000.25, _V(0.049834883, 0, 0.998757470)},
                          {60000.5, _V(0.917879583, 0, -0.396859007)}};
    for (const Case &c : cases) expectNear(hostsim::sunDirectionAt(c.mjd), c.toSun, 1e-9, std::to_string(c.mjd));
    expectNear(hostsim::sunDirectionAt(51544.5), _V(0.180, 0, -0.984), 5e-4, "the real host's check value");
}

// The Earth where the real host has it: the Sun stands at the origin here, where the real host has the solar
// system's barycentre, which lay 1.1e9 m from the Sun's centre that day; with the check value's rounding
// (5e8 m) the Earth is within 1.5e9 m of it. It moves as its position changes, at 29.3 to 30.3 km/s over
// a year (aphelion, perihelion), 29.8 km/s on average, the way the Earth goes round in the left-handed frame.
TEST(SunAndEarth, TheEarthsPlaceAndMotionOnItsOrbit) {
    const hostsim::EarthMotion start = hostsim::earthMotionAt(51544.5);
    EXPECT_LT(length(start.pos - _V(-2.76e10, 3.0e7, 1.44e11)), 1.5e9);
    expectNear(unit(start.pos), -hostsim::sunDirectionAt(51544.5), 1e-15, "opposite the Sun's direction");
    double sum = 0, slowest = 1e9, fastest = 0;
    for (int day = 0; day < 365; ++day) {
        const double mjd = 51544.5 + day;
        const hostsim::EarthMotion m = hostsim::earthMotionAt(mjd);
        const VECTOR3 rate = (hostsim::earthMotionAt(mjd + 1 / 86400.0).pos - hostsim::earthMotionAt(mjd - 1 / 86400.0).pos) * 0.5;
        expectNear(m.vel, rate, 0.01, "the position's rate of change on day " + std::to_string(day));
        const double speed = length(m.vel);
        sum += speed;
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
    }
    EXPECT_NEAR(sum / 365, 29.8e3, 50);
    EXPECT_NEAR(slowest, 29.29e3, 20);
    EXPECT_NEAR(fastest, 30.29e3, 20);
    // Eastward round the Sun, its ecliptic longitude growing: from the vernal equinox's direction (+x) toward +z.
    EXPECT_GT(start.pos.x * start.vel.z - start.pos.z * start.vel.x, 0);
}

// The low-precision solar formula as it stands, each angle's sine and cosine taken in full.
hostsim::EarthMotion solarFormulaInFull(double mjd) {
    const double d = mjd - 51544.5, au = 1.495978707e11, perDay = RAD / 86400.0;
    const double g = (357.528 + 0.9856003 * d) * RAD, gRate = 0.9856003 * perDay;
    const double lambda = (280.460 + 0.9856474 * d + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * RAD;
    const double lambdaRate = 0.9856474 * perDay + (1.915 * std::cos(g) + 0.040 * std::cos(2 * g)) * RAD * gRate;
    const double r = (1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2 * g)) * au;
    const double rRate = (0.01671 * std::sin(g) + 0.00028 * std::sin(2 * g)) * gRate * au;
    const VECTOR3 toSun = _V(std::cos(lambda), 0, std::sin(lambda)), along = _V(-toSun.z, 0, toSun.x);
    return {-(toSun * r), -(toSun * rRate + along * (r * lambdaRate))};
}

// The place is carried from the nearest sixteenth of a day by short series: on a grid day, halfway between
// two (either side, and on the tie), far from the epoch, before it; and a date that is not a number.
TEST(SunAndEarth, ThePlaceCarriedFromTheGridIsTheFormulasOwn) {
    const double half = 1.0 / 32, hair = 1e-9;
    for (const double mjd : {51544.5, 51544.5 - 0.03, 60000.5, 60000.5 + half / 2, 60000.5 + half - hair,
                             60000.5 + half, 60000.5 + half + hair, 55000.25 + 0.0312, 95000.5 + 0.01, 20000.123}) {
        const hostsim::EarthMotion got = hostsim::earthMotionAt(mjd), want = solarFormulaInFull(mjd);
        // The formula's own rounding at some 1.5e11 m, its angles of some hundred radians, is some millimetres.
        expectNear(got.pos, want.pos, 0.02, std::to_string(mjd));
        expectNear(got.vel, want.vel, 1e-8, std::to_string(mjd));
        expectNear(hostsim::sunDirectionAt(mjd), -unit(want.pos), 1e-13, std::to_string(mjd));
    }
    const hostsim::EarthMotion none = hostsim::earthMotionAt(std::nan(""));
    EXPECT_TRUE(std::isnan(none.pos.x) && std::isnan(none.pos.z) && std::isnan(none.vel.x));
}

class EarthInHost : public HostTest {};

// Global positions and velocities are the solar system's; a vessel's less the Earth's is the Earth-relative
// one the scenario gave, and the relative queries give it as the world keeps it. Points of the vessel's frame
// go to the global frame and back.
TEST_F(EarthInHost, GlobalPlacesAreTheEarthsPlusTheRelativeOnes) {
    loadScenario(threeVessels(60000.5));
    host().runUntil(600, 1);
    char earthName[] = "Earth", sunName[] = "Sun";
    const OBJHANDLE earth = oapiGetGbodyByName(earthName), sun = oapiGetGbodyByName(sunName);
    const hostsim::EarthMotion expected = hostsim::earthMotionAt(host().mjd());
    VECTOR3 earthPos, earthVel, sunPos, sunVel;
    oapiGetGlobalPos(earth, &earthPos);
    oapiGetGlobalVel(earth, &earthVel);
    oapiGetGlobalPos(sun, &sunPos);
    oapiGetGlobalVel(sun, &sunVel);
    expectNear(earthPos, expected.pos, 0, "the Earth on its orbit");
    expectNear(earthVel, expected.vel, 0, "and its motion");
    expectNear(sunPos, _V(0, 0, 0), 0, "the Sun at the origin");
    expectNear(sunVel, _V(0, 0, 0), 0, "at rest");
    for (const char *name : {"V1", "V3"}) {
        const OBJHANDLE h = host().vesselByName(name);
        const VESSEL &v = *host().vesselInterface(h);
        const hostsim::Vessel &record = *host().vessel(h);
        VECTOR3 pos, vel, viaHandle, relPos, relVel;
        v.GetGlobalPos(pos);
        v.GetGlobalVel(vel);
        oapiGetGlobalPos(h, &viaHandle);
        expectNear(viaHandle, pos, 0, name);
        // Global coordinates of some 1.5e11 m keep metres to about 3e-5.
        expectNear(pos - earthPos, record.pos, 1e-4, name);
        expectNear(vel - earthVel, record.vel, 1e-9, name);
        oapiGetRelativePos(h, earth, &relPos);
        oapiGetRelativeVel(h, earth, &relVel);
        expectNear(relPos, record.pos, 0, name);
        expectNear(relVel, record.vel, 0, name);
        v.GetRelativeVel(earth, relVel);
        expectNear(relVel, record.vel, 0, name);
        oapiGetRelativePos(h, sun, &relPos);
        expectNear(relPos, pos, 1e-4, "from the Sun");
        VECTOR3 point, back, rel;
        v.Local2Global(_V(1, 2, 3), point);
        v.Local2Rel(_V(1, 2, 3), rel);
        expectNear(point - earthPos, rel, 1e-4, name);
        expectNear(rel, record.pos + mul(record.rot, _V(1, 2, 3)), 1e-9, name);
        v.Global2Local(point, back);
        expectNear(back, _V(1, 2, 3), 1e-4, name);
        double lng, lat, rad;
        oapiGlobalToEqu(earth, pos, &lng, &lat, &rad);
        EXPECT_NEAR(rad, length(record.pos), 1e-4) << name;
    }
}

// The place a frame keeps is the date's own, to the last bit, as the frames pass grid day after grid day over
// three days; its motion is asked in some frames only, and is the date's too.
TEST_F(EarthInHost, TheKeptPlaceFollowsTheDateAcrossTheGrid) {
    loadScenario(threeVessels(60000.5));
    char earthName[] = "Earth";
    const OBJHANDLE earth = oapiGetGbodyByName(earthName);
    for (int frame = 1; frame <= 3 * 1440; ++frame) {
        host().step(60);
        const hostsim::EarthMotion expected = hostsim::earthMotionAt(host().mjd());
        const auto same = [](const VECTOR3 &a, const VECTOR3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        VECTOR3 pos, vel;
        oapiGetGlobalPos(earth, &pos);
        ASSERT_TRUE(same(pos, expected.pos)) << "frame " << frame;
        if (frame % 7 != 0) continue;
        oapiGetGlobalVel(earth, &vel);
        ASSERT_TRUE(same(vel, expected.vel)) << "frame " << frame;
    }
}

TEST_F(EarthInHost, TheScenariosDateSetsTheEarthsAngleAndVesselsPlaces) {
    for (const Date &d : dates) {
        startHost();
        loadScenario(threeVessels(d.mjd));
        const MATRIX3 R = host().earthRotation();
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(R.data[i], d.rot[i], 2e-9) << d.mjd << " element " << i;
        char earthName[] = "Earth";
        OBJHANDLE earth = oapiGetGbodyByName(earthName);
        for (const Place &p : d.places) {
            const std::string where = std::to_string(d.mjd) + " " + p.vessel;
            VECTOR3 pos;
            oapiGetGlobalPos(host().vesselByName(p.vessel), &pos);
            double lng = 0, lat = 0, rad = 0;
            oapiGlobalToEqu(earth, pos, &lng, &lat, &rad);
            EXPECT_NEAR(lng * DEG, p.lng, 1e-3) << where;
            EXPECT_NEAR(lat * DEG, p.lat, 1e-4) << where;
            EXPECT_NEAR(rad, p.rad, 0.01) << where;
        }
    }
}

TEST_F(EarthInHost, SimulationTimeTurnsTheEarthOnceASiderealDay) {
    loadScenario(threeVessels(60000.5));
    const MATRIX3 start = host().earthRotation();
    host().runUntil(3600, 1);
    const MATRIX3 hour = host().earthRotation();
    // An hour turns the prime meridian by 2 pi 3600 / 86164.1 about the axis (the second column).
    const VECTOR3 axis = _V(start.m12, start.m22, start.m32);
    const VECTOR3 x0 = _V(start.m11, start.m21, start.m31), x1 = _V(hour.m11, hour.m21, hour.m31);
    EXPECT_NEAR(std::acos(dotp(x0, x1)), 2 * PI * 3600 / 86164.10132, 1e-9);
    // Eastward: toward longitude 90, the third column.
    EXPECT_GT(dotp(x1, _V(start.m13, start.m23, start.m33)), 0);
    EXPECT_NEAR(dotp(axis, _V(hour.m12, hour.m22, hour.m32)), 1, 1e-12);
}

// The real host's vessel at 120 km over the equator. The airspeed and its vector are geometry (the Earth's
// turning), as exact as the figures; the air itself is the table's day average where the real host's is the
// instant's: density, pressure and dynamic pressure within 7 %, temperature within 3 %, Mach within 1.5 %.
TEST_F(EarthInHost, AirspeedAndAirAtOneHundredAndTwentyKilometres) {
    loadScenario("BEGIN_ENVIRONMENT\n  Date MJD 60000.5\nEND_ENVIRONMENT\nBEGIN_SHIPS\nA:ShuttlePB\n"
                 "  STATUS Orbiting Earth\n  RPOS 6491000.00 0.00 0.00\n  RVEL 0.000 7700.000 0.000\n"
                 "  AROT 0.00 0.00 0.00\nEND\nEND_SHIPS\n");
    const OBJHANDLE h = host().vesselByName("A");
    const VESSEL &a = *host().vesselInterface(h);
    EXPECT_NEAR(a.GetAltitude(), 119990, 1e-6);
    EXPECT_NEAR(a.GetAirspeed(), 7900.22229, 1e-3);
    const hostsim::AirState air = hostsim::airStateOf(*host().vessel(h), hostsim::earthFrameAt(host().mjd()));
    expectNear(air.airflow, _V(0, 7888.27733, -434.272868), 1e-3, "airspeed vector");
    EXPECT_NEAR(a.GetAtmDensity() / 2.55739446e-08, 1, 0.07);
    EXPECT_NEAR(air.pressure / 0.00286748793, 1, 0.07);
    EXPECT_NEAR(air.temperature / 358.311999, 1, 0.03);
    EXPECT_NEAR(a.GetDynPressure() / 0.798079852, 1, 0.07);
    EXPECT_NEAR(a.GetMachNumber() / 20.8243653, 1, 0.015);
    // One record of the air: the queries, the host's observation and the air state agree.
    EXPECT_DOUBLE_EQ(a.GetDynPressure(), air.dynamicPressure);
    EXPECT_DOUBLE_EQ(a.GetMachNumber(), air.mach);
    EXPECT_DOUBLE_EQ(host().orbit(h).airspeed, air.airspeed);
    EXPECT_DOUBLE_EQ(host().orbit(h).dynamicPressure, air.dynamicPressure);
    EXPECT_DOUBLE_EQ(air.dynamicPressure, 0.5 * air.density * air.airspeed * air.airspeed);
    EXPECT_DOUBLE_EQ(air.mach, air.airspeed / std::sqrt(1.4 * 286.91 * air.temperature));
}

using kestrin_test::Tripod;

class Ground : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().registerVesselClass("Tripod", [](OBJHANDLE h, int fm) { return std::make_unique<Tripod>(h, fm); });
    }
    hostsim::Equatorial place(OBJHANDLE h) {
        return hostsim::globalToEquatorial(hostsim::earthFrameAt(host().mjd()), host().vessel(h)->pos);
    }
    // The vessel's velocity relative to the ground under it.
    double groundSpeed(OBJHANDLE h) {
        const hostsim::Vessel &v = *host().vessel(h);
        return length(v.vel - hostsim::surfaceVelocity(hostsim::earthFrameAt(host().mjd()), v.pos));
    }
};

TEST_F(Ground, ALandedVesselTurnsWithTheEarthAndIsSavedWhereItStands) {
    loadScenario("BEGIN_ENVIRONMENT\n  Date MJD 60000.5\nEND_ENVIRONMENT\nBEGIN_SHIPS\nPad:Tripod\n"
                 "  STATUS Landed Earth\n  POS -80.6040000 28.6080000\n  HEADING 90.00\nEND\nEND_SHIPS\n");
    const OBJHANDLE h = host().vesselByName("Pad");
    const VECTOR3 start = host().vessel(h)->pos;
    for (double t : {0.0, 600.0, 3600.0}) {
        host().runUntil(t, 0.1);
        const hostsim::Equatorial e = place(h);
        EXPECT_NEAR(e.lng * DEG, -80.604, 1e-7) << t;
        EXPECT_NEAR(e.lat * DEG, 28.608, 1e-7) << t;
        EXPECT_NEAR(e.rad, 6371010 + 2, 1e-6) << t;
        EXPECT_NEAR(groundSpeed(h), 0, 1e-6) << t;
        EXPECT_TRUE(host().vesselInterface(h)->GroundContact()) << t;
    }
    // An hour of the Earth's turning carried it some 1,400 km through the global frame.
    EXPECT_GT(length(host().vessel(h)->pos - start), 1.3e6);
    EXPECT_NEAR(length(host().vessel(h)->vel), 465.1 * std::cos(28.608 * RAD), 0.5);
    const std::string saved = host().scenarioText();
    EXPECT_NE(saved.find("POS -80.6040000 28.6080000"), std::string::npos) << saved;
    EXPECT_NE(saved.find("HEADING 90.00"), std::string::npos) << saved;
}

TEST_F(Ground, ATouchdownIsMeasuredAgainstTheGroundAndEndsAtRestOnIt) {
    std::vector<std::string> events;
    host().setEventSink([&](const hostsim::Event &e) {
        if (e.kind == "touchdown") events.push_back(e.text);
    });
    // Over the equator, its legs 5 cm above the ground, falling at 5 m/s and drifting at 3 m/s across the
    // turning ground.
    const hostsim::EarthFrame earth = hostsim::earthFrameAt(host().mjd());
    hostsim::Placement p;
    p.pos = hostsim::equatorialToGlobal(earth, {0.3, 0, 6371010 + 2.05});
    const VECTOR3 up = unit(p.pos), east = hostsim::eastAt(earth, p.pos);
    p.vel = hostsim::surfaceVelocity(earth, p.pos) - up * 5 + east * 3;
    const VECTOR3 side = crossp(up, east);  // upright, its nose east
    p.arot = hostsim::anglesFromRotation(_M(side.x, up.x, east.x, side.y, up.y, east.y, side.z, up.z, east.z));
    const OBJHANDLE h = host().createVessel("T", "Tripod", p);
    host().runUntil(5, 0.01);
    ASSERT_EQ(events.size(), 1u);
    // 5 m/s down and 5 cm to fall, 3 m/s across.
    EXPECT_NEAR(host().vessel(h)->touchdownSpeed, std::sqrt(5.0 * 5.0 + 2 * 9.8 * 0.05 + 3 * 3), 0.05);
    const hostsim::Equatorial rest = place(h);
    host().runUntil(600, 0.1);
    EXPECT_EQ(events.size(), 1u) << "at rest after one contact";
    EXPECT_NEAR(groundSpeed(h), 0, 1e-6);
    EXPECT_NEAR(place(h).lng, rest.lng, 1e-9);
    EXPECT_NEAR(place(h).lat, rest.lat, 1e-9);
    EXPECT_NEAR(host().orbit(h).airspeed, 0, 1e-6);
}

// Whatever attitude it came down in, a landed vessel stands on the ground as a landed vessel is loaded, so
// that a scenario saved, loaded and saved again reads the same (a heading between two written decimals too).
TEST_F(Ground, ATumbledLandingSavesWhatTheLoadedScenarioSavesAgain) {
    // Without touchdown points: it comes to rest on its centre.
    struct Ball : hostsim::HostVessel {
        using HostVessel::HostVessel;
        void clbkSetClassCaps(FILEHANDLE) override { SetEmptyMass(100); }
    };
    const auto registerBall = [this] {
        host().registerVesselClass("Ball", [](OBJHANDLE h, int fm) { return std::make_unique<Ball>(h, fm); });
    };
    registerBall();
    const hostsim::EarthFrame earth = hostsim::earthFrameAt(host().mjd());
    for (const char *cls : {"Tripod", "Ball"}) {
        hostsim::Placement p;
        p.pos = hostsim::equatorialToGlobal(earth, {0.3, 0.2, 6371010 + 2.5});
        p.vel = hostsim::surfaceVelocity(earth, p.pos) - unit(p.pos) * 4;
        p.arot = _V(1.234567, -0.7654321, 2.3456789);  // tumbled, its nose toward no whole hundredth of a degree
        host().createVessel(cls, cls, p);
    }
    host().runUntil(5, 0.01);
    const std::string saved = host().scenarioText();
    for (const char *cls : {"Tripod", "Ball"}) {
        const hostsim::Vessel &v = *host().vessel(host().vesselByName(cls));
        ASSERT_TRUE(v.landed) << cls;
        EXPECT_NEAR(dotp(mul(v.rot, _V(0, 1, 0)), unit(v.pos)), 1, 1e-9) << cls;
        // Upright: the attitude against the horizon is a turn about the vertical alone.
        const size_t block = saved.find(std::string(cls) + ":" + cls);
        const size_t arot = saved.find("AROT ", block);
        ASSERT_NE(arot, std::string::npos) << saved;
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(std::sscanf(saved.c_str() + arot, "AROT %lf %lf %lf", &x, &y, &z), 3);
        EXPECT_NEAR(std::fabs(std::remainder(x, 180)) + std::fabs(std::remainder(z, 180)), 0, 1e-3) << cls << " " << saved;
    }
    startHost();
    host().registerVesselClass("Tripod", [](OBJHANDLE h, int fm) { return std::make_unique<Tripod>(h, fm); });
    registerBall();
    loadScenario(saved);
    EXPECT_EQ(host().scenarioText(), saved);
}

}  // namespace
