// The long-range spacecraft's power in the host: an orbit through the Earth's shadow and back into the Sun,
// the battery under time acceleration, and the array drive that follows the Sun while sunlit and stands
// still in shadow.
#include <algorithm>
#include <vector>

#include "long_range_systems_fixture.h"

namespace {

const VECTOR3 toSun = kestrin_test::sunDirectionOnDefaultDate();
// A circular low orbit's radius and speed.
const double orbitRadius = 6671000, orbitSpeed = 7730;

class LongRangePower : public kestrin_test::LongRangeSystemsTest {
protected:
    // A spacecraft at a place (from the Earth's centre) moving north, on a date, its mission clock past the
    // command gate and in focus.
    OBJHANDLE spacecraftAt(const VECTOR3 &pos, double mjd = 51544.5) {
        loadScenario(kestrin_test::vesselScenario(
            "K1", "kestrinLR",
            {"STATUS Orbiting Earth", kestrin_test::vectorLine("RPOS", pos),
             kestrin_test::vectorLine("RVEL", _V(0, orbitSpeed, 0))},
            {kestrin_test::missionClockLine(700)}, mjd));
        OBJHANDLE h = host().vesselByName("K1");
        EXPECT_NE(h, nullptr);
        host().setFocus(h);
        return h;
    }
};

// Under the Sun, moving north (square to the Sun's direction), the orbit reaches the night side after a quarter
// turn and comes back to the day side after three quarters.
TEST_F(LongRangePower, OrbitDrainsTheBatteryInShadowAndChargesItInTheSun) {
    OBJHANDLE h = spacecraftAt(toSun * orbitRadius);
    deployArrays(h);
    const core::CrewedModuleState &m = state(h);
    struct Sample {
        double t, charge;
        bool shadow;
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 2700; ++i) {
        host().step(2.0);
        samples.push_back({host().simTime(), m.batteryCharge, m.inPlanetShadow});
    }
    const auto firstShadow = std::find_if(samples.begin(), samples.end(), [](const Sample &s) { return s.shadow; });
    ASSERT_NE(firstShadow, samples.end()) << "the orbit passes the night side";
    const auto backInSun = std::find_if(firstShadow, samples.end(), [](const Sample &s) { return !s.shadow; });
    ASSERT_NE(backInSun, samples.end()) << "and comes back into the Sun";

    EXPECT_DOUBLE_EQ(firstShadow->charge, 100.0) << "full while sunlit";
    const double shadowHours = (backInSun->t - firstShadow->t) / 3600.0;
    EXPECT_GT(shadowHours, 0.5);
    EXPECT_NEAR(backInSun->charge, 100.0 - 0.009116 * 3600 * shadowHours, 0.2) << "0.009116 % per second";
    EXPECT_GT(samples.back().charge, backInSun->charge + 1.0) << "charging again in the Sun";
    EXPECT_FALSE(samples.back().shadow);
}

TEST_F(LongRangePower, TimeAccelerationDoesNotSlowTheBatteryDown) {
    OBJHANDLE h = commandableSpacecraft({"batterycharge 50"});
    deployArrays(h);
    const double start = host().simTime();
    const double charge = state(h).batteryCharge;
    for (int i = 0; i < 5; ++i) host().step(30.0);  // three battery intervals per frame, still on the day side
    const double steps = (host().simTime() - start) / 10.0;
    EXPECT_NEAR(state(h).batteryCharge, charge + 0.03071 * steps, 0.03071 + 1e-9);
}

TEST_F(LongRangePower, ArraysTurnTowardTheSunOnlyWhileSunlit) {
    OBJHANDLE h = loadSpacecraft({"stonoff 1"});
    const UINT drive = gauges(h).arrayDriveAnim;
    // The drive aims at the global frame's origin, the Sun: seen from the fixture's position at longitude 0 and
    // latitude -80 degrees, so the target is (pi - acos(0)) / 2 pi = 0.25, approached at 0.005 per second.
    for (int i = 0; i < 20; ++i) host().step(1.0);
    EXPECT_NEAR(state(h).solarArrayAngle, 0.1, 0.006);
    EXPECT_DOUBLE_EQ(anim(h, drive), state(h).solarArrayAngle);

    host().setTimeAcceleration(1000.0);
    host().step(1.0);
    EXPECT_EQ(anim(h, drive), 0.0) << "not shown at high time acceleration";
    EXPECT_GT(state(h).solarArrayAngle, 0.1);
    host().setTimeAcceleration(1.0);

    host().setPosition(h, toSun * -orbitRadius);
    host().step(1.0);  // the shadow test sees the night side
    ASSERT_TRUE(state(h).inPlanetShadow);
    const double frozen = state(h).solarArrayAngle;
    for (int i = 0; i < 10; ++i) host().step(1.0);
    EXPECT_EQ(state(h).solarArrayAngle, frozen) << "the drive stands still in shadow";
}

// The Earth's shadow lies where the date puts the Sun: a place behind the Earth on the fixtures' date is in
// the Sun half a year later, and one under the Sun then is behind the Earth.
TEST_F(LongRangePower, TheShadowFollowsTheDate) {
    struct Case {
        double mjd;
        VECTOR3 pos;
        bool shadow;
    };
    const Case cases[] = {{51544.5, toSun * -orbitRadius, true},
                          {51544.5, toSun * orbitRadius, false},
                          {51727.1, toSun * -orbitRadius, false},
                          {51727.1, toSun * orbitRadius, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mjd);
        startHost();
        OBJHANDLE h = spacecraftAt(c.pos, c.mjd);
        host().step(1.0);
        EXPECT_EQ(state(h).inPlanetShadow, c.shadow) << c.pos.x;
    }
}

}  // namespace
