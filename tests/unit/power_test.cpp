// The electrical system without the host: the battery step over the power source, the arrays and the
// sunlight; the due steps under time acceleration; the shadow geometry; the array drive.
#include "core/common/power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/common/switch_device.h"

namespace {

using core::ArrayState;
constexpr auto Deployed = ArrayState::Deployed;
constexpr auto Stowed = ArrayState::Stowed;
constexpr auto Moving = ArrayState::Moving;

TEST(Power, ArrayStateFromTheFirstSegmentsStatus) {
    EXPECT_EQ(core::arrayStateOf(core::SWITCH_OPEN), Deployed);
    EXPECT_EQ(core::arrayStateOf(core::SWITCH_CLOSED), Stowed);
    EXPECT_EQ(core::arrayStateOf(core::SWITCH_OPENING), Moving);
    EXPECT_EQ(core::arrayStateOf(core::SWITCH_CLOSING), Moving);
    EXPECT_EQ(core::arrayStateOf(7), Moving) << "a loaded status no device has";
}

struct BatteryCase {
    const char *what;
    double charge;
    int internalPower;
    ArrayState arrays;
    bool sunlit;
    int sunTrackOn;
    double after;
};

TEST(Power, BatteryStepOverPowerSourceArraysAndSunlight) {
    const BatteryCase cases[] = {
        {"external power fills it", 3.0, 0, Moving, false, 0, 100.0},
        {"tracking arrays in the Sun", 50.0, 1, Deployed, true, 1, 50.09214},
        {"fixed arrays in the Sun", 50.0, 1, Deployed, true, 0, 50.03071},
        {"unknown tracking value", 50.0, 1, Deployed, true, 2, 50.0},
        {"charge tops out at 100", 99.99, 1, Deployed, true, 0, 100.0},
        {"full battery, deployed, stays", 100.0, 1, Deployed, true, 1, 100.0},
        {"stowed in the Sun drains slowly", 50.0, 1, Stowed, true, 1, 50.0 - 0.0002342},
        {"stowed and full: no drain", 100.0, 1, Stowed, true, 0, 100.0},
        {"deployed in shadow", 50.0, 1, Deployed, false, 1, 50.0 - 0.09116},
        {"stowed in shadow", 50.0, 1, Stowed, false, 0, 50.0 - 0.09116},
        {"shadow drain stops at 0", 0.05, 1, Deployed, false, 1, 0.0},
        {"empty in shadow", 0.0, 1, Stowed, false, 1, 0.0},
        {"moving arrays, sunlit", 50.0, 1, Moving, true, 1, 50.0},
        {"moving arrays, shadow", 50.0, 1, Moving, false, 1, 50.0},
        {"unknown power source", 50.0, 2, Deployed, true, 1, 50.0},
        {"unknown source still clamps", 120.0, 2, Deployed, true, 1, 100.0},
    };
    for (const BatteryCase &c : cases)
        EXPECT_NEAR(core::batteryStep(c.charge, c.internalPower, c.arrays, c.sunlit, c.sunTrackOn), c.after, 1e-12)
            << c.what;
}

// A battery without arrays (the re-entry body's): a fixed drain per step on internal power.
TEST(Power, DrainingBatteryStepNeverGoesBelowEmpty) {
    const struct {
        const char *what;
        double charge;
        int internalPower;
        double after;
    } cases[] = {
        {"drains on internal power", 50.0, 1, 50.0 - 0.02893},
        {"the last bit empties it, no lower", 0.01, 1, 0.0},
        {"empty stays empty", 0.0, 1, 0.0},
        {"external power fills it", 3.0, 0, 100.0},
        {"unknown power source: unchanged", 50.0, 2, 50.0},
        {"a charge out of range is brought back", 120.0, 2, 100.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(core::drainingBatteryStep(c.charge, c.internalPower, 0.02893), c.after, 1e-12) << c.what;
}

struct DueCase {
    double simt, next;
    int steps;
    double nextAfter;
};

TEST(Power, OneBatteryStepForEveryTenSecondsThatBegan) {
    const DueCase cases[] = {
        {0.1, 0, 1, 10.1},      // first post-step after construction
        {5000, 0, 1, 5010},     // created late: still one first step
        {9.9, 10, 0, 10},       {10, 10, 1, 20}, {19.99, 10, 1, 20},
        {35, 10, 3, 40},        // 10, 20 and 30 are due
        {110, 10, 11, 120},     // a 100-s step under time acceleration
    };
    for (const DueCase &c : cases) {
        double next = c.next;
        EXPECT_EQ(core::takeDueBatterySteps(c.simt, next), c.steps) << c.simt << " due " << c.next;
        EXPECT_DOUBLE_EQ(next, c.nextAfter) << c.simt << " due " << c.next;
    }
}

// The host's layout: the Sun along +x, the Earth at the origin.
struct ShadowCase {
    const char *where;
    VECTOR3 vessel;  // global, m
    bool shadow;
};

TEST(Power, ShadowGeometry) {
    const VECTOR3 sun = _V(1.496e11, 0, 0);
    const double radius = 6371e3;
    const ShadowCase cases[] = {
        {"behind the planet", _V(-6671e3, 0, 0), true},
        {"behind, near the edge", _V(-6671e3, 6000e3, 0), true},
        {"behind, beside the disc", _V(-6671e3, 6600e3, 0), false},
        {"behind, out of plane", _V(-6671e3, 0, -6000e3), true},
        {"between Sun and planet", _V(6671e3, 0, 0), false},
        {"over the terminator", _V(0, 6671e3, 0), false},
        {"far behind", _V(-4e8, 1e6, 0), true},
    };
    const VECTOR3 planetFromSun = _V(0, 0, 0) - sun;
    // One disc over every case, as a vessel keeps it from frame to frame.
    core::PlanetDisc disc;
    for (const ShadowCase &c : cases)
        EXPECT_EQ(core::inPlanetShadow(planetFromSun, c.vessel - sun, radius, disc), c.shadow) << c.where;
    EXPECT_FALSE(core::inPlanetShadow(_V(0, 0, 0), _V(1, 0, 0), radius, disc)) << "no direction, no shadow";
}

// The disc kept from call to call gives what atan2 gives for every radius and distance in turn, to the bit:
// the same pair again, a new distance, a new radius, a zero of the other sign.
TEST(Power, PlanetDiscFollowsItsRadiusAndDistance) {
    const struct {
        double radius, distance;
    } rows[] = {{6371e3, 1.496e11}, {6371e3, 1.496e11}, {6371e3, 1.5e11}, {6378e3, 1.5e11},
                {0.0, 1.5e11},      {-0.0, 1.5e11},     {-0.0, -1.5e11}, {0.0, -1.5e11}};
    core::PlanetDisc disc;
    for (const auto &r : rows) {
        const double angle = disc.angularRadius(r.radius, r.distance);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(angle), std::bit_cast<std::uint64_t>(std::atan2(r.radius, r.distance)))
            << r.radius << " at " << r.distance;
    }
}

struct TargetCase {
    int sunTrackOn;
    double lng, lat, previous, target;
};

TEST(Power, ArrayTargetFromTheSunsDirection) {
    const TargetCase cases[] = {
        {0, 1.0, 0.3, 0.42, 0.0},
        {1, 0.0, 0.0, 0.42, 0.75},
        {1, PI / 2, 0.1, 0.0, (PI + 0.1) / (2 * PI)},
        {1, PI / 2, -0.1, 0.0, (PI - 0.1) / (2 * PI)},
        {1, -PI / 2, 0.0, 0.0, 1.0},
        {2, 1.0, 0.3, 0.42, 0.42},
    };
    for (const TargetCase &c : cases)
        EXPECT_NEAR(core::arrayTarget(c.sunTrackOn, c.lng, c.lat, c.previous), c.target, 1e-12)
            << c.sunTrackOn << " " << c.lng << " " << c.lat;
}

TEST(Power, ArrayDriveMovesAtItsRateOutsideTheDeadBand) {
    EXPECT_DOUBLE_EQ(core::driveArray(0.5, 0.5005, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(core::driveArray(0.5, 0.4995, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(core::driveArray(0.5, 0.6, 2.0), 0.51);
    EXPECT_DOUBLE_EQ(core::driveArray(0.5, 0.4, 2.0), 0.49);
    EXPECT_DOUBLE_EQ(core::arrayDisplayState(0.3, 999.0), 0.3);
    EXPECT_DOUBLE_EQ(core::arrayDisplayState(0.3, 1000.0), 0.0);
}

}  // namespace
