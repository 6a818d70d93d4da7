// The long-range spacecraft's power in the host: an orbit through the Earth's shadow and back into the Sun,
// the battery under time acceleration, and the array drive that follows the Sun while sunlit and stands
// still in shadow.
#include <algorithm>
#include <vector>

#include "long_range_systems_fixture.h"

namespace {

class LongRangePower : public kestrin_test::LongRangeSystemsTest {};

// From the day side (the Sun lies along +x) the fixture's orbit reaches the night side after a quarter
// turn and comes back to the day side after three quarters.
TEST_F(LongRangePower, OrbitDrainsTheBatteryInShadowAndChargesItInTheSun) {
    OBJHANDLE h = commandableSpacecraft();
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
    // Seen from the fixture's position the Earth's centre lies at longitude pi and just below latitude 0:
    // the target is about (pi - acos(0)) / 2 pi = 0.25, which the drive approaches at 0.005 per second.
    for (int i = 0; i < 20; ++i) host().step(1.0);
    EXPECT_NEAR(state(h).solarArrayAngle, 0.1, 0.006);
    EXPECT_DOUBLE_EQ(anim(h, drive), state(h).solarArrayAngle);

    host().setTimeAcceleration(1000.0);
    host().step(1.0);
    EXPECT_EQ(anim(h, drive), 0.0) << "not shown at high time acceleration";
    EXPECT_GT(state(h).solarArrayAngle, 0.1);
    host().setTimeAcceleration(1.0);

    host().setPosition(h, _V(-6671000, 0, 0));
    host().step(1.0);  // the shadow test sees the night side
    ASSERT_TRUE(state(h).inPlanetShadow);
    const double frozen = state(h).solarArrayAngle;
    for (int i = 0; i < 10; ++i) host().step(1.0);
    EXPECT_EQ(state(h).solarArrayAngle, frozen) << "the drive stands still in shadow";
}

}  // namespace
